// Superposition kernels: the arithmetic core of every load combination of
// the design run.  Each kernel folds the values of one load case, one load
// collective or one partial result over all points of a batch, scaled by one
// factor or a pair of factors, into a destination block: it sets the
// destination, adds to it or updates a minimum/maximum envelope.
//
// Two views of value blocks are the operands (they own nothing):
// - ValueBlock: row r starts at values + r * stride and holds `cols` values
//   (a block may share its rows with other blocks of the same record).
// - MinMaxBlock: per row a minimum half at min_offset and a maximum half at
//   max_offset, each a d x d square.  Row i of a half is the complete vector
//   of the combination that gave the extreme of component i; its diagonal
//   element is that extreme, the others are its companions.
//
// Argument order of every kernel: source block, source column c0, component
// count d, destination block, destination row r0, destination column k0, the
// factors, the flag arrays.  Source row p goes to destination row r0 + p; the
// source's row count drives the loop (rows the destination does not have are
// left out).  A null block, a block without values or d <= 0 changes
// nothing.  A factor that compares equal to 1.0 takes a copy path.  Products
// are compared as computed and strictly: an equal value keeps the old row.
// The factor a component of a ValueBlock source takes is chosen by its sign,
// where a component within round-off (1e-9) of the largest magnitude of its
// row counts as 0 (the tie: the maximum takes f1, the minimum f2).
// The kernels allocate nothing.
#pragma once

#include <cstdint>

struct ValueBlock {
    double* values;   // first value of row 0, or null
    int32_t rows;     // points
    int32_t cols;     // values per row held by the block
    int32_t stride;   // values from one row start to the next
};

struct MinMaxBlock {
    double* values;
    int32_t rows;
    int32_t cols;
    int32_t stride;
    int32_t min_offset;  // values from the row start to the minimum half
    int32_t max_offset;  // values from the row start to the maximum half
};

// Start of row r (of its minimum / maximum half); null for a null block, a
// block without values, r < 0 or r >= rows.
double* Get_Block_Row(const ValueBlock* block, int32_t r);
double* Get_Block_Min_Row(const MinMaxBlock* block, int32_t r);
double* Get_Block_Max_Row(const MinMaxBlock* block, int32_t r);

// Halves of a MinMaxBlock as the pair rule names them.
enum : int32_t { BLOCK_HALF_MIN = 0, BLOCK_HALF_MAX = 1 };

// Pair rule: for a component with minimum diagonal m and maximum diagonal M
// of a source point, chooses the factor and source half of the new maximum
// (the largest of f1 M, f1 m, f2 M, f2 m; on equal values f1) and of the new
// minimum (the smallest; on equal values f2).  A non-negative factor keeps
// the half, a negative one swaps it.
void Choose_Pair_Extremes(double f1, double f2, double m, double M, double* fmax, int32_t* hmax,
                          double* fmin, int32_t* hmin);

// ValueBlock -> ValueBlock: destination values k0 .. k0+d-1 := f v / += f v.
void Superpose_Set_Values(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0,
                          int32_t k0, double f);
void Superpose_Add_Values(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0,
                          int32_t k0, double f);

// ValueBlock -> MinMaxBlock with a factor pair: set, add, envelope update.
void Superpose_Set_Values_MinMax(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                 int32_t r0, int32_t k0, double f1, double f2);
void Superpose_Add_Values_MinMax(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                 int32_t r0, int32_t k0, double f1, double f2);
void Superpose_Extr_Values_MinMax(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                  int32_t r0, int32_t k0, double f1, double f2);

// MinMaxBlock -> MinMaxBlock with a factor pair (the pair rule chooses the
// source half of every row): set, add, envelope update.
void Superpose_Set_MinMax(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                          int32_t k0, double f1, double f2);
void Superpose_Add_MinMax(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                          int32_t k0, double f1, double f2);
void Superpose_Extr_MinMax(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                           int32_t k0, double f1, double f2);

// Flagged kernels (factors 1): points whose source flag word (one per source
// row) is 0 are skipped.  The destination flag array is optional and indexed
// by the same point number.  Set: every row of the point := the source,
// destination flag := source flag.  Update: a point whose destination flag
// is 0 is set without comparison, any other is updated (without a
// destination flag array every flagged point is updated); then destination
// flag |= source flag.
void Superpose_Set_Values_MinMax_Flags(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                       int32_t r0, int32_t k0, const int32_t* src_flags,
                                       int32_t* dst_flags);
void Superpose_Extr_Values_MinMax_Flags(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                        int32_t r0, int32_t k0, const int32_t* src_flags,
                                        int32_t* dst_flags);
void Superpose_Set_MinMax_Flags(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                int32_t r0, int32_t k0, const int32_t* src_flags, int32_t* dst_flags);
void Superpose_Extr_MinMax_Flags(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                 int32_t r0, int32_t k0, const int32_t* src_flags, int32_t* dst_flags);
