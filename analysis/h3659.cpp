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

// Sum a[l]*b[l], l = 0..n-1, both contiguous. Short overlaps (the usual
// case of a meridian) are summed from the far end, so that the term of the
// entry computed last (l = 0) enters last and the next step waits on one
// multiply-add only; four partial sums keep long overlaps independent.
inline double dotOverlap(const double *a, const double *b, int32_t n)
{
    if (n < 8) {
        double s = 0.0;
        for (int32_t l = n - 1; l >= 0; --l) s += a[l] * b[l];
        return s;
    }
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int32_t l = 0;
    for (; l + 4 <= n; l += 4) {
        s0 += a[l] * b[l];
        s1 += a[l + 1] * b[l + 1];
        s2 += a[l + 2] * b[l + 2];
        s3 += a[l + 3] * b[l + 3];
    }
    for (; l < n; ++l) s0 += a[l] * b[l];
    return (s0 + s1) + (s2 + s3);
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

void H3659(double *K, const int32_t *MAXA, const int32_t &NEQ, const int32_t &nocheck,
           int32_t &err)
{
    err = 0;
    const int32_t neq = NEQ;
    const bool check = (nocheck == 0);
    for (int32_t n = 1; n <= neq; ++n) {
        const int32_t kn = MAXA[n - 1] - 1;            // diagonal, 0-based
        const int32_t h = MAXA[n] - MAXA[n - 1] - 1;   // entries above it
        double *col = K + kn;                          // col[k]: row n - k
        const double diag0 = col[0];
        if (diag0 == 0.0) continue;                    // fixed degree of freedom

        // Reduce the entries of rows n-h+1 .. n-1 by the overlap of column n
        // with the (already factorised) column of each row.
        if (h >= 2) {
            const int32_t top = n - h + 1;
            for (int32_t r = top; r < n; ++r) {
                const int32_t ki = MAXA[r - 1] - 1;
                const int32_t nd = MAXA[r] - MAXA[r - 1] - 1;
                if (nd > 0) {
                    const int32_t len = std::min(r - top + 1, nd);
                    col[n - r] -= dotOverlap(K + ki + 1, col + (n - r) + 1, len);
                }
            }
        }
        // Divide by the pivots of the rows and reduce the diagonal; rows of
        // skipped columns get a zero multiplier.
        if (h >= 1) {
            double b = 0.0;
            for (int32_t k = 1; k <= h; ++k) {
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
            col[0] -= b;
        }
        if (check) {
            const double p = col[0];
            // The absolute bound alone lets the round-off pivot of a mechanism
            // in a stiffness of order 1e9 pass; the pivot is therefore also
            // tested against the column's own diagonal. Written so that a NaN
            // pivot fails too.
            if (!(p > H3659_PIVOT_ABS) || !(p > H3659_PIVOT_REL * diag0)) {
                err = n;
                pivotFailure(n, p);
                return;
            }
        }
    }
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
