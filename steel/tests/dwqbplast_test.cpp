// Equal-area axes and plastic moduli of I and T sections by hand, the plate
// chains of an I section, kinks and collinear runs, and the tension cuts of a
// plate supported at one end.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DwqbPlastic : public DwqbModelTest {};

TEST_F(DwqbPlastic, ISectionAxesOnTheCentroidAndModuliByHand)
{
    for (auto [dy, dz] : {std::pair{0.0, 0.0}, std::pair{5.0, 20.0}}) {
        Reset_DWQB_Model();
        build_dwqb_i_section(dy, dz);
        prepare_dwqb_centre_line();
        const DwqbSectionValues& v = m.section.values;
        Calc_DWQB_Plastic_Axes(v.A, v.y_s, v.z_s);
        // Symmetric: the first trial is the axis.
        EXPECT_EQ(v.y_pl, dy);
        EXPECT_EQ(v.z_pl, dz);
        // Flanges b t h_m + web t_w h_m^2 / 4 with h_m = 29: 580 + 126.15.
        EXPECT_NEAR(v.W_pl_y, 20 * 1 * 29 + 0.6 * 29 * 29 / 4, 1e-9);
        // Four outstands 10 x 1 at 5; the web lies on the axis.
        EXPECT_NEAR(v.W_pl_z, 4 * 10 * 5, 1e-9);
    }
}

TEST_F(DwqbPlastic, TSectionAxisByEqualAreas)
{
    // Flange 20 x 1 on z = 0 (a strip across the z axis), web 20 x 1 below.
    build({{1, -10, 0}, {2, 0, 0}, {3, 10, 0}, {4, 0, 20}}, {{1, 1, 2}, {2, 2, 3}, {3, 2, 4}});
    prepare_dwqb_centre_line();
    const DwqbSectionValues& v = m.section.values;
    // Left of z = m: flange (m + 1/2) 20 and web m; right: flange
    // (1/2 - m) 20 and web 20 - m. Equal for m = 20/42.
    const double zp = 20.0 / 42.0;
    Calc_DWQB_Plastic_Axes(v.A, v.y_s, v.z_s);
    EXPECT_NEAR(v.z_pl, zp, 1e-4);
    EXPECT_NEAR(v.y_pl, 0.0, 1e-12);
    // Flange 20 zp, web cut at zp: zp^2/2 + (20 - zp)^2/2; outstands 2 x 10 x 5.
    EXPECT_NEAR(v.W_pl_y, 20 * zp + zp * zp / 2 + (20 - zp) * (20 - zp) / 2, 2e-3);
    EXPECT_NEAR(v.W_pl_z, 100.0, 1e-9);

    // A tolerance that is never met: the bracket closes below 0.001 or the
    // search stops after 50 trials, near the axis either way.
    Calc_DWQB_Plastic_Axes(1e-12, 0.0, 15.0);
    EXPECT_NEAR(v.z_pl, zp, 1e-3);

    // Without lines: moduli 0.
    Reset_DWQB_Model();
    Calc_DWQB_Plastic_Axes(0.0, 1.0, 2.0);
    EXPECT_EQ(v.W_pl_y, 0.0);
    EXPECT_EQ(v.W_pl_z, 0.0);
}

TEST_F(DwqbPlastic, ISectionChains)
{
    build_dwqb_i_section();
    prepare_dwqb_centre_line();
    EXPECT_EQ(Calc_DWQB_Plate_Chains(0, 0), 5);
    // Outstands: free at the flange tips, supported at the web.
    const int code[5] = {2, 1, 2, 1, 3};
    int pos = 0;
    for (DwqbLine* l = m.first_line; l; l = l->next, ++pos) {
        SCOPED_TRACE(l->number);
        EXPECT_EQ(l->chain_support, code[pos]);
        EXPECT_EQ(l->mark, pos + 1);
        EXPECT_EQ(l->chain_first, pos);
        EXPECT_EQ(l->chain_last, pos);
        EXPECT_DOUBLE_EQ(l->chain_c, pos < 4 ? 10.0 : 29.0);
        EXPECT_DOUBLE_EQ(l->chain_t, pos < 4 ? 1.0 : 0.6);
        EXPECT_EQ(l->chain_cut_start, 0.0);
    }
}

TEST_F(DwqbPlastic, KinksBreakChainsCollinearLinesJoin)
{
    struct Case {
        double y3, z3;
        bool reversed;   // second line from node 3 to node 2
        int chains;
    };
    // atan(1.2/10) = 0.119 rad: a kink; straight on: one chain.
    for (Case c : {Case{20, 1.2, false, 2}, Case{20, 0, false, 1}, Case{20, 0, true, 1}}) {
        Reset_DWQB_Model();
        if (c.reversed)
            build({{1, 0, 0}, {2, 10, 0}, {3, c.y3, c.z3}}, {{1, 1, 2}, {2, 3, 2}});
        else
            build({{1, 0, 0}, {2, 10, 0}, {3, c.y3, c.z3}}, {{1, 1, 2}, {2, 2, 3}});
        prepare_dwqb_centre_line();
        DwqbLine* a = m.first_line;
        DwqbLine* b = a->next;
        EXPECT_EQ(Calc_DWQB_Plate_Chains(0, 0), c.chains);
        if (c.chains == 2) {
            EXPECT_EQ(a->chain_support, 2);   // supported at the kink
            EXPECT_EQ(b->chain_support, 1);
            EXPECT_DOUBLE_EQ(a->chain_c, 10.0);
            EXPECT_DOUBLE_EQ(b->chain_c, std::sqrt(100 + 1.44));
            continue;
        }
        EXPECT_EQ(a->chain_support, 0);
        EXPECT_EQ(b->chain_support, 0);
        EXPECT_EQ(a->mark, b->mark);
        EXPECT_DOUBLE_EQ(a->chain_c, 20.0);
        EXPECT_DOUBLE_EQ(b->chain_c, 20.0);
        EXPECT_EQ(a->chain_first, 0);
        EXPECT_EQ(b->chain_last, 1);
        EXPECT_EQ(a->chain_start_free, 0);   // the first line leaves the chain's start
        EXPECT_EQ(b->chain_end_free, c.reversed ? 0 : 1);
    }
}

TEST_F(DwqbPlastic, NearlyPlumbLinesEitherSideOfTheFoldJoin)
{
    // Directions 0.003 rad and pi - 0.003 rad from z: 0.006 rad apart.
    build({{1, 0, 0}, {2, 0.03, 10}, {3, 0, 20}}, {{1, 1, 2}, {2, 2, 3}});
    prepare_dwqb_centre_line();
    DwqbLine* a = m.first_line;
    EXPECT_EQ(Find_Chain_Next_Line(a, a, a->end_node), a->next);
    EXPECT_EQ(Find_Chain_Next_Line(a->next, a->next, a->end_node), a);
    EXPECT_EQ(Find_Chain_Next_Line(a, a->next, a->end_node), nullptr);
    EXPECT_EQ(Calc_DWQB_Plate_Chains(0, 0), 1);
}

TEST_F(DwqbPlastic, TensionCutAtASupportedStart)
{
    // Plate 1 -> 2 along y, supported at node 1 by the line 1 -> 3.
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Node(3, 0, 10);
    const double tapered[9] = {2.0, 1.0};
    DwqbLine* p = Add_DWQB_Line(1, 0, 1, 2, tapered);
    DwqbLine* q = Add_DWQB_Line_Const(2, 1, 3, 1.0);
    prepare_dwqb_centre_line();
    p->ratio_state[0] = DWQB_RATIO_SET;

    // Ratio +1 at the start: all of it in tension.
    p->ratio_a[0] = 1.0;
    EXPECT_EQ(Calc_DWQB_Plate_Chains(1, 0), 2);
    EXPECT_EQ(p->chain_support, 1);
    EXPECT_DOUBLE_EQ(p->chain_cut_start, 1.0);
    EXPECT_EQ(p->chain_c, 0.0);
    EXPECT_EQ(p->chain_t, 1e-6);
    EXPECT_DOUBLE_EQ(q->chain_c, 10.0);   // no ratios: uncut
    EXPECT_DOUBLE_EQ(q->chain_t, 1.0);

    // Ratio 0: half cut; the rest tapers 1.5 -> 1, mean 1.25.
    p->ratio_a[0] = 0.0;
    Calc_DWQB_Plate_Chains(1, 0);
    EXPECT_DOUBLE_EQ(p->chain_cut_start, 0.5);
    EXPECT_DOUBLE_EQ(p->chain_c, 5.0);
    EXPECT_DOUBLE_EQ(p->chain_t, 1.25);
    // Without the stress flag nothing is cut.
    Calc_DWQB_Plate_Chains(0, 0);
    EXPECT_EQ(p->chain_cut_start, 0.0);
    EXPECT_DOUBLE_EQ(p->chain_c, 10.0);
    EXPECT_DOUBLE_EQ(p->chain_t, 1.5);

    // Source B alone, second ratio at the start: S' = (1 + 0.5)/2.
    p->ratio_state[0] = 0;
    p->ratio_state[1] = DWQB_RATIO_SET;
    p->ratio_b[1] = 0.5;
    Calc_DWQB_Plate_Chains(1, 0);
    EXPECT_DOUBLE_EQ(p->chain_cut_start, 0.75);

    // A line without an outline of its own is left out with the stress flag.
    DwqbLineResult r{};
    r.kind = DWQB_PART_LINE_NO_OUTLINE;
    q->result = &r;
    EXPECT_EQ(Calc_DWQB_Plate_Chains(1, 0), 1);
    EXPECT_EQ(q->chain_support, -2);
    EXPECT_EQ(q->mark, 1);
    q->result = nullptr;
}

}  // namespace
