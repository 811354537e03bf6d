// End-to-end runs of jobs whose input would not be read as it is meant: an
// annex section that stands twice (a corrected section appended behind the
// old one, in the job's annex file or in the package's), a partial factor of
// an action below its range, a permanent action's line with a combination
// factor, a partial load over a sliver of its shell.  Each is refused before
// the analysis (5001, STAT 3) or warned (STAT 2), naming the file or block,
// the line and the value; the forms that are meant still run as before.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

std::string example(const char* folder, const char* file)
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / folder / file);
}

void replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The line (from 1) on which byte `at` of the text stands.
int line_at(const std::string& text, size_t at)
{
    return 1 + int(std::count(text.begin(), text.begin() + long(std::min(at, text.size())), '\n'));
}

class ReadAsMeant : public frametest::ScratchDir {
protected:
    // Runs noxa on the prefix in the scratch folder; the exit code.
    int run(const std::string& prefix, const std::vector<std::pair<std::string, std::string>>& env = {})
    {
        return run_in(dir, NOXA_EXE, {prefix}, env);
    }
    std::string status(const std::string& prefix) { return read_file(prefix + ".RTI").substr(0, 7); }
    // What the run said: its output (standard error joined) and its error file.
    std::string said(const std::string& prefix) { return read_file("out.txt") + read_file(prefix + ".ERF"); }
};

// The section #EC2 of the job's annex file appended once more (the
// corrected gamma_c 1.8 in it): the first would be read, the second never.
// The file fails, naming both key lines; so does every other section key.
TEST_F(ReadAsMeant, AnnexSectionTwiceIsRefusedNamingBothLines)
{
    const std::string job = example("tankec", "TANKXXNX.EIN");
    const std::string annex = example("tankec", "TANK_EC2.NAD");
    for (const char* key : {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"}) {
        SCOPED_TRACE(key);
        const size_t first = annex.find(std::string("\n") + key) + 1;
        const size_t end = annex.find("\n#EC", first + 1);
        std::string section = annex.substr(first, end == std::string::npos ? std::string::npos : end - first);
        const std::string doubled = annex + (annex.back() == '\n' ? "\n" : "\n\n") + section;
        const size_t second = doubled.size() - section.size();
        write_file("TANKXXNX.EIN", job);
        write_file("TANK_EC2.NAD", doubled);
        EXPECT_EQ(run("TANK"), 3) << read_file("out.txt");
        EXPECT_EQ(status("TANK"), "STAT 3\n");
        const std::string want = std::string("Fehler: Abschnitt ") + key + " steht zweimal in der Datei TANK_EC2.NAD: Zeile " +
                                 std::to_string(line_at(doubled, first)) + " \"" + key + "\" und Zeile " +
                                 std::to_string(line_at(doubled, second)) + " \"" + key +
                                 "\"; nur der erste w\x81rde gelesen.";
        EXPECT_NE(read_file("TANK.ERF").find(want), std::string::npos) << read_file("TANK.ERF");
    }
    // The package's annex with #EC3 twice, for the EN 1993 check of the
    // hopper (no job annex): refused the same way, naming the package file.
    const fs::path data = dir / "data";
    fs::create_directories(data / "NAD");
    const std::string package = read_file(fs::path(NOXA_SOURCE_DIR) / "data/NAD/Deutschland.NAD");
    const size_t first = package.find("\n#EC3") + 1;
    const size_t end = package.find("\n#EC", first + 1);
    const std::string section = package.substr(first, end - first);
    const std::string doubled = package + "\n\n" + section;
    write_file((data / "NAD/Deutschland.NAD").string(), doubled);
    write_file("HOPPXXNX.EIN", example("hopper", "HOPPXXNX.EIN"));
    EXPECT_EQ(run("HOPP", {{"DATA", data.string()}}), 3) << read_file("out.txt");
    EXPECT_EQ(status("HOPP"), "STAT 3\n");
    EXPECT_NE(read_file("HOPP.ERF").find("Fehler: Abschnitt #EC3 steht zweimal in der Datei " + data.string() +
                                         "/NAD/Deutschland.NAD: Zeile " + std::to_string(line_at(doubled, first)) +
                                         " \"#EC3\" und Zeile " +
                                         std::to_string(line_at(doubled, doubled.size() - section.size())) +
                                         " \"#EC3\"; nur der erste w\x81rde gelesen."),
              std::string::npos)
        << read_file("HOPP.ERF");
    // The package's file as it is runs.
    write_file((data / "NAD/Deutschland.NAD").string(), package);
    EXPECT_EQ(run("HOPP", {{"DATA", data.string()}}), 0) << read_file("out.txt");
    EXPECT_EQ(status("HOPP"), "STAT 1\n");
}

// A gamma_sup of 0 of the permanent loads in #EC0 (line 7 of the job's
// annex file) would take them at their gamma_inf 1.0 where they act
// unfavourably: refused, naming the section, the line, the row and the
// value.  The recommended 1.35 runs.
TEST_F(ReadAsMeant, AnnexFactorOutsideItsRangeIsRefused)
{
    write_file("TANKXXNX.EIN", example("tankec", "TANKXXNX.EIN"));
    std::string annex = example("tankec", "TANK_EC2.NAD");
    replace(annex, "#EC0\n 1.35 1.00\n", "#EC0\n 0.00 1.00\n");
    write_file("TANK_EC2.NAD", annex);
    EXPECT_EQ(run("TANK"), 3) << read_file("out.txt");
    EXPECT_EQ(status("TANK"), "STAT 3\n");
    EXPECT_NE(read_file("TANK.ERF").find(
                  "Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC0, Zeile 7: \"0.00\" ist gamma_sup von \"st\x84ndige "
                  "Lasten\" (Hochbau, st\x84ndige und vor\x81" "bergehende Bemessungssituation) und kleiner als "
                  "gamma_inf = 1 (der Beiwert der ung\x81nstigen Wirkung ist mindestens der der g\x81nstigen)."),
              std::string::npos)
        << read_file("TANK.ERF");
    write_file("TANK_EC2.NAD", example("tankec", "TANK_EC2.NAD"));
    EXPECT_EQ(run("TANK"), 0) << read_file("out.txt");
    EXPECT_EQ(status("TANK"), "STAT 1\n");
}

// The extremization of examples/tankcheck over the two load cases of its
// action, the water filling, made permanent (EINWIRK variable field 0), with the psi
// columns of a variable action in its first line: psi_acc 0 or 0.5 would
// multiply the water pressure by 0 or 0.5; refused, naming the line and the
// field.  psi_acc 1.0 with the partial factors runs (psi_lead is not read);
// 1.6, a creep factor 1 + k_def as the timber deflection checks write it,
// runs in this reinforced-concrete check with a warning (5017), as a psi
// above 1 of a variable action does.
TEST_F(ReadAsMeant, PermanentActionWithPsiIsRefused)
{
    std::string job = example("tankcheck", "TANKXXNX.EIN");
    replace(job, "\n 1 1 0 0 'Wasserf\x81llung'\n", "\n 1 0 0 0 'Wasserf\x81llung'\n");
    struct Case {
        const char* line;
        int exit;
        const char* said;
    };
    const Case cases[] = {
        {" 1 0.0 0.0 1.35 1.0", 3,
         "Fehler: Nachweis 1: Extremierung 1: 1. Zeile \"1 0 0 1.35 1\": psi_begleitend = 0 der st\x84ndigen "
         "Einwirkung 1 'Wasserf\x81llung' ist kleiner als 1 (eine st\x84ndige Einwirkung wirkt ohne abmindernden "
         "Kombinationsbeiwert; ihre Teilsicherheitsbeiwerte stehen in gamma_sup und gamma_inf)."},
        {" 1 1.0 0.5 1.35 1.0", 3, "psi_begleitend = 0.5 der st\x84ndigen Einwirkung 1"},
        {" 1 0.0 1.0 1.35 1.0", 0, nullptr},
        {" 1 1.6 1.6 1.0 1.0", 0, "Kombinationsbeiwert psi_begleitend = 1.6 liegt \x81" "ber 1"},
        {" 1 1.0 1.0 1.35 1.0", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string edited = job;
        replace(edited, "'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n",
                std::string("'Meridianmoment' 0\n") + c.line + "\n");
        write_file("TANKXXNX.EIN", edited);
        EXPECT_EQ(run("TANK"), c.exit) << read_file("out.txt");
        if (c.exit) {
            EXPECT_EQ(status("TANK"), "STAT 3\n");
            EXPECT_NE(said("TANK").find(c.said), std::string::npos) << said("TANK");
        } else {
            // Runs; a warning of the design protocol where one is said.
            EXPECT_EQ(status("TANK"), c.said ? "STAT 2\n" : "STAT 1\n");
            if (c.said) {
                EXPECT_NE(read_file("TANKnw.erf").find(c.said), std::string::npos) << read_file("TANKnw.erf");
            }
        }
    }
}

// A partial load on the wall of examples/tank (chord 6 m) whose b leaves
// 6 - 5.9999 = 0.0001 m loaded (below a thousandth of 6 m, 0.006 m) is warned
// 1531, naming the line, the loaded length and the length; b = 5.99 leaves
// 0.01 m (above 0.006 m) and runs without a word. The warning shows b in the
// digits the load uses: b = 5.9999049 leaves 6 - 5.9999049 = 9.51e-05 m,
// which "%g" would show as b = 5.9999 (and 0.0001 m). a and b are distances
// into the shell: a = 0 is the bound, a negative a or b is refused at the
// read (1509, STAT 3), naming the field and the line, for the partial load
// of type 11 as for that of type 12 (`1 1 12 -0.5 -40.0 1.0 -100.0 L`).
TEST_F(ReadAsMeant, PartialLoadOverASliverIsWarned)
{
    const std::string job = example("tank", "TANKXXNX.EIN");
    struct Case {
        const char* type;  // 11 or 12: the guard holds for both partial loads
        const char* a;
        const char* b;
        const char* status;
        const char* said;
    };
    const std::string inward = " ist negativ: die Teillast ";
    const std::string beyond = " und ihr Lastgesetz reichte \x81" "ber die Schale hinaus (a und b sind Abst\x84nde von den "
                               "Endknoten, >= 0; a = b = 0 belastet die ganze Schale): \" 1 1 ";
    const std::string negative_a = ": Abstand a (v1) \"-0.5\"" + inward + "beg\x84nne vor dem Anfangsknoten" + beyond;
    const std::string negative_b = ": Abstand b (v3) \"-1\"" + inward + "endete hinter dem Endknoten" + beyond;
    const std::string a11 = negative_a + "11 -0.5 -40.0 1.0 -100.0 L\"";
    const std::string b11 = negative_b + "11 0.0 -40.0 -1.0 -100.0 L\"";
    const std::string a12 = negative_a + "12 -0.5 -40.0 1.0 -100.0 L\"";
    const std::string b12 = negative_b + "12 0.0 -40.0 -1.0 -100.0 L\"";
    const Case cases[] = {
        {"11", "0.0", "5.9999", "STAT 2\n",
         ": Teillast von a = 0 m hinter dem Anfangsknoten bis b = 5.9999 m vor dem Endknoten "
         "belastet nur 0.0001 m der Schale 1 der L\x84nge 6 m (weniger als ein Tausendstel; a und b sind Abst\x84nde "
         "von den Endknoten, b ist keine L\x84nge)"},
        {"11", "0.0", "5.9999049", "STAT 2\n",
         ": Teillast von a = 0 m hinter dem Anfangsknoten bis b = 5.9999049 m vor dem Endknoten "
         "belastet nur 9.51e-05 m der Schale 1 der L\x84nge 6 m (weniger als ein Tausendstel; a und b sind "
         "Abst\x84nde von den Endknoten, b ist keine L\x84nge)"},
        {"11", "0.0", "5.99", "STAT 1\n", nullptr},
        {"11", "-0.5", "1.0", "STAT 3\n", a11.c_str()},
        {"11", "0.0", "-1.0", "STAT 3\n", b11.c_str()},
        {"12", "-0.5", "1.0", "STAT 3\n", a12.c_str()},
        {"12", "0.0", "-1.0", "STAT 3\n", b12.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.a + " " + c.b);
        std::string edited = job;
        replace(edited, " 1 1 4  0.0 10.0 6.0 0.0 L\n -1\n",
                std::string(" 1 1 4  0.0 10.0 6.0 0.0 L\n 1 1 ") + c.type + " " + c.a + " -40.0 " + c.b +
                    " -100.0 L\n -1\n");
        write_file("TANKXXNX.EIN", edited);
        const bool refused = std::string(c.status) == "STAT 3\n";
        EXPECT_EQ(run("TANK"), refused ? 3 : 0) << read_file("out.txt");
        EXPECT_EQ(status("TANK"), c.status);
        if (c.said) {
            const int line = line_at(edited, edited.find(std::string(" 1 1 ") + c.type + " "));
            const std::string where = "Block ABSC, Zeile " + std::to_string(line) + c.said;
            EXPECT_NE(read_file("TANK.ERF").find(where), std::string::npos) << read_file("TANK.ERF");
            char record[32];
            std::snprintf(record, sizeof record, "#NO%7d%7d\n", refused ? 1509 : -1531, line);
            EXPECT_NE(read_file("TANK.ERF").find(record), std::string::npos) << read_file("TANK.ERF");
        }
    }
}

}  // namespace
