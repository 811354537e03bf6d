// Automatic extremizations, re-derivation of the checks and the text of
// generated collectives. Hand values are the default rows of the
// combination-factor table (EN 1990 Table A1.2(B): gamma_G 1.35 / 1.00,
// gamma_Q 1.50 / 0, psi_0 of category A 0.7; the accidental rows 1.0 with
// psi_1 / psi_2 of category A 0.5 / 0.3, of snow 0.2 / 0).
#include "editors/nchw_autoextr.h"

#include "design/checkmodel.h"
#include "design/checkread.h"
#include "design/lkgenerated.h"
#include "design/loadcase.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_addcheck.h"
#include "editors/nchw_block.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_settings.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "platform/plat_test.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

class AutoExtrTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        ObjSel_ResetAll();
        type_.rule_mask = 2;
        type_.check_kind_mask = 1;
        type_.combination_default = 1;
        type_.extremizations_allowed = 1;
        check_->number = 3;
    }
    void TearDown() override
    {
        ObjSel_ResetAll();
        NchwRuleTest::TearDown();
    }
    ExtremizationEntry* extr(int kind, const char* name)
    {
        ExtremizationEntry* e = Nchw_AppendExtremization(check_);
        e->kind = kind;
        Einw_SetName(e->name, NCHW_EXTR_NAME, name);
        return e;
    }
    // Eurocode ultimate rule, standard factors, persistent situation.
    GenRuleEntry* rule()
    {
        GenRuleEntry* r = Nchw_AppendGenRule(check_);
        r->number = 1;
        Einw_SetName(r->name, NCHW_COLL_NAME, "R");
        r->superposition_rule = 1;
        r->factor_definition = 1;
        r->factor_selector = 0;
        r->leading_unfavourable = 1;
        r->main_combinations = 1;
        return r;
    }
    // Reads the text as the run's check before the analysis does: its
    // answer; no message may be printed.
    static int validating_read(const std::string& text, Einwirkungsgruppe* actions, Nachweisgruppe** checks)
    {
        FILE* f = std::tmpfile();
        if (!f) return -1;
        std::fputs(text.c_str(), f);
        std::rewind(f);
        plat_journal_clear();
        const int read = Read_Nachweise(f, actions, checks, nullptr, "#NACHWEISE", nullptr, 0, nullptr, NW_LESEN_VORAB);
        std::fclose(f);
        EXPECT_EQ(plat_journal_find("PRINT", nullptr), 0);
        return read;
    }
    static void expect_line(const ExtremizationEntry* e, size_t i, int ref, double pd, double ps, double gs, double gi)
    {
        ASSERT_LT(i, e->lines.size());
        const ExtremizationLine& l = e->lines[i];
        EXPECT_EQ(l.reference, ref);
        EXPECT_DOUBLE_EQ(l.psi_dom, pd) << ref;
        EXPECT_DOUBLE_EQ(l.psi_sub, ps) << ref;
        EXPECT_DOUBLE_EQ(l.gamma_sup, gs) << ref;
        EXPECT_DOUBLE_EQ(l.gamma_inf, gi) << ref;
    }

};

// Q leads with 1.0 G and 1.35 G; then +2 collectives of the permanent
// actions alone (Q left out where it relieves): 1.0 G and 1.35 G.
const char kGenerated[] = " 4 /\n"
                          "    1 0 2 'LK 1 (auto)                   ' /\n"
                          "        1 1.000000 1.000000 /\n"
                          "        2 1.000000 1.500000 /\n"
                          "    2 0 2 'LK 2 (auto)                   ' /\n"
                          "        1 1.000000 1.350000 /\n"
                          "        2 1.000000 1.500000 /\n"
                          "    3 0 1 'LK 3 (auto)                   ' /\n"
                          "        1 1.000000 1.000000 /\n"
                          "    4 0 1 'LK 4 (auto)                   ' /\n"
                          "        1 1.000000 1.350000 /\n";

TEST_F(AutoExtrTest, RebuildMakesOneExtremizationPerSituation)
{
    Nchw_Settings().section_word = 0x20 | 31;
    Nchw_Settings().auto_situations = 0xb;  // persistent, accidental, earthquake
    publish({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}});
    extr(1, "Standardkombination");
    ExtremizationEntry* user = extr(2, "meine");
    user->number = 1;
    ASSERT_EQ(Nchw_UsesAutoExtremizations(check_), 1);
    Comb_SetMessagesMuted(0);
    Nchw_RebuildAutoExtr(check_);
    EXPECT_EQ(Comb_MessagesMuted(), 0);
    ASSERT_EQ(check_->extremization_count(), 3);
    const ExtremizationEntry* suv = check_->extremizations.head;
    const ExtremizationEntry* ag = suv->next;
    EXPECT_EQ(std::string(suv->name), "automatisch (suv Bs)          ");
    EXPECT_EQ(suv->number, 1);
    EXPECT_EQ(suv->situation, 1);
    EXPECT_EQ(suv->kind, 1);
    EXPECT_EQ(suv->rule, 2);
    EXPECT_EQ(suv->check_kind, 1);
    EXPECT_EQ(std::string(ag->name), "automatisch (ag Bs)           ");
    EXPECT_EQ(ag->number, 2);
    EXPECT_EQ(ag->situation, 2);
    EXPECT_EQ(ag->next, user);
    EXPECT_EQ(user->number, 3);
    // Persistent: the special load takes no part.
    ASSERT_EQ(suv->lines.size(), 2u);
    expect_line(suv, 0, 1, 1.0, 1.0, 1.35, 1.0);
    expect_line(suv, 1, 2, 1.0, 0.7, 1.5, 0.0);
    // Accidental: every factor 1.0 but gamma_inf of the variable load, psi_1 / psi_2.
    ASSERT_EQ(ag->lines.size(), 3u);
    expect_line(ag, 0, 1, 1.0, 1.0, 1.0, 1.0);
    expect_line(ag, 1, 2, 0.5, 0.3, 1.0, 0.0);
    expect_line(ag, 2, 3, 1.0, 1.0, 1.0, 1.0);

    // Fire checks of timber (224) never get automatic extremizations.
    type_.id = 224;
    EXPECT_EQ(Nchw_UsesAutoExtremizations(check_), 0);
    type_.id = 41;
    Nchw_Settings().auto_situations = 0;
    EXPECT_EQ(Nchw_UsesAutoExtremizations(check_), 0);
}

// DIN EN 1991-1-3/NA: the snow of the North German Plain is an accidental
// action of design value s_Ad = 2.3 s_k, taken in the accidental
// combination (EN 1990 6.11b) with psi_1 of the leading and psi_2 of the
// other variable actions. Every snow action is that accidental action:
// psi 1.0 / 1.0, gamma 2.3 / 0.0 for both snow actions, not only the last.
TEST_F(AutoExtrTest, SnowOfTheNorthGermanPlainForEverySnowAction)
{
    Nchw_Settings().section_word = 0x20;
    Nchw_Settings().auto_situations = 4;
    publish({{1, 1, 0}, {2, 2, 6}, {3, 2, 6}, {4, 2, 0}});
    Nchw_RebuildAutoExtr(check_);
    ASSERT_EQ(check_->extremization_count(), 1);
    const ExtremizationEntry* e = check_->extremizations.head;
    EXPECT_EQ(std::string(e->name), "automatisch (NdT)             ");
    EXPECT_EQ(e->situation, 4);
    ASSERT_EQ(e->lines.size(), 4u);
    expect_line(e, 0, 1, 1.0, 1.0, 1.0, 1.0);
    expect_line(e, 1, 2, 1.0, 1.0, 2.3, 0.0);
    expect_line(e, 2, 3, 1.0, 1.0, 2.3, 0.0);
    expect_line(e, 3, 4, 0.5, 0.3, 1.0, 0.0);  // category A: psi_1 / psi_2 of the accidental rows
    EXPECT_EQ(Comb_ForceAccidental(), 0);

    // Without a snow action there is no such extremization.
    Comb_ResetLists();
    publish({{1, 1, 0}, {2, 2, 0}});
    Nchw_RebuildAutoExtr(check_);
    EXPECT_EQ(check_->extremization_count(), 0);
}

TEST_F(AutoExtrTest, ApplyFactorsWithoutLoadCasesChangesNothing)
{
    ExtremizationEntry* e = extr(1, "S");
    e->lines = {{1, 9, 9, 9, 9}};
    GenRuleEntry* r = rule();
    r->generated_count = 5;
    EXPECT_EQ(Nchw_ApplyFactors(), 0);
    EXPECT_EQ(Nchw_UpdateAllChecks(), 0);
    ASSERT_EQ(e->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(e->lines[0].psi_dom, 9);
    EXPECT_EQ(r->generated_count, 5);
}

TEST_F(AutoExtrTest, ApplyFactorsRederivesRulesAndObjectLists)
{
    publish({{1, 1, 0}, {2, 2, 0}});
    ExtremizationEntry* e = extr(1, "S");
    e->lines = {{1, 9, 9, 9, 9}};
    GenRuleEntry* r = rule();
    r->generated_count = 5;
    type_.object_kind_count = 1;
    type_.object_kinds[0].catalogue = 2;
    check_->object_mode[0] = 2;
    check_->object_list[0] = {7, 4, 9};
    ObjSel_CreateCatalogue(2, 3);
    ObjSel_AddEntry(2, 4, "a");
    ObjSel_AddEntry(2, 5, "b");
    ObjSel_AddEntry(2, 7, "c");

    EXPECT_EQ(Nchw_ApplyFactors(), 1);
    ASSERT_EQ(e->lines.size(), 2u);
    expect_line(e, 0, 1, 1.0, 1.0, 1.35, 1.0);
    expect_line(e, 1, 2, 1.0, 0.7, 1.5, 0.0);
    EXPECT_EQ(e->rule, 2);
    EXPECT_EQ(r->generated_count, 4);  // +2 collectives of the permanent actions alone
    EXPECT_EQ(r->lines.size(), 4u);
    EXPECT_EQ(check_->object_list[0], (std::vector<int>{4, 7}));  // 9 no longer exists
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
}

TEST_F(AutoExtrTest, GeneratedCollectivesAsTextAndReadBackByTheRun)
{
    publish({{1, 1, 0}, {2, 2, 0}});
    GenRuleEntry* r = rule();
    r->generated_count = 5;  // an older generation: the count line follows the new one
    FILE* f = std::tmpfile();
    EXPECT_EQ(Nchw_GenerateRuleToFile(0, 0, f), 4);  // +2 collectives of the permanent actions alone
    EXPECT_EQ(text_of(f), kGenerated);
    EXPECT_EQ(AutoLkomCheck().collective_count(), 0);  // released after writing

    // The run's reader takes the text as four collectives with gamma 1.0 / 1.5,
    // 1.35 / 1.5, 1.0 (G alone) and 1.35 (G alone), psi 1.
    plat_echo(false);
    Reset_Loadcase_State();
    Reset_Checkmodel_State();
    Einwirkungsgruppe* actions = nullptr;
    FILE* a = std::tmpfile();
    std::fputs("EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\nLOADCASES\n 2\n 1 0 1 0 'g'\n 2 0 2 0 'q'\n", a);
    std::rewind(a);
    ASSERT_EQ(Read_Einwirkungen(a, &actions), 1);
    std::fclose(a);
    Nachweis* n = New_Nachweis(4, 7, 1, "N", 0, nullptr);
    const NachweistypTabelle t = {nullptr, nullptr, Get_LastkollektivGruppe_Typ};
    Set_Nachweistyp_Tabelle_Aktiv(&t);
    Lastkollektivgruppe* g = Create_Lastkollektivgruppe(n, 0, 3, 11, "G", 0, nullptr);
    Set_Nachweistyp_Tabelle_Aktiv(nullptr);
    ASSERT_NE(g, nullptr);
    std::rewind(f);
    LastkollektivGruppeDaten* d = Read_LastkollektivGruppe_Data(f, g, actions);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Get_LastkollektivGruppe_Data_Anzahl(d), 4);
    const double gamma[4][2] = {{1.0, 1.5}, {1.35, 1.5}, {1.0, 0.0}, {1.35, 0.0}};
    const int lines[4] = {2, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Lastkollektiv* lk = Get_LastkollektivGruppe_Data_Lk(d, i);
        ASSERT_EQ(Get_Lastkollektiv_Zeilen_Anzahl(lk), lines[i]);
        for (int z = 0; z < lines[i]; ++z) {
            const LastkollektivZeile* line = Get_Lastkollektiv_Zeile(lk, z);
            EXPECT_EQ(line->object, Find_Lastfall_Nummer(actions, z + 1));
            EXPECT_DOUBLE_EQ(line->factor1, gamma[i][z]);
            EXPECT_DOUBLE_EQ(line->factor2, 1.0);
        }
    }
    Free_LastkollektivGruppe_Data(d);
    Free_Nachweis(n);
    Free_Einwirkungsgruppe(actions);
    Reset_Checkmodel_State();
    std::fclose(f);
}

TEST_F(AutoExtrTest, RuleTextArgumentsAndEmptyGenerations)
{
    publish({{1, 1, 0}, {2, 2, 0}});
    rule();
    FILE* f = std::tmpfile();
    struct Case {
        int check, rule;
        FILE* file;
    };
    const Case refused[] = {{-1, 0, f}, {0, -1, f}, {1, 0, f}, {0, 1, f}, {0, 0, nullptr}};
    for (const Case& c : refused)
        EXPECT_EQ(Nchw_GenerateRuleToFile(c.check, c.rule, c.file), 0) << c.check << " " << c.rule;
    EXPECT_EQ(text_of(f), "");
    EXPECT_EQ(Write_Rule_Lkoms(check_, nullptr, f), 0);
    EXPECT_EQ(Write_Rule_Lkoms(nullptr, check_->rules.head, f), 0);

    // The group entry of the check section: head, then the collectives, or
    // a count of 0 when nothing is generated.
    EXPECT_EQ(Nchw_WriteRuleGroupText(f, check_, check_->rules.head, 0), 1);
    EXPECT_EQ(text_of(f), std::string("    1 0 0 'R                             ' /\n") + kGenerated);
    std::fclose(f);
    Comb_ResetLists();
    publish({{1, 2, 0}});
    check_->rules.head->lines = {{2, 1, 1, 0}};  // the variable load only favourable: no collective
    f = std::tmpfile();
    EXPECT_EQ(Nchw_GenerateRuleToFile(0, 0, f), 0);
    EXPECT_EQ(text_of(f), "");
    EXPECT_EQ(Nchw_WriteRuleGroupText(f, check_, check_->rules.head, 0), 1);
    EXPECT_EQ(text_of(f), "    1 0 0 'R                             ' /\n 0 /\n");
    std::fclose(f);

    // A generation stopped at the limit hands on what it made: with the
    // stop limit 1 the search ends at the second collective (the caller says
    // that the set is cut).
    Comb_ResetLists();
    publish({{1, 1, 0}, {2, 2, 0}});
    check_->rules.head->lines.clear();
    Set_Lkom_Limits(1, 1, 1, 1);
    f = std::tmpfile();
    EXPECT_EQ(Nchw_GenerateRuleToFile(0, 0, f), 2);
    const std::string all = kGenerated;
    EXPECT_EQ(text_of(f), " 2 /\n" + all.substr(5, all.find("    3 0 1") - 5));
    std::fclose(f);
    // The section entry of the rule writes them too and says that the set
    // is cut (the run designs them as given).
    plat_journal_clear();
    f = std::tmpfile();
    EXPECT_EQ(Nchw_WriteRuleGroupText(f, check_, check_->rules.head, 0), 1);
    EXPECT_EQ(text_of(f), "    1 0 0 'R                             ' /\n 2 /\n" +
                              all.substr(5, all.find("    3 0 1") - 5));
    std::fclose(f);
    EXPECT_EQ(plat_journal_find("PRINT", "Lastkollektivgruppe 1 (R): Die Generierungsregel ergibt mehr als 1 "
                                         "Lastkollektive; die Generierung wurde mit 2 Lastkollektiven abgebrochen."),
              1);
}

TEST_F(AutoExtrTest, ExtremizationAndCollectiveEntries)
{
    publish({{1, 1, 0}, {2, 2, 0}, {3, 99, 0}});
    ExtremizationEntry* e = extr(2, "L'1");
    e->number = 4;
    e->basis = 1;
    e->lines = {{3, 1, 1, 1, 1}, {-1, 1, 1, 1, 1}, {2, 1, 0.7, 1.5, 0}};
    FILE* f = std::tmpfile();
    EXPECT_EQ(Nchw_WriteExtrGroupText(f, check_, e, 0), 1);
    EXPECT_EQ(text_of(f), "    4 0 2 'L`1                           ' /\n"
                          "        3 1.000000 1.000000 1.000000 1.000000 /\n"
                          "        2 1.000000 0.700000 1.500000 0.000000 /\n");
    std::fclose(f);

    CollectiveEntry* c = Nchw_AppendCollective(check_);
    c->number = 2;
    Einw_SetName(c->name, NCHW_COLL_NAME, "K");
    c->lines = {{3, 0, 1.0, 1.0, 1.0}, {-2, 0, 1.0, 1.0, 1.0}};
    f = std::tmpfile();
    EXPECT_EQ(Nchw_WriteCollGroupText(f, check_, c, 256), 1);
    EXPECT_EQ(text_of(f), "    2 256 2 'K                             ' /\n"
                          "        3 1.000000 1.000000 /\n"
                          "        -2 1.000000 1.000000 /\n");
    std::fclose(f);
    // Timber checks go through the timber writers (factor line, end marker).
    type_.id = 121;
    f = std::tmpfile();
    EXPECT_EQ(Nchw_WriteCollGroupText(f, check_, c, 256), 1);
    EXPECT_NE(text_of(f).find("' 1 /\n    0 2 0 1.000000 "), std::string::npos);
    std::fclose(f);

    EXPECT_EQ(Comb_SituationOfTypeLetter('w'), 2);
    EXPECT_EQ(Comb_SituationOfTypeLetter('x'), 1);
    EXPECT_EQ(Comb_SituationOfTypeLetter('a'), 0);
}


// The checks editor's automatic extremizations of every situation
// (persistent, accidental, the snow of the North German Plain, earthquake)
// over actions of every psi column, written by the section writer: the run's
// reader takes them, and its validating read neither refuses a factor (none
// is negative) nor warns of a psi_lead of 0 (where a column has psi_1 = 0 its
// psi_2 is 0 too: the line never leads).
TEST_F(AutoExtrTest, WrittenExtremizationsOfEverySituationAreReadWithoutRefusalOrWarning)
{
    Nchw_Settings().section_word = 0x20 | 31;
    Nchw_Settings().auto_situations = 0xf;
    // G, categories A, H (roofs), snow, wind, temperature, a constraint, a
    // special load and an earthquake; load case n of action n.
    const Act acts[] = {{1, 1, 0}, {2, 2, 0}, {3, 2, 5}, {4, 2, 6}, {5, 2, 7},
                        {6, 2, 8}, {7, 4, 9}, {8, 99, 0}, {9, 100, 0}};
    publish({acts[0], acts[1], acts[2], acts[3], acts[4], acts[5], acts[6], acts[7], acts[8]});
    extr(1, "auto");
    Nchw_RebuildAutoExtr(check_);
    ASSERT_EQ(check_->extremization_count(), 4);
    check_->active = 1;
    std::string text = "EINWIRK\n 9\n";
    for (const Act& a : acts)
        text += ' ' + std::to_string(a.number) + (a.kind == 1 ? " 0" : " 1") + " 0 0 'A' 1 " + std::to_string(a.kind) +
                " " + std::to_string(a.category + 1) + " 0 0\n";
    text += "LOADCASES\n 9\n";
    for (const Act& a : acts)
        text += ' ' + std::to_string(a.number) + " 0 " + std::to_string(a.number) + " 0 'lc'\n";
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    ASSERT_EQ(Nchw_WriteNachweiseSection(f, 1, 1, &Nchw_StandardSectionHandlers()), 1);
    const std::string written = text_of(f);
    ASSERT_NE(written.find("'automatisch (NdT)"), std::string::npos) << written;
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
    ASSERT_NO_FATAL_FAILURE(read_back(f, &actions, &checks));
    ASSERT_EQ(Get_Nachweis_Anzahl(checks), 1);
    EXPECT_EQ(Get_Extremierung_Anzahl(Get_Nachweis(checks, 0)), 4);
    // The validating read of the run.
    const int32_t warnings = Get_Nachweis_Warning_Count();
    EXPECT_EQ(validating_read(written, actions, &checks), 1);
    EXPECT_EQ(Get_Nachweis_Warning_Count(), warnings);
    Free_Nachweisdaten_All(checks);
    Free_Nachweisgruppe(checks);
    Free_Einwirkungsgruppe(actions);
    Reset_Checkmodel_State();
}

TEST_F(AutoExtrTest, GroupTextsReadByTheRunsCheckSection)
{
    // One check with an extremization on the load-case basis holding an
    // imperfection line, a collective, a rule that generates four collectives
    // and one whose variable load may only relieve, which generates the
    // permanent actions alone: the run's reader takes all of it.
    publish({{1, 1, 0}, {2, 2, 0}});
    ExtremizationEntry* e = extr(2, "E");
    e->number = 1;
    e->basis = 1;
    e->lines = {{1, 1, 1, 1.35, 1.0}, {-1, 1, 1, 1, 1}, {2, 1, 0.7, 1.5, 0}};
    CollectiveEntry* c = Nchw_AppendCollective(check_);
    c->number = 1;
    c->lines = {{1, 0, 1.0, 1.35, 1.35}};
    GenRuleEntry* full = rule();
    GenRuleEntry* empty = rule();
    empty->number = 2;
    empty->lines = {{2, 2, 1, 0}};  // the variable load only favourable: no leading action
    FILE* f = std::tmpfile();
    std::fputs("EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\nLOADCASES\n 2\n 1 0 1 0 'g'\n 2 0 2 0 'q'\n"
               "#NACHWEISE\n 3\n 41 1 1 0 'N' 2\n\n\n",
               f);
    ASSERT_EQ(Nchw_WriteExtrGroupText(f, check_, e, 0), 1);
    ASSERT_EQ(Nchw_WriteCollGroupText(f, check_, c, 0), 1);
    ASSERT_EQ(Nchw_WriteRuleGroupText(f, check_, full, 0), 1);
    ASSERT_EQ(Nchw_WriteRuleGroupText(f, check_, empty, 0), 1);
    std::fputs(" 0\n", f);
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
    ASSERT_NO_FATAL_FAILURE(read_back(f, &actions, &checks));
    ASSERT_EQ(Get_Nachweis_Anzahl(checks), 1);
    Nachweis* n = Get_Nachweis(checks, 0);
    ASSERT_EQ(Get_Extremierung_Anzahl(n), 1);
    EXPECT_EQ(Get_Extremierung_Zeilen_Anzahl(Get_Extremierung(n, 0)), 2);
    EXPECT_EQ(Get_Lastkollektiv_Anzahl(n), 1);
    ASSERT_EQ(Get_Lastkollektivgruppen_Anzahl(n), 2);
    // Q leading with 1.0 G and 1.35 G, +2 collectives of the permanent actions alone.
    EXPECT_EQ(Get_LastkollektivGruppe_Lk_Anzahl(Get_Lastkollektivgruppe(n, 0)), 4);
    // Q only relieving leads nothing; the permanent actions alone remain: 1.0 G and 1.35 G.
    EXPECT_EQ(Get_LastkollektivGruppe_Lk_Anzahl(Get_Lastkollektivgruppe(n, 1)), 2);
    Free_Nachweisdaten_All(checks);
    Free_Nachweisgruppe(checks);
    Free_Einwirkungsgruppe(actions);
    Reset_Checkmodel_State();
}

// A rule of a check of second-order analysis generates collectives with its
// imperfections (none, one or several at once, each with both signs): the
// group of type 0 that the section writer gives them names each
// imperfection once in a collective, and both reads of the run take it (the
// check before the analysis refuses an imperfection named twice in one
// collective).
TEST_F(AutoExtrTest, GeneratedImperfectionsAreReadByBothReadsOfTheRun)
{
    type_.analysis_mode = 2;
    publish({{1, 1, 0}, {2, 2, 0}}, 0, 2);
    GenRuleEntry* r = rule();
    r->allow_without_imperfection = 1;
    r->allow_several_imperfections = 1;
    r->imperfection_signs = 1;
    FILE* f = std::tmpfile();
    std::fputs("EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n 3 1 0 0 'I' 1 2 1 0 2\n"
               "LOADCASES\n 4\n 1 0 1 0 'g'\n 2 0 2 0 'q'\n 50001 0 3 0 'i1'\n 50002 0 3 0 'i2'\n"
               "#NACHWEISE\n 1\n 41 0 0 0 'N' 1\n\n\n",
               f);
    ASSERT_EQ(Nchw_WriteRuleGroupText(f, check_, r, 0), 1);
    std::fputs(" 0\n", f);
    const std::string written = text_of(f);
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
    ASSERT_NO_FATAL_FAILURE(read_back(f, &actions, &checks));
    ASSERT_EQ(Get_Nachweis_Anzahl(checks), 1);
    Lastkollektivgruppe* g = Get_Lastkollektivgruppe(Get_Nachweis(checks, 0), 0);
    int most = 0;
    for (int k = 0; k < Get_LastkollektivGruppe_Lk_Anzahl(g); ++k) {
        Lastkollektiv* lk = Get_LastkollektivGruppe_Lk(g, k);
        int imperfections = 0;
        for (int z = 0; z < Get_Lastkollektiv_Zeilen_Anzahl(lk); ++z) {
            const void* o = Get_Lastkollektiv_Zeile(lk, z)->object;
            for (int y = 0; y < z; ++y) EXPECT_NE(o, Get_Lastkollektiv_Zeile(lk, y)->object) << written;
            imperfections += o == Find_Lastfall_Nummer(actions, 50001) || o == Find_Lastfall_Nummer(actions, 50002);
        }
        most = std::max(most, imperfections);
    }
    EXPECT_EQ(most, 2) << written;  // both imperfections at once
    // The validating read of the run.
    EXPECT_EQ(validating_read(written, actions, &checks), 1);
    Free_Nachweisdaten_All(checks);
    Free_Nachweisgruppe(checks);
    Free_Einwirkungsgruppe(actions);
    Reset_Checkmodel_State();
}

}  // namespace
