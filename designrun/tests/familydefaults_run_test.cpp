// Whole runs of a member checked under both norm families: the
// reinforced-concrete sample (examples/tankrc, DIN 1045-1: design, stresses,
// crack width) with the member block given for EN 1992-1-1 too and an
// EN 1992-1-1 design and crack check beside. A field kept 0 at one family's
// place beside a value at the other's is that family's default where a check
// of the other family reads the other place (theta 0 under DIN 1045-1 beside
// a theta for EN 1992-1-1, the minimum reinforcement, w_ko), and refused
// naming both places where no check does (the job of one family, or the
// other family's check switched off at the member); a value 0 that is no
// default (w_ku, which the crack method designs for) is refused whatever the
// other checks read. A concrete code kept at the other family's place only
// is refused naming both places, as every other such field.
#include "analysis/tests/frame_testutil.h"
#include "analysis/tests/tankjob.h"
#include "designrun/tests/sameoutputs.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace {

// The EN 1992-1-1 design with shear (check 4) and crack check of method 4
// (check 5) on member 1, each with the collective of the full liquid.
const char* const kEnChecks = " 4\n 41 0 1 1 'Biegung und Querkraft EN' 0\n 1.0 1.0\n 1 0 0 0 0 0 0\n"
                              " 1 0 1 'Wasser' 0\n 1 1.5 1.0\n 1 -1\n"
                              " 5\n 42 0 1 1 'Rissbreite EN' 0\n 1.0 1.0\n 4 0 0 1 2 0 0\n"
                              " 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n";

using Places = std::vector<std::pair<int, std::string>>;  // member block places (from 1) and values

struct Job {
    bool both;     // the EN 1992-1-1 checks and places beside the sample's
    Places ints, reals;
};

std::string job_text(const Job& j)
{
    std::string job = tankjob::example("tankrc");
    if (j.both) {
        // C30/37, B500 for bending and links, shear and crack check allowed,
        // w_ku and w_ko 0.15 mm, the limit diameters 12 mm.
        for (const auto& [place, v] : Places{{37, "10"}, {38, "2"}, {39, "2"}, {40, "1"}, {41, "1"}})
            EXPECT_TRUE(walljob::set_member_value(job, 0, place, v));
        for (const auto& [place, v] :
             Places{{53, "0.15"}, {54, "12"}, {55, "12"}, {56, "12"}, {57, "12"}, {80, "0.15"}})
            EXPECT_TRUE(walljob::set_member_value(job, 1, place, v));
        const size_t at = job.find(" 0\n2DETAILPOINTS");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) job.insert(at, kEnChecks);
    }
    for (const auto& [place, v] : j.ints) EXPECT_TRUE(walljob::set_member_value(job, 0, place, v));
    for (const auto& [place, v] : j.reals) EXPECT_TRUE(walljob::set_member_value(job, 1, place, v));
    return job;
}

class FamilyDefaults : public frametest::ScratchDir {
protected:
    sameoutputs::Run run(const std::string& name, const Job& j)
    {
        return sameoutputs::run_job(NOXA_EXE, dir / name, "TANK", {{"TANKXXNX.EIN", job_text(j)}});
    }
};

TEST_F(FamilyDefaults, TheOtherFamilysValueIsRefusedOnlyWhereNoCheckReadsIt)
{
    struct Case {
        const char* name;
        Job job;
        const char* refused;  // the text of 5003 behind "Fehler: ", or null: designed
    };
    const Case cases[] = {
        // The sample of both families as written.
        {"both", {true, {}, {}}, nullptr},
        // theta: 0 under DIN 1045-1 (the norm's own strut angle) beside 30
        // degrees for EN 1992-1-1, and the other way round.
        {"theta both", {true, {}, {{72, "30"}}}, nullptr},
        {"theta both, EN default", {true, {}, {{43, "30"}}}, nullptr},
        {"theta DIN 1045-1 only", {false, {}, {{72, "30"}}},
         "Nachweis 1 (Typ 31), Stab 1: Druckstrebenwinkel theta in Grad an Stelle 43 der Gleitkommazahlen ist 0, an "
         "Stelle 72 steht 30 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 43."},
        // The minimum reinforcement of the bending design.
        {"minimum both", {true, {{47, "1"}}, {}}, nullptr},
        {"minimum DIN 1045-1 only", {false, {{47, "1"}}, {}},
         "Nachweis 1 (Typ 31), Stab 1: Mindestbewehrung der Biegebemessung an Stelle 29 der ganzen Zahlen ist 0, an "
         "Stelle 47 steht 1 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 29."},
        // w_ko 0 takes w_ku under DIN 1045-1, beside w_ko for EN 1992-1-1.
        {"w_ko both", {true, {}, {{79, "0"}}}, nullptr},
        {"w_ko DIN 1045-1 only", {false, {}, {{79, "0"}, {80, "0.15"}}},
         "Nachweis 3 (Typ 32), Stab 1: Rissbreite w_ko in mm an Stelle 79 der Gleitkommazahlen ist 0, an Stelle 80 "
         "steht 0.15 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 79."},
        // The crack check of EN 1992-1-1 switched off at the member reads
        // nothing there.
        {"w_ko, EN crack check off", {true, {{41, "0"}}, {{79, "0"}}},
         "Nachweis 3 (Typ 32), Stab 1: Rissbreite w_ko in mm an Stelle 79 der Gleitkommazahlen ist 0, an Stelle 80 "
         "steht 0.15 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 79."},
        // w_ku has no default: the crack method designs for it.
        {"w_ku both", {true, {}, {{22, "0"}}},
         "Nachweis 3 (Typ 32), Stab 1: Rissbreite w_ku in mm an Stelle 22 der Gleitkommazahlen ist 0, an Stelle 53 "
         "steht 0.15 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 22."},
        // The concrete at the EN 1992-1-1 place only: both places named.
        {"concrete", {true, {{18, "0"}}, {}},
         "Nachweis 1 (Typ 31), Stab 1: Betonklasse an Stelle 18 der ganzen Zahlen ist 0, an Stelle 37 steht 10 der "
         "EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 18."},
    };
    std::map<std::string, sameoutputs::Run> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sameoutputs::Run r = run(c.name, c.job);
        const std::string status = r.files.count("TANK.RTI") ? r.files.at("TANK.RTI").substr(0, 7) : "";
        const std::string nw = r.files.count("TANKnw.erf") ? r.files.at("TANKnw.erf") : "";
        if (c.refused) {
            EXPECT_EQ(r.exit_code, 3);
            EXPECT_EQ(status, "STAT 3\n");
            EXPECT_NE(nw.find(std::string("#NO 5003  Fehler: ") + c.refused), std::string::npos) << nw;
        } else {
            EXPECT_EQ(r.exit_code, 0);
            EXPECT_NE(status, "STAT 3\n");
            EXPECT_EQ(nw.find("5003"), std::string::npos) << nw;
        }
        runs[c.name] = r;
    }
    // The DIN 1045-1 checks design with their own 0, whatever the other
    // family's place holds: their tables (checks 1 to 3) as in the job with
    // 0 at both places (w_ko 0 takes w_ku, 0.15 mm as the sample's w_ko).
    for (const char* name : {"theta both", "minimum both", "w_ko both"})
        for (int i = 0; i < 3; ++i) {
            const std::string table = walljob::table_name("TANK", i);
            SCOPED_TRACE(std::string(name) + " " + table);
            const auto& both = runs.at("both").files;
            const auto& one = runs.at(name).files;
            ASSERT_TRUE(both.count(table) && one.count(table));
            EXPECT_EQ(one.at(table), both.at(table));
        }
}

}  // namespace
