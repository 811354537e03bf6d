// Principal axes of an equal angle in both analyses of the thin-walled
// model: I_1 is the larger principal value, about the axis at 45 degrees,
// whether the values come from the centre lines or from the real outline.
#include "steel/dwqb.h"
#include "steel/dwqbsect.h"
#include "steel/profsect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.141592653589793;

// L 100 x 10 without root radius (parametric type 5: h 10, b 10, s 1, t 1).
// Centre lines: two legs of 9.5 cm from the corner, A 19 cm², centroid
// 2.375 cm from the corner on both legs; I_y = I_z = 9.5³ / 3 - 19 * 2.375²
// = 178.620, |I_yz| = 2 * 9.5 * 2.375² = 107.172: I_1 = 285.792, I_2 =
// 71.448 cm⁴ at 45 degrees.
// Outline (plates 10 x 1 and 1 x 9): centroid 54.5 / 19 = 2.8684 cm from the
// outer faces; I_y = I_z = 10 / 12 + 10 (0.5 - e)² + 9³ / 12 + 9 (5.5 - e)²
// = 179.97, |I_yz| = 10 (5 - e)(e - 0.5) + 9 (e - 0.5)(5.5 - e) = 106.58:
// I_1 = 286.55, I_2 = 73.39 cm⁴.
struct Axes {
    double I_1, I_2, alpha;
};

Axes equal_angle()
{
    const ProfileDescription d{5, 0};
    const float dims[8] = {10.0f, 10.0f, 1.0f, 1.0f, 0, 0, 0, 0};
    Invalidate_Profile_Request();
    if (Calc_Profile_Values(&d, "    ", dims, 1, nullptr, nullptr) != 0)
        return {0.0, 0.0, 0.0};
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    return {v.I_1, v.I_2, v.alpha};
}

bool outline_axes_hold(double alpha_centre)
{
    Set_DWQB_Extended_Section();
    const Axes a = equal_angle();
    const double e = 54.5 / 19.0;
    const double I = 10.0 / 12.0 + 10.0 * (0.5 - e) * (0.5 - e) + 729.0 / 12.0 + 9.0 * (5.5 - e) * (5.5 - e);
    const double P = 10.0 * (5.0 - e) * (e - 0.5) + 9.0 * (e - 0.5) * (5.5 - e);
    std::fprintf(stderr, "outline I_1 %.4f I_2 %.4f alpha %.6f (hand %.4f %.4f)\n", a.I_1, a.I_2, a.alpha, I + P,
                 I - P);
    return std::fabs(a.I_1 - (I + P)) < 1e-3 && std::fabs(a.I_2 - (I - P)) < 1e-3 &&
           std::fabs(a.alpha - alpha_centre) < 1e-9;
}

TEST(PrincipalAxes, EqualAngleInBothAnalyses)
{
    ASSERT_EQ(Get_DWQB_Extended_Section(), 0);
    const Axes c = equal_angle();
    const double I = 9.5 * 9.5 * 9.5 / 3.0 - 19.0 * 2.375 * 2.375, P = 2.0 * 9.5 * 2.375 * 2.375;
    EXPECT_NEAR(c.I_1, I + P, 1e-6);
    EXPECT_NEAR(c.I_2, I - P, 1e-6);
    EXPECT_NEAR(std::fabs(c.alpha), kPi / 4.0, 1e-12);
    // The outline analysis switches on for good: seen in a child process.
    EXPECT_EXIT(std::_Exit(outline_axes_hold(c.alpha) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Moments that differ only by rounding count as equal: no turn by 90 degrees.
TEST(PrincipalAxes, RoundingDoesNotSwapTheAxes)
{
    for (const double d : {-1e-12, 0.0, 1e-12}) {
        double alpha = 0.0, I_1 = 0.0, I_2 = 0.0;
        Dwqb_Principal_Values(180.0 + d, 180.0, -106.58, &alpha, &I_1, &I_2);
        EXPECT_NEAR(I_1, 286.58, 1e-9) << d;
        EXPECT_NEAR(I_2, 73.42, 1e-9) << d;
        EXPECT_NEAR(alpha, kPi / 4.0, 1e-12) << d;
    }
    // A real difference keeps the usual choice: the axis nearer y is axis 1.
    double alpha = 0.0, I_1 = 0.0, I_2 = 0.0;
    Dwqb_Principal_Values(100.0, 300.0, 10.0, &alpha, &I_1, &I_2);
    EXPECT_LT(I_1, I_2);
    EXPECT_LT(std::fabs(alpha), kPi / 4.0);
}

}  // namespace
