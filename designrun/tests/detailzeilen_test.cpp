// Member rows of a detail point while a check runs: the collective heading
// once per collective and point with its plain rows, the extremization rows
// titled once per extremization, the handlers of the default descriptor and
// the row writer over a point's result list.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/checkmodel.h"
#include "design/nodedata.h"
#include "designrun/betonnachweis.h"
#include "designrun/resulttables.h"
#include "designrun/stahltexte.h"
#include "platform/plat_test.h"
#include "einstab.h"
#include "streamtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DetailRows : public frametest::ScratchDir {
protected:
    Lastkollektiv lk{};
    Extremierung ex{};
    char lk_name[4] = "LK";
    char ex_name[4] = "EX";
    FILE* nwdp = nullptr;
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        einstab::reset();
        Reset_Result_Tables();
        Set_Project_Prefix("DZ");
        ASSERT_EQ(einstab::build(), 1);
        lk.header.id = 1;
        lk.header.key = 10;
        lk.header.name = lk_name;
        ex.header.id = 2;
        ex.header.key = 20;
        ex.header.name = ex_name;
        nwdp = Open_NWDP_File(nullptr);
        ASSERT_NE(nwdp, nullptr);
    }
    void TearDown() override
    {
        einstab::reset();
        Reset_Result_Tables();
        Free_Syst_Xtr();
        ScratchDir::TearDown();
    }
    std::string section()
    {
        Close_NWDP_Section_Mark();
        FILE* out = std::tmpfile();
        Copy_Detail_Sections(nwdp, out, 3, 0, 100);
        std::string s = all_of(out);
        std::fclose(out);
        std::fseek(nwdp, 0, SEEK_END);
        return s;
    }
};

const double kWerte[10] = {1, 2, 3, 10, 20, 30, 40, 50, 60, 70};
// The ten values as the member row writes them with displacements and forces.
const char* const kZeile = "    1.00    2.00    3.00    10.00    20.00    30.00    40.00    50.00    60.00    70.00\n";

TEST_F(DetailRows, CollectiveHeadingOncePerCollectiveAndPoint)
{
    EXPECT_EQ(Write_Stab_Lastkollektiv_Zeile(0, kWerte, &lk, nullptr, nullptr), 0);   // no detail number
    EXPECT_EQ(Write_Stab_Lastkollektiv_Zeile(1, kWerte, &lk, nullptr, nullptr), 1);
    EXPECT_EQ(Write_Stab_Lastkollektiv_Zeile(1, kWerte, &lk, nullptr, nullptr), 1);
    EXPECT_EQ(Write_Stab_Lastkollektiv_Zeile(1, nullptr, &lk, nullptr, nullptr), 0);
    EXPECT_EQ(section(), std::string(" ╬{╬R0xf00} ╬bLastkollektiv 1: LK╬r\n") + "   ----  " + kZeile + "   ----  " +
                             kZeile);
}

TEST_F(DetailRows, ExtremizationRowsTitledOnce)
{
    EXPECT_EQ(Write_Stab_Extremierung_Zeile(1, 3, 1, kWerte, &ex, nullptr, nullptr), 1);
    EXPECT_EQ(Write_Stab_Extremierung_Zeile(1, 3, 0, kWerte, &ex, nullptr, nullptr), 1);
    EXPECT_EQ(Write_Stab_Extremierung_Zeile(1, 10, 0, kWerte, &ex, nullptr, nullptr), 0);   // no such value
    EXPECT_EQ(section(), std::string(" ╬{╬R0xf00} ╬bExtremierung 2: EX╬r\n") + "  ╬{U33.7 42.3}max n╬\\l╬r  " +
                             kZeile + "  ╬{U33.7 42.3}min n╬\\l╬r  " + kZeile);
}

TEST_F(DetailRows, DefaultHandlersAndResultListWriteTheRows)
{
    double lf[2][10];
    for (int k = 0; k < 10; ++k)
        lf[0][k] = lf[1][k] = kWerte[k];
    EXPECT_EQ(Calc_Default_Lastkollektiv(nullptr, 1, lf[0], nullptr, &lk, nullptr), 0);
    EXPECT_EQ(Calc_Default_Lastkollektiv(nullptr, 1, lf[0], nullptr, nullptr, nullptr), 0);   // no collective
    EXPECT_EQ(Calc_Default_Extremierung(nullptr, 1, 3, 1, lf[0], nullptr, &ex, nullptr), 0);
    const std::string by_handlers = section();
    EXPECT_EQ(by_handlers, std::string(" ╬{╬R0xf00} ╬bLastkollektiv 1: LK╬r\n") + "   ----  " + kZeile +
                               " ╬{╬R0xf00} ╬bExtremierung 2: EX╬r\n" + "  ╬{U33.7 42.3}max n╬\\l╬r  " + kZeile);

    // The same two items from a point's result list, in a fresh table state.
    Reset_NWDP_State();
    Reset_Result_Tables();
    nwdp = Open_NWDP_File("w+");
    int32_t flags[2][2] = {{1, 0}, {1, 0}};
    NodeDataItem items[2] = {{-1, -1, 1, 10, flags[0], lf[0], nullptr, &lk, nullptr},
                             {3, 1, -1, -1, flags[1], lf[1], nullptr, &ex, nullptr}};
    NachweisNodeData list{};
    list.n_items = 2;
    list.items = items;
    list.n_lf = 10;
    Write_Punkt_Detail_Zeilen(nullptr, 1, &list);
    EXPECT_EQ(section(), by_handlers);
}

} // namespace
