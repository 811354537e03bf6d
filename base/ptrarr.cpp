// Growable pointer arrays.  Blocks come from the allocation helpers; a store
// beyond the capacity grows the block to max(index + 1, capacity + 10) slots
// with the new slots zeroed.  Growth that would not fit the 32-bit byte count
// of the allocation helpers is refused like a failed allocation.
#include "base/ptrarr.h"

#include "base/memhelp.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Largest slot count whose byte size still fits an int; with 8-byte pointers that is 268435455
// slots.
const int kMaxSlots = INT_MAX / static_cast<int>(sizeof(void*));

// Reallocates the slot block to `slots` slots and zero-fills the new ones.
int grow_to(PtrArr* arr, long long slots)
{
    // Tested while still 64 bits wide, because narrowing first could wrap an oversized request to
    // a small or negative count.
    if (slots > kMaxSlots) return 0;
    int n = static_cast<int>(slots);
    void* block = Mem_Realloc(__FILE__, __LINE__, "null", arr->items, n * static_cast<int>(sizeof(void*)));
    // The fields are written only after this test, so a refused or failed request leaves items,
    // count and capacity as they were.
    if (!block) return 0;
    arr->items = static_cast<void**>(block);
    // PtrArr_Resize also shrinks through here; then there are no new slots and the subtraction
    // below would go negative.
    if (n > arr->capacity)
        std::memset(arr->items + arr->capacity, 0, sizeof(void*) * static_cast<size_t>(n - arr->capacity));
    arr->capacity = n;
    return 1;
}

// Adds at least ten slots, so a run of appends does not reallocate each time. Capacity 0 with 1
// needed gives 10; capacity 10 with 26 needed gives 26, since the step reaches only 20. The sum is
// 64-bit and cannot overflow before grow_to checks it.
long long growth_size(const PtrArr* arr, long long needed)
{
    long long step = static_cast<long long>(arr->capacity) + 10;
    return needed > step ? needed : step;
}

// Comparator of the running sort; saved and restored around each sort so a
// sort inside a comparator does not disturb the outer one.
thread_local PtrArr_Compare g_sortCompare = nullptr;

// qsort passes slot addresses, so one level is removed before the user's comparator sees the
// items. Nulls are ordered here, after every item, and never reach that comparator.
int sort_wrapper(const void* pa, const void* pb)
{
    const void* a = *static_cast<void* const*>(pa);
    const void* b = *static_cast<void* const*>(pb);
    if (a && b) return g_sortCompare(a, b);
    if (a) return -1;
    if (b) return 1;
    return 0;
}

}  // namespace

PtrArr* PtrArr_New(int capacity)
{
    PtrArr* arr = static_cast<PtrArr*>(Mem_Malloc(__FILE__, __LINE__, "null", sizeof(PtrArr)));
    if (!arr) return nullptr;
    if (!PtrArr_Init(arr, capacity)) {
        Mem_Free(__FILE__, __LINE__, "null", arr);
        return nullptr;
    }
    return arr;
}

// Overwrites the fields without freeing anything, so it is meant for a fresh struct; on an array
// in use the old block would be lost. A capacity of 0 or less succeeds with no block, and a
// failure leaves a valid empty array.
int PtrArr_Init(PtrArr* arr, int capacity)
{
    arr->items = nullptr;
    arr->count = 0;
    arr->capacity = 0;
    if (capacity <= 0) return 1;
    if (capacity > kMaxSlots) return 0;
    void* block = Mem_Calloc(__FILE__, __LINE__, "null", capacity, sizeof(void*));
    if (!block) return 0;
    arr->items = static_cast<void**>(block);
    arr->capacity = capacity;
    return 1;
}

// Frees the slot block but not the items or the struct; the zeroed fields let the array be filled
// again.
void PtrArr_Clear(PtrArr* arr)
{
    Mem_Free(__FILE__, __LINE__, "null", arr->items);
    arr->items = nullptr;
    arr->count = 0;
    arr->capacity = 0;
}

void PtrArr_Delete(PtrArr* arr)
{
    if (!arr) return;
    PtrArr_Clear(arr);
    Mem_Free(__FILE__, __LINE__, "null", arr);
}

// Sets the capacity exactly, without the ten-slot step. Shrinking drops the items past the new end
// without freeing them, so the caller must still hold those it has to free.
int PtrArr_Resize(PtrArr* arr, int capacity)
{
    if (capacity < 1) {
        PtrArr_Clear(arr);
        return 1;
    }
    if (!grow_to(arr, capacity)) return 0;
    if (arr->count > capacity) arr->count = capacity;
    return 1;
}

int PtrArr_Count(const PtrArr* arr) { return arr->count; }

int PtrArr_Capacity(const PtrArr* arr) { return arr->capacity; }

void* PtrArr_Get(const PtrArr* arr, int index)
{
    if (index < 0 || index >= arr->count) return nullptr;
    return arr->items[index];
}

// Returns the item that was replaced, so null can mean an empty slot, a new slot or a failure.
// Storing past the end makes the gap part of the used range: with count 2, index 5 gives count 6
// and nulls in slots 2 to 4.
void* PtrArr_Set(PtrArr* arr, int index, void* item)
{
    if (index < 0) return nullptr;
    if (index >= arr->capacity && !grow_to(arr, growth_size(arr, static_cast<long long>(index) + 1)))
        return nullptr;
    void* previous = nullptr;
    if (index < arr->count)
        previous = arr->items[index];
    else
        arr->count = index + 1;
    arr->items[index] = item;
    return previous;
}

// At or past the end this stores like PtrArr_Set and shifts nothing. It returns the inserted item,
// so inserting null looks the same as a failure.
void* PtrArr_Insert(PtrArr* arr, int index, void* item)
{
    if (index < 0) return nullptr;
    if (index >= arr->count) {
        if (index >= arr->capacity && !grow_to(arr, growth_size(arr, static_cast<long long>(index) + 1)))
            return nullptr;
        arr->count = index + 1;
        arr->items[index] = item;
        return item;
    }
    if (arr->count == arr->capacity && !grow_to(arr, growth_size(arr, static_cast<long long>(arr->count) + 1)))
        return nullptr;
    // Runs from the top down, since going upward would copy the item at index over all those
    // behind it.
    for (int k = arr->count; k > index; --k) arr->items[k] = arr->items[k - 1];
    arr->items[index] = item;
    arr->count++;
    return item;
}

void* PtrArr_Remove(PtrArr* arr, int index)
{
    if (index < 0 || index >= arr->count) return nullptr;
    void* removed = arr->items[index];
    for (int k = index; k < arr->count - 1; ++k) arr->items[k] = arr->items[k + 1];
    arr->count--;
    // The last item was copied down one slot; clearing its old place keeps the unused slots null.
    arr->items[arr->count] = nullptr;
    return removed;
}

PtrArr* PtrArr_Sort(PtrArr* arr, PtrArr_Compare cmp)
{
    if (arr->count <= 1) return arr;
    PtrArr_Compare saved = g_sortCompare;
    g_sortCompare = cmp;
    // qsort is not stable, so items that compare equal may end up in any order.
    std::qsort(arr->items, static_cast<size_t>(arr->count), sizeof(void*), sort_wrapper);
    g_sortCompare = saved;
    return arr;
}

void* PtrArr_Find(const PtrArr* arr, const void* key, PtrArr_Match match, int* outIndex)
{
    for (int k = 0; k < arr->count; ++k) {
        if (match(arr->items[k], key)) {
            if (outIndex) *outIndex = k;
            return arr->items[k];
        }
    }
    if (outIndex) *outIndex = arr->count;
    return nullptr;
}

// Linear scan for unsorted arrays. Null items are not skipped, so cmp must cope with a slot that
// holds null.
void* PtrArr_Search(const PtrArr* arr, const void* key, PtrArr_Compare cmp, int* outIndex)
{
    for (int k = 0; k < arr->count; ++k) {
        if (cmp(&arr->items[k], &key) == 0) {
            if (outIndex) *outIndex = k;
            return arr->items[k];
        }
    }
    if (outIndex) *outIndex = arr->count;
    return nullptr;
}

// Tests the last and the first item before halving, so a key beyond either end is settled in at
// most two comparisons. Among equal items it returns whichever it meets first, not necessarily the
// lowest index. cmp gets addresses, unlike the comparator of PtrArr_Sort, so the same function
// does not serve both.
void* PtrArr_Search_Sorted(const PtrArr* arr, const void* key, PtrArr_Compare cmp, int* outIndex)
{
    int out = 0;
    void* found = nullptr;
    const int n = arr->count;
    if (n <= 0) {
        out = 0;
    } else {
        int c = cmp(&arr->items[n - 1], &key);
        if (c == 0) {
            out = n - 1;
            found = arr->items[n - 1];
        } else if (c < 0) {
            out = n;
        } else {
            c = cmp(&arr->items[0], &key);
            if (c == 0) {
                out = 0;
                found = arr->items[0];
            } else if (c > 0) {
                out = 0;
            } else {
                // The insert position lies in lo .. hi. For 10, 20, 30, 40 and key 25, mid 2 is
                // too large and hi becomes 2; mid 1 is too small and lo becomes 2, which meets hi,
                // so the answer is 2.
                int lo = 0, hi = n;
                for (;;) {
                    int mid = lo + (hi - lo) / 2;
                    c = cmp(&arr->items[mid], &key);
                    if (c == 0) {
                        out = mid;
                        found = arr->items[mid];
                        break;
                    }
                    if (c < 0) {
                        lo = mid + 1;
                        if (lo >= hi) { out = lo; break; }
                    } else {
                        // Nothing is left below mid, so the key belongs at lo.
                        if (lo >= mid) { out = lo; break; }
                        hi = mid;
                    }
                }
            }
        }
    }
    if (outIndex) *outIndex = out;
    return found;
}
