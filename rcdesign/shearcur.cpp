// Shear design of the current codes. One run designs the web of a section:
// coefficients of the norm family and its national annex, the angle and the
// strength of the shear reinforcement, the section values and the lever arm,
// the uncracked check, the strut angle, the strut capacity, the resistance
// without shear reinforcement, the required and the minimum shear
// reinforcement; then the torsion capacity and reinforcement with the
// interaction of shear and torsion (a torsion section is formed before the
// web design, whose force is then the force in one wall), the shear joint and
// the connection of the flanges. Internally in N and mm; results in the units
// of the record.
#include "rcdesign/shearcur.h"

#include <algorithm>
#include <cmath>

#include "base/ctools.h"
#include "material/grosssect.h"
#include "material/matsetup.h"
#include "material/mattypes.h"
#include "material/matvalues.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "platform/zudizarada.h"
#include "rcdesign/shear.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kDegree = 180.0 / kPi;
const double kCap = 10000.0;            // strut-factor cap

enum Flow { CONTINUE, WEB_ENDED, NO_DESIGN, STOP, RERUN };

struct Work {
    QuerkraftData* q;
    const MaterialModel* m;
    const ConcreteLayer* c;
    NAD_EC2 ownAnnex;                   // only when the model carries no annex block
    const NAD_EC2* a;
    int32_t status = 0;

    // norm family
    bool ec2Flag, en2, bridge, ec2Family, din, national, edition, light;
    double gammaC, gammaCp, fck, fctm, fcd, eta1, hsf;
    double gammaCPersistent;            // the annex's gamma_c of the persistent situation
    double C, k1, vminCoef, nu0, nuT0, nu10, alphaCw, lo, hi, r1, r2;
    int vminSel, nuSel, nu1Sel;
    double fctd, fctdUpper, principalLimit;
    double nu, nuC;                     // 6.2.2(6) with its reduction; nu_1 alpha_cw
    bool glassFibre;

    // reinforcement angle and strength
    double alpha, sinA, cosA, cotA;
    double fyk, fyd;

    // section
    double ring;
    int parts;
    double b, h, ro, ri;                // cm
    double Ac;                          // cm²
    double bw, d, x, z, ref;            // mm
    double zBending;                    // mm: the inner lever arm of the bending section (joint, flanges)
    double widthCc;                     // width of V_Rd,cc (bw, or t with torsion)
    double sigma;                       // MN/m², tension positive; EC2: at least -0.2 f_cd (6.2.2(1))
    double sigmaCd;                     // N_Ed / A_c without that bound (strut angle, (6.7aDE), plain concrete)
    double asl;
    double V, Vshear, Vstrut, T;        // N, N mm
    double divisor = 1.0, fr = 1.0;
    bool tension, compression, uncracked = false, coverFlag = false;

    // torsion
    bool torsionPresent = false, torsion = false;
    double t = 0, Ak = 0, uk = 0, s = 0;

    // strut
    bool freeAngle;
    double cotU;
    double cot, tan, e;
    double vrdmax0 = 0, vrdmax = 0, vrdc = 0, kk = 1, vmin = 0;
    int pass = 1;
};

double cube_root(double v) { return v > 0 ? std::cbrt(v) : 0.0; }

double strut_factor(const Work& w, double cot, double tan)
{
    const double e = w.cotA < 0.001 ? 1.0 / (cot + tan) : (cot + w.cotA) / (cot * cot + 1.0);
    return std::min(e, kCap);
}

// Step 1: coefficients of the family, its annex values and the concrete.
bool coefficients(Work& w)
{
    const MaterialModel* m = w.m;
    const ConcreteLayer& c = *w.c;
    w.ec2Flag = m->ec2Code != 0;
    w.en2 = m->ec2BridgeCode != 0;
    w.bridge = m->bridgeCode != 0;
    w.ec2Family = Eurocode_Check(m->ec2Code, m->ec2BridgeCode);
    w.din = !w.ec2Family;
    if (m->ec2Block) {
        w.a = m->ec2Block;
    } else {
        // Cleared first: the DIN values leave some fields as they were.
        w.ownAnnex = NAD_EC2{};
        Get_EC2_Parameters_For_Code(w.en2 ? 21 : w.ec2Flag ? 4 : 1, &w.ownAnnex);
        w.a = &w.ownAnnex;
    }
    const NAD_EC2& a = *w.a;
    w.national = a.mode_flag != 0;
    w.edition = Get_DIN1045_Edition() != 0;
    w.light = c.lightweight != 0;
    w.gammaC = m->gammaC;
    w.fck = c.fck;
    w.fctm = c.fctm;
    w.fcd = c.fcd;
    w.eta1 = c.eta1 > 0.001 ? c.eta1 : (w.light ? 0.0 : 1.0);
    // A model without usable strengths or factors cannot be designed.
    if (w.gammaC < 0.001 || m->gammaS < 0.001 || w.fck < 0.001 || w.fcd < 0.001 || w.eta1 < 0.001) return false;
    // DIN 1045-1:2008 takes the tensile strength of the uncracked section
    // with the factor of plain concrete (1.2 x 1.5 = 1.8). A plain-concrete
    // section (the principal-stress check is its switch) carries that factor
    // in the model's gamma_c already, and it applies once.
    const bool plainFactor = w.edition || w.q->principalSwitch;
    w.gammaCp = plainFactor ? w.gammaC : Get_Gamma_Concrete(m->situation, w.fck, w.gammaC);
    if (w.gammaCp < 0.001) w.gammaCp = w.gammaC;

    if (w.en2) {
        w.C = a.c_rd_c_bridges / w.gammaC;
        w.k1 = a.k1_bridges;
        w.vminCoef = a.v_min_x_bridges;
        w.vminSel = a.sel_v_min_bridges;
        w.alphaCw = a.alpha_cw_bridges;
        w.nu10 = a.nu1_x_bridges;
        w.nu1Sel = a.sel_nu1_bridges;
        w.lo = a.min_cot_theta_bridges;
        w.hi = a.max_cot_theta_bridges;
    } else {
        w.C = a.c_rd_c / w.gammaC;
        w.k1 = a.k1_shear;
        w.vminCoef = a.v_min_x;
        w.vminSel = a.sel_v_min;
        w.alphaCw = a.alpha_cw;
        w.nu10 = a.nu1_x;
        w.nu1Sel = a.sel_nu1;
        w.lo = a.min_cot_theta;
        w.hi = a.max_cot_theta;
    }
    const double persistent = w.en2 ? a.gamma_c_bridges[0] : a.gamma_c[0];
    w.gammaCPersistent = persistent > 0.001 ? persistent : w.gammaC;
    w.nu0 = a.nu_x;
    w.nuT0 = a.nu_torsion_x;
    w.nuSel = a.sel_nu;
    if (w.din) {
        w.r1 = 0.3;
        w.r2 = 0.6;
        if (w.edition) w.C = 0.1;
        w.fctd = 0.7 * w.fctm / w.gammaCp;
        w.fctdUpper = 2.7 / w.gammaCp;
        w.principalLimit = 1.0;
        if (w.bridge) {
            w.lo = 4.0 / 7.0;
            w.hi = 1.75;
        }
    } else {
        w.r1 = w.national ? 0.3 : 1.0;
        w.r2 = w.national ? 0.6 : 1.0;
        // Unreinforced concrete (the principal-stress check is its switch)
        // takes alpha_ct,pl of the annex (12.3.1).
        const double alphaCt = w.q->principalSwitch && a.alpha_ct_pl > 0.001 ? a.alpha_ct_pl : 0.85;
        w.fctd = alphaCt * 0.7 * w.fctm / w.gammaC;
        w.fctdUpper = w.fctd;
        w.principalLimit = w.fctd;
    }
    if (w.light) {
        if (w.ec2Flag && w.national) w.hi = 2.0;
        if (!(w.din && w.edition) && !w.en2) w.C = a.c_lrd_c / w.gammaC;
        w.k1 = a.k1_light;
        w.vminCoef = a.vl_min_x;
        w.vminSel = a.sel_vl_min;
        w.nu0 = a.nu1_light_shear_x;
        w.nuT0 = a.nu1_light_torsion_x;
        w.nuSel = a.sel_nu1_light;
        w.nu10 = a.nu1_light_x;
        w.nu1Sel = a.sel_nu1_light_1162;
    }
    w.hsf = w.ec2Family && w.national && w.fck >= 50.0 ? 1.1 - 0.002 * w.fck : 1.0;
    w.glassFibre = m->steelCount > 0 && m->steel && m->steel[0].typeNo == 5;
    if (w.glassFibre) w.C = 0.138 / w.gammaC;
    w.q->fctd = w.fctd;

    const double reduce = 1.0 - 0.004 * w.fck;
    w.nu = w.nu0 * (w.nuSel == 1 ? 1.0 : reduce) * w.hsf;
    if (w.ec2Family)
        w.nuC = w.nu10 * (w.nu1Sel == 1 ? 1.0 : reduce) * w.hsf * w.alphaCw;
    else
        w.nuC = w.nu10 * w.alphaCw;
    return true;
}

// Step 2: angle of the shear reinforcement, written back.
void reinforcement_angle(Work& w)
{
    double a = w.q->alpha;
    if (std::fabs(a) > 3600.0) a = std::fmod(a, 360.0);
    if (a > 90.001) {
        double before;
        do {
            before = a;
            a -= 90.0;
        } while (before > 180.001);
    } else if (a < -0.001) {
        double before;
        do {
            before = a;
            a += 90.0;
        } while (before < -90.001);
    }
    if (a < 0.001 || a > 89.0) {
        a = 90.0;
        w.sinA = 1.0;
        w.cosA = 0.0;
        w.cotA = 0.0;
    } else if (a < 45.0) {
        a = 45.0;
        w.cotA = 1.0;
        w.sinA = w.cosA = std::sqrt(0.5);
    } else {
        w.sinA = std::sin(a / kDegree);
        w.cosA = std::cos(a / kDegree);
        w.cotA = w.cosA / w.sinA;
    }
    w.alpha = a;
    w.q->alpha = a;
    if (w.ec2Family && w.national && a < 89.0) w.lo = 0.5773503;
}

// Step 3: strength of the shear reinforcement; false for an unusable type.
bool reinforcement_strength(Work& w)
{
    static const double fykOfType[13] = {220, 420, 500, 500, 500, 0, 420, 550, 550, 600, 600, 550, 600};
    QuerkraftData* q = w.q;
    const int type = q->steelType;
    const double gammaS = w.m->gammaS;
    if (type < 0 || type == 5 || type > 13) return false;
    if (type == 13) {
        if (!w.m->steel || w.m->steelCount < 1 || w.m->steel[0].typeNo == 5) return false;
        w.fyd = w.m->steel[0].fyd;
        w.fyk = w.fyd * gammaS;
    } else {
        w.fyk = fykOfType[type];
        w.fyd = w.fyk / gammaS;
    }
    if (type == 6) {
        q->jointOption = 0;
        q->jointShare = 1.0;
        q->jointNormalForce = 0.0;
        w.r1 = w.alpha >= 55.0 ? 0.3 * (1.0 + std::sin((w.alpha - 55.0) / kDegree)) : 0.25;
    }
    return w.fyd >= 0.001;
}

// Axial stress of the area A_c. The bound -0.2 f_cd of the Eurocodes belongs
// to sigma_cp of V_Rd,c (6.2.2(1)); the strut angle of the German annex
// ((6.7aDE), (6.7bDE)) and the resistance of plain concrete (12.6.3) take
// sigma_cd = N_Ed / A_c as it is.
void set_axial_stress(Work& w)
{
    w.sigmaCd = w.Ac > 0.0 ? 10.0 * w.q->N / w.Ac : 0.0;
    if (w.glassFibre) w.sigmaCd = 0.0;
    w.sigma = w.ec2Family ? std::max(w.sigmaCd, -0.2 * w.fcd) : w.sigmaCd;
}

// Steps 4 to 6: ring factor, section values, forces, two shear forces.
bool section_values(Work& w)
{
    QuerkraftData* q = w.q;
    const int type = q->sectionType;
    w.ring = type == 3 && q->ringFactor >= 0.1 && q->ringFactor <= 1.0 ? q->ringFactor : 1.0;
    static const int partsOfType[5] = {1, 2, 3, 1, 1};
    w.parts = type >= 0 && type <= 4 ? partsOfType[type] : 1;
    if (q->zd < 0.001 && q->xd < 0.001) q->xd = Limit_Ratio_By_Class(w.m, q->xd);
    w.h = q->height;
    w.ro = q->flange1;
    w.ri = q->flange2;
    if (type == 4) {
        if (q->wall[0] > 0.001 && q->wall[1] > 0.001 && q->wall[2] > 0.001 && q->wall[3] > 0.001) {
            q->width = q->wall[0] + q->wall[1];
        } else {
            const double b1 = q->width, b2 = q->width2;
            const double b = b1 + (b2 - b1) * (1.0 - q->xd);
            q->width = std::clamp(b, std::min(b1, b2), std::max(b1, b2));
            for (double& v : q->wall) v = 0.0;
        }
        if (q->width < 0.001) return false;
    }
    w.b = q->width;
    w.Ac = type == 3 ? kPi * (w.ro * w.ro - w.ri * w.ri) : type <= 4 ? w.b * w.h : 0.0;
    w.bw = 10.0 * w.b;
    w.V = 1000.0 * std::fabs(q->V);
    w.T = 1.0e6 * std::fabs(q->T);
    set_axial_stress(w);
    w.d = 10.0 * q->depth;
    w.x = q->xd * w.d;
    if (w.x < 0.001) w.x = 0.0;
    w.tension = q->N > 0.001;
    w.compression = q->N < -0.001;
    w.asl = q->asl;

    if (type == 0 && std::fabs(q->V2) > 0.001) {
        double g, f, e;
        if (std::fabs(q->V) > 0.001) {
            g = w.h / w.b;
            f = g * std::fabs(q->V2 / q->V);
            e = 10.0 * w.b;
        } else {
            g = w.b / w.h;
            f = g * std::fabs(q->V / q->V2);
            e = 10.0 * w.h;
        }
        double s, width, k, mm;
        if (f > 1.0) {
            s = 1.0 / f;
            width = e * g;
            k = 1.0 / g;
            mm = g;
        } else {
            s = f;
            width = e;
            k = g;
            mm = 1.0 / g;
        }
        w.V = 1000.0 * std::sqrt(q->V * q->V + q->V2 * q->V2);
        w.bw = width * (std::sqrt(s) * (std::min(k, 1.0) - 1.0) + 1.0);
        w.divisor = 1.0 + (2.0 / 3.0) * std::sqrt(s);
        const double qq = mm > 1.0 ? k : mm;
        const double t = std::sqrt(s) * (2.0 / std::sqrt(qq * qq + 1.0) - 1.0);
        w.fr = t < 0.0 ? 1.0 : t > 1.0 ? 2.0 : 1.0 + t;
    }
    w.Vshear = w.V;
    w.widthCc = w.bw;
    return w.bw >= 0.001;
}

// Torsion section, formed before the strut angle: the web is then designed
// for the force in one wall.
void torsion_section(Work& w)
{
    QuerkraftData* q = w.q;
    w.torsionPresent = std::fabs(q->T) > 1e-9;
    if (w.torsionPresent) {
        const int type = q->sectionType;
        const bool box = type == 4 && q->wall[0] > 0.001 && q->wall[1] > 0.001 && q->wall[2] > 0.001 &&
                         q->wall[3] > 0.001;
        double t;
        if (q->wallThickness >= 0.001) {
            t = 10.0 * q->wallThickness;
        } else if (w.din || w.en2 || (w.ec2Flag && w.national)) {
            t = type == 3 ? 20.0 * q->d2 : 10.0 * (q->d1 + q->d2);
        } else if (type == 3) {
            t = 5.0 * w.ro;
            if (w.ri > 0.0) t = std::min(t, 10.0 * (w.ro - w.ri));
        } else {
            t = 5.0 * w.b * w.h / (w.b + w.h);
        }
        if (type == 3 && w.din && 10.0 * w.ro < t) t = 20.0 * w.ro - t;
        if (box)
            for (double v : q->wall) t = std::min(t, 10.0 * v);
        double Ak = 0, uk = 0, s = 0, dimension = 0;
        if (type == 3) {
            const double rk = 10.0 * w.ro - t / 2.0;
            Ak = kPi * rk * rk;
            uk = 2.0 * kPi * rk;
            s = kPi * rk;
            dimension = rk / 10.0;
        } else if (type >= 0 && type <= 4) {
            double bk = 10.0 * w.b - t, hk = 10.0 * w.h - t;
            const bool alongB = w.b > w.h && w.V <= 0.001;
            if (w.din) {
                const double told = t;
                if (alongB && 5.0 * w.h < t) {
                    t = 10.0 * w.h - told;
                    bk = 10.0 * w.b + told - 10.0 * w.h;
                    hk = told;
                } else if (!alongB && 5.0 * w.b < t) {
                    t = 10.0 * w.b - told;
                    bk = told;
                    hk = 10.0 * w.h + told - 10.0 * w.b;
                }
            }
            Ak = bk * hk;
            uk = 2.0 * (bk + hk);
            s = alongB ? bk : hk;
            dimension = s / 10.0;
        }
        if (Ak < 0.001 || uk < 0.001 || t < 0.001) {
            w.status |= SHEAR_TORSION_UNDETERMINED;
        } else {
            w.torsion = true;
            w.t = t;
            w.Ak = Ak;
            w.uk = uk;
            w.s = s;
            w.V = s * w.T / (2.0 * Ak) + w.V * t / w.bw;
            w.widthCc = t;
            q->wallThickness = t / 10.0;
            q->centreline = dimension;
        }
    }
    q->designForce[0] = w.V / 1000.0;
    w.Vstrut = std::max(w.V, 1000.0 * std::fabs(q->Vstrut));
}

// Lever arm from the normal-force rules (x at the reference depth); false
// when they do not apply (no normal force).
bool normal_force_lever_arm(Work& w)
{
    const QuerkraftData* q = w.q;
    const bool ring = q->sectionType == 3;
    // An uncracked section of the Eurocodes resists with I b / S of its
    // compressed part (12.6.3: A_cc / 1.5 for a rectangle) whatever the sign
    // of the normal force.
    const bool uncracked = w.uncracked && w.ec2Family;
    if (w.compression || uncracked) {
        const bool zone = uncracked && (w.status & SHEAR_UNCRACKED_ZONE);
        if (!ring)
            w.z = (2.0 / 3.0) * (zone ? w.ref : 10.0 * w.h);
        else if (w.ri <= 0.0)
            w.z = 11.780972450961723 * w.ro;
        else if (w.ro == w.ri)
            w.z = 0.0;
        else
            w.z = 10.0 * 1.1780972450961724 * (std::pow(w.ro, 4) - std::pow(w.ri, 4)) /
                  (std::pow(w.ro, 3) - std::pow(w.ri, 3));
        w.asl = 0.0;
        return true;
    }
    if (w.tension) {
        w.z = ring ? 11.780972450961723 * (w.ro - q->d2) : 10.0 * (w.h - q->d1 - q->d2);
        return true;
    }
    return false;
}

// Step 9: uncracked check by the principal tensile stress.
void uncracked_check(Work& w)
{
    QuerkraftData* q = w.q;
    const bool ring = q->sectionType == 3;
    double s1 = 0, s2 = 0, tau = 0, sum = 0;
    Calc_Hauptspannungen(ring ? 3 : 0, w.h, ring ? 2.0 * w.ri : w.b, 0, 0, 0, 0, q->N, q->M, w.V / 1000.0,
                         &s1, &s2, &tau, &sum);
    if (s1 >= w.principalLimit + 0.001) return;
    w.uncracked = true;
    w.status |= SHEAR_UNCRACKED;
    if (w.x >= 0.001 && w.x <= w.ref - 0.001) {
        const double xcm = w.x / 10.0;
        if (ring) {
            const double r = std::max(xcm / kPi, w.ri);
            w.Ac = kPi * (r * r - w.ri * w.ri);
        } else {
            w.Ac = w.b * xcm;
        }
        set_axial_stress(w);
        w.ref = w.x;
        w.status |= SHEAR_UNCRACKED_ZONE;
    }
}

// Largest lever arm of the truss model of DIN 1045-1 (10.3.4 (2)) and of the
// German annex (6.2.3 (1)): z <= max(d - c - 30 mm, d - 2 c) = d - c -
// min(c, 30 mm), c the cover of the longitudinal reinforcement (mm).
double cover_lever_arm(double d, double c) { return d - c - std::min(c, 30.0); }

// Steps 8 and 9: lever arm; false when it vanishes.
bool lever_arm(Work& w)
{
    QuerkraftData* q = w.q;
    w.ref = q->depthSwitch ? w.d : 10.0 * w.h;
    if (q->principalSwitch) uncracked_check(w);
    bool done = false;
    if (w.uncracked || w.x == 0.0 || w.x >= w.ref - 0.001) done = normal_force_lever_arm(w);
    if (!done) w.z = q->zd < 0.001 ? 0.9 * w.d : q->zd * w.d;
    const bool capped = w.din || (w.ec2Family && w.national);
    // The 0.9 d rule of the lever-arm option (a cover given): the joint then
    // takes 0.9 d.
    if (!done && capped && q->cover > 0.001) {
        const double zc = cover_lever_arm(w.d, 10.0 * q->cover);
        if (zc < 0.001) return false;
        if (zc < w.z) {
            w.z = zc;
            w.coverFlag = true;
        }
    }
    w.zBending = w.z;
    // Every lever arm of the truss, also one from the bending design or from
    // the normal-force rules, keeps to the cap and to the distance of the two
    // layers (the chords). An uncracked section (z = I b / S) is no truss.
    const double cover = q->cover > 0.001 ? q->cover : q->coverLimit;
    if (capped && cover > 0.001 && !(done && w.uncracked)) {
        double zc = cover_lever_arm(w.d, 10.0 * cover);
        if (q->sectionType != 3) zc = std::min(zc, 10.0 * (w.h - q->d1 - q->d2));
        if (zc < 0.001) return false;
        w.z = std::min(w.z, zc);
    }
    // A section compressed throughout (z = 2/3 h) still carries its shear
    // over a truss whose chords lie in the two layers: in every code z is
    // at most h - d1 - d2, and under the lever-arm option (a cover given)
    // at most 0.9 d as well.
    if (done && w.compression && !w.uncracked && q->sectionType != 3) {
        double zc = 10.0 * (w.h - q->d1 - q->d2);
        if (q->cover > 0.001) zc = std::min(zc, 0.9 * w.d);
        if (zc < 0.001) return false;
        w.z = std::min(w.z, zc);
    }
    if (w.z < 0.001) return false;
    q->leverArm = w.z / 10.0;
    return true;
}

// Step 7: strut angle; false when no usable angle remains.
bool strut_angle(Work& w)
{
    QuerkraftData* q = w.q;
    w.freeAngle = q->theta <= 0.001 && !q->fixedAngle;
    const double thetaU = q->theta > 0.001 ? q->theta : 1.0;
    w.cotU = q->theta > 0.001 ? 1.0 / std::tan(thetaU / kDegree) : 57.28996163075943;
    double cot;
    if (q->steelType == 6) {
        cot = w.cotU < 1.0 ? 1.0 : std::min(w.cotU, w.hi);
    } else if (q->fixedAngle && thetaU < 2.0) {
        if (w.tension) {
            cot = 1.0;
            w.status |= SHEAR_STRUT_BY_TENSION;
        } else {
            cot = 1.2;
        }
    } else if (w.din || w.national) {
        if (w.torsion && w.Vshear < 0.001) {
            cot = 1.0;
        } else {
            double vrdcc = -1.0;
            if (w.V >= 0.001)
                vrdcc = std::max(0.0, 0.24 * w.eta1 * cube_root(w.fck) * (1.0 + 1.2 * w.sigmaCd / w.fcd) *
                                          w.widthCc * w.z);
            if (w.V >= 0.001 && vrdcc <= w.V - 0.001) {
                cot = (1.2 - 1.4 * w.sigmaCd / w.fcd) / (1.0 - vrdcc / w.V);
                cot = std::min(std::max(cot, w.lo), w.hi);
            } else {
                // At or below V_Rd,cc the norm's bound on cot theta grows
                // without limit as V_Ed falls towards V_Rd,cc; the axial
                // force already acts through sigma in V_Rd,cc, so the upper
                // limit holds under tension too.
                cot = w.hi;
            }
        }
    } else if (w.tension) {
        cot = w.lo;
        w.status |= SHEAR_STRUT_BY_TENSION;
    } else {
        cot = w.hi;
    }
    cot = w.lo > w.cotU ? w.lo : std::min(cot, w.cotU);
    if (!(cot >= 0.001)) return false;
    w.cot = cot;
    w.tan = 1.0 / cot;
    q->thetaResult = std::atan(w.tan) * kDegree;
    return true;
}

// Step 13: minimum shear reinforcement.
void minimum_reinforcement(Work& w)
{
    QuerkraftData* q = w.q;
    q->aswBeforeMinimum = q->asw[0];
    q->aswMin = 0.0;
    if (!q->minimumSwitch) return;
    const NAD_EC2& a = *w.a;
    double rho = 0.0;
    if (w.fyk >= 0.001) {
        if (w.din)
            rho = a.rho_w_min_x * w.fctm / w.fyk;
        else if (w.national)
            rho = 0.16 * w.fctm / w.fyk;
        else
            rho = a.sel_rho_w_min == 1 ? a.rho_w_min_x : a.rho_w_min_x * std::sqrt(w.fck) / w.fyk;
    }
    const bool needed = w.V >= w.vrdc + 0.001;
    double F;
    if (q->memberKind == 2) {
        // Slabs and shells need no minimum where V_Ed stays below V_Rd,c. Where
        // links are needed the German rules ask for 0.6 rho_w,min; the
        // recommended values of the Eurocodes for the full rho_w,min of 9.2.2(5).
        F = !needed ? 0.0 : w.ec2Family && !w.national ? 10.0 : 6.0;
        if (!needed && !w.bridge && std::fabs(q->Vstrut) > 1e-6 && w.b / w.h < 5.0) w.status |= SHEAR_WIDTH_RATIO;
    } else if (q->memberKind != 1 || (w.ec2Family && !w.national)) {
        F = 10.0;
    } else {
        const double g = w.b / w.h;
        if (g < 4.0) {
            F = 10.0;
        } else if (g <= 5.0) {
            const double y = needed ? 0.6 : 0.0;
            F = 10.0 * (1.0 - (1.0 - y) * (g - 4.0));
        } else {
            F = needed ? 6.0 : 0.0;
        }
    }
    const double aswMin = rho * F * w.bw * w.sinA;
    q->aswMin = aswMin;
    if (aswMin > q->asw[0]) {
        q->asw[0] = aswMin;
        w.status |= SHEAR_MINIMUM_GOVERNS;
    }
}

double v_min(const Work& w)
{
    const VminRule rule = w.din ? (w.edition ? VminRule::Din2001 : VminRule::ByDepth)
                                : w.national ? VminRule::ByDepth : VminRule::Annex;
    return Shear_V_Min(rule, w.vminSel, w.vminCoef, w.gammaC, w.gammaCPersistent, w.d, w.kk, w.fck);
}

// Steps 10 to 13 of the web.
Flow web_design(Work& w)
{
    QuerkraftData* q = w.q;
    w.e = strut_factor(w, w.cot, w.tan);
    if (w.ec2Family && w.V > 0.5 * w.nu * w.bw * w.d * w.fcd) {
        w.vrdmax = 0.5 * w.nu * w.bw * w.d * w.fcd;
        q->vrdmax = w.vrdmax / 1000.0;
        w.status |= SHEAR_STRUT_EXCEEDED;
        return WEB_ENDED;
    }
    if (q->noDesign) {
        q->vrdc[0] = q->rhoL[0] = q->additionalForce = q->vrdmax = 0.0;
        w.status |= SHEAR_NO_DESIGN;
        return NO_DESIGN;
    }
    // Strut capacity.
    w.vrdmax0 = w.bw * w.z * w.nuC * w.fcd * w.eta1 / w.divisor;
    w.vrdmax = w.e * w.vrdmax0;
    if (w.vrdmax + 0.001 <= w.Vstrut) {
        q->vrdmax = w.vrdmax / 1000.0;
        bool adapted = false;
        if (w.freeAngle && w.cotA < 0.001 && w.pass == 1 && w.vrdmax0 > 0.001 && w.cot > 1.2 && w.e < kCap) {
            const double r = 2.0 * w.Vstrut / w.vrdmax0;
            if (r > 1.0) {
                w.cot = w.tan = 1.0;
                w.e = 0.5;
            } else {
                const double theta = 0.5 * std::atan2(r, std::sqrt(1.0 - r * r));
                const double tn = std::tan(theta);
                if (tn > 0.001) {
                    w.tan = tn;
                    w.cot = 1.0 / tn;
                    w.e = 1.0 / (w.tan + w.cot);
                    if (w.cot <= w.hi && w.e <= kCap) {
                        q->thetaResult = theta * kDegree;
                        w.vrdmax = w.Vstrut;
                        q->vrdmax = w.Vstrut / 1000.0;
                        w.status |= SHEAR_STRUT_AT_CAPACITY;
                        adapted = true;
                    }
                }
            }
        }
        if (!adapted) {
            w.status |= SHEAR_STRUT_EXCEEDED;
            return WEB_ENDED;
        }
    } else {
        if (w.vrdmax < w.Vstrut) w.vrdmax = w.Vstrut;
        q->vrdmax = w.vrdmax / 1000.0;
    }
    q->range[0] = w.V < w.r1 * w.vrdmax + 0.001 ? 1 : w.V > w.r2 * w.vrdmax + 0.001 ? 3 : 2;
    q->additionalForce = std::max(0.0, 0.0005 * w.V * (w.cot - w.cotA));

    // Resistance without shear reinforcement.
    const double rho = std::clamp(w.asl * 100.0 / (w.bw * w.d), 0.0, 0.02);
    q->rhoL[0] = 100.0 * rho;
    bool needed = true;
    if (w.uncracked) {
        if (w.ec2Family) {
            // Plain concrete (12.6.3) takes sigma_cp as it is: the bound
            // -0.2 f_cd belongs to V_Rd,c of members without shear
            // reinforcement (6.2.2 (1)); here it would keep the reduction
            // above sigma_c,lim from ever acting near the crushing load.
            const double sigma = w.sigmaCd;
            double under = w.fctd * (w.fctd - sigma);
            const double s = 2.0 * std::sqrt(w.fctd * (w.fctd + w.fcd));
            if (w.fcd - s < -sigma) under -= Square((s - (sigma + w.fcd)) / 2.0);
            const double tau = std::sqrt(std::max(0.0, under));
            if (w.national)
                w.vrdc = tau * w.bw * w.z;
            else
                w.vrdc = w.a->kp > 0.001 ? tau * 100.0 * w.Ac / w.a->kp : 0.0;
        } else {
            const double f = std::min(w.fctd, w.fctdUpper);
            w.vrdc = w.bw * w.z * std::sqrt(std::max(0.0, f * (f - w.sigma)));
        }
    } else {
        w.kk = 200.0 / w.d > 1.0 ? 2.0 : 1.0 + std::sqrt(200.0 / w.d);
        double v = w.C * w.kk * cube_root(100.0 * rho * w.fck);
        w.vmin = q->vminSwitch ? v_min(w) : 0.0;
        if (q->vminSwitch && v < w.vmin) {
            v = w.vmin;
            w.status |= SHEAR_VMIN_GOVERNS;
        }
        w.vrdc = (v * w.eta1 - w.k1 * w.sigma) * w.bw * w.d;
    }
    w.vrdc = std::min(std::max(w.vrdc, 0.0), w.vrdmax);
    q->vrdc[0] = w.vrdc / 1000.0;
    if (w.V < w.vrdc + 0.001) {
        needed = false;
    } else if (w.glassFibre) {
        w.status |= SHEAR_STRUT_EXCEEDED;
        return STOP;
    } else if (q->ratioOption > 0 && q->memberKind >= 1 && !w.uncracked && !w.compression && w.kk * w.C > 0.0) {
        const double y = (w.V / (w.bw * w.d) + w.k1 * w.sigma) / (w.kk * w.C);
        const double rhoNeeded = std::clamp(0.01 * y * y * y / w.fck, 0.0, 0.02);
        double v = w.C * w.kk * cube_root(100.0 * rhoNeeded * w.fck);
        if (q->vminSwitch) v = std::max(v, w.vmin);
        double vr = (v * w.eta1 - w.k1 * w.sigma) * w.bw * w.d;
        if (vr >= 0.0) {
            vr = std::min(vr, w.vrdmax);
            if (w.V < vr + 0.001) {
                needed = false;
                q->rhoL[0] = 100.0 * rhoNeeded;
                w.vrdc = vr;
                q->vrdc[0] = vr / 1000.0;
                w.status |= SHEAR_BY_LONGITUDINAL_RATIO;
            }
        }
    }
    if (needed && w.uncracked) {
        w.status |= SHEAR_STRUT_EXCEEDED;
        return STOP;
    }
    if (!needed) {
        for (int i = 0; i < w.parts; ++i) q->asw[i] = 0.0;
    } else {
        // Required shear reinforcement.
        const double asw = 10.0 * w.V * w.fr / (w.z * w.ring * w.fyd * w.sinA * (w.cot + w.cotA));
        q->asw[0] = asw;
        if (w.freeAngle && asw > 0.001 && asw < q->providedShear && w.e < kCap && w.pass == 1) {
            const double cotP = asw * w.cot / q->providedShear;
            const double eP = std::min(w.cotA < 0.001 ? 1.0 / (cotP + 1.0 / cotP)
                                                      : (cotP + w.cotA) / (cotP * cotP + 1.0),
                                       kCap);
            w.vrdmax = eP * w.vrdmax0;
            q->vrdmax = w.vrdmax / 1000.0;
            w.status |= SHEAR_STRUT_ADAPTED;
        }
    }
    if (!w.uncracked) minimum_reinforcement(w);
    return CONTINUE;
}

bool hollow_section(const QuerkraftData* q)
{
    if (q->sectionType == 3) return q->flange2 > 0.0;
    return q->sectionType == 4 && q->wall[0] > 0.001 && q->wall[1] > 0.001 && q->wall[2] > 0.001 &&
           q->wall[3] > 0.001;
}

void clear_torsion_groups(QuerkraftData* q)
{
    for (int i = 0; i < 3; ++i) q->torsionStirrups[i] = q->torsionLongitudinal[i] = 0.0;
}

// Torsion capacity, the rules without torsion reinforcement, the angle
// adaptation, the reinforcement and the interaction.
Flow torsion_design(Work& w)
{
    QuerkraftData* q = w.q;
    double factor;
    if (w.ec2Family)
        factor = w.nuT0 * w.hsf * w.alphaCw * (w.nuSel == 1 ? 1.0 : 1.0 - 0.004 * w.fck);
    else
        factor = w.nuC;
    factor *= w.eta1;
    double trdmax0 = w.t * w.Ak * 2.0 * w.fcd * factor;
    if (w.din) trdmax0 *= 0.7;
    const double e = strut_factor(w, w.cot, w.tan);
    double trdmax = e * trdmax0;
    q->trdmax = trdmax / 1.0e6;

    if (w.Vshear > 0.001 && !(w.status & SHEAR_STRUT_EXCEEDED)) {
        if (w.din || w.national) {
            const double c1 = w.Vshear * w.bw / 4.5;
            const double c2 = w.Vshear + 4.5 * w.T / w.bw;
            q->torsionChecks[0] = c1 / 1.0e6;
            q->torsionChecks[1] = c2 / 1000.0;
            if (w.T <= c1 + 0.001 && c2 < w.vrdc + 0.001) {
                clear_torsion_groups(q);
                w.status |= SHEAR_NO_TORSION_REINFORCEMENT;
                return STOP;
            }
        } else if (w.t * w.Ak * w.fctd * factor > 0.0005 && w.vrdc > 0.001) {
            const double trdc = 2.0 * w.t * w.Ak * w.fctd * factor;
            q->torsionChecks[0] = trdc / 1.0e6;
            q->torsionChecks[1] = w.Vshear / 1000.0;
            if (w.T / trdc + w.Vshear / w.vrdc < 1.001) {
                clear_torsion_groups(q);
                w.status |= SHEAR_NO_TORSION_REINFORCEMENT;
                return STOP;
            }
        }
    }
    if (w.uncracked) {
        w.status |= SHEAR_UNCRACKED_TORSION | SHEAR_TORSION_UNDETERMINED;
        return CONTINUE;
    }
    if (w.T > trdmax + 0.01) {
        if (w.pass == 1 && w.cot > 1.2 && e < kCap && trdmax0 > 0.001) {
            const double r = 2.0 * w.T / trdmax0;
            if (r <= 1.0) {
                const double theta = 0.5 * std::atan2(r, std::sqrt(1.0 - r * r));
                const double tn = std::tan(theta);
                if (tn > 0.001) {
                    const double cot = 1.0 / tn;
                    const double eP = 1.0 / (tn + cot);
                    if (cot <= w.hi && eP <= kCap) {
                        w.cot = cot;
                        w.tan = tn;
                        q->thetaResult = theta * kDegree;
                        q->trdmax = w.T / 1.0e6;
                        w.status |= SHEAR_STRUT_AT_CAPACITY;
                        return RERUN;
                    }
                }
            }
        }
        w.status |= SHEAR_TORSION_UNDETERMINED;
        return STOP;
    }
    const double aT = 10.0 * 0.5 * w.T / (w.cot * w.fyd * w.Ak);
    q->torsionStirrups[0] = aT;
    q->torsionLongitudinal[0] = aT * w.cot * w.cot * w.uk / 1000.0;
    double ratio = -1.0;
    if (w.vrdmax > 0.001 && trdmax > 0.001) {
        const double rV = w.Vstrut / w.vrdmax, rT = w.T / trdmax;
        const bool linear = (w.ec2Family && !w.national) || hollow_section(q);
        ratio = linear ? rT + rV : rT * rT + rV * rV;
        if (ratio > 1.0 && ratio < 1.01)
            ratio = 1.0;
        else if (ratio >= 1.01)
            w.status |= SHEAR_INTERACTION_EXCEEDED;
    }
    for (int i = 0; i < w.parts; ++i) q->interaction[i] = ratio;
    return CONTINUE;
}

// Shear transfer across the concreting joint.
void joint_design(Work& w)
{
    QuerkraftData* q = w.q;
    const NAD_EC2& a = *w.a;
    const double bi = q->jointWidth >= 0.001 ? std::min(10.0 * q->jointWidth, w.bw) : w.bw;
    q->jointShare = std::clamp(q->jointShare, 0.0, 1.0);
    const double vi = q->jointShare * w.Vshear;
    const double thetaJ = q->jointTheta > 0.001 ? q->jointTheta : std::atan(w.tan) * kDegree;
    const double cotJ = 1.0 / std::tan(thetaJ / kDegree);
    const int rough = std::clamp(static_cast<int>(q->roughness), 0, 3);
    const int index = rough == 0 ? 0 : q->jointNormalForce <= 0.001 ? rough : 3;
    // The joint takes the inner lever arm of the section (0.9 d where the
    // lever-arm option gives that rule), not the truss's capped one.
    const double z = w.coverFlag ? 0.9 * w.d : w.zBending;
    double* j = q->joint;
    const double vEdi = vi / z;
    j[JOINT_VEDI] = vEdi;
    j[JOINT_LEVER_ARM] = z / 10.0;
    auto none_needed = [&] {
        q->jointRange = 1;
        j[JOINT_ASI] = j[JOINT_VRDIMAX] = j[JOINT_ANGLE] = 0.0;
    };
    if (vEdi < 0.001) {
        j[JOINT_VRDIC] = 0.0;
        none_needed();
        return;
    }
    double sigmaN = -q->jointNormalForce / bi;
    if (sigmaN < 0.0) {
        const int app = CurOb_Application_Number();
        if (app != 50 && app != 125) {
            sigmaN = 0.0;
            w.status |= SHEAR_JOINT_TENSION_IGNORED;
        }
    } else {
        sigmaN = std::min(sigmaN, 0.6 * w.fcd);
    }
    const double mu = a.mu_joint[rough];
    const double c = a.c_joint[index];
    const double Fmu = mu * sigmaN * bi;
    const double Fc = c * bi * w.fctd * w.eta1;
    const double Fct = 0.042 * w.eta1 * c * bi * cube_root(w.fck);
    const bool noTension = q->jointNormalForce <= 0.001;
    double vRdic;
    if (w.din && w.edition) {
        vRdic = Fct + Fmu;
    } else if (w.din) {
        vRdic = Fmu + (q->jointOption ? 0.0 : Fc);
    } else {
        vRdic = Fmu;
        if (noTension && !q->jointOption) vRdic += Fc;
        if (noTension && q->jointOption && !w.national && !w.en2) vRdic += 0.5 * Fc;
    }
    j[JOINT_VRDIC] = vRdic;
    if (vEdi < vRdic + 0.001) {
        none_needed();
        return;
    }
    // The joint needs reinforcement where the web needs none.
    if (q->asw[0] < 0.001) w.status |= SHEAR_NO_DESIGN;
    double cot;
    if (q->steelType == 6)
        cot = cotJ;
    else if (w.din && w.edition) {
        const double k = 1.2 * mu / (1.0 - Fct / vEdi);
        if (k < 0.995) w.status |= SHEAR_JOINT_STRUT_LOW;
        cot = std::min({k, cotJ, w.hi});
    } else if (w.din || w.en2)
        cot = std::min({1.0, cotJ, w.hi});
    else
        cot = cotJ;
    if (!(cot >= 0.001)) {
        j[JOINT_ASI] = -1.0;
        return;
    }
    j[JOINT_ANGLE] = std::atan(1.0 / cot) * kDegree;
    const double nuJ = a.nu_joint[rough];
    double vRdimax;
    if (w.ec2Flag && !w.en2)
        vRdimax = w.national ? nuJ * 0.5 * w.hsf * w.fcd * w.eta1 * bi : 0.5 * w.fcd * w.eta1 * w.nu * bi;
    else if (w.din && w.edition)
        vRdimax = (cot + w.cotA) * bi * w.nuC * w.fcd * w.eta1 / (cot * cot + 1.0);
    else if (w.din || w.national)
        vRdimax = nuJ * 0.5 * w.hsf * w.fcd * w.eta1 * bi;
    else
        vRdimax = 0.5 * w.fcd * w.eta1 * w.nu * bi;
    if (w.din && !w.edition && vRdimax > w.vrdmax / z) {
        vRdimax = w.vrdmax / z;
        w.status |= SHEAR_JOINT_LIMITED;
    }
    j[JOINT_VRDIMAX] = vRdimax;
    if (vEdi > vRdimax + 0.001) {
        j[JOINT_ASI] = -1.0;
        return;
    }
    double X = vRdic, Y;
    if (w.din && w.edition) {
        X = Fmu;
        Y = (cot + w.cotA) * w.sinA;
    } else if (w.ec2Family && !w.national) {
        Y = mu * w.sinA + w.cosA;
    } else {
        Y = 1.2 * mu * w.sinA + w.cosA;
    }
    if (Y <= 1e-9) {
        j[JOINT_ASI] = -1.0;
        return;
    }
    j[JOINT_ASI] = 10.0 * (vEdi - X) / (w.fyd * Y);
    q->jointRange = vRdimax < 0.0                     ? -1
                    : vEdi < w.r1 * vRdimax + 0.001 ? 1
                    : vEdi > w.r2 * vRdimax + 0.001 ? 3
                                                    : 2;
}

// Result of one flange route.
struct FlangeResult {
    bool checked = false;
    double asf = 0, capacity = -1, cotF = -1, force = -1;
};

FlangeResult flange_route(Work& w, double hf, double dx, double Fd, double cotF)
{
    const NAD_EC2& a = *w.a;
    FlangeResult r;
    r.checked = true;
    const double frdc = a.k_flanges * w.fctd * hf * dx;
    if (frdc >= Fd) {
        r.capacity = frdc;
    } else if (cotF < 0.001) {
        r.asf = -1.0;
        w.status |= SHEAR_FLANGE_EXCEEDED;
    } else {
        const double frdmax = hf * dx * w.nuC * w.fcd * w.eta1 / (cotF + 1.0 / cotF);
        if (Fd > frdmax + 0.001) {
            r.asf = -1.0;
            w.status |= SHEAR_FLANGE_EXCEEDED;
        } else {
            r.asf = 10.0 * Fd / (dx * cotF * w.fyd);
        }
        r.capacity = frdmax;
        r.cotF = cotF;
    }
    r.force = Fd;
    const double scale = w.ec2Family ? 1.0e4 / (hf * dx) : 1.0;
    r.capacity = r.capacity >= 0.0 ? r.capacity / 1000.0 * scale : r.capacity;
    r.force = r.force / 1000.0 * scale;
    return r;
}

// Connection of flange i (0 first, 1 second) to the web.
void flange_connection(Work& w, int i)
{
    QuerkraftData* q = w.q;
    const NAD_EC2& a = *w.a;
    const double hf = 10.0 * (i == 0 ? q->flange1 : q->flange2);
    const double overhang = std::max(0.0, 10.0 * ((i == 0 ? q->width2 : q->width3) - w.b) / 2.0);
    if (hf < 0.001) return;
    const double dx = 1000.0 * q->flangeLength;
    const double dM = 1.0e6 * std::fabs(q->flangeForceChange);
    const bool xInside = w.x >= 0.001 && w.x < w.ref - 0.001;
    const bool factorRoute = w.tension || (xInside && q->M < -0.001);
    const bool geometryRoute = xInside ? (q->M > 0.001 || w.compression) : w.compression;
    FlangeResult factorResult, geometryResult;
    if (factorRoute) {
        double& f = q->flangeFactor[i];
        if (f < -0.001) f = overhang > 0.001 ? 0.3 : 0.0;
        if (f > 0.001) factorResult = flange_route(w, hf, dx, f * dM / w.zBending, a.cot_theta_f_tension);
    }
    if (geometryRoute) {
        const double Fd = overhang / (2.0 * overhang + w.bw) * dM / w.zBending;
        geometryResult = flange_route(w, hf, dx, Fd, a.cot_theta_f_compression);
    }
    // With both routes the larger reinforcement stands; one that cannot be
    // determined governs.
    const FlangeResult* r = nullptr;
    if (factorResult.checked && geometryResult.checked) {
        if (factorResult.asf < 0.0)
            r = &factorResult;
        else if (geometryResult.asf < 0.0)
            r = &geometryResult;
        else
            r = factorResult.asf >= geometryResult.asf ? &factorResult : &geometryResult;
    } else if (factorResult.checked) {
        r = &factorResult;
    } else if (geometryResult.checked) {
        r = &geometryResult;
    }
    if (!r) return;
    q->asw[i + 1] = r->asf;
    q->vrdc[i + 1] = r->capacity;
    q->rhoL[i + 1] = r->cotF;
    q->designForce[i + 1] = r->force;
}

int finish(Work& w)
{
    QuerkraftData* q = w.q;
    if (!w.torsionPresent) {
        clear_torsion_groups(q);
        q->trdmax = 0.0;
        q->torsionChecks[0] = q->torsionChecks[1] = 0.0;
    }
    if (w.status & (SHEAR_STRUT_EXCEEDED | SHEAR_TORSION_UNDETERMINED | SHEAR_INTERACTION_EXCEEDED))
        w.status |= SHEAR_FAILED;
    return w.status;
}

} // namespace

double Shear_V_Min(VminRule rule, int selector, double coef, double gammaC, double gammaCPersistent, double d,
                   double k, double fck)
{
    const double root = k * std::sqrt(std::max(k * fck, 0.0));
    if (rule == VminRule::Annex) {
        if (selector == 1) return coef;
        // Without the German annex v_min = 0.035 k^1.5 f_ck^0.5 (6.3N) holds
        // in every design situation: the annex parameter (0.0525) is that
        // coefficient times the persistent gamma_c, not the gamma_c of an
        // accidental or seismic combination.
        return gammaCPersistent > 0.0 ? coef / gammaCPersistent * root : 0.0;
    }
    double kappa = 0.0525;
    if (rule == VminRule::ByDepth) {
        if (d > 800.0)
            kappa = 0.0375;
        else if (d > 600.0)
            kappa = 0.0525 - 0.000075 * (d - 600.0);
    }
    return gammaC > 0.0 ? kappa / gammaC * root : 0.0;
}

int Calc_Querkraft_Current(QuerkraftData* q)
{
    Work w;
    w.q = q;
    w.m = q->material;
    w.c = &q->material->concrete[0];
    if (!coefficients(w)) return Shear_Refusal_Word(q);
    reinforcement_angle(w);
    if (!reinforcement_strength(w)) return SHEAR_UNUSABLE;
    if (!section_values(w)) return SHEAR_UNUSABLE;
    torsion_section(w);
    if (!lever_arm(w)) return SHEAR_UNUSABLE;
    if (!strut_angle(w)) {
        w.status |= SHEAR_STRUT_EXCEEDED;
        return finish(w);
    }
    Flow flow;
    for (;;) {
        flow = web_design(w);
        if (flow == STOP) return finish(w);
        if (flow != NO_DESIGN && w.torsion && !(w.status & SHEAR_TORSION_UNDETERMINED)) {
            const Flow t = torsion_design(w);
            if (t == RERUN) {
                w.pass = 2;
                continue;
            }
            if (t == STOP) return finish(w);
        }
        break;
    }
    if (q->jointSwitch && !w.uncracked) joint_design(w);
    if ((q->sectionType == 1 || q->sectionType == 2) && q->flangeLength > 0.001 &&
        std::fabs(q->flangeForceChange) > 0.001) {
        flange_connection(w, 0);
        if (q->sectionType == 2) flange_connection(w, 1);
    }
    return finish(w);
}
