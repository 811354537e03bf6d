// Vector kernels of the analysis core.
//
// Small strided loops over the work array: filling integer and real vectors,
// the general vector operation VECOP (copy, exchange, add, subtract, reverse
// subtract, reciprocal, each with a factor), the contiguous copy VCOPY, the
// dot product DOTPR, the column-by-column matrix product MMULT and ISGN.
//
// Every array argument points at the first element the routine touches (the
// element "i", "ix", "ia", ... of the work array or of any other array);
// strides count in elements of that array and may be negative where stated.
// Scalars are taken by reference like the rest of the core. Nothing is
// allocated.
#pragma once

#include <cstdint>

// n integers first, first+inc, ... set to value; nothing when inc <= 0 or n < 1.
void IFILL(int32_t *first, const int32_t &inc, const int32_t &n, const int32_t &value);

// n reals first, first+inc, ... set to value; inc may be negative (the
// elements then lie before first). Nothing when n < 1 or inc = 0.
void RFILL(double *first, const int32_t &inc, const int32_t &n, const double &value);

// n pairs x_k = x[k*incx], y_k = y[k*incy]; with t = f*x_k:
//   mode 0 (and any negative mode): y = t
//   mode 1: y = t and x = old y        mode 2: y = y + t
//   mode 4: y = y - t                  mode 8: y = t - y
//   mode 16: y = f / x (y unchanged where x = 0)
//   any other mode: y unchanged.
// Overlapping ranges are walked so that every x is read before it is
// overwritten (backwards when incx*(ix - iy + incx - incy) < 0).
void VECOP(double *x, const int32_t &incx, double *y, const int32_t &incy, const int32_t &n,
           const double &f, const int32_t &mode);

// y = x over n contiguous words when x and y differ (overlap allowed).
void VCOPY(const double *x, double *y, const int32_t &n);

// Sum of x[k*incx] * y[k*incy] for k = 0..n-1; 0 when n*incx = 0 or n < 1.
double DOTPR(const double *x, const int32_t &incx, const double *y, const int32_t &incy,
             const int32_t &n);

// C = A*B column by column. A is m x l, stored column by column (leading
// dimension m) or, with trans = 1, row by row; B holds nb columns of length l
// one after another; C receives nb columns of length m. mode 2 adds the
// products to C, mode 4 subtracts them, any other mode stores them. When C and
// B start at the same element each column is first formed in the scratch W
// (m words) and then copied into place.
void MMULT(const double *A, const double *B, double *C, const int32_t &m, const int32_t &nb,
           const int32_t &l, const int32_t &mode, const int32_t &trans, double *W);

// -1, 0 or 1 by the sign of i.
int32_t ISGN(const int32_t &i);
