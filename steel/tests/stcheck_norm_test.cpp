// The full steel section check against the norms where its results were
// unsafe: circular hollow sections classified as tubes (EN 1993-1-1 Table
// 5.2 sheet 3), class-4 sections never passing, the limit of DIN 18800-1
// El. 755 for sections without stored shape factors, the undetermined
// utilisation of sections that cannot be checked, and the yield strength of
// general sections without a thickness.
#include "steel/tests/stcheck_fixture.h"

#include <map>
#include <vector>

namespace {

using namespace stchecktest;

constexpr int32_t kS355 = 7;   // EN table "S355", DIN "S355 (St52)"
// EN 1993 check (gamma 1) with classification and sigma_v of a section under
// N alone; dims: slot and value of the record's dimensions.
int32_t en_check_under_N(double* R, const ProfileDescription& d, const char* text, const std::map<int, float>& dims,
                         double N, StahlNachweisErgebnis* out)
{
    StahlNachweisRecord r{};
    for (const auto& [k, v] : dims)
        r.d[k] = v;
    r.K = 1 * EN;
    r.S = 4 * EN;
    const double forces[8] = {N, 0, 0, 0, 0, 0, 0, 0};
    return Calc_Stahl_Nachweis_Ergebnis(&kEN, &d, text, &r, forces, 1.0, R, 0, 0, nullptr, nullptr, out);
}

const char* const kClass4Text =
    "\xCE" "bQuerschnittsklasse 4: wirksame Querschnittswerte nicht berechnet, Nachweis nicht erbracht\xCEr\n";

// CHS 323.9 x 5, S355, gamma_M0 1, N = -1675 kN (parametric tube, type 7).
// EN 1993-1-1 Table 5.2 sheet 3: d/t = 323.9 / 5 = 64.78 against
// 90 eps² = 90 * 235 / 355 = 59.58: class 4. The check raises the class-3
// limit by f_y / sigma (5.5.2(9)): sigma = N / A of the model, a 16-gon of
// chords on the mean diameter, A = 16 (D - t) sin 11.25° t = 49.771 cm²
// (0.6 % below pi (D - t) t), sigma = 336.54 MN/m², 90 eps² 355 / sigma =
// 62.85, still below 64.78, so the section is class 4 and its utilisation
// is at least 64.78 / 62.85 = 1.0308 > 1 (before: class 3 from the chords,
// U = 0.948).
TEST_F(SteelCheck, CircularHollowSectionIsClassifiedAsATube)
{
    const ProfileDescription d{7, 0, kS355, 0};
    StahlNachweisErgebnis out;
    const int32_t st = en_check_under_N(R, d, "    ", {{0, 32.39f}, {2, 0.5f}}, -1675.0, &out);
    ASSERT_TRUE(st & STAHL_ST_CLASSIFIED);
    double D = 0.0, t = 0.0;
    ASSERT_EQ(Get_Profile_Tube(&D, &t), 1);
    EXPECT_NEAR(D / t, 64.78, 1e-4);
    const double A = 16.0 * (D - t) * std::sin(kPi / 16.0) * t;
    EXPECT_NEAR(A, 49.7714, 1e-4);
    EXPECT_NEAR(Get_DWQB_Model().section.values.A, A, 1e-9 * A);
    const double sigma = 1675.0 / A * 10.0;
    const double limit = 90.0 * 235.0 / 355.0 * 355.0 / sigma;   // 90 eps_c²
    EXPECT_NEAR(limit, 62.846, 1e-3);
    EXPECT_NEAR(R[6], 64.78 / limit, 1e-6);
    EXPECT_NEAR(R[6], 1.0308, 1e-4);
    EXPECT_EQ(R[7], 0.0);   // a tube has no outstand
    EXPECT_GT(R[8], 1.0);
    EXPECT_NEAR(R[8], std::max(64.78 / limit, sigma / 355.0), 1e-6);
    EXPECT_TRUE(st & STAHL_ST_CLASS4);
    EXPECT_EQ(out.klasse, 3);
    EXPECT_NEAR(out.U_max, R[8], 1e-12);
    EXPECT_NE(detail_text().find(kClass4Text), std::string::npos) << detail_text();

    // A stockier tube, 323.9 x 8: d/t = 40.49 lies between 50 eps² = 33.10
    // and 70 eps² = 46.34 (class 2), far below 90 eps_c²: not class 4.
    const int32_t st2 = en_check_under_N(R, d, "    ", {{0, 32.39f}, {2, 0.8f}}, -1675.0, &out);
    EXPECT_FALSE(st2 & STAHL_ST_CLASS4);
    EXPECT_EQ(out.klasse, 2);
    const double sigma2 = 1675.0 / Get_DWQB_Model().section.values.A * 10.0;
    EXPECT_NEAR(R[6], 32.39 / 0.8 / (90.0 * 235.0 / sigma2), 1e-6);
}

// A round tube of the profile file record: D and t, the table values of the
// ring (A = pi t (D - t), I = pi (D^4 - d^4) / 64 about both axes, W = 2 I /
// D, W_pl = (D^3 - d^3) / 6, I_T = 2 I) and the centroid D / 2 from the
// corner. The file stores names in upper case.
std::string tube_record(const char* name, float D, float t)
{
    const double d = D - 2.0 * t, I = kPi / 64.0 * (std::pow(D, 4) - std::pow(d, 4));
    const float A = float(kPi * t * (D - t)), W = float(2.0 * I / D), Wpl = float((std::pow(D, 3) - std::pow(d, 3)) / 6.0);
    return profil_record(name, {{0, D}, {2, t}, {4, A}, {6, D / 2}, {7, D / 2}, {13, float(I)}, {14, -W}, {15, W},
                                {17, Wpl}, {18, float(I)}, {19, -W}, {20, W}, {22, Wpl}, {23, float(2.0 * I)}});
}

// The same tubes taken by name from the profile file are classified as tubes
// too. CHS 323.9 x 5, S355, N = -1675 kN: A = pi 0.5 31.89 = 50.093 cm² (the
// table value), sigma = 1675 / 50.093 * 10 = 334.38 MN/m²; 90 eps_c² = 90 *
// 235 / 334.38 = 63.25 < d/t = 64.78: class 4, 64.78 / 63.25 = 1.0242 > 1.
// CHS 323.9 x 8: A = pi 0.8 31.59 = 79.394 cm², sigma = 210.97 MN/m²; d/t =
// 40.49 between 50 eps² = 33.10 and 70 eps² = 46.34: class 2, and against
// 90 eps_c² = 100.25 the ratio 0.4039. With the outline analysis switched on
// the stresses come from the 16-gon of the model, A = 16 (D - t) sin 11.25°
// t, 0.65 % less (ratios 1.0308 and 0.4065). A tube has no outstand; the
// chords (c/t = (D - t) sin 11.25° / t) would give other ratios.
TEST_F(SteelCheck, NamedCircularHollowSectionIsClassifiedAsATube)
{
    std::ofstream(dir / "PROFIL", std::ios::binary)
        << tube_record("RO 323.9X5", 32.39f, 0.5f) + tube_record("RO 323.9X8", 32.39f, 0.8f);
    const ProfileDescription d{0, 1, kS355, 0};
    const struct {
        const char* text;
        double d_t, A, ratio;
        int klasse;
        bool class4;
    } cases[] = {{"    RO 323.9x5", 64.78, 50.093, 1.0242, 3, true}, {"    RO 323.9x8", 40.4875, 79.394, 0.4039, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StahlNachweisErgebnis out;
        const int32_t st = en_check_under_N(R, d, c.text, {}, -1675.0, &out);
        ASSERT_TRUE(st & STAHL_ST_CLASSIFIED) << detail_text();
        double D = 0.0, t = 0.0;
        ASSERT_EQ(Get_Profile_Tube(&D, &t), 1);
        EXPECT_NEAR(D / t, c.d_t, 1e-4);
        EXPECT_NEAR(Get_DWQB_Model().section.values.A, c.A, 1e-3);
        const double A = extended() ? 16.0 * (D - t) * std::sin(kPi / 16.0) * t : c.A;
        const double limit = 90.0 * 235.0 / (1675.0 / A * 10.0);
        EXPECT_NEAR(R[6], c.d_t / limit, 1e-4);
        if (!extended()) {
            EXPECT_NEAR(R[6], c.ratio, 1e-4);
        }
        EXPECT_EQ(R[7], 0.0);
        EXPECT_EQ((st & STAHL_ST_CLASS4) != 0, c.class4);
        EXPECT_EQ(out.klasse, c.klasse);
        if (c.class4) {
            EXPECT_GT(out.U_max, 1.0);
            EXPECT_NEAR(out.U_max, c.d_t / limit, 1e-4);
            EXPECT_NE(detail_text().find(kClass4Text), std::string::npos) << detail_text();
        }
    }
}

// DIN 18800 keeps its own tube limit: grenz (d/t) = (90 - 10 (1 + psi))
// 240 / f_y * f_d / sigma, 70 eps² under uniform compression (psi = 1);
// f_y of "S355 (St52)" 360, gamma 1.1. CHS 323.9 x 5 under N = -1000 kN:
// the 16-gon A = 16 * 31.89 sin 11.25° * 0.5 = 49.771 cm², sigma = 200.92
// MN/m², grenz (d/t) = 70 * 240 / 360 * 327.27 / 200.92 = 76.01, d/t =
// 64.78: ratio 0.8522, within the limit.
TEST_F(SteelCheck, TubeUnderDinTakesItsOwnLimit)
{
    const ProfileDescription d{7, 0, kS355, 0};
    StahlNachweisRecord r{};
    r.d[0] = 32.39f;
    r.d[2] = 0.5f;
    r.K = 1;
    r.S = 4;
    const double forces[8] = {-1000, 0, 0, 0, 0, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(st & STAHL_ST_CLASSIFIED);
    const double A = 16.0 * 31.89 * std::sin(kPi / 16.0) * 0.5;
    EXPECT_NEAR(Get_DWQB_Model().section.values.A, A, 1e-6 * A);
    const double sigma = 1000.0 / A * 10.0;
    EXPECT_NEAR(sigma, 200.92, 0.01);
    const double limit = 70.0 * 240.0 / 360.0 * (360.0 / 1.1) / sigma;
    EXPECT_NEAR(limit, 76.01, 0.01);
    EXPECT_NEAR(R[6], 64.78 / limit, 1e-6);
    EXPECT_NEAR(R[6], 0.8522, 1e-4);
    EXPECT_FALSE(st & STAHL_ST_CLASS4);
}

// EN 1993-1-1 5.5.2(10): with the buckling resistance verified by 6.3 the
// class-3 limits are those of Table 5.2, without the raise of 5.5.2(9).
// CHS 500 x 5 (parametric tube), S235, gamma 1: d/t = 100 against 90 eps² =
// 90, class 4 by Table 5.2 (ratio 1.1111). The model is a 16-gon of chords
// on the mean radius r = 24.75 cm: A = 16 * 49.5 sin 11.25° * 0.5 = 77.256
// cm². Under N = -1000 kN, sigma = 129.44 MN/m²: raised, 90 * 235 / 129.44
// = 163.40 and the ratio 0.6120, above 70 eps² = 70 for class 2: class 3.
// So without the buckling check the section is class 3 (U = sigma / f_y =
// 0.5508); with flexural buckling in or out of the plane (L 3 m) it is
// class 4 and never passes (U at least 1.1111).
// Under M = 150 kNm alone no buckling check is made (N >= 0) and the raise
// stays: the chords' I = t L 16 r² (1 + cos 22.5° / 2) / 3 with L = 2 r sin
// 11.25° gives 23061.6 cm⁴; the outermost stress point, the outer face of
// a chord at the top corner, lies at r + t / 2 cos 11.25° = 24.9952 cm:
// sigma = 15000 * 24.9952 / 23061.6 * 10 = 162.58 MN/m², 90 * 235 / 162.58
// = 130.09 and the ratio 0.7687: class 3, U = 0.6918.
TEST_F(SteelCheck, BucklingTakesTheClassThreeLimitsOfTable52)
{
    const ProfileDescription d{7, 0, kS235, 0};
    const double r_m = 24.75, t = 0.5;
    const double A = 16.0 * 2.0 * r_m * std::sin(kPi / 16.0) * t, sigma_N = 1000.0 / A * 10.0;
    const double I = t * 2.0 * r_m * std::sin(kPi / 16.0) * 16.0 * r_m * r_m * (1.0 + std::cos(kPi / 8.0) / 2.0) / 3.0;
    const double sigma_M = 15000.0 * (r_m + t / 2.0 * std::cos(kPi / 16.0)) / I * 10.0;
    EXPECT_NEAR(A, 77.256, 1e-3);
    EXPECT_NEAR(sigma_N, 129.44, 0.01);
    EXPECT_NEAR(I, 23061.6, 0.1);
    EXPECT_NEAR(sigma_M, 162.58, 0.01);
    const int32_t buckling = STAHL_ST_BUCKLING_IN | STAHL_ST_BUCKLING_OUT;
    const struct {
        int32_t R;   // buckling switches of the record (EN half)
        double N, M;
        int32_t status;   // buckling and class-4 bits
        int klasse;
        double ratio, U;
    } cases[] = {
        {0, -1000.0, 0.0, 0, 2, 100.0 / (90.0 * 235.0 / sigma_N), sigma_N / 235.0},
        {0x100, -1000.0, 0.0, STAHL_ST_BUCKLING_IN | STAHL_ST_CLASS4, 3, 100.0 / 90.0, 100.0 / 90.0},
        {0x200, -1000.0, 0.0, STAHL_ST_BUCKLING_OUT | STAHL_ST_CLASS4, 3, 100.0 / 90.0, 100.0 / 90.0},
        {0x100, 0.0, 150.0, 0, 2, 100.0 / (90.0 * 235.0 / sigma_M), sigma_M / 235.0},
    };
    EXPECT_NEAR(cases[0].ratio, 0.6120, 1e-4);
    EXPECT_NEAR(cases[0].U, 0.5508, 1e-4);
    EXPECT_NEAR(cases[3].ratio, 0.7687, 1e-4);
    EXPECT_NEAR(cases[3].U, 0.6918, 1e-4);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << c.R << ", N " << c.N << ", M " << c.M);
        StahlNachweisRecord r{};
        r.d[0] = 50.0f;
        r.d[2] = 0.5f;
        r.K = 1 * EN;
        r.S = 4 * EN;
        r.R = c.R * EN;
        r.beta_y = r.beta_z = 1.0f;
        r.L_y = r.L_z = 3.0f;
        const double forces[8] = {c.N, 0, 0, 0, c.M, 0, 0, 0};
        StahlNachweisErgebnis out;
        const long from = std::ftell(detail);
        const int32_t st = Calc_Stahl_Nachweis_Ergebnis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr, &out);
        ASSERT_TRUE(st & STAHL_ST_CLASSIFIED) << detail_text();
        EXPECT_NEAR(Get_DWQB_Model().section.values.A, A, 1e-9 * A);
        EXPECT_EQ(st & (buckling | STAHL_ST_CLASS4), c.status);
        EXPECT_EQ(out.klasse, c.klasse);
        // The outline analysis (real plates) moves the bending stresses by
        // 0.03 %: the bending values are those of the chords.
        if (c.M == 0.0 || !extended()) {
            EXPECT_NEAR(R[6], c.ratio, 1e-9);
            EXPECT_NEAR(R[8], c.U, 1e-9);
        }
        if (!extended()) {
            EXPECT_NEAR(Get_DWQB_Model().section.values.I_y, I, 1e-9 * I);
        }
        EXPECT_EQ(detail_text().substr(from).find(kClass4Text) != std::string::npos, (c.status & STAHL_ST_CLASS4) != 0);
    }
}

// Welded I, h 1000, b 300, t_w 8, t_f 20 mm, S235, gamma 1, N = -4430 kN.
// The stresses of the plates: A = 2 * 30 * 2 + 96 * 0.8 = 196.8 cm², sigma
// = 225.10 MN/m², eps_c = sqrt(235 / 225.10) = 1.0218 (5.5.2(9)); web c/t
// = 960 / 8 = 120 (c between the flanges, EN 1993-1-1 Table 5.2) against 42
// eps_c = 42.91: 2.796 times the class-3 limit (with the centre lines' A =
// 198.4 cm² and c = 980 mm between the flange axes it was 2.843). The
// stresses alone give 0.958: the section must not pass.
TEST_F(SteelCheck, ClassFourSectionNeverPasses)
{
    const ProfileDescription d{1, 0, kS235, 0};
    const std::map<int, float> dims{{0, 100.0f}, {1, 30.0f}, {2, 0.8f}, {3, 2.0f}};
    StahlNachweisErgebnis out;
    const int32_t st = en_check_under_N(R, d, "    ", dims, -4430.0, &out);
    ASSERT_TRUE(st & STAHL_ST_CLASSIFIED);
    double ct_web = 0.0;
    for (int j = 0; j < Get_DWQB_Chain_Rows().n; ++j) {
        double ct = 0.0;
        if (Get_Profile_Part_Stresses(j, &ct, nullptr, nullptr) == 2)
            ct_web = std::max(ct_web, ct);
    }
    const double A = 196.8;
    const double sigma = 4430.0 / A * 10.0;
    const double ratio = ct_web / (42.0 * std::sqrt(235.0 / sigma));
    if (!extended()) {
        EXPECT_NEAR(Get_DWQB_Model().section.values.A, 198.4, 1e-4);
        EXPECT_NEAR(ct_web, 120.0, 1e-4);
        EXPECT_NEAR(ratio, 2.796, 1e-3);
    }
    EXPECT_NEAR(R[6], ratio, 1e-6);
    EXPECT_NEAR(R[8], ratio, 1e-6);   // at least c/t over its class-3 limit
    EXPECT_NEAR(out.U, ratio, 1e-6);
    EXPECT_NEAR(out.U_max, ratio, 1e-6);
    EXPECT_NEAR(out.r_max, sigma / 235.0, 1e-6);   // the stresses alone
    EXPECT_TRUE(st & STAHL_ST_CLASS4);
    EXPECT_EQ(out.klasse, 3);
    EXPECT_NE(detail_text().find(kClass4Text), std::string::npos) << detail_text();

    // Under DIN 18800 the same section is beyond grenz (b/t) of Tab. 12-14.
    StahlNachweisRecord r{};
    for (const auto& [k, v] : dims)
        r.d[k] = v;
    r.K = 1;
    r.S = 4;
    const double forces[8] = {-4430, 0, 0, 0, 0, 0, 0, 0};
    const long from = std::ftell(detail);
    const int32_t din = Calc_Stahl_Nachweis(&kDIN, &d, "    ", &r, forces, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_TRUE(din & STAHL_ST_CLASS4);
    EXPECT_GT(R[8], 1.0);
    EXPECT_NE(detail_text().substr(from).find("\xCE" "bgrenz (b/t) nach DIN 18800-1, Tab. 12-14 \x81" "berschritten: "
                                              "Beulnachweis nicht gef\x81" "hrt, Nachweis nicht erbracht\xCEr\n"),
              std::string::npos);

    // A compact section is untouched: the parametric I under N = -500 kN
    // (web c/t about 48 < 42 eps_c = 42 sqrt(235 / 87) = 69).
    const int32_t ok = en_check_under_N(R, d, "    ", {{0, 30.0f}, {1, 20.0f}, {2, 0.6f}, {3, 1.0f}}, -500.0, &out);
    EXPECT_FALSE(ok & STAHL_ST_CLASS4);
    EXPECT_NEAR(R[8], 500.0 / plate_area() * 10.0 / 235.0, 1e-6);
}

// A section that cannot be checked has the utilisation 1 000 000, not 0:
// a list of points ordered by utilisation shows it first.
TEST_F(SteelCheck, UndeterminedUtilisationSortsFirst)
{
    const ProfileDescription d{1, 0, kS235, 0};
    StahlNachweisRecord r{};
    parametric_i(r);
    r.S = 4 * EN;
    std::vector<double> U;
    const double bending[8] = {0, 0, 0, 0, 100, 0, 0, 0};
    Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, bending, 1.0, R, 0, 0, nullptr, nullptr);
    U.push_back(R[8]);
    EXPECT_GT(R[8], 0.5);
    // A section that cannot be built.
    StahlNachweisRecord bad = r;
    bad.d[1] = 0.0f;
    StahlNachweisErgebnis out;
    EXPECT_EQ(Calc_Stahl_Nachweis_Ergebnis(&kEN, &d, "    ", &bad, bending, 1.0, R, 0, 0, nullptr, nullptr, &out),
              STAHL_ST_FAIL_SECTION);
    EXPECT_EQ(R[8], 1000000.0);
    EXPECT_EQ(out.U, 1000000.0);
    EXPECT_EQ(out.U_max, 1000000.0);
    EXPECT_EQ(out.status, STAHL_ST_FAIL_SECTION);
    U.push_back(R[8]);
    // Forces that are not numbers.
    const double nan_forces[8] = {0, 0, 0, 0, std::nan(""), 0, 0, 0};
    EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, nan_forces, 1.0, R, 0, 0, nullptr, nullptr),
              STAHL_ST_FAIL_SECTION);
    EXPECT_EQ(R[8], 1000000.0);
    // General values with N but no area.
    const ProfileDescription g{-1, 0, kS235, 0};
    StahlNachweisRecord gv{};
    gv.S = 1 * EN;
    gv.d[2] = gv.d[3] = 0.001f;
    const double N_only[8] = {100, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Calc_Stahl_Nachweis(&kEN, &g, "    ", &gv, N_only, 1.0, R, 0, 0, nullptr, nullptr),
              STAHL_ST_FAIL_SECTION);
    EXPECT_EQ(R[8], 1000000.0);
    std::sort(U.begin(), U.end(), [](double a, double b) { return a > b; });
    EXPECT_EQ(U.front(), 1000000.0);
}

// General values have no plate thickness: the lowest f_y of the grade
// (S235: 215 MN/m² above 40 mm, EN 1993-1-1 Table 3.1; DIN 18800 "S235
// (St37-2)": 215 as well, DIN 18800-1 Table 1). A 0.01 m², W 0.001 m³, M 20 kNm: sigma = 20
// MN/m², U = 20 / 215 = 0.0930 (not 20 / 235).
TEST_F(SteelCheck, GeneralValuesTakeTheLowestYieldStrength)
{
    const ProfileDescription g{-1, 0, kS235, 0};
    StahlNachweisRecord gv{};
    gv.S = 1 * EN;
    gv.d[0] = 0.01f;
    gv.d[2] = gv.d[3] = 0.001f;
    const double M[8] = {0, 0, 0, 0, 20, 0, 0, 0};
    Calc_Stahl_Nachweis(&kEN, &g, "    ", &gv, M, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_NEAR(R[8], 20.0 / 215.0, 1e-6);
    const ProfileDescription g0{-1, 0, 0, 0};
    gv.S = 1;
    Calc_Stahl_Nachweis(&kDIN, &g0, "    ", &gv, M, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_NEAR(R[8], 20.0 / (215.0 / 1.1), 1e-6);
    // S355: 335 (EN 1993-1-1 Table 3.1, 40 < t <= 80 mm); DIN 18800-1
    // Table 1 gives "S355 (St52)" 325 there.
    const ProfileDescription g7{-1, 0, kS355, 0};
    gv.S = 1 * EN;
    Calc_Stahl_Nachweis(&kEN, &g7, "    ", &gv, M, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_NEAR(R[8], 20.0 / 335.0, 1e-6);
    gv.S = 1;
    Calc_Stahl_Nachweis(&kDIN, &g7, "    ", &gv, M, 1.1, R, 0, 0, nullptr, nullptr);
    EXPECT_NEAR(R[8], 20.0 / (325.0 / 1.1), 1e-6);
}

// DIN 18800-1 El. 755 in the strain iteration without stored shape factors:
// a rectangle 100 x 20 mm (one wall line 10 cm long, 2 cm thick, a stored
// section of the cross-section program) bent in its plane: W_el = 2 * 10² /
// 6 = 33.333 cm³, W_pl = 2 * 10² / 4 = 50 cm³, alpha_pl = 1.5 > 1.25. DIN
// (f_y 240, gamma 1.1, f_d 21.818 kN/cm²): M_lim = 1.25 M_el = 909.09 kNcm,
// M 6 kNm: U = 600 / 909.09 = 0.6600 (not 600 / (1.5 M_el) = 0.5500). EN keeps
// M_pl: U = 600 / (50 * 23.5) = 0.5106.
bool el755_holds(double* R)
{
    Set_DWQB_Extended_Section();
    FILE* store = std::tmpfile();
    std::fputs("RECT\n 1\n'RECT'\n 2\n 1 0 0\n 2 0 10\n 1\n 1 1 2 2.0\n", store);
    std::rewind(store);
    const ProfileDescription d{99, 0, 0, 0};
    const ProfileDescription d_en{99, 0, kS235, 0};
    StahlNachweisRecord r{};
    r.M = 4 | 4 * EN;
    r.method_code = STAHL_METHOD_BLOCK;
    const float block[6] = {1.0f, 1.0f, 0.001f, 150.0f, 0.001f, 1.0f};
    std::copy(block, block + 6, r.method_block);
    const double forces[8] = {0, 0, 0, 0, 6, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&kDIN, &d, "    RECT", &r, forces, 1.1, R, 0, 0, store, nullptr);
    const double f_d = 24.0 / 1.1;
    const double U_din = 600.0 / (1.25 * 33.333333333 * f_d);
    const double din = R[8];
    Calc_Stahl_Nachweis(&kEN, &d_en, "    RECT", &r, forces, 1.0, R, 0, 0, store, nullptr);
    const double U_en = 600.0 / (50.0 * 23.5);
    std::fclose(store);
    std::fprintf(stderr, "status %x DIN %.5f hand %.5f, EN %.5f hand %.5f, alpha record %g\n", unsigned(st), din,
                 U_din, R[8], U_en, double(r.alpha_pl_y));
    return (st & STAHL_ST_PLASTIC) == STAHL_ST_PLASTIC && std::fabs(din - U_din) < 0.002 * U_din &&
           std::fabs(R[8] - U_en) < 0.002 * U_en && r.alpha_pl_y == 0.0f;
}

TEST_F(SteelCheck, StrainIterationLimitsThePlasticMomentUnderDin)
{
    // The outline analysis switches on for good: seen in a child process.
    EXPECT_EXIT(std::_Exit(el755_holds(R) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
