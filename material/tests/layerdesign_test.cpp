// Tests of the layer designs against hand equilibrium of ultimate states:
// the symmetric design on a 0.50 m rectangle, equal layers in pairs and in a
// ring, and the two-layer design on the default rectangle.
#include "material/layerdesign.h"

#include <cmath>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/stripforce.h"
#include "mattest.h"

namespace {

// b 1.0, h 0.50, d1 0.05, d2 0.45, zRef 0.25, fcd 17000, fy 434783,
// Es 2e8, epsU 0.025, k 1, in four strips.
SectionContext deep_section()
{
    return Deep_Rectangle(434783.0, 0.025);
}

}  // namespace

class LayerDesignTest : public MaterialTest {
protected:
    BendingDesignRecord rec{};
};

TEST_F(LayerDesignTest, SymmetricPureBending)
{
    // Top -3.5 and lower layer 24.44 per mille: x = 0.05637, concrete
    // 17/21 x 17000 = 775.8 kN at 0.41597 x, upper layer -0.396 per mille
    // (-79150 kN/m²): A = 775.8 / (434783 - 79150) = 2.1816e-3 and M = 400.
    SectionContext c = deep_section();
    ASSERT_EQ(Set_Bemessung_Context(&c, 1, &rec), 2);
    ASSERT_EQ(Calc_Bemessung_Symmetrisch(&rec, 0.0, 400.0, 1.0), 0);
    EXPECT_NEAR(rec.areaUpper, 2.1816e-3, 0.001 * 2.1816e-3);
    EXPECT_EQ(rec.areaLower, rec.areaUpper);
    EXPECT_EQ(rec.areaTotal, 2.0 * rec.areaUpper);
    EXPECT_NEAR(rec.epsTop, -0.0035, 1e-6);
    EXPECT_NEAR(rec.epsLower, 0.02444, 2e-5);
    EXPECT_EQ(rec.zs, -1.0);
    EXPECT_EQ(rec.gamma, 1.0);
    // The design carries the forces: the resultants with both layers.
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.05, 0.45}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 1, &n, &m);
    EXPECT_NEAR(n, 0.0, 0.003);
    EXPECT_NEAR(m, 400.0, 0.4);
}

TEST_F(LayerDesignTest, SymmetricTensionAtTheStartPlane)
{
    SectionContext c = deep_section();
    Set_Bemessung_Context(&c, 1, &rec);
    ASSERT_EQ(Calc_Bemessung_Symmetrisch(&rec, 1000.0, 0.0, 1.0), 0);
    EXPECT_NEAR(rec.areaUpper, 1000.0 / (2.0 * 434783.0), 1e-12);
    EXPECT_DOUBLE_EQ(rec.epsTop, 0.025);
    EXPECT_DOUBLE_EQ(rec.epsBottom, 0.025);
    // The strain-dependent factor at 25 per mille: 1.75.
    ASSERT_EQ(Calc_Bemessung_Symmetrisch(&rec, 1000.0, 0.0, 0.0), 0);
    EXPECT_NEAR(rec.areaUpper, 1750.0 / (2.0 * 434783.0), 1e-12);
    EXPECT_EQ(rec.gamma, 1.75);
    // Nothing to carry: zero strains and areas.
    ASSERT_EQ(Calc_Bemessung_Symmetrisch(&rec, 0.0, 0.0, 0.0), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_EQ(rec.epsTop, 0.0);
    EXPECT_EQ(rec.gamma, 1.75);
}

TEST_F(LayerDesignTest, BarsThatCarryTheLoadAtTheStartPlane)
{
    // Two fixed bars of 1e-3 m² at the layer depths carry 869.566 kN at fy
    // in pure tension: the start plane answers with A = 0.
    SectionContext c = deep_section();
    Set_Bemessung_Context(&c, 1, &rec);
    SectionContext& w = Material_State().design.section;
    w.barCount = 2;
    w.barArea[0] = w.barArea[1] = 1e-3;
    w.barDepth[0] = 0.05;
    w.barDepth[1] = 0.45;
    ASSERT_EQ(Calc_Bemessung_Symmetrisch(&rec, 2e-3 * 434783.0, 0.0, 1.0), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_DOUBLE_EQ(rec.epsTop, 0.025);
    EXPECT_DOUBLE_EQ(rec.epsBottom, 0.025);
}

TEST_F(LayerDesignTest, EqualLayers)
{
    // Two layers on the symmetric depths: the symmetric result.
    SectionContext c = deep_section();
    Set_Bemessung_Context(&c, 1, &rec);
    BendingDesignRecord sym{};
    ASSERT_EQ(Calc_Bemessung_Symmetrisch(&sym, 0.0, 400.0, 1.0), 0);
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(2, &rec, 0.0, 400.0, 1.0), 0);
    EXPECT_DOUBLE_EQ(rec.areaUpper, sym.areaUpper);
    EXPECT_DOUBLE_EQ(rec.epsBottom, sym.epsBottom);
    // A ring of 32 layers (radius 0.2 about zRef) under N = 1000: every
    // layer at fy, A_s = 1000 / 434783.
    c.ringDepth1 = 0.2;
    c.ringDepth2 = 0.0;
    ASSERT_EQ(Set_Bemessung_Context(&c, 2, &rec), 32);
    EXPECT_NEAR(c.layerDepthUpper, 0.05, 1e-15);
    EXPECT_NEAR(c.layerDepthLower, 0.45, 1e-15);
    EXPECT_TRUE(c.tail & 0x10);
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(32, &rec, 1000.0, 0.0, 1.0), 0);
    EXPECT_NEAR(rec.areaTotal, 1000.0 / 434783.0, 1e-12);
    EXPECT_NEAR(rec.areaUpper * 32.0, rec.areaTotal, 1e-15);
    // No layers: the concrete alone; a small compression is carried with A 0.
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(0, &rec, -100.0, 0.0, 1.0), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    // Zero height: no design, nothing written.
    c.height = 0.0;
    Set_Bemessung_Context(&c, 1, &rec);
    rec.areaTotal = 7.0;
    EXPECT_EQ(Calc_Bemessung_Gleiche_Lagen(2, &rec, 0.0, 50.0, 1.0), 1);
    EXPECT_EQ(Calc_Bemessung_Symmetrisch(&rec, 0.0, 50.0, 1.0), 1);
    EXPECT_EQ(rec.areaTotal, 7.0);
}

TEST_F(LayerDesignTest, RingUnderCompressionEndsInTheFallback)
{
    // N = -8400 on the line of action of the 0.50 m section: the walk meets
    // a plane whose concrete carries 8046 kN >= 0.95 x 8400 in the load's
    // direction, so the failure state decides: without layers lambda =
    // 8500 / 8400 = 1.0119 reaches the required 1.0, so A = 0 (the first
    // multiple of 5e-7/32 tried) and gamma is that lambda.
    SectionContext c = deep_section();
    c.ringDepth1 = 0.2;
    Set_Bemessung_Context(&c, 2, &rec);
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(32, &rec, -8400.0, 0.0, 1.0), 0);
    EXPECT_EQ(rec.areaUpper, 0.0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_NEAR(rec.gamma, 8500.0 / 8400.0, 1e-5);
    EXPECT_NEAR(rec.epsTop, -0.002, 1e-9);
    EXPECT_NEAR(rec.epsBottom, -0.002, 1e-9);
    // Beyond the concrete (-8510): the walk's own plane, area balancing the
    // 10 kN the concrete lacks at -2 per mille (32 layers at 400000 kN/m²).
    ASSERT_EQ(Calc_Bemessung_Gleiche_Lagen(32, &rec, -8510.0, 0.0, 1.0), 0);
    EXPECT_NEAR(rec.areaTotal, 10.0 / 400000.0, 1e-8);
    EXPECT_EQ(rec.gamma, 1.0);
}

// Two independent layers on the default rectangle (b 1.0, h 0.20, d1 0.03,
// d2 0.16, fcd 17500, Es 2.1e8, fy 500000, epsU 5 per mille).
class TwoLayerTest : public LayerDesignTest {
protected:
    SectionContext c{};
    void SetUp() override
    {
        LayerDesignTest::SetUp();
        Init_Querschnitt_Context(&c);
    }
    int design(double N, double M, double gammaIn)
    {
        rec = BendingDesignRecord{};
        Set_Bemessung_Context(&c, 0, &rec);
        return Calc_Bemessung_Zweilagig(&rec, N, M, gammaIn);
    }
};

TEST_F(TwoLayerTest, ClosedFormForTensionBetweenTheLayers)
{
    // N = 100 on e = (d1 + d2)/2: each layer carries 1.75 x 100 / 2 at fy.
    double e = (0.03 + 0.16) / 2.0;
    ASSERT_EQ(design(100.0, 100.0 * (e - 0.1), 0.0), 0);
    EXPECT_NEAR(rec.areaUpper, 87.5 / 500000.0, 1e-12);
    EXPECT_NEAR(rec.areaLower, 87.5 / 500000.0, 1e-12);
    EXPECT_NEAR(rec.areaTotal, 175.0 / 500000.0, 1e-12);
    EXPECT_EQ(rec.gamma, 1.75);
    EXPECT_EQ(rec.epsTop, 0.005);
    EXPECT_EQ(rec.epsLower, 0.005);
    // Two layers at one depth cannot split the force: status 1, nothing infinite.
    c.layerDepthUpper = c.layerDepthLower = 0.1;
    EXPECT_EQ(design(100.0, 0.0, 0.0), 1);
    EXPECT_TRUE(std::isfinite(rec.areaUpper) && std::isfinite(rec.areaLower));
}

TEST_F(TwoLayerTest, PrimaryDesignByHand)
{
    // M0 = 110.8333 about zRef with N = 0: steel at 5, concrete at -3 per
    // mille (x = 0.06, 816.667 kN at 0.024286): A_lower = 816.667 / 500000.
    ASSERT_EQ(design(0.0, 110.8333, 1.0), 0);
    EXPECT_NEAR(rec.areaLower, 1.633333e-3, 0.001 * 1.633333e-3);
    EXPECT_NEAR(rec.areaUpper, 0.0, 1e-9);
    EXPECT_NEAR(rec.epsTop, -0.003, 3e-6);
    EXPECT_NEAR(rec.epsLower, 0.005, 1e-12);
    EXPECT_EQ(rec.gamma, 1.0);
    // 63.3333 x 1.75 is the same demand.
    ASSERT_EQ(design(0.0, 63.3333, 0.0), 0);
    EXPECT_NEAR(rec.areaLower, 1.633333e-3, 0.001 * 1.633333e-3);
    EXPECT_EQ(rec.gamma, 1.75);
    // The balanced state -3.5 / 5 per mille: x = 0.065882, concrete 933.33
    // kN at 0.027406, M = 933.33 (0.16 - 0.027406) = 123.755 about the steel
    // = about zRef with N = 0: A_lower = 933.33 / 500000.
    ASSERT_EQ(design(0.0, 123.755, 1.0), 0);
    EXPECT_NEAR(rec.areaLower, 1.866667e-3, 0.001 * 1.866667e-3);
    EXPECT_NEAR(rec.epsTop, -0.0035, 2e-6);
    // Nothing to carry, also a moment below 0.0001: zeros with 1.75.
    for (double m : {0.0, 0.00005}) {
        ASSERT_EQ(design(0.0, m, 0.0), 0);
        EXPECT_EQ(rec.areaTotal, 0.0);
        EXPECT_EQ(rec.epsTop, 0.0);
        EXPECT_EQ(rec.epsBottom, 0.0);
        EXPECT_EQ(rec.gamma, 1.75);
    }
}

TEST_F(TwoLayerTest, UniformCompressionOfTheScan)
{
    // N = -4000, M = 0, gamma 2.1: uniform -2 per mille, concrete -3500,
    // steel -420000: the layers carry 4900 kN with no moment about zRef:
    // A_upper 0.07 = A_lower 0.06, A_upper + A_lower = 4900 / 420000.
    ASSERT_EQ(design(-4000.0, 0.0, 0.0), 0);
    EXPECT_NEAR(rec.areaUpper, 5.3846e-3, 1e-7);
    EXPECT_NEAR(rec.areaLower, 6.2821e-3, 1e-7);
    EXPECT_EQ(rec.gamma, 2.1);
    EXPECT_EQ(rec.epsTop, -0.002);
    EXPECT_EQ(rec.epsLower, -0.002);
    // N = -1000: the concrete alone; areas 0 and gamma = 3500 / 1000.
    ASSERT_EQ(design(-1000.0, 0.0, 0.0), 0);
    EXPECT_EQ(rec.areaTotal, 0.0);
    EXPECT_NEAR(rec.gamma, 3.5, 1e-9);
}

TEST_F(TwoLayerTest, ScanPlanesAndTheMirroredSection)
{
    // A symmetric section (layers at 0.03 and 0.17): (N, -M) gives the areas
    // of (N, M) exchanged, each a plane that carries the factored forces.
    c.layerDepthLower = 0.17;
    ASSERT_EQ(design(-2500.0, 60.0, 0.0), 0);
    BendingDesignRecord positive = rec;
    EXPECT_GT(positive.areaUpper, positive.areaLower);  // the compression acts 0.024 above the centre
    double areas[2] = {positive.areaUpper, positive.areaLower}, depths[2] = {0.03, 0.17}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, positive.epsTop, positive.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, positive.gamma * -2500.0, 0.01);
    EXPECT_NEAR(m, positive.gamma * 60.0, 0.01);
    ASSERT_EQ(design(-2500.0, -60.0, 0.0), 0);
    EXPECT_NEAR(rec.areaUpper, positive.areaLower, 1e-12);
    EXPECT_NEAR(rec.areaLower, positive.areaUpper, 1e-12);
    EXPECT_NEAR(rec.epsTop, positive.epsBottom, 1e-12);
    EXPECT_EQ(rec.gamma, positive.gamma);
}

TEST_F(TwoLayerTest, DegenerateSection)
{
    c.height = 0.0;
    EXPECT_EQ(design(0.0, 50.0, 0.0), 1);
}

TEST_F(TwoLayerTest, CoupleAndNegativeAreas)
{
    // M = 200 exceeds the moment at the design limit (-3.5 / 3 per mille:
    // x = 0.086154, concrete 1220.5 kN, M_lim = 151.5): the plane stays and a
    // couple of the lower layer at fy and the upper layer at -2.28 per mille
    // (478900 kN/m²) supplies the rest over the lever 0.13.  The design
    // carries N = 0 and M = 200.
    ASSERT_EQ(design(0.0, 200.0, 1.0), 0);
    EXPECT_NEAR(rec.epsTop, -0.0035, 1e-12);
    EXPECT_NEAR(rec.epsLower, 0.003, 1e-12);
    double x = 0.0035 / 0.0065 * 0.16, C = 17.0 / 21.0 * x * 17500.0;
    double Mlim = C * (0.16 - 99.0 / 238.0 * x);  // about the lower layer
    double sc = 2.1e8 * (0.0035 - 0.0065 * 0.03 / 0.16);
    double F = (200.0 - Mlim) / 0.13;
    EXPECT_NEAR(rec.areaUpper, F / sc, 1e-3 * F / sc);
    EXPECT_NEAR(rec.areaLower, (C + F) / 500000.0, 1e-3 * (C + F) / 500000.0);
    double areas[2] = {rec.areaUpper, rec.areaLower}, depths[2] = {0.03, 0.16}, n, m;
    Calc_Schnittgroessen_Dehnung(&c, areas, depths, 2, rec.epsTop, rec.epsBottom, 0, &n, &m);
    EXPECT_NEAR(n, 0.0, 0.01);
    EXPECT_NEAR(m, 200.0, 0.01);
    // N = -200, M = 15 (e = 0.025, above the upper layer): the concrete
    // alone carries it, the tension layer would come out negative; the
    // failure state without layers gives the strains, the areas are 0.
    ASSERT_EQ(design(-200.0, 15.0, 0.0), 0);
    EXPECT_EQ(rec.areaUpper, 0.0);
    EXPECT_EQ(rec.areaLower, 0.0);
    EXPECT_EQ(rec.gamma, 1.75);
    double lambda, top, bottom;
    ASSERT_EQ(Iterate_Dehnungszustand(&c, nullptr, nullptr, 0, -200.0, 15.0, 0, &lambda, &top, &bottom), 0);
    EXPECT_EQ(rec.epsTop, top);
    EXPECT_EQ(rec.epsBottom, bottom);
}
