// Partial internal forces: one record by hand, the leaf navigation of the
// share list, and the set of an I section against the hand distribution of
// the shear forces and the control sums of its share list.
#include "steel/tsv_ex.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(PartialForces, OneRecord)
{
    LineShareRecord r{};
    r.line_number = 12;
    r.y = 1.5;
    r.a_yy = 1.0;
    r.k_y = 0.1;
    SectionForceSet F{};
    F.V_y = 100.0;
    PartialForceRecord out;
    ASSERT_EQ(Calc_Partial_Forces_Record(&F, &r, 23.5, &out), 1);
    EXPECT_EQ(out.line_number, 12);
    EXPECT_EQ(out.unused, 0);
    EXPECT_EQ(out.y, 1.5);
    EXPECT_NEAR(out.tau, 10.0, 1e-12);
    EXPECT_NEAR(out.U, 10.0 * std::sqrt(3.0) / 23.5, 1e-12);   // 0.73704
    EXPECT_NEAR(out.U, 0.73704, 1e-5);
    // Torsion: T_i = 0.5 T_t, tau_T = 0.5 k_t |T_i| = 3 added once inside and
    // once outside the root: sqrt(10^2 + 3^2) + 3.
    r.t_share = 0.5;
    r.k_t = 2.0;
    F.T_t = -6.0;
    ASSERT_EQ(Calc_Partial_Forces_Record(&F, &r, 0.0, &out), 1);
    EXPECT_NEAR(out.T, -3.0, 1e-15);
    EXPECT_NEAR(out.tau, std::sqrt(109.0) + 3.0, 1e-12);
    EXPECT_EQ(out.U, 0.0);   // f_y 0
    EXPECT_EQ(Calc_Partial_Forces_Record(&F, nullptr, 23.5, &out), 0);
}

TEST(PartialForces, LeafNavigation)
{
    // Top records: 10 plain, 11 with one segment, 12 with three segments,
    // the second of which has two segments of its own (leaves 12.0, 12.1a,
    // 12.1b, 12.2).
    std::vector<LineShareRecord> inner(2), three(3), one(1), top(3);
    inner[0].line_number = 121;
    inner[1].line_number = 122;
    LineShareSub inner_sub{inner.data(), 2, 2};
    for (int i = 0; i < 3; ++i)
        three[i].line_number = 120 + 10 * i;
    three[1].sub = &inner_sub;
    one[0].line_number = 110;
    LineShareSub one_sub{one.data(), 1, 1}, three_sub{three.data(), 3, 3};
    top[0].line_number = 10;
    top[1].line_number = 11;
    top[1].sub = &one_sub;
    top[2].line_number = 12;
    top[2].sub = &three_sub;
    LineShareList list{};
    list.items = top.data();
    list.count = list.capacity = 3;

    EXPECT_EQ(Count_Leaf_Records(nullptr), 1);
    EXPECT_EQ(Count_Leaf_Records(&one_sub), 1);
    EXPECT_EQ(Count_Leaf_Records(&inner_sub), 2);
    EXPECT_EQ(Count_Leaf_Records(&three_sub), 4);
    EXPECT_EQ(Get_Partial_Force_Count(&list, 0), 3);
    EXPECT_EQ(Get_Partial_Force_Count(&list, 1), 6);
    EXPECT_EQ(Get_Partial_Force_Count(nullptr, 1), 0);
    LineShareList none{};
    EXPECT_EQ(Get_Partial_Force_Count(&none, 1), 0);

    struct Case {
        int n, leaves;
        int number, top, sub;
    };
    const Case cases[] = {
        {0, 1, 10, 0, -1},  {1, 1, 11, 1, 0},  {2, 1, 120, 2, 0},  {3, 1, 121, 2, 1}, {4, 1, 122, 2, 2},
        {5, 1, 140, 2, 3},  {6, 1, -1, 6, -1}, {-1, 1, -1, -1, -1}, {2, 0, 12, 2, -1}, {3, 0, -1, 3, -1},
    };
    for (const Case& c : cases) {
        int t = 99, s = 99;
        const LineShareRecord* r = Find_Partial_Force_Record(&list, c.n, c.leaves, &t, &s);
        EXPECT_EQ(r ? r->line_number : -1, c.number) << c.n << " " << c.leaves;
        EXPECT_EQ(t, c.top) << c.n;
        EXPECT_EQ(s, c.sub) << c.n;
    }
    int before = -1;
    EXPECT_EQ(Find_Leaf_Record(&top[2], 3, &before), &three[2]);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(Find_Leaf_Record(&top[2], 9, &before), &top[2]);   // beyond its leaves
    EXPECT_EQ(before, 0);
}

using PartialForcesOfAnI = DwqbOutlineModelTest;

TEST_F(PartialForcesOfAnI, ForcesResidualsAndReuse)
{
    build_dwqb_i_section();
    calc();
    LineShareList* list = nullptr;
    ASSERT_EQ(Get_Line_Share_List(&list, 0), 1);
    ASSERT_EQ(Sort_Line_Share_List(list), 5);

    // V_y is shared by the flanges in proportion to their I_z (the web's
    // centre line has none): a quarter to each half flange. V_z goes to the
    // web alone in z; in the flanges it runs across, each half carrying
    // int S_y / I_y dy = 14.5 x 50 / 9629.45 of it in y, opposite in the two
    // halves of a flange and between the flanges.
    SectionForceSet F{};
    F.V_y = 40.0;
    F.V_z = 100.0;
    PartialForceSet* set = nullptr;
    ASSERT_EQ(Calc_Partial_Forces(&F, list, 23.5, &set, 0, 1), 1);
    ASSERT_EQ(set->count, 5);
    const double across = 725.0 / 9629.45 * F.V_z;
    const double sign[4] = {1, -1, -1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(set->items[i].V_y, 10.0 + sign[i] * across, 1e-9) << i;
        EXPECT_NEAR(set->items[i].V_z, 0.0, 1e-9) << i;
    }
    const PartialForceRecord& web = set->items[4];
    EXPECT_EQ(web.line_number, 5);
    EXPECT_NEAR(web.V_z, 100.0, 1e-9);
    EXPECT_NEAR(web.V_y, 0.0, 1e-9);
    EXPECT_NEAR(web.tau, 100.0 * list->items[4].k_z, 1e-9);
    EXPECT_NEAR(set->r_Vy, 0.0, 1e-9);
    EXPECT_NEAR(set->r_Vz, 0.0, 1e-9);
    double U_max = 0.0;
    for (int i = 0; i < 5; ++i)
        U_max = std::max(U_max, set->items[i].U);
    EXPECT_EQ(set->U_max, U_max);

    // All four shear forces: the residuals follow the control sums.
    const PartialForceSet* first = set;
    F = SectionForceSet{0, 30.0, 50.0, 7.0, 0, 0, 3.0, 0};
    ASSERT_EQ(Calc_Partial_Forces(&F, list, 23.5, &set, 0, 1), 1);
    EXPECT_EQ(set, first);   // reused
    const double* S = list->sums;
    EXPECT_NEAR(set->r_Vy, (S[0] - 1) * F.V_y + S[1] * F.V_z + S[2] * F.T_w + S[3] * F.T_t, 1e-9);
    EXPECT_NEAR(set->r_Vz, S[4] * F.V_y + (S[5] - 1) * F.V_z + S[6] * F.T_w + S[7] * F.T_t, 1e-9);
    EXPECT_NEAR(set->r_T, S[8] * F.V_y + S[9] * F.V_z + (S[10] - 1) * F.T_w + (S[15] - 1) * F.T_t, 1e-9);
    EXPECT_EQ(set->reserved, 0.0);

    // A larger minimum capacity replaces the block.
    ASSERT_EQ(Calc_Partial_Forces(&F, list, 23.5, &set, 50, 0), 1);
    EXPECT_EQ(set->capacity, 50);
    EXPECT_EQ(set->count, 5);

    // An empty list: the negated forces, U_max 0.
    LineShareList empty{};
    ASSERT_EQ(Calc_Partial_Forces(&F, &empty, 23.5, &set, 0, 1), 1);
    EXPECT_EQ(set->count, 0);
    EXPECT_EQ(set->r_Vy, -30.0);
    EXPECT_EQ(set->r_Vz, -50.0);
    EXPECT_EQ(set->r_T, -10.0);
    EXPECT_EQ(set->U_max, 0.0);
    EXPECT_EQ(Calc_Partial_Forces(&F, nullptr, 23.5, &set, 0, 1), 0);
    EXPECT_NE(set, nullptr);   // left as it was
    Free_Partial_Forces(set);
    Free_Partial_Forces(nullptr);
    Free_Line_Share_List(list);
}

}  // namespace
