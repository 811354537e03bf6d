// The fatigue design strength of the concrete of a whole design point: the
// design driver, the section design and the fatigue check as the run
// installs them, against f_cd,fat after DIN 1045-1 and EN 1992-1-1 by hand.
#include <cstdio>
#include <string>

#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "rcchecks/checktable.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/driver.h"
#include "rcdesign/enginelater.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/slottest.h"

namespace {

int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

class FatigueStrength : public RcTest {
protected:
    double reals[10] = {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    int32_t ints[7] = {0, 1, 1, 0, 0, 0, 0};   // steel and concrete fatigue
    Nachweisdaten data{};

    void SetUp() override
    {
        RcTest::SetUp();
        Install_Serviceability_Checks();
        data.n = 10;
        data.reals = reals;
        data.m = 7;
        data.ints = ints;
    }
    void TearDown() override
    {
        Set_Serviceability_Checks(nullptr);
        Reset_Result_Document_Hooks();
        RcTest::TearDown();
    }
    // The project's annex file with the recommended or the German values.
    void write_annex(bool german)
    {
        NADRecord* a = new NADRecord();
        Reset_NAD_Record(a);
        if (german) {
            Get_EC2_Parameters_For_Code(1, &a->ec2);
            a->ec2.mode_flag = 1;
        }
        FILE* f = std::fopen(path("AB01_EC2.NAD").c_str(), "w");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Write_NAD_File(f, a), 1);
        std::fclose(f);
        delete a;
    }
    // A plate 20 cm thick, axis distances 3 cm, 5 cm²/m in every layer,
    // C30/37, BSt 500, a fatigue check with the stress range 175 MN/m² and
    // loading at 28 days; words of the parameter set of the code.
    void plate(int code)
    {
        Use_Test_Plate_Point();
        data.type_number = code;
        const bool eurocode = code / 10 == 4;
        g_words[eurocode ? 46 : 27] = 10;       // C30/37
        g_words[eurocode ? 47 : 28] = 2;        // BSt 500
        g_words[eurocode ? 51 : 32] = 1;        // fatigue check on
        g_words[eurocode ? 58 : 41] = 28;       // loaded at 28 days
        g_values[eurocode ? 59 : 28] = 175.0f;
        for (int k = 15; k <= 18; ++k) g_values[k] = 5.0f;
    }
};

} // namespace

TEST_F(FatigueStrength, ConcreteTakesTheDesignAlphaCcOfTheNorm)
{
    // C30/37, gamma_c,fat 1.5, beta_cc(28) = 1, f_cd,fat = k1 beta_cc f_cd
    // (1 - f_ck / 250) with f_cd = alpha_cc f_ck / gamma_c:
    // - DIN 1045-1:2008 (no k1, alpha 0.85): 0.85 x 20 x 0.88 = 14.96 MN/m²
    //   (not 20 x 0.88 = 17.60 with the 1.0 of the stress laws);
    // - EN 1992-1-1, recommended values (k1 0.85, alpha_cc 1.0): 14.96;
    // - EN 1992-1-1, German annex (k1 1.0, alpha_cc 0.85): 14.96.
    const double hand = 0.85 * (30.0 / 1.5) * (1.0 - 30.0 / 250.0);
    EXPECT_NEAR(hand, 14.96, 1e-12);
    struct Case {
        const char* what;
        int code;
        int annex;      // -1 none, 0 recommended, 1 German
    } cases[] = {
        {"DIN 1045-1", 33, -1},
        {"EN 1992-1-1, recommended values", 43, 0},
        {"EN 1992-1-1, German annex", 43, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_Rcdesign_State();
        if (c.annex >= 0) write_annex(c.annex == 1);
        plate(c.code);
        Slots s({{0, 0, 0, 10.0, 0, 0, 0, 0}, {0, 0, 0, 40.0, 0, 0, 0, 0}}, {0, 1});
        Calc_Stbmrt_Nachweis(&data, 0, &s.list);
        const DesignPointRecord& r = *Get_Design_Point_Record();
        ASSERT_NE(r.material.concrete, nullptr);
        EXPECT_EQ(r.material.concrete[0].fck, 30.0);
        EXPECT_NEAR(r.results.fcdfat, hand, 1e-9);
        // The stress laws of the check keep alpha_cc 1.0.
        EXPECT_DOUBLE_EQ(r.material.concrete[0].alphaCC, 1.0);
        EXPECT_TRUE(s.status[0][1] & SLOT_FATIGUE);
    }
}
