// Design procedures beside the layer designs of the bending design: the
// areas of two layers for a given strain line, the objective of a step along
// the ultimate boundary, a two-layer design by a scan along that boundary, a
// two-layer design by lowering the steel strain, and the symmetric two-layer
// design by strain domains. Units and signs as in the bending design.
#pragma once

#include "material/designctx.h"

// Areas A_upper and A_lower of the context's two layers that carry gammaN and
// gammaM (kN, kNm about zRef) with the strain line through (d1, eps1) and
// (d2, eps2); Nc, Mc the concrete resultants (Mc about zRef). Answers
// A_upper / A_lower, 1e10 when A_lower is 0. Null outputs are not written.
double Calc_Bewehrung_Dehnung(const SectionContext* ctx, double gammaM, double gammaN, double eps1, double eps2,
                              double* Nc, double* Mc, double* areaUpper, double* areaLower);

// A start state on the ultimate boundary and the load of a boundary scan.
struct RandschrittSumme {
    double epsC, epsT;            // strains at the compressed and the tensioned edge
    const SectionContext* ctx;    // the design context's section
    double gammaIn, N, M;
    int side;                     // 1: top compressed (bottom layer in tension)
};
// |A_upper| + |A_lower| of the state x along the ultimate boundary from the
// record's start state (x < 0 towards compression); the factor is gammaIn
// or the one of the tensile layer's strain.
double Bewehrungssumme_Randschritt(double x, void* record);

// Two layers (upper and lower law) of the design context's section by a scan
// along the ultimate boundary for the least total area, refined around the
// best state; a load between the layers with N > 0 directly at the limit
// strains. 0 found (the record holds the design), 1 none.
int Calc_Bemessung_Randabtastung(BendingDesignRecord* record, double N, double M, double gammaIn);

// Two layers of the context for M >= 1e-5 in magnitude: the top at epsCu,
// the steel strain at d2 lowered from the limit strain of the lower law in
// steps of 0.0001; the state of the least A_upper + A_lower without a
// negative area. 1 found; 0 when no reinforcement is needed (a small moment
// that the concrete carries alone: areas 0, gamma the factor it reaches); 2
// when no state of the scan does without a negative area (areas -1.0).
int Calc_Bemessung_Stahldehnung(const SectionContext* ctx, double N, double M, double gammaIn,
                                BendingDesignRecord* record);

// Two symmetric layers at layerDepthUpper and layerDepthLower of the design
// context, both on the common law, by the walk through the strain domains;
// statuses as Calc_Bemessung_Dehnungsbereiche.
int Calc_Bemessung_Zweilagig_Dehnungsbereiche(BendingDesignRecord* record, double N, double M, double gammaIn);
