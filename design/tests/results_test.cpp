// Tests of the result records: strides and block positions of the five
// layouts, the dimensions of secondary point sets, zero points, the slots of
// a group result, the size limit of the group result (exactly at the
// boundary, with its lines) and of the other records, and the point views.
#include <gtest/gtest.h>

#include <string>

#include "design/errortable.h"
#include "design/tests/enginefix.h"
#include "design/tests/memfail.h"
#include "platform/plat_test.h"

using namespace enginefix;

namespace {

// Result records are created for small checks, and their strides, block pointers and dimensions
// are compared with sums worked out by hand. A LoadValues and a CheckFixture supply the number of
// points, load values (n_lf) and check values (n_nw); tests then change the check record directly
// to reach missing layouts, other point sets or very large sizes. Group results also depend on two
// file-wide variables that the callbacks of the group type read, so a test sets them before
// creating the result. Records that were created are released by the test itself.
class Results : public FreshEngine {};

// A group type whose flag word and collective count the tests set.
int32_t g_flags = 0;
// File-wide because the callbacks get no user pointer that could carry the value.
int32_t g_count = 0;
int32_t type_count(Lastkollektivgruppe*, const ParameterTyp*) { return g_count; }
int32_t type_flags(Lastkollektivgruppe*, const ParameterTyp*) { return g_flags; }
const ParameterTyp kGroupType = {5, nullptr, nullptr, nullptr, nullptr, nullptr, type_count, nullptr, type_flags,
                                 nullptr};
// Ignores the type number: any number finds the one test type.
const ParameterTyp* group_lookup(int32_t) { return &kGroupType; }
const NachweistypTabelle kGroupTable = {nullptr, nullptr, group_lookup};

Lastkollektivgruppe* make_group(Nachweis* check)
{
    // The table is active only while the group is created. Later results still read g_flags and
    // g_count through the type, so the group must keep what it found here.
    Set_Nachweistyp_Tabelle_Aktiv(&kGroupTable);
    Lastkollektivgruppe* g = Create_Lastkollektivgruppe(check, 0, 4, 4, "LG", 5, nullptr);
    Set_Nachweistyp_Tabelle_Aktiv(nullptr);
    return g;
}

TEST_F(Results, LayoutsOfTheFourRecords)
{
    LoadValues v;
    v.rows = 3;
    // n_lf = 10 and n_nw = 4 are the numbers behind the sums below.
    CheckFixture f(&v, 10, 4);

    LastkollektivResult* lk = Create_Lastkollektiv_Result(f.check, -1);
    ASSERT_NE(nullptr, lk);
    // A point holds 10 load values followed by 4 check values.
    EXPECT_EQ(14, lk->lf.stride);
    EXPECT_EQ(lk->lf.values + 10, lk->nw.values);
    EXPECT_EQ(4, lk->nw.cols);
    EXPECT_EQ(3, lk->nw.rows);
    // The flags lie in the same block as the values, behind the 3 * 14 doubles.
    EXPECT_EQ(reinterpret_cast<int32_t*>(lk->data + 3 * 14), lk->flags);
    EXPECT_EQ(0, lk->filled);
    EXPECT_EQ(nullptr, lk->grid);
    Free_Lastkollektiv_Result(lk);

    ExtremierungResult* ex = Create_Extremierung_Result(f.check, -1);
    ASSERT_NE(nullptr, ex);
    // Per point there are three min/max blocks: 10 * 10, 10 * 4 and 4 * 4 values, each twice. They
    // start at 0, 200 and 280, and each maximum half follows its minimum half, hence the offsets
    // 100 and 16.
    EXPECT_EQ(2 * (100 + 40 + 16), ex->lf.stride);
    EXPECT_EQ(100, ex->lf.max_offset);
    EXPECT_EQ(ex->data + 200, ex->companion.values);
    EXPECT_EQ(4, ex->companion.cols);
    EXPECT_EQ(ex->data + 280, ex->nw.values);
    EXPECT_EQ(16, ex->nw.max_offset);
    EXPECT_EQ(0, ex->flags[2]);
    Free_Extremierung_Result(ex);

    NachweisResult* nw = Create_Nachweis_Result(f.check, -1);
    ASSERT_NE(nullptr, nw);
    // The same without the companion block: 2 * 100 + 2 * 16.
    EXPECT_EQ(232, nw->lf.stride);
    EXPECT_EQ(nw->data + 200, nw->nw.values);
    Free_Nachweis_Result(nw);

    NachweisgruppeResult* all = Create_NachweisGruppe_Result(5, 7);
    ASSERT_NE(nullptr, all);
    EXPECT_EQ(7, all->stride);
    EXPECT_EQ(5, all->rows);
    EXPECT_EQ(reinterpret_cast<int32_t*>(all->values + 35), all->flags);
    Free_NachweisGruppe_Result(all);
    // Negative dimensions count as 0 and still give a record.
    NachweisgruppeResult* none = Create_NachweisGruppe_Result(-2, -1);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0, none->rows);
    EXPECT_EQ(0, none->cols);
    Free_NachweisGruppe_Result(none);
}

TEST_F(Results, CheckWithoutDescriptorAndZeroPoints)
{
    LoadValues v;
    v.rows = 0;
    CheckFixture f(&v, 10, 0);
    f.record.descriptor = nullptr;
    NachweisResult* nw = Create_Nachweis_Result(f.check, -1);
    ASSERT_NE(nullptr, nw);
    // Without a descriptor there are no check values, leaving 2 * 10 * 10 load values.
    EXPECT_EQ(200, nw->lf.stride);
    EXPECT_EQ(0, nw->n_nw);
    EXPECT_EQ(0, nw->lf.rows);
    ASSERT_NE(nullptr, nw->data);  // one value all the same
    // Writing proves that the block has room although there are 0 points.
    nw->data[0] = 1.0;
    Free_Nachweis_Result(nw);

    f.record.layout = nullptr;
    LastkollektivResult* lk = Create_Lastkollektiv_Result(f.check, -1);
    ASSERT_NE(nullptr, lk);
    EXPECT_EQ(0, lk->n_lf);
    Free_Lastkollektiv_Result(lk);
}

TEST_F(Results, SecondaryPointSets)
{
    LoadValues v;
    v.rows = 4;
    CheckFixture f(&v, 10, 3);
    LoadCaseLayout nodes{};
    nodes.count = 6;
    CheckPointSet set0 = {0, 9, nullptr, &nodes, 0};
    CheckPointSet set1 = {0, 5, nullptr, nullptr, 0};
    // The third set is a null pointer, so index 2 is within n_sets but has no set.
    CheckPointSet* sets[3] = {&set0, &set1, nullptr};
    f.record.sets = sets;
    f.record.n_sets = 3;

    NachweisResult* r = Create_Nachweis_Result(f.check, 0);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(9, r->n_pnt);
    EXPECT_EQ(6, r->n_lf);
    EXPECT_EQ(0, r->n_nw);  // no check values on a secondary set
    // The stride follows the 6 values of the set's own layout, 2 * 6 * 6, and not the 10 of the
    // check.
    EXPECT_EQ(72, r->lf.stride);
    Free_Nachweis_Result(r);

    r = Create_Nachweis_Result(f.check, 1);  // a set without layout
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(5, r->n_pnt);
    EXPECT_EQ(0, r->n_lf);
    Free_Nachweis_Result(r);

    // A set that does not exist gives an empty record, not a null pointer.
    for (int32_t set : {-2, 2, 3}) {  // below -1, a missing set, beyond the sets
        r = Create_Nachweis_Result(f.check, set);
        ASSERT_NE(nullptr, r) << set;
        EXPECT_EQ(0, r->n_pnt) << set;
        Free_Nachweis_Result(r);
    }
    EXPECT_EQ(&nodes, Get_Punktmenge_Layout(&f.record, 0));
    // Set -1 stands for the check's own points and so gives the layout of the check.
    EXPECT_EQ(&f.layout, Get_Punktmenge_Layout(&f.record, -1));
    EXPECT_EQ(nullptr, Get_Punktmenge_Layout(&f.record, 2));
}

TEST_F(Results, WithoutCheckDataOrRecordNoResult)
{
    Nachweis* bare = New_Nachweis(0, 2, 2, "bare", 0, nullptr);
    EXPECT_EQ(nullptr, Create_Nachweis_Result(bare, -1));
    EXPECT_EQ(nullptr, Create_Lastkollektiv_Result(bare, -1));
    EXPECT_EQ(nullptr, Create_Extremierung_Result(nullptr, -1));
    Free_Nachweis(bare);
}

TEST_F(Results, GroupSlots)
{
    LoadValues v;
    v.rows = 2;
    CheckFixture f(&v, 10, 2);
    Lastkollektivgruppe* g = make_group(f.check);
    ASSERT_NE(nullptr, g);
    g_flags = 0;
    g_count = 3;
    LastkollektivgruppeResult* r = Create_LastkollektivGruppe_Result(g, -1);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(20, r->n_lk);  // 2 x n_lf whatever the collectives
    // With n_lk = 20 and n_nw = 2 the blocks hold 10 * 20, 2 * 10 * 10, 20 * 2 and 2 * 2 * 2
    // values, 448 in all; they start at 0, 200, 400 and 440.
    EXPECT_EQ(200 + 12 * 20 + 8, r->lk.stride);
    EXPECT_EQ(r->data + 200, r->lf.values);
    EXPECT_EQ(r->data + 400, r->lk_nw.values);
    EXPECT_EQ(r->data + 440, r->nw.values);
    EXPECT_EQ(4, r->nw.max_offset);
    Free_LastkollektivGruppe_Result(r);

    // With bit 0 set, n_lk is the count reported by the type, 3 instead of 20. The flag word is
    // read when the result is created and stored unchanged.
    g_flags = 0x10000001;
    r = Create_LastkollektivGruppe_Result(g, -1);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(3, r->n_lk);
    EXPECT_EQ(0x10000001, r->group_flags);
    EXPECT_EQ(200 + 36 + 8, r->lk.stride);
    Free_LastkollektivGruppe_Result(r);
}

TEST_F(Results, GroupSizeRefusalExactlyAtTheLimit)
{
    // n_lf 10, n_nw 0, bit 0 clear: 400 values, 3204 bytes per point;
    // 2147483640 / 3204 = 670250 points fit.
    LoadValues v;
    CheckFixture f(&v, 10, 0);
    f.record.descriptor = nullptr;
    Lastkollektivgruppe* g = make_group(f.check);
    g_flags = 0;
    g_count = 1;
    // The 3204 bytes are 400 doubles and one 4-byte flag. 670250 points take 2147481000 bytes; one
    // more gives 2147484204, which is over the limit.
    ASSERT_EQ(670250, Max_Punkte_LastkollektivGruppe(g, 10, 0));

    f.record.n_pnt = 670251;
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, Create_LastkollektivGruppe_Result(g, -1));
    // n is the number of values, 670251 * 400. n_lk is 20 although g_count is 1, because bit 0 is
    // clear.
    EXPECT_EQ("Create_LastkollektivGruppe_Result: Nachweis 1, LastkollektivGruppe 4: KBZMalloc: "
              "n_pnt = 670251, n = 268100400\n"
              "Create_LastkollektivGruppe_Result: n_lk = 20, n_lf = 10, n_nw = 0\n",
              testing::internal::GetCapturedStderr());

    // At the limit the size check passes: the allocation is tried (and made
    // to fail here, which gives the allocation line).
    f.record.n_pnt = 670250;
    testing::internal::CaptureStderr();
    MemFail_Arm(2);
    EXPECT_EQ(nullptr, Create_LastkollektivGruppe_Result(g, -1));
    // Shows that the null result came from the allocation and not from the size check, since both
    // write the same kind of message.
    EXPECT_TRUE(MemFail_Hit());
    EXPECT_EQ("Create_LastkollektivGruppe_Result: Nachweis 1, LastkollektivGruppe 4: KBZMalloc: "
              "n_pnt = 670250, n = 268100000\n"
              "Create_LastkollektivGruppe_Result: n_lk = 20, n_lf = 10, n_nw = 0\n",
              testing::internal::GetCapturedStderr());
}

TEST_F(Results, OtherRecordsRefuseSizesBeyondTheLimit)
{
    // 200 points of 2 x 1000^2 values: 3.2e9 bytes, which 32-bit sizes wrap.
    LoadValues v;
    v.rows = 200;
    CheckFixture f(&v, 1000, 0);
    EXPECT_EQ(nullptr, Create_Nachweis_Result(f.check, -1));
    EXPECT_EQ(nullptr, Create_Extremierung_Result(f.check, -1));
    // The number of points is held in the load values and in the check record, so both are
    // lowered.
    v.rows = 2;
    f.record.n_pnt = 2;
    NachweisResult* r = Create_Nachweis_Result(f.check, -1);  // 32 MB: fine
    ASSERT_NE(nullptr, r);
    Free_Nachweis_Result(r);
}

TEST_F(Results, FailedAllocationsLeaveNothing)
{
    LoadValues v;
    CheckFixture f(&v, 3, 2);
    // The first pass fails the first allocation, the second pass the second one, when the first
    // block is already held and has to be released.
    for (int k = 1; k <= 2; ++k) {
        MemFail_Arm(k);
        EXPECT_EQ(nullptr, Create_Extremierung_Result(f.check, -1));
        MemFail_Arm(k);
        EXPECT_EQ(nullptr, Create_NachweisGruppe_Result(3, 3));
    }
    MemFail_Arm(0);
}

int grid_getter(int32_t number, int32_t, void* user, ValueBlock* out)
{
    if (number != 5) return 0;
    *out = {static_cast<double*>(user), 3, 2, 4};
    return 1;
}
int minmax_getter(int32_t, int32_t, void* user, MinMaxBlock* out)
{
    *out = {static_cast<double*>(user), 2, 1, 2, 0, 1};
    return 1;
}

TEST_F(Results, PointViews)
{
    double values[12] = {0};
    ValueBlock b = {values, 9, 9, 9};
    EXPECT_EQ(1, Get_Punkt_ValueBlock(grid_getter, 5, 1, 2, values, &b));
    // The view starts at point 2 * stride 4 = 8 and covers one row; columns and stride are taken
    // over.
    EXPECT_EQ(values + 8, b.values);
    EXPECT_EQ(1, b.rows);
    EXPECT_EQ(2, b.cols);
    EXPECT_EQ(4, b.stride);
    for (int32_t point : {-1, 3}) {
        EXPECT_EQ(0, Get_Punkt_ValueBlock(grid_getter, 5, 1, point, values, &b));
        // A refused view is cleared, so no pointer from the successful call before remains in it.
        EXPECT_EQ(nullptr, b.values);
        EXPECT_EQ(0, b.rows + b.cols + b.stride);
    }
    EXPECT_EQ(0, Get_Punkt_ValueBlock(grid_getter, 6, 1, 0, values, &b));  // the getter fails
    EXPECT_EQ(0, Get_Punkt_ValueBlock(nullptr, 5, 1, 0, values, &b));
    MinMaxBlock m{};
    EXPECT_EQ(1, Get_Punkt_MinMaxBlock(minmax_getter, 1, 1, 1, values, &m));
    // Point 1 * stride 2; the offsets stay relative to the start of the point, so the maximum is
    // at values[3].
    EXPECT_EQ(values + 2, m.values);
    EXPECT_EQ(1, m.max_offset);
    EXPECT_EQ(0, Get_Punkt_MinMaxBlock(minmax_getter, 1, 1, 2, values, &m));
    EXPECT_EQ(0, m.max_offset + m.min_offset + m.stride);
}

}  // namespace
