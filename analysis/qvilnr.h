// Load-case look-up of the analysis core: the number of a load case in the
// load lists turned into its running index in the design data.
#pragma once

#include <cstdint>

// Running index (from 1) of the load case with this number (design bridge).
// A load case the design data do not know writes "('#NO',3i7)" with 1507 and
// the number, a "#TX" line that names the load line of block `key` (the
// line the last BLKLIN call took) and, when the input file has no section
// "LOADCASES", says so; then the run stops.
int32_t QVILNR(int32_t &number, const char *key = nullptr);
