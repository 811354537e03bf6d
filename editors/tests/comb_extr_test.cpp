// Extremization factor rules. Expected factors are the norm values
// (DIN 1055-100 Tables A.2/A.3, EN 1990 Table A1.1 and 6.4.3.4) as the
// default factor table holds them, written out by hand here.
#include "editors/comb_extr.h"

#include "editors/comb_bridge.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "editors/tests/einw_fixture.h"
#include "editors/tests/nchw_fixture.h"
#include "nad/nadrecord.h"
#include "platform/plat_test.h"

#include <string>

namespace {

class ExtrTest : public CombStateTest {
protected:
    void SetUp() override
    {
        CombStateTest::SetUp();
        Set_BridgeFactorRecord(Bridge_DefaultFactorRecord());
        Bridge_SetDesignSituation(0);
        WUSLTables* ec1 = Get_Active_NAD_EC1_Tables();
        saved_data_[0] = ec1->data[0];
        saved_data_[1] = ec1->data[1];
        type_.id = 41;
        type_.extremizations_allowed = 1;
        type_.check_kind_default = 1;
        type_.combination_default = 0;
        type_.rule_default = 1;
        check_.check_type = &type_;
    }
    void TearDown() override
    {
        WUSLTables* ec1 = Get_Active_NAD_EC1_Tables();
        ec1->data[0] = saved_data_[0];
        ec1->data[1] = saved_data_[1];
        Set_BridgeFactorRecord(Bridge_DefaultFactorRecord());
        CombStateTest::TearDown();
    }
    struct Act {
        int number, kind, category, fatigue;
    };
    // Action rows, one load case per action (number 10 + action number).
    static void lists(std::initializer_list<Act> actions)
    {
        Comb_BeginActions(static_cast<int>(actions.size()));
        for (const Act& a : actions)
            Comb_AddAction(a.number, "A", a.kind, a.category, a.fatigue, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(static_cast<int>(actions.size()));
        int i = 0;
        for (const Act& a : actions)
            Comb_AddLoadCase(10 + a.number, "LF", i++, 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
    }
    static void select_all_actions(int on)
    {
        for (RuleActionRow& a : Comb_Lists().actions.rows)
            a.selected = on;
    }
    static const ExtremizationLine* line_of(const ExtrLines& lines, int reference)
    {
        for (const ExtremizationLine& l : lines)
            if (l.reference == reference) return &l;
        return nullptr;
    }
    static void expect_line(const ExtrLines& lines, int reference, double d, double s, double gs, double gi)
    {
        const ExtremizationLine* l = line_of(lines, reference);
        ASSERT_NE(l, nullptr) << "line " << reference;
        EXPECT_DOUBLE_EQ(l->psi_dom, d) << "line " << reference;
        EXPECT_DOUBLE_EQ(l->psi_sub, s) << "line " << reference;
        EXPECT_DOUBLE_EQ(l->gamma_sup, gs) << "line " << reference;
        EXPECT_DOUBLE_EQ(l->gamma_inf, gi) << "line " << reference;
    }

    CheckTypeDef type_;
    CheckEntry check_;
    int saved_data_[2] = {2, 2};
};

TEST_F(ExtrTest, StandardRuleDin)
{
    // Permanent G (kind 1), variable Q of category A (kind 2, category 0), a special load (99).
    lists({{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 99, 0, 0}});
    Nchw_Settings().gamma_g_choice = 2;  // gamma_G 1.10 / 0.90
    int n = -1, rule = 0, bridge = -1, kind = 0, comb = -1;
    ExtrLines lines = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rule, 1);
    EXPECT_EQ(bridge, 0);
    EXPECT_EQ(kind, 1);
    expect_line(lines, 1, 1, 1, 1.1, 0.9);
    expect_line(lines, 2, 1, 0.7, 1.5, 0);  // psi_0 of category A 0.7, gamma_Q 1.5
    EXPECT_EQ(line_of(lines, 3), nullptr);   // special loads are not part of the standard rule

    Nchw_Settings().gamma_g_choice = 1;
    lines = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    expect_line(lines, 1, 1, 1, 1.35, 1.0);

    // Rule 8 keeps the special load, with the gamma of the special column.
    type_.rule_default = 8;
    type_.id = 5;
    lines = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    EXPECT_EQ(n, 3);
    expect_line(lines, 3, 1, 1, 1, 0);

    // Serviceability, quasi-permanent: psi_2 of category A 0.3 twice.
    type_.rule_default = 1;
    type_.check_kind_default = 2;
    type_.combination_default = 4;
    lines = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    expect_line(lines, 2, 0.3, 0.3, 1, 0);
    EXPECT_EQ(comb, 4);
}

TEST_F(ExtrTest, StandardRuleEurocodeAccidentalLeading)
{
    // Category C/D (psi_1 0.7, psi_2 0.6) and wind (psi_1 0.2, psi_2 0) and G.
    lists({{1, 1, 0, 0}, {2, 2, 1, 0}, {3, 2, 7, 0}});
    type_.rule_default = 2;
    type_.id = 81;
    WUSLTables* ec1 = Get_Active_NAD_EC1_Tables();
    ec1->data[0] = 2;
    ec1->data[1] = 2;
    int n = 0, rule = 0, bridge = 0, kind = 0, comb = 0;
    ExtrLines lines = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    expect_line(lines, 2, 0.6, 0.6, 1, 0);  // leading takes psi_2
    expect_line(lines, 1, 1, 1, 1, 1);
    ec1->data[0] = 1;
    lines = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    expect_line(lines, 2, 0.7, 0.6, 1, 0);  // leading with psi_1
    expect_line(lines, 3, 0, 0, 1, 0);      // wind: the second setting (2) gives psi_2 = 0
}

TEST_F(ExtrTest, StandardRuleFatigueAndDerivingTwice)
{
    lists({{1, 1, 0, 0}, {2, 2, 0, 1}, {3, 2, 0, 0}, {4, 100, 0, 0}});
    type_.rule_default = 2;
    type_.id = 43;
    int n = 0, rule = 0, bridge = 0, kind = 0, comb = 0;
    ExtrLines a = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    EXPECT_EQ(n, 3);
    expect_line(a, 2, 1, 1, 1, 0);      // fatigue relevant
    expect_line(a, 3, 0.5, 0.3, 1, 0);  // psi_1 / psi_2 of category A
    EXPECT_EQ(line_of(a, 4), nullptr);

    ExtrLines b = Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb);
    EXPECT_EQ(Comb_LinesDiffer(a, b), 0);
    b[1].gamma_inf = 1e-300;
    EXPECT_EQ(Comb_LinesDiffer(a, b), 1);
    b.pop_back();
    EXPECT_EQ(Comb_LinesDiffer(a, b), 1);

    // Rules without rows and types without standard extremizations give nothing.
    for (int r : {0, 3, 64}) {
        type_.rule_default = r;
        n = -1;
        EXPECT_TRUE(Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb).empty()) << r;
        EXPECT_EQ(n, 0);
    }
    type_.rule_default = 1;
    type_.extremizations_allowed = 2;
    EXPECT_TRUE(Comb_StandardExtrLines(&check_, &n, &rule, &bridge, &kind, &comb).empty());
}

TEST_F(ExtrTest, UserRuleEarthquakeAndSpecialLoads)
{
    lists({{1, 1, 0, 0}, {2, 2, 0, 0}, {3, 100, 0, 0}, {4, 99, 0, 0}, {5, 99, 0, 0}});
    select_all_actions(1);
    Comb_FindAction(4)->selected = 0;
    Comb_FindAction(5)->selected = 0;
    plat_journal_clear();
    int n = 0;
    ExtrLines lines = Comb_UserExtrLines(&check_, &n, 2, 0, 1, 1, 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Erdbeben-Bemessungssituation"), 1);
    expect_line(lines, 2, 0.3, 0.3, 1, 0);  // psi_2 of category A, gamma 1
    expect_line(lines, 1, 1, 1, 1, 1);
    expect_line(lines, 3, 1, 1, 1, 1);

    // Two special loads under rule 1: M1 with the count lines; accidental gamma 1.0.
    Comb_FindAction(3)->selected = 0;
    Comb_FindAction(4)->selected = 1;
    Comb_FindAction(5)->selected = 1;
    plat_journal_clear();
    lines = Comb_UserExtrLines(&check_, &n, 1, 0, 1, 1, 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Sonderlastf"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "------- WARNUNG: -------"), 1);
    expect_line(lines, 2, 0.5, 0.3, 1, 0);  // DIN psi_1 / psi_2 of category A
    expect_line(lines, 4, 1, 1, 1, 1);

    // Muted: no box; a G above 2, a rule or kind outside the table: no lines.
    Comb_SetMessagesMuted(1);
    plat_journal_clear();
    lines = Comb_UserExtrLines(&check_, &n, 1, 0, 1, 1, 0);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(plat_journal_find("MSGBOX", ""), 0);
    struct { int rule, kind, comb, g; } bad[] = {{1, 1, 1, 3}, {3, 1, 1, 0}, {1, 3, 1, 0}, {2, 2, 3, 0}};
    for (auto& b : bad) {
        n = -1;
        EXPECT_TRUE(Comb_UserExtrLines(&check_, &n, b.rule, 0, b.kind, b.comb, b.g).empty()) << b.rule;
        EXPECT_EQ(n, 0);
    }
}

TEST_F(ExtrTest, BuildLinesBasisAndBridgeLines)
{
    lists({{1, 1, 0, 0}});
    CombFactorRow sup = {nullptr, "sup", 6, {0, 0, 0, 0, 0, 0}};
    CombFactorRow inf = {nullptr, "inf", 6, {1, 1, 1, 1, 1, 1}};
    CombFactorRow psi = {nullptr, "psi", 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
    select_all_actions(1);
    Comb_Lists().load_cases.rows[0].selected = 1;
    int n = -1;
    EXPECT_TRUE(Comb_BuildLines(0, &inf, &sup, &psi, &psi, &n, 0).empty());
    EXPECT_EQ(n, 0);
    ExtrLines lc = Comb_BuildLines(1, &inf, &sup, &psi, &psi, &n, 0);
    EXPECT_EQ(n, 1);
    expect_line(lc, 11, 1, 1, 0, 1);
    EXPECT_EQ(Comb_BuildLines(0, &inf, &sup, &psi, &psi, &n, 1).size(), 1u);  // keepAll

    // Bridge folders: earthquake and special load in the selection.
    Comb_ResetLists();
    Comb_BeginActions(1);
    Comb_AddAction(1, "A", 2, 0, 0, 0, 0);
    Comb_BeginFolders(3);
    Comb_AddFolder("Hauptspur", 0, -1, 't', 0);
    Comb_AddFolder("Erdbeben", 0, -1, 'w', 1);
    Comb_AddFolder("Sonderlast", 0, -1, 'x', 2);
    Comb_BeginLoadCases(4);
    Comb_AddLoadCase(1, "t", 0, -1);
    Comb_AddLoadCase(2, "w", 0, -2);
    Comb_AddLoadCase(3, "x", 0, -3);
    Comb_AddLoadCase(4, "frei", 0, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    for (RuleLoadCaseRow& r : Comb_Lists().load_cases.rows)
        r.selected = 1;
    type_.id = 331;
    plat_setenv_kbz("KBZ_CUROB_APPNO", "114");
    plat_journal_clear();
    Comb_SetMessagesMuted(1);  // the bridge warnings are shown anyway
    ExtrLines user = Comb_BridgeLines(&check_, &n, 1);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(plat_journal_find("MSGBOX", "nicht abgedeckt"), 1);
    EXPECT_EQ(Bridge_DesignSituation(), 1);
    expect_line(user, 1, 1, 0.4, 1.5, 0);  // road bridge, Hauptspur under 331
    expect_line(user, 4, 0, 0, 0, 0);      // outside a bridge folder
    ExtrLines standard = Comb_BridgeLines(&check_, &n, 0);
    EXPECT_EQ(n, 1);
    expect_line(standard, 1, 1, 0.4, 1.5, 0);
    EXPECT_EQ(Bridge_DesignSituation(), 0);
    EXPECT_EQ(Comb_FindLoadCase(2)->selected, 0);  // earthquake deselected in standard mode
}

TEST_F(ExtrTest, SpecialLoadKmodAndActionPsi)
{
    lists({{1, 2, 0, 0}, {2, 99, 0, 0}, {3, 4, 9, 0}, {4, 4, 2, 0}});
    Comb_Lists().actions.rows[1].kled_class = 3;  // kurz
    ExtremizationEntry e;
    e.basis = 0;
    e.lines = {{1, 1, 1, 1, 0}, {2, 1, 1, 1, 1}};
    EXPECT_EQ(Extr_HasSpecialLoad(&e), 1);
    EXPECT_DOUBLE_EQ(Comb_AccidentalKmod(), Nchw_Settings().kmod[3]);
    EXPECT_EQ(Comb_FoundLoadAction()->number, 2);
    EXPECT_EQ(Extr_HasEarthquake(&e), 0);
    e.basis = 1;
    e.lines = {{12, 1, 1, 1, 1}};
    EXPECT_EQ(Extr_HasSpecialLoad(&e), 1);

    // psi_2 of category A 0.3 (DIN and EC), psi_1 0.5; temperature constraint (category 9) psi_2 0.
    EXPECT_DOUBLE_EQ(Action_Psi2_DIN(Comb_FindAction(1)), 0.3);
    EXPECT_DOUBLE_EQ(Action_Psi2_EC(Comb_FindAction(1)), 0.3);
    EXPECT_DOUBLE_EQ(Action_Psi1_EC(Comb_FindAction(1)), 0.5);
    EXPECT_DOUBLE_EQ(Action_Psi2_EC(Comb_FindAction(3)), 1.0);  // category 9 column: settlements 1.0
    EXPECT_DOUBLE_EQ(Action_Psi2_EC(Comb_FindAction(4)), 1.0);  // constraint outside 8..10
    EXPECT_DOUBLE_EQ(Action_Psi2_DIN(Comb_FindAction(2)), 1.0);
    EXPECT_DOUBLE_EQ(Action_Psi2_DIN(nullptr), 1.0);
}

}  // namespace
