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

// The wall of walljob under its fatigue check, with the largest
// reinforcement ratio of the member (real 46) at 0.2 % of the thickness,
// which the fatigue check's raise exceeds from mid-height on.
std::string fatigue_job() { return walljob::ring_load_wall_job(walljob::kFatigueTwoStates, 0.2); }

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
