// Tests of the reader of the check section "#NACHWEISE": type words of
// extremizations and collectives, the order of the reals of a line, running
// indices and collective ranges, object lines and accepted kinds, the
// validating read before the analysis, groups, the keep flag, the filter,
// every message of a failed read byte for byte, and failing allocations.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "design/checkread.h"
#include "design/codedfields.h"
#include "design/sectionread.h"
#include "design/checktype.h"
#include "base/projfile.h"
#include "base/streamio.h"
#include "design/loadnchw.h"
#include "design/nwerror.h"
#include "design/tests/dsgtest.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

const std::string kActions =
    "EINWIRK\n 2\n"
    " 1 0 0 0 'Eigengewicht'\n"
    " 2 1 0 0 'Verkehr'\n"
    "LOADCASES\n 3\n"
    " 1 0 1 0 'g'\n"
    " 2 0 2 0 'q1'\n"
    " 3 0 2 0 'q2'\n";

// The actions of kActions with an accidental (kind 99) and a seismic action
// (kind 100) beside them, without load cases: the flag words of the
// accidental and the seismic situation keep their bits.
const std::string kSituationActions =
    "EINWIRK\n 4\n"
    " 1 0 0 0 'Eigengewicht'\n"
    " 2 1 0 0 'Verkehr'\n"
    " 3 1 0 0 'Anprall' 1 99 1 0 0\n"
    " 4 1 0 0 'Beben' 1 100 1 0 0\n"
    "LOADCASES\n 3\n"
    " 1 0 1 0 'g'\n"
    " 2 0 2 0 'q1'\n"
    " 3 0 2 0 'q2'\n";

// Check-type records of the tests: type 31 holds the members 10, 20, 30 and a
// layout without collective getter (second range); type 2 holds no members
// (as before the system extract); others have none.
int32_t g_members[3] = {10, 20, 30};
LoadCaseLayout g_layout = {10, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
CheckTypeRecord g_rec31 = {0, nullptr, 3, g_members, nullptr, &g_layout, nullptr, nullptr, 0, nullptr};
CheckTypeRecord g_rec2 = {0, nullptr, 0, nullptr, nullptr, &g_layout, nullptr, nullptr, 0, nullptr};
const CheckTypeRecord* registry(int32_t t)
{
    if (t == 31) return &g_rec31;
    if (t == 2) return &g_rec2;
    return nullptr;
}

const int32_t kKindMinus1[1] = {-1};

class CheckSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
        Reset_Checkmodel_State();
        // The warnings of the validating read go to the protocol of a job
        // folder of the test's own.
        Reset_Nachweis_Error();
        Set_Project_Prefix((job.dir + "/").c_str());
        live = MemFail_Live();
        FILE* f = text_stream(kActions);
        ASSERT_EQ(1, Read_Einwirkungen(f, &actions));
        std::fclose(f);
    }
    void TearDown() override
    {
        Free_Nachweisdaten_All(checks);
        Free_Nachweisgruppe(checks);
        Free_Einwirkungsgruppe(actions);
        EXPECT_EQ(live, MemFail_Live()) << "blocks left behind";
        Reset_Nachweis_Error();  // closes the protocol
        Set_Project_Prefix(nullptr);
    }

    int read(const std::string& section, int32_t flags = 0, Nachweistyp_Registry reg = nullptr,
             const int32_t* kinds = nullptr, int n_kinds = 0)
    {
        FILE* f = text_stream(section);
        int r = Read_Nachweise(f, actions, &checks, reg, "#NACHWEISE", kinds, n_kinds, nullptr, flags);
        std::fclose(f);
        return r;
    }
    // The one message shown, or "" when there was none.
    std::string message()
    {
        std::string m;
        for (const std::string& line : plat_journal())
            if (line.rfind("PRINT ", 0) == 0) m = line.substr(6);
        return m;
    }
    // The protocol of the warnings written so far, "<missing>" when none;
    // clear_protocol() starts it anew.
    std::string protocol() const { return job.read("nw.erf"); }
    void clear_protocol()
    {
        Reset_Nachweis_Error();
        std::remove(job.path("nw.erf").c_str());
        std::remove(job.path("nw.rti").c_str());
    }
    Nachweis* check(int i) { return Get_Nachweis(checks, i); }
    // The actions of the text in place of the fixture's.
    void use_actions(const std::string& text)
    {
        Free_Einwirkungsgruppe(actions);
        actions = nullptr;
        FILE* f = text_stream(text);
        ASSERT_EQ(1, Read_Einwirkungen(f, &actions));
        std::fclose(f);
    }
    // Each section (read behind "#NACHWEISE") fails with exactly its message
    // and leaves no check group.
    template <typename Cases>
    void expect_refused(const Cases& cases)
    {
        for (const auto& c : cases) {
            plat_journal_clear();
            EXPECT_EQ(0, read(std::string("#NACHWEISE\n") + c.section)) << c.section;
            EXPECT_EQ(c.message, message()) << c.section;
            EXPECT_EQ(nullptr, checks);
        }
    }

    JobDir job;
    long live = 0;
    Einwirkungsgruppe* actions = nullptr;
    Nachweisgruppe* checks = nullptr;
};

TEST_F(CheckSection, NoSectionGivesAnEmptyGroup)
{
    ASSERT_EQ(1, read("ALLG\n 0 1 2\n"));
    ASSERT_NE(nullptr, checks);
    EXPECT_EQ(0, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ("", message());
}

TEST_F(CheckSection, TypeWordsAndTheOrderOfTheReals)
{
    ASSERT_NO_FATAL_FAILURE(use_actions(kSituationActions));
    ASSERT_EQ(1, read("#NACHWEISE\n"
                      " 7\n"
                      " 31 3 1 0 'Biegung  ' 0\n"
                      " 1.5 2.5\n"
                      " 1 1 0 0 2\n"
                      " 1 272 1 'E1'\n"          // 0x110: load cases, leading action alone, accidental
                      " 3 1.5 1.0 1.35 1.0\n"
                      " 2 1 1 'E2'\n"            // actions
                      " 2 1.5 0.0 1.5 0.0\n"
                      " 3 513 0 'E3'\n"          // 0x201: actions, seismic
                      " 1 768 2 'LK1'\n"         // 0x300: load cases, both situations
                      " 1 1.0 1.35\n"
                      " -4 1.0 1.0\n"            // passed over
                      " 0\n"));
    ASSERT_EQ(1, Get_Nachweis_Anzahl(checks));
    Nachweis* n = check(0);
    EXPECT_EQ(0x10000003, n->header.type);
    EXPECT_EQ(7, n->header.id);
    EXPECT_EQ(1, n->header.key);
    EXPECT_STREQ("Biegung", n->header.name);
    Nachweisdaten* d = Get_Nachweisdaten(n);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(31, d->type_number);
    EXPECT_EQ(1.5, d->reals[0]);
    EXPECT_EQ(2.5, d->reals[1]);
    EXPECT_EQ(0.0, d->reals[9]);
    EXPECT_EQ(1, d->ints[0]);
    EXPECT_EQ(1, d->ints[1]);
    EXPECT_EQ(2, d->ints[4]);
    EXPECT_EQ(nullptr, d->param);  // no registry

    ASSERT_EQ(3, Get_Extremierung_Anzahl(n));
    Extremierung* e1 = Get_Extremierung(n, 0);
    EXPECT_EQ(0x110002, e1->header.type);
    EXPECT_EQ(n, e1->check);
    ASSERT_EQ(1, Get_Extremierung_Zeilen_Anzahl(e1));
    ExtremierungZeile* z = Get_Extremierung_Zeile(e1, 0);
    EXPECT_EQ(ZEILE_LASTFALL, z->kind);
    EXPECT_EQ(Find_Lastfall_Nummer(actions, 3), z->object);
    EXPECT_EQ(1.0, z->factor1);
    EXPECT_EQ(1.35, z->factor2);
    EXPECT_EQ(1.0, z->accompanying);
    EXPECT_EQ(1.5, z->leading);
    Extremierung* e2 = Get_Extremierung(n, 1);
    EXPECT_EQ(0x1, e2->header.type);
    EXPECT_EQ(ZEILE_EINWIRKUNG, Get_Extremierung_Zeile(e2, 0)->kind);
    EXPECT_EQ(Find_Einwirkung_Nummer(actions, 2), Get_Extremierung_Zeile(e2, 0)->object);
    EXPECT_EQ(0x200001, Get_Extremierung(n, 2)->header.type);

    ASSERT_EQ(1, Get_Lastkollektiv_Anzahl(n));
    Lastkollektiv* lk = Get_Lastkollektiv(n, 0);
    EXPECT_EQ(0x300002, lk->header.type);
    EXPECT_EQ(n, lk->check);
    EXPECT_EQ(1, lk->header.key);  // first range without a record
    ASSERT_EQ(1, Get_Lastkollektiv_Zeilen_Anzahl(lk));
    EXPECT_EQ(1.35, Get_Lastkollektiv_Zeile(lk, 0)->factor1);
    EXPECT_EQ(1.0, Get_Lastkollektiv_Zeile(lk, 0)->factor2);
}

TEST_F(CheckSection, SlashEndsTheValuesOfTheParameterLines)
{
    // The form the checks editor writes: header, reals and integers each end
    // with " /"; a reals line of only " /" holds none.
    for (const char* reals : {" /\n", " 1.5 2.5 /\n"}) {
        ASSERT_EQ(1, read(std::string("#NACHWEISE\n 7 31 0 0 0 'N' 0 /\n") + reals + " 1 0 0 1 0 /\n 0 /\n")) << reals;
        Nachweisdaten* d = Get_Nachweisdaten(check(0));
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(reals[1] == '/' ? 0.0 : 2.5, d->reals[1]) << reals;
        EXPECT_EQ(1, d->ints[0]);
        EXPECT_EQ(1, d->ints[3]);
        EXPECT_EQ(0, d->ints[4]);
    }
}

TEST_F(CheckSection, RunningIndicesAndCollectiveRanges)
{
    const std::string one = " 31 2 2 0 'N'\n\n\n"
                            " 1 0 0 'E'\n"
                            " 2 2 0 'E' 2\n"
                            " 2\n"
                            " 5 0 0 'U1'\n"
                            " 6 0 1 'U2'\n"
                            " 1 1 1 1 1\n"
                            " zu ueberspringen\n"
                            " 1 0 0 'L'\n"
                            " 2 0 0 'L'\n";
    ASSERT_EQ(1, read("#NACHWEISE\n 1\n" + one + " 2\n" + one + " 0\n", 0, registry));
    ASSERT_EQ(2, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ(1, check(0)->header.key);
    EXPECT_EQ(2, check(1)->header.key);
    EXPECT_EQ(1, Get_Extremierung(check(0), 0)->header.key);
    EXPECT_EQ(2, Get_Extremierung(check(0), 1)->header.key);
    EXPECT_EQ(3, Get_Extremierung(check(1), 0)->header.key);
    EXPECT_EQ(4, Get_Extremierung(check(1), 1)->header.key);
    Extremierung* e = Get_Extremierung(check(1), 1);
    ASSERT_EQ(2, Get_Unterextremierung_Anzahl(e));
    EXPECT_EQ(1000003, Get_Unterextremierung(e, 0)->header.key);
    EXPECT_EQ(1000004, Get_Unterextremierung(e, 1)->header.key);
    EXPECT_EQ(e, Get_Unterextremierung(e, 1)->parent);
    EXPECT_EQ(check(1), Get_Unterextremierung(e, 1)->check);
    EXPECT_EQ(1, Get_Extremierung_Zeilen_Anzahl(Get_Unterextremierung(e, 1)));
    char buf[32];
    Format_Extremierung_Nummer(buf, Get_Unterextremierung(e, 1));
    EXPECT_STREQ("2/6", buf);
    // The record's layout has no collective getter: the second range.
    EXPECT_EQ(1000001, Get_Lastkollektiv(check(0), 0)->header.key);
    EXPECT_EQ(1000002, Get_Lastkollektiv(check(0), 1)->header.key);
    EXPECT_EQ(1000003, Get_Lastkollektiv(check(1), 0)->header.key);
    EXPECT_EQ(0x10000003, check(0)->header.type);
}

TEST_F(CheckSection, OptionSetsOfExtremizationsAndCollectives)
{
    ASSERT_EQ(1, read("#NACHWEISE\n 1\n 4 1 1 0 'N'\n\n\n"
                      " 1 0 1 'E' 3\n"
                      " 3 2 0 7 8 9 1.5 2.5 /\n"            // 3 integers, 2 reals, no strings
                      " 1\n"
                      " 2 0 0 'U' 1\n"
                      " 12 0 0 1 2 3 4 5 6 7 8 9 10 11 12 /\n"  // twelve integers: two dropped
                      " wird uebersprungen\n"
                      " 1 1.0 1.0 1.0 1.0\n"
                      " 1 0 1 'L' 1\n"
                      " 0 1 0 4.5\n"
                      " wird uebersprungen\n"
                      " 2 1.0 1.5\n"
                      " 0\n"));
    Extremierung* e = Get_Extremierung(check(0), 0);
    EXPECT_EQ(7, e->options.ints[0]);
    EXPECT_EQ(9, e->options.ints[2]);
    EXPECT_EQ(2.5, e->options.doubles[1]);
    EXPECT_EQ(10, e->options.nInt);
    Extremierung* u = Get_Unterextremierung(e, 0);
    EXPECT_EQ(1, u->options.ints[0]);
    EXPECT_EQ(10, u->options.ints[9]);
    EXPECT_EQ(1, Get_Extremierung_Zeilen_Anzahl(e));
    Lastkollektiv* lk = Get_Lastkollektiv(check(0), 0);
    EXPECT_EQ(4.5, lk->options.doubles[0]);
    EXPECT_EQ(1, Get_Lastkollektiv_Zeilen_Anzahl(lk));
}

TEST_F(CheckSection, ObjectLinesSelectObjectsOfAcceptedKinds)
{
    ASSERT_EQ(1, read("#NACHWEISE\n 1\n 31 0 0 4 'N'\n\n\n"
                      " 20 -1\n"
                      " 30 5\n"     // another kind: passed over
                      " 99 5\n"     // another kind: not looked up
                      " 10 0\n"     // kind 0
                      " 0\n",
                      0, registry, kKindMinus1, 1));
    Nachweisdaten* d = Get_Nachweisdaten(check(0));
    ASSERT_EQ(&g_rec31, d->param);
    ASSERT_EQ(3, d->object_count);
    EXPECT_EQ(0, d->object_flags[0]);
    EXPECT_EQ(1, d->object_flags[1]);
    EXPECT_EQ(0, d->object_flags[2]);
    // Every kind accepted: each line selects its object.
    ASSERT_EQ(1, read("#NACHWEISE\n 1\n 31 0 0 2 'N'\n\n\n 30 5\n 10 0\n 0\n", 0, registry));
    d = Get_Nachweisdaten(check(0));
    EXPECT_EQ(1, d->object_flags[0]);
    EXPECT_EQ(0, d->object_flags[1]);
    EXPECT_EQ(1, d->object_flags[2]);
    // The kind stands on the object's line and nothing behind it: a line cut
    // to its number would pass as kind 0.
    EXPECT_EQ(0, read("#NACHWEISE\n 1\n 31 0 0 2 'N'\n\n\n 30 5\n 10\n 0\n", 0, registry));
    EXPECT_EQ("Lesefehler: Nachweis 1: 2. Nachweisobjekt (Stab 10): die Objektart fehlt. Abschnitt #NACHWEISE, "
              "Zeile 7.",
              message());
    EXPECT_EQ(0, read("#NACHWEISE\n 1\n 31 0 0 2 'N'\n\n\n 30 5 x\n 10 0\n 0\n", 0, registry));
    EXPECT_EQ("Lesefehler: Nachweis 1: 1. Nachweisobjekt (Stab 30): \"x\" steht hinter der Objektart. Abschnitt "
              "#NACHWEISE, Zeile 6.",
              message());
    // Flag bit 0: every object applies whatever the lines say.
    ASSERT_EQ(1, read("#NACHWEISE\n 1\n 31 0 0 0 'N'\n\n\n 0\n", NW_LESEN_ALLE_OBJEKTE, registry));
    d = Get_Nachweisdaten(check(0));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(1, d->object_flags[k]);
}

TEST_F(CheckSection, ObjectsBeforeTheSystemExtract)
{
    const std::string s = "#NACHWEISE\n 1\n 2 0 0 1 'N'\n\n\n 5 -1\n 0\n";
    // The read before the analysis: the record holds no objects yet, so the
    // object line is an error.
    EXPECT_EQ(0, read(s, NW_LESEN_ALLE_OBJEKTE, registry, kKindMinus1, 1));
    EXPECT_EQ("Lesefehler: Nachweis 1: Nachweisobjekt 5 existiert nicht. Abschnitt #NACHWEISE, Zeile 7.", message());
    EXPECT_EQ(nullptr, checks);
    // The validating read passes the line over.
    plat_journal_clear();
    EXPECT_EQ(1, read(s, NW_LESEN_ALLE_OBJEKTE | NW_LESEN_VORAB, registry, kKindMinus1, 1));
    EXPECT_EQ(1, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ("", message());
    // An object the record does not hold stays an error of the other reads.
    EXPECT_EQ(0, read("#NACHWEISE\n 1\n 31 0 0 1 'N'\n\n\n 15 -1\n 0\n", 0, registry));
    EXPECT_EQ("Lesefehler: Nachweis 1: Nachweisobjekt 15 existiert nicht. Abschnitt #NACHWEISE, Zeile 7.", message());
}

// Text of a generated group of two collectives, and of a rule (version 4).
const std::string kGeneratedGroup = " 3 0 0 'Gruppe'\n"
                                    " 2 /\n"
                                    "1 0 2 'LK 1' /\n"
                                    "1 1.350000 1.000000 /\n"
                                    "3 1.500000 1.000000 /\n"
                                    "2 257 1 'LK 2' 1\n"
                                    " 0 1 0 2.5\n"
                                    "1 1.000000 1.000000 /\n";
const std::string kRuleGroup = " 4 0 100 'Regel'\n"
                               "4 0 1 -1 -1 -1 0 0 0 1 0\n"
                               "1 2 0 0\n"
                               "1 0 1 1 1\n"
                               "1 2 0.5000 0.5000 1.0000 1.0000\n"
                               "1 3 0.5000 0.5000 1.0000 1.0000\n";

// The two reads of a rule's text (the check before the analysis and the
// design step's) take the same forms: a remark behind the first line passes
// both; a field that cannot be read is refused by both with one message,
// naming the section, the line and the field.
TEST_F(CheckSection, BothReadsOfARuleTakeTheSameFormsAndNameTheField)
{
    ASSERT_NO_FATAL_FAILURE(use_actions(kSituationActions));
    struct Case {
        const char* what;
        std::string from, to;
        const char* said;  // "" when both reads take the text
    } cases[] = {
        {"a remark behind the first line", "1 0 0 0 1 0\n", "1 0 0 0 1 0 / Bemerkung\n", ""},
        {"a remark glued to its slash", "1 0 0 0 1 0\n", "1 0 0 0 1 0 /Bemerkung\n", ""},
        {"a letter for w4", "1 0 0 0 1 0\n", "1 0 0 0 x 0\n",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 4: erste Zeile der Regel, w4. Abschnitt #NACHWEISE, Zeile 7: "
         "\"x\" ist keine ganze Zahl."},
        {"a rule line's number", "1 2 0 0\n", "1 z 0 0\n",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 4: 1. von 1 Regelzeilen, Nummer (eine ganze Zahl). Abschnitt "
         "#NACHWEISE, Zeile 8: \"z\" ist keine ganze Zahl."},
        {"a factor", "1 3 0.5000", "1 3 nan",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 4: 2. von 2 Faktorzeilen, psi_führend (eine endliche Zahl). "
         "Abschnitt #NACHWEISE, Zeile 11: \"nan\" ist keine endliche Zahl."},
        {"a rule line's grouping", "1 2 0 0\n", "1 2 0 g\n",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 4: 1. von 1 Regelzeilen, Gruppierung (eine ganze Zahl). "
         "Abschnitt #NACHWEISE, Zeile 8: \"g\" ist keine ganze Zahl."},
        {"the factor line's e", "1 0 1 1 1\n", "1 0 1 q 1\n",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 4: Zeile der Faktoren, e (eine ganze Zahl). Abschnitt "
         "#NACHWEISE, Zeile 9: \"q\" ist keine ganze Zahl."},
        {"a row's switch", "1 2 0.5000", "1 y 0.5000",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 4: 1. von 2 Faktorzeilen, Schalter der eigenen Faktoren (eine "
         "ganze Zahl). Abschnitt #NACHWEISE, Zeile 10: \"y\" ist keine ganze Zahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rule = kRuleGroup;
        ASSERT_NE(rule.find(c.from), std::string::npos);
        rule.replace(rule.find(c.from), c.from.size(), c.to);
        const std::string s = "#NACHWEISE\n 1\n 4 0 0 0 'N' 1\n\n\n" + rule + " 0\n";
        for (int32_t flags : {int32_t(NW_LESEN_VORAB), int32_t(0)}) {
            plat_journal_clear();
            clear_protocol();
            EXPECT_EQ(*c.said ? 0 : 1, read(s, flags)) << flags;
            const std::string said = message();
            // Without generator the design step's read says that the group
            // has no collectives; no other message.
            if (*c.said || flags == NW_LESEN_VORAB) EXPECT_EQ(c.said, said) << flags;
            else EXPECT_EQ(std::string::npos, said.find("Lesefehler")) << said;
            // The rule's two own rows behind d = 1 are said by the check
            // before the analysis, never by the design step's read.
            if (flags == 0) {
                EXPECT_EQ("<missing>", protocol());
            } else if (!*c.said) {
                EXPECT_EQ("\n#NO -5031  Nachweis 1: Lastkollektivgruppe 4: Zeile der Faktoren \"1 0 1 1 1\": mit d = 1 "
                          "(Standardfaktoren) bleiben die 2 eigenen Faktorzeilen der Regel ohne Wirkung; die "
                          "Lastkollektive erhalten die Beiwerte der Bemessungssituation e = 1 (eigene Faktoren gelten "
                          "nur mit d = 2). Abschnitt #NACHWEISE, Zeile 9.\n",
                          protocol());
            }
        }
    }
}

// Own factor rows behind a factor line of the standard factors (d = 1) are
// said once per group by the check before the analysis (5031), whichever
// list holds them (action, load-case or imperfection rows), one row or
// several, in every design situation e; without rows, and with own factors
// (d = 2), nothing is said.
TEST_F(CheckSection, OwnRowsBehindTheStandardFactorsAreSaidInEveryForm)
{
    ASSERT_NO_FATAL_FAILURE(use_actions(kSituationActions));
    // Rows of each list: G at gamma_sup 1.5 (the standard factors take
    // 1.35), the traffic and the impact; load cases 1 to 3; imperfections 1
    // and 2.
    const std::string action_rows[] = {"1 1 1.0 1.0 1.5 1.0\n", "2 1 1.0 0.7 1.5 0.0\n", "3 1 1.0 1.0 1.0 0.0\n"};
    const std::string case_rows[] = {"1 1 1.0 1.0 1.5 1.0\n", "2 1 1.0 0.7 1.5 0.0\n", "3 1 1.0 0.5 1.5 0.0\n"};
    const std::string imperfection_rows[] = {"1 1 1.0 1.0 1.0 0.0\n", "2 1 1.0 1.0 1.0 0.0\n"};
    struct Case {
        int a, b, d, e, c;  // the factor line: load-case, action rows, d, e, imperfection rows
        int said;           // the rows the warning counts, 0: nothing said
    } cases[] = {
        {0, 1, 1, 0, 0, 1}, {0, 3, 1, 0, 0, 3}, {0, 3, 1, 1, 0, 3}, {0, 2, 1, 2, 0, 2},  // action rows
        {1, 0, 1, 1, 0, 1}, {3, 0, 1, 0, 0, 3}, {2, 0, 1, 2, 0, 2},                      // load-case rows
        {0, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 2, 2}, {0, 0, 1, 2, 1, 1},                      // imperfection rows
        {1, 1, 1, 2, 1, 3}, {2, 3, 1, 0, 2, 7},                                          // all three lists
        {0, 0, 1, 0, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 1, 2, 0, 0},                      // no rows
        {0, 2, 2, 1, 0, 0}, {2, 2, 2, 2, 0, 0},                                          // own factors
    };
    for (const Case& c : cases) {
        const std::string counts = std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.d) + " " +
                                   std::to_string(c.e) + " " + std::to_string(c.c);
        SCOPED_TRACE(counts);
        // Head, rule line (line 8), the factor line (line 9) and its rows:
        // the action rows, then the load-case rows, then the imperfection
        // rows.
        std::string rule = " 4 0 100 'Regel'\n4 0 1 -1 -1 -1 0 0 0 1 0\n1 2 0 0\n" + counts + "\n";
        for (int k = 0; k < c.b; ++k) rule += action_rows[k];
        for (int k = 0; k < c.a; ++k) rule += case_rows[k];
        for (int k = 0; k < c.c; ++k) rule += imperfection_rows[k];
        const std::string s = "#NACHWEISE\n 1\n 4 0 0 0 'N' 1\n\n\n" + rule + " 0\n";
        plat_journal_clear();
        clear_protocol();
        ASSERT_EQ(1, read(s, NW_LESEN_VORAB)) << message();
        EXPECT_EQ("", message());
        const std::string record =
            "\n#NO -5031  Nachweis 1: Lastkollektivgruppe 4: Zeile der Faktoren \"" + counts +
            "\": mit d = 1 (Standardfaktoren) bleiben die " + std::to_string(c.said) +
            " eigenen Faktorzeilen der Regel ohne Wirkung; die Lastkollektive erhalten die Beiwerte der "
            "Bemessungssituation e = " +
            std::to_string(c.e) + " (eigene Faktoren gelten nur mit d = 2). Abschnitt #NACHWEISE, Zeile 9.\n";
        if (c.said) EXPECT_EQ(record, protocol());
        else EXPECT_EQ(std::string::npos, protocol().find("5031")) << protocol();
        // The design step's read says nothing of them.
        clear_protocol();
        ASSERT_EQ(1, read(s, 0));
        EXPECT_EQ("<missing>", protocol());
    }
}

TEST_F(CheckSection, GroupsOfTheGeneratedAndRuleBasedTypes)
{
    ASSERT_NO_FATAL_FAILURE(use_actions(kSituationActions));
    const std::string s = "#NACHWEISE\n 1\n 4 0 0 0 'N' 2\n\n\n" + kGeneratedGroup + kRuleGroup +
                          " 2\n 4 0 1 0 'M'\n\n\n 1 0 0 'L'\n 0\n";
    // The design run's read: the group types of the subsystem are known.
    ASSERT_EQ(1, read(s));
    ASSERT_EQ(2, Get_Nachweis_Anzahl(checks));
    ASSERT_EQ(2, Get_Lastkollektivgruppen_Anzahl(check(0)));
    Lastkollektivgruppe* gen = Get_Lastkollektivgruppe(check(0), 0);
    EXPECT_EQ(0x10000001, Get_LastkollektivGruppe_Flags(gen));
    EXPECT_EQ(1, gen->header.key);  // first range: no registry
    ASSERT_EQ(2, Get_LastkollektivGruppe_Lk_Anzahl(gen));
    Lastkollektiv* lk1 = Get_LastkollektivGruppe_Lk(gen, 0);
    EXPECT_EQ(1, lk1->header.key);
    EXPECT_EQ(check(0), lk1->check);
    EXPECT_EQ(gen, lk1->group);
    ASSERT_EQ(2, Get_Lastkollektiv_Zeilen_Anzahl(lk1));
    EXPECT_EQ(1.0, Get_Lastkollektiv_Zeile(lk1, 0)->factor1);
    EXPECT_EQ(1.35, Get_Lastkollektiv_Zeile(lk1, 0)->factor2);
    EXPECT_EQ(Find_Lastfall_Nummer(actions, 3), Get_Lastkollektiv_Zeile(lk1, 1)->object);
    Lastkollektiv* lk2 = Get_LastkollektivGruppe_Lk(gen, 1);
    EXPECT_EQ(0x100001, lk2->header.type);
    EXPECT_EQ(2.5, lk2->options.doubles[0]);
    // Without generator the rule-based group has no collectives, said once.
    Lastkollektivgruppe* rule = Get_Lastkollektivgruppe(check(0), 1);
    EXPECT_EQ(100, rule->type_number);
    EXPECT_EQ(3, rule->header.key);
    EXPECT_EQ(0, Get_LastkollektivGruppe_Lk_Anzahl(rule));
    EXPECT_EQ(1, plat_journal_find("PRINT", "Nachweis 1: Lastkollektivgruppe 4: "));
    // The next check's collective follows after the groups' collectives.
    EXPECT_EQ(3, Get_Lastkollektiv(check(1), 0)->header.key);
    // The table in force is restored.
    EXPECT_EQ(LastkollektivGruppe_Typ_Default, Get_Nachweistyp_Tabelle_Aktiv().lastkollektivgruppe);

    // The validating read passes both groups over with their data; it says
    // the rule's own rows behind the standard factors.
    plat_journal_clear();
    EXPECT_EQ("<missing>", protocol());
    ASSERT_EQ(1, read(s, NW_LESEN_VORAB));
    ASSERT_EQ(2, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ(0x10000004, check(0)->header.type);
    EXPECT_EQ(0, Get_Lastkollektivgruppen_Anzahl(check(0)));
    EXPECT_EQ(2, check(1)->header.id);
    EXPECT_EQ(1, Get_Lastkollektiv_Anzahl(check(1)));
    EXPECT_EQ("", message());
    EXPECT_EQ("\n#NO -5031  Nachweis 1: Lastkollektivgruppe 4: Zeile der Faktoren \"1 0 1 1 1\": mit d = 1 "
              "(Standardfaktoren) bleiben die 2 eigenen Faktorzeilen der Regel ohne Wirkung; die Lastkollektive "
              "erhalten die Beiwerte der Bemessungssituation e = 1 (eigene Faktoren gelten nur mit d = 2). Abschnitt "
              "#NACHWEISE, Zeile 17.\n",
              protocol());
    // A table that knows no group type answers the internal error naming the
    // check, the group and the line.
    Set_Nachweistyp_Tabelle_Aktiv(Get_Nachweistyp_Tabelle_Leer());
    EXPECT_EQ(0, read(s));
    EXPECT_EQ("Interner Fehler: Nachweis 1: Lastkollektivgruppe 3. Abschnitt #NACHWEISE, Zeile 7.", message());
    Set_Nachweistyp_Tabelle_Aktiv(nullptr);
    // Another group type is named, with the two the run knows, on the
    // group's line, in either read.
    for (int32_t flags : {int32_t(0), int32_t(NW_LESEN_VORAB)}) {
        plat_journal_clear();
        EXPECT_EQ(0, read("#NACHWEISE\n 1\n 4 0 0 0 'N' 1\n\n\n 5 0 7 'X'\n 0\n", flags));
        EXPECT_EQ("Fehler: Nachweis 1: Lastkollektivgruppe 5: Gruppentyp = 7 liegt nicht in den erlaubten Werten 0, 100 "
                  "(0 erzeugte Lastkollektive, 100 Generierungsregel). Abschnitt #NACHWEISE, Zeile 6.",
                  message());
    }
    // A rule text of a version above 4 cannot be passed over: said so.
    EXPECT_EQ(0, read("#NACHWEISE\n 1\n 4 0 0 0 'N' 1\n\n\n 5 0 100 'X'\n5 0 0 -1 -1 -1 0 0 0 1 0\n 0\n",
                      NW_LESEN_VORAB));
    EXPECT_EQ("Fehler: Nachweis 1: Lastkollektivgruppe 5: Version 5 der Regel ist keine der Versionen 1 bis 4 (die "
              "Regel dieses Programms hat Version 4). Abschnitt #NACHWEISE, Zeile 7.",
              message());
    // A version-3 rule has 10 values in its first line (no w5): passed over
    // whole, as the version-4 rule is.
    plat_journal_clear();
    EXPECT_EQ(1, read("#NACHWEISE\n 1\n 4 0 0 0 'N' 1\n\n\n 5 0 100 'X'\n3 0 0 1 0 0 0 0 1 1\n0 0 1 0 0\n 0\n",
                      NW_LESEN_VORAB));
    EXPECT_EQ("", message());
    // Two groups of one number in a check: the second is refused, naming the
    // line of the first.
    EXPECT_EQ(0, read("#NACHWEISE\n 1\n 4 0 0 0 'N' 2\n\n\n" + kGeneratedGroup + kGeneratedGroup + " 0\n",
                      NW_LESEN_VORAB));
    EXPECT_EQ("Fehler: Nachweis 1: Lastkollektivgruppe 3 steht zweimal im Nachweis, zuerst in Zeile 6; die Nummer "
              "einer Lastkollektivgruppe kommt in einem Nachweis nur einmal vor. Abschnitt #NACHWEISE, Zeile 14.",
              message());
}

// A group type of the tests that reads the count line and a list of numbers.
int g_read_calls = 0;
void* counting_read(FILE* f, void*, Einwirkungsgruppe*)
{
    ++g_read_calls;
    int n = 0;
    if (std::fscanf(f, " %d", &n) != 1) return nullptr;
    File_Skip_Line(f);
    return new int(n);
}
void counting_free(void* data, const ParameterTyp*) { delete static_cast<int*>(data); }
int32_t counting_count(Lastkollektivgruppe* g, const ParameterTyp*) { return *static_cast<int*>(g->type_data); }
const ParameterTyp kCounting = {9, nullptr, counting_free, counting_read, nullptr, nullptr,
                                counting_count, nullptr, nullptr, nullptr};

TEST_F(CheckSection, AGroupTakesTheNextNumberOfTheRangeAndAdvancesIt)
{
    const NachweistypTabelle t = {nullptr, nullptr, [](int32_t n) { return n == 9 ? &kCounting : nullptr; }};
    Set_Nachweistyp_Tabelle_Aktiv(&t);
    g_read_calls = 0;
    ASSERT_EQ(1, read("#NACHWEISE\n 1\n 4 0 2 0 'N' 1\n\n\n"
                      " 1 0 0 'L'\n"
                      " 2 0 0 'L'\n"
                      " 8 0 9 'G'  / a remark\n"
                      " 3\n"
                      " 2\n 4 0 1 0 'M'\n\n\n 1 0 0 'L'\n"
                      " 0\n"));
    EXPECT_EQ(1, g_read_calls);
    Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check(0), 0);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(3, g->header.key);  // after collectives 1 and 2
    EXPECT_EQ(check(0), g->check);
    EXPECT_EQ(0, g->header.type);
    EXPECT_EQ(3, Get_LastkollektivGruppe_Lk_Anzahl(g));
    // The group's three collectives take 3 to 5; the next check goes on at 6.
    EXPECT_EQ(6, Get_Lastkollektiv(check(1), 0)->header.key);
}

TEST_F(CheckSection, SectionWithoutClosingZeroFailsWithAMessage)
{
    EXPECT_EQ(0, read("#NACHWEISE\n 1\n 4 0 0 0 'N'\n\n\n"));
    EXPECT_EQ("Lesefehler: Die abschließende 0 fehlt. Abschnitt #NACHWEISE, Zeile 6.", message());
    EXPECT_EQ(nullptr, checks);
}

TEST_F(CheckSection, KeepFlagAppendsAndKeepsEarlierChecksOnFailure)
{
    ASSERT_EQ(1, read("#NACHWEISE\n 5\n 4 0 0 0 'A'\n\n\n 0\n"));
    Nachweisgruppe* first = checks;
    EXPECT_EQ(0, read("#NACHWEISE\n 6\n 4 0 0 0 'B'\n\n\n 7\n 4 1 0 0 'C'\n\n\n 1 0 1 'E'\n 9 1 1 1 1\n 0\n",
                      NW_LESEN_ANHAENGEN));
    EXPECT_EQ("Fehler: Nachweis 7: Extremierung 1: Lastfall 9 existiert nicht. Abschnitt #NACHWEISE, Zeile 11.", message());
    ASSERT_EQ(first, checks);
    ASSERT_EQ(2, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ(5, check(0)->header.id);
    EXPECT_EQ(6, check(1)->header.id);
    EXPECT_EQ(1, check(1)->header.key);  // counters start again with each call
    // Without the flag the group is replaced.
    ASSERT_EQ(1, read("#NACHWEISE\n 8\n 4 0 0 0 'D'\n\n\n 0\n"));
    ASSERT_EQ(1, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ(8, check(0)->header.id);
}

TEST_F(CheckSection, FilterDropsChecksAndTheirNumbers)
{
    FILE* f = text_stream("#NACHWEISE\n 1\n 4 1 1 0 'A'\n\n\n 1 0 0 'E'\n 1 0 0 'L'\n"
                          " 2\n 5 1 1 0 'B'\n\n\n 1 0 0 'E'\n 1 0 0 'L'\n 0\n");
    auto only5 = [](int32_t t, void*) { return t == 5 ? 1 : 0; };
    ASSERT_EQ(1, Read_Nachweise_Filtered(f, actions, &checks, nullptr, nullptr, nullptr, 0, nullptr, 0, only5, nullptr));
    std::fclose(f);
    ASSERT_EQ(1, Get_Nachweis_Anzahl(checks));
    EXPECT_EQ(2, check(0)->header.id);
    EXPECT_EQ(1, check(0)->header.key);
    EXPECT_EQ(1, Get_Extremierung(check(0), 0)->header.key);
    EXPECT_EQ(1, Get_Lastkollektiv(check(0), 0)->header.key);
}

TEST_F(CheckSection, OneKindReaders)
{
    FILE* f = text_stream("#NW\n 1\n 31 0 0 2 'N'\n\n\n 10 3\n 20 4\n 0\n");
    NachweiseKindArgs a = {f, actions, &checks, registry, "#NW", 4, 0, nullptr, nullptr};
    ASSERT_EQ(1, Read_Nachweise_Kind(&a));
    Nachweisdaten* d = Get_Nachweisdaten(check(0));
    EXPECT_EQ(0, d->object_flags[0]);
    EXPECT_EQ(1, d->object_flags[1]);
    a.filter = [](int32_t, void*) { return 0; };
    ASSERT_EQ(1, Read_Nachweise_Kind_Filtered(&a));
    EXPECT_EQ(0, Get_Nachweis_Anzahl(checks));
    std::fclose(f);
}

// Each malformed section and its message.
struct Failure {
    const char* section;  // the section after its keyword line
    const char* message;
};

TEST_F(CheckSection, EveryMessageOfAFailedRead)
{
    const Failure cases[] = {
        {" 3\n 4 0 0\n 0\n", "Lesefehler: Nachweis 3: Name in Apostrophen erwartet, die Datei endet."},
        {" 3\n 4 0 0 0 Name\n 0\n", "Lesefehler: Nachweis 3: Name in Apostrophen erwartet, gefunden \"Name\"."},
        {" 3\n 4 0 0 0 'N'\n", "Lesefehler: Nachweis 3: Nachweisparameter."},
        {" 3\n 4 0 0 0 'N'\n 1.0\n", "Lesefehler: Nachweis 3: Nachweisparameter."},
        {" 3\n 4 2 0 0 'N'\n\n\n 1 0 0 'E'\n 2 0\n 0\n",
         "Lesefehler: Nachweis 3: 2. Extremierung: Name in Apostrophen erwartet, die Datei endet (im Kopf des "
         "Nachweises nE = 2)."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 0 'E' 2\n", "Lesefehler: Nachweis 3: Extremierung 1."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 0 'E' 2\n 1\n 5 0\n 0\n",
         "Lesefehler: Nachweis 3: Extremierung 1, 1. Unterextremierung: Name in Apostrophen erwartet, die Datei "
         "endet (Anzahl der Unterextremierungen 1)."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 0 'E' 2\n 1\n 5 0 1 'U'\n 1 1.0\n 0\n",
         "Lesefehler: Nachweis 3: Extremierung 1, Unterextremierung 5."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 0 'E' 2\n 1\n 5 1 1 'U'\n 7 1 1 1 1\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1, Unterextremierung 5: Einwirkung 7 existiert nicht."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 0 'E' 2\n 1\n 5 0 1 'U'\n 7 1 1 1 1\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1, Unterextremierung 5: Lastfall 7 existiert nicht."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 1 'E'\n 1 1.0\n 0\n", "Lesefehler: Nachweis 3: 1. Extremierung."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 1 1 'E'\n 7 1 1 1 1\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1: Einwirkung 7 existiert nicht."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 1 'E'\n -1 1 1 1 1\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1: Lastfall -1 existiert nicht."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0\n 0\n",
         "Lesefehler: Nachweis 3: 1. Lastkollektiv: Name in Apostrophen erwartet, die Datei endet (im Kopf des "
         "Nachweises nL = 1)."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1 'L'\n 1\n 0\n", "Lesefehler: Nachweis 3: Lastkollektiv 6."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 1 1 'L'\n 7 1 1\n 0\n",
         "Fehler: Nachweis 3: Lastkollektiv 6: Einwirkung 7 existiert nicht."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1 'L'\n 7 1 1\n 0\n",
         "Fehler: Nachweis 3: Lastkollektiv 6: Lastfall 7 existiert nicht."},
        {" 3\n 4 0 0 0 'N' 1\n\n\n 8 0\n 0\n",
         "Lesefehler: Nachweis 3: 1. Lastkollektivgruppe: Name in Apostrophen erwartet, die Datei endet (im Kopf des "
         "Nachweises nG = 1)."},
        {" 3\n 4 0 0 0 'N' 1\n\n\n 8 0 9 'G'\n 0\n",
         "Fehler: Nachweis 3: Lastkollektivgruppe 8: Gruppentyp = 9 liegt nicht in den erlaubten Werten 0, 100 (0 "
         "erzeugte Lastkollektive, 100 Generierungsregel)."},
        {" 3\n 4 0 0 2 'N'\n\n\n 1 -1\n", "Lesefehler: Nachweis 3: 2. Nachweisobjekt."},
    };
    for (const Failure& c : cases) {
        plat_journal_clear();
        EXPECT_EQ(0, read(std::string("#NACHWEISE\n") + c.section)) << c.section;
        // The message of the item, then where it stands in the file.
        const std::string m = message();
        EXPECT_EQ(0u, m.rfind(std::string(c.message) + " Abschnitt #NACHWEISE, Zeile ", 0)) << m;
        EXPECT_EQ(nullptr, checks);
    }
    plat_journal_clear();
    FILE* f = text_stream("#NACHWEISE\n 0\n");
    EXPECT_EQ(0, Read_Nachweise(f, nullptr, &checks, nullptr, nullptr, nullptr, 0, nullptr, 0));
    std::fclose(f);
    EXPECT_EQ("Unzulässige Einwirkungsgruppe", message());
}

// A situation of a flag word (0x100 accidental, 0x200 seismic) whose action
// the job does not hold is the persistent one: its bit is cleared in the
// type word of an extremization, a sub-extremization, a collective and a
// collective of a generated group; the other bits stay. (The validating
// read also says so: the whole-run tests.)
TEST_F(CheckSection, ASituationWithoutItsActionIsThePersistentOne)
{
    const std::string s = "#NACHWEISE\n 1\n 4 1 1 0 'N' 1\n\n\n"
                          " 1 272 1 'E1' 2\n 1\n 5 513 1 'U'\n 2 1 1 1.5 0\n\n"  // 0x110, sub 0x201
                          " 3 1.5 1.0 1.35 1.0\n"
                          " 1 768 1 'LK1'\n 1 1.0 1.35\n"                           // 0x300
                          + kGeneratedGroup + " 0\n";
    ASSERT_EQ(1, read(s)) << message();
    Nachweis* n = check(0);
    Extremierung* e = Get_Extremierung(n, 0);
    EXPECT_EQ(0x10002, e->header.type);
    ASSERT_EQ(1, Get_Unterextremierung_Anzahl(e));
    EXPECT_EQ(0x1, Get_Unterextremierung(e, 0)->header.type);
    EXPECT_EQ(0x2, Get_Lastkollektiv(n, 0)->header.type);
    Lastkollektivgruppe* gen = Get_Lastkollektivgruppe(n, 0);
    ASSERT_EQ(2, Get_LastkollektivGruppe_Lk_Anzahl(gen));
    EXPECT_EQ(0x1, Get_LastkollektivGruppe_Lk(gen, 1)->header.type);
    // With the seismic action alone, only the accidental bit goes.
    ASSERT_NO_FATAL_FAILURE(use_actions("EINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Beben' 1 100 1 0 0\n"
                                        "LOADCASES\n 3\n 1 0 1 0 'g'\n 2 0 2 0 'q1'\n 3 0 2 0 'q2'\n"));
    ASSERT_EQ(1, read(s)) << message();
    EXPECT_EQ(0x200001, Get_Unterextremierung(Get_Extremierung(check(0), 0), 0)->header.type);
    EXPECT_EQ(0x200002, Get_Lastkollektiv(check(0), 0)->header.type);
    EXPECT_EQ(0x10002, Get_Extremierung(check(0), 0)->header.type);
}

// No psi and no partial factor of a code is negative: a negative one in a
// line of an extremization or of a sub-extremization would turn the action
// round or drop it, and is refused naming the line and the field. A load
// collective's factors may be negative (a load case turned round on purpose).
TEST_F(CheckSection, ANegativeFactorOfAnExtremizationLineIsRefused)
{
    const std::string head = " 3\n 4 1 0 0 'N'\n\n\n 1 1 2 'E'\n 1 1.0 1.0 1.35 1.0\n";
    const std::string why = " ist negativ (Kombinations- und Teilsicherheitsbeiwerte sind 0 oder gr\x94\xe1" "er; 0 "
                            "l\x84sst die Last weg). Abschnitt #NACHWEISE, Zeile ";
    struct Case {
        std::string section, message;
    };
    const Case cases[] = {
        {head + " 2 -1.00 0.60 1.5 0.0\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1: 2. Zeile \"2 -1 0.6 1.5 0\": psi_f\x81hrend = -1" + why + "8."},
        {head + " 2 1.00 -0.60 1.5 0.0\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1: 2. Zeile \"2 1 -0.6 1.5 0\": psi_begleitend = -0.6" + why + "8."},
        {head + " 2 1.00 0.60 -1.5 0.0\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1: 2. Zeile \"2 1 0.6 -1.5 0\": gamma_sup = -1.5" + why + "8."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 1 0 'E' 2\n 1\n 5 0 1 'U'\n 3 1.0 0.7 1.5 -0.1\n\n 0\n",
         "Fehler: Nachweis 3: Extremierung 1, Unterextremierung 5: 1. Zeile \"3 1 0.7 1.5 -0.1\": gamma_inf = -0.1" +
             why + "9."},
    };
    for (int32_t flags : {int32_t(0), int32_t(NW_LESEN_VORAB)})
        for (const Case& c : cases) {
            plat_journal_clear();
            EXPECT_EQ(0, read("#NACHWEISE\n" + c.section, flags)) << c.section;
            EXPECT_EQ(c.message, message());
            EXPECT_EQ(nullptr, checks);
        }
    plat_journal_clear();
    ASSERT_EQ(1, read("#NACHWEISE\n 3\n 4 0 1 0 'N'\n\n\n 6 0 2 'L'\n 1 1.0 1.35\n 2 -1.0 1.5\n 0\n"));
    EXPECT_EQ(-1.0, Get_Lastkollektiv_Zeile(Get_Lastkollektiv(check(0), 0), 1)->factor2);
    EXPECT_EQ("", message());
}

// A head whose name is missing at the end of its line: the message names
// the head's line, not the next one that the search for the apostrophe
// reached (lines count from "#NACHWEISE" as line 1), and what stands where
// the name was due, with its own line.
TEST_F(CheckSection, AMissingNameNamesTheLineOfItsHead)
{
    const Failure cases[] = {
        {" 3\n 4 0 0 0\n 0\n",
         "Lesefehler: Nachweis 3: Name in Apostrophen erwartet, gefunden \"0\" in Zeile 4. Abschnitt #NACHWEISE, "
         "Zeile 3."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 1\n 1 1 1 1 1\n 0\n",
         "Lesefehler: Nachweis 3: 1. Extremierung: Name in Apostrophen erwartet, gefunden \"1\" in Zeile 7 (im Kopf "
         "des Nachweises nE = 1). Abschnitt #NACHWEISE, Zeile 6."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1\n 1 1 1\n 0\n",
         "Lesefehler: Nachweis 3: 1. Lastkollektiv: Name in Apostrophen erwartet, gefunden \"1\" in Zeile 7 (im Kopf "
         "des Nachweises nL = 1). Abschnitt #NACHWEISE, Zeile 6."},
        {" 3\n 4 0 0 0 'N' 1\n\n\n 8 0 9\n 0\n",
         "Lesefehler: Nachweis 3: 1. Lastkollektivgruppe: Name in Apostrophen erwartet, gefunden \"0\" in Zeile 7 (im "
         "Kopf des Nachweises nG = 1). Abschnitt #NACHWEISE, Zeile 6."},
    };
    expect_refused(cases);
}

// The heads of the check section name the field they expected and the text
// found in its place: a load-collective group counted once too often (the
// reader takes the object line and the closing 0 for a group head and then
// meets the next section's key where the name is due), a check name without
// its apostrophes, and a head with a number too many before the name. A
// member named on two object lines of one check is refused naming both
// lines (another member was meant, and would go undesigned); one number of
// two object kinds is two objects.
TEST_F(CheckSection, HeadsNameTheFieldExpectedAndTheTextFound)
{
    const Failure cases[] = {
        {" 3\n 4 0 1 1 'N' 1\n /\n /\n 6 0 1 'L'\n 1 1.0 1.0\n 1 -1\n 0\n2DETAILPOINTS\n 0\n",
         "Lesefehler: Nachweis 3: 1. Lastkollektivgruppe: Name in Apostrophen erwartet, gefunden \"2DETAILPOINTS\" in "
         "Zeile 10 (im Kopf des Nachweises nG = 1). Abschnitt #NACHWEISE, Zeile 9."},
        {" 3\n 4 0 0 0 Wand 0\n 0\n",
         "Lesefehler: Nachweis 3: Name in Apostrophen erwartet, gefunden \"Wand\". Abschnitt #NACHWEISE, Zeile 3."},
        {" 3\n 4 0 0 1 1 'Wand' 0\n /\n /\n 1 -1\n 0\n",
         "Lesefehler: Nachweis 3: Name in Apostrophen erwartet, gefunden \"1\" (der Kopf hat vor dem Namen vier Zahlen: "
         "Nachweistyp, nE, nL, nO). Abschnitt #NACHWEISE, Zeile 3."},
        {" 3\n 4 0 0 1 'Wand'\n /\n /\n x\n 0\n",
         "Lesefehler: Nachweis 3: 1. Nachweisobjekt. Abschnitt #NACHWEISE, Zeile 6: \"x\" ist keine ganze Zahl."},
        {" 3\n 4 0 0 3 'Wand'\n /\n /\n 1 -1\n 2 -1\n 1 -1\n 0\n",
         "Fehler: Nachweis 3: Stab 1 steht zweimal als Nachweisobjekt (Art -1), zuerst in Zeile 6; jeder Stab wird "
         "einmal genannt (ein anderer Stab gemeint?). Abschnitt #NACHWEISE, Zeile 8."},
    };
    expect_refused(cases);
    plat_journal_clear();
    EXPECT_EQ(1, read("#NACHWEISE\n 3\n 4 0 0 2 'Wand'\n /\n /\n 1 -1\n 1 4\n 0\n"));
    EXPECT_EQ("", message());
    ASSERT_EQ(1, Get_Nachweis_Anzahl(checks));
}

// Every real of the section is a finite number: "nan", "inf" and an
// overflow are refused like a field that is no number, and the message names
// the item, the line of the file and the text read.
TEST_F(CheckSection, NumbersThatAreNotFiniteAreReadErrors)
{
    const Failure cases[] = {
        {" 3\n 4 0 0 0 'N'\n 1.5 nan\n 0\n 0\n",
         "Lesefehler: Nachweis 3: Nachweisparameter. Abschnitt #NACHWEISE, Zeile 4: \"nan\" ist keine endliche Zahl."},
        {" 3\n 4 0 0 0 'N'\n 1.5 x\n 0\n 0\n",
         "Lesefehler: Nachweis 3: Nachweisparameter. Abschnitt #NACHWEISE, Zeile 4: \"x\" ist keine Zahl."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1 'L'\n 1 inf 1.35\n 0\n",
         "Lesefehler: Nachweis 3: Lastkollektiv 6. Abschnitt #NACHWEISE, Zeile 7: \"inf\" ist keine endliche Zahl."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1 'L'\n 1 1.35 1e309\n 0\n",
         "Lesefehler: Nachweis 3: Lastkollektiv 6. Abschnitt #NACHWEISE, Zeile 7: \"1e309\" ist keine endliche Zahl."},
        {" 3\n 4 1 0 0 'N'\n\n\n 1 0 1 'E'\n 1 1 NaN 1 1\n 0\n",
         "Lesefehler: Nachweis 3: 1. Extremierung. Abschnitt #NACHWEISE, Zeile 7: \"NaN\" ist keine endliche Zahl."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1 'L' 1\n 0 1 0 inf\n skip\n 1 1.35 1.0\n 0\n",
         "Lesefehler: Nachweis 3: Lastkollektiv 6: Parameter. Abschnitt #NACHWEISE, Zeile 7: \"inf\" ist keine "
         "endliche Zahl."},
        {" 3\n 4 0 0 1.5 'N'\n 0\n",
         "Lesefehler: Nachweis 3: Anzahl der Nachweisobjekte nO. Abschnitt #NACHWEISE, Zeile 3: \"1.5\" ist keine "
         "ganze Zahl."},
        {" x\n", "Lesefehler: Nummer des 1. Nachweises. Abschnitt #NACHWEISE, Zeile 2: \"x\" ist keine ganze Zahl."},
    };
    for (const Failure& c : cases) {
        plat_journal_clear();
        EXPECT_EQ(0, read(std::string("#NACHWEISE\n") + c.section)) << c.section;
        EXPECT_EQ(c.message, message()) << c.section;
        EXPECT_EQ(c.message, std::string(Last_Design_Read_Error()));
        EXPECT_EQ(nullptr, checks);
    }
}

// Every whole number of the section is one as a whole, also the optional
// ones behind a name and the integers of the parameter set: a letter O for a
// zero, a real or a NUL byte is a read error naming item, line and text,
// never a value taken in part; a NUL byte in a real does not hide the values
// behind it.
TEST_F(CheckSection, WholeNumbersAndRealsAreTakenOnlyAsAWhole)
{
    const Failure cases[] = {
        {" 3\n 4 0 0 0 'N'\n 1.5\n 1O 0\n 0\n",
         "Lesefehler: Nachweis 3: Nachweisparameter. Abschnitt #NACHWEISE, Zeile 5: \"1O\" ist keine ganze Zahl."},
        {" 3\n 4 0 0 0 'N'\n 1.5\n 0 2.5\n 0\n",
         "Lesefehler: Nachweis 3: Nachweisparameter. Abschnitt #NACHWEISE, Zeile 5: \"2.5\" ist keine ganze Zahl."},
        {" 3\n 4 0 0 0 'N' 1O\n\n\n 0\n",
         "Lesefehler: Nachweis 3: Anzahl der Lastkollektivgruppen nG. Abschnitt #NACHWEISE, Zeile 3: \"1O\" ist keine "
         "ganze Zahl."},
        {" 3\n 4 0 1 0 'N'\n\n\n 6 0 1 'L' x\n 1 1.35 1.0\n 0\n",
         "Lesefehler: Nachweis 3: 1. Lastkollektiv: Option. Abschnitt #NACHWEISE, Zeile 6: \"x\" ist keine ganze "
         "Zahl."},
        {" 3\n 4 0 0 1 'N'\n\n\n 1 2147483648\n 0\n",
         "Lesefehler: Nachweis 3: 1. Nachweisobjekt. Abschnitt #NACHWEISE, Zeile 6: \"2147483648\" ist keine ganze "
         "Zahl."},
    };
    expect_refused(cases);
    plat_journal_clear();
    EXPECT_EQ(0, read(std::string("#NACHWEISE\n 3\n 4 0 0 0 'N'\n 1.5 2\0005 9\n 0\n 0\n", 44)));
    EXPECT_EQ("Lesefehler: Nachweis 3: Nachweisparameter. Abschnitt #NACHWEISE, Zeile 4: \"2?5\" ist keine Zahl.",
              message());
    EXPECT_EQ(nullptr, checks);
}

TEST_F(CheckSection, ActionsAndChecksTogether)
{
    Einwirkungsgruppe* a = nullptr;
    FILE* f = text_stream(kActions + "#NACHWEISE\n 1\n 4 0 1 0 'N'\n\n\n 1 0 1 'L'\n 2 1.5 1.0\n 0\n");
    ASSERT_EQ(1, Read_Einwirkungen_Nachweise(f, &a, &checks, nullptr));
    std::fclose(f);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(Find_Lastfall_Nummer(a, 2), Get_Lastkollektiv_Zeile(Get_Lastkollektiv(check(0), 0), 0)->object);
    f = text_stream(kActions + "#NACHWEISE\n 1\n 4 0 1 0 'N'\n\n\n 1 0 1 'L'\n 9 1.5 1.0\n 0\n");
    EXPECT_EQ(0, Read_Einwirkungen_Nachweise(f, &a, &checks, nullptr));
    std::fclose(f);
    EXPECT_EQ(1, Get_Nachweis_Anzahl(checks));  // the caller's models stay
    Free_Einwirkungsgruppe(a);
}

TEST_F(CheckSection, FindNummerIndexComparesWithoutOverflow)
{
    const int32_t numbers[5] = {INT_MIN, -7, 0, 12, INT_MAX};
    EXPECT_EQ(0, Find_Nummer_Index(INT_MIN, numbers, 5));
    EXPECT_EQ(1, Find_Nummer_Index(-7, numbers, 5));
    EXPECT_EQ(4, Find_Nummer_Index(INT_MAX, numbers, 5));
    EXPECT_EQ(-1, Find_Nummer_Index(5, numbers, 5));
    EXPECT_EQ(-1, Find_Nummer_Index(12, nullptr, 5));
    EXPECT_EQ(-1, Find_Nummer_Index(12, numbers, 0));
    const int32_t lo = INT_MIN, hi = INT_MAX;
    EXPECT_LT(Compare_Nummer(&lo, &hi), 0);
    EXPECT_GT(Compare_Nummer(&hi, &lo), 0);
    EXPECT_EQ(0, Compare_Nummer(&hi, &hi));
}

TEST_F(CheckSection, FailedAllocationsLeaveNothingBehind)
{
    const std::string s = "#NACHWEISE\n 1\n 31 2 1 2 'N'\n 1.0\n 1\n"
                          " 1 0 1 'E' 3\n 1 0 0 1 0 /\n 1\n 2 0 1 'U'\n 1 1 1 1 1\n x\n 2 1 1 1 1\n"
                          " 2 1 1 'E2'\n 1 1 1 1 1\n"
                          " 1 0 2 'L'\n 1 1 1\n 3 1 1\n"
                          " 10 -1\n 20 -1\n 0\n";
    for (int k = 1; k < 500; ++k) {
        const long blocks = MemFail_Live();
        MemFail_Arm(k);
        const int r = read(s, 0, registry);
        const bool hit = MemFail_Hit();
        MemFail_Arm(0);
        if (!hit) {
            EXPECT_EQ(1, r);
            ASSERT_GT(k, 5);
            return;
        }
        if (r == 0) {
            EXPECT_EQ(nullptr, checks) << "allocation " << k;
        }
        Free_Nachweisdaten_All(checks);
        Free_Nachweisgruppe(checks);
        checks = nullptr;
        EXPECT_EQ(blocks, MemFail_Live()) << "allocation " << k;
    }
    ADD_FAILURE() << "never ran through";
}

}  // namespace

namespace {

// The check types that read a field of the check data, as docs/input.md
// names them in the row's head: "| values of kind 1 (31, 41) |", "| values
// of type 211 |".
std::vector<int> types_of(const CodedField& f)
{
    std::vector<int> types;
    const std::string anchor = f.anchor;
    const size_t open = anchor.find('(');
    const char* p = open == std::string::npos ? nullptr : anchor.c_str() + open + 1;
    if (!p) {
        const size_t at = anchor.find("type ");
        if (at != std::string::npos) types.push_back(std::atoi(anchor.c_str() + at + 5));
        return types;
    }
    while (*p && *p != ')') {
        char* end = nullptr;
        types.push_back(int(std::strtol(p, &end, 10)));
        p = end;
        while (*p == ',' || *p == ' ') ++p;
    }
    return types;
}

}  // namespace

// The lists of the check section that name actions, load cases or
// imperfections, each read as the check before the analysis reads it: the
// lines of an extremization, of a sub-extremization, of a collective of the
// check and of a given collective of a group of type 0 (on load cases and on
// actions), and the three lists of a rule's own factor rows. Every sequence
// of up to three names of each list, and seeded sequences of four to eight,
// against a reference written from the rule: a list names each thing once
// (an imperfection n as -n or as 50000 + n alike, in a list of load cases);
// the first line that names a thing a line before it named is refused,
// naming both lines; a list that names each thing once is read.
const std::string kListActions =
    "EINWIRK\n 3\n"
    " 1 0 0 0 'G'\n"
    " 2 1 0 0 'Q'\n"
    " 3 1 0 0 'W'\n"
    "LOADCASES\n 7\n"
    " 1 0 1 0 'g'\n"
    " 2 0 2 0 'q1'\n"
    " 3 0 2 0 'q2'\n"
    " 4 0 3 0 'w'\n"
    " 50001 0 2 0 'i1'\n"
    " 50002 0 2 0 'i2'\n"
    " 50003 0 2 0 'i3'\n";

TEST_F(CheckSection, EveryListNamesEachThingOnceWhereverTheSecondStands)
{
    ASSERT_NO_FATAL_FAILURE(use_actions(kListActions));
    // The warnings of the validating read (an action of a rule without an
    // own row, 5025) go to the fixture's protocol.
    enum List { EXTR, EXTR_ACTIONS, SUB, COLL, COLL_ACTIONS, GROUP, GROUP_ACTIONS, ROW_ACTIONS, ROW_CASES, ROW_IMPS };
    const std::vector<int> actions = {1, 2, 3}, cases = {1, 2, 3, 4, 50001, 50002, 50003}, row_cases = {1, 2, 3, 4},
                           any_case = {1, 2, 3, 4, -1, -2, -3, 50001, 50002, 50003}, imperfections = {1, 2, 3};
    const std::map<List, const std::vector<int>*> names = {
        {EXTR, &cases},  {EXTR_ACTIONS, &actions},  {SUB, &cases},        {COLL, &any_case},
        {COLL_ACTIONS, &actions}, {GROUP, &any_case}, {GROUP_ACTIONS, &actions}, {ROW_ACTIONS, &actions},
        {ROW_CASES, &row_cases},     {ROW_IMPS, &imperfections}};
    int read_sections = 0, refused = 0;
    auto check_list = [&](List list, const std::vector<int>& seq) {
        const bool on_actions = list == EXTR_ACTIONS || list == COLL_ACTIONS || list == GROUP_ACTIONS;
        const bool rows = list >= ROW_ACTIONS;
        // The section, line by line, and the line of each name.
        std::vector<std::string> lines = {"#NACHWEISE", " 1"};
        const int n = int(seq.size());
        const std::string flag = on_actions ? "1" : "0";
        auto text_of = [&](int R) {
            if (rows) return std::to_string(R) + " 1 1 1 1 1";
            if (list == COLL || list == COLL_ACTIONS || list == GROUP || list == GROUP_ACTIONS)
                return std::to_string(R) + " 1 1";
            return std::to_string(R) + " 1 1 1 1";
        };
        std::string item, line_word = "Zeile";
        int first_z = 1;  // the position of the list's first row among all rows
        std::vector<std::string> before, after;
        switch (list) {
        case EXTR: case EXTR_ACTIONS:
            lines.insert(lines.end(), {" 4 1 0 0 'N' 0", "", "", " 1 " + flag + " " + std::to_string(n) + " 'E' 0"});
            item = "Nachweis 1: Extremierung 1";
            break;
        case SUB:
            lines.insert(lines.end(), {" 4 1 0 0 'N' 0", "", "", " 1 0 0 'E' 2", " 1",
                                       " 1 0 " + std::to_string(n) + " 'U' 0"});
            after = {""};
            item = "Nachweis 1: Extremierung 1, Unterextremierung 1";
            break;
        case COLL: case COLL_ACTIONS:
            lines.insert(lines.end(), {" 4 0 1 0 'N' 0", "", "", " 1 " + flag + " " + std::to_string(n) + " 'L' 0"});
            item = "Nachweis 1: Lastkollektiv 1";
            break;
        case GROUP: case GROUP_ACTIONS:
            lines.insert(lines.end(), {" 4 0 0 0 'N' 1", "", "", " 8 0 0 'G'", " 1 /",
                                       " 1 " + flag + " " + std::to_string(n) + " 'L' /"});
            item = "Nachweis 1: Lastkollektivgruppe 8, Lastkollektiv 1";
            break;
        default: {
            // The other two lists hold one row each.
            const int a = list == ROW_CASES ? n : 1, b = list == ROW_ACTIONS ? n : 1, c = list == ROW_IMPS ? n : 1;
            lines.insert(lines.end(), {" 4 0 0 0 'N' 1", "", "", " 7 0 100 'R'", "4 0 0 0 0 0 0 0 1 1 0",
                                       std::to_string(a) + " " + std::to_string(b) + " 2 1 " + std::to_string(c)});
            if (list != ROW_ACTIONS) before.push_back(text_of(1));
            if (list == ROW_IMPS) before.push_back(text_of(2));
            if (list == ROW_ACTIONS) after = {text_of(3), text_of(1)};
            if (list == ROW_CASES) after = {text_of(2)};
            first_z = 1 + int(before.size());
            item = "Nachweis 1: Lastkollektivgruppe 7";
            line_word = "Faktorzeile";
        }
        }
        lines.insert(lines.end(), before.begin(), before.end());
        const int first_line = int(lines.size()) + 1;
        for (int R : seq) lines.push_back(text_of(R) + (list == GROUP || list == GROUP_ACTIONS ? " /" : ""));
        lines.insert(lines.end(), after.begin(), after.end());
        lines.push_back(" 0");
        std::string section;
        for (const std::string& l : lines) section += l + "\n";

        // The reference: what each name names.
        struct Thing {
            const char* kind;
            const char* each;
            int number;
        };
        auto thing_of = [&](int R) -> Thing {
            if (list == ROW_ACTIONS || on_actions) return {"Einwirkung", "jede Einwirkung", R};
            if (list == ROW_IMPS) return {"Imperfektion", "jede Imperfektion", R};
            if (R < 0) return {"Imperfektion", "jede Imperfektion", -R};
            if (R >= 50000) return {"Imperfektion", "jede Imperfektion", R - 50000};
            return {"Lastfall", "jeder Lastfall", R};
        };
        std::string expected;
        for (int j = 0; j < n && expected.empty(); ++j)
            for (int i = 0; i < j && expected.empty(); ++i) {
                const Thing a = thing_of(seq[size_t(i)]), b = thing_of(seq[size_t(j)]);
                if (std::string(a.kind) != b.kind || a.number != b.number) continue;
                const bool passed_over = list == COLL && std::string(b.kind) == "Imperfektion";
                const char* effect = rows          ? ", und die zweite bliebe ohne Wirkung"
                                     : passed_over ? ""
                                                   : " und würde zweimal angesetzt";
                expected = "Fehler: " + item + ": " + std::to_string(first_z + j) + ". " + line_word + " \"" +
                           text_of(seq[size_t(j)]) + "\": " + b.kind + " " + std::to_string(b.number) +
                           " steht schon in der " + std::to_string(first_z + i) + ". " + line_word + " \"" +
                           text_of(seq[size_t(i)]) + "\" (Zeile " + std::to_string(first_line + i) + ")" + effect +
                           " (" + b.each + " steht in höchstens einer " + line_word +
                           "; eine Zeile zum Ändern kopiert und die alte stehen gelassen?). Abschnitt #NACHWEISE, "
                           "Zeile " + std::to_string(first_line + j) + ".";
            }
        plat_journal_clear();
        const int got = read(section, NW_LESEN_VORAB);
        ++read_sections;
        if (expected.empty()) {
            EXPECT_EQ(1, got) << section << message();
            EXPECT_EQ("", message()) << section;
        } else {
            ++refused;
            EXPECT_EQ(0, got) << section;
            EXPECT_EQ(expected, message()) << section;
        }
        Free_Nachweisdaten_All(checks);
        Free_Nachweisgruppe(checks);
        checks = nullptr;
        return !::testing::Test::HasFailure();
    };
    std::mt19937 rng(20261218u);
    for (const auto& [list, pool] : names) {
        SCOPED_TRACE("list " + std::to_string(int(list)));
        // Every sequence of one to three names.
        const int k = int(pool->size());
        for (int len = 1; len <= 3; ++len) {
            int total = 1;
            for (int l = 0; l < len; ++l) total *= k;
            for (int code = 0; code < total; ++code) {
                std::vector<int> seq;
                for (int l = 0, c = code; l < len; ++l, c /= k) seq.push_back((*pool)[size_t(c % k)]);
                ASSERT_TRUE(check_list(list, seq));
            }
        }
        // Longer ones: each thing once, or a copy of one of them put at any
        // place behind or before it.
        for (int trial = 0; trial < 150; ++trial) {
            std::vector<int> seq = *pool;
            std::shuffle(seq.begin(), seq.end(), rng);
            seq.resize(size_t(std::uniform_int_distribution<int>(3, std::min(k, 7))(rng)));
            // Two names of one imperfection count as one thing.
            if (list == COLL || list == GROUP) {
                std::vector<int> once;
                for (int R : seq) {
                    const int m = R < 0 ? -R : R >= 50000 ? R - 50000 : 0;
                    bool seen = false;
                    for (int S : once) seen = seen || (m && (S == -m || S == 50000 + m));
                    if (!seen) once.push_back(R);
                }
                seq = once;
            }
            if (trial % 3) {
                const size_t from = size_t(std::uniform_int_distribution<int>(0, int(seq.size()) - 1)(rng));
                const size_t to = size_t(std::uniform_int_distribution<int>(0, int(seq.size()))(rng));
                int copy = seq[from];
                // In a list of load cases the copy may give an imperfection
                // in its other form.
                if ((list == COLL || list == GROUP) && copy < 0 && trial % 2) copy = 50000 - copy;
                else if ((list == COLL || list == GROUP) && copy > 50000 && trial % 2) copy = 50000 - copy;
                seq.insert(seq.begin() + long(to), copy);
            }
            ASSERT_TRUE(check_list(list, seq));
        }
    }
    EXPECT_GT(refused, 1000);
    EXPECT_GT(read_sections - refused, 500);
}

// Every whole number of the check data in the domain table, read by every
// check type that reads it (DIN 1045-1 and EN 1992-1-1 alike): a value
// outside is refused naming the check, the field, the value and its line;
// the first value of the field is taken.
TEST_F(CheckSection, EveryFieldOfTheCheckDataInEveryTypeThatReadsIt)
{
    int tested = 0;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        const std::string id = f.id;
        // The whole numbers of the check data ("check.<kind>.w<k>"), not the
        // object kind of an object line.
        if (id.rfind("check.", 0) != 0 || id.rfind(".w") == std::string::npos) continue;
        const int w = std::atoi(id.c_str() + id.rfind(".w") + 2);
        const std::vector<int> types = types_of(f);
        EXPECT_FALSE(types.empty()) << id;
        for (int type : types) {
            SCOPED_TRACE(id + ", type " + std::to_string(type));
            const CodedSpan& last = f.spans[f.n_spans - 1];
            for (const double v : {last.hi + 1, f.spans[0].lo - 1, f.spans[0].lo}) {
                std::string ints;
                for (int k = 0; k < 7; ++k) ints.append(" ").append(std::to_string(k == w ? int(v) : 0));
                plat_journal_clear();
                const int got = read("#NACHWEISE\n 1\n " + std::to_string(type) + " 0 0 0 'N'\n 1.0\n" + ints + "\n 0\n");
                if (v == f.spans[0].lo) {
                    EXPECT_EQ(1, got) << message();
                } else {
                    EXPECT_EQ(0, got);
                    EXPECT_EQ("Lesefehler: Nachweis 1 (Typ " + std::to_string(type) +
                                  "): Nachweisdaten: " + Coded_Outside_Text(f, v) +
                                  ". Abschnitt #NACHWEISE, Zeile 5.",
                              message());
                }
                Free_Nachweisdaten_All(checks);
                Free_Nachweisgruppe(checks);
                checks = nullptr;
            }
            ++tested;
        }
    }
    EXPECT_GT(tested, 40);
}
