// Module state of the fire design.
#include "rcchecks/firestate.h"

namespace {

FireModuleState state{};

}  // namespace

FireModuleState& Fire_State() { return state; }

void Reset_Fire_State() { state = FireModuleState{}; }
