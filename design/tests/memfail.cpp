// Wrapped Mem_* helpers for the design tests: count live blocks and fail the
// armed allocation (the linker routes every Mem_* call of the libraries here).
#include "design/tests/memfail.h"

#include "base/memhelp.h"

// The helpers are C++ functions: the linker wraps their mangled names, so the
// wrapper and the real entry are bound to those names explicitly.
#define MANGLED(name) __asm__(name)
void* real_malloc(const char*, int, const char*, int) MANGLED("__real__Z10Mem_MallocPKciS0_i");
void* real_calloc(const char*, int, const char*, int, int) MANGLED("__real__Z10Mem_CallocPKciS0_ii");
void* real_realloc(const char*, int, const char*, void*, int) MANGLED("__real__Z11Mem_ReallocPKciS0_Pvi");
void real_free(const char*, int, const char*, void*) MANGLED("__real__Z8Mem_FreePKciS0_Pv");
char* real_strdup(const char*, int, const char*, const char*) MANGLED("__real__Z10Mem_StrdupPKciS0_S0_");
void* wrap_malloc(const char*, int, const char*, int) MANGLED("__wrap__Z10Mem_MallocPKciS0_i");
void* wrap_calloc(const char*, int, const char*, int, int) MANGLED("__wrap__Z10Mem_CallocPKciS0_ii");
void* wrap_realloc(const char*, int, const char*, void*, int) MANGLED("__wrap__Z11Mem_ReallocPKciS0_Pvi");
void wrap_free(const char*, int, const char*, void*) MANGLED("__wrap__Z8Mem_FreePKciS0_Pv");
char* wrap_strdup(const char*, int, const char*, const char*) MANGLED("__wrap__Z10Mem_StrdupPKciS0_S0_");

namespace {
int g_countdown = 0;
bool g_hit = false;
long g_live = 0;

bool fail_now()
{
    if (g_countdown <= 0) return false;
    if (--g_countdown > 0) return false;
    g_hit = true;
    return true;
}
}  // namespace

void MemFail_Arm(int k)
{
    g_countdown = k > 0 ? k : 0;
    g_hit = false;
}
bool MemFail_Hit() { return g_hit; }
long MemFail_Live() { return g_live; }

void* wrap_malloc(const char* unit, int line, const char* label, int size)
{
    if (fail_now()) return nullptr;
    void* p = real_malloc(unit, line, label, size);
    if (p) ++g_live;
    return p;
}

void* wrap_calloc(const char* unit, int line, const char* label, int count, int size)
{
    if (fail_now()) return nullptr;
    void* p = real_calloc(unit, line, label, count, size);
    if (p) ++g_live;
    return p;
}

void* wrap_realloc(const char* unit, int line, const char* label, void* block, int size)
{
    if (fail_now()) return nullptr;
    void* p = real_realloc(unit, line, label, block, size);
    if (p && !block) ++g_live;
    return p;
}

void wrap_free(const char* unit, int line, const char* label, void* block)
{
    if (block) --g_live;
    real_free(unit, line, label, block);
}

char* wrap_strdup(const char* unit, int line, const char* label, const char* text)
{
    if (fail_now()) return nullptr;
    char* p = real_strdup(unit, line, label, text);
    if (p) ++g_live;
    return p;
}
