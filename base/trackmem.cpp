// Tracked allocation and the memory stop.  A request whose total does not fit
// the 32-bit size (or is negative) is a failed allocation, not a smaller one.
#include "base/trackmem.h"

#include "base/memhelp.h"
#include "platform/zudizarada.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct TrackedMemory {
    int32_t extra = 0;
    int32_t live = 0;
    MemoryStopHook hook = nullptr;
};
TrackedMemory g;

}  // namespace

int32_t Set_Mem_Extra(int32_t count)
{
    g.extra = count < 0 ? 0 : count;
    return g.extra;
}

void Reset_Mem_Count() { g.live = 0; }

int32_t Get_Mem_Count() { return g.live; }

void* Realloc_Mem(void* block, int32_t size, int32_t clear)
{
    int64_t total = static_cast<int64_t>(size) + g.extra;
    if (total == 0) return nullptr;
    void* p = nullptr;
    if (total > 0 && total <= INT32_MAX)
        p = Mem_Realloc(__FILE__, __LINE__, "Realloc_Mem", block, static_cast<int>(total));
    if (!p) {
        PrintMessage("Speicher nicht aussreichend!");
        Memory_Stop();
    }
    if (clear) std::memset(p, 0, static_cast<size_t>(total));
    if (!block) ++g.live;
    return p;
}

void Free_Mem(void** block)
{
    if (!block || !*block) return;
    Mem_Free(__FILE__, __LINE__, "Free_Mem", *block);
    --g.live;
    *block = nullptr;
}

void Set_Memory_Stop_Hook(MemoryStopHook hook) { g.hook = hook; }

void Memory_Stop()
{
    if (g.hook) g.hook();
    std::fflush(nullptr);
    std::exit(3);
}

void Reset_Tracked_Memory() { g = TrackedMemory(); }
