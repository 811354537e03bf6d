// Numbered error file of the section design: a text file "_nnn.ERR" in the
// project folder that a caller can hand to the section design as its message
// stream.
#pragma once

#include <cstdio>

// The stream of error file `number`: the given stream when the number is the
// one opened last (-1 at the start of a run); otherwise the number is
// remembered, the given stream (when not null) is closed and "_%3.3d.ERR" is
// created or truncated with mode "w+" in the project folder. Null when it
// cannot be opened; the number is remembered all the same.
FILE* Open_Error_File(FILE* current, int number);
