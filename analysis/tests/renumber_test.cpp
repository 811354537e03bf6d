// Node renumbering: connection table (P6660) and Cuthill-McKee trials
// (P6661) on small graphs whose measures are worked out by hand.
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/p6660.h"
#include "analysis/p6661.h"
#include "analysis/progdr.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The plain full search of the renumbering, kept as the reference of the
// faster one: every start node tried to its end, the node list and the
// neighbour lists ordered by selection, no printing.
namespace plain {

struct Measure {
    int64_t width = 0;   // BREITE
    int64_t band = 0;    // LAENGE(B)
    int64_t prof = 0;    // LAENGE(S)
    int64_t rprof = 0;   // LAENGE(SR)
};

class Table {
public:
    Table(int32_t *t, int64_t nn, int32_t cols) : t_(t), nn_(nn), cols_(cols) {}
    int32_t &at(int64_t row, int32_t col) { return t_[(int64_t)col * nn_ + row]; }
    void swap_rows(int64_t a, int64_t b)
    {
        if (a == b)
            return;
        for (int32_t c = 0; c < cols_; ++c)
            std::swap(at(a, c), at(b, c));
    }

private:
    int32_t *t_;
    int64_t nn_;
    int32_t cols_;
};

void plain_full_search(int32_t *table, int32_t maxdeg, int32_t NN, int32_t nstart, int32_t criterion)
{
    if (NN < 1)
        return;
    const int64_t nn = NN;
    const int32_t md = maxdeg < 0 ? 0 : maxdeg;
    const int32_t own = md + 1; // column of the node's own number
    Table T(table, nn, md + 2);

    // 1. Neighbour lists in ascending degree of the neighbours (selection:
    //    only a strictly smaller degree moves a neighbour forward); free slots
    //    -1; the own number into the further column.
    for (int64_t i = 0; i < nn; ++i) {
        const int32_t d = std::min(T.at(i, 0), md);
        for (int32_t p = 1; p <= d; ++p) {
            int32_t m = p;
            for (int32_t q = p + 1; q <= d; ++q)
                if (T.at(T.at(i, q), 0) < T.at(T.at(i, m), 0))
                    m = q;
            if (m != p)
                std::swap(T.at(i, p), T.at(i, m));
        }
        for (int32_t p = d + 1; p <= md; ++p)
            T.at(i, p) = -1;
        T.at(i, own) = (int32_t)i;
    }

    // 2. Node list: rows reordered so that the nodes with neighbours stand in
    //    ascending degree, the nodes without neighbours behind them.
    int64_t last = nn - 1, pos = 0;
    while (pos <= last) {
        if (T.at(pos, 0) == 0) {
            T.swap_rows(pos, last);
            --last;
            continue;
        }
        int64_t m = pos;
        for (int64_t j = pos + 1; j <= last; ++j)
            if (T.at(j, 0) > 0 && T.at(j, 0) < T.at(m, 0))
                m = j;
        T.swap_rows(pos, m);
        ++pos;
    }
    const int64_t nprime = pos;
    std::vector<int64_t> row_of((size_t)nn);
    for (int64_t r = 0; r < nn; ++r)
        row_of[(size_t)T.at(r, own)] = r;
    // The sorted neighbour lists once more by node, one after another, for
    // the trials (the table's rows lie apart by the leading dimension).
    std::vector<int64_t> first((size_t)nn + 1, 0);
    std::vector<int32_t> adj;
    for (int64_t node = 0; node < nn; ++node) {
        const int64_t r = row_of[(size_t)node];
        const int32_t d = std::min(T.at(r, 0), md);
        for (int32_t p = 1; p <= d; ++p)
            adj.push_back(T.at(r, p));
        first[(size_t)node + 1] = (int64_t)adj.size();
    }

    // 4. Measures of a numbering num (by node) over the nodes with neighbours.
    auto measure = [&](const std::vector<int64_t> &num) {
        Measure m;
        for (int64_t node = 0; node < nn; ++node) {
            const int64_t b = first[(size_t)node], e = first[(size_t)node + 1];
            if (b == e)
                continue; // only the nodes with neighbours are measured
            const int64_t nv = num[(size_t)node];
            int64_t h = 1, g = 1;
            for (int64_t k = b; k < e; ++k) {
                const int64_t nb = num[(size_t)adj[(size_t)k]];
                h = std::max(h, nv - nb + 1);
                g = std::max(g, nb - nv + 1);
            }
            m.width = std::max(m.width, h);
            m.prof += h;
            m.rprof += g;
        }
        m.band = nprime * m.width - m.width * (m.width - 1) / 2;
        return m;
    };

    // 5. Reference: the input numbering.
    std::vector<int64_t> best((size_t)nn);
    for (int64_t i = 0; i < nn; ++i)
        best[(size_t)i] = i;
    bool input_best = true;
    const Measure ref = measure(best);
    int64_t best_value = criterion >= 1 ? ref.prof : ref.band;
    int64_t best_width = ref.width;

    // 6. Cuthill-McKee trials from the nodes in the order of the node list.
    std::vector<int64_t> num((size_t)nn), queue;
    queue.reserve((size_t)nn);
    const int64_t trials = nprime > 0 ? std::min<int64_t>(nstart, nn) : 0;
    for (int64_t k = 0; k < trials; ++k) {
        const int32_t start = T.at(k, own);
        std::fill(num.begin(), num.end(), -1);
        queue.clear();
        num[(size_t)start] = 0;
        queue.push_back(start);
        int64_t count = 1;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int64_t node = queue[head];
            for (int64_t k = first[(size_t)node]; k < first[(size_t)node + 1]; ++k) {
                const int32_t nb = adj[(size_t)k];
                if (num[(size_t)nb] < 0) {
                    num[(size_t)nb] = count++;
                    queue.push_back(nb);
                }
            }
        }
        if (count < nprime)
            break; // not connected: the best numbering so far stands
        const Measure m = measure(num);
        bool taken = false;
        if (criterion < 1) {
            if (m.width < best_width) {
                best = num;
                best_width = m.width;
                best_value = m.band;
                taken = true;
            }
        } else if (m.rprof < m.prof) {
            if (m.rprof < best_value) {
                for (int64_t i = 0; i < nn; ++i)
                    if (num[(size_t)i] >= 0)
                        best[(size_t)i] = nprime - 1 - num[(size_t)i];
                best_value = m.rprof;
                best_width = m.width;
                taken = true;
            }
        } else if (m.prof < best_value) {
            best = num;
            best_value = m.prof;
            best_width = m.width;
            taken = true;
        }
        if (taken)
            input_best = false;
    }

    // 7. Result arrays over the start of the table.
    std::vector<int32_t> newnum((size_t)nn), oldnum((size_t)nn);
    if (input_best) {
        for (int64_t i = 0; i < nn; ++i)
            newnum[(size_t)i] = (int32_t)i;
    } else {
        for (int64_t r = 0; r < nprime; ++r) {
            const int32_t node = T.at(r, own);
            newnum[(size_t)node] = (int32_t)best[(size_t)node];
        }
        for (int64_t r = nprime; r < nn; ++r)
            newnum[(size_t)T.at(r, own)] = (int32_t)r;
    }
    for (int64_t i = 0; i < nn; ++i)
        oldnum[(size_t)newnum[(size_t)i]] = (int32_t)i;
    for (int64_t i = 0; i < nn; ++i) {
        table[i] = newnum[(size_t)i];
        table[nn + i] = oldnum[(size_t)i];
    }
}

} // namespace plain

struct Result {
    std::vector<int32_t> newnum, oldnum;
    int32_t maxdeg = 0;
};

// Builds the table from element node pairs and renumbers with the settings
// the topology uses (every node as start, profile criterion, silent).
Result renumber(int32_t nn, const std::vector<int32_t> &pairs, int32_t criterion = 1)
{
    Result r;
    const int32_t nel = (int32_t)pairs.size() / 2, nen = 2;
    std::vector<int32_t> table((size_t)nn * (nel + 2) + 2 * nn, 0);
    P6660(nn, pairs.data(), nel, nen, table.data(), r.maxdeg);
    const int32_t print = 0;
    P6661(table.data(), r.maxdeg, nn, nn, criterion, print);
    r.newnum.assign(table.begin(), table.begin() + nn);
    r.oldnum.assign(table.begin() + nn, table.begin() + 2 * nn);
    return r;
}

std::vector<int32_t> identity(int32_t n)
{
    std::vector<int32_t> v((size_t)n);
    for (int32_t i = 0; i < n; ++i)
        v[(size_t)i] = i;
    return v;
}

TEST(P6660, NeighboursAreSymmetricAndCountedOnce)
{
    // Elements 0-1, 1-2, and 1-0 again (a second element on the same pair).
    const std::vector<int32_t> pairs = {0, 1, 1, 2, 1, 0};
    std::vector<int32_t> t(3 * 5, 99);
    int32_t maxdeg = 0;
    const int32_t nn = 3, nel = 3, nen = 2;
    P6660(nn, pairs.data(), nel, nen, t.data(), maxdeg);
    EXPECT_EQ(maxdeg, 2);
    EXPECT_EQ(t[0], 1); // degrees
    EXPECT_EQ(t[1], 2);
    EXPECT_EQ(t[2], 1);
    EXPECT_EQ(t[3 + 0], 1); // first neighbours
    EXPECT_EQ(t[3 + 1], 0);
    EXPECT_EQ(t[6 + 1], 2); // second neighbour of node 1
    EXPECT_EQ(t[3 + 2], 1);
    // maxdeg >= 1 on entry keeps the entries and extends them.
    const std::vector<int32_t> more = {0, 2};
    const int32_t one = 1;
    P6660(nn, more.data(), one, nen, t.data(), maxdeg);
    EXPECT_EQ(t[0], 2);
    EXPECT_EQ(t[6 + 0], 2);
    EXPECT_EQ(t[2], 2);
}

class RenumberStop : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        FEHLE_Reset();
        frametest::start_run_header("TEST");
        int open = 99;
        FEHLE(open);
    }
    void TearDown() override
    {
        FEHLE_Reset();
        ScratchDir::TearDown();
    }
};

TEST_F(RenumberStop, NodeOutsideTheRangeStopsWith6660Or6661)
{
    const int32_t nn = 5, one = 1, nen = 2;
    std::vector<int32_t> t(5 * 4, 0);
    int32_t maxdeg = 0;
    const std::vector<int32_t> first = {7, 1}, second = {1, -2};
    EXPECT_EXIT(P6660(nn, first.data(), one, nen, t.data(), maxdeg), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(frametest::read_file("TEST.ERF"), "#NO 6660         7         5         7\n");
    EXPECT_EXIT(P6660(nn, second.data(), one, nen, t.data(), maxdeg), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(frametest::read_file("TEST.ERF"),
              "#NO 6660         7         5         7\n#NO 6661        -2         5        -2\n");
}

TEST(P6661, ChainNumberedAlongTheChainStaysUnchanged)
{
    // Profile 2n'-1 = 11 is already the least; no trial is strictly better.
    const Result r = renumber(6, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5});
    EXPECT_EQ(r.newnum, identity(6));
    EXPECT_EQ(r.oldnum, identity(6));
}

TEST(P6661, ChainNumberedFromBothEndsGetsWidthTwo)
{
    // Chain a-b-c-d-e numbered 0, 2, 4, 3, 1: profile 11. The first trial
    // starts at node 0 (degree 1, first in the node list) and numbers the
    // chain along: 0 -> 0, 2 -> 1, 4 -> 2, 3 -> 3, 1 -> 4 (profile 9).
    const Result r = renumber(5, {0, 2, 2, 4, 4, 3, 3, 1});
    EXPECT_EQ(r.newnum, (std::vector<int32_t>{0, 4, 1, 3, 2}));
    EXPECT_EQ(r.oldnum, (std::vector<int32_t>{0, 2, 4, 3, 1}));
    // Band criterion: width 2 < input width 3, the same numbering.
    EXPECT_EQ(renumber(5, {0, 2, 2, 4, 4, 3, 3, 1}, 0).newnum, r.newnum);
}

TEST(P6661, TwoShellsMeetingAtADegreeFourNodeTakeTheReverse)
{
    // Two shells of two elements each, 1-0-2 and 3-0-4, crossing at node 0
    // (degree 4). Input: profile 1+2+3+4+5 = 15.
    // Trial from leaf 1: 1->0, 0->1, 2->2, 3->3, 4->4 has profile 12 and
    // reversed profile 9 < 12, so the reverse (4 - n) is taken with 9;
    // later trials give 9 again (not strictly better) or 15.
    const Result r = renumber(5, {0, 1, 0, 2, 0, 3, 0, 4});
    EXPECT_EQ(r.maxdeg, 4);
    EXPECT_EQ(r.newnum, (std::vector<int32_t>{3, 4, 2, 1, 0}));
    EXPECT_EQ(r.oldnum, (std::vector<int32_t>{4, 3, 2, 0, 1}));
}

TEST(P6661, UnconnectedPartsKeepTheInputNumbering)
{
    // Two chains 0-3-1 and 2-4 (numbered badly), no connection between them.
    const Result r = renumber(5, {0, 3, 3, 1, 2, 4});
    EXPECT_EQ(r.newnum, identity(5));
}

TEST(P6661, NodesWithoutNeighboursComeLast)
{
    // Node 0 belongs to no element; chain 1-3-2: input profile 1 + 3 + 1 = 5,
    // every trial gives 5 or more, so the input numbering stays.
    Result r = renumber(4, {1, 3, 3, 2});
    EXPECT_EQ(r.newnum, identity(4));
    // Chain 1-4-3-2 with the free node 0: input profile 1 + 4 + 2 + 1 = 8;
    // the trial from node 1 numbers 1, 4, 3, 2 as 0..3 (profile 7), and the
    // free node takes the number after them.
    r = renumber(5, {1, 4, 4, 3, 3, 2});
    EXPECT_EQ(r.newnum, (std::vector<int32_t>{4, 0, 3, 2, 1}));
}

TEST_F(RenumberStop, PrintGoesToTheListing)
{
    // The chain numbered from both ends (see above), printed at level 2.
    ASSERT_EQ(fio::open(6, "list.dru", "UNKNOWN"), 0);
    const std::vector<int32_t> pairs = {0, 2, 2, 4, 4, 3, 3, 1};
    std::vector<int32_t> table(5 * 4, 0);
    int32_t maxdeg = 0;
    const int32_t nn = 5, nel = 4, nen = 2, criterion = 1, print = 2;
    P6660(nn, pairs.data(), nel, nen, table.data(), maxdeg);
    P6661(table.data(), maxdeg, nn, nn, criterion, print);
    fio::close(6);
    const std::string text = frametest::read_file("list.dru");
    EXPECT_NE(text.find("VERBINDUNGSTABELLE P6661 (ALT)"), std::string::npos);
    EXPECT_NE(text.find("  START BREITE LAENGE(B) LAENGE(S) LAENGE(SR)"), std::string::npos);
    // Reference line (start -1): width 3, band 5*3-3 = 12, profile 11, reverse 12.
    EXPECT_NE(text.find("\n     -1      3        12        11         12\n"), std::string::npos) << text;
    // First trial: width 2, band 5*2-1 = 9, profiles 9 and 9, taken.
    EXPECT_NE(text.find("\n      0      2         9         9          9* OPT\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" NEUE KNOTENNUMMERN IN ALTER REIHENFOLGE\n     0)        0       4       1       3       2\n"),
              std::string::npos) << text;
    EXPECT_EQ(std::vector<int32_t>(table.begin(), table.begin() + 5), (std::vector<int32_t>{0, 4, 1, 3, 2}));
}

} // namespace

namespace {

// Element node pairs of a generated mesh of nn nodes: a tree grown from node
// 0 (each node hangs on a random earlier one: chains when it is mostly the
// previous node, branched shells otherwise), optional extra elements that
// close rings, optional nodes without any element, a second part that is not
// connected; the node numbers are finally shuffled.
std::vector<int32_t> mesh(uint32_t &seed, int32_t nn, int kind)
{
    auto rnd = [&](int32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return int32_t((seed >> 8) % uint32_t(n));
    };
    const int32_t isolated = kind % 4 == 3 ? 1 + rnd(std::max(1, nn / 5)) : 0;
    const int32_t used = std::max(2, nn - isolated);
    const int32_t split = kind % 7 == 6 ? used / 2 : 0;   // a part of its own
    std::vector<int32_t> pairs;
    if (kind % 6 == 5 && split == 0) {
        // A meridian with side branches of random lengths (shells meeting
        // at nodes of degree 3 and 4), numbered along the meridian first.
        const int32_t spine = std::max(2, used / 2);
        for (int32_t i = 1; i < spine; ++i) {
            pairs.push_back(i - 1);
            pairs.push_back(i);
        }
        for (int32_t next = spine; next < used;) {
            const int32_t len = 1 + rnd(12);
            int32_t at = rnd(spine);
            for (int32_t k = 0; k < len && next < used; ++k) {
                pairs.push_back(at);
                pairs.push_back(next);
                at = next++;
            }
        }
    }
    const bool branched = !pairs.empty();
    for (int32_t i = 1; i < used && !branched; ++i) {
        if (i == split)
            continue;
        const int32_t lo = i > split && split > 0 ? split : 0;
        const int32_t parent = rnd(4) != 0 || kind % 2 == 0 ? i - 1 : lo + rnd(i - lo);
        pairs.push_back(parent);
        pairs.push_back(i);
    }
    if (kind % 5 == 4)
        for (int r = 0; r < 1 + nn / 20; ++r) {
            const int32_t a = rnd(used), b = rnd(used);
            if (a != b) {
                pairs.push_back(a);
                pairs.push_back(b);
            }
        }
    std::vector<int32_t> perm((size_t)nn);
    for (int32_t i = 0; i < nn; ++i)
        perm[(size_t)i] = i;
    if (kind % 3 != 0)
        for (int32_t i = nn - 1; i > 0; --i)
            std::swap(perm[(size_t)i], perm[(size_t)rnd(i + 1)]);
    for (int32_t &p : pairs)
        p = perm[(size_t)p];
    return pairs;
}

} // namespace

// The faster search gives the numbering of the plain full search on hundreds
// of generated meshes: chains, branched shells, rings, nodes without
// elements and unconnected parts, with both criteria and with fewer starts.
TEST(P6661, SameNumberingAsThePlainFullSearch)
{
    uint32_t seed = 2026u;
    int differing_from_input = 0;
    for (int c = 0; c < 900; ++c) {
        const int32_t nn = 2 + int32_t(seed % (c % 3 == 0 ? 400u : 150u));
        const int kind = c % 42;
        const std::vector<int32_t> pairs = mesh(seed, nn, kind);
        const int32_t nel = (int32_t)pairs.size() / 2, nen = 2;
        std::vector<int32_t> a((size_t)nn * (nel + 3) + 2 * nn, 0);
        int32_t maxdeg = 0;
        P6660(nn, pairs.data(), nel, nen, a.data(), maxdeg);
        std::vector<int32_t> b = a;
        const int32_t criterion = c % 9 == 8 ? 0 : 1;
        const int32_t nstart = c % 11 == 10 ? std::max(1, nn / 3) : nn;
        const int32_t print = 0;
        P6661(a.data(), maxdeg, nn, nstart, criterion, print);
        plain::plain_full_search(b.data(), maxdeg, nn, nstart, criterion);
        ASSERT_TRUE(std::equal(a.begin(), a.begin() + 2 * nn, b.begin()))
            << "mesh " << c << " with " << nn << " nodes, kind " << kind;
        for (int32_t i = 0; i < nn; ++i)
            if (a[(size_t)i] != i) {
                ++differing_from_input;
                break;
            }
    }
    // The meshes are not all trivially kept in the input numbering.
    EXPECT_GT(differing_from_input, 200);
}

// Long meridians with regular side branches (the shells of a large tank
// bottom or a stiffened wall): every branch alike, so many starts reach the
// same measures and the bounds that pass starts over are met with equality.
// Same numbering as the plain full search, all starts and a third of them.
TEST(P6661, SameNumberingOnLongMeridiansWithRegularBranches)
{
    struct Case {
        int32_t spine, every, length, per_node;
        bool shuffled;
    };
    const Case cases[] = {
        {1200, 50, 10, 1, false}, {600, 7, 3, 1, true}, {500, 40, 25, 1, false},
        {400, 20, 6, 2, true},    {300, 1, 1, 1, false},
    };
    uint32_t seed = 81u;
    for (const Case &k : cases) {
        std::vector<int32_t> pairs;
        int32_t nn = k.spine;
        for (int32_t i = 1; i < k.spine; ++i) {
            pairs.push_back(i - 1);
            pairs.push_back(i);
        }
        for (int32_t at = k.every / 2; at < k.spine; at += k.every)
            for (int32_t b = 0; b < k.per_node; ++b)
                for (int32_t n = 0; n < k.length; ++n) {
                    pairs.push_back(n == 0 ? at : nn - 1);
                    pairs.push_back(nn++);
                }
        if (k.shuffled) {
            std::vector<int32_t> perm((size_t)nn);
            for (int32_t i = 0; i < nn; ++i)
                perm[(size_t)i] = i;
            for (int32_t i = nn - 1; i > 0; --i) {
                seed = seed * 1664525u + 1013904223u;
                std::swap(perm[(size_t)i], perm[(size_t)((seed >> 8) % uint32_t(i + 1))]);
            }
            for (int32_t &p : pairs)
                p = perm[(size_t)p];
        }
        for (const int32_t nstart : {nn, nn / 3}) {
            const int32_t nel = (int32_t)pairs.size() / 2, nen = 2, criterion = 1, print = 0;
            std::vector<int32_t> a((size_t)nn * 6 + 2 * nn, 0);
            int32_t maxdeg = 0;
            P6660(nn, pairs.data(), nel, nen, a.data(), maxdeg);
            std::vector<int32_t> b = a;
            P6661(a.data(), maxdeg, nn, nstart, criterion, print);
            plain::plain_full_search(b.data(), maxdeg, nn, nstart, criterion);
            EXPECT_TRUE(std::equal(a.begin(), a.begin() + 2 * nn, b.begin()))
                << "spine " << k.spine << ", branch of " << k.length << " every " << k.every << ", starts " << nstart;
        }
    }
}
