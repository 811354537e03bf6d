// The message of a block reader that stops at a damaged place: the block,
// the line of the stream at the stop and the text of that line.
#pragma once

#include <cstdio>

// Reports "Lesefehler in Block <block>, Zeile <n>: "<text>"" for the line that
// holds byte offset stop of the stream (the text cut to 60 characters; the
// end of the stream is named as such). The stream position is kept.
void Editors_ReportBlockStop(FILE* f, long stop, const char* block);

// The stop that names the key line of a block just found by
// Find_Key_in_File, which leaves the stream behind that line: the line's
// last byte (-1 when the stream position is unknown).
long Editors_KeyLineStop(FILE* f);
