// Work-array block dump: a block of the work array printed to the listing
// (unit 6) as a labelled table of rows and columns. The analysis core calls
// it only with one of its debug switches set, to show intermediate arrays.
#pragma once

#include <cstdint>

// Prints the rows x columns block stored column by column from `start`:
// element (i, j) is word start + (j - 1) * rows + (i - 1), in 8-byte reals,
// or for kind 0 in integers of the integer view. Header
// "(/1X,A4,' Index',i8,' Zeilen',i8,' Spalten',i8)"; an empty block (rows or
// columns 0) then prints "(1X,'BLOCK *****  LEER  ********')". Integers go
// out in "(10I10)", reals in "(1X,6G12.5)", or "(1X,12G10.2)" when there are
// more than six columns: one column in one record, else one record per row.
// A block that reaches outside the work array prints its header only.
void DRURI(const char *label, const int32_t &start, const int32_t &rows, const int32_t &columns,
           const int32_t &kind, int labellen = 4);
