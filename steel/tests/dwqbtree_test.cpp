// The part tree of the outline analysis: layout of parts and line blocks,
// the chains of line items (free ends, junctions, cuts of loops), the tree
// walks and sums, the cell equations with Bredt's torsion flows of a one-
// and a two-cell box by hand, the elimination solver and the item callbacks.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

class DwqbTree : public DwqbModelTest {
protected:
    // Topology, node marks = degrees, the tree; the printed lines.
    std::string lay_out()
    {
        testing::internal::CaptureStdout();
        _Winged_Edge_Structure();
        for (DwqbNode* n = m.first_node; n; n = n->next)
            n->mark = n->degree;
        EXPECT_EQ(_Init_Result_Buffer(), 0);
        return testing::internal::GetCapturedStdout();
    }
    static std::vector<uint32_t> item_flags(const DwqbPart* p)
    {
        std::vector<uint32_t> f;
        for (int i = 0; i < p->n_lines; ++i)
            f.push_back(p->lines[i].flags);
        return f;
    }
    static std::vector<int> item_lines(const DwqbPart* p)
    {
        std::vector<int> f;
        for (int i = 0; i < p->n_lines; ++i)
            f.push_back(p->lines[i].line->number);
        return f;
    }
};

TEST_F(DwqbTree, OpenChainRunsFromTheFreeEnd)
{
    // 1 -> 2 <- 3 -> 4 along three sides of a square.
    auto l = build({{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}}, {{1, 1, 2}, {2, 3, 2}, {3, 3, 4}});
    EXPECT_EQ(lay_out(), "");
    const DwqbPart* root = m.result.root;
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->n_children, 1);
    const DwqbPart* part = root->children[0];
    EXPECT_EQ(part->kind, DWQB_PART_GROUP);
    EXPECT_EQ(part->n_children, 3);
    EXPECT_EQ(item_lines(part), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(item_flags(part), (std::vector<uint32_t>{0x20001, 0x2, 0x40001}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(part->children[i]->line, l[size_t(i)]);
        EXPECT_EQ(l[size_t(i)]->result, part->children[i]);
        EXPECT_EQ(l[size_t(i)]->result->item, &part->lines[i]);
        EXPECT_EQ(l[size_t(i)]->result->kind, DWQB_PART_LINE);
    }
    EXPECT_EQ(m.result.all_lines->n_children, 3);
    EXPECT_EQ(m.result.all_lines->n_lines, 3);
    for (DwqbNode* n = m.first_node; n; n = n->next)
        EXPECT_EQ(n->mark, 0);
}

TEST_F(DwqbTree, TJunctionChainsAndKindTwoBlock)
{
    auto l = build({{1, -5, 0}, {2, 0, 0}, {3, 5, 0}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 2, 4}});
    l[2]->kind = DWQB_NO_OUTLINE;
    EXPECT_EQ(lay_out(), "");
    const DwqbPart* part = m.result.root->children[0];
    // First chain: the free end of line 1 up to the junction (two lines left
    // there); second: the free end of line 2 through the junction into line 3.
    EXPECT_EQ(item_lines(part), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(item_flags(part), (std::vector<uint32_t>{0x60001, 0x20002, 0x40001}));
    EXPECT_EQ(l[2]->result->kind, DWQB_PART_LINE_NO_OUTLINE);
}

TEST_F(DwqbTree, ClosedBoxStartsAtACut)
{
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 5}, {4, 0, 5}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    EXPECT_EQ(lay_out(), "");
    const DwqbPart* part = m.result.root->children[0];
    EXPECT_EQ(item_lines(part), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(item_flags(part), (std::vector<uint32_t>{0x30001, 0x1, 0x1, 0x40001}));
}

TEST_F(DwqbTree, SeparatePlatesAndEmptyModel)
{
    EXPECT_EQ(lay_out(), "");   // empty model: an empty tree
    ASSERT_NE(m.result.root, nullptr);
    EXPECT_EQ(m.result.root->n_children, 0);
    EXPECT_EQ(m.result.all_lines->n_lines, 0);

    auto l = build({{1, 0, 0}, {2, 10, 0}, {3, 0, 5}, {4, 10, 5}, {5, 20, 0}}, {{1, 1, 2}, {2, 3, 4}, {3, 2, 5}});
    EXPECT_EQ(lay_out(), "");
    const DwqbPart* root = m.result.root;
    ASSERT_EQ(root->n_children, 2);
    EXPECT_EQ(item_lines(root->children[0]), (std::vector<int>{1, 3}));
    EXPECT_EQ(item_flags(root->children[0]), (std::vector<uint32_t>{0x20001, 0x40001}));
    EXPECT_EQ(item_lines(root->children[1]), (std::vector<int>{2}));
    EXPECT_EQ(root->children[1]->lines, root->children[0]->lines + 2);
    EXPECT_EQ(m.result.all_lines->children[2], l[1]->result);

    // A model of more lines lays the buffer out afresh: no view is stale.
    Reset_DWQB_Model();
    std::vector<std::tuple<int, double, double>> nodes;
    std::vector<std::tuple<int, int, int>> lines;
    for (int i = 0; i <= 40; ++i)
        nodes.emplace_back(i, 10.0 * i, 0.0);
    for (int i = 0; i < 40; ++i)
        lines.emplace_back(i, i, i + 1);
    build(nodes, lines);
    EXPECT_EQ(lay_out(), "");
    const DwqbPart* p = m.result.root->children[0];
    ASSERT_EQ(p->n_lines, 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(p->lines[i].line->number, i);
}

// Result blocks of a built tree with the flexibility l/t and twice the swept
// area of every straight line.
void set_torsion_terms()
{
    for (DwqbLine* l = Get_DWQB_Model().first_line; l; l = l->next) {
        const DwqbNode *a = l->start_node, *b = l->end_node;
        l->result->flexibility = std::hypot(b->y - a->y, b->z - a->z) / l->t_mean;
        l->result->torsion_term = a->y * b->z - a->z * b->y;
    }
}

// The cells of the first part in the cell buffer, the system cleared and
// assembled by the child callback.
DwqbPart* assemble_cells(int (*terms)(DwqbLine*, int32_t, void*))
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbPart* part = m.result.root->children[0];
    m.cell_buffer.n = 0;
    DwqbCellVisitor cells{};
    cells.after = REALLOC_DWQB_CELLS_BUFFER;
    EXPECT_EQ(Visit_DWQB_Part_Cells(part, &cells), 1);
    for (int k = 0; k < m.cell_buffer.n_clear; ++k)
        m.cell_buffer.matrix[k] = 0.0;
    DwqbPartVisitor v{};
    v.child = terms;
    EXPECT_EQ(Visit_DWQB_Part(part, &v), 1);
    return part;
}

// Bredt's flows of every cell of the first part, distributed onto the lines.
void solve_torsion()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbPart* part = assemble_cells(Add_DWQB_Cell_Torsion_Terms);
    DwqbPartVisitor v{};
    Solve_DWQB_Cell_Equations(m.cell_buffer.matrix, m.cell_buffer.rhs, m.cell_buffer.n);
    v.child = Distribute_DWQB_Cell_Torsion_Flows;
    ASSERT_EQ(Visit_DWQB_Part(part, &v), 1);
}

TEST_F(DwqbTree, BredtFlowsOfOneAndTwoCells)
{
    // One cell 10 x 5, t 1: q = 2A / (perimeter / t) = 100 / 30.
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 5}, {4, 0, 5}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    lay_out();
    set_torsion_terms();
    solve_torsion();
    ASSERT_EQ(m.cell_buffer.n, 1);
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        EXPECT_NEAR(std::fabs(l->result->stat_omega[0]), 100.0 / 30.0, 1e-12);
        EXPECT_EQ(l->result->stat_omega[0], l->result->stat_omega[5]);
        EXPECT_EQ(l->result->stat_omega[0], m.first_line->result->stat_omega[0]);
    }

    // Two cells 10 x 5 with the web between them: by symmetry
    // 30 q - 5 q = 100, q = 4 in the outer walls and 0 in the web.
    Reset_DWQB_Model();
    auto l = build({{1, 0, 0}, {2, 10, 0}, {3, 20, 0}, {4, 20, 5}, {5, 10, 5}, {6, 0, 5}},
                   {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 6}, {6, 6, 1}, {7, 2, 5}});
    lay_out();
    set_torsion_terms();
    solve_torsion();
    ASSERT_EQ(m.cell_buffer.n, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(std::fabs(l[size_t(i)]->result->stat_omega[0]), 4.0, 1e-12) << i;
    EXPECT_NEAR(l[6]->result->stat_omega[0], 0.0, 1e-12);
    // The off-diagonal pair of the web: the two cells turn the same way.
    EXPECT_NEAR(Find_DWQB_Line(1)->result->stat_omega[0], Find_DWQB_Line(4)->result->stat_omega[0], 1e-12);
}

TEST_F(DwqbTree, ShearCellFlowsOfOneCell)
{
    // Every wall of the 10 x 5 box (t 1, sum of l/t 30) brings Vy integral
    // 1, Vz integral 2 and an ordinate step of 3, each against the cell's
    // sense (side A): the cell flows are -4/30, -8/30 and -12/30.
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 5}, {4, 0, 5}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    lay_out();
    set_torsion_terms();
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        l->result->shear_int_y = 1.0;
        l->result->shear_int_z = 2.0;
        l->result->omega_start = 3.0;
        l->result->omega_end = 0.0;
    }
    DwqbPart* part = assemble_cells(Add_DWQB_Cell_Shear_Terms);
    DwqbPartVisitor v{};
    const int n = m.cell_buffer.n;
    double* r = m.cell_buffer.rhs;
    Solve_DWQB_Equations(m.cell_buffer.matrix, r, r + n, r + 2 * n, n, 3);
    v.child = Distribute_DWQB_Cell_Shear_Flows;
    ASSERT_EQ(Visit_DWQB_Part(part, &v), 1);
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        const DwqbLineResult* b = l->result;
        EXPECT_NEAR(b->q_y_start, -4.0 / 30, 1e-12);
        EXPECT_NEAR(b->q_y_end, -4.0 / 30, 1e-12);
        EXPECT_NEAR(b->q_z_end, -8.0 / 30, 1e-12);
        EXPECT_NEAR(b->cell_flow_start, -0.4, 1e-12);
        EXPECT_NEAR(b->psi, -0.4, 1e-12);
        EXPECT_NEAR(b->omega_end, 0.4 * b->flexibility, 1e-12);   // 4 on the long walls
    }
}

TEST(DwqbSolve, ZeroDiagonalAndSymmetricSystem)
{
    double a[4] = {2, 0, 0, 0}, r[2] = {4, 5};
    Solve_DWQB_Cell_Equations(a, r, 2);
    EXPECT_EQ(r[0], 2.0);
    EXPECT_EQ(r[1], 0.0);

    // [[4,1,0],[1,3,1],[0,1,2]] x = (1, 2, 3): rhs (6, 10, 8), and twice and
    // thrice that in the other columns.
    double M[9] = {4, 1, 0, 1, 3, 1, 0, 1, 2};
    double r1[3] = {6, 10, 8}, r2[3] = {12, 20, 16}, r3[3] = {18, 30, 24};
    Solve_DWQB_Equations(M, r1, r2, r3, 3, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r1[i], i + 1.0, 1e-12);
        EXPECT_NEAR(r2[i], 2 * (i + 1.0), 1e-12);
        EXPECT_NEAR(r3[i], 3 * (i + 1.0), 1e-12);
    }
    // Mode 1 leaves the other columns alone.
    double M2[9] = {4, 1, 0, 1, 3, 1, 0, 1, 2};
    double s1[3] = {6, 10, 8}, s2[3] = {7, 7, 7};
    Solve_DWQB_Equations(M2, s1, s2, s2, 3, 1);
    EXPECT_NEAR(s1[2], 3.0, 1e-12);
    EXPECT_EQ(s2[0], 7.0);
    // A cell without flexibility in the middle: the others as if it were absent.
    double M3[9] = {2, 5, 1, 5, 0, 5, 1, 5, 2};
    double t[3] = {5, 9, 4};   // 2 x + z = 5, x + 2 z = 4: x = 2, z = 1
    Solve_DWQB_Cell_Equations(M3, t, 3);
    EXPECT_NEAR(t[0], 2.0, 1e-12);
    EXPECT_EQ(t[1], 0.0);
    EXPECT_NEAR(t[2], 1.0, 1e-12);
}

TEST(DwqbItems, CodesCountsAndScaling)
{
    DwqbLine a{}, b{}, c{};
    DwqbLineResult rc{};
    c.result = &rc;
    rc.cell_flow_start = 2.0;
    rc.cell_flow_end = -3.0;
    DwqbLineItem items[3] = {{0x20001, &a}, {0x1, &b}, {DWQB_IN_CELL | 0x2, &c}};
    DwqbPart part{};
    part.kind = DWQB_PART_GROUP;
    part.n_lines = 3;
    part.lines = items;
    DwqbItemSearch search{&c, 0, 0};
    DwqbPartVisitor v{};
    v.item = Find_DWQB_Line_Item_Code;
    v.item_user = &search;
    EXPECT_EQ(Visit_DWQB_Part(&part, &v), 0);   // stopped at the line
    EXPECT_EQ(search.count, -10003);
    EXPECT_EQ(search.sign, -1);
    DwqbItemSearch first{&a, 0, 0};
    v.item_user = &first;
    Visit_DWQB_Part(&part, &v);
    EXPECT_EQ(first.count, 1001);   // free chain start: 1 + 1000
    EXPECT_EQ(first.sign, 1);

    int32_t count = 0;
    v.item = Count_DWQB_Line_Items;
    v.item_user = &count;
    EXPECT_EQ(Visit_DWQB_Part(&part, &v), 1);
    EXPECT_EQ(count, 3);
    double factor = 0.5;
    v.item = Scale_DWQB_Line_Shear_Flow;
    v.item_user = &factor;
    EXPECT_EQ(Visit_DWQB_Part(&part, &v), 1);
    EXPECT_EQ(rc.cell_flow_start, 1.0);
    EXPECT_EQ(rc.cell_flow_end, -1.5);
    DwqbPart line_block{};
    line_block.kind = DWQB_PART_LINE;
    EXPECT_EQ(Visit_DWQB_Part(&line_block, &v), 0);
    EXPECT_EQ(Visit_DWQB_Part(nullptr, &v), 0);

    const int32_t lo = INT_MIN, one = 1, hi = INT_MAX, m1 = -1;
    EXPECT_LT(Compare_Int(&lo, &one), 0);
    EXPECT_GT(Compare_Int(&hi, &m1), 0);
    EXPECT_EQ(Compare_Int(&one, &one), 0);
}

TEST(DwqbSums, KindTwoChildrenKeepTheOutlineSlots)
{
    DwqbLineResult a{}, b{};
    a.kind = DWQB_PART_LINE;
    b.kind = DWQB_PART_LINE_NO_OUTLINE;
    for (int k = 0; k < DWQB_PART_VALUES; ++k) {
        a.values[k] = k + 1.0;
        b.values[k] = 100.0 * (k + 1);
    }
    DwqbPart* kids[2] = {&a, &b};
    DwqbPart group{};
    group.kind = DWQB_PART_GROUP;
    group.children = kids;
    group.n_children = 2;
    DwqbPart* top_kids[1] = {&group};
    DwqbPart top{};
    top.kind = DWQB_PART_GROUP;
    top.children = top_kids;
    top.n_children = 1;
    for (double& v : top.values)
        v = 99.0;   // cleared first
    Sum_DWQB_Part_Values(&top);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(top.values[k], k + 1.0) << k;   // only a
    for (int k = 16; k < 18; ++k)
        EXPECT_EQ(top.values[k], 0.0) << k;
    for (int k = 18; k < 28; ++k)
        EXPECT_EQ(top.values[k], 101.0 * (k + 1)) << k;   // a and b
    for (int k = 28; k < 45; ++k)
        EXPECT_EQ(top.values[k], 0.0) << k;
    EXPECT_EQ(top.values[45], 101.0 * 46);
    EXPECT_EQ(top.values[46], 0.0);
    for (int k = 47; k < 50; ++k)
        EXPECT_EQ(top.values[k], 101.0 * (k + 1)) << k;

    // Box minimum and maximum over two outline children.
    DwqbLineResult c = a;
    c.values[10] = -5.0;
    c.values[15] = 77.0;
    kids[1] = &c;
    Sum_DWQB_Part_Values(&group);
    EXPECT_EQ(group.values[10], -5.0);
    EXPECT_EQ(group.values[11], 12.0);
    EXPECT_EQ(group.values[15], 77.0);
    EXPECT_EQ(group.values[0], 2.0);

    // A group without children: every slot 0.
    DwqbPart empty{};
    empty.kind = DWQB_PART_GROUP;
    empty.values[3] = 4.0;
    Sum_DWQB_Part_Values(&empty);
    for (double v : empty.values)
        EXPECT_EQ(v, 0.0);

    // Torsion sums add 28-34 onto what the part holds.
    for (double& v : top.values)
        v = 0.0;
    for (double& v : group.values)
        v = 0.0;
    kids[1] = &b;
    Sum_DWQB_Part_Torsion_Values(&top);
    for (int k = 28; k < 35; ++k)
        EXPECT_EQ(top.values[k], 101.0 * (k + 1)) << k;
    EXPECT_EQ(top.values[35], 0.0);
}

} // namespace
