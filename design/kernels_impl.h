// The superposition kernels as templates over a bookkeeping policy.  The
// plain kernels instantiate them with a policy that records nothing (the
// calls vanish at compile time); the kernels with provenance instantiate the
// same code with a policy that writes provenance cells, so both take exactly
// the same decisions and produce bit-identical numbers.
//
// A policy offers
//   static constexpr bool active;
//   bool on() const;                     // provenance wanted in this call
//   void cell(p, i, side, which, f, src_side, append);
// `cell` is called for every destination row that a kernel sets (append
// false) or adds to (append true): source point p, component i, destination
// side (0 minimum, 1 maximum), which factor the row got (0 first, 1 second),
// that factor's value and, for MinMaxBlock sources, the side of the source
// row (-1 for ValueBlock sources).
// Only the kernel units include this header.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "design/kernels.h"

namespace kernels_impl {

struct NoProv {
    static constexpr bool active = false;
    bool on() const { return false; }
    void cell(int32_t, int32_t, int32_t, int32_t, double, int32_t, bool) const {}
};

inline void copy_row(double* dst, const double* src, int32_t d)
{
    std::memcpy(dst, src, static_cast<size_t>(d) * sizeof(double));
}
inline void scale_row(double* dst, const double* src, int32_t d, double f)
{
    for (int32_t j = 0; j < d; ++j) dst[j] = f * src[j];
}
inline void add_row(double* dst, const double* src, int32_t d, double f)
{
    for (int32_t j = 0; j < d; ++j) dst[j] += f * src[j];
}
// copy when f is exactly 1, else scale; the result equals the product.
inline void put_row(double* dst, const double* src, int32_t d, double f)
{
    if (f == 1.0)
        copy_row(dst, src, d);
    else
        scale_row(dst, src, d, f);
}

// Rows to run: the source rows that the destination can take from r0 on.
template <class Src, class Dst>
inline int32_t run_rows(const Src* src, int32_t d, const Dst* dst, int32_t r0)
{
    if (!src || !dst || !src->values || !dst->values || d <= 0 || r0 < 0) return 0;
    int32_t n = src->rows;
    if (dst->rows - r0 < n) n = dst->rows - r0;
    return n > 0 ? n : 0;
}

// Runs body(std::integral_constant<int32_t, D>) with D = d for the common
// component counts (6 values per node, 10 per member station) so that their
// row loops are unrolled, else with D = 0 (count at run time).
template <class F>
inline void dispatch_d(int32_t d, F&& body)
{
    switch (d) {
    case 6: body(std::integral_constant<int32_t, 6>{}); break;
    case 10: body(std::integral_constant<int32_t, 10>{}); break;
    default: body(std::integral_constant<int32_t, 0>{}); break;
    }
}

// Destination row parts of point p.
struct MinMaxRow {
    double* mn;  // minimum half + k0
    double* mx;  // maximum half + k0
};
inline MinMaxRow minmax_row(const MinMaxBlock* b, int32_t r, int32_t k)
{
    double* row = b->values + static_cast<int64_t>(r) * b->stride;
    return {row + b->min_offset + k, row + b->max_offset + k};
}
struct MinMaxSrcRow {
    const double* mn;
    const double* mx;
};
inline MinMaxSrcRow minmax_src_row(const MinMaxBlock* b, int32_t p, int32_t c0)
{
    const double* row = b->values + static_cast<int64_t>(p) * b->stride;
    return {row + b->min_offset + c0, row + b->max_offset + c0};
}
inline const double* value_src_row(const ValueBlock* b, int32_t p, int32_t c0)
{
    return b->values + static_cast<int64_t>(p) * b->stride + c0;
}

// --- ValueBlock source, MinMaxBlock destination -------------------------

// Which factor a component takes is decided by its sign; a component that
// lies within round-off of the largest value of its row (a force that is 0
// in the load case, left as +-1e-10 by the solution) counts as 0, so that
// stations alike are combined alike and not by the sign of their round-off.
// Only the decision takes the component as 0; the sums add the values as
// they are.
constexpr double kRoundOff = 1e-9;

inline double row_round_off(const double* v, int32_t d)
{
    double s = 0.0;
    for (int32_t j = 0; j < d; ++j) s = std::fmax(s, std::fabs(v[j]));
    return kRoundOff * s;
}
inline double decisive(double x, double round_off) { return std::fabs(x) <= round_off ? 0.0 : x; }


template <int32_t D, class P>
inline void set_values_minmax_point(const double* v, int32_t d_rt, MinMaxRow o, int32_t p, double f1,
                                    double f2, const P& prov)
{
    const int32_t d = D > 0 ? D : d_rt;
    const int32_t dd = d;
    if (f1 == 1.0 && f2 == 1.0) {
        for (int32_t i = 0; i < d; ++i) {
            copy_row(o.mn + i * dd, v, d);
            copy_row(o.mx + i * dd, v, d);
            if constexpr (P::active) {
                if (prov.on()) {
                    prov.cell(p, i, 1, 0, 1.0, -1, false);
                    prov.cell(p, i, 0, 1, 1.0, -1, false);
                }
            }
        }
        return;
    }
    const double eps = row_round_off(v, d);
    for (int32_t i = 0; i < d; ++i) {
        // Selected, not branched on: the sign of a component is data and
        // would be mispredicted half of the time.  Multiplying by an exact
        // 1 gives the value itself, as a copy would.
        const double w = decisive(v[i], eps);
        const bool keep = f2 * w <= f1 * w;
        const double fx = keep ? f1 : f2;
        const double fn = keep ? f2 : f1;
        scale_row(o.mx + i * dd, v, d, fx);
        scale_row(o.mn + i * dd, v, d, fn);
        if constexpr (P::active) {
            if (prov.on()) {
                prov.cell(p, i, 1, keep ? 0 : 1, fx, -1, false);
                prov.cell(p, i, 0, keep ? 1 : 0, fn, -1, false);
            }
        }
    }
}

// Row r := f v when take is set, else unchanged.  Written as a select over
// the whole row (no branch on the data, which replaces rows at random).
inline void select_row(double* r, const double* v, int32_t d, double f, bool take)
{
    for (int32_t j = 0; j < d; ++j) r[j] = take ? f * v[j] : r[j];
}

template <int32_t D, class P>
inline void extr_values_minmax_point(const double* v, int32_t d_rt, MinMaxRow o, int32_t p, double f1,
                                     double f2, const P& prov)
{
    const int32_t d = D > 0 ? D : d_rt;
    const double eps = row_round_off(v, d);
    for (int32_t i = 0; i < d; ++i) {
        double* mx = o.mx + i * d;
        double* mn = o.mn + i * d;
        // With both factors 1 the candidates are v_i itself (and f v equals
        // v exactly).  Otherwise the larger product is the candidate of the
        // maximum and the smaller that of the minimum; on equal products
        // (and for a component within round-off of 0) the maximum takes f1
        // and the minimum f2.
        const double w = decisive(v[i], eps);
        const bool lo_first = f1 * w < f2 * w;
        const double a = f1 * v[i];
        const double b = f2 * v[i];
        const double fx = lo_first ? f2 : f1;
        const double fn = lo_first ? f1 : f2;
        const bool take_max = (lo_first ? b : a) > mx[i];
        const bool take_min = (lo_first ? a : b) < mn[i];
        select_row(mx, v, d, fx, take_max);
        select_row(mn, v, d, fn, take_min);
        if constexpr (P::active) {
            if (prov.on()) {
                if (take_max) prov.cell(p, i, 1, lo_first ? 1 : 0, fx, -1, false);
                if (take_min) prov.cell(p, i, 0, lo_first ? 0 : 1, fn, -1, false);
            }
        }
    }
}

template <class P>
void set_values_minmax(const ValueBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                       double f1, double f2, const P& prov)
{
    const int32_t n = run_rows(src, d_rt, dst, r0);
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p)
            set_values_minmax_point<D>(value_src_row(src, p, c0), d, minmax_row(dst, r0 + p, k0), p, f1, f2, prov);
    });
}

template <class P>
void add_values_minmax(const ValueBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                       double f1, double f2, const P& prov)
{
    const int32_t n = run_rows(src, d_rt, dst, r0);
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p) {
            const double* v = value_src_row(src, p, c0);
            const MinMaxRow o = minmax_row(dst, r0 + p, k0);
            const double eps = row_round_off(v, d);
            for (int32_t i = 0; i < d; ++i) {
                double* mx = o.mx + i * d;
                double* mn = o.mn + i * d;
                const double w = decisive(v[i], eps);
                const double a = f1 * w;
                if (f2 == 0.0) {
                    const int32_t side = a >= 0.0 ? 1 : 0;
                    add_row(side ? mx : mn, v, d, f1);
                    if constexpr (P::active) {
                        if (prov.on()) prov.cell(p, i, side, 0, f1, -1, true);
                    }
                    continue;
                }
                const double b = f2 * w;
                if (a < b) {
                    add_row(mn, v, d, f1);
                    add_row(mx, v, d, f2);
                    if constexpr (P::active) {
                        if (prov.on()) {
                            prov.cell(p, i, 0, 0, f1, -1, true);
                            prov.cell(p, i, 1, 1, f2, -1, true);
                        }
                    }
                } else {
                    add_row(mn, v, d, f2);
                    add_row(mx, v, d, f1);
                    if constexpr (P::active) {
                        if (prov.on()) {
                            prov.cell(p, i, 0, 1, f2, -1, true);
                            prov.cell(p, i, 1, 0, f1, -1, true);
                        }
                    }
                }
            }
        }
    });
}

template <class P>
void extr_values_minmax(const ValueBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0,
                        int32_t k0, double f1, double f2, const P& prov)
{
    const int32_t n = run_rows(src, d_rt, dst, r0);
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p)
            extr_values_minmax_point<D>(value_src_row(src, p, c0), d, minmax_row(dst, r0 + p, k0), p, f1, f2, prov);
    });
}

template <class P>
void set_values_minmax_flags(const ValueBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0,
                             int32_t k0, const int32_t* src_flags, int32_t* dst_flags, const P& prov)
{
    const int32_t n = src_flags ? run_rows(src, d_rt, dst, r0) : 0;
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p) {
            if (src_flags[p] == 0) continue;
            set_values_minmax_point<D>(value_src_row(src, p, c0), d, minmax_row(dst, r0 + p, k0), p, 1.0, 1.0, prov);
            if (dst_flags) dst_flags[p] = src_flags[p];
        }
    });
}

template <class P>
void extr_values_minmax_flags(const ValueBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0,
                              int32_t k0, const int32_t* src_flags, int32_t* dst_flags, const P& prov)
{
    const int32_t n = src_flags ? run_rows(src, d_rt, dst, r0) : 0;
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p) {
            if (src_flags[p] == 0) continue;
            const double* v = value_src_row(src, p, c0);
            const MinMaxRow o = minmax_row(dst, r0 + p, k0);
            if (dst_flags && dst_flags[p] == 0)
                set_values_minmax_point<D>(v, d, o, p, 1.0, 1.0, prov);
            else
                extr_values_minmax_point<D>(v, d, o, p, 1.0, 1.0, prov);
            if (dst_flags) dst_flags[p] |= src_flags[p];
        }
    });
}

// --- MinMaxBlock source, MinMaxBlock destination ------------------------

inline void choose_pair(double f1, double f2, double m, double M, double* fmax, int32_t* hmax, double* fmin,
                        int32_t* hmin)
{
    // Upper and lower candidates of each factor: a non-negative factor keeps
    // the half, a negative one swaps it.
    const bool p1 = f1 >= 0.0;
    const bool p2 = f2 >= 0.0;
    const int32_t up1 = p1 ? BLOCK_HALF_MAX : BLOCK_HALF_MIN;
    const int32_t up2 = p2 ? BLOCK_HALF_MAX : BLOCK_HALF_MIN;
    const double vu1 = f1 * (p1 ? M : m);
    const double vu2 = f2 * (p2 ? M : m);
    if (vu2 > vu1) {
        *fmax = f2;
        *hmax = up2;
    } else {
        *fmax = f1;
        *hmax = up1;
    }
    const int32_t lo1 = p1 ? BLOCK_HALF_MIN : BLOCK_HALF_MAX;
    const int32_t lo2 = p2 ? BLOCK_HALF_MIN : BLOCK_HALF_MAX;
    const double vl1 = f1 * (p1 ? m : M);
    const double vl2 = f2 * (p2 ? m : M);
    if (vl1 < vl2) {
        *fmin = f1;
        *hmin = lo1;
    } else {
        *fmin = f2;
        *hmin = lo2;
    }
}

template <int32_t D, class P>
inline void set_minmax_point(MinMaxSrcRow s, int32_t d_rt, MinMaxRow o, int32_t p, double f1, double f2,
                             const P& prov)
{
    const int32_t d = D > 0 ? D : d_rt;
    if (f1 == 1.0 && f2 == 1.0) {
        const int32_t dd = d * d;
        copy_row(o.mn, s.mn, dd);
        copy_row(o.mx, s.mx, dd);
        if constexpr (P::active) {
            if (prov.on()) {
                for (int32_t i = 0; i < d; ++i) {
                    prov.cell(p, i, 0, 0, 1.0, 0, false);
                    prov.cell(p, i, 1, 0, 1.0, 1, false);
                }
            }
        }
        return;
    }
    for (int32_t i = 0; i < d; ++i) {
        const double* smn = s.mn + i * d;
        const double* smx = s.mx + i * d;
        double fmax, fmin;
        int32_t hmax, hmin;
        choose_pair(f1, f2, smn[i], smx[i], &fmax, &hmax, &fmin, &hmin);
        put_row(o.mx + i * d, hmax == BLOCK_HALF_MAX ? smx : smn, d, fmax);
        put_row(o.mn + i * d, hmin == BLOCK_HALF_MAX ? smx : smn, d, fmin);
        if constexpr (P::active) {
            if (prov.on()) {
                prov.cell(p, i, 1, fmax == f1 ? 0 : 1, fmax, hmax, false);
                prov.cell(p, i, 0, fmin == f1 ? 0 : 1, fmin, hmin, false);
            }
        }
    }
}

template <int32_t D, class P>
inline void extr_minmax_point(MinMaxSrcRow s, int32_t d_rt, MinMaxRow o, int32_t p, double f1, double f2,
                              const P& prov)
{
    const int32_t d = D > 0 ? D : d_rt;
    if (f1 == 1.0 && f2 == 1.0) {
        for (int32_t i = 0; i < d; ++i) {
            const double* smn = s.mn + i * d;
            const double* smx = s.mx + i * d;
            double* mn = o.mn + i * d;
            double* mx = o.mx + i * d;
            if (smn[i] < mn[i]) {
                copy_row(mn, smn, d);
                if constexpr (P::active) {
                    if (prov.on()) prov.cell(p, i, 0, 0, 1.0, 0, false);
                }
            }
            if (smx[i] > mx[i]) {
                copy_row(mx, smx, d);
                if constexpr (P::active) {
                    if (prov.on()) prov.cell(p, i, 1, 0, 1.0, 1, false);
                }
            }
        }
        return;
    }
    for (int32_t i = 0; i < d; ++i) {
        const double* smn = s.mn + i * d;
        const double* smx = s.mx + i * d;
        double* mn = o.mn + i * d;
        double* mx = o.mx + i * d;
        double fmax, fmin;
        int32_t hmax, hmin;
        choose_pair(f1, f2, smn[i], smx[i], &fmax, &hmax, &fmin, &hmin);
        const double* rmin = hmin == BLOCK_HALF_MAX ? smx : smn;
        const double* rmax = hmax == BLOCK_HALF_MAX ? smx : smn;
        if (fmin * rmin[i] < mn[i]) {
            put_row(mn, rmin, d, fmin);
            if constexpr (P::active) {
                if (prov.on()) prov.cell(p, i, 0, fmin == f1 ? 0 : 1, fmin, hmin, false);
            }
        }
        if (fmax * rmax[i] > mx[i]) {
            put_row(mx, rmax, d, fmax);
            if constexpr (P::active) {
                if (prov.on()) prov.cell(p, i, 1, fmax == f1 ? 0 : 1, fmax, hmax, false);
            }
        }
    }
}

template <class P>
void set_minmax(const MinMaxBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                double f1, double f2, const P& prov)
{
    const int32_t n = run_rows(src, d_rt, dst, r0);
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p)
            set_minmax_point<D>(minmax_src_row(src, p, c0), d, minmax_row(dst, r0 + p, k0), p, f1, f2, prov);
    });
}

template <class P>
void add_minmax(const MinMaxBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                double f1, double f2, const P& prov)
{
    const int32_t n = run_rows(src, d_rt, dst, r0);
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p) {
            const MinMaxSrcRow s = minmax_src_row(src, p, c0);
            const MinMaxRow o = minmax_row(dst, r0 + p, k0);
            for (int32_t i = 0; i < d; ++i) {
                const double* smn = s.mn + i * d;
                const double* smx = s.mx + i * d;
                double fmax, fmin;
                int32_t hmax, hmin;
                choose_pair(f1, f2, smn[i], smx[i], &fmax, &hmax, &fmin, &hmin);
                add_row(o.mx + i * d, hmax == BLOCK_HALF_MAX ? smx : smn, d, fmax);
                add_row(o.mn + i * d, hmin == BLOCK_HALF_MAX ? smx : smn, d, fmin);
                if constexpr (P::active) {
                    if (prov.on()) {
                        prov.cell(p, i, 1, fmax == f1 ? 0 : 1, fmax, hmax, true);
                        prov.cell(p, i, 0, fmin == f1 ? 0 : 1, fmin, hmin, true);
                    }
                }
            }
        }
    });
}

template <class P>
void extr_minmax(const MinMaxBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                 double f1, double f2, const P& prov)
{
    const int32_t n = run_rows(src, d_rt, dst, r0);
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p)
            extr_minmax_point<D>(minmax_src_row(src, p, c0), d, minmax_row(dst, r0 + p, k0), p, f1, f2, prov);
    });
}

template <class P>
void set_minmax_flags(const MinMaxBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                      const int32_t* src_flags, int32_t* dst_flags, const P& prov)
{
    const int32_t n = src_flags ? run_rows(src, d_rt, dst, r0) : 0;
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p) {
            if (src_flags[p] == 0) continue;
            set_minmax_point<D>(minmax_src_row(src, p, c0), d, minmax_row(dst, r0 + p, k0), p, 1.0, 1.0, prov);
            if (dst_flags) dst_flags[p] = src_flags[p];
        }
    });
}

template <class P>
void extr_minmax_flags(const MinMaxBlock* src, int32_t c0, int32_t d_rt, MinMaxBlock* dst, int32_t r0, int32_t k0,
                       const int32_t* src_flags, int32_t* dst_flags, const P& prov)
{
    const int32_t n = src_flags ? run_rows(src, d_rt, dst, r0) : 0;
    dispatch_d(d_rt, [&](auto dc) {
        constexpr int32_t D = decltype(dc)::value;
        const int32_t d = D > 0 ? D : d_rt;
        for (int32_t p = 0; p < n; ++p) {
            if (src_flags[p] == 0) continue;
            const MinMaxSrcRow s = minmax_src_row(src, p, c0);
            const MinMaxRow o = minmax_row(dst, r0 + p, k0);
            if (dst_flags && dst_flags[p] == 0)
                set_minmax_point<D>(s, d, o, p, 1.0, 1.0, prov);
            else
                extr_minmax_point<D>(s, d, o, p, 1.0, 1.0, prov);
            if (dst_flags) dst_flags[p] |= src_flags[p];
        }
    });
}

}  // namespace kernels_impl
