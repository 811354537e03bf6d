// Shear and warping flows of the outline analysis against hand values: the
// warping integrals of a line in closed form and by the Gauss rule, the unit
// shear flows of an I section (V S / I), Bredt's flow and torsion constant of
// a box, the shear centre of a channel and the warping constant of an I.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DwqbFlows : public DwqbModelTest {
protected:
    // The outline analysis up to the warping shear flows.
    void calculate()
    {
        Clear_DWQB_Accumulators();
        lay_out_dwqb_outline();
        testing::internal::CaptureStdout();
        Calc_DWQB_Line_Results();
        Sum_DWQB_Part_Values(m.result.root);
        EXPECT_EQ(Calc_DWQB_Part_Tree_Results(), 1);
        EXPECT_EQ(Calc_DWQB_Warping_Flow_Pass(), 1);
        testing::internal::GetCapturedStdout();
    }
    // Unit flows {q_y, q_z, cell flow} of a line at s.
    static void flow(int line, double s, double* q)
    {
        // q is written before the result is asserted: a failed call leaves
        // the zeros, never the caller's unset values.
        double out[5] = {0, 0, 0, 0, 0};
        const int done = Calc_DWQB_Line_Shear_Point(Find_DWQB_Line(line), 0, out, s, 0.0, 0);
        q[0] = out[0];
        q[1] = out[1];
        q[2] = out[2];
        ASSERT_EQ(done, 1);
    }
    // Only the integrals of the lines: no part tree above them.
    void line_integrals_only()
    {
        DwqbPart* root = m.result.root;
        m.result.root = nullptr;
        Calc_DWQB_Line_Omega_Integrals();
        m.result.root = root;
    }
    void lay_out() { lay_out_dwqb_outline(); }
};

TEST_F(DwqbFlows, WarpingIntegralsOfALineClosedFormAndGauss)
{
    // Line (1, 0) -> (1, 1), L 1: the ordinate about the origin runs 0 -> 1.
    Add_DWQB_Node(1, 1, 0);
    Add_DWQB_Node(2, 1, 1);
    Add_DWQB_Line_Const(1, 1, 2, 1.0);
    lay_out();
    DwqbLineResult* r = m.first_line->result;
    r->omega_start = 0.0;
    r->omega_end = 1.0;
    line_integrals_only();
    const double* o = r->values + DWQB_SLOT_WARPING;
    EXPECT_DOUBLE_EQ(o[0], 0.5);
    EXPECT_DOUBLE_EQ(o[3], 1.0 / 3);
    EXPECT_DOUBLE_EQ(o[1], 0.5);        // y = 1
    EXPECT_DOUBLE_EQ(o[2], 1.0 / 3);    // int s * s ds

    // t 1 -> 1.01 goes through the Gauss rule: int s (1 + 0.01 s) ds, int s^2 (1 + 0.01 s) ds.
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 1, 0);
    Add_DWQB_Node(2, 1, 1);
    const double taper[9] = {1.0, 1.01, 0, 0, 0, 0, 0, 0, 0};
    Add_DWQB_Line(1, 0, 1, 2, taper);
    lay_out();
    r = m.first_line->result;
    r->omega_end = 1.0;
    line_integrals_only();
    o = r->values + DWQB_SLOT_WARPING;
    EXPECT_NEAR(o[0], 0.5 + 0.01 / 3, 1e-12);
    EXPECT_NEAR(o[3], 1.0 / 3 + 0.01 / 4, 1e-12);
    EXPECT_NEAR(o[6], 0.25 + 0.01 / 5, 1e-12);   // z = s: int s^3 (1 + 0.01 s) ds
}

TEST_F(DwqbFlows, ClosedFormsAgreeWithAnExactRuleOnAGeneralLine)
{
    // (1, 2) -> (4, 6), t 2 -> 2.0001 (counted as constant, with its slope),
    // ordinate 3 -> -5: every product is a polynomial of degree <= 4 in s,
    // which Boole's rule integrates exactly.
    Add_DWQB_Node(1, 1, 2);
    Add_DWQB_Node(2, 4, 6);
    const double v[9] = {2.0, 2.0001, 0, 0, 0, 0, 0, 0, 0};
    Add_DWQB_Line(1, 0, 1, 2, v);
    lay_out();
    DwqbLineResult* r = m.first_line->result;
    r->omega_start = 3.0;
    r->omega_end = -5.0;
    line_integrals_only();
    const double wgt[5] = {7, 32, 12, 32, 7};
    double ref[7] = {0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 5; ++k) {
        const double s = k / 4.0, y = 1 + 3 * s, z = 2 + 4 * s, w = 3 - 8 * s, t = 2.0 + 0.0001 * s;
        const double f = wgt[k] / 90.0 * 5.0 * t * w;   // L 5
        const double p[7] = {1, y, z, w, y * y, y * z, z * z};
        for (int i = 0; i < 7; ++i)
            ref[i] += f * p[i];
    }
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(r->values[DWQB_SLOT_WARPING + i], ref[i], 1e-10 * (1 + std::fabs(ref[i]))) << i;
}

TEST_F(DwqbFlows, ISectionUnitFlowsAreVSOverI)
{
    // Centre lines: flanges 20 x 1 at z = -+14.5, web 29 x 0.6.
    build_dwqb_i_section();
    calculate();
    const double Iy = 0.6 * 29 * 29 * 29 / 12 + 2 * 20 * 14.5 * 14.5;   // 9629.45
    const double S_max = 20 * 14.5 + 0.6 * 14.5 * 14.5 / 2;             // 353.075
    double q[3];
    flow(5, 0.0, q);
    EXPECT_NEAR(std::fabs(q[1]), S_max / Iy, 1e-3 * S_max / Iy);
    EXPECT_NEAR(q[0], 0.0, 1e-12);
    for (double s = -1.0; s <= 1.0; s += 0.05) {
        double p[3];
        flow(5, s, p);
        EXPECT_LE(std::fabs(p[1]), std::fabs(q[1]) + 1e-12) << s;
    }
    // Flanges: antisymmetric about the web; at the web 20 * 0.5 * 14.5 / I_y.
    for (int f : {1, 3}) {
        for (double s : {-1.0, -0.6, 0.0, 0.45, 1.0}) {
            double a[3], b[3];
            flow(f, s, a);
            flow(f + 1, -s, b);
            EXPECT_NEAR(a[1], -b[1], 1e-12) << f << " " << s;
        }
        flow(f, 1.0, q);
        EXPECT_NEAR(std::fabs(q[1]), 10 * 14.5 / Iy, 1e-12);
        // Vy: the flanges carry it, 1 * 10 * 5 / I_z at the web (I_z = 2 * 20^3 / 12).
        EXPECT_NEAR(std::fabs(q[0]), 50.0 / (2 * 8000.0 / 12), 1e-12);
    }
    // The unit flows carry the unit forces and nothing across.
    const double* rv = m.result.root->values;
    EXPECT_NEAR(std::fabs(rv[35]), 1.0, 1e-12);   // int q_y dy
    EXPECT_NEAR(rv[36], 0.0, 1e-12);
    EXPECT_NEAR(rv[37], 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(rv[38]), 1.0, 1e-12);   // int q_z dz
    EXPECT_EQ(m.result.root->children[0]->count, 0);   // no cells
    // Warping constant I_z h^2 / 4 of the centre lines; shear centre at the centroid.
    const DwqbShearCentre& sc = Get_DWQB_Accumulators().centre;
    EXPECT_NEAR(sc.I_w, 2 * 8000.0 / 12 * 29 * 29 / 4, 1e-6);
    EXPECT_NEAR(sc.y_M, 0.0, 1e-10);
    EXPECT_NEAR(sc.z_M, 0.0, 1e-10);
    // Warping flows: no resultant force; each flange carries 1/h of a unit
    // warping torsion; at the web S_w = t (b/2) (h/2)(b/2) / 2 = 725, per I_w.
    EXPECT_NEAR(rv[39], 0.0, 1e-9);
    EXPECT_NEAR(rv[40], 0.0, 1e-9);
    const double top = Find_DWQB_Line(1)->result->values[39] + Find_DWQB_Line(2)->result->values[39];
    EXPECT_NEAR(std::fabs(top), 1.0 / 29, 1e-9);
    double w[5];
    ASSERT_EQ(Calc_DWQB_Line_Warping_Point(Find_DWQB_Line(1), 2, w, 1.0, 0, 0, 0), 1);
    EXPECT_NEAR(std::fabs(w[3]), 725.0 / sc.I_w, 1e-9);
}

TEST_F(DwqbFlows, BoxCellFlowIsUniformAndBredtsConstant)
{
    // 20 x 10, t 1: A_m 200, ds/t 60; I_T = 60/3 + 4 * 200^2 / 60.
    build({{1, 0, 0}, {2, 20, 0}, {3, 20, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    calculate();
    double q0[3];
    flow(1, 0.0, q0);
    EXPECT_NEAR(std::fabs(q0[2]), 1.0 / 400, 1e-12);   // T / (2 A_m) per unit torque
    for (int l = 1; l <= 4; ++l)
        for (double s : {-1.0, 0.3, 1.0}) {
            double q[3];
            flow(l, s, q);
            EXPECT_NEAR(q[2], q0[2], 1e-9) << l;
        }
    const double* rv = m.result.root->values;
    EXPECT_NEAR(rv[DWQB_SLOT_IT_OPEN], 20.0, 1e-12);
    EXPECT_NEAR(rv[DWQB_SLOT_IT_CELLS], 4 * 200.0 * 200.0 / 60, 1e-9);
    EXPECT_EQ(m.result.root->children[0]->count, 1);
    EXPECT_NEAR(std::fabs(rv[35]), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(rv[38]), 1.0, 1e-12);
    // By symmetry Vz flows the same way in both webs: at mid-height
    // V S / I with S = 20 * 5 / 2 + 5 * 5 / 2 for each half, I_y = 2 * 20 * 25 + 2 * 1000 / 12.
    double a[3], b[3];
    flow(2, 0.0, a);
    flow(4, 0.0, b);
    EXPECT_NEAR(std::fabs(a[1]), (50.0 + 12.5) / (1000.0 + 2000.0 / 12), 1e-9);
    EXPECT_NEAR(a[1], -b[1], 1e-9);   // the webs run opposite ways round the cell
    const DwqbShearCentre& sc = Get_DWQB_Accumulators().centre;
    EXPECT_NEAR(sc.y_M, 10.0, 1e-9);
    EXPECT_NEAR(sc.z_M, 5.0, 1e-9);
}

TEST_F(DwqbFlows, ChannelShearCentreAndOnePartWithoutCombination)
{
    // Web 19, flanges 7.5 towards +y, t 1: e = 3 b^2 / (h + 6 b) behind the web.
    build_dwqb_channel();
    calculate();
    ASSERT_EQ(m.result.root->n_children, 1);
    const DwqbShearCentre& sc = Get_DWQB_Accumulators().centre;
    EXPECT_NEAR(sc.y_M, -3 * 7.5 * 7.5 / (19 + 6 * 7.5), 1e-9);
    EXPECT_NEAR(sc.z_M, 0.0, 1e-9);
    // One part: its ordinate only moved to a zero mean, the root the same.
    const double* rv = m.result.root->values;
    EXPECT_NEAR(rv[DWQB_SLOT_WARPING], 0.0, 1e-9);
    EXPECT_NEAR(m.result.root->children[0]->values[DWQB_SLOT_WARPING], 0.0, 1e-9);
    // Channel I_w = t b^3 h^2 / 12 (3 b t + 2 h t) / (6 b t + h t).
    const double b = 7.5, h = 19;
    EXPECT_NEAR(sc.I_w, b * b * b * h * h / 12 * (3 * b + 2 * h) / (6 * b + h), 1e-6);
}

TEST_F(DwqbFlows, TwoSeparatePlatesCombineToTheirCommonShearCentre)
{
    // Plates 10 x 1 at z = 0 and z = 10: by symmetry the shear centre of the
    // pair is (5, 5); each plate alone has its own at its middle.
    build({{1, 0, 0}, {2, 10, 0}, {3, 0, 10}, {4, 10, 10}}, {{1, 1, 2}, {2, 3, 4}});
    calculate();
    ASSERT_EQ(m.result.root->n_children, 2);
    const DwqbShearCentre& sc = Get_DWQB_Accumulators().centre;
    EXPECT_NEAR(sc.y_M, 5.0, 1e-9);
    EXPECT_NEAR(sc.z_M, 5.0, 1e-9);
    EXPECT_NEAR(m.result.root->values[DWQB_SLOT_WARPING], 0.0, 1e-9);
}

TEST_F(DwqbFlows, FlatBarWithoutWarpingConstantGetsZeroFlows)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    calculate();
    EXPECT_EQ(Get_DWQB_Accumulators().centre.I_w, 0.0);
    const DwqbLineResult* r = m.first_line->result;
    for (double w : r->stat_omega)
        EXPECT_EQ(w, 0.0);
    for (int k = 0; k < DWQB_PART_VALUES; ++k)
        EXPECT_TRUE(std::isfinite(m.result.root->values[k])) << k;
}

}  // namespace
