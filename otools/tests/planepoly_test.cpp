// Whole polygons: containment, intersections, overlap, clipping, section
// properties against closed forms (rectangle, right triangle, L-shape) and
// the offset and clean-up routines against hand-drawn results.
#include "otools/planegeo.h"

#include "base/trackmem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace otools;

namespace {

struct Poly {
    std::vector<double> x, y;
    int32_t n() const { return static_cast<int32_t>(x.size()); }
};

const Poly UNIT_SQUARE = {{0, 1, 1, 0}, {0, 0, 1, 1}};

class PlanePoly : public ::testing::Test {
protected:
    void SetUp() override { Reset_Tracked_Memory(); }
    void TearDown() override { EXPECT_EQ(Get_Mem_Count(), 0) << "tracked blocks left"; }
    static void release(double*& a, double*& b)
    {
        Free_Mem(reinterpret_cast<void**>(&a));
        Free_Mem(reinterpret_cast<void**>(&b));
    }
};

void expect_points(const double* x, const double* y, const Poly& want, double tol = 1e-9)
{
    for (int32_t i = 0; i < want.n(); ++i) {
        EXPECT_NEAR(x[i], want.x[i], tol) << "point " << i;
        EXPECT_NEAR(y[i], want.y[i], tol) << "point " << i;
    }
}

TEST_F(PlanePoly, PointInPolygon)
{
    const Poly& s = UNIT_SQUARE;
    struct Case {
        double px, py;
        int want;
    } cases[] = {{0.5, 0.5, 1}, {2, 0.5, 0}, {1, 0.5, 2}, {0, 0, 2}, {0.5, 0.000005, 2}, {0.5, -0.1, 0},
                 {0.999, 0.001, 1}, {-0.5, 0.5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Point_In_Polygon(s.n(), s.x.data(), s.y.data(), c.px, c.py), c.want) << c.px << " " << c.py;
    EXPECT_EQ(Point_In_Polygon(2, s.x.data(), s.y.data(), 0.5, 0.5), 0);
    EXPECT_EQ(Point_In_Polygon(4, nullptr, s.y.data(), 0.5, 0.5), -1);
    EXPECT_EQ(Point_In_Polygon(0, s.x.data(), s.y.data(), 0.5, 0.5), -1);
    // The first ray's line passes through the corners (0, 0) and (2, 2): the
    // ray is moved and the point found inside.
    const Poly big = {{0, 2, 2, 0}, {0, 0, 2, 2}};
    EXPECT_EQ(Point_In_Polygon(4, big.x.data(), big.y.data(), 1, 1), 1);
    // A concave L: the notch is outside.
    const Poly l = {{0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 2, 2}};
    EXPECT_EQ(Point_In_Polygon(6, l.x.data(), l.y.data(), 1.5, 1.5), 0);
    EXPECT_EQ(Point_In_Polygon(6, l.x.data(), l.y.data(), 0.5, 1.5), 1);
    EXPECT_EQ(Point_In_Polygon(6, l.x.data(), l.y.data(), 1.5, 0.5), 1);
}

TEST_F(PlanePoly, OverlapAndBoundaryInside)
{
    const Poly& a = UNIT_SQUARE;
    const Poly right = {{1, 2, 2, 1}, {0, 0, 1, 1}};
    const Poly shifted = {{0.5, 1.5, 1.5, 0.5}, {0.5, 0.5, 1.5, 1.5}};
    EXPECT_NEAR(Polygon_Overlap_Area(4, a.x.data(), a.y.data(), 4, a.x.data(), a.y.data()), 1.0, 1e-12);
    EXPECT_EQ(Polygon_Overlap_Area(4, a.x.data(), a.y.data(), 4, right.x.data(), right.y.data()), 0.0);
    double area, width, height;
    EXPECT_EQ(Polygon_Overlap_Raster(4, a.x.data(), a.y.data(), 4, right.x.data(), right.y.data(), &area, &width,
                                     &height),
              0);
    EXPECT_EQ(width, -2e100);
    // Half overlap: the 150 x 100 cells of 0.01 fit the common half exactly;
    // the counted centres run from 0.505 to 0.995 and 0.005 to 0.995.
    const Poly half = {{0.5, 1.5, 1.5, 0.5}, {0, 0, 1, 1}};
    EXPECT_EQ(Polygon_Overlap_Raster(4, a.x.data(), a.y.data(), 4, half.x.data(), half.y.data(), &area, &width,
                                     &height),
              1);
    EXPECT_NEAR(area, 0.5, 1e-12);
    EXPECT_NEAR(width, 0.49, 1e-12);
    EXPECT_NEAR(height, 0.99, 1e-12);
    EXPECT_EQ(Polygon_Overlap_Raster(4, nullptr, a.y.data(), 4, a.x.data(), a.y.data(), &area, &width, &height),
              -1);

    // Boundary of the shifted square inside the unit square: two half edges.
    EXPECT_NEAR(Boundary_Length_Inside(4, shifted.x.data(), shifted.y.data(), 4, a.x.data(), a.y.data()), 1.0,
                1e-9);
    // Equal squares: the whole boundary lies on the other's boundary; a
    // shared edge counts once.
    EXPECT_NEAR(Boundary_Length_Inside(4, a.x.data(), a.y.data(), 4, a.x.data(), a.y.data()), 4.0, 1e-9);
    EXPECT_NEAR(Boundary_Length_Inside(4, a.x.data(), a.y.data(), 4, right.x.data(), right.y.data()), 1.0, 1e-9);
}

TEST_F(PlanePoly, ClipByLine)
{
    const Poly& s = UNIT_SQUARE;
    const double lx[2] = {0.5, 0.5}, ly[2] = {-1, 2};
    double* ox = nullptr;
    double* oy = nullptr;
    int32_t count = -1;
    EXPECT_EQ(Clip_Polygon_By_Line(4, s.x.data(), s.y.data(), lx, ly, &count, &ox, &oy), 1);
    ASSERT_EQ(count, 4);
    expect_points(ox, oy, {{0, 0.5, 0.5, 0}, {0, 0, 1, 1}});
    // Wholly to the left: back whole, result 0; wholly to the right: none.
    const double left_x[2] = {2, 2}, right_x[2] = {-1, -1};
    EXPECT_EQ(Clip_Polygon_By_Line(4, s.x.data(), s.y.data(), left_x, ly, &count, &ox, &oy), 0);
    ASSERT_EQ(count, 4);
    expect_points(ox, oy, s);
    EXPECT_EQ(Clip_Polygon_By_Line(4, s.x.data(), s.y.data(), right_x, ly, &count, &ox, &oy), 0);
    EXPECT_EQ(count, 0);

    // A 12-point comb whose every tooth edge the line crosses: 10 crossings
    // and 6 vertices above the line, more than n + 2 points.
    const Poly comb = {{0, 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0}, {3, 0.5, 3, 0.5, 3, 0.5, -1, 1.5, -1, 1.5, -1, 1.5}};
    const double cx[2] = {-1, 6}, cy[2] = {1, 1};
    EXPECT_EQ(Clip_Polygon_By_Line(12, comb.x.data(), comb.y.data(), cx, cy, &count, &ox, &oy), 1);
    ASSERT_EQ(count, 16);
    for (int32_t i = 0; i < count; ++i) EXPECT_GE(oy[i], 1.0 - 1e-12) << i;
    EXPECT_EQ(Clip_Polygon_By_Line(2, comb.x.data(), comb.y.data(), cx, cy, &count, &ox, &oy), 0);
    EXPECT_EQ(count, 0);
    release(ox, oy);
}

TEST_F(PlanePoly, IntersectionsOfShapes)
{
    // Figure eight: one crossing; a convex polygon none.
    const Poly eight = {{0, 1, 1, 0}, {0, 1, 0, 1}};
    EXPECT_EQ(Count_Self_Intersections(4, eight.x.data(), eight.y.data(), 0), 1);
    EXPECT_EQ(Count_Self_Intersections(4, UNIT_SQUARE.x.data(), UNIT_SQUARE.y.data(), 1), 0);
    EXPECT_EQ(Count_Self_Intersections(2, eight.x.data(), eight.y.data(), 0), 0);

    // The diamond and the line y = 1: each vertex on the line once.
    const Poly diamond = {{1, 2, 1, 0}, {0, 1, 2, 1}};
    const Poly from_right = {{2, 1, 0, 1}, {1, 2, 1, 0}};
    const double lx[2] = {0, 2}, ly[2] = {1, 1};
    double* ox = nullptr;
    double* oy = nullptr;
    EXPECT_EQ(Line_Polygon_Intersections(4, diamond.x.data(), diamond.y.data(), 1, lx, ly, &ox, &oy), 2);
    expect_points(ox, oy, {{2, 0}, {1, 1}});
    EXPECT_EQ(Line_Polygon_Intersections(4, from_right.x.data(), from_right.y.data(), 1, lx, ly, &ox, &oy), 3);
    expect_points(ox, oy, {{2, 0, 2}, {1, 1, 1}});
    double fx[10], fy[10];
    EXPECT_EQ(Line_Polygon_Intersections_Fixed(4, diamond.x.data(), diamond.y.data(), 1, lx, ly, fx, fy), 2);
    // Nothing found: both pointers released.
    const double far_y[2] = {5, 5};
    EXPECT_EQ(Line_Polygon_Intersections(4, diamond.x.data(), diamond.y.data(), 1, lx, far_y, &ox, &oy), 0);
    EXPECT_EQ(ox, nullptr);
    EXPECT_EQ(oy, nullptr);
    EXPECT_EQ(Line_Polygon_Intersections(4, nullptr, diamond.y.data(), 1, lx, ly, &ox, &oy), -1);

    // A segment across the unit square, and the square against a shifted one.
    EXPECT_EQ(Segment_Polygon_Intersections(4, UNIT_SQUARE.x.data(), UNIT_SQUARE.y.data(), 1, -1, 0.5, 2, 0.5,
                                            &ox, &oy),
              2);
    expect_points(ox, oy, {{1, 0}, {0.5, 0.5}});
    const Poly shifted = {{0.5, 1.5, 1.5, 0.5}, {0.5, 0.5, 1.5, 1.5}};
    EXPECT_EQ(Polygon_Polygon_Intersections(4, UNIT_SQUARE.x.data(), UNIT_SQUARE.y.data(), 1, 4, shifted.x.data(),
                                            shifted.y.data(), 1, &ox, &oy),
              2);
    expect_points(ox, oy, {{1, 0.5}, {0.5, 1}});

    // A zigzag polyline crossing a circle more often than it has points.
    Poly zig;
    for (int i = 0; i <= 12; ++i) {
        zig.x.push_back(-3 + 0.5 * i);
        zig.y.push_back(i % 2 ? 2.5 : -2.5);
    }
    const int32_t k = Circle_Polyline_Intersections(zig.n(), zig.x.data(), zig.y.data(), 0, 0, 2, &ox, &oy);
    EXPECT_GT(k, zig.n());
    for (int32_t i = 0; i < k; ++i) EXPECT_NEAR(std::hypot(ox[i], oy[i]), 2.0, 1e-9);
    double cx[11], cy[11];
    EXPECT_EQ(Circle_Polyline_Intersections_Fixed(zig.n(), zig.x.data(), zig.y.data(), 0, 0, 2, cx, cy), 10);
    release(ox, oy);
}

// Section values of a polygon against the closed forms of its shape.
struct Section {
    const char* name;
    Poly p;
    double area, cx, cy, sx, sy, ixx, iyy, ixy, perimeter;
};

TEST_F(PlanePoly, SectionPropertiesAgainstClosedForms)
{
    const Section cases[] = {
        // Unit square: integral y dA = 1/2, y^2 dA = 1/3, xy dA = 1/4.
        {"unit square", UNIT_SQUARE, 1, 0.5, 0.5, 0.5, 0.5, 1.0 / 3, 1.0 / 3, 0.25, 4},
        // Rectangle 4 x 2 at (1, 2): A = 8, centroid (3, 3); about the axes
        // b h^3/12 + A yc^2 = 8/3 + 72, h b^3/12 + A xc^2 = 32/3 + 72, A xc yc = 72.
        {"rectangle", {{1, 5, 5, 1}, {2, 2, 4, 4}}, 8, 3, 3, 24, 24, 8.0 / 3 + 72, 32.0 / 3 + 72, 72, 12},
        // Right triangle with legs 6 (x) and 3 (y): A = 9, centroid (2, 1);
        // b h^3/12 = 13.5, h b^3/12 = 54, b^2 h^2/24 = 13.5.
        {"triangle", {{0, 6, 0}, {0, 0, 3}}, 9, 2, 1, 9, 18, 13.5, 54, 13.5, 9 + std::sqrt(45.0)},
        // L of a 4 x 1 flange and a 1 x 2 leg: A = 6, centroid (1.5, 1);
        // centroidal Ix = 4, Iy = 8.5, Ixy = -3 (parallel axes of the parts).
        {"L-shape", {{0, 4, 4, 1, 1, 0}, {0, 0, 1, 1, 3, 3}}, 6, 1.5, 1, 6, 9, 4 + 6, 8.5 + 6 * 2.25,
         -3 + 6 * 1.5, 14},
    };
    for (const Section& c : cases) {
        SCOPED_TRACE(c.name);
        const Poly& p = c.p;
        double cx, cy;
        ASSERT_EQ(Polygon_Area_Centroid(p.n(), p.x.data(), p.y.data(), &cx, &cy), 0);
        EXPECT_NEAR(cx, c.cx, 1e-12);
        EXPECT_NEAR(cy, c.cy, 1e-12);
        PolygonPoint pt = Polygon_Centroid_Point(p.n(), p.x.data(), p.y.data());
        EXPECT_NEAR(pt.x, c.cx, 1e-12);
        EXPECT_NEAR(Polygon_Area_Abs(p.n(), p.x.data(), p.y.data()), c.area, 1e-12);
        EXPECT_NEAR(Polygon_Perimeter(p.n(), p.x.data(), p.y.data()), c.perimeter, 1e-12);
        EXPECT_NEAR(Polygon_Static_Moment_X(p.n(), p.x.data(), p.y.data()), c.sx, 1e-12);
        EXPECT_NEAR(Polygon_Static_Moment_Y(p.n(), p.x.data(), p.y.data()), c.sy, 1e-12);
        EXPECT_NEAR(Polygon_Inertia_X(p.n(), p.x.data(), p.y.data()), c.ixx, 1e-11);
        EXPECT_NEAR(Polygon_Inertia_Y(p.n(), p.x.data(), p.y.data()), c.iyy, 1e-11);
        EXPECT_NEAR(Polygon_Product_Of_Inertia(p.n(), p.x.data(), p.y.data()), c.ixy, 1e-11);
        // Clockwise: moments negated, the same centroid.
        Poly cw = p;
        std::reverse(cw.x.begin(), cw.x.end());
        std::reverse(cw.y.begin(), cw.y.end());
        EXPECT_NEAR(Polygon_Static_Moment_X(cw.n(), cw.x.data(), cw.y.data()), -c.sx, 1e-12);
        EXPECT_NEAR(Polygon_Inertia_X(cw.n(), cw.x.data(), cw.y.data()), -c.ixx, 1e-11);
        EXPECT_NEAR(Polygon_Product_Of_Inertia(cw.n(), cw.x.data(), cw.y.data()), -c.ixy, 1e-11);
        ASSERT_EQ(Polygon_Area_Centroid(cw.n(), cw.x.data(), cw.y.data(), &cx, &cy), 0);
        EXPECT_NEAR(cx, c.cx, 1e-12);
        EXPECT_NEAR(Polygon_Area_Abs(cw.n(), cw.x.data(), cw.y.data()), c.area, 1e-12);
    }
    // No centroid: area 0, too few points, null arrays.
    const Poly line = {{0, 1, 2}, {0, 1, 2}};
    double cx = 7, cy = 7;
    EXPECT_EQ(Polygon_Area_Centroid(3, line.x.data(), line.y.data(), &cx, &cy), -1);
    EXPECT_TRUE(std::isnan(cx) && std::isnan(cy));
    EXPECT_EQ(Polygon_Area_Centroid(0, line.x.data(), line.y.data(), &cx, &cy), -1);
    EXPECT_EQ(Polygon_Area_Centroid(3, nullptr, line.y.data(), &cx, &cy), -1);
    EXPECT_EQ(Polygon_Area_Abs(3, nullptr, nullptr), 0.0);
}

TEST_F(PlanePoly, EquivalentRectangle)
{
    Poly r = {{0, 4, 4, 0}, {0, 0, 1, 1}};
    double b, h, phi;
    ASSERT_EQ(Polygon_Equivalent_Rectangle(4, r.x.data(), r.y.data(), &b, &h, &phi), 0);
    EXPECT_NEAR(b, 4, 1e-12);
    EXPECT_NEAR(h, 1, 1e-12);
    EXPECT_EQ(phi, 0.0);
    expect_points(r.x.data(), r.y.data(), {{-2, 2, 2, -2}, {-0.5, -0.5, 0.5, 0.5}});
    // Equal principal moments: a square, and a regular hexagon.
    Poly sq = UNIT_SQUARE;
    ASSERT_EQ(Polygon_Equivalent_Rectangle(4, sq.x.data(), sq.y.data(), &b, &h, &phi), 0);
    EXPECT_NEAR(b, 1, 1e-12);
    EXPECT_NEAR(h, 1, 1e-12);
    EXPECT_EQ(phi, 0.0);
    Poly hex;
    for (int i = 0; i < 6; ++i) {
        hex.x.push_back(3 + std::cos(i * M_PI / 3));
        hex.y.push_back(1 + std::sin(i * M_PI / 3));
    }
    ASSERT_EQ(Polygon_Equivalent_Rectangle(6, hex.x.data(), hex.y.data(), &b, &h, &phi), 0);
    EXPECT_NEAR(b, std::sqrt(1.5 * std::sqrt(3.0)), 1e-9);
    EXPECT_NEAR(h, b, 1e-9);
    EXPECT_EQ(phi, 0.0);
    // L-shape: principal moments 2.5 and 10 (Mohr: 6.25 -+ 3.75), tan 2phi =
    // -6 / -4.5; h = sqrt(6 sqrt(2.5 / 10)) = sqrt 3, b = 6 / sqrt 3.
    Poly l = {{0, 4, 4, 1, 1, 0}, {0, 0, 1, 1, 3, 3}};
    ASSERT_EQ(Polygon_Equivalent_Rectangle(6, l.x.data(), l.y.data(), &b, &h, &phi), 0);
    EXPECT_NEAR(phi, std::atan(6.0 / 4.5) / 2, 1e-12);
    EXPECT_NEAR(h, std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(b, 6 / std::sqrt(3.0), 1e-12);
    // No centroid: NaN outputs, arrays untouched.
    Poly flat = {{0, 1, 2}, {0, 0, 0}};
    EXPECT_EQ(Polygon_Equivalent_Rectangle(3, flat.x.data(), flat.y.data(), &b, &h, &phi), -1);
    EXPECT_TRUE(std::isnan(b) && std::isnan(h) && std::isnan(phi));
    EXPECT_EQ(flat.x[2], 2.0);
}

TEST_F(PlanePoly, ScaleGrowAndOffsetVertices)
{
    Poly s = UNIT_SQUARE;
    ASSERT_EQ(Scale_Polygon_About_Centroid(4, s.x.data(), s.y.data(), 2), 0);
    expect_points(s.x.data(), s.y.data(), {{-0.5, 1.5, 1.5, -0.5}, {-0.5, -0.5, 1.5, 1.5}});
    s = UNIT_SQUARE;
    ASSERT_EQ(Grow_Polygon_From_Centroid(4, s.x.data(), s.y.data(), 1, 1), 0);
    expect_points(s.x.data(), s.y.data(), {{-1, 2, 2, -1}, {-1, -1, 2, 2}});
    // A point level with the centroid in x keeps its x.
    Poly tri = {{0, 2, 1}, {0, 0, 3}};
    ASSERT_EQ(Grow_Polygon_From_Centroid(3, tri.x.data(), tri.y.data(), 1, 0), 0);
    expect_points(tri.x.data(), tri.y.data(), {{-1, 3, 1}, {0, 0, 3}});
    Poly sq = {{-1, 1, 1, -1}, {-1, -1, 1, 1}};
    ASSERT_EQ(Offset_Polygon_Vertices(4, sq.x.data(), sq.y.data(), std::sqrt(2.0)), 0);
    expect_points(sq.x.data(), sq.y.data(), {{-2, 2, 2, -2}, {-2, -2, 2, 2}});
    Poly flat = {{0, 1, 2}, {0, 0, 0}};
    EXPECT_EQ(Scale_Polygon_About_Centroid(3, flat.x.data(), flat.y.data(), 2), -1);
    EXPECT_EQ(flat.x[2], 2.0);
}

TEST_F(PlanePoly, OffsetPolyline)
{
    Poly open = {{0, 10, 10}, {0, 0, 10}};
    Offset_Polyline(open.x.data(), open.y.data(), -3, 1);
    expect_points(open.x.data(), open.y.data(), {{0, 9, 9}, {1, 1, 10}});
    Poly sq = {{0, 10, 10, 0}, {0, 0, 10, 10}};
    Offset_Polyline(sq.x.data(), sq.y.data(), 4, -1);
    expect_points(sq.x.data(), sq.y.data(), {{-1, 11, 11, -1}, {-1, -1, 11, 11}});
    // A distance of 0 reproduces the corners.
    Poly l = {{0, 4, 4, 1, 1, 0}, {0, 0, 1, 1, 3, 3}};
    Poly same = l;
    Offset_Polyline(same.x.data(), same.y.data(), 6, 0);
    expect_points(same.x.data(), same.y.data(), l);
    // Outside 2 <= |n| <= 99: untouched.
    Poly two = {{0, 1}, {0, 0}};
    for (int32_t n : {1, 0, -1, 100}) {
        std::vector<double> x(100, 3.0), y(100, 4.0);
        Offset_Polyline(x.data(), y.data(), n, 1);
        EXPECT_EQ(x[0], 3.0) << n;
        EXPECT_EQ(y[0], 4.0) << n;
    }
    Offset_Polyline(two.x.data(), two.y.data(), 2, 1);
    expect_points(two.x.data(), two.y.data(), {{0, 1}, {1, 1}});
}

TEST_F(PlanePoly, CleanUp)
{
    Poly l = {{0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 2, 2}};
    ASSERT_EQ(Drop_Right_Turns(6, l.x.data(), l.y.data()), 5);
    expect_points(l.x.data(), l.y.data(), {{0, 2, 2, 1, 0}, {0, 0, 1, 2, 2}});
    Poly d = {{0, 0, 1, 1, 0}, {0, 0.000004, 0, 1, 0}};
    ASSERT_EQ(Remove_Duplicate_Points(5, d.x.data(), d.y.data()), 3);
    expect_points(d.x.data(), d.y.data(), {{0, 1, 1}, {0.000004, 0, 1}});
    Poly all = {{1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(Remove_Duplicate_Points(3, all.x.data(), all.y.data()), 0);
    EXPECT_EQ(Remove_Duplicate_Points(3, nullptr, all.y.data()), -1);
    // Clockwise: every corner turns right; the arrays stay.
    Poly cw = {{0, 0, 1, 1}, {0, 1, 1, 0}};
    EXPECT_EQ(Drop_Right_Turns(4, cw.x.data(), cw.y.data()), 0);
    EXPECT_EQ(cw.y[1], 1.0);
}

}  // namespace
