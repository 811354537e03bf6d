// Whole runs of the shear design at the free top edge of a cylinder wall (r
// 5 m, 6 m high, clamped at the base) under an inward radial ring load, with
// a small ring moment or a small axial force there besides: the edge carries
// the full shear force q_s and a meridian moment m_s, or a normal force n_s,
// far too small to matter. Such a station takes the lever arm of the job's
// rule like a station without moment and normal force: with the option z =
// 0.9 d (w2 = 1) that z with the code's cap, never z = d of a compression
// zone that the bending design puts below its tolerance, never h - d1 - d2 or
// 2/3 h of a section in tension or compression throughout that a force of
// 0.003 or 0.01 kN/m makes. So a_sq does not step as m_s grows from 0.
//
// The walls and checks: h 34.6 cm under EN 1992-1-1 with the
// recommended values (q_s 265.9 kN/m), h 111 cm under DIN 1045-1:2001,
// :2008 and EN 1992-1-1 with the German annex (q_s 958.8 kN/m). C30/37,
// B500, axis distances 5, 6, 4, 5 cm (1o, 2o, 1u, 2u), links at 45° (a
// shell's), c_v,l 3 cm, no base reinforcement. Load case 1 is the ring load,
// 2 a ring moment of 1 kNm/m and 3 an axial ring force of 1 kN/m (tension),
// each collective takes load case 1 x 1.5 and one of the others with the
// factor that gives the edge its m_s or n_s.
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
namespace fs = std::filesystem;

namespace {

using namespace wallshear;

// One collective: the edge's meridian moment or normal force (x 1.5 of the
// load case's unit value gives the design value).
struct Edge {
    double m, n;   // kNm/m, kN/m (design values)
};

// m_s from 0 to 0.5 kNm/m at n = 0, then n = +0.003 and -0.01 at m = 0.
// Below 0.002 a force counts as 0 in the driver (and 0.002 itself lies on
// that edge): from 0.0025 on the moment stretches the bottom face.
const Edge kEdges[] = {{0.0, 0.0},  {0.001, 0.0}, {0.0025, 0.0}, {0.005, 0.0}, {0.01, 0.0},
                       {0.02, 0.0}, {0.05, 0.0},  {0.1, 0.0},    {0.2, 0.0},   {0.3, 0.0},
                       {0.5, 0.0},  {0.0, 0.003}, {0.0, -0.01}};
const size_t kSteps = 11;       // the collectives with n = 0
const size_t kFirstBottom = 2;  // the first one whose moment stretches the bottom face

struct Wall {
    double h;      // cm
    double ring;   // radial ring load at the top, kN/m (inward)
};

std::string job(const Wall &wall, const std::vector<Check> &checks)
{
    const double h = wall.h / 100.0;
    std::ostringstream o;
    o << "AUFT\n Behaelterwand mit Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << h << ' ' << h
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 0.0 "
      << wall.ring
      << " 0.0 0.0\n 2 2 0.0 0.0 1.0 0.0\n 2 3 1.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 "
      << h << ' ' << h << "  0.0 0.0 0.0 0.0\n"
      << member_block() << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 3\n 1 0 1 0 'Ringlast'\n 2 0 1 0 'Ringmoment'\n"
         " 3 0 1 0 'Ringzug'\n#NACHWEISE\n";
    int number = 1;
    for (const Check &c : checks) {
        const bool din = c.code == DIN2001 || c.code == DIN2008;
        o << " " << number++ << "\n " << (din ? 31 : 41) << " 0 " << std::size(kEdges)
          << " 1 'Biegung und Querkraft' 0\n";
        if (din)
            o << " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 0 " << c.leverArmRule << " 0 "
              << (c.code == DIN2001 ? 1 : 2) << " 0 0\n";
        else
            o << " 1.0 1.0\n 1 0 " << c.leverArmRule << " 0 0 0 0\n";
        int k = 1;
        for (const Edge &e : kEdges) {
            const bool second = e.m != 0.0 || e.n != 0.0;
            o << " " << k++ << " 0 " << (second ? 2 : 1) << " 'Kante' 0\n 1 1.5 1.0\n";
            if (e.m != 0.0)
                o << " 2 " << e.m << " 1.0\n";
            else if (e.n != 0.0)
                o << " 3 " << e.n << " 1.0\n";
        }
        o << " 1 -1\n";
    }
    o << " 0\n";
    return o.str();
}

// Columns of a row of a load-collective table of types 31 and 41: the ten
// station values (n_s at 3, m_s at 5), then value c k at 10 + k.
const int N_S = 3, M_S = 5, C = 10;

// The edge row of a collective table: its last station.
const std::vector<double> *edge_row(const std::vector<std::vector<double>> &rows)
{
    return !rows.empty() && rows.back().size() > size_t(C + 25) ? &rows.back() : nullptr;
}

class ShearSmallForceRun : public frametest::ScratchDir {
protected:
    struct Result {
        std::vector<std::vector<std::vector<double>>> tables;   // per check and collective
        std::vector<double> z;                                  // the edge's lever arms of the detail text
    };

    Result run(const std::string &name, const Wall &wall, const std::vector<Check> &checks, bool recommended)
    {
        Result result;
        const fs::path p = dir / name;
        if (!run_wall_job(p, job(wall, checks), recommended))
            return result;
        for (size_t k = 0; k < checks.size() * std::size(kEdges); ++k)
            result.tables.push_back(viewer_rows(p / walljob::table_name("WAND", int(k))));
        for (const ShearLine &line : edge_shear_lines(read_file(p / "WANDNWLB.DAD")))
            result.z.push_back(line.z);
        return result;
    }

    // The checks of a run against the hand values of the option z = 0.9 d
    // (checks with w2 = 1), or against the edge without moment and normal
    // force of the same check (w2 = 0).
    void verify(const Wall &wall, const std::vector<Check> &checks, const Result &got)
    {
        ASSERT_EQ(got.tables.size(), checks.size() * std::size(kEdges));
        ASSERT_EQ(got.z.size(), checks.size() * std::size(kEdges));
        for (size_t k = 0; k < checks.size(); ++k) {
            const Check &check = checks[k];
            SCOPED_TRACE("check " + std::to_string(k + 1) + ", w2 = " + std::to_string(check.leverArmRule));
            const std::vector<double> *zero = edge_row(got.tables[k * std::size(kEdges)]);
            ASSERT_NE(zero, nullptr);
            double before = 0.0;
            for (size_t e = 0; e < std::size(kEdges); ++e) {
                const Edge &edge = kEdges[e];
                SCOPED_TRACE("m_s " + std::to_string(edge.m) + ", n_s " + std::to_string(edge.n));
                const std::vector<double> *row = edge_row(got.tables[k * std::size(kEdges) + e]);
                ASSERT_NE(row, nullptr);
                const std::vector<double> &c = *row;
                EXPECT_NEAR(c[M_S], edge.m, 1e-4);
                EXPECT_NEAR(c[N_S], edge.n, 1e-4);
                const double v = c[C + 23];
                EXPECT_NEAR(v, std::fabs(wall.ring) * 1.5, 0.01) << "v_Ed";
                const double asq = c[C + 21], z = got.z[k * std::size(kEdges) + e];
                if (check.leverArmRule == 0) {
                    // z from the bending design: a normal force of 0.003 or
                    // 0.01 kN/m leaves the edge as it is without one.
                    if (edge.n != 0.0) {
                        EXPECT_NEAR(asq, (*zero)[C + 21], 0.001 * (*zero)[C + 21]) << "a_sq";
                        EXPECT_NEAR(c[C + 25], (*zero)[C + 25], 0.001 * (*zero)[C + 25]) << "v_Rd,max";
                    }
                    continue;
                }
                // A positive moment stretches the bottom face: 1u at 4 cm;
                // without a moment the design takes the layer nearer to the
                // middle, 1o at 5 cm (the smaller d, so a few per cent more
                // links at m_s = 0 than just beside it).
                const double d = wall.h - (e >= kFirstBottom && e < kSteps ? 4.0 : 5.0);
                const Hand e0 = hand(check.code, 1, d, v);
                EXPECT_NEAR(z, e0.z, 0.051) << "z of the detail text";
                EXPECT_NEAR(asq, e0.asq, 0.01 * e0.asq) << "a_sq, z " << e0.z;
                EXPECT_GE(asq, e0.asq * (1.0 - 1e-3)) << "a_sq below the value of z = 0.9 d";
                EXPECT_NEAR(c[C + 25], e0.vrdmax, 0.01 * e0.vrdmax) << "v_Rd,max, z " << e0.z;
                // The small moments leave v_min governing: v_Rd,ct is the
                // value without longitudinal reinforcement. DIN 1045-1:2001
                // has no v_min: the cube root of the tiny rho_l that the
                // station's reinforcement for m_s 0.5 kNm/m gives (the
                // envelope over the collectives) makes some 23 kN/m there.
                if (edge.m < 0.006 && check.code != DIN2001) {
                    EXPECT_NEAR(c[C + 24], e0.vrdct, 0.005 * e0.vrdct + 1e-6) << "v_Rd,ct";
                }
                // No step along the moments that stretch the bottom face:
                // the links change by less than 0.5 % from one to the next.
                if (e > kFirstBottom && e < kSteps) {
                    EXPECT_NEAR(asq, before, 0.005 * before) << "step in a_sq";
                }
                if (e < kSteps)
                    before = asq;
            }
        }
    }
};

} // namespace

TEST_F(ShearSmallForceRun, HandValuesOfBothWallsAndTheirNumbers)
{
    // EN 1992-1-1 recommended, h 34.6 cm, m_s 0.005: d = 30.6 cm, z = 0.9 d
    // = 27.54 cm, cot theta 2.5: a_sq = 265.9 / (43.48 x 27.54 x 3.5 x
    // 0.7071) x 100 = 8.973 cm²/m² (8.974 when rounded a little
    // differently), v_Rd,max = 10 x 27.54 x 10.56 x 3.5 / 7.25 = 1404.0
    // kN/m (z = d gave 8.076 and 1560.0), v_Rd,ct = 0.035 x 1.8085^1.5 x
    // 30^0.5 x 306 = 142.66.
    // DIN 1045-1 and the German annex, h 111 cm: d = 107 cm, z = 0.9 d =
    // 96.3 cm (the cap d - 6 cm = 101 cm does not govern), cot theta 3.0:
    // a_sq = 958.8 / (43.48 x 96.3 x 4 x 0.7071) x 100 = 8.096, v_Rd,max =
    // 10 x 96.3 x 12.75 x 0.4 = 4911.3 (the cap z = 101 cm gave 7.720 and
    // 5151.0); v_Rd,ct (2008, annex) = 0.025 x 1.4323^1.5 x 30^0.5 x 1070 =
    // 251.2 kN/m.
    const struct {
        Code code;
        double d, v;                      // cm, kN/m
        double z, cot, asq, vrdmax, vrdct;
    } cases[] = {{RECOMMENDED, 30.6, 265.9, 27.54, 2.5, 8.973, 1404.0, 142.66},
                 {DIN2008, 107.0, 958.8, 96.3, 3.0, 8.096, 4911.3, 251.16}};
    for (const auto &c : cases) {
        const Hand got = hand(c.code, 1, c.d, c.v);
        EXPECT_NEAR(got.z, c.z, 1e-9);
        EXPECT_EQ(got.cot, c.cot);
        EXPECT_NEAR(got.asq, c.asq, 0.001);
        EXPECT_NEAR(got.vrdmax, c.vrdmax, 0.1);
        EXPECT_NEAR(got.vrdct, c.vrdct, 0.01);
    }
}

TEST_F(ShearSmallForceRun, RecommendedValuesThinWall)
{
    const Wall wall{34.6, -177.27};
    const std::vector<Check> checks{{RECOMMENDED, 1}, {RECOMMENDED, 0}};
    verify(wall, checks, run("rec", wall, checks, true));
}

TEST_F(ShearSmallForceRun, DinAndGermanAnnexThickWall)
{
    const Wall wall{111.0, -639.2};
    const std::vector<Check> checks{{DIN2008, 1}, {DIN2001, 1}, {ANNEX_DE, 1}, {DIN2008, 0}};
    verify(wall, checks, run("din", wall, checks, false));
}
