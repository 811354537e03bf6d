// Water-tightness of a station through the section-design entry, as the
// serviceability run of the driver calls it: a station whose moments are
// all zero is designed as a membrane and must be checked like a shell.
#include "material/matsetup.h"
#include "nad/nadnorm.h"
#include "rcchecks/checktable.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/designentry.h"
#include "rcdesign/tests/rctest.h"

namespace {

class WaterStation : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Install_Serviceability_Checks();
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        ASSERT_EQ(Set_Test_Material_C30_B500(r->material, false), 0);
    }
    // The serviceability run of the check (x_min 50 mm) for one combination
    // of membrane forces n_x, n_y on a wall 30 cm thick, 3.93 cm²/m in every
    // layer; answers the entry's result.
    int check(int calcMode, double nx, double ny, double my)
    {
        Set_Test_Strip(*r, calcMode, 30.0, 5.0, 5.0);
        r->angle1 = 0.0;
        r->angle2 = 90.0;
        r->transformMethod = 3;
        r->designMode = 1;
        r->maxRatio = 4.0;
        r->maxRatioInPercent = 1;
        r->runMode = 4;
        r->waterEnable = r->waterMode = r->waterIncreaseMode = r->waterUncrackedCheck = 1;
        r->minCompressionZone = 50.0;
        r->waterFactor1 = r->waterFactor2 = 1.0;
        r->baseReinforcement = ElementLayerValues{3.93, 3.93, 3.93, 3.93};
        for (CheckLoadVector* v : {&r->designLoads, &r->waterLoads}) {
            Free_Check_Load_Vector(v);
            EXPECT_EQ(Alloc_Load_Records(&v->loads, 1), -1);
            v->count = 1;
            double* w = v->loads[0].w;
            w[0] = w[7] = 1.0;
            // A membrane carries its forces in the moment words.
            w[calcMode == 6 ? 4 : 1] = nx;
            w[calcMode == 6 ? 5 : 2] = ny;
            w[5] += my;
        }
        return Calc_Nachweis_Punkt(r, nullptr);
    }
};

TEST_F(WaterStation, MembraneForcesOnlyAreCheckedLikeAShell)
{
    // Compressed throughout: the zone is the whole thickness, 300 mm.
    ASSERT_EQ(check(6, -300.0, -100.0, 0.0), ENTRY_OK);
    EXPECT_EQ(r->waterMode, 1);
    EXPECT_DOUBLE_EQ(r->results.compressionZoneMin, 300.0);
    EXPECT_DOUBLE_EQ(r->results.compressionZoneMax, 300.0);
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(r->results.requiredPerCheck[3].v[j], 0.0) << j;
    // The same station with a small moment, as a shell: the same depth.
    ASSERT_EQ(check(7, -300.0, -100.0, 1.0), ENTRY_OK);
    EXPECT_DOUBLE_EQ(r->results.compressionZoneMin, 300.0);
    // In tension throughout the requirement is not met: no silent pass.
    EXPECT_NE(check(6, 100.0, 50.0, 0.0), ENTRY_OK);
    EXPECT_LT(r->results.requiredPerCheck[3].v[0], -0.1);
}

}  // namespace
