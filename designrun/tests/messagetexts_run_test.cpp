// Whole runs whose messages say what to fix: a fatigue check that fails at
// stations (6114) says what failed behind its numbers (its reinforcement or
// its concrete), an empty detail-point section says what it expected there
// (before the analysis),
// and a field of a generation rule that cannot be read names the field
// expected and the text found.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "designrun/tests/viewerrows.h"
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
        // Refused before the analysis, as every line the design step could
        // not read.
        {"empty detail points", no_details, "STAT 3", "TANK.ERF",
         "Lesefehler: Abschnitt 2DETAILPOINTS, Zeile " + std::to_string(line) +
             ": die Datei endet; erwartet: die Zeile mit der 0 am Anfang des Abschnitts.\n"},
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


namespace {

// The concrete text of message 6114: the fatigue check of the concrete failed.
const std::string kConcreteFailed =
    "der Ermüdungsnachweis des Betons ist nicht erfüllt: der Ermüdungswert U_c der Betondruckspannungen übersteigt 1 "
    "(Dicke, Beton, Zeitpunkt der Erstbelastung t_0 und Lasten prüfen); die Stelle ist für diese Kombination nicht "
    "nachgewiesen.";

}  // namespace

// The wall of walljob with its fatigue check of the concrete as well (w2 =
// 1) under twice the ring load: the hoop compression near the top edge
// ranges beyond the concrete's fatigue strength (value 17 above 1), while
// the reinforcement passes. Every 6114 then names the concrete, word for
// word; a station's status carries the concrete's bit 0x800 exactly where
// its value 17 exceeds 1 (and its failure pattern with it); the detail text
// at the top edge shows U_c above 1 with its "!!".
TEST_F(MessageTextRun, AFailedConcreteFatigueNamesTheConcrete)
{
    std::string job = walljob::ring_load_wall_job(walljob::kFatigueTwoStates);
    const std::string words = " 1 1 0 0 2 0 0\n", load = " 2 1 0.0 -250.0 0.0 0.0\n";
    ASSERT_NE(job.find(words), std::string::npos);
    ASSERT_NE(job.find(load), std::string::npos);
    job.replace(job.find(words), words.size(), " 1 1 1 0 2 0 0\n");
    job.replace(job.find(load), load.size(), " 2 1 0.0 -500.0 0.0 0.0\n");
    const fs::path p = dir / "concrete";
    fs::create_directories(p);
    write_file(p / "PREFIX", "TANK\n");
    write_file(p / "TANKXXNX.EIN", job);
    ASSERT_EQ(run_in(p, NOXA_EXE, {"TANK"}), 0) << read_file(p / "out.txt");
    EXPECT_EQ(0u, read_file(p / "TANK.RTI").rfind("STAT 2\n", 0));

    // Each 6114 line, rebuilt from its collective and abscissa.
    const std::string erf = read_file(p / "TANKnw.erf");
    int messages = 0;
    bool top = false;
    for (size_t at = erf.find("#NO -6114"); at != std::string::npos; at = erf.find("#NO -6114", at + 1)) {
        const std::string line = erf.substr(at, erf.find('\n', at) - at);
        int collective = 0;
        char s[16] = "";
        ASSERT_EQ(std::sscanf(line.c_str(), "#NO -6114  1 Lastkollektiv %d 1 %15s", &collective, s), 2) << line;
        const std::string c = std::to_string(collective);
        EXPECT_EQ(line, "#NO -6114  1 Lastkollektiv " + c + " 1 " + s + " 0.00: Nachweis 1, Lastkollektiv " + c +
                            ", Stab 1 bei s = " + s + " m: " + kConcreteFailed);
        top = top || std::string(s) == "6.00";
        ++messages;
    }
    EXPECT_GT(messages, 0);
    EXPECT_TRUE(top);
    EXPECT_EQ(erf.find("#NO -6113"), std::string::npos);

    // Check table T000 (type 33): max c 17 stands at 20 + 17.
    const ViewerTable t = viewer_table(p / "TANKT000.RVW");
    ASSERT_FALSE(t.rows.empty());
    int failing = 0;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        ASSERT_GT(t.rows[r].size(), 37u);
        const bool over = t.rows[r][37] > 1.001;
        failing += over ? 1 : 0;
        EXPECT_EQ((t.status[r] & 0x800) != 0, over) << r << " " << t.rows[r][37];
        if (over) {
            EXPECT_EQ(t.status[r] & 0x1a000080, 0x1a000080) << r;
        }
    }
    EXPECT_GT(failing, 0);

    const std::string text = read_file(p / "TANKNWLB.DAD");
    const size_t at = text.find("bei s = 6.00 m");
    ASSERT_NE(at, std::string::npos);
    const size_t u = text.find("U╬\\c╬r = ", at);
    ASSERT_NE(u, std::string::npos);
    double most = 0.0;
    for (size_t k = u; k != std::string::npos && k < text.find("Zusammenfassung", at);
         k = text.find("U╬\\c╬r = ", k + 1))
        most = std::max(most, std::strtod(text.c_str() + k + std::string("U╬\\c╬r = ").size(), nullptr));
    EXPECT_GT(most, 1.0);
    EXPECT_NE(text.find(" ╬b!!╬r\n", u), std::string::npos);
}
