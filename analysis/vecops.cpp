// Vector kernels of the analysis core: IFILL, RFILL, VECOP, VCOPY, DOTPR,
// MMULT and ISGN. They work in place on the arrays they are handed (usually
// the work array) and allocate nothing.
#include "analysis/vecops.h"

#include <cstring>

void IFILL(int32_t *first, const int32_t &inc, const int32_t &n, const int32_t &value)
{
    if (inc <= 0 || n < 1) return;
    const int64_t step = inc;
    for (int64_t k = 0; k < n; ++k) first[k * step] = value;
}

void RFILL(double *first, const int32_t &inc, const int32_t &n, const double &value)
{
    // inc = 0 would write the same word n times and fill nothing; no caller
    // passes it, so it is refused.
    if (n < 1 || inc == 0) return;
    if (inc == 1) {
        for (int32_t k = 0; k < n; ++k) first[k] = value;
        return;
    }
    const int64_t step = inc;
    for (int64_t k = 0; k < n; ++k) first[k * step] = value;
}

namespace {

// One pair of VECOP.
inline void vecopPair(double &x, double &y, double f, int32_t mode)
{
    const double t = f * x;
    switch (mode) {
    case 0: y = t; break;
    case 1: { const double old = y; y = t; x = old; break; }
    case 2: y = y + t; break;
    case 4: y = y - t; break;
    case 8: y = t - y; break;
    case 16:
        // A zero x would divide by zero (a floating-point fault with traps on);
        // y is then left as it is.
        if (x != 0.0) y = f / x;
        break;
    default:
        if (mode < 0) y = t;
        break;
    }
}

}  // namespace

void VECOP(double *x, const int32_t &incx, double *y, const int32_t &incy, const int32_t &n,
           const double &f, const int32_t &mode)
{
    if (n < 1) return;
    const int64_t ix = incx, iy = incy;
    // Distance of the two start elements in words (both lie in one array when
    // they can overlap at all; for separate arrays the direction is immaterial).
    const int64_t d = static_cast<int64_t>(reinterpret_cast<intptr_t>(x) - reinterpret_cast<intptr_t>(y)) /
                      static_cast<int64_t>(sizeof(double));
    const bool backwards = ix * (d + ix - iy) < 0;

    // The common contiguous cases of the core (add, subtract, copy).
    if (!backwards && ix == 1 && iy == 1 && (mode == 0 || mode == 2 || mode == 4)) {
        const double fv = f;
        if (mode == 2) {
            for (int32_t k = 0; k < n; ++k) y[k] += fv * x[k];
        } else if (mode == 4) {
            for (int32_t k = 0; k < n; ++k) y[k] -= fv * x[k];
        } else {
            for (int32_t k = 0; k < n; ++k) y[k] = fv * x[k];
        }
        return;
    }
    if (backwards) {
        for (int64_t k = n - 1; k >= 0; --k) vecopPair(x[k * ix], y[k * iy], f, mode);
    } else {
        for (int64_t k = 0; k < n; ++k) vecopPair(x[k * ix], y[k * iy], f, mode);
    }
}

void VCOPY(const double *x, double *y, const int32_t &n)
{
    if (n < 1 || x == y) return;
    std::memmove(y, x, static_cast<size_t>(n) * sizeof(double));
}

double DOTPR(const double *x, const int32_t &incx, const double *y, const int32_t &incy,
             const int32_t &n)
{
    if (n < 1 || incx == 0) return 0.0;
    double s = 0.0;
    if (incx == 1 && incy == 1) {
        for (int32_t k = 0; k < n; ++k) s += x[k] * y[k];
        return s;
    }
    const int64_t ix = incx, iy = incy;
    for (int64_t k = 0; k < n; ++k) s += x[k * ix] * y[k * iy];
    return s;
}

void MMULT(const double *A, const double *B, double *C, const int32_t &m, const int32_t &nb,
           const int32_t &l, const int32_t &mode, const int32_t &trans, double *W)
{
    if (m < 1 || nb < 1) return;
    const bool inPlace = (static_cast<const void *>(C) == static_cast<const void *>(B));
    // Row i of A: row by row (trans = 1) it is contiguous, column by column it
    // runs with the stride m.
    const int32_t rowInc = (trans == 1) ? 1 : m;
    for (int32_t j = 0; j < nb; ++j) {
        const double *b = B + static_cast<int64_t>(j) * l;
        double *c = C + static_cast<int64_t>(j) * m;
        double *out = inPlace ? W : c;
        for (int32_t i = 0; i < m; ++i) {
            const double *row = (trans == 1) ? A + static_cast<int64_t>(i) * l : A + i;
            const int32_t one = 1;
            const double p = DOTPR(row, rowInc, b, one, l);
            if (mode == 2)
                out[i] = c[i] + p;
            else if (mode == 4)
                out[i] = c[i] - p;
            else
                out[i] = p;
        }
        if (inPlace) VCOPY(W, c, m);
    }
}

int32_t ISGN(const int32_t &i)
{
    return (i > 0) - (i < 0);
}
