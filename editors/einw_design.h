// The "EINWIRK-2003" block of the design model's current action group: the
// writer (version 7; missing keys, kinds and categories are assigned and
// stored back) and the merging reader of versions 3 to 7 (objects keep their
// identity by key; what the block no longer names is removed, its
// references taken out of the current check group first). A block that
// cannot be read leaves the group as it was.
#pragma once

#include <cstdio>

// 1 when the stream shows no error afterwards, 0 for a missing stream.
int Write_Einwirk2003_Block(FILE* f);
// 1 on success, 0 on failure (also for a missing stream or block). A
// damaged block is reported with its line and text (block_stop.h).
int Read_Einwirk2003_Block(FILE* f);
// The norm type of the last block read, written by the writer.
int Einw_DesignNormType();
void Einw_SetDesignNormType(int norm);
