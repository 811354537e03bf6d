// Routines of the shear library beside the main design (see shearside.h),
// and the principal-compression check that the entry runs instead of the
// design when the longitudinal-ratio option is negative.
#include "rcdesign/shearside.h"

#include <algorithm>
#include <cmath>

#include "base/ctools.h"
#include "material/grosssect.h"
#include "material/matsetup.h"
#include "material/mattypes.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/shear.h"
#include "rcdesign/shearold.h"

namespace {

const double kPi = 3.14159265358979323846;
// Degrees per radian: dividing an angle by it gives the argument for sin, cos and tan, multiplying
// would go the other way.
const double kDegree = 180.0 / kPi;

// The model's annex block, else the annex values of the model's norm family
// in own.
const NAD_EC2* annex_of(const MaterialModel* m, NAD_EC2* own)
{
    // The result may point into own, so own must live in the caller as long as the returned
    // pointer is used. The bridge code is asked first and wins over ec2Code when both are set.
    if (m->ec2Block) return m->ec2Block;
    Get_EC2_Parameters_For_Code(m->ec2BridgeCode ? 21 : m->ec2Code ? 4 : 1, own);
    return own;
}

// eta_1 of the first concrete layer; a normal-weight layer without it counts 1.
double eta1_of(const ConcreteLayer& c)
{
    // A lightweight layer without the value gets 0, so the concrete term in Calc_VRd_ct and the
    // stress limit in Calc_Querkraft_Ungerissen vanish instead of being overestimated.
    return c.eta1 > 0.001 ? c.eta1 : (c.lightweight ? 0.0 : 1.0);
}

} // namespace

// Smallest shear reinforcement as a ratio, not a percentage; 0 means no requirement, for norm 0 or
// a missing fy. With mode_flag set, fctm 2.9 and fy 500 give 0.16 * 2.9 / 500 = 0.00093.
double Calc_Min_Schubbewehrungsgrad(int norm, double fck, double fctm, double fy, const NAD_EC2* annex)
{
    if (norm == 0 || fy < 0.001) return 0.0;
    NAD_EC2 own{};
    if (!annex) {
        Get_EC2_Parameters_For_Code(norm, &own);
        annex = &own;
    }
    if (Eurocode_Norm_Code(norm)) {
        if (annex->mode_flag) return 0.16 * fctm / fy;
        return annex->rho_w_min_x * std::sqrt(std::max(fck, 0.0)) / fy;
    }
    return annex->rho_w_min_x * fctm / fy;
}

// Shear force carried by the reinforcement as: for the section a force that includes the lever
// arm, for a joint a force per length without it. -1 says not determinable and must not be read as
// a force; practically no reinforcement gives 0. It also writes a corrected alpha back into the
// record.
double Calc_VRd_Bewehrung(QuerkraftData* q, double as, int joint)
{
    if (!q || !q->material || q->material->code == 0) return -1.0;
    if (std::fabs(as) < 0.001) return 0.0;
    const MaterialModel* m = q->material;
    if (m->gammaS < 0.001) return -1.0;

    // Design strength of the shear reinforcement type.
    static const double fykOfType[13] = {220, 420, 500, 500, 500, 580, 420, 550, 550, 600, 600, 550, 600};
    const int type = q->steelType;
    double fyd;
    // The table covers types 0 to 12. Type 13 takes the model's first steel, whose fyd is already
    // a design strength and is not divided by gammaS again.
    if (type < 0 || type > 13) return -1.0;
    if (type == 13) {
        if (!m->steel || m->steelCount < 1) return -1.0;
        fyd = m->steel[0].fyd;
    } else {
        fyd = fykOfType[type] / m->gammaS;
    }

    // Angle of the shear reinforcement; angles above 90 are not reduced here.
    double sinA, cosA, cotA;
    // This test comes first so that cotA is exactly 0 for vertical bars. The later branches change
    // q->alpha itself: an unset angle becomes 90, and anything from there up to 45 is raised to
    // 45.
    if (q->alpha > 89.0) {
        sinA = 1.0;
        cosA = cotA = 0.0;
    } else if (q->alpha < 0.001) {
        q->alpha = 90.0;
        sinA = 1.0;
        cosA = cotA = 0.0;
    } else if (q->alpha < 45.0) {
        q->alpha = 45.0;
        sinA = cosA = std::sqrt(0.5);
        cotA = 1.0;
    } else {
        sinA = std::sin(q->alpha / kDegree);
        cosA = std::cos(q->alpha / kDegree);
        cotA = cosA / sinA;
    }

    if (!joint) {
        // No design angle or lever arm left in the record: not determinable.
        if (q->thetaResult < 0.001 || q->thetaResult > 89.999 || q->leverArm < 0.001) return -1.0;
        // The angle and the lever arm come from a preceding design of the same record. With as 10,
        // fyd 435, a lever arm of 40 cm, a strut at 45 degrees and vertical bars: 0.001 * 10 * 435
        // * 40 * 1 = 174 kN.
        const double cotT = 1.0 / std::tan(q->thetaResult / kDegree);
        return 0.001 * as * fyd * q->leverArm * (cotT + cotA) * sinA;
    }
    NAD_EC2 own{};
    const NAD_EC2* a = annex_of(m, &own);
    // The clamp keeps a roughness outside 0 to 3 from reading past the four joint values.
    const double mu = a->mu_joint[std::clamp(q->roughness, 0, 3)];
    if (Eurocode_Check(m->ec2Code, m->ec2BridgeCode)) {
        const double c = a->mode_flag ? 1.2 : 1.0;
        return 0.1 * as * fyd * (c * mu * sinA + cosA);
    }
    if (Get_DIN1045_Edition() == 0) return 0.1 * as * fyd * (1.2 * mu * sinA + cosA);
    // In this last rule the strut angle of the joint replaces the friction term, so the joint
    // design must have filled the field first; otherwise the answer is -1.
    const double thetaJ = q->joint[JOINT_ANGLE];
    if (thetaJ < 0.001 || thetaJ > 89.999) return -1.0;
    return 0.1 * as * fyd * (cotA + 1.0 / std::tan(thetaJ / kDegree)) * sinA;
}

// Compares the principal compression of the homogeneous section with a stress limit. Here vrdmax
// and additionalForce carry stresses, the limit and the existing compression, not forces. 0 means
// passed.
int Calc_Querkraft_Ungerissen(QuerkraftData* q)
{
    if (!q || !q->material || q->material->concreteCount < 1 || !q->material->concrete)
        return Shear_Refusal_Word(q);
    const MaterialModel* m = q->material;
    const ConcreteLayer& c = m->concrete[0];
    double s1 = 0, s2 = 0, tau = 0, sum = 0;
    // Without section values the check cannot be made: refused, never passed.
    if (!Calc_Hauptspannungen(q->sectionType, q->height, q->width, q->flange1, q->width2, 0, 0, q->N, q->M,
                              std::fabs(q->V), &s1, &s2, &tau, &sum))
        return Shear_Refusal_Word(q);
    const double f = m->code == 1 ? c.fcd * eta1_of(c) * q->compressionLimitFactor : c.fcd / 2.1;
    q->vrdmax = f;
    q->additionalForce = -s2;
    if (-s2 <= f) return 0;
    // An overshoot below 0.01 still passes, and the reported stress is cut to the limit so that
    // the two agree: with f = 17.00 a stress of 17.005 is reported as 17.00. A larger one fails
    // and keeps its real value.
    if (-s2 < f + 0.01) {
        q->additionalForce = f;
        return 0;
    }
    return SHEAR_FAILED | SHEAR_STRUT_EXCEEDED;
}

double Calc_VRd_ct(const MaterialModel* m, int vmin, double d, double bw, double asl, double sigmaCp,
                   double scale, int32_t* status)
{
    if (status) *status = 0;
    // Without a concrete, a usable gamma_c or a positive section nothing can
    // be resisted.
    if (!m || m->concreteCount < 1 || !m->concrete || m->gammaC < 0.001 || !(d >= 0.001) || !(bw >= 0.001))
        return 0.0;
    const ConcreteLayer& c = m->concrete[0];
    NAD_EC2 own{};
    const NAD_EC2& a = *annex_of(m, &own);
    const double gammaC = m->gammaC;
    const bool ec2 = m->ec2Code != 0, en2 = m->ec2BridgeCode != 0, light = c.lightweight != 0;
    const bool eurocode = Eurocode_Check(m->ec2Code, m->ec2BridgeCode);
    const bool edition = Get_DIN1045_Edition() != 0;
    double C, k1, coef;
    int sel;
    if (en2) {
        C = a.c_rd_c_bridges / gammaC;
        coef = a.v_min_x_bridges;
        sel = a.sel_v_min_bridges;
        k1 = a.k1_bridges;
    } else {
        C = ec2 || !edition ? a.c_rd_c / gammaC : 0.1;
        coef = a.v_min_x;
        sel = a.sel_v_min;
        k1 = a.k1_shear;
    }
    // Runs after the choice above because it overwrites those values for lightweight concrete; the
    // fixed 0.1 of the newer German edition stays.
    if (light) {
        if (ec2 || !edition) C = a.c_lrd_c / gammaC;
        coef = a.vl_min_x;
        sel = a.sel_vl_min;
        k1 = a.k1_light;
    }

    // sigma_cp of the Eurocodes counts up to 0.2 f_cd of compression.
    if (eurocode) sigmaCp = std::max(sigmaCp, -0.2 * c.fcd);
    const double rho = std::clamp(asl / (d * bw), 0.0, 0.02);
    // The size factor is capped at 2: d = 100 gives 2, d = 800 gives 1.5.
    const double k = 200.0 / d > 1.0 ? 2.0 : 1.0 + std::sqrt(200.0 / d);
    const double product = 100.0 * rho * c.fck;
    double v = C * k * (product > 0.0 ? std::cbrt(product) : 0.0);
    if (vmin) {
        // The rules of the shear design: the German rules by d, the
        // recommended values over the persistent gamma_c.
        const VminRule rule = !eurocode ? (edition ? VminRule::Din2001 : VminRule::ByDepth)
                              : a.mode_flag ? VminRule::ByDepth : VminRule::Annex;
        const double persistent = en2 ? a.gamma_c_bridges[0] : a.gamma_c[0];
        const double vm = Shear_V_Min(rule, sel, coef, gammaC, persistent > 0.001 ? persistent : gammaC, d, k, c.fck);
        if (vm > v) {
            v = vm;
            if (status) *status = SHEAR_VMIN_GOVERNS;
        }
    }
    // Compression raises the result through the minus sign, tension lowers it, and strong tension
    // ends at 0 rather than at a negative resistance. eta_1 scales the minimum value too.
    return std::max(0.0, (eta1_of(c) * v - k1 * sigmaCp) * d * bw / 1000.0 * scale);
}

// Resistance of a section without longitudinal reinforcement that stays uncracked. 9 means not
// applicable, and then nothing has been written to the record; otherwise the answer is 0 or
// SHEAR_UNCRACKED_ZONE.
int Calc_VRd_c_Ungerissen(QuerkraftData* q)
{
    if (!q || !q->material || q->material->concreteCount < 1 || !q->material->concrete) return 9;
    const MaterialModel* m = q->material;
    const ConcreteLayer& c = m->concrete[0];
    if (!(q->asl > -0.001 && q->asl < 0.00001) || m->gammaC < 0.001) return 9;
    NAD_EC2 own{};
    const NAD_EC2& a = *annex_of(m, &own);
    const bool legacy = m->code == 0, ec2 = !legacy && Eurocode_Check(m->ec2Code, m->ec2BridgeCode);
    double gammaCp = Get_DIN1045_Edition() ? m->gammaC : Get_Gamma_Concrete(m->situation, c.fck, m->gammaC);
    if (gammaCp < 0.001) gammaCp = m->gammaC;
    const double fctd = ec2 ? 0.85 * 0.7 * c.fctm / m->gammaC : 0.7 * c.fctm / gammaCp;
    // Largest principal tension that still counts as uncracked: practically none for the old code,
    // the design tensile strength for the Eurocodes, a fixed 1 otherwise, each with a tolerance of
    // 0.001.
    const double limit = legacy ? 0.001 : ec2 ? fctd + 0.001 : 1.001;

    const bool ring = q->sectionType == 3;
    double h = q->height, ro = q->flange1;
    const double b = q->width, ri = q->flange2;
    double s1 = 0, s2 = 0, tau = 0, sum = 0;
    Calc_Hauptspannungen(ring ? 3 : 0, h, ring ? 2.0 * ri : b, 0, 0, 0, 0, q->N, q->M, q->V, &s1, &s2, &tau, &sum);
    if (s1 > limit) return 9;

    // The compressed zone only, when it lies inside the section.
    int status = 0;
    const double x = q->xd * q->depth;
    if (x > 0.001 && x < h - 0.001) {
        // When x / pi does not exceed the inner radius, ro becomes ri, the area is 0 and the
        // section is refused below.
        if (ring) ro = std::max(x / kPi, ri);
        h = x;
        status = SHEAR_UNCRACKED_ZONE;
    }
    const double Ac = ring ? kPi * (ro * ro - ri * ri) : b * h;
    if (Ac <= 0.0) return 9;
    // The factor 10 turns kN/cm² into N/mm²: -600 kN on 3000 cm² is -2. The area is that of the
    // compressed zone if one was found.
    double sigma = 10.0 * q->N / Ac;
    // Lever arm of the uncracked section (cm).
    double z;
    // Second moment of area over first moment of the half section: 2/3 h for a rectangle, 3 pi / 8
    // times the radius for a full circle. The ring takes differences of powers, and ro > ri keeps
    // the divisor from being 0.
    if (!ring)
        z = (2.0 / 3.0) * h;
    else if (ri <= 0.0)
        z = 1.1780972450961724 * ro;
    else
        z = ro > ri ? 1.1780972450961724 * (std::pow(ro, 4) - std::pow(ri, 4)) / (std::pow(ro, 3) - std::pow(ri, 3)) : 0.0;
    const double bw = ring ? 2.0 * ri : b;
    if (ec2) {
        const double fcd = c.fcd;
        sigma = std::max(sigma, -0.2 * fcd);
        double under = fctd * (fctd - sigma);
        const double s = 2.0 * std::sqrt(fctd * (fctd + fcd));
        // Beyond the compression fcd - s the resistance falls again. With fctd 1.15 and fcd 17, s
        // is 9.14 and the bound 7.86, so a sigma of -3.4 brings no reduction.
        if (fcd - s < -sigma) under -= Square((s - (sigma + fcd)) / 2.0);
        const double t = std::sqrt(std::max(0.0, under));
        // With mode_flag the area cancels out and bw * z remains: a rectangle of 30 by 50 cm has
        // the shape factor 1500 / 1000 = 1.5.
        const double shape = a.mode_flag ? (bw * z > 0.0 ? Ac / (bw * z) : 0.0) : a.kp;
        q->vrdc[0] = shape > 0.0 ? Ac / shape * t * 0.1 : 0.0;
        // A zero lever arm makes Calc_VRd_Bewehrung answer -1 for the section afterwards.
        q->leverArm = 0.0;
    } else {
        const double f = std::min(fctd, 2.7 / gammaCp);
        q->vrdc[0] = 10.0 * z * 10.0 * bw * std::sqrt(std::max(0.0, f * (f - sigma))) / 1000.0;
        q->leverArm = z;
    }
    q->fctd = fctd;
    return status;
}

// Adapter with the opposite result sense: 0 for success, 1 for failure. The unnamed arguments are
// ignored, null outputs are skipped, and the outputs are ordered s1, s4, s3, s2, so they are
// easily swapped.
int Calc_Hauptspannungen_Status(int type, double h, double b, double t, double b2, double, double, double,
                                double, double, double, double, double, double N, double M, double V,
                                double* s1, double* s4, double* s3, double* s2)
{
    double r1 = 0, r2 = 0, r3 = 0, r4 = 0;
    const int ok = Calc_Hauptspannungen(type, h, b, t, b2, 0, 0, N, M, std::fabs(V), &r1, &r2, &r3, &r4);
    if (s1) *s1 = r1;
    if (s4) *s4 = r4;
    if (s3) *s3 = r3;
    if (s2) *s2 = r2;
    return ok ? 0 : 1;
}

// Mode 3 ignores b. Example: ds 16 without flag, b 200, c 100 give m0 24, g 56.5 and r 100; up to
// e = 2 the result is 56.5 / 60 = 0.94, beyond it 0.57.
double Calc_Stab_Flaeche_Abstand(double ds, int flag, double b, double c, int mode, double e)
{
    const double m = std::max(ds, 12.0);
    const double m0 = flag && m > 28.001 ? std::max(m, 48.0) : std::max(m, 24.0);
    const double g = kPi * m0 * m0 / 32.0;
    const double sMax = mode == 3 ? c : std::max(b, c);
    const double sMin = mode == 3 ? c : std::min(b, c);
    const double r = std::max({1.2 * m, sMin, 30.0});
    return 100.0 * e < sMax + 0.001 ? g / (0.6 * r) : g / r;
}
