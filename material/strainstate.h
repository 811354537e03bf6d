// Strain state (epsTop, epsBottom) of a strip section under given forces
// (N, M): Powell's hybrid method with restarts, a bracketing search as
// fallback, and the check against the ultimate strains.
#pragma once

#include "material/stripctx.h"
#include "section/powell.h"

// Bit of the search flag word: note every bracket of a scan (layers given)
// instead of stopping at the first.  The rest of the word is the law flag.
const int STRAIN_SEARCH_ALL_BRACKETS = 0x10000;

// 0 found within the ultimate strains; 1 not found (the outputs hold what
// the fallback search answered); 2 the state exceeds the ultimate strains by
// more than 0.1 % (the section cannot carry N and M).  Both outputs are
// always written.  count layers (areas m², depths m); lawFlag as in
// Calc_Schnittgroessen_Dehnung.
// A call whose arguments equal those of a recent call bit for bit (the whole
// context included) answers that call's result without a solve
// (material/solvedstates.h).
int Calc_Dehnungszustand(const SectionContext* ctx, const double* areas, const double* depths, int count,
                         double N, double M, int lawFlag, double* epsTop, double* epsBottom);

// The same with the forward-difference solver given (the solver in use is
// Powell_Solve_Differences; a test hands in its own to steer the restarts).
using StrainSolver = int (*)(PowellFunction f, void* problem, int n, double* x, double* fvec, double xtol,
                             int maxfev, double epsfcn, int* nfev);
int Calc_Dehnungszustand_Loeser(StrainSolver solver, const SectionContext* ctx, const double* areas,
                                const double* depths, int count, double N, double M, int lawFlag,
                                double* epsTop, double* epsBottom);

// Start pair (m, a) of the solver: epsTop = m - a, epsBottom = m + a.
void Get_Dehnungszustand_Start(const SectionContext* ctx, double N, double M, int lawFlag, double* m,
                               double* a);

// Bracketing search: scans of the mean strain for N and of the half
// difference for M, then a local correction.  0 converged within the limit
// strains; 1 more than 100,000 evaluations; 2 a scan found no sign change;
// 3 converged beyond the limit strains.  Instead of 1 to 3 the outputs are
// the strains of the failure state on the ray of (N, M), and the answer is -1
// when its factor lies strictly between 0.995 and 1.005 (the forces lie on
// the capacity limit).  Strains rounded to 10 decimals.
int Search_Dehnungszustand(const SectionContext* ctx, const double* areas, const double* depths, int count,
                           double N, double M, int flags, double* epsTop, double* epsBottom);
