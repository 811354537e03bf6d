// Node renumbering: connection table (P6660) and Cuthill-McKee trials
// (P6661) on small graphs whose measures are worked out by hand.
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/p6660.h"
#include "analysis/p6661.h"
#include "analysis/progdr.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
