// Section check cases for behaviours of the class limits, the plastic
// interaction and web shear buckling, each with its hand value after EN
// 1993-1-1, EN 1993-1-2, EN 1993-1-5, EN 1999-1-1 and DIN 18800-1, in the
// centre-line model and (in a child process, the switch stays on) in the
// outline model: an outstand compressed most at its root with psi < 0, the
// factor 0.85 on epsilon in fire, the alpha exponents of a plastic
// outstand, the second condition of 6.2.9.1(4) with the web reduced for
// shear, the DIN 18800-1 outstand limit raised by the stress, webs
// inclined to the shear force (stored trapezoidal boxes, webs within and
// beyond 30° of V_z, under V_y, with the bending-shear interaction), the
// DIN 18800-1 internal part with 0 < psi < 1 and a welded aluminium box in
// class 4; and a caller's two members whose stores hold two sections of
// one name. Welded sections
// are parametric (type 1 I: h, b, t_w, t_f; type 2 T: h, b, t_w, t_f; cm);
// forces kN, kNm; strengths kN/cm².
#include "steel/tests/stcheck_fixture.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kAW6082_20 = 85;   // "6082 T6 <= 20": f_o 250, f_u 295, E 70 000
constexpr int32_t kDinS235 = 0;      // DIN table "S235JR (St37-2)": f_y 240 up to 40 mm
constexpr int32_t kS355 = 7;         // EN table "S355"
const QuerschnittFlags kAlu{2, 0};
const QuerschnittFlags kFire{1, 0x10000};   // EN 1993, accidental check (code 214)

// The stored trapezoidal box: top flange (-30, 0)-(30, 0), bottom flange
// (-5, 60)-(5, 60), both 2.0 thick, webs (+-30, 0)-(+-5, 60) 0.6 thick (cm,
// z downwards).
const char* const kTrapez = "TRAP\n 1\n'TRAP'\n 4\n 1 -30 0\n 2 30 0\n 3 5 60\n 4 -5 60\n 4\n"
                            " 1 1 2 2.0\n 2 2 3 0.6\n 3 3 4 2.0\n 4 4 1 0.6\n";
// The box with its top flange widened to (-41.05, 0)-(41.05, 0): webs at
// 31.0° to z.
const char* const kTrapez31 = "TRAP31\n 1\n'TRAP31'\n 4\n 1 -41.05 0\n 2 41.05 0\n 3 5 60\n 4 -5 60\n 4\n"
                              " 1 1 2 2.0\n 2 2 3 0.6\n 3 3 4 2.0\n 4 4 1 0.6\n";
// The box turned by a quarter: flanges (0, -30)-(0, 30) and (60, -5)-(60,
// 5), webs at 22.6° to y.
const char* const kTrapezY = "TRAPY\n 1\n'TRAPY'\n 4\n 1 0 -30\n 2 0 30\n 3 60 5\n 4 60 -5\n 4\n"
                             " 1 1 2 2.0\n 2 2 3 0.6\n 3 3 4 2.0\n 4 4 1 0.6\n";
// A box with one vertical and one inclined web: top flange (-8.22, 0)-(58.44,
// 0), bottom flange (-8.22, 97.38)-(8.22, 97.38), 2.215 thick, webs 1.113.
const char* const kKasten73 = "KAST73\n 1\n'KAST73'\n 4\n 1 -8.22 0\n 2 58.44 0\n 3 8.22 97.38\n 4 -8.22 97.38\n"
                              " 4\n 1 1 2 2.215\n 2 2 3 1.113\n 3 3 4 2.215\n 4 4 1 1.113\n";
// A flat trapezoid: webs at 80.2° to z.
const char* const kTrapez80 = "TRAP80\n 1\n'TRAP80'\n 4\n 1 -120.80 0\n 2 120.80 0\n 3 5 20\n 4 -5 20\n 4\n"
                              " 1 1 2 2.0\n 2 2 3 1.0\n 3 3 4 2.0\n 4 4 1 1.0\n";
// A rhombus of four plates 1.0 thick, at 85° and 87° to z.
const char* const kRhombus = "RHOMB\n 1\n'RHOMB'\n 4\n 1 -100 0\n 2 0 -8.75\n 3 100 0\n 4 0 5.24\n 4\n"
                             " 1 1 2 1.0\n 2 2 3 1.0\n 3 3 4 1.0\n 4 4 1 1.0\n";
// An aluminium box 400 x 300 (centre lines), plates 20 mm.
const char* const kAluBox = "ALUBOX\n 1\n'ALUBOX'\n 4\n 1 -20 -15\n 2 20 -15\n 3 20 15\n 4 -20 15\n 4\n"
                            " 1 1 2 2.0\n 2 2 3 2.0\n 3 3 4 2.0\n 4 4 1 2.0\n";

struct Case {
    const char* name;
    QuerschnittFlags flags;
    int32_t grade, type, shape;
    double d0, d1, d2, d3;
    float s[6];             // interaction values (m, kN/m²) with shape 1 to 5
    int32_t M, K, S, R;     // option fields of the record's half of the norm
    double N, V, M_y, gamma;
    double hand;            // U by hand
    int32_t bits;           // status bits that must be set
    int32_t clear;          // status bits that must not be set
    bool class4;            // beyond a class-3 limit
    const char* store = nullptr;   // a stored section (type 99)
    float k_y = 0.0f, k_E = 0.0f;  // fire
    double M_red = 0.0;            // M_N,Rd of the interaction by hand (kNm), when given
    const char* text = nullptr;    // a text the check writes
    const char* section = "    TRAP";   // the section text of a stored section
    int32_t spatial = 0;
    double V_y = 0.0, M_z = 0.0;
    double U_71 = 0.0, M_f = 0.0;   // the printed U and M_f,Rd of the bending-shear interaction, when given
};

// A wall of a stored section: centre line (y1, z1)-(y2, z2), thickness t (cm).
struct PlateWall {
    double y1, z1, y2, z2, t;
};

// Plastic moment (kNcm) of the plates of the walls at the strength f
// (kN/cm²), N = 0, the stresses changing along y (axis 0) or z (axis 1):
// M_pl = f * integral |x - s| dA, s halving the area. A plate is its wall's
// rectangle, each end that meets another wall lengthened by half the
// largest thickness there (corners filled); the union of the rectangles is
// integrated in 40 000 strips across the axis, the width of each strip the
// merged intervals the rectangles cut from its middle line.
double strip_plastic_moment(const std::vector<PlateWall>& w, int axis, double f)
{
    struct P {
        double x, c;   // along the axis, across it
    };
    std::vector<std::array<P, 4>> quads;
    for (std::size_t i = 0; i < w.size(); ++i) {
        auto joined = [&](double y, double z) {
            double t = 0.0;
            for (std::size_t k = 0; k < w.size(); ++k)
                if (k != i && (std::hypot(w[k].y1 - y, w[k].z1 - z) < 1e-4 || std::hypot(w[k].y2 - y, w[k].z2 - z) < 1e-4))
                    t = std::max(t, w[k].t);
            return t;
        };
        const PlateWall& a = w[i];
        const double L = std::hypot(a.y2 - a.y1, a.z2 - a.z1), uy = (a.y2 - a.y1) / L, uz = (a.z2 - a.z1) / L;
        const double ny = -uz * a.t / 2.0, nz = uy * a.t / 2.0;
        const double e1 = joined(a.y1, a.z1) / 2.0, e2 = joined(a.y2, a.z2) / 2.0;
        const double sy = a.y1 - e1 * uy, sz = a.z1 - e1 * uz, ey = a.y2 + e2 * uy, ez = a.z2 + e2 * uz;
        const double y[4] = {sy - ny, ey - ny, ey + ny, sy + ny}, z[4] = {sz - nz, ez - nz, ez + nz, sz + nz};
        std::array<P, 4> q;
        for (int k = 0; k < 4; ++k)
            q[k] = axis == 0 ? P{y[k], z[k]} : P{z[k], y[k]};
        quads.push_back(q);
    }
    double lo = 1e300, hi = -1e300;
    for (const auto& q : quads)
        for (const P& p : q) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    const int n = 40000;
    const double h = (hi - lo) / n;
    std::vector<double> width(n);
    for (int k = 0; k < n; ++k) {
        const double x = lo + (k + 0.5) * h;
        std::vector<std::pair<double, double>> cuts;
        for (const auto& q : quads) {
            double c0 = 1e300, c1 = -1e300;
            for (int j = 0; j < 4; ++j) {
                const P a = q[j], b = q[(j + 1) % 4];
                if ((a.x - x) * (b.x - x) > 0.0 || a.x == b.x)
                    continue;
                const double c = a.c + (x - a.x) / (b.x - a.x) * (b.c - a.c);
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
            }
            if (c1 >= c0)
                cuts.push_back({c0, c1});
        }
        std::sort(cuts.begin(), cuts.end());
        double sum = 0.0, from = 0.0, to = 0.0;
        bool open = false;
        for (const auto& [a, b] : cuts) {
            if (open && a <= to) {
                to = std::max(to, b);
                continue;
            }
            if (open)
                sum += to - from;
            from = a;
            to = b;
            open = true;
        }
        width[k] = open ? sum + to - from : sum;
    }
    double A = 0.0;
    for (const double b : width)
        A += b * h;
    double s = lo, below = 0.0;
    for (int k = 0; k < n; ++k) {
        if (below + width[k] * h >= A / 2.0) {
            s = lo + k * h + (A / 2.0 - below) / width[k];
            break;
        }
        below += width[k] * h;
    }
    double M = 0.0;
    for (int k = 0; k < n; ++k)
        M += width[k] * h * std::fabs(lo + (k + 0.5) * h - s);
    return f * M;
}

// Web shear buckling, non-rigid end post: chi_w (rho_v) = eta up to
// lambda_w = 0.83 / eta, else 0.83 / lambda_w.
double chi_w(double lambda, double eta) { return lambda < 0.83 / eta ? eta : 0.83 / lambda; }

std::vector<Case> cases()
{
    std::vector<Case> c;
    // (1) An outstand compressed most at its root with psi between -0.3 and
    // 0 (EN 1993-1-5 Table 4.2: k_sigma = 1.7 - 5 psi + 17.1 psi²). T 500 x
    // 200, web 10, flange 20 mm (flange on top), S235, N = -1 151 kN, M_y =
    // 115.1 kNm. Plates: A = 40 + 48 = 88 cm², centroid 14.636 cm below
    // the top, I = 22 865.7 cm⁴; the stem (c = 48 cm from the flange's face
    // to its toe) has sigma = -194.40 N/mm² at the root and +47.22 at the
    // toe: psi = -0.2429, k_sigma = 3.923. eps raised by the reference
    // stress (5.5.2(9)): eps_c = sqrt(235 / 194.40) = 1.0995, limit 21
    // eps_c sqrt(k_sigma) = 45.73 (Table 5.2 sheet 2), c/t = 48: ratio
    // 1.050, class 4 (k_sigma = 0.578 / (psi + 0.34) of psi >= 0 would give
    // 0.852, class 3 with the elastic U 204.47 / 235 = 0.870).
    {
        const double A = 40.0 + 48.0, z = (40.0 * 1.0 + 48.0 * 26.0) / A;
        const double I = 20.0 * 8.0 / 12.0 + 40.0 * (z - 1.0) * (z - 1.0) + 48.0 * 48.0 * 48.0 / 12.0 +
                         48.0 * (26.0 - z) * (26.0 - z);
        const double root = 10.0 * (-1151.0 / A + 11510.0 * (2.0 - z) / I);
        const double toe = 10.0 * (-1151.0 / A + 11510.0 * (50.0 - z) / I);
        const double psi = toe / root, k_s = 1.7 - 5.0 * psi + 17.1 * psi * psi;
        const double eps_c = std::sqrt(235.0 / -root), limit = 21.0 * eps_c * std::sqrt(k_s);
        EXPECT_NEAR(I, 22865.7, 0.05);
        EXPECT_NEAR(root, -194.40, 0.005);
        EXPECT_NEAR(toe, 47.22, 0.005);
        EXPECT_NEAR(psi, -0.2429, 5e-5);
        EXPECT_NEAR(k_s, 3.923, 5e-4);
        EXPECT_NEAR(eps_c, 1.0995, 5e-5);
        EXPECT_NEAR(limit, 45.73, 0.005);
        EXPECT_NEAR(48.0 / limit, 1.050, 5e-4);
        EXPECT_NEAR(48.0 / (21.0 * eps_c * std::sqrt(0.578 / (psi + 0.34))), 0.852, 5e-4);
        c.push_back({"1 outstand compressed at the root, psi < 0", kEN, kS235, 2, 0, 50.0, 20.0, 1.0, 2.0, {}, 2, 1, 4,
                     0, -1151.0, 0.0, 115.1, 1.0, 48.0 / limit, STAHL_ST_CLASS4, 0, true});
    }
    // (2) The factor 0.85 on eps in fire (EN 1993-1-2 4.2.2), with flexural
    // buckling verified (Table 5.2 as it stands, 5.5.2(10)). Welded I
    // 403.4/200/10/10, S235, code 214, 500 °C (k_y 0.78, k_E 0.60), N =
    // -100 kN: web c/t = 38.34 / 1.0 against 42 eps = 42 * 0.85 = 35.70:
    // ratio 1.074, class 4 (with eps = 1: 38.34 / 42 = 0.913, class 3 with
    // the elastic U = 100 / 78.34 / (0.78 * 23.5) = 0.070). The flanges,
    // c/t = 9.5 against 14 * 0.85 = 11.9, stay class 3.
    {
        const double ct = 38.34, limit = 42.0 * 0.85;
        EXPECT_NEAR(ct / limit, 1.074, 5e-4);
        EXPECT_LT(ct / 42.0, 1.0);
        EXPECT_NEAR(ct / 42.0, 0.913, 5e-4);
        EXPECT_LT(9.5 / (14.0 * 0.85), 1.0);
        Case k{"2 eps times 0.85 in fire", kFire, kS235, 1, 0, 40.34, 20.0, 1.0, 1.0, {}, 2, 1, 4, 0x100 | 0x2000,
               -100.0, 0.0, 0.0, 1.0, ct / limit, STAHL_ST_CLASS4 | STAHL_ST_BUCKLING_IN, 0, true};
        k.k_y = 0.78f;
        k.k_E = 0.60f;
        c.push_back(k);
    }
    // (3) The alpha exponents of a plastic outstand (EN 1993-1-1 Table 5.2
    // sheet 2: class 2 10 eps / alpha with the toe in compression, 10 eps /
    // (alpha sqrt(alpha)) with the root). T 200 x 200, web 10, flange 20 mm,
    // S235, N = +855 kN, M_y = -10 kNm (the toe compressed), interaction of
    // two flanges and a web. Plates: A = 40 + 18 = 58 cm²; plastically
    // (58 - 855 / 23.5) / 2 = 10.809 cm² are compressed, all in the stem
    // from its toe: alpha = 10.809 / 18 = 0.6005, limit 10 / alpha = 16.65,
    // c/t = 18: ratio 1.081, class 3, no plastic resistance (with the
    // root's exponent 21.49, ratio 0.838). The elastic check: centroid
    // 4.1034 cm below the top, I = 1 740.7 cm⁴, sigma at the top = 855 / 58
    // + 1 000 * 4.1034 / I = 17.099, U = 0.7276.
    {
        const double A = 58.0, a = 0.5 * (A - 855.0 / 23.5) / 18.0;
        const double z = (40.0 * 1.0 + 18.0 * 11.0) / A;
        const double I = 20.0 * 8.0 / 12.0 + 40.0 * (z - 1.0) * (z - 1.0) + 18.0 * 18.0 * 18.0 / 12.0 +
                         18.0 * (11.0 - z) * (11.0 - z);
        const double U = (855.0 / A + 1000.0 * z / I) / 23.5;
        EXPECT_NEAR(a, 0.6005, 5e-5);
        EXPECT_NEAR(10.0 / a, 16.65, 0.005);
        EXPECT_NEAR(18.0 / (10.0 / a), 1.081, 5e-4);
        EXPECT_NEAR(18.0 / (10.0 / (a * std::sqrt(a))), 0.838, 5e-4);
        EXPECT_NEAR(I, 1740.7, 0.05);
        EXPECT_NEAR(U, 0.7276, 5e-5);
        Case k{"3 plastic outstand compressed at the toe", kEN, kS235, 2, 2, 20.0, 20.0, 1.0, 2.0,
               {40e-4f, 0.0f, 18e-4f, 0.19f, 235000.0f, 0.0f}, 1, 1, 4, 0, 855.0, 0.0, -10.0, 1.0, U,
               STAHL_ST_PLASTIC_CLASS3, 0, false};
        k.text = "Querschnittsklasse 3 (c/t\xCE\\cl2\xCEr = 1.081 > 1)";
        c.push_back(k);
    }
    // (4) The second condition of EN 1993-1-1 6.2.9.1(4) with the web
    // reduced for shear (6.2.8(3), 6.2.10). Welded I 600/300/12/20, S235,
    // interaction of the I, N = -700 kN, V = 729 kN, M = 880 kNm. V_pl,Rd =
    // 56 * 1.2 * 23.5 / sqrt3 = 911.75 kN, V / V_pl,Rd = 0.79956, rho =
    // 0.35894: the web yields as one of t_w (1 - rho) = 0.76927 cm. A_red =
    // 163.079 cm², W_pl,red = 4 083.10 cm³, M_pl,V,Rd = 959.53 kNm; n = 700 /
    // (163.079 * 23.5) = 0.18266 <= 0.25 but N > 0.5 h_w t_w (1 - rho) f_y =
    // 506.18 kN: M_N,Rd = 959.53 (1 - n) / (1 - a / 2) with a = 43.076 /
    // 163.079 = 0.26416: 903.62 kNm, U = 880 / 903.62 = 0.974 (with the
    // whole web, 0.5 h_w t_w f_y = 789.6 kN, no reduction: 959.53, U
    // 0.917). The web, alpha = 0.5 + 700 / (2 * 56 * 1.2 * 23.5) = 0.7216,
    // c/t = 46.67 <= 396 / (13 alpha - 1) = 47.25, is class 1.
    {
        const WeldedI p{60.0, 30.0, 1.2, 2.0};
        const double V_pl = p.hw() * p.tw * 23.5 / std::sqrt(3.0), eta = 729.0 / V_pl;
        const double rho = (2.0 * eta - 1.0) * (2.0 * eta - 1.0), t_r = (1.0 - rho) * p.tw;
        const WeldedI r{60.0, 30.0, t_r, 2.0};
        const double n = 700.0 / (r.A() * 23.5), a = r.hw() * t_r / r.A();
        const double M_N = r.Wpl() * 23.5 / 100.0 * (1.0 - n) / (1.0 - a / 2.0);
        EXPECT_NEAR(V_pl, 911.75, 0.005);
        EXPECT_NEAR(rho, 0.35894, 5e-5);
        EXPECT_NEAR(r.Wpl() * 0.235, 959.53, 0.005);
        EXPECT_LE(n, 0.25);
        EXPECT_GT(700.0, 0.5 * r.hw() * t_r * 23.5);
        EXPECT_LE(700.0, 0.5 * p.hw() * p.tw * 23.5);
        EXPECT_NEAR(M_N, 903.6, 0.05);
        EXPECT_NEAR(880.0 / M_N, 0.974, 5e-4);
        EXPECT_NEAR(880.0 / (r.Wpl() * 0.235), 0.917, 5e-4);
        const double alpha = 0.5 + 700.0 / (2.0 * p.hw() * p.tw * 23.5);
        EXPECT_LE(p.hw() / p.tw, 396.0 / (13.0 * alpha - 1.0));
        Case k{"4 6.2.9.1(4) with the web reduced for shear", kEN, kS235, 1, 1, p.h, p.b, p.tw, p.tf,
               {float(p.A() * 1e-4), float(p.hw() * 1e-2), float(p.tw * 1e-2), float(p.Wpl() * 1e-6), 235000.0f,
                0.0f},
               1, 0, 0, 0, -700.0, 729.0, 880.0, 1.0, 880.0 / M_N, STAHL_ST_INTERACTION, STAHL_ST_PLASTIC_CLASS3,
               false};
        k.M_red = M_N;
        c.push_back(k);
    }
    // (5) The DIN 18800-1 outstand limit raised by the stress (Table 13,
    // k_sigma 0.43 for uniform compression): grenz (b/t) = 305 sqrt(k_sigma
    // / (sigma_1 gamma_M)). Welded I 300/284.4/10/10, "S235JR (St37-2)"
    // (f_y 240), gamma_M 1.1, N = -1 776.114 kN on A = 84.88 cm²: sigma_1 =
    // 209.25 N/mm², grenz (b/t) = 305 sqrt(0.43 / (209.25 * 1.1)) = 13.18;
    // b/t = (284.4 - 10) / 2 / 10 = 13.72: ratio 1.041, not verified (with
    // the stress unfactored, 305 sqrt(0.43 / 209.25) = 13.83: 0.992). The
    // elastic U = 209.25 / (240 / 1.1) = 0.959.
    {
        const double A = 2.0 * 28.44 + 28.0, N = -20.925 * A;
        const double limit = 305.0 * std::sqrt(0.43 / (209.25 * 1.1)), bt = (28.44 - 1.0) / 2.0;
        EXPECT_NEAR(A, 84.88, 1e-9);
        EXPECT_NEAR(limit, 13.18, 0.005);
        EXPECT_NEAR(bt / limit, 1.041, 5e-4);
        EXPECT_NEAR(bt / (305.0 * std::sqrt(0.43 / 209.25)), 0.992, 5e-4);
        EXPECT_NEAR(209.25 / (240.0 / 1.1), 0.959, 5e-4);
        c.push_back({"5 DIN 18800 outstand limit", kDIN, kDinS235, 1, 0, 30.0, 28.44, 1.0, 1.0, {}, 2, 1, 1, 0, N,
                     0.0, 0.0, 1.1, bt / limit, STAHL_ST_CLASS4, 0, true});
    }
    // (6) Webs inclined to the shear force (EN 1993-1-5 5.2: V_b,Rd of
    // each web in its own plane, along V times cos theta). The stored
    // trapezoidal box, S235, gamma 1.0: each web 65 cm long, theta =
    // atan(25 / 60) = 22.62°, clear of the flanges 63.0 cm; h_w / t_w = 105
    // > 72 / 1.2 = 60, lambda_w = 63 / (86.4 * 0.6) = 1.2153, chi_w =
    // 0.6830, in its plane 0.6830 * 23.5 * 63 * 0.6 / sqrt3 = 350.27 kN;
    // V_b,Rd = 2 * 350.27 * 60 / 65 = 646.65 kN. V_z = 600 kN: U 0.928; V_z
    // = 665 kN: U 1.028, not verified (in the webs' planes 0.856 and
    // 0.949). A bound below 22.6° takes no web and leaves the elastic U
    // (about 0.72). EN 1999 (EN AW-6082 T6 <= 20 mm: f_o 25.0, f_u 29.5,
    // gamma_M1 1.1): eps = sqrt(250 / 250) = 1, 105 > 39; eta = 0.7 + 0.35
    // * 295 / 250 = 1.113, lambda_w = 0.35 * 105 * sqrt(250 / 70 000) =
    // 2.1962, rho_v = 0.37792, in its plane 0.37792 * 0.6 * 63 * 25.0 /
    // (sqrt3 * 1.1) = 187.45 kN, V_w,Rd = 2 * 187.45 * 60 / 65 = 346.06 kN;
    // V_z = 300 kN: U 0.867 (0.800 in the webs' planes).
    {
        const double cos_t = 60.0 / 65.0, hw = 63.0, tw = 0.6;
        EXPECT_NEAR(std::acos(cos_t) * 180.0 / kPi, 22.62, 0.005);
        const double lam = hw / (86.4 * tw), V_w = chi_w(lam, 1.2) * 23.5 * hw * tw / std::sqrt(3.0);
        const double V_b = 2.0 * V_w * cos_t;
        EXPECT_NEAR(lam, 1.2153, 5e-5);
        EXPECT_NEAR(chi_w(lam, 1.2), 0.6830, 5e-5);
        EXPECT_NEAR(V_w, 350.3, 0.05);
        EXPECT_NEAR(V_b, 646.7, 0.05);
        EXPECT_NEAR(600.0 / V_b, 0.928, 5e-4);
        EXPECT_NEAR(665.0 / V_b, 1.028, 5e-4);
        const double eta = 0.7 + 0.35 * 295.0 / 250.0, lam_a = 0.35 * hw / tw * std::sqrt(250.0 / 70000.0);
        const double V_wa = chi_w(lam_a, eta) * tw * hw * 25.0 / (std::sqrt(3.0) * 1.1);
        EXPECT_NEAR(lam_a, 2.1962, 5e-5);
        EXPECT_NEAR(2.0 * V_wa, 374.89, 0.005);
        EXPECT_NEAR(2.0 * V_wa * cos_t, 346.1, 0.05);
        EXPECT_NEAR(300.0 / (2.0 * V_wa * cos_t), 0.867, 5e-4);
        for (const double V : {600.0, 665.0}) {
            Case k{V == 600.0 ? "6 inclined webs, V 600" : "6 inclined webs, V 665 (fails)", kEN, kS235, 99, 0, 0.0,
                   0.0, 0.0, 0.0, {}, 2, 0, 4, 0, 0.0, V, 0.0, 1.0, V / V_b, STAHL_ST_SHEAR_BUCKLING, 0, false,
                   kTrapez};
            c.push_back(k);
        }
        Case k{"6 inclined aluminium webs, V 300", kAlu, kAW6082_20, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 0, 4, 0, 0.0,
               300.0, 0.0, 1.1, 300.0 / (2.0 * V_wa * cos_t), STAHL_ST_SHEAR_BUCKLING, 0, false, kTrapez};
        c.push_back(k);
    }
    // (7) A web more than 30° from the shear force still buckles in shear
    // (EN 1993-1-1 6.2.6(6), EN 1993-1-5 5.1(2), EN 1999-1-1 6.5.5). The box
    // with webs at theta = atan(36.05 / 60) = 31.0°, S235, gamma 1.0: each
    // web sqrt(36.05² + 60²) = 70.00 long, clear 70.00 - 2 * 1.0 = 68.0,
    // h_w / t_w = 113.3 > 60; lambda_w = 68.0 / (86.4 * 0.6) = 1.3117, chi_w
    // = 0.83 / 1.3117 = 0.6328, in its plane 0.6328 * 23.5 * 68.0 * 0.6 /
    // sqrt3 = 350.3 kN; V_b,Rd = 2 * 350.3 * cos 31.0° = 600.5 kN: V_z =
    // 600 kN U 0.999, 650 kN U 1.082 (without the webs only sigma_v: 0.733
    // and 0.794). EN AW-6082 T6 <= 20 mm, gamma 1.1: lambda_w = 0.35 *
    // 113.3 * sqrt(250 / 70 000) = 2.3704, rho_v = 0.83 / 2.3704 = 0.3501,
    // in its plane 0.3501 * 0.6 * 68.0 * 25.0 / (sqrt3 * 1.1) = 187.45 kN,
    // V = 340 kN: U = 340 / (2 * 187.45 * cos 31.0°) = 1.058.
    {
        const double L = std::hypot(36.05, 60.0), cos_t = 60.0 / L, hw = L - 2.0, tw = 0.6;
        EXPECT_NEAR(std::acos(cos_t) * 180.0 / kPi, 31.0, 0.005);
        EXPECT_NEAR(hw, 68.0, 0.005);
        const double lam = hw / (86.4 * tw), V_w = chi_w(lam, 1.2) * 23.5 * hw * tw / std::sqrt(3.0);
        const double V_b = 2.0 * V_w * cos_t;
        EXPECT_NEAR(lam, 1.3117, 5e-5);
        EXPECT_NEAR(chi_w(lam, 1.2), 0.6328, 5e-5);
        EXPECT_NEAR(V_w, 350.3, 0.05);
        EXPECT_NEAR(V_b, 600.5, 0.05);
        EXPECT_NEAR(600.0 / V_b, 0.999, 5e-4);
        EXPECT_NEAR(650.0 / V_b, 1.082, 5e-4);
        const double eta = 0.7 + 0.35 * 295.0 / 250.0, lam_a = 0.35 * hw / tw * std::sqrt(250.0 / 70000.0);
        const double V_wa = chi_w(lam_a, eta) * tw * hw * 25.0 / (std::sqrt(3.0) * 1.1);
        EXPECT_NEAR(chi_w(lam_a, eta), 0.3501, 5e-5);
        EXPECT_NEAR(V_wa, 187.45, 0.005);
        EXPECT_NEAR(340.0 / (2.0 * V_wa * cos_t), 1.058, 5e-4);
        for (const double V : {600.0, 650.0}) {
            Case k{V == 600.0 ? "7 webs at 31.0 deg, V 600" : "7 webs at 31.0 deg, V 650 (fails)", kEN, kS235, 99, 0,
                   0.0, 0.0, 0.0, 0.0, {}, 2, 1, 4, 0, 0.0, V, 0.0, 1.0, V / V_b, STAHL_ST_SHEAR_BUCKLING, 0, false,
                   kTrapez31};
            k.section = "    TRAP31";
            c.push_back(k);
        }
        Case k{"7 aluminium webs at 31.0 deg, V 340", kAlu, kAW6082_20, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 1, 4, 0,
               0.0, 340.0, 0.0, 1.1, 340.0 / (2.0 * V_wa * cos_t), STAHL_ST_SHEAR_BUCKLING, 0, false, kTrapez31};
        k.section = "    TRAP31";
        c.push_back(k);
    }
    // (8) DIN 18800-1 Table 12, internal part with 0 < psi < 1: grenz (b/t)
    // = 420.4 (1 - 0.278 psi - 0.025 psi²) sqrt(k_sigma / (sigma_1
    // gamma_M)), k_sigma = 8.2 / (psi + 1.05). Welded I 1073/212/14.2/22.5,
    // "S355 (St52)" (f_y 360), gamma_M 1.1, N = -2 819.94 kN, M_y = 612.80
    // kNm. Plates: A = 2 * 21.2 * 2.25 + 102.8 * 1.42 = 241.376 cm², I =
    // 391 791.2 cm⁴; the web's clear ends (+-51.4 cm): sigma_1 = -197.22,
    // sigma_2 = -36.43 N/mm², psi = 0.1847, k_sigma = 6.641, grenz (b/t) =
    // 69.71; b/t = 102.8 / 1.42 = 72.39: ratio 1.038, not verified (psi² for
    // psi in the first term: 0.9945, and the elastic U = 200.7 / (360 / 1.1)
    // = 0.613 passes).
    {
        const WeldedI p{107.3, 21.2, 1.42, 2.25};
        const double A = p.A(), I = p.I(), e = p.hw() / 2.0;
        const double s1 = 10.0 * (-2819.94 / A - 61280.0 * e / I), s2 = 10.0 * (-2819.94 / A + 61280.0 * e / I);
        const double psi = s2 / s1, k_s = 8.2 / (psi + 1.05);
        const double limit = 420.4 * (1.0 - 0.278 * psi - 0.025 * psi * psi) * std::sqrt(k_s / (-s1 * 1.1));
        const double bt = p.hw() / p.tw;
        EXPECT_NEAR(A, 241.376, 5e-4);
        EXPECT_NEAR(I, 391791.2, 0.05);
        EXPECT_NEAR(s1, -197.22, 0.005);
        EXPECT_NEAR(s2, -36.43, 0.005);
        EXPECT_NEAR(psi, 0.1847, 5e-5);
        EXPECT_NEAR(k_s, 6.641, 5e-4);
        EXPECT_NEAR(limit, 69.71, 0.005);
        EXPECT_NEAR(bt, 72.39, 0.005);
        EXPECT_NEAR(bt / limit, 1.038, 5e-4);
        EXPECT_LT(bt / (420.4 * (1.0 - 0.303 * psi * psi) * std::sqrt(k_s / (-s1 * 1.1))), 1.0);
        c.push_back({"8 DIN 18800 Table 12, 0 < psi < 1", kDIN, 7, 1, 0, p.h, p.b, p.tw, p.tf, {}, 2, 1, 1, 0,
                     -2819.94, 0.0, 612.80, 1.1, bt / limit, STAHL_ST_CLASS4, 0, true});
    }
    // (9) Inclined webs under V_y (spatial check): the box turned by a
    // quarter, webs at 22.6° to y, V_b,Rd = 646.65 kN as in (6). V_y = 665
    // kN: U 1.028. V_y = 560 kN with M_z = 400 kNm: eta3 = 560 / 646.65 =
    // 0.866 > 0.5, the bending-shear interaction (EN 1993-1-5 7.1): flanges
    // the plates perpendicular to y, A_f1 = 60 * 2.0 = 120, A_f2 = 10 * 2.0 =
    // 20 cm², 60 cm apart: M_f,Rd = 23.5 * 20 * 60 = 282.0 kNm; M_pl,Rd of
    // the plates (strips) 842.4 kNm, eta1 = 0.475: U_71 = 0.475 + (1 - 282.0
    // / 842.4) (2 * 0.866 - 1)² = 0.831; the check's U is eta3 = 0.866
    // (without cos theta, as for V_z only: 0.949, and 0.799 with U_71
    // 0.713).
    {
        const double V_b = 2.0 * chi_w(63.0 / (86.4 * 0.6), 1.2) * 23.5 * 63.0 * 0.6 / std::sqrt(3.0) * 60.0 / 65.0;
        const double M_pl =
            strip_plastic_moment({{0, -30, 0, 30, 2.0}, {0, 30, 60, 5, 0.6}, {60, 5, 60, -5, 2.0}, {60, -5, 0, -30, 0.6}},
                                 0, 23.5) /
            100.0;
        const double eta3 = 560.0 / V_b, M_f = 23.5 * 20.0 * 60.0 / 100.0;
        const double U_71 = 400.0 / M_pl + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
        EXPECT_NEAR(665.0 / V_b, 1.028, 5e-4);
        EXPECT_NEAR(eta3, 0.866, 5e-4);
        EXPECT_NEAR(M_f, 282.0, 1e-9);
        EXPECT_NEAR(M_pl, 842.4, 0.05);
        EXPECT_NEAR(U_71, 0.831, 5e-4);
        Case k{"9 inclined webs under V_y, V 665 (fails)", kEN, kS235, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 0, 4, 0, 0.0,
               0.0, 0.0, 1.0, 665.0 / V_b, STAHL_ST_SHEAR_BUCKLING, 0, false, kTrapezY};
        k.section = "    TRAPY";
        k.spatial = 1;
        k.V_y = 665.0;
        c.push_back(k);
        k.name = "9 inclined webs under V_y, V 560 and M_z 400";
        k.V_y = 560.0;
        k.M_z = 400.0;
        k.hand = eta3;
        k.U_71 = U_71;
        k.M_f = M_f;
        c.push_back(k);
    }
    // (10) The bending-shear interaction with an inclined web (EN 1993-1-5
    // 7.1). S235, gamma 1.1 (f_y / gamma 21.364 kN/cm²), V_z = 2 036.88 kN,
    // M_y = 1 313.94 kNm. The vertical web: clear 97.38 - 2.215 = 95.165,
    // h_w / t_w = 85.5 > 60, lambda_w = 95.165 / (86.4 * 1.113) = 0.9896,
    // chi_w = 0.8387: 0.8387 * 23.5 * 95.165 * 1.113 / (sqrt3 * 1.1) =
    // 1 095.7 kN; the inclined web: 109.57 long at 27.3°, clear 107.35,
    // lambda_w = 1.1163, chi_w = 0.7435: 1 095.7 kN in its plane as well
    // (chi_w h_w = 0.83 * 86.4 t_w for both), 1 095.7 * 97.38 / 109.57 =
    // 973.8 kN along V: V_b,Rd = 2 069.55 kN, eta3 = 0.984. Flanges
    // the plates perpendicular to z: M_f,Rd = 21.364 * 16.44 * 2.215 * 97.38
    // = 757.6 kNm; M_pl,Rd of the plates (strips) 2 838 kNm, eta1 = 0.463:
    // U = 0.463 + (1 - 757.6 / 2 838) (2 * 0.984 - 1)² = 1.150 (the inclined
    // web counted as a flange: 0.984).
    {
        const double f = 23.5 / 1.1, t_f = 2.215, t_w = 1.113;
        auto web = [&](double L) {
            const double hw = L - t_f, lam = hw / (86.4 * t_w);
            return chi_w(lam, 1.2) * 23.5 * hw * t_w / (std::sqrt(3.0) * 1.1);
        };
        const double L2 = std::hypot(50.22, 97.38);
        const double V_b = web(97.38) + web(L2) * 97.38 / L2;
        const double M_pl = strip_plastic_moment({{-8.22, 0, 58.44, 0, t_f},
                                                  {58.44, 0, 8.22, 97.38, t_w},
                                                  {8.22, 97.38, -8.22, 97.38, t_f},
                                                  {-8.22, 97.38, -8.22, 0, t_w}},
                                                 1, f) /
                            100.0;
        const double M_f = f * 16.44 * t_f * 97.38 / 100.0, eta3 = 2036.88 / V_b;
        const double U_71 = 1313.94 / M_pl + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
        EXPECT_NEAR(std::atan2(50.22, 97.38) * 180.0 / kPi, 27.3, 0.05);
        EXPECT_NEAR(web(97.38), 1095.7, 0.05);
        EXPECT_NEAR(web(L2), 1095.7, 0.05);
        EXPECT_NEAR(web(L2) * 97.38 / L2, 973.8, 0.05);
        EXPECT_NEAR(V_b, 2069.55, 0.005);
        EXPECT_NEAR(eta3, 0.984, 5e-4);
        EXPECT_NEAR(M_f, 757.6, 0.05);
        EXPECT_NEAR(M_pl, 2838.0, 1.0);
        EXPECT_NEAR(U_71, 1.150, 5e-4);
        Case k{"10 7.1 with an inclined web", kEN, kS235, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 0, 4, 0, 0.0, 2036.88,
               1313.94, 1.1, U_71, STAHL_ST_SHEAR_BUCKLING, 0, false, kKasten73};
        k.section = "    KAST73";
        k.U_71 = U_71;
        k.M_f = M_f;
        c.push_back(k);
    }
    // (11) A welded aluminium box (EN 1999-1-1 Table 6.2, class A, internal
    // part with welds: beta_3 = 18 eps). Stored box 400 x 300 (centre lines),
    // plates 20 mm, EN AW-6082 T6 <= 20 mm (f_o 250, eps = 1), gamma 1.1, N
    // = -1 500 kN: the long plates c = 40 - 2 * 1.0 = 38 cm, beta = 38 / 2 =
    // 19.0 > 18: class 4, U = 19 / 18 = 1.056 (the limits without welds,
    // 22: class 3, the elastic U = 1 500 / 280 / (25.0 / 1.1) = 0.236; A =
    // 2 * 42 * 2 + 2 * 28 * 2 = 280 cm²).
    {
        EXPECT_NEAR(19.0 / 18.0, 1.056, 5e-4);
        EXPECT_LT(19.0 / 22.0, 1.0);
        EXPECT_NEAR(1500.0 / 280.0 / (25.0 / 1.1), 0.236, 5e-4);
        Case k{"11 welded aluminium box, class 4", kAlu, kAW6082_20, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 1, 4, 0, -1500.0,
               0.0, 0.0, 1.1, 19.0 / 18.0, STAHL_ST_CLASS4, 0, true, kAluBox};
        k.section = "    ALUBOX";
        c.push_back(k);
    }
    // (12) The bending-shear interaction with webs far from V (EN 1993-1-5
    // 7.1): a web whose resistance V_b,Rd takes is no flange of M_f,Rd.
    // Stored trapezoid: top flange (-120.80, 0)-(120.80, 0), bottom flange
    // (-5, 20)-(5, 20), both 2.0, webs 1.0 at theta = atan(115.80 / 20) =
    // 80.2° to V_z, 117.51 long, S355 (eps 0.8136), gamma 1.0. Each web
    // meets the flanges at 9.8°: clear 117.51 - 2 * 1.0 * 2 sin 9.8° =
    // 116.83, h_w / t_w 116.8 > 72 eps / 1.2 = 48.8, lambda_w = 116.83 /
    // (86.4 * 0.8136) = 1.6620, chi_w = 0.4994, in its plane 0.4994 * 35.5
    // * 116.83 / sqrt3 = 1 195.9 kN, V_b,Rd = 2 * 1 195.9 * cos 80.2° =
    // 407.1 kN; V_z = 391 kN: eta3 = 0.961. Flanges the plates
    // perpendicular to V: M_f,Rd = 35.5 * 20 * 20 = 142.0 kNm; M_pl,Rd of
    // the plates by strips; M_y = 0.5 M_pl,Rd: U = 0.5 + (1 - M_f / M_pl)
    // (2 * 0.960 - 1)². The webs counted as flanges as well (weight 1 - 4
    // cos² theta = 0.884 of them taken for flanges while their whole
    // resistance stays in V_b,Rd) bring M_f,Rd to the webs' side and U down.
    {
        const double th = std::atan2(115.80, 20.0), L = std::hypot(115.80, 20.0), eps = std::sqrt(235.0 / 355.0);
        const double hw = L - 2.0 * std::min(1.0, 2.0 * std::cos(th)), lam = hw / (86.4 * eps);
        const double V_w = chi_w(lam, 1.2) * 35.5 * hw / std::sqrt(3.0), V_b = 2.0 * V_w * std::cos(th);
        const double M_pl = strip_plastic_moment({{-120.80, 0, 120.80, 0, 2.0},
                                                  {120.80, 0, 5, 20, 1.0},
                                                  {5, 20, -5, 20, 2.0},
                                                  {-5, 20, -120.80, 0, 1.0}},
                                                 1, 35.5) /
                            100.0;
        const double M_f = 35.5 * 20.0 * 20.0 / 100.0, eta3 = 391.0 / V_b, M = 0.5 * M_pl;
        const double U_71 = 0.5 + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
        EXPECT_NEAR(th * 180.0 / kPi, 80.2, 0.005);
        EXPECT_NEAR(L, 117.51, 0.005);
        EXPECT_NEAR(hw, 116.83, 0.005);
        EXPECT_NEAR(lam, 1.6620, 5e-5);
        EXPECT_NEAR(chi_w(lam, 1.2), 0.4994, 5e-5);
        EXPECT_NEAR(V_w, 1195.9, 0.05);
        EXPECT_NEAR(V_b, 407.1, 0.05);
        EXPECT_NEAR(eta3, 0.961, 5e-4);
        Case k{"12 7.1 with webs at 80.2 deg, no flanges", kEN, kS355, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 0, 4, 0, 0.0,
               391.0, M, 1.0, U_71, STAHL_ST_SHEAR_BUCKLING, 0, false, kTrapez80};
        k.section = "    TRAP80";
        k.U_71 = U_71;
        k.M_f = M_f;
        c.push_back(k);
    }
    // (13) An aluminium web within 5.7° of perpendicular to V buckles in
    // shear (EN 1999-1-1 6.5.5, 6.7.4.2): a stored rhombus of EN AW-6082 T6
    // <= 20 mm plates 1.0 thick, nodes (-100, 0), (0, -8.75), (100, 0), (0,
    // 5.24): the lower plates at theta = atan(100 / 8.75) = 85.0° to V_z,
    // the upper at atan(100 / 5.24) = 87.0°, gamma 1.1. eta = 0.7 + 0.35 *
    // 295 / 250 = 1.113; every plate is far beyond 0.83 / eta: rho_v h_w =
    // 0.83 / (0.35 sqrt(250 / 70 000)) t_w = 39.68 cm whatever its clear
    // length, in its plane 39.68 * 25.0 / (sqrt3 * 1.1) = 520.7 kN. The two
    // plates of each side (meeting at the tip (100, 0)) carry one shear flow
    // after another: one web, its flow held by the longer panel. Clear
    // lengths (cut at each end by half the joined thickness times 2 sin of
    // the angle there, 10°, 8° and 6°): 100.382 - 0.174 - 0.139 = 100.069
    // and 100.137 - 0.139 - 0.105 = 99.894. The upper plates fold by 2 atan
    // (5.24 / 100) = 0.1047 rad at (0, 5.24), beyond 0.1 rad by 0.0047: the
    // fold holds 0.0047 / 0.05 = 0.094 of the panel's edge, each upper
    // panel runs on by 0.906 into the other: 99.894 * 1.906 = 190.39 long
    // (the tips and the lower fold of 10° hold). V_w,Rd = 2 * 520.7 *
    // (100.069 cos 85.0° + 99.894 cos 87.0°) / 190.39 = 76.30 kN; V_z =
    // 152.5 kN: U 1.999 (the fold taken as a support: 145.2 kN, U 1.050).
    {
        const double c1 = 8.75 / std::hypot(100.0, 8.75), c2 = 5.24 / std::hypot(100.0, 5.24);
        const double per = 0.83 / (0.35 * std::sqrt(250.0 / 70000.0)) * 25.0 / (std::sqrt(3.0) * 1.1);
        // Half the joined 1.0 times 2 sin of the angle between the plates.
        auto cut = [](double rad) { return std::sin(rad); };
        const double a1 = std::atan2(8.75, 100.0), a2 = std::atan2(5.24, 100.0);
        const double h1 = std::hypot(100.0, 8.75) - cut(2.0 * a1) - cut(a1 + a2);
        const double h2 = std::hypot(100.0, 5.24) - cut(a1 + a2) - cut(2.0 * a2);
        const double on = std::clamp(1.0 - (2.0 * a2 - 0.1) / 0.05, 0.0, 1.0);
        const double panel = std::max(h1, h2 * (1.0 + on));
        const double V_w = 2.0 * per * (c1 * h1 + c2 * h2) / panel;
        EXPECT_NEAR(std::acos(c1) * 180.0 / kPi, 85.0, 0.005);
        EXPECT_NEAR(std::acos(c2) * 180.0 / kPi, 87.0, 0.005);
        EXPECT_GT(0.35 * 99.0 * std::sqrt(250.0 / 70000.0), 0.83 / (0.7 + 0.35 * 295.0 / 250.0));
        EXPECT_NEAR(per, 520.7, 0.05);
        EXPECT_NEAR(h1, 100.0692, 5e-5);
        EXPECT_NEAR(h2, 99.8935, 5e-5);
        EXPECT_NEAR(2.0 * a2, 0.1047, 5e-5);
        EXPECT_NEAR(on, 0.906, 5e-4);
        EXPECT_NEAR(panel, 190.39, 0.005);
        EXPECT_NEAR(V_w, 76.30, 0.005);
        EXPECT_NEAR(152.5 / V_w, 1.999, 5e-4);
        Case k{"13 aluminium rhombus, plates at 85 and 87 deg", kAlu, kAW6082_20, 99, 0, 0.0, 0.0, 0.0, 0.0, {}, 2, 0,
               4, 0, 0.0, 152.5, 0.0, 1.1, 152.5 / V_w, STAHL_ST_SHEAR_BUCKLING, 0, false, kRhombus};
        k.section = "    RHOMB";
        c.push_back(k);
    }
    return c;
}

// The number after "U = " and after "M_f,Rd = " in the interaction's line
// of t; -1 without the line.
double interaction_number(const std::string& t, const char* key)
{
    const std::size_t line = t.find("Biegung und Querkraft (EN 1993-1-5, 7.1)");
    if (line == std::string::npos)
        return -1.0;
    const std::size_t p = t.find(key, line);
    return p == std::string::npos ? -1.0 : std::atof(t.c_str() + p + std::strlen(key));
}

// Runs the cases; a message per case that misses its hand value, its
// status bits, its M_N,Rd or its text.
std::string run_cases(const std::vector<Case>& cs, bool)
{
    std::string bad;
    for (const Case& k : cs) {
        const ProfileDescription d{k.type, 0, k.grade, k.shape};
        const int32_t half = (k.flags.low & 0xFFFF) == 0 ? 1 : EN;
        StahlNachweisRecord rec{};
        rec.d[0] = float(k.d0);
        rec.d[1] = float(k.d1);
        rec.d[2] = float(k.d2);
        rec.d[3] = float(k.d3);
        std::copy(k.s, k.s + 6, rec.s);
        rec.M = k.M * half;
        rec.K = k.K * half;
        rec.S = k.S * half;
        rec.R = k.R * half;
        rec.beta_y = 1.0f;
        rec.L_y = 1.0f;
        rec.k_y_fi = k.k_y;
        rec.k_E_fi = k.k_E;
        FILE* store = nullptr;
        if (k.store) {
            store = std::tmpfile();
            std::fputs(k.store, store);
            std::rewind(store);
        }
        const double forces[8] = {k.N, k.V_y, k.V, 0, k.M_y, k.M_z, 0, 0};
        double R[10];
        std::fflush(CurrentDetailStream);
        const long from = std::ftell(CurrentDetailStream);
        const int32_t st = Calc_Stahl_Nachweis(&k.flags, &d, k.store ? k.section : "    ", &rec, forces, k.gamma, R,
                                               0, k.spatial, store, nullptr);
        if (store)
            std::fclose(store);
        const std::string t = all_of(CurrentDetailStream).substr(std::size_t(std::max(0L, from)));
        const bool ok = std::fabs(R[8] - k.hand) <= 1e-4 * k.hand && (st & k.bits) == k.bits && !(st & k.clear) &&
                        ((st & STAHL_ST_CLASS4) != 0) == k.class4 &&
                        (k.M_red == 0.0 || std::fabs(R[5] - k.M_red) <= 1e-4 * k.M_red) &&
                        (!k.text || t.find(k.text) != std::string::npos) &&
                        (k.U_71 == 0.0 || std::fabs(interaction_number(t, "U = ") - k.U_71) <= 6e-4) &&
                        (k.M_f == 0.0 || std::fabs(interaction_number(t, "M\xCE\\f,Rd\xCEr = ") - k.M_f) <= 0.006);
        if (!ok) {
            char line[240];
            std::snprintf(line, sizeof line, "%s: U %.5f, hand %.5f, M_red %.3f, status %x\n", k.name, R[8], k.hand,
                          R[5], unsigned(st));
            bad += line + t;
        }
    }
    return bad;
}

void expect_cases_in_model(bool outline)
{
    const std::vector<Case> cs = cases();
    expect_cases_in_child(outline, [&](bool o) { return run_cases(cs, o); });
}

TEST_F(SteelCheck, BehaviourCasesAgainstTheirHandValuesCentreLines) { expect_cases_in_model(false); }

TEST_F(SteelCheck, BehaviourCasesAgainstTheirHandValuesOutlines) { expect_cases_in_model(true); }

}  // namespace

namespace {

using namespace stchecktest;

// A stored section is known by what it holds, not by its name. A caller
// checks member 1 with the stored section KASTEN of one store file (the
// trapezoidal box of (6) with webs 12 mm: h_w / t_w = 63 / 1.2 = 52.5 <=
// 60, no shear buckling) and member 2 with KASTEN of another (the box with
// webs 6 mm), through the library's calls and nothing in between. Member 2,
// V_z = 665 kN: V_b,Rd = 2 * 350.27 * 60 / 65 = 646.65 kN as in (6), U
// 1.028 (member 1's plates gave 0.415). The same section asked again, from
// its own file or from a third one that holds it alike behind another
// section, is not built anew; a report without a store takes it as built;
// member 1 again is built anew and gives its first result.
TEST_F(SteelCheck, StoredSectionIsKnownByWhatItHolds)
{
    const std::string box = "KASTEN\n 1\n'KASTEN'\n 4\n 1 -30 0\n 2 30 0\n 3 5 60\n 4 -5 60\n 4\n"
                            " 1 1 2 2.0\n 2 2 3 %s\n 3 3 4 2.0\n 4 4 1 %s\n";
    auto text_of = [&](const char* t_w) {
        char s[256];
        std::snprintf(s, sizeof s, box.c_str(), t_w, t_w);
        return std::string(s);
    };
    const std::string other = "ANDERS\n 1\n'ANDERS'\n 3\n 1 0 0\n 2 20 0\n 3 20 20\n 2\n 1 1 2 1.0\n 2 2 3 1.0\n";
    std::ofstream(dir / "EINS.QST", std::ios::binary) << text_of("1.2");
    std::ofstream(dir / "ZWEI.QST", std::ios::binary) << text_of("0.6");
    std::ofstream(dir / "DREI.QST", std::ios::binary) << other << text_of("0.60");
    FILE* eins = std::fopen((dir / "EINS.QST").c_str(), "r");
    FILE* zwei = std::fopen((dir / "ZWEI.QST").c_str(), "r");
    FILE* drei = std::fopen((dir / "DREI.QST").c_str(), "r");
    ASSERT_TRUE(eins && zwei && drei);
    const ProfileDescription desc{99, 0, kS235, 0};
    StahlNachweisRecord rec{};
    rec.M = 2 * EN;
    rec.S = 4 * EN;
    auto check = [&](FILE* store, double V, double* U) {
        const double forces[8] = {0, 0, V, 0, 0, 0, 0, 0};
        double R[10] = {};
        const int32_t st = Calc_Stahl_Nachweis(&kEN, &desc, "    KASTEN", &rec, forces, 1.0, R, 0, 0, store, nullptr);
        *U = R[8];
        return st;
    };
    const double V_b = 2.0 * 0.83 / (63.0 / (86.4 * 0.6)) * 23.5 * 63.0 * 0.6 / std::sqrt(3.0) * 60.0 / 65.0;
    EXPECT_NEAR(V_b, 646.65, 0.005);
    double U1 = 0.0, U2 = 0.0, U = 0.0;
    EXPECT_FALSE(check(eins, 600.0, &U1) & STAHL_ST_SHEAR_BUCKLING);
    int builds = Get_Profile_Build_Count();
    EXPECT_TRUE(check(zwei, 665.0, &U2) & STAHL_ST_SHEAR_BUCKLING);
    EXPECT_NEAR(U2, 665.0 / V_b, 1e-4 * U2);
    EXPECT_EQ(Get_Profile_Build_Count(), builds + 1);
    builds = Get_Profile_Build_Count();
    EXPECT_TRUE(check(zwei, 665.0, &U) & STAHL_ST_SHEAR_BUCKLING);
    EXPECT_EQ(U, U2);
    EXPECT_TRUE(check(drei, 665.0, &U) & STAHL_ST_SHEAR_BUCKLING);
    EXPECT_EQ(U, U2);
    EXPECT_EQ(0, Calc_Profile_Values(&desc, "    KASTEN", rec.d, 4, nullptr, nullptr));
    EXPECT_EQ(Get_Profile_Build_Count(), builds);
    EXPECT_FALSE(check(eins, 600.0, &U) & STAHL_ST_SHEAR_BUCKLING);
    EXPECT_EQ(U, U1);
    EXPECT_EQ(Get_Profile_Build_Count(), builds + 1);
    std::fclose(eins);
    std::fclose(zwei);
    std::fclose(drei);
}

}  // namespace

namespace {

using namespace stchecktest;

// A flange that a store's round-off tilts stays a flange. A stored
// rectangular box: top flange (-30, 0)-(30, z) 0.8 thick, webs (+-30, 0 or
// z)-(+-30, 60) 0.6, bottom flange 2.0 (cm, z downwards), S235, gamma 1.0,
// with z = 0, 0.005 and 0.01 (two decimals of a cm: cos theta of the top
// flange to V_z 1.7e-4). By hand: webs clear h_w = 60 - 0.4 - 1.0 = 58.6,
// h_w / t_w = 97.7 > 72 eps / eta = 60, lambda_w = 58.6 / (86.4 * 0.6) =
// 1.1304, chi_w = 0.83 / lambda_w = 0.7343, V_b,Rd = 2 chi_w 23.5 * 58.6 *
// 0.6 / sqrt3 = 700.5 kN; M_f,Rd = 23.5 * (60 * 0.8) * 60 = 67 680 kNcm
// (the smaller flange, centroids 60 apart); M_pl,Rd by strips. (a) V_z 620
// kN, M_y 450 kNm < M_f,Rd: the flanges carry the moment alone, U = 620 /
// 700.5 = 0.885 (the top flange taken for a web of share 1.7e-4 left no
// flange: U_71 = 0.380 + (2 * 0.885 - 1)² = 0.973). (b) V_z 400, M_y 700
// kNm: U_71 = eta1 + (1 - M_f / M_pl) (2 eta3 - 1)², M_f,Rd 676.80 kNm
// (the flanges' distance 60 - z / 2 with the top flange tilted).
TEST_F(SteelCheck, FlangeTiltedByRoundOffStaysAFlange)
{
    const double lambda = 58.6 / (86.4 * 0.6), chi = 0.83 / lambda;
    const double V_b = 2.0 * chi * 23.5 * 58.6 * 0.6 / std::sqrt(3.0);
    EXPECT_NEAR(lambda, 1.1304, 5e-5);
    EXPECT_NEAR(V_b, 700.5, 0.05);
    const double M_f = 23.5 * 60.0 * 0.8 * 60.0;
    const double M_pl = strip_plastic_moment({{-30, 0, 30, 0, 0.8}, {30, 0, 30, 60, 0.6}, {30, 60, -30, 60, 2.0},
                                              {-30, 60, -30, 0, 0.6}},
                                             1, 23.5);
    const double eta1 = 70000.0 / M_pl, eta3 = 400.0 / V_b;
    const double U_71 = eta1 + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
    ASSERT_GT(eta1, M_f / M_pl);
    for (const char* z : {"0", "0.005", "0.01"}) {
        char text[300];
        std::snprintf(text, sizeof text,
                      "KAST\n 1\n'KAST'\n 4\n 1 -30 0\n 2 30 %s\n 3 30 60\n 4 -30 60\n 4\n"
                      " 1 1 2 0.8\n 2 2 3 0.6\n 3 3 4 2.0\n 4 4 1 0.6\n",
                      z);
        const ProfileDescription desc{99, 0, kS235, 0};
        StahlNachweisRecord rec{};
        rec.M = 2 * EN;
        rec.S = 4 * EN;
        for (const auto& [V, M] : {std::pair{620.0, 450.0}, std::pair{400.0, 700.0}}) {
            SCOPED_TRACE(std::string("z ") + z + ", V " + std::to_string(V));
            FILE* store = std::tmpfile();
            ASSERT_TRUE(store);
            std::fputs(text, store);
            std::rewind(store);
            const double forces[8] = {0, 0, V, 0, M, 0, 0, 0};
            double R[10] = {};
            std::fflush(CurrentDetailStream);
            const long from = std::ftell(CurrentDetailStream);
            const int32_t st =
                Calc_Stahl_Nachweis(&kEN, &desc, "    KAST", &rec, forces, 1.0, R, 0, 0, store, nullptr);
            std::fclose(store);
            const std::string t = all_of(CurrentDetailStream).substr(std::size_t(std::max(0L, from)));
            EXPECT_TRUE(st & STAHL_ST_SHEAR_BUCKLING);
            EXPECT_NE(t.find(" = 97.7 > 72 "), std::string::npos) << t;
            if (M < 500.0) {
                EXPECT_NEAR(R[8], 620.0 / V_b, 1e-4) << t;
                EXPECT_EQ(interaction_number(t, "U = "), -1.0) << t;
            } else {
                // The top flange's centroid lies z / 2 lower: its distance
                // from the bottom flange's is 60 - z / 2.
                EXPECT_NEAR(interaction_number(t, "M\xCE\\f,Rd\xCEr = "),
                            0.01 * 23.5 * 48.0 * (60.0 - std::atof(z) / 2.0), 0.006) << t;
                EXPECT_NEAR(interaction_number(t, "U = "), U_71, 6e-4) << t;
            }
        }
    }
}

}  // namespace

namespace {

using namespace stchecktest;

// A stored section of closed walls: the nodes in order, wall k from node k
// to node k + 1 (the last back to the first) with thickness t[k] (cm).
std::string stored_ring(const char* name, const std::vector<std::pair<double, double>>& nodes,
                        const std::vector<double>& t)
{
    std::string s = std::string(name) + "\n 1\n'" + name + "'\n " + std::to_string(nodes.size()) + "\n";
    char line[120];
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        std::snprintf(line, sizeof line, " %zu %.6f %.6f\n", k + 1, nodes[k].first, nodes[k].second);
        s += line;
    }
    s += " " + std::to_string(nodes.size()) + "\n";
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        std::snprintf(line, sizeof line, " %zu %zu %zu %.4f\n", k + 1, k + 1, (k + 1) % nodes.size() + 1, t[k]);
        s += line;
    }
    return s;
}

// The number after key in the shear-buckling line of t; -1 without it.
double buckling_number(const std::string& t, const char* key)
{
    const std::size_t line = t.find("Schubbeulen (EN 1993-1-5)");
    if (line == std::string::npos)
        return -1.0;
    const std::size_t p = t.find(key, line);
    return p == std::string::npos ? -1.0 : std::atof(t.c_str() + p + std::strlen(key));
}

// A web that meets its flanges at a small angle is a web, and a fold of
// less than 0.1 rad holds no panel's edge. Trapezoidal box: top flange at
// z = 0, bottom flange (-5, h)-(5, h), both 2.0 cm, webs 200 cm x 1.3 cm at
// theta to V_z (h = 200 cos theta), S235, gamma 1.0. Each web meets the top
// flange at the acute angle alpha = 90° - theta (folded back by 180° -
// alpha: its panel's edge) and turns by alpha into the bottom flange: the
// support there is none below 0.1 rad, whole from 0.15 rad on and grows in
// between, so the web's panel runs on by a = min(1, max(0, 1 - (alpha -
// 0.1) / 0.05)) into the bottom flange and by a² into the other web. Clear
// lengths cut at each end by half the joined thickness times min(1, 2 sin
// alpha): web 200 - 2 min(1, 2 sin alpha), bottom flange 10 - 1.3 min(1, 2
// sin alpha); V_b,Rd = 2 chi_w(h) 23.5 * 1.3 * h_web cos theta / sqrt3 with
// h = h_web + a h_bottom + a² h_web. At 84.3° (alpha 0.0995 rad): h_w / t_w
// = (199.60 + 9.742 + 199.60) / 1.3 = 314.6, lambda_w 3.641, chi_w 0.2280,
// V_b,Rd = 159.4 kN; at 81.4° and below (alpha >= 0.15 rad) each web its
// own panel: at 81.4° h_w 199.40, lambda_w 1.775, 491.8 kN. V_z = 1.1
// V_b,Rd by hand: U 1.100 at every 0.1° from 60° to 89.4° (beyond, the
// flanges 2 cm thick lie less than their thickness apart, 200 cos theta <
// 2: plates on each other, no section).
TEST_F(SteelCheck, WebAtASmallAngleToItsFlangesBucklesInShear)
{
    auto hand = [](double theta, double* h_out = nullptr) {
        const double a = (90.0 - theta) * kPi / 180.0;
        const double k = std::min(1.0, 2.0 * std::sin(a));
        const double h_web = 200.0 - 2.0 * 1.0 * k, h_bottom = 10.0 - 1.3 * k;
        const double on = std::clamp(1.0 - (a - 0.1) / 0.05, 0.0, 1.0);
        const double h = h_web + on * h_bottom + on * on * h_web;
        if (h_out)
            *h_out = h;
        const double chi = chi_w(h / (86.4 * 1.3), 1.2);
        return 2.0 * chi * 23.5 * h_web * 1.3 / std::sqrt(3.0) * std::cos(theta * kPi / 180.0);
    };
    {
        double h = 0.0;
        const double V = hand(84.3, &h);
        EXPECT_NEAR((90.0 - 84.3) * kPi / 180.0, 0.0995, 5e-5);
        EXPECT_NEAR(10.0 - 1.3 * 2.0 * std::sin(5.7 * kPi / 180.0), 9.742, 5e-4);
        EXPECT_NEAR(h / 1.3, 314.6, 0.05);
        EXPECT_NEAR(h / (86.4 * 1.3), 3.641, 5e-4);
        EXPECT_NEAR(chi_w(h / (86.4 * 1.3), 1.2), 0.2280, 5e-5);
        EXPECT_NEAR(V, 159.4, 0.05);
        const double V_814 = hand(81.4, &h);
        EXPECT_NEAR(h, 199.40, 0.005);
        EXPECT_NEAR(h / (86.4 * 1.3), 1.775, 5e-4);
        EXPECT_NEAR(V_814, 491.8, 0.05);
    }
    EXPECT_GT(200.0 * std::cos(89.4 * kPi / 180.0), 2.0);
    EXPECT_LT(200.0 * std::cos(89.5 * kPi / 180.0), 2.0);
    for (int k = 600; k < 895; ++k) {
        const double theta = 0.1 * k, th = theta * kPi / 180.0;
        const double s = 200.0 * std::sin(th), h = 200.0 * std::cos(th);
        const std::string text = stored_ring("TRAPW", {{-5.0 - s, 0.0}, {5.0 + s, 0.0}, {5.0, h}, {-5.0, h}},
                                             {2.0, 1.3, 2.0, 1.3});
        const double V_hand = hand(theta);
        const StoredRun r = check_stored(text, "    TRAPW", kS235, 1.0, {0.0, 0.0, 1.1 * V_hand, 0.0, 0.0});
        const double V_b = buckling_number(r.text, "V\xCE\\b,Rd\xCEr = ");
        SCOPED_TRACE("theta " + std::to_string(theta) + ": " + r.text);
        ASSERT_TRUE(r.status & STAHL_ST_SHEAR_BUCKLING);
        EXPECT_NEAR(r.U, 1.1, 1e-4);
        EXPECT_NEAR(V_b, V_hand, 0.006);
    }
}

// A flange under a cross-fall stays a flange of M_f,Rd. The box of
// FlangeTiltedByRoundOffStaysAFlange (webs 60 x 0.6, bottom flange 60 x
// 2.0, S235, gamma 1.0) with its top flange 0.8 thick tilted by alpha: from
// (-30, 0) to (30, 60 tan alpha), V_z 560 kN, M_y 700 kNm. The top flange
// counts as a flange by 1 - 4 sin² alpha of its area (the second split;
// the first takes it whole only within 0.06°) and as a web by the rest:
// its clear length 60 / cos alpha - 2 * 0.3, lambda_w by it, share sin
// alpha along V_z; the webs 60 and 60 - 60 tan alpha long, clear by 0.4
// and 1.0. By hand at alpha (M_pl by strips, eta3 = V / V_bw,Rd with the
// flange's part taken for a flange left out, M_f,Rd = 23.5 * g A_top * (60
// - z / 2)): U_71 0.745 untilted (eta3 0.799, M_f,Rd 676.80 kNm), 0.751 at
// 1° (670.18), 0.766 at 3° (652.74: the flange's centroid z / 2 lower and
// the section shallower on one side); U_71 and M_f,Rd step by less than 3
// per mille for 0.1° up to 5° (a flange taken for a web of tiny share left
// M_f,Rd 0: U_71 = eta1 + (2 eta3 - 1)²).
TEST_F(SteelCheck, FlangeUnderACrossFallStaysAFlange)
{
    auto hand = [](double deg, double* M_f_out) {
        const double a = deg * kPi / 180.0, z = 60.0 * std::tan(a), L = 60.0 / std::cos(a);
        auto web = [](double clear, double t, double share) {
            return chi_w(clear / (86.4 * t), 1.2) * 23.5 * clear * t * share / std::sqrt(3.0);
        };
        const double v_left = web(60.0 - 0.4 - 1.0, 0.6, 1.0), v_right = web(60.0 - z - 0.4 - 1.0, 0.6, 1.0);
        const double v_top = web(L - 0.6, 0.8, std::sin(a));
        const double g = 1.0 - 4.0 * std::sin(a) * std::sin(a);
        const double V_bw = v_left + v_right + (1.0 - g) * v_top;
        const double M_pl =
            strip_plastic_moment({{-30, 0, 30, z, 0.8}, {30, z, 30, 60, 0.6}, {30, 60, -30, 60, 2.0}, {-30, 60, -30, 0, 0.6}},
                                 1, 23.5);
        const double M_f = 23.5 * std::min(g * L * 0.8, 120.0) * (60.0 - z / 2.0);
        const double eta1 = 70000.0 / M_pl, eta3 = 560.0 / V_bw;
        *M_f_out = M_f / 100.0;
        return eta1 + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
    };
    double M_f0 = 0.0, M_f = 0.0;
    const double U0 = hand(0.0, &M_f0);
    EXPECT_NEAR(U0, 0.745, 5e-4);
    EXPECT_NEAR(M_f0, 676.80, 0.005);
    EXPECT_NEAR(560.0 / (2.0 * chi_w(58.6 / (86.4 * 0.6), 1.2) * 23.5 * 58.6 * 0.6 / std::sqrt(3.0)), 0.799, 5e-4);
    EXPECT_NEAR(hand(1.0, &M_f), 0.751, 5e-4);
    EXPECT_NEAR(M_f, 670.18, 0.005);
    EXPECT_NEAR(hand(3.0, &M_f), 0.766, 5e-4);
    EXPECT_NEAR(M_f, 652.74, 0.005);
    double last_U = -1.0, last_M = -1.0;
    for (int k = 0; k <= 50; ++k) {
        const double deg = 0.1 * k, z = 60.0 * std::tan(deg * kPi / 180.0);
        const std::string text = stored_ring("KAST", {{-30.0, 0.0}, {30.0, z}, {30.0, 60.0}, {-30.0, 60.0}},
                                             {0.8, 0.6, 2.0, 0.6});
        const StoredRun r = check_stored(text, "    KAST", kS235, 1.0, {0.0, 0.0, 560.0, 700.0, 0.0});
        SCOPED_TRACE("alpha " + std::to_string(deg) + ": " + r.text);
        const double U = interaction_number(r.text, "U = ");
        const double M = interaction_number(r.text, "M\xCE\\f,Rd\xCEr = ");
        if (k % 10 == 0 || k == 5) {
            double M_h = 0.0;
            const double U_h = hand(deg, &M_h);
            EXPECT_NEAR(U, U_h, 6e-4);
            EXPECT_NEAR(M, M_h, 0.006);
        }
        if (k <= 30) {
            EXPECT_NEAR(U, U0, 0.03 * U0);
        }
        if (last_U > 0.0) {
            EXPECT_LE(std::fabs(U - last_U), 0.003 * U0);
            EXPECT_LE(std::fabs(M - last_M), 0.003 * M_f0);
        }
        last_U = U;
        last_M = M;
    }
}

// The clear length of a web is continuous in the angle at which it meets
// its flanges (half the joined thickness from 30° on, times 2 sin alpha
// below). The box of row (9) turned to V_y with webs at theta = 58° ... 62°
// to y (flange (0, -b)-(0, b), b = 5 + 60 tan theta, the other (60, -5)-(60,
// 5), 2.0 thick, webs 0.6), V_y 300 kN, M_z 400 kNm, classified: the
// check's U (the webs' c/t against the class-3 limit, about 1.9) changes
// smoothly: its steps over 0.1° differ by less than 1 per mille of U (the
// web stopping to lose half the flange's thickness at 60° made U step).
TEST_F(SteelCheck, ClearLengthOfAWebIsContinuousInItsAngleToTheFlange)
{
    std::vector<double> U;
    for (int k = 580; k <= 620; ++k) {
        const double theta = 0.1 * k, b = 5.0 + 60.0 * std::tan(theta * kPi / 180.0);
        const std::string text =
            stored_ring("TRAPY", {{0.0, -b}, {0.0, b}, {60.0, 5.0}, {60.0, -5.0}}, {2.0, 0.6, 2.0, 0.6});
        const StoredRun r = check_stored(text, "    TRAPY", kS235, 1.0, {0.0, 300.0, 0.0, 0.0, 400.0}, 1, kEN, 1);
        SCOPED_TRACE("theta " + std::to_string(theta) + ": " + r.text);
        EXPECT_TRUE(r.status & STAHL_ST_CLASS4);
        U.push_back(r.U);
        // The steps of U over 0.1° change by less than 1 per mille of U.
        const std::size_t m = U.size();
        if (m >= 3) {
            EXPECT_LE(std::fabs(U[m - 1] - 2.0 * U[m - 2] + U[m - 3]), 0.001 * U[m - 2]);
        }
    }
}

// Two stored sections of one name that differ only in the nodes' y are
// two sections. The trapezoidal box of row (6) (bottom flange (-5, 60)-(5,
// 60), flanges 2.0, webs 0.6, S235, gamma 1.0) stored as KASTEN with its
// top flange (-15, 0)-(15, 0) (webs at atan(10 / 60) = 9.5° to V_z) for
// member 1 and (-55, 0)-(55, 0) (39.8°) in another store for member 2, V_z
// 560 kN. Member 2 by hand: each web 78.10 long, clear 76.10, chi_w h_w =
// 0.83 * 86.4 t_w, in its plane 350.27 kN, V_b,Rd = 2 * 350.27 * cos 39.8°
// = 538.2 kN: U 1.041 (member 1's section: 2 * 350.27 * cos 9.5° = 691.0
// kN, U 0.810).
TEST_F(SteelCheck, StoredSectionsDifferingInTheNodesYAreTwoSections)
{
    const double per = 0.83 * 86.4 * 0.6 * 0.6 * 23.5 / std::sqrt(3.0);
    const double V_b1 = 2.0 * per * 60.0 / std::hypot(10.0, 60.0), V_b2 = 2.0 * per * 60.0 / std::hypot(50.0, 60.0);
    EXPECT_NEAR(per, 350.27, 0.005);
    EXPECT_NEAR(std::atan2(10.0, 60.0) * 180.0 / kPi, 9.5, 0.05);
    EXPECT_NEAR(std::atan2(50.0, 60.0) * 180.0 / kPi, 39.8, 0.05);
    EXPECT_NEAR(V_b1, 691.0, 0.05);
    EXPECT_NEAR(V_b2, 538.2, 0.05);
    EXPECT_NEAR(560.0 / V_b2, 1.041, 5e-4);
    EXPECT_NEAR(560.0 / V_b1, 0.810, 5e-4);
    auto box = [](double b) {
        return stored_ring("KASTEN", {{-b, 0.0}, {b, 0.0}, {5.0, 60.0}, {-5.0, 60.0}}, {2.0, 0.6, 2.0, 0.6});
    };
    const StoredRun m1 = check_stored(box(15.0), "    KASTEN", kS235, 1.0, {0.0, 0.0, 560.0, 0.0, 0.0});
    const StoredRun m2 = check_stored(box(55.0), "    KASTEN", kS235, 1.0, {0.0, 0.0, 560.0, 0.0, 0.0});
    EXPECT_NEAR(m1.U, 560.0 / V_b1, 1e-4) << m1.text;
    EXPECT_NEAR(m2.U, 560.0 / V_b2, 1e-4) << m2.text;
}

// A fold of less than 0.1 rad holds no panel's edge: a web kinked by it is
// one panel. Box: flanges (-30, 0)-(30, 0) and (30, 100)-(-30, 100) 2.0
// thick, left web straight, right web from (30, 0) over (30 + d, 30) to
// (30, 100), webs 0.6, S235, gamma 1.0. Each panel is far beyond 0.83 /
// eta, so chi_w h t = 0.83 * 86.4 t² and a straight web carries C = 0.83 *
// 86.4 * 0.36 * 23.5 / sqrt3 = 350.27 kN whatever its depth: d = 0,
// V_b,Rd = 2 C = 700.5 kN. d = 1.5: kink 0.0714 rad (4.1°), under 0.1 rad:
// the right web is one panel of 30.04 - 1.0 - 0.043 = 28.995 and 70.016 -
// 0.043 - 1.0 = 68.973 (the kink cuts 0.6 * 2 sin 0.0714 / 2), h_w 97.968,
// over its projection: C (28.995 * 30 / 30.04 + 68.973 * 70 / 70.016) /
// 97.968 = 0.99947 C, V_b,Rd 700.35 kN (the kink holding the panels gave
// 2.4196 C = 847.5 kN). From d = 0 to 2.0 (kinks up to 0.095 rad) V_b,Rd
// follows that one panel.
TEST_F(SteelCheck, WebKinkedBelowTheChainsFoldIsOnePanel)
{
    const double C = 0.83 * 86.4 * 0.36 * 23.5 / std::sqrt(3.0);
    auto hand = [&](double d) {
        const double L1 = std::hypot(d, 30.0), L2 = std::hypot(d, 70.0);
        const double kink = std::atan2(d, 30.0) + std::atan2(d, 70.0), cut = 0.6 * 2.0 * std::sin(kink) / 2.0;
        const double h1 = L1 - 1.0 - cut, h2 = L2 - cut - 1.0;
        return C * (1.0 + (h1 * 30.0 / L1 + h2 * 70.0 / L2) / (h1 + h2));
    };
    const double L1 = std::hypot(1.5, 30.0), L2 = std::hypot(1.5, 70.0);
    const double kink = std::atan2(1.5, 30.0) + std::atan2(1.5, 70.0), cut = 0.6 * 2.0 * std::sin(kink) / 2.0;
    const double h1 = L1 - 1.0 - cut, h2 = L2 - cut - 1.0;
    EXPECT_NEAR(C, 350.27, 0.005);
    EXPECT_NEAR(kink, 0.0714, 5e-5);
    EXPECT_NEAR(h1, 28.995, 5e-4);
    EXPECT_NEAR(h2, 68.973, 5e-4);
    EXPECT_NEAR((h1 * 30.0 / L1 + h2 * 70.0 / L2) / (h1 + h2), 0.99947, 5e-6);
    EXPECT_NEAR(hand(1.5), 700.35, 0.005);
    EXPECT_NEAR(hand(0.0), 700.54, 0.005);
    for (int k = 0; k <= 40; ++k) {
        const double d = 0.05 * k;
        const std::string text = stored_ring(
            "KNICK", {{-30.0, 0.0}, {30.0, 0.0}, {30.0 + d, 30.0}, {30.0, 100.0}, {-30.0, 100.0}}, {2.0, 0.6, 0.6, 2.0, 0.6});
        const StoredRun r = check_stored(text, "    KNICK", kS235, 1.0, {0.0, 0.0, 600.0, 0.0, 0.0});
        SCOPED_TRACE("d " + std::to_string(d) + ": " + r.text);
        EXPECT_NEAR(buckling_number(r.text, "V\xCE\\b,Rd\xCEr = "), hand(d), 0.006);
    }
}

// The webs of a cell are the same whatever line its list starts from. A
// flat six-sided cell, nodes (-30, 0), (30, 0), (60, 1.8), (30, 3.6),
// (-30, 3.6), (-60, 1.8), plates 0.4 thick, S235, gamma 1.0, V_y: its
// lines turn by beta = atan(0.06) = 0.0599 rad at the long sides' ends
// (under the 0.1 rad from which a fold holds a panel) and by pi - 2 beta
// at the tips. Three lines go along +y one after another (FA, AB, BC),
// three along -y: each three one web and one panel from tip to tip. Clear
// lengths (cut at each end by half the joined 0.4 times min(1, 2 sin of
// the angle between the lines)): AB 60 - 0.4 * 2 sin beta = 59.952, the
// short sides hypot(30, 1.8) - 0.2 (2 sin beta + 2 sin 2 beta) = 29.982;
// the panel 119.916 long, chi_w t_w = 0.83 * 86.4 * 0.16 / 119.916 =
// 0.09568 cm over 59.952 + 2 * 29.982 * cos beta = 119.809 cm: per web
// 0.09568 * 119.809 * 23.5 / sqrt3 = 155.5 kN, V_b,Rd 311.1 kN, for the
// list started at each of the six nodes in either sense.
TEST_F(SteelCheck, WebsOfACellDoNotDependOnTheLinesOrder)
{
    const double beta = std::atan(0.06);
    const double h_ab = 60.0 - 0.4 * 2.0 * std::sin(beta);
    const double h_bc = std::hypot(30.0, 1.8) - 0.2 * (2.0 * std::sin(beta) + 2.0 * std::sin(2.0 * beta));
    const double panel = h_ab + 2.0 * h_bc;
    const double q = chi_w(panel / (86.4 * 0.4), 1.2) * 0.4;
    const double proj = h_ab + 2.0 * h_bc * std::cos(beta);
    const double V_hand = 2.0 * q * proj * 23.5 / std::sqrt(3.0);
    EXPECT_NEAR(beta, 0.0599, 5e-5);
    EXPECT_NEAR(h_ab, 59.952, 5e-4);
    EXPECT_NEAR(h_bc, 29.982, 5e-4);
    EXPECT_NEAR(panel, 119.916, 5e-4);
    EXPECT_NEAR(q, 0.83 * 86.4 * 0.16 / panel, 1e-12);
    EXPECT_NEAR(q, 0.09568, 5e-6);
    EXPECT_NEAR(proj, 119.809, 5e-4);
    EXPECT_NEAR(V_hand / 2.0, 155.5, 0.05);
    EXPECT_NEAR(V_hand, 311.1, 0.05);
    const std::vector<std::pair<double, double>> nodes = {{-30.0, 0.0}, {30.0, 0.0}, {60.0, 1.8},
                                                          {30.0, 3.6}, {-30.0, 3.6}, {-60.0, 1.8}};
    for (int sense = 0; sense < 2; ++sense) {
        for (std::size_t first = 0; first < nodes.size(); ++first) {
            std::vector<std::pair<double, double>> list;
            for (std::size_t k = 0; k < nodes.size(); ++k) {
                const std::size_t i = sense == 0 ? (first + k) % 6 : (first + 6 - k) % 6;
                list.push_back(nodes[i]);
            }
            const std::string text = stored_ring("ZELLE", list, std::vector<double>(6, 0.4));
            const StoredRun r = check_stored(text, "    ZELLE", kS235, 1.0, {0.0, 500.0, 0.0, 0.0, 0.0}, 1);
            SCOPED_TRACE("sense " + std::to_string(sense) + ", first node " + std::to_string(first) + ": " + r.text);
            EXPECT_TRUE(r.status & STAHL_ST_SHEAR_BUCKLING);
            EXPECT_NEAR(buckling_number(r.text, "V\xCE\\b,Rd\xCEr = "), V_hand, 0.006);
            EXPECT_NEAR(r.U, 500.0 / V_hand, 1e-4);
        }
    }
}

// A web kinked by more than a plate chain joins is still one web, and the
// kink's support grows continuously beyond 0.1 rad. The box of
// WebKinkedBelowTheChainsFoldIsOnePanel with the right web's upper panel
// 0.35 thick, kinked at (30 + d, 30) by phi = atan(d / 30) + atan(d / 70)
// from 0.08 to 0.12 rad (the chain of the class splits at 0.1 rad). By
// hand: the left web C = 350.27 kN; the right web's walls clear by 1.0 at
// the flanges and by 0.6 sin phi (upper) and 0.35 sin phi (lower) at the
// kink, h1 and h2; each panel runs on into the other by on = min(1, max(0,
// 1 - (phi - 0.1) / 0.05)) (h1 + on h2, h2 + on h1), chi_w t_w of each,
// the weakest (the upper, 0.35 thick) holding the flow over both
// projections: at 0.1 rad (d 2.103, on 1) one panel 98.01 long, chi_w t_w
// 0.08963 cm, projection 97.91 cm, V_b,Rd 469.3 kN; at 0.12 rad (d 2.524,
// on 0.6) panels 70.44 and 86.42, chi_w t_w 0.12472 and 0.29872 cm, V_b,Rd
// 515.9 kN (with a fold held fully from 0.14 rad on, on 0.5: 533.9 kN).
// V_b,Rd follows the hand value at every step.
TEST_F(SteelCheck, WebKinkedBeyondItsChainIsOneWeb)
{
    const double C = 0.83 * 86.4 * 0.36 * 23.5 / std::sqrt(3.0);
    auto kink = [](double d) { return std::atan2(d, 30.0) + std::atan2(d, 70.0); };
    auto offset = [&](double phi) {
        double lo = 0.0, hi = 10.0;
        for (int i = 0; i < 100; ++i)
            (kink(0.5 * (lo + hi)) < phi ? lo : hi) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    };
    // width: the band over which the kink's support grows beyond 0.1 rad.
    auto hand = [&](double d, double width, double* q_out = nullptr, double* h_out = nullptr) {
        const double phi = kink(d), L1 = std::hypot(d, 30.0), L2 = std::hypot(d, 70.0);
        const double h1 = L1 - 1.0 - 0.6 * std::sin(phi), h2 = L2 - 0.35 * std::sin(phi) - 1.0;
        const double on = std::clamp(1.0 - (phi - 0.1) / width, 0.0, 1.0);
        const double H1 = h1 + on * h2, H2 = h2 + on * h1;
        const double q1 = chi_w(H1 / (86.4 * 0.35), 1.2) * 0.35, q2 = chi_w(H2 / (86.4 * 0.6), 1.2) * 0.6;
        if (q_out) {
            q_out[0] = q1;
            q_out[1] = q2;
        }
        if (h_out) {
            h_out[0] = H1;
            h_out[1] = H2;
        }
        return C + std::min(q1, q2) * (h1 * 30.0 / L1 + h2 * 70.0 / L2) * 23.5 / std::sqrt(3.0);
    };
    {
        double q[2], h[2];
        const double d = offset(0.1);
        EXPECT_NEAR(C, 350.27, 0.005);
        EXPECT_NEAR(d, 2.103, 5e-4);
        EXPECT_NEAR(hand(d, 0.05, q, h), 469.3, 0.05);
        EXPECT_NEAR(h[0], 98.01, 0.005);
        EXPECT_NEAR(h[1], 98.01, 0.005);
        EXPECT_NEAR(q[0], 0.08963, 5e-6);
        EXPECT_NEAR(q[0], 0.83 * 86.4 * 0.35 * 0.35 / h[0], 1e-12);
        const double d12 = offset(0.12);
        EXPECT_NEAR(d12, 2.524, 5e-4);
        EXPECT_NEAR(hand(d12, 0.05, q, h), 515.9, 0.05);
        EXPECT_NEAR(h[0], 70.44, 0.005);
        EXPECT_NEAR(h[1], 86.42, 0.005);
        EXPECT_NEAR(q[0], 0.12472, 5e-6);
        EXPECT_NEAR(q[1], 0.29872, 5e-6);
        EXPECT_NEAR(hand(d12, 0.04), 533.9, 0.05);
    }
    for (int k = 0; k <= 20; ++k) {
        const double phi = 0.08 + 0.002 * k, d = offset(phi);
        const std::string text =
            stored_ring("KNICK2", {{-30.0, 0.0}, {30.0, 0.0}, {30.0 + d, 30.0}, {30.0, 100.0}, {-30.0, 100.0}},
                        {2.0, 0.35, 0.6, 2.0, 0.6});
        const StoredRun r = check_stored(text, "    KNICK2", kS235, 1.0, {0.0, 0.0, 600.0, 0.0, 0.0});
        SCOPED_TRACE("phi " + std::to_string(phi) + ": " + r.text);
        EXPECT_NEAR(buckling_number(r.text, "V\xCE\\b,Rd\xCEr = "), hand(d, 0.05), 0.006);
    }
}

}  // namespace
