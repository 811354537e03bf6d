// Run-status protocol: the three outcomes of a run in .RTI/.ERF, the abort
// path, and the byte layout of every error record and "#TX" line.
#include "analysis/fehle1.h"
#include "analysis/memstop.h"
#include "analysis/fortio.h"
#include "analysis/progdr.h"
#include "analysis/qvmain.h"
#include "analysis/rvwfile.h"
#include "base/trackmem.h"
#include "design/nwerror.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <new>
#include <sstream>
#include <unistd.h>

using frametest::read_file;
namespace fs = std::filesystem;

namespace {

class Protocol : public frametest::ScratchDir {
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
        ScratchDir::TearDown();
    }
    static void call(int code) { FEHLE(code); }
};

TEST_F(Protocol, DoneWithoutWarningsDeletesErfAndWritesStat1)
{
    call(99);
    EXPECT_TRUE(fs::exists("TEST.ERF"));
    call(-99);
    EXPECT_FALSE(fs::exists("TEST.ERF"));
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    EXPECT_FALSE(FEHLE_Is_Open());
    EXPECT_EQ(FEHLE_Exit_Code(), 0);
}

TEST_F(Protocol, WarningKeepsErfAndWritesStat2)
{
    call(99);
    call(-1503);
    int rec[3] = {-1503, 2, 7};
    FEHREC_3I7(rec, 3);
    call(-99);
    EXPECT_EQ(read_file("TEST.ERF"), "#NO  -1503      2      7\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt\n");
    EXPECT_EQ(FEHLE_Warning_Count(), 1);
    EXPECT_EQ(FEHLE_Exit_Code(), 0);
}

// The exit hook may run after the units were closed at process exit: the
// status is written all the same and the warning records are kept.
TEST_F(Protocol, EndAfterUnitsWereClosedStillWritesTheStatus)
{
    call(99);
    call(-9925);
    FEHREC_I7(-9925);
    fio::close_all();
    call(-99);
    EXPECT_EQ(read_file("TEST.ERF"), "#NO  -9925\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt\n");

    FEHLE_Reset();
    call(99);
    fio::close_all();
    call(-99);
    EXPECT_FALSE(fs::exists("TEST.ERF"));
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
}

TEST_F(Protocol, ZeroAndEndBeforeOpenChangeNothing)
{
    call(-99);
    call(0);
    EXPECT_FALSE(fs::exists("TEST.RTI"));
    EXPECT_FALSE(fs::exists("TEST.ERF"));
    call(99);
    call(0);
    call(99); // a second open changes nothing
    EXPECT_EQ(FEHLE_Warning_Count(), 0);
    call(-99);
    call(-99); // closed: nothing more
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
}

TEST_F(Protocol, ErrorUnitIsStandardErrorUntilFirstCall)
{
    EXPECT_EQ(FEHLE_Error_Unit(), 0);
    call(0);
    EXPECT_EQ(FEHLE_Error_Unit(), 90);
    EXPECT_EQ(FEHLE_Status_Unit(), 89);
}

TEST_F(Protocol, EmptyTitleAndSaveFlags)
{
    Run_Header_Set_Title("", 0);
    call(99);
    FEHLE_Set_Save_Flag(2, 1);
    FEHLE_Set_Save_Flag(10, 5);
    call(-99);
    EXPECT_EQ(read_file("TEST.RTI"), "SAVE  2\nSAVE 10\nSTAT 1\nHIST  durchgef\x81hrt\n");
}

TEST_F(Protocol, ErrorStopWritesStat3OnceAndExits3)
{
    auto stop = [] {
        int open = 99;
        FEHLE(open);
        FEHREC_I5_4I10(5001, nullptr, 0);
        int e = 5001;
        FEHLE(e);
    };
    EXPECT_EXIT(stop(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 5001\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

TEST_F(Protocol, AbortPathWritesCodeAndExits3)
{
    auto abort_run = [] {
        int open = 99;
        FEHLE(open);
        int c = -6;
        FEHLAB(c);
    };
    EXPECT_EXIT(abort_run(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO    -6\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// The viewer files of the system (syst.rvw, L###.rvw) switch on the guard of
// their writer: a value that is not finite or beyond single precision ends
// the run with 5121 naming the file and the line being written (here the
// third: a head line, a row of reals, then the row with inf), and the file
// is removed. Without the guard the writer formats any value.
TEST_F(Protocol, GuardedViewerFileStopsOverAValueBeyondSinglePrecision)
{
    static const double ok[3] = {1.0, -2.5, 3.4e38}, bad[3] = {0.0, HUGE_VAL, 1.0};
    auto write = [](const double* row) {
        int open = 99;
        FEHLE(open);
        RvwFile v;
        if (!v.open("TESTL001.rvw"))
            std::exit(1);
        v.guard(true);
        v.line("RESVIEWR 200");
        v.reals("    1 0", ok, 3);
        v.reals("    2 0", row, 3);
        std::exit(v.close() ? 0 : 1);
    };
    // 3.4e38 fits (FLT_MAX = 3.40282e38): the file is written whole.
    EXPECT_EXIT(write(ok), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file("TESTL001.rvw").size(), 13u + 2 * (7 + 3 * 13 + 1));
    EXPECT_EXIT(write(bad), ::testing::ExitedWithCode(3), "");
    EXPECT_FALSE(fs::exists("TESTL001.rvw"));
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 5121         0         3\n#TX\nDatei TESTL001.rvw, Zeile 3: Wert inf ist "
                                     "nicht endlich oder gr\x94\xE1" "er als 3.4e38 (Grenze der Tabellenwerte); "
                                     "Eingabewerte pr\x81" "fen.\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// A fatal error of the design protocol ends the run as aborted, with its
// number in the run's error file and the text of the design protocol's
// entry behind it (so that the stop names its reason on the terminal too);
// the status names the design protocol, where the reason stands.
TEST_F(Protocol, DesignFatalErrorAbortsTheRun)
{
    auto fatal = [] {
        int open = 99;
        FEHLE(open);
        Set_Nachweis_Fatal_Stop(Design_Fatal_Stop);
        Write_Nachweis_Error(5002, NW_ERROR_FATAL, "%d %d %d", 1, 0, 0);
    };
    EXPECT_EXIT(fatal(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 5002\n#TX\nFehler 5002: 1 0 0\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen - Abbruch in TESTnw.erf\n");
}

// Every record layout, against the fixed-width fields counted by hand.
TEST_F(Protocol, RecordLayouts)
{
    call(99);
    int four[4] = {1, -2, 300, 4000};
    FEHREC_I5_4I10(6660, four, 2);
    FEHREC_I5_4I10(5100, four, 4);
    FEHREC_I5_I10_A(9901, -1, "7W-NOXA", 7);
    int r1504[3] = {1504, 501, 500};
    FEHREC_3I10(r1504, 3);
    int r1505[2] = {1505, 17};
    FEHREC_3I7(r1505, 2);
    FEHREC_I7(9925);
    FEHREC_2I5_E16_8(3659, 12, 1.0e-16);
    int r9996[2] = {808, 800};
    FEHREC_I5_4I12(9996, r9996, 2);
    FEHREC_9998("SYST", 4);
    const std::string tx = "H1135  ---> Datei kann nicht positioniert werden.";
    FEHTXT(tx.data(), (int)tx.size());
    int par[2] = {10, 57};
    FEHTXT_PARAM(par, 2);
    call(-1); // keep the file
    call(-99);
    EXPECT_EQ(read_file("TEST.ERF"),
              "#NO 6660         1        -2\n"
              "#NO 5100         1        -2       300      4000\n"
              "#NO 9901        -1 7W-NOXA\n"
              "#NO      1504       501       500\n"
              "#NO   1505     17\n"
              "#NO   9925\n"
              "#NO 3659   12  0.10000000E-15\n"
              "#NO 9996         808         800\n"
              "#NO 9998 SYST\n"
              "#TX\nH1135  ---> Datei kann nicht positioniert werden.\n"
              "#TX\nParameter:         10         57\n");
}

// A figure too wide for its field comes out as '*' in the record; all
// figures of that record then follow in full on a "#TX" line.
TEST_F(Protocol, FiguresCutByTheirFieldFollowInFull)
{
    call(99);
    int r1505[2] = {1505, 12345678};
    FEHREC_3I7(r1505, 2);
    int fits[2] = {808, 800};
    FEHREC_I5_4I12(9996, fits, 2);
    int wide[2] = {-1234567890, 800};
    FEHREC_I5_4I10(5100, wide, 2);
    call(-1);
    call(-99);
    EXPECT_EQ(read_file("TEST.ERF"),
              "#NO   1505*******\n#TX\nFehlerwerte: 1505 12345678\n"
              "#NO 9996         808         800\n"
              "#NO 5100**********       800\n#TX\nFehlerwerte: 5100 -1234567890 800\n");
}

// The records of a singular system and of too many shells keep every figure
// apart, also when a figure fills its field: a whitespace split gives them
// back one by one.
TEST_F(Protocol, SingularAndShellCountRecordsSplitIntoTheirFigures)
{
    call(99);
    struct Case {
        int equation;
        double pivot;
        int shells;
    };
    const Case cases[] = {{145, 0.19073486e-5, 501}, {12345, -2.5e-16, 1234567890}, {123456, 0.0, -2000000000}};
    for (const Case &c : cases) {
        FEHREC_2I5_E16_8(3659, c.equation, c.pivot);
        int r1504[3] = {1504, c.shells, 500};
        FEHREC_3I10(r1504, 3);
    }
    call(-1);
    call(-99);
    std::istringstream in(read_file("TEST.ERF"));
    for (const Case &c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream f3659(line);
        std::string no, nr, eq, pivot, rest;
        f3659 >> no >> nr >> eq >> pivot;
        EXPECT_EQ(no, "#NO");
        EXPECT_EQ(nr, "3659");
        EXPECT_EQ(eq, std::to_string(c.equation));
        EXPECT_NEAR(std::stod(pivot), c.pivot, 1e-8 * std::abs(c.pivot) + 1e-30) << line;
        EXPECT_FALSE(f3659 >> rest) << line;
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream f1504(line);
        std::string shells, limit;
        f1504 >> no >> nr >> shells >> limit;
        EXPECT_EQ(nr, "1504");
        EXPECT_EQ(shells, std::to_string(c.shells));
        EXPECT_EQ(limit, "500");
        EXPECT_FALSE(f1504 >> rest) << line;
    }
}

} // namespace

// An exhausted memory in the library routines ends the run as aborted through
// the stop the main program installs.
TEST_F(Protocol, LibraryMemoryStopAbortsTheRun)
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

// The stop of an exhausted memory allocates nothing: with every allocation
// reported from the moment the memory runs out, a failed `new` (the new
// handler the main program installs) ends the run with 9901, "STAT 3" and
// exit code 3, and no allocation is seen on the way.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, size_t),
                                                         void (*)(const volatile void *)) __attribute__((weak));

namespace {
volatile int g_alloc_fd = -1;
void on_malloc(const volatile void *, size_t)
{
    if (g_alloc_fd >= 0)
        (void)!::write(g_alloc_fd, "A", 1);
}
void on_free(const volatile void *) {}
} // namespace

TEST_F(Protocol, FailedNewStopsTheRunWithoutAllocating)
{
    if (!__sanitizer_install_malloc_and_free_hooks)
        GTEST_SKIP() << "allocation hooks need the sanitizer runtime";
    __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
    auto out_of_memory = [] {
        int open = 99;
        FEHLE(open);
        FEHLE_Set_Stop_Hook(nullptr);
        Install_Memory_Stops();
        const int fd = ::open("allocs.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        g_alloc_fd = fd;
        // What operator new does when the allocator answers nothing.
        std::get_new_handler()();
    };
    EXPECT_EXIT(out_of_memory(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9901         0 7W-NOXA\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
    EXPECT_TRUE(fs::exists("allocs.txt"));
    EXPECT_EQ(read_file("allocs.txt"), "");
}
