// Assembly of the element matrices and load terms, boundary conditions.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/assemb.h"

void ASSEMB(int32_t &) {}
