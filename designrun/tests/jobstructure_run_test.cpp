// End-to-end runs of the sample jobs with the structure of the job file
// damaged by one edit: a block or section written twice, lines that no
// section reads, fields behind a counted section, a design point on a member
// that does not exist or outside its member. Each is refused before the
// analysis (5001, exit code 3, the reason on standard error and in .ERF) or
// warned (STAT 2, the warning on standard error and in the design protocol);
// none passes as done.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/plat_os.h"

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

std::string sample(const char* name) { return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN"); }

// The job with the first `from` replaced by `to` (empty when `from` is not
// in it, which fails the case).
std::string edited(const char* name, const std::string& from, const std::string& to)
{
    std::string job = sample(name);
    const size_t at = job.find(from);
    if (at == std::string::npos) return std::string();
    return job.replace(at, from.size(), to);
}

// The line (1-based) on which the n-th (from 1) occurrence of `text` begins.
int line_of(const std::string& job, const std::string& text, int n = 1)
{
    size_t at = std::string::npos;
    for (int k = 0; k < n; ++k) at = job.find(text, at == std::string::npos ? 0 : at + 1);
    int line = 1;
    for (size_t i = 0; i < at && i < job.size(); ++i) line += job[i] == '\n';
    return line;
}

// The text as the terminal shows it (the literals of this file are CP850).
std::string utf8(const std::string& cp850)
{
    FILE* f = std::tmpfile();
    if (!f) return cp850;
    plat_fputs_utf8(cp850.c_str(), f);
    std::rewind(f);
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;) out += char(c);
    std::fclose(f);
    return out;
}

class JobStructure : public frametest::ScratchDir {
protected:
    // Runs noxa on the job; standard output to out.txt, standard error to
    // err.txt. Returns the exit code (-1 when it did not exit).
    int run(const std::string& job)
    {
        write_file("TANKXXNX.EIN", job);
        const pid_t pid = fork();
        if (pid == 0) {
            if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) _exit(127);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execl(NOXA_EXE, NOXA_EXE, "TANK", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    // The run refused the job before the analysis with 5001 and `why`, on
    // standard error (UTF-8) and behind the record in .ERF (code page 850).
    void expect_refused(const std::string& job, const std::string& why)
    {
        ASSERT_FALSE(job.empty());
        EXPECT_EQ(run(job), 3) << read_file("err.txt");
        EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 3\n");
        const std::string erf = read_file("TANK.ERF");
        EXPECT_NE(erf.find("5001"), std::string::npos) << erf;
        EXPECT_NE(erf.find(why), std::string::npos) << erf;
        EXPECT_NE(read_file("err.txt").find(utf8(why)), std::string::npos) << read_file("err.txt");
        EXPECT_FALSE(fs::exists("TANKlast.xtr"));
    }
    // The run went through with warnings: STAT 2, exit code 0, the warning
    // in the design protocol and on standard error.
    void expect_warned(const std::string& job, int number, const std::string& text)
    {
        ASSERT_FALSE(job.empty());
        EXPECT_EQ(run(job), 0) << read_file("err.txt");
        EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 2\n");
        const std::string nw = read_file("TANKnw.erf");
        EXPECT_NE(nw.find("#NO -" + std::to_string(number) + "  " + text), std::string::npos) << nw;
        EXPECT_NE(read_file("err.txt").find(utf8("Warnung " + std::to_string(number) + ": " + text)), std::string::npos)
            << read_file("err.txt");
    }
};

// Item 2: a block or section appended to correct the job would be computed
// with the old values: refused, naming both lines.
TEST_F(JobStructure, BlockOrSectionWrittenTwiceIsRefused)
{
    std::string job = edited("tank", "SCHLUSS", "ABSC\n 1 1 4  0.0 10.0 3.0 0.0 L\n -1\nSCHLUSS");
    expect_refused(job, "Fehler: Block ABSC steht zweimal in der Eingabedatei: Zeile " +
                            std::to_string(line_of(job, "ABSC")) + " \"ABSC\" und Zeile " +
                            std::to_string(line_of(job, "ABSC", 2)) + " \"ABSC\"; nur der erste würde gelesen.");
    job = sample("tankcheck") + "BEAMBEM_PROPS\n 1\n 1 0 0 0  6.0 0.25 0.25  0.0 0.0 0.0 0.0\n 0 0\n";
    expect_refused(job, "Fehler: Abschnitt BEAMBEM_PROPS steht zweimal in der Eingabedatei: Zeile " +
                            std::to_string(line_of(job, "BEAMBEM_PROPS")) + " \"BEAMBEM_PROPS\" und Zeile " +
                            std::to_string(line_of(job, "BEAMBEM_PROPS", 2)) +
                            " \"BEAMBEM_PROPS\"; nur der erste würde gelesen.");
}

// Item 1 in the analysis part: a load written behind the end line of ABSC
// would be lost: refused, naming both lines.
TEST_F(JobStructure, LoadBehindTheEndOfItsBlockIsRefused)
{
    const std::string job = edited("tank", " -1\nSCHLUSS", " -1\n 1 1 4  0.0 10.0 3.0 0.0 L\nSCHLUSS");
    const int at = line_of(job, " 1 1 4  0.0 10.0 3.0");
    expect_refused(job, "Lesefehler: Block ABSC, Zeile " + std::to_string(at) +
                            " \" 1 1 4  0.0 10.0 3.0 0.0 L\": die Zeile steht hinter dem Ende des Blocks (Zeile " +
                            std::to_string(at - 1) + " \" -1\") und würde nicht gelesen.");
}

// Item 1 and the misspelt design block: lines that no section reads are
// warned with their line (5011, STAT 2).
TEST_F(JobStructure, LinesNoSectionReadsAreWarned)
{
    const std::string known =
        "\" ist kein bekannter Abschnitt (bekannt: PROG-ID, BEAMBEM_PROPS, GROUPS, NACHWEISPUNKTE, EINWIRK, "
        "LOADBOXES, LOADCASES, ADDLOADS, #NACHWEISE, 2DETAILPOINTS, 4DETAILPOINTS); die Zeilen ";
    // The design point's key misspelt: no detail document would be written.
    std::string job = edited("tankcheck", "NACHWEISPUNKTE\n", "NACHWEISPUNKT\n");
    int at = line_of(job, "NACHWEISPUNKT\n");
    expect_warned(job, 5011,
                  "Zeile " + std::to_string(at) + " \"NACHWEISPUNKT" + known + std::to_string(at) + " bis " +
                      std::to_string(at + 5) + " werden nicht gelesen.");
    // The check section's key misspelt in a job without design data: the
    // type-4 check would vanish.
    job = edited("tankcomb", "#NACHWEISE\n", "#NACHWIESE\n");
    at = line_of(job, "#NACHWIESE");
    expect_warned(job, 5011, "Zeile " + std::to_string(at) + " \"#NACHWIESE" + known + std::to_string(at) + " bis ");
}

// Item 1: fields behind the counted lines of a section, and item 3: a design
// point or detail line on a member that does not exist, are read errors
// naming the line.
TEST_F(JobStructure, CountsThatDoNotMatchTheirLinesAndUnknownMembersAreRefused)
{
    // The count line of the kind-1 points doubled in examples/tankcheck: the
    // detail point would become one of kind 3.
    std::string job = edited("tankcheck", "NACHWEISPUNKTE\n 0\n", "NACHWEISPUNKTE\n 0\n 0\n");
    expect_refused(job, "Lesefehler: Anzahl Nachweispunkte: Felder übrig. Abschnitt NACHWEISPUNKTE, Zeile " +
                            std::to_string(line_of(job, "NACHWEISPUNKTE") + 6) +
                            ": \"0\" steht hinter den Werten des Abschnitts.");
    // A load case beyond the count of LOADCASES.
    job = edited("tankcheck", "LOADCASES\n 2\n", "LOADCASES\n 1\n");
    expect_refused(job, "Lesefehler: Anzahl Lastfälle 1: Felder übrig. Abschnitt LOADCASES, Zeile " +
                            std::to_string(line_of(job, "LOADCASES") + 3) +
                            ": \"2\" steht hinter den Werten des Abschnitts.");
    // A check behind the closing 0 would be dropped.
    job = edited("tankcheck", " 1 -1\n 0\n", " 1 -1\n 0\n 2\n 4 0 0 0 'Zwei' 0\n /\n /\n 0\n");
    expect_refused(job, "Lesefehler: Felder hinter der abschließenden 0. Abschnitt #NACHWEISE, Zeile " +
                            std::to_string(line_of(job, " 2\n 4 0 0 0")) +
                            ": \"2\" steht hinter den Werten des Abschnitts.");
    // The detail point on member 3 of 1, and the design point on member 0.
    job = edited("tankcheck", "\n 1 0.0 18 ", "\n 3 0.0 18 ");
    expect_refused(job, "Lesefehler: 1. Detailpunkt: Stab 3 existiert nicht. Abschnitt 2DETAILPOINTS, Zeile " +
                            std::to_string(line_of(job, " 3 0.0 18 ")) + ".");
    job = edited("tankcheck", " 1\n 1 0.0\n", " 1\n 0 0.0\n");
    expect_refused(job, "Lesefehler: 1. Nachweispunkt der Art 2: Stab 0 existiert nicht. Abschnitt "
                        "NACHWEISPUNKTE, Zeile " + std::to_string(line_of(job, " 0 0.0\n")) + ".");
}

// A design point outside its member (s = 35 m on the 6 m wall): the design
// takes the member's end; warned with member, point and length (5016).
TEST_F(JobStructure, DesignPointOutsideItsMemberIsWarned)
{
    const std::string job = edited("tankcheck", " 1\n 1 0.0\n", " 1\n 1 35\n");
    expect_warned(job, 5016,
                  "Stab 1: 1. Nachweispunkt der Art 2 bei s = 35 m liegt außerhalb des Stabes der Länge 6 m; die "
                  "Bemessung nimmt den nächsten Stabpunkt, s = 6 m. Abschnitt NACHWEISPUNKTE, Zeile " +
                      std::to_string(line_of(job, " 1 35\n")) + ".");
}

// Data that one changed line would drop under STAT 1: a node supported
// twice, an object line without its kind, a field behind a collective row,
// PROG-ID without its version, a file cut inside a name, switches behind a
// detail line's own count, the line SCHLUSS lost before a misspelt design
// key (refused, naming the line); a detail line whose member has no detail
// point (warned).
// Refused: exit code 3, STAT 3, the error number and the message in .ERF.
TEST_F(JobStructure, DataThatWouldBeDroppedIsRefusedNamingTheLine)
{
    std::string without_schluss = edited("tankrc", "SCHLUSS \n", "");
    const size_t key = without_schluss.find("2DETAILPOINTS");
    if (key != std::string::npos) without_schluss.replace(key, 13, "2DETAILPOINT");
    const struct {
        const char* name;
        std::string job;
        const char* number;
        std::string text;
    } cases[] = {
        // A clamped base would become free in two directions.
        {"node twice in FEST", edited("tankrc", " 1  -1.0  -1.0  -1.0\n", " 1  -1.0  -1.0  -1.0\n 1  0.0  -1.0  0.0\n"),
         "5001",
         "Fehler: Block FEST, Knoten 1 steht zweimal: Zeile 10 \" 1  -1.0  -1.0  -1.0\" und Zeile 11 \" 1  0.0  -1.0  "
         "0.0\"; die zweite Zeile würde die erste ersetzen."},
        // The rule-based check behind the cut name would be gone.
        {"file cut inside its last name", [] {
             std::string job = sample("tankrules");
             return job.substr(0, job.find("'Winddruck'") + 4);
         }(),
         "5001",
         "Lesefehler: 3. Lastfall: die Datei endet im Namen, vor seinem schließenden Apostroph (sie ist "
         "abgeschnitten)."},
        // An object line cut to its member number, a field behind its kind.
        {"object line without its kind", edited("tankrc", " 1 1.5 1.0\n 1 -1\n", " 1 1.5 1.0\n 1\n"), "5001",
         "Lesefehler: Nachweis 1: 1. Nachweisobjekt (Stab 1): die Objektart fehlt. Abschnitt #NACHWEISE, Zeile 56"},
        {"a field behind the object kind", edited("tankrc", " 1 1.5 1.0\n 1 -1\n", " 1 1.5 1.0\n 1 -1 2\n"), "5001",
         "Lesefehler: Nachweis 1: 1. Nachweisobjekt (Stab 1): \"2\" steht hinter der Objektart. Abschnitt "
         "#NACHWEISE, Zeile 56"},
        // A field behind a collective row would be dropped.
        {"x behind a collective row", edited("tankrc", " 1 1.5 1.0\n", " 1 1.5 1.0 x\n"), "5001",
         "Lesefehler: Nachweis 1: Lastkollektiv 1, 1. Zeile: \"x\" steht hinter dem letzten Wert der Zeile. Abschnitt "
         "#NACHWEISE, Zeile 55"},
        // The version line of PROG-ID lost: the version would become 1.0.
        {"PROG-ID without its version", edited("tankrc", " V2.00\n", ""), "5001",
         "Lesefehler: die Zeile der Version (V und die Version, z. B. \" V2.00\") fehlt oder ist keine. Abschnitt "
         "PROG-ID, Zeile 27"},
        // Switches behind the count of the line, and a count above 18.
        {"a switch behind the count", edited("tankrc", " 2 1 1 1 0\n", " 2 1 1 1 0 1\n"), "5001",
         "Lesefehler: 1. Detailpunkt: \"1\" steht hinter den 18 Schaltern, die die Zeile zählt. Abschnitt "
         "2DETAILPOINTS, Zeile 75."},
        {"a count of 19", edited("tankrc", " 1 0.0 18 1", " 1 0.0 19 1"), "5001",
         "Lesefehler: 1. Detailpunkt: mehr als 18 Schalter. Abschnitt 2DETAILPOINTS, Zeile 75."},
        // Without SCHLUSS the misspelt key of the detail section would pass.
        {"SCHLUSS deleted before a misspelt key", without_schluss,
         "1509",
         "Lesefehler: Zeile 24 \"PROG-ID\": vor dem ersten Abschnitt der Bemessung fehlt die Zeile SCHLUSS, die die "
         "Blöcke der Berechnung abschließt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.job.empty());
        fs::remove("TANK.ERF");
        EXPECT_EQ(run(c.job), 3) << read_file("err.txt");
        EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 3\n");
        const std::string erf = read_file("TANK.ERF");
        EXPECT_NE(erf.find(c.number), std::string::npos) << erf;
        EXPECT_NE(erf.find(c.text), std::string::npos) << erf;
    }
}

// A detail line whose member has no design point of kind 2 shows nothing:
// warned with its line (the two points of the wall given as kind 3).
TEST_F(JobStructure, DetailLineWithoutItsDesignPointIsWarned)
{
    const std::string job = edited("tankrc", "NACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 3.0\n 0\n 0\n",
                                   "NACHWEISPUNKTE\n 0\n 0\n 2\n 1 0.0\n 1 3.0\n 0\n");
    ASSERT_FALSE(job.empty());
    EXPECT_EQ(run(job), 0) << read_file("err.txt");
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 2\n");
    const std::string nw = read_file("TANKnw.erf");
    EXPECT_NE(nw.find("#NO -5018  Abschnitt 2DETAILPOINTS, Zeile 75 \" 1 0.0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 "
                      "0\": Stab 1 hat keinen Nachweispunkt der Art 2 in NACHWEISPUNKTE; die Zeile gibt keinen "
                      "Detailtext."),
              std::string::npos)
        << nw;
    // The sample itself shows its point and warns nothing of it.
    fs::remove("TANKnw.erf");
    fs::remove("TANKNWLB.DAD");
    EXPECT_EQ(run(sample("tankrc")), 0);
    EXPECT_EQ(read_file("TANKnw.erf").find("5018"), std::string::npos);
    EXPECT_TRUE(fs::exists("TANKNWLB.DAD"));
}

}  // namespace
