// Tests of the memory pool: the ZODUZIR budget table, slots and hint, the
// budget bookkeeping, element offsets relative to a caller's array, the probe
// of the free memory and the wrappers the core calls.
#include "analysis/mempool.h"

#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int64_t MB = 1048576;

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { use_budget("256"); }
    void TearDown() override
    {
        Pool_Reset();
        plat_env_reset();
    }
    static void use_budget(const char *value)
    {
        Pool_Reset();
        if (value) plat_setenv_kbz("ZODUZIR", value);
        else plat_unsetenv_kbz("ZODUZIR");
    }
};

TEST(PoolBudget, TableOfZoduzirValues)
{
    const int64_t avail = 1000 * MB;
    struct Case {
        const char *value;
        int64_t available;
        int64_t budget;
    } cases[] = {
        {"100", avail, 256 * MB},           // 1..255 count as 256 MB
        {"1", avail, 256 * MB},
        {"256", avail, 268435456},
        {"5000", avail, 2097152000},        // above 2000 counts as 2000 MB
        {"2000", avail, 2097152000},
        {"   512", avail, 512 * MB},        // leading blanks are skipped
        {"99999999999999999999", avail, 2097152000},
        // Unset, not a number, 0 or negative: the available memory, at most 2000 MB.
        {nullptr, avail, avail},
        {"abc", avail, avail},
        {"0", avail, avail},
        {"-5", avail, avail},
        {"", avail, avail},
        {nullptr, 8000 * MB, 2097152000},
        {nullptr, 0, 2097152000},           // no figure from the system
    };
    for (const Case &c : cases)
        EXPECT_EQ(Pool_Budget_From_Env(c.value, c.available), c.budget)
            << "ZODUZIR=" << (c.value ? c.value : "(unset)") << " available=" << c.available;
}

// The default budget under process limits: three quarters of the room left
// under the limit, at most the free memory; without a limit the free memory.
// (ulimit -v 2000000: 2048000000 bytes, of which say 248000000 mapped at the
// start leave 1800000000, three quarters 1350000000.)
TEST(PoolLimits, DefaultBudgetFitsTheRoomUnderTheProcessLimits)
{
    const int64_t MB = 1024 * 1024;
    struct {
        int64_t available, room, expected;
    } cases[] = {
        {4000 * MB, -1, 4000 * MB},                  // no limit
        {4000 * MB, 1800000000, 1350000000},         // the limit binds
        {1000 * MB, 1800000000, 1000 * MB},          // the free memory binds
        {0, 1800000000, 1350000000},                 // no figure of free memory
        {4000 * MB, 0, 1},                           // nothing left: the smallest budget
    };
    for (const auto &c : cases)
        EXPECT_EQ(Pool_Default_Available(c.available, c.room), c.expected) << c.available << " " << c.room;
    // The budget taken from such a figure stays below the limit.
    EXPECT_EQ(Pool_Budget_From_Env(nullptr, Pool_Default_Available(4000 * MB, 1800000000)), 1350000000);
}

TEST_F(PoolTest, BudgetIsReadAtTheFirstOperation)
{
    use_budget("100");
    EXPECT_EQ(Pool_Free(0), -1);   // before any allocation
    EXPECT_FALSE(Pool_State().initialised);
    Pool_Init();
    EXPECT_EQ(Pool_State().budget, 256 * MB);
    plat_setenv_kbz("ZODUZIR", "512");   // read once only
    int64_t k = 0;
    static double base[4];
    ASSERT_EQ(Pool_Alloc(base, 8, 10, k), 0);
    EXPECT_EQ(Pool_State().initial_budget, 256 * MB);

    use_budget(nullptr);
    Pool_Init();
    EXPECT_GT(Pool_State().budget, 0);
    EXPECT_LE(Pool_State().budget, 2097152000);
}

TEST_F(PoolTest, TenSlotsAndTheHint)
{
    static double base[1];
    int64_t k = 0;
    for (int s = 0; s < POOL_SLOTS; ++s) EXPECT_EQ(Pool_Alloc(base, 8, 1000, k), s);
    const int64_t left = Pool_State().budget;
    EXPECT_EQ(Pool_Alloc(base, 8, 1000, k), -1);   // eleventh
    EXPECT_EQ(Pool_State().budget, left);
    EXPECT_EQ(Pool_Free(3), 0);
    EXPECT_EQ(Pool_Alloc(base, 8, 1000, k), 3);
    EXPECT_EQ(Pool_Free(3), 0);
    EXPECT_EQ(Pool_Free(3), -1);    // already free
    EXPECT_EQ(Pool_Free(10), -1);
    EXPECT_EQ(Pool_Free(-1), -1);
}

TEST_F(PoolTest, BudgetBookkeeping)
{
    static double base[1];
    int64_t k = 0;
    const int64_t initial = 256 * MB;
    ASSERT_EQ(Pool_Alloc(base, 8, 1000, k), 0);
    // Room for 1000 elements at an element boundary: (1000 + 1) * 8 - 1 bytes.
    EXPECT_EQ(Pool_State().size[0], 8007);
    EXPECT_EQ(Pool_State().budget, initial - 8007);
    ASSERT_EQ(Pool_Alloc(base, 4, 10, k), 1);
    EXPECT_EQ(Pool_State().budget, initial - 8007 - 43);

    // Larger than what is left: refused, nothing changes.
    const int64_t left = Pool_State().budget;
    EXPECT_EQ(Pool_Alloc(base, 8, left / 8, k), -1);
    EXPECT_EQ(Pool_State().budget, left);
    EXPECT_EQ(Pool_State().block[2], nullptr);
    // Exactly what is left: (count + 1) * 1 - 1 = left bytes.
    EXPECT_EQ(Pool_Alloc(base, 1, left, k), 2);
    EXPECT_EQ(Pool_State().budget, 0);

    Pool_Free_All();
    EXPECT_EQ(Pool_State().budget, initial);
    for (int s = 0; s < POOL_SLOTS; ++s) EXPECT_EQ(Pool_State().block[s], nullptr);
}

TEST_F(PoolTest, InvalidArguments)
{
    static double base[1];
    int64_t k = 77;
    EXPECT_EQ(Pool_Alloc(nullptr, 8, 10, k), -1);
    EXPECT_EQ(Pool_Alloc(base, 0, 10, k), -1);
    EXPECT_EQ(Pool_Alloc(base, 8, 0, k), -1);
    EXPECT_EQ(Pool_Alloc(base, -8, 10, k), -1);
    EXPECT_EQ(Pool_Alloc(base, 8, int64_t(1) << 62, k), -1);   // no overflow
    EXPECT_EQ(k, 77);
    EXPECT_EQ(Pool_Available(0), -1);
}

TEST_F(PoolTest, OffsetPlacesTheElementsInsideTheBlock)
{
    static double base_static[3];
    double base_stack[3];
    for (const double *base : {static_cast<const double *>(base_static), static_cast<const double *>(base_stack)}) {
        Pool_Free_All();
        int64_t k = 0;
        const int64_t n = 5000;
        const int slot = Pool_Alloc(base, 8, n, k);
        ASSERT_GE(slot, 0);
        const char *lo = static_cast<const char *>(Pool_State().block[slot]);
        const char *hi = lo + Pool_State().size[slot];
        const char *first = reinterpret_cast<const char *>(base) + k * 8;   // element k of base
        const char *end = first + n * 8;                                   // behind element k + n - 1
        EXPECT_GE(first, lo);
        EXPECT_LT(first, lo + 8);   // the smallest such k
        EXPECT_LE(end, hi);
        // The memory is usable (and zero-filled).
        double *e = reinterpret_cast<double *>(const_cast<char *>(first));
        EXPECT_EQ(e[0], 0.0);
        EXPECT_EQ(e[n - 1], 0.0);
        e[0] = 1.0;
        e[n - 1] = 2.0;
    }
}

TEST_F(PoolTest, BlockForACallerWithoutArray)
{
    void *p = nullptr;
    ASSERT_EQ(Pool_Alloc_Block(8, 3000, p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    double *d = static_cast<double *>(p);
    d[0] = 1.0;
    d[2999] = 3.0;
    EXPECT_EQ(Pool_State().budget, 256 * MB - (3001 * 8 - 1));
    EXPECT_EQ(Pool_Free(0), 0);
    EXPECT_EQ(Pool_State().budget, 256 * MB);
}

TEST_F(PoolTest, OverrunOfABlockFaults)
{
    void *p = nullptr;
    ASSERT_EQ(Pool_Alloc_Block(8, 1000, p), 0);
    volatile double *d = static_cast<double *>(p);
    d[999] = 1.0;
    EXPECT_DEATH(d[1000] = 1.0, "");
}

TEST_F(PoolTest, AvailableStaysInsideTheBudget)
{
    // With 256 MB the whole budget can be had: (268,435,456 + 1 - 8) / 8.
    EXPECT_EQ(Pool_Available(8), 33554431);
    EXPECT_EQ(Pool_Available(1), 268435456);
    // After a block of 100 MB only the rest is offered.
    void *p = nullptr;
    ASSERT_GE(Pool_Alloc_Block(1, 100 * MB, p), 0);
    const int64_t left = Pool_State().budget;
    EXPECT_EQ(Pool_Available(8), (left + 1 - 8) / 8);
    // The probe keeps nothing.
    EXPECT_EQ(Pool_State().budget, left);
    // The offered count can be allocated.
    static double base[1];
    int64_t k = 0;
    EXPECT_GE(Pool_Alloc(base, 8, Pool_Available(8), k), 0);
    EXPECT_LT(Pool_State().budget, 8);
    EXPECT_EQ(Pool_Available(8), 0);
}

TEST_F(PoolTest, UnsetBudgetIsCappedAt2000MB)
{
    use_budget(nullptr);
    const int64_t n = Pool_Available(8);
    EXPECT_GT(n, 0);
    EXPECT_LE(n, (2097152000 + 1 - 8) / 8);
}

TEST_F(PoolTest, WorkArraySizingAsTheMainProgramDoesIt)
{
    // Free all, ask for 8-byte elements, take that count less 20,000.
    MEMFRA();
    const int32_t avail = MEMAVL(8);
    ASSERT_EQ(avail, 33554431);
    void *p = nullptr;
    const int slot = Pool_Alloc_Block(8, avail - 20000, p);
    ASSERT_EQ(slot, 0);
    static_cast<double *>(p)[avail - 20001] = 1.0;
    EXPECT_EQ(MEMFRE(0), 0);
    EXPECT_EQ(MEMFRE(0), -1);
}

TEST_F(PoolTest, MemalcRefusesOffsetsBeyond32Bits)
{
    static double base[1];
    int64_t k64 = 0;
    ASSERT_EQ(Pool_Alloc(base, 8, 100, k64), 0);
    const bool fits = k64 >= INT32_MIN && k64 + 100 <= INT32_MAX;
    Pool_Free_All();
    int32_t k = -7;
    const int32_t slot = MEMALC(base, 8, 100, k);
    if (fits) {
        EXPECT_EQ(slot, 0);
    } else {
        // Not truncated into a wrong index: refused, and nothing kept.
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(k, -7);
        EXPECT_EQ(Pool_State().budget, 256 * MB);
        EXPECT_EQ(Pool_State().block[0], nullptr);
    }
}

TEST_F(PoolTest, MemalcGivesA32BitOffsetFromANearbyArray)
{
    // A caller's array in a block of the pool: a second block lies close enough
    // for 32-bit indices.
    void *p = nullptr;
    ASSERT_EQ(Pool_Alloc_Block(8, 100, p), 0);
    const double *base = static_cast<double *>(p);
    int32_t k = 0;
    const int16_t esize = 8;
    const int32_t count = 4000;
    ASSERT_EQ(MEMALC(base, esize, count, k), 1);
    const char *lo = static_cast<const char *>(Pool_State().block[1]);
    const char *first = reinterpret_cast<const char *>(base + k);
    EXPECT_GE(first, lo);
    EXPECT_LE(first + count * 8, lo + Pool_State().size[1]);
    double *e = const_cast<double *>(base + k);
    e[count - 1] = 5.0;   // the last element is usable
    // The same offset from the addresses the core can ask for: the distance
    // from the array to the block in elements, rounded up.
    const intptr_t dist = MEMADR(Pool_State().block[1]) - MEMADR(base);
    EXPECT_EQ(dist >= 0 ? (dist + 7) / 8 : -((-dist) / 8), k);
}

} // namespace
