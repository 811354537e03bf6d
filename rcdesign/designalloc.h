// Heap arrays of a design point: the per-combination result records and the
// design-row and load-row arrays of a check load vector. Every allocator
// answers -1 on success and 1 on failure; every release nulls the pointer.
#pragma once

#include "rcdesign/combrecord.h"
#include "rcdesign/designpoint.h"

// max(n, 1) cleared records (the fire utilisation and the two fire areas at
// -1.0, not determined); a previous array that holds them is cleared and
// kept, a smaller one is freed and replaced. On a failure the previous array
// stays.
int Alloc_Combination_Records(CombinationRecord** array, int n);
// Counts the calls of Alloc_Combination_Records: a caller sees by it whether
// a step it ran has cleared the records again.
long long Combination_Records_Cleared();
// Zeroes the first bytes of a block of the allocators above and answers true
// when the block holds them (it stays in use); false, untouched, otherwise.
bool Zero_Kept_Rows(void* block, long long bytes);
// Clears a record: zero, the three not-determined values -1.0.
void Clear_Combination_Record(CombinationRecord* record);
// max(n, 1) zeroed rows: a previous array that holds them is zeroed and
// kept, a smaller one is freed and replaced (null on a failure).
int Alloc_Design_Forces(DesignForceRow** array, int n);
int Alloc_Load_Records(CombinationForceRow** array, int n);
void Free_Design_Forces(DesignForceRow** array);
void Free_Load_Records(CombinationForceRow** array);
void Free_Combination_Records(CombinationRecord** array);
void Free_Block(void** block);
