// Tests of the stress-strain and temperature plots.  The stress-strain
// blocks are read back line by line and compared with hand values of the laws
// built here: C30/37 as a parabola-rectangle with f = 30 MN/m² unfactored,
// ε_c2 = 2 and ε_cu2 = 3.5 per mille, so that σ(ε) = -30 (1 - (1 + ε/2)²) for
// -2 ≤ ε ≤ 0, -30 from -3.5 to -2 and 0 in tension.  Expected bytes of the
// blocks are written out with the CP850 codes of their symbols (╠ 0xCC,
// ¥ 0xBE, ë 0x89, ╬ 0xCE, ° 0xF8).
#include "rcchecks/fireplots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/plat_test.h"
#include "platform/zudizarada.h"
#include "section/sectlaw.h"

namespace {

// Everything a writer put into a temporary stream.
template <class Write>
std::string written(Write write)
{
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    write(f);
    std::rewind(f);
    std::string s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

std::vector<std::string> lines(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

// A law of the cross-section engine from its values (type 1 concrete, 2 steel).
struct Law {
    Spannungsdehnungslinie* law = nullptr;
    Law(uint32_t type, double betaD, double betaZ, double epsD, double epsZ, double epsU, double exponent,
        double pre = 0.0)
    {
        double v[LAW_VALUES] = {};
        v[LV_BETA_D] = betaD;
        v[LV_BETA_Z] = betaZ;
        v[LV_EPS_D] = epsD;
        v[LV_EPS_Z] = epsZ;
        v[LV_EPS_U] = epsU;
        v[LV_EPS_V] = pre;
        v[LV_EXPONENT] = exponent;
        law = New_Spannungsdehnungslinie(1, type, "law", v);
    }
    ~Law() { Free_Spannungsdehnungslinie(law); }
};

// C30/37 unfactored (kN/m²), optionally with a pre-strain (per mille).
Law c30(double pre = 0.0) { return Law(1, 30000.0, 0.0, -2.0, 0.0, -3.5, 2.0, pre); }

// Hand value of the parabola-rectangle in MN/m² at a law strain in per mille.
double parabola_rectangle(double e)
{
    if (e > 0.0) return 0.0;
    if (e >= -2.0) return -30.0 * (1.0 - (1.0 + e / 2.0) * (1.0 + e / 2.0));
    return -30.0;
}

// The parts of a written stress-strain block.
struct StrainBlock {
    std::vector<std::string> all;
    int segments = 0;
    std::vector<std::pair<double, double>> xs, ys;  // per segment
    std::string rangeLine;
    std::vector<std::string> data;  // the data lines as written

    explicit StrainBlock(const std::string& text) : all(lines(text))
    {
        if (all.size() < 5) return;
        segments = std::atoi(all[4].c_str());
        size_t i = 5;
        for (int k = 0; k < segments && i < all.size(); ++k, ++i) {
            double a = 0.0, b = 0.0;
            std::sscanf(all[i].c_str(), "-1 %lf -1 %lf", &a, &b);
            xs.emplace_back(a, b);
        }
        i += 6;  // 64 1 and the axis block
        if (i < all.size()) rangeLine = all[i];
        i += 3;  // range line and series head
        for (; i < all.size(); ++i) {
            data.push_back(all[i]);
            double a = 0.0, b = 0.0;
            std::sscanf(all[i].c_str(), "%lf %lf", &a, &b);
            ys.emplace_back(a, b);
        }
    }
};

TEST(StressStrainPlot, ConcreteOverMinusFiftyToFifty)
{
    // Limit 3.5 per mille: valid range -3.5 .. 3.5, 7 wide, step 7 / 100 =
    // 0.07; -50 + 1429 * 0.07 = 50.03 reaches 50 first, so K = 1428.
    Law law = c30();
    const std::string text =
        written([&](FILE* f) { EXPECT_TRUE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Beton", -50.0, 50.0)); });
    StrainBlock b(text);
    ASSERT_GE(b.all.size(), 5u + 1428u + 9u + 1428u);
    EXPECT_EQ(b.all[0], "#SHOWXYPLOT");
    EXPECT_EQ(b.all[1], "0 1 0");
    EXPECT_EQ(b.all[2], " Spannungsdehnungslinie Beton");
    EXPECT_EQ(b.all[3], "0 2.00 16.00 3.00");
    EXPECT_EQ(b.all[4], "1428 -50.000000 50.000000");
    EXPECT_EQ(b.all[5], "-1 -50.000000 -1 -49.930000");
    EXPECT_EQ(b.all[5 + 1427], "-1 49.890000 -1 49.960000");
    const std::vector<std::string> axes(b.all.begin() + 5 + 1428, b.all.begin() + 5 + 1428 + 9);
    const std::vector<std::string> expected = {"64 1",
                                               "0 2 2",
                                               " \xCC in MN/m\xCE/2\xCEr",
                                               " \xBE in \x89",
                                               " min \xCC = -30.0",
                                               " max \xCC = 0.0",
                                               "61 1 -30.000000 0.000000",
                                               "0 0 0",
                                               "0"};
    EXPECT_EQ(axes, expected);
    ASSERT_EQ(b.data.size(), 1428u);
    // The sample at -1.0 (k = 700) and the next one at -0.93:
    // -30 (1 - 0.5²) = -22.5 and -30 (1 - 0.535²) = -21.41325.
    EXPECT_EQ(b.data[700], "-22.500000 -21.413250");
    // Every point: the hand law within -3.5 .. 3.5, 0 beyond -3.57 .. 3.57.
    for (int k = 0; k < 1428; ++k) {
        const double pts[2] = {b.xs[k].first, b.xs[k].second};
        const double val[2] = {b.ys[k].first, b.ys[k].second};
        for (int j = 0; j < 2; ++j) {
            if (pts[j] < -3.57 - 1e-9 || pts[j] > 3.57 + 1e-9) {
                EXPECT_EQ(val[j], 0.0) << k;
            } else if (pts[j] >= -3.5 && pts[j] <= 3.5) {
                EXPECT_NEAR(val[j], parabola_rectangle(pts[j]), 1e-6) << k;
            }
        }
    }
    EXPECT_EQ(b.data[0], "0.000000 0.000000");
    EXPECT_EQ(b.data[1427], "0.000000 0.000000");
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

TEST(StressStrainPlot, StepAndSegmentsByTheWidthOfTheRange)
{
    // (limit, from, to) → step and K by hand: range = min(limit, to) -
    // max(-limit, from); 0.5 above 50, 0.001 below 0.1, else range / 100.
    struct Case {
        double limit, from, to, step;
        int segments;
    };
    const Case cases[] = {
        {3.5, -50.0, 50.0, 0.07, 1428},   // 100 / 0.07 = 1428.6
        {30.0, -50.0, 50.0, 0.5, 199},    // range 60: 200 steps to 50
        {20.0, -50.0, 50.0, 0.4, 249},    // range 40: 250 steps to 50
        {3.5, 0.0, 0.0505, 0.001, 50},    // 0.0505 wide: 51 steps reach it
        {3.5, -1.0, 1.0, 0.02, 99},       // range 2: 100 steps of 0.02
    };
    for (const Case& c : cases) {
        Law law(2, 500000.0, 500000.0, -2.5, 2.5, c.limit, 1.0);
        StrainBlock b(written(
            [&](FILE* f) { EXPECT_TRUE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Stahl", c.from, c.to)); }));
        EXPECT_EQ(b.segments, c.segments) << c.limit << " " << c.to;
        ASSERT_EQ(static_cast<int>(b.xs.size()), c.segments);
        ASSERT_EQ(static_cast<int>(b.data.size()), c.segments);
        EXPECT_NEAR(b.xs[0].first, c.from, 1e-9);
        EXPECT_NEAR(b.xs[0].second - b.xs[0].first, c.step, 1e-6) << c.limit << " " << c.to;
        EXPECT_NEAR(b.xs.back().second, c.from + c.segments * c.step, 1e-6);
    }
}

TEST(StressStrainPlot, SteelLineReachesItsStrengthOnBothSides)
{
    // Bilinear steel, f_y = 500 MN/m² at 2.5 per mille, limit 25: the
    // range -25 .. 25 is 50 wide (step 0.5); min and max are ∓500, the
    // elastic sample at 1.0 is 200 MN/m², and beyond ±25.5 the line is 0.
    Law law(2, 500000.0, 500000.0, -2.5, 2.5, 25.0, 1.0);
    StrainBlock b(written(
        [&](FILE* f) { EXPECT_TRUE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Stahl", -50.0, 50.0)); }));
    ASSERT_EQ(b.segments, 199);
    EXPECT_EQ(b.rangeLine, "61 1 -500.000000 500.000000");
    // x_k = -50 + 0.5 k: k = 102 is 1.0, k = 24 is -38.0, k = 150 is 25.0.
    EXPECT_NEAR(b.ys[102].first, 200.0, 1e-9);
    EXPECT_EQ(b.ys[24].first, 0.0);
    EXPECT_NEAR(b.ys[150].first, 500.0, 1e-9);
    EXPECT_EQ(b.ys[152].first, 0.0);
}

TEST(StressStrainPlot, PreStrainShiftsTheLine)
{
    // Pre-strain 0.5: the plotted x stands for the law strain 0.5 + x; the
    // valid range is -4.0 .. 3.0.  Over -1.5 .. 1.5 (step 0.03) the first
    // sample is the law at -1.0: -22.5, the one at -0.9 the law at -0.4:
    // -30 (1 - 0.8²) = -10.8; the line ends at the law's 2.0: 0.
    Law law = c30(0.5);
    StrainBlock b(written(
        [&](FILE* f) { EXPECT_TRUE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Beton", -1.5, 1.5)); }));
    ASSERT_FALSE(b.ys.empty());
    EXPECT_NEAR(b.xs[0].second - b.xs[0].first, 0.03, 1e-12);
    EXPECT_NEAR(b.ys[0].first, -22.5, 1e-9);
    EXPECT_NEAR(b.xs[20].first, -0.9, 1e-9);
    EXPECT_NEAR(b.ys[20].first, -10.8, 1e-6);
    EXPECT_EQ(b.rangeLine, "61 1 -22.500000 0.000000");
    EXPECT_EQ(b.ys.back().second, 0.0);
}

TEST(StressStrainPlot, EqualOrReversedBoundsWriteTheFrameOnly)
{
    Law law = c30();
    const std::string frame =
        "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie Beton\n0 2.00 16.00 3.00\n-1 %s\n64 1\n0 2 2\n"
        " \xCC in MN/m\xCE/2\xCEr\n \xBE in \x89\n min \xCC = 0.0\n max \xCC = 0.0\n61 1 0.000000 0.000000\n0 0 0\n0\n";
    const struct {
        double from, to;
        const char* bounds;
    } cases[] = {{0.0, 0.0, "0.000000 0.000000"}, {5.0, -5.0, "5.000000 -5.000000"}};
    for (const auto& c : cases) {
        std::string expected = frame;
        expected.replace(expected.find("%s"), 2, c.bounds);
        EXPECT_EQ(written([&](FILE* f) {
                      EXPECT_TRUE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Beton", c.from, c.to));
                  }),
                  expected);
    }
}

TEST(StressStrainPlot, NothingWrittenForBadInput)
{
    Law law = c30();
    Law nanLaw(1, 30000.0, 0.0, -2.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 2.0);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Write_Stress_Strain_Plot(nullptr, 16.0, 3.0, 0.5, law.law, "Beton", -50.0, 50.0));
    struct Case {
        const Spannungsdehnungslinie* law;
        double width, from, to;
    };
    const Case cases[] = {
        {nullptr, 16.0, -50.0, 50.0},  // no law
        {law.law, nan, -50.0, 50.0},   // size not finite
        {law.law, 16.0, -inf, 50.0},   // bounds not finite
        {law.law, 16.0, -50.0, nan},
        {nanLaw.law, 16.0, -50.0, 50.0},  // limit not finite
        {law.law, 16.0, -1e9, 1e9},    // steps of 0.07 over 2e9: far too many lines
    };
    for (const Case& c : cases)
        EXPECT_EQ(written([&](FILE* f) {
                      EXPECT_FALSE(Write_Stress_Strain_Plot(f, c.width, 3.0, 0.5, c.law, "Beton", c.from, c.to));
                  }),
                  "");
}

TEST(StressStrainPlot, FailedWriteIsReported)
{
    // A stream opened for reading takes no text.
    Law law = c30();
    FILE* f = std::fopen("/dev/null", "r");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Beton", -50.0, 50.0));
    std::fclose(f);
}

TEST(StressStrainPlot, PictureOfTheConcreteLine)
{
    // Draws the written C30/37 line into the raster frame (stress upwards,
    // 1 per mille = 40 px, 1 MN/m² = 10 px) for a person to look at, and
    // checks pixels of the hand law: σ(-1) = -22.5 on the parabola, -30 on
    // the plateau at -3, nothing at -30 beyond the limit.
    Law law = c30();
    StrainBlock b(written(
        [&](FILE* f) { EXPECT_TRUE(Write_Stress_Strain_Plot(f, 16.0, 3.0, 0.5, law.law, "Beton", -5.0, 5.0)); }));
    ASSERT_GT(b.segments, 0);
    plat_test_reset();
    pxBgc(15);
    pxCls();
    const int x0 = 512, y0 = 100;
    auto px = [&](double e) { return x0 + static_cast<int>(std::lround(40.0 * e)); };
    auto py = [&](double s) { return y0 - static_cast<int>(std::lround(10.0 * s)); };
    pxFgc(8);
    pxLine(px(-5.0), y0, px(5.0), y0);
    pxLine(x0, py(5.0), x0, py(-35.0));
    // Ticks and numbers: strain every per mille below the strain axis,
    // stress every 10 MN/m² right of the stress axis (the line lies left of
    // it); the axis names at their ends.
    auto label = [](int x, int y, const std::string& t) { pxText(x, y, t.c_str(), int(t.size())); };
    for (int e = -5; e <= 5; ++e) {
        pxLine(px(e), y0 - 3, px(e), y0 + 3);
        if (e != 0) label(px(e) - 7 * (e < 0 ? 1 : 0) - 3, y0 + 16, std::to_string(e));
    }
    for (int sv = -30; sv <= 0; sv += 10) {
        pxLine(x0 - 3, py(sv), x0 + 3, py(sv));
        label(x0 + 8, py(sv) + (sv == 0 ? 16 : 4), std::to_string(sv));
    }
    label(px(5.0) - 7 * 17, y0 - 8, "Dehnung [Promille]");
    label(x0 + 8, py(5.0) + 8, "Spannung [MN/m2]");
    label(x0 - 7 * 17, py(-35.0), "Beton C30/37");
    pxFgc(4);
    for (int k = 0; k < b.segments; ++k)
        pxLine(px(b.xs[k].first), py(b.ys[k].first), px(b.xs[k].second), py(b.ys[k].second));
    bool near = false;
    for (int dy = -2; dy <= 2; ++dy) near = near || plat_pixel(px(-1.0), py(-22.5) + dy) == plat_palette(4);
    EXPECT_TRUE(near);
    EXPECT_EQ(plat_pixel(px(-3.0), py(-30.0)), plat_palette(4));  // on the plateau
    EXPECT_EQ(plat_pixel(px(-4.5), py(-30.0)), plat_palette(15)); // beyond the limit: 0
    // The numbers are drawn: the ink of "-30" stands beside its tick.
    int inked = 0;
    for (int x = x0 + 8; x < x0 + 8 + 21; ++x)
        for (int y = py(-30.0) - 3; y <= py(-30.0) + 4; ++y) inked += plat_pixel(x, y) != plat_palette(15);
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(plat_dump_png(NOXA_BINARY_DIR "/rcchecks/stress_strain_plot.png"));
    plat_test_reset();
}

// Cells of a field (y, z in m), kind and temperature.
TemperatureCell cell(double y, double z, int kind, double t)
{
    TemperatureCell c{};
    c.y = y;
    c.z = z;
    c.kind = kind;
    c.temperature = t;
    return c;
}

TEST(TemperaturePlot, RowsOfAField)
{
    // A field of 2 rows of 3 cells (y 0, 0.1, 0.2; z 0 and 0.15): span 0.2.
    const std::vector<TemperatureCell> field = {
        cell(0.0, 0.0, 1, 600.0),  cell(0.1, 0.0, 1, 400.0),  cell(0.2, 0.0, 0, 20.0),
        cell(0.0, 0.15, 1, 300.0), cell(0.1, 0.15, 2, 200.0), cell(0.2, 0.15, 1, 250.0),
    };
    const std::string head = "#SHOWXYPLOT\n0 0 0\n0 2.50 12.00 0\n";
    const std::string axis = "64 1\n0 1 1\n \xCEHTemperatur\n in \xF8" "C\n";
    struct Case {
        double z0;
        std::string expected;
    };
    const Case cases[] = {
        // Three cells inside: two segments, Tmin 200, Tmax 300.
        {0.15, head + "2 0 0.200000\n-1 0.000000 -1 0.100000\n-1 0.100000 -1 0.200000\n" + axis +
                   "58 2 200.000000 300.000000\n0 0 2\n Max: 300.00\xF8" "C\n Min: 200.00\xF8" "C\n0\n"
                   "300.000000 200.000000\n200.000000 250.000000\n0 0 0\n0\n0.000000 0.000000\n0.000000 0.000000\n"},
        // The outside cell is left out of the range; its segment starts at
        // an inside cell and so shows that cell's neighbour.
        {0.0, head + "2 0 0.200000\n-1 0.000000 -1 0.100000\n-1 0.100000 -1 0.200000\n" + axis +
                  "58 2 400.000000 600.000000\n0 0 2\n Max: 600.00\xF8" "C\n Min: 400.00\xF8" "C\n0\n"
                  "600.000000 400.000000\n400.000000 20.000000\n0 0 0\n0\n0.000000 0.000000\n0.000000 0.000000\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written([&](FILE* f) {
                      EXPECT_TRUE(Write_Temperature_Plot(f, 12.0, 0, 0, 0, 0, 6, field.data(), c.z0));
                  }),
                  c.expected)
            << c.z0;
}

TEST(TemperaturePlot, SingleCellAndOutsideCells)
{
    const std::string axis = "64 1\n0 1 1\n \xCEHTemperatur\n in \xF8" "C\n";
    // A field of one cell: no span, no segments.
    const TemperatureCell one = cell(0.05, 0.05, 1, 500.0);
    EXPECT_EQ(written([&](FILE* f) { EXPECT_TRUE(Write_Temperature_Plot(f, 12.0, 1, 2, 3, 4, 1, &one, 0.05)); }),
              "#SHOWXYPLOT\n0 0 0\n0 2.50 12.00 0\n0 0 0.000000\n" + axis +
                  "58 2 500.000000 500.000000\n0 0 2\n Max: 500.00\xF8" "C\n Min: 500.00\xF8" "C\n0\n0 0 0\n0\n");
    // A row of one cell in a wider field keeps the span of the field.
    const TemperatureCell column[2] = {cell(0.0, 0.0, 1, 100.0), cell(0.3, 0.1, 1, 200.0)};
    EXPECT_EQ(written([&](FILE* f) { EXPECT_TRUE(Write_Temperature_Plot(f, 12.0, 0, 0, 0, 0, 2, column, 0.1)); }),
              "#SHOWXYPLOT\n0 0 0\n0 2.50 12.00 0\n0 0 0.300000\n" + axis +
                  "58 2 200.000000 200.000000\n0 0 2\n Max: 200.00\xF8" "C\n Min: 200.00\xF8" "C\n0\n0 0 0\n0\n");
    // Cells all outside the section keep the starting values.
    const TemperatureCell outside[2] = {cell(0.0, 0.0, 0, 20.0), cell(0.1, 0.0, 0, 20.0)};
    EXPECT_EQ(written([&](FILE* f) { EXPECT_TRUE(Write_Temperature_Plot(f, 12.0, 0, 0, 0, 0, 2, outside, 0.0)); }),
              "#SHOWXYPLOT\n0 0 0\n0 2.50 12.00 0\n1 0 0.100000\n-1 0.000000 -1 0.100000\n" + axis +
                  "58 2 2000.000000 -2000.000000\n0 0 2\n Max: -2000.00\xF8" "C\n Min: 2000.00\xF8" "C\n0\n"
                  "0.000000 0.000000\n0 0 0\n0\n0.000000 0.000000\n");
}

TEST(TemperaturePlot, NothingWrittenForBadInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TemperatureCell row[2] = {cell(0.0, 0.0, 1, 100.0), cell(0.1, 0.0, 1, 200.0)};
    const TemperatureCell hotNan[2] = {cell(0.0, 0.0, 1, nan), cell(0.1, 0.0, 1, 200.0)};
    const TemperatureCell farNan[3] = {cell(0.0, 0.0, 1, 100.0), cell(0.1, 0.0, 1, 200.0), cell(nan, 0.1, 1, 0.0)};
    EXPECT_FALSE(Write_Temperature_Plot(nullptr, 12.0, 0, 0, 0, 0, 2, row, 0.0));
    struct Case {
        int count;
        const TemperatureCell* cells;
        double z0;
    };
    const Case cases[] = {
        {2, nullptr, 0.0},  // no cells
        {0, row, 0.0},      // cell count 0
        {-3, row, 0.0},
        {2, row, 0.5},      // no cell in the row
        {2, row, nan},
        {2, hotNan, 0.0},   // a temperature that is not finite
        {3, farNan, 0.0},   // a coordinate that is not finite
    };
    for (const Case& c : cases)
        EXPECT_EQ(written([&](FILE* f) {
                      EXPECT_FALSE(Write_Temperature_Plot(f, 12.0, 0, 0, 0, 0, c.count, c.cells, c.z0));
                  }),
                  "")
            << c.count << " " << c.z0;
}

}  // namespace
