// Tests of the design data of the input file: the version, member lines and
// parameter blocks, design order and group positions, design points, broken
// sections failing the load (with warning 5002 for a short parameter block),
// and the sample job's design sections.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "design/designdata.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "design/tests/dsgtest.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

class DesignData : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Design_Data_Store();
    }
    void TearDown() override
    {
        Reset_Design_Data_Store();
        Reset_Nachweis_Error();
    }
    // Writes the input file of job "JB" and reads its design data.
    int load(const std::string& text)
    {
        job.write("JBXXNX.EIN", text);
        const std::string prefix = job.dir + "/JB   ";  // a blank-padded field
        return Read_Design_Data(prefix.c_str(), static_cast<int>(prefix.size()));
    }
    DesignDataStore* store() { return Get_Design_Data_Store(); }
    BeamBemProps* member(int number) { return Find_BeamBem_Props(store()->members, number, nullptr); }

    JobDir job;
};

const char* const ONE_ACTION = "EINWIRK\n 1\n 1 0 0 0 'G'\nLOADCASES\n 1\n 1 0 1 0 'Eigengewicht'\n";

// The member line of a member without design kind, and its empty block.
std::string plain_member(int number, double length)
{
    return " " + std::to_string(number) + " 0 0 0 " + std::to_string(length) + " 0.3 0.3 0 0 0 0\n 0 0\n";
}

TEST_F(DesignData, VersionSelectsTheIntegerCountOfDesignKind1)
{
    const std::string members = "BEAMBEM_PROPS\n 1\n 1 4 5 1 2.0 0.3 0.3 0 0 0 0\n 7 0 11 12 13 14 15 16 17\n"
                                "GROUPS\n 0\n";
    struct Case {
        const char* prog_id;
        float version;
        int ints;
    } cases[] = {{"", 1.0f, 4}, {"PROG-ID\n Programm\n V2.00\n", 2.0f, 7}, {"PROG-ID\n Programm\n V1.95\n", 1.95f, 4}};
    for (const Case& c : cases) {
        Reset_Design_Data_Store();
        ASSERT_EQ(1, load(std::string(c.prog_id) + members)) << c.prog_id;
        EXPECT_FLOAT_EQ(c.version, store()->version);
        const BeamBemParamBlock& b = member(1)->params;
        ASSERT_EQ(c.ints, b.nInt);
        EXPECT_EQ(0, b.nDouble);
        for (int k = 0; k < c.ints; ++k) EXPECT_EQ(11 + k, b.ints[k]);
    }
    // A new read without "PROG-ID" keeps the version of the last one.
    ASSERT_EQ(1, load("PROG-ID\n x\n V2.00\n" + members));
    ASSERT_EQ(1, load(members));
    EXPECT_FLOAT_EQ(2.0f, store()->version);
    EXPECT_EQ(1, Has_Prog_Version(2.04f));
    EXPECT_EQ(0, Has_Prog_Version(2.06f));
}

TEST_F(DesignData, MemberLineFields)
{
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 2\n"
                      " 3 4 5 1 2.5 0.30 0.40 1.5 2.5 3.5 4.5\n 5 0 1 2 3 4 5\n" +
                      plain_member(9, 1.0) + "GROUPS\n 0\n"));
    BeamBemProps* m = member(3);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(1, m->position);
    EXPECT_EQ(4, m->value2);
    EXPECT_EQ(5, m->value3);
    EXPECT_EQ(1, m->design_kind);
    EXPECT_DOUBLE_EQ(2.5, m->length);
    EXPECT_DOUBLE_EQ(0.30, m->start_value);
    EXPECT_DOUBLE_EQ(0.40, m->end_value);
    EXPECT_EQ(1, m->varies);
    EXPECT_DOUBLE_EQ(4.5, m->reals[3]);
    ASSERT_EQ(4, m->params.nInt);  // five in the text, the first four kept
    EXPECT_EQ(4, m->params.ints[3]);
    EXPECT_EQ(0, member(9)->varies);
    EXPECT_EQ(2, member(9)->position);

    // Sorting by member number (a list of its own: the store keeps its order).
    BeamBemProps a{}, b{}, c{};
    a.number = 9;
    b.number = 3;
    c.number = 5;
    PtrArr* list = PtrArr_New(3);
    for (BeamBemProps* p : {&a, &b, &c}) PtrArr_Insert(list, PtrArr_Count(list), p);
    Sort_BeamBem_Props(list);
    EXPECT_EQ(&b, PtrArr_Get(list, 0));
    EXPECT_EQ(&c, PtrArr_Get(list, 1));
    EXPECT_EQ(&a, PtrArr_Get(list, 2));
    int32_t position = -1;
    EXPECT_EQ(&c, Find_BeamBem_Props(list, 5, &position));
    EXPECT_EQ(1, position);
    PtrArr_Delete(list);
}

// Both counts of a block are read for every design kind: a member of a kind
// without a block of its own does not shift the members after it.
TEST_F(DesignData, BlockOfAnotherDesignKindDoesNotShiftTheNextMember)
{
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 3\n"
                      " 1 0 0 3 1.0 0.3 0.3 0 0 0 0\n 2 1 9 9 0.5\n"
                      " 2 0 0 1 2.0 0.3 0.3 0 0 0 0\n 4 0 21 22 23 24\n"
                      " 3 0 0 2 3.0 0.3 0.3 0 0 0 0\n 77 110\n" +
                      [] {
                          std::string s;
                          for (int k = 1; k <= 77; ++k) s.append(" ").append(std::to_string(k));
                          s += "\n";
                          for (int k = 1; k <= 110; ++k) s.append(" ").append(std::to_string(k)).append(".5");
                          return s + "\n";
                      }() +
                      "GROUPS\n 0\n"));
    EXPECT_EQ(0, member(1)->params.nInt);
    EXPECT_EQ(0, member(1)->params.nDouble);
    ASSERT_EQ(4, member(2)->params.nInt);
    EXPECT_EQ(21, member(2)->params.ints[0]);
    EXPECT_EQ(24, member(2)->params.ints[3]);
    const BeamBemParamBlock& b = member(3)->params;
    ASSERT_EQ(77, b.nInt);
    ASSERT_EQ(110, b.nDouble);
    EXPECT_EQ(77, b.ints[76]);
    EXPECT_DOUBLE_EQ(110.5, b.doubles[109]);
}

// Groups 10 (chained: members 3 and 1) and 20 (member 5); member 7 has no
// group.  Design order: the group members in "GROUPS" order, then the rest.
TEST_F(DesignData, DesignOrderAndGroupPositions)
{
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 4\n" + plain_member(1, 2.0) + plain_member(3, 4.0) + plain_member(5, 6.0) +
                      plain_member(7, 8.0) +
                      "GROUPS\n 2\n 10 2 2 'Kette'\n 3\n 1\n 20 1 1 'Einzeln'\n 5\n" + ONE_ACTION));
    const struct {
        int number, order;
        double group_position;
        int group;
    } expected[] = {{3, 1, 0.0, 10}, {1, 2, 4.0, 10}, {5, 3, 0.0, 20}, {7, 4, 0.0, 0}};
    for (const auto& e : expected) {
        BeamBemProps* m = member(e.number);
        EXPECT_EQ(e.order, m->design_order) << e.number;
        EXPECT_DOUBLE_EQ(e.group_position, m->group_position) << e.number;
        EXPECT_EQ(e.group, m->group ? m->group->number : 0) << e.number;
        EXPECT_EQ(m->position - 1, store()->design_order[e.order - 1]) << e.number;
    }
    EXPECT_EQ(1, store()->ungrouped_count);
    EXPECT_EQ(2, store()->group_count);
    BeamGroup* g = Find_BeamGroup(store()->groups, 10, nullptr);
    ASSERT_NE(nullptr, g);
    EXPECT_STREQ("Kette", g->name);
    EXPECT_EQ(2, PtrArr_Count(g->members));
}

TEST_F(DesignData, DesignPointsOfAllKinds)
{
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 1\n" + plain_member(1, 2.0) +
                      "GROUPS\n 0\nNACHWEISPUNKTE\n 1\n 1 0.5 0.25\n 2\n 1 0.1\n 1 0.9\n 0\n 1\n 4\n"));
    ASSERT_EQ(4, store()->point_count);
    EXPECT_EQ(1, store()->points[0].kind);
    EXPECT_DOUBLE_EQ(0.25, store()->points[0].values[1]);
    EXPECT_EQ(2, store()->points[2].kind);
    EXPECT_DOUBLE_EQ(0.9, store()->points[2].values[0]);
    EXPECT_EQ(4, store()->points[3].kind);
    EXPECT_EQ(4, store()->points[3].member);
}

TEST_F(DesignData, EmptyMemberAndGroupSectionsLoad)
{
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 0\nGROUPS\n 0\n"));
    EXPECT_EQ(0, store()->member_count);
    EXPECT_EQ(0, store()->point_count);
    EXPECT_EQ(1, store()->loaded);
}

// A short parameter block reports warning 5002 with the member's number and
// values 2 and 3; the load fails (the main program then stops with 5001).
TEST_F(DesignData, ShortParameterBlockGivesWarning5002)
{
    Set_Nachweis_Fatal_Stop(nullptr);
    EXPECT_EQ(0, load("BEAMBEM_PROPS\n 1\n 7 1 0 1 2.0 0.3 0.3 0 0 0 0\n 4 0 1 2 3\nGROUPS\n 0\n"));
    EXPECT_EQ(0, store()->loaded);
    EXPECT_EQ(0, store()->member_count);
    EXPECT_EQ("STAT 2\n", job.read("JBnw.rti"));
    EXPECT_EQ("\n#NO -5002  7 1 0\n", job.read("JBnw.erf"));
}

TEST_F(DesignData, BrokenSectionsFailTheLoad)
{
    const std::string members = "BEAMBEM_PROPS\n 2\n" + plain_member(1, 1.0) + plain_member(2, 1.0);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no members", "GROUPS\n 0\n"},
        {"no groups", members},
        {"member count missing", "BEAMBEM_PROPS\n x\nGROUPS\n 0\n"},
        {"member count beyond the file", "BEAMBEM_PROPS\n 2000000000\n" + plain_member(1, 1.0) + "GROUPS\n 0\n"},
        {"short member line", "BEAMBEM_PROPS\n 1\n 1 0 0 0 1.0 0.3\nGROUPS\n 0\n"},
        {"negative integer count", "BEAMBEM_PROPS\n 1\n 1 0 0 1 1.0 0.3 0.3 0 0 0 0\n -1 0\nGROUPS\n 0\n"},
        {"unknown member in a group", members + "GROUPS\n 1\n 10 1 1 'G'\n 9\n"},
        {"member in two groups", members + "GROUPS\n 2\n 10 1 1 'G'\n 1\n 20 1 1 'H'\n 1\n"},
        {"group without name", members + "GROUPS\n 1\n 10 1 1\n 1\n"},
        {"group member count beyond the file", members + "GROUPS\n 1\n 10 2000000000 1 'G'\n 1\n"},
        {"design point without value", members + "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.5\n 1\n"},
        {"design point count beyond the file", members + "GROUPS\n 0\nNACHWEISPUNKTE\n 2000000000\n 1 0.5 0.5\n"},
        {"action section", members + "GROUPS\n 0\nEINWIRK\n 1\n 1 0 0 0 'G'\nLOADCASES\n 1\n 1 0 9 0 'L'\n"},
    };
    for (const auto& c : cases) {
        Reset_Design_Data_Store();
        EXPECT_EQ(0, load(c.text)) << c.what;
        EXPECT_EQ(0, store()->member_count) << c.what;
        EXPECT_EQ(0, store()->group_count) << c.what;
    }
    // No input file at all.
    const std::string prefix = job.dir + "/XY";
    EXPECT_EQ(0, Read_Design_Data(prefix.c_str(), static_cast<int>(prefix.size())));
}

// A value of the member, group or point section that cannot be read fails
// the load with one message that names section, item, line and the text
// read; a member line also goes to the design protocol as 5002.
TEST_F(DesignData, BadValuesAreNamedBySectionItemAndText)
{
    Set_Nachweis_Fatal_Stop(nullptr);
    const std::string members = "BEAMBEM_PROPS\n 2\n" + plain_member(1, 1.0) + plain_member(2, 1.0);
    const std::string long_field =
        "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 3: \"1" + std::string(43, '0') + "...\" ist keine Zahl.";
    const struct {
        std::string text;
        const char* message;
        const char* protocol;  // nw.erf, "<missing>" when none
    } cases[] = {
        {"BEAMBEM_PROPS\n x\nGROUPS\n 0\n",
         "Lesefehler: Anzahl Stäbe. Abschnitt BEAMBEM_PROPS, Zeile 2: \"x\" ist keine ganze Zahl.", "<missing>"},
        {"BEAMBEM_PROPS\n 1\n 1 0 0 0 nan 0.3 0.3 0 0 0 0\n 0 0\nGROUPS\n 0\n",
         "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 3: \"nan\" ist keine endliche Zahl.", "\n#NO -5002  1 0 0\n"},
        {"BEAMBEM_PROPS\n 2\n" + plain_member(4, 1.0) + " 5 6 7 0 1.0 0.3 1e309 0 0 0 0\n 0 0\nGROUPS\n 0\n",
         "Lesefehler: 2. Stab. Abschnitt BEAMBEM_PROPS, Zeile 5: \"1e309\" ist keine endliche Zahl.",
         "\n#NO -5002  5 6 7\n"},
        {"BEAMBEM_PROPS\n 1\n 1.5 0 0 0 1.0 0.3 0.3 0 0 0 0\n 0 0\nGROUPS\n 0\n",
         "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 3: \"1.5\" ist keine ganze Zahl.", "\n#NO -5002  0 0 0\n"},
        {"BEAMBEM_PROPS\n 1\n 3 0 0 0 1.0 0.3 0.3 0 0 0 0\n 0 1\n -inf\nGROUPS\n 0\n",
         "Lesefehler: 1. Stab (Stab 3): Parameterblock. Abschnitt BEAMBEM_PROPS, Zeile 5: \"-inf\" ist keine "
         "endliche Zahl.",
         "\n#NO -5002  3 0 0\n"},
        // The design thickness goes to the check record in single precision
        // in cm: 3.5e36 m is 3.5e38 cm > 3.40e38; the reals of a kind-2
        // block are kept in single precision as they are.
        {"BEAMBEM_PROPS\n 1\n 1 0 0 0 1.0 3.5e36 0.3 0 0 0 0\n 0 0\nGROUPS\n 0\n",
         "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 3: \"3.5e36\" ist zu groß für eine Zahl einfacher "
         "Genauigkeit.",
         "\n#NO -5002  1 0 0\n"},
        {"BEAMBEM_PROPS\n 1\n 3 0 0 2 1.0 0.3 0.3 0 0 0 0\n 0 2\n 1.0 -1e39\nGROUPS\n 0\n",
         "Lesefehler: 1. Stab (Stab 3): Parameterblock. Abschnitt BEAMBEM_PROPS, Zeile 5: \"-1e39\" ist zu groß für "
         "eine Zahl einfacher Genauigkeit.",
         "\n#NO -5002  3 0 0\n"},
        // A field is a number only as a whole: not the part before a NUL
        // byte, nor the first 47 characters of a longer one.
        {std::string("BEAMBEM_PROPS\n 1\n 1 0 0 0 1.0 0.3 0.3\0005 0 0 0 0\n 0 0\nGROUPS\n 0\n", 63),
         "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 3: \"0.3?5\" ist keine Zahl.", "\n#NO -5002  1 0 0\n"},
        {"BEAMBEM_PROPS\n 1\n 1 0 0 0 1" + std::string(60, '0') + ".0 0.3 0.3 0 0 0 0\n 0 0\nGROUPS\n 0\n",
         long_field.c_str(), "\n#NO -5002  1 0 0\n"},
        {members + "GROUPS\n x\n",
         "Lesefehler: Anzahl Gruppen. Abschnitt GROUPS, Zeile 8: \"x\" ist keine ganze Zahl.", "<missing>"},
        // A name missing at the end of its line: the group's own line.
        {members + "GROUPS\n 1\n 10 1 1\n 1\n",
         "Lesefehler: 1. Gruppe (Gruppe 10): Name in Apostrophen fehlt. Abschnitt GROUPS, Zeile 9.", "<missing>"},
        {members + "GROUPS\n 1\n 10 1 1 'G'\n 9\n",
         "Fehler: Gruppe 10: Stab 9 existiert nicht. Abschnitt GROUPS, Zeile 10.", "<missing>"},
        {members + "GROUPS\n 2\n 10 1 1 'G'\n 1\n 20 1 1 'H'\n 1\n",
         "Fehler: Gruppe 20: Stab 1 gehört schon zu Gruppe 10. Abschnitt GROUPS, Zeile 12.", "<missing>"},
        {members + "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 x\n",
         "Lesefehler: 2. Nachweispunkt der Art 2. Abschnitt NACHWEISPUNKTE, Zeile 13: \"x\" ist keine Zahl.", "<missing>"},
        {members + "GROUPS\n 0\nNACHWEISPUNKTE\n 1\n 1 0.5 inf\n",
         "Lesefehler: 1. Nachweispunkt der Art 1. Abschnitt NACHWEISPUNKTE, Zeile 11: \"inf\" ist keine endliche "
         "Zahl.",
         "<missing>"},
        {"GROUPS\n 0\n", "Fehler: Abschnitt BEAMBEM_PROPS fehlt in der Eingabedatei.", "<missing>"},
    };
    for (const auto& c : cases) {
        Reset_Design_Data_Store();
        Reset_Nachweis_Error();
        std::filesystem::remove(job.path("JBnw.erf"));
        plat_journal_clear();
        EXPECT_EQ(0, load(c.text)) << c.text;
        EXPECT_EQ(c.message, std::string(Last_Design_Read_Error())) << c.text;
        EXPECT_EQ(c.protocol, job.read("JBnw.erf")) << c.text;
    }
}

// The member section is read whole. A kind-2 member with a short block
// (counts 3 and 2 here; the kind keeps 77 and 110, the rest stays 0) and a
// kind-0 member. Each damage of the text below would leave fields of the
// section unread and the member without its block: a read error naming the
// last member read and the line of the first field left over (line 3 is the
// first member line), with 5002 for that member. Lengths that single
// precision makes 0 or less, and negative thicknesses, name their line.
TEST_F(DesignData, MemberSectionIsReadWhole)
{
    Set_Nachweis_Fatal_Stop(nullptr);
    const std::string m1 = " 1 0 0 2 6.0 0.3 0.3 0 0 0 0\n", counts = " 3 2\n", ints = " 0 1 0\n", reals = " 5 5\n";
    const std::string m2 = " 2 0 0 0 4.0 0.2 0.2 0 0 0 0\n 0 0\n";
    const std::string tail = "GROUPS\n 0\n";
    // The whole text loads: the counts of the text, then the kind's zeros.
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 2\n" + m1 + counts + ints + reals + m2 + tail));
    ASSERT_EQ(2, store()->member_count);
    EXPECT_EQ(1, member(1)->params.ints[1]);
    EXPECT_EQ(5.0, member(1)->params.doubles[1]);
    EXPECT_EQ(0.0, member(1)->params.doubles[2]);
    const struct {
        const char* what;
        std::string text;
        const char* message;
        const char* protocol;
    } cases[] = {
        // Counts 0 and 1 taken from the integers, the real "0" behind them:
        // the reals of the block stay.
        {"count line dropped, last member", "BEAMBEM_PROPS\n 2\n" + m2 + m1 + ints + reals + tail,
         "Lesefehler: 2. Stab (Stab 1): Felder übrig. Abschnitt BEAMBEM_PROPS, Zeile 7: \"5\" steht hinter den Werten "
         "des Abschnitts.",
         "\n#NO -5002  1 0 0\n"},
        // The second member line is read as the counts 1 and 0 and the
        // integer 0; its design kind "2" is left.
        {"member line doubled, one member", "BEAMBEM_PROPS\n 1\n" + m1 + m1 + counts + ints + reals + tail,
         "Lesefehler: 1. Stab (Stab 1): Felder übrig. Abschnitt BEAMBEM_PROPS, Zeile 4: \"2\" steht hinter den Werten "
         "des Abschnitts.",
         "\n#NO -5002  1 0 0\n"},
        // A member with its block twice.
        {"member doubled", "BEAMBEM_PROPS\n 1\n" + m2 + m2 + tail,
         "Lesefehler: 1. Stab (Stab 2): Felder übrig. Abschnitt BEAMBEM_PROPS, Zeile 5: \"2\" steht hinter den Werten "
         "des Abschnitts.",
         "\n#NO -5002  2 0 0\n"},
        // The member count says 1 where 2 members follow.
        {"member count too small", "BEAMBEM_PROPS\n 1\n" + m2 + m1 + counts + ints + reals + tail,
         "Lesefehler: 1. Stab (Stab 2): Felder übrig. Abschnitt BEAMBEM_PROPS, Zeile 5: \"1\" steht hinter den Werten "
         "des Abschnitts.",
         "\n#NO -5002  2 0 0\n"},
        {"member count 0", "BEAMBEM_PROPS\n 0\n" + m2 + tail,
         "Lesefehler: Anzahl Stäbe 0: Felder übrig. Abschnitt BEAMBEM_PROPS, Zeile 3: \"2\" steht hinter den Werten des "
         "Abschnitts.",
         "<missing>"},
        // Counts swapped with the member line: member 3, kind 0, length 0.
        {"member line behind its counts", "BEAMBEM_PROPS\n 1\n" + counts + m1 + ints + reals + tail,
         "Lesefehler: 1. Stab (Stab 3): Länge 0 ist in einfacher Genauigkeit nicht größer als 0. Abschnitt "
         "BEAMBEM_PROPS, Zeile 4.",
         "\n#NO -5002  3 2 1\n"},
        // Single precision: 1e-320 is 0 there, 1e-46 too (below 1.4e-45).
        {"length 1e-320", "BEAMBEM_PROPS\n 1\n 7 0 0 0 1e-320 0.3 0.3 0 0 0 0\n 0 0\n" + tail,
         "Lesefehler: 1. Stab (Stab 7): Länge 1e-320 ist in einfacher Genauigkeit nicht größer als 0. Abschnitt "
         "BEAMBEM_PROPS, Zeile 3.",
         "\n#NO -5002  7 0 0\n"},
        {"length 1e-46", "BEAMBEM_PROPS\n 1\n 7 0 0 0 1e-46 0.3 0.3 0 0 0 0\n 0 0\n" + tail,
         "Lesefehler: 1. Stab (Stab 7): Länge 1e-46 ist in einfacher Genauigkeit nicht größer als 0. Abschnitt "
         "BEAMBEM_PROPS, Zeile 3.",
         "\n#NO -5002  7 0 0\n"},
        {"length beyond single precision", "BEAMBEM_PROPS\n 1\n 7 0 0 0 1e39 0.3 0.3 0 0 0 0\n 0 0\n" + tail,
         "Lesefehler: 1. Stab. Abschnitt BEAMBEM_PROPS, Zeile 3: \"1e39\" ist zu groß für eine Zahl einfacher "
         "Genauigkeit.",
         "\n#NO -5002  7 0 0\n"},
        {"length negative", "BEAMBEM_PROPS\n 2\n" + m2 + " 7 0 0 0 -2.0 0.3 0.3 0 0 0 0\n 0 0\n" + tail,
         "Lesefehler: 2. Stab (Stab 7): Länge -2.0 ist in einfacher Genauigkeit nicht größer als 0. Abschnitt "
         "BEAMBEM_PROPS, Zeile 5.",
         "\n#NO -5002  7 0 0\n"},
        {"thickness negative at the end", "BEAMBEM_PROPS\n 1\n 7 0 0 0 2.0 0.3 -0.3 0 0 0 0\n 0 0\n" + tail,
         "Lesefehler: 1. Stab (Stab 7): Dicke am Ende -0.3 ist negativ. Abschnitt BEAMBEM_PROPS, Zeile 3.",
         "\n#NO -5002  7 0 0\n"},
    };
    for (const auto& c : cases) {
        Reset_Design_Data_Store();
        Reset_Nachweis_Error();
        std::filesystem::remove(job.path("JBnw.erf"));
        EXPECT_EQ(0, load(c.text)) << c.what;
        EXPECT_EQ(0, store()->member_count) << c.what;
        EXPECT_EQ(c.message, std::string(Last_Design_Read_Error())) << c.what;
        EXPECT_EQ(c.protocol, job.read("JBnw.erf")) << c.what;
    }
    // What may stand behind the last block: the next key line (also one that
    // begins with a digit), white space with CR line ends, the end of the
    // file; a thickness 0 and the smallest length of single precision.
    for (const std::string& text :
         {"BEAMBEM_PROPS\n 1\n" + m2 + "\n  \n" + tail, "BEAMBEM_PROPS\r\n 1\r\n" + m2 + " \r\n" + tail,
          "GROUPS\n 0\nBEAMBEM_PROPS\n 1\n" + m2, "BEAMBEM_PROPS\n 1\n" + m2 + "2DETAILPOINTS\n 0\n 0\n" + tail,
          "BEAMBEM_PROPS\n 1\n 2 0 0 0 1.5e-45 0.0 0.0 0 0 0 0\n 0 0\n" + tail}) {
        Reset_Design_Data_Store();
        EXPECT_EQ(1, load(text)) << text << Last_Design_Read_Error();
        EXPECT_EQ(1, store()->member_count) << text;
    }
}

// Whatever allocation fails, the load fails and leaves nothing allocated
// but the action model it may already hold (freed by the next read).
TEST_F(DesignData, FailingAllocationsFailTheLoadCleanly)
{
    const std::string text = "BEAMBEM_PROPS\n 3\n" + plain_member(1, 2.0) + plain_member(3, 4.0) +
                             " 5 0 0 1 1.0 0.3 0.4 0 0 0 0\n 4 0 1 2 3 4\n"
                             "GROUPS\n 1\n 10 2 2 'Kette'\n 3\n 1\n"
                             "NACHWEISPUNKTE\n 1\n 1 0.5 0.5\n 1\n 1 0.5\n 0\n 0\n" +
                             std::string(ONE_ACTION);
    job.write("JBXXNX.EIN", text);
    const std::string prefix = job.dir + "/JB";
    const long before = MemFail_Live();
    for (int k = 1;; ++k) {
        Reset_Design_Data_Store();
        MemFail_Arm(k);
        int r = Read_Design_Data(prefix.c_str(), static_cast<int>(prefix.size()));
        bool hit = MemFail_Hit();
        MemFail_Arm(0);
        if (!hit) {
            EXPECT_EQ(1, r);
            EXPECT_EQ(3, store()->member_count);
            break;
        }
        EXPECT_EQ(0, r) << k;
        Reset_Design_Data_Store();
        EXPECT_EQ(before, MemFail_Live()) << k;
    }
}

// The check section is read before the analysis as a validation: every
// object of a check type applies, and groups of the generated type, whose
// type is not installed then, are passed over with their data.
TEST_F(DesignData, CheckSectionIsReadIntoTheStore)
{
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 1\n" + plain_member(1, 2.0) + "GROUPS\n 0\n" + ONE_ACTION +
                      "#NACHWEISE\n 5\n 1 1 0 1 'Biegung' 1\n 1 2 3\n 1 0 6\n 1 0 1 'E' 0\n 1 1.0 1.0 1.35 1\n"
                      " 2 0 0 'G'\n 1 /\n 1 0 1 'LK' /\n 1 1.000000 1.350000 /\n"
                      " 1 -1\n"
                      " 0\n"));
    ASSERT_NE(nullptr, store()->checks);
    ASSERT_EQ(1, Get_Nachweis_Anzahl(store()->checks));
    Nachweis* n = Get_Nachweis(store()->checks, 0);
    EXPECT_EQ(5, n->header.id);
    EXPECT_EQ(1, Get_Extremierung_Anzahl(n));
    EXPECT_EQ(0, Get_Lastkollektivgruppen_Anzahl(n));
    EXPECT_EQ(3.0, Get_Nachweisdaten(n)->reals[2]);
    EXPECT_EQ(1, Get_Lastfall_Anzahl_Gesamt(store()->actions));
    // An unknown load case still fails the load.
    EXPECT_EQ(0, load("BEAMBEM_PROPS\n 1\n" + plain_member(1, 2.0) + "GROUPS\n 0\n" + ONE_ACTION +
                      "#NACHWEISE\n 5\n 1 1 0 0 'Biegung'\n\n\n 1 0 1 'E' 0\n 4 1.35 1.5 1 1\n 0\n"));
    EXPECT_EQ(1, plat_journal_find("PRINT", "Fehler: Nachweis 5: Extremierung 1: Lastfall 4 existiert nicht."));
    // An object line of a kind the input does not have (a member is -1 or
    // 0) fails the load, naming the line.
    const std::string head = "BEAMBEM_PROPS\n 1\n" + plain_member(1, 2.0) + "GROUPS\n 0\n" + ONE_ACTION +
                             "#NACHWEISE\n 5\n 1 1 0 2 'Biegung'\n\n\n 1 0 1 'E' 0\n 1 1.0 1.0 1.35 1\n";
    EXPECT_EQ(0, load(head + " 1 -1\n 7 3\n 0\n"));
    EXPECT_NE(0, plat_journal_find("PRINT", "Lesefehler: Nachweis 5: 2. Nachweisobjekt (Stab 7): Objektart = 3 liegt "
                                            "nicht in den erlaubten Werten -1, 0."));
    // Kind 0 with a remark, as the checks editor writes a member, is read.
    EXPECT_EQ(1, load(head + " 1 -1\n    7 0 /\n 0\n"));
    // Both kinds name the same member: a member named with each is named twice.
    plat_journal_clear();
    EXPECT_EQ(0, load(head + " 1 -1\n    1 0 /\n 0\n"));
    EXPECT_NE(0, plat_journal_find("PRINT", "Fehler: Nachweis 5: Stab 1 steht zweimal als Nachweisobjekt (Art 0), "
                                            "zuerst in Zeile"));
}

TEST_F(DesignData, SampleJobDesignSectionsRead)
{
    const std::string sample = std::string(NOXA_SOURCE_DIR) + "/examples/tank/TANKXXNX.EIN";
    FILE* f = std::fopen(sample.c_str(), "rb");
    ASSERT_NE(nullptr, f) << sample;
    std::string bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<char>(c));
    std::fclose(f);
    job.write("TANKXXNX.EIN", bytes);
    const std::string prefix = job.dir + "/TANK";
    ASSERT_EQ(1, Read_Design_Data(prefix.c_str(), static_cast<int>(prefix.size())));
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
    EXPECT_GE(store()->member_count, 1);
    EXPECT_GE(Get_Lastfall_Anzahl_Gesamt(store()->actions), 1);
    EXPECT_EQ("<missing>", job.read("TANKnw.erf"));
}

}  // namespace
