// The table of serviceability check functions through which the engine's
// serviceability dispatch reaches the checks (they live in a higher folder).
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

