// Whole runs of the shear resistance of an unreinforced wall after DIN
// 1045-1 of July 2001 and of August 2008: a cylinder (r 5 m, 6 m high, wall
// 0.30 m) held only axially at its base and loaded at its top by 900 kN/m
// (x 1.5), so that every station carries the membrane force n_s = -1350
// kN/m and nothing else. The section is uncracked and compressed throughout:
// v_Rd,ct = b_w z sqrt(f_ctd (f_ctd - sigma_cd)) with z = 2/3 h, f_ctd = 0.7
// f_ctm / gamma_c, at most 2.7 / gamma_c, and gamma_c the plain-concrete
// factor 1.2 x 1.5 = 1.8 (reduced by 1.1 - 0.002 f_ck above C50/60) taken
// once, in both editions. C30/37 and C70/85, minimum reinforcement -1
// (unreinforced), no base reinforcement.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"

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
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

const int kEditions[] = {1, 2};   // w4: DIN 1045-1:2001, :2008

// The member block: the concrete and steel 2 (B500), shear on, integer 28
// the minimum reinforcement -1 (unreinforced concrete). Reals 0 to 3 the
// axis distances 5 cm, 27 the concrete factor 0.85.
std::string member_block(int concrete)
{
    std::vector<int> ints = walljob::design_ints(concrete, true);
    ints[28] = -1;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    reals[27] = 0.85;
    return walljob::member_block(ints, reals);
}

std::string job(int concrete)
{
    std::ostringstream o;
    o << "AUFT\n Unbewehrte Wand unter Auflast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  0.0  0.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n"
         " 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
         "KNOT\n 2 1 -900.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << member_block(concrete) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 4\n 1 0.0\n 1 2.0\n 1 4.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Auflast'\n#NACHWEISE\n";
    int number = 1;
    for (int edition : kEditions)
        o << " " << number++ << "\n 31 0 1 1 'Biegung und Querkraft' 0\n"
          << " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 0 0 0 " << edition << " 0 0\n"
          << " 1 0 1 'Auflast' 0\n 1 1.5 1.0\n 1 -1\n";
    o << " 0\n";
    return o.str();
}

// Columns of a row of a load-collective table of type 31: n_s at 3, then
// value c k at 10 + k.
const int N_S = 3, C = 10;

struct Concrete {
    int choice;
    double fck, fctm;
};

// The hand values of a wall of 30 cm under sigma_cd = -1.35 / 0.30 = -4.5
// MN/m², lever arm z = 2/3 h = 200 mm: v_Rd,ct (kN/m), and v_Rd,max of the
// same z with f_cd = 0.85 f_ck / gamma_c, alpha_c = 0.75 and cot theta 3.0
// for the links at 45°: 200 x 0.75 f_cd x 4 / 10.
struct Hand {
    double vrdct, vrdmax;
};

Hand hand(const Concrete &c)
{
    const double gammaC = 1.2 * 1.5 / (c.fck < 50.0 ? 1.0 : 1.1 - 0.002 * c.fck);
    const double fctd = std::min(0.7 * c.fctm / gammaC, 2.7 / gammaC);
    const double sigma = -1350.0 / 0.30 / 1000.0;
    const double fcd = 0.85 * c.fck / gammaC;
    return {200.0 * std::sqrt(fctd * (fctd - sigma)), 200.0 * 0.75 * fcd * 0.4};
}

class PlainConcreteShearRun : public frametest::ScratchDir {};

} // namespace

TEST_F(PlainConcreteShearRun, BothEditionsTakeThePlainConcreteFactorOnce)
{
    // f_ctm: C30/37 0.30 f_ck^(2/3) = 2.896; C70/85 2.12 ln(1 + f_cm / 10)
    // = 4.610 with f_cm = 78 (DIN 1045-1 Table 9).
    const Concrete concretes[] = {{10, 30.0, 0.30 * std::pow(30.0, 2.0 / 3.0)},
                                  {17, 70.0, 2.12 * std::log(1.0 + 78.0 / 10.0)}};
    // C30/37: gamma_c 1.8, f_ctd = 0.7 x 2.896 / 1.8 = 1.126 (below 2.7 /
    // 1.8 = 1.5): 200 x sqrt(1.126 x 5.626) = 503.49 kN/m; v_Rd,max 200 x
    // 0.75 x 14.17 x 0.4 = 850.0. C70/85: gamma_c 1.8 / 0.96 = 1.875, f_ctd
    // = 2.7 / 1.875 = 1.44: 200 x sqrt(1.44 x 5.94) = 584.93 kN/m; v_Rd,max
    // 200 x 0.75 x 31.73 x 0.4 = 1904.0. (gamma_c 2.16 gave 451.89 and
    // 523.07 under the 2008 edition.)
    EXPECT_NEAR(hand(concretes[0]).vrdct, 503.49, 0.005);
    EXPECT_NEAR(hand(concretes[0]).vrdmax, 850.0, 0.05);
    EXPECT_NEAR(hand(concretes[1]).vrdct, 584.93, 0.005);
    EXPECT_NEAR(hand(concretes[1]).vrdmax, 1904.0, 0.05);

    for (const Concrete &c : concretes) {
        SCOPED_TRACE("f_ck " + std::to_string(c.fck));
        const fs::path p = dir / ('C' + std::to_string(c.choice));
        fs::create_directories(p);
        write_file(p / "PREFIX", "WAND\n");
        write_file(p / "WANDXXNX.EIN", job(c.choice));
        ASSERT_EQ(run_in(p, NOXA_EXE, {"WAND"}), 0) << read_file(p / "out.txt");
        EXPECT_EQ(read_file(p / "WAND.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
        const Hand e = hand(c);
        for (size_t k = 0; k < std::size(kEditions); ++k) {
            SCOPED_TRACE(kEditions[k] == 1 ? "DIN 1045-1:2001" : "DIN 1045-1:2008");
            const std::vector<std::vector<double>> rows = viewer_rows(p / walljob::table_name("WAND", int(k)));
            ASSERT_FALSE(rows.empty());
            for (size_t r = 0; r < rows.size(); ++r) {
                const std::vector<double> &v = rows[r];
                ASSERT_GE(v.size(), size_t(C + 26)) << "row " << r + 1;
                EXPECT_NEAR(v[N_S], -1350.0, 0.05) << "row " << r + 1;
                EXPECT_EQ(v[C + 21], 0.0) << "a_sq, row " << r + 1;
                EXPECT_NEAR(v[C + 24], e.vrdct, 0.01) << "v_Rd,ct, row " << r + 1;
                EXPECT_NEAR(v[C + 25], e.vrdmax, 0.05) << "v_Rd,max, row " << r + 1;
            }
        }
    }
}
