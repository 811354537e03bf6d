// The one module state of the plane-element design: the design-point record
// (one instance per run, reused from point to point), the switch of its first
// use, the run's national-annex EC2 block with the switch that the project's
// annex file was read, the number of the error file opened last, and what the
// entry hands to the engine beside the record.
// Reset_Rcdesign_State puts everything back to the start of a run (tests, and
// a fresh run in the same process).
#pragma once

#include <cstdint>

#include "rcdesign/designpoint.h"

struct NAD_EC2;

struct RcdesignState {
    DesignPointRecord record;
    int32_t recordReady;        // Init_Design_Point and the material layers done
    int32_t runNadTaken;        // the run's annex block was taken from the store
    int32_t runNadFileRead;     // the project's "_EC2.NAD" was looked for
    NAD_EC2* runNad;            // null: no annex block for the rest of the run
    int32_t errorFileNumber;    // -1 at start
    // Set by the entry on every call, read by the engine: the section is
    // designed as plain concrete, and the fixed minimum of the four layers
    // (the base reinforcement, cm²/m, layer order 1u, 1o, 2u, 2o).
    int32_t plainConcrete;
    LayerValues fixedMinimum;
};

RcdesignState& Rcdesign_State();
// The record of the run.
DesignPointRecord* Get_Design_Point_Record();
// Releases every heap block of the record (load vectors, combination
// records, result blocks, material layers) and zeroes the whole state,
// the engine's module blocks included.
void Reset_Rcdesign_State();
