// End to end: the extracts that noxa writes for the sample tank read back by
// the design run's readers. The wall (member 1) is clamped at its base under
// hydrostatic pressure; the closed form of the long cylinder gives the base
// moment M0 = (1 - 1/(beta d)) gamma R d t / sqrt(12 (1 - nu^2)) = 22.36 kNm/m
// with beta = [3 (1 - nu^2)]^(1/4) / sqrt(R t), R = 5, t = 0.3, d = 6,
// gamma = 10, nu = 0.2.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nwerror.h"
#include "designrun/pointtables.h"
#include "designrun/xtrreader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace fs = std::filesystem;

namespace {

class TankExtracts : public frametest::ScratchDir {
protected:
    void TearDown() override
    {
        Reset_Extract_Readers();
        Free_Syst_Xtr();
        Reset_Nachweis_Error();
        ScratchDir::TearDown();
    }
};

TEST_F(TankExtracts, StationsMemberAndBaseMomentReadBack)
{
    fs::copy_file(fs::path(NOXA_SOURCE_DIR) / "examples/tank/TANKXXNX.EIN", dir / "TANKXXNX.EIN");
    ASSERT_EQ(frametest::run_in(dir, NOXA_EXE, {"TANK"}), 0) << frametest::read_file(dir / "out.txt");
    Set_Project_Prefix("TANK");

    FILE *f = Open_Project_File("syst.xtr", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Read_Syst_Xtr(f), 1);
    std::fclose(f);
    const PointTables &t = Point_Tables();
    // 48 elements of one wall: 49 stations of member 1 from s = 0 to 6 m.
    ASSERT_EQ(t.stations.total, 49);
    EXPECT_EQ(t.stations.numbers, (std::vector<int32_t>{1}));
    EXPECT_EQ(t.stations.signed_number.front(), -1);
    EXPECT_EQ(t.stations.signed_number[1], 1);
    EXPECT_EQ(t.stations.signed_number.back(), -1);
    EXPECT_FLOAT_EQ(t.stations.reals.front(), 0.0f);
    EXPECT_NEAR(t.stations.reals[20], 1.0f, 1e-5);   // 20 elements of 0.05 m
    EXPECT_NEAR(t.stations.reals.back(), 6.0f, 1e-5);
    EXPECT_EQ(t.stations.detail_points, 0);
    EXPECT_EQ(t.nodes.total, 49);
    EXPECT_EQ(t.nodes.number_count, 49);

    ASSERT_EQ(Open_Lastfall_Extrakt("last.xtr", &Last_Xtr_Reader()), 1);
    ASSERT_EQ(Open_Lastfall_Extrakt("lkom.xtr", &Lkom_Xtr_Reader()), 1);
    ASSERT_EQ(Open_Lastfall_Extrakt("klst.xtr", &Klst_Xtr_Reader()), 1);
    ExtractFileReader &last = Last_Xtr_Reader();
    ASSERT_EQ(last.codes, 1);
    EXPECT_EQ(last.numbers[0], 1);
    EXPECT_EQ(Lkom_Xtr_Reader().codes, 0);
    // Two batches of the stations; the base is station 0 of the first.
    Set_Station_Window(0, 25);
    ASSERT_EQ(Read_Lastfall_Batch(10, 0, 25, &last, nullptr), 1);
    ASSERT_EQ(Read_Lastfall_Batch(10, 0, 25, &Lkom_Xtr_Reader(), nullptr), 1);
    ValueBlock b{};
    ASSERT_EQ(Get_Lastfall_Block(1, 1, &last, 25, 10, &b), 1);
    const double R = 5, th = 0.3, d = 6, gamma = 10, nu = 0.2;
    const double beta = std::pow(3 * (1 - nu * nu), 0.25) / std::sqrt(R * th);
    const double m0 = (1 - 1 / (beta * d)) * gamma * R * d * th / std::sqrt(12 * (1 - nu * nu));
    ASSERT_NEAR(m0, 22.36, 0.005);
    EXPECT_NEAR(std::fabs(b.values[5]), m0, 0.02 * m0);   // value 6: the meridian moment
    // The second batch holds the upper stations; the free top carries no moment.
    ASSERT_EQ(Read_Lastfall_Batch(10, 25, 24, &last, nullptr), 1);
    ASSERT_EQ(Get_Lastfall_Punkt_Block(1, 1, 23, &last, 24, 10, &b), 1);
    EXPECT_NEAR(b.values[5], 0.0, 0.01);
    // Nodes: the clamped base does not move.
    ExtractFileReader &klst = Klst_Xtr_Reader();
    ASSERT_EQ(Read_Lastfall_Batch(6, 0, 49, &klst, nullptr), 1);
    int32_t base = -1;
    for (int32_t k = 0; k < t.nodes.total; ++k)
        if (std::fabs(t.nodes.reals[5 * size_t(k) + 1]) < 1e-6f)
            base = k;
    ASSERT_GE(base, 0);
    ASSERT_EQ(Get_Lastfall_Punkt_Block(1, 1, base, &klst, 49, 6, &b), 1);
    EXPECT_EQ(b.values[0], 0.0);
    EXPECT_NE(b.values[3], 0.0);
}

} // namespace
