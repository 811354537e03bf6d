// Section check cases at the ends of box webs and with psi below -1, each
// with its hand value after EN 1993-1-1, EN 1993-1-5 and EN 1999-1-1, in the
// centre-line model and (in a child process, the switch stays on) in the
// outline model. Boxes are parametric type 4 (h, b, t_w, t_f in cm; two
// webs), welded I sections type 1; forces kN, kNm; strengths kN/cm².
#include "steel/tests/stcheck_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kS275 = 6;      // EN table "S275"
constexpr int32_t kS355 = 7;      // EN table "S355"
constexpr int32_t kAW6082 = 43;   // "6082 T6/T651 > 6": f_o 255, f_u 300
const QuerschnittFlags kAlu{2, 0};

// Welded box of plates: flanges b x t_f, two webs h_w x t_w.
struct Box {
    double h, b, tw, tf;
    double hw() const { return h - 2.0 * tf; }
    double a() const { return (h - tf) / 2.0; }
    double A() const { return 2.0 * b * tf + 2.0 * hw() * tw; }
    double I() const
    {
        return 2.0 * (b * tf * tf * tf / 12.0 + b * tf * a() * a()) + 2.0 * tw * hw() * hw() * hw() / 12.0;
    }
    double S_f() const { return b * tf * a(); }   // first moment of a flange
    void dims(StahlNachweisRecord& r) const
    {
        r.d[0] = float(h);
        r.d[1] = float(b);
        r.d[2] = float(tw);
        r.d[3] = float(tf);
    }
};

struct Case {
    const char* name;
    QuerschnittFlags flags;
    int32_t grade, type;
    double d0, d1, d2, d3;
    double N, V, M, gamma;
    double centre, outline;   // U by hand in the two models
    bool class4 = false;      // beyond a class-3 limit
    bool shear_buckling = false;
};

// Yield criterion at the clear end of a box web (EN 1993-1-1 6.2.1(5),
// tau = V S / (I 2 t_w) by 6.2.6(4)) and at the flange axis, where the
// centre-line model has its web's end point (sigma of the plates there with
// the web's tau: 2 % to 5 % on the safe side).
double box_web_end(const Box& p, double N, double V, double M, double f, double z)
{
    const double sigma = std::fabs(N / p.A()) + 100.0 * std::fabs(M) * z / p.I();   // N and M add on one side
    const double tau = V * p.S_f() / (p.I() * 2.0 * p.tw);
    return std::sqrt(sigma * sigma + 3.0 * tau * tau) / f;
}

std::vector<Case> cases()
{
    std::vector<Case> c;
    // (1) Welded box 227 x 347, webs 4, flanges 8.9 mm, S355, N = +667.64
    // kN, V = 209.93 kN, M = 172.02 kNm. I = 7 959.6 cm⁴, A = 78.502 cm²; at
    // the clear web end (z = 10.46 cm) sigma = 8.505 + 22.606 = 31.11, S of
    // the flange 336.78 cm³, tau = V S / (I 2 t_w) = 11.10, sigma_v = 36.57,
    // U = 1.030. The centre-line model reads sigma at the flange axis (z =
    // 10.905): 32.07, U = 1.053.
    {
        const Box p{22.7, 34.7, 0.4, 0.89};
        EXPECT_NEAR(p.I(), 7959.6, 0.05);
        EXPECT_NEAR(p.S_f(), 336.78, 0.005);
        const double U = box_web_end(p, 667.64, 209.93, 172.02, 35.5, p.hw() / 2.0);
        EXPECT_NEAR(U, 1.030, 5e-4);
        const double U_cl = box_web_end(p, 667.64, 209.93, 172.02, 35.5, p.a());
        EXPECT_NEAR(U_cl, 1.053, 5e-4);
        c.push_back({"1 box web end", kEN, kS355, 4, p.h, p.b, p.tw, p.tf, 667.64, 209.93, 172.02, 1.0, U_cl, U,
                     false, true});
    }
    // (2) The same box, N = 0, V = 150 kN, M = 190 kNm: sigma = 24.969, tau
    // = 7.934, U = 0.803 (centre lines: sigma 26.031, U 0.829).
    {
        const Box p{22.7, 34.7, 0.4, 0.89};
        const double U = box_web_end(p, 0.0, 150.0, 190.0, 35.5, p.hw() / 2.0);
        EXPECT_NEAR(U, 0.803, 5e-4);
        const double U_cl = box_web_end(p, 0.0, 150.0, 190.0, 35.5, p.a());
        c.push_back({"2 box web end, no N", kEN, kS355, 4, p.h, p.b, p.tw, p.tf, 0.0, 150.0, 190.0, 1.0, U_cl, U,
                     false, true});
    }
    // (3) Box 252 x 795, webs 4, flanges 33.4 mm, S235 (t <= 40 mm), N =
    // -2 198.14 kN, V = 164.43 kN, M = 727.54 kNm. A = 545.88 cm², I =
    // 64 360 cm⁴; at the compressed web end sigma = -4.027 - 10.468, tau =
    // 9.268, U = 0.920 (centre lines, z = 10.93: U 0.976).
    {
        const Box p{25.2, 79.5, 0.4, 3.34};
        const double U = box_web_end(p, -2198.14, 164.43, 727.54, 23.5, p.hw() / 2.0);
        EXPECT_NEAR(U, 0.920, 5e-4);
        const double U_cl = box_web_end(p, -2198.14, 164.43, 727.54, 23.5, p.a());
        c.push_back({"3 thick-flanged box", kEN, kS235, 4, p.h, p.b, p.tw, p.tf, -2198.14, 164.43, 727.54, 1.0, U_cl,
                     U});
    }
    // (4) psi below -1, EN 1993-1-1 Table 5.2. Welded I 1326/465/9.1/39.8,
    // S275 (f_y 27.5 for t <= 40 mm), N = +1 192.43 kN, V = 199.33 kN, M =
    // 5 935.145 kNm. A = 483.56 cm², I = 1 678 150 cm⁴; at the ends of the
    // clear web (z = -+62.32) sigma = -19.575 / +24.507, psi = -1.252; c/t
    // = 124.64 / 0.91 = 136.97 against 62 eps (1 - psi) sqrt(-psi) with eps
    // raised by 5.5.2(9) to 0.9244 sqrt(27.5 / 19.575) = 1.0957: 171.2
    // (144.4 without the raise; 42 eps / (0.67 + 0.33 psi) would not hold
    // below -1). Class 3; elastic at the outer fibre sigma = 2.466 + 23.449,
    // U = 0.942. The web is slender (136.97 > 72 eps / 1.2 = 55.46): chi_w
    // = 0.83 / 1.7150, V_bw,Rd = 871.4 kN, U 0.229.
    {
        const WeldedI p{132.6, 46.5, 0.91, 3.98};
        const double s_N = 1192.43 / p.A(), k = 593514.5 / p.I();
        const double s1 = s_N - k * p.hw() / 2.0, s2 = s_N + k * p.hw() / 2.0;
        const double psi = s2 / s1;
        EXPECT_NEAR(10.0 * s1, -195.75, 0.01);
        EXPECT_NEAR(10.0 * s2, 245.07, 0.01);
        const double eps_c = std::sqrt(235.0 / 275.0) * std::sqrt(27.5 / -s1);
        const double limit = 62.0 * eps_c * (1.0 - psi) * std::sqrt(-psi);
        EXPECT_NEAR(limit, 171.2, 0.05);
        EXPECT_LT(p.hw() / p.tw, limit);
        EXPECT_GT(p.hw() / p.tw, 42.0 * eps_c / 0.34);   // the limit of psi = -1
        const double U = (s_N + k * p.h / 2.0) / 27.5;
        EXPECT_NEAR(U, 0.942, 5e-4);
        c.push_back({"4 web with psi below -1", kEN, kS275, 1, p.h, p.b, p.tw, p.tf, 1192.43, 199.33, 5935.145, 1.0, U,
                     U, false, true});
    }
    // (5) psi below -1, EN 1999-1-1 6.1.4.3. Welded I 692/75/8.6/9.5 of
    // 6082 T6 (f_o 25.5), gamma 1.1, N = +452.58 kN, M = 82.883 kNm: A =
    // 72.128 cm², I = 38 441 cm⁴; web ends sigma = -0.981 / +13.530, psi =
    // -13.79, eta = 0.80 / (1 - psi) = 0.0541, beta = eta 67.3 / 0.86 =
    // 4.23 <= 9 eps: class 1 (the compressed flange beta = 3.495 <= 4 eps:
    // class 2). U = (6.275 + 7.460) / (25.5 / 1.1) = 0.592.
    {
        const WeldedI p{69.2, 7.5, 0.86, 0.95};
        const double s_N = 452.58 / p.A(), k = 8288.3 / p.I();
        const double s1 = s_N - k * p.hw() / 2.0, s2 = s_N + k * p.hw() / 2.0;
        const double psi = s2 / s1, eta = 0.8 / (1.0 - psi);
        EXPECT_NEAR(psi, -13.79, 0.01);
        EXPECT_NEAR(eta * p.hw() / p.tw, 4.23, 0.005);
        const double U = (s_N + k * p.h / 2.0) / (25.5 / 1.1);
        EXPECT_NEAR(U, 0.592, 5e-4);
        c.push_back({"5 aluminium web with psi below -1", kAlu, kAW6082, 1, p.h, p.b, p.tw, p.tf, 452.58, 0.0, 82.883,
                     1.1, U, U});
    }
    // (6) Shear buckling of a box takes the clear web depth (EN 1993-1-5
    // 5.1(2)): box 310 x 300, webs 5, flanges 10 mm, S235, V = 300 kN:
    // h_w / t_w = 29 / 0.5 = 58 <= 72 eps / 1.2 = 60 (by the full height 62):
    // no shear buckling. tau at the web centre = V S / (I 2 t_w), S = 30 *
    // 1 * 15 + 0.5 * 29² / 4 = 555.125 cm³, I = 15 537.4 cm⁴: 10.718, U =
    // 0.7900.
    {
        const Box p{31.0, 30.0, 0.5, 1.0};
        const double S = p.S_f() + 2.0 * p.tw * p.hw() * p.hw() / 8.0;
        const double U = std::sqrt(3.0) * 300.0 * S / (p.I() * 2.0 * p.tw) / 23.5;
        EXPECT_NEAR(S, 555.125, 1e-9);
        EXPECT_NEAR(U, 0.7900, 5e-5);
        c.push_back({"6 stocky box web", kEN, kS235, 4, p.h, p.b, p.tw, p.tf, 0.0, 300.0, 0.0, 1.0, U, U});
    }
    // (7) A slender box web: box 650 x 300, webs 5, flanges 49.5 mm, S235
    // (f_y 21.5 for t > 40 mm, eps 1.0455), V = 600 kN: h_w = 55.1 cm, h_w
    // / t_w = 110.2 > 72 eps / 1.2 = 62.73; lambda_w = 110.2 / (86.4 *
    // 1.0455) = 1.2200, chi_w = 0.6803, V_b,Rd = 2 * 0.6803 * 21.5 * 55.1 *
    // 0.5 / sqrt3 = 465.32 kN, U = 1.2894.
    {
        const Box p{65.0, 30.0, 0.5, 4.95};
        const double eps = std::sqrt(235.0 / 215.0), lam = p.hw() / p.tw / (86.4 * eps);
        const double V_b = 2.0 * (0.83 / lam) * 21.5 * p.hw() * p.tw / std::sqrt(3.0);
        EXPECT_NEAR(lam, 1.2200, 5e-5);
        EXPECT_NEAR(V_b, 465.32, 0.005);
        c.push_back({"7 slender box web", kEN, kS235, 4, p.h, p.b, p.tw, p.tf, 0.0, 600.0, 0.0, 1.0, 600.0 / V_b,
                     600.0 / V_b, false, true});
    }
    return c;
}

std::string run_cases(const std::vector<Case>& cs, bool outline)
{
    std::string bad;
    for (const Case& k : cs) {
        const ProfileDescription d{k.type, 0, k.grade, 0};
        StahlNachweisRecord rec{};
        rec.d[0] = float(k.d0);
        rec.d[1] = float(k.d1);
        rec.d[2] = float(k.d2);
        rec.d[3] = float(k.d3);
        rec.M = 2 * EN;
        rec.S = 4 * EN;
        rec.K = 1 * EN;
        const double forces[8] = {k.N, 0, k.V, 0, k.M, 0, 0, 0};
        double R[10];
        const int32_t st = Calc_Stahl_Nachweis(&k.flags, &d, "    ", &rec, forces, k.gamma, R, 0, 0, nullptr, nullptr);
        const double hand = outline ? k.outline : k.centre;
        const bool ok = std::fabs(R[8] - hand) <= 1e-4 * hand && ((st & STAHL_ST_CLASS4) != 0) == k.class4 &&
                        ((st & STAHL_ST_SHEAR_BUCKLING) != 0) == k.shear_buckling;
        if (!ok) {
            char line[200];
            std::snprintf(line, sizeof line, "%s: U %.5f, hand %.5f, status %x\n", k.name, R[8], hand, unsigned(st));
            bad += line;
        }
    }
    return bad;
}

void expect_cases_in_model(bool outline)
{
    const std::vector<Case> cs = cases();
    expect_cases_in_child(outline, [&](bool o) { return run_cases(cs, o); });
}

TEST_F(SteelCheck, WebEndsAndPsiBelowMinusOneCentreLines) { expect_cases_in_model(false); }

TEST_F(SteelCheck, WebEndsAndPsiBelowMinusOneOutlines) { expect_cases_in_model(true); }

// The slender box web of the table in the outline model: the check text
// names the clear web depth, h_w / t_w = 55.1 / 0.5 = 110.2.
std::string slender_box_text(bool)
{
    const ProfileDescription d{4, 0, kS235, 0};
    StahlNachweisRecord rec{};
    Box{65.0, 30.0, 0.5, 4.95}.dims(rec);
    rec.M = 2 * EN;
    rec.S = 4 * EN;
    const double forces[8] = {0, 0, 600.0, 0, 0, 0, 0, 0};
    double R[10];
    Calc_Stahl_Nachweis(&kEN, &d, "    ", &rec, forces, 1.0, R, 0, 0, nullptr, nullptr);
    const std::string t = all_of(CurrentDetailStream);
    return t.find("h\xCE\\w\xCEr/t\xCE\\w\xCEr = 110.2 > 72") != std::string::npos ? "" : t;
}

TEST_F(SteelCheck, BoxShearBucklingNamesTheClearWebDepth) { expect_cases_in_child(true, slender_box_text); }

}  // namespace
