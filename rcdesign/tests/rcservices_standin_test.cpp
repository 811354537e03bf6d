// The stand-in services of the plane-element design: every slot is filled,
// and every service leaves what it is given as it was and answers "nothing
// done", so the design run's handlers design, reinforce and report nothing.
#include "rcdesign/rcservices_standin.h"

#include <gtest/gtest.h>

#include <vector>

#include "design/nodedata.h"
#include "designrun/betonnachweis.h"
#include "designrun/rcservices.h"
#include "platform/plat_test.h"

namespace {

class RcStandin : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_Rc_Design_Services();
        Install_Rc_Design_Standin();
    }
    void TearDown() override { Reset_Rc_Design_Services(); }
};

using V = std::vector<double>;

TEST_F(RcStandin, FillsEverySlot)
{
    const RcDesignServices& s = Rc_Design_Services();
    EXPECT_NE(nullptr, s.calc_stbmrt_nachweis);
    EXPECT_NE(nullptr, s.get_element_grundbewehrung);
    EXPECT_NE(nullptr, s.init_extrem_result);
    EXPECT_NE(nullptr, s.calc_bewehrungsgrad);
    EXPECT_NE(nullptr, s.print_nachweis_querschnitt);
    EXPECT_NE(nullptr, s.print_nachweis_parameter);
    EXPECT_NE(nullptr, s.print_result_bewehrung);
    EXPECT_NE(nullptr, s.print_result_bewehrung_liste);
    EXPECT_NE(nullptr, s.write_nachweis_message);
}

TEST_F(RcStandin, DesignsNothing)
{
    // A design result list of two entries with their rows and flags as the
    // converter handed them over.
    V lf(2 * 18, 1.5), nw(2 * 34, -7.0);
    std::vector<int32_t> flags = {1, 0, 1, 0x80};
    std::vector<NodeDataItem> items = {{-1, -1, 3, 0, &flags[0], &lf[0], &nw[0], nullptr, nullptr},
                                       {4, 1, -1, -1, &flags[2], &lf[18], &nw[34], nullptr, nullptr}};
    NachweisNodeData list{};
    list.n_items = 2;
    list.items = items.data();
    list.n_lf = 18;
    list.n_nw = 34;
    Nachweisdaten data{41, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr};
    EXPECT_EQ(0, Rc_Design_Services().calc_stbmrt_nachweis(&data, 0, &list));
    EXPECT_EQ(V(2 * 34, -7.0), nw);
    EXPECT_EQ(V(2 * 18, 1.5), lf);
    EXPECT_EQ((std::vector<int32_t>{1, 0, 1, 0x80}), flags);
    EXPECT_EQ(4, items[1].j);
    EXPECT_EQ(&nw[34], items[1].nw);
}

TEST_F(RcStandin, NoElementValuesNoCombineNoReport)
{
    // No plane element: request 5 zeroes thickness and four base values.
    V out(7, 9.0);
    EXPECT_EQ(0, Rc_Design_Services().get_element_grundbewehrung(0, out.data(), 5));
    EXPECT_EQ((V{0, 0, 0, 0, 0, 9, 9}), out);
    EXPECT_EQ(0, Rc_Design_Services().get_element_grundbewehrung(0, nullptr, 1));

    // The handlers of the design run see the same: no base reinforcement,
    // no ratio floor, the extremized rows untouched.
    Nachweisdaten data{33, 0, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, nullptr};
    V values(34, 0.0), stored(16, 3.0);
    values[0] = 2.0;
    values[4] = 0.01;
    EXPECT_EQ(1, Store_Betonnachweis_Result(0, &data, 0, values.data(), stored.data(), nullptr, nullptr));
    EXPECT_EQ(0.01, stored[4]);
    EXPECT_EQ(V(4, 3.0), V(stored.begin() + 12, stored.end()));
    int32_t f = 0x1;
    V row = {1.0, -1.0};
    EXPECT_EQ(0, Init_Betonnachweis_Extrem(&data, 0, &f, row.data()));
    EXPECT_EQ(0, Calc_Betonnachweis_Bewehrungsgrad(&data, 0, &f, 1, row.data(), row.data()));
    EXPECT_EQ((V{1.0, -1.0}), row);
    EXPECT_EQ(0x1, f);

    // No report lines and no message.
    const float s = 0.25f;
    EXPECT_EQ(0, Report_Beton_Warnung(3, &s, 0x11000080, 7, "Extremierung", 1));
    EXPECT_EQ(0, Print_Beton_Querschnitt(0));
    EXPECT_EQ(0, Print_Beton_Parameter(0, &data, nullptr, 0, 0));
    EXPECT_EQ(0, Print_Beton_Bewehrung(0, nullptr, nullptr, 0, 0, 0x40, 11, row.data(), row.data(), 35,
                                       row.data(), row.data(), 1));
    EXPECT_EQ(0, Print_Beton_Bewehrung_Liste(0, 0x40, stored.data(), nullptr));
    EXPECT_EQ(0, plat_journal_find("PRINT", nullptr));
}

} // namespace
