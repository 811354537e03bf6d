// Section model and rolled outlines: shear areas of catalogue profiles after
// EN 1993-1-1 6.2.6(3) against hand values, the plate models by type letter
// (counts, sloped flanges, the channel rule), the four-arc ellipse against
// the ellipse and the tangent condition, outlines twice, the drawing
// settings, a round bar by name, a plate drawn into a box, and the cuts at
// joints left out of the drawing.
#include "steel/profcat.h"
#include "steel/profgeom.h"
#include "steel/secmodel.h"
#include "steel/secregion.h"
#include "catalogue_file.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture for tests that touch process-wide state: the platform draw log and settings, the section
// model's drawing colours and the loaded catalogue. All three are reset before and after a test,
// so a ruler switched off or a catalogue read from a temporary directory does not reach the next
// one. The platform is reset first in SetUp and last in TearDown, enclosing the other two.
class SecModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_SecModel_Settings();
        Reset_Profile_Catalogue();
    }
    void TearDown() override
    {
        Reset_SecModel_Settings();
        Reset_Profile_Catalogue();
        plat_test_reset();
    }
};

// Record with letter D and type 1 in centimetres. The checks below show the indices: 0 height, 1
// width, 2 web thickness, 3 flange thickness, 4 area, 26 root radius. It is returned by value, so
// a test can alter its copy freely.
ProfilDataRecord ipe300()
{
    return profile_record('D', 1, {{0, 30.0f}, {1, 15.0f}, {2, 0.71f}, {3, 1.07f}, {4, 53.8f}, {26, 1.5f}});
}

TEST_F(SecModelTest, ShearAreasByProfileType)
{
    double w, y, z;
    ProfilDataRecord ipe = ipe300();
    ASSERT_EQ(ProfGeom_ShearAreas(&ipe, &w, &y, &z), 1);
    EXPECT_NEAR(w, 0.71 * (30 - 2 * 1.07), 1e-5);            // 19.78
    EXPECT_NEAR(y, 2 * 15 * 1.07, 1e-5);                     // 32.10
    // A - 2 b t_f + (t_w + 2r) t_f, where 2r = 3.0: 53.8 - 32.1 + 3.71 * 1.07 = 25.6697. The
    // tolerances are far wider than double rounding because the record holds floats.
    EXPECT_NEAR(z, 53.8 - 32.1 + (0.71 + 3.0) * 1.07, 1e-4);  // 25.6697
    EXPECT_NEAR(z, 25.6697, 1e-4);

    // UPN 200 (channel group): A - 2 b t_f + (t_w + r) t_f.
    ProfilDataRecord upn = profile_record('U', 15, {{0, 20}, {1, 7.5f}, {2, 0.85f}, {3, 1.15f}, {4, 32.2f}, {26, 1.15f}});
    ASSERT_EQ(ProfGeom_ShearAreas(&upn, &w, &y, &z), 1);
    // With 2 b t_f = 2 * 7.5 * 1.15 = 17.25 and t_w + r = 0.85 + 1.15 = 2.0 the result is 17.25.
    // The radius counts once here, against twice for the I.
    EXPECT_NEAR(z, 32.2 - 17.25 + 2.0 * 1.15, 1e-4);
    // T group: A - b t_f + (t_w + 2r) t_f / 2, web t_w (h - t_f).
    ProfilDataRecord t = profile_record('T', 19, {{0, 10}, {1, 10}, {2, 1.1f}, {3, 1.1f}, {4, 20.9f}, {26, 1.0f}});
    ASSERT_EQ(ProfGeom_ShearAreas(&t, &w, &y, &z), 1);
    EXPECT_NEAR(w, 1.1 * 8.9, 1e-5);
    EXPECT_NEAR(z, 20.9 - 11.0 + 3.1 * 0.55, 1e-5);
    // Circular hollow: 2A / pi both ways; rectangular hollow: A b/(b+h), A h/(b+h).
    ProfilDataRecord chs = profile_record('K', 24, {{0, 16.83f}, {2, 0.5f}, {4, 25.6f}});
    ASSERT_EQ(ProfGeom_ShearAreas(&chs, &w, &y, &z), 1);
    EXPECT_NEAR(y, 0.63662 * 25.6, 1e-4);
    EXPECT_NEAR(z, y, 1e-12);
    // A tube has no separate web, so the web area is exactly zero while both shear areas are set.
    EXPECT_EQ(w, 0.0);
    ProfilDataRecord rhs = profile_record('R', 26, {{0, 20}, {1, 10}, {2, 0.5f}, {4, 28.4f}});
    ASSERT_EQ(ProfGeom_ShearAreas(&rhs, &w, &y, &z), 1);
    // The area is shared out in proportion to the sides, 9.467 and 18.933, and the two parts add
    // up to the full 28.4.
    EXPECT_NEAR(y, 28.4 * 10 / 30, 1e-5);
    EXPECT_NEAR(z, 28.4 * 20 / 30, 1e-5);
    // Angles take value 3 as the leg thickness.
    ProfilDataRecord l = profile_record('L', 32, {{0, 10}, {1, 6}, {2, 9}, {3, 0.8f}});
    ASSERT_EQ(ProfGeom_ShearAreas(&l, &w, &y, &z), 1);
    // Leg times thickness: 6 * 0.8 and 10 * 0.8. Value 2 is set to 9 so that reading it as the
    // thickness would give 54 and 90 and fail here.
    EXPECT_NEAR(y, 4.8, 1e-5);
    EXPECT_NEAR(z, 8.0, 1e-5);

    // The type number alone changes, and with it the result. Type 30 is accepted with zero areas,
    // type 61 is refused with 0. Presetting the outputs to 5 shows that they are overwritten in
    // both cases, so a caller never keeps stale areas.
    ProfilDataRecord none = ipe;
    none.type_number = 30;
    w = y = z = 5;
    EXPECT_EQ(ProfGeom_ShearAreas(&none, &w, &y, &z), 1);
    EXPECT_EQ(w + y + z, 0.0);
    none.type_number = 61;
    w = y = z = 5;
    EXPECT_EQ(ProfGeom_ShearAreas(&none, &w, &y, &z), 0);
    EXPECT_EQ(w + y + z, 0.0);
    EXPECT_EQ(ProfGeom_ShearAreas(nullptr, &w, &y, &z), 0);
}

TEST_F(SecModelTest, PlateModelCountsByLetter)
{
    // In a connected model, as many elements as nodes means a closed loop (E, K, R), and one
    // element fewer means an open section. D has 6 nodes because each flange is split into two
    // halves at the web.
    const struct {
        int letter, nodes, elements;
    } cases[] = {{'D', 6, 5}, {'E', 4, 4}, {'F', 2, 1}, {'K', 2, 2}, {'L', 3, 2},
                 {'R', 4, 4}, {'T', 4, 3}, {'U', 4, 3}, {'Z', 4, 3}};
    for (const auto& c : cases) {
        // Type number and dimensions stay the same for all letters, so the letter alone selects
        // the plate layout.
        ProfilDataRecord r = profile_record(c.letter, 1, {{0, 30}, {1, 15}, {2, 0.7f}, {3, 1.1f}});
        SecModel* m = ProfGeom_BuildOutline(&r);
        ASSERT_NE(m, nullptr) << (char)c.letter;
        EXPECT_EQ(m->n_nodes, c.nodes) << (char)c.letter;
        EXPECT_EQ(m->n_elements, c.elements) << (char)c.letter;
        SecModel_Free(m);
    }
    ProfilDataRecord o = profile_record('O', 1, {{0, 20}});
    EXPECT_EQ(ProfGeom_BuildOutline(&o), nullptr);
    EXPECT_EQ(ProfGeom_BuildOutline(nullptr), nullptr);
}

TEST_F(SecModelTest, SlopedFlangesOfAnIAndTheChannelRule)
{
    const double b = 10, tf = 1.0;
    ProfilDataRecord d = profile_record('D', 1, {{0, 20}, {1, 10}, {2, 0.6f}, {3, 1.0f}, {26, 1.0f}, {27, 0.5f}, {37, 14}});
    SecModel* m = ProfGeom_BuildOutline(&d);
    ASSERT_NE(m, nullptr);
    // The outer flange face is level and the inner one slopes by 14 percent (value 37), so the
    // centre line between them leans by half the angle, about 3.98 degrees.
    const double phi = 0.5 * std::atan(0.14);
    const double deg = phi * 180.0 / M_PI;
    EXPECT_NEAR(m->elements[0]->angle_start, deg, 1e-12);   // 0 -> 1
    // The sign follows the direction of the element: both halves of a flange run towards the web,
    // from opposite sides, so their angles are opposite.
    EXPECT_NEAR(m->elements[1]->angle_start, -deg, 1e-12);  // 2 -> 1
    EXPECT_NEAR(m->elements[3]->angle_start, -deg, 1e-12);  // 3 -> 4
    EXPECT_NEAR(m->elements[4]->angle_start, deg, 1e-12);   // 5 -> 4
    // The nominal thickness applies at b/4 from the tip, halfway along the half flange of 5. The
    // centre line is therefore 2.5 * tan(phi) = 0.174 lower at the tip and higher at the web:
    // 0.326 and 0.674.
    const double z_tip = tf / 2 - b / 4 * std::tan(phi), z_web = tf / 2 + b / 4 * std::tan(phi);
    EXPECT_NEAR(m->nodes[0]->z, z_tip, 1e-12);
    EXPECT_NEAR(m->nodes[1]->z, z_web, 1e-12);
    EXPECT_NEAR(m->nodes[4]->z, 20 - z_web, 1e-12);
    // Thickness is measured square to the leaning centre line. From the node to the level outer
    // face that is z_tip / cos(phi), and the inner face lies equally far on the other side.
    EXPECT_NEAR(m->elements[0]->t_start, 2 * z_tip / std::cos(phi), 1e-12);
    EXPECT_GT(m->elements[0]->t_end, m->elements[0]->t_start);
    // Two flange halves and the web meet at this node.
    EXPECT_EQ(m->nodes[1]->use_count, 3);
    EXPECT_EQ(m->elements[0]->r_end_right, 1.0);   // root radius at the web
    EXPECT_EQ(m->elements[0]->r_start_right, 0.5);  // toe radius
    SecModel_Free(m);

    // Channel type 15: h 300 -> rho = (b/2)/L_f; h 300.5 -> rho = 0.5.
    const double bu = 100, tw = 10, tfu = 16;
    // Flange centre line from the tip to the middle of the web: 100 - 5 = 95.
    const double lf = bu - tw / 2;
    const double phiu = 0.5 * std::atan(0.08);
    // Both heights are exact as floats, so 300 falls precisely on the limit and belongs to the
    // lower case.
    for (const double h : {300.0, 300.5}) {
        ProfilDataRecord u = profile_record('U', 15, {{0, (float)h}, {1, 100}, {2, 10}, {3, 16}, {37, 8}});
        SecModel* mu = ProfGeom_BuildOutline(&u);
        ASSERT_NE(mu, nullptr);
        // Share of the flange length between the tip and the point of nominal thickness: 50/95 =
        // 0.526 up to h 300, 0.5 above. The tip node then lies at 8 - 50 * 0.03994 = 6.003 or 8 -
        // 47.5 * 0.03994 = 6.103.
        const double rho = h > 300 ? 0.5 : (bu / 2) / lf;
        EXPECT_NEAR(mu->nodes[0]->z, tfu / 2 - rho * lf * std::tan(phiu), 1e-9) << h;
        EXPECT_NEAR(mu->nodes[1]->z, tfu / 2 + (1 - rho) * lf * std::tan(phiu), 1e-9) << h;
        EXPECT_NEAR(mu->nodes[1]->y, lf, 1e-12);
        EXPECT_NEAR(mu->elements[2]->angle_end, phiu * 180 / M_PI, 1e-9);
        SecModel_Free(mu);
    }
}

TEST_F(SecModelTest, FourArcEllipse)
{
    // Both orientations, a very slender ellipse and one close to a circle, where the two radii
    // nearly agree.
    for (const auto& ab : std::vector<std::pair<double, double>>{{10, 5}, {5, 10}, {100, 1}, {7, 6.9}}) {
        const double A = ab.first, B = ab.second;
        double c, o, ry, rz;
        Solve_Four_Arc_Ellipse(A, B, &c, &o, &ry, &rz);
        EXPECT_NEAR(c * c / (B * B) + o * o / (A * A), 1.0, 1e-9) << A << " " << B;
        EXPECT_DOUBLE_EQ(ry, B - c);
        EXPECT_DOUBLE_EQ(rz, A - o);
        // Centres: (0, A - R1) through (0, A), (B - R2, 0) through (B, 0).
        const double R1 = (c * c + (A - o) * (A - o)) / (2 * (A - o));
        // An arc with its centre on the axis, passing through the vertex and the joint (c, o), has
        // radius (d^2 + e^2) / (2e), with e the distance from the vertex along the axis and d the
        // distance across it.
        const double R2 = (o * o + (B - c) * (B - c)) / (2 * (B - c));
        EXPECT_NEAR(std::hypot(c, o - (A - R1)), R1, 1e-9 * R1);
        EXPECT_NEAR(std::hypot(c - (B - R2), o), R2, 1e-9 * R2);
        // Common tangent: both centres on the normal through (c, o).
        const double cross = c * o - (o - (A - R1)) * (c - (B - R2));
        // Dividing by both radii turns the cross product into the sine of the angle between them,
        // so one tolerance serves all sizes.
        EXPECT_NEAR(cross / (R1 * R2), 0.0, 1e-9) << A << " " << B;
    }
    double c, o, ry, rz;
    Solve_Four_Arc_Ellipse(5, 5, &c, &o, &ry, &rz);
    EXPECT_NEAR(c * c + o * o, 25.0, 1e-12);
    // A zero semi-axis has no solution; all four outputs are cleared, replacing the values of the
    // circle before.
    Solve_Four_Arc_Ellipse(0, 5, &c, &o, &ry, &rz);
    EXPECT_EQ(c + o + ry + rz, 0.0);
}

// Plate along y from the origin with constant thickness t. The zero after the node numbers keeps
// it straight. The caller frees the model.
SecModel* one_plate(double length, double t)
{
    SecModel* m = SecModel_New(2, 1);
    SecModel_SetNode(m, 0, 0, 0);
    SecModel_SetNode(m, 1, length, 0);
    SecModel_SetElement(m, 0, 0, 1, 0, t, t, 0, 0, 0, 0, 0, 0);
    return m;
}

TEST_F(SecModelTest, SettersOutlinesTwiceAndBadInput)
{
    SecModel* m = one_plate(20, 2);
    // Index 2 is one past the last node. The calls below likewise try an element index, an end
    // node and a negative start node out of range.
    EXPECT_EQ(SecModel_SetNode(m, 2, 0, 0), 0);
    EXPECT_EQ(SecModel_SetNode(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(SecModel_SetElement(m, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(SecModel_SetElement(m, 0, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(SecModel_SetElement(m, 0, -1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0), 0);
    // The refused calls on element 0 must not count its nodes again, or this would exceed 1.
    EXPECT_EQ(m->nodes[0]->use_count, 1);

    testing::internal::CaptureStdout();
    SecModel_ToOutline(m);
    // Copied out because the second conversion may rewrite the element's arrays. Converting again
    // must replace the points, not append to them.
    const std::vector<double> y1(m->elements[0]->py, m->elements[0]->py + m->elements[0]->n);
    SecModel_ToOutline(m);
    testing::internal::GetCapturedStdout();
    ASSERT_GE(m->elements[0]->n, 4);
    EXPECT_EQ(std::vector<double>(m->elements[0]->py, m->elements[0]->py + m->elements[0]->n), y1);
    EXPECT_DOUBLE_EQ(m->y_min, 0.0);
    EXPECT_DOUBLE_EQ(m->y_max, 20.0);
    EXPECT_DOUBLE_EQ(m->z_min, -1.0);
    EXPECT_DOUBLE_EQ(m->z_max, 1.0);
    EXPECT_EQ(SecModel_Free(m), 0);
    EXPECT_EQ(SecModel_Free(nullptr), 0);

    // A zero-length element gets no points and does not stop the others.
    SecModel* z = SecModel_New(3, 2);
    SecModel_SetNode(z, 0, 0, 0);
    SecModel_SetNode(z, 1, 10, 0);
    // Same place as node 1, which gives element 1 its zero length.
    SecModel_SetNode(z, 2, 10, 0);
    SecModel_SetElement(z, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0);
    SecModel_SetElement(z, 1, 1, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0);
    testing::internal::CaptureStdout();
    SecModel_ToOutline(z);
    testing::internal::GetCapturedStdout();
    EXPECT_GE(z->elements[0]->n, 4);
    EXPECT_EQ(z->elements[1]->n, 0);
    SecModel_Free(z);
}

TEST_F(SecModelTest, PlateDrawnIntoABoxAndDefaultColours)
{
    SecModel* m = one_plate(20, 2);
    testing::internal::CaptureStdout();
    SecModel_Draw(m, 100, 100, 500, 200);  // s = min(400/20, 100/2) = 20
    testing::internal::GetCapturedStdout();
    // The plate is 400 x 40 pixels at this scale and sits at the top left of the box, not in its
    // middle. The viewport adds 20 pixels on every side: 80 to 520 across, 80 to 160 down.
    EXPECT_EQ(plat_draw_log_find("Set_Lineal_Viewport", "17 80 80 520 160"), 1);
    const PlatLineal l = plat_lineal();
    ASSERT_NE(l.y_to_x, nullptr);
    EXPECT_EQ(l.y_to_x(0.0), 500);  // y runs to the left
    EXPECT_EQ(l.y_to_x(20.0), 100);
    // z runs downwards from z_min = -1 at the top edge: 100 + 20 * 2 = 140.
    EXPECT_EQ(l.z_to_y(1.0), 140);
    EXPECT_DOUBLE_EQ(l.x_to_y(300), 10.0);
    EXPECT_DOUBLE_EQ(l.y_to_z(120), 0.0);
    const int fill = Nearest_RGB_Color(129, 157, 186);
    // The blank after the number keeps a colour such as 1 from matching 12.
    EXPECT_EQ(plat_draw_log_find("pxFill", ("c=" + std::to_string(fill) + " ").c_str()), 1);
    // A free plate keeps every edge of its outline.
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=0 "), m->elements[0]->n);

    // Defaults for all four colours, ruler off.
    EXPECT_EQ(SecModel_SetDrawColors(SECMODEL_DEFAULT_COLOUR, SECMODEL_DEFAULT_COLOUR, 0, SECMODEL_DEFAULT_COLOUR,
                                     SECMODEL_DEFAULT_COLOUR),
              0);
    // Without this the viewport and fill of the first drawing would still be counted below.
    plat_draw_log_clear();
    testing::internal::CaptureStdout();
    SecModel_Show(m, 100, 100, 500, 200);
    SecModel_Show(nullptr, 100, 100, 500, 200);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(plat_draw_log_find("Set_Lineal", nullptr), 0);
    EXPECT_EQ(plat_draw_log_find("pxFill", ("c=" + std::to_string(fill) + " ").c_str()), 1);
    SecModel_Free(m);
}

// Reads the file from its start, whatever the write position, and strips the newlines. A line over
// 255 characters would come back in pieces. The file stays open for the caller to close.
std::vector<std::string> lines_of(FILE* f)
{
    std::rewind(f);
    std::vector<std::string> out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string s(buf);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        out.push_back(s);
    }
    return out;
}

TEST_F(SecModelTest, PlotLeavesOutTheCutsAtAJoint)
{
    // An L of two plates joined at node 1.
    SecModel* m = SecModel_New(3, 2);
    SecModel_SetNode(m, 0, 0, 0);
    SecModel_SetNode(m, 1, 10, 0);
    SecModel_SetNode(m, 2, 10, 10);
    SecModel_SetElement(m, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0);
    SecModel_SetElement(m, 1, 1, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0);
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    testing::internal::CaptureStdout();
    ASSERT_EQ(SecModel_WritePlot(f, m, 0, 0, 100, 100), 0);
    testing::internal::GetCapturedStdout();
    const std::vector<std::string> lines = lines_of(f);
    std::fclose(f);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 4 2");
    EXPECT_EQ(lines[1], " 20 0");
    EXPECT_EQ(lines[2], " 61");
    EXPECT_EQ(lines[3], " 50 79 133 162");
    // Node 1 in plot coordinates: s = 100/10.5 (extents 10.5 x 10.5).
    const double s = 100.0 / (m->y_max - m->y_min);
    char joint[64];
    // Both axes are mirrored: 9.5238 * (10.5 - 10) = 4.761905 and 9.5238 * (10 - 0) = 95.238095.
    // The leading blank lets the text equal a whole point line and also match either end of an
    // edge line.
    std::snprintf(joint, sizeof joint, " %f %f", s * (m->y_max - 10.0), s * (m->z_max - 0.0));
    int edges = 0, points = 0, at_joint = 0;
    for (const std::string& l : lines) {
        if (l.rfind("1 ", 0) == 0) {
            ++edges;
            if (l.find(joint) != std::string::npos) ++at_joint;
        } else if (l == joint) {
            ++points;
        }
    }
    EXPECT_GE(points, 2);  // both outlines pass through the joint
    EXPECT_EQ(at_joint, 0);
    // The fill outlines keep their joint points, while the edges touching the joint are not drawn,
    // so fewer edges than points remain.
    EXPECT_LT(edges, m->elements[0]->n + m->elements[1]->n);
    SecModel_Free(m);
}

TEST_F(SecModelTest, RoundBarByNameIsASixtyGon)
{
    // mkdtemp overwrites the six X in place, so this must be a writable array.
    char tmpl[] = "/tmp/secmodel_testXXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    plat_setenv_kbz("DATA", dir.c_str());
    std::vector<float> v(39, 0.0f);
    v[0] = 20.0f;
    write_catalogue_file(dir / "ProfilData.bin", {{9, "RD 20", "", 61, 0, v}});
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Profile_WritePlot(f, "RD 20", 0, 0, 40, 40), 0);
    const std::vector<std::string> lines = lines_of(f);
    std::fclose(f);
    // File header, 6 lines before the points, 60 points, 3 lines before the edges, 60 edges: 130
    // lines, with the points starting at index 7.
    ASSERT_EQ(lines.size(), 1u + 6u + 60u + 3u + 60u);
    EXPECT_EQ(lines[0], " 4 2");
    EXPECT_EQ(lines[6], " 18 60");
    EXPECT_EQ(lines[7], " 0.000000 20.000000");   // point 0 at (r, 0): x = 0, y = 20
    // Points are 6 degrees apart, so point 15 is at 90 degrees. With s = 40/20 = 2 and r = 10, x =
    // 2 * (10 - 0) = 20 and y = 2 * (10 - 10) = 0.
    EXPECT_EQ(lines[7 + 15], " 20.000000 0.000000");  // point 15 at (0, r)
    EXPECT_EQ(lines.back().rfind("1 ", 0), 0u);
    plat_draw_log_clear();
    Profile_Draw("RD 20", 10, 10, 210, 110);  // s = min(200, 100)/20 = 5
    EXPECT_EQ(plat_draw_log_find("pxFill", "60"), 1);
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=0 "), 60);
    // The bar covers 100 x 100 pixels from (10, 10). The margin is again 20 pixels although the
    // scale is now 5, so it does not grow with the scale.
    EXPECT_EQ(plat_draw_log_find("Set_Lineal_Viewport", "17 -10 -10 130 130"), 1);
    Profile_Draw("RD 25", 10, 10, 210, 110);  // unknown: nothing
    fs::remove_all(dir);
}

} // namespace
