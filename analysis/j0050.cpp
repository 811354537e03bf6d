// Work array, index areas and the sub-allocator J0050 of the analysis core.
#include "analysis/j0050.h"

#include "analysis/fehle1.h"

#include <cstring>

// The module state (reached through Work_Array() and Core(), inline in the
// header: the loops of the core ask for them on every element).
WorkArray j0050_state::work{nullptr, {1, 4, 8, 1.1}};
CoreAreas j0050_state::core{};

namespace {
WorkArray &g_work = j0050_state::work;
CoreAreas &g_core = j0050_state::core;
} // namespace

int32_t Work_First_Index() { return (int32_t)g_work.mem.first; }

void Core_Reset()
{
    std::memset(&g_core, 0, sizeof g_core);
    g_work.mem = MemoryDescriptor{1, 4, 8, 1.1};
}

int32_t J0050(int32_t &start, int32_t &n, int32_t &kind)
{
    const int64_t isize = 4, rsize = 8;
    // Byte capacity with the real-word size, computed in 64-bit integers so
    // that no rounding of a real product can shift the limit.
    const int64_t bytecap = (int64_t)g_work.mem.capacity * rsize;
    if (start < 1) {
        int v[1] = {start};
        FEHREC_I5_4I12(9995, v, 1);
        int e = 9995;
        FEHLE(e);
        return start;
    }
    int64_t byteend, result;
    const int64_t s = start, len = n;
    switch (kind) {
    case 3:
        byteend = (s + len) * isize;
        result = s + len;
        break;
    case 4:
        byteend = (s + len) * rsize;
        result = s + len;
        break;
    case 2:
        byteend = (s + len - 1) * 4 + 16;
        result = byteend / 8;
        break;
    default:
        byteend = (s + len - 1) * 8 + 8;
        result = byteend / 4;
        break;
    }
    if (byteend > bytecap || result > INT32_MAX || result < INT32_MIN) {
        // Figures beyond 32 bits cannot occur with a capacity that fits an
        // index; they are clamped for the record only.
        auto clamp = [](int64_t x) { return (int)(x > INT32_MAX ? INT32_MAX : x < INT32_MIN ? INT32_MIN : x); };
        int v[2] = {clamp(byteend), clamp(bytecap)};
        FEHREC_I5_4I12(9996, v, 2);
        int e = 9996;
        FEHLE(e);
    }
    return (int32_t)result;
}
