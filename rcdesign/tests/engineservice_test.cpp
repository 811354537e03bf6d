// Tests of the engine's serviceability phase: the order of the checks and the
// reinforcement each is handed, the additions per layer, a failed layer
// stopping the later checks, the unit material factors around the checks,
// and the depth of the compression zone (hand values of the strain line).
// A plate strip h = 20 cm, C30/37, B500B, DIN 1045-1; the checks are stand-ins
// that answer prescribed reinforcement.
#include "rcdesign/engineservice.h"

#include <vector>

#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rcdesign/enginelater.h"
#include "rcdesign/forcetr.h"
#include "rctest.h"

namespace {

// What a stand-in check saw and what it answers.
struct CheckLog {
    int calls = 0;
    double seen[LAYER_COUNT] = {};
    double gammaC = 0.0;
    double answer[LAYER_COUNT] = {};
    bool setAnswer = false;
    int rc = 0;
};
CheckLog logs[4];
std::vector<int> order;

template <int N>
int stand_in(DesignPointRecord* record, CheckLoadVector*, double, int, int layerCount, double* slots, double*, double*,
             double*, double*, double*, SectionEvaluationResult*)
{
    CheckLog& log = logs[N];
    ++log.calls;
    order.push_back(N);
    log.gammaC = record->material.gammaC;
    for (int j = 0; j < layerCount; ++j) {
        log.seen[j] = slots[j];
        if (log.setAnswer) slots[j] = log.answer[j];
    }
    return log.rc;
}

class EngineService : public EngineTest {
protected:

    void SetUp() override
    {
        EngineTest::SetUp();
        Set_DIN1045_Edition(1);
        for (CheckLog& l : logs) l = CheckLog{};
        order.clear();
        ServiceabilityChecks table{stand_in<0>, stand_in<1>, stand_in<2>, stand_in<3>};
        Set_Serviceability_Checks(&table);
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        ASSERT_EQ(Set_Test_Material_C30_B500(r->material, false), 0);
        Set_Test_Strip(*r, 5, 20.0, 3.0, 3.0);
        r->angle2 = 90.0;
        r->transformMethod = TRANSFORM_PLUS_MINUS_ORTHO;
        r->designMode = 1;
        r->engineRatio = 100.0;
        r->maxRatioPercent = 4.0;
        r->minRatioSwitch = 1.0;
        for (int j = 0; j < 4; ++j) r->layerAreas.v[j] = 0.0001;
    }
    void TearDown() override
    {
        Set_Serviceability_Checks(nullptr);
        EngineTest::TearDown();
    }
    // Plate load rows {n_x, n_y, n_xy, m_x, m_y, m_xy}, factor 1.
    void loads(const std::vector<std::vector<double>>& rows)
    {
        int n = static_cast<int>(rows.size());
        ASSERT_EQ(Alloc_Load_Records(&r->designLoads.loads, n), -1);
        r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            r->designLoads.loads[i].w[0] = 1.0;
            for (int k = 0; k < 6; ++k) r->designLoads.loads[i].w[1 + k] = rows[i][k];
        }
        ASSERT_GE(Calc_Richtungsschnittgroessen(r, &r->designLoads, 4, FORCE_KIND_DESIGN), 0);
    }
    // A serviceability pass with the given reinforcement standing in for
    // the bending result.
    int check_pass(const LayerValues& given)
    {
        r->runMode = 4;
        loads({{0, 0, 0, 10, 0, 0}});
        Rcdesign_State().fixedMinimum = given;
        return run();
    }
    int run()
    {
        Init_Querschnitt_Context(&ctx);
        EXPECT_EQ(Set_Querschnitt_Context(&ctx, 0, r->thickness, r->stripWidth, 0, 0, 0, 0, r->axisTop1,
                                          r->axisBottom1, -1.0, &r->material),
                  1);
        return Calc_Bemessungspunkt(r, 0, &ctx, 4, 4);
    }
    const LayerValues& added(int check) const { return r->results.requiredPerCheck[check]; }
};

TEST_F(EngineService, EachCheckStartsFromWhatTheStepsBeforeItRequire)
{
    r->crackEnable = r->fatigueEnable = r->stressEnable = 1;
    r->waterEnable = 1;
    r->waterMode = 1;
    // Crack control: 1u 3.0 -> 5.0 (+2.0), 1o 1.0 -> 1.0005 (below the
    // tolerance: 0); fatigue: 2u 0 -> 0.5; stress and water add nothing.
    logs[0] = {0, {}, 0, {5.0, 1.0005, 0.0, 0.0}, true, 0};
    logs[1] = {0, {}, 0, {5.0, 1.0, 0.5, 0.0}, true, 0};
    ASSERT_EQ(check_pass(LayerValues{{3.0, 1.0, 0.0, 0.0}}), 0);

    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    const double expectSeen[4][4] = {
        {3.0, 1.0, 0.0, 0.0}, {5.0, 1.0, 0.0, 0.0}, {5.0, 1.0, 0.5, 0.0}, {5.0, 1.0, 0.5, 0.0}};
    const double expectAdded[4][4] = {{2.0, 0, 0, 0}, {0, 0, 0.5, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "check " << c << " layer " << j);
            EXPECT_NEAR(logs[c].seen[j], expectSeen[c][j], 1e-12);
            EXPECT_NEAR(added(c).v[j], expectAdded[c][j], 1e-12);
        }
    // Bending 4.0 plus 2.0 and 0.5.
    EXPECT_NEAR(r->results.totalSum, 6.5, 1e-12);
    EXPECT_NEAR(r->results.totalReinforcement.v[LAYER_1U], 5.0, 1e-12);
    EXPECT_NEAR(r->results.totalReinforcement.v[LAYER_1O], 1.0, 1e-12);
    EXPECT_NEAR(r->results.totalReinforcement.v[LAYER_2U], 0.5, 1e-12);
    // The checks saw unit material factors; the design factors are back.
    for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(logs[c].gammaC, 1.0) << c;
    EXPECT_DOUBLE_EQ(r->material.gammaC, 1.5);
}

TEST_F(EngineService, CrackAdditionOverTheBendingReinforcement)
{
    struct Case {
        double required, addition;
    } cases[] = {{5.0, 2.0}, {3.0005, 0.0}, {3.0, 0.0}};
    for (const Case& c : cases) {
        r->crackEnable = 1;
        logs[0] = {0, {}, 0, {c.required, 0.0, 0.0, 0.0}, true, 0};
        ASSERT_EQ(check_pass(LayerValues{{3.0, 0.0, 0.0, 0.0}}), 0);
        EXPECT_DOUBLE_EQ(added(RESULT_CHECK_CRACK).v[LAYER_1U], c.addition) << c.required;
        EXPECT_DOUBLE_EQ(r->results.totalSum, 3.0 + c.addition) << c.required;
    }
}

TEST_F(EngineService, AnUndeterminedLayerStopsTheLaterChecks)
{
    r->crackEnable = r->fatigueEnable = r->stressEnable = 1;
    r->waterEnable = 1;
    r->waterMode = 1;
    logs[0] = {0, {}, 0, {-1.0, 2.0, 0.0, 0.0}, true, 1};
    EXPECT_EQ(check_pass(LayerValues{{3.0, 1.0, 0.0, 0.0}}), 1);
    EXPECT_EQ(order, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(added(RESULT_CHECK_CRACK).v[LAYER_1U], -1.0);
    for (int c : {RESULT_CHECK_FATIGUE, RESULT_CHECK_STRESS, RESULT_CHECK_WATER})
        EXPECT_DOUBLE_EQ(added(c).v[LAYER_1U], -5.0) << c;
    EXPECT_DOUBLE_EQ(r->results.totalReinforcement.v[LAYER_1U], -1.0);
    EXPECT_DOUBLE_EQ(r->material.gammaC, 1.5);
}

TEST_F(EngineService, ADisabledLaterCheckKeepsItsZeroAddition)
{
    r->crackEnable = r->stressEnable = 1;
    logs[0] = {0, {}, 0, {-1.0, 2.0, 0.0, 0.0}, true, 1};
    EXPECT_EQ(check_pass(LayerValues{{3.0, 1.0, 0.0, 0.0}}), 1);
    EXPECT_DOUBLE_EQ(added(RESULT_CHECK_FATIGUE).v[LAYER_1U], 0.0);
    EXPECT_DOUBLE_EQ(added(RESULT_CHECK_STRESS).v[LAYER_1U], -5.0);
}

TEST_F(EngineService, ACheckThatCannotRunEndsTheCallWithItsAnswer)
{
    r->crackEnable = r->stressEnable = 1;
    logs[0].rc = 3;
    EXPECT_EQ(check_pass(LayerValues{{3.0, 1.0, 0.0, 0.0}}), 3);
    EXPECT_EQ(order, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(r->material.gammaC, 1.5);
    // The factors can be switched again: the call closed its switch.
    EXPECT_EQ(Push_Material_Factors(&r->material, 1.0, 1.0, 1), 1);
    EXPECT_EQ(Pop_Material_Factors(&r->material), 1);
}

TEST_F(EngineService, WithoutChecksNothingIsAdded)
{
    ASSERT_EQ(check_pass(LayerValues{{3.0, 1.0, 0.0, 0.0}}), 0);
    EXPECT_TRUE(order.empty());
    EXPECT_NEAR(r->results.totalSum, 4.0, 1e-12);
}

TEST_F(EngineService, ShearFatigueStartsFromTheBaseShearReinforcement)
{
    r->fatigueEnable = 1;
    r->fatigueShearSteel = 1;
    r->baseShearArea = 4.5;
    ASSERT_EQ(check_pass(LayerValues{{3.0, 1.0, 0.0, 0.0}}), 0);
    EXPECT_DOUBLE_EQ(r->results.shearRequired, 4.5);
    EXPECT_DOUBLE_EQ(r->results.shearWebRequired, 4.5);
}

TEST(ServiceabilityCheckDepth, RingTakesTheSquareOfEqualArea)
{
    // Circular ring of outer radius 20 cm: sqrt(pi * 20^2) = 35.449 cm; the
    // section with two flanges and the plate strip keep their thickness.
    struct Case {
        int32_t mode;
        double thickness, depth;
    } cases[] = {{3, 20.0, 35.44907701811032}, {2, 60.0, 60.0}, {5, 20.0, 20.0}, {0, 45.0, 45.0}};
    for (const Case& c : cases) {
        DesignPointRecord r{};
        r.calcMode = c.mode;
        r.thickness = c.thickness;
        EXPECT_NEAR(Serviceability_Check_Depth(r), c.depth, 1e-9) << c.mode;
    }
}

TEST(CompressionZone, DepthFromTheEdgeStrains)
{
    struct Case {
        double e1, e2, H, x;
    } cases[] = {
        {-0.0005, 0.001, 300.0, 100.0},         // top compressed: 300 * 0.5 / 1.5
        {0.003, -0.001, 200.0, 50.0},           // bottom compressed: 200 * 1 / 4
        {0.001, 0.002, 300.0, 0.0},             // in tension throughout
        {0.0, 0.002, 300.0, 0.0},               // top edge at zero strain: no compression either
        {-0.001, -0.002, 300.0, 300.0},         // compressed throughout
        {5e-8, -5e-8, 300.0, 300.0},            // no strain
        {-0.001, -0.001 + 1e-7, 300.0, 300.0},  // a constant strain within the tolerance
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Compression_Zone_Depth(c.e1, c.e2, c.H), c.x, 1e-9) << c.e1 << " " << c.e2;
}

TEST_F(EngineService, CompressionZonePassOverTheRows)
{
    // A design pass with water-tightness without its own design: a row in
    // concentric compression has the whole depth (200 mm) compressed, a row
    // in tension none; rows without forces are skipped.
    r->waterEnable = 1;
    r->waterMode = 0;
    const double given[4][2] = {{-1000.0, 0.0}, {100.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}};
    ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, 4), -1);
    ASSERT_EQ(Alloc_Combination_Records(&r->combinations, 4), -1);
    r->designLoads.outCount = 4;
    r->designLoads.count = 1;
    for (int i = 0; i < 4; ++i) {
        r->designLoads.out[i].w[0] = 1.0;
        r->designLoads.out[i].w[1] = given[i][0];
        r->designLoads.out[i].w[2] = given[i][1];
    }
    ASSERT_EQ(run(), 0);
    EXPECT_NEAR(r->results.compressionZoneMax, 200.0, 1e-9);
    EXPECT_NEAR(r->results.compressionZoneMin, 0.0, 1e-9);
    EXPECT_TRUE(order.empty());
}

}  // namespace
