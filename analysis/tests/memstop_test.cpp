// An exhausted memory in the library routines ends the calculation run as
// aborted through the stop the main program installs.
#include "analysis/fehle1.h"
#include "analysis/memstop.h"
#include "base/trackmem.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

using frametest::read_file;

namespace {

class MemoryStop : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        FEHLE_Reset();
        frametest::start_run_header("TEST");
    }
    void TearDown() override
    {
        FEHLE_Reset();
        Reset_Tracked_Memory();
        ScratchDir::TearDown();
    }
};

} // namespace

TEST_F(MemoryStop, LibraryAllocationFailureAbortsTheRun)
{
    auto out_of_memory = [] {
        int open = 99;
        FEHLE(open);
        Set_Memory_Stop_Hook(Run_Memory_Stop);
        Realloc_Mem(nullptr, -8, 0);
    };
    EXPECT_EXIT(out_of_memory(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9901         0 7W-NOXA\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}
