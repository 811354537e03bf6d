// Signal adapter: POSIX signals reach the program's handlers under the Windows
// numbers and floating-point subcodes; the handlers stay directly callable.
#include "platform/plat_os.h"

#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Written inside a signal handler and read by the tests, hence volatile and of a type that is
// stored in one step.
volatile sig_atomic_t breaks, last_break;

void test_break(int sig)
{
    breaks = breaks + 1;
    last_break = sig;
}

// Stands in for the program's fatal handler: prints and ends with code 3.
void test_fatal(int sig, int code)
{
    char line[64];
    // The # flag adds no 0x to a zero, so subcode 0 prints as plain "0", as the abort case
    // expects.
    int n = snprintf(line, sizeof line, "fatal %#x %#x\n", sig, code);
    if (write(2, line, (size_t)n) < 0) {
    }
    // The handler must not return, since going on after a real division trap is undefined. _exit
    // skips the stdio flush, so the text goes out through write.
    _exit(3);
}

// The division itself must reach the processor, not the sanitizer's check.
volatile int quotient;
__attribute__((no_sanitize("undefined"))) void divide(int a, int b)
{
    // Volatile operands keep the compiler from working out or dropping the division.
    volatile int x = a, y = b;
    quotient = x / y;
}

} // namespace

TEST(PlatSignal, FpeSubcodesFollowTheWindowsTable)
{
    struct { int si_code, expected; } cases[] = {
        {FPE_FLTINV, 0x81}, {FPE_FLTDIV, 0x83}, {FPE_INTDIV, 0x83}, {FPE_FLTOVF, 0x84},
        {FPE_INTOVF, 0x84}, {FPE_FLTUND, 0x85}, {FPE_FLTRES, 0x86}, {FPE_FLTSUB, 0},
        {SI_USER, 0x8c},    {SI_TKILL, 0x8c},   {SI_QUEUE, 0x8c},
    };
    for (auto &c : cases)
        EXPECT_EQ(plat_fpe_subcode(c.si_code), c.expected) << c.si_code;
}

TEST(PlatSignal, BreakSignalsAreCountedUnderWindowsNumbers)
{
    breaks = 0;
    plat_install_signal_handlers(test_break, nullptr);
    struct { int sig, windows; } cases[] = {{SIGINT, 2}, {SIGQUIT, 21}, {SIGTERM, 21}};
    for (auto &c : cases) {
        raise(c.sig);
        EXPECT_EQ(last_break, c.windows) << c.sig;
    }
    // SIGQUIT and SIGTERM both arrive as 21, so last_break alone could not show that the third
    // signal came; the count does.
    EXPECT_EQ(breaks, 3);
    test_break(2);  // still an ordinary function
    EXPECT_EQ(breaks, 4);
    // Handlers belong to the whole process and would otherwise stay in place for later tests.
    for (int s : {SIGINT, SIGQUIT, SIGTERM})
        signal(s, SIG_DFL);
}

TEST(PlatSignalDeathTest, FatalSignalsReachTheFatalHandler)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A raised SIGFPE comes from a process, not the processor, so its subcode is 0x8c; the real
    // division below gives 0x83.
    EXPECT_EXIT({ plat_install_signal_handlers(nullptr, test_fatal); raise(SIGFPE); },
                testing::ExitedWithCode(3), "fatal 0x8 0x8c");
    EXPECT_EXIT({ plat_install_signal_handlers(nullptr, test_fatal); divide(1, 0); },
                testing::ExitedWithCode(3), "fatal 0x8 0x83");
    EXPECT_EXIT({ plat_install_signal_handlers(nullptr, test_fatal); abort(); },
                testing::ExitedWithCode(3), "fatal 0x16 0");
    EXPECT_EXIT(test_fatal(8, 0x83), testing::ExitedWithCode(3), "fatal 0x8 0x83");
}

TEST(PlatSignalDeathTest, IgnoredSignalsDoNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ignoring must override the handlers just installed. SIGABRT is raised because abort() would
    // end the process even when the signal is ignored. The threadsafe style starts the child
    // afresh, so breaks begins at 0 there.
    EXPECT_EXIT(
        {
            plat_install_signal_handlers(test_break, test_fatal);
            plat_ignore_signals();
            for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGFPE, SIGABRT})
                raise(s);
            fprintf(stderr, "survived %d\n", (int)breaks);
            fflush(stderr);
            _exit(0);
        },
        testing::ExitedWithCode(0), "survived 0");
}
