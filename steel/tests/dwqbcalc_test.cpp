// The thin-walled section calculation against closed-form values: flat bar,
// I section, channel and box in the centre-line analysis, the outline
// analysis of an I and of two separate plates, the error codes, prescribed
// values, the cell limit and the point stresses.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class DwqbCalc : public DwqbModelTest {
protected:
    DwqbSectionValues& v = m.section.values;
    int calc()
    {
        testing::internal::CaptureStdout();
        const int r = Calc_DWQB();
        out = testing::internal::GetCapturedStdout();
        return r;
    }
    std::string out;
};

// A flat bar 10 x 1 on one centre line bends across by its thickness: I_y
// = 10 * 1³ / 12, W = 10 * 1² / 6 at its faces, I_z = 1 * 10³ / 12; it is
// marked flat with its normal. One 10 x 0.01 still has no bending across to
// speak of (I_y 8.3e-7 < 1e-4): status 5, and the next calculation
// answers 5.
TEST_F(DwqbCalc, FlatBarBendsAcrossByItsThicknessOrHasNoBendingAndReturnsFiveLater)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(m.status, 0);
    EXPECT_DOUBLE_EQ(v.A, 10.0);
    EXPECT_NEAR(v.I_T, 10.0 / 3, 1e-12);
    EXPECT_NEAR(v.y_M, 5.0, 1e-10);   // on the line
    EXPECT_EQ(v.n_cells, 0);
    EXPECT_NEAR(v.I_y, 10.0 / 12.0, 1e-12);
    EXPECT_NEAR(v.I_z, 1000.0 / 12.0, 1e-10);
    EXPECT_NEAR(std::fabs(v.W1_plus), 10.0 / 6.0, 1e-12);
    EXPECT_NEAR(std::fabs(v.W1_minus), 10.0 / 6.0, 1e-12);
    EXPECT_EQ(m.centre.flat, 1);
    EXPECT_NEAR(std::fabs(m.centre.normal_z), 1.0, 1e-15);
    EXPECT_EQ(calc(), 0);

    Init_DWQB_Section_Record();
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Line_Const(1, 1, 2, 0.01);
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(m.status, DWQB_STATUS_NO_BENDING);
    EXPECT_EQ(calc(), DWQB_STATUS_NO_BENDING);
}

// A plate is flat when its lines lie on one straight line within the
// precision of a store's co-ordinates (0.01 cm): the plate (-30, 0)-(0,
// d)-(30, 0) of two equal lines has its best line at z = d / 2, all three
// nodes d / 2 off it: flat up to d = 0.02, turned by any angle, with the
// normal of that line; an arc of sagitta 0.009 is flat, of 0.011 not.
TEST_F(DwqbCalc, FlatPlateWithinTheStorePrecisionInAnyDirection)
{
    for (const double turn : {0.0, 0.3, 1.0, 2.2, 3.0})
        for (const double d : {0.0, 0.019, 0.021, -0.021}) {
            Init_DWQB_Section_Record();
            const double c = std::cos(turn), s = std::sin(turn);
            build({{1, -30 * c, -30 * s}, {2, -d * s, d * c}, {3, 30 * c, 30 * s}}, {{1, 1, 2}, {2, 2, 3}});
            EXPECT_EQ(calc(), 0);
            const int flat = std::fabs(d) <= 0.02 ? 1 : 0;
            EXPECT_EQ(m.centre.flat, flat) << turn << " " << d;
            if (flat) {
                EXPECT_NEAR(std::fabs(m.centre.normal_y * -s + m.centre.normal_z * c), 1.0, 1e-9) << turn << " " << d;
            }
        }
    for (const double rise : {0.009, 0.011}) {
        Init_DWQB_Section_Record();
        Add_DWQB_Node(1, -30, 0);
        Add_DWQB_Node(2, 30, 0);
        const double g[9] = {1.0, 1.0, rise, 0, 0, 0, 0, 0, 0};
        Add_DWQB_Line(1, DWQB_WALL, 1, 2, g);
        calc();
        EXPECT_EQ(m.centre.flat, rise < 0.01 ? 1 : 0) << rise;
    }
}

TEST_F(DwqbCalc, ISectionCentreLine)
{
    build_dwqb_i_section();
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(m.status, 0);
    EXPECT_NEAR(v.A, 57.4, 1e-12);
    EXPECT_NEAR(v.I_y, 0.6 * 29 * 29 * 29 / 12 + 2 * 20 * 14.5 * 14.5, 1e-9);   // 9629.45
    EXPECT_NEAR(v.I_z, 2 * 8000.0 / 12, 1e-9);
    EXPECT_NEAR(v.I_T, (2 * 20 + 29 * 0.216) / 3, 1e-12);                        // 15.4213
    EXPECT_NEAR(v.I_w, 2 * 8000.0 / 12 * 29 * 29 / 4, 1e-6);                    // 280333.3
    EXPECT_NEAR(v.y_M, v.y_s, 1e-10);
    EXPECT_NEAR(v.z_M, v.z_s, 1e-10);
    EXPECT_NEAR(v.W_pl_y, 2 * 20 * 14.5 + 2 * 0.6 * 14.5 * 7.25, 1e-6);        // 706.15
    EXPECT_NEAR(v.W_pl_z, 200.0, 1e-6);
    // Open section: the web flow at mid-height is V S / I (first-moment walk).
    const DwqbLine* web = Find_DWQB_Line(5);
    const double S = 20 * 14.5 + 0.6 * 14.5 * 14.5 / 2;
    EXPECT_NEAR(std::fabs(web->q_vz[5]), S / v.I_y, 1e-12);
    EXPECT_NEAR(std::fabs(web->q_vz[0]), 20 * 14.5 / v.I_y, 1e-12);
    // Largest unit flow: Vy in the flanges at the web, 10 * 5 / I_z = 0.0375 > S / I_y.
    EXPECT_NEAR(std::max(-v.q_min, v.q_max), 50.0 / v.I_z, 1e-12);
}

TEST_F(DwqbCalc, ChannelShearCentreAndWarping)
{
    build_dwqb_channel();
    EXPECT_EQ(calc(), 0);
    const double ys = 2 * 7.5 * 3.75 / 34;
    EXPECT_NEAR(v.A, 34.0, 1e-12);
    EXPECT_NEAR(v.y_s, ys, 1e-12);
    EXPECT_NEAR(v.I_y, 19.0 * 19 * 19 / 12 + 2 * 7.5 * 9.5 * 9.5, 1e-9);   // 1925.33
    EXPECT_NEAR(v.I_z, 2 * (7.5 * 7.5 * 7.5 / 12 + 7.5 * (3.75 - ys) * (3.75 - ys)) + 19 * ys * ys, 1e-9);
    EXPECT_NEAR(v.I_T, 34.0 / 3, 1e-12);
    EXPECT_NEAR(v.y_M, -3 * 7.5 * 7.5 / (19 + 6 * 7.5), 1e-9);   // 2.6367 behind the web
    EXPECT_NEAR(v.z_M, 0.0, 1e-12);
    const double b = 7.5, h = 19;
    EXPECT_NEAR(v.I_w, b * b * b * h * h / 12 * (3 * b + 2 * h) / (6 * b + h), 1e-6);   // 11997.34
}

TEST_F(DwqbCalc, BoxBredtAndOneCell)
{
    build({{1, 0, 0}, {2, 20, 0}, {3, 20, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(v.n_cells, 1);
    EXPECT_NEAR(v.A, 60.0, 1e-12);
    EXPECT_NEAR(v.I_y, 2 * 20 * 25 + 2 * 1000.0 / 12, 1e-9);    // 1166.67
    EXPECT_NEAR(v.I_z, 2 * 10 * 100 + 2 * 8000.0 / 12, 1e-9);   // 3333.33
    EXPECT_NEAR(v.I_T, 60.0 / 3 + 4 * 200.0 * 200.0 / 60, 1e-9);   // 2686.67
    EXPECT_NEAR(v.y_M, 10.0, 1e-9);
    EXPECT_NEAR(v.z_M, 5.0, 1e-9);
    // Closed: the Vz flow of the webs at mid-height is V S / I with S of half the box.
    EXPECT_NEAR(std::fabs(Find_DWQB_Line(2)->q_vz[5]), (50.0 + 12.5) / v.I_y, 1e-9);
    EXPECT_NEAR(std::fabs(Find_DWQB_Line(1)->q_vz[5]), 0.0, 1e-12);   // flanges at mid-width
}

// Two plates not joined are no section in either analysis: the outline
// analysis refuses them as the centre-line analysis does (its parts would
// carry no shear from one to the other).
TEST_F(DwqbCalc, TwoPlatesDisconnectedAreRefusedInBothAnalyses)
{
    build({{1, 0, 0}, {2, 10, 0}, {3, 0, 10}, {4, 10, 10}}, {{1, 1, 2}, {2, 3, 4}});
    EXPECT_EQ(calc(), DWQB_STATUS_DISCONNECTED);
    EXPECT_EQ(calc(), DWQB_STATUS_DISCONNECTED);   // stored, no work
    Reset_DWQB_Model();
    build({{1, 0, 0}, {2, 10, 0}, {3, 0, 10}, {4, 10, 10}}, {{1, 1, 2}, {2, 3, 4}});
    m.section.flags = Flag_Outline_Analysis;
    EXPECT_EQ(calc(), DWQB_STATUS_DISCONNECTED);
    m.section.flags = 0;
}

TEST_F(DwqbCalc, ISectionOutlineAnalysis)
{
    build_dwqb_i_section();
    m.section.flags = Flag_Outline_Analysis;
    EXPECT_EQ(calc(), 0);
    // Square corners: flanges 20 x 1, web 28 x 0.6 between them.
    EXPECT_NEAR(v.A, 56.8, 1e-10);
    EXPECT_NEAR(v.I_y, 2 * (20.0 / 12 + 20 * 14.5 * 14.5) + 0.6 * 28 * 28 * 28 / 12, 1e-8);
    EXPECT_NEAR(v.I_z, 2 * 8000.0 / 12 + 28 * 0.216 / 12, 1e-8);
    EXPECT_NEAR(v.y_M, 0.0, 1e-9);
    EXPECT_NEAR(v.z_M, 0.0, 1e-9);
    EXPECT_NEAR(v.I_w, 2 * 8000.0 / 12 * 29 * 29 / 4, 1e-6);
    EXPECT_NEAR(v.y_max - v.y_min, 20.0, 1e-12);
    EXPECT_NEAR(v.z_max - v.z_min, 30.0, 1e-12);
    int32_t found = 7;
    EXPECT_NE(Get_DWQB_Line_Item_Code(5, &found), 0);
    EXPECT_NE(found, 0);
    DwqbSectionSummary s;
    EXPECT_EQ(Get_DWQB_Section_Summary(&s), 1);
    EXPECT_NEAR(s.values[23 - 2], 56.8, 1e-10);
    m.section.flags = 0;
}

TEST_F(DwqbCalc, ErrorCodesAndPrescribedValues)
{
    EXPECT_EQ(calc(), DWQB_STATUS_EMPTY);
    Reset_DWQB_Model();
    build({{1, 0, 0}, {2, 0, 0}}, {{1, 1, 2}});
    EXPECT_EQ(calc(), DWQB_STATUS_ZERO_LENGTH);
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    Add_DWQB_Line_Const(1, 1, 2, 0.0);
    EXPECT_EQ(calc(), DWQB_STATUS_NO_THICKNESS);
    Reset_DWQB_Model();
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 3}});
    EXPECT_EQ(calc(), DWQB_STATUS_MISSING_NODE);

    // A given I_T > 0 stays; a centroid of 1e-11 is stored as 0.
    Reset_DWQB_Model();
    build_dwqb_i_section(1e-11, 0.0);
    m.section.flags = Flag_IT_Given;
    v.I_T = 42.0;
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(v.I_T, 42.0);
    EXPECT_EQ(v.y_s, 0.0);
    EXPECT_EQ(v.int_y, 0.0);
    // A given centroid stays, the shear centre comes from the computed one.
    Reset_DWQB_Model();
    build_dwqb_i_section();
    m.section.flags = Flag_Centroid_Given;
    v.A = 50.0;
    v.y_s = 3.0;
    v.z_s = 0.0;
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(v.y_s, 3.0);
    EXPECT_EQ(v.int_y, 150.0);
    EXPECT_NEAR(v.y_M, 0.0, 1e-10);
    m.section.flags = 0;
}

TEST_F(DwqbCalc, MoreCellsThanTheTablesHoldAreRefused)
{
    // A grid of 11 x 11 nodes: 100 cells.
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j)
            Add_DWQB_Node(100 * i + j, i, j);
    int n = 1;
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j) {
            if (i < 10)
                Add_DWQB_Line_Const(n++, 100 * i + j, 100 * (i + 1) + j, 0.1);
            if (j < 10)
                Add_DWQB_Line_Const(n++, 100 * i + j, 100 * i + j + 1, 0.1);
        }
    EXPECT_EQ(calc(), DWQB_STATUS_NO_MEMORY);
    EXPECT_NE(out.find("Calc_DWQB_Result"), std::string::npos);
    EXPECT_EQ(calc(), DWQB_STATUS_NO_MEMORY);
}

TEST(DwqbPointStress, FlagsAndVonMises)
{
    DwqbPointStress p{0x7, {1, 1, 1, 1, 1, 1, 1, 1}};
    const double F[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    double out[3] = {9, 9, 9};
    EXPECT_EQ(Calc_Point_Stresses(&p, F, out), 1);
    EXPECT_EQ(out[0] + out[1] + out[2], 0.0);
    p = DwqbPointStress{0, {1, 0, 0, 1, 0, 0, 0, 0}};
    const double G[8] = {3, 0, 0, 4, 0, 0, 0, 0};
    EXPECT_EQ(Calc_Point_Stresses(&p, G, out), 1);
    EXPECT_EQ(out[0], 3.0);
    EXPECT_EQ(out[1], 4.0);
    EXPECT_DOUBLE_EQ(out[2], std::sqrt(57.0));
    EXPECT_EQ(Calc_Point_Stresses(nullptr, G, out), 0);
    EXPECT_EQ(Calc_Point_Stresses(&p, G, nullptr), 0);
}

TEST_F(DwqbCalc, UnknownLineHasNoItemCodeAndTheRequestIsInvalidated)
{
    build_dwqb_i_section();
    Get_Last_Profile_Request().kind = 3;
    EXPECT_EQ(calc(), 0);
    EXPECT_EQ(Get_Last_Profile_Request().kind, 99999);
    int32_t found = 5;
    EXPECT_EQ(Get_DWQB_Line_Item_Code(77, &found), 0);
    EXPECT_EQ(found, 0);
}

}  // namespace
