// Heap arrays of a design point, allocated through the program's heap
// wrappers; sizes that do not fit the wrappers' int count fail cleanly.
#include "rcdesign/designalloc.h"

#include <climits>
#include <cstring>
#include <malloc.h>

#include "base/memhelp.h"

namespace {

template <typename T>
T* calloc_rows(const char* label, int n)
{
    if (n < 1) n = 1;
    if (static_cast<long long>(n) * static_cast<long long>(sizeof(T)) > INT_MAX) return nullptr;
    return static_cast<T*>(Mem_Calloc(__FILE__, __LINE__, label, n, static_cast<int>(sizeof(T))));
}

template <typename T>
int realloc_rows(T** array, const char* label, int n)
{
    if (!array) return 1;
    if (n < 1) n = 1;
    if (Zero_Kept_Rows(*array, static_cast<long long>(n) * static_cast<long long>(sizeof(T)))) return -1;
    Mem_Free(__FILE__, __LINE__, label, *array);
    *array = calloc_rows<T>(label, n);
    return *array ? -1 : 1;
}

// The three not-determined values of a record whose bytes are zero.
void mark_not_determined(CombinationRecord& record)
{
    record.fireUtilisation = -1.0;
    record.fireArea[0] = -1.0;
    record.fireArea[1] = -1.0;
}

} // namespace

void Clear_Combination_Record(CombinationRecord* record)
{
    if (!record) return;
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    mark_not_determined(*record);
}

namespace {
long long g_recordsCleared = 0;
}

long long Combination_Records_Cleared() { return g_recordsCleared; }

// A design point asks for arrays of about the same size for every load case,
// so a block that holds the rows is zeroed and kept instead of being freed
// and allocated again. The heap knows the usable size of every live block,
// so nothing can be served beyond it.
bool Zero_Kept_Rows(void* block, long long bytes)
{
    if (!block || bytes < 0 || bytes > INT_MAX || malloc_usable_size(block) < static_cast<size_t>(bytes))
        return false;
    std::memset(block, 0, static_cast<size_t>(bytes));
    return true;
}

int Alloc_Combination_Records(CombinationRecord** array, int n)
{
    if (!array) return 1;
    if (n < 1) n = 1;
    if (Zero_Kept_Rows(*array, static_cast<long long>(n) * static_cast<long long>(sizeof(CombinationRecord)))) {
        for (int i = 0; i < n; ++i) mark_not_determined((*array)[i]);
        ++g_recordsCleared;
        return -1;
    }
    CombinationRecord* fresh = calloc_rows<CombinationRecord>("combination records", n);
    if (!fresh) return 1;
    // calloc has zeroed the bytes.
    for (int i = 0; i < n; ++i) mark_not_determined(fresh[i]);
    Mem_Free(__FILE__, __LINE__, "combination records", *array);
    *array = fresh;
    ++g_recordsCleared;
    return -1;
}

int Alloc_Design_Forces(DesignForceRow** array, int n)
{
    return realloc_rows(array, "design rows", n);
}

int Alloc_Load_Records(CombinationForceRow** array, int n)
{
    return realloc_rows(array, "load rows", n);
}

void Free_Design_Forces(DesignForceRow** array)
{
    if (!array) return;
    Mem_Free(__FILE__, __LINE__, "design rows", *array);
    *array = nullptr;
}

void Free_Load_Records(CombinationForceRow** array)
{
    if (!array) return;
    Mem_Free(__FILE__, __LINE__, "load rows", *array);
    *array = nullptr;
}

void Free_Combination_Records(CombinationRecord** array)
{
    if (!array) return;
    Mem_Free(__FILE__, __LINE__, "combination records", *array);
    *array = nullptr;
}

void Free_Block(void** block)
{
    if (!block) return;
    Mem_Free(__FILE__, __LINE__, "block", *block);
    *block = nullptr;
}
