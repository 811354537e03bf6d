// Topology and system input on small jobs: element generation from the
// division lines (straight and arc), node numbering, supports, the element
// and load records in the work file, the look-up errors and the count check
// of block "KOOR" against "ALLG"; and the sample job of examples/tank.
#include "analysis/datnm1.h"
#include "analysis/element.h"
#include "analysis/fehle1.h"
#include "analysis/filehnd.h"
#include "analysis/fortio.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/progdr.h"
#include "analysis/qv05.h"
#include "analysis/qvdst.h"
#include "analysis/qvop.h"
#include "analysis/qvvor.h"
#include "analysis/recfile.h"
#include "design/designdata.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

// Design sections: load cases 10, 20, 30 have the indices 1, 2, 3.
const char *kDesign = "PROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
                      "BEAMBEM_PROPS\n 1\n 1 0 0 0  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n 0 0\n"
                      "GROUPS\n 0\n"
                      "EINWIRK\n 1\n 1 1 0 0 'Lasten'\n"
                      "LOADCASES\n 3\n 10 0 1 0 'LF10'\n 20 0 1 0 'LF20'\n 30 0 1 0 'LF30'\n"
                      "#NACHWEISE\n 0\n";

class SysIn : public frametest::ScratchDir {
protected:
    std::vector<double> memory;
    void SetUp() override
    {
        ScratchDir::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        frametest::reset_files();
        Core_Reset();
        System_Tables_Reset();
        Reset_Design_Data_Store();
        frametest::start_run_header("TEST");
        frametest::set_unit_names("TEST");
    }
    void TearDown() override
    {
        fio::close(5);
        frametest::reset_files();
        DATNM1_Reset();
        Reset_Design_Data_Store();
        Work_Array().base = nullptr;
        Core_Reset();
        ScratchDir::TearDown();
    }
    // The steps of the run up to the system input: design data, the input
    // unit, the pre-run with the topology, the work file, QV05.
    void run(const std::string &analysis, const std::string &design = kDesign, int32_t capacity = 200000)
    {
        write_file("TESTXXNX.EIN", analysis + "SCHLUSS \n" + design);
        ASSERT_EQ(Read_Design_Data("TEST", 4), 1);
        int open = 99;
        FEHLE(open);
        ASSERT_EQ(fio::open(5, "TESTXXNX.EIN", "OLD"), 0);
        frametest::use_work_array(memory, capacity);
        Set_Run_Units();
        QVVOR();
        WorkFile_Open(IOUT(8));
        QV05();
    }
    // Element record e read back into the record window.
    ElementRecord element(int32_t e)
    {
        ELREAD(FELD(1), FELD(8), e);
        ElementRecord r;
        for (int k = 0; k < kElRecWords; ++k)
            r.word[k] = WA_R(FELD(1) + k);
        return r;
    }
    LoadRecord load(int32_t record)
    {
        LoadRecord rec;
        const int32_t read = 1;
        LASTIO(record, rec, read);
        return rec;
    }
    std::string erf() { return read_file("TEST.ERF"); }
};

std::string shell(const std::string &head, const std::string &divisions)
{
    return head + " 0.30 0.30 0.0 0.0 0.0 0.0 0.0\n 0.2 3.0E7\n" + divisions + " -1\n";
}

TEST_F(SysIn, ShellWithoutDivisionLinesIsOneElement)
{
    run("ALLG\n 0 1 2\nKOOR\n 1 0.0 5.0\n 2 6.0 5.0\n -1\n"
        "SYST\n 1 'Wand'\n 1 2 0.30 0.20 1.0E-5 4.0 8.0 10.0 20.0\n 0.2 3.0E7\n -1\n");
    EXPECT_EQ(FELD(41), 2);
    EXPECT_EQ(FELD(42), 1);
    EXPECT_EQ(GLOB(3), 6);
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    const ElementRecord r = element(1);
    EXPECT_EQ(r.intWord(kElIntShellStart), 1);
    EXPECT_EQ(r.intWord(kElIntShellEnd), 2);
    const int32_t a = r.intWord(kElIntNodeA), b = r.intWord(kElIntNodeB);
    EXPECT_EQ(a, Node_New(0));
    EXPECT_EQ(b, Node_New(1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.intWord(kElIntEquations + i), 3 * a + 1 + i);
        EXPECT_EQ(r.intWord(kElIntEquations + 3 + i), 3 * b + 1 + i);
    }
    EXPECT_DOUBLE_EQ(r(kElGeometry), 0.0);
    EXPECT_DOUBLE_EQ(r(kElGeometry + 1), 5.0);
    EXPECT_DOUBLE_EQ(r(kElGeometry + 2), 6.0);
    EXPECT_DOUBLE_EQ(r(kElGeometry + 3), 5.0);
    EXPECT_DOUBLE_EQ(r(kElLength), 6.0);
    EXPECT_DOUBLE_EQ(r(kElDr), 0.0);
    EXPECT_DOUBLE_EQ(r(kElDz), 6.0);
    EXPECT_DOUBLE_EQ(r(kElAngle), M_PI / 2);
    EXPECT_DOUBLE_EQ(r(kElDirLength), 6.0);
    // Mid-point values (xi = 1/2) and the material block.
    EXPECT_DOUBLE_EQ(r(kElThickness), 0.25);
    EXPECT_DOUBLE_EQ(r(kElKu), 6.0);
    EXPECT_DOUBLE_EQ(r(kElKw), 15.0);
    EXPECT_DOUBLE_EQ(r(kElE), 3.0e7);
    EXPECT_DOUBLE_EQ(r(kElBlock + kBlkE - 1), 3.0e7);
    EXPECT_DOUBLE_EQ(r(kElBlock + kBlkNu - 1), 0.2);
    EXPECT_DOUBLE_EQ(r(kElBlock + kBlkThick - 1), 0.25);
    EXPECT_DOUBLE_EQ(r(kElBlock + kBlkKu - 1), 6.0);
    EXPECT_DOUBLE_EQ(r(kElBlock + kBlkKw - 1), 15.0);
    EXPECT_DOUBLE_EQ(r(kElBlock + kBlkAlpha - 1), 1.0e-5);
    // Column heights of the single element: 6 equations, heights 0..5.
    const int32_t *mht = WA_IP(FELD(20));
    const int32_t lo = std::min(a, b);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(mht[3 * lo + j], j);
    // No supports: the marker word stays -1.
    EXPECT_EQ(WA_R(FELD(25) + 6), -1.0);
    const ShellEntry &s = System_Tables().shell[1];
    EXPECT_EQ(std::string(s.name, 4), "Wand");
    EXPECT_EQ(s.first_element, 1);
    EXPECT_EQ(s.last_element, 1);
    EXPECT_EQ(s.second_node, 2);
    EXPECT_EQ(s.last_but_one_node, 1);
}

TEST_F(SysIn, WeightsAreRelativeToTheChord)
{
    // Chord of 8, weights 2 x 1 and 2 x 3: lengths 1, 1, 3, 3; the last point
    // is node 2, three nodes are generated (numbers 3, 4, 5).
    run("ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 8.0 2.0\n -1\n"
        "SYST\n" + shell(" 1 'Wand'\n 1 2", " 0 2 1.0 0 0\n 0 2 3.0 0 0\n"));
    EXPECT_EQ(FELD(41), 5);
    EXPECT_EQ(FELD(42), 4);
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    const double expected[4] = {1.0, 1.0, 3.0, 3.0};
    double z = 0.0;
    for (int e = 1; e <= 4; ++e) {
        const ElementRecord r = element(e);
        EXPECT_NEAR(r(kElLength), expected[e - 1], 1e-12) << e;
        EXPECT_NEAR(r(kElGeometry), z, 1e-12) << e;
        z += expected[e - 1];
    }
    EXPECT_EQ(Node_Number(2), 3);
    EXPECT_EQ(Node_Number(3), 4);
    EXPECT_EQ(Node_Number(4), 5);
    EXPECT_NEAR(Node_Z(4), 5.0, 1e-12);
    const ShellEntry &s = System_Tables().shell[1];
    EXPECT_EQ(s.last_element, 4);
    EXPECT_EQ(s.second_node, 3);        // position 2 + 1
    EXPECT_EQ(s.last_but_one_node, 5);  // position 4 + 1
    // A chain: the renumbering keeps every element's nodes neighbours.
    for (int e = 1; e <= 4; ++e) {
        const ElementRecord r = element(e);
        EXPECT_EQ(std::abs(r.intWord(kElIntNodeA) - r.intWord(kElIntNodeB)), 1) << e;
    }
}

TEST_F(SysIn, ShellsShareTheirCommonNode)
{
    // Shell 2 starts at the end node of shell 1: node 2 is one node.
    run("ALLG\n 0 2 3\nKOOR\n 1 0.0 2.0\n 2 8.0 2.0\n 3 8.0 6.0\n -1\n"
        "SYST\n" + shell(" 1 'A'\n 1 2", " 0 4 1.0 0 0\n") + shell(" 2 'B'\n 2 3", " 0 2 1.0 0 0\n"));
    // Shell 1: 3 new nodes; shell 2: 1 new node, the last point is node 3.
    EXPECT_EQ(FELD(41), 7);
    EXPECT_EQ(FELD(42), 6);
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    EXPECT_EQ(System_Tables().shell[2].first_element, 5);
    EXPECT_EQ(element(4).intWord(kElIntNodeB), Node_New(1));
    EXPECT_EQ(element(5).intWord(kElIntNodeA), Node_New(1));
}

TEST_F(SysIn, DivisionMissingTheEndNodeWarns1503)
{
    // Steps of 2 from (0, 2) towards (8, 2). The first point (2, 2) joins the
    // "KOOR" node 3 at (2.15, 2.15) (within 0.1 x 2), the second (4.15, 2.15)
    // joins node 4 at (4.3, 2.3); the last point (8.3, 2.3) misses node 2 by
    // more than 0.2: a new node and the warning, once from the topology and
    // once from the system input.
    run("ALLG\n 0 1 4\nKOOR\n 1 0.0 2.0\n 2 8.0 2.0\n 3 2.15 2.15\n 4 4.3 2.3\n -1\n"
        "SYST\n" + shell(" 1 'A'\n 1 2", " 0 4 1.0 0 0\n"));
    EXPECT_EQ(FEHLE_Warning_Count(), 2);
    EXPECT_EQ(FELD(41), 6);
    EXPECT_NEAR(Node_Z(5), 8.3, 1e-12);
    EXPECT_NEAR(Node_X(5), 2.3, 1e-12);
    fio::flush(FEHLE_Error_Unit());
    EXPECT_EQ(erf(), "#NO  -1503      1      2\n#NO  -1503      1      2\n");
}

TEST_F(SysIn, ArcDivisionEndsOnItsEndNode)
{
    // Quarter circle of radius 5 about (Z, X) = (0, 0) from (0, 5) to (5, 0),
    // weights 4 x 1 and 2 x 2 (sum 8): angle steps 11.25 deg x 4, 22.5 deg x 2.
    // Thickness 0.1 at the start, 0.3 at the end, interpolated along the arc.
    run("ALLG\n 0 1 2\nKOOR\n 1 0.0 5.0\n 2 5.0 0.0\n -1\n"
        "SYST\n 1 'Kuppel'\n 1 2 0.1 0.3 0.0 0.0 0.0 0.0 0.0\n 0.2 3.0E7\n"
        " 3 4 1.0 0.0 0.0\n 3 2 2.0 0.0 0.0\n -1\n");
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    EXPECT_EQ(FELD(42), 6);
    EXPECT_EQ(FELD(41), 7); // 5 generated inner nodes, the last point is node 2
    const double steps[6] = {11.25, 11.25, 11.25, 11.25, 22.5, 22.5};
    double angle = 0.0, frac = 0.0;
    for (int e = 1; e <= 6; ++e) {
        const ElementRecord r = element(e);
        const double a0 = angle * M_PI / 180.0;
        angle += steps[e - 1];
        const double a1 = angle * M_PI / 180.0;
        // Node a at angle a0 from the X axis towards Z, node b at a1.
        EXPECT_NEAR(r(kElGeometry), 5.0 * std::sin(a0), 1e-12) << e;
        EXPECT_NEAR(r(kElGeometry + 1), 5.0 * std::cos(a0), 1e-12) << e;
        EXPECT_NEAR(r(kElGeometry + 2), 5.0 * std::sin(a1), 1e-12) << e;
        EXPECT_NEAR(r(kElGeometry + 3), 5.0 * std::cos(a1), 1e-12) << e;
        // The element's own chord in the chord words; its length.
        const double chord = 2.0 * 5.0 * std::sin(0.5 * (a1 - a0));
        EXPECT_NEAR(r(kElDirLength), chord, 1e-12) << e;
        EXPECT_NEAR(r(kElLength), chord, 1e-12) << e;
        // Thickness at the mid-point along the arc.
        const double xi = frac + 0.5 * steps[e - 1] / 90.0;
        frac += steps[e - 1] / 90.0;
        EXPECT_NEAR(r(kElThickness), 0.1 + 0.2 * xi, 1e-12) << e;
    }
    // The last element ends on node 2 exactly.
    EXPECT_EQ(element(6).intWord(kElIntNodeB), Node_New(1));
    EXPECT_EQ(element(6)(kElGeometry + 2), 5.0);
    EXPECT_EQ(element(6)(kElGeometry + 3), 0.0);
}

TEST_F(SysIn, ArcTurnsTheShorterWayInBothSenses)
{
    // The same quarter circle run from (5, 0) to (0, 5): the other sense.
    run("ALLG\n 0 1 2\nKOOR\n 1 5.0 0.0\n 2 0.0 5.0\n -1\n"
        "SYST\n" + shell(" 1 'K'\n 1 2", " 3 3 1.0 0.0 0.0\n"));
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    EXPECT_EQ(FELD(41), 4);
    for (int p = 2; p < 4; ++p) {
        EXPECT_NEAR(std::hypot(Node_Z(p), Node_X(p)), 5.0, 1e-12);
        EXPECT_GT(Node_Z(p), 0.0);
        EXPECT_GT(Node_X(p), 0.0);
    }
    EXPECT_NEAR(Node_Z(2), 5.0 * std::cos(M_PI / 6), 1e-12);
    EXPECT_EQ(element(3).intWord(kElIntNodeB), Node_New(1));
}

TEST_F(SysIn, HalfCircleGoesRoundThePositiveRadius)
{
    // Meridian of a sphere of radius 2 about (Z, X) = (1, 0), from the top
    // pole (3, 0) to the bottom pole (-1, 0) in four steps of 45 degrees:
    // the points lie at X = 2 sin(45 k deg) >= 0, the last one is node 2.
    run("ALLG\n 0 1 2\nKOOR\n 1 3.0 0.0\n 2 -1.0 0.0\n -1\n"
        "SYST\n" + shell(" 1 'Kugel'\n 1 2", " 3 4 1.0 1.0 0.0\n"));
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    EXPECT_EQ(FELD(41), 5);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(Node_Z(k + 1), 1.0 + 2.0 * std::cos(k * M_PI / 4), 1e-12) << k;
        EXPECT_NEAR(Node_X(k + 1), 2.0 * std::sin(k * M_PI / 4), 1e-12) << k;
    }
    EXPECT_EQ(element(4).intWord(kElIntNodeB), Node_New(1));
}

TEST_F(SysIn, ArcAboutAnEndNodeIsDividedStraight)
{
    // The centre (0, 2) is the start node itself: no angle to turn through,
    // the two steps go along the chord.
    run("ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
        "SYST\n" + shell(" 1 'K'\n 1 2", " 3 2 1.0 0.0 2.0\n"));
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    EXPECT_EQ(FELD(41), 3);
    EXPECT_NEAR(Node_Z(2), 2.0, 1e-12);
    EXPECT_NEAR(Node_X(2), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(element(2)(kElDirLength), 4.0); // the shell chord, not an arc step
}

TEST_F(SysIn, SupportsAndLoadRecords)
{
    // Node 1 fixed along Z and X, spring 1000 on the rotation at radius 2;
    // node 3 at radius 0.
    run("ALLG\n 0 2 3\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n 3 4.0 0.0\n -1\n"
        "FEST\n 1 -1.0 -1.0 1000.0\n 3 0.0 -1.0\n -1\n"
        "SYST\n" + shell(" 7 'Wand'\n 1 2", " 0 2 1.0 0 0\n") + shell(" 9 'Deckel'\n 2 3", "") +
        "ABSC\n 9 10 1 1.0 2.0 3.0 4.0 G\n 7 30 5 25.0 0 0 0 S\n 7 10 1\n 9 10 2 1 2 3 4 L\n -1\n"
        "KNOT\n 1 10 0.5 1.5 2.5 0.0\n 3 30\n -1\n"
        "STUE\n 2 20 0.001 0 0 0\n -1\n");
    const int32_t neq = GLOB(3);
    const double *sup = WA_RP(FELD(25));
    const int32_t k1 = Node_New(0), k3 = Node_New(2);
    EXPECT_EQ(sup[3 * k1], -1.0);
    EXPECT_EQ(sup[3 * k1 + 1], -1.0);
    EXPECT_DOUBLE_EQ(sup[3 * k1 + 2], 1000.0 * 4.0 * M_PI);
    // Node 3: its line leaves the rotation out, which keeps 1000 (> 0: times
    // 2 pi r = 0 at the axis).
    EXPECT_EQ(sup[3 * k3], 0.0);
    EXPECT_EQ(sup[3 * k3 + 1], -1.0);
    EXPECT_EQ(sup[3 * k3 + 2], 0.0);
    EXPECT_EQ(sup[neq], 0.0);
    // Element loads: shell 9 is the second shell.
    EXPECT_EQ(GLOB(20), 4);
    EXPECT_EQ(GLOB(23), FELD(42) + 1);
    LoadRecord r = load(GLOB(23));
    EXPECT_EQ(r.I1, 2);
    EXPECT_EQ(r.I2, 1);
    EXPECT_EQ(r.I3, 1);
    EXPECT_EQ(r.D1, 1.0);
    EXPECT_EQ(r.V1[3], 4.0);
    EXPECT_EQ(r.D2, 2.1);
    r = load(GLOB(23) + 1);
    EXPECT_EQ(r.I1, 1);
    EXPECT_EQ(r.I2, 3);
    EXPECT_EQ(r.I3, 5);
    EXPECT_EQ(r.D2, 3.1);
    // A line that leaves values out keeps those of the line before (the
    // direction letter "S" too); a blank-free "L" is a local load.
    r = load(GLOB(23) + 2);
    EXPECT_EQ(r.I1, 1);
    EXPECT_EQ(r.I3, 1);
    EXPECT_EQ(r.V1[0], 25.0);
    EXPECT_EQ(r.D2, 3.1);
    EXPECT_EQ(load(GLOB(23) + 3).D2, 1.1);
    // Node loads: renumbered node, factor 2 pi r (0 on the axis).
    EXPECT_EQ(GLOB(24), GLOB(23) + 4);
    EXPECT_EQ(GLOB(21), 2);
    r = load(GLOB(24));
    EXPECT_EQ(r.I1, k1);
    EXPECT_EQ(r.I2, 1);
    EXPECT_EQ(r.I3, 0);
    EXPECT_DOUBLE_EQ(r.D1, 4.0 * M_PI);
    EXPECT_EQ(r.V1[1], 1.5);
    r = load(GLOB(24) + 1);
    EXPECT_EQ(r.I1, k3);
    EXPECT_EQ(r.I2, 3);
    EXPECT_EQ(r.D1, 0.0);
    EXPECT_EQ(r.V1[2], 2.5);
    // Support displacements.
    EXPECT_EQ(GLOB(25), GLOB(24) + 2);
    EXPECT_EQ(GLOB(22), 1);
    r = load(GLOB(25));
    EXPECT_EQ(r.I1, Node_New(1));
    EXPECT_EQ(r.I2, 2);
    EXPECT_EQ(r.V1[0], 0.001);
    // Load-case indices 1, 2, 3 used: N = 3. Shell numbers below T.
    EXPECT_EQ(GLOB(15), 3);
    EXPECT_EQ(Shell_Number(1), 7);
    EXPECT_EQ(Shell_Number(2), 9);
}

TEST_F(SysIn, LoadCasesOneAndThreeGiveThree)
{
    run("ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
        "SYST\n" + shell(" 1 'W'\n 1 2", "") + "KNOT\n 2 10 1 0 0 0\n 2 30 1 0 0 0\n -1\n");
    EXPECT_EQ(GLOB(15), 3);
    EXPECT_EQ(GLOB(20), 0);
    EXPECT_EQ(GLOB(24), GLOB(23));
}

struct StopCase {
    const char *name;
    const char *job;
    const char *erf;
};

class SysInStop : public SysIn, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SysInStop, StopsWithItsRecord)
{
    const StopCase &c = GetParam();
    EXPECT_EXIT(run(c.job), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(erf(), c.erf);
    EXPECT_NE(read_file("TEST.RTI").find("STAT 3"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SysInStop,
    ::testing::Values(
        // Node 3 is generated (the mid-point of the shell), not a "KOOR" node.
        StopCase{"GeneratedNodeInLoadList", "ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                                            "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n 0 2 1.0 0 0\n -1\n"
                                            "KNOT\n 3 10 1 0 0 0\n -1\n",
                 "#NO   1505      3\n"},
        StopCase{"UnknownShell", "ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                                 "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n"
                                 "ABSC\n 2 10 1 1 0 0 0 G\n -1\n",
                 "#NO   1506      2\n"},
        StopCase{"UnknownLoadCase", "ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                                    "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n"
                                    "STUE\n 1 40 0 0 0 0\n -1\n",
                 "#NO   1507     40\n#TX\nBlock STUE, Zeile 13: Lastfall 40 ist kein Lastfall von LOADCASES oder "
                 "ADDLOADS: \" 1 40 0 0 0 0\"\n"},
        StopCase{"UnknownNodeInSyst", "ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                                      "SYST\n 1 'W'\n 1 5 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n",
                 "#NO   1505      5\n"},
        StopCase{"MoreKoorLinesThanAllg", "ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n 3 4.0 0.0\n -1\n"
                                          "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n",
                 "#NO   1508      3      2\n#TX\nBlock KOOR enthält 3 Knoten, Block ALLG kündigt 2 Knoten an.\n"},
        StopCase{"FewerKoorLinesThanAllg", "ALLG\n 0 1 3\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                                           "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n",
                 "#NO   1508      2      3\n#TX\nBlock KOOR enthält 2 Knoten, Block ALLG kündigt 3 Knoten an.\n"},
        StopCase{"FewerShellsThanAllg", "ALLG\n 0 2 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                                        "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\nFEST\n -1\n",
                 "#NO   1508      1      2\n#TX\nBlock SYST enthält 1 Schalen, Block ALLG kündigt 2 Schalen an.\n"},
        StopCase{"ShellWithoutLength", "ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 0.0 2.0\n -1\n"
                                       "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n",
                 "#NO   9925\n"}),
    [](const ::testing::TestParamInfo<StopCase> &i) { return std::string(i.param.name); });

TEST_F(SysIn, UnknownLoadCaseNamesTheMissingLoadcasesSection)
{
    // "LOADCASES" misspelt: the stop names the load line and the missing section.
    std::string design = kDesign;
    design.replace(design.find("LOADCASES"), 9, "LODCASES");
    EXPECT_EXIT(run("ALLG\n 0 1 2\nKOOR\n 1 0.0 2.0\n 2 4.0 2.0\n -1\n"
                    "SYST\n 1 'W'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n -1\n"
                    "STUE\n 1 40 0 0 0 0\n -1\n",
                    design),
                ::testing::ExitedWithCode(3), "");
    EXPECT_NE(erf().find("#NO   1507     40\n#TX\nBlock STUE, Zeile 13: Lastfall 40 ist kein Lastfall von LOADCASES "
                         "oder ADDLOADS (die Eingabedatei hat keinen Abschnitt LOADCASES): \" 1 40 0 0 0 0\"\n"),
              std::string::npos)
        << erf();
}

TEST_F(SysIn, GeneratedNodesAreNumberedAfterTheKoorNodes)
{
    // "KOOR" numbered 11, 12 (highest 12, two nodes): generated nodes 13, 14.
    run("ALLG\n 0 1 2\nKOOR\n 11 0.0 2.0 1.0 0.0\n 12\n -1\n"
        "SYST\n" + shell(" 1 'W'\n 11 12", " 0 3 1.0 0 0\n"));
    EXPECT_NEAR(Node_Z(1), 1.0, 1e-15); // node 12 continues the row: Z + dZ
    EXPECT_EQ(FELD(41), 4);
    EXPECT_EQ(Node_Number(2), 13);
    EXPECT_EQ(Node_Number(3), 14);
    EXPECT_NEAR(Node_Z(2), 1.0 / 3.0, 1e-12);
}

// "KOOR" numbered from 0 (0, 1: highest 1, two nodes): the number offset
// of the generated nodes is 1 - 2 = -1, so they are numbered 2, 3 -- after
// the highest "KOOR" number, not left without a number.
TEST_F(SysIn, GeneratedNodesAreNumberedWhenKoorStartsAtZero)
{
    run("ALLG\n 0 1 2\nKOOR\n 0 0.0 2.0\n 1 3.0 2.0\n -1\n"
        "SYST\n" + shell(" 1 'W'\n 0 1", " 0 3 1.0 0 0\n"));
    EXPECT_EQ(FELD(41), 4);
    EXPECT_EQ(Node_Number(0), 0);
    EXPECT_EQ(Node_Number(1), 1);
    EXPECT_EQ(Node_Number(2), 2);
    EXPECT_EQ(Node_Number(3), 3);
    EXPECT_NEAR(Node_Z(3), 2.0, 1e-12);
}

TEST_F(SysIn, TankSampleReads)
{
    const std::filesystem::path ein =
        std::filesystem::path(NOXA_SOURCE_DIR) / "examples" / "tank" / "TANKXXNX.EIN";
    const std::string text = read_file(ein);
    ASSERT_FALSE(text.empty());
    const size_t cut = text.find("SCHLUSS ");
    ASSERT_NE(cut, std::string::npos);
    const size_t design = text.find('\n', cut) + 1;
    run(text.substr(0, cut), text.substr(design));
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    EXPECT_EQ(GLOB(16), 1);
    EXPECT_EQ(FELD(42), 48);
    EXPECT_EQ(FELD(41), 49);
    EXPECT_EQ(GLOB(15), 1);
    EXPECT_EQ(GLOB(20), 1);
    // Graded toward the clamped base: 20 elements of 0.05 m first, the wall
    // ends at 6 m on node 2, the elements add up to the height.
    double sum = 0.0;
    for (int e = 1; e <= FELD(42); ++e) {
        const ElementRecord r = element(e);
        if (e <= 20) {
            EXPECT_NEAR(r(kElLength), 0.05, 1e-12) << e;
        }
        sum += r(kElLength);
    }
    EXPECT_NEAR(sum, 6.0, 1e-9);
    EXPECT_EQ(element(48).intWord(kElIntNodeB), Node_New(1));
    // Clamped base.
    const int32_t k = Node_New(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WA_R(FELD(25) + 3 * k + i), -1.0);
}

// The node matching through its index answers what a search of the whole
// node table in order answers: the first position within the tolerance.
TEST(NodeMatching, AgreesWithASearchInOrder)
{
    Core_Reset();
    std::vector<double> memory(4000, 0.0);
    Work_Array().base = memory.data();
    FELD(30) = 1;
    // 900 nodes on a coarse grid (many share Z or X, some coincide) and a
    // few that are no finite numbers.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (double)(seed >> 8) / (double)(1u << 24);
    };
    const int32_t n = 900;
    for (int32_t p = 0; p < n; ++p) {
        WA_R(1 + 3 * p) = std::floor(next() * 12.0) * 0.25;
        WA_R(2 + 3 * p) = std::floor(next() * 12.0) * 0.25 + (p % 7 == 0 ? 1e-6 : 0.0);
    }
    WA_R(1 + 3 * 17) = NAN;
    WA_R(2 + 3 * 33) = INFINITY;
    SYS_Match_Reset();
    auto linear = [&](int32_t nodes, double z, double x, double tol) {
        for (int32_t p = 0; p < nodes; ++p)
            if (std::fabs(WA_R(2 + 3 * p) - x) <= tol && std::fabs(WA_R(1 + 3 * p) - z) <= tol)
                return p;
        return -1;
    };
    int found = 0;
    for (int k = 0; k < 3000; ++k) {
        const int32_t nodes = 1 + k * (n - 1) / 2999; // the table grows as in a generation
        const double z = std::floor(next() * 13.0) * 0.25 + (next() - 0.5) * 0.02;
        const double x = std::floor(next() * 13.0) * 0.25 + (next() - 0.5) * 0.02;
        const double tol = next() < 0.2 ? 0.3 : 0.01 * next();
        const int32_t want = linear(nodes, z, x, tol);
        EXPECT_EQ(SYS_Match_Node(nodes, z, x, tol), want) << k;
        found += want >= 0;
    }
    EXPECT_GT(found, 300);
    EXPECT_EQ(SYS_Match_Node(n, NAN, 1.0, 0.1), -1);
    Work_Array().base = nullptr;
    Core_Reset();
}

} // namespace
