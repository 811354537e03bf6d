// Fatigue check of one section: the cyclic test for a stress range, the
// section context, the iterations over all load states with the trackers of
// the bar and concrete stresses, the ratios of the stress ranges with the
// growth of the reinforcement, and the concrete fatigue ratio.
#include "rcchecks/fatigue.h"

#include <algorithm>
#include <cmath>

#include "base/memhelp.h"
#include "material/creep.h"
#include "material/grosssect.h"
#include "material/matsetup.h"
#include "material/mattypes.h"
#include "material/strainstate.h"
#include "material/stripctx.h"
#include "material/stripforce.h"
#include "nad/nadec2.h"
#include "rcchecks/crackcheck.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/engineservice.h"

namespace {

const double kTiny = 1.1920929e-07;
const double kRatioTolerance = 1.0000001192092896;
const int kMaxIterations = 1000;
const int kGlassFibreType = 5;
const double kRangeFactor = 0.43;   // E_cd,max,equ + 0.43 sqrt(1 - R_equ) <= 1
const double kHuge = 1e300;

FatigueState g_fatigue;

bool near(double a, double b) { return std::fabs(a - b) <= 0.001; }

// No stress range: every pair of consecutive states (cyclically) agrees.
bool no_range(const FatigueCheckRecord* r)
{
    int n = r->stateCount;
    bool shear = r->shearFatigue && r->shearForces;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        if (!near(r->normalForces[i], r->normalForces[j]) || !near(r->moments[i], r->moments[j])) return false;
        if (shear && !near(r->shearForces[i], r->shearForces[j])) return false;
    }
    return true;
}

bool all_zero(const FatigueCheckRecord* r)
{
    bool shear = r->shearFatigue && r->shearForces;
    for (int i = 0; i < r->stateCount; ++i) {
        if (std::fabs(r->normalForces[i]) > 0.001 || std::fabs(r->moments[i]) > 0.001) return false;
        if (shear && std::fabs(r->shearForces[i]) > 0.001) return false;
    }
    return true;
}

void clear_results(FatigueCheckRecord* r)
{
    r->maxStress1 = r->maxStress2 = r->minStress1 = r->minStress2 = 0.0;
    r->firstMaxStress1 = r->firstMaxStress2 = r->firstMinStress1 = r->firstMinStress2 = 0.0;
    r->concreteLeast = r->concreteGreatest = r->firstConcreteLeast = r->firstConcreteGreatest = 0.0;
    r->concreteRatio = r->concreteTerm = r->concreteAllowed = 0.0;
    r->stirrupMax = r->stirrupMin = r->shearMin = r->shearMax = 0.0;
    r->shearMinRef = r->shearMaxRef = r->shearRatio = r->shearTerm = r->shearAllowed = 0.0;
}

struct Bars {
    int count = 0;
    int outer = 0;                  // first bar of the outer ring (ring) / layer 1 bar
    int inner = 0;                  // bars of the inner ring
};

// Bars of the section for the areas as1 and as2 (ring: 32 outer bars of
// layer 1 and the inner ring of layer 2 in front of them).
Bars place_bars(SectionContext* ctx, const FatigueCheckRecord* r, bool ring, double zs)
{
    FatigueState& s = g_fatigue;
    Bars b;
    if (!ring) {
        ctx->zRef = zs * 0.01;
        s.barDepth[0] = ctx->layerDepthLower;
        s.barDepth[1] = ctx->layerDepthUpper;
        s.barArea[0] = r->as1 * 1e-4;
        s.barArea[1] = r->as2 * 1e-4;
        b.count = 2;
        b.outer = 0;
        return b;
    }
    double c = ctx->zRef, R = ctx->ringDepth1, R2 = ctx->ringDepth2;
    if (r->flangeThickness > 0.0 && r->as2 > 1e-5 && r->as1 > r->as2 - 0.001) {
        // At least one inner bar: none would lose the inner layer's area.
        double k = std::floor(32.0 * r->as2 / r->as1);
        b.inner = static_cast<int>(std::clamp(k, 1.0, 32.0));
    }
    for (int j = 0; j < b.inner; ++j) {
        s.barDepth[j] = b.inner == 1 ? c : c + R2 * std::sin(j * 2.0 * M_PI / b.inner);
        s.barArea[j] = r->as2 * 1e-4 / b.inner;
    }
    b.outer = b.inner;
    for (int j = 0; j < 32; ++j) {
        s.barDepth[b.inner + j] = c + R * std::sin(j * 0.19634954084936207);
        s.barArea[b.inner + j] = r->as1 * 1e-4 / 32.0;
    }
    b.count = b.inner + 32;
    ctx->layerDepthUpper = c - R;
    ctx->layerDepthLower = c + R;
    return b;
}

void reset_trackers(int bars, int strips)
{
    FatigueState& s = g_fatigue;
    for (int k = 0; k < bars; ++k) {
        s.barMax[k] = -kHuge;
        s.barMin[k] = kHuge;
    }
    for (int k = 0; k < strips; ++k) {
        s.topMax[k] = s.bottomMax[k] = -kHuge;
        s.topMin[k] = s.bottomMin[k] = kHuge;
    }
}

void widen(double& mx, double& mn, double v)
{
    mx = std::max(mx, v);
    mn = std::min(mn, v);
}

// Largest and smallest stress of a layer from its bars (the bar with the
// largest range of a ring).
void layer_extremes(int first, int count, double* mx, double* mn)
{
    FatigueState& s = g_fatigue;
    *mx = *mn = 0.0;
    double best = -1.0;
    for (int k = first; k < first + count; ++k) {
        if (s.barMax[k] < s.barMin[k]) continue;
        double range = s.barMax[k] - s.barMin[k];
        if (range > best) {
            best = range;
            *mx = s.barMax[k];
            *mn = s.barMin[k];
        }
    }
}

// Ratio of the elastic stress E_s eps of a bar to the yield strength of its
// law: above 1 the bar yields in the state, and its stress from the law is
// no longer the stress of the cracked section that its range needs.
double elastic_ratio(const SteelLaw& law, double eps)
{
    const double fy = eps > 0.0 ? law.fy : law.fyC;
    const double es = eps > 0.0 ? law.es : law.esC;
    return fy > 0.0 ? std::fabs(eps * es) / fy : 0.0;
}

// Largest elastic ratio over the bars first .. first + count - 1.
double layer_yield(const double* ratio, int first, int count)
{
    double q = 0.0;
    for (int k = first; k < first + count; ++k) q = std::max(q, ratio[k]);
    return q;
}

// Strain state of a state's forces for its stresses. The strain-state
// solver stops where the misfit of its forces lies within a fixed 0.0025
// (kN, kNm per strip): under forces of a few kN/m that is some per cent of
// them, and a layer's stress, whose range is held against the permissible
// one, is off by as much (0.2 cm²/m under 1.4 kN/m came out 1.7 % above the
// limit). Where the misfit exceeds a millionth of the forces, Newton steps on
// the section's resultants bring it within a part in 10^10 of them; a state
// within a millionth already keeps the solver's strains (its stresses are
// as close as they are printed).
int state_strains(const SectionContext* ctx, const double* areas, const double* depths, int count, double N,
                  double M, double* et, double* eb)
{
    const int status = Calc_Dehnungszustand(ctx, areas, depths, count, N, M, 0, et, eb);
    if (status != 0) return status;
    const double h = ctx->height;
    const double scale = std::fabs(N) + std::fabs(M) / h;
    auto misfit = [&](double t, double b, double* rn, double* rm) {
        double n = 0.0, m = 0.0;
        Calc_Schnittgroessen_Dehnung(ctx, areas, depths, count, t, b, 0, &n, &m);
        *rn = n - N;
        *rm = m - M;
        return std::fabs(*rn) + std::fabs(*rm) / h;
    };
    double t = *et, b = *eb, rn = 0.0, rm = 0.0;
    double r = misfit(t, b, &rn, &rm);
    if (!(r > 1e-6 * scale)) return 0;
    for (int it = 0; it < 50 && r > 1e-10 * scale; ++it) {
        // Forward differences: exact within a linear piece of the laws.
        const double d = 1e-12 + 1e-7 * std::max(std::fabs(t), std::fabs(b));
        double n1, m1, n2, m2;
        misfit(t + d, b, &n1, &m1);
        misfit(t, b + d, &n2, &m2);
        const double j00 = (n1 - rn) / d, j01 = (n2 - rn) / d, j10 = (m1 - rm) / d, j11 = (m2 - rm) / d;
        const double det = j00 * j11 - j01 * j10;
        if (!(std::fabs(det) > 0.0)) break;
        const double dt = -(rn * j11 - rm * j01) / det, db = -(j00 * rm - j10 * rn) / det;
        // Each step halved while it does not lessen the misfit (the
        // compression zone may change on the way).
        double f = 1.0, sn = 0.0, sm = 0.0, q = misfit(t + dt, b + db, &sn, &sm);
        for (int half = 0; half < 40 && !(q < r); ++half) {
            f /= 2.0;
            q = misfit(t + f * dt, b + f * db, &sn, &sm);
        }
        if (!(q < r)) break;
        t += f * dt;
        b += f * db;
        r = q;
        rn = sn;
        rm = sm;
    }
    *et = t;
    *eb = b;
    return 0;
}

// Depth of the compression zone of every state (cm) with the areas the
// check ends with, for the lever arm of the shear part: the shear design
// reads a section's state from it as it reads that of the bending design
// in the design check. A state without forces or without a strain state
// is not known (-1).
void state_zones(SectionContext* ctx, FatigueCheckRecord* r, double zs, double* zone)
{
    FatigueState& s = g_fatigue;
    const Bars bars = place_bars(ctx, r, false, zs);
    const double pre = ctx->concreteLaw.preStrain;
    for (int i = 0; i < r->stateCount; ++i) {
        zone[i] = -1.0;
        const double N = r->normalForces[i], M = r->moments[i];
        if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) continue;
        double et = 0.0, eb = 0.0;
        if (state_strains(ctx, s.barArea, s.barDepth, bars.count, N, M, &et, &eb) != 0) continue;
        // The concrete's stress at a strain is that of the strain plus its
        // pre-strain (the shortening of a shrinkage it is held from), as in
        // the strain state: it is compressed where that sum lies below 0.
        zone[i] = Compression_Zone_Depth(et + pre, eb + pre, r->depth);
    }
}

}  // namespace

FatigueState& Fatigue_State() { return g_fatigue; }

void Reset_Fatigue_State() { g_fatigue = FatigueState{}; }

double Fatigue_Design_Strength(double fck, double gammaCFat, double alphaCC, double k1, int startAge)
{
    if (!(gammaCFat > 0.0)) return 0.0;
    double t = startAge < 1 ? 28.0 : static_cast<double>(startAge);
    double betaCC = Calc_Beta_CC(0, t);
    return k1 * betaCC * (alphaCC * fck / gammaCFat) * (1.0 - 0.004 * fck);
}

double Fatigue_Stress_Factor(const FatigueCheckRecord* r)
{
    if (r->simplified) return 1.0;
    return Fatigue_Annex_Block(r->material)->gamma_f_fat;
}

double Fatigue_Allowed_Ratio(double lowerRatio, double fck)
{
    return std::min(0.5 + 0.45 * lowerRatio, fck < 54.9 ? 0.9 : 0.8);
}

void Fatigue_Concrete_Ratio(FatigueCheckRecord* r, const double* sMin, const double* sMax, int count, double fck)
{
    r->concreteRatio = r->concreteTerm = r->concreteAllowed = 0.0;
    r->concreteLeast = r->concreteGreatest = 0.0;
    double fcd = r->fcdFat;
    if (!(fcd > 0.0)) {
        // No fatigue strength to compare with: not determinable.
        r->concreteRatio = -1.0;
        return;
    }
    double best = -kHuge;
    if (!r->simplified) {
        for (int i = 0; i < count; ++i) {
            double R = sMax[i] <= 0.001 ? 1.0 : sMin[i] / sMax[i];
            double E = sMax[i] / fcd + kRangeFactor * std::sqrt(std::max(0.0, 1.0 - R));
            if (E > best) {
                best = E;
                r->concreteRatio = r->concreteTerm = E;
                r->concreteAllowed = 1.0;
                r->concreteLeast = sMin[i];
                r->concreteGreatest = sMax[i];
            }
        }
    } else {
        // sigma_c,max / f_cd,fat <= 0.5 + 0.45 sigma_c,min / f_cd,fat <= 0.9
        // (0.8 above C50/60): the bound caps the allowed value; a high lower
        // stress does not lift the check out of the rule.
        for (int i = 0; i < count; ++i) {
            double allowed = Fatigue_Allowed_Ratio(sMin[i] / fcd, fck);
            double term = sMax[i] / fcd;
            double ratio = term / allowed;
            if (ratio > best) {
                best = ratio;
                r->concreteRatio = ratio;
                r->concreteTerm = term;
                r->concreteAllowed = allowed;
                r->concreteLeast = sMin[i];
                r->concreteGreatest = sMax[i];
            }
        }
    }
    if (r->concreteRatio > 1.0 && r->concreteRatio <= 1.001) r->concreteRatio = 1.0;
}

int Calc_Ermuedungsnachweis(int code, FatigueCheckRecord* r)
{
    if (!r) return 1;
    FatigueState& s = g_fatigue;
    s.iterations = 0;
    const int type = r->sectionType >= 5 && r->sectionType <= 7 ? 0 : r->sectionType;
    const bool ring = type == 3;
    const double step = ring ? 1.0 : 0.1;
    clear_results(r);
    MaterialModel* model = r->material;

    // States.
    if (r->stateCount < 2 || !r->normalForces || !r->moments || (r->shearFatigue && !r->shearForces)) {
        r->as1 = r->as2 = -1.0;
        return 1;
    }
    if (no_range(r)) return 0;
    if (code != 0 && !r->steelFatigue && !r->concreteFatigue) return 0;

    bool fail = !model || !model->concrete || model->concreteCount < 1 || !model->steel || model->steelCount < 2;
    if (!fail)
        for (int k = 0; k < 2; ++k)
            if (model->steel[k].typeNo == kGlassFibreType) fail = true;
    if (type < 0 || type > 3) fail = true;
    // Without a positive permissible range the steel ratios have no meaning.
    if (r->steelFatigue && r->increaseMode != 0 && !(r->steelRange > 0.0)) fail = true;
    if (fail) {
        r->as1 = r->as2 = -1.0;
        return 1;
    }
    const double F = Fatigue_Stress_Factor(r);
    const double fyd1 = model->steel[0].fyd;
    const double fyd2 = r->sectionType >= 5 && r->sectionType <= 7 ? model->steel[1].fyd : fyd1;

    // Gross values and section context.
    double depth = ring ? 2.0 * r->depth : r->depth;
    double A = 0.0, I = 0.0, zs = 0.0;
    Calc_Querschnittswerte(type, r->depth, r->width, r->flangeThickness, r->flangeWidth, r->flange2Thickness,
                           r->flange2Width, &A, &I, &zs, nullptr, nullptr);
    SectionContext* ctx = nullptr;
    const int ok = New_Check_Section_Context("nwcalc_15", "null", type, r->depth, r->width, r->flangeThickness,
                                             r->flangeWidth, r->flange2Thickness, r->flange2Width, r->axisTop,
                                             r->axisBottom, model, &ctx);
    if (!ok || !(A > 0.0) || !(I > 0.0) || ctx->stripCount < 1 || ctx->stripCount > FATIGUE_TRACKERS) {
        if (ctx) Mem_Free("nwcalc_15", __LINE__, "null", ctx);
        r->as1 = r->as2 = -1.0;
        return 1;
    }
    const ConcreteLaw& law = ctx->concreteLaw;
    const double pre = law.preStrain;
    const bool preStrain = std::fabs(pre) > kTiny;
    const int strips = ctx->stripCount;
    const double h = ctx->height;
    if (!preStrain && all_zero(r)) {
        Mem_Free("nwcalc_15", __LINE__, "null", ctx);
        return 0;
    }

    double mx1 = 0, mn1 = 0, mx2 = 0, mn2 = 0;
    double yieldRatio[FATIGUE_TRACKERS] = {};   // per bar, over the states of a pass
    double yield1 = 0.0, yield2 = 0.0;          // per layer
    int tries = 0;                  // strain states and retries against the limit
    for (int iter = 0;; ++iter) {
        if (iter >= kMaxIterations) {
            r->as1 = -2.0;
            break;
        }
        s.iterations = iter + 1;
        if (A <= r->as1 + r->as2) {
            r->as1 = -2.0;
            break;
        }
        Bars bars = place_bars(ctx, r, ring, zs);
        bool failed = false;
        // Every state's stresses belong to the areas the pass ends with: an
        // area raised inside the pass (a state without a strain state, or
        // the first areas of a section without reinforcement) makes the
        // states before it stale, so the pass runs again with the raised
        // areas until none grows in it.
        for (bool again = true; again && !failed;) {
            again = false;
            reset_trackers(64, strips);
            std::fill(yieldRatio, yieldRatio + FATIGUE_TRACKERS, 0.0);
            for (int i = 0; i < r->stateCount && !failed; ++i) {
                double N = r->normalForces[i], M = r->moments[i];
                if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) {
                    for (int k = 0; k < bars.count; ++k) widen(s.barMax[k], s.barMin[k], 0.0);
                    for (int k = 0; k < strips; ++k) {
                        widen(s.topMax[k], s.topMin[k], 0.0);
                        widen(s.bottomMax[k], s.bottomMin[k], 0.0);
                    }
                    continue;
                }
                if (!preStrain && r->as1 + r->as2 < 0.001) {
                    double sTop = N / A * 10.0 - M / I * zs * 1000.0;
                    double sBot = N / A * 10.0 + M / I * (depth - zs) * 1000.0;
                    if (sTop > 0.0 || sBot > 0.0) {
                        if (ring || sTop <= 0.0) r->as1 = step;
                        else {
                            r->as2 = step;
                            if (sBot > 0.0) r->as1 = step;
                        }
                        again = again || i > 0;
                    }
                    bars = place_bars(ctx, r, ring, zs);
                }
                double et = 0.0, eb = 0.0;
                int status = state_strains(ctx, s.barArea, s.barDepth, bars.count, N, M, &et, &eb);
                bool grow = false;
                if (status > 0) {
                    if (r->increaseMode == 0) {
                        failed = true;
                        break;
                    }
                    grow = true;
                } else if (preStrain && r->as1 + r->as2 < 0.001 && r->increaseMode != 0 && (et > kTiny || eb > kTiny)) {
                    grow = true;
                }
                if (grow) {
                    if (et > kTiny || eb > kTiny) {
                        if (et > kTiny) (ring ? r->as1 : r->as2) += step;
                        if (eb > kTiny && !(ring && et > kTiny)) r->as1 += step;
                    } else if (et == 0.0 && eb == 0.0 && preStrain) {
                        r->as1 += step;
                        if (!ring) r->as2 += step;
                    } else {
                        failed = true;
                        break;
                    }
                    if (++tries > 999 || A <= r->as1 + r->as2) {
                        failed = true;
                        break;
                    }
                    bars = place_bars(ctx, r, ring, zs);
                    again = true;
                    --i;
                    continue;
                }
                for (int k = 0; k < bars.count; ++k) {
                    double e = et + (eb - et) * s.barDepth[k] / h;
                    const SteelLaw* steel = (!ring && k == 1) || (ring && k < bars.outer) ? &ctx->upperLayerLaw
                                                                                          : &ctx->lowerLayerLaw;
                    widen(s.barMax[k], s.barMin[k], 0.001 * Calc_Stahlspannung(steel, &law, e));
                    yieldRatio[k] = std::max(yieldRatio[k], elastic_ratio(*steel, e));
                }
                for (int k = 0; k < strips; ++k) {
                    double e1 = et + (eb - et) * ctx->zTop[k] / h;
                    double e2 = et + (eb - et) * ctx->zBottom[k] / h;
                    // The law adds the pre-strain, as the strain state does.
                    widen(s.topMax[k], s.topMin[k], 0.001 * Calc_Betonspannung(&law, e1));
                    widen(s.bottomMax[k], s.bottomMin[k], 0.001 * Calc_Betonspannung(&law, e2));
                }
            }
        }
        if (failed) {
            r->as1 = -1.0;
            break;
        }

        // Extremes per layer, clamped to the design yield strengths.
        if (ring) {
            layer_extremes(bars.outer, 32, &mx1, &mn1);
            layer_extremes(0, bars.inner, &mx2, &mn2);
            yield1 = layer_yield(yieldRatio, bars.outer, 32);
            yield2 = layer_yield(yieldRatio, 0, bars.inner);
        } else {
            layer_extremes(0, 1, &mx1, &mn1);
            layer_extremes(1, 1, &mx2, &mn2);
            yield1 = yieldRatio[0];
            yield2 = yieldRatio[1];
        }
        if (r->as1 <= 0.001) mx1 = mn1 = 0.0;
        if (r->as2 <= 0.001) mx2 = mn2 = 0.0;
        mx1 = std::clamp(mx1, -fyd1, fyd1);
        mn1 = std::clamp(mn1, -fyd1, fyd1);
        mx2 = std::clamp(mx2, -fyd2, fyd2);
        mn2 = std::clamp(mn2, -fyd2, fyd2);
        if (mx1 < mn1) mx1 = mn1 = 0.0;
        if (mx2 < mn2) mx2 = mn2 = 0.0;

        if (iter == 0) {
            r->firstMaxStress1 = r->as1 < 0.001 ? 0.0 : F * mx1;
            r->firstMinStress1 = r->as1 < 0.001 ? 0.0 : F * mn1;
            r->firstMaxStress2 = r->as2 < 0.001 ? 0.0 : F * mx2;
            r->firstMinStress2 = r->as2 < 0.001 ? 0.0 : F * mn2;
            double least = 0.0, greatest = 0.0;
            for (int k = 0; k < strips; ++k) {
                least = std::max({least, -std::min(s.topMax[k], 0.0), -std::min(s.bottomMax[k], 0.0)});
                greatest = std::max({greatest, -std::min(s.topMin[k], 0.0), -std::min(s.bottomMin[k], 0.0)});
            }
            r->firstConcreteLeast = least;
            r->firstConcreteGreatest = greatest;
        }
        if (code != 0 && !r->steelFatigue) break;
        r->maxStress1 = F * mx1;
        r->minStress1 = F * mn1;
        r->maxStress2 = F * mx2;
        r->minStress2 = F * mn2;
        if (r->increaseMode == 0) break;

        // A layer that yields in a state has a range the clamped stresses
        // understate: it grows as well, by its elastic stress over the yield
        // strength, until every state keeps it elastic and its range is that
        // of the cracked section.
        double q1 = F * (mx1 - mn1) / r->steelRange;
        double q2 = F * (mx2 - mn2) / r->steelRange;
        if (r->as1 > 0.001) q1 = std::max(q1, yield1);
        if (r->as2 > 0.001) q2 = std::max(q2, yield2);
        bool grown = false;
        if (q1 > kRatioTolerance) {
            r->as1 = Crack_Growth(r->as1, q1, iter + 1, step, A);
            grown = true;
        }
        if (q2 > kRatioTolerance) {
            r->as2 = Crack_Growth(r->as2, q2, iter + 1, step, A);
            grown = true;
        }
        if (r->symmetric && !ring && r->as1 > -0.1) r->as1 = r->as2 = std::max(r->as1, r->as2);
        if (r->increaseMode == 2 || !grown) break;
    }

    // Concrete part over every strip edge of the last iteration.
    if (r->as1 > -0.1 && r->concreteFatigue) {
        double sMin[2 * FATIGUE_TRACKERS], sMax[2 * FATIGUE_TRACKERS];
        for (int k = 0; k < strips; ++k) {
            sMin[2 * k] = -std::min(s.topMax[k], 0.0);
            sMax[2 * k] = -std::min(s.topMin[k], 0.0);
            sMin[2 * k + 1] = -std::min(s.bottomMax[k], 0.0);
            sMax[2 * k + 1] = -std::min(s.bottomMin[k], 0.0);
        }
        Fatigue_Concrete_Ratio(r, sMin, sMax, 2 * strips, model->concrete[0].fck);
    }
    // The states' compression zones for the lever arm of the shear part
    // (not for the ring, whose lever arms follow its own rules).
    double* zone = nullptr;
    if (code != 0 && !ring && r->as1 > -0.1 && r->as2 > -0.1 && r->shearFatigue && r->shearForces) {
        zone = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", r->stateCount, sizeof(double)));
        if (zone) state_zones(ctx, r, zs, zone);
    }
    Mem_Free("nwcalc_15", __LINE__, "null", ctx);

    FatigueSection section{A, I, zs};
    section.zoneDepth = zone;
    const int shearFailed = code != 0 ? Fatigue_Shear_Part(code, r, section) : 0;
    if (zone) Mem_Free("swing", __LINE__, "null", zone);
    if (r->as1 < -0.1) {
        r->as1 = r->as2 = -1.0;
        r->maxStress1 = r->maxStress2 = r->minStress1 = r->minStress2 = 0.0;
        return 1;
    }
    return shearFailed;
}

namespace {

// Partial factors and alpha_cc of the design point, put back on every return.
struct SavedFactors {
    MaterialModel* model;
    double gammaC, gammaS, alphaCC;
    explicit SavedFactors(MaterialModel* m) : model(m), gammaC(m->gammaC), gammaS(m->gammaS), alphaCC(0.0)
    {
        if (m->concrete && m->concreteCount >= 1) alphaCC = m->concrete[0].alphaCC;
    }
    ~SavedFactors()
    {
        model->gammaC = gammaC;
        model->gammaS = gammaS;
        if (model->concrete && model->concreteCount >= 1) model->concrete[0].alphaCC = alphaCC;
    }
};

bool plane_mode(int mode) { return mode >= 5 && mode <= 7; }

// Concrete results of a block for its direction d, kept while the stored
// ratio is determined: a failure or the first block of the direction stores,
// a ratio larger by 0.001 replaces, an equal ratio only the stresses of a
// wider compression range.
void keep_concrete(DesignPointResults& res, int d, bool first, const FatigueCheckRecord& fr)
{
    if (!(res.fatigueConcreteRatio.v[d] > -0.1)) return;
    const double ratio = fr.concreteRatio, stored = res.fatigueConcreteRatio.v[d];
    const double least = 1000.0 * fr.concreteLeast, greatest = 1000.0 * fr.concreteGreatest;
    bool store = false, stresses = false;
    if (ratio < -0.1) store = true;
    else if (first || ratio >= stored + 0.001) store = stresses = true;
    else if (std::fabs(ratio - stored) < 0.001)
        stresses = least <= res.fatigueConcreteMin.v[d] && greatest >= res.fatigueConcreteMax.v[d];
    if (store) {
        res.fatigueConcreteRatio.v[d] = ratio;
        res.fatigueConcreteTerm.v[d] = fr.concreteTerm;
        res.fatigueConcreteAllowed.v[d] = fr.concreteAllowed;
    }
    if (stresses) {
        res.fatigueConcreteMin.v[d] = least;
        res.fatigueConcreteMax.v[d] = greatest;
    }
    if (first && !(ratio < -0.1)) {
        res.fatigueFirstConcreteMin.v[d] = 1000.0 * fr.firstConcreteLeast;
        res.fatigueFirstConcreteMax.v[d] = 1000.0 * fr.firstConcreteGreatest;
    }
}

// Stirrups and concrete under shear of a block for its direction d, each
// kept while its stored value is determined.
void keep_shear(DesignPointResults& res, int d, bool first, const FatigueCheckRecord& fr)
{
    const double asw = fr.asw;
    if (res.fatigueStirrups.v[d] > -0.1) {
        const double stored = res.fatigueStirrups.v[d];
        const bool all = asw < -0.1 || first || asw >= stored + 0.001;
        const bool wider = std::fabs(asw - stored) < 0.001 &&
                           std::fabs(fr.stirrupMax - fr.stirrupMin) >
                               std::fabs(res.fatigueStirrupMax.v[d] - res.fatigueStirrupMin.v[d]);
        if (all) res.fatigueStirrups.v[d] = asw;
        // The first failure kept names the cause of the check's message.
        if (all && asw < -0.1 && res.fatigueShearFailure == 0) res.fatigueShearFailure = fr.shearFailure;
        if (all || wider) {
            res.fatigueStirrupMax.v[d] = fr.stirrupMax;
            res.fatigueStirrupMin.v[d] = fr.stirrupMin;
        }
    }
    if (res.fatigueShearRatio.v[d] > -0.1) {
        const double ratio = fr.shearRatio, stored = res.fatigueShearRatio.v[d];
        const bool all = ratio < -0.1 || first || ratio >= stored + 0.001;
        const bool values = all || (std::fabs(ratio - stored) < 0.001 && fr.shearMin > res.fatigueShearMin.v[d] - 0.001 &&
                                    fr.shearMax < res.fatigueShearMax.v[d] + 0.001);
        if (all) {
            res.fatigueShearRatio.v[d] = ratio;
            res.fatigueShearTerm.v[d] = fr.shearTerm;
            res.fatigueShearAllowed.v[d] = fr.shearAllowed;
        }
        if (values) {
            res.fatigueShearMin.v[d] = fr.shearMin;
            res.fatigueShearMax.v[d] = fr.shearMax;
            res.fatigueShearMinRef.v[d] = fr.shearMinRef;
            res.fatigueShearMaxRef.v[d] = fr.shearMaxRef;
        }
    }
}

}  // namespace

int Calc_NW_Ermuedung(DesignPointRecord* rec, CheckLoadVector* loads, double, int rpc, int layerCount, double* slots,
                      double*, double*, double*, double*, double*,
                      SectionEvaluationResult*)
{
    if (!rec || !slots || layerCount < 2 || layerCount > LAYER_COUNT || rpc < 1) return 1;
    MaterialModel* model = &rec->material;
    DesignPointResults& res = rec->results;
    SavedFactors saved(model);
    const int code = model->code;
    const bool plane = plane_mode(rec->calcMode);

    // Fatigue partial factors and design strength of the concrete.
    model->gammaC = rec->gammaCFat > 0.001 ? rec->gammaCFat : 1.0;
    model->gammaS = rec->gammaSFat > 0.001 ? rec->gammaSFat : 1.0;
    const double gammaCFat = model->gammaC, gammaSFat = model->gammaS;
    res.fcdfat = 1.0;
    if (code != 0) {
        if (!model->concrete || model->concreteCount < 1) res.fcdfat = 0.0;
        else {
            const NAD_EC2* block = Fatigue_Annex_Block(model);
            const double k1 = model->ec2BridgeCode ? block->k1_fatigue_bridges : block->k1_fatigue;
            ConcreteLayer& c = model->concrete[0];
            // The design strength of the design: the check's alpha where
            // given, else the norm's for the layer (a lightweight layer
            // under DIN 1045-1 its own).
            if (model->alphaFromAnnex) c.alphaCC = Given_Or_Norm_Alpha_CC(model, &c, c.alphaInput);
            res.fcdfat = Fatigue_Design_Strength(c.fck, gammaCFat, c.alphaCC, k1, rec->fatigueStartAge);
        }
    }

    for (int k = 0; k < layerCount; ++k) {
        res.fatigueMaxStress.v[k] = res.fatigueMinStress.v[k] = 0.0;
        res.fatigueFirstMaxStress.v[k] = res.fatigueFirstMinStress.v[k] = 0.0;
    }
    DirectionPair* pairs[] = {&res.fatigueConcreteMin,   &res.fatigueConcreteMax,      &res.fatigueFirstConcreteMin,
                              &res.fatigueFirstConcreteMax, &res.fatigueConcreteRatio, &res.fatigueConcreteTerm,
                              &res.fatigueConcreteAllowed, &res.fatigueStirrupMax,      &res.fatigueStirrupMin,
                              &res.fatigueShearMin,      &res.fatigueShearMax,         &res.fatigueShearMinRef,
                              &res.fatigueShearMaxRef,   &res.fatigueShearRatio,       &res.fatigueShearTerm,
                              &res.fatigueShearAllowed};
    for (DirectionPair* p : pairs) p->v[0] = p->v[1] = 0.0;
    res.fatigueShearFailure = 0;
    if (code != 0 && !rec->fatigueSteel && !rec->fatigueConcrete) return 0;

    // Rows.
    const CheckLoadVector* rows = Select_Check_Rows(rec, loads, rec->fatigueEnable);
    const int needed = plane ? 2 * rpc : 2;
    if (!rows || rows->outCount < needed) {
        slots[0] = -3.0;
        return 0;
    }
    const int n = rows->outCount;
    const double kPreset = 3.4028234663852886e38;
    double entry[LAYER_COUNT];
    for (int k = 0; k < layerCount; ++k) {
        res.fatigueFirstMaxStress.v[k] = -kPreset;
        res.fatigueFirstMinStress.v[k] = kPreset;
        entry[k] = slots[k];
    }

    FatigueCheckRecord fr;
    Init_Ermuedung_Data(&fr);
    double* N = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", n, sizeof(double)));
    double* M = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", n, sizeof(double)));
    double* V = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", n, sizeof(double)));
    const int blocks = plane ? rpc : 1;
    if (N && M && V) {
        fr.normalForces = N;
        fr.moments = M;
        fr.shearForces = V;
        fr.sectionType = rec->calcMode;
        fr.symmetric = rec->designMode == 3;
        fr.width = rec->stripWidth;
        fr.depth = rec->thickness;
        fr.material = model;
        fr.steelRange = rec->fatigueRange / gammaSFat;
        fr.shearSteelRange = rec->fatigueShearRange / gammaSFat;
        fr.fcdFat = res.fcdfat;
        fr.strutFcd = rec->ultimateFcd;
        fr.simplified = rec->fatigueVariant;
        fr.steelFatigue = rec->fatigueSteel;
        fr.concreteFatigue = rec->fatigueConcrete;
        fr.increaseMode = rec->fatigueActive;

        // States of block j: rows j, j + rpc, j + 2 rpc, ...
        auto fill = [&](int j, CheckRow* first) {
            int count = 0;
            Get_Check_Row(rec, rows, j, rpc, layerCount, first);
            for (int i = j; i < n; i += (plane ? rpc : 1)) {
                CheckRow row;
                Get_Check_Row(rec, rows, i, rpc, layerCount, &row);
                N[count] = row.N;
                M[count] = row.M;
                V[count] = row.V;
                ++count;
            }
            fr.stateCount = count;
            fr.axisTop = first->axisTop;
            fr.axisBottom = first->axisBottom;
        };

        // Design pass.
        for (int j = 0; j < blocks; ++j) {
            CheckRow first;
            fill(j, &first);
            if (fr.stateCount < 2) continue;
            const int sb = first.slotBottom, st = first.slotTop;
            fr.shearFatigue = 0;
            fr.as1 = entry[sb];
            fr.as2 = entry[st];
            Calc_Ermuedungsnachweis(code, &fr);
            if (fr.as1 < -0.1 || fr.as2 < -0.1) {
                bool bottom = fr.as1 < -0.1;
                slots[0] = bottom ? fr.as1 : fr.as2;
                int slot = bottom ? sb : st;
                res.fatigueFirstMaxStress.v[slot] = 1000.0 * (bottom ? fr.firstMaxStress1 : fr.firstMaxStress2);
                res.fatigueFirstMinStress.v[slot] = 1000.0 * (bottom ? fr.firstMinStress1 : fr.firstMinStress2);
                break;
            }
            const double as[2] = {fr.as1, fr.as2};
            const double mx[2] = {fr.maxStress1, fr.maxStress2}, mn[2] = {fr.minStress1, fr.minStress2};
            const double fmx[2] = {fr.firstMaxStress1, fr.firstMaxStress2};
            const double fmn[2] = {fr.firstMinStress1, fr.firstMinStress2};
            const int slot[2] = {sb, st};
            for (int l = 0; l < 2; ++l) {
                int k = slot[l];
                double range = 1000.0 * (mx[l] - mn[l]);
                double stored = res.fatigueMaxStress.v[k] - res.fatigueMinStress.v[k];
                bool take = first.firstOfDirection || as[l] > slots[k] + 0.001 ||
                            (std::fabs(as[l] - slots[k]) <= 0.001 && range > stored);
                if (!take) continue;
                slots[k] = as[l];
                res.fatigueMaxStress.v[k] = 1000.0 * mx[l];
                res.fatigueMinStress.v[k] = 1000.0 * mn[l];
                res.fatigueFirstMaxStress.v[k] = 1000.0 * fmx[l];
                res.fatigueFirstMinStress.v[k] = 1000.0 * fmn[l];
            }
        }

        // Concrete and shear pass with the designed reinforcement; the
        // stirrups start from the ultimate design, a plate or shell that
        // needs them from a token area that the growth brings to the limit
        // in one step. The stress of the links is inverse to their area, so
        // the area their fatigue requires does not depend on the area it
        // starts from: a plate or shell whose links are checked starts from
        // the token also where no links are known (no base links and no
        // design before the check), and designs them from the ranges.
        const double webRequired = res.shearWebRequired;
        const int shearOn = rec->fatigueShearSteel && webRequired > -0.001;
        const double token = 0.01;
        double stirrups = std::max(webRequired, 0.0);
        const bool tokenStart =
            rec->calcMode == 6 || ((rec->calcMode == 5 || rec->calcMode == 7) && (webRequired >= 0.001 || shearOn));
        if (tokenStart) stirrups = token;
        fr.memberKind = rec->shearRule > 0 ? 2 : rec->shearRule;
        fr.shearSteelType = rec->shearSteelType;
        fr.fixedAngle = rec->simplifiedAssumption;
        fr.strutAngle = static_cast<int32_t>(rec->strutAngle);
        fr.shearAlpha = rec->shearAlpha;
        // The cover sets z = 0.9 d only with the lever-arm option; it bounds
        // every lever arm as in the section design.
        fr.shearCoverLimit = Shear_Lever_Cover(*rec);
        fr.shearCover = rec->leverArmRule > 0 ? fr.shearCoverLimit : 0.0;
        if (code != 0 && slots[0] >= -0.1) {
            for (int j = 0; j < blocks; ++j) {
                CheckRow first;
                fill(j, &first);
                if (fr.stateCount < 2) continue;
                const int d = first.direction;
                fr.as1 = slots[first.slotBottom];
                fr.as2 = slots[first.slotTop];
                fr.shearFatigue = shearOn;
                fr.asw = stirrups;
                Calc_Ermuedungsnachweis(code, &fr);
                // A direction whose range at the token already lies within
                // the limit (one that carries no shear, such as the hoop
                // direction of a shell) needs the token times that ratio,
                // not the token itself.
                const bool grows = fr.steelFatigue && fr.increaseMode != 0 && fr.shearSteelRange > 0.0;
                if (tokenStart && shearOn && grows && fr.asw > -0.1 && fr.asw <= token)
                    fr.asw = token * std::max(fr.stirrupMax - fr.stirrupMin, 0.0) / fr.shearSteelRange;
                keep_concrete(res, d, first.firstOfDirection, fr);
                keep_shear(res, d, first.firstOfDirection, fr);
            }
        }
    }
    if (V) Mem_Free("swing", __LINE__, "null", V);
    if (M) Mem_Free("swing", __LINE__, "null", M);
    if (N) Mem_Free("swing", __LINE__, "null", N);

    int result = slots[0] < -0.1 ? 1 : 0;
    if (result || res.fatigueStirrups.v[0] < -0.1) {
        for (int k = 0; k < layerCount; ++k) {
            if (res.fatigueFirstMaxStress.v[k] == -kPreset) res.fatigueFirstMaxStress.v[k] = 0.0;
            if (res.fatigueFirstMinStress.v[k] == kPreset) res.fatigueFirstMinStress.v[k] = 0.0;
        }
    }
    return result;
}
