// Reinforcing-bar arithmetic against hand values (area of n bars n pi d²/4,
// spacing for an area per metre s = pi d²/4 / a_s, bars on a circle
// pi / arcsin(s / 2r)) and the bar-area sheet driven by the stand-in's script.
#include "forms/rebar.h"

#include "base/numtools.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const double PI = 3.14159265358979323846;

TEST(Rebar, AreasAndBarCounts)
{
    EXPECT_DOUBLE_EQ(Bar_Area(2, 0.01), 0.000157);  // 2 pi/4 1e-4 = 1.5708e-4 at 6 decimals
    EXPECT_DOUBLE_EQ(Bar_Area(1, 0.02), 0.000314);
    EXPECT_EQ(Bar_Area(3, 0), 0);
    EXPECT_NEAR(Bar_Area(0.01), PI / 4 * 1e-4, 1e-15);  // the single-bar overload of base stays
    EXPECT_NEAR(Bundle_Area(2, 2, 0.02), 2 * PI / 4 * 2 * 0.0004, 1e-12);
    EXPECT_EQ(Bundle_Area(-2, 2, 0.02), 0);

    struct Case {
        double area, d;
        int bars;
    } cases[] = {
        {0.000314, 0.01, 4},      // 3.998
        {PI * 1e-4, 0.01, 4},     // exactly four bars
        {0.000315, 0.01, 5},      // 4.01
        {0, 0.01, 0},
        {0.001, 0, 0},            // no diameter: no bars
        {0.001, -0.01, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Bars_For_Area(c.area, c.d), c.bars) << c.area << " " << c.d;
    // 8e-4 left with a multiplier of 2: 8e-4 / (2 pi/4 0.012²) = 3.54 -> 4.
    EXPECT_EQ(Bars_For_Remaining_Area(0.001, 0.012, 2, 0.0002), 4);
    EXPECT_EQ(Bars_For_Remaining_Area(0.001, 0.012, -2, 0.0002), 4);
    EXPECT_EQ(Bars_For_Remaining_Area(0.001, 0.012, 0, 0.0002), 0);
    EXPECT_EQ(Bars_For_Remaining_Area(0.001, 0.012, 1, 0.002), 0);
}

TEST(Rebar, DiameterChoices)
{
    struct Case {
        double d, below;
    } cases[] = {{0.032, 0.028}, {0.033, 0.032}, {0.006, -1}, {0.0061, 0.006}, {0.012, 0.010}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(Bar_Diameter_Below(c.d), c.below) << c.d;

    // 4 bars for 5 cm²: 12 mm give 4.52 cm², 14 mm 6.16 cm².
    EXPECT_EQ(Diameter_Index_For_Area(0.0005, 4, 1), 4);
    EXPECT_EQ(Diameter_Index_For_Area(0.000452, 4, 1), 3);  // exactly reached
    EXPECT_EQ(Diameter_Index_For_Area(1, 4, 1), -1);

    struct Search {
        double area;
        int first_count, first, last;
        double multiplier;
        int count, index;
    } searches[] = {
        {0.001, 2, 0, 3, 1, 9, 3},     // 9 x 12 mm = 10.18 cm² (8 x 12 mm = 9.05, 9 x 10 mm = 7.07)
        {0.001, 12, 0, 3, 1, 12, 3},   // 12 x 10 mm = 9.42 cm² is short
        {0.001, 1, 0, 9, 2, 1, 8},     // 2 x 28 mm = 12.3 cm² (2 x 25 mm = 9.8)
        {0.5, 1, 9, 9, 1, 622, 9},     // 621 x 8.04 cm² = 0.49944 m², 622 reach it
    };
    for (const Search& s : searches) {
        int count = -7, index = -7;
        EXPECT_EQ(Bars_And_Diameter_For_Area(s.area, s.first_count, s.first, s.last, s.multiplier, &count, &index),
                  s.count)
            << s.area;
        EXPECT_EQ(count, s.count) << s.area;
        EXPECT_EQ(index, s.index) << s.area;
    }
    // Inputs that would never end: 0, outputs untouched.
    int count = -7, index = -7;
    EXPECT_EQ(Bars_And_Diameter_For_Area(0.001, 1, 0, 9, 0, &count, &index), 0);
    EXPECT_EQ(Bars_And_Diameter_For_Area(0.001, 1, 0, 9, -1, &count, &index), 0);
    EXPECT_EQ(Bars_And_Diameter_For_Area(0.001, 1, 5, 2, 1, &count, &index), 0);
    EXPECT_EQ(Bars_And_Diameter_For_Area(INFINITY, 1, 0, 9, 1, &count, &index), 0);
    EXPECT_EQ(Bars_And_Diameter_For_Area(1e9, 1, 0, 9, 1, &count, &index), 0);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(index, -7);
}

TEST(Rebar, SpacingsAndBarsInALengthOrWidth)
{
    // pi/4 0.012² = 1.130973e-4 m².
    struct Case {
        double area, spacing;
    } cases[] = {
        {0.000565, 0.20},              // 20.02 cm
        {0.000452, 0.25},              // 25.02 cm
        {1.130973e-4 / 0.127, 0.125},  // 12.7 cm -> 12.5
        {1.130973e-4 / 0.123, 0.12},   // 12.3 cm -> 12
        {5e-9, 0},
        {-0.000565, 0},                // no negative spacing
    };
    for (const Case& c : cases) EXPECT_NEAR(Bar_Spacing_For_Area(c.area, 0.012), c.spacing, 1e-12) << c.area;
    EXPECT_DOUBLE_EQ(Bar_Spacing_Exact(0.000565, 0.012), 0.200172);
    EXPECT_EQ(Bar_Spacing_Exact(5e-9, 0.012), 0);
    EXPECT_DOUBLE_EQ(Bar_Spacing_For_Count(5, 1.0), 0.25);
    EXPECT_EQ(Bar_Spacing_For_Count(1, 1.0), 1e100);

    EXPECT_EQ(Bar_Count_For_Length(0.05, 0.2), 2);
    EXPECT_EQ(Bar_Count_For_Length(0.6, 0.2), 4);   // 0.6 / 0.2 is 2.9999999999999996 in binary
    EXPECT_EQ(Bar_Count_For_Length(1.0, 0.25), 5);
    EXPECT_EQ(Bar_Count_For_Length(1.0, 0), 0);
    // 30 cm wide, cover 3, clear 2, 20 mm bars: (0.30 - 0.02 - 0.06) / 0.04 = 5.5 -> 5.
    EXPECT_EQ(Bar_Gaps_In_Width(0.30, 0.03, 0.02, 0.02), 5);
    EXPECT_EQ(Bar_Gaps_In_Width(0.10, 0.03, 0.05, 0.02), 0);
    EXPECT_EQ(Bar_Gaps_In_Width(0.30, 0.03, 0.02, 0), 0);
    EXPECT_DOUBLE_EQ(Bar_Axis_Distance(0.03, 0.01, 1, 0.02), 0.05);
    EXPECT_DOUBLE_EQ(Bar_Axis_Distance(0.03, 0.01, 2, 0.02), 0.06);
}

TEST(Rebar, BarsOnACircle)
{
    EXPECT_NEAR(Circle_Bar_Distance(4, 1), 1.414214, 1e-6);
    EXPECT_NEAR(Circle_Bar_Distance(6, 0.5), 0.5, 1e-12);
    EXPECT_EQ(Circle_Bar_Distance(0, 1), 1e100);
    EXPECT_EQ(Circle_Bar_Distance(-3, 1), 1e100);
    struct Case {
        double distance, radius;
        int bars;
    } cases[] = {{1.414, 1, 4}, {1.5, 1, 3}, {2.5, 1, 1}, {2, 1, 2}, {1, 1, 6}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(Bars_On_Circle(c.distance, c.radius), c.bars) << c.distance;
}

TEST(Rebar, AreaTexts)
{
    char text[32];
    Format_Area_Cm2(text, sizeof text, 1.5708);
    EXPECT_STREQ(text, "  1.57 cm\xFD");
    Format_Area_Cm2(text, sizeof text, 123.456);
    EXPECT_STREQ(text, "123.46 cm\xFD");
    char small[5];
    Format_Area_Cm2(small, sizeof small, 1.5708);
    EXPECT_STREQ(small, "  1.");
}

class RebarSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Rebar_Area_Calculator();
    }
    void TearDown() override
    {
        Reset_Rebar_Area_Calculator();
        plat_test_reset();
    }
    // The sheet at the screen centre: corner (512 - 109, 384 - 165).
    static const int X0 = 403, Y0 = 219;
    static void count_row(int row, double count)
    {
        plat_click_push(X0 + 13 + 2, Y0 + 42 + 25 * row + 2);
        plat_edit_push(count);
    }
    static int shown(const char* area, int row_y)
    {
        std::string s = "pxText " + std::to_string(X0 + 123) + " " + std::to_string(row_y) + " \"" + area;
        return plat_draw_log_find("pxText", s.c_str());
    }
};

TEST_F(RebarSheet, AreasFollowTheCountsAndTheTotalIsTakenOver)
{
    count_row(2, 2);  // 10 mm
    count_row(6, 1);  // 20 mm
    plat_click_push(X0 + 179 + 2, Y0 + 302 + 2);
    EXPECT_DOUBLE_EQ(Rebar_Area_Calculator(), 0.000471);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Bew.fl\x84" "che Stabstahl\" 403 219 620 548"), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", " 398 \"\x8C 16 =\""), 1);
    EXPECT_GE(shown("  1.57 cm\xFD\"", Y0 + 54 + 50), 1);
    EXPECT_GE(shown("  3.14 cm\xFD\"", Y0 + 54 + 150), 1);
    EXPECT_EQ(shown("  4.71 cm\xFD\"", Y0 + 283), 1);  // after the last edit only
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);

    // The counts stay for the next call; cancelling answers -1.
    plat_draw_log_clear();
    plat_code_push(1);
    EXPECT_EQ(Rebar_Area_Calculator(), -1);
    EXPECT_EQ(shown("  4.71 cm\xFD\"", Y0 + 283), 1);
}

TEST_F(RebarSheet, AMovedSheetDrawsItsAreasWhereItIsAndOpensThereAgain)
{
    plat_drag_push(10, 20);
    plat_click_push(X0 + 10 + 13 + 2, Y0 + 20 + 42 + 25 + 2);  // the 8 mm field at its new place
    plat_edit_push(3.0);
    EXPECT_EQ(Rebar_Area_Calculator(), -1);  // the script ends: cancelled
    // 3 x pi/4 0.008² = 1.508e-4 m².
    std::string moved = "pxText " + std::to_string(X0 + 10 + 123) + " " + std::to_string(Y0 + 20 + 54 + 25) +
                        " \"  1.51 cm\xFD\"";
    EXPECT_EQ(plat_draw_log_find("pxText", moved.c_str()), 1);
    plat_journal_clear();
    EXPECT_EQ(Rebar_Area_Calculator(), -1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\" 413 239 630 568"), 1);
}

}  // namespace
