// The one module state of the plane-element design: the design-point record
// (one instance per run, reused from point to point), the switch of its first
// use, the run's national-annex EC2 block with the switch that the project's
// annex file was read, the number of the error file opened last, the two
// switches the section-design entry hands to the engine (plain-concrete
// section, the fixed minimum of the four layers), the engine seam, the
// run-wide switches of the driver and the slot array of its adapter.
// Reset_Rcdesign_State puts everything back to the start of a run (tests, and
// a fresh run in the same process).
#pragma once

#include <cstdint>
#include <cstdio>

#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designpoint.h"

struct NAD_EC2;

struct RcdesignState {
    DesignPointRecord record;
    int32_t recordReady;        // Init_Design_Point and the material layers done
    int32_t runNadTaken;        // the run's annex block was taken from the store
    int32_t runNadFileRead;     // the project's "_EC2.NAD" was looked for
    NAD_EC2* runNad;            // null: no annex block for the rest of the run
    char runNadName[28];        // name of the annex runNad holds
    int32_t runNadOwnFile;      // 1: the values come from the project's "_EC2.NAD"
    int32_t errorFileNumber;    // -1 at start
    // Written by Calc_Nachweis_Punkt on every call, read by the engine:
    int32_t plainConcrete;      // 1: the section is designed as plain concrete (designMode 4)
    LayerValues fixedMinimum;   // the element's base reinforcement per layer (cm²/m, 1u, 1o, 2u, 2o)
    // Engine the entry runs; null: Calc_Bemessungspunkt.
    BemessungspunktFn engineHook;
    // Message 6121 of the extremized rows was written in this run.
    int32_t message6121Written;
    // Driver of a design point:
    int32_t optionsWarned;      // the warning on out-of-range option words was shown
    FILE* abortStream;          // receives the " Abbruch:" messages; null: not written
    double crackLoadFactor;     // load factor of the crack check, set before every design call
    // Adapter of the design run's lists: slots of the last point (heap).
    struct ResultSlot* slotScratch;
    int32_t slotScratchCount;
    // Writer of the factorisation tables of the summary lines (design run).
    int (*faktorTableWriter)(FILE* stream, int32_t point, const struct FaktorTable* table);
};

RcdesignState& Rcdesign_State();
// The record of the run.
DesignPointRecord* Get_Design_Point_Record();
// Releases every heap block of the record (load vectors, combination
// records, result blocks, material layers) and zeroes the whole state,
// the engine's module blocks and the outline builder's shares included.
void Reset_Rcdesign_State();
