// End to end: a meridian the user did not mean, and forces no ring carries.
// An arc division whose centre is not equally far from both end nodes of
// its shell (a centre typed as (r, z) for (z, r)) and a straight division
// that gives a centre are warned, naming shell and line. A support on the
// axis takes a whole force (kN) that no output per metre of ring shows: the
// result document and a warning give it (from 0.0005 kN), checked against
// the closed-form point support of a circular plate, at loads that put it
// just above and below that threshold too, and against the equilibrium of
// a dome.
// A design point of kind 4 marks a node of KOOR; one that names no node
// stops the run once the system is read.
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
using tankjob::kAborted;
using tankjob::kDone;
using tankjob::kWarned;
using tankjob::i7;
using tankjob::line_of;

namespace {

const double kPi = 3.14159265358979323846;

// A spherical dome of radius 20 m about the centre (z, r) = (-10, 0),
// opening 40 degrees: edge node 1 at (-10 + 20 cos 40, 20 sin 40), apex
// node 2 at (10, 0); t = 0.10 m, E = 3e7, nu = 0.2, self-weight 25 kN/m3
// (load case 1). The edge is held along z; `fest` adds support lines,
// `division` is the shell's division line, `points` the section
// NACHWEISPUNKTE (none when empty).
const double kR = 20.0, kPhi = 40.0 * kPi / 180.0, kT = 0.10, kGamma = 25.0;

std::string dome(const std::string &division, const std::string &fest = "",
                 const std::string &points = "")
{
    char nodes[160];
    std::snprintf(nodes, sizeof nodes, " 1  %.9f  %.9f  0.0  0.0\n 2  10.0  0.0  0.0  0.0\n",
                  -10.0 + kR * std::cos(kPhi), kR * std::sin(kPhi));
    return std::string("AUFT\n Kuppel\nALLG\n 0 1 2\nKOOR\n") + nodes +
           " -1\nFEST\n 1  -1.0  0.0  0.0\n" + fest + " -1\nSYST\n 1 'Kuppel'\n 1 2  0.10 0.10  0.0  0.0 0.0  0.0 0.0\n"
           " 0.2  3.0E7\n" + division + "\n -1\nABSC\n 1 1 5  -25.0 0.0 0.0 0.0 L\n -1\nSCHLUSS \n"
           "PROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 0  13.962634 0.10 0.10  0.0 0.0 0.0 0.0\n"
           " 0 0\nGROUPS\n 0\n" + points + "EINWIRK\n 1\n 1 1 0 0 'Eigengewicht'\nLOADCASES\n 1\n"
           " 1 0 1 0 'Eigengewicht'\n#NACHWEISE\n 0\n";
}

const std::string kArc = " 3 40 1.0 -10.0 0.0";

class Meridian : public frametest::ScratchDir {
protected:
    int run() { return frametest::run_in(dir, NOXA_EXE, {"TANK"}, {}); }
    // Runs the job, which must end with the STAT line of `status` (exit code
    // 3 after a stop; a dome divided straight is shorter than its member,
    // which the design protocol warns about); answers the ERF.
    std::string run_job(const std::string &job, const std::string &status)
    {
        write_file("TANKXXNX.EIN", job);
        EXPECT_EQ(run(), status == kAborted ? 3 : 0) << read_file("out.txt");
        EXPECT_EQ(read_file("TANK.RTI").substr(0, 7), status.substr(0, 7)) << read_file("TANK.ERF");
        return read_file("TANK.ERF");
    }
    // Support force along z per metre of ring of node `number` in load
    // case 1 (klst.xtr, value 5).
    double ring_force_z(int number)
    {
        SystemExtractData sys;
        EXPECT_EQ(Read_System_Extract("TANKsyst.xtr", sys), XTR_OK);
        ExtractReader klst;
        std::vector<double> nodes;
        EXPECT_EQ(klst.open("TANKklst.xtr"), XTR_OK);
        EXPECT_EQ(klst.read_block(klst.find(1), nodes), XTR_OK);
        for (size_t k = 0; k < sys.node_number.size(); ++k)
            if (sys.node_number[k] == number && 6 * k + 4 < nodes.size())
                return nodes[6 * k + 4];
        ADD_FAILURE() << "node " << number;
        return 0.0;
    }
    // The whole force of node `number` in the table of the result document.
    double table_force(int number)
    {
        const std::string doc = read_file("TANK_er1.dad");
        const size_t head = doc.find("Auflagerkr\x84" "fte auf der Achse (r = 0)");
        EXPECT_NE(head, std::string::npos) << doc;
        if (head == std::string::npos)
            return 0.0;
        const size_t end = doc.find("#END_OF_TEXT", head);
        size_t p = doc.find("kN\n", head) + 3;
        while (p < end) {
            int n = 0;
            double f = 0.0;
            if (std::sscanf(doc.c_str() + p, "%d %lf", &n, &f) == 2 && n == number)
                return f;
            p = doc.find('\n', p) + 1;
        }
        ADD_FAILURE() << doc;
        return 0.0;
    }
};

// The two distances of an arc's centre from the shell's end nodes: equal
// for the dome's centre (no warning), 14.14 and 23.47 m for the centre
// typed as (r, z) = (0, -10), which turns the arc into a spiral.
TEST_F(Meridian, ArcCentreNotEquallyFarFromBothEndsIsWarnedWithBothDistances)
{
    EXPECT_EQ(run_job(dome(kArc), kDone).find("#NO"), std::string::npos);
    const std::string swapped = " 3 40 1.0 0.0 -10.0";
    const std::string job = dome(swapped);
    const std::string erf = run_job(job, kWarned);
    const double zs = -10.0 + kR * std::cos(kPhi), rs = kR * std::sin(kPhi);
    char want[600];
    std::snprintf(want, sizeof want,
                  "#NO  -1535      1%s\n#TX\nBlock SYST, Zeile %d: Schale 1 'Kuppel': der Mittelpunkt (z, r) = (0, "
                  "-10) des Bogens (Art 3) liegt %g m vom Anfangsknoten und %g m vom Endknoten entfernt: der Bogen "
                  "wird zur Spirale (z und r vertauscht?): \"%s\"\n",
                  i7(line_of(job, swapped)).c_str(), line_of(job, swapped), std::hypot(zs, rs + 10.0),
                  std::hypot(10.0, 10.0), swapped.c_str());
    EXPECT_NE(erf.find(want), std::string::npos) << erf;
    // A centre 1 cm off (distances 20.010 and 20.008 m, inside the tolerance
    // of 0.1 % of the larger one) is a rounding of typed coordinates.
    EXPECT_EQ(run_job(dome(" 3 40 1.0 -10.01 0.0"), kDone).find("#NO"), std::string::npos);
}

// A centre on a line of a straight kind is not read: each value given
// there other than 0 is named; a kind-0 line without them, or with zeros,
// is not (its cone is shorter than the dome's member, which the design
// protocol warns about).
TEST_F(Meridian, CentreOnAStraightDivisionIsWarnedAsNotRead)
{
    const struct {
        std::string line, unread;
    } cases[] = {
        {" 0 40 1.0 -10.0 0.0", "b = -10 wird"},
        {" 0 40 1.0 -10.0 5.0", "b = -10 und c = 5 werden"},
        {" 1 40 1.0 0.0 5.0", "c = 5 wird"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const std::string job = dome(c.line);
        const std::string erf = run_job(job, kWarned);
        const int n = line_of(job, c.line);
        const std::string want = "#NO  -1536      1" + i7(n) + "\n#TX\nBlock SYST, Zeile " + std::to_string(n) +
                                 ": Schale 1 'Kuppel': Art " + c.line.substr(1, 1) +
                                 " teilt gerade und liest keinen Mittelpunkt: " + c.unread +
                                 " nicht gelesen (ein Bogen um (z, r) = (b, c) ist Art 3): \"" + c.line + "\"\n";
        EXPECT_NE(erf.find(want), std::string::npos) << erf;
    }
    EXPECT_EQ(run_job(dome(" 0 40 1.0"), kWarned).find("-1536"), std::string::npos);
    EXPECT_EQ(run_job(dome(" 0 40 1.0 0.0 0.0"), kWarned).find("-1536"), std::string::npos);
}

// A division line with n = 0 divides nothing and stays ignored, but is
// warned (1512) with its line: alone (the count of the arc forgotten) the
// dome becomes one straight element from edge to apex, which the text says;
// beside the arc's line it changes no result of the arc.
TEST_F(Meridian, DivisionLineWithoutElementsIsWarnedWithItsLine)
{
    const std::string zero = " 3 0 1.0 -10.0 0.0";
    const std::string alone = " (die Schale hat keine Teilungszeile mit Elementen und wird ein einziges gerades "
                              "Element vom Anfangs- zum Endknoten)";
    const struct {
        std::string division;
        std::string said;
    } cases[] = {{zero, alone}, {kArc + "\n" + zero, ""}, {zero + "\n" + kArc, ""}};
    EXPECT_EQ(run_job(dome(kArc), kDone).find("#NO"), std::string::npos);
    const std::string klst = read_file("TANKklst.xtr"), syst = read_file("TANKsyst.xtr");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.division);
        const std::string job = dome(c.division);
        const std::string erf = run_job(job, kWarned);
        const int n = line_of(job, zero);
        const std::string want = "#NO  -1512      1      0\n#TX\nBlock SYST, Zeile " + std::to_string(n) +
                                 ": Schale 1 'Kuppel': Teilungszeile mit Elementanzahl 0 teilt nichts und wird "
                                 "ignoriert" + c.said + ": \"" + zero + "\"\n";
        EXPECT_NE(erf.find(want), std::string::npos) << erf;
        if (c.said.empty()) {
            // The arc's 40 elements as without the line.
            EXPECT_EQ(read_file("TANKklst.xtr"), klst);
            EXPECT_EQ(read_file("TANKsyst.xtr"), syst);
        }
    }
}

// A circular plate, a = 5 m, t = 0.10 m, nu = 0, under p = 10 kN/m2
// downward, held along z at its edge and at its centre: with the central
// support the plate is a simply supported plate whose deflection at the
// centre (5 + nu) p a^4 / (64 (1 + nu) D) the point force R takes back,
// (3 + nu) R a^2 / (16 pi (1 + nu) D): R = (5 + nu) pi p a^2 / (4 (3 + nu))
// = 5/12 pi p a^2 = 327.25 kN upward, and the edge carries the rest,
// (p pi a^2 - R) / (2 pi a) = 14.58 kN/m. The per-metre outputs show 0 on
// the axis; the document's table and warning 1537 give R in kN.
TEST_F(Meridian, SupportOnTheAxisGivesItsWholeForceInKilonewtons)
{
    const double a = 5.0, p = 10.0;
    const std::string job =
        "AUFT\n Platte auf Mittelstuetze\nALLG\n 0 1 2\nKOOR\n 1  0.0  0.0  0.0  0.0\n 2  0.0  5.0  0.0  0.0\n -1\n"
        "FEST\n 1  -1.0  -1.0  0.0\n 2  -1.0  0.0  0.0\n -1\nSYST\n 1 'Platte'\n 1 2  0.10 0.10  0.0  0.0 0.0  0.0 0.0\n"
        " 0.0  3.0E7\n 0 100 1.0\n -1\nABSC\n 1 1 1  -10.0 0.0 0.0 0.0 G\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n"
        " V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 0  5.0 0.10 0.10  0.0 0.0 0.0 0.0\n 0 0\nGROUPS\n 0\nEINWIRK\n 1\n"
        " 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Flaechenlast'\n#NACHWEISE\n 0\n";
    const std::string erf = run_job(job, kWarned);
    const double R = 5.0 / 12.0 * kPi * p * a * a;
    const double f = table_force(1);
    EXPECT_NEAR(f, R, 2e-3 * R);
    EXPECT_NEAR(ring_force_z(2), (p * kPi * a * a - R) / (2.0 * kPi * a), 2e-3 * R / (2.0 * kPi * a));
    EXPECT_EQ(ring_force_z(1), 0.0);
    char want[300];
    std::snprintf(want, sizeof want,
                  "#NO  -1537      1      1\n#TX\nLastfall 1: Knoten 1 liegt auf der Achse (r = 0): sein Lager nimmt "
                  "die ganze Kraft Fz = %.3f kN auf (nach oben auf das Tragwerk); die Auflagerkräfte je m Ring zeigen "
                  "dort 0.\n",
                  f);
    EXPECT_NE(erf.find(want), std::string::npos) << erf;
}

// The same plate under a load so small that the central force lies just
// above and just below the warning's threshold of 0.0005 kN: R = 5/12 pi p
// a² = 32.725 p (a = 5 m), so p = R / 32.725 gives R = 0.00055 kN (shown
// 0.001, warned) and R = 0.00045 kN (shown 0.000 in the document's table,
// no warning). The discretisation stays within 0.2 % of the closed form.
TEST_F(Meridian, AxisForceIsWarnedFromHalfAThousandthOfAKilonewton)
{
    const double a = 5.0;
    const struct {
        double R;          // kN, closed form
        bool warned;
        const char* row;   // its row in the table
    } cases[] = {{0.00055, true, "    1        0.001\n"}, {0.00045, false, "    1        0.000\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.R);
        const double p = c.R / (5.0 / 12.0 * kPi * a * a);
        char load[80];
        std::snprintf(load, sizeof load, " 1 1 1  %.6E 0.0 0.0 0.0 G\n", -p);
        const std::string job =
            "AUFT\n Platte auf Mittelstuetze\nALLG\n 0 1 2\nKOOR\n 1  0.0  0.0  0.0  0.0\n 2  0.0  5.0  0.0  0.0\n -1\n"
            "FEST\n 1  -1.0  -1.0  0.0\n 2  -1.0  0.0  0.0\n -1\nSYST\n 1 'Platte'\n 1 2  0.10 0.10  0.0  0.0 0.0  0.0 0.0\n"
            " 0.0  3.0E7\n 0 100 1.0\n -1\nABSC\n" + std::string(load) + " -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n"
            " V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 0  5.0 0.10 0.10  0.0 0.0 0.0 0.0\n 0 0\nGROUPS\n 0\nEINWIRK\n 1\n"
            " 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Flaechenlast'\n#NACHWEISE\n 0\n";
        const std::string erf = run_job(job, c.warned ? kWarned : kDone);
        const std::string doc = read_file("TANK_er1.dad");
        EXPECT_NE(doc.find(std::string(" -         kN\n") + c.row), std::string::npos) << doc;
        if (c.warned)
            EXPECT_NE(erf.find("#NO  -1537      1      1\n#TX\nLastfall 1: Knoten 1 liegt auf der Achse (r = 0): sein "
                               "Lager nimmt die ganze Kraft Fz = 0.001 kN auf (nach oben auf das Tragwerk); die "
                               "Auflagerkräfte je m Ring zeigen dort 0.\n"),
                      std::string::npos)
                << erf;
        else
            EXPECT_EQ(erf.find("-1537"), std::string::npos) << erf;
    }
}

// The dome fixed at its apex as well: the apex takes a whole force F that
// no per-metre output shows, and F with the edge reaction over the ring
// carries the whole self-weight, gamma t 2 pi R^2 (1 - cos 40) = 1470.0 kN.
// Held at the edge only, the edge carries it alone and no table is
// written.
TEST_F(Meridian, DomeFixedAtItsApexSharesItsWeightWithTheEdge)
{
    const double W = kGamma * kT * 2.0 * kPi * kR * kR * (1.0 - std::cos(kPhi));
    const double edge = 2.0 * kPi * kR * std::sin(kPhi);
    run_job(dome(kArc), kDone);
    EXPECT_NEAR(ring_force_z(1) * edge, W, 1e-3 * W);
    EXPECT_EQ(read_file("TANK_er1.dad").find("auf der Achse"), std::string::npos);
    const std::string erf = run_job(dome(kArc, " 2  -1.0  -1.0  0.0\n"), kWarned);
    const double F = table_force(2);
    EXPECT_GT(F, 0.05 * W);
    EXPECT_NEAR(F + ring_force_z(1) * edge, W, 1e-3 * W);
    EXPECT_LT(ring_force_z(1) * edge, W - F + 1e-3 * W);
    EXPECT_NE(erf.find("Lastfall 1: Knoten 2 liegt auf der Achse (r = 0): sein Lager nimmt die ganze Kraft Fz = "),
              std::string::npos)
        << erf;
    EXPECT_NE(erf.find("kN auf (nach oben auf das Tragwerk)"), std::string::npos) << erf;
}

// A design point of kind 4 names a node; one that names no node of KOOR
// stops the run once the nodes are read, naming point, section and line. A
// point on a node of KOOR is kept.
TEST_F(Meridian, DesignPointOfKind4ThatNamesNoNodeStopsTheRun)
{
    EXPECT_EQ(run_job(dome(kArc, "", "NACHWEISPUNKTE\n 0\n 0\n 0\n 2\n 1\n 2\n"), kDone).find("#NO"),
              std::string::npos);
    const std::string job = dome(kArc, "", "NACHWEISPUNKTE\n 0\n 0\n 0\n 2\n 1\n 7\n");
    const std::string erf = run_job(job, kAborted);
    const std::string want = "#NO 5001\n#TX\nLesefehler: 2. Nachweispunkt der Art 4: Knoten 7 existiert nicht (kein "
                             "Knoten von KOOR). Abschnitt NACHWEISPUNKTE, Zeile " +
                             std::to_string(line_of(job, " 7\nEINWIRK")) + ".\n";
    EXPECT_NE(erf.find(want), std::string::npos) << erf;
    EXPECT_NE(read_file("out.txt").find("Knoten 7 existiert nicht"), std::string::npos) << read_file("out.txt");
}

} // namespace
