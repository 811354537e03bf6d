// Whole runs of the shear design at a station where the meridian direction
// has neither normal force nor moment but the full shear force: the free top
// edge of a cylinder (r 5 m, 6 m high, clamped at the base) under an inward
// radial ring load there. At that edge m_s = n_s = 0 and q_s is the ring
// load; the hoop direction carries the ring's compression. Two walls, each
// of one thickness: 34.6 cm (ring load 118.18 kN/m x 1.5 = 177.27 kN/m) and
// 111 cm (426.13 kN/m x 1.5 = 639.2 kN/m). C30/37, B500, axis distances 5,
// 6, 4, 5 cm (1o, 2o, 1u, 2u), no base reinforcement, links at 45° (a
// shell's), c_v,l 3 cm, no minimum shear reinforcement. Checks: DIN
// 1045-1:2001 and :2008 and EN 1992-1-1 with the German annex (the run's),
// and in a second run EN 1992-1-1 with the recommended values (the job annex
// file of examples/tankec); each with the lever arm z = 0.9 d (option w2 =
// 1) and from the bending design (w2 = 0). The option gives the station the
// truss's z = 0.9 d, cut to max(d - 2 c_v,l, d - c_v,l - 30 mm) where the
// code has that cap, as at the stations around it, never z = d. From the
// bending design the station takes the lever arm of a vanishing compression
// zone, d, cut alike (its neighbours have nearly d).
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"
#include "designrun/tests/wallshear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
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

using namespace wallshear;

const Check kAnnexRun[] = {{DIN2001, 1}, {DIN2008, 1}, {ANNEX_DE, 1}, {DIN2001, 0}, {DIN2008, 0}, {ANNEX_DE, 0}};
const Check kRecommendedRun[] = {{RECOMMENDED, 1}, {RECOMMENDED, 0}};

struct Wall {
    const char *name;
    double h;      // cm
    double ring;   // radial ring load at the top, kN/m (inward)
};
const Wall kWalls[] = {{"h346", 34.6, -118.18}, {"h1110", 111.0, -426.13}};

const double kStations[] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0, 5.5, 5.8, 6.0};

template <size_t N> std::string job(const Wall &wall, const Check (&checks)[N], bool shear = true)
{
    const double h = wall.h / 100.0;
    std::ostringstream o;
    o << "AUFT\n Behaelterwand mit Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << h << ' ' << h
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 0.0 "
      << wall.ring
      << " 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 " << h << ' '
      << h << "  0.0 0.0 0.0 0.0\n"
      << member_block(shear) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n " << std::size(kStations) << "\n";
    for (double s : kStations)
        o << " 1 " << s << "\n";
    o << " 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 1\n 1 0 1 0 'Ringlast'\n#NACHWEISE\n";
    int number = 1;
    for (const Check &c : checks) {
        const bool din = c.code == DIN2001 || c.code == DIN2008;
        o << " " << number++ << "\n " << (din ? 31 : 41) << " 0 1 1 'Biegung und Querkraft' 0\n";
        if (din)
            o << " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 0 " << c.leverArmRule << " 0 "
              << (c.code == DIN2001 ? 1 : 2) << " 0 0\n";
        else
            o << " 1.0 1.0\n 1 0 " << c.leverArmRule << " 0 0 0 0\n";
        o << " 1 0 1 'Ringlast' 0\n 1 1.5 1.0\n 1 -1\n";
    }
    o << " 0\n";
    return o.str();
}

// Columns of a row of a load-collective table of types 31 and 41: the ten
// station values (n_s at 3, m_s at 5, q_s at 7), then value c k at 10 + k.
const int N_S = 3, M_S = 5, Q_S = 7, C = 10;

class ShearZeroMomentRun : public frametest::ScratchDir {
protected:
    struct Result {
        std::vector<std::vector<std::vector<double>>> tables;   // per check
        std::vector<ShearLine> edge;                            // the edge's shear lines of the detail text
    };

    template <size_t N> Result run(const Wall &wall, const std::string &name, const Check (&checks)[N], bool recommended)
    {
        Result result;
        const fs::path p = dir / (std::string(wall.name) + name);
        if (!run_wall_job(p, job(wall, checks), recommended))
            return result;
        for (size_t k = 0; k < N; ++k)
            result.tables.push_back(viewer_table(p / walljob::table_name("WAND", int(k))).rows);
        result.edge = edge_shear_lines(read_file(p / "WANDNWLB.DAD"));
        return result;
    }
};

// The station row of the free edge: no normal force and no moment in the
// meridian direction, the shear force of the ring load.
const std::vector<double> *edge_row(const std::vector<std::vector<double>> &rows)
{
    for (const std::vector<double> &c : rows)
        if (c.size() > size_t(C + 25) && std::fabs(c[M_S]) < 0.002 && std::fabs(c[N_S]) < 0.002 && std::fabs(c[Q_S]) > 1.0)
            return &c;
    return nullptr;
}

} // namespace

TEST_F(ShearZeroMomentRun, StationWithoutNormalForceAndMomentTakesTheLeverArmOfTheRule)
{
    // The hand values of the two walls with the option z = 0.9 d.
    // EN 1992-1-1 recommended, h 34.6 cm: d = 29.6 cm, z = 26.64 cm, a_sq =
    // 177.27 / (43.48 x 26.64 x 3.5 x 0.7071) = 6.18 cm²/m², v_Rd,max = 1000
    // x 266.4 x 0.528 x 20 x 3.5 / 7.25 = 1358.1 kN/m (z = d gave 5.57 and
    // 1509.0). DIN 1045-1:2008, h 111 cm: d = 106 cm, z = 0.9 d = 95.4 cm
    // (the cap d - 6 cm = 100 cm, which z = d gave, does not govern), cot
    // theta 3.0, a_sq = 639.2 / (43.48 x 95.4 x 4 x 0.7071) = 5.45 cm²/m²,
    // v_Rd,max = 1000 x 954 x 0.75 x 17 x 0.4 = 4865.4 kN/m, v_Rd,ct = 0.025
    // x 1.4344^1.5 x 30^0.5 x 1060 = 249.3 kN/m.
    const Hand ec = hand(RECOMMENDED, 1, 29.6, 177.27);
    EXPECT_NEAR(ec.z, 26.64, 1e-9);
    EXPECT_NEAR(ec.asq, 6.184, 0.001);
    EXPECT_NEAR(ec.vrdmax, 1358.1, 0.1);
    const Hand din = hand(DIN2008, 1, 106.0, 639.2);
    EXPECT_NEAR(din.z, 95.4, 1e-9);
    EXPECT_EQ(din.cot, 3.0);
    EXPECT_NEAR(din.asq, 5.448, 0.001);
    EXPECT_NEAR(din.vrdmax, 4865.4, 0.1);
    EXPECT_NEAR(din.vrdct, 249.3, 0.05);
    // The thin wall under the cap: z = min(26.64, 29.6 - 6) = 23.6 cm with
    // either rule, and the thick wall with the bending's z = d: 100 cm.
    EXPECT_NEAR(hand(DIN2008, 1, 29.6, 177.27).z, 23.6, 1e-9);
    EXPECT_NEAR(hand(DIN2008, 0, 29.6, 177.27).z, 23.6, 1e-9);
    EXPECT_NEAR(hand(DIN2008, 0, 106.0, 639.2).z, 100.0, 1e-9);

    for (const Wall &wall : kWalls) {
        SCOPED_TRACE(wall.name);
        // Without a moment either face may be stretched: the design takes
        // the layer nearer to the middle, 1o at 5 cm (d = h - 5 cm), not 1u
        // at 4 cm (whose d gives 3 % fewer links in the thin wall).
        const double d = wall.h - 5.0;
        for (bool recommended : {false, true}) {
            SCOPED_TRACE(recommended ? "EN 1992-1-1, recommended values" : "DIN 1045-1 and the German annex");
            const Result got = recommended ? run(wall, "rec", kRecommendedRun, true) : run(wall, "de", kAnnexRun, false);
            const Check *checks = recommended ? kRecommendedRun : kAnnexRun;
            const size_t count = recommended ? std::size(kRecommendedRun) : std::size(kAnnexRun);
            ASSERT_EQ(got.tables.size(), count);
            // One shear line per check at the edge (one combination each).
            ASSERT_EQ(got.edge.size(), count);
            for (size_t k = 0; k < count; ++k) {
                SCOPED_TRACE("check " + std::to_string(k + 1) + ", w2 = " + std::to_string(checks[k].leverArmRule));
                const std::vector<double> *row = edge_row(got.tables[k]);
                ASSERT_NE(row, nullptr) << "no station without normal force and moment";
                const std::vector<double> &c = *row;
                const double v = c[C + 23];
                EXPECT_NEAR(v, std::fabs(wall.ring) * 1.5, 0.01) << "v_Ed";
                const Hand e = hand(checks[k].code, checks[k].leverArmRule, d, v);
                // The edge has no bending reinforcement in the meridian.
                EXPECT_NEAR(c[C + 13], 0.0, 1e-9);
                EXPECT_NEAR(c[C + 15], 0.0, 1e-9);
                EXPECT_NEAR(c[C + 21], e.asq, 0.01 * e.asq) << "a_sq, z " << e.z;
                EXPECT_NEAR(c[C + 25], e.vrdmax, 0.01 * e.vrdmax) << "v_Rd,max, z " << e.z;
                EXPECT_NEAR(c[C + 24], e.vrdct, 0.001 * e.vrdct + 1e-6) << "v_Rd,ct";
                // The detail text prints that z and the strut angle.
                EXPECT_NEAR(got.edge[k].z, e.z, 0.051) << "z of the detail text";
                EXPECT_NEAR(got.edge[k].theta, std::atan(1.0 / e.cot) * 180.0 / 3.14159265358979, 0.051) << "theta";
            }
        }
    }
}

// The thick wall under EN 1992-1-1 with the German annex, the member's shear
// design switched off (its switch at place 40) while the check designs shear
// (w0 = 1): the check gives no links, and every station where v_Ed exceeds
// v_Rd,c is warned (6122), the free edge with its hand values: v_Ed = 1.5 x
// 426.13 = 639.20 kN/m, v_Rd,c = 0.025 x 1.4344^1.5 x 30^0.5 x 1060 = 249.3
// kN/m (d = 106 cm, no longitudinal reinforcement). The run ends STAT 2; the
// table holds no links. With the switch on the run says nothing of it.
TEST_F(ShearZeroMomentRun, SwitchedOffShearDesignWarnsWhereTheShearExceedsTheResistance)
{
    const Wall &wall = kWalls[1];
    const Check checks[] = {{ANNEX_DE, 1}};
    const fs::path p = dir / "off";
    fs::create_directories(p);
    write_file(p / "PREFIX", "WAND\n");
    write_file(p / "WANDXXNX.EIN", job(wall, checks, false));
    ASSERT_EQ(run_in(p, NOXA_EXE, {"WAND"}), 0) << read_file(p / "out.txt");
    EXPECT_EQ(read_file(p / "WAND.RTI").rfind("STAT 2\n", 0), 0u) << read_file(p / "WAND.RTI");
    const std::string erf = read_file(p / "WANDnw.erf");
    const std::string head = "#NO -6122  Nachweis 1 (Typ 41), Stab 1 bei s = 6.00 m: v_Ed = ";
    const size_t at = erf.find(head);
    ASSERT_NE(at, std::string::npos) << erf;
    const char *text = erf.c_str() + at + head.size();
    char *end = nullptr;
    const double v = std::strtod(text, &end);
    const std::string between = " kN/m ist gr\x94\xe1" "er als v_Rd,c = ";
    ASSERT_EQ(std::string(end, between.size()), between) << erf.substr(at, 300);
    const double vrdc = std::strtod(end + between.size(), &end);
    const Hand e = hand(ANNEX_DE, 1, wall.h - 5.0, v);
    EXPECT_NEAR(v, 1.5 * 426.13, 0.01);
    EXPECT_NEAR(vrdc, e.vrdct, 0.006);
    EXPECT_NEAR(vrdc, 249.3, 0.05);
    EXPECT_NE(erf.find(" kN/m, aber die Querkraftbemessung des Stabes ist aus (Schalter an Stelle 40 der ganzen Zahlen "
                       "ist 0): der Nachweis gibt dem Stab hier keine Querkraftbewehrung."),
              std::string::npos)
        << erf;
    // One warning per station at most; none where the resistance holds (the
    // base of the wall, far from the ring load, carries almost no shear).
    EXPECT_EQ(erf.find("bei s = 0.00 m"), std::string::npos) << erf;
    EXPECT_EQ(erf.find(head), erf.rfind(head)) << erf;
    // No links in the table: the check did not design the shear.
    const auto rows = viewer_table(p / walljob::table_name("WAND", 0)).rows;
    const std::vector<double> *row = edge_row(rows);
    ASSERT_NE(row, nullptr);
    EXPECT_NEAR((*row)[C + 21], 0.0, 1e-9);

    const fs::path on = dir / "on";
    fs::create_directories(on);
    write_file(on / "PREFIX", "WAND\n");
    write_file(on / "WANDXXNX.EIN", job(wall, checks, true));
    ASSERT_EQ(run_in(on, NOXA_EXE, {"WAND"}), 0) << read_file(on / "out.txt");
    EXPECT_EQ(read_file(on / "WAND.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
}
