// Whole runs of the fatigue check of the links on tank walls (r 5 m, 6 m
// high, clamped at the base) under an axial edge force (load case 1) and a
// radial ring load (load case 2) at the free top, the states LC1 + f LC2:
// - the lever arm of every state is the one the shear design of the design
//   check takes for that section (a section compressed throughout keeps to
//   h - d1 - d2, in every code, and to the cover's cap where one applies);
// - a state without shear force, whose own shear design the cover leaves
//   without a lever arm (a hoop in slight tension without moment), fails
//   nothing: the links are designed, and only a state whose design truly
//   fails fails the check.
// Hand values after DIN 1045-1, EN 1992-1-1 with the German annex and with
// the recommended values.
#include "analysis/tests/frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

// A wall and its fatigue check.
struct Wall {
    int type;                 // 33 DIN 1045-1:2008, 43 EN 1992-1-1
    bool recommended;         // EN 1992-1-1: the annex file of the recommended values
    double h;                 // cm
    double axis[4];           // h_1o, h_2o, h_1u, h_2u (cm)
    int concrete;             // code: 8 C20/25, 11 C35/45, 13 C45/55
    double cover;             // c_v,D (cm; 0: 3 cm)
    double range;             // Delta sigma_Rsk and Delta sigma_Rsk,V (MN/m²)
    double axial, ring;       // edge force and ring load at the top (kN/m)
    std::vector<double> factors;   // f of the states LC1 + f LC2
};

std::string job(const Wall& w)
{
    std::vector<int> ints = walljob::design_ints(w.concrete, true);
    ints[22] = ints[41] = 1;          // integers 23 and 42: the fatigue check allowed
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k) reals[size_t(k)] = w.axis[k];
    reals[18] = reals[49] = w.range;  // reals 19 and 50: Delta sigma_Rsk
    reals[27] = 0.85;
    reals[97] = reals[98] = w.cover;  // reals 98 and 99: c_v,D
    reals[99] = reals[100] = w.range; // reals 100 and 101: Delta sigma_Rsk,V
    const double t = w.h / 100.0;
    std::ostringstream o;
    o << "AUFT\n Wand unter Normalkraft und Ringlast\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << t << ' ' << t
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 "
      << w.axial << " 0.0 0.0 0.0\n 2 2 0.0 " << w.ring
      << " 0.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 " << t
      << ' ' << t << "  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(ints, reals)
      << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 3\n 1 2.8\n 1 3.8\n 1 6.0\n 0\n 0\n"
         "EINWIRK\n 2\n 1 1 0 0 'Normalkraft'\n 2 1 0 0 'Ringlast'\n"
         "LOADCASES\n 2\n 1 0 1 0 'Normalkraft'\n 2 0 2 0 'Ringlast'\n#NACHWEISE\n 1\n "
      << w.type << " 0 " << w.factors.size()
      << " 1 'Ermuedung' 0\n 0.0 0.0 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n"
      << (w.type == 33 ? " 1 1 0 0 2 0 0\n" : " 1 1 0 0 0 0 0\n");
    for (size_t k = 0; k < w.factors.size(); ++k)
        o << ' ' << k + 1 << " 0 2 'Zustand " << k + 1 << "' 0\n 1 1.0 1.0\n 2 " << w.factors[k] << " 1.0\n";
    o << " 1 -1\n 0\n";
    return o.str();
}

// Station rows of the tables: two per element (its start and its end); the
// elements are 20 of 0.05 m, 10 of 0.10, 10 of 0.20 and 8 of 0.25 m, so
// s = 2.80 m ends element 34 (row 67 from 0), 3.80 m element 39 (row 77),
// the top 6.00 m element 48 (row 95).
size_t row_at(double s)
{
    if (s > 5.99) return 95;
    return size_t(2 * (30 + std::lround((s - 2.0) / 0.2)) - 1);
}

class LinkStatesRun : public frametest::ScratchDir {
protected:
    // Runs the wall in a folder of its own; true when it ended STAT 1 with
    // no message in the design protocol.
    bool run(const std::string& name, const Wall& w, const std::string& text = "")
    {
        folder = dir / name;
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "WAND\n");
        write_file(folder / "WANDXXNX.EIN", text.empty() ? job(w) : text);
        if (w.recommended)
            fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", folder / "WAND_EC2.NAD");
        EXPECT_EQ(run_in(folder, NOXA_EXE, {"WAND"}), 0) << read_file(folder / "out.txt");
        const std::string status = read_file(folder / "WAND.RTI");
        EXPECT_EQ(status, "STAT 1\nHIST Berechnung durchgef\x81hrt\n") << read_file(folder / "WANDnw.erf");
        return status.rfind("STAT 1\n", 0) == 0;
    }
    // The links the check requires at the station (its table, value 51).
    double links(double s)
    {
        const ViewerTable t = viewer_table(folder / "WANDT000.RVW");
        const size_t r = row_at(s);
        if (t.rows.size() <= r || t.rows[r].size() != 52u) return NAN;
        return t.rows[r][51];
    }
    // Forces of state k at the station (its load collective's table):
    // value 3 n_s, 5 m_s, 7 q_s.
    std::vector<double> forces(int k, double s)
    {
        const std::vector<std::vector<double>> rows = viewer_rows(folder / walljob::table_name("WAND", k));
        const size_t r = row_at(s);
        return rows.size() > r ? rows[r] : std::vector<double>{};
    }
    fs::path folder;
};

// The range of the link stress over the states of a station whose strut
// angle is cot theta = 3.0 in every state, links at 45° (a shell's): the
// fatigue strut tan theta_fat = sqrt(tan theta), so a_sw sigma = v / (z
// (sqrt 3 + 1) sin 45°); a_sw = (|v|max - |v|min) / (z (sqrt 3 + 1) sin 45°
// Delta sigma_Rsk,V / 1.15) in cm²/m² (v kN/m, z cm, MN/m²).
double links_cot3(double vmax, double vmin, double z, double range)
{
    return (vmax - vmin) * 1000.0 / (z * (std::sqrt(3.0) + 1.0) * std::sqrt(0.5) * range / 1.15);
}

}  // namespace

// The lever arm of a section compressed throughout. The top edge carries no
// moment and n_s = the edge force, v = f x the ring load.
// - A wall after EN 1992-1-1 with the recommended values: h 29.7
//   cm, d1 6.4, d2 4.9, d = 23.3 cm, C35/45, Delta sigma_Rsk,V 100: the
//   design takes z = 2/3 h = 19.8 within h - d1 - d2 = 18.4 cm (0.9 d =
//   20.97 cm has no place in a section without tension); cot theta 2.5 (the
//   upper limit, 6.2.3 (2)), cot theta_fat = sqrt 2.5: (305.81 - 110.09) x
//   1000 / (18.4 x 2.5811 x 0.7071 x 86.957) = 67.02 cm²/m².
// - A thicker cover of the layers: axis distances 3 cm, c_v,D 1.5 cm, d =
//   26.7 cm: DIN 1045-1 and the German annex cap z at d - c - min(c, 3 cm)
//   = 23.7 cm and at h - d1 - d2 = 23.7 cm, and z = 2/3 h = 19.8 cm of the
//   section compressed throughout lies below both (0.9 d = 24.03 cm would
//   give 23.7). Ring load 120 kN/m: every state lies below V_Rd,cc = 0.24
//   f_ck^(1/3) (1 + 1.2 sigma_cd / f_cd) b z = 146.3 kN/m (sigma_cd = -0.971
//   MN/m², f_cd = 0.85 x 35 / 1.5; with f_cd = f_ck 150.3), so cot theta =
//   3.0 (DIN 1045-1 (73), the annex's (6.7aDE)): (120 - 43.2) x 1000 / (19.8
//   x 1.9319 x 86.957) = 23.09 cm²/m² (with 23.7 cm it would be 19.29).
TEST_F(LinkStatesRun, SectionCompressedThroughoutTakesTheDesignsLeverArm)
{
    const double sigma = -288.39 / 29.7 / 10.0;   // MN/m²
    const double vrdcc = 0.24 * std::cbrt(35.0) * (1.0 + 1.2 * sigma / (0.85 * 35.0 / 1.5)) * 100.0 * 19.8 / 10.0;
    EXPECT_NEAR(vrdcc, 146.3, 0.05);
    EXPECT_GT(vrdcc, 120.0);
    const double cot25 = std::sqrt(2.5) + 1.0;
    const double recommended = (305.81 - 0.36 * 305.81) * 1000.0 / (18.4 * cot25 * std::sqrt(0.5) * 100.0 / 1.15);
    EXPECT_NEAR(recommended, 67.02, 0.005);
    EXPECT_NEAR(links_cot3(120.0, 43.2, 19.8, 100.0), 23.09, 0.005);
    const std::vector<double> states = {1.0, 0.40, 0.36};
    const struct {
        const char* name;
        Wall wall;
        double hand;
    } cases[] = {
        {"EN 1992-1-1, recommended", {43, true, 29.7, {6.4, 6.4, 4.9, 4.9}, 11, 0.0, 100.0, -288.39, -305.81, states},
         recommended},
        {"DIN 1045-1", {33, false, 29.7, {3.0, 3.0, 3.0, 3.0}, 11, 1.5, 100.0, -288.39, -120.0, states},
         links_cot3(120.0, 43.2, 19.8, 100.0)},
        {"EN 1992-1-1, German annex", {43, false, 29.7, {3.0, 3.0, 3.0, 3.0}, 11, 1.5, 100.0, -288.39, -120.0, states},
         links_cot3(120.0, 43.2, 19.8, 100.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run(c.name, c.wall));
        // The top edge: n_s the edge force, no moment, v the ring load's.
        const std::vector<double> top = forces(0, 6.0);
        ASSERT_GE(top.size(), 8u);
        EXPECT_NEAR(top[3], c.wall.axial, 0.01);
        EXPECT_NEAR(top[5], 0.0, 0.001);
        EXPECT_NEAR(std::fabs(top[7]), -c.wall.ring, 0.01);
        EXPECT_NEAR(links(6.0), c.hand, 0.0005 * c.hand);
        const std::string text = read_file(folder / "WANDNWLB.DAD");
        char said[80];
        std::snprintf(said, sizeof said, "Schubbewehrung:   a\xCE\\sq\xCEr = %.2f cm", c.hand);
        EXPECT_NE(text.find(said), std::string::npos) << said;
    }
}

// The strut angle of the links' fatigue is that of the ultimate design
// (tan theta_fat = sqrt(tan theta)), whose rules take f_cd = alpha_cc f_ck /
// gamma_c = 0.85 x 20 / 1.5 = 11.33 MN/m², not the check's unit factors
// (f_ck 20). Wall h 30 cm, axis distances 5 cm (d = 25 cm), C20/25,
// Delta sigma_Rsk,V 125 (108.70 with gamma_s,fat 1.15), edge force -1525
// kN/m (sigma_cd = -5.083 MN/m² = 0.45 f_cd), ring load -170 kN/m, states
// LC1 + LC2 and LC1 + 0.6 LC2: at the top v = 170 and 102 kN/m.
// - DIN 1045-1 and the German annex: compressed throughout, z = 2/3 h = 20
//   cm within h - d1 - d2 = 20 cm and the cover's cap d - c - min(c, 3 cm)
//   = 19 cm (c_v,D 3 cm): z = 19 cm. V_Rd,cc = 0.24 f_ck^(1/3) (1 + 1.2
//   sigma_cd / f_cd) b z = 57.16 kN/m, so cot theta = (1.2 - 1.4 sigma_cd /
//   f_cd) / (1 - V_Rd,cc / v) = 2.754 at 170 and 4.16, bounded to 3.0, at
//   102 kN/m (DIN 1045-1 (73), (74); (6.7aDE), (6.7bDE)); links at 45°:
//   a_sw sigma = v / (z (sqrt(cot theta) + 1) sin 45°), and the range over
//   108.70 gives 18.207 cm²/m². With f_ck in place of f_cd the same steps
//   give 17.044 (cot theta 3.0 in both states), 6.4 % too few links.
// - EN 1992-1-1 with the recommended values: no cover cap, z = 20 cm, cot
//   theta at its upper limit 2.5 whatever f_cd (V_Rd,max = b z nu_1 f_cd /
//   (cot + tan) = 431 kN/m lies far above v): 17.138 cm²/m².
TEST_F(LinkStatesRun, LinkFatigueTakesTheStrutAngleOfTheUltimateDesign)
{
    const double sigma = -1525.0 / 30.0 / 10.0;   // MN/m²
    auto cot_theta = [&](double v, double fcd, double z) {
        const double vrdcc = 0.24 * std::cbrt(20.0) * (1.0 + 1.2 * sigma / fcd) * 100.0 * z / 10.0;   // kN/m
        if (vrdcc >= v) return 3.0;
        return std::clamp((1.2 - 1.4 * sigma / fcd) / (1.0 - vrdcc / v), 0.5773503, 3.0);
    };
    auto hand_links = [](double v1, double cot1, double v2, double cot2, double z) {
        auto force = [&](double v, double cot) { return v / (z * (std::sqrt(cot) + 1.0) * std::sqrt(0.5)); };
        return (force(v1, cot1) - force(v2, cot2)) * 1000.0 / (125.0 / 1.15);
    };
    const double fcd = 0.85 * 20.0 / 1.5;
    EXPECT_NEAR(sigma / fcd, -0.4485, 0.0001);
    EXPECT_NEAR(cot_theta(170.0, fcd, 19.0), 2.754, 0.0005);
    EXPECT_DOUBLE_EQ(cot_theta(102.0, fcd, 19.0), 3.0);
    const double german = hand_links(170.0, cot_theta(170.0, fcd, 19.0), 102.0, cot_theta(102.0, fcd, 19.0), 19.0);
    EXPECT_NEAR(german, 18.207, 0.0005);
    EXPECT_NEAR(hand_links(170.0, cot_theta(170.0, 20.0, 19.0), 102.0, cot_theta(102.0, 20.0, 19.0), 19.0), 17.044,
                0.0005);
    const double recommended = hand_links(170.0, 2.5, 102.0, 2.5, 20.0);
    EXPECT_NEAR(recommended, 17.138, 0.0005);
    const std::vector<double> states = {1.0, 0.6};
    // The German annex's wall also with its concrete typed as a user concrete
    // (code 34: f_ck 20 MN/m² and the density 2400 kg/m³, every other value 0
    // for the design to derive): its ultimate f_cd is the same 11.33.
    const struct {
        const char* name;
        Wall wall;
        double hand;
        bool user;
    } cases[] = {
        {"DIN 1045-1", {33, false, 30.0, {5.0, 5.0, 5.0, 5.0}, 8, 0.0, 125.0, -1525.0, -170.0, states}, german, false},
        {"EN 1992-1-1, German annex", {43, false, 30.0, {5.0, 5.0, 5.0, 5.0}, 8, 0.0, 125.0, -1525.0, -170.0, states},
         german, false},
        {"EN 1992-1-1, recommended", {43, true, 30.0, {5.0, 5.0, 5.0, 5.0}, 8, 0.0, 125.0, -1525.0, -170.0, states},
         recommended, false},
        {"EN 1992-1-1, German annex, user concrete",
         {43, false, 30.0, {5.0, 5.0, 5.0, 5.0}, 34, 0.0, 125.0, -1525.0, -170.0, states}, german, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input;
        if (c.user) {
            // EN 1992 reals 49 (the density) and 58 (f_ck), counted from 1.
            input = job(c.wall);
            ASSERT_TRUE(walljob::set_member_value(input, 1, 49, "2400"));
            ASSERT_TRUE(walljob::set_member_value(input, 1, 58, "20"));
        }
        ASSERT_TRUE(run(c.name, c.wall, input));
        const std::vector<double> top = forces(1, 6.0);
        ASSERT_GE(top.size(), 8u);
        EXPECT_NEAR(top[3], -1525.0, 0.01);
        EXPECT_NEAR(std::fabs(top[7]), 102.0, 0.01);
        EXPECT_NEAR(links(6.0), c.hand, 0.0005 * c.hand);
        const std::string text = read_file(folder / "WANDNWLB.DAD");
        char said[80];
        std::snprintf(said, sizeof said, "Schubbewehrung:   a\xCE\\sq\xCEr = %.2f cm", c.hand);
        EXPECT_NE(text.find(said), std::string::npos) << said;
    }
}

// A thin wall after DIN 1045-1:2008: h 20.3 cm, axis distances
// 6.6 / 6.8 / 6.5 / 7.0 cm, C45/55, c_v,D 4 cm (3 cm), Delta sigma_Rsk,V
// 125 MN/m² (108.70 with gamma_s,fat 1.15), edge force -190.05 kN/m, ring
// load -231.27 kN/m, states f = 1.0, 0.83, 0.01. Near its zero the hoop of
// the third state is in slight tension (n_theta 1.6 to 1.9 kN/m) without
// moment and carries no shear; its shear design (d = 20.3 - 7.0 = 13.3 cm)
// no longer fails the station, whose meridian links are designed: z =
// min(0.9 d, d - c - 3 cm, h - d1 - d2 = 7.2 cm) with d = h - 6.6 (top in
// tension, m_s < 0, or no moment) or h - 6.5 cm (bottom), cot theta 3.0 (every v below
// V_Rd,cc = 0.24 f_ck^(1/3) (1 + 1.2 sigma_cd / f_cd) b z = 54 kN/m).
// Hand values at 3.80 m: 11.89 cm²/m² (z 6.7 cm); with c_v,D 3 cm
// 0.804 at 2.80 m and 11.069 at 3.80 m (z 7.2 cm).
TEST_F(LinkStatesRun, StateWithoutShearFailsNothing)
{
    const double fcd = 0.85 * 45.0 / 1.5, sigma = -190.05 / 20.3 / 10.0;
    for (double cover : {4.0, 3.0}) {
        SCOPED_TRACE(cover);
        const Wall w{33, false, 20.3, {6.6, 6.8, 6.5, 7.0}, 13, cover, 125.0, -190.05, -231.27, {1.0, 0.83, 0.01}};
        ASSERT_TRUE(run(cover == 4.0 ? "cover 4" : "cover 3", w));
        EXPECT_EQ(read_file(folder / "WANDnw.erf").find("6114"), std::string::npos);
        for (double s : {2.8, 3.8}) {
            SCOPED_TRACE(s);
            // Per state: d to the layer on the tension side of its moment
            // (none: the one nearer the middle, 6.6 cm), its z and its
            // link force per area a_sw sigma = |v| / (z (sqrt 3 + 1) sin
            // 45°) (kN/m per cm).
            double hi = 0.0, lo = 1e300, moment = 0.0;
            for (int k = 0; k < 3; ++k) {
                const std::vector<double> f = forces(k, s);
                ASSERT_GE(f.size(), 8u);
                EXPECT_NEAR(f[3], -190.05, 0.01);
                const double d = 20.3 - (f[5] > 0.001 ? 6.5 : 6.6);
                const double z = std::min({0.9 * d, d - cover - std::min(cover, 3.0), 20.3 - 6.6 - 6.5});
                const double vrdcc = 0.24 * std::cbrt(45.0) * (1.0 + 1.2 * sigma / fcd) * 100.0 * z / 10.0;
                EXPECT_LT(std::fabs(f[7]), vrdcc);
                const double force = std::fabs(f[7]) / (z * (std::sqrt(3.0) + 1.0) * std::sqrt(0.5));
                hi = std::max(hi, force);
                lo = std::min(lo, force);
                if (k == 0) moment = f[5];
            }
            const double hand = (hi - lo) * 1000.0 / (125.0 / 1.15);
            EXPECT_NEAR(links(s), hand, 0.001 * hand);
            if (s == 3.8) {
                EXPECT_LT(moment, 0.0);
                EXPECT_NEAR(hand, cover == 4.0 ? 11.89 : 11.069, 0.01);
            } else if (cover == 3.0) {
                EXPECT_NEAR(hand, 0.804, 0.001);
            }
        }
    }
}

// The same thin wall with c_v,D 12 cm: the cover leaves no lever arm, z =
// d - c_v,D - min(c_v,D, 3 cm) = 13.7 - 12 - 3 = -1.3 cm (top layer in
// tension) or 13.8 - 15 = -1.2 cm (bottom), so the shear design of every
// state with shear is refused. The check fails each station (6114), and its
// message names the missing lever arm, not a truss beyond v_Rd,max.
// Only the links failed: the reinforcement the check designed for the stress
// range stands in its table and both summaries. At s = 3.80 m the meridian
// is compressed throughout in every state (no layer in tension: 0), and the
// hoop is in tension throughout: its two layers carry n_theta and m_theta
// alone, 3.35 cm above and 3.15 cm below the middle (z_l = 20.3 - 6.8 - 7.0
// = 6.5 cm): F_2o = (3.15 n - 100 m) / 6.5, F_2u = (3.35 n + 100 m) / 6.5
// (kN/m, m kNm/m, positive with the bottom in tension; a force below 0.002
// counts as none, as for every design); each layer needs A = (F_max -
// F_min) / (125 / 1.15) and has the stresses F / A.
TEST_F(LinkStatesRun, StateWithShearWithoutLeverArmNamesTheLeverArm)
{
    for (double d : {20.3 - 6.6, 20.3 - 6.5}) EXPECT_LE(d - 12.0 - std::min(12.0, 3.0), 0.0);
    const Wall w{33, false, 20.3, {6.6, 6.8, 6.5, 7.0}, 13, 12.0, 125.0, -190.05, -231.27, {1.0, 0.83, 0.01}};
    folder = dir / "no lever arm";
    fs::create_directories(folder);
    write_file(folder / "PREFIX", "WAND\n");
    write_file(folder / "WANDXXNX.EIN", job(w));
    EXPECT_EQ(run_in(folder, NOXA_EXE, {"WAND"}), 0) << read_file(folder / "out.txt");
    EXPECT_EQ(0u, read_file(folder / "WAND.RTI").rfind("STAT 2\n", 0)) << read_file(folder / "WANDnw.erf");
    const std::string said =
        "der Ermüdungsnachweis der Querkraftbewehrung ist nicht geführt: die Querkraftbemessung eines Zustands "
        "findet keinen Hebelarm, der innere Hebelarm z = d - c_v,D - min(c_v,D; 3 cm), höchstens h - d1 - d2, ist "
        "nicht positiv (Dicke, Achsabstände und Betondeckung c_v,D prüfen); die Stelle ist für diese Kombination "
        "nicht nachgewiesen.";
    const std::string erf = read_file(folder / "WANDnw.erf");
    std::vector<std::string> stations;
    for (size_t at = erf.find("#NO -6114"); at != std::string::npos; at = erf.find("#NO -6114", at + 1)) {
        const std::string line = erf.substr(at, erf.find('\n', at) - at);
        int collective = 0;
        char s[16] = "";
        ASSERT_EQ(std::sscanf(line.c_str(), "#NO -6114  1 Lastkollektiv %d 1 %15s", &collective, s), 2) << line;
        const std::string c = std::to_string(collective);
        EXPECT_EQ(line, "#NO -6114  1 Lastkollektiv " + c + " 1 " + s + " 0.00: Nachweis 1, Lastkollektiv " + c +
                            ", Stab 1 bei s = " + s + " m: " + said);
        stations.push_back(s);
    }
    for (const char* s : {"2.80", "3.80", "6.00"})
        EXPECT_NE(std::find(stations.begin(), stations.end(), s), stations.end()) << s;
    EXPECT_EQ(erf.find("kein Fachwerk"), std::string::npos);

    // The hoop's layer forces per state at s = 3.80 m, tension throughout.
    const double limit = 125.0 / 1.15;
    double top[2] = {1e300, -1e300}, bottom[2] = {1e300, -1e300};   // least, largest (kN/m)
    for (int k = 0; k < 3; ++k) {
        const std::vector<double> f = forces(k, 3.8);
        ASSERT_GE(f.size(), 8u);
        // Meridian: n_s = -190.05 with |m_s| / n_s within h / 6 (uncracked
        // edge stresses n / h +- 6 m / h² both compressive).
        EXPECT_LT(-190.05 / 0.203 + 6.0 * std::fabs(f[5]) / (0.203 * 0.203), 0.0);
        const double n = f[4], m = std::fabs(f[6]) < 0.002 ? 0.0 : f[6];
        const double Fo = (3.15 * n - 100.0 * m) / 6.5, Fu = (3.35 * n + 100.0 * m) / 6.5;
        EXPECT_GT(Fo, 0.0);
        EXPECT_GT(Fu, 0.0);
        top[0] = std::min(top[0], Fo);
        top[1] = std::max(top[1], Fo);
        bottom[0] = std::min(bottom[0], Fu);
        bottom[1] = std::max(bottom[1], Fu);
    }
    const double needO = (top[1] - top[0]) * 10.0 / limit, needU = (bottom[1] - bottom[0]) * 10.0 / limit;
    EXPECT_NEAR(needO, 8.30, 0.01);
    EXPECT_NEAR(needU, 7.17, 0.01);
    const ViewerTable t = viewer_table(folder / "WANDT000.RVW");
    const size_t r = row_at(3.8);
    ASSERT_GT(t.rows.size(), r);
    ASSERT_EQ(t.rows[r].size(), 52u);
    // Check value k stands at 20 + k; layers in the order 1o, 2o, 1u, 2u.
    auto value = [&](int k) { return t.rows[r][size_t(20 + k)]; };
    EXPECT_EQ(t.status[r] & 0x1100, 0x1100);       // the links failed: no lever arm
    EXPECT_EQ(t.status[r] & 0x10000, 0x10000);     // the reinforcement stands
    EXPECT_DOUBLE_EQ(value(0), 0.0);
    EXPECT_DOUBLE_EQ(value(2), 0.0);
    const double areaO = value(1), areaU = value(3);
    EXPECT_GE(areaO, needO - 0.002);
    EXPECT_LE(areaO, 1.01 * needO);
    EXPECT_GE(areaU, needU - 0.002);
    EXPECT_LE(areaU, 1.01 * needU);
    // Ranges (13 to 16), least (18 to 21) and largest stresses (23 to 26)
    // of the hoop's layers with the areas designed, the range within the
    // limit; the links (30, 31) not determinable.
    EXPECT_NEAR(value(14), (top[1] - top[0]) * 10.0 / areaO, 0.02);
    EXPECT_NEAR(value(16), (bottom[1] - bottom[0]) * 10.0 / areaU, 0.02);
    EXPECT_LE(value(14), limit + 0.02);
    EXPECT_LE(value(16), limit + 0.02);
    EXPECT_NEAR(value(19), top[0] * 10.0 / areaO, 0.02);
    EXPECT_NEAR(value(21), bottom[0] * 10.0 / areaU, 0.02);
    EXPECT_NEAR(value(24), top[1] * 10.0 / areaO, 0.02);
    EXPECT_NEAR(value(26), bottom[1] * 10.0 / areaU, 0.02);
    EXPECT_DOUBLE_EQ(value(30), -1.0);
    EXPECT_DOUBLE_EQ(value(31), -1.0);
    // Both summaries: the areas, and the links not determinable.
    const std::string text = read_file(folder / "WANDNWLB.DAD");
    size_t at = text.find("bei s = 3.80 m");
    ASSERT_NE(at, std::string::npos);
    char totals[200];
    std::snprintf(totals, sizeof totals,
                  "Gesamtbewehrung:  a\xCE\\s1o\xCEr = 0.00 cm\xCE/2\xCEr/m,  a\xCE\\s1u\xCEr = 0.00 "
                  "cm\xCE/2\xCEr/m,  a\xCE\\s2o\xCEr = %.2f cm\xCE/2\xCEr/m,  a\xCE\\s2u\xCEr = %.2f "
                  "cm\xCE/2\xCEr/m\n",
                  areaO, areaU);
    for (const char* summary : {"Zusammenfassung:", "Zusammenfassung aller Nachweise"}) {
        SCOPED_TRACE(summary);
        const size_t from = text.find(summary, at);
        ASSERT_NE(from, std::string::npos);
        const size_t end = text.find("#END_OF_TEXT", from);
        const std::string part = text.substr(from, end - from);
        EXPECT_NE(part.find(totals), std::string::npos) << part;
        EXPECT_NE(part.find("Schubbewehrung nicht ermittelbar !"), std::string::npos) << part;
        EXPECT_EQ(part.find("Gesamtbewehrung nicht ermittelbar"), std::string::npos) << part;
    }
}

// The same wall with a base reinforcement of 10.0011 cm²/m in every layer,
// more than the ranges need (8.30 / 7.17 in the hoop), so the check keeps
// it: the links fail (no lever arm) and the reinforcement stands, 10.002
// each after the closing step's rounding to 0.002 (trunc(a / 0.002 + 5/9)
// 0.002). The largest ratio 1.97175 % lies between the ratio of the areas
// the check ends with, 4 x 10.0011 / 20.3 = 1.97066 %, and that of the
// rounded ones, 4 x 10.002 / 20.3 = 1.97084 %: the check passes it (within
// the largest ratio less 0.001), the closing step's ratio of the rounded
// areas fails it. That later failure of the reinforcement fails the
// reinforcement: it is not determinable (-1) in the table and both
// summaries, and the status loses bit 0x10000 (the areas above the largest
// ratio stood as designed beside the failure).
TEST_F(LinkStatesRun, LaterFailureOfTheRatioFailsTheReinforcementBesideFailedLinks)
{
    const double base = 10.0011, rounded = 10.002, ratio = 1.97175, h = 20.3;
    EXPECT_DOUBLE_EQ(std::trunc(double(float(base)) / 0.002 + 5.0 / 9.0) * 0.002, rounded);
    EXPECT_LE(4.0 * double(float(base)) / h, ratio - 0.001);
    EXPECT_GT(4.0 * rounded / h, ratio - 0.001);
    const Wall w{33, false, 20.3, {6.6, 6.8, 6.5, 7.0}, 13, 12.0, 125.0, -190.05, -231.27, {1.0, 0.83, 0.01}};
    for (bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "largest ratio 1.97175 %" : "the norm's largest ratio");
        std::string text = job(w);
        for (int place = 6; place <= 9; ++place)   // reals 6 to 9: a_s01o, a_s02o, a_s01u, a_s02u
            ASSERT_TRUE(walljob::set_member_value(text, 1, place, "10.0011"));
        if (limited) {
            ASSERT_TRUE(walljob::set_member_value(text, 1, 46, "1.97175"));
        }
        folder = dir / (limited ? "limited" : "norm");
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "WAND\n");
        write_file(folder / "WANDXXNX.EIN", text);
        EXPECT_EQ(run_in(folder, NOXA_EXE, {"WAND"}), 0) << read_file(folder / "out.txt");
        EXPECT_EQ(0u, read_file(folder / "WAND.RTI").rfind("STAT 2\n", 0)) << read_file(folder / "WANDnw.erf");
        const ViewerTable t = viewer_table(folder / "WANDT000.RVW");
        const size_t r = row_at(3.8);
        ASSERT_GT(t.rows.size(), r);
        ASSERT_EQ(t.rows[r].size(), 52u);
        auto value = [&](int k) { return t.rows[r][size_t(20 + k)]; };
        EXPECT_EQ(t.status[r] & 0x1a001180, 0x1a001180) << std::hex << t.status[r];   // links failed, no lever arm
        EXPECT_EQ(t.status[r] & 0x10000, limited ? 0 : 0x10000) << std::hex << t.status[r];
        EXPECT_DOUBLE_EQ(value(30), -1.0);
        EXPECT_DOUBLE_EQ(value(31), -1.0);
        const std::string detail = read_file(folder / "WANDNWLB.DAD");
        const size_t at = detail.find("bei s = 3.80 m");
        ASSERT_NE(at, std::string::npos);
        const size_t from = detail.find("Zusammenfassung:", at);
        ASSERT_NE(from, std::string::npos);
        const std::string part = detail.substr(from, detail.find("#END_OF_TEXT", from) - from);
        for (int k = 0; k < 4; ++k) {
            if (limited) {
                EXPECT_DOUBLE_EQ(value(k), -1.0) << k;
                EXPECT_DOUBLE_EQ(value(13 + k), -1.0) << k;
            } else {
                EXPECT_NEAR(value(k), rounded, 1e-9) << k;
            }
        }
        if (limited) {
            EXPECT_NE(part.find("Gesamtbewehrung nicht ermittelbar"), std::string::npos) << part;
        } else {
            EXPECT_NEAR(value(4), 4.0 * rounded / h, 1e-5);
            EXPECT_NE(part.find("a\xCE\\s2u\xCEr = 10.00 cm"), std::string::npos) << part;
        }
    }
}
