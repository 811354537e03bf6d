// Region list: polygons closed with an orientation, arcs divided into
// straight segments (inserted points, area of a circle), the circular
// segment, point in polygon, the circle, queries out of range, plot lines,
// and regions of section models (one plate, a box with its hole, three
// plates at a node) with the bound on a malformed fan.
#include "steel/secmodel.h"
#include "steel/secregion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class RegionList : public testing::Test {
protected:
    void SetUp() override { Region_Clear(); }
    void TearDown() override
    {
        Set_Side_Slot_Chooser(nullptr);
        Region_Clear();
    }
};

// Shoelace area of the points a query gives back (polygon j of region i).
double query_area(int i, int j)
{
    const int n = Region_GetPolygonPointCount(i, j);
    std::vector<double> y(n), z(n);
    for (int k = 0; k < n; ++k) EXPECT_EQ(Region_GetPoint(i, j, k, &y[k], &z[k], nullptr), 1);
    double a = 0.0;
    for (int k = 0; k < n; ++k) a += 0.5 * (y[k] * z[(k + 1) % n] - y[(k + 1) % n] * z[k]);
    return a;
}

TEST_F(RegionList, SquareEnteredClockwiseEndsCounterClockwise)
{
    ASSERT_EQ(PolyList_New(1, 2), 1);
    PolyList_NextPolygon();
    const double pts[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // clockwise
    for (const auto& p : pts) PolyList_AddPoint(p[0], p[1], 0.0);
    PolyList_ClosePolygon(+1);
    PolyList_AddPoint(5, 5, 0);  // after the close: nothing
    ASSERT_EQ(PolyList_Finish(), 1);
    EXPECT_EQ(Region_GetPolygonPointCount(0, 0), 4);

    // Fewer than three points without an arc: dropped.
    ASSERT_EQ(PolyList_New(2, 0), 1);
    PolyList_NextPolygon();
    PolyList_AddPoint(0, 0, 0);
    PolyList_AddPoint(1, 0, 0);
    PolyList_ClosePolygon(1);
    PolyList_NextPolygon();
    for (const auto& p : pts) PolyList_AddPoint(p[0], p[1], 0.0);
    PolyList_ClosePolygon(1);
    ASSERT_EQ(PolyList_Finish(), 1);
    EXPECT_EQ(Get_Section_Region_List().polygons[0].first, nullptr);
    EXPECT_EQ(Region_GetPolygonPointCount(0, 0), 4);
    EXPECT_DOUBLE_EQ(Get_Section_Region_List().regions[0].net_area, 1.0);
    EXPECT_DOUBLE_EQ(query_area(0, 0), 1.0);
    double y, z, h;
    EXPECT_EQ(Region_GetPoint(0, 0, 4, &y, &z, &h), 0);  // k = count
    EXPECT_EQ(Region_GetPoint(0, 1, 0, &y, &z, &h), 0);
    EXPECT_EQ(Region_GetPoint(1, 0, 0, &y, &z, &h), 0);
    EXPECT_EQ(Region_GetHoleCount(3), 0);
    double e[4];
    ASSERT_EQ(Region_GetExtents(&e[0], &e[1], &e[2], &e[3]), 1);
    EXPECT_EQ(e[1] - e[0], 1.0);
}

TEST_F(RegionList, TwoHalfCirclesDividedIntoSegments)
{
    ASSERT_EQ(PolyList_New(1, 0), 1);
    PolyList_NextPolygon();
    PolyList_AddPoint(1, 0, -1);
    PolyList_AddPoint(-1, 0, -1);
    PolyList_ClosePolygon(+1);
    ASSERT_EQ(PolyList_Finish(), 1);
    // trunc(180 / 15 + 1) = 13 points in each half: 2 + 26 segments.
    ASSERT_EQ(Region_GetPolygonPointCount(0, 0), 28);
    EXPECT_NEAR(Get_Section_Region_List().total_area, kPi, 0.005 * kPi);
    // The inserted points sit at q |R| from the centre, q = (step/sin step - 1)/2 + 1.
    const double step = kPi / 14, q = (step / std::sin(step) - 1) * 0.5 + 1;
    double y, z, h;
    ASSERT_EQ(Region_GetPoint(0, 0, 1, &y, &z, &h), 1);
    EXPECT_NEAR(std::hypot(y, z), q, 1e-12);
    EXPECT_NEAR(std::atan2(z, y), step, 1e-12);  // the first half bulges to +z
    EXPECT_EQ(h, 0.0);
    ASSERT_EQ(Region_GetPoint(0, 0, 14, &y, &z, &h), 1);
    EXPECT_NEAR(y, -1.0, 1e-12);
    // The polygon of the points is a little larger than the circle.
    EXPECT_GT(query_area(0, 0), 0.99 * kPi);
}

TEST_F(RegionList, CircularSegmentAndPointInPolygon)
{
    EXPECT_DOUBLE_EQ(Calc_Circular_Segment_Area(1, 0, -1, 0, -1), 1.570796327);
    EXPECT_DOUBLE_EQ(Calc_Circular_Segment_Area(1, 0, -1, 0, 1), -1.570796327);
    // Chord 2, rise 1 - cos 60 deg of a circle of radius 2: R^2 (t - sin t)/2, t = 60 deg.
    const double R = 2, t = kPi / 3, rise = R * (1 - std::cos(t / 2)), chord = 2 * R * std::sin(t / 2);
    EXPECT_NEAR(Calc_Circular_Segment_Area(0, 0, chord, 0, -rise), R * R * (t - std::sin(t)) / 2, 1e-8);
    // The major segment: the rest of the circle.
    const double big = Calc_Circular_Segment_Area(0, 0, chord, 0, -(2 * R - rise));
    EXPECT_NEAR(big, kPi * R * R - R * R * (t - std::sin(t)) / 2, 1e-6);
    EXPECT_EQ(Calc_Circular_Segment_Area(0, 0, 1e-5, 0, 1), 0.0);

    RegionPoint p[5];
    const double sq[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int k = 0; k < 5; ++k) p[k] = RegionPoint{sq[k][0], sq[k][1], 0, k ? &p[k - 1] : nullptr, k < 4 ? &p[k + 1] : nullptr, 0};
    EXPECT_EQ(Is_Point_In_Polygon(p, 0.5, 0.5), 1);
    EXPECT_EQ(Is_Point_In_Polygon(p, 1, 1), 0);
    EXPECT_EQ(Is_Point_In_Polygon(p, 2, 0.5), 0);
    EXPECT_EQ(Is_Point_In_Polygon(p, 0.9995, 0.0005), 0);  // within a thousandth of a corner
    EXPECT_EQ(Is_Point_In_Polygon(nullptr, 0.5, 0.5), 0);
}

TEST_F(RegionList, CircleAndPlot)
{
    Region_MakeCircle(2.0, 1);
    ASSERT_EQ(Region_GetCount(), 1);
    EXPECT_EQ(Region_GetPolygonPointCount(0, 0), 60);
    EXPECT_DOUBLE_EQ(Get_Section_Region_List().total_area, 0.785398 * 4);
    Region_MakeCircle(2.0, 2);
    EXPECT_EQ(Region_GetPolygonPointCount(0, 0), 2);
    double h = 0;
    Region_GetPoint(0, 0, 1, nullptr, nullptr, &h);
    EXPECT_EQ(h, -1.0);

    // A square with a square hole: outer fill, hole fill with " 20  0".
    ASSERT_EQ(PolyList_New(2, 2), 1);
    PolyList_NextPolygon();
    for (const auto& q : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}) PolyList_AddPoint(q.first, q.second, 0);
    PolyList_ClosePolygon(1);
    PolyList_NextPolygon();
    for (const auto& q : std::vector<std::pair<double, double>>{{1, 1}, {3, 1}, {3, 3}, {1, 3}}) PolyList_AddPoint(q.first, q.second, 0);
    PolyList_ClosePolygon(-1);
    ASSERT_EQ(PolyList_Finish(), 1);
    EXPECT_EQ(Region_GetHoleCount(0), 1);
    EXPECT_DOUBLE_EQ(Get_Section_Region_List().total_area, 12.0);
    FILE* f = std::tmpfile();
    ASSERT_EQ(Region_WritePlot(f, 0, 0, 40, 40), 0);
    std::rewind(f);
    std::vector<std::string> lines;
    char buf[200];
    while (std::fgets(buf, sizeof buf, f)) lines.push_back(std::string(buf, std::strlen(buf) - 1));
    std::fclose(f);
    ASSERT_EQ(lines.size(), 1u + 2u * (9u + 4u + 4u));
    EXPECT_EQ(lines[0], " 4 2");
    EXPECT_EQ(lines[2], " 50 104 156 104");
    EXPECT_EQ(lines[4], " 20 33");
    EXPECT_EQ(lines[6], " 18 4");
    EXPECT_EQ(lines[7], " 40.000000 40.000000");  // (0, 0): x = 10 (4 - 0), y = 10 (4 - 0)
    EXPECT_EQ(lines[19], " 50 255 255 255");
    EXPECT_EQ(lines[21], " 20  0");
    EXPECT_EQ(lines[14], "1 40.000000 40.000000 0.000000 40.000000");
    Region_Clear();
    EXPECT_EQ(Region_GetCount(), 0);
    EXPECT_EQ(Region_WritePlot(stdout, 0, 0, 1, 1), 0);  // no region: nothing written
}

SecModel* plates(const std::vector<std::pair<double, double>>& nodes, const std::vector<std::pair<int, int>>& lines,
                 double t = 1.0)
{
    SecModel* m = SecModel_New((int)nodes.size(), (int)lines.size());
    for (size_t i = 0; i < nodes.size(); ++i) SecModel_SetNode(m, (int)i, nodes[i].first, nodes[i].second);
    for (size_t i = 0; i < lines.size(); ++i)
        SecModel_SetElement(m, (int)i, lines[i].first, lines[i].second, 0, t, t, 0, 0, 0, 0, 0, 0);
    return m;
}

int regions_of(SecModel* m, int mode = 0)
{
    testing::internal::CaptureStdout();
    const int n = SecModel_ToRegions(m, mode);
    testing::internal::GetCapturedStdout();
    return n;
}

TEST_F(RegionList, RegionsOfSectionModels)
{
    SecModel* bar = plates({{0, 0}, {10, 0}}, {{0, 1}});
    ASSERT_EQ(regions_of(bar), 1);
    EXPECT_EQ(Region_GetHoleCount(0), 0);
    EXPECT_NEAR(Get_Section_Region_List().total_area, 10.0, 1e-9);
    double y = 99, z = 99, h = 99;
    Get_Region_First_Point(0, 0, &y, &z, &h);
    EXPECT_NEAR(std::fabs(y), 5.0, 1e-9);  // relative to the centroid
    SecModel_Free(bar);

    // Box 10 x 6 of walls 1: outer 11 x 7, hole 9 x 5.
    SecModel* box = plates({{0, 0}, {10, 0}, {10, 6}, {0, 6}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    ASSERT_EQ(regions_of(box), 1);
    ASSERT_EQ(Region_GetHoleCount(0), 1);
    const SectionRegion& r = Get_Section_Region_List().regions[0];
    EXPECT_NEAR(r.polygons->area, 77.0, 1e-9);
    EXPECT_NEAR(r.polygons->next->area, -45.0, 1e-9);
    EXPECT_NEAR(r.net_area, 32.0, 1e-9);
    EXPECT_EQ(Is_Point_In_Polygon(r.polygons->first, r.polygons->next->first->y, r.polygons->next->first->z), 1);
    SecModel_Free(box);

    // Three plates at one node (a T): one polygon, the area of the plates.
    SecModel* tee = plates({{0, 0}, {5, 0}, {10, 0}, {5, 8}}, {{0, 1}, {1, 2}, {1, 3}});
    ASSERT_EQ(regions_of(tee), 1);
    EXPECT_EQ(Region_GetHoleCount(0), 0);
    EXPECT_NEAR(Get_Section_Region_List().total_area, 10.0 + 7.5, 1e-9);
    SecModel_Free(tee);

    SecModel* empty = SecModel_New(0, 0);
    EXPECT_EQ(regions_of(empty), 0);
    EXPECT_EQ(Region_GetCount(), 0);
    SecModel_Free(empty);
    EXPECT_EQ(SecModel_ToRegions(nullptr, 0), 0);
}

// A fan that sends slot 2 to slot 0 and slots 0 and 1 to each other: the
// walk from slot 2 never comes back to it.
int looping_chooser(const SecModel*, int q) { return q == 0 ? 1 : 0; }

TEST_F(RegionList, MalformedFanEndsWithinTheBound)
{
    SecModel* m = plates({{0, 0}, {10, 0}, {20, 0}}, {{0, 1}, {1, 2}});
    testing::internal::CaptureStdout();
    ASSERT_EQ(SecModel_ToSidePolygons(m, 0), 4);
    Set_Side_Slot_Chooser(looping_chooser);
    const int n = Join_Side_Polygons_To_Regions(m, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Join_Side_Polygons_To_Regions"), std::string::npos);
    EXPECT_GE(n, 0);
    SecModel_Free(m);
}

} // namespace

namespace {

// A round tube of two half-circle plates (outer diameter 10, wall 1): the
// ring of area pi (5^2 - 4^2), outer polygon and hole, with arcs kept
// (ArcMode 2) and divided (ArcMode 1).
TEST_F(RegionList, TubeOfTwoArcs)
{
    for (const int mode : {2, 1, 0}) {
        SecModel* m = SecModel_New(2, 2);
        SecModel_SetNode(m, 0, 9.5, 5);
        SecModel_SetNode(m, 1, 0.5, 5);
        SecModel_SetElement(m, 0, 0, 1, -4.5, 1, 1, 0, 0, 0, 0, 0, 0);
        SecModel_SetElement(m, 1, 1, 0, -4.5, 1, 1, 0, 0, 0, 0, 0, 0);
        ASSERT_EQ(regions_of(m, mode), 1) << mode;
        ASSERT_EQ(Region_GetHoleCount(0), 1) << mode;
        const SectionRegion& r = Get_Section_Region_List().regions[0];
        // Kept arcs give the ring exactly; chords of the faces a little less.
        const double tol = mode == 2 ? 1e-6 : mode == 1 ? 0.002 : 0.005;
        EXPECT_NEAR(r.polygons->area, 25 * kPi, tol * 25 * kPi) << mode;
        EXPECT_NEAR(r.polygons->next->area, -16 * kPi, tol * 16 * kPi) << mode;
        EXPECT_NEAR(r.net_area, 9 * kPi, tol * 9 * kPi) << mode;
        if (mode == 2) {
            EXPECT_EQ(r.polygons->seg_count, 6);  // three arcs per half circle
        }
        SecModel_Free(m);
    }
}

} // namespace
