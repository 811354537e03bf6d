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

int Engine_Serviceability_Dispatch(EngineCall& call)
{
    // The checks are not run yet: an enabled one must not pass for a check
    // that added nothing, so its addition of layer 1u is not determinable
    // and the totals void the point.
    DesignPointRecord& r = *call.record;
    const bool enabled[4] = {r.crackEnable != 0, r.fatigueEnable != 0, r.stressEnable != 0,
                             r.waterEnable != 0 && r.waterMode == 1};
    for (int check = 0; check < 4; ++check)
        if (enabled[check]) r.results.requiredPerCheck[check].v[LAYER_1U] = -1.0;
    return 0;
}

void Engine_Compression_Zone_Pass(EngineCall&) {}

void Engine_Tabulated_Fire(EngineCall&) {}
