// Shear part of the fatigue check: with the longitudinal reinforcement known,
// the shear design of every load state gives the strut angle, the lever arm,
// the resistance without shear reinforcement and the strut capacity; from
// them either the stress range of the stirrups and the fatigue of the
// concrete strut (stirrups present) or the fatigue of the concrete without
// shear reinforcement. Forces in kN/m, lengths in cm, stresses in MN/m².
#include "rcchecks/fatigue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/memhelp.h"
#include "material/matmodel.h"
#include "material/mattypes.h"
#include "nad/nadec2.h"
#include "rcdesign/shear.h"

namespace {

const double kSqrtPi = 1.7724538509055159;
const double kDegree = 57.29577951308232;
const double kSmallAlpha = 0.057295779513082325;    // degrees
const double kHuge = 1e300;

bool plane_mode(int type) { return type >= 5 && type <= 7; }

// Lever of the stirrup force: z (cot theta_f + cot alpha) sin alpha with
// tan theta_f = tan theta, or its square root below 1; 0 when the strut
// angle gives no usable tangent.
double stirrup_lever(double z, double thetaDeg, double alphaDeg)
{
    const double alpha = alphaDeg < kSmallAlpha ? 90.0 : alphaDeg;
    const double t = std::tan(thetaDeg / kDegree);
    double tf = 0.0;
    if (t >= 1.0) tf = t;
    else if (t > 1e-6) tf = std::sqrt(t);
    if (tf <= 0.0) return 0.0;
    const double s = std::sin(alpha / kDegree), c = std::cos(alpha / kDegree);
    return z * (1.0 / tf + c / s) * s;
}

// Strut strength factor nu of the fatigue check of the strut.
double strut_nu(const MaterialModel* m)
{
    if (!Eurocode_Check(m->ec2Code, m->ec2BridgeCode)) return 0.75;
    const NAD_EC2* a = Fatigue_Annex_Block(m);
    const double fck = m->concrete[0].fck;
    double nu;
    int sel;
    if (a->mode_flag == 0) {
        nu = a->nu_x;
        sel = a->sel_nu;
    } else if (m->ec2Code) {
        nu = a->nu1_x;
        sel = a->sel_nu1;
    } else {
        nu = a->nu1_x_bridges;
        sel = a->sel_nu1_bridges;
    }
    nu = sel == 1 ? nu : nu * (1.0 - 0.004 * fck);
    // The German annex lowers nu_1 of high-strength concrete by nu_2 =
    // 1.1 - f_ck / 500 (6.2.3 (3)), as the shear design's V_Rd,max does: the
    // strut stress V / V_Rd,max nu_1 f_cd is then that of the truss.
    if (a->mode_flag != 0 && fck >= 50.0) nu *= 1.1 - 0.002 * fck;
    return nu;
}

// Rule without shear reinforcement after the simplified method: the states
// with the smallest and the largest shear force and their V_Rd,c.
void without_stirrups(FatigueCheckRecord* r, const double* vrdc, double fck)
{
    const double* V = r->shearForces;
    int lo = 0, hi = 0;
    for (int i = 1; i < r->stateCount; ++i) {
        if (V[i] < V[lo]) lo = i;
        if (V[i] > V[hi]) hi = i;
    }
    if (V[hi] - V[lo] < 0.001 || (vrdc[lo] < 0.001 && vrdc[hi] < 0.001)) return;
    int iMax = hi, iMin = lo;
    if (std::fabs(V[lo]) > std::fabs(V[hi])) std::swap(iMax, iMin);
    const double vMax = V[iMax], vMin = V[iMin];
    // A missing resistance of one state is taken from the other.
    const double rMax = vrdc[iMax] >= 0.001 ? vrdc[iMax] : vrdc[iMin];
    const double rMin = vrdc[iMin] >= 0.001 ? vrdc[iMin] : vrdc[iMax];
    if (std::fabs(vMax) < 0.001) return;
    double term, allowed, ratio;
    const double q = vMin / vMax;
    if (q < 0.0) {
        term = std::fabs(vMax) / rMax;
        allowed = 0.5 - std::fabs(vMin) / rMin;
        ratio = std::fabs(vMin) / rMin > 0.499 ? -1.0 : term / allowed;
    } else if (q >= 0.999) {
        term = allowed = ratio = 0.0;
    } else {
        term = std::fabs(vMax) / rMax;
        allowed = Fatigue_Allowed_Ratio(std::fabs(vMin) / rMin, fck);
        ratio = term / allowed;
    }
    r->shearRatio = ratio;
    r->shearTerm = term;
    r->shearAllowed = allowed;
    r->shearMin = vMin;
    r->shearMax = vMax;
    r->shearMinRef = rMin;
    r->shearMaxRef = rMax;
}

// Stirrup stresses with their growth, and the fatigue of the strut; false
// when a state has no usable lever arm or strut capacity. fcd is the
// strength the states' V_Rd,max were formed with: V / V_Rd,max f_cd is the
// strut stress whatever f_cd.
bool with_stirrups(FatigueCheckRecord* r, const double* lever, const double* vrdmax, double fcd)
{
    const MaterialModel* m = r->material;
    const ConcreteLayer& c = m->concrete[0];
    const double eta1 = c.eta1 > 0.001 ? c.eta1 : (c.lightweight ? 0.0 : 1.0);
    const double scRef = strut_nu(m) * eta1;
    double sMax = -kHuge, sMin = kHuge, cMax = -kHuge, cMin = kHuge;
    for (int i = 0; i < r->stateCount; ++i) {
        const double V = std::fabs(r->shearForces[i]);
        double steel = 0.0, strut = 0.0;
        if (V >= 0.001) {
            if (!(lever[i] > 0.0) || !(vrdmax[i] > 0.0)) return false;
            steel = V / (lever[i] * r->asw) * 1000.0;
            strut = V / vrdmax[i] * fcd * scRef;
        }
        sMax = std::max(sMax, steel);
        sMin = std::min(sMin, steel);
        cMax = std::max(cMax, strut);
        cMin = std::min(cMin, strut);
    }
    const double F = Fatigue_Stress_Factor(r);
    if (r->steelFatigue) {
        r->stirrupMax = F * sMax;
        r->stirrupMin = F * sMin;
        if (r->increaseMode != 0) {
            // Without a permissible range the growth has no measure.
            if (!(r->shearSteelRange > 0.0)) return false;
            const double q = (r->stirrupMax - r->stirrupMin) / r->shearSteelRange;
            if (q > 1.0) {
                r->asw *= q;
                r->stirrupMax /= q;
                r->stirrupMin /= q;
            }
        }
    }
    if (r->concreteFatigue) {
        const double fref = scRef * r->fcdFat;
        if (!(fref > 0.0)) {
            r->shearRatio = -1.0;
        } else {
            r->shearTerm = cMax / fref;
            r->shearAllowed = Fatigue_Allowed_Ratio(cMin / fref, c.fck);
            r->shearRatio = r->shearTerm / r->shearAllowed;
        }
        r->shearMin = cMin;
        r->shearMax = cMax;
    }
    return true;
}

// Shear design of every state: lever arms, V_Rd,c and V_Rd,max; false when
// a design failed.
bool design_states(int code, FatigueCheckRecord* r, const MaterialModel* model, const FatigueSection& s,
                   double* lever, double* vrdc, double* vrdmax)
{
    const int type = r->sectionType;
    const bool ring = type == 3;
    const double hq = ring ? r->depth * kSqrtPi : r->depth;
    double dTop = r->axisTop, dBot = r->axisBottom;
    QuerkraftData q;
    Init_Querkraft_Data(&q);
    q.sectionType = plane_mode(type) || ring ? 0 : type;
    q.width = r->width;
    if (ring) {
        q.width = r->flangeThickness > 0.001 ? std::min(2.0 * r->depth - 2.0 * r->flangeThickness, hq) : hq;
        dTop = dBot = r->axisBottom * kSqrtPi;
    }
    if (type == 1 || type == 2) {
        q.width2 = r->flangeWidth;
        q.width3 = r->flange2Width;
        q.flange1 = r->flangeThickness;
        q.flange2 = r->flange2Thickness;
        if (type == 1 && r->flangeWidth < r->width) {
            // Flange narrower than the web: the section is turned.
            std::swap(q.width, q.width2);
            q.flange1 = r->depth - r->flangeThickness;
            std::swap(dTop, dBot);
        }
    }
    q.height = hq;
    q.sizes[0] = s.area;
    q.sizes[1] = s.secondMoment;
    q.topDepth = s.centroid;
    q.d1 = dTop;
    q.d2 = dBot;
    q.cover = r->shearCover;
    q.coverLimit = r->shearCoverLimit;
    q.alpha = r->shearAlpha;
    q.T = 0.0;
    q.material = model;
    q.memberKind = type == 5 || type == 7 ? 2 : r->memberKind;
    q.steelType = r->shearSteelType;
    q.minimumSwitch = q.ratioOption = q.jointSwitch = 0;
    q.depthSwitch = 1;
    q.vminSwitch = 1;
    q.fixedAngle = r->fixedAngle;
    q.theta = r->strutAngle;
    for (int i = 0; i < r->stateCount; ++i) {
        const double V = std::fabs(r->shearForces[i]);
        q.V = q.Vstrut = V;
        q.N = r->normalForces[i];
        // A normal force too small to move the bending design counts as
        // none, as in the section design: it gives no lever arm of a section
        // in tension or compression throughout.
        if (std::fabs(q.N) <= Shear_Negligible_Normal_Force(model)) q.N = 0.0;
        q.M = r->moments[i];
        if (q.M > 0.001) {
            q.asl = r->as1;
            q.depth = hq - dBot;
        } else if (q.M < -0.001) {
            q.asl = r->as2;
            q.depth = hq - dTop;
        } else if (q.N > 0.001) {
            // In tension without moment: as in the design check, the layer
            // nearer the middle (the smaller effective depth) is the tension
            // layer of A_sl and d; the lever arm of the two layers follows
            // from the compression zone below, not from d.
            q.M = 0.0;
            q.asl = dTop > dBot ? r->as2 : r->as1;
            q.depth = hq - std::max(dTop, dBot);
        } else {
            // No tension layer: the links still work over the lever arm of
            // the section's effective depth (the smaller one of the two
            // layers), not over the whole thickness.
            q.asl = 0.0;
            q.depth = hq - std::max(dTop, dBot);
        }
        // The state's compression zone, as the design check hands over that
        // of its bending design: the shear design's one rule for the lever
        // arm then reads from it a section compressed throughout (x at or
        // beyond d: z of the normal force within the distance of the layers
        // and the cover's cap) or one in tension throughout (x = 0: z = h -
        // d1 - d2), and takes 0.9 d for a section with a compression zone
        // inside it. Not known (a ring, a state without forces): 0.9 d.
        q.xd = q.zd = 0.0;
        const double x = s.zoneDepth && !ring ? s.zoneDepth[i] : -1.0;
        if (x > 0.0)
            q.xd = x / q.depth;
        else if (x == 0.0 && q.N > 0.001)
            q.zd = 1.0;
        const int32_t status = Calc_Querkraftbemessung(code, &q);
        if (status & SHEAR_FAILED) {
            // A state without shear force carries nothing over the links
            // (its stresses are 0), so a design refused there (a tension
            // state of a direction without shear, whose lever arm the cover
            // leaves none) fails nothing; with shear it fails the check,
            // whose message names the cause its status word tells.
            if (V >= 0.001) {
                r->shearFailure = status;
                return false;
            }
            lever[i] = vrdc[i] = vrdmax[i] = 0.0;
            continue;
        }
        lever[i] = stirrup_lever(q.leverArm, q.thetaResult, q.alpha);
        vrdc[i] = q.vrdc[0];
        vrdmax[i] = q.vrdmax;
    }
    return true;
}

// Closing of the shear part: a ratio just above 1.0 counts as 1.0; a failed
// part has no stirrup stresses and fails the check.
int finish(FatigueCheckRecord* r)
{
    if (r->shearRatio > 1.0 && r->shearRatio <= 1.001) r->shearRatio = 1.0;
    if (r->asw < -0.1) {
        r->stirrupMax = r->stirrupMin = 0.0;
        return 1;
    }
    return 0;
}

}  // namespace

const NAD_EC2* Fatigue_Annex_Block(const MaterialModel* model)
{
    static const NAD_EC2 defaults = [] {
        NAD_EC2 b{};
        Init_NAD_EC2(&b);
        return b;
    }();
    return model && model->ec2Block ? model->ec2Block : &defaults;
}

int Fatigue_Shear_Part(int code, FatigueCheckRecord* r, const FatigueSection& section)
{
    r->shearFailure = 0;
    if (r->sectionType == 6 || r->as1 < -0.001 || r->asw < -0.001 || !r->shearForces || !r->shearFatigue)
        return finish(r);
    const MaterialModel* source = r->material;
    const int n = r->stateCount;
    double* lever = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", n, sizeof(double)));
    double* vrdc = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", n, sizeof(double)));
    double* vrdmax = static_cast<double*>(Mem_Calloc("swing", __LINE__, "null", n, sizeof(double)));
    MaterialModel copy;
    Reset_Material_Model(&copy);
    bool ok = lever && vrdc && vrdmax && Alloc_Material_Layers(&copy, 1, 2) == 0;
    if (ok) {
        Copy_Material_Model(source, &copy);
        ok = copy.concrete && copy.steel && copy.ec2Block && copy.concreteCount >= 1 && copy.steelCount >= 1;
        // Without a block of its own the design takes the values of its norm.
        if (ok && !source->ec2Block)
            Get_EC2_Parameters_For_Code(copy.ec2BridgeCode ? 21 : copy.ec2Code ? 4 : 1, copy.ec2Block);
        // The strut angle is that of the ultimate design (tan theta_fat =
        // sqrt(tan theta)): its rules take f_cd = alpha_cc f_ck / gamma_c,
        // not the check's f_ck (DIN 1045-1 (73), (74); the German annex
        // (6.7aDE), (6.7bDE); the strut capacity of the other rules).
        if (ok && r->strutFcd > 0.0) copy.concrete[0].fcd = r->strutFcd;
    }
    if (!ok) {
        r->shearRatio = -1.0;
        r->asw = -1.0;
    } else if (!design_states(code, r, &copy, section, lever, vrdc, vrdmax)) {
        r->asw = -1.0;
    } else if (r->asw <= 0.001) {
        if (r->concreteFatigue) {
            if (!r->simplified) {
                // The full method has no rule without shear reinforcement.
                r->shearRatio = r->shearTerm = r->shearAllowed = -1.0;
                r->shearMin = r->shearMax = r->shearMinRef = r->shearMaxRef = 0.0;
            } else {
                without_stirrups(r, vrdc, source->concrete[0].fck);
            }
        }
    } else if (!with_stirrups(r, lever, vrdmax, copy.concrete[0].fcd)) {
        r->asw = -1.0;
    }
    Free_Material_Layers(&copy);
    if (vrdmax) Mem_Free("swing", __LINE__, "null", vrdmax);
    if (vrdc) Mem_Free("swing", __LINE__, "null", vrdc);
    if (lever) Mem_Free("swing", __LINE__, "null", lever);
    return finish(r);
}
