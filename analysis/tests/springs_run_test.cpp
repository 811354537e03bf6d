// End to end: a spring of FEST far softer than the wall it holds is said.
// A clamped base typed with 1 for "fixed" is three springs of 1 kN/m per m:
// warning 1539 names the line, the node and that a negative value fixes,
// and the springs act as given. The floor is a thousandth of the wall's
// ring stiffness at the node, E t / r along z and r and E t^3 / (12 r) for
// the rotation, of the stiffest shell that meets the node; a spring on the
// axis (r = 0) acts on a ring of length 0 and holds nothing.
//
// Reference values by hand:
// - a cylinder on springs k along z settles W / (2 pi r k) under its weight
//   W = gamma 2 pi r t h, i.e. gamma t h / k;
// - a long cylinder clamped at its base under the pressure of a liquid of
//   depth d (bending theory of the cylinder, beta^4 = 3 (1 - nu^2) /
//   (r t)^2): M_0 = gamma d / (2 beta^2) (1 - 1 / (beta d));
// - with a free edge the wall under liquid pressure is in its membrane
//   state: no moment, N_theta = gamma (d - z) r, radial displacement
//   N_theta r / (E t).
#include "analysis/extract.h"
#include "frame_testutil.h"
#include "tankjob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::write_file;
using tankjob::kDone;
using tankjob::kWarned;
using tankjob::i7;
using tankjob::line_of;

namespace {

// A cylinder wall, node 1 at its base (z = 0), node 2 at its top (z = h),
// radius r, thickness t, modulus E (nu = 0.2), 40 elements of h/160 at the
// base and 30 of h/40 above; `fest` are the lines of FEST, `plate` a
// thickness of a bottom plate from the axis (node 3) to the base (none when
// empty), `absc` the load lines. Load case 1 is the self-weight, 2 the
// water.
struct Wall {
    std::string r = "6.0", h = "8.0", t = "0.25", e = "3.2E7", plate;
    std::string fest = " 1  -1.0  -1.0  -1.0\n";
    std::string absc = " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 7.5 0.0 L\n";

    std::string job() const
    {
        const bool p = !plate.empty();
        const std::string member = " 1 0 0 0  " + h + " " + t + " " + t + "  0.0 0.0 0.0 0.0\n";
        return "AUFT\n Zylinder\nALLG\n 0 " + std::string(p ? "2 3" : "1 2") + "\nKOOR\n 1  0.0  " + r +
               "  0.0  0.0\n 2  " + h + "  " + r + "  0.0  0.0\n" + (p ? " 3  0.0  0.0  0.0  0.0\n" : "") +
               " -1\nFEST\n" + fest + " -1\nSYST\n 1 'Wand'\n 1 2  " + t + " " + t +
               "  0.0  0.0 0.0  0.0 0.0\n 0.2  " + e + "\n 0 40 0.05 0.0 0.0\n 0 30 0.2 0.0 0.0\n -1\n" +
               (p ? " 2 'Boden'\n 3 1  " + plate + " " + plate + "  0.0  0.0 0.0  0.0 0.0\n 0.2  " + e +
                        "\n 0 20 1.0 0.0 0.0\n -1\n"
                  : "") +
               "ABSC\n" + absc + " -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n" +
               (p ? " 2\n" + member + " 0 0\n 2 0 0 0  " + r + " " + plate + " " + plate +
                        "  0.0 0.0 0.0 0.0\n 0 0\n"
                  : " 1\n" + member + " 0 0\n") +
               "GROUPS\n 0\nEINWIRK\n 2\n 1 0 0 0 'Eigengewicht'\n 2 1 0 0 'Wasser'\nLOADCASES\n 2\n"
               " 1 0 1 0 'Eigengewicht'\n 2 0 2 0 'Wasserdruck'\n#NACHWEISE\n 0\n";
    }
};

// The warning of the FEST line `line` of `job` on node `node`, with its
// reason.
std::string soft(const std::string &job, const std::string &line, int node, const std::string &why)
{
    const int n = line_of(job, line + "\n");
    return "#NO  -1539" + i7(n) + i7(node) + "\n#TX\nBlock FEST, Zeile " + std::to_string(n) + ": " + why +
           " (ein negativer Wert, -1, h\x84lt fest; 0 l\x84sst frei): \"" + line + "\"\n";
}

class Springs : public frametest::ScratchDir {
protected:
    // Runs `job` as TANK; expects exit code 0 and answers the STAT lines;
    // `erf` gets the error protocol ("" when the run left none).
    std::string run(const std::string &job, std::string &erf)
    {
        std::error_code ec;
        std::filesystem::remove("TANK.ERF", ec);
        write_file("TANKXXNX.EIN", job);
        EXPECT_EQ(frametest::run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file("out.txt");
        erf = std::filesystem::exists("TANK.ERF") ? read_file("TANK.ERF") : "";
        return read_file("TANK.RTI");
    }
    // Values of load case `lc`: `value` (from 1) of station `k` of
    // last.xtr, or of node `k` of klst.xtr.
    double station(int lc, int k, int value) { return item("TANKlast.xtr", 10, lc, k, value); }
    double node(int lc, int k, int value) { return item("TANKklst.xtr", 6, lc, k, value); }
    double item(const char *file, int per, int lc, int k, int value)
    {
        ExtractReader x;
        std::vector<double> v;
        EXPECT_EQ(x.open(file), XTR_OK);
        EXPECT_EQ(x.read_block(x.find(lc), v), XTR_OK);
        const size_t at = size_t(per * k + value - 1);
        EXPECT_LT(at, v.size());
        return at < v.size() ? v[at] : NAN;
    }
};

// The wall of the sample tank (r 5 m, t 0.3 m, 6 m high, E 3e7) on a bottom
// plate of thickness `plate`: both under their weight (load case 1), the
// wall under water to its top (load case 2).
Wall tank_on_plate(const char *plate)
{
    Wall w;
    w.r = "5.0";
    w.t = "0.3";
    w.h = "6.0";
    w.e = "3.0E7";
    w.plate = plate;
    w.absc = " 1 1 5  -25.0 0.0 0.0 0.0 L\n 2 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 6.0 0.0 L\n";
    return w;
}

// The closed-form moment at the clamped base of a long cylinder under the
// pressure of a liquid of unit weight g and depth d.
double clamped_moment(double r, double t, double nu, double g, double d)
{
    const double beta = std::pow(3.0 * (1.0 - nu * nu) / (r * r * t * t), 0.25);
    return g * d / (2.0 * beta * beta) * (1.0 - 1.0 / (beta * d));
}

// The cylinder r 6 m, t 0.25 m, E 3.2e7, 8 m high, water to 7.5 m. Clamped,
// it carries its clamping moment (28.99 kNm/m by hand) and stands where it
// is; on three springs of 1 kN/m per m (1 typed for "fixed") it settles
// gamma t h / k = 50 m under its weight of 1,885 kN and loses the moment.
// The springs act as given, and the line is warned.
TEST_F(Springs, CylinderOnSpringsOfOneSettlesFiftyMetresAndIsWarned)
{
    const double m0 = clamped_moment(6.0, 0.25, 0.2, 10.0, 7.5);
    EXPECT_NEAR(m0, 28.99, 0.005);
    EXPECT_NEAR(25.0 * 2.0 * M_PI * 6.0 * 0.25 * 8.0, 1885.0, 0.1);

    Wall w;
    std::string erf;
    EXPECT_EQ(run(w.job(), erf), kDone) << erf;
    EXPECT_EQ(erf, "");
    EXPECT_NEAR(std::fabs(station(2, 0, 6)), m0, 0.005 * m0);
    EXPECT_NEAR(node(1, 0, 2), 0.0, 1e-9);

    w.fest = " 1  1.0  1.0  1.0\n";
    EXPECT_EQ(run(w.job(), erf), kWarned);
    EXPECT_EQ(erf, soft(w.job(), " 1  1.0  1.0  1.0", 1,
                        "Knoten 1: die Federn in z = 1 kN/m\xfd, in r = 1 kN/m\xfd und der Verdrehung = 1 kNm/rad "
                        "je m sind weicher als 1/1000 der Schale am Knoten (E\xfat/r = 1.33333e+06 kN/m\xfd, "
                        "E\xfat\xfc/(12\xfar) = 6944.44 kNm/rad je m) und halten ihn kaum; sie wirken wie "
                        "angegeben"));
    // Displacement along z of the base node, in mm: gamma t h / k.
    EXPECT_NEAR(node(1, 0, 2), -1000.0 * 25.0 * 0.25 * 8.0 / 1.0, 1e-4 * 50000.0);
    EXPECT_NEAR(station(2, 0, 6), 0.0, 0.001 * m0);
}

// The sample tank: clamped it keeps its status and its base moment (22.36
// kNm/m by hand); with 1 typed for "fixed" its base is free, which the
// warning names, and the wall is in its membrane state: no moment, N_theta
// = 10 * 6 * 5 = 300 kN/m and 300 * 5 / (3e7 * 0.3) = 0.1667 mm outward at
// the base. A radial spring of 1e5 kN/m per m at the top, far above 1/1000
// of the wall's E t / r = 1.8e6, is no warning.
TEST_F(Springs, SampleTankTypedWithOneForFixedIsWarnedAndFreeAtItsBase)
{
    std::string erf;
    EXPECT_EQ(run(tankjob::tank(), erf), kDone) << erf;
    EXPECT_EQ(erf, "");
    const double m0 = clamped_moment(5.0, 0.3, 0.2, 10.0, 6.0);
    EXPECT_NEAR(m0, 22.36, 0.005);
    EXPECT_NEAR(std::fabs(station(1, 0, 6)), m0, 0.005 * m0);

    const std::string job = tankjob::tank_with(" 1  -1.0  -1.0  -1.0", " 1  1.0  1.0  1.0");
    EXPECT_EQ(line_of(job, " 1  1.0  1.0  1.0"), 10);
    EXPECT_EQ(run(job, erf), kWarned);
    EXPECT_EQ(erf, soft(job, " 1  1.0  1.0  1.0", 1,
                        "Knoten 1: die Federn in z = 1 kN/m\xfd, in r = 1 kN/m\xfd und der Verdrehung = 1 kNm/rad "
                        "je m sind weicher als 1/1000 der Schale am Knoten (E\xfat/r = 1.8e+06 kN/m\xfd, "
                        "E\xfat\xfc/(12\xfar) = 13500 kNm/rad je m) und halten ihn kaum; sie wirken wie angegeben"));
    EXPECT_NEAR(station(1, 0, 6), 0.0, 0.001 * m0);
    EXPECT_NEAR(station(1, 0, 5), 300.0, 0.003 * 300.0);
    EXPECT_NEAR(node(1, 0, 1), 1000.0 * 300.0 * 5.0 / (3.0e7 * 0.3), 0.003 * 0.1667);

    EXPECT_EQ(run(tankjob::tank_with(" 1  -1.0  -1.0  -1.0\n", " 1  -1.0  -1.0  -1.0\n 2  0.0  1.0E5  0.0\n"), erf),
              kDone)
        << erf;
    EXPECT_EQ(erf, "");
}

// Both sides of the floor in each direction, on a wall whose floor is exact:
// r 5, t 0.25, E 2.4e7: E t / r = 1.2e6, floor 1200 kN/m per m; E t^3 /
// (12 r) = 6250, floor 6.25 kNm/rad per m. At the floor and above it (a
// hundredth and more) nothing is said.
TEST_F(Springs, FloorIsAThousandthOfTheWallsRingStiffnessInEachDirection)
{
    const std::string z = "E\xfat/r = 1.2e+06 kN/m\xfd", rot = "E\xfat\xfc/(12\xfar) = 6250 kNm/rad je m";
    struct Case {
        const char *line;
        std::string why;  // "" when nothing is said
    } cases[] = {
        {" 1  1199.99  -1.0  -1.0", "Knoten 1: die Feder in z = 1199.99 kN/m\xfd ist weicher als 1/1000 der Schale "
                                    "am Knoten (" + z + ") und h\x84lt ihn kaum; sie wirkt wie angegeben"},
        {" 1  1200.0  -1.0  -1.0", ""},
        {" 1  1200.01  -1.0  -1.0", ""},
        {" 1  12000.0  -1.0  -1.0", ""},
        {" 1  -1.0  1199.99  -1.0", "Knoten 1: die Feder in r = 1199.99 kN/m\xfd ist weicher als 1/1000 der Schale "
                                    "am Knoten (" + z + ") und h\x84lt ihn kaum; sie wirkt wie angegeben"},
        {" 1  -1.0  1200.0  -1.0", ""},
        {" 1  -1.0  1200.01  -1.0", ""},
        {" 1  -1.0  -1.0  6.2499", "Knoten 1: die Feder der Verdrehung = 6.2499 kNm/rad je m ist weicher als "
                                   "1/1000 der Schale am Knoten (" + rot + ") und h\x84lt ihn kaum; sie wirkt wie "
                                   "angegeben"},
        {" 1  -1.0  -1.0  6.25", ""},
        {" 1  -1.0  -1.0  6.2501", ""},
        {" 1  -1.0  -1.0  62.5", ""},
        {" 1  1000.0  1.0E5  5.0", "Knoten 1: die Federn in z = 1000 kN/m\xfd und der Verdrehung = 5 kNm/rad je m "
                                   "sind weicher als 1/1000 der Schale am Knoten (" + z + ", " + rot + ") und "
                                   "halten ihn kaum; sie wirken wie angegeben"},
    };
    Wall w;
    w.r = "5.0";
    w.e = "2.4E7";
    for (const Case &c : cases) {
        w.fest = std::string(c.line) + "\n";
        std::string erf;
        const std::string rti = run(w.job(), erf);
        if (c.why.empty()) {
            EXPECT_EQ(rti, kDone) << c.line << erf;
            EXPECT_EQ(erf, "") << c.line;
        } else {
            EXPECT_EQ(rti, kWarned) << c.line;
            EXPECT_EQ(erf, soft(w.job(), c.line, 1, c.why)) << c.line;
        }
    }
}

// Where two shells meet, the stiffest one counts: a bottom plate 0.6 m
// thick (E t / r = 3.6e6, floor 3600) at the base of a wall 0.3 m thick
// (1.8e6, floor 1800).
TEST_F(Springs, AtANodeOfSeveralShellsTheStiffestCounts)
{
    Wall w = tank_on_plate("0.6");
    std::string erf;
    w.fest = " 1  -1.0  3601.0  -1.0\n";
    EXPECT_EQ(run(w.job(), erf), kDone) << erf;
    w.fest = " 1  -1.0  3599.0  -1.0\n";
    EXPECT_EQ(run(w.job(), erf), kWarned);
    EXPECT_EQ(erf, soft(w.job(), " 1  -1.0  3599.0  -1.0", 1,
                        "Knoten 1: die Feder in r = 3599 kN/m\xfd ist weicher als 1/1000 der steifsten Schale am "
                        "Knoten (E\xfat/r = 3.6e+06 kN/m\xfd) und h\x84lt ihn kaum; sie wirkt wie angegeben"));
}

// On the axis a spring per metre of ring acts on a ring of length 0: it
// holds nothing, however stiff, and the results are those of the free node.
TEST_F(Springs, SpringOnTheAxisHoldsNothingAndIsWarned)
{
    Wall w = tank_on_plate("0.3");
    std::string erf;
    EXPECT_EQ(run(w.job(), erf), kDone) << erf;
    const std::string last = read_file("TANKlast.xtr"), klst = read_file("TANKklst.xtr");
    ASSERT_FALSE(last.empty());
    struct Case {
        const char *line;
        std::string why;
    } cases[] = {
        {" 3  0.0  0.0  1000.0", "Knoten 3 liegt auf der Achse (r = 0): die Feder der Verdrehung = 1000 kNm/rad je m "
                                 "wirkt je m Ring auf einen Ring der L\x84nge 0 und h\x84lt nichts, der Knoten ist "
                                 "dort frei"},
        {" 3  1.0E9  1.0E9  0.0", "Knoten 3 liegt auf der Achse (r = 0): die Federn in z = 1e+09 kN/m\xfd und in r "
                                  "= 1e+09 kN/m\xfd wirken je m Ring auf einen Ring der L\x84nge 0 und halten nichts, "
                                  "der Knoten ist dort frei"},
    };
    for (const Case &c : cases) {
        w.fest = " 1  -1.0  -1.0  -1.0\n" + std::string(c.line) + "\n";
        EXPECT_EQ(run(w.job(), erf), kWarned) << c.line;
        EXPECT_EQ(erf, soft(w.job(), c.line, 3, c.why)) << c.line;
        EXPECT_EQ(read_file("TANKlast.xtr"), last) << c.line;
        EXPECT_EQ(read_file("TANKklst.xtr"), klst) << c.line;
    }
}

// Seeded random walls, alone or with a bottom plate, a spring in one
// direction at the base from 1/30,000 to 1/10 of the ring stiffness: warned
// exactly where it lies below a thousandth of the stiffest shell's E t / r
// (along z or r) or E t^3 / (12 r) (rotation), written here from the rule.
TEST_F(Springs, RandomWallsAreWarnedExactlyBelowTheFloor)
{
    std::mt19937 rng(1539);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto text = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.6g", v);
        return std::string(b);
    };
    int warned = 0, quiet = 0;
    for (int k = 0; k < 16; ++k) {
        Wall w;
        w.r = text(2.0 + 18.0 * u(rng));
        w.t = text(0.1 + 0.5 * u(rng));
        w.h = text(4.0 + 8.0 * u(rng));
        w.e = text(1.0e7 + 2.0e8 * u(rng));
        const bool plate = u(rng) < 0.5;
        if (plate)
            w.plate = text(0.1 + 0.9 * u(rng));
        w.absc = " 1 1 5  -25.0 0.0 0.0 0.0 L\n 1 2 4  0.0 10.0 " + text(0.9 * std::atof(w.h.c_str())) +
                 " 0.0 L\n";
        const int dof = int(3.0 * u(rng)) % 3;
        const double r = std::atof(w.r.c_str()), e = (float)std::atof(w.e.c_str());
        std::vector<double> ts = {std::atof(w.t.c_str())};
        if (plate)
            ts.push_back(std::atof(w.plate.c_str()));
        double measure = 0.0;
        for (double t : ts)
            measure = std::max(measure, dof < 2 ? e * t / r : e * t * t * t / (12.0 * r));
        const std::string spring = text(measure * std::pow(10.0, -4.5 + 3.5 * u(rng)));
        const double s = std::atof(spring.c_str());
        if (std::fabs(s - measure / 1000.0) < 1e-9 * measure)
            continue;
        std::string values[3] = {"-1.0", "-1.0", "-1.0"};
        values[dof] = spring;
        w.fest = " 1  " + values[0] + "  " + values[1] + "  " + values[2] + "\n";
        const bool below = s < measure / 1000.0;
        (below ? warned : quiet)++;
        std::string erf;
        EXPECT_EQ(run(w.job(), erf), below ? kWarned : kDone) << w.fest << erf;
        EXPECT_EQ(erf.find("#NO  -1539"), below ? 0u : std::string::npos) << w.fest << erf;
    }
    EXPECT_GT(warned, 2);
    EXPECT_GT(quiet, 2);
}

} // namespace
