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
