// Tests of the application registry: the scan of the registry files with the
// files it ignores, page bits and row flags, the current application, the
// limit of 300 entries, the scan retried while EXEC is unset, and the sheet
// "Darstellungsoptionen" driven by scripted clicks.
#include "nad/nadregistry.h"

#include <string>

#include "nad/nadrecord.h"
#include "nadsheettest.h"
#include "platform/plat_os.h"

namespace {

class NadRegistryTest : public NadSheetTest {
protected:
    void app(const std::string& rel, const std::string& text) { write("exec/" + rel, text); }
    // Three programs: one with row flags (application 42), one with page bits
    // only (7) and one whose files are all ignored.
    void three_programs()
    {
        app("ProgA/APP0000.DEF", "#NADS 5\n");
        app("ProgA/APPABCD.DEF", "#NADS 5\n");
        app("ProgA/APP0003.DEF", "#NADS 0\n#NAME «Null»\n");
        app("ProgA/APP0004.DEF", "#NAME «ohne»\n");
        app("ProgB/APP0042.DEF",
            "#NAME «Stahlbau»\n#SERVICE «Dienst»\n#NADS -1\n1 0 1101 0 0 1 0 0 0 1\n#GROUP 3 Rest\n«Gruppe»\n");
        app("ProgC/app0007.def", "#NADS 12\n");
    }
    // Row flags of one file written with all ten words on the key's line, or
    // with three of them there and the rest below.
    void one_line_program(bool split)
    {
        app("ProgE/APP0005.DEF", split ? "#NADS -1 0 11 0\n 0 0 0 0 0 0 1\n" : "#NADS -1 0 11 0 0 0 0 0 0 0 1\n");
    }
};

TEST_F(NadRegistryTest, ScanReadsPageBitsAndRowFlagsOfTheCurrentApplication)
{
    three_programs();
    plat_curob_set_application_number(42);
    Scan_Application_Registry();
    ASSERT_EQ(App_Registry_Count(), 2);
    const AppRegistryEntry* b = App_Registry_Entry(0);
    EXPECT_STREQ(b->name, "STAHLBAU");
    EXPECT_STREQ(b->service, "Gruppe");
    EXPECT_EQ(b->app_number, 42);
    EXPECT_EQ(b->page_bits, 1 + 4 + 32 + 512);  // pages 0, 2, 5 and 9
    EXPECT_EQ(b->explicit_flags, 1);
    const AppRegistryEntry* c = App_Registry_Entry(1);
    EXPECT_STREQ(c->name, "PROGC");
    EXPECT_STREQ(c->service, "Bauteil");
    EXPECT_EQ(c->page_bits, 12);
    EXPECT_EQ(c->explicit_flags, 0);
    EXPECT_EQ(c->row_flags[2], nullptr);

    EXPECT_EQ(Find_Current_Application(), 42);
    EXPECT_EQ(App_NAD_Page_Bits(), 549);
    EXPECT_EQ(App_NAD_Print_Header(), 0);
    EXPECT_EQ(App_NAD_Filter_Mode(), 1);
    const int ec2[] = {1, 1, 0, 1, 0, 0, 0};  // "1101": rows 0, 1, 3 and nothing beyond
    for (int row = 0; row < 7; ++row) EXPECT_EQ(NAD_Row_Visible(2, row), ec2[row]) << row;
    EXPECT_EQ(NAD_Row_Visible(0, 0), 1);  // "1"
    EXPECT_EQ(NAD_Row_Visible(0, 1), 0);
    EXPECT_EQ(NAD_Row_Visible(1, 50), 1);   // no flags for EC1
    EXPECT_EQ(NAD_Row_Visible(10, 0), 1);   // above 9
    EXPECT_EQ(NAD_Row_Visible(2, -1), 0);

    // Application 7 gives page bits only: its mode is 0, its rows all shown.
    Reset_NAD_State();
    three_programs();
    plat_curob_set_application_number(7);
    Get_Active_NAD_EC2();  // the getters start the scan
    EXPECT_EQ(Find_Current_Application(), 7);
    EXPECT_EQ(App_NAD_Page_Bits(), 12);
    EXPECT_EQ(App_NAD_Filter_Mode(), 0);
    EXPECT_EQ(NAD_Row_Visible(2, 5), 1);
}

TEST_F(NadRegistryTest, RowFlagsOnTheKeyLine)
{
    for (bool split : {false, true}) {
        Reset_NAD_State();
        one_line_program(split);
        Scan_Application_Registry();
        ASSERT_EQ(App_Registry_Count(), 1);
        EXPECT_EQ(App_Registry_Entry(0)->page_bits, 2 + 512) << split;
        EXPECT_STREQ(App_Registry_Entry(0)->row_flags[1], "11");
    }
}

TEST_F(NadRegistryTest, WithoutACurrentApplicationEveryRowIsShown)
{
    three_programs();
    for (int number : {0, 99}) {
        Reset_NAD_State();
        plat_curob_set_application_number(number);
        Scan_Application_Registry();
        EXPECT_EQ(Find_Current_Application(), 0);
        EXPECT_EQ(App_NAD_Page_Bits(), 623);
        EXPECT_EQ(App_NAD_Print_Header(), 1);
        EXPECT_EQ(App_NAD_Filter_Mode(), 1);
        EXPECT_EQ(NAD_Row_Visible(2, 2), 1);
        EXPECT_EQ(NAD_Row_Visible(0, 1), 1);
    }
}

TEST_F(NadRegistryTest, UnsetExecLeavesTheScanToALaterCall)
{
    three_programs();
    plat_curob_set_application_number(42);
    plat_unsetenv_kbz("EXEC");
    Scan_Application_Registry();
    EXPECT_EQ(App_Registry_Count(), 0);
    EXPECT_EQ(App_NAD_Page_Bits(), 623);
    plat_setenv_kbz("EXEC", (dir / "exec").c_str());
    Scan_Application_Registry();
    EXPECT_EQ(App_Registry_Count(), 2);
    EXPECT_EQ(App_NAD_Page_Bits(), 549);
    // Once scanned, later files are not read again.
    app("ProgD/APP0001.DEF", "#NADS 1\n");
    Scan_Application_Registry();
    EXPECT_EQ(App_Registry_Count(), 2);
}

TEST_F(NadRegistryTest, TheScanStopsAtThreeHundredEntries)
{
    for (int i = 1; i <= 301; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "Viele/APP%04d.DEF", i);
        app(name, "#NADS 4\n");
    }
    plat_curob_set_application_number(301);
    Scan_Application_Registry();
    EXPECT_EQ(App_Registry_Count(), APP_REGISTRY_MAX);
    EXPECT_EQ(App_Registry_Entry(299)->app_number, 300);
    EXPECT_EQ(Find_Current_Application(), 0);  // the 301st file was never read
}

TEST_F(NadRegistryTest, OptionsSheetSizeFollowsTheEntries)
{
    three_programs();
    int r[4];
    EXPECT_EQ(NAD_Display_Options_Sheet(), 0);  // empty script: break
    ASSERT_TRUE(sheet_rect("Darstellungsoptionen", r));
    EXPECT_EQ(r[2] - r[0], 320);
    EXPECT_EQ(r[3] - r[1], 130 + 18 * 2);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
}

TEST_F(NadRegistryTest, OptionsSheetOkSetsTheChosenEntryOrAllPages)
{
    three_programs();
    Scan_Application_Registry();
    EXPECT_EQ(App_NAD_Page_Bits(), 623);

    // First opening: the entries are drawn, then filter on, PROGC, ok.
    plat_code_push(-7);  // a code the sheet does not know: ignored
    EXPECT_EQ(NAD_Display_Options_Sheet(), 0);
    ASSERT_TRUE(click_radio("Darstellung optimieren für"));
    ASSERT_TRUE(click_radio("PROGC"));
    ASSERT_TRUE(click_picture("Buttons.bmp", 24));
    EXPECT_EQ(NAD_Display_Options_Sheet(), 1);
    EXPECT_EQ(plat_events_pending(), 0u);
    EXPECT_EQ(Find_Current_Application(), 7);
    EXPECT_EQ(App_NAD_Page_Bits(), 12);
    EXPECT_EQ(App_NAD_Print_Header(), 0);

    // A disabled entry cannot be chosen while the filter is off; ok with the
    // filter off gives all pages.
    ASSERT_TRUE(click_radio("alle Regeln darstellen"));
    ASSERT_TRUE(click_radio("STAHLBAU"));
    ASSERT_TRUE(click_picture("Buttons.bmp", 24));
    EXPECT_EQ(NAD_Display_Options_Sheet(), 1);
    EXPECT_EQ(Find_Current_Application(), 0);
    EXPECT_EQ(App_NAD_Page_Bits(), 623);
    EXPECT_EQ(App_NAD_Print_Header(), 1);
    EXPECT_EQ(App_NAD_Filter_Mode(), 1);

    // Cancel changes nothing.
    ASSERT_TRUE(click_radio("Darstellung optimieren für"));
    ASSERT_TRUE(click_picture("Buttons.bmp", 0));
    EXPECT_EQ(NAD_Display_Options_Sheet(), 0);
    EXPECT_EQ(App_NAD_Page_Bits(), 623);
    // Every opening centred on the screen centre (512, 384), 166 pixels high.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Darstellungsoptionen\" 352 301 672 467"), 4);
}

TEST_F(NadRegistryTest, WithoutEntriesTheFilterCannotBeSwitchedOn)
{
    EXPECT_EQ(NAD_Display_Options_Sheet(), 0);
    ASSERT_TRUE(click_radio("Darstellung optimieren für"));
    ASSERT_TRUE(click_picture("Buttons.bmp", 24));
    EXPECT_EQ(NAD_Display_Options_Sheet(), 1);
    EXPECT_EQ(App_NAD_Page_Bits(), 623);
    EXPECT_EQ(App_NAD_Print_Header(), 1);
}

}  // namespace
