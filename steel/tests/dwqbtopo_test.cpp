// Topology of the thin-walled model: wings in angular order, connected parts,
// outline walks with their cells, the Euler count, the cycle basis of the
// closed cells, the cell buffer and the cell visitors, on small sections
// whose cells and parts are known by hand.
#include "steel/dwqb.h"
#include "dwqbmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

class DwqbTopo : public DwqbModelTest {
protected:
    // _Winged_Edge_Structure with its printed lines.
    int structure(std::string* printed)
    {
        testing::internal::CaptureStdout();
        const int r = _Winged_Edge_Structure();
        *printed = testing::internal::GetCapturedStdout();
        return r;
    }
};

// Segments of cell k: a closed walk, every segment's line joining its nodes.
// Answers the signed area it encloses (sum of sign * swept area).
double check_cell(int k)
{
    DwqbCellLists& c = Get_DWQB_Model().cell_lists;
    const DwqbCellSegment* head = c.heads[k];
    EXPECT_NE(head, nullptr);
    if (!head)
        return 0;
    const DwqbCellSegment* s = head;
    for (; s->next; s = s->next) {
        EXPECT_EQ(s->to, s->next->from);
        EXPECT_EQ(s->next->prev, s);
    }
    EXPECT_EQ(s->to, head->from);   // closed
    double area = 0.0;
    c.select = -1;
    c.cursor = c.heads[k];
    double sign;
    while (DwqbLine* l = Next_DWQB_Cell_Line(&sign)) {
        const double sw = (l->start_node->y * l->end_node->z - l->start_node->z * l->end_node->y) / 2;
        area += sign * sw;
    }
    for (s = head; s; s = s->next) {
        const bool fwd = s->from == s->line->start_node && s->to == s->line->end_node;
        const bool back = s->from == s->line->end_node && s->to == s->line->start_node;
        EXPECT_TRUE(fwd || back);
    }
    return area;
}

TEST_F(DwqbTopo, OpenTreeHasOneOutlineAndNoCell)
{
    // A T: two flange halves meeting the web at (0, 0).
    auto l = build({{1, -5, 0}, {2, 0, 0}, {3, 5, 0}, {4, 0, 10}}, {{1, 1, 2}, {2, 2, 3}, {3, 2, 4}});
    std::string out;
    EXPECT_EQ(structure(&out), 1);   // n_nodes - n_lines = n_parts = 1
    EXPECT_EQ(out, "");
    // Around (0, 0): line 2 leaves at 0, line 3 at pi/2, line 1 arrives from pi.
    EXPECT_EQ(l[1]->wing_start_prev, l[0]);
    EXPECT_EQ(l[1]->wing_start_next, l[2]);
    EXPECT_EQ(l[2]->wing_start_prev, l[1]);
    EXPECT_EQ(l[2]->wing_start_next, l[0]);
    EXPECT_EQ(l[0]->wing_end_prev, l[2]);
    EXPECT_EQ(l[0]->wing_end_next, l[1]);
    // Free ends keep null wings.
    EXPECT_EQ(l[0]->wing_start_next, nullptr);
    EXPECT_EQ(l[0]->wing_start_prev, nullptr);
    EXPECT_EQ(l[2]->wing_end_next, nullptr);
    for (DwqbLine* x : l) {
        EXPECT_EQ(x->cell_left, l[0]);
        EXPECT_EQ(x->cell_right, l[0]);
        EXPECT_EQ(x->flags_left & (DWQB_IN_CELL | DWQB_OPEN_OUTLINE), DWQB_OPEN_OUTLINE);
        EXPECT_EQ(x->flags_right & (DWQB_IN_CELL | DWQB_OPEN_OUTLINE), DWQB_OPEN_OUTLINE);
        EXPECT_EQ(x->part_root, l[0]);
    }
    Find_DWQB_Cells();
    EXPECT_EQ(m.section.values.n_cells, 0);
}

TEST_F(DwqbTopo, BoxHasOneCellAndTheOuterOutline)
{
    // Counter-clockwise box 10 x 5: side A (left) of every line is inside.
    auto l = build({{1, 0, 0}, {2, 10, 0}, {3, 10, 5}, {4, 0, 5}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    std::string out;
    EXPECT_EQ(structure(&out), 1);   // 4 + 1 - 4 = 1 part
    EXPECT_EQ(out, "");
    for (DwqbLine* x : l) {
        EXPECT_EQ(x->flags_left & (DWQB_IN_CELL | DWQB_OPEN_OUTLINE), DWQB_IN_CELL) << x->number;
        EXPECT_EQ(x->flags_right & (DWQB_IN_CELL | DWQB_OPEN_OUTLINE), DWQB_OPEN_OUTLINE) << x->number;
        EXPECT_EQ(x->cell_left, l[0]);
        EXPECT_EQ(x->cell_right, l[0]);
    }
    EXPECT_NE(l[0]->flags_left & 0x30, l[0]->flags_right & 0x30);
    Find_DWQB_Cells();
    ASSERT_EQ(m.section.values.n_cells, 1);
    EXPECT_DOUBLE_EQ(std::fabs(check_cell(0)), 50.0);
    // The cell runs n3 -> n4 -> n1 -> n2 -> n3: each line forwards.
    EXPECT_DOUBLE_EQ(check_cell(0), 50.0);

    // Flow starts: a node with one remaining line first, else a cut.
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->mark = 0;
    DwqbLine* cut = nullptr;
    EXPECT_EQ(Next_DWQB_Flow_Start(&cut), nullptr);
    // Node 3 was reached from node 2 and closed the cycle with line 3 from node 4.
    DwqbSpanRecord* r3 = nullptr;
    for (int i = 0; i < m.cell_lists.n_span; ++i)
        if (m.cell_lists.span[i].node->number == 3)
            r3 = &m.cell_lists.span[i];
    ASSERT_NE(r3, nullptr);
    ASSERT_EQ(r3->n_links, 2);
    r3->cut = 2;
    EXPECT_EQ(Next_DWQB_Flow_Start(&cut)->number, 3);
    EXPECT_EQ(cut, l[2]);
    EXPECT_EQ(r3->cut, 1);
    EXPECT_EQ(Next_DWQB_Flow_Start(&cut), nullptr);
    m.last_node->mark = 1;
    EXPECT_EQ(Next_DWQB_Flow_Start(&cut), m.last_node);
    EXPECT_EQ(cut, nullptr);
}

// Part of all lines as line result blocks, for the cell visitors.
struct HandPart {
    std::vector<DwqbLineResult> blocks;
    std::vector<DwqbPart*> refs;
    DwqbPart part{};
    explicit HandPart(const std::vector<DwqbLine*>& lines) : blocks(lines.size())
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            blocks[i].kind = DWQB_PART_LINE;
            blocks[i].n_children = 1;
            blocks[i].line = lines[i];
            refs.push_back(&blocks[i]);
        }
        part.kind = DWQB_PART_GROUP;
        part.n_children = int(refs.size());
        part.children = refs.data();
    }
};

TEST_F(DwqbTopo, TwoCellBoxWithMiddleWeb)
{
    auto l = build({{1, 0, 0}, {2, 10, 0}, {3, 20, 0}, {4, 20, 5}, {5, 10, 5}, {6, 0, 5}},
                   {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 6}, {6, 6, 1}, {7, 2, 5}});
    std::string out;
    EXPECT_EQ(structure(&out), 1);   // 6 + 2 - 7 = 1
    EXPECT_EQ(out, "");
    DwqbLine* web = l[6];
    EXPECT_TRUE(web->flags_left & DWQB_IN_CELL);
    EXPECT_TRUE(web->flags_right & DWQB_IN_CELL);
    // Left of the web (towards -y) is the left cell, which line 1 also bounds.
    EXPECT_EQ(web->cell_left, l[0]->cell_left);
    EXPECT_EQ(web->flags_left & 0x30, l[0]->flags_left & 0x30);
    EXPECT_EQ(web->cell_right, l[1]->cell_left);
    EXPECT_EQ(web->flags_right & 0x30, l[1]->flags_left & 0x30);
    EXPECT_FALSE(web->cell_left == web->cell_right && (web->flags_left & 0x30) == (web->flags_right & 0x30));

    Find_DWQB_Cells();
    ASSERT_EQ(m.section.values.n_cells, 2);
    EXPECT_DOUBLE_EQ(std::fabs(check_cell(0)), 50.0);
    EXPECT_DOUBLE_EQ(std::fabs(check_cell(1)), 50.0);

    // Every cell once; each has four line sides; the buffer collects them.
    HandPart hp(l);
    struct Count {
        int cells = 0, sides = 0;
        std::vector<int> per_cell;
    } count;
    DwqbCellVisitor v{};
    v.before = [](DwqbLine*, uint32_t, void* u) {
        auto* c = static_cast<Count*>(u);
        ++c->cells;
        c->per_cell.push_back(0);
        return 1;
    };
    v.line_side = [](DwqbLine*, DwqbLine*, uint32_t f, void* u) {
        auto* c = static_cast<Count*>(u);
        EXPECT_TRUE(f & DWQB_IN_CELL);
        ++c->sides;
        ++c->per_cell.back();
        return 1;
    };
    v.after = REALLOC_DWQB_CELLS_BUFFER;
    v.user = &count;
    v.user2 = &count;
    m.cell_buffer.n = 0;
    EXPECT_EQ(Visit_DWQB_Part_Cells(&hp.part, &v), 1);
    EXPECT_EQ(count.cells, 2);
    EXPECT_EQ(count.sides, 8);
    EXPECT_EQ(count.per_cell, (std::vector<int>{4, 4}));
    EXPECT_EQ(m.cell_buffer.n, 2);
    EXPECT_EQ(m.cell_buffer.n_clear, 2 * 2 + 3 * 2);
    // A callback answering 0 stops the visit.
    v.line_side = [](DwqbLine*, DwqbLine*, uint32_t, void*) { return 0; };
    EXPECT_EQ(Visit_DWQB_Part_Cells(&hp.part, &v), 0);
}

TEST_F(DwqbTopo, SeparatePartsAndDisconnectedCells)
{
    // Line 3 joins the first plate after the second plate in list order.
    auto l = build({{1, 0, 0}, {2, 10, 0}, {3, 0, 5}, {4, 10, 5}, {5, 10, -5}}, {{1, 1, 2}, {2, 3, 4}, {3, 2, 5}});
    std::string out;
    EXPECT_EQ(structure(&out), 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(l[0]->part_root, l[0]);
    EXPECT_EQ(l[1]->part_root, l[1]);
    EXPECT_EQ(l[2]->part_root, l[0]);
    Find_DWQB_Cells();
    EXPECT_EQ(m.section.values.n_cells, -1);
}

TEST_F(DwqbTopo, StarOfManyLinesIsSortedCompletely)
{
    // 120 spokes at the node (0, 0) in scrambled order, every other one
    // pointing inwards: all are linked in a full turn of angles.
    const int n = 120;
    Add_DWQB_Node(1000, 0, 0);
    for (int i = 0; i < n; ++i) {
        const int j = (i * 7) % n;
        Add_DWQB_Node(j, 10 * std::cos(2 * kPi * j / n), 10 * std::sin(2 * kPi * j / n));
    }
    for (int j = 0; j < n; ++j)
        if (j % 2)
            Add_DWQB_Line_Const(j, j, 1000, 0.1);
        else
            Add_DWQB_Line_Const(j, 1000, j, 0.1);
    std::string out;
    EXPECT_EQ(structure(&out), 1);
    EXPECT_EQ(out, "");
    auto next_at_centre = [](const DwqbLine* x) { return x->start_node->number == 1000 ? x->wing_start_next : x->wing_end_next; };
    auto prev_at_centre = [](const DwqbLine* x) { return x->start_node->number == 1000 ? x->wing_start_prev : x->wing_end_prev; };
    for (DwqbLine* x = m.first_line; x; x = x->next) {
        ASSERT_NE(next_at_centre(x), nullptr);
        ASSERT_NE(prev_at_centre(x), nullptr);
        EXPECT_EQ(next_at_centre(x)->number, (x->number + 1) % n);
        EXPECT_EQ(prev_at_centre(x)->number, (x->number + n - 1) % n);
    }
    std::set<int> seen;
    const DwqbLine* x = Find_DWQB_Line(0);
    for (int i = 0; i < n; ++i, x = next_at_centre(x))
        seen.insert(x->number);
    EXPECT_EQ(int(seen.size()), n);
    EXPECT_EQ(x, Find_DWQB_Line(0));
}

TEST_F(DwqbTopo, EmptyAndBrokenModels)
{
    std::string out;
    EXPECT_EQ(structure(&out), 0);
    EXPECT_EQ(out, "");
    Find_DWQB_Cells();
    EXPECT_EQ(m.section.values.n_cells, 0);

    // Line 2 names a node that is not there (status 6): no wings at its
    // open end, the walk turns there; the Euler count misses the line's node.
    auto l = build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}, {2, 1, 9}});
    EXPECT_EQ(m.status, DWQB_STATUS_MISSING_NODE);
    EXPECT_EQ(structure(&out), 0);
    EXPECT_EQ(out, "_Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = 2 + 0 - 2 - 1 = -1 != 0\n");
    EXPECT_EQ(l[1]->wing_end_next, nullptr);
    EXPECT_EQ(l[1]->part_root, l[0]);
    Find_DWQB_Cells();
    EXPECT_EQ(m.section.values.n_cells, 0);

    // A line from a node to itself and two parallel lines close cells of
    // one and two lines.
    Reset_DWQB_Model();
    build({{1, 0, 0}, {2, 10, 0}}, {{1, 1, 2}, {2, 2, 1}, {3, 2, 2}});
    Find_DWQB_Cells();
    ASSERT_EQ(m.section.values.n_cells, 2);
    check_cell(0);
    check_cell(1);
}

// Shoelace area of every line's outline polygon, summed.
double outline_area()
{
    double a = 0.0;
    for (const DwqbLine* l = Get_DWQB_Model().first_line; l; l = l->next) {
        std::vector<std::pair<double, double>> p;
        for (const DwqbOutlinePiece& o : l->outline) {
            if (!(o.flags & DWQB_PIECE_PRESENT) || (o.flags & DWQB_PIECE_EMPTY))
                continue;
            const int n = (o.flags & DWQB_PIECE_CURVED) && o.n_seg > 0 ? o.n_seg : 1;
            for (int i = 0; i < n; ++i) {
                double y, z;
                Calc_Line_Point(-1.0 + 2.0 * i / n, &o, &y, &z);
                p.emplace_back(y, z);
            }
        }
        for (size_t i = 0; i < p.size(); ++i) {
            const auto& u = p[i];
            const auto& v = p[(i + 1) % p.size()];
            a += (u.first * v.second - v.first * u.second) / 2;
        }
    }
    return a;
}

TEST_F(DwqbTopo, OutlinesFollowTheWings)
{
    // Box 10 x 5 of t 1: the outlines fill 11 x 6 less 9 x 4; with the middle
    // web (two cells 10 x 5): 21 x 6 less two 9 x 4.
    build({{1, 0, 0}, {2, 10, 0}, {3, 10, 5}, {4, 0, 5}}, {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 1}});
    std::string out;
    structure(&out);
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(outline_area(), 66.0 - 36.0, 1e-9);

    Reset_DWQB_Model();
    build({{1, 0, 0}, {2, 10, 0}, {3, 20, 0}, {4, 20, 5}, {5, 10, 5}, {6, 0, 5}},
          {{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 6}, {6, 6, 1}, {7, 2, 5}});
    structure(&out);
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(outline_area(), 126.0 - 2 * 36.0, 1e-9);
}

TEST_F(DwqbTopo, CellBufferGrowsInStepsAndKeepsItsViews)
{
    DwqbCellBuffer& b = m.cell_buffer;
    b.n = 0;
    Add_DWQB_Node(1, 0, 0);
    DwqbLine* l = Add_DWQB_Line_Const(1, 1, 1, 1.0);
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(REALLOC_DWQB_CELLS_BUFFER(l, uint32_t(i)), 1);
        EXPECT_EQ(b.n, i + 1);
        EXPECT_GE(b.capacity, b.n);
        EXPECT_EQ(b.matrix, reinterpret_cast<double*>(b.cells + b.n));
        EXPECT_EQ(b.rhs, b.matrix + b.n * b.n);
        for (int k = 0; k < b.n_clear; ++k)   // the whole system fits the block
            b.matrix[k] = 0.0;
    }
    EXPECT_EQ(b.capacity, 33);   // 11, then n + 11 at 12 and 23 entries
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(b.cells[i].line, l);
        EXPECT_EQ(b.cells[i].flags, uint32_t(i));
    }
}

} // namespace
