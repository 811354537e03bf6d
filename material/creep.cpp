// Creep and shrinkage by the EC2 rules and the older rules.
#include "material/creep.h"

#include <cmath>

#include "base/docwriter.h"
#include "material/matstate.h"
#include "nad/nadec2.h"

namespace {

// Computes concrete strength gain, a creep coefficient and a shrinkage strain from cement class,
// humidity, member size and age. Set_Creep_Code stores the design code in the shared material
// state, and the calculations read it at call time to pick their rule set, so it must be set
// first. The cement class is reduced to a group that indexes the coefficient tables. Creep and
// shrinkage cap ages, in days, at this limit and cap the starting age at the current one, so that
// no duration turns negative. With a document, creep and EC2 shrinkage also write out their
// formulas.
const double kEndOfLife = 25550.0;
// Raised multiplication dot of the formula texts.
const char* const DOT = "╬/.╬r";

// Same order as kGroupOf: the cement class indexes both.
const char* const kCementNames[6] = {"32.5 N", "32.5 R", "42.5 N", "42.5 R", "52.5 N", "52.5 R"};
// Cement group S = 0, N = 1, R = 2 of each class.
const int kGroupOf[6] = {0, 1, 1, 2, 2, 2};
const char* const kGroupLetter[3] = {"S", "N", "R"};
// Exponent of the loading age correction: slow cement lowers the effective age, rapid cement
// raises it, and group N leaves it as it is.
const double kAlpha[3] = {-1.0, 0.0, 1.0};
const double kStrengthS[3] = {0.38, 0.25, 0.20};
const double kAlphaDs1[3] = {3.0, 4.0, 6.0};
const double kAlphaDs2Ec2[3] = {0.13, 0.12, 0.11};
// Differs from the EC2 row only for group R.
const double kAlphaDs2Old[3] = {0.13, 0.12, 0.12};
const double kAlphaAs[3] = {800.0, 700.0, 600.0};

bool ec2_rules() { return Eurocode_Norm_Code(Material_State().creepCode); }

// Out-of-range classes are clamped, so the result is a valid table index: class 9 counts as 5 and
// gives group 2.
int group_of(int cementClass)
{
    if (cementClass < 0) cementClass = 0;
    if (cementClass > 5) cementClass = 5;
    return kGroupOf[cementClass];
}

}  // namespace

void Set_Creep_Code(int normCode) { Material_State().creepCode = normCode; }

// Unlike group_of, an unknown class is not clamped here but yields an empty text.
const char* Get_Cement_Class_Name(int cementClass)
{
    return cementClass >= 0 && cementClass < 6 ? kCementNames[cementClass] : "";
}

// Strength relative to that at 28 days, where the exponent vanishes and the result is 1. For
// example, group N under EC2 (s = 0.25) at 7 days: sqrt(28/7) = 2, so exp(-0.25) = 0.78. Outside
// EC2 the cement class has no influence.
double Calc_Beta_CC(int cementClass, double t)
{
    // Written as a negation so that NaN also ends here; it keeps zero out of the division and
    // negative values out of the root.
    if (!(t > 0.0)) return 0.0;
    double s = ec2_rules() ? kStrengthS[group_of(cementClass)] : 0.2;
    return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

// Multiplies the notional coefficient phi0 by the time function betaC. h0 is in mm (the formulas
// divide it by 100) and rh in per cent. A vanishing h0 or fcm gives 0 before either is used as a
// divisor, and nothing is printed.
double Calc_Kriechzahl(double rh, int cementClass, double h0, double t0, double t, double fcm,
                       FILE* document)
{
    if (h0 <= 0.001 || fcm <= 0.001) return 0.0;
    int g = group_of(cementClass);
    double betaFcm = 16.76 / std::sqrt(fcm);
    double a1 = 1.0, a2 = 1.0, a3 = 1.0;
    // Only EC2 leaves the strength factors at 1 below 35; the other rules let them rise above 1
    // there. At exactly 35 both ways give 1, so EC2 has no jump.
    if (!(ec2_rules() && fcm < 35.0)) {
        a1 = std::pow(35.0 / fcm, 0.7);
        a2 = std::pow(35.0 / fcm, 0.2);
        a3 = std::pow(35.0 / fcm, 0.5);
    }
    double phiRH = (1.0 + (1.0 - rh / 100.0) * a1 / (0.1 * std::cbrt(h0))) * a2;
    double tt = std::fmin(t, kEndOfLife);
    double tt0 = std::fmin(t0, tt);
    // Loading at 7 days: 9/(2 + 7^1.2) + 1 = 1.73, so group R counts as 12.1 days and group S as
    // 4.0. The floor of 0.5 days also covers loading at age 0.
    double t0eff = std::fmax(tt0 * std::pow(9.0 / (2.0 + std::pow(tt0, 1.2)) + 1.0, kAlpha[g]), 0.5);
    double betaT0 = 1.0 / (0.1 + std::pow(t0eff, 0.2));
    double betaH = std::fmin(1.5 * (1.0 + std::pow(0.012 * rh, 18)) * h0 + 250.0 * a3, 1500.0 * a3);
    double dt = tt - tt0;
    // No time under load means no creep.
    double betaC = dt > 0.0 ? std::pow(dt / (betaH + dt), 0.3) : 0.0;
    double phi0 = phiRH * betaFcm * betaT0;
    double phi = phi0 * betaC;
    if (document) {
        Print_Text(document, "╬_Kriechzahl╬r");
        // Compares slightly below kEndOfLife, so that a capped age prints as the final value
        // without a time.
        if (tt < 25549.999) Print_Text(document, " zum Zeitpunkt t = %.0lf h: ┌╬\\t╬r", 24.0 * tt);
        else Print_Text(document, ": ┌╬\\ý╬r");
        Print_Text(document,
                   " = ┌╬\\0╬r%s╗╬\\c╬r = %.3lf  mit  ┌╬\\0╬r = ┌╬\\RH╬r%s╗╬\\fcm╬r%s╗╬\\t0╬r = "
                   "%.3lf, ┌╬\\RH╬r = (1+(1-RH/100)/(0.1%sh╬\\0╬r/100)╬/1/3╬r%s║╬\\1╬r)%s║╬\\2╬r = "
                   "%.3lf,\n",
                   DOT, phi, DOT, DOT, phi0, DOT, DOT, DOT, phiRH);
        Print_Text(document,
                   "  ╗╬\\fcm╬r = 16.76/f╬\\cm╬r╬/1/2╬r = %.3lf, ╗╬\\t0╬r = 1/(0.1+t╬\\0,eff╬r╬/0.2╬r) "
                   "= %.3lf, t╬\\0,eff╬r = t╬\\0╬r%s(9/(2+t╬\\0╬r╬/1.2╬r)+1)╬/║╬r = %.1lf d ‗ 0.5 d,\n",
                   betaFcm, betaT0, DOT, t0eff);
        Print_Text(document,
                   "  ║ = %.0lf für Zementgruppe %s, ║╬\\1╬r = f╬\\cm╬r╬/0.7╬r = %.2lf, ║╬\\2╬r = "
                   "f╬\\cm╬r╬/0.2╬r = %.2lf",
                   kAlpha[g], kGroupLetter[g], a1, a2);
        Print_Text(document, ", ╗╬\\c╬r = (út/(╗╬\\H╬r+út)╬/0.3╬r = %.3lf,\n", betaC);
        Print_Text(document, "  út = t-t╬\\0╬r = ");
        if (dt < 10.0) Print_Text(document, "%.2lf d", dt);
        else Print_Text(document, "%.0lf d", dt);
        Print_Text(document,
                   ", ╗╬\\H╬r = 150%s(1+(1.2%sRH/100)╬/18╬r%sh╬\\0╬r/100+250%s║╬\\3╬r) = %.0lf ¾ "
                   "1500%s║╬\\3╬r, ║╬\\3╬r = f╬\\cm╬r╬/0.5╬r = %.2lf\n",
                   DOT, DOT, DOT, DOT, betaH, DOT, a3);
    }
    return phi;
}

// Returns 0 for a vanishing h0, where a direct call of Calc_Schwindmass would still give the
// autogenous part.
double Calc_Schwindmass_Wert(double rh, int cementClass, double h0, double ts, double t,
                             double fcm, double fck, FILE* document)
{
    if (!(h0 > 0.001)) return 0.0;
    return Calc_Schwindmass(cementClass, document, rh, h0, ts, t, fcm, fck);
}

// Adds autogenous and drying shrinkage and returns the sum in per mille, with shortening negative.
// fck enters only the EC2 branch, and only that branch writes to the document.
double Calc_Schwindmass(int cementClass, FILE* document, double rh, double h0, double ts,
                        double t, double fcm, double fck)
{
    int g = group_of(cementClass);
    double tt = std::fmin(t, kEndOfLife);
    // The inner fmax keeps a negative age out of the square root.
    double betaAs = 1.0 - std::exp(-0.2 * std::sqrt(std::fmax(tt, 0.0)));
    // Before drying starts, ts is cut to the current age and dt is 0, which leaves only the
    // autogenous part.
    double dt = tt - std::fmin(ts, tt);
    double eca = 0.0, ecd = 0.0;
    if (ec2_rules()) {
        double ecaInf = 2.5 * (fck - 10.0) * 1e-6;
        eca = ecaInf * betaAs;
        double betaRH = 1.55 * (1.0 - std::pow(rh / 100.0, 3));
        double ecd0 = 0.85 * (220.0 + 110.0 * kAlphaDs1[g]) * std::exp(-kAlphaDs2Ec2[g] * fcm / 10.0) *
                      1e-6 * betaRH;
        double denom = dt + 0.04 * std::sqrt(h0 * h0 * h0);
        // The denominator is 0 when both dt and h0 are 0.
        double betaDs = denom > 0.0 ? dt / denom : 0.0;
        double kh;
        // Size factor, linear between 1.0 at 100 mm, 0.85 at 200, 0.75 at 300 and 0.70 from 500
        // on. For h0 = 250: 0.85 - 0.001 * 50 = 0.80.
        if (h0 < 0.001) kh = 0.0;
        else if (h0 <= 100.0) kh = 1.0;
        else if (h0 <= 200.0) kh = 1.0 - 0.0015 * (h0 - 100.0);
        else if (h0 <= 300.0) kh = 0.85 - 0.001 * (h0 - 200.0);
        else if (h0 < 500.0) kh = 0.75 - 0.00025 * (h0 - 300.0);
        else kh = 0.70;
        ecd = ecd0 * betaDs * kh;
        // Parts up to 1e-6 (0.001 per mille) are dropped, including a negative autogenous strain
        // from fck below 10.
        double ecs = (eca > 1e-6 ? -1000.0 * eca : 0.0) - (ecd > 1e-6 ? 1000.0 * ecd : 0.0);
        if (document) {
            Print_Text(document, "╬_Schwindmaß╬r");
            if (tt < 25549.999) Print_Text(document, " zum Zeitpunkt t = %.0lf h: ¥╬\\cst╬r", 24.0 * tt);
            else Print_Text(document, ": ¥╬\\cs╬r");
            Print_Text(document, " = -(¥╬\\cas╬r+¥╬\\cds╬r) = %.3lfë  wobei\n", ecs);
            Print_Text(document,
                       "  autogenes Schwinden: ¥╬\\cas╬r = ¥╬\\cas,0╬r%s╗╬\\as╬r = %.3lfë  mit  "
                       "¥╬\\cas,0╬r = 2.5%s(f╬\\ck╬r-10) = %.3lfë, ╗╬\\as╬r = 1-e╬/-0.2%s╬/t╬/1/2╬r "
                       "= %.3lf\n",
                       DOT, 1000.0 * eca, DOT, 1000.0 * ecaInf, DOT, betaAs);
            Print_Text(document,
                       "  Trocknungsschwinden: ¥╬\\cds╬r = ¥╬\\cds,0╬r%s╗╬\\ds╬r%sk╬\\h╬r = %.3lfë  "
                       "mit  ¥╬\\cds,0╬r = 0.85%s((220+110%s║╬\\ds1╬r)%se╬/-║╬\\ds2╬r%s╬/f╬\\cm╬r╬//"
                       "10╬r)%s╗╬\\RH╬r = %.3lfë,\n",
                       DOT, DOT, 1000.0 * ecd, DOT, DOT, DOT, DOT, DOT, 1000.0 * ecd0);
            Print_Text(document,
                       "    k╬\\h╬r = %.2lf für h╬\\0╬r = %.1lf cm, ║╬\\ds1╬r = %.1lf und ║╬\\ds2╬r = "
                       "%.2lf für Zementgruppe %s,\n",
                       kh, h0 / 10.0, kAlphaDs1[g], kAlphaDs2Ec2[g], kGroupLetter[g]);
            Print_Text(document,
                       "    ╗╬\\RH╬r = 1.55%s(1-(RH/100)╬/3╬r) = %.3lf für RH = %.0lf%%, ╗╬\\ds╬r = "
                       "út/(út+0.04%s(h╬\\0╬r╬/3╬r)╬/1/2╬r) = %.3lf, út = t-t╬\\s╬r = ",
                       DOT, betaRH, rh, DOT, betaDs);
            if (dt < 10.0) Print_Text(document, "%.2lf d\n", dt);
            else Print_Text(document, "%.0lf d\n", dt);
        }
        return ecs;
    }
    if (fcm > 0.001) eca = kAlphaAs[g] * std::pow(fcm / (60.0 + fcm), 2.5) * 1e-6 * betaAs;
    double ecd0 = (220.0 + 110.0 * kAlphaDs1[g]) * std::exp(-kAlphaDs2Old[g] * fcm / 10.0) * 1e-6;
    double betaRH;
    if (fcm > 0.001) {
        // High strength lowers the humidity limit of the next line: fcm = 60 gives 0.948 and a
        // limit of about 94 per cent, while up to 35 it stays at 99.
        double betaS1 = std::fmin(std::pow(35.0 / fcm, 0.1), 1.0);
        betaRH = rh >= 99.0 * betaS1 ? 0.25 : 1.55 * (1.0 - std::pow(rh / 100.0, 3));
    } else {
        betaRH = rh >= 0.0 ? 0.25 : 1.55 * (1.0 - std::pow(rh / 100.0, 3));
    }
    double denom = 350.0 * (h0 / 100.0) * (h0 / 100.0) + dt;
    double betaDs = denom > 0.0 ? std::sqrt(dt / denom) : 0.0;
    // Without a member size there is no drying part.
    ecd = h0 < 0.001 ? 0.0 : ecd0 * betaRH * betaDs;
    return (eca > 1e-6 ? -1000.0 * eca : 0.0) - (ecd > 1e-6 ? 1000.0 * ecd : 0.0);
}
