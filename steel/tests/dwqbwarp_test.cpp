// Warping ordinates, shear centre and warping constant of the thin-walled
// model against closed-form values of an I section, a channel and boxes.
#include "steel/dwqb.h"
#include "steel/tests/dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

const double kPi = std::acos(-1.0);

// Shear centre of the channel (web 19, flanges 7.5, t 1) from the web line:
// e = 3 b^2 / (h + 6 b), on the side away from the flanges.
const double kE = 3 * 7.5 * 7.5 / (19 + 6 * 7.5);
// Its warping constant t b^3 h^2 / 12 (3 b t + 2 h t) / (6 b t + h t).
const double kIwChannel = 7.5 * 7.5 * 7.5 * 19 * 19 / 12 * (3 * 7.5 + 2 * 19) / (6 * 7.5 + 19);
// I section: t_f b^3 h_m^2 / 24.
const double kIwI = 8000.0 * 29 * 29 / 24;

class DwqbWarpingTest : public DwqbModelTest {
protected:
    DwqbSectionValues& v = m.section.values;
    std::vector<double> flows;
    void SetUp() override
    {
        DwqbModelTest::SetUp();
        m.calc_flags = 0;
        m.outline_mode = 0;
        m.centre = {};
    }
    // What the calculation has done before the warping: centroid, section
    // values, nodes relative to the centroid, cells with their Bredt flows.
    void prepare(double y_M, double z_M, bool cells = false)
    {
        prepare_dwqb_centre_line();
        Calc_DWQB_Section_Values();
        for (DwqbNode* n = m.first_node; n; n = n->next) {
            n->y_c = n->y - m.centre.y_s;
            n->z_c = n->z - m.centre.z_s;
        }
        v.y_M = y_M;
        v.z_M = z_M;
        v.I_T = 1;
        if (cells) {
            _Winged_Edge_Structure();
            Find_DWQB_Cells();
            // One cell: q = (twice the signed area along the cell) / (sum of length / t).
            for (int k = 0; k <= m.cell_lists.last_cell; ++k) {
                double area2 = 0, flex = 0;
                for (DwqbCellSegment* s = m.cell_lists.heads[k]; s; s = s->next) {
                    area2 += s->from->y * s->to->z - s->to->y * s->from->z;
                    flex += s->line->length / s->line->t_mean;
                }
                flows.push_back(area2 / flex);
            }
            m.centre.cell_flows = flows.data();
            m.centre.n_cell_flows = int(flows.size());
        }
    }
    // Every node has one ordinate, whichever line end it is read from.
    void expect_continuous()
    {
        std::map<const DwqbNode*, double> at;
        for (DwqbLine* l = m.first_line; l; l = l->next)
            for (auto [n, w] : {std::pair{l->start_node, l->omega_start}, std::pair{l->end_node, l->omega_end}}) {
                auto [it, fresh] = at.emplace(n, w);
                if (!fresh) {
                    EXPECT_NEAR(it->second, w, 1e-9) << "node " << n->number;
                }
            }
    }
};

TEST_F(DwqbWarpingTest, ISectionOpenAndSymmetric)
{
    build_dwqb_i_section(3, -2);
    prepare(3, -2);
    Calc_DWQB_Warping();
    for (DwqbLine* l = m.first_line; l; l = l->next)
        EXPECT_EQ(l->cell_psi, 0);
    EXPECT_NEAR(v.I_w / kIwI, 1, 1e-6);
    EXPECT_NEAR(v.I_w, 280333.3, 0.05);
    EXPECT_NEAR(v.omega_max, 10 * 14.5, 1e-9);   // flange tip: b/2 * h_m/2
    EXPECT_NEAR(v.omega_min, -145, 1e-9);
    EXPECT_NEAR(v.wagner, 0, 1e-9);
    EXPECT_NEAR(v.i_p2, (v.I_1 + v.I_2) / 57.4, 1e-12);
    EXPECT_NEAR(m.centre.I_w_last, v.I_w, 1e-9);
    expect_continuous();
}

TEST_F(DwqbWarpingTest, ChannelAboutHandShearCentre)
{
    build_dwqb_channel();
    prepare(-kE, 0);
    EXPECT_NEAR(kE, 2.6367, 5e-5);
    Calc_DWQB_Warping();
    EXPECT_NEAR(v.I_w / kIwChannel, 1, 1e-9);
    EXPECT_NEAR(v.I_w, 11997.34, 0.005);
    // Sectorial coordinates about M by hand: web ends -+9.5 e, flange tips +-9.5 (7.5 - e).
    const DwqbLine* web = Find_DWQB_Line(1);
    const DwqbLine* top = Find_DWQB_Line(2);
    EXPECT_NEAR(web->omega_start, -9.5 * kE, 1e-9);
    EXPECT_NEAR(web->omega_end, 9.5 * kE, 1e-9);
    EXPECT_NEAR(top->omega_end, 9.5 * (7.5 - kE), 1e-9);
    // Independent sum of int omega^2 dA over the three walls.
    const double a = 9.5 * kE, c = -9.5 * (7.5 - kE);
    EXPECT_NEAR(v.I_w, 19 * a * a / 3 + 2 * 7.5 * (a * a + a * c + c * c) / 3, 1e-8);
    expect_continuous();
}

TEST_F(DwqbWarpingTest, BoxesCellCorrections)
{
    // Rectangle 20 x 10, t 1: I_w = t b^2 h^2 (b - h)^2 / (24 (b + h)).
    build({{1, 0, 0}, {2, 20, 0}, {3, 20, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    prepare(10, 5, true);
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_NEAR(std::fabs(flows[0]), 400.0 / 60, 1e-12);
    Calc_DWQB_Warping();
    EXPECT_NEAR(v.I_w, 400.0 * 100 * 100 / (24 * 30), 1e-8);
    expect_continuous();
    for (DwqbLine* l = m.first_line; l; l = l->next)
        EXPECT_NEAR(std::fabs(l->cell_psi), 400.0 / 60, 1e-12);   // I_T = 1 here

    // Square 10 x 10: no warping; round-off is cut to 0.
    Reset_DWQB_Model();
    flows.clear();
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    prepare(5, 5, true);
    Calc_DWQB_Warping();
    EXPECT_EQ(v.I_w, 0);
    EXPECT_EQ(v.wagner, 0);
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        EXPECT_NEAR(l->omega_start, 0, 1e-9);
        EXPECT_NEAR(l->omega_end, 0, 1e-9);
    }
}

TEST_F(DwqbWarpingTest, PrescribedWarpingConstantScalesOrdinates)
{
    build_dwqb_i_section();
    prepare(0, 0);
    Calc_DWQB_Warping();
    const double free_tip = Find_DWQB_Line(2)->omega_end;
    const double free_wz = v.int_omega_z;
    m.calc_flags = Flag_Iw_Given;
    v.I_w = 1000;
    Calc_DWQB_Warping();
    const double k = std::sqrt(1000 / kIwI);
    EXPECT_EQ(v.I_w, 1000);
    EXPECT_NEAR(Find_DWQB_Line(2)->omega_end, free_tip * k, 1e-9);
    EXPECT_NEAR(v.omega_max, 145 * k, 1e-9);
    EXPECT_NEAR(v.int_omega_z, free_wz * k, 1e-9);
    EXPECT_NEAR(m.centre.I_w_last / kIwI, 1, 1e-9);   // the computed value stays for the flows

    // A prescribed constant on a section without warping is kept as given.
    Reset_DWQB_Model();
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    prepare(5, 0);
    v.I_w = 50;
    Calc_DWQB_Warping();
    EXPECT_EQ(v.I_w, 50);
    EXPECT_EQ(m.centre.I_w_last, 0);
}

TEST_F(DwqbWarpingTest, OneLineHasNoWarping)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    prepare(5, 0);
    Calc_DWQB_Warping();
    EXPECT_EQ(v.I_w, 0);
    EXPECT_EQ(v.wagner, 0);
    EXPECT_EQ(v.omega_min, 0);
    EXPECT_EQ(v.omega_max, 0);
}

// Values block of the channel with the ordinates about the origin at the web
// midpoint (omega 0 on the web, +-71.25 at the flange tips), summed by hand.
void channel_values(double* v)
{
    double* w = v + DWQB_SLOT_WALL;
    double* s = v + DWQB_SLOT_WARPING;
    w[0] = 34;
    w[1] = 2 * 7.5 * 3.75;
    w[2] = 0;
    w[3] = 2 * 7.5 * 7.5 * 7.5 / 3;
    w[4] = 0;
    w[5] = 19.0 * 19 * 19 / 12 + 2 * 7.5 * 90.25;
    s[0] = 0;
    s[1] = 0;                                // +- 9.5 * 7.5^3 / 3
    s[2] = -2 * 9.5 * 7.5 * 71.25 / 2;       // -5076.5625
    s[3] = 2 * 7.5 * 71.25 * 71.25 / 3;
}

TEST(DwqbPartShearCentre, ChannelAndFlatBarByHand)
{
    double v[DWQB_PART_VALUES] = {};
    channel_values(v);
    v[DWQB_SLOT_OMEGA] = -3, v[DWQB_SLOT_OMEGA + 1] = 4;
    DwqbShearCentre r = {};
    r.wagner = 99;
    Calc_Part_Shear_Centre(v, &r);
    EXPECT_NEAR(r.y_M, -kE, 1e-12);
    EXPECT_NEAR(r.z_M, 0, 1e-12);
    EXPECT_NEAR(r.I_w, kIwChannel, 1e-8);
    EXPECT_EQ(r.omega_min, -3);
    EXPECT_EQ(r.omega_max, 4);
    EXPECT_EQ(r.wagner, 0);   // the higher sums are 0 here: cleared, not left

    // Torsion large enough against I_w: the warping constant is cut.
    v[DWQB_SLOT_IT_OPEN] = kIwChannel / 34 * 1e6 * 1.01;
    Calc_Part_Shear_Centre(v, &r);
    EXPECT_EQ(r.I_w, 0);

    // A flat bar: one principal moment 0, the shear centre stays at the centroid.
    double f[DWQB_PART_VALUES] = {};
    f[DWQB_SLOT_WALL] = 10, f[DWQB_SLOT_WALL + 1] = 50, f[DWQB_SLOT_WALL + 3] = 1000.0 / 3;
    Calc_Part_Shear_Centre(f, &r);
    EXPECT_DOUBLE_EQ(r.y_M, 5);
    EXPECT_EQ(r.z_M, 0);
    EXPECT_EQ(r.I_w, 0);
}

TEST_F(DwqbWarpingTest, PartShearCentreOnAPartResetsNodes)
{
    build_dwqb_channel();
    DwqbPart part = {};
    part.kind = DWQB_PART_GROUP;
    channel_values(part.values);
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        n->flags = 0x3000;
        n->scratch[0] = 7;
    }
    DwqbShearCentre r = {};
    r.omega_set = 1;
    EXPECT_EQ(Calc_DWQB_Shear_Centre(&part, &r), 1);
    EXPECT_EQ(r.values, part.values);
    EXPECT_EQ(r.omega_set, 0);
    EXPECT_NEAR(r.I_w, kIwChannel, 1e-8);
    EXPECT_EQ(m.first_node->mark, 2);
    EXPECT_EQ(m.first_node->flags, 0u);
    EXPECT_EQ(m.first_node->scratch[0], 0);
    r.omega_min_all = 5;
    r.omega_set = 1;
    EXPECT_EQ(Calc_Part_Shear_Centre_Callback(&part, &r), 1);
    EXPECT_EQ(r.omega_set, 0);
    EXPECT_EQ(r.omega_min_all, 0);
    EXPECT_NEAR(r.y_M, -kE, 1e-12);
}

TEST_F(DwqbWarpingTest, LineOmegaStraightArcAndCellFlow)
{
    const double half[9] = {1, 1, 5, 0, 0, 0, 0, 0, 0};
    const double taper[9] = {1, 3, 0, 0, 0, 0, 0, 0, 0};
    build({{1, 1, 0}, {2, 1, 2}, {3, 0, 0}, {4, 10, 0}}, {{1, 1, 2}});
    DwqbLine* arc = Add_DWQB_Line(2, 0, 3, 4, half);
    DwqbLine* tap = Add_DWQB_Line(3, 0, 3, 4, taper);
    DwqbLine* l = Find_DWQB_Line(1);
    DwqbLineResult r1 = {}, r2 = {}, r3 = {};
    l->result = &r1;
    arc->result = &r2;
    tap->result = &r3;
    r1.omega_start = 4;
    // Straight: omega = omega_start + lambda (y_a dz - z_a dy) = 4 + 2 lambda.
    EXPECT_NEAR(Calc_DWQB_Line_Omega(l, 1), 6, 1e-12);
    EXPECT_NEAR(Calc_DWQB_Line_Omega(l, 0), 5, 1e-12);
    // Half circle clockwise about the origin: minus twice the half disk, -25 pi.
    EXPECT_NEAR(Calc_DWQB_Line_Omega(arc, 1), -25 * kPi, 1e-10);
    EXPECT_NEAR(Calc_DWQB_Line_Omega(arc, -1), 0, 1e-12);
    // Cell flow: minus psi * int ds / t; constant t exact, t 1 -> 3 gives 10 ln 3 / 2.
    r1.psi = 0.5;
    EXPECT_NEAR(Calc_DWQB_Line_Omega(l, 1), 6 - 0.5 * 2, 1e-12);
    r3.psi = 1;
    EXPECT_NEAR(Calc_DWQB_Line_Omega(tap, 1), -10 * std::log(3.0) / 2, 1e-4);
    EXPECT_EQ(Calc_DWQB_Line_Omega(nullptr, 1), 0);
    l->result = arc->result = tap->result = nullptr;
}

TEST_F(DwqbWarpingTest, CurvedWarpingStaticMomentOfAStraightLine)
{
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}});
    DwqbLine* l = m.first_line;
    DwqbLineResult r = {};
    l->result = &r;
    DwqbLineItem item = {DWQB_ITEM_FORWARD, l};
    DwqbShearCentre rec = {};
    rec.z_M = 1;   // omega about (0, 1) along the line: omega = y
    EXPECT_EQ(Calc_DWQB_Curved_Warping(&item, &rec), 1);
    EXPECT_NEAR(r.stat_omega[0], 0, 1e-12);
    EXPECT_NEAR(r.stat_omega[5], 50, 1e-10);        // int y dy over 10
    EXPECT_NEAR(r.stat_omega[1], 50 * 0.2 * -0.8, 1e-10);   // 50 l^2 - 50 l at l = 0.2
    EXPECT_NEAR(r.stat_omega[3], 50 * 0.6 * -0.4, 1e-10);
    EXPECT_NEAR(m.last_node->scratch[0], 50, 1e-10);
    EXPECT_TRUE(m.first_node->flags & 0x1000);
    EXPECT_NEAR(r.values[DWQB_SLOT_OMEGA], 0, 1e-12);
    EXPECT_NEAR(r.values[DWQB_SLOT_OMEGA + 1], 10, 1e-12);
    EXPECT_EQ(rec.omega_set, 1);
    EXPECT_NEAR(rec.omega_max_all, 10, 1e-12);
    // Against its direction from the end node's moment 50: -(F + 50), -50.
    item.flags = DWQB_ITEM_BACKWARD;
    Calc_DWQB_Curved_Warping(&item, &rec);
    EXPECT_NEAR(r.stat_omega[0], -100, 1e-10);
    EXPECT_NEAR(r.stat_omega[5], -50, 1e-10);
    l->result = nullptr;
}

TEST_F(DwqbWarpingTest, ShiftAndPartOrdinatesMadeContinuous)
{
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 5}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 9}});
    DwqbLineResult r[3] = {};
    DwqbLineItem items[3];
    int i = 0;
    for (DwqbLine* l = m.first_line; l; l = l->next, ++i) {
        l->result = &r[i];
        items[i] = {DWQB_ITEM_FORWARD, l};
    }
    r[0].omega_end = 5;
    r[1].omega_start = 1, r[1].omega_end = 4;

    // Shift by a = 2 with A 3, int w 6, int w^2 20, int wy 7.
    double* s = r[0].values + DWQB_SLOT_WARPING;
    double* w = r[0].values + DWQB_SLOT_WALL;
    w[0] = 3, w[1] = 1, w[2] = 2, w[3] = 4, w[4] = 5, w[5] = 6;
    s[0] = 6, s[1] = 7, s[3] = 20;
    DwqbWarpingShift sh = {2, 1.5, -2};
    EXPECT_EQ(Shift_DWQB_Line_Warping(&items[0], &sh), 1);
    EXPECT_EQ(r[0].omega_start, -2);
    EXPECT_EQ(r[0].omega_end, 3);
    EXPECT_EQ(r[0].omega_pole_y, 1.5);
    EXPECT_EQ(s[3], 20 + 2 * (2 * 3 - 12));   // int (w - 2)^2
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 5);
    EXPECT_EQ(s[4], -8);
    EXPECT_EQ(s[6], -12);

    // Line 3 names a node that is not there: two of three lines join, with the message.
    DwqbPart part = {};
    part.kind = DWQB_PART_GROUP;
    part.n_lines = 3;
    part.lines = items;
    testing::internal::CaptureStdout();
    EXPECT_EQ(_Calc_Part_Warping(&part), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "_Calc_Part_Warping: mlines(=2) != nlines(=3)\n");
    EXPECT_EQ(r[0].omega_start, -2);
    EXPECT_EQ(r[1].omega_start, 3);   // continues from line 1's end
    EXPECT_EQ(r[1].omega_end, 6);
    EXPECT_EQ(m.first_node->next->value, 3);
    for (DwqbLine* l = m.first_line; l; l = l->next)
        l->result = nullptr;
    DwqbPart empty = {};
    EXPECT_EQ(_Calc_Part_Warping(&empty), 0);
}

}  // namespace
