// Heap arrays of a design point, allocated through the program's heap
// wrappers; sizes that do not fit the wrappers' int count fail cleanly.
#include "rcdesign/designalloc.h"

#include <climits>
#include <cstring>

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
    Mem_Free(__FILE__, __LINE__, label, *array);
    *array = calloc_rows<T>(label, n);
    return *array ? -1 : 1;
}

} // namespace

void Clear_Combination_Record(CombinationRecord* record)
{
    if (!record) return;
    std::memset(record, 0, sizeof *record);
    record->fireUtilisation = -1.0;
    record->fireArea[0] = -1.0;
    record->fireArea[1] = -1.0;
}

int Alloc_Combination_Records(CombinationRecord** array, int n)
{
    if (!array) return 1;
    if (n < 1) n = 1;
    CombinationRecord* fresh = calloc_rows<CombinationRecord>("combination records", n);
    if (!fresh) return 1;
    for (int i = 0; i < n; ++i) Clear_Combination_Record(&fresh[i]);
    Mem_Free(__FILE__, __LINE__, "combination records", *array);
    *array = fresh;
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
