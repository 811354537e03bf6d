// Memory pool of the analysis core: ten slots of anonymous mappings under the
// ZODUZIR budget, the trial-allocation probe of the free memory and the
// core-callable wrappers. See mempool.h for the rules.
#include "analysis/mempool.h"

#include "platform/zudizarada.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

WorkMemoryPool g_pool{};

// Beyond this a request is refused outright, budget or not (far above any
// memory a machine has; keeps every size computation inside 64 bits).
constexpr int64_t MAX_REQUEST = int64_t(1) << 46;
constexpr int64_t PROBE_STEP = 200000;

int64_t page_size()
{
    static const int64_t page = [] {
        long p = sysconf(_SC_PAGESIZE);
        return p > 0 ? int64_t(p) : int64_t(4096);
    }();
    return page;
}

// A mapping of len bytes, or null.
void *map_bytes(int64_t len)
{
    if (len <= 0 || len > MAX_REQUEST) return nullptr;
    void *p = mmap(nullptr, size_t(len), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// Trial allocation of len bytes, released at once.
bool probe(int64_t len)
{
    void *p = map_bytes(len);
    if (!p) return false;
    munmap(p, size_t(len));
    return true;
}

// Lowest free slot from the hint upward, or -1.
int free_slot()
{
    if (!g_pool.initialised) {
        Pool_Init();
        return 0;
    }
    if (g_pool.hint < 0 || g_pool.hint >= POOL_SLOTS) return -1;
    for (int s = g_pool.hint; s < POOL_SLOTS; ++s)
        if (!g_pool.block[s]) return s;
    return -1;
}

// Maps a block of `bytes` bytes followed by a guard page. Answers the
// mapping and the address where the guard page starts, or null.
void *map_block(int64_t bytes, char *&guard, int64_t &map_len)
{
    const int64_t page = page_size();
    const int64_t body = (bytes + page - 1) / page * page;
    map_len = body + page;
    void *m = map_bytes(map_len);
    if (!m) return nullptr;
    guard = static_cast<char *>(m) + body;
    if (mprotect(guard, size_t(page), PROT_NONE) != 0) {
        munmap(m, size_t(map_len));
        return nullptr;
    }
    return m;
}

// Common part of both allocations: checks, slot, budget, mapping. `place`
// turns the guard address into the block start. Slot or -1.
template <class Place>
int alloc_common(int esize, int64_t count, Place place)
{
    if (esize <= 0 || count <= 0) return -1;
    if (count > MAX_REQUEST / esize) return -1;
    const int slot = free_slot();
    if (slot < 0) return -1;
    const int64_t bytes = (count + 1) * int64_t(esize) - 1;
    if (g_pool.budget >= 0 && bytes > g_pool.budget) return -1;
    char *guard = nullptr;
    int64_t map_len = 0;
    void *m = map_block(bytes, guard, map_len);
    if (!m) return -1;
    char *block = place(guard, bytes);
    g_pool.block[slot] = block;
    g_pool.size[slot] = bytes;
    g_pool.map[slot] = m;
    g_pool.map_len[slot] = map_len;
    if (g_pool.budget >= 0) g_pool.budget -= bytes;
    if (slot == g_pool.hint) g_pool.hint = slot + 1;
    return slot;
}

void release(int slot)
{
    munmap(g_pool.map[slot], size_t(g_pool.map_len[slot]));
    g_pool.block[slot] = nullptr;
    g_pool.map[slot] = nullptr;
    g_pool.map_len[slot] = 0;
    if (g_pool.budget >= 0) g_pool.budget += g_pool.size[slot];
    g_pool.size[slot] = 0;
    if (slot < g_pool.hint) g_pool.hint = slot;
}

} // namespace

int64_t Pool_Budget_From_Env(const char *value, int64_t available)
{
    int64_t mb = 0;
    bool number = false;
    if (value) {
        const char *p = value;
        while (*p == ' ' || *p == '\t') ++p;
        bool neg = false;
        if (*p == '+' || *p == '-') neg = (*p++ == '-');
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            number = true;
            if (mb < 1000000) mb = mb * 10 + (*p - '0');   // large enough to mean "above 2000"
            ++p;
        }
        if (neg) mb = -mb;
    }
    if (!number || mb <= 0) {
        if (available <= 0 || available > POOL_MAX_BUDGET) return POOL_MAX_BUDGET;
        return available;
    }
    if (mb < 256) return 256 * POOL_MB;
    if (mb > 2000) return POOL_MAX_BUDGET;
    return mb * POOL_MB;
}

std::string Pool_Budget_Note(const char *value, int64_t budget)
{
    if (!value)
        return "";
    const char *p = value;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p == '\0')
        return "";   // set empty: as not set
    const char *q = p;
    if (*q == '+' || *q == '-')
        ++q;
    const char *digits = q;
    while (std::isdigit(static_cast<unsigned char>(*q)))
        ++q;
    const char *end = q;
    while (*end == ' ' || *end == '\t')
        ++end;
    const bool whole = q > digits && *end == '\0';
    const long long mb = whole ? std::atoll(p) : 0;
    const std::string text = "ZODUZIR = \"" + std::string(value) + "\" ";
    const std::string taken = "das Speicherbudget ist " + std::to_string(budget / POOL_MB) + " MB.";
    if (!whole)
        return text + "ist keine ganze Zahl von MB (erlaubt 256 bis 2000): " + taken;
    if (q - digits > 6 || mb < 256 || mb > 2000)
        return text + "liegt nicht im Bereich 256 bis 2000 MB: " + taken;
    return "";
}

namespace {

// A number from the first line of a file; -1 when it cannot be read or says
// "max".
int64_t file_number(const char *path)
{
    FILE *f = std::fopen(path, "r");
    if (!f) return -1;
    long long v = -1;
    if (std::fscanf(f, "%lld", &v) != 1) v = -1;
    std::fclose(f);
    return v;
}

int64_t least(int64_t a, int64_t b) { return a < 0 ? b : (b < 0 ? a : (a < b ? a : b)); }

int64_t room_under(int resource, int64_t used)
{
    struct rlimit r;
    if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return -1;
    const int64_t lim = r.rlim_cur > (rlim_t)INT64_MAX ? INT64_MAX : int64_t(r.rlim_cur);
    return lim > used ? lim - used : 0;
}

} // namespace

int64_t Process_Memory_Room()
{
    int64_t size = 0, data = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        long long v[6] = {0, 0, 0, 0, 0, 0};
        if (std::fscanf(f, "%lld %lld %lld %lld %lld %lld", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6) {
            const int64_t page = sysconf(_SC_PAGESIZE);
            size = v[0] * page;
            data = v[5] * page;
        }
        std::fclose(f);
    }
    int64_t room = least(room_under(RLIMIT_AS, size), room_under(RLIMIT_DATA, data));
    // cgroup v2, then v1 (a v1 "no limit" is a huge number, which fits any room).
    int64_t max = file_number("/sys/fs/cgroup/memory.max"), cur = file_number("/sys/fs/cgroup/memory.current");
    if (max < 0) {
        max = file_number("/sys/fs/cgroup/memory/memory.limit_in_bytes");
        cur = file_number("/sys/fs/cgroup/memory/memory.usage_in_bytes");
    }
    if (max > 0 && cur >= 0)
        room = least(room, max > cur ? max - cur : 0);
    return room;
}

int64_t Pool_Default_Available(int64_t available, int64_t room)
{
    if (room < 0) return available;
    int64_t fit = room / 4 * 3;
    if (fit < 1) fit = 1;
    return available > 0 && available < fit ? available : fit;
}

void Pool_Init()
{
    if (g_pool.initialised) return;
    g_pool = WorkMemoryPool{};
    g_pool.initialised = true;
    g_pool.hint = 0;
    g_pool.budget = Pool_Budget_From_Env(KBZGetEnv("ZODUZIR"),
                                         Pool_Default_Available(Available_Extended_Memory(), Process_Memory_Room()));
    g_pool.initial_budget = g_pool.budget;
}

int Pool_Alloc(const void *base, int esize, int64_t count, int64_t &offset)
{
    if (!base) return -1;
    int64_t k = 0;
    const int slot = alloc_common(esize, count, [&](char *guard, int64_t bytes) {
        // The block ends against the guard page: the last whole element that
        // fits lies right before it.
        char *block = guard - bytes;
        const int64_t dist = int64_t(reinterpret_cast<intptr_t>(block) - reinterpret_cast<intptr_t>(base));
        k = dist >= 0 ? (dist + esize - 1) / esize : -((-dist) / esize);
        return block;
    });
    if (slot >= 0) offset = k;
    return slot;
}

int Pool_Alloc_Block(int esize, int64_t count, void *&block)
{
    char *data = nullptr;
    const int slot = alloc_common(esize, count, [&](char *guard, int64_t bytes) {
        data = guard - count * int64_t(esize);
        if (esize <= 4096 && (esize & (esize - 1)) == 0)
            data -= reinterpret_cast<uintptr_t>(data) & uintptr_t(esize - 1);
        return guard - bytes;
    });
    if (slot >= 0) {
        g_pool.block[slot] = data;   // the caller's view of the block
        block = data;
    }
    return slot;
}

int Pool_Free(int slot)
{
    if (!g_pool.initialised || slot < 0 || slot >= POOL_SLOTS || !g_pool.block[slot]) return -1;
    release(slot);
    return 0;
}

void Pool_Free_All()
{
    if (!g_pool.initialised) return;
    for (int s = 0; s < POOL_SLOTS; ++s)
        if (g_pool.block[s]) release(s);
}

int64_t Pool_Available(int esize)
{
    Pool_Init();
    if (esize <= 0) return -1;
    const int64_t budget = g_pool.budget;
    const int64_t c = Available_Extended_Memory();
    int64_t good = 0, next = 2000000, hi = -1;
    bool found = false;

    if (c > 0) {
        const int64_t t = (budget >= 0 && budget < c) ? budget : c;
        if (probe(t)) {
            if (budget >= 0 && t == budget) {
                good = t;
                found = true;
            } else if (!probe(t + PROBE_STEP)) {
                good = t;
                found = true;
            } else {
                good = t + PROBE_STEP;
                next = 2 * good;
            }
        } else {
            good = 0;
            next = t / 2;
        }
    }
    if (!found) {
        if (budget >= 0) {
            for (;;) {
                const int64_t s = next < budget ? next : budget;
                if (s > 0 && probe(s)) {
                    good = s;
                    if (s == budget) {
                        found = true;
                        break;
                    }
                    next = 2 * good;
                } else {
                    hi = s;
                    break;
                }
            }
        } else {
            for (;;) {
                if (next > 0 && next <= MAX_REQUEST && probe(next)) {
                    good = next;
                    next *= 2;
                } else {
                    hi = next;
                    break;
                }
            }
        }
        if (!found) {
            while (good + PROBE_STEP < hi) {
                const int64_t mid = (good + hi) / 2;
                if (probe(mid)) good = mid;
                else hi = mid;
            }
        }
    }
    // A block can never be larger than what is left of the budget.
    if (budget >= 0 && good > budget) good = budget;
    if (good + 1 < esize) return 0;
    return (good + 1 - esize) / esize;
}

const WorkMemoryPool &Pool_State()
{
    return g_pool;
}

void Pool_Reset()
{
    Pool_Free_All();
    g_pool = WorkMemoryPool{};
}

int32_t MEMAVL(const int16_t &esize)
{
    const int64_t n = Pool_Available(esize);
    return n > INT32_MAX ? INT32_MAX : int32_t(n);
}

int32_t MEMALC(const void *base, const int16_t &esize, const int32_t &count, int32_t &offset)
{
    int64_t k = 0;
    const int slot = Pool_Alloc(base, esize, count, k);
    if (slot < 0) return -1;
    if (k < INT32_MIN || k > int64_t(INT32_MAX) - count) {
        // The block lies too far from the caller's array for 32-bit indices.
        Pool_Free(slot);
        return -1;
    }
    offset = int32_t(k);
    return slot;
}

int32_t MEMFRE(const int16_t &slot)
{
    return Pool_Free(slot);
}

void MEMFRA()
{
    Pool_Free_All();
}

intptr_t MEMADR(const void *x)
{
    return reinterpret_cast<intptr_t>(x);
}
