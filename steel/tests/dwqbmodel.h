// Small models for the thin-walled tests: nodes {number, y, z} and straight
// lines {number, start, end} of thickness 1, and a fixture on a fresh model.
#pragma once

#include "steel/dwqb.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

inline std::vector<DwqbLine*> build_dwqb_model(const std::vector<std::tuple<int, double, double>>& nodes,
                                               const std::vector<std::tuple<int, int, int>>& lines)
{
    for (auto [n, y, z] : nodes)
        Add_DWQB_Node(n, y, z);
    std::vector<DwqbLine*> out;
    for (auto [n, s, e] : lines)
        out.push_back(Add_DWQB_Line_Const(n, s, e, 1.0));
    return out;
}

// A fresh model for every test. A reset of the model leaves the cell segment
// lists as they are (only the calculation releases them): a test that
// searched cells by hand would leave them to the next one, so the fixture
// releases them on both ends. The working copies the calculation takes at
// its start (flags, analysis kind, prescribed values, centre-line values)
// stay from the last run; the steps of the calculation tested one by one
// read them, so they start from none.
class DwqbModelTest : public ::testing::Test {
protected:
    DwqbModel& m = Get_DWQB_Model();
    void SetUp() override
    {
        Init_DWQB_Section_Record();
        Release_DWQB_Cells();
        m.calc_flags = 0;
        m.outline_mode = 0;
        m.given = {};
        m.centre = {};
    }
    void TearDown() override
    {
        Release_DWQB_Cells();
        Reset_DWQB_Model();
    }

    static std::vector<DwqbLine*> build(const std::vector<std::tuple<int, double, double>>& nodes,
                                        const std::vector<std::tuple<int, int, int>>& lines)
    {
        return build_dwqb_model(nodes, lines);
    }
};

// What the calculation does before the section values of the centre-line
// model: length, area, the area and centroid of the centre lines, kept in the
// model state and (unless prescribed) in the section record.
inline void prepare_dwqb_centre_line()
{
    DwqbModel& m = Get_DWQB_Model();
    double A = 0.0, sy = 0.0, sz = 0.0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        l->length = l->geometry.length;
        l->area = l->length * l->t_mean;
        A += l->area;
        sy += l->area * (l->start_node->y + l->end_node->y) / 2.0;
        sz += l->area * (l->start_node->z + l->end_node->z) / 2.0;
    }
    m.centre.A = A;
    m.centre.y_s = A > 0.0 ? sy / A : 0.0;
    m.centre.z_s = A > 0.0 ? sz / A : 0.0;
    if (!(m.calc_flags & Flag_Centroid_Given)) {
        m.section.values.A = A;
        m.section.values.y_s = m.centre.y_s;
        m.section.values.z_s = m.centre.z_s;
    }
}

// I section h 30, b 20, web 0.6, flanges 1 as centre lines (flanges 29 apart),
// its web line at y = dy, its top flange at z = dz - 14.5.
inline void build_dwqb_i_section(double dy = 0.0, double dz = 0.0)
{
    Add_DWQB_Node(1, dy - 10, dz - 14.5);
    Add_DWQB_Node(2, dy, dz - 14.5);
    Add_DWQB_Node(3, dy + 10, dz - 14.5);
    Add_DWQB_Node(4, dy - 10, dz + 14.5);
    Add_DWQB_Node(5, dy, dz + 14.5);
    Add_DWQB_Node(6, dy + 10, dz + 14.5);
    Add_DWQB_Line_Const(1, 1, 2, 1.0);
    Add_DWQB_Line_Const(2, 2, 3, 1.0);
    Add_DWQB_Line_Const(3, 4, 5, 1.0);
    Add_DWQB_Line_Const(4, 5, 6, 1.0);
    Add_DWQB_Line_Const(5, 2, 5, 0.6);
}

// Channel h 20, b 8, t 1 as centre lines: web 19 along z at y = 0, flanges 7.5 towards +y.
inline void build_dwqb_channel()
{
    build_dwqb_model({{1, 0, -9.5}, {2, 0, 9.5}, {3, 7.5, -9.5}, {4, 7.5, 9.5}}, {{1, 1, 2}, {2, 1, 3}, {3, 2, 4}});
}

// The first steps of the outline analysis: topology, outlines, node marks
// and the part tree (their messages captured).
inline void lay_out_dwqb_outline()
{
    DwqbModel& m = Get_DWQB_Model();
    testing::internal::CaptureStdout();
    _Winged_Edge_Structure();
    _Set_Line_Outlines();
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->mark = n->degree;
    EXPECT_EQ(_Init_Result_Buffer(), 0);
    testing::internal::GetCapturedStdout();
}

// A fresh model for the outline analysis, and its calculation with the
// analysis' messages kept off the test output.
class DwqbOutlineModelTest : public DwqbModelTest {
protected:
    void SetUp() override
    {
        DwqbModelTest::SetUp();
        m.section.flags = Flag_Outline_Analysis;
    }
    void TearDown() override
    {
        DwqbModelTest::TearDown();
        m.section.flags = 0;
    }
    void calc()
    {
        testing::internal::CaptureStdout();
        ASSERT_EQ(Calc_DWQB_Result(), 0);
        testing::internal::GetCapturedStdout();
    }
};
