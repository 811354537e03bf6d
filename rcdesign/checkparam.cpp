// Key lists of the check-parameter accessors and the class and type maps.
#include "rcdesign/checkparam.h"

#include "platform/zudizarada.h"
#include "rcdesign/checkcode.h"

namespace {

// One entry of a key list: the key (-1 for an entry that holds no key), its
// position in the set-0 layout and in the layout of sets 4 and 21 (-1: the
// set has no such parameter). Set-0 positions beyond set0Count do not exist.
struct KeyEntry {
    int key;
    int set0;
    int set4;
};

struct KeyList {
    const KeyEntry* entries;
    int count;
    int set0Count;          // entries covered by the set-0 list
};

const KeyEntry kIntKeys[] = {
    {27, 13, 46}, {28, 14, 47}, {29, 15, 48}, {30, 16, 49}, {-1, 17, -1}, {-1, 18, -1},
    {-1, 19, -1}, {40, 20, 57}, {-1, 21, -1}, {38, 37, 56}, {31, 22, 50}, {32, 23, 51},
    {33, -1, 52}, {35, 24, -1}, {36, 25, 54}, {34, 26, 53}, {79, 78, 55},
    // set-0 list ends here
    {42, -1, 59}, {43, -1, 60}, {44, -1, 61}, {45, -1, 62}, {77, -1, -1}, {80, -1, 81},
    {41, -1, 58}, {84, -1, 83}, {85, -1, 86}, {63, -1, 64}, {65, -1, 66}, {67, -1, 68},
    {-1, -1, -1},
};

const KeyEntry kRealKeys[] = {
    {54, 53, 82}, {32, 21, 63}, {33, 22, 64}, {34, 23, 65}, {35, 24, 66}, {31, 25, 62},
    {51, 50, 80}, {28, 26, 59},
    // set-0 list ends here
    {27, -1, 58}, {36, -1, 67}, {37, -1, 68}, {38, -1, 69}, {39, -1, 70}, {40, -1, 71},
    {41, -1, 72}, {42, -1, 73}, {43, -1, 74}, {44, -1, 75}, {45, -1, 76}, {46, -1, 77},
    {47, -1, 78}, {48, -1, 79}, {52, -1, 81}, {56, -1, 83}, {57, -1, 84}, {108, -1, 107},
    {111, -1, 113}, {112, -1, 114}, {109, -1, 110}, {29, -1, 60}, {30, -1, 61},
    {115, -1, 119}, {116, -1, 117}, {85, -1, 86}, {88, -1, 89},
};

const KeyEntry kReal2Keys[] = {
    {20, 17, 122}, {21, 18, 125}, {22, 19, 126}, {23, -1, 127},
    {35, 25, 119}, {36, 26, 120}, {37, 27, 121},
    {-1, 28, -1}, {-1, 29, -1}, {-1, 30, -1}, {-1, 31, -1},
    {38, 32, 123}, {39, 33, -1}, {40, 34, 128},
    {60, 49, 157}, {61, 50, 158}, {62, 51, 159}, {63, 52, 160}, {59, 53, 156}, {56, 54, 153},
    {100, 99, 129}, {103, 102, 174}, {117, 116, 146},
    // set-0 list ends here
    {55, -1, 152}, {57, -1, 154}, {58, -1, 155},
    {86, -1, 161}, {87, -1, 162}, {88, -1, 163}, {89, -1, 164}, {90, -1, 165}, {91, -1, 166},
    {92, -1, 167}, {93, -1, 168}, {94, -1, 169}, {95, -1, 170}, {96, -1, 171}, {97, -1, 172},
    {98, -1, 173},
    {101, -1, 130}, {104, -1, 175}, {106, -1, 176}, {107, -1, 131}, {113, -1, 132},
    {114, -1, 133}, {115, -1, 177}, {118, -1, -1},
    {199, -1, 200}, {203, -1, 204}, {206, -1, 207}, {209, -1, 202}, {148, -1, 149},
    {212, -1, 214}, {213, -1, 215}, {150, -1, 151}, {210, -1, 211}, {216, -1, 217},
    {178, -1, 179}, {134, -1, 135}, {136, -1, 137}, {138, -1, 139},
};

template <int N>
constexpr KeyList make_list(const KeyEntry (&entries)[N], int set0Count)
{
    return {entries, N, set0Count};
}

const KeyList kIntList = make_list(kIntKeys, 17);
const KeyList kRealList = make_list(kRealKeys, 8);
const KeyList kReal2List = make_list(kReal2Keys, 23);

// Position of the key in the row of the set; -1 when the set has none.
// Sets 1 and 2 read the row at the key itself.
int position_of(const KeyList& list, int paramSet, int key)
{
    // No parameter has a negative number (the list's empty entries hold -1).
    if (key < 0) return -1;
    if (paramSet == PARAM_SET_DIN1045_1 || paramSet == PARAM_SET_FB102) return key;
    for (int i = 0; i < list.count; ++i) {
        if (list.entries[i].key != key) continue;
        if (Eurocode_Norm_Code(paramSet)) return list.entries[i].set4;
        if (paramSet == PARAM_SET_DIN1045) return i < list.set0Count ? list.entries[i].set0 : -1;
        return -1;
    }
    return -1;
}

} // namespace

int Get_Check_Param_Int(const int32_t* row, int paramSet, int key)
{
    if (!row) return 0;
    if (Eurocode_Norm_Code(paramSet) && key == 35) return -1;
    const int p = position_of(kIntList, paramSet, key);
    return p < 0 ? 0 : row[p];
}

double Get_Check_Param_Real(const float* row, int paramSet, int key)
{
    if (!row) return 0.0;
    const int p = position_of(kRealList, paramSet, key);
    return p < 0 ? 0.0 : static_cast<double>(row[p]);
}

double Get_Check_Param_Real2(const float* row, int paramSet, int key)
{
    if (!row) return 0.0;
    if (Eurocode_Norm_Code(paramSet) && key == 39) return -1.1;
    if (paramSet == PARAM_SET_DIN1045 && key == 55) return 2200.0;
    if (paramSet == PARAM_SET_DIN1045 && key == 87) return 1.0;
    const int p = position_of(kReal2List, paramSet, key);
    return p < 0 ? 0.0 : static_cast<double>(row[p]);
}

double Crack_Age_Factor_Restraint(double param51) { return param51 < 0.001 ? 1.0 : param51; }

double Crack_Age_Factor_Load(double param51, double param85)
{
    const double restraint = Crack_Age_Factor_Restraint(param51);
    return param85 > restraint ? param85 : restraint;
}

int Map_Concrete_Class(int a, int ruleFamily, int32_t* lightweight)
{
    if (lightweight) *lightweight = 0;
    if (a >= 0 && a <= 4) return a;
    switch (ruleFamily) {
    case RULE_FAMILY_DIN1045:
        return 1;
    case RULE_FAMILY_CURRENT:
        if (a >= 6 && a <= 20) return a - 1;
        if (a >= 22 && a <= 32) {
            if (lightweight) *lightweight = 1;
            return a - 17;
        }
        if (a > 33) return 30;
        return a;
    case RULE_FAMILY_BRIDGE:
        if (a >= 6 && a <= 20) return a - 1;
        if (a > 21) return 30;
        return a;
    default:
        return a;
    }
}

bool Is_Application_Group()
{
    const int n = CurOb_Application_Number();
    return n == 32 || n == 50 || n == 56 || n == 58;
}

int Map_Steel_Type(int t, int ruleFamily)
{
    switch (ruleFamily) {
    case RULE_FAMILY_DIN1045:
        return t >= 0 && t <= 2 ? t : 2;
    case RULE_FAMILY_CURRENT:
        if (t == 0 || t == 1) return t;
        if (t == 2) return 3;
        if (Is_Application_Group()) {
            if (t == 4) return 7;
            if (t == 5) return 9;
            if (t == 7) return 13;
            if (t == 9) return 6;
        } else if (t == 4) {
            return 13;
        }
        return t;
    case RULE_FAMILY_BRIDGE:
        if (t == 0 || t == 1) return t;
        if (t == 2) return 3;
        if (t == 4) return 13;
        return t;
    default:
        return t;
    }
}

// Choices in the order of the map's rules: the ranges of the rules first,
// then the values the maps pass through.
static const int kConcreteChoiceOrder[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                           15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29,
                                           30, 31, 32, 34, 5,  21, 33};

int Unmap_Concrete_Class(int classIndex, int ruleFamily, int lightweight)
{
    for (int c : kConcreteChoiceOrder) {
        int32_t light = 0;
        if (Map_Concrete_Class(c, ruleFamily, &light) == classIndex && (light != 0) == (lightweight != 0))
            return c;
    }
    return -1;
}

int Unmap_Steel_Type(int steelIndex, int ruleFamily)
{
    for (int t = 0; t <= 15; ++t)
        if (Map_Steel_Type(t, ruleFamily) == steelIndex) return t;
    return -1;
}
