// Binary result extracts and the viewer file of a load case.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// Writes the viewer file and the extract blocks of load-case index lf.
void QVXTR(int32_t &lf);
