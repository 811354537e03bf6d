// The "NACHWEISE-2003" block of the checks editor: the exact text of the
// writer, the reader's versions, replacements and dropped checks, and the
// settings trailer; the editor's block written, read and written again
// byte for byte.
#include "base/tests/scratch_stream.h"
#include "editors/nchw_block.h"
#include "editors/nchw_settings.h"
#include "nchw_fixture.h"
#include "platform/plat_test.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kTrailer =
    "Snow: 0\n"
    "Para: 4 1 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n"
    "Holz: 0 1 1 1 1.30 1.30 1.00 0.60 0.60 0.70 0.80 0.90 1.10\n"
    "more: 1 300 150 200 100 200 100\n"
    "rest: 0 0\n";

std::string pad(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }
std::string q(const std::string& s, size_t n) { return '\xAE' + pad(s, n) + "\xAF"; }


}  // namespace

class NchwBlockTest : public NchwFileTest {
protected:
    void SetUp() override
    {
        NchwFileTest::SetUp();
        use_test_definitions();
        ASSERT_EQ(1, Nchw_ReadDefFile());
        Nchw_ResetSettings();
    }
    void TearDown() override
    {
        Nchw_ResetSettings();
        NchwFileTest::TearDown();
    }
    static std::string write_block()
    {
        basetest::Scratch s;
        EXPECT_EQ(1, Nchw_WriteBlock(s.f));
        return s.all();
    }
    static void read_block(const std::string& text)
    {
        basetest::Scratch s;
        s.put(text);
        Nchw_ReadBlock(s.f);
    }
    // Check 3 of type 41 with one entry of each kind and a remark; kind 2
    // lists the objects 1 to 31.
    static CheckEntry* full_check()
    {
        CheckEntry* c = Nchw_NewCheck();
        c->number = 3;
        c->check_type = Nchw_FindCheckType(41);
        c->active = 1;
        c->object_mode[1] = 2;
        c->object_mode[2] = 1;
        for (int i = 1; i <= 31; ++i)
            c->object_list[1].push_back(i);
        c->option_value[0] = 1;
        c->option_value[3] = 1;
        Einw_SetName(c->name, NCHW_CHECK_NAME, "Biegung");
        c->comment = static_cast<char*>(std::malloc(4));
        std::strcpy(c->comment, "Bem");
        ExtremizationEntry* e = Nchw_AppendExtremization(c);
        e->number = 1;
        e->kind = 2;
        e->rule = e->rule_default = 2;
        e->basis = 1;
        e->check_kind = e->check_kind_default = 1;
        Einw_SetName(e->name, NCHW_EXTR_NAME, "Benutzer");
        e->lines.push_back({1, 1.0, 1.0, 1.35, 1.0});
        e->lines.push_back({-1, 1.0, 1.0, 1.0, 0.0});
        CollectiveEntry* k = Nchw_AppendCollective(c);
        k->number = 5;
        k->rule = k->rule_default = 2;
        k->check_kind = k->check_kind_default = 1;
        Einw_SetName(k->name, NCHW_COLL_NAME, "LK");
        k->lines.push_back({2, 0, 0.7, 1.5, 1.05});
        GenRuleEntry* r = Nchw_AppendGenRule(c);
        r->number = 7;
        r->superposition_rule = 2;
        r->check_kind = 1;
        r->allow_without_imperfection = 1;
        r->leading_unfavourable = 1;
        r->main_combinations = 1;
        r->lines.push_back({2, 1, 3, 0});
        r->action_factors.push_back({1, 1, {1.5, 1.0, 1.35, 1.0}});
        Einw_SetName(r->name, NCHW_COLL_NAME, "Regel");
        return c;
    }
};

TEST_F(NchwBlockTest, EmptyModelWritesHeadAndDefaultTrailer)
{
    EXPECT_EQ(std::string("\nNACHWEISE-2003 0\n5\n") + kTrailer, write_block());
    EXPECT_EQ(0, Nchw_WriteBlock(nullptr));
}

TEST_F(NchwBlockTest, CheckTextExactlyAndBackByteForByte)
{
    full_check();
    std::string list31 = "    31";
    for (int i = 1; i <= 30; ++i)
        list31 += ' ' + std::to_string(i);
    list31 += "\n       31\n";
    const std::string expected = std::string("\nNACHWEISE-2003 1\n5\n") + " 3 41 1 1 1 1 0 2 1 " +
                                 q("Biegung", 50) + "\n" + "     0\n" + list31 + "     0\n" +
                                 "     5 1 0 0 1 0\n" + "     1 2 2 2 2 1 0 1 1 0 0 0 0 " + q("Benutzer", 30) + "\n" +
                                 "          1 1.000000 1.000000 1.350000 1.000000\n" +
                                 "          -1 1.000000 1.000000 1.000000 0.000000\n" +
                                 "     5 1 2 2 0 0 1 1 0 0 0 0 " + q("LK", 30) + "\n" +
                                 "          2 0 0.700000 1.500000\n" + "     7 0 1 2 1 0 1 0 1 1 0 " +
                                 q("Regel", 30) + "\n" + "          2 1 3 0\n" + "0 1 1 1 0\n" +
                                 " 1 1 1.500000 1.000000 1.350000 1.000000\n" + "TXB3\n\xAE" "Bem\xAF\n" + kTrailer;
    const std::string text = write_block();
    EXPECT_EQ(expected, text);

    read_block(text);
    ASSERT_EQ(1, Nchw_Model().checks.count);
    const CheckEntry* c = Nchw_Model().checks.head;
    EXPECT_EQ(31u, c->object_list[1].size());
    EXPECT_DOUBLE_EQ(0.7 * 1.5, c->collectives.head->lines[0].product);
    EXPECT_STREQ("Bem", c->comment);
    EXPECT_EQ(c, Nchw_BlockCheckAt(0));
    EXPECT_EQ(text, write_block());
}

TEST_F(NchwBlockTest, ReaderDropsUnknownTypesAndFillsNegativeValues)
{
    // Check 1 of the unknown type 999 with entries of every kind, then
    // check 2 of type 41 with -1 everywhere a type default can stand.
    const std::string text = std::string("\nNACHWEISE-2003 2\n5\n") + " 1 999 1 1 1 1 0 0 0 «X»\n" +
                             "     2 4 5\n     0\n     0\n     0\n" + "     1 1 2 -1 -1 0 0 -1 -1 -1 -1 0 0 «E»\n" +
                             "          1 1 1 1 1\n" + "     1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «L»\n" +
                             "          1 1 1 1\n" + "     1 0 0 2 1 0 1 0 1 1 0 «R»\n" + "0 0 1 1 0\n" + "TXB0\n" +
                             " 2 41 1 1 1 0 0 0 0 «Y»\n" + "     0\n     0\n     0\n" + "     0\n" +
                             "     1 1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «E»\n" + "          1 1 1 1.35 1\n" +
                             "     1 1 -1 -1 0 0 -1 -1 -1 -1 0 0 «L»\n" + "          1 1 1 1\n" + "TXB0\n" + kTrailer;
    read_block(text);
    ChecksModel& m = Nchw_Model();
    ASSERT_EQ(1, m.checks.count);
    const CheckEntry* c = m.checks.head;
    EXPECT_EQ(2, c->number);
    EXPECT_EQ(nullptr, Nchw_BlockCheckAt(0));
    EXPECT_EQ(c, Nchw_BlockCheckAt(1));
    EXPECT_EQ(nullptr, Nchw_BlockCheckAt(2));
    const CheckTypeDef* t = Nchw_FindCheckType(41);
    // Type 41: check-kind mask 1, combination mask 0 / default 0, rule mask 2 / default 2.
    const ExtremizationEntry* e = c->extremizations.head;
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(t->rule_mask, e->rule);
    EXPECT_EQ(2, e->rule);
    EXPECT_EQ(2, e->rule_default);
    EXPECT_EQ(1, e->check_kind);
    EXPECT_EQ(1, e->check_kind_default);
    EXPECT_EQ(0, e->combination);
    EXPECT_EQ(0, e->combination_default);
    EXPECT_DOUBLE_EQ(1.35, e->lines[0].gamma_sup);
    const CollectiveEntry* k = c->collectives.head;
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(2, k->rule);
    EXPECT_EQ(1, k->check_kind_default);
    EXPECT_EQ(1, k->lines[0].line_flag);
    // Options not in the block keep the type's defaults (1 0 0 1 0).
    EXPECT_EQ(1, c->option_value[0]);
    EXPECT_EQ(1, c->option_value[3]);
    EXPECT_EQ(1, m.checks.count);
}

TEST_F(NchwBlockTest, ReaderVersions)
{
    struct Case {
        const char* name;
        std::string text;
        int checks, rules, definition, selector, signs;
        bool warned;
    };
    const std::string v2rule = "     4 0 1 2 1 0 1 0 1 1 «R»\n          1 1 3 0\n";
    const Case cases[] = {
        {"version 1: eight values, no rules", "\nNACHWEISE-2001 1\n 1 41 1 0 0 0 0 0 «A»\n     0\n     0\n     0\n     0\n",
         1, 0, 0, 0, 0, false},
        {"version 2: rules without factor text", "\nNACHWEISE-2003 1\n2\n 1 41 1 0 0 1 0 0 0 «A»\n     0\n     0\n     0\n     0\n" +
             v2rule, 1, 1, 1, 1, 0, false},
        {"version 4: the eleventh value", "\nNACHWEISE-2003 1\n4\n 1 41 1 0 0 1 0 0 0 «A»\n     0\n     0\n     0\n     0\n"
                                          "     4 0 1 2 1 0 1 0 1 1 3 «R»\n          1 1 3 0\n2 0 2 5 0\n 1 1 1 1 1 1\n 2 1 1 1 1 1\n",
         1, 1, 2, 5, 3, false},
        {"version 6: warned, read on", "\nNACHWEISE-2003 1\n6\n 1 41 1 0 0 0 0 0 0 «A»\n     0\n     0\n     0\n     0\nTXB0\n",
         1, 0, 0, 0, 0, true},
        {"version 0: refused", "\nNACHWEISE-2003 1\n0\n 1 41 1 0 0 0 0 0 0 «A»\n", 0, 0, 0, 0, 0, false},
        {"no block: refused", "\nNACHWEISE-2002 1\n5\n", 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        Nchw_FreeAll();  // a refused block keeps the model: start each case empty
        read_block(c.text);
        const ChecksModel& m = Nchw_Model();
        ASSERT_EQ(c.checks, m.checks.count) << c.name;
        EXPECT_EQ(c.warned ? 1 : 0, plat_journal_find(nullptr, "einer jüngeren Version des Eingabemoduls erzeugt."))
            << c.name;
        if (!c.checks)
            continue;
        ASSERT_EQ(c.rules, m.checks.head->rule_count()) << c.name;
        if (!c.rules)
            continue;
        const GenRuleEntry* r = m.checks.head->rules.head;
        EXPECT_EQ(c.definition, r->factor_definition) << c.name;
        EXPECT_EQ(c.selector, r->factor_selector) << c.name;
        EXPECT_EQ(c.signs, r->imperfection_signs) << c.name;
        EXPECT_EQ(1u, r->lines.size()) << c.name;
    }
}

TEST_F(NchwBlockTest, FactorTextsOfVersionsThreeToFiveAreReadPastEveryRule)
{
    // Check 1 with two rules, each with its factor text (rows of actions,
    // load cases and imperfections), then check 2: the reader must find
    // the second rule and the second check behind the factor texts.
    struct Case {
        int version;
        const char* eleventh;  // the rule's eleventh value from version 4
        const char* remark;    // the remark from version 5
    };
    for (const Case& v : {Case{3, "", ""}, Case{4, " 1", ""}, Case{5, " 1", "TXB0\n"}}) {
        const std::string factors1 = "1 1 2 1 1\n"
                                     " 2 1 1.500000 1.000000 1.350000 1.000000\n"
                                     " 1 1 1.350000 1.000000 1.000000 1.000000\n"
                                     " 1 1 1.000000 1.000000 1.000000 0.000000\n";
        const std::string rules = std::string("     4 0 1 2 1 0 1 0 1 1") + v.eleventh + " «R1»\n" +
                                  "          1 1 3 0\n" + factors1 + "     5 0 2 2 1 0 1 0 1 1" + v.eleventh +
                                  " «R2»\n" + "          1 1 3 0\n          2 2 1 1\n" + "0 0 1 1 0\n";
        const std::string text = "\nNACHWEISE-2003 2\n" + std::to_string(v.version) + "\n" +
                                 " 1 41 1 0 0 2 0 0 0 «A»\n     0\n     0\n     0\n     0\n" + rules + v.remark +
                                 " 2 41 1 0 0 0 0 0 0 «B»\n     0\n     0\n     0\n     0\n" + v.remark + kTrailer;
        read_block(text);
        const ChecksModel& m = Nchw_Model();
        ASSERT_EQ(2, m.checks.count) << v.version;
        const CheckEntry* c = m.checks.head;
        ASSERT_EQ(2, c->rule_count()) << v.version;
        const GenRuleEntry* r1 = c->rules.head;
        EXPECT_EQ(2, r1->factor_definition) << v.version;
        ASSERT_EQ(1u, r1->action_factors.size()) << v.version;
        EXPECT_EQ(2, r1->action_factors[0].number) << v.version;
        EXPECT_DOUBLE_EQ(1.35, r1->action_factors[0].f[2]) << v.version;
        ASSERT_EQ(1u, r1->case_factors.size()) << v.version;
        ASSERT_EQ(1u, r1->imperfection_factors.size()) << v.version;
        EXPECT_DOUBLE_EQ(0.0, r1->imperfection_factors[0].f[3]) << v.version;
        const GenRuleEntry* r2 = r1->next;
        EXPECT_EQ(5, r2->number) << v.version;
        ASSERT_EQ(2u, r2->lines.size()) << v.version;
        EXPECT_EQ(2, r2->lines[1].number) << v.version;
        EXPECT_EQ(2, c->next->number) << v.version;
        EXPECT_EQ(v.version >= 4 ? 1 : 0, r1->imperfection_signs) << v.version;
        if (v.version == 5) {
            // The block of the current version comes back byte for byte.
            const std::string written = write_block();
            EXPECT_NE(std::string::npos, written.find("          1 1 3 0\n" + factors1)) << written;
            EXPECT_NE(std::string::npos, written.find("          2 2 1 1\n0 0 1 1 0\n")) << written;
            read_block(written);
            EXPECT_EQ(written, write_block());
        }
    }
}

TEST_F(NchwBlockTest, TrailerLinesReadAsFarAsTheyGo)
{
    Nchw_Settings().auto_situations = 5;
    const std::string head = "\nNACHWEISE-2003 0\n5\n";
    // Para without the seismic pair, Holz with its integers only, no rest.
    read_block(head + "Snow: 1\nPara: 1 2 1.1 1.2 1.3 1.4 1.5 1.6\nHolz: 2 0 0 0\n");
    const ChecksGlobalSettings& s = Nchw_Settings();
    EXPECT_EQ(1, Nchw_SnowAbove1000());
    EXPECT_EQ(1, s.steel_rule);
    EXPECT_EQ(2, s.gamma_g_choice);
    EXPECT_DOUBLE_EQ(1.6, s.concrete_factors[5]);
    EXPECT_DOUBLE_EQ(1.5, s.concrete_factors[6]);
    EXPECT_DOUBLE_EQ(1.15, s.concrete_factors[7]);
    EXPECT_EQ(2, s.service_class);
    EXPECT_DOUBLE_EQ(1.3, s.gamma_m[0]);
    EXPECT_EQ(0, s.auto_situations);
    // A negative snow value counts 0; a short Para line keeps the values.
    read_block(head + "Snow: -3\nPara: 4 1 2.0\n");
    EXPECT_EQ(0, Nchw_SnowAbove1000());
    EXPECT_EQ(1, s.steel_rule);
}

TEST_F(NchwBlockTest, ShortLinesStopTheReadAndBadCountsAllocateNothing)
{
    const std::string head = "\nNACHWEISE-2003 2\n5\n";
    // A short extremization line stops the read: the block is refused and
    // the model stays as it was (empty here), not the part read.
    read_block(head + " 1 41 1 1 0 0 0 0 0 «A»\n     0\n     0\n     0\n     0\n" +
               "     1 2 2 2 2 1 0 1 1 0 0 0 0 «E»\n          1 1 1 1 1\n          2 1 x\n" +
               " 2 41 1 0 0 0 0 0 0 «B»\n     0\n     0\n     0\n     0\nTXB0\n");
    EXPECT_EQ(0, Nchw_Model().checks.count);
    // Counts beyond what the stream can hold are not allocated (and refuse
    // the block).
    for (const char* bad : {"     2000000000 1 2\n", "     0\n     0\n     0\n     2000000000 1\n"}) {
        read_block(head + " 1 41 1 0 0 0 0 0 0 «A»\n" + bad);
        EXPECT_EQ(0, Nchw_Model().checks.count) << bad;
    }
    // 21 option values: 20 kept, the 21st read and dropped, the block goes on.
    std::string opts = "    21";
    for (int i = 1; i <= 21; ++i)
        opts += ' ' + std::to_string(i);
    read_block("\nNACHWEISE-2003 1\n5\n 1 41 1 0 0 0 0 0 0 «A»\n     0\n     0\n     0\n" + opts +
               "\nTXB3\n«Bem»\n" + kTrailer);
    ASSERT_EQ(1, Nchw_Model().checks.count);
    EXPECT_EQ(20, Nchw_Model().checks.head->option_value[19]);
    EXPECT_STREQ("Bem", Nchw_Model().checks.head->comment);
}

// A damaged block names the block, the line of the stream and its text; a
// block as written reads without a message.
TEST_F(NchwBlockTest, DamagedPlaceIsReportedWithLineAndText)
{
    full_check();
    const std::string sound = write_block();
    plat_journal_clear();
    read_block(sound);
    ASSERT_EQ(1, Nchw_Model().checks.count);
    EXPECT_EQ(0, plat_journal_find("PRINT", "Lesefehler"));

    const std::string head = "\nNACHWEISE-2003 2\n5\n";
    const std::string check = " 1 41 1 0 0 0 0 0 0 «A»\n     0\n     0\n     0\n     0\nTXB0\n";
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // a factor of an extremization line is not a number (line 11)
        {head + " 1 41 1 1 0 0 0 0 0 «A»\n     0\n     0\n     0\n     0\n" +
             "     1 2 2 2 2 1 0 1 1 0 0 0 0 «E»\n          1 1 1 1 1\n          2 1 x\n",
         "Lesefehler in Block NACHWEISE-2003, Zeile 11: \"          2 1 x\""},
        // an object count the stream cannot hold (line 5)
        {head + " 1 41 1 0 0 0 0 0 0 «A»\n     2000000000 1 2\n",
         "Lesefehler in Block NACHWEISE-2003, Zeile 5: \"     2000000000 1 2\""},
        // two checks announced, the stream ends after the first (line 10)
        {head + check, "Lesefehler in Block NACHWEISE-2003, Zeile 10: unerwartetes Dateiende."},
    };
    // Each damaged block is refused: the model read before (the sound
    // check 3 with its rule and remark) stays, the same byte for byte.
    for (const Case& c : cases) {
        plat_journal_clear();
        basetest::Scratch s;
        s.put(c.text);
        EXPECT_EQ(0, Nchw_ReadBlockWhole(s.f)) << c.text;
        EXPECT_EQ(1, plat_journal_find("PRINT", c.message)) << c.text;
        EXPECT_EQ(1, plat_journal_find("PRINT", "Lesefehler")) << c.text;
        EXPECT_EQ(sound, write_block()) << c.text;
    }

    // The block cut anywhere from the head of the check's rule to the end
    // of the remark that the writer puts behind it: the rule's head, lines
    // and factor text, or the end of the check lost behind a whole rule.
    const size_t rule = sound.find("     7 0 1 ");
    const size_t end = sound.find("Bem\xAF");
    ASSERT_NE(rule, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    for (size_t cut = rule; cut < end + 3; ++cut) {
        plat_journal_clear();
        read_block(sound.substr(0, cut));
        EXPECT_EQ(1, plat_journal_find("PRINT", "Lesefehler in Block NACHWEISE-2003")) << cut - rule;
        ASSERT_EQ(sound, write_block()) << cut - rule;
    }
    // A NUL byte inside the remark cuts it: refused the same way.
    std::string nul = sound;
    nul[end + 1] = '\0';
    plat_journal_clear();
    read_block(nul);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Lesefehler in Block NACHWEISE-2003")) << nul;
    EXPECT_EQ(sound, write_block());
}
