// Index lists of the check engine: ascending integer arrays and the record of
// three of them (see indexlist.h).
#include "design/indexlist.h"

#include "base/memhelp.h"

// Allocates and frees single index lists and the record of three, where a failed call leaves its
// pointers null and nothing allocated.
#define IL_UNIT "design/indexlist.cpp"

int Init_Index_List(int32_t** list, int n)
{
    if (!list) return 0;
    *list = nullptr;
    // The upper bound keeps the byte count within a signed 32-bit integer: 0x1FFFFFFF * 4 =
    // 2147483644, just below 2147483647.
    if (n < 0 || n > 0x1FFFFFFF) return 0;
    auto* p = static_cast<int32_t*>(Mem_Calloc(IL_UNIT, __LINE__, "null", n, 4));
    if (!p) return 0;
    for (int i = 0; i < n; ++i) p[i] = i;
    *list = p;
    return 1;
}

void Free_Index_List(int32_t** list)
{
    if (!list) return;
    Mem_Free(IL_UNIT, __LINE__, "null", *list);
    *list = nullptr;
}

int Init_Index_Lists(int m, int n, IndexLists* record)
{
    if (!record) return 0;
    // All three are cleared before anything can fail, because the failure branch frees the whole
    // record, including lists that were never reached.
    record->marks = record->first = record->second = nullptr;
    if (m < 0 || m > 0x1FFFFFFF) return 0;
    record->marks = static_cast<int32_t*>(Mem_Calloc(IL_UNIT, __LINE__, "null", m, 4));
    if (!record->marks || !Init_Index_List(&record->first, n) || !Init_Index_List(&record->second, n)) {
        Free_Index_Lists(record);
        return 0;
    }
    return 1;
}

void Free_Index_Lists(IndexLists* record)
{
    if (!record) return;
    Mem_Free(IL_UNIT, __LINE__, "null", record->marks);
    record->marks = nullptr;
    Free_Index_List(&record->first);
    Free_Index_List(&record->second);
}
