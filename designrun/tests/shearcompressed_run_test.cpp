// Whole runs of the shear design at the free top edge of a thin cylinder
// wall (r 5 m, 6 m high, clamped at the base, h 20.2 cm, C20/25, B500,
// links at 45°) under EN 1992-1-1 with the recommended values: an inward
// ring load gives the edge v_Ed = 184.5 kN/m, and a small axial compression
// (n_s -0.05 kN/m, above the force the design counts as none, or -2 kN/m)
// leaves the section compressed throughout. Its lever arm, 2/3 h of the
// normal-force rules, is the distance of the truss's chords, which lie in
// the two layers: z never exceeds h - d1 - d2, nor 0.9 d under the option
// z = 0.9 d (w2 = 1).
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

namespace fs = std::filesystem;

namespace {

const double kH = 20.2;             // cm
const double kTop = 6.4;            // axis distance of layer 1o (cm): d = 20.2 - 6.4 = 13.8 cm
const double kV = 184.5;            // v_Ed at the edge (kN/m)
const double kNormal[] = {-0.05, -2.0};   // n_s at the edge (kN/m)

// The member block: C20/25 (code 8) and steel 2 (B500) in both families,
// shear on; reals 0 to 3 the axis distances 1o, 2o, 1u, 2u, 97 and 98 the
// cover c_v,l 3 cm of the lever arm.
std::string member_block(double bottom)
{
    std::vector<double> reals(110, 0.0);
    reals[0] = reals[1] = kTop;
    reals[2] = reals[3] = bottom;
    reals[97] = reals[98] = 3.0;
    return walljob::member_block(walljob::design_ints(8, true), reals);
}

// Check 41 with the lever-arm rule w2; per n_s a collective of the ring
// load (load case 1) x 1.5 and the axial ring force (load case 2, 1 kN/m
// tension) x n_s.
std::string job(double bottom)
{
    std::ostringstream o;
    o << "AUFT\n Duenne Wand unter Druck\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n"
         " -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << kH / 100.0 << ' ' << kH / 100.0
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 0.0 "
      << -kV / 1.5
      << " 0.0 0.0\n 2 2 1.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 "
      << kH / 100.0 << ' ' << kH / 100.0 << "  0.0 0.0 0.0 0.0\n"
      << member_block(bottom) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 2\n 1 0.0\n 1 6.0\n 0\n 0\n"
      << "EINWIRK\n 1\n 1 1 0 0 'Ringlast'\nLOADCASES\n 2\n 1 0 1 0 'Ringlast'\n 2 0 1 0 'Ringzug'\n#NACHWEISE\n";
    for (int rule = 1; rule >= 0; --rule) {
        o << " " << 2 - rule << "\n 41 0 " << std::size(kNormal) << " 1 'Biegung und Querkraft' 0\n 1.0 1.0\n 1 0 "
          << rule << " 0 0 0 0\n";
        int k = 1;
        for (double n : kNormal)
            o << " " << k++ << " 0 2 'Kante' 0\n 1 1.5 1.0\n 2 " << n << " 1.0\n";
        o << " 1 -1\n";
    }
    o << " 0\n";
    return o.str();
}

// Columns of a load-collective table of type 41: n_s at 3, m_s at 5, value
// c k at 10 + k (21 a_sq, 23 v_Ed, 25 v_Rd,max).
const int N_S = 3, M_S = 5, C = 10;

// The design after EN 1992-1-1 with the recommended values at lever arm z
// (cm): cot theta 2.5 (6.2.3 (2), upper limit; no tension), links at 45°:
// a_sw = v_Ed / (f_ywd z (cot theta + cot alpha) sin alpha) (cm²/m²),
// v_Rd,max = b_w z nu_1 f_cd (cot theta + cot alpha) / (1 + cot² theta)
// with nu_1 = 0.6 (1 - f_ck / 250), f_cd = 1.0 f_ck / 1.5 (kN/m).
struct Design {
    double asq, vrdmax;
};

Design hand(double z)
{
    const double fywd = 500.0 / 1.15 / 10.0;                  // kN/cm²
    const double cot = 2.5, sinA = std::sqrt(0.5);
    const double nuFcd = 0.6 * (1.0 - 20.0 / 250.0) * 20.0 / 1.5;   // MN/m²
    return {kV / (fywd * z * (cot + 1.0) * sinA) * 100.0, 100.0 * z * nuFcd * (cot + 1.0) / (1.0 + cot * cot) / 10.0};
}

class ShearCompressedRun : public frametest::ScratchDir {};

} // namespace

TEST_F(ShearCompressedRun, HandValuesOfTheThinWall)
{
    // d = 13.8 cm, 0.9 d = 12.42 cm; 2/3 h = 13.467 cm.
    // Layers 6.4 and 1.2 cm apart from their faces: h - d1 - d2 = 12.6 cm,
    // so the option takes z = 0.9 d = 12.42: a_sw = 184.5 / (43.478 x 12.42
    // x 3.5 x 0.70711) x 100 = 13.805 cm²/m², v_Rd,max = 1000 x 124.2 x
    // 0.552 x 13.333 x 3.5 / 7.25 = 441.3 kN/m; z = 2/3 h gave 12.732 and
    // 478.5. Without the option z = h - d1 - d2 = 12.6: 13.608.
    // Layers 6.4 and 4.3 cm: h - d1 - d2 = 9.5 cm below 0.9 d: z = 9.5 in
    // either rule: 18.049 cm²/m², v_Rd,max 337.54 kN/m.
    EXPECT_NEAR(hand(12.42).asq, 13.805, 0.0005);
    EXPECT_NEAR(hand(12.42).vrdmax, 441.3, 0.05);
    EXPECT_NEAR(hand(2.0 / 3.0 * kH).asq, 12.732, 0.0005);
    EXPECT_NEAR(hand(12.6).asq, 13.608, 0.0005);
    EXPECT_NEAR(hand(9.5).asq, 18.049, 0.0005);
    EXPECT_NEAR(hand(9.5).vrdmax, 337.54, 0.05);
}

TEST_F(ShearCompressedRun, LeverArmWithinTheLayersAndTheOption)
{
    const double d = kH - kTop;
    for (double bottom : {1.2, 4.3}) {
        SCOPED_TRACE("d2 " + std::to_string(bottom));
        const fs::path p = dir / ("d2_" + std::to_string(int(10 * bottom)));
        ASSERT_TRUE(wallshear::run_wall_job(p, job(bottom), true));
        for (int rule = 1; rule >= 0; --rule) {
            SCOPED_TRACE("w2 = " + std::to_string(rule));
            const double layers = kH - kTop - bottom;
            double z = std::min(2.0 / 3.0 * kH, layers);
            if (rule == 1)
                z = std::min(z, 0.9 * d);
            const Design e = hand(z);
            for (size_t k = 0; k < std::size(kNormal); ++k) {
                SCOPED_TRACE("n_s " + std::to_string(kNormal[k]));
                const int table = (1 - rule) * int(std::size(kNormal)) + int(k);
                const auto rows = viewer_rows(p / walljob::table_name("WAND", table));
                ASSERT_FALSE(rows.empty());
                const std::vector<double> &c = rows.back();
                ASSERT_GT(c.size(), size_t(C + 25));
                EXPECT_NEAR(c[N_S], kNormal[k], 1e-4);
                EXPECT_NEAR(c[M_S], 0.0, 1e-4);
                EXPECT_NEAR(c[C + 23], kV, 0.01) << "v_Ed";
                EXPECT_NEAR(c[C + 21], e.asq, 0.001 * e.asq) << "a_sq at z " << z;
                EXPECT_NEAR(c[C + 25], e.vrdmax, 0.001 * e.vrdmax) << "v_Rd,max at z " << z;
            }
        }
    }
}
