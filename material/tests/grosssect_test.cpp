// Tests of the gross section values and the elastic principal stresses
// against closed-form values.
#include "material/grosssect.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(GrossSection, ValuesByType)
{
    double A, Iy, zs, Iz, v = -1;
    EXPECT_EQ(Calc_Querschnittswerte(0, 20, 100, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &v), 1);
    EXPECT_DOUBLE_EQ(A, 2000.0);
    EXPECT_DOUBLE_EQ(zs, 10.0);
    EXPECT_NEAR(Iy, 66666.67, 0.005);
    EXPECT_NEAR(Iz, 1666666.67, 0.005);
    EXPECT_DOUBLE_EQ(v, 0.0);

    EXPECT_EQ(Calc_Querschnittswerte(1, 50, 20, 10, 100, 0, 0, &A, &Iy, &zs, &Iz, &v), 1);
    EXPECT_DOUBLE_EQ(A, 1800.0);
    EXPECT_NEAR(zs, 29000.0 / 1800.0, 1e-12);
    EXPECT_NEAR(zs, 16.111, 5e-4);
    EXPECT_NEAR(Iy, 100.0 * 1000 / 12 + 20.0 * 64000 / 12 + 1000 * std::pow(zs - 5, 2) + 800 * std::pow(30 - zs, 2), 1e-9);
    EXPECT_NEAR(Iy, 392777.8, 0.05);
    EXPECT_NEAR(Iz, 10.0 * 1e6 / 12 + 40.0 * 8000 / 12, 1e-6);

    // Type 2 symmetric I-section: centroid at mid-depth.
    EXPECT_EQ(Calc_Querschnittswerte(2, 60, 20, 10, 100, 10, 100, &A, &Iy, &zs, &Iz, &v), 1);
    EXPECT_DOUBLE_EQ(A, 2800.0);
    EXPECT_DOUBLE_EQ(zs, 30.0);
    EXPECT_NEAR(Iy, (100.0 * std::pow(60, 3) - 80.0 * std::pow(40, 3)) / 12.0, 1e-6);

    EXPECT_EQ(Calc_Querschnittswerte(3, 10, 0, 5, 0, 0, 0, &A, &Iy, &zs, &Iz, &v), 1);
    EXPECT_NEAR(A, M_PI * 75.0, 1e-12);
    EXPECT_NEAR(Iy, M_PI / 4.0 * 9375.0, 1e-9);
    EXPECT_DOUBLE_EQ(Iz, Iy);
    EXPECT_DOUBLE_EQ(zs, 10.0);

    EXPECT_EQ(Calc_Querschnittswerte(4, 20, 100, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &v), 0);
    EXPECT_DOUBLE_EQ(A, 0.0);
    EXPECT_EQ(Calc_Querschnittswerte(0, -20, 100, 0, 0, 0, 0, &A, &Iy, &zs, &Iz, &v), 1);
    EXPECT_DOUBLE_EQ(A, 0.0);
    EXPECT_DOUBLE_EQ(Iy, 0.0);
    EXPECT_EQ(Calc_Querschnittswerte(7, 20, 100, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST(GrossSection, PrincipalStresses)
{
    double s1, s2, tau, sum;
    // Pure shear of a rectangle: largest tau 1.5 V/A (x 10 for kN and cm to
    // MN/m²) at the centroid, where sigma1 = -sigma2 = tau.
    ASSERT_EQ(Calc_Hauptspannungen(0, 20, 100, 0, 0, 0, 0, 0, 0, 100, &s1, &s2, &tau, &sum), 1);
    EXPECT_NEAR(tau, 10.0 * 1.5 * 100.0 / 2000.0, 1e-12);
    EXPECT_NEAR(s1, tau, 1e-12);
    EXPECT_NEAR(s2, -tau, 1e-12);
    EXPECT_NEAR(sum, 2.0 * tau, 1e-12);
    // Bending only: edge stresses M/W (x 1000).
    ASSERT_EQ(Calc_Hauptspannungen(0, 20, 100, 0, 0, 0, 0, 0, 10, 0, &s1, &s2, &tau, &sum), 1);
    double edge = 1000.0 * 10.0 * 10.0 / (100.0 * 8000.0 / 12.0);
    EXPECT_NEAR(s1, edge, 1e-12);
    EXPECT_NEAR(s2, -edge, 1e-12);
    EXPECT_DOUBLE_EQ(tau, 0.0);
    // T-section: tau at the centroid = V S / (b Iy).
    ASSERT_EQ(Calc_Hauptspannungen(1, 50, 20, 10, 100, 0, 0, 0, 0, 100, &s1, &s2, &tau, &sum), 1);
    double zs = 29000.0 / 1800.0;
    double Iy = 100.0 * 1000 / 12 + 20.0 * 64000 / 12 + 1000 * std::pow(zs - 5, 2) + 800 * std::pow(30 - zs, 2);
    double below = 20.0 * std::pow(50.0 - zs, 2) / 2.0;  // static moment of the web below the centroid
    EXPECT_LE(tau, 10.0 * 100.0 * below / (20.0 * Iy) + 1e-12);
    EXPECT_GT(tau, 0.9 * 10.0 * 100.0 * below / (20.0 * Iy));
    // Type 4 and a section without area answer 0 with zeros.
    EXPECT_EQ(Calc_Hauptspannungen(4, 20, 100, 0, 0, 0, 0, 5, 5, 5, &s1, &s2, &tau, &sum), 0);
    EXPECT_DOUBLE_EQ(s1, 0.0);
    EXPECT_EQ(Calc_Hauptspannungen(0, 0, 100, 0, 0, 0, 0, 5, 5, 5, &s1, &s2, &tau, &sum), 0);
    EXPECT_DOUBLE_EQ(tau, 0.0);
    EXPECT_TRUE(std::isfinite(s2));
    // Stress at a depth.
    EXPECT_NEAR(Calc_Spannung_In_Tiefe(0, 20, 100, 0, 0, 0, 0, 100, 10, 20, 0, 0), 10.0 * 100 / 2000 + 1000.0 * 100 / (100.0 * 8000 / 12), 1e-12);
    EXPECT_DOUBLE_EQ(Calc_Spannung_In_Tiefe(4, 20, 100, 0, 0, 0, 0, 100, 10, 20, 0, 0), 0.0);
}
