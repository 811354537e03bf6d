// Whole runs of the shear design of a tank wall under a meridian force: the
// lever arm of the truss keeps to the cap of DIN 1045-1 10.3.4 (2) and of the
// German annex 6.2.3 (1) on every path, and the strut angle of (73) and
// (6.7aDE) takes the whole axial stress N_Ed / A_c. The job is generated
// here: the cylinder of examples/tank (r 5 m, 6 m, wall 0.30 m, clamped at
// the base) filled with a liquid of 30 kN/m³ (load case 1) and pulled at its
// top by 1 kN/m (load case 2); one load collective per meridian force n_Ed
// (liquid x 1.5 plus load case 2 x n_Ed); four checks: DIN 1045-1:2008 (31)
// and EN 1992-1-1 with the package's German annex (41), each with the lever
// arm from the bending design (option w2 = 0) and with z = 0.9 d (w2 = 1).
// C30/37, B500, axis distances 5 cm (d 250 mm, layers 200 mm apart), base
// reinforcement 3.93 cm²/m per layer, c_v,l 3 cm, no minimum reinforcement.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

const double kForces[] = {-2700.0, -1800.0, -900.0, 0.0, 500.0, 1000.0, 1575.0}; // n_Ed, kN/m
const int kCollectives = sizeof kForces / sizeof kForces[0];
const double kStations[] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.5, 2.0, 3.0};

struct Check {
    int type, leverArmRule;
};
const Check kChecks[] = {{31, 0}, {31, 1}, {41, 0}, {41, 1}};

// The member block: integers 1 (design), DIN 1045-1: 17 C30/37, 18, 19
// steel 2, 20 shear; EN 1992: 36 C30/37, 37, 38 steel 2, 39 shear. Reals 0 to
// 3 the axis distances, 5 to 8 the base reinforcement, 27 the concrete
// factor 0.85, 97 and 98 the cover c_v,l of the lever arm.
std::string member_block(bool shear)
{
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k)
        reals[k] = 5.0;
    for (int k = 5; k < 9; ++k)
        reals[k] = 3.93;
    reals[27] = 0.85;
    reals[97] = reals[98] = 3.0;
    return walljob::member_block(walljob::design_ints(10, shear), reals);
}

std::string job(bool shear)
{
    std::ostringstream o;
    o << "AUFT\n Behaelterwand unter Meridiankraft\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n"
         " 1 2  0.30 0.30  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n"
         " 0 10 0.20 0.0 0.0\n 0  8 0.25 0.0 0.0\n -1\nABSC\n 1 1 4  0.0 30.0 6.0 0.0 L\n -1\n"
         "KNOT\n 2 2 1000.0 0.0 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.30 0.30  0.0 0.0 0.0 0.0\n"
      << member_block(shear) << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n " << std::size(kStations) << "\n";
    for (double s : kStations)
        o << " 1 " << s << "\n";
    o << " 0\n 0\nEINWIRK\n 2\n 1 1 0 0 'Fluessigkeit'\n 2 1 0 0 'Zug'\n"
         "LOADCASES\n 2\n 1 0 1 0 'Fluessigkeit'\n 2 0 2 0 'Zug oben'\n#NACHWEISE\n";
    int number = 1;
    for (const Check &c : kChecks) {
        o << " " << number++ << "\n " << c.type << " 0 " << kCollectives << " 1 'Biegung und Querkraft' 0\n";
        if (c.type == 31)
            o << " 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n 1 0 " << c.leverArmRule << " 0 2 0 0\n";
        else
            o << " 1.0 1.0\n 1 0 " << c.leverArmRule << " 0 0 0 0\n";
        for (int k = 0; k < kCollectives; ++k)
            // Load case 2 is 1000 kN/m: the factor n_Ed / 1000 stays below 3,
            // above which a factor is warned as mistyped.
            o << " " << k + 1 << " 0 2 'n' 0\n 1 1.5 1.0\n 2 " << kForces[k] / 1000.0 << " 1.0\n";
        o << " 1 -1\n";
    }
    o << " 0\n";
    return o.str();
}

// Columns of a row of a load-collective table of types 31 and 41: the ten
// station values (N_s at 3), then value c k at 10 + k.
const int N_S = 3, Q_S = 7, C = 10;

// v_Rd,ct at the base under n_Ed = -2700 kN/m (sigma_cd = 9.0 MN/m²,
// V_Ed 335.4 kN/m, x/d 0.91): d 250 mm, kappa = 1 + sqrt(200/250) = 1.8944,
// A_sl the inner layer at the largest bending reinforcement of the check,
// 25.218 cm²/m (n_Ed +1575 kN/m, raised into the base reinforcement before
// the shear design), rho_l = 1.0087 %, (100 rho_l f_ck)^(1/3) = 3.1163.
// DIN 1045-1 (70): (0.10 kappa 3.1163 + 0.12 * 9.0) 250 = 417.59 kN/m,
// above (69a) 0.035 sqrt(kappa³ 30) 250 + 0.12 * 9.0 * 250 = 394.96;
// EN 1992-1-1 (6.2a) with the German annex: sigma_cp = 0.2 f_cd = 3.4:
// (0.10 kappa 3.1163 + 0.12 * 3.4) 250 = 249.59 kN/m.
const double kVrdctBase[2] = {417.59, 249.59};

class ShearLeverArmRun : public frametest::ScratchDir {};

const double kFcd = 0.85 * 30.0 / 1.5, kFyd = 500.0 / 1.15, kSin45 = 0.70710678118654752;
const double kCotLow = 0.5773503, kCotHigh = 3.0; // links at 45 degrees

// The norm's strut angle at the lever arm z (m): (73) of DIN 1045-1 and
// (6.7aDE) with sigma_cd = N_Ed / A_c (MN/m²) and V_Rd,c = 0.24 f_ck^(1/3)
// (1 + 1.2 sigma_cd / f_cd) b_w z.
double norm_cot(double z, double n, double v)
{
    const double sigma = n / 300.0;
    const double vrdcc = std::max(0.0, 0.24 * std::cbrt(30.0) * (1.0 + 1.2 * sigma / kFcd) * z * 1000.0);
    if (vrdcc > v - 0.001)
        return kCotHigh;
    return std::clamp((1.2 - 1.4 * sigma / kFcd) / (1.0 - vrdcc / v), kCotLow, kCotHigh);
}

} // namespace

TEST_F(ShearLeverArmRun, TankWallUnderMeridianForceKeepsTheNormsLeverArm)
{
    const fs::path withShear = dir / "shear", without = dir / "bending";
    for (const fs::path &p : {withShear, without}) {
        fs::create_directories(p);
        write_file(p / "PREFIX", "WAND\n");
        write_file(p / "WANDXXNX.EIN", job(p == withShear));
        ASSERT_EQ(run_in(p, NOXA_EXE, {"WAND"}), 0) << read_file(p / "out.txt");
        if (p == withShear) {
            ASSERT_EQ(read_file(p / "WAND.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n")
                << p << "\n" << read_file(p / "WANDnw.erf");
            continue;
        }
        // The member without shear design under checks that design shear:
        // the stations where v_Ed exceeds v_Rd,c are warned (6122), nothing
        // else; the tables below are those of the bending alone.
        const std::string erf = read_file(p / "WANDnw.erf");
        ASSERT_EQ(read_file(p / "WAND.RTI").rfind("STAT 2\n", 0), 0u) << erf;
        size_t records = 0, shear = 0;
        for (size_t at = erf.find("#NO "); at != std::string::npos; at = erf.find("#NO ", at + 1)) {
            ++records;
            shear += erf.compare(at, 10, "#NO -6122 ") == 0;
        }
        EXPECT_GT(shear, 0u) << erf;
        EXPECT_EQ(records, shear) << erf;
    }
    int linked = 0, capped = 0, ranges[2] = {0, 0}, compared = 0;
    double nLeast = 0.0, nLargest = 0.0;
    // Rows of the check with the bending's lever arm, per collective.
    std::vector<std::vector<std::vector<double>>> byBendingLeverArm(kCollectives);
    for (int check = 0; check < 4; ++check) {
        const bool option = kChecks[check].leverArmRule == 1;
        for (int k = 0; k < kCollectives; ++k) {
            const std::string table = walljob::table_name("WAND", check * kCollectives + k);
            SCOPED_TRACE(table);
            const auto rows = viewer_table(withShear / table).rows;
            const auto bending = viewer_table(without / table).rows;
            if (!option)
                byBendingLeverArm[size_t(k)] = rows;
            ASSERT_FALSE(rows.empty());
            ASSERT_EQ(rows.size(), bending.size());
            for (size_t r = 0; r < rows.size(); ++r) {
                const std::vector<double> &c = rows[r];
                ASSERT_GE(c.size(), size_t(C + 29));
                SCOPED_TRACE("row " + std::to_string(r + 1));
                // Bending (values 0 to 20) is that of the run without shear.
                for (int j = 0; j <= 20; ++j)
                    EXPECT_NEAR(c[size_t(C + j)], bending[r][size_t(C + j)], 1e-9) << "value " << j;
                const double n = c[N_S], v = c[C + 23], asw = c[C + 21], vrdc = c[C + 24], vrdmax = c[C + 25];
                EXPECT_NEAR(n, kForces[k], 0.01 * std::max(1.0, std::fabs(kForces[k])));
                nLeast = std::min(nLeast, n);
                nLargest = std::max(nLargest, n);
                // The reported row carries the section's shear: v_Ed is
                // |Q_s| of the station (the rows of the hoop direction carry
                // none and must not be reported).
                EXPECT_NEAR(v, std::fabs(c[Q_S]), 0.002) << "v_Ed, n " << n;
                // v_Rd,ct does not depend on the lever arm: the run with the
                // option z = 0.9 d gives the one of the bending's z (unless
                // cut to a strut capacity). Without a shear force (v_Ed 0)
                // no row carries shear and the value is that of any row.
                if (option && v > 0.001) {
                    const std::vector<double> &o = byBendingLeverArm[size_t(k)][r];
                    if (vrdc < vrdmax - 0.01 && o[C + 24] < o[C + 25] - 0.01) {
                        EXPECT_NEAR(vrdc, o[C + 24], 1e-9) << "v_Rd,ct, n " << n;
                        ++compared;
                    }
                }
                if (r == 0 && k == 0) {
                    SCOPED_TRACE("base, n -2700");
                    EXPECT_NEAR(vrdc, kVrdctBase[kChecks[check].type == 41 ? 1 : 0], 0.02);
                }
                // Links from 1 cm²/m on: the areas are rounded to 0.002
                // cm²/m, which the lever arm below must not see.
                if (!(asw >= 1.0))
                    continue;
                ++linked;
                ++ranges[n < 0.0 ? 0 : 1];
                // The program's lever arm and strut angle from its link area
                // and strut capacity (links at 45 degrees): a_sw V_Rd,max =
                // v nu_1 f_cd / (f_yd sin 45 (1 + cot²)), z = v / (a_sw f_yd
                // sin 45 (cot + 1)).
                const double a = asw * 1e-4;                     // m²/m per m
                const double q = v * 0.75 * kFcd / (kFyd * kSin45 * a * vrdmax);
                ASSERT_GT(q, 1.0);
                const double cot = std::sqrt(q - 1.0);
                const double z = v / (a * 1000.0 * kFyd * kSin45 * (cot + 1.0));
                EXPECT_LE(z, 0.190 * 1.005) << "n " << n << ", a_sw " << asw;
                if (option) {
                    EXPECT_NEAR(z, 0.190, 0.005 * 0.190) << "n " << n;
                }
                if (std::fabs(z - 0.190) <= 0.005 * 0.190)
                    ++capped;
                // The norm at that lever arm.
                const double cn = norm_cot(z, n, v);
                const double aNorm = v / (z * 1000.0 * kFyd * kSin45 * (cn + 1.0)) * 1e4;
                const double vmaxNorm = z * 1000.0 * 0.75 * kFcd * (cn + 1.0) / (1.0 + cn * cn);
                EXPECT_GE(asw, aNorm * 0.995) << "n " << n << ", z " << z;
                EXPECT_LE(vrdmax, vmaxNorm * 1.005) << "n " << n << ", z " << z;
            }
        }
    }
    // The runs cover the range and design links under compression and under
    // tension, most of them at the cap.
    EXPECT_NEAR(nLeast, -2700.0, 27.0);
    EXPECT_NEAR(nLargest, 1575.0, 16.0);
    EXPECT_GT(ranges[0], 0);
    EXPECT_GT(ranges[1], 0);
    EXPECT_GT(capped, linked / 2);
    EXPECT_GT(compared, 0);
}
