// Whole runs of jobs whose extremization or collective lines hold a slip that
// used to run STAT 1 without a word: a variable action's psi above 1 (its
// gamma typed into a psi column), the same load case (or action) on two lines
// of one extremization, sub-extremization or collective (a line copied to be
// edited and the old one left), and a permanent action's psi_acc below 1 in a
// check whose combinations are handed on (type 4, 261). Each is refused before
// the analysis (5001, STAT 3) or warned (STAT 2), naming the check, the item,
// the line and the value; the forms that are meant still run STAT 1.
#include "analysis/extract.h"
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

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

// The end of the text of 5017 for a psi above 1 on the line marked @1.
const std::string kOver = "liegt über 1 (Kombinationsbeiwerte liegen zwischen 0 und 1). Abschnitt #NACHWEISE, "
                          "Zeile @1.";

// The check of examples/tankcomb in another check type.
Edit of_type(const char* type)
{
    return Edit{kCombHead, std::string(" ") + type + " 1 1 1 'Lastkombinationen' 0\n"};
}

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
        // The sample's job, whatever its prefix, runs as TANK.
        const fs::path sample = fs::path(NOXA_SOURCE_DIR) / "examples" / c.sample;
        std::string prefix = "TANK";
        if (fs::exists(sample / "PREFIX")) prefix = read_file(sample / "PREFIX").substr(0, 4);
        std::string job = read_file(sample / (prefix + "XXNX.EIN"));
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
// bridge types among them. 1.0 and below and the deflection checks of timber
// (122 and 222, whose parts B and C the checks editor writes with psi + psi_2
// k_def and 1 + psi_2 k_def) stay silent (a permanent action's psi: below).
TEST_F(CombinationLines, VariablePsiAboveOneIsWarnedInEveryCheckType)
{
    const std::string water = "#NO -5017  Nachweis 1: Extremierung 1, 2. Zeile \"2 1.5 1.5 1.5 0\" (Einwirkung 2 "
                              "'Wasserfüllung'): Kombinationsbeiwert psi_führend = 1.5 " + kOver;
    const Edit gamma_as_psi = {" 2 1.0 1.0 1.5 0.0\n", " 2 1.5 1.5 1.5 0.0\n"};
    const char* const water_line = "(6.10)' 0\n 1 1.0 1.0 1.35 1.0\n 2";
    const Case cases[] = {
        {"lead", "tankcheck", {{kCheckExtr, " 1 0 2 'Meridianmoment' 0\n 1 1.5 1.5 1.35 1.0\n 2 1.0 1.0 1.35 1.0\n"}},
         "#NO -5017  Nachweis 1: Extremierung 1, 1. Zeile \"1 1.5 1.5 1.35 1\" (Einwirkung 1 'Wasserfüllung'): "
         "Kombinationsbeiwert psi_führend = 1.5 " + kOver,
         "'Meridianmoment' 0\n 1"},
        {"accompanying", "tankcheck",
         {{kCheckExtr, " 1 0 2 'Meridianmoment' 0\n 1 1.0 1.0 1.35 1.0\n 2 1.0 1.35 1.35 1.0\n"}},
         "#NO -5017  Nachweis 1: Extremierung 1, 2. Zeile \"2 1 1.35 1.35 1\" (Einwirkung 1 'Wasserfüllung'): "
         "Kombinationsbeiwert psi_begleitend = 1.35 " + kOver,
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
    };
    for (const Case& c : cases) check(c);
}

// A permanent action never leads: its psi_acc alone acts, and above 1 it
// multiplies the load as a variable action's does (1.35 typed into the psi
// column beside gamma 1.35: G at 1.82). Warned alike (5017) in every check
// type, combinations only (4, 261) or designed (the steel check 211 of
// examples/hopper, its bulk pressure made permanent), and used as it stands;
// the deflection checks of timber (122, 222), whose writers put the creep
// factor 1 + k_def there, stay silent, as does a permanent action's
// psi_lead above 1, which nothing reads.
TEST_F(CombinationLines, PermanentPsiAboveOneIsWarnedAsAVariableOneIs)
{
    const std::string self_weight = "#NO -5017  Nachweis 1: Extremierung 1, 1. Zeile \"1 1 1.35 1.35 1\" (Einwirkung 1 "
                                    "'Eigengewicht'): Kombinationsbeiwert psi_begleitend = 1.35 " + kOver;
    const Edit gamma_as_psi = {" 1 1.0 1.0 1.35 1.0\n", " 1 1.0 1.35 1.35 1.0\n"};
    const char* const line = "(6.10)' 0\n 1";
    const Case cases[] = {
        {"combinations only", "tankcomb", {gamma_as_psi}, self_weight, line},
        {"type 261", "tankcomb", {of_type("261"), gamma_as_psi}, self_weight, line},
        {"creep factor outside timber", "tankcomb", {{" 1 1.0 1.0 1.35 1.0\n", " 1 1.6 1.6 1.0 1.0\n"}},
         "#NO -5017  Nachweis 1: Extremierung 1, 1. Zeile \"1 1.6 1.6 1 1\" (Einwirkung 1 'Eigengewicht'): "
         "Kombinationsbeiwert psi_begleitend = 1.6 " + kOver, line},
        {"steel check 211", "hopper",
         {{" 1 1 0 0 'Schüttgut'", " 1 0 0 0 'Schüttgut'"},
          {" 211 0 1 1 'Spannungen EN 1993' 0\n 1.0 1.0\n 1\n",
           " 211 1 1 1 'Spannungen EN 1993' 0\n 1.0 1.0\n 1\n 1 0 1 'Schüttgut' 0\n 1 1.0 1.35 1.0 1.0\n"}},
         "#NO -5017  Nachweis 1: Extremierung 1, 1. Zeile \"1 1 1.35 1 1\" (Einwirkung 1 'Schüttgut'): "
         "Kombinationsbeiwert psi_begleitend = 1.35 " + kOver, "'Schüttgut' 0\n 1"},
        {"permanent psi_lead", "tankcomb", {{" 1 1.0 1.0 1.35 1.0\n", " 1 1.35 1.0 1.35 1.0\n"}}, ""},
        {"timber deflection 122", "tankcomb", {of_type("122"), {" 1 1.0 1.0 1.35 1.0\n", " 1 1.6 1.6 1.0 1.0\n"}}, ""},
        {"timber deflection 222", "tankcomb", {of_type("222"), {" 1 1.0 1.0 1.35 1.0\n", " 1 1.6 1.6 1.0 1.0\n"}}, ""},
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

// A line that names an action without load cases adds nothing, in whatever
// design situation: the explosion (action 3, kind 99) of examples/tankcomb
// whose load case was filed under the water (action 2), so that the
// accidental extremization took it at psi 0.9 with the water and the
// persistent one at gamma 1.5. Warned (5026), naming the check, the item,
// the line and the action, for a line of an extremization, of a
// sub-extremization, of a collective and of a given collective of a group of
// type 0 (on actions); the load case filed under the explosion, or no line
// naming the empty action, run STAT 1.
TEST_F(CombinationLines, ALineNamingAnActionWithoutLoadCasesIsWarned)
{
    const std::vector<Edit> explosion = {
        {"EINWIRK\n 2\n", "EINWIRK\n 3\n"},
        {" 2 1 0 0 'Wasserfüllung'\n", " 2 1 0 0 'Wasserfüllung'\n 3 1 0 0 'Explosion' 1 99 1 0 0\n"},
        {"LOADCASES\n 2\n", "LOADCASES\n 3\n"},
        {" 1 2 4  0.0 10.0 6.0 0.0 L\n", " 1 2 4  0.0 10.0 6.0 0.0 L\n 1 3 1  0.0 -0.5 0.0 0.0 L\n"}};
    auto job = [&](const char* action, std::vector<Edit> items) {
        std::vector<Edit> e = explosion;
        e.push_back({" 2 0 2 0 'Wasserdruck voll'\n",
                     std::string(" 2 0 2 0 'Wasserdruck voll'\n 3 0 ") + action + " 0 'Explosion'\n"});
        e.insert(e.end(), items.begin(), items.end());
        return e;
    };
    const Edit extremization[] = {
        {kCombHead, " 4 2 1 1 'Lastkombinationen' 0\n"},
        {" 2 1.0 1.0 1.5 0.0\n", " 2 1.0 1.0 1.5 0.0\n 2 257 3 'aussergewöhnlich' 0\n 1 1.0 1.0 1.0 1.0\n"
                                 " 2 1.0 0.9 1.0 0.0\n 3 1.0 1.0 1.0 0.0\n"}};
    const Edit sub[] = {
        {kCombHead, " 4 2 1 1 'Lastkombinationen' 0\n"},
        {" 2 1.0 1.0 1.5 0.0\n", " 2 1.0 1.0 1.5 0.0\n 2 257 0 'aussergewöhnlich' 2\n 1\n 1 257 3 'Teil' 0\n"
                                 " 1 1.0 1.0 1.0 1.0\n 2 1.0 0.9 1.0 0.0\n 3 1.0 1.0 1.0 0.0\n /\n"}};
    const Edit collective[] = {
        {kCombHead, " 4 1 2 1 'Lastkombinationen' 0\n"},
        {" 2 1.0 1.5\n", " 2 1.0 1.5\n 2 257 3 'G + 0,9 Q + A' 0\n 1 1.0 1.0\n 2 0.9 1.0\n 3 1.0 1.0\n"}};
    const Edit group[] = {
        {kCombHead, kCombHeadGroup},
        {kCombObjects, " 8 0 0 'gegeben'\n 1 /\n 1 257 3 'G + 0,9 Q + A' /\n 1 1 1 /\n 2 0.9 1 /\n 3 1 1 /\n" +
                           kCombObjects}};
    const std::string nothing = "die Einwirkung 3 'Explosion' (Art 99) hat keinen Lastfall: die Zeile setzt in keiner "
                                "Bemessungssituation etwas an (ein Lastfall der Einwirkung in LOADCASES bei einer "
                                "anderen Einwirkung eingetragen?). Abschnitt #NACHWEISE, Zeile @1.";
    const Case cases[] = {
        {"extremization", "tankcomb", job("2", {extremization[0], extremization[1]}),
         "#NO -5026  Nachweis 1: Extremierung 2, 3. Zeile \"3 1 1 1 0\": " + nothing,
         "'aussergewöhnlich' 0\n 1 1.0 1.0 1.0 1.0\n 2 1.0 0.9 1.0 0.0\n 3"},
        {"sub-extremization", "tankcomb", job("2", {sub[0], sub[1]}),
         "#NO -5026  Nachweis 1: Extremierung 2, Unterextremierung 1, 3. Zeile \"3 1 1 1 0\": " + nothing,
         "'Teil' 0\n 1 1.0 1.0 1.0 1.0\n 2 1.0 0.9 1.0 0.0\n 3"},
        {"collective", "tankcomb", job("2", {collective[0], collective[1]}),
         "#NO -5026  Nachweis 1: Lastkollektiv 2, 3. Zeile \"3 1 1\": " + nothing,
         "'G + 0,9 Q + A' 0\n 1 1.0 1.0\n 2 0.9 1.0\n 3"},
        {"group of type 0", "tankcomb", job("2", {group[0], group[1]}),
         "#NO -5026  Nachweis 1: Lastkollektivgruppe 8, Lastkollektiv 1, 3. Zeile \"3 1 1\": " + nothing,
         "'G + 0,9 Q + A' /\n 1 1 1 /\n 2 0.9 1 /\n 3"},
        {"filed under the explosion", "tankcomb", job("3", {extremization[0], extremization[1]}), ""},
        {"filed under the explosion, collective", "tankcomb", job("3", {group[0], group[1]}), ""},
        {"no line names the empty action", "tankcomb", job("2", {}), ""},
    };
    for (const Case& c : cases) check(c);
}

// An imperfection (a negative R, -n, of a line of load cases: the load case
// 50000 + n) on two lines of one given collective of a group of type 0 was
// added twice. examples/tankcomb with the imperfection 1 (load case 50001 of
// an imperfection action, a self-weight of 10 kN/m3: n_I = -10 * 0.30 * 6 =
// -18 kN/m at the base) and the collective 1.35 G + 1.5 Q + I: n_s(0) =
// 1.35 * -45 + 1.5 * 0 - 18 = -78.750 kN/m as meant, -96.750 with the line
// twice. Refused (5001) naming both lines, whether the second writes it as -1
// or as 50001, and in a collective of the check (which passes a line of -n
// over) too; the collective as meant runs STAT 1 with the hand value; an
// imperfection the job does not have is refused by the design step, naming
// the group, the collective and the line.
TEST_F(CombinationLines, AnImperfectionTwiceInOneCollectiveIsRefused)
{
    auto job = [](const std::string& lines, int nz, bool own = false) {
        std::vector<Edit> e = {
            {"EINWIRK\n 2\n", "EINWIRK\n 3\n"},
            {" 2 1 0 0 'Wasserfüllung'\n", " 2 1 0 0 'Wasserfüllung'\n 3 1 0 0 'Imperfektion' 1 2 1 0 2\n"},
            {"LOADCASES\n 2\n", "LOADCASES\n 3\n"},
            {" 2 0 2 0 'Wasserdruck voll'\n", " 2 0 2 0 'Wasserdruck voll'\n 50001 0 3 0 'Imperfektion 1'\n"},
            {" 1 2 4  0.0 10.0 6.0 0.0 L\n", " 1 2 4  0.0 10.0 6.0 0.0 L\n 1 50001 5  -10.0 0.0 0.0 0.0 L\n"}};
        if (own) {
            e.push_back({" 1 0 2 '1,35 G + 1,5 Q' 0\n 1 1.0 1.35\n 2 1.0 1.5\n",
                         " 1 0 " + std::to_string(nz) + " 'G + Q + I' 0\n 1 1.0 1.35\n 2 1.0 1.5\n" + lines});
        } else {
            e.push_back({kCombHead, kCombHeadGroup});
            e.push_back({kCombObjects, " 8 0 0 'gegeben'\n 1 /\n 1 0 " + std::to_string(nz) +
                                           " 'G + Q + I' /\n 1 1.35 1 /\n 2 1.5 1 /\n" + lines + kCombObjects});
        }
        return e;
    };
    const std::string twice = "(jede Imperfektion steht in höchstens einer Zeile; eine Zeile zum Ändern kopiert und "
                              "die alte stehen gelassen?). Abschnitt #NACHWEISE, Zeile @2.";
    const std::string group = "Fehler: Nachweis 1: Lastkollektivgruppe 8, Lastkollektiv 1: 4. Zeile ";
    const Case cases[] = {
        {"twice", "tankcomb", job(" -1 1 1 /\n -1 1 1 /\n", 4),
         group + "\"-1 1 1\": Imperfektion 1 steht schon in der 3. Zeile \"-1 1 1\" (Zeile @1) und würde zweimal "
                 "angesetzt " + twice,
         "'G + Q + I' /\n 1 1.35 1 /\n 2 1.5 1 /\n -1", "'G + Q + I' /\n 1 1.35 1 /\n 2 1.5 1 /\n -1 1 1 /\n -1"},
        {"twice, as its load case", "tankcomb", job(" -1 1 1 /\n 50001 1 1 /\n", 4),
         group + "\"50001 1 1\": Imperfektion 1 steht schon in der 3. Zeile \"-1 1 1\" (Zeile @1) und würde zweimal "
                 "angesetzt " + twice,
         "'G + Q + I' /\n 1 1.35 1 /\n 2 1.5 1 /\n -1", "'G + Q + I' /\n 1 1.35 1 /\n 2 1.5 1 /\n -1 1 1 /\n 5"},
        {"twice in a collective of the check", "tankcomb", job(" -1 1 1\n -1 1 1\n", 4, true),
         "Fehler: Nachweis 1: Lastkollektiv 1: 4. Zeile \"-1 1 1\": Imperfektion 1 steht schon in der 3. Zeile "
         "\"-1 1 1\" (Zeile @1) " + twice,
         "'G + Q + I' 0\n 1 1.0 1.35\n 2 1.0 1.5\n -1", "'G + Q + I' 0\n 1 1.0 1.35\n 2 1.0 1.5\n -1 1 1\n -1"},
        {"once", "tankcomb", job(" -1 1 1 /\n", 3), ""},
    };
    for (const Case& c : cases) check(c);

    // The collective as meant, by hand from the load cases of the run.
    const fs::path once = dir / "once";
    ExtractReader x;
    ASSERT_EQ(x.open((once / "TANKlast.xtr").string()), XTR_OK);
    double n[3];
    const int32_t ids[3] = {1, 2, 50001};
    for (int k = 0; k < 3; ++k) {
        std::vector<double> b;
        ASSERT_EQ(x.read_block(x.find(ids[k]), b), XTR_OK);
        ASSERT_GT(b.size(), 3u);
        n[k] = b[3];  // n_s at the base
    }
    EXPECT_NEAR(n[0], -25.0 * 0.30 * 6.0, 1e-9);
    EXPECT_NEAR(n[2], -10.0 * 0.30 * 6.0, 1e-9);
    const auto rows = viewer_rows(once / "TANKG000.RVW");
    ASSERT_FALSE(rows.empty());
    const double meant = 1.35 * n[0] + 1.5 * n[1] + n[2];
    EXPECT_NEAR(meant, -78.750, 1e-6);
    EXPECT_NEAR(rows[0][3], meant, 1e-4) << "min n_s";
    EXPECT_NEAR(rows[0][13], meant, 1e-4) << "max n_s";

    // An imperfection the job does not have: the design step names the
    // group, the collective and the line.
    const fs::path p = dir / "missing";
    fs::create_directories(p);
    std::string in = read_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcomb/TANKXXNX.EIN");
    for (const Edit& e : job(" -2 1 1 /\n", 3)) in.replace(in.find(e.from), e.from.size(), e.to);
    write_file(p / "TANKXXNX.EIN", in);
    EXPECT_EQ(run_in(p, NOXA_EXE, {"TANK"}), 3);
    const std::string said = "Fehler: Nachweis 1: Lastkollektivgruppe 8, Lastkollektiv 1, 3. Zeile: Imperfektion -2 "
                             "existiert nicht. Zeile " +
                             std::to_string(line_at(in, in.find(" -2 1 1 /"))) + ".";
    EXPECT_EQ(read_file(p / "TANK.ERF"), "#NO 5001\n#TX\n" + said + "\n");
    EXPECT_NE(read_file(p / "TANKnw.erf").find("Fehler beim Lesen der Nachweisinformationen !!! " + said),
              std::string::npos);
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
