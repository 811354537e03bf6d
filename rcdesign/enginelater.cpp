// Named calls of the engine phases that later work fills in.
#include "rcdesign/enginelater.h"

#include "rcdesign/engineimpl.h"

namespace {
// Wiring of the check functions (not state of a point): set once, kept over
// the resets of the design state.
ServiceabilityChecks checks{};
}  // namespace

void Set_Serviceability_Checks(const ServiceabilityChecks* table) { checks = table ? *table : ServiceabilityChecks{}; }

const ServiceabilityChecks& Get_Serviceability_Checks() { return checks; }

void Engine_Shear_Rows(EngineCall&) {}

void Engine_Shear_Governing(EngineCall&) {}

int Engine_Fire_Phase(EngineCall&) { return 1; }

void Engine_Tabulated_Fire(EngineCall&) {}

int Engine_Load_Factor_Path(EngineCall&) { return 1; }

int Engine_Strain_Path(EngineCall&) { return 1; }

int Engine_Strain_Resultants(EngineCall&) { return 1; }
