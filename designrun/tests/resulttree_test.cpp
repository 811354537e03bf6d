// Result tree store: node storage layout, views, walks with removal, saving,
// sub-lists, the packed collective key, entry classes and entry names.
#include "designrun/resulttree.h"

#include "design/checkmodel.h"
#include "design/kernels.h"
#include "design/lkgenerated.h"
#include "design/loadcase.h"
#include "design/tests/memfail.h"
#include "designrun/viewerfiles.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ResultTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_Result_Tree();
    }
    void TearDown() override { Reset_Result_Tree(); }
};

std::vector<int32_t> keys(const ResultNodeList &l)
{
    std::vector<int32_t> out;
    for (ResultNode *n = l.first; n; n = n->next) out.push_back(n->key);
    // The backward links must give the same order.
    std::vector<int32_t> back;
    for (ResultNode *n = l.last; n; n = n->prev) back.insert(back.begin(), n->key);
    EXPECT_EQ(out, back);
    return out;
}

std::vector<int32_t> global_keys() { return keys(ResultNodeList{First_Result_Node(), Last_Result_Node()}); }

void make_nodes(std::initializer_list<int32_t> ks)
{
    for (int32_t k : ks) ASSERT_NE(New_Result_Node(nullptr, k, 1, 1, 0, 2, 1), nullptr);
}

TEST_F(ResultTree, NodeStorageLayoutAndCounts)
{
    int owner = 0;
    // 3 points, 2 integers, 1 real, 4 value columns, 2 column sets.
    ResultNode *a = New_Result_Node(&owner, 7, 3, 2, 1, 4, 2);
    ResultNode *b = New_Result_Node(&owner, 8, -5, -1, -1, -1, -1);  // negative sizes count as 0
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(a->stride, 4);
    EXPECT_EQ(b->points, 0);
    EXPECT_EQ(b->sets, 0);
    // Storage order: 3 reals, 3 x 4 x 2 values, 3 x 2 x 2 codes, 2 x 2 flags, 3 x 2 words.
    EXPECT_EQ(a->values, a->real_values + 3);
    EXPECT_EQ(reinterpret_cast<char *>(a->codes), reinterpret_cast<char *>(a->values + 24));
    EXPECT_EQ(a->flags, a->codes + 12);
    EXPECT_EQ(a->set_numbers, a->flags + 4);
    EXPECT_EQ(a->words1, a->set_numbers + 2);
    EXPECT_EQ(a->words2, a->words1 + 2);
    EXPECT_EQ(a->set_numbers[0], 1);
    EXPECT_EQ(a->set_numbers[1], 2);
    EXPECT_EQ(a->words1[1] | a->words2[0] | a->words2[1], 0);
    EXPECT_EQ(Count_Result_Nodes(), 2);
    EXPECT_EQ(Sum_Result_Points(), 3);
    EXPECT_EQ(Find_Result_Node(&owner, 8), b);
    EXPECT_EQ(Find_Result_Node(nullptr, 8), nullptr);
    Free_Result_Node(a);
    EXPECT_EQ(global_keys(), std::vector<int32_t>{8});
    // Numbers go on after the highest given.
    EXPECT_EQ(New_Result_Node(nullptr, 9, 1, 0, 0, 0, 1)->number, 3);
    Free_Result_Nodes();
    EXPECT_EQ(Count_Result_Nodes(), 0);
    EXPECT_EQ(First_Result_Node(), nullptr);
}

TEST_F(ResultTree, OversizedOrFailedAllocationAnswersNull)
{
    EXPECT_EQ(New_Result_Node(nullptr, 1, INT32_MAX, 0, 0, INT32_MAX, INT32_MAX), nullptr);
    EXPECT_EQ(New_Result_Node(nullptr, 1, INT32_MAX, INT32_MAX, INT32_MAX, 1, 1), nullptr);
    MemFail_Arm(1);
    EXPECT_EQ(New_Result_Node(nullptr, 1, 2, 1, 1, 2, 1), nullptr);
    EXPECT_TRUE(MemFail_Hit());
    MemFail_Arm(0);
    EXPECT_EQ(Count_Result_Nodes(), 0);
}

TEST_F(ResultTree, ViewsAndCombinedFlags)
{
    ResultNode *n = New_Result_Node(nullptr, 1, 3, 2, 0, 4, 2);
    ASSERT_NE(n, nullptr);
    ValueBlock v;
    ASSERT_EQ(Get_Node_Set_Values(n, 1, &v), 1);
    EXPECT_EQ(v.rows, 3);
    EXPECT_EQ(v.cols, 4);
    EXPECT_EQ(v.stride, 4);
    EXPECT_EQ(v.values, n->values + 12);  // set 1 follows the 3 x 4 values of set 0
    v.values[2 * 4 + 3] = 5.5;            // point 2, column 3 of set 1
    ValueBlock cell;
    ASSERT_EQ(Get_Node_Cell_Values(n, 1, 2, &cell), 1);
    EXPECT_EQ(cell.rows, 1);
    EXPECT_EQ(cell.values[3], 5.5);
    MinMaxBlock m;
    ASSERT_EQ(Get_Node_Cell_MinMax(n, 1, 2, &m), 1);
    EXPECT_EQ(m.min_offset, 0);
    EXPECT_EQ(m.max_offset, 2);
    EXPECT_EQ(m.values[m.max_offset + 1], 5.5);
    ASSERT_EQ(Get_Node_Set_MinMax(n, 0, &m), 1);
    EXPECT_EQ(m.rows, 3);
    EXPECT_EQ(m.values, n->values);
    // Outside the node: 0 and a cleared view.
    const struct {
        int32_t set, point;
    } outside[] = {{-1, 0}, {2, 0}, {0, -1}, {0, 3}};
    for (const auto &c : outside) {
        EXPECT_EQ(Get_Node_Cell_Values(n, c.set, c.point, &v), 0);
        EXPECT_EQ(v.values, nullptr);
        EXPECT_EQ(v.rows, 0);
        EXPECT_EQ(Get_Node_Cell_MinMax(n, c.set, c.point, &m), 0);
        EXPECT_EQ(m.values, nullptr);
        EXPECT_EQ(m.max_offset, 0);
    }
    EXPECT_EQ(Get_Node_Set_Values(n, 2, &v), 0);
    EXPECT_EQ(Get_Node_Set_MinMax(nullptr, 0, &m), 0);

    // Codes of set 0: points {1,0} {4,8} {2,0}; set 1: {0,16} {0,0} {32,0}.
    const int32_t codes[12] = {1, 0, 4, 8, 2, 0, 0, 16, 0, 0, 32, 0};
    for (int i = 0; i < 12; ++i) n->codes[i] = codes[i];
    n->flags[0] = 0x100;  // stale flags are replaced
    Update_Node_Flags(n);
    EXPECT_EQ(n->flags[0], 7);
    EXPECT_EQ(n->flags[1], 8);
    EXPECT_EQ(n->flags[2], 32);
    EXPECT_EQ(n->flags[3], 16);
}

struct Walk {
    std::vector<std::pair<int32_t, int32_t>> answers;  // key -> answer (default 1)
    std::vector<int32_t> seen;
};

int32_t walk_fn(ResultNode *node, void *user)
{
    Walk *w = static_cast<Walk *>(user);
    w->seen.push_back(node->key);
    for (const auto &a : w->answers)
        if (a.first == node->key) return a.second;
    return 1;
}

TEST_F(ResultTree, ForEachRemovesAndStops)
{
    const struct {
        std::vector<std::pair<int32_t, int32_t>> answers;
        int32_t result;
        std::vector<int32_t> seen, left;
    } cases[] = {
        {{}, 1, {1, 2, 3}, {1, 2, 3}},
        {{{3, -4}}, 4, {1, 2, 3}, {1, 2}},          // removing the last node ends with the negated answer
        {{{1, -1}, {2, -1}}, 1, {1, 2, 3}, {3}},    // the first nodes
        {{{2, 0}}, 0, {1, 2}, {1, 2, 3}},           // 0 stops
        {{{2, -1}, {3, 5}}, 5, {1, 2, 3}, {1, 3}},  // a middle node
        {{{1, -2}, {2, -2}, {3, -2}}, 2, {1, 2, 3}, {}},
    };
    for (const auto &c : cases) {
        Reset_Result_Tree();
        make_nodes({1, 2, 3});
        Walk w{c.answers, {}};
        EXPECT_EQ(ForEach_Result_Node(walk_fn, &w), c.result);
        EXPECT_EQ(w.seen, c.seen);
        EXPECT_EQ(global_keys(), c.left);
        EXPECT_EQ(Count_Result_Nodes(), int32_t(c.left.size()));
    }
    // The new last node takes the next append.
    Reset_Result_Tree();
    make_nodes({1, 2, 3});
    Walk w{{{3, -1}}, {}};
    ForEach_Result_Node(walk_fn, &w);
    make_nodes({4});
    EXPECT_EQ(global_keys(), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(ForEach_Result_Node(nullptr, nullptr), 0);
}

TEST_F(ResultTree, SaveAndRestore)
{
    make_nodes({1, 2});
    ResultNodeList saved = {};
    Save_Result_List(&saved);
    EXPECT_EQ(Count_Result_Nodes(), 0);
    make_nodes({3});
    Restore_Result_List(&saved);  // frees node 3
    EXPECT_EQ(global_keys(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(saved.first, nullptr);
    Restore_Result_List(nullptr);
    EXPECT_EQ(Count_Result_Nodes(), 0);
}

TEST_F(ResultTree, SubListsExtractSpliceAndFree)
{
    make_nodes({1, 2, 3, 4, 5, 6});
    // 2 and 4 move, 3 is freed, 5 stops the walk: 1 moves too.
    Walk w{{{3, -1}, {5, 0}}, {}};
    ResultNodeList sub = Extract_Result_Nodes(nullptr, walk_fn, &w);
    EXPECT_EQ(keys(sub), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(global_keys(), (std::vector<int32_t>{5, 6}));

    ResultNode *two = sub.first->next;
    Unlink_Sub_Node(&sub, two);
    EXPECT_EQ(keys(sub), (std::vector<int32_t>{1, 4}));
    ResultNodeList single = {two, two};
    Splice_Sub_List(&sub, &single, sub.first);  // behind 1
    EXPECT_EQ(keys(sub), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(single.first, nullptr);

    Walk drop{{{4, -1}}, {}};
    EXPECT_EQ(ForEach_Sub_Node(&sub, walk_fn, &drop), 1);
    EXPECT_EQ(keys(sub), (std::vector<int32_t>{1, 2}));

    // Into the global list: at the front for a null node, then at its end.
    ResultNodeList front = {sub.first, sub.first};
    Unlink_Sub_Node(&sub, sub.first);
    front.first->prev = front.first->next = nullptr;
    Splice_Sub_List(nullptr, &front, nullptr);
    Splice_Sub_List(nullptr, &sub, Last_Result_Node());
    EXPECT_EQ(global_keys(), (std::vector<int32_t>{1, 5, 6, 2}));
    make_nodes({7});
    EXPECT_EQ(global_keys(), (std::vector<int32_t>{1, 5, 6, 2, 7}));

    ResultNodeList rest = Extract_Result_Nodes(nullptr, walk_fn, &w);
    Free_Sub_List(&rest);
    EXPECT_EQ(rest.first, nullptr);
    EXPECT_EQ(rest.last, nullptr);
}

TEST(ResultTreeKeys, PackedCollectiveKeyAndEntryClass)
{
    EXPECT_EQ(uint32_t(Pack_Lastkollektiv_Key(3, 5)), 0x800C0005u);
    const struct {
        int32_t key, group, collective;
    } unpack[] = {
        {int32_t(0x800C0005u), 3, 5}, {7, 0, 7}, {int32_t(0xFFFFFFFFu), 0x1FFF, 0x3FFFF}, {0, 0, 0}};
    for (const auto &c : unpack) {
        int32_t g = -1, k = -1;
        Unpack_Lastkollektiv_Key(c.key, &g, &k);
        EXPECT_EQ(g, c.group) << c.key;
        EXPECT_EQ(k, c.collective) << c.key;
    }
    int32_t g = 0, k = 0;
    Unpack_Lastkollektiv_Key(Pack_Lastkollektiv_Key(0x1FFF, 0x3FFFF), &g, &k);
    EXPECT_EQ(g, 0x1FFF);
    EXPECT_EQ(k, 0x3FFFF);

    const int32_t classes[][2] = {{8, 7},   {6, 7},   {9, 7},   {12, 11}, {10, 11}, {16, 15}, {14, 15},
                                  {22, 21}, {20, 21}, {5, 5},   {2, 2},   {18, 18}, {60, 60}, {108, 107}};
    for (const auto &c : classes) EXPECT_EQ(Get_Eintrag_Klasse(c[0]), c[1]) << c[0];
}

// ---- Filling ------------------------------------------------------------------------

std::vector<double> node_row(const ResultNode *node, int32_t point)
{
    ValueBlock v;
    EXPECT_EQ(Get_Node_Cell_Values(node, 0, point, &v), 1);
    return std::vector<double>(v.values, v.values + v.cols);
}

TEST_F(ResultTree, FillExtremierungNodeReadsTheExtremeRows)
{
    // Two load-case values: per point a minimum half of two rows (the row in
    // which value 0, then value 1 is minimal) and a maximum half likewise.
    // Point 1 carries values to be cleaned.
    double lf_values[2 * 8] = {
        -5, 3, 2, -7, /* max */ 9, 1, 4, 8,                    // point 0
        2.5e-31, 0, 0, -3e31, /* max */ 3e31, 0, 0, 1.5,       // point 1
    };
    double nw_values[2 * 2] = {0.25, 0.75, -0.5, 0.5};  // one check value
    MinMaxBlock lf = {lf_values, 2, 2, 8, 0, 4};
    MinMaxBlock nw = {nw_values, 2, 1, 2, 0, 1};
    const ViewerColumn cols[] = {
        {2, 0}, {2, 1}, {3, 0}, {3, 1},  // Lm0 Lm1 LM0 LM1
        {4, 0}, {5, 0},                  // Cm0 CM0
        {9, 1 << 16 | 0},                // value 1 where value 0 is minimal
        {10, 0 << 16 | 1},               // value 0 where value 1 is maximal
        {12, 0},                         // check value 0 where it is maximal
        {3, 2}, {5, 1}, {9, 2 << 16 | 0}, {2, -1}, {0, 0}, {7, 0},  // no value: 0
    };
    const int32_t n = int32_t(std::size(cols));
    const int32_t codes[3 * 2] = {1, 4, 0x10, 4, 0, 0x100};
    const double reals[3] = {1.5, 2.5, 3.5};
    int owner = 0;
    // Three points, the blocks hold two: the third point's values are 0.
    ResultNode *node = Fill_Extremierung_Node(&owner, 42, 3, codes, 2, reals, 1, &lf, &nw, cols, n, 7, 8, 9);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(Find_Result_Node(&owner, 42), node);
    EXPECT_EQ(node->points, 3);
    EXPECT_EQ(node->columns, n);
    EXPECT_EQ(node->sets, 1);
    const std::vector<double> p0 = {-5, -7, 9, 8, 0.25, 0.75, 3, 4, 0.75, 0, 0, 0, 0, 0, 0};
    const std::vector<double> p1 = {0, -1e30, 1e30, 1.5, -0.5, 0.5, 0, 0, 0.5, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(node_row(node, 0), p0);
    EXPECT_EQ(node_row(node, 1), p1);
    EXPECT_EQ(node_row(node, 2), std::vector<double>(size_t(n), 0.0));
    EXPECT_EQ(std::vector<int32_t>(node->codes, node->codes + 6), std::vector<int32_t>(codes, codes + 6));
    EXPECT_EQ(std::vector<double>(node->real_values, node->real_values + 3), std::vector<double>(reals, reals + 3));
    // Combined flags: 1 | 0x10 | 0 and 4 | 4 | 0x100.
    EXPECT_EQ(node->flags[0], 0x11);
    EXPECT_EQ(node->flags[1], 0x104);
    EXPECT_EQ(node->set_numbers[0], 7);
    EXPECT_EQ(node->words1[0], 8);
    EXPECT_EQ(node->words2[0], 9);
}

TEST_F(ResultTree, FillLastkollektivNodeReadsThePlainRows)
{
    // Three load-case values (row stride 4) and two check values per point.
    double lf_values[2 * 4] = {1, 2, 3, -99, 4, 5, 6, -99};
    double nw_values[2 * 2] = {0.5, 0.9, 1e-31, -2};
    ValueBlock lf = {lf_values, 2, 3, 4};
    ValueBlock nw = {nw_values, 2, 2, 2};
    const ViewerColumn cols[] = {
        {0, 0}, {0, 2}, {1, 1},  // load-case values 0 and 2, check value 1
        {2, 1}, {3, 2}, {5, 0},  // a collective's row is its own minimum and maximum
        {9, 2 << 16 | 0},        // value 2 of the row
        {12, 0 << 16 | 1},       // check value 0 of the row
        {0, 3}, {1, -1}, {6, 0}, {11, 2 << 16 | 0},  // no value: 0
    };
    const int32_t n = int32_t(std::size(cols));
    ResultNode *node = Fill_Lastkollektiv_Node(nullptr, 5, 2, nullptr, 1, nullptr, 2, &lf, &nw, cols, n, 1, 2, 3);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node_row(node, 0), (std::vector<double>{1, 3, 0.9, 2, 3, 0.5, 3, 0.5, 0, 0, 0, 0}));
    EXPECT_EQ(node_row(node, 1), (std::vector<double>{4, 6, -2, 5, 6, 0, 6, 0, 0, 0, 0, 0}));
    // Null codes and reals leave zeros.
    EXPECT_EQ(node->codes[0] | node->codes[1] | node->flags[0], 0);
    EXPECT_EQ(node->real_values[0], 0.0);
    EXPECT_EQ(node->real_values[3], 0.0);
    // Without check values every check column is 0.
    ResultNode *bare = Fill_Lastkollektiv_Node(nullptr, 6, 1, nullptr, 0, nullptr, 0, &lf, nullptr, cols, n, 0, 0, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(node_row(bare, 0), (std::vector<double>{1, 3, 0, 2, 3, 0, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Count_Result_Nodes(), 2);
}

TEST_F(ResultTree, FillAFailedNodeLeavesTheListUnchanged)
{
    double v[2] = {1, 2};
    ValueBlock lf = {v, 1, 2, 2};
    const ViewerColumn cols[] = {{0, 1}};
    make_nodes({1});
    MemFail_Sweep(
        [&] { return Fill_Lastkollektiv_Node(nullptr, 2, 1, nullptr, 0, nullptr, 0, &lf, nullptr, cols, 1, 0, 0, 0); },
        [&](ResultNode *node) {
            if (node) {
                EXPECT_EQ(node->values[0], 2.0);
                Free_Result_Node(node);
            }
        });
    EXPECT_EQ(global_keys(), std::vector<int32_t>{1});
}

// ---- Item lists --------------------------------------------------------------------

class ResultTreeItems : public ResultTree {
protected:
    void TearDown() override
    {
        Free_Nachweisgruppe(checks);
        ResultTree::TearDown();
    }
    Nachweisgruppe *checks = nullptr;
};

TEST_F(ResultTreeItems, ResolveByKindAndNumber)
{
    // Check 1 with extremization 3 and collective 4; check 2 with extremization
    // 3 too, generation 6 holding collective 8, and collective 5.
    checks = New_Nachweisgruppe();
    ASSERT_NE(checks, nullptr);
    Nachweis *nw1 = Create_Nachweis(checks, 0, 1, 1, "A", 0, nullptr);
    Nachweis *nw2 = Create_Nachweis(checks, 0, 2, 2, "B", 0, nullptr);
    Extremierung *ex3 = Create_Extremierung(nw1, 0, 3, 1, "E");
    Create_Extremierung(nw2, 0, 3, 1, "E");
    Lastkollektiv *lk4 = Create_Lastkollektiv(nw1, 0, 4, 1, "L");
    Lastkollektiv *lk5 = Create_Lastkollektiv(nw2, 0, 5, 1, "L");
    const NachweistypTabelle table = {nullptr, nullptr, Get_LastkollektivGruppe_Typ};
    Set_Nachweistyp_Tabelle_Aktiv(&table);
    Lastkollektivgruppe *lg6 = Create_Lastkollektivgruppe(nw2, 0, 6, 1, "G", 0, nullptr);
    Set_Nachweistyp_Tabelle_Aktiv(nullptr);
    ASSERT_TRUE(nw1 && nw2 && ex3 && lk4 && lk5 && lg6);
    Lastkollektiv *lk8 = New_Lastkollektiv(0, 8, 1, "K");
    ASSERT_EQ(Add_LastkollektivGruppe_Lk(lg6, lk8), 1);

    int kept = 0;
    ResultItem items[] = {
        {5, 0, nullptr},                                  // the check list
        {107, 3, nullptr},                                // first check with extremization 3
        {15, 2, nullptr},                                 // check 2
        {21, 6, nullptr},                                 // generation 6
        {11, Pack_Lastkollektiv_Key(6, 8), nullptr},      // collective 8 of generation 6
        {11, 5, nullptr},                                 // the check's own collective 5
        {11, Pack_Lastkollektiv_Key(0, 4), nullptr},      // group 0: collective 4
        {11, Pack_Lastkollektiv_Key(7, 8), nullptr},      // no generation 7: not found
        {7, 9, nullptr}, {15, 3, nullptr}, {2, 3, nullptr},  // not found, kind without lookup
        {7, 3, &kept},                                    // already set: kept
    };
    ResultItemList list = {items, int32_t(std::size(items))};
    EXPECT_EQ(Resolve_Node_Items(checks, &list), 4);
    EXPECT_EQ(items[0].object, checks);
    EXPECT_EQ(items[1].object, ex3);
    EXPECT_EQ(items[2].object, nw2);
    EXPECT_EQ(items[3].object, lg6);
    EXPECT_EQ(items[4].object, lk8);
    EXPECT_EQ(items[4].number, 8);  // the unpacked number replaces the key
    EXPECT_EQ(items[5].object, lk5);
    EXPECT_EQ(items[6].object, lk4);
    EXPECT_EQ(items[6].number, 4);
    EXPECT_EQ(items[7].object, nullptr);
    EXPECT_EQ(items[7].number, Pack_Lastkollektiv_Key(7, 8));  // kept for a later lookup
    EXPECT_EQ(items[8].object, nullptr);
    EXPECT_EQ(items[9].object, nullptr);
    EXPECT_EQ(items[10].object, nullptr);
    EXPECT_EQ(items[11].object, &kept);

    // Every node's list; nodes without a list are passed over.
    ResultItem a[] = {{15, 1, nullptr}}, b[] = {{21, 6, nullptr}, {7, 9, nullptr}};
    ResultItemList la = {a, 1}, lb = {b, 2};
    make_nodes({1, 2, 3});
    First_Result_Node()->items = &la;
    Last_Result_Node()->items = &lb;
    EXPECT_EQ(Resolve_All_Nodes(checks), 1);
    EXPECT_EQ(a[0].object, nw1);
    EXPECT_EQ(b[0].object, lg6);
    EXPECT_EQ(Resolve_Node_Items(nullptr, &la), 0);
    EXPECT_EQ(Resolve_Node_Items(checks, nullptr), 0);
}

// A small model: check 9 "Biegung" with collective group 2 and collective 4;
// check 1 with extremization 3 and its sub-extremization 3/5; action 3 "G"
// with load case 7 and an imperfection action with imperfection 2.
struct Model {
    char biegung[8] = "Biegung", grund[8] = "Grund  ", leer[4] = "   ", eigen[13] = "Eigengewicht";
    char g_name[2] = "G", schief[7] = "Schief", gen[4] = "Gen";
    Nachweis nw9 = {}, nw1 = {};
    Lastkollektivgruppe lg2 = {};
    Lastkollektiv lk4 = {}, lk6 = {};
    Extremierung ex3 = {}, ex5 = {};
    Einwirkung e3 = {}, imp = {};
    Lastfall lf7 = {}, lf_imp = {};
    Model()
    {
        nw9.header.id = 9;
        nw9.header.name = biegung;
        nw1.header.id = 1;
        lg2.header.id = 2;
        lg2.header.name = gen;
        lg2.check = &nw9;
        lk4.header.id = 4;
        lk4.header.name = grund;
        lk4.check = &nw9;
        lk4.group = &lg2;
        lk6.header.id = 6;  // without check or group
        ex3.header.id = 3;
        ex3.header.name = leer;
        ex3.check = &nw1;
        ex5.header.id = 5;
        ex5.parent = &ex3;
        e3.header.id = 3;
        e3.header.name = g_name;
        imp.flags = EINWIRKUNG_FLAG_IMPERFEKTION;
        lf7.header.id = 7;
        lf7.header.name = eigen;
        lf7.action = &e3;
        lf_imp.header.id = IMPERFECTION_OFFSET + 2;
        lf_imp.header.name = schief;
        lf_imp.action = &imp;
    }
};

TEST(ResultTreeNames, ShortNames)
{
    Model m;
    const struct {
        int32_t code;
        const void *object;
        const char *text;
    } cases[] = {
        {10, &m.lk4, "NW9/LG2/LK4"}, {6, &m.ex3, "NW1/EX3"}, {109, &m.ex5, "NW1/EX5"},
        {13, &m.lk6, "LK6"},         {20, &m.lg2, "NW9/LG2"}, {14, &m.nw9, "Nachw. 9"},
        {2, &m.lf7, "E3/L7"},        {2, &m.lf_imp, "I2"},    {60, &m.e3, "Einw. 3"},
        {60, &m.imp, "Imperf."},     {5, nullptr, "Zusammenfassung"},
    };
    for (const auto &c : cases) {
        char buf[40];
        EXPECT_EQ(Format_Eintrag_Kurzname(buf, sizeof buf, c.code, c.object), 1) << c.text;
        EXPECT_STREQ(buf, c.text);
    }
    char buf[40] = "x";
    EXPECT_EQ(Format_Eintrag_Kurzname(buf, sizeof buf, 30, &m.nw9), 0);
    EXPECT_STREQ(buf, "");
    // Cut to the buffer and terminated.
    char small[6];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(Format_Eintrag_Kurzname(small, 5, 10, &m.lk4), 1);
    EXPECT_STREQ(small, "NW9/");
    EXPECT_EQ(small[5], 'x');
}

TEST(ResultTreeNames, LongNamesByFlags)
{
    Model m;
    const struct {
        int32_t code, flags;
        const void *object;
        const char *text;
    } cases[] = {
        {10, 0x33, &m.lk4, "Nachweis 9: Biegung: Lastkollektiv 4: Grund"},
        {10, 0x10, &m.lk4, "Lastkollektiv 4"},
        {10, 0x01, &m.lk4, "Nachweis 9"},
        {6, 0x31, &m.ex3, "Nachweis 1: Extremierung 3"},  // a blank name drops ": "
        {7, 0x11, &m.ex5, "Nachweis 1: Extremierung 3/5"},
        {20, 0x30, &m.lg2, "Lastkollektiv-Generierung 2: Gen"},
        {14, 0x23, &m.nw9, "Nachweis 9: Biegung: Zusammenfassung"},
        {14, 0x20, &m.nw9, "Zusammenfassung"},
        {5, 0x20, nullptr, "Zusammenfassung aller Nachweise"},
        {2, 0x30, &m.lf7, "Einwirkung 3: Lastfall 7: Eigengewicht"},
        {2, 0x10, &m.lf7, "Einwirkung 3: Lastfall 7"},
        {2, 0x30, &m.lf_imp, "Imperfektion 2: Schief"},
        {60, 0x30, &m.e3, "Einwirkung 3: G"},
        {60, 0x20, &m.imp, "Imperfektionen"},
        // ": " stands only between two texts: never doubled, leading or trailing.
        {2, 0x20, &m.lf7, "Einwirkung 3: Eigengewicht"},
        {2, 0x20, &m.lf_imp, "Schief"},
        {60, 0x20, &m.e3, "G"},
        {10, 0x21, &m.lk4, "Nachweis 9: Grund"},
        {10, 0x20, &m.lk4, "Grund"},
        {10, 0x02, &m.lk4, "Biegung"},
        {6, 0x13, &m.ex3, "Nachweis 1: Extremierung 3"},  // check 1 has no name
    };
    for (const auto &c : cases) {
        char buf[80];
        EXPECT_EQ(Format_Eintrag_Name(buf, sizeof buf, c.flags, c.code, c.object), 1) << c.text;
        EXPECT_STREQ(buf, c.text);
    }
    // No text: answer 0 and an empty buffer.
    const struct {
        int32_t code, flags;
        const void *object;
    } empty[] = {{2, 0x03, &m.lf7}, {5, 0x13, nullptr}, {14, 0x10, &m.nw9}, {60, 0x03, &m.imp}, {10, 0x33, nullptr}};
    for (const auto &c : empty) {
        char buf[20] = "x";
        EXPECT_EQ(Format_Eintrag_Name(buf, sizeof buf, c.flags, c.code, c.object), 0) << c.code;
        EXPECT_STREQ(buf, "");
    }
    char small[8];
    EXPECT_EQ(Format_Eintrag_Name(small, sizeof small, 0x10, 10, &m.lk4), 1);
    EXPECT_STREQ(small, "Lastkol");
    // The check's name is written as it stands, trailing blanks and all.
    char riss[7] = "Riss  ";
    m.nw9.header.name = riss;
    char buf[80];
    EXPECT_EQ(Format_Eintrag_Name(buf, sizeof buf, 0x12, 10, &m.lk4), 1);
    EXPECT_STREQ(buf, "Riss  : Lastkollektiv 4");
}

}  // namespace
