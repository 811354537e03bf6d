// The user-defined extremization dialog driven through the sheet script:
// the ticks it opens with, the lists the check type does not allow, the
// lists that apply to a rule and limit state, the reset to the standard
// values and the lines generated on confirmation. Factors are the norm
// values (DIN 1055-100 Tables A.2/A.3, EN 1990 Tables A1.1/A1.2(B),
// category A: psi_0 0.7, psi_1 0.5, psi_2 0.3; gamma_G 1.35 / 1.0,
// gamma_Q 1.5 / 0) written out by hand.
#include "editors/nchw_userextr.h"

#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_model.h"
#include "editors/nchw_settings.h"
#include "editors/tests/einw_fixture.h"
#include "editors/tests/nchw_fixture.h"
#include "forms/scrollarea.h"

#include <cstring>
#include <set>

namespace {

[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class UserExtrTest : public CombStateTest {
protected:
    void SetUp() override
    {
        CombStateTest::SetUp();
        Install_Scroll_Area_Services();
        UserExtr_ResetPlace();
        std::strcpy(type_.name, "Biegung EC2");
        type_.id = 41;
        type_.rule_mask = 1 | 2;
        type_.check_kind_mask = 1 | 2;
        type_.combination_mask = 1 | 2 | 4;
        type_.rule_default = 1;
        check_.check_type = &type_;
        extr_.owner = &check_;
        extr_.kind = 2;
        // G (action 1), Q of category A (action 2), a special load (action 3);
        // load cases 1 to 8 on them, 3 on Q and 7 on G.
        Comb_BeginActions(3);
        Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
        Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
        Comb_AddAction(3, "Anprall", 99, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(8);
        const int action_row[8] = {0, 1, 1, 0, 2, 1, 0, 1};
        for (int i = 0; i < 8; ++i)
            Comb_AddLoadCase(i + 1, "LF", action_row[i], 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
    }
    void TearDown() override
    {
        UserExtr_ResetPlace();
        Reset_Scroll_Areas();
        CombStateTest::TearDown();
    }
    void set_extr(int rule, int basis, int kind, int combination, std::initializer_list<int> refs)
    {
        extr_.rule = rule;
        extr_.basis = basis;
        extr_.check_kind = kind;
        extr_.combination = combination;
        extr_.lines.clear();
        for (int r : refs) {
            ExtremizationLine l;
            l.reference = r;
            l.psi_dom = 0.25;
            extr_.lines.push_back(l);
        }
    }
    static void choose(int code, const char* entry)
    {
        int x, y;
        ASSERT_EQ(UserExtr_ItemPoint(code, &x, &y), 1);
        plat_click_push(x, y);
        plat_menu_push(entry);
    }
    static std::set<int> selected_cases()
    {
        std::set<int> s;
        for (const RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
            if (lc.selected)
                s.insert(lc.number);
        return s;
    }
    static std::set<int> selected_actions()
    {
        std::set<int> s;
        for (const RuleActionRow& a : Comb_Lists().actions.rows)
            if (a.selected)
                s.insert(a.number);
        return s;
    }
    void expect_line(int i, int reference, double d, double s, double gs, double gi)
    {
        ASSERT_LT(i, extr_.line_count());
        const ExtremizationLine& l = extr_.lines[static_cast<size_t>(i)];
        EXPECT_EQ(l.reference, reference);
        EXPECT_DOUBLE_EQ(l.psi_dom, d) << "line " << reference;
        EXPECT_DOUBLE_EQ(l.psi_sub, s) << "line " << reference;
        EXPECT_DOUBLE_EQ(l.gamma_sup, gs) << "line " << reference;
        EXPECT_DOUBLE_EQ(l.gamma_inf, gi) << "line " << reference;
    }

    CheckTypeDef type_;
    CheckEntry check_;
    ExtremizationEntry extr_;
};

TEST_F(UserExtrTest, OpensWithTheTicksOfTheLines)
{
    // Load-case basis: exactly load cases 3 and 7 and their actions.
    set_extr(2, 1, 1, 1, {3, 7});
    Comb_Lists().actions.rows[2].selected = 1;  // left over from elsewhere
    Comb_Lists().load_cases.rows[0].selected = 1;
    EXPECT_EQ(UserExtr_Dialog(&check_, &extr_), 0);  // empty script: cancelled
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Generierung benutzerdefinierter Extremierungsvorschriften\""), 1);
    EXPECT_EQ(selected_cases(), (std::set<int>{3, 7}));
    EXPECT_EQ(selected_actions(), (std::set<int>{1, 2}));
    EXPECT_GE(plat_draw_log_find("pxText", "Auswahl der an der Extremierung beteiligten Lastfälle"), 1);
    // Cancelled: the extremization is as it was.
    EXPECT_EQ(extr_.rule, 2);
    ASSERT_EQ(extr_.line_count(), 2);
    EXPECT_EQ(extr_.lines[0].psi_dom, 0.25);

    // Action basis: the action of the line and every load case of it.
    set_extr(2, 0, 1, 1, {2});
    plat_key_push(27);  // Escape cancels
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(selected_actions(), (std::set<int>{2}));
    EXPECT_EQ(selected_cases(), (std::set<int>{2, 3, 6, 8}));
    EXPECT_GE(plat_draw_log_find("pxText", "Auswahl der an der Extremierung beteiligten Einwirkungen"), 1);
    EXPECT_EQ(extr_.line_count(), 1);

    // The sheet opens where the user left it.
    int ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;
    UserExtr_ViewRect(&ax1, &ay1, &ax2, &ay2);
    plat_drag_push(20, 10);
    UserExtr_Dialog(&check_, &extr_);
    UserExtr_ViewRect(&bx1, &by1, &bx2, &by2);
    EXPECT_EQ(bx1 - ax1, 20);
    EXPECT_EQ(by1 - ay1, 10);

    // Without a check type nothing opens.
    check_.check_type = nullptr;
    plat_journal_clear();
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
}

TEST_F(UserExtrTest, GeneratesTheLinesOfTheChoice)
{
    // Eurocode, ultimate, on load cases 3 (Q) and 7 (G), as opened.
    set_extr(2, 1, 1, 1, {3, 7});
    plat_code_push(PLAT_HELP_CODE);
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(plat_journal_find("HELP", "XNCHW_UDEFEXTR"), 1);
    EXPECT_EQ(extr_.rule, 2);
    EXPECT_EQ(extr_.basis, 1);
    EXPECT_EQ(extr_.check_kind, 1);
    ASSERT_EQ(extr_.line_count(), 2);
    expect_line(0, 3, 1.0, 0.7, 1.5, 0.0);
    expect_line(1, 7, 1.0, 1.0, 1.35, 1.0);

    // A click on load case 1 in the view adds it; the generated lines follow.
    RuleList_View().basis = 1;
    RuleList_View().rows_per_column = 14;
    int vx1, vy1, vx2, vy2;
    UserExtr_ViewRect(&vx1, &vy1, &vx2, &vy2);
    const RuleListEntry first = RuleList_Layout().front();
    plat_click_push(vx1 + first.x + 2, vy1 + first.y - 4);
    plat_release_push();
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(selected_cases(), (std::set<int>{1, 3, 7}));
    ASSERT_EQ(extr_.line_count(), 3);
    expect_line(0, 1, 1.0, 1.0, 1.35, 1.0);

    // Confirming with nothing selected: no lines.
    choose(USEREXTR_VIEW_MENU, "alle abwählen");
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_TRUE(selected_cases().empty());
    EXPECT_EQ(extr_.line_count(), 0);
    EXPECT_EQ(extr_.rule, 2);
}

TEST_F(UserExtrTest, EntriesTheCheckTypeDoesNotAllow)
{
    set_extr(2, 1, 1, 1, {3});
    struct Case {
        int code;
        const char* entry;
    };
    type_.combination_mask = 1 | 4;
    // "Brückenbau" without bit 32, "Gebrauchstauglichkeit" without bit 2
    // (kind mask 1), "häufig" without bit 2: the message, the value stays.
    const Case cases[] = {{USEREXTR_RULE, "Brückenbau"},
                          {USEREXTR_RULE, "DIN 18800"},
                          {USEREXTR_CHECK_KIND, "Gebrauchstauglichkeit"},
                          {USEREXTR_COMBINATION, "häufig"}};
    for (const Case& c : cases) {
        set_extr(2, 1, c.code == USEREXTR_COMBINATION ? 2 : 1, 1, {3});
        type_.check_kind_mask = c.code == USEREXTR_CHECK_KIND ? 1 : 3;
        plat_journal_clear();
        choose(c.code, c.entry);
        plat_code_push(USEREXTR_GENERATE);
        UserExtr_Dialog(&check_, &extr_);
        EXPECT_EQ(plat_journal_find("MSGBOX",
                                    "Rot dargestellte Listenelemente|sind im aktuellen Nachweis|Biegung EC2|"
                                    "nicht erlaubt!"),
                  1)
            << c.entry;
        EXPECT_EQ(extr_.rule, 2) << c.entry;
        EXPECT_EQ(extr_.check_kind, c.code == USEREXTR_COMBINATION ? 2 : 1) << c.entry;
        EXPECT_EQ(extr_.combination, 1) << c.entry;
    }
    // Allowed: taken without a message.
    set_extr(2, 1, 1, 1, {3});
    plat_journal_clear();
    choose(USEREXTR_RULE, "DIN1055-100");
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 0);
    EXPECT_EQ(extr_.rule, 1);
}

TEST_F(UserExtrTest, ListsFollowTheRuleAndLimitState)
{
    // DIN 1055-100, ultimate: the factor-pair list stands where the
    // combination list is; choosing 0.90 / 1.10 takes gamma_G of it.
    set_extr(1, 1, 1, 1, {3, 7});
    choose(USEREXTR_FACTOR_PAIR, "\xC0(G) = 0.90 / 1.10");
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(extr_.extra_1, 1);
    ASSERT_EQ(extr_.line_count(), 2);
    expect_line(0, 3, 1.0, 0.7, 1.5, 0.0);
    expect_line(1, 7, 1.0, 1.0, 1.1, 0.9);

    // Serviceability: the combination list replaces the factor pairs;
    // frequent gives psi_1 / psi_2 and gamma 1.
    choose(USEREXTR_CHECK_KIND, "Gebrauchstauglichkeit");
    choose(USEREXTR_COMBINATION, "häufig");
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(extr_.check_kind, 2);
    EXPECT_EQ(extr_.combination, 2);
    EXPECT_EQ(extr_.extra_1, 1);  // kept, though serviceability does not use it
    ASSERT_EQ(extr_.line_count(), 2);
    expect_line(0, 3, 0.5, 0.3, 1.0, 0.0);
    expect_line(1, 7, 1.0, 1.0, 1.0, 1.0);

    // Under DIN 18800 neither the check kind nor the combination applies.
    type_.rule_mask = 1 | 2 | 4;
    set_extr(1, 1, 1, 1, {3});
    plat_journal_clear();
    choose(USEREXTR_RULE, "DIN 18800");
    choose(USEREXTR_CHECK_KIND, "Gebrauchstauglichkeit");  // inactive: the menu never opens
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(extr_.rule, 4);
    EXPECT_EQ(extr_.check_kind, 1);
    EXPECT_EQ(plat_journal_find("SCRIPT-SKIP", "Gebrauchstauglichkeit"), 1);
}

TEST_F(UserExtrTest, ResetToTheStandardValues)
{
    // Defaults DIN 1055-100 on actions; the user changed to Eurocode.
    set_extr(1, 1, 1, 1, {3});
    extr_.rule_default = 1;
    extr_.basis_default = 0;
    extr_.check_kind_default = 1;
    extr_.combination_default = 1;
    extr_.extra_1 = 2;
    choose(USEREXTR_RULE, "Eurocode");
    plat_code_push(USEREXTR_RESET);
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(extr_.rule, 1);
    EXPECT_EQ(extr_.basis, 0);
    EXPECT_EQ(extr_.extra_1, 0);
    // Every action below kind 99 ticked: G and Q, not the special load.
    EXPECT_EQ(selected_actions(), (std::set<int>{1, 2}));
    ASSERT_EQ(extr_.line_count(), 2);
    expect_line(0, 1, 1.0, 1.0, 1.35, 1.0);
    expect_line(1, 2, 1.0, 0.7, 1.5, 0.0);
}

TEST_F(UserExtrTest, BridgeTypesWorkOnLoadCases)
{
    // A type that allows the bridge rule keeps the basis on load cases,
    // also for an extremization stored on actions.
    type_.rule_mask = 2 | 32;
    set_extr(2, 0, 1, 1, {2});
    choose(USEREXTR_BASIS, "Einwirkungen");  // locked: the menu never opens
    plat_code_push(USEREXTR_GENERATE);
    UserExtr_Dialog(&check_, &extr_);
    EXPECT_EQ(extr_.basis, 1);
    EXPECT_EQ(plat_journal_find("SCRIPT-SKIP", "Einwirkungen"), 1);
    // Load cases 2, 3, 6, 8 of action 2 were ticked: Q's lines on them.
    ASSERT_EQ(extr_.line_count(), 4);
    expect_line(0, 2, 1.0, 0.7, 1.5, 0.0);
}

}  // namespace
