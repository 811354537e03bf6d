// Allocation helpers: the one family of heap wrappers used by every C-style
// part of the program.  Each wrapper takes the caller's source unit, line and a
// label ahead of the usual arguments; the bookkeeping arguments are accepted
// and ignored here, so a tracking allocator can replace these wrappers without
// touching any caller.  Failure is reported only by a null result.
#pragma once

// Uninitialised block of `size` bytes, or null (also for a negative size).
void* Mem_Malloc(const char* unit, int line, const char* label, int size);
// Zero-filled block of count * size bytes, or null (negative arguments too).
void* Mem_Calloc(const char* unit, int line, const char* label, int count, int size);
// Resizes `block` (may be null) to `size` bytes keeping its content up to the
// smaller size; null when it cannot, the old block then stays valid.
void* Mem_Realloc(const char* unit, int line, const char* label, void* block, int size);
// Releases a block of any of these wrappers; null is accepted.
void Mem_Free(const char* unit, int line, const char* label, void* block);
// Heap copy of `text` with its terminator, or null (also for a null text).
char* Mem_Strdup(const char* unit, int line, const char* label, const char* text);
