// One-dimensional solvers of the section searches: Brent's root finder on a
// bracketing interval and Brent's minimiser on an interval.  The function
// gets the caller's context pointer with every call; no state, no memory.
#pragma once

using Function1D = double (*)(double x, void* context);

// Status k >= 1: |f| <= ftol found in iteration k (root b); -1: bracket within
// the x tolerance (b); -2: maxit < 1, iterations used up or no function (0.0);
// -3: not bracketed (0.0).
double Find_Root(double x1, double x2, Function1D f, int maxit, double xtol, double ftol, void* context,
                 int* status);
double Find_Root_Bracketed(double a, double fa, double b, double fb, Function1D f, int maxit, double xtol,
                           double ftol, void* context, int* status);
// 1 converged (status 0), else 0 (status 1: no function, the midpoint;
// status 2: maxit < 1 or iterations used up, the best point found).  Null
// outputs are not written.
int Find_Minimum(Function1D f, void* context, double a, double b, double tol, int maxit, double* xMin,
                 double* fMin, double* width, int* iterations, int* status);
