// The message of a block reader that stops at a damaged place: the block,
// the line of the stream at the stop and the text of that line.
#pragma once

#include <cstdio>

// Reports "Lesefehler in Block <block>, Zeile <n>: "<text>"" for the line that
// holds byte offset stop of the stream (the text cut to 60 characters; the
// end of the stream is named as such). The stream position is kept.
void Editors_ReportBlockStop(FILE* f, long stop, const char* block);
