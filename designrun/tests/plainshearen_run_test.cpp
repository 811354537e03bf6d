// Whole runs of the shear resistance of an unreinforced wall after EN
// 1992-1-1 12.6.3: a cylinder (r 5 m, 6 m high) held axially at its base and
// loaded at its top so that every station carries the membrane force n_s
// near the crushing load of plain concrete and nothing else. The section is
// uncracked and compressed throughout: f_cvd = sqrt(f_ctd,pl² + sigma_cp
// f_ctd,pl - ((sigma_cp - sigma_c,lim) / 2)²) above sigma_c,lim = f_cd,pl -
// 2 sqrt(f_ctd,pl (f_ctd,pl + f_cd,pl)), v_Rd,ct = f_cvd A_cc / 1.5, with
// sigma_cp = -n_s / h as it is (the bound 0.2 f_cd of 6.2.2 (1) belongs to
// reinforced members), f_cd,pl = alpha_cc,pl f_ck / 1.5 and f_ctd,pl =
// alpha_ct,pl 0.7 f_ctm / 1.5; alpha 0.8 with the recommended values (the
// job annex file of examples/tankec), 0.7 with the German annex (the run's).
// C30/37 h 30 cm and C12/15 h 40 cm, minimum reinforcement -1
// (unreinforced), no base reinforcement. A radial ring load at the top gives
// the free edge a shear force above the resistance as well.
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

// The member block: the concrete and steel 2 (B500), shear on, integer 47
// the minimum reinforcement -1 (unreinforced concrete). Reals 0 to 3 the
// axis distances 5 cm.
std::string member_block(int concrete)
{
    std::vector<int> ints = walljob::design_ints(concrete, true);
    ints[46] = -1;
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    return walljob::member_block(ints, reals);
}

// n: the design normal force (x 1.5 of the top load); ring: the design
// radial ring load at the top (inward negative).
std::string job(int concrete, double h, double n, double ring)
{
    std::ostringstream o;
    o << "AUFT\n Unbewehrte Wand unter Auflast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  0.0  0.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << h << ' ' << h
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 "
      << n / 1.5 << ' ' << ring / 1.5
      << " 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 " << h
      << ' ' << h << "  0.0 0.0 0.0 0.0\n"
      << member_block(concrete) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Auflast'\n#NACHWEISE\n"
         " 1\n 41 0 1 1 'Biegung und Querkraft' 0\n 1.0 1.0\n 1 0 1 0 0 0 0\n 1 0 1 'Auflast' 0\n 1 1.5 1.0\n 1 -1\n 0\n";
    return o.str();
}

// Columns of a row of a load-collective table of type 41: n_s at 3, q_s at
// 7, then value c k at 10 + k.
const int N_S = 3, Q_S = 7, C = 10;

struct Wall {
    int choice;       // concrete choice: 10 C30/37, 6 C12/15
    double fck, h;    // MN/m², cm
    bool recommended; // alpha_cc,pl = alpha_ct,pl 0.8, else the German annex's 0.7
    double n;         // kN/m (design)
};

// v_Rd,ct after 12.6.3 (kN/m) of a rectangle b = 1 m under sigma_cp = -n / h.
double hand(const Wall &w)
{
    const double alpha = w.recommended ? 0.8 : 0.7;
    const double fctm = 0.30 * std::pow(w.fck, 2.0 / 3.0);
    const double fctd = alpha * 0.7 * fctm / 1.5, fcd = alpha * w.fck / 1.5;
    const double sigma = -w.n / (10.0 * w.h);   // MN/m², compression positive
    const double limit = fcd - 2.0 * std::sqrt(fctd * (fctd + fcd));
    double under = fctd * fctd + sigma * fctd;
    if (sigma > limit)
        under -= (sigma - limit) / 2.0 * (sigma - limit) / 2.0;
    return std::sqrt(std::max(0.0, under)) * 10.0 * w.h * 1000.0 / 1.5 / 1000.0;
}

class PlainConcreteShearEnRun : public frametest::ScratchDir {
protected:
    std::vector<std::vector<double>> run(const std::string &name, const Wall &w, double ring, const std::string &status)
    {
        const fs::path p = dir / name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "WAND\n");
        write_file(p / "WANDXXNX.EIN", job(w.choice, w.h / 100.0, w.n, ring));
        if (w.recommended)
            fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", p / "WAND_EC2.NAD");
        EXPECT_EQ(run_in(p, NOXA_EXE, {"WAND"}), 0) << read_file(p / "out.txt");
        EXPECT_EQ(read_file(p / "WAND.RTI").substr(0, 7), status) << p;
        return viewer_rows(p / walljob::table_name("WAND", 0));
    }
};

} // namespace

TEST_F(PlainConcreteShearEnRun, SigmaCpAsItIsNearTheCrushingLoad)
{
    // sigma_cp = 0.95 f_cd,pl (recommended) and 0.971 f_cd,pl (German
    // annex): C30/37 h 30 recommended, f_cd,pl 16, f_ctd,pl 1.0812,
    // sigma_c,lim 7.404, sigma_cp 15.2: f_cvd = 1.5534, v = 310.7 kN/m (the
    // bound 0.2 f_cd gave 430.33); C12/15 h 40 recommended, sigma_cp 6.08:
    // 175.8 (279.18); C30/37 h 30 German annex, sigma_cp 13.6: 208.4
    // (376.54); C12/15 h 40 German annex, sigma_cp 5.44: 117.7 (244.28).
    const Wall walls[] = {{10, 30.0, 30.0, true, -4560.0},
                          {6, 12.0, 40.0, true, -2432.0},
                          {10, 30.0, 30.0, false, -4080.0},
                          {6, 12.0, 40.0, false, -2176.0}};
    const double expected[] = {310.7, 175.8, 208.4, 117.7};
    for (size_t k = 0; k < std::size(walls); ++k) {
        EXPECT_NEAR(hand(walls[k]), expected[k], 0.05);
        const Wall &w = walls[k];
        SCOPED_TRACE("wall " + std::to_string(k + 1));
        const std::vector<std::vector<double>> rows = run('w' + std::to_string(k + 1), w, 0.0, "STAT 1\n");
        ASSERT_FALSE(rows.empty());
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::vector<double> &v = rows[r];
            ASSERT_GE(v.size(), size_t(C + 26)) << "row " << r + 1;
            EXPECT_NEAR(v[N_S], w.n, 0.05) << "row " << r + 1;
            EXPECT_EQ(v[C + 21], 0.0) << "a_sq, row " << r + 1;
            EXPECT_NEAR(v[C + 24], hand(w), 0.005 * hand(w)) << "v_Rd,ct, row " << r + 1;
        }
    }
}

TEST_F(PlainConcreteShearEnRun, FreeEdgeAboveTheResistanceIsNotPassed)
{
    // C30/37 h 30, recommended, n -4560 kN/m and v_Ed 380 kN/m at the free
    // edge: 12.6.3 gives 310.7 kN/m, so the section needs what plain
    // concrete cannot give (the bound 0.2 f_cd passed it with 430.33).
    const Wall w{10, 30.0, 30.0, true, -4560.0};
    const std::vector<std::vector<double>> rows = run("edge", w, -380.0, "STAT 2\n");
    ASSERT_FALSE(rows.empty());
    const std::vector<double> &edge = rows.back();
    ASSERT_GE(edge.size(), size_t(C + 26));
    EXPECT_NEAR(edge[Q_S], 380.0, 0.01);
    EXPECT_NEAR(edge[N_S], -4560.0, 0.05);
    EXPECT_LT(hand(w), 380.0);
    EXPECT_EQ(edge[C + 21], -1.0) << "a_sq: not determinable";
}
