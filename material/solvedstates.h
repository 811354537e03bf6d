// Results of the strain-state searches kept for exact repeats.  A design
// point asks for the same state many times (every check of the point, the
// evaluation and the design passes, combinations with the same forces, the
// scans of the bending design); the searches depend on nothing but their
// arguments, so a call whose context, layers, forces and law flag equal
// those of a kept call bit for bit takes that call's answer.  The context is
// compared as a whole, padding and unused strips included: a difference there
// only costs a new search.  The calls are found through a hash of their
// arguments: a check of a point runs through many more states than a handful
// (every load case of a fatigue block in each growth step, the same block
// again for the other face of a plate, its last step once more for the
// concrete), and the repeats come after hundreds of other calls.
#pragma once

#include <cstdint>

#include "material/stripctx.h"

const int SOLVED_CONTEXTS = 4;   // contexts kept (their copies)
const int SOLVED_ENTRIES = 1024;  // calls kept, the oldest replaced first
const int SOLVED_BUCKETS = 4096;  // chains of the hash of the arguments
const int SOLVED_LAYERS = STRIP_MAX;

struct SolvedState {
    uint64_t context;  // generation of the context copy it belongs to
    int count, lawFlag;
    double N, M;
    double areas[SOLVED_LAYERS], depths[SOLVED_LAYERS];
    int status;
    double values[3];  // the outputs of the search
    uint32_t bucket;   // chain it hangs in
    int link;          // next call of the chain + 1, 0 at its end
};

struct SolvedStates {
    SectionContext contexts[SOLVED_CONTEXTS];
    uint64_t generation[SOLVED_CONTEXTS];  // 0: slot empty
    uint64_t lastGeneration;
    int lastContext, nextContext;
    int used, next;
    int heads[SOLVED_BUCKETS];  // first call of each chain + 1, 0: empty
    SolvedState entries[SOLVED_ENTRIES];
};

// The kept calls of Calc_Dehnungszustand and of Iterate_Dehnungszustand.
SolvedStates& Solved_Strain_States();
SolvedStates& Solved_Failure_States();
// Forgets every kept call (the state at the start of a process).
void Reset_Solved_States();

// Layers a call can be kept with: count, 0 without areas or depths or for a
// negative count (the searches take no layers then), -1 beyond SOLVED_LAYERS
// (not kept).
int Solved_Layer_Count(const double* areas, const double* depths, int count);
// The kept call with these arguments (layers from Solved_Layer_Count), or
// null; a context not kept yet takes the slot of the oldest one.  *context
// receives the generation of the context's copy for Keep_Solved_State.
const SolvedState* Find_Solved_State(SolvedStates& s, const SectionContext* ctx, const double* areas,
                                     const double* depths, int layers, double N, double M, int lawFlag,
                                     uint64_t* context);
// Keeps a call's answer under the generation that Find_Solved_State gave
// for its context.
void Keep_Solved_State(SolvedStates& s, uint64_t context, const double* areas, const double* depths, int layers,
                       double N, double M, int lawFlag, int status, double v0, double v1, double v2);
