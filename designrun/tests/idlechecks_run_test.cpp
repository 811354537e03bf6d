// Whole runs of crack, fatigue and stress checks whose switches, members or
// load states leave nothing to check at any station: each ends STAT 2 with
// the warning 5027 naming the check and why, where it used to end STAT 1 with
// every column 0. The same jobs with something to check end STAT 1 without it.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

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

using walljob::ring_load_wall_job;
const std::string kTwoStates = walljob::kFatigueTwoStates;

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos) return "";
    return text.replace(at, from.size(), to);
}

// examples/tankrc (DIN 1045-1; check 3 the crack check, type 32, w3 = 1;
// the member's restraint 3, none) with its member block laid out for
// EN 1992-1-1 too: C30/37, B500, crack allowed, w_k 0.15 mm, d_s 12 mm.
std::string tankrc()
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankrc" / "TANKXXNX.EIN");
    for (const auto& [place, value] : std::vector<std::pair<int, const char*>>{
             {37, "10"}, {38, "2"}, {39, "2"}, {41, "1"}, {44, "3"}})
        EXPECT_TRUE(walljob::set_member_value(job, 0, place, value));
    for (int place : {53, 80}) EXPECT_TRUE(walljob::set_member_value(job, 1, place, "0.15"));
    for (int place : {54, 55, 56, 57}) EXPECT_TRUE(walljob::set_member_value(job, 1, place, "12"));
    return job;
}

const std::string kCrackData = " 4 0 0 1 2 0 0\n";
const std::string kUlsHead = " 31 0 1 1 'Biegung und Querkraft' 0\n";
const std::string kStressHead = " 34 0 1 1 'Spannungen' 0\n";
const std::string kStressData = " 1 1 0 2 0 0 0\n";
const std::string kNoStress =
    "w0 (Betonspannung) und w1 (Stahlspannung) der Nachweisdaten sind 0: der Spannungsnachweis prüft an keiner Stelle "
    "etwas, seine Spannungen bleiben 0. Für den Nachweis w0 oder w1 auf 1 setzen.\n";

// The tank with its crack check as one of EN 1992-1-1 (type 42) of the
// minimum for restraint alone (w2 1, w3 0), the member's restraint `din`
// at the DIN 1045-1 position (25 of the integers) and `en` at the EN one
// (44): the check reads the one of its own norm.
std::string tankrc_en_restraint(const std::string& din, const std::string& en)
{
    std::string job = replaced(replaced(tankrc(), " 32 0 1 1 'Rissbreite' 0\n", " 42 0 1 1 'Rissbreite' 0\n"),
                               kCrackData, " 4 0 1 0 2 0 0\n");
    EXPECT_TRUE(walljob::set_member_value(job, 0, 25, din));
    EXPECT_TRUE(walljob::set_member_value(job, 0, 44, en));
    return job;
}

// The tank with its stress check as one of EN 1992-1-1 (type 44), the
// member's switch of that check (44 of the integers) on.
std::string en_stress(std::string job)
{
    job = replaced(job, kStressHead, " 44 0 1 1 'Spannungen' 0\n");
    EXPECT_TRUE(walljob::set_member_value(job, 0, 43, "1"));
    return job;
}

struct Case {
    const char* name;
    std::string job;
    std::string said;  // the warning's text from the check on; empty: none
};

std::vector<Case> cases()
{
    const std::string tank = tankrc();
    const std::string fatigue = " (Typ 33): ";
    return {
        {"FatigueWithTwoStates", ring_load_wall_job(kTwoStates), ""},
        {"FatigueWithOneState",
         ring_load_wall_job(replaced(replaced(kTwoStates, " 33 0 2 1", " 33 0 1 1"), " 2 0 1 'teilweise' 0\n 1 0.1 1.0\n", "")),
         "Nachweis 1" + fatigue + "er hat an jeder Stelle nur einen Lastzustand (eine Kombination)"},
        {"FatigueWithEqualStates", ring_load_wall_job(replaced(kTwoStates, " 1 0.1 1.0\n", " 1 1.0 1.0\n")),
         "Nachweis 1" + fatigue + "seine Lastzustände (die Kombinationen des Nachweises) sind an jeder Stelle gleich"},
        {"FatigueWithoutSwitches", ring_load_wall_job(replaced(kTwoStates, " 1 1 0 0 2 0 0\n", " 1 0 0 0 2 0 0\n")),
         "Nachweis 1" + fatigue + "w1 (Ermüdung der Bewehrung) und w2 (Ermüdung des Betons) der Nachweisdaten sind 0"},
        {"CrackOfLoadsAndRestraint", replaced(tank, kCrackData, " 4 0 1 1 2 0 0\n"), ""},
        {"CrackWithoutSwitches", replaced(tank, kCrackData, " 4 0 0 0 2 0 0\n"),
         "Nachweis 3 (Typ 32): w2 (Mindestbewehrung für Zwang) und w3 (Rissbreite unter den Lasten) der "
         "Nachweisdaten sind 0"},
        {"CrackOfRestraintOnAMemberWithoutRestraint", replaced(tank, kCrackData, " 4 0 1 0 2 0 0\n"),
         "Nachweis 3 (Typ 32): der Rissnachweis prüft nur die Mindestbewehrung für Zwang (w2 = 1, w3 = 0), aber der "
         "Stab 1 hat keinen Zwang (3 oder 13 an Stelle 25 der ganzen Zahlen)"},
        // EN 1992-1-1: none (3) at its position 44 with restraint (1) at
        // the DIN one is warned in full; restraint at 44 with none at 25
        // is checked.
        {"EnCrackOfRestraintOnAMemberWithoutRestraint", tankrc_en_restraint("1", "3"),
         "Nachweis 3 (Typ 42): der Rissnachweis prüft nur die Mindestbewehrung für Zwang (w2 = 1, w3 = 0), aber der "
         "Stab 1 hat keinen Zwang (3 oder 13 an Stelle 44 der ganzen Zahlen): der Nachweis prüft an keiner Stelle "
         "etwas, seine Spalten bleiben 0. Den Zwang des Stabes angeben oder w3 auf 1 setzen.\n"},
        {"EnCrackOfRestraintOnAMemberWithRestraint", tankrc_en_restraint("3", "1"), ""},
        // The stress check (check 2, type 34, w0 = w1 = 1): of neither
        // stress (w0 = w1 = 0) in both families, of the steel alone.
        {"StressWithoutSwitches", replaced(tank, kStressData, " 0 0 0 2 0 0 0\n"), "Nachweis 2 (Typ 34): " + kNoStress},
        {"EnStressWithoutSwitches", en_stress(replaced(tank, kStressData, " 0 0 1 2 0 0 0\n")),
         "Nachweis 2 (Typ 44): " + kNoStress},
        {"StressOfTheSteelOnly", replaced(tank, kStressData, " 0 1 0 2 0 0 0\n"), ""},
        {"UltimateCheckTyped42", replaced(tank, kUlsHead, " 42 0 1 1 'Biegung und Querkraft' 0\n"),
         "Nachweis 1 (Typ 42): w2 (Mindestbewehrung für Zwang) und w3 (Rissbreite unter den Lasten) der "
         "Nachweisdaten sind 0"},
    };
}

class IdleCheckRun : public frametest::ScratchDir {};

TEST_F(IdleCheckRun, ACheckThatChecksNothingIsAWarningNamingItAndWhy)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.job.empty());
        const fs::path p = dir / c.name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "TANK\n");
        write_file(p / "TANKXXNX.EIN", c.job);
        ASSERT_EQ(run_in(p, NOXA_EXE, {"TANK"}), 0) << read_file(p / "out.txt");
        const std::string rti = read_file(p / "TANK.RTI");
        const std::string erf = fs::exists(p / "TANKnw.erf") ? read_file(p / "TANKnw.erf") : "";
        if (c.said.empty()) {
            EXPECT_EQ(0u, rti.rfind("STAT 1\n", 0)) << rti << erf;
            EXPECT_EQ(erf.find("-5027"), std::string::npos) << erf;
            continue;
        }
        EXPECT_EQ(0u, rti.rfind("STAT 2\n", 0)) << rti;
        // The only warning of the run, once.
        const size_t at = erf.find("#NO -5027  " + c.said);
        EXPECT_NE(at, std::string::npos) << erf;
        EXPECT_EQ(erf.find("#NO", erf.find("#NO") + 1), std::string::npos) << erf;
    }
}

}  // namespace
