// The table of serviceability check functions of the engine.
#include "rcdesign/enginelater.h"

#include "rcdesign/engineimpl.h"

namespace {
// Wiring of the check functions (not state of a point): set once, kept over
// the resets of the design state.
ServiceabilityChecks checks{};
}  // namespace

void Set_Serviceability_Checks(const ServiceabilityChecks* table) { checks = table ? *table : ServiceabilityChecks{}; }

const ServiceabilityChecks& Get_Serviceability_Checks() { return checks; }

