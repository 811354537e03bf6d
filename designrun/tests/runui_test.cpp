// Start of the run's user interface: runs once, sets the project prefix,
// installs the exit hook that writes the final run status, and connects the
// analysis core through its hook table.
#include "analysis/fehle1.h"
#include "analysis/progdr.h"
#include "analysis/qvmain.h"
#include "design/designdata.h"
#include "design/nwerror.h"
#include "analysis/runhooks.h"
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "designrun/runui.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

class RunUi : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        FEHLE_Reset();
        // The design protocol and the check data start empty: the design run
        // below opens its protocol in this folder.
        Reset_Nachweis_Error();
        Reset_Design_Data_Store();
        Run_Header_Reset();
        Run_Header_Set_Prefix("TANK", 4);
        Run_Header_Set_Title("Berechnung", 10);
    }
    void TearDown() override
    {
        Run_UI_Reset();
        FEHLE_Reset();
        Reset_Nachweis_Error();
        Reset_Design_Data_Store();
        ScratchDir::TearDown();
    }
};

TEST_F(RunUi, StartsOnceAndSetsTheProjectPrefix)
{
    char p1[] = "TANK";
    Init_Run_UI_Once(p1, 4);
    EXPECT_TRUE(Run_UI_Started());
    EXPECT_STREQ(Get_Project_Prefix(), "TANK");
    char p2[] = "ABCD";
    Init_Run_UI_Once(p2, 4); // already started: nothing changes
    EXPECT_STREQ(Get_Project_Prefix(), "TANK");
    // Font, mouse area, sheets and colours were set up once.
    EXPECT_EQ(plat_journal_find("SHEETS-INIT", nullptr), 1);
    EXPECT_EQ(plat_journal_find("RFONT-INIT", nullptr), 1);
    const PlatUiSetup u = plat_ui_setup();
    EXPECT_EQ(u.mouse[2], NPIXEL_X - 1);
    EXPECT_EQ(u.mouse[3], NPIXEL_Y - 1);
    EXPECT_EQ(u.shadow[0], 4);
    EXPECT_EQ(u.shadow[2], MENUE_SHAD_CI);
    EXPECT_EQ(u.shadow[3], 28);
    EXPECT_EQ(u.base[0], 1);
    EXPECT_EQ(u.base[2], NPIXEL_X - 8);
    EXPECT_EQ(u.base[3], NPIXEL_Y - 8);
    EXPECT_EQ(plat_palette(WHITE_CI), 0xFFFFFFu);
    EXPECT_EQ(plat_palette(BLACK_CI), 0x000000u);
    EXPECT_EQ(plat_palette(BLUE_CI), 0x0000FFu);
}

TEST_F(RunUi, ExitHookWritesTheFinalStatusOfAnOpenProtocol)
{
    auto run = [] {
        int open = 99;
        FEHLE(open);
        char p[] = "TANK";
        Init_Run_UI(p, 4);
        std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file("TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    EXPECT_FALSE(fs::exists("TANK.ERF"));
}

TEST_F(RunUi, ExitHookAddsNothingAfterAStop)
{
    auto run = [] {
        int open = 99;
        FEHLE(open);
        char p[] = "TANK";
        Init_Run_UI(p, 4);
        int e = 1504;
        FEHLE(e);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TANK.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// Through the analysis core's hook: without syst.xtr the design run ends
// with the read error of its protocol.
TEST_F(RunUi, DesignRunWithoutSystemExtractEndsWithTheReadError)
{
    Install_Design_Run_Hooks();
    ASSERT_NE(Run_Hooks().start_design_checks, nullptr);
    ASSERT_NE(Run_Hooks().init_run_ui_once, nullptr);
    auto run = [] {
        int open = 99;
        FEHLE(open);
        Set_Nachweis_Fatal_Stop(Design_Fatal_Stop);
        char p[] = "TANK";
        int32_t option = 0;
        Run_Hooks().start_design_checks(p, option, 4);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TANKnw.erf"), "\n#TX\nFehler beim Lesen der Nachweisinformationen !!!\n");
    EXPECT_EQ(read_file("TANKnw.rti"), "STAT 3\n");
    // The run's own protocol records the stop and names the design protocol.
    EXPECT_EQ(read_file("TANK.RTI"), "STAT 3\nHIST Berechnung abgebrochen - Abbruch in TANKnw.erf\n");
}

} // namespace
