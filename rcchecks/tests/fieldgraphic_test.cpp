// Tests of the temperature-field graphic: palette and colour slots against
// their tables, the scale by hand, the triangles of one quad written out by
// hand, the ramp colours with their limits, the isotherm labels of a linear
// field, the strain mode after EN 1992-1-2 (3.3), the outline from the
// boundary classes, bad input, and a picture of a whole field.
#include "rcchecks/fieldgraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/plat_test.h"
#include "rcchecks/tests/fieldgrid.h"
#include "rcchecks/tests/plotrecorder.h"

namespace {

using firetest::Field;
using plotrec::Call;

FILE* const kDoc = stdout;  // a document only as a token: the recorder writes nowhere

class FieldGraphic : public ::testing::Test {
protected:
    void SetUp() override
    {
        plotrec::install();
        Temperaturfeld_Dehnungsmodus = 0;
    }
    void TearDown() override
    {
        Set_Plot_Writer_Calls(nullptr);
        Temperaturfeld_Dehnungsmodus = 0;
    }
    // Mode 0, angle 0, no marks, no points.
    static void plot(const Field& f, double refY, double refZ, double w = 16, double h = 12, double t = 0.3)
    {
        Plot_Temperaturfeld(kDoc, w, h, t, f.count(), f.data(), refY, refZ, 0, 0, 0, 0, nullptr, 0, 0, 0);
    }
    static double scale()
    {
        auto open = plotrec::named("Open_Plot_Graphic");
        return open.size() == 1 ? open[0].args[4] : -1.0;
    }
    static std::vector<std::string> triangles()
    {
        std::vector<std::string> v;
        for (const Call& c : plotrec::named("Dad_Printf"))
            if (c.text.rfind(" 45 ", 0) == 0) v.push_back(c.text);
        return v;
    }
    // Colour set last before the first triangle.
    static std::vector<double> triangle_colour()
    {
        std::vector<double> rgb;
        for (const Call& c : plotrec::calls()) {
            if (c.name == "Set_Plot_Colour_RGB") rgb = c.args;
            if (c.name == "Dad_Printf" && c.text.rfind(" 45 ", 0) == 0) return rgb;
        }
        return {};
    }
};

// 2 x 2 cells of 10 cm with the corner values 110 (0, 0), 120 (10, 0),
// 130 (10, 10), 140 (0, 10).
Field one_quad()
{
    Field f(2, 2, 10, 10, [](double, double) { return 0.0; });
    f.at(0, 0).temperature = 110;
    f.at(1, 0).temperature = 120;
    f.at(1, 1).temperature = 130;
    f.at(0, 1).temperature = 140;
    return f;
}

TEST_F(FieldGraphic, PaletteAndSlotsAsTheTables)
{
    const int32_t palette[30][3] = {
        {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},   {125, 125, 255},
        {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},      {30, 150, 30},   {30, 80, 30},
        {255, 255, 100}, {255, 255, 50},  {185, 80, 0},    {80, 130, 80},   {100, 100, 255}, {50, 50, 255},
        {128, 64, 0},    {128, 128, 0},   {224, 224, 224}, {192, 192, 192}, {138, 138, 138}, {106, 106, 106},
        {233, 233, 233}, {109, 167, 231}, {55, 134, 221},  {28, 92, 164},   {160, 115, 0},   {252, 250, 236}};
    const int32_t slots[37] = {29, 28, 27, 26, 25, 24, 23, 22, 43, 34, 21, 20, 19, 18, 13, 12, 11, 10, 9,
                               17, 16, 15, 14, 8,  7,  6,  5,  4,  3,  2,  1,  0,  29, 59, 26, 43, 34};
    Farbpalette[3][0] = -7;
    Farbpalette_Slot[5] = 99;
    Init_Farbpalette();
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(Farbpalette[i][j], palette[i][j]) << i << "," << j;
    for (int i = 0; i < 37; ++i) EXPECT_EQ(Farbpalette_Slot[i], slots[i]) << i;

    // Only entries 0..29 with non-negative components are set.
    Set_Farbpalette_Farbe(29);
    Set_Farbpalette_Farbe(30);
    Set_Farbpalette_Farbe(-1);
    Set_Farbpalette_Farbe(Farbpalette_Slot[9]);  // 34: no palette entry
    Farbpalette[27][2] = -1;
    Set_Farbpalette_Farbe(27);
    Init_Farbpalette();
    Set_Farbpalette_Farbe(Farbpalette_Slot[2]);  // 27
    auto set = plotrec::named("Set_Plot_Colour_RGB");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].args, (std::vector<double>{252, 250, 236}));
    EXPECT_EQ(set[1].args, (std::vector<double>{28, 92, 164}));
}

TEST_F(FieldGraphic, OneQuadWritesFourTrianglesAndTheBlockText)
{
    Field f = one_quad();
    plot(f, 5, 5);
    // Extents 0.05 m each way: s = 1 / max(0.1 / 11.1, 0.1 / 15.1) = 111.
    EXPECT_NEAR(scale(), 111.0, 1e-9);
    const std::string tri =
        " 45 0.00 0.00 110 11.10 0.00 120 5.55 5.55 125 0\n"
        " 45 11.10 0.00 120 11.10 11.10 130 5.55 5.55 125 0\n"
        " 45 11.10 11.10 130 0.00 11.10 140 5.55 5.55 125 0\n"
        " 45 0.00 11.10 140 0.00 0.00 110 5.55 5.55 125 0\n";
    EXPECT_EQ(plotrec::document_text(),
              " 4 2\n 13 0.200000\n 38 0   0\n"          // line width, text height, solid
              " 4 1\n 38 2 0.1 0.1 0\n 4 2\n 38 0   0\n"  // dashed for the marks, then solid again
              " 4 0\n 20 0\n 21 0\n 23 0 0\n 7 7\n" +
                  tri + " 4 1\n -1\n");
    // Centre 125 -> colour 1 of the ramp.
    EXPECT_EQ(triangle_colour(), (std::vector<double>{28, 0, 222}));

    // Block frame: opened over the grid with 1.5 text heights each side (top
    // edge first), colour mode, dimension flags 8, group, text angle 0; the
    // group closed before the end of the block.
    const auto& c = plotrec::calls();
    ASSERT_GE(c.size(), 5u);
    EXPECT_EQ(c[0].name, "Open_Plot_Graphic");
    const double m = 0.45 / 111.0;
    EXPECT_NEAR(c[0].args[0], -m, 1e-12);
    EXPECT_NEAR(c[0].args[1], 0.1 + m, 1e-12);
    EXPECT_NEAR(c[0].args[2], 0.1 + m, 1e-12);
    EXPECT_NEAR(c[0].args[3], -m, 1e-12);
    EXPECT_EQ(c[0].args[5], 0.0);
    EXPECT_EQ(c[1].name, "Set_Plot_Colour_Mode");
    EXPECT_EQ(c[1].args[0], 1.0);
    EXPECT_EQ(c[2].name, "Set_Plot_Dimension_Flags");
    EXPECT_EQ(c[2].args[0], 8.0);
    EXPECT_EQ(c[3].name, "Begin_Plot_Group");
    EXPECT_EQ(c[4].name, "Set_Plot_Text_Angle");
    EXPECT_EQ(c[c.size() - 2].name, "End_Plot_Group");
    EXPECT_EQ(c.back().text, " -1\n");

    // The area is the one quad; M is a dot of 0.05 / s with its letter.
    auto area = plotrec::named("Plot_Filled_Rectangle");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].args, (std::vector<double>{0, 0, 0.1, 0.1}));
    auto dots = plotrec::named("Plot_Filled_Circle");
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_NEAR(dots[0].args[0], 0.05, 1e-15);
    EXPECT_NEAR(dots[0].args[2], 0.05 / 111.0, 1e-12);
    auto m_text = plotrec::named("Plot_Text_Rotated");
    ASSERT_EQ(m_text.size(), 1u);
    EXPECT_EQ(m_text[0].text, "M");
    EXPECT_NEAR(m_text[0].args[0], 0.049, 1e-12);
    EXPECT_NEAR(m_text[0].args[1], 0.053, 1e-12);
}

TEST_F(FieldGraphic, RotatedQuadTurnsByMinusTheAngle)
{
    Field f = one_quad();
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 5, 5, 0, 0, 0, 0, nullptr, 90, 0, 0);
    // -90 degrees: (x, y) -> (-y, x) on paper.
    auto t = triangles();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], " 45 0.00 0.00 110 0.00 11.10 120 -5.55 5.55 125 0\n");
    EXPECT_EQ(t[1], " 45 0.00 11.10 120 -11.10 11.10 130 -5.55 5.55 125 0\n");
    EXPECT_NEAR(plotrec::calls()[0].args[5], -M_PI / 2, 1e-15);
    auto angle = plotrec::named("Set_Plot_Text_Angle");
    ASSERT_EQ(angle.size(), 1u);
    EXPECT_NEAR(angle[0].args[0], -M_PI / 2, 1e-15);
}

// Colour of a quad whose four corners hold the value: the value rounded,
// times 0.01, rounded again; the ramp held to its ten colours and every
// component to 0..255.
TEST_F(FieldGraphic, RampColourPerHundredDegrees)
{
    struct Case {
        double theta;
        std::vector<double> rgb;
        const char* vertex;
    } cases[] = {
        {149.4, {28, 0, 222}, "149"},   // 149 -> 1.49 -> 1
        {149.5, {56, 0, 194}, "150"},   // 150 -> 1.5 -> 2
        {20.0, {0, 0, 250}, "20"},      // colour 0
        {1050.0, {252, 0, 0}, "1050"},  // 10.5 -> 11, held to 9; blue 250 - 252 held to 0
        {-30.0, {0, 0, 250}, "-30"},    // -0.3 -> 0
        {-180.0, {0, 0, 250}, "-180"},  // -1.8 -> -2, held to 0
    };
    for (const Case& c : cases) {
        plotrec::install();
        Field f(2, 2, 10, 10, [&](double, double) { return c.theta; });
        plot(f, 5, 5);
        EXPECT_EQ(triangle_colour(), c.rgb) << c.theta;
        auto t = triangles();
        ASSERT_EQ(t.size(), 4u);
        std::string v = std::string(" ") + c.vertex + " ";
        EXPECT_EQ(t[0], " 45 0.00 0.00" + v + "11.10 0.00" + v + "5.55 5.55" + v + "0\n") << c.theta;
    }
}

TEST_F(FieldGraphic, FittingScaleAndFixedScale)
{
    // 30 x 60 cm: ey 0.15, ez 0.3; s = 1 / max(0.6 / 11.1, 0.3 / 15.1) = 18.5.
    Field f(7, 13, 5, 5, [](double, double z) { return 20 + z; });
    plot(f, 15, 30);
    EXPECT_NEAR(scale(), 18.5, 1e-9);
    // The dimension lines span the section's two sides, 0.315 drawing cm off it.
    auto dims = plotrec::named("Plot_Dimension_Line");
    ASSERT_EQ(dims.size(), 2u);
    const double off = 0.315 / 18.5;
    EXPECT_NEAR(std::hypot(dims[0].args[2] - dims[0].args[0], dims[0].args[3] - dims[0].args[1]), 0.30, 1e-12);
    EXPECT_NEAR(std::hypot(dims[1].args[2] - dims[1].args[0], dims[1].args[3] - dims[1].args[1]), 0.60, 1e-12);
    EXPECT_NEAR(dims[0].args[1], -off, 1e-12);
    EXPECT_NEAR(dims[1].args[0], -off, 1e-12);
    EXPECT_EQ(dims[0].args[4], 0.1);

    // 180 degrees takes the opposite sides.
    plotrec::install();
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 0, 0, 0, 0, nullptr, 180, 0, 0);
    dims = plotrec::named("Plot_Dimension_Line");
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_NEAR(dims[0].args[1], 0.6 + off, 1e-12);
    EXPECT_NEAR(dims[1].args[0], 0.3 + off, 1e-12);

    // One cell: no extent, scale 1.
    plotrec::install();
    Field one(1, 1, 5, 5, [](double, double) { return 500.0; });
    plot(one, 0, 0);
    EXPECT_EQ(scale(), 1.0);
    EXPECT_TRUE(triangles().empty());

    // Fixed scale 1:50: s = 2, a frame over the window, the scale text, a
    // 10 cm grid (4 lines across y, 7 across z) and its text; no M.
    plotrec::install();
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 2, 0, 0, 0, nullptr, 0, 1, 50);
    EXPECT_EQ(scale(), 2.0);
    auto frame = plotrec::named("Plot_Rectangle");
    ASSERT_EQ(frame.size(), 1u);
    const Call open = plotrec::named("Open_Plot_Graphic").at(0);
    EXPECT_EQ(frame[0].args, (std::vector<double>(open.args.begin(), open.args.begin() + 4)));
    std::vector<std::string> texts;
    for (const Call& c : plotrec::named("Plot_Printf_Rotated")) texts.push_back(c.text);
    EXPECT_EQ(texts.front(), "Maßstab 1:50");
    EXPECT_EQ(texts.back(), "10 cm / 10 cm");
    auto grid = plotrec::named("Plot_Line");
    int across_y = 0, across_z = 0;
    for (const Call& c : grid) {
        if (c.args[0] == c.args[2] && std::fabs(c.args[3] - c.args[1] - 0.6) < 1e-12) ++across_y;
        if (c.args[1] == c.args[3] && std::fabs(c.args[2] - c.args[0] - 0.3) < 1e-12) ++across_z;
    }
    EXPECT_EQ(across_y, 4);
    EXPECT_EQ(across_z, 7);
    EXPECT_TRUE(plotrec::named("Plot_Text_Rotated").empty());

    // 1:200 would need s = 0.5 < 1: nothing at all.
    plotrec::install();
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 0, 0, 0, 0, nullptr, 0, 1, 200);
    EXPECT_TRUE(plotrec::calls().empty());
}

TEST_F(FieldGraphic, IsothermLabelsAlongTheReferenceLine)
{
    // Three columns, 84 rows of 1 cm, 20 + 10 z °C: 850 °C at the top.  From
    // M at the bottom of the middle column the level L is first reached at
    // z = (L - 20) / 10 rounded up.
    Field f(3, 84, 1, 1, [](double, double z) { return 20 + 10 * z; });
    plot(f, 1, 0);
    std::vector<std::string> labels;
    for (const Call& c : plotrec::named("Plot_Printf_Rotated")) {
        labels.push_back(c.text);
        int level = 100 * static_cast<int>(labels.size());
        EXPECT_NEAR(c.args[0], 0.01, 1e-15);
        EXPECT_NEAR(c.args[1], std::ceil((level - 20) / 10.0) * 0.01, 1e-12) << c.text;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"100°", "200°", "300°", "400°", "500°", "600°", "700°", "800°"}));

    // M at the hot top: the line upwards is the top cell alone, which reaches
    // every level; the search takes the first cell.
    plotrec::install();
    plot(f, 1, 83);
    auto at_top = plotrec::named("Plot_Printf_Rotated");
    ASSERT_EQ(at_top.size(), 8u);
    for (const Call& c : at_top) EXPECT_NEAR(c.args[1], 0.83, 1e-12);
}

TEST_F(FieldGraphic, StrainModeShowsFreeThermalStrainInPerMille)
{
    // EN 1992-1-2 (3.3), siliceous: 400 °C -> -1.8e-4 + 9e-6 * 400 + 2.3e-11 * 400^3
    // = 4.892e-3, written "5"; colour 2 * 4.892 -> 10, held to 9.
    Temperaturfeld_Dehnungsmodus = 1;
    Field f(2, 2, 10, 10, [](double, double) { return 400.0; });
    plot(f, 5, 5);
    auto t = triangles();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], " 45 0.00 0.00 5 11.10 0.00 5 5.55 5.55 5 0\n");
    EXPECT_EQ(triangle_colour(), (std::vector<double>{252, 0, 0}));
    EXPECT_TRUE(plotrec::named("Plot_Printf_Rotated").empty());  // 5.0 lies above 4.892

    // 20 °C: 1.84e-4 per mille; 200 °C: -1.8e-4 + 1.8e-3 + 1.84e-4 = 1.804 per
    // mille.  Labels every 0.5 per mille from 0.5 up to 1.804 ("%.2f" and the
    // per-mille byte 0x89); the upper quads get colour 2 * 1.804 = 3.6 -> 4.
    plotrec::install();
    Field g(3, 3, 10, 10, [](double, double z) { return z < 5 ? 20.0 : 200.0; });
    plot(g, 10, 0);
    std::vector<std::string> labels;
    for (const Call& c : plotrec::named("Plot_Printf_Rotated")) labels.push_back(c.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"0.50\x89", "1.00\x89", "1.50\x89"}));
    auto colours = plotrec::named("Set_Plot_Colour_RGB");
    bool found = false;  // the upper quads (all four corners 1.804)
    for (const Call& c : colours) found |= c.args == std::vector<double>{112, 0, 138};
    EXPECT_TRUE(found);
}

TEST_F(FieldGraphic, OutlineAreaAndDamagedZoneFromTheCells)
{
    // 2 x 2 cells of a rectangle: left lines where both cells are at the top
    // or both at the bottom (a cell without left neighbour to itself), lower
    // lines where both are at the left or both at the right side.
    Field f(2, 2, 10, 10, [](double, double) { return 300.0; });
    plot(f, 5, 5);
    auto lines = plotrec::named("Plot_Line");
    std::vector<std::vector<double>> got;
    for (const Call& c : lines) got.push_back(c.args);
    std::vector<std::vector<double>> want = {{0, 0, 0, 0},       {0.1, 0, 0, 0},     {0, 0.1, 0, 0.1},
                                             {0, 0.1, 0, 0},     {0.1, 0.1, 0, 0.1}, {0.1, 0.1, 0.1, 0}};
    EXPECT_EQ(got, want);

    // 3 x 3 with the middle cell damaged (no boundary class) and one corner
    // outside: three quads, one damaged dot of 0.002 m.
    plotrec::install();
    Field g(3, 3, 10, 10, [](double, double) { return 300.0; });
    g.at(1, 1).kind = CELL_DAMAGED;
    g.at(2, 2).kind = CELL_OUTSIDE;
    plot(g, 10, 10);
    EXPECT_EQ(triangles().size(), 12u);
    EXPECT_EQ(plotrec::named("Plot_Filled_Rectangle").size(), 3u);
    auto dots = plotrec::named("Plot_Filled_Circle");
    ASSERT_EQ(dots.size(), 2u);  // damaged cell, M
    EXPECT_EQ(dots[0].args, (std::vector<double>{0.1, 0.1, 0.002}));

    // Scale mode 2 leaves the damaged zone out.
    plotrec::install();
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, g.count(), g.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 2, 0);
    EXPECT_EQ(plotrec::named("Plot_Filled_Circle").size(), 1u);
}

TEST_F(FieldGraphic, PointsAndMarks)
{
    Field f(7, 13, 5, 5, [](double, double z) { return 20 + z; });
    TemperaturPunkt pts[] = {{1, 5, 5, 0}, {0, 10, 10, 0}, {150, 25, 5, 0}};
    // Two marks, spacing below 0.001: twice the reference y, 30 cm; lines
    // 30 / 2 / 2 = 7.5 cm apart ending at y = 15 cm, numbered 2 and 1.
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 2, 0, 0, 3, pts, 0, 0, 0);
    const double d = 0.05 / 18.5;
    auto dots = plotrec::named("Plot_Filled_Circle");
    ASSERT_EQ(dots.size(), 3u);  // points 1 and 150, M
    EXPECT_NEAR(dots[0].args[0], 0.05, 1e-15);
    EXPECT_NEAR(dots[0].args[2], d, 1e-15);
    EXPECT_NEAR(dots[1].args[0], 0.25, 1e-15);
    // Texts: the number of point 1, then the marks; isotherm labels left aside.
    std::vector<std::string> texts;
    std::vector<double> mark_y;
    for (const Call& c : plotrec::named("Plot_Printf_Rotated")) {
        if (c.text.find("°") != std::string::npos) continue;
        if (!texts.empty()) mark_y.push_back(c.args[0]);
        texts.push_back(c.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "1"}));
    ASSERT_EQ(mark_y.size(), 2u);
    EXPECT_NEAR(mark_y[0], 0.075, 1e-12);
    EXPECT_NEAR(mark_y[1], 0.15, 1e-12);
    auto lines = plotrec::named("Plot_Line");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].args, (std::vector<double>{0.075, 0, 0.075, 0.6}));
    EXPECT_EQ(lines.back().args, (std::vector<double>{0.15, 0, 0.15, 0.6}));

    // The entry with points draws the same at angle 0 in mode 0.
    std::vector<std::string> full;
    for (const Call& c : plotrec::calls()) full.push_back(c.name + c.text);
    plotrec::install();
    Plot_Temperaturfeld_Punkte(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 2, 0, 0, 3, pts);
    std::vector<std::string> short_entry;
    for (const Call& c : plotrec::calls()) short_entry.push_back(c.name + c.text);
    EXPECT_EQ(short_entry, full);

    // Mark switch 1: no marks.
    plotrec::install();
    Plot_Temperaturfeld_Einfach(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 2, 1, 0);
    for (const Call& c : plotrec::named("Plot_Printf_Rotated")) EXPECT_NE(c.text, "2");
}

TEST_F(FieldGraphic, BadInputWritesNothing)
{
    Field f(3, 3, 10, 10, [](double, double) { return 300.0; });
    Plot_Temperaturfeld(nullptr, 16, 12, 0.3, f.count(), f.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), nullptr, 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, 0, f.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, -4, f.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    Plot_Temperaturfeld(kDoc, 16, 12, NAN, f.count(), f.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), INFINITY, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    Plot_Temperaturfeld(kDoc, 16, 0.9, 0.3, f.count(), f.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);  // no room
    Field bad = f;
    bad.at(1, 1).temperature = NAN;
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, bad.count(), bad.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    bad = f;
    bad.at(2, 0).y = INFINITY;
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, bad.count(), bad.data(), 10, 10, 0, 0, 0, 0, nullptr, 0, 0, 0);
    EXPECT_TRUE(plotrec::calls().empty());

    // Neighbour links outside the array count as no neighbour; points that
    // are not finite are left out; nothing written is not finite.
    bad = f;
    bad.at(0, 0).right = 99;
    bad.at(1, 0).up = -7;
    bad.at(2, 2).left = 1000;
    TemperaturPunkt pts[] = {{3, NAN, 0, 0}, {4, 10, 10, 0}};
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, bad.count(), bad.data(), 10, 10, 3, 0, 0, 2, pts, 0, 0, 0);
    EXPECT_EQ(triangles().size(), 8u);  // the two upper quads
    EXPECT_EQ(plotrec::named("Plot_Filled_Circle").size(), 2u);
    std::string all;
    for (const Call& c : plotrec::calls()) {
        all += c.text;
        for (double a : c.args) EXPECT_TRUE(std::isfinite(a)) << c.name;
    }
    EXPECT_EQ(all.find("nan"), std::string::npos);
    EXPECT_EQ(all.find("inf"), std::string::npos);

    // A value far below any temperature ends in time: the labels start at
    // -10000 at the latest (the first cell of the line reaches each level).
    plotrec::install();
    Field cold(2, 2, 10, 10, [](double, double) { return 300.0; });
    cold.at(1, 1).temperature = -1e300;
    plot(cold, 0, 0);
    auto labels = plotrec::named("Plot_Printf_Rotated");
    ASSERT_EQ(labels.size(), 104u);  // -10000 .. 300
    EXPECT_EQ(labels.front().text, "-10000°");
    EXPECT_EQ(labels.back().text, "300°");

    // An empty table draws nothing and does not fail.
    Set_Plot_Writer_Calls(nullptr);
    plotrec::calls().clear();
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 10, 10, 2, 0, 0, 2, pts, 0, 1, 0);
    EXPECT_TRUE(plotrec::calls().empty());
}

// A 30 x 60 cm column after fire on three sides (not at the top), drawn into
// the raster frame and written out as a picture into the build tree
// (rcchecks/fieldgraphic.png).
TEST_F(FieldGraphic, PictureOfAField)
{
    plat_test_reset();
    Field f(25, 49, 1.25, 1.25, [](double y, double z) {
        double d = std::min({y, 30 - y, z});  // distance to the nearest heated face, cm
        return 20 + 1000 * std::exp(-d / 4.0);
    });
    for (auto& c : f.cells)
        if (c.flags == 0 && c.temperature > 500) c.kind = CELL_DAMAGED;
    TemperaturPunkt pts[] = {{1, 5, 5, 0}, {2, 25, 5, 0}, {3, 5, 55, 0}, {4, 25, 55, 0}};
    Plot_Temperaturfeld(kDoc, 16, 12, 0.3, f.count(), f.data(), 15, 30, 3, 0, 0, 4, pts, 0, 0, 0);
    const bool drawLog = plat_draw_log_enable(true);
    plotrec::draw_picture();
    plat_draw_log_enable(drawLog);
    EXPECT_TRUE(plat_dump_png(NOXA_BINARY_DIR "/rcchecks/fieldgraphic.png"));

    // The labels are legible: every pixel of the glyphs of the last label
    // drawn (a temperature such as "300°", in the start font of 7 pixels
    // advance) is drawn on the white ground.
    std::string label;
    int lx = 0, ly = 0;
    for (const std::string& line : plat_draw_log()) {
        char text[64];
        if (std::sscanf(line.c_str(), "pxText %d %d \"%63[^\"]\"", &lx, &ly, text) == 3) label = text;
    }
    ASSERT_FALSE(label.empty());
    int inked = 0;
    for (size_t i = 0; i < label.size(); ++i) {
        const unsigned char* rows = plat_glyph_rows(static_cast<unsigned char>(label[i]));
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (0x80 >> col)) {
                    ++inked;
                    EXPECT_NE(plat_pixel(lx + 7 * int(i) + col, ly - 6 + row), plat_palette(15))
                        << label << " character " << i << " row " << row << " column " << col;
                }
    }
    EXPECT_GT(inked, 10);

    // The hot bottom corner is red, the cold middle blue (window of 18.5 x
    // 37 drawing cm mapped onto the frame).
    uint32_t hot = 0, cold = 0;
    const double k = std::min((NPIXEL_X - 40) / ((0.3 + 2 * 0.45 / 18.5) * 18.5),
                              (NPIXEL_Y - 40) / ((0.6 + 2 * 0.45 / 18.5) * 18.5));
    auto pixel = [&](double y, double z) {
        return plat_pixel(20 + int(std::lround((y / 100 * 18.5 + 0.45) * k)),
                          20 + int(std::lround((0.6 * 18.5 + 0.45 - z / 100 * 18.5) * k)));
    };
    hot = pixel(1.5, 1.5);
    cold = pixel(14, 40);
    EXPECT_GT(hot >> 16 & 0xFF, hot & 0xFF);
    EXPECT_GT(cold & 0xFF, cold >> 16 & 0xFF);
}

}  // namespace
