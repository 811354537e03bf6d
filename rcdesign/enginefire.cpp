// Fire phase of the section design engine, reached through a table (see
// enginefire.h).
#include "rcdesign/enginefire.h"

#include "rcdesign/engineimpl.h"

namespace {
FirePhaseCalls calls{};
}  // namespace

void Set_Fire_Phase_Calls(const FirePhaseCalls* table) { calls = table ? *table : FirePhaseCalls{}; }

const FirePhaseCalls& Get_Fire_Phase_Calls() { return calls; }

int Engine_Fire_Phase(EngineCall& call)
{
    if (!calls.firePhase || !call.record) return 1;
    const int rowEnd = call.current ? call.firstMinimumRow : call.record->designLoads.outCount;
    return calls.firePhase(call.record, call.layerCount, rowEnd);
}
