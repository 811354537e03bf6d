// Outline triangulation: subdivision counts, the zones of a straight line,
// the area the triangles cover against the outline area, node coefficients
// against the section values of an I section and the node stresses.
#include "steel/dwqbtri.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;

class DwqbTriangulationTest : public DwqbOutlineModelTest {
protected:
    DwqbTriangulation* tri = nullptr;
    void TearDown() override
    {
        Free_DWQB_Outline_Triangulation(tri);
        DwqbOutlineModelTest::TearDown();
    }
    // An empty triangulation record of the test's own.
    DwqbTriangulation* empty()
    {
        tri = static_cast<DwqbTriangulation*>(std::calloc(1, sizeof(DwqbTriangulation)));
        return tri;
    }
    static double area(const DwqbTriangulation* t, const TriTriangle& tr)
    {
        const TriNode &a = t->nodes[tr.node[0]], &b = t->nodes[tr.node[1]], &c = t->nodes[tr.node[2]];
        return 0.5 * ((b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z));
    }
    // Sum of the triangle areas; every triangle must turn the same way.
    static double covered(const DwqbTriangulation* t)
    {
        double sum = 0.0;
        int positive = 0, negative = 0;
        for (int i = 0; i < t->n_triangles; ++i) {
            const double a = area(t, t->triangles[i]);
            sum += a;
            positive += a > 1e-12;
            negative += a < -1e-12;
        }
        EXPECT_TRUE(positive == 0 || negative == 0) << positive << " " << negative;
        return std::fabs(sum);
    }
};

TEST_F(DwqbTriangulationTest, SubdivisionLevels)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    calc();
    const TriEvaluation eval{1, 0, 0, 1, 0, 2, 0, 0};
    const DwqbOutlinePiece* face = &m.first_line->outline[2];
    for (int level : {2, 3}) {
        Free_DWQB_Outline_Triangulation(tri);
        empty();
        const int a = Add_Tri_Node_On_Edge(tri, 0, 1, face, -1.0, &eval);
        const int b = Add_Tri_Node_On_Edge(tri, 0, 1, face, 1.0, &eval);
        const int c = Add_Tri_Node_At_Line_Point(tri, 0, 1, m.first_line, 0.0, 0.0, &eval);
        ASSERT_EQ(c, 2);
        ASSERT_EQ(Add_Tri_Triangle_Subdivided(tri, 0, 1, a, b, c, level, &eval), 1);
        EXPECT_EQ(tri->n_triangles, level == 2 ? 4 : 9);
        EXPECT_EQ(tri->n_nodes - 3, level == 2 ? 6 : 10);
        // Parent: (0, -0.5), (10, -0.5), (5, 0): area 2.5, turned the same way.
        EXPECT_NEAR(covered(tri), 2.5, 1e-12);
        EXPECT_GT(area(tri, tri->triangles[0]), 0.0);
        for (int i = 0; i < tri->n_nodes; ++i)
            EXPECT_EQ(tri->nodes[i].index, i);
    }
}

TEST_F(DwqbTriangulationTest, StripsOfAFlatBar)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    calc();
    const TriEvaluation eval{1, 0, 0, 1, 0, 2, 0, 0};
    const DwqbOutlinePiece* o = m.first_line->outline;
    // Straight faces with the end-zone limits (1, 10): one row of four.
    empty();
    int32_t e[6] = {-1, -1, -1, -1, -1, -1};
    ASSERT_EQ(Calc_Tri_Strip(m.first_line, 0, 1, tri, &eval, e, &o[2], &o[7], 1, 10, 1), 1);
    EXPECT_EQ(tri->n_triangles, 4);
    EXPECT_EQ(tri->n_nodes, 6);
    EXPECT_NEAR(covered(tri), 10.0, 1e-9);
    EXPECT_NEAR(tri->nodes[e[TRI_C0]].y, 0.0, 1e-12);
    EXPECT_NEAR(tri->nodes[e[TRI_C1]].y, 10.0, 1e-12);
    EXPECT_NEAR(tri->nodes[e[TRI_C1]].z, 0.0, 1e-12);
    // Side B missing: its given ends stand in; S = E leaves the first triangle out.
    Free_DWQB_Outline_Triangulation(tri);
    empty();
    const int corner = Add_Tri_Node_On_Edge(tri, 0, 1, &o[9], -1.0, &eval);   // (0, 0.5)
    int32_t f[6] = {-1, -1, corner, corner, -1, -1};
    ASSERT_EQ(Calc_Tri_Strip(m.first_line, 0, 1, tri, &eval, f, &o[2], nullptr, 2, 10, 1), 1);
    // Rows 1, 2: two triangles on side A each, then (c1, E, c0) and (E, c1, c2).
    EXPECT_EQ(tri->n_triangles, 6);
    // A missing edge without its ends fails.
    int32_t g[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(Calc_Tri_Strip(m.first_line, 0, 1, tri, &eval, g, &o[2], nullptr, 1, 10, 1), 0);
}

TEST_F(DwqbTriangulationTest, DriverCoversTheOutlines)
{
    // Flat bar: square free ends have no corner pieces, so the middle zone
    // runs from spoke to spoke in 10 rows: 40 triangles, 3 + 9 x 3 + 3 nodes.
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    calc();
    tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->n_triangles, 40);
    EXPECT_EQ(tri->n_nodes, 33);
    EXPECT_NEAR(covered(tri), 10.0, 1e-9);
    Free_DWQB_Outline_Triangulation(tri);
    TriOptions opt = kTriDefaultOptions;
    opt.level = 3;
    tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, &opt);
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->n_triangles, 360);
    EXPECT_NEAR(covered(tri), 10.0, 1e-9);
    Free_DWQB_Outline_Triangulation(tri);
    tri = nullptr;

    // I section h 30, b 20: the lines' outlines partition the section,
    // A = 2 x 20 x 1 + 28 x 0.6 = 56.8.
    Reset_DWQB_Model();
    m.section.flags = Flag_Outline_Analysis;
    build_dwqb_i_section();
    calc();
    tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
    ASSERT_NE(tri, nullptr);
    EXPECT_NEAR(covered(tri), 56.8, 1e-9);
    Free_DWQB_Outline_Triangulation(tri);
    tri = nullptr;

    // L of two plates 10 x 1 with a fillet of radius 2 inside: curved corner
    // pieces give end zones of several rows, the spokes of the square outer
    // corner reach past the node (line parameter 1.1) and no triangle folds.
    Reset_DWQB_Model();
    m.section.flags = Flag_Outline_Analysis;
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Node(3, 10, 10);
    const double v1[9] = {1, 1, 0, 0, 0, 0, 0, 2, 0};
    const double v2[9] = {1, 1, 0, 0, 0, 2, 0, 0, 0};
    Add_DWQB_Line(1, 0, 1, 2, v1);
    Add_DWQB_Line(2, 0, 2, 3, v2);
    calc();
    tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
    ASSERT_NE(tri, nullptr);
    // Each line holds half of the fillet (r 2, pi/4) as a corner of 20
    // segments: the analysis integrates it with 40 chords, the end zone
    // takes min(10, 20) rows, 10 chords. A chord set of n over the angle
    // theta differs from the arc by r^2/2 (theta - n sin(theta/n)).
    auto d = [](int n) { return 2.0 * (kPi / 4 - n * std::sin(kPi / 4 / n)); };
    EXPECT_NEAR(covered(tri), std::fabs(Get_DWQB_Accumulators().values.A) + 2.0 * (d(10) - d(40)), 1e-9);
    EXPECT_GT(tri->n_triangles, 80);
}

TEST_F(DwqbTriangulationTest, WeldSeamsAndModelsWithoutOutlines)
{
    // Two plates in a row, the second a weld seam (kind 1).
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Node(3, 20, 0);
    Add_DWQB_Line_Const(1, 1, 2, 1.0);
    const double v[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    Add_DWQB_Line(2, DWQB_NO_OUTLINE, 2, 3, v);
    calc();
    tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr);
    ASSERT_NE(tri, nullptr);
    ASSERT_GT(tri->n_triangles, 0);
    for (int i = 0; i < tri->n_triangles; ++i)
        EXPECT_EQ(tri->triangles[i].line_number, 1);
    Free_DWQB_Outline_Triangulation(tri);
    TriOptions opt = kTriDefaultOptions;
    opt.flags = 1;
    tri = Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, &opt);
    ASSERT_NE(tri, nullptr);
    int seam = 0;
    for (int i = 0; i < tri->n_triangles; ++i)
        seam += tri->triangles[i].line_number == 2;
    EXPECT_GT(seam, 0);
    for (int i = 0; i < tri->n_nodes; ++i)
        if (tri->nodes[i].line_number == 2) {
            EXPECT_EQ(tri->nodes[i].c_N, 0.0);   // a seam carries no normal stress
        }
    Free_DWQB_Outline_Triangulation(tri);
    tri = nullptr;
    // A model whose outlines were never built: no triangulation.
    Reset_DWQB_Model();
    m.section.flags = Flag_Outline_Analysis;
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    EXPECT_EQ(Calc_DWQB_Outline_Triangulation(1, 0, 0, 1, 0, 2, 0, 0, nullptr), nullptr);
}

TEST_F(DwqbTriangulationTest, PointCoefficientsOfAnISection)
{
    build_dwqb_i_section();
    calc();
    // Outline values: I_1 = I_y = (20 x 30^3 - 19.4 x 28^3) / 12, I_2 = I_z =
    // 2 x 20^3 / 12 + 28 x 0.6^3 / 12, A = 56.8, centroid (0, 0), alpha 0.
    const double I1 = (20.0 * 27000.0 - 19.4 * 21952.0) / 12.0;
    const double I2 = 2.0 * 8000.0 / 12.0 + 28.0 * 0.216 / 12.0;
    const double A = 56.8;
    TriPointResult r;
    const TriEvaluation centroid{1, 0, 0, 1, 0, 2, 0, 0};
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(1, -10, -15, 0, &centroid, &r), 1);
    EXPECT_NEAR(r.c_N, 1.0 / A, 1e-9);
    EXPECT_NEAR(r.c_My, -15.0 / I1, 1e-9);
    EXPECT_NEAR(r.c_Mz, 10.0 / I2, 1e-9);
    EXPECT_NEAR(r.xi, -1.0, 1e-12);
    EXPECT_NEAR(std::fabs(r.eta), 1.0, 1e-12);
    EXPECT_NEAR(r.t, 1.0, 1e-12);
    // N acting 5 below the centroid: sigma = N/A + N 5 zeta / I_1 under the
    // sign convention of the force point, c_N = 1/A - e_zeta c_My.
    const TriEvaluation below{1, 0, 5, 1, 0, 2, 0, 0};
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(1, -10, -15, 0, &below, &r), 1);
    EXPECT_NEAR(r.c_N, 1.0 / A + 5.0 * 15.0 / I1, 1e-9);
    // Moment axes turned by 90 degrees in the input system.
    const TriEvaluation turned{1, 0, 0, 0, kPi / 2, 2, 0, 0};
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(1, -10, -15, 0, &turned, &r), 1);
    EXPECT_NEAR(r.c_My, 10.0 / I2, 1e-9);
    EXPECT_NEAR(r.c_Mz, 15.0 / I1, 1e-9);
    // Web middle: shear stress of unit V_z = V S / (I t) of the centre lines,
    // S = 20 x 14.5 + 0.6 x 14.5^2 / 2 = 353.075, I = 9629.45.
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(5, 0, 0, 0, &centroid, &r), 1);
    EXPECT_NEAR(std::fabs(r.c_Vz), 353.075 / 9629.45 / 0.6, 1e-6);
    EXPECT_NEAR(r.c_Vy, 0.0, 1e-9);
    // A prescribed I_T replaces the open-wall torsion: at the web face t / I_T.
    m.calc_flags |= Flag_IT_Given;
    m.given.I_T = 100.0;
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(5, 0.3, 0, TRI_SKIP_NORMAL, &centroid, &r), 1);
    EXPECT_NEAR(std::fabs(r.c_T), 0.6 / 100.0, 1e-12);
    EXPECT_EQ(r.c_N, 0.0);
    // Flange tip: warping normal stress per unit bimoment omega / I_w, with
    // omega = 10 x 14.5 and I_w = 1333.33 x 29^2 / 4 (centre lines).
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(1, -10, -14.5, 0, &centroid, &r), 1);
    EXPECT_NEAR(std::fabs(r.omega), 145.0, 1e-6);
    m.calc_flags |= Flag_Iw_Given;
    m.given.I_w = 1000.0;
    ASSERT_EQ(Calc_DWQB_Point_Coefficients(1, -10, -14.5, 0, &centroid, &r), 1);
    EXPECT_NEAR(r.c_Mw, r.omega / 1000.0, 1e-12);
    EXPECT_EQ(Calc_DWQB_Point_Coefficients(99, 0, 0, 0, &centroid, &r), 0);
}

TEST_F(DwqbTriangulationTest, NodeStresses)
{
    TriNode n{};
    n.c_T = 1.0;
    const NodeStressForces F{0, 0, 0, 0, 0, 1.0, 0, 0};
    double out[3] = {7, 7, 7};
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&n, &F, out), 1);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 1.0);
    EXPECT_NEAR(out[2], std::sqrt(3.0), 1e-15);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(nullptr, &F, out), 0);
    EXPECT_EQ(out[0], 0.0);   // untouched

    // sigma = 2 N + 3 M_w, tau = 4 V_y over three nodes of two lines.
    TriNode list[3]{};
    const double cN[3] = {1, -2, 0.5}, cVy[3] = {0.5, 0, -1};
    for (int i = 0; i < 3; ++i) {
        list[i].c_N = cN[i];
        list[i].c_Vy = cVy[i];
        list[i].line_position = i == 2;
        list[i].line_number = i == 2 ? 7 : 3;
    }
    const NodeStressForces G{2, 0, 0, 4, 0, 0, 0, 0};
    double lo[3], hi[3];
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(list, 3, &G, lo, hi), 1);
    EXPECT_EQ(lo[0], -4.0);
    EXPECT_EQ(hi[0], 2.0);
    EXPECT_EQ(lo[1], -4.0);
    EXPECT_EQ(hi[1], 2.0);
    EXPECT_NEAR(lo[2], std::sqrt(4.0 + 12.0), 1e-12);     // node 0: sigma 2, tau 2
    EXPECT_NEAR(hi[2], std::sqrt(1.0 + 48.0), 1e-12);     // node 2: sigma 1, tau -4
    DwqbTriangulation t{3, 0, list, nullptr, 3, 0};
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(&t, 7, &G, lo, hi), 1);
    EXPECT_EQ(lo[0], 1.0);
    EXPECT_EQ(hi[1], -4.0);
    ASSERT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses_MinMax(&t, 0, &G, lo, hi), 1);
    EXPECT_EQ(lo[0], -4.0);
    EXPECT_EQ(hi[0], 2.0);
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(&t, 99, &G, lo, hi), 0);
    EXPECT_EQ(hi[2], 0.0);
    // Nodes counted but not given: one message naming how many, not one per node.
    DwqbTriangulation hollow{3, 0, nullptr, nullptr, 0, 0};
    const struct {
        const char* what;
        std::function<int()> scan;
        const char* message;
    } missing[] = {
        {"list", [&] { return Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(nullptr, 2, &G, lo, hi); },
         "Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses: keine Knotenliste für 2 Knoten\n"},
        {"line", [&] { return Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(&hollow, 7, &G, lo, hi); },
         "Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses: keine Knotenliste für 3 Knoten\n"},
    };
    for (const auto& m : missing) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(m.scan(), 0) << m.what;
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), m.message) << m.what;
    }
    EXPECT_EQ(Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(list, 3, nullptr, lo, hi), 0);
    EXPECT_EQ(lo[0], 0.0);
}

}  // namespace

namespace {

using DwqbLineScans = DwqbOutlineModelTest;

TEST_F(DwqbLineScans, ExtremesOfAnISection)
{
    build_dwqb_i_section();
    calc();
    const double I1 = (20.0 * 27000.0 - 19.4 * 21952.0) / 12.0;
    const double I2 = 2.0 * 8000.0 / 12.0 + 28.0 * 0.216 / 12.0;
    double lo[5], hi[5];
    ASSERT_EQ(Calc_DWQB_Outline_Stress_Extremes(1, 0, 0, 1, 0, lo, hi), 1);
    EXPECT_NEAR(lo[0], 1.0 / 56.8, 1e-12);
    EXPECT_NEAR(hi[0], 1.0 / 56.8, 1e-12);
    EXPECT_NEAR(hi[1], 15.0 / I1, 1e-9);   // outer fibres at z = +-15
    EXPECT_NEAR(lo[1], -15.0 / I1, 1e-9);
    EXPECT_NEAR(hi[2], 10.0 / I2, 1e-9);
    // Web middle: flow 353.075 / 9629.45 of unit V_z, the stress / 0.6.
    const double q = 353.075 / 9629.45;
    ASSERT_EQ(Calc_DWQB_Shear_Flow_Extremes(1, 0, 0.0, lo, hi), 1);
    EXPECT_NEAR(std::max(std::fabs(lo[1]), std::fabs(hi[1])), q, 1e-9);
    ASSERT_EQ(Calc_DWQB_Shear_Stress_Extremes(1, 0, 0.0, lo, hi), 1);
    EXPECT_NEAR(std::max(std::fabs(lo[1]), std::fabs(hi[1])), q / 0.6, 1e-9);
    double v[5];
    ASSERT_EQ(Calc_DWQB_Line_Shear_Values(5, 1, 0.0, 0.0, 0, v), 1);
    EXPECT_NEAR(std::fabs(v[1]), q, 1e-9);
    EXPECT_EQ(Calc_DWQB_Line_Shear_Values(99, 1, 0.0, 0.0, 0, v), 0);
    // Warping ordinates about the shear centre: +-10 x 14.5 at the flange tips.
    ASSERT_EQ(Calc_DWQB_Warping_Flow_Extremes(2, 0, 0.0, 0.0, lo, hi), 1);
    EXPECT_NEAR(hi[0], 145.0, 1e-6);
    EXPECT_NEAR(lo[0], -145.0, 1e-6);
    ASSERT_EQ(Calc_DWQB_Line_Warping_Values(1, 2, -1.0, 0.0, 0.0, 0, v), 1);
    EXPECT_NEAR(std::fabs(v[0]), 145.0, 1e-6);
    ASSERT_EQ(Calc_DWQB_Warping_Stress_Extremes(2, 0, 0.0, 0.0, lo, hi), 1);
    EXPECT_NEAR(hi[0], 145.0 / (1333.0 + 1.0 / 3.0) / (29.0 * 29.0 / 4.0), 1e-9);
}

}  // namespace
