// Shear and torsion design of old DIN 1045 (1988). The design forces are
// brought to service level by the global safety factor 1.75; the shear stress
// tau_0 decides the shear range of the concrete class, the design stress
// follows from full or reduced shear coverage, torsion uses Saint-Venant
// section moduli and the combined shear and torsion stress is limited to
// 1.3. Units of the record: cm, kN, kNm, MN/m², cm²/m.
#include "rcdesign/shearold.h"

#include <algorithm>
#include <cmath>

#include "material/grosssect.h"
#include "material/mattypes.h"
#include "rcdesign/shear.h"

namespace {

const double kPi = 3.14159265358979323846;
// The factor has two uses: it divides the factored forces down to service level, and it is
// contained in the constants 175 and 0.875 below, where it reduces the steel strength to a service
// stress.
const double kServiceFactor = DIN1045_SERVICE_FACTOR;

// Shear-stress limits per class B 15 .. B 55: upper limits of ranges 1, 2, 3
// of beams; slab limit without shear reinforcement (member kind 1); slab
// upper limit of range 2; slab limit of member kind 2.
const double kTauLimits[5][6] = {
    {0.5, 1.2, 2.0, 0.35, 1.2, 0.25},  {0.75, 1.8, 3.0, 0.5, 1.8, 0.35}, {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},
    {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},    {1.25, 3.0, 5.0, 0.8, 3.0, 0.55},
};

// One wall of the cross-section: index 0 is the web, 1 and 2 are the flanges, whose thickness and
// width sit one place lower in flangeT and flangeW. The shear part fills tau, the torsion part the
// other fields; a stress that is not reached stays 0 and adds nothing to the interaction.
struct Part {
    double tau = 0;                     // shear stress of the part
    double tauT = 0;                    // torsional stress
    double T = 0;                       // share of the torsional moment (kN cm)
    double Ak = 0, uk = 0;
};

// Reduced shear coverage: at least 0.4 tau_0, tau_0² / limit above it.
double coverage(double tau0, double limit, bool reduced)
{
    // The square term overtakes the floor at tau0 = 0.4 limit and equals tau0 at the limit itself.
    // With limit 1.8, tau0 = 0.6 gives max(0.24, 0.20) = 0.24 and tau0 = 1.2 gives max(0.48, 0.80)
    // = 0.80. The limit must be above 0.
    return reduced ? std::max(0.4 * tau0, tau0 * tau0 / limit) : tau0;
}

// The web width of a section of type 4, as the current-code design forms it.
double variable_width(QuerkraftData* q)
{
    if (q->wall[0] > 0.001 && q->wall[1] > 0.001 && q->wall[2] > 0.001 && q->wall[3] > 0.001)
        return q->wall[0] + q->wall[1];
    const double b1 = q->width, b2 = q->width2;
    // Incomplete walls are cleared because the torsion part reads wall[0] > 0 as the sign that all
    // four are set; a leftover value would give it a modulus from a zero thickness.
    for (double& v : q->wall) v = 0.0;
    // xd = 1 yields b1 and xd = 0 yields b2: widths 30 and 50 with xd = 0.25 give 30 + 20 * 0.75 =
    // 45. The clamp keeps the result between both widths when xd lies outside 0 to 1.
    return std::clamp(b1 + (b2 - b1) * (1.0 - q->xd), std::min(b1, b2), std::max(b1, b2));
}

} // namespace

// Interpolates the two coefficients linearly over the side ratio b / a. For a = 20, b = 50 the
// ratio 2.5 lies halfway between 2 and 3, so alpha = 0.2565 and beta = 0.246, which gives a
// modulus of 5130 cm³ and a constant of 98400 cm⁴. Either output pointer may be null. The sides
// are not swapped here, so callers sort them with min and max.
void Calc_Torsion_Rechteck(double a, double b, double* modulus, double* constant)
{
    static const double ratio[8] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0};
    static const double betaOf[8] = {0.140, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313};
    static const double alphaOf[8] = {0.208, 0.221, 0.231, 0.246, 0.267, 0.282, 0.299, 0.313};
    double beta = 0.0, alpha = 0.0;
    if (a > 0.0 && b > 0.0) {
        const double e = b / a;
        if (e < 1.0) {
            beta = 0.14;
            alpha = 0.208;
        } else if (e >= 10.0) {
            beta = alpha = 0.333;
        } else {
            // The branch above has taken ratios from 10 on, so the search stops at i = 6 at the
            // latest and i + 1 stays inside the tables.
            int i = 0;
            while (e >= ratio[i + 1]) ++i;
            const double s = (e - ratio[i]) / (ratio[i + 1] - ratio[i]);
            beta = betaOf[i] + s * (betaOf[i + 1] - betaOf[i]);
            alpha = alphaOf[i] + s * (alphaOf[i + 1] - alphaOf[i]);
        }
    }
    if (modulus) *modulus = alpha * a * a * b;
    if (constant) *constant = beta * a * a * a * b;
}

int Calc_Querkraftbemessung_DIN1045(QuerkraftData* q)
{
    if (!q || !q->material || q->material->concreteCount < 1 || !q->material->concrete)
        return Shear_Refusal_Word(q);
    const MaterialModel* m = q->material;
    // The class number is used directly as row index of kTauLimits, hence the check against 0 to 4
    // before the table is read.
    const int cls = m->concrete[0].classNo;
    if (cls < 0 || cls > 4) return Shear_Refusal_Word(q);

    // Yield strength of the shear reinforcement.
    double betaS;
    const int type = q->steelType;
    if (type < 0 || type > 13) return SHEAR_UNUSABLE;
    if (type == 13) {
        if (!m->steel || m->steelCount < 1 || m->steel[0].fyd < 0.001) return SHEAR_UNUSABLE;
        betaS = m->steel[0].fyd;
    } else {
        betaS = type == 0 ? 220.0 : type == 1 ? 420.0 : 500.0;
    }

    int32_t status = 0;
    // The field asl has two roles: on entry it carries the force factor, on return the lever arm.
    // A second call on the same record must set it again, or the lever arm would be taken as the
    // factor.
    const double f = q->asl > 0.001 ? q->asl : kServiceFactor;
    q->asl = 0.0;
    const double V = f * std::fabs(q->V), T = f * std::fabs(q->T);
    const double Vs = V / kServiceFactor;
    // 1000 combines 100 for kNm to kN cm and 10 for kN/cm² to MN/m², so Ts divided by a modulus in
    // cm³ is directly a stress in MN/m². A service moment of 1 kNm on 1000 cm³ gives 1 MN/m².
    const double Ts = 1000.0 * T / kServiceFactor;       // kN cm
    const int sectionType = q->sectionType;
    // Slab rules apply to section type 0 alone; other sections count as beams. Member kind 2 is
    // folded into 1 here and told apart again when limit1 is chosen.
    const int kind = sectionType == 0 ? std::min(q->memberKind, 1) : 0;
    const bool joint = q->jointSwitch != 0;
    const double h = q->height;

    // Slab factor kappa.
    double kappa = 1.0;
    if (kind == 1 && !joint) {
        const int n = (int)(q->theta + 0.1);
        if (n != 0) {
            const double r = 12.0 / h;
            // The odd bounds are the points where r + 0.6 reaches 0.7 and 1.0, so kappa has no
            // step there. For h = 60 cm, r = 0.2 and kappa = 0.8; the other branch works the same
            // way with r + 0.33 between 0.5 and 1.0.
            kappa = r <= 0.09999999999999998 ? 0.7 : r <= 0.4 ? r + 0.6 : 1.0;
        } else {
            const double r = 20.0 / h;
            kappa = r <= 0.16999999999999998 ? 0.5 : r <= 0.6699999999999999 ? r + 0.33 : 1.0;
        }
    }
    double t[6];
    for (int i = 0; i < 6; ++i) t[i] = kTauLimits[cls][i];
    if (joint) {
        // The old limits are copied first because t[1] and t[2] are rebuilt from values that get
        // overwritten. For the second class row the joint has t[1] = 0.7 * 0.75 = 0.525 and t[2] =
        // 1.8. Range 1 of a beam is closed by t[0] = 0.
        const double t0 = t[0], t1 = t[1], t3 = t[3];
        t[0] = 0.0;
        t[1] = 0.7 * t0;
        t[2] = t1;
        t[3] = 0.0;
        t[4] = 0.7 * t3;
        t[5] = 0.0;
    }
    const bool reduced = q->minimumSwitch == 1;

    bool widthOk = true;
    if (sectionType == 4) {
        q->width = variable_width(q);
        if (q->width < 0.001) {
            widthOk = false;
            status |= SHEAR_STRUT_EXCEEDED;
        }
    }
    const double b = q->width;
    Part part[3];
    int parts = sectionType == 1 ? 2 : sectionType == 2 ? 3 : 1;
    const double flangeT[2] = {q->flange1, q->flange2};
    const double flangeW[2] = {q->width2, q->width3};

    // V below 0.00175 is a service shear below 0.001 kN. Torsion is still designed afterwards,
    // with the shear stresses left at 0.
    if (widthOk && (b < 0.001 || V < 0.00175)) {
        for (int i = 0; i < 3; ++i) {
            q->asw[i] = q->vrdc[i] = q->rhoL[i] = 0.0;
            q->range[i] = 1;
        }
        q->vrdmax = q->thetaResult = 0.0;
    } else if (widthOk) {
        // Ratio of the strut force to the shear force, both at service level. It scales the stress
        // reported in rhoL[0] but not the reinforcement. The division holds because this branch
        // has Vs of at least 0.001.
        const double w = f * std::fabs(q->Vstrut) > 0.00175 ? (f * std::fabs(q->Vstrut) / kServiceFactor) / Vs : 1.0;

        // Lever arm, with the status pair of the normal-force rule: the
        // first when the uncracked check fails, the second when it passes.
        const double d = q->depth;
        const double x = q->xd * d;
        const double ref = q->depthSwitch ? h - q->d2 : h;
        const double ro = q->flange1, ri = q->flange2;
        double z = 0.0;
        int pairFail = 0, pairPass = 0;
        // With x at 0 or beyond the reference depth there is no neutral axis inside the section,
        // so the sign of N decides: negative is compression, positive tension.
        if ((x == 0.0 || x >= ref) && std::fabs(q->N) > 0.001) {
            if (q->N < 0.0) {
                if (sectionType != 3)
                    z = (2.0 / 3.0) * h;
                else if (ri <= 0.0)
                    z = 1.1780972450961724 * ro;
                else if (ro > ri)
                    z = 1.1780972450961724 * (std::pow(ro, 4) - std::pow(ri, 4)) / (std::pow(ro, 3) - std::pow(ri, 3));
                pairFail = 10;
                pairPass = 2;
            } else {
                z = sectionType == 3 ? ro : h - q->d1 - q->d2;
                pairFail = 14;
                pairPass = 6;
            }
        } else {
            z = q->zd >= 0.001 && q->zd <= 0.999 ? q->zd * d : 0.875 * d;
        }
        q->leverArm = z;
        q->asl = z;
        if (z < 0.001) return SHEAR_UNUSABLE;

        // Shear stresses of the web and the flanges.
        const double tau0 = 10.0 * Vs / (b * z);
        part[0].tau = tau0;
        q->vrdc[0] = tau0;
        for (int i = 0; i < 2; ++i) {
            const double over = std::max(0.0, (flangeW[i] - b) / 2.0);
            // A negative factor means not given; the default is written back to the record, 0.3
            // for a flange that overhangs the web and 0 otherwise.
            if (q->flangeFactor[i] < 0.0) q->flangeFactor[i] = over > 0.001 ? 0.3 : 0.0;
        }
        if (sectionType == 1 && flangeT[0] >= 0.001) {
            const double base = tau0 * b / flangeT[0];
            const double a1 = std::max(0.0, (q->width2 - b) / 2.0);
            if (q->M < 0.0)
                part[1].tau = q->flangeFactor[0] * base;
            else if (flangeT[0] > x)
                part[1].tau = q->width2 > 0.0 ? base * a1 / q->width2 : 0.0;
            else
                part[1].tau = base * a1 * flangeT[0] / (b * (x - flangeT[0]) + q->width2 * flangeT[0]);
        } else if (sectionType == 2) {
            for (int i = 0; i < 2; ++i)
                if (flangeT[i] >= 0.001) part[i + 1].tau = q->flangeFactor[i] * tau0 * b / flangeT[i];
        }
        for (int i = 1; i < parts; ++i) q->vrdc[i] = part[i].tau;

        // Uncracked check of the normal-force rule: the largest principal
        // stress at service level against the range-1 limit of the member.
        // N and M take the same factor as V: the force factor f, then back
        // to service level (f 1.75 on service forces leaves them as given).
        const double limit1 = kind == 1 ? kappa * (q->memberKind >= 2 ? t[5] : t[3]) : t[0];
        bool uncrackedPassed = false;
        const bool principal = (kind == 1 && q->principalSwitch) || sectionType == 1 || sectionType == 2;
        if (pairFail && principal) {
            double s1 = 0, s2 = 0, tau = 0, sum = 0;
            const double toService = f / kServiceFactor;
            const int ok = Calc_Hauptspannungen(sectionType, h, b, q->flange1, q->width2, q->flange2, q->width3,
                                                toService * q->N, toService * q->M, Vs, &s1, &s2, &tau, &sum);
            uncrackedPassed = ok && s1 < limit1;
            status |= uncrackedPassed ? pairPass : pairFail;
        }

        // Ranges and design stress of the web.
        double tau = 0.0;
        int range = 1;
        if (uncrackedPassed) {
            range = 1;
            tau = kind == 1 ? 0.0 : 0.4 * tau0;
            q->vrdmax = limit1;
        } else if (kind == 1) {
            if (!joint && tau0 < limit1) {
                range = 1;
                tau = 0.0;
                q->vrdmax = limit1;
            } else if (!joint) {
                range = 2;
                tau = coverage(tau0, t[4], reduced);
                q->vrdmax = t[4];
                if (tau0 >= t[4]) status |= SHEAR_STRUT_EXCEEDED;
            } else {
                range = 1;
                tau = coverage(tau0, t[1], reduced);
                q->vrdmax = t[1];
                if (tau0 >= t[1]) status |= SHEAR_STRUT_EXCEEDED;
            }
        } else {
            if (tau0 < t[0]) {
                range = 1;
                tau = 0.4 * tau0;
                q->vrdmax = t[0];
            } else if (tau0 < t[1]) {
                range = 2;
                tau = coverage(tau0, t[1], reduced);
                q->vrdmax = t[1];
            } else {
                // Range 3 takes full coverage even when reduced coverage is requested, and a
                // member below 30 cm height may not use it.
                range = 3;
                tau = tau0;
                q->vrdmax = t[2];
                if (tau0 >= t[2] || h < 30.0) status |= SHEAR_STRUT_EXCEEDED;
            }
            // With a joint t[0] is 0, so the ranges found above start at 2; shifting them down
            // numbers them 1 and 2.
            if (joint) range = std::max(range - 1, 1);
        }
        q->range[0] = range;
        q->rhoL[0] = tau * w;
        // 175 is 1.75 times 100 for the units: tau = 1.0 MN/m², b = 30 cm and 500 MN/m² give 10.5
        // cm²/m.
        if (tau > -0.001) q->asw[0] = tau * b * 175.0 / betaS;

        // Ranges and reinforcement of the flanges.
        bool flangeFailed = false;
        double flangeTau[2] = {0, 0};
        for (int i = 1; i < parts; ++i) {
            const double s = part[i].tau;
            if (s < t[0]) {
                q->range[i] = 1;
                flangeTau[i - 1] = 0.4 * s;
            } else {
                q->range[i] = 2;
                flangeTau[i - 1] = coverage(s, t[1], reduced);
                if (s >= t[1]) flangeFailed = true;
            }
            q->rhoL[i] = flangeTau[i - 1];
            q->asw[i] = flangeTau[i - 1] * flangeT[i - 1] * 175.0 / betaS;
        }
        if (flangeFailed) {
            status |= SHEAR_FLANGE_EXCEEDED;
            q->asw[1] = q->asw[2] = -1.0;
        }
    }

    // Torsion.
    const bool torsion = Ts >= 1.75e-6;
    if (torsion && !(status & SHEAR_STRUT_EXCEEDED)) {
        part[0].T = Ts;
        const double tw = q->wallThickness >= 0.001 ? q->wallThickness : 2.0 * std::min(q->d1, q->d2);
        q->wallThickness = tw;
        const double hk = h - q->d1 - q->d2;
        bool section = true;
        double Wt[3] = {0, 0, 0};
        if (sectionType == 0 || sectionType == 4) {
            // Ak and uk belong to the centre line of the assumed wall.
            part[0].Ak = hk * (b - tw);
            part[0].uk = 2.0 * (hk + b - tw);
            Calc_Torsion_Rechteck(std::min(b, h), std::max(b, h), &Wt[0], nullptr);
            if (sectionType == 4 && q->wall[0] > 0.0) {
                const double least = std::min({q->wall[0], q->wall[1], q->wall[2], q->wall[3], tw,
                                               2.0 * std::min(q->d1, q->d2)});
                // Thin-wall modulus of a closed section, twice the enclosed area times the least
                // wall.
                Wt[0] = 2.0 * part[0].Ak * least;
            }
            part[0].tauT = Wt[0] > 0.0 ? Ts / Wt[0] : 0.0;
            parts = 1;
            section = Wt[0] > 0.0;
        } else if (sectionType == 1 || sectionType == 2) {
            const double hw = h - (flangeT[0] + (sectionType == 2 ? flangeT[1] : 0.0)) / 2.0;
            double C[3] = {0, 0, 0}, sumC = 0.0;
            Calc_Torsion_Rechteck(std::min(b, hw), std::max(b, hw), &Wt[0], &C[0]);
            part[0].Ak = (hw - q->d1 - q->d2) * (b - tw);
            part[0].uk = 2.0 * (hw - q->d1 - q->d2 + b - tw);
            for (int i = 1; i < parts; ++i) {
                const double hf = flangeT[i - 1], bf = flangeW[i - 1];
                Calc_Torsion_Rechteck(std::min(bf, hf), std::max(bf, hf), &Wt[i], &C[i]);
                part[i].Ak = (hf - 2.0 * q->d1) * (bf - tw);
                part[i].uk = 2.0 * (hf - 2.0 * q->d1 + bf - tw);
            }
            for (int i = 0; i < parts; ++i) sumC += C[i];
            section = sumC > 0.0;
            for (int i = 0; section && i < parts; ++i) {
                // The parts twist together, so each takes moment in proportion to its torsion
                // constant: constants 98400 and 49200 split Ts into 2/3 and 1/3. A part without
                // modulus rejects the whole section.
                part[i].T = Ts * C[i] / sumC;
                if (Wt[i] <= 0.0) section = false;
                else part[i].tauT = part[i].T / Wt[i];
            }
        } else if (sectionType == 3) {
            const double ro = q->flange1, ri = std::max(q->flange2, 0.0);
            const double polar = (kPi / 2.0) * (std::pow(ro, 4) - std::pow(ri, 4));
            section = polar > 0.0 && ro > q->d2;
            part[0].tauT = section ? Ts * ro / polar : 0.0;
            part[0].Ak = kPi * (ro - q->d2) * (ro - q->d2);
            part[0].uk = 2.0 * kPi * (ro - q->d2);
            parts = 1;
        } else {
            section = false;
        }
        for (int i = 0; section && i < parts; ++i)
            if (part[i].Ak < 0.001 || part[i].uk < 0.001 || part[i].tauT > t[1]) section = false;
        if (!section) {
            // This early return passes by the closing summary, so the failure bits are set here.
            status |= SHEAR_TORSION_UNDETERMINED | SHEAR_FAILED;
            if (Vs > 0.001) status |= SHEAR_INTERACTION_EXCEEDED;
            return status;
        }
        bool anyReinforcement = false;
        for (int i = 0; i < parts; ++i) {
            if (part[i].tauT <= 0.25 * t[1]) continue;
            anyReinforcement = true;
            // 0.875 is 1.75 / 2 from T / (2 Ak sigma). Ts = 20000 (20 kNm), Ak = 1000 cm² and 500
            // MN/m² give 3.5 cm²/m; a perimeter of 140 cm then needs 4.9 cm² lengthwise.
            q->torsionStirrups[i] = 100.0 * 0.875 * part[i].T / (part[i].Ak * betaS);
            q->torsionLongitudinal[i] = q->torsionStirrups[i] * part[i].uk * 0.01;
        }
        if (!anyReinforcement) status |= SHEAR_NO_TORSION_REINFORCEMENT;
    }

    // Combined shear and torsion.
    if (torsion && Ts > 0.001) {
        if (status & (SHEAR_STRUT_EXCEEDED | SHEAR_TORSION_UNDETERMINED)) {
            status |= SHEAR_INTERACTION_EXCEEDED;
        } else if (Vs > 0.00175) {
            for (int i = 0; i < parts; ++i) {
                double r = h < 30.0 ? (part[i].tau + part[i].tauT) / t[1] : part[i].tauT / t[1] + part[i].tau / t[2];
                // Values between 1.3 and 1.31 are accepted as rounding and stored as 1.3; from
                // 1.31 on the interaction fails.
                if (r > 1.3 && r < 1.31) r = 1.3;
                else if (r >= 1.31) status |= SHEAR_INTERACTION_EXCEEDED;
                q->interaction[i] = r;
            }
        }
    }
    if (status & (SHEAR_STRUT_EXCEEDED | SHEAR_TORSION_UNDETERMINED | SHEAR_INTERACTION_EXCEEDED))
        status |= SHEAR_FAILED;
    return status;
}
