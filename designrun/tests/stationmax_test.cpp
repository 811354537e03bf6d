// Station maxima: part numbers from the signed member numbers, the padded
// get, updates that never lower a maximum, the once-per-process switch, the
// text form and its merge (values beyond the table passed over), snapshots
// and the fetch of a member part.
#include "analysis/tests/frame_testutil.h"
#include "designrun/pointtables.h"
#include "designrun/stationmax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int32_t kMembers[7] = {-7, 7, 7, -7, -8, 8, -8};

int32_t station_cb(int32_t i, void*, int32_t* number, int32_t* flags, float* reals)
{
    *number = kMembers[i] < 0 ? -kMembers[i] : kMembers[i];
    *flags = kMembers[i] > 0 ? 1 : 0;
    reals[0] = float(i);
    return 1;
}

class StationMax : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset_Station_Maxwerte();
        SystDescription d{2, 7, 1, 1, 0, 0, 0, 0, 5, 2, 0, 0, station_cb, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr};
        ASSERT_EQ(1, Build_Syst_Tables(&d));
    }
    void TearDown() override
    {
        Reset_Station_Maxwerte();
        Free_Syst_Xtr();
    }
};

using V = std::vector<double>;

V get(int32_t i, int32_t m)
{
    V out(size_t(m), -9.0);
    EXPECT_EQ(1, Get_Station_Maxwerte(i, out.data(), m));
    return out;
}

TEST_F(StationMax, PartNumbersFromTheSignedMemberNumbers)
{
    ASSERT_EQ(1, Init_Station_Maxwerte(7, 14));
    const Stationsmaxwerte& t = Station_Maxwerte_State();
    ASSERT_NE(nullptr, t.parts);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1}), std::vector<int32_t>(t.parts, t.parts + 7));
    // A second init answers 1 and changes nothing.
    EXPECT_EQ(1, Init_Station_Maxwerte(3, 2));
    EXPECT_EQ(7, t.stations);
    EXPECT_EQ(14, t.values);
    // More stations than the window: the rest carry no part.
    Reset_Station_Maxwerte();
    ASSERT_EQ(1, Init_Station_Maxwerte(9, 2));
    EXPECT_EQ(-1, Station_Maxwerte_State().parts[7]);
    EXPECT_EQ(-1, Station_Maxwerte_State().parts[8]);
}

TEST_F(StationMax, GetPadsAndUpdatesNeverLower)
{
    V out(3);
    EXPECT_EQ(0, Get_Station_Maxwerte(0, out.data(), 3));   // not on
    EXPECT_EQ(0, Update_Station_Maxwerte(0, out.data(), 3));
    ASSERT_EQ(1, Init_Station_Maxwerte(7, 14));
    EXPECT_EQ(nullptr, Station_Maxwerte_State().maxima);     // allocated on first use
    EXPECT_EQ(V(20, 0.0), get(2, 20));
    std::vector<double> v(14);
    for (int k = 0; k < 14; ++k)
        v[size_t(k)] = k + 1.0;
    ASSERT_EQ(1, Update_Station_Maxwerte(2, v.data(), 14));
    V want(20, 0.0);
    for (int k = 0; k < 14; ++k)
        want[size_t(k)] = k + 1.0;
    EXPECT_EQ(want, get(2, 20));   // values 15 to 20 are 0
    // Smaller and negative values leave the maxima; a larger one raises.
    const double lower[3] = {0.5, -4.0, 30.0};
    ASSERT_EQ(1, Update_Station_Maxwerte(2, lower, 3));
    EXPECT_EQ((V{1.0, 2.0, 30.0}), get(2, 3));
    const double negative[2] = {-1.0, -2.0};
    ASSERT_EQ(1, Update_Station_Maxwerte(0, negative, 2));
    EXPECT_EQ((V{0.0, 0.0}), get(0, 2));
    // The batch window's first index counts; outside the table all 0.
    Set_Station_Window(2, 3);
    EXPECT_EQ((V{1.0, 2.0, 30.0}), get(0, 3));
    EXPECT_EQ(1, Update_Station_Maxwerte(9, lower, 3));       // ignored
    EXPECT_EQ((V{0.0, 0.0}), get(9, 2));
    EXPECT_EQ(0, Get_Station_Maxwerte(0, nullptr, 3));
    EXPECT_EQ(0, Update_Station_Maxwerte(0, nullptr, 3));
}

TEST_F(StationMax, TextFormRoundTripsAndMergesInsideTheTable)
{
    ASSERT_EQ(1, Init_Station_Maxwerte(7, 2));
    const double a[2] = {1.5, 2.25}, b[2] = {3.0, 0.125};
    Update_Station_Maxwerte(0, a, 2);
    Update_Station_Maxwerte(6, b, 2);
    FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(1, Write_Station_Maxwerte(f));
    std::rewind(f);
    char line[64] = {};
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ("2 7 1 14\n", line);
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
    EXPECT_STREQ(" 1.500000e+00 2.250000e+00\n", line);

    // Read back into a fresh table: the same maxima.
    std::rewind(f);
    Reset_Station_Maxwerte();
    ASSERT_EQ(1, Init_Station_Maxwerte(7, 2));
    ASSERT_EQ(1, Read_Station_Maxwerte(f));
    std::fclose(f);
    EXPECT_EQ((V{1.5, 2.25}), get(0, 2));
    EXPECT_EQ((V{3.0, 0.125}), get(6, 2));
    EXPECT_EQ((V{0.0, 0.0}), get(3, 2));

    // A text of 3 values per station and 9 stations: what lies beyond the
    // table is passed over, the rest merged with the update rule.
    FILE* g = std::tmpfile();
    ASSERT_NE(nullptr, g);
    std::fputs("3 9 1 27\n", g);
    for (int s = 0; s < 9; ++s)
        std::fprintf(g, " %d 0.5 %d\n", s == 0 ? 1 : 10 + s, 100 + s);
    std::rewind(g);
    ASSERT_EQ(1, Read_Station_Maxwerte(g));
    std::fclose(g);
    EXPECT_EQ((V{1.5, 2.25}), get(0, 2));     // 1 and 0.5 lower nothing
    EXPECT_EQ((V{11.0, 0.5}), get(1, 2));
    EXPECT_EQ((V{16.0, 0.5}), get(6, 2));
    // A header alone, or an off table, merges nothing.
    FILE* h = std::tmpfile();
    std::fputs("2 7 0 14\n", h);
    std::rewind(h);
    EXPECT_EQ(1, Read_Station_Maxwerte(h));
    std::fclose(h);
    FILE* e = std::tmpfile();
    EXPECT_EQ(0, Read_Station_Maxwerte(e));
    std::fclose(e);
}

TEST_F(StationMax, SnapshotAndMerge)
{
    ASSERT_EQ(1, Init_Station_Maxwerte(7, 2));
    const double a[2] = {4.0, 1.0};
    Update_Station_Maxwerte(1, a, 2);
    StationsmaxSnapshot s{};
    ASSERT_EQ(1, Snapshot_Station_Maxwerte(&s));
    EXPECT_EQ(14, s.count);
    EXPECT_EQ(1, s.state);
    Free_Station_Maxwerte(0);
    EXPECT_EQ((V{0.0, 0.0}), get(1, 2));   // freed: zero again on next use
    const double b[2] = {1.0, 5.0};
    Update_Station_Maxwerte(1, b, 2);
    ASSERT_EQ(1, Merge_Station_Maxwerte(&s));
    EXPECT_EQ((V{4.0, 5.0}), get(1, 2));
    Free_Station_Maxwerte_Snapshot(&s);
    Free_Station_Maxwerte(1);
    EXPECT_EQ(0, Get_Station_Maxwerte(1, s.data, 0));
}

TEST_F(StationMax, FetchOfAMemberPart)
{
    ASSERT_EQ(1, Init_Station_Maxwerte(7, 2));
    for (int32_t i = 0; i < 7; ++i) {
        const double v[2] = {double(i), 10.0 * i};
        Update_Station_Maxwerte(i, v, 2);
    }
    std::vector<double> rows(12, -1.0);
    int32_t count = -1;
    EXPECT_EQ(3, Get_Station_Maxwerte_Teil(1, rows.data(), 3, 4, &count));
    EXPECT_EQ(3, count);
    EXPECT_EQ((V{4, 40, 0, 5, 50, 0, 6, 60, 0, -1, -1, -1}), rows);
    // At most c rows; the stations of the part are still counted.
    int32_t a = 0, b = 1, c = 2;
    EXPECT_EQ(4, Get_Station_Maxwerte_Teil_Ref(a, rows.data(), b, c, count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(0.0, rows[0]);
    EXPECT_EQ(1.0, rows[1]);
    EXPECT_EQ(0, Get_Station_Maxwerte_Teil(5, rows.data(), 2, 4, &count));
    EXPECT_EQ(0, count);
}

} // namespace
