// The work array of the analysis core and its sub-allocation.
//
// One array of 8-byte reals with 1-based indices, overlaid by a view of 4-byte
// integers from the same origin (integer index k is the k-th 4-byte word, so
// real index i covers integer indices 2i-1 and 2i). Every large table of the
// core is a sub-array of it, handed out by J0050 against the capacity of the
// memory descriptor. Beside it the three global index areas of the core:
// FELD-INDIZES (start indices and counts), GLOBAL-PARAMETER (global counts
// and run state) and IOUT-COMMON (unit numbers and switches), 83 words each,
// addressed 1-based like the core does.
#pragma once

#include <cstdint>

// Memory descriptor, set by MEMGET: capacity (highest value a next free index
// may take), the word sizes, and the first usable index + 0.1.
struct MemoryDescriptor {
    int32_t capacity;
    int32_t isize;       // 4
    int32_t rsize;       // 8
    double first;        // first usable index + 0.1 (readers truncate)
};

struct WorkArray {
    double *base;        // real index i is base[i - 1]; null while no block is held
    MemoryDescriptor mem;
};

// Module state of the work array and the index areas (defined in j0050.cpp;
// use Work_Array() and Core()).
struct CoreAreas;
namespace j0050_state {
extern WorkArray work;
extern CoreAreas core;
} // namespace j0050_state

inline WorkArray &Work_Array() { return j0050_state::work; }
// Real and integer views (1-based); no range check (J0050 checks the layout).
inline double &WA_R(int32_t i) { return Work_Array().base[i - 1]; }
inline int32_t &WA_I(int32_t k) { return reinterpret_cast<int32_t *>(Work_Array().base)[k - 1]; }
inline double *WA_RP(int32_t i) { return Work_Array().base + (i - 1); }
inline int32_t *WA_IP(int32_t k) { return reinterpret_cast<int32_t *>(Work_Array().base) + (k - 1); }
// First usable index (the descriptor's value truncated).
int32_t Work_First_Index();

// Index areas, words 1..83 (word 0 unused).
struct CoreAreas {
    int32_t feld[84];     // FELD-INDIZES
    int32_t glob[84];     // GLOBAL-PARAMETER
    int32_t iout[84];     // IOUT-COMMON
    int32_t debug[9];     // the eight debug switches, 1..8
    int32_t unit_doc;     // result document unit (21)
    int32_t unit_scratch; // scratch unit (22)
    float shell_len[501]; // per-shell length sum of the pre-run (1..500)
};
inline CoreAreas &Core() { return j0050_state::core; }
inline int32_t &FELD(int w) { return Core().feld[w]; }
inline int32_t &GLOB(int w) { return Core().glob[w]; }
inline int32_t &IOUT(int w) { return Core().iout[w]; }
// Clears the work-array descriptor and the areas (tests, and the start of a run).
void Core_Reset();

// Sub-array of length n from start, kind: 3 integers, 4 reals, 2 integers with
// the result in the real view, any other reals with the result in the integer
// view. Returns the start of the next sub-array. Start below 1: error 9995;
// beyond the capacity: error 9996 with the byte end and byte capacity.
int32_t J0050(int32_t &start, int32_t &n, int32_t &kind);
