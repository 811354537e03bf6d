// Tests of the engine's call of the fire phase through its table: which
// passes reach it, what it is handed and how its answer comes back.
#include "rcdesign/enginefire.h"

#include <vector>

#include "material/matmodel.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rctest.h"

namespace {

struct Call {
    DesignPointRecord* record;
    int layerCount;
    int rowEnd;
};
std::vector<Call> calls;
int answer = 0;

int fake_phase(DesignPointRecord* record, int layerCount, int rowEnd)
{
    calls.push_back({record, layerCount, rowEnd});
    return answer;
}

class EngineFire : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        calls.clear();
        answer = 0;
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        r->calcMode = 0;
        r->thickness = 60.0;
        r->stripWidth = 30.0;
        r->fireEnable = 1;
        const int n = 6;
        ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, n), -1);
        ASSERT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
        r->designLoads.outCount = n;
        r->designLoads.count = 4;
        const FirePhaseCalls table{fake_phase};
        Set_Fire_Phase_Calls(&table);
    }
    void TearDown() override
    {
        Set_Fire_Phase_Calls(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(EngineFire, BeamSectionsOfAFirePassReachThePhase)
{
    // (calcMode, runMode, code word, minimum option) → called, row end.
    // Current families with minimum rows stop before the last layerCount
    // rows (the cracking-moment rows); old DIN 1045 takes every row.
    const struct {
        int calcMode, runMode, code;
        double minimum;
        bool called;
        int rowEnd;
    } cases[] = {{0, 0, 0, 0.0, true, 6}, {3, 0, 1, 0.0, true, 6}, {1, 0, 1, 2.1, true, 4},
                 {5, 0, 1, 0.0, false, 0}, {0, 4, 1, 0.0, false, 0}};
    for (const auto& c : cases) {
        calls.clear();
        r->calcMode = c.calcMode;
        r->runMode = c.runMode;
        r->material.code = c.code;
        r->minReinforcement = c.minimum;
        Calc_Bemessungspunkt(r, 0, &ctx, 1, 2);
        ASSERT_EQ(calls.size(), c.called ? 1u : 0u) << c.calcMode << " " << c.runMode;
        if (!c.called) continue;
        EXPECT_EQ(calls[0].record, r);
        EXPECT_EQ(calls[0].layerCount, 2);
        EXPECT_EQ(calls[0].rowEnd, c.rowEnd) << c.calcMode;
    }
}

TEST_F(EngineFire, AnswerOfThePhaseIsTheEngineAnswer)
{
    for (int a : {0, 1, 10}) {
        answer = a;
        EXPECT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 1, 2), a);
    }
    // Without a phase in the table the fire design is not determinable.
    Set_Fire_Phase_Calls(nullptr);
    EXPECT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 1, 2), 1);
}

}  // namespace
