// Minimum and maximum reinforcement of the section design engine: the
// cracking-moment rows (their forces and which of them are needed), the rule
// minimum of each design row (wall, compression-member and plate minimum),
// the envelope of the rows per layer with the maximum ratio, the merge of the
// cracking-moment rows, the transverse ratio, the maximum ratio per
// combination, the failure scan, the layer pass with the entry's fixed
// minimum and the per-layer totals.
#include <algorithm>
#include <cmath>

#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/engineimpl.h"

namespace {

enum class RuleMinimum { None, Wall, Compression, Plate };

bool plate_or_shell(int calcMode) { return calcMode == 5 || calcMode == 7; }

// Which minimum a designed row takes (first matching line of the rules).
RuleMinimum choose_minimum(const EngineCall& call, const CombinationRecord& c, double N)
{
    const DesignPointRecord& r = *call.record;
    int o = call.minimumOption, rule = r.minReinforcementRule;
    bool bothSmall = c.area[0] < 0.005 && c.area[1] < 0.005;
    bool compressionRange = (c.status2 & COMB2_COMPRESSION_RANGE) != 0;
    bool tensionMember = (c.status & COMB_TENSION_MEMBER) != 0;
    auto plate_option2 = [&] {
        return rule != 1 && (compressionRange || tensionMember) ? RuleMinimum::None : RuleMinimum::Plate;
    };
    if (rule == 3 || r.calcMode == 6) return RuleMinimum::Wall;
    if (r.calcMode == 5) {
        if (rule == 2 || o == 3) return RuleMinimum::Compression;
        if (o == 1) {
            if (compressionRange || (N < -ENGINE_TOL && bothSmall)) return RuleMinimum::Compression;
            if (rule != 1 && tensionMember) return RuleMinimum::None;
            return RuleMinimum::Plate;
        }
        return plate_option2();
    }
    if (r.calcMode == 7) {
        if (o == 3) return RuleMinimum::Wall;
        if (o == 1) {
            if (compressionRange || tensionMember || (std::fabs(N) > ENGINE_TOL && bothSmall))
                return RuleMinimum::Wall;
            return rule == 2 ? RuleMinimum::Compression : RuleMinimum::Plate;
        }
        if (rule == 2) return RuleMinimum::Compression;
        return plate_option2();
    }
    return RuleMinimum::None;
}

// Wall minimum, total of both faces (cm²/m). A Eurocode with its own
// (recommended) values takes the annex ratio of A_c, or the annex value
// itself with the switch 1. DIN 1045-1 of 2008 and the German annex of the
// Eurocode ask for 0.15 |N| / f_yd and at least 0.0015 A_c, and for at least
// 0.003 A_c once |N| reaches 0.3 f_cd A_c; the edition of 2001 for 0.0015 A_c,
// or 0.003 A_c from that force on; the bridge code for the force term between
// the two ratios from that force on.
double wall_minimum(const EngineCall& call, double N)
{
    const DesignPointRecord& r = *call.record;
    const MaterialModel& m = r.material;
    const NAD_EC2* nad = m.ec2Block;
    double ac = r.thicknessM;
    if (call.annexValues) return nad->sel_as_vmin_walls == 1 ? nad->as_vmin_walls_x : nad->as_vmin_walls_x * ac * 1e4;
    double fcd = m.concrete[0].fcd, fyd = m.steel[0].fyd;
    double least = 15.0 * ac, most = 30.0 * ac;
    double byForce = fyd > 0.0 ? 1.5 * std::fabs(N) / fyd : 0.0;
    bool high = std::fabs(N) >= 300.0 * ac * fcd;
    if (m.bridgeCode != 0) return high ? std::min(std::max(least, byForce), most) : least;
    if (Get_DIN1045_Edition() == 1 && !call.eurocode) return high ? most : least;
    double as = std::max(least, byForce);
    return high ? std::max(as, most) : as;
}

// Compression-member minimum, total (cm²/m), with f_yd of the layer's steel.
double compression_minimum(const EngineCall& call, double N, double fyd)
{
    const DesignPointRecord& r = *call.record;
    const MaterialModel& m = r.material;
    const NAD_EC2* nad = m.ec2Block;
    double ac = r.thicknessM;
    double byForce = fyd > 0.0 ? std::fabs(N) / fyd : 0.0;
    if (Eurocode_Check(m.ec2Code, m.ec2BridgeCode) && nad) {
        bool bridge = m.ec2Code == 0;
        double ratio = bridge ? nad->min_as_min_columns_bridges : nad->min_as_min_columns;
        double factor = bridge ? nad->as_min_columns_x_bridges : nad->as_min_columns_x;
        int select = bridge ? nad->sel_as_min_columns_bridges : nad->sel_as_min_columns;
        return std::max(ratio * ac * 1e4, select == 1 ? factor : factor * 10.0 * byForce);
    }
    double as = 1.5 * byForce;
    if (m.bridgeCode != 0) as = std::max(as, 30.0 * ac);
    return as;
}

// Effective depth of the plate minimum for face f (0 bottom, 1 top) of row
// i: the row's d, except in a section in tension throughout, where every
// layer is a tension layer whose d is h less its own axis distance (the
// row's d is there the distance of the two layers, which is not a depth).
double plate_depth(const EngineCall& call, const CombinationRecord& c, int i, int f)
{
    if (!(c.strainMin > 0.0)) return c.effectiveDepth;
    const DesignPointRecord& r = *call.record;
    bool first = Engine_Row_Direction(call, i) == 1;
    double axis = f == 0 ? (first ? r.axisBottom1 : r.axisBottom2) : (first ? r.axisTop1 : r.axisTop2);
    return r.thickness - axis;
}

// Plate minimum of a layer (cm²/m) with the effective depth d (cm): only for
// a Eurocode family with the annex values; the other families take theirs
// from the cracking moment.
double plate_minimum(const EngineCall& call, double d)
{
    if (!call.annexValues) return 0.0;
    const DesignPointRecord& r = *call.record;
    const MaterialModel& m = r.material;
    const NAD_EC2* nad = m.ec2Block;
    if (nad->sel_as_min_beams == 1) return nad->as_min_beams_x;
    // 0.26 f_ctm / f_yk: the characteristic yield strength, not f_yd.
    double fyk = m.steel[0].fyk;
    double rho = fyk > 0.0 ? nad->as_min_beams_x * m.concrete[0].fctm / fyk : 0.0;
    rho = std::max(rho, nad->as_min_beams_bound);
    return rho * r.stripWidth * d;
}

bool row_failed(const CombinationRecord& c)
{
    return (c.status & (COMB_NOT_DESIGNED | COMB_SAFETY_ITERATION_LIMIT)) != 0;
}

}  // namespace

void Engine_Set_Cracking_Rows(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    double fctm = r.material.concrete[0].fctm;
    double I = r.sectionInertia, y = r.centroidDepth, h = r.thickness;
    double bottom = h - y > 0.0 ? fctm * 10.0 * I / (h - y) : 0.0;
    double top = y > 0.0 ? -fctm * 10.0 * I / y : 0.0;
    for (int j = 0; j < call.layerCount; ++j) {
        DesignForceRow& row = r.designLoads.out[call.firstMinimumRow + j];
        row.w[1] = 0.0;
        row.w[2] = j % 2 == 0 ? bottom : top;
    }
}

void Engine_Select_Cracking_Rows(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    bool needed[2][2] = {};     // [direction - 1][0 bottom, 1 top]
    for (int i = 0; i < call.firstMinimumRow; ++i) {
        const CombinationRecord& c = r.combinations[i];
        if (c.status & COMB_RULE_MINIMUM_RAISED) continue;
        if (!(std::max(c.area[0], c.area[1]) > 0.005)) continue;
        bool counts = call.minimumOption == 2 ||
                      (!(c.status & (COMB_COMPRESSION_MEMBER_CLASS | COMB_TENSION_MEMBER)) && c.steelStrainMax > ENGINE_TOL);
        if (!counts) continue;
        int d = Engine_Row_Direction(call, i) - 1;
        double M = r.designLoads.out[i].w[2];
        if (M <= -ENGINE_TOL)
            needed[d][1] = true;
        else if (M >= ENGINE_TOL)
            needed[d][0] = true;
        else
            needed[d][0] = needed[d][1] = true;
    }
    if (!plate_or_shell(r.calcMode)) {
        if (r.calcMode == 6 || call.layerCount != 2) return;
        // A beam section drops the rows of the faces no row needs: without
        // the bottom face its top row moves into the bottom row's place.
        CheckLoadVector& v = r.designLoads;
        int first = call.firstMinimumRow;
        if (!needed[0][0]) {
            v.out[first] = v.out[first + 1];
            --v.outCount;
        }
        if (!needed[0][1]) --v.outCount;
        return;
    }
    for (int j = 0; j < call.layerCount; ++j) {
        int d = j < call.layerCount / 2 ? 0 : 1;
        if (!needed[d][j % 2]) r.designLoads.out[call.firstMinimumRow + j].w[2] = 0.0;
    }
}

void Engine_Row_Minimum(EngineCall& call, int i)
{
    DesignPointRecord& r = *call.record;
    CombinationRecord& c = r.combinations[i];
    if (!call.current || call.minimumOption < 1 || i >= call.firstMinimumRow || row_failed(c)) return;
    double N = r.designLoads.out[i].w[1];
    RuleMinimum kind = choose_minimum(call, c, N);
    if (kind == RuleMinimum::None) return;
    int direction = Engine_Row_Direction(call, i);
    bool inDirection = r.minReinforcementDirection == 0 || r.minReinforcementDirection == direction;
    if (kind == RuleMinimum::Plate) {
        if (!inDirection) return;
        for (int f = 0; f < 2; ++f) {
            double as = plate_minimum(call, plate_depth(call, c, i, f));
            c.minimumArea[f] = as;
            if (c.area[f] > 0.01 && c.area[f] < as) {
                c.area[f] = as;
                c.status |= COMB_MINIMUM_GOVERNS;
            }
        }
        return;
    }
    double half[2];
    if (kind == RuleMinimum::Wall) {
        if (!inDirection) return;
        half[0] = half[1] = wall_minimum(call, N) / 2.0;
    } else {
        const MaterialModel& m = r.material;
        half[0] = compression_minimum(call, N, m.steel[0].fyd) / 2.0;
        half[1] = compression_minimum(call, N, m.steel[m.steelCount > 1 ? 1 : 0].fyd) / 2.0;
    }
    for (int f = 0; f < 2; ++f) {
        c.minimumArea[f] = half[f];
        if (c.area[f] > -ENGINE_TOL && c.area[f] < half[f]) {
            c.area[f] = half[f];
            c.status |= COMB_RULE_MINIMUM_RAISED;
        }
    }
}

void Engine_Row_Envelope(EngineCall& call, int i)
{
    DesignPointRecord& r = *call.record;
    CombinationRecord& c = r.combinations[i];
    if (row_failed(c)) return;
    int k = Engine_Row_Direction(call, i) == 1 ? 0 : call.layerCount / 2;
    double* req = r.results.requiredULS.v;
    req[k] = std::max(req[k], c.area[0]);
    req[k + 1] = std::max(req[k + 1], c.area[1]);

    double ratio = r.thicknessM > 0.0 ? (c.areaBeforeMinimum[0] + c.areaBeforeMinimum[1]) * 0.01 / r.thicknessM : 0.0;
    if (Above_Largest_Ratio(r.maxRatioPercent, ratio)) c.status |= COMB_ABOVE_MAX_RATIO;

    int main = c.mainLayer == 1 ? 1 : 0;
    double opposite = c.area[1 - main];
    bool larger = opposite > c.area[main] + ENGINE_TOL;
    if (!larger && !call.current) {
        const DesignForceRow& row = r.designLoads.out[i];
        double N = row.w[1], M = row.w[2];
        double eccentricity = std::fabs(N) > 0.0 ? std::fabs(M / N) / r.thickness : HUGE_VAL;
        larger = opposite > r.thicknessM * 100.0 && eccentricity > 0.0035;
    }
    if (larger) c.status |= COMB_OPPOSITE_LAYER_LARGER;
}

void Engine_Merge_Cracking_Rows(EngineCall& call)
{
    if (!call.minimumRows) return;
    DesignPointRecord& r = *call.record;
    double* req = r.results.requiredULS.v;
    int half = call.layerCount / 2;
    bool plane = plate_or_shell(r.calcMode) && call.layerCount == LAYER_COUNT;
    double t = r.transverseRatio;
    // The rows left after the selection (a beam section may have dropped some).
    for (int i = call.firstMinimumRow; i < r.designLoads.outCount; ++i) {
        const CombinationRecord& c = r.combinations[i];
        if (row_failed(c)) continue;
        int d = Engine_Row_Direction(call, i) - 1;
        for (int f = 0; f < 2; ++f) {
            int layer = d * half + f;
            if (plane && t >= ENGINE_TOL) {
                int other = (1 - d) * half + f;
                if (req[layer] < req[other] - ENGINE_TOL) continue;
            }
            req[layer] = std::max(req[layer], c.area[f]);
        }
    }
}

void Engine_Transverse_Ratio(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    double t = r.transverseRatio;
    if (!(t > ENGINE_TOL) || call.layerCount != LAYER_COUNT) return;
    double* req = r.results.requiredULS.v;
    for (int f = 0; f < 2; ++f) {
        double& a = req[LAYER_1U + f];
        double& b = req[LAYER_2U + f];
        if (a * t > b)
            b = a * t;
        else if (b * t > a)
            a = b * t;
    }
}

void Engine_Max_Ratio_Per_Combination(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    if (r.calcMode < 5 || r.calcMode > 7 || !(r.thicknessM > 0.0)) return;
    int rpc = call.rowsPerCombination;
    for (int first = 0; first < call.firstMinimumRow; first += rpc) {
        int end = std::min(first + rpc, call.firstMinimumRow);
        bool skip = false;
        double most[LAYER_COUNT] = {};
        for (int i = first; i < end && !skip; ++i) {
            const CombinationRecord& c = r.combinations[i];
            if (c.status & COMB_FAILURE_MASK) {
                skip = true;
                break;
            }
            int k = Engine_Row_Direction(call, i) == 1 ? 0 : call.layerCount / 2;
            most[k] = std::max(most[k], c.area[0]);
            most[k + 1] = std::max(most[k + 1], c.area[1]);
        }
        if (skip) continue;
        double sum = 0.0;
        for (int j = 0; j < call.layerCount; ++j) sum += most[j];
        if (Above_Largest_Ratio(r.maxRatioPercent, sum * 0.01 / r.thicknessM))
            for (int i = first; i < end; ++i) r.combinations[i].status |= COMB_ABOVE_MAX_RATIO;
    }
}

int Engine_Failure_Scan(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    DesignPointResults& res = r.results;
    int n = r.designLoads.outCount;
    if (r.shearEnable != 0)
        for (int i = 0; i < n; ++i) {
            uint32_t st = static_cast<uint32_t>(r.combinations[i].status);
            if (st & COMB_SHEAR_STRUT_EXCEEDED) res.shearRequired = res.shearWebRequired = -1.0;
            if (st & COMB_SHEAR_TORSION_UNDETERMINED) {
                res.shearRequired = res.torsionStirrupsRequired = -1.0;
                res.torsionLongitudinalRequired[0] = -1.0;
            }
        }
    for (int i = 0; i < n; ++i) {
        uint32_t st = static_cast<uint32_t>(r.combinations[i].status);
        if (!(st & COMB_FAILURE_MASK)) continue;
        bool enabled[4] = {r.crackEnable != 0, r.fatigueEnable != 0, r.stressEnable != 0,
                           r.waterEnable != 0 && r.waterMode == 1};
        for (int j = 0; j < call.layerCount; ++j) {
            if (st & COMB_VOID_MASK) res.requiredULS.v[j] = res.bendingBeforeMinimum.v[j] = -1.0;
            for (int check = 0; check < 4; ++check)
                if (enabled[check]) res.requiredPerCheck[check].v[j] = -1.0;
            res.totalReinforcement.v[j] = -1.0;
        }
        res.totalSum = -1.0;
        return 1;
    }
    return 0;
}

void Engine_Layer_Pass(EngineCall& call)
{
    DesignPointResults& res = call.record->results;
    res.totalSum = 0.0;
    for (int j = 0; j < call.layerCount; ++j) {
        double& v = res.requiredULS.v[j];
        res.bendingBeforeMinimum.v[j] = v;
        if (v > -ENGINE_EPS) {
            v = std::max(v, call.fixedMinimum.v[j]);
            res.totalSum += v;
        }
    }
}

int Engine_Totals(EngineCall& call)
{
    DesignPointResults& res = call.record->results;
    int result = 0;
    for (int j = 0; j < call.layerCount; ++j) {
        double total = res.requiredULS.v[j];
        bool undetermined = total <= -0.1;
        for (int check = 0; check < 4; ++check) {
            double add = res.requiredPerCheck[check].v[j];
            if (add <= -0.1) undetermined = true;
            total += add;
        }
        res.totalReinforcement.v[j] = undetermined ? -1.0 : total;
        if (undetermined) result = 1;
    }
    return result;
}
