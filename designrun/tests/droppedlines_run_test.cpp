// End-to-end runs of the design samples with one line changed so that, read
// as before, its data would be dropped under STAT 1: a node supported twice,
// a job file cut inside a name, switches behind a detail line's own count, a
// detail line whose member has no detail point, the line SCHLUSS lost before
// a misspelt design key. Each is refused naming the line (STAT 3) or warned
// naming it (STAT 2).
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

std::string sample(const char* name) { return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN"); }

// The sample with the first `from` replaced by `to` (empty when `from` is
// not in it, which fails the case).
std::string edited(const char* name, const std::string& from, const std::string& to)
{
    std::string job = sample(name);
    const size_t at = job.find(from);
    if (at == std::string::npos) return std::string();
    return job.replace(at, from.size(), to);
}

class DroppedLines : public frametest::ScratchDir {
protected:
    // Runs noxa on the job; standard output and error to files. Returns the
    // exit code (-1 when it did not exit).
    int run(const std::string& job)
    {
        for (const char* f : {"TANK.ERF", "TANK.RTI", "TANKnw.erf", "TANKnw.rti", "TANKNWLB.DAD"}) fs::remove(f);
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
};

// Refused: exit code 3, STAT 3, the error number and the message in .ERF.
TEST_F(DroppedLines, DataThatWouldBeDroppedIsRefusedNamingTheLine)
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
        EXPECT_EQ(run(c.job), 3) << read_file("err.txt");
        EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 3\n");
        const std::string erf = read_file("TANK.ERF");
        EXPECT_NE(erf.find(c.number), std::string::npos) << erf;
        EXPECT_NE(erf.find(c.text), std::string::npos) << erf;
    }
}

// A detail line whose member has no design point of kind 2 shows nothing:
// warned with its line (the two points of the wall given as kind 3).
TEST_F(DroppedLines, DetailLineWithoutItsDesignPointIsWarned)
{
    const std::string job = edited("tankrc", "NACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 3.0\n 0\n 0\n",
                                   "NACHWEISPUNKTE\n 0\n 0\n 2\n 1 0.0\n 1 3.0\n 0\n");
    ASSERT_FALSE(job.empty());
    EXPECT_EQ(run(job), 0) << read_file("err.txt");
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 2\n");
    const std::string nw = read_file("TANKnw.erf");
    EXPECT_NE(nw.find("#NO -5017  Abschnitt 2DETAILPOINTS, Zeile 75 \" 1 0.0 18 1 1 1 1 1 1 1 1 0 1 1 1 1 2 1 1 1 "
                      "0\": Stab 1 hat keinen Nachweispunkt der Art 2 in NACHWEISPUNKTE; die Zeile gibt keinen "
                      "Detailtext."),
              std::string::npos)
        << nw;
    // The sample itself shows its point and warns nothing of it.
    EXPECT_EQ(run(sample("tankrc")), 0);
    EXPECT_EQ(read_file("TANKnw.erf").find("5017"), std::string::npos);
    EXPECT_TRUE(fs::exists("TANKNWLB.DAD"));
}

}  // namespace
