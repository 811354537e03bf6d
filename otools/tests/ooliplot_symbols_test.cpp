// Symbols: label splitting and the axis cross with its label points, marked
// and double arrows, section lines, level marks and supports, styled and arc
// arrows, point and distributed loads, bold and leader texts, against hand
// coordinates of their lines, heads and texts.
#include "otools/ooliplot_symbols.h"

#include "otools/ooliplot.h"
#include "otools/tests/plot_fixture.h"
#include "otools/tests/plot_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
using plotparse::expect_line;
using plotparse::Line;


void expect_text(const plotparse::Text& t, double x, double y, int code, const std::string& text)
{
    ASSERT_GE(t.numbers.size(), 2u);
    EXPECT_NEAR(t.numbers[0], x, 1e-6);
    EXPECT_NEAR(t.numbers[1], y, 1e-6);
    if (code) {
        ASSERT_EQ(t.numbers.size(), 5u);
        EXPECT_EQ(t.numbers[4], code);
    }
    EXPECT_EQ(t.text, text);
}

class PlotSymbols : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        open_window(0, 0, 10, 10, 1, 0);
    }
    size_t groups() { return plotparse::count(body(), " 30"); }
};

TEST_F(PlotSymbols, LabelSplitAndAxisCross)
{
    char label[] = "M\xCE\\y\xCEr";
    const char* index = Split_Plot_Label(label);
    EXPECT_STREQ(label, "M");
    ASSERT_NE(index, nullptr);
    EXPECT_STREQ(index, "y\xCEr");
    EXPECT_DOUBLE_EQ(Plot_Label_Width(label, index), 1.8);  // "y" + markup: 1 printed character
    char short_rest[] = "M\xCE\\y";
    EXPECT_EQ(Split_Plot_Label(short_rest), nullptr);
    EXPECT_STREQ(short_rest, "M");
    char no_backslash[] = "Ab\xCE" "xyz";
    EXPECT_EQ(Split_Plot_Label(no_backslash), nullptr);
    EXPECT_STREQ(no_backslash, "Ab");

    // Length 1, angle 0, scale 1: T = 0.18; label 1 "A" (width 1) at
    // (1 + 0.5 x 0.18, 0.18), label 2 "B" at (0.18, 1.18).
    Plot_Axis_Cross(0, 0, "A", "B", 1, 0);
    auto t = plotparse::texts(body(), " 9 ");
    ASSERT_EQ(t.size(), 2u);
    expect_text(t[0], 1.09, 0.18, 210, "A");
    expect_text(t[1], 0.18, 1.18, 210, "B");
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 2u);
    expect_line(l[0], 0, 0, 0.9, 0);
    expect_line(l[1], 0, 0, 0, 0.9);
    EXPECT_EQ(plotparse::rows(body(), " 18 3 ").size(), 2u);
    EXPECT_EQ(body().rfind(" 30\n 52\n 4 4\n 38 0   0\n 20  55\n", 0), 0u);

    // With an index: width 1.8, label point x 1 + 0.5 x 0.18 x 1.8 = 1.162;
    // main text ending 0.045 before it, the index 0.045 lower after it.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Axis_Cross(0, 0, "M\xCE\\y\xCEr", nullptr, 1, 0);
    t = plotparse::texts(body(), " 9 ");
    ASSERT_EQ(t.size(), 2u);
    expect_text(t[0], 1.117, 0.18, 212, "M");
    expect_text(t[1], 1.162, 0.135, 209, "y\xCEr");
    EXPECT_NE(body().find(" 7 3\n"), std::string::npos);

    // Filling off: shafts only. Switch off: nothing at all.
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Fill_Enabled(0);
    Plot_Axis_Cross(0, 0, "A", "B", 1, 0);
    EXPECT_EQ(body().find(" 18 "), std::string::npos);
    EXPECT_EQ(plotparse::lines(body()).size(), 2u);
    open_window(0, 0, 10, 10, 1, 0);
    Set_Axis_Cross_Enabled(0);
    Plot_Axis_Cross(0, 0, "A", "B", 1, 0);
    EXPECT_EQ(body(), "");
}

TEST_F(PlotSymbols, MarkedAndDoubleArrows)
{
    // sx 2, sy 1, size 1: a = 0.1, shaft length L - 0.05 with L = 1 / sy at
    // pi/2 (also 0.00004 off), 1 / sx at 0, 1 / larger at 0.3.
    struct Case {
        double angle, px, py;  // paper end of the shaft
    } cases[] = {
        {kPi / 2, 0, 0.95},
        {kPi / 2 + 0.00004, 2 * 0.95 * std::cos(kPi / 2 + 0.00004), 0.95 * std::sin(kPi / 2 + 0.00004)},
        {0, 2 * 0.45, 0},
        {0.3, 2 * 0.45 * std::cos(0.3), 0.45 * std::sin(0.3)},
    };
    for (const Case& c : cases) {
        Open_Plot_Graphic_Ex(doc.f, 0, 0, 10, 10, 2, 1, 0, nullptr);
        header = doc.text().size();
        Plot_Marked_Arrow(0, 0, 1, c.angle, "F");
        auto l = plotparse::lines(body());
        ASSERT_EQ(l.size(), 2u) << c.angle;
        expect_line(l[0], 0, 0, c.px, c.py);
        EXPECT_EQ(plotparse::texts(body(), " 10 ").size(), 1u);
    }

    // Double arrow (0,0)-(4,0), scale 1: heads of 0.35 at +-18 degrees; an
    // empty first text leaves a gap of 2 x 0.0625 each side of the middle.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Double_Arrow_Texts(0, 0, 4, 0, "", "ab");
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 6u);
    expect_line(l[0], 0, 0, 1.875, 0);
    expect_line(l[1], 2.125, 0, 4, 0);
    expect_line(l[2], 0.35 * std::cos(0.1 * kPi), 0.35 * std::sin(0.1 * kPi), 0, 0);
    expect_line(l[5], 4 - 0.35 * std::cos(0.1 * kPi), 0.35 * std::sin(0.1 * kPi), 4, 0);
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 1u);
    expect_text(t[0], 2, 0, 210, "ab");
    // Two texts: 0.2 above and below the middle.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Double_Arrow_Texts(0, 0, 4, 0, "x", "y");
    t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 2u);
    expect_text(t[0], 2, 0.2, 210, "x");
    expect_text(t[1], 2, -0.2, 210, "y");
}

TEST_F(PlotSymbols, SectionLine)
{
    Plot_Section_Line(0, 0, 4, 0, 1, nullptr, nullptr);
    EXPECT_EQ(body(), " 30\n 52\n 6 0.025000\n 38 4 0.2 0.07 0.008 0.07 0\n"
                      " 1  0.000000 0.000000 4.000000 0.000000\n 31\n 53\n");

    // s = 1: stubs 2 up, view arrows of side 0.26 pointing at the line, the
    // text (1.5 x 0.0925926) beyond the stub's end.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Section_Line(0, 0, 4, 0, 1, "A", "");
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 0, 2, 0, 0);
    expect_line(l[2], 4, 2, 4, 0);
    auto tri = plotparse::rows(body(), " 18 3 ");
    ASSERT_EQ(tri.size(), 2u);
    const double h = 0.26 * std::sin(kPi / 3);
    plotparse::expect_points(tri[0], 5, {0, 2, 0.13, 2 - h, -0.13, 2 - h});
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 1u);  // the empty text has its mark but no text
    expect_text(t[0], 0, 2 + 1.5 * 0.09259259259259259, 210, "A");
    // A negative size: stubs and text on the other side.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Section_Line(0, 0, 4, 0, -1, "A", nullptr);
    expect_line(plotparse::lines(body())[0], 0, -2, 0, 0);
    expect_text(plotparse::texts(body(), " 10 ")[0], 0, -2 - 1.5 * 0.09259259259259259, 210, "A");
}

TEST_F(PlotSymbols, LevelMarksAndSupports)
{
    // Level mark of size 1 at (1, 1): corners (1,1), (1.16, 1.22), (0.84, 1.22).
    Plot_Level_Mark(1, 1, "+0.00", 1, 1);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 1, 1, 1.16, 1.22);
    EXPECT_NE(body().find(" 20  64\n 18 3 "), std::string::npos);
    auto t = plotparse::texts(body(), " 3 ");
    ASSERT_EQ(t.size(), 1u);
    expect_text(t[0], 0.86, 1.33, 0, "+0.00");
    // A window whose y runs down: the base below the point in world terms.
    open_window(0, 10, 10, 0, 1, 0);
    Plot_Level_Mark(1, 5, "x", 0, 1);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 1, 5, 1.16, 4.78);
    EXPECT_NE(body().find(" 20  0\n 18 3 "), std::string::npos);  // blanked, not filled
    EXPECT_EQ(body().find(" 14 -0.000000"), std::string::npos);
    Set_Plot_Fill_Enabled(0);
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Level_Mark(1, 5, "x", 1, 1);
    EXPECT_EQ(body().find(" 18 "), std::string::npos);  // filling off: the outline only
    EXPECT_NE(body().find(" 20  0\n"), std::string::npos);
    Set_Plot_Fill_Enabled(1);

    // Two texts with a reference line to 2 s; in a window whose x runs to
    // the left everything mirrors in x.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Level_Mark_Two_Texts(0, 0, 2, "a", "b", 64, 1);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 4u);
    expect_line(l[3], -0.17, 0, 2, 0);
    t = plotparse::texts(body(), " 3 ");
    ASSERT_EQ(t.size(), 2u);
    expect_text(t[0], -0.14, 0.33, 0, "a");
    expect_text(t[1], 0.25, 0.1, 0, "b");
    EXPECT_NE(body().find(" 13 0.200000\n 8 0\n 6 0.020000\n 16 0.050000\n"), std::string::npos);
    open_window(10, 0, 0, 10, 1, 0);
    Plot_Level_Mark_Two_Texts(5, 0, 2, "a", "b", 64, 1);
    expect_line(plotparse::lines(body()).at(3), 5.17, 0, 3, 0);

    // Water level: two nested groups, two short lines under the tip.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Water_Level_Mark(0, 0, "W", 1);
    EXPECT_EQ(body().rfind(" 30\n 52\n 30\n 52\n", 0), 0u);
    EXPECT_EQ(groups(), 2u);
    EXPECT_EQ(plotparse::count(body(), " 31"), 2u);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[3], -0.16, -0.08, 0.16, -0.08);
    expect_line(l[4], -0.1, -0.16, 0.1, -0.16);

    // Hatched support at (0,0), size 1: base from (0.15,0) to (-0.15,0), six
    // strokes from the base up to the parallel 0.1 above, leaning to -x.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Hatched_Support(0, 0, 0, 1);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 7u);
    expect_line(l[0], 0.15, 0, -0.15, 0);
    expect_line(l[1], -0.1, 0, -0.15, 0.1);
    expect_line(l[6], 0.15, 0, 0.1, 0.1);
    // Turned by 90 degrees clockwise: the base runs along y.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Hatched_Support(0, 0, 90, 1);
    expect_line(plotparse::lines(body())[0], 0, -0.15, 0, 0.15);

    // Support triangle: both flags 0, the triangle only; the hinge circle
    // with filling off still written.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Support_Triangle(0, 0, 0, 5, 0, 0, 1);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 0, 0, 0.08, -0.15);
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Fill_Enabled(0);
    Plot_Support_Triangle(0, 0, 0, 5, 1, 1, 1);
    EXPECT_EQ(plotparse::rows(body(), " 18 3 ").size(), 0u);
    EXPECT_EQ(plotparse::rows(body(), " 18 32").size(), 1u);
    l = plotparse::lines(body());
    ASSERT_GE(l.size(), 4u);
    expect_line(l[3], 0.08, -0.19, -0.08, -0.19);
}

TEST_F(PlotSymbols, StyledAndArcArrows)
{
    // Style 0 at (0,0) along +x, length 1, head 0.2 x 0.1.
    Plot_Arrow_Styled(0, 0, 0, 1, 0.2, 0.1, 0);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 0, 0, -1, 0);
    expect_line(l[1], 0, 0, -0.2, -0.05);
    expect_line(l[2], 0, 0, -0.2, 0.05);
    // Style 3: the group only; style 2 with filling off: the shaft only.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Arrow_Styled(0, 0, 0, 1, 0.2, 0.1, 3);
    EXPECT_EQ(body(), " 30\n 52\n 31\n 53\n");
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Fill_Enabled(0);
    Plot_Arrow_Styled(0, 0, 0, 1, 0.2, 0.1, 2);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 1u);
    expect_line(l[0], -0.2, 0, -1, 0);
    EXPECT_NE(body().find(" 20  0\n"), std::string::npos);
    Set_Plot_Fill_Enabled(1);

    // Pointing down (-pi/2, taken as 3 pi/2): the text above the tail at
    // (0, 1.1), its top at the point (v 0, h 4: code 202).
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Arrow_Styled_Label(0, 0, -kPi / 2, 1, 0.2, 0.1, 1, 0.3, "P");
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 1u);
    expect_text(t[0], 0, 1.1, 202, "P");
    EXPECT_NE(body().find(" 13 0.300000\n 8 6\n 14 0.000000 0\n"), std::string::npos);

    // Between: tip at P1.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Arrow_Between(1, 1, 1, 3, 0.2, 0.1, 0);
    expect_line(plotparse::lines(body())[0], 1, 1, 1, 3);

    // Arc arrow with an empty text: the arc alone (one group, chords only).
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Arc_Arrow(0, 0, 1, 0, kPi / 2, 0.2, 0.1, 2, 0.3, "");
    EXPECT_EQ(groups(), 1u);
    EXPECT_EQ(body().find(" 18 "), std::string::npos);
    const size_t arc = plotparse::lines(body()).size();
    EXPECT_GE(arc, 16u);  // 90 degrees in steps of pi/32
    // With a text: the head's base on the arc's end (0, 1), its tip 0.2
    // further along the tangent at (-0.2, 1).
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Arc_Arrow(0, 0, 1, 0, kPi / 2, 0.2, 0.1, 0, 0.3, "M");
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), arc + 3);
    expect_line(l[arc], -0.2, 1, 0, 1);
}

TEST_F(PlotSymbols, PointLoads)
{
    // Length 1: head 0.15 long, tip on the point; text 1.5 x 0.15 beyond the tail.
    Plot_Point_Load_Vertical(2, 0, 1, "F");
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 1u);
    expect_line(l[0], 2, 0.15, 2, 1);
    plotparse::expect_points(plotparse::rows(body(), " 18 3 ").at(0), 5, {2, 0, 2.075, 0.15, 1.925, 0.15});
    expect_text(plotparse::texts(body(), " 10 ").at(0), 2, 1.225, 210, "F");
    // Horizontal in a window whose y runs down: the length reverses.
    open_window(0, 10, 10, 0, 1, 0);
    Plot_Point_Load_Horizontal(2, 5, 1, "H");
    expect_line(plotparse::lines(body()).at(0), 1.85, 5, 1, 5);
    expect_text(plotparse::texts(body(), " 10 ").at(0), 0.775, 5, 226, "H");
}

TEST_F(PlotSymbols, DistributedLoads)
{
    // 1 world unit at scale 0.1: 5 x 0.1 x 1 = 0.5 steps, so the minimum n 2
    // (3 arrows, each its own group); at scale 1, n 5 (6 arrows), also for a
    // segment running to -x.
    struct Case {
        double scale, x1, x2;
        size_t arrows;
    } cases[] = {{0.1, 0, 1, 3}, {1, 0, 1, 6}, {1, 1, 0, 6}};
    for (const Case& c : cases) {
        open_window(0, 0, 10, 10, c.scale, 0);
        Plot_Line_Load(c.x1, 0, c.x2, 0, 0.5, 0.25, "q");
        EXPECT_EQ(groups(), 1 + c.arrows) << c.scale << " " << c.x1;
    }
    // The label box: 1.3 th high, 0.75 th per character wide, centred in the
    // band at ((x1 + x2) / 2, q / 2).
    const auto box = plotparse::numbers(plotparse::rows(body(), " 24  ").at(0), 5);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(std::fabs(box[2] - box[0]), 0.1875, 1e-6);
    EXPECT_NEAR(std::fabs(box[3] - box[1]), 0.325, 1e-6);
    expect_text(plotparse::texts(body(), " 10 ").at(0), 0.5, 0.25, 210, "q");
    // No text: no box. A vertical segment: nothing at all.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Line_Load(0, 0, 1, 0, 0.5, 0.25, "");
    EXPECT_EQ(body().find(" 24 "), std::string::npos);
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Line_Load(1, 0, 1.000001, 5, 0.5, 0.25, "q");
    Plot_Line_Load_Trapezoid(1, 0, 1, 5, 0.5, 1, 0.25, "q");
    EXPECT_EQ(body(), "");

    // Trapezoid on the level y = 5 from 1 to 2 over 4 units (n 2): base,
    // load line and arrows all above the level, the label in the band.
    Plot_Line_Load_Trapezoid(0, 5, 4, 5, 1, 2, 0.25, "q");
    EXPECT_EQ(groups(), 4u);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[0], 0, 5.15, 0, 6);
    expect_line(l[1], 2, 5.225, 2, 6.5);
    expect_line(l[2], 4, 5.3, 4, 7);
    expect_line(l[3], 0, 5, 4, 5);
    expect_line(l[4], 0, 6, 4, 7);
    expect_text(plotparse::texts(body(), " 10 ").at(0), 2, 5.75, 210, "q");

    // Rows on a segment: below 200 units two arrows, 400 units three.
    for (auto [length, arrows] : {std::pair{100.0, 2u}, std::pair{400.0, 3u}}) {
        open_window(0, 0, 1000, 1000, 0.01, 0);
        Plot_Load_Vertical_Arrows(0, 0, length, 0, 10, 10);
        EXPECT_EQ(groups(), arrows) << length;
    }
    // Vertical arrows: tip on the segment, tail q above; head 0.35 q.
    auto l2 = plotparse::lines(body());
    ASSERT_EQ(l2.size(), 2u + 3 * 3);
    expect_line(l2[1], 0, 0.1, 4, 0.1);  // load line at 10 (paper x 0.01)
    expect_line(l2[2], 0, 0, 0, 0.1);
    // Tangential with q2 = 0 over 600 units (n 2): values 1, 0.5, 0 - the
    // third stops the row. With q2 = -1 the arrows turn where the sign does.
    open_window(0, 0, 1000, 1000, 0.01, 0);
    Plot_Load_Tangential(0, 0, 600, 0, 1, 0);
    EXPECT_EQ(groups(), 2u);
    open_window(0, 0, 1000, 1000, 0.01, 0);
    Plot_Load_Tangential(0, 0, 600, 0, 1, -1);
    EXPECT_EQ(groups(), 3u);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 1u + 3 * 3);
    expect_line(l[1], 3, 0, 0, 0);   // forwards: tip at 300
    expect_line(l[4], 3, 0, 6, 0);   // value 0: backwards, tip at 300
    // Normal arrows of a negative value: the tail below, the tip on the segment.
    open_window(0, 0, 1000, 1000, 0.01, 0);
    Plot_Load_Normal_Arrows(0, 0, 100, 0, -10, -10);
    l = plotparse::lines(body());
    expect_line(l[1], 0, -0.1, 1, -0.1);
    expect_line(l[2], 0, 0, 0, -0.1);
}

TEST_F(PlotSymbols, BoldAndLeaderTexts)
{
    Plot_Bold_Text(1, 1, "B");
    EXPECT_EQ(body(), " 2 1.000000 1.000000 \xAE" "B\xAF\n 2 1.010000 1.000000 \xAE" "B\xAF\n"
                      " 2 1.000000 1.010000 \xAE" "B\xAF\n 2 1.010000 1.010000 \xAE" "B\xAF\n");

    // "a  " is "a" (len 1): underline to 1 + 2 x 0.25; the leader start
    // nearer the foot ends there, the text 0.15 after it, 0.05 up (code 225).
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Leader_Text(0, 0, 1, 1, 0.25, "%s  ", "a");
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 2u);
    expect_line(l[0], 0, 0, 1, 1);
    expect_line(l[1], 1, 1, 1.5, 1);
    expect_text(plotparse::texts(body(), " 10 ").at(0), 1.15, 1.05, 225, "a");
    EXPECT_EQ(body().find(" 13 "), std::string::npos);
    // Start nearer the far end: the leader to xe, the text ending 0.15 before it.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Leader_Text(5, 1, 1, 1, 0.25, "%s", "50%");
    expect_line(plotparse::lines(body()).at(0), 5, 1, 2, 1);  // len 3: xe = 1 + 4 x 0.25
    expect_text(plotparse::texts(body(), " 10 ").at(0), 1.85, 1.05, 228, "50%");

    // Marked: "ab", xe = 1 + 4 x 0.82 x 0.25; triangle from xa = 1 + 0.96 x 2 x 0.25.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Leader_Text_Marked(0, 0, 1, 1, 0, 0.25, "ab");
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[1], 1, 1, 1.82, 1);
    expect_text(plotparse::texts(body(), " 10 ").at(0), 1.025, 1.05, 225, "ab");
    expect_line(l[2], 1.48, 1.05, 1.73, 1.05);
    expect_line(l[3], 1.73, 1.05, 1.48, 1.3);
    EXPECT_NE(body().find(" 20  1\n 18 3 "), std::string::npos);
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Leader_Text_Marked(0, 0, 1, 1, 1, 0.25, "ab");
    EXPECT_EQ(plotparse::lines(body()).size(), 2u);
    EXPECT_EQ(body().find(" 18 "), std::string::npos);
}

}  // namespace
