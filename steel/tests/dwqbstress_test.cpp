// Outline walkers, outline points, the conversion of a line into an area
// group of the general cross-section, and the stress points, chain rows, box
// and move of a profile.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include "section/sectobj.h"
#include "section/sectvalues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

class DwqbProfile : public DwqbModelTest {
protected:
    DwqbSectionValues& v = m.section.values;
    void outlines()
    {
        testing::internal::CaptureStdout();
        _Winged_Edge_Structure();
        _Set_Line_Outlines();
        testing::internal::GetCapturedStdout();
    }
    int calc()
    {
        testing::internal::CaptureStdout();
        const int r = Calc_DWQB_Result();
        testing::internal::GetCapturedStdout();
        return r;
    }
};

TEST_F(DwqbProfile, OutlineAndCentrePointsOfABar)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    outlines();
    const DwqbLine* L = m.first_line;
    double y, z;
    for (double x : {-1.0, -0.3, 0.0, 0.7, 1.0}) {
        Calc_DWQB_Outline_Point(L, x, 0.0, &y, &z);
        EXPECT_NEAR(y, 5 + 5 * x, 1e-12);
        EXPECT_NEAR(z, 0.0, 1e-12);
        Calc_DWQB_Outline_Point(L, x, 1.0, &y, &z);   // left face: the direction (1, 0) turned by +90 deg
        EXPECT_NEAR(y, 5 + 5 * x, 1e-12);
        EXPECT_NEAR(z, 0.5, 1e-12);
        Calc_DWQB_Outline_Point(L, x, -1.0, &y, &z);
        EXPECT_NEAR(z, -0.5, 1e-12);
        Calc_DWQB_Outline_Point(L, x, 0.5, &y, &z);
        EXPECT_NEAR(y, 5 + 5 * x, 1e-12);
        EXPECT_NEAR(z, 0.25, 1e-12);
        double cy, cz, xl, dl;
        Calc_DWQB_Centre_Point(L, x, &cy, &cz);
        Calc_DWQB_Line_Local(L, cy, cz, &xl, &dl);
        EXPECT_NEAR(xl, x, 1e-12);
        EXPECT_NEAR(dl, 0.0, 1e-12);
    }
    Calc_DWQB_Outline_Point(nullptr, 0.0, 1.0, &y, &z);
    EXPECT_EQ(y + z, 0.0);
}

// Shoelace area of the chords a walk hands out.
int add_area(double y1, double z1, double y2, double z2, double, double, void* user)
{
    *static_cast<double*>(user) += (y1 * z2 - y2 * z1) / 2.0;
    return 1;
}

TEST_F(DwqbProfile, OutlineCutWalksTheWholeOutlineOrACutPart)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    outlines();
    double a = 0.0;
    EXPECT_EQ(Walk_DWQB_Line_Outline_Cut(m.first_line, 1.0, add_area, &a), 1);
    EXPECT_NEAR(std::fabs(a), 10.0, 1e-12);
    a = 0.0;
    Walk_DWQB_Line_Outline_Cut(m.first_line, 0.0, add_area, &a);   // the half up to the middle
    EXPECT_NEAR(std::fabs(a), 5.0, 1e-12);
    a = 0.0;
    Walk_DWQB_Line_Outline_Cut(m.first_line, -1.0, add_area, &a);  // the start cap only
    EXPECT_NEAR(a, 0.0, 1e-12);
    EXPECT_EQ(Walk_DWQB_Line_Outline_Cut(nullptr, 1.0, add_area, &a), 0);
}

TEST_F(DwqbProfile, LineToSectionGroup)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    Add_DWQB_Node(3, 0, 5);
    const double none[9] = {1, 1, 0, 0, 0, 0, 0, 0, 0};
    Add_DWQB_Line(2, DWQB_NO_OUTLINE, 1, 3, none);
    m.section.flags = Flag_Outline_Analysis;
    ASSERT_EQ(calc(), 0);
    Querschnitt* s = New_Querschnitt(1, 0);
    ASSERT_NE(s, nullptr);
    double law[14] = {};
    DwqbGroupContext cx{};
    cx.section = s;
    cx.law = law;
    DwqbLineItem bar{DWQB_ITEM_FORWARD, Find_DWQB_Line(1)}, kind1{DWQB_ITEM_FORWARD, Find_DWQB_Line(2)};
    EXPECT_EQ(DWQB_Line_To_Section_Group(&bar, &cx), 1);
    EXPECT_EQ(DWQB_Line_To_Section_Group(&kind1, &cx), 1);
    ASSERT_EQ(Get_Section_Part_Count(s), 2);
    EXPECT_EQ(Get_Querschnittsflaeche_Anzahl(Get_Section_Part(s, 1)), 0);   // empty group
    EXPECT_GT(Get_Querschnittsflaeche_Anzahl(Get_Section_Part(s, 0)), 3);
    EXPECT_STREQ(Get_Section_Part(s, 0)->law->name, "DWQB");
    SectionValues sv{};
    ASSERT_NE(Calc_Querschnittswerte(s, QS_SELECT_ALL, 1, &sv), 0);
    EXPECT_NEAR(std::fabs(sv.A), 10e-4, 1e-15);
    Free_Querschnitt(s);
    m.section.flags = 0;
}

TEST_F(DwqbProfile, StressPointsOfAnISection)
{
    build_dwqb_i_section();
    ASSERT_EQ(calc(), 0);
    ASSERT_EQ(Save_DWQB_Model_Arrays(), 0);
    // A profile list of three lines: the left half of the top flange (line
    // 1, saved at 0), the web (line 5, at 4) and the left half of the bottom
    // flange (line 3, at 2).
    DwqbSectionRecord& r = m.section;
    const int from[3] = {0, 4, 2};
    DwqbSectionRecord copy = r;
    for (int i = 0; i < 3; ++i) {
        r.saved_line_number[i] = copy.saved_line_number[from[i]];
        r.saved_line_start[i] = copy.saved_line_start[from[i]];
        r.saved_line_end[i] = copy.saved_line_end[from[i]];
        r.saved_line_t[i] = copy.saved_line_t[from[i]];
    }
    r.n_saved_lines = 3;
    ASSERT_EQ(Calc_DWQB_Stress_Points(), 0);
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    EXPECT_EQ(P.n_points, 99);
    for (int p = 0; p < 99; ++p)
        EXPECT_DOUBLE_EQ(P.s_N[p], 1.0 / 57.4) << p;
    // Flange tips (-10, -14.5) and (-10, 14.5): s_1 = zeta / I_1 opposite, s_2 = -eta / I_2 equal.
    const int top_tip = 0, bottom_tip = 3 * (11 * 2);
    EXPECT_NEAR(P.y[top_tip], -10.0, 1e-6);
    EXPECT_NEAR(P.z[bottom_tip], 14.5, 1e-6);
    EXPECT_NEAR(P.s_1[top_tip], -P.s_1[bottom_tip], 1e-12);
    EXPECT_NEAR(P.s_1[bottom_tip], 14.5 / v.I_1, 1e-9);
    EXPECT_NEAR(P.s_2[top_tip], P.s_2[bottom_tip], 1e-12);
    EXPECT_NEAR(P.s_2[top_tip], 10.0 / v.I_2, 1e-9);
    // Faces of the web at mid-height: 0.6 apart, torsion t / I_T on the faces.
    const int mid = 3 * (11 * 1 + 5);
    EXPECT_NEAR(std::fabs(P.y[mid + 1] - P.y[mid + 2]), 0.6, 1e-6);
    EXPECT_NEAR(P.tau_T[mid + 2] - P.tau_T[mid], 0.6 / v.I_T, 1e-6);
    EXPECT_EQ(Calc_DWQB_Chain_Rows(), 0);

    // A profile line missing in the model.
    r.saved_line_number[1] = 99;
    EXPECT_EQ(Calc_DWQB_Stress_Points(), 10);
    EXPECT_EQ(Calc_DWQB_Chain_Rows(), 11);
    // More lines than the tables hold.
    r.n_saved_lines = DWQB_PROFILE_LINES + 1;
    EXPECT_EQ(Calc_DWQB_Stress_Points(), 10);
    EXPECT_EQ(Calc_DWQB_Chain_Rows(), 11);
}

TEST_F(DwqbProfile, StressPointsOfTheOutlineAnalysis)
{
    build_dwqb_i_section();
    m.section.flags = Flag_Outline_Analysis;
    ASSERT_EQ(calc(), 0);
    ASSERT_EQ(Save_DWQB_Model_Arrays(), 0);
    ASSERT_EQ(Calc_DWQB_Stress_Points(), 0);
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    ASSERT_EQ(P.n_points, 5 * 33);
    for (int p = 0; p < P.n_points; ++p)
        EXPECT_DOUBLE_EQ(P.s_N[p], 1.0 / 56.8) << p;
    // Line 1 runs from the top-left tip (-10, -14.5) to the web: its start
    // centre point and the faces at z = -14.5 -+ 0.5.
    EXPECT_NEAR(P.y[0], -10.0, 1e-9);
    EXPECT_NEAR(P.z[0], -14.5, 1e-9);
    EXPECT_NEAR(std::fabs(P.z[1] - P.z[2]), 1.0, 1e-9);
    EXPECT_NEAR(P.s_1[0], -14.5 / v.I_1, 1e-12);
    EXPECT_NEAR(P.s_2[0], 10.0 / v.I_2, 1e-12);
    // Web faces at mid-height: the Vz stress there is V S / (I t) of the centre lines.
    const int mid = 3 * (11 * 4 + 5);
    const double S = 20 * 14.5 + 0.6 * 14.5 * 14.5 / 2, Iy = 0.6 * 29 * 29 * 29 / 12 + 2 * 20 * 14.5 * 14.5;
    EXPECT_NEAR(std::fabs(P.tau_V2[mid]), S / Iy / 0.6, 1e-3 * S / Iy / 0.6);
    m.section.flags = 0;
}

TEST_F(DwqbProfile, BoxAndMove)
{
    build_dwqb_i_section();
    double y0, z0, y1, z1;
    v.y_min = v.y_max = 3.0;   // not a valid box: recomputed
    EXPECT_EQ(Calc_DWQB_Outline_Box(&y0, &z0, &y1, &z1), 1);
    EXPECT_NEAR(y0, -10.0, 1e-12);
    EXPECT_NEAR(y1, 10.0, 1e-12);
    EXPECT_NEAR(z0, -15.0, 1e-12);
    EXPECT_NEAR(z1, 15.0, 1e-12);
    v.y_min = -1, v.y_max = 1, v.z_min = -2, v.z_max = 2;
    EXPECT_EQ(Calc_DWQB_Outline_Box(&y0, &z0, &y1, &z1), 0);
    EXPECT_EQ(z1, 2.0);

    ASSERT_EQ(calc(), 0);
    const double A = v.A, Iy = v.I_y;
    std::vector<std::pair<double, double>> before;
    for (DwqbNode* n = m.first_node; n; n = n->next)
        before.emplace_back(n->y, n->z);
    const double mv[3] = {5, -3, 0};
    EXPECT_EQ(Move_DWQB_Model(mv), 1);
    size_t i = 0;
    for (DwqbNode* n = m.first_node; n; n = n->next, ++i) {
        EXPECT_DOUBLE_EQ(n->y, before[i].first + 5);
        EXPECT_DOUBLE_EQ(n->z, before[i].second - 3);
    }
    ASSERT_EQ(calc(), 0);
    EXPECT_NEAR(v.A, A, 1e-12);
    EXPECT_NEAR(v.I_y, Iy, 1e-12 * Iy);
    EXPECT_NEAR(v.y_s, 5.0, 1e-12);
}

}  // namespace
