// Growable arrays of untyped pointers, the list type of the design model, the
// exchange-file objects and the cross-section objects.  The array owns its slot
// block, never its items: whoever puts an item in frees it.  Unused slots
// (count .. capacity-1) always hold null.
#pragma once

#include <cstdint>

struct PtrArr {
    void** items;      // slot block of `capacity` slots, null when capacity is 0
    int32_t count;     // used slots 0 .. count-1
    int32_t capacity;  // allocated slots
};

// Comparator of two items (PtrArr_Sort: the item pointers themselves).
typedef int (*PtrArr_Compare)(const void* a, const void* b);
// Predicate of PtrArr_Find: non-zero when the item matches the key.
typedef int (*PtrArr_Match)(const void* item, const void* key);

PtrArr* PtrArr_New(int capacity);
int PtrArr_Init(PtrArr* arr, int capacity);
void PtrArr_Clear(PtrArr* arr);
void PtrArr_Delete(PtrArr* arr);
int PtrArr_Resize(PtrArr* arr, int capacity);
int PtrArr_Count(const PtrArr* arr);
int PtrArr_Capacity(const PtrArr* arr);
void* PtrArr_Get(const PtrArr* arr, int index);
void* PtrArr_Set(PtrArr* arr, int index, void* item);
void* PtrArr_Insert(PtrArr* arr, int index, void* item);
void* PtrArr_Remove(PtrArr* arr, int index);
// Sorts the used range; null items collect at the end.
PtrArr* PtrArr_Sort(PtrArr* arr, PtrArr_Compare cmp);
// First item the predicate accepts, its index in *outIndex (count when none).
void* PtrArr_Find(const PtrArr* arr, const void* key, PtrArr_Match match, int* outIndex);
// The comparator of the two searches receives the address of the item pointer
// and the address of the key (as for bsearch) and answers < 0 when the item
// sorts before the key, 0 on a match, > 0 when it sorts after the key.
void* PtrArr_Search(const PtrArr* arr, const void* key, PtrArr_Compare cmp, int* outIndex);
// Binary search of an array sorted by cmp; on a miss null with the insert
// position in *outIndex.
void* PtrArr_Search_Sorted(const PtrArr* arr, const void* key, PtrArr_Compare cmp, int* outIndex);
