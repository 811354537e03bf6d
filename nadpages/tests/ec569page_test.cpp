// The EN 1995, EN 1996 and EN 1999 pages and print tables.
#include <set>

#include "nad/nadec569.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"
#include "nadpages/nadec5page.h"
#include "nadpages/nadec69page.h"
#include "pagetest.h"
#include "platform/plat_test.h"

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] static const bool drawLog = plat_draw_log_enable(true);

namespace {


// Gives the indices of the nonzero flags among the first n, so a test can compare the switched-on
// rows as a set whatever nonzero value is stored: flags 0 and 8 give {0, 8}. n has to stay within
// the page's flag array.
std::set<int> set_flags(NADPageId page, int n)
{
    std::set<int> r;
    for (int k = 0; k < n; ++k)
        if (NAD_Page_State(page).flags[k]) r.insert(k);
    return r;
}

// Two blocks are in play here. The page edits b, whose field addresses bound() uses to find items,
// while the print routines take just a stream and read the active block. A test that covers both
// has to prepare both.
class Ec5Test : public PageTest {
protected:
    NAD_EC5 b{};
    void SetUp() override
    {
        PageTest::SetUp();
        Init_NAD_EC5(&b);
        // This must follow the base SetUp, which points DATA at a scratch folder; the data files
        // are to come from the source tree.
        plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    }
    // Keeps the order in which the area holds its items, so pics[0] is the first picture. The
    // pointers are borrowed from the area and must not outlive its items.
    std::vector<const ScrollAreaItem*> pictures()
    {
        std::vector<const ScrollAreaItem*> r;
        for (const auto& it : items())
            if (it->type == SCROLL_CUSTOM) r.push_back(it.get());
        return r;
    }
};

TEST_F(Ec5Test, RowFlagsByApplication)
{
    Set_NAD_EC5_Row_Flags();
    // No application has been set by this test yet; the nine rows 0 to 8 are on, the same set as
    // for 999 below.
    EXPECT_EQ(set_flags(NAD_PAGE_EC5, NAD_EC5_ROW_FLAGS).size(), 9u);
    struct Case {
        int app;
        std::set<int> expected;
    };
    // Row 7 is the clause section and the rows before it are the table sections. 73 and 76 leave 7
    // alone, 220 gives 0 to 6, 242 adds 8 to those, and 999 has the full set.
    const Case cases[] = {{73, {7}},
                          {76, {7}},
                          {220, {0, 1, 2, 3, 4, 5, 6}},
                          {242, {0, 1, 2, 3, 4, 5, 6, 8}},
                          {999, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Case& c : cases) {
        // Without the reset a row switched on by the preceding case could pass for a result of
        // this one. The application number must then be in place before the flags are computed.
        Reset_NAD_State();
        application(c.app);
        Set_NAD_EC5_Row_Flags();
        EXPECT_EQ(set_flags(NAD_PAGE_EC5, NAD_EC5_ROW_FLAGS), c.expected) << c.app;
    }
}

TEST_F(Ec5Test, ClauseSectionAloneForTheTimberPrograms)
{
    // Set before the page is built, because the application decides which sections appear: without
    // this call the page has nine pictures, as the next test shows.
    application(74);
    b.mode_flag = 0;
    Edit_NAD_EC5_Page(n, &b, 1);
    EXPECT_TRUE(pictures().empty());
    const ScrollAreaItem* heading = bound(&NAD_Page_State(NAD_PAGE_EC5).expanded[7], SCROLL_CHECKBOX);
    ASSERT_NE(heading, nullptr);
    // 20 is the top of the section, and the second number is the offset inside it, so the heading
    // lies at 35.
    EXPECT_EQ(heading->y1, 20 + 15);
    // Twelve partial factors from A+144, 18 apart; kcr rows without NA-DE.
    EXPECT_EQ(bound(&b.gamma_m_solid, SCROLL_NUMBER)->y1, 20 + 144);
    // The twelfth factor is eleven steps below the first: 144 + 11 * 18 = 342, which puts it at
    // 362.
    EXPECT_EQ(bound(&b.gamma_m_accidental, SCROLL_NUMBER)->y1, 20 + 342);
    EXPECT_EQ(bound(&b.kcr_other, SCROLL_NUMBER)->y1, 20 + 401);
    // Without a type argument bound() accepts an item of any kind, so null means that the row is
    // absent altogether, not merely shown without a number field.
    EXPECT_EQ(bound(&b.na4), nullptr);

    NAD_EC5* active = Get_Active_NAD_EC5();
    // Setting b.mode_flag does not reach the print, so the mode is cleared in the active block
    // too.
    active->mode_flag = 0;
    const std::string out = print_with(Print_NAD_EC5_Parameters);
    // Position 0 is required, not just a match somewhere: nothing may be printed before the clause
    // table.
    EXPECT_EQ(out.find("\n#SETFLAGS\n 896\n\n#SETMARGINS\n 1 0 0\n\n#DAD_RESERVE\n 6\n#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n"
                       " 12 42\n Kapitel      Wert                          Bedeutung\n"),
              0u);
    EXPECT_FALSE(has(out, "Ausgewählte Nachweisparameter"));
}

TEST_F(Ec5Test, TablePicturesAndTheirSubRectangles)
{
    Edit_NAD_EC5_Page(n, &b, 1);
    std::vector<const ScrollAreaItem*> pics = pictures();
    ASSERT_EQ(pics.size(), 9u);
    // Material factors: the section below the program line (y 45), picture 1
    // at (16, 58), 368 x 130.
    EXPECT_EQ(pics[0]->x1, 16);
    EXPECT_EQ(pics[0]->y1, 45 + 13);
    EXPECT_EQ(pics[0]->x2 - pics[0]->x1, 368);
    EXPECT_EQ(pics[0]->y2 - pics[0]->y1, 130);
    // The user pointer carries the picture number itself, not an address. Numbers start at 1, so
    // null can stand for no picture.
    EXPECT_EQ(reinterpret_cast<intptr_t>(pics[0]->user), 1);
    // Cleared so that the count of 1 below covers this single call.
    plat_draw_log_clear();
    Draw_EC5_Table_Picture(100, 200, 476, 357, reinterpret_cast<void*>(intptr_t{6}));
    // The source rectangle is 375 wide and 696 - 540 = 156 high. The target has the same size, 475
    // - 100 and 356 - 200, so the part is drawn unscaled; its lower right corner is one less than
    // the 476 and 357 passed in.
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "EC5TamplNads.bmp\" 0 540 375 696 100 200 475 356"), 1);
    plat_draw_log_clear();
    // Null is number 0 and 10 is one past the ninth picture. Both ends of the range must draw
    // nothing.
    Draw_EC5_Table_Picture(0, 0, 10, 10, nullptr);
    Draw_EC5_Table_Picture(0, 0, 10, 10, reinterpret_cast<void*>(intptr_t{10}));
    EXPECT_TRUE(plat_draw_log().empty());
    // The modification factors: kmod of class i and service class j.
    const ScrollAreaItem* kmod = bound(&b.kmod[4][2], SCROLL_NUMBER);
    // The section starts at 45 + 263 = 308, so the field for [4][2] is expected at x 202 and y 308
    // + 86 + 72 = 466. The 72 equals four rows of 18.
    const int Y = 45 + 263;
    EXPECT_EQ(kmod->x1, 94 + 108);
    EXPECT_EQ(kmod->y1, Y + 86 + 72);
}

TEST_F(Ec5Test, CrackFactorCheckBoxSwitchesTheModeAndFreezesTheFields)
{
    b.mode_flag = 1;
    // Choice 1 leaves the kcr fields open for editing; choice 2 freezes them.
    b.kcr_choice = 1;
    Edit_NAD_EC5_Page(n, &b, 1);
    EXPECT_EQ(*bound(&b.kcr_solid)->enable, 1);
    // Found by its callback, since the box shows a derived value: choice 1 reads as 0 and choice 2
    // as 1. Being a lambda, it can look the box up afresh after the page has been built again.
    auto crack_box = [&]() -> const ScrollAreaItem* {
        for (const auto& it : items())
            if (it->type == SCROLL_CHECKBOX && it->on_int == Set_EC5_Crack_Factor_Mode) return it.get();
        return nullptr;
    };
    const ScrollAreaItem* box = crack_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(*box->value, 0);
    EXPECT_EQ(click(box), 1);
    EXPECT_EQ(b.kcr_choice, 2);
    // The page is built again before the enable flags are checked, so they are seen for the new
    // choice.
    Edit_NAD_EC5_Page(n, &b, 1);
    EXPECT_EQ(*bound(&b.kcr_solid)->enable, 0);
    EXPECT_EQ(*bound(&b.kcr_other)->enable, 0);
    // A frozen field opens no editor, so the scripted 0.5 is not taken and click() discards it.
    // The zero result and the unchanged number are checked separately.
    EXPECT_EQ(click(bound(&b.kcr_solid, SCROLL_NUMBER), 0.5), 0);
    EXPECT_NE(b.kcr_solid, 0.5);
    EXPECT_EQ(*crack_box()->value, 1);
}

TEST_F(Ec5Test, PrintWithoutNaDeEndsWithTheShortCrackTable)
{
    NAD_EC5* a = Get_Active_NAD_EC5();
    a->mode_flag = 0;
    // Values with a known printed form: 1.3 must appear as 1.30, and na1 = 1 as "anwenden".
    a->gamma_m_solid = 1.3;
    a->na1 = 1;
    const std::string out = print_with(Print_NAD_EC5_Parameters);
    EXPECT_TRUE(has(out, "#SHOWTABLE\n1 3 0\n Ausgewählte Nachweisparameter des nationalen Anhangs\n Deutschland\n \n"
                         " DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n0 0 0 0 0\n"));
    EXPECT_TRUE(has(out, " 2.3.1.2(2)P  Tabelle NA.1 anwenden         Zuordnung von Einwirkungen zu Klassen der "
                         "Lasteinwirkungsdauer\n\n 2.4.1                                      Teilsicherheitsbeiwerte\n"
                         " Tab. 2.3     └╬\\M╬r = 1.30                     Vollholz\n"));
    const std::string end =
        "Nagelplatten\n\n\n#END_OF_TEXT\n#SHOWTABLE\n0 1 2\n Rissfaktor\n"
        " Rissfaktor k╬\\cr╬r zur Festlegung der effektiven Querschnittsbreite\n"
        " bei der Ermittlung der Schubspannungen aus Querkraft\n0 0 -1 -1 0\n"
        " k╬\\cr╬r = 0.67   für Voll- und Brettschichtholz\n"
        " k╬\\cr╬r = 1.00   sonst                         \n#END_OF_TEXT\n\n\n#END_OF_TEXT\n";
    // With a shorter output the unsigned difference below would wrap around and substr would
    // throw, so the test stops here first.
    ASSERT_GE(out.size(), end.size());
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

TEST_F(Ec5Test, PrintWithNaDeSwitches)
{
    NAD_EC5* a = Get_Active_NAD_EC5();
    // Each switch has its own trace in the text: na4 = 1 prints "anwenden", na15 = 0 "nicht
    // anwenden", kcr_choice = 2 prints the formula 2.5/fv,k in place of a number, and the
    // deflection limits 250 and 125 become l/250 and l/125.
    a->mode_flag = 1;
    a->na4 = 1;
    a->na15 = 0;
    a->na20 = 1;
    a->kcr_choice = 2;
    a->sls_check3 = 2;
    a->deflection[2][0] = 250;
    a->deflection[2][1] = 125;
    const std::string out = print_with(Print_NAD_EC5_Parameters);
    EXPECT_TRUE(has(out, " 3.1.3        Tabelle NA.4 anwenden         Modifikationsbeiwerte\n\n"));
    EXPECT_TRUE(has(out, " 8.3.2        Tabelle NA.15 nicht anwenden  f╬\\ax╬r, f╬\\head╬r für profilierte Nägel\n\n"));
    EXPECT_TRUE(has(out, " 9.2.4.2      Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln\n (NA.20)  \n"));
    EXPECT_TRUE(has(out, " w╬\\net,fin╬r      l/250    l/125\n#END_OF_TEXT\n"));
    EXPECT_TRUE(has(out, " k╬\\cr╬r = 2.5/fv,k   für Brettschichtholz\n"));
    EXPECT_TRUE(has(out, " quasiständiger Kombination\n gemäß NAD Deutschland Änderung A1, (NA.A1)\n0 0 0 0 0\n"));
    // The crack table came with k5: not again after the clause table.
    EXPECT_EQ(out.find("Rissfaktor\n"), out.rfind("Rissfaktor\n"));
    const std::string end = " (NA.7)  \n\n#END_OF_TEXT\n\n\n#END_OF_TEXT\n";
    EXPECT_EQ(out.substr(out.size() - end.size()), end);
}

// The same split as in the EC5 fixture: b6 and b9 belong to the pages, the prints read the active
// blocks.
class Ec69Test : public PageTest {
protected:
    NAD_EC6 b6{};
    NAD_EC9 b9{};
    void SetUp() override
    {
        PageTest::SetUp();
        Init_NAD_EC6(&b6);
        Init_NAD_EC9(&b9);
        plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    }
};

TEST_F(Ec69Test, MasonryRowsByApplication)
{
    // An application the registry does not hold: persistent and
    // serviceability rows only.
    Edit_NAD_EC6_Page(n, &b6, 1);
    EXPECT_EQ(bound(&b6.gamma_m[0], SCROLL_NUMBER)->y1, 127);
    EXPECT_EQ(bound(&b6.gamma_m[0], SCROLL_NUMBER)->x1, 106);
    EXPECT_EQ(bound(&b6.gamma_m[1]), nullptr);
    EXPECT_EQ(bound(&b6.gamma_m[2]), nullptr);
    // With rows 1 and 2 absent, row 3 moves up directly below row 0: one row of 18 plus a gap of
    // 7, so 152.
    EXPECT_EQ(bound(&b6.gamma_m[3], SCROLL_NUMBER)->y1, 127 + 18 + 7);
    std::string out = print_with(Print_NAD_EC6_Parameters);
    // The title is built by the same call the norm tables use, so the test depends on its place in
    // the output and not on its wording.
    EXPECT_TRUE(has(out, "#SHOWTABLE\n0 0 1\n " + std::string(Build_Norm_Designation(22, 0, 0)) +
                             "\n0 0 -1 -1\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n\n#SETMARGINS\n 1 0 0\n"));
    EXPECT_TRUE(has(out, " 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n"));
    EXPECT_TRUE(has(out, " 2.4.4        └╬\\M╬r = "));
    EXPECT_FALSE(has(out, "außergewöhnliche Bemessungssituation"));

    Reset_NAD_State();
    application(94);
    Edit_NAD_EC6_Page(n, &b6, 1);
    // Rows 1 and 2 now take their places: 127 + 2 * 18 = 163, and row 3 follows at 188 with the
    // same gap.
    EXPECT_EQ(bound(&b6.gamma_m[2], SCROLL_NUMBER)->y1, 163);
    EXPECT_EQ(bound(&b6.gamma_m[3], SCROLL_NUMBER)->y1, 163 + 18 + 7);
    // Fetched after the reset; the factor set here is the one the print must show as 1.30.
    NAD_EC6* a = Get_Active_NAD_EC6();
    a->gamma_m[1] = 1.3;
    out = print_with(Print_NAD_EC6_Parameters);
    EXPECT_TRUE(has(out, "              └╬\\M╬r = 1.30                     - außergewöhnliche Bemessungssituation\n"));
    EXPECT_TRUE(has(out, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n Deutschland\n"));
}

TEST_F(Ec69Test, AluminiumPageAndPrint)
{
    Edit_NAD_EC9_Page(n, &b9, 1);
    // Three rows of 18 and a gap of 3 push 6.2 down from 105 to 162, the base for the connection
    // rows below.
    EXPECT_EQ(text_item("6.2")->y1, 105 + 3 * 18 + 3);
    EXPECT_NE(bound(&b9.gamma_mp_ser, SCROLL_NUMBER), nullptr);
    EXPECT_EQ(bound(&b9.gamma_mp, SCROLL_NUMBER)->y1, 162 + 109);

    // Without a0: 6.2 at 83 and no connection rows, even with a2.
    Reset_NAD_State();
    // The ten words stand for EC0 to EC9, so the last one belongs to this page: its first flag is
    // off, the other two are on.
    application(50, "1 1 1 1 1 1 1 1 1 011");
    Edit_NAD_EC9_Page(n, &b9, 1);
    EXPECT_EQ(text_item("6.2")->y1, 83);
    EXPECT_EQ(bound(&b9.gamma_m0), nullptr);
    EXPECT_EQ(bound(&b9.gamma_mp), nullptr);
    EXPECT_EQ(bound(&b9.c, SCROLL_NUMBER)->y1, 83 + 23);

    NAD_EC9* a = Get_Active_NAD_EC9();
    a->c = 10.0;
    const std::string out = print_with(Print_NAD_EC9_Parameters);
    // The complete output is compared, which also proves that no row of a switched-off group is
    // printed.
    EXPECT_EQ(out, "\n#SETFLAGS\n 896\n\n#DAD_RESERVE\n 6\n#SHOWTABLE\n0 0 1\n " +
                       std::string(Build_Norm_Designation(29, 0, 0)) +
                       "\n0 0 -1 -1\n#END_OF_TEXT\n\n#SETYPOS\n 1 -0.5\n#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n"
                       " Kapitel      Wert                          Bedeutung\n"
                       " 6.2.1(5)     Beanspruchbark. d. Querschn.\n"
                       "              C       = 10.00               Konstante, ANMERKUNG 2                  \n"
                       "\n#END_OF_TEXT\n");
}

TEST_F(Ec69Test, AluminiumConnectionsInThePrint)
{

    NAD_EC9* a = Get_Active_NAD_EC9();
    a->gamma_mp_ser = 1.0;
    const std::string out = print_with(Print_NAD_EC9_Parameters);
    EXPECT_TRUE(has(out, " 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n"));
    EXPECT_TRUE(has(out, "              └╬\\Mp,ser╬r = 1.00                Bolzen im GZ d. Gebrauchst.             \n"));
    EXPECT_FALSE(has(out, ", NA "));
    EXPECT_FALSE(has(out, "Ausgewählte"));
    // A null stream must simply be survived: these three calls pass by returning.
    Print_NAD_EC9_Parameters(nullptr);
    Print_NAD_EC6_Parameters(nullptr);
    Print_NAD_EC5_Parameters(nullptr);
    Edit_NAD_EC9_Page(n, nullptr, 1);
    EXPECT_TRUE(items().empty());
}

}  // namespace
