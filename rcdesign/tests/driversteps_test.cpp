// The bending results of a situation pass from design cases the tests fill:
// side maxima, increase over the base, totals, ratio and its limit, the
// transverse ratio, the failure marks, the raise of the record's base
// reinforcement and the merge of the rule minimum into the design cases.
#include "rcdesign/driversteps.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "designrun/detailtext.h"
#include "rcdesign/combrecord.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/slotstatus.h"
#include "rctest.h"
#include "streamtext.h"

namespace {

using V = std::vector<double>;

// Areas (bottom, top) of the four design cases of a plate: 0 direction 1
// with bottom tension, 1 direction 1 with top tension, 2 and 3 direction 2.
using Areas = std::vector<std::pair<double, double>>;

} // namespace

class BendingResults : public RcTest {
protected:
    std::unique_ptr<DesignPointRecord> rec = std::make_unique<DesignPointRecord>();
    std::vector<CombinationRecord> cases;
    int32_t status[2] = {1, 0};
    double forces[SLOT_FORCES] = {};
    double values[SLOT_VALUES] = {};
    ResultSlot slot{};
    ResultSlotList list{};

    void SetUp() override
    {
        RcTest::SetUp();
        // A plate 20 cm thick of a current family, one combination.
        DesignPointRecord& r = *rec;
        r.material.code = 1;
        r.calcMode = 5;
        r.thicknessM = 0.2;
        r.maxRatio = 8.0;
        r.maxRatioInPercent = 1;  // in per cent, as the driver gives it
        r.designMode = 1;
        r.designLoads.count = 1;
        forces[9] = 10.0;
        slot.kind = -1;
        slot.status = status;
        slot.forces = forces;
        slot.values = values;
        list.count = 1;
        list.slots = &slot;
    }
    void TearDown() override
    {
        CurrentDetailStream = nullptr;
        RcTest::TearDown();
    }
    // The design cases of the combination and `extra` records behind them.
    void design_cases(const Areas& areas, const std::vector<int32_t>& caseStatus = {}, size_t extra = 0)
    {
        cases.assign(4 + extra, CombinationRecord{});
        for (size_t i = 0; i < areas.size(); ++i) {
            cases[i].area[0] = areas[i].first;
            cases[i].area[1] = areas[i].second;
        }
        for (size_t i = 0; i < caseStatus.size(); ++i) cases[i].status = caseStatus[i];
        rec->combinations = cases.data();
        rec->designLoads.outCount = int32_t(cases.size());
    }
    // The presets of the pass: base reinforcement 1o, 2o, 1u, 2u in the
    // slot's totals and base values, and in the record.
    void base(const V& b)
    {
        for (int k = 0; k < 4; ++k) values[k] = values[9 + k] = b[size_t(k)];
        values[4] = (b[0] + b[1] + b[2] + b[3]) * 0.01 / rec->thicknessM;
        rec->baseReinforcement = ElementLayerValues{b[0], b[2], b[1], b[3]};
    }
};

TEST_F(BendingResults, ValuesStatusAndFlagOfOneSlot)
{
    struct Case {
        const char* what;
        V base;                 // 1o, 2o, 1u, 2u
        Areas areas;
        std::vector<int32_t> caseStatus;
        double transverseRatio;
        double maxRatio;
        V totals;               // values 0 to 4
        V increase;             // values 5 to 8
        V bending;              // values 13 to 16
        int32_t status;
        int failed;
    };
    // Ratio (sum of the totals) * 0.01 / 0.2 m = sum * 0.05 per cent.
    const Case table[] = {
        {"direction 1 needs 3.0 at the bottom over a base of 2.0", {2, 2, 2, 2}, {{3.0, 0.0}}, {}, 0.0, 8.0,
         {2, 2, 3, 2, 0.45}, {0, 0, 1, 0}, {0, 0, 3, 0}, SLOT_BENDING, 0},
        {"base above the bending reinforcement", {4, 4, 4, 4}, {{3.0, 0.0}, {0.0, 1.0}}, {}, 0.0, 8.0,
         {4, 4, 4, 4, 0.8}, {0, 0, 0, 0}, {1, 0, 3, 0}, SLOT_BENDING, 0},
        // 19.99 * 0.05 = 0.9995: above 1.0 - 0.001, so marked although
        // below the maximum itself; 19.97 gives 0.9985 and stays unmarked.
        {"ratio maxRatio - 0.0005", {0, 0, 0, 0}, {{19.99, 0.0}}, {}, 0.0, 1.0, {0, 0, 19.99, 0, 0.9995},
         {0, 0, 19.99, 0}, {0, 0, 19.99, 0}, SLOT_BENDING | SLOT_MSG_RATIO, 1},
        {"ratio maxRatio - 0.0015", {0, 0, 0, 0}, {{19.97, 0.0}}, {}, 0.0, 1.0, {0, 0, 19.97, 0, 0.9985},
         {0, 0, 19.97, 0}, {0, 0, 19.97, 0}, SLOT_BENDING, 0},
        // Bottom: 5.0 >= 0.2 * 0.5, so a_sb2u := max(0.5, 0.2 * 5.0) = 1.0.
        {"transverse ratio 0.2", {0, 0, 0, 0}, {{5.0, 0.0}, {0.0, 0.0}, {0.5, 0.0}}, {}, 0.2, 8.0,
         {0, 0, 5.0, 1.0, 0.3}, {0, 0, 5.0, 1.0}, {0, 0, 5.0, 1.0}, SLOT_BENDING, 0},
        {"a case not designed", {0, 0, 0, 0}, {{3.0, 0.0}}, {0, int32_t(COMB_NOT_DESIGNED)}, 0.0, 8.0,
         {0, 0, 3, 0, 0.15}, {0, 0, 3, 0}, {0, 0, 3, 0}, SLOT_BENDING | SLOT_MSG_BENDING, 1},
        {"iteration limit and a case above the maximum ratio", {0, 0, 0, 0}, {{3.0, 0.0}},
         {int32_t(COMB_SAFETY_ITERATION_LIMIT | COMB_ABOVE_MAX_RATIO)}, 0.0, 8.0, {0, 0, 3, 0, 0.15}, {0, 0, 3, 0},
         {0, 0, 3, 0}, SLOT_BENDING | SLOT_MSG_BENDING | SLOT_MSG_RATIO, 1},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        status[1] = 0;
        std::fill(values, values + SLOT_VALUES, 0.0);
        rec->transverseRatio = c.transverseRatio;
        rec->maxRatio = c.maxRatio;
        design_cases(c.areas, c.caseStatus);
        base(c.base);
        EXPECT_EQ(c.failed, Evaluate_Bending_Results(rec.get(), &list, -1, 0));
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(c.totals[size_t(k)], values[k], 1e-12) << k;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(c.increase[size_t(k)], values[5 + k], 1e-12) << 5 + k;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.base[size_t(k)], values[9 + k]) << 9 + k;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.bending[size_t(k)], values[13 + k]) << 13 + k;
        EXPECT_EQ(c.status, status[1]);
    }
}

TEST_F(BendingResults, EvaluatedSlotIsTakenOnceAndRaisesTheRecordsBase)
{
    design_cases({{3.0, 0.0}, {0.0, 1.0}});
    base({2, 2, 2, 2});
    EXPECT_EQ(0, Evaluate_Bending_Results(rec.get(), &list, -1, 0));
    // Current families: 1u raised to 3.0, the others stay at 2.0.
    EXPECT_EQ(2.0, rec->baseReinforcement.top1);
    EXPECT_EQ(3.0, rec->baseReinforcement.bottom1);
    EXPECT_EQ(2.0, rec->baseReinforcement.top2);
    EXPECT_EQ(2.0, rec->baseReinforcement.bottom2);
    // A later pass does not take the slot again.
    values[15] = -5.0;
    EXPECT_EQ(0, Evaluate_Bending_Results(rec.get(), &list, -1, 0));
    EXPECT_EQ(-5.0, values[15]);
    // Old DIN 1045 keeps the record's base.
    status[1] = 0;
    rec->material.code = 0;
    base({2, 2, 2, 2});
    Evaluate_Bending_Results(rec.get(), &list, -1, 0);
    EXPECT_EQ(3.0, values[15]);
    EXPECT_EQ(2.0, rec->baseReinforcement.bottom1);
}

TEST_F(BendingResults, RuleMinimumRaisesTheCasesBelowIt)
{
    // Minimum records behind the block, one per plate case: 1.2 at the
    // bottom and 0.8 at the top.
    rec->minReinforcement = 1.0;
    const Areas areas = {{0.5, 0.0}, {0.0005, 0.3}, {0.5, 0.0}, {0.0, 0.0}};
    struct Case {
        const char* what;
        double transverseRatio;
        int32_t ruleRaised;        // status of case 2
        V bending;                 // values 13 to 16
        int32_t status0;           // status of case 0 afterwards
    };
    const Case table[] = {
        // Case 0 bottom 0.5 -> 1.2; case 1 bottom 0.0005 is not a value
        // (not above 0.001); case 1 top 0.3 -> 0.8; case 2 bottom -> 1.2.
        {"no transverse ratio", 0.0, 0, {0.8, 0.0, 1.2, 1.2}, int32_t(COMB_MINIMUM_GOVERNS)},
        // Case 2 already raised by the rule keeps its 0.5.
        {"case 2 raised by the rule", 0.0, int32_t(COMB_RULE_MINIMUM_RAISED), {0.8, 0.0, 1.2, 0.5},
         int32_t(COMB_MINIMUM_GOVERNS)},
        // With a transverse ratio a value is raised only when it is not
        // below the same layer of the other direction's case (0 <-> 2,
        // 1 <-> 3), in case order: case 0 (0.5 against 0.5) is raised to
        // 1.2, then case 2 (0.5 against the raised 1.2) is not; case 1 top
        // 0.3 against 0.0 is raised. The ratio then gives a_sb2o = 0.2 * 0.8.
        {"transverse ratio, equal layers", 0.2, 0, {0.8, 0.16, 1.2, 0.5}, int32_t(COMB_MINIMUM_GOVERNS)},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        status[1] = 0;
        rec->transverseRatio = c.transverseRatio;
        design_cases(areas, {int32_t(COMB_MINIMUM_GOVERNS), 0, c.ruleRaised, int32_t(COMB_MINIMUM_GOVERNS)}, 4);
        for (size_t m = 4; m < 8; ++m) {
            cases[m].area[0] = 1.2;
            cases[m].area[1] = 0.8;
        }
        base({0, 0, 0, 0});
        Evaluate_Bending_Results(rec.get(), &list, -1, 0);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(c.bending[size_t(k)], values[13 + k], 1e-12) << 13 + k;
        EXPECT_EQ(c.status0, cases[0].status);
        // The solver's mark of a case the minimum does not raise is cleared.
        EXPECT_EQ(0, cases[3].status);
    }
    // Membrane (calcMode 6) and old DIN 1045 take no rule minimum.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        status[1] = 0;
        rec->transverseRatio = 0.0;
        rec->material.code = variant == 0 ? 0 : 1;
        rec->calcMode = variant == 0 ? 5 : 6;
        design_cases({{0.5, 0.0}}, {int32_t(COMB_MINIMUM_GOVERNS)}, 4);
        for (size_t m = 4; m < 8; ++m) cases[m].area[0] = 1.2;
        base({0, 0, 0, 0});
        Evaluate_Bending_Results(rec.get(), &list, -1, 0);
        EXPECT_EQ(0.5, values[15]);
        // The old family keeps the solver's mark; the membrane is not touched.
        EXPECT_EQ(int32_t(COMB_MINIMUM_GOVERNS), cases[0].status);
    }
}

TEST_F(BendingResults, LineFeedBeforeThePassAndNoReportWithoutDetailText)
{
    // The pass opens with a line feed in the current detail text; the
    // slot's heading then finds no detail point and clears the stream, so
    // no report follows.
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    CurrentDetailStream = f;
    design_cases({{3.0, 0.0}});
    base({0, 0, 0, 0});
    Evaluate_Bending_Results(rec.get(), &list, -1, 0);
    EXPECT_EQ("\n", Stream_Text(f));
    EXPECT_EQ(nullptr, CurrentDetailStream);
    std::fclose(f);
}
