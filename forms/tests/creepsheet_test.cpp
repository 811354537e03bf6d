// Creep and shrinkage sheet: results against hand values of EN 1992-1-1
// Annex B and 3.1.4, the notional size from A and u, the humidity limits,
// the cross-section check of the confirmation and the kept sheet position.
// The sheet is driven through the stand-in's scripted events.
#include "forms/creepsheet.h"

#include "base/trackmem.h"
#include "forms/message.h"
#include "material/creep.h"
#include "material/matstate.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The caller's values of one call.
struct Inputs {
    int32_t mode = CREEP_AND_SHRINKAGE;
    double phi = 0, eps = 0;
    int32_t creep = 1, shrinkage = 1, cement = 2;  // 42.5 N: cement group N
    double rh = 50, area = 600, perimeter = 30, h0 = -1, t0 = 28, factor = 1;
    double fcm = 38, fck = 30;                     // C30/37

    int run()
    {
        return Creep_Shrinkage_Sheet(mode, &phi, &eps, &creep, &shrinkage, &cement, &rh, &area, &perimeter, &h0,
                                     &t0, &factor, fcm, fck);
    }
};

// Hand values, C30/37, 42.5 N, RH 50 %, h0 = 400 mm, t0 = 28 d, t = infinity:
// alpha1..3 = (35/38)^0.7, ^0.2, ^0.5; phiRH = (1 + 0.5/(0.1 * 400^(1/3)) *
// alpha1) * alpha2; beta(fcm) = 16.76/sqrt(38); beta(t0) = 1/(0.1 + 28^0.2);
// betaH = 1.5 (1 + 0.6^18) 400 + 250 alpha3; phi = 2.1225.
const double PHI_HAND = 2.12253;
// eps_ca = 2.5 (30 - 10) 1e-6 (1 - exp(-0.2 sqrt(25550))); eps_cd,0 = 0.85
// (220 + 110 * 4) exp(-0.12 * 3.8) 1e-6 * 1.55 (1 - 0.5^3); beta_ds =
// 25550/(25550 + 0.04 * 400^1.5); kh = 0.725; eps_cs = 0.3953 per mille.
const double EPS_HAND = 0.395300;

class CreepSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Tracked_Memory();
        Reset_Message_Output();
        Reset_Material_State();
        Reset_Creep_Sheet_Position();
    }
    void TearDown() override
    {
        Reset_Material_State();
        plat_test_reset();
    }
    static void click(int x, int y) { plat_click_push(x + 2, y + 2); }
    // A number typed into the field at (x, y).
    static void type(int x, int y, double value)
    {
        click(x, y);
        plat_edit_push(value);
    }
    static double creep_at(double rh, double h0_mm, double t0)
    {
        Set_Creep_Code(4);
        double v = Calc_Kriechzahl(rh, 2, h0_mm, t0, 25550, 38, nullptr);
        Reset_Material_State();
        return v;
    }
    static const int RADIO_H0 = 15, RADIO_H0_Y = 235;
};

TEST_F(CreepSheet, NotionalSizeFromAreaAndPerimeter)
{
    // h0 = 2 * 600 / 30 = 40 cm: 400 mm reach both routines.
    Inputs in;
    plat_code_push(75);
    ASSERT_EQ(in.run(), 1);
    EXPECT_NEAR(in.phi, PHI_HAND, 1e-5);
    EXPECT_NEAR(in.eps, EPS_HAND, 1e-6);
    EXPECT_EQ(in.h0, -1.0);  // computed from A and u
    EXPECT_EQ(in.area, 600.0);
    EXPECT_EQ(in.perimeter, 30.0);
    EXPECT_EQ(Material_State().creepCode, 1);  // the program's rules untouched

    // Switched to the entered h0 after the refresh: the shown 40.0 comes back.
    Inputs two;
    click(RADIO_H0, RADIO_H0_Y);
    plat_code_push(75);
    ASSERT_EQ(two.run(), 1);
    EXPECT_EQ(two.h0, 40.0);
    EXPECT_NEAR(two.phi, PHI_HAND, 1e-5);
    // The effective factor scales the final coefficient.
    Inputs half;
    half.factor = 0.5;
    plat_code_push(75);
    ASSERT_EQ(half.run(), 1);
    EXPECT_NEAR(half.phi, 0.5 * PHI_HAND, 1e-5);
}

TEST_F(CreepSheet, HumidityAndAgeLimits)
{
    // RH 30: computed once with 30, shown (and returned) as 40.
    Inputs in;
    in.rh = 30;
    in.shrinkage = 0;
    plat_code_push(75);
    ASSERT_EQ(in.run(), 1);
    EXPECT_EQ(in.rh, 40.0);
    EXPECT_NEAR(in.phi, creep_at(30, 400, 28), 1e-12);
    EXPECT_GT(in.phi - creep_at(40, 400, 28), 0.05);
    // The next refresh computes with 40.
    Inputs again;
    again.rh = 30;
    again.shrinkage = 0;
    plat_code_push(59);
    plat_code_push(75);
    ASSERT_EQ(again.run(), 1);
    EXPECT_NEAR(again.phi, creep_at(40, 400, 28), 1e-12);

    // t0 above the end of service life: loaded at t = infinity, no creep.
    Inputs late;
    late.t0 = 30000;
    plat_code_push(75);
    ASSERT_EQ(late.run(), 1);
    EXPECT_EQ(late.phi, 0.0);
    EXPECT_EQ(late.t0, 30000.0);
    // A negative age and factor are taken as 0 before the computation.
    Inputs negative;
    negative.t0 = -5;
    negative.factor = -1;
    plat_code_push(75);
    ASSERT_EQ(negative.run(), 1);
    EXPECT_EQ(negative.t0, 0.0);
    EXPECT_EQ(negative.phi, 0.0);
}

TEST_F(CreepSheet, CrossSectionCheckOfTheConfirmation)
{
    Inputs in;
    in.perimeter = 0;
    plat_code_push(75);  // refused: message, sheet stays open
    plat_code_push(74);  // cancel now runs the check again: refused
    type(183, 170, 30);  // u = 30 cm
    plat_code_push(74);  // passes: closes with the data
    ASSERT_EQ(in.run(), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "Querschnittsangaben überprüfen !"), 2);
    EXPECT_EQ(in.perimeter, 30.0);
    EXPECT_EQ(in.h0, -1.0);
    EXPECT_NEAR(in.phi, PHI_HAND, 1e-5);

    // Left alone after a refusal, the sheet ends by cancel without data.
    Inputs idle;
    idle.area = 0;
    idle.phi = 7;
    plat_journal_clear();
    plat_code_push(75);
    EXPECT_EQ(idle.run(), 0);
    EXPECT_EQ(idle.phi, 7.0);
    EXPECT_EQ(idle.area, 0.0);
    EXPECT_EQ(plat_journal_find("PRINT", "Querschnittsangaben"), CREEP_SHEET_REFUSAL_LIMIT);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);

    // A plain cancel writes nothing.
    Inputs cancel;
    cancel.rh = 30;
    plat_code_push(74);
    EXPECT_EQ(cancel.run(), 0);
    EXPECT_EQ(cancel.rh, 30.0);
    EXPECT_EQ(cancel.phi, 0.0);
}

TEST_F(CreepSheet, ModesAndOwnValues)
{
    Inputs creep;
    creep.mode = CREEP_ONLY;
    creep.eps = 0.25;
    plat_code_push(75);
    ASSERT_EQ(creep.run(), 1);
    EXPECT_EQ(creep.shrinkage, 0);
    EXPECT_EQ(creep.creep, 1);
    EXPECT_EQ(creep.eps, 0.25);
    EXPECT_NEAR(creep.phi, PHI_HAND, 1e-5);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Endkriechzahl\""), 1);

    Inputs shrink;
    shrink.mode = SHRINKAGE_ONLY;
    plat_code_push(75);
    ASSERT_EQ(shrink.run(), 1);
    EXPECT_EQ(shrink.creep, 0);
    EXPECT_EQ(shrink.phi, 0.0);
    EXPECT_NEAR(shrink.eps, EPS_HAND, 1e-6);

    // Neither computed: the typed results come back, no input is written.
    Inputs own;
    own.creep = own.shrinkage = 0;
    own.phi = 1.7;
    own.eps = 0.4;
    own.rh = 30;
    own.t0 = -3;
    type(218, 43, 2.2);  // phi field, editable
    plat_code_push(75);
    ASSERT_EQ(own.run(), 1);
    EXPECT_EQ(own.phi, 2.2);
    EXPECT_EQ(own.eps, 0.4);
    EXPECT_EQ(own.rh, 30.0);
    EXPECT_EQ(own.t0, -3.0);

    // A cement class outside the list is taken as the first one.
    Inputs odd;
    odd.cement = 9;
    plat_code_push(75);
    ASSERT_EQ(odd.run(), 1);
    EXPECT_EQ(odd.cement, 0);
    EXPECT_EQ(Creep_Shrinkage_Sheet(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, 38, 30),
              0);
}

TEST_F(CreepSheet, PositionIsKeptBetweenCalls)
{
    Inputs in;
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
    plat_code_push(74);
    ASSERT_EQ(in.run(), 0);
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    auto define = [](int cx, int cy) {
        return std::to_string(cx - 155) + " " + std::to_string(cy - 180) + " " + std::to_string(cx + 155) + " " +
               std::to_string(cy + 179);
    };
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", define(cx, cy).c_str()), 1);
    plat_drag_push(10, 20);
    plat_code_push(74);
    ASSERT_EQ(in.run(), 0);
    plat_code_push(74);
    ASSERT_EQ(in.run(), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", define(cx + 10, cy + 20).c_str()), 1);
}

}  // namespace
