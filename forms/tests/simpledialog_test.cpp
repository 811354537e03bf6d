// Simple register dialog (sheet codes 1 cancel, 2 confirm), column headers
// and tree colours.
#include "forms/columns.h"
#include "forms/dialog.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"
#include "forms/simpledialog.h"
#include "forms/viewdraw.h"

#include "dialogtest.h"

#include <cstring>

namespace {

// Runs the register dialog on scripted sheet codes, then checks column tables, their header and
// the tree colours on a scroll area. The dialog tests fill the pages, queue their codes and start
// the dialog, which calls the build and validate functions; the results are read from its return
// value, the counters and the journal. Those functions are plain pointers, so they reach the test
// only through the static members. SetUp resets the counters, but a test whose builds change pages
// has to set shared before the run. An empty code queue ends a dialog as cancelled.
class Simple : public DialogTest {
protected:
    DialogPage pages[2];
    void SetUp() override
    {
        DialogTest::SetUp();
        Init_Dialog_Pages(2, pages);
        std::strcpy(pages[0].tab_line2, "Eins");
        std::strcpy(pages[1].tab_line2, "Zwei");
        builds[0] = builds[1] = 0;
        refuse = 0;
        validates = 0;
    }

public:
    // Public, because the callbacks are free functions outside the class.
    static int builds[2];
    static int refuse, validates;
    // Points to the pages of the running test only; those end with the test.
    static DialogPage* shared;
};
int Simple::builds[2];
int Simple::refuse;
int Simple::validates;
DialogPage* Simple::shared;

void count0(int, int) { ++Simple::builds[0]; }
void count1(int, int) { ++Simple::builds[1]; }
// Refuses as long as refuse is above 0 and counts it down: with 1 the first confirmation is
// refused and the second accepted.
int refuse_once(int)
{
    ++Simple::validates;
    return Simple::refuse-- > 0;
}

TEST_F(Simple, OnePageHasNoStripAndValidateKeepsItOpen)
{
    // Without pages no sheet is defined and the call returns 0 at once.
    EXPECT_EQ(Run_Simple_Register_Dialog(150, 200, "Leer", 0, pages, nullptr, "h"), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 0);
    pages[0].build = count0;
    pages[0].validate = refuse_once;
    refuse = 1;
    plat_code_push(2);
    plat_code_push(2);
    EXPECT_EQ(Run_Simple_Register_Dialog(150, 200, "Eine Seite", 1, pages, nullptr, "h"), 1);
    // W = 200 + 4 * 7, H = 150 + 7 + 7 + 35 + 30, centred on (512, 384).
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Eine Seite\" 398 270 625 498"), 1);
    EXPECT_EQ(plat_journal_find("REGISTER", "add"), 0);
    EXPECT_EQ(validates, 2);
    // Built once at opening and once more after the refused confirmation.
    EXPECT_EQ(builds[0], 2);
    // An empty queue cancels.
    EXPECT_EQ(Run_Simple_Register_Dialog(150, 200, "Eine Seite", 1, pages, nullptr, "h"), 0);
    EXPECT_EQ(Dialog_Depth(), 0);
}

void disable_other(int, int)
{
    ++Simple::builds[0];
    Simple::shared[1].state = 0;
}

TEST_F(Simple, ABuildDisablingAnotherPageGreysItsTabInTheSameCycle)
{
    shared = pages;
    pages[0].build = disable_other;
    pages[1].build = count1;
    plat_code_push(1);
    EXPECT_EQ(Run_Simple_Register_Dialog(150, 200, "Zwei Seiten", 2, pages, nullptr, "h"), 0);
    EXPECT_EQ(plat_journal_find("REGISTER", "add"), 1);
    EXPECT_EQ(plat_journal_find("REGISTER", " 1 -1"), 1);  // member 1 inactive
    // The tab "Zwei" is written at opening and again in the disabled colour.
    std::string grey = "c=" + std::to_string(GetKBZColor(-6));
    int greyed = 0;
    for (const std::string& line : plat_draw_log())
        if (line.find("\"Zwei\"") != std::string::npos && line.find(grey) != std::string::npos) ++greyed;
    EXPECT_GE(greyed, 1);
    // The second build finds the other page disabled already and changes nothing, so the rounds
    // end there.
    EXPECT_EQ(builds[0], 2);  // the change asks for one more round
    EXPECT_EQ(builds[1], 0);
}

// Each build disables its own page and enables the other: the rounds stop
// after n + 1.
void ping(int, int)
{
    ++Simple::builds[0];
    Simple::shared[0].state = 0;
    Simple::shared[1].state = 1;
}
void pong(int, int)
{
    ++Simple::builds[1];
    Simple::shared[1].state = 0;
    Simple::shared[0].state = 1;
}

// Ping, pong, ping: with two pages the bound is 2 + 1 = 3 builds. The dialog then still takes the
// confirmation and returns 1.
TEST_F(Simple, BuildsDisablingEachOtherEndWithinTheBound)
{
    shared = pages;
    pages[0].build = ping;
    pages[1].build = pong;
    plat_code_push(2);
    EXPECT_EQ(Run_Simple_Register_Dialog(150, 200, "Wechsel", 2, pages, nullptr, "h"), 1);
    EXPECT_EQ(builds[0] + builds[1], 3);
}

// The undragged sheet runs from 398 to 625 and has its centre at 511, rounded down; the drag of
// (40, 10) moves that to (551, 394).
TEST_F(Simple, PositionIsRememberedApartFromTheEngine)
{
    pages[0].build = count0;
    plat_drag_push(40, 10);
    plat_code_push(1);
    EXPECT_EQ(Run_Simple_Register_Dialog(150, 200, "A", 1, pages, nullptr, "h"), 0);
    int x, y;
    Inquire_Simple_Dialog_Centre(&x, &y);
    EXPECT_EQ(x, 511 + 40);
    EXPECT_EQ(y, 384 + 10);
    Inquire_Dialog_Centre(&x, &y);
    // The other dialogs' centre is kept separately and has not moved.
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 384);
    plat_code_push(1);
    Run_Simple_Register_Dialog(150, 200, "B", 1, pages, nullptr, "h");
    // Opens around the remembered centre: 551 - 114 = 437 and 394 - 114 = 280, with the size
    // unchanged.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"B\" 437 280 664 508"), 1);
}

// ---- Column headers and tree colours -----------------------------------------------

class Columns : public AreaTest {
protected:
    // Starts zeroed, because TearDown clears it whether or not a test has filled it.
    ColumnTable t{};
    void SetUp() override
    {
        // Has to run first: the area n selected below comes from it.
        AreaTest::SetUp();
        Reset_Field_Context();
        Reset_View_Drawing();
        Reset_Tree_Colours();
        Select_Field_Area(n);
    }
    void TearDown() override
    {
        Clear_Column_Table(&t);
        AreaTest::TearDown();
    }
};

// Columns lie 63 + 5 = 68 apart. An empty table is 8 wide plus its left offset; three columns give
// 8 + 3 * 68 = 212.
TEST_F(Columns, ColumnPositionsAndWidth)
{
    Init_Column_Table(&t, 3);
    ASSERT_NE(t.entries, nullptr);
    EXPECT_EQ(t.entries[0].x, 0);
    EXPECT_EQ(t.entries[1].x, 68);
    EXPECT_EQ(t.entries[2].x, 136);
    EXPECT_STREQ(t.entries[2].name, "Welcher Faktor ?");
    EXPECT_EQ(Column_Table_Width(&t), 8);
    t.left = 5;
    EXPECT_EQ(Column_Table_Width(&t), 13);
    t.left = 0;
    for (int i = 0; i < 3; ++i) ASSERT_NE(Add_Column(&t, "Faktor", "\xE9", "c", "", 6, 63, 5), nullptr);
    EXPECT_EQ(t.entries[0].x, 8);
    EXPECT_EQ(t.entries[2].x, 8 + 2 * 68);
    EXPECT_EQ(Column_Table_Width(&t), 212);
    // The table has room for the 3 columns it was set up with; a fourth is refused with null.
    EXPECT_EQ(Add_Column(&t, "zu viel", "x", "", "", 6, 63, 5), nullptr);
    std::string long_name(150, 'n');
    Init_Column_Table(&t, 1);
    Add_Column(&t, long_name.c_str(), "s", "i", "u", 1, 10, 2);
    // Of the 150 characters 100 are kept.
    EXPECT_EQ(std::strlen(t.entries[0].name), 100u);
}

TEST_F(Columns, HeaderLegendAndTreeColours)
{
    Init_Column_Table(&t, 2);
    Add_Column(&t, "Teilsicherheitsbeiwert", "\xE9", "c", "[-]", 6, 63, 5);
    Add_Column(&t, "", "k", "", "", 6, 63, 5);
    Draw_Column_Header(20, 100, &t);
    const auto& items = Scroll_Area_Of(n)->items;
    int symbols = 0, units = 0, lines = 0;
    for (const auto& it : items) {
        if (it->type == SCROLL_TEXT && (it->y1 == 69 || it->y1 == 70)) ++symbols;  // an index lies 1 lower
        if (it->type == SCROLL_TEXT && it->y1 == 85) ++units;
        if (it->type == SCROLL_LINE && it->y1 == 91) {
            ++lines;
            // The rule ends with the last column: 20 + 8 + 2 * 68 = 164.
            EXPECT_EQ(it->x2, 20 + 8 + 2 * 68);
        }
    }
    EXPECT_EQ(symbols, 3);  // symbol and index, and the second symbol
    EXPECT_EQ(units, 2);
    EXPECT_EQ(lines, 1);
    // The header leaves this font selected for the fields that follow.
    EXPECT_EQ(Get_Field_Font(), 0x1000);
    EXPECT_EQ(Draw_Factor_Legend(10, 200, 2, t.entries), 218);  // the unnamed entry takes no row

    EXPECT_EQ(Tree_Indent_X(2), 50);
    // The colour goes by x position, and each level begins at its indent: 29 still lies before the
    // first level at 30, and 50 is where level 2 begins.
    EXPECT_EQ(Tree_Colour_At(29), BLACK_CI);
    EXPECT_EQ(Tree_Colour_At(30), Nearest_Color_Index(132, 97, 66));
    EXPECT_EQ(Tree_Colour_At(50), Nearest_Color_Index(64, 128, 192));
    EXPECT_EQ(Tree_Dark_Colour_At(50), Nearest_Color_Index(0, 0, 150));
    Set_Tree_Colour(7, 3);
    // Positions far to the right all fall to entry 7, the one just set.
    EXPECT_EQ(Tree_Colour_At(1000), 3);
    Set_Tree_Indent_Step(5);
    EXPECT_EQ(Tree_Colour_At(20), 3);
}

}  // namespace
