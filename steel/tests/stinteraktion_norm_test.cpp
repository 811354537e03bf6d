// Closed-form plastic interaction by the norm of the check: EN 1993-1-1
// 6.2.8 (bending and shear: (1 - rho) f_y on the shear area above half
// V_pl,Rd) for the I section about its minor axis and the circular hollow
// section, the DIN 18800 reduction kept for DIN checks, and the linear
// interaction of EN 1999-1-1 6.2.9.1 for aluminium open sections, each
// against hand values.
#include "steel/stahloptionen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kPi = 3.141592653589793;
constexpr int32_t DIN = 0, EN = 1, ALU = 2;

// rho of EN 1993-1-1 6.2.8(3).
double rho_of(double eta) { return eta > 0.5 ? (2.0 * eta - 1.0) * (2.0 * eta - 1.0) : 0.0; }

// Units kN, cm; f_y,d = 23.5 kN/cm² (S235, gamma_M0 1.0).
//
// IPE 300 about its minor axis (shape 4): flanges b 15, t_f 1.07 (s0 =
// 16.05 cm² each), web 27.86 x 0.71 (s1 = 19.7806 cm²), W_el,z 80.5 cm³
// (s5 in the 1e-6 scale of the moment limit). The shape takes the flanges as
// rectangles and the web on the neutral axis: W_pl = 2 t_f b² / 4 =
// 120.375 cm³, M_pl = 2828.81 kNcm. The shear V_y is carried by the flanges:
// A_v = 2 s0, V_pl,Rd = 32.1 * 23.5 / sqrt3 = 435.53 kN. EN 1993-1-1 6.2.8:
// the shear area (the flanges) at (1 - rho) f_y,
//   V = 0.90 V_pl: rho = 0.64, M_V = 0.36 * 2828.81 = 1018.37 kNcm
//                  (DIN: sqrt(1 - 0.81) = 0.43589: 1233.04, 21 % more),
//   V = 0.95 V_pl: rho = 0.81, M_V = 0.19 * 2828.81 =  537.47 kNcm
//                  (DIN: sqrt(1 - 0.9025) = 0.31225: 883.30, 64 % more).
// The rolled section's W_pl,z = 125.2 cm³ counts the web and fillets, which
// carry no shear: EN gives (125.2 - 0.64 * 120.375) f_y = 1131.8 at 0.9 V_pl,
// so the shape stays on the safe side of it.
TEST(InteractionByNorm, IMinorAxisUnderShearAfterEN)
{
    const double s[6] = {16.05, 19.7806, 15.0, 0.0, 23.5, 80.5e6};
    const double M_pl = 2.0 * 1.07 * 15.0 * 15.0 / 4.0 * 23.5;
    const double V_pl = 2.0 * 16.05 * 23.5 / kSqrt3;
    for (const double eta : {0.9, 0.95}) {
        const double hand = (1.0 - rho_of(eta)) * M_pl;
        double Mr = 0.0, U = 0.0;
        int32_t flag = 0;
        ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(EN, 0.0, 100.0, eta * V_pl, s, 4, &Mr, &flag, &U, nullptr), 0);
        EXPECT_LE(Mr, hand * (1.0 + 1e-12)) << eta;
        EXPECT_NEAR(Mr, hand, 1e-12 * hand) << eta;
        EXPECT_LE(Mr, (125.2 - rho_of(eta) * 120.375) * 23.5) << eta;
        EXPECT_NEAR(U, std::max(eta, 100.0 / hand), 1e-9);
        // DIN 18800 keeps its rule.
        ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(DIN, 0.0, 100.0, eta * V_pl, s, 4, &Mr, &flag, &U, nullptr), 0);
        EXPECT_NEAR(Mr, std::sqrt(1.0 - eta * eta) * M_pl, 1e-9) << eta;
        double din = 0.0;
        Calc_Plastic_Interaction_Shape(0, 0.0, 100.0, eta * V_pl, s, 4, &din, &flag, &U, nullptr);
        EXPECT_DOUBLE_EQ(din, Mr);
    }
    // Up to half V_pl,Rd the moment is not reduced (6.2.8(2)), DIN already
    // reduces above 0.25; the shape's limit 1.25 M_el = 2364.7 < M_pl stays.
    double Mr = 0.0, U = 0.0;
    int32_t flag = 0;
    Calc_Plastic_Interaction_Shape_Norm(EN, 0.0, 100.0, 0.5 * V_pl, s, 4, &Mr, &flag, &U, nullptr);
    EXPECT_NEAR(Mr, 1.25 * 80.5 * 23.5, 1e-9);
    const double s_open[6] = {16.05, 19.7806, 15.0, 0.0, 23.5, 1e12};
    Calc_Plastic_Interaction_Shape_Norm(EN, 0.0, 100.0, 0.5 * V_pl, s_open, 4, &Mr, &flag, &U, nullptr);
    EXPECT_NEAR(Mr, M_pl, 1e-9);
    Calc_Plastic_Interaction_Shape_Norm(DIN, 0.0, 100.0, 0.5 * V_pl, s_open, 4, &Mr, &flag, &U, nullptr);
    EXPECT_NEAR(Mr, std::sqrt(0.75) * M_pl, 1e-9);
}

// CHS 219.1 x 8 (shape 5): mean diameter d_m = 21.11 cm, t = 0.8 cm. The
// shape's M_pl = d_m² t f_y = 445.632 * 0.8 * 23.5 = 8377.89 kNcm; the exact
// W_pl = (D³ - d³) / 6 = (21.91³ - 20.31³) / 6 = 356.66 cm³ gives 8381.6
// (0.04 % more). V_pl,Rd = (2 A / pi) f_y / sqrt3 = 2 d_m t f_y / sqrt3 =
// 458.18 kN. EN 1993-1-1 6.2.8 with the whole wall at (1 - rho) f_y:
//   0.90 V_pl: 0.36 * 8381.6 = 3017.4 (DIN 0.43589 M_pl = 3651.8, 21 % more),
//   0.95 V_pl: 0.19 * 8381.6 = 1592.5 (DIN 0.31225 M_pl = 2616.0, 64 % more).
// 1.25 M_el = 1.25 * 270.2 * 23.5 = 7937 does not govern.
TEST(InteractionByNorm, CircularHollowSectionUnderShearAfterEN)
{
    const double D = 21.91, d = 20.31;
    const double W_el = kPi * (D * D * D * D - d * d * d * d) / (32.0 * D);
    const double W_pl = (D * D * D - d * d * d) / 6.0;
    const double s[6] = {21.11, 0.8, 0.0, 0.0, 23.5, W_el * 1e6};
    const double V_pl = 2.0 * 21.11 * 0.8 * 23.5 / kSqrt3;
    for (const double eta : {0.9, 0.95}) {
        const double hand = (1.0 - rho_of(eta)) * W_pl * 23.5;
        double Mr = 0.0, U = 0.0;
        int32_t flag = 0;
        ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(EN, 0.0, 1000.0, eta * V_pl, s, 5, &Mr, &flag, &U, nullptr), 0);
        EXPECT_LE(Mr, hand) << eta;
        EXPECT_NEAR(Mr, hand, 0.005 * hand) << eta;
        ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(DIN, 0.0, 1000.0, eta * V_pl, s, 5, &Mr, &flag, &U, nullptr), 0);
        EXPECT_NEAR(Mr, std::sqrt(1.0 - eta * eta) * 21.11 * 21.11 * 0.8 * 23.5, 1e-9) << eta;
    }
    // With N as well: N_pl,V = (1 - rho) pi d_m t f_y and M_pl,V cos(n pi / 2).
    double Mr = 0.0, U = 0.0;
    int32_t flag = 0;
    const double N_pl = 0.36 * kPi * 21.11 * 0.8 * 23.5;
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(EN, -0.5 * N_pl, 1000.0, 0.9 * V_pl, s, 5, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(Mr, 0.36 * 21.11 * 21.11 * 0.8 * 23.5 * std::cos(kPi / 4.0), 1e-6);
}

// Shapes 2 and 3 (major axis) under EN: the web at (1 - rho) f_y.
TEST(InteractionByNorm, WebOfTheMajorAxisShapesAfterEN)
{
    // Shape 3: A 53.8, A_w 19.78, flange distance 28.93; V = 0.75 V_pl,
    // rho = 0.25: flanges (A - A_w) h / 2 plus web 0.75 A_w h / 4,
    // (34.02 * 14.465 + 0.75 * 19.78 * 7.2325) f_y = 599.39 * 23.5 = 14085.7.
    const double i3[6] = {53.8, 19.78, 28.93, 0.0, 23.5, 0.0};
    const double V3 = 0.75 * 19.78 * 23.5 / kSqrt3;
    double Mr = 0.0, U = 0.0;
    int32_t flag = 0;
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(EN, 0.0, 100.0, V3, i3, 3, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(Mr, ((53.8 - 19.78) * 28.93 / 2.0 + 0.75 * 19.78 * 28.93 / 4.0) * 23.5, 1e-6);
    // DIN: sqrt(1 - 0.5625) = 0.6614 of the web.
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(DIN, 0.0, 100.0, V3, i3, 3, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(Mr, ((53.8 - 19.78) * 28.93 / 2.0 + std::sqrt(0.4375) * 19.78 * 28.93 / 4.0) * 23.5, 1e-6);

    // Shape 2: flanges 10 and 10 at a distance 20, web 5: V = 0.9 V_pl,
    // rho = 0.64: 2 * 10 * 10 + 0.36 * 5 * 20 / 4 = 209 (DIN 205.45 + ...).
    const double two[6] = {10.0, 10.0, 5.0, 20.0, 1.0, 0.0};
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(EN, 0.0, 1.0, 0.9 * 5.0 / kSqrt3, two, 2, &Mr, &flag, &U, nullptr),
              0);
    EXPECT_NEAR(Mr, 200.0 + 0.36 * 25.0, 1e-9);
}

// Shape 3 without web area (two flanges of 17.01 cm² at a distance of 28.93,
// s1 = 0): M_pl = A h / 2 f_y = 34.02 * 14.465 * 23.5 = 11564.4 kNcm, with
// nothing to reduce under N = 0 (the stress-block formula would divide 0 by
// 0 there). EN 1999 takes the moment capacity without N and then the linear
// rule: N 200, N_Rd = 34.02 * 23.5 = 799.47 kN: M_Rd (1 - 200 / 799.47).
TEST(InteractionByNorm, MajorAxisShapeWithoutWebArea)
{
    const double two_flanges[6] = {34.02, 0.0, 28.93, 0.0, 23.5, 0.0};
    const double M_pl = 34.02 * 28.93 / 2.0 * 23.5;
    const struct {
        int32_t norm;
        double N, M_red, U;
    } cases[] = {{DIN, 0.0, M_pl, 100.0 / M_pl},
                 {EN, 0.0, M_pl, 100.0 / M_pl},
                 {ALU, 0.0, M_pl, 100.0 / M_pl},
                 {ALU, -200.0, M_pl * (1.0 - 200.0 / 799.47), 200.0 / 799.47 + 100.0 / M_pl}};
    for (const auto& c : cases) {
        double Mr = 0.0, U = 0.0;
        int32_t flag = 7;
        ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(c.norm, c.N, 100.0, 0.0, two_flanges, 3, &Mr, &flag, &U, nullptr),
                  0)
            << c.norm;
        EXPECT_NEAR(Mr, c.M_red, 1e-9 * M_pl) << c.norm << " " << c.N;
        EXPECT_EQ(flag, 0) << c.norm;
        EXPECT_NEAR(U, c.U, 1e-12) << c.norm << " " << c.N;
    }
}

// EN 1999-1-1 6.2.9.1, open sections, omega_0 = 1 and the exponents 1:
// N / N_Rd + M / M_Rd <= 1. An I with A 53.8 cm², web 27.86 x 0.71, W_pl
// 628 cm³, f_o / gamma_M1 = 20 kN/cm²: N_Rd = 1076 kN, M_Rd = 12560 kNcm.
// N 300, M 6000: U = 0.278810 + 0.477707 = 0.756517; the moment left beside
// N is 12560 (1 - 0.278810) = 9058.29. (The DIN table gave 1.111 M_pl (1 - n)
// = 10064.3, U 0.596.)
TEST(InteractionByNorm, AluminiumOpenSectionsLinear)
{
    const double s[6] = {53.8, 27.86, 0.71, 628.0, 20.0, 0.0};
    double Mr = 0.0, U = 0.0;
    int32_t flag = 7;
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(ALU, -300.0, 6000.0, 0.0, s, 1, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(U, 300.0 / 1076.0 + 6000.0 / 12560.0, 1e-12);
    EXPECT_NEAR(Mr, 12560.0 * (1.0 - 300.0 / 1076.0), 1e-9);
    EXPECT_EQ(flag, 0);
    // N 600, M 6000: 0.557621 + 0.477707 = 1.035 > 1: exceeded.
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(ALU, 600.0, -6000.0, 0.0, s, 1, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(U, 600.0 / 1076.0 + 6000.0 / 12560.0, 1e-12);
    EXPECT_EQ(flag, 1);
    EXPECT_LT(Mr, 0.0);
    // With shear 0.75 V_Rd (EN 1999-1-1 6.2.8): rho 0.25 on the web,
    // N_Rd = (53.8 - 0.25 * 19.7806) 20 = 977.097, M_Rd = (628 - 0.25 *
    // 19.7806 * 27.86 / 4) 20 = 11870.7.
    const double A_w = 27.86 * 0.71, V = 0.75 * A_w * 20.0 / kSqrt3;
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(ALU, 300.0, 6000.0, V, s, 1, &Mr, &flag, &U, nullptr), 0);
    const double N_Rd = (53.8 - 0.25 * A_w) * 20.0, M_Rd = (628.0 - 0.25 * A_w * 27.86 / 4.0) * 20.0;
    EXPECT_NEAR(U, 300.0 / N_Rd + 6000.0 / M_Rd, 1e-12);

    // Minor axis (shape 4): flanges 16.05 cm², web 19.78, b 15, no elastic
    // limit: N_Rd = 51.88 * 20 = 1037.6, M_Rd = 0.5 * 16.05 * 15 * 20 =
    // 2407.5; N 200, M 1000: 0.192753 + 0.415369.
    const double i4[6] = {16.05, 19.78, 15.0, 0.0, 20.0, 1e12};
    ASSERT_EQ(Calc_Plastic_Interaction_Shape_Norm(ALU, -200.0, 1000.0, 0.0, i4, 4, &Mr, &flag, &U, nullptr), 0);
    EXPECT_NEAR(U, 200.0 / 1037.6 + 1000.0 / 2407.5, 1e-12);
    // Below the capacity of the exact stress blocks in every case.
    Calc_Plastic_Interaction_Shape_Norm(EN, -200.0, 1000.0, 0.0, i4, 4, &Mr, &flag, &U, nullptr);
    EXPECT_LE(1000.0 / std::fabs(Mr), 200.0 / 1037.6 + 1000.0 / 2407.5);
}

}  // namespace
