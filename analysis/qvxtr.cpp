// Binary result extracts and the viewer file of a load case.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/qvxtr.h"

void QVXTR(int32_t &) {}
