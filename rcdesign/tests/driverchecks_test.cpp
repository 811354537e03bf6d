// Serviceability kinds of the design driver: the check block of the record,
// the input raised by the control design, one section-design call per
// combination item, the value rows and status bits of the slots, and the
// water-tightness line. The section design is a stand-in that records what
// it was given and answers prescribed check results.
#include "rcdesign/driverchecks.h"

#include <string>
#include <vector>

#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/driver.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/slotstatus.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/slottest.h"
#include "rcdesign/tests/streamtext.h"

namespace {

int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

// What the stand-in saw per call and what it answers.
struct Seen {
    int32_t runMode;
    int32_t rows;
    ElementLayerValues base;
    double steelLimit, steel2Limit;
    int32_t restraintMode, crackWidthLimit;
    int32_t ownEnable;      // enable of the check after the entry
    double own[10];         // words 0 to 9 of the first row of its own loads
    // Water-tightness block: design flag, increase mode, uncracked switch,
    // tension-through flag, required depth (mm) and the two factors.
    int32_t waterMode, waterIncrease, waterUncracked, waterThrough;
    double waterZone, waterFactors[2];
};
std::vector<Seen> g_seen;
LayerValues g_required;         // control design (engine order 1u, 1o, 2u, 2o)
LayerValues g_added;            // what the check adds (engine order)
LayerInts g_governing;
DirectionPair g_concreteMin;    // stress check, kN/m²
double g_zone = 0.0;            // water-tightness, mm
LayerValues g_fatigueMax, g_fatigueMin;     // kN/m², engine order
DirectionPair g_concreteRatio;
DirectionPair g_stirrups;       // links the fatigue of the links requires per direction (cm²/m²)

int stand_in(DesignPointRecord* r, int, SectionContext*, int, int)
{
    g_seen.push_back({r->runMode, r->designLoads.count, r->baseReinforcement, r->steelLimit, r->steel2Limit,
                      r->restraintMode, r->crackWidthLimit, 0, {}, r->waterMode, r->waterIncreaseMode,
                      r->waterUncrackedCheck, r->waterLoadCase, r->minCompressionZone,
                      {r->waterFactor1, r->waterFactor2}});
    const CheckLoadVector* own = r->crackEnable ? &r->crackLoads : r->stressEnable ? &r->stressLoads : nullptr;
    if (own) {
        g_seen.back().ownEnable = r->crackEnable ? r->crackEnable : r->stressEnable;
        if (own->count > 0 && own->loads)
            for (int k = 0; k < 10; ++k) g_seen.back().own[k] = own->loads[0].w[k];
    }
    DesignPointResults& res = r->results;
    if (r->runMode == 0) {
        res.requiredULS = g_required;
        for (int i = 0; i < r->designLoads.outCount; ++i) r->combinations[i].status = 0;
        return 0;
    }
    int check = r->crackEnable ? RESULT_CHECK_CRACK
                : r->fatigueEnable ? RESULT_CHECK_FATIGUE
                : r->stressEnable ? RESULT_CHECK_STRESS
                                  : RESULT_CHECK_WATER;
    res.requiredPerCheck[check] = g_added;
    res.crackGoverning = res.stressGoverning = res.waterGoverning = g_governing;
    res.stressConcreteMin = g_concreteMin;
    res.compressionZoneMin = g_zone;
    res.fatigueMaxStress = g_fatigueMax;
    res.fatigueMinStress = g_fatigueMin;
    res.fatigueConcreteRatio = g_concreteRatio;
    res.fatigueStirrups = g_stirrups;
    res.fatigueStirrupMax = DirectionPair{{160.0, 0.0}};
    res.fatigueStirrupMin = DirectionPair{{10.0, 0.0}};
    res.fatigueConcreteMax = DirectionPair{{8000.0, 9000.0}};
    res.fatigueConcreteMin = DirectionPair{{1000.0, 2000.0}};
    return 0;
}

class DriverChecks : public RcTest {
protected:
    double reals[10] = {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    int32_t ints[7] = {0, 0, 0, 0, 0, 0, 0};
    Nachweisdaten data{};

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Result_Document_Hooks();
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Test_Point_Hook);
        Clear_Test_Point_Data();
        // A plate 20 cm thick of DIN 1045-1, layers at 3 cm, C30/37.
        g_words[0] = 3;
        g_words[3] = 0;
        g_words[11] = 1;
        g_words[27] = 9;
        g_words[28] = 2;
        g_values[0] = 20.0f;
        g_values[2] = 90.0f;
        for (int k = 10; k <= 13; ++k) g_values[k] = 3.0f;
        g_seen.clear();
        g_required = g_added = LayerValues{};
        g_governing = LayerInts{{0, 0, 0, 0}};
        g_concreteMin = DirectionPair{};
        g_zone = 0.0;
        g_fatigueMax = g_fatigueMin = LayerValues{};
        g_concreteRatio = DirectionPair{};
        g_stirrups = DirectionPair{};
        Rcdesign_State().engineHook = stand_in;
        data.type_number = 34;
        data.n = 10;
        data.reals = reals;
        data.m = 7;
        data.ints = ints;
    }
    void TearDown() override
    {
        Reset_Result_Document_Hooks();
        RcTest::TearDown();
    }
    // Input reinforcement of the element: 1o, 2o, 1u, 2u.
    void input(double a1o, double a2o, double a1u, double a2u)
    {
        g_values[15] = float(a1o);
        g_values[16] = float(a2o);
        g_values[17] = float(a1u);
        g_values[18] = float(a2u);
    }
    std::vector<Seen> checks() const
    {
        std::vector<Seen> out;
        for (const Seen& s : g_seen)
            if (s.runMode == 4) out.push_back(s);
        return out;
    }
};

TEST_F(DriverChecks, CrackCheckAddsItsIncreaseToTheInput)
{
    data.type_number = 32;
    g_words[31] = 1;
    g_words[34] = 1;        // tension restraint
    ints[0] = 1;
    ints[2] = 1;
    g_values[31] = 0.2f;    // w_k
    input(1.0, 0.0, 3.0, 2.0);
    g_added = LayerValues{{2.0, 0.0, 0.5, 0.0}};    // 1u, 1o, 2u, 2o
    Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}}, {0});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(1u, checks().size());
    EXPECT_EQ(1, checks()[0].restraintMode);        // parameter 1 - 1 = 0, exchanged
    EXPECT_DOUBLE_EQ(checks()[0].base.bottom1, 3.0);
    const std::vector<double>& v = s.values[0];
    // 1o, 2o, 1u, 2u: totals, ratio (8.5 cm²/m of 0.20 m: 0.425 %),
    // increases, input.
    const double expect[13] = {1.0, 0.0, 5.0, 2.5, 0.425, 0.0, 0.0, 2.0, 0.5, 1.0, 0.0, 3.0, 2.0};
    for (int k = 0; k < 13; ++k) EXPECT_NEAR(v[size_t(k)], expect[k], 1e-9) << k;
    EXPECT_EQ(SLOT_CRACK | 0x200, s.status[0][1] & ~0x400);
}

TEST_F(DriverChecks, EachCheckEvaluatesTheServiceForcesOfItsItemOnce)
{
    // The slot holds the service forces: m_x 20.0 kNm/m, an n_x of 0.0015
    // and an m_y of -0.001 below the zero threshold, v_x 5.0. The check's own
    // load row carries them unscaled (the crack check with width limitation
    // has the load factor 1.0), so the check takes them as they are (enable
    // 2) and not the design rows at 0.7.
    const Forces forces = {0.0015, 0, 0, 20.0, -0.001, 0, 5.0, 0};
    const double expect[10] = {1.0, 0.0, 0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    struct Case {
        int32_t type, parameter;
        int option;         // option word switched on
        int32_t enable;     // the check's enable after the entry
        double scale;       // the forces of its own row
    } cases[] = {
        {32, 31, 3, 2, 1.0},    // crack width limited: factor 1.0
        {32, 31, 0, 1, 0.0},    // restraint only: factor 0, no load rows
        {34, 33, 1, 2, 1.0},    // steel stress limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.option);
        g_seen.clear();
        for (int32_t& w : ints) w = 0;
        data.type_number = c.type;
        g_words[c.parameter] = 1;
        ints[c.option] = 1;
        if (c.type == 32) ints[0] = ints[2] = 1;  // crack method 1, minimum for restraint
        g_words[34] = 1;
        g_values[30] = 300.0f;
        g_values[31] = 0.2f;
        Slots s({forces}, {0});
        EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
        ASSERT_EQ(1u, checks().size());
        EXPECT_EQ(c.enable, checks()[0].ownEnable);
        for (int k = 0; k < 10; ++k)
            EXPECT_DOUBLE_EQ(checks()[0].own[k], k == 0 ? 1.0 : expect[k] * c.scale) << k;
        g_words[c.parameter] = 0;
    }
}

TEST_F(DriverChecks, OnlyTheGoverningRowKeepsTheIncreaseInItsTotals)
{
    data.type_number = 35;
    g_words[84] = 1;
    g_values[0] = 25.0f;
    input(0.0, 0.0, 2.0, 0.0);
    g_added = LayerValues{{3.0, 0.0, 0.0, 0.0}};
    g_governing = LayerInts{{1, -1, -1, -1}};   // the item's second row governs 1u
    g_zone = 80.0;
    Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}, {0, 0, 0, 30.0, 0, 0, 0, 0}}, {0, 0});
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    // Row 0: totals back to the input (the closing step gives the ratio of
    // 2.0 cm²/m of 0.25 m: 0.08 %), the increase stays.
    EXPECT_DOUBLE_EQ(s.values[0][2], 2.0);
    EXPECT_NEAR(s.values[0][4], 0.08, 1e-12);
    EXPECT_DOUBLE_EQ(s.values[0][7], 3.0);
    // Row 1: 2.0 + 3.0 of 0.25 m: 0.2 %.
    EXPECT_DOUBLE_EQ(s.values[1][2], 5.0);
    EXPECT_NEAR(s.values[1][4], 0.2, 1e-12);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(SLOT_WATER, s.status[size_t(i)][1]) << i;

    // A ratio above the maximum fails that slot and every later one of the
    // item.
    g_values[55] = 0.15f;
    Slots t({{0, 0, 0, 20.0, 0, 0, 0, 0}, {0, 0, 0, 30.0, 0, 0, 0, 0}}, {0, 0});
    Calc_Stbmrt_Nachweis(&data, 0, &t.list);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(SLOT_WATER | 0x19400080, t.status[size_t(i)][1]) << i;
}

TEST_F(DriverChecks, StressCheckSkipsAnItemWithoutForces)
{
    g_words[33] = 1;
    ints[1] = 1;            // steel limit
    g_values[30] = -300.0f;
    // Item 0 carries only zero forces, item 1 a moment.
    Slots s({{0, 0, 0, 0.001, 0, 0, 5.0, 0}, {0, 0, 0, 20.0, 0, 0, 0, 0}}, {0, 1});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(1u, checks().size());
    EXPECT_EQ(1, checks()[0].rows);
    EXPECT_EQ(SLOT_STRESS, s.status[0][1]);
    EXPECT_EQ(0.0, s.values[0][13]);
    // The one limit holds for both layers.
    EXPECT_DOUBLE_EQ(checks()[0].steelLimit, 300.0);
    EXPECT_DOUBLE_EQ(checks()[0].steel2Limit, 300.0);
    EXPECT_EQ(SLOT_STRESS | 0x200, s.status[1][1]);
}

TEST_F(DriverChecks, ItemsRunInTheOrderOfTheirFirstSlot)
{
    // Slots of three items interleaved (0, 1, 0, 2, 1): one run per item in
    // the order of its first slot, with its slots in list order; m_x tells
    // the slots apart.
    g_words[33] = 1;
    ints[1] = 1;            // steel limit
    g_values[30] = 300.0f;
    Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0},
             {0, 0, 0, 20.0, 0, 0, 0, 0},
             {0, 0, 0, 30.0, 0, 0, 0, 0},
             {0, 0, 0, 40.0, 0, 0, 0, 0},
             {0, 0, 0, 50.0, 0, 0, 0, 0}},
            {0, 1, 0, 2, 1});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    const std::vector<Seen> runs = checks();
    ASSERT_EQ(3u, runs.size());
    const int32_t rows[3] = {2, 2, 1};
    const double first[3] = {10.0, 20.0, 40.0};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(rows[k], runs[k].rows) << k;
        EXPECT_DOUBLE_EQ(first[k], runs[k].own[4]) << k;
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(SLOT_STRESS, s.status[i][1] & SLOT_STRESS) << i;
}

TEST_F(DriverChecks, ConcreteOverItsLimitFailsTheSlot)
{
    g_words[33] = 1;
    ints[0] = ints[1] = 1;
    g_values[29] = 10.0f;
    g_values[30] = 300.0f;
    struct Case {
        double concrete;    // kN/m² of direction 2
        bool failed;
    } cases[] = {{-10005.0, false}, {-10020.0, true}};
    for (const Case& c : cases) {
        g_concreteMin = DirectionPair{{-5000.0, c.concrete}};
        Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}}, {0});
        Calc_Stbmrt_Nachweis(&data, 0, &s.list);
        if (c.failed) {
            EXPECT_EQ(0x1e000080 | 0x620, s.status[0][1]);
            EXPECT_EQ(0.0, s.values[0][17]);
        } else {
            EXPECT_EQ(0x620, s.status[0][1]);
            EXPECT_NEAR(s.values[0][17], -10.005, 1e-9);
        }
    }
}

TEST_F(DriverChecks, ControlDesignRaisesTheInput)
{
    data.type_number = 35;  // water-tightness
    g_words[84] = 1;
    ints[0] = 1;            // control design
    input(0.001, 0.0, 2.0, 0.0);
    g_required = LayerValues{{4.0, 0.0, 0.0, 0.0}};   // 1u needs 4.0
    g_zone = 120.0;
    Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}}, {0});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(1u, checks().size());
    // 1o 0.001 -> 0.002, 1u 2.0 -> 4.0 + 0.002.
    EXPECT_DOUBLE_EQ(checks()[0].base.top1, 0.002);
    EXPECT_DOUBLE_EQ(checks()[0].base.bottom1, 4.002);
    const std::vector<double>& v = s.values[0];
    EXPECT_DOUBLE_EQ(v[0], 0.002);
    EXPECT_DOUBLE_EQ(v[2], 4.002);
    // The input before the control design, the increase over it.
    EXPECT_NEAR(v[9], 0.001, 1e-7);
    EXPECT_DOUBLE_EQ(v[11], 2.0);
    EXPECT_NEAR(v[7], 2.002, 1e-9);
    EXPECT_DOUBLE_EQ(v[13], 120.0);
    EXPECT_EQ(SLOT_WATER, s.status[0][1]);
}

TEST_F(DriverChecks, WaterTightnessDesignsUntilTheZoneIsDeepEnough)
{
    // The check is handed its design mode: design flag 1, increase until
    // the zone is deep enough, the uncracked proof allowed, the option word
    // w2 as the tension-through flag and x_min of real 115 in mm.
    data.type_number = 35;
    g_words[84] = 1;
    ints[2] = 1;
    g_values[115] = 45.0f;
    g_zone = 60.0;
    Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}}, {0});
    EXPECT_EQ(0, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    ASSERT_EQ(1u, checks().size());
    const Seen seen = checks()[0];
    EXPECT_EQ(1, seen.waterMode);
    EXPECT_EQ(1, seen.waterIncrease);
    EXPECT_EQ(1, seen.waterUncracked);
    EXPECT_EQ(1, seen.waterThrough);
    EXPECT_DOUBLE_EQ(45.0, seen.waterZone);
    EXPECT_DOUBLE_EQ(1.0, seen.waterFactors[0]);
    EXPECT_DOUBLE_EQ(1.0, seen.waterFactors[1]);
    EXPECT_DOUBLE_EQ(60.0, s.values[0][13]);
    EXPECT_EQ(SLOT_WATER, s.status[0][1]);
}

TEST_F(DriverChecks, FailedControlDesignAborts)
{
    data.type_number = 32;
    g_words[31] = 1;
    ints[1] = 1;
    Rcdesign_State().engineHook = [](DesignPointRecord*, int, SectionContext*, int, int) { return 1; };
    Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}}, {0});
    EXPECT_EQ(4, Calc_Stbmrt_Nachweis(&data, 0, &s.list));
    EXPECT_EQ(0x1c000084, s.status[0][1] & 0x1c000084);
}

TEST_F(DriverChecks, UndeterminedIncreaseFailsEverySlotOfTheItem)
{
    data.type_number = 35;
    g_words[84] = 1;
    g_added = LayerValues{{-1.0, 0.0, 0.0, 0.0}};
    g_zone = -1.0;
    Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}, {0, 0, 0, 10.0, 0, 0, 0, 0}}, {0, 0});
    Calc_Stbmrt_Nachweis(&data, 0, &s.list);
    ASSERT_EQ(1u, checks().size());
    EXPECT_EQ(2, checks()[0].rows);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(SLOT_WATER | 0x19400080, s.status[size_t(i)][1]) << i;
        // Not determinable: the thickness in mm stands for x.
        EXPECT_DOUBLE_EQ(s.values[size_t(i)][13], 200.0) << i;
    }
}

TEST_F(DriverChecks, FatigueRunOverAllItems)
{
    data.type_number = 33;
    g_words[32] = 1;
    ints[1] = ints[2] = 1;      // steel and concrete fatigue
    g_values[28] = 175.0f;      // stress range
    g_fatigueMax = LayerValues{{180000.0, -20000.0, 0.0, 0.0}};
    g_fatigueMin = LayerValues{{30000.0, -90000.0, 0.0, 0.0}};
    struct Case {
        double ratio1, ratio2;
        int direction;      // governing
        bool failed;
    } cases[] = {{0.60, 0.6005, 0, false}, {0.60, 0.70, 1, false}, {1.002, 0.5, 0, true}};
    for (const Case& c : cases) {
        g_seen.clear();
        g_concreteRatio = DirectionPair{{c.ratio1, c.ratio2}};
        // Two items, one run over both.
        Slots s({{0, 0, 0, 20.0, 0, 0, 0, 0}, {0, 0, 0, 5.0, 0, 0, 0, 0}}, {0, 1});
        Calc_Stbmrt_Nachweis(&data, 0, &s.list);
        ASSERT_EQ(1u, checks().size());
        EXPECT_EQ(2, checks()[0].rows);
        for (int i = 0; i < 2; ++i) {
            const std::vector<double>& v = s.values[size_t(i)];
            // Ranges 1o, 2o, 1u, 2u: (-20 + 90), 0, (180 - 30), 0 MN/m².
            EXPECT_NEAR(v[13], 70.0, 1e-9);
            EXPECT_NEAR(v[15], 150.0, 1e-9);
            EXPECT_NEAR(v[18], -90.0, 1e-9);
            EXPECT_NEAR(v[25], 180.0, 1e-9);
            EXPECT_DOUBLE_EQ(v[17], c.direction == 0 ? c.ratio1 : c.ratio2);
            EXPECT_NEAR(v[22], c.direction == 0 ? -8.0 : -9.0, 1e-9);
            EXPECT_NEAR(v[27], c.direction == 0 ? -1.0 : -2.0, 1e-9);
            // A failed concrete says so beside the message pattern (its
            // message names the concrete); the reinforcement stands.
            const int32_t bits = SLOT_FATIGUE | 0x208 | 0x400 |
                                 (c.failed ? 0x1a000080 | SLOT_FATIGUE_CONCRETE_FAILED | SLOT_FATIGUE_STEEL_DESIGNED : 0);
            EXPECT_EQ(bits, s.status[size_t(i)][1]) << c.ratio1;
        }
    }
}

// The fatigue of the links of a plate (w4 = 1, Delta sigma_Rsk,V 175):
// values 28 to 31 are the range, a_sq0, the increase and the required
// links, the sum of the directions' links; a direction whose states found
// no truss (-1) fails the check, whichever direction it is, and says so in
// the status (its message names the links).
TEST_F(DriverChecks, LinkFatigueRequiredLinksAndFailure)
{
    data.type_number = 33;
    g_words[32] = 1;
    ints[1] = 1;                // steel fatigue
    ints[4] = 1;                // links of a plate
    g_values[28] = 175.0f;
    g_values[109] = 175.0f;     // Delta sigma_Rsk,V
    struct Case {
        const char* what;
        double baseLinks, stirrups1, stirrups2;
        double increase, required;
        bool failed;
    } cases[] = {
        {"no links to start from", 0.0, 13.143, 0.0, 13.143, 13.143, false},
        {"from base links", 4.0, 13.143, 2.5, 11.643, 15.643, false},
        {"direction 1 without truss", 4.0, -1.0, 2.5, -1.0, -1.0, true},
        {"direction 2 without truss", 4.0, 13.143, -1.0, -1.0, -1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_values[87] = float(c.baseLinks);
        g_stirrups = DirectionPair{{c.stirrups1, c.stirrups2}};
        Slots s({{0, 0, 0, 20.0, 0, 0, 40.0, 0}, {0, 0, 0, 5.0, 0, 0, 10.0, 0}}, {0, 1});
        Calc_Stbmrt_Nachweis(&data, 0, &s.list);
        for (int i = 0; i < 2; ++i) {
            const std::vector<double>& v = s.values[size_t(i)];
            EXPECT_NEAR(v[28], 150.0, 1e-9);            // 160 - 10
            EXPECT_NEAR(v[29], c.baseLinks, 1e-6);
            EXPECT_NEAR(v[30], c.increase, 1e-6);
            EXPECT_NEAR(v[31], c.required, 1e-6);
            const int32_t st = s.status[size_t(i)][1];
            EXPECT_EQ(0x20a, st & 0x20a);
            EXPECT_EQ(c.failed ? 0x1a000080 | SLOT_FATIGUE_LINKS_FAILED : 0, st & (0x1a000080 | 0x1000)) << st;
        }
    }
}

TEST(CompressionZoneLine, ThreeCasesByteForByte)
{
    struct Case {
        double x, need;
        const char* text;
    } cases[] = {
        {0.0005, 50.0, "     x\xCE\\min\xCEr = 0  \x88  Querschnitt \x81" "berzogen\n"},
        {-1.0, 50.0, "     Nachweis nicht gef\x81hrt !\n"},
        {60.0, 50.0, "     x\xCE\\min\xCEr = 60.00 mm > 50.00 mm  \x88  \xCE" "bNachweis erf\x81llt\xCEr\n"},
        {40.0, 50.0, "     x\xCE\\min\xCEr = 40.00 mm < 50.00 mm  \x88  Nachweis \xCE_nicht\xCEr erf\x81llt\n"},
    };
    for (const Case& c : cases) {
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Print_Compression_Zone_Line(f, c.x, c.need), 1);
        EXPECT_EQ(Stream_Text(f), c.text) << c.x;
        std::fclose(f);
    }
}

}  // namespace
