// Whole runs of the water-tightness check of DIN 1045-1 (type 35) over a
// walk of largest ratios: a wall in bending alone whose stations all need the
// same least area of the tension layer, so that every ratio that holds it
// passes every station and a larger ratio never fails where a smaller one
// passes.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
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

// The wall: a cylinder r 10 m, 3 m high, clamped at the base, h 30 cm,
// C30/37, B500A, axis distances 5 cm, base reinforcement 3.93 cm²/m in all
// four layers, x_min 50 mm, the largest ratio `percent` (real 46); load case
// 1 a ring moment of 22.36 kNm/m at the free top, which decays downwards.
// The check: w0 0, w1 2 (linear stress-strain line, E_cm up to f_ck), w2 1.
std::string ratio_job(double percent)
{
    std::vector<int> ints = walljob::design_ints(10, false);
    ints[74] = 1;  // integer 75: the water-tightness check allowed (DIN 1045-1)
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k) reals[size_t(k)] = 5.0, reals[size_t(5 + k)] = 3.93;
    reals[45] = percent;
    reals[105] = 50.0;
    std::ostringstream o;
    o << "AUFT\n Wand unter Randmoment\nALLG\n 0 1 2\nKOOR\n 1  0.0  10.0  0.0  0.0\n"
         " 2  3.0  10.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30"
         "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 30 0.10 0.0 0.0\n -1\nKNOT\n 2 1 0.0 0.0 22.36 0.0\n -1\n"
         "SCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 2  3.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(ints, reals)
      << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Rand'\n"
         "LOADCASES\n 1\n 1 0 1 0 'LF1'\n#NACHWEISE\n 1\n 35 0 1 1 'Dichtigkeit' 0\n 1.0 1.0\n"
         " 0 2 1 0 0 0 0\n 1 0 1 'LF1' 0\n 1 1.0 1.0\n 1 -1\n 0\n";
    return o.str();
}

// Columns of a table row: value k at 10 + k; 0 to 3 a_s1o, a_s2o, a_s1u,
// a_s2u. Forces: 3 n_l, 4 n_m, 5 m_l, 6 m_m.
const size_t C = 10;

// The least tension layer (cm²/m) of a direction under N (tension
// positive, kN/m) and M (kNm/m) at which the cracked section keeps x = 50 mm
// = d_2: the compression layer without strain, the concrete's force C at
// x/3 from the face and the tension layer's T balance N = T - C and |M| = C
// (0.15 - 0.05/3) + T 0.10 (moments about mid-depth); the area is that of
// bending alone scaled by T / C. 0 where the section keeps the zone
// without tension steel.
double zone_area(double N, double M, double least)
{
    const double c = (std::fabs(M) - 0.1 * N) / (0.15 - 0.05 / 3.0 + 0.1), t = c + N;
    return c > 0.0 && t > 0.0 ? least * t / c : 0.0;
}

// The least sum of the four layers (cm²/m) of a station that passes by hand,
// 3.93 given in each: a direction keeps x_min with its tension layer at
// zone_area (at least 3.93); a direction in tension (w2 = 1) may instead be
// cracked through, by the lever rule where its resultant lies between the
// layers, beside its near layer where it lies outside, and keeps its given
// layers where they carry the tension at f_yk.
double least_sum(const std::vector<double>& row, double least)
{
    double sum = 0.0;
    for (int d = 0; d < 2; ++d) {
        const double N = row[size_t(3 + d)], M = row[size_t(5 + d)];
        double need = std::max(3.93, zone_area(N, M, least));
        if (N >= 0.001) {
            const double e = M / N;
            const double most = std::fabs(e) <= 0.1 ? N / 2.0 + std::fabs(M) / 0.2 : N + std::fabs(M) / 0.15;
            EXPECT_LE(most, 3.93 * 50.0);  // the given layers carry it at f_yk 500 MN/m²
            need = 3.93;
        }
        sum += need + 3.93;
    }
    return sum;
}

class WaterRatioRun : public frametest::ScratchDir {};

} // namespace

// The least tension layer of every station by hand: the cracked section in
// bending alone (n = 200000 / 28309 = 7.065) keeps x = 50 mm = d_2, which
// leaves the compression layer without strain, where b x²/2 = n a_s (d - x):
// a_s = 100 5² / (2 7.065 20) = 8.847 cm²/m whatever the moment, the four
// layers 20.637 cm²/m, 0.688 % of 30 cm. A walk of largest ratios: below
// 0.688 % (0.685 %) every station fails; from 0.691 % on a station passes
// with its tension layer at least the least area and the layers, as the
// table shows them, within the ratio less 0.001 %; a station that passes
// under a ratio passes under every larger one, and most stations pass.
//   The hoop direction counts as well (docs/results.md: the ratio counts all
// four layers). Near the clamped base and where m_l changes sign the hoop
// carries a small compression with m_m = 0.2 m_l, and needs nearly as much
// steel for its zone as the meridian: at s = 0.10 m (n_m -0.343, m_m -0.964)
// 2o 8.138, with 1o 8.847 the four layers 24.844 cm²/m, 0.828 %; at s = 0.20
// m (n_m -1.310, m_m -0.773) 2o 5.855, 22.561, 0.752 %; at s = 1.70 m (n_m
// -4.834, m_m 2.314) 2u 5.280, 21.987, 0.733 %. No area within a smaller
// ratio passes there: those stations fail below it and pass above it. At s
// = 0 (n_m 0.007, m_m -1.155, the resultant 165 m above the section) the
// hoop's zone would need 2o 8.860, but the hoop counts as cracked through
// beside 2o, which its 3.93 carry: 1o 8.847 with the rest as given, 0.688 %,
// passes from 0.691 % on. Every row passes exactly where the least sum by
// hand lies within the ratio less 0.001 %.
TEST_F(WaterRatioRun, AWalkOfRatiosOverAWallInBendingAlone)
{
    const double least = 100.0 * 25.0 / (2.0 * (200000.0 / 28309.0) * 20.0);
    ASSERT_NEAR(least, 8.847, 0.0005);
    const double ratios[] = {0.685, 0.691, 0.70, 0.71, 0.72, 0.74, 0.76, 0.80, 0.83};
    std::vector<bool> passedBefore;
    for (size_t w = 0; w < std::size(ratios); ++w) {
        const double percent = ratios[w];
        SCOPED_TRACE(percent);
        std::string name = "r";
        name += std::to_string(w);
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", ratio_job(percent));
        ASSERT_EQ(run_in(folder, NOXA_EXE, {"TANK"}), 0) << read_file(folder / "out.txt");
        const ViewerTable t = viewer_table(folder / walljob::table_name("TANK", 0));
        ASSERT_EQ(t.rows.size(), size_t(60));
        int passes = 0;
        for (size_t i = 0; i < t.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<double>& row = t.rows[i];
            ASSERT_GT(row.size(), C + 3);
            const bool pass = (t.status[i] & 0x80) == 0;
            if (w > 0 && passedBefore[i]) {
                EXPECT_TRUE(pass) << "a larger ratio fails";
            }
            if (w == 0) passedBefore.push_back(pass);
            passedBefore[i] = passedBefore[i] || pass;
            const double sum = least_sum(row, least);
            EXPECT_EQ(pass, sum <= (percent - 0.001) * 30.0) << "least sum by hand " << sum;
            if (std::fabs(row[4] + 0.343) < 0.001) {
                EXPECT_NEAR(sum / 30.0, 0.828, 0.0005);  // s = 0.10 m
            }
            if (std::fabs(row[4] + 1.310) < 0.001) {
                EXPECT_NEAR(sum / 30.0, 0.752, 0.0005);  // s = 0.20 m
            }
            if (std::fabs(row[4] + 4.834) < 0.001) {
                EXPECT_NEAR(sum / 30.0, 0.733, 0.0005);  // s = 1.70 m
            }
            if (percent < 0.688) {
                EXPECT_FALSE(pass);
                continue;
            }
            if (!pass) continue;
            ++passes;
            const double tension = row[5] > 0.0 ? row[C + 2] : row[C + 0];
            EXPECT_GE(tension, least - 0.002);
            EXPECT_LE(tension, 1.1 * least + 0.002);
            EXPECT_LE((row[C + 0] + row[C + 1] + row[C + 2] + row[C + 3]) / 30.0, percent - 0.001 + 1e-9);
        }
        if (percent >= 0.70) {
            EXPECT_GE(passes, 54);
        }
    }
}
