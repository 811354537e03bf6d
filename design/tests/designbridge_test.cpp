// Tests of the design bridge: merged design points, blank-padded names with
// lengths that never exceed the field, counts, members, groups and design
// order, the answers without loaded data, the member parameter record
// (option word, section value, angles, reuse) and the design-point table with
// the member kind's callback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "design/designbridge.h"
#include "design/nwerror.h"
#include "design/nwpunkt.h"
#include "design/tests/dsgtest.h"
#include "platform/plat_test.h"

namespace {

// Degrees per radian. The record holds its angles in degrees while std::atan2 gives radians, so
// the expected angles are multiplied by this.
const double DEG = 180.0 / 3.14159265358979323846;

// Each test starts with empty stores and a job directory of its own, then either loads an input
// text through load() or builds a member by hand with TestMember. The store, the bridge's record
// and the design-point tables live outside the fixture, so whatever one test leaves there would
// reach the next one without the resets.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Design_Data_Store();
        Reset_Design_Bridge();
        Free_Nachweispunkt_Tabellen();
    }
    void TearDown() override
    {
        Free_Nachweispunkt_Tabellen();
        Reset_Design_Data_Store();
    }
    // Returns what the read returns: 1 when the design data was loaded, 0 when a section is
    // missing or broken. The prefix goes over with its length, and the reader completes it to the
    // file name written here, "JB" to "JBXXNX.EIN".
    int load(const std::string& text)
    {
        job.write("JBXXNX.EIN", text);
        const std::string prefix = job.dir + "/JB";
        return Read_Design_Data(prefix.c_str(), static_cast<int>(prefix.size()));
    }
    // Members 1, 3, 4, 5, 7 (lengths 2, 4, 1, 6, 8); group 10 chained with
    // 3 and 1, group 20 with 5; kind-2 points of member 4 at 0.5, 0.0,
    // 0.5003, 1.0, 0.2; a kind-4 point of member 7.  (A point of a member
    // without record is a read error.)  Load cases: lines of actions 1, 0, -1, 1.
    void load_standard(const std::string& points = " 0\n 5\n 4 0.5\n 4 0.0\n 4 0.5003\n 4 1.0\n 4 0.2\n 0\n 1\n 7\n")
    {
        // The points text holds one count per point kind, 1 to 4, each followed by its lines. The
        // default has none of kind 1, five of kind 2 (member and station), none of kind 3 and one
        // of kind 4 (member alone). ASSERT_EQ needs a function returning void, which is why this
        // helper hands back no result.
        ASSERT_EQ(1, load("BEAMBEM_PROPS\n 5\n"
                          " 1 11 12 0 2.0 0.3 0.3 1 2 3 4\n 0 0\n"
                          " 3 0 0 0 4.0 0.3 0.5 0 0 0 0\n 0 0\n"
                          " 4 0 0 0 1.0 0.3 0.3 0 0 0 0\n 0 0\n"
                          " 5 0 0 0 6.0 0.3 0.3 0 0 0 0\n 0 0\n"
                          " 7 0 0 0 8.0 0.3 0.3 0 0 0 0\n 0 0\n"
                          "GROUPS\n 2\n 10 2 2 'Kette'\n 3\n 1\n 20 1 1 'Einzeln'\n 5\n"
                          "NACHWEISPUNKTE\n" + points +
                          "EINWIRK\n 1\n 1 0 0 0 'G'\n"
                          "LOADCASES\n 4\n 11 0 1 0 'Eigengewicht'\n 12 0 0 0 'Leer'\n 13 0 -1 0 'Neg'\n"
                          " 14 0 1 0 ''\n"));
    }
    JobDir job;
};

TEST_F(Bridge, DesignPointsSortedAndMerged)
{
    load_standard();
    int32_t m = 4, unused = 0, cap = 10;
    double st[10] = {};
    ASSERT_EQ(4, Get_Member_Design_Points(m, unused, st, cap));
    EXPECT_DOUBLE_EQ(0.0, st[0]);
    EXPECT_DOUBLE_EQ(0.2, st[1]);
    EXPECT_DOUBLE_EQ(0.5, st[2]);  // 0.5003 merged into the first 0.5
    EXPECT_DOUBLE_EQ(1.0, st[3]);
    // The limit acts while the points are taken in file order, before they are sorted. The file
    // begins with 0.5 and 0.0, which fill both places, so the answer is 0.0 and 0.5 and not the
    // two smallest stations 0.0 and 0.2.
    cap = 2;
    ASSERT_EQ(2, Get_Member_Design_Points(m, unused, st, cap));
    EXPECT_DOUBLE_EQ(0.0, st[0]);
    EXPECT_DOUBLE_EQ(0.5, st[1]);
    cap = 0;
    EXPECT_EQ(0, Get_Member_Design_Points(m, unused, st, cap));
    m = 99;  // no member record
    cap = 10;
    EXPECT_EQ(0, Get_Member_Design_Points(m, unused, st, cap));
}

TEST_F(Bridge, MergeToleranceIsHalfAThousandth)
{
    // The point read first keeps its value; merged stations are not averaged. 0.3004 lies within
    // 0.0005 of the 0.3 already taken and is dropped, while 0.2994 lies outside and becomes a
    // station of its own.
    load_standard(" 0\n 3\n 4 0.3\n 4 0.3004\n 4 0.2994\n 0\n 0\n");
    int32_t m = 4, unused = 0, cap = 10;
    double st[10] = {};
    ASSERT_EQ(2, Get_Member_Design_Points(m, unused, st, cap));
    EXPECT_DOUBLE_EQ(0.2994, st[0]);  // 0.0006 below: kept
    EXPECT_DOUBLE_EQ(0.3, st[1]);     // 0.0004 above: merged
}

TEST_F(Bridge, NoDesignPointsAnswerZero)
{
    // The text has no NACHWEISPUNKTE section at all. The load still succeeds, and both queries
    // answer 0 for a member that does exist.
    ASSERT_EQ(1, load("BEAMBEM_PROPS\n 1\n 4 0 0 0 1.0 0.3 0.3 0 0 0 0\n 0 0\nGROUPS\n 0\n"));
    int32_t m = 4, unused = 0, cap = 10;
    double st[10] = {};
    EXPECT_EQ(0, Get_Member_Design_Points(m, unused, st, cap));
    EXPECT_EQ(0, Has_Member_Kind4_Point(m, unused, unused, cap));
}

TEST_F(Bridge, Kind4Points)
{
    load_standard();
    int32_t m = 7, u = 0, cap = 1;
    EXPECT_EQ(1, Has_Member_Kind4_Point(m, u, u, cap));
    // A capacity of 0 gives 0 even though member 7 has its point. Member 4 below gets 0 for
    // another reason: its points are all of kind 2.
    cap = 0;
    EXPECT_EQ(0, Has_Member_Kind4_Point(m, u, u, cap));
    m = 4;
    cap = 1;
    EXPECT_EQ(0, Has_Member_Kind4_Point(m, u, u, cap));
}

TEST_F(Bridge, LoadCaseNumbersAndBlankPaddedNames)
{
    load_standard();
    int32_t number = 14, index = 0;
    EXPECT_EQ(3, Get_LoadCase_Index(number));  // the line of action 0 counted
    // Load case 13 belongs to action -1 and gets no index. The counted lines are 11, 12 and 14,
    // which is why 14 has index 3.
    number = 13;
    EXPECT_EQ(0, Get_LoadCase_Index(number));
    index = 1;
    EXPECT_EQ(11, Get_LoadCase_Number(index));
    // Index 2 is the line of action 0: it takes up an index, so the cases behind it move on by
    // one, but no load case number is given out for it.
    index = 2;
    EXPECT_EQ(0, Get_LoadCase_Number(index));

    char field[101];
    // A mark right behind the 100 characters of the field, to show that the blank padding stops at
    // the field length and that no terminating zero is written after it.
    field[100] = '#';
    int32_t len = -5;
    index = 1;
    EXPECT_EQ(12, Get_LoadCase_Name(index, field, len, 100));
    EXPECT_EQ(12, len);
    EXPECT_EQ("Eigengewicht" + std::string(88, ' '), std::string(field, 100));
    EXPECT_EQ('#', field[100]);
    // Cut to the field, and the length says so.
    char small[6] = "#####";
    EXPECT_EQ(5, Get_LoadCase_Name(index, small, len, 5));
    EXPECT_EQ(5, len);
    EXPECT_EQ("Eigen", std::string(small, 5));
    // Unknown index and empty name: a blank field, length 1.
    for (int32_t i : {2, 3, 99}) {
        // Filled with 'x' so that a character left unwritten would show. Index 2 is the line of
        // action 0, whose name 'Leer' is not handed out; index 3 is load case 14 with its empty
        // name; 99 lies beyond the list.
        std::memset(field, 'x', 100);
        EXPECT_EQ(1, Get_LoadCase_Name(i, field, len, 100)) << i;
        EXPECT_EQ(1, len);
        EXPECT_EQ(std::string(100, ' '), std::string(field, 100));
    }
}

TEST_F(Bridge, CountsMembersGroupsAndDesignOrder)
{
    load_standard();
    int32_t counts[4] = {};
    EXPECT_EQ(1, Get_Design_Data_Counts(counts));
    EXPECT_EQ(5, counts[0]);
    EXPECT_EQ(2, counts[1]);
    EXPECT_EQ(6, counts[2]);  // five points of kind 2, one of kind 4
    // Of the four load case lines only 11 and 14 count here, those with a positive action.
    EXPECT_EQ(2, counts[3]);

    // Order: 3, 1 (group 10), 5 (group 20), then 4, 7; list positions 1-based.
    const int positions[] = {2, 1, 4, 3, 5};
    for (int32_t o = 1; o <= 5; ++o) EXPECT_EQ(positions[o - 1], Get_Member_By_Order(o)) << o;
    // Valid orders run from 1 to the number of members; on both sides of that range the answer is
    // -1, since 0 could be mistaken for a position.
    for (int32_t o : {0, 6, -1}) EXPECT_EQ(-1, Get_Member_By_Order(o)) << o;

    int32_t m = 1, ints[6] = {};
    double reals[8] = {};
    char name[8];
    int32_t len = 0;
    ASSERT_EQ(1, Get_Member_Props(m, ints, reals, name, len, 8));
    const int32_t want_ints[6] = {1, 10, 11, 12, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(want_ints[k], ints[k]) << k;
    // Length, group position, thickness at start and end, then the four reals of the member line.
    // The group position is 4.0 because member 3, 4.0 long, stands before member 1 in the chained
    // group 10.
    const double want_reals[8] = {2.0, 4.0, 0.3, 0.3, 1, 2, 3, 4};
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(want_reals[k], reals[k]) << k;
    EXPECT_EQ(1, len);
    EXPECT_EQ(std::string(8, ' '), std::string(name, 8));
    m = 4;
    ASSERT_EQ(1, Get_Member_Props(m, ints, reals, name, len, 8));
    // Member 4 is in no group, which is told by -1 in place of a group number.
    EXPECT_EQ(-1, ints[1]);
    m = 3;
    ASSERT_EQ(1, Get_Member_Props(m, ints, reals, name, len, 8));
    EXPECT_EQ(1, ints[5]);  // varies
    m = 2;
    EXPECT_EQ(0, Get_Member_Props(m, ints, reals, name, len, 8));

    int32_t g = 10, info[3] = {}, u = 0;
    char gname[20];
    ASSERT_EQ(1, Get_Group_Info(g, info, u, gname, len, 20));
    EXPECT_EQ(10, info[0]);
    EXPECT_EQ(2, info[1]);
    EXPECT_EQ(2, info[2]);
    EXPECT_EQ(5, len);
    EXPECT_EQ("Kette" + std::string(15, ' '), std::string(gname, 20));
    g = 30;
    EXPECT_EQ(0, Get_Group_Info(g, info, u, gname, len, 20));
}

TEST_F(Bridge, NothingLoadedAnswersNotFound)
{
    // Without a member section the read fails, so the store stays empty for all queries below.
    EXPECT_EQ(0, load("GROUPS\n 0\n"));
    int32_t counts[4] = {7, 7, 7, 7};
    EXPECT_EQ(0, Get_Design_Data_Counts(counts));
    // On failure the caller's array is left as it was, so the return value has to be tested before
    // the counts are used.
    EXPECT_EQ(7, counts[0]);
    int32_t one = 1, u = 0, cap = 10;
    double st[10];
    EXPECT_EQ(-1, Get_Member_By_Order(one));
    EXPECT_EQ(0, Get_Member_Design_Points(one, u, st, cap));
    EXPECT_EQ(0, Get_LoadCase_Index(one));
    EXPECT_EQ(0, Get_LoadCase_Number(one));
    char name[4];
    int32_t len = 0, ints[6];
    double reals[8];
    // The name query differs from the others: even without data it gives the blank field of length
    // 1, not 0.
    EXPECT_EQ(1, Get_LoadCase_Name(one, name, len, 4));
    EXPECT_EQ(0, Get_Member_Props(one, ints, reals, name, len, 4));
    EXPECT_EQ(0, Get_Group_Info(one, ints, u, name, len, 4));
}

// ---- Member parameter record ----------------------------------------------

struct TestMember {
    // A member built by hand, without an input file. It belongs to no group, so its group position
    // stays 0, and its thickness runs from 0.30 to 0.50 over a length of 4.0, so the section value
    // depends on the station. The parameter block is allocated here and freed by the destructor.
    BeamBemProps m{};
    TestMember(int kind, int nInt, int nDouble)
    {
        m.number = 1;
        m.design_kind = kind;
        m.length = 4.0;
        m.start_value = 0.30;
        m.end_value = 0.50;
        m.varies = 1;
        Init_BeamBem_Param_Block(&m.params, nInt, nDouble, 0);
    }
    ~TestMember() { Free_BeamBem_Param_Block(&m.params); }
};

TEST_F(Bridge, OptionWordOfDesignKind1)
{
    TestMember t(1, 7, 0);
    const int32_t ints[7] = {3, 1, 1, 1, 0, 0, 1};
    std::memcpy(t.m.params.ints, ints, sizeof ints);
    MemberCheckParams* rec = nullptr;
    // No file is read here, so the version is set by hand. It has to fit the block: design kind 1
    // has seven integers from version 2.0 on and four before.
    Get_Design_Data_Store()->version = 2.0f;
    EXPECT_EQ(940, Build_Member_Check_Params(&t.m, &rec, 0.5));
    ASSERT_NE(nullptr, rec);
    EXPECT_EQ(2, MCP_Int(rec, 0));
    EXPECT_EQ(5, MCP_Int(rec, 3));
    EXPECT_EQ(1, MCP_Int(rec, 4));
    EXPECT_EQ(3, MCP_Int(rec, 10));
    // The first integer goes to word 10 as it is, and the switches are gathered as bits in word
    // 11. In the older block below the second and third integers are 0, and the bits 4 and 8 are
    // gone.
    EXPECT_EQ(4 + 8 + 0x10 + 0x100000, MCP_Int(rec, 11));
    EXPECT_FLOAT_EQ(40.0f, MCP_Float(rec, 100));  // (0.5 * 0.3 + 0.5 * 0.5) * 100

    TestMember old(1, 4, 0);
    const int32_t old_ints[4] = {2, 0, 0, 1};
    std::memcpy(old.m.params.ints, old_ints, sizeof old_ints);
    Get_Design_Data_Store()->version = 1.0f;
    Build_Member_Check_Params(&old.m, &rec, 0.0);
    EXPECT_EQ(2, MCP_Int(rec, 10));
    EXPECT_EQ(0x10 + 0x100000, MCP_Int(rec, 11));
    EXPECT_FLOAT_EQ(30.0f, MCP_Float(rec, 100));

    TestMember other(5, 0, 0);
    // A design kind without a record of its own gets -1 in word 0, and the option word of the
    // member before it does not linger.
    Build_Member_Check_Params(&other.m, &rec, 0.0);
    EXPECT_EQ(-1, MCP_Int(rec, 0));
    EXPECT_EQ(0, MCP_Int(rec, 11));
}

// Design kind 2, mode 1: angle 1 = atan2(D11, D10 - x), x = group position +
// s * length.
TEST_F(Bridge, AnglesOfDesignKind2)
{
    TestMember t(2, 77, 110);
    // The third integer is the mode that selects how the angles are formed. D5, D10, D11 and D40
    // count from 1, so they are doubles[4], [9], [10] and [39].
    t.m.params.ints[2] = 1;
    t.m.params.ints[76] = 76;
    t.m.params.doubles[9] = 10.0;
    t.m.params.doubles[10] = 0.0;
    t.m.params.doubles[109] = 1.25;
    MemberCheckParams* rec = nullptr;
    Build_Member_Check_Params(&t.m, &rec, 0.5);
    EXPECT_EQ(3, MCP_Int(rec, 0));
    EXPECT_FLOAT_EQ(0.0f, MCP_Float(rec, 101));  // atan2(0, 8)
    EXPECT_FLOAT_EQ(90.0f, MCP_Float(rec, 102));
    // The last integer and the last real of the block show where both ranges end: 10 + 76 = 86 for
    // the integers, 110 + 109 = 219 for the reals, which are stored in single precision.
    EXPECT_EQ(76, MCP_Int(rec, 86));
    EXPECT_FLOAT_EQ(1.25f, MCP_Float(rec, 219));

    TestMember u(2, 77, 110);
    u.m.params.ints[2] = 1;
    u.m.params.doubles[9] = 2.0;
    u.m.params.doubles[10] = 2.0;
    // The same station as before but another member, so the record is built anew. x is 0.5 * 4 =
    // 2, which makes D10 - x zero; atan2 still gives 90 degrees where a plain quotient would
    // divide by zero.
    Build_Member_Check_Params(&u.m, &rec, 0.5);
    EXPECT_FLOAT_EQ(90.0f, MCP_Float(rec, 101));  // atan2(2, 0)
    EXPECT_FLOAT_EQ(90.0f, MCP_Float(rec, 103));

    // Mode 3: angle 2 = atan2(D11, D10 - x) - D5, +360 below 0, -180 above 180.
    TestMember w(2, 77, 110);
    w.m.params.ints[2] = 3;
    w.m.params.doubles[4] = 30.0;
    w.m.params.doubles[9] = 0.0;
    w.m.params.doubles[10] = -1.0;  // x = 0 at s = 0: atan2(-1, 0) = -90
    Build_Member_Check_Params(&w.m, &rec, 0.0);
    EXPECT_FLOAT_EQ(30.0f, MCP_Float(rec, 101));
    EXPECT_FLOAT_EQ(60.0f, MCP_Float(rec, 102));  // -120 + 360 = 240, - 180
    // Mode 2: the angles from D5 and D40.
    w.m.params.ints[2] = 2;
    w.m.params.doubles[39] = 45.0;
    // The mode was changed inside a member whose record is already built for station 0. Without
    // the reset the old record would be handed out again and the new mode would not show.
    Reset_Design_Bridge();
    Build_Member_Check_Params(&w.m, &rec, 0.0);
    EXPECT_FLOAT_EQ(45.0f, MCP_Float(rec, 104));
}

// The record of the last member is handed out unchanged for the same
// station; a member whose angle follows the station gets it at every
// station even when its section value does not vary.
TEST_F(Bridge, RecordReuseAndStationDependentAngles)
{
    TestMember t(2, 77, 110);
    t.m.varies = 0;
    t.m.end_value = t.m.start_value;
    t.m.params.ints[2] = 1;
    t.m.params.doubles[9] = 10.0;
    t.m.params.doubles[10] = 2.0;
    MemberCheckParams* rec = nullptr;
    Build_Member_Check_Params(&t.m, &rec, 0.0);
    EXPECT_NEAR(std::atan2(2.0, 10.0) * DEG, MCP_Float(rec, 101), 1e-4);
    rec->w[230] = 12345;  // marks the record: not rebuilt for the same station
    Build_Member_Check_Params(&t.m, &rec, 0.0);
    EXPECT_EQ(12345, rec->w[230]);
    // At the end of the member x is 1.0 * 4 = 4, so D10 - x falls from 10 to 6 and the angle grows
    // from about 11.3 to about 18.4 degrees.
    Build_Member_Check_Params(&t.m, &rec, 1.0);
    EXPECT_NEAR(std::atan2(2.0, 6.0) * DEG, MCP_Float(rec, 101), 1e-4);
    EXPECT_EQ(12345, rec->w[230]);  // only the station words were rebuilt

    // Mode 0 without varying section: nothing depends on the station.
    t.m.params.ints[2] = 0;
    t.m.params.doubles[4] = 15.0;
    // Needed again because the parameters changed under the same member. The next call builds the
    // record, the mark is set after it, and the call at 0.7 must then leave the mark alone.
    Reset_Design_Bridge();
    Build_Member_Check_Params(&t.m, &rec, 0.0);
    rec->w[230] = 777;
    Build_Member_Check_Params(&t.m, &rec, 0.7);
    EXPECT_EQ(777, rec->w[230]);
    EXPECT_FLOAT_EQ(15.0f, MCP_Float(rec, 101));
}

// ---- Design-point table ------------------------------------------------------

TEST_F(Bridge, MembersAndStationsInTheDesignPointTable)
{
    load_standard();
    ASSERT_EQ(1, Init_Design_Point_Table());
    const NachweispunktArt* kind = Find_Nachweispunkt_Art(1);
    ASSERT_NE(nullptr, kind);
    EXPECT_STREQ("NOXA-Staebe", kind->name);
    EXPECT_EQ(1, kind->dim);

    int32_t member = 3, slot = 0, unknown = 2;
    double origin = 0.0, scale = 1.0;
    // Slot 0 now stands for member 3. Member 2 has no record in the loaded data and is refused,
    // and a point can be added only to a slot that holds a member.
    ASSERT_EQ(1, Set_Member_Placement(member, slot, origin, scale));
    EXPECT_EQ(0, Set_Member_Placement(unknown, slot, origin, scale));
    int32_t p = 0;
    double station = 0.25;
    ASSERT_EQ(1, Add_Member_Design_Point(slot, p, station));
    int32_t free_slot = 7;
    EXPECT_EQ(0, Add_Member_Design_Point(free_slot, p, station));
    // Rows count from 0, unlike the positions of Get_Member_By_Order, which gives 2 for the same
    // member.
    EXPECT_EQ(1, kind->points[0].row);  // member 3 stands at list position 1
    EXPECT_DOUBLE_EQ(0.25, kind->points[0].global[0]);

    // The design run asks the kind's callback for the record of a point.
    void *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
    const float at = 0.5f;
    // The callback hands out three pointers into one record: its start, the reals from word 100 on
    // and the part from word 230 on.
    EXPECT_EQ(1, kind->callback(0, kind->points[0].row, &at, &p1, &p2, &p3, kind->slots[0].user));
    auto* rec = static_cast<const int32_t*>(p1);
    EXPECT_EQ(rec + 100, p2);
    EXPECT_EQ(rec + 230, p3);
    EXPECT_EQ(-1, rec[0]);  // member 3 has no design kind
    float v;
    // The record is an array of integers, so the bits of a real are copied into a float and not
    // read through a float pointer.
    std::memcpy(&v, rec + 100, sizeof v);
    EXPECT_FLOAT_EQ(40.0f, v);  // (0.5 * 0.3 + 0.5 * 0.5) * 100

    // Placement without station: the callback resets the record.
    int32_t slot2 = 1, member7 = 7;
    origin = -1.0;
    ASSERT_EQ(1, Set_Member_Placement(member7, slot2, origin, scale));
    // rec is not fetched again: the checks below read the new content through the old pointer, as
    // the callback fills the same record each time.
    EXPECT_EQ(1, kind->callback(0, kind->slots[1].row, &at, &p1, &p2, &p3, kind->slots[1].user));
    EXPECT_EQ(-1, rec[0]);
    EXPECT_EQ(5, rec[3]);
    EXPECT_EQ(0, rec[100]);

    // Position of a station: station * length + group position (member 3:
    // length 4, first in its chained group).
    int32_t slot1 = 1, out_member = 0;
    double s = 0.5, position = 0.0;
    // Here 0 means success, unlike the calls above. The first argument is a list position counted
    // from 0, not a slot of the table: 1 gives member 3, although slot 1 holds member 7.
    EXPECT_EQ(0, Get_Member_Station_Position(slot1, s, out_member, position));
    EXPECT_EQ(3, out_member);
    EXPECT_DOUBLE_EQ(2.0, position);
    int32_t none = 400;
    EXPECT_EQ(2000, Get_Member_Station_Position(none, s, out_member, position));
    EXPECT_EQ(-1, out_member);
    // For an unknown position the station itself comes back as the position, without length or
    // group offset.
    EXPECT_DOUBLE_EQ(0.5, position);

    // A new registration discards the old members and points.
    ASSERT_EQ(1, Init_Design_Point_Table());
    EXPECT_EQ(0, Find_Nachweispunkt_Art(1)->slot_count);
    // Slot 0 held member 3 before the new registration; now it is refused until a member is placed
    // there again.
    EXPECT_EQ(0, Add_Member_Design_Point(slot, p, station));
}

TEST_F(Bridge, TableGrowsAndRefusesBadSlots)
{
    NachweispunktArtDef def = {4, 2, "Flaechen", nullptr, nullptr};
    ASSERT_EQ(1, Init_Nachweispunkt_Tabellen(1, &def));
    EXPECT_EQ(0, Init_Nachweispunkt_Tabellen(1, nullptr));
    ASSERT_EQ(1, Init_Nachweispunkt_Tabellen(1, &def));
    const double origin[2] = {1.0, 2.0}, scale[2] = {10.0, 100.0}, local[2] = {0.5, 0.25};
    EXPECT_EQ(0, Set_Stab_Lage(5, 0, 0, origin, scale, nullptr));   // unknown kind
    EXPECT_EQ(0, Set_Stab_Lage(4, -1, 0, origin, scale, nullptr));
    EXPECT_EQ(0, Set_Stab_Lage(4, 0, -1, origin, scale, nullptr));
    // The largest int as a slot index: a table reaching it would need one slot more than an int
    // can count.
    EXPECT_EQ(0, Set_Stab_Lage(4, 2147483647, 0, origin, scale, nullptr));
    ASSERT_EQ(1, Set_Stab_Lage(4, 600, 9, origin, scale, nullptr));
    const NachweispunktArt* k = Find_Nachweispunkt_Art(4);
    // The table grows past the index asked for, here to 500 more than 600. The slots in between
    // exist but are marked free with row -1, so slot 599 takes no point although it lies inside
    // the table.
    EXPECT_EQ(1100, k->slot_count);
    EXPECT_EQ(-1, k->slots[599].row);
    EXPECT_EQ(0, Add_Stab_Nachweispunkt(4, 599, 0, local, nullptr));  // free slot
    EXPECT_EQ(0, Add_Stab_Nachweispunkt(4, 600, -1, local, nullptr));
    ASSERT_EQ(1, Add_Stab_Nachweispunkt(4, 600, 1500, local, nullptr));
    EXPECT_EQ(2500, k->point_count);
    EXPECT_EQ(-1, k->points[0].number);
    // Each coordinate is origin + scale * local: 1 + 10 * 0.5 = 6 and 2 + 100 * 0.25 = 27.
    EXPECT_DOUBLE_EQ(6.0, k->points[1500].global[0]);
    EXPECT_DOUBLE_EQ(27.0, k->points[1500].global[1]);
    int32_t row = 0;
    double global[2];
    // Gives the same position from the slot's placement without storing a point, together with the
    // row 9 set for the slot.
    ASSERT_EQ(1, Get_Stab_Punktlage(4, 600, local, &row, global, nullptr));
    EXPECT_EQ(9, row);
    EXPECT_DOUBLE_EQ(27.0, global[1]);
    // 1100 is the first index behind the grown table.
    EXPECT_EQ(0, Get_Stab_Punktlage(4, 1100, local, &row, global, nullptr));
    Free_Nachweispunkt_Tabellen();
    EXPECT_EQ(nullptr, Find_Nachweispunkt_Art(4));
}

}  // namespace
