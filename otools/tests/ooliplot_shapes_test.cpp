// Drawing primitives: command lines of lines, rectangles and polygons with
// their plan areas and ids, holes, arrows and bands; arcs on the angular
// grid, sectors, circles, rings and slots against trigonometric hand values.
#include "otools/ooliplot.h"

#include "otools/tests/plot_fixture.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the drawing calls by the text they write: a test opens a window on a memory stream,
// draws, then compares the captured commands literally or parses them back into numbers. Where
// plan output matters, open_plan() comes before the drawing and plan_body() is compared as well.
// Output only grows, so tests note the size before a call and look at the text from there on.
// Window, rotation, filling and plan ids are shared state that persists between calls, so the
// order of the calls inside a test decides the ids and results expected later on.
const double kPi = 3.14159265358979323846;


using Line = std::array<double, 4>;

// The command-1 lines of a text, as numbers.
std::vector<Line> lines_of(const std::string& text)
{
    std::vector<Line> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        Line v;
        // The two blanks after the 1 keep commands such as " 18 " and " 10 " out. A line counts
        // only when all four numbers were read, so a partly filled v never reaches the result.
        if (l.rfind(" 1  ", 0) == 0 && std::sscanf(l.c_str(), " 1 %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4)
            out.push_back(v);
    }
    return out;
}

// The numbers of the first line that starts with the head.
std::vector<double> numbers_of(const std::string& text, const std::string& head)
{
    std::vector<double> out;
    const size_t at = text.find(head);
    if (at == std::string::npos) return out;
    // The numbers begin right behind the head, so the head decides whether a point count is among
    // them: for a triangle " 18 3" yields 6 values, " 18 " yields 7. Without a final newline the
    // length becomes huge and substr cuts it at the end of the text. The search takes the first
    // match, so callers pass the text from a noted size on when earlier output has the same head.
    std::istringstream in(text.substr(at + head.size(), text.find('\n', at) - at - head.size()));
    double v;
    while (in >> v) out.push_back(v);
    return out;
}

// The default tolerance fits the six printed decimals, whose rounding alone can be off by 5e-7.
void expect_line(const Line& l, double x1, double y1, double x2, double y2, double tol = 1e-6)
{
    EXPECT_NEAR(l[0], x1, tol);
    EXPECT_NEAR(l[1], y1, tol);
    EXPECT_NEAR(l[2], x2, tol);
    EXPECT_NEAR(l[3], y2, tol);
}

// The y limits come before the x limits in open(), so open(0, 10, 0) turns only the y axis over
// and keeps x from 0 to 10. The fixture's open_window takes them as corner points instead.
class PlotShapes : public PlotFixture {
protected:
    // Window (0,0)-(10,10) or the given one, scale 1.
    void open(double phi = 0, double y1 = 0, double y2 = 10, double x1 = 0, double x2 = 10)
    {
        open_window(x1, y1, x2, y2, 1, phi);
    }
};

TEST_F(PlotShapes, LineAndOffsetLine)
{
    open();
    Plot_Line(0, 0, 1, 2);
    // The last two arguments shift both ends: (1 + 2, 0 + 3) to (0 + 2, 1 + 3) gives the line (3,
    // 3) to (2, 4).
    Plot_Line_Offset(1, 0, 0, 1, 2, 3);
    EXPECT_EQ(body(), " 1  0.000000 0.000000 1.000000 2.000000\n 1  3.000000 3.000000 2.000000 4.000000\n");

    // Rotated by 30 degrees and scaled 2: (2, 1) -> (sqrt3 + 0.5, sqrt3/2 - 1).
    MemStream r;
    // Opening on r sends the following output there, so body() no longer receives it and the
    // checks read r.text().
    Open_Plot_Graphic(r.f, 0, 0, 10, 10, 2, kPi / 6, nullptr);
    Plot_Line(0, 0, 2, 1);
    Plot_Line_Offset(1, 0, 2, 1, 1, 1);  // (2, 1) to (3, 2)
    auto l = lines_of(r.text());
    ASSERT_EQ(l.size(), 2u);
    expect_line(l[0], 0, 0, 2 * (std::sqrt(3.0) + 0.5), 2 * (std::sqrt(3.0) / 2 - 1));
    expect_line(l[1], 2 * (std::sqrt(3.0) + 0.5), 2 * (std::sqrt(3.0) / 2 - 1),
                2 * (3 * std::sqrt(3.0) / 2 + 1), 2 * (std::sqrt(3.0) - 1.5));

    // Null stream: nothing written, bounds still grow; non-finite: nothing.
    Open_Plot_Graphic(nullptr, 0, 0, 10, 10, 1, 0, nullptr);
    Reset_Plot_Bounds();
    Plot_Line(-1, 2, 3, 4);
    // One NaN must drop the whole line. If only the bad coordinate were ignored, the y of 50 would
    // enter the bounds and d would not stay 4.
    Plot_Line(NAN, 50, 0, 0);
    double a, b, c, d;
    Get_Plot_Bounds(&a, &b, &c, &d);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4);
}

TEST_F(PlotShapes, PlanLinesMirrorInWindowsRunningDown)
{
    open(0, 10, 0);  // y running down: plan y = 10 - y
    open_plan();
    // The mirrored ends are y = 10 - 1 = 9 and 10 - 3 = 7, while the body would keep the
    // unmirrored values. The offset line that follows must leave no trace in the plan text.
    Plot_Line(0, 1, 2, 3);
    Plot_Line_Offset(0, 0, 1, 1, 0, 0);  // no plan entity
    EXPECT_EQ(plan_body(), "-line @1 ( @1 0.000000 9.000000 ) #2 41 0 1 0.0\n-point @2 2.000000 7.000000\n");
}

TEST_F(PlotShapes, Polylines)
{
    open();
    const double x[3] = {0, 1, 1}, y[3] = {0, 0, 1};
    // A positive n closes the line and a negative one leaves it open, so 3 points give 3 lines or
    // 2. With a single point there is nothing to join for either sign.
    struct Case { int n; size_t lines; } cases[] = {{2, 2}, {-2, 1}, {1, 0}, {-1, 0}, {0, 0}, {3, 3}, {-3, 2}};
    for (auto c : cases) {
        const size_t before = lines_of(body()).size();
        Plot_Polyline(c.n, x, y);
        EXPECT_EQ(lines_of(body()).size() - before, c.lines) << c.n;
    }
    auto l = lines_of(body());
    expect_line(l[0], 0, 0, 1, 0);
    expect_line(l[1], 0, 0, 1, 0);  // n = 2: the closing line repeats the segment
    // Indexes count through all the cases: n = 2 wrote l[0] and l[1], n = -2 wrote l[2], and n = 3
    // wrote l[3] to l[5]. Reordering the cases moves these indexes.
    expect_line(l[5], 0, 0, 1, 1);  // n = 3: closes from point 0 to point 2
    Plot_Polyline(5, nullptr, y);
}

// Polygon corners go out in the given order. In the plan, an edge carries its own id, its start
// point with that point's id, and a # reference to the point where it ends; the last edge refers
// back to the first point.
TEST_F(PlotShapes, PolygonsAndTheirPlanIds)
{
    open();
    open_plan();
    double x[3] = {0, 4, -0.0}, y[3] = {0, 0, 3};
    const double x0[3] = {0, 4, -0.0}, y0[3] = {0, 0, 3};
    // This line takes one edge id but two point ids, so the polygon after it starts at edge 2 and
    // point 3. That shows that the two kinds of id are counted separately.
    Plot_Line(0, 0, 1, 0);  // ids: line 1, points 1 and 2
    Plot_Polygon(3, x, y);
    // A comparison with == would accept 0.0 for -0.0, so the bytes are compared. Turning the
    // points and turning them back even at angle 0 could lose the sign, which the expected text
    // "-0.000000" also shows.
    EXPECT_EQ(std::memcmp(x, x0, sizeof x), 0);  // phi 0: bit-equal, -0.0 kept
    EXPECT_EQ(std::memcmp(y, y0, sizeof y), 0);
    EXPECT_EQ(body(), " 1  0.000000 0.000000 1.000000 0.000000\n"
                      " 18 3 0.000000 0.000000 4.000000 0.000000 -0.000000 3.000000 \n");
    EXPECT_EQ(plan_body(), "-line @1 ( @1 0.000000 0.000000 ) #2 41 0 1 0.0\n-point @2 1.000000 0.000000\n"
                           "-area / 0 17\n"
                           " 3 0 ( @2 ( @3 0.000000 0.000000 ) #4 41 0 1 0.0 )\n"
                           " 0 ( @3 ( @4 4.000000 0.000000 ) #5 41 0 1 0.0 )\n"
                           " 0 ( @4 ( @5 -0.000000 3.000000 ) #3 41 0 1 0.0 )\n");
    double a, b, c, d;
    Get_Plot_Bounds(&a, &b, &c, &d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(d, 3);

    // Filling -1: the document command only.
    Set_PixView_Filling(-1);
    const size_t p = plan_body().size();
    Plot_Triangle(x, y);
    EXPECT_EQ(plan_body().size(), p);
    EXPECT_EQ(numbers_of(body(), " 18 ").size(), 7u);
    Plot_Polygon(0, x, y);  // n below 1: nothing
    // The flag is set directly in the shared state. With 0 the conditional call writes nothing;
    // with 1 it writes the square, and since the text is compared from q on, the earlier call
    // cannot have slipped anything in.
    Plot_State().fill = 0;
    const size_t q = body().size();
    Plot_Polygon_If_Filled(3, x, y);
    EXPECT_EQ(body().size(), q);
    Plot_State().fill = 1;
    double qx[4] = {0, 1, 1, 0}, qy[4] = {0, 0, 1, 1};
    Plot_Polygon_If_Filled(4, qx, qy);
    EXPECT_EQ(body().substr(q), " 18 4 0.000000 0.000000 1.000000 0.000000 1.000000 1.000000 0.000000 1.000000 \n");

    // phi = 0.3: written rotated, the arrays back up to rounding.
    MemStream r;
    Open_Plot_Graphic(r.f, 0, 0, 10, 10, 1, 0.3, nullptr);
    // Corner (4, 0) turns to (4 cos 0.3, -4 sin 0.3), so a positive window angle turns the drawing
    // clockwise. The caller's arrays must hold the unrotated points afterwards, here within 1e-14
    // because a turn and its reverse round.
    Plot_Polygon(3, x, y);
    auto v = numbers_of(r.text(), " 18 3");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[2], 4 * std::cos(0.3), 1e-6);
    EXPECT_NEAR(v[3], -4 * std::sin(0.3), 1e-6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(x[i], x0[i], 1e-14);
        EXPECT_NEAR(y[i], y0[i], 1e-14);
    }
}

// Whichever two opposite corners are passed, the command gets them in one order that depends on
// the window's direction. In the plain window that is the smaller x with the larger y, then the
// larger x with the smaller y; an axis that runs backwards swaps its own pair only.
TEST_F(PlotShapes, RectanglesInEveryWindowOrientation)
{
    open();
    Plot_Filled_Rectangle(2, 1, 0, 0);
    Plot_Filled_Rectangle(0, 0, 2, 1);
    EXPECT_EQ(body(), " 24  0.000000 1.000000 2.000000 0.000000\n 24  0.000000 1.000000 2.000000 0.000000\n");

    struct Case { double x1, y1, x2, y2; const char* line; } cases[] = {
        {0, 10, 10, 0, " 24  0.000000 0.000000 2.000000 1.000000\n"},  // y down: Y1 the larger
        {10, 0, 0, 10, " 24  2.000000 1.000000 0.000000 0.000000\n"},  // x reversed: X1 the larger
    };
    for (auto c : cases) {
        MemStream m;
        Open_Plot_Graphic(m.f, c.x1, c.y1, c.x2, c.y2, 1, 0, nullptr);
        const size_t h = m.text().size();
        // Centre (1, 0.5) with width 2 and height 1 covers (0, 0) to (2, 1), the same rectangle as
        // above, so the three orientations can be compared directly.
        Plot_Filled_Rectangle_Centred(1, 0.5, 2, 1);
        EXPECT_EQ(m.text().substr(h), c.line);
    }

    MemStream o;
    Open_Plot_Graphic(o.f, 0, 0, 10, 10, 1, 0, nullptr);
    const size_t h = o.text().size();
    Plot_Rectangle_Centred(1, 1, 2, 4);
    auto l = lines_of(o.text().substr(h));
    ASSERT_EQ(l.size(), 4u);
    // The outline starts at the lower left corner and goes up first: 1 - 2/2 = 0 and 1 - 4/2 = -1,
    // up to 1 + 4/2 = 3.
    expect_line(l[0], 0, -1, 0, 3);
    expect_line(l[1], 0, 3, 2, 3);
    expect_line(l[2], 2, 3, 2, -1);
    expect_line(l[3], 2, -1, 0, -1);
}

// The first number after "-area /" counts the holes. Ids run on from one area to the next, so the
// second area's outer edge takes 5 to 8 and its hole 9 to 12. The fourth outer corner is printed
// with four decimals, unlike the others, and the literal text depends on it.
TEST_F(PlotShapes, FilledRectanglePlanAreas)
{
    open();
    open_plan();
    Plot_Filled_Rectangle(0, 0, 2, 1);
    EXPECT_EQ(plan_body(), "-area / 0 17\n"
                           " 4 0 ( @1 ( @1 0.000000 0.000000 ) #2 41 0 0 0.0 )\n"
                           " 0 ( @2 ( @2 0.000000 1.000000 ) #3 41 0 0 0.0 )\n"
                           " 0 ( @3 ( @3 2.000000 1.000000 ) #4 41 0 0 0.0 )\n"
                           " 0 ( @4 ( @4 2.0000 0.0000 ) #1 41 0 0 0.0 )\n");
    const size_t p = plan_body().size();
    // The hole's corners are passed in reverse, (2, 2) then (1, 1), and must come out sorted like
    // those of the outer rectangle. The search below starts at position 5 to step over the command
    // of the first rectangle, which begins at 0.
    Plot_Filled_Rectangle_With_Hole(0, 0, 4, 4, 2, 2, 1, 1);
    EXPECT_EQ(body().substr(body().find(" 24", 5)),
              " 24  0.000000 4.000000 4.000000 0.000000\n 20  0\n 24  1.000000 2.000000 2.000000 1.000000\n");
    EXPECT_EQ(plan_body().substr(p), "-area / 1 17\n"
                                     " 4 0 ( @5 ( @5 0.000000 0.000000 ) #6 41 0 0 0.0 )\n"
                                     " 0 ( @6 ( @6 0.000000 4.000000 ) #7 41 0 0 0.0 )\n"
                                     " 0 ( @7 ( @7 4.000000 4.000000 ) #8 41 0 0 0.0 )\n"
                                     " 0 ( @8 ( @8 4.0000 0.0000 ) #5 41 0 0 0.0 )\n"
                                     " 4 0 ( @9 ( @9 1.000000 1.000000 ) #10 41 0 0 0.0 )\n"
                                     " 0 ( @10 ( @10 1.000000 2.000000 ) #11 41 0 0 0.0 )\n"
                                     " 0 ( @11 ( @11 2.000000 2.000000 ) #12 41 0 0 0.0 )\n"
                                     " 0 ( @12 ( @12 2.000000 1.000000 ) #9 41 0 0 0.0 )\n");
    // A hole touching the outer edge is not drawn.
    const size_t q = body().size();
    // The hole spans x from 0 to 2, so its left side lies on the outer edge at x = 0. Its own
    // command is left out, but the " 20  0" after the outer rectangle is still written.
    Plot_Filled_Rectangle_With_Hole(0, 0, 4, 4, 0, 1, 2, 2);
    EXPECT_EQ(body().substr(q), " 24  0.000000 4.000000 4.000000 0.000000\n 20  0\n");
}

TEST_F(PlotShapes, HoleSkippedInWindowRunningDown)
{
    open(0, 10, 0);  // M = 10
    open_plan();
    // Plan y is 10 - y, so the rectangle from y = 0 to 4 lies between 6 and 10, and its first plan
    // corner (0, 6) comes from y = 4. The body keeps the unmirrored values.
    Plot_Filled_Rectangle_With_Hole(0, 0, 4, 4, 1, 1, 2, 2);
    EXPECT_EQ(body(), " 24  0.000000 0.000000 4.000000 4.000000\n 20  0\n");
    EXPECT_EQ(plan_body(), "-area / 0 17\n"
                           " 4 0 ( @1 ( @1 0.000000 6.000000 ) #2 41 0 0 0.0 )\n"
                           " 0 ( @2 ( @2 0.000000 10.000000 ) #3 41 0 0 0.0 )\n"
                           " 0 ( @3 ( @3 4.000000 10.000000 ) #4 41 0 0 0.0 )\n"
                           " 0 ( @4 ( @4 4.0000 6.0000 ) #1 41 0 0 0.0 )\n");
}

TEST_F(PlotShapes, ArrowAndBand)
{
    open();
    // The head is 1 long and 1 wide, so its two strokes run from the tip at (0, 0) to (1, 0.5) and
    // (1, -0.5). The strokes belong to one group, opened by 30 and 52 and closed by 31 and 53,
    // each pair being 8 characters long.
    Plot_Arrow(0, 0, 4, 0, 1, 1);  // head at the origin, shaft to (4, 0)
    EXPECT_EQ(body().substr(0, 8), " 30\n 52\n");
    EXPECT_EQ(body().substr(body().size() - 8), " 31\n 53\n");
    auto l = lines_of(body());
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 0, 0, 4, 0);
    expect_line(l[1], 0, 0, 1, 0.5);
    expect_line(l[2], 0, 0, 1, -0.5);
    // Both points equal: three lines from the point.
    const size_t a = body().size();
    // Equal points give no direction for the head. Three lines must still come out, the shaft with
    // length 0.
    Plot_Arrow(2, 2, 2, 2, 1, 1);
    l = lines_of(body().substr(a));
    ASSERT_EQ(l.size(), 3u);
    expect_line(l[0], 2, 2, 2, 2);

    // Band along (0,0)-(0,4), width 2: corners (1,0) (1,4) (-1,4) (-1,0).
    const size_t b = body().size();
    // Half the width goes to each side: the path runs along +y, so the first two corners lie 1 to
    // its right at x = 1. The last argument asks for the outline, hence four lines beside the
    // polygon; with it at 0 and filling off nothing is left to write.
    Plot_Band(0, 0, 0, 4, 2, 1);
    auto v = numbers_of(body().substr(b), " 18 4");
    ASSERT_EQ(v.size(), 8u);
    const double corners[8] = {1, 0, 1, 4, -1, 4, -1, 0};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], corners[i], 1e-6) << i;
    EXPECT_EQ(lines_of(body().substr(b)).size(), 4u);
    Plot_State().fill = 0;
    const size_t c = body().size();
    Plot_Band(0, 0, 0, 4, 2, 0);
    EXPECT_EQ(body().size(), c);
}

TEST_F(PlotShapes, AreaWithHoles)
{
    open();
    open_plan();
    double x[4] = {0, 4, 4, 0}, y[4] = {0, 0, 4, 4};
    double hx[3] = {1, 2, 1}, hy[3] = {1, 1, 2};
    const int32_t counts[1] = {3};
    // Round holes are given by area, and the radius is sqrt(area / pi): pi/4 gives 0.5. In the
    // body the circle becomes 32 corners starting at (3.5, 3); in the plan it is two half arcs
    // between (3, 3.5) and (3, 2.5), with the radius as the last value.
    const double cx[1] = {3}, cy[1] = {3}, area[1] = {kPi / 4};  // radius 0.5
    Plot_Area_With_Holes(4, x, y, 1, counts, hx, hy, 1, cx, cy, area);
    const std::string t = body();
    EXPECT_EQ(t.substr(0, t.find(" 18 32")),
              " 18 4 0.000000 0.000000 4.000000 0.000000 4.000000 4.000000 0.000000 4.000000 \n 20  0\n"
              " 18 3 1.000000 1.000000 2.000000 1.000000 1.000000 2.000000 \n");
    auto v = numbers_of(t, " 18 32");
    ASSERT_EQ(v.size(), 64u);
    EXPECT_NEAR(v[0], 3.5, 1e-6);
    EXPECT_NEAR(v[16], 3.0, 1e-6);  // k = 8: a quarter turn
    EXPECT_NEAR(v[17], 3.5, 1e-6);
    EXPECT_EQ(plan_body(), "-area / 2 17\n"
                           " 4 0 ( @1 ( @1 0.000000 0.000000 ) #2 41 0 0 0.0 )\n"
                           " 0 ( @2 ( @2 4.000000 0.000000 ) #3 41 0 0 0.0 )\n"
                           " 0 ( @3 ( @3 4.000000 4.000000 ) #4 41 0 0 0.0 )\n"
                           " 0 ( @4 ( @4 0.000000 4.000000 ) #1 41 0 0 0.0 )\n"
                           " 3 0 ( @5 ( @5 1.000000 1.000000 ) #6 41 0 0 0.0 )\n"
                           " 0 ( @6 ( @6 2.000000 1.000000 ) #7 41 0 0 0.0 )\n"
                           " 0 ( @7 ( @7 1.000000 2.000000 ) #5 41 0 0 0.0 )\n"
                           " 2 0 ( @8 ( @8 3.000000 3.500000 ) #9 41 0 0 0.500000 )\n"
                           " 0 ( @9 ( @9 3.000000 2.500000 ) #8 41 0 0 0.500000 )\n");
    // Bad hole data: nothing at all.
    const size_t n = body().size();
    const int32_t bad[1] = {0};
    const double negative[1] = {-1};
    // The outer polygon must be missing too, not just the hole, so the hole data has to be checked
    // before the first write. The three calls cover a hole of 0 points, a negative area and a
    // negative number of holes.
    Plot_Area_With_Holes(4, x, y, 1, bad, hx, hy, 0, nullptr, nullptr, nullptr);
    Plot_Area_With_Holes(4, x, y, 0, nullptr, nullptr, nullptr, 1, cx, cy, negative);
    Plot_Area_With_Holes(4, x, y, -1, counts, hx, hy, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(body().size(), n);
}

// An arc is cut at fixed multiples of the step rather than at steps counted from its start, so
// arcs with the same centre and diameter share corners. The size argument is the diameter, and
// start and sweep are in degrees.
TEST_F(PlotShapes, ArcsOnTheGrid)
{
    open();
    open_plan();
    Plot_Arc(0, 0, 2, 0, 90);
    auto l = lines_of(body());
    // 90 degrees divided by 5.625 gives 16 chords. The end lies exactly on the grid, so the
    // closing chord from the last grid point to the end has length 0 and is written all the same.
    ASSERT_EQ(l.size(), 17u);  // chords to pi/32 .. pi/2, then one of length 0
    expect_line(l[0], 1, 0, std::cos(kPi / 32), std::sin(kPi / 32));
    expect_line(l[15], std::cos(15 * kPi / 32), std::sin(15 * kPi / 32), 0, 1);
    expect_line(l[16], 0, 1, 0, 1);
    EXPECT_EQ(plan_body().substr(0, 11), "-opengroup\n");
    EXPECT_EQ(plan_body().substr(plan_body().size() - 12), "-closegroup\n");

    // Start -30, sweep 60: from 330 to 390 degrees, grid k pi/32 for k = 59 .. 69.
    size_t a = body().size();
    Plot_Arc(0, 0, 2, -30, 60);
    l = lines_of(body().substr(a));
    // One step is 5.625 degrees: 330 falls at 58.7 steps and 390 at 69.3. A chord leads from the
    // start to k = 59, ten run between the grid points 59 to 69, and one leads to the end.
    ASSERT_EQ(l.size(), 12u);
    expect_line(l[0], 0.866025, -0.5, 0.881921, -0.471397);
    expect_line(l[5], 0.995185, -0.098017, 1, 0);  // crossing 0 degrees at k = 64
    expect_line(l[11], 0.881921, 0.471397, 0.866025, 0.5);

    // Sweep 360: the step pi/16, 32 grid chords and the closing one.
    a = body().size();
    Plot_Arc(1, 1, 2, 0, 360);
    l = lines_of(body().substr(a));
    ASSERT_EQ(l.size(), 33u);
    expect_line(l[0], 2, 1, 1 + std::cos(kPi / 16), 1 + std::sin(kPi / 16));
    expect_line(l[32], 2, 1, 2, 1);

    // Offset arcs: the same chords, no plan lines but the group.
    a = body().size();
    const size_t p = plan_body().size();
    Plot_Arc_Offset(0, 0, 2, 0, 90);
    EXPECT_EQ(lines_of(body().substr(a)).size(), 17u);
    EXPECT_EQ(plan_body().substr(p), "-opengroup\n-closegroup\n");

    // Far negative and non-finite angles end at once.
    a = body().size();
    // In a double, 1e300 + 360 is still 1e300, so bringing such an angle into range by adding full
    // turns one at a time would never finish. A hang here would show that.
    Plot_Arc(0, 0, 2, -1e300, 10);
    Plot_Arc(0, 0, 2, 0, -1e300);
    Plot_Arc(0, 0, 2, NAN, 10);
    EXPECT_LE(lines_of(body().substr(a)).size(), 2 * 66u);  // each at most one turn of pi/32 chords
}

TEST_F(PlotShapes, SectorsAndCircles)
{
    open();
    open_plan();
    // The eleven points are the centre, the start, the grid points k = 1 to 8 at steps of pi/16,
    // and the end, which repeats k = 8 because 90 degrees lies on the grid. The plan receives an
    // empty group, so no ids are used up.
    Plot_Filled_Sector(0, 0, 2, 0, 90);
    EXPECT_EQ(body(), " 18 11 0.000000 0.000000 1.000000 0.000000 0.980785 0.195090 0.923880 0.382683"
                      " 0.831470 0.555570 0.707107 0.707107 0.555570 0.831470 0.382683 0.923880"
                      " 0.195090 0.980785 0.000000 1.000000 0.000000 1.000000\n");
    EXPECT_EQ(plan_body(), "-opengroup\n-closegroup\n");

    // The bounds are cleared so that the values below come from the circle alone and not from the
    // sector before it.
    Reset_Plot_Bounds();
    size_t p = plan_body().size();
    size_t a = body().size();
    Plot_Filled_Circle(0, 0, 2);
    auto v = numbers_of(body().substr(a), " 18 32");
    ASSERT_EQ(v.size(), 64u);
    EXPECT_EQ(body().substr(a, 29), " 18 32 1.000000 0.000000 0.98");
    EXPECT_NEAR(v[16], 0, 1e-6);  // k = 8
    EXPECT_NEAR(v[17], 1, 1e-6);
    EXPECT_EQ(plan_body().substr(p), "-opengroup\n-area / 0 17\n"
                                     " 2 0 ( @1 ( @1 0.000000 1.000000 ) #2 41 0 0 1.000000 )\n"
                                     " 0 ( @2 ( @2 0.000000 -1.000000 ) #1 41 0 0 1.000000 )\n"
                                     "-closegroup\n");
    double b[4];
    Get_Plot_Bounds(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0], -2);  // by the diameter
    EXPECT_EQ(b[1], -2);
    EXPECT_EQ(b[2], 2);
    EXPECT_EQ(b[3], 2);

    // Filling -1: no plan group for the circle, the arc keeps its group.
    Set_PixView_Filling(-1);
    p = plan_body().size();
    Plot_Filled_Circle(0, 0, 2);
    EXPECT_EQ(plan_body().size(), p);
    // This arc crosses one grid point, so it writes two plan lines. They use up edges 3 and 4 and
    // points 3 to 6, which is why the ring below starts at edge 5 and point 7.
    Plot_Arc(0, 0, 2, 0, 10);
    EXPECT_EQ(plan_body().substr(p, 11), "-opengroup\n");

    // Ring: 66 points, each circle closed on its start; plan area with a hole.
    Set_PixView_Filling(2);
    p = plan_body().size();
    a = body().size();
    // Diameters 4 and 2 give 33 points for each circle, k = 0 to 32. Point 32 is therefore v[64]
    // and the inner circle begins at v[66]. The filling set to 2 above appears as the last number
    // of the area line.
    Plot_Filled_Ring(0, 0, 4, 2);
    v = numbers_of(body().substr(a), " 18 66");
    ASSERT_EQ(v.size(), 132u);
    EXPECT_NEAR(v[64], 2, 1e-6);  // outer k = 32
    EXPECT_NEAR(v[66], 1, 1e-6);  // inner k = 0
    EXPECT_NEAR(v[131], 0, 1e-6);
    EXPECT_EQ(plan_body().substr(p), "-opengroup\n-area / 1 2\n"
                                     " 2 0 ( @5 ( @7 0.000000 2.000000 ) #8 41 0 0 2.000000 )\n"
                                     " 0 ( @6 ( @8 0.000000 -2.000000 ) #7 41 0 0 2.000000 )\n"
                                     " 2 0 ( @7 ( @9 0.000000 1.000000 ) #10 41 0 0 1.000000 )\n"
                                     " 0 ( @8 ( @10 0.000000 -1.000000 ) #9 41 0 0 1.000000 )\n"
                                     "-closegroup\n");

    // Uniform circle: the y radius on paper is r sx.
    MemStream u;
    Open_Plot_Graphic_Ex(u.f, 0, 0, 10, 10, 2, 3, 0, nullptr);
    // The x and y scales differ, 2 and 3, but the radius uses the x scale in both directions, so
    // the circle stays round on paper. Only the centre follows the y scale.
    Plot_Filled_Circle_Uniform(1, 1, 2);
    v = numbers_of(u.text(), " 18 32");
    ASSERT_EQ(v.size(), 64u);
    EXPECT_NEAR(v[0], 4, 1e-6);   // (1 + 1) x 2
    EXPECT_NEAR(v[17], 5, 1e-6);  // 1 x 3 + 1 x 2
}

// A size of 0 shrinks a shape to its centre, so the first point written shows directly whether the
// centre was turned. The window angle must be back at 0.3 at the end, even though some shapes are
// drawn without it.
TEST_F(PlotShapes, RotationMovesCirclesNotSectorsOrSlots)
{
    open(0.3);
    Plot_Filled_Circle(1, 0, 0);
    Plot_Filled_Sector(1, 0, 0, 0, 90);
    Plot_Filled_Slot(1, 0, 0, 0);
    Plot_Slot(1, 0, 4, 2);
    const std::string t = body();
    EXPECT_EQ(t.substr(0, 24), " 18 32 0.955336 -0.29552");  // (cos 0.3, -sin 0.3)
    EXPECT_NE(t.find(" 18 11 1.000000 0.000000 1.000000 0.000000"), std::string::npos);
    EXPECT_NE(t.find(" 18 34 1.000000 0.000000"), std::string::npos);
    auto l = lines_of(t);
    // Circle, sector and filled slot write command 18, so all 34 lines come from the outlined slot
    // alone.
    ASSERT_EQ(l.size(), 34u);
    expect_line(l[0], 0, 1, 2, 1);  // the upper side, unrotated
    EXPECT_EQ(Plot_State().phi, 0.3);
}

TEST_F(PlotShapes, Slots)
{
    open();
    Plot_Filled_Slot(0, 0, 4, 2);  // r 1, centres -1 and 1
    auto v = numbers_of(body(), " 18 34");
    ASSERT_EQ(v.size(), 68u);
    // Each row holds a point index, x and y. In the wide slot, point 16 already has the value of
    // point 17, the start of the right half, and point 33 repeats point 0. In the tall slot
    // further down, points 16 and 33 are the ends of their own half circles instead.
    const double wide[][3] = {{0, -1, 1}, {8, -2, 0}, {16, 1, -1}, {17, 1, -1}, {25, 2, 0}, {33, -1, 1}};
    for (auto& c : wide) {
        EXPECT_NEAR(v[2 * int(c[0])], c[1], 1e-6) << c[0];
        EXPECT_NEAR(v[2 * int(c[0]) + 1], c[2], 1e-6) << c[0];
    }
    double b[4];
    Get_Plot_Bounds(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0], -1);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(b[3], 1);

    size_t a = body().size();
    Plot_Filled_Slot(0, 0, 2, 4);  // r 1, centres at y = 2 and -2
    v = numbers_of(body().substr(a), " 18 34");
    ASSERT_EQ(v.size(), 68u);
    const double tall[][3] = {{0, 1, 2}, {8, 0, 3}, {16, -1, 2}, {17, -1, -2}, {25, 0, -3}, {33, 1, -2}};
    for (auto& c : tall) {
        EXPECT_NEAR(v[2 * int(c[0])], c[1], 1e-6) << c[0];
        EXPECT_NEAR(v[2 * int(c[0]) + 1], c[2], 1e-6) << c[0];
    }

    a = body().size();
    Plot_Slot(0, 0, 4, 2);
    auto l = lines_of(body().substr(a));
    // The straight sides come first, then the left half from pi/2 to 3 pi/2 as l[2] to l[17], and
    // the right half from 3 pi/2 to 5 pi/2 as l[18] to l[33].
    ASSERT_EQ(l.size(), 34u);  // two sides and 2 x 16 chords
    expect_line(l[1], 1, -1, -1, -1);
    expect_line(l[2], -1, 1, -1 + std::cos(kPi / 2 + kPi / 16), std::sin(kPi / 2 + kPi / 16));
    expect_line(l[17], -1 + std::cos(kPi * 23 / 16), std::sin(kPi * 23 / 16), -1, -1);
    expect_line(l[33], 1 + std::cos(kPi * 39 / 16), std::sin(kPi * 39 / 16), 1, 1);

    a = body().size();
    Plot_Slot(0, 0, 2, 4);
    l = lines_of(body().substr(a));
    // The order differs from the wide slot: upper half in l[0] to l[15], its zero chord l[16],
    // left side l[17], lower half l[18] to l[33], zero chord l[34], right side l[35]. The path
    // runs without a gap and ends where it began, at (1, 2).
    ASSERT_EQ(l.size(), 36u);  // 16 chords, a zero chord, the left side and 16 chords, zero chord, right side
    expect_line(l[0], 1, 2, std::cos(kPi / 16), 2 + std::sin(kPi / 16));
    expect_line(l[16], -1, 2, -1, 2);
    expect_line(l[17], -1, 2, -1, -2);
    expect_line(l[33], std::cos(kPi * 31 / 16), -2 + std::sin(kPi * 31 / 16), 1, -2);
    expect_line(l[34], 1, -2, 1, -2);
    expect_line(l[35], 1, -2, 1, 2);
}

}  // namespace
