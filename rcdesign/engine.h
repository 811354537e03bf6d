// Module state of the section design engine: the two bars of the strip model
// that the strain-state solvers take beside the section, the load and limit
// blocks and the evaluation result handed to the serviceability checks, the
// compression-member and tension limits, the switch of the first call and
// the document of the strain-state plots (the caller's, never closed here).
// Reset_Engine_State puts it back to the start of a run. The bending solver
// is reached through a pointer so that a test can put a solver of its own in.
#pragma once

#include <cstdint>
#include <cstdio>

#include "material/designctx.h"
#include "section/secteval.h"

const int ENGINE_BAR_MAX = 64;
const int ENGINE_BLOCK_SIZE = 10;

using EngineBendingSolver = int (*)(SectionContext* context, double N, double M, double factor, int mode,
                                    BendingDesignRecord* result);

struct EngineState {
    double barArea[ENGINE_BAR_MAX];     // m²: bar 0 bottom layer, bar 1 top layer
    double barDepth[ENGINE_BAR_MAX];    // m below the top face
    // Load block: [0] N, [1] M, [2] a third force (0), [3] load factor.
    double sectionInput[ENGINE_BLOCK_SIZE];
    // Limit block: [0..2] the record's engine ratio and the two values after
    // it, [3] 2.0; [2] is overwritten per row by a limit strain of the steel.
    double strainLimitBlock[ENGINE_BLOCK_SIZE];
    SectionEvaluationResult evaluation;
    double compressionLimit;            // e/h: 0.35 Eurocode families, else 0.3
    double tensionLimit;                // e/h: 0.2
    int32_t started;                    // the first call of the run has zeroed the blocks
    EngineBendingSolver bendingSolver;  // Calc_Biegebemessung unless a test sets another
    FILE* plotDocument;                 // stress-strain plots of the strain-state path; null: none
};

EngineState& Engine_State();
void Reset_Engine_State();
