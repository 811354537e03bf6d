// Fire resistance of a column by the closed formula of EN 1992-1-2 eq. (5.7)
// (method A): R = 120 ((R_ηfi + R_a + R_l + R_b + R_n) / 120)^1.8 with
// R_ηfi = 83 (1 - μfi (1 + ω) / (0.85 / α_cc + ω)), R_a = 1.6 (a - 30),
// R_l = 9.6 (5 - l0,fi), R_b = 0.09 b' and R_n = 12 for more than 4 bars.
// The search for the admissible load level and the report of one load level
// share the terms. Lengths in mm inside (the callers give cm), l0,fi in m.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "rcchecks/firetables.h"

namespace {

const double DURATIONS[6] = {30.0, 60.0, 90.0, 120.0, 180.0, 240.0};
// (S / 120)^1.8 of R = 29.9 min, the shortest resistance that counts.
const double MIN_RATIO = 0.24916666666666665;
const char* const MUL = "╬/.╬r";

// The column in mm and its terms.
struct Column {
    int shape;
    double b, h, a, l0fi, As, fyd, fcd, alphaCC;
    int bars;
    double Ac, omega, k, Rn, bPrime;
    bool usable;    // the section values allow the formula at all
};

Column make_column(int shape, double b, double h, double a, double l0fi, int bars, double As, double fyd, double fcd,
                   double alphaCC)
{
    Column c{};
    c.shape = shape;
    c.b = b * 10.0;
    c.h = h * 10.0;
    c.a = a * 10.0;
    c.l0fi = l0fi;
    c.As = As * 100.0;
    c.fyd = fyd;
    c.fcd = fcd;
    c.alphaCC = alphaCC;
    c.bars = bars;
    c.Ac = shape == 1 ? std::numbers::pi / 4.0 * c.b * c.b : c.b * c.h;
    // Without concrete area, concrete strength or α_cc the formula has no
    // meaning (a zero would pass for an infinite resistance).
    c.usable = (shape == 0 || shape == 1) && c.Ac > 0.0 && fcd > 0.0 && alphaCC > 0.0 && std::isfinite(c.Ac) &&
               std::isfinite(fyd) && std::isfinite(fcd) && std::isfinite(alphaCC) && std::isfinite(c.As) &&
               std::isfinite(c.a) && std::isfinite(l0fi);
    if (!c.usable) return c;
    c.omega = c.As * fyd / (c.Ac * fcd);
    c.k = (1.0 + c.omega) / (0.85 / alphaCC + c.omega);
    c.Rn = bars > 4 ? 12.0 : 0.0;
    if (shape == 1)
        c.bPrime = c.b;
    else
        c.bPrime = 2.0 * c.b * c.h / (std::min(c.b, 1.5 * c.h) + std::min(c.h, 1.5 * c.b));
    return c;
}

// Range of the formula: 25 mm <= a <= 80 mm, l0,fi <= 6 m (below 2 m the
// values of 2 m are safe), 200 mm <= b' <= 450 mm, the longer side of a
// rectangle at most 1.5 times the shorter, at least 4 bars, A_s <= 4 % A_c.
bool steel_too_much(const Column& c) { return c.As > 0.04 * c.Ac + 0.001; }
bool axis_too_small(const Column& c) { return c.a < 24.999; }
bool axis_too_large(const Column& c) { return c.a > 80.001; }
bool length_too_large(const Column& c) { return c.l0fi > 6.001; }
bool width_too_small(const Column& c) { return c.bPrime < 199.999; }
bool width_too_large(const Column& c) { return c.bPrime > 450.001; }
bool h_too_long(const Column& c) { return c.shape == 0 && c.h > 1.5 * c.b + 0.001; }
bool b_too_long(const Column& c) { return c.shape == 0 && c.b > 1.5 * c.h + 0.001; }
bool too_few_bars(const Column& c) { return c.bars < 4; }
bool outside_range(const Column& c)
{
    return steel_too_much(c) || axis_too_small(c) || axis_too_large(c) || length_too_large(c) ||
           width_too_small(c) || width_too_large(c) || h_too_long(c) || b_too_long(c) || too_few_bars(c);
}

struct Terms {
    double Reta, Ra, Rl, Rb, S;
};

// The terms at the load level mu with a limited to 80 mm, l0,fi to 2..6 m and
// b' to 200..450 mm.
Terms terms_at(const Column& c, double mu)
{
    Terms t{};
    double a = std::min(c.a, 80.0);
    double l = std::clamp(c.l0fi, 2.0, 6.0);
    double bp = std::clamp(c.bPrime, 200.0, 450.0);
    t.Reta = 83.0 * (1.0 - std::min(mu, 1.0) * c.k);
    t.Ra = 1.6 * (a - 30.0);
    t.Rl = 9.6 * (5.0 - l);
    t.Rb = 0.09 * bp;
    t.S = t.Reta + t.Ra + t.Rl + t.Rb + c.Rn;
    return t;
}

int class_of(double R)
{
    const double limits[6] = {29.9, 59.9, 89.9, 119.9, 179.9, 239.9};
    for (int j = 5; j >= 0; --j)
        if (R > limits[j]) return j;
    return -1;
}

void write_error(FILE* stream, const char* indent, const char* text)
{
    if (stream) std::fprintf(stream, "%s╬HFehler:╬r %s !!\n", indent, text);
}

}  // namespace

double Calc_Brand_Stuetze_Methode_A(int shape, double b, double h, double a, double l0fi, int bars, double As,
                                    double fyd, double fcd, double alphaCC, int durationIndex)
{
    // A duration beyond 240 min is not in the method.
    if (durationIndex < 0 || durationIndex > 5) return -1.0;
    double t = DURATIONS[durationIndex];
    Column c = make_column(shape, b, h, a, l0fi, bars, As, fyd, fcd, alphaCC);
    if (!c.usable || outside_range(c)) return -1.0;
    for (int n = 0; n < 1000; ++n) {
        double mu = (70 - n) / 100.0;
        Terms terms = terms_at(c, mu);
        if (!(terms.S > 0.0)) continue;
        double p = std::pow(terms.S / 120.0, 1.8);
        if (p >= MIN_RATIO && 120.0 * p >= t - 0.001)
            // A load level below zero is no admissible utilisation.
            return mu < -0.001 ? -1.0 : mu;
    }
    return -1.0;
}

double Calc_Brand_Stuetze_Methode_A_Bericht(int shape, double b, double h, double a, double l0fi, int bars,
                                            double As, double fyd, double fcd, double alphaCC, double mu,
                                            int* classIndex, FILE* stream, const char* indent)
{
    if (classIndex) *classIndex = -1;
    const char* in = indent ? indent : "";
    Column c = make_column(shape, b, h, a, l0fi, bars, As, fyd, fcd, alphaCC);
    if (!c.usable) {
        write_error(stream, in, "Feuerwiderstandsklasse nicht ermittelbar");
        return -1.0;
    }

    if (stream) {
        std::fprintf(stream, "%s╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n", in);
        if (shape == 1)
            std::fprintf(stream, "%sKreis: î = %.0lf mm, d╬\\1╬r = %.0lf mm", in, c.b, c.a);
        else
            std::fprintf(stream, "%sRechteck: b = %.0lf mm, h = %.0lf mm, d╬\\1╬r = %.0lf mm", in, c.b, c.h, c.a);
        if (c.l0fi > 0.0) std::fprintf(stream, ", l╬\\0,fi╬r = %.2lf m", c.l0fi);
        if (c.As > 0.0) std::fprintf(stream, ", A╬\\s╬r = %.0lf mm²", c.As);
        if (mu > 0.0) std::fprintf(stream, ", ã╬\\fi╬r = %.3lf", mu);
        std::fprintf(stream, "\n");
        std::fprintf(stream, "%sVoraussetzungen:", in);
        std::fprintf(stream, " d╬\\1╬r ‗ 25 mm");
        std::fprintf(stream, ", l╬\\0,fi╬r ¾ %.0lf m", 6.0);
        std::fprintf(stream, ", 200 mm ¾ b' ¾ 450 mm");
        std::fprintf(stream, ", A╬\\s╬r ¾ 0.04%sA╬\\c╬r", MUL);
        std::fprintf(stream, ", ã╬\\fi╬r ¾ 1");
        std::fprintf(stream, "\n");
    }

    // Every condition that fails is reported.
    bool failed = false;
    if (axis_too_small(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r d╬\\1╬r < 25 mm !!\n", in);
    }
    if (axis_too_large(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r d╬\\1╬r > 80 mm !!\n", in);
    }
    if (length_too_large(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r l╬\\0,fi╬r > %.0lf m !!\n", in, 6.0);
    }
    if (h_too_long(c) || b_too_long(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r %s > 1.5%s%s !!\n", in, h_too_long(c) ? "h" : "b", MUL,
                                 h_too_long(c) ? "b" : "h");
    }
    if (width_too_small(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r b' < 200 mm !!\n", in);
    }
    if (width_too_large(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r b' > 450 mm !!\n", in);
    }
    if (steel_too_much(c)) {
        failed = true;
        if (stream)
            std::fprintf(stream, "%s╬HFehler:╬r A╬\\s╬r = %.1lf mm² > 0.04%sA╬\\c╬r = %.1lf mm² !!\n", in, c.As, MUL,
                         0.04 * c.Ac);
    }
    if (too_few_bars(c)) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r n < 4 Stäbe !!\n", in);
    }
    if (mu > 1.001) {
        failed = true;
        if (stream) std::fprintf(stream, "%s╬HFehler:╬r ã╬\\fi╬r > 1 !!\n", in);
    }
    if (failed) return -1.0;

    Terms t = terms_at(c, mu);
    double R = t.S > 0.0 ? 120.0 * std::pow(t.S / 120.0, 1.8) : 0.0;
    int found = class_of(R);
    if (stream) {
        if (shape == 1)
            std::fprintf(stream, "%sA╬\\c╬r = %.0lf mm², b' = î = %.0lf mm\n", in, c.Ac, c.bPrime);
        else
            std::fprintf(stream, "%sA╬\\c╬r = %.0lf mm², b' = 2%sAc/(b+h) = %.0lf mm mit h ¾ 1.5%sb und b ¾ 1.5%sh\n",
                         in, c.Ac, MUL, c.bPrime, MUL, MUL);
        std::fprintf(stream, "%sð = (A╬\\s╬r%sf╬\\yd╬r)/(A╬\\c╬r%sf╬\\cd╬r) = %.3lf ", in, MUL, MUL, c.omega);
        std::fprintf(stream, "mit f╬\\yd╬r = %.1lf N/mm², f╬\\cd╬r = %.2lf N/mm²\n", c.fyd, c.fcd);
        std::fprintf(stream, "%sR╬\\┴,fi╬r = 83%s(1-ã╬\\fi╬r", in, MUL);
        std::fprintf(stream, "%s(1+ð)/((0.85/║╬\\cc╬r)+ð)) = %.2lf", MUL, t.Reta);
        std::fprintf(stream, ", ║╬\\cc╬r = %.2lf\n", c.alphaCC);
        std::fprintf(stream, "%sR╬\\a╬r = 1.6%s(d╬\\1╬r-30) = %.2lf", in, MUL, t.Ra);
        std::fprintf(stream, ", R╬\\l╬r = 9.6%s(5-l╬\\0,fi╬r) = %.2lf", MUL, t.Rl);
        std::fprintf(stream, ", R╬\\b╬r = 0.09%sb' = %.2lf", MUL, t.Rb);
        std::fprintf(stream, ", R╬\\n╬r = %.0lf für n %s 4 Stäbe", c.Rn, c.bars > 4 ? ">" : "¾");
        std::fprintf(stream, "\n");
        std::fprintf(stream,
                     "%sFeuerwiderstandsdauer R = 120%s((R╬\\┴,fi╬r+R╬\\a╬r+R╬\\l╬r+R╬\\b╬r+R╬\\n╬r)/120)╬/1.8╬r = "
                     "%.0lf min",
                     in, MUL, R);
        std::fprintf(stream, "\n");
        if (found >= 0)
            std::fprintf(stream, "%s ê  Feuerwiderstandsklasse %s\n", in, R_Klassen[found]);
        else if (R < 29.9)
            std::fprintf(stream, "%s╬HFehler:╬r R < %.0lf min !!\n", in, 30.0);
        else
            write_error(stream, in, "Feuerwiderstandsklasse nicht ermittelbar");
    }
    if (found < 0) return R;
    if (classIndex) *classIndex = found;
    return std::max(R, DURATIONS[found]);
}
