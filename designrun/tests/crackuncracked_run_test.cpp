// Whole run of the crack check after EN 1992-1-1 with the recommended values
// (the job annex file of examples/tankec) on a tank wall under a meridian
// force: the cylinder of examples/tank (r 5 m, 6 m high, wall 0.30 m,
// clamped at the base) pushed down at its top by 2000 kN/m. Near the base
// the hoop carries a small compression and a small moment; there the hoop
// section does not crack under the load, and the check must pass with the
// reinforcement the wall has (3.93 cm²/m in every layer, bars 12 mm, w_k
// 0.2 mm, limit diameters, C30/37).
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The member block: integers 1 (design), EN 1992: 36 C30/37, 37, 38 steel 2,
// 40 crack check allowed, 43 restraint 3 (none). Reals 0 to 3 the axis
// distances 5 cm, 5 to 8 the reinforcement 3.93 cm²/m, 52 and 79 the crack
// widths 0.2 mm, 53 to 56 the bars 12 mm.
std::string member_block()
{
    std::vector<int> ints(77, 0);
    ints[1] = 1;
    ints[36] = 10;
    ints[37] = ints[38] = 2;
    ints[40] = 1;
    ints[43] = 3;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    for (int k = 5; k < 9; ++k)
        reals[size_t(k)] = 3.93;
    reals[52] = reals[79] = 0.2;
    for (int k = 53; k < 57; ++k)
        reals[size_t(k)] = 12.0;
    std::ostringstream o;
    o << " 77 110\n";
    for (int v : ints)
        o << ' ' << v;
    o << "\n";
    for (double v : reals)
        o << ' ' << v;
    o << "\n";
    return o.str();
}

std::string job()
{
    std::ostringstream o;
    o << "AUFT\n Wand unter Meridiankraft\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n"
         " 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
         "KNOT\n 2 1 -2000.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << member_block() << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 41\n";
    for (int k = 0; k <= 40; ++k)
        o << " 1 " << 0.05 * k << "\n";
    // Check 42: limit diameters (w0 1), the width under the loads (w3 1),
    // the linear stress-strain line (w4 2); load case 1 (-2000 kN/m) x 1.0: a
    // factor above 3 would be warned as a mistyped one.
    o << " 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Zug oben'\n#NACHWEISE\n"
         " 1\n 42 0 1 1 'Risse' 0\n 1.0 1.0\n 1 0 0 1 2 0 0\n 1 0 1 'n' 0\n 1 1.0 1.0\n 1 -1\n 0\n";
    return o.str();
}

// Columns of a row of the crack table: the ten station values (n_theta at
// 4, m_theta at 6), then value c k at 10 + k: 0 to 3 the reinforcement of
// the four layers.
const int N_THETA = 4, M_THETA = 6, C = 10;

class CrackUncrackedRun : public frametest::ScratchDir {};

} // namespace

TEST_F(CrackUncrackedRun, HoopThatDoesNotCrackPassesWithItsReinforcement)
{
    write_file(dir / "PREFIX", "WAND\n");
    write_file(dir / "WANDXXNX.EIN", job());
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", dir / "WAND_EC2.NAD");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"WAND"}), 0) << read_file(dir / "out.txt");
    // No station failed: the run ends without warnings (it used to warn
    // 6113 "Gesamtbewehrung nicht ermittelbar" and end with STAT 2).
    EXPECT_EQ(read_file(dir / "WAND.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n")
        << read_file(dir / "WANDnw.erf");
    const auto rows = viewer_table(dir / "WANDN000.RVW").rows;
    ASSERT_FALSE(rows.empty());
    // f_ct,eff = f_ctm of C30/37 (k_z,t0 1): 0.30 x 30^(2/3) = 2.90 MN/m².
    const double fct = 0.30 * std::pow(30.0, 2.0 / 3.0);
    const double A = 3000.0, I = 100.0 * 30.0 * 30.0 * 30.0 / 12.0;  // cm², cm⁴
    int uncracked = 0, named = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<double> &c = rows[r];
        ASSERT_GE(c.size(), size_t(C + 4)) << "row " << r + 1;
        SCOPED_TRACE("row " + std::to_string(r + 1) + ", n_theta " + std::to_string(c[N_THETA]));
        for (int k = 0; k < 4; ++k)
            EXPECT_GE(c[size_t(C + k)], 3.93 - 1e-9) << "layer " << k;
        // The hoop section before cracking: the faces 10 n / A -+ 1000 m
        // 15 / I (MN/m², tension positive, a positive moment stretches the
        // bottom face).
        const double n = c[N_THETA], m = c[M_THETA];
        const double faces[2] = {10.0 * n / A + 1000.0 * m * 15.0 / I, 10.0 * n / A - 1000.0 * m * 15.0 / I};
        const double largest = std::max(faces[0], faces[1]);
        if (!(largest > 0.0 && largest <= fct))
            continue;
        ++uncracked;
        // Tension that does not crack the section: nothing beyond the
        // reinforcement the wall has.
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(c[size_t(C + k)], 3.93, 1e-9) << "layer " << k;
        // A station of hoop compression whose moment stretches a face a little:
        // n_theta -15.1 kN/m, m_theta -1.16 kNm/m,
        // the top face at 0.027 MN/m².
        if (std::fabs(n + 15.15) < 0.5) {
            ++named;
            EXPECT_NEAR(m, -1.16, 0.05);
            EXPECT_NEAR(faces[1], 0.027, 0.005);
        }
    }
    EXPECT_GT(uncracked, 0);
    EXPECT_GT(named, 0);
}
