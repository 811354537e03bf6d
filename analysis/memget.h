// Sizing of the work array (MEMGET) and its release before the design run.
//
// The work array is one block of the memory pool: all the pool can still give
// less a reserve of 20000 eight-byte words. MEMGET records the capacity and
// the first usable index in the memory descriptor of the work array.
#pragma once

#include <cstdint>

// Frees every pool block, takes the largest block less 20000 words and sets
// the descriptor; capacity out. With at most one word available, no block is
// taken (capacity 1, first usable index 1). A refused allocation writes error
// 9901 with the pool status and "7W-NOXA" and stops.
void MEMGET(int32_t &capacity);
// Releases the work array (every pool block); the descriptor keeps its figures.
void MEMREL();
