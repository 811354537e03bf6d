// Section check cases for behaviours of the class limits, the plastic
// interaction and web shear buckling, each with its hand value after EN
// 1993-1-1, EN 1993-1-2, EN 1993-1-5, EN 1999-1-1 and DIN 18800-1, in the
// centre-line model and (in a child process, the switch stays on) in the
// outline model: an outstand compressed most at its root with psi < 0, the
// factor 0.85 on epsilon in fire, the alpha exponents of a plastic
// outstand, the second condition of 6.2.9.1(4) with the web reduced for
// shear, the DIN 18800-1 outstand limit raised by the stress, and webs
// inclined to the shear force (a stored trapezoidal box). Welded sections
// are parametric (type 1 I: h, b, t_w, t_f; type 2 T: h, b, t_w, t_f; cm);
// forces kN, kNm; strengths kN/cm².
#include "steel/tests/stcheck_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kAW6082_20 = 85;   // "6082 T6 <= 20": f_o 250, f_u 295, E 70 000
constexpr int32_t kDinS235 = 0;      // DIN table "S235JR (St37-2)": f_y 240 up to 40 mm
const QuerschnittFlags kAlu{2, 0};
const QuerschnittFlags kFire{1, 0x10000};   // EN 1993, accidental check (code 214)

// The stored trapezoidal box: top flange (-30, 0)-(30, 0), bottom flange
// (-5, 60)-(5, 60), both 2.0 thick, webs (+-30, 0)-(+-5, 60) 0.6 thick (cm,
// z downwards).
const char* const kTrapez = "TRAP\n 1\n'TRAP'\n 4\n 1 -30 0\n 2 30 0\n 3 5 60\n 4 -5 60\n 4\n"
                            " 1 1 2 2.0\n 2 2 3 0.6\n 3 3 4 2.0\n 4 4 1 0.6\n";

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
};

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
    return c;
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
        const double forces[8] = {k.N, 0, k.V, 0, k.M_y, 0, 0, 0};
        double R[10];
        std::fflush(CurrentDetailStream);
        const long from = std::ftell(CurrentDetailStream);
        const int32_t st = Calc_Stahl_Nachweis(&k.flags, &d, k.store ? "    TRAP" : "    ", &rec, forces, k.gamma, R,
                                               0, 0, store, nullptr);
        if (store)
            std::fclose(store);
        const std::string t = all_of(CurrentDetailStream).substr(std::size_t(std::max(0L, from)));
        const bool ok = std::fabs(R[8] - k.hand) <= 1e-4 * k.hand && (st & k.bits) == k.bits && !(st & k.clear) &&
                        ((st & STAHL_ST_CLASS4) != 0) == k.class4 &&
                        (k.M_red == 0.0 || std::fabs(R[5] - k.M_red) <= 1e-4 * k.M_red) &&
                        (!k.text || t.find(k.text) != std::string::npos);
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
