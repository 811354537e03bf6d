// Minimum reinforcement against restraint cracking: the frame (exits,
// common end), method 1 after EC 2 (with and without the German annex),
// DIN 1045-1 and DIN 1045 of 1988, the methods after Schießl and after
// Noakowski, and the factor h_c,ef / d of the effective tension height after
// the German annex. Per layer A_s,min = rho A_ct with the ratio rho of the
// branch; a negative ratio is an error code.
#include <algorithm>
#include <cmath>

#include "base/ctools.h"
#include "nad/nadnorm.h"
#include "rcchecks/crackcheck.h"

namespace {

const double kTiny = 1.192093e-07;
const int kGlassFibreType = 5;
const double kOutsideTables = -6.0;
const double kNotDeterminable = -1.0;

// Values of one layer that the branches form.
struct MinLayer {
    double rho;                     // A_s,min / A_ct, or an error code
    double act;                     // A_ct (cm²)
    double kc;
    double heff;                    // A_c,eff (cm²)
    double cracking;                // M_r (kNm)
    double sigma;                   // steel stress (MN/m²)
};

// Inputs of the branches, taken from the record and the material model.
struct MinInput {
    int family;
    int annex;
    int tension;                    // restraint kind 1
    double h, b, area, inertia, zs;
    double sigmaN;                  // mean stress of the restraint force (MN/m²)
    double fctm, betaW;
    bool lightweight;
    double phi[2], es[2], fyk[2], d[2], w[2];
};

bool uses_layer(const MinInput& in, int i) { return in.phi[i] >= 0.001; }

// f_ct,eff of the German rules (DIN 1045-1 11.2.2, DIN EN 1992-1-1/NA 7.3.2(2)):
// k_z,t f_ctm, and at least 3.0 MN/m² (lightweight concrete 2.5) unless the
// cracking is sure to come within the first 28 days (a factor below 1).
double german_fct(double kzt, double fctm, bool lightweight)
{
    double fct = kzt * fctm;
    if (kzt >= 0.999) fct = std::max(fct, lightweight ? 2.5 : 3.0);
    return fct;
}

double german_restraint_fct(const CrackWidthRecord* r, const MinInput& in)
{
    return german_fct(r->ageFactorRestraint, in.fctm, in.lightweight);
}

// Stress at mid-height for f_ct,eff at the layer's tension face and the mean
// stress at the centroid (linear through the section).
double mid_stress(const MinInput& in, int i, double fct)
{
    if (i == 0) return fct + (fct - in.sigmaN) * (in.h / 2.0) / (in.zs - in.h);
    return fct + (in.sigmaN - fct) * (in.h / 2.0) / in.zs;
}

// Depth of the tension zone below the layer's face when that face reaches
// f_ct,eff, at most h.
double tension_depth(const MinInput& in, int i, double fct)
{
    return Crack_Tension_Depth(in.h, i == 0 ? in.h - in.zs : in.zs, fct, in.sigmaN);
}

// k_c of the stress distribution (bending) or 1.0 (tension), at most 1.0.
double restraint_kc(const MinInput& in, double sigmaC, double fct)
{
    return Crack_Kc(in.h, sigmaC, fct, in.tension);
}

// Tension area of the layer: b h_t, halved when the mean stress reaches the
// tensile strength.
double tension_area(const MinInput& in, double ht, double fct)
{
    double act = in.b * ht;
    return in.sigmaN > fct - 0.001 ? 0.5 * act : act;
}

// Column interval of an EC 2 table row whose (non-empty) diameters enclose
// phi, -1 when none does.
int ec2_interval(int row, double phi)
{
    const double* d = Crack_Ec2_Diameters[row];
    for (int j = 0; j < 11; ++j)
        if (d[j] >= 0.001 && d[j + 1] > d[j] && phi >= d[j] && phi <= d[j + 1]) return j;
    return -1;
}

// Smallest diameter of an EC 2 table row.
double smallest_diameter(int row)
{
    for (double v : Crack_Ec2_Diameters[row])
        if (v >= 0.001) return v;
    return 0.0;
}

// Steel stress of the EC 2 table at which the limiting diameter equals phi
// for the crack width w (mm); false outside the table.
bool ec2_stress_for_diameter(double w, double phi, double& sigma)
{
    int a = 0, b = 0;
    double t = 0.0;
    Crack_Ec2_Rows(100.0 * w, &a, &b, &t);
    if (!(phi < Crack_Ec2_Diameters[a][11]) || !(phi < Crack_Ec2_Diameters[b][11])) return false;
    // Below the smallest diameter of a row the table allows more than its
    // first stress; the smallest diameter (the table's stress there) is the
    // safe reading.
    phi = std::max({phi, smallest_diameter(a), smallest_diameter(b)});
    int ja = ec2_interval(a, phi), jb = ec2_interval(b, phi);
    if (ja < 0 || jb < 0) return false;
    const double* S = Crack_Ec2_Stresses;
    const double* A = Crack_Ec2_Diameters[a];
    const double* B = Crack_Ec2_Diameters[b];
    double y = phi;
    return Interpolate_Bilinear(Crack_Ec2_Row_Keys[a], S[ja], S[ja + 1], A[ja], A[ja + 1], Crack_Ec2_Row_Keys[b],
                                S[jb], S[jb + 1], B[jb], B[jb + 1], t, y, sigma, 0) &&
           sigma > 0.0;
}

// Steel stress that the limit diameter phi* (mm) allows for the crack width
// w (mm): sigma_s = sqrt(17.4 E_s w / phi*), i.e. sqrt(3.48e6 w / phi*) for
// E_s 200000, the relation behind the limit-diameter tables of DIN 1045-1
// and the German annex. False when there is no such stress.
bool stress_for_diameter(double es, double w, double phiStar, double& sigma)
{
    double q = kCrackLimitDiameterFactor * es * w / phiStar;
    if (!(q > 0.0) || !std::isfinite(q)) return false;
    sigma = std::sqrt(q);
    return true;
}

// EN 1992-1-1 7.3.2 (2) and DIN 1045-1 11.2.2 (5): sigma_s of the minimum
// reinforcement is at most f_yk, however small the bar and however wide the
// crack the stress of its limit diameter allows.
double yield_bounded(double sigma, double fyk) { return fyk > 0.0 ? std::min(sigma, fyk) : sigma; }

// Ratio of the German rules under tension restraint: the smaller of the
// ratio and the larger of k f_ct,eff / f_yk and f_ct,eff A_c,eff / (sigma_s A_ct).
double tension_cap(double rho, double k, double fct, double act, double aceff, double fyk, double sigma)
{
    if (act <= 0.001 || !(fyk > 0.0)) return rho;
    double a = std::min(rho * act, std::max(k * fct * act / fyk, fct * aceff / sigma));
    return a / act;
}

// EC 2, method 1: f_ct,eff and k, per layer the ratio and its values.
void minimum_ec2(const CrackWidthRecord* r, const MinInput& in, MinLayer* out, double& fct, double& k)
{
    fct = in.annex ? german_restraint_fct(r, in) : r->ageFactorRestraint * in.fctm;
    double h = in.h;
    if (!in.annex) {
        k = h <= 30.0 ? 1.0 : h >= 80.0 ? 0.65 : 1.0 + (30.0 - h) * 0.007;
    } else if (r->restraintOrigin == 0) {
        double hp = r->slabFlag ? h : std::min(h, in.b);
        k = hp <= 30.0 ? 0.8 : hp >= 80.0 ? 0.52 : (1.0 + (30.0 - hp) * 0.007) * 0.8;
    } else {
        k = 1.0;
    }
    if (in.tension) fct = std::min(fct, in.sigmaN);
    // Without tensile strength the restraint cannot crack the section.
    if (!(fct > kTiny)) return;

    for (int i = 0; i < 2; ++i) {
        if (!uses_layer(in, i)) continue;
        MinLayer& L = out[i];
        double sigmaC = mid_stress(in, i, fct);
        if (in.tension && sigmaC < 0.001) continue;
        double ht = tension_depth(in, i, fct);
        double mr = i == 0 ? (fct - in.sigmaN) * in.inertia / (in.h - in.zs)
                           : (in.sigmaN - fct) * in.inertia / in.zs;
        if (!in.tension && (i == 0 ? !(mr >= 1.0) : !(mr <= -1.0))) continue;
        double kc = restraint_kc(in, sigmaC, fct);
        double act = tension_area(in, ht, fct);
        double phiStar = in.phi[i] * 2.9 / fct;

        // Effective tension area and, without the annex, the reduced diameter.
        double aceff = 0.0;
        double d = in.d[i];
        if (in.b * d > 0.001) {
            double zone = in.tension ? ht / 2.0 : ht / 3.0;
            double factor = in.annex ? Get_Hceff_Faktor(h, d, 1, in.tension) : 2.5;
            double hef = factor * d;
            if (zone > 0.001) {
                hef = std::min(hef, zone);
                if (zone + 0.001 < d && hef < ht / 2.0) hef = ht / 2.0;
            }
            aceff = in.b * hef;
            if (!in.tension) aceff = std::min(aceff, act / 2.0);
            // Recommended values, 7.3.3(2): the bar phi_s may be phi_s* (f_ct,eff
            // / 2.9) k_c h_cr / (2 (h - d)) in bending (7.6N), phi_s* (f_ct,eff
            // / 2.9) h_cr / (8 (h - d)) in tension (7.7N), h_cr the depth of the
            // tension zone before cracking: the table is read at phi_s*.
            if (!in.annex && ht > 0.001) {
                if (in.tension) phiStar *= 8.0 * d / ht;
                else if (kc > kTiny) phiStar *= 2.0 * d / (kc * ht);
            }
        }

        // Steel stress that the bar diameter allows for the crack width.
        double sigma = 0.0;
        bool inside;
        if (in.annex) {
            inside = stress_for_diameter(in.es[i], in.w[i], phiStar, sigma);
        } else {
            inside = ec2_stress_for_diameter(in.w[i], phiStar, sigma);
        }
        L.act = act;
        L.kc = kc;
        L.heff = aceff;
        L.cracking = 0.001 * mr;
        if (!inside) {
            L.rho = kOutsideTables;
            continue;
        }
        sigma = yield_bounded(sigma, in.fyk[i]);
        L.sigma = sigma;
        double rho = kc * k * fct / sigma;
        if (in.annex && in.tension) rho = tension_cap(rho, k, fct, act, aceff, in.fyk[i], sigma);
        if (r->slowHardening) rho *= 0.85;
        L.rho = rho < kTiny ? 0.0 : rho;
    }
}

// DIN 1045-1 (and DIN-Fb 102), method 1.
void minimum_din(const CrackWidthRecord* r, const MinInput& in, MinLayer* out, double& fct, double& k)
{
    fct = german_restraint_fct(r, in);
    double h = in.h;
    if (r->restraintOrigin == 0) {
        double hp = r->slabFlag ? h : std::min(h, in.b);
        k = hp <= 30.0 ? 0.8 : hp >= 80.0 ? 0.5 : 0.8 + (30.0 - hp) * 0.006;
    } else {
        k = 1.0;
    }
    if (in.tension) fct = std::min(fct, in.sigmaN);
    if (!(fct > kTiny)) return;
    bool edition2008 = Get_DIN1045_Edition() == 0;

    for (int i = 0; i < 2; ++i) {
        if (!uses_layer(in, i)) continue;
        MinLayer& L = out[i];
        double sigmaC = mid_stress(in, i, fct);
        double ht = tension_depth(in, i, fct);
        L.kc = restraint_kc(in, sigmaC, fct);
        L.act = tension_area(in, ht, fct);
        double phiStar = in.phi[i] * 3.0 / fct;
        double d = in.d[i];
        if (in.b * d > 0.001) {
            double hef = Get_Hceff_Faktor(h, d, 1, in.tension) * d;
            if (ht > 0.002 && hef > ht / 2.0) hef = ht / 2.0;
            L.heff = in.b * hef;
        }
        double sigma = 0.0;
        if (!stress_for_diameter(in.es[i], in.w[i], phiStar, sigma)) {
            L.rho = kOutsideTables;
            continue;
        }
        sigma = yield_bounded(sigma, in.fyk[i]);
        double rho = L.kc * k * fct / sigma;
        if (edition2008 && in.tension) rho = tension_cap(rho, k, fct, L.act, L.heff, in.fyk[i], sigma);
        if (edition2008 && r->slowHardening) rho *= 0.85;
        L.rho = rho < kTiny ? 0.0 : rho;
    }
}

// DIN 1045 of 1988, method 1: k_c 0.4 or 1.0, the steel stress from the
// diameter table of the environment row.
void minimum_old_din(const CrackWidthRecord* r, const MinInput& in, MinLayer* out, double& fct, double& k)
{
    double cr = std::cbrt(in.betaW);
    double f = r->ageFactorRestraint * cr * cr;
    fct = 0.25 * f;
    k = 0.83;
    if (!(fct > kTiny)) return;
    int row = Crack_Old_Din_Row(r->exposureRow);
    double kc = in.tension ? 1.0 : 0.4;

    for (int i = 0; i < 2; ++i) {
        if (!uses_layer(in, i)) continue;
        MinLayer& L = out[i];
        if (in.tension) {
            L.act = in.area / 2.0;
        } else {
            double den = fct - in.sigmaN;
            double ht = den > 0.0 ? (i == 0 ? in.h - in.zs : in.zs) * fct / den : den < 0.0 ? 0.0 : in.h;
            L.act = in.b * std::clamp(ht, 0.0, in.h);
        }
        L.kc = kc;
        // Without an environment row there is no table to read.
        if (row < 0) {
            L.rho = kOutsideTables;
            continue;
        }
        double phi = f < 8.4 ? in.phi[i] * 8.4 / f : in.phi[i];
        if (in.d[i] > 0.001) phi /= std::max(0.1 * in.h / in.d[i], 1.0);
        const double* dia = Crack_Old_Diameters[row];
        if (!(phi < dia[7])) {
            L.rho = kOutsideTables;
            continue;
        }
        double sigma = 500.0;
        if (phi >= dia[0])
            for (int j = 0; j < 7; ++j)
                if (phi >= dia[j] && phi < dia[j + 1]) {
                    Interpolate_Linear(dia[j], Crack_Old_Stresses[j], dia[j + 1], Crack_Old_Stresses[j + 1], phi,
                                       sigma);
                    break;
                }
        L.rho = kc * fct / yield_bounded(sigma, in.fyk[i]);
    }
}

// Start of a layer of the methods on the gross area: A_ct = A, k_c and the
// product w E_s; false when the layer is done (no bar, or -6.0 for a crack
// width that is not positive).
bool gross_area_layer(const MinInput& in, int i, double kc, MinLayer& L, double& we)
{
    if (!uses_layer(in, i)) return false;
    L.act = in.area;
    L.kc = kc;
    we = in.w[i] * in.es[i];
    if (we > 0.0) return true;
    L.rho = kOutsideTables;
    return false;
}

// Method after Schießl (method 2) in every family.
void minimum_schiessl(const CrackWidthRecord* r, const MinInput& in, MinLayer* out, double& fct, double& k)
{
    if (r->restraintOrigin == 0) {
        double hp = std::min(in.b, in.h);
        k = hp <= 30.0 ? 0.8 : hp >= 80.0 ? 0.6 : 0.8 + (30.0 - hp) * 0.004;
    } else {
        k = 1.0;
    }
    double cr = std::cbrt(in.betaW);
    fct = k * 0.3 * cr * cr * r->ageFactorRestraint;
    double k0 = in.tension ? 0.5 : 0.2;
    double kcPrime = in.tension ? 1.0 : 0.5;
    double k1 = r->bond == 0 ? 0.8 : 1.6;
    double B = -25.0 * k0 * fct;
    double C = -(5.0 / 17.0) * k * fct * kcPrime * k1 * k0;

    for (int i = 0; i < 2; ++i) {
        MinLayer& L = out[i];
        double we = 0.0;
        if (!gross_area_layer(in, i, kcPrime, L, we)) continue;
        double hef = std::min(2.5 * in.d[i], 0.5 * in.h);
        double D = B * B - hef * in.b * in.phi[i] * C * we / in.area;
        double rho = (std::sqrt(std::max(D, 0.0)) - B) * 0.85 / we;
        if (in.family == CRACK_OLD_DIN && rho > kTiny && fct / rho > 0.8 * in.fyk[i] / k0)
            rho = k0 * fct / (0.8 * in.fyk[i]);
        L.rho = rho;
    }
}

// Method after Noakowski (method 3) in every family.
void minimum_noakowski(const CrackWidthRecord* r, const MinInput& in, MinLayer* out, double& fct, double& k)
{
    double beta = std::pow(in.betaW + 5.0, 2.0 / 3.0);
    double h = in.h;
    double kh = 1.0;
    if (r->restraintOrigin == 0) kh = h > 99.99999999999997 ? 0.65 : 0.85 - 0.002 * h;
    double shape = in.tension ? 0.6 : (0.24 * h + 2.6) / (0.4 * h + 1.0);
    fct = shape * 0.46 * r->ageFactorRestraint * kh * beta;
    k = kh;
    double c = in.tension ? 0.5 : 0.22;
    double ea = r->bond == 0 ? 1.12 : 1.02;
    double eb = r->bond == 0 ? 0.88 : 0.98;

    for (int i = 0; i < 2; ++i) {
        MinLayer& L = out[i];
        double we = 0.0;
        if (!gross_area_layer(in, i, c, L, we)) continue;
        double y = std::pow(in.phi[i] / beta * std::pow(2.046 / we, ea), 1.0 / (ea + eb));
        L.rho = c * fct * y;
    }
}

void clear_outputs(CrackWidthRecord* r)
{
    CrackMinimumOutputs& o = r->results;
    for (int i = 0; i < 2; ++i)
        for (double* p : {o.area[i], o.steel[i], o.kc[i], o.heff[i], o.concreteStress[i], o.steelStress[i]})
            if (p) *p = 0.0;
    r->resultFct = r->resultK = 0.0;
}

void put(double* p, double v)
{
    if (p) *p = v;
}

}  // namespace

int Calc_Mindestbewehrung(CrackWidthRecord* r)
{
    if (!r) return 1;
    clear_outputs(r);
    const MaterialModel* model = r->material;
    int method = r->minMethod;
    bool usable = model && model->concrete && model->concreteCount >= 1 && model->steel && model->steelCount >= 1;

    if (usable && model->steel[0].typeNo == kGlassFibreType && method == 1) {
        // No limiting diameters after the norm for glass-fibre bars.
        put(r->results.steel[0], kNotDeterminable);
        return 0;
    }
    if (r->restraintKind > 1 || method < 1 || method > 3) return 1;

    MinInput in{};
    in.family = Crack_Family(model, &in.annex);
    in.tension = r->restraintKind == 1;
    in.h = r->height;
    in.b = r->widthEff;
    in.area = r->area;
    in.inertia = r->inertia;
    in.zs = r->centroid;
    // A section that cannot be set up or a missing material cannot be
    // checked: not determinable rather than no reinforcement.
    if (!usable || !(in.h > 0.0) || !(in.b > 0.0) || !(in.area > 0.0) || !(in.inertia > 0.0) ||
        !(in.zs > 0.0 && in.zs < in.h)) {
        put(r->results.steel[0], kNotDeterminable);
        return 1;
    }
    in.sigmaN = 10.0 * r->restraintForce / in.area;
    in.fctm = model->concrete[0].fctm;
    in.lightweight = model->concrete[0].lightweight != 0;
    in.betaW = Crack_Cube_Strength(model->concrete[0]);
    for (int i = 0; i < 2; ++i) {
        in.phi[i] = r->barDiameters ? r->barDiameters[i] : 0.0;
        in.es[i] = model->steel[0].es;
        in.fyk[i] = model->steel[0].fyk;
        in.w[i] = r->crackWidth[i];
    }
    in.d[0] = r->axis[1];
    in.d[1] = r->axis[0];

    MinLayer layers[2] = {};
    double fct = 0.0, k = 0.0;
    if (method == 2) minimum_schiessl(r, in, layers, fct, k);
    else if (method == 3) minimum_noakowski(r, in, layers, fct, k);
    else if (in.family == CRACK_EC2) minimum_ec2(r, in, layers, fct, k);
    else if (in.family == CRACK_DIN) minimum_din(r, in, layers, fct, k);
    else minimum_old_din(r, in, layers, fct, k);
    r->resultFct = fct;
    r->resultK = k;

    // Outputs of the layers and the common end: the first error code goes
    // into the bottom field, the later layers keep 0.
    const CrackMinimumOutputs& o = r->results;
    for (int i = 0; i < 2; ++i) {
        const MinLayer& L = layers[i];
        put(o.area[i], L.act);
        put(o.kc[i], L.kc);
        put(o.heff[i], L.heff);
        put(o.concreteStress[i], L.cracking);
        put(o.steelStress[i], L.sigma);
    }
    for (int i = 0; i < 2; ++i) {
        const MinLayer& L = layers[i];
        // A ratio that is not a number cannot be reported as reinforcement.
        double rho = std::isfinite(L.rho) ? L.rho : kNotDeterminable;
        if (rho < -kTiny) {
            put(o.steel[0], rho);
            break;
        }
        put(o.steel[i], L.act > 0.001 ? rho * L.act : 0.0);
    }
    return 1;
}

double Crack_Restraint_Fct(const MaterialModel* model, double kzt, int minMethod)
{
    if (!model || !model->concrete || model->concreteCount < 1) return 0.0;
    const ConcreteLayer& c = model->concrete[0];
    int annex = 0;
    int family = Crack_Family(model, &annex);
    bool german = family == CRACK_DIN || (family == CRACK_EC2 && annex);
    return minMethod == 1 && german ? german_fct(kzt, c.fctm, c.lightweight != 0) : kzt * c.fctm;
}

double Crack_Tension_Depth(double h, double centroidDistance, double faceStress, double centroidStress)
{
    if (!(faceStress > 0.0)) return 0.0;
    double ht = h;
    if (centroidStress < faceStress) ht = faceStress / (faceStress - centroidStress) * centroidDistance;
    return std::min(ht, h);
}

double Crack_Kc(double h, double sigmaC, double fct, int tension)
{
    double kc = 1.0;
    if (!tension) {
        double k1h = sigmaC < 0.0 ? 1.5 * h / std::min(h, 100.0) : 2.0 / 3.0;
        kc = 0.4 * (1.0 + sigmaC / (k1h * fct));
    }
    return std::min(kc, 1.0);
}

double Get_Hceff_Faktor(double h, double d, int method, int kind)
{
    if (static_cast<unsigned>(kind) > 1u || (method != 1 && method != 4) || d <= 0.001) return 2.5;
    double x = h / d;
    if (kind == 1) x *= 2.0;
    if (x > 60.0) return 5.0;
    if (x > 10.0) return 2.5 + 0.05 * (x - 10.0);
    return 0.25 * x;
}
