// Plane geometry: orientation, transforms, angles and point sets; lines,
// segments and circles with their tolerance edges (1e-5 exactly, 4e-6 beyond
// an end), checked against hand values and closed forms.
#include "otools/planegeo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace otools;

const double kPi = 3.14159265358979323846;

// Signed area: positive for counter-clockwise corners, negative for clockwise ones. The index
// modulo n joins the last corner to the first.
double shoelace(int n, const double* x, const double* y)
{
    double a = 0;
    for (int i = 0; i < n; ++i) a += x[i] * y[(i + 1) % n] - y[i] * x[(i + 1) % n];
    return a / 2;
}

TEST(PlaneGeometry, OrientationIsFixedByReversal)
{
    double x[] = {0, 0, 1, 1}, y[] = {0, 1, 1, 0};  // clockwise
    // The order is turned round as a whole, so x becomes 1, 1, 0, 0. The y values read the same
    // from both ends, and x alone shows the change.
    Make_Counter_Clockwise(4, x, y);
    EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{1, 1, 0, 0}));
    EXPECT_EQ(std::vector<double>(y, y + 4), (std::vector<double>{0, 1, 1, 0}));
    Make_Counter_Clockwise(4, x, y);  // already so: left alone
    EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{1, 1, 0, 0}));
    Make_Clockwise(4, x, y);
    EXPECT_EQ(std::vector<double>(x, x + 4), (std::vector<double>{0, 0, 1, 1}));

    double lx[] = {0, 1, 2}, ly[] = {0, 1, 2};  // no area: never reordered
    Make_Clockwise(3, lx, ly);
    Make_Counter_Clockwise(3, lx, ly);
    EXPECT_EQ(std::vector<double>(lx, lx + 3), (std::vector<double>{0, 1, 2}));

    double tx[] = {0, 1, 0}, ty[] = {0, 0, 1}, ox[3], oy[3];
    // The mirrored heights are 4, 4, 3. Reversed together with x they give (0,3), (1,4), (0,4),
    // which runs counter-clockwise again, while the input arrays are left as a separate set.
    Mirror_Y_Counter_Clockwise(3, tx, ty, 4, ox, oy);  // y -> 4 - y turns it clockwise: reversed
    EXPECT_EQ(std::vector<double>(ox, ox + 3), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(std::vector<double>(oy, oy + 3), (std::vector<double>{3, 4, 4}));
    EXPECT_GT(shoelace(3, ox, oy), 0);
    Make_Clockwise(4, nullptr, y);  // bad input: nothing
}

TEST(PlaneGeometry, TransformsAndPixels)
{
    double x[] = {1, 3, -2}, y[] = {2, -1, 7};
    Transform_Points(x, y, 3, 1, 1, 0.3, 2.5);
    // The inverse needs the same centre, angle and scale as the forward call to bring the points
    // back.
    Transform_Points_Inverse(x, y, 3, 1, 1, 0.3, 2.5);
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(y[1], -1, 1e-12);
    EXPECT_NEAR(x[2], -2, 1e-12);
    EXPECT_NEAR(y[2], 7, 1e-12);

    double qx[] = {4}, qy[] = {6};
    Transform_Points(qx, qy, 1, 1, 2, 0, 1);  // only the centre taken off
    EXPECT_EQ(qx[0], 3);
    EXPECT_EQ(qy[0], 4);
    double rx[] = {1}, ry[] = {0};
    // The frame turns, not the point: seen from axes turned by +90 degrees, (1, 0) lies at (0,
    // -1), and the scale of 2 makes it (0, -2).
    Transform_Points(rx, ry, 1, 0, 0, kPi / 2, 2);  // the frame turned by 90 degrees
    EXPECT_NEAR(rx[0], 0, 1e-15);
    EXPECT_NEAR(ry[0], -2, 1e-15);

    double px[] = {2.5, -2.5, 0.49, -0.5, 1e20, std::nan("")}, py[] = {0, 0, 0, 0, -1e20, 0};
    int32_t ix[6], iy[6];
    // Halves round away from zero, so 2.5 gives 3 and -0.5 gives -1. A double beyond the range of
    // int32_t has no defined conversion in C++, so 1e20 has to be held at the limit and NaN turned
    // into 0 first.
    Transform_Points_To_Pixels(px, py, 6, 0, 0, 0, 1, ix, iy);
    EXPECT_EQ(std::vector<int32_t>(ix, ix + 6), (std::vector<int32_t>{3, -3, 0, -1, INT32_MAX, 0}));
    EXPECT_EQ(iy[4], INT32_MIN);
}

TEST(PlaneGeometry, DirectionAngles)
{
    // With x less than 1e-5 apart only the sign of the y difference counts: upwards gives pi/2,
    // anything else 3pi/2, and so do equal points. Down and to the right the angle is negative,
    // -pi/4, so the results do not run from 0 to 2pi.
    struct Case { double x1, y1, x2, y2, angle; } cases[] = {
        {0, 0, 0, 1, kPi / 2},
        {0, 0, 0, -1, 1.5 * kPi},
        {2, 2, 2, 2, 1.5 * kPi},        // equal points
        {1, 0, 0, 0, kPi},
        {0, 0, 1, -1, -kPi / 4},
        {0, 0, 9.9e-6, 1, kPi / 2},     // inside the vertical band
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(Line_Angle(c.x1, c.y1, c.x2, c.y2), c.angle) << c.x2 << " " << c.y2;
    EXPECT_NE(Line_Angle(0, 0, 1e-5, 1), kPi / 2);  // exactly 1e-5 is not vertical
    EXPECT_NEAR(Line_Angle(0, 0, 1e-5, 1), kPi / 2 - 1e-5, 1e-12);

    // This form adds 2pi to a negative angle: -pi/4 becomes 1.75 pi.
    EXPECT_DOUBLE_EQ(Line_Angle_Positive(0, 0, 1, -1), 1.75 * kPi);
    // A height difference of 5e-6 counts as horizontal, so the answer is exactly pi and not pi -
    // 5e-6.
    EXPECT_EQ(Line_Angle_Positive(0, 0, -1, 0.000005), kPi);
    EXPECT_EQ(Line_Angle_Positive(0, 0, 0, 0), 1.5 * kPi);
    EXPECT_EQ(Line_Angle_Positive(0, 0, 3, 0), 0);

    // The lines count as directions and their position does not matter. A line drawn from (3, 0)
    // back to (1, 0) is therefore pi away from the x axis, not 0.
    EXPECT_DOUBLE_EQ(Angle_Between_Lines(0, 0, 1, 0, 5, 5, 5, 9), kPi / 2);
    EXPECT_DOUBLE_EQ(Angle_Between_Lines(0, 0, 1, 0, 0, 0, 2, 2), kPi / 4);
    EXPECT_DOUBLE_EQ(Angle_Between_Lines(0, 0, 1, 0, 3, 0, 1, 0), kPi);
    EXPECT_EQ(Angle_Between_Lines(0, 0, 1, 1, 0, 0, 3, 3), 0);
    EXPECT_EQ(Angle_Between_Lines(0, 0, 0, 0, 0, 0, 1, 0), 0);  // no direction: 0, not NaN
}

TEST(PlaneGeometry, MeanAndNormalisedAngles)
{
    // The mean lies on the shorter arc. For 0 and 270 the plain mean is 135, but they are more
    // than 180 apart, so it is turned to 315; 350 and 10 give 0 in the same way. At exactly 180
    // apart, as with -90 taken as 270 and 90, the plain mean of 180 stands.
    struct Case { double a, b, mean; } cases[] = {
        {350, 10, 0}, {10, 80, 45}, {-90, 90, 180}, {0, 270, 315}, {100, 100, 100},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(Mean_Angle_Deg(c.a, c.b), c.mean) << c.a << " " << c.b;
    EXPECT_NEAR(Mean_Angle_Rad(kPi / 2, kPi), 0.75 * kPi, 1e-14);

    // A tiny negative angle is kept, since adding 2pi would turn rounding noise around 0 into
    // almost a full turn. From -0.00006, which rounds to -0.0001, the turn is added.
    EXPECT_EQ(Normalize_Angle_Rad(-0.00001), -0.00001);
    EXPECT_EQ(Normalize_Angle_Rad(-0.000049), -0.000049);  // rounds to 0 at 4 decimals
    EXPECT_NEAR(Normalize_Angle_Rad(-0.00006), 2 * kPi - 0.00006, 1e-15);
    // Negative angles are lifted but large ones are not reduced, so a result may exceed 2pi.
    EXPECT_EQ(Normalize_Angle_Rad(7), 7);
    EXPECT_DOUBLE_EQ(Normalize_Angle_Rad(-kPi / 2), 1.5 * kPi);
    // At this size neighbouring doubles lie much further apart than 2pi, so adding 2pi step by
    // step would not change the value.
    double far = Normalize_Angle_Rad(-1e300);  // no endless loop
    EXPECT_TRUE(far >= 0 && far < 2 * kPi + 1e-4);
    EXPECT_TRUE(std::isnan(Normalize_Angle_Rad(std::nan(""))));
    EXPECT_FALSE(std::isfinite(Mean_Angle_Deg(-INFINITY, 3)));  // answers, does not loop
    EXPECT_EQ(Mirror_Value(1, 3), 5);
}

TEST(PlaneGeometry, PointSets)
{
    double sx[] = {0, 1, 1, 0}, sy[] = {0, 0, 1, 1};
    // Without points the width is the distance between the starting bounds of 1e100 and -1e100, so
    // a caller has to look at the count and not at the width.
    EXPECT_EQ(Projected_Width(0, sx, sy, 0), 2e100);
    EXPECT_NEAR(Projected_Width(4, sx, sy, kPi / 4), std::sqrt(2.0), 1e-15);
    EXPECT_DOUBLE_EQ(Projected_Width(4, sx, sy, 0), 1);

    double bx[] = {3, -1, 2}, by[] = {0, 5, -2}, b[4];
    EXPECT_EQ(Bounding_Box(3, bx, by, &b[0], &b[1], &b[2], &b[3]), 0);
    EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{-1, -2, 3, 5}));
    // An empty set also returns 0 but leaves the box inside out, with the minimum above the
    // maximum. Any first point would replace both bounds.
    EXPECT_EQ(Bounding_Box(0, bx, by, &b[0], &b[1], &b[2], &b[3]), 0);
    EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{1e100, 1e100, -1e100, -1e100}));

    double rx[4], ry[4];
    // Width 4 and height 2 around the centre (1, 1) give x from -1 to 3 and y from 0 to 2,
    // starting at the lower left and running counter-clockwise.
    Rectangle_Corners(4, 2, 1, 1, rx, ry);
    EXPECT_EQ(std::vector<double>(rx, rx + 4), (std::vector<double>{-1, 3, 3, -1}));
    EXPECT_EQ(std::vector<double>(ry, ry + 4), (std::vector<double>{0, 0, 2, 2}));

    double cx[4], cy[4];
    // The corners lie outside the circle of radius 1, at about 1.2533, because the square has to
    // hold the full area of pi.
    EXPECT_EQ(Circle_Polygon_Equal_Area(1, 2, 3, 4, cx, cy), 0);
    EXPECT_EQ(cy[0], 3);
    EXPECT_EQ(cx[0], 2 + std::sqrt(kPi / 2));  // R = sqrt((pi/2) / sin(pi/2)), point 0 exact
    EXPECT_NEAR(shoelace(4, cx, cy), kPi, 1e-14);
    EXPECT_NEAR(std::hypot(cx[1] - cx[0], cy[1] - cy[0]), 1.7724539, 1e-7);  // side sqrt(pi)
    // Two points enclose no area and sin(pi) would stand in the divisor, so this is an error. A
    // count of 0 asks for no points and is not.
    EXPECT_EQ(Circle_Polygon_Equal_Area(1, 0, 0, 2, cx, cy), -1);
    EXPECT_EQ(Circle_Polygon_Equal_Area(1, 0, 0, 0, cx, cy), 0);
}

TEST(PlaneGeometry, PointsAlongLines)
{
    double x, y;
    // A negative distance counts back from the end point, 4 - 1 = 3, a positive one from the
    // start. The result is 1 when the point lies outside the segment, as at 5, though it is still
    // written.
    EXPECT_EQ(Point_Along_Segment(0, 0, 4, 0, -1, &x, &y), 0);
    EXPECT_NEAR(x, 3, 1e-15);
    EXPECT_NEAR(y, 0, 1e-15);
    EXPECT_EQ(Point_Along_Segment(0, 0, 4, 0, 5, &x, &y), 1);
    EXPECT_NEAR(x, 5, 1e-15);
    EXPECT_EQ(Point_Along_Segment(1, 1, 1, 1, 2, &x, &y), 1);  // no length: the direction 3pi/2
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, -1, 1e-15);
    Point_Beyond_End(0, 0, 3, 4, 5, 1, &x, &y);  // 5 beyond P2 along (0.6, 0.8)
    EXPECT_NEAR(x, 6, 1e-14);
    EXPECT_NEAR(y, 8, 1e-14);
    // The last argument picks the end to measure from, 1 for P2 and 0 for P1. The negative
    // distance goes against the direction: 0 - 5 x (0.6, 0.8).
    Point_Beyond_End(0, 0, 3, 4, -5, 0, &x, &y);
    EXPECT_NEAR(x, -3, 1e-14);
    EXPECT_NEAR(y, -4, 1e-14);

    // The last argument gives the decimals compared: at 5 of them 1.000004 equals 1, while 1.00001
    // does not.
    EXPECT_EQ(Point_On_Line(0, 0, 2, 2, 1, 1.000004, 5), 1);
    EXPECT_EQ(Point_On_Line(0, 0, 2, 2, 1, 1.00001, 5), 0);
    EXPECT_EQ(Point_On_Line(1, 0, 1, 5, 1, 2, 5), 0);  // vertical: practically never on it
    // A line without length is taken as horizontal at its y, so the point counts as on it although
    // its x is 7.
    EXPECT_EQ(Point_On_Line(1, 1, 1, 1, 7, 1, 5), 1);

    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    Offset_Segment(&x1, &y1, &x2, &y2, 1);
    EXPECT_NEAR(x1, 0, 1e-15);
    EXPECT_NEAR(y1, 1, 1e-15);
    EXPECT_NEAR(x2, 1, 1e-15);
    EXPECT_NEAR(y2, 1, 1e-15);
    x1 = 0, y1 = 0, x2 = 0, y2 = 2;
    Offset_Segment(&x1, &y1, &x2, &y2, 1);  // left of upwards is -x
    EXPECT_NEAR(x1, -1, 1e-15);
    EXPECT_NEAR(y2, 2, 1e-15);

    double px[] = {2, 1}, py[] = {0, 5};
    // The feet of the perpendiculars replace the points in place: on the line y = x both
    // coordinates become the mean, (2 + 0) / 2 = 1 and (1 + 5) / 2 = 3.
    Project_Points_On_Line(2, px, py, 0, 0, 3, 3);
    EXPECT_NEAR(px[0], 1, 1e-15);
    EXPECT_NEAR(py[0], 1, 1e-15);
    EXPECT_NEAR(px[1], 3, 1e-14);
    EXPECT_NEAR(py[1], 3, 1e-14);

    EXPECT_NEAR(Distance_Point_Line(0, 5, 0, 0, 1, 0), 5, 1e-15);
    EXPECT_NEAR(Distance_Point_Line(3, 4, 0, 0, 1, 1), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(Distance_Point_Line(4, 9, 1, 1, 1, 1), 3, 1e-14);  // no length: horizontal distance
}

TEST(PlaneGeometry, LineAndSegmentIntersections)
{
    double x = -7, y = -7;
    // Here 0 means that an intersection was found and 1 that the lines are parallel, the reverse
    // of the segment functions further down.
    EXPECT_EQ(Line_Intersection(0, 0, 1, 1, 0, 2, 2, 0, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_EQ(Line_Intersection(0, 0, 0, 1, 2, 0, 2, 1, &x, &y), 1);
    // Parallel lines still write the outputs, as zeros, so the result has to be checked before the
    // point is used.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The vertical line supplies x = 3 directly, and y = 6 follows from the slope 2 of the other
    // line.
    EXPECT_EQ(Line_Intersection(3, 0, 3, 1, 0, 0, 1, 2, &x, &y), 0);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 6);
    EXPECT_EQ(Line_Intersection(0, 0, 1, 1.000004, 0, 1, 1, 2.000013, &x, &y), 1);  // slopes 9e-6 apart
    EXPECT_EQ(Line_Intersection(0, 0, 1, 0, 0, 0, 1, 1e-5, &x, &y), 0);  // exactly 1e-5: not parallel

    // An end may be missed by 4e-6 and still count as met; at 1e-5 it no longer does.
    EXPECT_EQ(Segment_Intersection(0, 0, 1, 0, 1.000004, -1, 1.000004, 1, &x, &y), 1);
    EXPECT_EQ(Segment_Intersection(0, 0, 1, 0, 1.00001, -1, 1.00001, 1, &x, &y), 0);
    EXPECT_EQ(x, 1.00001);  // written all the same
    EXPECT_EQ(y, 0);
    EXPECT_EQ(Segment_Intersection(0, 0, 1, 0, 0.5, 0.2, 0.5, 1, &x, &y), 0);  // short of segment B
    EXPECT_EQ(Segment_Intersection(0, 0, 1, 0, 0, 1, 1, 1, &x, &y), 0);        // parallel

    // The ray starts at the first point and runs through the second without an end there, so a
    // segment at 50 is reached from a pair just 1 long.
    EXPECT_EQ(Ray_Segment_Intersection(0, 0, 1, 0, 50, -1, 50, 1, &x, &y), 1);
    EXPECT_NEAR(x, 50, 1e-9);
    EXPECT_EQ(Ray_Segment_Intersection(0, 0, -1, 0, 50, -1, 50, 1, &x, &y), 0);  // behind the ray

    double ax[] = {0, 1}, ay[] = {0, 1}, bx[] = {10, 10}, by[] = {0, 20};
    // The first pair is a line without ends, y = x, and the second a segment: up to y = 20 it
    // contains (10, 10), up to y = 5 it stops short.
    EXPECT_EQ(Line_Segment_Intersection(&x, &y, ax, ay, bx, by), 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    double by2[] = {0, 5};
    EXPECT_EQ(Line_Segment_Intersection(&x, &y, ax, ay, bx, by2), 0);
    double hx[] = {0, 1}, hy[] = {0, 0}, sx[] = {5, 6}, sy[] = {0, 0}, sy2[] = {1, 1};
    // 2 means that the segment lies on the line, so there is no single point; a parallel segment
    // beside it gives 0, and null input -1.
    EXPECT_EQ(Line_Segment_Intersection(&x, &y, hx, hy, sx, sy), 2);
    EXPECT_EQ(Line_Segment_Intersection(&x, &y, hx, hy, sx, sy2), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(Line_Segment_Intersection(&x, &y, nullptr, hy, sx, sy), -1);
}

TEST(PlaneGeometry, OverlapOfParallelSegments)
{
    // The last four numbers are the lower and the upper end of the common part. They stay in that
    // order even if a segment runs backwards, as the one from (6, 6) to (2, 2) does.
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int result;
        double lo_x, lo_y, hi_x, hi_y;
    } cases[] = {
        {0, 0, 4, 0, 2, 0, 6, 0, 1, 2, 0, 4, 0},
        {0, 0, 4, 4, 6, 6, 2, 2, 1, 2, 2, 4, 4},   // the boxes decide
        {0, 0, 2, 0, 2, 0, 3, 0, 1, 2, 0, 2, 0},   // touching in one point
        {0, 0, 4, 0, 2, 1, 6, 1, 0, 0, 0, 0, 0},   // horizontal at other heights
        {0, 0, 4, 0, 5, 0, 6, 0, 0, 0, 0, 0, 0},   // apart
        {0, 0, 4, 4, 0, 0, 4, 2, 0, 0, 0, 0, 0},   // other slopes
    };
    for (auto c : cases) {
        double v[4] = {0, 0, 0, 0};
        EXPECT_EQ(Segments_Overlap(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &v[0], &v[1], &v[2], &v[3]),
                  c.result);
        EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{c.lo_x, c.lo_y, c.hi_x, c.hi_y}));
    }
}

TEST(PlaneGeometry, CirclesAgainstLinesAndPoints)
{
    double ox[2] = {9, 9}, oy[2] = {9, 9};
    double lx[] = {-5, 5}, ly[] = {0, 0};
    // The points come in the direction of the line, from -5 to 5, so -1 stands first.
    EXPECT_EQ(Circle_Line_Intersection(0, 0, 1, lx, ly, ox, oy), 2);
    EXPECT_NEAR(ox[0], -1, 1e-15);
    EXPECT_NEAR(ox[1], 1, 1e-15);
    EXPECT_NEAR(oy[1], 0, 1e-15);
    double ty[] = {1.000004, 1.000004};  // 4e-6 away still touches
    EXPECT_EQ(Circle_Line_Intersection(0, 0, 1, lx, ty, ox, oy), 1);
    EXPECT_NEAR(ox[0], 0, 1e-15);
    // A touching line fills both places with the same point, so a caller that reads two gets no
    // stale value.
    EXPECT_EQ(ox[1], ox[0]);
    double fy[] = {2, 2};
    ox[0] = 9;
    EXPECT_EQ(Circle_Line_Intersection(0, 0, 1, lx, fy, ox, oy), 0);
    EXPECT_EQ(ox[0], 9);  // left alone

    double sx[] = {0, 5}, sy[] = {0, 0};
    // The line meets the circle at -1 and 1, but only 1 lies on the segment, which starts at the
    // centre.
    EXPECT_EQ(Circle_Segment_Intersection(0, 0, 1, sx, sy, 0, ox, oy), 1);
    EXPECT_NEAR(ox[0], 1, 1e-15);
    double tx[] = {-1, 1}, t1[] = {1, 1};
    EXPECT_EQ(Circle_Segment_Intersection(0, 0, 1, tx, t1, 1, ox, oy), 0);  // touching
    double ex[] = {1, 3};
    EXPECT_EQ(Circle_Segment_Intersection(0, 0, 1, ex, sy, 0, ox, oy), 0);   // ends on the circle
    // Both calls use the segment that begins at (1, 0) on the circle; this form counts an end
    // lying there, the plain one does not.
    EXPECT_EQ(Circle_Segment_Intersection_Ends(0, 0, 1, ex, sy, ox, oy), 1);
    EXPECT_NEAR(ox[0], 1, 1e-15);
    double wx[] = {-2, 2};
    EXPECT_EQ(Circle_Segment_Intersection(0, 0, 1, wx, sy, 0, ox, oy), 2);

    double rx[] = {0, 1}, rx2[] = {-5, -4};
    // A ray from the centre leaves the circle once. The second ray starts at -5 and goes in and
    // out, so both points count.
    EXPECT_EQ(Circle_Ray_Intersection(0, 0, 1, rx, sy, ox, oy), 1);
    EXPECT_NEAR(ox[0], 1, 1e-12);
    EXPECT_EQ(Circle_Ray_Intersection(0, 0, 1, rx2, sy, ox, oy), 2);

    // The result is 2 on the edge, 1 inside and 0 outside. The edge takes in 4e-6 but not 1e-5.
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 1.000004, 0), 2);
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 1.00001, 0), 0);
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 0.5, 0), 1);
    EXPECT_EQ(Point_In_Circle(0, 0, 1, 2, 0), 0);
}

// Lens area of two circles, the textbook closed form.
double lens(double r1, double r2, double d)
{
    // Two circle sectors less the kite between the centres and the crossing points. It holds only
    // for circles that really cross or touch with d above 0; for one well inside the other acos
    // would leave its range, so those cases give kPi directly.
    return r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
           r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
           0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

TEST(PlaneGeometry, OverlapOfTwoCircles)
{
    // For radii 1 and 1 at distance 1 the chord lies 0.5 from either centre. The depth is 0.5 +
    // 0.5 = 1 and the chord 2 x sqrt(1 - 0.25) = sqrt(3).
    struct Case {
        double r1, r2, d;
        int result;
        double area, depth, chord;
    } cases[] = {
        {1, 1, 0, 1, kPi, 2, 2},
        {1, 1, 2, 1, 0, 0, 0},                           // touching
        {1, 1, 2.5, 0, 0, 0, 0},                         // apart
        {1, 1, 1, 1, lens(1, 1, 1), 1, std::sqrt(3.0)},  // 2pi/3 - sqrt(3)/2
        // Circle 2's centre on circle 1's side of the chord: chord at 1.75
        // from centre 1, half chord sqrt(4 - 1.75^2); depth = sagitta 0.25 + r2.
        {2, 1, 1.5, 1, lens(2, 1, 1.5), 1.25, 2 * std::sqrt(4 - 1.75 * 1.75)},
        {1, 5, 2, 1, kPi, 2, 2},                         // inside, its centre beyond its radius
        {5, 1, 2, 1, kPi, 2, 2},
        {3, 1, 2, 1, kPi, 2, 2},                         // inside, touching from within
    };
    for (auto c : cases) {
        // The outputs start at -1, a value no case expects, so the zeros for circles that lie
        // apart must have been written by the call.
        double a = -1, t = -1, h = -1;
        EXPECT_EQ(Circle_Overlap(c.r1, c.r2, c.d, &a, &t, &h), c.result) << c.r1 << " " << c.r2 << " " << c.d;
        EXPECT_NEAR(a, c.area, 1e-12) << c.r1 << " " << c.r2 << " " << c.d;
        EXPECT_NEAR(t, c.depth, 1e-12) << c.r1 << " " << c.r2 << " " << c.d;
        EXPECT_NEAR(h, c.chord, 1e-12) << c.r1 << " " << c.r2 << " " << c.d;
        EXPECT_NEAR(Circle_Overlap_Area(c.r1, c.r2, c.d), c.area, 1e-12);
    }
    double a = 0;
    // Depth and chord may be left out by passing null.
    Circle_Overlap(1, std::nan(""), 1, &a, nullptr, nullptr);  // no crash, nothing claimed
    EXPECT_EQ(a, 0);
}

}  // namespace
