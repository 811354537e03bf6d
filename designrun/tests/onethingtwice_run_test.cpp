// Whole runs of the reinforced-concrete sample tank (and its Eurocode twin)
// with input that names one thing twice, means nothing or cannot be read:
// a member named on two object lines of one check, a liquid load whose unit
// weight would make the liquid pull, a member length that is not the
// shell's meridian length, a settlement at a degree of freedom that no
// support holds, a concrete of the user's values with strains of the sign
// of a tension, and the heads of the check section that do not read (a
// group counted once too often, a name without apostrophes, a number too
// many in a check head). Each either stops the run naming the field, the
// line and the text found, or ends STAT 2 with a warning that names both
// sides; none passes as done.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const std::string kDone = "STAT 1\n";
const std::string kWarned = "STAT 2\n";
const std::string kAborted = "STAT 3\n";

std::string sample(const std::string& name)
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN");
}

// The 1-based number of the line of `job` on which the text at `at` stands.
int line_of(const std::string& job, size_t at)
{
    return 1 + int(std::count(job.begin(), job.begin() + long(at), '\n'));
}

struct Edit {
    std::string from, to;
};

struct Case {
    const char* name;
    const char* sample;
    std::vector<Edit> edits;
    std::vector<std::pair<int, std::string>> ints, reals;  // member block places (1-based) and values
    std::string status;
    const char* file;   // the protocol that names it: "TANK.ERF", "TANKnw.erf" or "out.txt"
    // Texts the protocol holds; "@L" stands for the line of the text marked
    // by `mark` in the edited job, "@M" for the line after it.
    std::vector<std::string> texts;
    const char* mark;
    std::vector<std::string> absent;   // texts the protocol must not hold
};

class OneThingTwice : public frametest::ScratchDir {
protected:
    void check(const Case& c)
    {
        SCOPED_TRACE(c.name);
        std::string job = sample(c.sample);
        for (const Edit& e : c.edits) {
            const size_t at = job.find(e.from);
            ASSERT_NE(at, std::string::npos) << e.from;
            job.replace(at, e.from.size(), e.to);
        }
        for (const auto& v : c.ints) ASSERT_TRUE(walljob::set_member_value(job, 0, v.first, v.second));
        for (const auto& v : c.reals) ASSERT_TRUE(walljob::set_member_value(job, 1, v.first, v.second));
        int line = 0;
        if (c.mark) {
            const size_t at = job.find(c.mark);
            ASSERT_NE(at, std::string::npos) << c.mark;
            line = line_of(job, at);
        }
        for (const char* f : {"TANK.RTI", "TANK.ERF", "TANKnw.erf", "out.txt"}) fs::remove(dir / f);
        write_file(dir / "TANKXXNX.EIN", job);
        const int code = run_in(dir, NOXA_EXE, {"TANK"});
        const std::string status = read_file(dir / "TANK.RTI");
        EXPECT_EQ(status.substr(0, 7), c.status) << read_file(dir / "out.txt");
        EXPECT_EQ(code, c.status == kAborted ? 3 : 0);
        const std::string protocol = read_file(dir / c.file);
        for (std::string t : c.texts) {
            for (const auto& key : {std::make_pair(std::string("@L"), line), std::make_pair(std::string("@M"), line + 1)})
                for (size_t at; (at = t.find(key.first)) != std::string::npos;)
                    t.replace(at, 2, std::to_string(key.second));
            EXPECT_NE(protocol.find(t), std::string::npos) << t << "\n---\n" << protocol;
        }
        for (const std::string& t : c.absent) EXPECT_EQ(protocol.find(t), std::string::npos) << t;
    }
};

// Every case of input that names one thing twice, means nothing or does not
// read, with its status and the text that names it (code page 850: the
// literals are converted like the program's own).
TEST_F(OneThingTwice, EachCaseIsNamedWithItsStatus)
{
    const std::string bending = " 31 0 1 1 'Biegung und Querkraft' 0";
    const std::vector<Case> cases = {
        // Member 1 named twice in check 1 (member 2 meant): refused before
        // the analysis, naming both lines.
        {"member named twice", "tankrc",
         {{bending, " 31 0 1 2 'Biegung und Querkraft' 0"}, {" 1 1.5 1.0\n 1 -1\n", " 1 1.5 1.0\n 1 -1\n 1 -1\n"}},
         {}, {}, kAborted, "out.txt",
         {"Fehler: Nachweis 1: Stab 1 steht zweimal als Nachweisobjekt (Art -1), zuerst in Zeile @L; jeder Stab wird "
          "einmal genannt (ein anderer Stab gemeint?). Abschnitt #NACHWEISE, Zeile @M.",
          "noxa: Abbruch wegen Fehler 5001"},
         " 1 -1\n 1 -1\n", {}},
        // A liquid unit weight typed negative (the self-weight's sign): the
        // liquid would pull the wall inward.
        {"negative liquid unit weight", "tankrc", {{" 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 -10.0 6.0 0.0 L"}},
         {}, {}, kAborted, "TANK.ERF",
         {"#NO   1509     @L", "Lesefehler in Block ABSC, Zeile @L: Wichte v2 \"-10\" ist negativ: eine Flüssigkeit "
                               "drückt, sie zieht nie"},
         " 1 1 4  0.0 -10.0", {}},
        // The member's length typed for another geometry: warned with both.
        {"member length", "tankrc", {{" 1 0 0 2  6.0 0.30", " 1 0 0 2  3.72 0.30"}}, {}, {}, kWarned, "TANKnw.erf",
         {"#NO -5020  Stab 1: Länge 3.72 m (Stelle 5 der Stabzeile in BEAMBEM_PROPS) weicht um 38 % von der "
          "Meridianlänge 6 m der Schale 1 in SYST ab"},
         nullptr, {}},
        // Within 1 % (6.05 for 6 m: 0.83 %): no warning.
        {"member length within 1 %", "tankrc", {{" 1 0 0 2  6.0 0.30", " 1 0 0 2  6.05 0.30"}}, {}, {}, kDone,
         "TANK.RTI", {}, nullptr, {}},
        // A settlement at the free top of the wall does nothing: warned; the
        // one at the clamped base acts and is not.
        {"settlement without support", "tankrc",
         {{"SCHLUSS", "STUE\n 2 1 0.0 0.01 0.0 0.0\n 1 1 0.0 0.0001 0.0 0.0\n -1\nSCHLUSS"}}, {}, {}, kWarned,
         "TANK.ERF",
         {"#NO  -1531     @L", "Block STUE, Zeile @L: Knoten 2 ist für dr = 0.01 nicht gelagert (FEST gibt dort 0, "
                              "frei): die vorgegebene Verschiebung wirkt nicht: \" 2 1 0.0 0.01 0.0 0.0\""},
         " 2 1 0.0 0.01", {"Knoten 1 ist"}},
        // Check 3 counts one load-collective group it does not have: its
        // object line and the closing 0 are read as a group head, and the
        // name is sought in the next section's key.
        {"group counted once too often", "tankrc",
         {{" 32 0 1 1 'Rissbreite' 0", " 32 0 1 1 'Rissbreite' 1"}}, {}, {}, kAborted, "out.txt",
         {"Lesefehler: Nachweis 3: 1. Lastkollektivgruppe: Name in Apostrophen erwartet, gefunden \"2DETAILPOINTS\" in "
          "Zeile @M (im Kopf des Nachweises nG = 1). Abschnitt #NACHWEISE, Zeile @L."},
         " 0\n2DETAILPOINTS", {}},
        {"name without apostrophes", "tankrc", {{" 34 0 1 1 'Spannungen' 0", " 34 0 1 1 Spannungen 0"}}, {}, {},
         kAborted, "out.txt",
         {"Lesefehler: Nachweis 2: Name in Apostrophen erwartet, gefunden \"Spannungen\". Abschnitt #NACHWEISE, "
          "Zeile @L."},
         " 34 0 1 1 Spannungen", {}},
        {"number too many in a check head", "tankrc", {{bending, " 31 0 1 1 1 'Biegung und Querkraft' 0"}}, {}, {},
         kAborted, "out.txt",
         {"Lesefehler: Nachweis 1: Name in Apostrophen erwartet, gefunden \"1\" (der Kopf hat vor dem Namen vier "
          "Zahlen: Nachweistyp, nE, nL, nO). Abschnitt #NACHWEISE, Zeile @L."},
         " 31 0 1 1 1", {}},
        // A concrete of the user's values (code 34, f_ck 30, density 2200)
        // whose strains carry the sign of a tension: refused naming both.
        {"user concrete strains positive", "tankec", {}, {{37, "34"}}, {{58, "30"}, {49, "2200"}, {60, "2"}, {61, "3.5"}},
         kAborted, "TANKnw.erf",
         {"#NO 5003  Fehler: Nachweis 1 (Typ 41), Stab 1: die Betonklasse 34 (Beton mit eigenen Werten) an Stelle 37 "
          "der ganzen Zahlen: die Stauchung eps_c2 = 2 Promille (Stelle 60 der Gleitkommazahlen) und die "
          "Bruchstauchung eps_cu2 = 3.5 Promille (Stelle 61 der Gleitkommazahlen) sind positiv"},
         nullptr, {}},
        {"user concrete ultimate strain positive", "tankec", {}, {{37, "34"}},
         {{58, "30"}, {49, "2200"}, {61, "3.5"}}, kAborted, "TANKnw.erf",
         {"an Stelle 37 der ganzen Zahlen: die Bruchstauchung eps_cu2 = 3.5 Promille (Stelle 61 der "
          "Gleitkommazahlen) ist positiv"},
         nullptr, {"die Stauchung eps_c2"}},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
