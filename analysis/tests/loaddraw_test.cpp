// Load display of a load case in the panel's drawing log: the contents entry
// alone without loads, node forces coloured by their sign, the temperature
// line on the scratch unit, and the records that draw nothing.
#include "analysis/ablauf.h"
#include "analysis/ergalt.h"
#include "analysis/fortio.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/loaddraw.h"
#include "analysis/qv17.h"
#include "analysis/qvdst.h"
#include "analysis/sighnd.h"
#include "analysis/xbusy.h"
#include "analysis/xgraf.h"
#include "design/designdata.h"
#include "frame_testutil.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class LoadDisplay : public frametest::ScratchDir {
protected:
    std::vector<double> memory;
    int32_t next_record = 1;

    void SetUp() override
    {
        frametest::ScratchDir::SetUp();
        plat_test_reset();
        plat_echo(false);
        Graphics_Reset();
        Panel_Reset();
        SIG_Reset();
        Scratch_Line_Count() = 0;
        {
            std::ofstream f("LD01XXNX.EIN", std::ios::binary);
            f << "SCHLUSS \nPROG-ID\n x\n V2.00\nBEAMBEM_PROPS\n 0\nGROUPS\n 0\n"
                 "EINWIRK\n 1\n 1 1 0 0 'Last'\nLOADCASES\n 2\n 7 0 1 0 'Eigengewicht'\n 8 0 1 0 'Wind'\n"
                 "#NACHWEISE\n 0\n";
        }
        ASSERT_EQ(Read_Design_Data("LD01", 4), 1);
        frametest::reset_files();
        Core_Reset();
        System_Tables_Reset();
        DATNM1_Set(1, 10, "LD01XX10", 8);
        IOUT(4) = 10;
        const int32_t file = 10, create = 0, mark = 0;
        H1131(file, create, mark);
        frametest::use_work_array(memory, 200);
        // Shell 1 is external shell 5; renumbered node k is at position k.
        GLOB(37) = 20;
        WA_I(19) = 5;
        GLOB(38) = 40;
        FELD(41) = 3;
        for (int k = 0; k < 3; ++k) WA_I(40 + 3 + k) = k;
        SystemTables &t = System_Tables();
        t.nodes = {{1.1f, 0.0f, 2.0f}, {2.1f, -4.0f, 2.0f}, {3.1f, -4.0f, 0.0f}};
        t.shells = {{1.1f, 1, 2, 0.3f, 0.3f, 0, 0}};
        Core().unit_doc = 21;
        Core().unit_scratch = 22;
        ASSERT_EQ(fio::open(21, "doc.dad"), 0);
        ASSERT_EQ(fio::open(22, "scratch.txt"), 0);
        int32_t k = 0;
        ABLAUF(k);
        int32_t mode = 0, win = 2;
        DRSYST(mode, win);
        mode = 1;
        DRSYST(mode, win);
        GLOB(14) = 1;
    }
    void TearDown() override
    {
        fio::close(21);
        fio::close(22);
        const int32_t file = 10, del = 2;
        if (HIO_Slot(file) >= 0) H1146(file, del);
        frametest::reset_files();
        Core_Reset();
        System_Tables_Reset();
        Graphics_Reset();
        Panel_Reset();
        plat_test_reset();
        frametest::ScratchDir::TearDown();
    }
    // Records of one list (0 element loads, 1 node loads, 2 displacements).
    void records(int kind, const std::vector<LoadRecord> &list)
    {
        GLOB(20 + kind) = (int32_t)list.size();
        GLOB(23 + kind) = next_record;
        const int32_t write = -1;
        for (LoadRecord r : list) LASTIO(next_record++, r, write);
    }
    static LoadRecord rec(int32_t i1, int32_t lf, int32_t type, double v1, double v2 = 0, double v3 = 0)
    {
        LoadRecord r;
        r.I1 = i1;
        r.I2 = lf;
        r.I3 = type;
        r.D1 = 1.0;
        r.V1[0] = v1;
        r.V1[1] = v2;
        r.V1[2] = v3;
        return r;
    }
    std::string doc()
    {
        fio::close(21);
        return frametest::read_file(dir / "doc.dad");
    }
    static int drawn(const char *colour) { return plat_draw_log_find("pxLine", colour) + plat_draw_log_find("pxFill", colour); }
};

TEST_F(LoadDisplay, WithoutLoadsOnlyTheContentsEntry)
{
    plat_draw_log_clear();
    QV17();
    EXPECT_EQ(doc(), "\n\n#CONTENTS\n Lf  7: Eigengewicht\n");
    EXPECT_EQ(drawn("c=6"), 0);
    EXPECT_EQ(drawn("c=8"), 0);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Lf   1: Eigengewicht"), 1);  // status line of step 3
}

TEST_F(LoadDisplay, NodeForcesAreColouredByTheirSign)
{
    records(1, {rec(0, 1, 0, -5.0), rec(1, 1, 0, 5.0), rec(1, 2, 0, 0, 9.0, 0)});
    records(2, {rec(2, 1, 0, 0, 0, -0.01)});  // a prescribed rotation: moment symbol
    plat_draw_log_clear();
    QV17();
    // Symbol 5 is an open outline of 8 points: 8 lines per picture, at the
    // node and at its mirror image; symbol 6 has 15 points.
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=6"), 16 + 30);
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=8"), 16);
    EXPECT_EQ(plat_draw_log_find("pxFill", nullptr), 0);  // node symbols are not filled
}

TEST_F(LoadDisplay, ElementLoadsTemperatureAndSkippedRecords)
{
    records(0, {rec(1, 1, 2, 20.0, -5.0), rec(1, 1, 3, 1.0), rec(1, 2, 1, 4.0), rec(1, 1, 1, -3.0),
                rec(1, 1, 4, 0.0, 10.0, 0.0)});
    plat_draw_log_clear();
    QV17();
    EXPECT_EQ(Scratch_Line_Count(), 1);
    fio::close(22);
    EXPECT_EQ(frametest::read_file(dir / "scratch.txt"),
              "    5    1 Temperatur        tu    20.000 Temp. to     -5.000\n");
    // Temperature (symbol 7) and the negative line load (symbol 1), each
    // filled and outlined twice; the line load in colour 6.
    EXPECT_EQ(plat_draw_log_find("pxFill", "c=8"), 2);
    EXPECT_EQ(plat_draw_log_find("pxFill", "c=6"), 2);
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=8"), 16);
    EXPECT_EQ(plat_draw_log_find("pxLine", "c=6"), 10);
}

TEST_F(LoadDisplay, LiquidLevelDrawsOnceAndALevelOfZeroIsSkipped)
{
    records(0, {rec(1, 1, 4, 0.0, 10.0, 3.0)});
    plat_draw_log_clear();
    QV17();
    EXPECT_EQ(plat_draw_log_find("pxFill", "c=8"), 1);
    float X[2] = {0, 0}, Y[2] = {0, 0}, V[2] = {10, 0};
    int32_t code = 4, fill = 1;
    plat_draw_log_clear();
    LSYMB(X, Y, code, V, fill);
    EXPECT_EQ(plat_draw_log_find("pxFill", nullptr), 0);
    EXPECT_EQ(plat_draw_log_find("pxLine", nullptr), 0);
}

}  // namespace
