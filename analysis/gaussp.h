// Gauss-Legendre rules and the interpolation matrix of the conical element.
//
// GAUSSP hands out the abscissae and weights of the 1- to 10-point
// Gauss-Legendre rules on [-1, 1], which the conical shell element uses to
// integrate its matrices along the meridian. NMATR is the 3 x 6 matrix that
// maps the six end degrees of freedom of an element (u, w, beta at node a,
// then at node b) to the displacement along the element, the displacement
// normal to it and the rotation at a relative position t (0 at node a, 1 at
// node b). Matrices are stored column by column: entry (row i, column j),
// 1-based, is N[(j - 1) * 3 + (i - 1)].
#pragma once

#include <cstdint>

// Number of entries of each Gauss table: the rules n = 1..10 one after the
// other, rule n starting at entry n(n-1)/2, points in ascending order.
constexpr int kGaussTableSize = 55;
extern const double kGaussAbscissa[kGaussTableSize];
extern const double kGaussWeight[kGaussTableSize];

// Point i (1..n) of the n-point rule (n = 1..10): abscissa x in [-1, 1] and
// weight w. For n > 10, n < 1, i < 1 or i > n both results are 0.
void GAUSSP(const int32_t &i, const int32_t &n, double &x, double &w);

// Interpolation matrix at t for the element with the end coordinates
// geo = (z_a, r_a, z_b, r_b). Rows: displacement along the element, normal to
// it, rotation; columns: u_a, w_a, beta_a, u_b, w_b, beta_b. Row 1 is linear,
// row 2 the cubic Hermite interpolation (mode 2: linear, without rotation
// terms), row 3 the derivative of the cubic row 2 along the element. An element
// of length 0 has 0 in every entry that divides by or is multiplied by L.
void NMATR(const double *geo, const double &t, double *N, const int32_t &mode);
// The same with the argument order the element routines use (mode before N).
void NMATR(const double *geo, const double &t, const int32_t &mode, double *N);
