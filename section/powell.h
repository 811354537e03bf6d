// Powell's hybrid method for n nonlinear equations in n unknowns, on the
// MINPACK routines of the system's cminpack: the problem reaches the function
// through the caller's pointer, never through module variables.
#pragma once

// Residuals of x into fvec; a negative answer ends the solve with that value.
using PowellFunction = int (*)(void* problem, int n, const double* x, double* fvec, int iflag);

// Forward-difference Jacobian (cminpack hybrd): ml = mu = n - 1, unit
// scaling, mode 2, step bound factor 100, no printing; the caller's
// evaluation limit (200 when below 1) and difference step epsfcn.  Answers
// MINPACK's info (0 improper input, 1 converged to xtol, 2 evaluation limit,
// 3 xtol too small, 4 no progress; 5 is reported as 4) or the negative value
// the function answered.  nfev (may be null) gets the number of evaluations.
int Powell_Solve_Differences(PowellFunction f, void* problem, int n, double* x, double* fvec, double xtol,
                             int maxfev, double epsfcn, int* nfev);

// Function of the solver with the caller's Jacobian, by iflag:
//   1  residuals of x into fvec (fjac untouched);
//   2  Jacobian at x into fjac, column-major with leading dimension ldfjac
//      (fvec untouched);
//   3  before each trial point: fvec holds the proposed step p from x (the
//      trial point is x + p); the function may shorten it in place.
// A negative answer ends the solve with that value.
using PowellJacobianFunction = int (*)(void* problem, int n, const double* x, double* fvec, double* fjac,
                                       int ldfjac, int iflag);

// Work length the Jacobian solver needs for n unknowns: n (n + 13) / 2.
inline int Powell_Work_Length(int n) { return n * (n + 13) / 2; }

// Powell's hybrid method with the caller's Jacobian (MINPACK's hybrj with
// unit scaling, mode 2, step bound factor 100, no printing), with the step
// hook of iflag 3.  Improper input answers info 0 at once: n < 1, ldfjac < n,
// tol < 0, lwa < Powell_Work_Length(n), or a null function or array.  maxfev
// below 1 runs with 200.  Answers info as Powell_Solve_Differences (5 is
// reported as 4) or the negative value the function answered.  The outputs
// may be null: iterations (MINPACK's iteration counter: 1 with the first
// Jacobian, one more for every accepted step; 0 when nothing ran), nfev and
// njev (function and Jacobian evaluations).  Nothing is allocated.
int Powell_Solve_Jacobian(PowellJacobianFunction f, void* problem, int n, double* x, double* fvec,
                          double* fjac, int ldfjac, double tol, int maxfev, double* work, int lwa,
                          int* iterations, int* nfev, int* njev);
