// End-to-end runs of the built program noxa on small jobs in a scratch
// folder: the run status, the error records and the exit code, and which
// files the run leaves behind.
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const std::string kDone = "STAT 1\nHIST Berechnung durchgef\x81hrt\n";
const std::string kAborted = "STAT 3\nHIST Berechnung abgebrochen\n";
// Design sections of a job without members, groups, actions or checks.
const std::string kDesign = "BEAMBEM_PROPS\n 0\nGROUPS\n 0\n";

// A job of `shells` cylinder segments stacked along the axis, each divided
// into two elements, with one load case (water on the first shell); "ALLG"
// announces shells + 1 nodes.
std::string job(int shells, int allg_shells, bool allg = true, bool schluss_first = false,
                const std::string &extra = "")
{
    std::string s;
    if (schluss_first)
        s += "SCHLUSS \n";
    if (allg)
        s += "ALLG\n 0 " + std::to_string(allg_shells) + " " + std::to_string(shells + 1) + "\n";
    s += "AUFT\n Behaelter Test\n";
    s += "KOOR\n";
    for (int k = 0; k <= shells; ++k)
        s += ' ' + std::to_string(k + 1) + " " + std::to_string(0.01 * k) + " 5.0\n";
    s += " -1\nFEST\n 1 -1 -1 -1\n -1\nSYST\n";
    for (int k = 1; k <= shells; ++k) {
        s += ' ' + std::to_string(k) + " 'Schuss'\n";
        s += ' ' + std::to_string(k) + " " + std::to_string(k + 1) + " 0.3 0.3 0 0 0 0 0\n";
        s += " 0.2 3.0E7\n 0 2 1.0 0 0\n -1\n";
    }
    s += "ABSC\n 1 1 4  0.0 10.0 6.0 0.0 L\n -1\n";
    s += extra;
    s += "SCHLUSS \n";
    // Design data: one member per shell, no groups.
    s += "BEAMBEM_PROPS\n " + std::to_string(shells) + "\n";
    for (int k = 1; k <= shells; ++k)
        s += ' ' + std::to_string(k) + " 0 0 0 0.01 0.3 0.3 0 0 0 0\n 0 0\n";
    s += "GROUPS\n 0\nEINWIRK\n 1\n 1 1 0 0 'Wasser'\nLOADCASES\n 1\n 1 0 1 0 'Wasser'\n";
    // No check: said by the check section's closing 0 (a job without the
    // section that defines actions is warned, 5011).
    s += "#NACHWEISE\n 0\n";
    return s;
}

class NoxaRun : public frametest::ScratchDir {
protected:
    int run(const std::vector<std::string> &args = {"TANK"}) { return run_in(dir, NOXA_EXE, args); }
};

TEST_F(NoxaRun, NormalEndWritesStat1AndLeavesNoErrorFile)
{
    write_file("TANKXXNX.EIN", job(2, 2));
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_FALSE(fs::exists("TANK.ERF"));
    // The listing and the work file are deleted at a normal end.
    EXPECT_FALSE(fs::exists("TANKXXNX.dru"));
    EXPECT_FALSE(fs::exists("TANKXX10.DAT"));
    EXPECT_FALSE(fs::exists("TANKXX10.DIR"));
    EXPECT_EQ(read_file("TANKplan.dad"), "\n\n#CONTENTS\n Grafiken\n\n");
}

TEST_F(NoxaRun, MissingMandatoryBlockStopsWith9998)
{
    struct Case {
        std::string input, record;
    } cases[] = {
        {job(2, 2, false), "#NO 9998 ALLG\n"},
        {job(2, 2, true, true), "#NO 9998 ALLG\n"}, // hidden behind "SCHLUSS "
        {"ALLG\n 0 1 2\nKOOR\n -1\nSCHLUSS \n" + kDesign, "#NO 9998 SYST\n"},
    };
    for (const Case &c : cases) {
        fs::remove("TANK.RTI");
        write_file("TANKXXNX.EIN", c.input);
        EXPECT_EQ(run(), 3);
        EXPECT_EQ(read_file("TANK.ERF"), c.record);
        EXPECT_EQ(read_file("TANK.RTI"), kAborted);
        // A stop removes the listing and the work file before its status is
        // written; the reason goes to standard output.
        EXPECT_FALSE(fs::exists("TANKXXNX.dru"));
        EXPECT_FALSE(fs::exists("TANKXX10.DAT"));
        EXPECT_NE(read_file("out.txt").find("Abbruch wegen FEHLER"), std::string::npos);
    }
}

TEST_F(NoxaRun, FiveHundredShellsRunAndOneMoreStopsWith1504)
{
    write_file("TANKXXNX.EIN", job(500, 500));
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_file("TANK.RTI"), kDone);

    write_file("TANKXXNX.EIN", job(501, 501));
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO      1504       501       500\n");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
}

// Sizes the work array cannot hold end with an error, whatever the input
// announces (element counts beyond the memory budget with their own, 1517,
// before anything is generated); values that are no numbers are a read
// error like those of the other blocks.
TEST_F(NoxaRun, MalformedSizesEndWithAnErrorNotACrash)
{
    write_file("TANKXXNX.EIN", "ALLG\n 0 1 2000000000\nSYST\n 1 'W'\n 1 2\n 0.2 1\n 0 2147483647 1 0 0\n"
                               " 0 2147483647 1 0 0\n -1\nSCHLUSS \n" + kDesign);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF").substr(0, 9), "#NO 1517 ");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);

    write_file("TANKXXNX.EIN", "ALLG\n x y z\nKOOR\n -1\nSYST\nSCHLUSS \n" + kDesign);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO   1509      2\n#TX\nLesefehler in Block ALLG, Zeile 2: \" x y z\"\n");

    // Nothing to calculate: the run ends, with the warning that no load case
    // is computed.
    write_file("TANKXXNX.EIN", "ALLG\n 0 0 0\nKOOR\n -1\nSYST\nSCHLUSS \n" + kDesign);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), "STAT 2\n");
    EXPECT_EQ(read_file("TANK.ERF").rfind("#NO  -1514      0\n#TX\n", 0), 0u) << read_file("TANK.ERF");
}

// With a budget of 256 MB the work array holds 33554431 - 20000 words. 1.1
// million nodes (3.3 million equations) leave the tables inside it (next
// free index about 30.8 million) but not the matrix plus one vector (+ 6.6
// million): the run stops with 9996 and its figures instead of reporting a
// run without results as done.
TEST_F(NoxaRun, MatrixThatDoesNotFitStopsWith9996)
{
    const int nodes = 1100000;
    std::string s = "ALLG\n 0 0 " + std::to_string(nodes) + "\nKOOR\n 1 0.0 5.0 0.01 0.0\n";
    for (int k = 2; k <= nodes; ++k)
        s += ' ' + std::to_string(k) + "\n"; // a straight row with the last increments
    s += " -1\nSYST\nSCHLUSS \n" + kDesign;
    write_file("TANKXXNX.EIN", s);
    EXPECT_EQ(run_in(dir, NOXA_EXE, {"TANK"}, {{"ZODUZIR", "256"}}), 3);
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    // The job has no load case (warning 1514 first), then the stop.
    std::string erf = read_file("TANK.ERF");
    ASSERT_NE(erf.find("#NO 9996 "), std::string::npos) << erf;
    erf = erf.substr(erf.find("#NO 9996 "));
    // Four figures of 12 columns: words needed > capacity = 33554431 - 20000,
    // matrix words, equations = 3 per node.
    long need = 0, cap = 0, nwk = 0, neq = 0;
    ASSERT_EQ(std::sscanf(erf.c_str() + 8, "%12ld%12ld%12ld%12ld", &need, &cap, &nwk, &neq), 4);
    EXPECT_EQ(cap, 33554431L - 20000L);
    EXPECT_GT(need, cap);
    EXPECT_EQ(neq, 3L * nodes);
    EXPECT_GE(nwk, neq);
    EXPECT_FALSE(fs::exists("TANKsyst.xtr")); // nothing behind the memory check ran
}

TEST_F(NoxaRun, BlockSlbeWithAPositiveValueChangesNothing)
{
    write_file("TANKXXNX.EIN", job(2, 2, true, false, "SLBE\n 3\n"));
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
    EXPECT_FALSE(fs::exists("TANK.ERF"));
}

TEST_F(NoxaRun, MissingInputFileOrDesignDataStopsWith5001)
{
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\nEingabedatei TANKXXNX.EIN nicht gefunden.\n");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);

    std::string no_members = job(2, 2);
    no_members.erase(no_members.find("BEAMBEM_PROPS"));
    write_file("TANKXXNX.EIN", no_members);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO 5001\n#TX\nFehler: Abschnitt BEAMBEM_PROPS fehlt in der Eingabedatei.\n");
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
}

TEST_F(NoxaRun, WithoutPrefixNothingStarts)
{
    write_file("TANKXXNX.EIN", job(2, 2));
    EXPECT_EQ(run({}), 3);
    // The usage line reaches the terminal as UTF-8, not as CP850 bytes.
    EXPECT_NE(read_file("out.txt").find("<Projektpr\xc3\xa4" "fix>"), std::string::npos) << read_file("out.txt");
    EXPECT_FALSE(fs::exists("TANK.RTI"));
    EXPECT_FALSE(fs::exists(".RTI"));
}

TEST_F(NoxaRun, LongArgumentGivesTheFirstFourCharacters)
{
    write_file("TANKXXNX.EIN", job(2, 2));
    EXPECT_EQ(run({"TANKXXNX.EIN"}), 0);
    EXPECT_EQ(read_file("TANK.RTI"), kDone);
}

} // namespace
