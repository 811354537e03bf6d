// The page framework and the EN 1992 page: row forms, row flags by
// application, read-only builds, collapsing sections, mode selectors that move
// their field, the NA-DE switch and bad arguments.
#include "nadpages/nadec2page.h"

#include <set>

#include "nad/nadec2.h"
#include "pagetest.h"

namespace {

// Works on its own block b, but on the one static EC2 page state. Flags and expanded sections
// changed by a build or a click therefore carry over to the next build within a test.
class Ec2PageTest : public PageTest {
protected:
    NAD_EC2 b{};
    void SetUp() override
    {
        PageTest::SetUp();
        Init_NAD_EC2(&b);
    }
    // Points into the live page state, so it shows the flags of the latest build or
    // Set_NAD_EC2_Row_Flags call.
    const int32_t* flags() { return NAD_Page_State(NAD_PAGE_EC2).flags; }
    std::set<int> set_flags()
    {
        std::set<int> r;
        for (int k = 0; k < NAD_EC2_ROW_FLAGS; ++k)
            if (flags()[k]) r.insert(k);
        return r;
    }
    // Section headings: the check boxes bound to the page's expanded flags.
    int heading_y(int section)
    {
        // Found by the address of the expanded flag, so the tests don't depend on the heading's
        // wording.
        const ScrollAreaItem* it = bound(&NAD_Page_State(NAD_PAGE_EC2).expanded[section], SCROLL_CHECKBOX);
        return it ? it->y1 : -1;
    }
};

TEST_F(Ec2PageTest, RowFormsLayTheirRectanglesAndAnswerTheNextLine)
{
    NADPageState& s = NAD_Page_State(NAD_PAGE_EC2);
    // Sets the colours and fonts first; the rectangles are compared with s.highlight, and form C
    // compares its font with s.font_small.
    NAD_Page_Begin(s, 1);
    struct Case {
        NADRowForm form;
        int height, font;
        int top, bottom, next;
    };
    // All rows lie at y 100. Height 1 in form B counts as 2 (90..102), and form C with font 4098
    // starts at 92 instead of 90. Height 0 draws nothing, so its zeros for top and bottom are
    // never compared.
    const Case cases[] = {
        {NAD_ROW_A, 23, 4096, 95, 123, 123},  {NAD_ROW_A, 0, 4096, 0, 0, 100},
        {NAD_ROW_B, 1, 4096, 90, 102, 102},   {NAD_ROW_B, 0, 4096, 0, 0, 100},
        {NAD_ROW_B, 30, 4096, 90, 130, 130},  {NAD_ROW_C, 1, 4098, 92, 102, 102},
        {NAD_ROW_C, 20, 4096, 90, 120, 120},
    };
    for (const Case& c : cases) {
        // Empties the area, so that the rectangles collected below belong to this case alone.
        Clear_Scroll_Area(n);
        EXPECT_EQ(Add_NAD_Page_Row(c.form, s, n, 100, c.height, "(1)", "", "Text", c.font), c.next);
        std::vector<const ScrollAreaItem*> rects;
        for (const auto& it : items())
            if (it->type == SCROLL_FILLED) rects.push_back(it.get());
        if (c.height == 0) {
            EXPECT_TRUE(rects.empty()) << c.form;
        } else {
            ASSERT_EQ(rects.size(), 2u) << c.form << " " << c.height;
            EXPECT_EQ(rects[0]->x1, 4);
            EXPECT_EQ(rects[0]->x2, 56);
            EXPECT_EQ(rects[1]->x1, 200);
            EXPECT_EQ(rects[1]->x2, 382);
            for (const ScrollAreaItem* r : rects) {
                EXPECT_EQ(r->y1, c.top) << c.form << " " << c.height;
                EXPECT_EQ(r->y2, c.bottom) << c.form << " " << c.height;
                EXPECT_EQ(r->colour, s.highlight);
            }
        }
        // The empty symbol is skipped; clause and explanation at x 10 and 206.
        ASSERT_NE(text_item("(1)"), nullptr);
        EXPECT_EQ(text_item("(1)")->x1, 10);
        EXPECT_EQ(text_item("Text")->x1, 206);
        EXPECT_EQ(text_item(""), nullptr);
    }
    EXPECT_EQ(s.highlight, Nearest_RGB_Color(234, 255, 251));
    EXPECT_EQ(s.heading, Nearest_RGB_Color(205, 254, 244));
    EXPECT_EQ(s.line, Nearest_RGB_Color(130, 130, 130));
}

TEST_F(Ec2PageTest, RowFlagsByApplication)
{
    // No registry entry for the job's application: every row.
    Set_NAD_EC2_Row_Flags();
    // With no registry entry the framework asks NAD_Row_Visible for each row and the page's own
    // table isn't used.
    EXPECT_EQ(set_flags().size(), 33u);

    struct Case {
        int app;
        std::set<int> expected;
    };
    // The page's own table by application number. 115 differs from 114 only by rows 25 and 26.
    // Each set holds exactly one of the flags 30 and 31: 31 for 114 and 115, 30 for the others.
    const Case cases[] = {
        {114, {0, 1, 2, 3, 10, 11, 17, 18, 21, 24, 31}},
        {115, {0, 1, 2, 3, 10, 11, 17, 18, 21, 24, 25, 26, 31}},
        {56, {0, 1, 2, 3, 4, 10, 14, 18, 24, 26, 30}},
        {84, {0, 1, 2, 3, 4, 10, 11, 12, 14, 17, 18, 24, 25, 27, 28, 30}},
        {999, {0, 2, 30}},
    };
    for (const Case& c : cases) {
        Reset_NAD_State();
        application(c.app);
        Set_NAD_EC2_Row_Flags();
        EXPECT_EQ(set_flags(), c.expected) << c.app;
    }
}

TEST_F(Ec2PageTest, FlagStringsWithoutMemberOrBridgeRows)
{
    // EC2 (third word) shows rows 0, 1 and 5 and ends before position 30.
    const std::string words = "1 1 110001 1 1 1 1 1 1 1";
    application(115, words);
    Set_NAD_EC2_Row_Flags();
    // Rows 0, 1 and 5 come from the ones in "110001". The string has no character for 30 or 31, so
    // the application decides: 115 gets 31, and 50 gets 30 below.
    EXPECT_EQ(set_flags(), (std::set<int>{0, 1, 5, 31}));
    Reset_NAD_State();
    application(50, words);
    Set_NAD_EC2_Row_Flags();
    EXPECT_EQ(set_flags(), (std::set<int>{0, 1, 5, 30}));
    // Position 31 given: no member rows added.
    Reset_NAD_State();
    // 31 zeros and a one reach position 31, so the string decides on its own and flag 30 stays off
    // for application 50.
    application(50, "1 1 " + std::string(31, '0') + "1 1 1 1 1 1 1 1");
    Set_NAD_EC2_Row_Flags();
    EXPECT_EQ(set_flags(), (std::set<int>{31}));
}

TEST_F(Ec2PageTest, ReadOnlyPageHasTheSameItemsAndTakesNoClick)
{
    Edit_NAD_EC2_Page(n, &b, 0);
    const std::string read_only = layout();
    const NAD_EC2 before = b;
    int tried = 0;
    for (size_t i = 0; i < items().size(); ++i) {
        const ScrollAreaItem* it = items()[i].get();
        if (it->type != SCROLL_NUMBER && it->type != SCROLL_RADIO && it->type != SCROLL_CHECKBOX) continue;
        // Section headings are bound to heading_enable and stay clickable on a read-only page, so
        // they are left out of the refused clicks.
        if (it->type == SCROLL_CHECKBOX && it->enable == &NAD_Page_State(NAD_PAGE_EC2).heading_enable) continue;
        EXPECT_EQ(click(it, 7.25), 0) << it->x1 << " " << it->y1;
        ++tried;
    }
    // Guards against a loop that skipped everything and so passed without trying a click.
    EXPECT_GT(tried, 150);
    EXPECT_EQ(bytes_of(b), bytes_of(before));
    EXPECT_EQ(plat_journal_find("SHORTEDIT", nullptr), 0);

    Edit_NAD_EC2_Page(n, &b, 1);
    // Only the explanations shown on a read-only page differ.
    std::string editable = layout();
    // The read-only page adds explanatory texts, so the two layouts can't be compared as a whole
    // here; the next test does that for an application without these rows.
    EXPECT_NE(read_only.find("für die Anforderungsklasse S4"), std::string::npos);
    EXPECT_EQ(editable.find("für die Anforderungsklasse S4"), std::string::npos);
    EXPECT_EQ(click(bound(&b.gamma_c[0], SCROLL_NUMBER), 1.35), 1);
    EXPECT_DOUBLE_EQ(b.gamma_c[0], 1.35);
    EXPECT_EQ(click(bound(&b.alpha_cc, SCROLL_NUMBER), 0.9), 1);
    EXPECT_DOUBLE_EQ(b.alpha_cc, 0.9);
    // A radio button writes its option number into the selector, here 2.
    EXPECT_EQ(click(bound(&b.sel_k2, SCROLL_RADIO, 2)), 1);
    EXPECT_EQ(b.sel_k2, 2);
}

TEST_F(Ec2PageTest, SameItemSetReadOnlyAndEditableOnAPageWithoutReadOnlyTexts)
{
    // The table for 114 contains neither flag 6 nor flag 19, so the rows with extra read-only
    // texts are missing and both layouts must be equal.
    application(114);  // no cover rows (k6), no slenderness factors (k19)
    Edit_NAD_EC2_Page(n, &b, 0);
    const std::string read_only = layout();
    Edit_NAD_EC2_Page(n, &b, 1);
    EXPECT_EQ(layout(), read_only);
}

TEST_F(Ec2PageTest, CollapsingASectionMovesTheLaterOnesUp)
{
    Edit_NAD_EC2_Page(n, &b, 1);
    const int fire = heading_y(1), bridge = heading_y(2);
    EXPECT_EQ(heading_y(0), 20);
    // An open section puts its first row 60 below its heading, here at 80, so the fire heading has
    // to lie lower than that.
    ASSERT_GT(fire, 80);
    ASSERT_NE(bound(&b.gamma_c_sls), nullptr);
    // The fire section starts collapsed: the bridge heading 30 below it.
    EXPECT_EQ(bridge, fire + 30);
    EXPECT_EQ(bound(&b.gamma_m_fi), nullptr);

    EXPECT_EQ(click(bound(&NAD_Page_State(NAD_PAGE_EC2).expanded[0], SCROLL_CHECKBOX)), 1);
    Edit_NAD_EC2_Page(n, &b, 1);
    // A collapsed section takes up 30: the first heading stays at 20 and the fire heading follows
    // at 50.
    EXPECT_EQ(heading_y(1), 50);
    // The bridge heading moves up by the same distance as the fire heading, since nothing between
    // the two has changed.
    EXPECT_EQ(heading_y(2), bridge - (fire - 50));
    EXPECT_EQ(bound(&b.gamma_c_sls), nullptr);
    EXPECT_NE(bound(&b.gamma_c_bridges[0]), nullptr);

    // Opening the fire section puts its rows between the two headings.
    EXPECT_EQ(click(bound(&NAD_Page_State(NAD_PAGE_EC2).expanded[1], SCROLL_CHECKBOX)), 1);
    Edit_NAD_EC2_Page(n, &b, 1);
    const ScrollAreaItem* gm = bound(&b.gamma_m_fi);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->y1, 50 + 60 + 21);  // first row "2.3" (21), then "(2)"
    // The field is bound to the flag that is never set, so it stays read-only on an editable page
    // too.
    EXPECT_EQ(gm->enable, &NAD_Page_State(NAD_PAGE_EC2).never);
    EXPECT_GT(heading_y(2), gm->y1);
}

TEST_F(Ec2PageTest, ModeSelectorMovesItsFieldAndChangesItsFormat)
{
    // Set before the build, because the layout is worked out from the selector and the field
    // stands beside the chosen option.
    b.sel_v_min = 1;
    Edit_NAD_EC2_Page(n, &b, 1);
    const ScrollAreaItem* f = bound(&b.v_min_x, SCROLL_NUMBER);
    ASSERT_NE(f, nullptr);
    const int y = f->y1;
    EXPECT_EQ(f->x1, 136);
    EXPECT_EQ(f->text, "%5.3f");
    EXPECT_EQ(click(bound(&b.sel_v_min, SCROLL_RADIO, 2)), 1);
    EXPECT_EQ(b.sel_v_min, 2);
    Edit_NAD_EC2_Page(n, &b, 1);
    f = bound(&b.v_min_x, SCROLL_NUMBER);
    // Option 2 lies 18 below option 1. The field moves there, starts 15 further left and shows
    // four decimals instead of three. This happens only at the rebuild, not at the click.
    EXPECT_EQ(f->y1, y + 18);
    EXPECT_EQ(f->x1, 121);
    EXPECT_EQ(f->text, "%6.4f");

    // The torsion row follows the mode of nu (shear); its own options are
    // never editable.
    b.sel_nu = 1;
    Edit_NAD_EC2_Page(n, &b, 1);
    const int torsion = bound(&b.nu_torsion_x, SCROLL_NUMBER)->y1;
    std::vector<const ScrollAreaItem*> radios;
    // Both rows bind their options to sel_nu, so the four buttons come in layout order: 0 and 1
    // belong to shear, 2 and 3 to torsion.
    for (const ScrollAreaItem* it : all_bound(&b.sel_nu)) radios.push_back(it);
    ASSERT_EQ(radios.size(), 4u);
    EXPECT_EQ(click(radios[3]), 0);  // the torsion row's option 2
    EXPECT_EQ(b.sel_nu, 1);
    EXPECT_EQ(click(radios[1]), 1);  // the shear row's option 2
    EXPECT_EQ(b.sel_nu, 2);
    Edit_NAD_EC2_Page(n, &b, 1);
    // Choosing option 2 in the shear row also moves the torsion field down by 18, as both rows
    // read the same selector.
    EXPECT_EQ(bound(&b.nu_torsion_x, SCROLL_NUMBER)->y1, torsion + 18);
    EXPECT_NE(text_item("= Funktion von x"), nullptr);
}

TEST_F(Ec2PageTest, NaDeSwitchShowsTheAnnexRulesAndHoldsKAndKm)
{
    // The values 0.8 and 0.9 differ from 1.0 on purpose: building the page with the switch on
    // writes 1.0 into the block itself, before any click.
    b.mode_flag = 1;
    b.k_high_strength = 0.8;
    b.km_high_strength = 0.9;
    b.sel_lambda_lim = 2;
    b.sel_as_min_beams = 2;
    b.sel_rho_w_min = 1;
    b.sel_as_vmin_walls = 1;
    Edit_NAD_EC2_Page(n, &b, 1);
    EXPECT_EQ(b.k_high_strength, 1.0);
    EXPECT_EQ(b.km_high_strength, 1.0);
    NADPageState& s = NAD_Page_State(NAD_PAGE_EC2);
    // Fire section collapsed at the start: open it.
    s.expanded[1] = 1;
    Edit_NAD_EC2_Page(n, &b, 1);
    EXPECT_EQ(bound(&b.k_high_strength)->enable, &s.never);
    EXPECT_EQ(bound(&b.km_high_strength)->enable, &s.never);
    EXPECT_EQ(bound(&b.lambda_lim_x), nullptr);      // only "s. NA-DE"
    EXPECT_EQ(bound(&b.as_min_beams_x), nullptr);    // function: "s. NA-DE"
    EXPECT_NE(bound(&b.rho_w_min_x), nullptr);       // constant: the field
    EXPECT_EQ(bound(&b.kp), nullptr);
    int count = 0;
    for (const auto& it : items()) count += it->type == SCROLL_TEXT && it->text == "s. NA-DE";
    // Only texts that are exactly "s. NA-DE" count. The constant mode chosen for rho_w_min keeps
    // its field and adds none.
    EXPECT_EQ(count, 3);  // 5.8.3.1, 9.2.1.1 and 12.6.3
}

TEST_F(Ec2PageTest, PicturesOfThePackageByName)
{
    Edit_NAD_EC2_Page(n, &b, 1);
    std::set<std::string> names;
    for (const auto& it : items()) {
        if (it->type != SCROLL_PICTURE) continue;
        std::string t = it->text;
        // Cuts off the data folder, so the names compare equal whether the path is complete or
        // just "NAD\name". The set also removes pictures used more than once.
        names.insert(t.substr(t.rfind("NAD\\")));
        // The pictures fill the explanation column, from its text position to the right edge of
        // the highlighted rectangle.
        EXPECT_EQ(it->x1, 206);
        EXPECT_EQ(it->x2, 382);
    }
    EXPECT_EQ(names, (std::set<std::string>{"NAD\\NAD_Func1.bmp", "NAD\\NAD_Func2a.bmp", "NAD\\NAD_Func2b.bmp",
                                           "NAD\\NAD_Func2c.bmp", "NAD\\NAD_Func2d.bmp", "NAD\\NAD_Func3a.bmp",
                                           "NAD\\NAD_Func3b.bmp", "NAD\\NAD_Func5.bmp", "NAD\\NAD_Func6.bmp",
                                           "NAD\\NAD_Func7a.bmp", "NAD\\NAD_Func7b.bmp", "NAD\\NAD_Func8.bmp"}));
    // 5.8.3.1: the picture from 13 to 28 pixels below the selector line.
    const ScrollAreaItem* lim = bound(&b.sel_lambda_lim, SCROLL_RADIO, 1);
    for (const auto& it : items())
        if (it->type == SCROLL_PICTURE && it->text.find("Func8") != std::string::npos) {
            EXPECT_EQ(it->y1, lim->y1 + 13);
            EXPECT_EQ(it->y2, lim->y1 + 28);
        }
}

TEST_F(Ec2PageTest, NullBlockAndBadArea)
{
    Edit_NAD_EC2_Page(n, &b, 1);
    // Makes sure the area was filled, so that the empty area after the null block shows it was
    // really cleared.
    ASSERT_FALSE(items().empty());
    Edit_NAD_EC2_Page(n, nullptr, 1);
    EXPECT_TRUE(items().empty());
    // Area numbers 25 and -1 must be ignored without a crash and without adding items to the
    // test's own area, which is still empty from the null block.
    Edit_NAD_EC2_Page(25, &b, 1);
    Edit_NAD_EC2_Page(-1, &b, 1);
    EXPECT_TRUE(items().empty());
}

}  // namespace
