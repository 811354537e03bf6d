// Whole runs of a bending design after DIN 1045-1 (type 31) of a cylinder
// wall of lightweight concrete (r 5 m, 6 m high, h 20 cm, axis distances
// 5 cm, B500) under an axial force at its free top: the design strength
// f_lcd = α f_lck / γ_c takes α = 0.75 left 0 (DIN 1045-1 9.1.6 (2), the
// parabola-rectangle line of the design), 0.85 for normal concrete, and a
// given α as it stands. The areas are held against a hand design of the
// section compressed throughout, and the echo of a concrete of the user's
// values names the α the design takes.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"
#include "designrun/tests/wallshear.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

// DIN 1045-1 positions (from 0): integer 17 the concrete (9 C25/30, 25
// LC25/28, 34 the user's values); reals 0 to 3 the axis distances, 17 the
// density, 26 f_ck of the user's concrete, 27 α.
struct Wall {
    int concrete = 25;
    double density = 1800.0;
    double fck = 0.0;     // the user's concrete
    double alpha = 0.0;   // 0: the norm's
    double force = -3000.0;   // axial force at the top, kN/m
};

std::string job(const Wall& w)
{
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[size_t(k)] = 5.0;
    reals[17] = w.density;
    reals[26] = w.fck;
    reals[27] = w.alpha;
    std::ostringstream o;
    o << "AUFT\n Wand aus Leichtbeton\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.20 0.20  0.0  0.0 0.0  0.0 0.0\n"
         " 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
         "KNOT\n 2 1 "
      << w.force
      << " 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.20 0.20  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(walljob::design_ints(w.concrete, false), reals)
      << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
         "EINWIRK\n 1\n 1 1 0 0 'Auflast'\nLOADCASES\n 1\n 1 0 1 0 'Auflast'\n#NACHWEISE\n"
         " 1\n 31 0 1 1 'Biegung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 0 0 0 0 2 0 0\n"
         " 1 0 1 'Auflast' 0\n 1 1.0 1.0\n 1 -1\n 0\n";
    return o.str();
}

// The hand design of the section compressed throughout under n (kN/m,
// negative): DIN 1045-1 (Table 9 and 10 up to C50/60 and LC50/55) takes the
// strain ε_c2 = -2 ‰ over the whole depth; a concentrically compressed
// section of normal concrete may reach -2.2 ‰ (so that B500 reaches its
// f_yd), one of lightweight concrete not. The concrete carries h f_cd with
// f_cd = α f_ck / 1.5, the two layers the rest at σ_s of B500 at that
// strain: E_s ε = 400 MN/m² at 2 ‰ (below ε_yd = 434.78 / 200000 = 2.174
// ‰), at 2.2 ‰ f_yd and its hardening up to f_td = 1.05 f_yd at ε_uk 25
// ‰: A_s = (|n| - h f_cd) / σ_s.
double hand_total(double n, double h, double fck, double alpha, bool lightweight)
{
    const double fcd = alpha * fck / 1.5;
    const double eps = lightweight ? 2.0 : 2.2, fyd = 500.0 / 1.15, eyd = fyd / 200.0;
    const double sigmaS = eps <= eyd ? 200.0 * eps : fyd + 0.05 * fyd * (eps - eyd) / (25.0 - eyd);
    return (-n - h * fcd * 1000.0) / (sigmaS / 10.0);
}

// Row of the station s = 6.00 m in the check's table: one row at the base,
// two at every node inside, one at the top (48 elements).
const size_t kTopRow = 95;

class LightweightRun : public frametest::ScratchDir {};

} // namespace

// LC25/28 and C25/30 (f_ck 25): f_lcd = 0.75 x 25 / 1.5 = 12.5 MN/m², the
// concrete 2500 kN/m of 3000, the layers 500 / 40 = 12.50 cm²/m together
// (4.17 at α 0.85, what the design took before); C25/30 at 0.85 and -2.2
// ‰: (3000 - 2833.3) / 43.48 = 3.833; a given α 0.80 of LC25/28: 3000 -
// 2666.7 = 333.3 kN/m, 8.33 cm²/m; the user's concrete f_ck 25 of density
// 1800 as LC25/28, of 2200 as C25/30.
TEST_F(LightweightRun, CompressedWallTakesTheAlphaOfItsConcrete)
{
    EXPECT_NEAR(hand_total(-3000.0, 0.20, 25.0, 0.75, true), 12.50, 1e-9);
    EXPECT_NEAR(hand_total(-3000.0, 0.20, 25.0, 0.85, true), 4.1667, 5e-5);
    EXPECT_NEAR(hand_total(-3000.0, 0.20, 25.0, 0.80, true), 8.3333, 5e-5);
    EXPECT_NEAR(hand_total(-3000.0, 0.20, 25.0, 0.85, false), 3.8331, 5e-5);
    const struct {
        const char* what;
        Wall wall;
        double alpha;
        bool lightweight;
    } cases[] = {
        {"LC25/28 of 1800", {25, 1800.0, 0.0, 0.0}, 0.75, true},
        {"LC25/28 of 1000", {25, 1000.0, 0.0, 0.0}, 0.75, true},
        {"C25/30", {9, 0.0, 0.0, 0.0}, 0.85, false},
        {"LC25/28 given 0.80", {25, 1800.0, 0.0, 0.80}, 0.80, true},
        {"user concrete f_ck 25 of 1800", {34, 1800.0, 25.0, 0.0}, 0.75, true},
        {"user concrete f_ck 25 of 2200", {34, 2200.0, 25.0, 0.0}, 0.85, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = dir / (std::string("w").append(std::to_string(&c - cases)));
        ASSERT_TRUE(wallshear::run_wall_job(p, job(c.wall), false)) << read_file(p / "WANDnw.erf");
        const ViewerTable t = viewer_table(p / "WANDT000.RVW");
        ASSERT_GT(t.rows.size(), kTopRow);
        const std::vector<double>& r = t.rows[kTopRow];
        ASSERT_GT(r.size(), 23u);
        const double hand = hand_total(-3000.0, 0.20, 25.0, c.alpha, c.lightweight);
        EXPECT_NEAR(r[20] + r[22], hand, 0.01 * hand) << "1o " << r[20] << ", 1u " << r[22];
        // The echo of a concrete of the user's values, and of a lightweight
        // class of the table, names the α taken.
        const std::string detail = read_file(p / "WANDNWLB.DAD");
        if (c.wall.concrete == 34) {
            char alpha[32];
            std::snprintf(alpha, sizeof alpha, " = %.3f, ", c.alpha);
            const size_t at = detail.find(" Beton mit ");
            ASSERT_NE(at, std::string::npos);
            const std::string echo = detail.substr(at, detail.find('\n', at) - at);
            EXPECT_NE(echo.find(std::string(alpha)), std::string::npos) << echo;
            EXPECT_EQ(echo.find(" = 0.000, "), std::string::npos) << echo;
        } else if (c.lightweight) {
            char alpha[32];
            std::snprintf(alpha, sizeof alpha, " = %.0f kg/m\xCE/3\xCEr, ", c.wall.density);
            const std::string density = alpha;
            std::snprintf(alpha, sizeof alpha, " = %.3f),", c.alpha);
            const size_t at = detail.find("LC25/28 (Leichtbeton ");
            ASSERT_NE(at, std::string::npos);
            const std::string echo = detail.substr(at, detail.find('\n', at) - at);
            EXPECT_NE(echo.find(density), std::string::npos) << echo;
            EXPECT_NE(echo.find(std::string(alpha)), std::string::npos) << echo;
        } else {
            EXPECT_EQ(detail.find("Leichtbeton"), std::string::npos);
        }
    }
}
