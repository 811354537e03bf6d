// Member diagrams, charts and quick curves, value profiles and the
// reinforcement symbols against hand values: ordinate ends, labels and sign
// circles of a diagram, the chart window and tick labels, the profile's
// polygon, tick step and labels, the label lines of a bar range, the fill
// commands of the bar symbols and the document quad and plan strokes of a
// hatched strip.
#include "otools/ooliplot_diagrams.h"

#include "base/trackmem.h"
#include "otools/ooliplot.h"
#include "otools/tests/plot_fixture.h"
#include "otools/tests/plot_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plotparse::expect_line;
using plotparse::expect_points;
using plotparse::Line;



std::vector<std::string> texts_of(const std::string& body, const std::string& head)
{
    std::vector<std::string> v;
    for (const auto& t : plotparse::texts(body, head)) v.push_back(t.text);
    return v;
}

class PlotDiagrams : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        open_window(0, 0, 10, 10, 1, 0);
    }
};

// Diagram over (0,0)-(4,0) with the given stations and values.
struct Diagram {
    MemberDiagram d;
    Diagram(std::vector<double> stations, std::vector<double> values)
    {
        Init_Member_Diagram(&d, static_cast<int32_t>(stations.size()));
        d.bx = 4;
        for (size_t i = 0; i < stations.size(); ++i) d.stations[i] = stations[i], d.values[i] = values[i];
    }
    ~Diagram() { Free_Member_Diagram(&d); }
};

TEST_F(PlotDiagrams, MemberDiagram)
{
    // Positive values right of A->B (below): ends (0,-1), (2,-2), (4,-1);
    // labels 0.3 further out; the slope turns at station 1.
    Diagram g({0, 2, 4}, {1, 2, 1});
    EXPECT_EQ(g.d.fill, 11);
    EXPECT_EQ(g.d.decimals, 2);
    EXPECT_EQ(g.d.scale, 1.0);
    EXPECT_EQ(g.d.offset, 0.3);
    Plot_Member_Diagram(&g.d);
    const std::string b = body();
    auto poly = plotparse::rows(b, " 18 5 ");
    ASSERT_EQ(poly.size(), 1u);
    expect_points(poly[0], 5, {0, -1, 2, -2, 4, -1, 4, 0, 0, 0});
    EXPECT_NE(b.find(" 20  11\n 18 5 "), std::string::npos);
    auto t = plotparse::texts(b, " 9 ");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "1.00");
    EXPECT_NEAR(t[0].numbers[1], -1.3, 1e-9);
    EXPECT_EQ(t[1].text, "2.00");
    EXPECT_NEAR(t[1].numbers[1], -2.3, 1e-9);
    EXPECT_EQ(t[2].text, "+");  // sign circle at the middle of the ordinate
    EXPECT_NEAR(t[2].numbers[0], 2, 1e-9);
    EXPECT_NEAR(t[2].numbers[1], -1, 1e-9);
    EXPECT_EQ(t[3].text, "1.00");
    EXPECT_EQ(plotparse::rows(b, " 18 32").size(), 1u);
    auto l = plotparse::lines(b);
    ASSERT_GE(l.size(), 2u);
    expect_line(l[l.size() - 2], 0, 0, 4, 0);      // the member
    expect_line(l.back(), 0, -0.1, 4, -0.1);       // dashed side line
    EXPECT_NE(b.find(" 4 1\n 38 2 0.1 0.1 0\n"), std::string::npos);

    // One station: one label, no circle.
    open_window(0, 0, 10, 10, 1, 0);
    Diagram one({1}, {3});
    Plot_Member_Diagram(&one.d);
    EXPECT_EQ(texts_of(body(), " 9 "), std::vector<std::string>{"3.00"});
    EXPECT_EQ(body().find(" 18 32"), std::string::npos);

    // Falling first: a circle at station 0 (value 0: "+"); a value of 0
    // labelled on the negative side (side 0: 0.3 below); a station beyond
    // the member at its end; fill -1: no fill command.
    open_window(0, 0, 10, 10, 1, 0);
    Diagram fall({0, 9}, {0, -1});
    fall.d.side = 0;
    fall.d.fill = -1;
    fall.d.decimals = 1;
    Plot_Member_Diagram(&fall.d);
    t = plotparse::texts(body(), " 9 ");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "0.0");
    EXPECT_NEAR(t[0].numbers[0], 0, 1e-9);
    EXPECT_NEAR(t[0].numbers[1], -0.3, 1e-9);
    EXPECT_EQ(t[1].text, "+");
    EXPECT_EQ(t[2].text, "-1.0");
    EXPECT_NEAR(t[2].numbers[0], 4, 1e-9);
    EXPECT_NEAR(t[2].numbers[1], -1.3, 1e-9);
    EXPECT_EQ(body().find(" 20  11"), std::string::npos);
    EXPECT_EQ(plotparse::rows(body(), " 18 4 ").size(), 1u);

    // A member shorter than 0.1 paper units or no stations: nothing.
    open_window(0, 0, 10, 10, 1, 0);
    Diagram tiny({0}, {1});
    tiny.d.bx = 0.05;
    Plot_Member_Diagram(&tiny.d);
    EXPECT_EQ(body(), "");
}

TEST_F(PlotDiagrams, MemberDiagramRecords)
{
    const int32_t live = Get_Mem_Count();
    Diagram src({1, 2, 3}, {4, 5, 6});
    std::strcpy(src.d.name, "My");
    src.d.side = 0;
    MemberDiagram dst;
    Init_Member_Diagram(&dst, 1);
    Copy_Member_Diagram(&dst, &src.d);
    EXPECT_EQ(dst.n, 3);
    EXPECT_STREQ(dst.name, "My");
    EXPECT_EQ(dst.side, 0);
    EXPECT_NE(dst.stations, src.d.stations);
    EXPECT_EQ(std::vector<double>(dst.values, dst.values + 3), (std::vector<double>{4, 5, 6}));
    MemberDiagram empty;
    Init_Member_Diagram(&empty, 0);
    EXPECT_EQ(empty.stations, nullptr);
    Copy_Member_Diagram(&dst, &empty);
    EXPECT_EQ(dst.n, 0);
    EXPECT_EQ(dst.stations, nullptr);
    EXPECT_EQ(dst.values, nullptr);
    Free_Member_Diagram(&dst);
    EXPECT_EQ(Get_Mem_Count(), live + 2);  // only the source's arrays
}

TEST_F(PlotDiagrams, ChartFrame)
{
    ChartFrame f;
    Init_Chart_Frame(&f);
    MemStream out;
    EXPECT_EQ(Open_Chart(out.f, &f), 0);
    EXPECT_EQ(Plot_State().sx, 0.04);
    EXPECT_EQ(Plot_State().sy, 0.04);
    EXPECT_NE(out.text().find("-1\n-0.500000 4.500000 -0.500000 4.500000\n 13 0.250000\n 16 2.000000\n"),
              std::string::npos);
    Close_Chart();
    EXPECT_EQ(out.text().substr(out.text().size() - 4), " -1\n");

    // Tick labels: decimals from the step; the maximum itself is not labelled.
    struct Case {
        double max, step;
        std::vector<std::string> labels;
    } cases[] = {
        {10, 2, {"2", "4", "6", "8"}},
        {0.2, 0.05, {"0.05", "0.10", "0.15"}},
        {0.4, 0.1, {"0.1", "0.2", "0.3"}},
        {2, 0.5, {"0.5", "1.0", "1.5"}},
    };
    for (const Case& c : cases) {
        MemStream m;
        Init_Chart_Frame(&f);
        f.x_max = c.max;
        f.x_step = c.step;
        Open_Chart(m.f, &f);
        auto t = texts_of(m.text(), " 10 ");
        ASSERT_EQ(t.size(), c.labels.size() + 2) << c.step;  // two captions
        EXPECT_EQ(std::vector<std::string>(t.begin() + 1, t.end() - 1), c.labels) << c.step;
    }
    // Both sides of 0, with grid lines; y ticks left of the axis (h 1).
    MemStream m;
    Init_Chart_Frame(&f);
    f.x_min = -10, f.x_max = 10, f.x_step = 5, f.y_step = 50, f.grid = 1;
    std::strcpy(f.x_caption, "x");
    Open_Chart(m.f, &f);
    auto t = texts_of(m.text(), " 10 ");
    EXPECT_EQ(t, (std::vector<std::string>{"x", "-5", "5", "", "50"}));
    EXPECT_EQ(plotparse::count(m.text(), " 38 2 0.03 0.05 0"), 3u);

    // An empty range: 1, nothing written, Close_Chart silent, quick curve off.
    MemStream none;
    Init_Chart_Frame(&f);
    f.y_max = f.y_min = 3;
    EXPECT_EQ(Open_Chart(none.f, &f), 1);
    Close_Chart();
    const double xs[2] = {1, 2}, ys[2] = {1, 3};
    Plot_Quick_Curve(none.f, 2, xs, ys, 1, 0, 4, 6);
    EXPECT_EQ(none.text(), "");

    // Quick curve with the origin: x 0 .. 2 over 4 (sx 2), y 0 .. 3 over 6 (sy 2).
    Init_Chart_Frame(&f);
    Open_Chart(nullptr, &f);
    MemStream q;
    Plot_Quick_Curve(q.f, 2, xs, ys, 1, 0, 4, 6);
    EXPECT_EQ(q.text(), "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n-1.000000 5.000000 -1.000000 7.000000\n"
                        " 1  0.000000 0.000000 4.000000 0.000000\n 1  0.000000 0.000000 0.000000 6.000000\n"
                        " 1  2.000000 2.000000 4.000000 6.000000\n -1\n");
}

TEST_F(PlotDiagrams, ValueProfiles)
{
    // 5, 5, 5 over 0, 1, 2 in the box (0,0)-(5,4), s 0.5: a block from the
    // zero line x0 = 0.46 to x2 = 5; the caller's values stay.
    const double pos[3] = {0, 1, 2};
    double v[3] = {5, 5, 5};
    EXPECT_EQ(Plot_Value_Profile(0, 0, 5, 4, pos, v, 3, "c1", "", 0.5), 1);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[2], 5);
    auto poly = plotparse::rows(body(), " 18 5 ");
    ASSERT_EQ(poly.size(), 1u);
    expect_points(poly[0], 5, {0.46, 0, 5, 0, 5, 2, 5, 4, 0.46, 4});
    // Step 2 (r 5): ticks 2 and 4 at 0.46 + v x 4.54 / 5.
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "2");
    EXPECT_NEAR(t[0].numbers[0], 2.276, 1e-6);
    EXPECT_NEAR(t[0].numbers[1], 4.28, 1e-6);
    EXPECT_EQ(t[1].text, "4");
    EXPECT_EQ(t[2].text, "c1");
    EXPECT_NEAR(t[2].numbers[0], 0.46 - 0.04 - 0.4, 1e-6);

    // -2, 3: the zero line inside at 0.46 + 2 x 0.908, labelled 0; ticks -2, 2.
    open_window(0, 0, 10, 10, 1, 0);
    const double v2[2] = {-2, 3};
    Plot_Value_Profile(0, 0, 5, 4, pos, v2, 2, "", "", 0.5);
    t = plotparse::texts(body(), " 10 ");
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0].text, "0");
    EXPECT_NEAR(t[0].numbers[0], 2.276, 1e-6);
    EXPECT_EQ(t[1].text, "-2");
    EXPECT_NEAR(t[1].numbers[0], 0.46, 1e-6);
    EXPECT_EQ(t[2].text, "2");
    EXPECT_NEAR(t[2].numbers[0], 4.092, 1e-6);
    expect_line(plotparse::lines(body()).at(4), 2.276, 0, 2.276, 4);  // zero line after the outline

    // Tick steps: r 0.5 -> 0.2 with one decimal, r 500 -> 200.
    struct Case {
        double vmax;
        std::vector<std::string> labels;
    } cases[] = {{0.5, {"0.2", "0.4"}}, {500, {"200", "400"}}};
    for (const Case& c : cases) {
        open_window(0, 0, 10, 10, 1, 0);
        const double vv[2] = {0, c.vmax};
        Plot_Value_Profile(0, 0, 5, 4, pos, vv, 2, "", "", 0.5);
        auto labels = texts_of(body(), " 10 ");
        EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 2), c.labels) << c.vmax;
    }

    // Refused: n 1 and 101, no position range, a box too small.
    open_window(0, 0, 10, 10, 1, 0);
    std::vector<double> many(101, 1.0), mpos(101);
    for (int i = 0; i < 101; ++i) mpos[i] = i;
    EXPECT_EQ(Plot_Value_Profile(0, 0, 5, 4, pos, v, 1, "", "", 0.5), 0);
    EXPECT_EQ(Plot_Value_Profile(0, 0, 5, 4, mpos.data(), many.data(), 101, "", "", 0.5), 0);
    EXPECT_EQ(Plot_Value_Profile_Even(0, 0, 5, 4, 0, 1, many.data(), 1, "", "", 0.5), 0);
    EXPECT_EQ(Plot_Value_Profile_Even(0, 0, 5, 4, 0, 0.05, v, 3, "", "", 0.5), 0);
    EXPECT_EQ(Plot_Value_Profile(0, 0, 0.5, 4, pos, v, 3, "", "", 0.5), 0);
    EXPECT_EQ(body(), "");

    // Even: positions 0, 2, 4 over a box raised by 1.3 s for caption 2
    // (y1 0.65): 0.65, 2.325, 4; captions centred (codes 466 and 210).
    Plot_Value_Profile_Even(0, 0, 5, 4, 0, 1, v, 3, "c1", "c2", 0.5);
    poly = plotparse::rows(body(), " 18 5 ");
    ASSERT_EQ(poly.size(), 1u);
    expect_points(poly[0], 5, {0.46, 0.65, 5, 0.65, 5, 2.325, 5, 4, 0.46, 4});
    auto c = plotparse::texts(body(), " 9 ");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].numbers[4], 466);
    EXPECT_NEAR(c[0].numbers[1], 2.325, 1e-6);
    EXPECT_EQ(c[1].numbers[4], 210);
    EXPECT_NEAR(c[1].numbers[0], 2.73, 1e-6);
    EXPECT_NEAR(c[1].numbers[1], 0.65 - 0.475, 1e-6);
}

TEST_F(PlotDiagrams, BarRangeLabel)
{
    EXPECT_EQ(Bar_Range_Diameter(9), 28);
    EXPECT_EQ(Bar_Range_Diameter(10), 0);
    EXPECT_EQ(Bar_Range_Diameter(12), 0);
    EXPECT_EQ(Bar_Range_Diameter(-1), 0);

    // (0,0)-(5,0), s 0.1: label points Q(k) = (2.5, 0.1 k).
    Plot_Bar_Range_Label(0, 0, 5, 0, 0.1, 2, 9, 15, 5.24, 0.03, 1, 0);
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, " 5.24 cm\xFD");
    EXPECT_NEAR(t[0].numbers[1], 0.16, 1e-9);
    EXPECT_EQ(t[1].text, "   28/15.0");
    EXPECT_NEAR(t[1].numbers[1], 0.48, 1e-9);
    EXPECT_EQ(t[2].text, "C=3cm V=1");
    EXPECT_EQ(t[3].text, "BSt 500S");
    EXPECT_NEAR(t[3].numbers[1], -0.4, 1e-9);
    EXPECT_NE(body().find(" 27 1.7 0.6 %FONT%\\DURCHM.OCM\n"), std::string::npos);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[0], -0.1, 0, 5.1, 0);
    expect_line(l[1], 0, 0.6, 0, -0.44);

    open_window(0, 0, 10, 10, 1, 0);
    Plot_Bar_Range_Label(0, 0, 5, 0, 0.1, 1, 10, 15, 5.24, 0.03, 1, 3);
    t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].text, "   0/15.0");
    EXPECT_EQ(t[3].text, "BSt 420S Nr. 3");
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Bar_Range_Label(0, 0, 4.99, 0, 0.1, 1, 1, 15, 5.24, 0.03, 1, 3);
    EXPECT_EQ(body(), "");
}

TEST_F(PlotDiagrams, BarSymbols)
{
    Plot_Bar_Symbol(0, 8, 1, 0, 0, 0);
    EXPECT_EQ(body(), " 30\n 52\n 6 0.020000\n 31\n 53\n");

    // Filling off: four fill commands 0 (type 0), five (type 1), no quads,
    // the dash-dot axis drawn.
    Set_Plot_Fill_Enabled(0);
    for (auto [type, fills] : {std::pair{0, 4u}, std::pair{1, 5u}}) {
        open_window(0, 0, 10, 10, 1, 0);
        Plot_Bar_Symbol(0, type, 2, 10, 5, 0);
        EXPECT_EQ(plotparse::count(body(), " 20  0"), fills) << type;
        EXPECT_EQ(body().find(" 18 "), std::string::npos);
        auto l = plotparse::lines(body());
        ASSERT_EQ(l.size(), 1u);
        if (type == 0)
            expect_line(l[0], 3, 5, 8, 5);  // x - 4 - 1.5 s .. x - 4 + s
        else
            expect_line(l[0], 12, 5, 17, 5);
    }
    Set_Plot_Fill_Enabled(1);
    // Filled, type 0: plate, three pad bands (19, 11, 1 from below).
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Bar_Symbol(0, 0, 2, 10, 5, 0);
    auto q = plotparse::rows(body(), " 18 4 ");
    ASSERT_EQ(q.size(), 4u);
    expect_points(q[0], 5, {10, 0, 6, 0, 6, 10, 10, 10});
    expect_points(q[1], 5, {5, 4, 6, 4, 6, 4.5, 5, 4.5});
    EXPECT_NE(body().find(" 20  19\n 18 4 5.0"), std::string::npos);

    // Bar section: hexagon and cross.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Bar_Symbol(0, 2, 1, 0, 0, 0);
    q = plotparse::rows(body(), " 18 6 ");
    ASSERT_EQ(q.size(), 1u);
    expect_points(q[0], 5, {0.433, -0.25, 0, -0.5, -0.433, -0.25, -0.433, 0.25, 0, 0.5, 0.433, 0.25});
    EXPECT_EQ(plotparse::lines(body()).size(), 2u);

    // Hooks turn down in a window whose y runs down.
    open_window(0, 10, 10, 0, 1, 0);
    Plot_Bar_Symbol(0, 4, 1, 0, 5, 2);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[3], 2.25, 4.75, 2.5, 4.5);  // E = 0 + 2 + 0.5
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Fill_Enabled(0);
    Plot_Bar_Symbol(0, 7, 1, 0, 0, 0);
    EXPECT_EQ(plotparse::rows(body(), " 18 32").size(), 1u);  // the dot whatever the fill switch
    EXPECT_EQ(plotparse::lines(body()).size(), 2u);
}

// The plan strokes: start and end points of each "-line"/"-point" pair.
std::vector<Line> strokes(const std::string& plan)
{
    std::vector<Line> out;
    auto lines = plotparse::rows(plan, "-line ");
    auto points = plotparse::rows(plan, "-point ");
    for (size_t i = 0; i < lines.size() && i < points.size(); ++i) {
        Line s;
        int a, b;
        if (std::sscanf(lines[i].c_str(), "-line @%d ( @%d %lf %lf", &a, &b, &s[0], &s[1]) == 4 &&
            std::sscanf(points[i].c_str(), "-point @%d %lf %lf", &a, &s[2], &s[3]) == 3)
            out.push_back(s);
    }
    return out;
}

TEST_F(PlotDiagrams, HatchedStrip)
{
    const double k = 1.41 * std::sqrt(0.5);  // 0.99702
    struct Case {
        int32_t side;
        std::vector<double> quad;
        size_t strokes;
        Line first;  // the first stroke
    } cases[] = {
        {1, {0, 0, 10, 0, 10, 1, 0, 1}, 11, {0, 0, -k, k}},
        {2, {0, 0, 10, 0, 10, -1, 0, -1}, 10, {0, -1, k, -1 + k}},
        {0, {0, 0, 10, 0, 10, -1, 0, -1}, 11, {0, 0, -k, -k}},  // side 1 mirrored: inside the strip
    };
    for (const Case& c : cases) {
        open_window(0, 0, 10, 10, 1, 0);
        open_plan();
        Plot_Hatched_Strip(0, 0, 10, 0, 1, c.side);
        auto q = plotparse::rows(body(), " 18 4 ");
        ASSERT_EQ(q.size(), 1u) << c.side;
        expect_points(q[0], 5, c.quad);
        auto s = strokes(plan_body());
        ASSERT_EQ(s.size(), c.strokes) << c.side;
        expect_line(s[0], c.first[0], c.first[1], c.first[2], c.first[3], 1e-5);
        expect_line(s.back(), c.first[0] + c.strokes - 1, c.first[1], c.first[2] + c.strokes - 1, c.first[3], 1e-5);
        EXPECT_EQ(plan_body().find("-area"), std::string::npos);  // the quad only in the document
        EXPECT_NE(body().find(" 6 0.000000\n 38 2 0.01 0.55 0\n 20  45\n"), std::string::npos);
    }
    // A vertical strip keeps its strokes coming (the cosine of pi/2 is not
    // 0); the stroke from the top end would leave the strip: 10 strokes.
    open_window(0, 0, 10, 10, 1, 0);
    open_plan();
    Plot_Hatched_Strip(0, 0, 0, 10, 1, 1);
    auto vs = strokes(plan_body());
    ASSERT_EQ(vs.size(), 10u);
    expect_line(vs[9], 0, 9, k, 9 + k, 1e-5);
    // A falling segment takes its ends as the first two corners; side 1
    // offsets them by (d sin t, d cos t), t = -pi/4.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Hatched_Strip(0, 10, 10, 0, 1, 1);
    auto q = plotparse::rows(body(), " 18 4 ");
    ASSERT_EQ(q.size(), 1u);
    const double o = std::sqrt(0.5);
    expect_points(q[0], 5, {0, 10, 10, 0, 10 - o, o, -o, 10 + o});
}

}  // namespace
