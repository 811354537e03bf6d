// Timber and deflection check writers. Hand values: kmod of DIN 1052 / the
// EC5 table (service class 1: 0.6, 0.7, 0.8, 0.9, 1.1), gamma_M 1.3 / 1.0,
// kdef 0.6 (service class 1); EN 1990 psi_2 of category A 0.3.
#include "editors/nchw_timber.h"

#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_settings.h"
#include "editors/tests/nchw_rule_fixture.h"
#include "nad/nadec569.h"
#include "nad/nadrecord.h"
#include "design/checkmodel.h"
#include "design/checkread.h"
#include "design/loadcase.h"
#include "design/loadnchw.h"
#include "platform/plat_test.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each test publishes actions, hangs extremizations or collectives on `check_`, runs a writer into
// a temporary stream and compares the text with values worked out by hand. Extremization lines
// name actions (1, 2, ...), while collective lines name load cases, which `publish` numbers 10
// higher. Several tests write into the active EC5 annex record, which outlives a test, so the
// fixture keeps a copy and puts it back.
class TimberTest : public NchwRuleTest {
protected:
    void SetUp() override
    {
        NchwRuleTest::SetUp();
        // The annex is reached through a pointer to one shared record, so tests change it in
        // place. This copy is taken after the base set-up and before a test body can alter a kmod,
        // the wind switch or the choice for Teil C.
        std::memcpy(&saved_ec5_, Get_Active_NAD_EC5(), sizeof saved_ec5_);
        check_->number = 7;
    }
    void TearDown() override
    {
        // Without this, a kmod table or switch set by one test would still be active in the next
        // one, whose hand values assume the default annex.
        std::memcpy(Get_Active_NAD_EC5(), &saved_ec5_, sizeof saved_ec5_);
        NchwRuleTest::TearDown();
    }
    // Actions with one load case each (load case number = 10 + action number).
    static void publish(std::initializer_list<Act> acts) { NchwRuleTest::publish(acts, 10); }
    // Runs one extremization writer and returns all it wrote; the writer has to answer 1. `flags`
    // is passed through and turns up as the second number of the entry's head, for example the 769
    // in "1 769 3 'E'". The stream has to be read before the close, since a temporary file is gone
    // afterwards.
    static std::string written(int (*fn)(FILE*, const CheckEntry*, const ExtremizationEntry*, int),
                               const CheckEntry* c, const ExtremizationEntry* e, int flags)
    {
        FILE* f = std::tmpfile();
        EXPECT_EQ(fn(f, c, e, flags), 1);
        const std::string s = text_of(f);
        std::fclose(f);
        return s;
    }
    // Same as `written` for functions with another parameter list: collective writers and
    // documentation writers. The caller's lambda binds the arguments and takes only the stream.
    template <class Fn>
    static std::string captured(Fn fn)
    {
        FILE* f = std::tmpfile();
        EXPECT_EQ(fn(f), 1);
        const std::string s = text_of(f);
        std::fclose(f);
        return s;
    }
    // Appends an extremization with the fixed number 1 to `check_`. A line holds the action number
    // followed by the four values that the writers print behind it: two factor columns, then two
    // partial-factor columns. Tests keep several returned pointers at once, so appending must not
    // move the earlier entries.
    ExtremizationEntry* extr(std::initializer_list<ExtremizationLine> lines, int basis = 0)
    {
        ExtremizationEntry* e = Nchw_AppendExtremization(check_);
        e->number = 1;
        Einw_SetName(e->name, NCHW_EXTR_NAME, "E");
        e->basis = basis;
        e->lines = lines;
        return e;
    }
    // Appends a collective with the fixed number 2. Its line numbers are load cases, so 11 stands
    // for action 1, and a negative number is an imperfection. The writers print only psi and the
    // partial factor of a line.
    CollectiveEntry* coll(std::initializer_list<CollectiveLine> lines)
    {
        CollectiveEntry* c = Nchw_AppendCollective(check_);
        c->number = 2;
        Einw_SetName(c->name, NCHW_COLL_NAME, "L");
        c->lines = lines;
        return c;
    }
    // The writers pad the name with blanks to a fixed width inside the quotes, so the expected
    // texts need the padded form.
    static const char* E() { return "'E                             '"; }

    NAD_EC5 saved_ec5_;
};

// Lines are grouped by the kmod of their action, and group k takes in the lines of all smaller
// kmods too. Classes 0, 3, 3 and 4 give 0.60, 0.90, 0.90 and 1.10, hence three cases with 1, 3 and
// 4 lines.
TEST_F(TimberTest, PersistentTimberEntryHasCumulativeKmodGroups)
{
    // The fourth value of an action is its load-duration class, the index into the kmod table.
    // Actions 2 and 3 share class 3 on purpose, so that two lines fall into one group.
    publish({{1, 1, 0, 0, 0}, {2, 2, 0, 3, 0}, {3, 2, 1, 3, 0}, {4, 2, 7, 4, 0}});
    ExtremizationEntry* e = extr({{1, 1, 1, 1.35, 1.0}, {2, 1, 0.7, 1.5, 0}, {3, 1, 0.7, 1.5, 0}, {4, 1, 0.6, 1.5, 0}});
    // The head closes with 2 because a case count (3) and a case list follow; entries with a
    // single factor line close with 1. A case head gives number, flags, line count and name, and
    // the line below it ends with gamma_M and kmod. After the end marker the complete table
    // follows once more, not split into groups.
    const std::string expected = std::string("    1 1 4 ") + E() +
                                 " 2 /\n"
                                 "    3 / \n"
                                 "    1 1 1 'Fall 1 (kmod=0.60)' 1 /\n"
                                 "    0 2 0 1.300000 0.600000 \n"
                                 "   1    1.00  1.00   1.35  1.00\n"
                                 "    2 1 3 'Fall 2 (kmod=0.90)' 1 /\n"
                                 "    0 2 0 1.300000 0.900000 \n"
                                 "   1    1.00  1.00   1.35  1.00\n"
                                 "   2    1.00  0.70   1.50  0.00\n"
                                 "   3    1.00  0.70   1.50  0.00\n"
                                 "    3 1 4 'Fall 3 (kmod=1.10)' 1 /\n"
                                 "    0 2 0 1.300000 1.100000 \n"
                                 "   1    1.00  1.00   1.35  1.00\n"
                                 "   2    1.00  0.70   1.50  0.00\n"
                                 "   3    1.00  0.70   1.50  0.00\n"
                                 "   4    1.00  0.60   1.50  0.00\n"
                                 " / #EOF\n"
                                 "        1 1.000000 1.000000 1.350000 1.000000 /\n"
                                 "        2 1.000000 0.700000 1.500000 0.000000 /\n"
                                 "        3 1.000000 0.700000 1.500000 0.000000 /\n"
                                 "        4 1.000000 0.600000 1.500000 0.000000 /\n";
    EXPECT_EQ(written(Nchw_WriteTimberExtr, check_, e, 1), expected);

    // The documentation has to show the same groups as the entry. The first comparison also proves
    // that the text starts with the heading of group 1 and that the table rows follow it directly.
    const std::string doc = captured([&](FILE* f) { return Nchw_DocKmodGroups(f, e); });
    EXPECT_EQ(doc.substr(0, doc.find("   1")), " ╬{╬R0xf00} ╬bGruppe 1: kmod = 0.60╬r\n");
    EXPECT_NE(doc.find(" ╬{╬R0xf00} ╬bGruppe 3: kmod = 1.10╬r\n"), std::string::npos);
    // The end marker has 12 characters and two line breaks follow, which makes the 14 compared
    // here.
    EXPECT_EQ(doc.substr(doc.size() - 14), "#END_OF_TEXT\n\n");
}

// Grouping at its limits: nearly equal kmods, a class outside the table, an unknown action and
// more distinct kmods than there are groups. `size` counts cumulatively, while `group` gives, for
// each line, the group it first appears in, counted from 1.
TEST_F(TimberTest, KmodGroupingEdges)
{
    ChecksGlobalSettings& s = Nchw_Settings();
    struct Case {
        const char* what;
        double kmod[5];
        // Duration classes of actions 1 to 4. In the first case they alternate between 0.9 and
        // 0.90005, a difference of 0.00005 that must not open a second group. In the second, class
        // 9 has no table entry and joins the 0.6 line, giving sizes 2 and then 4.
        int classes[4];
        int count;
        int sizes[3];
    };
    // Actions 1..4 with the given classes; action 5 does not exist (0.01).
    const Case cases[] = {
        {"0.9 and 0.90005 in one group", {0.6, 0.7, 0.90005, 0.9, 1.1}, {3, 2, 3, 2}, 1, {4, 0, 0}},
        {"a class outside 0..4 stays in the first group", {0.6, 0.7, 0.8, 0.9, 1.1}, {9, 0, 4, 4}, 2, {2, 4, 0}},
    };
    for (const Case& c : cases) {
        std::memcpy(s.kmod, c.kmod, sizeof s.kmod);
        // The actions of the previous round have to go first, because the same numbers 1 to 4 are
        // published again with other classes.
        Comb_ResetLists();
        publish({{1, 2, 0, c.classes[0], 0}, {2, 2, 0, c.classes[1], 0}, {3, 2, 0, c.classes[2], 0},
                 {4, 2, 0, c.classes[3], 0}});
        ExtremizationEntry* e = extr({{1, 1, 1, 1, 0}, {2, 1, 1, 1, 0}, {3, 1, 1, 1, 0}, {4, 1, 1, 1, 0}});
        // The second argument picks the source of the kmods: 0 takes the table of the settings,
        // which was just overwritten, and 1 takes the annex, as further down.
        const KmodGroups g = Nchw_KmodGrouping(e, 0);
        EXPECT_EQ(g.count, c.count) << c.what;
        for (int k = 0; k < c.count; ++k)
            EXPECT_EQ(g.size[k], c.sizes[k]) << c.what << " group " << k + 1;
        Free_Extr(e);
    }
    // An unknown action counts 0.01 and forms the first group.
    Comb_ResetLists();
    publish({{1, 2, 0, 0, 0}});
    // Action 5 was not published. Its 0.01 is smaller than the 0.6 of action 1, so the second line
    // of the table opens group 1 and the first line moves to group 2.
    ExtremizationEntry* e = extr({{1, 1, 1, 1, 0}, {5, 1, 1, 1, 0}});
    KmodGroups g = Nchw_KmodGrouping(e, 0);
    ASSERT_EQ(g.count, 2);
    EXPECT_DOUBLE_EQ(g.kmod[0], 0.01);
    EXPECT_EQ(g.group[1], 1);
    Free_Extr(e);

    // Seven distinct kmods (annex table 0.5 .. 0.9, the wind mean 0.85 and an
    // unknown action's 0.01): six groups, the line of the seventh kmod (0.9)
    // in the sixth, so that the last case holds every line.
    NAD_EC5* b = Get_Active_NAD_EC5();
    // The first index is the duration class, the second the service class. Column 0 becomes 0.5,
    // 0.6, 0.7, 0.8, 0.9, which makes the automatic wind action (0.8 + 0.9) x 0.5 = 0.85, a value
    // between two table entries.
    for (int d = 0; d < 5; ++d)
        b->kmod[d][0] = 0.5 + 0.1 * d;
    b->na1_index_b = 1;
    s.service_class = 0;
    Comb_ResetLists();
    publish({{1, 2, 0, 0, 0}, {2, 2, 0, 1, 0}, {3, 2, 0, 2, 0}, {4, 2, 0, 3, 0}, {5, 2, 0, 4, 0}, {6, 2, 7, 0, 1}});
    e = extr({{1, 1, 1, 1, 0}, {2, 1, 1, 1, 0}, {3, 1, 1, 1, 0}, {4, 1, 1, 1, 0}, {5, 1, 1, 1, 0},
              {6, 1, 1, 1, 0}, {7, 1, 1, 1, 0}});
    g = Nchw_KmodGrouping(e, 1);
    EXPECT_EQ(g.count, 6);
    EXPECT_DOUBLE_EQ(g.kmod[0], 0.01);
    EXPECT_NEAR(g.kmod[5], 0.85, 1e-12);
    EXPECT_EQ(g.size[5], 7);
    EXPECT_EQ(g.size[4], 5);
    EXPECT_EQ(g.group[4], 6);
}

TEST_F(TimberTest, AnnexKmodOfActionsAndCollectives)
{
    NAD_EC5* b = Get_Active_NAD_EC5();
    // The hand values below rest on these two annex entries. If the active annex had others, the
    // test should stop here and not fail on each mean.
    ASSERT_DOUBLE_EQ(b->kmod[3][0], 0.9);
    ASSERT_DOUBLE_EQ(b->kmod[4][0], 1.1);
    b->na1_index_b = 1;  // wind: the mean of "kurz" and "sehr kurz"
    Nchw_Settings().service_class = 0;
    // Action 1 meets every condition for the wind mean. Action 2 lacks the automatic class and
    // action 3 is not wind, so both fall back to the kmod of their class. Action 5 is automatic
    // wind with class 7 and still gives 0, so the mean does not cover up a class outside the
    // table.
    publish({{1, 2, 7, 1, 1}, {2, 2, 7, 1, 0}, {3, 2, 0, 1, 1}, {4, 1, 0, 0, 0}, {5, 2, 7, 7, 1}});
    // Points into the published rows, so the lists must not be published again while `a` is in
    // use. Later changes to the switch and the service class take effect all the same, as the kmod
    // is looked up at each call.
    const RuleActionRow* a = Comb_Lists().actions.rows.data();
    EXPECT_NEAR(Nchw_NadKmodOfAction(&a[0]), 1.00, 1e-12);  // (0.9 + 1.1) x 0.5
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(&a[1]), 0.7);     // not automatic: class "lang"
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(&a[2]), 0.7);     // not wind
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(&a[4]), 0.0);     // class outside 0..4
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(nullptr), 0.0);
    b->na1_index_b = 0;
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(&a[0]), 0.7);

    // Collectives: the largest kmod of the lines; none without lines.
    const std::vector<CollectiveLine> lines = {{14, 0, 1, 1.35, 1.35}, {12, 0, 1, 1.5, 1.5}, {-1, 0, 1, 1, 1}};
    // Load cases 14 and 12 lead to actions 4 (0.6) and 2 (0.7), so the maximum is 0.7. The -1 is
    // an imperfection and contributes no kmod. With a count of 1 only load case 14 is looked at,
    // which leaves 0.6.
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxNadKmod(3, lines.data()), 0.7);
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxKmod(3, lines.data()), 0.7);  // settings: class 1
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxKmod(1, lines.data()), 0.6);
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxKmod(0, lines.data()), 0.0);
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxNadKmod(0, nullptr), 0.0);

    // Service class 3 (EN 1995-1-1 Table 3.1, solid timber): "ständig" 0.5,
    // "lang" 0.55; the wind mean (0.7 + 0.9) x 0.5 = 0.80.
    Nchw_Settings().service_class = 2;
    b->na1_index_b = 1;
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(&a[3]), 0.5);
    EXPECT_DOUBLE_EQ(Nchw_NadKmodOfAction(&a[1]), 0.55);
    EXPECT_NEAR(Nchw_NadKmodOfAction(&a[0]), 0.8, 1e-12);
    Nchw_Settings().service_class = 0;
}

// EN 1995-1-1 3.1.3(2): the kmod of a combination is that of the
// shortest-duration action acting in it. A line whose factor psi * gamma is
// 0 (an accompanying roof load, category H, psi_0 = 0) brings no load.
// Hand values, service class 1: G "ständig" 0.6, storage load (category E)
// "lang" 0.7, roof load "kurz" 0.9: kmod = max(0.6, 0.7) = 0.7, not 0.9; a
// special load of factor 0 does not make the collective accidental:
// gamma_M 1.3 (persistent), not 1.0.
TEST_F(TimberTest, LinesOfFactorZeroTakeNoPartInTheCollective)
{
    // The fifth value is left out, so no action has an automatic class and each kmod comes
    // straight from its duration class.
    publish({{1, 1, 0, 0}, {2, 2, 5, 3}, {3, 2, 2, 1}, {4, 99, 0, 4}});
    Nchw_Settings().service_class = 0;
    // Both ways to a zero factor occur: the roof load 12 has psi 0 with a partial factor of 1.5,
    // the special load 14 has psi 1 with a partial factor of 0. Only load cases 11 (0.6) and 13
    // (0.7) act.
    CollectiveEntry* c = coll({{11, 1, 1.0, 1.35, 1.35}, {12, 1, 0.0, 1.5, 0.0}, {13, 1, 1.0, 1.5, 1.5},
                               {14, 1, 1.0, 0.0, 0.0}});
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxKmod(c->line_count(), c->lines.data()), 0.7);
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxNadKmod(c->line_count(), c->lines.data()), 0.7);
    EXPECT_FALSE(Nchw_LkomHasSpecialLoad(c));
    EXPECT_NE(captured([&](FILE* f) { return Nchw_WriteTimberLkom(f, check_, c, 0); })
                  .find("\n    0 2 0 1.300000 0.700000 \n"),
              std::string::npos);
    // The annex form carries three values: gamma_M, kmod and gamma_M again. An accidental gamma_M
    // caused by the idle special load would show up as 1.0 in either place.
    EXPECT_NE(captured([&](FILE* f) { return Nchw_WriteNadTimberLkom(f, check_, c, 0); })
                  .find("\n    0 3 0 1.300000 0.700000 1.300000 \n"),
              std::string::npos);
    // The roof load acting (leading, psi 1): kmod 0.9.
    c->lines[1].psi = 1.0;
    // Only psi was changed and the last value of the line is still 0. The result 0.9 therefore
    // depends on psi times the partial factor, 1.0 x 1.5, being formed at the call.
    EXPECT_DOUBLE_EQ(Nchw_LkomMaxKmod(c->line_count(), c->lines.data()), 0.9);
}

// Accidental and seismic entries have no kmod groups: the head closes with 1 and a single factor
// line follows. The governing action supplies the kmod, and a special load ranks before an
// earthquake.
TEST_F(TimberTest, AccidentalAndSeismicTimberEntries)
{
    // Kind 100 is the earthquake with class 4 (kmod 1.1) and kind 99 the special load with class 3
    // (kmod 0.9). The different classes show in the output which of the two was used.
    publish({{1, 1, 0, 0, 0}, {2, 100, 0, 4, 0}, {3, 99, 0, 3, 0}});
    // Special load and earthquake in one extremization: one accidental case
    // with the accidental gamma_M 1.0 and the special load's kmod 0.9.
    ExtremizationEntry* both = extr({{1, 1, 1, 1, 1}, {2, 1, 1, 1, 1}, {3, 1, 1, 1, 1}});
    // The kmod is 0.9 although the earthquake in the same table would give 1.1, so the largest
    // value is not what counts here.
    EXPECT_EQ(written(Nchw_WriteTimberExtr, check_, both, 769),
              std::string("    1 769 3 ") + E() +
                  " 1 /\n"
                  "    0 2 0 1.000000 0.900000 \n"
                  " / #EOF\n"
                  "        1 1.000000 1.000000 1.000000 1.000000 /\n"
                  "        2 1.000000 1.000000 1.000000 1.000000 /\n"
                  "        3 1.000000 1.000000 1.000000 1.000000 /\n");
    // Under the annex the factor line has three values and no trailing blank.
    const std::string nad = written(Nchw_WriteNadTimberExtr, check_, both, 769);
    EXPECT_NE(nad.find("\n    0 3 0 1.000000 0.900000 1.000000\n / #EOF\n"), std::string::npos);
    // Earthquake only: seismic gamma_M (settings 1.3) with the earthquake action's kmod 1.1.
    both->lines.pop_back();
    EXPECT_NE(written(Nchw_WriteTimberExtr, check_, both, 513).find("\n    0 2 0 1.300000 1.100000 \n"),
              std::string::npos);
    // Accidental snow under the annex: gamma_M accidental in both places of every group.
    ExtremizationEntry* snow = extr({{1, 1, 1, 1, 1}});
    // The table holds nothing but the permanent action, so the accidental gamma_M can only come
    // from the situation of the entry. The kmod is still grouped by duration and stays 0.6.
    snow->situation = 4;
    EXPECT_NE(written(Nchw_WriteNadTimberExtr, check_, snow, 1).find("\n    0 3 0 1.000000 0.600000 1.000000 \n"),
              std::string::npos);

    // Collectives: special load gives the accidental factors.
    CollectiveEntry* c = coll({{11, 0, 1, 1, 1}, {13, 0, 1, 1, 1}});
    EXPECT_TRUE(Nchw_LkomHasSpecialLoad(c));
    EXPECT_FALSE(Nchw_LkomHasEarthquake(c));
    std::string lk = captured([&](FILE* f) { return Nchw_WriteTimberLkom(f, check_, c, 256); });
    EXPECT_EQ(lk, "    2 256 2 'L                             ' 1 /\n"
                  "    0 2 0 1.000000 0.900000 \n"
                  " / #EOF\n"
                  "        11 1.000000 1.000000 /\n"
                  "        13 1.000000 1.000000 /\n");
    // Replaces the table of the existing collective. Load case 12 belongs to the earthquake action
    // of class 4, which gives kmod 1.1, while gamma_M stays 1.3 in both places.
    c->lines = {{11, 0, 1, 1.35, 1.35}, {12, 0, 1, 1, 1}};  // earthquake: annex solid / glulam
    lk = captured([&](FILE* f) { return Nchw_WriteNadTimberLkom(f, check_, c, 512); });
    EXPECT_NE(lk.find("\n    0 3 0 1.300000 1.100000 1.300000 \n"), std::string::npos);
}

// Fire entries have one factor line of three values, printed with two decimals where the other
// timber entries print six. The middle value is 1.00 although the permanent action of class 0
// would give a kmod of 0.60 in the normal entry.
TEST_F(TimberTest, FireEntriesUnderTheDefaultAnnex)
{
    ASSERT_DOUBLE_EQ(NAD_EC5_Gamma_M_Fire(Get_Active_NAD_EC5()), 1.0);
    publish({{1, 1, 0, 0, 0}});
    ExtremizationEntry* e = extr({{1, 1, 1, 1, 1}});
    EXPECT_EQ(written(Nchw_WriteFireExtr, check_, e, 1), std::string("    1 1 1 ") + E() +
                                                             " 1 /\n"
                                                             "    0 3 0 1.00 1.00 1.00 \n"
                                                             " / #EOF\n"
                                                             "        1 1.000000 1.000000 1.000000 1.000000 /\n");
    // The second number of the head is 0 because this call passes flags 0; the extremization above
    // was written with 1.
    CollectiveEntry* c = coll({{11, 0, 1.0, 1.35, 1.35}});
    EXPECT_EQ(captured([&](FILE* f) { return Nchw_WriteFireLkom(f, check_, c, 0); }),
              "    2 0 1 'L                             ' 1 /\n"
              "    0 3 0 1.00 1.00 1.00 \n"
              " / #EOF\n"
              "        11 1.000000 1.350000 /\n");
}

// Deflection entries split into two parts that share the partial factors and differ in the two
// factor columns. The creep entry has no parts and scales the partial factors instead.
TEST_F(TimberTest, SettingsDeflectionAndCreep)
{
    Nchw_Settings().kdef = 0.6;
    publish({{1, 1, 0, 0, 0}, {2, 2, 0, 2, 0}});
    // In Teil B the amount b is added to both factor columns. Action 2: 1 + 0.18 = 1.18 and 0.7 +
    // 0.18 = 0.88. Action 9 is not published and takes the full kdef: 1 + 0.6 = 1.60 and 0.5 + 0.6
    // = 1.10. The table after the end marker keeps the values entered here.
    ExtremizationEntry* e = extr({{1, 1, 1, 1.0, 1.0}, {2, 1, 0.7, 1.0, 0}, {9, 1, 0.5, 1.0, 0}});
    // Teil A: a permanent action shows zeros. Teil B: b = psi_2 kdef (DIN
    // psi_2 of category A 0.3: 0.18), kdef alone for a permanent action, kdef
    // with psi_2 1.0 for an unknown action.
    EXPECT_EQ(written(Nchw_WriteDeflectionExtr, check_, e, 1),
              std::string("    1 1 3 ") + E() +
                  " 2 /\n"
                  "    2 / \n"
                  "    1 1 3 'Teil A: wQ,inst < wA,req' 1 /\n"
                  "    1 0 0   1 \n"
                  "   1    0.00  0.00   0.00  0.00\n"
                  "   2    1.00  0.70   1.00  0.00\n"
                  "   9    1.00  0.50   1.00  0.00\n"
                  "    2 1 3 'Teil B: wfin - wG,inst < wB,req' 1 /\n"
                  "    1 0 0   2 \n"
                  "   1    0.60  0.60   1.00  1.00\n"
                  "   2    1.18  0.88   1.00  0.00\n"
                  "   9    1.60  1.10   1.00  0.00\n"
                  " / #EOF\n"
                  "        1 1.000000 1.000000 1.000000 1.000000 /\n"
                  "        2 1.000000 0.700000 1.000000 0.000000 /\n"
                  "        9 1.000000 0.500000 1.000000 0.000000 /\n");
    // Creep: partial factors times 1 + kdef = 1.6; no end marker.
    EXPECT_EQ(written(Nchw_WriteCreepExtr, check_, e, 1), std::string("    1 1 3 ") + E() +
                                                              " /\n"
                                                              "        1 1.000000 1.000000 1.600000 1.600000 /\n"
                                                              "        2 1.000000 0.700000 1.600000 0.000000 /\n"
                                                              "        9 1.000000 0.500000 1.600000 0.000000 /\n");
    const std::string doc = captured([&](FILE* f) { return Nchw_DocDeflectionParts(f, e, 7); });
    // The documentation adds a column with the psi_2 that was used: a dash for a permanent action,
    // 0.30 for action 2 and 1.00 for the unknown action 9.
    EXPECT_NE(doc.find("   1    0.60  0.60   1.00  1.00    -\n"), std::string::npos);
    EXPECT_NE(doc.find("   2    1.18  0.88   1.00  0.00   0.30\n"), std::string::npos);
    EXPECT_NE(doc.find("   9    1.60  1.10   1.00  0.00   1.00\n"), std::string::npos);
    EXPECT_NE(doc.find("Nachweis 7, ╬HTeilnachweis A:╬r"), std::string::npos);
    EXPECT_NE(doc.find("k╬Tdef╬r = 0.60 berücksichtigt."), std::string::npos);
    const std::string creep = captured([&](FILE* f) { return Nchw_DocDeflectionCreep(f, e, 7); });
    EXPECT_NE(creep.find("   1    1.00  1.00   1.60  1.60\n"), std::string::npos);
}

// The options of the check decide which parts are written. Parts are numbered consecutively, while
// the last figure of the line below the part's head stays tied to the part itself: 2 for Teil B, 3
// for Teil C.
TEST_F(TimberTest, AnnexDeflectionPartsFollowTheOptions)
{
    Nchw_Settings().service_class = 0;
    ASSERT_DOUBLE_EQ(Get_Active_NAD_EC5()->kdef[0], 0.6);
    publish({{1, 1, 0, 0, 0}, {2, 2, 0, 2, 0}});
    ExtremizationEntry* e = extr({{1, 1, 1, 1.0, 1.0}, {2, 1, 0.7, 1.0, 0}});
    // This tail is the same for every choice of options, because the parts change only their own
    // copy of the factors.
    const std::string lines = " / #EOF\n"
                              "        1 1.000000 1.000000 1.000000 1.000000 /\n"
                              "        2 1.000000 0.700000 1.000000 0.000000 /\n";
    // Only Teil B: number 1, its marker line keeps the 2; permanent 1 + kdef,
    // variable 1 + psi_2 kdef = 1.18 and psi_0 + psi_2 kdef = 0.88.
    check_->option_value[2] = 1;
    // The permanent action shows 1.60 here and 0.60 in the entry made from the settings: this Teil
    // B checks wfin as a whole, the other one subtracts wG,inst.
    EXPECT_EQ(written(Nchw_WriteNadDeflectionExtr, check_, e, 1), std::string("    1 1 2 ") + E() +
                                                                      " 2 /\n"
                                                                      "    1 / \n"
                                                                      "    1 1 2 'Teil B: wfin' 1 /\n"
                                                                      "    1 0 0   2 \n"
                                                                      "   1    1.60  1.60   1.00  1.00\n"
                                                                      "   2    1.18  0.88   1.00  0.00\n" +
                                                                      lines);
    std::string doc = captured([&](FILE* f) { return Nchw_DocNadDeflection(f, e, 7, check_->option_value); });
    EXPECT_EQ(doc.substr(0, doc.find(" \n")), "#SHOWTABLE\n0 1 2\n ╬H1: E                             ╬r "
                                              "(erste Teilkombination)\n");
    EXPECT_NE(doc.find("   2    1.18  0.88   1.00  0.00   0.30\n"), std::string::npos);

    // Teil C with the quasi-permanent combination: psi_2 twice, gamma x 1.6.
    check_->option_value[3] = 1;
    // Selects the quasi-permanent combination for Teil C. The variable action then has psi_2 =
    // 0.30 in both factor columns, and kdef enters through the partial factor, 1.0 x 1.6 = 1.60.
    Get_Active_NAD_EC5()->sls_check3 = 2;
    const std::string bc = written(Nchw_WriteNadDeflectionExtr, check_, e, 1);
    EXPECT_NE(bc.find("    2 / \n"), std::string::npos);
    EXPECT_NE(bc.find("    2 1 2 'Teil C: wnet,fin' 1 /\n    1 0 0   3 \n"
                      "   1    1.00  1.00   1.60  1.60\n"
                      "   2    0.30  0.30   1.60  0.00\n"),
              std::string::npos);
    // With two parts switched on, Teil C is the second one, and the documentation has to count the
    // same way as the entry.
    doc = captured([&](FILE* f) { return Nchw_DocNadDeflection(f, e, 7, check_->option_value); });
    EXPECT_NE(doc.find("(zweite Teilkombination)"), std::string::npos);
    EXPECT_NE(doc.find("quasiständige"), std::string::npos);

    // No option: head, count 0, end marker and lines; no documentation.
    check_->option_value[2] = check_->option_value[3] = 0;
    EXPECT_EQ(written(Nchw_WriteNadDeflectionExtr, check_, e, 1), std::string("    1 1 2 ") + E() +
                                                                      " 2 /\n"
                                                                      "    0 / \n" +
                                                                      lines);
    FILE* f = std::tmpfile();
    EXPECT_EQ(Nchw_DocNadDeflection(f, e, 7, check_->option_value), 1);
    // Having nothing to document still counts as success: the function answers 1 and the stream
    // position has not moved.
    EXPECT_EQ(std::ftell(f), 0L);
    std::fclose(f);
}


// The other tests compare text; this one proves that the run's reader accepts that text. Each
// writer's entry goes into a check of its own in one stream, so an entry with a surplus or missing
// line would also upset the checks behind it.
TEST_F(TimberTest, EntriesReadBackThroughTheRunsCheckSection)
{
    // Every entry of this file inside a check section, read by the run's
    // reader: heads, option words, parameter sets, end markers and lines.
    Nchw_Settings().kdef = 0.6;
    // All three options are on, so the annex deflection entry has three parts, the 3 expected for
    // type 222.
    check_->option_value[1] = check_->option_value[2] = check_->option_value[3] = 1;
    publish({{1, 1, 0, 0, 0}, {2, 2, 0, 3, 0}, {3, 99, 0, 4, 0}});
    ExtremizationEntry* persistent = extr({{1, 1, 1, 1.35, 1.0}, {2, 1, 0.7, 1.5, 0}});
    ExtremizationEntry* special = extr({{1, 1, 1, 1, 1}, {3, 1, 1, 1, 1}});
    CollectiveEntry* c = coll({{11, 0, 1, 1.35, 1.35}, {12, 0, 1, 1.5, 1.5}});
    using ExtrWriter = int (*)(FILE*, const CheckEntry*, const ExtremizationEntry*, int);
    using LkomWriter = int (*)(FILE*, const CheckEntry*, const CollectiveEntry*, int);
    // One check of the stream. Without a collective writer the check announces no collective and
    // gets none.
    struct Case {
        int type;
        ExtrWriter extr;
        const ExtremizationEntry* e;
        LkomWriter lkom;
        int subs;  // sub-extremizations the run finds
    };
    // `persistent` has the kmods 0.6 and 0.9 and so yields two timber cases. Entries with a single
    // factor line (special load, fire) and the creep entry have no case list, and the reader must
    // find 0 parts there.
    const Case cases[] = {
        {121, Nchw_WriteTimberExtr, persistent, Nchw_WriteTimberLkom, 2},
        {121, Nchw_WriteTimberExtr, special, nullptr, 0},
        {221, Nchw_WriteNadTimberExtr, persistent, Nchw_WriteNadTimberLkom, 2},
        {221, Nchw_WriteNadTimberExtr, special, nullptr, 0},
        {122, Nchw_WriteDeflectionExtr, persistent, nullptr, 2},
        {123, Nchw_WriteCreepExtr, persistent, nullptr, 0},
        {222, Nchw_WriteNadDeflectionExtr, persistent, nullptr, 3},
        {224, Nchw_WriteFireExtr, persistent, Nchw_WriteFireLkom, 0},
    };
    FILE* f = std::tmpfile();
    // Actions 1 to 3 and load cases 11 to 13 carry the same numbers as those published above,
    // since the entries refer to them by number.
    std::fputs("EINWIRK\n 3\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n 3 1 0 0 'S'\n"
               "LOADCASES\n 3\n 11 0 1 0 'g'\n 12 0 2 0 'q'\n 13 0 3 0 's'\n#NACHWEISE\n", f);
    int number = 0;
    for (const Case& k : cases) {
        // Head of a check: running number, then type, number of extremizations (1) and number of
        // collectives. These counts have to match the entries written next.
        std::fprintf(f, " %d\n %d 1 %d 0 'N'\n\n\n", ++number, k.type, k.lkom ? 1 : 0);
        ASSERT_EQ(k.extr(f, check_, k.e, 1), 1) << k.type;  // lines name actions
        if (k.lkom) {
            ASSERT_EQ(k.lkom(f, check_, c, 0), 1) << k.type;
        }
    }
    // A 0 in the place of the next check number ends the list.
    std::fputs(" 0\n", f);
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
    // A failed ASSERT inside a helper leaves only the helper; this wrapper stops the test as well.
    // `read_back` has closed the stream on success, so `f` must not be used after it.
    ASSERT_NO_FATAL_FAILURE(read_back(f, &actions, &checks));
    ASSERT_NE(checks, nullptr);
    ASSERT_EQ(Get_Nachweis_Anzahl(checks), static_cast<int>(sizeof cases / sizeof cases[0]));
    for (int i = 0; i < Get_Nachweis_Anzahl(checks); ++i) {
        const Case& k = cases[i];
        Nachweis* n = Get_Nachweis(checks, i);
        ASSERT_EQ(Get_Extremierung_Anzahl(n), 1) << k.type;
        Extremierung* e = Get_Extremierung(n, 0);
        EXPECT_EQ(Get_Extremierung_Zeilen_Anzahl(e), 2) << k.type;
        EXPECT_EQ(Get_Unterextremierung_Anzahl(e), k.subs) << k.type;
        EXPECT_EQ(Get_Lastkollektiv_Anzahl(n), k.lkom ? 1 : 0) << k.type;
    }
    // The persistent timber case 1: gamma_M 1.3 and kmod 0.6 as its parameters.
    const Extremierung* fall1 = Get_Unterextremierung(Get_Extremierung(Get_Nachweis(checks, 0), 0), 0);
    // Guards the two reads below, which would otherwise go past the parameters that were read.
    // Case 1 holds only the permanent action, hence a single line with kmod 0.6.
    ASSERT_GE(fall1->options.nDouble, 2);
    EXPECT_DOUBLE_EQ(fall1->options.doubles[0], 1.3);
    EXPECT_DOUBLE_EQ(fall1->options.doubles[1], 0.6);
    EXPECT_EQ(Get_Extremierung_Zeilen_Anzahl(fall1), 1);
    // The contents of the checks go first, then the group that holds them, and last the actions
    // against which the checks were read.
    Free_Nachweisdaten_All(checks);
    Free_Nachweisgruppe(checks);
    Free_Einwirkungsgruppe(actions);
    Reset_Checkmodel_State();
}

}  // namespace
