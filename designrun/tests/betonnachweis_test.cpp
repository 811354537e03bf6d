// Store handler of the reinforced-concrete checks: the merge rule, the
// further values of codes 1/31/41, the base reinforcement and the ratio floor
// from the design's element values, and the station record, with a table of
// functions in place of the plane-element design.
#include "analysis/fehle1.h"
#include "analysis/qvmain.h"
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nodedata.h"
#include "design/nwerror.h"
#include "design/nwpunkt.h"
#include "design/tests/memfail.h"
#include "designrun/betonnachweis.h"
#include "designrun/checktypes.h"
#include "designrun/dochooks.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/rcservices.h"
#include "designrun/stationmax.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

double g_h = 0.0;
double g_base[4] = {0, 0, 0, 0};
bool g_has_base = false;

// The design's element values: out[0] the thickness, request 5 adds the four
// base reinforcements at out[1..4].
int element(int32_t, double* out, int32_t request)
{
    if (request == 1 && g_h > 0.0) {
        out[0] = g_h;
        return 1;
    }
    if (request == 5 && g_has_base) {
        out[0] = g_h;
        for (int k = 0; k < 4; ++k)
            out[1 + k] = g_base[k];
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

class BetonStore : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        Reset_Nachweis_Error();
        Set_Project_Prefix("BS");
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
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
    Nachweisdaten data(int32_t code)
    {
        return Nachweisdaten{code, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    }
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

// The fatigue check of the current codes: its required links (value 31)
// join the largest a_sq of all checks by the same rule; the direction of the
// design's a_sq stays. Other serviceability codes leave a_sq alone.
TEST_F(BetonStore, FatigueLinksOfCodes33And43)
{
    for (int32_t code : {33, 43}) {
        Nachweisdaten d = data(code);
        V stored(16, 0.0), values(34, 0.0);
        stored[5] = 2.73;     // the design's a_sq
        stored[11] = 180.0;
        values[21] = 150.0;   // a steel stress, no area
        values[31] = 8.01;
        Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
        EXPECT_EQ(8.01, stored[5]) << code;
        EXPECT_EQ(180.0, stored[11]) << code;
        values[31] = 0.0;     // links not checked
        Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
        EXPECT_EQ(8.01, stored[5]) << code;
        values[31] = -1.0;    // not determinable
        Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
        EXPECT_EQ(-1.0, stored[5]) << code;
    }
    Nachweisdaten d = data(34);
    V stored(16, 0.0), values(34, 0.0);
    stored[5] = 2.73;
    values[31] = 8.01;
    Store_Betonnachweis_Result(1, &d, 0, values.data(), stored.data(), nullptr, nullptr);
    EXPECT_EQ(2.73, stored[5]);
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

// Value 15 of a station's record says where a design left the links
// undetermined (value 21 at -1): a later check then does not take the 0 of
// value 10 for links present. A design with links, a design without shear
// (value 21 at 0) and the fatigue check (33) leave it 0; once set it stays.
TEST_F(BetonStore, StationRecordSaysWhereTheLinksAreUndetermined)
{
    Reset_Station_Maxwerte();
    Init_Station_Maxwerte(3, STATION_MAX_VALUES);
    const struct {
        int32_t code;
        int32_t station;
        double links;       // value 21
        double flag;        // value 15 of the station afterwards
    } cases[] = {
        {31, 0, 12.5, 0.0}, {41, 0, 0.0, 0.0}, {31, 1, -1.0, 1.0}, {41, 2, -1.0, 1.0},
        {33, 0, -1.0, 0.0}, {31, 1, 8.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        V values(34, 0.0), stored(16, 0.0);
        values[21] = c.links;
        Nachweisdaten d = data(c.code);
        Store_Betonnachweis_Result(0, &d, c.station, values.data(), stored.data(), nullptr, nullptr);
        V max(STATION_MAX_VALUES);
        ASSERT_EQ(1, Get_Station_Maxwerte(c.station, max.data(), STATION_MAX_VALUES));
        EXPECT_EQ(c.flag, max[14]) << c.station;
    }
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

// The report lines reach the design with their arguments unchanged.
std::string g_print;
const double kRowA[1] = {1.0}, kRowB[1] = {2.0}, kRowC[1] = {3.0}, kRowD[1] = {4.0};

TEST_F(BetonStore, ReportLinesForwardOrAnswerZero)
{
    Nachweisdaten d = data(41);
    auto* check = reinterpret_cast<Nachweis*>(&d);
    auto* grid = reinterpret_cast<const ExtrInfoGrid*>(&g_h);
    const int marker = 0;
    EXPECT_EQ(0, Print_Beton_Querschnitt(4));
    EXPECT_EQ(0, Print_Beton_Parameter(4, &d, check, 1, 2));
    EXPECT_EQ(0, Print_Beton_Bewehrung(4, &marker, grid, 1, 2, 0x40, 11, kRowA, kRowB, 35, kRowC, kRowD, 1));
    EXPECT_EQ(0, Print_Beton_Bewehrung_Liste(4, 0x40, kRowA, grid));

    RcDesignServices& s = Rc_Design_Services();
    s.print_nachweis_querschnitt = [](int32_t p) {
        g_print = 'Q' + std::to_string(p);
        return 5;
    };
    s.print_nachweis_parameter = [](int32_t p, Nachweisdaten* dd, Nachweis* c, int32_t w1, int32_t w2) {
        g_print = 'P' + std::to_string(p) + " " + std::to_string(dd->type_number) + " " +
                  std::to_string(static_cast<void*>(c) == static_cast<void*>(dd)) + " " + std::to_string(w1) +
                  std::to_string(w2);
        return 6;
    };
    s.print_result_bewehrung = [](int32_t p, const void* sec, const ExtrInfoGrid* t, int32_t w1, int32_t w2,
                                  int32_t st, int32_t n, const double* a, const double* b, int32_t stride,
                                  const double* c, const double* r, int32_t sw) {
        g_print = 'B' + std::to_string(p) + " " + std::to_string(sec != nullptr) + std::to_string(t != nullptr) +
                  " " + std::to_string(w1) + std::to_string(w2) + " " + std::to_string(st) + " " +
                  std::to_string(n) + " " + std::to_string(int(a[0] + 10 * b[0])) + " " + std::to_string(stride) +
                  " " + std::to_string(int(c[0] + 10 * r[0])) + " " + std::to_string(sw);
        return 7;
    };
    s.print_result_bewehrung_liste = [](int32_t p, int32_t st, const double* r, const void* t) {
        g_print = 'L' + std::to_string(p) + " " + std::to_string(st) + " " + std::to_string(int(r[0])) + " " +
                  std::to_string(t != nullptr);
        return 8;
    };
    EXPECT_EQ(5, Print_Beton_Querschnitt(4));
    EXPECT_EQ("Q4", g_print);
    EXPECT_EQ(6, Print_Beton_Parameter(4, &d, check, 1, 2));
    EXPECT_EQ("P4 41 1 12", g_print);
    EXPECT_EQ(7, Print_Beton_Bewehrung(4, &marker, grid, 1, 2, 0x40, 11, kRowA, kRowB, 35, kRowC, kRowD, 1));
    EXPECT_EQ("B4 11 12 64 11 21 35 43 1", g_print);
    EXPECT_EQ(8, Print_Beton_Bewehrung_Liste(4, 0x40, kRowA, grid));
    EXPECT_EQ("L4 64 1 1", g_print);
}

} // namespace

// ---- Point handler and conversion --------------------------------------------------

namespace {

int32_t g_section_kind = 3;
std::vector<std::vector<double>> g_forces;
const char* g_name_during = nullptr;

int member_params(int32_t, int32_t, const float*, void** o1, void**, void**, void*)
{
    *o1 = &g_section_kind;
    return 1;
}

// The design: records the forces of every entry and writes 100 + entry * 40
// + v into check value v.
int fake_design(Nachweisdaten*, int32_t, NachweisNodeData* list)
{
    g_forces.clear();
    auto name = Doc_Hook<const char* (*)(int32_t)>(32);
    g_name_during = name ? name(9) : nullptr;
    for (int32_t e = 0; e < list->n_items; ++e) {
        NodeDataItem& it = list->items[e];
        g_forces.emplace_back(it.lf, it.lf + 18);
        g_forces.back().push_back(it.j);
        for (int v = 0; v < 34; ++v)
            it.nw[v] = 100 + e * 40 + v;
    }
    return 1;
}

const char* old_names(int32_t) { return "alt"; }

// A point result list of four entries: a collective, components 0 and 7, and
// component 9 (not designed).
struct Results {
    std::vector<NodeDataItem> items;
    std::vector<double> lf, nw;
    std::vector<int32_t> flags;
    NachweisNodeData node{};
    explicit Results(int32_t n_nw)
    {
        const int32_t comps[4] = {-1, 0, 7, 9};
        lf.assign(40, 0.0);
        nw.assign(size_t(4 * n_nw), -5.0);
        flags.assign(8, 0);
        for (int e = 0; e < 4; ++e) {
            for (int v = 0; v < 10; ++v)
                lf[size_t(e * 10 + v)] = e * 10 + v + 1;
            items.push_back(NodeDataItem{comps[e], comps[e] < 0 ? -1 : 1, -1, -1, &flags[size_t(2 * e)],
                                         &lf[size_t(e * 10)], &nw[size_t(e * n_nw)], nullptr, nullptr});
        }
        node.point = 1;
        node.n_items = 4;
        node.items = items.data();
        node.n_lf = 10;
        node.n_nw = n_nw;
    }
};

} // namespace

class BetonPoint : public BetonStore {
protected:
    void SetUp() override
    {
        BetonStore::SetUp();
        const NachweispunktArtDef kind = {1, 1, "NOXA-Staebe", member_params, nullptr};
        ASSERT_EQ(1, Init_Nachweispunkt_Tabellen(1, &kind));
        Set_Nachweispunkt_Aktuelle_Art(1);
        const double o[1] = {0}, s[1] = {1};
        ASSERT_EQ(1, Set_Stab_Lage(1, 0, 0, o, s, nullptr));
        for (int32_t p = 0; p < 3; ++p)
            ASSERT_EQ(1, Add_Stab_Nachweispunkt(1, 0, p, o, nullptr));
        Reset_Result_Document_Hooks();
        Install_Result_Document_Hooks();
        Set_Doc_Hook<const char* (*)(int32_t)>(32, old_names);
        Rc_Design_Services().calc_stbmrt_nachweis = fake_design;
        g_section_kind = 3;
        g_forces.clear();
        Reset_Nachweis_Progress();
    }
    void TearDown() override
    {
        Free_Beton_Scratch();
        Free_Nachweispunkt_Tabellen();
        Set_Nachweispunkt_Aktuelle_Art(0);
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Progress();
        BetonStore::TearDown();
    }
};

TEST_F(BetonPoint, EntriesGoToTheDesignAndComeBack)
{
    Results r(27);
    Nachweisdaten d = data(1);
    EXPECT_EQ(1, Calc_Betonnachweis_Punkt(&d, 1, &r.node));
    // Three entries reach the design; component 9 does not.
    ASSERT_EQ(3u, g_forces.size());
    // Forces of component 0's entry (load-case values 11 to 18) at 0, 2, 4,
    // 6, 7, 9, 10, 12 and the eighth also at 15; its component becomes 0, that
    // of component 7 becomes 12, the collective stays -1.
    const std::vector<double> want = {11, 0, 12, 0, 13, 0, 14, 15, 0, 16, 17, 0, 18, 0, 0, 18, 0, 0, 0};
    EXPECT_EQ(want, g_forces[1]);
    EXPECT_EQ(-1.0, g_forces[0][18]);
    EXPECT_EQ(12.0, g_forces[2][18]);
    // Slot 32 named the design values during the call and is back after it.
    ASSERT_NE(nullptr, g_name_during);
    EXPECT_STREQ("m\xCE\\l\xCE", g_name_during);
    EXPECT_STREQ("alt", Doc_Hook<const char* (*)(int32_t)>(32)(0));
    // Code 1 copies 26 values: the 27th keeps the engine's value.
    EXPECT_EQ(140.0, r.nw[27]);          // entry 1, value 0
    EXPECT_EQ(165.0, r.nw[27 + 25]);     // value 25
    EXPECT_EQ(-5.0, r.nw[27 + 26]);      // value 26 untouched
    EXPECT_EQ(0, r.items[1].j);          // own component and rows again
    EXPECT_EQ(&r.nw[27], r.items[1].nw);
    EXPECT_EQ(&r.lf[10], r.items[1].lf);
    // The component-9 entry is untouched.
    for (int v = 0; v < 27; ++v)
        EXPECT_EQ(-5.0, r.nw[size_t(3 * 27 + v)]);
    // Bar 2 of the progress window reached i + 1.
    EXPECT_EQ(2.0f, Nachweis_Progress_State().bars[2].value);
}

TEST_F(BetonPoint, CopyCountsByCode)
{
    struct Case {
        int32_t code, n_nw, copied;
    };
    for (Case c : std::vector<Case>{{33, 32, 32}, {43, 32, 32}, {41, 34, 29}, {2, 17, 17}, {35, 14, 14}, {11, 7, 7}}) {
        Results r(c.n_nw);
        Nachweisdaten d = data(c.code);
        Calc_Betonnachweis_Punkt(&d, 0, &r.node);
        const size_t base = size_t(c.n_nw);   // entry 1
        EXPECT_EQ(140.0 + c.copied - 1, r.nw[base + size_t(c.copied) - 1]) << c.code;
        if (c.copied < c.n_nw) {
            EXPECT_EQ(-5.0, r.nw[base + size_t(c.copied)]) << c.code;
        }
    }
}

TEST_F(BetonPoint, PointsThatAreNoConcreteMemberAreSkipped)
{
    Results r(27);
    Nachweisdaten d = data(1);
    g_section_kind = 2;
    EXPECT_EQ(1, Calc_Betonnachweis_Punkt(&d, 1, &r.node));
    EXPECT_TRUE(g_forces.empty());
    EXPECT_EQ(-5.0, r.nw[27]);
    g_section_kind = 3;
    EXPECT_EQ(1, Calc_Betonnachweis_Punkt(&d, 7, &r.node));   // no design point 7
    EXPECT_TRUE(g_forces.empty());
    EXPECT_EQ(nullptr, Beton_Wert_Name(16));
    EXPECT_STREQ("\xE5\xCE\\bz\xCEr", Beton_Wert_Name(14));
}

// The scratch block of the design layout is kept: a second point allocates
// nothing. When it cannot grow, "Zu wenig Speicher." ends the run through
// the protocol as aborted (exit code 3, not the success code 0).
TEST_F(BetonPoint, ScratchBlockIsKeptAndItsFailureAbortsTheRun)
{
    Results r(27);
    Nachweisdaten d = data(1);
    ASSERT_EQ(1, Calc_Betonnachweis_Punkt(&d, 1, &r.node));
    MemFail_Arm(1);
    EXPECT_EQ(1, Calc_Betonnachweis_Punkt(&d, 0, &r.node));
    EXPECT_FALSE(MemFail_Hit());
    MemFail_Arm(0);
    EXPECT_EQ(3u, g_forces.size());

    Free_Beton_Scratch();
    g_forces.clear();
    auto run = [&] {
        FEHLE_Reset();
        frametest::start_run_header("BS");
        int open = 99;
        FEHLE(open);
        Set_Nachweis_Fatal_Stop(Design_Fatal_Stop);
        MemFail_Arm(1);
        Calc_Betonnachweis_Punkt(&d, 1, &r.node);
        MemFail_Arm(0);
        // Not reached: the design must not run without its layout.
        std::_Exit(g_forces.empty() ? 10 : 11);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ("\n#TX\nZu wenig Speicher.\n", frametest::read_file("BSnw.erf"));
    EXPECT_EQ("STAT 3\n", frametest::read_file("BSnw.rti"));
    EXPECT_EQ("STAT 3\nHIST Berechnung abgebrochen - Abbruch in BSnw.erf\n", frametest::read_file("BS.RTI"));
}

// ---- Reinforced-concrete point warnings -----------------------------------------------

namespace {
std::vector<std::string> g_messages;
int rc_message(int32_t member, double s, double zero, int32_t code, int32_t check, const char* name, int32_t item)
{
    g_messages.push_back(std::to_string(member) + " " + std::to_string(s) + " " + std::to_string(zero) + " " +
                         std::to_string(code & 0xff) + " " + std::to_string(check) + " " + name + " " +
                         std::to_string(item));
    return item == 1 ? 1 : 0;
}
} // namespace

TEST_F(BetonStore, ConcreteWarningsAskTheDesignFirst)
{
    const float s = 0.5f;
    const int32_t code = 0x10000000 | (1 << 24) | 0x80;
    EXPECT_EQ(0, Report_Beton_Warnung(3, &s, code, 7, "Extremierung", 1));   // no design: not taken
    Rc_Design_Services().write_nachweis_message = rc_message;
    g_messages.clear();
    EXPECT_EQ(1, Report_Punkt_Warnung(3, &s, code, 7, "Extremierung", 1));   // taken by the design
    EXPECT_EQ(1, Report_Punkt_Warnung(3, &s, code, 7, "Extremierung", 2));   // not taken: 6998
    EXPECT_EQ(1, Report_Punkt_Warnung(3, &s, code & ~0x80, 7, "Extremierung", 1));   // no RC bit
    EXPECT_EQ((std::vector<std::string>{"3 0.500000 0.000000 128 7 Extremierung 1", "3 0.500000 0.000000 128 7 Extremierung 2"}),
              g_messages);
    // The two warnings the design did not take are in the protocol.
    EXPECT_EQ("\n#NO -6998  7 Extremierung 2 3 0.50 1\n\n#NO -6998  7 Extremierung 1 3 0.50 1\n",
              frametest::read_file("BSnw.erf"));
    EXPECT_EQ(0, Beton_Antwort_Null());
    EXPECT_EQ(0, Beton_Antwort_Null_2());
    EXPECT_EQ(1, Beton_Antwort_Eins());
    EXPECT_EQ(1, Beton_Antwort_Eins_2());
}
