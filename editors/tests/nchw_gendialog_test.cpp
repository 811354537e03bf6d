// The load-collective generation sheet: the takeover choice by the limits,
// generating into a check, storing a rule, cancelling, Esc during the
// generation, and the drag and drop of the grouping and state windows.
// Hand values: EN 1990 Table A1.2(B) as the default factor table gives it,
// gamma_G 1.35 / 1.00, gamma_Q 1.50 / 0, psi_0 of category A 0.7.
#include "editors/nchw_gendialog.h"

#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_editdialog.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_settings.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "forms/scrollarea.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

namespace {

class GenDialogTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        Install_Scroll_Area_Services();
        GenDialog_Reset();
        Set_Gen_Rule_Defaults(0, 0, 0, 1, 1);
        type_.collectives_allowed = 1;
        type_.rule_mask = 3;  // DIN 1055-100 and Eurocode
        type_.check_kind_mask = 3;
        type_.combination_mask = 7;
        std::strcpy(type_.name, "Biegung");
        check_->number = 1;
        Einw_SetName(check_->name, NCHW_CHECK_NAME, "Biegung");
        g_test = this;
    }
    void TearDown() override
    {
        g_test = nullptr;
        Reset_Scroll_Areas();
        GenDialog_Reset();
        Nchw_ResetPanels();
        NchwRuleTest::TearDown();
    }

    // One variable action (category A) with load cases 1..n in the
    // alternative group (0 none) and m imperfections.
    static void one_action(int n, int group_code, int m = 0)
    {
        Comb_BeginActions(1);
        Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(n);
        for (int i = 1; i <= n; ++i)
            Comb_AddLoadCase(i, "q", 0, group_code);
        Comb_BeginImperfections(m);
        for (int i = 1; i <= m; ++i)
            Comb_AddImperfection(i, "schief");
        Comb_FinishLists();
    }
    // n alternative load cases: each alone, unfavourable, is one collective (1.5).
    static void alternatives(int n) { one_action(n, 1); }
    // Permanent action 1 (load case 1), one or two variable actions of
    // category A (load cases 2, 3).
    static void permanent_and_variables(int variables)
    {
        if (variables == 1)
            publish({{1, 1, 0}, {2, 2, 0}});
        else
            publish({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}});
    }
    // A collective of the check with one line per given load case.
    void existing_collective(int number, std::initializer_list<int> cases)
    {
        CollectiveEntry* c = Nchw_AppendCollective(check_);
        c->number = number;
        Einw_SetName(c->name, NCHW_COLL_NAME, "von Hand");
        for (int lc : cases)
            c->lines.push_back({lc, 0, 1.0, 1.35, 1.35});
    }
    static void click(int item)
    {
        int x, y;
        GenDialog_ItemPoint(item, &x, &y);
        plat_click_push(x, y);
        plat_release_push();
    }
    // A click on a list and the entry chosen from it.
    static void choose(int item, const char* entry)
    {
        int x, y;
        GenDialog_ItemPoint(item, &x, &y);
        plat_click_push(x, y);
        plat_menu_push(entry);
        plat_release_push();
    }
    // Every field of the check's collectives and rules, as text.
    std::string snapshot() const
    {
        std::ostringstream s;
        s << check_->collective_count() << " collectives " << check_->rule_count() << " rules\n";
        for (const CollectiveEntry* c = check_->collectives.head; c; c = c->next) {
            s << '[' << c->name << "] " << c->number << ' ' << c->rule << ' ' << c->rule_default << ' ' << c->extra_1
              << ' ' << c->extra_2 << ' ' << c->check_kind << ' ' << c->check_kind_default << ' ' << c->combination
              << ' ' << c->combination_default << ' ' << c->extra_3 << ' ' << c->extra_4 << ' '
              << (c->owner == check_) << '\n';
            for (const CollectiveLine& l : c->lines)
                s << "  " << l.load_case << ' ' << l.line_flag << ' ' << l.psi << ' ' << l.gamma << ' ' << l.product
                  << '\n';
        }
        for (const GenRuleEntry* r = check_->rules.head; r; r = r->next) {
            s << '[' << r->name << "] " << r->number << ' ' << r->generated_count << ' ' << r->factor_definition << ' '
              << r->factor_selector << ' ' << r->superposition_rule << ' ' << r->check_kind << ' '
              << r->combination_type << ' ' << r->allow_without_imperfection << ' '
              << r->allow_several_imperfections << ' ' << r->imperfection_signs << ' ' << r->leading_unfavourable
              << ' ' << r->main_combinations << ' ' << (r->owner == check_) << '\n';
            for (const GenRuleLine& l : r->lines)
                s << "  " << l.kind << ' ' << l.number << ' ' << l.setting << ' ' << l.grouping << '\n';
            for (const auto* rows : {&r->case_factors, &r->action_factors, &r->imperfection_factors})
                for (const GenRuleFactorRow& f : *rows)
                    s << "  f " << f.number << ' ' << f.defined << ' ' << f.f[0] << ' ' << f.f[1] << ' ' << f.f[2]
                      << ' ' << f.f[3] << '\n';
        }
        return s.str();
    }
    std::vector<int> numbers() const
    {
        std::vector<int> v;
        for (const CollectiveEntry* c = check_->collectives.head; c; c = c->next)
            v.push_back(c->number);
        return v;
    }

    // Steps run at the scripted idle ticks while the sheet is open.
    std::vector<std::function<void()>> at_idle_;
    static void idle()
    {
        if (!g_test || g_test->at_idle_.empty()) return;
        auto step = g_test->at_idle_.front();
        g_test->at_idle_.erase(g_test->at_idle_.begin());
        step();
    }
    // Opens the generation sheet on the groupings tab with the steps of
    // at_idle_ run at its idle ticks; every step must have run by its end.
    void run_groupings_tab()
    {
        Set_CallSometimesFunc_to_PS(idle);
        plat_register_push(GD_TAB_GROUPINGS);
        plat_idle_push();
        Edit_Lkom_Generation(nullptr);
        Set_CallSometimesFunc_to_PS(nullptr);
        EXPECT_TRUE(at_idle_.empty());
    }
    static int slider_handle()
    {
        int h = -1;
        for (const std::string& line : plat_journal())
            std::sscanf(line.c_str(), "FIELD slider %d", &h);
        return h;
    }
    static void drag(int from_window, int index, int to_window)
    {
        int x, y, tx1, ty1, tx2, ty2;
        GenDialog_EntryPoint(from_window, index, &x, &y);
        GenDialog_WindowRect(to_window, &tx1, &ty1, &tx2, &ty2);
        plat_click_push(x, y);
        plat_move_push(x + 40, y + 5);
        plat_move_push((tx1 + tx2) / 2, (ty1 + ty2) / 2);
        plat_release_push();
    }

    static GenDialogTest* g_test;
};
GenDialogTest* GenDialogTest::g_test = nullptr;

TEST_F(GenDialogTest, TakeoverChoiceByTheLimits)
{
    struct Case {
        int rule_save, n, editing, storing;
        int over_stop, shown, now_red, store_shown, store_red, store, blocked;
    };
    const Case cases[] = {
        // Default limits: explicit 100, rule save 3000, stop 3000.
        {3000, 100, 0, 1, 0, 100, 0, 1, 0, 1, 0},
        {3000, 101, 0, 1, 0, 101, 1, 1, 0, 1, 0},
        {3000, 3000, 0, 1, 0, 3000, 1, 1, 0, 1, 0},
        {3000, 3001, 0, 1, 1, 3000, 1, 1, 1, 1, 1},
        {3000, 3, 1, 1, 0, 3, 0, 1, 0, 1, 0},   // editing a rule: store
        {3000, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0},   // storing forbidden by the caller
        {3000, 101, 0, 0, 0, 101, 1, 0, 0, 1, 1},
        {0, 3, 0, 1, 0, 3, 0, 0, 1, 0, 0},      // rule-save limit 0: no storing
        {0, 101, 0, 1, 0, 101, 1, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Set_Lkom_Limits(c.rule_save, 3000, 2000, 100);
        const GenTakeover t = GenDialog_Takeover(c.n, c.editing, c.storing);
        const std::string at = "n " + std::to_string(c.n) + " limit " + std::to_string(c.rule_save) + " editing " +
                               std::to_string(c.editing) + " storing " + std::to_string(c.storing);
        EXPECT_EQ(t.over_stop, c.over_stop) << at;
        EXPECT_EQ(t.shown_count, c.shown) << at;
        EXPECT_EQ(t.now_red, c.now_red) << at;
        EXPECT_EQ(t.store_shown, c.store_shown) << at;
        EXPECT_EQ(t.store_red, c.store_red) << at;
        EXPECT_EQ(t.store, c.store) << at;
        EXPECT_EQ(t.blocked, c.blocked) << at;
    }
}

TEST_F(GenDialogTest, GeneratingNowAppendsAndRenumbers)
{
    struct Case {
        int existing;
        bool tick_delete;
        std::vector<int> numbers;
        int deleted;
    };
    const Case cases[] = {
        {2, false, {1, 2, 3, 4, 5}, 0},
        {2, true, {1, 2, 3}, 1},
        {0, true, {1, 2, 3}, 0},  // no collectives: the delete option is inactive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.existing);
        while (check_->collectives.head) Nchw_FreeCollective(check_->collectives.head);
        Comb_ResetLists();
        alternatives(3);
        // Numbers 7 and 9 stand for collectives numbered by hand.
        if (c.existing) {
            existing_collective(7, {1});
            existing_collective(9, {2, 3});
        }
        plat_code_push(2);  // OK: generate
        if (c.tick_delete) click(GD_SUB_DELETE);
        choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");
        plat_code_push(1);  // OK of the sub-sheet
        Edit_Lkom_Generation(nullptr);

        const GenDialogOutcome o = GenDialog_LastOutcome();
        EXPECT_EQ(o.confirmed, 1);
        EXPECT_EQ(o.n, 3);
        EXPECT_EQ(o.store, 0);
        EXPECT_EQ(o.delete_existing, c.deleted);
        EXPECT_EQ(numbers(), c.numbers);
        EXPECT_EQ(check_->collective_count(), static_cast<int>(c.numbers.size()));
        EXPECT_EQ(check_->rule_count(), 0);
        EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
        // The new collectives: the generated names, owned by the check, each
        // one load case at 1.0 x 1.5.
        int k = 0;
        for (CollectiveEntry* e = check_->collectives.head; e; e = e->next) {
            EXPECT_EQ(e->owner, check_);
            if (std::strncmp(e->name, "LK ", 3) != 0) continue;
            ++k;
            ASSERT_EQ(e->lines.size(), 1u);
            EXPECT_EQ(e->lines[0].load_case, k);
            EXPECT_DOUBLE_EQ(e->lines[0].product, 1.5);
        }
        EXPECT_EQ(k, 3);
    }
}

TEST_F(GenDialogTest, StoringTheRuleKeepsTheCollectives)
{
    alternatives(3);
    existing_collective(1, {1});
    plat_code_push(2);
    click(GD_SUB_PREVIEW);  // the overview of the generated collectives, closed at once
    plat_code_push(1);
    plat_code_push(1);  // the initial choice for 3 collectives: store the rule
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "die generierten Lastkollektive"), 1);
    EXPECT_EQ(Nchw_Model().current_collective, nullptr);
    ASSERT_EQ(check_->rule_count(), 1);
    const GenRuleEntry* r = check_->rules.head;
    EXPECT_EQ(std::string(r->name), "Generierungsvorschrift 1      ");
    EXPECT_EQ(r->number, 1);
    EXPECT_EQ(r->generated_count, 3);
    EXPECT_EQ(r->superposition_rule, 1);  // the type's default Eurocode
    EXPECT_EQ(r->check_kind, 0);
    EXPECT_EQ(r->lines.size(), 4u);  // one action, three load cases
    EXPECT_EQ(numbers(), (std::vector<int>{1}));
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
}

TEST_F(GenDialogTest, CancelLeavesTheCheckUnchanged)
{
    permanent_and_variables(2);
    existing_collective(1, {1, 2});
    existing_collective(2, {1, 3});
    GenRuleEntry* rule = New_Standard_Gen_Rule(check_);
    ASSERT_NE(rule, nullptr);
    rule->generated_count = 8;
    rule->lines[4].grouping = 2;  // load case 2 (lines: 3 actions, then load cases)
    rule->lines[5].grouping = 2;
    const std::string before = snapshot();

    // Cancel at once; then generate, look at the sub-sheet, choose "now"
    // (the message about giving up the rule), cancel it and the sheet.
    plat_code_push(3);
    Edit_Lkom_Generation(rule);
    EXPECT_EQ(snapshot(), before);

    plat_register_push(GD_TAB_STATES);
    plat_register_push(GD_TAB_FACTORS);
    plat_code_push(2);
    choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");
    click(GD_SUB_DELETE);
    plat_code_push(2);  // cancel of the sub-sheet
    plat_code_push(3);  // cancel of the sheet
    Edit_Lkom_Generation(rule);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Generierungsvorschrift aufgegeben."), 1);
    const GenDialogOutcome o = GenDialog_LastOutcome();
    EXPECT_EQ(o.shown, 1);
    EXPECT_EQ(o.confirmed, 0);
    EXPECT_EQ(o.delete_existing, 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
}

TEST_F(GenDialogTest, EscDuringTheGenerationKeepsTheCheck)
{
    alternatives(3);
    existing_collective(1, {1});
    const std::string before = snapshot();
    plat_code_push(2);
    plat_key_push(27);  // pending while the search runs
    plat_code_push(3);
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(GenDialog_LastOutcome().interrupted, 1);
    EXPECT_EQ(GenDialog_LastOutcome().shown, 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Die Generierung wurde abgebrochen."), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "bernahmemodus"), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
}

TEST_F(GenDialogTest, ChoiceListsOfTheSubSheetByLimit)
{
    // Rule-save limit 0: only "jetzt" is offered.
    alternatives(3);
    Set_Lkom_Limits(0, 3000, 2000, 100);
    plat_code_push(2);
    plat_code_push(2);
    plat_code_push(3);
    Edit_Lkom_Generation(nullptr);
    EXPECT_GE(plat_journal_find("STRINGLIST", "\"Generierung jetzt durchf"), 1);
    EXPECT_EQ(plat_journal_find("STRINGLIST", "Generierungsvorschrift speichern"), 0);

    // The caller forbids storing rules: the same.
    plat_journal_clear();
    Set_Lkom_Limits(3000, 3000, 2000, 100);
    Nchw_Panels().caller_flags = NCHW_CALLER_NO_RULE_DELETE;
    plat_code_push(2);
    plat_code_push(2);
    plat_code_push(3);
    Edit_Lkom_Generation(nullptr);
    EXPECT_GE(plat_journal_find("STRINGLIST", "\"Generierung jetzt durchf"), 1);
    EXPECT_EQ(plat_journal_find("STRINGLIST", "Generierungsvorschrift speichern"), 0);
}

TEST_F(GenDialogTest, TooManyCollectivesLeaveOnlyCancel)
{
    const bool log = plat_draw_log_enable(true);
    alternatives(3001);
    const std::string before = snapshot();
    plat_code_push(2);
    click(GD_SUB_OK);  // inactive
    choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");  // inactive: the menu is not taken
    plat_code_push(2);  // cancel of the sub-sheet
    plat_code_push(3);
    Edit_Lkom_Generation(nullptr);
    plat_draw_log_enable(log);  // the later sheets' tests read the drawing log
    const GenDialogOutcome o = GenDialog_LastOutcome();
    EXPECT_EQ(o.n, 3001);
    EXPECT_EQ(o.confirmed, 0);
    EXPECT_GE(plat_draw_log_find(nullptr, "\"\x81" "ber 3000 Lastkollektive.\""), 1);
    EXPECT_GE(plat_draw_log_find(nullptr, "Verringern Sie die Anzahl der Lastkollektive!"), 1);
    // The click on OK and the list did nothing: one sub-sheet, the menu
    // answer left over.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "bernahmemodus"), 1);
    EXPECT_EQ(plat_journal_find("SCRIPT-SKIP", "menu"), 1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(GenDialogTest, RedEntriesAreRefused)
{
    alternatives(3);
    type_.rule_mask = 2;  // Eurocode only
    choose(GD_RULE_LIST, "DIN 18800");
    plat_code_push(2);
    plat_code_push(1);  // store
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Rot dargestellte Listenelemente|sind im aktuellen Nachweis|Biegung"), 1);
    ASSERT_EQ(check_->rule_count(), 1);
    EXPECT_EQ(check_->rules.head->superposition_rule, 1);

    // A check whose type allows no collectives cannot be chosen.
    CheckTypeDef other = type_;
    other.collectives_allowed = 0;
    CheckEntry* second = Nchw_NewCheck();
    second->number = 2;
    second->check_type = &other;
    Einw_SetName(second->name, NCHW_CHECK_NAME, "Verformung");
    plat_journal_clear();
    choose(GD_CHECK_LIST, "2: Verformung");
    plat_code_push(2);
    plat_code_push(1);
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "kein Lastkollektiv zugeordnet werden!"), 1);
    EXPECT_EQ(check_->rule_count(), 2);
    EXPECT_EQ(second->rule_count(), 0);
}

TEST_F(GenDialogTest, NoCheckForCollectives)
{
    alternatives(1);
    type_.collectives_allowed = 0;
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Es existiert zur Zeit kein Nachweis,|dem im aktuellen Rechenmodus ein|"
                                          "Lastkollektiv zugeordnet werden kann."),
              1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
}

TEST_F(GenDialogTest, RuleWithoutSelectedActionLetsEveryActionLead)
{
    // G with load case 1, Q1 and Q2 with load cases 2 and 3. Each variable
    // action leading: load case 1 favourable or not, the other variable
    // load case absent (favourable factor 0) or at psi_0: 2 x 2 = 4 each.
    // G leading (only when no action is selected): load case 1
    // unfavourable, load cases 2 and 3 each absent or at psi_0: 4 more.
    // Then the permanent actions alone: 1.00 G and 1.35 G (the latter is
    // already there when G leads).
    permanent_and_variables(2);
    GenRuleEntry* rule = New_Standard_Gen_Rule(check_);
    ASSERT_NE(rule, nullptr);
    rule->superposition_rule = 1;
    rule->check_kind = 0;
    for (GenRuleLine& l : rule->lines)
        if (l.kind == 1) l.setting = 1;
    plat_code_push(2);
    plat_code_push(2);
    plat_code_push(3);
    Edit_Lkom_Generation(rule);
    EXPECT_EQ(GenDialog_LastOutcome().n, 10);  // +2 collectives of the permanent actions alone

    for (GenRuleLine& l : rule->lines)
        if (l.kind == 1) l.setting = 0;
    plat_journal_clear();
    plat_code_push(2);
    plat_code_push(2);
    plat_code_push(3);
    Edit_Lkom_Generation(rule);
    EXPECT_EQ(GenDialog_LastOutcome().n, 13);  // +1 collective of the permanent actions alone (1.00 G)
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 0);
}

TEST_F(GenDialogTest, StateWindowsDecideTheGeneration)
{
    // G favourable 1.00 or unfavourable 1.35 with Q leading at 1.5: two
    // collectives; G dragged into "... immer ungünstig": only 1.35 + 1.5.
    // Each time +the collectives of the permanent actions alone: G as it
    // may act without Q (1.35 when always unfavourable, else 1.00 and 1.35).
    permanent_and_variables(1);
    plat_register_push(GD_TAB_STATES);
    drag(0, 0, 1);
    plat_code_push(2);
    choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");
    plat_code_push(1);
    Edit_Lkom_Generation(nullptr);
    ASSERT_EQ(check_->collective_count(), 2);  // +1 collective of the permanent actions alone
    const CollectiveEntry* c = check_->collectives.head;
    ASSERT_EQ(c->lines.size(), 2u);
    EXPECT_EQ(c->lines[0].load_case, 1);
    EXPECT_DOUBLE_EQ(c->lines[0].product, 1.35);
    EXPECT_EQ(c->lines[1].load_case, 2);
    EXPECT_DOUBLE_EQ(c->lines[1].product, 1.5);
    c = c->next;
    ASSERT_EQ(c->lines.size(), 1u);  // 1.35 G alone
    EXPECT_EQ(c->lines[0].load_case, 1);
    EXPECT_DOUBLE_EQ(c->lines[0].product, 1.35);

    // Without the drag: both.
    while (check_->collectives.head) Nchw_FreeCollective(check_->collectives.head);
    plat_code_push(2);
    choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");
    plat_code_push(1);
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(check_->collective_count(), 4);  // +2 collectives of the permanent actions alone
}

TEST_F(GenDialogTest, DragIntoGroupingThreeAndBack)
{
    one_action(3, 0, 1);
    const std::vector<GroupingEntry> start = {{2, 0}, {2, 1}, {2, 2}, {3, 0}};
    auto same = [](const std::vector<GroupingEntry>& a, const std::vector<GroupingEntry>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].kind != b[i].kind || a[i].row != b[i].row) return false;
        return true;
    };
    std::vector<GroupingEntry> ungrouped_mid, grouping3_mid, ungrouped_end, grouping3_end;
    at_idle_.push_back([&] {
        // Slider at 1000: groupings 3 and 4 in the windows; load case 2
        // (entry 1 of "allgemein") into grouping 3.
        plat_value_push(slider_handle(), 1000.0);
        drag(0, 1, 1);
        plat_idle_push();
    });
    at_idle_.push_back([&] {
        ungrouped_mid = Gen_Rule_Work().ungrouped;
        grouping3_mid = Lkom_Context().members[2];
        drag(1, 0, 0);
        plat_idle_push();
    });
    at_idle_.push_back([&] {
        ungrouped_end = Gen_Rule_Work().ungrouped;
        grouping3_end = Lkom_Context().members[2];
        plat_code_push(3);
    });
    run_groupings_tab();
    EXPECT_TRUE(same(ungrouped_mid, {{2, 0}, {2, 2}, {3, 0}}));
    EXPECT_TRUE(same(grouping3_mid, {{2, 1}}));
    EXPECT_TRUE(same(ungrouped_end, start));
    EXPECT_TRUE(grouping3_end.empty());
}

TEST_F(GenDialogTest, MovingEntriesSortsTheTarget)
{
    // g = (position + 150) / 500, 7 from 3850 on.
    const int pairs[][2] = {{0, 0}, {349, 0}, {350, 1}, {3349, 6}, {3350, 7}, {3849, 7}, {4000, 7}};
    for (const auto& p : pairs)
        EXPECT_EQ(GenDialog_SliderPair(p[0]), p[1]) << p[0];

    std::vector<GroupingEntry> from = {{3, 0}, {2, 4}, {1, 2}};
    std::vector<GroupingEntry> to = {{2, 1}, {3, 1}, {2, 7}};
    GenDialog_MoveEntry(from, 0, to);  // imperfection 0 after the load cases, before imperfection 1
    GenDialog_MoveEntry(from, 1, to);  // the grouping first
    GenDialog_MoveEntry(from, 5, to);  // outside: nothing
    GenDialog_MoveEntry(to, 0, to);    // the same list: nothing
    ASSERT_EQ(from.size(), 1u);
    EXPECT_EQ(from[0].kind, 2);
    const int want[][2] = {{1, 2}, {2, 1}, {2, 7}, {3, 0}, {3, 1}};
    ASSERT_EQ(to.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(to[i].kind, want[i][0]) << i;
        EXPECT_EQ(to[i].row, want[i][1]) << i;
    }
}

TEST_F(GenDialogTest, UserDefinedFactorsReachTheGeneration)
{
    // G (1.00 / 1.35) and Q; in the factor register the definition becomes
    // "benutzerdefiniert" and Q's unfavourable factor 2.0; the question when
    // going back to "standard" is answered no. Q leading: 1.0 x 2.0; then
    // G alone at 1.00 and 1.35.
    permanent_and_variables(1);
    int ax, ay;
    GenDialog_ItemPoint(GD_FACTOR_AREA, &ax, &ay);
    plat_register_push(GD_TAB_FACTORS);
    plat_click_push(ax + 270 - 10, ay + 20 - 4);  // "benutzerdefiniert"
    plat_release_push();
    // Rows by base line: definition 20, basis 46, heading 72, G 96, Q 114;
    // the unfavourable factor's column at 300.
    plat_click_push(ax + 302, ay + 114 - 4);
    plat_edit_push(2.0);
    plat_release_push();
    plat_click_push(ax + 130 - 10, ay + 20 - 4);  // "standard": asks, no
    plat_release_push();
    plat_code_push(2);
    plat_code_push(1);  // store the rule
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(plat_journal_find("ASK", "Faktoren auf \"standard\" zur"), 1);
    ASSERT_EQ(check_->rule_count(), 1);
    const GenRuleEntry* r = check_->rules.head;
    EXPECT_EQ(r->factor_definition, 2);
    EXPECT_EQ(r->factor_selector, 1);  // per action
    EXPECT_EQ(r->generated_count, 4);  // +2 collectives of the permanent actions alone
    ASSERT_EQ(r->action_factors.size(), 2u);
    EXPECT_DOUBLE_EQ(r->action_factors[0].f[2], 1.35);
    EXPECT_DOUBLE_EQ(r->action_factors[0].f[3], 1.0);
    EXPECT_DOUBLE_EQ(r->action_factors[1].f[2], 2.0);
    EXPECT_DOUBLE_EQ(r->action_factors[1].f[3], 0.0);

    // The stored rule generated now: both collectives with Q at 2.0, then
    // G alone at 1.00 and 1.35.
    GenRuleEntry* stored = check_->rules.head;
    plat_code_push(2);
    choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");
    plat_code_push(1);
    Edit_Lkom_Generation(stored);
    EXPECT_EQ(check_->rule_count(), 0);  // given up for the collectives
    ASSERT_EQ(check_->collective_count(), 4);  // +2 collectives of the permanent actions alone
    double g_products[2];
    int k = 0;
    const CollectiveEntry* c = check_->collectives.head;
    for (; k < 2; c = c->next, ++k) {
        ASSERT_EQ(c->lines.size(), 2u);
        g_products[k] = c->lines[0].product;
        EXPECT_EQ(c->lines[1].load_case, 2);
        EXPECT_DOUBLE_EQ(c->lines[1].product, 2.0);
    }
    EXPECT_DOUBLE_EQ(std::min(g_products[0], g_products[1]), 1.0);
    EXPECT_DOUBLE_EQ(std::max(g_products[0], g_products[1]), 1.35);
    for (const double g : {1.0, 1.35}) {
        ASSERT_EQ(c->lines.size(), 1u);
        EXPECT_EQ(c->lines[0].load_case, 1);
        EXPECT_DOUBLE_EQ(c->lines[0].product, g);
        c = c->next;
    }
}

TEST_F(GenDialogTest, ScrolledWindowsDragTheEntryShown)
{
    // Twenty load cases do not fit into a window: the wheel scrolls
    // "allgemein" and load case 16 (entry 15) is dragged into grouping 1.
    one_action(20, 0);
    std::vector<GroupingEntry> grouping1;
    size_t ungrouped = 0;
    at_idle_.push_back([&] {
        int x1, y1, x2, y2;
        GenDialog_WindowRect(0, &x1, &y1, &x2, &y2);
        plat_move_push((x1 + x2) / 2, (y1 + y2) / 2);
        plat_wheel_push(-5);
        plat_idle_push();
    });
    at_idle_.push_back([&] {
        drag(0, 15, 1);
        plat_idle_push();
    });
    at_idle_.push_back([&] {
        grouping1 = Lkom_Context().members[0];
        ungrouped = Gen_Rule_Work().ungrouped.size();
        plat_code_push(3);
    });
    run_groupings_tab();
    ASSERT_EQ(grouping1.size(), 1u);
    EXPECT_EQ(grouping1[0].kind, 2);
    EXPECT_EQ(grouping1[0].row, 15);
    EXPECT_EQ(ungrouped, 19u);
}


TEST_F(GenDialogTest, ActionListChoosesTheLeadingActions)
{
    // G, Q1, Q2 as in the rule test above: both variable actions leading
    // give 8 collectives. A click on Q2 in the action list (G, of kind 1,
    // is not listed: Q1 is its first entry, Q2 its second) leaves Q1 alone
    // leading: 4, +4 collectives without a leading action (1.00 G and
    // 1.35 G, alone and with Q2 at its accompanying factor: Q2, which may
    // not lead, still acts where Q1 relieves); the rule stores Q2
    // deselected.
    permanent_and_variables(2);
    int ax, ay;
    GenDialog_ItemPoint(GD_ACTIONS, &ax, &ay);
    // Entry j: label from 22, base line 21 + 16 j of the list's origin.
    plat_click_push(ax + 22 + 4, ay + 21 + 16 - 4);
    plat_release_push();
    plat_code_push(2);
    plat_code_push(1);  // store
    Edit_Lkom_Generation(nullptr);
    EXPECT_EQ(GenDialog_LastOutcome().n, 8);
    ASSERT_EQ(check_->rule_count(), 1);
    const std::vector<GenRuleLine>& lines = check_->rules.head->lines;
    ASSERT_GE(lines.size(), 3u);
    const int selected[3][2] = {{1, 0}, {2, 1}, {3, 0}};  // G as a new rule gives it, Q1 on, Q2 off
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lines[k].kind, 1);
        EXPECT_EQ(lines[k].number, selected[k][0]);
        EXPECT_EQ(lines[k].setting, selected[k][1]) << lines[k].number;
    }
    EXPECT_EQ(RuleList_View().kind_filter, 0);
}

// ---- Inside the checks dialog ----------------------------------------------------------

class GenInChecksDialogTest : public GenDialogTest {
protected:
    void SetUp() override
    {
        GenDialogTest::SetUp();
        Nchw_ResetPanels();
        Nchw_Model().types_read = 1;  // the dialog reads no definitions file
        check_->active = 1;
    }
    void TearDown() override
    {
        Nchw_ResetPanels();
        GenDialogTest::TearDown();
    }
    static int step(NchwEditor& e)
    {
        e.update_buttons();
        return e.handle(Edit_Prop_Sheet());
    }
    // The generated collectives (named "LK ...") hold load case k alone at 1.0 x 1.5.
    void expect_generated(int count) const
    {
        int k = 0;
        for (const CollectiveEntry* c = check_->collectives.head; c; c = c->next) {
            EXPECT_EQ(c->owner, check_);
            if (std::strncmp(c->name, "LK ", 3) != 0) continue;
            ++k;
            ASSERT_EQ(c->lines.size(), 1u);
            EXPECT_EQ(c->lines[0].load_case, k);
            EXPECT_DOUBLE_EQ(c->lines[0].product, 1.5);
        }
        EXPECT_EQ(k, count);
    }
};

TEST_F(GenInChecksDialogTest, RulePanelGeneratesNowIntoTheCheckRenumbered)
{
    alternatives(3);
    existing_collective(7, {1});
    GenRuleEntry* r = New_Standard_Gen_Rule(check_);
    ASSERT_NE(r, nullptr);
    Prepare_Lkom_Generation();
    ChecksEditorArgs args;
    args.check = 1;
    args.rule = r->number;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    ASSERT_EQ(Nchw_ShownKind(), NCHW_NODE_RULE);

    plat_code_push(NCHW_CODE_RULE_EDIT);  // the rule panel's button
    plat_code_push(2);                    // OK: generate
    choose(GD_SUB_CHOICE, "Generierung jetzt durchführen");
    plat_code_push(1);                    // OK of the sub-sheet
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(plat_events_pending(), 0u);
    EXPECT_EQ(GenDialog_LastOutcome().confirmed, 1);
    EXPECT_EQ(GenDialog_LastOutcome().store, 0);
    // The hand-numbered collective and the three generated, numbered 1..4;
    // the rule is given up for its collectives.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4}));
    expect_generated(3);
    EXPECT_EQ(check_->rule_count(), 0);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
    // The dialog shows the check with its new tree.
    ChecksModel& m = Nchw_Model();
    EXPECT_EQ(m.current_rule, nullptr);
    EXPECT_EQ(Nchw_ShownKind(), NCHW_NODE_CHECK);
    EXPECT_EQ(m.current_check, check_);
    EXPECT_EQ(TreeView_Selected(m.tree), check_->tree_item);
    EXPECT_EQ(plat_tree_item_count(m.tree), 6);  // root, check, four collectives
    e.close(0);
}

TEST_F(GenInChecksDialogTest, GenerateButtonStoresTheRuleUnlessTheCallerForbidsIt)
{
    alternatives(3);
    ChecksModel& m = Nchw_Model();
    // The caller keeps rules from being stored: only "now" is offered and
    // taken at once. Allowed: the first choice for three collectives stores
    // the rule; its element and panel are shown.
    for (const int flags : {static_cast<int>(NCHW_ARG_NO_RULE_DELETE), 0}) {
        SCOPED_TRACE(flags);
        plat_journal_clear();
        ChecksEditorArgs args;
        args.check = 1;
        args.flags = flags;
        NchwEditor e;
        ASSERT_EQ(e.open(&args), 1);
        plat_code_push(NCHW_CMD_GENERATE);
        plat_code_push(2);  // OK: generate
        plat_code_push(1);  // OK of the sub-sheet with its first choice
        EXPECT_EQ(step(e), -1);
        EXPECT_EQ(plat_events_pending(), 0u);
        if (flags) {
            EXPECT_EQ(plat_journal_find("STRINGLIST", "Generierungsvorschrift speichern"), 0);
            EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
            expect_generated(3);
            EXPECT_EQ(check_->rule_count(), 0);
            EXPECT_EQ(Nchw_ShownKind(), NCHW_NODE_CHECK);
        } else {
            EXPECT_GE(plat_journal_find("STRINGLIST", "Generierungsvorschrift speichern"), 1);
            EXPECT_EQ(check_->collective_count(), 0);
            ASSERT_EQ(check_->rule_count(), 1);
            const GenRuleEntry* r = check_->rules.head;
            EXPECT_EQ(r->generated_count, 3);
            EXPECT_EQ(Nchw_ShownKind(), NCHW_NODE_RULE);
            EXPECT_EQ(m.current_rule, r);
            EXPECT_EQ(TreeView_Selected(m.tree), r->tree_item);
        }
        e.close(0);
        while (check_->collectives.head) Nchw_FreeCollective(check_->collectives.head);
    }
}

}  // namespace
