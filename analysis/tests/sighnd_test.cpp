// Signal handling: the error number of each signal, the abort path of a
// fatal signal (record, status, exit code 3, the printed lines), a break
// request acted on only at the next poll, and a fatal signal before the
// handlers were installed.
#include "analysis/fehle1.h"
#include "analysis/p6660.h"
#include "analysis/p6661.h"
#include "analysis/sighnd.h"
#include "frame_testutil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include <csignal>
#include <cstdio>

using frametest::read_file;
using ::testing::StartsWith;

namespace {

class Signals : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        FEHLE_Reset();
        SIG_Reset();
        frametest::start_run_header("TEST");
    }
    void TearDown() override
    {
        FEHLE_Reset();
        SIG_Reset();
        ScratchDir::TearDown();
    }
};

// Opens the protocol and sends standard output to out.txt (in the child of a
// death test), then installs the handlers. The abort path of the error
// handler adds its own stop line to standard output behind the signal line.
void start(bool install = true)
{
    std::fflush(stdout);
    if (!std::freopen("out.txt", "w", stdout))
        std::_Exit(99);
    int open = 99;
    FEHLE(open);
    if (install)
        SIGHND("TEST", 4);
}

TEST(SignalNumbers, TableOfTheRun)
{
    struct { int sig, code, number; } cases[] = {
        {8, 0x81, -4}, {8, 0x82, -5}, {8, 0x83, -6}, {8, 0x84, -7}, {8, 0x85, -8},
        {8, 0x86, -9}, {8, 0x87, -10}, {8, 0x88, -11}, {8, 0x8a, -12}, {8, 0x8b, -13},
        {8, 0x8c, -14}, {8, 0x89, -15}, {8, 0, -15},
        {22, 0, -1}, {21, 0, -2}, {2, 0, -3}, {15, 0, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(Signal_Error_Number(c.sig, c.code), c.number) << c.sig << " " << c.code;
}

TEST_F(Signals, FloatingPointFaultEndsTheRunThroughTheAbortPath)
{
    EXPECT_EXIT((start(), Signal_Handler(8, 0x83)), ::testing::ExitedWithCode(3), "");
    EXPECT_THAT(read_file("out.txt"), StartsWith("SIGHND(TEST)\nSignal_Handler 0x8 0x83\n"));
    EXPECT_EQ(read_file("TEST.ERF"), "#NO    -6\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// A real signal goes through the installed handler: a raised SIGFPE carries
// the subcode of an explicitly raised fault, an abort gives -1.
TEST_F(Signals, RaisedSignalsReachTheHandler)
{
    EXPECT_EXIT((start(), std::raise(SIGFPE)), ::testing::ExitedWithCode(3), "");
    EXPECT_THAT(read_file("out.txt"), StartsWith("SIGHND(TEST)\nSignal_Handler 0x8 0x8c\n"));
    EXPECT_EQ(read_file("TEST.ERF"), "#NO   -14\n");

    EXPECT_EXIT((start(), std::abort()), ::testing::ExitedWithCode(3), "");
    EXPECT_THAT(read_file("out.txt"), StartsWith("SIGHND(TEST)\nSignal_Handler 0x16 0\n"));
    EXPECT_EQ(read_file("TEST.ERF"), "#NO    -1\n");
}

// An interrupt is only counted; the run goes on until the next poll, which
// ends it as an interrupt (-3).
TEST_F(Signals, BreakRequestEndsTheRunAtTheNextPoll)
{
    auto run = [] {
        start();
        std::raise(SIGINT);
        std::raise(SIGTERM);
        if (SIG_Break_Count() != 2)
            std::_Exit(98);
        std::printf("weiter\n");
        SIGPOL();
        std::_Exit(97); // not reached
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
    EXPECT_THAT(read_file("out.txt"), StartsWith("SIGHND(TEST)\nweiter\nSignal_Handler 0x2 0\n"));
    EXPECT_EQ(read_file("TEST.ERF"), "#NO    -3\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// SIGHUP asks for the end of the run like SIGTERM; SIGPIPE changes nothing
// (a write to a closed pipe fails by itself).
TEST_F(Signals, HangupIsABreakRequestAndABrokenPipeIsIgnored)
{
    auto run = [] {
        start();
        std::raise(SIGPIPE);
        std::raise(SIGHUP);
        if (SIG_Break_Count() != 1)
            std::_Exit(98);
        std::printf("weiter\n");
        SIGPOL();
        std::_Exit(97); // not reached
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
    EXPECT_THAT(read_file("out.txt"), StartsWith("SIGHND(TEST)\nweiter\nSignal_Handler 0x2 0\n"));
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// A break request that is pending at the end still aborts the run; one that
// comes after the end (while the final status is written) is ignored, so that
// a written "STAT 1" stays the outcome.
TEST_F(Signals, EndOfRunActsOnAPendingBreakAndThenIgnoresSignals)
{
    auto pending = [] {
        start();
        std::raise(SIGTERM);
        SIGEND();
        std::_Exit(97); // not reached
    };
    EXPECT_EXIT(pending(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");

    auto late = [] {
        start();
        SIGEND();
        std::raise(SIGTERM);
        std::raise(SIGHUP);
        SIGPOL();
        int end = -99;
        FEHLE(end);
        std::_Exit(FEHLE_Exit_Code());
    };
    EXPECT_EXIT(late(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 1\nHIST Berechnung durchgeführt\n");
}

// The node renumbering polls between its trials: a break request ends a long
// renumbering there instead of after all trials.
TEST_F(Signals, BreakRequestEndsTheRenumbering)
{
    auto run = [] {
        start();
        std::raise(SIGTERM);
        const int32_t nn = 4, nel = 3, nen = 2, print = 0, criterion = 1;
        const std::vector<int32_t> pairs = {0, 1, 1, 2, 2, 3};
        std::vector<int32_t> table((size_t)nn * (nel + 2) + 2 * nn, 0);
        int32_t maxdeg = 0;
        P6660(nn, pairs.data(), nel, nen, table.data(), maxdeg);
        P6661(table.data(), maxdeg, nn, nn, criterion, print);
        std::_Exit(97); // not reached
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO    -3\n");
}

// Before SIGHND a fatal signal ends the process with exit code 3 and no record.
TEST_F(Signals, FatalSignalBeforeInstallationWritesNoRecord)
{
    EXPECT_EXIT((start(false), Signal_Handler(22, 0)), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("out.txt"), "Signal_Handler 0x16 0\n");
    EXPECT_EQ(read_file("TEST.ERF"), "");
}

TEST_F(Signals, PollWithoutBreakDoesNothing)
{
    SIGPOL();
    EXPECT_EQ(SIG_Break_Count(), 0);
}

} // namespace
