// Stress check: hand values of a cracked plate strip, the growth rules, the
// single evaluation that leaves the design point as it was, and the driver's
// design over several rows.
#include <cmath>
#include <memory>
#include <vector>

#include "rcchecks/checktable.h"
#include "rcchecks/crackcheck.h"
#include "rcchecks/fatigue.h"
#include "rcchecks/stresscheck.h"
#include "rcchecks/tests/cracktest.h"

namespace {

class StressTest : public CrackTest {
protected:
    std::unique_ptr<DesignPointRecord> point = std::make_unique<DesignPointRecord>();
    std::vector<DesignForceRow> rows;
    StressCheckRecord sr{};

    void SetUp() override
    {
        CrackTest::SetUp();
        Reset_Stress_State();
        DesignPointRecord& p = *point;
        Set_Plate_Strip(p);
        p.material = model;
        p.stressEnable = 2;
        p.stressActive = 1;
        for (int k = 0; k < LAYER_COUNT; ++k) p.results.stressGoverning.v[k] = -1;
        Init_Spannung_Data(&sr);
        sr.concreteLimit = 0.0;
        sr.sectionType = 5;
        sr.width = 100.0;
        sr.depth = 30.0;
        sr.axisTop = sr.axisBottom = 5.0;
        sr.material = &model;
    }
    void TearDown() override
    {
        Reset_Stress_State();
        CrackTest::TearDown();
    }
    void add_row(double N, double M) { Add_Load_Row(rows, point->stressLoads, N, M); }
    void check(double N, double M, double as1, double as2)
    {
        sr.steelN = sr.concreteN = N;
        sr.steelM = sr.concreteM = M;
        sr.as1 = as1;
        sr.as2 = as2;
    }
};

// Cracked strip, 3.93 cm² in both layers, M 22.36 kNm/m, n = 7.065:
// b x²/2 = n A_s1 (d - x) + n A_s2 (d_2 - x) gives x 35.64 mm,
// I_cr = b x³/3 + n A_s1 (d - x)² + n A_s2 (x - d_2)², sigma = M z / I_cr.
const double kSigmaS1 = 236.40, kSigmaS2 = 15.84, kSigmaC = -5.563;

TEST_F(StressTest, SingleEvaluationGivesCrackedSectionStressesAndRestoresThePoint)
{
    add_row(1.0, 2.0);
    DesignPointRecord& p = *point;
    p.concreteLimit = 12.0;
    p.steelLimit = 300.0;
    p.steel2Limit = 310.0;
    p.results.stressSteelMax.v[2] = 77.0;
    p.results.stressGoverning.v[1] = 3;
    double slots[4] = {3.93, 3.93, 3.93, 3.93};
    double steel[4] = {}, cmin[2] = {}, cmax[2] = {};
    ASSERT_EQ(Calc_NW_Spannungszustand(0.0, 22.36, 0, slots, &p, 0.0, 0.0, 4, 4, nullptr, nullptr, nullptr, cmin,
                                       steel, cmax),
              0);
    EXPECT_NEAR(steel[0], kSigmaS1 * 1000.0, kSigmaS1 * 5.0);
    EXPECT_NEAR(steel[1], kSigmaS2 * 1000.0, kSigmaS2 * 5.0);
    EXPECT_NEAR(cmin[0], kSigmaC * 1000.0, -kSigmaC * 5.0);
    // Neutral axis from the edge strains: x = h e_top / (e_top - e_bot).
    double et = p.stressEdgeStrains[1], eb = p.stressEdgeStrains[2];
    EXPECT_NEAR(300.0 * et / (et - eb), 35.64, 35.64 * 0.005);
    EXPECT_DOUBLE_EQ(p.stressEdgeStrains[0], et);
    EXPECT_DOUBLE_EQ(p.stressEdgeStrains[3], eb);
    EXPECT_EQ(p.stressEnable, 2);
    EXPECT_EQ(p.concreteLimit, 12.0);
    EXPECT_EQ(p.steelLimit, 300.0);
    EXPECT_EQ(p.steel2Limit, 310.0);
    EXPECT_EQ(p.stressLoads.outCount, 1);
    EXPECT_EQ(p.stressLoads.out, rows.data());
    EXPECT_EQ(rows[0].w[1], 1.0);
    EXPECT_EQ(rows[0].w[2], 2.0);
    EXPECT_EQ(p.results.stressSteelMax.v[2], 77.0);
    EXPECT_EQ(p.results.stressSteelMax.v[0], 0.0);
    EXPECT_EQ(p.results.stressGoverning.v[1], 3);
    EXPECT_EQ(slots[0], 3.93);

    // Direction 2 takes its own axis distances: a larger d_1 lowers sigma_s1.
    p.axisBottom2 = 3.0;
    double steel2[4] = {};
    ASSERT_EQ(Calc_NW_Spannungszustand(0.0, 22.36, 2, slots, &p, 0.0, 0.0, 4, 4, nullptr, nullptr, nullptr, cmin,
                                       steel2, cmax),
              0);
    EXPECT_EQ(steel2[0], 0.0);
    EXPECT_GT(steel2[2], 0.0);
    EXPECT_EQ(p.axisBottom1, 5.0);
}

TEST_F(StressTest, GrowthRules)
{
    // q exactly at the tolerance is no excess: the check leaves the area.
    struct Case {
        double as, q;
        int iteration;
        double expected;
    } cases[] = {
        {0.0, 3.0, 0, 0.1},                          // no area: one step
        {5.0, 1.5, 0, 5.5},                          // q > 1.21 in iteration 0: x 1.1
        {5.0, 1.5, 1, 5.0 * std::sqrt(1.5)},         // later: x sqrt(q)
        {5.0, 1.1, 0, 5.0 * std::sqrt(1.1)},         // q <= 1.21: x sqrt(q)
        {50.0, 4.0, 0, 55.0},                        // x 1.1, not 2
        {50.0, 4.0, 1, 75.0},                        // above A/1000 and q > 2.25: x 1.5
        {0.2, 4.0, 1, 0.4},                          // small area: x sqrt(q) = 2
        {0.5, 1.01, 3, 0.6},                         // 1 + step/as above sqrt(q)
        {200.0, 1.0000001, 3, 200.2},                // 1.001 at the least
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Stress_Growth(c.as, c.q, c.iteration, 0.1, 3000.0), c.expected, 1e-12)
            << c.as << " " << c.q << " " << c.iteration;
    EXPECT_DOUBLE_EQ(Stress_Concrete_Factor(-20.0, 10.0), 1.5);
    EXPECT_DOUBLE_EQ(Stress_Concrete_Factor(-10.5, 10.0), 1.1);
    EXPECT_DOUBLE_EQ(Stress_Concrete_Factor(-13.0, 10.0), 1.3);
}

TEST_F(StressTest, CheckEdgeCases)
{
    // All limits zero: nothing to check.
    check(0.0, 22.36, 3.93, 2.0);
    EXPECT_EQ(Calc_Spannungsnachweis(&sr), 0);
    EXPECT_EQ(sr.as1, 3.93);
    EXPECT_EQ(sr.as2, 2.0);
    EXPECT_EQ(sr.steelStress1, 0.0);

    // No load: zero stresses, nothing added.
    sr.steelLimit1 = sr.steelLimit2 = 200.0;
    sr.concreteLimit = 10.0;
    check(0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(Calc_Spannungsnachweis(&sr), 0);
    EXPECT_EQ(sr.as1, 0.0);
    EXPECT_EQ(sr.as2, 0.0);

    // Whole section compressed, no concrete limit: no reinforcement.
    sr.concreteLimit = 0.0;
    check(-500.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(Calc_Spannungsnachweis(&sr), 0);
    EXPECT_EQ(sr.as1, 0.0);
    EXPECT_EQ(sr.as2, 0.0);

    // Steel exactly at its limit: no increase.
    check(0.0, 22.36, 3.93, 3.93);
    sr.designMode = 0;
    ASSERT_EQ(Calc_Spannungsnachweis(&sr), 0);
    sr.steelLimit1 = sr.steelStress1 / 1.0000001192092896;
    sr.designMode = 1;
    check(0.0, 22.36, 3.93, 3.93);
    ASSERT_EQ(Calc_Spannungsnachweis(&sr), 0);
    EXPECT_EQ(sr.as1, 3.93);

    // Unsupported section type, compressed glass-fibre bars: failure.
    sr.sectionType = 4;
    check(0.0, 22.36, 3.93, 3.93);
    EXPECT_EQ(Calc_Spannungsnachweis(&sr), 1);
    EXPECT_EQ(sr.as1, -1.0);
    EXPECT_EQ(sr.as2, -1.0);
    sr.sectionType = 5;
    model.steel[1].typeNo = 5;
    check(-500.0, 0.0, 3.93, 3.93);
    EXPECT_EQ(Calc_Spannungsnachweis(&sr), 1);
    EXPECT_EQ(sr.as1, -1.0);
    EXPECT_EQ(sr.steelStress1, 0.0);
}

TEST_F(StressTest, ConcreteExcessRaisesBothLayersOfACrackedStrip)
{
    // One step (design mode 2); top compressed, layer 2 in tension above
    // -1 per mille: both layers grow by the clamped factor.
    for (auto [ratio, factor] : {std::pair{2.0, 1.5}, std::pair{1.05, 1.1}}) {
        sr.designMode = 2;
        sr.steelLimit1 = sr.steelLimit2 = 0.0;
        sr.concreteLimit = -kSigmaC / ratio;
        check(0.0, 22.36, 3.93, 3.93);
        ASSERT_EQ(Calc_Spannungsnachweis(&sr), 0);
        EXPECT_NEAR(sr.as1, 3.93 * factor, 1e-9);
        EXPECT_NEAR(sr.as2, 3.93 * factor, 1e-9);
    }
    // Until satisfied: the concrete stress ends within its limit.
    sr.designMode = 1;
    sr.concreteLimit = 4.0;
    check(0.0, 22.36, 3.93, 3.93);
    ASSERT_EQ(Calc_Spannungsnachweis(&sr), 0);
    EXPECT_GE(sr.concreteMin, -4.0 * 1.0000002);
}

TEST_F(StressTest, SymmetricArrangementKeepsLayersEqual)
{
    sr.symmetric = 1;
    sr.steelLimit1 = sr.steelLimit2 = 200.0;
    check(0.0, 22.36, 3.93, 1.0);
    ASSERT_EQ(Calc_Spannungsnachweis(&sr), 0);
    EXPECT_EQ(sr.as1, sr.as2);
    EXPECT_LE(sr.steelStress1, 200.0 * 1.0000002);
}

// sigma_s1 = 200 with A_s2 = 3.93 by hand (cracked section as above):
// A_s1 = 4.68 cm²/m; the growth steps may overshoot by one factor.
TEST_F(StressTest, DriverDesignsTheBottomLayerOfDirectionOne)
{
    DesignPointRecord& p = *point;
    p.steelStressCheck = 1;
    p.steelLimit = p.steel2Limit = 200.0;
    add_row(0.0, 22.36);  // combination 0, direction 1
    add_row(0.0, 10.0);
    add_row(0.0, 5.0);    // direction 2
    add_row(0.0, 5.0);
    add_row(0.0, 22.36);  // combination 1: the same design
    add_row(0.0, 0.0);
    add_row(0.0, 0.0);
    add_row(0.0, 0.0);
    double slots[4] = {3.93, 3.93, 3.93, 3.93};
    double work[2] = {};
    ASSERT_EQ(Calc_NW_Spannung(&p, &p.stressLoads, 0.0, 0.0, nullptr, nullptr, 0, 4, 4, slots, work, nullptr,
                               nullptr),
              0);
    EXPECT_GE(slots[0], 4.68);
    EXPECT_LE(slots[0], 4.79);
    EXPECT_EQ(slots[1], 3.93);
    EXPECT_EQ(slots[2], 3.93);
    EXPECT_EQ(slots[3], 3.93);
    EXPECT_LE(p.results.stressSteelMax.v[0], 200000.0 * 1.0000002);
    EXPECT_NEAR(p.results.stressFirstSteelMax.v[0], kSigmaS1 * 1000.0, kSigmaS1 * 5.0);
    // The later of two equal designs governs.
    EXPECT_EQ(p.results.stressGoverning.v[0], 1);
    EXPECT_EQ(p.results.stressGoverning.v[1], -1);
    EXPECT_EQ(p.results.stressGoverning.v[2], -1);
    EXPECT_EQ(Stress_State().extraIterations, 0);
}

TEST_F(StressTest, DriverAcceptsAfterTenExtraIterations)
{
    // The compressed bars of the first row exceed the limit in magnitude,
    // which no design can mend: ten extra design passes, then accepted.
    DesignPointRecord& p = *point;
    p.calcMode = 0;
    p.steelStressCheck = 1;
    p.steelLimit = p.steel2Limit = 200.0;
    add_row(-10000.0, 0.0);
    add_row(0.0, 22.36);
    double slots[2] = {3.93, 3.93};
    ASSERT_EQ(Calc_NW_Spannung(&p, &p.stressLoads, 0.0, 0.0, nullptr, nullptr, 0, 1, 2, slots, nullptr, nullptr,
                               nullptr),
              0);
    EXPECT_EQ(Stress_State().extraIterations, 10);
    EXPECT_GE(slots[0], 4.68);
    EXPECT_LE(slots[0], 4.79);
    EXPECT_EQ(p.results.stressGoverning.v[0], 1);
    EXPECT_LT(p.results.stressSteelMin.v[0], -200000.0);

    // Nothing exceeded: first values kept, no design (the indices keep the
    // -1 of the point's reset).
    Reset_Stress_State();
    p.results.stressGoverning.v[0] = -1;
    rows.clear();
    add_row(0.0, 10.0);
    slots[0] = slots[1] = 3.93;
    ASSERT_EQ(Calc_NW_Spannung(&p, &p.stressLoads, 0.0, 0.0, nullptr, nullptr, 0, 1, 2, slots, nullptr, nullptr,
                               nullptr),
              0);
    EXPECT_EQ(slots[0], 3.93);
    EXPECT_EQ(p.results.stressSteelMax.v[0], p.results.stressFirstSteelMax.v[0]);
    EXPECT_GT(p.results.stressSteelMax.v[0], 0.0);
    EXPECT_EQ(p.results.stressGoverning.v[0], -1);
}

}  // namespace

namespace {

// The engine's check table reaches the same driver with the engine's
// argument row: the load block receives N and M of the rows.
TEST_F(StressTest, EngineTableCallsTheDriver)
{
    DesignPointRecord& p = *point;
    p.steelStressCheck = 1;
    p.steelLimit = p.steel2Limit = 200.0;
    add_row(0.0, 22.36);
    add_row(0.0, 10.0);
    add_row(0.0, 5.0);
    add_row(0.0, 5.0);
    double slots[4] = {3.93, 3.93, 3.93, 3.93};
    double zeros[3][4] = {};
    double block[10] = {};
    SectionEvaluationResult evaluation{};
    const ServiceabilityChecks table = Serviceability_Check_Table();
    ASSERT_EQ(table.stress(&p, &p.stressLoads, 30.0, 4, 4, slots, zeros[0], zeros[1], zeros[2], block, nullptr,
                           &evaluation),
              0);
    EXPECT_GE(slots[0], 4.68);
    EXPECT_LE(slots[0], 4.79);
    EXPECT_EQ(slots[1], 3.93);
    EXPECT_NE(block[1], 0.0);
    EXPECT_EQ(table.crack, &Calc_NW_Riss);
    EXPECT_EQ(table.fatigue, &Calc_NW_Ermuedung);
}

}  // namespace
