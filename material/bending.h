// Bending design of a reinforced-concrete strip section: the layout of a
// design mode, the layer design that carries (N, M), the post-processing of
// negative areas, the required factor, fixed bars, minimum reinforcement and
// the lever positions; the minimum reinforcement itself and the equal-layer
// design by a walk through the strain domains.
#pragma once

#include "material/designctx.h"

// Designs the reinforcement of ctx for N (kN, tension positive) and M (kNm,
// bottom stretched positive) with the required factor gammaIn (|gammaIn| <
// 1e-5: the factor by the steel strain).  mode 0 two independent layers, 1
// two symmetric layers, 2 one ring of 32 bars, 3 one or two rings (4 and
// above as 0).  Status 0 found; -1 mode 1 took the two-layer design; -3 the
// design without the fixed bars was taken; -4 the minimum check failed;
// other negative values from the layer designs; 3 the factor reached falls
// short (record holds the design); other positive values: no design, the
// record holds the failure values.  Modes 2 and 3 build the ring layout into
// ctx (bit 4 of tail).
int Calc_Biegebemessung(SectionContext* ctx, double N, double M, double gammaIn, int mode,
                        BendingDesignRecord* record);
// Forgets the two-layer designs Calc_Biegebemessung keeps to serve a repeat
// of the same design (same bits of every input) without designing again.
void Reset_Bending_Memo();

// Raises the n layer areas (in/out) at depths to the minimum ratio minFactor
// (per cent of the concrete area) of ctx so that the section still carries
// (N, M) with the required factor.  iNeg / iPos: the layer that takes the
// whole minimum for M < 0 / M > 0 when there is no area yet (modes 0 and
// >= 4).  0 nothing to change; the status of the strain-state solve after a
// raise (record then holds its strains and factor, flag bit 0); 1 no strain
// state for the trial reinforcement.
int Calc_Mindestbewehrung(const SectionContext* ctx, double* areas, const double* depths, int iNeg, int iPos,
                          int n, double N, double M, int mode, double gammaIn, BendingDesignRecord* record);

// n layers of the design context's layer set with one area each (copies of
// the common law) by a walk through the strain domains.  0 found; -1 taken
// from the two-layer design and made symmetric; -2 the best state met; 1 no
// design; other values of the two-layer design when that fails.
int Calc_Bemessung_Dehnungsbereiche(int n, BendingDesignRecord* record, double N, double M, double gammaIn);
