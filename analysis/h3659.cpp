// Skyline equation solver: column heights and diagonal addresses, the
// L*D*L^T factorisation with its pivot test (error 3659), forward reduction,
// back-substitution and the product with the skyline matrix.
//
// The inner products run only over the overlap of two columns, so the work is
// proportional to the sum of the squared column heights; the matrix is
// factorised once per run and every later load case costs one reduction and
// one back-substitution. The routines work in place and allocate nothing.
#include "analysis/h3659.h"

#include "analysis/fehle1.h"

#include <algorithm>
#include <climits>

#include <immintrin.h>

namespace {

PivotNote g_pivot_note = nullptr;

// The one place where a failing pivot leaves the solver: the error record
// "('#NO',2i5,e16.8)" with 3659, the equation and the pivot, the program's
// note on the equation, then the error handler with 3659, which ends the run.
void pivotFailure(int32_t equation, double pivot)
{
    FEHREC_2I5_E16_8(3659, static_cast<int>(equation), pivot);
    if (g_pivot_note)
        g_pivot_note(equation);
    int code = 3659;
    FEHLE(code);
}

// Four doubles: the partial sums s0..s3 of a long inner product, lane j
// holding s_j. The operations on it are lane by lane, so every lane rounds
// exactly as the scalar sum it stands for; the file is compiled without
// contraction into fused multiply-adds, which would round differently.
typedef double V4 __attribute__((vector_size(32)));
typedef double V4u __attribute__((vector_size(32), aligned(8)));   // unaligned access

[[gnu::always_inline]] inline const V4u &at4(const double *p)
{
    return *reinterpret_cast<const V4u *>(p);
}

// Sum a[l]*b[l], l = 0..n-1 (n < 8, the usual overlap of a meridian), from
// the far end, so that the term of the entry computed last (l = 0) enters
// last and the next step waits on one multiply-add only.
[[gnu::always_inline]] inline double dotShort(const double *a, const double *b, int32_t n)
{
    double s = 0.0;
    for (int32_t l = n - 1; l >= 0; --l) s += a[l] * b[l];
    return s;
}

// The end of a long inner product (n >= 8): the partial sums s (lane j sums
// the terms of l = j mod 4) taken from l over the remaining full blocks of
// four, the terms of the last n mod 4 entries added to s0 in order, then
// (s0 + s1) + (s2 + s3).
[[gnu::always_inline]] inline double dotFinish(const double *a, const double *b, int32_t l,
                                               int32_t n, V4 &s)
{
    for (; l + 4 <= n; l += 4) s += at4(a + l) * at4(b + l);
    double s0 = s[0];
    for (; l < n; ++l) s0 += a[l] * b[l];
    return (s0 + s[1]) + (s[2] + s[3]);
}

// Sum a[l]*v[-l], l = 0..n-1: a column upward against the vector downward;
// short sums again take the newest value v[0] last.
inline double dotReversed(const double *a, const double *v, int32_t n)
{
    if (n < 8) {
        double s = 0.0;
        for (int32_t l = n - 1; l >= 0; --l) s += a[l] * v[-l];
        return s;
    }
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int32_t l = 0;
    for (; l + 4 <= n; l += 4) {
        s0 += a[l] * v[-l];
        s1 += a[l + 1] * v[-l - 1];
        s2 += a[l + 2] * v[-l - 2];
        s3 += a[l + 3] * v[-l - 3];
    }
    for (; l < n; ++l) s0 += a[l] * v[-l];
    return (s0 + s1) + (s2 + s3);
}

// Columns factorised together: while the entries of one column wait on each
// other (the inner product of a row needs the entry just above it), the
// columns of a group are independent up to their own rows, and every entry
// loaded from a factorised column serves all of them. Six columns are two
// nodes of three degrees of freedom: the columns of one node reach up equally
// far, so the products of a row differ little in length.
constexpr int kGroup = 6;

// Each of the two forms below (RowGeneric, RowAvx2) provides
//   reduce(a, out, len, np, room): the inner products of one row r for np
//     columns of a group, out[p] -= sum a[l] * out[p][1 + l], l = 0..len[p]-1,
//     all of length 8 or more, a = the entries above row r in column r, each
//     sum in the order of dotFinish from l = 0 and s = 0 (four partial sums
//     keep long overlaps independent); room = the number of matrix words
//     behind the group's last column;
//   divide(K, MAXA, n, h, col): the division of column n by the pivots.

// The full blocks of four shared by P long inner products with the same
// first factor a: s[p] = sum a[l..l+3] * b[p][l..l+3] lane by lane over the
// blocks l < m (m >= 8 a multiple of 4), each product in its own partial sums.
// The loops over the products are unrolled (also at -O2), so that the
// partial sums stay in registers.
template <int P>
[[gnu::always_inline]] inline void dotBlocksShared(const double *a, const double *const *b,
                                                   int32_t m, V4 *s)
{
    V4 t[P];
    const V4 zero = {0.0, 0.0, 0.0, 0.0};
    #pragma GCC unroll 8
    for (int p = 0; p < P; ++p) t[p] = zero + at4(a) * at4(b[p]);
    for (int32_t l = 4; l < m; l += 4) {
        const V4 va = at4(a + l);
        #pragma GCC unroll 8
        for (int p = 0; p < P; ++p) t[p] += va * at4(b[p] + l);
    }
    #pragma GCC unroll 8
    for (int p = 0; p < P; ++p) s[p] = t[p];
}

// For any x86-64: the blocks all products have in common together, each
// product's remaining blocks and last terms on its own.
struct RowGeneric {
    [[gnu::always_inline]] static void reduce(const double *a, double *const *out,
                                              const int32_t *len, int np, int32_t)
    {
        const double *b[kGroup];
        int32_t m = len[0] & ~3;
        for (int p = 0; p < np; ++p) {
            b[p] = out[p] + 1;
            m = std::min(m, len[p] & ~3);
        }
        V4 s[kGroup];
        switch (np) {
        case 1: dotBlocksShared<1>(a, b, m, s); break;
        case 2: dotBlocksShared<2>(a, b, m, s); break;
        case 3: dotBlocksShared<3>(a, b, m, s); break;
        case 4: dotBlocksShared<4>(a, b, m, s); break;
        case 5: dotBlocksShared<5>(a, b, m, s); break;
        default: dotBlocksShared<kGroup>(a, b, m, s); break;
        }
        for (int p = 0; p < np; ++p) *out[p] -= dotFinish(a, b[p], m, len[p], s[p]);
    }

    // Divides the entries col[1..h] of column n by the pivots of their rows
    // (rows of skipped columns get a zero multiplier); returns the sum of
    // multiplier times entry, k = 1..h in order, to be taken off the diagonal.
    [[gnu::always_inline]] static double divide(const double *K, const int32_t *MAXA, int32_t n,
                                                int32_t h, double *col)
    {
        return divideFrom(K, MAXA, n, 1, h, col, 0.0);
    }

    // Entries k..h one by one, their products added to b in order.
    [[gnu::always_inline]] static double divideFrom(const double *K, const int32_t *MAXA, int32_t n,
                                                    int32_t k, int32_t h, double *col, double b)
    {
        for (; k <= h; ++k) {
            const double d = K[MAXA[n - k - 1] - 1];
            const double g = col[k];
            if (d != 0.0) {
                const double c = g / d;
                b += c * g;
                col[k] = c;
            } else {
                col[k] = 0.0;
            }
        }
        return b;
    }
};

// Masks of the AVX2 kernel: kLanes[i] keeps lanes 0..i-1 of four; kBlocks
// keeps a block of four, then none.
alignas(32) constexpr uint64_t kLanes[4][4] = {
    {0, 0, 0, 0}, {~0ull, 0, 0, 0}, {~0ull, ~0ull, 0, 0}, {~0ull, ~0ull, ~0ull, 0}};
alignas(32) constexpr uint64_t kBlocks[8] = {~0ull, ~0ull, ~0ull, ~0ull, 0, 0, 0, 0};

// The AVX2 form, without a branch that depends on a single product: the
// blocks beyond the shortest product are added for all products under a
// mask (a masked block adds +0.0, which leaves a partial sum unchanged: a sum
// started from +0.0 is never -0.0), and the last len mod 4 terms are taken as
// one block of four with the absent terms made +0.0, then added to s0 one by
// one. With Roomy whole blocks are loaded and the products masked: the
// caller has made sure that the matrix goes on far enough behind every
// column read (the values read there are never used); otherwise masked loads
// touch only the entries that belong to the products.
template <int P, bool Roomy>
[[gnu::always_inline]] __attribute__((target("avx2"))) inline void rowAvx2(const double *a,
                                                                          double *const *out,
                                                                          const int32_t *len)
{
    __m256d t[P];
    int32_t fmin = len[0] & ~3, fmax = fmin;
    #pragma GCC unroll 8
    for (int p = 1; p < P; ++p) {
        fmin = std::min(fmin, len[p] & ~3);
        fmax = std::max(fmax, len[p] & ~3);
    }
    const __m256d zero = _mm256_setzero_pd();
    {
        const __m256d va = _mm256_loadu_pd(a);
        #pragma GCC unroll 8
        for (int p = 0; p < P; ++p)
            t[p] = _mm256_add_pd(zero, _mm256_mul_pd(va, _mm256_loadu_pd(out[p] + 1)));
    }
    for (int32_t l = 4; l < fmin; l += 4) {
        const __m256d va = _mm256_loadu_pd(a + l);
        #pragma GCC unroll 8
        for (int p = 0; p < P; ++p)
            t[p] = _mm256_add_pd(t[p], _mm256_mul_pd(va, _mm256_loadu_pd(out[p] + 1 + l)));
    }
    const double *const blocks = reinterpret_cast<const double *>(kBlocks);
    for (int32_t l = fmin; l < fmax; l += 4) {
        const __m256d va = _mm256_loadu_pd(a + l);
        #pragma GCC unroll 8
        for (int p = 0; p < P; ++p) {
            const __m256d on = _mm256_load_pd(blocks + 4 * (l >= (len[p] & ~3)));
            const __m256d vb = Roomy ? _mm256_loadu_pd(out[p] + 1 + l)
                                     : _mm256_maskload_pd(out[p] + 1 + l, _mm256_castpd_si256(on));
            t[p] = _mm256_add_pd(t[p], _mm256_and_pd(_mm256_mul_pd(va, vb), on));
        }
    }
    #pragma GCC unroll 8
    for (int p = 0; p < P; ++p) {
        const int32_t f = len[p] & ~3;
        const __m256d on = _mm256_load_pd(reinterpret_cast<const double *>(kLanes[len[p] & 3]));
        __m256d q;
        if (Roomy) {
            q = _mm256_and_pd(_mm256_mul_pd(_mm256_loadu_pd(a + f), _mm256_loadu_pd(out[p] + 1 + f)), on);
        } else {
            const __m256i oni = _mm256_castpd_si256(on);
            q = _mm256_mul_pd(_mm256_maskload_pd(a + f, oni), _mm256_maskload_pd(out[p] + 1 + f, oni));
        }
        const __m128d qlo = _mm256_castpd256_pd128(q), qhi = _mm256_extractf128_pd(q, 1);
        const __m128d slo = _mm256_castpd256_pd128(t[p]), shi = _mm256_extractf128_pd(t[p], 1);
        double s0 = _mm_cvtsd_f64(slo);
        s0 += _mm_cvtsd_f64(qlo);
        s0 += _mm_cvtsd_f64(_mm_unpackhi_pd(qlo, qlo));
        s0 += _mm_cvtsd_f64(qhi);
        const double s1 = _mm_cvtsd_f64(_mm_unpackhi_pd(slo, slo));
        const double s2 = _mm_cvtsd_f64(shi), s3 = _mm_cvtsd_f64(_mm_unpackhi_pd(shi, shi));
        *out[p] -= (s0 + s1) + (s2 + s3);
    }
}

template <bool Roomy>
__attribute__((target("avx2"))) void rowAvx2(const double *a, double *const *out,
                                             const int32_t *len, int np)
{
    switch (np) {
    case 1: rowAvx2<1, Roomy>(a, out, len); break;
    case 2: rowAvx2<2, Roomy>(a, out, len); break;
    case 3: rowAvx2<3, Roomy>(a, out, len); break;
    case 4: rowAvx2<4, Roomy>(a, out, len); break;
    case 5: rowAvx2<5, Roomy>(a, out, len); break;
    default: rowAvx2<kGroup, Roomy>(a, out, len); break;
    }
}

struct RowAvx2 {
    __attribute__((target("avx2"))) static void reduce(const double *a, double *const *out,
                                                       const int32_t *len, int np, int32_t room)
    {
        // Whole blocks read at most max(len) - min(len) words behind a
        // column's entries (and behind the row's column, whose entries
        // reach max(len) at least), the last terms at most 4.
        int32_t lmin = len[0], lmax = len[0];
        for (int p = 1; p < np; ++p) {
            lmin = std::min(lmin, len[p]);
            lmax = std::max(lmax, len[p]);
        }
        if (lmax - lmin + 4 <= room)
            rowAvx2<true>(a, out, len, np);
        else
            rowAvx2<false>(a, out, len, np);
    }

    // RowGeneric::divide four entries at a time: a pivot of 0 gives the
    // multiplier +0.0 and a product masked to +0.0, which leaves the sum as
    // it is (a sum started from +0.0 is never -0.0).
    __attribute__((target("avx2"))) static double divide(const double *K, const int32_t *MAXA,
                                                         int32_t n, int32_t h, double *col)
    {
        double b = 0.0;
        int32_t k = 1;
        const __m256d zero = _mm256_setzero_pd();
        for (; h >= 8 && k + 3 <= h; k += 4) {   // short columns: one by one
            // Diagonal addresses of rows n-k .. n-k-3 (k + 3 <= h < n).
            const int32_t *m = MAXA + (n - k - 1);
            const __m256d d = _mm256_set_pd(K[m[-3] - 1], K[m[-2] - 1], K[m[-1] - 1], K[m[0] - 1]);
            const __m256d g = _mm256_loadu_pd(col + k);
            const __m256d on = _mm256_cmp_pd(d, zero, _CMP_NEQ_UQ);
            const __m256d c = _mm256_and_pd(_mm256_div_pd(g, d), on);
            const __m256d q = _mm256_and_pd(_mm256_mul_pd(c, g), on);
            _mm256_storeu_pd(col + k, c);
            const __m128d qlo = _mm256_castpd256_pd128(q), qhi = _mm256_extractf128_pd(q, 1);
            b += _mm_cvtsd_f64(qlo);
            b += _mm_cvtsd_f64(_mm_unpackhi_pd(qlo, qlo));
            b += _mm_cvtsd_f64(qhi);
            b += _mm_cvtsd_f64(_mm_unpackhi_pd(qhi, qhi));
        }
        return RowGeneric::divideFrom(K, MAXA, n, k, h, col, b);
    }
};

// One column of the group: its diagonal entry, number and the first row
// whose entry is reduced (n - h + 1).
struct GroupColumn {
    double *col;   // col[k]: row n - k
    int32_t n, top;
};

// Divides the entries of column n by the pivots of their rows (rows of
// skipped columns get a zero multiplier), reduces the diagonal and tests the
// pivot; returns false when the pivot fails the test.
template <class Row>
[[gnu::always_inline]] inline bool finishColumn(double *K, const int32_t *MAXA, int32_t n,
                                                bool check)
{
    double *col = K + (MAXA[n - 1] - 1);
    const int32_t h = MAXA[n] - MAXA[n - 1] - 1;
    const double diag0 = col[0];
    if (h >= 1) col[0] -= Row::divide(K, MAXA, n, h, col);
    if (check) {
        const double p = col[0];
        // The absolute bound alone lets the round-off pivot of a mechanism in
        // a stiffness of order 1e9 pass; the pivot is therefore also tested
        // against the column's own diagonal. Written so that a NaN pivot
        // fails too.
        if (!(p > H3659_PIVOT_ABS) || !(p > H3659_PIVOT_REL * diag0)) {
            pivotFailure(n, p);
            return false;
        }
    }
    return true;
}

// The factorisation proper; returns the first equation whose pivot fails
// the test (with check), else 0. Columns are taken kGroup at a time and the
// entries reduced row by row: for every row r from the top of the group's
// columns on, each column of the group below r that reaches up to r gets the
// entry of row r reduced by the overlap with column r; a column is finished
// (divided by the pivots, pivot tested) once its rows are reduced, before
// its own row serves the columns after it. Every entry sees the same
// operations in the same order as when the columns are taken one by one.
template <class Row>
[[gnu::always_inline]] inline int32_t factorise(double *K, const int32_t *MAXA, int32_t neq,
                                                bool check)
{
    for (int32_t n0 = 1; n0 <= neq; n0 += kGroup) {
        const int32_t n1 = std::min<int32_t>(n0 + kGroup - 1, neq);   // last column
        GroupColumn cols[kGroup];
        int na = 0;
        int32_t rmin = n0;
        for (int32_t n = n0; n <= n1; ++n) {
            double *col = K + (MAXA[n - 1] - 1);
            if (col[0] == 0.0) continue;               // fixed degree of freedom
            const int32_t top = n - (MAXA[n] - MAXA[n - 1] - 1) + 1;
            cols[na++] = {col, n, top};
            rmin = std::min(rmin, top);
        }
        const int32_t room = MAXA[neq] - MAXA[n1];
        for (int32_t r = rmin; r < n1; ++r) {
            if (r >= n0 && K[MAXA[r - 1] - 1] != 0.0 && !finishColumn<Row>(K, MAXA, r, check))
                return r;
            const int32_t nd = MAXA[r] - MAXA[r - 1] - 1;
            if (nd <= 0) continue;
            const double *a = K + MAXA[r - 1];         // row r - 1 of column r
            double *out[kGroup];
            int32_t len[kGroup];
            int np = 0;
            for (int q = 0; q < na; ++q) {
                const GroupColumn &c = cols[q];
                if (c.top > r || c.n <= r) continue;
                const int32_t l = std::min(r - c.top + 1, nd);
                double *o = c.col + (c.n - r);
                if (l < 8) {
                    *o -= dotShort(a, o + 1, l);
                } else {
                    out[np] = o;
                    len[np] = l;
                    ++np;
                }
            }
            if (np > 0) Row::reduce(a, out, len, np, room);
        }
        if (K[MAXA[n1 - 1] - 1] != 0.0 && !finishColumn<Row>(K, MAXA, n1, check)) return n1;
    }
    return 0;
}

// The same code for processors with AVX2 (one register for the four partial
// sums) and for any x86-64; chosen once at run time.
__attribute__((target("avx2"))) int32_t factoriseAvx2(double *K, const int32_t *MAXA,
                                                      int32_t neq, bool check)
{
    return factorise<RowAvx2>(K, MAXA, neq, check);
}

int32_t factoriseGeneric(double *K, const int32_t *MAXA, int32_t neq, bool check)
{
    return factorise<RowGeneric>(K, MAXA, neq, check);
}

bool g_generic_kernels = false;

bool useAvx2()
{
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return avx2 && !g_generic_kernels;
}

}  // namespace

void COLHT(int32_t *MHT, const int32_t &n, const int32_t *LM)
{
    if (n < 1) return;
    if (n == 1) {
        int32_t &h = MHT[LM[0] - 1];
        if (h < 0) h = 0;
        return;
    }
    int32_t ls = LM[0];
    for (int32_t i = 1; i < n; ++i) ls = std::min(ls, LM[i]);
    for (int32_t i = 0; i < n; ++i) {
        int32_t &h = MHT[LM[i] - 1];
        h = std::max(h, LM[i] - ls);
    }
}

void SKYADR(int32_t *MAXA, int32_t *MHT, const int32_t &NEQ, int32_t &MK, int32_t &NWK)
{
    MK = 0;
    NWK = 0;
    if (NEQ < 1) return;
    for (int32_t j = 0; j <= NEQ; ++j) MAXA[j] = 0;
    // A height below 1 (a column without coupling to lower equations) stores
    // one zero above its diagonal.
    for (int32_t j = 0; j < NEQ; ++j)
        if (MHT[j] < 1) MHT[j] = 1;
    MAXA[0] = 1;
    MAXA[1] = 2;
    int32_t mk = 0;
    int64_t next = 2;
    for (int32_t j = 2; j <= NEQ; ++j) {
        next += static_cast<int64_t>(MHT[j - 1]) + 1;
        if (next > INT32_MAX) {
            // The profile does not fit into 32-bit addresses: no work array can
            // hold it. MAXA stays cleared from here on and NWK makes the
            // caller's memory check refuse the system.
            MK = std::max(mk, MHT[j - 1]) + 1;
            NWK = INT32_MAX;
            return;
        }
        MAXA[j] = static_cast<int32_t>(next);
        mk = std::max(mk, MHT[j - 1]);
    }
    MK = mk + 1;
    NWK = MAXA[NEQ] - MAXA[0];
}

void H3659_Set_Pivot_Note(PivotNote note) { g_pivot_note = note; }

void H3659_Generic_Kernels(bool on) { g_generic_kernels = on; }

void H3659(double *K, const int32_t *MAXA, const int32_t &NEQ, const int32_t &nocheck,
           int32_t &err)
{
    const bool check = (nocheck == 0);
    err = useAvx2() ? factoriseAvx2(K, MAXA, NEQ, check) : factoriseGeneric(K, MAXA, NEQ, check);
}

void SKYSOL(double *K, const int32_t *MAXA, double *V, const int32_t &NEQ, const int32_t &mode,
            int32_t &err)
{
    err = 0;
    if (NEQ < 1) return;
    if (mode >= 0) {
        const int32_t check = 0;
        H3659(K, MAXA, NEQ, check, err);
        if (err > 0) return;
    }
    REDUCT(K, MAXA, V, NEQ);
    BACKSB(K, MAXA, V, NEQ);
}

void REDUCT(const double *K, const int32_t *MAXA, double *V, const int32_t &NEQ)
{
    const int32_t neq = NEQ;
    for (int32_t n = 2; n <= neq; ++n) {
        const int32_t kl = MAXA[n - 1];                // first entry above the diagonal, 0-based
        const int32_t h = MAXA[n] - MAXA[n - 1] - 1;
        if (h >= 1) V[n - 1] -= dotReversed(K + kl, V + (n - 2), h);
    }
}

void BACKSB(const double *K, const int32_t *MAXA, double *V, const int32_t &NEQ)
{
    const int32_t neq = NEQ;
    for (int32_t n = 1; n <= neq; ++n) {
        const double d = K[MAXA[n - 1] - 1];
        V[n - 1] = (d > 0.0) ? V[n - 1] / d : V[n - 1] * d;
    }
    for (int32_t n = neq; n >= 2; --n) {
        const double vn = V[n - 1];
        if (vn == 0.0) continue;
        const double *a = K + MAXA[n - 1];             // entry of row n-1
        const int32_t h = MAXA[n] - MAXA[n - 1] - 1;
        double *v = V + (n - 2);                       // V(n-1), downward
        for (int32_t k = 0; k < h; ++k) v[-k] -= a[k] * vn;
    }
}

void SKYMV(const double *K, const double *x, double *y, const int32_t *MAXA, const int32_t &neq,
           const int32_t &nwk)
{
    const int32_t n = neq;
    if (nwk <= n) {
        for (int32_t i = 0; i < n; ++i) y[i] = K[i] * x[i];
        return;
    }
    for (int32_t i = 1; i <= n; ++i) {
        const double *col = K + (MAXA[i - 1] - 1);     // col[k]: row i - k
        const int32_t h = MAXA[i] - MAXA[i - 1] - 1;
        const double xi = x[i - 1];
        double s = col[0] * xi;
        // Upper part (column pass) into the rows above, lower part (row pass)
        // summed into y(i).
        for (int32_t k = 1; k <= h; ++k) {
            y[i - 1 - k] += col[k] * xi;
            s += col[k] * x[i - 1 - k];
        }
        y[i - 1] += s;
    }
}
