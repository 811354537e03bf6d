// Line geometry and outlines of the thin-walled model, checked against
// closed-form geometry: arc radius, angle and length of a chord with a rise,
// apex points, the wall rectangle of a free plate, fillet arcs about their
// hand-computed centres, rotated end cuts and offset-line intersections.
#include "steel/dwqb.h"

#include "section/powell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

struct Pt {
    double y, z;
};

// The closed polygon of a line's outline: present pieces that are not
// degenerate, curved ones in their segments.
std::vector<Pt> outline_polygon(const DwqbLine* l)
{
    std::vector<Pt> pts;
    for (const DwqbOutlinePiece& p : l->outline) {
        if (!(p.flags & DWQB_PIECE_PRESENT) || (p.flags & DWQB_PIECE_EMPTY))
            continue;
        const int n = (p.flags & DWQB_PIECE_CURVED) && p.n_seg > 0 ? p.n_seg : 1;
        for (int i = 0; i < n; ++i) {
            Pt q;
            Calc_Line_Point(-1.0 + 2.0 * i / n, &p, &q.y, &q.z);
            pts.push_back(q);
        }
    }
    return pts;
}

double shoelace(const std::vector<Pt>& p)
{
    double a = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& u = p[i];
        const Pt& v = p[(i + 1) % p.size()];
        a += u.y * v.z - v.y * u.z;
    }
    return a * 0.5;
}

void expect_all_finite(const DwqbLine* l)
{
    for (const DwqbOutlinePiece& p : l->outline) {
        EXPECT_TRUE(std::isfinite(p.y1) && std::isfinite(p.z1) && std::isfinite(p.y2) && std::isfinite(p.z2))
            << "line " << l->number;
        EXPECT_TRUE(std::isfinite(p.x1) && std::isfinite(p.x2) && std::isfinite(p.rise));
    }
}

// Every point of a curved piece at distance r from (cy, cz).
void expect_on_circle(const DwqbOutlinePiece& p, double cy, double cz, double r, double tol)
{
    ASSERT_TRUE(p.flags & DWQB_PIECE_CURVED);
    for (int i = 0; i <= 40; ++i) {
        double y, z;
        Calc_Line_Point(-1.0 + i / 20.0, &p, &y, &z);
        EXPECT_NEAR(std::hypot(y - cy, z - cz), r, tol) << "c = " << -1.0 + i / 20.0;
    }
}

// Winged-edge links of a node where exactly two lines meet.
void link_two(DwqbLine* a, DwqbLine* b, const DwqbNode* n)
{
    for (auto [l, o] : {std::pair{a, b}, std::pair{b, a}}) {
        if (l->start_node == n)
            l->wing_start_next = l->wing_start_prev = o;
        if (l->end_node == n)
            l->wing_end_next = l->wing_end_prev = o;
    }
}

class DwqbGeo : public ::testing::Test {
protected:
    DwqbModel& m = Get_DWQB_Model();
    void SetUp() override { Init_DWQB_Section_Record(); }
    void TearDown() override { Reset_DWQB_Model(); }

    static DwqbLine* line(int number, int kind, int s, int e, double t, double rise = 0.0,
                          std::vector<double> more = {})
    {
        double v[9] = {t, t, rise, 0, 0, 0, 0, 0, 0};
        for (size_t i = 0; i < more.size() && i < 6; ++i)
            v[3 + i] = more[i];
        return Add_DWQB_Line(number, kind, s, e, v);
    }
};

TEST(DwqbGeometry, ChordRiseGivesStraightOrArc)
{
    DwqbLineGeometry g;
    // Rise 0.0009 on a chord of 1 is within 0.001 of the chord: straight.
    Calc_Line_Geometry(0, 0, 1, 0, 0.0009, 0.2, 0.2, 0.001, &g);
    EXPECT_EQ(g.n_seg, 0);
    EXPECT_EQ(g.radius, 0.0);
    EXPECT_DOUBLE_EQ(g.half_chord, 0.5);
    EXPECT_DOUBLE_EQ(g.length, 1.0);
    EXPECT_DOUBLE_EQ(g.half_t_mean, 0.1);

    // Rise 0.5: the half circle R = 0.5 about the chord midpoint, phi = pi/2,
    // length pi/2, trunc((pi/4)/sqrt 0.006) = 10 gives 20 segments.
    Calc_Line_Geometry(0, 0, 1, 0, 0.5, 0.2, 0.4, 0.001, &g);
    EXPECT_NEAR(g.radius, 0.5, 1e-15);
    EXPECT_NEAR(g.half_angle, kPi / 2, 1e-15);
    EXPECT_NEAR(g.length, 1.5707963267948966, 1e-15);
    EXPECT_EQ(g.n_seg, 20);
    EXPECT_NEAR(g.yc, 0.5, 1e-15);
    EXPECT_NEAR(g.zc, 0.0, 1e-15);
    EXPECT_EQ(g.half_chord, 0.0);
    EXPECT_DOUBLE_EQ(g.half_t_mean, 0.15);
    EXPECT_DOUBLE_EQ(g.half_t_slope, 0.05);

    // Rise -0.5 bulges to the right: signed radius and angle.
    Calc_Line_Geometry(0, 0, 1, 0, -0.5, 0, 0, 0.001, &g);
    EXPECT_NEAR(g.radius, -0.5, 1e-15);
    EXPECT_NEAR(g.half_angle, -kPi / 2, 1e-15);
    EXPECT_NEAR(g.length, kPi / 2, 1e-15);

    // A flat arc (rise 0.01, phi about 0.04) has fewer than one segment pair:
    // one segment. R = (1 + 0.0004) / 0.08 = 12.505.
    Calc_Line_Geometry(0, 0, 1, 0, 0.01, 0, 0, 0.001, &g);
    EXPECT_EQ(g.n_seg, 1);
    EXPECT_NEAR(g.radius, 12.505, 1e-12);

    // Start = end: no length, no direction, no arc.
    Calc_Line_Geometry(2, 3, 2, 3, 0.5, 1.0, 1.0, 0.001, &g);
    EXPECT_EQ(g.length, 0.0);
    EXPECT_EQ(g.cos_a, 1.0);
    EXPECT_EQ(g.sin_a, 0.0);
    EXPECT_EQ(g.n_seg, 0);
    double y, z;
    Calc_Geometry_Point(0.3, 1.0, &g, &y, &z);   // shifted along z by half a thickness
    EXPECT_DOUBLE_EQ(y, 2.0);
    EXPECT_DOUBLE_EQ(z, 3.5);
    Calc_Geometry_Local(5.0, 7.0, &g, &y, &z);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);

    Calc_Line_Geometry(0, 0, 1, 0, 0, 0, 0, 0.001, nullptr);   // nothing to fill
    Calc_Geometry_Point(1, 1, nullptr, &y, &z);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
}

TEST(DwqbGeometry, EndsApexAndInverse)
{
    struct Case {
        double y1, z1, y2, z2, rise, t1, t2;
    } cases[] = {
        {1, 2, 4, 6, 0.0, 0.2, 0.6},     // straight, tapered, chord 5
        {0, 0, 1, 0, 0.5, 0.1, 0.1},     // half circle
        {3, -1, -1, 2, -0.8, 0.3, 0.1},  // arc to the right, tilted chord
        {0, 0, 0, 4, 1.5, 0.2, 0.2},     // arc to the left of +z: towards -y
    };
    for (const Case& c : cases) {
        DwqbLineGeometry g;
        Calc_Line_Geometry(c.y1, c.z1, c.y2, c.z2, c.rise, c.t1, c.t2, 0.001, &g);
        double y, z;
        Calc_Geometry_Point(-1, 0, &g, &y, &z);
        EXPECT_NEAR(y, c.y1, 1e-12);
        EXPECT_NEAR(z, c.z1, 1e-12);
        Calc_Geometry_Point(1, 0, &g, &y, &z);
        EXPECT_NEAR(y, c.y2, 1e-12);
        EXPECT_NEAR(z, c.z2, 1e-12);
        // The apex lies h off the chord midpoint along the left normal.
        const double L = std::hypot(c.y2 - c.y1, c.z2 - c.z1);
        const double ny = -(c.z2 - c.z1) / L, nz = (c.y2 - c.y1) / L;
        Calc_Geometry_Point(0, 0, &g, &y, &z);
        EXPECT_NEAR(y, (c.y1 + c.y2) / 2 + c.rise * ny, 1e-12);
        EXPECT_NEAR(z, (c.z1 + c.z2) / 2 + c.rise * nz, 1e-12);
        // Left face at the start: half the start thickness along the normal
        // of the start tangent.
        double ty, tz;
        Calc_Geometry_Tangent(-1, 0, &g, &ty, &tz);
        const double tl = std::hypot(ty, tz);
        Calc_Geometry_Point(-1, 1, &g, &y, &z);
        EXPECT_NEAR(y, c.y1 - tz / tl * c.t1 / 2, 1e-12);
        EXPECT_NEAR(z, c.z1 + ty / tl * c.t1 / 2, 1e-12);

        for (double x : {-1.0, -0.3, 0.0, 0.5, 1.0})
            for (double d : {-1.0, 0.0, 0.7, 1.0}) {
                Calc_Geometry_Point(x, d, &g, &y, &z);
                double xb, db;
                Calc_Geometry_Local(y, z, &g, &xb, &db);
                EXPECT_NEAR(xb, x, 1e-12) << c.rise << " " << x << " " << d;
                EXPECT_NEAR(db, d, 1e-12) << c.rise << " " << x << " " << d;
                // The tangent is the derivative of the point.
                const double e = 1e-6;
                double ya, za, yb, zb;
                Calc_Geometry_Point(x - e, d, &g, &ya, &za);
                Calc_Geometry_Point(x + e, d, &g, &yb, &zb);
                Calc_Geometry_Tangent(x, d, &g, &ty, &tz);
                EXPECT_NEAR(ty, (yb - ya) / (2 * e), 1e-6);
                EXPECT_NEAR(tz, (zb - za) / (2 * e), 1e-6);
            }
    }
}

TEST(DwqbGeometry, WalkOverSegments)
{
    struct Sum {
        double length = 0;
        int calls = 0;
        int stop_after = 1000;
        double last_x = -2;
        double y_end = 0, z_end = 0;
    };
    auto f = [](double ya, double za, double yb, double zb, double xa, double xb, void* u) -> int {
        Sum* s = static_cast<Sum*>(u);
        EXPECT_NEAR(xa, s->calls == 0 ? -1.0 : s->last_x, 1e-15);
        s->last_x = xb;
        s->length += std::hypot(yb - ya, zb - za);
        s->y_end = yb;
        s->z_end = zb;
        return ++s->calls < s->stop_after ? 7 : 0;
    };
    DwqbLineGeometry g;
    Calc_Line_Geometry(0, 0, 1, 0, 0.5, 0, 0, 0.001, &g);
    Sum s;
    EXPECT_EQ(Walk_Geometry_Segments(&g, -1, f, &s), 7);
    EXPECT_EQ(s.calls, 20);
    // 20 chords of a half circle of radius 0.5: 20 * 2 * 0.5 * sin(pi / 40).
    EXPECT_NEAR(s.length, 20 * std::sin(kPi / 40), 1e-12);
    EXPECT_EQ(s.last_x, 1.0);
    EXPECT_EQ(s.y_end, 1.0);
    EXPECT_EQ(s.z_end, 0.0);

    Sum stop;
    stop.stop_after = 3;
    EXPECT_EQ(Walk_Geometry_Segments(&g, 8, f, &stop), 0);
    EXPECT_EQ(stop.calls, 3);

    Calc_Line_Geometry(0, 0, 3, 4, 0, 0, 0, 0.001, &g);
    Sum one;
    EXPECT_EQ(Walk_Geometry_Segments(&g, -1, f, &one), 7);   // straight: one segment
    EXPECT_EQ(one.calls, 1);
    EXPECT_DOUBLE_EQ(one.length, 5.0);
    EXPECT_EQ(Walk_Geometry_Segments(nullptr, 2, f, &one), 0);
    EXPECT_EQ(Walk_Geometry_Segments(&g, 2, nullptr, &one), 0);
}

TEST_F(DwqbGeo, AddLineFillsTheGeometry)
{
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 1, 0);
    DwqbLine* l = line(1, 0, 1, 2, 0.1, 0.5);
    EXPECT_NEAR(l->geometry.radius, 0.5, 1e-15);
    EXPECT_EQ(l->geometry.n_seg, 20);
    DwqbLine* lost = line(2, 0, 1, 9, 0.1, 0.5);   // missing node: no geometry
    EXPECT_EQ(m.status, DWQB_STATUS_MISSING_NODE);
    EXPECT_EQ(lost->geometry.length, 0.0);
    EXPECT_EQ(lost->geometry.cos_a, 1.0);
}

TEST_F(DwqbGeo, SolverFindsOffsetLineIntersections)
{
    DwqbLineGeometry a, b;
    // Right face of (0,0)-(10,0), t 1: z = -0.5; left face of (3,-5)-(3,5),
    // t 2: y = 2. They meet at (2, -0.5): x_A = -0.6, x_B = -0.1.
    Calc_Line_Geometry(0, 0, 10, 0, 0, 1, 1, 0.001, &a);
    Calc_Line_Geometry(3, -5, 3, 5, 0, 2, 2, 0.001, &b);
    m.intersection = DwqbIntersection{&a, &b, -1.0, 1.0, 1e-10, 0, {0, 0}};
    double xa = 99, xb = 99;
    ASSERT_EQ(Solve_Outline_Intersection(&xa, &xb, 1.0, -1.0), 1);
    EXPECT_NEAR(xa, -0.6, 1e-8);
    EXPECT_NEAR(xb, -0.1, 1e-8);
    // The same solve within 50 evaluations.
    double x[2] = {1.0, -1.0}, f[2], J[4], work[15];
    int nfev = 0;
    const int info = Powell_Solve_Jacobian(Line_Intersection_Fcn, &m.intersection, 2, x, f, J, 2, 1e-8, 50, work,
                                           Powell_Work_Length(2), nullptr, &nfev, nullptr);
    EXPECT_TRUE(info == 1 || info == -1);
    EXPECT_LE(nfev, 50);

    // A half circle of radius 1 about the origin and the line z = 0.5 meet
    // at y = +-sqrt(0.75); from the right half the right point is found, to
    // the stop distance sqrt(1e-10).
    Calc_Line_Geometry(-1, 0, 1, 0, 1.0, 0, 0, 0.001, &a);
    Calc_Line_Geometry(-2, 0.5, 2, 0.5, 0, 0, 0, 0.001, &b);
    m.intersection = DwqbIntersection{&a, &b, 0.0, 0.0, 1e-10, 0, {0, 0}};
    ASSERT_EQ(Solve_Outline_Intersection(&xa, &xb, 0.4, 0.4), 1);
    double y, z;
    Calc_Geometry_Point(xa, 0, &a, &y, &z);
    EXPECT_NEAR(y, std::sqrt(0.75), 1e-5);
    EXPECT_NEAR(z, 0.5, 1e-5);
    EXPECT_NEAR(xb, std::sqrt(0.75) / 2, 1e-5 / 2);

    // Parallel offset lines never meet: failure, finite parameters.
    Calc_Line_Geometry(0, 0, 10, 0, 0, 1, 1, 0.001, &a);
    Calc_Line_Geometry(0, 3, 10, 3, 0, 1, 1, 0.001, &b);
    m.intersection = DwqbIntersection{&a, &b, -1.0, 1.0, 1e-10, 0, {0, 0}};
    EXPECT_EQ(Solve_Outline_Intersection(&xa, &xb, 0.0, 0.0), 0);
    EXPECT_TRUE(std::isfinite(xa) && std::isfinite(xb));
}

TEST_F(DwqbGeo, RotatedCutThroughTheNode)
{
    DwqbNode* n1 = Add_DWQB_Node(1, 0, 0);
    DwqbNode* n2 = Add_DWQB_Node(2, 10, 0);
    (void)n1;
    DwqbLine* l = line(1, 0, 1, 2, 1.0);
    // A cut direction along the line itself meets no face.
    double x = 0.25;
    testing::internal::CaptureStdout();
    EXPECT_EQ(_Calc_Line_Node_Rot_Outline(n2, &x, l, kPi / 2, -1.0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "_Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten 2, Rot = 1.571, Linie 1\n");
    EXPECT_EQ(x, 0.25);
    // A cut at 0.5 rad through (10, 0) meets z = -0.5 at y = 10 + 0.5 tan 0.5.
    x = 1.0;
    EXPECT_EQ(_Calc_Line_Node_Rot_Outline(n2, &x, l, 0.5, -1.0), 1);
    EXPECT_NEAR(x, 1.0 + 0.5 * std::tan(0.5) / 5.0, 1e-8);
}

TEST_F(DwqbGeo, FreePlateIsTheWallRectangle)
{
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DwqbLine* l = line(1, 0, 1, 2, 1.0);
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    expect_all_finite(l);
    const DwqbOutlinePiece* o = l->outline;
    const Pt corner[10][2] = {
        {{0, 0}, {0, -0.5}},   {{0, -0.5}, {0, -0.5}}, {{0, -0.5}, {10, -0.5}}, {{10, -0.5}, {10, -0.5}},
        {{10, -0.5}, {10, 0}}, {{10, 0}, {10, 0.5}},   {{10, 0.5}, {10, 0.5}},  {{10, 0.5}, {0, 0.5}},
        {{0, 0.5}, {0, 0.5}},  {{0, 0.5}, {0, 0}},
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(o[i].flags & DWQB_PIECE_PRESENT) << i;
        EXPECT_EQ(o[i].flags & 0xFu, uint32_t(i));
        EXPECT_FALSE(o[i].flags & DWQB_PIECE_JOINED) << i;
        EXPECT_NEAR(o[i].y1, corner[i][0].y, 1e-12) << i;
        EXPECT_NEAR(o[i].z1, corner[i][0].z, 1e-12) << i;
        EXPECT_NEAR(o[i].y2, corner[i][1].y, 1e-12) << i;
        EXPECT_NEAR(o[i].z2, corner[i][1].z, 1e-12) << i;
    }
    for (int i : {1, 3, 6, 8})
        EXPECT_EQ(o[i].flags & (DWQB_PIECE_EMPTY | DWQB_PIECE_PRESENT), DWQB_PIECE_EMPTY | DWQB_PIECE_PRESENT);
    EXPECT_EQ(o[2].line, l);
    EXPECT_EQ(o[7].line, l);
    EXPECT_EQ(o[7].x1, 1.0);
    EXPECT_EQ(o[7].x2, -1.0);
    EXPECT_NEAR(shoelace(outline_polygon(l)), 10.0, 1e-12);
}

TEST_F(DwqbGeo, FreePlateWithRoundedCorners)
{
    // r 0.2 at all four corners of a plate of t 1: fillets about (0.2, -0.3),
    // (9.8, -0.3), (9.8, 0.3), (0.2, 0.3), tangent to face and end line.
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DwqbLine* l = line(1, 0, 1, 2, 1.0, 0.0, {0, 0, 0.2, 0.2, 0.2, 0.2});
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    expect_all_finite(l);
    const DwqbOutlinePiece* o = l->outline;
    struct {
        int piece;
        double cy, cz;
        Pt from, to;
    } fillets[] = {
        {1, 0.2, -0.3, {0, -0.3}, {0.2, -0.5}},
        {3, 9.8, -0.3, {9.8, -0.5}, {10, -0.3}},
        {6, 9.8, 0.3, {10, 0.3}, {9.8, 0.5}},
        {8, 0.2, 0.3, {0.2, 0.5}, {0, 0.3}},
    };
    for (const auto& f : fillets) {
        const DwqbOutlinePiece& p = o[f.piece];
        EXPECT_EQ(p.n_seg, 20) << f.piece;
        EXPECT_EQ(p.line, nullptr);
        EXPECT_NEAR(p.y1, f.from.y, 1e-9) << f.piece;
        EXPECT_NEAR(p.z1, f.from.z, 1e-9) << f.piece;
        EXPECT_NEAR(p.y2, f.to.y, 1e-9) << f.piece;
        EXPECT_NEAR(p.z2, f.to.z, 1e-9) << f.piece;
        expect_on_circle(p, f.cy, f.cz, 0.2, 1e-9);
    }
    // The spokes run from the node centres to the fillet ends on the end lines.
    EXPECT_NEAR(o[0].z2, -0.3, 1e-9);
    EXPECT_NEAR(o[4].z1, -0.3, 1e-9);
    EXPECT_NEAR(o[4].y2, 10.0, 1e-12);
    // Area: the rectangle less four corners, each r^2 less the fan of 20
    // chords of a quarter circle.
    const double r = 0.2, fan = 20 * 0.5 * r * r * std::sin(kPi / 40);
    EXPECT_NEAR(shoelace(outline_polygon(l)), 10.0 - 4 * (r * r - fan), 1e-9);

    // Each corner takes its own radius: start left 0.1, start right 0.2, end
    // left 0.3, end right 0.4.
    l->r_start_left = 0.1;
    l->r_start_right = 0.2;
    l->r_end_left = 0.3;
    l->r_end_right = 0.4;
    _Set_Line_Outlines();
    expect_on_circle(o[8], 0.1, 0.4, 0.1, 1e-9);
    expect_on_circle(o[1], 0.2, -0.3, 0.2, 1e-9);
    expect_on_circle(o[6], 9.7, 0.2, 0.3, 1e-9);
    expect_on_circle(o[3], 9.6, -0.1, 0.4, 1e-9);
}

TEST_F(DwqbGeo, RightAngleCornerWithTwoRadii)
{
    // Walls of t 20 meeting at (100, 0). Outer corner between the right faces:
    // radius 5 on line 1 and 7 on line 2 are averaged to 6 about
    // (110 - 6, -10 + 6); the inner corner of the left faces is sharp at (90, 10).
    Add_DWQB_Node(1, 0, 0);
    DwqbNode* n2 = Add_DWQB_Node(2, 100, 0);
    Add_DWQB_Node(3, 100, 100);
    DwqbLine* a = line(1, 0, 1, 2, 20.0, 0.0, {0, 0, 0, 0, 0, 5});
    DwqbLine* b = line(2, 0, 2, 3, 20.0, 0.0, {0, 0, 0, 7, 0, 0});
    link_two(a, b, n2);
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "_Line_Outline(1->2): rad_l = 5.000 != rad_r = 7.000\n");
    expect_all_finite(a);
    expect_all_finite(b);
    expect_on_circle(a->outline[3], 104, -4, 6.0, 1e-9);
    expect_on_circle(b->outline[1], 104, -4, 6.0, 1e-9);
    EXPECT_NEAR(a->outline[3].y1, 104, 1e-9);   // tangent on line 1's face
    EXPECT_NEAR(a->outline[3].z1, -10, 1e-9);
    EXPECT_NEAR(b->outline[1].y2, 110, 1e-9);   // and on line 2's
    EXPECT_NEAR(b->outline[1].z2, -4, 1e-9);
    // Split at the arc's midpoint, which both spokes reach.
    const double my = 104 + 6 / std::sqrt(2.0), mz = -4 - 6 / std::sqrt(2.0);
    EXPECT_NEAR(a->outline[3].y2, my, 1e-9);
    EXPECT_NEAR(a->outline[3].z2, mz, 1e-9);
    EXPECT_NEAR(b->outline[0].y2, my, 1e-9);
    EXPECT_NEAR(b->outline[0].z2, mz, 1e-9);
    EXPECT_EQ(b->outline[0].y1, 100.0);
    EXPECT_EQ(b->outline[0].z1, 0.0);
    for (const DwqbOutlinePiece* p : {&a->outline[6], &b->outline[8]}) {
        EXPECT_EQ(p->flags & DWQB_PIECE_EMPTY, DWQB_PIECE_EMPTY);
        EXPECT_NEAR(p->y1, 90, 1e-9);
        EXPECT_NEAR(p->z1, 10, 1e-9);
    }
    EXPECT_TRUE(a->outline[4].flags & DWQB_PIECE_JOINED);
    EXPECT_TRUE(a->outline[5].flags & DWQB_PIECE_JOINED);
    EXPECT_FALSE(a->outline[0].flags & DWQB_PIECE_JOINED);
    // Both outlines together: the L of 110 x 20 and 20 x 90 less the fillet
    // corner, 36 less the fan of 40 chords over a quarter circle of 6.
    const double area = shoelace(outline_polygon(a)) + shoelace(outline_polygon(b));
    EXPECT_NEAR(area, 4000.0 - (36.0 - 40 * 0.5 * 36 * std::sin(kPi / 80)), 1e-9);
}

TEST_F(DwqbGeo, RotatedFreeEnd)
{
    Add_DWQB_Node(1, 0, 0);
    Add_DWQB_Node(2, 10, 0);
    DwqbLine* l = line(1, 0, 1, 2, 1.0, 0.0, {0, 0.5});
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const double s = 0.5 * std::tan(0.5);
    EXPECT_NEAR(l->outline[3].y1, 10 + s, 1e-8);
    EXPECT_NEAR(l->outline[3].z1, -0.5, 1e-12);
    EXPECT_NEAR(l->outline[6].y1, 10 - s, 1e-8);
    EXPECT_NEAR(l->outline[6].z1, 0.5, 1e-12);
    for (int i : {3, 6}) {   // on the cut through (10, 0) at 0.5 rad
        const DwqbOutlinePiece& p = l->outline[i];
        EXPECT_NEAR((p.y1 - 10) * std::cos(0.5) + p.z1 * std::sin(0.5), 0.0, 1e-8);
    }
    EXPECT_NEAR(shoelace(outline_polygon(l)), 10.0, 1e-8);   // the skew cut keeps the area
}

TEST_F(DwqbGeo, CollinearAndNoOutlineNeighbours)
{
    // Two collinear lines: cut at the node perpendicular to the common
    // direction, no message.
    Add_DWQB_Node(1, 0, 0);
    DwqbNode* n2 = Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Node(3, 20, 0);
    DwqbLine* a = line(1, 0, 1, 2, 1.0, 0.0, {0, 0, 0, 0, 0.3, 0.3});
    DwqbLine* b = line(2, 0, 2, 3, 1.0, 0.0, {0, 0, 0.3, 0.3, 0, 0});
    link_two(a, b, n2);
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(a->outline[3].y1, 10.0, 1e-8);
    EXPECT_NEAR(a->outline[3].z1, -0.5, 1e-12);
    EXPECT_NEAR(b->outline[1].y1, 10.0, 1e-8);
    EXPECT_NEAR(b->outline[8].y1, 10.0, 1e-8);
    EXPECT_NEAR(b->outline[8].z1, 0.5, 1e-12);
    EXPECT_NEAR(shoelace(outline_polygon(a)) + shoelace(outline_polygon(b)), 20.0, 1e-8);

    // The second line without an outline of its own: both get square ends,
    // line 1 finds no neighbour at node 2 and ends free there.
    b->kind = DWQB_NO_OUTLINE;
    a->r_end_right = a->r_end_left = 0.0;
    b->geometry = DwqbLineGeometry{};
    Calc_Line_Geometry(10, 0, 10, 10, 0, 1, 1, 0.001, &b->geometry);
    b->end_node->y = 10;
    b->end_node->z = 10;
    _Set_Line_Outlines();
    EXPECT_NEAR(a->outline[3].y1, 10.0, 1e-12);   // not the corner (10.5, -0.5)
    EXPECT_NEAR(a->outline[3].z1, -0.5, 1e-12);
    EXPECT_NEAR(b->outline[1].y1, 10.5, 1e-12);
    EXPECT_NEAR(b->outline[1].z1, 0.0, 1e-12);
    EXPECT_NEAR(shoelace(outline_polygon(b)), 10.0, 1e-12);
}

TEST_F(DwqbGeo, DegenerateInputKeepsOutlinesFinite)
{
    // Coincident nodes (zero-length lines), a fold-back spoke pair and a
    // line that reverses onto its neighbour.
    Add_DWQB_Node(1, 0, 0);
    DwqbNode* n2 = Add_DWQB_Node(2, 10, 0);
    Add_DWQB_Node(3, 10, 0);
    Add_DWQB_Node(4, 5, 0);
    DwqbLine* a = line(1, 0, 1, 2, 1.0, 0.0, {0.3, 0.3, 0.2, 0.2, 0.2, 0.2});
    DwqbLine* z = line(2, 0, 2, 3, 1.0, 0.0, {0.3, 0.3, 0.2, 0.2, 0.2, 0.2});
    DwqbLine* back = line(3, 0, 2, 4, 1.0, 0.3, {0, 0, 0.1, 0.1, 0.1, 0.1});
    (void)n2;
    testing::internal::CaptureStdout();
    _Set_Line_Outlines();
    link_two(a, back, n2);
    _Set_Line_Outlines();
    testing::internal::GetCapturedStdout();
    for (const DwqbLine* l : {a, z, back})
        expect_all_finite(l);
}

TEST(DwqbClip, FoldedSpokesCollapse)
{
    DwqbOutlinePiece a{}, b{};
    auto set = [](DwqbOutlinePiece& p, double y1, double z1, double y2, double z2) {
        p.y1 = y1;
        p.z1 = z1;
        p.y2 = y2;
        p.z2 = z2;
    };
    // Seen from (0, 0) the corner (10, 0): a from (10.5, -0.5), b to (9.5,
    // 0.5) turn the same way: unchanged.
    set(a, 10.5, -0.5, 10, 0);
    set(b, 10, 0, 9.5, 0.5);
    Clip_DWQB_Outline_Corner(&a, &b, 0, 0);
    EXPECT_EQ(a.y2, 10.0);
    EXPECT_EQ(b.y1, 10.0);
    // a starts on the other side (9, 1): a collapses onto its start.
    set(a, 9, 1, 10, 0);
    set(b, 10, 0, 9.5, 0.5);
    Clip_DWQB_Outline_Corner(&a, &b, 0, 0);
    EXPECT_EQ(a.y2, 9.0);
    EXPECT_EQ(a.z2, 1.0);
    EXPECT_EQ(b.y1, 9.0);
    EXPECT_EQ(b.z1, 1.0);
    // b ends on the wrong side (9, -1): b collapses onto its end.
    set(a, 10.5, -0.5, 10, 0);
    set(b, 10, 0, 9, -1);
    Clip_DWQB_Outline_Corner(&a, &b, 0, 0);
    EXPECT_EQ(a.y2, 9.0);
    EXPECT_EQ(a.z2, -1.0);
    EXPECT_EQ(b.y1, 9.0);
    EXPECT_EQ(b.z1, -1.0);
    Clip_DWQB_Outline_Corner(nullptr, &b, 0, 0);
}

} // namespace
