// Whole runs whose messages say what to fix: a fatigue check that fails at
// stations (6114) says what failed behind its numbers, an empty detail-point
// section says what it expected there, and a field of a generation rule that
// cannot be read names the field expected and the text found.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designrun/tests/walljob.h"

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

// A tank wall (r 5 m, 6 m, h 30 cm) under a ring load at its top, checked
// for fatigue (type 33) between the full load and a tenth of it, with the
// largest reinforcement ratio of the member (real 46) at 0.2 % of the
// thickness, which the fatigue check's raise exceeds near the top.
std::string fatigue_job()
{
    std::vector<int> ints = walljob::design_ints(10, false);
    ints[22] = 1;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k) reals[size_t(k)] = 6.0;
    reals[18] = 175.0;
    reals[27] = 0.85;
    reals[45] = 0.2;
    return "AUFT\n Behaelterwand\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n -1\nFEST\n"
           " 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n"
           " 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\nKNOT\n"
           " 2 1 0.0 -250.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n"
           " 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n" +
           walljob::member_block(ints, reals) +
           "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Ringlast'\n"
           "LOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n 1\n 33 0 2 1 'Ermuedung' 0\n"
           " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 1 0 0 2 0 0\n 1 0 1 'voll' 0\n 1 1.0 1.0\n"
           " 2 0 1 'teilweise' 0\n 1 0.1 1.0\n 1 -1\n 0\n";
}

std::string example(const char* name)
{
    return read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / name / "TANKXXNX.EIN");
}

struct Case {
    const char* name;
    std::string job;
    const char* status;     // first line of TANK.RTI
    const char* file;       // where the message stands
    std::string said;
};

class MessageTextRun : public frametest::ScratchDir {};

TEST_F(MessageTextRun, MessagesSayWhatFailedWhatWasExpectedAndWhatWasFound)
{
    std::string no_details = example("tankrc");
    no_details = no_details.substr(0, no_details.find("2DETAILPOINTS")) + "2DETAILPOINTS\n";
    const int line = int(std::count(no_details.begin(), no_details.end(), '\n')) + 1;
    std::string rule = example("tankrules");
    const std::string head = "4 0 0 1 0 0 0 0 1 1 0\n";
    ASSERT_NE(rule.find(head), std::string::npos);
    rule.replace(rule.find(head), head.size(), "4 0 0 1 0 0 0 0 1 x 0\n");
    const std::vector<Case> cases = {
        {"fatigue", fatigue_job(), "STAT 2", "TANKnw.erf",
         "#NO -6114  1 Lastkollektiv 1 1 5.00 0.00: Nachweis 1, Lastkollektiv 1, Stab 1 bei s = 5.00 m: der "
         "Ermüdungsnachweis ist nicht geführt: die Bewehrung, die er für die Spannungsschwingbreite verlangt, "
         "übersteigt den größten Bewehrungsgrad (Stelle 46 der Gleitkommazahlen, in % der Dicke), oder die "
         "Biegebemessung vor dem Nachweis (w0 = 1) findet keinen Dehnungszustand (Delta sigma_Rsk, Dicke und Lasten "
         "prüfen); die Stelle ist für diese Kombination nicht nachgewiesen.\n"},
        {"empty detail points", no_details, "STAT 2", "TANKnw.erf",
         "Fehler beim Lesen der Detailpunkte: Abschnitt 2DETAILPOINTS, Zeile " + std::to_string(line) +
             " \"\": die Datei endet; erwartet: die Zeile mit der 0 am Anfang des Abschnitts.\n"},
        {"rule head", rule, "STAT 3", "TANK.ERF",
         "Lesefehler: Nachweis 1: Lastkollektivgruppe 7: erste Zeile der Regel, w4. Abschnitt #NACHWEISE, Zeile 58: "
         "\"x\" ist keine ganze Zahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = dir / c.name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "TANK\n");
        write_file(p / "TANKXXNX.EIN", c.job);
        run_in(p, NOXA_EXE, {"TANK"});
        const std::string rti = read_file(p / "TANK.RTI");
        EXPECT_EQ(0u, rti.rfind(std::string(c.status) + "\n", 0)) << rti << read_file(p / "out.txt");
        const std::string text = read_file(p / c.file);
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
    }
}

}  // namespace
