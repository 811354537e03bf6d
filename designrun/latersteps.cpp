// Steps of the design run whose documents are not written yet (see
// latersteps.h): each does nothing.
#include "designrun/latersteps.h"

void Save_Viewer_Column_Settings() {}
void Restore_Viewer_Column_Settings() {}
void Write_Detailpunkt_Eintrag(int32_t) {}
void Write_Detailknoten_Eintrag(int32_t) {}
void Write_Export_Stabpunkt(int32_t) {}
void Write_Export_Knoten(int32_t) {}
void Write_Bemessung_Zusammenfassung(NachweisgruppeResult*) {}
