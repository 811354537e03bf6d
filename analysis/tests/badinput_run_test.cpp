// End to end: the built program on damaged jobs. Every mistake in the input
// either stops the run with an error record that names what is wrong (STAT 3,
// exit code 3) or warns about it (STAT 2); none ends with STAT 1 over wrong
// or missing results. Most jobs are the sample tank with one line changed.
#include "analysis/blockline.h"
#include "analysis/extract.h"
#include "frame_testutil.h"
#include "tankjob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;
using tankjob::tank;
using tankjob::tank_with;
using tankjob::kAborted;
using tankjob::kWarned;
using tankjob::kDone;
using tankjob::i7;
using tankjob::line_of;

namespace {

struct Case {
    const char *name;
    std::string from, to;   // the change to the tank
    std::string record;     // expected .ERF ("" when none is kept)
    std::string rti;
    int exit_code;
};

class BadJob : public frametest::ScratchDir {
protected:
    int run(const std::vector<std::string> &args = {"TANK"}) { return frametest::run_in(dir, NOXA_EXE, args); }
    // Runs the tank with the change of `c`: its record, status and exit code.
    void check(const Case &c)
    {
        SCOPED_TRACE(c.name);
        fs::remove("TANK.ERF");
        fs::remove("TANK.RTI");
        write_file("TANKXXNX.EIN", tank_with(c.from, c.to));
        EXPECT_EQ(run(), c.exit_code) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.ERF"), c.record);
        EXPECT_EQ(read_file("TANK.RTI"), c.rti);
    }
};


TEST_F(BadJob, EachMistakeIsReportedWithItsRecordStatusAndExitCode)
{
    const std::string wall = "Schale 1 'Behälterwand': ";
    const std::string t = tank();
    auto read_error = [&](const std::string &from, const std::string &to, const char *block) {
        std::string line = from;
        line.replace(line.find(from), from.size(), to);
        const int n = line_of(t, from);
        return "#NO   1509" + i7(n) + "\n#TX\nLesefehler in Block " + block + ", Zeile " + std::to_string(n) +
               ": \"" + line + "\"\n";
    };
    const Case cases[] = {
        {"E = 0", " 0.2  3.0E7", " 0.2  0",
         "#NO   1511      1\n#TX\n" + wall + "Elastizitätsmodul E = 0 ist nicht größer als 0.\n", kAborted, 3},
        {"nu and E swapped", " 0.2  3.0E7", " 3.0E7  0.2",
         "#NO   1511      1\n#TX\n" + wall + "Querdehnzahl nu = 3e+07 liegt nicht im Bereich -1 < nu <= 0.5.\n",
         kAborted, 3},
        {"thickness -0.3", " 1 2  0.30 0.30", " 1 2  -0.30 0.30",
         "#NO   1511      1\n#TX\n" + wall + "Dicke am Anfang = -0.3 ist negativ.\n", kAborted, 3},
        {"n = -24", " 0 20 0.05", " 0 -24 0.05",
         "#NO  -1512      1    -24\n#TX\n" + wall + "Teilungszeile mit negativer Elementanzahl -24 wird ignoriert.\n",
         kWarned, 0},
        {"n = 0", " 0 10 0.10", " 0 0 0.10",
         "#NO  -1512      1      0\n#TX\nBlock SYST, Zeile " + std::to_string(line_of(t, " 0 10 0.10")) + ": " +
             wall + "Teilungszeile mit Elementanzahl 0 teilt nichts und wird ignoriert: \" 0 0 0.10 0.0 0.0\"\n",
         kWarned, 0},
        {"1e300 in SYST", " 0.2  3.0E7", " 0.2  1e300", read_error(" 0.2  3.0E7", " 0.2  1e300", "SYST"),
         kAborted, 3},
        {"nan in SYST", " 1 2  0.30 0.30  0.0", " 1 2  nan 0.30  0.0",
         read_error(" 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0", " 1 2  nan 0.30  0.0  0.0 0.0  0.0 0.0", "SYST"),
         kAborted, 3},
        {"O.30 in SYST", " 1 2  0.30 0.30  0.0", " 1 2  O.30 0.30  0.0",
         read_error(" 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0", " 1 2  O.30 0.30  0.0  0.0 0.0  0.0 0.0", "SYST"),
         kAborted, 3},
        {"1O.0 in ABSC", " 1 1 4  0.0 10.0", " 1 1 4  0.0 1O.0",
         read_error(" 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 1O.0 6.0 0.0 L", "ABSC"), kAborted, 3},
        {"O.O in a division line", " 0 20 0.05 0.0 0.0", " 0 20 0.05 O.O 0.0",
         read_error(" 0 20 0.05 0.0 0.0", " 0 20 0.05 O.O 0.0", "SYST"), kAborted, 3},
        // The support values go to the system extract in single precision: at
        // r = 5 m a spring is kept as k * 2 pi r, so 1.1e37 (itself a single-
        // precision value) gives 3.46e38 > 3.40e38, while 1.0e37 gives 3.14e38.
        {"spring 1.1e37 in FEST", " 1  -1.0  -1.0  -1.0", " 1  1.1e37  -1.0  -1.0",
         read_error(" 1  -1.0  -1.0  -1.0", " 1  1.1e37  -1.0  -1.0", "FEST"), kAborted, 3},
        {"spring 1.0e37 in FEST", " 1  -1.0  -1.0  -1.0", " 1  1.0e37  -1.0  -1.0", "", kDone, 0},
        {"fixed -1e39 in FEST", " 1  -1.0  -1.0  -1.0", " 1  -1.0  -1.0  -1e39",
         read_error(" 1  -1.0  -1.0  -1.0", " 1  -1.0  -1.0  -1e39", "FEST"), kAborted, 3},
        // A decimal comma: warned where the line holds a value less than its
        // format, a read error where it pushes a value behind the last one.
        {"-1,0 in FEST", " 1  -1.0  -1.0  -1.0", " 1  -1,0  -1.0",
         "#NO  -1510" + i7(line_of(t, " 1  -1.0  -1.0  -1.0")) + "\n#TX\nBlock FEST, Zeile " +
             std::to_string(line_of(t, " 1  -1.0  -1.0  -1.0")) +
             ": Komma zwischen zwei Ziffern trennt zwei Werte (Dezimalpunkt verwenden): \" 1  -1,0  -1.0\"\n",
         kWarned, 0},
        {"6,0 in KOOR", " 2  6.0  5.0", " 2  6,0  5.0",
         "#NO   1509" + i7(line_of(t, " 2  6.0  5.0")) + "\n#TX\nLesefehler in Block KOOR, Zeile " +
             std::to_string(line_of(t, " 2  6.0  5.0")) +
             ": \"0.0\" steht hinter dem letzten Wert der Zeile (ein Komma zwischen zwei Ziffern trennt zwei Werte: "
             "Dezimalpunkt verwenden): \" 2  6,0  5.0  0.0  0.0\"\n",
         kAborted, 3},
    };
    for (const Case &c : cases)
        check(c);
}

// A value a line leaves out keeps its value from the line before in the
// same block; where no line before gives it, the line is refused naming the
// block, the line and the missing values. The first support line that gives
// only the fixity along z (or has a "/" typed into a value) would otherwise
// free the clamped base of the tank in r and rotation without a word.
TEST_F(BadJob, ALineThatLeavesOutAValueNoLineBeforeGivesIsRefused)
{
    const std::string t = tank();
    auto refused = [&](const std::string &from, const std::string &to, const char *block, const char *missing,
                       bool one) {
        const int n = line_of(t, from);
        std::string line = t.substr(t.find(from));
        line = line.substr(0, line.find('\n'));
        line.replace(0, from.size(), to);
        return "#NO   1509" + i7(n) + "\n#TX\nLesefehler in Block " + block + ", Zeile " + std::to_string(n) +
               ": die Zeile lässt " + (one ? "den Wert " : "die Werte ") + missing + " aus, und keine Zeile davor gibt " +
               (one ? "ihn" : "sie") + " (ein ausgelassener Wert behält den der Zeile davor): \"" + line + "\"\n";
    };
    const std::string fest = " 1  -1.0  -1.0  -1.0";
    const Case cases[] = {
        {"FEST with / in a value", fest, " 1  -1/.0  -1.0  -1.0",
         refused(fest, " 1  -1/.0  -1.0  -1.0", "FEST", "Lagerung in r und Lagerung der Verdrehung", false), kAborted,
         3},
        {"FEST short", fest, " 1  -1.0", refused(fest, " 1  -1.0", "FEST", "Lagerung in r und Lagerung der Verdrehung",
                                                  false),
         kAborted, 3},
        {"FEST ,,", fest, " 1  -1.0,,  -1.0", refused(fest, " 1  -1.0,,  -1.0", "FEST", "Lagerung in r", true),
         kAborted, 3},
        {"ALLG without nodes", " 0 1 2", " 0 1", refused(" 0 1 2", " 0 1", "ALLG", "Anzahl der Knoten", true),
         kAborted, 3},
        {"KOOR without r", " 1  0.0  5.0", " 1  0.0/5.0", refused(" 1  0.0  5.0", " 1  0.0/5.0", "KOOR", "r", true),
         kAborted, 3},
        {"SYST without alpha_T and bedding", " 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0", " 1 2  0.30 0.30",
         refused(" 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0", " 1 2  0.30 0.30", "SYST",
                 "alpha_T, k_ua, k_ue, k_wa und k_we", false),
         kAborted, 3},
        {"SYST without E", " 0.2  3.0E7", " 0.2", refused(" 0.2  3.0E7", " 0.2", "SYST", "E", true), kAborted, 3},
        {"ABSC liquid without its level", " 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 10.0",
         refused(" 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 10.0", "ABSC", "v3", true), kAborted, 3},
        {"ABSC area load without direction", " 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 1  0.0 -10.0",
         refused(" 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 1  0.0 -10.0", "ABSC", "Richtung", true), kAborted, 3},
        {"KNOT without M", "SCHLUSS", "KNOT\n 2 1 0.0 -50.0\n -1\nSCHLUSS",
         "#NO   1509" + i7(line_of(t, "SCHLUSS") + 1) + "\n#TX\nLesefehler in Block KNOT, Zeile " +
             std::to_string(line_of(t, "SCHLUSS") + 1) +
             ": die Zeile lässt den Wert M aus, und keine Zeile davor gibt ihn (ein ausgelassener Wert behält den der "
             "Zeile davor): \" 2 1 0.0 -50.0\"\n",
         kAborted, 3},
        // What a line may leave out: dz and dr (0 at first), the values and
        // the direction a load type does not use, v4 of KNOT, a shell's name.
        {"KOOR without dz and dr", " 1  0.0  5.0  0.0  0.0", " 1  0.0  5.0", "", kDone, 0},
        {"ABSC liquid without v4 and direction", " 1 1 4  0.0 10.0 6.0 0.0 L", " 1 1 4  0.0 10.0 6.0", "", kDone, 0},
        {"KNOT without v4", "SCHLUSS", "KNOT\n 2 1 0.0 -50.0 0.0\n -1\nSCHLUSS", "", kDone, 0},
    };
    for (const Case &c : cases)
        check(c);
}

// A later line keeps what it leaves out from the line before: a second
// support line " 2  0.0" holds node 2 in r and rotation as the first line
// holds node 1, and gives the results of the line written out.
TEST_F(BadJob, ALaterLineKeepsTheValuesOfTheLineBefore)
{
    std::string results[2];
    const char *second[2] = {" 2  0.0", " 2  0.0  -1.0  -1.0"};
    for (int k = 0; k < 2; ++k) {
        fs::remove("TANKlast.xtr");
        write_file("TANKXXNX.EIN", tank_with(" 1  -1.0  -1.0  -1.0\n", std::string(" 1  -1.0  -1.0  -1.0\n") +
                                                                           second[k] + "\n"));
        EXPECT_EQ(run(), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), kDone) << read_file("TANK.ERF");
        results[k] = read_file("TANKlast.xtr") + read_file("TANKklst.xtr");
    }
    EXPECT_FALSE(results[0].empty());
    EXPECT_EQ(results[0], results[1]);
    // The base held at both ends differs from the tank free at its top.
    fs::remove("TANKlast.xtr");
    write_file("TANKXXNX.EIN", tank());
    EXPECT_EQ(run(), 0);
    EXPECT_NE(read_file("TANKlast.xtr") + read_file("TANKklst.xtr"), results[0]);
}

// A wall of thickness 0 without bedding on a slab has no stiffness: the run
// stops instead of holding the wall's nodes as if supported.
TEST_F(BadJob, UnbeddedWallOfThicknessZeroOnASlabStops)
{
    write_file("TANKXXNX.EIN",
               "ALLG\n 0 2 3\nKOOR\n 1 0.0 0.0\n 2 0.0 5.0\n 3 6.0 5.0\n -1\nFEST\n 2 -1 0 0\n -1\n"
               "SYST\n 1 'Sohle'\n 1 2 0.5 0.5 0 0 0 0 0\n 0.2 3.0E7\n 0 10 1.0 0 0\n -1\n"
               " 2 'Wand'\n 2 3 0.0 0.0 0 0 0 0 0\n 0.2 3.0E7\n 0 10 1.0 0 0\n -1\n"
               "ABSC\n 2 1 4 0.0 10.0 6.0 0.0 L\n -1\nSCHLUSS \n"
               "BEAMBEM_PROPS\n 2\n 1 0 0 0 5.0 0.5 0.5 0 0 0 0\n 0 0\n 2 0 0 0 6.0 0 0 0 0 0 0\n 0 0\n"
               "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Wasser'\nLOADCASES\n 1\n 1 0 1 0 'voll'\n#NACHWEISE\n 0\n");
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF"),
              "#NO   1511      2\n#TX\nSchale 2 'Wand': Dicke 0 am Anfang und am Ende ohne Bettung: die Schale hat "
              "keine Steifigkeit.\n");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
}

// A bedded annular slab of thickness 0 under a uniform pressure q works as a
// pure foundation: it settles by q / k everywhere (10 kN/m² on 1000 kN/m³:
// 10 mm), by hand, and the run ends with STAT 1.
TEST_F(BadJob, BeddedSlabOfThicknessZeroSettlesByPressureOverModulus)
{
    write_file("TANKXXNX.EIN",
               "ALLG\n 0 1 2\nKOOR\n 1 0.0 1.0\n 2 0.0 3.0\n -1\n"
               "SYST\n 1 'Platte'\n 1 2 0.0 0.0 0 0 0 1000.0 1000.0\n 0.2 3.0E7\n 0 8 1.0 0 0\n -1\n"
               "ABSC\n 1 1 1 0.0 10.0 0.0 0.0 L\n -1\nSCHLUSS \n"
               "BEAMBEM_PROPS\n 1\n 1 0 0 0 2.0 0 0 0 0 0 0\n 0 0\n"
               "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n 1\n 1 0 1 0 'q'\n#NACHWEISE\n 0\n");
    ASSERT_EQ(run(), 0) << read_file("out.txt") << read_file("TANK.ERF");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    ExtractReader klst;
    ASSERT_EQ(klst.open((dir / "TANKklst.xtr").string()), XTR_OK);
    std::vector<double> nd;
    ASSERT_EQ(klst.read_block(0, nd), XTR_OK);
    ASSERT_EQ(klst.header().items, 9);
    for (int k = 0; k < 9; ++k) {
        // Node values: 1000 v_r, 1000 v_z (mm); the slab lies in z = const.
        EXPECT_NEAR(nd[6 * k], 0.0, 1e-9);
        EXPECT_NEAR(std::fabs(nd[6 * k + 1]), 10.0, 1e-9);
    }
}

// A "LOADCASES" line with action 0 uses up running index 1 without a load
// case: the run makes no block and no viewer file for it; the tank's load
// case (number 1, index 2) keeps its results.
TEST_F(BadJob, LoadCaseLineWithActionZeroGivesNoBlockAndNoFile)
{
    write_file("TANKXXNX.EIN", tank_with("LOADCASES\n 1\n", "LOADCASES\n 2\n 7 0 0 0 'leer'\n"));
    ASSERT_EQ(run(), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_FALSE(fs::exists("TANKL000.rvw"));
    EXPECT_FALSE(fs::exists("TANKL007.rvw"));
    EXPECT_TRUE(fs::exists("TANKL001.rvw"));
    for (const char *name : {"TANKlast.xtr", "TANKklst.xtr"}) {
        ExtractReader x;
        ASSERT_EQ(x.open((dir / name).string()), XTR_OK);
        ASSERT_EQ(x.header().blocks, 1);
        EXPECT_EQ(x.ids()[0], 1);
    }
    ExtractReader last;
    ASSERT_EQ(last.open((dir / "TANKlast.xtr").string()), XTR_OK);
    std::vector<double> st;
    ASSERT_EQ(last.read_block(0, st), XTR_OK);
    EXPECT_NEAR(std::fabs(st[5]), 22.36, 0.02 * 22.36); // base moment of the clamped wall
    EXPECT_EQ(read_file("TANK_er1.dad").find("Lf  0"), std::string::npos);
}

// Without axial support the factorisation fails; the error names the node
// and the direction of the failing equation, which can only be z.
TEST_F(BadJob, SingularSystemNamesNodeAndDirection)
{
    write_file("TANKXXNX.EIN", tank_with(" 1  -1.0  -1.0  -1.0", " 1  0.0  -1.0  -1.0"));
    EXPECT_EQ(run(), 3);
    const std::string erf = read_file("TANK.ERF");
    int equation = 0, named = 0, node = 0, used = 0;
    ASSERT_EQ(std::sscanf(erf.c_str(), "#NO 3659%5d", &equation), 1) << erf;
    const size_t tx = erf.find("\n#TX\n");
    ASSERT_NE(tx, std::string::npos) << erf;
    ASSERT_EQ(std::sscanf(erf.c_str() + tx + 5, "Gleichung %d: Knoten %d, Richtung z:%n", &named, &node, &used), 2)
        << erf;
    EXPECT_GT(used, 0) << erf; // the direction is z
    EXPECT_EQ(named, equation);
    EXPECT_GE(node, 1);
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
}

TEST_F(BadJob, MissingInputFileIsNamedAndAnOptionOnlyShowsTheUsage)
{
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\nEingabedatei TANKXXNX.EIN nicht gefunden.\n");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);

    for (const char *option : {"--help", "-h"}) {
        const fs::path sub = dir / "opt";
        fs::create_directory(sub);
        EXPECT_EQ(frametest::run_in(sub, NOXA_EXE, {option}), 3);
        EXPECT_NE(read_file(sub / "out.txt").find("Aufruf: noxa"), std::string::npos);
        std::vector<fs::path> made;
        for (const auto &e : fs::directory_iterator(sub))
            if (e.path().filename() != "out.txt")
                made.push_back(e.path());
        EXPECT_TRUE(made.empty()) << made.front();
        fs::remove_all(sub);
    }
}

// The decimal-comma test looks at data, not at names.
TEST(DecimalComma, OnlyACommaBetweenDigitsOutsideNamesCounts)
{
    struct {
        const char *line;
        bool comma;
    } cases[] = {
        {" 2  6,0  5.0", true},   {" 1,5", true},          {" 1, 5", false},       {" 1 ,5", false},
        {" 1 'Wand 0,30'", false}, {" 1 \"0,3\" 2", false}, {" 1 \xAE" "0,3\xAF 2", false},
        {" 1 'a' 2,5", true},     {",5", false},           {"5,", false},
        // Behind a "/" stands a remark, no value; a "/" in a name is none.
        {" 1 / Wasser bis 6,0 m", false}, {" 6,0 / x", true}, {" /6,0", false}, {" 'a/b' 2,5", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BLK_Has_Decimal_Comma(c.line), c.comma) << c.line;
}

} // namespace
