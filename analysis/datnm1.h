// File names of the logical record files of the analysis core.
//
// A table of three logical file numbers, each with a name of up to 36
// characters and its length (-1 = no name). The main program fills it at its
// start: file 5 without a name, file 10 named by the job prefix + "XX10",
// file 2 without a name. The record layer asks DATNM1 for the name of a
// logical file; a number that is not in the table cannot be opened and stops
// the run with error 9998.
#pragma once

#include <cstdint>

// Sets entry slot (0..2) of the table: logical file number and name (len
// bytes; len -1 = no name). Names are cut to 36 characters.
void DATNM1_Set(int slot, int32_t file, const char *name, int32_t len);
// Clears the table (no file known).
void DATNM1_Reset();
// Name of logical file `file` into the caller's field (blank-padded); len out:
// its length, or -1 when the entry has no name (the caller then uses "TAPE").
// A file number not in the table writes " DATEI ", the current content of the
// field, " MIT NR." and the number, then " GIBT ES NICHT", to the error file
// and stops the run with FEHLE(9998).
void DATNM1(int32_t &file, char *name, int32_t &len, int namelen);
