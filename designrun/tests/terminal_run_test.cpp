// End-to-end runs of the sample jobs with the mistakes a new user makes, read
// from the terminal: a run that ends STAT 2 says on standard error how many
// warnings stand in which protocol and what the first one says; every stop
// names its cause there in words (with the line of the input file where it
// has one); the line of the annex conversion without VDAT is no failure.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const std::string kDone = "STAT 1\n";
const std::string kWarned = "STAT 2\n";
const std::string kAborted = "STAT 3\n";

std::string sample(const std::string& name, const std::string& prefix = "TANK")
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / (prefix + "XXNX.EIN"));
}

void replace(std::string& job, const std::string& from, const std::string& to)
{
    const size_t at = job.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    job.replace(at, from.size(), to);
}

// Number (from 1) of the line of `text` that begins with `needle`.
int line_of(const std::string& text, const std::string& needle)
{
    const size_t at = text.find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return 1 + int(std::count(text.begin(), text.begin() + long(at == std::string::npos ? 0 : at), '\n'));
}

// The terminal shows UTF-8: the CP850 umlauts of a literal in UTF-8.
std::string utf8(const std::string& cp850)
{
    std::string out;
    for (unsigned char c : cp850) {
        switch (c) {
        case 0x84: out += "\xC3\xA4"; break;  // ä
        case 0x94: out += "\xC3\xB6"; break;  // ö
        case 0x81: out += "\xC3\xBC"; break;  // ü
        case 0x8E: out += "\xC3\x84"; break;  // Ä
        case 0x99: out += "\xC3\x96"; break;  // Ö
        case 0x9A: out += "\xC3\x9C"; break;  // Ü
        case 0xE1: out += "\xC3\x9F"; break;  // ß
        default: out += char(c);
        }
    }
    return out;
}

class Terminal : public frametest::ScratchDir {
protected:
    // Runs noxa on the job (unless it is empty, then on the files present);
    // standard output to out.txt, standard error to err.txt; VDAT unset.
    // Returns the exit code (-1 when it did not exit).
    int run(const std::string& job, const std::string& prefix = "TANK")
    {
        if (!job.empty()) write_file(prefix + "XXNX.EIN", job);
        const pid_t pid = fork();
        if (pid == 0) {
            if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr)) _exit(127);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            unsetenv("VDAT");
            execl(NOXA_EXE, NOXA_EXE, prefix.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    // Standard error, in UTF-8.
    std::string err() { return read_file("err.txt"); }
    std::string status(const std::string& prefix = "TANK")
    {
        return read_file(prefix + ".RTI").substr(0, kDone.size());
    }
};

// Item 5: a run that ends STAT 2 writes one line on standard error: the count
// of warnings of each protocol that holds some, and the first warning of the
// first one named, in words. .RTI keeps its two lines.
TEST_F(Terminal, WarningsReachTheTerminalInOneLine)
{
    const std::string wall = "Schale 1 'Behälterwand': Teilungszeile mit negativer Elementanzahl -24 wird ignoriert.";
    const std::string thick =
        "Warnung 5014: Stab 1: Bemessungsdicke am Anfang = 0.3 m (Stelle 6 der Stabzeile in BEAMBEM_PROPS) weicht "
        "von der Dicke der Schale in SYST ab (0.25 m).";
    struct Case {
        const char* name;
        std::string job;
        std::vector<std::pair<std::string, std::string>> changes;
        std::string line;
    } cases[] = {
        // The analysis alone warns: the division line with n = -24 (1512).
        {"analysis", "tank", {{" 0 20 0.05", " 0 -24 0.05"}},
         "noxa: Berechnung bedingt durchgeführt (STAT 2): 1 Warnung in TANK.ERF; die erste in TANK.ERF: Warnung 1512: " +
             wall + "\n"},
        // The design readers alone: SYST 0.25 m, the member 0.30 m at both ends (5014 twice).
        {"design", "tankrc", {{" 1 2  0.30 0.30 ", " 1 2  0.25 0.25 "}},
         "noxa: Berechnung bedingt durchgeführt (STAT 2): 2 Warnungen in TANKnw.erf; die erste in TANKnw.erf: " + thick +
             "\n"},
        // Both: each protocol with its count, the first of .ERF in words.
        {"both", "tankrc", {{" 1 2  0.30 0.30 ", " 1 2  0.25 0.25 "}, {" 0 20 0.05", " 0 -24 0.05"}},
         "noxa: Berechnung bedingt durchgeführt (STAT 2): 1 Warnung in TANK.ERF, 2 Warnungen in TANKnw.erf; die erste "
         "in TANK.ERF: Warnung 1512: " + wall + "\n"},
        // A warning without a number (a text record of the design step): a
        // collective without a line is empty; the check, left without any
        // item, is the second warning.
        {"text record", "tankrc", {{" 1 0 1 'Wasser' 0\n 1 1.5 1.0\n", " 1 0 0 'Wasser' 0\n"}},
         "noxa: Berechnung bedingt durchgeführt (STAT 2): 2 Warnungen in TANKnw.erf; die erste in TANKnw.erf: Nachweis "
         "1: Lastkollektiv 1 hat keine Zeile"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string job = sample(c.job);
        for (const auto& ch : c.changes) replace(job, ch.first, ch.second);
        EXPECT_EQ(run(job), 0) << read_file("out.txt") << err();
        EXPECT_EQ(status(), kWarned);
        const std::string e = err();
        const std::string line = utf8(c.line);
        EXPECT_EQ(e.substr(0, line.size()), line) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(read_file("out.txt").find("bedingt"), std::string::npos);
    }
    // A run without warnings writes nothing on standard error.
    EXPECT_EQ(run(sample("tank")), 0);
    EXPECT_EQ(status(), kDone);
    EXPECT_EQ(err(), "");
}

// Item 6: a design block for member 3 in a job of two shells (1, 2). The
// stop names the shell without its member line and the line of the member
// that SYST does not have.
TEST_F(Terminal, MemberLineOfAShellThatDoesNotExistIsNamedWithItsLine)
{
    std::string job = sample("tank");
    replace(job, " 0 1 2\n", " 0 2 3\n");
    replace(job, " 2  6.0  5.0  0.0  0.0\n", " 2  3.0  5.0  0.0  0.0\n 3  6.0  5.0  0.0  0.0\n");
    replace(job, " 0  8 0.25 0.0 0.0\n -1\n",
            " 0  8 0.25 0.0 0.0\n -1\n 2 'Oben'\n 2 3  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n -1\n");
    replace(job, "BEAMBEM_PROPS\n 1\n 1 0 0 0  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n",
            "BEAMBEM_PROPS\n 2\n 1 0 0 0  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n"
            " 3 0 0 0  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n");
    const int line = line_of(job, " 3 0 0 0  3.0");
    EXPECT_EQ(run(job), 3);
    EXPECT_EQ(status(), kAborted);
    const std::string why = "Schale 2 (2. Schale von SYST) hat keine Stabzeile in BEAMBEM_PROPS; an 2. Stelle steht "
                            "Stab 3, den SYST nicht hat (Abschnitt BEAMBEM_PROPS, Zeile " + std::to_string(line) + ").";
    EXPECT_EQ(read_file("TANK.ERF"), "#NO 5100         2         2         2\n#TX\n" + why + "\n");
    EXPECT_EQ(err(), utf8("noxa: Abbruch wegen Fehler 5100: " + why + "\n"));

    // The same members in the other order: the member is there, in the wrong place.
    job = sample("tank");
    replace(job, " 0 1 2\n", " 0 2 3\n");
    replace(job, " 2  6.0  5.0  0.0  0.0\n", " 2  3.0  5.0  0.0  0.0\n 3  6.0  5.0  0.0  0.0\n");
    replace(job, " 0  8 0.25 0.0 0.0\n -1\n",
            " 0  8 0.25 0.0 0.0\n -1\n 2 'Oben'\n 2 3  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n -1\n");
    replace(job, "BEAMBEM_PROPS\n 1\n 1 0 0 0  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n",
            "BEAMBEM_PROPS\n 2\n 2 0 0 0  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n"
            " 1 0 0 0  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n");
    EXPECT_EQ(run(job), 3);
    EXPECT_EQ(err(), "noxa: Abbruch wegen Fehler 5100: Stab 1 steht an 2. Stelle von BEAMBEM_PROPS (Abschnitt "
                     "BEAMBEM_PROPS, Zeile " + std::to_string(line_of(job, " 1 0 0 0  3.0")) +
                     "), Schale 1 an 1. Stelle von SYST: die Stabzeilen folgen der Reihenfolge von SYST.\n");  // ASCII
}

// Item 6: the key ABSC misspelt. The analysis reader takes no line of the
// misspelt block: the run stops there, naming the line and the known keys,
// before a load case goes uncomputed.
TEST_F(Terminal, MisspeltLoadBlockStopsNamingTheMissingBlock)
{
    std::string job = sample("tankrc");
    replace(job, "\nABSC\n", "\nABCS\n");
    EXPECT_EQ(run(job), 3);
    EXPECT_EQ(status(), kAborted);
    const std::string why = "Lesefehler: Zeile 21 \"ABCS\" ist kein bekannter Block (bekannt: ALLG, KOOR, FEST, SYST, "
                            "ABSC, KNOT, STUE, AUFT, SLBE; der Schlüssel in Großbuchstaben ab Spalte 1); die Zeilen 21 "
                            "bis 23 werden nicht gelesen.";
    EXPECT_NE(read_file("TANK.ERF").find("#NO   1509     21\n#TX\n" + why + "\n"), std::string::npos)
        << read_file("TANK.ERF");
    EXPECT_NE(err().find(utf8("noxa: Abbruch wegen Fehler 1509: " + why + "\n")), std::string::npos) << err();

    // With no line for load case 2 (KNOT loads case 1 too): the highest
    // loaded case is 1, case 2 is not computed, and the check that needs it
    // stops the design naming why.
    job = sample("tankrc");
    replace(job, "SCHLUSS", "KNOT\n 2 1 0.0 0.0 0.0 0.0\n -1\nSCHLUSS");
    replace(job, "LOADCASES\n 1\n 1 0 1 0 'Wasserdruck voll'\n",
            "LOADCASES\n 2\n 1 0 1 0 'Wasserdruck voll'\n 2 0 1 0 'Wind'\n");
    replace(job, " 1 0 1 'Wasser' 0\n 1 1.5 1.0\n", " 1 0 2 'Wasser' 0\n 1 1.5 1.0\n 2 1.5 1.0\n");
    EXPECT_EQ(run(job), 3);
    EXPECT_NE(err().find(utf8("noxa: Abbruch wegen Fehler 5001: Lastfall 2 'Wind' wurde nicht berechnet und hat "
                              "keine Ergebnisse: keine Zeile von ABSC, KNOT oder STUE nennt ihn oder einen späteren "
                              "Lastfall (berechnet werden die Lastfälle bis zum höchsten belasteten, laufende Nummer "
                              "1); der Block STUE fehlt in der Eingabedatei.\n")),
              std::string::npos)
        << err();
}

// Item 6: the key LOADCASES misspelt. The analysis stops at the first load
// line (1507), the design readers at the first check that names a load
// case; both say that the section is missing, the analysis with the line.
TEST_F(Terminal, MisspeltLoadCaseSectionIsNamed)
{
    std::string job = sample("tank");
    replace(job, "\nLOADCASES\n", "\nLOADCSAES\n");
    const int load_line = line_of(job, " 1 1 4  0.0 10.0");
    EXPECT_EQ(run(job), 3);
    EXPECT_EQ(status(), kAborted);
    const std::string why = "Block ABSC, Zeile " + std::to_string(load_line) +
                            ": Lastfall 1 ist kein Lastfall von LOADCASES oder ADDLOADS (die Eingabedatei hat keinen "
                            "Abschnitt LOADCASES): \" 1 1 4  0.0 10.0 6.0 0.0 L\"";
    EXPECT_EQ(read_file("TANK.ERF"), "#NO   1507      1\n#TX\n" + why + "\n");
    EXPECT_EQ(err(), utf8("noxa: Abbruch wegen Fehler 1507: " + why + "\n"));

    job = sample("tankrc");
    replace(job, "\nLOADCASES\n", "\nLOADCSAES\n");
    const int check_line = line_of(job, " 1 1.5 1.0\n");
    EXPECT_EQ(run(job), 3);
    EXPECT_EQ(status(), kAborted);
    EXPECT_NE(err().find("noxa: Abbruch wegen Fehler 5001: Fehler: Nachweis 1: Lastkollektiv 1: Lastfall 1 existiert "
                         "nicht (die Eingabedatei hat keinen Abschnitt LOADCASES). Abschnitt #NACHWEISE, Zeile " +
                         std::to_string(check_line) + ".\n"),
              std::string::npos)
        << err();
}

// Item 6: a job folder in which the run status cannot be written. Tests run
// as root, who may write anywhere, so the files are made unwritable as
// folders of their names: the message carries the system's reason.
TEST_F(Terminal, UnwritableStatusNamesTheSystemsReason)
{
    for (const char* file : {"TANK.RTI", "TANK.ERF"}) {
        SCOPED_TRACE(file);
        fs::remove_all("TANK.RTI");
        fs::remove_all("TANK.ERF");
        fs::create_directory(file);
        EXPECT_EQ(run(sample("tank")), 3);
        EXPECT_EQ(err(), std::string("noxa: Laufstatus nicht geschrieben: ") + file + " (" + std::strerror(EISDIR) +
                             ")\n");
        EXPECT_TRUE(fs::is_directory(file));
    }
}

// Item 6: a stop whose record has no text of its own is said in words: the
// block KOOR missing (9998), the key misspelt.
TEST_F(Terminal, StopWithoutTextIsSaidInWords)
{
    std::string job = sample("tank");
    replace(job, "\nKOOR\n", "\nKOXR\n");
    EXPECT_EQ(run(job), 3);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO 9998 KOOR\n");
    EXPECT_EQ(err(), utf8("noxa: Abbruch wegen Fehler 9998: Block KOOR fehlt in der Eingabedatei: er muss vor der "
                          "Zeile SCHLUSS stehen, sein Schlüssel in Großbuchstaben ab Spalte 1 (ein falsch "
                          "geschriebener Schlüssel wird nicht gefunden).\n"));
}

// Item 7: an EN 1992 check (type 41) and an EN 1993 check (type 211) run
// without VDAT print the line of the annex conversion on standard output;
// the run is done (STAT 1, exit 0) and nothing stands on standard error.
TEST_F(Terminal, AnnexConversionWithoutVdatIsNoFailure)
{
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", "TANK_EC2.NAD");
    const struct {
        const char *sample, *prefix;
    } jobs[] = {{"tankec", "TANK"}, {"hopper", "HOPP"}};
    for (const auto& j : jobs) {
        SCOPED_TRACE(j.sample);
        EXPECT_EQ(run(sample(j.sample, j.prefix), j.prefix), 0);
        EXPECT_EQ(status(j.prefix), kDone);
        EXPECT_NE(read_file("out.txt").find("Safeguard_Proper_Version: ERROR 1\n"), std::string::npos);
        EXPECT_EQ(err(), "");
    }
}

// A water-tightness check without x_min takes the default of its family:
// DIN 1045-1 (type 35) its 30 mm from no annex, so a run of it reads no annex
// list and the line of the annex conversion does not stand on the terminal;
// an EN 1992-1-1 check (type 45) reads the run's annex for it, as before.
// The wall of examples/tankrc with the check allowed (integer 75; EN 1992
// also concrete 37, steel 38 and 39, the switch 74), 1.0 cm²/m in each
// layer, and the check as its only one.
TEST_F(Terminal, DinWaterTightnessReadsNoAnnexList)
{
    for (int type : {35, 45}) {
        SCOPED_TRACE(type);
        std::string job = sample("tankrc");
        std::vector<std::pair<int, std::string>> ints = {{75, "1"}};
        if (type == 45) ints.insert(ints.end(), {{37, "10"}, {38, "2"}, {39, "2"}, {74, "1"}});
        for (const auto& [place, value] : ints) ASSERT_TRUE(walljob::set_member_value(job, 0, place, value));
        for (int place : {6, 7, 8, 9}) ASSERT_TRUE(walljob::set_member_value(job, 1, place, "1.0"));
        const size_t from = job.find("#NACHWEISE\n"), to = job.find("2DETAILPOINTS");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
        job.replace(from, to - from,
                    "#NACHWEISE\n 1\n " + std::to_string(type) +
                        " 0 1 1 'Dichtigkeit' 0\n 1.0 1.0\n 0 2 1 0 0 0 0\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n 0\n");
        EXPECT_EQ(run(job), 0);
        EXPECT_EQ(status(), kDone);
        EXPECT_NE(read_file("TANKNWLB.DAD").find("zul x\xCE\\min\xCEr = 30.0 mm"), std::string::npos);
        const bool said = read_file("out.txt").find("Safeguard_Proper_Version") != std::string::npos;
        EXPECT_EQ(said, type == 45) << read_file("out.txt");
        EXPECT_EQ(err().find("Safeguard_Proper_Version"), std::string::npos);
    }
}

}  // namespace
