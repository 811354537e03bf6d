// The services the plane-element design hands to the design run: the table
// they fill, the design of a run's result list through the driver, the
// combine steps on rows of the check's own layout, the message hook and the
// element values.
#include "rcdesign/rcservices.h"

#include <string>
#include <vector>

#include "design/checkmodel.h"
#include "design/checktype.h"
#include "design/nodedata.h"
#include "design/nwerror.h"
#include "designrun/dochooks.h"
#include "designrun/faktortabelle.h"
#include "designrun/rcservices.h"
#include "designrun/stationmax.h"
#include "rcdesign/elementvalues.h"
#include "rcdesign/resulttexts.h"
#include "rcdesign/slotstatus.h"
#include "rctest.h"

namespace {

int32_t* const g_words = Test_Point_Data().words;
float* const g_values = Test_Point_Data().values;

int g_engineCalls = 0;
int bottom_three(DesignPointRecord* r, int, SectionContext*, int, int)
{
    ++g_engineCalls;
    for (int32_t i = 0; i < r->designLoads.outCount; ++i) {
        r->combinations[i] = CombinationRecord{};
        r->combinations[i].area[0] = i == 0 ? 3.0 : 0.0;
    }
    return 0;
}

using V = std::vector<double>;

} // namespace

class RcServices : public RcTest {
protected:
    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Rc_Design_Services();
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Error();
        Set_Doc_Hook<DocHook_Designpoint>(DOC_DESIGN_POINT, Test_Point_Hook);
        Clear_Test_Point_Data();
        // A plate 25 cm thick, DIN 1045-1.
        g_words[0] = 3;
        g_words[11] = 1;
        g_words[27] = 9;
        g_words[28] = 2;
        g_values[0] = 25.0f;
        g_values[2] = 90.0f;
        for (int k = 10; k <= 13; ++k) g_values[k] = 3.0f;
        g_values[15] = 1.5f;
        g_values[16] = 2.5f;
        g_values[17] = 3.5f;
        g_values[18] = 4.5f;
        g_values[87] = 6.0f;
        g_engineCalls = 0;
        Rcdesign_State().engineHook = bottom_three;
        Install_Rc_Design_Services();
    }
    void TearDown() override
    {
        Reset_Rc_Design_Services();
        Reset_Result_Document_Hooks();
        Reset_Nachweis_Error();
        RcTest::TearDown();
    }
};

TEST_F(RcServices, TableHoldsTheDesignAndTheReportLines)
{
    const RcDesignServices& s = Rc_Design_Services();
    EXPECT_EQ(&Calc_Rc_Design_Point, s.calc_stbmrt_nachweis);
    EXPECT_EQ(&Get_Element_Grundbewehrung, s.get_element_grundbewehrung);
    EXPECT_EQ(&Init_Rc_Extrem_Row, s.init_extrem_result);
    EXPECT_EQ(&Calc_Rc_Bewehrungsgrad, s.calc_bewehrungsgrad);
    EXPECT_EQ(&Write_Rc_Point_Message, s.write_nachweis_message);
    EXPECT_EQ(&Print_Result_Bewehrung, s.print_result_bewehrung);
    EXPECT_EQ(&Print_Result_Bewehrung_Liste, s.print_result_bewehrung_liste);
    EXPECT_EQ(&Print_Nachweis_Querschnitt, s.print_nachweis_querschnitt);
    EXPECT_EQ(&Print_Nachweis_Parameter, s.print_nachweis_parameter);
    // The factorisation tables go through the design run's writer.
    EXPECT_EQ(&Write_Faktorisierung_Tabelle, Rcdesign_State().faktorTableWriter);
}

TEST_F(RcServices, DesignsTheEntriesOfTheRunsList)
{
    // Two entries laid out for the design: a collective with m_x = 10 and an
    // inactive extreme entry.
    V lf(2 * 18, 0.0), nw(2 * 34, 0.0);
    lf[9] = 10.0;
    lf[18 + 9] = 10.0;
    std::vector<int32_t> flags = {1, 0, 0, 0};
    std::vector<NodeDataItem> items = {{-1, -1, 3, 0, &flags[0], &lf[0], &nw[0], nullptr, nullptr},
                                       {9, 1, -1, -1, &flags[2], &lf[18], &nw[34], nullptr, nullptr}};
    NachweisNodeData list{};
    list.n_items = 2;
    list.items = items.data();
    list.n_lf = 18;
    list.n_nw = 34;
    double reals[10] = {1, 1, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
    Nachweisdaten data{31, 10, reals, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr};
    EXPECT_EQ(0, Rc_Design_Services().calc_stbmrt_nachweis(&data, 0, &list));
    EXPECT_EQ(1, g_engineCalls);
    // Bottom of direction 1: 3.0 against a base of 3.5 (a_s01u): no increase;
    // totals = base 1.5, 2.5, 3.5, 4.5, ratio 12 cm²/m / 25 cm = 0.48 %.
    EXPECT_EQ(SLOT_BENDING, flags[1]);
    EXPECT_EQ((V{1.5, 2.5, 3.5, 4.5}), V(nw.begin(), nw.begin() + 4));
    EXPECT_NEAR(0.48, nw[4], 1e-12);
    EXPECT_EQ(3.0, nw[15]);
    EXPECT_EQ(0.0, nw[7]);
    EXPECT_EQ(V(34, 0.0), V(nw.begin() + 34, nw.end()));
    EXPECT_EQ(0, flags[3]);
    // A list of another layout is not designed.
    list.n_nw = 27;
    EXPECT_EQ(0, Rc_Design_Services().calc_stbmrt_nachweis(&data, 0, &list));
    EXPECT_EQ(1, g_engineCalls);
}

TEST_F(RcServices, ExtremRowOfTheChecksOwnLayoutStaysInside)
{
    // Old DIN 1045 design: 27 values. Selector 2 with bending and shear:
    // values 0-8, 13-20, 21, 23-26 become not determinable; the words behind
    // the row are not the row's.
    CheckDescriptor d{27, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    CheckTypeRecord rec{};
    rec.descriptor = &d;
    Nachweisdaten data{1, 0, nullptr, 0, nullptr, nullptr, &rec, 0, 0, nullptr, nullptr, nullptr};
    V row(34, 5.0);
    for (int k = 27; k < 34; ++k) row[size_t(k)] = 9.0;
    int32_t status = SLOT_MESSAGE | (2 << 24) | SLOT_BENDING | SLOT_SHEAR;
    EXPECT_EQ(0, Rc_Design_Services().init_extrem_result(&data, 0, &status, row.data()));
    V expected(34, -1.0);
    for (int k : {9, 10, 11, 12, 22}) expected[size_t(k)] = 5.0;
    for (int k = 27; k < 34; ++k) expected[size_t(k)] = 9.0;
    EXPECT_EQ(expected, row);
}

TEST_F(RcServices, RatioOfTheExtremBlockNeedsFiveValues)
{
    // Block of n x n values, value k of the diagonal at k (n + 1).
    int32_t status = 0;
    for (int32_t n : {4, 5}) {
        V mn(size_t(n) * size_t(n), 0.0), mx(size_t(n) * size_t(n), 0.0);
        for (int k = 0; k < 4; ++k) mx[size_t(k) * size_t(n + 1)] = 5.0;
        Rc_Design_Services().calc_bewehrungsgrad(nullptr, 0, &status, n, mn.data(), mx.data());
        // 20 cm²/m in 0.25 m: 20 * 0.01 / 0.25 = 0.8 %.
        if (n == 5)
            EXPECT_DOUBLE_EQ(0.8, mx[24]);
        else
            EXPECT_EQ(V(16, 0.0), mn);
    }
}

TEST_F(RcServices, MessageHookSelectsByTheCodesBits)
{
    EXPECT_EQ(1, Rc_Design_Services().write_nachweis_message(12, 0.5, 0.0, SLOT_MSG_ABORT_INPUT, 3, "Extremierung", 2));
    EXPECT_EQ(1, Rc_Design_Services().write_nachweis_message(12, 0.5, 0.0, SLOT_MSG_RATIO, 3, "Extremierung", 2));
    EXPECT_EQ((std::vector<int>{6112, 6119}), warning_numbers());
    EXPECT_NE(std::string::npos, read("AB01nw.erf").find("3 Extremierung 2 12 0.50 0.00"));
}

TEST_F(RcServices, ElementValues)
{
    V out(7, 9.0);
    EXPECT_EQ(1, Get_Element_Grundbewehrung(0, out.data(), 3));
    EXPECT_EQ((V{0.25, 1.5, 2.5, 9, 9, 9, 9}), out);
    EXPECT_EQ(1, Get_Element_Grundbewehrung(0, out.data(), 6));
    EXPECT_EQ((V{0.25, 1.5, 2.5, 3.5, 4.5, 6.0, 9}), out);
    // Input reinforcement without station maxima: the base reinforcement.
    V in(5, 0.0);
    EXPECT_EQ(1, Get_Eingangsbewehrung(0, in.data()));
    EXPECT_EQ((V{1.5, 2.5, 3.5, 4.5, 6.0}), in);
    // Not a plane element: zeros.
    g_words[0] = 2;
    EXPECT_EQ(0, Get_Element_Grundbewehrung(0, out.data(), 2));
    EXPECT_EQ((V{0.0, 0.0, 2.5, 3.5, 4.5, 6.0, 9}), out);
    EXPECT_EQ(1, Get_Eingangsbewehrung(0, in.data()));
    EXPECT_EQ(V(5, 0.0), in);
}

TEST_F(RcServices, InputReinforcementIsTheLargerOfStationMaximaAndBase)
{
    // Station maxima counted from 1: 5 to 8 the layers 1o, 2o, 1u, 2u, 10
    // the shear reinforcement; base 1.5, 2.5, 3.5, 4.5 and a_sq0 6.0.
    Reset_Station_Maxwerte();
    ASSERT_EQ(1, Init_Station_Maxwerte(1, 14));
    V maxima(14, 0.0);
    maxima[4] = 2.0;    // above 1.5
    maxima[5] = 1.0;    // below 2.5
    maxima[6] = 3.5;    // equal
    maxima[7] = 7.25;   // above 4.5
    maxima[9] = 5.0;    // below 6.0
    maxima[8] = 99.0;   // the ratio: not read
    ASSERT_EQ(1, Update_Station_Maxwerte(0, maxima.data(), 14));
    V in(5, 0.0);
    EXPECT_EQ(1, Get_Eingangsbewehrung(0, in.data()));
    EXPECT_EQ((V{2.0, 2.5, 3.5, 7.25, 6.0}), in);
    V echo(5, 0.0);
    EXPECT_EQ(1, Get_Element_Eingangsbewehrung(0, echo.data()));
    EXPECT_EQ(in, echo);
    EXPECT_EQ(0, Get_Element_Eingangsbewehrung(0, nullptr));
    // Not a plane element: the station maxima alone.
    g_words[0] = 2;
    EXPECT_EQ(1, Get_Eingangsbewehrung(0, in.data()));
    EXPECT_EQ((V{2.0, 1.0, 3.5, 7.25, 5.0}), in);
    Reset_Station_Maxwerte();
}
