// Pen-plot library of the analysis core: plotter-style drawing written as
// graphic blocks into a tagged document on a formatted unit. The run uses
// only PLOPEN, which opens the plan document; the drawing routines are not
// built yet.
#pragma once

#include <cstdint>

// Closes the plot unit when one is open, remembers the new unit and opens the
// file (blank-padded field of len bytes) on it for formatted output; a failed
// open is not reported. mode is the open mode of the caller ("N").
void PLOPEN(int32_t &unit, const char *name, int len, const char *mode = "N", int modelen = 1);
// The unit opened by PLOPEN (0 when none).
int32_t PLUNIT();
