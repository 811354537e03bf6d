// Values at points of a line: the six-point polynomial (its nodes and s^5),
// points of straight and arc lines, unit shear and warping values by hand,
// and the extreme scans over the part tree.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(DwqbSixPoints, PassesThroughItsNodesAndReproducesQuintics)
{
    const double d[4] = {1, 2, 3, 4};
    const double at[6][2] = {{-1, 0}, {-0.6, 1}, {-0.2, 2}, {0.2, 3}, {0.6, 4}, {1, 0}};
    for (auto [s, f] : at)
        EXPECT_NEAR(Interpolate_DWQB_Six_Points(d, 0, 0, s), f, 1e-12) << s;
    const double none[4] = {0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(Interpolate_DWQB_Six_Points(none, 2, 4, 0), 3);
    // f = s^5: the deviations from the chord s are s^5 - s at the nodes.
    double q[4];
    const double nodes[4] = {-0.6, -0.2, 0.2, 0.6};
    for (int i = 0; i < 4; ++i)
        q[i] = std::pow(nodes[i], 5) - nodes[i];
    for (double s : {-0.9, -0.35, 0.3, 0.77})
        EXPECT_NEAR(Interpolate_DWQB_Six_Points(q, -1, 1, s), std::pow(s, 5), 1e-12) << s;
}

class DwqbPoint : public DwqbModelTest {
protected:
    DwqbLineResult r{};
    void TearDown() override
    {
        m.part_values = nullptr;
        m.shear_centre = nullptr;
        m.result.root = nullptr;
        DwqbModelTest::TearDown();
    }
};

TEST_F(DwqbPoint, PointsOfStraightAndArcLines)
{
    DwqbLineGeometry g{};
    Calc_Line_Geometry(2, 1, 8, 9, 0, 1, 1, 0.001, &g);
    double y, z;
    Calc_DWQB_Line_Point(&g, &z, &y, 0.5);
    EXPECT_NEAR(y, 6.5, 1e-12);
    EXPECT_NEAR(z, 7.0, 1e-12);
    // Half circle of radius 5 about the origin from (-5, 0) to (5, 0),
    // bulging to the left of its chord (+z).
    Calc_Line_Geometry(-5, 0, 5, 0, 5, 1, 1, 0.001, &g);
    Calc_DWQB_Line_Point(&g, &z, &y, 0.0);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_NEAR(z, 5.0, 1e-12);
    Calc_DWQB_Line_Point(&g, &z, &y, -0.5);
    EXPECT_NEAR(y, -5 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(z, 5 * std::sqrt(0.5), 1e-12);
    Calc_DWQB_Line_Point(nullptr, &z, &y, 0.3);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
}

TEST_F(DwqbPoint, ShearValuesTurnedAndAsStresses)
{
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DwqbLine* l = Add_DWQB_Line_Const(1, 1, 2, 2.0);
    l->length = 10;
    l->result = &r;
    r.q_y_start = 1;
    r.q_y_end = 3;
    r.q_z_start = 4;
    r.q_z_end = 4;
    r.cell_flow_start = 0.5;
    r.values[DWQB_SLOT_IT_OPEN] = 8;
    double out[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(Calc_DWQB_Line_Shear_Point(l, 0, out, 0.0, 0.0, 0), 1);
    EXPECT_DOUBLE_EQ(out[0], 2);
    EXPECT_DOUBLE_EQ(out[1], 4);
    EXPECT_DOUBLE_EQ(out[2], 0.5);
    EXPECT_DOUBLE_EQ(out[4], 0.5);
    EXPECT_EQ(out[3], 0.0);   // no part tree: no torsion value

    // Torsion constant 30 + 10 of the root.
    DwqbPart root{};
    root.values[DWQB_SLOT_IT_OPEN] = 30;
    root.values[DWQB_SLOT_IT_CELLS] = 10;
    m.result.root = &root;
    // A quarter turn: (q_y, q_z) -> (q_z, -q_y); as stresses / t = 2.
    Calc_DWQB_Line_Shear_Point(l, 0, out, 0.0, kPi / 2, 1);
    EXPECT_NEAR(out[0], 2, 1e-12);
    EXPECT_NEAR(out[1], -1, 1e-12);
    EXPECT_DOUBLE_EQ(out[2], 0.25);
    EXPECT_DOUBLE_EQ(out[3], 2.0 / 40);   // t / I_T
    Calc_DWQB_Line_Shear_Point(l, 0, out, 0.0, 0.0, 0);
    EXPECT_DOUBLE_EQ(out[3], 8.0 / (40 * 10));   // share / (I_T L)
    // Kind 1 adds the principal angle.
    DwqbPartSectionValues pv{};
    pv.alpha = kPi / 2;
    m.part_values = &pv;
    Calc_DWQB_Line_Shear_Point(l, 1, out, 0.0, 0.0, 0);
    EXPECT_NEAR(out[0], 4, 1e-12);
    EXPECT_NEAR(out[1], -2, 1e-12);

    // Zero thickness: 1/t is not written.
    l->t_start = l->t_end = 0.0;
    out[4] = 7.0;
    Calc_DWQB_Line_Shear_Point(l, 0, out, 0.0, 0.0, 0);
    EXPECT_EQ(out[4], 7.0);
}

TEST_F(DwqbPoint, WarpingValuesAboutAMovedPole)
{
    // Line (0, 2) -> (10, 2), ordinate 0 at its start about the origin:
    // omega = -20 lambda, -10 at its middle (5, 2).
    Add_DWQB_Node(1, 0, 2);
    Add_DWQB_Node(2, 10, 2);
    DwqbLine* l = Add_DWQB_Line_Const(1, 1, 2, 1.0);
    l->length = 10;
    l->result = &r;
    r.stat_omega[5] = 50;   // S_w linear 0 -> 50
    double out[5] = {};
    // About R = (1, 3): -2 at the start, + (z_R - 2)(5 - 0) = 3 at the middle.
    EXPECT_EQ(Calc_DWQB_Line_Warping_Point(l, 0, out, 0.0, 1, 3, 0), 1);
    EXPECT_NEAR(out[0], 3, 1e-12);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_NEAR(out[3], 25, 1e-12);
    EXPECT_EQ(out[4], 1);
    // Kind 2 moves the pole by the shear centre; with stresses / I_w.
    DwqbShearCentre sc{};
    sc.y_M = 1;
    sc.z_M = 3;
    sc.I_w = 100;
    m.shear_centre = &sc;
    Calc_DWQB_Line_Warping_Point(l, 2, out, 0.0, 0, 0, 0);
    EXPECT_NEAR(out[0], 3, 1e-12);
    Calc_DWQB_Line_Warping_Point(l, 0, out, 0.0, 0, 0, 1);
    EXPECT_NEAR(out[0], 0.03, 1e-14);
    EXPECT_NEAR(out[3], 25, 1e-12);
    // Kind 1 moves it by the centroid of the part values.
    DwqbPartSectionValues pv{};
    pv.y_s = 1;
    pv.z_s = 3;
    m.part_values = &pv;
    Calc_DWQB_Line_Warping_Point(l, 1, out, 0.0, 0, 0, 0);
    EXPECT_NEAR(out[0], 3, 1e-12);
}

TEST_F(DwqbPoint, ExtremeScansOverThePartTree)
{
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DwqbLine* l = Add_DWQB_Line_Const(1, 1, 2, 2.0);
    l->length = 10;
    testing::internal::CaptureStdout();
    _Winged_Edge_Structure();
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->mark = n->degree;
    ASSERT_EQ(_Init_Result_Buffer(), 0);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(l->result, nullptr);
    // q_y = 1 - s^2: its maximum 1 lies at s = 0.
    DwqbLineResult& b = *l->result;
    const double dev[4] = {0.64, 0.96, 0.96, 0.64};
    std::copy(dev, dev + 4, b.q_y_dev);
    double lo[5], hi[5];
    EXPECT_EQ(Calc_DWQB_Shear_Extremes(0, 1, lo, 0.0, hi, 0), 1);   // 11 points
    EXPECT_NEAR(hi[0], 1.0, 1e-12);
    EXPECT_NEAR(lo[0], 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(hi[4], 0.5);
    Calc_DWQB_Shear_Extremes(0, 2, lo, 0.0, hi, 0);   // the ends only
    EXPECT_NEAR(hi[0], 0.0, 1e-12);
    Calc_DWQB_Shear_Extremes(0, 3, lo, 0.0, hi, 1);   // -1, 0, 1 as stresses
    EXPECT_NEAR(hi[0], 0.5, 1e-12);

    // Zero thickness: the record is cleared per point, the stresses are 0.
    l->t_start = l->t_end = 0.0;
    Calc_DWQB_Shear_Extremes(0, 3, lo, 0.0, hi, 1);
    EXPECT_EQ(hi[0], 0.0);
    EXPECT_EQ(hi[4], 0.0);

    // A child without line adds zeros to the extremes seen so far.
    DwqbExtremeScan scan{};
    scan.n_points = 3;
    scan.started = 1;
    scan.min[0] = 2;
    scan.max[0] = 5;
    scan.min[1] = -3;
    scan.max[1] = -1;
    Scan_DWQB_Line_Shear_Extremes(nullptr, 1, &scan);
    EXPECT_EQ(scan.min[0], 0.0);
    EXPECT_EQ(scan.max[0], 5.0);
    EXPECT_EQ(scan.min[1], -3.0);
    EXPECT_EQ(scan.max[1], 0.0);
}

}  // namespace
