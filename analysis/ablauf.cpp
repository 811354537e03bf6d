// Progress panel of the calculation: steps, structure drawing, screen header and title line.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/ablauf.h"

void ABLAUF(int32_t &) {}

void DRSYST(int32_t &, int32_t &) {}

void SCRTIT() {}

void STATIT(const char *, int32_t &, int) {}
