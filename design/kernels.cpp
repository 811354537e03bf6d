// The plain superposition kernels: the templates of kernels_impl.h with a
// policy that records no provenance, and the row accessors.
#include "design/kernels.h"

#include "design/kernels_impl.h"

using namespace kernels_impl;

namespace {
// One stateless object serves every wrapper below: NoProv's `active` is false, so the `if
// constexpr` blocks that would record cells drop out of the templates.
const NoProv kNone{};

template <class B>
bool row_ok(const B* block, int32_t r)
{
    // The order of the tests matters: `block` is proved non-null before its fields are read.
    return block && block->values && r >= 0 && r < block->rows;
}
}  // namespace

double* Get_Block_Row(const ValueBlock* block, int32_t r)
{
    // Widened before multiplying: row 50000 with stride 50000 gives 2500000000, too large for
    // int32_t.
    return row_ok(block, r) ? block->values + static_cast<int64_t>(r) * block->stride : nullptr;
}

double* Get_Block_Min_Row(const MinMaxBlock* block, int32_t r)
{
    return row_ok(block, r) ? block->values + static_cast<int64_t>(r) * block->stride + block->min_offset
                            : nullptr;
}

double* Get_Block_Max_Row(const MinMaxBlock* block, int32_t r)
{
    return row_ok(block, r) ? block->values + static_cast<int64_t>(r) * block->stride + block->max_offset
                            : nullptr;
}

void Choose_Pair_Extremes(double f1, double f2, double m, double M, double* fmax, int32_t* hmax, double* fmin,
                          int32_t* hmin)
{
    double a, c;
    int32_t b, e;
    // choose_pair writes all four results unconditionally, so locals take them and callers may
    // pass null for those they don't need. With f1 = 1, f2 = -1, m = -2, M = 5 the maximum is 1 *
    // 5 from the maximum half, the minimum -1 * 5, also from the maximum half.
    choose_pair(f1, f2, m, M, &a, &b, &c, &e);
    if (fmax) *fmax = a;
    if (hmax) *hmax = b;
    if (fmin) *fmin = c;
    if (hmin) *hmin = e;
}

void Superpose_Set_Values(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0, int32_t k0,
                          double f)
{
    // Only rows are clipped: 10 source rows into 12 from r0 = 5 run 7. The caller must keep c0 + d
    // and k0 + d inside the rows.
    const int32_t n = run_rows(src, d, dst, r0);
    for (int32_t p = 0; p < n; ++p)
        put_row(dst->values + static_cast<int64_t>(r0 + p) * dst->stride + k0, value_src_row(src, p, c0), d, f);
}

void Superpose_Add_Values(const ValueBlock* src, int32_t c0, int32_t d, ValueBlock* dst, int32_t r0, int32_t k0,
                          double f)
{
    const int32_t n = run_rows(src, d, dst, r0);
    // Accumulates, so the destination must already hold values.
    for (int32_t p = 0; p < n; ++p)
        add_row(dst->values + static_cast<int64_t>(r0 + p) * dst->stride + k0, value_src_row(src, p, c0), d, f);
}

void Superpose_Set_Values_MinMax(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                 int32_t k0, double f1, double f2)
{
    set_values_minmax(src, c0, d, dst, r0, k0, f1, f2, kNone);
}

void Superpose_Add_Values_MinMax(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                 int32_t k0, double f1, double f2)
{
    // With f2 = 0 only one half changes per component: f1 v goes to the maximum if f1 v_i >= 0,
    // else to the minimum.
    add_values_minmax(src, c0, d, dst, r0, k0, f1, f2, kNone);
}

void Superpose_Extr_Values_MinMax(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                  int32_t k0, double f1, double f2)
{
    // The envelope must have been set before, since its diagonals are compared; a winning row is
    // replaced whole so companions stay with their extreme.
    extr_values_minmax(src, c0, d, dst, r0, k0, f1, f2, kNone);
}

void Superpose_Set_MinMax(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                          int32_t k0, double f1, double f2)
{
    set_minmax(src, c0, d, dst, r0, k0, f1, f2, kNone);
}

void Superpose_Add_MinMax(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                          int32_t k0, double f1, double f2)
{
    // For f1 = 1.5, f2 = 0 and a source range 2 to 5, the maximum gains 7.5 and the minimum 0.
    add_minmax(src, c0, d, dst, r0, k0, f1, f2, kNone);
}

void Superpose_Extr_MinMax(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                           int32_t k0, double f1, double f2)
{
    extr_minmax(src, c0, d, dst, r0, k0, f1, f2, kNone);
}

void Superpose_Set_Values_MinMax_Flags(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                       int32_t k0, const int32_t* src_flags, int32_t* dst_flags)
{
    // Null src_flags means no point runs. Both flag arrays are indexed by source point p, not by
    // r0 + p.
    set_values_minmax_flags(src, c0, d, dst, r0, k0, src_flags, dst_flags, kNone);
}

void Superpose_Extr_Values_MinMax_Flags(const ValueBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst,
                                        int32_t r0, int32_t k0, const int32_t* src_flags, int32_t* dst_flags)
{
    extr_values_minmax_flags(src, c0, d, dst, r0, k0, src_flags, dst_flags, kNone);
}

void Superpose_Set_MinMax_Flags(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                int32_t k0, const int32_t* src_flags, int32_t* dst_flags)
{
    set_minmax_flags(src, c0, d, dst, r0, k0, src_flags, dst_flags, kNone);
}

void Superpose_Extr_MinMax_Flags(const MinMaxBlock* src, int32_t c0, int32_t d, MinMaxBlock* dst, int32_t r0,
                                 int32_t k0, const int32_t* src_flags, int32_t* dst_flags)
{
    // Flags accumulate by OR: 1 then 2 leaves 3.
    extr_minmax_flags(src, c0, d, dst, r0, k0, src_flags, dst_flags, kNone);
}
