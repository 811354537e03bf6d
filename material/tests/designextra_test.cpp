// Design procedures beside the layer designs: the areas for a strain line
// against the lever rule, the designs by lowering the steel strain and by
// the boundary scan against the forces their states carry, and the
// symmetric two-layer design by strain domains.
#include "material/designextra.h"

#include <cmath>

#include "material/matstate.h"
#include "material/stripforce.h"
#include "mattest.h"

namespace {

class DesignExtra : public MaterialTest {
protected:
    SectionContext ctx{};
    void SetUp() override
    {
        MaterialTest::SetUp();
        Init_Querschnitt_Context(&ctx);
        Material_State().design.section = ctx;
    }
    // The design carries gamma N and gamma M with its state.
    void expect_carries(const BendingDesignRecord& r, double N, double M)
    {
        double n = 0, m = 0;
        Calc_Schnittgroessen_Zwei_Lagen(&ctx, r.areaUpper, r.areaLower, r.epsTop, r.epsBottom, 0, &n, &m);
        EXPECT_NEAR(n, r.gamma * N, 1e-6);
        EXPECT_NEAR(m, r.gamma * M, 1e-6);
        EXPECT_GT(r.areaUpper, -1e-6);
        EXPECT_GT(r.areaLower, -1e-6);
    }
};

}  // namespace

// Both layers yielding at 5 per mille (500 MN/m²), concrete without tension:
// A1 + A2 = 100 / 500000 and A1 (0.03 - 0.1) + A2 (0.16 - 0.1) = 0, so
// A2 = 2e-4 x 0.07 / 0.13 and A1 / A2 = 0.06 / 0.07.
TEST_F(DesignExtra, AreasOfAStrainLineByTheLeverRule)
{
    double nc = 1, mc = 1, a1 = 0, a2 = 0;
    const double ratio = Calc_Bewehrung_Dehnung(&ctx, 0.0, 100.0, 0.005, 0.005, &nc, &mc, &a1, &a2);
    EXPECT_NEAR(a2, 2e-4 * 0.07 / 0.13, 1e-12);
    EXPECT_NEAR(a1, 2e-4 * 0.06 / 0.13, 1e-12);
    EXPECT_NEAR(ratio, 0.06 / 0.07, 1e-12);
    EXPECT_EQ(nc, 0.0);
    EXPECT_EQ(mc, 0.0);
    // Layers without stress divide by 1e-10, not by 0.
    ctx.upperLayerLaw.fy = ctx.upperLayerLaw.es = ctx.lowerLayerLaw.fy = ctx.lowerLayerLaw.es = 0.0;
    Calc_Bewehrung_Dehnung(&ctx, 20.0, 100.0, 0.001, 0.002, &nc, &mc, &a1, &a2);
    EXPECT_TRUE(std::isfinite(a1));
    EXPECT_TRUE(std::isfinite(a2));
    EXPECT_TRUE(std::isfinite(Calc_Bewehrung_Dehnung(&ctx, 20.0, 100.0, 0.001, 0.002, nullptr, nullptr, nullptr, nullptr)));
}

// The objective of a boundary step: at x = 0 the start state itself (top at
// 0, 5 per mille at d2 = 0.16: 0.9375 per mille at d1 = 0.03).
TEST_F(DesignExtra, ObjectiveOfABoundaryStep)
{
    RandschrittSumme r{0.0, 0.005 * 0.2 / 0.16, &ctx, 1.75, 0.0, 50.0, 1};
    double a1 = 0, a2 = 0;
    Calc_Bewehrung_Dehnung(&ctx, 1.75 * 50.0, 0.0, 0.0009375, 0.005, nullptr, nullptr, &a1, &a2);
    EXPECT_NEAR(Bewehrungssumme_Randschritt(0.0, &r), std::fabs(a1) + std::fabs(a2), 1e-12);
    EXPECT_EQ(Bewehrungssumme_Randschritt(0.0, nullptr), 0.0);
}

// With the top at -3.5 per mille and 5 per mille at d2 the concrete alone
// carries about 0.81 x 0.0659 x 17500 = 934 kN, 124 kNm about the reference
// depth with the steel: 1.75 x 100 kNm needs compression steel, 1.75 x 50
// kNm cannot be reached on that line (no state without a negative area).
TEST_F(DesignExtra, DesignByLoweringTheSteelStrain)
{
    BendingDesignRecord r{};
    EXPECT_EQ(Calc_Bemessung_Stahldehnung(&ctx, 0.0, 100.0, 1.75, &r), 1);
    EXPECT_DOUBLE_EQ(r.epsTop, -0.0035);
    EXPECT_DOUBLE_EQ(r.gamma, 1.75);
    EXPECT_GT(r.areaUpper, 0.0);
    expect_carries(r, 0.0, 100.0);
    EXPECT_EQ(Calc_Bemessung_Stahldehnung(&ctx, 0.0, 50.0, 1.75, &r), 2);
    EXPECT_EQ(r.areaTotal, -1.0);
    // A compressive force without moment that the concrete carries alone:
    // 0.2 x 17500 = 3500 kN at the uniform strain -2 per mille, 35 times 100.
    EXPECT_EQ(Calc_Bemessung_Stahldehnung(&ctx, -100.0, 0.0, 0.0, &r), 0);
    EXPECT_EQ(r.areaUpper, 0.0);
    EXPECT_EQ(r.areaLower, 0.0);
    EXPECT_NEAR(r.gamma, 35.0, 1e-9);
}

TEST_F(DesignExtra, DesignByTheBoundaryScan)
{
    BendingDesignRecord r{};
    ASSERT_EQ(Calc_Bemessung_Randabtastung(&r, 0.0, 50.0, 1.75), 0);
    expect_carries(r, 0.0, 50.0);
    EXPECT_LT(r.areaUpper, 1e-6);   // no compression steel for this moment
    // A moment that needs compression steel.
    ASSERT_EQ(Calc_Bemessung_Randabtastung(&r, 0.0, 100.0, 1.75), 0);
    expect_carries(r, 0.0, 100.0);
    EXPECT_GT(r.areaUpper, 1e-6);
    // Tension between the layers at their limit strains: the lever rule of
    // 1.75 x 100 kN.
    ASSERT_EQ(Calc_Bemessung_Randabtastung(&r, 100.0, 0.0, 0.0), 0);
    EXPECT_DOUBLE_EQ(r.gamma, 1.75);
    EXPECT_NEAR(r.areaLower, 3.5e-4 * 0.07 / 0.13, 1e-12);
    EXPECT_NEAR(r.areaUpper, 3.5e-4 * 0.06 / 0.13, 1e-12);
}

// Pure tension on layers symmetric about the reference depth (0.04 and
// 0.16 about 0.1): both at the limit strain, one area each of 1.75 x 100 /
// (2 x 500000).
TEST_F(DesignExtra, SymmetricTwoLayersByStrainDomains)
{
    Material_State().design.section.layerDepthUpper = 0.04;
    BendingDesignRecord r{};
    EXPECT_EQ(Calc_Bemessung_Zweilagig_Dehnungsbereiche(&r, 100.0, 0.0, 0.0), 0);
    EXPECT_NEAR(r.areaUpper, 1.75e-4, 1e-12);
    EXPECT_NEAR(r.areaLower, 1.75e-4, 1e-12);
    EXPECT_NEAR(r.areaTotal, 3.5e-4, 1e-12);
}
