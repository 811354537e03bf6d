// The check block of the design model and the check section: a design group
// that goes through the checks editor and back unchanged (the values the
// design model has no field for travel in the coefficient table), the
// all-or-nothing reader, the section read by the calculation's reader, and
// the regeneration of a rule through the editors' service table.
#include "base/projfile.h"
#include "base/textblock.h"
#include "base/tests/scratch_stream.h"
#include "design/checkread.h"
#include "design/checktype.h"
#include "design/editorservices.h"
#include "design/lkgenerated.h"
#include "design/lkregel.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "designrun/checktypes.h"
#include "editors/comb_lkom.h"
#include "editors/edit_handover.h"
#include "editors/nchw_autoextr.h"
#include "editors/nchw_block.h"
#include "editors/nchw_editdialog.h"
#include "editors/nchw_genrule.h"
#include "editors/comb_rules.h"
#include "editors/nchw_coef.h"
#include "editors/nchw_objsel.h"
#include "editors/nchw_services.h"
#include "nchw_design_fixture.h"
#include "nchw_fixture.h"
#include "platform/plat_test.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>
#include <string>

namespace {

using namespace nchwtest;

// The generator's example: Eurocode ultimate limit state, standard factors of
// the persistent situation, the leading action unfavourable.
void example_rule(GenRuleEntry* r)
{
    r->superposition_rule = 1;
    r->factor_definition = 1;
    r->factor_selector = 0;
    r->leading_unfavourable = 1;
    r->main_combinations = 1;
}

}  // namespace

TEST_F(NchwDesignBlockTest, DesignGroupThroughTheEditorAndBackUnchanged)
{
    build_check();
    basetest::Scratch first;
    ASSERT_EQ(1, Write_Nachweise2003_Block(first.f));
    const std::string text1 = first.all();

    Nchw_ReadBlock(first.f);
    ASSERT_EQ(1, Nchw_Model().checks.count);
    const CheckEntry* c = Nchw_Model().checks.head;
    EXPECT_EQ(3, c->number);
    EXPECT_EQ(41, c->check_type->id);
    EXPECT_EQ(2, c->object_mode[0]);
    EXPECT_EQ((std::vector<int>{10, 30}), c->object_list[0]);
    EXPECT_EQ(1, c->option_value[0]);
    EXPECT_EQ(1, c->option_value[1]);
    EXPECT_EQ(1, c->option_value[4]);
    const ExtremizationEntry* e = c->extremizations.head;
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(2, e->kind);
    EXPECT_EQ(1, e->basis);
    EXPECT_EQ(7, e->extra_1);
    EXPECT_EQ(8, e->extra_2);
    ASSERT_EQ(3, e->line_count());
    EXPECT_EQ(-1, e->lines[2].reference);
    EXPECT_DOUBLE_EQ(0.7, e->lines[1].psi_sub);
    EXPECT_DOUBLE_EQ(1.5, e->lines[1].gamma_sup);
    const CollectiveEntry* k = c->collectives.head;
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(3, k->extra_1);
    EXPECT_EQ(6, k->extra_4);
    EXPECT_EQ(0, k->lines[0].line_flag);
    EXPECT_EQ(1, k->lines[1].line_flag);
    EXPECT_DOUBLE_EQ(0.7, k->lines[1].psi);
    EXPECT_DOUBLE_EQ(1.5, k->lines[1].gamma);
    const GenRuleEntry* r = c->rules.head;
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(2, r->superposition_rule);
    EXPECT_EQ(1, r->main_combinations);
    EXPECT_EQ(2, r->factor_definition);
    EXPECT_EQ(1, r->factor_selector);
    ASSERT_EQ(2u, r->lines.size());
    EXPECT_EQ(1, r->lines[1].grouping);
    ASSERT_EQ(1u, r->action_factors.size());
    EXPECT_NEAR(1.35, r->action_factors[0].f[2], 1e-6);
    EXPECT_STREQ("Bemerkung", c->comment);

    basetest::Scratch second;
    ASSERT_EQ(1, Nchw_WriteBlock(second.f));
    Nachweisgruppe* before = group();
    ASSERT_EQ(1, Read_Nachweise2003_Block(second.f));
    EXPECT_NE(before, group());
    basetest::Scratch third;
    ASSERT_EQ(1, Write_Nachweise2003_Block(third.f));
    EXPECT_EQ(text1, third.all());

    // The new group holds the same model objects.
    Nachweis* n = Get_Nachweis(group(), 0);
    ASSERT_NE(nullptr, n);
    const Nachweisdaten* d = Get_Nachweisdaten(n);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(1, d->object_flags[0]);
    EXPECT_EQ(0, d->object_flags[1]);
    EXPECT_EQ(1, d->object_flags[2]);
    const ExtremierungZeile* z = Get_Extremierung_Zeile(Get_Extremierung(n, 0), 2);
    ASSERT_NE(nullptr, z);
    EXPECT_EQ(lc(50001), z->object);
    const LastkollektivZeile* y = Get_Lastkollektiv_Zeile(Get_Lastkollektiv(n, 0), 1);
    EXPECT_EQ(lc(2), y->object);
    EXPECT_DOUBLE_EQ(1.5, y->factor1);
    EXPECT_DOUBLE_EQ(0.7, y->factor2);
    const CoefficientPair* pairs = Coef_Get_Pairs(Coef_Table_Of(d), 1);
    ASSERT_NE(nullptr, pairs);
    EXPECT_EQ(0, pairs[0].line_flag);
    const LastkollektivGenerierung* g = Get_LastkollektivGenerierung(Get_Lastkollektivgruppe(n, 0));
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(1, g->switches[3]);
    EXPECT_FLOAT_EQ(0.7f, g->items[1].v[1]);
    EXPECT_STREQ("Bemerkung", n->header.comment);
}

TEST_F(NchwDesignBlockTest, WithoutTableTheEditorTakesTheTypeDefaults)
{
    Nachweis* c = Create_Nachweis(group(), 7, 4, 1, "Spannung", 11, nullptr);
    c->header.type |= NW_TYP_AUS;
    Extremierung* e = Create_Extremierung(c, 1 | 0x10000 | 0x20000, 2, 1, "Std");
    Add_Extremierung_Zeile(e, ZEILE_EINWIRKUNG, Find_Einwirkung_Nummer(actions, 2), 0.0, 1.5, 0.7, 1.0);
    Lastkollektiv* k = Create_Lastkollektiv(c, ZEILE_LASTFALL, 1, 1000001, "");
    Add_Lastkollektiv_Zeile(k, ZEILE_LASTFALL, lc(2), 1.5, 1.0);
    basetest::Scratch s;
    ASSERT_EQ(1, Write_Nachweise2003_Block(s.f));
    const std::string text = s.all();
    // Inactive, no objects, no options; the fixed values; an empty name " ".
    EXPECT_NE(std::string::npos, text.find(" 4 11 0 1 1 0 0 0 0 \xAESpannung\xAF\n 0 0 0\n0\n"));
    EXPECT_NE(std::string::npos, text.find("     2 1 1 4 -1 0 0 -1 -1 -1 -1 0 0 \xAEStd\xAF\n"
                                           "          2 1.000000 0.700000 1.500000 0.000000\n"));
    EXPECT_NE(std::string::npos, text.find("     1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 \xAE \xAF\n"
                                           "          2 1 1.000000 1.500000\n"));
    Nchw_ReadBlock(s.f);
    ASSERT_EQ(1, Nchw_Model().checks.count);
    const CheckEntry* ce = Nchw_Model().checks.head;
    const CheckTypeDef* t = Nchw_FindCheckType(11);
    EXPECT_EQ(0, ce->active);
    // Type 11: check-kind mask 2, combination mask 7 / default 1, rule 8 / 8.
    EXPECT_EQ(4, ce->extremizations.head->rule);  // given, not negative
    EXPECT_EQ(t->rule_default, ce->extremizations.head->rule_default);
    EXPECT_EQ(2, ce->extremizations.head->check_kind);
    EXPECT_EQ(7, ce->extremizations.head->combination);
    EXPECT_EQ(1, ce->extremizations.head->combination_default);
    EXPECT_EQ(8, ce->collectives.head->rule);
    EXPECT_EQ(1, ce->collectives.head->lines[0].line_flag);
    EXPECT_EQ(0, ce->collectives.head->extra_4);
}

TEST_F(NchwDesignBlockTest, ReaderIsAllOrNothing)
{
    build_check();
    basetest::Scratch good;
    ASSERT_EQ(1, Write_Nachweise2003_Block(good.f));
    const std::string text = good.all();
    struct Case {
        const char* name;
        std::string from, to;
    };
    const Case cases[] = {
        {"version 2", "\n5\n", "\n2\n"},
        {"version 6", "\n5\n", "\n6\n"},
        {"load case that does not exist", "          2 1.000000 0.700000", "          9 1.000000 0.700000"},
        {"imperfection that does not exist", "          -1 1.000000", "          -4 1.000000"},
        {"empty check name", "\xAE" "Biegung\xAF", "\xAE\xAF"},
        {"short rule row", "2 1 1.5000 0.7000 1.5000 0.0000\n", "2 1 1.5000 0.7000\n"},
        {"huge line count", "     1 3 2 ", "     1 300000000 2 "},
        {"huge entry counts", " 3 41 1 1 1 1 ", " 3 41 1 2000000000 2000000000 1 "},
        {"negative entry count", " 3 41 1 1 1 1 ", " 3 41 1 -1 1 1 "},
        {"rule row number beyond 32 bits", "2 1 1.5000 0.7000 1.5000 0.0000\n",
         "4294967298 1 1.5000 0.7000 1.5000 0.0000\n"},
        {"rule row factor beyond single precision", "2 1 1.5000 0.7000 1.5000 0.0000\n",
         "2 1 1e39 0.7000 1.5000 0.0000\n"},
        {"NUL in an extremization's name", "\xAE" "Benutzer", std::string("\xAE\0" "Benutzer", 10)},
    };
    Nachweisgruppe* before = group();
    for (const Case& c : cases) {
        std::string bad = text;
        const size_t at = bad.find(c.from);
        ASSERT_NE(std::string::npos, at) << c.name;
        bad.replace(at, c.from.size(), c.to);
        basetest::Scratch s;
        s.put(bad);
        EXPECT_EQ(0, Read_Nachweise2003_Block(s.f)) << c.name;
        EXPECT_EQ(before, group()) << c.name;
        EXPECT_EQ(1, Get_Nachweis_Anzahl(group())) << c.name;
    }
    EXPECT_EQ(0, Read_Nachweise2003_Block(nullptr));
    EXPECT_EQ(0, Write_Nachweise2003_Block(nullptr));
    // The snow value sets and clears the settings word's bit.
    std::string snow = text;
    snow.replace(snow.find("Snow: 0"), 7, "Snow: 1");
    basetest::Scratch s;
    s.put(snow);
    ASSERT_EQ(1, Read_Nachweise2003_Block(s.f));
    EXPECT_EQ(4, Nchw_DesignSettingsWord() & 4);
}

// A damaged block names the block, the line of the file (the key line is
// line 2) and its text; the group stays as it was.
TEST_F(NchwDesignBlockTest, DamagedBlockIsReportedWithLineAndText)
{
    build_check();
    Nachweisgruppe* before = group();
    // Check 3 with an extremization of two lines on load cases 1 and 2 and a
    // collective of one line on load case 2; lines 1 to 13.
    const std::string sound = "\nNACHWEISE-2003 1\n5\n 3 41 1 1 1 0 0 0 0 \xAE" "Biegung\xAF\n 0 0 0\n0\n"
                              "     1 2 2 -1 -1 1 0 -1 -1 -1 -1 0 0 \xAE" "E\xAF\n"
                              "          1 1.0 1.0 1.35 1.0\n          2 1.0 0.7 1.5 0.0\n"
                              "     5 1 -1 -1 0 0 -1 -1 -1 -1 0 0 \xAELK\xAF\n          2 1 0.7 1.5\nTXB0\nSnow: 0\n";
    const auto with = [&sound](const std::string& from, const std::string& to) {
        std::string s = sound;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // a factor of the second extremization line is not a number
        {with("2 1.0 0.7", "2 1.0 x"), "Lesefehler in Block NACHWEISE-2003, Zeile 9: \"          2 1.0 x 1.5 0.0\""},
        // the collective names load case 8, which does not exist
        {with("2 1 0.7", "8 1 0.7"), "Lesefehler in Block NACHWEISE-2003, Zeile 11: \"          8 1 0.7 1.5\""},
        // the block breaks off after the extremization
        {sound.substr(0, sound.find("     5 1")), "Lesefehler in Block NACHWEISE-2003, Zeile 10: unerwartetes Dateiende."},
        // the collective announces two lines: the remark stands where the second should
        {with("     5 1 ", "     5 2 "), "Lesefehler in Block NACHWEISE-2003, Zeile 12: \"TXB0\""},
        // a version outside 3..5 and a negative check count
        {with("\n5\n", "\n6\n"), "Lesefehler in Block NACHWEISE-2003, Zeile 3: \"6\""},
        {with("2003 1", "2003 -1"), "Lesefehler in Block NACHWEISE-2003, Zeile 2: \"NACHWEISE-2003 -1\""},
        // the block breaks off after the last line of the last entry: the
        // check's remark and the settings trailer are missing
        {sound.substr(0, sound.find("TXB0")), "Lesefehler in Block NACHWEISE-2003, Zeile 12: unerwartetes Dateiende."},
        // ... after the remark: the trailer is missing
        {sound.substr(0, sound.find("Snow")), "Lesefehler in Block NACHWEISE-2003, Zeile 13: unerwartetes Dateiende."},
        // a trailer value that is no 32-bit whole number
        {with("Snow: 0", "Snow: 99999999999"), "Lesefehler in Block NACHWEISE-2003, Zeile 13: \"Snow: 99999999999\""},
        // numbers beyond 32 bits, which a plain scan would wrap into the
        // sound values 1, 5 and 2: the check count, the version, a
        // collective's number and the load case of its line
        {with("2003 1", "2003 4294967297"), "Lesefehler in Block NACHWEISE-2003, Zeile 2: \"NACHWEISE-2003 4294967297\""},
        {with("\n5\n", "\n4294967301\n"), "Lesefehler in Block NACHWEISE-2003, Zeile 3: \"4294967301\""},
        {with("     5 1 ", "     4294967301 1 "),
         "Lesefehler in Block NACHWEISE-2003, Zeile 10: \"     4294967301 1 -1 -1 0 0 -1 -1 -1 -1 0 0 \xAELK\xAF\""},
        {with("          2 1 0.7", "          4294967298 1 0.7"),
         "Lesefehler in Block NACHWEISE-2003, Zeile 11: \"          4294967298 1 0.7 1.5\""},
        // a count behind the key that is no whole number
        {with("2003 1", "2003 1x"), "Lesefehler in Block NACHWEISE-2003, Zeile 2: \"NACHWEISE-2003 1x\""},
        // a NUL byte that would empty the check's name (the line is shown
        // up to the NUL)
        {with("\xAE" "Biegung\xAF", std::string("\xAE\0" "Biegung\xAF", 10)),
         "Lesefehler in Block NACHWEISE-2003, Zeile 4: \" 3 41 1 1 1 0 0 0 0 \xAE\""},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        basetest::Scratch s;
        s.put(c.text);
        EXPECT_EQ(0, Read_Nachweise2003_Block(s.f)) << c.text;
        EXPECT_EQ(1, plat_journal_find("PRINT", c.message)) << c.text;
        EXPECT_EQ(1, plat_journal_find("PRINT", "Lesefehler")) << c.text;
        EXPECT_EQ(before, group()) << c.text;
    }
    // The sound block reads without a message.
    plat_journal_clear();
    basetest::Scratch s;
    s.put(sound);
    ASSERT_EQ(1, Read_Nachweise2003_Block(s.f));
    EXPECT_EQ(0, plat_journal_find("PRINT", "Lesefehler"));
    const Nachweis* c = Get_Nachweis(group(), 0);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(2, Get_Extremierung_Zeilen_Anzahl(Get_Extremierung(c, 0)));
    EXPECT_EQ(1, Get_Lastkollektiv_Zeilen_Anzahl(Get_Lastkollektiv(c, 0)));
}

TEST_F(NchwDesignBlockTest, OptionsMapBySlot)
{
    // Type 41: entries 1, 2 (L, slots 1, 2), 3 (T, slot 3), 4, 5 (A, slots 4, 5).
    const int values[7] = {1, 0, 9, 1, 0, 5, 6};
    int options[20];
    EXPECT_EQ(5, Nchw_MapIdsByDef(41, values, 7, options, 20));
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1, 0}), std::vector<int>(options, options + 5));
    EXPECT_EQ(0, options[5]);
    EXPECT_EQ(3, Nchw_MapIdsByDef(41, values, 7, options, 3));
    EXPECT_EQ(0, Nchw_MapIdsByDef(999, values, 7, options, 20));
    int back[10];
    const int opts[5] = {1, 1, 7, 0, 1};
    Nchw_MapObjectsByDef(41, opts, 5, back, 10);
    EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0}), std::vector<int>(back, back + 10));
}

TEST_F(NchwDesignBlockTest, SectionReadByTheCalculation)
{
    // Editor check 1 of type 41: extremization on the load-case basis with
    // load cases 1, 2 and imperfection 1, one collective and one rule.
    CheckEntry* c = Nchw_NewCheck();
    c->number = 1;
    c->active = 1;
    c->check_type = Nchw_FindCheckType(41);
    c->object_mode[1] = 1;
    Einw_SetName(c->name, NCHW_CHECK_NAME, "Biegung");
    c->option_value[0] = 1;
    c->option_value[3] = 1;
    ExtremizationEntry* e = Nchw_AppendExtremization(c);
    e->number = 1;
    e->kind = 2;
    e->basis = 1;
    Einw_SetName(e->name, NCHW_EXTR_NAME, "E");
    e->lines = {{1, 1.0, 1.0, 1.35, 1.0}, {2, 1.0, 0.7, 1.5, 0.0}, {-1, 1.0, 1.0, 1.0, 0.0}};
    CollectiveEntry* k = Nchw_AppendCollective(c);
    k->number = 2;
    Einw_SetName(k->name, NCHW_COLL_NAME, "LK");
    k->lines = {{1, 1, 1.0, 1.35, 1.35}, {2, 1, 1.0, 1.5, 1.5}};
    GenRuleEntry* r = Nchw_AppendGenRule(c);
    r->number = 3;
    Einw_SetName(r->name, NCHW_COLL_NAME, "R");
    example_rule(r);
    publish_g_and_q();

    // The standard entry writers; the rule generates the example's two
    // collectives +2 collectives of the permanent actions alone (1.0 G and
    // 1.35 G), then (the variable action only favourable) those two alone.
    Nachweisgruppe* own = group();
    const std::vector<std::vector<double>> both = {{1.0, 1.5}, {1.35, 1.5}, {1.0}, {1.35}};
    const std::vector<std::vector<double>> g_alone = {{1.0}, {1.35}};
    for (const std::vector<std::vector<double>>* gammas : {&both, &g_alone}) {
        const int expected = static_cast<int>(gammas->size());
        if (gammas == &g_alone)
            r->lines = {{2, 2, 1, 0}};
        basetest::Scratch s;
        ASSERT_EQ(1, Nchw_WriteNachweiseSection(s.f, 1, 0, nullptr));
        const std::string section = s.all();
        // Header, the one empty reals line, the parameter line by slot.
        EXPECT_EQ(0u, section.find("\n#NACHWEISE\n 1 41 1 1 0 '" + std::string("Biegung") + std::string(43, ' ') +
                                   "' 1 /\n /\n 1 0 0 1 0 /\n"))
            << section;
        basetest::Scratch in;
        in.put(kActions + section);
        Einwirkungsgruppe* a = nullptr;
        Nachweisgruppe* g = nullptr;
        plat_journal_clear();
        const int read_ok = Read_Einwirkungen_Nachweise(in.f, &a, &g, Get_Nachweistyp_Param);
        ASSERT_EQ(1, read_ok) << section;
        EXPECT_EQ(0, plat_journal_find("PRINT", ""));
        ASSERT_EQ(1, Get_Nachweis_Anzahl(g));
        Nachweis* n = Get_Nachweis(g, 0);
        EXPECT_EQ(1, Get_Nachweisdaten(n)->ints[0]);
        EXPECT_EQ(1, Get_Nachweisdaten(n)->ints[3]);
        EXPECT_EQ(2, Get_Extremierung_Zeilen_Anzahl(Get_Extremierung(n, 0)));
        EXPECT_EQ(2, Get_Lastkollektiv_Zeilen_Anzahl(Get_Lastkollektiv(n, 0)));
        Lastkollektivgruppe* grp = Get_Lastkollektivgruppe(n, 0);
        ASSERT_NE(nullptr, grp);
        EXPECT_EQ(0, grp->type_number);
        ASSERT_EQ(expected, Get_LastkollektivGruppe_Lk_Anzahl(grp));
        for (int i = 0; i < expected; ++i) {
            const std::vector<double>& want = (*gammas)[static_cast<size_t>(i)];
            const Lastkollektiv* lk = Get_LastkollektivGruppe_Lk(grp, i);
            ASSERT_EQ(static_cast<int>(want.size()), Get_Lastkollektiv_Zeilen_Anzahl(lk));
            for (int z = 0; z < static_cast<int>(want.size()); ++z) {
                const LastkollektivZeile* l = Get_Lastkollektiv_Zeile(lk, z);
                EXPECT_DOUBLE_EQ(want[static_cast<size_t>(z)], l->factor1);
                EXPECT_DOUBLE_EQ(1.0, l->factor2);
            }
        }
        Free_Nachweisdaten_All(g);
        Free_Nachweisgruppe(g);
        Free_Einwirkungsgruppe(a);
        Set_Aktuelle_Modelle(actions, own);
    }
}

TEST_F(NchwDesignBlockTest, SectionLeavesOutWhatTheRunDoesNotCompute)
{
    const NchwSectionHandlers& h = Nchw_StandardSectionHandlers();
    auto add = [](int number, int type, int active) {
        CheckEntry* c = Nchw_NewCheck();
        c->number = number;
        c->active = active;
        c->check_type = Nchw_FindCheckType(type);
        CollectiveEntry* k = Nchw_AppendCollective(c);
        k->number = 1;
        k->lines = {{1, 1, 1.0, 1.0, 1.0}};
        return c;
    };
    add(1, 1, 1);   // analysis mode 1 (linear)
    add(2, 11, 1);  // mode 3
    add(3, 21, 0);  // switched off
    CheckEntry* empty = add(4, 21, 1);
    Nchw_FreeCollective(empty->collectives.head);  // nothing to compute
    struct Case {
        int linear, nonlinear;
        const char* heads;
    };
    for (const Case& c : {Case{1, 0, "12"}, Case{0, 1, "2"}, Case{0, 0, "2"}}) {
        basetest::Scratch s;
        ASSERT_EQ(1, Nchw_WriteNachweiseSection(s.f, c.linear, c.nonlinear, &h));
        const std::string text = s.all();
        std::string heads;
        for (const CheckEntry* e = Nchw_Model().checks.head; e; e = e->next) {
            const std::string head = ' ' + std::to_string(e->number) + " " + std::to_string(e->check_type->id) + " ";
            if (text.find("\n" + head) != std::string::npos)
                heads += std::to_string(e->number);
        }
        EXPECT_EQ(c.heads, heads) << text;
        EXPECT_EQ(text.size() - 5, text.rfind(" 0 /\n"));
    }
}

TEST_F(NchwDesignBlockTest, RuleRegeneratedThroughTheEditors)
{
    Set_Project_Prefix((dir.string() + "/T").c_str());
    // A check of a type the editor does not know, then check 3 with a
    // generated group before its rule group.
    Create_Nachweis(group(), 7, 9, 1, "Fremd", 999, nullptr);
    Nachweis* c = Create_Nachweis(group(), 7, 3, 2, "Biegung", 41, nullptr);
    const NachweistypTabelle t = {nullptr, nullptr, Get_LastkollektivGruppe_Typ};
    Set_Nachweistyp_Tabelle_Aktiv(&t);
    ASSERT_NE(nullptr, Create_Lastkollektivgruppe(c, 0, 1, 1000001, "G", 0, nullptr));
    Set_Nachweistyp_Tabelle_Aktiv(nullptr);
    Lastkollektivgruppe* q = Create_LastkollektivGruppe_Regel(c, 0, 7, 1000002, "Regel", 0, nullptr);
    LastkollektivGenerierung* rec = Get_LastkollektivGenerierung(q);
    ASSERT_NE(nullptr, rec);

    // The generator's example as the design model's rule record: Eurocode
    // (settings: rule 1), the leading action unfavourable and main
    // combinations (switches 3 and 4), standard factors of the persistent
    // situation (definition 1, selector 0), no rule lines.
    Resize_LastkollektivGenerierung(rec, 0, 0, 0, 0);
    const int32_t settings[3] = {1, 0, 0}, switches[5] = {0, 0, 1, 1, 0};
    std::memcpy(rec->settings, settings, sizeof settings);
    std::memcpy(rec->switches, switches, sizeof switches);
    rec->value1 = 1;
    rec->value2 = 0;

    // Every slot of the table is served.
    Editors_Install_Services();
    const EditorServices& sv = Get_Editor_Services();
    EXPECT_TRUE(sv.write_einwirk2003_block && sv.einw_read_block && sv.einw_publish_lists &&
                sv.write_nachweise2003_block && sv.update_nachweise && sv.nchw_read_block &&
                sv.nchw_update_all_checks && sv.nchw_generate_rule_to_file && sv.nchw_count_active_of_type);

    // Through LGRP.TMP into both editors, re-derived, generated and read back:
    // the rule of check 3 (the unknown check before it is dropped by the
    // editor). By hand (Eurocode, persistent): the two load cases 1 and 50001
    // of the permanent action each with gamma 1.0 or 1.35, the variable load
    // case 2 leading with 1.5, psi 1 everywhere: four collectives; +4
    // collectives of the permanent actions alone (the same four pairs of G
    // without the variable load, which is left out where it relieves).
    Generate_Group_Load_Collectives(q, rec, 0);
    ASSERT_EQ(8, rec->generated);
    std::set<std::vector<double>> got;
    for (int i = 0; i < rec->generated; ++i) {
        const Lastkollektiv* lk = Get_LastkollektivGruppe_Data_Lk(rec->generated_data, i);
        ASSERT_NE(nullptr, lk);
        const int lines = Get_Lastkollektiv_Zeilen_Anzahl(lk);
        ASSERT_TRUE(lines == 2 || lines == 3) << i;
        std::vector<double> gamma(3, 0.0);
        for (int z = 0; z < lines; ++z) {
            const LastkollektivZeile* l = Get_Lastkollektiv_Zeile(lk, z);
            const int at = l->object == lc(1) ? 0 : l->object == lc(50001) ? 1 : l->object == lc(2) ? 2 : -1;
            ASSERT_GE(at, 0) << i;
            gamma[static_cast<size_t>(at)] = l->factor1;
            EXPECT_DOUBLE_EQ(1.0, l->factor2) << i;  // psi
        }
        got.insert(gamma);
    }
    const std::set<std::vector<double>> expected = {
        {1.0, 1.0, 1.5}, {1.35, 1.0, 1.5}, {1.0, 1.35, 1.5}, {1.35, 1.35, 1.5},
        {1.0, 1.0, 0.0}, {1.35, 1.0, 0.0}, {1.0, 1.35, 0.0}, {1.35, 1.35, 0.0}};
    EXPECT_EQ(expected, got);
    EXPECT_FALSE(std::filesystem::exists(dir / "TLGRP.TMP"));
    EXPECT_EQ(0, plat_journal_find("PRINT", "kein Generator vorhanden"));

    // The slot tells a rule missing after reading apart from none generated:
    // the dropped check at block position 0, a rule and a position the
    // block does not have; nothing is written for them.
    FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(RULE_GEN_TYPE_UNDEFINED, sv.nchw_generate_rule_to_file(0, 0, f));
    EXPECT_EQ(RULE_GEN_RULE_MISSING, sv.nchw_generate_rule_to_file(1, 1, f));
    EXPECT_EQ(RULE_GEN_RULE_MISSING, sv.nchw_generate_rule_to_file(2, 0, f));
    EXPECT_EQ(0L, std::ftell(f));
    EXPECT_EQ(8, sv.nchw_generate_rule_to_file(1, 0, f));  // the eight collectives above
    std::fclose(f);

    // The read slots answer a failure for a block the editors cannot read
    // whole, naming its line as the last read error (the exchange then says
    // so for the group instead of generating on the part read); the checks
    // editor keeps the model it had. The design-model reader refuses a
    // remark cut by a NUL byte too and keeps the current check group.
    {
        auto text_of = [](int (*writer)(FILE*)) {
            basetest::Scratch t;
            writer(t.f);
            return t.all();
        };
        const std::string actions = text_of(sv.write_einwirk2003_block);
        const std::string checks = text_of(sv.write_nachweise2003_block);
        const size_t rule = checks.find("\xAERegel");
        const size_t remark = checks.find("TXB0\n");
        ASSERT_NE(rule, std::string::npos);
        ASSERT_NE(remark, std::string::npos);
        std::string nul_remark = checks;
        nul_remark.replace(remark, 5, std::string("TXB5\n\xAE" "ab\0cd\xAF\n", 13));
        const struct {
            const char* what;
            std::string text;
            bool checks_block;
        } cases[] = {
            {"actions cut inside a name", actions.substr(0, actions.rfind('\xAF')), false},
            {"actions without their last list end", actions.substr(0, actions.rfind(" -1")), false},
            {"checks cut inside the rule", checks.substr(0, rule + 3), true},
            {"remark of a check cut by a NUL byte", nul_remark, true},
        };
        ASSERT_NE(nullptr, Nchw_BlockCheckAt(1));
        const int checks_before = Nchw_Model().checks.count;
        const CheckEntry* first_before = Nchw_Model().checks.head;
        for (const auto& k : cases) {
            SCOPED_TRACE(k.what);
            Clear_Design_Read_Error();
            basetest::Scratch t;
            t.put(k.text);
            if (k.checks_block) {
                EXPECT_EQ(0, sv.nchw_read_block(0, 0, t.f));
                EXPECT_EQ(checks_before, Nchw_Model().checks.count);
                EXPECT_EQ(first_before, Nchw_Model().checks.head);
            } else {
                EXPECT_EQ(0, sv.einw_read_block(t.f));
            }
            EXPECT_EQ(std::string(Last_Design_Read_Error()).rfind("Lesefehler in Block ", 0), 0u)
                << Last_Design_Read_Error();
        }
        Nachweisgruppe* const group = Get_Aktuelle_Nachweisgruppe();
        basetest::Scratch t;
        t.put(nul_remark);
        EXPECT_EQ(0, Read_Nachweise2003_Block(t.f));
        EXPECT_EQ(group, Get_Aktuelle_Nachweisgruppe());
        // The whole blocks still read.
        basetest::Scratch whole_actions, whole_checks;
        whole_actions.put(actions);
        whole_checks.put(checks);
        EXPECT_EQ(1, sv.einw_read_block(whole_actions.f));
        sv.einw_publish_lists(0);
        EXPECT_EQ(1, sv.nchw_read_block(0, 0, whole_checks.f));
        Clear_Design_Read_Error();
    }

    // A generation stopped at the limit (5 here: it ends with 6): the
    // regeneration stores the count negated, the slot writes the 6
    // collectives made and says once that the set is cut, as a warning of
    // the design protocol.
    Set_Lkom_Limits(5, 5, 5, 5);
    sv.nchw_update_all_checks();
    ASSERT_NE(nullptr, Nchw_BlockCheckAt(1));
    EXPECT_EQ(-6, Nchw_BlockCheckAt(1)->rules.head->generated_count);
    plat_journal_clear();
    const int32_t warnings = Get_Nachweis_Warning_Count();
    f = std::tmpfile();
    EXPECT_EQ(6, sv.nchw_generate_rule_to_file(1, 0, f));
    std::rewind(f);
    int written = 0;
    EXPECT_EQ(1, std::fscanf(f, "%d", &written));
    EXPECT_EQ(6, written);
    std::fclose(f);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Die Generierungsregel ergibt mehr als 5 Lastkollektive; die "
                                            "Generierung wurde mit 6 Lastkollektiven abgebrochen."));
    EXPECT_EQ(warnings + 1, Get_Nachweis_Warning_Count());
    Reset_Nachweis_Error();
    const LkomLimits defaults;
    Set_Lkom_Limits(defaults.rule_save, defaults.stop, defaults.second, defaults.explicit_limit);

    // An empty table keeps the message.
    Set_Editor_Services(nullptr);
    rec->reported = 0;
    Generate_Group_Load_Collectives(q, rec, 0);
    EXPECT_EQ(1, plat_journal_find("PRINT", "kein Generator vorhanden"));
    Set_Project_Prefix(nullptr);
}

namespace {
std::vector<int> g_extr_flags;
int record_extr(FILE* f, const CheckEntry* c, const ExtremizationEntry* e, int flags)
{
    g_extr_flags.push_back(flags);
    return Nchw_WriteExtrGroupText(f, c, e, flags);
}
}  // namespace

TEST_F(NchwDesignBlockTest, SectionObjectsAndEntryFlags)
{
    // Catalogue 0 holds the objects 10 and 20, catalogue 1 the object 5.
    ObjSel_CreateCatalogue(0, 2);
    ObjSel_AddEntry(0, 10, "A");
    ObjSel_AddEntry(0, 20, "B");
    ObjSel_CreateCatalogue(1, 1);
    ObjSel_AddEntry(1, 5, "C");
    // Action 3 is a special load (kind code 99), action 4 an earthquake.
    Comb_BeginActions(3);
    Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
    Comb_AddAction(3, "S", 99, 0, 0, 0, 0);
    Comb_AddAction(4, "E", 100, 0, 0, 0, 0);
    Comb_BeginLoadCases(1);
    Comb_AddLoadCase(7, "e", 2, 0);

    // Type 41 (kinds: catalogue 0, catalogue 1), kind 2 from its list;
    // type 21 has no object kinds.
    CheckEntry* c = Nchw_NewCheck();
    c->number = 1;
    c->active = 1;
    c->check_type = Nchw_FindCheckType(41);
    c->object_mode[1] = 2;
    c->object_list[1] = {5};
    struct Extr {
        int basis, rule;
        std::vector<int> refs;
        int flags;
    };
    const Extr extrs[] = {
        {0, 4, {2, 3}, 1 + 16 + 256},  // actions, DIN 18800, a special load
        {0, 2, {4}, 1 + 512},          // an earthquake
        {1, 2, {7}, 512},              // load case 7 of the earthquake
        {1, 4, {2}, 16},               // load case 2 is not published: no kind
    };
    for (const Extr& x : extrs) {
        ExtremizationEntry* e = Nchw_AppendExtremization(c);
        e->basis = x.basis;
        e->rule = x.rule;
        for (int r : x.refs)
            e->lines.push_back({r, 1.0, 1.0, 1.0, 1.0});
    }
    CheckEntry* plain = Nchw_NewCheck();
    plain->number = 2;
    plain->active = 1;
    plain->check_type = Nchw_FindCheckType(21);
    Nchw_AppendExtremization(plain)->lines.push_back({2, 1.0, 1.0, 1.0, 1.0});

    NchwSectionHandlers h = Nchw_StandardSectionHandlers();
    h.extremization = record_extr;
    g_extr_flags.clear();
    basetest::Scratch s;
    ASSERT_EQ(1, Nchw_WriteNachweiseSection(s.f, 1, 1, &h));
    const std::string text = s.all();
    ASSERT_EQ(5u, g_extr_flags.size());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(extrs[i].flags, g_extr_flags[i]) << i;
    // Three objects: the whole catalogue 0 and the list of kind 2.
    EXPECT_NE(std::string::npos, text.find(" 1 41 4 0 3 '"));
    EXPECT_NE(std::string::npos, text.find("    10 0 /\n    20 0 /\n    5 1 /\n 2 21 1 0 0 '"));
    // A type without object kinds: object count 0 and no object lines.
    const std::string tail = "        2 1.000000 1.000000 1.000000 1.000000 /\n 0 /\n";
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    // An entry without its handler leaves the section incomplete.
    basetest::Scratch s1;
    const NchwSectionHandlers none;
    EXPECT_EQ(0, Nchw_WriteNachweiseSection(s1.f, 1, 1, &none));
    // Without extremization support the count is 0 and a check with
    // nothing else is left out.
    Nchw_SetExtremizationsSupported(0);
    basetest::Scratch s2;
    ASSERT_EQ(1, Nchw_WriteNachweiseSection(s2.f, 1, 1, &h));
    EXPECT_EQ("\n#NACHWEISE\n 0 /\n", s2.all());
    ObjSel_ResetAll();
    Comb_ResetLists();
}

// ---- The edit and documentation flows of the hand-over, in process ---------------------

class NchwHandoverFlowTest : public NchwDesignBlockTest {
protected:
    void SetUp() override
    {
        NchwDesignBlockTest::SetUp();
        Set_Project_Prefix((dir / "AB01").c_str());
        Editors_Install_Services();
        Edit_HandoverHooks() = {};
    }
    void TearDown() override
    {
        Edit_HandoverHooks() = {};
        Set_Project_Prefix("");
        NchwDesignBlockTest::TearDown();
    }
    // A second check (number 4) beside the fixture's check 3.
    Nachweis* second_check()
    {
        Nachweis* c = Create_Nachweis(group(), 8, 4, 1, "Schub", 41, nullptr);
        c->data = create_data(c);
        return c;
    }
};

TEST_F(NchwHandoverFlowTest, EditInProcessRunsTheChecksDialogAndTakesTheEditedGroup)
{
    Nachweis* c3 = build_check();
    second_check();
    Nachweisgruppe* before = group();
    basetest::Scratch original;
    ASSERT_EQ(1, Write_Nachweise2003_Block(original.f));

    // Abort: the dialog answers 0, the design model keeps its group.
    ChecksEditRequest r;
    r.check = c3;
    plat_code_push(NCHW_CMD_ABORT);
    EXPECT_EQ(0, Edit_Nachweise(&r));
    EXPECT_EQ(1, plat_journal_find("SHEET-DEFINE", "Verwaltung der Nachweise"));
    EXPECT_EQ(before, group());
    EXPECT_EQ(c3, r.check);
    EXPECT_FALSE(std::filesystem::exists(dir / "AB01TMBL.TMP"));

    // The requested check 3 is current in the dialog; the user deletes it
    // and ends: the group read back holds check 4 only, and the request
    // takes the check the dialog left current, looked up in the new group.
    plat_code_push(NCHW_CMD_DELETE);
    plat_answer_push(true);  // "aktuellen Nachweis löschen?"
    plat_code_push(NCHW_CMD_FINISH);
    EXPECT_EQ(1, Edit_Nachweise(&r));
    EXPECT_EQ(0u, plat_events_pending());
    ASSERT_NE(before, group());
    ASSERT_EQ(1, Get_Nachweis_Anzahl(group()));
    EXPECT_EQ(4, Get_Nachweis(group(), 0)->header.id);
    EXPECT_EQ(Get_Nachweis(group(), 0), r.check);
    EXPECT_FALSE(std::filesystem::exists(dir / "AB01TMBL.TMP"));
}

TEST_F(NchwHandoverFlowTest, DocumentationOfTheDesignGroupComesFromTheEditorsWriter)
{
    build_check();
    basetest::Scratch doc;
    ASSERT_EQ(1, Document_Nachweise_Via_Editor(doc.f));
    const std::string text = doc.all();
    // The check's heading and its collective 5: g 1.35 x 1.0 and q 1.5 x 0.7 = 1.05.
    EXPECT_NE(std::string::npos, text.find(" Nachweis 3: Biegung")) << text;
    EXPECT_NE(std::string::npos, text.find("Lastkollektive zum Nachweis 3")) << text;
    EXPECT_NE(std::string::npos, text.find("    5   1.35  -   1.05\n")) << text;
    EXPECT_FALSE(std::filesystem::exists(dir / "AB01TMBL.TMP"));
}

TEST_F(NchwHandoverFlowTest, UpdatePassKeepsTheChecksAndIsStable)
{
    // The fixture's check 3 (objects 10 and 30, extremization with an
    // imperfection line, collective with line flags, rule with factor rows,
    // remark) and check 4, passed through the checks editor by the design
    // model's service. The pass re-derives the rule against the published
    // load structure (every load case and action gets its line and row), but
    // keeps everything the user entered; a second pass changes nothing.
    build_check();
    second_check();
    Nachweisgruppe* input = group();
    basetest::Scratch original;
    ASSERT_EQ(1, Write_Nachweise2003_Block(original.f));
    const std::string text = original.all();
    Nachweisgruppe* other = New_Nachweisgruppe();
    Set_Aktuelle_Modelle(actions, other);
    auto block_of = [&](Nachweisgruppe* g) {
        Set_Aktuelle_Modelle(actions, g);
        basetest::Scratch s;
        EXPECT_EQ(1, Write_Nachweise2003_Block(s.f));
        Set_Aktuelle_Modelle(actions, other);
        return s.all();
    };

    Nachweisgruppe* first = Update_Nachweisgruppe_Via_Editor(input, actions);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(input, first);
    EXPECT_EQ(other, group());
    EXPECT_FALSE(std::filesystem::exists(dir / "AB01TMBL.TMP"));
    const std::string once = block_of(first);
    // Unchanged: everything up to the rule, the rule's own lines and rows,
    // the remark, check 4.
    const size_t rule_at = text.find("7 0 2 2 1 0 1 0 1 1 0 \xAERegel\xAF\n");
    ASSERT_NE(std::string::npos, rule_at);
    EXPECT_EQ(text.substr(0, rule_at), once.substr(0, rule_at));
    for (const char* kept : {"\n2 1 3 0\n", "\n2 2 3 1\n", "\n1 1 1.5000 1.0000 1.3500 1.0000\n",
                             "\n2 1 1.5000 0.7000 1.5000 0.0000\n", "TXB9\n\xAE" "Bemerkung\xAF\n 4 41 1 0 0 0 2 0 0 "})
        EXPECT_NE(std::string::npos, once.find(kept)) << kept << "\n" << once;

    Nachweisgruppe* second = Update_Nachweisgruppe_Via_Editor(first, actions);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(once, block_of(second));

    // The fixture frees the current group; the others go here.
    Set_Aktuelle_Modelle(actions, other);
    for (Nachweisgruppe* g : {input, first, second}) {
        Free_Nachweisdaten_All(g);
        Free_Nachweisgruppe(g);
    }
}
