// Load records and the load vector of a load case.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/lastvk.h"

void LASTVK(int32_t &) {}
