// Concrete and reinforcement values per norm: closed formulas and table
// look-ups, no state.
#include "material/matvalues.h"

#include <cmath>

namespace {

// Evaluates strength, stiffness and strain values of concrete for one norm at a time. The code
// number picks the branch and the answer comes from a closed formula or from a column of the
// shared constant tables. Strength leads to the mean strength, which feeds the modulus, and both
// feed the strains and the factor of the nonlinear law. Functions with a class number use the
// table directly for tabulated classes and search by fck for user classes, falling back to fixed
// defaults. Nothing is stored between calls, so the order of calls is free.
const ConcreteClassTables& T = Concrete_Class_Tables;

bool ec2_rules(int code) { return code == 4 || code < 0; }
bool is_light(double density) { return density < 2001.0; }
// Reaches 1.0 at 2200 kg/m³; 1600 kg/m³ gives 0.4 + 0.436 = 0.836.
double eta1_of(double density) { return 0.4 + density * 0.00027272727272727274; }
double etaE_of(double density)
{
    double r = density * 0.00045454545454545455;
    return r * r;
}
bool is_old(int classNo) { return classNo >= 0 && classNo < OLD_CLASS_COUNT; }
bool is_tabulated(int classNo) { return classNo >= OLD_CLASS_COUNT && classNo < 30; }

// Column of a user class by its fck, -1 when no class fits.
int user_class_column(double fck)
{
    // An exact match is sought over the whole range first, so that the tolerant search below
    // cannot stop at an earlier column. Column 24 is left out of both loops.
    for (int i = 0; i < 24; ++i)
        if (std::fabs(T.fck[i] - fck) < 0.001) return i;
    // Takes the first column whose strength is at most 0.1 below the wanted one: where the columns
    // ascend, an fck of 32 lands on 35, not on 30.
    for (int i = 0; i < 24; ++i)
        if (T.fck[i] + 0.1 > fck) return i;
    return -1;
}

// Column of a class for the table rules: tabulated classes directly, user
// classes through the search; -1 for the defaults.
int column_of(int classNo, double fck)
{
    if (is_tabulated(classNo)) return classNo - OLD_CLASS_COUNT;
    if (classNo >= 30) return user_class_column(fck);
    return -1;
}

double alpha_i(double fcm)
{
    // 88 is where 0.8 + fcm/440 reaches 1, so the curve joins the cap without a jump. An fcm of 38
    // gives 0.886.
    if (fcm > 87.99999999999997) return 1.0;
    double r = fcm / 440.0;
    return r < 0.0 ? 0.8 : 0.8 + r;
}

}  // namespace

double Calc_Fcm(int code, double fck, double density)
{
    // Strengths below 12 get no surcharge at all.
    if (fck < 12.0) return fck;
    if (code == 0) return fck + 5.0;
    if (ec2_rules(code) && is_light(density) && fck < 20.0) {
        // Blends the surcharge from 5 at fck 12 to 8 at fck 20, where it meets the general rule:
        // for 16, d = 4 gives 16 + 5 + 0.5 + 0.5 = 22.
        double d = fck - 12.0;
        return fck + 5.0 + d / 8.0 + d * d / 32.0;
    }
    return fck + 8.0;
}

double Calc_Ecm(int code, int classNo, double fck, double density, double* e0)
{
    double ecm, eZero;
    double fcm = Calc_Fcm(code, fck, density);
    if (code == 0) {
        // Code 0 knows a modulus for the old classes only; other classes answer 0, which callers
        // must not divide by.
        ecm = eZero = is_old(classNo) ? T.oldE[classNo] : 0.0;
    } else if (code == 3) {
        if (is_old(classNo)) ecm = T.oldE[classNo];
        else if (is_tabulated(classNo)) ecm = T.ecm[classNo - OLD_CLASS_COUNT];
        else ecm = 22000.0 * std::pow(fcm / 10.0, 0.3);
        eZero = ecm;
    } else if (ec2_rules(code)) {
        // For fck 30 and 2200 kg/m³, fcm = 38 gives about 32800. The density factor is 1 only at
        // 2200 and applies without a test for lightweight concrete.
        ecm = 22000.0 * std::pow(fcm / 10.0, 0.3) * etaE_of(density);
        eZero = 1.05 * ecm;
    } else if (code == 1) {
        eZero = 9500.0 * std::cbrt(fcm) * etaE_of(density);
        ecm = alpha_i(fcm) * eZero;
    } else {
        ecm = eZero = 9500.0 * std::cbrt(fcm) * etaE_of(density);
    }
    if (e0) *e0 = eZero;
    return ecm;
}

double Get_Eps_C2(int code, int classNo, double fck, double density, double* epsCu2)
{
    double c2, cu2;
    if (code == 0) {
        c2 = -2.0;
        cu2 = -3.5;
    } else if (ec2_rules(code)) {
        double c, cu;
        if (fck <= 50.0) {
            c = 2.0;
            cu = 3.5;
        } else {
            double r = std::pow(fck - 50.0, 0.53);
            // The limit on r is 0.6/0.085, so the peak strain stops at 2.6 without a jump.
            c = r > 7.058823529411765 ? 2.6 : 2.0 + 0.085 * r;
            cu = 2.6 + 35.0 * std::pow((90.0 - fck) / 100.0, 4);
        }
        if (is_light(density)) cu *= eta1_of(density);
        c2 = -c;
        // Keeps the ultimate strain from falling below the peak strain. With fck 70 and 1600 kg/m³
        // the reduced value is 2.656 · 0.836 = 2.22, less than the peak of 2.42, so 2.42 is used
        // for both.
        cu2 = -std::fmax(cu, c);
    } else {
        int col = column_of(classNo, fck);
        c2 = col >= 0 ? T.epsC2[col] : -2.0;
        cu2 = col >= 0 ? T.epsC2u[col] : -3.5;
        // Both values are negative, so fmax picks the smaller magnitude: at 1600 kg/m³ a table
        // value of -3.5 becomes -2.93.
        if (is_light(density)) cu2 = std::fmax(cu2, -3.5 * eta1_of(density));
    }
    if (epsCu2) *epsCu2 = cu2;
    return c2;
}

void User_Concrete_Strains(int code, double fck, double density, double* epsC2, double* epsCu2)
{
    if (!epsC2 || !epsCu2) return;
    const bool peak = std::fabs(*epsC2) < 0.001, ultimate = std::fabs(*epsCu2) < 0.001;
    if (!peak && !ultimate) return;
    double cu2 = 0.0;
    const double c2 = Get_Eps_C2(code, 30, fck, density, &cu2);
    if (peak) *epsC2 = c2;
    // Runs after the peak strain is filled in, since it compares with the final value: a given
    // peak of -4 turns a computed -3.5 into -4.
    if (ultimate) *epsCu2 = std::fmin(cu2, *epsC2);
}

double Get_Eps_C3(int code, int classNo, double fck, double density, double* epsC3u)
{
    double c3, cu3;
    if (code == 0) {
        c3 = -1.35;
        cu3 = -3.5;
    } else if (ec2_rules(code)) {
        double c, cu;
        if (fck <= 50.0) {
            c = 1.75;
            cu = 3.5;
        } else if (fck <= 97.27272727272725) {
            // The straight line reaches 2.4 at fck 97.27, where the constant branch takes over.
            c = 1.75 + 0.01375 * (fck - 50.0);
            cu = 2.6 + 35.0 * std::pow((90.0 - fck) / 100.0, 4);
        } else {
            c = 2.4;
            cu = 2.6;
        }
        if (is_light(density)) cu *= eta1_of(density);
        c3 = -c;
        cu3 = -std::fmax(cu, c);
    } else {
        // The mark -2 keeps old classes apart from the -1 of a failed search, because the two have
        // different default peak strains.
        int col = is_old(classNo) ? -2 : column_of(classNo, fck);
        if (col == -2) {
            c3 = -1.35;
            cu3 = -3.5;
        } else {
            c3 = col >= 0 ? T.epsC3[col] : -2.0;
            cu3 = col >= 0 ? T.epsC2u[col] : -3.5;
        }
        if (is_light(density)) cu3 = std::fmax(cu3, -3.5 * eta1_of(density));
    }
    if (epsC3u) *epsC3u = cu3;
    return c3;
}

double Get_Eps_C1(int code, int classNo, double fck, double density, double* epsC1u)
{
    double c1, cu1;
    if (code == 0) {
        c1 = -2.0;
        cu1 = -3.5;
    } else if (is_light(density)) {
        double fcm = Calc_Fcm(code, fck, density);
        double ecm = Calc_Ecm(code, classNo, fck, density, nullptr);
        // Lightweight concrete gets a straight line up to fcm, so peak and ultimate strain
        // coincide. A modulus of 0 gives 0 instead of a division by zero.
        c1 = cu1 = ecm > 0.0 ? -1000.0 * fcm / ecm : 0.0;
    } else if (ec2_rules(code)) {
        double fcm = Calc_Fcm(code, fck, density);
        double p = std::pow(fcm, 0.31);
        c1 = p > 4.0 ? -2.8 : -0.7 * p;
        cu1 = fck <= 50.0 ? -3.5 : -(2.8 + 27.0 * std::pow((98.0 - fcm) / 100.0, 4));
    } else {
        int col = column_of(classNo, fck);
        c1 = col >= 0 ? T.epsC1[col] : -2.0;
        cu1 = col >= 0 ? T.epsC1u[col] : -3.5;
    }
    if (epsC1u) *epsC1u = cu1;
    return c1;
}

double Get_Exponent_N(int code, int classNo, double fck)
{
    if (code == 0) return 2.0;
    if (ec2_rules(code))
        return fck <= 50.0 ? 2.0 : 1.4 + 23.4 * std::pow((90.0 - fck) / 100.0, 4);
    int col = column_of(classNo, fck);
    return col >= 0 ? T.n[col] : 2.0;
}

double Calc_Fctm(int code, int classNo, double fck, double density, double given)
{
    double fctm;
    if ((code == 0 || code == 3) && is_old(classNo)) {
        fctm = 0.25 * std::pow(T.oldNominal[classNo], 2.0 / 3.0);
    } else if (code == 0) {
        // The only branch that uses the given value: code 0 with a class outside the old ones.
        fctm = given;
    } else if (code == 3 && is_tabulated(classNo)) {
        fctm = T.fctm[classNo - OLD_CLASS_COUNT];
    } else if (fck < 54.9) {
        // The bound of 54.9 instead of 55 sends a strength of 55 to the logarithmic formula
        // despite rounding. An fck of 30 gives 2.90.
        fctm = 0.30 * std::pow(fck, 2.0 / 3.0);
    } else {
        fctm = 2.12 * std::log(1.0 + Calc_Fcm(code, fck, density) / 10.0);
    }
    if (is_light(density)) fctm *= eta1_of(density);
    return fctm;
}

double Calc_Concrete_Factor(int code, double fcm, double ecm, double epsC1)
{
    double e = ecm, f = 1.0;
    if (code == 1) {
        if (fcm > 87.99999999999997) {
            e = ecm;
            f = 1.0;
        } else if (fcm / 440.0 < 0.0) {
            e = 1.25 * ecm;
            f = 1.25;
        } else {
            // Divides the reduction of Calc_Ecm out again, so k is formed with the initial
            // modulus.
            double ai = 0.8 + fcm / 440.0;
            e = ecm / ai;
            f = 1.0 / ai;
        }
    } else if (code == 4) {
        e = 1.05 * ecm;
        f = 1.05;
    }
    if (!(fcm > 0.0)) return f;
    // k = E · |strain| / fcm, with the strain converted from per mille, but never below the ratio
    // f of the two moduli. For code 4, ecm 32800, strain -2.16 and fcm 38 give about 1.96.
    return std::fmax(f, e * std::fabs(epsC1) * 0.001 / fcm);
}

double Limit_Ratio_By_Class(const MaterialModel* model, double value)
{
    if (!model || model->code == 0 || !model->concrete || model->concreteCount < 1) return value;
    const ConcreteLayer& c = model->concrete[0];
    bool reduced = c.fck >= 54.9 || c.lightweight;
    double limit = model->ec2BridgeCode ? (reduced ? 0.23 : 0.30) : (reduced ? 0.35 : 0.45);
    // A value below 0.001 counts as not given and takes the limit; a larger one is only cut down.
    // With a limit of 0.45, 0 and 0.6 both give 0.45, while 0.3 stays.
    return value < 0.001 || value > limit ? limit : value;
}

double Get_Schubfaktor_Beton(int classNo, double fck)
{
    if (classNo >= 20 && classNo <= 29) return T.austrianShear[classNo - 20];
    return 0.09 * std::cbrt(fck);
}

double Get_Code_Constant(int code, int early)
{
    if (code == 0) return 2.6749687014126984;
    return early ? 2.5 : 3.0;
}

double Calc_Ec0(int code, int classNo, double fck, double density)
{
    double fcm = Calc_Fcm(code, fck, density);
    // 23100 is 1.05 · 22000, so this agrees with the e0 that Calc_Ecm hands out.
    if (ec2_rules(code)) return 23100.0 * std::pow(fcm / 10.0, 0.3) * etaE_of(density);
    if (code == 0) return is_old(classNo) ? T.oldE[classNo] : 0.0;
    if (code == 3) return Calc_Ecm(code, classNo, fck, density, nullptr);
    return 9500.0 * std::cbrt(fcm) * etaE_of(density);
}

int Find_Klasse_Index(double fck)
{
    int col = user_class_column(fck);
    return col >= 0 ? col : 24;
}

int Find_Altklasse_Index(double nominal)
{
    for (int i = 0; i < 4; ++i)
        if (std::fabs(nominal - T.oldNominal[i]) < 0.001) return i;
    // Other strengths fall into bands with the upper ends 15, 25, 35 and 45, so 20 gives 1. Index
    // 4 is reached only by passing all bands.
    if (nominal < 15.1) return 0;
    if (nominal < 25.1) return 1;
    if (nominal < 35.1) return 2;
    if (nominal < 45.1) return 3;
    return 4;
}

double Get_Alpha_I(int code, double fcm)
{
    if (code == 1) return alpha_i(fcm);
    // The reciprocal of the 1.05 used in Calc_Ecm; negative codes get 1 here.
    if (code == 4) return 0.9523809523809523;
    return 1.0;
}

double Calc_Fctm_Upper(int code, int classNo, double fck, double density, double given)
{
    return 1.575 * Calc_Fctm(code, classNo, fck, density, given);
}

double Calc_Exp_Saturation(double x) { return 40000.0 * (1.0 - std::exp(-x / 2.7)); }

double Calc_Percent_Factor(double x, int plain, int withValue)
{
    double v = 0.01 * (withValue ? x : 24.0);
    return plain ? v : v + 1.0;
}
