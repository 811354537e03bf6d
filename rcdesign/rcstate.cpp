// The one module state of the plane-element design.
#include "rcdesign/rcstate.h"

#include <cstring>

#include "base/memhelp.h"
#include "material/matmodel.h"
#include "rcdesign/beamoutline.h"
#include "rcdesign/engine.h"

// Keeps the design's state in one static object, hands out access to it and, on reset, releases
// its heap blocks and restores the start values; the object itself stays in place, so references
// to it outlive a reset.
static RcdesignState state = [] {
    RcdesignState s;
    std::memset(&s, 0, sizeof s);
    s.errorFileNumber = -1;
    return s;
}();

RcdesignState& Rcdesign_State() { return state; }

DesignPointRecord* Get_Design_Point_Record() { return &state.record; }

void Reset_Rcdesign_State()
{
    DesignPointRecord& r = state.record;
    Free_Check_Load_Vector(&r.designLoads);
    Free_Check_Load_Vector(&r.crackLoads);
    Free_Check_Load_Vector(&r.fatigueLoads);
    Free_Check_Load_Vector(&r.stressLoads);
    Free_Check_Load_Vector(&r.waterLoads);
    Free_Check_Load_Vector(&r.fireLoads);
    Mem_Free(__FILE__, __LINE__, "combination records", r.combinations);
    for (void* block : r.results.resultList) Mem_Free(__FILE__, __LINE__, "result list", block);
    for (void* block : r.results.resultBlock) Mem_Free(__FILE__, __LINE__, "result block", block);
    Free_Material_Layers(&r.material);
    Mem_Free(__FILE__, __LINE__, "result slots", state.slotScratch);
    // Must follow the frees, since it wipes the pointers they need. It also clears
    // faktorTableWriter, so summaries use plain lines until a writer is set again.
    std::memset(&state, 0, sizeof state);
    state.errorFileNumber = -1;
    // These two keep their state outside this object, where the memset does not reach.
    Reset_Engine_State();
    Reset_Beam_Outline_State();
}
