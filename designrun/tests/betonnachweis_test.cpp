// Store handler of the reinforced-concrete checks: the merge rule, the
// further values of codes 1/31/41, the base reinforcement and the ratio floor
// from the design's element values, and the station record, with a table of
// functions in place of the plane-element design.
#include "designrun/betonnachweis.h"
#include "designrun/pointtables.h"
#include "designrun/rcservices.h"
#include "designrun/stationmax.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

double g_h = 0.0;
double g_base[4] = {0, 0, 0, 0};
bool g_has_base = false;

int element(int32_t, double* out, int32_t request)
{
    if (request == 1 && g_h > 0.0) {
        out[0] = g_h;
        return 1;
    }
    if (request == 5 && g_has_base) {
        for (int k = 0; k < 4; ++k)
            out[k] = g_base[k];
        return 1;
    }
    return 0;
}

int32_t station_cb(int32_t i, void*, int32_t* number, int32_t* flags, float* reals)
{
    *number = 1;
    *flags = i == 0 || i == 2 ? 0 : 1;
    reals[0] = float(i);
    return 1;
}

class BetonStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Rc_Design_Services();
        Reset_Station_Maxwerte();
        g_h = 0.0;
        g_has_base = false;
        SystDescription d{1, 3, 1, 1, 0, 0, 0, 0, 5, 2, 0, 0, station_cb, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr};
        ASSERT_EQ(1, Build_Syst_Tables(&d));
        Init_Station_Maxwerte(3, 14);
    }
    void TearDown() override
    {
        Reset_Rc_Design_Services();
        Reset_Station_Maxwerte();
        Free_Syst_Xtr();
    }
    Nachweisdaten data(int32_t code) { return Nachweisdaten{code, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr}; }
};

using V = std::vector<double>;

TEST_F(BetonStore, MergeRule)
{
    struct Case {
        double stored, value, want;
    };
    Nachweisdaten d = data(32);
    for (Case c : std::vector<Case>{{-1.0, 3.2, -1.0}, {5.0, -1.0, -1.0}, {5.0, 6.0, 6.0}, {5.0, 4.0, 5.0},
                                    {-1.0, -2.0, -2.0}, {0.0, 0.0, 0.0}}) {
        V stored(16, 0.0), values(34, 0.0);
        stored[2] = c.stored;
        values[2] = c.value;
        EXPECT_EQ(1, Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr));
        EXPECT_EQ(c.want, stored[2]) << c.stored << " <- " << c.value;
    }
    // The first store copies, also a smaller value.
    V stored(16, 7.0), values(34, 0.0);
    values[0] = 1.0;
    Store_Betonnachweis_Result(0, &d, 0, values.data(), stored.data(), nullptr, nullptr);
    EXPECT_EQ(1.0, stored[0]);
    EXPECT_EQ(7.0, stored[5]);   // code 32: no further values
}

TEST_F(BetonStore, FurtherValuesOfCodes1And31And41)
{
    for (int32_t code : {1, 31, 41}) {
        Nachweisdaten d = data(code);
        V stored(16, 0.0), values(34, 0.0);
        stored[5] = 2.0;
        stored[11] = 9.0;
        values[21] = 3.0;
        values[22] = 4.5;
        values[17] = 8.0;
        Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
        EXPECT_EQ(3.0, stored[5]) << code;
        EXPECT_EQ(4.5, stored[11]) << code;   // follows the raised value
        EXPECT_EQ(8.0, stored[6]) << code;
        values[21] = 2.5;
        values[22] = 1.0;
        Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
        EXPECT_EQ(3.0, stored[5]);
        EXPECT_EQ(4.5, stored[11]);           // not raised: stays
        values[21] = -1.0;
        Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
        EXPECT_EQ(-1.0, stored[5]);
        EXPECT_EQ(0.0, stored[11]);
    }
}

TEST_F(BetonStore, BaseReinforcementAndRatioFloor)
{
    Rc_Design_Services().get_element_grundbewehrung = element;
    g_h = 0.3;
    g_has_base = true;
    const double base[4] = {1.0, 1.5, 2.5, 3.0};
    std::copy(base, base + 4, g_base);
    Nachweisdaten d = data(33);
    V stored(16, 0.0), values(34, 0.0);
    values[0] = 2.0;
    values[1] = 2.0;
    values[2] = 1.0;
    values[3] = 1.0;
    values[4] = 0.15;
    EXPECT_EQ(1, Store_Betonnachweis_Result(0, &d, 0, values.data(), stored.data(), nullptr, nullptr));
    EXPECT_NEAR(0.2, stored[4], 1e-15);   // (2 + 2 + 1 + 1) * 0.01 / 0.3
    EXPECT_EQ(V(base, base + 4), V(stored.begin() + 12, stored.end()));
    // Merging does not take the base again; a larger ratio stays.
    stored[12] = 0.0;
    values[4] = 0.5;
    Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
    EXPECT_EQ(0.0, stored[12]);
    EXPECT_EQ(0.5, stored[4]);
    // A negative layer: the ratio cannot be determined.
    values[1] = -1.0;
    EXPECT_EQ(BETON_RATIO_UNDETERMINED,
              Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr));
    EXPECT_EQ(-1.0, stored[4]);
    // No thickness: no floor.
    g_h = 0.0;
    V fresh(16, 0.0);
    values[1] = 2.0;
    values[4] = 0.05;
    EXPECT_EQ(1, Store_Betonnachweis_Result(0, &d, 0, values.data(), fresh.data(), nullptr, nullptr));
    EXPECT_EQ(0.05, fresh[4]);
}

TEST_F(BetonStore, StationRecordForTheReinforcedConcreteCodes)
{
    Rc_Design_Services().get_element_grundbewehrung = element;
    g_has_base = true;
    const double base[4] = {20.0, 0.5, 0.5, 0.5};
    std::copy(base, base + 4, g_base);
    V values(34, 0.0);
    for (int k = 0; k < 34; ++k)
        values[size_t(k)] = k + 1.0;
    values[2] = -3.0;
    values[18] = -1.0;
    V stored(16, 0.0);
    Nachweisdaten d1 = data(1);
    Store_Betonnachweis_Result(0, &d1, 1, values.data(), stored.data(), nullptr, nullptr);
    V max(14);
    ASSERT_EQ(1, Get_Station_Maxwerte(1, max.data(), 14));
    // [0..3] layers (negative -> 0), [4..7] values 13..16 raised to the base,
    // [8] value 4, [9] value 21, [10..13] values 17..20 (negative -> 0).
    EXPECT_EQ((V{1, 2, 0, 4, 20, 15, 16, 17, 5, 22, 18, 0, 20, 21}), max);

    // Code 33: only layers and ratio; code 5 and 212: no station record.
    Reset_Station_Maxwerte();
    Init_Station_Maxwerte(3, 14);
    Nachweisdaten d33 = data(33);
    Store_Betonnachweis_Result(0, &d33, 2, values.data(), stored.data(), nullptr, nullptr);
    Get_Station_Maxwerte(2, max.data(), 14);
    EXPECT_EQ((V{1, 2, 0, 4, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}), max);
    for (int32_t code : {5, 212, 11}) {
        Nachweisdaten d = data(code);
        Store_Betonnachweis_Result(0, &d, 0, values.data(), stored.data(), nullptr, nullptr);
    }
    Get_Station_Maxwerte(0, max.data(), 14);
    EXPECT_EQ(V(14, 0.0), max);
}

TEST_F(BetonStore, CombineHandlersForwardOrAnswerZero)
{
    int32_t flags = 0;
    double row[2] = {0, 0};
    EXPECT_EQ(0, Init_Betonnachweis_Extrem(nullptr, 0, &flags, row));
    EXPECT_EQ(0, Calc_Betonnachweis_Bewehrungsgrad(nullptr, 0, &flags, 2, row, row));
    Rc_Design_Services().init_extrem_result = [](Nachweisdaten*, int32_t p, int32_t*, double*) { return p + 40; };
    Rc_Design_Services().calc_bewehrungsgrad = [](Nachweisdaten*, int32_t, int32_t*, int32_t n, double*, double*) {
        return n + 7;
    };
    EXPECT_EQ(43, Init_Betonnachweis_Extrem(nullptr, 3, &flags, row));
    EXPECT_EQ(9, Calc_Betonnachweis_Bewehrungsgrad(nullptr, 0, &flags, 2, row, row));
}

} // namespace
