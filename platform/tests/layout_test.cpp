// The layout library stand-in: layout blocks in the document stream (a null
// stream ignored), the printed length of marked-up text, the table viewer
// model, and the property-sheet model answering from the scripted queue.
#include "plat_fixture.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

using PlatLayout = PlatTest;

// Each block is an empty line, a keyword line and a line of values. Flags are written in decimal,
// so 0x1000000 appears as 16777216, and texts stand between the bytes AE and AF.
TEST_F(PlatLayout, LayoutBlocksAndNullStream)
{
    EXPECT_EQ(DAD_setFlags(nullptr, 896), -1);
    FILE *f = std::fopen(path("d.dad").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    DAD_setFlags(f, 0x1000000);
    DAD_setYPositionCM(f, 4, 0);
    DAD_setMarginsCM(f, 1, 1.4, 0);
    DAD_popMargins(f, 0x100000);
    DAD_setBookmark(f, 16, "Lf 1");
    std::fclose(f);
    EXPECT_EQ(read(path("d.dad")), "\n#SETFLAGS\n 16777216\n"
                                   "\n#SETYPOS\n 4 0\n"
                                   "\n#SETMARGINS\n 1 1.4 0\n"
                                   "\n#DAD_POPMARGINS\n 1048576\n"
                                   "\n#DAD_BOOKMARK\n 16 \xAELf 1\xAF\n");
}

TEST_F(PlatLayout, BookmarksOfEveryKindAndTreeViewImages)
{
    EXPECT_EQ(DAD_setBookmark(nullptr, 16, "Gruppe"), -1);  // a null stream stays a no-op
    FILE *f = std::fopen(path("b.dad").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(DAD_setBookmark(f, 16, "Gruppe"), 0);
    EXPECT_EQ(DAD_setBookmark(f, 0, "Eintrag"), 0);
    EXPECT_EQ(DAD_setBookmark(f, 15, ""), 0);
    // A null text leaves out the AE and AF marks altogether, while an empty text still writes the
    // pair.
    EXPECT_EQ(DAD_setBookmark(f, 17, nullptr), 0);
    std::fclose(f);
    // The literal is split before "Eintrag" because E is a hex digit and would otherwise be read
    // as part of the \xAE escape.
    EXPECT_EQ(read(path("b.dad")), "\n#DAD_BOOKMARK\n 16 \xAEGruppe\xAF\n"
                                   "\n#DAD_BOOKMARK\n 0 \xAE" "Eintrag\xAF\n"
                                   "\n#DAD_BOOKMARK\n 15 \xAE\xAF\n"
                                   "\n#DAD_BOOKMARK\n 17\n");

    int image = 0;
    char expected[64];
    // The log holds the image's address, which changes from run to run, so the expected line is
    // built with the same pointer.
    std::snprintf(expected, sizeof expected, "Draw_TreeViewImage %p 40 -3 7 ", static_cast<void *>(&image));
    Draw_TreeViewImage(&image, 40, -3, 7);
    EXPECT_EQ(plat_draw_log_find("Draw_TreeViewImage", expected), 1);
}

// CE starts a code that takes no room in print, together with the character after it or a whole
// group in braces. In "a\xCE/2\xCEr" only a and 2 count, which gives 2. A lone CE at the end adds
// nothing and must not lead to reading past the text.
TEST_F(PlatLayout, PrintedLengthWithoutMarkup)
{
    EXPECT_EQ(MT_String_Length("y\xCEr"), 1);
    EXPECT_EQ(MT_String_Length("a\xCE/2\xCEr"), 2);
    EXPECT_EQ(MT_String_Length("x\xCE{U 3}y"), 2);
    EXPECT_EQ(MT_String_Length("x\xCE"), 1);
}

TEST_F(PlatLayout, TableViewerReadsABlockAndJournalsItsRows)
{
    write(path("t.dad"), "\n#SHOWTABLE\n1 0 0\n Titel\n1 1 -1 -1 2\n8.5 20\n Kopf\n Zeile 1\n#END_OF_TEXT\n");
    FILE *f = std::fopen(path("t.dad").c_str(), "rb");
    DADTable *t = readDADTableFromFILE(f);
    std::fclose(f);
    ASSERT_NE(t, nullptr);
    // The rows are "Kopf" and "Zeile 1"; the title is not counted.
    EXPECT_EQ(DADTable_Rows(t), 2);
    int win[13] = {};
    DADTablePropSheet("Tabelle", 0, t, win);
    // The journal is searched only after the table is gone, so its entries must not depend on the
    // table.
    deleteDADTable(t);
    EXPECT_EQ(plat_journal_find("TABLEVIEW", "\"Tabelle\" rows=2"), 1);
    EXPECT_EQ(plat_journal_find("TABLEROW", "Zeile 1"), 1);

    // Each text breaks one rule: two numbers instead of three in the first line, no end mark, no
    // keyword, and three columns announced with only two widths given.
    for (const char *bad : {"#SHOWTABLE\n0 0\n0 0 -1 -1\n#END_OF_TEXT\n", "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n row\n",
                            "no table\n", "#SHOWTABLE\n0 0 0\n0 0 -1 -1 3\n1 2\n#END_OF_TEXT\n"}) {
        write(path("b.dad"), bad);
        f = std::fopen(path("b.dad").c_str(), "rb");
        EXPECT_EQ(readDADTableFromFILE(f), nullptr) << bad;
        std::fclose(f);
    }
}

// Follows one queue through several edit calls. Codes and keys are used up as they are read, but
// an event that triggers an escape area stays queued, so the test removes it itself before going
// on.
TEST_F(PlatLayout, SheetAnswersCodesEscapeAreasAndBreak)
{
    int x1 = 900, y1 = -20, x2 = 1100, y2 = 80;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The frame is moved, not cut: both pairs shift by the same amount, so the width of 200 and
    // the height of 100 survive. Vertically -20 to 80 becomes 1 to 101.
    EXPECT_EQ(x2, NPIXEL_X - 8);
    EXPECT_EQ(x2 - x1, 200);
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(y2 - y1, 100);

    Define_Prop_Sheet(100, 100, 300, 300, 1, 0, "T", 10, 1);
    // This is the code that Esc and an empty queue return further down.
    Set_Windows_Break_Button(2);
    int area = Add_Escape_Area_to_PS(110, 110, 200, 200, 1, 77);
    Activate_Prop_Sheet();
    plat_code_push(5);
    plat_click_push(150, 150);
    EXPECT_EQ(Edit_Prop_Sheet(), 5);
    EXPECT_EQ(Edit_Prop_Sheet(), 77);
    EXPECT_EQ(plat_events_pending(), 1u);  // the click stays for the area
    // Without this the click would still be first in the queue and the next edit would answer 77
    // again.
    plat_event_pop();
    plat_key_push('a');
    plat_key_push(27);
    EXPECT_EQ(Edit_Prop_Sheet(), 2);  // 'a' ignored, Esc breaks
    // From here on even a key that was ignored before makes the area answer, and that key too
    // stays queued until it is popped.
    Set_Escape_Area_to_MouseMoveEvent(area, 1);
    plat_key_push('a');
    EXPECT_EQ(Edit_Prop_Sheet(), 77);
    plat_event_pop();
    EXPECT_EQ(Edit_Prop_Sheet(), 2);  // empty queue: break
    plat_code_push(PLAT_HELP_CODE);    // no help button: the code itself
    EXPECT_EQ(Edit_Prop_Sheet(), PLAT_HELP_CODE);
    EXPECT_GE(Add_Help_to_PS(10, 20, 1, 0, 0, "TOPIC"), 0);
    plat_code_push(PLAT_HELP_CODE);
    // Showing help does not end the edit, so a further code is needed for the call to return.
    plat_code_push(6);
    EXPECT_EQ(Edit_Prop_Sheet(), 6);  // help shown, the edit goes on
    EXPECT_EQ(plat_journal_find("HELP", "TOPIC"), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", "help 10 20 \"TOPIC\""), 1);
    Undefine_Prop_Sheet();
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"T\" 100 100 300 300"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
}

TEST_F(PlatLayout, StringListsAreKeptPerHandleAndJournalled)
{
    Fill_Stringlist_of_PS(3, BLACK_CI, "S235");
    Fill_Stringlist_of_PS(4, BLACK_CI, "6082 T6 \xF3 5");
    // A null text is not dropped but added as an empty entry, so the list grows to two.
    Fill_Stringlist_of_PS(3, BLACK_CI, nullptr);
    EXPECT_EQ(plat_stringlist(3), (std::vector<std::string>{"S235", ""}));
    EXPECT_EQ(plat_stringlist(4), (std::vector<std::string>{"6082 T6 \xF3 5"}));
    EXPECT_TRUE(plat_stringlist(5).empty());
    EXPECT_EQ(plat_journal_find("STRINGLIST", "3 \"S235\""), 1);
    EXPECT_EQ(plat_journal_find("STRINGLIST", "3 \"\""), 1);
    // The reset clears the string lists too, so nothing passes from one test to the next.
    plat_test_reset();
    EXPECT_TRUE(plat_stringlist(3).empty());
}

TEST_F(PlatLayout, SheetStartUpIsKeptAndTheBaseFitsSheets)
{
    Init_Prop_Sheets();
    Set_Prop_Sheet_Shadow(4, 4, 17, 28);
    Init_Mouse_Move_Restriction(0, 0, 99, 49);
    // The base set here becomes the limit for Check_Prop_Sheet_Frames below, in place of the
    // default one.
    Set_Prop_Sheet_Screen_Base(10, 20, 500, 400);
    Init_RFont();
    const PlatUiSetup u = plat_ui_setup();
    EXPECT_TRUE(u.sheets_initialised);
    EXPECT_TRUE(u.rfont_initialised);
    EXPECT_EQ(u.shadow[2], 17);
    EXPECT_EQ(u.mouse[3], 49);
    EXPECT_EQ(plat_journal_find("SHEETS-BASE", "10 20 500 400"), 1);
    // The right edge is 150 beyond 500, so the frame moves left by 150 to 300 and 500; the top is
    // 20 above the base, so it moves down to 20 and 120.
    int x1 = 450, y1 = 0, x2 = 650, y2 = 100;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    EXPECT_EQ(x2, 500);
    EXPECT_EQ(x1, 300);
    EXPECT_EQ(y1, 20);
    EXPECT_EQ(y2, 120);
    Draw_Aligned_Funny_Text_to_PS("Titel", 0, 0, 100, 20, 4096, 2, 144);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "\"Titel\""), 1);
    plat_test_reset();
    EXPECT_FALSE(plat_ui_setup().sheets_initialised);
    // After the reset the right limit is again the default that a sheet frame is held to when no
    // base has been set.
    EXPECT_EQ(plat_ui_setup().base[2], NPIXEL_X - 8);
}

TEST_F(PlatLayout, NumberCells)
{
    char b[FORMAT_NUMBER_SIZE];
    struct Case {
        double v;
        int flags, width, decimals;
        const char *text;
    };
    // Short numbers are padded on the left to the width, as 2.0 becomes "  2.00" in six places.
    // The width is a minimum: 1234567.0 needs ten characters and is written in full despite a
    // width of 4. The flags can change this, as 882 gives no padding and 16 prints 12.0 without
    // decimals.
    const Case cases[] = {{2.0, 0, 6, 2, "  2.00"},     {1.35, 882, 20, 2, "1.35"}, {12.0, 16, 5, 2, "   12"},
                          {-3.456, 0, 8, 1, "    -3.5"}, {1234567.0, 0, 4, 2, "1234567.00"}};
    for (const Case &c : cases)
        EXPECT_STREQ(formatNumber(c.v, c.flags, c.width, 2, c.decimals, b), c.text) << c.v;
    EXPECT_EQ(formatNumber(1.0, 0, 6, 2, 2, nullptr), nullptr);
    // A width beyond the buffer is cut, never written past it.
    EXPECT_EQ(std::string(formatNumber(1.0, 0, 200, 2, 2, b)).size(), size_t(FORMAT_NUMBER_SIZE - 1));
}
