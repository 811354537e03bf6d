// Echo of the section input of a design point in the detail-point list:
// element kind and thickness, arrangement and net of the reinforcement,
// angles of the layers, axis distances and the maximum reinforcement ratio.
#pragma once

#include <cstdint>

// Writes the echo into the detail-point list: 1 when written; 0 when the
// point has no section data, the list is not open or a write failed.
int Print_Section_Echo(int32_t point);
