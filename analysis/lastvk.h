// Load records and the load vector of a load case.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// Builds the loads of load-case index lf.
void LASTVK(int32_t &lf);
