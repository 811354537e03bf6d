// Whole runs of the shear design of a tank wall at the station where its
// meridian moment changes sign: there the meridian direction has neither
// normal force nor moment (both below the driver's 0.002), so no bending
// reinforcement, but the full shear force q_s. The job is generated here:
// the cylinder of examples/tank (r 5 m, 6 m high, clamped at the base) with
// a wall of 0.20 m, filled with a liquid of 15 kN/m³ (x 1.5); C35/45, B500,
// axis distances 5 cm (o) and 4 cm (u), no base reinforcement, links at 45°
// (a shell's), c_v,l 3 cm. Checks: DIN 1045-1:2001 without and with the
// minimum shear reinforcement, DIN 1045-1:2008, EN 1992-1-1 with the German
// annex (the run's), and in a second run EN 1992-1-1 with the recommended
// values (the job annex file of examples/tankec).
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

struct Check {
    int type, minimum, edition;   // w1 minimum shear reinforcement, w4 edition of DIN 1045-1
};
const Check kDinAndAnnex[] = {{31, 0, 1}, {31, 1, 1}, {31, 0, 2}, {41, 0, 0}};
const Check kRecommended[] = {{41, 0, 0}};

// The member block: integers 1 (design), DIN 1045-1: 17 C35/45, 18, 19
// steel 2, 20 shear; EN 1992: 36 C35/45, 37, 38 steel 2, 39 shear. Reals 0
// to 3 the axis distances (1o, 2o 5 cm; 1u, 2u 4 cm), 27 the concrete factor
// 0.85.
std::string member_block()
{
    std::vector<double> reals(110, 0.0);
    reals[0] = reals[1] = 5.0;
    reals[2] = reals[3] = 4.0;
    reals[27] = 0.85;
    return walljob::member_block(walljob::design_ints(11, true), reals);
}

template <size_t N> std::string job(const Check (&checks)[N])
{
    std::ostringstream o;
    o << "AUFT\n Behaelterwand 20 cm\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n 2  6.0  5.0  0.0  0.0\n -1\n"
         "FEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.20 0.20  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n"
         " 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\n"
         "ABSC\n 1 1 4  0.0 15.0 6.0 0.0 L\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.20 0.20  0.0 0.0 0.0 0.0\n"
      << member_block() << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 31\n";
    for (int k = 0; k <= 30; ++k)
        o << " 1 " << 0.05 * k << "\n";
    o << " 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Fluessigkeit'\nLOADCASES\n 1\n 1 0 1 0 'Fluessigkeit'\n#NACHWEISE\n";
    int number = 1;
    for (const Check &c : checks) {
        o << " " << number++ << "\n " << c.type << " 0 1 1 'Biegung und Querkraft' 0\n";
        if (c.type == 31)
            o << " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 " << c.minimum << " 0 0 " << c.edition << " 0 0\n";
        else
            o << " 1.0 1.0\n 1 " << c.minimum << " 0 0 0 0 0\n";
        o << " 1 0 1 'Fluessigkeit' 0\n 1 1.5 1.0\n 1 -1\n";
    }
    o << " 0\n";
    return o.str();
}

// Columns of a row of a load-collective table of types 31 and 41: the ten
// station values (m_s at 5, q_s at 7), then value c k at 10 + k.
const int M_S = 5, Q_S = 7, C = 10;

// Hand values after the norms at the station without bending (q_s = -33.6
// kN/m): the tension side is undetermined, so the effective depth is that
// of the deeper-lying layer, d = 200 - 50 = 150 mm; the lever arm of the
// truss z = min(0.9 d, max(d - c_v,l - 30, d - 2 c_v,l)) = min(135, 90) =
// 90 mm.
const double kD = 150.0, kZ = 90.0;
const double kFcd = 0.85 * 35.0 / 1.5;                 // DIN 1045-1: 19.833 MN/m²
const double kFywd = 500.0 / 1.15;                     // 434.78 MN/m² = 43.48 kN/cm²
const double kSin45 = 0.70710678118654752;
// DIN 1045-1 (74): V_Rd,c = 0.24 f_ck^(1/3) b_w z = 70.66 kN/m >= V_Ed, so
// (73) leaves cot theta at its largest value 3.0.
const double kVrdc74 = 0.24 * std::cbrt(35.0) * 1000.0 * kZ / 1000.0;
const double kCot = 3.0;
// Links (cm²/m²) for V (kN/m): a_sw = V / (f_ywd z (cot theta + cot alpha)
// sin alpha) = 33.6 / (43.48 x 9.0 x 4 x 0.7071) = 3.04.
double links(double v) { return v / (kFywd / 10.0 * kZ / 10.0 * (kCot + 1.0) * kSin45) * 100.0; }
// (76): V_Rd,max = b_w z alpha_c f_cd (cot theta + cot alpha) / (1 +
// cot² theta) = 1000 x 90 x 0.75 x 19.833 x 0.4 = 535.5 kN/m.
const double kVrdmax = 1000.0 * kZ * 0.75 * kFcd * (kCot + 1.0) / (1.0 + kCot * kCot) / 1000.0;
// 13.2.3 with 13.3.3 (2): the shell takes 0.6 rho_w,min, rho_w,min = 0.16
// f_ctm / f_yk with f_ctm = 0.30 f_ck^(2/3) = 3.21: 0.6 x 0.16 x 3.21 / 500
// x 100 cm x 100 cm x sin 45° = 4.36 cm²/m².
const double kMinimum = 0.6 * 0.16 * 0.30 * std::pow(35.0, 2.0 / 3.0) / 500.0 * 1.0e4 * kSin45;
// DIN 1045-1:2008 (69a) and EN 1992-1-1 (6.3N) alike: A_sl = 0, sigma = 0,
// v_Rd,ct = v_min d = 0.0525 / 1.5 k^1.5 f_ck^0.5 d with k = 2 (d < 200):
// 0.5857 x 150 = 87.85 kN/m, above V_Ed: no links.
const double kVmin = 0.0525 / 1.5 * std::pow(2.0, 1.5) * std::sqrt(35.0) * kD;

class ShearWithoutBendingRun : public frametest::ScratchDir {
protected:
    // Runs a job in its own folder and returns the station rows per check.
    template <size_t N>
    std::vector<std::vector<std::vector<double>>> run(const std::string &name, const Check (&checks)[N],
                                                      bool recommended)
    {
        const fs::path p = dir / name;
        fs::create_directories(p);
        write_file(p / "PREFIX", "WAND\n");
        write_file(p / "WANDXXNX.EIN", job(checks));
        if (recommended)
            fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", p / "WAND_EC2.NAD");
        std::vector<std::vector<std::vector<double>>> tables;
        if (run_in(p, NOXA_EXE, {"WAND"}) != 0) {
            ADD_FAILURE() << read_file(p / "out.txt");
            return tables;
        }
        EXPECT_EQ(read_file(p / "WAND.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << name;
        for (size_t k = 0; k < N; ++k)
            tables.push_back(viewer_table(p / walljob::table_name("WAND", int(k))).rows);
        return tables;
    }
};

// Every station reports v_Ed = |q_s|; at the station without bending the
// links follow the norm's hand values.
void check_table(const std::vector<std::vector<double>> &rows, const Check &check, bool recommended)
{
    ASSERT_FALSE(rows.empty());
    int found = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<double> &c = rows[r];
        ASSERT_GE(c.size(), size_t(C + 26)) << "row " << r + 1;
        SCOPED_TRACE("row " + std::to_string(r + 1) + ", m_s " + std::to_string(c[M_S]));
        const double v = c[C + 23], asq = c[C + 21], vrdct = c[C + 24], vrdmax = c[C + 25];
        EXPECT_NEAR(v, std::fabs(c[Q_S]), 0.002) << "v_Ed";
        // The station without bending that carries shear (the wall's top
        // has neither).
        if (!(std::fabs(c[M_S]) < 0.002) || !(std::fabs(c[Q_S]) > 1.0))
            continue;
        ++found;
        // The station of the fixture: q_s = -33.6 kN/m, no bending
        // reinforcement in the meridian direction.
        EXPECT_NEAR(c[Q_S], -33.6, 0.05);
        EXPECT_LE(v, kVrdc74);
        if (check.type == 31 && check.edition != 2) {
            // DIN 1045-1:2001: (70) with A_sl = 0 and sigma_cd = 0 gives
            // V_Rd,ct = 0 and there is no minimum: links are required.
            EXPECT_NEAR(vrdct, 0.0, 1e-9);
            const double hand = std::max(links(v), check.minimum ? kMinimum : 0.0);
            EXPECT_NEAR(asq, hand, 0.01 * hand) << "a_sq";
            EXPECT_NEAR(vrdmax, kVrdmax, 0.005 * kVrdmax);
        } else {
            // DIN 1045-1:2008 and EN 1992-1-1: v_min carries V_Ed.
            EXPECT_NEAR(vrdct, kVmin, 0.001 * kVmin) << (recommended ? "recommended" : "");
            EXPECT_EQ(asq, 0.0);
        }
    }
    EXPECT_GT(found, 0) << "no station without bending";
}

} // namespace

TEST_F(ShearWithoutBendingRun, StationWhereTheMeridianMomentChangesSignCarriesItsShear)
{
    // The hand values themselves: 3.04 cm²/m², 535.5 and 70.7 kN/m, 4.36
    // cm²/m², 87.85 kN/m.
    EXPECT_NEAR(links(33.6), 3.04, 0.005);
    EXPECT_NEAR(kVrdmax, 535.5, 0.05);
    EXPECT_NEAR(kVrdc74, 70.66, 0.01);
    EXPECT_NEAR(kMinimum, 4.358, 0.001);
    EXPECT_NEAR(kVmin, 87.85, 0.005);

    const auto annex = run("annex", kDinAndAnnex, false);
    ASSERT_EQ(annex.size(), std::size(kDinAndAnnex));
    for (size_t k = 0; k < annex.size(); ++k) {
        SCOPED_TRACE("check " + std::to_string(k + 1));
        check_table(annex[k], kDinAndAnnex[k], false);
    }
    const auto recommended = run("recommended", kRecommended, true);
    ASSERT_EQ(recommended.size(), std::size(kRecommended));
    SCOPED_TRACE("EN 1992-1-1, recommended values");
    check_table(recommended[0], kRecommended[0], true);
}
