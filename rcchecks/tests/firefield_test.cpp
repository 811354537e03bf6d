// Tests of the values read from a temperature field: coordinate transforms by
// hand, interpolation on fields linear in y and z (exact), the strain plane of
// a linear field against its closed form, the equivalent temperature against
// the thermal strain law of EN 1992-1-2 3.3.1, and the shift of a section.
#include "rcchecks/firefield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "rcchecks/firecurve.h"
#include "rcchecks/firemat.h"
#include "rcchecks/firestate.h"
#include "rcchecks/tests/fieldgrid.h"
#include "section/tests/secttest.h"

namespace {

using firetest::Field;

class FireFieldTest : public secttest::SectionTest {
protected:
    void SetUp() override
    {
        secttest::SectionTest::SetUp();
        Reset_Fire_State();
    }
    void TearDown() override
    {
        Reset_Fire_State();
        secttest::SectionTest::TearDown();
    }
};

}  // namespace

TEST_F(FireFieldTest, TransformIntoTheGridFrame)
{
    struct Case {
        int32_t angle, mode;
        double y, z;
    };
    const Case cases[] = {{0, 0, 12, 56},  {90, 0, 56, 18},  {180, 0, 18, 4},  {270, 0, 4, 12},
                          {0, 1, 12, 26},  {90, 1, 26, 18},  {180, 1, 18, 34}, {270, 1, 34, 12},
                          {45, 0, 3, 4},   {45, 1, 3, 4}};
    for (const Case& c : cases) {
        double y = 3, z = 4;
        Transform_Brand_Koordinaten(&y, &z, c.angle, c.mode, 30, 60);
        EXPECT_DOUBLE_EQ(y, c.y) << c.angle << " " << c.mode;
        EXPECT_DOUBLE_EQ(z, c.z) << c.angle << " " << c.mode;
    }
}

TEST_F(FireFieldTest, TemperatureAtAPoint)
{
    // Linear in y and z: the interpolation is exact.
    Field f(5, 4, 2.0, 3.0, [](double y, double z) { return 100.0 + 10.0 * y + 5.0 * z; });
    const int32_t n = f.count();
    EXPECT_EQ(Get_Temperatur_Punkt(0, 0, n, f.data()), 100.0);
    EXPECT_EQ(Get_Temperatur_Punkt(-0.1, 0, n, f.data()), 0.0);
    EXPECT_EQ(Get_Temperatur_Punkt(1, -0.1, n, f.data()), 0.0);
    EXPECT_EQ(Get_Temperatur_Punkt(1, 1, 0, f.data()), 0.0);
    EXPECT_EQ(Get_Temperatur_Punkt(1, 1, n, nullptr), 0.0);
    for (double y : {0.5, 2.0, 3.3, 7.9, 8.0})
        for (double z : {0.0, 1.0, 4.5, 9.0})
            EXPECT_NEAR(Get_Temperatur_Punkt(y, z, n, f.data()), 100.0 + 10.0 * y + 5.0 * z, 1e-9) << y << "," << z;
    // 2 cm beyond the last column (y 8) reads the value 2 cm inside it.
    EXPECT_NEAR(Get_Temperatur_Punkt(10.0, 4.5, n, f.data()), 100.0 + 10.0 * 6.0 + 5.0 * 4.5, 1e-9);
    EXPECT_NEAR(Get_Temperatur_Punkt(3.0, 10.0, n, f.data()), 100.0 + 10.0 * 3.0 + 5.0 * 8.0, 1e-9);

    // An outside cell A takes its first inside neighbour (left, right, down,
    // up); its own temperature is not read.
    f.at(2, 2).kind = CELL_OUTSIDE;
    f.at(2, 2).temperature = 9999.0;
    EXPECT_NEAR(Get_Temperatur_Punkt(3.5, 5.0, n, f.data()), 100.0 + 10.0 * 3.5 + 5.0 * 5.0, 1e-9);

    // Missing left and lower neighbours: the box narrows to the cells present.
    Field g(3, 3, 1.0, 1.0, [](double y, double z) { return 20.0 + y + z; });
    for (auto [col, row] : {std::pair{0, 0}, {1, 1}, {0, 1}, {1, 0}}) g.at(col, row).kind = CELL_OUTSIDE;
    EXPECT_NEAR(Get_Temperatur_Punkt(0.5, 0.5, g.count(), g.data()), 22.5, 1e-12);  // A (2, 1), C (2, 0)
    g.at(2, 1).kind = g.at(1, 2).kind = CELL_OUTSIDE;
    EXPECT_EQ(Get_Temperatur_Punkt(0.5, 0.5, g.count(), g.data()), 0.0);  // no inside neighbour
}

TEST_F(FireFieldTest, ReinforcementTemperatures)
{
    // Field 40 x 60 (angle 180, mode 0: y + B/2, z), θ = 20 + 10 y + z.
    Field f(21, 31, 2.0, 2.0, [](double y, double z) { return 20.0 + 10.0 * y + z; });
    secttest::add_rect(s, secttest::add_material(s, "C30/37"), -0.2, 0.0, 0.2, 0.6);
    Spannungsdehnungslinie* steel = secttest::add_material(s, "BSt 500 S");
    secttest::add_bars(s, steel, {{-0.15, 0.05}, {-0.05, 0.05}, {0.05, 0.05}, {0.15, 0.05}, {0.0, 0.55}}, 0.0003);
    Querschnittsgruppe* lines = New_Querschnittsliniengruppe(9, steel);
    Add_Section_Part(s, lines);
    Add_Liniengruppe_Linie(lines, secttest::add_edge(s, secttest::add_node(s, -0.1, 0.3), secttest::add_node(s, 0.1, 0.4)),
                           0.01);
    auto expected = [](double y, double z) { return 20.0 + 10.0 * (100.0 * y + 20.0) + 100.0 * z; };

    double out[8];
    for (double& v : out) v = -9;
    EXPECT_EQ(Set_Bewehrung_Temperaturen(40, 60, s, f.count(), f.data(), 180, 0, 8, out), 6);
    const double at[][2] = {{-0.15, 0.05}, {-0.05, 0.05}, {0.05, 0.05}, {0.15, 0.05}, {0.0, 0.55}, {0.0, 0.35}};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], expected(at[i][0], at[i][1]), 1e-9) << i;
    EXPECT_EQ(out[6], -9);

    // At most the maximum; none for a maximum below 1.
    for (double& v : out) v = -9;
    EXPECT_EQ(Set_Bewehrung_Temperaturen(40, 60, s, f.count(), f.data(), 180, 0, 3, out), 3);
    EXPECT_NEAR(out[2], expected(0.05, 0.05), 1e-9);
    EXPECT_EQ(out[3], -9);
    EXPECT_EQ(Set_Bewehrung_Temperaturen(40, 60, s, f.count(), f.data(), 180, 0, 0, out), 0);
    EXPECT_EQ(Set_Bewehrung_Temperaturen(40, 60, s, f.count(), f.data(), 180, 0, -2, out), 0);
    EXPECT_EQ(out[3], -9);
}

TEST_F(FireFieldTest, MoveSectionShiftsEveryNodeOnce)
{
    Spannungsdehnungslinie* concrete = secttest::add_material(s, "C30/37");
    secttest::add_rect(s, concrete, 0.0, 0.0, 0.3, 0.6);
    // Bars on two of the rectangle's corner nodes (shared) and a circle.
    Querschnittsgruppe* bars = New_Querschnittspunktgruppe(5, secttest::add_material(s, "BSt 500 S"));
    Add_Section_Part(s, bars);
    Add_Punktgruppe_Punkt(bars, Get_Querschnittsknoten(s, 0), 0.0003);
    Add_Punktgruppe_Punkt(bars, Get_Querschnittsknoten(s, 1), 0.0003);
    Querschnittsknoten* centre = secttest::add_node(s, 0.15, 0.3);
    Add_Section_Part(s, New_Querschnittskreis(6, concrete, centre, 0.05));
    ASSERT_EQ(Update_Section(s, 0), 1);

    std::vector<std::pair<double, double>> before;
    for (int i = 0; i < Get_Querschnittsknoten_Anzahl(s); ++i)
        before.push_back({Get_Querschnittsknoten(s, i)->y, Get_Querschnittsknoten(s, i)->z});
    EXPECT_TRUE(Move_Querschnitt(s, 10, -5));
    for (int i = 0; i < Get_Querschnittsknoten_Anzahl(s); ++i) {
        EXPECT_NEAR(Get_Querschnittsknoten(s, i)->y, before[i].first + 0.10, 1e-12) << i;
        EXPECT_NEAR(Get_Querschnittsknoten(s, i)->z, before[i].second - 0.05, 1e-12) << i;
    }
    EXPECT_FALSE(Move_Querschnitt(nullptr, 1, 1));
}

TEST_F(FireFieldTest, ThermalStrainPlaneOfALinearField)
{
    // Lightweight concrete, θ = 20 + 10 z on 30 x 30 cm in 12 x 12 cells:
    // ε = 8e-5 z, mean 1.2 ‰ and gradient 8e-5 /cm = 0.008 /m along z.
    Field f(13, 13, 2.5, 2.5, [](double, double z) { return 20.0 + 10.0 * z; });
    double sumA = 0.0;
    for (int32_t i = 0; i < f.count(); ++i) {
        double w, h, yc, zc;
        ASSERT_TRUE(Get_Zellflaeche(f.data(), i, &w, &h, &yc, &zc));
        sumA += w * h;
    }
    EXPECT_NEAR(sumA, 900.0, 1e-9);
    struct Case {
        int32_t angle;
        double direction;
    };
    const double pi = std::acos(-1.0);
    for (const Case& c : {Case{180, pi / 2}, Case{0, -pi / 2}, Case{90, 0.0}, Case{270, pi}}) {
        double eps0 = -1, kappa = -1, dir = -9;
        Calc_Thermische_Dehnungsebene(f.count(), f.data(), c.angle, AGGREGATE_LIGHTWEIGHT, &eps0, &kappa, &dir);
        EXPECT_NEAR(eps0, 1.2, 1e-9) << c.angle;
        EXPECT_NEAR(kappa, 0.008, 0.008 * 0.005) << c.angle;
        EXPECT_NEAR(std::fabs(dir), std::fabs(c.direction), 1e-9) << c.angle;
    }
    // Any other angle: only the mean strain.
    double eps0 = -1, kappa = -1, dir = -9;
    Calc_Thermische_Dehnungsebene(f.count(), f.data(), 45, AGGREGATE_LIGHTWEIGHT, &eps0, &kappa, &dir);
    EXPECT_NEAR(eps0, 1.2, 1e-9);
    EXPECT_EQ(kappa, 0.0);
    EXPECT_EQ(dir, 0.0);

    // Uniform 20 °C, siliceous: 0.000184 ‰ and no curvature.
    Field cold(13, 13, 2.5, 2.5, [](double, double) { return 20.0; });
    Calc_Thermische_Dehnungsebene(cold.count(), cold.data(), 0, AGGREGATE_SILICEOUS, &eps0, &kappa, &dir);
    EXPECT_NEAR(eps0, 0.000184, 1e-12);
    EXPECT_EQ(kappa, 0.0);
    EXPECT_EQ(dir, 0.0);

    // No cells: zeros.
    Calc_Thermische_Dehnungsebene(0, nullptr, 0, AGGREGATE_SILICEOUS, &eps0, &kappa, &dir);
    EXPECT_EQ(eps0, 0.0);
    EXPECT_EQ(kappa, 0.0);
}

TEST_F(FireFieldTest, BrandSwitchLeavesTheDamagedZoneOut)
{
    // The lower half (z < 15) is damaged and hot.
    Field f(13, 13, 2.5, 2.5, [](double, double z) { return z < 15.0 ? 700.0 : 20.0; });
    for (TemperatureCell& c : f.cells)
        if (c.z < 15.0) c.kind = CELL_DAMAGED;
    double all = 0, kappaAll = 0, kept = 0, kappaKept = 0, dir = 0;
    Calc_Thermische_Dehnungsebene(f.count(), f.data(), 0, AGGREGATE_SILICEOUS, &all, &kappaAll, &dir);
    Set_Brand_Schalter(1);
    Calc_Thermische_Dehnungsebene(f.count(), f.data(), 0, AGGREGATE_SILICEOUS, &kept, &kappaKept, &dir);
    EXPECT_NEAR(kept, 0.000184, 1e-12);
    EXPECT_EQ(kappaKept, 0.0);
    EXPECT_GT(all, 5.0);
    EXPECT_GT(kappaAll, 0.01);
    Set_Brand_Schalter(2);
    Calc_Thermische_Dehnungsebene(f.count(), f.data(), 0, AGGREGATE_SILICEOUS, &kept, &kappaKept, &dir);
    EXPECT_EQ(kept, all);
    Set_Brand_Schalter(1);
    Clear_Brand_Schalter();
    EXPECT_EQ(Fire_State().brandSchalter, 0);
}

TEST_F(FireFieldTest, TributaryAreas)
{
    // A strip one cell wide: no neighbour on either side along y, so the
    // full cell size (2.5) counts.
    Field strip(2, 5, 2.5, 2.0, [](double, double) { return 20.0; });
    strip.at(1, 0).kind = strip.at(1, 1).kind = strip.at(1, 2).kind = strip.at(1, 3).kind = strip.at(1, 4).kind =
        CELL_OUTSIDE;
    for (int row = 0; row < 5; ++row) strip.at(0, row).flags |= CELL_NO_LARGER_Y;
    double w, h, yc, zc;
    ASSERT_TRUE(Get_Zellflaeche(strip.data(), 2 * 2, &w, &h, &yc, &zc));
    EXPECT_DOUBLE_EQ(w, 2.5);
    EXPECT_DOUBLE_EQ(h, 2.0);
    EXPECT_DOUBLE_EQ(yc, 0.0);
    // Edges and outer corners are cut at the boundary node.
    Field f(3, 3, 2.0, 4.0, [](double, double) { return 20.0; });
    ASSERT_TRUE(Get_Zellflaeche(f.data(), 0, &w, &h, &yc, &zc));
    EXPECT_DOUBLE_EQ(w, 1.0);
    EXPECT_DOUBLE_EQ(h, 2.0);
    EXPECT_DOUBLE_EQ(yc, 0.5);
    EXPECT_DOUBLE_EQ(zc, 1.0);
    ASSERT_TRUE(Get_Zellflaeche(f.data(), 5, &w, &h, &yc, &zc));  // right edge
    EXPECT_DOUBLE_EQ(w, 1.0);
    EXPECT_DOUBLE_EQ(h, 4.0);
    EXPECT_DOUBLE_EQ(yc, 3.5);
    EXPECT_DOUBLE_EQ(zc, 4.0);
    // A re-entrant corner counts as a full cell; a corner mark without a
    // z-flag contributes nothing.
    f.at(1, 1).flags = CELL_NO_SMALLER_Y | CELL_NO_SMALLER_Z | CELL_INNER_CORNER;
    ASSERT_TRUE(Get_Zellflaeche(f.data(), 4, &w, &h, &yc, &zc));
    EXPECT_DOUBLE_EQ(w * h, 8.0);
    f.at(1, 1).flags = CELL_NO_SMALLER_Y | CELL_OUTER_CORNER;
    EXPECT_FALSE(Get_Zellflaeche(f.data(), 4, &w, &h, &yc, &zc));
}

TEST_F(FireFieldTest, EquivalentTemperature)
{
    Field hot(7, 7, 5.0, 5.0, [](double, double) { return 500.0; });
    double strain = -1;
    EXPECT_NEAR(Calc_Aequivalente_Temperatur(hot.count(), hot.data(), AGGREGATE_SILICEOUS, 0, 0, 30, 30, &strain),
                500.0, 0.01);
    EXPECT_NEAR(strain, 7.195, 5e-4);
    EXPECT_NEAR(Calc_Mittlere_Temperaturdehnung(hot.count(), hot.data(), 90, AGGREGATE_SILICEOUS, 0), 7.195, 5e-4);
    // Calcareous from 805 °C on: 12 ‰ (the law reaches it just below 805).
    Field hotter(3, 3, 5.0, 5.0, [](double, double) { return 900.0; });
    // The result is the middle of the 0.01 °C interval that brackets the mean.
    double theta = Calc_Aequivalente_Temperatur(hotter.count(), hotter.data(), AGGREGATE_CALCAREOUS, 0, 0, 10, 10,
                                                &strain);
    EXPECT_LT(1000.0 * Calc_Beton_Thermal_Strain(theta - 0.005, AGGREGATE_CALCAREOUS), 12.0);
    EXPECT_GE(1000.0 * Calc_Beton_Thermal_Strain(theta + 0.005, AGGREGATE_CALCAREOUS), 12.0);
    EXPECT_GT(theta, 800.0);
    EXPECT_LT(theta, 805.0);
    // An empty window; a field without strain.
    EXPECT_EQ(Calc_Aequivalente_Temperatur(hot.count(), hot.data(), 0, 40, 40, 50, 50, &strain), 0.0);
    EXPECT_EQ(strain, 0.0);
    Field cold(3, 3, 5.0, 5.0, [](double, double) { return 10.0; });
    EXPECT_EQ(Calc_Aequivalente_Temperatur(cold.count(), cold.data(), 0, 0, 0, 10, 10, &strain), -111.105);
    EXPECT_EQ(strain, 0.0);
    EXPECT_EQ(Calc_Aequivalente_Temperatur(hot.count(), hot.data(), 5, 0, 0, 30, 30, &strain), -111.105);

    // Symmetric: the middle row (z = 15) for angles 0 and 180, the middle
    // column for 90 and 270; other angles give 0.
    Field ramp(7, 7, 5.0, 5.0, [](double y, double z) { return 100.0 + 20.0 * z + y; });
    for (int32_t angle : {0, 180}) {
        double mean = 0;
        for (int col = 0; col < 7; ++col) mean += 1000.0 * Calc_Beton_Thermal_Strain(100.0 + 300.0 + 5.0 * col, 0);
        mean /= 7;
        double s = Calc_Mittlere_Temperaturdehnung(ramp.count(), ramp.data(), angle, AGGREGATE_SILICEOUS, 1);
        EXPECT_NEAR(s, mean, 0.0005) << angle;
    }
    double mid = Calc_Mittlere_Temperaturdehnung(ramp.count(), ramp.data(), 90, AGGREGATE_SILICEOUS, 1);
    double colMean = 0;
    for (int row = 0; row < 7; ++row) colMean += 1000.0 * Calc_Beton_Thermal_Strain(100.0 + 100.0 * row + 15.0, 0);
    EXPECT_NEAR(mid, colMean / 7, 0.0005);
    EXPECT_EQ(Calc_Mittlere_Temperaturdehnung(ramp.count(), ramp.data(), 45, AGGREGATE_SILICEOUS, 1), 0.0);
    EXPECT_EQ(Calc_Mittlere_Temperaturdehnung(0, ramp.data(), 0, AGGREGATE_SILICEOUS, 0), 0.0);
}

TEST_F(FireFieldTest, InitialAndFreeStrains)
{
    EXPECT_DOUBLE_EQ(Calc_Anfangsdehnung(0.5), -0.001);
    EXPECT_EQ(Calc_Anfangsdehnung(-1.0), 0.0);
    EXPECT_EQ(Calc_Anfangsdehnung(0.0), 0.0);
    EXPECT_EQ(Calc_Beton_Thermal_Strain(19.9, AGGREGATE_SILICEOUS), 0.0);
    EXPECT_NEAR(Calc_Beton_Thermal_Strain(500, AGGREGATE_SILICEOUS), 0.007195, 1e-12);
    EXPECT_EQ(Calc_Beton_Thermal_Strain(700, AGGREGATE_SILICEOUS), 0.014);
    EXPECT_EQ(Calc_Beton_Thermal_Strain(805, AGGREGATE_CALCAREOUS), 0.012);
    EXPECT_NEAR(Calc_Beton_Thermal_Strain(520, AGGREGATE_LIGHTWEIGHT), 0.004, 1e-15);
    EXPECT_EQ(Calc_Beton_Thermal_Strain(500, 3), 0.0);
}
