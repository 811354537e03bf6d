// Keyword-block search of the input file.
//
// IPRET positions a formatted unit at the line after a block key, so that the
// block's reader can read its lines in order. A line beginning with the 8
// characters "SCHLUSS " ends the part of the file that the search looks at.
// A missing mandatory block writes "#NO 9998 " and the key to the error file
// and stops the run (error 9998).
#pragma once

#include <cstdint>

// unit > 0: rewind first; unit < 0: continue from the current position of
// |unit|; 0: no rewind. unit2 is not used.
// mode 100: 8-character key, optional; mode <= 0: 4 characters, optional;
// any other positive mode: 4 characters, mandatory.
// result: 1 found (the unit stands at the line after the key line), -1 not found.
// The key is a field of keylen bytes (blank-padded when shorter than needed).
int IPRET(int32_t &unit, int32_t &unit2, int32_t &result, int32_t &mode, const char *key, int keylen);

// Search state: number of the line last read (from 1 after a rewind) and the
// echo flag (set by a line beginning "ECHO"). The calculation run reads neither.
int32_t IPRET_Line_Number();
bool IPRET_Echo();
void IPRET_Reset();
