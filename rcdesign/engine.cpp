// The section design engine of one design point: the switches derived once
// per call, the section values and bars of the strip model, and the order of
// the phases (design loop, minimum reinforcement and envelope, shear step,
// failure scan, layer pass, serviceability dispatch, totals, and the passes
// after them). The module blocks are kept here.
#include "rcdesign/bemessungspunkt.h"

#include <cmath>
#include <cstring>

#include "base/memhelp.h"
#include "material/bending.h"
#include "nad/nadec2.h"
#include "rcdesign/engine.h"
#include "rcdesign/enginefire.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/enginelater.h"
#include "rcdesign/enginemodes.h"
#include "rcdesign/engineservice.h"
#include "rcdesign/engineshear.h"
#include "rcdesign/enginetabfire.h"
#include "rcdesign/rcstate.h"

namespace {

EngineState fresh_state()
{
    EngineState s;
    std::memset(&s, 0, sizeof s);
    s.compressionLimit = 0.3;
    s.tensionLimit = 0.2;
    s.bendingSolver = Calc_Biegebemessung;
    return s;
}

EngineState state = fresh_state();

// Zero-area bars of the context add nothing to a design but make the bending
// solver design a second time without them; they are dropped.
void drop_empty_context_bars(SectionContext& ctx)
{
    int n = ctx.barCount < 0 ? 0 : (ctx.barCount > BAR_MAX ? BAR_MAX : ctx.barCount);
    for (int i = 0; i < n; ++i)
        if (ctx.barArea[i] != 0.0) return;
    ctx.barCount = 0;
}

// The design loop and the layer pass serve the plane elements and the beam
// types 0 to 2; a ring or a general section has only the paths of given
// reinforcement and given strains.
bool designable(const DesignPointRecord& r)
{
    if (r.calcMode < 0 || r.calcMode > 7) return false;
    return r.calcMode <= 2 || r.calcMode >= 5 || (r.runMode >= 1 && r.runMode <= 3);
}

// The switches of the call (set-up step 1).
void derive_switches(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    const MaterialModel& m = r.material;
    call.current = m.code == 1;
    call.eurocode = Eurocode_Check(m.ec2Code, m.ec2BridgeCode);
    call.annexValues = call.eurocode && m.ec2Block && m.ec2Block->mode_flag == 0;
    call.lightweight = m.concrete[0].lightweight != 0;
    call.directions = call.layerCount / 2 < 1 ? 1 : call.layerCount / 2;

    int option = 0;
    if (m.code != 0 && r.runMode == 0 && r.designMode != 4 && r.minReinforcement > ENGINE_TOL)
        option = static_cast<int>(std::floor(r.minReinforcement + 0.5));
    call.minimumOption = option;
    int outCount = r.designLoads.outCount;
    call.minimumRows = (option == 1 || option == 2) && !call.annexValues && outCount >= call.layerCount;
    call.firstMinimumRow = call.minimumRows ? outCount - call.layerCount : outCount;
    state.compressionLimit = call.eurocode ? 0.35 : 0.3;
    state.tensionLimit = 0.2;

    const LayerValues& fixed = Rcdesign_State().fixedMinimum;
    call.fixedMinimum = fixed;
    call.epsC2Start = call.context->concreteLaw.epsC2;
}

// Set-up steps 5 to 7: false when a beam section has no section values
// (a part without positive area).
bool set_up_section(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    SectionContext& ctx = *call.context;
    double h = r.thickness;
    const bool beam = r.calcMode >= 1 && r.calcMode <= 4;
    if (!beam) {
        r.sectionInertia = h * h * h * r.stripWidth / 12.0 * 1e-4;
        r.centroidDepth = h / 2.0;
        ctx.zRef = h / 2.0 * 0.01;
    }
    // With designMode 2 the two bars of the context stand for the existing
    // reinforcement of the row's layers; the loop sets their areas per row.
    call.existingBars = call.current && r.designMode == 2 && ctx.barCount == 2;
    if (!call.existingBars) drop_empty_context_bars(ctx);

    state.barDepth[0] = ctx.layerDepthLower;
    state.barArea[0] = r.layerAreas.v[0];
    state.barDepth[1] = ctx.layerDepthUpper;
    state.barArea[1] = r.layerAreas.v[1];
    call.barCount = 2;
    const bool formed = !beam || Engine_Beam_Section(call);

    state.strainLimitBlock[0] = r.engineRatio;
    state.strainLimitBlock[1] = r.engineWork[0];
    state.strainLimitBlock[2] = r.engineWork[1];
    state.strainLimitBlock[3] = 2.0;
    state.sectionInput[2] = 0.0;
    return formed;
}

// Design pass: loop, rules, envelope, shear, failure scan, layer pass.
// 1 when a failed row ended the call.
int design_pass(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    if (call.minimumRows) Engine_Set_Cracking_Rows(call);
    Engine_Design_Loop(call);
    call.context->concreteLaw.epsC2 = call.epsC2Start;
    Engine_Merge_Cracking_Rows(call);
    Engine_Transverse_Ratio(call);
    bool shear = r.shearEnable != 0 && r.runMode == 0;
    if (shear) Engine_Shear_Rows(call);
    if (r.runMode == 0) Engine_Max_Ratio_Per_Combination(call);
    if (shear) Engine_Shear_Governing(call);
    if (Engine_Failure_Scan(call)) return 1;
    Engine_Layer_Pass(call);
    return 0;
}

}  // namespace

EngineState& Engine_State() { return state; }

void Reset_Engine_State() { state = fresh_state(); }

int Calc_Bemessungspunkt(DesignPointRecord* record, int, SectionContext* context, int rowsPerCombination,
                         int layerCount)
{
    if (!record || !context) return 1;
    DesignPointRecord& r = *record;
    const MaterialModel& m = r.material;
    // Without a concrete and a steel layer, or with more layers than the
    // per-layer arrays hold, nothing can be designed.
    if (m.concreteCount < 1 || !m.concrete || m.steelCount < 1 || !m.steel) return 1;
    if (layerCount < 1 || layerCount > LAYER_COUNT || rowsPerCombination < 1) return 1;
    if (r.designLoads.outCount < 0 || (r.designLoads.outCount > 0 && (!r.designLoads.out || !r.combinations)))
        return 1;

    EngineCall call{};
    call.record = record;
    call.context = context;
    call.rowsPerCombination = rowsPerCombination;
    call.layerCount = layerCount;
    derive_switches(call);

    if (!state.started) {
        std::memset(state.barArea, 0, sizeof state.barArea);
        std::memset(state.barDepth, 0, sizeof state.barDepth);
        std::memset(state.sectionInput, 0, sizeof state.sectionInput);
        std::memset(state.strainLimitBlock, 0, sizeof state.strainLimitBlock);
        std::memset(&state.evaluation, 0, sizeof state.evaluation);
        state.started = 1;
    }

    bool firePass = r.runMode == 0 && r.fireEnable != 0;
    int result = 0;
    if (!firePass) {
        if (!designable(r)) return 1;
        call.bending = static_cast<BendingDesignRecord*>(
            Mem_Calloc(__FILE__, __LINE__, "bending result", 1, static_cast<int>(sizeof(BendingDesignRecord))));
        if (!call.bending) return 2;
        switch (set_up_section(call) ? r.runMode : -1) {
        case -1: result = 1; break;
        case 1: result = Engine_Load_Factor_Path(call); break;
        case 2: result = Engine_Strain_Path(call); break;
        case 3: result = Engine_Strain_Resultants(call); break;
        case 4: Engine_Layer_Pass(call); break;
        default: result = design_pass(call); break;
        }
        if (result == 0 && r.runMode != 3) {
            result = Engine_Serviceability_Dispatch(call);
            if (result == 0) result = Engine_Totals(call);
        }
        Mem_Free(__FILE__, __LINE__, "bending result", call.bending);
        call.bending = nullptr;
        if (result != 0 || r.runMode != 0) return result;
    }

    // After the design or fire pass.
    if (firePass && r.calcMode >= 0 && r.calcMode <= 3) {
        result = Engine_Fire_Phase(call);
        if (result != 0) return result;
    }
    if (r.tabulatedFireEnable != 0) Engine_Tabulated_Fire(call);
    if (r.waterEnable != 0 && r.waterMode == 0) Engine_Compression_Zone_Pass(call);
    return result;
}
