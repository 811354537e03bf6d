// Whole runs of jobs whose extremization or collective lines hold a slip that
// used to run STAT 1 without a word: a variable action's psi above 1 (its
// gamma typed into a psi column), the same load case (or action) on two lines
// of one extremization, sub-extremization or collective (a line copied to be
// edited and the old one left), and a permanent action's psi_acc below 1 in a
// check whose combinations are handed on (type 4, 261). Each is refused before
// the analysis (5001, STAT 3) or warned (STAT 2), naming the check, the item,
// the line and the value; the forms that are meant still run STAT 1.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// examples/tankcheck: check 1 of type 41 (designed), the variable action 1
// 'Wasserfüllung' with the load cases 1 and 2; extremization 1 over both, on
// load cases, and collective 1 over both.
const std::string kCheckExtr = " 1 0 2 'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.0 1.35 1.0\n";
const std::string kCheckColl = " 1 0 2 'Beide Lastfälle' 0\n 1 1.35 1.35\n 2 1.35 1.35\n";
// examples/tankcomb: check 1 of type 4 (combinations only), the permanent
// action 1 'Eigengewicht' (load case 1) and the variable action 2 (load case
// 2); extremization 1 over both load cases.
const std::string kCombHead = " 4 1 1 1 'Lastkombinationen' 0\n";
const std::string kCombExtr = " 1 0 2 'EN 1990 (6.10)' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.0 1.5 0.0\n";
// The same check with one group (nG 1) of type 0 before its object line:
// collective 1 of G and Q with Q's line copied, on load cases (flag word 0)
// or on actions (1).
const std::string kCombHeadGroup = " 4 1 1 1 'Lastkombinationen' 1\n";
const std::string kCombObjects = " 1 -1\n";
std::string group(int flags)
{
    return " 8 0 0 'gegeben'\n 1 /\n 1 " + std::to_string(flags) +
           " 3 'G + Q' /\n 1 1.35 1 /\n 2 1.5 1 /\n 2 1.5 1 /\n" + kCombObjects;
}

struct Edit {
    std::string from, to;
};

struct Case {
    const char* name;
    const char* sample;
    std::vector<Edit> edits;
    // What the run says: a read error ("Fehler: ..."; the run stops, 5001),
    // a warning of the design protocol ("#NO -50.."; STAT 2), or nothing
    // (STAT 1, no warning). "@1" and "@2" stand for the lines of the job on
    // which the texts `first` and `second` of the edited job end.
    std::string said;
    const char* first = nullptr;
    const char* second = nullptr;
};

int line_at(const std::string& text, size_t at)
{
    return 1 + int(std::count(text.begin(), text.begin() + long(std::min(at, text.size())), '\n'));
}

void put_line(std::string& said, const char* mark, const std::string& job, const char* text)
{
    const size_t at = said.find(mark);
    if (at == std::string::npos || !text) return;
    const size_t where = job.find(text);
    ASSERT_NE(where, std::string::npos) << text;
    said.replace(at, 2, std::to_string(line_at(job, where + std::string(text).size() - 1)));
}

class CombinationLines : public frametest::ScratchDir {
protected:
    void check(const Case& c)
    {
        SCOPED_TRACE(c.name);
        std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / c.sample / "TANKXXNX.EIN");
        for (const Edit& e : c.edits) {
            const size_t at = job.find(e.from);
            ASSERT_NE(at, std::string::npos) << e.from;
            job.replace(at, e.from.size(), e.to);
        }
        std::string said = c.said;
        put_line(said, "@1", job, c.first);
        put_line(said, "@2", job, c.second);
        const fs::path p = dir / c.name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "TANK\n");
        write_file(p / "TANKXXNX.EIN", job);
        const int rc = run_in(p, NOXA_EXE, {"TANK"});
        const std::string rti = read_file(p / "TANK.RTI");
        const std::string erf = fs::exists(p / "TANKnw.erf") ? read_file(p / "TANKnw.erf") : "";
        if (said.rfind("Fehler", 0) == 0) {
            EXPECT_EQ(rc, 3) << read_file(p / "out.txt");
            EXPECT_EQ(0u, rti.rfind("STAT 3\n", 0)) << rti;
            EXPECT_EQ(read_file(p / "TANK.ERF"), "#NO 5001\n#TX\n" + said + "\n");
            return;
        }
        ASSERT_EQ(rc, 0) << read_file(p / "out.txt");
        if (said.empty()) {
            EXPECT_EQ(0u, rti.rfind("STAT 1\n", 0)) << rti << erf;
            EXPECT_EQ(erf.find("#NO -"), std::string::npos) << erf;
            return;
        }
        EXPECT_EQ(0u, rti.rfind("STAT 2\n", 0)) << rti;
        // The only warning of the run, once.
        EXPECT_NE(erf.find(said + "\n"), std::string::npos) << erf;
        EXPECT_EQ(erf.find("#NO -", erf.find("#NO -") + 1), std::string::npos) << erf;
    }
};

// No psi of EN 1990 or DIN 1055-100 exceeds 1.0: a variable action's psi_lead
// or psi_acc above 1 is warned (5017) and used as it stands, in a designed
// check as in one of combinations only (tankcomb, type 4: the water's gamma
// typed into its psi columns, max m_s = 1.35 * 0.670 + 1.5 * 1.5 * 22.353 =
// 51.20 kNm/m where 1.35 * 0.670 + 1.5 * 22.353 = 34.43 is meant), the
// bridge types among them. 1.0 and below, a permanent action's creep factor
// 1 + k_def and the deflection checks of timber (122 and 222, whose parts B
// and C the checks editor writes with psi + psi_2 k_def and 1 + psi_2 k_def)
// stay silent.
TEST_F(CombinationLines, VariablePsiAboveOneIsWarnedInEveryCheckType)
{
    const std::string over = "liegt über 1 (Kombinationsbeiwerte liegen zwischen 0 und 1). Abschnitt #NACHWEISE, "
                             "Zeile @1.";
    const std::string water = "#NO -5017  Nachweis 1: Extremierung 1, 2. Zeile \"2 1.5 1.5 1.5 0\" (Einwirkung 2 "
                              "'Wasserfüllung'): Kombinationsbeiwert psi_führend = 1.5 " + over;
    const Edit gamma_as_psi = {" 2 1.0 1.0 1.5 0.0\n", " 2 1.5 1.5 1.5 0.0\n"};
    const char* const water_line = "(6.10)' 0\n 1 1.0 1.0 1.35 1.0\n 2";
    auto of_type = [](const char* type) { return Edit{kCombHead, std::string(" ") + type + " 1 1 1 'Lastkombinationen' 0\n"}; };
    const Case cases[] = {
        {"lead", "tankcheck", {{kCheckExtr, " 1 0 2 'Meridianmoment' 0\n 1 1.5 1.5 1.35 1.0\n 2 1.0 1.0 1.35 1.0\n"}},
         "#NO -5017  Nachweis 1: Extremierung 1, 1. Zeile \"1 1.5 1.5 1.35 1\" (Einwirkung 1 'Wasserfüllung'): "
         "Kombinationsbeiwert psi_führend = 1.5 " + over,
         "'Meridianmoment' 0\n 1"},
        {"accompanying", "tankcheck",
         {{kCheckExtr, " 1 0 2 'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.35 1.35 1.0\n"}},
         "#NO -5017  Nachweis 1: Extremierung 1, 2. Zeile \"2 1 1.35 1.35 1\" (Einwirkung 1 'Wasserfüllung'): "
         "Kombinationsbeiwert psi_begleitend = 1.35 " + over,
         "'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 2"},
        {"valid", "tankcheck",
         {{kCheckExtr, " 1 0 2 'Meridianmoment' 0\n 1 1.0 0.7 1.35 1.0\n 2 1.0 1.0 1.35 1.0\n"}}, ""},
        {"combinations only", "tankcomb", {gamma_as_psi}, water, water_line},
        {"type 261", "tankcomb", {of_type("261"), gamma_as_psi}, water, water_line},
        {"type 312", "tankcomb", {of_type("312"), gamma_as_psi}, water, water_line},
        {"type 323", "tankcomb", {of_type("323"), gamma_as_psi}, water, water_line},
        {"type 531", "tankcomb", {of_type("531"), gamma_as_psi}, water, water_line},
        {"type 61", "tankcomb", {of_type("61"), gamma_as_psi}, water, water_line},
        {"type 91", "tankcomb", {of_type("91"), gamma_as_psi}, water, water_line},
        {"timber deflection 122", "tankcomb", {of_type("122"), gamma_as_psi}, ""},
        {"timber deflection 222", "tankcomb", {of_type("222"), gamma_as_psi}, ""},
        {"permanent creep factor", "tankcomb", {{" 1 1.0 1.0 1.35 1.0\n", " 1 1.6 1.6 1.0 1.0\n"}}, ""},
    };
    for (const Case& c : cases) check(c);
}

// The same load case on two lines of one extremization, sub-extremization,
// collective or given collective of a group of type 0 would be added twice:
// refused (5001), naming both lines; so is the same action twice in an item
// of actions (flag word 1). In every check type. The sample's own lines, and
// a group whose collective names each load case once, run STAT 1.
TEST_F(CombinationLines, LoadCaseTwiceInOneCombinationIsRefusedNamingBothLines)
{
    const std::string twice = "würde zweimal angesetzt (jeder Lastfall steht in höchstens einer Zeile; eine Zeile zum "
                              "Ändern kopiert und die alte stehen gelassen?). Abschnitt #NACHWEISE, Zeile @2.";
    const Case cases[] = {
        {"extremization", "tankcheck",
         {{kCheckExtr, " 1 0 2 'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 1 0.7 0.7 1.35 1.0\n"}},
         "Fehler: Nachweis 1: Extremierung 1: 2. Zeile \"1 0.7 0.7 1.35 1\": Lastfall 1 steht schon in der 1. Zeile "
         "\"1 1 1 1.35 1\" (Zeile @1) und " + twice,
         "'Meridianmoment' 0\n 1", "'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 1"},
        {"collective", "tankcheck", {{kCheckColl, " 1 0 2 'Beide Lastfälle' 0\n 2 1.35 1.35\n 2 1.35 1.35\n"}},
         "Fehler: Nachweis 1: Lastkollektiv 1: 2. Zeile \"2 1.35 1.35\": Lastfall 2 steht schon in der 1. Zeile "
         "\"2 1.35 1.35\" (Zeile @1) und " + twice,
         "'Beide Lastfälle' 0\n 2", "'Beide Lastfälle' 0\n 2 1.35 1.35\n 2"},
        {"sub-extremization", "tankcheck",
         {{kCheckExtr, " 1 0 0 'Meridianmoment' 2\n 1\n 1 0 3 'Teil' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.0 1.35 1.0\n"
                       " 2 1.0 1.0 1.35 1.0\n /\n"}},
         "Fehler: Nachweis 1: Extremierung 1, Unterextremierung 1: 3. Zeile \"2 1 1 1.35 1\": Lastfall 2 steht schon "
         "in der 2. Zeile \"2 1 1 1.35 1\" (Zeile @1) und " + twice,
         "'Teil' 0\n 1 1.0 1.0 1.35 1.0\n 2", "'Teil' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.0 1.35 1.0\n 2"},
        {"action twice", "tankcheck",
         {{kCheckExtr, " 1 1 2 'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 1 1.0 1.0 1.35 1.0\n"}},
         "Fehler: Nachweis 1: Extremierung 1: 2. Zeile \"1 1 1 1.35 1\": Einwirkung 1 steht schon in der 1. Zeile "
         "\"1 1 1 1.35 1\" (Zeile @1) und würde zweimal angesetzt (jede Einwirkung steht in höchstens einer Zeile; "
         "eine Zeile zum Ändern kopiert und die alte stehen gelassen?). Abschnitt #NACHWEISE, Zeile @2.",
         "'Meridianmoment' 0\n 1", "'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 1"},
        {"combinations only", "tankcomb", {{" 1 1.0 1.35\n 2 1.0 1.5\n", " 2 1.0 1.5\n 2 1.0 1.5\n"}},
         "Fehler: Nachweis 1: Lastkollektiv 1: 2. Zeile \"2 1 1.5\": Lastfall 2 steht schon in der 1. Zeile "
         "\"2 1 1.5\" (Zeile @1) und " + twice,
         "+ 1,5 Q' 0\n 2", "+ 1,5 Q' 0\n 2 1.0 1.5\n 2"},
        // A given collective of a group of type 0 gets the same check as
        // the check's own collectives, on load cases and on actions.
        {"group of type 0", "tankcomb", {{kCombHead, kCombHeadGroup}, {kCombObjects, group(0)}},
         "Fehler: Nachweis 1: Lastkollektivgruppe 8, Lastkollektiv 1: 3. Zeile \"2 1.5 1\": Lastfall 2 steht schon in "
         "der 2. Zeile \"2 1.5 1\" (Zeile @1) und " + twice,
         "'G + Q' /\n 1 1.35 1 /\n 2", "'G + Q' /\n 1 1.35 1 /\n 2 1.5 1 /\n 2"},
        {"group of type 0 on actions", "tankcomb", {{kCombHead, kCombHeadGroup}, {kCombObjects, group(1)}},
         "Fehler: Nachweis 1: Lastkollektivgruppe 8, Lastkollektiv 1: 3. Zeile \"2 1.5 1\": Einwirkung 2 steht schon "
         "in der 2. Zeile \"2 1.5 1\" (Zeile @1) und würde zweimal angesetzt (jede Einwirkung steht in höchstens "
         "einer Zeile; eine Zeile zum Ändern kopiert und die alte stehen gelassen?). Abschnitt #NACHWEISE, Zeile @2.",
         "'G + Q' /\n 1 1.35 1 /\n 2", "'G + Q' /\n 1 1.35 1 /\n 2 1.5 1 /\n 2"},
        {"group of type 0, each once", "tankcomb",
         {{kCombHead, kCombHeadGroup},
          {kCombObjects, " 8 0 0 'gegeben'\n 1 /\n 1 0 2 'G + Q' /\n 1 1.35 1 /\n 2 1.5 1 /\n" + kCombObjects}},
         ""},
        {"sample", "tankcheck", {}, ""},
    };
    for (const Case& c : cases) check(c);
}

// A permanent action's psi_acc below 1 scales its load down (tankcomb: "1
// 0.0 0.0 1.35 1.0" would drop the self-weight): refused in a check of
// combinations only as in a designed one, in every check type but the
// deflection check of timber (122), whose part B the checks editor writes
// with psi_2 k_def for a permanent action, and the bridge check types whose
// combination rules give a load case the psi of its folder's bridge action
// type (531: temperature, 0.6 in the persistent situation; a bridge type
// whose rules give no such psi, 312, refuses): warned there (5028). A line
// whose partial factors are both 0 (the action left out) stays silent.
TEST_F(CombinationLines, PermanentPsiBelowOneIsRefusedOrWarnedInEveryCheckType)
{
    const std::string refused = "der ständigen Einwirkung 1 'Eigengewicht' ist kleiner als 1 (eine ständige "
                                "Einwirkung wirkt ohne abmindernden Kombinationsbeiwert; ihre Teilsicherheitsbeiwerte "
                                "stehen in gamma_sup und gamma_inf). Abschnitt #NACHWEISE, Zeile @1.";
    const Case cases[] = {
        {"type 4", "tankcomb", {{" 1 1.0 1.0 1.35 1.0\n", " 1 0.0 0.0 1.35 1.0\n"}},
         "Fehler: Nachweis 1: Extremierung 1: 1. Zeile \"1 0 0 1.35 1\": psi_begleitend = 0 " + refused, "(6.10)' 0\n 1"},
        {"type 261", "tankcomb",
         {{kCombHead, " 261 1 1 1 'Lastkombinationen' 0\n"}, {" 1 1.0 1.0 1.35 1.0\n", " 1 1.0 0.5 1.35 1.0\n"}},
         "Fehler: Nachweis 1: Extremierung 1: 1. Zeile \"1 1 0.5 1.35 1\": psi_begleitend = 0.5 " + refused,
         "(6.10)' 0\n 1"},
        {"type 122", "tankcomb",
         {{kCombHead, " 122 1 1 1 'Lastkombinationen' 0\n"}, {" 1 1.0 1.0 1.35 1.0\n", " 1 0.6 0.6 1.35 1.0\n"}},
         "#NO -5028  Nachweis 1: Extremierung 1: 1. Zeile \"1 0.6 0.6 1.35 1\": psi_begleitend = 0.6 der ständigen "
         "Einwirkung 1 'Eigengewicht' ist kleiner als 1: die Einwirkung wirkt nur mit dem 0.6-fachen ihrer "
         "Teilsicherheitsbeiwerte. Im Durchbiegungsnachweis (Typ 122) schreibt der Nachweiseditor dort psi_2 k_def "
         "(Teil B, Kriechanteil); sonst wirkt eine ständige Einwirkung ohne abmindernden Kombinationsbeiwert. "
         "Abschnitt #NACHWEISE, Zeile @1.",
         "(6.10)' 0\n 1"},
        {"type 531", "tankcomb",
         {{kCombHead, " 531 1 1 1 'Lastkombinationen' 0\n"}, {" 1 1.0 1.0 1.35 1.0\n", " 1 1.0 0.6 1.35 1.0\n"}},
         "#NO -5028  Nachweis 1: Extremierung 1: 1. Zeile \"1 1 0.6 1.35 1\": psi_begleitend = 0.6 der ständigen "
         "Einwirkung 1 'Eigengewicht' ist kleiner als 1: die Einwirkung wirkt nur mit dem 0.6-fachen ihrer "
         "Teilsicherheitsbeiwerte. Im Brückennachweis (Typ 531) gibt der Nachweiseditor einem Lastfall die Beiwerte "
         "der Lastart seines Brückenordners (ein Lastfall einer ständigen Einwirkung in einem Ordner veränderlicher "
         "oder außergewöhnlicher Lasten erhält deren psi); sonst wirkt eine ständige Einwirkung ohne abmindernden "
         "Kombinationsbeiwert. Abschnitt #NACHWEISE, Zeile @1.",
         "(6.10)' 0\n 1"},
        {"type 312", "tankcomb",
         {{kCombHead, " 312 1 1 1 'Lastkombinationen' 0\n"}, {" 1 1.0 1.0 1.35 1.0\n", " 1 1.0 0.6 1.35 1.0\n"}},
         "Fehler: Nachweis 1: Extremierung 1: 1. Zeile \"1 1 0.6 1.35 1\": psi_begleitend = 0.6 " + refused,
         "(6.10)' 0\n 1"},
        {"left out", "tankcomb", {{" 1 1.0 1.0 1.35 1.0\n", " 1 0.0 0.0 0.0 0.0\n"}}, ""},
        {"sample", "tankcomb", {}, ""},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
