// Serviceability phase of the section design engine: the checks in the order
// crack control, fatigue, stress limits, water-tightness, each handed the
// bending reinforcement plus what the checks before it added, and the depth
// of the compression zone over the rows for the water-tightness check
// without its own design.
#include "rcdesign/engineservice.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "material/matsetup.h"
#include "material/strainstate.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/enginelater.h"

namespace {

const double NOT_RUN = -5.0;            // a check not run after an earlier failure
const double FLAT_STRAINS = 2.384185791015625e-7;

struct CheckStep {
    bool enabled;
    ServiceabilityCheck check;
    CheckLoadVector* loads;
};

// Runs the checks from `first` on; false when a slot was not determinable
// (the later checks are then marked as not run), the positive answer of a
// check that could not run in `stop`.
bool run_checks(EngineCall& call, CheckStep* steps, int& stop)
{
    DesignPointRecord& r = *call.record;
    DesignPointResults& res = r.results;
    EngineState& st = Engine_State();
    const int n = call.layerCount;
    for (int check = 0; check < 4; ++check) {
        if (!steps[check].enabled) continue;
        // The reinforcement the steps before this check require.
        double before[LAYER_COUNT] = {};
        double slots[LAYER_COUNT] = {};
        for (int j = 0; j < n; ++j) {
            before[j] = res.requiredULS.v[j];
            for (int k = 0; k < check; ++k)
                if (res.requiredPerCheck[k].v[j] > -ENGINE_TOL) before[j] += res.requiredPerCheck[k].v[j];
            slots[j] = before[j];
        }
        int rc = 0;
        if (steps[check].check) {
            double limitDiameters[LAYER_COUNT] = {}, minimum[LAYER_COUNT] = {}, loadReinforcement[LAYER_COUNT] = {};
            rc = steps[check].check(&r, steps[check].loads, Serviceability_Check_Depth(r), call.rowsPerCombination,
                                    n, slots, limitDiameters, minimum, loadReinforcement, st.sectionInput,
                                    st.strainLimitBlock, &st.evaluation);
        } else {
            // No check function: nothing may pass as checked.
            slots[LAYER_1U] = -1.0;
        }
        LayerValues& add = res.requiredPerCheck[check];
        for (int j = 0; j < n; ++j) {
            if (slots[j] < 0.0) {
                add.v[LAYER_1U] = slots[j];
                for (int later = check + 1; later < 4; ++later)
                    if (steps[later].enabled) res.requiredPerCheck[later].v[LAYER_1U] = NOT_RUN;
                return false;
            }
            double a = slots[j] - before[j];
            if (a < ENGINE_TOL) a = 0.0;
            add.v[j] = a;
            res.totalSum += a;
        }
        if (rc > 0) {
            stop = rc;
            return true;
        }
    }
    return true;
}

}  // namespace

double Serviceability_Check_Depth(const DesignPointRecord& r)
{
    // The circular ring (calculation mode 3) holds its outer radius in the
    // thickness: the square of equal area has the side sqrt(pi) r.
    return r.calcMode == 3 ? std::sqrt(M_PI) * r.thickness : r.thickness;
}

int Engine_Serviceability_Dispatch(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    DesignPointResults& res = r.results;
    const ServiceabilityChecks& table = Get_Serviceability_Checks();
    CheckStep steps[4] = {
        {r.crackEnable != 0, table.crack, &r.crackLoads},
        {r.fatigueEnable != 0, table.fatigue, &r.fatigueLoads},
        {r.stressEnable != 0, table.stress, &r.stressLoads},
        {r.waterEnable != 0 && r.waterMode == 1, table.water, &r.waterLoads},
    };
    for (int check = 0; check < 4; ++check)
        for (int j = 0; j < call.layerCount; ++j) res.requiredPerCheck[check].v[j] = 0.0;
    if (!steps[0].enabled && !steps[1].enabled && !steps[2].enabled && !steps[3].enabled) return 0;

    if (call.current) {
        if (r.runMode == 4 && r.fatigueEnable != 0 && r.fatigueShearSteel != 0)
            res.shearRequired = res.shearWebRequired = r.baseShearArea;
        // The checks work with unit material factors; without them their
        // results would not be serviceability values.
        if (!Push_Material_Factors(&r.material, 1.0, 1.0, 1)) return 2;
    }
    int stop = 0;
    run_checks(call, steps, stop);
    if (call.current) Pop_Material_Factors(&r.material);
    return stop;
}

void Engine_Compression_Zone_Pass(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    DesignPointResults& res = r.results;
    SectionContext& ctx = *call.context;
    EngineState& st = Engine_State();
    res.compressionZoneMax = 0.0;
    res.compressionZoneMin = FLT_MAX;
    const int rows = call.current ? call.firstMinimumRow : r.designLoads.outCount;
    const double H = ctx.height * 1000.0;
    for (int i = 0; i < rows && i < r.designLoads.outCount; ++i) {
        const DesignForceRow& row = r.designLoads.out[i];
        const int k = Engine_Row_Layers(call, i);
        st.barArea[0] = res.totalReinforcement.v[k] * 1e-4;
        st.barArea[1] = k + 1 < call.layerCount ? res.totalReinforcement.v[k + 1] * 1e-4 : 0.0;
        ctx.concreteLaw.epsC2 = call.epsC2Start;
        if (Engine_Concentric_Compression(call, row.w[1], row.w[2])) ctx.concreteLaw.epsC2 = -0.0022;
        const double N = row.w[0] * row.w[1], M = row.w[0] * row.w[2];
        if (std::fabs(N) < ENGINE_TOL && std::fabs(M) < ENGINE_TOL) continue;

        double x = -1.0;
        double e1 = 0.0, e2 = 0.0;
        if (Calc_Dehnungszustand(&ctx, st.barArea, st.barDepth, 2, N, M, 0, &e1, &e2) <= 0)
            x = Compression_Zone_Depth(e1, e2, H);
        if (x <= -0.1 || res.compressionZoneMin <= -0.1 || res.compressionZoneMax <= -0.1) {
            res.compressionZoneMin = res.compressionZoneMax = -1.0;
            continue;
        }
        res.compressionZoneMax = std::max(res.compressionZoneMax, x);
        res.compressionZoneMin = std::min(res.compressionZoneMin, x);
    }
    ctx.concreteLaw.epsC2 = call.epsC2Start;
}

double Compression_Zone_Depth(double e1, double e2, double H)
{
    if (std::fabs(e1 - e2) < FLAT_STRAINS) e1 = e2 = (e1 + e2) / 2.0;
    const bool flat = std::fabs(e1) <= ENGINE_EPS && std::fabs(e2) <= ENGINE_EPS;
    // No edge compressed: no compression zone (an edge at zero strain
    // included, which would otherwise pass for a compressed section).
    if (!flat && e1 >= -ENGINE_EPS && e2 >= -ENGINE_EPS) return 0.0;
    if (e1 < -ENGINE_EPS && e2 > ENGINE_EPS) return H * e1 / (e1 - e2);
    if (e2 < -ENGINE_EPS && e1 > ENGINE_EPS) return H * e2 / (e2 - e1);
    return H;
}
