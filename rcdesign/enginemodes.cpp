// Engine paths for beam sections and given reinforcement (see enginemodes.h).
// The bars of the module arrays stand for the given reinforcement: two bars
// (bottom, top layer) or the bars of a ring. Rows of a plane element take the
// two layers of their reinforcement direction. Nothing is allocated per row.
#include "rcdesign/enginemodes.h"

#include <algorithm>
#include <cmath>

#include "material/failstate.h"
#include "material/grosssect.h"
#include "material/lawplot.h"
#include "material/strainstate.h"
#include "material/stripforce.h"
#include "nad/nadec2.h"
#include "platform/dadovarevaz.h"
#include "rcdesign/beamoutline.h"
#include "rcdesign/beamvalues.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"

namespace {

const double NO_ROWS_FACTOR = 1000000.0;    // minLoadFactor without a determined row
const double MAX_LOAD_FACTOR = 1000.0;
const double LOW_LOAD_FACTOR = 0.995;       // below: status 0x200
const double ACCEPTED_LOAD_FACTOR = 0.999;  // from here on the point holds (stored as 1.0 up to 1.0)
const double OLD_DIN_START = 1.75;
const double OLD_DIN_STEP = 0.009;          // the factor has settled when it changes by less
const int OLD_DIN_PASSES = 10;
const double PLAIN_TENSILE_LIMIT = 0.3;     // MN/m²
const double AREA_STEP = 1e-5;              // m² per bar and retry of the strain state
const int AREA_RETRIES = 100;
const double PLANE_LAYER_LIMIT = 0.001;     // m²: plane-element layers below it are raised

bool plane_element(const DesignPointRecord& r) { return r.calcMode >= 5 && r.calcMode <= 7; }

// Section depth (cm): the diameter of a ring, else the height.
double section_depth(const DesignPointRecord& r) { return r.calcMode == 3 ? 2.0 * r.thickness : r.thickness; }

// The bars of row i: a plane element takes the two layers of the row's
// direction from the per-layer areas `areas` at the depths of its axis
// distances (offset receives the direction's first layer); a beam section
// keeps the bars of the set-up.
void row_bars(EngineCall& call, int i, const LayerValues& areas, int& offset)
{
    offset = 0;
    if (!plane_element(*call.record)) return;
    EngineState& st = Engine_State();
    offset = Engine_Row_Layers(call, i);
    st.barArea[0] = areas.v[offset];
    st.barArea[1] = areas.v[offset + 1];
}

double bar_strain(const SectionContext& ctx, double epsTop, double epsBottom, double depth)
{
    return Strain_On_Line(0.0, epsTop, ctx.height, epsBottom, depth);
}

// Smallest and largest strain over the bars that carry steel (over all bars
// when none does): false without bars.
bool bar_strain_range(const EngineCall& call, double epsTop, double epsBottom, double& lo, double& hi)
{
    const EngineState& st = Engine_State();
    bool any = false;
    for (int pass = 0; pass < 2 && !any; ++pass) {
        for (int k = 0; k < call.barCount; ++k) {
            if (pass == 0 && !(st.barArea[k] > 0.0)) continue;
            const double e = bar_strain(*call.context, epsTop, epsBottom, st.barDepth[k]);
            lo = any ? std::min(lo, e) : e;
            hi = any ? std::max(hi, e) : e;
            any = true;
        }
    }
    return any;
}

// Edge and bar strains of a row (per mille) and its compressed side.
void store_strains(const EngineCall& call, CombinationRecord& c, double epsTop, double epsBottom)
{
    c.strainMin = std::min(epsTop, epsBottom) * 1000.0;
    c.strainMax = std::max(epsTop, epsBottom) * 1000.0;
    double lo = 0.0, hi = 0.0;
    bar_strain_range(call, epsTop, epsBottom, lo, hi);
    c.steelStrainMin = lo * 1000.0;
    c.steelStrainMax = hi * 1000.0;
    c.compressionSide = epsTop <= epsBottom ? 90.0 : 270.0;
}

void row_failed(CombinationRecord& c)
{
    c.status |= static_cast<int32_t>(COMB_NOT_DESIGNED);
    c.loadFactor = -1.0;
}

void start_row(CombinationRecord& c, bool raised)
{
    c.status = 0;
    c.status2 = raised ? static_cast<int32_t>(COMB2_MIN_ECCENTRICITY) : 0;
    c.strainMin = c.steelStrainMax = c.steelStrainMin = c.strainMax = 0.0;
    c.compressionSide = 0.0;
}

// ---- runMode 1

// Principal tensile stress limit of plain concrete (MN/m²).
double plain_limit(const MaterialModel& m)
{
    if (Eurocode_Norm_Code(m.code) && m.ec2Block && m.gammaC > 0.0)
        return m.ec2Block->alpha_ct_pl * m.concrete[0].fctk005 / m.gammaC;
    return PLAIN_TENSILE_LIMIT;
}

// Plain concrete without compression: the uncracked section's principal
// tensile stress against the limit. The load factor is the limit over the
// stress (1000 at most); false when the stress exceeds the limit.
bool plain_stress_check(const EngineCall& call, double N, double M, double V, double& factor)
{
    const DesignPointRecord& r = *call.record;
    const int type = r.calcMode >= 0 && r.calcMode <= 3 ? r.calcMode : 0;
    double sigma1 = 0.0, sigma2 = 0.0, tau = 0.0, sum = 0.0;
    if (!Calc_Hauptspannungen(type, r.thickness, r.stripWidth, r.beamDims1[0], r.beamDims2[0], r.beamDims1[1],
                              r.beamDims2[1], N, M, V, &sigma1, &sigma2, &tau, &sum))
        return false;
    const double limit = plain_limit(r.material);
    if (!std::isfinite(sigma1) || sigma1 > limit + ENGINE_TOL) return false;
    factor = sigma1 > limit / MAX_LOAD_FACTOR ? std::min(limit / sigma1, MAX_LOAD_FACTOR) : MAX_LOAD_FACTOR;
    return true;
}

enum class RowOutcome { Determined, Failed, NotSettled };

// Load factor of one row with the current bars.
RowOutcome row_load_factor(EngineCall& call, int i, double N, double M, CombinationRecord& c)
{
    DesignPointRecord& r = *call.record;
    const EngineState& st = Engine_State();
    const DesignForceRow& row = r.designLoads.out[i];
    const double f1 = row.w[0];
    c.gamma = f1;
    if (r.designMode == 4 && N <= ENGINE_TOL) {
        double factor = 0.0;
        if (!plain_stress_check(call, N, M, row.w[7], factor)) return RowOutcome::Failed;
        c.loadFactor = factor;
        return RowOutcome::Determined;
    }
    // Old DIN 1045 designs for g times the forces; without a factor of its
    // own the row follows the factor of its steel strain.
    const bool oldDin = !call.current;
    const bool iterate = oldDin && f1 <= ENGINE_TOL;
    double g = oldDin ? (iterate ? OLD_DIN_START : f1) : 1.0;
    double lambda = 0.0, epsTop = 0.0, epsBottom = 0.0;
    for (int pass = 0;; ++pass) {
        int rc = Iterate_Dehnungszustand(call.context, st.barArea, st.barDepth, call.barCount, g * N, g * M, 0,
                                         &lambda, &epsTop, &epsBottom);
        if (rc >= 1 || !(lambda > ENGINE_TOL) || !std::isfinite(epsTop) || !std::isfinite(epsBottom))
            return RowOutcome::Failed;
        if (!iterate) break;
        double lo = 0.0, hi = -1.0;
        const double steel = bar_strain_range(call, epsTop, epsBottom, lo, hi) ? hi : -1.0;
        const double next = Engine_Old_Din_Factor(steel);
        if (std::fabs(next - g) < OLD_DIN_STEP) break;
        if (pass + 1 >= OLD_DIN_PASSES) return RowOutcome::NotSettled;
        g = next;
    }
    if (oldDin) c.gamma = g;
    c.loadFactor = std::min(lambda, MAX_LOAD_FACTOR);
    store_strains(call, c, epsTop, epsBottom);
    return RowOutcome::Determined;
}

// ---- runMode 2

// Depth of the compression zone, effective depth and lever arm of a strain
// state: d the farthest bar from the compressed face, a the resultant of the
// concrete compression measured from that face (cm).
void store_lever_arm(const EngineCall& call, CombinationRecord& c, double epsTop, double epsBottom)
{
    const SectionContext& ctx = *call.context;
    const EngineState& st = Engine_State();
    const bool topCompressed = epsTop <= epsBottom;
    const double H = ctx.height * 100.0;
    double d = 0.0;
    for (int k = 0; k < call.barCount; ++k) {
        if (!(st.barArea[k] > 0.0)) continue;
        const double fromFace = topCompressed ? st.barDepth[k] * 100.0 : H - st.barDepth[k] * 100.0;
        d = std::max(d, fromFace);
    }
    if (!(d > ENGINE_TOL)) d = H;
    ConcreteLaw law = ctx.concreteLaw;
    law.tensileStrength = 0.0;
    double nc = 0.0, mc = 0.0;
    Calc_Betonkraefte(&law, ctx.stripCount, ctx.zTop, ctx.zBottom, ctx.widthSlope, ctx.widthAtZero, epsTop,
                      epsBottom, 0.0, ctx.height, &nc, &mc);
    double a = 0.0;
    if (std::fabs(nc) >= 1e-5 && std::isfinite(mc / nc)) a = topCompressed ? mc / nc * 100.0 : H - mc / nc * 100.0;
    const double ec = std::min(epsTop, epsBottom), et = std::max(epsTop, epsBottom);
    double x = 0.0;
    if (ec < 0.0) x = et > ec && et > 0.0 ? H * ec / (ec - et) : H;
    c.effectiveDepth = d;
    c.compressionDepth = a;
    c.xi = d > 0.0 ? std::clamp(x / d, 0.0, 99.0) : 0.0;
    c.zeta = d > 0.0 ? (d - a) / d : 0.0;
    if (!(c.zeta >= ENGINE_TOL)) c.zeta = 0.0;
}

// The two stress-strain plots of the strain-state path: false when one
// could not be written.
bool write_plots(const EngineCall& call, FILE* doc)
{
    const SectionContext& ctx = *call.context;
    DAD_setMarginsCM(doc, 1, 0.4, 0.0);
    bool ok = Plot_Spannungsdehnungslinie(doc, 16.0, 3.0, 0, 0, &ctx.concreteLaw, nullptr, "Beton", -0.05, 0.05) != 0;
    DAD_setYPositionCM(doc, 1, -0.5);
    ok = Plot_Spannungsdehnungslinie(doc, 16.0, 3.0, 0, 0, nullptr, &ctx.lowerLayerLaw, "Bewehrung", -0.05, 0.05) != 0 &&
         ok;
    DAD_setYPositionCM(doc, 1, -0.5);
    return ok;
}

// The areas of the bars of a beam section in the order of the layers
// (bottom, top; a ring: outer, inner).
void beam_layer_areas(const EngineCall& call, LayerValues& areas)
{
    const EngineState& st = Engine_State();
    if (call.record->calcMode != 3) {
        areas.v[LAYER_1U] = st.barArea[0];
        areas.v[LAYER_1O] = st.barArea[1];
        return;
    }
    double inner = 0.0, outer = 0.0;
    for (int k = 0; k < call.barCount; ++k) (k < call.ringInnerBars ? inner : outer) += st.barArea[k];
    areas.v[LAYER_1U] = outer;
    areas.v[LAYER_1O] = inner;
}

}  // namespace

bool Engine_Beam_Section(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    SectionContext& ctx = *call.context;
    EngineState& st = Engine_State();
    double inertia = 0.0, depth = 0.0;
    if (!Calc_Balken_Querschnittswerte(&r, &inertia, &depth)) return true;  // general section: no values
    r.sectionInertia = inertia;
    r.centroidDepth = depth;
    if (!(inertia > 0.0)) return false;
    if (r.calcMode != 3) {
        ctx.zRef = depth * 0.01;
        return true;
    }
    // The ring keeps the centre of its strips; its bars replace the two.
    const double centre = ctx.zRef, outer = ctx.ringDepth1, inner = ctx.ringDepth2;
    const int n = Ring_Stab_Anordnung(centre, outer, inner, r.layerAreas.v[0], r.layerAreas.v[1], st.barDepth,
                                      st.barArea, ENGINE_BAR_MAX);
    if (n < Anzahl_Ringstaebe) return false;
    call.barCount = n;
    call.ringInnerBars = n - Anzahl_Ringstaebe;
    ctx.layerDepthUpper = centre - outer;
    ctx.layerDepthLower = centre + outer;
    return true;
}

bool Engine_Row_Forces(const EngineCall& call, int i, double& N, double& M)
{
    const DesignPointRecord& r = *call.record;
    const DesignForceRow& row = r.designLoads.out[i];
    N = row.w[1];
    M = row.w[2];
    const bool beam = r.calcMode >= 0 && r.calcMode <= 4;
    if (!call.eurocode || r.minEccentricity == 0 || !beam || !(N < -ENGINE_TOL)) return false;
    const double h = section_depth(r);
    const double e0 = h < 60.0 ? 0.02 : h / 3000.0;  // m
    if (!(std::fabs(M / N) * 100.0 < e0 * 100.0 - ENGINE_TOL)) return false;
    // A moment of about zero acts towards the face of the larger section
    // modulus: the nearer the centroid lies to the top face, the larger the
    // modulus there, and a positive moment compresses the top face.
    double sign = M < 0.0 ? -1.0 : 1.0;
    if (std::fabs(M) < ENGINE_TOL)
        sign = (r.calcMode == 1 || r.calcMode == 2) && r.centroidDepth > r.thickness / 2.0 ? -1.0 : 1.0;
    M = sign * e0 * std::fabs(N);
    return true;
}

double Engine_Old_Din_Factor(double steelStrain)
{
    if (steelStrain > 0.003) return 1.75;
    if (steelStrain < -1e-6) return 2.1;
    return 2.1 - steelStrain * 1000.0 * 0.11666666666666665;
}

int Engine_Load_Factor_Path(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    EngineState& st = Engine_State();
    const int rows = r.designLoads.outCount;
    double smallest = NO_ROWS_FACTOR;
    bool failed = false, determined = false;
    for (int i = 0; i < rows; ++i) {
        CombinationRecord& c = r.combinations[i];
        double N = 0.0, M = 0.0;
        start_row(c, Engine_Row_Forces(call, i, N, M));
        c.loadFactor = -1.0;
        int offset = 0;
        row_bars(call, i, r.layerAreas, offset);
        st.sectionInput[0] = N;
        st.sectionInput[1] = M;
        switch (row_load_factor(call, i, N, M, c)) {
        case RowOutcome::Failed:
            row_failed(c);
            failed = true;
            continue;
        case RowOutcome::NotSettled:
            c.loadFactor = -1.0;
            c.status |= static_cast<int32_t>(COMB_SAFETY_ITERATION_LIMIT);
            failed = true;
            continue;
        case RowOutcome::Determined: break;
        }
        if (c.loadFactor < LOW_LOAD_FACTOR) c.status |= static_cast<int32_t>(COMB_LOAD_FACTOR_LOW);
        if (c.loadFactor > ENGINE_TOL) {
            smallest = std::min(smallest, c.loadFactor);
            determined = true;
        }
    }
    // Rows none of which could be determined give no load factor at all.
    if (rows > 0 && !determined) smallest = -1.0;
    if (smallest >= ACCEPTED_LOAD_FACTOR && smallest < 1.0) smallest = 1.0;
    r.results.minLoadFactor = smallest;
    return failed || smallest < ACCEPTED_LOAD_FACTOR ? 1 : 0;
}

int Engine_Strain_Path(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    EngineState& st = Engine_State();
    const bool plane = plane_element(r);
    LayerValues areas = r.layerAreas;
    bool failed = false, determined = false;
    for (int i = 0; i < r.designLoads.outCount; ++i) {
        CombinationRecord& c = r.combinations[i];
        double N = 0.0, M = 0.0;
        start_row(c, Engine_Row_Forces(call, i, N, M));
        int offset = 0;
        row_bars(call, i, areas, offset);
        st.sectionInput[0] = N;
        st.sectionInput[1] = M;
        double epsTop = 0.0, epsBottom = 0.0;
        int rc = 1;
        for (int retry = 0;; ++retry) {
            rc = Calc_Dehnungszustand(call.context, st.barArea, st.barDepth, call.barCount, N, M, 0, &epsTop,
                                      &epsBottom);
            if (rc <= 0 || retry == AREA_RETRIES) break;
            for (int k = 0; k < call.barCount; ++k)
                if (!plane || st.barArea[k] < PLANE_LAYER_LIMIT) st.barArea[k] += AREA_STEP;
        }
        if (rc > 0 || !std::isfinite(epsTop) || !std::isfinite(epsBottom)) {
            c.status |= static_cast<int32_t>(COMB_NOT_DESIGNED);
            failed = true;
            continue;
        }
        if (plane) {
            areas.v[offset] = st.barArea[0];
            areas.v[offset + 1] = st.barArea[1];
        }
        r.givenEdgeStrains[0] = epsTop * 1000.0;
        r.givenEdgeStrains[1] = epsBottom * 1000.0;
        store_strains(call, c, epsTop, epsBottom);
        store_lever_arm(call, c, epsTop, epsBottom);
        determined = true;
    }
    if (!plane) beam_layer_areas(call, areas);
    r.baseReinforcement.bottom1 = areas.v[LAYER_1U] * 1e4;
    r.baseReinforcement.top1 = areas.v[LAYER_1O] * 1e4;
    if (determined && st.plotDocument && !write_plots(call, st.plotDocument)) failed = true;
    return failed ? 1 : 0;
}

int Engine_Strain_Resultants(EngineCall& call)
{
    DesignPointRecord& r = *call.record;
    EngineState& st = Engine_State();
    double N = 0.0, M = 0.0;
    const int ok = Calc_Schnittgroessen_Dehnung(call.context, st.barArea, st.barDepth, call.barCount,
                                                r.givenEdgeStrains[0] * 0.001, r.givenEdgeStrains[1] * 0.001, 0,
                                                &N, &M);
    if (ok && std::isfinite(N) && std::isfinite(M)) {
        r.results.givenResultants[0] = N;
        r.results.givenResultants[1] = M;
        return 0;
    }
    r.results.givenResultants[0] = r.results.givenResultants[1] = 0.0;
    if (r.designLoads.outCount > 0 && r.combinations)
        r.combinations[0].status |= static_cast<int32_t>(COMB_NOT_DESIGNED);
    return 1;
}
