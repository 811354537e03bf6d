// Check-type records, result-document hooks and adapter answers of the design
// run: the registry by check type with its descriptors and hooks, the reset
// of the hook table, the station and point warnings in the design protocol,
// the partial safety factors by code and type (override file and the job's
// annex), the design-point hook, the item test, and the sample job's type-41
// check with its ten factors.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkread.h"
#include "design/designdata.h"
#include "design/nwerror.h"
#include "design/nwpunkt.h"
#include "designrun/checkrefs.h"
#include "designrun/checktypes.h"
#include "designrun/dochooks.h"
#include "designrun/pointtables.h"
#include "designrun/runui.h"
#include "designrun/teilsicherheiten.h"
#include "nad/nadfile.h"
#include "nad/nadrecord.h"
#include "nad/wusl.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

using frametest::read_file;
using frametest::run_in;
using frametest::write_file;
namespace fs = std::filesystem;

namespace {

// Fixture for tests on tables and files that belong to the whole process. Each test starts and
// ends with the protocol, the hook slots, the check-type records and the safety factors reset,
// because several of them are filled once and then kept; without the resets a test would see what
// an earlier one had loaded.
class Checktypes : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Nachweis_Error();
        Reset_Result_Document_Hooks();
        Reset_Checktype_Records();
        Reset_Teilsicherheiten();
        // The prefix decides the names the tests read and write: CTnw.erf and CTnw.rti for the
        // protocol, CT_BOP.EIN for the factor overrides, CT_EC2.NAD for the annex.
        Set_Project_Prefix("CT");
    }
    void TearDown() override
    {
        // Runs after every test, also after those that never called tables(), so it has to cope
        // with nothing having been built.
        Free_Syst_Xtr();
        Reset_Checktype_Records();
        Reset_Result_Document_Hooks();
        Reset_Teilsicherheiten();
        Reset_Nachweis_Error();
        Free_Nachweispunkt_Tabellen();
        // The design-point test selects kind 1; setting 0 again keeps that choice out of the next
        // test.
        Set_Nachweispunkt_Aktuelle_Art(0);
        ScratchDir::TearDown();
    }
};

// ---- Registry -------------------------------------------------------------------------

TEST_F(Checktypes, RegistryByCheckType)
{
    // The order matters: the records are filled, the default's member_count is set to 5, and only
    // then comes the first lookup, whose copy the loop over the dedicated types checks.
    Fill_Checktype_Records();
    // What the first lookup copies into the dedicated records.
    Default_Checktype_Record().member_count = 5;
    const CheckTypeRecord* def = &Default_Checktype_Record();
    // None of these numbers has a record of its own, so the lookup hands out the default record
    // itself, with an empty descriptor. Zero, negative and unknown types therefore never give a
    // null pointer here.
    for (int32_t t : {4, 46, 212, 0, -1, 100}) {
        const CheckTypeRecord* r = Get_Nachweistyp_Param(t);
        EXPECT_EQ(def, r) << t;
        EXPECT_EQ(0, r->descriptor->count);
        EXPECT_EQ(nullptr, r->descriptor->calc);
    }
    struct Case {
        int32_t type;
        int32_t values;
    };
    for (Case c : std::vector<Case>{{1, 27}, {2, 17}, {3, 17}, {31, 34}, {41, 34}, {32, 21}, {42, 21}, {33, 32},
                                    {43, 32}, {34, 18}, {44, 18}, {35, 14}, {45, 14}, {11, 7}, {211, 7}}) {
        // A dedicated record differs from the default in address and descriptor but takes over its
        // member count, layout and sets, and carries the program's hooks.
        const CheckTypeRecord* r = Get_Nachweistyp_Param(c.type);
        EXPECT_NE(def, r) << c.type;
        EXPECT_EQ(c.values, r->descriptor->count) << c.type;
        EXPECT_EQ(5, r->member_count) << c.type;
        EXPECT_EQ(def->layout, r->layout);
        EXPECT_EQ(def->sets, r->sets);
        EXPECT_EQ(&Program_Check_Hooks(), r->hooks);
    }
    // Pairs such as 31 and 41 share one record, so a change made through one type number shows
    // under the other. Equal value counts do not imply sharing: types 2 and 3 both have 17 values
    // but separate records.
    EXPECT_EQ(Get_Nachweistyp_Param(31), Get_Nachweistyp_Param(41));
    EXPECT_EQ(Get_Nachweistyp_Param(35), Get_Nachweistyp_Param(45));
    EXPECT_EQ(Get_Nachweistyp_Param(11), Get_Nachweistyp_Param(211));
    EXPECT_NE(Get_Nachweistyp_Param(2), Get_Nachweistyp_Param(3));
    EXPECT_NE(Get_Nachweistyp_Param(31), Get_Nachweistyp_Param(32));
    // Later lookups do not copy again.
    Default_Checktype_Record().member_count = 9;
    // The default now says 9, yet the record keeps the 5 from the first lookup. Changes to the
    // default after that point do not reach the dedicated records.
    EXPECT_EQ(5, Get_Nachweistyp_Param(41)->member_count);

    // The expected counts follow the table's own order, not the type numbers. The 7 values of
    // types 11 and 211 do not occur among them, so that descriptor is not one of these entries.
    const int32_t counts[CHECK_DESCRIPTOR_COUNT] = {13, 27, 17, 17, 34, 21, 32, 18, 14};
    for (int k = 0; k < CHECK_DESCRIPTOR_COUNT; ++k)
        EXPECT_EQ(counts[k], Checktype_Descriptor_Table().entry[k].count) << k;

    // The batch goes into every record.
    const int32_t index[3] = {0, 0, 1};
    Set_Checktype_Batch_Stations(3, index);
    EXPECT_EQ(3, Get_Nachweistyp_Param(41)->n_pnt);
    // The comparison is of addresses: the record keeps the caller's pointer and not a copy, so the
    // index array must outlive its use. Type 7, checked next, has no record of its own and shows
    // that the default gets the batch as well.
    EXPECT_EQ(index, Get_Nachweistyp_Param(211)->member_index);
    EXPECT_EQ(3, Get_Nachweistyp_Param(7)->n_pnt);
    // Takes the pointer to the local array out of the records before the array goes out of scope.
    Set_Checktype_Batch_Stations(0, nullptr);
    EXPECT_EQ(0, Get_Nachweistyp_Param(1)->n_pnt);
}

// Copies the program's hooks, puts the default Init_Nachweis back into the copy and compares the
// bytes with the default table. A second replaced hook, or a user pointer that differs from the
// default's, would make the comparison fail.
TEST_F(Checktypes, ProgramHooksOnlyReplaceInitNachweis)
{
    const CheckHooks& h = Program_Check_Hooks();
    EXPECT_EQ(&Init_Nachweis_Teilsicherheiten, h.Init_Nachweis);
    CheckHooks rest = h;
    rest.Init_Nachweis = Default_Check_Hooks().Init_Nachweis;
    EXPECT_EQ(0, std::memcmp(&rest, &Default_Check_Hooks(), sizeof rest));
    EXPECT_EQ(nullptr, h.user);
}

// Does nothing; its address only serves as a non-null filler for the hook slots.
void dummy_slot() {}

TEST_F(Checktypes, HookResetKeepsSlots16And33)
{
    // Every slot is filled first, so that a slot found empty after the reset was cleared by it and
    // had not been empty from the start.
    for (int k = 0; k < DOC_HOOK_SLOTS; ++k)
        Result_Document_Hooks().slot[k] = dummy_slot;
    Reset_Result_Document_Hooks();
    for (int k = 0; k < DOC_HOOK_SLOTS; ++k)
        EXPECT_EQ(k == 16 || k == 33, Result_Document_Hooks().slot[k] != nullptr) << k;
    Install_Result_Document_Hooks();
    EXPECT_EQ(Report_Punkt_Warnung, Doc_Hook<DocHook_Message>(DOC_STATION_MESSAGE));
    EXPECT_EQ(Accept_Nachweis, Doc_Hook<DocHook_Filter>(DOC_CHECK_FILTER));
    EXPECT_EQ(Skip_Ausgabe, Doc_Hook<DocHook_Option>(DOC_OUTPUT_OPTION));
    EXPECT_EQ(Get_Nachweispunkt_Hook, Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT));
    EXPECT_EQ(1, Accept_Nachweis(nullptr, nullptr));
    EXPECT_EQ(0, Skip_Ausgabe(nullptr, 3, 0));
    EXPECT_EQ(1, Nachweis_Adapter_Eins());
}

// ---- Messages -------------------------------------------------------------------------

// 10 stations: 0..5 on member 7 at s = 0.25 i, 6..9 on member 12; no nodes.
int32_t station_cb(int32_t i, void*, int32_t* number, int32_t* flags, float* reals)
{
    *number = i < 6 ? 7 : 12;
    *flags = 1;
    // The stations lie 0.25 apart and the count runs on across the change of member, so station 7,
    // the second on member 12, has s = 1.75.
    reals[0] = 0.25f * float(i);
    return 1;
}

// Builds the system tables through station_cb and then fills the check-type records. It returns
// void because the ASSERT macros leave a function with a plain return.
void tables()
{
    SystDescription d{2, 10, 1, 1, 0, 0, 0, 0, 5, 2, 0, 0, station_cb, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr};
    ASSERT_EQ(1, Build_Syst_Tables(&d));
    Fill_Checktype_Records();
}

Nachweis check_with_id(int32_t id)
{
    // Value-initialised, so everything but the id is zero or null; the message functions tested
    // here need no more of a check than that.
    Nachweis c{};
    c.header.id = id;
    return c;
}

// One recorded hook call. The name is copied into a string, so the entry stays valid whatever
// becomes of the caller's text, and s is -1 when no reals were passed.
struct Seen {
    int32_t member, flags, check, value;
    float s;
    std::string name;
};
std::vector<Seen> g_seen;
// What the recording hook returns. With 1 the message counts as handled; with 0 the caller falls
// back to the warning in the protocol.
int g_answer = 1;
int record_message(int32_t member, const float* reals, int32_t flags, int32_t check, const char* name, int32_t value)
{
    g_seen.push_back({member, flags, check, value, reals ? reals[0] : -1.0f, name});
    return g_answer;
}

TEST_F(Checktypes, StationMessageWithoutHookIsWarning6999)
{
    tables();
    const Nachweis c = check_with_id(7);
    // The line written holds the check id 7, the name, the number 2, the station index 3 and the
    // low part of the flags: 0x10000104 appears as 0x104, which is 260. The high bit is not
    // printed.
    Report_Station_Message(&c, 3, 0x10000104, "Extremierung", 2);
    EXPECT_EQ("STAT 2\n", read_file("CTnw.rti"));
    EXPECT_EQ("\n#NO -6999  7 Extremierung 2 3 260\n", read_file("CTnw.erf"));
}

TEST_F(Checktypes, StationMessageGoesToSlot42InsideTheWindow)
{
    tables();
    g_seen.clear();
    g_answer = 1;
    Set_Doc_Hook<DocHook_Message>(DOC_STATION_MESSAGE, record_message);
    // The window is a first station and a count. Index 3 passed to the message function becomes
    // station 4 + 3 = 7, while index 4 is already past the count and must not reach the hook.
    Set_Station_Window(4, 4);   // stations 4..7
    const Nachweis c = check_with_id(5);
    Report_Station_Message(&c, 3, 0x10000080, "Lastkollektiv", 1);   // station 7: member 12, s = 1.75
    ASSERT_EQ(1u, g_seen.size());
    EXPECT_EQ(12, g_seen[0].member);
    EXPECT_FLOAT_EQ(1.75f, g_seen[0].s);
    // The hook gets the flags whole, with the high bit that the protocol line leaves out.
    EXPECT_EQ(0x10000080, g_seen[0].flags);
    EXPECT_EQ(5, g_seen[0].check);
    EXPECT_EQ("Lastkollektiv", g_seen[0].name);
    // A message the hook has accepted leaves no trace in the protocol; the file is not even
    // created.
    EXPECT_FALSE(fs::exists("CTnw.erf"));
    // Outside the window: no call, the warning.
    Report_Station_Message(&c, 4, 0, "Lastkollektiv", 1);
    EXPECT_EQ(1u, g_seen.size());
    // The hook answers 0: the warning too.
    g_answer = 0;
    Report_Station_Message(&c, 0, 0, "X", 9);
    // The hook was called this time, unlike in the case before, but its 0 still led to a warning.
    // The protocol therefore holds two lines, with the indices 4 and 0 as passed in and not
    // shifted by the window.
    EXPECT_EQ(2u, g_seen.size());
    EXPECT_EQ("\n#NO -6999  5 Lastkollektiv 1 4 0\n\n#NO -6999  5 X 9 0 0\n", read_file("CTnw.erf"));
}

TEST_F(Checktypes, PointWarningsBySteelClass)
{
    const float s = 0.5f;
    // The flags are put together from the point bit, a number shifted up by 24 and the steel bit.
    // Number 1 with the steel bit gives warning 6001; number 2, or number 1 without the steel bit,
    // gives 6998 with that number as the last word.
    const int32_t point = 0x10000000, steel = 0x8000;
    EXPECT_EQ(1, Report_Punkt_Warnung(12, &s, point | (1 << 24) | steel, 7, "Extremierung", 2));
    EXPECT_EQ(1, Report_Punkt_Warnung(12, &s, point | (2 << 24) | steel, 7, "Extremierung", 2));
    EXPECT_EQ(1, Report_Punkt_Warnung(12, &s, point | (1 << 24), 7, "Extremierung", 2));   // no steel bit
    // Number 3 is answered with 0 and writes nothing, which is why four calls leave only three
    // lines.
    EXPECT_EQ(0, Report_Stahl_Warnung(12, &s, point | (3 << 24) | steel, 7, "Extremierung", 2));
    EXPECT_EQ("\n#NO -6001  7 Extremierung 2 12 0.50\n"
              "\n#NO -6998  7 Extremierung 2 12 0.50 2\n"
              "\n#NO -6998  7 Extremierung 2 12 0.50 1\n",
              read_file("CTnw.erf"));
}

// ---- Partial safety factors -----------------------------------------------------------

std::vector<double> factors(int32_t code)
{
    // The block is cleared first, so a value the function did not set would show up as 0 in the
    // comparison.
    Teilsicherheitsbeiwerte b{};
    Get_Teilsicherheitsbeiwerte(code, &b);
    return std::vector<double>(b.value, b.value + 10);
}

using V = std::vector<double>;
const V kOld(8, 1.0);

TEST_F(Checktypes, FactorsByCode)
{
    // No _BOP.EIN: the built-in table.
    EXPECT_EQ((V{0.0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}), factors(9));
    // The same row as for code 9, which is 1 with the bit of value 8 set. In the same way 11 less
    // 8 is the 3 returned below, and that call also shows that a null block is accepted.
    EXPECT_EQ((V{0.0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}), factors(1));
    EXPECT_EQ((V{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), factors(3));
    EXPECT_EQ((V{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), factors(25));
    EXPECT_EQ((V{1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}), factors(31));
    EXPECT_EQ((V{1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}), factors(44));
    EXPECT_EQ(3, Get_Teilsicherheitsbeiwerte(11, nullptr));   // code without bit 3
}

TEST_F(Checktypes, OverrideFileReadOnce)
{
    // The text of an override file and the eight factors expected at the places 2 to 9 of the
    // block.
    struct Case {
        std::string file;
        V pairs;
    };
    const std::vector<Case> cases = {
        {"V1\n 1.4 1.1\n 1.2 1.0\n 1.6 1.2\n", {1.4, 1.1, 1.2, 1.0, 1.6, 1.2, 1.5, 1.15}},   // no 4th
        {"V2\n 1.4 1.1\n 1.2 1.0\n 1.6 1.2\n 1.7 1.3\n", {1.4, 1.1, 1.2, 1.0, 1.6, 1.2, 1.7, 1.3}},
        {"V2\r\n 1.4 1.1\r\n 1.2 1.0\r\n 1.6 1.2\r\n 3 1.3\r\n", {1.4, 1.1, 1.2, 1.0, 1.6, 1.2, 3.0, 1.3}},  // CR LF
        // A file that cannot be read whole leaves the built-in table whole
        // (a run refuses it before the analysis: badinput_test).
        {"", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},                                          // empty
        {" 1.4 1.1\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},                                // no version
        {"V2\r\n 1.4 1.1\r\n 1.2 0.9\r\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},          // cut short
        {"V2\n 1.4 nan\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},                           // not finite
        {"V2\n 1.4 x 1.6\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},                         // fails
        {"V2\n 1.4 1.1 -1.2 0.9 1.6 1.2 1.7 1.3\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},    // not above 0
        // Only V1 and V2; exactly their pairs; every factor 1.0 to 3.0.
        {"V1\n 1.4 1.1\n 1.2 1.0\n 1.6 1.2\n 1.7 1.3\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},  // a 4th pair
        {"V3\n 1.4 1.1\n 1.2 1.0\n 1.6 1.2\n 1.7 1.3\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},
        {"V0\n 1.4 1.1\n 1.2 1.0\n 1.6 1.2\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},
        {"V2\n 1\r.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},  // stray CR
        {"V2\n 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.1\r5\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},  // stray CR
        {"V2\n 1e-310 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},  // denormal
        {"V2\n 1.5 1.15 1.3 0.9 1.5 1.15 1.5 1.15\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},     // below 1.0
        {"V2\n 1.5 115 1.3 1.0 1.5 1.15 1.5 1.15\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},      // above 3.0
        {"V2\n 1.5 1.15 1.3 1.0 1.5 1.15 1.5 1.15\n x\n", {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}},  // text behind
    };
    for (const Case& c : cases) {
        // The override file is read once and the result kept, so without this reset every case
        // after the first would be compared with the first file's factors.
        Reset_Teilsicherheiten();
        write_file("CT_BOP.EIN", c.file);
        // The first two values are 1 for code 41 and do not come from the file. The second case
        // thus gives 1, 1, 1.4, 1.1, 1.2, 1.0, 1.6, 1.2, 1.7, 1.3.
        V want = {1, 1};
        want.insert(want.end(), c.pairs.begin(), c.pairs.end());
        EXPECT_EQ(want, factors(41)) << c.file;
        // Codes up to 30 ignore the table.
        EXPECT_EQ((V{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), factors(2)) << c.file;
    }
    // Read once: a later change of the file is not seen.
    Reset_Teilsicherheiten();
    write_file("CT_BOP.EIN", "V2\n 1.4 1.1\n 1.2 1.0\n 1.6 1.2\n 1.7 1.3\n");
    // Place 2 is the first number of the file. This call does the one read, so the rewritten file
    // with 2 in all places changes nothing in the next check.
    EXPECT_EQ(1.4, factors(41)[2]);
    write_file("CT_BOP.EIN", "V2\n 2 2\n 2 2\n 2 2\n 2 2\n");
    EXPECT_EQ(1.4, factors(41)[2]);
}

TEST_F(Checktypes, FactorsFromAnAnnexBlock)
{
    // A null annex record is allowed and gives the built-in factors. The lambda only serves to
    // fill a block inside the expression.
    EXPECT_EQ((V{1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}), [] {
        Teilsicherheitsbeiwerte b{};
        Get_Teilsicherheitsbeiwerte_NAD(nullptr, 31, &b);
        return V(b.value, b.value + 10);
    }());
    auto r = std::make_unique<NADRecord>();
    Reset_NAD_Record(r.get());
    // The annex keeps the two kinds of factor in separate arrays, and the block interleaves them:
    // entry k of gamma_c goes to place 2 + 2k and entry k of gamma_s to 3 + 2k. For k = 1 that
    // puts 1.3 at place 4 and 1.05 at place 5.
    const double c[4] = {1.45, 1.3, 1.35, 1.2}, s[4] = {1.1, 1.05, 1.15, 1.0};
    std::memcpy(r->ec2.gamma_c, c, sizeof c);
    std::memcpy(r->ec2.gamma_s, s, sizeof s);
    Teilsicherheitsbeiwerte b{};
    Get_Teilsicherheitsbeiwerte_NAD(r.get(), 31, &b);
    EXPECT_EQ((V{1, 1, 1.45, 1.1, 1.3, 1.05, 1.35, 1.15, 1.2, 1.0}), V(b.value, b.value + 10));
    // The block still holds the values for code 31. Code 9 overwrites all ten and takes nothing
    // from the annex.
    Get_Teilsicherheitsbeiwerte_NAD(r.get(), 9, &b);
    EXPECT_EQ((V{0.0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}), V(b.value, b.value + 10));
    // The tables under ec1 are released by a call of their own, while the record is still alive;
    // the unique_ptr gives back only the record.
    Free_WUSL_Tables(&r->ec1);
}

// Check data of a type with ten reals and ten integers, as the reader makes them.
struct Data {
    double reals[10];
    int32_t ints[10];
    // Points into the two arrays of the same object, so a copied Data would still refer to the
    // arrays of the original. The tests use it in place and do not copy it.
    Nachweisdaten d;
    explicit Data(int32_t type, int32_t first_int = 0)
    {
        // A marker no factor can equal: a real that is still -7 afterwards was not touched.
        for (double& v : reals)
            v = -7.0;
        std::memset(ints, 0, sizeof ints);
        // For type 211 the first integer picks the pair of steel factors: 1 gives gamma_m1 and
        // gamma_m1_acc, 0 gives gamma_m0 and gamma_m0_acc.
        ints[0] = first_int;
        d = Nachweisdaten{type, 10, reals, 10, ints, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
        // Comes last, once the markers and the integers are in place, so that a test can build the
        // data and read the result in one expression.
        Set_Nachweis_Teilsicherheiten(&d);
    }
    V first_two() const { return {reals[0], reals[1]}; }
};

// Writes CT_EC2.NAD from a reset record with the given EC3-1 factors; with
// `drop_ec3` the "#EC3" section is cut out of the text.
void write_annex(double m0, double m1, double m0_acc, double m1_acc, bool drop_ec3 = false)
{
    auto r = std::make_unique<NADRecord>();
    Reset_NAD_Record(r.get());
    r->ec3.part1.gamma_m0 = m0;
    r->ec3.part1.gamma_m1 = m1;
    r->ec3.part1.gamma_m0_acc = m0_acc;
    r->ec3.part1.gamma_m1_acc = m1_acc;
    FILE* f = std::fopen("CT_EC2.NAD", "w");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, Write_NAD_File(f, r.get()));
    std::fclose(f);
    Free_WUSL_Tables(&r->ec1);
    if (drop_ec3) {
        std::string text = read_file("CT_EC2.NAD");
        const size_t at = text.find("#EC3");
        ASSERT_NE(std::string::npos, at);
        const size_t next = text.find("\n#", at + 1);
        // Erases from the section's heading up to the next line that begins with a hash. The 1
        // added takes the line break along but leaves that hash, so the following section stays
        // intact; if none follows, the rest of the text goes.
        text.erase(at, next == std::string::npos ? std::string::npos : next + 1 - at);
        ASSERT_EQ(std::string::npos, text.find("#EC3"));
        write_file("CT_EC2.NAD", text);
    }
}

TEST_F(Checktypes, FactorsByCheckType)
{
    // Reinforced concrete: the ten values.
    Data rc(41);
    EXPECT_EQ((V{1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}), V(rc.reals, rc.reals + 10));
    Data old(1);
    EXPECT_EQ((V{0.0, 1.75, 1, 1, 1, 1, 1, 1, 1, 1}), V(old.reals, old.reals + 10));
    // Type 11: 1.1, 1.1 whatever the annex holds.
    write_annex(1.05, 1.2, 1.0, 1.05);
    // The annex just written holds 1.05 and 1.2, so 1.1 twice can only mean that type 11 does not
    // use it.
    EXPECT_EQ((V{1.1, 1.1}), Data(11).first_two());
    // Any other type: the first real 1.0, the rest untouched.
    EXPECT_EQ((V{1.0, -7.0}), Data(5).first_two());
    EXPECT_EQ((V{1.0, -7.0}), Data(212).first_two());
    // Data without reals are left alone; fewer than ten get what fits.
    double two[2] = {-7, -7};
    // Two reals where the type has ten factors: only the first two are written, and nothing may go
    // past the end of the array.
    Nachweisdaten small{31, 2, two, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    Set_Nachweis_Teilsicherheiten(&small);
    EXPECT_EQ((V{1, 1}), V(two, two + 2));
    Nachweisdaten none{31, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    // Passes by returning at all, since there is no array to write to.
    Set_Nachweis_Teilsicherheiten(&none);
}

TEST_F(Checktypes, SteelFactorsWithoutAnnexFile)
{
    // The defaults are gamma_m1 = 1.1 and 1.0 for the other three. This first call also settles
    // the factors for the rest of the test, even though it found no file.
    EXPECT_EQ((V{1.1, 1.0}), Data(211, 1).first_two());
    EXPECT_EQ((V{1.0, 1.0}), Data(211, 0).first_two());
    // Loaded once: a file that appears later is not read.
    write_annex(1.05, 1.2, 1.0, 1.05);
    EXPECT_EQ((V{1.1, 1.0}), Data(211, 1).first_two());
    double out[4] = {0, 0, 0, 0};
    EXPECT_EQ(4, Get_EC3_Teilsicherheiten(4, out));
    // The order of the record is gamma_m0, gamma_m1, gamma_m0_acc, gamma_m1_acc.
    EXPECT_EQ((V{1.0, 1.1, 1.0, 1.0}), V(out, out + 4));
}

TEST_F(Checktypes, SteelFactorsFromTheJobsAnnex)
{
    write_annex(1.05, 1.2, 1.0, 1.05);
    // The four annex values all go through here: first integer 1 takes 1.2 and 1.05, first integer
    // 0 takes 1.05 and 1.0.
    EXPECT_EQ((V{1.2, 1.05}), Data(211, 1).first_two());
    EXPECT_EQ((V{1.05, 1.0}), Data(211, 0).first_two());
    // The record by count.
    double out[4] = {9, 9, 9, 9};
    // The count asks for the first so many factors and is also the return value; the 9s show that
    // the places behind are left alone. Counts outside 1 to 4 are refused with 0.
    EXPECT_EQ(1, Get_EC3_Teilsicherheiten(1, out));
    EXPECT_EQ((V{1.05, 9, 9, 9}), V(out, out + 4));
    EXPECT_EQ(3, Get_EC3_Teilsicherheiten(3, out));
    EXPECT_EQ((V{1.05, 1.2, 1.0, 9}), V(out, out + 4));
    EXPECT_EQ(0, Get_EC3_Teilsicherheiten(5, out));
    EXPECT_EQ(0, Get_EC3_Teilsicherheiten(0, out));
}

TEST_F(Checktypes, AnnexWithoutEC3SectionKeepsTheRunsAnnex)
{
    write_annex(1.05, 1.2, 1.0, 1.05, true);
    // The run's annex (the package's "Deutschland": gamma_M1 1.1), as
    // without a file; a file without "#EC3" changes nothing.
    EXPECT_EQ((V{1.1, 1.0}), Data(211, 1).first_two());
}

TEST_F(Checktypes, AnnexThatIsNoAnnexFileKeepsTheDefaults)
{
    write_file("CT_EC2.NAD", "kein Anhang\n");
    EXPECT_EQ((V{1.1, 1.0}), Data(211, 1).first_two());
}

// ---- Design points --------------------------------------------------------------------

int32_t g_asked = -1;
int answer_point(int32_t mode, int32_t, const float* c, void**, void**, void**, void*)
{
    // Turns the coordinate back into the point number: 0.08 times 100 plus 0.5, cut to an integer,
    // is 8. The half keeps a float slightly below the whole number from losing one. A mode other
    // than 2 is recorded as -2.
    g_asked = mode == 2 ? int32_t(c[0] * 100.0f + 0.5f) : -2;
    return 1;
}

TEST_F(Checktypes, DesignPointHookAddsTheWindowsFirstIndex)
{
    tables();
    const NachweispunktArtDef kind = {1, 1, "NOXA-Staebe", answer_point, nullptr};
    ASSERT_EQ(1, Init_Nachweispunkt_Tabellen(1, &kind));
    const double origin[1] = {0}, scale[1] = {1};
    ASSERT_EQ(1, Set_Stab_Lage(1, 0, 0, origin, scale, nullptr));
    // Each point's coordinate encodes its index, so that answer_point can tell from the coordinate
    // alone which point was looked up.
    for (int32_t i = 0; i < 10; ++i) {
        const double s[1] = {0.01 * i};   // point i at s = i cm
        ASSERT_EQ(1, Add_Stab_Nachweispunkt(1, 0, i, s, nullptr));
    }
    Set_Nachweispunkt_Aktuelle_Art(1);
    void *a = nullptr, *b = nullptr, *c = nullptr;
    EXPECT_EQ(0, Call_Nachweispunkt_Callback(2, &a, &b, &c));   // slot 47 empty
    Install_Result_Document_Hooks();
    Set_Station_Window(6, 4);
    // Index 2 in a window starting at 6 is point 8, whose coordinate 0.08 comes back as 8. Without
    // the shift the answer would be 2.
    EXPECT_EQ(1, Call_Nachweispunkt_Callback(2, &a, &b, &c));
    EXPECT_EQ(8, g_asked);
    Set_Station_Window(0, 4);
    EXPECT_EQ(1, Get_Nachweispunkt_Hook(3, &a, &b, &c));
    EXPECT_EQ(3, g_asked);
    // With the window at 0 this asks for point 20, but only 0 to 9 exist.
    EXPECT_EQ(0, Get_Nachweispunkt_Hook(20, &a, &b, &c));   // no such point
}

// ---- Unused helpers -------------------------------------------------------------------

int forward(int32_t maximum, int32_t word, void* user, void* argument)
{
    *static_cast<int32_t*>(argument) = maximum * 1000 + word + (user ? 1 : 0) * 100;
    return 5;
}

// The forwarders pass 1 or 0 as the first argument along with the stored word and user pointer.
// With word 7 and a user pointer, the maximum gives 1000 + 7 + 100 = 1107 and the minimum 107. An
// empty callback answers 0.
TEST_F(Checktypes, ForwardersAndPackers)
{
    int32_t seen = 0, user = 0;
    const NachweisRueckruf r = {forward, 7, &user};
    EXPECT_EQ(5, Rueckruf_Maximum(&r, &seen));
    EXPECT_EQ(1107, seen);
    EXPECT_EQ(5, Rueckruf_Minimum(&r, &seen));
    EXPECT_EQ(107, seen);
    const NachweisRueckruf empty = {nullptr, 0, nullptr};
    EXPECT_EQ(0, Rueckruf_Maximum(&empty, &seen));

    NachweisPaketGross g;
    // Filled with a non-zero pattern, so that the zeros found behind the packed values prove that
    // the packer clears the remainder.
    std::memset(&g, 0x7f, sizeof g);
    const double d[3] = {1, 2, 3};
    const int32_t n[2] = {4, 5};
    Pack_Nachweis_Gross(&g, d, 3, n, 2, "abc", 3);
    EXPECT_EQ(3.0, g.reals[2]);
    EXPECT_EQ(0.0, g.reals[3]);
    EXPECT_EQ(0.0, g.reals[99]);
    EXPECT_EQ(5, g.ints[1]);
    EXPECT_EQ(0, g.ints[129]);
    EXPECT_STREQ("abc", g.text);
    NachweisPaketKlein k;
    std::memset(&k, 0x7f, sizeof k);
    std::vector<double> many(50, 2.5);
    // The small packet takes ten reals, so the other forty are dropped. The integer pointer is
    // null although the count says 10; the integers then come out as zero.
    Pack_Nachweis_Klein(&k, many.data(), 50, nullptr, 10, "x", 1);   // cut at 10; no integers
    EXPECT_EQ(2.5, k.reals[9]);
    EXPECT_EQ(0, k.ints[0]);
    EXPECT_EQ(0, k.text[1]);
}

// ---- The sample job -------------------------------------------------------------------

class TankCheck : public frametest::ScratchDir {
protected:
    // Like the other fixture, but it also empties the design data store, which this test fills
    // from the job's input and compares by pointer.
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Reset_Design_Data_Store();
        Reset_Checktype_Records();
        Reset_Teilsicherheiten();
        Reset_Nachweis_Error();
    }
    void TearDown() override
    {
        Reset_Design_Data_Store();
        Reset_Checktype_Records();
        Reset_Teilsicherheiten();
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
};

TEST_F(TankCheck, Type41CheckRunsWithItsTenFactors)
{
    // The program runs the check point by point through the reinforced-
    // concrete handlers (the sample's wall is an EN 1992-1-1 shell element;
    // its design values are checked in driver_test.cpp): the run ends done.
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tankcheck/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(run_in(dir, NOXA_EXE, {"TANK"}), 0) << read_file(dir / "out.txt");
    EXPECT_EQ(read_file(dir / "TANK.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    // The design protocol holds only the text naming the annex of the
    // EN 1992 check, no warning.
    EXPECT_EQ(0u, read_file(dir / "TANKnw.erf").rfind("\n#TX\nNationaler Anhang \"Deutschland\" (Datei ", 0));
    EXPECT_EQ(read_file(dir / "TANKnw.erf").find("#NO"), std::string::npos);
    // A warning would have left STAT 2 in this file, as the station messages do.
    EXPECT_EQ(read_file(dir / "TANKnw.rti"), "");

    // The same check read in this process with the program's registry.
    Install_Design_Run_Hooks();
    Fill_Checktype_Records();
    ASSERT_EQ(Read_Design_Data("TANK", 4), 1);
    Nachweis* check = Get_Nachweis(Get_Design_Data_Store()->checks, 0);
    ASSERT_NE(nullptr, check);
    Nachweisdaten* d = Get_Nachweisdaten(check);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(41, d->type_number);
    ASSERT_EQ(Get_Nachweistyp_Param(41), d->param);
    EXPECT_EQ(34, d->param->descriptor->count);
    EXPECT_EQ(1.15, d->reals[1]);   // as read
    ASSERT_NE(nullptr, d->param->hooks->Init_Nachweis);
    // Replaces the factors that came from the input: place 1 was 1.15 as read and is 1 afterwards,
    // with all ten now those of the type.
    EXPECT_EQ(1, d->param->hooks->Init_Nachweis(d, check, nullptr, -1));
    EXPECT_EQ((V{1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15}), V(d->reals, d->reals + 10));
    // One extremization and one collective: more than one item.
    EXPECT_EQ(1, Nachweis_Mehrteilig(0, 0, check));
    // A first argument of 1 is enough without a check; with both numbers 0 and no check the answer
    // is 0.
    EXPECT_EQ(1, Nachweis_Mehrteilig(1, 0, nullptr));
    EXPECT_EQ(0, Nachweis_Mehrteilig(0, 0, nullptr));

    // The resolver against these checks: the list, the check, its
    // extremization and collective 1; no group 1, no check 2.
    Nachweisgruppe* checks = Get_Design_Data_Store()->checks;
    NachweisReferenz refs[] = {{105, 0, 0, nullptr}, {15, 1, 0, nullptr}, {7, 1, 1, nullptr},
                               {211, 1, 1, nullptr}, {21, 1, 1, nullptr},  {15, 2, 0, nullptr},
                               {11, 1, int32_t(0x80000000u | (1u << 18) | 1u), nullptr}};
    // The result counts the references left unresolved: four of the seven find their object, and
    // the last three stay null.
    EXPECT_EQ(3, Resolve_Nachweis_Referenzen(checks, refs, 7));
    EXPECT_EQ(static_cast<void*>(checks), refs[0].object);
    EXPECT_EQ(static_cast<void*>(check), refs[1].object);
    EXPECT_EQ(static_cast<void*>(Find_Nachweis_Extremierung(check, 1)), refs[2].object);
    // Needed beside the comparison above, which would also hold if the search and the resolver
    // both gave null.
    EXPECT_NE(nullptr, refs[2].object);
    EXPECT_EQ(static_cast<void*>(Find_Nachweis_Lastkollektiv(check, 1)), refs[3].object);
    EXPECT_NE(nullptr, refs[3].object);
    EXPECT_EQ(nullptr, refs[4].object);
    EXPECT_EQ(nullptr, refs[5].object);
    EXPECT_EQ(nullptr, refs[6].object);
}

} // namespace
