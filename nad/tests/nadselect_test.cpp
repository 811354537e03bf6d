// Tests of the annex selection: the warning about an annex that cannot be
// found, the selection sheet with clicks, break, ok, help and the start of
// the annex editor, the annex list with shortened names and flag cells, and
// empty flag cells without the bitmap.
#include "nad/nadselect.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "nad/nadrecord.h"
#include "nadsheettest.h"
#include "platform/zudizarada.h"

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class NadSelectTest : public NadSheetTest {
protected:
    void SetUp() override
    {
        NadSheetTest::SetUp();
        write("data/NAD/Deutschland.NAD", nad_annex_text(18, "Deutschland", 1, 1.45));
        write("data/NAD/Standard.NAD", nad_annex_text(19, "EC-Standardparameter", 0, 1.55));
        write("vdat/NADS/1.NAD", nad_annex_text(3, "Test", 0, 1.3));
    }
    void flags_bitmap() { write("data/NAD/EuroFlags.bmp", "BM"); }
    // The sheet's buttons: the source x of each picture in NAD\Buttons.bmp.
    static const int EDIT = 48, OPTIONS = 88, SELECT = 128;
};

TEST_F(NadSelectTest, WarningOnlyForAnAnnexThatCannotBeFound)
{
    EXPECT_EQ(NAD_Missing_Warning("Test"), 0);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Test");
    EXPECT_EQ(Get_Active_NAD_Id(), 3);
    EXPECT_EQ(NAD_Missing_Warning("lokale Definitionen"), 0);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    EXPECT_EQ(NAD_Missing_Warning(nullptr), 1);  // the activation's result
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.45);
    EXPECT_EQ(NAD_Missing_Warning(Get_Active_NAD_Name()), 0);  // the active name itself
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);

    plat_code_push(NAD_SHEET_OK);
    EXPECT_EQ(NAD_Missing_Warning("Atlantis"), 0);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    int r[4];
    ASSERT_TRUE(sheet_rect("Warnung", r));
    EXPECT_EQ(r[2] - r[0], 260);
    EXPECT_EQ(r[3] - r[1], 224);
    const char* lines[] = {"Das mit dem Programm verknüpfte NAD", "Atlantis", "kann nicht gefunden werden.",
                           "Um die Stabilität des Programms zu", "gewährleisten, wird auf das NAD", "Deutschland",
                           "umgeschaltet. Wenn Sie dies", "nicht wünschen, wählen Sie", "bitte ein anderes NAD aus."};
    int last_y = 0;
    for (const char* line : lines) {
        int x, y;
        ASSERT_TRUE(text_at(line, &x, &y)) << line;
        EXPECT_GT(y, last_y) << line;  // one below the other
        last_y = y;
    }
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
}

TEST_F(NadSelectTest, FromTheWarningToTheSelectionSheet)
{
    plat_code_push(NAD_SHEET_OK);
    NAD_Missing_Warning("Atlantis");  // draws the warning once, for the positions
    ASSERT_TRUE(click_picture("Buttons.bmp", SELECT));
    plat_code_push(NAD_SHEET_BREAK);  // then the selection sheet breaks
    EXPECT_EQ(NAD_Missing_Warning("Atlantis"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Nationale Anwendungsdokumente\""), 1);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(NadSelectTest, BreakRestoresThePreviousAnnexAndOkKeepsTheClickedOne)
{
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    EXPECT_EQ(NAD_Selection_Sheet(), 1);  // empty script: break; draws the list
    int r[4];
    ASSERT_TRUE(sheet_rect("Nationale Anwendungsdokumente", r));
    EXPECT_EQ(r[2] - r[0], 290);
    EXPECT_EQ(r[3] - r[1], 290);

    ASSERT_TRUE(click_text("Test"));
    plat_code_push(NAD_SHEET_BREAK);
    plat_journal_clear();
    EXPECT_EQ(NAD_Selection_Sheet(), 1);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
    EXPECT_EQ(Get_Active_NAD_Id(), 18);
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.45);  // activated again

    ASSERT_TRUE(click_text("Test"));
    plat_code_push(PLAT_HELP_CODE);
    plat_code_push(NAD_SHEET_OK);
    EXPECT_EQ(NAD_Selection_Sheet(), 1);
    EXPECT_STREQ(Get_Active_NAD_Name(), "Test");
    EXPECT_EQ(Get_Active_NAD_Id(), 3);
    EXPECT_EQ(Get_Active_NAD_EC2()->gamma_c[0], 1.3);
    EXPECT_EQ(plat_journal_find("HELP", "NAD_SELECTION_SHEET"), 1);
    EXPECT_EQ(plat_events_pending(), 0u);
    // The clicked annex was drawn on the white box: rows of 35 pixels, so
    // its box lies 35 pixels below the first entry's text line.
    int x0, y0, x2, y2;
    ASSERT_TRUE(text_at("EC-Standardparameter", &x0, &y0));
    ASSERT_TRUE(text_at("Test", &x2, &y2));
    EXPECT_EQ(y2 - y0, 70);
    char box[64];
    std::snprintf(box, sizeof box, "%d %d %d %d c=%d ", x2 - 37 + 2, y2 - 20, x2 - 37 + 240, y2 + 10,
                  Nearest_RGB_Color(255, 255, 255));
    EXPECT_GE(plat_draw_log_find("pxRect", box), 1) << box;
}

TEST_F(NadSelectTest, EditButtonPassesTheNameAsOneArgument)
{
    const std::string name = "Mein \"NAD\" mit  Blanks";
    write("vdat/NADS/2.NAD", nad_annex_text(4, name, 0, 1.2));
    // The fake editor writes its argument count and first argument, and
    // adds an annex file as the real editor would.
    std::string tool = path("exec/NADWork");
    std::ofstream(tool) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << path("exec/args.txt")
                        << "\"\ncp \"" << path("vdat/NADS/1.NAD") << "\" \"" << path("vdat/NADS/3.NAD") << "\"\n";
    chmod(tool.c_str(), 0755);
    Read_NAD_List();
    Set_Active_NAD_Name(name.c_str());
    Activate_NAD();

    EXPECT_EQ(NAD_Selection_Sheet(), 1);  // draws the sheet once
    ASSERT_TRUE(click_picture("Buttons.bmp", EDIT));
    plat_code_push(NAD_SHEET_OK);
    plat_draw_log_clear();
    EXPECT_EQ(NAD_Selection_Sheet(), 1);
    EXPECT_EQ(read("exec/args.txt"), "1|" + name);
    EXPECT_STREQ(Get_Active_NAD_Name(), name.c_str());
    EXPECT_EQ(NAD_List_Count(), 5);  // the list was built again after the editor
    int x, y;
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Test\""), 3);  // Test in 1.NAD and 3.NAD, once redrawn
    EXPECT_TRUE(text_at("Test", &x, &y));

    // Without the editor: the failed start is journalled, the list rebuilt.
    std::filesystem::remove(tool);
    ASSERT_TRUE(click_picture("Buttons.bmp", EDIT));
    plat_code_push(NAD_SHEET_OK);
    plat_journal_clear();
    EXPECT_EQ(NAD_Selection_Sheet(), 1);
    EXPECT_EQ(plat_journal_find("SPAWN-FAIL", "NADWork"), 1);
    EXPECT_EQ(plat_journal_find("PRINT", "NADWork kann nicht gestartet werden"), 1);
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(NadSelectTest, OptionsButtonOpensTheDisplayOptions)
{
    EXPECT_EQ(NAD_Selection_Sheet(), 1);
    ASSERT_TRUE(click_picture("Buttons.bmp", OPTIONS));
    plat_code_push(NAD_SHEET_BREAK);  // the options sheet breaks
    plat_code_push(NAD_SHEET_OK);
    EXPECT_EQ(NAD_Selection_Sheet(), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Darstellungsoptionen\""), 1);
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(NadSelectTest, ListShortensLongNamesAndDrawsTheFlagCells)
{
    flags_bitmap();
    // A list name of 40 characters (the list takes the name as the file has it).
    const std::string long_name = "Nationaler Anhang mit sehr langem Namen!";
    ASSERT_EQ(long_name.size(), 40u);
    std::string text = nad_annex_text(25, "X", 0, 1.2);
    text.replace(text.find("«X»"), std::string("«X»").size(), "«" + long_name + "»");
    write("vdat/NADS/2.NAD", text);
    write("vdat/NADS/3.NAD", nad_annex_text(-4, "Minus", 0, 1.2));
    Get_Active_NAD_Name();
    Read_NAD_List();
    ASSERT_EQ(NAD_List_Count(), 5);
    EXPECT_EQ(NAD_List_Entry(3)->name, long_name);
    Define_Prop_Sheet(0, 0, 400, 400, 1, 0, "T", 10, 1);
    int area = Define_Scroll_Area(10, 10, 390, 390, 0, 1);
    Draw_NAD_List(area);
    // Font 0x1000 measures 7 n - 2 pixels: 26 characters fit 180, so 23 of
    // the name and "...".
    int x, y;
    EXPECT_TRUE(text_at("Nationaler Anhang mit s...", &x, &y));
    EXPECT_EQ(x, 10 + 37);
    EXPECT_TRUE(text_at("Test", &x, &y));  // short names stay whole
    // Flag cells: ids 19, 18, 3, 25 and -4 at source x 361, 342, 57, 323, 323.
    for (const char* cell : {" 361 0 379 12 15 21 39 39 ", " 342 0 360 12 15 56 39 74 ", " 57 0 75 12 15 91 39 109 ",
                             " 323 0 341 12 15 126 39 144 ", " 323 0 341 12 15 161 39 179 "})
        EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", cell), 1) << cell;
    // Built-in names in blue (0, 100, 150), user names in black.
    char blue[16];
    std::snprintf(blue, sizeof blue, "c=%d ", Nearest_RGB_Color(0, 100, 150));
    EXPECT_EQ(plat_draw_log_find("pxText", blue), 2);
    Undefine_Prop_Sheet();

    plat_draw_log_clear();
    Draw_Active_NAD_Flag(100, 200);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "EuroFlags.bmp\" 342 0 360 12 100 200 124 218 201"),
              1);
    Draw_NAD_Flag(0, 0, 24, 18, 201, 20);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", " 323 0 341 12 0 0 24 18 "), 1);
}

TEST_F(NadSelectTest, MissingFlagBitmapDrawsEmptyCells)
{
    Get_Active_NAD_Name();
    Define_Prop_Sheet(0, 0, 400, 400, 1, 0, "T", 10, 1);
    int area = Define_Scroll_Area(10, 10, 390, 390, 0, 1);
    Draw_NAD_List(area);
    Draw_Active_NAD_Flag(100, 200);
    plat_unsetenv_kbz("DATA");
    Draw_NAD_Flag(0, 0, 24, 18, 201, 3);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", nullptr), 0);
    int x, y;
    EXPECT_TRUE(text_at("Deutschland", &x, &y));  // the names are drawn all the same
    Undefine_Prop_Sheet();
}

}  // namespace
