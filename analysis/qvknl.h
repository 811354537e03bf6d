// Node-load and support-displacement lists of the input file (blocks "KNOT"
// and "STUE") turned into load records of the work file.
#pragma once

#include <cstdint>

// Reads the lines of the block the input unit stands in (called only when
// the block was found): node number, load-case number and four reals in free
// format, left-out values keeping the values of the line before. A negative
// node number (or the end of the file) ends the list; a value that cannot be
// read stops the run with 1509 naming block `key` (blockline.h). Each line
// becomes a load record at first, first + 1, ...: the renumbered node (from
// 0), the load-case index, type 0, the factor 2 pi X of the node, the four
// values, direction code 0.0. N is raised to the highest load-case index;
// count = number of records written. Unknown nodes stop with 1505, load
// cases with 1507.
void QVKNL(int32_t &N, int32_t &first, int32_t &count, const char *key = "KNOT");
