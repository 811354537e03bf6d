// Dimension lines and chains: labels in cm and m with the raised half unit,
// unit and whole labels, the lines, ticks and dots of a dimension against
// hand coordinates, the alternating places of short labels, and the chains
// over point lists and point arrays.
#include "otools/ooliplot_dimension.h"

#include "base/ptrarr.h"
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


class PlotDimensions : public PlotFixture {
protected:
    void SetUp() override
    {
        PlotFixture::SetUp();
        open_window(0, 0, 10, 10, 1, 0);
    }
    // Main labels (command 10) and raised texts (command 3) written so far.
    std::vector<std::string> labels()
    {
        std::vector<std::string> v;
        for (const auto& t : plotparse::texts(body(), " 10 ")) v.push_back(t.text);
        return v;
    }
    std::vector<std::string> raised()
    {
        std::vector<std::string> v;
        for (const auto& t : plotparse::texts(body(), " 3 ")) v.push_back(t.text);
        return v;
    }
    void expect_balanced()
    {
        EXPECT_EQ(plotparse::count(body(), " 30"), plotparse::count(body(), " 31"));
    }
};

TEST_F(PlotDimensions, LabelsInCentimetresAndMetres)
{
    struct Case {
        double length;
        const char* label;
        const char* raised;  // "" for none
        double result;       // short below 1.68 x 0.25 per character
    } cases[] = {
        {0.455, "45", "5", 2.0},     {0.4575, "46", "", 2.0},     {0.3, "30", "", 2.0},
        {2.452, "2.45", "", 0.0},    {2.455, "2.45", "5", 0.0},   {2.4575, "2.46", "", 0.0},
        {1.0, "1.00", "", 2.0},      {0.995, "99", "5", 0.0},
    };
    for (const Case& c : cases) {
        open_window(0, 0, 10, 10, 1, 0);
        EXPECT_EQ(Plot_Dimension_Line(0, 0, c.length, 0, 0.25), c.result) << c.length;
        ASSERT_EQ(labels(), std::vector<std::string>{c.label}) << c.length;
        EXPECT_EQ(raised(), c.raised[0] ? std::vector<std::string>{c.raised} : std::vector<std::string>{})
            << c.length;
        expect_balanced();
    }

    // 2.455 m, h 0.25: label height 2.1 h = 0.525, centred 1.6 h = 0.4 above
    // the line; the raised "5" at 0.75 of the height, 0.4 x 4 characters x
    // 0.525 = 0.84 further along and 0.25 x 0.525 higher.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Dimension_Line(0, 0, 2.455, 0, 0.25);
    const std::string b = body();
    EXPECT_NE(b.find(" 4 1\n 38 0   0\n"), std::string::npos);
    EXPECT_NE(b.find(" 13 0.525000\n 8 6\n 14 0.000000 0\n 10 1.227500 0.400000 1.227500 0.400000 210 \xAE"
                     "2.45\xAF\n 13 0.393750\n 14 0.000000 0\n 3 2.067500 0.531250 \xAE"
                     "5\xAF\n"),
              std::string::npos)
        << b;

    // Below 0.01 m nothing at all.
    open_window(0, 0, 10, 10, 1, 0);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 0.005, 0, 0.25), 0.0);
    EXPECT_EQ(body(), "");
    // The dimension itself below 0.01: its group opened and closed, nothing else.
    EXPECT_EQ(Plot_Dimension(0, 0, 0.004, 0, 0.25, "x", "", 0, 0), 0.0);
    EXPECT_EQ(body(), " 30\n 52\n 31\n 53\n");

    // With the same unit below 1 m the label stays in metres.
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Dimension_Flags(DIM_SAME_UNIT);
    Plot_Dimension_Line(0, 0, 0.455, 0, 0.25);
    EXPECT_EQ(labels(), std::vector<std::string>{"0.45"});
    EXPECT_EQ(raised(), std::vector<std::string>{"5"});
}

TEST_F(PlotDimensions, LinesTicksAndDots)
{
    // (0,0)-(2,0), h 0.25: line 0.25 beyond each end, extension lines from
    // 4h above to 2h below, ticks of half vector 1.5 x 0.4 h (0.15, 0.15).
    Plot_Dimension_Line(0, 0, 2, 0, 0.25);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[0], -0.25, 0, 2.25, 0);
    expect_line(l[1], 0, 1, 0, -0.5);
    expect_line(l[2], 2, 1, 2, -0.5);
    expect_line(l[3], -0.15, -0.15, 0.15, 0.15);
    expect_line(l[4], 1.85, -0.15, 2.15, 0.15);

    // No marks at either end and dots: the dimension line and the label only.
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Dimension_Flags(DIM_NO_MARK_1 + DIM_NO_MARK_2 + DIM_DOTS);
    Plot_Dimension_Line(0, 0, 2, 0, 0.25);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 1u);
    expect_line(l[0], -0.25, 0, 2.25, 0);
    EXPECT_EQ(body().find(" 18 "), std::string::npos);
    EXPECT_EQ(labels(), std::vector<std::string>{"2.00"});

    // Dots only: both extension lines and a filled circle of 0.075 at each end.
    open_window(0, 0, 10, 10, 1, 0);
    Set_Plot_Dimension_Flags(DIM_DOTS);
    Plot_Dimension_Line(0, 0, 2, 0, 0.25);
    EXPECT_EQ(plotparse::rows(body(), " 18 32").size(), 2u);
    EXPECT_NE(body().find(" 20  0\n"), std::string::npos);

    // A window whose y runs down turns the ticks over.
    Set_Plot_Dimension_Flags(0);
    open_window(0, 10, 10, 0, 1, 0);
    Plot_Dimension_Line(0, 5, 2, 5, 0.25);
    l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[3], -0.15, 5.15, 0.15, 4.85);
}

TEST_F(PlotDimensions, ShortLabelsAlternate)
{
    // 0.1 m with the label "10": minimum 2 x 1.68 x 0.25 = 0.84, so short;
    // labels at 2.8 x 2h = 1.4 and 4.0 x 2h = 2.0 above the line.
    std::vector<double> results;
    for (int i = 0; i < 3; ++i) results.push_back(Plot_Dimension_Line(0, 0, 0.1, 0, 0.25));
    EXPECT_EQ(results, (std::vector<double>{2.0, 3.2, 2.0}));
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0].numbers[1], 1.4, 1e-9);
    EXPECT_NEAR(t[1].numbers[1], 2.0, 1e-9);
    EXPECT_NEAR(t[0].numbers[0], 0.05, 1e-9);

    // A long dimension in between and a new block both start again at 2.8.
    Plot_Dimension_Line(0, 0, 0.1, 0, 0.25);  // toggle on
    Plot_Dimension_Line(0, 0, 3, 0, 0.25);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 0.1, 0, 0.25), 2.0);
    open_window(0, 0, 10, 10, 1, 0);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 0.1, 0, 0.25), 2.0);

    // Alternation off: always 2.8.
    open_window(0, 0, 10, 10, 1, 0);
    Set_Dimension_Label_Alternation_Off();
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 0.1, 0, 0.25), 2.0);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 0.1, 0, 0.25), 2.0);
    t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[1].numbers[1], 1.4, 1e-9);
    Set_Dimension_Label_Alternation_On();
    EXPECT_EQ(Plot_State().label_alternation, 1);
}

TEST_F(PlotDimensions, UnitWholeAndShiftedLabels)
{
    struct Case {
        int32_t kind;  // 0 unit, 1 whole
        double length, unit;
        const char* label;
        const char* raised;
    } cases[] = {
        {0, 3.46, -1, "3", "5"},     // first decimal raised
        {0, 3.42, -1, "3", "4"},
        {0, 3.46, 1, "3", "5"},      // half unit
        {0, 3.8, 1, "4", ""},        // rounded up
        {0, 3.1, 1, "3", ""},
        {0, 1.234, 0.01, "1.23", "5"},  // 123.4 units of a cm: shown in m, a half unit raised
        {1, 3.02, 0, "3", " "},
        {1, 3.46, 0, "3", "5"},
    };
    for (const Case& c : cases) {
        open_window(0, 0, 10, 10, 1, 0);
        if (c.kind == 0)
            Plot_Dimension_Line_Unit(0, 0, 0, c.length, 0, 0.25, c.unit);
        else
            Plot_Dimension_Line_Whole(0, 0, c.length, 0, 0.25, 0);
        EXPECT_EQ(labels(), std::vector<std::string>{c.label}) << c.length << " " << c.unit;
        EXPECT_EQ(raised(), c.raised[0] ? std::vector<std::string>{c.raised} : std::vector<std::string>{})
            << c.length;
    }

    // Selector 2 with the label longer than the value: after the second
    // point, 1 x h further along and 1.6 h above: (0.5 + 0.25, 0.4).
    open_window(0, 0, 10, 10, 1, 0);
    EXPECT_EQ(Plot_Dimension_Line_Unit(2, 0, 0, 0.5, 0, 0.25, 1), 0.0);
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, "0");
    EXPECT_NEAR(t[0].numbers[0], 0.75, 1e-9);
    EXPECT_NEAR(t[0].numbers[1], 0.4, 1e-9);

    // No unit: nothing.
    open_window(0, 0, 10, 10, 1, 0);
    EXPECT_EQ(Plot_Dimension_Line_Unit(0, 0, 0, 3, 0, 0.25, 0), 0.0);
    EXPECT_EQ(Plot_Dimension_Line_Unit_Guarded(0, 0, 3, 0, 0.25, 1e-6, 0), 0.0);
    EXPECT_EQ(body(), "");

    // Shifted by 1 to the left of (0,0)->(2,0): the line at y = 1.
    Plot_Dimension_Line_Shifted(0, 0, 2, 0, 1, 0.25, 0);
    auto l = plotparse::lines(body());
    ASSERT_FALSE(l.empty());
    expect_line(l[0], -0.25, 1, 2.25, 1);
}

TEST_F(PlotDimensions, RotationIsTakenIntoTheDimensionAndRestored)
{
    // Rotated by pi/2: (1, 0) lies at (0, -1); the line points down, its
    // left side is +x; h 0.1, the label 1.6 h beside the middle.
    open_window(0, 0, 10, 10, 1, kPi / 2);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, 0.1), 0.0);
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 5u);
    expect_line(l[0], 0, 0.1, 0, -1.1);
    auto t = plotparse::texts(body(), " 10 ");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].numbers[0], 0.16, 1e-9);
    EXPECT_NEAR(t[0].numbers[1], -0.5, 1e-9);
    EXPECT_NE(body().find(" 14 270.000000 0\n"), std::string::npos);
    EXPECT_EQ(Plot_State().phi, kPi / 2);
    EXPECT_EQ(Plot_State().text_angle, 0.0);
}

TEST_F(PlotDimensions, BadInput)
{
    EXPECT_EQ(Plot_Dimension_Line(NAN, 0, 1, 0, 0.25), 0.0);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, INFINITY, 0, 0.25), 0.0);
    EXPECT_EQ(Plot_Dimension_Line(0, 0, 1, 0, NAN), 0.0);
    EXPECT_EQ(Plot_Dimension_Line_Whole(0, NAN, 1, 0, 0.25, 0), 0.0);
    EXPECT_EQ(body(), "");
    // A null label: the lines without a label.
    Plot_Dimension(0, 0, 1, 0, 0.25, nullptr, nullptr, 0, 0);
    EXPECT_EQ(plotparse::lines(body()).size(), 5u);
    EXPECT_TRUE(labels().empty());
    expect_balanced();
    Plot_Dimension_Points(3, nullptr, nullptr, 0, 0, 1, 0, 0.25);
}

// Points of a list as a vector, for the checks.
std::vector<double> list_xs(PtrArr* list)
{
    std::vector<double> v;
    for (int i = 0; i < PtrArr_Count(list); ++i) v.push_back(static_cast<double*>(PtrArr_Get(list, i))[0]);
    return v;
}

TEST_F(PlotDimensions, ChainsOverPointLists)
{
    PtrArr* list = PtrArr_New(4);
    // Horizontal level, increasing x: of (1,0), (1,3), (4,0) the first two
    // share x, so one dimension 1 .. 4 at y = -1.
    Add_Plot_Point(list, 1, 0);
    Add_Plot_Point(list, 1, 3);
    Add_Plot_Point(list, 4, 0);
    EXPECT_EQ(Plot_Dimension_Chain_Axis(list, nullptr, 2, -1, 0.25, 0, 0), 0.0);
    EXPECT_EQ(labels(), std::vector<std::string>{"3.00"});
    expect_line(plotparse::lines(body())[0], 0.75, -1, 4.25, -1);
    EXPECT_EQ(PtrArr_Count(list), 0);

    // Decreasing x: 5 -> 2 -> 0.
    open_window(0, 0, 10, 10, 1, 0);
    for (double x : {0.0, 2.0, 5.0}) Add_Plot_Point(list, x, 0);
    Plot_Dimension_Chain_Axis(list, nullptr, 0, 0, 0.25, 0, 0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"3.00", "2.00"}));

    // An unknown type leaves the list alone; one point is no chain.
    open_window(0, 0, 10, 10, 1, 0);
    for (double x : {0.0, 2.0}) Add_Plot_Point(list, x, 0);
    EXPECT_EQ(Plot_Dimension_Chain_Axis(list, nullptr, 5, 0, 0.25, 0, 0), 0.0);
    EXPECT_EQ(list_xs(list), (std::vector<double>{0.0, 2.0}));
    Plot_Dimension_Chain_Axis(list, "mm", 2, 0, 0.25, 0, 0);  // whole units: "2" and a raised blank
    EXPECT_EQ(labels(), std::vector<std::string>{"2"});
    EXPECT_EQ(raised(), std::vector<std::string>{" "});
    Add_Plot_Point(list, 1, 1);
    EXPECT_EQ(Plot_Dimension_Chain_Projected(list, nullptr, 0, 0, 0, 0.25, 0, 0), 0.0);
    EXPECT_EQ(PtrArr_Count(list), 1);
    Plot_Dimension_Chain_Axis(list, nullptr, 4, 0, 0.25, 0, 0);
    EXPECT_EQ(PtrArr_Count(list), 1);
    Add_Plot_Point(list, 1, 1);
    Plot_Dimension_Chain_Axis(list, nullptr, 2, 0, 0.25, 0, 0);  // equal x: nothing, both freed
    EXPECT_EQ(PtrArr_Count(list), 0);

    // Projected onto y = -1 (angle 0) and sorted by x: 0, 1, 2.
    open_window(0, 0, 10, 10, 1, 0);
    Add_Plot_Point(list, 0, 0);
    Add_Plot_Point(list, 2, 1);
    Add_Plot_Point(list, 1, 5);
    Plot_Dimension_Chain_Projected(list, nullptr, 7, -1, 0, 0.25, 0, 0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1.00", "1.00"}));
    auto l = plotparse::lines(body());
    ASSERT_EQ(l.size(), 10u);
    expect_line(l[0], -0.25, -1, 1.25, -1);
    expect_line(l[5], 0.75, -1, 2.25, -1);
    EXPECT_EQ(PtrArr_Count(list), 0);

    // Onto the vertical x = 3 (angle pi/2), decreasing y, in cm units: 2.5 m
    // is 250 units, shown "2.50".
    open_window(0, 0, 10, 10, 1, 0);
    Add_Plot_Point(list, 0, 0);
    Add_Plot_Point(list, 1, 2.5);
    Plot_Dimension_Chain_Sorted(list, "cm", 3, 7, kPi / 2, 0.25, 0.01, 0, 3);
    EXPECT_EQ(labels(), std::vector<std::string>{"2.50"});
    l = plotparse::lines(body());
    ASSERT_FALSE(l.empty());
    expect_line(l[0], 3, 2.75, 3, -0.25);  // from (3, 2.5) down to (3, 0)
    // cm without a unit: nothing drawn, the points still freed.
    open_window(0, 0, 10, 10, 1, 0);
    Add_Plot_Point(list, 0, 0);
    Add_Plot_Point(list, 1, 0);
    EXPECT_EQ(Plot_Dimension_Chain_Sorted(list, "cm", 0, 0, 0, 0.25, 0, 0, 2), 0.0);
    EXPECT_EQ(body(), "");
    EXPECT_EQ(PtrArr_Count(list), 0);

    EXPECT_EQ(Add_Plot_Point(nullptr, 0, 0), 0);
    EXPECT_EQ(Plot_Dimension_Chain_Projected(nullptr, nullptr, 0, 0, 0, 0.25, 0, 0), 0.0);
    PtrArr_Delete(list);
}

TEST_F(PlotDimensions, ComparatorsAndPointArrays)
{
    double a[2] = {1, 5}, b[2] = {2, 3};
    EXPECT_EQ(Compare_X_Ascending(a, b), -1);
    EXPECT_EQ(Compare_X_Descending(a, b), 1);
    EXPECT_EQ(Compare_Y_Ascending(a, b), 1);
    EXPECT_EQ(Compare_Y_Descending(a, b), -1);
    EXPECT_EQ(Compare_X_Ascending(a, a), 0);

    // Projected onto the x axis: 3, 0, 1 in the order 0, 1, 3 (or reversed
    // for a line running to -x); the caller's arrays stay.
    double xs[3] = {3, 0, 1}, ys[3] = {1, 2, 3};
    Plot_Dimension_Points(3, xs, ys, 0, 0, 5, 0, 0.25);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1.00", "2.00"}));
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Dimension_Points(3, xs, ys, 5, 0, 0, 0, 0.25);
    EXPECT_EQ(labels(), (std::vector<std::string>{"2.00", "1.00"}));
    EXPECT_EQ(ys[0], 1.0);
    // A vertical line sorts by y.
    open_window(0, 0, 10, 10, 1, 0);
    Plot_Dimension_Points(3, xs, ys, 0, 0, 0, 5, 0.25);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1.00", "1.00"}));
}

}  // namespace
