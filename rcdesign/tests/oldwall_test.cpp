// Shear of tank walls after old DIN 1045 (1988) through the design driver
// and the real section design, against hand values after the norm: tau_0 =
// Q / (b z) at service load with the lever arm of the loaded direction.
#include <cmath>
#include <vector>

#include "design/checkmodel.h"
#include "designrun/dochooks.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/driver.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/slotstatus.h"
#include "rcdesign/tests/rctest.h"
#include "rcdesign/tests/slottest.h"

namespace {

int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

class OldDinWall : public RcTest {
protected:
    double reals[10] = {0.0, 0.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    int32_t ints[7] = {0, 0, 0, 0, 0, 0, 0};
    Nachweisdaten data{};

    void SetUp() override
    {
        RcTest::SetUp();
        Use_Test_Plate_Point();
        Rcdesign_State().engineHook = nullptr;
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
    // A shell ("Schale") of B 25 and BSt 500 S, h cm thick, axis distances
    // top and bottom (cm); design with shear (Table 13 line 1b, reduced
    // shear coverage), no own factors (the bending design takes 1.75).
    void wall(float h, float top, float bottom)
    {
        data.type_number = 1;
        g_words[3] = 5;
        g_words[13] = 1;            // B 25
        g_words[14] = 2;            // BSt 500
        g_words[15] = 2;            // shear reinforcement BSt 500
        g_words[16] = 1;            // shear check on
        g_values[0] = h;
        g_values[10] = g_values[11] = top;
        g_values[12] = g_values[13] = bottom;
        ints[0] = 1;
    }
    // tau_0 (value 25), range (23) and a_sq (21) of the slot; the lever arm
    // (cm) of the governing case.
    struct Shear {
        double tau0, range, asq, z;
    };
    Shear design(const Forces& f)
    {
        Slots s({f});
        Calc_Stbmrt_Nachweis(&data, 0, &s.list);
        const std::vector<double>& v = s.values[0];
        const DesignPointRecord& r = *Get_Design_Point_Record();
        return {v[25], v[23], v[21], r.combinations ? r.combinations[0].leverArm : -1.0};
    }
};

TEST_F(OldDinWall, CompressedWallTakesTauZeroAtServiceLoad)
{
    // h 25 cm, axis distances 4 / 6 cm, n -400 kN/m, m -5.326 kNm/m,
    // q -32.75 kN/m: the whole section is compressed and needs no steel, so
    // z = 2/3 h = 16.667 cm and tau_0 = Q / (b z) = 0.03275 / (1 x 0.16667)
    // = 0.1965 MN/m² below kappa tau_012 = 1.0 x 0.50 (h 25: kappa 1.0):
    // range 1, no shear reinforcement. (With the factor of the plain
    // concrete, 9.52, tau_0 would be 1.069, range 2, 22.22 cm²/m².)
    wall(25.0f, 4.0f, 6.0f);
    const Shear s = design({-400.0, 0, 0, -5.326, 0, 0, -32.75, 0});
    EXPECT_NEAR(s.z, 25.0 * 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(s.tau0, 10.0 * 32.75 / (100.0 * 25.0 * 2.0 / 3.0), 1e-6);
    EXPECT_NEAR(s.tau0, 0.1965, 0.00005);
    EXPECT_EQ(s.range, 1.0);
    EXPECT_EQ(s.asq, 0.0);
}

TEST_F(OldDinWall, EachDirectionTakesItsOwnLeverArm)
{
    // h 30 cm, axis distances 5 cm (d 25 cm). Meridian n 0, m 9.378 kNm/m,
    // q -34.87 kN/m; hoop n 20.28 kN/m, m 1.876 kNm/m and no shear of its
    // own. The meridian's bending at 1.75: m_s = 1.75 x 9.378 = 16.41 kNm/m,
    // mu = 16.41 / (1 x 0.25² x 17500) = 0.01501; the parabola with
    // eps_s 5 per mille gives eps_c 0.424, xi 0.0782, zeta = 1 - 0.3396 xi
    // = 0.9734, z = 24.34 cm and tau_0 = 0.03487 / (1 x 0.2434) = 0.1433
    // MN/m². The hoop (small-eccentricity tension, 0.875 d = 21.88 cm)
    // carries no shear and does not govern (it would give 0.1594).
    wall(30.0f, 5.0f, 5.0f);
    const Shear s = design({0, 20.28, 0, 9.378, 1.876, 0, -34.87, 0});
    EXPECT_NEAR(s.z, 0.9734 * 25.0, 0.005);
    EXPECT_NEAR(s.tau0, 10.0 * 34.87 / (100.0 * s.z), 1e-9);
    EXPECT_NEAR(s.tau0, 0.1433, 0.00005);
    EXPECT_EQ(s.range, 1.0);
    EXPECT_EQ(s.asq, 0.0);
}

TEST_F(OldDinWall, MeridianGoverningWithItsSafetyFactorStays)
{
    // h 20 cm, axis distances 3 cm (d 17 cm), meridian m 30 kNm/m that needs
    // steel (safety factor 1.75), q 100 kN/m, no hoop forces. Bending:
    // mu = 1.75 x 30 / (0.17² x 17500) = 0.1038; the parabola with eps_s
    // 5 per mille gives eps_c 1.36, xi 0.2138, k_a 0.3578, zeta 0.9235,
    // z = 15.70 cm. tau_0 = 0.100 / (1 x 0.1570) = 0.637 MN/m² between
    // 0.50 and 1.8: range 2, reduced coverage tau = max(0.4 tau_0,
    // tau_0² / 1.8) = 0.2548, a_sq = 0.2548 x 100 x 175 / 500 = 8.92.
    wall(20.0f, 3.0f, 3.0f);
    const Shear s = design({0, 0, 0, 30.0, 0, 0, 100.0, 0});
    EXPECT_NEAR(s.z, 0.92351 * 17.0, 0.005);
    EXPECT_NEAR(s.tau0, 10.0 * 100.0 / (100.0 * s.z), 1e-9);
    EXPECT_NEAR(s.tau0, 0.6369, 0.0003);
    EXPECT_EQ(s.range, 2.0);
    EXPECT_NEAR(s.asq, 0.4 * s.tau0 * 100.0 * 175.0 / 500.0, 0.002);
    EXPECT_NEAR(s.asq, 8.92, 0.005);
}

} // namespace
