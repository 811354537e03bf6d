// Element-load list of the input file (block "ABSC") turned into load
// records of the work file.
#pragma once

#include <cstdint>

// Warning: a liquid load (type 4) whose unit weight v2 exceeds that of every
// liquid (the heaviest, mercury, about 133 kN/m3): mostly a density typed in
// kg/m3 for the unit weight in kN/m3 (1000 for 10). Record "('#NO',3i7)" with
// the negated number and the line number, and a "#TX" line naming the block,
// the line, the value, the likely unit and the line's text.
constexpr int32_t kWarnLiquidWeight = 1538;
constexpr double kLiquidWeightLimit = 135.0;

// Reads the lines of block "ABSC" (the input unit stands after its key line;
// nothing is read unless found > 0): shell number, load-case number, load
// type, four reals and a direction letter in free format, left-out values
// keeping the values of the line before. A negative shell number (or the end
// of the file) ends the list; a value that cannot be read stops the run with
// 1509 (blockline.h). Each line becomes a load record at
// first, first + 1, ...: shell position + 1, load-case index, load type,
// factor 1.0, the four values, direction code 2.1 for "G", 3.1 for "S", 1.1
// otherwise. N is raised to the highest load-case index; count = number of
// records written. Unknown shells stop with 1506, load cases with 1507.
// A line that leaves out a value or the direction its load type uses while
// no line before gives it is refused (1509, BlkFields).
void QVFEL(int32_t &unused, int32_t &N, int32_t &first, int32_t &count, int32_t &found);
