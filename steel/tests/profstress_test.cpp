// Forces moved between reference points and back, the reduction variants,
// the stresses at the stress points of a profile and the c/t classification
// against EN 1993-1-1 Table 5.2, DIN 18800 and EN 1999-1-1 Table 6.2.
#include "steel/dwqb.h"
#include "steel/profsect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

TEST(SectionForces, TransformBackIsTheInverseAndReductions)
{
    struct Case {
        double y_a, z_a, om, angle, y1, z1, y2, z2;
    } const cases[] = {{0, 0, 0, 0, 0, 0, 0, 0},        {1.5, -2, 3, 0.3, 0.2, 0.4, -1, 2},
                       {-4, 7, -11, -2.1, 3, -3, 5, 1}, {0, 0, 0, 3.14159265358979, 0, 0, 0, 0},
                       {2, 2, 0, 0.7853981633974483, 2, 2, 2, 2}};
    const double F0[8] = {-120.0, 13.0, -7.5, 44.0, 2500.0, -830.0, 17.0, 9100.0};
    for (const Case& c : cases) {
        double F[8];
        std::copy(F0, F0 + 8, F);
        Transform_Section_Forces(0, c.y_a, c.z_a, c.om, c.angle, c.y1, c.z1, c.y2, c.z2, F[0], F[1], F[2], F[3],
                                 F[4], F[5], F[6], F[7]);
        Transform_Section_Forces_Back(0, c.y_a, c.z_a, c.om, c.angle, c.y1, c.z1, c.y2, c.z2, F[0], F[1], F[2],
                                      F[3], F[4], F[5], F[6], F[7]);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(F[i], F0[i], 1e-12 * (1 + std::fabs(F0[i]))) << i;
    }
    // Hand value: N 10 at a load point 2 above the centroid, no turn:
    // M_y = 0 - (0 - (-2)) * 10 = -20; B = 5 * 10 with omega_a 5.
    double N = 10, Vy = 0, Vz = 0, T1 = 0, My = 0, Mz = 0, T2 = 0, B = 0;
    Transform_Section_Forces(0, 0, -2, 5, 0, 0, 0, 0, 0, N, Vy, Vz, T1, My, Mz, T2, B);
    EXPECT_DOUBLE_EQ(My, -20.0);
    EXPECT_DOUBLE_EQ(B, 50.0);

    double f[8] = {1, 3, 4, -2, 3, 4, 5, 6};
    Reduce_Section_Forces(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0.0, 7);
    EXPECT_DOUBLE_EQ(f[4], 5.0);
    EXPECT_DOUBLE_EQ(f[5], 0.0);
    EXPECT_DOUBLE_EQ(f[1], 0.0);
    EXPECT_DOUBLE_EQ(f[2], 5.0);
    EXPECT_DOUBLE_EQ(f[3], 2.0);
    Reduce_Section_Forces(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0.0, 8);
    for (double x : f) EXPECT_EQ(x, 0.0);
}

TEST(SectionForces, PointStressesAndExtremes)
{
    // General values: A 100, W_u 1000, W_o -1000 (cm³).
    const ProfileDescription gen{-1, 0};
    const float dims[8] = {0.01f, 1e-4f, 0.001f, 0.001f};
    Invalidate_Profile_Request();
    ASSERT_EQ(Calc_Profile_Values(&gen, "    ", dims, 1, nullptr, nullptr), 0);
    Calc_Profile_Point_Stresses(0, 0, 0, 0, 1000, 0, 0, 0);
    const ProfilePointStresses& S = Get_Profile_Point_Stresses();
    ASSERT_EQ(S.n_points, 4);
    EXPECT_NEAR(S.max[0], 1.0, 1e-6);
    EXPECT_NEAR(S.min[0], -1.0, 1e-6);
    EXPECT_EQ(S.max_point[0], 0);
    EXPECT_EQ(S.min_point[0], 2);
    EXPECT_EQ(S.abs_point[0], 0);   // equal magnitudes: the largest's point
    // N -50 kN with M_y: sigma = -0.5 + M_y / W.
    Calc_Profile_Point_Stresses_7(-50, 0, 0, 0, 1000, 0, 0);
    EXPECT_NEAR(S.min[0], -1.5, 1e-6);
    EXPECT_EQ(S.abs_point[0], S.min_point[0]);
    EXPECT_NEAR(S.sigma_v[S.min_point[0]], 1.5, 1e-6);

    // No stress points: zero extremes.
    Reset_Profile_Results();
    Calc_Profile_Point_Stresses(-50, 1, 1, 1, 1000, 1, 1, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(S.min[i], 0.0);
        EXPECT_EQ(S.max[i], 0.0);
        EXPECT_EQ(S.abs_max[i], 0.0);
    }
    Invalidate_Profile_Request();
}

PartClassResult classify(int norm, int kind, double s1, double s2, double f_y = 235, int flags = 0, double ref = 0)
{
    PartClassInput in{norm, flags, kind, f_y, 0.0, ref, s1, s2, 1.0};
    PartClassResult r;
    EXPECT_EQ(Classify_Section_Part(&in, &r), 1);
    return r;
}

TEST(Classification, PartLimitsOfTheTables)
{
    struct Case {
        int norm, kind;
        double s1, s2, f_y;
        double l1, l2, l3, alpha, ks;
    } const cases[] = {
        // EN 1993-1-1 Table 5.2, eps 1: internal part in compression and bending.
        {CLASS_EN1993, 2, -100, -100, 235, 33, 38, 42, 1, 4},
        {CLASS_EN1993, 2, -100, 100, 235, 72, 83, 42 / 0.34, 0.5, 23.88},
        // psi -2: the row psi <= -1 of Table 5.2, 62 eps (1 - psi) sqrt(-psi);
        // k_sigma 5.98 (1 - psi)² (EN 1993-1-5 Table 4.1); DIN 18800 stops at -1.
        {CLASS_EN1993, 2, -100, 200, 235, 72, 83, 62 * 3 * std::sqrt(2.0), 0.5, 53.82},
        {CLASS_DIN18800, 2, -100, 200, 240, 64, 74, 27.1367 * std::sqrt(23.88), 0.5, 23.88},
        // Outstand with the free edge at the start: 9, 10, 21 sqrt(0.43).
        {CLASS_EN1993, 0, -100, -100, 235, 9, 10, 21 * std::sqrt(0.43), 1, 0.43},
        // f_y 355: eps 0.8136.
        {CLASS_EN1993, 2, -100, -100, 355, 33 * 0.81362, 38 * 0.81362, 42 * 0.81362, 1, 4},
        // DIN 18800 with eps sqrt(240 / f_y): k 4, 27.1367 * 2 * 0.697.
        {CLASS_DIN18800, 2, -100, -100, 240, 32, 37, 27.1367 * 2 * 0.697, 1, 4},
        // EN 1999-1-1 Table 6.2, class A without welds, eps sqrt(250 / f_o).
        {CLASS_EN1999, 2, -100, -100, 250, 11, 16, 22, 1, 4},
        {CLASS_EN1999, 0, -100, -100, 250, 3, 4.5, 6, 1, 0.43},
        {CLASS_EN1999, 2, -100, 100, 250, 11 / 0.4, 16 / 0.4, 22 / 0.4, 0.5, 23.88},
        // psi -2: eta = 0.80 / (1 - psi) = 0.2667 (EN 1999-1-1 6.1.4.3).
        {CLASS_EN1999, 2, -100, 200, 250, 11 * 3 / 0.8, 16 * 3 / 0.8, 22 * 3 / 0.8, 0.5, 53.82},
    };
    for (const Case& c : cases) {
        const PartClassResult r = classify(c.norm, c.kind, c.s1, c.s2, c.f_y);
        EXPECT_NEAR(r.limit[0], c.l1, 2e-3 * c.l1) << c.norm << " " << c.kind << " " << c.s2;
        EXPECT_NEAR(r.limit[1], c.l2, 2e-3 * c.l2) << c.norm << " " << c.kind << " " << c.s2;
        EXPECT_NEAR(r.limit[2], c.l3, 2e-3 * c.l3) << c.norm << " " << c.kind << " " << c.s2;
        EXPECT_NEAR(r.alpha, c.alpha, 1e-9);
        EXPECT_NEAR(r.k_sigma, c.ks, 1e-3);
    }
    // EN 1999 buckling class B with welds; circular tube (beta eps)^2 / 9.
    PartClassResult r = classify(CLASS_EN1999, 2, -100, -100, 250, CLASS_ALU_B | CLASS_ALU_WELDED);
    EXPECT_NEAR(r.limit[0], 10.0, 1e-9);
    EXPECT_NEAR(r.limit[2], 15.0, 1e-9);
    r = classify(CLASS_EN1999, 0, -100, -100, 250, CLASS_ALU_B);
    EXPECT_NEAR(r.limit[1], 4.5, 1e-9);
    r = classify(CLASS_EN1999, -1, -100, -100, 250);
    EXPECT_NEAR(r.limit[2], 22.0 * 22.0 / 9.0, 1e-9);
    r = classify(CLASS_EN1993, -1, -100, -100, 235);
    EXPECT_NEAR(r.limit[0], 50.0, 1e-9);
    EXPECT_NEAR(r.limit[2], 90.0, 1e-9);

    // The other order of the ends gives the same limits.
    const PartClassResult a = classify(CLASS_EN1993, 0, -100, -40, 235);
    const PartClassResult b = classify(CLASS_EN1993, 1, -40, -100, 235);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a.limit[i], b.limit[i]);
    EXPECT_DOUBLE_EQ(a.psi, 0.4);

    // Reference-stress rule: only the class-3 limit rises (sqrt(200 / 100)).
    const PartClassResult plain = classify(CLASS_EN1993, 2, -100, -100, 235);
    const PartClassResult ref = classify(CLASS_EN1993, 2, -100, -100, 235, CLASS_REFERENCE_STRESS, 200);
    EXPECT_DOUBLE_EQ(ref.limit[0], plain.limit[0]);
    EXPECT_DOUBLE_EQ(ref.limit[1], plain.limit[1]);
    EXPECT_NEAR(ref.limit[2], plain.limit[2] * std::sqrt(2.0), 1e-9);
    // Without the flag EN 1993 keeps it; DIN applies it always.
    EXPECT_DOUBLE_EQ(classify(CLASS_EN1993, 2, -100, -100, 235, 0, 200).limit[2], plain.limit[2]);
    EXPECT_GT(classify(CLASS_DIN18800, 2, -100, -100, 240, 0, 200).limit[2], 37.83 * 1.4);

    // No compression, f_y not positive, no part.
    r = classify(CLASS_EN1993, 2, 50, 100);
    EXPECT_EQ(r.limit[0], 0.0);
    EXPECT_EQ(r.psi, -1000.0);
    EXPECT_EQ(r.alpha, 0.0);
    r = classify(CLASS_EN1993, 2, -100, -100, 0.0);
    EXPECT_DOUBLE_EQ(r.eps, 1.0);
    EXPECT_NEAR(r.limit[0], 33.0, 1e-9);
    r = classify(CLASS_EN1993, -2, -100, -100);
    EXPECT_EQ(r.limit[2], 0.0);
    EXPECT_EQ(r.k_sigma, 1.0);
    EXPECT_EQ(Classify_Section_Part(nullptr, &r), 0);
}

TEST(Classification, ParametricISection)
{
    const ProfileDescription d{1, 0};
    const float dims[8] = {30.0f, 20.0f, 0.6f, 1.0f};
    Invalidate_Profile_Request();
    ASSERT_EQ(Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr), 0);
    const DwqbChainRows& rows = Get_DWQB_Chain_Rows();
    ASSERT_EQ(rows.n, 5);
    // c is the clear width of EN 1993-1-1 Table 5.2 in either analysis:
    // flange outstands c/t = (10 - 0.6 / 2) / 1 = 9.7 (from the web face),
    // the web 28 / 0.6 = 46.67 (between the flanges' inner faces); the
    // chains of the model run to the plates' axes (10 and 29 cm).
    const double web = 28.0 / 0.6;
    double ct = 0.0;
    const int k0 = Get_Profile_Part_Stresses(0, &ct, nullptr, nullptr);
    EXPECT_TRUE(k0 == 0 || k0 == 1) << k0;
    EXPECT_NEAR(ct, 9.7, 1e-6);
    EXPECT_EQ(Get_Profile_Part_Stresses(2, &ct, nullptr, nullptr), 2);
    EXPECT_NEAR(ct, web, 1e-5);
    EXPECT_EQ(Get_Profile_Part_Stresses(5, &ct, nullptr, nullptr), -2);
    EXPECT_EQ(ct, 0.0);

    // Pure compression, EN 1993, f_y 235.
    Calc_Profile_Point_Stresses(-100, 0, 0, 0, 0, 0, 0, 0);
    double s1 = 0, s2 = 0;
    Get_Profile_Part_Stresses(2, nullptr, &s1, &s2);
    // N / A of the plates (56.8 cm²) in either analysis (the centre lines'
    // 57.4 cm² gave the stresses of a section that is not there).
    EXPECT_NEAR(s1, -1000.0 / 56.8, 1e-3);   // N/mm²
    const SectionClassRequest req{CLASS_EN1993, 0, 235.0, 0.0, 0.0, 1.0, nullptr};
    double res[15];
    ASSERT_EQ(Classify_Section(&req, res), 1);
    EXPECT_NEAR(res[0], 9.7 / 9.0, 1e-6);                     // flanges: class 2
    EXPECT_NEAR(res[1], 0.97, 1e-6);
    EXPECT_NEAR(res[2], 9.7 / (21 * std::sqrt(0.43)), 1e-6);
    EXPECT_NEAR(res[3], web / 33.0, 1e-6 * 10);                     // web: class 4
    EXPECT_NEAR(res[4], web / 38.0, 1e-6 * 10);
    EXPECT_NEAR(res[5], web / 42.0, 1e-6 * 10);
    EXPECT_NEAR(res[8], web / 42.0, 1e-6 * 10);                     // section: class 4
    EXPECT_GT(res[8], 1.0);
    EXPECT_DOUBLE_EQ(res[12], 1.0);

    // Pure tension: no compressed part, all ratios 0.
    Calc_Profile_Point_Stresses(100, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(Classify_Section(&req, res), 1);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(res[i], 0.0) << i;
    EXPECT_EQ(Classify_Section(nullptr, res), 0);
    Invalidate_Profile_Request();
}

}  // namespace
