// Engine paths for beam sections and given reinforcement against hand
// calculations. Section: rectangle b = 100 cm, h = 20 cm, 5 cm² at d = 17 cm
// (bottom), no top steel, unless a test says otherwise. DIN 1045-1 or
// EN 1992-1-1, C30/37 (f_cd = 0.85 x 30 / 1.5 = 17.0, parabola-rectangle
// -2 / -3.5 per mille, no tension), B500B (f_yd 434.78, E_s 200000, rising to
// 456.52 at 25 per mille).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "material/stripforce.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/beamoutline.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rcdesign/enginemodes.h"
#include "rctest.h"

namespace {

const double FCD = 17.0;        // MN/m²
const double FYD = 500.0 / 1.15;
const double FTD = 525.0 / 1.15;
const double ES = 200000.0;

// Parabola-rectangle block of a compressed edge strain ec (per mille,
// positive): area factor alpha_R and centroid factor k_a (from the edge).
void stress_block(double ec, double& alpha, double& ka)
{
    if (ec <= 2.0) {
        alpha = ec / 2.0 - ec * ec / 12.0;
        ka = (8.0 - ec) / (4.0 * (6.0 - ec));
    } else {
        alpha = 1.0 - 2.0 / (3.0 * ec);
        ka = (ec * (3.0 * ec - 4.0) + 2.0) / (2.0 * ec * (3.0 * ec - 2.0));
    }
}

// Stress of B500B (MN/m²) at a tensile strain (per mille).
double steel_stress(double es)
{
    const double ey = FYD / ES * 1000.0;
    return es <= ey ? ES * es / 1000.0 : FYD + (FTD - FYD) * (es - ey) / (25.0 - ey);
}

class BeamEngine : public RcTest {
protected:
    DesignPointRecord* r = nullptr;
    SectionContext ctx{};

    void SetUp() override
    {
        RcTest::SetUp();
        Set_DIN1045_Edition(1);
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        material(false);
        rectangle(100.0, 20.0, 5e-4);
    }
    void material(bool eurocode) { ASSERT_EQ(Set_Test_Material_C30_B500(r->material, eurocode), 0); }
    // Old DIN 1045, B 25 (beta_R 17.5) and BSt 500, global factors.
    void old_din()
    {
        MaterialModel& m = r->material;
        m.code = 0;
        m.situation = 0;
        m.ec2Code = 0;
        m.gammaC = m.gammaS = 1.0;
        m.concrete[0].classNo = 2;
        for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 2;
        ASSERT_EQ(Setup_Stress_Strain(&m, 0), 0);
    }
    void rectangle(double b, double h, double bottomArea)
    {
        r->calcMode = 0;
        r->thickness = h;
        r->thicknessM = h * 0.01;
        r->stripWidth = b;
        r->axisTop1 = r->axisBottom1 = 3.0;
        r->designMode = 1;
        r->engineRatio = 100.0;
        r->maxRatioPercent = 4.0;
        r->layerAreas = LayerValues{{bottomArea, 0.0, 0.0, 0.0}};
    }
    // T-section (top flange) and ring fields as the outline builder reads them.
    void t_section(double h, double web, double flangeThickness, double flangeWidth)
    {
        r->calcMode = 1;
        r->thickness = h;
        r->stripWidth = web;
        r->beamDims1[0] = flangeThickness;
        r->beamDims2[0] = flangeWidth;
    }
    void ring(double outer, double inner, double outerAxis, double innerAxis, double outerArea, double innerArea)
    {
        r->calcMode = 3;
        r->thickness = outer;
        r->beamDims1[0] = inner;
        r->axisBottom1 = outerAxis;
        r->axisTop1 = innerAxis;
        r->layerAreas = LayerValues{{outerArea, innerArea, 0.0, 0.0}};
    }
    // Design rows {N, M}, factor 1, one per combination.
    void rows(const std::vector<std::vector<double>>& given)
    {
        const int n = static_cast<int>(given.size());
        Free_Check_Load_Vector(&r->designLoads);
        if (n > 0) {
            ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, n), -1);
            ASSERT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
        }
        r->designLoads.outCount = n;
        r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            r->designLoads.out[i].w[0] = 1.0;
            r->designLoads.out[i].w[1] = given[i][0];
            r->designLoads.out[i].w[2] = given[i][1];
        }
    }
    int run(int runMode)
    {
        r->runMode = runMode;
        std::memset(&r->results, 0, sizeof r->results);
        Init_Querschnitt_Context(&ctx);
        // A plane element's strip is a rectangle.
        const int type = r->calcMode <= 3 ? r->calcMode : 0;
        EXPECT_EQ(Set_Querschnitt_Context(&ctx, type, r->thickness, r->stripWidth, r->beamDims1[0],
                                          r->beamDims2[0], r->beamDims1[1], r->beamDims2[1], r->axisTop1,
                                          r->axisBottom1, -1.0, &r->material),
                  1);
        return Calc_Bemessungspunkt(r, 0, &ctx, 1, 2);
    }
    const CombinationRecord& row(int i) const { return r->combinations[i]; }
};

// Resultants of the strains -3.5 / +25 per mille: x = 20 x 3.5 / 28.5 cm,
// F_c = 0.8095 x 17000 x x = 338.0 kN at 0.416 x; the steel at d = 17 strains
// 20.725 per mille (452.45 MN/m², 226.2 kN): N = -111.8 kN, M = 46.18 kNm
// about the centroid.
TEST_F(BeamEngine, ResultantsOfGivenStrains)
{
    rows({{0.0, 0.0}});
    r->givenEdgeStrains[0] = -3.5;
    r->givenEdgeStrains[1] = 25.0;
    ASSERT_EQ(run(3), 0);
    double alpha = 0.0, ka = 0.0;
    stress_block(3.5, alpha, ka);
    const double x = 0.20 * 3.5 / 28.5;
    const double fc = alpha * x * FCD * 1000.0;
    const double es = -3.5 + 28.5 * 17.0 / 20.0;
    const double fs = 5e-4 * steel_stress(es) * 1000.0;
    const double N = fs - fc, M = fc * (0.10 - ka * x) + fs * 0.07;
    EXPECT_NEAR(N, -111.8, 0.05);
    EXPECT_NEAR(M, 46.18, 0.01);
    EXPECT_NEAR(r->results.givenResultants[0], N, std::fabs(N) * 0.003);
    EXPECT_NEAR(r->results.givenResultants[1], M, M * 0.003);
    EXPECT_EQ(row(0).status, 0);

    // Strains that are not numbers give no resultants: the first row is
    // marked and nothing that is not finite is stored.
    r->givenEdgeStrains[1] = std::nan("");
    EXPECT_EQ(run(3), 1);
    EXPECT_TRUE(row(0).status & COMB_NOT_DESIGNED);
    EXPECT_DOUBLE_EQ(r->results.givenResultants[0], 0.0);
    EXPECT_DOUBLE_EQ(r->results.givenResultants[1], 0.0);
}

// M_Rd of the section: steel at 25 per mille (456.52 MN/m², 228.26 kN) and the
// concrete edge at -2.868 per mille (alpha_R 0.7676, k_a 0.4014): 37.20 kNm.
// The load factor of a row is M_Rd / M; the point holds from 0.999 on.
TEST_F(BeamEngine, LoadFactorOfGivenReinforcement)
{
    double alpha = 0.0, ka = 0.0;
    stress_block(2.868, alpha, ka);
    const double x = 0.17 * 2.868 / (2.868 + 25.0);
    const double fc = alpha * x * FCD * 1000.0, fs = 5e-4 * FTD * 1000.0;
    EXPECT_NEAR(fc, fs, 0.05);      // equilibrium at N = 0
    const double mrd = fc * (0.10 - ka * x) + fs * 0.07;
    EXPECT_NEAR(mrd, 37.20, 0.005);

    struct Case {
        std::vector<std::vector<double>> loads;
        double smallest;        // minLoadFactor as stored
        int result;
    } cases[] = {
        {{{0.0, 18.60}}, 2.0, 0},
        {{{0.0, 39.16}}, 0.95, 1},
        {{{0.0, 37.22}}, 1.0, 0},           // 0.9995: stored as 1.0
        {{{0.0, 18.60}, {0.0, 39.16}}, 0.95, 1},
        {{}, 1000000.0, 0},                 // no row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.loads.size() << " rows, smallest " << k.smallest);
        rows(k.loads);
        EXPECT_EQ(run(1), k.result);
        EXPECT_NEAR(r->results.minLoadFactor, k.smallest, k.smallest * 0.003);
        for (size_t i = 0; i < k.loads.size(); ++i) {
            const double lambda = mrd / k.loads[i][1];
            EXPECT_NEAR(row(i).loadFactor, lambda, lambda * 0.003);
            EXPECT_EQ((row(i).status & COMB_LOAD_FACTOR_LOW) != 0, lambda < 0.995);
            EXPECT_FALSE(row(i).status & COMB_NOT_DESIGNED);
            EXPECT_NEAR(row(i).strainMin, -2.868, 2.868 * 0.003);
            EXPECT_NEAR(row(i).steelStrainMax, 25.0, 25.0 * 0.003);
            EXPECT_DOUBLE_EQ(row(i).compressionSide, 90.0);
        }
    }
    // Exactly 0.9995 of a row is stored as 1.0 as the smallest factor.
    rows({{0.0, 37.20 / 0.9995}});
    EXPECT_EQ(run(1), 0);
    EXPECT_DOUBLE_EQ(r->results.minLoadFactor, 1.0);
}

TEST_F(BeamEngine, OldDinFactorFollowsTheSteelStrain)
{
    struct Case {
        double strain, factor;
    } cases[] = {
        {0.0015, 2.1 - 1.5 * 0.11666666666666665},  // 1.925
        {0.0030, 1.75}, {0.0045, 1.75}, {0.0, 2.1}, {-0.0005, 2.1},
        {-5e-7, 2.1 + 5e-7 * 1000.0 * 0.11666666666666665},    // compression from -1e-6 on
    };
    EXPECT_NEAR(cases[0].factor, 1.925, 1e-12);
    for (const Case& c : cases) EXPECT_NEAR(Engine_Old_Din_Factor(c.strain), c.factor, 1e-12) << c.strain;

    // Rows of old DIN 1045 without a factor of their own settle on the
    // factor of their steel strain: yielding steel 1.75, a section in
    // compression 2.1; their load factors are those of rows that carry the
    // settled factor as their own.
    old_din();
    struct Row {
        double N, M, g;
    } loads[] = {{0.0, 10.0, 1.75}, {-2000.0, 0.0, 2.1}};
    for (const Row& k : loads) {
        SCOPED_TRACE(k.N);
        rows({{k.N, k.M}, {k.N, k.M}});
        r->designLoads.out[0].w[0] = 0.0;
        r->designLoads.out[1].w[0] = k.g;
        run(1);
        EXPECT_DOUBLE_EQ(row(0).gamma, k.g);
        EXPECT_DOUBLE_EQ(row(1).gamma, k.g);
        EXPECT_GT(row(0).loadFactor, 0.001);
        EXPECT_NEAR(row(0).loadFactor, row(1).loadFactor, 1e-9);
        EXPECT_FALSE(row(0).status & COMB_SAFETY_ITERATION_LIMIT);
    }
}

// Plain concrete 30 x 60 in bending: sigma = M / W with W = 0.3 x 0.6² / 6 =
// 0.018 m³; 5 kNm gives 0.278 MN/m² (below 0.3), 6 kNm 0.333.
TEST_F(BeamEngine, PlainConcreteByItsTensileStress)
{
    rectangle(30.0, 60.0, 0.0);
    r->designMode = 4;
    rows({{0.0, 5.0}});
    EXPECT_EQ(run(1), 0);
    EXPECT_NEAR(5.0 / 0.018 / 1000.0, 0.278, 0.0005);
    EXPECT_NEAR(row(0).loadFactor, 0.3 / (5.0 / 0.018 / 1000.0), 1e-6);
    EXPECT_EQ(row(0).status, 0);

    rows({{0.0, 6.0}});
    EXPECT_EQ(run(1), 1);
    EXPECT_DOUBLE_EQ(row(0).loadFactor, -1.0);
    EXPECT_TRUE(row(0).status & COMB_NOT_DESIGNED);
    EXPECT_DOUBLE_EQ(r->results.minLoadFactor, -1.0);
}

// e_0 = 20 mm below a depth of 60 cm, else h / 30; applied to beam sections
// of the Eurocode families with the switch set and N < -0.001.
TEST_F(BeamEngine, MinimumEccentricity)
{
    struct Case {
        bool eurocode;
        int calcMode, switchOn;
        double h, N, M, expected;
        bool raised;
    } cases[] = {
        {true, 0, 1, 40.0, -1000.0, 0.0, 20.0, true},
        {true, 0, 1, 90.0, -1000.0, 0.0, 30.0, true},
        {true, 0, 1, 40.0, -1000.0, -5.0, -20.0, true},
        {true, 0, 1, 40.0, -1000.0, 25.0, 25.0, false},
        {true, 0, 1, 40.0, 1000.0, 0.0, 0.0, false},
        {true, 0, 0, 40.0, -1000.0, 0.0, 0.0, false},
        {false, 0, 1, 40.0, -1000.0, 0.0, 0.0, false},
        {true, 5, 1, 40.0, -1000.0, 0.0, 0.0, false},
        // a ring of radius 40: the depth is its diameter, 80 cm
        {true, 3, 1, 40.0, -1000.0, 0.0, 1000.0 * 0.8 / 30.0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.calcMode << " h " << k.h << " N " << k.N << " M " << k.M);
        material(k.eurocode);
        rectangle(100.0, k.h, 5e-4);
        if (k.calcMode == 3) ring(k.h, 0.0, 5.0, 5.0, 20e-4, 0.0);
        r->calcMode = k.calcMode;
        r->minEccentricity = k.switchOn;
        rows({{k.N, k.M}});
        run(1);
        EXPECT_NEAR(Engine_State().sectionInput[1], k.expected, 1e-9);
        EXPECT_EQ((row(0).status2 & COMB2_MIN_ECCENTRICITY) != 0, k.raised);
    }
    // The design loop designs the raised moment: the row is no longer
    // concentric and carries the bit.
    material(true);
    rectangle(100.0, 40.0, 1e-4);
    r->minEccentricity = 1;
    rows({{-1000.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}});
    ASSERT_EQ(run(0), 0);
    EXPECT_TRUE(row(0).status2 & COMB2_MIN_ECCENTRICITY);
    EXPECT_FALSE(row(0).status & COMB_CONCENTRIC_STRAIN);
}

// A T-section sets its values and reference depth; at M = 0 the minimum
// moment acts towards the flange (centroid 21.71 cm below the top of 60).
TEST_F(BeamEngine, TSectionValuesAndTheSideOfTheMinimumMoment)
{
    material(true);
    rectangle(30.0, 60.0, 10e-4);
    t_section(60.0, 30.0, 15.0, 100.0);
    r->minEccentricity = 1;
    rows({{-3000.0, 0.0}});
    run(1);
    EXPECT_NEAR(r->sectionInertia, 89.541, 0.001);
    EXPECT_NEAR(r->centroidDepth, 21.711, 0.001);
    EXPECT_NEAR(ctx.zRef, 0.21711, 1e-5);
    EXPECT_NEAR(Engine_State().sectionInput[1], 3000.0 * 0.02, 1e-9);

    // A flange of no area: no section values, nothing computed, no NaN.
    t_section(60.0, 30.0, 15.0, 0.0);
    r->sectionInertia = r->centroidDepth = -1.0;
    rows({{0.0, 10.0}});
    EXPECT_EQ(run(1), 1);
    EXPECT_DOUBLE_EQ(r->sectionInertia, 0.0);
    EXPECT_DOUBLE_EQ(r->centroidDepth, 0.0);
}

// Ring r_a 20, r_i 10, outer bars 16 cm and inner bars 13 cm from the centre,
// A_1 = 10 and A_2 = 5 cm² (16 inner bars). Strains +0.5 / +1.5 per mille at
// the faces: concrete without tension, all steel elastic, so N = E_s eps_m
// (A_1 + A_2) = 300 kN and M = E_s kappa (A_1 R_o² + A_2 R_i²) / 2.
TEST_F(BeamEngine, RingBarsCarryBothAreas)
{
    ring(20.0, 10.0, 4.0, 3.0, 10e-4, 5e-4);
    rows({{0.0, 0.0}});
    r->givenEdgeStrains[0] = 0.5;
    r->givenEdgeStrains[1] = 1.5;
    ASSERT_EQ(run(3), 0);
    EXPECT_NEAR(r->sectionInertia, 11.781, 0.001);
    EXPECT_NEAR(r->centroidDepth, 20.0, 1e-12);
    const double kappa = 0.001 / ctx.height;    // the strips' height, 40 cm enlarged a little
    EXPECT_NEAR(ctx.height, 0.40, 0.0002);
    const double N = ES * 1000.0 * 0.001 * 15e-4;
    const double M = ES * 1000.0 * kappa * (10e-4 * 0.16 * 0.16 + 5e-4 * 0.13 * 0.13) / 2.0;
    EXPECT_NEAR(N, 300.0, 1e-9);
    EXPECT_NEAR(M, 8.51, 0.005);
    EXPECT_NEAR(r->results.givenResultants[0], N, N * 0.001);
    EXPECT_NEAR(r->results.givenResultants[1], M, M * 0.003);
    // The context's reinforcement depths are those of the extreme outer bars.
    EXPECT_NEAR(ctx.layerDepthUpper, ctx.zRef - 0.16, 1e-12);
    EXPECT_NEAR(ctx.layerDepthLower, ctx.zRef + 0.16, 1e-12);

    // A ring has no design loop.
    EXPECT_EQ(run(0), 1);
}

// Strain state at N = 0 with the top edge at -0.5 per mille: parabola
// (alpha_R 0.2292, k_a 0.3409) and elastic steel balance at x = 4.073 cm
// (steel 1.587 per mille, 158.7 kN): M = 24.77 kNm.
TEST_F(BeamEngine, StrainStateOfGivenReinforcement)
{
    double alpha = 0.0, ka = 0.0;
    stress_block(0.5, alpha, ka);
    const double c = alpha * FCD * 1000.0, s = 5e-4 * ES * 1000.0 * 0.5e-3;
    const double x = (-s + std::sqrt(s * s + 4.0 * c * s * 0.17)) / (2.0 * c);
    const double es = 0.5 * (0.17 - x) / x;
    const double M = c * x * (0.10 - ka * x) + 5e-4 * ES * es * 0.07;
    EXPECT_NEAR(x, 0.04073, 1e-5);
    EXPECT_NEAR(M, 24.77, 0.005);
    rows({{0.0, M}});
    ASSERT_EQ(run(2), 0);
    EXPECT_NEAR(r->givenEdgeStrains[0], -0.5, 0.5 * 0.003);
    EXPECT_NEAR(r->givenEdgeStrains[1], -0.5 + (es + 0.5) * 20.0 / 17.0, 0.005);
    EXPECT_NEAR(row(0).strainMin, -0.5, 0.5 * 0.003);
    EXPECT_NEAR(row(0).steelStrainMax, es, es * 0.003);
    EXPECT_DOUBLE_EQ(row(0).compressionSide, 90.0);
    EXPECT_NEAR(row(0).effectiveDepth, 17.0, 1e-9);
    EXPECT_NEAR(row(0).xi, x / 0.17, 0.003);
    EXPECT_NEAR(row(0).compressionDepth, ka * x * 100.0, 0.01);
    EXPECT_NEAR(row(0).zeta, 1.0 - ka * x / 0.17, 0.001);
    EXPECT_DOUBLE_EQ(r->baseReinforcement.bottom1, 5.0);
    EXPECT_DOUBLE_EQ(r->baseReinforcement.top1, 0.0);
}

// Without steel the bars grow by 0.1 cm² per retry until a strain state
// exists: the areas found carry the moment at a load factor of at least 1,
// one step less does not. 100 retries (10 cm² per bar) do not carry 150 kNm
// (about 456.5 kN x 0.14 m = 64 kNm).
TEST_F(BeamEngine, StrainStateRaisesMissingSteel)
{
    rectangle(100.0, 20.0, 0.0);
    rows({{0.0, 5.0}});
    ASSERT_EQ(run(2), 0);
    const double found = r->baseReinforcement.bottom1;
    EXPECT_DOUBLE_EQ(r->baseReinforcement.top1, found);
    const double steps = found / 0.1;
    EXPECT_NEAR(steps, std::round(steps), 1e-6);
    EXPECT_GT(found, 0.4);     // 5 kNm / (0.16 m x 456.5 MN/m²) = 0.68 cm²
    EXPECT_LT(found, 1.0);
    for (double area : {found, found - 0.1}) {
        r->layerAreas = LayerValues{{area * 1e-4, area * 1e-4, 0.0, 0.0}};
        run(1);
        EXPECT_EQ(row(0).loadFactor >= 0.999, area == found) << area;
    }

    rectangle(100.0, 20.0, 0.0);
    rows({{0.0, 150.0}});
    EXPECT_EQ(run(2), 1);
    EXPECT_TRUE(row(0).status & COMB_NOT_DESIGNED);
}

// Every retry of a section that cannot carry its forces ends as soon as the
// failure state on the ray of the forces lies short of them: 101 strain
// states of 5 cm² + 0.1 cm² per retry under N = 500 kN, M = 100 kNm cost
// under 15,000 evaluations of the strip resultants (28,753 while every
// state ran the bracketing search to its limit), and the row is marked as
// not designed.  Under N = -3000 kN, M = 39.16 kNm the retries find the
// areas after 17 steps with about 1,200 evaluations (101,237 before).
TEST_F(BeamEngine, StrainStateGivesUpBeyondTheCapacity)
{
    struct Case {
        double N, M;
        int result, steps;
        long long evaluations;
    } cases[] = {{500.0, 100.0, 1, 100, 15000}, {-3000.0, 39.16, 0, 17, 5000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.N);
        rectangle(100.0, 20.0, 5e-4);
        rows({{k.N, k.M}});
        const long long before = Strip_Resultant_Evaluations();
        EXPECT_EQ(run(2), k.result);
        EXPECT_LT(Strip_Resultant_Evaluations() - before, k.evaluations);
        EXPECT_EQ((row(0).status & COMB_NOT_DESIGNED) != 0, k.result == 1);
        EXPECT_NEAR(r->baseReinforcement.top1, 0.1 * k.steps, 1e-9);
        EXPECT_NEAR(r->baseReinforcement.bottom1, 5.0 + 0.1 * k.steps, 1e-9);
    }
}

// With the plot document open the strain-state path writes the concrete and
// the steel line between its layout calls.
TEST_F(BeamEngine, StrainStatePlots)
{
    FILE* doc = std::tmpfile();
    ASSERT_NE(doc, nullptr);
    Engine_State().plotDocument = doc;
    rows({{0.0, 20.0}});
    EXPECT_EQ(run(2), 0);
    Engine_State().plotDocument = nullptr;
    std::string text;
    std::rewind(doc);
    for (int ch; (ch = std::fgetc(doc)) != EOF;) text += static_cast<char>(ch);
    std::fclose(doc);
    const size_t margins = text.find("#SETMARGINS");
    const size_t concrete = text.find("Beton");
    const size_t steel = text.find("Bewehrung");
    ASSERT_NE(margins, std::string::npos);
    ASSERT_NE(concrete, std::string::npos);
    ASSERT_NE(steel, std::string::npos);
    EXPECT_LT(margins, concrete);
    EXPECT_LT(concrete, steel);
    size_t plots = 0, ypos = 0;
    for (size_t at = text.find("#SHOWXYPLOT"); at != std::string::npos; at = text.find("#SHOWXYPLOT", at + 1))
        ++plots;
    for (size_t at = text.find("#SETYPOS"); at != std::string::npos; at = text.find("#SETYPOS", at + 1)) ++ypos;
    EXPECT_EQ(plots, 2u);
    EXPECT_EQ(ypos, 2u);
}

// The reset of the design state also forgets the outline builder's shares
// and drawing stream.
TEST_F(BeamEngine, ResetClearsTheOutlineState)
{
    Stahlgruppen_Anteil[0] = 1.0;
    Stahlgruppen_Anteil[127] = 0.5;
    FILE* doc = std::tmpfile();
    ASSERT_NE(doc, nullptr);
    Querschnitt_Grafik_Stream = doc;
    Reset_Rcdesign_State();
    EXPECT_EQ(Stahlgruppen_Anteil[0], 0.0);
    EXPECT_EQ(Stahlgruppen_Anteil[127], 0.0);
    EXPECT_EQ(Querschnitt_Grafik_Stream, nullptr);
    std::fclose(doc);
}

}  // namespace
