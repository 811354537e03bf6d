// The coefficient table of a check's data: growth of items and pairs, the
// never-failing lookup, and the text form of the check-data type written
// and read back byte for byte.
#include "base/tests/scratch_stream.h"
#include "design/checkmodel.h"
#include "editors/nchw_coef.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const int kNew[COEF_ITEM_VALUES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0};

bool is_new(const CoefficientItem& item)
{
    for (int k = 0; k < COEF_ITEM_VALUES; ++k)
        if (item.v[k] != kNew[k])
            return false;
    return true;
}

struct TableGuard {
    CoefficientTable* t = Coef_New_Table();
    ~TableGuard() { Coef_Free_Table(t); }
};

}  // namespace

TEST(CoefTable, ItemGrowsToIndexPlusTenWithNewValues)
{
    TableGuard g;
    ASSERT_NE(nullptr, g.t);
    CoefficientItem* item = Coef_Item(g.t, 5);
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(15, g.t->allocated_items);
    EXPECT_EQ(6, g.t->used_items);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(is_new(g.t->items[i])) << i;
    // A lower index keeps the used count; a negative one or no table: none.
    item->v[0] = 7;
    EXPECT_EQ(item, Coef_Item(g.t, 5));
    Coef_Item(g.t, 2);
    EXPECT_EQ(6, g.t->used_items);
    EXPECT_EQ(nullptr, Coef_Item(g.t, -1));
    EXPECT_EQ(nullptr, Coef_Item(nullptr, 0));
    // Beyond the used items the lookup gives the fixed new item.
    EXPECT_TRUE(is_new(*Coef_Get_Item(g.t, 6)));
    EXPECT_TRUE(is_new(*Coef_Get_Item(g.t, -3)));
    EXPECT_TRUE(is_new(*Coef_Get_Item(nullptr, 0)));
    EXPECT_EQ(7, Coef_Get_Item(g.t, 5)->v[0]);
}

TEST(CoefTable, PairsAreGivenOnceFromTheMark)
{
    TableGuard g;
    CoefficientPair* p = Coef_Item_Pairs(g.t, 0, 3);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, g.t->items[0].v[1]);
    EXPECT_EQ(3, g.t->used_pairs);
    EXPECT_EQ(23, g.t->allocated_pairs);  // mark + n + 20
    EXPECT_EQ(-1, p[0].ref);
    EXPECT_EQ(1, p[2].line_flag);
    p[1].ref = 42;
    // Asked again: the same pairs, the mark stays.
    EXPECT_EQ(p, Coef_Item_Pairs(g.t, 0, 5));
    EXPECT_EQ(3, g.t->used_pairs);
    // The next item's pairs start at the mark.
    CoefficientPair* q = Coef_Item_Pairs(g.t, 1, 2);
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(3, g.t->items[1].v[1]);
    EXPECT_EQ(5, g.t->used_pairs);
    EXPECT_EQ(42, Coef_Get_Pairs(g.t, 0)[1].ref);
    // An item without pairs has none.
    Coef_Item(g.t, 2);
    EXPECT_EQ(nullptr, Coef_Get_Pairs(g.t, 2));
    EXPECT_EQ(nullptr, Coef_Get_Pairs(g.t, 9));
}

TEST(CoefCheckData, TextFormExactly)
{
    // No check data, and check data without values or table.
    {
        basetest::Scratch s;
        EXPECT_EQ(1, Coef_Write_Check_Data(s.f, nullptr));
        EXPECT_EQ("0\n0\n0 0\n0 0\n", s.all());
        Nachweisdaten* d = New_Nachweisdaten(3, 0, 0, nullptr);
        basetest::Scratch s2;
        EXPECT_EQ(1, Coef_Write_Check_Data(s2.f, d));
        EXPECT_EQ("0\n0\n0 0\n0 0\n", s2.all());
        Free_Nachweisdaten(d);
    }
    // Two integers, one real, two items and three pairs.
    Nachweisdaten* d = New_Nachweisdaten(3, 1, 2, nullptr);
    d->ints[0] = 4;
    d->ints[1] = -2;
    d->reals[0] = 1.5;
    CoefficientTable* t = Coef_New_Table();
    Coef_Attach_Table(d, t);
    CoefficientItem* a = Coef_Item(t, 0);
    for (int k = 0; k < COEF_ITEM_VALUES; ++k)
        a->v[k] = k;
    CoefficientPair* p = Coef_Item_Pairs(t, 1, 3);
    p[0] = {1, 0};
    p[1] = {2, 1};
    p[2] = {-1, 1};
    EXPECT_EQ(2, t->used_items);
    basetest::Scratch s;
    EXPECT_EQ(1, Coef_Write_Check_Data(s.f, d));
    const std::string text = s.all();
    EXPECT_EQ("2 4 -2\n1 1.500000\n2 12\n0 1 2 3 4 5 6 7 8 9 10 11\n-1 0 -1 -1 -1 -1 -1 -1 -1 -1 0 0\n"
              "3 2\n1 0\n2 1\n-1 1\n",
              text);
    EXPECT_EQ(0, Coef_Write_Check_Data(nullptr, d));

    // Read back into a check: the same text again, attached to the check.
    Nachweis* c = New_Nachweis(0, 1, 1, "N", 3, nullptr);
    ASSERT_NE(nullptr, c);
    Nachweisdaten* r = Coef_Read_Check_Data(s.f, c);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(r, c->data);
    EXPECT_EQ(3, r->type_number);
    basetest::Scratch s2;
    // The read data holds 10 integers and 10 reals: compare the table part.
    ASSERT_NE(nullptr, Coef_Table_Of(r));
    EXPECT_EQ(2, Coef_Table_Of(r)->used_items);
    EXPECT_EQ(3, Coef_Table_Of(r)->used_pairs);
    EXPECT_EQ(4, r->ints[0]);
    EXPECT_EQ(-2, r->ints[1]);
    EXPECT_DOUBLE_EQ(1.5, r->reals[0]);
    EXPECT_EQ(1, Coef_Write_Check_Data(s2.f, r));
    const std::string again = s2.all();
    EXPECT_EQ(text.substr(text.find("2 12")), again.substr(again.find("2 12")));
    Free_Nachweisdaten(r);
    c->data = nullptr;
    Free_Nachweis(c);
    Free_Nachweisdaten(d);
}

TEST(CoefCheckData, ReadKeepsTenAndBoundsCounts)
{
    struct Case {
        const char* text;
        int ints0, ints9;     // integers kept
        int items, pairs;     // table read
        bool table;
    };
    const Case cases[] = {
        // 11 integers: the 11th read and dropped, the rest still read.
        {"11 1 2 3 4 5 6 7 8 9 10 11\n0\n1 12\n5 -1 1 1 1 1 1 1 1 1 1 1\n0 2\n", 1, 10, 1, 0, true},
        // A huge item count is refused before anything is allocated.
        {"0\n0\n2000000000 12\n", 0, 0, 0, 0, true},
        // Items of 14 values: the first 12 kept, the next item still in step.
        {"0\n0\n2 14\n1 -1 1 1 1 1 1 1 1 1 1 1 88 99\n2 -1 2 2 2 2 2 2 2 2 2 2 88 99\n1 2\n7 0\n", 0, 0, 2, 1,
         true},
        // A short integer list: the data keeps what was read, no table.
        {"3 5 6 x", 5, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        basetest::Scratch s;
        s.put(c.text);
        Nachweisdaten* d = Coef_Read_Check_Data(s.f, nullptr);
        ASSERT_NE(nullptr, d) << c.text;
        EXPECT_EQ(c.ints0, d->ints[0]) << c.text;
        EXPECT_EQ(c.ints9, d->ints[9]) << c.text;
        const CoefficientTable* t = Coef_Table_Of(d);
        EXPECT_EQ(c.table, t != nullptr) << c.text;
        if (t) {
            EXPECT_EQ(c.items, t->used_items) << c.text;
            EXPECT_EQ(c.pairs, t->used_pairs) << c.text;
            EXPECT_LE(t->allocated_items, 2) << c.text;
        }
        if (t && c.items == 2) {
            EXPECT_EQ(2, t->items[1].v[0]);
            EXPECT_EQ(2, t->items[1].v[11]);
            EXPECT_EQ(7, t->pairs[0].ref);
        }
        Coef_Free_Check_Data(d);
    }
}

TEST(CoefCheckData, TypeCreatesDataWithTableOfTheCheckType)
{
    const ParameterTyp* t = Coef_Check_Data_Type();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(0, t->id);
    Nachweis* c = New_Nachweis(0, 1, 1, "N", 41, nullptr);
    auto* d = static_cast<Nachweisdaten*>(t->create(c));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(41, d->type_number);
    EXPECT_EQ(10, d->m);
    EXPECT_EQ(10, d->n);
    EXPECT_EQ(0, d->object_count);
    ASSERT_NE(nullptr, Coef_Table_Of(d));
    EXPECT_EQ(0, Coef_Table_Of(d)->used_items);
    t->free(d, t);
    Free_Nachweis(c);
    EXPECT_EQ(100, Coef_Group_Type(100)->id);
    EXPECT_EQ(nullptr, Coef_Group_Type(7));
}
