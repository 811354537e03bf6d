// Stress check of one section: the steel part under its force case with the
// growth of the tensioned layers, the concrete part under its own force case
// with the growth chosen by the edge strains, and the failure state.
#include "rcchecks/stresscheck.h"

#include <algorithm>
#include <cmath>

#include "base/memhelp.h"
#include "material/grosssect.h"
#include "material/strainstate.h"
#include "material/stripctx.h"
#include "material/stripforce.h"

namespace {

// Finds steel areas at which the stresses of a section stay within their limits, or only reports
// the stresses when designMode is 0. Each round solves the strain plane for the current areas,
// reads the stresses from it and, where a limit is exceeded, enlarges a layer and starts again.
// Steel is settled before concrete is looked at, except in mode 2, which takes a single growth
// step. The section context is allocated once, altered in place and freed on every way out. Areas
// are in cm² and tension is positive.
const double kTiny = 1.1920929e-7;
const double kRatioEps = 1.0000001192092896;
const double kEdgeEps = 1.4210854715202004e-14;
const int kGlassFibre = 5;
const int kMaxIterations = 1000;
const int kRingBars = 32;

}  // namespace

// Returns the new area for a stress q times its limit. Growth follows the root of q but is at
// least one step, or 0.1 % once the area passes about 1000 steps, so the loop cannot stall. With
// as = 10 and step = 0.1, q = 1.01 gives 10.1; q = 1.44 gives 11 in round 0 and 12 later. The caps
// 1.1 and 1.5 are the roots of 1.21 and 2.25, so they only ever lower the factor.
double Stress_Growth(double as, double q, int iteration, double step, double area)
{
    if (as < 0.001) return step;
    double g = step / as >= 0.0009999999999998899 ? 1.0 + step / as : 1.001;
    double root = std::sqrt(q);
    double f;
    if (g > root) f = g;
    else if (iteration == 0 && q > 1.21) f = 1.1;
    else if (as > area * 0.001 && q > 2.25) f = 1.5;
    else f = root;
    return f * as;
}

// Compression is negative, hence the sign: -18 against 15 gives 1.2, -30 gives the cap 1.5 and
// -15.3 is raised to 1.1. The limit must not be 0; the check leaves its loop before this call in
// that case.
double Stress_Concrete_Factor(double stress, double limit)
{
    return std::clamp(-stress / std::fabs(limit), 1.1, 1.5);
}

namespace {

// An empty layer starts with one step, since a factor would leave zero at zero.
double concrete_growth(double as, double f, double step) { return as < 0.001 ? step : f * as; }

// Growth of the layers after an exceeded concrete stress (factor f).
void concrete_increase(StressCheckRecord* r, bool ring, double f, double step, double et, double eb,
                       double z1, double z2, double h)
{
    double& a1 = r->as1;
    double& a2 = r->as2;
    if (ring) {
        a1 = concrete_growth(a1, f, step);
    } else if (r->symmetric) {
        double v = std::max(concrete_growth(a1, f, step), concrete_growth(a2, f, step));
        a1 = a2 = v;
    } else if (et * eb >= 0.0 || std::fabs(et - eb) < kEdgeEps) {
        a1 = concrete_growth(a1, f, step);
        a2 = concrete_growth(a2, f, step);
    } else if (et >= eb) {
        // Strain at the lower layer, taken linearly between the edges. With et = 0.003, eb =
        // -0.002 and z1 / h = 0.9 it is -0.0015, beyond -0.001, so only the compressed lower layer
        // grows.
        double e1 = et + (eb - et) * z1 / h;
        if (e1 > -0.001) {
            a2 = concrete_growth(a2, f, step);
            if (!(et <= -0.001 && e1 >= kEdgeEps)) a1 = concrete_growth(a1, f, step);
        } else {
            if (et < -kEdgeEps) a2 = concrete_growth(a2, f, step);
            a1 = concrete_growth(a1, f, step);
        }
    } else {
        double e2 = et + (eb - et) * z2 / h;
        if (e2 > -0.001) {
            a1 = concrete_growth(a1, f, step);
            // The upper layer is left alone when the top edge is compressed by 0.001 or more but
            // the layer itself is not: et = -0.0012, eb = 0.004 and z2 / h = 0.3 give e2 =
            // 0.00036, and only a1 grows.
            if (!(et <= -0.001 && e2 >= -kEdgeEps)) a2 = concrete_growth(a2, f, step);
        } else {
            if (eb < -kEdgeEps) a1 = concrete_growth(a1, f, step);
            a2 = concrete_growth(a2, f, step);
        }
    }
}

// Removes solver noise, so that a strain meant as zero has no sign and gives no stress.
double zero_tiny(double e) { return std::fabs(e) < kTiny ? 0.0 : e; }

}  // namespace

// Reads and rewrites as1 and as2. Returns 0 when the check is done or there is nothing to check,
// and 1 for a null record or a failure; a failure sets both areas to -1 and the stresses to 0.
int Calc_Spannungsnachweis(StressCheckRecord* r)
{
    if (!r) return 1;
    r->steelStress1 = r->steelStress2 = r->concreteMin = r->concreteMax = 0.0;
    r->steelBottomStrain = r->steelTopStrain = r->concreteBottomStrain = r->concreteTopStrain = 0.0;
    MaterialModel* model = r->material;
    int type = r->sectionType >= 5 && r->sectionType <= 7 ? 0 : r->sectionType;
    bool ring = type == 3;
    // A ring shares its area among 32 bars and so grows in steps of 1 cm²; the other sections take
    // 0.1 cm².
    double step = ring ? 1.0 : 0.1;
    bool fail = false;
    SectionContext* ctx = nullptr;

    if (std::fabs(r->steelLimit1) < 0.001 && std::fabs(r->steelLimit2) < 0.001 &&
        std::fabs(r->concreteLimit) < 0.001)
        return 0;
    // A model without a concrete layer and two steel layers cannot be checked.
    if (!model || !model->concrete || model->concreteCount < 1 || !model->steel || model->steelCount < 2 ||
        type < 0 || type > 3) {
        r->as1 = -1.0;
        fail = true;
    }
    // For a circular section r->depth is the radius, so the full depth is twice that.
    double A = 0.0, I = 0.0, zs = 0.0, depth = ring ? 2.0 * r->depth : r->depth;
    if (!fail) {
        Calc_Querschnittswerte(type, r->depth, r->width, r->flangeThickness, r->flangeWidth, r->flange2Thickness,
                               r->flange2Width, &A, &I, &zs, nullptr, nullptr);
        if (!(A > 0.0) || !(I > 0.0)) fail = true;
    }
    if (!fail) {
        const int ok = New_Check_Section_Context("spann", "null", type, r->depth, r->width, r->flangeThickness,
                                                 r->flangeWidth, r->flange2Thickness, r->flange2Width, r->axisTop,
                                                 r->axisBottom, model, &ctx);
        if (!ok) fail = true;
    }
    if (fail) {
        if (ctx) Mem_Free("spann", __LINE__, "null", ctx);
        r->as1 = r->as2 = -1.0;
        r->steelStress1 = r->steelStress2 = r->concreteMin = r->concreteMax = 0.0;
        return 1;
    }

    // A reference into the context, so later changes to the law reach the strain solver too. It
    // must not be used after the context is freed.
    ConcreteLaw& law = ctx->concreteLaw;
    double pre = law.preStrain;
    bool prestrained = std::fabs(pre) > kTiny;
    double ec = model->concrete[0].ecm;
    double es[2] = {model->steel[0].es, model->steel[1].es};
    double ftd[2] = {model->steel[0].ftd, model->steel[1].ftd};
    int steelType[2] = {model->steel[0].typeNo, model->steel[1].typeNo};

    if (!prestrained && std::fabs(r->steelN) < 0.001 && std::fabs(r->steelM) < 0.001) {
        Mem_Free("spann", __LINE__, "null", ctx);
        return 0;
    }
    if (r->linearElastic) {
        law.epsCu = law.epsC2;
        law.epsTu = law.epsT = -law.epsC2;
        // Makes the law a straight line of slope 1000·ec, with tension as strong as compression.
        // For ec = 33000 and epsC2 = -0.002 the strength is 66000, which the factor 0.001 used
        // below turns into 66.
        law.strength = law.tensileStrength = ec * 1000.0 * (-law.epsC2);
        law.exponent = 1.0;
    }

    // Bars: two at the layer positions, or the rings of a circular section.
    double areas[2 * kRingBars] = {}, depths[2 * kRingBars] = {};
    int count = 2, inner = 0;
    double h = ctx->height;
    if (!ring) {
        ctx->zRef = zs * 0.01;
        depths[0] = ctx->layerDepthLower;
        depths[1] = ctx->layerDepthUpper;
    } else {
        double c = ctx->zRef, R = ctx->ringDepth1, R2 = ctx->ringDepth2;
        if (r->flangeThickness > 0.0 && r->as2 > 1e-5 && r->as1 > r->as2 - 0.001) {
            // At least one inner bar: none would divide the layer by zero.
            double k = std::trunc(32.0 * r->as2 / r->as1);
            inner = static_cast<int>(std::clamp(k, 1.0, 32.0));
        }
        // The angle is 2π / 32, so bar 8 lies deepest at c + R and bar 24 highest at c - R; these
        // become the layer depths below.
        for (int j = 0; j < kRingBars; ++j) depths[j] = c + R * std::sin(j * 0.19634954084936207);
        for (int j = 0; j < inner; ++j)
            depths[kRingBars + j] = inner == 1 ? c : c + R2 * std::sin(j * 2.0 * M_PI / inner);
        count = kRingBars + inner;
        ctx->layerDepthUpper = c - R;
        ctx->layerDepthLower = c + R;
    }
    double z1 = ctx->layerDepthLower, z2 = ctx->layerDepthUpper;
    bool steelPart = r->steelLimit1 >= 0.001 || r->steelLimit2 >= 0.001;

    // Ends only by break; continue starts a new round with the enlarged areas. Steel as large as
    // the gross section, or 1000 rounds, counts as failure.
    for (int i = 0;; ++i) {
        if (i >= kMaxIterations || r->as1 + r->as2 >= A) {
            fail = true;
            break;
        }
        if (!prestrained && r->as1 + r->as2 < 0.001) {
            // With no steel yet, the edge stresses of the plain section decide where it starts.
            // For 30 by 50 cm and M = 100, sTop is -8 and sBot is +8, so only the lower layer gets
            // a step.
            double sTop = r->steelN / A * 10.0 - r->steelM / I * zs * 1000.0;
            double sBot = r->steelN / A * 10.0 + r->steelM / I * (depth - zs) * 1000.0;
            if (!(sTop <= 0.0 && sBot <= 0.0)) {
                if (ring || sTop <= 0.0) r->as1 = step;
                else {
                    r->as2 = step;
                    if (sBot > 0.0) r->as1 = step;
                }
            }
        }
        // Bar areas (m²).
        double a[2] = {r->as1 * 1e-4, r->as2 * 1e-4};
        if (r->linearElastic) {
            for (int k = 0; k < 2; ++k) {
                // Mode 2 counts the steel less its share ec / es, mode 1 only the negative share,
                // and other modes none. With ec / es = 0.165, 10 cm² act as 8.35 or -1.65.
                if (r->linearSteelMode == 2) a[k] *= 1.0 - ec / es[k];
                else if (r->linearSteelMode == 1) a[k] *= -ec / es[k];
                else a[k] = 0.0;
            }
        }
        if (!ring) {
            areas[0] = a[0];
            areas[1] = a[1];
        } else {
            for (int j = 0; j < kRingBars; ++j) areas[j] = a[0] / kRingBars;
            for (int j = 0; j < inner; ++j) areas[kRingBars + j] = a[1] / inner;
        }

        double et = 0.0, eb = 0.0;
        bool solved = false;  // the plane of the steel case at the current areas
        if (steelPart) {
            int status = Calc_Dehnungszustand(ctx, areas, depths, count, r->steelN, r->steelM, 0, &et, &eb);
            if (status != 0) {
                if (r->designMode == 0) {
                    fail = true;
                    break;
                }
                // No strain plane was found: a design adds steel at each stretched edge and tries
                // again. With neither edge stretched, steel is added only for a prestrained
                // section whose strains are both 0.
                bool top = et > kTiny && !ring, bottom = eb > kTiny;
                if (top) r->as2 += step;
                if (bottom) r->as1 += step;
                if (!top && !bottom) {
                    if (et == 0.0 && eb == 0.0 && prestrained) {
                        r->as1 += step;
                        r->as2 += step;
                    } else {
                        fail = true;
                        break;
                    }
                }
                continue;
            }
            solved = true;
            double s1 = 0.0, s2 = 0.0;
            if (!ring) {
                double e1 = zero_tiny(et + (eb - et) * z1 / h), e2 = zero_tiny(et + (eb - et) * z2 / h);
                if (r->as1 >= 0.001) s1 = 0.001 * Calc_Stahlspannung(&ctx->lowerLayerLaw, &law, e1);
                if (r->as2 >= 0.001) s2 = 0.001 * Calc_Stahlspannung(&ctx->upperLayerLaw, &law, e2);
            } else if (r->as1 >= 0.001) {
                double emax = -1e300;
                // The most stretched bar of the outer ring governs; the inner ring reports no
                // stress of its own.
                for (int j = 0; j < kRingBars; ++j) emax = std::max(emax, et + (eb - et) * depths[j] / h);
                s1 = 0.001 * Calc_Stahlspannung(&ctx->lowerLayerLaw, &law, zero_tiny(emax));
            }
            r->steelStress1 = std::clamp(s1, -std::fabs(ftd[0]), std::fabs(ftd[0]));
            r->steelStress2 = std::clamp(s2, -std::fabs(ftd[1]), std::fabs(ftd[1]));
            r->steelTopStrain = 1000.0 * zero_tiny(et);
            r->steelBottomStrain = 1000.0 * zero_tiny(eb);

            bool increased = false;
            bool tension1 = r->steelStress1 >= 0.001, tension2 = r->steelStress2 >= 0.001;
            if (tension1 && r->designMode != 0 && r->steelLimit1 > 0.001 &&
                r->steelStress1 / r->steelLimit1 > kRatioEps) {
                if (r->linearElastic) {
                    fail = true;
                    break;
                }
                r->as1 = Stress_Growth(r->as1, r->steelStress1 / r->steelLimit1, i, step, A);
                increased = true;
            }
            // Glass fibre bars may not carry compression beyond 0.1 when no layer is in tension.
            if (!tension1 && !tension2) {
                if ((steelType[0] == kGlassFibre && r->steelStress1 < -0.1) ||
                    (steelType[1] == kGlassFibre && r->steelStress2 < -0.1)) {
                    fail = true;
                    break;
                }
            }
            if (tension1 || tension2 || prestrained) {
                if (!ring && r->designMode != 0 && r->steelLimit2 > 0.001 &&
                    r->steelStress2 / r->steelLimit2 > kRatioEps) {
                    if (r->linearElastic) {
                        fail = true;
                        break;
                    }
                    r->as2 = Stress_Growth(r->as2, r->steelStress2 / r->steelLimit2, i, step, A);
                    increased = true;
                }
                if (r->symmetric && r->as1 > -0.1) r->as1 = r->as2 = std::max(r->as1, r->as2);
                // Mode 2 goes on to the concrete with the plane of the areas before this growth,
                // so it never repeats a solved round.
                if (increased && r->designMode != 2) continue;
            }
        }

        // Concrete part.
        if (std::fabs(r->concreteLimit) < 0.001) break;
        double ct = et, cb = eb;
        // The plane of the steel case is reused when both force cases are equal, which saves a
        // second solve.
        if (!(solved && r->concreteN == r->steelN && r->concreteM == r->steelM)) {
            if (Calc_Dehnungszustand(ctx, areas, depths, count, r->concreteN, r->concreteM, 0, &ct, &cb) != 0) {
                fail = true;
                break;
            }
        }
        // The smaller edge strain gives the strongest compression. The larger one matters only for
        // the linear law, so concreteMax otherwise stays 0.
        r->concreteMin = 0.001 * Calc_Betonspannung(&law, std::min(ct, cb) - pre);
        if (r->linearElastic) r->concreteMax = 0.001 * Calc_Betonspannung(&law, std::max(ct, cb) - pre);
        r->concreteTopStrain = 1000.0 * zero_tiny(ct);
        r->concreteBottomStrain = 1000.0 * zero_tiny(cb);
        // A stress equal to its limit passes: -15 against 15 gives -1, above -kRatioEps. Mode 0
        // stops here whatever the result.
        if (r->designMode == 0 || r->concreteMin / std::fabs(r->concreteLimit) >= -kRatioEps) break;
        if (r->linearElastic) {
            fail = true;
            break;
        }
        double f = Stress_Concrete_Factor(r->concreteMin, r->concreteLimit);
        concrete_increase(r, ring, f, step, ct, cb, z1, z2, h);
        if (r->designMode == 2) break;
    }

    Mem_Free("spann", __LINE__, "null", ctx);
    if (fail || r->as1 < -0.1) {
        r->as1 = r->as2 = -1.0;
        r->steelStress1 = r->steelStress2 = r->concreteMin = r->concreteMax = 0.0;
        return 1;
    }
    return 0;
}
