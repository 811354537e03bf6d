// Whole runs of the minimum reinforcement for restraint after EN 1992-1-1
// with the German annex (the package's default annex): a free-standing
// cylinder wall (r 5 m, 6 m high, h 15 cm, C30/37, B500, axis distances
// 5 cm, no base reinforcement) under tension restraint from outside,
// checked by a crack check of the minimum alone (w2 1, w3 0). Welded fabric
// of small bars, or a wide crack, lets the limit-diameter relation give a
// steel stress above f_yk; the norm takes at most f_yk (EN 1992-1-1 7.3.2
// (2), DIN 1045-1 11.2.2 (5)), so every layer gets at least
// k_c k f_ct,eff A_ct / f_yk.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"
#include "designrun/tests/wallshear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

// The member block: EN 1992 positions (from 0): integers 36 C30/37, 37, 38
// steel 2 (B500), 40 crack check allowed, 43 restraint 11 (tension from
// outside); reals 0 to 3 the axis distances 5 cm, 52 and 79 the crack widths,
// 53 to 56 the limit diameters.
std::string member_block(double phi, double w)
{
    std::vector<int> ints = walljob::design_ints(10, false);
    ints[40] = 1;
    ints[43] = 11;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    reals[52] = reals[79] = w;
    for (int k = 53; k < 57; ++k)
        reals[size_t(k)] = phi;
    return walljob::member_block(ints, reals);
}

// Check 42 with limit diameters (w0 1), the minimum for restraint (w2 1)
// and no load part (w3 0); design points at s = 0, 3 and 6 m.
std::string job(double phi, double w)
{
    std::ostringstream o;
    o << "AUFT\n Wand unter Zwang\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.15 0.15  0.0  0.0 0.0  0.0 0.0\n"
         " 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
         "KNOT\n 2 1 -10.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.15 0.15  0.0 0.0 0.0 0.0\n"
      << member_block(phi, w) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 3\n 1 0.0\n 1 3.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Auflast'\n#NACHWEISE\n"
         " 1\n 42 0 1 1 'Risse' 0\n 1.0 1.0\n 1 0 1 0 2 0 0\n 1 0 1 'n' 0\n 1 1.0 1.0\n 1 -1\n 0\n";
    return o.str();
}

// Columns of a crack-table row: value c k at 10 + k; 0 to 3 the totals,
// 13 to 16 the minimum for restraint (1o, 2o, 1u, 2u).
const int C = 10;

class RestraintMinimumRun : public frametest::ScratchDir {};

} // namespace

TEST_F(RestraintMinimumRun, SteelStressOfTheMinimumAtMostTheYieldStrength)
{
    // The German annex: f_ct,eff = max(k_z,t f_ctm, 3.0) = max(0.30 x
    // 30^(2/3), 3.0) = 3.0 MN/m²; tension restraint from outside: k 1.0,
    // k_c 1.0, A_ct = 100 x 15 / 2 = 750 cm² per face; phi* = phi 2.9 /
    // f_ct,eff, sigma_s = sqrt(17.4 E_s w_k / phi*) (E_s 200000), at most
    // f_yk 500.
    const double fctm = 0.30 * std::pow(30.0, 2.0 / 3.0);
    const double fct = std::max(fctm, 3.0), act = 100.0 * 15.0 / 2.0, fyk = 500.0;
    const struct {
        double phi, w;          // mm, mm
        double unbounded;       // A_s,min with the unbounded stress
    } cases[] = {
        // Fabric phi 4, w_k 0.3: phi* 3.867, sigma_s 519.6 > 500: 4.330
        // becomes k_c k f_ct,eff A_ct / f_yk = 3.0 x 750 / 500 = 4.50.
        {4.0, 0.3, 4.330},
        // phi 6, w_k 0.5: phi* 5.8, sigma_s 547.7: 4.108 becomes 4.50.
        {6.0, 0.5, 4.108},
        // phi 12, w_k 0.3: phi* 11.6, sigma_s 300.0 < 500: 7.50 stays.
        {12.0, 0.3, 7.50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("phi " + std::to_string(c.phi) + ", w_k " + std::to_string(c.w));
        const double phiStar = c.phi * 2.9 / fct;
        const double sigma = std::sqrt(17.4 * 200000.0 * c.w / phiStar);
        EXPECT_NEAR(fct * act / sigma, c.unbounded, 0.0005);
        const double hand = fct * act / std::min(sigma, fyk);
        const fs::path p = dir / ("phi" + std::to_string(int(c.phi)));
        ASSERT_TRUE(wallshear::run_wall_job(p, job(c.phi, c.w), false)) << read_file(p / "WANDnw.erf");
        const auto rows = viewer_rows(p / "WANDN000.RVW");
        ASSERT_FALSE(rows.empty());
        for (const std::vector<double> &row : rows) {
            ASSERT_GE(row.size(), size_t(C + 17));
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(row[size_t(C + 13 + k)], hand, 0.0051) << "a_sr of layer " << k;
                EXPECT_NEAR(row[size_t(C + k)], hand, 0.0051) << "a_s of layer " << k;
            }
        }
    }
}
