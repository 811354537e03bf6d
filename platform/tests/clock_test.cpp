// The millisecond clock: the real one is monotonic and sleeps really wait; the
// virtual one advances by 1 ms per read and by the sleep's length, at once.
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

TEST(PlatClock, VirtualClockIsDeterministic)
{
    plat_virtual_clock(true, 1000);
    EXPECT_EQ(plat_clock_ms(), 1000);
    EXPECT_EQ(plat_clock_ms(), 1001);
    KBZSleep(300);
    EXPECT_EQ(plat_clock_ms(), 1302);
    plat_sleep_ms(0);
    plat_sleep_ms(-5);  // no time travel backwards
    plat_clock_advance(98);
    EXPECT_EQ(plat_clock_ms(), 1401);

    // A wait loop like the program's polls ends after a known number of reads.
    int64_t end = plat_clock_ms() + 50;
    int reads = 0;
    while (plat_clock_ms() <= end)
        ++reads;
    EXPECT_EQ(reads, 50);
    plat_test_reset();
}

TEST(PlatClock, RealClockIsMonotonicAndSleepWaits)
{
    plat_test_reset();
    int64_t a = plat_clock_ms();
    EXPECT_GE(a, 0);
    KBZSleep(20);
    int64_t b = plat_clock_ms();
    EXPECT_GE(b - a, 20);
    EXPECT_GE(plat_clock_ms(), b);
}
