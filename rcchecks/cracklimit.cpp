// Limits of the crack-control methods for one layer: limiting bar diameters
// and bar spacings after the norm tables (EC 2 with and without the German
// annex, DIN 1045-1, DIN 1045 of 1988), the direct crack-width calculation
// (DIN 1045-1, EC 2 7.3.4, glass-fibre bars) and the steel-strain limit.
#include <algorithm>
#include <cmath>

#include "base/ctools.h"
#include "rcchecks/crackcheck.h"

const int Crack_Ec2_Row_Keys[4] = {40, 30, 20, 10};
const double Crack_Ec2_Stresses[12] = {450, 400, 360, 320, 280, 240, 200, 160, 120, 90, 60, 30};
const double Crack_Ec2_Diameters[4][12] = {
    {6, 8, 10, 12, 16, 20, 32, 40, 40, 40, 40, 40},
    {5, 6, 8, 10, 12, 16, 25, 32, 40, 40, 40, 40},
    {0, 4, 5, 6, 8, 12, 16, 25, 32, 40, 40, 40},
    {0, 0, 4, 5, 6, 8, 10, 12, 16, 25, 32, 40},
};

const double Crack_Old_Stresses[8] = {500, 450, 400, 350, 280, 240, 200, 160};
const double Crack_Old_Diameters[4][8] = {
    {6, 8, 10, 16, 25, 28, 36, 36.01},
    {0, 3, 5, 8, 12, 16, 20, 28},
    {0, 0, 4, 5, 8, 12, 16, 25},
    {0, 0, 0, 3, 5, 8, 12, 16},
};
const double Crack_Old_Spacings[4][8] = {
    {0, 0, 0, 15, 20, 25, 25, 25.01},
    {0, 0, 0, 7, 10, 15, 20, 25},
    {0, 0, 0, 0, 5, 10, 15, 20},
    {0, 0, 0, 0, 0, 5, 10, 15},
};

namespace {

// The bottom or the top field of a pair of the record.
double& pick(double& bottom, double& top, int layer) { return layer == 0 ? bottom : top; }

double& steel_of(CrackCheckRecord* r, int i) { return pick(r->steelBottom, r->steelTop, i); }
double& stress_of(CrackCheckRecord* r, int i) { return pick(r->steelStressBottom, r->steelStressTop, i); }
double& bar_of(CrackCheckRecord* r, int i) { return pick(r->barBottom, r->barTop, i); }
double width_of(const CrackCheckRecord* r, int i) { return i == 0 ? r->crackWidthBottom : r->crackWidthTop; }

void store_limit(CrackCheckRecord* r, const CrackWork* w, int i, double phi)
{
    bar_of(r, i) = Crack_Clamp_Diameter(phi);
    pick(r->tensionAreaBottom, r->tensionAreaTop, i) = w->act[i];
}

// Thickness factor of the limit diameter after EN 1992-1-1 (7.3.3) for layer
// i, from the gross section before cracking under the check's N and M:
// k_c h_cr / (2 (h - d)) while part of the section is in compression (eq.
// 7.6N), h_cr / (8 (h - d)) when all of it is in tension (eq. 7.7N); h_cr is
// the depth of the tension zone below the layer's face, k_c that of eq. 7.2
// for the mean stress N / A_c, h - d the layer's axis distance. False when
// the layer's face is not in tension before cracking (h_cr = 0, where the
// equations would give 0), or when its tensile stress before cracking stays
// at or below f_ct,eff: the load cracks no concrete there, and a section
// that does not crack needs no reinforcement for the width of cracks it does
// not have (7.3.1, 7.3.3) - the scaled table diameter, which does not grow
// as the steel stress of the cracked state falls, would otherwise raise the
// steel without end. False as well when k_c is 0 or less: a mean
// compression that large keeps the section from cracking under the
// restraint that eq. 7.6N scales to, so the modification sets no limit (it
// would give no diameter, or a negative one).
bool ec2_thickness_factor(const CrackCheckRecord* r, const CrackWork* w, int i, double fct, double* factor)
{
    double h = w->heightDesign, zs = w->centroid;
    double mean = 10.0 * r->normalForce / w->area;
    double slope = 1000.0 * r->moment / w->inertia;  // MN/m² per cm below the centroid
    double top = mean - slope * zs, bottom = mean + slope * (h - zs);
    // The ring's layer lies all round: its face is the more tensioned one.
    bool fromBottom = w->ring ? bottom >= top : i == 0;
    if (!((fromBottom ? bottom : top) > fct)) return false;
    double hcr = Crack_Tension_Depth(h, fromBottom ? h - zs : zs, fromBottom ? bottom : top, mean);
    double hd = w->axis[i];
    if (!(hcr > 0.0) || !(hd > 0.0)) return false;
    if (std::min(top, bottom) > 0.0) {
        *factor = hcr / (8.0 * hd);
        return true;
    }
    double kc = Crack_Kc(h, mean, fct, 0);
    if (!(kc > 0.0)) return false;
    *factor = kc * hcr / (2.0 * hd);
    return true;
}

int limit_ec2(CrackCheckRecord* r, const CrackWork* w, int i, double* factor)
{
    double fct = r->ageFactorLoad * w->fctm;
    r->loadFct = fct;
    double sigma = stress_of(r, i), wk = width_of(r, i);
    double phi;
    if (w->annex) {
        // Table 7.2DE times f_ct,eff / 2.9: the lower bound of the annex's
        // adjustment to the load (7.7.1DE); its term sigma_s A_s / (4 (h - d)
        // b 2.9) could only allow a larger diameter and is not taken.
        phi = kCrackLimitDiameterFactor * w->es[i] * wk / (sigma * sigma) * fct / 2.9;
    } else {
        int ra, rb;
        double t;
        Crack_Ec2_Rows(100.0 * wk, &ra, &rb, &t);
        if (sigma > 450.0) {
            *factor = std::max(sigma / 450.0, 1.001);
            return CRACK_GROW;
        }
        int j = 10;
        for (int k = 0; k < 11; ++k)
            if (sigma > Crack_Ec2_Stresses[k + 1]) {
                j = k;
                break;
            }
        double at = std::max(sigma, 30.0);
        const double* A = Crack_Ec2_Diameters[ra];
        const double* B = Crack_Ec2_Diameters[rb];
        if (A[j] < 0.001 || A[j + 1] < 0.001 || B[j] < 0.001 || B[j + 1] < 0.001) {
            *factor = std::max(sigma / Crack_Ec2_Stresses[j + 1], 1.001);
            return CRACK_GROW;
        }
        double star = 0.0, x = at;
        if (!Interpolate_Bilinear(Crack_Ec2_Row_Keys[ra], Crack_Ec2_Stresses[j], Crack_Ec2_Stresses[j + 1], A[j],
                                  A[j + 1], Crack_Ec2_Row_Keys[rb], Crack_Ec2_Stresses[j],
                                  Crack_Ec2_Stresses[j + 1], B[j], B[j + 1], t, star, x, 1))
            return CRACK_FAIL;
        phi = star * fct / 2.9;
        if (fct > 0.0) {
            // A layer without a tension zone before cracking, or with k_c
            // <= 0, is not limited by this load: the largest diameter (the
            // cap).
            double thickness = 1.0;
            if (ec2_thickness_factor(r, w, i, fct, &thickness)) phi *= thickness;
            else phi = Crack_State().diameterCap;
        }
    }
    store_limit(r, w, i, phi);
    return CRACK_LIMIT;
}

int limit_din(CrackCheckRecord* r, const CrackWork* w, int i)
{
    double fct = r->ageFactorLoad * w->fctm;
    r->loadFct = fct;
    double sigma = stress_of(r, i);
    // d_s* of table 20 (3.48e6 w_k / sigma_s² for E_s 200000), adjusted to
    // the load: d_s* sigma_s A_s / (4 (h - d) b f_ct0), at least
    // d_s* f_ct,eff / f_ct0 with f_ct0 = 3.0.
    double phi = kCrackLimitDiameterFactor * w->es[i] * width_of(r, i) / (sigma * sigma);
    double s = fct, zone = 4.0 * w->axis[i] * w->tensionWidth[i];
    if (zone > 0.001) s = std::max(sigma * steel_of(r, i) / zone, fct);
    phi *= s / 3.0;
    store_limit(r, w, i, phi);
    return CRACK_LIMIT;
}

int limit_old_din(CrackCheckRecord* r, const CrackWork* w, int i, double* factor)
{
    // Without an environment row there is no table to read.
    if (w->tableRow < 0 || w->tableRow > 3) return CRACK_FAIL;
    const double* dia = Crack_Old_Diameters[w->tableRow];
    const double* spc = Crack_Old_Spacings[w->tableRow];
    double& sigma = stress_of(r, i);
    double cap = 0.8 * w->fyk[i];
    if (sigma > cap) sigma = cap;
    if (sigma > 500.0) {
        *factor = std::max(0.002 * sigma, 1.001);
        return CRACK_GROW;
    }
    double phi = dia[7];
    if (sigma > 160.0)
        for (int k = 0; k < 7; ++k)
            if (sigma > Crack_Old_Stresses[k + 1]) {
                Interpolate_Linear(Crack_Old_Stresses[k], dia[k], Crack_Old_Stresses[k + 1], dia[k + 1], sigma, phi);
                break;
            }
    phi *= std::sqrt(std::max(r->ageFactorLoad, 0.0));
    if (w->ring) {
        double q = (1.0 - w->xi) * w->xi;
        if (q > 0.0) phi *= std::max(0.1 / q, 1.0);
    } else if (w->axis[i] > 0.001) {
        phi *= std::max(w->heightEq / (10.0 * w->axis[i]), 1.0);
    }
    if (sigma <= 160.0 && phi < w->savedBar[i]) return CRACK_FAIL;
    double spacing;
    if (phi < dia[0]) spacing = spc[0];
    else if (phi >= dia[7]) spacing = spc[7];
    else {
        spacing = spc[7];
        for (int k = 0; k < 7; ++k)
            if (phi >= dia[k] && phi < dia[k + 1]) {
                Interpolate_Linear(dia[k], spc[k], dia[k + 1], spc[k + 1], phi, spacing);
                break;
            }
    }
    pick(r->spacingBottom, r->spacingTop, i) = spacing;
    store_limit(r, w, i, phi);
    return CRACK_LIMIT;
}

}  // namespace

double Crack_Kt(const CrackCheckRecord* record)
{
    if (record->loadDuration == 0) return 0.4;
    if (record->loadDuration == 1) return 0.6;
    return record->ktUser;
}

double Crack_Clamp_Diameter(double phi)
{
    if (!(phi > 1.0)) return 1.0;
    double cap = Crack_State().diameterCap;
    return phi > cap ? cap : phi;
}

int Crack_Limit_Norm(CrackCheckRecord* record, const CrackWork* work, int layer, double* factor)
{
    double dummy = 1.0;
    if (!factor) factor = &dummy;
    *factor = 1.0;
    if (work->family == CRACK_EC2) return limit_ec2(record, work, layer, factor);
    if (work->family == CRACK_DIN) return limit_din(record, work, layer);
    return limit_old_din(record, work, layer, factor);
}

int Crack_Limit_Direct(CrackCheckRecord* r, const CrackWork* w, int i)
{
    double fct = r->ageFactorLoad * w->fctm;
    r->loadFct = fct;
    double as = steel_of(r, i), act = w->act[i];
    if (!(w->area > 0.0) || as / w->area <= 1.192093e-07 || act <= 0.001) return CRACK_LIMIT;
    double sigma = stress_of(r, i), es = w->es[i], wk = width_of(r, i);
    double kt = Crack_Kt(r);
    double rho = as / act;
    double alpha = w->ecm > 0.0 ? es / w->ecm : 0.0;
    double dsigma;
    bool plainEc2 = w->family == CRACK_EC2 && !w->annex;
    if (plainEc2) {
        dsigma = sigma - (1.0 / rho + alpha) * fct * kt;
    } else {
        rho = std::max(rho, fct / sigma);
        dsigma = sigma - kt * fct * (1.0 / rho + alpha);
    }
    dsigma = std::max(dsigma, 0.6 * sigma);
    double phi = w->savedBar[i];
    double limit, sr;
    if (w->glassFibre) {
        double k = phi < 31.9 ? 2.8 : 2.1;
        limit = (wk * es / dsigma) * rho * k;
        sr = phi / (k * rho);
    } else if (w->family == CRACK_EC2) {
        double et = w->epsTop, eb = w->epsBottom;
        double k2 = (et <= 0.0 || eb <= 0.0) ? 0.5 : (et + eb) / (2.0 * std::max(et, eb));
        double k1 = r->bond == 0 ? 0.8 : 1.6;
        double sc = w->k3 * 10.0 * w->cover[i];
        if (!w->annex) {
            double k = w->k4 * k1 * k2;
            limit = (wk * es / dsigma - sc) * rho / k;
            sr = k * phi / rho + sc;
        } else {
            limit = (wk * es / dsigma - sc) * rho / w->k4;
            sr = phi / (3.6 * rho);
        }
    } else {
        limit = 3.6 * es * wk * rho / dsigma;
        sr = phi / (3.6 * rho);
    }
    store_limit(r, w, i, limit);
    pick(r->crackSpacingBottom, r->crackSpacingTop, i) = sr;
    pick(r->strainDiffBottom, r->strainDiffTop, i) = 1000.0 * dsigma / es;
    pick(r->stressUsedBottom, r->stressUsedTop, i) = w->ecm * (sigma - dsigma) / es;
    pick(r->crackWidthCalcBottom, r->crackWidthCalcTop, i) = sr * dsigma / es;
    return CRACK_LIMIT;
}

double Crack_Limit_Strain(const CrackCheckRecord* record, const CrackWork* work, int layer)
{
    double sigma = layer == 0 ? record->steelStressBottom : record->steelStressTop;
    double es = work->es[layer];
    if (sigma < 0.001 || !(es > 0.0)) return 0.0;
    return 1000.0 * sigma / es;
}

void Crack_Ec2_Rows(double w100, int* a, int* b, double* t)
{
    const double keys[4] = {40, 30, 20, 10};
    if (w100 > 40.0) {
        *a = *b = 0;
        *t = 40.0;
        return;
    }
    if (w100 < 10.0) {
        *a = *b = 3;
        *t = 10.0;
        return;
    }
    for (int k = 0; k < 4; ++k)
        if (std::fabs(w100 - keys[k]) <= 0.01) {
            *a = *b = k;
            *t = keys[k];
            return;
        }
    *t = w100;
    if (w100 >= 30.0) *a = 0, *b = 1;
    else if (w100 >= 20.0) *a = 1, *b = 2;
    else *a = 2, *b = 3;
}

namespace {

// Concrete tensile strength of the Noakowski method for the eccentricity
// ratio f, the equivalent height (cm), beta = (beta_W + 5)^(2/3) and k_z,t0.
double noakowski_fct(double f, double heq, double beta, double ageFactor)
{
    double a = 6.0 * f, d = a + 1.0;
    double kh = heq <= 99.99999999999997 ? 0.85 - 0.002 * heq : 0.65;
    return ((0.24 * heq + 2.6) / (0.4 * heq + 1.0) * a + 0.6) / d * beta * ageFactor * 0.46 * kh;
}

}  // namespace

int Crack_Limit_Schiessl(CrackCheckRecord* r, const CrackWork* w, int i)
{
    double cr = std::cbrt(w->betaW);
    double fct = 0.24 * cr * cr * r->ageFactorLoad;
    r->loadFct = fct;
    double sigma = stress_of(r, i), fi = w->dist[i], act = w->act[i];
    if (sigma < 0.001 || fi < 0.001 || act <= 0.001 || !(w->area > 0.0)) return CRACK_LIMIT;
    double rho = steel_of(r, i) / w->area;
    if (rho <= 1.192093e-07) return CRACK_LIMIT;

    // Steel stress at crack formation and the effective ratio.
    double sigma1 = (fi > 0.99 ? 0.5 : 0.2) * w->ringFactor * fct;
    double sigmaSr = sigma1 / rho;
    double used, rhoEff;
    if (sigmaSr <= sigma) {
        used = sigmaSr >= 0.001 ? sigmaSr : sigma;
        rhoEff = sigmaSr >= 0.001 ? rho * w->area / act : rho;
    } else {
        used = sigma;
        rhoEff = sigma1 / sigma * w->area / act;
    }
    pick(r->stressUsedBottom, r->stressUsedTop, i) = used;

    double betaT = r->loadDuration == 0 ? 0.5 : r->loadDuration == 1 ? 1.0 : r->ktUser;
    double bondFactor = r->bond == 0 ? 1.0 : 0.5;
    double k1 = r->bond == 0 ? 0.8 : 1.6;
    double x = std::min(used * used * betaT * bondFactor / (sigma * sigma), 0.6);
    double ePrime = 0.5882352941176471 * w->es[i] / ((1.0 - x) * sigma);
    double wk = width_of(r, i);
    store_limit(r, w, i, 4.0 * rhoEff * (wk * ePrime - 50.0) / (k1 * fi));
    pick(r->crackWidthCalcBottom, r->crackWidthCalcTop, i) =
        (fi * w->savedBar[i] * 0.25 * k1 / rhoEff + 50.0) / ePrime;
    return CRACK_LIMIT;
}

int Crack_Limit_Noakowski(CrackCheckRecord* r, const CrackWork* w, int i)
{
    double fi = w->dist[i];
    if (std::fabs(6.0 * fi + 1.0) <= 0.001) return CRACK_LIMIT;
    double beta = std::pow(w->betaW + 5.0, 2.0 / 3.0);
    double fct = noakowski_fct(fi, w->heightEq, beta, r->ageFactorLoad);
    // The smaller value of the examined layers; the top layer alone (bottom
    // without steel tension) sets it.
    if (i == 0 || !(r->loadFct > 0.0) || fct < r->loadFct) r->loadFct = fct;
    double sigma = stress_of(r, i);
    if (sigma < 0.001 || !(w->area > 0.0)) return CRACK_LIMIT;
    double rho = steel_of(r, i) / w->area;
    if (rho <= 1.192093e-07) return CRACK_LIMIT;

    double c = i == 0 && w->coefficient > 0.0 ? w->coefficient : (fi < 0.01 ? 0.5 : 0.22);
    double sigmaSr = c * w->ringFactor * fct / rho;
    double k, used, t;
    if (sigmaSr > sigma) {
        k = 1.0;
        used = t = sigma;
    } else {
        k = 0.75;
        used = sigmaSr >= 0.001 ? sigmaSr : sigma;
        t = 0.75 * used;
    }
    pick(r->stressUsedBottom, r->stressUsedTop, i) = used;
    double q = sigma - 0.56 * t;
    if (q <= 0.001) return CRACK_LIMIT;

    double e1 = r->bond == 0 ? 0.88 : 0.98;
    double e2 = r->bond == 0 ? 1.12 : 1.02;
    double eSecond = 0.2150537634408602 * w->es[i] / k;
    double wk = width_of(r, i);
    bar_of(r, i) = Crack_Clamp_Diameter(std::pow(wk * eSecond / q, e2) * std::pow(used, -e1) * beta);
    pick(r->crackWidthCalcBottom, r->crackWidthCalcTop, i) =
        q / eSecond * std::pow(std::pow(used, e1) * w->savedBar[i] / beta, 1.0 / e2);
    return CRACK_LIMIT;
}
