// Load-collective tables. Hand values are the default rows of the
// combination-factor table: DIN 1055-100 / EN 1990 gamma_G 1.35 / 1.00,
// gamma_Q 1.50 / 0, psi_0 of category A 0.7; EN 1990 psi_1 / psi_2 of
// category A 0.5 / 0.3, of wind 0.2 / 0; DIN 18800 psi 1.0 (main) and 0.9.
#include "editors/nchw_lkomtable.h"

#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/comb_bridge.h"
#include "editors/nchw_settings.h"
#include "editors/tests/nchw_fixture.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LkomTableTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        Comb_SetMessagesMuted(0);
        Nchw_LkomSetWorkingOwner(nullptr);
        type_.collectives_allowed = 1;
        type_.combination_default = 2;
        check_->number = 7;
    }
    void TearDown() override
    {
        Nchw_LkomSetWorkingOwner(nullptr);
        NchwRuleTest::TearDown();
    }
    static void publish(std::initializer_list<Act> acts, int imperfections = 0)
    {
        NchwRuleTest::publish(acts, 0, imperfections);
    }
    // n load cases of one variable action.
    static void many(int n)
    {
        Comb_ResetLists();
        Comb_BeginActions(1);
        Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(n);
        for (int i = 1; i <= n; ++i)
            Comb_AddLoadCase(i, "lc", 0, 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
    }
    static void expect_line(const LkomLines& v, size_t i, int lc, int flag, double psi, double gamma, double product)
    {
        ASSERT_LT(i, v.size());
        EXPECT_EQ(v[i].load_case, lc);
        EXPECT_EQ(v[i].line_flag, flag) << lc;
        EXPECT_DOUBLE_EQ(v[i].psi, psi) << lc;
        EXPECT_DOUBLE_EQ(v[i].gamma, gamma) << lc;
        EXPECT_NEAR(v[i].product, product, 1e-12) << lc;
    }
    std::string table(const GenRuleEntry* rule = nullptr)
    {
        FILE* f = std::tmpfile();
        EXPECT_EQ(Nchw_WriteCheckLkomTable(check_, rule, f), 1);
        const std::string s = text_of(f);
        std::fclose(f);
        return s;
    }
    CollectiveEntry* coll(int number, std::initializer_list<std::pair<int, double>> lines)
    {
        CollectiveEntry* c = Nchw_AppendCollective(check_);
        c->number = number;
        Test_AddGammaLines(c, lines);
        return c;
    }

};

TEST_F(LkomTableTest, DinUltimateWithFavourablePermanentLoad)
{
    publish({{1, 1, 0}, {2, 2, 0}});
    Comb_Lists().load_cases.rows[0].unfavourable = 0;
    int n = 0;
    LkomLines v = Nchw_LkomTableRows(&type_, &n, 1, 1, 1, 1, 0);  // variable action (row 1) leads
    ASSERT_EQ(n, 2);
    expect_line(v, 0, 1, 0, 1.0, 1.0, 1.0);
    expect_line(v, 1, 2, 1, 1.0, 1.5, 1.5);
    v = Nchw_LkomTableRows(&type_, &n, 1, 0, 1, 1, 0);  // the permanent row "leads": psi_0
    expect_line(v, 1, 2, 1, 0.7, 1.5, 1.05);
    // Permanent-action pair 1.10 / 0.90 (G 1) and 1.05 / 0.95 (G 2); none beyond.
    Comb_Lists().load_cases.rows[0].unfavourable = 1;
    v = Nchw_LkomTableRows(&type_, &n, 1, 1, 1, 1, 1);
    expect_line(v, 0, 1, 1, 1.0, 1.1, 1.1);
    Comb_Lists().load_cases.rows[0].unfavourable = 0;
    v = Nchw_LkomTableRows(&type_, &n, 1, 1, 1, 1, 2);
    expect_line(v, 0, 1, 0, 1.0, 0.95, 0.95);
    EXPECT_TRUE(Nchw_LkomTableRows(&type_, &n, 1, 1, 1, 1, 3).empty());
    EXPECT_EQ(n, 0);
    // A check type without collectives, a rule beyond 32 or unknown: no lines.
    EXPECT_TRUE(Nchw_LkomTableRows(&type_, &n, 64, 1, 1, 1, 0).empty());
    EXPECT_TRUE(Nchw_LkomTableRows(&type_, &n, 3, 1, 1, 1, 0).empty());
    type_.collectives_allowed = 0;
    EXPECT_TRUE(Nchw_LkomTableRows(&type_, &n, 1, 1, 1, 1, 0).empty());
}

TEST_F(LkomTableTest, ZeroFactorsAreKeptAndReported)
{
    // Eurocode, serviceability, frequent: the leading load case psi_1, the
    // wind load case that does not lead psi_2 = 0.
    publish({{1, 2, 0}, {2, 2, 7}});
    plat_journal_clear();
    int n = 0;
    LkomLines v = Nchw_LkomTableRows(&type_, &n, 2, 0, 2, 2, 0);
    ASSERT_EQ(n, 2);
    expect_line(v, 0, 1, 1, 0.5, 1.0, 0.5);
    expect_line(v, 1, 2, 1, 0.0, 1.0, 0.0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "ergeben sich einige Faktoren zu 0!"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Bitte überprüfen Sie die entsprechenden Zeilen."), 1);
    // Muting leaves this warning on.
    Comb_SetMessagesMuted(1);
    plat_journal_clear();
    Nchw_LkomTableRows(&type_, &n, 2, 0, 2, 2, 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "ergeben sich einige Faktoren zu 0!"), 1);
    Comb_SetMessagesMuted(0);
}

TEST_F(LkomTableTest, RulesScaleLeadAndImperfections)
{
    publish({{1, 1, 0}, {2, 2, 0}, {3, 0, 0}});  // action 3 has no kind: no line
    int n = 0;
    // Characteristic rule: psi 1, gamma times the check type's factor.
    type_.characteristic_factor = 1.75;
    LkomLines v = Nchw_LkomTableRows(&type_, &n, 8, 0, 1, 1, 0);
    ASSERT_EQ(n, 2);
    expect_line(v, 0, 1, 1, 1.0, 1.75, 1.75);
    expect_line(v, 1, 2, 1, 1.0, 1.75, 1.75);
    // DIN 18800: secondary combination psi 1.0, main combination 0.9.
    v = Nchw_LkomTableRows(&type_, &n, 4, 1, 1, 1, 0);
    expect_line(v, 1, 2, 1, 1.0, 1.5, 1.5);
    v = Nchw_LkomTableRows(&type_, &n, 4, 0, 1, 1, 0);
    expect_line(v, 1, 2, 1, 0.9, 1.5, 1.35);
    expect_line(v, 0, 1, 1, 1.0, 1.35, 1.35);

    // A nonlinear check type offers the imperfections: -3 with factors 1.
    Comb_ResetLists();
    publish({{1, 1, 0}}, 3);
    Comb_Lists().imperfections.rows[0].selected = 0;
    Comb_Lists().imperfections.rows[1].selected = 0;
    type_.analysis_mode = 2;
    v = Nchw_LkomTableRows(&type_, &n, 1, 0, 1, 1, 0);
    ASSERT_EQ(n, 2);
    expect_line(v, 0, 1, 1, 1.0, 1.35, 1.35);
    expect_line(v, 1, -3, 1, 1.0, 1.0, 1.0);
    type_.analysis_mode = 1;
    v = Nchw_LkomTableRows(&type_, &n, 1, 0, 1, 1, 0);
    EXPECT_EQ(n, 1);
}

// Products psi * gamma of every combination, by hand after EN 1990 Table
// A1.1 / A1.2(B), 6.11b, 6.12b, 6.14b to 6.16b and DIN 1055-100 Table A.2
// (site up to 1000 m): G (unfavourable), imposed load of category A, wind,
// snow, and a special load or an earthquake when selected. psi_0 / psi_1 /
// psi_2: category A 0.7 / 0.5 / 0.3; wind 0.6 / 0.2 (EN 1990), 0.5 (DIN) /
// 0; snow 0.5 / 0.2 / 0 (above 1000 m under DIN: 0.7 / 0.5 / 0.2); psi_2 of
// snow in the seismic situation 0.5 (EN 1998-1 NA).
TEST_F(LkomTableTest, FactorsOfEveryCombinationByHand)
{
    // Row indexes 0..6: G, imposed (A), wind, snow, special, earthquake, prestress.
    publish({{1, 1, 0}, {2, 2, 0}, {3, 2, 7}, {4, 2, 6}, {5, 99, 0}, {6, 100, 0}, {7, 5, 0}});
    Comb_SetMessagesMuted(1);
    struct Case {
        const char* what;
        int R, L, K, C, G;
        std::vector<int> selected;  // load cases = action numbers
        std::vector<double> products;
    };
    const Case cases[] = {
        {"EC fundamental, imposed leads", 2, 1, 1, 1, 0, {1, 2, 3, 4}, {1.35, 1.5, 0.6 * 1.5, 0.5 * 1.5}},
        {"EC characteristic", 2, 1, 2, 1, 0, {1, 2, 3, 4}, {1.0, 1.0, 0.6, 0.5}},
        {"EC frequent, wind leads", 2, 2, 2, 2, 0, {1, 2, 3, 4}, {1.0, 0.3, 0.2, 0.0}},
        {"EC quasi-permanent", 2, 1, 2, 4, 0, {1, 2, 3, 4}, {1.0, 0.3, 0.0, 0.0}},
        {"EC accidental, wind leads", 2, 2, 1, 1, 0, {1, 2, 3, 4, 5}, {1.0, 0.3, 0.2, 0.0, 1.0}},
        {"EC seismic", 2, 1, 1, 1, 0, {1, 2, 3, 4, 6}, {1.0, 0.3, 0.0, 0.5, 1.0}},
        {"DIN fundamental", 1, 1, 1, 1, 0, {1, 2, 3, 4}, {1.35, 1.5, 0.6 * 1.5, 0.5 * 1.5}},
        {"DIN accidental, wind leads", 1, 2, 1, 1, 0, {1, 2, 3, 4, 5}, {1.0, 0.3, 0.5, 0.0, 1.0}},
        {"DIN seismic", 1, 1, 1, 1, 0, {1, 2, 3, 4, 6}, {1.0, 0.3, 0.0, 0.0, 1.0}},
        {"DIN frequent, wind leads", 1, 2, 2, 2, 0, {1, 2, 3, 4}, {1.0, 0.3, 0.5, 0.0}},
        {"DIN quasi-permanent", 1, 1, 2, 4, 0, {1, 2, 3, 4}, {1.0, 0.3, 0.0, 0.0}},
        // DIN 18800 main combination: variable actions 0.9 x 1.5; prestress
        // is permanent: psi 1 with its partial factor (1.2 in the table).
        {"DIN 18800 main", 4, 0, 1, 1, 0, {1, 2, 7}, {1.35, 0.9 * 1.5, 1.2}},
        {"DIN 18800 secondary", 4, 1, 1, 1, 0, {1, 2, 7}, {1.35, 1.5, 1.2}},
    };
    for (const Case& c : cases) {
        for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
            lc.selected = std::find(c.selected.begin(), c.selected.end(), lc.number) != c.selected.end();
        int n = 0;
        const LkomLines v = Nchw_LkomTableRows(&type_, &n, c.R, c.L, c.K, c.C, c.G);
        ASSERT_EQ(v.size(), c.products.size()) << c.what;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].load_case, c.selected[i]) << c.what;
            EXPECT_NEAR(v[i].psi * v[i].gamma, c.products[i], 1e-12) << c.what << ", load case " << v[i].load_case;
        }
    }
    // DIN above 1000 m: snow psi_0 0.7 (fundamental), psi_2 0.2 (quasi-permanent).
    Nchw_SetSnowAbove1000(1);
    for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
        lc.selected = lc.number <= 4;
    int n = 0;
    EXPECT_NEAR(Nchw_LkomTableRows(&type_, &n, 1, 1, 1, 1, 0)[3].product, 0.7 * 1.5, 1e-12);
    EXPECT_NEAR(Nchw_LkomTableRows(&type_, &n, 1, 1, 2, 4, 0)[3].product, 0.2, 1e-12);
    Nchw_SetSnowAbove1000(0);
    Comb_SetMessagesMuted(0);
}

TEST_F(LkomTableTest, SituationMessagesAndAccidentalRows)
{
    publish({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}, {4, 99, 0}});
    Comb_Lists().load_cases.rows[3].selected = 0;
    plat_journal_clear();
    int n = 0;
    LkomLines v = Nchw_LkomTableRows(&type_, &n, 2, 1, 1, 1, 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "außergewöhnliche Bemessungssituation"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Es sind mehr als eine"), 0);
    expect_line(v, 1, 2, 1, 0.5, 1.0, 0.5);  // leading: psi_1, accidental gamma 1
    expect_line(v, 2, 3, 1, 1.0, 1.0, 1.0);
    Comb_Lists().load_cases.rows[3].selected = 1;
    plat_journal_clear();
    Nchw_LkomTableRows(&type_, &n, 2, 1, 1, 1, 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Es sind mehr als eine"), 1);
    Comb_SetMessagesMuted(1);
    plat_journal_clear();
    Nchw_LkomTableRows(&type_, &n, 2, 1, 1, 1, 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Sonderlast"), 0);
    Comb_SetMessagesMuted(0);
}

TEST_F(LkomTableTest, BridgeRulesNeedTheOwner)
{
    Comb_BeginActions(1);
    Comb_AddAction(1, "V", 2, 0, 0, 0, 0);
    Comb_BeginFolders(1);
    Comb_AddFolder("Verkehr", 0, -1, 'q', 0);
    Comb_BeginLoadCases(2);
    Comb_AddLoadCase(1, "im Ordner", 0, -1);
    Comb_AddLoadCase(2, "ohne", 0, 0);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
        lc.selected = 1;
    type_.id = 331;
    int n = 0;
    EXPECT_TRUE(Nchw_LkomTableRows(&type_, &n, 32, 0, 1, 1, 0).empty());
    Nchw_LkomSetWorkingOwner(check_);
    LkomLines v = Nchw_LkomTableRows(&type_, &n, 32, 0, 1, 1, 0);
    ASSERT_EQ(n, 2);
    double pd, ps, gs, gi;
    Bridge_Factors(331, 'q', check_->option_value, &pd, &ps, &gs, &gi);
    expect_line(v, 0, 1, 1, pd, gs, pd * gs);  // action row 0 leads
    expect_line(v, 1, 2, 1, 0, 0, 0);          // outside a bridge folder
    v = Nchw_LkomBridgeRows(&type_, &n, 5);
    expect_line(v, 0, 1, 1, ps, gs, ps * gs);
}

TEST_F(LkomTableTest, OverviewWidthGrowsWithTheLoadCases)
{
    const int cases[][4] = {{8, 0, 0, 550}, {9, 0, 0, 550}, {12, 0, 0, 570}, {12, 2, 1, 640}, {12, 2, 0, 570}};
    for (const auto& c : cases)
        EXPECT_EQ(Nchw_LkomOverviewWidth(c[0], c[1], c[2]), c[3]) << c[0];
    EXPECT_EQ(Nchw_LkomOverviewWidth(1000, 0, 0), NPIXEL_X - 15);
}

TEST_F(LkomTableTest, MatrixWithSituationsAndCells)
{
    type_.id = 31;
    publish({{1, 1, 0}, {2, 99, 0}, {3, 100, 0}});
    coll(1, {{1, 1.35}, {2, 100.5}, {3, 1.0}});
    coll(2, {{3, 1.0}});
    coll(3, {});
    EXPECT_EQ(table(), "#SHOWTABLE\n0 1 2\n ╬HLastkollektive zum Nachweis 7╬r\n"
                       " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n"
                       " BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n"
                       "1 0 -1 -1 2\n"
                       "6.0 21.7\n"
                       "  LK     1    2    3    BS\n"
                       "    1   1.35100.5 1.00  A \n"
                       "    2    -    -   1.00  E \n"
                       "    3    -    -    -    SV\n"
                       "#END_OF_TEXT\n\n");
    // Another type: no situation column, width code 1; with a rule its number.
    type_.id = 41;
    GenRuleEntry rule;
    rule.number = 2;
    const std::string t = table(&rule);
    EXPECT_EQ(t.substr(0, t.find("Faktor")), "#SHOWTABLE\n0 1 1\n ╬HLastkollektive der Generierungsvorschrift 2 zum "
                                             "Nachweis 7╬r\n ");
    EXPECT_NE(t.find("  LK     1    2    3 \n    1   1.35100.5 1.00\n"), std::string::npos);
}

TEST_F(LkomTableTest, FormByTypeAndColumnCount)
{
    struct Case {
        int type, columns;
        bool list;
    };
    const Case cases[] = {{31, 24, false}, {31, 25, true}, {39, 25, true}, {121, 22, false}, {121, 23, true},
                          {225, 23, true}, {41, 25, false}, {41, 26, true}};
    for (const Case& c : cases) {
        type_.id = c.type;
        many(c.columns);
        const std::string t = table();
        EXPECT_EQ(t.find("1 0 -1 -1 3\n0.0 4.0 10.0\n  LF  Fakt.\n") != std::string::npos, c.list)
            << c.type << " " << c.columns;
    }
    // The column code line: the extra codes from 18 columns on.
    type_.id = 41;
    many(17);
    EXPECT_NE(table().find("\n1 0 -1 -1 2\n6.0 91.7\n"), std::string::npos);
    many(18);
    EXPECT_NE(table().find("\n1 0 -1 -1 2 0 0 0 0 0 0 0 2\n6.0 96.7\n"), std::string::npos);
    // No collective: head and column head only.
    many(2);
    EXPECT_NE(table().find("  LK     1    2 \n#END_OF_TEXT\n\n"), std::string::npos);
}

TEST_F(LkomTableTest, TimberColumnsAndList)
{
    type_.id = 121;
    publish({{1, 1, 0}, {2, 99, 0}});  // load-duration class 0: kmod 0.60
    coll(1, {{1, 1.35}});
    coll(2, {{1, 1.0}, {2, 1.0}});
    coll(3, {{1, 1.35}, {2, 0.0}});  // a special load of factor 0 brings no load
    std::string t = table();
    EXPECT_NE(t.find("  LK     1    2    BS  k╬\\mod╬r  └╬\\M╬r\n"), std::string::npos);
    EXPECT_NE(t.find("    1   1.35  -    SV  0.60 1.30\n"), std::string::npos);
    EXPECT_NE(t.find("    2   1.00 1.00  A   0.60 1.00\n"), std::string::npos);
    EXPECT_NE(t.find("    3   1.35 0.00  SV  0.60 1.30\n"), std::string::npos);
    // Imperfection columns of a nonlinear type: column code 3 and a second width.
    type_.analysis_mode = 2;
    Comb_ResetLists();
    publish({{1, 1, 0}, {2, 99, 0}}, 1);
    t = table();
    EXPECT_NE(t.find("1 0 -1 -1 3\n6.0 16.7 23.0\n  LK     1    2    -1 "), std::string::npos);
    // The list form from 23 columns on.
    type_.analysis_mode = 1;
    Comb_ResetLists();
    many(23);
    t = table();
    EXPECT_NE(t.find(" ╬{╬R0xf00} ╬bLK 1: (SV)╬r\n ╬{╬R0xf00} kmod=0.60╬r\n   1  1.35\n"), std::string::npos);
}

TEST_F(LkomTableTest, GeneratedRowsOfThePseudoCheck)
{
    many(2);
    CollectiveEntry* c = Nchw_AppendCollective(&AutoLkomCheck());
    CollectiveLine l;
    l.load_case = 1;
    l.psi = 0.9;
    l.gamma = 1.5;
    c->lines.push_back(l);
    FILE* f = std::tmpfile();
    EXPECT_EQ(Nchw_WriteGeneratedLkomRows(f), 1);
    std::rewind(f);
    char buf[1024] = "";
    buf[std::fread(buf, 1, sizeof buf - 1, f)] = 0;
    std::fclose(f);
    EXPECT_EQ(std::string(buf), std::string("#SHOWTABLE\n0 1 0\n generierte Lastkollektive (zeilenweise)\n2 0 -1 -1 2\n"
                                "6.0 30.000000\n"
                                " Last-  Faktoren der Lastfälle  \n") +
                                " koll.    1    2" + std::string(14, ' ') + "\n" +
                                "    1   1.35  -  " + std::string(14, ' ') + "\n" +
                                "#END_OF_TEXT\n\n");
}


// The x1 y1 x2 y2 of the last sheet defined with the title.
std::vector<int> sheet_rect_of(const std::string& title)
{
    std::vector<int> r;
    for (const std::string& line : plat_journal()) {
        const std::string head = "SHEET-DEFINE \"" + title + "\"";
        if (line.rfind(head, 0) != 0) continue;
        std::istringstream in(line.substr(head.size()));
        r.assign(4, 0);
        in >> r[0] >> r[1] >> r[2] >> r[3];
    }
    return r;
}

TEST_F(LkomTableTest, SheetBuildsTheCollective)
{
    publish({{1, 1, 0}, {2, 2, 0}});
    type_.rule_mask = 3;  // DIN 1055-100 and Eurocode only
    type_.check_kind_mask = 3;
    type_.combination_mask = 7;
    Einw_SetName(type_.name, NCHW_TYPE_NAME, "Typ");
    CollectiveEntry* c = coll(1, {{1, 1.0}, {2, 1.5}});
    c->lines[0].line_flag = 0;  // permanent load case acting favourably
    c->lines[1].line_flag = 1;
    c->rule = 2;
    c->check_kind = 1;
    c->combination = 1;
    c->extra_1 = 1;  // the variable action (row 1) leads
    const char* title = "Programmgestütze Erzeugung von Lastkollektiv-Tabellen";

    // Cancel: nothing changes.
    plat_code_push(30);
    Nchw_LkomTableDialog(&type_, c);
    EXPECT_EQ(sheet_rect_of(title).size(), 4u);
    ASSERT_EQ(c->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(c->lines[0].gamma, 1.0);
    EXPECT_EQ(c->rule, 2);

    // A rule the check type does not allow is refused with the message and
    // the previous rule stays; DIN 1055-100 is taken; then build.
    int x = 0, y = 0;
    ASSERT_EQ(Nchw_LkomTableItemPosition("rule", &x, &y), 1);
    plat_journal_clear();
    plat_click_push(x, y);
    plat_menu_push("DIN 18800");
    plat_click_push(x, y);
    plat_menu_push("DIN 1055-100");
    plat_code_push(32);
    Nchw_LkomTableDialog(&type_, c);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Rot dargestellte Listenelemente"), 1);
    EXPECT_EQ(c->rule, 1);
    EXPECT_EQ(c->extra_1, 1);
    EXPECT_EQ(c->check_kind, 1);
    EXPECT_EQ(c->combination, 1);
    EXPECT_EQ(c->extra_3, 0);
    // The preselection came from the lines: permanent load case favourable.
    ASSERT_EQ(c->lines.size(), 2u);
    expect_line(c->lines, 0, 1, 0, 1.0, 1.0, 1.0);
    expect_line(c->lines, 1, 2, 1, 1.0, 1.5, 1.5);
    EXPECT_EQ(Nchw_LkomWorkingOwner(), nullptr);

    // Serviceability, quasi-permanent, Eurocode: psi_2 0.3 for the leading
    // variable load case; gamma 1.0.
    c->rule = 2;
    c->check_kind = 2;
    c->combination = 4;
    plat_code_push(32);
    Nchw_LkomTableDialog(&type_, c);
    EXPECT_EQ(c->combination, 4);
    expect_line(c->lines, 1, 2, 1, 0.3, 1.0, 0.3);
}

TEST_F(LkomTableTest, OverviewSheetOfTheOwner)
{
    const char* title = "Übersicht über alle Lastkollektive zum Nachweis: Wand";
    Einw_SetName(check_->name, NCHW_CHECK_NAME, "Wand");
    const int counts[][2] = {{8, 550}, {9, 550}, {12, 570}};
    for (const auto& n : counts) {
        many(n[0]);
        CollectiveEntry* c = coll(1, {{1, 1.35}});
        Nchw_Model().current_collective = c;
        plat_journal_clear();
        plat_code_push(1);
        Nchw_LkomOverview();
        const std::vector<int> r = sheet_rect_of(title);
        ASSERT_EQ(r.size(), 4u) << n[0];
        EXPECT_EQ(r[2] - r[0] + 1, n[1]) << n[0];
        Nchw_FreeCollective(c);
    }
    // The generator's pseudo-check has its own title; without a current
    // collective nothing opens.
    many(2);
    Lkom_Context().check_index = 0;
    ASSERT_EQ(Prepare_Lkom_Generation(), 1);  // the pseudo-check takes this check's type
    CollectiveEntry* g = Nchw_AppendCollective(&AutoLkomCheck());
    Nchw_Model().current_collective = g;
    plat_journal_clear();
    plat_code_push(1);
    Nchw_LkomOverview();
    EXPECT_EQ(sheet_rect_of("Übersicht über die generierten Lastkollektive entspr. der aktuellen Einstellungen").size(),
              4u);
    Nchw_Model().current_collective = nullptr;
    plat_journal_clear();
    Nchw_LkomOverview();
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", nullptr), 0);
}


TEST_F(LkomTableTest, SheetViewTogglesTheLoadCases)
{
    publish({{1, 1, 0}, {2, 2, 0}, {3, 2, 0}});
    type_.rule_mask = 2;
    type_.check_kind_mask = 1;
    type_.combination_mask = 7;
    CollectiveEntry* c = coll(1, {{1, 1.35}});
    c->lines[0].line_flag = 1;
    c->rule = 2;
    c->check_kind = 1;
    c->combination = 1;
    c->extra_1 = 1;
    // Where the view shows load case 3: its entry relative to the view's corner.
    RuleListView& view = RuleList_View();
    view.basis = 1;
    view.symbol_mode = 1;
    view.symbol_rule = 1;
    int px = 0, py = 0;
    ASSERT_EQ(Nchw_LkomTableItemPosition("view", &px, &py), 1);
    const int ox = px - 14, oy = py - 14;  // the view's corner
    int ex = -1, ey = -1;
    for (const RuleListEntry& e : RuleList_Layout())
        if (e.kind == 1 && e.row == 2) {
            ex = e.x;
            ey = e.y;
        }
    ASSERT_GE(ex, 0);
    plat_click_push(ox + ex + 5, oy + ey - 4);  // on its label
    plat_release_push();
    plat_code_push(32);
    Nchw_LkomTableDialog(&type_, c);
    // Load cases 1 (from the old line) and 3 (clicked) take part; 2 does not.
    ASSERT_EQ(c->lines.size(), 2u);
    expect_line(c->lines, 0, 1, 1, 1.0, 1.35, 1.35);
    expect_line(c->lines, 1, 3, 1, 0.7, 1.5, 1.05);  // not leading: psi_0
}

}  // namespace
