// Raster sketches: the drawing transform, the primitives and the texts,
// dimension lines and bars, read back from the stand-in's drawing log
// ("call args ... c=<colour> v=..."). Stand-in metrics: font 0x1000 measures
// 7n - 2 pixels; desktop colours -1, -6, -9 are palette entries 240, 245, 248.
#include "forms/rasterdraw.h"
#include "forms/rastertext.h"

#include "base/trackmem.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double PI = 3.14159265358979323846;

class RasterSketch : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Draw_Transform();
        plat_draw_log_clear();
    }
    void TearDown() override
    {
        Reset_Draw_Transform();
        plat_test_reset();
    }
    // Log lines of one call, without the colour and view tail.
    static std::vector<std::string> calls(const std::string& call)
    {
        std::vector<std::string> out;
        for (const std::string& l : plat_draw_log())
            if (l.compare(0, call.size() + 1, call + " ") == 0) out.push_back(l.substr(0, l.find(" c=")));
        return out;
    }
};

TEST_F(RasterSketch, TransformRoundsHalfAwayFromZeroAndInverts)
{
    int x = 0, y = 0;
    Transform_To_Pixel(2.4, -2.5, &x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -3);
    Set_Draw_Transform(0, 0, PI / 2, 1, 1);
    double X = 1, Y = 0;
    Transform_Point(&X, &Y);
    EXPECT_NEAR(X, 0, 1e-12);
    EXPECT_NEAR(Y, -1, 1e-12);
    // Origin (2, 1), 30 degrees, sx 50, sy -40: (3, 1) is 1 unit along X:
    // x = 50 cos 30 = 43.30, y = -40 (-sin 30) = 20.
    Set_Draw_Transform(2, 1, PI / 6, 50, -40);
    X = 3;
    Y = 1;
    Transform_Point(&X, &Y);
    EXPECT_NEAR(X, 43.30127, 1e-5);
    EXPECT_NEAR(Y, 20, 1e-12);
    Inverse_Transform_Point(&X, &Y);
    EXPECT_NEAR(X, 3, 1e-12);
    EXPECT_NEAR(Y, 1, 1e-12);
    EXPECT_NEAR(Transformed_Length(2, 1, 3, 1), std::hypot(43.30127, 20), 1e-4);
    double only = 2;
    Transform_Point_Or_Scale(&only, nullptr);
    EXPECT_EQ(only, 100);
    only = 2;
    Transform_Point_Or_Scale(nullptr, &only);
    EXPECT_EQ(only, -80);
    Set_Draw_Transform(0, 0, 0, std::nan(""), 1);
    Transform_To_Pixel(1, 1, &x, &y);  // no number: pixel 0, no crash
    EXPECT_EQ(x, 0);
}

TEST_F(RasterSketch, LineWidthsAndStyles)
{
    Set_Draw_Line_Width(0);
    Draw_Line(10, 10, 10, 50);
    EXPECT_TRUE(plat_draw_log().empty());
    Set_Draw_Line_Width(1);
    Draw_Line(10, 10, 10, 50);
    EXPECT_EQ(calls("pxLine"), std::vector<std::string>{"pxLine 10 10 10 50"});
    // Width 3 with a style: three 1-pixel lines at +1, 0, -1, across a steep
    // line in x, across a flat one in y.
    plat_draw_log_clear();
    Set_Draw_Line_Style(2);
    EXPECT_EQ(Get_Draw_Line_Style(), 2);
    Set_Draw_Line_Width(3);
    Draw_Line(10, 10, 10, 50);
    Draw_Line(10, 10, 50, 10);
    EXPECT_EQ(calls("pxLine"), (std::vector<std::string>{"pxLine 11 10 11 50", "pxLine 10 10 10 50", "pxLine 9 10 9 50",
                                                         "pxLine 10 11 50 11", "pxLine 10 10 50 10",
                                                         "pxLine 10 9 50 9"}));
    EXPECT_TRUE(calls("pxTkLn").empty());
    // Width 4, or width 2 without a style: one thick line.
    plat_draw_log_clear();
    Set_Draw_Line_Width(4);
    Draw_Line(10, 10, 10, 50);
    Set_Draw_Line_Style(0);
    Set_Draw_Line_Width(2);
    Draw_Line(10, 10, 50, 10);
    EXPECT_EQ(calls("pxTkLn"), (std::vector<std::string>{"pxTkLn 10 10 10 50 4", "pxTkLn 10 10 50 10 2"}));
    EXPECT_TRUE(calls("pxLine").empty());
}

TEST_F(RasterSketch, PointsCirclesAndPolygons)
{
    Set_Draw_Line_Width(3);  // radius 1.5 -> 2: a 72-gon
    Draw_Point(100, 100);
    Set_Draw_Line_Width(2);  // radius 1: one dot
    Draw_Point(100, 100);
    EXPECT_EQ(plat_draw_log_find("pxFill", "pxFill 72 102,100 "), 1);
    EXPECT_EQ(calls("pxDot"), std::vector<std::string>{"pxDot 100 100"});
    plat_draw_log_clear();
    Set_Draw_Line_Width(1);
    Draw_Circle(100, 100, 50);
    EXPECT_EQ(calls("pxLine").size(), 72u);
    EXPECT_EQ(calls("pxLine")[0], "pxLine 150 100 150 104");  // 50 (cos 5°, sin 5°) = (49.81, 4.36)
    Fill_Circle(100, 100, 50);
    EXPECT_EQ(plat_draw_log_find("pxFill", "pxFill 72 150,100 150,104 "), 1);
    plat_draw_log_clear();
    double xs[3] = {0, 30, 0}, ys[3] = {0, 0, 40};
    Draw_Polygon(3, xs, ys);
    EXPECT_EQ(calls("pxLine"), (std::vector<std::string>{"pxLine 0 0 30 0", "pxLine 30 0 0 40", "pxLine 0 40 0 0"}));
    Draw_Centred_Rect(50, 50, 20, 10);
    EXPECT_EQ(calls("pxLine").size(), 7u);
    EXPECT_EQ(calls("pxLine")[3], "pxLine 40 45 60 45");
    // Erasing fills in the face colour and keeps the current colour.
    pxFgc(3);
    Erase_Rect(0, 0, 10, 10);
    EXPECT_EQ(plat_draw_log_find("pxRect", "pxRect 0 0 10 10 c=240"), 1);
    EXPECT_EQ(pxQFgc(), 3);
}

TEST_F(RasterSketch, ArrowHeadsAndStrips)
{
    // A head longer than the segment is as long as the segment: tip (10, 0),
    // barbs at (0, +-2); a vertical arrow's barbs lie across it.
    Draw_Arrow(0, 0, 10, 0, 20, 4, 1);
    EXPECT_EQ(plat_draw_log_find("pxFill", "pxFill 3 10,0 0,2 0,-2 "), 1);
    plat_draw_log_clear();
    Draw_Arrow(0, 0, 0, 10, 4, 2, 0);
    EXPECT_EQ(calls("pxLine"), (std::vector<std::string>{"pxLine 0 0 0 10", "pxLine -1 6 0 10", "pxLine 1 6 0 10"}));
    // Strips of width 4 about the segment; a slanted one to (10, 10) at 45° turns
    // the half width 2 into (-1.41, 1.41).
    static const unsigned short* pattern = Set_Fill_Pattern_Stripes();
    EXPECT_EQ(pattern[0], 0x1111);
    EXPECT_EQ(Set_Fill_Pattern_Dots()[1], 0);
    EXPECT_EQ(Set_Fill_Pattern_Crosses()[2], 0x9189);
    plat_draw_log_clear();
    Fill_Strip(0, 0, 10, 0, 4, pattern);
    Fill_Strip(0, 0, 0, 10, 4, nullptr);
    Fill_Strip(0, 0, 10, 10, 4, nullptr);
    EXPECT_EQ(calls("pxFill"), (std::vector<std::string>{"pxFill 4 0,2 10,2 10,-2 0,-2", "pxFill 4 2,0 2,10 -2,10 -2,0",
                                                         "pxFill 4 -1,1 9,11 11,9 1,-1"}));
}

TEST_F(RasterSketch, BitRowsComeCleared)
{
    Reset_Tracked_Memory();
    BitRow row{0, 0, 5, nullptr};
    Init_Bit_Row(&row, 20, 7);
    ASSERT_NE(row.bits, nullptr);
    EXPECT_EQ(row.count, 20);
    EXPECT_EQ(row.value, 7);
    EXPECT_EQ(row.position, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(row.bits[i], 0);
    EXPECT_EQ(Get_Mem_Count(), 1);
    Free_Mem(reinterpret_cast<void**>(&row.bits));
    EXPECT_EQ(Get_Mem_Count(), 0);
}

TEST_F(RasterSketch, TextsAlignmentAndWidths)
{
    const int F = 0x1000, FRAMED = 0x11000;
    EXPECT_EQ(Text_Width_Framed("abcdef", FRAMED), 45);  // 7 * 6 - 2 = 40, + 5
    EXPECT_EQ(Text_Width_Framed("abcdef", F), 43);
    Draw_Text_Right(100, 20, "abcdef", F);       // x - (40 - 2)
    Draw_Text_Right(100, 30, "abcdef", FRAMED);  // x - (40 + 2 - 2)
    Draw_Text_Bold(5, 6, "b", F);
    Draw_Text_At(7, 8, "p", F, 0);
    EXPECT_EQ(calls("pxText"), (std::vector<std::string>{"pxText 62 20 \"abcdef\" f=4096", "pxText 60 30 \"abcdef\" f=69632",
                                                         "pxText 5 6 \"b\" f=4096", "pxText 6 6 \"b\" f=4096",
                                                         "pxText 7 8 \"p\" f=4096"}));
    struct Case {
        int vertical, horizontal, code;
    } cases[] = {{0, 1, 204}, {0, 4, 202}, {0, 0, 201}, {4, 1, 212}, {4, 4, 210},
                 {4, 2, 209}, {1, 1, 228}, {1, 4, 226}, {1, 3, 225}};
    for (const Case& c : cases) {
        plat_draw_log_clear();
        Draw_Aligned_Text(50, 50, "t", F, c.vertical, c.horizontal);
        EXPECT_EQ(calls("pxBTxt"), std::vector<std::string>{"pxBTxt 45 45 55 55 \"t\" " + std::to_string(c.code) +
                                                            " f=4096"})
            << c.vertical << " " << c.horizontal;
    }
}

TEST_F(RasterSketch, ColouredTextsAndBars)
{
    pxFgc(5);
    struct Case {
        int state, palette;
    } cases[] = {{-1, 245}, {0, 240}, {7, 248}, {1, 248}};
    for (const Case& c : cases) {
        plat_draw_log_clear();
        Draw_Coloured_Text(10, 20, "x", 0x1000, c.state);
        EXPECT_EQ(plat_draw_log_find("pxText", (" c=" + std::to_string(c.palette) + " ").c_str()), 1) << c.state;
        EXPECT_EQ(pxQFgc(), 5);
    }
    plat_draw_log_clear();
    Draw_Value_Bar(100, 50, 11);  // an 11-character field: 88 pixels
    EXPECT_EQ(plat_draw_log_find("pxRect", "pxRect 99 53 188 40 c=240"), 1);
    EXPECT_EQ(pxQFgc(), 5);
    Draw_Bar(100, 50, 2.5, 7);
    EXPECT_EQ(plat_draw_log_find("pxRect", "pxRect 99 53 120 40 c=7"), 1);
    EXPECT_EQ(pxQFgc(), 7);
}

TEST_F(RasterSketch, AxesFromTheirOrigin)
{
    // Scale 2: lengths 100 and 60 pixels are 50 and 30 units, heads 5 units
    // long and 4 wide; the labels 3 units beside the arrow ends.
    Set_Draw_Line_Width(1);
    Draw_Axes(10, 20, "x", "y", 100, 60, 0, 2);
    EXPECT_EQ(calls("pxLine"), (std::vector<std::string>{"pxLine 10 20 60 20", "pxLine 10 20 10 50"}));
    EXPECT_EQ(calls("pxFill"), (std::vector<std::string>{"pxFill 3 60,20 55,22 55,18", "pxFill 3 10,50 8,45 12,45"}));
    EXPECT_EQ(calls("pxText"), (std::vector<std::string>{"pxText 13 50 \"y\" f=4096", "pxText 60 17 \"x\" f=4096"}));
}

// Dimension lines: the line 5 pixels beyond both points, extension lines
// from 5 pixels behind to the extension, the texts above the middle.
TEST_F(RasterSketch, DimensionLinesAndTheirValues)
{
    Set_Draw_Transform(0, 0, 0, 100, 100);
    Draw_Dimension(2, 0, 0, 1, 0, "1.00", "", 20);
    EXPECT_EQ(calls("pxLine"), (std::vector<std::string>{"pxLine -5 0 105 0", "pxLine 0 -5 0 20", "pxLine 100 -5 100 20"}));
    EXPECT_EQ(plat_draw_log_find("pxOrnt", "pxOrnt 3.14159"), 1);
    EXPECT_EQ(plat_draw_log_find("pxGBTt", "pxGBTt 50 10 \"1.00\" 210 h=12 "), 1);
    EXPECT_EQ(plat_draw_log_find("pxGBTt", nullptr), 1);
    // A slanted one (0, 0) - (0.3, 0.4) lies along its points.
    plat_draw_log_clear();
    Draw_Dimension(2, 0, 0, 0.3, 0.4, "50", "", 0);
    EXPECT_EQ(calls("pxLine")[0], "pxLine -3 -4 33 44");

    struct Case {
        double length;
        const char* main_text;
        const char* second;
    } cases[] = {{0.125, "12", "5"}, {0.128, "13", nullptr}, {2.3449, "2.34", "5"}, {2.348, "2.35", nullptr},
                 {0.5, "50", nullptr}, {1.0, "1.00", nullptr}, {0.999, "100", nullptr}};
    Set_Draw_Transform(0, 0, 0, 10, 10);
    for (const Case& c : cases) {
        plat_draw_log_clear();
        Draw_Dimension_Value(2, 1, 1, 1 + c.length, 1, 5);
        EXPECT_EQ(plat_draw_log_find("pxGBTt", (std::string("\"") + c.main_text + "\" 210 h=12 ").c_str()), 1)
            << c.length;
        if (c.second) {
            EXPECT_EQ(plat_draw_log_find("pxGBTt", "\"5\" 210 h=8.4 "), 1) << c.length;
        }
        EXPECT_EQ(plat_draw_log_find("pxGBTt", nullptr), c.second ? 2 : 1) << c.length;
    }
    plat_draw_log_clear();
    Draw_Dimension_Value(2, 1, 1, 1.005, 1, 5);
    Draw_Dimension_Value(2, 0, 0, std::nan(""), 0, 5);
    EXPECT_TRUE(plat_draw_log().empty());
}

}  // namespace
