// Section values of the thin-walled model against hand values of plates,
// polygons, arcs, an I section, a channel, a box and an angle.
#include "steel/dwqb.h"
#include "steel/tests/dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const double kPi = std::acos(-1.0);

class DwqbSectionTest : public DwqbModelTest {
protected:
    void SetUp() override
    {
        DwqbModelTest::SetUp();
        m.calc_flags = 0;
        m.outline_mode = 0;
        m.part_values = nullptr;
    }
    DwqbSectionValues& v = m.section.values;
    void calc()
    {
        prepare_dwqb_centre_line();
        Calc_DWQB_Section_Values();
    }
};

// Triangle and an offset rectangle summed edge by edge (counter-clockwise).
TEST(DwqbEdgeIntegrals, PolygonMomentsByHand)
{
    struct Case {
        std::vector<std::pair<double, double>> pts;
        double expect[10];
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {0, 1}}, {0.5, 1.0 / 6, 1.0 / 6, 1.0 / 12, 1.0 / 24, 1.0 / 12, 1.0 / 20, 1.0 / 60, 1.0 / 60, 1.0 / 20}},
        // y in [1, 3], z in [1, 2]: products of the one-dimensional integrals.
        {{{1, 1}, {3, 1}, {3, 2}, {1, 2}}, {2, 4, 3, 26.0 / 3, 6, 14.0 / 3, 20, 13, 28.0 / 3, 7.5}},
    };
    for (const Case& c : cases) {
        OutlineMoments o = {};
        int first = 0;
        const size_t n = c.pts.size();
        for (size_t i = 0; i < n; ++i)
            Add_Outline_Edge_Values(&o, &first, c.pts[i].first, c.pts[i].second, c.pts[(i + 1) % n].first,
                                    c.pts[(i + 1) % n].second);
        for (int k = 0; k < 10; ++k)
            EXPECT_NEAR(o.m[k], c.expect[k], 1e-12) << "moment " << k;
        EXPECT_EQ(first, 1);
    }
    // The box: a first edge running backwards still opens it the right way round.
    OutlineMoments o = {};
    int first = 0;
    Add_Outline_Edge_Values(&o, &first, 3, 2, 1, 1);
    Add_Outline_Edge_Values(&o, &first, 1, 1, 0.5, 4);
    EXPECT_DOUBLE_EQ(o.y_min, 0.5);
    EXPECT_DOUBLE_EQ(o.y_max, 3);
    EXPECT_DOUBLE_EQ(o.z_min, 1);
    EXPECT_DOUBLE_EQ(o.z_max, 4);
    // Single kernels: y^3 = D/20 (y0^3 + y0^2 y1 + y0 y1^2 + y1^3).
    EXPECT_NEAR(Calc_Edge_Moment_Y3(2, 1, -1, 3), 7.0 / 20 * (8 - 4 + 2 - 1), 1e-12);
    EXPECT_DOUBLE_EQ(Calc_Edge_Moment(0, 2, 1, -1, 3), 3.5);
}

TEST(DwqbEdgeIntegrals, ShearConstantProbeReportsJumpAndStillAdds)
{
    ShearConstantProbe p = {};
    p.line = 7;
    p.parameter = 0.25;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Apply_Init_Line_Shear_Constants(0, 0, 1, 0, -1, 0, &p), 1);
    EXPECT_EQ(Apply_Init_Line_Shear_Constants(1, 0, 0, 1, 0, 1, &p), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    Apply_Init_Line_Shear_Constants(0.5, 1, 0, 0, 1, 2, &p);   // starts 0.5 away from (0, 1)
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Apply_Init_Line_Shear_Constants(7, 0.25): Sprung (5.00e-01)\n"
              "    vor (1.00: 0.50,1.00) --> (2.00: 0.00,0.00)\n");
    // Triangle (0,0),(1,0),(0,1) plus the sliver (0,1),(0.5,1): area 0.5 + 0.
    EXPECT_NEAR(p.A, 0.5, 1e-12);
    EXPECT_NEAR(p.int_y, 1.0 / 6, 1e-12);
    EXPECT_DOUBLE_EQ(p.last_y, 0);
}

TEST(DwqbStrip, RectangleMomentsTimesTwelve)
{
    double zz, yy, yz;
    // Plate 10 x 2 along y: 12 * 10 * 8 / 12, 12 * 2 * 1000 / 3, 0.
    Calc_Strip_Moments(&zz, &yy, &yz, 0, 10, 0, 0, 2);
    EXPECT_NEAR(zz, 80, 1e-9);
    EXPECT_NEAR(yy, 8000, 1e-9);
    EXPECT_NEAR(yz, 0, 1e-9);
    // Reversed direction and shifted to (5, 3): Steiner terms of A = 20.
    Calc_Strip_Moments(&zz, &yy, &yz, 15, 5, 3, 3, 2);
    EXPECT_NEAR(zz, 80 + 12 * 20 * 9, 1e-9);
    EXPECT_NEAR(yy, 12 * (2 * (15 * 15 * 15 - 125) / 3.0), 1e-8);
    EXPECT_NEAR(yz, 12 * 20 * 10 * 3, 1e-9);
    Calc_Strip_Moments(&zz, &yy, &yz, 1, 1, 2, 2, 2);
    EXPECT_EQ(zz + yy + yz, 0);
}

// Straight tapered line and arcs: exact centre-line integrals with linear thickness.
TEST_F(DwqbSectionTest, LinePartValuesStraightAndArc)
{
    const double tap[9] = {1, 3, 0, 0, 0, 0, 0, 0, 0};
    build({{1, 0, 0}, {2, 10, 0}}, {});
    DwqbLine* l = Add_DWQB_Line(1, 0, 1, 2, tap);
    double A, y, z, yy, zz, yz;
    Calc_DWQB_Line_Part_Values(l, 1, &A, &y, &z, &yy, &zz, &yz);
    EXPECT_NEAR(A, 20, 1e-12);
    EXPECT_NEAR(y, 50 + 0.2 * 1000 / 3, 1e-10);   // int (1 + 0.2 y) y dy
    EXPECT_NEAR(yy, 1000.0 / 3 + 500, 1e-10);
    EXPECT_NEAR(z + zz + yz, 0, 1e-12);
    Calc_DWQB_Line_Part_Values(l, 0, &A, &y, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NEAR(A, 7.5, 1e-12);
    EXPECT_NEAR(y, 12.5 + 0.2 * 125 / 3, 1e-10);
    Calc_DWQB_Line_Part_Values(l, -1, &A, &y, &z, &yy, &zz, &yz);
    EXPECT_EQ(A + y + z + yy + zz + yz, 0);
    Calc_DWQB_Line_Part_Values(nullptr, 1, &A, &y, &z, &yy, &zz, &yz);
    EXPECT_EQ(A + y + z + yy + zz + yz, 0);

    // Half circle R 5 over the chord (0,0)-(10,0), bulging to +z, t = 1.
    const double half[9] = {1, 1, 5, 0, 0, 0, 0, 0, 0};
    DwqbLine* arc = Add_DWQB_Line(2, 0, 1, 2, half);
    const double R = 5;
    Calc_DWQB_Line_Part_Values(arc, 1, &A, &y, &z, &yy, &zz, &yz);
    EXPECT_NEAR(A, kPi * R, 1e-10);
    EXPECT_NEAR(y, 5 * kPi * R, 1e-9);
    EXPECT_NEAR(z, 2 * R * R, 1e-9);
    EXPECT_NEAR(zz, R * R * R * kPi / 2, 1e-9);
    EXPECT_NEAR(yy, 25 * kPi * R + R * R * R * kPi / 2, 1e-9);
    EXPECT_NEAR(yz, 5 * 2 * R * R, 1e-9);
    // The quarter up to the apex (5, 5).
    Calc_DWQB_Line_Part_Values(arc, 0, &A, &y, &z, nullptr, nullptr, nullptr);
    EXPECT_NEAR(A, kPi * R / 2, 1e-10);
    EXPECT_NEAR(y, 25 * kPi / 2 - 25, 1e-9);
    EXPECT_NEAR(z, 25, 1e-9);

    // Tapered half circle t 1 -> 3: t = 2 + x, y = 5 + 5 sin(x pi/2), z = 5 cos(x pi/2), ds = 5 pi/2 dx.
    const double taper_arc[9] = {1, 3, 5, 0, 0, 0, 0, 0, 0};
    DwqbLine* ta = Add_DWQB_Line(3, 0, 1, 2, taper_arc);
    const double J = 5 * kPi / 2;
    Calc_DWQB_Line_Part_Values(ta, 1, &A, &y, &z, nullptr, nullptr, nullptr);
    EXPECT_NEAR(A, 4 * J, 1e-10);
    EXPECT_NEAR(y, J * (20 + 5 * 8 / (kPi * kPi)), 1e-9);   // int x sin(pi x/2) = 8/pi^2
    EXPECT_NEAR(z, J * 2 * 5 * 4 / kPi, 1e-9);              // int cos(pi x/2) = 4/pi
    // A short piece (series branch): z from the antiderivative of (2 + x) cos(pi x / 2).
    const double s = -1 + 2e-3;
    auto F = [](double x) {
        const double k = kPi / 2;
        return (2 + x) * std::sin(k * x) / k + std::cos(k * x) / (k * k);
    };
    Calc_DWQB_Line_Part_Values(ta, s, &A, nullptr, &z, nullptr, nullptr, nullptr);
    EXPECT_NEAR(A, J * (2 * (s + 1) + (s * s - 1) / 2), 1e-15);
    EXPECT_NEAR(z / (J * 5 * (F(s) - F(-1))), 1, 1e-9);
}

TEST_F(DwqbSectionTest, ISectionValuesModuliAndWallCorners)
{
    build_dwqb_i_section(5, 20);   // centroid at (5, 20)
    calc();
    EXPECT_NEAR(v.A, 57.4, 1e-12);
    EXPECT_NEAR(v.I_y, 2 * 20 * 14.5 * 14.5 + 0.6 * 29 * 29 * 29 / 12, 1e-9);   // 9629.45
    EXPECT_NEAR(v.I_y, 9629.45, 1e-9);
    EXPECT_NEAR(v.I_z, 2 * 8000.0 / 12, 1e-9);
    EXPECT_NEAR(v.I_yz, 0, 1e-9);
    EXPECT_NEAR(v.I_y0, 9629.45 + 57.4 * 400, 1e-8);
    EXPECT_NEAR(v.I_z0, 4000.0 / 3 + 57.4 * 25, 1e-8);
    EXPECT_NEAR(v.I_yz0, 57.4 * 100, 1e-8);
    EXPECT_EQ(v.alpha, 0);
    EXPECT_NEAR(v.I_1, 9629.45, 1e-9);
    EXPECT_NEAR(v.I_p, 9629.45 + 4000.0 / 3, 1e-9);
    EXPECT_NEAR(v.W1_plus, 9629.45 / 14.5, 1e-9);
    EXPECT_NEAR(v.W1_plus, 664.10, 0.005);
    EXPECT_DOUBLE_EQ(v.W1_minus, -v.W1_plus);
    EXPECT_NEAR(v.W2_plus, 4000.0 / 3 / 10, 1e-9);
    EXPECT_NEAR(v.r1, 0, 1e-9);
    EXPECT_NEAR(v.r2, 0, 1e-9);
    EXPECT_NEAR(m.centre.I_y, 9629.45, 1e-9);
    EXPECT_EQ(m.status, 0);
    // Node 6 in principal coordinates.
    EXPECT_NEAR(m.last_node->y_c, 10, 1e-12);
    EXPECT_NEAR(m.last_node->z_c, 14.5, 1e-12);

    m.calc_flags = Flag_Wall_Corners;   // the flange faces at +-15 become the extreme fibres
    Calc_DWQB_Section_Values();
    EXPECT_NEAR(v.W1_plus, 9629.45 / 15, 1e-9);
    EXPECT_NEAR(v.W1_plus, 641.96, 0.005);
    EXPECT_DOUBLE_EQ(v.W1_minus, -v.W1_plus);
    EXPECT_NEAR(v.W2_plus, 4000.0 / 3 / 10, 1e-9);
}

TEST_F(DwqbSectionTest, ChannelCentroidMomentsAndWagner)
{
    build_dwqb_channel();
    calc();
    const double c = 2 * 7.5 * 3.75 / 34;
    EXPECT_NEAR(v.A, 34, 1e-12);
    EXPECT_NEAR(v.y_s, c, 1e-12);
    EXPECT_NEAR(c, 1.6544, 5e-5);
    EXPECT_NEAR(v.I_y, 19.0 * 19 * 19 / 12 + 2 * 7.5 * 9.5 * 9.5, 1e-9);   // 1925.33
    EXPECT_NEAR(v.I_z, 2 * 7.5 * 7.5 * 7.5 / 3 - 34 * c * c, 1e-9);       // 188.19
    EXPECT_NEAR(v.I_z, 188.19, 0.005);
    EXPECT_EQ(v.alpha, 0);
    // Wagner: symmetric about z = 0, so r1 = 0; r2 from the web and two flanges.
    auto flange = [&](double u) { return std::pow(u - c, 4) / 4 + 90.25 * (u - c) * (u - c) / 2; };
    const double w2 = -c * (19 * c * c + 19.0 * 19 * 19 / 12) + 2 * (flange(7.5) - flange(0));
    EXPECT_NEAR(v.r1, 0, 1e-9);
    EXPECT_NEAR(v.r2, w2 / v.I_z, 1e-9);
    EXPECT_NEAR(v.W2_plus, v.I_z / (7.5 - c), 1e-9);
    EXPECT_NEAR(v.W2_minus, -v.I_z / c, 1e-9);
}

TEST_F(DwqbSectionTest, BoxKeepsAxesWhenIzExceedsIy)
{
    build({{1, 0, 0}, {2, 20, 0}, {3, 20, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    calc();
    EXPECT_NEAR(v.A, 60, 1e-12);
    EXPECT_NEAR(v.I_y, 2 * 20 * 25 + 2 * 1000.0 / 12, 1e-9);    // 1166.67
    EXPECT_NEAR(v.I_z, 2 * 10 * 100 + 2 * 8000.0 / 12, 1e-9);  // 3333.33
    EXPECT_EQ(v.alpha, 0);
    EXPECT_NEAR(v.I_1, v.I_y, 1e-12);
    EXPECT_NEAR(v.I_2, v.I_z, 1e-12);
}

TEST_F(DwqbSectionTest, RotatedAngleTakesAxisNearestToY)
{
    // Equal legs 10 from the corner, t 1: I about the symmetry axis t b^3/3, across it t b^3/12.
    const double r = 20 * kPi / 180, c = std::cos(r), s = std::sin(r);
    build({{1, 0, 0}, {2, 10 * c, 10 * s}, {3, -10 * s, 10 * c}}, {{1, 1, 2}, {2, 1, 3}});
    calc();
    EXPECT_NEAR(v.alpha, -25 * kPi / 180, 1e-12);   // symmetry axis at 65 degrees
    EXPECT_NEAR(v.I_1, 1000.0 / 12, 1e-9);
    EXPECT_NEAR(v.I_2, 1000.0 / 3, 1e-9);
    EXPECT_NEAR(v.I_p, v.I_y + v.I_z, 1e-9);
}

TEST_F(DwqbSectionTest, FlatBarVanishingMomentSetsStatusFive)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    calc();
    EXPECT_EQ(v.I_yz, 0);
    EXPECT_EQ(v.alpha, 0);
    EXPECT_EQ(v.I_1, 0);
    EXPECT_NEAR(v.I_2, 1000.0 / 12, 1e-9);
    EXPECT_EQ(v.W1_plus, 0);   // fibre distance 0
    EXPECT_EQ(v.r1, 0);
    EXPECT_EQ(m.status, DWQB_STATUS_NO_BENDING);

    // The outline analysis takes the plate with its thickness: b t^3 / 12.
    m.status = 0;
    m.outline_mode = 1;
    Calc_DWQB_Section_Values();
    EXPECT_NEAR(v.I_1, 10.0 / 12, 1e-12);
    EXPECT_NEAR(v.I_2, 1000.0 / 12, 1e-9);
    EXPECT_EQ(m.status, 0);
}

TEST_F(DwqbSectionTest, ZeroThicknessLinesAddNothing)
{
    build_dwqb_channel();
    Add_DWQB_Node(5, 30, 30);
    Add_DWQB_Line_Const(4, 4, 5, 0.0);
    calc();
    EXPECT_NEAR(v.A, 34, 1e-12);
    EXPECT_NEAR(v.I_y, 1925.0 + 1.0 / 3, 1e-9);
}

TEST_F(DwqbSectionTest, PrescribedPrincipalValuesGiveMoments)
{
    build_dwqb_channel();
    m.calc_flags = Flag_Centroid_Given;
    v.A = 10;
    v.y_s = 1;
    v.z_s = 2;
    v.alpha = kPi / 6;
    v.I_1 = 400;
    v.I_2 = 100;
    v.W1_plus = 77;
    calc();
    EXPECT_NEAR(v.I_y, 400 * 0.75 + 100 * 0.25, 1e-9);
    EXPECT_NEAR(v.I_z, 400 * 0.25 + 100 * 0.75, 1e-9);
    EXPECT_NEAR(v.I_yz, -300 * std::sqrt(3.0) / 4, 1e-9);
    EXPECT_NEAR(v.I_y0, 325 + 40, 1e-9);
    EXPECT_NEAR(v.I_yz0, v.I_yz + 20, 1e-9);
    EXPECT_EQ(v.W1_plus, 77);   // prescribed moduli stay
    EXPECT_NEAR(m.centre.I_y, 1925.0 + 1.0 / 3, 1e-9);
}

TEST(DwqbPrincipal, RegularAndRegularisedPairs)
{
    double Iy = 4, Iz = 1, Iyz = 0, out = 0;
    EXPECT_EQ(Calc_Principal_Axes(&Iy, &Iz, &Iyz, &out), 1);
    EXPECT_DOUBLE_EQ(out, 0.25);
    Iy = 1, Iz = 0, Iyz = 0;
    EXPECT_EQ(Calc_Principal_Axes(&Iy, &Iz, &Iyz, &out), 0);
    EXPECT_NEAR(out, 1e6, 1e-3);
    EXPECT_DOUBLE_EQ(Iy, 1);
    EXPECT_DOUBLE_EQ(Iz, 1e-6);
    EXPECT_EQ(Iyz, 0);
    Iy = 2, Iz = -1, Iyz = 0;   // indefinite pair: the product itself
    EXPECT_EQ(Calc_Principal_Axes(&Iy, &Iz, &Iyz, &out), 1);
    EXPECT_DOUBLE_EQ(out, -2);

    // Angle with legs 10 along y and z: slots of the wall values, alpha exactly pi/4.
    double values[DWQB_PART_VALUES] = {};
    double* w = values + DWQB_SLOT_WALL;
    w[0] = 20, w[1] = 50, w[2] = 50, w[3] = 1000.0 / 3, w[4] = 0, w[5] = 1000.0 / 3;
    double o[14];
    Calc_DWQB_Part_Principal_Values(values, o);
    EXPECT_DOUBLE_EQ(o[1], 2.5);
    EXPECT_NEAR(o[8], 5000.0 / 24, 1e-10);
    EXPECT_NEAR(o[10], -125, 1e-10);
    EXPECT_NEAR(o[11], kPi / 4, 1e-12);
    EXPECT_NEAR(o[12], 1000.0 / 3, 1e-10);
    EXPECT_NEAR(o[13], 1000.0 / 12, 1e-10);
    double empty[DWQB_PART_VALUES] = {};
    Calc_DWQB_Part_Principal_Values(empty, o);
    for (double x : o)
        EXPECT_EQ(x, 0);
}

TEST_F(DwqbSectionTest, UnitStressesAndSummary)
{
    DwqbPartSectionValues V = {};
    V.A = 10, V.y_s = 1, V.z_s = 2, V.I_1 = 100, V.I_2 = 50, V.I_y = 100, V.I_z = 50;
    double f[3] = {9, 9, 9};
    Calc_Unit_Normal_Stress_Factors(f, 3, 5);
    EXPECT_EQ(f[0] + f[1] + f[2], 0);   // no current part values
    m.part_values = &V;
    Calc_Unit_Normal_Stress_Factors(f, 3, 5);   // eta 2, zeta 3
    EXPECT_DOUBLE_EQ(f[0], 0.1);
    EXPECT_DOUBLE_EQ(f[1], 0.03);
    EXPECT_DOUBLE_EQ(f[2], -0.04);

    DwqbPart part = {};
    part.kind = DWQB_PART_GROUP;
    part.n_children = 3;
    part.values[DWQB_SLOT_BOX] = -1, part.values[DWQB_SLOT_BOX + 1] = 4;
    part.values[DWQB_SLOT_IT_OPEN] = 2, part.values[DWQB_SLOT_IT_CELLS] = 5;
    part.values[43] = 8;   // shear tensor zz; yy stays 0
    part.values[44] = 99;  // the warping term is not part of the tensor
    DwqbShearCentre sc = {};
    sc.y_M = 3, sc.z_M = 2;   // 2 from the centroid along y
    sc.I_w = 720;
    sc.omega_max = 6;
    DwqbSectionSummary out;
    EXPECT_EQ(Fill_DWQB_Section_Summary(&out, &part, &V, &sc), 1);
    auto row = [&](int k) { return out.values[k - 2]; };
    EXPECT_EQ(out.n_children, 3);
    EXPECT_EQ(out.identifier, DWQB_PART_GROUP);
    EXPECT_EQ(row(14), 5);
    EXPECT_EQ(row(23), 10);
    EXPECT_DOUBLE_EQ(row(33), std::sqrt(10.0));
    EXPECT_EQ(row(45), 100 + 50 + 10 * 4);   // I_pM = 190
    EXPECT_EQ(row(59), 2);
    EXPECT_DOUBLE_EQ(row(63), std::sqrt(720.0 / 190));
    EXPECT_EQ(row(68), 0);     // omega min 0
    EXPECT_EQ(row(69), 120);
    EXPECT_EQ(row(71), 7);
    EXPECT_EQ(row(77), 10);    // A / 0 keeps A
    EXPECT_EQ(row(78), 1.25);
    EXPECT_DOUBLE_EQ(row(83), std::sqrt(19.0));
    EXPECT_EQ(row(84), -4);
}

}  // namespace
