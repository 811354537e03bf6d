// Module state of the fire design.
#include "rcchecks/firestate.h"

#include "base/memhelp.h"

namespace {

FireModuleState state{};

}  // namespace

FireModuleState& Fire_State() { return state; }

void Reset_Fire_State()
{
    Clear_Temperature_Profile(&state.brandHeat.profile);
    for (FireRecord& e : state.profileCache.entries) Init_Brand_Data(&e);
    Init_Brand_Data(&state.phase.fire);
    Mem_Free(__FILE__, __LINE__, "fire points", state.phase.points);
    // Comes last because it overwrites the owning pointers used above; it also drops a substituted
    // calcBrand, so the fire phase returns to Calc_Brand.
    state = FireModuleState{};
}
