// The "EINWIRK-2003" block of the editor model: the writer (version 7) and
// the reader of versions 1 to 7 ("EINWIRK-2001" = version 1), and the
// embedded mode of the saved load schemes, in which no keyword line is
// written or searched and the version comes from the module.
#pragma once

#include <cstdio>

const int EINW_BLOCK_VERSION = 7;

// Embedded mode on (with the version the reader takes) or off.
void Einw_SetEmbedded(int on, int version);
// 1 in embedded mode, with its version.
int Einw_Embedded(int* version);

// Writes the editor model as a block (derives the automatic load-duration
// classes first). 1 when the stream shows no error afterwards.
int Einw_WriteBlock(FILE* f);
// Replaces the editor model by the block of the stream; an absent or broken
// block leaves what was read up to that point.
void Einw_ReadBlock(FILE* f);
// As Einw_ReadBlock; 1 when the block was found and read whole, 0 when it is
// absent or broke off (reported with its line), so that a caller handing a
// model over does not go on with the part read.
int Einw_ReadBlockWhole(FILE* f);
