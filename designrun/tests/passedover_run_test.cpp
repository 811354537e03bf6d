// Whole runs of the sample jobs with lines of the check section that the
// design reads and passes over: a line of a load collective of the check
// whose number is negative (examples/tankcheck with "-1 1.35 1.35" for
// "1 1.35 1.35"), and own factor rows of a rule group behind a factor line
// of the standard factors, d = 1 (examples/tankrules with the liquid at
// gamma 1.5 in a row the generation does not read). Each is designed as the
// job without the passed-over lines, byte for byte in every table, and said
// in the design protocol naming the check, the item, the line and what
// stands there; the run ends STAT 2.
#include "analysis/tests/frame_testutil.h"
#include "analysis/tests/tankjob.h"
#include "designrun/tests/sameoutputs.h"

#include <gtest/gtest.h>

#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace {

// Every design table (.RVW) of run `a` is that of run `same`, byte for
// byte (and there is one); answers the names of those that differ in run
// `other`.
std::string tables_alike(const sameoutputs::Run& a, const sameoutputs::Run& same, const sameoutputs::Run& other)
{
    int tables = 0;
    std::string differ;
    for (const auto& f : a.files) {
        if (f.first.size() < 4 || f.first.substr(f.first.size() - 4) != ".RVW") continue;
        ++tables;
        EXPECT_EQ(f.second, same.files.count(f.first) ? same.files.at(f.first) : "") << f.first;
        if (!other.files.count(f.first) || other.files.at(f.first) != f.second) differ += f.first + " ";
    }
    EXPECT_GT(tables, 0);
    return differ;
}

class PassedOver : public frametest::ScratchDir {
protected:
    sameoutputs::Run run(const std::string& name, const std::string& job)
    {
        return sameoutputs::run_job(NOXA_EXE, dir / name, "TANK", {{"TANKXXNX.EIN", job}});
    }
};

// tankcheck: load case 1 taken out of the design collective by a minus
// sign. The collective is designed with load case 2 alone, as the job whose
// collective holds only the line of load case 2; the warning names the
// check, the collective, the line and the number, and how the collective
// writes an imperfection (50000 + n).
TEST_F(PassedOver, ANegativeLineOfACollectiveOfTheCheckIsSaid)
{
    const std::string intact = tankjob::example("tankcheck");
    const std::string minus = tankjob::with_replaced(intact, " 1 0 2 'Beide Lastfälle' 0\n 1 1.35 1.35\n",
                                     " 1 0 2 'Beide Lastfälle' 0\n -1 1.35 1.35\n");
    const std::string without =
        tankjob::with_replaced(intact, " 1 0 2 'Beide Lastfälle' 0\n 1 1.35 1.35\n", " 1 0 1 'Beide Lastfälle' 0\n");
    const sameoutputs::Run said = run("minus", minus), meant = run("without", without), whole = run("whole", intact);
    EXPECT_EQ(said.exit_code, 0);
    EXPECT_EQ(meant.exit_code, 0);
    EXPECT_EQ(said.files.at("TANK.RTI").substr(0, 7), "STAT 2\n");
    EXPECT_EQ(meant.files.at("TANK.RTI").substr(0, 7), "STAT 1\n");
    const std::string warning =
        "#NO -5030  Nachweis 1: Lastkollektiv 1 (Beide Lastfälle), 1. Zeile \"-1 1.35 1.35\": die Nummer -1 ist "
        "negativ, die Zeile wird übergangen und setzt nichts an (ein Lastkollektiv des Nachweises nennt einen "
        "Lastfall mit seiner Nummer und die Imperfektion n als 50000 + n, hier 50001; -n nennt die Imperfektion n "
        "nur in einem Lastkollektiv einer Lastkollektivgruppe vom Typ 0). Abschnitt #NACHWEISE, Zeile " +
        std::to_string(tankjob::line_of(minus, " -1 1.35 1.35")) + ".";
    EXPECT_NE(said.files.at("TANKnw.erf").find(warning), std::string::npos) << said.files.at("TANKnw.erf");
    EXPECT_EQ(meant.files.at("TANKnw.erf").find("5030"), std::string::npos);
    // Every table as the job without the line; the collective's table
    // differs from the intact job's (load case 1 no longer acts).
    const std::string differ = sameoutputs::differing(said, meant);
    for (const char* name : {"TANK.RTI", "TANKnw.erf"}) EXPECT_NE(differ.find(name), std::string::npos);
    EXPECT_FALSE(tables_alike(said, meant, whole).empty()) << "no table changed with load case 1 taken out";
}

// tankrules: own factor rows (the liquid at gamma 1.5, the wind at psi 0.6)
// behind the factor line of the standard factors of the persistent
// situation: the rule generates with the standard factors, every table as
// the sample's; the warning names the group and its factor line. The rows
// with d = 2 are read (the liquid at 1.5 changes the tables) and not said.
TEST_F(PassedOver, OwnFactorRowsBehindTheStandardFactorsAreSaid)
{
    const std::string intact = tankjob::example("tankrules");
    const std::string rows = " 1 1 1.0 1.0 1.35 1.0\n 2 1 1.0 1.0 1.5 0.0\n 3 1 1.0 0.6 1.5 0.0\n";
    const std::string unused = tankjob::with_replaced(intact, "4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n",
                                      "4 0 0 1 0 0 0 0 1 1 0\n0 3 1 0 0\n" + rows);
    const std::string own = tankjob::with_replaced(intact, "4 0 0 1 0 0 0 0 1 1 0\n0 0 1 0 0\n",
                                   "4 0 0 1 0 0 0 0 1 1 0\n0 3 2 1 0\n" + rows);
    const sameoutputs::Run said = run("unused", unused), whole = run("whole", intact), taken = run("own", own);
    EXPECT_EQ(said.exit_code, 0);
    EXPECT_EQ(said.files.at("TANK.RTI").substr(0, 7), "STAT 2\n");
    const std::string warning =
        "#NO -5031  Nachweis 1: Lastkollektivgruppe 7: Zeile der Faktoren \"0 3 1 0 0\": mit d = 1 "
        "(Standardfaktoren) bleiben die 3 eigenen Faktorzeilen der Regel ohne Wirkung; die Lastkollektive erhalten "
        "die Beiwerte der Bemessungssituation e = 0 (eigene Faktoren gelten nur mit d = 2). Abschnitt #NACHWEISE, "
        "Zeile " +
        std::to_string(tankjob::line_of(unused, "0 3 1 0 0")) + ".";
    EXPECT_NE(said.files.at("TANKnw.erf").find(warning), std::string::npos) << said.files.at("TANKnw.erf");
    EXPECT_FALSE(tables_alike(said, whole, taken).empty()) << "the own rows with d = 2 act";
    const auto erf = taken.files.find("TANKnw.erf");
    EXPECT_TRUE(erf == taken.files.end() || erf->second.find("5031") == std::string::npos);
}

}  // namespace
