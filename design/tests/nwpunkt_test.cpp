// Design-point table: growth of the member and point arrays, refused slots
// and points, the transformation per dimension, the callback in its three
// modes (direct, placement plus callback, by point number), the current kind,
// and the grouping of load-case numbers by action.
#include <gtest/gtest.h>

#include <vector>

#include "design/loadcase.h"
#include "design/nwpunkt.h"

namespace {

struct Call {
    int32_t mode, row;
    float c[3];
    void* user;
};
std::vector<Call> g_calls;

int record_call(int32_t mode, int32_t row, const float* c, void** o1, void** o2, void** o3, void* user)
{
    g_calls.push_back({mode, row, {c[0], c[1], c[2]}, user});
    static int a, b, d;
    if (o1) *o1 = &a;
    if (o2) *o2 = &b;
    if (o3) *o3 = &d;
    return 7;
}

class PointTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        const NachweispunktArtDef kinds[2] = {{1, 1, "NOXA-Staebe", record_call, nullptr},
                                              {3, 3, "raeumlich", record_call, nullptr}};
        ASSERT_EQ(1, Init_Nachweispunkt_Tabellen(2, kinds));
        Set_Nachweispunkt_Aktuelle_Art(1);
    }
    void TearDown() override
    {
        Free_Nachweispunkt_Tabellen();
        Set_Nachweispunkt_Aktuelle_Art(0);
    }
};

TEST_F(PointTable, Slot10OnAnEmptyKindGrowsTo510AndLeavesTheOthersUnknown)
{
    const double origin[3] = {1, 2, 3}, scale[3] = {2, 2, 2}, local[3] = {0.5, 0, 0};
    ASSERT_EQ(1, Set_Stab_Lage(3, 10, 4, origin, scale, nullptr));
    const NachweispunktArt* k = Find_Nachweispunkt_Art(3);
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(510, k->slot_count);
    double g[3];
    int32_t row = 0;
    for (int32_t s : {0, 9, 11, 509, 510})
        EXPECT_EQ(0, Get_Stab_Punktlage(3, s, local, &row, g, nullptr)) << s;
    EXPECT_EQ(1, Get_Stab_Punktlage(3, 10, local, &row, g, nullptr));
    EXPECT_EQ(4, row);
    // A point on an unknown slot is refused, on slot 10 accepted.
    EXPECT_EQ(0, Add_Stab_Nachweispunkt(3, 9, 0, local, nullptr));
    EXPECT_EQ(0, Add_Stab_Nachweispunkt(3, 11, 0, local, nullptr));
    EXPECT_EQ(0, Add_Stab_Nachweispunkt(8, 10, 0, local, nullptr));   // unknown kind
    EXPECT_EQ(1, Add_Stab_Nachweispunkt(3, 10, 0, local, nullptr));
}

TEST_F(PointTable, DimensionOneTransformsOnlyTheFirstCoordinate)
{
    const double origin[3] = {10, 20, 30}, scale[3] = {3, 5, 7};
    ASSERT_EQ(1, Set_Stab_Lage(1, 2, 0, origin, scale, nullptr));
    const double local[3] = {2, 4, 6};
    double g[3] = {-1, -2, -3};
    ASSERT_EQ(1, Get_Stab_Punktlage(1, 2, local, nullptr, g, nullptr));
    EXPECT_DOUBLE_EQ(16.0, g[0]);   // 2 * 3 + 10
    EXPECT_DOUBLE_EQ(-2.0, g[1]);   // left as passed in
    EXPECT_DOUBLE_EQ(-3.0, g[2]);
    ASSERT_EQ(1, Set_Stab_Lage(3, 0, 0, origin, scale, nullptr));
    ASSERT_EQ(1, Get_Stab_Punktlage(3, 0, local, nullptr, g, nullptr));
    EXPECT_DOUBLE_EQ(16.0, g[0]);
    EXPECT_DOUBLE_EQ(40.0, g[1]);   // 4 * 5 + 20
    EXPECT_DOUBLE_EQ(72.0, g[2]);   // 6 * 7 + 30
}

TEST_F(PointTable, CallbackModesAndTheCurrentKind)
{
    int slot_word = 0, point_word = 0;
    const double origin[1] = {100}, scale[1] = {0.5};
    ASSERT_EQ(1, Set_Stab_Lage(1, 3, 6, origin, scale, &slot_word));
    const double local[1] = {8};
    ASSERT_EQ(1, Add_Stab_Nachweispunkt(1, 3, 12, local, &point_word));

    void *o1 = nullptr, *o2 = nullptr, *o3 = nullptr;
    // Mode 2 through the current kind: the point's row, global abscissa and word.
    EXPECT_EQ(7, Get_Nachweispunkt_Daten(12, &o1, &o2, &o3));
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(2, g_calls[0].mode);
    EXPECT_EQ(6, g_calls[0].row);
    EXPECT_FLOAT_EQ(104.0f, g_calls[0].c[0]);
    EXPECT_EQ(&point_word, g_calls[0].user);
    EXPECT_NE(nullptr, o1);
    // Mode 1: the slot's placement at the caller's local coordinate.
    const double at[1] = {2};
    EXPECT_EQ(7, Get_Stab_Punkt_Daten(1, 3, at, &o1, &o2, &o3));
    EXPECT_EQ(1, g_calls[1].mode);
    EXPECT_FLOAT_EQ(101.0f, g_calls[1].c[0]);
    EXPECT_EQ(&slot_word, g_calls[1].user);
    // Mode 0: the caller's row and coordinates as they are.
    const double direct[3] = {1.5, 2.5, 3.5};
    EXPECT_EQ(7, Call_Nachweispunkt_Art(3, 44, direct, &o1, &o2, &o3, nullptr));
    EXPECT_EQ(0, g_calls[2].mode);
    EXPECT_EQ(44, g_calls[2].row);
    EXPECT_FLOAT_EQ(3.5f, g_calls[2].c[2]);
    // By kind id.
    EXPECT_EQ(7, Get_Nachweispunkt_Daten_Art(1, 12, &o1, &o2, &o3));
    EXPECT_EQ(4u, g_calls.size());

    // Read-out of the point.
    int32_t row = -9;
    double g[3] = {0, 0, 0};
    void* user = nullptr;
    ASSERT_EQ(1, Get_Nachweispunkt_Lage(1, 12, &row, g, &user));
    EXPECT_EQ(6, row);
    EXPECT_DOUBLE_EQ(104.0, g[0]);
    EXPECT_EQ(&point_word, user);

    // Unknown kinds, slots and points answer 0 without a call.
    EXPECT_EQ(0, Get_Nachweispunkt_Daten(11, &o1, &o2, &o3));     // free point
    EXPECT_EQ(0, Get_Nachweispunkt_Daten(5000, &o1, &o2, &o3));   // beyond the array
    EXPECT_EQ(0, Get_Nachweispunkt_Daten(-1, &o1, &o2, &o3));
    EXPECT_EQ(0, Get_Nachweispunkt_Lage(1, 11, &row, g, &user));
    EXPECT_EQ(0, Get_Stab_Punkt_Daten(1, 4, at, &o1, &o2, &o3));
    EXPECT_EQ(0, Call_Nachweispunkt_Art(2, 0, direct, &o1, &o2, &o3, nullptr));
    Set_Nachweispunkt_Aktuelle_Art(2);
    EXPECT_EQ(0, Get_Nachweispunkt_Daten(12, &o1, &o2, &o3));
    EXPECT_EQ(4u, g_calls.size());
}

TEST(PointTableKinds, KindWithoutCallbackAndNegativeCount)
{
    const NachweispunktArtDef kind = {1, 1, "ohne", nullptr, nullptr};
    ASSERT_EQ(1, Init_Nachweispunkt_Tabellen(1, &kind));
    Set_Nachweispunkt_Aktuelle_Art(1);
    const double v[1] = {0};
    ASSERT_EQ(1, Set_Stab_Lage(1, 0, 0, v, v, nullptr));
    ASSERT_EQ(1, Add_Stab_Nachweispunkt(1, 0, 0, v, nullptr));
    void* o = nullptr;
    EXPECT_EQ(0, Get_Nachweispunkt_Daten(0, &o, &o, &o));
    // A negative count makes no kinds; a missing list is refused.
    EXPECT_EQ(1, Init_Nachweispunkt_Tabellen(-3, &kind));
    EXPECT_EQ(nullptr, Find_Nachweispunkt_Art(1));
    EXPECT_EQ(0, Init_Nachweispunkt_Tabellen(1, nullptr));
    Free_Nachweispunkt_Tabellen();
    Set_Nachweispunkt_Aktuelle_Art(0);
}

// ---- Grouping of load-case numbers by action -----------------------------------------

struct Visit {
    std::vector<std::pair<int32_t, double>> seen;
    size_t stop_after = 100;
};

double position_value(Lastfall*, int32_t position, void*) { return position * 10.0; }
int take_value(Lastfall* lc, double value, void* user)
{
    auto* v = static_cast<Visit*>(user);
    v->seen.emplace_back(lc->header.id, value);
    return v->seen.size() < v->stop_after ? 1 : 0;
}

TEST(LoadCaseGrouping, ActionsInOrderOfTheirFirstLoadCase)
{
    Einwirkungsgruppe* group = New_Einwirkungsgruppe();
    ASSERT_NE(nullptr, group);
    Einwirkung* a = Create_Einwirkung(group->actions, 1, 2, 1, 1, 1, "A", 0, nullptr);
    Einwirkung* b = Create_Einwirkung(group->actions, 1, 2, 1, 2, 2, "B", 0, nullptr);
    ASSERT_TRUE(a && b);
    for (int32_t n : {1, 2, 3}) ASSERT_NE(nullptr, Create_Lastfall(a, 1, n, n, nullptr, 0, nullptr, nullptr));
    for (int32_t n : {11, 12}) ASSERT_NE(nullptr, Create_Lastfall(b, 1, n, n, nullptr, 0, nullptr, nullptr));

    // B's 12 comes first, so B's cases go first, each action in list order;
    // 99 is no load case and is passed over.
    const int32_t list[] = {12, 3, 99, 11, 1};
    Visit v;
    EXPECT_EQ(1, ForEach_Lastfall_Nach_Einwirkung(group, list, 5, position_value, take_value, &v));
    const std::vector<std::pair<int32_t, double>> want = {{12, 0.0}, {11, 30.0}, {3, 10.0}, {1, 40.0}};
    EXPECT_EQ(want, v.seen);

    Visit stop;
    stop.stop_after = 2;
    EXPECT_EQ(0, ForEach_Lastfall_Nach_Einwirkung(group, list, 5, position_value, take_value, &stop));
    EXPECT_EQ(2u, stop.seen.size());
    Free_Einwirkungsgruppe(group);
}

}  // namespace
