// End to end: the built program on the sample tank job in a scratch folder,
// its extracts read back and compared with the closed-form solution of a long
// cylindrical tank wall clamped at the base under hydrostatic pressure.
//
// R = 5, t = 0.3, d = 6 (water depth = wall height), gamma = 10, E = 3e7,
// nu = 0.2. With beta = [3 (1 - nu^2)]^(1/4) / sqrt(R t) (beta d = 6.4: long
// shell) and w0(x) = gamma (d - x) R^2 / (E t) the membrane solution, the
// clamped edge gives w = w0 + e^(-beta x) (C1 cos beta x + C2 sin beta x) with
// C1 = -w0(0), C2 = C1 - w0'(0) / beta. Hence
//   base moment   M0 = (1 - 1/(beta d)) gamma R d t / sqrt(12 (1 - nu^2)) = 22.36 kNm/m
//   at x = 3 m    w = 0.0905 mm,  hoop force N = E t w / R = 162.8 kN/m.
#include "analysis/extract.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#ifndef NOXA_EXE
#error "NOXA_EXE must name the built program"
#endif

namespace fs = std::filesystem;

namespace {

struct Tank {
    double R = 5.0, t = 0.3, d = 6.0, gamma = 10.0, E = 3.0e7, nu = 0.2;
    double beta() const { return std::pow(3.0 * (1.0 - nu * nu), 0.25) / std::sqrt(R * t); }
    double w0(double x) const { return gamma * (d - x) * R * R / (E * t); }
    double w(double x) const
    {
        const double b = beta();
        const double c1 = -w0(0.0);
        const double c2 = c1 + gamma * R * R / (E * t) / b;   // w0' = -gamma R^2 / (E t)
        return w0(x) + std::exp(-b * x) * (c1 * std::cos(b * x) + c2 * std::sin(b * x));
    }
    double base_moment() const
    {
        return (1.0 - 1.0 / (beta() * d)) * gamma * R * d * t / std::sqrt(12.0 * (1.0 - nu * nu));
    }
};

class TankRun : public frametest::ScratchDir {};

TEST(TankClosedForm, FiguresOfTheReference)
{
    const Tank k;
    EXPECT_NEAR(k.base_moment(), 22.36, 0.005);
    EXPECT_NEAR(1000.0 * k.w(3.0), 0.0905, 0.00005);
    EXPECT_NEAR(k.E * k.t * k.w(3.0) / k.R, 162.8, 0.05);
}

TEST_F(TankRun, ExtractsAgreeWithTheClampedCylinder)
{
    const fs::path src = fs::path(NOXA_SOURCE_DIR) / "examples" / "tank" / "TANKXXNX.EIN";
    fs::copy_file(src, dir / "TANKXXNX.EIN");
    ASSERT_EQ(frametest::run_in(dir, NOXA_EXE, {"TANK"}), 0) << frametest::read_file(dir / "out.txt");
    EXPECT_EQ(frametest::read_file(dir / "TANK.RTI").substr(0, 6), "STAT 1");

    // System extract: one member; its n elements give n + 1 stations, and the
    // wall's nodes are its element ends.
    SystemExtractData sys;
    ASSERT_EQ(Read_System_Extract((dir / "TANKsyst.xtr").string(), sys), XTR_OK);
    ASSERT_EQ(sys.members, 1);
    ASSERT_GE(sys.stations, 3);
    ASSERT_EQ(sys.nodes, sys.stations);
    EXPECT_EQ(sys.station_mark.front(), -1);
    EXPECT_EQ(sys.station_mark.back(), -1);
    EXPECT_FLOAT_EQ(sys.station_abscissa.back(), 6.0f);
    int32_t mid_station = -1, base_node = -1, mid_node = -1;
    for (int32_t k = 0; k < sys.stations; ++k)
        if (std::fabs(sys.station_abscissa[k] - 3.0f) < 1e-4f)
            mid_station = k;
    for (int32_t k = 0; k < sys.nodes; ++k) {
        if (std::fabs(sys.node_z[k]) < 1e-6f)
            base_node = k;
        if (std::fabs(sys.node_z[k] - 3.0f) < 1e-4f)
            mid_node = k;
    }
    ASSERT_GE(mid_station, 0);
    ASSERT_GE(base_node, 0);
    ASSERT_GE(mid_node, 0);
    EXPECT_FLOAT_EQ(sys.node_r[mid_node], 5.0f);
    EXPECT_LT(sys.node_sz[base_node], 0.0f);

    ExtractReader last, klst;
    ASSERT_EQ(last.open((dir / "TANKlast.xtr").string()), XTR_OK);
    ASSERT_EQ(klst.open((dir / "TANKklst.xtr").string()), XTR_OK);
    ASSERT_EQ(last.header().blocks, 1);
    EXPECT_EQ(last.ids()[0], 1);
    EXPECT_EQ(last.header().items, sys.stations);
    EXPECT_EQ(klst.header().items, sys.nodes);
    std::vector<double> st, nd;
    ASSERT_EQ(last.read_block(0, st), XTR_OK);
    ASSERT_EQ(klst.read_block(0, nd), XTR_OK);

    const Tank k;
    // Base moment (station 0, value 6 = ml) within 2 %.
    EXPECT_NEAR(std::fabs(st[5]), k.base_moment(), 0.02 * k.base_moment());
    // Mid-height: radial displacement (node value 1 = 1000 v_r; station value
    // 2 = -1000 w with w outward on this wall) and hoop force (value 5) within 1 %.
    const double wmid = 1000.0 * k.w(3.0), nmid = k.E * k.t * k.w(3.0) / k.R;
    EXPECT_NEAR(nd[6 * mid_node], wmid, 0.01 * wmid);
    EXPECT_NEAR(-st[10 * mid_station + 1], wmid, 0.01 * wmid);
    EXPECT_NEAR(st[10 * mid_station + 4], nmid, 0.01 * nmid);
    // On a cylinder the hoop curvature is 0, so the hoop moment is nu times the
    // meridional one: value 7 (-mm) = 0.2 x value 6 (ml) in the extract's signs.
    EXPECT_NEAR(st[6], k.nu * st[5], 0.01 * std::fabs(st[5]));
    EXPECT_NEAR(st[10 * mid_station + 6], k.nu * st[10 * mid_station + 5],
                0.01 * std::fabs(st[10 * mid_station + 5]) + 1e-6);
    // The clamped base does not move; its node carries the support forces.
    EXPECT_EQ(nd[6 * base_node], 0.0);
    EXPECT_NE(nd[6 * base_node + 3], 0.0);

    // The viewer files.
    EXPECT_EQ(frametest::read_file(dir / "TANKL001.rvw").substr(0, 13), "RESVIEWR 200\n");
    EXPECT_EQ(frametest::read_file(dir / "TANKsyst.rvw").substr(0, 13), "RESVIEWR 200\n");
    EXPECT_EQ(fs::file_size(dir / "TANKlkom.xtr"), 24u);
}

} // namespace
