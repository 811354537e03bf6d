// Line results of the outline analysis against exact rectangle values, the
// perimeters of a tube, torsion of an L with a rounded corner in either line
// direction, and part section values with principal axes and extreme fibres.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

class DwqbLineResults : public DwqbModelTest {
protected:
    // Topology, outlines, the part tree and the line results.
    void calculate()
    {
        lay_out_dwqb_outline();
        Calc_DWQB_Line_Results();
    }
    double sum(int slot) const
    {
        double s = 0.0;
        for (DwqbLine* l = m.first_line; l; l = l->next)
            s += l->result->values[slot];
        return s;
    }
};

TEST_F(DwqbLineResults, FlatBarIsItsRectangle)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    calculate();
    const double* v = m.first_line->result->values;
    EXPECT_NEAR(v[DWQB_SLOT_OUTLINE], 10.0, 1e-12);
    DwqbPartSectionValues O;
    EXPECT_EQ(Calc_DWQB_Part_Section_Values(nullptr, v, &O), 0);
    EXPECT_NEAR(O.y_s, 5.0, 1e-12);
    EXPECT_NEAR(O.I_y, 10.0 / 12, 1e-10);     // b t^3 / 12
    EXPECT_NEAR(O.I_z, 1000.0 / 12, 1e-10);   // t b^3 / 12
    EXPECT_EQ(O.alpha, 0.0);
    EXPECT_DOUBLE_EQ(v[DWQB_SLOT_PERIMETER_OUTER], 22.0);
    EXPECT_EQ(v[DWQB_SLOT_PERIMETER_INNER], 0.0);
    EXPECT_NEAR(v[DWQB_SLOT_IT_OPEN], 10.0 / 3, 1e-12);
    EXPECT_NEAR(v[DWQB_SLOT_IT_CORNER], 10.0 / 3, 1e-12);
    // Centre line: A 10, int y^3 t ds = 10^4 / 4, int y^2 = 1000/3.
    EXPECT_NEAR(v[DWQB_SLOT_WALL], 10.0, 1e-12);
    EXPECT_NEAR(v[DWQB_SLOT_WALL + 3], 1000.0 / 3, 1e-9);
    EXPECT_NEAR(v[DWQB_SLOT_WALL + 6], 2500.0, 1e-9);
    EXPECT_DOUBLE_EQ(v[DWQB_SLOT_BOX + 2], -0.5);
    EXPECT_DOUBLE_EQ(v[DWQB_SLOT_BOX + 3], 0.5);

    // The part: extreme fibres +-5 and +-0.5 about the centroid.
    DwqbPart* part = m.result.root->children[0];
    Sum_DWQB_Part_Values(part);
    EXPECT_EQ(Calc_DWQB_Part_Section_Values(part, part->values, &O), 1);
    EXPECT_NEAR(O.eta_min, -5, 1e-12);
    EXPECT_NEAR(O.eta_max, 5, 1e-12);
    EXPECT_NEAR(O.zeta_max, 0.5, 1e-12);
    EXPECT_NEAR(O.W_1_max, (10.0 / 12) / 0.5, 1e-10);
    EXPECT_NEAR(O.W_My_max, (10.0 / 12) / 0.5, 1e-10);   // 1 / (z_max / I_y)
    EXPECT_NEAR(O.W_2_min, -(1000.0 / 12) / 5, 1e-10);
}

TEST_F(DwqbLineResults, LineWithoutOutlineKeepsItsBlockOutOfTheWalk)
{
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    const double t[9] = {1, 1};
    Add_DWQB_Line(1, DWQB_NO_OUTLINE, 1, 2, t);
    calculate();
    const DwqbLineResult* b = m.first_line->result;
    EXPECT_EQ(b->kind, DWQB_PART_LINE_NO_OUTLINE);
    EXPECT_NEAR(b->values[DWQB_SLOT_OUTLINE], 10.0, 1e-12);   // integrated into its own block
    EXPECT_EQ(b->values[DWQB_SLOT_PERIMETER_OUTER], 0.0);
    DwqbPart* part = m.result.root->children[0];
    DwqbPartSectionValues O;
    Calc_DWQB_Part_Section_Values(part, b->values, &O);
    EXPECT_EQ(O.eta_max, 0.0);   // no outline point walked
    EXPECT_EQ(O.W_My_max, 0.0);
}

TEST_F(DwqbLineResults, TubeInnerFacesInTheCell)
{
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    calculate();
    EXPECT_NEAR(sum(DWQB_SLOT_PERIMETER_INNER), 36.0, 1e-9);
    EXPECT_NEAR(sum(DWQB_SLOT_PERIMETER_OUTER), 44.0, 1e-9);
    EXPECT_NEAR(std::fabs(sum(DWQB_SLOT_OUTLINE)), 11 * 11 - 9 * 9, 1e-9);
}

TEST_F(DwqbLineResults, CornerTorsionDoesNotDependOnLineDirection)
{
    // L of two plates 10 x 1 at node 1 with an inner radius 2; the radius
    // sits on the face towards the other plate in each line direction.
    double It[2] = {0, 0}, strip = 0;
    for (int w = 0; w < 2; ++w) {
        Reset_DWQB_Model();
        Add_DWQB_Node(1, 0, 0);
        Add_DWQB_Node(2, 10, 0);
        Add_DWQB_Node(3, 0, 10);
        const double a[9] = {1, 1, 0, 0, 0, 2, 0, 0, 0};   // left face at its start
        Add_DWQB_Line(1, 0, 1, 2, a);
        if (w == 0) {
            const double b[9] = {1, 1, 0, 0, 0, 0, 2, 0, 0};   // right face at its start
            Add_DWQB_Line(2, 0, 1, 3, b);
        } else {
            const double b[9] = {1, 1, 0, 0, 0, 0, 0, 2, 0};   // left face at its end
            Add_DWQB_Line(2, 0, 3, 1, b);
        }
        calculate();
        It[w] = sum(DWQB_SLOT_IT_CORNER);
        strip = sum(DWQB_SLOT_IT_OPEN);
    }
    EXPECT_NEAR(strip, 20.0 / 3, 1e-12);
    EXPECT_NE(It[0], strip);   // the rounded corner counts
    EXPECT_NEAR(It[0], It[1], 1e-12);
}

TEST_F(DwqbLineResults, PrincipalAxesOfPartValues)
{
    double I[16] = {};
    I[0] = 1;
    I[3] = 2;   // int y^2
    I[5] = 5;   // int z^2
    DwqbPartSectionValues O;
    Calc_DWQB_Part_Section_Values(nullptr, I, &O);
    EXPECT_EQ(O.alpha, 0.0);
    EXPECT_EQ(O.I_1, 5.0);
    EXPECT_EQ(O.I_2, 2.0);

    // A bar along -30 degrees (J along it, j across it): its larger
    // principal axis lies at 60 degrees; alpha -30 degrees, I_1 = j < I_2 = J.
    const double J = 100, j = 4, th = -kPi / 6, c = std::cos(th), s = std::sin(th);
    I[3] = J * c * c + j * s * s;
    I[5] = J * s * s + j * c * c;
    I[4] = (J - j) * s * c;
    Calc_DWQB_Part_Section_Values(nullptr, I, &O);
    EXPECT_NEAR(O.alpha, -kPi / 6, 1e-12);
    EXPECT_NEAR(O.I_1, j, 1e-10);
    EXPECT_NEAR(O.I_2, J, 1e-10);
}

}  // namespace
