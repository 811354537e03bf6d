// Section values of the beam sections against hand values, and the bars of a
// ring section.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/plat_test.h"
#include "rcdesign/beamvalues.h"

namespace {

class BeamValuesTest : public ::testing::Test {
protected:
    DesignPointRecord r{};
    void SetUp() override { plat_test_reset(); }
    void section(int type, double h, double b, double tTop, double tBottom, double bTop, double bBottom)
    {
        r.calcMode = type;
        r.thickness = h;
        r.stripWidth = b;
        r.beamDims1[0] = tTop;
        r.beamDims1[1] = tBottom;
        r.beamDims2[0] = bTop;
        r.beamDims2[1] = bBottom;
    }
};

TEST_F(BeamValuesTest, SecondMomentAndCentroidDepth)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int type;
        double h, b, tTop, tBottom, bTop, bBottom;
        double inertia, depth, tolerance;
    } cases[] = {
        // b h³ / 12 = 30 · 60³ / 12 = 540000 cm⁴
        {0, 60.0, 30.0, 0.0, 0.0, 0.0, 0.0, 54.0, 30.0, 1e-12},
        // T: web 30 x 45, flange 100 x 15: y = 109125 / 2850 from the bottom
        {1, 60.0, 30.0, 15.0, 0.0, 100.0, 0.0, 89.541, 21.711, 0.001},
        // two flanges 100 x 15, web 30 x 35, 50 x 10: y = 110125 / 3050 from the bottom
        {2, 60.0, 30.0, 15.0, 10.0, 100.0, 50.0, 110.418, 23.893, 0.001},
        // 20⁴ π / 4 and (40⁴ - 20⁴) π / 64
        {3, 20.0, 0.0, 0.0, 0.0, 0.0, 0.0, 12.566, 20.0, 0.001},
        {3, 20.0, 0.0, 10.0, 0.0, 0.0, 0.0, 11.781, 20.0, 0.001},
        {3, 20.0, 0.0, 0.0009, 0.0, 0.0, 0.0, 12.566, 20.0, 0.001},
        // parts of no area and values that are not finite: 0 and 0
        {1, 60.0, 30.0, 60.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0.0},
        {1, 60.0, 30.0, 15.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {2, 60.0, 30.0, 35.0, 30.0, 100.0, 50.0, 0.0, 0.0, 0.0},
        {2, 60.0, 30.0, 15.0, 10.0, 100.0, -50.0, 0.0, 0.0, 0.0},
        {0, nan, 30.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {3, nan, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.h << " " << c.tTop << " " << c.bBottom);
        section(c.type, c.h, c.b, c.tTop, c.tBottom, c.bTop, c.bBottom);
        double inertia = -1.0, depth = -1.0;
        ASSERT_EQ(Calc_Balken_Querschnittswerte(&r, &inertia, &depth), 1);
        EXPECT_NEAR(inertia, c.inertia, c.tolerance);
        EXPECT_NEAR(depth, c.depth, c.tolerance);
    }
    for (int type : {4, 5, 6, 7}) {
        section(type, 60.0, 30.0, 0.0, 0.0, 0.0, 0.0);
        double inertia = -1.0, depth = -1.0;
        EXPECT_EQ(Calc_Balken_Querschnittswerte(&r, &inertia, &depth), 0);
        EXPECT_EQ(inertia, -1.0);
        EXPECT_EQ(depth, -1.0);
    }
}

TEST_F(BeamValuesTest, RingBarsInnerFirstAndSumToBothAreas)
{
    struct Case {
        double outer, inner;
        int innerBars;
    } cases[] = {
        {0.0032, 0.0, 0},
        {0.0032, 0.000005, 0},       // not above 0.00001
        {0.0032, 0.0050, 0},         // above the outer area + 0.001
        {0.0032, 0.0016, 16},        // round(32 / 2)
        {0.0032, 0.0032, 32},
        {0.0032, 0.00002, 1},        // rounds to 0: one bar carries it
        {0.0032, 0.0002, 2},         // round(2.0)
        {0.0, 0.0005, 32},           // no outer area: the full inner ring, no division by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inner);
        double depth[64], area[64];
        const int n = Ring_Stab_Anordnung(30.0, 25.0, 10.0, c.outer, c.inner, depth, area, 64);
        ASSERT_EQ(n, 32 + c.innerBars);
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += area[i];
        EXPECT_NEAR(sum, c.outer + (c.innerBars ? c.inner : 0.0), 1e-15);
        for (int i = 0; i < c.innerBars; ++i) {
            EXPECT_DOUBLE_EQ(area[i], c.inner / c.innerBars);
            EXPECT_NEAR(depth[i], 30.0 + 10.0 * std::sin(i * 2.0 * M_PI / c.innerBars), 1e-12);
        }
        // Outer bars: the one at a quarter turn lies at the bottom of the circle.
        for (int i = 0; i < n; ++i) EXPECT_TRUE(std::isfinite(area[i]) && std::isfinite(depth[i])) << i;
        EXPECT_DOUBLE_EQ(area[c.innerBars], c.outer / 32);
        EXPECT_NEAR(depth[c.innerBars], 30.0, 1e-12);
        EXPECT_NEAR(depth[c.innerBars + 8], 55.0, 1e-12);
        EXPECT_NEAR(depth[c.innerBars + 24], 5.0, 1e-12);
    }
    double depth[40], area[40];
    EXPECT_EQ(Ring_Stab_Anordnung(30.0, 25.0, 10.0, 0.0032, 0.0032, depth, area, 40), 0);
}

}  // namespace
