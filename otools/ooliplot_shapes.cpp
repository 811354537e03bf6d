// Drawing primitives of the graphics writer: lines, polylines, polygons,
// rectangles, arrows, bands, areas with holes, and the curved shapes (arcs,
// circles, rings, sectors, slots) approximated at fixed angular steps.
#include "otools/ooliplot.h"

#include "base/numtools.h"
#include "otools/outtools.h"
#include "otools/planegeo.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace {

const double kPi = 3.14159265358979323846;
const double kStep32 = kPi / 32;  // 0.09817477042468103
const double kStep16 = kPi / 16;  // 0.19634954084936207

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

bool finite_all(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Null arrays are refused even for a count of 0, while a count of 0 or less with real arrays
// answers true, so the callers test the count themselves.
bool finite_points(int32_t n, const double* x, const double* y)
{
    if (!x || !y) return false;
    for (int32_t i = 0; i < n; ++i)
        if (!finite(x[i], y[i])) return false;
    return true;
}

void rotate(int32_t n, double* x, double* y, double angle)
{
    // Rotation in place about the origin. The callers turn back by the opposite angle after
    // writing, so the caller's arrays return to their values up to rounding; at angle 0 the arrays
    // are not touched at all and stay exact.
    if (angle != 0.0) otools::Transform_Points(x, y, n, 0.0, 0.0, angle, 1.0);
}

// Bounds by the smallest and largest x and y of the points.
void extend_by_extremes(int32_t n, const double* x, const double* y)
{
    // The two corners passed on may mix the x of one point with the y of another, which is enough
    // for a bounding box. The count has to be at least 1, and the points must still be unrotated,
    // because the other shapes also report their bounds before rotation.
    Extend_Plot_Bounds(x[Index_Of_Extreme(n, x, 0)], y[Index_Of_Extreme(n, y, 0)]);
    Extend_Plot_Bounds(x[Index_Of_Extreme(n, x, 1)], y[Index_Of_Extreme(n, y, 1)]);
}

// " 18 n" and the already rotated points, then " " and the line end.
void write_polygon(int32_t n, const double* x, const double* y)
{
    const PlotState& s = Plot_State();
    Dad_Printf(s.document, " 18 %d", n);
    // World coordinates become paper coordinates at the moment of writing, so the arrays stay in
    // world units and can be reused for the plan.
    for (int32_t i = 0; i < n; ++i) Dad_Printf(s.document, " %lf %lf", x[i] * s.sx, y[i] * s.sy);
    Dad_Printf(s.document, " \n");
}

// " 18 32" with the circle about the rotated centre, then the line end;
// radius_y_paper is the paper radius in y.
void write_circle32(double cx, double cy, double r, double radius_y_paper)
{
    // The x radius is scaled here with sx, but the y radius arrives already in paper units. That
    // lets the caller choose: r * sy follows the drawing's scales, r * sx gives a round circle on
    // paper even when sx and sy differ.
    const PlotState& s = Plot_State();
    Dad_Printf(s.document, " 18 %d", 32);
    // The 32 points stand 11.25 degrees apart, from 0 to 348.75 degrees. The first point is not
    // repeated at the end, so the count written before must stay equal to the number of loop
    // passes.
    for (int k = 0; k < 32; ++k) {
        const double t = k * kStep16;
        Dad_Printf(s.document, " %lf %lf", (cx + r * std::cos(t)) * s.sx, cy * s.sy + radius_y_paper * std::sin(t));
    }
    Dad_Printf(s.document, "\n");
}

// The two half-circle arcs of a circle about the rotated centre (plan y of
// the centre mirrored first).
void plan_circle_ring(double cx, double cy, double r)
{
    const double my = Plan_Y(cy);
    // The ring needs just two points, the top and bottom of the circle; each of its two segments
    // is a half circle of radius r between them. Since the centre is already mirrored, the radius
    // is added after the mirroring.
    const double x[2] = {cx, cx}, y[2] = {my + r, my - r};
    Write_Plan_Ring(2, x, y, PlanSegment::Arc, PlanSegment::Arc, r, false);
}

// Ordered, rotated corners of a filled rectangle (before any plan mirror).
struct Corners {
    double x1, y1, x2, y2;
};

Corners filled_rectangle_corners(double x1, double y1, double x2, double y2)
{
    const PlotState& s = Plot_State();
    // The bounds take the corners as given; the rotation follows. Only these two opposite corners
    // are rotated, and the result is the axis-parallel rectangle they span.
    Extend_Plot_Bounds(x1, y1);
    Extend_Plot_Bounds(x2, y2);
    Rotate_Plot_Point(&x1, &y1);
    Rotate_Plot_Point(&x2, &y2);
    const double xlo = std::fmin(x1, x2), xhi = std::fmax(x1, x2);
    const double ylo = std::fmin(y1, y2), yhi = std::fmax(y1, y2);
    Corners c;
    // The order of the corners follows the window. For (1, 2) and (5, 4) the usual window gives x1
    // = 1 and x2 = 5; with an x_direction other than 1 it is x1 = 5 and x2 = 1. In the same way
    // mirror mode 2 puts the larger y first.
    c.x1 = s.x_direction == 1 ? xlo : xhi;
    c.x2 = s.x_direction == 1 ? xhi : xlo;
    c.y1 = s.mirror_mode == 2 ? yhi : ylo;
    c.y2 = s.mirror_mode == 2 ? ylo : yhi;
    return c;
}

void write_rectangle_command(double x1, double y1, double x2, double y2)
{
    const PlotState& s = Plot_State();
    // The command takes the second y before the first: x1, y2, x2, y1. Callers pass the corners in
    // the order of Corners and leave the exchange to this line.
    Dad_Printf(s.document, " 24  %lf %lf %lf %lf\n", x1 * s.sx, y2 * s.sy, x2 * s.sx, y1 * s.sy);
}

// Outer ring of a filled rectangle in the plan: plain segments from (X1, Y1),
// (X1, Y2), (X2, Y2), the last from (X2, Y1) with four decimals.
void plan_rectangle_ring(const Corners& c)
{
    const double x[4] = {c.x1, c.x1, c.x2, c.x2}, y[4] = {c.y1, c.y2, c.y2, c.y1};
    Write_Plan_Ring(4, x, y, PlanSegment::Plain, PlanSegment::FourDecimals, 0.0, true);
}

// Start and end angle of an arc in radians: the start brought into [0, 2pi),
// the end not below it.
void normalise_angles(double start, double sweep, double* a0, double* a1)
{
    const double two_pi = 2 * kPi;
    // A start of -90 with a sweep of 180 gives a = -pi/2 and b = pi/2. The loop lifts a to 3pi/2,
    // then b is lifted to 5pi/2, so the arc still covers 180 degrees. A negative sweep becomes the
    // arc that runs on in the positive direction: start 90 and sweep -90 end at 360 degrees.
    double a = start * kPi / 180;
    double b = a + sweep * kPi / 180;
    if (a < -2 * two_pi) a = std::fmod(a, two_pi);  // far turns: the loop below stays short
    if (a < 0) {
        double before;
        // The loop tests the value from before the addition. From -7 the first pass gives -0.717,
        // and because -7 lies below -2pi a second pass follows and gives 5.566; from -4 one pass
        // is enough.
        do {
            before = a;
            a += two_pi;
        } while (before < -two_pi);
    }
    // An end far below the start is first brought to within one turn below it, at the same
    // direction, so that the following loop needs few passes. This has to come after the start has
    // its final value.
    if (b < a - 2 * two_pi) b = a - std::fmod(a - b, two_pi);
    while (b < a) b += two_pi;
    *a0 = a;
    *a1 = b;
}

// Chords of an arc through the grid of multiples of the step; line(P, Q)
// draws one chord between points given relative to the centre.
template <typename Line>
void arc_chords(double r, double sweep, double a0, double a1, Line line)
{
    // Arcs of up to 180 degrees get chords of 5.625 degrees, larger ones 11.25 degrees. The test
    // uses the sweep as the caller gave it, so a negative sweep takes the fine step even when the
    // arc drawn is long.
    const double step = sweep <= 180 ? kStep32 : kStep16;
    // (px, py) is the end of the chord drawn last. It starts at the exact start angle, which in
    // general lies between two multiples of the step.
    double px = r * std::cos(a0), py = r * std::sin(a0);
    for (int k = 0;; ++k) {
        const double t = k * step;
        // Two full turns bound the loop, since a start below one turn plus a sweep of up to one
        // turn stays below 4pi.
        if (t >= 4 * kPi) break;
        // The start itself is left out, which avoids a first chord of length zero. For start 10
        // and sweep 20 the grid angles used are 11.25, 16.875, 22.5 and 28.125 degrees, and with
        // the last chord to 30 degrees this makes five chords.
        if (a0 < t && t <= a1) {
            const double qx = r * std::cos(t), qy = r * std::sin(t);
            line(px, py, qx, qy);
            px = qx;
            py = qy;
        }
        // The difference is rounded to five decimals so that a grid angle that misses the end by
        // rounding alone still ends the loop.
        if (Round_Decimals(t - a1, 5) >= 0) break;
    }
    // The last chord runs to the exact end angle. When the end lies on the grid this chord has
    // practically no length.
    line(px, py, r * std::cos(a1), r * std::sin(a1));
}

bool arc_input_ok(double cx, double cy, double d, double start, double sweep)
{
    return finite_all({cx, cy, d, start, sweep});
}

}  // namespace

// ---- Lines, polygons and rectangles --------------------------------------------------

void Plot_Line(double x1, double y1, double x2, double y2)
{
    if (!finite_all({x1, y1, x2, y2})) return;
    const PlotState& s = Plot_State();
    // The bounds get the unrotated points, so this has to stay before the rotation, which
    // overwrites the parameters.
    Extend_Plot_Bounds(x1, y1);
    Extend_Plot_Bounds(x2, y2);
    Rotate_Plot_Point(&x1, &y1);
    Rotate_Plot_Point(&x2, &y2);
    Dad_Printf(s.document, " 1  %lf %lf %lf %lf\n", x1 * s.sx, y1 * s.sy, x2 * s.sx, y2 * s.sy);
    // The plan line takes the rotated world coordinates without the paper scales; only its y
    // passes through Plan_Y.
    Write_Plan_Line(x1, Plan_Y(y1), x2, Plan_Y(y2));
}

void Plot_Line_Offset(double dx1, double dy1, double dx2, double dy2, double ox, double oy)
{
    if (!finite_all({dx1, dy1, dx2, dy2, ox, oy})) return;
    const PlotState& s = Plot_State();
    Extend_Plot_Bounds(ox + dx1, oy + dy1);
    Extend_Plot_Bounds(ox + dx2, oy + dy2);
    // The relative points and the offset are rotated separately and added afterwards. That gives
    // the same point as rotating the sum, because a rotation about the origin is linear.
    Rotate_Plot_Point(&dx1, &dy1);
    Rotate_Plot_Point(&dx2, &dy2);
    Rotate_Plot_Point(&ox, &oy);
    Dad_Printf(s.document, " 1  %lf %lf %lf %lf\n", (dx1 + ox) * s.sx, (dy1 + oy) * s.sy, (dx2 + ox) * s.sx,
               (dy2 + oy) * s.sy);
}

void Plot_Polyline(int32_t n, const double* x, const double* y)
{
    // The sign of n carries the closing: n = 3 draws two lines and the closing one, n = -3 only
    // the two lines.
    const bool closed = n >= 0;
    // The count is widened before it is negated, because the smallest 32-bit value has no positive
    // counterpart in 32 bits.
    const int64_t m = n < 0 ? -static_cast<int64_t>(n) : n;
    if (m < 2 || !x || !y) return;
    // Plot_Line does its own check for finite values, so a bad point drops the lines that touch it
    // and the others are still drawn.
    for (int64_t i = 0; i + 1 < m; ++i) Plot_Line(x[i], y[i], x[i + 1], y[i + 1]);
    if (closed) Plot_Line(x[0], y[0], x[m - 1], y[m - 1]);
}

void Plot_Polygon(int32_t n, double* x, double* y)
{
    if (n < 1 || !finite_points(n, x, y)) return;
    const double phi = Plot_State().phi;
    // The order matters: bounds from the unrotated points, rotation, document and plan from the
    // rotated ones, then the rotation back. The arrays belong to the caller, who may use them
    // again, as Plot_Band does for its outline.
    extend_by_extremes(n, x, y);
    rotate(n, x, y, phi);
    write_polygon(n, x, y);
    if (Plan_Areas()) {
        Write_Plan_Area(0);
        Write_Plan_Ring(n, x, y, PlanSegment::Polygon, PlanSegment::Polygon, 0.0, true);
    }
    rotate(n, x, y, -phi);
}

void Plot_Triangle(double* x, double* y) { Plot_Polygon(3, x, y); }
void Plot_Quad(double* x, double* y) { Plot_Polygon(4, x, y); }

void Plot_Polygon_If_Filled(int32_t n, double* x, double* y)
{
    if (Plot_State().fill) Plot_Polygon(n, x, y);
}

void Plot_Rectangle(double x1, double y1, double x2, double y2)
{
    // Four separate lines, whose end points are rotated in Plot_Line, so the outline follows the
    // block's angle.
    Plot_Line(x1, y1, x1, y2);
    Plot_Line(x1, y2, x2, y2);
    Plot_Line(x2, y2, x2, y1);
    Plot_Line(x2, y1, x1, y1);
}

void Plot_Rectangle_Centred(double cx, double cy, double w, double h)
{
    Plot_Rectangle(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void Plot_Filled_Rectangle(double x1, double y1, double x2, double y2)
{
    if (!finite_all({x1, y1, x2, y2})) return;
    const Corners c = filled_rectangle_corners(x1, y1, x2, y2);
    write_rectangle_command(c.x1, c.y1, c.x2, c.y2);
    if (Plan_Areas()) {
        Write_Plan_Area(0);
        plan_rectangle_ring(c);
    }
}

void Plot_Filled_Rectangle_Centred(double cx, double cy, double w, double h)
{
    Plot_Filled_Rectangle(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void Plot_Filled_Rectangle_With_Hole(double x1, double y1, double x2, double y2, double hx1, double hy1,
                                     double hx2, double hy2)
{
    if (!finite_all({x1, y1, x2, y2, hx1, hy1, hx2, hy2})) return;
    const PlotState& s = Plot_State();
    const Corners c = filled_rectangle_corners(x1, y1, x2, y2);
    write_rectangle_command(c.x1, c.y1, c.x2, c.y2);
    // This command separates the outer shape from what is cut out of it, and it is written even
    // when the hole is then rejected.
    Dad_Printf(s.document, " 20  0\n");
    Rotate_Plot_Point(&hx1, &hy1);
    Rotate_Plot_Point(&hx2, &hy2);
    // Rotation can exchange the two corners, so they are put in increasing order before the
    // comparison with the outer rectangle.
    if (hx1 > hx2) std::swap(hx1, hx2);
    if (hy1 > hy2) std::swap(hy1, hy2);
    // Compared with the outer corners in their written order: only a window
    // with both axes running the usual way gets the hole.
    const bool hole = hx1 > c.x1 && hx2 < c.x2 && hy1 > c.y1 && hy2 < c.y2;
    // The comparison above is strict: in an outer range of 0 to 10 a hole from 2 to 4 is accepted,
    // one that starts at 0 is not.
    if (hole) write_rectangle_command(hx1, hy1, hx2, hy2);
    if (Plan_Areas()) {
        // The number announced here has to match the inner rings that follow, so it depends on the
        // same flag as the ring below.
        Write_Plan_Area(hole ? 1 : 0);
        plan_rectangle_ring(c);
        if (hole) {
            const double x[4] = {hx1, hx1, hx2, hx2}, y[4] = {hy1, hy2, hy2, hy1};
            Write_Plan_Ring(4, x, y, PlanSegment::Plain, PlanSegment::Plain, 0.0, true);
        }
    }
}

void Plot_Arrow(double x1, double y1, double x2, double y2, double head_length, double head_width)
{
    if (!finite_all({x1, y1, x2, y2, head_length, head_width})) return;
    // The arrow is built with its tip at the origin and its tail at -length on the x axis. The
    // half turn added to the direction makes that negative axis run towards P2, so the tip lands
    // on P1.
    const double a = std::atan2(y2 - y1, x2 - x1) + kPi;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // For an arrow from (0, 0) to (10, 0) with head length 2 and width 1 the tail goes to (10, 0)
    // and the head corners go to (2, 0.5) and (2, -0.5).
    double x[4] = {0, -length, -head_length, -head_length};
    double y[4] = {0, 0, -head_width / 2, head_width / 2};
    otools::Transform_Points_Inverse(x, y, 4, x1, y1, a, 1.0);
    Begin_Plot_Group();
    Plot_Line(x[0], y[0], x[1], y[1]);
    Plot_Line(x[0], y[0], x[2], y[2]);
    Plot_Line(x[0], y[0], x[3], y[3]);
    End_Plot_Group();
}

void Plot_Band(double x1, double y1, double x2, double y2, double width, int32_t outline)
{
    if (!finite_all({x1, y1, x2, y2, width})) return;
    const double a = otools::Line_Angle_Positive(x1, y1, x2, y2);
    // The axis is listed there and back, so that points 0 and 1 become one long side and points 2
    // and 3 the other. In the frame of the axis the width is then a plain shift in y: from (0, 0)
    // to (10, 0) with width 2 the corners are (0, -1), (10, -1), (10, 1) and (0, 1).
    double x[4] = {x1, x2, x2, x1}, y[4] = {y1, y2, y2, y1};
    otools::Transform_Points(x, y, 4, x1, y1, a, 1.0);
    y[0] -= width / 2;
    y[1] -= width / 2;
    y[2] += width / 2;
    y[3] += width / 2;
    otools::Transform_Points_Inverse(x, y, 4, x1, y1, a, 1.0);
    // The filling depends on the fill switch and the outline on the argument, independently of
    // each other. The outline comes second so that the filling does not cover it.
    if (Plot_State().fill) Plot_Quad(x, y);
    if (outline) Plot_Polyline(4, x, y);
}

void Plot_Area_With_Holes(int32_t n, double* x, double* y, int32_t holes, const int32_t* hole_counts,
                          double* hole_x, double* hole_y, int32_t circles, const double* circle_x,
                          const double* circle_y, const double* circle_area)
{
    // All input is checked before the first output, so that bad input leaves no half-written area
    // in the document.
    if (n < 1 || holes < 0 || circles < 0 || !finite_points(n, x, y)) return;
    // The sum is kept in 64 bits because many valid counts together can exceed the 32-bit range
    // that the point check takes.
    int64_t hole_points = 0;
    if (holes > 0) {
        if (!hole_counts) return;
        for (int32_t h = 0; h < holes; ++h) {
            if (hole_counts[h] < 1) return;
            hole_points += hole_counts[h];
        }
        if (hole_points > INT32_MAX || !finite_points(static_cast<int32_t>(hole_points), hole_x, hole_y)) return;
    }
    if (circles > 0) {
        if (!finite_points(circles, circle_x, circle_y) || !circle_area) return;
        // A negative area would give no real radius further down.
        for (int32_t k = 0; k < circles; ++k)
            if (!std::isfinite(circle_area[k]) || circle_area[k] < 0) return;
    }
    const PlotState& s = Plot_State();
    const double phi = s.phi;
    extend_by_extremes(n, x, y);
    rotate(n, x, y, phi);
    write_polygon(n, x, y);
    const bool plan = Plan_Areas();
    if (plan) {
        // Holes and circles are both inner rings of the plan area, so their sum is announced
        // before the outer ring, and the two loops below write exactly that many.
        Write_Plan_Area(holes + circles);
        Write_Plan_Ring(n, x, y, PlanSegment::Plain, PlanSegment::Plain, 0.0, true);
    }
    rotate(n, x, y, -phi);
    Dad_Printf(s.document, " 20  0\n");

    // The points of all holes lie one hole after the other in the two arrays. The pointers move on
    // by the size of the hole just written, after its points have been turned back.
    double* hx = hole_x;
    double* hy = hole_y;
    for (int32_t h = 0; h < holes; ++h) {
        const int32_t m = hole_counts[h];
        rotate(m, hx, hy, phi);
        write_polygon(m, hx, hy);
        if (plan) Write_Plan_Ring(m, hx, hy, PlanSegment::Plain, PlanSegment::Plain, 0.0, true);
        rotate(m, hx, hy, -phi);
        hx += m;
        hy += m;
    }
    for (int32_t k = 0; k < circles; ++k) {
        // Circles come by their area, so an area of pi gives radius 1 and an area of 0 a circle
        // shrunk to its centre.
        const double r = std::sqrt(circle_area[k] / kPi);
        double cx = circle_x[k], cy = circle_y[k];
        Rotate_Plot_Point(&cx, &cy);
        write_circle32(cx, cy, r, r * s.sy);
        if (plan) plan_circle_ring(cx, cy, r);
    }
}

// ---- Circles, arcs, sectors, rings and slots ---------------------------------------------

void Plot_Arc(double cx, double cy, double d, double start, double sweep)
{
    if (!arc_input_ok(cx, cy, d, start, sweep)) return;
    double a0, a1;
    normalise_angles(start, sweep, &a0, &a1);
    // The group keeps the chords of one arc together in the plan. It is opened after the input
    // check, so the early return cannot leave it open.
    if (Plan_Open()) Open_Plan_Group();
    // The chords come relative to the centre; Plot_Line takes the sums and does the bounds, the
    // rotation and the plan output.
    arc_chords(d / 2, sweep, a0, a1, [&](double px, double py, double qx, double qy) {
        Plot_Line(cx + px, cy + py, cx + qx, cy + qy);
    });
    if (Plan_Open()) Close_Plan_Group();
}

void Plot_Arc_Offset(double cx, double cy, double d, double start, double sweep)
{
    if (!arc_input_ok(cx, cy, d, start, sweep)) return;
    double a0, a1;
    normalise_angles(start, sweep, &a0, &a1);
    if (Plan_Open()) Open_Plan_Group();
    arc_chords(d / 2, sweep, a0, a1,
               [&](double px, double py, double qx, double qy) { Plot_Line_Offset(px, py, qx, qy, cx, cy); });
    if (Plan_Open()) Close_Plan_Group();
}

namespace {

void filled_circle(double cx, double cy, double d, bool uniform)
{
    if (!finite_all({cx, cy, d})) return;
    const PlotState& s = Plot_State();
    const double r = d / 2;
    Extend_Plot_Bounds(cx - d, cy - d);
    Extend_Plot_Bounds(cx + d, cy + d);
    Rotate_Plot_Point(&cx, &cy);
    // The uniform variant scales the y radius with sx as well, which keeps the circle round on
    // paper when the two scales differ. The plan ring below uses the plain radius in both cases.
    write_circle32(cx, cy, r, r * (uniform ? s.sx : s.sy));
    if (Plan_Areas()) {
        Open_Plan_Group();
        Write_Plan_Area(0);
        plan_circle_ring(cx, cy, r);
        Close_Plan_Group();
    }
}

}  // namespace

void Plot_Filled_Circle(double cx, double cy, double d) { filled_circle(cx, cy, d, false); }

void Plot_Filled_Circle_Uniform(double cx, double cy, double d) { filled_circle(cx, cy, d, true); }

void Plot_Filled_Ring(double cx, double cy, double outer_d, double inner_d)
{
    if (!finite_all({cx, cy, outer_d, inner_d})) return;
    const PlotState& s = Plot_State();
    const double r1 = outer_d / 2, r2 = inner_d / 2;
    Extend_Plot_Bounds(cx - outer_d, cy - outer_d);
    Extend_Plot_Bounds(cx + outer_d, cy + outer_d);
    Rotate_Plot_Point(&cx, &cy);
    // The ring is one polygon of 2 x 33 points. Both circles repeat their first point at 360
    // degrees, so the step from the outer to the inner circle and the closing edge back run along
    // the same cut at angle 0.
    Dad_Printf(s.document, " 18 %d", 66);
    for (double r : {r1, r2})
        for (int k = 0; k <= 32; ++k) {
            const double t = k * kStep16;
            Dad_Printf(s.document, " %lf %lf", (cx + r * std::cos(t)) * s.sx, (cy + r * std::sin(t)) * s.sy);
        }
    Dad_Printf(s.document, "\n");
    if (Plan_Areas()) {
        Open_Plan_Group();
        Write_Plan_Area(1);
        plan_circle_ring(cx, cy, r1);
        plan_circle_ring(cx, cy, r2);
        Close_Plan_Group();
    }
}

void Plot_Filled_Sector(double cx, double cy, double d, double start, double sweep)
{
    if (!arc_input_ok(cx, cy, d, start, sweep)) return;
    const PlotState& s = Plot_State();
    const double r = d / 2;
    Extend_Plot_Bounds(cx - d, cy - d);
    Extend_Plot_Bounds(cx + d, cy + d);
    double a0, a1;
    normalise_angles(start, sweep, &a0, &a1);
    // The count has to be written ahead of the points, so the grid angles are collected first. The
    // loop makes at most 64 passes and adds at most one angle in each, which is the size of the
    // array.
    double grid[64];
    int32_t count = 0;
    // The loop starts at 1 because angle 0 cannot lie behind a start that is itself at least 0.
    for (int k = 1; k <= 64; ++k) {
        const double t = k * kStep16;
        if (a0 < t && t <= a1) grid[count++] = t;
        if (Round_Decimals(t - a1, 5) >= 0) break;
    }
    if (Plan_Open()) Open_Plan_Group();
    // The three extra points are the centre, the exact start and the exact end. Start 0 and sweep
    // 100 collect the eight angles from 11.25 to 90 degrees, so 11 points are written.
    Dad_Printf(s.document, " 18 %d", count + 3);
    Dad_Printf(s.document, " %lf %lf", cx * s.sx, cy * s.sy);
    auto point = [&](double t) {
        Dad_Printf(s.document, " %lf %lf", (cx + r * std::cos(t)) * s.sx, (cy + r * std::sin(t)) * s.sy);
    };
    point(a0);
    for (int32_t i = 0; i < count; ++i) point(grid[i]);
    point(a1);
    Dad_Printf(s.document, "\n");
    if (Plan_Open()) Close_Plan_Group();
}

void Plot_Filled_Slot(double cx, double cy, double w, double h)
{
    if (!finite_all({cx, cy, w, h})) return;
    const PlotState& s = Plot_State();
    const bool wide = w > h;
    // The round ends take half of the shorter side as their radius.
    const double r = wide ? h / 2 : w / 2;
    const double xl = cx - w / 2 + r, xr = cx + w / 2 - r;
    Extend_Plot_Bounds(xl, cy - h / 2);
    Extend_Plot_Bounds(xr, cy + h / 2);
    auto point = [&](double x, double y) { Dad_Printf(s.document, " %lf %lf", x * s.sx, y * s.sy); };
    // Both branches write 16 points of one end, one corner, 16 points of the other end and one
    // corner, together 34. A change to the steps has to change this number too.
    Dad_Printf(s.document, " 18 %d", 34);
    if (wide) {
        for (int k = 0; k < 16; ++k) {
            const double t = kPi / 2 + k * kStep16;
            point(xl + r * std::cos(t), cy + r * std::sin(t));
        }
        point(xr, cy - h / 2);
        for (int k = 0; k < 16; ++k) {
            const double t = 3 * kPi / 2 + k * kStep16;
            point(xr + r * std::cos(t), cy + r * std::sin(t));
        }
        point(xl, cy + h / 2);
    } else {
        for (int k = 0; k < 16; ++k) {
            const double t = k * kStep16;
            point(cx + r * std::cos(t), cy + h / 2 + r * std::sin(t));
        }
        point(cx - w / 2, cy + h / 2);
        for (int k = 0; k < 16; ++k) {
            const double t = kPi + k * kStep16;
            point(cx + r * std::cos(t), cy - h / 2 + r * std::sin(t));
        }
        point(cx + w / 2, cy - h / 2);
    }
    Dad_Printf(s.document, "\n");
}

void Plot_Slot(double cx, double cy, double w, double h)
{
    if (!finite_all({cx, cy, w, h})) return;
    // Written unrotated like the filled slot: the lines are drawn at phi 0.
    PlotState& s = Plot_State();
    // The angle belongs to the shared plot state, so it is kept here and put back at the end. A
    // return in between would leave the following shapes unrotated.
    const double phi = s.phi;
    s.phi = 0.0;
    // The pen position: the helper below draws from it to the next point and then moves it there.
    double px = 0, py = 0;
    auto to = [&](double x, double y) {
        Plot_Line(px, py, x, y);
        px = x;
        py = y;
    };
    // Chords of a semicircle about (ax, ay) from angle t0, starting at (px, py).
    auto semicircle = [&](double ax, double ay, double r, double t0, int first) {
        // With first = 1 the pen must already stand at the start of the semicircle. With first = 0
        // a line is drawn to that start as well, which joins it to whatever came before.
        for (int k = first; k <= 16; ++k) {
            const double t = t0 + k * kStep16;
            to(ax + r * std::cos(t), ay + r * std::sin(t));
        }
    };
    if (w > h) {
        const double r = h / 2, xl = cx - w / 2 + r, xr = cx + w / 2 - r;
        Plot_Line(xl, cy + h / 2, xr, cy + h / 2);
        Plot_Line(xr, cy - h / 2, xl, cy - h / 2);
        // The straight sides are drawn on their own in this branch, so the pen is placed at the
        // start of the curve without drawing.
        px = xl + r * std::cos(kPi / 2);
        py = cy + r * std::sin(kPi / 2);
        semicircle(xl, cy, r, kPi / 2, 1);
        px = xr + r * std::cos(3 * kPi / 2);
        py = cy + r * std::sin(3 * kPi / 2);
        semicircle(xr, cy, r, 3 * kPi / 2, 1);
    } else {
        const double r = w / 2;
        px = cx + r;
        py = cy + h / 2;
        semicircle(cx, cy + h / 2, r, 0.0, 1);
        to(cx - w / 2, cy + h / 2);
        // Starting at 0 draws the straight left side from the upper end down to the lower
        // semicircle. The two calls after it finish the lower curve and draw the right side back
        // to the starting point.
        semicircle(cx, cy - h / 2, r, kPi, 0);
        to(cx + w / 2, cy - h / 2);
        to(cx + w / 2, cy + h / 2);
    }
    s.phi = phi;
}
