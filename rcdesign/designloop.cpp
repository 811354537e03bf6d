// Design loop of the section design engine: every design row is designed for
// bending with normal force in the strip model of its reinforcement
// direction. Per row: the two layers of the direction, the concentric
// compression rule, the classification (compression member, tension member
// with small eccentricity), the bending solver, the strain state with the
// effective depth, x/d and the lever arm, and the status words of the row's
// combination record. The minimum reinforcement, the envelope and the
// cracking-moment rows of the row are the rules of minreinf.cpp. Nothing is
// allocated per row.
#include <algorithm>
#include <cmath>

#include "material/stripforce.h"
#include "material/strainstate.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/enginemodes.h"

namespace {

struct RowSetup {
    int direction;      // 1 or 2
    int offset;         // k: 0, or half of layerCount
    double top;         // c_o (cm)
    double bottom;      // c_u (cm)
    bool cracking;      // cracking-moment row
    bool concentric;    // eps_c2 -0.0022 for this row
};

bool is_cracking_row(const EngineCall& call, int i) { return call.minimumRows && i >= call.firstMinimumRow; }

// Steps 1 to 3: the layers of the row's direction and the context's concrete
// strain and minimum ratio for the row.
RowSetup set_up_row(EngineCall& call, int i)
{
    DesignPointRecord& r = *call.record;
    SectionContext& ctx = *call.context;
    EngineState& st = Engine_State();
    RowSetup s{};
    s.direction = Engine_Row_Direction(call, i);
    s.offset = Engine_Row_Layers(call, i);
    s.top = s.direction == 1 ? r.axisTop1 : r.axisTop2;
    s.bottom = s.direction == 1 ? r.axisBottom1 : r.axisBottom2;
    s.cracking = is_cracking_row(call, i);

    st.barArea[0] = r.layerAreas.v[s.offset];
    st.barArea[1] = r.layerAreas.v[s.offset + 1];

    double N = 0.0, M = 0.0;
    Engine_Row_Forces(call, i, N, M);
    ctx.concreteLaw.epsC2 = call.epsC2Start;
    if (Engine_Concentric_Compression(call, N, M)) {
        ctx.concreteLaw.epsC2 = -0.0022;
        s.concentric = true;
    }
    ctx.minFactor = call.current ? 0.0 : r.minRatioSwitch;
    return s;
}

// Step 8: the characteristic steel strength for a cracking-moment row, and
// back to the design values.
void set_steel_laws(SectionContext& ctx, const MaterialModel& m, bool characteristic)
{
    const SteelLayer& s0 = m.steel[0];
    const SteelLayer& s1 = m.steel[m.steelCount > 1 ? 1 : 0];
    auto set = [&](SteelLaw& law, const SteelLayer& layer) {
        double fy = characteristic ? m.gammaS * layer.fyd * 1000.0 : layer.fyd * 1000.0;
        double k = characteristic ? 1.0 : (layer.fyd != 0.0 ? layer.ftd / layer.fyd : 1.0);
        law.fy = law.fyC = fy;
        law.k = law.kC = k;
    };
    set(ctx.lowerLayerLaw, s0);
    set(ctx.commonLayerLaw, s0);
    set(ctx.barLaw, s0);
    set(ctx.upperLayerLaw, s1);
}

// Lever positions of a strain state of the two bars: the depth of the
// concrete compression (compression-only law) and of the tensile steel force.
void lever_positions(const SectionContext& ctx, const double* area, const double* depth, BendingDesignRecord& b)
{
    ConcreteLaw law = ctx.concreteLaw;
    law.tensileStrength = 0.0;
    double nc = 0.0, mc = 0.0;
    Calc_Betonkraefte(&law, ctx.stripCount, ctx.zTop, ctx.zBottom, ctx.widthSlope, ctx.widthAtZero, b.epsTop,
                      b.epsBottom, 0.0, ctx.height, &nc, &mc);
    b.zc = std::fabs(nc) >= 1e-5 ? mc / nc : 0.0;
    double f = 0.0, fz = 0.0;
    for (int k = 0; k < 2; ++k) {
        const SteelLaw* steel = depth[k] < depth[1 - k] || (depth[k] == depth[1 - k] && k == 1) ? &ctx.upperLayerLaw
                                                                                              : &ctx.lowerLayerLaw;
        double e = Strain_On_Line(0.0, b.epsTop, ctx.height, b.epsBottom, depth[k]);
        double force = Calc_Stahlspannung(steel, &law, e) * area[k];
        if (force > 0.0) {
            f += force;
            fz += force * depth[k];
        }
    }
    b.zs = std::fabs(f) < 1e-10 ? -1.0 : fz / f;
}

// designMode 2: the context's two bars carry the existing reinforcement, the
// entry's fixed minimum of layers 1u and 1o (for both directions), at the
// depths of the row's layers. The cracking-moment rows are designed without
// it, whatever the row before them left in the bars.
void set_existing_bars(EngineCall& call, int i)
{
    if (!call.existingBars) return;
    SectionContext& ctx = *call.context;
    bool ordinary = i < call.firstMinimumRow;
    ctx.barArea[0] = ordinary ? call.fixedMinimum.v[LAYER_1U] * 1e-4 : 0.0;
    ctx.barArea[1] = ordinary ? call.fixedMinimum.v[LAYER_1O] * 1e-4 : 0.0;
    ctx.barDepth[0] = ctx.layerDepthLower;
    ctx.barDepth[1] = ctx.layerDepthUpper;
}

void mark_failed(CombinationRecord& c, double f1)
{
    c.status |= COMB_NOT_DESIGNED;
    c.gamma = f1;
    c.strainMin = c.steelStrainMax = c.steelStrainMin = c.strainMax = 0.0;
    c.area[0] = c.area[1] = -1.0;
    c.xi = c.zeta = -1.0;
    c.effectiveDepth = 0.0;
}

// Step 13: strains, compression side, effective depth, depth of the
// concrete compression and main layer.
void store_strain_state(const DesignPointRecord& r, const RowSetup& s, const BendingDesignRecord& b,
                        CombinationRecord& c)
{
    double h = r.thickness;
    double e1 = b.epsTop, e2 = b.epsBottom, s1 = b.epsUpper, s2 = b.epsLower, t = b.zs, rc = b.zc;
    const double steelEps = 1.19e-10;
    if (e1 == 0.0 && e2 == 0.0) {
        c.strainMin = c.strainMax = c.steelStrainMax = c.steelStrainMin = 0.0;
        c.compressionSide = 0.0;
        c.effectiveDepth = h - std::max(s.top, s.bottom);
        c.compressionDepth = 0.0;
        c.mainLayer = 0;
    } else if (e1 > 0.0 && e2 > 0.0) {
        c.strainMin = std::min(e1, e2) * 1000.0;
        c.strainMax = std::max(e1, e2) * 1000.0;
        c.steelStrainMax = std::max(s1, s2) * 1000.0;
        c.steelStrainMin = std::min(s1, s2) * 1000.0;
        c.compressionSide = e1 > e2 ? 270.0 : 90.0;
        c.effectiveDepth = h - s.top - s.bottom;
        c.compressionDepth = 0.0;
        c.mainLayer = c.area[0] < c.area[1] ? 1 : 0;
    } else if (e2 >= e1) {
        c.strainMin = e1 * 1000.0;
        c.strainMax = e2 * 1000.0;
        c.steelStrainMax = s2 * 1000.0;
        c.steelStrainMin = s1 * 1000.0;
        c.compressionSide = 90.0;
        if (s2 >= steelEps)
            c.effectiveDepth = t >= 0.0 ? 100.0 * t : h - s.bottom;
        else
            c.effectiveDepth = e1 < e2 ? h * e1 / (e1 - e2) : h;
        c.compressionDepth = 100.0 * rc;
        c.mainLayer = 0;
    } else {
        c.strainMin = e2 * 1000.0;
        c.strainMax = e1 * 1000.0;
        c.steelStrainMax = s1 * 1000.0;
        c.steelStrainMin = s2 * 1000.0;
        c.compressionSide = 270.0;
        if (s1 >= steelEps)
            c.effectiveDepth = t >= 0.0 ? h - 100.0 * t : h - s.top;
        else
            c.effectiveDepth = h * e2 / (e2 - e1);
        c.compressionDepth = h - 100.0 * rc;
        c.mainLayer = 1;
    }
    if (c.effectiveDepth < ENGINE_TOL) c.effectiveDepth = h - (s.top + s.bottom) / 2.0;
    if (c.effectiveDepth > h) c.effectiveDepth = h;
}

// Step 17: relative depth of the compression zone and lever arm.
void store_lever_arm(const EngineCall& call, CombinationRecord& c)
{
    const DesignPointRecord& r = *call.record;
    double h = r.thickness, d = c.effectiveDepth, a = c.compressionDepth;
    double ec = c.strainMin, et = c.strainMax;
    if (!(d > 1e-9)) {
        c.xi = 0.0;
        c.zeta = 0.0;
        return;
    }
    if (ec == et) {
        c.xi = (ec == 0.0 || c.steelStrainMax >= ENGINE_EPS) ? 0.0 : h / d;
    } else {
        c.xi = h * ec / (ec - et) / d;
        if (call.current && r.xdLimit > ENGINE_TOL && r.xdLimit < 1.0 &&
            std::fabs(c.xi - r.material.xiLim) < ENGINE_TOL)
            c.status |= COMB_XD_AT_LIMIT;
    }
    c.xi = std::clamp(c.xi, 0.0, 99.0);
    if (ec < 0.0 && c.steelStrainMax < ENGINE_EPS && r.calcMode != 6) {
        c.zeta = 0.6666666666666666 * h / d;
        c.status |= COMB_COMPRESSED_ZETA;
    } else {
        c.zeta = (d - a) / d;
    }
    if (c.zeta < ENGINE_TOL) c.zeta = 0.0;
}

// Steps 5 to 15 and 17 for row i: true when the row was designed.
// compressionMode1: solve compression-member rows in solver mode 1 (the
// second pass of old DIN 1045).
bool design_row(EngineCall& call, int i, const RowSetup& s, bool compressionMode1)
{
    DesignPointRecord& r = *call.record;
    EngineState& st = Engine_State();
    SectionContext& ctx = *call.context;
    BendingDesignRecord& b = *call.bending;
    CombinationRecord& c = r.combinations[i];
    const DesignForceRow& row = r.designLoads.out[i];
    const SteelLayer& steel0 = r.material.steel[0];
    const double h = r.thickness;
    const double f1 = row.w[0];
    // The old-code factor iteration keys on the fourth element of the row,
    // which the force transformation writes 0.
    const double f2 = call.current ? 0.0 : row.w[3];
    double N = 0.0, M = 0.0;
    const bool minimumEccentricity = Engine_Row_Forces(call, i, N, M);
    const double limit = st.compressionLimit;
    double g = f1 > ENGINE_TOL ? f1 : 1.75;
    double factor = f1;

    for (int pass = 0;; ++pass) {
        c.status = 0;
        c.status2 = minimumEccentricity ? static_cast<int32_t>(COMB2_MIN_ECCENTRICITY) : 0;
        if (!call.current && f1 > ENGINE_TOL) c.status |= COMB_OWN_SAFETY_FACTOR;
        if (s.cracking) c.status |= COMB_MINIMUM_GOVERNS;
        if (s.concentric) c.status |= COMB_CONCENTRIC_STRAIN;
        c.mainLayer = -1;
        c.strainMin = c.steelStrainMax = c.steelStrainMin = c.strainMax = 0.0;
        c.xi = 0.0;
        c.zeta = 1.0;
        st.sectionInput[0] = N;
        st.sectionInput[1] = M;

        int solverMode = 0;
        auto classify_compression = [&] {
            if (N < -ENGINE_TOL && h > 0.0) {
                double e = 100.0 / h * std::fabs(M / N);
                if (e < limit) {
                    c.status |= COMB_COMPRESSION_MEMBER | COMB_COMPRESSION_MEMBER_CLASS;
                    c.status2 |= COMB2_COMPRESSION_RANGE;
                } else if (e < 10.0 * limit) {
                    c.status2 |= COMB2_COMPRESSION_RANGE;
                }
            }
        };
        st.strainLimitBlock[2] = steel0.epsUk;
        switch (r.designMode) {
        case 1:
            st.strainLimitBlock[2] = steel0.epsLim;
            classify_compression();
            if (N > ENGINE_TOL) {
                double at = M / N * 100.0 + r.centroidDepth;
                if (at >= s.top - ENGINE_EPS && at <= h - s.bottom + ENGINE_EPS)
                    st.strainLimitBlock[2] = steel0.epsUk;
            }
            break;
        case 0: classify_compression(); break;
        case 3: solverMode = 1; break;
        default: break;
        }
        if (compressionMode1 && (c.status & COMB_COMPRESSION_MEMBER) && (r.designMode == 0 || r.designMode == 1))
            solverMode = 1;

        set_existing_bars(call, i);

        bool characteristic = s.cracking && call.current && r.calcMode != 6;
        if (characteristic) set_steel_laws(ctx, r.material, true);
        int rc = st.bendingSolver(&ctx, N, M, factor, solverMode, &b);
        if (characteristic) set_steel_laws(ctx, r.material, false);
        // The solver reports the context's two bars with the design (their
        // areas 0 when it took the design without them): they belong to the
        // bottom and the top layer.
        if (b.barCount == 2) {
            b.areaLower += b.barArea[0];
            b.areaUpper += b.barArea[1];
            b.areaTotal = b.areaUpper + b.areaLower;
        }
        if (call.current && i < call.firstMinimumRow && r.designMode == 2 && rc == 0) {
            c.status |= COMB_SOLVER_STATUS_ZERO;
            if (call.existingBars) ctx.barArea[0] = ctx.barArea[1] = 0.0;
        }

        bool failed = rc > 0 || rc == -4;
        if (!failed && rc == -1) {
            double a = std::max(b.areaUpper, b.areaLower);
            b.areaUpper = b.areaLower = a;
            b.areaTotal = 2.0 * a;
            c.status |= COMB_NO_UNSYMMETRIC_SOLUTION;
            st.barArea[0] = st.barArea[1] = a;
            // The symmetric areas already hold the existing bars.
            if (call.existingBars) ctx.barArea[0] = ctx.barArea[1] = 0.0;
            double e1 = 0.0, e2 = 0.0;
            if (Calc_Dehnungszustand(&ctx, st.barArea, st.barDepth, 2, N, M, 0, &e1, &e2) > 0) {
                failed = true;
            } else {
                b.epsTop = e1;
                b.epsBottom = e2;
                b.epsUpper = Strain_On_Line(0.0, e1, ctx.height, e2, ctx.layerDepthUpper);
                b.epsLower = Strain_On_Line(0.0, e1, ctx.height, e2, ctx.layerDepthLower);
                lever_positions(ctx, st.barArea, st.barDepth, b);
            }
        }
        if (!failed && r.designMode == 4 && b.areaTotal > ENGINE_EPS) failed = true;
        if (failed) {
            mark_failed(c, f1);
            return false;
        }

        double ratio = r.thicknessM > 0.0 ? (b.areaUpper + b.areaLower) / r.thicknessM * 100.0 : 0.0;
        if (b.flags & 0x1u) c.status |= COMB_MINIMUM_GOVERNS;
        if (f2 >= ENGINE_EPS && ratio > r.minRatioSwitch + ENGINE_TOL &&
            !Above_Largest_Ratio(r.maxRatioPercent, ratio) &&
            std::fabs(b.gamma - g) >= ENGINE_TOL) {
            if (b.gamma < ENGINE_EPS) {
                mark_failed(c, f1);
                return false;
            }
            if (pass >= 9) {
                c.status |= COMB_SAFETY_ITERATION_LIMIT;
                return false;
            }
            g = b.gamma;
            factor = g;
            continue;
        }
        break;
    }

    c.gamma = f1 > ENGINE_TOL ? f1 : b.gamma;
    c.area[1] = b.areaUpper > ENGINE_EPS ? b.areaUpper * 1e4 : b.areaUpper;
    c.area[0] = b.areaLower > ENGINE_EPS ? b.areaLower * 1e4 : b.areaLower;
    c.areaBeforeMinimum[0] = c.area[0];
    c.areaBeforeMinimum[1] = c.area[1];
    store_strain_state(r, s, b, c);

    if (h > 0.0) {
        if (N < -ENGINE_TOL) {
            double e = std::fabs(M / N) * 100.0 / h;
            if (e < limit) {
                c.status |= COMB_COMPRESSION_MEMBER_CLASS;
                c.status2 |= COMB2_COMPRESSION_RANGE;
            } else if (e < 10.0 * limit) {
                c.status2 |= COMB2_COMPRESSION_RANGE;
            }
        } else if (N > ENGINE_TOL && std::fabs(M / N) * 100.0 / h < st.tensionLimit) {
            c.status |= COMB_TENSION_MEMBER;
        }
    }
    store_lever_arm(call, c);
    return true;
}

}  // namespace

bool Engine_Concentric_Compression(const EngineCall& call, double N, double M)
{
    const double h = call.record->thickness;
    return call.current && !call.annexValues && !call.lightweight && N < -ENGINE_TOL && h > 0.0 &&
           std::fabs(M / N) / h < ENGINE_TOL && std::fabs(call.epsC2Start + 0.002) < 1e-6;
}

int Engine_Row_Direction(const EngineCall& call, int i)
{
    // A beam section has a single direction for its two cracking rows.
    if (is_cracking_row(call, i) && call.record->calcMode != 6)
        return call.directions < 2 || i - call.firstMinimumRow < call.layerCount / 2 ? 1 : 2;
    int rpc = call.rowsPerCombination;
    int perDirection = rpc / call.directions;
    if (perDirection < 1) perDirection = 1;
    return i % rpc < perDirection ? 1 : 2;
}

int Engine_Row_Layers(EngineCall& call, int i)
{
    const DesignPointRecord& r = *call.record;
    SectionContext& ctx = *call.context;
    EngineState& st = Engine_State();
    const int direction = Engine_Row_Direction(call, i);
    const double top = direction == 1 ? r.axisTop1 : r.axisTop2;
    const double bottom = direction == 1 ? r.axisBottom1 : r.axisBottom2;
    ctx.layerDepthUpper = top * 0.01;
    ctx.layerDepthLower = (r.thickness - bottom) * 0.01;
    st.barDepth[1] = ctx.layerDepthUpper;
    st.barDepth[0] = ctx.layerDepthLower;
    return direction == 1 ? 0 : call.layerCount / 2;
}

void Engine_Design_Loop(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    for (int i = 0; i < r.designLoads.outCount; ++i) {
        RowSetup s = set_up_row(call, i);
        if (s.cracking && i == call.firstMinimumRow) {
            Engine_Select_Cracking_Rows(call);
            // A beam section may have lost both of its cracking rows.
            if (i >= r.designLoads.outCount) break;
            s = set_up_row(call, i);
        }
        CombinationRecord& c = r.combinations[i];
        if (!design_row(call, i, s, false)) continue;
        if (s.cracking) {
            c.minimumArea[0] = c.area[0];
            c.minimumArea[1] = c.area[1];
            continue;
        }
        Engine_Row_Minimum(call, i);
        Engine_Row_Envelope(call, i);

        // Old DIN 1045: a row whose minimum governs is designed once more
        // without the minimum ratio; the envelope stays as it is.
        if (!call.current && (c.status & COMB_MINIMUM_GOVERNS)) {
            bool tensionOnly = c.strainMin >= 0.0;
            if (tensionOnly || r.shearEnable != 0) {
                uint32_t bits = COMB_ABOVE_MAX_RATIO | COMB_OPPOSITE_LAYER_LARGER;
                if (!tensionOnly) bits |= COMB_MINIMUM_GOVERNS;
                uint32_t keep = static_cast<uint32_t>(c.status) & bits;
                call.context->minFactor = 0.0;
                bool designed = design_row(call, i, s, !tensionOnly);
                call.context->minFactor = r.minRatioSwitch;
                if (designed) c.status |= static_cast<int32_t>(keep);
            }
        }
    }
}
