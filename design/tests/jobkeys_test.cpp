// Tests of the structure of the job file as the read before the analysis
// checks it: a block or section written twice is refused with both lines; a
// line of the design part that no section reads is warned (5011) with its
// line; a counted section whose lines do not match its count, a design point
// or detail line on a member that does not exist are read errors; a design
// point or detail line outside its member is warned (5016).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "design/designdata.h"
#include "design/jobkeys.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "design/tests/dsgtest.h"
#include "platform/plat_test.h"

namespace {

class JobKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Design_Data_Store();
        Set_Nachweis_Fatal_Stop(nullptr);
    }
    void TearDown() override
    {
        Reset_Design_Data_Store();
        Reset_Nachweis_Error();
    }
    int load(const std::string& text)
    {
        Reset_Nachweis_Error();
        plat_test_reset();
        plat_echo(false);
        std::remove(job.path("JBnw.erf").c_str());
        std::remove(job.path("JBnw.rti").c_str());
        job.write("JBXXNX.EIN", text);
        const std::string prefix = job.dir + "/JB";
        return Read_Design_Data(prefix.c_str(), static_cast<int>(prefix.size()));
    }
    std::string protocol() { return job.read("JBnw.erf"); }
    JobDir job;
};

// A line gives no value when it holds nothing but white space and commas up
// to its end or up to a "/" (a remark); one value before the "/" is a line.
TEST(JobLine, ALineWithoutAValueIsBlankOrARemarkAloneOrCommasAlone)
{
    const struct {
        const char* line;
        bool no_value;
    } cases[] = {
        {"", true},
        {"   \t\r", true},
        {" /", true},
        {"/", true},
        {" / Ende", true},
        {" / Schnee folgt 6,0 1 2 'x'", true},
        {" ,", true},
        {" ,, ,\t", true},
        {" , / Wasser", true},
        {" 3*", true},
        {" 2*, 1* / x", true},
        {" 3*0.0", false},
        {" 0*", false},
        {" 3 *", false},
        {" *", false},
        {" 0", false},
        {" 0 /", false},
        {" ,5", false},
        {" , 1", false},
        {"x /", false},
        {" '/'", false},
        {" -1", false},
        {"ABSC", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Job_Line_Has_No_Value(c.line), c.no_value) << '"' << c.line << '"';
}

// The field reader of the design sections passes over the lines that give
// no value as over blank lines, also in front of the next key; a "/" behind
// a value on the line where the next value is due stays a field (refused as
// no number), and so does a line whose first field begins with a comma.
TEST(JobLine, TheSectionFieldReaderPassesOverLinesWithoutAValue)
{
    auto with_file = [](const std::string& text, const std::function<void(FILE*)>& use) {
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::rewind(f);
        use(f);
        std::fclose(f);
    };
    with_file("/ Kopf\n 1\n /\n / Ende 6,0\n ,\n\t, / x\n 2\n", [](FILE* f) {
        int a = 0, b = 0;
        EXPECT_EQ(Read_Section_Int(f, &a, nullptr), 1);
        EXPECT_EQ(Read_Section_Int(f, &b, nullptr), 1);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(Section_Line_Number(f), 7);
    });
    with_file(" 1 / Biegung\n 41\n", [](FILE* f) {
        int a = 0, b = 0;
        SectionField field = {};
        EXPECT_EQ(Read_Section_Int(f, &a, nullptr), 1);
        EXPECT_EQ(Read_Section_Int(f, &b, &field), 0);
        EXPECT_STREQ(field.text, "/");
        EXPECT_EQ(Section_Line_Number(f), 1);
    });
    with_file(" 1\n ,5\n", [](FILE* f) {
        int a = 0;
        SectionField field = {};
        EXPECT_EQ(Read_Section_Int(f, &a, nullptr), 1);
        EXPECT_EQ(Read_Section_Int(f, &a, &field), 0);
        EXPECT_STREQ(field.text, ",5");
    });
    // Behind the last value: a remark alone and the next key, or a value.
    with_file(" 3\n / Ende\n ,\nGROUPS\n", [](FILE* f) {
        int a = 0;
        EXPECT_EQ(Read_Section_Int(f, &a, nullptr), 1);
        EXPECT_EQ(Check_Section_End(f, nullptr), 1);
        char key[8] = {};
        EXPECT_EQ(std::fread(key, 1, 6, f), 6u);
        EXPECT_STREQ(key, "GROUPS");
    });
    with_file(" 3\n / Ende\n 4\n", [](FILE* f) {
        int a = 0;
        SectionField field = {};
        EXPECT_EQ(Read_Section_Int(f, &a, nullptr), 1);
        EXPECT_EQ(Check_Section_End(f, &field), 0);
        EXPECT_STREQ(field.text, "4");
        EXPECT_EQ(field.result, SECTION_FIELD_LEFT);
        EXPECT_EQ(Section_Line_Number(f), 3);
    });
}

// An analysis part of 13 lines (line 13 is "SCHLUSS"), then the design part
// from line 14: one member of 8 m without design data, one action, two load
// cases, one check of type 4 over the member.
const std::string kAnalysis = "AUFT\n Test\nALLG\n 0 1 2\nKOOR\n 1 0.0 5.0\n 2 8.0 5.0\n -1\nSYST\n 1 'W'\n"
                              "ABSC\n -1\nSCHLUSS\n";
const std::string kMembers = "BEAMBEM_PROPS\n 1\n 1 0 0 0 8.0 0.3 0.3 0 0 0 0\n 0 0\nGROUPS\n 0\n";  // 14..19
const std::string kPoints = "NACHWEISPUNKTE\n 0\n 1\n 1 4.0\n 0\n 0\n";                                   // 20..25
const std::string kActions = "EINWIRK\n 1\n 1 1 0 0 'Q'\nLOADCASES\n 2\n 1 0 1 0 'A'\n 2 0 1 0 'B'\n";  // 26..32
const std::string kChecks = "#NACHWEISE\n 1 4 1 0 1 'Huelle' 0\n 1.0\n 0\n 1 1 1 'E' 0\n"
                            " 1 1.0 1.0 1.5 0.0\n 1 -1\n 0\n";                                            // 33..40
const std::string kDetails = "2DETAILPOINTS\n 0\n 1\n 1 4.0 2 1 1\n";                                     // 41..44

std::string sample() { return kAnalysis + kMembers + kPoints + kActions + kChecks + kDetails; }

std::string replaced(std::string job, const std::string& from, const std::string& to)
{
    const size_t at = job.find(from);
    if (at != std::string::npos) job.replace(at, from.size(), to);
    return job;
}

TEST_F(JobKeys, SampleReadsWithoutMessage)
{
    ASSERT_EQ(1, load(sample()));
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
    EXPECT_EQ("<missing>", protocol());
    EXPECT_EQ(2, Get_Lastfall_Anzahl_Gesamt(Get_Design_Data_Store()->actions));
    // A job title that begins with the key of its own block is no second key.
    ASSERT_EQ(1, load(replaced(sample(), " Test\n", "AUFTRAG 17\n")));
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
}

// Every reader takes the first line of its key: a second one is refused,
// naming both lines.
TEST_F(JobKeys, KeyWrittenTwiceIsRefusedWithBothLines)
{
    const std::string base = sample();
    const struct {
        std::string job;
        const char* message;
    } cases[] = {
        // A block of the analysis part appended after a correction.
        {replaced(base, "SCHLUSS\n", "ABSC\n 1 1 4 0.0 10.0 6.0 0.0 L\n -1\nSCHLUSS\n"),
         "Fehler: Block ABSC steht zweimal in der Eingabedatei: Zeile 11 \"ABSC\" und Zeile 13 \"ABSC\"; nur der "
         "erste würde gelesen."},
        {replaced(base, "SYST\n", "KOORDINATEN\n 1 0.0 4.0\nSYST\n"),
         "Fehler: Block KOOR steht zweimal in der Eingabedatei: Zeile 5 \"KOOR\" und Zeile 9 \"KOORDINATEN\"; nur der "
         "erste würde gelesen."},
        {replaced(base, "SCHLUSS\n", "SYST\n 1 'W'\nSCHLUSS\n"),
         "Fehler: Block SYST steht zweimal in der Eingabedatei: Zeile 9 \"SYST\" und Zeile 13 \"SYST\"; nur der erste "
         "würde gelesen."},
        // Design sections, anywhere in the file.
        {base + kMembers,
         "Fehler: Abschnitt BEAMBEM_PROPS steht zweimal in der Eingabedatei: Zeile 14 \"BEAMBEM_PROPS\" und Zeile 45 "
         "\"BEAMBEM_PROPS\"; nur der erste würde gelesen."},
        {base + kChecks,
         "Fehler: Abschnitt #NACHWEISE steht zweimal in der Eingabedatei: Zeile 33 \"#NACHWEISE\" und Zeile 45 "
         "\"#NACHWEISE\"; nur der erste würde gelesen."},
        {base + "EINWIRK-2003\n 1\n",
         "Fehler: Abschnitt EINWIRK steht zweimal in der Eingabedatei: Zeile 26 \"EINWIRK\" und Zeile 45 "
         "\"EINWIRK-2003\"; nur der erste würde gelesen."},
        {base + "2DETAILPOINTS\n 0\n 0\n",
         "Fehler: Abschnitt 2DETAILPOINTS steht zweimal in der Eingabedatei: Zeile 41 \"2DETAILPOINTS\" und Zeile 45 "
         "\"2DETAILPOINTS\"; nur der erste würde gelesen."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, load(c.job)) << c.message;
        EXPECT_STREQ(c.message, Last_Design_Read_Error());
        EXPECT_EQ(1, plat_journal_find("PRINT", c.message)) << c.message;
    }
}

// Lines of the design part that no section reads: a key misspelt, an unknown
// block, "ADDLOADS" without "LOADCASES", text between sections. The job
// loads; each run of unread lines is one warning 5011 with its first line,
// its text and its last line, in the design protocol and on the message
// output.
TEST_F(JobKeys, LinesNoSectionReadsAreWarned)
{
    const std::string base = sample();
    const std::string known =
        " ist kein bekannter Abschnitt (bekannt: PROG-ID, BEAMBEM_PROPS, GROUPS, NACHWEISPUNKTE, EINWIRK, LOADBOXES, "
        "LOADCASES, ADDLOADS, #NACHWEISE, 2DETAILPOINTS, 4DETAILPOINTS)";
    const struct {
        std::string job;
        std::string text;
    } cases[] = {
        // A misspelt key: the detail document would vanish.
        {replaced(base, "NACHWEISPUNKTE\n", "NACHWEISPUNKT\n"),
         "Zeile 20 \"NACHWEISPUNKT\"" + known + "; die Zeilen 20 bis 25 werden nicht gelesen."},
        {replaced(base, "2DETAILPOINTS\n", "2DETAILPOINT\n"),
         "Zeile 41 \"2DETAILPOINT\"" + known + "; die Zeilen 41 bis 44 werden nicht gelesen."},
        // The check section's key misspelt on a job without design data: the
        // type-4 check would vanish.
        {replaced(base, "#NACHWEISE\n", "#NACHWIESE\n"),
         "Zeile 33 \"#NACHWIESE\"" + known + "; die Zeilen 33 bis 40 werden nicht gelesen."},
        // An unknown block behind "SCHLUSS".
        {base + "LASTEN\n 1 2 3\n", "Zeile 45 \"LASTEN\"" + known + "; die Zeilen 45 bis 46 werden nicht gelesen."},
        {replaced(base, "LOADCASES\n 2\n 1 0 1 0 'A'\n 2 0 1 0 'B'\n", "ADDLOADS\n 1\n 1 0 1 0 'A'\n"),
         "Zeile 29 \"ADDLOADS\" beginnt den Abschnitt ADDLOADS, der nur hinter dem Abschnitt LOADCASES gelesen wird; "
         "die Zeilen 29 bis 31 werden nicht gelesen."},
        // Data between "SCHLUSS" and the first section.
        {replaced(base, "SCHLUSS\n", "SCHLUSS\n 5 5\n\n"),
         "Zeile 14 \" 5 5\" steht in keinem Abschnitt; die Zeile wird nicht gelesen."},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(1, load(c.job)) << c.text << "\n" << Last_Design_Read_Error();
        EXPECT_NE(protocol().find("#NO -5011  " + c.text + "\n"), std::string::npos) << c.text << "\n" << protocol();
        // The terminal gets the run's one STAT 2 line, not a line per warning.
        EXPECT_EQ(0, plat_journal_find("PRINT", ("Warnung 5011: " + c.text).c_str())) << c.text;
        EXPECT_EQ(std::string::npos, protocol().find("#NO -5011", protocol().find("#NO -5011") + 1)) << protocol();
    }
}

// The analysis part: behind the end line of a list block (a first value
// below 0) and behind the one line of ALLG, AUFT, SLBE no reader looks up to
// the next key. A number there (a load after the end line, an end line
// doubled) is refused before the analysis; a node of FEST twice too.
TEST_F(JobKeys, LinesBehindTheEndOfAnAnalysisBlock)
{
    const std::string base = sample();
    const struct {
        std::string job;
        const char* message;
    } refused[] = {
        {replaced(base, "ABSC\n -1\n", "ABSC\n -1\n 1 1 4 0.0 10.0 6.0 0.0 L\n"),
         "Lesefehler: Block ABSC, Zeile 13 \" 1 1 4 0.0 10.0 6.0 0.0 L\": die Zeile steht hinter dem Ende des Blocks "
         "(Zeile 12 \" -1\") und würde nicht gelesen."},
        {replaced(base, " -1\nSYST", " -1\n\n -1\nSYST"),
         "Lesefehler: Block KOOR, Zeile 10 \" -1\": die Zeile steht hinter dem Ende des Blocks (Zeile 8 \" -1\") und "
         "würde nicht gelesen."},
        {replaced(base, " 0 1 2\n", " 0 1 2\n 0 2 3\n"),
         "Lesefehler: Block ALLG, Zeile 5 \" 0 2 3\": die Zeile steht hinter dem Ende des Blocks (Zeile 4 \" 0 1 2\") "
         "und würde nicht gelesen."},
        // A blank line is no line of a block: the one line of ALLG is the
        // first that holds something.
        {replaced(base, " 0 1 2\n", "\n \t\n 0 1 2\n 0 2 3\n"),
         "Lesefehler: Block ALLG, Zeile 7 \" 0 2 3\": die Zeile steht hinter dem Ende des Blocks (Zeile 6 \" 0 1 2\") "
         "und würde nicht gelesen."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(0, load(c.job)) << c.message;
        EXPECT_STREQ(c.message, Last_Design_Read_Error());
    }
    // A node supported twice: the second line would replace the first.
    EXPECT_EQ(0, load(replaced(base, "SYST\n", "FEST\n 2 -1 -1 -1\n 1 0 0 -1\n 2 0 -1 0\n -1\nSYST\n")));
    EXPECT_STREQ("Fehler: Block FEST, Knoten 2 steht zweimal: Zeile 10 \" 2 -1 -1 -1\" und Zeile 12 \" 2 0 -1 0\"; die "
                 "zweite Zeile würde die erste ersetzen.",
                 Last_Design_Read_Error());
    ASSERT_EQ(1, load(replaced(base, "SYST\n", "FEST\n 2 -1 -1 -1\n 1 0 0 -1\n -1\nSYST\n")));
    // Other text there (a second title line), blank lines behind the end, a
    // list that runs into the next key without its end line, and an unknown
    // block are no concern of this check: the analysis reader refuses every
    // line that no reader takes.
    ASSERT_EQ(1, load(replaced(base, " Test\n", " Test\n zweite Zeile\n")));
    EXPECT_EQ("<missing>", protocol());
    ASSERT_EQ(1, load(replaced(base, " 0 1 2\n", "\n   \n 0 1 2\n")));
    EXPECT_EQ("<missing>", protocol());
    ASSERT_EQ(1, load(replaced(replaced(base, "ABSC\n -1\n", "ABSC\n -1\n\n  \n"), "SYST\n 1 'W'\n", "SYST\n 1 'W'\nXYZW\n 1 2\n")));
    EXPECT_EQ("<missing>", protocol());
}

// A counted section is read whole: a field behind its last counted line up to
// the next key is a read error naming the section, the line and the field.
TEST_F(JobKeys, FieldsBehindACountedSectionAreReadErrors)
{
    const std::string base = sample();
    const struct {
        std::string job;
        const char* message;
    } cases[] = {
        // An action and a load case beyond the count.
        {replaced(base, " 1 1 0 0 'Q'\n", " 1 1 0 0 'Q'\n 2 1 0 0 'W'\n"),
         "Lesefehler: Anzahl Einwirkungen 1: Felder übrig. Abschnitt EINWIRK, Zeile 29: \"2\" steht hinter den Werten "
         "des Abschnitts."},
        {replaced(base, "LOADCASES\n 2\n", "LOADCASES\n 1\n"),
         "Lesefehler: Anzahl Lastfälle 1: Felder übrig. Abschnitt LOADCASES, Zeile 32: \"2\" steht hinter den Werten "
         "des Abschnitts."},
        // A check behind the closing 0 would be dropped.
        {replaced(base, " 1 -1\n 0\n", " 1 -1\n 0\n 2 4 0 1 0 'Zwei' 0\n"),
         "Lesefehler: Felder hinter der abschließenden 0. Abschnitt #NACHWEISE, Zeile 41: \"2\" steht hinter den "
         "Werten des Abschnitts."},
        // A doubled count line shifts the lists of the design points: the
        // detail point would become one of kind 3.
        {replaced(base, "NACHWEISPUNKTE\n 0\n", "NACHWEISPUNKTE\n 0\n 0\n"),
         "Lesefehler: Anzahl Nachweispunkte: Felder übrig. Abschnitt NACHWEISPUNKTE, Zeile 26: \"0\" steht hinter den "
         "Werten des Abschnitts."},
        {replaced(base, "GROUPS\n 0\n", "GROUPS\n 0\n 0\n"),
         "Lesefehler: Anzahl Gruppen 0: Felder übrig. Abschnitt GROUPS, Zeile 20: \"0\" steht hinter den Werten des "
         "Abschnitts."},
        {base + " 1 2.0 2 1 1\n",
         "Lesefehler: Anzahl Detailpunkte 1: Felder übrig. Abschnitt 2DETAILPOINTS, Zeile 45: \"1\" steht hinter den "
         "Werten des Abschnitts."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(0, load(c.job)) << c.message;
        EXPECT_STREQ(c.message, Last_Design_Read_Error());
    }
}

// A design point or a detail line on a member that "BEAMBEM_PROPS" does not
// hold is a read error naming the line; one outside its member (s beyond
// 0..length) is warned (5016): the design takes the nearest station.
TEST_F(JobKeys, PointsOnAMemberThatDoesNotExistOrOutsideIt)
{
    const std::string base = sample();
    for (const char* member : {"3", "0", "-1"}) {
        const std::string m(member);
        EXPECT_EQ(0, load(replaced(base, " 1\n 1 4.0\n", " 1\n " + m + " 4.0\n"))) << m;
        EXPECT_EQ("Lesefehler: 1. Nachweispunkt der Art 2: Stab " + m +
                      " existiert nicht. Abschnitt NACHWEISPUNKTE, Zeile 23.",
                  std::string(Last_Design_Read_Error()));
        EXPECT_EQ(0, load(replaced(base, " 1 4.0 2 1 1\n", " " + m + " 4.0 2 1 1\n"))) << m;
        EXPECT_EQ("Lesefehler: 1. Detailpunkt: Stab " + m + " existiert nicht. Abschnitt 2DETAILPOINTS, Zeile 44.",
                  std::string(Last_Design_Read_Error()));
    }
    // The number of a kind-4 point is the node it marks, no member.
    ASSERT_EQ(1, load(replaced(base, " 1 4.0\n 0\n 0\n", " 1 4.0\n 0\n 1\n 8\n")));
    EXPECT_EQ(1, Get_Design_Data_Store()->points[1].kind == 4 ? 1 : 0);
    // s = 35 m on the member of 8 m, s = -1 m, and the ends themselves.
    const std::string outside = replaced(base, " 1\n 1 4.0\n", " 1\n 1 35\n");
    ASSERT_EQ(1, load(outside));
    const std::string text = "Stab 1: 1. Nachweispunkt der Art 2 bei s = 35 m liegt außerhalb des Stabes der Länge 8 m; "
                             "die Bemessung nimmt den nächsten Stabpunkt, s = 8 m. Abschnitt NACHWEISPUNKTE, Zeile 23.";
    EXPECT_NE(protocol().find("#NO -5016  " + text + "\n"), std::string::npos) << protocol();
    EXPECT_EQ(0, plat_journal_find("PRINT", ("Warnung 5016: " + text).c_str()));
    ASSERT_EQ(1, load(replaced(base, " 1 4.0 2 1 1\n", " 1 -1.0 2 1 1\n")));
    EXPECT_NE(protocol().find("#NO -5016  Stab 1: 1. Detailpunkt bei s = -1 m liegt außerhalb des Stabes der Länge "
                              "8 m; die Bemessung nimmt den nächsten Stabpunkt, s = 0 m. Abschnitt 2DETAILPOINTS, "
                              "Zeile 44.\n"),
              std::string::npos)
        << protocol();
    for (const char* s : {" 1 8.0\n", " 1 0.0\n"}) {
        ASSERT_EQ(1, load(replaced(base, " 1 4.0\n", s)));
        EXPECT_EQ("<missing>", protocol()) << s;
    }
}

}  // namespace
