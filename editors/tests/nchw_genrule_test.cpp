// Load-collective generation rules. Hand values are the default rows of the
// combination-factor table (EN 1990 Table A1.2(B): gamma_G 1.35 / 1.00,
// gamma_Q 1.50 / 0, psi_0 of category A 0.7; accidental rows 1.0 with
// psi_1 0.5 and psi_2 0.3 of category A).
#include "editors/nchw_genrule.h"

#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "editors/tests/nchw_rule_fixture.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace {

class GenRuleTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        Set_Gen_Rule_Defaults(0, 0, 0, 1, 1);
    }
    // Permanent action 1 (load case 1), variable action 2 of category A (load
    // case 2), optionally a third action of the given kind code (load case 3).
    static void actions(int third_kind = 0)
    {
        Comb_BeginActions(3);
        Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
        Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
        if (third_kind) Comb_AddAction(3, "A", third_kind, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(3);
        Comb_AddLoadCase(1, "g", 0, 0);
        Comb_AddLoadCase(2, "q", 1, 0);
        if (third_kind) Comb_AddLoadCase(3, "a", 2, 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
    }
    GenRuleEntry* rule(int superposition, int definition, int selector)
    {
        GenRuleEntry* r = Nchw_AppendGenRule(check_);
        r->number = 1;
        r->superposition_rule = superposition;
        r->factor_definition = definition;
        r->factor_selector = selector;
        r->leading_unfavourable = 1;
        r->main_combinations = 1;
        return r;
    }
    static void load(const GenRuleEntry* r)
    {
        Load_Gen_Rule(r);
        Init_Lkom_Factor_Rows();
        Load_Gen_Rule_Factors(r);
    }
    // The generated collectives as text "lc:psi*gamma ..." per collective.
    static std::vector<std::string> generated()
    {
        std::vector<std::string> v;
        for (CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
            std::string s;
            char buf[64];
            for (const CollectiveLine& l : c->lines) {
                std::snprintf(buf, sizeof buf, "%d:%.2f*%.2f ", l.load_case, l.psi, l.gamma);
                s += buf;
            }
            v.push_back(s);
        }
        return v;
    }
    static void expect_row(const LkomFactorRow& r, int defined, double f1, double f2, double f3, double f4)
    {
        EXPECT_EQ(r.defined, defined) << r.number;
        EXPECT_DOUBLE_EQ(r.f[0], f1) << r.number;
        EXPECT_DOUBLE_EQ(r.f[1], f2) << r.number;
        EXPECT_DOUBLE_EQ(r.f[2], f3) << r.number;
        EXPECT_DOUBLE_EQ(r.f[3], f4) << r.number;
    }

};

TEST_F(GenRuleTest, SaveAfterStoppedGenerationStoresNegativeCount)
{
    // One variable action with 3001 alternative load cases: each alone,
    // unfavourable, is a collective of its own; the stop limit 3000 ends the
    // run with 3001.
    Comb_BeginActions(1);
    Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(3001);
    for (int i = 1; i <= 3001; ++i)
        Comb_AddLoadCase(i, "q", 0, 1);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* existing = rule(1, 1, 0);
    existing->number = 4;
    load(nullptr);
    Lkom_Context().rule = 1;
    Lkom_Context().check_index = 0;
    Lkom_Context().members[2].push_back({2, 7});  // load case 8 in grouping 3
    Derive_Standard_Lkom_Factors();
    Regenerate_Keeping_Action_Flags();
    ASSERT_EQ(Lkom_GeneratedCount(), 3001);
    GenRuleEntry* saved = Save_Gen_Rule(check_, nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->generated_count, -3001);
    EXPECT_EQ(saved->number, 5);
    EXPECT_EQ(std::string(saved->name), "Generierungsvorschrift 5      ");
    EXPECT_EQ(check_->rule_count(), 2);
    ASSERT_EQ(saved->lines.size(), 3002u);
    EXPECT_EQ(saved->lines[0].kind, 1);
    EXPECT_EQ(saved->lines[8].kind, 2);
    EXPECT_EQ(saved->lines[8].number, 8);
    EXPECT_EQ(saved->lines[8].grouping, 3);
    EXPECT_EQ(saved->lines[9].grouping, 0);
    EXPECT_EQ(saved->factor_definition, 1);
    EXPECT_EQ(saved->factor_selector, 0);
    EXPECT_TRUE(saved->action_factors.empty());
}

TEST_F(GenRuleTest, GroupingTakesLaterMembersStateAndApplyGivesItToAll)
{
    Comb_BeginActions(1);
    Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(3);
    for (int i = 1; i <= 3; ++i)
        Comb_AddLoadCase(i, "q", 0, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* r = rule(1, 1, 0);
    r->lines = {{2, 1, 1, 4}, {2, 2, 2, 4}, {2, 3, 1, 0}, {2, 99, 2, 4}};  // 99: no such load case
    Load_Gen_Rule(r);
    LkomGenContext& x = Lkom_Context();
    GenRuleWork& w = Gen_Rule_Work();
    EXPECT_EQ(x.groupings[3].prescribed, 2);
    ASSERT_EQ(x.members[3].size(), 2u);
    ASSERT_EQ(w.always_unfavourable.size(), 1u);
    EXPECT_EQ(w.always_unfavourable[0].kind, 1);  // the grouping
    EXPECT_EQ(w.always_unfavourable[0].row, 3);
    ASSERT_EQ(w.always_favourable.size(), 1u);  // the ungrouped load case 3
    EXPECT_EQ(w.always_favourable[0].row, 2);
    EXPECT_TRUE(w.both.empty());
    EXPECT_EQ(x.check_index, 0);

    Apply_Grouping_Lists();
    std::vector<RuleLoadCaseRow>& lc = Comb_Lists().load_cases.rows;
    EXPECT_EQ(lc[0].prescribed_state, 2);
    EXPECT_EQ(lc[1].prescribed_state, 2);
    EXPECT_EQ(lc[2].prescribed_state, 1);

    // The dialog moves the grouping to "both": its members follow.
    w.both.push_back(w.always_unfavourable[0]);
    w.always_unfavourable.clear();
    Apply_Grouping_Lists();
    EXPECT_EQ(lc[0].prescribed_state, 3);
    EXPECT_EQ(lc[1].prescribed_state, 3);
    ASSERT_EQ(w.both.size(), 1u);
    EXPECT_EQ(w.both[0].kind, 1);
}

TEST_F(GenRuleTest, SituationWithoutItsActionIsGeneratedAsPersistent)
{
    actions();
    GenRuleEntry* r = rule(1, 1, 2);  // earthquake situation, no action of kind code 100
    load(r);
    EXPECT_EQ(Gen_Rule_Work().situation, 0);
    Do_Generate_Lkoms();
    const std::vector<std::string> earthquake = generated();
    r->factor_selector = 0;
    load(r);
    Do_Generate_Lkoms();
    EXPECT_EQ(generated(), earthquake);
    // Q leading with G 1.00 / 1.35, +2 collectives of the permanent actions alone.
    EXPECT_EQ(earthquake, (std::vector<std::string>{"1:1.00*1.00 2:1.00*1.50 ", "1:1.00*1.35 2:1.00*1.50 ",
                                                    "1:1.00*1.00 ", "1:1.00*1.35 "}));
    expect_row(Lkom_Context().action_factors[1], 1, 1.0, 0.7, 1.5, 0.0);
    expect_row(Lkom_Context().load_case_factors[1], 1, 1.0, 0.7, 1.5, 0.0);
}

TEST_F(GenRuleTest, StandardFactorsBySituationAndRule)
{
    // Accidental situation with a special load: the accidental rows.
    actions(99);
    GenRuleEntry* r = rule(1, 1, 1);
    load(r);
    EXPECT_EQ(Gen_Rule_Work().situation, 1);
    EXPECT_EQ(Gen_Rule_Work().has_special, 1);
    const std::vector<LkomFactorRow>& a = Lkom_Context().action_factors;
    expect_row(a[0], 1, 1.0, 1.0, 1.0, 1.0);
    expect_row(a[1], 1, 0.5, 0.3, 1.0, 0.0);
    expect_row(a[2], 1, 1.0, 1.0, 1.0, 1.0);
    // Persistent situation: the special load takes no part, and the loading
    // keeps the selected flags of the actions (rule-line defaults: kinds 2, 4).
    r->factor_selector = 0;
    load(r);
    expect_row(a[2], 0, 0, 0, 0, 0);
    EXPECT_EQ(Comb_Lists().actions.rows[0].selected, 0);
    EXPECT_EQ(Comb_Lists().actions.rows[1].selected, 1);
    EXPECT_EQ(Comb_Lists().actions.rows[2].selected, 0);
    // Check type 81 keeps special loads out of the accidental situation too.
    type_.id = 81;
    r->factor_selector = 1;
    load(r);
    expect_row(a[2], 0, 0, 0, 0, 0);
    type_.id = 41;

    // DIN 1055-100, ultimate, nonlinear analysis: a constraint action takes
    // gamma_sup 1.5 of the nonlinear row instead of 1.0 of the linear one.
    Comb_ResetLists();
    actions(4);
    Comb_Lists().actions.rows[2].category = 9;
    type_.analysis_mode = 2;
    GenRuleEntry* din = rule(0, 1, 0);
    load(din);
    expect_row(a[2], 1, 1.0, 1.0, 1.5, 0.0);
    expect_row(a[0], 1, 1.0, 1.0, 1.35, 1.0);
    type_.analysis_mode = 1;
    load(din);
    expect_row(a[2], 1, 1.0, 1.0, 1.0, 0.0);

    // Characteristic rule: the check type's factor multiplies the partial factors.
    type_.characteristic_factor = 1.75;
    GenRuleEntry* old = rule(3, 1, 0);
    load(old);
    expect_row(a[0], 1, 1.0, 1.0, 1.75, 1.75);
    expect_row(a[1], 1, 1.0, 1.0, 1.75, 0.0);
}

// Standard factors (f1 leading psi, f2 accompanying psi, f3 gamma_sup, f4
// gamma_inf) of every rule, limit state and design situation, by hand after
// EN 1990 Table A1.1, A1.2(A)/(B), 6.10, 6.11b (psi_1 of the leading,
// psi_2 of the other variable actions), 6.12b (psi_2 throughout), 6.14b to
// 6.16b, DIN 1055-100 Table A.2 (wind psi_1 0.5) and DIN 18800 (0.9 for
// the accompanying actions). psi_0 / psi_1 / psi_2: category A 0.7 / 0.5 /
// 0.3, wind 0.6 / 0.2 / 0, snow (up to 1000 m) 0.5 / 0.2 / 0; snow psi_2 in
// the seismic situation 0.5. Accidental and seismic actions 1.0 / 1.0 and
// only in their own situation.
TEST_F(GenRuleTest, StandardFactorsByHandForEverySituation)
{
    // Actions 1..6: G, imposed (category A), wind, snow, special load, earthquake.
    publish({{1, 1, 0}, {2, 2, 0}, {3, 2, 7}, {4, 2, 6}, {5, 99, 0}, {6, 100, 0}});
    struct F {
        int defined;
        double f1, f2, f3, f4;
    };
    const F none = {0, 0, 0, 0, 0};
    const F one = {1, 1.0, 1.0, 1.0, 1.0};
    struct Case {
        const char* what;
        int rule, kind, combination, selector;
        F factors[6];
    };
    const Case cases[] = {
        {"EC fundamental", 1, 0, 0, 0,
         {{1, 1, 1, 1.35, 1.0}, {1, 1, 0.7, 1.5, 0}, {1, 1, 0.6, 1.5, 0}, {1, 1, 0.5, 1.5, 0}, none, none}},
        {"EC accidental", 1, 0, 0, 1,
         {one, {1, 0.5, 0.3, 1, 0}, {1, 0.2, 0, 1, 0}, {1, 0.2, 0, 1, 0}, one, none}},
        {"EC seismic", 1, 0, 0, 2, {one, {1, 0.3, 0.3, 1, 0}, {1, 0, 0, 1, 0}, {1, 0.5, 0.5, 1, 0}, none, one}},
        {"EC characteristic", 1, 1, 0, 0,
         {one, {1, 1, 0.7, 1, 0}, {1, 1, 0.6, 1, 0}, {1, 1, 0.5, 1, 0}, none, none}},
        {"EC frequent", 1, 1, 1, 0, {one, {1, 0.5, 0.3, 1, 0}, {1, 0.2, 0, 1, 0}, {1, 0.2, 0, 1, 0}, none, none}},
        {"EC quasi-permanent", 1, 1, 2, 0,
         {one, {1, 0.3, 0.3, 1, 0}, {1, 0, 0, 1, 0}, {1, 0, 0, 1, 0}, none, none}},
        {"DIN fundamental 1.35 / 1.00", 0, 0, 0, 0,
         {{1, 1, 1, 1.35, 1.0}, {1, 1, 0.7, 1.5, 0}, {1, 1, 0.6, 1.5, 0}, {1, 1, 0.5, 1.5, 0}, none, none}},
        {"DIN fundamental 1.10 / 0.90", 0, 0, 1, 0,
         {{1, 1, 1, 1.1, 0.9}, {1, 1, 0.7, 1.5, 0}, {1, 1, 0.6, 1.5, 0}, {1, 1, 0.5, 1.5, 0}, none, none}},
        {"DIN fundamental 1.05 / 0.95", 0, 0, 2, 0,
         {{1, 1, 1, 1.05, 0.95}, {1, 1, 0.7, 1.5, 0}, {1, 1, 0.6, 1.5, 0}, {1, 1, 0.5, 1.5, 0}, none, none}},
        {"DIN accidental", 0, 0, 0, 1, {one, {1, 0.5, 0.3, 1, 0}, {1, 0.5, 0, 1, 0}, {1, 0.2, 0, 1, 0}, one, none}},
        {"DIN seismic", 0, 0, 0, 2, {one, {1, 0.3, 0.3, 1, 0}, {1, 0, 0, 1, 0}, {1, 0, 0, 1, 0}, none, one}},
        {"DIN frequent", 0, 1, 1, 0, {one, {1, 0.5, 0.3, 1, 0}, {1, 0.5, 0, 1, 0}, {1, 0.2, 0, 1, 0}, none, none}},
        {"DIN 18800", 2, 0, 0, 0,
         {{1, 1, 1, 1.35, 1.0}, {1, 1, 0.9, 1.5, 0}, {1, 1, 0.9, 1.5, 0}, {1, 1, 0.9, 1.5, 0}, none, none}},
        // The accidental combinations of DIN 18800-1: gamma_F 1.0, psi 0.9
        // for every variable action, the accidental action at 1.0 and left
        // out (0) where it relieves; the seismic situation takes the same
        // rows with the seismic action in the place of the accidental one.
        {"DIN 18800 accidental", 2, 0, 0, 1,
         {one, {1, 0.9, 0.9, 1, 0}, {1, 0.9, 0.9, 1, 0}, {1, 0.9, 0.9, 1, 0}, {1, 1, 1, 1, 0}, none}},
        {"DIN 18800 seismic", 2, 0, 0, 2,
         {one, {1, 0.9, 0.9, 1, 0}, {1, 0.9, 0.9, 1, 0}, {1, 0.9, 0.9, 1, 0}, none, {1, 1, 1, 1, 0}}},
    };
    const std::vector<LkomFactorRow>& a = Lkom_Context().action_factors;
    for (const Case& c : cases) {
        GenRuleEntry* r = rule(c.rule, 1, c.selector);
        r->check_kind = c.kind;
        r->combination_type = c.combination;
        load(r);
        ASSERT_EQ(a.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            const F& f = c.factors[i];
            SCOPED_TRACE(std::string(c.what) + ", action " + std::to_string(i + 1));
            expect_row(a[static_cast<size_t>(i)], f.defined, f.f1, f.f2, f.f3, f.f4);
        }
        Nchw_FreeGenRule(r);
    }

    // A damaged rule: a superposition rule, check kind or combination type
    // outside its codes names no factors (the characteristic rule would have
    // put the loads in without partial factors), and nothing is generated,
    // also at the ends of the integer range (no code is doubled into an
    // overflow); a design situation outside 0..2 is the persistent one.
    for (const int bad : {4, 7, -1, INT_MAX, INT_MIN}) {
        GenRuleEntry* r = rule(bad, 1, 0);
        load(r);
        for (const LkomFactorRow& row : a)
            EXPECT_EQ(row.defined, 0) << bad;
        Do_Generate_Lkoms();
        EXPECT_EQ(Lkom_GeneratedCount(), 0) << bad;
        for (const int field : {1, 2}) {
            Prepare_Lkom_Generation();
            r->superposition_rule = 1;
            r->check_kind = field == 1 ? (bad == 4 ? 3 : bad) : 0;
            r->combination_type = field == 2 ? (bad == 4 ? 3 : bad) : 0;
            load(r);
            EXPECT_EQ(a[1].defined, 0) << bad << " in field " << field;
            Do_Generate_Lkoms();
            EXPECT_EQ(Lkom_GeneratedCount(), 0) << bad << " in field " << field;
        }
        Nchw_FreeGenRule(r);
    }
    GenRuleEntry* r = rule(1, 1, 9);
    load(r);
    EXPECT_EQ(Gen_Rule_Work().situation, 0);
    expect_row(a[1], 1, 1, 0.7, 1.5, 0);
}

TEST_F(GenRuleTest, UserFactorsPerLoadCaseSurviveSaveAndLoad)
{
    actions();
    Comb_BeginImperfections(1);
    Comb_AddImperfection(1, "imp");
    Load_Gen_Rule(nullptr);
    Init_Lkom_Factor_Rows();
    EXPECT_EQ(std::string(Lkom_Context().imperfection_factors[0].label), "-1: imp");
    Gen_Rule_Work().definition = 2;
    Lkom_Context().factor_basis = 1;
    Lkom_Context().load_case_factors[1].defined = 1;
    Lkom_Context().load_case_factors[1].f[2] = 1.45;
    GenRuleEntry* saved = Save_Gen_Rule(check_, nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->factor_definition, 2);
    EXPECT_EQ(saved->factor_selector, 2);
    ASSERT_EQ(saved->case_factors.size(), 2u);
    ASSERT_EQ(saved->imperfection_factors.size(), 1u);
    EXPECT_EQ(saved->imperfection_factors[0].number, 1);

    Lkom_ResetContext();
    load(saved);
    EXPECT_EQ(Lkom_Context().factor_basis, 1);
    expect_row(Lkom_Context().load_case_factors[1], 1, 0, 0, 1.45, 0);
    expect_row(Lkom_Context().load_case_factors[0], 0, 0, 0, 0, 0);
}

// The checks editor writes own factor rows only with own factors (d = 2): a
// rule given own rows and switched back to the standard factors (d = 1) is
// saved without them, and its factor text is the line "0 0 1 e 0" alone, so
// rows behind d = 1 in a job come from no writer of the package (the check
// before the analysis says them, 5031).
TEST_F(GenRuleTest, StandardFactorsAreWrittenWithoutRows)
{
    actions();
    load(nullptr);
    Gen_Rule_Work().definition = 2;
    Lkom_Context().action_factors[1].defined = 1;
    Lkom_Context().action_factors[1].f[2] = 1.5;
    GenRuleEntry* saved = Save_Gen_Rule(check_, nullptr);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->action_factors.size(), 2u);
    load(saved);
    Gen_Rule_Work().definition = 1;
    Gen_Rule_Work().situation = 0;
    ASSERT_EQ(Save_Gen_Rule(check_, saved), saved);
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Gen_Rule_Factors(f, saved), 1);
    std::rewind(f);
    char text[200] = "";
    text[std::fread(text, 1, sizeof text - 1, f)] = 0;
    std::fclose(f);
    EXPECT_EQ(std::string(text), "0 0 1 0 0\n");
}

TEST_F(GenRuleTest, RuleWithoutFactorTextIsStandardWithSelectorOne)
{
    GenRuleEntry* fresh = Nchw_AppendGenRule(check_);
    EXPECT_EQ(fresh->factor_definition, 1);
    EXPECT_EQ(fresh->factor_selector, 1);
    fresh->factor_definition = 2;
    fresh->action_factors = {{1, 1, {1, 1, 1, 1}}};
    // The factor line is cut short: nothing but the defaults is left.
    const char* texts[] = {"", "1 1 2", "0 1 2 1 0\n 1 1 1.0 0.7\n"};
    for (const char* text : texts) {
        FILE* f = std::tmpfile();
        std::fputs(text, f);
        std::rewind(f);
        EXPECT_EQ(Read_Gen_Rule_Factors(f, fresh), 0) << text;
        std::fclose(f);
        EXPECT_EQ(fresh->factor_definition, 1);
        EXPECT_EQ(fresh->factor_selector, 1);
        EXPECT_TRUE(fresh->action_factors.empty());
        EXPECT_TRUE(fresh->case_factors.empty());
    }
}

TEST_F(GenRuleTest, FactorTextRoundTripAndBoundedCounts)
{
    GenRuleEntry* r = Nchw_AppendGenRule(check_);
    r->factor_definition = 2;
    r->factor_selector = 2;
    r->action_factors = {{1, 1, {1.0, 0.7, 1.35, 1.0}}, {2, 0, {0.123456789, 0, 0, 0}}};
    r->case_factors = {{10, 1, {0.5, 0.3, 1.5, 0.0}}};
    r->imperfection_factors = {{3, 1, {1, 1, -2.25, 1}}};
    FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Gen_Rule_Factors(f, r), 1);
    std::rewind(f);
    char text[400] = "";
    text[std::fread(text, 1, sizeof text - 1, f)] = 0;
    EXPECT_EQ(std::string(text),
              "1 2 2 2 1\n"
              " 1 1 1.000000 0.700000 1.350000 1.000000\n"
              " 2 0 0.123457 0.000000 0.000000 0.000000\n"
              " 10 1 0.500000 0.300000 1.500000 0.000000\n"
              " 3 1 1.000000 1.000000 -2.250000 1.000000\n");
    std::rewind(f);
    GenRuleEntry* back = Nchw_AppendGenRule(check_);
    ASSERT_EQ(Read_Gen_Rule_Factors(f, back), 1);
    std::fclose(f);
    EXPECT_EQ(back->factor_definition, 2);
    EXPECT_EQ(back->factor_selector, 2);
    ASSERT_EQ(back->action_factors.size(), 2u);
    ASSERT_EQ(back->case_factors.size(), 1u);
    ASSERT_EQ(back->imperfection_factors.size(), 1u);
    EXPECT_EQ(back->case_factors[0].number, 10);
    EXPECT_NEAR(back->action_factors[1].f[0], 0.123457, 1e-9);
    EXPECT_DOUBLE_EQ(back->imperfection_factors[0].f[2], -2.25);
    EXPECT_EQ(back->action_factors[1].defined, 0);

    // Counts the text cannot hold, negative counts and non-finite factors fail.
    const char* bad[] = {"2000000000 0 2 2 0\n 1 1 1 1 1 1\n", "0 -1 2 1 0\n", "0 1 2 1 0\n 1 1 nan 1 1 1\n"};
    for (const char* t : bad) {
        FILE* g = std::tmpfile();
        std::fputs(t, g);
        std::rewind(g);
        EXPECT_EQ(Read_Gen_Rule_Factors(g, back), 0) << t;
        std::fclose(g);
        EXPECT_EQ(back->factor_definition, 1);
        EXPECT_TRUE(back->action_factors.empty());
    }
}

TEST_F(GenRuleTest, StandardRuleOfTheCheckType)
{
    actions(5);
    Comb_Lists().actions.rows[2].selected = 1;
    Set_Gen_Rule_Defaults(1, 0, 1, 0, 1);
    struct Case {
        int rule_default, kind_default, combination_default, gamma_g;
        int rule, kind, combination;
    };
    const Case cases[] = {
        {2, 1, 2, 1, 1, 0, 1},  // Eurocode ultimate: frequent
        {2, 2, 4, 1, 1, 1, 2},  // Eurocode serviceability, quasi-permanent
        {1, 1, 1, 3, 0, 0, 2},  // DIN ultimate: the permanent-action factor choice 3
        {4, 1, 2, 1, 2, 0, 1},
        {8, 2, 1, 1, 3, 1, 0},
        {3, 7, 9, 1, 0, 0, 0},  // defaults outside the codes: 0 (DIN ultimate: choice 1)
    };
    for (const Case& c : cases) {
        type_.rule_default = c.rule_default;
        type_.check_kind_default = c.kind_default;
        type_.combination_default = c.combination_default;
        Nchw_Settings().gamma_g_choice = c.gamma_g;
        GenRuleEntry* r = New_Standard_Gen_Rule(check_);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(std::string(r->name), "Standardgenerierungsvorschrift");
        EXPECT_EQ(std::strlen(r->name), 30u);
        EXPECT_EQ(r->number, 1);
        EXPECT_EQ(r->superposition_rule, c.rule) << c.rule_default;
        EXPECT_EQ(r->check_kind, c.kind) << c.rule_default;
        EXPECT_EQ(r->combination_type, c.combination) << c.rule_default;
        EXPECT_EQ(r->allow_without_imperfection, 1);
        EXPECT_EQ(r->imperfection_signs, 1);
        EXPECT_EQ(r->leading_unfavourable, 0);
        EXPECT_EQ(r->factor_definition, 1);
        EXPECT_EQ(r->factor_selector, 0);
        ASSERT_EQ(r->lines.size(), 6u);
        EXPECT_EQ(r->lines[2].setting, 1);  // action 3 selected
        EXPECT_EQ(r->lines[0].setting, 0);
        EXPECT_EQ(r->lines[4].kind, 2);
        EXPECT_EQ(r->lines[4].setting, 3);
        EXPECT_EQ(r->lines[4].grouping, 0);
        Nchw_FreeGenRule(r);
    }
}

TEST_F(GenRuleTest, RegenerationKeepsEveryActionsFlag)
{
    Comb_BeginActions(130);
    for (int i = 1; i <= 130; ++i)
        Comb_AddAction(i, "Q", 2, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(130);
    for (int i = 1; i <= 130; ++i)
        Comb_AddLoadCase(i, "q", i - 1, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    GenRuleEntry* r = rule(1, 1, 0);
    r->lines = {{1, 130, 0, 0}, {1, 2, 0, 0}};
    load(r);
    Set_Lkom_Limits(5, 5, 5, 5);  // a short run is enough
    Regenerate_Keeping_Action_Flags();
    const std::vector<RuleActionRow>& a = Comb_Lists().actions.rows;
    EXPECT_EQ(a[129].selected, 0);
    EXPECT_EQ(a[1].selected, 0);
    EXPECT_EQ(a[0].selected, 1);
    EXPECT_EQ(a[128].selected, 1);
}

// A liquid pressure L (kind code 3: gamma 1.35 / 0, psi 1.0 leading and
// accompanying) beside G and a variable action Q (category A, psi_0 0.7),
// Eurocode 6.10 with the leading action unfavourable. By hand: Q leads with
// 1.0 / 1.35 G and L absent or at 1.0 * 1.35 (4), L leads with 1.0 / 1.35 G
// and Q absent or at 0.7 * 1.5 (4), then G alone at 1.0 and 1.35: ten, among
// them 1.35 G + 1.35 L and 1.0 G + 1.35 L, which govern where Q relieves.
// A rule line that keeps L from leading still gives G + 1.35 L without a
// leading action: Q leads (4), G alone or with L (4): eight.
TEST_F(GenRuleTest, LiquidPressureActsWithThePermanentActionsAlone)
{
    actions(3);
    GenRuleEntry* r = rule(1, 1, 0);
    load(r);
    EXPECT_EQ(Comb_Lists().actions.rows[2].selected, 1);  // a liquid pressure may lead
    Regenerate_Keeping_Action_Flags();
    std::vector<std::string> got = generated();
    std::sort(got.begin(), got.end());
    std::vector<std::string> want = {
        "1:1.00*1.00 2:1.00*1.50 ",             "1:1.00*1.35 2:1.00*1.50 ",
        "1:1.00*1.00 2:1.00*1.50 3:1.00*1.35 ", "1:1.00*1.35 2:1.00*1.50 3:1.00*1.35 ",
        "1:1.00*1.00 3:1.00*1.35 ",             "1:1.00*1.35 3:1.00*1.35 ",
        "1:1.00*1.00 2:0.70*1.50 3:1.00*1.35 ", "1:1.00*1.35 2:0.70*1.50 3:1.00*1.35 ",
        "1:1.00*1.00 ",                         "1:1.00*1.35 ",
    };
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    Prepare_Lkom_Generation();

    r->lines = {{1, 3, 0, 0}};  // L may not lead
    load(r);
    EXPECT_EQ(Comb_Lists().actions.rows[2].selected, 0);
    Regenerate_Keeping_Action_Flags();
    got = generated();
    want = {"1:1.00*1.00 2:1.00*1.50 ",             "1:1.00*1.35 2:1.00*1.50 ",
            "1:1.00*1.00 2:1.00*1.50 3:1.00*1.35 ", "1:1.00*1.35 2:1.00*1.50 3:1.00*1.35 ",
            "1:1.00*1.00 ",                         "1:1.00*1.35 ",
            "1:1.00*1.00 3:1.00*1.35 ",             "1:1.00*1.35 3:1.00*1.35 "};
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}


// ---- Alternatives, forced load cases, pruning ------------------------------------

struct ActionSpec {
    int number, kind, category;
};
struct FolderSpec {
    int action_row, parent, kind, number;
};
struct CaseSpec {
    int number, action_row, group_code;
};

// The rule lists of actions, folders (group code -n - 1: the load case lies
// in folder n) and load cases.
void publish_lists(const std::vector<ActionSpec>& acts, const std::vector<FolderSpec>& folders,
                   const std::vector<CaseSpec>& cases, int imperfections = 0)
{
    Comb_BeginActions(static_cast<int>(acts.size()));
    for (const ActionSpec& a : acts)
        Comb_AddAction(a.number, "A", a.kind, a.category, 0, 0, 0);
    Comb_BeginFolders(static_cast<int>(folders.size()));
    for (const FolderSpec& f : folders)
        Comb_AddFolder("F", f.action_row, f.parent, f.kind, f.number);
    Comb_BeginLoadCases(static_cast<int>(cases.size()));
    for (const CaseSpec& c : cases)
        Comb_AddLoadCase(c.number, "lc", c.action_row, c.group_code);
    Comb_BeginImperfections(imperfections);
    for (int i = 1; i <= imperfections; ++i)
        Comb_AddImperfection(i, "imp");
    Comb_FinishLists();
}

// Kind codes and categories (psi column - 1) of the actions below.
constexpr int kPermanent = 1, kVariable = 2, kLiquid = 3, kCategoryA = 0, kSnow = 6, kWind = 7, kTemperature = 8,
              kOther = 10;

// A permanent action G (load case 1) with an alternative folder holding
// the sub-folders "aktiv" (load case 2) and "Ruhe" (load case 3), and a
// variable action Q of category A (load case 4); Eurocode 6.10. By hand:
// exactly one earth pressure acts, each permanent load case at 1.35 or 1.0,
// Q leading at 1.5 or, where it relieves, absent: 2 * 2 * 2 * 2 = 16, none
// with both earth pressures.
TEST_F(GenRuleTest, OnlyTheChosenAlternativeOfAPermanentActionActs)
{
    publish_lists({{1, kPermanent, 0}, {2, kVariable, kCategoryA}},
                  {{0, -1, 1, 1}, {0, 1, 0, 2}, {0, 1, 0, 3}},
                  {{1, 0, 0}, {2, 0, -3}, {3, 0, -4}, {4, 1, 0}});
    load(rule(1, 1, 0));
    Regenerate_Keeping_Action_Flags();
    std::vector<std::string> want;
    char buf[128];
    for (const char* earth : {"2", "3"})
        for (const double g1 : {1.0, 1.35})
            for (const double g2 : {1.0, 1.35})
                for (const char* q : {"4:1.00*1.50 ", ""}) {
                    std::snprintf(buf, sizeof buf, "1:1.00*%.2f %s:1.00*%.2f %s", g1, earth, g2, q);
                    want.push_back(buf);
                }
    std::vector<std::string> got = generated();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// G (load case 1), Q of category A (load case 2) and wind W (load case 3),
// Eurocode 6.10. Q forced to act unfavourably (rule line "2 2 2 0"): Q leads
// with W absent or at 0.6 * 1.5, W leads with 0.7 * 1.5 Q, and where W
// relieves Q still acts, at 0.7 * 1.5: 4 + 2 + 2. Q tied to G by a grouping
// instead: G favourable takes Q favourable (absent), so Q leads only beside
// 1.35 G; W leads beside 1.0 G alone or 1.35 G + 1.05 Q; without a leading
// action 1.0 G and 1.35 G + 1.05 Q: 2 + 2 + 2.
TEST_F(GenRuleTest, ALoadCaseForcedToActAccompaniesWithoutALeader)
{
    const struct {
        const char* what;
        std::vector<GenRuleLine> lines;
        std::vector<std::string> want;
    } cases[] = {
        {"prescribed unfavourable",
         {{2, 2, 2, 0}},
         {"1:1.00*1.00 2:1.00*1.50 ", "1:1.00*1.35 2:1.00*1.50 ", "1:1.00*1.00 2:1.00*1.50 3:0.60*1.50 ",
          "1:1.00*1.35 2:1.00*1.50 3:0.60*1.50 ", "1:1.00*1.00 2:0.70*1.50 3:1.00*1.50 ",
          "1:1.00*1.35 2:0.70*1.50 3:1.00*1.50 ", "1:1.00*1.00 2:0.70*1.50 ", "1:1.00*1.35 2:0.70*1.50 "}},
        {"grouped with G",
         {{2, 1, 3, 1}, {2, 2, 3, 1}},
         {"1:1.00*1.35 2:1.00*1.50 ", "1:1.00*1.35 2:1.00*1.50 3:0.60*1.50 ", "1:1.00*1.00 3:1.00*1.50 ",
          "1:1.00*1.35 2:0.70*1.50 3:1.00*1.50 ", "1:1.00*1.00 ", "1:1.00*1.35 2:0.70*1.50 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        publish_lists({{1, kPermanent, 0}, {2, kVariable, kCategoryA}, {3, kVariable, kWind}}, {},
                      {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
        GenRuleEntry* r = rule(1, 1, 0);
        r->lines = c.lines;
        load(r);
        Regenerate_Keeping_Action_Flags();
        std::vector<std::string> got = generated(), want = c.want;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        Prepare_Lkom_Generation();
        Nchw_ResetModel();
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
    }
}

// The generator leaves out the variants that cannot give a new collective;
// the full odometer over every variant of every load case is the reference:
// the same collectives, in the same order, for rules of every superposition
// rule, limit state and combination, with alternative groups and folders,
// prescribed states, groupings and signed imperfections.
TEST_F(GenRuleTest, PrunedGenerationGivesTheCollectivesOfTheFullEnumeration)
{
    const std::vector<ActionSpec> acts = {{1, kPermanent, 0},           {2, kPermanent, 0},
                                          {3, kVariable, kCategoryA},   {4, kVariable, kWind},
                                          {5, kVariable, kSnow},        {6, kLiquid, kOther},
                                          {7, kVariable, kTemperature}};
    // Earth pressure of action 2 in an alternative folder (load cases 3, 4),
    // two alternative load cases of Q in group A (5, 6).
    const std::vector<FolderSpec> folders = {{1, -1, 1, 1}, {1, 1, 0, 2}, {1, 1, 0, 3}};
    const std::vector<CaseSpec> cases = {{1, 0, 0}, {2, 0, 0}, {3, 1, -3}, {4, 1, -4}, {5, 2, 1},
                                         {6, 2, 1}, {7, 3, 0}, {8, 4, 0},  {9, 5, 0},  {10, 6, 0}};
    const struct {
        const char* what;
        int superposition, check_kind, combination, leading_unfavourable, main;
        std::vector<GenRuleLine> lines;
        int imperfections = 0;  // with a nonlinear analysis, signs and one imperfection at most
    } rules[] = {
        {"Eurocode 6.10", 1, 0, 0, 1, 1, {}},
        {"Eurocode characteristic", 1, 1, 0, 1, 1, {}},
        {"Eurocode frequent", 1, 1, 1, 1, 1, {}},
        {"Eurocode quasi-permanent", 1, 1, 2, 1, 1, {}},
        {"Eurocode quasi-permanent, all patterns", 1, 1, 2, 0, 1, {}},
        {"DIN 1055-100", 0, 0, 0, 1, 1, {}},
        {"DIN 18800", 2, 0, 0, 1, 1, {{1, 5, 0, 0}}},
        {"DIN 18800 secondary only", 2, 0, 0, 1, 0, {}},
        {"characteristic values", 3, 0, 0, 1, 1, {}},
        {"prescribed and grouped", 1, 0, 0, 1, 1, {{2, 7, 2, 0}, {2, 2, 1, 0}, {2, 1, 3, 4}, {2, 9, 3, 4},
                                                   {1, 7, 0, 0}}},
        {"no action may lead", 1, 1, 1, 1, 1, {{1, 3, 0, 0}, {1, 4, 0, 0}, {1, 5, 0, 0}, {1, 6, 0, 0},
                                               {1, 7, 0, 0}}},
        {"imperfections", 1, 0, 0, 1, 1, {{3, 2, 3, 2}, {2, 8, 3, 2}}, 2},
    };
    type_.characteristic_factor = 1.0;  // the characteristic rule's factors
    for (const auto& r : rules) {
        SCOPED_TRACE(r.what);
        std::vector<std::string> full, pruned;
        type_.analysis_mode = r.imperfections ? 2 : 1;
        for (const int pruning : {0, 1}) {
            publish_lists(acts, folders, cases, r.imperfections);
            GenRuleEntry* g = rule(r.superposition, 1, 0);
            g->imperfection_signs = g->allow_without_imperfection = r.imperfections ? 1 : 0;
            g->check_kind = r.check_kind;
            g->combination_type = r.combination;
            g->leading_unfavourable = r.leading_unfavourable;
            g->main_combinations = r.main;
            g->lines = r.lines;
            load(g);
            Lkom_SetPruning(pruning);
            Regenerate_Keeping_Action_Flags();
            Lkom_SetPruning(1);
            (pruning ? pruned : full) = generated();
            Prepare_Lkom_Generation();
            Nchw_ResetModel();
            check_ = Nchw_NewCheck();
            check_->check_type = &type_;
        }
        EXPECT_FALSE(full.empty());
        EXPECT_EQ(pruned, full);
    }
}

// ---- DIN 18800: the seismic situation, actions kept from leading ------------------

// The envelope (min, max) of the generated collectives over the effects of
// the load cases (by load-case number - 1).
std::pair<double, double> envelope(const std::vector<double>& effect)
{
    double lo = 1e300, hi = -1e300;
    for (const CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
        double e = 0.0;
        for (const CollectiveLine& l : c->lines)
            e += l.product * effect[static_cast<size_t>(l.load_case - 1)];
        lo = std::min(lo, e);
        hi = std::max(hi, e);
    }
    return {lo, hi};
}

// G (load case 1), Q of category A (2) and a seismic action E of kind code
// 100 (3); DIN 18800 in the seismic situation (e = 2), with and without the
// combinations of all actions (w4 1, 0). The seismic situation is formed
// as the accidental one (gamma_F 1.0, psi 0.9), E in the place of the
// accidental action, in every collective: G + 0.9 Q + E and G + E, nothing
// else. With the base moments m_s G -0.143, Q 0.303, E 12.501 kNm/m by
// hand: min G + E = -0.143 + 12.501 = 12.358, max G + 0.9 Q + E = 12.358 +
// 0.2727 = 12.631 (the persistent rows without E gave max G + 1.5 Q =
// 0.312).
TEST_F(GenRuleTest, Din18800FormsItsSeismicSituationAsTheAccidentalOne)
{
    for (const int main : {0, 1}) {
        SCOPED_TRACE(main ? "w4 = 1" : "w4 = 0");
        publish_lists({{1, kPermanent, 0}, {2, kVariable, kCategoryA}, {3, 100, 0}}, {},
                      {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
        GenRuleEntry* r = rule(2, 1, 2);
        r->main_combinations = main;
        load(r);
        EXPECT_EQ(Gen_Rule_Work().situation, 2);
        Regenerate_Keeping_Action_Flags();
        std::vector<std::string> got = generated();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<std::string>{"1:1.00*1.00 2:0.90*1.00 3:1.00*1.00 ", "1:1.00*1.00 3:1.00*1.00 "}));
        const auto [lo, hi] = envelope({-0.143, 0.303, 12.501});
        EXPECT_NEAR(lo, 12.358, 5e-4);
        EXPECT_NEAR(hi, 12.631, 5e-4);
        Prepare_Lkom_Generation();
        Nchw_ResetModel();
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
    }
    // A check type that keeps accidental and seismic actions out (124) takes
    // the persistent rows, as it does in the accidental situation: G 1.35 /
    // 1.0, Q 1.5 leading, 0.9 accompanying, E none.
    type_.id = 124;
    for (const int selector : {1, 2}) {
        SCOPED_TRACE(selector == 1 ? "accidental" : "seismic");
        publish_lists({{1, kPermanent, 0}, {2, kVariable, kCategoryA}, {3, selector == 1 ? 99 : 100, 0}}, {},
                      {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
        load(rule(2, 1, selector));
        const std::vector<LkomFactorRow>& a = Lkom_Context().action_factors;
        ASSERT_EQ(a.size(), 3u);
        expect_row(a[0], 1, 1, 1, 1.35, 1.0);
        expect_row(a[1], 1, 1, 0.9, 1.5, 0);
        expect_row(a[2], 0, 0, 0, 0, 0);
        Nchw_ResetModel();
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
    }
    type_.id = 41;
}

// G (load case 1), Q of category A (2) and the wind W (3), the rule line
// "1 3 0 0" keeping W from leading. DIN 18800 without the combinations of
// all actions (w4 = 0) makes only the secondary ones, one variable action
// unfavourable at a time: W has no place in any collective, which the
// generation notes (for the rule's warning). With the base moments G
// 24.184, Q -3.998, W 107.004 kNm/m by hand: w4 = 0 max 1.35 G = 32.648 (Q
// relieves); w4 = 1 W accompanies at 0.9 * 1.5: max 1.35 G + 1.35 W =
// 177.104; EN 1990 6.10 W accompanies Q at 0.6 * 1.5 and acts without a
// leading action: max 1.35 G + 1.5 * 0.6 W = 128.952. Not noted: W of an own
// row with gamma_inf 0.5, which relieves in the collectives of Q (max 1.35 G
// + 0.5 W = 86.150), and W of an own row whose factor as the leading action
// is 0 (a factor 0 of its own row).
TEST_F(GenRuleTest, AnActionKeptFromLeadingUnderDin18800WithoutTheMainCombinationsIsNoted)
{
    const std::vector<GenRuleFactorRow> relieving = {
        {1, 1, {1.0, 1.0, 1.35, 1.0}}, {2, 1, {1.0, 0.9, 1.5, 0.0}}, {3, 1, {1.0, 0.9, 1.5, 0.5}}};
    const std::vector<GenRuleFactorRow> no_lead = {
        {1, 1, {1.0, 1.0, 1.35, 1.0}}, {2, 1, {1.0, 0.9, 1.5, 0.0}}, {3, 1, {0.0, 0.9, 1.5, 0.0}}};
    const struct {
        const char* what;
        int superposition, main;
        std::vector<GenRuleFactorRow> own;  // empty: the standard factors
        bool noted;
        double max;
    } cases[] = {
        {"DIN 18800, w4 = 0", 2, 0, {}, true, 1.35 * 24.184},
        {"DIN 18800, w4 = 1", 2, 1, {}, false, 1.35 * 24.184 + 0.9 * 1.5 * 107.004},
        {"EN 1990 6.10", 1, 1, {}, false, 1.35 * 24.184 + 0.6 * 1.5 * 107.004},
        {"DIN 18800, w4 = 0, W relieving at 0.5", 2, 0, relieving, false, 1.35 * 24.184 + 0.5 * 107.004},
        {"DIN 18800, w4 = 0, W leading at 0", 2, 0, no_lead, false, 1.35 * 24.184},
    };
    EXPECT_NEAR(cases[0].max, 32.648, 5e-4);
    EXPECT_NEAR(cases[1].max, 177.104, 5e-4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        publish_lists({{1, kPermanent, 0}, {2, kVariable, kCategoryA}, {3, kVariable, kWind}}, {},
                      {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
        GenRuleEntry* r = rule(c.superposition, c.own.empty() ? 1 : 2, c.own.empty() ? 0 : 1);
        r->main_combinations = c.main;
        r->lines = {{1, 3, 0, 0}};
        r->action_factors = c.own;
        load(r);
        Regenerate_Keeping_Action_Flags();
        EXPECT_EQ(Lkom_KeptActionsLeftOut(), c.noted ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_NEAR(envelope({24.184, -3.998, 107.004}).second, c.max, 1e-9);
        Prepare_Lkom_Generation();
        Nchw_ResetModel();
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
    }
}

// ---- DIN 18800 secondary combinations and groupings --------------------------------

// The generated collectives as text "lc:product " (psi * gamma to 0.001), sorted.
std::vector<std::string> generated_products()
{
    std::vector<std::string> v;
    for (CollectiveEntry* c = AutoLkomCheck().collectives.head; c; c = c->next) {
        std::string s;
        char buf[64];
        for (const CollectiveLine& l : c->lines) {
            std::snprintf(buf, sizeof buf, "%d:%.3f ", l.load_case, l.product);
            s += buf;
        }
        v.push_back(s);
    }
    std::sort(v.begin(), v.end());
    return v;
}

struct FactorRow {
    double lead, acc, sup, inf;  // psi in a secondary and in a main combination, gamma_sup, gamma_inf
};
struct RuleCase {
    int number, action, prescribed, grouping;  // prescribed 1, 2 or 3 (both)
};

// The collectives of DIN 18800-1 7.2.2 by enumeration of every state of
// every load case, written from the clauses and not from the generator:
// with w4 = 1 the main combinations, every action at psi_acc (0.9 of the
// variable actions); for each variable action the secondary ones, every
// load case at psi_lead (1.0), in which only that action and the permanent
// ones act unfavourably (a load case of another action acting unfavourably
// with a line is refused; it relieves at gamma_inf, 0: no line). Each load
// case favourable (gamma_inf) or unfavourable (gamma_sup), in its
// prescribed state; the load cases of a grouping act alike, in a secondary
// combination those of its action and of the permanent ones. The
// collectives as text "lc:product ", sorted, each once.
std::vector<std::string> din18800_collectives(const std::vector<int>& kinds, const std::vector<FactorRow>& rows,
                                              const std::vector<RuleCase>& cases, bool w4)
{
    std::set<std::string> out;
    std::vector<int> passes;  // -1: the main combinations, else the action of the secondary ones
    if (w4) passes.push_back(-1);
    for (size_t a = 0; a < kinds.size(); ++a)
        if (kinds[a] == 2) passes.push_back(static_cast<int>(a));
    const size_t n = cases.size();
    for (const int lead : passes)
        for (unsigned bits = 0; bits < (1u << n); ++bits) {
            bool ok = true;
            int group[10] = {0};
            std::string key;
            for (size_t i = 0; i < n && ok; ++i) {
                const int state = (bits >> i & 1) ? 2 : 1;
                const RuleCase& c = cases[i];
                const FactorRow& r = rows[static_cast<size_t>(c.action)];
                const double product = (lead < 0 ? r.acc : r.lead) * (state == 2 ? r.sup : r.inf);
                const bool own = lead < 0 || c.action == lead || kinds[static_cast<size_t>(c.action)] == 1;
                if (c.prescribed != 3 && c.prescribed != state) ok = false;
                if (!own && state == 2 && product != 0.0) ok = false;
                if (c.grouping && own) {
                    int& g = group[c.grouping];
                    if (g && g != state) ok = false;
                    g = state;
                }
                char buf[64];
                std::snprintf(buf, sizeof buf, "%d:%.3f ", c.number, product);
                if (product != 0.0) key += buf;
            }
            if (ok && !key.empty()) out.insert(key);
        }
    return {out.begin(), out.end()};
}

// DIN 18800 (s1 = 2) with G (load cases 1 and 2), the wind W (load cases 3
// .. k + 2), Q of category A (k + 3) and snow S (k + 4); grouping 1 ties G's
// load case 2 to every wind load case, grouping 2 ties Q and S. In a
// secondary combination of Q the wind relieves, so G2 may act
// unfavourably without it (1.35 G1 + 1.35 G2 + 1.5 Q); in the wind's own
// G2 and all wind load cases act alike, as in the main combinations. The
// generator decides each grouping once per pass; the collectives must be
// those of the enumeration above, and those of the full odometer over every
// variant of every load case in the same order. By hand with the standard
// factors (G 1.35 / 1.0; Q, W, S 1.5 / 0, psi_acc 0.9), for every k: w4 = 0
// the wind's 2 x 2 (G1 x G2 with W), Q's 2 x 2 x 2 less the 2 of G2 and Q
// favourable, S's 2 x 2 with S unfavourable: 4 + 6 + 4 = 14; w4 = 1 the main
// 2 x 2 x 2 (G1, grouping 1, grouping 2) and of the secondary ones those
// that differ: 2 (W at 1.5) + 6 (Q at 1.5, or G2 at 1.35 without W) + 4 (S at
// 1.5) = 20. Own rows relieve the wind at gamma_inf 0.5 and give the snow
// gamma_sup 0 (its unfavourable state brings no line, so in a secondary
// combination of another action it may act so).
TEST_F(GenRuleTest, Din18800SecondaryCombinationsDecideAGroupingOnce)
{
    const std::vector<int> kinds = {kPermanent, kVariable, kVariable, kVariable};
    const FactorRow g = {1.0, 1.0, 1.35, 1.0}, q = {1.0, 0.9, 1.5, 0.0};
    const std::vector<FactorRow> standard = {g, q, q, q};
    const std::vector<FactorRow> own = {g, {1.0, 0.9, 1.5, 0.5}, q, {1.0, 0.9, 0.0, 0.5}};
    const struct {
        int k, w4;
        bool own_rows;
        int g2_prescribed;
        size_t hand;  // 0: no hand count
    } cases[] = {
        {1, 0, false, 3, 14}, {2, 0, false, 3, 14}, {5, 0, false, 3, 14}, {1, 1, false, 3, 20},
        {3, 1, false, 3, 20}, {6, 1, false, 3, 20}, {3, 0, false, 2, 0},  {3, 1, false, 2, 0},
        {2, 0, true, 3, 0},   {4, 1, true, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("k = " + std::to_string(c.k) + ", w4 = " + std::to_string(c.w4) + (c.own_rows ? ", own rows" : "") +
                     ", G2 setting " + std::to_string(c.g2_prescribed));
        std::vector<CaseSpec> specs = {{1, 0, 0}, {2, 0, 0}};
        std::vector<RuleCase> rule_cases = {{1, 0, 3, 0}, {2, 0, c.g2_prescribed, 1}};
        for (int i = 0; i < c.k; ++i) {
            specs.push_back({3 + i, 1, 0});
            rule_cases.push_back({3 + i, 1, 3, 1});
        }
        specs.push_back({c.k + 3, 2, 0});
        specs.push_back({c.k + 4, 3, 0});
        rule_cases.push_back({c.k + 3, 2, 3, 2});
        rule_cases.push_back({c.k + 4, 3, 3, 2});
        const std::vector<FactorRow>& rows = c.own_rows ? own : standard;
        std::vector<std::string> lists[2];
        for (const int pruning : {0, 1}) {
            publish_lists({{1, kPermanent, 0}, {2, kVariable, kWind}, {3, kVariable, kCategoryA}, {4, kVariable, kSnow}},
                          {}, specs);
            GenRuleEntry* r = rule(2, c.own_rows ? 2 : 1, c.own_rows ? 1 : 0);
            r->main_combinations = c.w4;
            for (const RuleCase& rc : rule_cases)
                if (rc.grouping || rc.prescribed != 3) r->lines.push_back({2, rc.number, rc.prescribed, rc.grouping});
            for (size_t a = 0; c.own_rows && a < rows.size(); ++a)
                r->action_factors.push_back(
                    {static_cast<int>(a) + 1, 1, {rows[a].lead, rows[a].acc, rows[a].sup, rows[a].inf}});
            load(r);
            Lkom_SetPruning(pruning);
            Regenerate_Keeping_Action_Flags();
            Lkom_SetPruning(1);
            lists[pruning] = generated();
            if (pruning) {
                const std::vector<std::string> got = generated_products();
                EXPECT_EQ(got, din18800_collectives(kinds, rows, rule_cases, c.w4 != 0));
                if (c.hand) {
                    EXPECT_EQ(got.size(), c.hand);
                }
                if (!c.own_rows) {
                    char want[64];  // 1.35 G1 + 1.35 G2 + 1.5 Q, the wind relieving
                    std::snprintf(want, sizeof want, "1:1.350 2:1.350 %d:1.500 ", c.k + 3);
                    EXPECT_NE(std::find(got.begin(), got.end(), want), got.end());
                }
            }
            Prepare_Lkom_Generation();
            Nchw_ResetModel();
            check_ = Nchw_NewCheck();
            check_->check_type = &type_;
        }
        EXPECT_FALSE(lists[1].empty());
        EXPECT_EQ(lists[1], lists[0]);
    }
}

// The same rule with 30 wind load cases in grouping 1: each grouping is one
// digit of its passes (a subset enumeration would visit 2^30 combinations
// per secondary pass of another action), and the collectives are the 20 of
// the hand count above, among them 1.35 G1 + 1.35 G2 + 1.5 (W1 + ... + W30)
// and 1.35 G1 + 1.35 G2 + 1.5 Q.
TEST_F(GenRuleTest, Din18800ThirtyTiedWindLoadCasesGiveTheHandCount)
{
    const int k = 30;
    std::vector<CaseSpec> specs = {{1, 0, 0}, {2, 0, 0}};
    for (int i = 0; i < k; ++i)
        specs.push_back({3 + i, 1, 0});
    specs.push_back({k + 3, 2, 0});
    specs.push_back({k + 4, 3, 0});
    publish_lists({{1, kPermanent, 0}, {2, kVariable, kWind}, {3, kVariable, kCategoryA}, {4, kVariable, kSnow}}, {},
                  specs);
    GenRuleEntry* r = rule(2, 1, 0);
    r->lines.push_back({2, 2, 3, 1});
    for (int i = 0; i < k; ++i)
        r->lines.push_back({2, 3 + i, 3, 1});
    r->lines.push_back({2, k + 3, 3, 2});
    r->lines.push_back({2, k + 4, 3, 2});
    load(r);
    Regenerate_Keeping_Action_Flags();
    const std::vector<std::string> got = generated_products();
    EXPECT_EQ(got.size(), 20u);
    std::string wind = "1:1.350 2:1.350 ";
    for (int i = 0; i < k; ++i)
        wind += std::to_string(3 + i) + ":1.500 ";
    EXPECT_NE(std::find(got.begin(), got.end(), wind), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "1:1.350 2:1.350 33:1.500 "), got.end());
}

// A load case whose factors give it no line in the rule's situation (the
// earthquake E, kind 100, in the persistent situation, in the frequent
// combination, or without a defined own row) does not act: its rule line
// neither keeps the other members of its grouping favourable nor forces
// them to act. G (load case 1), Q of category A (load case 2) in grouping 1
// with E (load case 3). By hand: EN 1990 6.10 Q leading at 1.5 beside G at
// 1.35 and 1.0, then G alone (E always favourable or always unfavourable
// alike); the frequent combination (6.15b) G + psi_1 Q = G + 0.5 Q and G;
// DIN 18800 with w4 = 1 the main 1.35 / 1.0 G with Q absent or at 0.9 *
// 1.5, and Q's secondary 1.5 Q; own rows G 1.35 / 1.0, Q 1.5 / 0 with E's
// row not defined. Before, E's state held Q favourable (only G alone) or
// made it act in every collective (no G alone).
TEST_F(GenRuleTest, ALoadCaseWithoutAFactorInTheSituationBindsNothing)
{
    const std::vector<std::string> fundamental = {"1:1.000 ", "1:1.000 2:1.500 ", "1:1.350 ", "1:1.350 2:1.500 "};
    const struct {
        const char* what;
        int superposition, kind, combination, e_setting;
        bool own_rows;
        std::vector<std::string> want;
    } cases[] = {
        {"6.10, E always favourable", 1, 0, 0, 1, false, fundamental},
        {"6.10, E always unfavourable", 1, 0, 0, 2, false, fundamental},
        {"frequent, E always favourable", 1, 1, 1, 1, false, {"1:1.000 ", "1:1.000 2:0.500 "}},
        {"frequent, E always unfavourable", 1, 1, 1, 2, false, {"1:1.000 ", "1:1.000 2:0.500 "}},
        {"DIN 18800, E always favourable", 2, 0, 0, 1, false,
         {"1:1.000 ", "1:1.000 2:1.350 ", "1:1.000 2:1.500 ", "1:1.350 ", "1:1.350 2:1.350 ", "1:1.350 2:1.500 "}},
        {"own rows, E's not defined, E always favourable", 1, 0, 0, 1, true, fundamental},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        publish_lists({{1, kPermanent, 0}, {2, kVariable, kCategoryA}, {3, 100, 0}}, {}, {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}});
        GenRuleEntry* r = rule(c.superposition, c.own_rows ? 2 : 1, c.own_rows ? 1 : 0);
        r->check_kind = c.kind;
        r->combination_type = c.combination;
        r->lines = {{2, 2, 3, 1}, {2, 3, c.e_setting, 1}};
        if (c.own_rows) r->action_factors = {{1, 1, {1.0, 1.0, 1.35, 1.0}}, {2, 1, {1.0, 0.7, 1.5, 0.0}}, {3, 0, {}}};
        load(r);
        Regenerate_Keeping_Action_Flags();
        std::vector<std::string> want = c.want;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(generated_products(), want);
        Prepare_Lkom_Generation();
        Nchw_ResetModel();
        check_ = Nchw_NewCheck();
        check_->check_type = &type_;
    }
}

}  // namespace
