// Small reading helpers shared by the readers of the design sections of the
// input file: names between apostrophes, and an upper bound for a record
// count taken from the bytes left in the file, so that a count that the file
// cannot hold never sizes an allocation.
#pragma once

#include <cstdio>

// Skips white space; when an apostrophe follows, reads the name up to the
// next apostrophe (at most size - 1 bytes kept, the rest passed over) and
// removes its trailing white space; answers the kept length.  -1 when no
// apostrophe follows (the byte stays in the stream) or at the end of the file.
int Read_Section_Name(FILE* f, char* buf, int size);

// Bytes from the current position to the end of the stream (0 when unknown).
long Section_Bytes_Left(FILE* f);

// The count cut to what the rest of the stream can hold, at least
// `min_bytes` per record; negative counts give 0.
int Section_Count_Bound(FILE* f, int count, int min_bytes);
