// Plastic interaction of doubly symmetric I sections about the major axis
// under EN 1993-1-1 (6.2.8, 6.2.9.1) against hand values, and the steel
// check taking it for EN 1993 checks while DIN checks keep the DIN table.
#include "steel/stahloptionen.h"
#include "steel/stinteraktion_en.h"
#include "steel/tests/stcheck_fixture.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

using namespace stchecktest;

// Units kN, cm; f_y = 23.5 kN/cm² (S235, gamma_M0 1.0).
//
// IPE 300: A 53.8, h_w = 30 - 2 * 1.07 = 27.86, t_w 0.71, W_pl,y 628.
//   A_w = 19.7806, a = A_w / A = 0.36767 (the flanges taken as A - A_w; the
//   norm's a = (53.8 - 2 * 15 * 1.07) / 53.8 = 0.40335 counts the fillets to
//   the web and gives a little more: at N 500 11175.3 against 10931.1 below,
//   the safe side). N_pl = 1264.3 kN, M_pl = 14758 kNcm,
//   6.2.9.1(4): 0.25 N_pl = 316.08, 0.5 h_w t_w f_y = 232.42 kN.
//   N 200: below both limits: M_N = M_pl = 14758 (DIN table 13803.8).
//   N 240: n = 0.189828 above 232.42: M_pl (1 - n) / (1 - 0.5 a)
//     = 14758 * 0.810172 / 0.816165 = 14649.6.
//   N 500: n = 0.395476: 14758 * 0.604524 / 0.816165 = 10931.1 (DIN 9912.9).
//   V_pl,Rd = 19.7806 * 23.5 / sqrt3 = 268.378 kN; V = 0.75 V_pl,Rd:
//   rho = (1.5 - 1)² = 0.25, W = 628 - 0.25 * 19.7806 * 27.86 / 4 = 593.557,
//   M_V = 13948.6 (DIN table 1.13636 (1 - 0.37 * 0.75) M_pl = 12116.7).
//
// Welded I with a small web: flanges 40 x 4, web 40 x 1: A 360, A_w 40,
//   a = 0.1111, W_pl = 2 * 160 * 22 + 40² / 4 = 7440, N_pl 8460 kN,
//   M_pl 174840 kNcm; 0.5 h_w t_w f_y = 470 kN (governs 0.25 N_pl = 2115).
//   N 400: M_pl. N 1000: n = 0.118203, M = M_pl * 0.881797 / 0.944444 =
//   163242.4 (DIN 171303.7, 4.9 % more). N 4230 (n 0.5): M_pl * 0.5 / 0.944444
//   = 92562.4 (DIN 1.1111 * 0.5 M_pl = 97133.3, 4.9 % more).
//   V = 0.8 V_pl,Rd (V_pl,Rd = 40 * 23.5 / sqrt3 = 542.709): rho = 0.36,
//   A = 360 - 14.4 = 345.6, web 25.6, W = 7440 - 0.36 * 40 * 40 / 4 = 7296;
//   with N 4230: n = 4230 / (345.6 * 23.5) = 0.520833, a = 0.074074,
//   M = 7296 * 23.5 * 0.479167 / 0.962963 = 85315.8.
//
// Web of 60 % (unit values A 1, A_w 0.6, W_pl 1, f 1): a is limited to 0.5,
//   6.2.9.1(4) ends at 0.25 N_pl: n 0.25 gives M_pl, n 0.27 gives
//   0.73 / 0.75 = 0.973333 (the unlimited a would give 0.73 / 0.7 > 1).
TEST(PlasticInteractionEN, IAboutTheMajorAxis)
{
    const double kSqrt3 = std::sqrt(3.0);
    const double ipe[6] = {53.8, 27.86, 0.71, 628, 23.5, 0};
    const double welded[6] = {360, 40, 1, 7440, 23.5, 0};
    const double web60[6] = {1, 0.6, 1, 1, 1, 0};
    const double V_ipe = 0.75 * 19.7806 * 23.5 / kSqrt3, V_w = 0.8 * 40 * 23.5 / kSqrt3;
    struct Case {
        const char* what;
        const double* s;
        double N, V, M_red, U;   // U: the largest of V / V_pl, n, M / M_red with
                                 // M 10000 (IPE), 80000 (welded), 0.5 (unit)
    } const cases[] = {
        {"IPE, N below the limits of (4)", ipe, 200, 0, 14758.0, 10000 / 14758.0},
        {"IPE, N above 0.5 h_w t_w f_y", ipe, 240, 0, 14649.62, 10000 / 14649.62},
        {"IPE, n 0.395", ipe, -500, 0, 10931.08, 10000 / 10931.08},
        {"IPE, V 0.75 V_pl", ipe, 0, V_ipe, 13948.59, 0.75},
        {"welded, N below 0.5 h_w t_w f_y", welded, 400, 0, 174840.0, 80000 / 174840.0},
        {"welded, n 0.118", welded, 1000, 0, 163242.35, 80000 / 163242.35},
        {"welded, n 0.5", welded, 4230, 0, 92562.35, 80000 / 92562.35},
        {"welded, n 0.5 and V 0.8 V_pl", welded, 4230, V_w, 85315.85, 80000 / 85315.85},
        {"web 60 %, n 0.25", web60, 0.25, 0, 1.0, 0.5},
        {"web 60 %, n 0.27", web60, 0.27, 0, 0.973333, 0.5 / 0.973333},
    };
    for (const Case& c : cases) {
        const double M = c.s == ipe ? 10000 : c.s == welded ? 80000 : 0.5;
        double Mr = 0, U = 0;
        int32_t flag = 7;
        ASSERT_EQ(Calc_Plastic_Interaction_I_EN(c.N, M, c.V, c.s, &Mr, &flag, &U, nullptr), 0) << c.what;
        EXPECT_NEAR(Mr, c.M_red, 2e-6 * c.M_red) << c.what;
        EXPECT_NEAR(U, c.U, 2e-6) << c.what;
        EXPECT_EQ(flag, 0) << c.what;
        // The sign of M; beyond the capacity the flag.
        Calc_Plastic_Interaction_I_EN(c.N, -1.01 * c.M_red, c.V, c.s, &Mr, &flag, &U, nullptr);
        EXPECT_NEAR(Mr, -c.M_red, 2e-6 * c.M_red) << c.what;
        EXPECT_EQ(flag, 1) << c.what;
        EXPECT_NEAR(U, 1.01, 2e-6) << c.what;
    }

    // Where the web is small the EN capacity is below the DIN table's.
    double Mr_en = 0, Mr_din = 0, U = 0;
    int32_t flag = 0;
    Calc_Plastic_Interaction_I_EN(4230, 1, 0, welded, &Mr_en, &flag, &U, nullptr);
    Calc_Plastic_Interaction_Shape(0, 4230, 1, 0, welded, 1, &Mr_din, &flag, &U, nullptr);
    EXPECT_NEAR(Mr_din, 97133.33, 0.01);
    EXPECT_LT(Mr_en, Mr_din / 1.049);

    // Shear: V / V_pl,Rd 0.95 still computes (rho 0.81; the DIN table ends at
    // 0.9), beyond 1 the shear failure with U = V / V_pl,Rd and the pair
    // (V / V_pl,Rd, 1); N beyond N_pl stops with result 1.
    double pair[2] = {0, 0};
    ASSERT_EQ(Calc_Plastic_Interaction_I_EN(0, 1, 0.95 * 40 * 23.5 / kSqrt3, welded, &Mr_en, &flag, &U, pair), 0);
    EXPECT_NEAR(Mr_en, (7440 - 0.81 * 400) * 23.5, 1e-6);   // 167226
    EXPECT_NEAR(U, 0.95, 1e-12);
    EXPECT_EQ(Calc_Plastic_Interaction_I_EN(0, 1, 1.05 * 40 * 23.5 / kSqrt3, welded, &Mr_en, &flag, &U, pair), 2);
    EXPECT_NEAR(U, 1.05, 1e-12);
    EXPECT_NEAR(pair[0], 1.05, 1e-12);
    EXPECT_DOUBLE_EQ(pair[1], 1.0);
    EXPECT_EQ(Mr_en, 1.0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Calc_Plastic_Interaction_I_EN(-1.2 * 8460, 1, 0, welded, &Mr_en, &flag, &U, pair), 1);
    EXPECT_NEAR(U, 1.2, 1e-12);
    EXPECT_NEAR(pair[0], 1.2, 1e-12);
    // With the web reduced by shear the normal-force capacity is the reduced
    // one: V 0.8 V_pl, N 8460 > 345.6 * 23.5 = 8121.6 kN.
    EXPECT_EQ(Calc_Plastic_Interaction_I_EN(8460, 1, V_w, welded, &Mr_en, &flag, &U, pair), 1);
    EXPECT_NEAR(U, 360.0 / 345.6, 1e-12);
    EXPECT_EQ(Calc_Plastic_Interaction_I_EN(0, 1, 0, nullptr, &Mr_en, &flag, &U, pair), -1);
    EXPECT_EQ(U, 0.0);
}

TEST_F(SteelCheck, InteractionOfAnIUnderEN1993)
{
    // The parametric I of the DIN test under EN 1993, S235, gamma_M0 1.0:
    // A 57.4e-4 m², web 0.29 x 0.006 (a = 17.4 / 57.4 = 0.30314), W_pl
    // 706.15e-6 m³, f_y 235000 kN/m²: N_pl = 1348.9 kN, M_pl = 165.945 kNm.
    // N -600: n = 0.444807, M_N = 165.945 * 0.555193 / 0.848432 = 108.59 kNm,
    // M_y 100: U = 0.9209 (the DIN table gave 1.1111 * 0.555193 * 165.945 =
    // 102.37 kNm; the DIN check of the same values stays as before).
    // The section is class 3 under this N: the plastic axis lies in the
    // flange (N / (f_y A_w) > 1), the whole web is compressed, class-2 limit
    // 38 eps < c/t 29 / 0.6 = 48.3 (EN 1993-1-1 Table 5.2). So the check is
    // the elastic one (6.2.1(7)) with the plates (A 56.8 cm², I_y 9 510.9
    // cm⁴, W 634.06 cm³): sigma = 600 / 56.8 + 10 000 / 634.06 = 26.334
    // kN/cm², U = 1.1206 (the plastic 0.9209 stood before).
    const ProfileDescription d{1, 0, kS235, 1};
    StahlNachweisRecord r{};
    parametric_i(r);
    r.M = 1 * EN;
    const float s[6] = {57.4e-4f, 0.29f, 0.006f, 706.15e-6f, 235000.0f, 0.0f};
    std::copy(s, s + 6, r.s);
    const double forces[8] = {-600, 0, 0, 0, 100, 0, 0, 0};
    const int32_t st = Calc_Stahl_Nachweis(&kEN, &d, "    ", &r, forces, 1.0, R, 0, 0, nullptr, nullptr);
    EXPECT_EQ(st & STAHL_ST_INTERACTION, STAHL_ST_INTERACTION);
    EXPECT_NEAR(R[5], 108.59, 0.01);
    EXPECT_TRUE(st & STAHL_ST_PLASTIC_CLASS3);
    EXPECT_NEAR(R[8], (600.0 / plate_area() + 10000.0 * 15.0 / plate_I_y()) / 23.5, 1e-6);
    EXPECT_NEAR(R[8], 1.1206, 1e-4);
    EXPECT_NE(detail_text().find("  Ausnutzung aus Interaktion:  M\xCE\\gr\xCEr = 108.59 kNm  \x88  U\xCE\\pl\xCEr = 0.921\n"),
              std::string::npos)
        << detail_text();
}

}  // namespace
