// Tests of the pointer arrays and the allocation helpers: growth rule, null
// tail slots, sorting with null items last and the sorted search.
#include "base/memhelp.h"
#include "base/ptrarr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int by_name(const void* a, const void* b)
{
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

// Search comparators receive the addresses of the item pointer and the key.
int search_int(const void* itemAddr, const void* keyAddr)
{
    int item = **static_cast<int* const*>(itemAddr);
    int key = **static_cast<int* const*>(keyAddr);
    return item < key ? -1 : item > key ? 1 : 0;
}

int g_calls = 0;
int counting_search_int(const void* a, const void* b)
{
    ++g_calls;
    return search_int(a, b);
}

int same_text(const void* item, const void* key)
{
    return item && std::strcmp(static_cast<const char*>(item), static_cast<const char*>(key)) == 0;
}

}  // namespace

TEST(MemHelp, FamilyReportsFailureByNullAndKeepsBlocks)
{
    EXPECT_EQ(Mem_Malloc(__FILE__, __LINE__, "null", -1), nullptr);
    EXPECT_EQ(Mem_Calloc(__FILE__, __LINE__, "null", -1, 4), nullptr);
    int* z = static_cast<int*>(Mem_Calloc(__FILE__, __LINE__, "null", 4, 4));
    ASSERT_NE(z, nullptr);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(z[k], 0);
    z[0] = 7;
    // A refused resize keeps the old block valid and unchanged.
    EXPECT_EQ(Mem_Realloc(__FILE__, __LINE__, "null", z, -5), nullptr);
    EXPECT_EQ(z[0], 7);
    // Resizing to zero must not free the block behind the caller's back.
    void* r = Mem_Realloc(__FILE__, __LINE__, "null", z, 0);
    ASSERT_NE(r, nullptr);
    Mem_Free(__FILE__, __LINE__, "null", r);
    char* s = Mem_Strdup(__FILE__, __LINE__, "null", "Lastfall ä");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "Lastfall ä");
    Mem_Free(__FILE__, __LINE__, "null", s);
    EXPECT_EQ(Mem_Strdup(__FILE__, __LINE__, "null", nullptr), nullptr);
    Mem_Free(__FILE__, __LINE__, "null", nullptr);
}

TEST(PtrArr, GrowthRule)
{
    int a = 1, b = 2;
    PtrArr* arr = PtrArr_New(0);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->items, nullptr);
    // Store past the end of an empty array: capacity 10, count 6, gaps null.
    EXPECT_EQ(PtrArr_Set(arr, 5, &a), nullptr);
    EXPECT_EQ(PtrArr_Capacity(arr), 10);
    EXPECT_EQ(PtrArr_Count(arr), 6);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(PtrArr_Get(arr, k), nullptr);
    EXPECT_EQ(PtrArr_Set(arr, 5, &b), &a);  // previous item returned
    EXPECT_EQ(PtrArr_Get(arr, 6), nullptr);
    EXPECT_EQ(PtrArr_Get(arr, -1), nullptr);
    EXPECT_EQ(PtrArr_Set(arr, -1, &a), nullptr);
    EXPECT_EQ(PtrArr_Count(arr), 6);

    ASSERT_EQ(PtrArr_Resize(arr, 20), 1);
    EXPECT_EQ(PtrArr_Capacity(arr), 20);
    for (int k = 6; k < 20; ++k) EXPECT_EQ(arr->items[k], nullptr);
    PtrArr_Set(arr, 20, &a);  // index = capacity: +10
    EXPECT_EQ(PtrArr_Capacity(arr), 30);
    PtrArr_Set(arr, 100, &a);  // far beyond: straight to index + 1
    EXPECT_EQ(PtrArr_Capacity(arr), 101);
    EXPECT_EQ(PtrArr_Count(arr), 101);
    // A store needing more slots than a 32-bit byte count can hold is refused.
    EXPECT_EQ(PtrArr_Set(arr, 0x7fffffff, &a), nullptr);
    EXPECT_EQ(PtrArr_Capacity(arr), 101);
    EXPECT_EQ(PtrArr_Count(arr), 101);

    ASSERT_EQ(PtrArr_Resize(arr, 0), 1);
    EXPECT_EQ(arr->items, nullptr);
    EXPECT_EQ(PtrArr_Count(arr), 0);
    EXPECT_EQ(PtrArr_Capacity(arr), 0);
    EXPECT_EQ(PtrArr_Set(arr, 0, &a), nullptr);  // reusable
    EXPECT_EQ(PtrArr_Get(arr, 0), &a);
    PtrArr_Delete(arr);
}

TEST(PtrArr, InsertRemoveAndResizeCut)
{
    int v[4] = {0, 1, 2, 3};
    PtrArr arr;
    ASSERT_EQ(PtrArr_Init(&arr, 3), 1);
    PtrArr_Set(&arr, 0, &v[0]);
    PtrArr_Set(&arr, 1, &v[2]);
    PtrArr_Set(&arr, 2, &v[3]);
    // Full array: insert grows by 10 and moves the tail up.
    EXPECT_EQ(PtrArr_Insert(&arr, 1, &v[1]), &v[1]);
    EXPECT_EQ(PtrArr_Capacity(&arr), 13);
    ASSERT_EQ(PtrArr_Count(&arr), 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(PtrArr_Get(&arr, k), &v[k]);
    EXPECT_EQ(PtrArr_Insert(&arr, -1, &v[0]), nullptr);
    EXPECT_EQ(PtrArr_Insert(&arr, 6, &v[0]), &v[0]);  // beyond count: like Set
    EXPECT_EQ(PtrArr_Count(&arr), 7);
    EXPECT_EQ(PtrArr_Get(&arr, 5), nullptr);

    EXPECT_EQ(PtrArr_Remove(&arr, 7), nullptr);
    EXPECT_EQ(PtrArr_Remove(&arr, 6), &v[0]);  // last item: its slot is cleared
    EXPECT_EQ(arr.items[6], nullptr);
    EXPECT_EQ(PtrArr_Set(&arr, 6, &v[1]), nullptr);
    EXPECT_EQ(PtrArr_Remove(&arr, 0), &v[0]);
    EXPECT_EQ(PtrArr_Get(&arr, 0), &v[1]);
    EXPECT_EQ(PtrArr_Count(&arr), 6);
    EXPECT_EQ(arr.items[6], nullptr);

    ASSERT_EQ(PtrArr_Resize(&arr, 2), 1);  // cuts count, keeps the first items
    EXPECT_EQ(PtrArr_Count(&arr), 2);
    EXPECT_EQ(PtrArr_Get(&arr, 1), &v[2]);
    PtrArr_Clear(&arr);
    EXPECT_EQ(arr.items, nullptr);
    EXPECT_EQ(arr.capacity, 0);
}

TEST(PtrArr, SortPutsNullItemsLast)
{
    char A[] = "A", B[] = "B", C[] = "C";
    PtrArr* arr = PtrArr_New(2);
    void* in[5] = {C, nullptr, A, nullptr, B};
    for (int k = 0; k < 5; ++k) PtrArr_Set(arr, k, in[k]);
    EXPECT_EQ(PtrArr_Sort(arr, by_name), arr);
    EXPECT_EQ(PtrArr_Get(arr, 0), A);
    EXPECT_EQ(PtrArr_Get(arr, 1), B);
    EXPECT_EQ(PtrArr_Get(arr, 2), C);
    EXPECT_EQ(PtrArr_Get(arr, 3), nullptr);
    EXPECT_EQ(PtrArr_Get(arr, 4), nullptr);

    int idx = -7;
    EXPECT_EQ(PtrArr_Find(arr, "B", same_text, &idx), B);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(PtrArr_Find(arr, "X", same_text, &idx), nullptr);
    EXPECT_EQ(idx, 5);
    PtrArr_Delete(arr);

    PtrArr* empty = PtrArr_New(0);
    EXPECT_EQ(PtrArr_Find(empty, "A", same_text, &idx), nullptr);
    EXPECT_EQ(idx, 0);
    PtrArr_Delete(empty);
}

TEST(PtrArr, SortedSearchAnswersItemOrInsertPosition)
{
    int vals[5] = {10, 20, 30, 40, 50};
    PtrArr* arr = PtrArr_New(0);
    for (int k = 0; k < 5; ++k) PtrArr_Set(arr, k, &vals[k]);
    struct Case { int key; bool found; int out; int calls; };
    const Case cases[] = {
        {60, false, 5, 1},  // beyond the last item: one comparison
        {5, false, 0, 2},   // before the first item: two comparisons
        {50, true, 4, 1}, {10, true, 0, 2}, {30, true, 2, -1}, {20, true, 1, -1},
        {40, true, 3, -1}, {25, false, 2, -1}, {45, false, 4, -1}, {11, false, 1, -1},
    };
    for (const Case& c : cases) {
        int key = c.key, out = -9;
        g_calls = 0;
        void* r = PtrArr_Search_Sorted(arr, &key, counting_search_int, &out);
        EXPECT_EQ(r != nullptr, c.found) << c.key;
        if (r) {
            EXPECT_EQ(*static_cast<int*>(r), c.key);
        }
        EXPECT_EQ(out, c.out) << c.key;
        if (c.calls >= 0) {
            EXPECT_EQ(g_calls, c.calls) << c.key;
        }
        // The linear search agrees on found items and answers count otherwise.
        out = -9;
        void* l = PtrArr_Search(arr, &key, search_int, &out);
        EXPECT_EQ(l, r);
        EXPECT_EQ(out, c.found ? c.out : 5);
    }
    PtrArr_Delete(arr);
    PtrArr* empty = PtrArr_New(0);
    int key = 1, out = -9;
    EXPECT_EQ(PtrArr_Search_Sorted(empty, &key, search_int, &out), nullptr);
    EXPECT_EQ(out, 0);
    PtrArr_Delete(empty);
}
