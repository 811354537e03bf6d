// Thin-walled model records: building (degrees, missing nodes, thicknesses),
// the line lookup with its last-hit cache, recycling of released records,
// the saved arrays of the section record and the profile section request.
#include "steel/dwqb.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Dwqb : public ::testing::Test {
protected:
    DwqbModel& m = Get_DWQB_Model();
    void SetUp() override { Init_DWQB_Section_Record(); }
    void TearDown() override { Reset_DWQB_Model(); }
};

TEST_F(Dwqb, LinesFindTheirNodesAndCountTheEnds)
{
    // A line before any node: appended without nodes, status 6 until a reset.
    DwqbLine* lose = Add_DWQB_Line(9, 0, 1, 2, nullptr);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(m.first_line, lose);
    EXPECT_EQ(lose->start_node, nullptr);
    EXPECT_EQ(lose->end_node, nullptr);
    EXPECT_EQ(m.status, 6);
    Reset_DWQB_Model();
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.first_line, nullptr);

    DwqbNode* n1 = Add_DWQB_Node(1, 0.0, 0.0);
    DwqbNode* n2 = Add_DWQB_Node(2, 10.0, 0.0);
    DwqbLine* a = Add_DWQB_Line_Const(1, 1, 2, 0.01);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->start_node, n1);
    EXPECT_EQ(a->end_node, n2);
    EXPECT_EQ(a->kind, DWQB_WALL);
    EXPECT_EQ(a->t_start, 0.01);
    EXPECT_EQ(a->t_end, 0.01);
    EXPECT_EQ(a->t_mean, 0.01);
    EXPECT_EQ(a->geometry.cos_a, 1.0);
    EXPECT_EQ(a->geometry.tol, 0.001);
    for (const DwqbOutlinePiece& p : a->outline)
        EXPECT_EQ(p.flags, DWQB_PIECE_EMPTY);
    EXPECT_EQ(m.status, 0);

    // A line from node 1 to itself adds two ends.
    Add_DWQB_Line_Const(2, 1, 1, 0.01);
    EXPECT_EQ(n1->degree, 3);
    EXPECT_EQ(n2->degree, 1);

    // Null values: everything 0; the nine values in their order otherwise,
    // a negative thickness as given.
    DwqbLine* b = Add_DWQB_Line(3, DWQB_NO_OUTLINE, 2, 1, nullptr);
    EXPECT_EQ(b->kind, 1);
    EXPECT_EQ(b->t_start + b->t_end + b->t_mean + b->rot_start + b->rot_end, 0.0);
    EXPECT_EQ(b->r_start_left + b->r_start_right + b->r_end_left + b->r_end_right, 0.0);
    const double v[9] = {-0.02, 0.06, 0.5, 0.1, 0.2, 1, 2, 3, 4};
    DwqbLine* c = Add_DWQB_Line(4, 0, 1, 2, v);
    EXPECT_EQ(c->t_start, -0.02);
    EXPECT_EQ(c->t_end, 0.06);
    EXPECT_DOUBLE_EQ(c->t_mean, 0.02);
    EXPECT_EQ(c->rot_start, 0.1);
    EXPECT_EQ(c->rot_end, 0.2);
    EXPECT_EQ(c->r_start_left, 1.0);
    EXPECT_EQ(c->r_start_right, 2.0);
    EXPECT_EQ(c->r_end_left, 3.0);
    EXPECT_EQ(c->r_end_right, 4.0);
    EXPECT_EQ(Get_DWQB_Line_Kind(b), 1);
    EXPECT_EQ(Get_DWQB_Line_Kind(nullptr), 0);

    // Two nodes of one number: both count the end, the last is kept.
    DwqbNode* d1 = Add_DWQB_Node(5, 0.0, 1.0);
    DwqbNode* d2 = Add_DWQB_Node(5, 0.0, 2.0);
    DwqbLine* e = Add_DWQB_Line_Const(5, 2, 5, 0.01);
    EXPECT_EQ(e->end_node, d2);
    EXPECT_EQ(d1->degree, 1);
    EXPECT_EQ(d2->degree, 1);
    // A missing end node: that end null, status 6.
    DwqbLine* f = Add_DWQB_Line_Const(6, 2, 77, 0.01);
    EXPECT_EQ(f->start_node, n2);
    EXPECT_EQ(f->end_node, nullptr);
    EXPECT_EQ(m.status, 6);
    EXPECT_EQ(m.last_line, f);
    EXPECT_EQ(f->prev, e);
}

TEST_F(Dwqb, LookupCacheAndRecycledRecords)
{
    EXPECT_EQ(Find_DWQB_Line(1), nullptr);   // empty model
    DwqbNode* first_node = Add_DWQB_Node(1, 0.0, 0.0);
    Add_DWQB_Node(2, 5.0, 0.0);
    DwqbLine* first_line = Add_DWQB_Line_Const(1, 1, 2, 0.01);
    DwqbLine* l2 = Add_DWQB_Line_Const(2, 2, 1, 0.02);
    EXPECT_EQ(Find_DWQB_Line(2), l2);
    // The second lookup of 2 comes from the cache: a walk would no longer
    // find a line of that number.
    l2->number = 7;
    EXPECT_EQ(Find_DWQB_Line(2), l2);
    EXPECT_EQ(Find_DWQB_Line(7), l2);
    EXPECT_EQ(Get_DWQB_Line_Outline(7), &l2->outline[0]);
    EXPECT_EQ(Get_DWQB_Line_Outline(8), nullptr);
    EXPECT_EQ(m.cache_line, l2);   // a miss leaves the cache

    l2->omega_start = 1.5;
    l2->omega_end = -2.5;
    double s = 9.0, e = 9.0;
    EXPECT_EQ(Get_DWQB_Line_Omega(7, &s, &e), 1);
    EXPECT_EQ(s, 1.5);
    EXPECT_EQ(e, -2.5);
    EXPECT_EQ(Get_DWQB_Line_Omega(2, &s, &e), 0);   // no walk finds 2 any more
    EXPECT_EQ(s, 1.5);
    EXPECT_EQ(Get_DWQB_Line_Omega(7, nullptr, nullptr), 1);

    // After a reset the cache is empty and the first released records are
    // taken again, cleared.
    first_node->mark = 4;
    Reset_DWQB_Model();
    EXPECT_EQ(m.cache_line, nullptr);
    EXPECT_EQ(Find_DWQB_Line(7), nullptr);
    DwqbNode* again = Add_DWQB_Node(3, 1.0, 2.0);
    EXPECT_EQ(again, first_node);
    EXPECT_EQ(again->mark, 0);
    EXPECT_EQ(again->degree, 0);
    Add_DWQB_Node(4, 2.0, 2.0);
    DwqbLine* line_again = Add_DWQB_Line_Const(3, 3, 4, 0.01);
    EXPECT_EQ(line_again, first_line);
    EXPECT_EQ(line_again->prev, nullptr);
    EXPECT_EQ(line_again->omega_start, 0.0);
    EXPECT_EQ(Add_DWQB_Line_Const(4, 4, 3, 0.01), l2);   // next on the free list
    EXPECT_EQ(Find_DWQB_Line(4), l2);
}

// A chain of n nodes 1..n at y = 0.1 k and lines between neighbours.
void chain(int nodes, int lines)
{
    for (int k = 1; k <= nodes; ++k)
        Add_DWQB_Node(k, 0.1 * k, -0.1);
    for (int k = 1; k <= lines; ++k)
        Add_DWQB_Line_Const(k, k, k % nodes + 1, 0.01 * k);
}

TEST_F(Dwqb, SavedArraysKeepAtMostAHundred)
{
    chain(100, 100);
    EXPECT_EQ(Save_DWQB_Model_Arrays(), 0);
    const DwqbSectionRecord& r = m.section;
    EXPECT_EQ(r.n_saved_nodes, 100);
    EXPECT_EQ(r.n_saved_lines, 100);
    EXPECT_EQ(r.saved_node_number[0], 1);
    EXPECT_EQ(r.saved_node_y[0], 0.1f);   // float32 of 0.1
    EXPECT_EQ(r.saved_node_z[99], -0.1f);
    EXPECT_EQ(r.saved_line_number[99], 100);
    EXPECT_EQ(r.saved_line_start[99], 99);
    EXPECT_EQ(r.saved_line_end[99], 0);    // line 100 closes the chain at node 1
    EXPECT_EQ(r.saved_line_t[1], 0.02f);

    Add_DWQB_Line_Const(101, 1, 2, 0.01);
    EXPECT_EQ(Save_DWQB_Model_Arrays(), 1);
    EXPECT_EQ(r.n_saved_nodes, 100);
    EXPECT_EQ(r.n_saved_lines, 100);

    Reset_DWQB_Model();
    chain(101, 3);
    EXPECT_EQ(Save_DWQB_Model_Arrays(), 1);
    EXPECT_EQ(r.n_saved_nodes, 100);
    EXPECT_EQ(r.n_saved_lines, 0);

    // A line without its end node saves -1 there.
    Reset_DWQB_Model();
    Add_DWQB_Node(1, 0.0, 0.0);
    Add_DWQB_Line_Const(1, 1, 2, 0.01);
    EXPECT_EQ(Save_DWQB_Model_Arrays(), 0);
    EXPECT_EQ(r.saved_line_start[0], 0);
    EXPECT_EQ(r.saved_line_end[0], -1);

    Reset_DWQB_Model();
    EXPECT_EQ(Save_DWQB_Model_Arrays(), 0);   // empty model
    EXPECT_EQ(r.n_saved_nodes + r.n_saved_lines, 0);
}

TEST_F(Dwqb, SectionRecordStart)
{
    DwqbSectionRecord& r = m.section;
    r.flags = Flag_IT_Given | Flag_Outline_Analysis;
    r.values.A = 12.0;
    r.profile[1] = 3;
    std::strcpy(r.name, "HEB 200");
    Add_DWQB_Node(1, 0, 0);
    Init_DWQB_Section_Record();
    EXPECT_STREQ(r.name, " ");
    EXPECT_EQ(r.flags, 0u);
    EXPECT_EQ(r.values.A, 0.0);
    EXPECT_EQ(r.profile[0], -1);
    EXPECT_EQ(r.profile[1], -1);
    EXPECT_EQ(r.profile[2], -1);
    EXPECT_EQ(m.first_node, nullptr);
}

// ---- Profile section request --------------------------------------------------

// A request built over a background byte, so that padding differs.
ProfileSectionRequest request(unsigned char background)
{
    ProfileSectionRequest r;
    std::memset(&r, background, sizeof r);
    r.kind = 3;
    r.named = 0;
    r.placed = 0;
    for (float& v : r.values)
        v = 0.0f;
    r.values[0] = 20.0f;
    for (double& p : r.placement)
        p = 0.0;
    std::memset(r.name, 0, sizeof r.name);
    std::strcpy(r.name, "U 200");
    r.axis = ' ';
    r.data_length = 0;
    r.data_capacity = 0;
    r.data = nullptr;
    return r;
}

TEST(ProfileRequest, CompareFieldByField)
{
    ProfileSectionRequest a = request(0xAA), b = request(0x55);
    unsigned char block_a[4] = {1, 2, 3, 4}, block_b[4] = {1, 2, 3, 5};
    a.data = block_a;
    b.data = block_b;
    EXPECT_EQ(Compare_Profile_Request(&a, &b), 0);   // length 0: blocks not compared
    b.values[7] = 1.0f;
    const int c = Compare_Profile_Request(&a, &b);
    EXPECT_NE(c, 0);
    EXPECT_EQ(Compare_Profile_Request(&b, &a) > 0, c < 0);
    b.values[7] = 0.0f;
    b.axis = '-';
    EXPECT_NE(Compare_Profile_Request(&a, &b), 0);
    b.axis = ' ';
    a.data_length = b.data_length = 4;
    EXPECT_NE(Compare_Profile_Request(&a, &b), 0);
    EXPECT_EQ(Compare_Profile_Request(&a, &a), 0);
    b.data = nullptr;   // a missing block sorts first
    EXPECT_GT(Compare_Profile_Request(&a, &b), 0);
    EXPECT_LT(Compare_Profile_Request(nullptr, &a), 0);
    EXPECT_GT(Compare_Profile_Request(&a, nullptr), 0);
    EXPECT_EQ(Compare_Profile_Request(nullptr, nullptr), 0);
}

TEST(ProfileRequest, CopyGrowsTheTargetBlock)
{
    ProfileSectionRequest source = request(0), target = request(0x33);
    unsigned char block[6] = {9, 8, 7, 6, 5, 4};
    source.kind = 99;
    source.placed = 1;
    source.placement[2] = 0.5;
    source.data = block;
    source.data_length = 6;
    source.data_capacity = 6;
    ASSERT_EQ(Copy_Profile_Request(&target, &source), 1);
    EXPECT_EQ(target.data_capacity, 6);
    ASSERT_NE(target.data, nullptr);
    EXPECT_NE(target.data, block);
    EXPECT_EQ(Compare_Profile_Request(&target, &source), 0);
    unsigned char* kept = target.data;
    source.data_length = 3;   // fits: the block stays
    ASSERT_EQ(Copy_Profile_Request(&target, &source), 1);
    EXPECT_EQ(target.data, kept);
    EXPECT_EQ(target.data_capacity, 6);
    EXPECT_EQ(Compare_Profile_Request(&target, &source), 0);
    // A positive length without a block cannot be copied.
    source.data = nullptr;
    EXPECT_EQ(Copy_Profile_Request(&target, &source), 0);
    EXPECT_EQ(target.data_length, 0);
    EXPECT_EQ(Copy_Profile_Request(nullptr, &source), 0);
    EXPECT_EQ(Copy_Profile_Request(&target, nullptr), 0);
    Free_Profile_Request(&target);
    EXPECT_EQ(target.data, nullptr);
    Free_Profile_Request(&target);
    Free_Profile_Request(nullptr);
}

} // namespace
