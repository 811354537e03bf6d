// Section check cases at the limits the norms set for compressed parts,
// slender webs and the aluminium yield criterion, each with its hand value
// after EN 1993-1-1, EN 1993-1-5 and EN 1999-1-1, in the centre-line model
// and (in a child process, the switch stays on) in the outline model.
// Welded I sections are parametric type 1 (h, b, t_w, t_f in cm), tubes
// type 7 (D, t); forces kN, kNm; strengths kN/cm².
#include "steel/tests/stcheck_fixture.h"

#include <array>
#include <string>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kS355 = 7;      // EN table "S355"
constexpr int32_t kS460 = 12;     // EN table "S460 N/NL"
constexpr int32_t kAW6082 = 42;   // "6082 T6/T651 <= 6": f_o 260, f_u 310
constexpr int32_t kAW5083 = 32;   // "5083 H12": f_o 250, buckling class B
const QuerschnittFlags kAlu{2, 0};

// A tube as the model takes it: 16 chords on the mean radius.
struct Chords {
    double D, t;
    double r() const { return (D - t) / 2.0; }
    double c() const { return 2.0 * r() * std::sin(kPi / 16.0); }
    double A() const { return 16.0 * c() * t; }
    double I() const { return t * c() * 16.0 * r() * r() * (1.0 + std::cos(kPi / 8.0) / 2.0) / 3.0; }
    double z_out() const { return r() + t / 2.0 * std::cos(kPi / 16.0); }   // outer face of the top chord
};

// Web shear buckling, non-rigid end post: chi_w (rho_v) = eta up to
// lambda_w = 0.83 / eta, else 0.83 / lambda_w.
double chi_w(double lambda, double eta) { return lambda < 0.83 / eta ? eta : 0.83 / lambda; }

struct Case {
    const char* name;
    QuerschnittFlags flags;
    int32_t grade, type, shape;
    double d0, d1, d2, d3;        // dimensions of the description
    float s[6];                   // values of the interaction (m, kN/m²), M = 1 when given
    int32_t S;                    // elastic option bits
    double N, V, M, gamma;
    double hand;                  // U by hand
    int32_t bits;                 // status bits that must be set
    int32_t K = 0, R = 0;         // classification, relaxation and buckling bits
    bool class4 = false;          // beyond a class-3 limit
    double M_z = 0.0;             // kNm about the weak axis: checked spatially when not 0
    double d4 = 0.0, d5 = 0.0;    // fifth and sixth dimension (general I, type 13)
};

// The hand values.
std::vector<Case> cases()
{
    std::vector<Case> c;
    auto I_values = [](const WeldedI& p, double f) {
        return std::array<float, 6>{float(p.A() * 1e-4), float(p.hw() * 1e-2), float(p.tw * 1e-2),
                                    float(p.Wpl() * 1e-6), float(f * 1.0e4), 0.0f};   // f kN/cm² to kN/m²
    };
    auto add_I = [&](const char* name, int32_t grade, const WeldedI& p, double f, bool plastic, int32_t S, double N,
                     double V, double M, double hand, int32_t bits) {
        Case k{name, kEN, grade, 1, plastic ? 1 : 0, p.h, p.b, p.tw, p.tf, {}, S, N, V, M, 1.0, hand, bits};
        if (plastic) {
            const auto s = I_values(p, f);
            std::copy(s.begin(), s.end(), k.s);
        }
        c.push_back(k);
    };

    // (1a) A flange compressed only under the plastic stresses. Welded I
    // 1320/238/30/12.3, S355 (f_y 35.5 for t <= 40 mm), N = +10 197.7 kN,
    // M = 2 006.6 kNm, interaction of the I. A = 2 * 23.8 * 1.23 + 129.54 *
    // 3.0 = 447.17 cm²; plastic: compressed area (A - N / f_y) / 2 = 79.95
    // cm² > the flange's 29.27: the top flange is wholly compressed, c/t =
    // (238 - 30) / 2 / 12.3 = 8.455 > 10 eps = 8.136: class 3 (elastically
    // the whole section is in tension, sigma_min = 22.81 - 16.68 = 6.12).
    // Elastic: sigma = N / A + M / W = 22.805 + 16.685 = 39.49, U = 1.1124.
    {
        const WeldedI p{132.0, 23.8, 3.0, 1.23};
        const double U = (10197.7 / p.A() + 200660.0 / p.W()) / 35.5;
        EXPECT_NEAR(0.5 * (p.A() - 10197.7 / 35.5), 79.95, 0.005);
        EXPECT_NEAR(U, 1.1124, 5e-5);
        add_I("1a flange compressed plastically", kS355, p, 35.5, true, 0, 10197.7, 0.0, 2006.6, U,
              STAHL_ST_PLASTIC_CLASS3);
    }
    // (1b) Welded I 400/300/10/12, S235, N = +1 416.6 kN, M = 185.3 kNm:
    // compressed area (109.6 - 1 416.6 / 23.5) / 2 = 24.66 cm², 0.822 cm
    // deep in the top flange (30 cm wide); c/t = 145 / 12 = 12.08 > 10:
    // class 3. sigma = 12.925 + 18 530 / 1 576.8 = 24.677, U = 1.0501.
    {
        const WeldedI p{40.0, 30.0, 1.0, 1.2};
        const double U = (1416.6 / p.A() + 18530.0 / p.W()) / 23.5;
        EXPECT_NEAR(0.5 * (p.A() - 1416.6 / 23.5) / 30.0, 0.822, 5e-4);
        EXPECT_NEAR(U, 1.0501, 5e-5);
        add_I("1b axis in the flange", kS235, p, 23.5, true, 0, 1416.6, 0.0, 185.3, U, STAHL_ST_PLASTIC_CLASS3);
    }
    // (1c) CHS 329.9 x 7.14, S460 (f_y 46.0), N = +2 327.8 kN, M = 81.56
    // kNm, interaction of the tube: elastically all in tension, plastically
    // compressed; D/t = 46.20 > 70 eps² = 35.76: class 3 (no class-3 limit
    // without elastic compression). Elastic on the model's chords (A =
    // 71.934 cm², I = 9 129.4 cm⁴ at the outer face 16.488 cm): sigma =
    // 32.360 + 14.730, U = 1.0237 (on the ring, A 72.40 cm² and W 571.8 cm³:
    // 1.009).
    {
        const Chords ch{32.99, 0.714};
        const double U = (2327.8 / ch.A() + 8156.0 * ch.z_out() / ch.I()) / 46.0;
        EXPECT_NEAR(ch.A(), 71.934, 5e-4);
        EXPECT_NEAR(U, 1.0237, 5e-5);
        const double W_ring = kPi * (std::pow(32.99, 4) - std::pow(32.99 - 1.428, 4)) / (32.0 * 32.99);
        EXPECT_NEAR((2327.8 / (kPi * (32.99 - 0.714) * 0.714) + 8156.0 / W_ring) / 46.0, 1.009, 5e-4);
        Case k{"1c tube", kEN, kS460, 7, 5, 32.99, 0.0, 0.714, 0.0,
               {float(2.0 * ch.r() * 1e-2), float(0.714e-2), 0.0f, 0.0f, 460000.0f, float(W_ring)}, 0,
               2327.8, 0.0, 81.56, 1.0, U, STAHL_ST_PLASTIC_CLASS3};
        c.push_back(k);
    }
    // (2) Welded I 309/417/7.6/23.6, S355, N = +3 024.4 kN, M = 657.6 kNm.
    // The plastic axis on the plates: compressed area (216.72 - 85.19) / 2
    // = 65.76 cm², 1.577 cm = 0.668 t_f deep in the top flange (41.7 cm);
    // elastically that flange is compressed too (sigma = 13.96 - 24.60 =
    // -10.64 at its face). c/t = 204.7 / 23.6 = 8.674 > 8.136: class 3,
    // sigma = 13.955 + 24.596, U = 1.0859.
    {
        const WeldedI p{30.9, 41.7, 0.76, 2.36};
        const double U = (3024.4 / p.A() + 65760.0 / p.W()) / 35.5;
        EXPECT_NEAR(0.5 * (p.A() - 3024.4 / 35.5) / (41.7 * 2.36), 0.668, 5e-4);
        EXPECT_NEAR(U, 1.0859, 5e-5);
        add_I("2 axis inside the flange", kS355, p, 35.5, true, 0, 3024.4, 0.0, 657.6, U, STAHL_ST_PLASTIC_CLASS3);
    }
    // (3) Welded I 1000/300/8/20, S235, interaction of the I, V = 1 100 kN
    // beyond V_pl (the interaction fails, the elastic check takes over): h_w
    // / t_w = 120 > 60, lambda_w = 96 / (86.4 * 0.8) = 1.3889, chi_w =
    // 0.5976, V_b,Rd = 0.5976 * 23.5 * 96 * 0.8 / sqrt3 = 622.70 kN, U =
    // 1.7665.
    {
        const WeldedI p{100.0, 30.0, 0.8, 2.0};
        const double lam = 96.0 / (86.4 * 0.8);
        const double V_b = chi_w(lam, 1.2) * 23.5 * 96.0 * 0.8 / std::sqrt(3.0);
        EXPECT_NEAR(V_b, 622.70, 0.005);
        add_I("3 shear buckling after a failed interaction", kS235, p, 23.5, true, 0, 0.0, 1100.0, 0.0,
              1100.0 / V_b, STAHL_ST_SHEAR_BUCKLING | STAHL_ST_FAIL_INTERACTION);
    }
    // (4) EN 1993-1-5 7.1. Welded I 1691/299/21.5/17.1, S460 (f_y 46.0),
    // V = 6 254.5 kN, M = 7 883.2 kNm, sigma_v checked. h_w = 165.68 cm,
    // h_w / t_w = 77.06 > 72 eps / 1.2 = 42.89 (eps 0.7148); lambda_w =
    // 165.68 / (86.4 * 2.15 * 0.7148) = 1.2479, chi_w = 0.6651, V_bw,Rd =
    // 0.6651 * 46 * 165.68 * 2.15 / sqrt3 = 6 292.5 kN, eta3 = 0.9940.
    // M_pl,Rd = W_pl f_y = (29.9 * 1.71 * 167.39 + 2.15 * 165.68² / 4) * 46
    // = 10 723.9 kNm, M_f,Rd = 29.9 * 1.71 * 46 * 167.39 = 3 936.9 kNm
    // (ratio 0.3671), eta1 = 0.7351 >= 0.3671: U = 0.7351 + 0.6329 *
    // 0.9879² = 1.3528.
    {
        const WeldedI p{169.1, 29.9, 2.15, 1.71};
        const double eps = std::sqrt(235.0 / 460.0);
        const double V_bw = chi_w(p.hw() / (86.4 * p.tw * eps), 1.2) * 46.0 * p.hw() * p.tw / std::sqrt(3.0);
        const double M_pl = p.Wpl() * 46.0, M_f = p.b * p.tf * 46.0 * (p.h - p.tf);
        const double eta1 = 788320.0 / M_pl, eta3 = 6254.5 / V_bw;
        const double U = eta1 + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
        EXPECT_NEAR(V_bw, 6292.5, 0.05);
        EXPECT_NEAR(M_f / M_pl, 0.3671, 5e-5);
        EXPECT_NEAR(U, 1.3528, 5e-5);
        add_I("4 bending and shear of a slender web", kS460, p, 46.0, false, 4, 0.0, 6254.5, 7883.2, U,
              STAHL_ST_SHEAR_BUCKLING);
    }
    // (4b) The same girder with N = -3 000 kN and M = 6 000 kNm (7.1(4)):
    // the plastic axis stays in the web, e = N / (2 t_w f_y) = 15.167 cm from
    // its centre: M_N,Rd = M_pl,Rd - f_y t_w e² = 10 723.9 - 227.5 = 10 496.4
    // kNm; M_f,Rd times 1 - 3 000 / (2 * 51.129 * 46) = 0.3622 (5.4(2)):
    // 1 425.9 kNm. eta1 = 0.5716 >= 0.1359: U = 0.5716 + 0.8641 * 0.9879²
    // = 1.4150.
    {
        const WeldedI p{169.1, 29.9, 2.15, 1.71};
        const double eps = std::sqrt(235.0 / 460.0);
        const double V_bw = chi_w(p.hw() / (86.4 * p.tw * eps), 1.2) * 46.0 * p.hw() * p.tw / std::sqrt(3.0);
        const double e = 3000.0 / (2.0 * p.tw * 46.0);
        EXPECT_LT(e, p.hw() / 2.0);
        const double M_N = p.Wpl() * 46.0 - 46.0 * p.tw * e * e;
        const double M_f = p.b * p.tf * 46.0 * (p.h - p.tf) * (1.0 - 3000.0 / (2.0 * p.b * p.tf * 46.0));
        const double eta1 = 600000.0 / M_N, eta3 = 6254.5 / V_bw;
        const double U = eta1 + (1.0 - M_f / M_N) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
        EXPECT_NEAR(M_N, 1049640.0, 5.0);
        EXPECT_NEAR(U, 1.4150, 5e-5);
        add_I("4b bending, shear and normal force", kS460, p, 46.0, false, 4, -3000.0, 6254.5, 6000.0, U,
              STAHL_ST_SHEAR_BUCKLING);
    }
    // (5) Shear stresses of the plates (EN 1993-1-1 6.2.6(4)). Welded I
    // 1076/128/28.1/31.6, S355, N = -389.3 kN, V = 4 530 kN: at the centre
    // of the web S = 12.8 * 3.16 * 52.22 + 2.81 * 50.64² / 2 = 5 715.2 cm³,
    // I = 463 939 cm⁴, tau = 4 530 * 5 715.2 / (463 939 * 2.81) = 19.859,
    // sigma = -389.3 / 365.49 = -1.065; sigma_v = 34.414, U = 0.9694 (the
    // centre lines: tau 19.660, U 0.9597).
    {
        const WeldedI p{107.6, 12.8, 2.81, 3.16};
        const double tau = 4530.0 * p.S0() / (p.I() * p.tw), sigma = -389.3 / p.A();
        const double U = std::sqrt(sigma * sigma + 3.0 * tau * tau) / 35.5;
        EXPECT_NEAR(U, 0.9694, 5e-5);
        add_I("5 shear stresses of the plates", kS355, p, 35.5, false, 4, -389.3, 4530.0, 0.0, U, 0);
    }
    // (5b) psi at the ends of the clear width. Welded I 600/300/8/20, S235,
    // N = -1 020 kN, M = 370 kNm, classified with flexural buckling
    // verified (Table 5.2 without the raise of eps, 5.5.2(10)). WeldedI: A =
    // 164.8 cm², I = 112 667.7 cm⁴; web c = 56 cm, c/t = 70. At the ends of
    // c (z = -+28): sigma = -6.1893 -+ 9.1953 = -15.385 / +3.006, psi =
    // -0.19538, limit 42 / (0.67 + 0.33 psi) = 69.362: ratio 1.0092, class
    // 4, U = 1.0092 (read at the flange axes, z = -+29: psi -0.21220, limit
    // 70.003, ratio 0.99996, class 3; the elastic U is 0.683).
    {
        const WeldedI p{60.0, 30.0, 0.8, 2.0};
        const double s_N = -1020.0 / p.A(), s_M = 37000.0 * 28.0 / p.I();
        const double psi = (s_N + s_M) / (s_N - s_M);
        const double r = 70.0 / (42.0 / (0.67 + 0.33 * psi));
        EXPECT_NEAR(psi, -0.19538, 5e-6);
        EXPECT_NEAR(r, 1.0092, 5e-5);
        const double s_M29 = 37000.0 * 29.0 / p.I();
        EXPECT_LT(70.0 / (42.0 / (0.67 + 0.33 * (s_N + s_M29) / (s_N - s_M29))), 1.0);
        Case k{"5b psi at the ends of c", kEN, kS235, 1, 0, p.h, p.b, p.tw, p.tf, {}, 4, -1020.0, 0.0, 370.0, 1.0,
               r, STAHL_ST_CLASS4 | STAHL_ST_BUCKLING_IN};
        k.K = 1;
        k.R = 0x100;
        k.class4 = true;
        c.push_back(k);
    }
    // (5c) A web with more tension than compression (EN 1993-1-1 Table 5.2,
    // psi <= -1: 62 eps_c (1 - psi) sqrt(-psi), eps raised by 5.5.2(9)).
    // Welded I 1728/241/7.9/16.6, S235, N = +401.47 kN, M = 1 743.572 kNm:
    // A = 213.90 cm², I = 906 357 cm⁴, web c = 169.48 cm, c/t = 214.53. At
    // the ends of c (z = -+84.74): sigma = 1.8769 -+ 16.302, psi = -1.2602;
    // the compression 14.425 kN/cm² < 23.5 raises eps to 1.2764: limit
    // 200.80, ratio 1.0684, class 4, U = 1.0684 (the elastic U is 0.627).
    {
        const WeldedI p{172.8, 24.1, 0.79, 1.66};
        const double cw = p.hw(), s_N = 401.47 / p.A(), s_M = 174357.2 * (cw / 2.0) / p.I();
        const double psi = (s_N + s_M) / (s_N - s_M), s_c = s_M - s_N;
        const double limit = 62.0 * std::sqrt(23.5 / s_c) * (1.0 - psi) * std::sqrt(-psi);
        EXPECT_NEAR(cw / p.tw, 214.53, 5e-3);
        EXPECT_NEAR(psi, -1.2602, 5e-5);
        EXPECT_NEAR(limit, 200.80, 5e-3);
        EXPECT_NEAR(cw / p.tw / limit, 1.0684, 5e-5);
        Case k{"5c web with psi below -1, class 4", kEN, kS235, 1, 0, p.h, p.b, p.tw, p.tf, {}, 4, 401.47, 0.0,
               1743.572, 1.0, cw / p.tw / limit, STAHL_ST_CLASS4};
        k.K = 1;
        k.class4 = true;
        c.push_back(k);
    }
    // (5d) The same in aluminium (EN 1999-1-1 6.1.4.3, psi < -1: eta = 0.80 /
    // (1 - psi); Table 6.2, class B, welded internal part: beta_3 = 15 eps).
    // Welded I 423/75/4.5/10.7, 5083 H12 (f_o 25.0, eps 1), gamma_M1 1.1,
    // N = +207.64 kN, M = 50.039 kNm: web c = 40.16 cm, c/t = 89.24; at its
    // ends sigma = 6.0852 -+ 10.862, psi = -3.548, eta = 0.1759, beta =
    // 15.70 > 15: ratio 1.0465, class 4, U = 1.0465 (the elastic U is 0.77).
    {
        const WeldedI p{42.3, 7.5, 0.45, 1.07};
        const double cw = p.hw(), s_N = 207.64 / p.A(), s_M = 5003.9 * (cw / 2.0) / p.I();
        const double psi = (s_N + s_M) / (s_N - s_M), eta = 0.80 / (1.0 - psi);
        EXPECT_NEAR(psi, -3.548, 5e-4);
        EXPECT_NEAR(eta, 0.1759, 5e-5);
        EXPECT_NEAR(eta * cw / p.tw, 15.70, 5e-3);
        EXPECT_NEAR(eta * cw / p.tw / 15.0, 1.0465, 5e-5);
        Case k{"5d aluminium web with psi below -1, class 4", kAlu, kAW5083, 1, 0, p.h, p.b, p.tw, p.tf, {}, 4, 207.64,
               0.0, 50.039, 1.1, eta * cw / p.tw / 15.0, STAHL_ST_CLASS4};
        k.K = 1;
        k.class4 = true;
        c.push_back(k);
    }
    // (6) Aluminium web in shear (EN 1999-1-1 6.5.5, 6.7.4.2, non-rigid end
    // post). Welded I 600/150/4/6, EN AW-6082 T6 (f_o 26.0, f_u 31.0, E
    // 7 000), gamma_M1 1.1, V = 200 kN: h_w / t_w = 58.8 / 0.4 = 147 > 39
    // sqrt(250 / 260) = 38.24; eta = 0.7 + 0.35 * 310 / 260 = 1.1173;
    // lambda_w = 0.35 * 147 * sqrt(260 / 70 000) = 3.1356 > 0.83 / eta:
    // rho_v = 0.83 / 3.1356 = 0.2647; V_w,Rd = 0.2647 * 0.4 * 58.8 * 26.0 /
    // (sqrt3 * 1.1) = 84.96 kN, U = 2.3541.
    {
        const double eta = 0.7 + 0.35 * 310.0 / 260.0;
        const double lam = 0.35 * 147.0 * std::sqrt(260.0 / 70000.0);
        const double V_w = chi_w(lam, eta) * 0.4 * 58.8 * 26.0 / (std::sqrt(3.0) * 1.1);
        EXPECT_NEAR(lam, 3.1356, 5e-5);
        EXPECT_NEAR(V_w, 84.96, 0.005);
        c.push_back(Case{"6 aluminium web in shear", kAlu, kAW6082, 1, 0, 60.0, 15.0, 0.4, 0.6, {}, 4, 0.0, 200.0,
                         0.0, 1.1, 200.0 / V_w, STAHL_ST_SHEAR_BUCKLING});
    }
    // (7) The aluminium yield criterion (EN 1999-1-1 (6.15)): with sigma_z
    // = 0 it is sigma_v <= f_o / gamma_M1, C only on the cross term. CHS 150
    // x 5, EN AW-6082 T6, gamma 1.1, N = -500 kN: on the model's chords A =
    // 22.630 cm², sigma = 22.094, U = 22.094 / 23.636 = 0.9348 (not / sqrt(1.2):
    // 0.8533).
    {
        const Chords ch{15.0, 0.5};
        const double U = 500.0 / ch.A() / (26.0 / 1.1);
        EXPECT_NEAR(U, 0.9348, 5e-5);
        c.push_back(Case{"7 aluminium yield criterion", kAlu, kAW6082, 7, 0, 15.0, 0.0, 0.5, 0.0, {}, 4, -500.0, 0.0,
                         0.0, 1.1, U, 0});
    }
    // (8) The raise of eps by the reference stress f_y / gamma_M0 (EN
    // 1993-1-1 5.5.2(9)) with gamma_M0 = 1.1. Welded box 460.5/295.2/7.8/
    // 14.7 (h, b, webs t_w, flanges t_f), S235, N = -2 175.42 kN, V = -10.87
    // kN, M = 63.333 kNm. Plates: h_w = 46.05 - 2 * 1.47 = 43.11 cm, A = 2 *
    // 29.52 * 1.47 + 2 * 0.78 * 43.11 = 154.040 cm², I = 2 * (29.52 * 1.47³
    // / 12 + 29.52 * 1.47 * 22.29²) + 2 * 0.78 * 43.11³ / 12 = 53 551.6 cm⁴.
    // At the ends of the webs' clear depth (z = -+21.555): sigma = -14.1224
    // -+ 6 333.3 * 21.555 / I = -14.1224 -+ 2.5492 = -16.672 / -11.573,
    // psi = 0.6942. Reference stress f_y / gamma_M0 = 21.364 kN/cm² (not
    // f_y = 23.5): eps_c = sqrt(21.364 / 16.672) = 1.1320, limit 42 eps_c /
    // (0.67 + 0.33 psi) = 52.88 (Table 5.2); c/t = 43.11 / 0.78 = 55.27:
    // ratio 1.0452, class 4, U = 1.0452. (Raised by f_y: eps_c 1.1873,
    // ratio 0.9965, class 3 with the elastic U = 16.845 / 21.364 = 0.789 at
    // the outer face; the flanges, c/t = (29.52 - 1.56) / 1.47 = 19.02,
    // stay far below 42 eps_c.)
    {
        const double h = 46.05, b = 29.52, tw = 0.78, tf = 1.47, hw = h - 2.0 * tf, a = (h - tf) / 2.0;
        const double A = 2.0 * b * tf + 2.0 * tw * hw;
        const double I = 2.0 * (b * tf * tf * tf / 12.0 + b * tf * a * a) + 2.0 * tw * hw * hw * hw / 12.0;
        const double s_N = -2175.42 / A, s_M = 6333.3 * (hw / 2.0) / I;
        const double s_c = -(s_N - s_M), psi = (s_N + s_M) / (s_N - s_M), f_d = 23.5 / 1.1;
        const double eps_c = std::sqrt(f_d / s_c), limit = 42.0 * eps_c / (0.67 + 0.33 * psi);
        EXPECT_NEAR(A, 154.040, 5e-4);
        EXPECT_NEAR(I, 53551.6, 0.05);
        EXPECT_NEAR(s_c, 16.672, 5e-4);
        EXPECT_NEAR(psi, 0.6942, 5e-5);
        EXPECT_NEAR(eps_c, 1.1320, 5e-5);
        EXPECT_NEAR(limit, 52.88, 5e-3);
        EXPECT_NEAR(hw / tw / limit, 1.0452, 5e-5);
        EXPECT_NEAR(hw / tw / (42.0 * std::sqrt(23.5 / s_c) / (0.67 + 0.33 * psi)), 0.9965, 5e-5);
        Case k{"8 eps raised by f_y / gamma_M0", kEN, kS235, 4, 0, h, b, tw, tf, {}, 4, -2175.42, -10.87, 63.333,
               1.1, hw / tw / limit, STAHL_ST_CLASS4};
        k.K = 1;
        k.class4 = true;
        c.push_back(k);
    }
    // (9) An aluminium outstand with its largest compression at the free
    // edge: eta = 1 (EN 1999-1-1 6.1.4.3(2): the stress gradient counts only
    // with the peak compression at the root). Welded I 200/70/5/6, EN AW-6082
    // T6 (f_o 26.0, buckling class A), gamma_M1 1.1, M_z = +-1.2 kNm about
    // the web: I_z = 2 * 0.6 * 7³ / 12 + 18.8 * 0.5³ / 12 = 34.496 cm⁴; the
    // compressed outstands take -120 * 3.5 / I_z = -12.175 kN/cm² at the toe,
    // -120 * 0.25 / I_z = -0.870 at the web's face (psi = 0.25 / 3.5 =
    // 0.0714). c/t = (7.0 - 0.5) / 2 / 0.6 = 5.417 against beta_3 = 5 eps
    // (Table 6.2, class A, welded outstand; eps = sqrt(250 / 260) = 0.98058):
    // 4.903, ratio 1.1048, class 4, U = 1.1048 (with eta = 0.7 + 0.3 psi =
    // 0.7214: 0.797, class 3 with U = 12.175 / (26.0 / 1.1) = 0.515).
    for (const double M_z : {1.2, -1.2}) {
        const double I_z = 2.0 * 0.6 * 7.0 * 7.0 * 7.0 / 12.0 + 18.8 * 0.5 * 0.5 * 0.5 / 12.0;
        const double toe = 120.0 * 3.5 / I_z, root = 120.0 * 0.25 / I_z;
        const double ct = (7.0 - 0.5) / 2.0 / 0.6, beta3 = 5.0 * std::sqrt(250.0 / 260.0);
        EXPECT_NEAR(I_z, 34.496, 5e-4);
        EXPECT_NEAR(toe, 12.175, 5e-4);
        EXPECT_NEAR(root, 0.870, 5e-4);
        EXPECT_NEAR(beta3, 4.903, 5e-4);
        EXPECT_NEAR(ct / beta3, 1.1048, 5e-5);
        EXPECT_NEAR((0.7 + 0.3 * root / toe) * ct / beta3, 0.797, 5e-4);
        EXPECT_NEAR(toe / (26.0 / 1.1), 0.515, 5e-4);
        Case k{M_z > 0.0 ? "9 aluminium outstand compressed at the toe, +M_z" : "9 aluminium outstand compressed at "
                                                                                 "the toe, -M_z",
               kAlu, kAW6082, 1, 0, 20.0, 7.0, 0.5, 0.6, {}, 4, 0.0, 0.0, 0.0, 1.1, ct / beta3, STAHL_ST_CLASS4};
        k.K = 1;
        k.class4 = true;
        k.M_z = M_z;
        c.push_back(k);
    }
    // (10) EN 1993-1-5 7.1 with unequal flanges: M_f,Rd of the smaller
    // flange (7.1(3)). General I (type 13) h 1500, top flange 400 x 25,
    // bottom 250 x 15, web 8, S355 (eps 0.81362), gamma 1.0, M = 3 000 kNm
    // compressing the top. h_w = 150 - 2.5 - 1.5 = 146 cm, h_w / t_w = 182.5
    // > 72 eps / 1.2 = 48.82; lambda_w = 146 / (86.4 * 0.8 * 0.81362) =
    // 2.5961, chi_w = 0.83 / 2.5961 = 0.31970, V_bw,Rd = 0.31970 * 35.5 * 146
    // * 0.8 / sqrt3 = 765.35 kN. Plastic axis: half the area (100 + 116.8 +
    // 37.5) / 2 = 127.15 cm² lies above it, the top flange's 100 and 33.94
    // cm of web: W_pl = 100 * 35.1875 + 0.8 * 33.9375² / 2 + 0.8 * 112.0625²
    // / 2 + 37.5 * 112.8125 = 13 233.12 cm³, M_pl,Rd = 4 697.76 kNm; M_f,Rd =
    // 35.5 * 37.5 * 148 = 1 970.25 kNm (ratio 0.41940; the larger flange,
    // 5 254 kNm, would leave the moment to the flanges). V = 727 kN: eta3 =
    // 0.94989, eta1 = 0.63860, U = 0.63860 + 0.58060 * 0.89979² = 1.1087;
    // V = 700 kN: eta3 = 0.91462, U = 1.0378. (The elastic U is 0.894, the
    // web class 3: psi -1.670, c/t 182.5 against 239.9.)
    {
        const double h = 150.0, to = 2.5, tu = 1.5, s = 0.8, bo = 40.0, bu = 25.0, fy = 35.5;
        const double hw = h - to - tu, eps = std::sqrt(235.0 / 355.0);
        const double V_bw = chi_w(hw / (86.4 * s * eps), 1.2) * fy * hw * s / std::sqrt(3.0);
        const double A_o = bo * to, A_u = bu * tu, x = ((A_o + A_u + s * hw) / 2.0 - A_o) / s;
        const double W_pl = A_o * (x + to / 2.0) + s * x * x / 2.0 + s * (hw - x) * (hw - x) / 2.0 +
                            A_u * (hw - x + tu / 2.0);
        const double M_pl = W_pl * fy, M_f = fy * std::min(A_o, A_u) * (h - to / 2.0 - tu / 2.0);
        EXPECT_NEAR(V_bw, 765.35, 0.005);
        EXPECT_NEAR(x, 33.9375, 1e-9);
        EXPECT_NEAR(M_pl, 469776.0, 0.5);
        EXPECT_NEAR(M_f, 197025.0, 1e-6);
        const double eta1 = 300000.0 / M_pl;
        for (const auto& [V, hand] : {std::pair{727.0, 1.1087}, std::pair{700.0, 1.0378}}) {
            const double eta3 = V / V_bw, U = eta1 + (1.0 - M_f / M_pl) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0);
            EXPECT_NEAR(U, hand, 5e-5);
            Case k{V == 727.0 ? "10 bending and shear, unequal flanges, V 727" : "10 bending and shear, unequal "
                                                                                 "flanges, V 700",
                   kEN, kS355, 13, 0, h, to, tu, s, {}, 4, 0.0, V, 3000.0, 1.0, U, STAHL_ST_SHEAR_BUCKLING};
            k.d4 = bo;
            k.d5 = bu;
            c.push_back(k);
        }
    }
    return c;
}

// Runs the cases; a message per case that misses its hand value or bits.
// The outline model gives a tube the thickness terms of its ring of
// chords, which the thin-walled hand value leaves out (relative about
// t² / (4 r²) = 5e-4 for CHS 329.9 x 7.14): tubes there within 1e-3.
std::string run_cases(const std::vector<Case>& cs, bool outline)
{
    std::string bad;
    for (const Case& k : cs) {
        const ProfileDescription d{k.type, 0, k.grade, k.shape};
        StahlNachweisRecord rec{};
        rec.d[0] = float(k.d0);
        rec.d[1] = float(k.d1);
        rec.d[2] = float(k.d2);
        rec.d[3] = float(k.d3);
        rec.d[4] = float(k.d4);
        rec.d[5] = float(k.d5);
        std::copy(k.s, k.s + 6, rec.s);
        rec.M = (k.shape ? 1 : 2) * EN;
        rec.S = k.S * EN;
        rec.K = k.K * EN;
        rec.R = k.R * EN;
        rec.beta_y = 1.0f;
        rec.L_y = 1.0f;
        const double forces[8] = {k.N, 0, k.V, 0, k.M, k.M_z, 0, 0};
        double R[10];
        const int32_t st = Calc_Stahl_Nachweis(&k.flags, &d, "    ", &rec, forces, k.gamma, R, 0, k.M_z != 0.0 ? 1 : 0,
                                               nullptr, nullptr);
        const double tol = outline && k.type == 7 ? 1e-3 : 1e-4;
        const bool ok = std::fabs(R[8] - k.hand) <= tol * k.hand && (st & k.bits) == k.bits &&
                        ((st & STAHL_ST_CLASS4) != 0) == k.class4;
        if (!ok) {
            char line[200];
            std::snprintf(line, sizeof line, "%s: U %.5f, hand %.5f, status %x\n", k.name, R[8], k.hand,
                          unsigned(st));
            bad += line;
        }
    }
    return bad;
}

// An aluminium grade without a modulus has no slenderness lambda_w: the
// slender web (h_w / t_w = 147 > 39 sqrt(250 / 260) = 38.24) is not
// verified, U at least 147 / 38.24 = 3.844 (the way of DIN 18800).
TEST_F(SteelCheck, AluminiumWebWithoutModulusIsNotVerified)
{
    AluGradeRecord g = *Get_Alu_Grade(kAW6082);
    g.id = 1;
    g.E = 0.0;
    const int32_t id = Set_User_Alu_Grade(&g);
    ASSERT_EQ(id, 0x8001);
    const ProfileDescription d{1, 0, id, 0};
    StahlNachweisRecord rec{};
    WeldedI{60.0, 15.0, 0.4, 0.6}.dims(rec);
    rec.S = 4 * EN;
    const double forces[8] = {0, 0, 200, 0, 0, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&kAlu, &d, "    ", &rec, forces, 1.1, R, 0, 0, nullptr, nullptr);
    Clear_User_Alu_Grades();
    EXPECT_TRUE(st & STAHL_ST_SHEAR_BUCKLING);
    EXPECT_NEAR(R[8], 147.0 / (39.0 * std::sqrt(250.0 / 260.0)), 1e-6);
    EXPECT_NEAR(R[8], 3.844, 5e-4);
    EXPECT_NE(detail_text().find("Schubbeulnachweis nicht gef\x81hrt, Nachweis nicht erbracht"), std::string::npos)
        << detail_text();
}

// Each model in a fresh child process: the outline analysis, once switched
// on by a test, stays on in its process.
void expect_cases_in_model(bool outline)
{
    const std::vector<Case> cs = cases();
    expect_cases_in_child(outline, [&](bool o) { return run_cases(cs, o); });
}

TEST_F(SteelCheck, LimitCasesAgainstTheirHandValuesCentreLines) { expect_cases_in_model(false); }

TEST_F(SteelCheck, LimitCasesAgainstTheirHandValuesOutlines) { expect_cases_in_model(true); }

}  // namespace
