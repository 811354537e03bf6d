// Layer designs of the bending design on the working area of the design
// context: two symmetric layers of one area, n layers of one area, and two
// independent layers.  Each fills the caller's record; status 0 found, 1 not
// (the record then holds the last state reached).
#pragma once

#include "material/designctx.h"

// Two layers at layerDepthUpper and layerDepthLower of the working copy with
// one area each (copies of its common law).  |gammaIn| < 1e-5 selects the
// factor by the tension-layer strain.
int Calc_Bemessung_Symmetrisch(BendingDesignRecord* record, double N, double M, double gammaIn);

// The first n layers of the layer set with one area each (copies of the
// common law); the same walk as the symmetric design.
int Calc_Bemessung_Gleiche_Lagen(int n, BendingDesignRecord* record, double N, double M, double gammaIn);

// Moment residual after a boundary step t from the start pair of a
// LayerStepProblem: with the area that balances the factored axial force,
// Mb + A Sz + Mc - gamma M.
struct LayerStepProblem {
    const SectionContext* ctx;
    const SteelLaw* laws;
    const double* depths;
    int count;
    double gammaIn, N, M;
    int side;             // 1: top compressed, 0: bottom compressed
    double p, q;          // start pair: compressed edge, tensioned edge
    double zc, dt, zt, zC, epsSu;
};
double Momentenrest_Randschritt(double t, void* problem);

// Two independent layers at layerDepthUpper (upper law) and layerDepthLower
// (lower law) of the working copy: the closed form for tension between the
// layers, the primary design at an ultimate strain state, and the scan of
// ultimate planes for the least total area.  Status 1 also where the
// formulas would divide by zero (degenerate geometry).
int Calc_Bemessung_Zweilagig(BendingDesignRecord* record, double N, double M, double gammaIn);
