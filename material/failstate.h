// Failure state of a reinforced-concrete strip section on the ray through
// given forces (N, M): the strain plane on the ultimate limit boundary whose
// resultants point in the direction of (N, M), and the factor by which (N, M)
// must be multiplied to reach it.  The search state lives in the call; the
// results of recent calls are kept for exact repeats.
#pragma once

#include "material/stripctx.h"

// Status 0: found (or both forces within 1e-5 of zero: lambda 1e100, strains
// 0); 1: no solution of the domain walk (one force zero), or the start of the
// boundary walk not settled; 2: no candidate down to the smallest walking
// step.  Outputs 0 on failure.  count layers (areas m², depths m) take part in
// the resultants; lawFlag non-zero gives every layer the common law.  The
// walk along the boundary (both forces non-zero) answers unrounded values, the
// domain walk strains rounded to 10 and lambda to 5 decimals.  A call whose
// arguments equal those of a recent call bit for bit (the whole context
// included) answers that call's result without a walk
// (material/solvedstates.h).
int Iterate_Dehnungszustand(const SectionContext* ctx, const double* areas, const double* depths, int count,
                            double N, double M, int lawFlag, double* lambda, double* epsTop, double* epsBottom);
