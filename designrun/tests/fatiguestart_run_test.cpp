// Whole runs of the fatigue check of the bending reinforcement of a tank wall
// (r 5 m, 6 m high, clamped at the base) that designs its layers without a
// design before it (w0 = 0): from no base reinforcement, from a small one,
// in every code family that has the check. Each state's steel stress is
// worked out here by an own cracked section (concrete tension neglected,
// linear concrete, E_s 200000 MN/m²), so the areas the check ends with are
// held against the permissible range Δσ_Rsk/γ_s,fat, not against the
// stresses the check printed.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "designrun/tests/viewerrows.h"

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

enum Family { Din, EnGerman, EnRecommended, OldDin };
const char* family_name(Family f)
{
    static const char* const names[] = {"DIN 1045-1", "EN, German annex", "EN, recommended values",
                                        "DIN 1045 (1988)"};
    return names[f];
}

// A wall of the family: h (m), the axis distances 5 cm, base reinforcement
// `base` in all four layers, C30/37 (old DIN 1045: B25; `concrete` the code
// of another class of the current families, 8 C20/25) and B500A (BSt 500),
// Δσ_Rsk 175 (old DIN 1045: 180) MN/m². Load case k carries at the free top
// the node load loads[k] = {axial force Fz, ring load Fr (kN/m), moment
// (kNm/m)}; the fatigue check (type 33, 43 or 3; w0 = 0, w1 = 1, w2 = 1, w3 =
// 2: the linear line with E_cm) takes the collectives `states`, each a list
// of (load case, factor). links > 0 gives Δσ_Rsk,V and switches the shear
// design of the member on; cover the links' c_v,D (cm, 0: 3 cm), maxRatio
// the largest reinforcement ratio (%, 0: the norm's).
struct Wall {
    Family family = EnGerman;
    double h = 0.25;
    double base = 0.0;
    std::vector<std::vector<double>> loads;
    std::vector<std::vector<std::pair<int, double>>> states;
    double links = 0.0;
    int concrete = 10;
    double cover = 0.0;
    double maxRatio = 0.0;
    std::vector<double> details = {0.0, 6.0};   // detail points s (m)
    double density = 0.0;   // of a lightweight class (DIN 1045-1 real 18)
    double alpha = 0.85;    // α of DIN 1045-1 (real 28; 0: the norm's)
    int designFirst = 0;    // w0: 1 the check's bending design before it
};

std::string wall_job(const Wall& w)
{
    std::vector<int> ints(77, 0);
    std::vector<double> reals(110, 0.0);
    ints[1] = 1;
    int type = 43;
    switch (w.family) {
    case Din:
        type = 33;
        ints[17] = w.concrete;   // 10: C30/37
        ints[18] = ints[19] = 2;   // B500A
        ints[20] = w.links > 0.0;
        ints[22] = 1;   // fatigue allowed
        reals[17] = w.density;
        reals[18] = 175.0;
        reals[27] = w.alpha;
        reals[99] = w.links;
        break;
    case EnGerman:
    case EnRecommended:
        ints[36] = w.concrete;
        ints[37] = ints[38] = 2;
        ints[39] = w.links > 0.0;
        ints[41] = 1;
        reals[49] = 175.0;
        reals[100] = w.links;
        break;
    case OldDin:
        type = 3;
        ints[3] = 1;   // B25
        ints[4] = 2;   // BSt 500
        ints[13] = 1;
        reals[16] = 180.0;
        break;
    }
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    for (int k = 5; k < 9; ++k)   // places 6 to 9: a_s01o, a_s02o, a_s01u, a_s02u
        reals[size_t(k)] = w.base;
    reals[45] = w.maxRatio;
    reals[97] = reals[98] = w.cover;
    std::ostringstream o;
    o << "AUFT\n Behaelterwand\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n -1\n"
         "FEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << w.h << ' ' << w.h
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n";
    for (size_t k = 0; k < w.loads.size(); ++k)
        o << " 2 " << k + 1 << ' ' << w.loads[k][0] << ' ' << w.loads[k][1] << ' ' << w.loads[k][2] << " 0.0\n";
    o << " -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 " << w.h << ' '
      << w.h << "  0.0 0.0 0.0 0.0\n 77 110\n";
    for (int v : ints)
        o << ' ' << v;
    o << "\n";
    for (double v : reals)
        o << ' ' << v;
    o << "\nGROUPS\n 0\nNACHWEISPUNKTE\n 0\n " << w.details.size() << "\n";
    for (double at : w.details) {
        char line[32];
        std::snprintf(line, sizeof line, " 1 %.2f\n", at);
        o << line;
    }
    o << " 0\n 0\nEINWIRK\n " << w.loads.size() << "\n";
    for (size_t k = 1; k <= w.loads.size(); ++k)
        o << ' ' << k << " 1 0 0 'LF" << k << "'\n";
    o << "LOADCASES\n " << w.loads.size() << "\n";
    for (size_t k = 1; k <= w.loads.size(); ++k)
        o << ' ' << k << " 0 " << k << " 0 'LF" << k << "'\n";
    o << "#NACHWEISE\n 1\n " << type << " 0 " << w.states.size() << " 1 'Ermuedung' 0\n"
      << " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n" << (w.family == OldDin ? " 0\n" : std::string(" ").append(std::to_string(w.designFirst)) + " 1 1 2 2 0 0\n");
    for (size_t i = 0; i < w.states.size(); ++i) {
        o << ' ' << i + 1 << " 0 " << w.states[i].size() << " 'K" << i + 1 << "' 0\n";
        for (const auto& [lc, f] : w.states[i])
            o << ' ' << lc << ' ' << f << " 1.0\n";
    }
    o << " 1 -1\n 0\n";
    return o.str();
}

// The collectives LC1 + LC2 and LC1 alone.
const std::vector<std::vector<std::pair<int, double>>> kTwoStates = {{{1, 1.0}, {2, 1.0}}, {{1, 1.0}}};

// The hand model of the family: E_cm of the linear line (w3 = 2): EN 1992-1-1
// Table 3.1, 22000 ((f_ck + 8)/10)^0.3 = 32837 MN/m² for C30/37; DIN 1045-1
// (9.1.3): E_cm = α_i E_c0m with E_c0m = 9500 (f_ck + 8)^(1/3) = 31938.8 and
// α_i = 0.8 + 0.2 f_cm/88 = 0.88636: 28309.4 MN/m²; DIN 1045 (1988): n = 10,
// E = 20000. The permissible range Δσ_Rsk/γ_s,fat: 175/1.15 = 152.17, old
// DIN 1045 180 MN/m² (γ_s,fat 1.0).
// Another class of the current families by its f_ck: f_cm = f_ck + 8.
double hand_ecm(Family f, double fck = 30.0)
{
    const double fcm = fck + 8.0;
    if (f == Din)
        return (0.8 + 0.2 * fcm / 88.0) * 9500.0 * std::cbrt(fcm);
    if (f == OldDin)
        return 20000.0;
    return 22000.0 * std::pow(fcm / 10.0, 0.3);
}
double hand_limit(Family f) { return f == OldDin ? 180.0 : 175.0 / 1.15; }

// The cracked section of a wall strip 1 m wide, h (m), layers at 5 cm from
// the faces with the areas `top` and `bottom` (cm²/m) under n (kN/m, tension
// positive) and m (kNm/m, tension at the bottom positive) about mid-depth:
// the strain plane eps(z) = e0 + k (z - h/2), z from the top, with linear
// concrete E_c in compression only and E_s 200000. Newton's method on the
// two equilibrium equations, whose Jacobian is the stiffness of the current
// compression zone (exact for the piecewise linear laws). With fc > 0
// (MN/m²) the concrete follows the parabola-rectangle line instead,
// σ = fc (1 - (1 - ε/ε_c2)²) down to ε_c2 = -2 ‰ and fc beyond, integrated
// piecewise by two-point Gauss (exact for the parabola and its moment);
// `steel` is E_s (MN/m²).
struct Plane {
    bool found = false;
    double sTop = 0.0, sBottom = 0.0;   // steel stresses, MN/m²
    double cTop = 0.0, cBottom = 0.0;   // concrete at the faces, MN/m² (compression negative)
};
Plane cracked(double n, double m, double top, double bottom, double h, double ec, double fc = 0.0,
              double steel = 200000.0)
{
    const double es = steel * 1e3, e = ec * 1e3;   // kN/m²
    const double at = top * 1e-4, ab = bottom * 1e-4, zt = 0.05, zb = h - 0.05;
    const double ut = zt - h / 2, ub = zb - h / 2;
    // Forces of the plane (e0, k) and the stiffness of its compression zone.
    struct Forces {
        double N, M, K00, K01, K11;
    };
    const double fk = fc * 1e3, c2 = -0.002;   // kN/m²
    auto parabola = [&](double e0, double k) {
        // Pieces of [0, h] between the depths of ε = 0 and ε = ε_c2.
        std::vector<double> cut = {0.0, h};
        for (double lim : {0.0, c2}) {
            const double z = k != 0.0 ? h / 2 + (lim - e0) / k : -1.0;
            if (z > 0.0 && z < h)
                cut.push_back(z);
        }
        std::sort(cut.begin(), cut.end());
        Forces r{0, 0, 0, 0, 0};
        const double g = 0.5 / std::sqrt(3.0);
        for (size_t i = 0; i + 1 < cut.size(); ++i) {
            const double w = cut[i + 1] - cut[i], mid = (cut[i] + cut[i + 1]) / 2;
            for (double z : {mid - g * w, mid + g * w}) {
                const double u = z - h / 2, eps = e0 + k * u;
                double sig = 0.0, tan = 1e-9 * 2.0 * fk / -c2;   // the tension side as below
                if (eps < c2)
                    sig = -fk, tan = 0.0;
                else if (eps < 0.0)
                    sig = -fk * (1.0 - (1.0 - eps / c2) * (1.0 - eps / c2)), tan = 2.0 * fk / -c2 * (1.0 - eps / c2);
                else
                    sig = tan * eps;
                r.N += w / 2 * sig;
                r.M += w / 2 * sig * u;
                r.K00 += w / 2 * tan;
                r.K01 += w / 2 * tan * u;
                r.K11 += w / 2 * tan * u * u;
            }
        }
        const double st = es * at, sb = es * ab;
        r.N += st * (e0 + k * ut) + sb * (e0 + k * ub);
        r.M += st * (e0 + k * ut) * ut + sb * (e0 + k * ub) * ub;
        r.K00 += st + sb;
        r.K01 += st * ut + sb * ub;
        r.K11 += st * ut * ut + sb * ub * ub;
        return r;
    };
    auto forces = [&](double e0, double k) {
        if (fk > 0.0)
            return parabola(e0, k);
        const double eT = e0 - k * h / 2, eB = e0 + k * h / 2;
        double a = 0.0, b = 0.0;   // the compression zone [a, b]
        if (eT < 0.0 && eB < 0.0)
            b = h;
        else if (eT < 0.0)
            b = h / 2 - e0 / k;
        else if (eB < 0.0)
            a = h / 2 - e0 / k, b = h;
        // Integrals of 1, (z - h/2), (z - h/2)² over the zone.
        const double u0 = a - h / 2, u1 = b - h / 2;
        // The rest of the section in tension carries 1e-9 E_c, which only
        // keeps the equations regular where one layer alone would carry.
        const double t = 1e-9 * e;
        const double i0 = u1 - u0, i1 = (u1 * u1 - u0 * u0) / 2, i2 = (u1 * u1 * u1 - u0 * u0 * u0) / 3;
        const double j0 = h - i0, j1 = -i1, j2 = h * h * h / 12 - i2;
        return Forces{e * (e0 * i0 + k * i1) + t * (e0 * j0 + k * j1) + es * (at * (e0 + k * ut) + ab * (e0 + k * ub)),
                      e * (e0 * i1 + k * i2) + t * (e0 * j1 + k * j2) +
                          es * (at * (e0 + k * ut) * ut + ab * (e0 + k * ub) * ub),
                      e * i0 + t * j0 + es * (at + ab), e * i1 + t * j1 + es * (at * ut + ab * ub),
                      e * i2 + t * j2 + es * (at * ut * ut + ab * ub * ub)};
    };
    auto misfit = [&](const Forces& f) { return std::fabs(n - f.N) + std::fabs(m - f.M) / h; };
    // Newton's method from a slightly compressed plane, each step halved
    // while it does not lessen the misfit (the zone changes between steps).
    double e0 = -1e-5, k = 0.0;
    Plane p;
    Forces f = forces(e0, k);
    for (int it = 0; it < 500 && !p.found; ++it) {
        const double rn = n - f.N, rm = m - f.M;
        if (misfit(f) < 1e-8) {
            p.found = true;
            break;
        }
        const double det = f.K00 * f.K11 - f.K01 * f.K01;
        if (!(std::fabs(det) > 0.0))
            return p;
        const double d0 = (rn * f.K11 - rm * f.K01) / det, dk = (f.K00 * rm - f.K01 * rn) / det;
        double t = 1.0;
        Forces g = forces(e0 + d0, k + dk);
        for (int half = 0; half < 40 && misfit(g) >= misfit(f); ++half) {
            t /= 2;
            g = forces(e0 + t * d0, k + t * dk);
        }
        e0 += t * d0;
        k += t * dk;
        f = g;
    }
    auto eps = [&](double z) { return e0 + k * (z - h / 2); };
    p.sTop = steel * eps(zt);
    p.sBottom = steel * eps(zb);
    auto concrete = [&](double x) {
        if (!(fc > 0.0))
            return std::min(0.0, ec * x);
        return x < c2 ? -fc : (x < 0.0 ? -fc * (1.0 - (1.0 - x / c2) * (1.0 - x / c2)) : 0.0);
    };
    p.cTop = concrete(eps(0.0));
    p.cBottom = concrete(eps(h));
    return p;
}

// The least area of the bottom layer (beside the top layer `top`, cm²/m)
// whose range under the moments m1 and m2 stays within the limit: bisection
// on the cracked section.
double least_bottom(double m1, double m2, double h, double ec, double limit, double top = 0.0)
{
    double lo = 0.5, hi = 100.0;
    for (int it = 0; it < 100; ++it) {
        const double a = (lo + hi) / 2;
        const double range =
            std::fabs(cracked(0, m1, top, a, h, ec).sBottom - cracked(0, m2, top, a, h, ec).sBottom);
        (range > limit ? lo : hi) = a;
    }
    return hi;
}

// The least area of the bottom layer (no top layer) whose range under the
// states (n, m) stays within the limit: bisection on the cracked section.
double least_bottom(const std::vector<std::pair<double, double>>& nm, double h, double ec, double limit)
{
    double lo = 0.05, hi = 100.0;
    for (int it = 0; it < 100; ++it) {
        const double a = (lo + hi) / 2;
        double most = -1e300, least = 1e300;
        for (const auto& [n, m] : nm) {
            const double s = cracked(n, m, 0, a, h, ec).sBottom;
            most = std::max(most, s);
            least = std::min(least, s);
        }
        (most - least > limit ? lo : hi) = a;
    }
    return hi;
}

class FatigueStartRun : public frametest::ScratchDir {
protected:
    // Runs the wall in a folder of its own; false when the run failed.
    bool run(const std::string& name, const Wall& w)
    {
        const fs::path p = dir / name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "WAND\n");
        write_file(p / "WANDXXNX.EIN", wall_job(w));
        if (w.family == EnRecommended)
            write_file(p / "WAND_EC2.NAD",
                       read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankec" / "TANK_EC2.NAD"));
        const int rc = run_in(p, NOXA_EXE, {"WAND"});
        EXPECT_EQ(rc, 0) << read_file(p / "out.txt");
        return rc == 0;
    }
    // The check's table (per station row: Fmin, Fmax, max c 0 ...) and the
    // rows of load collective i (F: u, w, β, N_s, N_θ, M_s, M_θ, Q_s, ...).
    ViewerTable table(const std::string& name) { return viewer_table(dir / name / "WANDT000.RVW"); }
    // The number behind `key` in the reinforcement the check ends with at
    // the detail point s = 6.00 m; NAN when absent.
    double detail_area(const std::string& name, const std::string& key)
    {
        const std::string text = read_file(dir / name / "WANDNWLB.DAD");
        size_t at = text.find("bei s = 6.00 m");
        if (at != std::string::npos)
            at = text.find("╬bBewehrung in cm╬/2╬r╬b/m:╬r", at);
        if (at != std::string::npos)
            at = text.find(key, at);
        return at == std::string::npos ? NAN : std::strtod(text.c_str() + at + key.size(), nullptr);
    }
    // The part of the detail text at s = 6.00 m from `heading` up to the end
    // of its table; empty when absent.
    std::string top_part(const std::string& name, const std::string& heading)
    {
        const std::string text = read_file(dir / name / "WANDNWLB.DAD");
        const size_t at = text.find("bei s = 6.00 m");
        const size_t from = at == std::string::npos ? at : text.find(heading, at);
        if (from == std::string::npos) return "";
        return text.substr(from, text.find("#END_OF_TEXT", from) - from);
    }
    std::vector<std::vector<double>> states(const std::string& name, int i)
    {
        std::ostringstream f;
        f << "WANDN00" << i << ".RVW";
        return viewer_rows(dir / name / f.str());
    }
};

// Row indices of the T and N tables: one row at the base, two at every
// station inside, one at the top; 48 elements (20 of 5 cm, 10 of 10 cm, 10
// of 20 cm, 8 of 25 cm). Node j inside is rows 2j - 1 and 2j.
const size_t kTopRow = 95;
const size_t kMidRow = 69;   // s = 3.00 m: node 20 + 10 + 5

} // namespace

// Edge moments 40 (LC1) and -30 kNm/m (LC2) at the free top, m_s 40 and 10
// kNm/m at s = 6.00 m, h 25 cm, d 20 cm. The layer 1u the check ends with
// keeps the range of the two states within the limit: by hand (cracked
// section, the layer alone, x from b x²/2 = n A_s (d - x), σ_s = n M (d - x)
// / I_II) EN 1992-1-1 (n = 6.091) 10.654 cm²/m, σ_s 50.7 / 202.9 MN/m² (3.90
// before: a range of 404 MN/m²); DIN 1045-1 with its E_cm (n = 7.065) 10.81;
// DIN 1045 (1988) with n = 10 and 180 MN/m² 9.12, from nothing as from a
// base of 1.0 cm²/m in all four layers (4.30 and 4.20 before; the base's
// 1o in the compression zone lowers the EN 1992-1-1 value to 10.649). The old family's check takes its
// design line (no line of its own), softer than n = 10: its area is at least
// the hand value and within 3 % of it. The growth ends at the first area
// whose ratio is within 1, so the areas lie at most a step of the growth
// above the least.
TEST_F(FatigueStartRun, BendingWallFromNoReinforcement)
{
    EXPECT_NEAR(least_bottom(40.0, 10.0, 0.25, hand_ecm(EnGerman), hand_limit(EnGerman)), 10.654, 0.0005);
    EXPECT_NEAR(cracked(0, 40.0, 0, 10.654, 0.25, hand_ecm(EnGerman)).sBottom, 202.9, 0.05);
    EXPECT_NEAR(cracked(0, 10.0, 0, 10.654, 0.25, hand_ecm(EnGerman)).sBottom, 50.7, 0.05);
    EXPECT_NEAR(cracked(0, 40.0, 0, 3.90, 0.25, hand_ecm(EnGerman)).sBottom -
                    cracked(0, 10.0, 0, 3.90, 0.25, hand_ecm(EnGerman)).sBottom,
                403.8, 0.05);
    EXPECT_NEAR(least_bottom(40.0, 10.0, 0.25, hand_ecm(OldDin), hand_limit(OldDin)), 9.124, 0.0005);
    const struct {
        Family family;
        double base, hand, above;   // hand value and how far above it the area may lie
    } cases[] = {
        {EnGerman, 0.0, 10.654, 0.01},     {EnRecommended, 0.0, 10.654, 0.01}, {Din, 0.0, 10.714, 0.01},
        {EnGerman, 1.0, 10.649, 0.01},     {OldDin, 0.0, 9.124, 0.03},         {OldDin, 1.0, 9.124, 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(family_name(c.family)) + ", base " + std::to_string(c.base));
        // A base reinforcement lies in all four layers: 1o in the
        // compression zone stiffens the section a little.
        const double hand =
            least_bottom(40.0, 10.0, 0.25, hand_ecm(c.family), hand_limit(c.family), c.base);
        EXPECT_NEAR(hand, c.hand, 0.005);
        Wall w;
        w.family = c.family;
        w.base = c.base;
        w.loads = {{0, 0, 40.0}, {0, 0, -30.0}};
        w.states = kTwoStates;
        const std::string name = std::string(1, 'm') + std::to_string(&c - cases);
        ASSERT_TRUE(run(name, w));
        const ViewerTable t = table(name);
        ASSERT_GT(t.rows.size(), kTopRow);
        const std::vector<double>& top = t.rows[kTopRow];
        const std::vector<double> s1 = states(name, 0)[kTopRow], s2 = states(name, 1)[kTopRow];
        EXPECT_NEAR(s1[5], 10.0, 0.01);   // m_s of LC1 + LC2
        EXPECT_NEAR(s2[5], 40.0, 0.01);
        EXPECT_EQ(t.status[kTopRow] & 0x208, 0x208);
        // The layer of the detail text and of the table, which keeps it
        // where the concrete's fatigue fails, as it does under EN 1992-1-1
        // at the top: U_c 1.02.
        const double area = detail_area(name, "a╬\\ss1u╬r = ");
        EXPECT_GE(area, hand - 0.001);
        EXPECT_LE(area, hand * (1.0 + c.above));
        EXPECT_NEAR(top[22], area, 0.005);
        // The base reinforcement of the compressed layer 1o stands in its
        // table (present anyway).
        EXPECT_GE(top[20], c.base - 0.001);
    }
}

// Axial edge force +100 (LC1) and -70 kN/m (LC2): n_s 30 and 100 kN/m at s =
// 3.00 m, the section in tension throughout: Δσ = 70 / (a_s1o + a_s1u) ≤
// 152.17 MN/m², so 70 / 15.217 / 2 = 2.300 cm²/m in each layer (1.00 each
// before).
TEST_F(FatigueStartRun, AxialTensionFromNoReinforcement)
{
    const double hand = 70.0 / (hand_limit(EnGerman) / 10.0) / 2.0;
    EXPECT_NEAR(hand, 2.300, 0.0005);
    Wall w;
    w.loads = {{100.0, 0, 0}, {-70.0, 0, 0}};
    w.states = kTwoStates;
    ASSERT_TRUE(run("n", w));
    const ViewerTable t = table("n");
    ASSERT_GT(t.rows.size(), kMidRow);
    EXPECT_NEAR(states("n", 0)[kMidRow][3], 30.0, 0.01);
    EXPECT_NEAR(states("n", 1)[kMidRow][3], 100.0, 0.01);
    const std::vector<double>& mid = t.rows[kMidRow];
    for (int layer : {20, 22}) {
        EXPECT_GE(mid[size_t(layer)], hand - 0.001) << layer;
        EXPECT_LE(mid[size_t(layer)], hand * 1.05) << layer;
    }
    EXPECT_LE(70.0 / (mid[20] + mid[22]) * 10.0, hand_limit(EnGerman) + 0.01);
}

// The links of the fatigue check take each state's lever arm from its strain
// state with the areas the check ends with. EN 1992-1-1 with the recommended
// values, h 30 cm, no base reinforcement, Δσ_Rsk,V 125 MN/m²; axial force
// +150 (LC1) and ring load -150 kN/m (LC2) at the top, collectives LC1 +
// 1.0, 0.4 and 0.1 LC2. Near the base (s = 0 ... 0.20 m) every state is in
// tension throughout: z = h - d1 - d2 = 0.20 m, cot θ 1.0 (so tan θ_fat =
// √1 = 1), links at 45°: σ = v / (a_sq z (1 + 1) sin 45°), so a_sq = Δv /
// (√2 z 125/1.15) (0.507 / 0.300 / 0.100 / 0.300 / 0.465 before, where the
// hand value is 0.300 at each).
TEST_F(FatigueStartRun, LinksNearTheBaseFromTheirOwnStates)
{
    Wall w;
    w.family = EnRecommended;
    w.h = 0.30;
    w.links = 125.0;
    w.loads = {{150.0, 0, 0}, {0, -150.0, 0}};
    w.states = {{{1, 1.0}, {2, 1.0}}, {{1, 1.0}, {2, 0.4}}, {{1, 1.0}, {2, 0.1}}};
    ASSERT_TRUE(run("links", w));
    const ViewerTable t = table("links");
    ASSERT_GT(t.rows.size(), 8u);
    std::vector<std::vector<double>> s[3];
    for (int i = 0; i < 3; ++i) {
        s[i] = states("links", i);
        ASSERT_GT(s[i].size(), 8u);
    }
    for (size_t row = 0; row <= 8; ++row) {
        SCOPED_TRACE(row);
        double lo = 1e300, hi = -1e300;
        for (int i = 0; i < 3; ++i) {
            // In tension throughout: n_s > 0 with the eccentricity inside the
            // layers, so both faces' strains are tensile.
            const double n = s[i][row][3], m = s[i][row][5];
            ASSERT_GT(n, 100.0);
            const Plane p = cracked(n, m, t.rows[row][20], t.rows[row][22], 0.30, hand_ecm(EnRecommended));
            ASSERT_TRUE(p.found);
            EXPECT_EQ(p.cTop, 0.0);
            EXPECT_EQ(p.cBottom, 0.0);
            lo = std::min(lo, s[i][row][7]);
            hi = std::max(hi, s[i][row][7]);
        }
        const double hand = (hi - lo) / (std::sqrt(2.0) * 0.20 * 125.0 / 1.15 * 1000.0) * 1e4;
        EXPECT_NEAR(hand, 0.300, 0.002);
        EXPECT_EQ(t.status[row] & 0x20a, 0x20a);
        EXPECT_NEAR(t.rows[row][51], hand, 0.002);
    }
}

// Property over seeded random walls, with and without base reinforcement, in
// every family with this check: at every station the check designed, each
// layer's range of the states, worked out here from the areas of the check's
// table with the own cracked section, lies within Δσ_Rsk/γ_s,fat (at the
// largest area the table's rounding leaves, see below; a layer of 0.2
// cm²/m under 1.4 kN/m came out 1.7 % above it while the check's strain
// states missed small forces by their solver's fixed 0.0025); the
// concrete's fatigue value E = |σ_c,max|/f_cd,fat + 0.43 √(1 - R) (f_cd,fat
// = 14.96 MN/m² for C30/37 in the current families) passes or fails as the
// hand value does. The old family's design line is
// softer than n = 10, so its ranges by n = 10 lie within the limit as well.
TEST_F(FatigueStartRun, RangesOfRandomWallsWithinTheLimit)
{
    std::mt19937 rng(224001);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const Family families[] = {Din, EnGerman, EnRecommended, OldDin};
    int checked = 0;
    for (int k = 0; k < 96; ++k) {
        Wall w;
        w.family = families[k % 4];
        w.h = 0.20 + 0.05 * double(rng() % 5);
        w.base = k % 8 < 4 ? 0.0 : 0.5 + 4.0 * std::fabs(u(rng));
        w.loads = {{60.0 * u(rng), 80.0 * u(rng), 30.0 * u(rng)}, {60.0 * u(rng), 80.0 * u(rng), 30.0 * u(rng)}};
        w.states = kTwoStates;
        if (k % 3 == 0)
            w.states.push_back({{1, 1.0}, {2, 0.5}});
        std::ostringstream name;
        name << "wall" << k;
        SCOPED_TRACE(name.str() + ": " + family_name(w.family) + ", h " + std::to_string(w.h) + ", base " +
                     std::to_string(w.base) + "\n" + wall_job(w));
        ASSERT_TRUE(run(name.str(), w));
        const ViewerTable t = table(name.str());
        std::vector<std::vector<std::vector<double>>> s;
        for (size_t i = 0; i < w.states.size(); ++i)
            s.push_back(states(name.str(), int(i)));
        const double ec = hand_ecm(w.family), limit = hand_limit(w.family);
        // The old family's check takes its stresses from its design line,
        // the parabola-rectangle line of β_R = 17.5 MN/m² for B 25, and E_s
        // 210000 MN/m² of that code, not from n = 10 (by n = 10 a range came
        // out 0.5 % above the check's).
        const double fc = w.family == OldDin ? 17.5 : 0.0;
        const double steel = w.family == OldDin ? 210000.0 : 200000.0;
        // The check stops at a ratio within 1 + 1.2e-7; the forces are read
        // here with six significant digits (half a unit, 5e-6, of each of
        // n and m).
        const double allowed = limit * (1.0 + 1.2e-7 + 1e-5);
        for (size_t row = 0; row < t.rows.size(); ++row) {
            const std::vector<double>& r = t.rows[row];
            if ((t.status[row] & 0x208) != 0x208 || r[20] < 0.0)
                continue;
            double worst = 0.0;   // concrete: the largest E of both directions' faces
            for (int dir = 0; dir < 2; ++dir) {
                // The table holds each area rounded to the 0.002 cm²/m grid
                // with 5/9 rounding (trunc(a/0.002 + 5/9) 0.002): the check's
                // own area lay at most 4/9 of a step above the printed one.
                // Each layer's range is worked out at those largest areas
                // (more steel in either layer lowers it).
                const double up = 4.0 / 9.0 * 0.002;
                const double printed[2] = {r[size_t(20 + dir)], r[size_t(22 + dir)]};
                const double top = printed[0] > 0.0 ? printed[0] + up : 0.0;
                const double bottom = printed[1] > 0.0 ? printed[1] + up : 0.0;
                double sHi[2] = {-1e300, -1e300}, sLo[2] = {1e300, 1e300};
                double cHi[2] = {0.0, 0.0}, cLo[2] = {1e300, 1e300};
                for (const auto& state : s) {
                    const Plane p = cracked(state[row][size_t(3 + dir)], state[row][size_t(5 + dir)], top, bottom,
                                            w.h, ec, fc, steel);
                    ASSERT_TRUE(p.found) << "row " << row << " n " << state[row][size_t(3 + dir)] << " m "
                                         << state[row][size_t(5 + dir)] << " areas " << top << ' ' << bottom;
                    const double st[2] = {p.sTop, p.sBottom}, c[2] = {-p.cTop, -p.cBottom};
                    for (int l = 0; l < 2; ++l) {
                        sHi[l] = std::max(sHi[l], st[l]);
                        sLo[l] = std::min(sLo[l], st[l]);
                        cHi[l] = std::max(cHi[l], c[l]);
                        cLo[l] = std::min(cLo[l], c[l]);
                    }
                }
                const double* area = printed;
                for (int l = 0; l < 2; ++l) {
                    const double R = cHi[l] <= 0.001 ? 1.0 : cLo[l] / cHi[l];
                    worst = std::max(worst, cHi[l] / 14.96 + 0.43 * std::sqrt(std::max(0.0, 1.0 - R)));
                    if (area[l] < 0.001)
                        continue;
                    EXPECT_LE(sHi[l] - sLo[l], allowed)
                        << "row " << row << " direction " << dir + 1 << (l ? " u" : " o") << " area " << area[l];
                    ++checked;
                }
            }
            // The concrete's value passes or fails as the hand value does
            // (a margin of 1 % around 1 left out).
            if (w.family != OldDin && std::fabs(worst - 1.0) > 0.01) {
                EXPECT_EQ(r[37] > 1.0, worst > 1.0) << "row " << row << ": " << r[37] << " by hand " << worst;
            }
        }
    }
    EXPECT_GT(checked, 16 * 100);
}

// Hand values of a station of the C20/25 wall (h 20 cm, axis distances 5
// cm) from the forces of its two collectives: the hoop in tension
// throughout, whose layers, 5 cm on either side of the middle, carry F =
// n/2 -+ m/0.10 alone, so each needs its range of F over Δσ_Rsk/γ_s,fat;
// the meridian's bottom layer from the cracked section (the top compressed
// in both states, no top layer), the least areas; the concrete at the top face with the
// printed bottom layer: E = |σ_c,max|/f_cd,fat + 0.43 √(1 - R), f_cd,fat =
// 0.85 x 20/1.5 x (1 - 20/250) = 10.43 MN/m².
struct C20Station {
    double needO = 0, needU = 0, need1u = 0;   // cm²/m
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};   // hoop layer forces o, u (kN/m)
    std::vector<std::pair<double, double>> meridian, hoop;    // (n, m) per state
    bool hoopInTension = true;
    double shear = 0.0;   // the largest |q_s| of the states
};
// The largest area the check's growth may end with above the least one:
// it raises a layer by at least a step of 0.1 cm²/m (from the step itself,
// with no reinforcement to start from) and by at most a factor 1.1 near the
// limit, and stops at the first area within it; the table rounds to 0.002.
double grown(double least) { return std::max(1.1 * least, least + 0.1) + 0.002; }
const double kC20FcdFat = 0.85 * 20.0 / 1.5 * (1.0 - 20.0 / 250.0);

C20Station c20_station(const std::vector<std::vector<double>>& states, Family f)
{
    C20Station c;
    const double limit = hand_limit(f);
    for (const auto& st : states) {
        c.meridian.emplace_back(st[3], st[5]);
        c.hoop.emplace_back(st[4], st[6]);
        c.shear = std::max(c.shear, std::fabs(st[7]));
        const double F[2] = {st[4] / 2 - st[6] / 0.10, st[4] / 2 + st[6] / 0.10};
        for (int l = 0; l < 2; ++l) {
            c.hoopInTension = c.hoopInTension && F[l] > 0.0;
            c.lo[l] = std::min(c.lo[l], F[l]);
            c.hi[l] = std::max(c.hi[l], F[l]);
        }
    }
    c.needO = (c.hi[0] - c.lo[0]) * 10.0 / limit;
    c.needU = (c.hi[1] - c.lo[1]) * 10.0 / limit;
    c.need1u = least_bottom(c.meridian, 0.20, hand_ecm(f, 20.0), limit);
    return c;
}

// The concrete's fatigue value at the top face with the bottom layer a1u,
// and its least and largest compression (MN/m², positive).
struct C20Concrete {
    double E = 0, least = 0, most = 0;
};
C20Concrete c20_concrete(const C20Station& c, double a1u, Family f)
{
    C20Concrete r{0, 1e300, -1e300};
    for (const auto& [n, m] : c.meridian) {
        const Plane p = cracked(n, m, 0.0, a1u, 0.20, hand_ecm(f, 20.0));
        r.least = std::min(r.least, -p.cTop);
        r.most = std::max(r.most, -p.cTop);
    }
    r.E = r.most / kC20FcdFat + 0.43 * std::sqrt(1.0 - r.least / r.most);
    return r;
}

// The wall's load: at the free top LC1 n_s -300 kN/m with m_s 25 kNm/m, LC2
// +266.7 kN/m with -20 kNm/m, the collectives LC1 + LC2 and LC1.
Wall c20_wall(Family f)
{
    Wall w;
    w.family = f;
    w.h = 0.20;
    w.concrete = 8;
    w.loads = {{-300.0, 0, 25.0}, {266.7, 0, -20.0}};
    w.states = kTwoStates;
    return w;
}

// The check's summary and the summary over all checks hold the totals of
// the row (value k of the row at 20 + k), none "nicht ermittelbar" but the
// links where `linksFailed`.
void expect_summaries(const std::string& text, const std::string& station, const std::vector<double>& r,
                      bool linksFailed)
{
    char totals[200];
    std::snprintf(totals, sizeof totals,
                  "Gesamtbewehrung:  a\xCE\\s1o\xCEr = %.2f cm\xCE/2\xCEr/m,  a\xCE\\s1u\xCEr = %.2f "
                  "cm\xCE/2\xCEr/m,  a\xCE\\s2o\xCEr = %.2f cm\xCE/2\xCEr/m,  a\xCE\\s2u\xCEr = %.2f "
                  "cm\xCE/2\xCEr/m\n",
                  r[20], r[22], r[21], r[23]);
    std::string where = "bei s = ";   // appended: no literal before a fresh string
    where += station;
    where += " m";
    const size_t at = text.find(where);
    ASSERT_NE(at, std::string::npos) << station;
    for (const char* summary : {"Zusammenfassung:", "Zusammenfassung aller Nachweise"}) {
        SCOPED_TRACE(summary);
        const size_t from = text.find(summary, at);
        ASSERT_NE(from, std::string::npos);
        const std::string part = text.substr(from, text.find("#END_OF_TEXT", from) - from);
        EXPECT_NE(part.find(totals), std::string::npos) << part;
        EXPECT_EQ(part.find("Gesamtbewehrung nicht ermittelbar"), std::string::npos) << part;
        EXPECT_EQ(part.find("Schubbewehrung nicht ermittelbar") != std::string::npos, linksFailed) << part;
    }
}

// A failure of the concrete's fatigue fails the concrete, not the
// reinforcement the check designed for its ranges. The C20/25 wall at s =
// 6.00 m: n_s -33.3 / -300, m_s 5 / 25, and the hoop in tension
// throughout, n_theta 84.27 / 421.33 kN/m with m_theta 1 / 5 kNm/m. By hand
// the hoop's ranges 168.53 -+ 40 kN/m need a_s2o >= 128.53 / 15.217 =
// 8.446 and a_s2u >= 208.53 / 15.217 = 13.704 cm²/m (175/1.15 = 152.17
// MN/m²), the meridian's a_s1u >= 0.4836 (the check's growth from its
// first step of 0.1 ends at 0.53, its range 132.7); with the areas of the
// check (0.53, 8.524, 13.796) σ_c -5.08 /
// -10.59 MN/m² at the top face (EN 1992-1-1, E_cm 29962), so E = 10.59/10.43
// + 0.43 √(1 - 5.08/10.59) = 1.325 > 1: the check fails (6114, the
// concrete). The areas, their stresses and both summaries stand (status
// 0x800 with 0x10000); every steel column was -1 before (status
// 0x1a000e88). The same under DIN 1045-1 with its E_cm (24913.8).
TEST_F(FatigueStartRun, ConcreteFailureKeepsTheReinforcement)
{
    EXPECT_NEAR(kC20FcdFat, 10.43, 0.005);
    EXPECT_NEAR(hand_ecm(EnGerman, 20.0), 29962.0, 0.5);
    EXPECT_NEAR(hand_ecm(Din, 20.0), 24913.8, 0.05);
    for (Family f : {EnGerman, Din}) {
        SCOPED_TRACE(family_name(f));
        const double limit = hand_limit(f);
        const std::string name = f == Din ? "din" : "en";
        ASSERT_TRUE(run(name, c20_wall(f)));
        const ViewerTable t = table(name);
        ASSERT_GT(t.rows.size(), kTopRow);
        const std::vector<double>& r = t.rows[kTopRow];
        auto value = [&](int k) { return r[size_t(20 + k)]; };   // layers 1o, 2o, 1u, 2u
        const C20Station c = c20_station({states(name, 0)[kTopRow], states(name, 1)[kTopRow]}, f);
        EXPECT_NEAR(c.meridian[0].first, -33.3, 0.01);
        EXPECT_NEAR(c.meridian[1].second, 25.0, 0.01);
        EXPECT_NEAR(c.hoop[1].first, 421.33, 0.01);
        EXPECT_TRUE(c.hoopInTension);
        if (f == EnGerman) {
            EXPECT_NEAR(c.needO, 8.446, 0.0005);
            EXPECT_NEAR(c.needU, 13.704, 0.0005);
            EXPECT_NEAR(c.need1u, 0.4836, 0.0005);
        }
        // Status: the concrete failed (0x800), the reinforcement stands.
        const long bits = 0x1a000080 | 0x800 | 0x10000 | 0x208;
        EXPECT_EQ(t.status[kTopRow] & bits, bits) << std::hex << t.status[kTopRow];
        EXPECT_DOUBLE_EQ(value(0), 0.0);
        const double need[4] = {0.0, c.needO, c.need1u, c.needU};
        for (int k = 1; k < 4; ++k) {
            EXPECT_GE(value(k), need[k] - 0.002) << k;
            EXPECT_LE(value(k), grown(need[k])) << k;
        }
        // The stresses of those areas: the hoop's by the statics, the
        // meridian's by the cracked section; each range within the limit.
        EXPECT_NEAR(value(14), (c.hi[0] - c.lo[0]) * 10.0 / value(1), 0.02);
        EXPECT_NEAR(value(16), (c.hi[1] - c.lo[1]) * 10.0 / value(3), 0.02);
        EXPECT_NEAR(value(19), c.lo[0] * 10.0 / value(1), 0.02);
        EXPECT_NEAR(value(26), c.hi[1] * 10.0 / value(3), 0.02);
        double sLo = 1e300, sHi = -1e300;
        for (const auto& [n, m] : c.meridian) {
            const Plane p = cracked(n, m, 0.0, value(2), 0.20, hand_ecm(f, 20.0));
            ASSERT_TRUE(p.found);
            sLo = std::min(sLo, p.sBottom);
            sHi = std::max(sHi, p.sBottom);
        }
        EXPECT_NEAR(value(15), sHi - sLo, 0.05);
        EXPECT_NEAR(value(25), sHi, 0.05);
        for (int k : {14, 15, 16}) EXPECT_LE(value(k), limit + 0.02) << k;
        // The concrete, the part that failed.
        const C20Concrete e = c20_concrete(c, value(2), f);
        if (f == EnGerman) {
            EXPECT_NEAR(e.least, 5.08, 0.005);
            EXPECT_NEAR(e.most, 10.59, 0.005);
            EXPECT_NEAR(e.E, 1.325, 0.001);
        }
        EXPECT_GT(e.E, 1.0);
        EXPECT_NEAR(value(17), e.E, 0.002);
        EXPECT_NEAR(value(22), -e.most, 0.01);
        EXPECT_NEAR(value(27), -e.least, 0.01);
        expect_summaries(read_file(dir / name / "WANDNWLB.DAD"), "6.00", r, false);
    }
}

// The concrete's failure beside failed links. The C20/25 wall with the
// fatigue of its links (Δσ_Rsk,V 175 MN/m²) and c_v,D 13 cm, which leaves
// the shear design of a state with shear no lever arm (z = d - c_v,D -
// min(c_v,D, 3 cm) = 15 - 13 - 3 < 0):
// - s = 5.75 m: the edge moments' shear fails the links (0x1000 with 0x100)
//   and the concrete fails too (E above 1 by hand with the printed a_s1u):
//   the reinforcement stands as the ranges need it (by hand as above, from
//   this station's forces), only the links (30, 31) are -1;
// - s = 6.00 m, the free edge: no shear in either state, the links pass
//   (none needed: 0), the concrete fails (1.325): the links keep their 0;
// - with the largest ratio 0.5 % both stations' reinforcement fails as well
//   (the least areas by hand already exceed it): the reinforcement is not
//   determinable (-1, bit 0x10000 gone), whatever failed beside it.
TEST_F(FatigueStartRun, ConcreteFailureBesideFailedLinks)
{
    const size_t row575 = 94;   // node 47, the second of its rows
    for (double maxRatio : {0.0, 0.5}) {
        SCOPED_TRACE(maxRatio);
        Wall w = c20_wall(EnGerman);
        w.links = 175.0;
        w.cover = 13.0;
        w.maxRatio = maxRatio;
        w.details = {5.75, 6.0};
        const std::string name = maxRatio > 0.0 ? "ratio" : "links";
        ASSERT_TRUE(run(name, w));
        const ViewerTable t = table(name);
        ASSERT_GT(t.rows.size(), kTopRow);
        for (size_t row : {row575, kTopRow}) {
            SCOPED_TRACE(row);
            const std::vector<double>& r = t.rows[row];
            auto value = [&](int k) { return r[size_t(20 + k)]; };
            const C20Station c = c20_station({states(name, 0)[row], states(name, 1)[row]}, EnGerman);
            EXPECT_TRUE(c.hoopInTension);
            const bool edge = row == kTopRow;
            if (edge) {
                EXPECT_EQ(c.shear, 0.0);
            } else {
                EXPECT_GT(c.shear, 1.0);
            }
            const long st = t.status[row];
            EXPECT_EQ(st & (0x1a000080 | 0x800 | 0x20a), 0x1a000080 | 0x800 | 0x20a) << std::hex << st;
            EXPECT_EQ(st & 0x1100, edge ? 0 : 0x1100) << std::hex << st;
            if (maxRatio > 0.0) {
                EXPECT_GT((c.needO + c.need1u + c.needU) / 20.0, maxRatio + 0.001);
                EXPECT_EQ(st & 0x10000, 0) << std::hex << st;
                for (int k : {0, 1, 2, 3, 5, 6, 7, 8, 13, 14, 15, 16, 30, 31}) EXPECT_DOUBLE_EQ(value(k), -1.0) << k;
                continue;
            }
            EXPECT_EQ(st & 0x10000, 0x10000) << std::hex << st;
            const double need[4] = {0.0, c.needO, c.need1u, c.needU};
            for (int k = 1; k < 4; ++k) {
                EXPECT_GE(value(k), need[k] - 0.002) << k;
                EXPECT_LE(value(k), grown(need[k])) << k;
            }
            EXPECT_NEAR(value(16), (c.hi[1] - c.lo[1]) * 10.0 / value(3), 0.02);
            const C20Concrete e = c20_concrete(c, value(2), EnGerman);
            EXPECT_GT(e.E, 1.0);
            EXPECT_NEAR(value(17), e.E, 0.002);
            EXPECT_DOUBLE_EQ(value(30), edge ? 0.0 : -1.0);
            EXPECT_DOUBLE_EQ(value(31), edge ? 0.0 : -1.0);
            expect_summaries(read_file(dir / name / "WANDNWLB.DAD"), edge ? "6.00" : "5.75", r, !edge);
        }
    }
}

// The concrete's fatigue under DIN 1045-1 takes the design's α: f_cd,fat =
// β_cc(t_0) f_cd (1 - f_ck/250) (DIN 1045-1 has no k1, as the German
// annex's k1 = 1.0) with f_cd = α f_ck / 1.5 and β_cc(28) = 1. A wall of
// LC25/28 (f_ck 25, density 1800) without reinforcement, h 20 cm, under an
// axial force -1000 kN/m at the top in one state and half of it in the
// other: at s = 6.00 m compressed throughout at 5.0 and 2.5 MN/m² (n / h),
// R = 0.5, E = 5.0 / f_cd,fat + 0.43 √0.5. α left 0 takes 0.75 (9.1.6
// (2)): f_cd,fat 11.25, E 0.7485 (0.6962 at 0.85, what the check took
// before whatever the member's α); C25/30 0.85: 12.75, 0.6962; a given α
// stands: LC25/28 at 0.75 as left 0, C25/30 at 0.80 12.0, 0.7207.
TEST_F(FatigueStartRun, LightweightConcreteTakesTheDesignsAlpha)
{
    auto hand_e = [](double alpha) {
        const double fcdfat = 1.0 * (alpha * 25.0 / 1.5) * (1.0 - 25.0 / 250.0);
        return 5.0 / fcdfat + 0.43 * std::sqrt(1.0 - 2.5 / 5.0);
    };
    EXPECT_NEAR(hand_e(0.75), 0.7485, 5e-5);
    EXPECT_NEAR(hand_e(0.85), 0.6962, 5e-5);
    EXPECT_NEAR(hand_e(0.80), 0.7207, 5e-5);
    const struct {
        const char* what;
        int concrete;
        double density, alpha, taken;
    } cases[] = {
        {"LC25/28, alpha left 0", 25, 1800.0, 0.0, 0.75},
        {"LC25/28, alpha 0.75 given", 25, 1800.0, 0.75, 0.75},
        {"C25/30, alpha left 0", 9, 0.0, 0.0, 0.85},
        {"C25/30, alpha 0.80 given", 9, 0.0, 0.80, 0.80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wall w;
        w.family = Din;
        w.h = 0.20;
        w.concrete = c.concrete;
        w.density = c.density;
        w.alpha = c.alpha;
        w.loads = {{-1000.0, 0, 0}};
        w.states = {{{1, 1.0}}, {{1, 0.5}}};
        const std::string name = "lc" + std::to_string(&c - cases);
        ASSERT_TRUE(run(name, w));
        const ViewerTable t = table(name);
        ASSERT_GT(t.rows.size(), kTopRow);
        const std::vector<double>& r = t.rows[kTopRow];
        EXPECT_NEAR(r[20 + 22], -5.0, 0.005);   // σ_c,max
        EXPECT_NEAR(r[20 + 27], -2.5, 0.005);   // σ_c,min
        EXPECT_NEAR(r[20 + 17], hand_e(c.taken), 0.0005);
    }
}

// A fatigue check whose design of the reinforcement fails fails as a whole:
// its status keeps no mark that its reinforcement stands (0x10000), and its
// areas and ranges are not determinable (-1), not 0. Axial edge forces
// +50000 (LC1) and -50000 kN/m (LC2): n_s 0 and 50000 kN/m along the wall
// (h 25 cm), a range the two layers carry within 152.17 MN/m² only with
// 50000 / 15.217 = 3285.7 cm²/m, more than the section's 2500 cm²/m: the
// check's growth of the layers fails before the concrete's fatigue is
// checked (the section in tension throughout: 0).
TEST_F(FatigueStartRun, AFailedReinforcementLeavesNoReinforcementStanding)
{
    const double need = 50000.0 / (hand_limit(EnGerman) / 10.0);
    EXPECT_NEAR(need, 3285.7, 0.05);
    EXPECT_GT(need, 0.25 * 10000.0);
    for (Family f : {Din, EnGerman}) {
        SCOPED_TRACE(family_name(f));
        Wall w;
        w.family = f;
        w.loads = {{50000.0, 0, 0}, {-50000.0, 0, 0}};
        w.states = kTwoStates;
        const std::string name = f == Din ? "over_din" : "over_en";
        ASSERT_TRUE(run(name, w));
        EXPECT_NEAR(states(name, 0)[kMidRow][3], 0.0, 0.01);
        EXPECT_NEAR(states(name, 1)[kMidRow][3], 50000.0, 0.5);
        const ViewerTable t = table(name);
        ASSERT_GT(t.rows.size(), kMidRow);
        const std::vector<double>& r = t.rows[kMidRow];
        const long st = t.status[kMidRow];
        EXPECT_EQ(st & 0x1a000288, 0x1a000288) << std::hex << st;   // failed; its reinforcement checked
        EXPECT_EQ(st & 0x10000, 0) << std::hex << st;
        for (int k : {0, 1, 2, 3, 13, 14, 15, 16})
            EXPECT_DOUBLE_EQ(r[size_t(20 + k)], -1.0) << k;
        EXPECT_DOUBLE_EQ(r[37], 0.0);
    }
}
