// Tests of the reader of the action sections: action extensions, running
// indices of load cases over "LOADCASES" and "ADDLOADS", load-case groups
// with parents and group fields, every message of a failed read, and the
// behaviour under failing allocations.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "design/loadnchw.h"
#include "design/tests/dsgtest.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

namespace {

class ActionSections : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Loadcase_State();
    }
    void TearDown() override { Free_Einwirkungsgruppe(group); }

    int read(const std::string& text)
    {
        FILE* f = text_stream(text);
        int r = Read_Einwirkungen(f, &group);
        if (f) std::fclose(f);
        return r;
    }
    Lastfall* lc(int index) { return Find_Lastfall_Index(group, index); }

    Einwirkungsgruppe* group = nullptr;
};

TEST_F(ActionSections, NoSectionsGiveAnEmptyGroup)
{
    ASSERT_EQ(1, read("ALLG\n 0 1 2\n"));
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(0, Get_Einwirkung_Anzahl(group));
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
}

TEST_F(ActionSections, ActionsWithAndWithoutExtension)
{
    ASSERT_EQ(1, read("EINWIRK\n 3\n"
                      " 5 1 0 0 'Wind   ' 1 4 2 3 65537\n"
                      " 6 1 7 7 'Schnee' 0 4 2 3 65537\n"
                      " 1 0 0 0 'Eigengewicht'\n"));
    ASSERT_EQ(3, Get_Einwirkung_Anzahl(group));
    Einwirkung* w = Find_Einwirkung_Nummer(group, 5);
    ASSERT_NE(nullptr, w);
    EXPECT_STREQ("Wind", w->header.name);  // trailing blanks removed
    EXPECT_EQ(1, w->header.type);
    EXPECT_EQ(1, w->header.key);
    EXPECT_EQ(4, w->kind);
    EXPECT_EQ(2, w->code);
    EXPECT_EQ(3, w->options);
    EXPECT_EQ(65537, w->flags);
    Einwirkung* s = Find_Einwirkung_Nummer(group, 6);
    EXPECT_EQ(2, s->kind);
    EXPECT_EQ(1, s->code);
    EXPECT_EQ(0, s->options);
    EXPECT_EQ(1, s->flags);
    Einwirkung* g = Find_Einwirkung_Nummer(group, 1);
    EXPECT_EQ(0, g->header.type);
    EXPECT_EQ(1, g->kind);
    EXPECT_EQ(3, g->header.key);
}

// A remark behind "/" ends an action line: behind the name in place of the
// five numbers (the defaults: kind 1 permanent or 2 variable, code 1,
// options 0, flags 1), behind some of them (the rest 0), or behind all five;
// numbers in the remark are no values. A field that is no number before the
// "/" is still refused.
TEST_F(ActionSections, RemarkEndsAnActionLine)
{
    struct Case {
        const char* line;
        int kind, code, options, flags;
    } cases[] = {
        {" 1 0 0 0 'Eigengewicht' / Eigenlast\n", 1, 1, 0, 1},
        {" 1 0 0 0 'Eigengewicht' /Eigenlast\n", 1, 1, 0, 1},
        {" 1 0 0 0 'Eigengewicht'/ 1 2 8 0 0\n", 1, 1, 0, 1},
        {" 1 1 0 0 'Wind' \t/\r\n", 2, 1, 0, 1},
        {" 1 1 0 0 'Wind' 1 2 8 / Windlast\n", 2, 8, 0, 0},
        {" 1 1 0 0 'Wind' 1 2 8 3 65537 / Windlast 7\n", 2, 8, 3, 65537},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Free_Einwirkungsgruppe(group);
        group = nullptr;
        plat_journal_clear();
        ASSERT_EQ(1, read(std::string("EINWIRK\n 1\n") + c.line + "LOADCASES\n 1\n 1 0 1 0 'G'\n"));
        EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
        const Einwirkung* a = Find_Einwirkung_Nummer(group, 1);
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(c.kind, a->kind);
        EXPECT_EQ(c.code, a->code);
        EXPECT_EQ(c.options, a->options);
        EXPECT_EQ(c.flags, a->flags);
        EXPECT_NE(nullptr, lc(1));  // the line behind the remark is read
    }
    plat_journal_clear();
    EXPECT_EQ(0, read("EINWIRK\n 1\n 1 0 0 0 'G' x / Eigenlast\n"));
    EXPECT_EQ(1, plat_journal_find(
                     "PRINT", "Lesefehler: 1. Einwirkung: Erweiterung. Abschnitt EINWIRK, Zeile 3: \"x\" ist keine ganze Zahl."));
}

// Lines with action 0 count, lines with a negative action do not; "ADDLOADS"
// continues the running index, its line numbers for messages start at 1.
TEST_F(ActionSections, RunningIndicesOverLoadCasesAndAddLoads)
{
    const std::string head = "EINWIRK\n 1\n 1 0 0 0 'G'\n"
                             "LOADCASES\n 4\n"
                             " 11 0 1 0 'Eins'\n"
                             " 12 0 0 0 'Leer'\n"
                             " 13 0 -1 0 'Negativ'\n"
                             " 14 27 1 0 'Vier'\n";
    ASSERT_EQ(1, read(head + "ADDLOADS\n 1\n 21 0 1 0 'Zusatz'\n"));
    ASSERT_EQ(3, Get_Lastfall_Anzahl_Gesamt(group));
    ASSERT_NE(nullptr, lc(1));
    EXPECT_EQ(11, lc(1)->header.id);
    EXPECT_EQ(1, lc(1)->header.type);
    EXPECT_EQ(nullptr, lc(2));  // the line of action 0 took index 2
    ASSERT_NE(nullptr, lc(3));
    EXPECT_EQ(14, lc(3)->header.id);
    EXPECT_EQ(56, lc(3)->header.type);  // kind 27 -> 29 + 27
    ASSERT_NE(nullptr, lc(4));
    EXPECT_EQ(21, lc(4)->header.id);
    EXPECT_STREQ("Zusatz", lc(4)->header.name);

    ASSERT_EQ(0, read(head + "ADDLOADS\n 2\n 21 0 1 0 'Zusatz'\n 22 0 1\n"));
    EXPECT_EQ(nullptr, group);
    EXPECT_EQ(1, plat_journal_find("PRINT", "Lesefehler: 2. Lastfall."));
}

TEST_F(ActionSections, AddLoadsOnlyWithLoadCasesAndFirstKeywordLineWins)
{
    ASSERT_EQ(1, read("EINWIRK\n 1\n 1 0 0 0 'G'\nADDLOADS\n 1\n 21 0 1 0 'Zusatz'\n"));
    EXPECT_EQ(0, Get_Lastfall_Anzahl_Gesamt(group));
    ASSERT_EQ(1, read("EINWIRK\n 1\n 1 0 0 0 'G'\nLOADCASES\n 1\n 5 0 1 0 'A'\n"
                      "LOADCASES\n 2\n 6 0 1 0 'B'\n 7 0 1 0 'C'\n"));
    EXPECT_EQ(1, Get_Lastfall_Anzahl_Gesamt(group));
    EXPECT_EQ(5, lc(1)->header.id);
}

TEST_F(ActionSections, GroupsParentsAndGroupFields)
{
    ASSERT_EQ(1, read("EINWIRK\n 2\n 1 1 0 0 'Q1'\n 2 1 0 0 'Q2'\n"
                      "LOADBOXES\n 4\n"
                      " 1 7 1 0 'Exklusiv' / a remark\n"
                      " 2 0 1 1 'Kind'\n"
                      " 3 0 2 1 'Fremd'\n"   // parent 1 is a group of action 1
                      " 0 0 2 3 'Selbst'\n"
                      "LOADCASES\n 2\n 5 0 1 0 'A' 2 / a remark\n 6 0 2 0 'B' 0\n"));
    Einwirkung* a1 = Find_Einwirkung_Nummer(group, 1);
    Einwirkung* a2 = Find_Einwirkung_Nummer(group, 2);
    ASSERT_EQ(2, Get_Lastfallgruppe_Anzahl(a1));
    ASSERT_EQ(2, Get_Lastfallgruppe_Anzahl(a2));
    Lastfallgruppe* g1 = Find_Lastfallgruppe_Index(a1, 1);
    Lastfallgruppe* g2 = Find_Lastfallgruppe_Index(a1, 2);
    Lastfallgruppe* g3 = Find_Lastfallgruppe_Index(a2, 3);
    Lastfallgruppe* g4 = Find_Lastfallgruppe_Index(a2, 4);
    EXPECT_EQ(30, g1->header.type);
    EXPECT_EQ(7, g1->attribute);
    EXPECT_EQ(1000, g2->header.type);
    EXPECT_EQ(1, g3->header.type);
    EXPECT_EQ(g1, g2->parent);
    EXPECT_EQ(nullptr, g3->parent);  // no message either
    EXPECT_EQ(g3, g4->parent);
    EXPECT_EQ(g2, lc(1)->group);
    EXPECT_EQ(nullptr, lc(2)->group);
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
}

// Without "LOADBOXES", or with its count 0, a load-case line has no group
// field: a trailing number is skipped with the rest of the line.
TEST_F(ActionSections, NoGroupFieldWithoutGroups)
{
    for (const char* boxes : {"", "LOADBOXES\n 0\n"}) {
        ASSERT_EQ(1, read(std::string("EINWIRK\n 1\n 1 0 0 0 'G'\n") + boxes +
                          "LOADCASES\n 2\n 5 0 1 0 'A' 9\n 6 0 1 0 'B'\n"))
            << boxes;
        EXPECT_EQ(6, lc(2)->header.id);
        EXPECT_EQ(nullptr, lc(1)->group);
    }
}

TEST_F(ActionSections, EveryFailureShowsItsMessage)
{
    const std::string act = "EINWIRK\n 1\n 1 0 0 0 'G'\n";
    const std::string box = "LOADBOXES\n 1\n 0 0 1 0 'B'\n";
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"EINWIRK\n x\n", "Lesefehler: Anzahl Einwirkungen."},
        {"EINWIRK\n 2\n 1 0 0 0 'G'\n 2 0 0\n", "Lesefehler: 2. Einwirkung."},
        {"EINWIRK\n 1\n 1 0 0 0 G\n", "Lesefehler: 1. Einwirkung: Name in Apostrophen fehlt."},
        {act + "LOADBOXES\n\n", "Lesefehler: Anzahl Lastfallgruppen."},
        {act + "LOADBOXES\n 2\n 0 0 1 0 'B'\n 0 0 1 'C'\n", "Lesefehler: 2. Lastfallgruppe."},
        {act + "LOADBOXES\n 2000000000\n 0 0 1 0 'B'\n", "Lesefehler: 2. Lastfallgruppe."},
        {act + "LOADBOXES\n 1\n 0 0 9 0 'B'\n", "Fehler: 1. Lastfallgruppe: Einwirkung 9 existiert nicht."},
        {act + "LOADCASES\n -\n", "Lesefehler: Anzahl Lastfälle."},
        {act + "LOADCASES\n 2\n 5 0 1 0 'A'\n 6 0 1 0 'B'\nADDLOADS\n", "Lesefehler: 3. Lastfall: ADDLOADS."},
        {act + "LOADCASES\n 1\n 5 0 1 'A'\n", "Lesefehler: 1. Lastfall."},
        {act + box + "LOADCASES\n 1\n 5 0 1 0 'A'\n", "Lesefehler: 1. Lastfall: Lastfallgruppe."},
        {act + "LOADCASES\n 1\n 5 0 7 0 'A'\n", "Fehler: 1. Lastfall: Einwirkung 7 existiert nicht."},
        {act + box + "LOADCASES\n 1\n 5 0 1 0 'A' 5\n",
         "Fehler: 1. Lastfall: 5. Lastfallgruppe in Einwirkung 1 existiert nicht."},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        EXPECT_EQ(0, read(c.text)) << c.message;
        EXPECT_EQ(nullptr, group);
        EXPECT_EQ(1, plat_journal_find("PRINT", nullptr)) << c.message;
        EXPECT_EQ(1, plat_journal_find("PRINT", c.message)) << c.message;
    }
}

// Every number of the action sections is one whole number as a whole: a
// count or field with a letter, a real, a value beyond 32 bits or a field
// the line lacks is a read error naming the section, the line (counted from
// the first line of the text) and the text read, never a value taken in part.
TEST_F(ActionSections, FieldsThatAreNoWholeNumberNameSectionLineAndText)
{
    const std::string act = "EINWIRK\n 1\n 1 0 0 0 'G'\n";
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"EINWIRK\n 1O\n 1 0 0 0 'G'\n",
         "Lesefehler: Anzahl Einwirkungen. Abschnitt EINWIRK, Zeile 2: \"1O\" ist keine ganze Zahl."},
        {"EINWIRK\n 1\n 1 1.5 0 0 'G'\n",
         "Lesefehler: 1. Einwirkung. Abschnitt EINWIRK, Zeile 3: \"1.5\" ist keine ganze Zahl."},
        {"EINWIRK\n 1\n 1 0 0 0 'G' 1 x 2 3 4\n",
         "Lesefehler: 1. Einwirkung: Erweiterung. Abschnitt EINWIRK, Zeile 3: \"x\" ist keine ganze Zahl."},
        {act + "LOADBOXES\n 1\n 0 0 1 99999999999 'B'\n",
         "Lesefehler: 1. Lastfallgruppe. Abschnitt LOADBOXES, Zeile 6: \"99999999999\" ist keine ganze Zahl."},
        {act + "LOADBOXES\n 1\n 0 0 1 0 B\n",
         "Lesefehler: 1. Lastfallgruppe: Name in Apostrophen fehlt. Abschnitt LOADBOXES, Zeile 6."},
        {act + "LOADCASES\n 1O\n 5 0 1 0 'A'\n",
         "Lesefehler: Anzahl Lastfälle. Abschnitt LOADCASES, Zeile 5: \"1O\" ist keine ganze Zahl."},
        {act + "LOADCASES\n 2\n 5 0 1 0 'A'\n 6 0 nan 0 'B'\n",
         "Lesefehler: 2. Lastfall. Abschnitt LOADCASES, Zeile 7: \"nan\" ist keine ganze Zahl."},
        {act + "LOADCASES\n 1\n 5 28 1 0 'A'\n",
         "Lesefehler: 1. Lastfall: Art 28 liegt nicht in 0 bis 27. Abschnitt LOADCASES, Zeile 6."},
        // A name missing at the end of its line: the line of the item is
        // named, not the next one that the search for the apostrophe reached.
        {act + "LOADCASES\n 1\n 5 0 1 0\n",
         "Lesefehler: 1. Lastfall: Name in Apostrophen fehlt. Abschnitt LOADCASES, Zeile 6."},
        {act + "LOADCASES\n 1\n 5 0 1 0\n#NACHWEISE\n",
         "Lesefehler: 1. Lastfall: Name in Apostrophen fehlt. Abschnitt LOADCASES, Zeile 6."},
        {"EINWIRK\n 1\n 1 0 0 0\n\nLOADCASES\n",
         "Lesefehler: 1. Einwirkung: Name in Apostrophen fehlt. Abschnitt EINWIRK, Zeile 3."},
        {act + "LOADBOXES\n 1\n 0 0 1 0\n 0 0 1 0 'B'\n",
         "Lesefehler: 1. Lastfallgruppe: Name in Apostrophen fehlt. Abschnitt LOADBOXES, Zeile 6."},
        {act + "LOADCASES\n 1\n 5 0 1 0 'A'\nADDLOADS\n -2147483649\n",
         "Lesefehler: 2. Lastfall: ADDLOADS. Abschnitt ADDLOADS, Zeile 8: \"-2147483649\" ist keine ganze Zahl."},
        {act + "LOADCASES\n 1\n 5 0 1 0 'A'\nADDLOADS\n 1\n 6 0 1",
         "Lesefehler: 1. Lastfall. Abschnitt ADDLOADS, Zeile 9: Dateiende statt einer Zahl."},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        EXPECT_EQ(0, read(c.text)) << c.message;
        EXPECT_EQ(nullptr, group);
        EXPECT_EQ(1, plat_journal_find("PRINT", nullptr)) << c.message;
        EXPECT_EQ(1, plat_journal_find("PRINT", c.message)) << c.message;
    }
}

// Whichever allocation fails, the reader shows one message, frees all it
// built and leaves the caller's variable null; the creation failures name
// their line.
TEST_F(ActionSections, FailingAllocationsLeaveNothingBehind)
{
    const std::string text = "EINWIRK\n 2\n 1 0 0 0 'G'\n 2 1 0 0 'Q'\n"
                             "LOADBOXES\n 2\n 1 0 2 0 'B'\n 0 0 2 1 'C'\n"
                             "LOADCASES\n 2\n 5 0 1 0 'A' 0\n 6 0 2 0 'B' 2\n"
                             "ADDLOADS\n 1\n 7 3 2 0 'Z' 1\n";
    const long before = MemFail_Live();
    bool first_failure = true;
    int internal = 0, memory = 0;
    int k = 1;
    for (;; ++k) {
        plat_journal_clear();
        MemFail_Arm(k);
        int r = read(text);
        bool hit = MemFail_Hit();
        MemFail_Arm(0);
        if (!hit) {
            EXPECT_EQ(1, r);
            break;
        }
        EXPECT_EQ(0, r) << k;
        EXPECT_EQ(nullptr, group);
        EXPECT_EQ(before, MemFail_Live()) << k;
        EXPECT_EQ(1, plat_journal_find("PRINT", nullptr)) << k;
        if (first_failure) {
            EXPECT_EQ(1, plat_journal_find("PRINT", "Fehler beim Erzeugen der Einwirkungsgruppe"));
        }
        first_failure = false;
        internal += plat_journal_find("PRINT", "Interner Fehler: ");
        memory += plat_journal_find("PRINT", "Lesefehler: Speicher Lastfallgruppen.");
    }
    EXPECT_GT(k, 10);
    EXPECT_GT(internal, 3);  // actions, groups and load cases each fail somewhere
    EXPECT_EQ(1, memory);
}

TEST_F(ActionSections, CallersGroupIsReplacedAndNullStreamFails)
{
    ASSERT_EQ(1, read("EINWIRK\n 1\n 1 0 0 0 'G'\n"));
    ASSERT_NE(nullptr, group);
    const long live = MemFail_Live();
    EXPECT_EQ(0, Read_Einwirkungen(nullptr, &group));
    EXPECT_EQ(nullptr, group);
    EXPECT_LT(MemFail_Live(), live);
}

}  // namespace
