// Skyline equation solver of the analysis core (the solver library).
//
// The symmetric system matrix K is stored column by column from the diagonal
// upward: K(MAXA(j)) is the diagonal of column j, K(MAXA(j)+k) the entry of
// row j-k, for k = 1 .. MAXA(j+1)-MAXA(j)-1. MAXA(1) = 1, MAXA has NEQ+1
// entries, the matrix NWK = MAXA(NEQ+1)-1 words. A column whose diagonal is
// exactly 0 is a removed (fixed) degree of freedom: the factorisation skips it
// and its solution component is 0.
//
// All indices stored in MHT, MAXA and LM are 1-based as the core counts them;
// the array arguments point at the first element (MAXA points at MAXA(1), K at
// the first matrix word, V at V(1)). Scalars are taken by reference.
//
//   COLHT   raise the column heights by one element's equation numbers
//   SKYADR  diagonal addresses from the column heights
//   SKYSOL  factorise (mode >= 0) and solve, or solve with the stored factors
//   H3659   K = L*D*L^T in place, with the pivot test (error 3659)
//   REDUCT  forward reduction of a right-hand side
//   BACKSB  division by D and back-substitution
//   SKYMV   y += K*x with the symmetric skyline matrix
#pragma once

#include <cstdint>

// Column heights MHT(1..) raised for the element equation numbers LM(1..n):
// n = 1 sets a negative height of LM(1) to 0; otherwise every MHT(LM(i)) is
// raised to at least LM(i) - min(LM).
void COLHT(int32_t *MHT, const int32_t &n, const int32_t *LM);

// Diagonal addresses MAXA(1..NEQ+1) from MHT(1..NEQ); every height below 1 is
// raised to 1 in MHT first. MK = largest height of columns 2..NEQ plus 1,
// NWK = MAXA(NEQ+1) - MAXA(1). When the profile would not fit into 32-bit
// addresses, MAXA is left cleared from the failing column on and NWK is set to
// INT32_MAX, so the caller's memory check refuses the system.
void SKYADR(int32_t *MAXA, int32_t *MHT, const int32_t &NEQ, int32_t &MK, int32_t &NWK);

// mode >= 0: factorise K (H3659 with the pivot test), then solve K*x = V;
// mode < 0: K holds the factors already, only reduce and back-substitute.
// V is overwritten by the solution. err = number of the failing equation
// (the error handler has been called and stops the run), else 0.
void SKYSOL(double *K, const int32_t *MAXA, double *V, const int32_t &NEQ, const int32_t &mode,
            int32_t &err);

// L*D*L^T factorisation of K in place. Columns with a zero diagonal are
// skipped. With nocheck = 0 every pivot d of column N is tested:
// d <= 1e-15, or d <= 1e-10 times the column's diagonal before the
// factorisation, writes the error record 3659 ("#NO", 3659, N, d) and calls the
// error handler with 3659; err = N. Otherwise err = 0.
void H3659(double *K, const int32_t *MAXA, const int32_t &NEQ, const int32_t &nocheck,
           int32_t &err);

// The solver knows equations only. The program may install a note that
// explains a failing equation to the user (the node and the direction it
// belongs to); it is called after the error record 3659 and before the
// error handler. Null (the default) writes nothing more.
using PivotNote = void (*)(int32_t equation);
void H3659_Set_Pivot_Note(PivotNote note);

// The factorisation takes AVX2 instructions where the processor has them;
// the results are the same bits either way. on = true makes it take the form
// for any x86-64 regardless (for the tests of that form), false chooses by
// the processor again.
void H3659_Generic_Kernels(bool on);

// Forward reduction of V with the factorised K: V(N) -= sum of L(k,N)*V(k).
void REDUCT(const double *K, const int32_t *MAXA, double *V, const int32_t &NEQ);

// V(N) /= D(N) (a skipped column gives 0), then back-substitution.
void BACKSB(const double *K, const int32_t *MAXA, double *V, const int32_t &NEQ);

// y += K*x for the symmetric skyline matrix (nwk > neq; the caller clears y);
// for nwk <= neq K is a diagonal (entry i at position i) and y(i) = K(i)*x(i).
void SKYMV(const double *K, const double *x, double *y, const int32_t *MAXA, const int32_t &neq,
           const int32_t &nwk);

// Thresholds of the pivot test of H3659.
constexpr double H3659_PIVOT_ABS = 1e-15;
constexpr double H3659_PIVOT_REL = 1e-10;
