// Whole runs of the water-tightness check (type 35, DIN 1045-1; type 45,
// EN 1992-1-1) on the wall of examples/tankrc with a base reinforcement of
// 1.0 cm²/m in each layer: the least depth x_min of the compression zone
// in mm (member real 106 for DIN 1045-1, 110 for EN 1992-1-1; 0 takes
// 30 mm) raises the layers on the tension side until x reaches it. A depth
// that is no depth in mm (negative, or above 0 below 10 mm: 5 typed in cm
// for 50 mm, 0.05 in m), or one kept only at the other family's place while
// the check's own place holds 0 (which would take the 30 mm), is refused
// before any point is designed (5003).
#include "analysis/tests/frame_testutil.h"
#include "designrun/tests/viewerrows.h"
#include "designrun/tests/walljob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

// The wall of examples/tankrc (h 30 cm, axis distances 5 cm, C30/37, B500A)
// with the water-tightness check allowed (integer 75; EN 1992-1-1 also
// concrete 37, steel 38 and 39, the switch 74), base reinforcement 1.0
// cm²/m in each layer (reals 6 to 9), x_min at real 106 and 110 as given,
// and as its only check a water-tightness check of the type with the
// check data w0 0 (no bending design before), w1 2 (linear stress-strain
// line up to f_ck, E_cm), w2 1 (a section cracked through passes: the hoop
// in tension).
std::string job(int type, const std::string& din_depth, const std::string& en_depth)
{
    std::string job = read_file(fs::path(NOXA_SOURCE_DIR) / "examples" / "tankrc" / "TANKXXNX.EIN");
    std::vector<std::pair<int, std::string>> ints = {{75, "1"}};
    if (type == 45) ints.insert(ints.end(), {{37, "10"}, {38, "2"}, {39, "2"}, {74, "1"}});
    for (const auto& [place, value] : ints) EXPECT_TRUE(walljob::set_member_value(job, 0, place, value));
    for (int place : {6, 7, 8, 9}) EXPECT_TRUE(walljob::set_member_value(job, 1, place, "1.0"));
    EXPECT_TRUE(walljob::set_member_value(job, 1, 106, din_depth));
    EXPECT_TRUE(walljob::set_member_value(job, 1, 110, en_depth));
    const size_t from = job.find("#NACHWEISE\n"), to = job.find("2DETAILPOINTS");
    EXPECT_TRUE(from != std::string::npos && to != std::string::npos);
    job.replace(from, to - from,
                "#NACHWEISE\n 1\n " + std::to_string(type) +
                    " 0 1 1 'Dichtigkeit' 0\n 1.0 1.0\n 0 2 1 0 0 0 0\n 1 0 1 'Wasser' 0\n 1 1.0 1.0\n 1 -1\n 0\n");
    return job;
}

// Columns of a table row: value c k at 10 + k; 0 to 3 the totals a_s1o,
// a_s2o, a_s1u, a_s2u, 13 the least depth x of the station (mm). Forces:
// 3 n_l, 4 n_m, 5 m_l, 6 m_m.
const int C = 10;

// Hand values after the norm. DIN 1045-1 Table 9 for C30/37: f_cm = f_ck +
// 8 = 38 MN/m², E_c0m = 9500 f_cm^(1/3), E_cm = alpha_i E_c0m with alpha_i
// = 0.8 + 0.2 f_cm/88 = 0.8864: E_cm = 28309.4 MN/m²; B500A E_s 200000.
const double kEcm = 9500.0 * std::cbrt(38.0) * (0.8 + 0.2 * 38.0 / 88.0);
const double kAlpha = 200000.0 / kEcm;  // 7.0648
const double kB = 100.0, kH = 30.0, kAxis = 5.0;  // cm

// Depth x (mm) of the compression zone of the cracked section under a
// moment alone (N = 0), both materials linear: the tension layer A_t at d =
// h - 5 cm, the compression layer A_c at 5 cm; b x²/2 + alpha (A_t + A_c) x
// - alpha (A_t d + A_c 5) = 0.
double depth(double tension, double compression)
{
    const double p = kAlpha * (tension + compression), q = kAlpha * (tension * (kH - kAxis) + compression * kAxis);
    return 10.0 * (-p + std::sqrt(p * p + 2.0 * kB * q)) / kB;
}

// The least area of the tension layer for the depth x (mm), the
// compression layer A_c: A_t = (b x²/2 + alpha A_c (x - 5)) / (alpha (d - x)).
double least_area(double x_mm, double compression)
{
    const double x = x_mm / 10.0;
    return (kB * x * x / 2.0 + kAlpha * compression * (x - kAxis)) / (kAlpha * (kH - kAxis - x));
}

class WaterDepthRun : public frametest::ScratchDir {
protected:
    // Runs the job in a folder of its own; the exit code.
    int run(const std::string& name, const std::string& text)
    {
        folder = dir / name;
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", text);
        return run_in(folder, NOXA_EXE, {"TANK"});
    }
    std::string file(const char* name) { return read_file(folder / name); }
    fs::path folder;
};

}  // namespace

// The hand values of the rule: with 1.0 cm²/m in both layers the base
// (s = 0, n_l = 0, m_l = 22.35 kNm/m, the inner face u in tension) has x =
// 19.22 mm, less than the 30 mm required when none is given; x >= 30 mm
// needs a_s1u >= 2.804 cm²/m (a_s1o 1.0), x >= 50 mm (= 5 cm, the upper
// layer at the neutral axis) a_s1u >= b 5²/2 / (alpha 20) = 8.847 cm²/m.
// The check raises the layer to within a growth step of 1.1 above the
// least area; every station keeps x >= x_min or is cracked through (x = 0,
// the hoop in tension, which w2 = 1 lets pass).
TEST_F(WaterDepthRun, LeastDepthRaisesTheTensionLayerToTheHandValue)
{
    EXPECT_NEAR(kEcm, 28309.4, 0.05);
    EXPECT_NEAR(depth(1.0, 1.0), 19.22, 0.005);
    EXPECT_NEAR(least_area(30.0, 1.0), 2.8044, 0.00005);
    EXPECT_NEAR(least_area(50.0, 1.0), 1250.0 / (20.0 * kAlpha), 1e-9);
    EXPECT_NEAR(depth(least_area(30.0, 1.0), 1.0), 30.0, 1e-9);
    const struct {
        const char* given;   // real 106
        double required;     // mm
        const char* echo;    // the required depth in the detail text
    } cases[] = {{"0", 30.0, "30.0"}, {"30", 30.0, "30.0"}, {"50", 50.0, "50.0"}};
    std::string table30;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("x_min ") + c.given);
        ASSERT_EQ(run(std::string("x") + c.given, job(35, c.given, "0")), 0) << file("out.txt");
        EXPECT_EQ(0u, file("TANK.RTI").rfind("STAT 1\n", 0)) << file("TANK.RTI");
        EXPECT_NE(file("TANKNWLB.DAD").find(std::string("zul x\xCE\\min\xCEr = ") + c.echo + " mm"), std::string::npos);
        const std::vector<std::vector<double>> rows = viewer_rows(folder / "TANKN000.RVW");
        ASSERT_GT(rows.size(), 10u);
        for (const std::vector<double>& row : rows) {
            ASSERT_GT(row.size(), size_t(C + 13));
            const double x = row[size_t(C + 13)];
            EXPECT_TRUE(x >= c.required - 0.005 || x <= 0.0) << "x = " << x;
        }
        // The base: the meridian (n_l 0, m_l > 0) raises a_s1u alone; the
        // hoop there (n_m -0.01 kN/m, m_m > 0) a_s2u.
        const std::vector<double>& base = rows[0];
        ASSERT_EQ(base[3], 0.0);
        ASSERT_GT(base[5], 20.0);
        ASSERT_LT(std::fabs(base[4]), 0.1);
        const double least = least_area(c.required, 1.0);
        for (int layer : {2, 3}) {
            EXPECT_GE(base[size_t(C + layer)], least - 0.0005) << "layer " << layer;
            EXPECT_LE(base[size_t(C + layer)], 1.1 * least) << "layer " << layer;
        }
        EXPECT_DOUBLE_EQ(base[size_t(C + 0)], 1.0);
        EXPECT_DOUBLE_EQ(base[size_t(C + 1)], 1.0);
        // The station's x is the lesser of the two directions', by hand from
        // the areas the check gives (within 0.1 %: the section integrates the
        // compression zone over strips).
        const double hand = std::min(depth(base[size_t(C + 2)], 1.0), depth(base[size_t(C + 3)], 1.0));
        EXPECT_NEAR(base[size_t(C + 13)], hand, 1e-3 * hand);
        EXPECT_GE(base[size_t(C + 13)], c.required);
        // 0 is the 30 mm: the same tables as 30 given.
        if (c.required == 30.0) {
            if (table30.empty()) table30 = file("TANKN000.RVW");
            else EXPECT_EQ(file("TANKN000.RVW"), table30);
        }
    }
}

// A depth that is no depth in mm is refused before any point is designed,
// naming the place, the value, the allowed values and the unit; so is a
// depth kept only at the place of the other family.
TEST_F(WaterDepthRun, DepthThatIsNoDepthInMillimetresIsRefused)
{
    // No annex file: the German annex, whose x_min 0 takes 30 mm in both
    // families.
    const std::string outside = " liegt nicht in den erlaubten Werten 0, 10 und mehr (0 nimmt 30 mm; 5 cm oder 0.05 m "
                                "sind 50 mm).";
    const struct {
        const char* name;
        int type;
        const char* din;
        const char* en;
        std::string why;  // behind "Fehler: Nachweis 1 (Typ t), Stab 1: "
    } cases[] = {
        {"cm", 35, "5", "0", "Mindesth\x94he der Druckzone x_min in mm (Stelle 106 der Gleitkommazahlen) = 5" + outside},
        {"m", 35, "0.05", "0",
         "Mindesth\x94he der Druckzone x_min in mm (Stelle 106 der Gleitkommazahlen) = 0.05" + outside},
        {"negative", 35, "-30", "0",
         "Mindesth\x94he der Druckzone x_min in mm (Stelle 106 der Gleitkommazahlen) = -30" + outside},
        {"EN in cm", 45, "0", "3",
         "Mindesth\x94he der Druckzone x_min in mm (Stelle 110 der Gleitkommazahlen) = 3" + outside},
        {"EN check, DIN place", 45, "50", "0",
         "Mindesth\x94he der Druckzone x_min in mm an Stelle 110 der Gleitkommazahlen ist 0 (der Nachweis n\x84hme 30 "
         "mm, mit den empfohlenen Werten min(50 mm; 0,2 h)), an Stelle 106 steht 50 der DIN 1045-1: ein Nachweis der "
         "EN 1992-1-1 liest den Wert an Stelle 110."},
        {"DIN check, EN place", 35, "0", "40",
         "Mindesth\x94he der Druckzone x_min in mm an Stelle 106 der Gleitkommazahlen ist 0 (der Nachweis n\x84hme 30 "
         "mm), an Stelle 110 steht 40 der EN 1992-1-1: ein Nachweis der DIN 1045-1 liest den Wert an Stelle 106."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.name, job(c.type, c.din, c.en)), 3) << file("out.txt");
        EXPECT_EQ(0u, file("TANK.RTI").rfind("STAT 3\n", 0)) << file("TANK.RTI");
        // The error file holds the stop and its text, the design protocol the
        // same in one line.
        const std::string said = "Fehler: Nachweis 1 (Typ " + std::to_string(c.type) + "), Stab 1: " + c.why;
        EXPECT_EQ(file("TANK.ERF").rfind("#NO 5003\n#TX\n" + said + "\n", 0), 0u) << file("TANK.ERF");
        EXPECT_NE(file("TANKnw.erf").find("#NO 5003  " + said + "\n"), std::string::npos) << file("TANKnw.erf");
    }
    // The EN 1992-1-1 check with its depth at its own place (and another at
    // the DIN place) requires it: 50 mm.
    ASSERT_EQ(run("EN", job(45, "40", "50")), 0) << file("out.txt");
    EXPECT_EQ(0u, file("TANK.RTI").rfind("STAT 1\n", 0)) << file("TANK.RTI");
    EXPECT_NE(file("TANKNWLB.DAD").find("zul x\xCE\\min\xCEr = 50.0 mm"), std::string::npos);
    for (const std::vector<double>& row : viewer_rows(folder / "TANKN000.RVW")) {
        const double x = row[size_t(C + 13)];
        EXPECT_TRUE(x >= 50.0 - 0.005 || x <= 0.0) << "x = " << x;
    }
}

namespace {

// A tank wall (r 5 m, 6 m high, thickness h, clamped at the base) whose free
// top carries an edge moment of 40 kNm/m, under a water-tightness check of
// EN 1992-1-1 (type 45, w1 = 2: linear stress-strain line, E_cm; w2 = 1) on
// member 1: C30/37, B500A, axis distances 5 cm, no base reinforcement, x_min
// (real 110) as given, 0 unless named.
std::string edge_moment_job(double h, double x_min = 0.0)
{
    std::vector<int> ints = walljob::design_ints(10, false);
    ints[73] = 1;   // integer 74: the water-tightness check allowed (EN 1992)
    std::vector<double> reals(110, 0.0);
    for (int k = 0; k < 4; ++k) reals[size_t(k)] = 5.0;
    reals[109] = x_min;
    std::ostringstream o;
    o << "AUFT\n Behaelterwand unter Randmoment\nALLG\n 0 1 2\nKOOR\n 1  0.0  5.0  0.0  0.0\n"
         " 2  6.0  5.0  0.0  0.0\n -1\nFEST\n 1  -1.0  -1.0  -1.0\n -1\nSYST\n 1 'Wand'\n 1 2  "
      << h / 100.0 << ' ' << h / 100.0
      << "  0.0  0.0 0.0  0.0 0.0\n 0.2  3.0E7\n 0 20 0.05 0.0 0.0\n 0 10 0.10 0.0 0.0\n 0 10 0.20 0.0 0.0\n"
         " 0  8 0.25 0.0 0.0\n -1\nKNOT\n 2 1 0.0 0.0 40.0 0.0\n -1\nSCHLUSS \nPROG-ID\n 7W-NOXA Berechnung\n"
         " V2.00\nBEAMBEM_PROPS\n 1\n 1 0 0 2  6.0 "
      << h / 100.0 << ' ' << h / 100.0 << "  0.0 0.0 0.0 0.0\n"
      << walljob::member_block(ints, reals)
      << "GROUPS\n 0\nNACHWEISPUNKTE\n 0\n 1\n 1 6.0\n 0\n 0\nEINWIRK\n 1\n 1 1 0 0 'Randmoment'\n"
         "LOADCASES\n 1\n 1 0 1 0 'Randmoment'\n#NACHWEISE\n 1\n 45 0 1 1 'Dichtigkeit' 0\n 1.0 1.0\n"
         " 0 2 1 0 0 0 0\n 1 0 1 'Randmoment' 0\n 1 1.0 1.0\n 1 -1\n 0\n";
    return o.str();
}

}  // namespace

// x_min 0 of an EN 1992-1-1 check takes the value of its annex: with the
// recommended values the lesser of 50 mm and 0.2 h (EN 1992-3 7.3.1 (111)),
// said in the echo; the German annex (no annex file) keeps 30 mm. Hand
// values at the top edge (m_l = 40 kNm/m, n_l = 0, the layer on the tension
// side at d = h - 5 cm, no compression reinforcement: the upper layer lies
// at or inside the neutral axis and is 0): E_cm = 22000 (f_cm / 10)^0.3 =
// 32836.6 MN/m² (EN 1992-1-1 Table 3.1, f_cm = 38), alpha = E_s / E_cm =
// 6.0908, b x²/2 = alpha A_s (d - x): A_s = b x² / (2 alpha (d - x)).
// h 30 cm, x 50 mm: 2500 / (2 alpha 20) = 10.261 cm²/m; h 20 cm, x 0.2 h =
// 40 mm: 1600 / (2 alpha 11) = 11.941; h 30 cm, German annex, x 30 mm: 900 /
// (2 alpha 22) = 3.358. The check raises the layer within a growth step of
// 1.1 above the least area.
TEST_F(WaterDepthRun, EurocodeRecommendedDepthIsTheLesserOf50mmAndAFifthOfTheThickness)
{
    const double ecm = 22000.0 * std::pow(3.8, 0.3), alpha = 200000.0 / ecm;
    EXPECT_NEAR(ecm, 32836.6, 0.05);
    auto least = [&](double h, double x_mm) {
        const double x = x_mm / 10.0, d = h - kAxis;
        return kB * x * x / (2.0 * alpha * (d - x));
    };
    EXPECT_NEAR(least(30.0, 50.0), 10.261, 0.0005);
    EXPECT_NEAR(least(20.0, 40.0), 11.941, 0.0005);
    EXPECT_NEAR(least(30.0, 30.0), 3.358, 0.0005);
    const struct {
        const char* name;
        double h;
        bool recommended;
        double required;   // mm
        const char* echo;
    } cases[] = {
        {"recommended, h 30", 30.0, true, 50.0,
         "zul x\xCE\\min\xCEr = 50.0 mm\xCEr (nicht vorgegeben: min(50 mm; 0,2 h) nach EN 1992-3, 7.3.1 (111))"},
        {"recommended, h 20", 20.0, true, 40.0,
         "zul x\xCE\\min\xCEr = 40.0 mm\xCEr (nicht vorgegeben: min(50 mm; 0,2 h) nach EN 1992-3, 7.3.1 (111))"},
        {"German annex, h 30", 30.0, false, 30.0, "zul x\xCE\\min\xCEr = 30.0 mm\xCEr, durchgehender Riss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder = dir / c.name;
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", edge_moment_job(c.h));
        if (c.recommended)
            fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", folder / "TANK_EC2.NAD");
        ASSERT_EQ(run_in(folder, NOXA_EXE, {"TANK"}), 0) << file("out.txt");
        EXPECT_EQ(0u, file("TANK.RTI").rfind("STAT 1\n", 0)) << file("TANK.RTI") << file("TANKnw.erf");
        const std::string text = file("TANKNWLB.DAD");
        EXPECT_NE(text.find(c.echo), std::string::npos) << text;
        // The top edge: the tension layer of the meridian raised to the
        // hand value, the station's x at x_min.
        const std::vector<std::vector<double>> rows = viewer_rows(folder / "TANKN000.RVW");
        ASSERT_GT(rows.size(), 10u);
        const std::vector<double>& top = rows.back();
        ASSERT_GT(top.size(), size_t(C + 13));
        ASSERT_NEAR(std::fabs(top[5]), 40.0, 0.01);
        const double raised = std::max(top[size_t(C + 0)], top[size_t(C + 2)]);
        const double hand = least(c.h, c.required);
        EXPECT_GE(raised, hand - 0.0005);
        EXPECT_LE(raised, 1.1 * hand);
        EXPECT_GE(top[size_t(C + 13)], c.required - 0.005);
    }
}

// A depth typed in cm refused under EN 1992-1-1 names what 0 would take in
// that run: with the recommended values min(50 mm; 0,2 h) (the depth the
// test above designs for), under the German annex 30 mm.
TEST_F(WaterDepthRun, RefusedDepthNamesWhatZeroTakesUnderTheRunsAnnex)
{
    const std::string head = "Fehler: Nachweis 1 (Typ 45), Stab 1: Mindesth\x94he der Druckzone x_min in mm (Stelle 110 "
                             "der Gleitkommazahlen) = 5 liegt nicht in den erlaubten Werten 0, 10 und mehr (0 nimmt ";
    const struct {
        const char* name;
        bool recommended;
        const char* takes;
    } cases[] = {
        {"recommended, 5 typed in cm", true, "min(50 mm; 0,2 h)"},
        {"German annex, 5 typed in cm", false, "30 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder = dir / c.name;
        fs::create_directories(folder);
        write_file(folder / "PREFIX", "TANK\n");
        write_file(folder / "TANKXXNX.EIN", edge_moment_job(30.0, 5.0));
        if (c.recommended)
            fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankec/TANK_EC2.NAD", folder / "TANK_EC2.NAD");
        EXPECT_EQ(run_in(folder, NOXA_EXE, {"TANK"}), 3) << file("out.txt");
        EXPECT_EQ(0u, file("TANK.RTI").rfind("STAT 3\n", 0)) << file("TANK.RTI");
        const std::string said = head + c.takes + "; 5 cm oder 0.05 m sind 50 mm).";
        EXPECT_EQ(file("TANK.ERF").rfind("#NO 5003\n#TX\n" + said + "\n", 0), 0u) << file("TANK.ERF");
        EXPECT_NE(file("TANKnw.erf").find("#NO 5003  " + said + "\n"), std::string::npos) << file("TANKnw.erf");
    }
}
