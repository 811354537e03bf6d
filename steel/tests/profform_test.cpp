// Closed-form values against hand values (St. Venant series of the rectangle,
// round bar and tube, plate sums of a rolled I, Bredt for a hollow section),
// the shape models of the profile builder and the reader of stored sections
// of the cross-section program.
#include "steel/dwqb.h"
#include "steel/profsect.h"
#include "steel/qimport.h"

#include "platform/plat_test.h"
#include "steel/tests/modeller_stub.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(ClosedForm, RectangleTorsionSeries)
{
    // Table values of the St. Venant solution (k1 c a^3, I_T / W_T = k2 a).
    struct Case {
        double b, t, I_T, W_T;
    } const cases[] = {{1, 1, 0.14058, 0.20817}, {2, 1, 0.45736, 0.49176}, {1, 2, 0.45736, 0.49176}};
    for (const Case& c : cases) {
        double it = -1.0;
        const double wt = Calc_Rectangle_Torsion(c.b, c.t, &it);
        EXPECT_NEAR(it, c.I_T, 5e-5) << c.b << " x " << c.t;
        EXPECT_NEAR(wt, c.W_T, 5e-5) << c.b << " x " << c.t;
    }
    double it = 0.0;
    Calc_Rectangle_Torsion(10, 1, &it);
    EXPECT_NEAR(it, 3.12325, 5e-5);
    for (double side : {0.0, -1.0}) {
        it = 7.0;
        EXPECT_EQ(Calc_Rectangle_Torsion(side, 1.0, &it), 0.0);
        EXPECT_EQ(it, 0.0);
        EXPECT_EQ(Calc_Rectangle_Torsion(1.0, side, &it), 0.0);
    }
}

TEST(ClosedForm, RoundBarTubeAndRectangleLayout)
{
    double v[20];
    for (double& x : v) x = 9.0;
    const float bar[2] = {2.0f, 0.0f};
    EXPECT_EQ(Calc_Simple_Section_Values(4, bar, v, 20), 0);
    EXPECT_NEAR(v[0], kPi, 1e-12);
    EXPECT_NEAR(v[8], kPi / 4, 1e-12);
    EXPECT_NEAR(v[9], kPi / 4, 1e-12);
    EXPECT_NEAR(v[10], kPi / 2, 1e-12);
    EXPECT_NEAR(v[1], kPi / 2, 1e-12);   // I_T / R with R 1
    EXPECT_NEAR(v[6], 0.75 * kPi, 1e-12);
    EXPECT_NEAR(v[7], 0.75 * kPi, 1e-12);
    EXPECT_NEAR(v[2], kPi / 4, 1e-12);    // I / 1
    EXPECT_NEAR(v[3], -kPi / 4, 1e-12);
    for (int i = 17; i < 20; ++i) EXPECT_EQ(v[i], 0.0);

    const float tube[2] = {2.0f, 1.0f};
    Calc_Simple_Section_Values(4, tube, v, 17);
    EXPECT_NEAR(v[0], kPi * (1 - 0.25), 1e-12);
    EXPECT_NEAR(v[6], v[0] / 2, 1e-12);
    EXPECT_NEAR(v[8], kPi / 4 * (1 - 0.0625), 1e-12);

    // Rectangle 4 wide, 2 high: closed-form layout centred on the centroid.
    const float rect[2] = {4.0f, 2.0f};
    Calc_Simple_Section_Values(1, rect, v, 17);
    float C[17];
    Map_Simple_Section_Values(v, C);
    EXPECT_FLOAT_EQ(C[0], 8.0f);
    EXPECT_FLOAT_EQ(C[1], 4.0f * 8.0f / 12.0f);        // a t^3 / 12
    EXPECT_FLOAT_EQ(C[5], 64.0f * 2.0f / 12.0f);       // a^3 t / 12
    EXPECT_FLOAT_EQ(C[2], 8.0f / 3.0f);                // I_y / (t/2)
    EXPECT_FLOAT_EQ(C[3], -8.0f / 3.0f);
    EXPECT_FLOAT_EQ(C[4], 16.0f / 3.0f);               // 2A/3
    EXPECT_FLOAT_EQ(C[8], 16.0f / 3.0f);
    EXPECT_NEAR(C[10], 0.45736 * 16.0, 1e-3);         // 2 x 1 scaled by 2^4
    EXPECT_EQ(C[11], 0.0f);
    EXPECT_EQ(C[12], 0.0f);
    EXPECT_FLOAT_EQ(C[13], -2.0f);
    EXPECT_FLOAT_EQ(C[14], 2.0f);
    EXPECT_FLOAT_EQ(C[15], -1.0f);
    EXPECT_FLOAT_EQ(C[16], 1.0f);
}

TEST(ClosedForm, RolledConstants)
{
    double r[17];
    const float I[4] = {30.0f, 15.0f, 0.71f, 1.07f};
    ASSERT_EQ(Calc_Rolled_Section_Constants(1, I, 6, r), 1);
    EXPECT_EQ(r[0], 6.0);
    // Hand values: A = 2 b t + (h - 2t) s; I_y of the plates; I_z of the plates.
    const double h = 30, b = 15, s = 0.71, t = 1.07;
    const double A = 2 * b * t + (h - 2 * t) * s;
    const double Iy = (std::pow(h - 2 * t, 3) * s + 2 * t * t * t * b) / 12 + 2 * b * t * std::pow((h - t) / 2, 2);
    const double Iz = ((h - 2 * t) * s * s * s + 2 * t * b * b * b) / 12;
    EXPECT_NEAR(r[3], 51.881, 5e-4);
    EXPECT_NEAR(r[3], A, 1e-5);
    EXPECT_NEAR(r[8], 7998.99, 0.01);
    EXPECT_NEAR(r[8], Iy, 1e-3);
    EXPECT_NEAR(r[9], 602.71, 0.01);
    EXPECT_NEAR(r[9], Iz, 1e-3);
    EXPECT_NEAR(r[4], 0.0, 1e-9);
    EXPECT_NEAR(r[5], 0.0, 1e-9);
    EXPECT_NEAR(r[7], 0.0, 1e-12);
    EXPECT_NEAR(r[10], Iy / 15, 1e-3);
    EXPECT_NEAR(r[11], -Iy / 15, 1e-3);
    EXPECT_NEAR(r[12], Iz / 7.5, 1e-3);
    EXPECT_NEAR(r[6], 15.407, 5e-4);
    EXPECT_EQ(r[1], b);
    EXPECT_EQ(r[2], h);

    const float rhs[4] = {20.0f, 10.0f, 1.0f, 1.0f};
    ASSERT_EQ(Calc_Rolled_Section_Constants(4, rhs, 6, r), 1);
    EXPECT_NEAR(r[6], 2.0 * 81 * 361 / 28, 1e-9);   // Bredt: 2088.64
    EXPECT_NEAR(r[3], 200.0 - 18 * 8, 1e-9);
    EXPECT_NEAR(r[8], (10 * 8000.0 - 8 * 5832.0) / 12, 1e-6);

    const float tube[4] = {20.0f, 0.0f, 1.0f, 0.0f};
    ASSERT_EQ(Calc_Rolled_Section_Constants(7, tube, 6, r), 1);
    EXPECT_NEAR(r[6], 5401.97, 0.005);
    EXPECT_NEAR(r[3], kPi * (100 - 81), 1e-9);
    EXPECT_NEAR(r[8], (100 + 81) * r[3] / 4, 1e-9);

    // Angle 10 x 10 x 1: centroid and principal axes at 45 degrees.
    const float L[4] = {10.0f, 10.0f, 1.0f, 1.0f};
    ASSERT_EQ(Calc_Rolled_Section_Constants(5, L, 2, r), 1);
    EXPECT_EQ(r[0], 2.0);
    EXPECT_NEAR(r[3], 19.0, 1e-9);
    EXPECT_NEAR(std::fabs(r[7]), kPi / 4, 1e-9);

    for (int code : {0, 8, 9, 10, 11, 12}) {
        for (double& x : r) x = 5.0;
        EXPECT_EQ(Calc_Rolled_Section_Constants(code, I, 6, r), 0) << code;
        for (double x : r) EXPECT_EQ(x, 0.0) << code;
    }
}

// Node coordinates of the section record by number.
struct SavedModel {
    int n_nodes, n_lines;
    double y_min, y_max;
};
SavedModel saved()
{
    const DwqbSectionRecord& r = Get_DWQB_Model().section;
    SavedModel m{r.n_saved_nodes, r.n_saved_lines, 1e30, -1e30};
    for (int i = 0; i < r.n_saved_nodes; ++i) {
        m.y_min = std::fmin(m.y_min, r.saved_node_y[i]);
        m.y_max = std::fmax(m.y_max, r.saved_node_y[i]);
    }
    return m;
}

TEST(ShapeModels, ParametricAndNamed)
{
    Init_DWQB_Section_Record();
    // Z section, flange 10, web 1: overall width 2 * 10 - 1 = 19.
    float P[8] = {};
    char name[40];
    const float dz[8] = {20.0f, 10.0f, 1.0f, 1.0f};
    EXPECT_EQ(Get_Parametric_Profile_Values(6, P, dz, name), 4);
    EXPECT_EQ(P[1], 19.0f);
    EXPECT_STREQ(name, "Z-Querschnitt  ");
    ASSERT_EQ(Build_Parametric_Profile_Model(6, dz), 1);
    SavedModel m = saved();
    EXPECT_EQ(m.n_nodes, 4);
    EXPECT_EQ(m.n_lines, 3);
    EXPECT_NEAR(m.y_max - m.y_min, 19.0, 1e-6);

    // Angle without a flange thickness: t = s.
    const float dl[4] = {10.0f, 8.0f, 1.0f, 0.0f};
    ASSERT_EQ(Build_Parametric_Profile_Model(5, dl), 1);
    const DwqbSectionRecord& r = Get_DWQB_Model().section;
    EXPECT_EQ(r.saved_line_t[1], 1.0f);
    EXPECT_EQ(r.saved_node_z[1], -0.5f);

    // Box Q31 with b' 0: webs 0.001 inside the flange tips.
    const float dq[8] = {0.0f, 1.0f, 0.0f, 0.0f, 20.0f, 1.0f, 2.0f, 30.0f};
    EXPECT_EQ(Get_Parametric_Profile_Values(8, P, dq, name), 8);
    EXPECT_STREQ(name, "Q31");
    ASSERT_EQ(Build_Parametric_Profile_Model(8, dq), 1);
    EXPECT_EQ(r.n_saved_nodes, 10);
    EXPECT_EQ(r.n_saved_lines, 10);
    EXPECT_FLOAT_EQ(r.saved_node_y[1], 10.0f - 0.001f);
    EXPECT_FLOAT_EQ(r.saved_node_y[3], 0.001f - 10.0f);
    EXPECT_FLOAT_EQ(r.saved_line_t[2], 1.0f);   // web s = d7 / 2

    // Named "Q22..." without the profile manager: general I from the values.
    const float T[6] = {30.0f, 1.0f, 2.0f, 0.6f, 20.0f, 30.0f};
    ASSERT_EQ(Build_Named_Profile_Model("Q22 TEST", T), 1);
    EXPECT_EQ(r.n_saved_nodes, 6);
    m = saved();
    EXPECT_FLOAT_EQ(float(m.y_max - m.y_min), 30.0f);   // the wider lower flange
    EXPECT_FLOAT_EQ(r.saved_line_t[3], 2.0f);

    // Named I by its shape code: 6 nodes, 5 lines, web 2 -> 5 of thickness s.
    const float ipe[4] = {30.0f, 15.0f, 0.71f, 1.07f};
    ASSERT_EQ(Build_Named_Profile_Model("IPE 300", ipe), 1);
    EXPECT_EQ(r.n_saved_lines, 5);
    EXPECT_EQ(r.saved_line_start[2], 1);
    EXPECT_EQ(r.saved_line_end[2], 4);
    EXPECT_FLOAT_EQ(r.saved_line_t[2], 0.71f);
    EXPECT_EQ(Calc_DWQB_Result(), 0);
    // Centre-line model: A = 2 b t + (h - t) s.
    EXPECT_NEAR(Get_DWQB_Model().section.values.A, 2 * 15 * 1.07 + (30 - 1.07) * 0.71, 1e-4);

    // Round tube: 16 chords.
    const float ro[4] = {20.0f, 0.0f, 1.0f, 0.0f};
    ASSERT_EQ(Build_Named_Profile_Model("RO 200x10", ro), 1);
    EXPECT_EQ(r.n_saved_lines, 16);
    EXPECT_EQ(r.n_saved_nodes, 16);

    // A family without a model.
    EXPECT_EQ(Build_Named_Profile_Model("XYZ", ipe), 0);
    EXPECT_EQ(r.n_saved_nodes, 0);
}

// ---- Stored sections ------------------------------------------------------------------------

FILE* text_stream(const std::string& text)
{
    FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    return f;
}

std::string block(int nodes, int lines, const std::string& head = " 1\n'TEST'\n", const std::string& tail = "")
{
    std::string s = head + " " + std::to_string(nodes) + "\n";
    for (int i = 1; i <= nodes; ++i) s += ' ' + std::to_string(i) + " " + std::to_string(i) + ".0 0.5\n";
    s += ' ' + std::to_string(lines) + "\n";
    for (int i = 1; i <= lines; ++i)
        s += ' ' + std::to_string(i) + " " + std::to_string(1 + (i - 1) % nodes) + " " +
             std::to_string(1 + i % nodes) + " 0.8\n";
    return s + tail;
}

struct Reader {
    int32_t kinds[100], flags = 7;
    double geoms[900];
    std::string messages;
    int run(const std::string& text)
    {
        FILE* in = text_stream(text);
        FILE* msg = std::tmpfile();
        const int rc = Read_Sibling_Profile(in, msg, kinds, geoms, &flags);
        std::rewind(msg);
        char buf[200];
        messages.clear();
        while (std::fgets(buf, sizeof buf, msg)) messages += buf;
        std::fclose(in);
        std::fclose(msg);
        return rc;
    }
};

TEST(StoredSection, LimitsNameAndNodes)
{
    Init_DWQB_Section_Record();
    const DwqbSectionRecord& r = Get_DWQB_Model().section;
    Reader rd;
    ASSERT_EQ(rd.run(block(100, 100)), 0);
    EXPECT_EQ(r.n_saved_nodes, 100);
    EXPECT_EQ(r.n_saved_lines, 100);
    EXPECT_EQ(rd.flags, 0);
    EXPECT_STREQ(r.name, "TEST");
    EXPECT_EQ(r.saved_line_start[99], 99);
    EXPECT_EQ(r.saved_line_end[99], 0);
    EXPECT_EQ(rd.geoms[9 * 5], 0.8f);
    EXPECT_EQ(rd.geoms[9 * 5 + 1], 0.8f);
    EXPECT_EQ(rd.kinds[5], 0);

    EXPECT_EQ(rd.run(block(101, 1)), 1);
    EXPECT_EQ(rd.messages, " Es sind zuviele Knoten im 7W-BVOK-Profil vorhanden.\n");
    EXPECT_EQ(r.n_saved_nodes, 0);
    EXPECT_EQ(rd.run(block(3, 101)), 1);
    EXPECT_EQ(rd.messages, " Es sind zuviele Kanten im 7W-BVOK-Profil vorhanden.\n");

    // Octal kind, a 30-character name cut to 27, no closing apostrophe.
    ASSERT_EQ(rd.run(block(2, 1, " 010\n  x'ABCDEFGHIJKLMNOPQRSTUVWXYZ1234'\n")), 0);
    EXPECT_EQ(r.profile[0], 8);
    EXPECT_STREQ(r.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1");
    ASSERT_EQ(rd.run(block(2, 1, " 0x10 0\n'open name\n")), 0);
    EXPECT_EQ(r.profile[0], 16);
    EXPECT_STREQ(r.name, "open name");

    // A line naming a node that is not there fails the whole block.
    EXPECT_EQ(rd.run(" 1\n'X'\n 2\n 1 0 0\n 2 1 0\n 1\n 1 1 7 0.5\n"), 1);
    EXPECT_EQ(r.n_saved_lines, 0);
    // A short node line, an empty first line.
    EXPECT_EQ(rd.run(" 1\n'X'\n 2\n 1 0 0\n 2 1\n"), 1);
    EXPECT_EQ(rd.run("\n"), 1);
    EXPECT_STREQ(r.name, " ??????");

    // Extension switched on in the block but the modeller link off: the
    // block ends after the lines and no value is taken.
    ASSERT_EQ(rd.run(block(2, 1, " 1 1\n'E'\n", " 1\n 2 0 0 0 0.8 0.8 0.3 0 0 0 0 0 0\n 4 9.5\n")), 0);
    EXPECT_EQ(r.flags, 0u);
    EXPECT_EQ(rd.kinds[0], 0);
}

// The extension needs the modeller link, which also switches the plastic
// services on for the process: run in a child.
TEST(StoredSection, ExtensionWithModeller)
{
    char tmpl[] = "/tmp/profformXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    install_section_modeller(tmpl);
    EXPECT_EXIT(
        {
            Enable_Section_Modeller_Link();
            Init_DWQB_Section_Record();
            const DwqbSectionRecord& r = Get_DWQB_Model().section;
            Reader rd;
            bool ok = Section_Modeller_Available() == 1;
            const std::string curved = " 1\n 2 0 0 0 0.8 0.6 0.3 0 0 0 0 0 0\n";
            ok = ok && rd.run(block(2, 1, " 1 1\n'E'\n", curved + " 4 9.5\n")) == 0;
            ok = ok && r.flags == Flag_IT_Given && r.values.I_T == 9.5 && rd.kinds[0] == 2 &&
                 rd.geoms[1] == 0.6 && rd.geoms[2] == 0.3;
            ok = ok && r.values.I_w == 0.0;
            ok = ok && rd.run(block(2, 1, " 1 1\n'E'\n", curved + " 8 1.5 77\n")) == 0;
            ok = ok && r.flags == Flag_Iw_Given && r.values.I_w == 77.0;
            ok = ok && rd.run(block(2, 1, " 1 1\n'E'\n", curved + " 32 1 2 3 4 5 6 7\n")) == 0;
            ok = ok && r.flags == 0u;
            ok = ok && rd.run(block(2, 1, " 1 1\n'E'\n", curved + " 36 1 2 3 4 5 6 7 8\n")) == 0;
            ok = ok && r.flags == (Flag_IT_Given | Flag_Shear_Centre_Given) && r.values.y_M == 4.0 &&
                 r.values.z_M == 5.0 && r.values.omega_centroid == 3.0 && r.values.wagner == 6.0 &&
                 r.values.int_omega_z == 7.0 && r.values.int_omega_y == 8.0;
            // A curved record with too few numbers fails.
            ok = ok && rd.run(block(2, 1, " 1 1\n'E'\n", " 1\n 2 0 0 0 0.8\n 0\n")) == 1;
            // A line of thickness 0 takes its thickness from its curved
            // record; without one, or with thicknesses 0 there, it is no
            // plate: its line is named.
            const std::string unthick = " 1 1\n'E'\n 2\n 1 1.0 0.5\n 2 2.0 0.5\n 2\n 1 1 2 0\n 2 2 1 0\n";
            const std::string arc = " 2 0 0 0 0.8 0.6 0.3 0 0 0 0 0 0\n";
            ok = ok && rd.run(unthick + " 2\n" + arc + arc + " 0\n") == 0 && rd.geoms[9] == 0.8;
            ok = ok && rd.run(unthick + " 1\n" + arc + " 0\n") == 1 &&
                 rd.messages == " Lesefehler im 7W-BVOK-Profil 'E', Zeile 8: \" 2 2 1 0\"\n";
            ok = ok && rd.run(unthick + " 2\n" + arc + " 2 0 0 0 0 0 0.3 0 0 0 0 0 0\n 0\n") == 1 &&
                 rd.messages == " Lesefehler im 7W-BVOK-Profil 'E', Zeile 11: \" 2 0 0 0 0 0 0.3 0 0 0 0 0 0\"\n";
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
}

}  // namespace
