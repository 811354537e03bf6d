// Pre-run layout of the work array for a one-shell job, against the indices
// worked out by hand from the sizes of the element record and the tables.
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/progdr.h"
#include "analysis/qvvor.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <vector>

using frametest::read_file;
using frametest::write_file;

namespace {

constexpr int kInput = 5;

// One shell, "ALLG" with 2 nodes; the divisions generate 10 + 8 points, the
// last of them on node 2.
const char *kJob = "ALLG\n 0 1 2\n"
                   "KOOR\n 1 0.0 5.0\n 2 6.0 5.0\n -1\n"
                   "SYST\n 1 'Wand'\n 1 2 0.3 0.3 0 0 0 0 0\n 0.2 3.0E7\n"
                   " 0 10 0.2 0 0\n 0 8 0.5 0 0\n -1\n"
                   "SCHLUSS \n";

class PreRun : public frametest::ScratchDir {
protected:
    std::vector<double> memory;
    void SetUp() override
    {
        ScratchDir::SetUp();
        FEHLE_Reset();
        Core_Reset();
        frametest::start_run_header("TEST");
        write_file("job.ein", kJob);
        ASSERT_EQ(fio::open(kInput, "job.ein", "OLD"), 0);
        IOUT(1) = kInput;
        IOUT(3) = 6;
    }
    void TearDown() override
    {
        fio::close(kInput);
        Work_Array().base = nullptr;
        Core_Reset();
        FEHLE_Reset();
        ScratchDir::TearDown();
    }
    void give(int32_t capacity)
    {
        frametest::use_work_array(memory, capacity);
    }
};

TEST_F(PreRun, LayoutOfAOneShellJob)
{
    give(5000);
    QVVOR();
    // Element record from first index 1 + 8; its integer view at 2 * 9.
    EXPECT_EQ(FELD(1), 9);
    EXPECT_EQ(FELD(2), 18);
    EXPECT_EQ(FELD(15), 22);
    EXPECT_EQ(FELD(14), 28);
    EXPECT_EQ(FELD(3), 39);
    EXPECT_EQ(FELD(13), 148);      // 9 + 30 + 8 + 10 + 16 + 16 + 41 + 6 + 12
    EXPECT_EQ(IOUT(53), 154);
    EXPECT_EQ(FELD(22), 174);
    EXPECT_EQ(FELD(8), 211);       // 203 words from 9 to 211
    // The pre-run counts 2 + 18 nodes (60 equations) and the shell length sum
    // 10 * 0.2 + 8 * 0.5; the topology then finds the last point on node 2:
    // 19 nodes, 57 equations.
    EXPECT_EQ(GLOB(16), 1);
    EXPECT_EQ(GLOB(17), 2);
    EXPECT_FLOAT_EQ(Core().shell_len[1], 6.0f);
    EXPECT_EQ(FELD(41), 19);
    EXPECT_EQ(GLOB(3), 57);
    // Scratch area 9 + max(203 + 30, 1500 + 60); topology behind 60 reals.
    EXPECT_EQ(FELD(30), 1569);
    EXPECT_EQ(GLOB(37), 3259);     // ((1569 + 60 - 1) * 8 + 8) / 4 + 1 shell
    EXPECT_EQ(GLOB(38), 3278);     // + 19 nodes
    EXPECT_EQ(FELD(21), 3316);     // 2 x 19 integers
    EXPECT_EQ(FELD(20), 3374);     // MAXA: 58 integers
    EXPECT_EQ(FELD(24), 1746);     // ((3374 + 116 - 1) * 4 + 16) / 8
    EXPECT_EQ(FELD(25), 1879);     // work vector 7 x 19
    EXPECT_EQ(FELD(28), 1937);     // support values 58
    EXPECT_EQ(FELD(29), 1994);
    EXPECT_EQ(FELD(36), 2051);
    EXPECT_EQ(FELD(31), 2051);
    // Constants.
    EXPECT_EQ(GLOB(1), 6);
    EXPECT_EQ(GLOB(2), 3);
    EXPECT_EQ(GLOB(14), 1);
    EXPECT_EQ(GLOB(30), 6);
    EXPECT_EQ(IOUT(52), 10000);
}

TEST_F(PreRun, CapacityDecidesAtTheLastTable)
{
    give(2051);
    QVVOR();
    EXPECT_EQ(FELD(36), 2051);

    Core_Reset();
    IOUT(1) = kInput;
    IOUT(3) = 6;
    give(2050);
    int32_t open = 99;
    FEHLE(open);
    EXPECT_EXIT(QVVOR(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9996       16408       16400\n");
}

TEST_F(PreRun, NoMemoryStopsAtTheFirstSubAllocation)
{
    // MEMGET without memory: capacity 1, first usable index 1.
    Work_Array().mem = MemoryDescriptor{1, 4, 8, 1.1};
    int32_t open = 99;
    FEHLE(open);
    EXPECT_EXIT(QVVOR(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9996          72           8\n");
}

} // namespace
