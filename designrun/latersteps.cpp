// Steps of the design run whose documents are not written yet (see
// latersteps.h): each does nothing.
#include "designrun/latersteps.h"

void Save_Viewer_Column_Settings() {}
void Restore_Viewer_Column_Settings() {}
void Write_Bemessung_Zusammenfassung(NachweisgruppeResult*) {}
