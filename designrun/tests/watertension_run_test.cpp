// Whole runs of the water-tightness check of EN 1992-1-1 (type 45, German
// annex: x_min 0 takes 30 mm) on a wall under an axial tension and an edge
// moment at its free top: the depth x the tables give for a load collective
// is that of the cracked section with the areas they give, solved by hand in
// the test, and the tension layer lies within a growth step of 1.1 above the
// least area for x = 30 mm.
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"
#include "rcchecks/tests/crackedsection.h"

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

// The wall: r 5 m, 6 m high, clamped at the base, h 18.3 cm, C20/25, B500A,
// axis distances 1o 6.5, 2o 6.9, 1u 6.9, 2u 7.0 cm, base reinforcement 1o
// 2.5, 1u 1.0, 2u 1.0 cm²/m, x_min 0. Load case 1 at the free top: the
// axial force n (kN/m) and the edge moment 36.37 kNm/m; load case 2 the
// edge moment 0.88 kNm/m. Collectives LC1 + LC2 and LC1 + 0.14 LC2. The
// check: w0 0 (no design before), w1 2 (linear stress-strain line, E_cm up
// to f_ck), w2 `through` (1: a section cracked through passes: the hoop,
// which the edge moment puts into tension throughout). The detail points
// as the lines of NACHWEISPUNKTE behind its 0 (their count, then member and
// s).
std::string wall_job(double n, int through = 1, const char* points = " 1\n 1 6.0\n")
{
    std::vector<int> ints = walljob::design_ints(8, false);  // C20/25, B500A
    ints[73] = 1;  // integer 74: the water-tightness check allowed (EN 1992)
    std::vector<double> reals(110, 0.0);
    reals[0] = 6.5, reals[1] = 6.9, reals[2] = 6.9, reals[3] = 7.0;
    reals[5] = 2.5, reals[7] = 1.0, reals[8] = 1.0;
    std::ostringstream o;
    o << "AUFT\n Wand unter Zug und Randmoment\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  0.183 0.183"
         "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 "
      << n
      << " 0.0 36.37 0.0\n 2 2 0.0 0.0 0.88 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\n"
         "BEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 0.183 0.183  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(ints, reals)
      << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n" << points
      << " 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Rand'\n"
         "LOADCASES\n 2\n 1 0 1 0 'LF1'\n 2 0 1 0 'LF2'\n#NACHWEISE\n 1\n 45 0 2 1 'Dichtigkeit' 0\n 1.0 1.0\n"
         " 0 2 "
      << through
      << " 0 0 0 0\n 1 0 2 'LF1+LF2' 0\n 1 1.0 1.0\n 2 1.0 1.0\n 2 0 2 'LF1+0.14LF2' 0\n 1 1.0 1.0\n"
         " 2 0.14 1.0\n 1 -1\n 0\n";
    return o.str();
}

// Columns of a table row: value k at 10 + k; 0 a_s1o, 2 a_s1u, 13 the
// least depth x of the station (mm). Forces: 3 n_l, 5 m_l.
const size_t C = 10;

// The section of direction 1 by hand: E_cm = 22000 (f_cm/10)^0.3 with f_cm
// = f_ck + 8 = 28 MN/m² (EN 1992-1-1 Table 3.1) = 29962 MN/m², the line
// linear up to f_ck = 20 MN/m² (strain 0.6675 per mille), then constant;
// the upper layer 1o at 6.5 cm, the lower 1u at 18.3 - 6.9 = 11.4 cm.
crackedsection::Strip direction1(double a_o, double a_u)
{
    return {18.3, 6.5, 11.4, a_o, a_u, 22000.0 * std::pow(2.8, 0.3), 20.0};
}

class WaterTensionRun : public frametest::ScratchDir {};

}  // namespace

// The hand values of the wall with n 57.27 kN/m. With the areas 2.5 and
// 7.958 cm²/m of LC1 + LC2 (m 37.25 kNm/m) the section gives x = 30.28 mm;
// its upper face stands at -0.861 per mille, beyond f_ck/E_cm = 0.6675, where
// the line stays at f_ck. The purely elastic section (no such limit) gives
// 29.63 mm there, and with 8.112 cm²/m 29.84 mm, least area 8.232 for 30 mm:
// its upper face would carry 24.9 MN/m² > f_ck. With the line of the check
// the least areas for x = 30 mm are 7.695 (LC1 + LC2) and 7.840 cm²/m (LC1
// + 0.14 LC2, m 36.4932). Without the axial force 6.319 and 6.447 cm²/m.
TEST_F(WaterTensionRun, DepthIsThatOfTheGivenAreasAndTheLayerNearTheLeastArea)
{
    {
        const crackedsection::Strip s = direction1(2.5, 7.95716);
        EXPECT_NEAR(s.e_c, 29962.0, 0.05);
        EXPECT_NEAR(crackedsection::depth_mm(s, 57.27, 37.25), 30.28, 0.005);
        double top = 0.0, lower = 0.0;
        crackedsection::strains(s, 57.27, 37.25, &top, &lower);
        EXPECT_NEAR(top, -0.861, 0.0005);
        crackedsection::Strip elastic = s;
        elastic.f = 1e9;
        EXPECT_NEAR(crackedsection::depth_mm(elastic, 57.27, 37.25), 29.63, 0.005);
        crackedsection::strains(elastic, 57.27, 37.25, &top, &lower);
        EXPECT_NEAR(-top * s.e_c / 1000.0, 24.9, 0.05);
        elastic.a_u = 8.112;
        EXPECT_NEAR(crackedsection::depth_mm(elastic, 57.27, 37.25), 29.84, 0.005);
        EXPECT_NEAR(crackedsection::least_lower_area(elastic, 57.27, 37.25, 30.0), 8.232, 0.0005);
    }
    const struct {
        double n;          // axial force of LC1, kN/m
        double least[2];   // least a_s1u for x = 30 mm per collective, cm²/m
    } cases[] = {{57.27, {7.695, 7.840}}, {0.0, {6.319, 6.447}}};
    const double moments[2] = {37.25, 36.37 + 0.14 * 0.88};
    for (const auto& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n));
        const fs::path folder = dir / (std::string(1, 'n') + std::to_string(int(c.n)));
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", wall_job(c.n));
        ASSERT_EQ(run_in(folder, NOXA_EXE, {"TANK"}), 0) << read_file(folder / "out.txt");
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("collective " + std::to_string(k + 1));
            EXPECT_NEAR(crackedsection::least_lower_area(direction1(2.5, 1.0), c.n, moments[k], 30.0), c.least[k],
                        0.0005);
            const std::vector<std::vector<double>> rows = viewer_rows(folder / walljob::table_name("TANK", k));
            ASSERT_FALSE(rows.empty());
            const std::vector<double>& top = rows.back();
            ASSERT_GT(top.size(), C + 13);
            ASSERT_NEAR(top[3], c.n, 0.005);
            ASSERT_NEAR(top[5], moments[k], 0.005);
            EXPECT_DOUBLE_EQ(top[C + 0], 2.5);
            const double a_u = top[C + 2], x = top[C + 13];
            EXPECT_GE(a_u, c.least[k] - 0.0005);
            EXPECT_LE(a_u, 1.1 * c.least[k]);
            EXPECT_GE(x, 30.0);
            // The table's areas hold three decimals: 0.0005 cm²/m moves x by
            // less than 0.001 mm.
            EXPECT_NEAR(x, crackedsection::depth_mm(direction1(top[C + 0], a_u), c.n, moments[k]), 0.002);
            // Both layers of the printed areas at most at f_yk (2.5 per mille)
            // in the elastic cracked section.
            const crackedsection::Strip printed = direction1(top[C + 0], a_u);
            double upperFace = 0.0, lower = 0.0;
            crackedsection::strains(printed, c.n, moments[k], &upperFace, &lower);
            EXPECT_LE(lower, 2.5);
            EXPECT_LE(std::fabs(upperFace + (lower - upperFace) * printed.d_o / printed.d_u), 2.5);
        }
    }
    // The detail text of LC1 + LC2 with n 57.27: the depth of its areas.
    const std::string text = read_file(dir / "n57" / "TANKNWLB.DAD");
    const size_t at = text.find("x\xCE\\min\xCEr = 30.28 mm > 30.00 mm");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("a\xCE\\sD1u\xCEr = 7.96", at), std::string::npos);
}

// The hoop (direction 2: layer 2o at 6.9 cm, 2u at 18.3 - 7.0 = 11.3 cm from
// the o face, lever 4.4 cm; base reinforcement 2o 0, 2u 1.0 cm²/m) in
// tension throughout. At s = 6.00 m the resultant of LC1 + LC2 (n_m 685.22
// kN/m, m_m 7.45 kNm/m) lies 10.9 mm below mid-depth, at 102.4 mm, between
// the layers: cracked through, the concrete carries nothing, and the lever
// rule gives F_2u = 685.22 (102.4 - 69)/44 = 519.7 kN/m and F_2o = 165.5
// kN/m, at f_yk = 500 MN/m² a_s2u = 10.39 and a_s2o = 3.31 cm²/m (the
// check gave 9.90 / 3.20, the steel at 525 / 517 MN/m²); LC1 + 0.14 LC2
// (671.30, 7.30) 10.18 / 3.24 (it gave 73.91 / 15.76). At s = 2.80 m the
// resultant (n_m 5.51 / 5.40 kN/m, m_m -0.12) lies 0.2 / 0.3 mm inside the
// o layer: a_s2o = 0.110 / 0.107 cm²/m, 2u keeps its base (F_2u 0.02 kN/m), where
// the check raised 2o to 175 cm²/m and failed (6116). The meridian there
// (n_l 57.27, m_l -0.61; layers at 6.5 and 11.4 cm) is in tension between
// its layers too: F_1u = 18.4 kN/m, F_1o = 38.8 kN/m, which its base 1.0
// and 2.5 cm²/m carry. Each value is worked here from the forces of the
// row. Without a through crack allowed (w2 = 0) both stations fail (6116)
// with "x_min = 0 -> Querschnitt überzogen".
TEST_F(WaterTensionRun, HoopInTensionThroughoutTakesTheAreasThatCarryItAtTheYieldStrength)
{
    // Areas (cm²/m) of the layers at the depths upper / lower (mm from the o
    // face) that carry n (kN/m) at h/2 + m/n at f_yk 500, at least the base.
    struct Areas {
        double upper, lower;
    };
    auto statics = [](double n, double m, double upper, double lower, double base_upper, double base_lower) {
        const double z = 91.5 + 1000.0 * m / n, f_lower = n * (z - upper) / (lower - upper);
        EXPECT_GT(z, upper);
        EXPECT_LT(z, lower);
        return Areas{std::max(base_upper, (n - f_lower) / 50.0), std::max(base_lower, f_lower / 50.0)};
    };
    {
        const Areas a = statics(685.22, 7.45, 69.0, 113.0, 0.0, 1.0);
        EXPECT_NEAR(a.lower, 10.39, 0.005);
        EXPECT_NEAR(a.upper, 3.31, 0.005);
        const Areas b = statics(671.30, 7.30, 69.0, 113.0, 0.0, 1.0);
        EXPECT_NEAR(b.lower, 10.18, 0.005);
        EXPECT_NEAR(b.upper, 3.24, 0.005);
    }
    // The stations of s = 2.80 m: the ends of element 20 + 10 + 4 = 34 of the
    // division (20 of 0.05, 10 of 0.10, 10 of 0.20, 8 of 0.25 m from the
    // base), rows 67 and 68 behind row 0 of the base.
    const size_t at280 = 67;
    // a_s2o, a_s2u at s = 6.00 by the lever rule, per collective (worked above).
    const double hoopLeverRule[2][2] = {{3.31, 10.39}, {3.24, 10.18}};
    for (int through : {1, 0}) {
        SCOPED_TRACE("w2 = " + std::to_string(through));
        const fs::path folder = dir / ("w" + std::to_string(through));
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", wall_job(57.27, through, " 2\n 1 2.8\n 1 6.0\n"));
        ASSERT_EQ(run_in(folder, NOXA_EXE, {"TANK"}), 0) << read_file(folder / "out.txt");
        const std::string erf = read_file(folder / "TANKnw.erf");
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("collective " + std::to_string(k + 1));
            const ViewerTable t = viewer_table(folder / walljob::table_name("TANK", k));
            ASSERT_GT(t.rows.size(), at280 + 1);
            const std::vector<double>& top = t.rows.back();
            const std::vector<double>& mid = t.rows[at280];
            ASSERT_EQ(t.rows[at280 + 1], mid);
            ASSERT_GT(top.size(), C + 13);
            ASSERT_NEAR(top[4], k == 0 ? 685.22 : 671.30, 0.005);
            ASSERT_NEAR(top[6], k == 0 ? 7.45 : 7.30, 0.005);
            ASSERT_NEAR(mid[4], k == 0 ? 5.51 : 5.40, 0.005);
            ASSERT_NEAR(mid[6], -0.12, 0.005);
            const std::string six = "Lastkollektiv " + std::to_string(k + 1) + " 1 6.00 0.00";
            const std::string two = "Lastkollektiv " + std::to_string(k + 1) + " 1 2.80 0.00";
            if (through == 0) {
                for (const std::vector<double>* row : {&top, &mid}) EXPECT_EQ((*row)[C + 3], -1.0);
                EXPECT_EQ(t.status.back(), 0x19400080);
                EXPECT_EQ(t.status[at280], 0x19400080);
                EXPECT_NE(erf.find("#NO -6116  1 " + six), std::string::npos) << erf;
                EXPECT_NE(erf.find("#NO -6116  1 " + two), std::string::npos) << erf;
                continue;
            }
            EXPECT_EQ(t.status.back(), 0x400000);
            EXPECT_EQ(t.status[at280], 0x400000);
            EXPECT_EQ(erf.find(six), std::string::npos) << erf;
            EXPECT_EQ(erf.find(two), std::string::npos) << erf;
            // The table's areas in steps of 0.002 cm²/m.
            const Areas hoop = statics(top[4], top[6], 69.0, 113.0, 0.0, 1.0);
            EXPECT_NEAR(top[C + 1], hoop.upper, 0.002);
            EXPECT_NEAR(top[C + 3], hoop.lower, 0.002);
            EXPECT_NEAR(top[C + 1], hoopLeverRule[k][0], 0.005);
            EXPECT_NEAR(top[C + 3], hoopLeverRule[k][1], 0.005);
            const Areas thin = statics(mid[4], mid[6], 69.0, 113.0, 0.0, 1.0);
            EXPECT_NEAR(mid[C + 1], thin.upper, 0.002);
            EXPECT_NEAR(thin.upper, k == 0 ? 0.110 : 0.107, 0.0005);
            EXPECT_EQ(mid[C + 3], 1.0);
            const Areas meridian = statics(mid[3], mid[5], 65.0, 114.0, 2.5, 1.0);
            EXPECT_EQ(meridian.upper, 2.5);
            EXPECT_EQ(meridian.lower, 1.0);
            EXPECT_EQ(mid[C + 0], 2.5);
            EXPECT_EQ(mid[C + 2], 1.0);
            // Neither direction keeps a compression zone at s = 2.80 m: x
            // shows the thickness.
            EXPECT_EQ(mid[C + 13], 183.0);
        }
        // The detail text of s = 2.80 m (the first point): cracked through,
        // with or without the areas.
        const std::string text = read_file(folder / "TANKNWLB.DAD");
        const size_t point = text.find("Lastkollektiv 1:");
        ASSERT_NE(point, std::string::npos) << text;
        EXPECT_NE(text.find(through ? "a\xCE\\sD2o\xCEr = 0.11,  a\xCE\\sD2u\xCEr = 1.00"
                                    : "x\xCE\\min\xCEr = 0  \x88  Querschnitt \x81"
                                      "berzogen",
                            point),
                  std::string::npos)
            << text;
    }
}

// The same wall where the resultant lies just outside a layer. At s = 3.60
// and 3.80 m the meridian (n_l 57.27 kN/m, m_l -1.668 / -1.680 kNm/m) has
// its resultant at 91.5 - 29.1 = 62.4 mm, 2.6 mm above the layer 1o (6.5
// cm); at s = 5.75 m the hoop (n_m 287.52, m_m 6.762) at 91.5 + 23.5 =
// 115.0 mm, 2.0 mm below 2u (11.3 cm; LC1 + 0.14 LC2 n_m 281.68). The far face keeps a zone of a few
// millimetres: the test's own cracked section needs some 300 cm²/m in 1o
// and 130 cm²/m in 2u for x = 30 mm, beyond the largest ratio (8 % of 18.3
// cm = 146.4 cm²/m for the layers of the wall, the other direction's
// included). The check grew them there and failed (6116). Now, a through
// crack allowed (w2 = 1), they count as cracked through: the near layer
// takes the least area at which the cracked section strains it to f_yk /
// E_s = 2.5 per mille, the other keeps its base: 1o keeps its base 2.5
// (the cracked section strains it less), 2u gets about 287.52 / 50 = 5.75
// cm²/m (the concrete zone adds to its force), and 2o, given without area
// and in tension beside the shallow zone, takes the growth's step of 0.1
// cm²/m (a place without steel in tension is no service state). Without
// (w2 = 0) all three stations fail (6116) as before.
TEST_F(WaterTensionRun, TensionJustOutsideALayerIsCrackedThroughWhereTheGrowthExceedsTheLargestRatio)
{
    const struct {
        size_t row;        // of the table (behind row 0 of the base)
        const char* s;     // the station in the protocol
    } stations[] = {{75, "3.60"}, {77, "3.80"}, {93, "5.75"}};
    // Direction 1 turned over (the o face below): 1u at 18.3 - 11.4 = 6.9
    // cm, 1o at 18.3 - 6.5 = 11.8 cm from the u face.
    auto meridian = [](double a_o, double a_u) {
        crackedsection::Strip s = direction1(a_u, a_o);
        s.d_o = 6.9, s.d_u = 11.8;
        return s;
    };
    auto hoop = [](double a_o, double a_u) {
        return crackedsection::Strip{18.3, 6.9, 11.3, a_o, a_u, 22000.0 * std::pow(2.8, 0.3), 20.0};
    };
    for (int through : {1, 0}) {
        SCOPED_TRACE("w2 = " + std::to_string(through));
        const fs::path folder = dir / ("w" + std::to_string(through));
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", wall_job(57.27, through, " 2\n 1 2.8\n 1 6.0\n"));
        ASSERT_EQ(run_in(folder, NOXA_EXE, {"TANK"}), 0) << read_file(folder / "out.txt");
        const std::string erf = read_file(folder / "TANKnw.erf");
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE("collective " + std::to_string(k + 1));
            const ViewerTable t = viewer_table(folder / walljob::table_name("TANK", k));
            ASSERT_GT(t.rows.size(), size_t(94));
            for (const auto& st : stations) {
                SCOPED_TRACE(std::string("s = ") + st.s);
                const std::vector<double>& row = t.rows[st.row];
                ASSERT_EQ(t.rows[st.row + 1], row);
                ASSERT_GT(row.size(), C + 13);
                const bool isHoop = st.row == 93;
                const double n = isHoop ? row[4] : row[3], m = isHoop ? row[6] : row[5];
                ASSERT_NEAR(n, isHoop ? (k == 0 ? 287.52 : 281.68) : 57.27, 0.005);
                // The resultant just outside the near layer, on the side away
                // from mid-depth.
                const double z = 91.5 + 1000.0 * m / n;
                if (isHoop) {
                    EXPECT_GT(z, 113.0);
                    EXPECT_LT(z, 113.0 + 3.0) << n << " " << m;
                } else {
                    EXPECT_LT(z, 65.0);
                    EXPECT_GT(z, 65.0 - 3.0);
                }
                const std::string key = "Lastkollektiv " + std::to_string(k + 1) + " 1 " + st.s + " 0.00";
                if (through == 0) {
                    EXPECT_EQ(row[C + 0], -1.0);
                    EXPECT_EQ(t.status[st.row], 0x19400080);
                    EXPECT_NE(erf.find("#NO -6116  1 " + key), std::string::npos) << erf;
                    continue;
                }
                EXPECT_EQ(t.status[st.row], 0x400000);
                EXPECT_EQ(erf.find(key), std::string::npos) << erf;
                EXPECT_EQ(row[C + 0], 2.5);
                double top = 0.0, near = 0.0;
                if (isHoop) {
                    // 2o, given without area, lies in tension beside the zone
                    // of a few millimetres at the o face: it takes the
                    // growth's step, 0.1 cm²/m.
                    EXPECT_EQ(row[C + 1], 0.1);
                    const double a = row[C + 3];
                    crackedsection::strains(hoop(0.0, a), n, m, &top, &near);
                    EXPECT_GT(top + (near - top) * 6.9 / 11.3, 0.0);
                    EXPECT_GT(a, 0.99 * n / 50.0);
                    EXPECT_LT(a, 1.03 * n / 50.0);
                    // At most f_yk with the printed area (three decimals), above
                    // it with 0.002 cm²/m less.
                    crackedsection::strains(hoop(0.1, a), n, m, &top, &near);
                    EXPECT_LE(near, 2.5 * (1.0 + 1e-3));
                    crackedsection::strains(hoop(0.1, a - 0.002), n, m, &top, &near);
                    EXPECT_GT(near, 2.5);
                    EXPECT_GT(crackedsection::least_lower_area(hoop(0.0, 1.0), n, m, 30.0), 146.4 - 2.5 - 1.0);
                } else {
                    EXPECT_EQ(row[C + 2], 1.0);
                    crackedsection::strains(meridian(2.5, 1.0), n, -m, &top, &near);
                    EXPECT_LE(near, 2.5);
                    EXPECT_GT(near, 0.0);
                    EXPECT_GT(crackedsection::least_lower_area(meridian(2.5, 1.0), n, -m, 30.0), 146.4);
                }
            }
        }
    }
}
