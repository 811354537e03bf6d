// Tests of the check codes: the decoding table over every code, the sets
// derived from the family, the numbering of the factor block, the annex
// block by double position and the once-per-run read of the project's annex.
#include "rcdesign/checkcode.h"

#include <cstdio>
#include <set>

#include "nad/nadec2.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "rctest.h"

namespace {

// Expected decoding of one code, from the table of the norm families.
struct Expected {
    // The members follow the order of the brace lists below, so a change of order here has to be
    // made there too.
    int kind, result, bridge, ec2, en2, paramSet, family;
};

// A second, independent statement of the table to compare the decoder with. The tens digit picks
// the norm family and the units digit the kind; 71, 72, 81 and 82 are single codes with kinds 11
// and 17.
Expected expected_for(int code)
{
    const std::set<int> old{1, 2, 3, 7, 8, 9};
    // The units 0 and 6 exist in no family. The next set drops 5 as well, so 35 decodes to kind 5
    // but 65 and 95 decode to nothing.
    const std::set<int> units{1, 2, 3, 4, 5, 7, 8, 9};
    const std::set<int> unitsNoWater{1, 2, 3, 4, 7, 8, 9};
    // The old codes keep their number as the kind but give result 0, which is how they differ from
    // 31 and the like.
    if (old.count(code)) return {code, 0, 0, 0, 0, 0, 0};
    if (code >= 30 && code < 40 && units.count(code - 30)) return {code - 30, 1, 0, 0, 0, 1, 1};
    if (code >= 40 && code < 50 && units.count(code - 40)) return {code - 40, 1, 0, 1, 0, 4, 1};
    if (code >= 60 && code < 70 && unitsNoWater.count(code - 60)) return {code - 60, 1, 1, 0, 0, 2, 4};
    if (code == 71) return {11, 1, 0, 0, 0, 1, 1};
    if (code == 72) return {17, 1, 0, 0, 0, 1, 1};
    if (code == 81) return {11, 1, 0, 1, 0, 4, 1};
    if (code == 82) return {17, 1, 0, 1, 0, 4, 1};
    if (code >= 90 && code < 100 && unitsNoWater.count(code - 90)) return {code - 90, 1, 0, 0, 1, 21, 4};
    // An unknown code becomes kind 0 with all flags cleared; it does not keep its number.
    return {0, 0, 0, 0, 0, 0, 0};
}

} // namespace

TEST(CheckCodes, DecodingTableOverEveryCode)
{
    std::vector<int> codes;
    for (int c = 0; c <= 99; ++c) codes.push_back(c);
    // Values outside 0 to 99 must decode to nothing. 261 and 211 guard against looking at the last
    // two digits only, since 61 is a valid code.
    codes.insert(codes.end(), {-5, 150, 211, 261, -2147483647});
    for (int code : codes) {
        const Expected e = expected_for(code);
        // The flags start at 7, so the checks also show that the decoder writes each of them,
        // including for unknown codes.
        int32_t c = code, bridge = 7, ec2 = 7, reserved = 7, en2 = 7;
        // The first argument is read and written: the code goes in and the kind comes out, so the
        // original stays in the loop variable.
        const int result = Decode_Check_Code(&c, &bridge, &ec2, &reserved, &en2);
        EXPECT_EQ(c, e.kind) << code;
        EXPECT_EQ(result, e.result) << code;
        EXPECT_EQ(bridge, e.bridge) << code;
        EXPECT_EQ(ec2, e.ec2) << code;
        EXPECT_EQ(reserved, 0) << code;
        EXPECT_EQ(en2, e.en2) << code;
        EXPECT_EQ(Get_Check_Kind(code), e.kind) << code;
        int32_t set = -1, family = -1;
        // Parameter set and rule family follow from the result and the flags alone, without the
        // code.
        Derive_Check_Sets(result, bridge, ec2, en2, &set, &family);
        EXPECT_EQ(set, e.paramSet) << code;
        EXPECT_EQ(family, e.family) << code;
        // The combined call has to agree with the two separate steps above.
        const CheckCodeInfo info = Decode_Check_Info(code);
        EXPECT_EQ(info.kind, e.kind) << code;
        EXPECT_EQ(info.paramSet, e.paramSet) << code;
        EXPECT_EQ(info.ruleFamily, e.family) << code;
        // A Eurocode check (EN 1992-1-1: 4x, 81, 82; EN 1992-2: 9x) by its
        // flags and by its parameter set alike.
        const bool eurocode = e.result == 1 && ((code >= 40 && code < 50) || code == 81 || code == 82 ||
                                                (code >= 90 && code < 100));
        // Two routes to the same answer, one from the flags and one from the parameter set; they
        // must agree for every code.
        EXPECT_EQ(Eurocode_Check(info.ec2Flag, info.en1992_2Flag), eurocode) << code;
        EXPECT_EQ(Eurocode_Norm_Code(info.paramSet), eurocode) << code;
    }
}

TEST(CheckCodes, NamedCases)
{
    struct Case {
        int code, kind, result, bridge, ec2, en2, set, family;
    } cases[] = {
        {35, 5, 1, 0, 0, 0, 1, 1},  {65, 0, 0, 0, 0, 0, 0, 0},  {95, 0, 0, 0, 0, 0, 0, 0},
        {81, 11, 1, 0, 1, 0, 4, 1}, {91, 1, 1, 0, 0, 1, 21, 4}, {61, 1, 1, 1, 0, 0, 2, 4},
        {9, 9, 0, 0, 0, 0, 0, 0},   {36, 0, 0, 0, 0, 0, 0, 0},  {46, 0, 0, 0, 0, 0, 0, 0},
        {66, 0, 0, 0, 0, 0, 0, 0},  {72, 17, 1, 0, 0, 0, 1, 1}, {41, 1, 1, 0, 1, 0, 4, 1},
    };
    // Spells out selected codes by hand, so that an error shared by the decoder and the rule-based
    // expectation above would still show.
    for (const Case& k : cases) {
        const CheckCodeInfo i = Decode_Check_Info(k.code);
        EXPECT_EQ(i.kind, k.kind) << k.code;
        EXPECT_EQ(i.result, k.result) << k.code;
        EXPECT_EQ(i.bridgeFlag, k.bridge) << k.code;
        EXPECT_EQ(i.ec2Flag, k.ec2) << k.code;
        EXPECT_EQ(i.en1992_2Flag, k.en2) << k.code;
        EXPECT_EQ(i.reservedFlag, 0) << k.code;
        EXPECT_EQ(i.paramSet, k.set) << k.code;
        EXPECT_EQ(i.ruleFamily, k.family) << k.code;
    }
    // Null arguments are tolerated.
    EXPECT_EQ(Decode_Check_Code(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // With null flag pointers the code is still decoded and replaced: 45 becomes 5.
    int32_t c = 45;
    EXPECT_EQ(Decode_Check_Code(&c, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(c, 5);
    // Both EC2 flags together (never produced by the table) give rule family 4.
    int32_t set = 0, family = 0;
    Derive_Check_Sets(1, 0, 1, 1, &set, &family);
    EXPECT_EQ(set, 4);
    EXPECT_EQ(family, 4);
}

TEST(CheckFactors, NumberedOneToTen)
{
    CheckFactorBlock b{};
    // Factor n gets the value 10 n, so a shift by one between the number and the array index shows
    // at once: factor 3 is value[2] = 30.
    for (int n = 1; n <= 10; ++n) Set_Check_Factor(&b, n, 10.0 * n);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(b.value[i], 10.0 * (i + 1));
    EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 3), 30.0);
    // Numbers outside 1 to 10 and a null block read as 0.0.
    EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 0), 0.0);
    EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 11), 0.0);
    EXPECT_DOUBLE_EQ(Get_Check_Factor(nullptr, 3), 0.0);
    // Writes with a bad number or a null block are ignored; the loop below confirms that all ten
    // values are unchanged.
    Set_Check_Factor(&b, 0, 1.0);
    Set_Check_Factor(&b, 11, 1.0);
    Set_Check_Factor(nullptr, 1, 1.0);
    for (int i = 0; i < 10; ++i) EXPECT_DOUBLE_EQ(b.value[i], 10.0 * (i + 1));
    // Situation pairs: 0 -> 3/4, 1 (accidental) -> 5/6, 2 (seismic) -> 9/10.
    const int pairs[3][2] = {{3, 4}, {5, 6}, {9, 10}};
    // The factor for concrete comes first in each pair and the one for steel second.
    for (int s = 0; s < 3; ++s) {
        double gc = 0, gs = 0;
        EXPECT_EQ(Get_Situation_Factors(&b, s, &gc, &gs), 1);
        EXPECT_DOUBLE_EQ(gc, 10.0 * pairs[s][0]);
        EXPECT_DOUBLE_EQ(gs, 10.0 * pairs[s][1]);
    }
    // An unknown situation returns 0 and leaves the outputs alone, which the -1 markers make
    // visible.
    double gc = -1, gs = -1;
    EXPECT_EQ(Get_Situation_Factors(&b, 3, &gc, &gs), 0);
    EXPECT_DOUBLE_EQ(gc, -1);
    EXPECT_DOUBLE_EQ(gs, -1);
}

TEST(CheckFactors, AnnexDoublesByNamedField)
{
    NAD_EC2 a{};
    a.gamma_c[1] = 1.4;
    a.gamma_s[3] = 1.0;
    a.gamma_c_sls = 1.25;
    a.gamma_s_sls = 1.05;
    a.alpha_cc_pl = 0.8;
    a.gamma_c_bridges[2] = 1.35;
    a.gamma_s_bridges[3] = 1.01;
    // Compares addresses: the result points into the annex block itself and is not a copy.
    // Position 50 is gamma_c[1], so the concrete factors start at 49.
    EXPECT_EQ(Get_NAD_EC2_Double(&a, 50), &a.gamma_c[1]);
    EXPECT_EQ(Get_NAD_EC2_Double(&a, 56), &a.gamma_s[3]);
    EXPECT_DOUBLE_EQ(*Get_NAD_EC2_Double(&a, 57), 1.25);
    EXPECT_DOUBLE_EQ(*Get_NAD_EC2_Double(&a, 58), 1.05);
    EXPECT_DOUBLE_EQ(*Get_NAD_EC2_Double(&a, 64), 0.8);
    EXPECT_DOUBLE_EQ(*Get_NAD_EC2_Double(&a, 133), 1.35);
    EXPECT_DOUBLE_EQ(*Get_NAD_EC2_Double(&a, 138), 1.01);
    // The positions next to the named fields, such as 48 and 59 or 130 and 139, give null, which
    // pins both ends of the ranges.
    for (int p : {0, 48, 59, 63, 65, 130, 139, -1})
        EXPECT_EQ(Get_NAD_EC2_Double(&a, p), nullptr) << p;
    EXPECT_EQ(Get_NAD_EC2_Double(nullptr, 49), nullptr);
}

namespace {

// Each test writes its annex before the first request of the run, because that request decides
// what the run uses.
class ProjectAnnex : public RcTest {
protected:
    // An annex file in the project: gamma_c and gamma_s of EN 1992-1-1 and of
    // the bridges (persistent, fatigue, seismic, accidental).
    void write_annex(const double gc[4], const double gs[4], const double gcb[4], const double gsb[4],
                     bool withEc2 = true)
    {
        NADRecord* r = new NADRecord();
        // Fills the record with its defaults first, so the file differs from them only in the
        // partial factors.
        Reset_NAD_Record(r);
        for (int i = 0; i < 4; ++i) {
            r->ec2.gamma_c[i] = gc[i];
            r->ec2.gamma_s[i] = gs[i];
            r->ec2.gamma_c_bridges[i] = gcb[i];
            r->ec2.gamma_s_bridges[i] = gsb[i];
        }
        FILE* f = std::fopen(path("AB01_EC2.NAD").c_str(), "w");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(Write_NAD_File(f, r), 1);
        std::fclose(f);
        delete r;
        // Cuts the text from the #EC2 mark up to #EC3, or to the end if that mark is absent, and
        // so leaves an annex file without the section in question.
        if (!withEc2) {
            std::string text = read("AB01_EC2.NAD");
            const size_t at = text.find("#EC2");
            ASSERT_NE(at, std::string::npos);
            const size_t next = text.find("#EC3", at);
            write("AB01_EC2.NAD", text.substr(0, at) + (next == std::string::npos ? "" : text.substr(next)));
        }
    }
    // Within each array all four values differ, so a wrong index shows in the tests that copy the
    // factors.
    const double gc[4] = {1.5, 1.4, 1.3, 1.2};
    const double gs[4] = {1.15, 1.1, 1.05, 1.0};
    const double gcb[4] = {1.6, 1.45, 1.35, 1.25};
    const double gsb[4] = {1.2, 1.12, 1.07, 1.02};
};

std::vector<double> factors_3_to_10(const CheckFactorBlock& b)
{
    std::vector<double> v;
    for (int n = 3; n <= 10; ++n) v.push_back(Get_Check_Factor(&b, n));
    return v;
}

} // namespace

TEST_F(ProjectAnnex, FactorsFromTheProjectFile)
{
    write_annex(gc, gs, gcb, gsb);
    NAD_EC2* annex = Get_Run_NAD_EC2();
    ASSERT_NE(annex, nullptr);
    // The run uses the active annex block itself, so whoever holds the active block sees the
    // factors read from the file.
    EXPECT_EQ(annex, Get_Active_NAD_EC2());
    CheckFactorBlock b{};
    Set_Check_Factor(&b, 1, 1.75);
    Set_Check_Factor(&b, 2, 2.1);
    // The annex order is persistent, fatigue, seismic, accidental, but the block wants accidental
    // second: index 3 goes to factors 5 and 6, index 1 to 7 and 8, index 2 to 9 and 10.
    Copy_EC2_Factors(&b, annex, 0);
    const std::vector<double> ec2{1.5, 1.15, 1.2, 1.0, 1.4, 1.1, 1.3, 1.05};
    const std::vector<double> got = factors_3_to_10(b);
    for (size_t i = 0; i < ec2.size(); ++i) EXPECT_DOUBLE_EQ(got[i], ec2[i]) << i + 3;
    // The global factors stay.
    EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 1), 1.75);
    EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 2), 2.1);
    // Flag 1 takes the bridge factors. The same block is filled again, so every expected value has
    // to replace one from the first copy.
    Copy_EC2_Factors(&b, annex, 1);
    const std::vector<double> bridge{1.6, 1.2, 1.25, 1.02, 1.45, 1.12, 1.35, 1.07};
    const std::vector<double> got2 = factors_3_to_10(b);
    for (size_t i = 0; i < bridge.size(); ++i) EXPECT_DOUBLE_EQ(got2[i], bridge[i]) << i + 3;
}

TEST_F(ProjectAnnex, ReadOncePerRun)
{
    write_annex(gc, gs, gcb, gsb);
    NAD_EC2* annex = Get_Run_NAD_EC2();
    ASSERT_NE(annex, nullptr);
    const double other[4] = {2.0, 2.0, 2.0, 2.0};
    // Overwrites the project file after the first request; had it been read again, gamma_c[0]
    // would be 2.0 instead of 1.5.
    write_annex(other, other, other, other);
    EXPECT_EQ(Get_Run_NAD_EC2(), annex);
    EXPECT_DOUBLE_EQ(annex->gamma_c[0], 1.5);
}

TEST_F(ProjectAnnex, WithoutAProjectFileTheRunTakesItsOwnAnnex)
{
    // The package's "Deutschland" when the run finds it (without DATA), the
    // recommended values under their own name when it does not (the empty
    // DATA of the fixture); the annex factors replace the check data's.
    struct Case {
        // When package is set, the run can find the installed annexes. The accidental concrete
        // factor tells the two apart: 1.2 in the recommended values, 1.3 in the German annex.
        bool package;
        const char* name;
        double alphaCC, gammaCAccidental;
    };
    for (const Case& k : {Case{false, "EC-Standard", 1.0, 1.2}, Case{true, "Deutschland", 0.85, 1.3}}) {
        SCOPED_TRACE(k.name);
        // Both resets are needed: the first lets the run choose its annex again, the second drops
        // what the previous pass left in the active one.
        Reset_Rcdesign_State();
        Reset_NAD_State();
        if (k.package) plat_unsetenv_kbz("DATA");
        NAD_EC2* annex = Get_Run_NAD_EC2();
        ASSERT_NE(annex, nullptr);
        EXPECT_EQ(annex, Get_Active_NAD_EC2());
        EXPECT_STREQ(Get_Run_NAD_Name(), k.name);
        EXPECT_FALSE(Run_NAD_From_Project_File());
        EXPECT_DOUBLE_EQ(annex->alpha_cc, k.alphaCC);
        // Starts from 1.35, which neither annex has for these factors, so the checks below can
        // pass only if the copy replaced it.
        CheckFactorBlock b{};
        Set_Check_Factor(&b, 3, 1.35);
        Set_Check_Factor(&b, 5, 1.35);
        Copy_EC2_Factors(&b, annex, 0);
        EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 3), 1.5);
        EXPECT_DOUBLE_EQ(Get_Check_Factor(&b, 5), k.gammaCAccidental);
    }
    // A project file written later in the run is not read any more.
    write_annex(gc, gs, gcb, gsb);
    EXPECT_FALSE(Run_NAD_From_Project_File());
    // Read at the start of a run, it speaks with its own name.
    Reset_Rcdesign_State();
    // 1.4 is gc[1] of the file just written, so the new run did read it.
    EXPECT_DOUBLE_EQ(Get_Run_NAD_EC2()->gamma_c[1], 1.4);
    EXPECT_TRUE(Run_NAD_From_Project_File());
    // DATA is still unset from the last pass, where the run without a file took "Deutschland"; the
    // other name therefore comes from the file.
    EXPECT_STREQ(Get_Run_NAD_Name(), "EC-Standard");
}

TEST_F(ProjectAnnex, FileWithoutEc2SectionChangesNothing)
{
    // A copy by value, because the run hands out the active block itself and a pointer would
    // follow any change made to it.
    const NAD_EC2 before = *Get_Active_NAD_EC2();
    write_annex(gc, gs, gcb, gsb, false);
    NAD_EC2* annex = Get_Run_NAD_EC2();
    ASSERT_NE(annex, nullptr);
    EXPECT_EQ(Compare_NAD_EC2(annex, &before), 0);
    EXPECT_DOUBLE_EQ(annex->gamma_s[0], before.gamma_s[0]);
    // Not an annex file at all: nothing changes either.
    Reset_Rcdesign_State();
    // The reset above makes the run look for the file again; text without any annex must leave the
    // values as they were.
    write("AB01_EC2.NAD", "kein Anhang\n");
    annex = Get_Run_NAD_EC2();
    ASSERT_NE(annex, nullptr);
    EXPECT_EQ(Compare_NAD_EC2(annex, &before), 0);
}

TEST(VrdctMinimum, OnlyWhereTheNormHasOne)
{
    // DIN 1045-1 of July 2001 (edition switch 1) has no V_Rd,ct,min; the
    // August 2008 edition (0), the bridge code and the Eurocodes have.
    struct Case {
        // The edition switch is passed separately from the code, so each family can be tested
        // under both values.
        int32_t code;
        int edition;
        bool applies;
    };
    // Every family under both editions: only DIN 1045-1 itself follows the
    // switch.
    const Case cases[] = {{31, 1, false}, {31, 0, true}, {61, 0, true}, {61, 1, true}, {41, 1, true},
                          {41, 0, true},  {81, 1, true}, {91, 1, true}, {91, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "code " << k.code << " edition " << k.edition);
        const CheckCodeInfo info = Decode_Check_Info(k.code);
        EXPECT_EQ(Vrdct_Minimum_Applies(info, true, k.edition), k.applies);
        // With the second argument false the minimum applies nowhere, whatever the code or
        // edition.
        EXPECT_FALSE(Vrdct_Minimum_Applies(info, false, k.edition));
    }
}
