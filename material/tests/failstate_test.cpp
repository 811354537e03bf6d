// Tests of the failure state on the ray through (N, M) against hand-computed
// ultimate states of the default rectangle (b 1.0, h 0.20, fcd 17500,
// parabola-rectangle to -2/-3.5 per mille, steel 500000 to 5 per mille).
#include "material/failstate.h"

#include <cmath>

#include <gtest/gtest.h>

#include "material/stripforce.h"

namespace {

SectionContext fresh_context()
{
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    return c;
}

const double kLayerArea = 1.633333e-3;  // balances 816.667 kN at fy
const double kLayerDepth = 0.16;

struct Answer {
    int status;
    double lambda, top, bottom;
};

Answer iterate(const SectionContext& c, const double* areas, const double* depths, int n, double N, double M,
               int lawFlag)
{
    Answer a{-9, -9.0, -9.0, -9.0};
    a.status = Iterate_Dehnungszustand(&c, areas, depths, n, N, M, lawFlag, &a.lambda, &a.top, &a.bottom);
    return a;
}

}  // namespace

TEST(FailureState, ZeroForces)
{
    SectionContext c = fresh_context();
    double area = kLayerArea, depth = kLayerDepth;
    for (double n : {0.0, 0.000009, -0.000009})
        for (double m : {0.0, 0.000009, -0.000009}) {
            Answer a = iterate(c, &area, &depth, 1, n, m, 1);
            EXPECT_EQ(a.status, 0);
            EXPECT_EQ(a.lambda, 1e100);
            EXPECT_EQ(a.top, 0.0);
            EXPECT_EQ(a.bottom, 0.0);
        }
}

TEST(FailureState, PureBendingByTheDomainWalk)
{
    // Steel at 5 per mille and concrete at -3 per mille: x = 0.06 m, the
    // parabola block 7/9 x fcd = 816.667 kN at 0.024286 m from the top
    // balances the layer 1.633333e-3 x 500000; MRd = 816.667 (0.1 - 0.024286)
    // + 816.667 x 0.06 = 110.833 kNm, so M = 55.41667 has lambda 2.
    SectionContext c = fresh_context();
    double area = kLayerArea, depth = kLayerDepth;
    Answer a = iterate(c, &area, &depth, 1, 0.0, 55.41667, 1);
    ASSERT_EQ(a.status, 0);
    EXPECT_NEAR(a.lambda, 2.0, 1e-4);
    EXPECT_NEAR(a.top, -0.0030, 2e-6);
    EXPECT_NEAR(a.bottom, 0.0070, 2e-6);
    // Rounded to 5 and 10 decimals.
    EXPECT_EQ(a.lambda, std::round(a.lambda * 1e5) / 1e5);
    EXPECT_NEAR(a.top * 1e10, std::round(a.top * 1e10), 1e-3);
    // Its resultants: no axial force, lambda M.
    double nc, mc;
    Calc_Schnittgroessen_Dehnung(&c, &area, &depth, 1, a.top, a.bottom, 1, &nc, &mc);
    EXPECT_NEAR(nc, 0.0, 0.01);
    EXPECT_NEAR(mc, a.lambda * 55.41667, 0.01);
    // The negative moment on the mirrored section (layer and context depth
    // at 0.04): the mirrored state.
    double mirrored = 0.2 - kLayerDepth;
    c.layerDepthUpper = mirrored;
    Answer b = iterate(c, &area, &mirrored, 1, 0.0, -55.41667, 1);
    ASSERT_EQ(b.status, 0);
    EXPECT_NEAR(b.lambda, 2.0, 1e-4);
    EXPECT_NEAR(b.top, 0.0070, 2e-6);
    EXPECT_NEAR(b.bottom, -0.0030, 2e-6);
}

TEST(FailureState, PureCompressionByTheDomainWalk)
{
    // No layer: uniform -2 per mille carries 17500 x 0.2 = 3500 kN = 2 x 1750.
    SectionContext c = fresh_context();
    Answer a = iterate(c, nullptr, nullptr, 0, -1750.0, 0.0, 0);
    ASSERT_EQ(a.status, 0);
    EXPECT_NEAR(a.lambda, 2.0, 1e-4);
    EXPECT_NEAR(a.top, -0.002, 1e-9);
    EXPECT_NEAR(a.bottom, -0.002, 1e-9);
}

TEST(FailureState, PureTensionByTheDomainWalk)
{
    // Two layers of 1e-3 m² each at 0.03 and 0.16 and N = 500: both at 5 per
    // mille carry 1000 kN, lambda 2, uniform tension at the limit strain.
    SectionContext c = fresh_context();
    double areas[2] = {1e-3, 1e-3}, depths[2] = {0.03, 0.16};
    // M about zRef = 0.1 of the two equal forces: 500 (0.06 - 0.07) = -5 at
    // lambda 1; give the matching moment zero by a reference at their centre.
    c.zRef = 0.095;
    Answer a = iterate(c, areas, depths, 2, 500.0, 0.0, 0);
    ASSERT_EQ(a.status, 0);
    EXPECT_NEAR(a.lambda, 2.0, 1e-4);
    double nc, mc;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, a.top, a.bottom, 0, &nc, &mc);
    EXPECT_NEAR(nc, 1000.0, 0.01);
    EXPECT_NEAR(mc, 0.0, 0.0002);
}

TEST(FailureState, BoundaryWalkFindsTheStateOfTheRay)
{
    // Top at -3.5 and the layer at +5 per mille: bottom 0.007125, x =
    // 0.0035/0.010625 x 0.2 = 0.065882, concrete 17/21 x 0.065882 x 17500 =
    // 933.33 kN at 0.41597 x, steel 816.667 kN: N = -116.67, M = 933.33
    // (0.1 - 0.027406) + 816.667 x 0.06 = 116.755, half of them on the ray.
    SectionContext c = fresh_context();
    double area = kLayerArea, depth = kLayerDepth;
    Answer a = iterate(c, &area, &depth, 1, -58.3334, 58.3777, 0);
    ASSERT_EQ(a.status, 0);
    EXPECT_NEAR(a.lambda, 2.0, 2e-4);
    EXPECT_NEAR(a.top, -0.0035, 2e-6);
    EXPECT_NEAR(a.bottom, 0.007125, 5e-6);
    // The resultant lies on the ray within the angle tolerance (1e-4 with layers).
    double nc, mc;
    Calc_Schnittgroessen_Dehnung(&c, &area, &depth, 1, a.top, a.bottom, 0, &nc, &mc);
    EXPECT_LT(std::fabs(std::atan2(-58.3334 * mc - 58.3777 * nc, -58.3334 * nc + 58.3777 * mc)), 1e-4);
    EXPECT_NEAR((-58.3334 * nc + 58.3777 * mc) / (58.3334 * 58.3334 + 58.3777 * 58.3777), a.lambda, 1e-12);
}

TEST(FailureState, BoundaryWalkWithoutLayers)
{
    // Plain concrete under N = -1000, M = 20: the resultant lies 0.02 above
    // the centre, at 0.08 from the top.  With the top at -3.5 per mille the
    // parabola-rectangle block (17/21 x fcd over x, centroid 0.41597 x) puts
    // it there for x = 0.08/0.41597 = 0.19232 (bottom just stretched), so
    // lambda = 17/21 x 0.19232 x 17500 / 1000 = 2.7246; the angle tolerance
    // 4e-4 holds e = M/N to about 0.4 mm, lambda to about 0.5 %.
    SectionContext c = fresh_context();
    Answer a = iterate(c, nullptr, nullptr, 0, -1000.0, 20.0, 0);
    ASSERT_EQ(a.status, 0);
    EXPECT_NEAR(a.top, -0.0035, 1e-9);
    EXPECT_GT(a.bottom, 0.0);
    EXPECT_NEAR(a.lambda, 2.7246, 0.005 * 2.7246);
    double nc, mc;
    Calc_Schnittgroessen_Dehnung(&c, nullptr, nullptr, 0, a.top, a.bottom, 0, &nc, &mc);
    EXPECT_LT(std::fabs(std::atan2(-1000.0 * mc - 20.0 * nc, -1000.0 * nc + 20.0 * mc)), 4e-4);
    EXPECT_NEAR(a.lambda, (-1000.0 * nc + 20.0 * mc) / (1000.0 * 1000.0 + 20.0 * 20.0), 1e-12);
}

TEST(FailureState, NoPlaneReachesTheDirection)
{
    // Plain concrete carries no tension: a tensile direction has no candidate
    // and the walk shrinks its step to the end.
    SectionContext c = fresh_context();
    Answer a = iterate(c, nullptr, nullptr, 0, 100.0, 5.0, 0);
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.lambda, 0.0);
    EXPECT_EQ(a.top, 0.0);
    EXPECT_EQ(a.bottom, 0.0);
}

TEST(FailureState, EveryReachableDirectionEndsOnTheBoundary)
{
    // Round the N-M plane in 15-degree steps on the rectangle with two
    // layers: each answer lies on the ultimate boundary (steel at its limit,
    // compressed edge at -3.5 per mille, or -2 per mille at C), its resultant
    // points along the load and equals lambda times it.
    SectionContext c = fresh_context();
    double areas[2] = {0.5e-3, 1.5e-3}, depths[2] = {0.03, 0.16};
    int found = 0;
    for (int k = 0; k < 24; ++k) {
        double phi = k * M_PI / 12.0 + 0.01;
        double N = 1000.0 * std::cos(phi), M = 100.0 * std::sin(phi);
        SCOPED_TRACE(k);
        Answer a = iterate(c, areas, depths, 2, N, M, 0);
        ASSERT_TRUE(a.status == 0 || a.status == 2) << a.status;
        if (a.status != 0) continue;
        ++found;
        double nc, mc;
        Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, a.top, a.bottom, 0, &nc, &mc);
        EXPECT_LT(std::fabs(std::atan2(N * mc - M * nc, N * nc + M * mc)), 1e-4);
        EXPECT_NEAR(nc, a.lambda * N, 2e-4 * std::hypot(nc, mc) / 0.1);
        bool topCompressed = a.bottom > a.top;
        double e1 = topCompressed ? a.top : a.bottom;
        double dt = topCompressed ? 0.16 : 0.03;
        double steel = a.top + (a.bottom - a.top) * dt / 0.2;
        double zC = topCompressed ? (1.0 - 0.002 / 0.0035) * 0.2 : 0.002 / 0.0035 * 0.2;
        double atC = a.top + (a.bottom - a.top) * zC / 0.2;
        bool onSteel = std::fabs(steel - 0.005) < 1e-8 && e1 >= -0.0035 - 1e-8;
        bool onEdge = std::fabs(e1 + 0.0035) < 1e-8 && steel <= 0.005 + 1e-8;
        bool onC = std::fabs(atC + 0.002) < 1e-8 && e1 >= -0.0035 - 1e-8;
        EXPECT_TRUE(onSteel || onEdge || onC) << a.top << " " << a.bottom;
    }
    EXPECT_EQ(found, 24);  // with steel at both faces every direction is reachable
}
