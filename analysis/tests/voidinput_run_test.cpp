// End to end: input that means nothing is named. A load line whose value is
// not 0 but whose load on the structure is (a node load on the axis, a
// partial load outside its shell, a liquid level below the shell, a
// temperature on alpha_T = 0), a load case whose whole load is zero, a
// modulus typed in another unit, a node number given twice, a memory budget
// outside its range, elements far shorter than their thickness: each is a
// warning (STAT 2) or an error that names what it is, never a quiet STAT 1.
// The jobs are the sample tank with lines changed.
#include "analysis/extract.h"
#include "frame_testutil.h"
#include "tankjob.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;
using tankjob::kAborted;
using tankjob::kDone;
using tankjob::kWarned;
using tankjob::i7;
using tankjob::line_of;
using tankjob::tank;

namespace {

// The tank with each (from, to) replaced in turn.
std::string changed(const std::vector<std::pair<std::string, std::string>> &edits)
{
    std::string s = tank();
    for (const auto &e : edits) {
        const size_t p = s.find(e.first);
        EXPECT_NE(p, std::string::npos) << e.first;
        if (p != std::string::npos)
            s.replace(p, e.first.size(), e.second);
    }
    return s;
}

const std::string kLiquid = " 1 1 4  0.0 10.0 6.0 0.0 L\n";
const std::string kZeroCase = "#NO  -1532      1      1\n#TX\nLastfall 1 'Wasserdruck voll': die Last aller Zeilen "
                              "von ABSC, KNOT und STUE, die ihn nennen, ist 0; seine Ergebnisse sind 0.\n";

// Warning 1531 of the line `line` of `job` with its reason.
std::string void_line(const std::string &job, const char *block, const std::string &line, const std::string &why)
{
    const int n = line_of(job, line);
    return "#NO  -1531" + i7(n) + "\n#TX\nBlock " + block + ", Zeile " + std::to_string(n) + ": " + why + ": \"" +
           line + "\"\n";
}

class VoidInput : public frametest::ScratchDir {
protected:
    int run(const std::vector<std::pair<std::string, std::string>> &env = {})
    {
        return frametest::run_in(dir, NOXA_EXE, {"TANK"}, env);
    }
};

struct LoadCase {
    const char *name;
    std::vector<std::pair<std::string, std::string>> edits;
    const char *block;        // the block of the void line ("" when none)
    std::string line;         // the void line
    std::string why;          // its reason
    bool whole_case_zero;     // 1532 for load case 1 follows
};

// The documented way to load the apex of a dome (here of a clamped circular
// plate, r = 5 m): a point load P on the axis given as a ring load
// P / (2 pi r0) on a node at the small radius r0. The ring reaches the
// structure whole: the support at r = 5 m carries P, found by summing its
// reaction per metre of ring over the ring (2 pi 5 m). The same load on the
// axis node loads nothing (warned).
TEST_F(VoidInput, ApexLoadAsARingLoadNearTheAxisReachesTheSupport)
{
    const double P = 100.0, r0 = 0.2, R = 5.0;
    char ring[64];
    std::snprintf(ring, sizeof ring, " 3 1 %.9g 0.0 0.0 0.0", -P / (2.0 * M_PI * r0));
    const std::string job = std::string("AUFT\n Platte mit Last im Scheitel\nALLG\n 0 2 3\nKOOR\n") +
                            " 1  0.0  5.0  0.0  0.0\n 2  0.0  0.0  0.0  0.0\n 3  0.0  0.2  0.0  0.0\n -1\n"
                            "FEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n"
                            " 1 'Platte'\n 1 3  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 24 1.0 0.0 0.0\n -1\n"
                            " 2 'Kappe'\n 3 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 4 1.0 0.0 0.0\n -1\n"
                            "KNOT\n" + ring + "\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
                            "BEAMBEM_PROPS\n 2\n 1 0 0 0  4.8 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n"
                            " 2 0 0 0  0.2 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\nGROUPS\n 0\nEINWIRK\n 1\n"
                            " 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Punktlast'\n#NACHWEISE\n 0\n";
    write_file("TANKXXNX.EIN", job);
    ASSERT_EQ(run(), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kDone) << read_file("TANK.ERF");
    SystemExtractData sys;
    ASSERT_EQ(Read_System_Extract("TANKsyst.xtr", sys), XTR_OK);
    ExtractReader klst;
    std::vector<double> nodes;
    ASSERT_EQ(klst.open("TANKklst.xtr"), XTR_OK);
    ASSERT_EQ(klst.find(1), 0);
    ASSERT_EQ(klst.read_block(0, nodes), XTR_OK);
    double lifted = 0.0;
    for (size_t k = 0; k < sys.node_number.size(); ++k)
        if (sys.node_number[k] == 1)
            lifted = nodes[6 * k + 4] * 2.0 * M_PI * R;   // value 5: support force along z per m of ring
    EXPECT_NEAR(lifted, P, 1e-4 * P);
    // On the axis node instead: nothing reaches the structure.
    std::string axis = job;
    axis.replace(axis.find(" 3 1 -"), 3, " 2 ");
    write_file("TANKXXNX.EIN", axis);
    EXPECT_EQ(run(), 0) << read_file("out.txt");
    EXPECT_EQ(read_file("TANK.RTI"), kWarned);
    EXPECT_NE(read_file("TANK.ERF").find("Knoten 2 liegt auf der Achse (r = 0)"), std::string::npos)
        << read_file("TANK.ERF");
}

// Each load line that loads nothing although its value is not 0 is named
// with its block, line and reason; a load case left without any load is
// named too. A case that keeps a load besides the void line is not.
TEST_F(VoidInput, LoadLinesThatLoadNothingAreNamedWithTheirReason)
{
    // The wall as a plate from r = 5 m to the axis: node 2 lies on the axis;
    // the member takes the plate's length, 5 m.
    const std::pair<std::string, std::string> plate = {" 2  6.0  5.0  0.0  0.0", " 2  0.0  0.0  0.0  0.0"};
    const std::pair<std::string, std::string> member = {" 1 0 0 0  6.0 0.30", " 1 0 0 0  5.0 0.30"};
    const std::string axis_load = " 2 1 -50.0 0.0 0.0 0.0";
    const LoadCase cases[] = {
        {"point load on the axis",
         {plate, member, {kLiquid + " -1\n", " -1\nKNOT\n" + axis_load + "\n -1\n"}},
         "KNOT",
         axis_load,
         "Knoten 2 liegt auf der Achse (r = 0): die Last je m Ring in Lastfall 1 wirkt auf einen Ring der Länge 0 und entfällt",
         true},
        // a = 2 m from the start, b = 5 m before the end of the 6 m wall: a + b
        // > 6 m (b written as the load's length).
        {"partial load beyond the shell",
         {{kLiquid, " 1 1 11  2.0 10.0 5.0 10.0 L\n"}},
         "ABSC",
         " 1 1 11  2.0 10.0 5.0 10.0 L",
         "Teillast von a = 2 m hinter dem Anfangsknoten bis b = 5 m vor dem Endknoten liegt außerhalb der Schale 1 "
         "der Länge 6 m (a und b sind Abstände von den Endknoten, b ist keine Länge)",
         true},
        {"liquid level below the shell",
         {{kLiquid, " 1 1 4  0.0 10.0 -1.0 0.0 L\n"}},
         "ABSC",
         " 1 1 4  0.0 10.0 -1.0 0.0 L",
         "Flüssigkeitsspiegel z = -1 m liegt nicht über dem tiefsten Punkt der Schale 1 (z = 0 m): die Schale erhält "
         "keinen Druck",
         true},
        // The sample wall has alpha_T = 0.
        {"temperature on alpha_T 0",
         {{kLiquid, " 1 1 2  20.0 -10.0 0.0 0.0 L\n"}},
         "ABSC",
         " 1 1 2  20.0 -10.0 0.0 0.0 L",
         "Temperaturlast auf Schale 1 mit alpha_T = 0: die Temperatur bewirkt nichts",
         true},
        // A cylinder has no plan: a load per m² of plan (S) is zero on it.
        {"load per plan area on a cylinder",
         {{kLiquid, " 1 1 1  -5.0 0.0 0.0 0.0 S\n"}},
         "ABSC",
         " 1 1 1  -5.0 0.0 0.0 0.0 S",
         "Schale 1 hat keinen Grundriss (überall derselbe Radius): eine Last je m² Grundriss (Richtung S) entfällt",
         true},
        {"load type without effect",
         {{kLiquid, " 1 1 7  1.0 0.0 0.0 0.0 L\n"}},
         "ABSC",
         " 1 1 7  1.0 0.0 0.0 0.0 L",
         "Lasttyp 7 hat keine Wirkung (wirksam sind die Typen 1, 2, 4, 5, 11 und 12)",
         true},
        // The liquid still loads the case: the void line alone is named.
        {"void line beside a load",
         {{kLiquid, kLiquid + " 1 1 2  20.0 -10.0 0.0 0.0 L\n"}},
         "ABSC",
         " 1 1 2  20.0 -10.0 0.0 0.0 L",
         "Temperaturlast auf Schale 1 mit alpha_T = 0: die Temperatur bewirkt nichts",
         false},
        // A line whose value is 0 is no mistake of its own; the case it
        // leaves without load is.
        {"load line of value 0", {{kLiquid, " 1 1 1  0.0 0.0 0.0 0.0 L\n"}}, "", "", "", true},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove("TANK.ERF");
        const std::string job = changed(c.edits);
        write_file("TANKXXNX.EIN", job);
        EXPECT_EQ(run(), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), kWarned);
        const std::string expected =
            (*c.block ? void_line(job, c.block, c.line, c.why) : std::string()) + (c.whole_case_zero ? kZeroCase : "");
        EXPECT_EQ(read_file("TANK.ERF"), expected);
    }
}

// A modulus outside 1e6 ... 1e9 kN/m² is mostly one typed in MN/m² (E of
// concrete 2.83e4 for 2.83e7): temperature and settlement forces would be
// 1000 times too small. Warned with the shell and the value; concrete,
// steel and a value at either bound pass.
TEST_F(VoidInput, ModulusOutsideItsRangeIsWarned)
{
    const std::string wall = "Schale 1 'Behälterwand': ";
    const struct {
        const char *e;
        std::string record;
    } cases[] = {
        {"2.83E4", "#NO  -1533      1\n#TX\n" + wall +
                       "Elastizitätsmodul E = 28300 kN/m² liegt außerhalb von 1e+06 bis 1e+09 kN/m² (Beton etwa 3e+07, "
                       "Stahl 2.1e+08): E wird in kN/m² angegeben.\n"},
        {"2.1E11", "#NO  -1533      1\n#TX\n" + wall +
                       "Elastizitätsmodul E = 2.1e+11 kN/m² liegt außerhalb von 1e+06 bis 1e+09 kN/m² (Beton etwa "
                       "3e+07, Stahl 2.1e+08): E wird in kN/m² angegeben.\n"},
        {"2.83E7", ""},
        {"2.1E8", ""},
        {"1.0E6", ""},
        {"1.0E9", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.e);
        fs::remove("TANK.ERF");
        write_file("TANKXXNX.EIN", changed({{" 0.2  3.0E7", std::string(" 0.2  ") + c.e}}));
        EXPECT_EQ(run(), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), c.record.empty() ? kDone : kWarned);
        EXPECT_EQ(read_file("TANK.ERF"), c.record);
    }
}

// No liquid weighs more than mercury (13.6 t/m³, about 133 kN/m³): a unit
// weight of 1200 is the density of a liquid in kg/m³ typed for its unit
// weight in kN/m³ (1200 kg/m³ · 9.81 m/s² = 11.77 kN/m³). The run goes on
// with the value given and says so, naming the line and the likely unit;
// mercury itself, 133 kN/m³, is a liquid.
TEST_F(VoidInput, LiquidHeavierThanAnyLiquidIsNamedWithTheLikelyUnit)
{
    struct Case {
        const char *gamma;
        const char *kn; // the density read as kg/m³, in kN/m³ (%.3g), "" when not warned
    } cases[] = {{"1200.0", "11.8"}, {"13600", "133"}, {"135.5", "1.33"}, {"133.0", ""}, {"10.0", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gamma);
        const std::string line = std::string(" 1 1 4  0.0 ") + c.gamma + " 6.0 0.0 L";
        const std::string job = changed({{kLiquid, line + "\n"}});
        write_file("TANKXXNX.EIN", job);
        fs::remove("TANK.ERF");
        EXPECT_EQ(run(), 0) << read_file("out.txt");
        if (*c.kn == '\0') {
            EXPECT_EQ(read_file("TANK.RTI"), kDone);
            EXPECT_EQ(read_file("TANK.ERF"), "");
            continue;
        }
        EXPECT_EQ(read_file("TANK.RTI"), kWarned);
        const int n = line_of(job, line);
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", std::stod(c.gamma));
        EXPECT_EQ(read_file("TANK.ERF"),
                  "#NO  -1538" + i7(n) + "\n#TX\nBlock ABSC, Zeile " + std::to_string(n) +
                      ": Wichte der Flüssigkeit v2 = " + shown +
                      " kN/m³ ist größer als die jeder Flüssigkeit (die schwerste, Quecksilber, hat etwa 133 kN/m³): "
                      "wohl die Dichte in kg/m³ (" + shown + " kg/m³ sind " + c.kn +
                      " kN/m³; Wasser 1000 kg/m³ = 10 kN/m³); die Wichte wird in kN/m³ angegeben: \"" + line +
                      "\"\n");
    }
}

// A node number given twice in KOOR: the doubled number and both lines are
// named (not the node the count then misses).
TEST_F(VoidInput, NodeNumberGivenTwiceNamesTheNumberAndBothLines)
{
    const std::string job = changed({{" 2  6.0  5.0  0.0  0.0", " 1  6.0  5.0  0.0  0.0"}});
    write_file("TANKXXNX.EIN", job);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(read_file("TANK.RTI"), kAborted);
    EXPECT_EQ(read_file("TANK.ERF"), "#NO   1505      1\n#TX\nBlock KOOR: Knoten 1 steht zweimal: Zeile 6 \" 1  0.0  "
                                     "5.0  0.0  0.0\" und Zeile 7 \" 1  6.0  5.0  0.0  0.0\"; jede Knotennummer nur "
                                     "einmal.\n");
}

// ZODUZIR outside 256 ... 2000 MB, or not a whole number, is taken at the
// nearer bound or ignored: said, with the budget the run uses.
TEST_F(VoidInput, MemoryBudgetOutsideItsRangeIsWarned)
{
    write_file("TANKXXNX.EIN", tank());
    const struct {
        const char *value;
        std::string text;   // "" when no warning
    } cases[] = {
        {"5000", "ZODUZIR = \"5000\" liegt nicht im Bereich 256 bis 2000 MB: das Speicherbudget ist 2000 MB."},
        {"100", "ZODUZIR = \"100\" liegt nicht im Bereich 256 bis 2000 MB: das Speicherbudget ist 256 MB."},
        // Read up to its first letter, as 512.
        {"512MB", "ZODUZIR = \"512MB\" ist keine ganze Zahl von MB (erlaubt 256 bis 2000): das Speicherbudget ist "
                  "512 MB."},
        {"300", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        fs::remove("TANK.ERF");
        EXPECT_EQ(run({{"ZODUZIR", c.value}}), 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI"), c.text.empty() ? kDone : kWarned);
        EXPECT_EQ(read_file("TANK.ERF"), c.text.empty() ? "" : "#NO  -1534\n#TX\n" + c.text + "\n");
    }
}

// Elements far shorter than their thickness make the matrix singular within
// rounding: the stop 3659 names that cause beside the missing support.
TEST_F(VoidInput, SingularStopAfterVeryShortElementsNamesThem)
{
    // 20000 elements of 6 m / 20000 = 0.3 mm on the 0.30 m wall.
    write_file("TANKXXNX.EIN", changed({{" 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 "
                                         "0.0 0.0\n",
                                         " 0 20000 1.0 0.0 0.0\n"}}));
    EXPECT_EQ(run(), 3) << read_file("out.txt");
    const std::string erf = read_file("TANK.ERF");
    EXPECT_NE(erf.find("#NO 3659"), std::string::npos) << erf;
    EXPECT_NE(erf.find("(fehlt ein Lager?; oder die Elemente sind viel kürzer als die Schale dick ist (Schale 1: "
                       "Element 0.0003 m lang bei Dicke 0.3 m)"),
              std::string::npos)
        << erf;
}

// Runs noxa on TANK in dir as the user "nobody" (65534), with standard
// output and error in dir/out.txt opened before; the exit code. The program
// is run from a copy in a folder of its own that every user may enter: the
// build tree may lie below a folder only its owner can enter (a checkout in
// a private temporary folder), where "nobody" could not start it.
int run_as_nobody(const fs::path &dir)
{
    const fs::path bin = frametest::make_temp_dir("noxa-bin-");
    if (bin.empty())
        return -1;
    std::error_code ec;
    fs::permissions(bin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec, ec);
    const fs::path exe = bin / "noxa";
    if (ec || !fs::copy_file(NOXA_EXE, exe, ec) || ec) {
        fs::remove_all(bin, ec);
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0 || !std::freopen("out.txt", "w", stdout))
            _exit(127);
        dup2(fileno(stdout), 2);
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(126);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(exe.c_str(), exe.c_str(), "TANK", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    const bool waited = pid > 0 && waitpid(pid, &status, 0) == pid;
    fs::remove_all(bin, ec);
    if (!waited)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A status file of an earlier run that this run cannot open must not stand
// as its outcome: it is removed and written anew, and where it cannot be
// removed either, the message says that it is stale. (Run as a user other
// than the owner, for whom a read-only file is read-only.)
TEST_F(VoidInput, StaleStatusThatCannotBeRewrittenIsRemovedOrNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run the job as another user";
    write_file("TANKXXNX.EIN", tank());
    const std::string old = "STAT 1\nHIST alter Lauf\n";
    for (const bool folder_writable : {true, false}) {
        SCOPED_TRACE(folder_writable ? "folder writable" : "folder read-only");
        fs::remove("TANK.RTI");
        write_file("TANK.RTI", old);
        fs::permissions("TANK.RTI", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir, folder_writable ? fs::perms::all : fs::perms::owner_all | fs::perms::group_read |
                                                                    fs::perms::group_exec | fs::perms::others_read |
                                                                    fs::perms::others_exec);
        const int code = run_as_nobody(dir);
        fs::permissions(dir, fs::perms::owner_all);
        if (folder_writable) {
            EXPECT_EQ(code, 0) << read_file("out.txt");
            EXPECT_EQ(read_file("TANK.RTI"), kDone);
        } else {
            EXPECT_EQ(code, 3);
            EXPECT_EQ(read_file("TANK.RTI"), old);
            // (standard error is UTF-8: the text is compared up to its first umlaut)
            EXPECT_NE(read_file("out.txt").find("noxa: Laufstatus nicht geschrieben: TANK.RTI (Permission denied); "
                                                "TANK.RTI ist von einem "),
                      std::string::npos)
                << read_file("out.txt");
        }
    }
}

} // namespace
