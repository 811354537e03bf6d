// Tests of the numeric and plane-geometry helpers against hand calculations:
// interpolation with its single-point and vertical rules, rounding to a step,
// drawing scales, roots, Simpson integration, point-in-polygon and segment
// tests, polygon properties and offset, intersections and the common part of
// two polygons.
#include "base/ctools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

TEST(CTools, InterpolateLinear)
{
    struct Case {
        double x1, y1, x2, y2, x, y;
        bool in;
    } cases[] = {
        {0, 0, 10, 5, 4, 2, true},   {0, 0, 10, 5, 12, 6, false}, {3, 1, 3, 2, 3, 1.5, true},
        {3, 1, 3, 1, 5, 3, false},   {3, 1, 3, 2, 5, 0, false},   {10, 5, 0, 0, 4, 2, true},
    };
    for (const Case& c : cases) {
        double y = -99;
        EXPECT_EQ(Interpolate_Linear(c.x1, c.y1, c.x2, c.y2, c.x, y), c.in) << c.x1 << " " << c.x;
        EXPECT_DOUBLE_EQ(y, c.y);
        double y2 = -99;
        Interpolate_Linear_2(c.x1, c.y1, c.x2, c.y2, c.x, y2);
        EXPECT_DOUBLE_EQ(y2, c.y);
    }
}

TEST(CTools, InterpolateBilinear)
{
    // A: (0,0)-(10,10) at t = 0, B: (0,10)-(10,30) at t = 1; at x = 5: 5 and 20.
    double y = 0, x = 5;
    EXPECT_TRUE(Interpolate_Bilinear(0, 0, 10, 0, 10, 1, 0, 10, 10, 30, 0.5, y, x, 1));
    EXPECT_DOUBLE_EQ(y, 12.5);
    // Mode 2: y = 5 gives x = 5 on A and x = -2.5 on B... outside B: 0.
    y = 5;
    x = -1;
    EXPECT_FALSE(Interpolate_Bilinear(0, 0, 10, 0, 10, 1, 0, 10, 10, 30, 0.5, y, x, 2));
    EXPECT_EQ(x, -1);
    // y = 15: x = 15 is outside A.
    y = 20;
    x = 0;
    EXPECT_FALSE(Interpolate_Bilinear(0, 0, 10, 0, 10, 1, 0, 10, 10, 30, 0.5, y, x, 2));
    // Mode 2 inside both: A (0,0)-(10,20), B (0,0)-(20,20); y = 10 gives 5 and 10.
    y = 10;
    x = 0;
    EXPECT_TRUE(Interpolate_Bilinear(0, 0, 10, 0, 20, 2, 0, 20, 0, 20, 1, y, x, 2));
    EXPECT_DOUBLE_EQ(x, 7.5);
    // B vertical in x with height: 0 at once.
    y = 0;
    x = 5;
    EXPECT_FALSE(Interpolate_Bilinear(0, 0, 10, 0, 10, 1, 5, 5, 0, 10, 0.5, y, x, 1));
}

TEST(CTools, RoundingSignsAndSmallHelpers)
{
    EXPECT_DOUBLE_EQ(Round_To_Step(7.3, 0.5), 7.5);
    EXPECT_DOUBLE_EQ(Round_To_Step(7.2, 0.5), 7.0);
    EXPECT_DOUBLE_EQ(Round_To_Step(-7.3, 0.5), -7.5);
    EXPECT_DOUBLE_EQ(Round_To_Step(2.45, 0), 3.0);  // 2.45 + 5/9 = 3.0056
    EXPECT_DOUBLE_EQ(Round_To_Step(2.44, 0), 2.0);
    EXPECT_EQ(Sign_Tolerant(-2e-6), -1);
    EXPECT_EQ(Sign_Tolerant(5e-7), 0);
    EXPECT_EQ(Sign_Tolerant(2e-6), 1);
    EXPECT_DOUBLE_EQ(Square(-3), 9);
    EXPECT_DOUBLE_EQ(Cube(-2), -8);
    EXPECT_DOUBLE_EQ(Distance(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(Distance(1, 1, 1, 1), 0);
    double a = 1, b = 2;
    Swap_Doubles(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(CTools, DrawingScale)
{
    // 2.3 m by 0.9 m on 17 by 25 cm: n = int(13.53 + 0.999) = 14 -> 1:15.
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(2.3, 0.9, 17, 25, 0), 100.0 / 15);
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(2.3, 0.9, 17, 25, 1), 100.0 / 14);
    // n = 12 -> 1:15, n = 26 -> 1:30 (extent = n cm on a 100 cm paper).
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(12, 0, 100, 0, 0), 100.0 / 15);
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(26, 0, 100, 0, 0), 100.0 / 30);
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(31, 0, 100, 0, 0), 100.0 / 35);
    // 230 m on 17 cm: 1352.94 -> n = 1353 -> 1:1355.
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(230, 0, 17, 0, 0), 100.0 / 1355);
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(0.5, 0, 100, 0, 0), 100.0);
    EXPECT_DOUBLE_EQ(Choose_Drawing_Scale(0, 0, 100, 100, 1), 100.0);  // empty: 1:1, not infinite
}

TEST(CTools, RootsAndSimpson)
{
    double r1, r2;
    EXPECT_EQ(Quadratic_Roots(-3, 2, r1, r2), 0);
    EXPECT_DOUBLE_EQ(r1, 2);
    EXPECT_DOUBLE_EQ(r2, 1);
    EXPECT_EQ(Quadratic_Roots(0, 1, r1, r2), 1);
    EXPECT_EQ(r1, 0);
    EXPECT_EQ(r2, 0);
    // x^2 on [0, 2] with five samples: exact 8/3.
    double f5[] = {0, 0.25, 1, 2.25, 4};
    EXPECT_NEAR(Integrate_Simpson(0, 2, 5, f5), 8.0 / 3.0, 1e-12);
    // Six samples: the last is not used, [0, 2] over four intervals of 0.5.
    double f6[] = {0, 0.25, 1, 2.25, 4, 100};
    EXPECT_NEAR(Integrate_Simpson(0, 2, 6, f6), 8.0 / 3.0, 1e-12);
    double f2[] = {1, 3};
    EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 4, 2, f2), 8.0);  // trapezoid with its length
    EXPECT_DOUBLE_EQ(Integrate_Simpson(0, 4, 1, f2), 1.0);
    EXPECT_DOUBLE_EQ(Integrate_Simpson(1, 1, 5, f5), 0.0);
}

TEST(CTools, PointInPolygonAndSegments)
{
    double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    EXPECT_EQ(Point_In_Polygon(4, xs, ys, 5, 5), 1);
    EXPECT_EQ(Point_In_Polygon(4, xs, ys, 10, 5), 1);     // on an edge
    EXPECT_EQ(Point_In_Polygon(4, xs, ys, 5, 0), 1);      // on a horizontal edge
    EXPECT_EQ(Point_In_Polygon(4, xs, ys, 10.02, 5), 0);  // 0.02 outside
    EXPECT_EQ(Point_In_Polygon(4, xs, ys, 15, 5), 0);
    EXPECT_EQ(Point_In_Polygon_Tol(4, xs, ys, 10.02, 10.03, 0.05), 1);  // near a corner
    EXPECT_EQ(Point_In_Polygon(0, xs, ys, 5, 5), 0);
    // An L-shaped polygon: the notch is outside.
    double lx[] = {0, 10, 10, 5, 5, 0}, ly[] = {0, 0, 5, 5, 10, 10};
    EXPECT_EQ(Point_In_Polygon(6, lx, ly, 7, 7), 0);
    EXPECT_EQ(Point_In_Polygon(6, lx, ly, 2, 7), 1);

    EXPECT_TRUE(Is_Collinear(0, 0, 2, 2, 5, 5, 1e-6));
    EXPECT_FALSE(Is_Collinear(0, 0, 2, 2, 5, 5.1, 1e-6));
    EXPECT_TRUE(Is_Collinear(1, 0, 1, 3, 1, 9, 1e-6));
    EXPECT_FALSE(Is_Collinear(0, 0, 2, 2, 5, 5, 0));
    EXPECT_TRUE(Is_On_Segment(0, 0, 10, 0, 5, 0, 0.1));
    EXPECT_FALSE(Is_On_Segment(0, 0, 10, 0, 0.05, 0, 0.1));  // at an end
    EXPECT_FALSE(Is_On_Segment(0, 0, 10, 10, 5, 6, 0.1));
    EXPECT_TRUE(Is_On_Segment(0, 0, 0, 10, 0, 4, 0.1));

    EXPECT_DOUBLE_EQ(Distance_Point_Segment(0, 0, 10, 0, 5, 3), 3);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment(0, 0, 10, 0, 13, 4), 5);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment(2, 2, 2, 2, 5, 6), 5);
}

TEST(CTools, PolygonPropertiesInBothOrientations)
{
    double xs[] = {0, 1, 1, 0}, ys[] = {0, 0, 1, 1};
    double rx[] = {0, 0, 1, 1}, ry[] = {0, 1, 1, 0};
    for (int k = 0; k < 2; ++k) {
        double cx = -1, cy = -1, a = -1, p = -1;
        Polygon_Properties(4, k ? rx : xs, k ? ry : ys, &cx, &cy, &a, &p);
        EXPECT_DOUBLE_EQ(a, 1);
        EXPECT_DOUBLE_EQ(cx, 0.5);
        EXPECT_DOUBLE_EQ(cy, 0.5);
        EXPECT_DOUBLE_EQ(p, 4);
    }
    // Right triangle (0,0), (3,0), (0,3): area 4.5, centroid (1, 1).
    double tx[] = {0, 3, 0}, ty[] = {0, 0, 3};
    double cx, cy, a;
    Polygon_Properties(3, tx, ty, &cx, &cy, &a, nullptr);
    EXPECT_DOUBLE_EQ(a, 4.5);
    EXPECT_DOUBLE_EQ(cx, 1);
    EXPECT_DOUBLE_EQ(cy, 1);
}

TEST(CTools, OffsetPolygon)
{
    // A square moved outward by d along the bisectors: each corner moves
    // d / sqrt(2) in x and in y.
    double xs[] = {0, 2, 2, 0}, ys[] = {0, 0, 2, 2};
    EXPECT_EQ(Offset_Polygon(4, xs, ys, std::sqrt(2.0)), 0);
    EXPECT_NEAR(xs[0], -1, 1e-12);
    EXPECT_NEAR(ys[0], -1, 1e-12);
    EXPECT_NEAR(xs[2], 3, 1e-12);
    EXPECT_NEAR(ys[2], 3, 1e-12);
    // Clockwise gives the same outward move; inward for negative d.
    double cx[] = {0, 0, 2, 2}, cy[] = {0, 2, 2, 0};
    EXPECT_EQ(Offset_Polygon(4, cx, cy, -std::sqrt(2.0) / 2), 0);
    EXPECT_NEAR(cx[0], 0.5, 1e-12);
    EXPECT_NEAR(cy[1], 1.5, 1e-12);
    // A diamond has vertical and horizontal chords: moves along one axis.
    double dx[] = {1, 2, 1, 0}, dy[] = {0, 1, 2, 1};
    EXPECT_EQ(Offset_Polygon(4, dx, dy, 0.5), 0);
    EXPECT_DOUBLE_EQ(dy[0], -0.5);
    EXPECT_DOUBLE_EQ(dx[1], 2.5);
    EXPECT_DOUBLE_EQ(dx[0], 1);
    double zx[] = {0, 1, 2}, zy[] = {0, 1, 2};
    EXPECT_EQ(Offset_Polygon(3, zx, zy, 1), 1);  // no area
}

TEST(CTools, Intersections)
{
    double x, y;
    EXPECT_EQ(Line_Intersection(0, 0, 1, 1, 0, 2, 1, 1, x, y), 0);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_DOUBLE_EQ(y, 1);
    EXPECT_EQ(Line_Intersection(0, 0, 1, 1, 0, 1, 1, 2, x, y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(Segment_Intersection(0, 0, 2, 2, 0, 2, 2, 0, x, y), 0);
    EXPECT_DOUBLE_EQ(x, 1);
    EXPECT_EQ(Segment_Intersection(0, 0, 1, 1, 3, 0, 3, 5, x, y), -1);
    EXPECT_EQ(Segment_Intersection(0, 0, 0, 0, 3, 0, 3, 5, x, y), 1);  // a point
    EXPECT_EQ(Segment_Intersection(0, 0, 2, 0, 2, -1, 2, 1, x, y), 0);  // at an end

    // Circles of radius 5 around (0,0) and (8,0) meet at (4, +-3).
    EXPECT_EQ(Circle_Intersection(0, 0, 5, 8, 0, 5, 1, x, y), 0);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_EQ(Circle_Intersection(0, 0, 5, 8, 0, 5, 0, x, y), 0);
    EXPECT_DOUBLE_EQ(y, -3);
    EXPECT_EQ(Circle_Intersection(0, 0, 2, 4, 0, 2, 0, x, y), 0);  // tangent
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_EQ(Circle_Intersection(0, 0, 1, 5, 0, 1, 0, x, y), 1);
    EXPECT_EQ(Circle_Intersection(0, 0, 1, 0, 0, 2, 0, x, y), 1);

    EXPECT_TRUE(Segments_Cross(0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_TRUE(Segments_Cross(0, 1, 4, 1, 2, 0, 2, 3));  // axis-parallel plus
    EXPECT_FALSE(Segments_Cross(0, 0, 2, 0, 2, -1, 2, 1));  // touching at an end
    EXPECT_FALSE(Segments_Cross(0, 0, 1, 1, 3, 0, 3, 5));
}

namespace {

std::set<std::pair<double, double>> corners(const double* x, const double* y, int n)
{
    std::set<std::pair<double, double>> s;
    for (int i = 0; i < n; ++i) s.insert({std::round(x[i] * 1e6) / 1e6, std::round(y[i] * 1e6) / 1e6});
    return s;
}

}  // namespace

TEST(CTools, PolygonIntersection)
{
    double xo[10], yo[10];
    int n = -1;
    std::set<std::pair<double, double>> unitSquare = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    // Corner overlap of [0,2]^2 and [1,3]^2, both orientations of B.
    double ax[] = {0, 2, 2, 0}, ay[] = {0, 0, 2, 2};
    double bx[] = {1, 3, 3, 1}, by[] = {1, 1, 3, 3};
    double cbx[] = {1, 1, 3, 3}, cby[] = {1, 3, 3, 1};
    Polygon_Intersection(ax, ay, 4, bx, by, 4, xo, yo, &n, 10);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(corners(xo, yo, n), unitSquare);
    Polygon_Intersection(ax, ay, 4, cbx, cby, 4, xo, yo, &n, 10);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(corners(xo, yo, n), unitSquare);
    EXPECT_EQ(xo[5], 0);  // zeroed up to the capacity

    // A cross of a 4 x 1 and a 1 x 4 rectangle: no vertex inside the other.
    double hx[] = {-2, 2, 2, -2}, hy[] = {-0.5, -0.5, 0.5, 0.5};
    double vx[] = {-0.5, 0.5, 0.5, -0.5}, vy[] = {-2, -2, 2, 2};
    Polygon_Intersection(hx, hy, 4, vx, vy, 4, xo, yo, &n, 10);
    ASSERT_EQ(n, 4);
    std::set<std::pair<double, double>> centre = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    EXPECT_EQ(corners(xo, yo, n), centre);
    double cx, cy, a;
    Polygon_Properties(n, xo, yo, &cx, &cy, &a, nullptr);
    EXPECT_NEAR(a, 1, 1e-12);

    // A inside B gives A; apart gives nothing.
    double sx[] = {0.5, 1, 1, 0.5}, sy[] = {0.5, 0.5, 1, 1};
    Polygon_Intersection(sx, sy, 4, ax, ay, 4, xo, yo, &n, 10);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(corners(xo, yo, n), corners(sx, sy, 4));
    double fx[] = {10, 11, 11, 10}, fy[] = {0, 0, 1, 1};
    Polygon_Intersection(fx, fy, 4, ax, ay, 4, xo, yo, &n, 10);
    EXPECT_EQ(n, 0);
    // Capacity limits the result.
    Polygon_Intersection(ax, ay, 4, bx, by, 4, xo, yo, &n, 3);
    EXPECT_EQ(n, 3);
}
