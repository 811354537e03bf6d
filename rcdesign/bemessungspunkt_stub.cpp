// Placeholder of the section design engine until the engine itself is in
// place: designs nothing and reports success, so the section-design entry
// runs through all its steps. Removed together with the engine's arrival.
#include "rcdesign/bemessungspunkt.h"

int Calc_Bemessungspunkt(DesignPointRecord*, int, SectionContext*, int, int) { return 0; }
