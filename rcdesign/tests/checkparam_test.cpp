// Tests of the check-parameter accessors (every key of the three lists in
// every parameter set, the fixed answers) and of the concrete-class and
// steel-type maps with the application group of the host.
#include "rcdesign/checkparam.h"

#include <vector>

#include "platform/plat_os.h"
#include "platform/zudizarada.h"
#include "rctest.h"

namespace {

// Key, set-0 position and sets-4/21 position (-1: none), as the lists give
// them.
struct KeyRow {
    // Position -1 becomes an expected answer of 0 through Rows. Set 21 has no field of its own
    // because the tests hold it to the set 4 position, and sets 1 and 2 need none because there
    // the key itself is the position.
    int key, set0, set4;
};

// Key 35 is left out because sets 4 and 21 answer it with a fixed -1 instead of a row value. An
// entry without any position, such as key 77, must give 0 in sets 0, 4 and 21 but still 1077 in
// sets 1 and 2.
const KeyRow kInt[] = {
    {27, 13, 46}, {28, 14, 47}, {29, 15, 48}, {30, 16, 49}, {40, 20, 57}, {38, 37, 56}, {31, 22, 50},
    {32, 23, 51}, {33, -1, 52}, {36, 25, 54}, {34, 26, 53}, {79, 78, 55}, {42, -1, 59},
    {43, -1, 60}, {44, -1, 61}, {45, -1, 62}, {77, -1, -1}, {80, -1, 81}, {41, -1, 58},
    {84, -1, 83}, {85, -1, 86}, {63, -1, 64}, {65, -1, 66}, {67, -1, 68},
};

// Key numbers are local to a list: key 27 stands at 13 and 46 in the integer rows, but has no set
// 0 position and stands at 58 here. Entries must not be carried over from one table to another.
const KeyRow kReal[] = {
    {54, 53, 82}, {32, 21, 63}, {33, 22, 64}, {34, 23, 65}, {35, 24, 66}, {31, 25, 62},
    {51, 50, 80}, {28, 26, 59}, {27, -1, 58}, {36, -1, 67}, {37, -1, 68}, {38, -1, 69},
    {39, -1, 70}, {40, -1, 71}, {41, -1, 72}, {42, -1, 73}, {43, -1, 74}, {44, -1, 75},
    {45, -1, 76}, {46, -1, 77}, {47, -1, 78}, {48, -1, 79}, {52, -1, 81}, {56, -1, 83},
    {57, -1, 84}, {108, -1, 107}, {111, -1, 113}, {112, -1, 114}, {109, -1, 110}, {29, -1, 60},
    {30, -1, 61}, {115, -1, 119}, {116, -1, 117}, {85, -1, 86}, {88, -1, 89},
};

std::vector<KeyRow> real2_rows()
{
    std::vector<KeyRow> r = {
        {20, 17, 122}, {21, 18, 125}, {22, 19, 126}, {23, -1, 127}, {35, 25, 119}, {36, 26, 120},
        {37, 27, 121}, {38, 32, 123}, {40, 34, 128}, {60, 49, 157}, {61, 50, 158}, {62, 51, 159},
        {63, 52, 160}, {59, 53, 156}, {56, 54, 153}, {100, 99, 129}, {103, 102, 174}, {117, 116, 146},
        {57, -1, 154}, {58, -1, 155}, {101, -1, 130}, {104, -1, 175}, {106, -1, 176}, {107, -1, 131},
        {113, -1, 132}, {114, -1, 133}, {115, -1, 177}, {118, -1, -1}, {199, -1, 200},
        {203, -1, 204}, {206, -1, 207}, {209, -1, 202}, {148, -1, 149}, {212, -1, 214},
        {213, -1, 215}, {150, -1, 151}, {210, -1, 211}, {216, -1, 217}, {178, -1, 179},
        {134, -1, 135}, {136, -1, 137}, {138, -1, 139},
    };
    // Keys 86 to 98 lie in one unbroken run in sets 4 and 21, from position 161 to 173, so key 87
    // gives 161 + 1 = 162. None of them has a set 0 position.
    for (int k = 86; k <= 98; ++k) r.push_back({k, -1, 161 + (k - 86)});
    return r;
}

// Must stay above the largest key and position of the tables, at present 217, because sets 1 and 2
// are compared with row[key] directly.
const int kRow = 260;

// Each element tells its own index, so a wrong answer shows which position was read: 1046 is
// ints[46] and 58.25 is reals[58]. No element is 0, which keeps the answer for a missing key
// distinct from a real read.
struct Rows {
    int32_t ints[kRow];
    float reals[kRow];
    Rows()
    {
        for (int i = 0; i < kRow; ++i) {
            ints[i] = 1000 + i;
            // A quarter is exact in binary, so these floats widen to double without rounding and
            // can be compared with decimal literals.
            reals[i] = static_cast<float>(i) + 0.25f;
        }
    }
    double real(int p) const { return p < 0 ? 0.0 : reals[p]; }
    int integer(int p) const { return p < 0 ? 0 : ints[p]; }
};

class CheckParams : public RcTest {};

} // namespace

TEST_F(CheckParams, IntegerKeysInEverySet)
{
    Rows r;
    for (const KeyRow& k : kInt) {
        EXPECT_EQ(Get_Check_Param_Int(r.ints, 0, k.key), r.integer(k.set0)) << k.key;
        EXPECT_EQ(Get_Check_Param_Int(r.ints, 4, k.key), r.integer(k.set4)) << k.key;
        EXPECT_EQ(Get_Check_Param_Int(r.ints, 21, k.key), r.integer(k.set4)) << k.key;
        EXPECT_EQ(Get_Check_Param_Int(r.ints, 1, k.key), r.ints[k.key]) << k.key;
        EXPECT_EQ(Get_Check_Param_Int(r.ints, 2, k.key), r.ints[k.key]) << k.key;
        // Set 3 answers 0 even for keys that every other set knows.
        EXPECT_EQ(Get_Check_Param_Int(r.ints, 3, k.key), 0) << k.key;
    }
    // Key 35: fixed -1 in the Eurocode sets, position 24 in set 0.
    EXPECT_EQ(Get_Check_Param_Int(r.ints, 21, 35), -1);
    EXPECT_EQ(Get_Check_Param_Int(r.ints, 4, 35), -1);
    EXPECT_EQ(Get_Check_Param_Int(r.ints, 0, 35), r.ints[24]);
    EXPECT_EQ(Get_Check_Param_Int(r.ints, 1, 35), r.ints[35]);
    // Key 27 (concrete class): row[13] in set 0, row[46] in set 4.
    EXPECT_EQ(Get_Check_Param_Int(r.ints, 0, 27), 1013);
    EXPECT_EQ(Get_Check_Param_Int(r.ints, 4, 27), 1046);
    // Unknown keys, negative keys and a null row answer 0.
    for (int set : {0, 4, 21}) EXPECT_EQ(Get_Check_Param_Int(r.ints, set, 60), 0);
    // Sets 1 and 2 are included because a negative key used as a position there would read in
    // front of the row.
    for (int set : {0, 1, 2, 4, 21}) EXPECT_EQ(Get_Check_Param_Int(r.ints, set, -1), 0) << set;
    EXPECT_EQ(Get_Check_Param_Int(nullptr, 1, 27), 0);
    // The null row is decided before the fixed answer: key 35 in set 21 gives 0 here, not -1.
    EXPECT_EQ(Get_Check_Param_Int(nullptr, 21, 35), 0);
}

TEST_F(CheckParams, RealKeysInEverySet)
{
    Rows r;
    for (const KeyRow& k : kReal) {
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, 0, k.key), r.real(k.set0)) << k.key;
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, 4, k.key), r.real(k.set4)) << k.key;
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, 21, k.key), r.real(k.set4)) << k.key;
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, 2, k.key), r.reals[k.key]) << k.key;
    }
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, 0, 27), 0.0);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, 4, 27), 58.25);
    for (int set : {0, 4, 21}) EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, set, 60), 0.0) << set;
    // Key 60 is in no real list, yet sets 1 and 2 return row[60] = 60.25, since they use the key
    // as position without asking a list.
    for (int set : {1, 2}) EXPECT_DOUBLE_EQ(Get_Check_Param_Real(r.reals, set, 60), 60.25) << set;
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real(nullptr, 1, 27), 0.0);
    // The row holds floats: 0.1f comes back widened, not as 0.1.
    float row[kRow] = {};
    row[58] = 0.1f;
    EXPECT_EQ(Get_Check_Param_Real(row, 4, 27), static_cast<double>(0.1f));
}

TEST_F(CheckParams, SecondRealListAndFixedAnswers)
{
    Rows r;
    for (const KeyRow& k : real2_rows()) {
        // The table gives key 87 no set 0 position, which would mean 0, but set 0 answers it with
        // the constant 1.0.
        if (k.key != 87) {   // fixed answer below
            EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 0, k.key), r.real(k.set0)) << k.key;
        }
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 4, k.key), r.real(k.set4)) << k.key;
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 21, k.key), r.real(k.set4)) << k.key;
        EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 1, k.key), r.reals[k.key]) << k.key;
    }
    // Fixed answers come before the lists.
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 4, 39), -1.1);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 21, 39), -1.1);
    // The constant -1.1 for key 39 belongs to sets 4 and 21; set 0 reads row[33]. Key 55 is the
    // other way round, with a constant in set 0 and row[152] in set 4.
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 0, 39), 33.25);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 0, 55), 2200.0);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 4, 55), 152.25);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 0, 87), 1.0);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 21, 87), 162.25);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 1, 55), 55.25);
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(r.reals, 4, 999), 0.0);
    // As with the integers, a null row wins over the constant, so 0 comes back instead of 2200.
    EXPECT_DOUBLE_EQ(Get_Check_Param_Real2(nullptr, 0, 55), 0.0);
}

TEST_F(CheckParams, ConcreteClassMap)
{
    struct Case {
        int choice, family, index, light;
    } cases[] = {
        {25, 1, 8, 1},  {40, 1, 30, 0}, {7, 0, 1, 0},   {3, 0, 3, 0},  {-1, 0, 1, 0},  {5, 1, 5, 0},
        {6, 1, 5, 0},   {20, 1, 19, 0}, {21, 1, 21, 0}, {22, 1, 5, 1}, {32, 1, 15, 1}, {33, 1, 33, 0},
        {34, 1, 30, 0}, {-3, 1, -3, 0}, {4, 4, 4, 0},   {6, 4, 5, 0},  {20, 4, 19, 0}, {21, 4, 21, 0},
        {22, 4, 30, 0}, {25, 4, 30, 0},
    };
    for (const Case& c : cases) {
        // The start value 7 is neither of the two expected flags, so a call that leaves the flag
        // unwritten is noticed.
        int32_t light = 7;
        EXPECT_EQ(Map_Concrete_Class(c.choice, c.family, &light), c.index) << c.choice << "/" << c.family;
        EXPECT_EQ(light, c.light) << c.choice << "/" << c.family;
    }
    EXPECT_EQ(Map_Concrete_Class(25, 1, nullptr), 8);
    // The inverse map finds a choice that maps back.
    EXPECT_EQ(Unmap_Concrete_Class(8, 1, 1), 25);
    // Several choices can share an index, and the inverse settles on one of them: 34 and 40 both
    // map to 30 in family 1 and 34 is expected, 5 and 6 both map to 5 and 6 is expected.
    EXPECT_EQ(Unmap_Concrete_Class(30, 1, 0), 34);
    EXPECT_EQ(Unmap_Concrete_Class(5, 1, 0), 6);
    EXPECT_EQ(Unmap_Concrete_Class(30, 4, 0), 22);
    EXPECT_EQ(Unmap_Concrete_Class(20, 1, 1), -1);
    for (int family : {0, 1, 4})
        for (int index = 0; index <= 30; ++index)
            for (int light = 0; light <= 1; ++light) {
                const int c = Unmap_Concrete_Class(index, family, light);
                // Index and flag pairs without a choice answer -1 and are passed over; the round
                // trip is checked for the pairs that have one.
                if (c < 0) continue;
                int32_t l = 0;
                EXPECT_EQ(Map_Concrete_Class(c, family, &l), index);
                EXPECT_EQ(l, light);
            }
}

TEST_F(CheckParams, SteelTypeMapAndApplicationGroup)
{
    // Must come before the first plat_curob_set_application_number, as it checks the number the
    // test starts with.
    EXPECT_EQ(CurOb_Application_Number(), 0);
    EXPECT_FALSE(Is_Application_Group());
    EXPECT_EQ(Map_Steel_Type(4, 1), 13);
    struct Case {
        // The two columns differ only for types 4, 5, 7 and 9 of family 1. Type 4, for example,
        // gives 13 outside the group and 7 inside, while type 7 gives 7 outside and 13 inside.
        int t, family, outside, inside;   // without and with an application group
    } cases[] = {
        {0, 1, 0, 0},   {1, 1, 1, 1},   {2, 1, 3, 3}, {3, 1, 3, 3},   {4, 1, 13, 7}, {5, 1, 5, 9},
        {7, 1, 7, 13},  {9, 1, 9, 6},   {6, 1, 6, 6}, {12, 1, 12, 12}, {0, 0, 0, 0}, {2, 0, 2, 2},
        {3, 0, 2, 2},   {-1, 0, 2, 2},  {2, 4, 3, 3}, {4, 4, 13, 13},  {5, 4, 5, 5},
    };
    for (const Case& c : cases) {
        plat_curob_set_application_number(0);
        EXPECT_EQ(Map_Steel_Type(c.t, c.family), c.outside) << c.t << "/" << c.family;
        plat_curob_set_application_number(50);
        EXPECT_EQ(Map_Steel_Type(c.t, c.family), c.inside) << c.t << "/" << c.family;
    }
    for (int n : {32, 50, 56, 58}) {
        plat_curob_set_application_number(n);
        EXPECT_TRUE(Is_Application_Group()) << n;
    }
    for (int n : {0, 31, 103, 125, 242}) {
        plat_curob_set_application_number(n);
        EXPECT_FALSE(Is_Application_Group()) << n;
    }
    // The inverse depends on the host number too, so it is set before each group of checks: type 4
    // is found from 13 with number 0, but from 7 with number 58.
    plat_curob_set_application_number(0);
    EXPECT_EQ(Unmap_Steel_Type(13, 1), 4);
    // Types 2 and 3 both map to 3 in family 1; the inverse answers the lower one.
    EXPECT_EQ(Unmap_Steel_Type(3, 1), 2);
    plat_curob_set_application_number(58);
    EXPECT_EQ(Unmap_Steel_Type(7, 1), 4);
    EXPECT_EQ(Unmap_Steel_Type(9, 1), 5);
    EXPECT_EQ(Unmap_Steel_Type(2, 0), 2);
    EXPECT_EQ(Unmap_Steel_Type(99, 1), -1);
}
