// Run initialisation: unit numbers, file names of the record files, the job
// title of block "AUFT", the name lookup of the logical record files, and the
// design step that frees the work array before the design run.
#include "analysis/datnm1.h"
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/memget.h"
#include "analysis/mempool.h"
#include "analysis/progdr.h"
#include "analysis/qvmain.h"
#include "analysis/qvop.h"
#include "analysis/runhooks.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using frametest::read_file;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

class RunInit : public frametest::ScratchDir {
protected:
    std::vector<double> memory;
    void SetUp() override
    {
        ScratchDir::SetUp();
        FEHLE_Reset();
        Core_Reset();
        DATNM1_Reset();
        frametest::start_run_header("AB");
        frametest::use_work_array(memory, 20000);
    }
    void TearDown() override
    {
        for (int u : {5, 6, 21, 22, 78})
            fio::close(u);
        Work_Array().base = nullptr;
        Core_Reset();
        DATNM1_Reset();
        FEHLE_Reset();
        ScratchDir::TearDown();
    }
};

TEST_F(RunInit, PositiveCountDoesNothing)
{
    int32_t count = 3;
    QVOP(count);
    EXPECT_EQ(IOUT(1), 0);
    EXPECT_FALSE(fs::exists("AB_er1.dad"));
}

TEST_F(RunInit, UnitsFileNamesAndJobTitle)
{
    write_file("ABXXNX.EIN", "ALLG\n 0 0 0\nKOOR\n -1\nSYST\nAUFT\n Wasserbeh\x84lter mit einem Titel, der l\x84nger als 48 Zeichen ist\n"
                             "SCHLUSS \n");
    int32_t count = 0;
    QVOP(count);
    const int expected[9] = {0, 5, 6, 6, 10, 10, 2, -1, 10};
    for (int w = 1; w <= 8; ++w)
        EXPECT_EQ(IOUT(w), expected[w]) << w;
    EXPECT_EQ(std::string(Run_Header().version, 8), "6/2005-1");
    EXPECT_EQ(std::string(Run_Header().progid, 6), "7WNOXA");
    // The title: 48 characters after the first one (CP850 bytes kept).
    EXPECT_EQ(std::string(Run_Header().jobtitle, 48), "Wasserbeh\x84lter mit einem Titel, der l\x84nger als 4");
    EXPECT_TRUE(fs::exists("AB_er1.dad"));
    EXPECT_TRUE(fs::exists("ABXXNX.dru"));
    fio::close(78);
    EXPECT_EQ(read_file("ABplan.dad"), "\n\n#CONTENTS\n Grafiken\n\n");
    // Record-file names: file 10 is the work file, 5 and 2 have no name.
    char name[84];
    int32_t len = 0, file = 10;
    DATNM1(file, name, len, 84);
    EXPECT_EQ(len, 6);
    EXPECT_EQ(std::string(name, 8), "ABXX10  ");
    file = 5;
    DATNM1(file, name, len, 84);
    EXPECT_EQ(len, -1);
}

TEST_F(RunInit, UnknownLogicalFileStopsWith9998)
{
    DATNM1_Set(1, 10, "ABXX10", 6);
    int32_t open = 99;
    FEHLE(open);
    auto lookup = [] {
        char name[12];
        std::memcpy(name, "ALT         ", 12);
        int32_t file = 7, len = 0;
        DATNM1(file, name, len, 12);
    };
    EXPECT_EXIT(lookup(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("AB.ERF"), " DATEI ALT          MIT NR.    7\n GIBT ES NICHT\n");
}

} // namespace


namespace {

std::string g_seen_prefix;
int32_t g_seen_option = -1;
bool g_work_gone = false;

void fake_design(char *prefix, int32_t &option, int len)
{
    g_seen_prefix.assign(prefix, (size_t)len);
    g_seen_option = option;
    g_work_gone = Work_Array().base == nullptr;
}

// The design step frees the work array before the design run starts and
// hands over the job prefix and the option word.
TEST(DesignStep, WorkArrayFreedBeforeTheDesignRun)
{
    Run_Header_Reset();
    Run_Header_Set_Prefix("TANK", 4);
    int32_t capacity = 0;
    MEMGET(capacity);
    ASSERT_GT(capacity, 1);
    ASSERT_NE(Work_Array().base, nullptr);
    EXPECT_EQ(capacity, Work_Array().mem.capacity);
    EXPECT_EQ(Work_First_Index(), 1);
    RunHooks saved = Run_Hooks();
    Run_Hooks().start_design_checks = fake_design;
    int32_t option = 0;
    NACHW("Nachweise (lineare Berechnung)", option, 30);
    Run_Hooks() = saved;
    EXPECT_EQ(g_seen_prefix, "TANK");
    EXPECT_EQ(g_seen_option, 0);
    EXPECT_TRUE(g_work_gone);
    for (int s = 0; s < POOL_SLOTS; ++s)
        EXPECT_EQ(Pool_State().block[s], nullptr);
    Core_Reset();
}

} // namespace
