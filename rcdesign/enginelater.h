// Phases of the section design engine that are reached through named calls
// and filled in by later work: the shear step and the governing rows, the
// serviceability dispatch (through a table of check functions, since the
// checks live in a higher folder), the compression-zone pass of the
// water-tightness check and the engine paths
// for given reinforcement, given strains and tabulated fire resistance. Each
// call states what it does now.
#pragma once

#include "rcdesign/designpoint.h"
#include "section/secteval.h"

struct EngineCall;

// One serviceability check as the engine calls it: the record, the check's
// load vector, the section depth (cm), rows per combination, layer count, the
// reinforcement slots (cm²/m, in: before the check, out: required), three
// arrays of layerCount zeros (limit diameters, minimum, load reinforcement)
// and the engine's three work blocks. 0 done, 1 slot 0 not determinable,
// another positive value: the check could not run.
using ServiceabilityCheck = int (*)(DesignPointRecord* record, CheckLoadVector* loads, double depth,
                                    int rowsPerCombination, int layerCount, double* slots,
                                    double* limitDiameters, double* minimum, double* loadReinforcement,
                                    double* sectionInput, double* strainLimitBlock,
                                    SectionEvaluationResult* evaluation);

struct ServiceabilityChecks {
    ServiceabilityCheck crack;
    ServiceabilityCheck fatigue;
    ServiceabilityCheck stress;
    ServiceabilityCheck water;
};

// The table the dispatch uses (the design run wires it once); null clears it.
void Set_Serviceability_Checks(const ServiceabilityChecks* table);
const ServiceabilityChecks& Get_Serviceability_Checks();

// Crack control, fatigue, stress limits and water-tightness with their
// additions per layer: not run yet; an enabled check gets the addition -1.0
// (not determinable) in layer 1u, so that the totals void the point; answers
// 0.
int Engine_Serviceability_Dispatch(EngineCall& call);
// Depth of the compression zone for the water-tightness check without its
// own design: nothing yet.
void Engine_Compression_Zone_Pass(EngineCall& call);
// Tabulated fire resistance: nothing yet.
void Engine_Tabulated_Fire(EngineCall& call);
