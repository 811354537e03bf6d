// Plane geometry: polygon orientation, point transforms, angles, point sets,
// the primitives on lines, segments and circles, and whole polygons:
// intersections, containment, overlap, clipping, section properties,
// offsets and clean-up. Results that can grow are grown as points come.
#include "otools/planegeo.h"

#include "base/numtools.h"
#include "base/trackmem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace otools {

namespace {

const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
// The limit is an absolute length in coordinate units, not an angle, so a very short segment of
// whatever slope also counts as vertical.
const double kVertical = 1e-5;   // x difference of a vertical line
const double kParallel = 1e-5;   // slope difference of parallel lines
const double kSteep = 1e100;     // slope of a vertical line

bool vertical(double x1, double x2) { return -kVertical < x2 - x1 && x2 - x1 < kVertical; }

// The rounding gives the comparison its margin: with k = 5 a value of 0.000004 becomes 0 and
// passes, 0.00002 does not.
bool at_most_0(double v, int32_t k) { return Round_Decimals(v, k) <= 0; }
bool equal_at(double a, double b, int32_t k) { return Round_Decimals(std::fabs(a - b), k) == 0; }
// p in the closed range between a and b, with the margin of k decimals.
bool between(double p, double a, double b, int32_t k)
{
    // Both orders of the ends are tried, so callers need not sort a and b.
    return (at_most_0(a - p, k) && at_most_0(p - b, k)) || (at_most_0(b - p, k) && at_most_0(p - a, k));
}

// Cosine and sine of the direction P1 -> P2; vertical directions take the
// stored values of cos and sin at pi/2 and 3pi/2.
struct Dir {
    // Together a unit vector; along, across and back use it as the axis of a turned coordinate
    // system.
    double c, s;
};
// The vertical case avoids dividing by an x difference near 0. Two equal points fall into it as
// well and get the downward direction, because y2 > y1 is false.
Dir direction(double x1, double y1, double x2, double y2)
{
    if (vertical(x1, x2)) {
        if (y2 > y1) return {6.123233995736766e-17, 1.0};
        return {-1.8369701987210297e-16, -1.0};
    }
    double a = Line_Angle(x1, y1, x2, y2);
    return {std::cos(a), std::sin(a)};
}
// Coordinates in the system turned to d: along is the distance in the direction, across the
// distance to its left. For the upward direction (0, 1) the point (2, 3) has along 3 and across
// -2. The function back undoes the pair.
double along(const Dir& d, double x, double y) { return x * d.c + y * d.s; }
double across(const Dir& d, double x, double y) { return y * d.c - x * d.s; }
void back(const Dir& d, double u, double v, double* x, double* y)
{
    *x = u * d.c - v * d.s;
    *y = u * d.s + v * d.c;
}

// Slope form of a line.
struct Slope {
    double m, b;
    bool vert;
};
Slope slope(double x1, double y1, double x2, double y2)
{
    if (vertical(x2, x1)) return {kSteep, y1 - x1 * kSteep, true};
    double m = (y2 - y1) / (x2 - x1);
    return {m, y1 - x1 * m, false};
}
// Slopes are compared, not angles: 1 and 1.000005 are parallel. Two vertical lines match by their
// flags, and a vertical line against an ordinary one fails because of the huge slope.
bool parallel(const Slope& a, const Slope& b)
{
    return (a.vert && b.vert) || (-kParallel < a.m - b.m && a.m - b.m < kParallel);
}
// Callers must rule out parallel lines first, since the last branch divides by the slope
// difference. The arguments ax1 and bx1 matter just for vertical lines. Example: y = x and y = 4 -
// x give x = (4 - 0) / (1 + 1) = 2 and y = 2.
void cross_point(const Slope& a, double ax1, const Slope& b, double bx1, double* px, double* py)
{
    if (a.vert) {
        *px = ax1;
        *py = b.m * ax1 + b.b;
    } else if (b.vert) {
        *px = bx1;
        *py = a.m * bx1 + a.b;
    } else {
        *px = (b.b - a.b) / (a.m - b.m);
        *py = a.m * *px + a.b;
    }
}

// Length of the segment a ray stands for: 1000 times the largest of 1000 and
// the coordinates (as they are, not their magnitudes).
double ray_length(std::initializer_list<double> coordinates)
{
    // The start value gives small drawings a ray of 1,000,000; a largest coordinate of 5000 gives
    // 5,000,000.
    double m = 1000.0;
    for (double v : coordinates) m = std::max(m, v);
    return 1000.0 * m;
}

// a raised by the turn while it is below 0 at k decimals; a far negative
// value first comes into the last turns so the loop stays short.
double lift(double a, double turn, int32_t k)
{
    // Minus infinity would stay negative after each added turn and never leave the loop below.
    if (!std::isfinite(a)) return a;
    // With a turn of 360, -100000 first becomes -280, and a single addition then gives 80.
    if (a < -100.0 * turn) a = std::fmod(a, turn);
    while (Round_Decimals(a, k) < 0) a += turn;
    // Values of 0 and above are not reduced, so 725 stays 725. A value that rounds to 0, such as
    // -0.0001 at 3 decimals, keeps its small negative part.
    return a;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Values outside the 32-bit range are
// held at its ends before the cast, because converting them would be undefined.
int32_t to_pixel(double v)
{
    if (std::isnan(v)) return 0;
    double r = v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
    if (r >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (r <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

}  // namespace

// ---- Orientation and transforms -----------------------------------------------

void Polygon_Area_Oriented(int32_t n, double* x, double* y, int32_t flag)
{
    if (n <= 0 || !x || !y) return;
    double area = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t j = i + 1 < n ? i + 1 : 0;
        // Shoelace sum with the closing edge included. The unit square (0,0), (1,0), (1,1), (0,1)
        // adds 0 + 0.5 + 0.5 + 0 = 1; a positive sum means counter-clockwise.
        area += 0.5 * (x[i] * y[j] - y[i] * x[j]);
    }
    bool ccw = flag & 1;
    // An area of exactly 0 has no orientation and leaves the order alone. A reversal also moves
    // vertex 0 to the end, so indices kept by a caller no longer fit.
    if ((area < 0 && ccw) || (area > 0 && !ccw)) {
        std::reverse(x, x + n);
        std::reverse(y, y + n);
    }
}

void Make_Counter_Clockwise(int32_t n, double* x, double* y) { Polygon_Area_Oriented(n, x, y, 1); }
void Make_Clockwise(int32_t n, double* x, double* y) { Polygon_Area_Oriented(n, x, y, 0); }

void Mirror_Y_Counter_Clockwise(int32_t n, const double* x, const double* y, double c, double* ox, double* oy)
{
    if (n <= 0 || !x || !y || !ox || !oy) return;
    for (int32_t i = 0; i < n; ++i) {
        ox[i] = x[i];
        oy[i] = c - y[i];
    }
    // Mirroring turns the sense of rotation round, so a counter-clockwise input comes out with its
    // vertex order reversed as well.
    Polygon_Area_Oriented(n, ox, oy, 1);
}

void Transform_Points(double* x, double* y, int32_t n, double cx, double cy, double a, double s)
{
    if (n <= 0 || !x || !y) return;
    const double c = std::cos(a), sn = std::sin(a);
    for (int32_t i = 0; i < n; ++i) {
        // Both differences are taken before x[i] is overwritten. The point is moved to the origin
        // (cx, cy), turned by -a and then scaled: with centre 0, a = pi/2 and s = 2 the point (0,
        // 1) becomes (2, 0).
        double dx = x[i] - cx, dy = y[i] - cy;
        x[i] = s * (dx * c + dy * sn);
        y[i] = s * (dy * c - dx * sn);
    }
}

void Transform_Points_Inverse(double* x, double* y, int32_t n, double cx, double cy, double a, double s)
{
    if (n <= 0 || !x || !y) return;
    // The steps of Transform_Points are undone in reverse order: scale, turn, shift. The scale s
    // must not be 0. With the same centre 0, a = pi/2 and s = 2, (2, 0) returns to (0, 1).
    const double c = std::cos(a), sn = std::sin(a), f = 1.0 / s;
    for (int32_t i = 0; i < n; ++i) {
        double X = x[i] * f, Y = y[i] * f;
        x[i] = cx + X * c - Y * sn;
        y[i] = cy + X * sn + Y * c;
    }
}

void Transform_Points_To_Pixels(double* x, double* y, int32_t n, double cx, double cy, double a, double s,
                                int32_t* ix, int32_t* iy)
{
    if (n <= 0 || !x || !y || !ix || !iy) return;
    // The caller's x and y are overwritten and afterwards hold the transformed values before
    // rounding.
    Transform_Points(x, y, n, cx, cy, a, s);
    for (int32_t i = 0; i < n; ++i) {
        ix[i] = to_pixel(x[i]);
        iy[i] = to_pixel(y[i]);
    }
}

// ---- Angles -------------------------------------------------------------------

double Line_Angle(double x1, double y1, double x2, double y2)
{
    // Results run from -pi/2 to 3pi/2 and are not brought to 0..2pi: the direction (1, -1) gives
    // -pi/4, (-1, 1) gives 3pi/4. Two equal points answer 1.5 pi.
    if (vertical(x1, x2)) return y2 > y1 ? kPi / 2 : 1.5 * kPi;
    double a = std::atan((y2 - y1) / (x2 - x1));
    return x1 > x2 ? a + kPi : a;
}

double Line_Angle_Positive(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) < kVertical) return dy > 0 ? kPi / 2 : 1.5 * kPi;
    // A nearly horizontal line is set to exactly 0 or pi; without this a tiny negative dy towards
    // the right would give an angle just below 2 pi.
    if (std::fabs(dy) < kVertical) return dx > 0 ? 0.0 : kPi;
    double a = std::atan2(dy, dx);
    return a < 0 ? a + kTwoPi : a;
}

double Angle_Between_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4)
{
    // The result lies between 0 and pi and does not tell a left turn from a right one. Reversing
    // one of the lines changes the angle to pi minus it.
    double ux = x2 - x1, uy = y2 - y1, vx = x4 - x3, vy = y4 - y3;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu > 0) || !(lv > 0)) return 0.0;  // a line without a direction
    // Rounding can push the quotient slightly beyond 1, which would make the root below take a
    // negative number.
    double c = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
    return std::atan2(std::sqrt(1.0 - c * c), c);
}

double Mean_Angle_Deg(double a, double b)
{
    // Both angles are made non-negative, and after the swap a is the larger one.
    a = lift(a, 360.0, 3);
    b = lift(b, 360.0, 3);
    if (b > a) Swap_Double(a, b);
    double m = b - (b - a) / 2;
    // The plain mean lies on the wrong side when the angles are more than half a turn apart: 350
    // and 10 give 180, and subtracting 180 gives 0. At exactly 180 apart the plain mean stays, so
    // 0 and 180 give 90.
    if (Round_Decimals(a - b - 180.0, 3) > 0) m -= 180.0;
    return lift(m, 360.0, 3);
}

double Mean_Angle_Rad(double a, double b)
{
    // Going through degrees means that the 3-decimal tolerances of Mean_Angle_Deg apply to degrees
    // here too.
    return Mean_Angle_Deg(a * 57.29577951308232, b * 57.29577951308232) * 0.017453292519943295;
}

// Negative angles are raised to 0 or above at 4 decimals; angles beyond a full turn are not
// reduced.
double Normalize_Angle_Rad(double a) { return lift(a, kTwoPi, 4); }

// Reflects a about b: 3 about 5 gives 7.
double Mirror_Value(double a, double b) { return 2 * b - a; }

// ---- Point sets ---------------------------------------------------------------

double Projected_Width(int32_t n, const double* x, const double* y, double a)
{
    // Without points the answer is 2e100, which a caller has to tell apart from a real width.
    if (n < 1 || !x || !y) return 2e100;
    const double c = std::cos(a), s = std::sin(a);
    double hi = -1e100, lo = 1e100;
    for (int32_t i = 0; i < n; ++i) {
        // Position of the point along the direction a; the width is the spread of these positions.
        // The unit square has width 1 at a = 0 and about 1.414 at pi/4.
        double p = x[i] * c + y[i] * s;
        hi = std::max(hi, p);
        lo = std::min(lo, p);
    }
    return hi - lo;
}

int Bounding_Box(int32_t n, const double* x, const double* y, double* xmin, double* ymin, double* xmax,
                 double* ymax)
{
    // Having no points is not an error: the answer is 0 and the box stays inverted, with each
    // minimum at 1e100 and each maximum at -1e100.
    if (!xmin || !ymin || !xmax || !ymax || (n > 0 && (!x || !y))) return -1;
    *xmin = 1e100;
    *ymin = 1e100;
    *xmax = -1e100;
    *ymax = -1e100;
    for (int32_t i = 0; i < n; ++i) {
        if (x[i] < *xmin) *xmin = x[i];
        if (y[i] < *ymin) *ymin = y[i];
        if (x[i] > *xmax) *xmax = x[i];
        if (y[i] > *ymax) *ymax = y[i];
    }
    return 0;
}

void Rectangle_Corners(double w, double h, double cx, double cy, double* ox, double* oy)
{
    if (!ox || !oy) return;
    // For positive w and h the corners run counter-clockwise from the lower left; both arrays need
    // room for four values.
    ox[0] = cx - w / 2, oy[0] = cy - h / 2;
    ox[1] = cx + w / 2, oy[1] = cy - h / 2;
    ox[2] = cx + w / 2, oy[2] = cy + h / 2;
    ox[3] = cx - w / 2, oy[3] = cy + h / 2;
}

int Circle_Polygon_Equal_Area(double r, double cx, double cy, int32_t n, double* ox, double* oy)
{
    if (n <= 0) return 0;
    // With one or two corners sin(t) below would be 0 and the radius without meaning.
    if (n < 3 || !ox || !oy) return -1;
    const double t = kTwoPi / n;
    // A regular polygon with corner radius R has the area n / 2 * R * R * sin(t). Setting this
    // equal to pi * r * r gives the factor; for n = 4 it is sqrt(1.5708), about 1.2533, so the
    // corners lie outside the circle.
    const double R = r * std::sqrt(t / std::sin(t));
    ox[0] = cx + R;
    oy[0] = cy;
    for (int32_t k = 1; k < n; ++k) {
        ox[k] = cx + R * std::cos(k * t);
        oy[k] = cy + R * std::sin(k * t);
    }
    return 0;
}

// ---- Lines and segments -----------------------------------------------------------

void Point_Beyond_End(double x1, double y1, double x2, double y2, double d, int32_t end, double* ox,
                      double* oy)
{
    if (!ox || !oy) return;
    Dir f = direction(x1, y1, x2, y2);
    // The distance counts in the direction P1 to P2 from whichever end is chosen. For (0,0) to
    // (10,0) and d = 2, end 1 gives (12, 0) and end 0 gives (2, 0).
    double u = (end ? along(f, x2, y2) : along(f, x1, y1)) + d;
    back(f, u, across(f, x1, y1), ox, oy);
}

int Point_Along_Segment(double x1, double y1, double x2, double y2, double d, double* ox, double* oy)
{
    if (!ox || !oy) return -1;
    Dir f = direction(x1, y1, x2, y2);
    // The sign of d picks the end: on (0,0) to (10,0), 3 gives (3, 0), -3 counts back from P2 to
    // (7, 0), and 0 gives P2 itself.
    double u = d > 0 ? along(f, x1, y1) + d : along(f, x2, y2) + d;
    back(f, u, across(f, x1, y1), ox, oy);
    // The point is written even when it lies beyond the segment; the answer 1 reports that case.
    return std::fabs(d) > std::hypot(x2 - x1, y2 - y1) ? 1 : 0;
}

int Point_On_Line(double x1, double y1, double x2, double y2, double px, double py, int32_t k)
{
    double yl;
    if (x1 == x2)
        yl = y1 == y2 ? y1 : px >= 0 ? 1e100 : -1e100;
    else
        yl = y1 + (y2 - y1) / (x2 - x1) * (px - x1);
    return equal_at(yl, py, k) ? 1 : 0;
}

void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d)
{
    if (!x1 || !y1 || !x2 || !y2) return;
    Dir f = direction(*x1, *y1, *x2, *y2);
    // All four turned coordinates are worked out before the ends are overwritten, since the
    // parameters are input and output at once. A positive d moves the segment to the left of its
    // direction: (0,0) to (10,0) with d = 2 moves up to y = 2.
    double u1 = along(f, *x1, *y1), v1 = across(f, *x1, *y1) + d;
    double u2 = along(f, *x2, *y2), v2 = across(f, *x2, *y2) + d;
    back(f, u1, v1, x1, y1);
    back(f, u2, v2, x2, y2);
}

void Project_Points_On_Line(int32_t n, double* x, double* y, double x1, double y1, double x2, double y2)
{
    if (n <= 0 || !x || !y) return;
    Dir f = direction(x1, y1, x2, y2);
    // The feet of the perpendiculars share the line's across value, so each point keeps its along
    // value and takes over this one. The line counts as endless.
    const double v = across(f, x1, y1);
    for (int32_t i = 0; i < n; ++i) back(f, along(f, x[i], y[i]), v, &x[i], &y[i]);
}

double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2)
{
    Dir f = direction(x1, y1, x2, y2);
    // Difference of the across values of the point and P2, hence the distance to the endless line,
    // not to the segment. From (3, 4) to the line through (0,0) and (10,0) it is 4.
    return std::fabs((x2 - px) * f.s + (py - y2) * f.c);
}

int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double* px, double* py)
{
    if (!px || !py) return -1;
    Slope a = slope(x1, y1, x2, y2), b = slope(x3, y3, x4, y4);
    // Coincident lines are treated like other parallel ones: answer 1 and the point (0, 0), which
    // must not be used as a crossing.
    if (parallel(a, b)) {
        *px = *py = 0.0;
        return 1;
    }
    cross_point(a, x1, b, x3, px, py);
    return 0;
}

int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double* px, double* py)
{
    if (!px || !py) return -1;
    // Parallel segments answer 0 even when they lie on each other, and the point is then (0, 0).
    if (Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, px, py) != 0) return 0;
    // The point already lies on both lines, so testing it against the x and y ranges of the
    // segments is enough. Touching ends count as a crossing.
    return between(*px, x1, x2, 5) && between(*py, y1, y2, 5) && between(*px, x3, x4, 5) &&
                   between(*py, y3, y4, 5)
               ? 1
               : 0;
}

int Ray_Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                             double y4, double* px, double* py)
{
    if (!px || !py) return -1;
    double fx, fy;
    // The ray starts at P1 and runs through P2; it is replaced by a long segment so that the
    // segment test can serve. Crossings between P1 and P2 count as well.
    Point_Beyond_End(x1, y1, x2, y2, ray_length({x1, y1, x2, y2, x3, y3, x4, y4}), 0, &fx, &fy);
    return Segment_Intersection(x1, y1, fx, fy, x3, y3, x4, y4, px, py);
}

int Line_Segment_Intersection(double* px, double* py, const double* ax, const double* ay, const double* bx,
                              const double* by)
{
    if (!px || !py || !ax || !ay || !bx || !by) return -1;
    Slope a = slope(ax[0], ay[0], ax[1], ay[1]), b = slope(bx[0], by[0], bx[1], by[1]);
    if (parallel(a, b)) {
        *px = *py = 0.0;
        // The answer 2 means that the segment lies on the line. No single crossing exists then and
        // the point is (0, 0), which is why callers take a point just for the answer 1.
        return equal_at(Distance_Point_Line(bx[0], by[0], ax[0], ay[0], ax[1], ay[1]), 0.0, 8) ? 2 : 0;
    }
    cross_point(a, ax[0], b, bx[0], px, py);
    // Only b is limited to its ends; a is an endless line. The margin of 8 decimals is tighter
    // than the 5 of Segment_Intersection.
    return between(*px, bx[0], bx[1], 8) && between(*py, by[0], by[1], 8) ? 1 : 0;
}

int Segments_Overlap(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double* xlo, double* ylo, double* xhi, double* yhi)
{
    if (!xlo || !ylo || !xhi || !yhi) return -1;
    if (x1 > x2) Swap_Double(x1, x2);
    if (y1 > y2) Swap_Double(y1, y2);
    if (x3 > x4) Swap_Double(x3, x4);
    if (y3 > y4) Swap_Double(y3, y4);
    Slope a = slope(x1, y1, x2, y2), b = slope(x3, y3, x4, y4);
    if (!(std::fabs(a.m - b.m) < kParallel)) return 0;
    // The common part runs from the larger low end to the smaller high end: 0..5 and 3..8 share
    // 3..5. Sharing a single x still passes the test below.
    double lx = std::max(x1, x3), hx = std::min(x2, x4);
    if (hx < lx) return 0;
    double ly, hy;
    if (-kParallel < a.m && a.m < kParallel) {
        if (y1 != y3) return 0;
        ly = hy = y1;
    } else {
        ly = std::max(y1, y3);
        hy = std::min(y2, y4);
        if (hy < ly) return 0;
    }
    *xlo = lx;
    *ylo = ly;
    *xhi = hx;
    *yhi = hy;
    return 1;
}

// ---- Circles ----------------------------------------------------------------------

int Circle_Line_Intersection(double cx, double cy, double r, const double* lx, const double* ly, double* ox,
                             double* oy)
{
    if (!lx || !ly || !ox || !oy) return -1;
    // In the system turned to the line, the line has a constant across value, so the centre's
    // distance and the half chord can be read off directly.
    Dir f = direction(lx[0], ly[0], lx[1], ly[1]);
    double uc = along(f, cx, cy), vc = across(f, cx, cy);
    double ua = along(f, lx[0], ly[0]), va = across(f, lx[0], ly[0]);
    double ub = along(f, lx[1], ly[1]), vb = across(f, lx[1], ly[1]);
    Dir g = direction(ua, va, ub, vb);
    // Signed distance of the centre from the line. The direction g is close to (1, 0) here, so
    // this comes to vc - vb.
    double e = (vc - vb) * g.c + (ub - uc) * g.s;
    double gap = std::fabs(e) - r;
    if (!at_most_0(gap, 5)) return 0;
    // Within 5 decimals of touching, the foot of the perpendicular is stored twice; callers may
    // read both points whenever the answer is not 0 or -1.
    if (equal_at(gap, 0.0, 5)) {
        back(f, uc, va, &ox[0], &oy[0]);
        ox[1] = ox[0];
        oy[1] = oy[0];
        return 1;
    }
    // Half the chord length: r = 5 and e = 3 give h = 4. The points lie h before and behind the
    // foot, in the order of the line's direction.
    double h = std::sqrt(std::max(0.0, r * r - e * e));
    back(f, uc - h, va, &ox[0], &oy[0]);
    back(f, uc + h, va, &ox[1], &oy[1]);
    return 2;
}

int Circle_Segment_Intersection(double cx, double cy, double r, const double* sx, const double* sy,
                                int32_t ends, double* ox, double* oy)
{
    if (!sx || !sy || !ox || !oy) return -1;
    ox[0] = ox[1] = oy[0] = oy[1] = 0.0;
    double px[2], py[2];
    // A line that just touches the circle answers 1 and is dropped here, so a tangent segment has
    // no intersections.
    if (Circle_Line_Intersection(cx, cy, r, sx, sy, px, py) < 2) return 0;
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        if (!between(px[i], sx[0], sx[1], 5) || !between(py[i], sy[0], sy[1], 5)) continue;
        // With ends = 0 a point that falls on an end of the segment is left out, so circles
        // running through a vertex do not report it.
        if (!ends && ((equal_at(px[i], sx[0], 5) && equal_at(py[i], sy[0], 5)) ||
                      (equal_at(px[i], sx[1], 5) && equal_at(py[i], sy[1], 5))))
            continue;
        // Accepted points are packed to the front: if the second alone lies on the segment, it is
        // stored at index 0.
        ox[count] = px[i];
        oy[count] = py[i];
        ++count;
    }
    return count;
}

int Circle_Segment_Intersection_Ends(double cx, double cy, double r, const double* sx, const double* sy,
                                     double* ox, double* oy)
{
    return Circle_Segment_Intersection(cx, cy, r, sx, sy, 1, ox, oy);
}

int Circle_Ray_Intersection(double cx, double cy, double r, const double* sx, const double* sy, double* ox,
                            double* oy)
{
    if (!sx || !sy || !ox || !oy) return -1;
    double fx[2] = {sx[0], 0.0}, fy[2] = {sy[0], 0.0};
    // The start stays and the far end is put a long way out in the direction of the second point,
    // which turns the ray into a segment with its ends included.
    Point_Beyond_End(sx[0], sy[0], sx[1], sy[1], ray_length({sx[0], sy[0], sx[1], sy[1]}), 0, &fx[1], &fy[1]);
    return Circle_Segment_Intersection(cx, cy, r, fx, fy, 1, ox, oy);
}

int Point_In_Circle(double cx, double cy, double r, double px, double py)
{
    double e = std::hypot(px - cx, py - cy) - r;
    // The rim is tested first, so a point within 5 decimals of it answers 2 whichever side it is
    // on.
    if (equal_at(e, 0.0, 5)) return 2;
    return Round_Decimals(e, 5) < 0 ? 1 : 0;
}

int Circle_Overlap(double r1, double r2, double d, double* area, double* depth, double* chord)
{
    double a = 0, t = 0, c = 0;
    int result = 0;
    // Circles that just touch count as overlapping, with depth, chord and area 0.
    if (r1 + r2 - d >= 0) {
        result = 1;
        t = r1 + r2 - d;
        if (r1 + d <= r2) {  // circle 1 inside circle 2 (also with its centre outside its radius)
            a = kPi * r1 * r1;
            t = c = 2 * r1;
        } else if (r2 + d <= r1) {
            a = kPi * r2 * r2;
            t = c = 2 * r2;
        } else {
            // Lens: d > |r1 - r2| >= 0 here. Rounding near a touch may leave
            // a tiny negative product or a sine just above 1.
            double p = (r1 + r2 + d) / 2;
            // The two centres and a crossing point form a triangle with sides r1, r2 and d, and
            // the chord is twice its height on d. For r1 = r2 = 5 and d = 6, p is 8, the root is
            // 12 and the chord 8.
            c = 4 / d * std::sqrt(std::max(0.0, p * (p - r1) * (p - r2) * (p - d)));
            // Angles that the chord spans at each centre. The two areas below are the circle
            // segments cut off by the chord, and the lens is their sum.
            double t1 = 2 * std::asin(std::min(1.0, c / (2 * r1)));
            double t2 = 2 * std::asin(std::min(1.0, c / (2 * r2)));
            double s1 = r1 * r1 / 2 * (t1 - std::sin(t1));
            double s2 = r2 * r2 / 2 * (t2 - std::sin(t2));
            double reach = std::sqrt(d * d + c * c / 4);
            // Here the centre of the smaller circle lies on the same side of the chord as the
            // larger circle's centre. More than half of the small circle then belongs to the lens,
            // so its segment is replaced by the rest of the circle.
            if (r2 < r1 && reach < r1) {
                s2 = kPi * r2 * r2 - s2;
                // 2 * r1 * q * q is the height of the larger circle's arc above the chord; the
                // smaller radius is added to it for the depth.
                double q = std::sin(t1 / 4);
                t = 2 * r1 * q * q + r2;
            } else if (r1 < r2 && reach < r2) {
                s1 = kPi * r1 * r1 - s1;
                double q = std::sin(t2 / 4);
                t = 2 * r2 * q * q + r1;
            }
            a = s1 + s2;
        }
    }
    // Each output may be null, as in Circle_Overlap_Area, which asks for the area alone.
    if (area) *area = a;
    if (depth) *depth = t;
    if (chord) *chord = c;
    return result;
}

double Circle_Overlap_Area(double r1, double r2, double d)
{
    double a;
    Circle_Overlap(r1, r2, d, &a, nullptr, nullptr);
    return a;
}

// ---- Polygon intersections, containment and clipping ---------------------------------

namespace {

// Result arrays of the tracked allocator that grow as points come.
class GrowingPoints {
public:
    // The caller's pointers are reallocated, not replaced, so they must be null or come from the
    // same allocator. Earlier contents are overwritten as points are added.
    GrowingPoints(double** ox, double** oy, int32_t initial) : ox_(ox), oy_(oy), capacity_(std::max(initial, 4))
    {
        *ox_ = static_cast<double*>(Realloc_Mem(*ox_, capacity_ * (int32_t)sizeof(double), 0));
        *oy_ = static_cast<double*>(Realloc_Mem(*oy_, capacity_ * (int32_t)sizeof(double), 0));
    }
    void add(double x, double y)
    {
        if (count_ == capacity_) {
            capacity_ = capacity_ < (1 << 28) ? 2 * capacity_ : capacity_ + (1 << 20);
            *ox_ = static_cast<double*>(Realloc_Mem(*ox_, capacity_ * (int32_t)sizeof(double), 0));
            *oy_ = static_cast<double*>(Realloc_Mem(*oy_, capacity_ * (int32_t)sizeof(double), 0));
        }
        (*ox_)[count_] = x;
        (*oy_)[count_] = y;
        ++count_;
    }
    int32_t count() const { return count_; }
    // Valid just while count_ is above 0; the users test count() first.
    double last_x() const { return (*ox_)[count_ - 1]; }
    double last_y() const { return (*oy_)[count_ - 1]; }
    double x(int32_t i) const { return (*ox_)[i]; }
    double y(int32_t i) const { return (*oy_)[i]; }
    // The storage stays as it is until finish trims it.
    void drop_last() { --count_; }
    // Exactly the points found, or both released when there are none.
    int32_t finish()
    {
        if (count_ == 0) {
            Free_Mem(reinterpret_cast<void**>(ox_));
            Free_Mem(reinterpret_cast<void**>(oy_));
        } else {
            *ox_ = static_cast<double*>(Realloc_Mem(*ox_, count_ * (int32_t)sizeof(double), 0));
            *oy_ = static_cast<double*>(Realloc_Mem(*oy_, count_ * (int32_t)sizeof(double), 0));
        }
        return count_;
    }

private:
    double** ox_;
    double** oy_;
    int32_t capacity_;
    int32_t count_ = 0;
};

// Points into the caller's fixed arrays, refused beyond the limit.
struct FixedPoints {
    double* ox;
    double* oy;
    int32_t limit;
    int32_t count = 0;
    void add(double x, double y)
    {
        if (count >= limit) return;
        ox[count] = x;
        oy[count] = y;
        ++count;
    }
};

int32_t edge_count(int32_t n, int32_t closed)
{
    // Two points taken as closed have two edges, there and back; taken as open they have one.
    if (n < 2) return 0;
    return closed ? n : n - 1;
}

int32_t next_vertex(int32_t i, int32_t n)
{
    return i + 1 < n ? i + 1 : 0;
}

bool near(double ax, double ay, double bx, double by)
{
    // The two axes are tested separately, so the region is a square around the point and not a
    // circle.
    return std::fabs(ax - bx) < 1e-5 && std::fabs(ay - by) < 1e-5;
}

bool within(double p, double a, double b, double margin)
{
    return p >= std::min(a, b) - margin && p <= std::max(a, b) + margin;
}

// Crossings of a line with the edges of a shape; the repeat test against the
// point stored last at k decimals. Stops when the sink is full.
template <class Sink>
void line_shape_points(int32_t n, const double* x, const double* y, int32_t closed, const double* lx,
                       const double* ly, int32_t k, Sink& sink, int32_t limit)
{
    int32_t edges = edge_count(n, closed);
    for (int32_t i = 0; i < edges && sink.count() < limit; ++i) {
        int32_t j = next_vertex(i, n);
        double bx[2] = {x[i], x[j]}, by[2] = {y[i], y[j]};
        double px, py;
        // Parallel edges and edges lying on the line give no point of their own; the neighbouring
        // edges supply the ends of an edge on the line.
        if (Line_Segment_Intersection(&px, &py, lx, ly, bx, by) != 1) continue;
        // A line through a vertex meets both edges there, and the second finding is dropped. The
        // comparison covers just the point stored last.
        if (sink.count() > 0 && equal_at(px, sink.last_x(), k) && equal_at(py, sink.last_y(), k)) continue;
        sink.add(px, py);
    }
}

template <class Sink>
void segment_shape_points(int32_t n, const double* x, const double* y, int32_t closed, double sx1, double sy1,
                          double sx2, double sy2, Sink& sink, int32_t limit)
{
    int32_t edges = edge_count(n, closed);
    for (int32_t i = 0; i < edges && sink.count() < limit; ++i) {
        int32_t j = next_vertex(i, n);
        double px, py;
        // No repeat test is made here: a vertex lying on the segment is reported by both edges
        // that meet in it.
        if (Segment_Intersection(x[i], y[i], x[j], y[j], sx1, sy1, sx2, sy2, &px, &py) == 1) sink.add(px, py);
    }
}

// FixedPoints with the accessors the walkers use.
struct FixedSink : FixedPoints {
    // The method hides the data member of the same name, hence the qualified access in these
    // three.
    int32_t count() const { return FixedPoints::count; }
    double last_x() const { return ox[FixedPoints::count - 1]; }
    double last_y() const { return oy[FixedPoints::count - 1]; }
};

const int32_t NO_LIMIT = INT32_MAX;

}  // namespace

int32_t Circle_Polyline_Intersections(int32_t n, const double* x, const double* y, double cx, double cy,
                                      double r, double** ox, double** oy)
{
    if (!x || !y || !ox || !oy) return -1;
    GrowingPoints out(ox, oy, n);
    // The polyline is open: the edge from the last point back to the first is not tested. A closed
    // shape must repeat its first point.
    for (int32_t i = 0; i + 1 < n; ++i) {
        double sx[2] = {x[i], x[i + 1]}, sy[2] = {y[i], y[i + 1]}, px[2], py[2];
        int32_t k = Circle_Segment_Intersection_Ends(cx, cy, r, sx, sy, px, py);
        for (int32_t m = 0; m < k; ++m) out.add(px[m], py[m]);
    }
    return out.finish();
}

int32_t Circle_Polyline_Intersections_Fixed(int32_t n, const double* x, const double* y, double cx, double cy,
                                            double r, double* ox, double* oy)
{
    if (!x || !y || !ox || !oy) return -1;
    // An edge is started while fewer than 10 points are stored and adds at most 2, so 9 + 2 = 11
    // is the largest count. The caller's arrays need room for 11 values.
    FixedPoints out{ox, oy, 11};
    for (int32_t i = 0; i + 1 < n && out.count < 10; ++i) {
        double sx[2] = {x[i], x[i + 1]}, sy[2] = {y[i], y[i + 1]}, px[2], py[2];
        int32_t k = Circle_Segment_Intersection_Ends(cx, cy, r, sx, sy, px, py);
        for (int32_t m = 0; m < k; ++m) out.add(px[m], py[m]);
    }
    return out.count;
}

int32_t Line_Polygon_Intersections(int32_t n, const double* x, const double* y, int32_t closed, const double* lx,
                                   const double* ly, double** ox, double** oy)
{
    if (!x || !y || !lx || !ly || !ox || !oy) return -1;
    GrowingPoints out(ox, oy, n);
    line_shape_points(n, x, y, closed, lx, ly, 6, out, NO_LIMIT);
    return out.finish();
}

int32_t Line_Polygon_Intersections_Fixed(int32_t n, const double* x, const double* y, int32_t closed,
                                         const double* lx, const double* ly, double* ox, double* oy)
{
    if (!x || !y || !lx || !ly || !ox || !oy) return -1;
    // The caller's arrays need room for 10 values; the walk over the edges ends once they are
    // full.
    FixedSink out{{ox, oy, 10}};
    line_shape_points(n, x, y, closed, lx, ly, 5, out, 10);
    return out.count();
}

int32_t Segment_Polygon_Intersections(int32_t n, const double* x, const double* y, int32_t closed, double sx1,
                                      double sy1, double sx2, double sy2, double** ox, double** oy)
{
    if (!x || !y || !ox || !oy) return -1;
    GrowingPoints out(ox, oy, n);
    segment_shape_points(n, x, y, closed, sx1, sy1, sx2, sy2, out, NO_LIMIT);
    // A crossing at vertex 0 is found by the first edge and again by the closing one. The last
    // point is dropped when it equals the first exactly.
    if (closed && out.count() >= 2 && out.last_x() == out.x(0) && out.last_y() == out.y(0)) out.drop_last();
    return out.finish();
}

int32_t Segment_Polygon_Intersections_Fixed(int32_t n, const double* x, const double* y, int32_t closed,
                                            double sx1, double sy1, double sx2, double sy2, double* ox,
                                            double* oy)
{
    if (!x || !y || !ox || !oy) return -1;
    FixedSink out{{ox, oy, 10}};
    segment_shape_points(n, x, y, closed, sx1, sy1, sx2, sy2, out, 10);
    return out.count();
}

int32_t Polygon_Polygon_Intersections(int32_t na, const double* xa, const double* ya, int32_t closed_a,
                                      int32_t nb, const double* xb, const double* yb, int32_t closed_b,
                                      double** ox, double** oy)
{
    if (!xa || !ya || !xb || !yb || !ox || !oy) return -1;
    GrowingPoints out(ox, oy, std::max(na, 0) + std::max(nb, 0));
    // Work arrays that each call below resizes for its own result; they belong to this function
    // and are released after the loop.
    double* ex = nullptr;
    double* ey = nullptr;
    int32_t edges = edge_count(na, closed_a);
    for (int32_t i = 0; i < edges; ++i) {
        int32_t j = next_vertex(i, na);
        int32_t k = Segment_Polygon_Intersections(nb, xb, yb, closed_b, xa[i], ya[i], xa[j], ya[j], &ex, &ey);
        for (int32_t m = 0; m < k; ++m) {
            // A vertex of a on the boundary of b is the end of one edge and the start of the next,
            // so the first new point may repeat the last stored one.
            if (m == 0 && out.count() > 0 && ex[0] == out.last_x() && ey[0] == out.last_y()) continue;
            out.add(ex[m], ey[m]);
        }
    }
    Free_Mem(reinterpret_cast<void**>(&ex));
    Free_Mem(reinterpret_cast<void**>(&ey));
    return out.finish();
}

int Point_In_Polygon(int32_t n, const double* x, const double* y, double px, double py)
{
    // Answers 1 for inside, 0 for outside, 2 for on the boundary and -1 for missing input; callers
    // that test for != 0 therefore count the boundary as inside.
    if (!x || !y || n < 1) return -1;
    if (n < 3) return 0;
    double xmax = x[Index_Of_Extreme(n, x, 1)], ymax = y[Index_Of_Extreme(n, y, 1)];
    // Twice the largest coordinate lies beyond the polygon: a maximum of 10 gives 20. For maxima
    // up to 0.5 the fixed value 1 takes over, because doubling a negative maximum would move the
    // point the wrong way.
    const double X = xmax > 0.5 ? 2.0 * xmax : 1.0;
    const double Y = ymax > 0.5 ? 2.0 * ymax : 1.0;
    // The far points tried in turn: x and y moved out alternately by 1.5.
    const double far[5][2] = {{X, Y}, {1.5 * X, Y}, {1.5 * X, 1.5 * Y}, {2.25 * X, 1.5 * Y}, {2.25 * X, 2.25 * Y}};
    for (const auto& f : far) {
        const double fx = f[0], fy = f[1];
        const bool ray_vertical = -kVertical < px - fx && px - fx < kVertical;
        // The slope form describes an endless line through the point; the test further down picks
        // the half that belongs to the ray.
        Slope ray = ray_vertical ? Slope{kSteep, py - px * kSteep, true} : slope(px, py, fx, fy);
        int32_t count = 0;
        bool through_vertex = false;
        for (int32_t i = 0; i < n && !through_vertex; ++i) {
            int32_t j = next_vertex(i, n);
            if (near(px, py, x[i], y[i]) || near(px, py, x[j], y[j])) return 2;
            Slope edge = slope(x[i], y[i], x[j], y[j]);
            // Such an edge has no single crossing with the ray, and cross_point must not be called
            // for it.
            if (parallel(ray, edge)) continue;
            double xs, ys;
            cross_point(ray, px, edge, x[i], &xs, &ys);
            if (near(xs, ys, x[i], y[i]) || near(xs, ys, x[j], y[j])) {
                if (near(xs, ys, px, py)) return 2;
                // A crossing at a vertex belongs to two edges and would spoil the parity of the
                // count, so this ray is given up and the next far point is tried.
                through_vertex = true;
                continue;
            }
            if (within(xs, x[i], x[j], 1e-5) && within(ys, y[i], y[j], 1e-5)) {
                // The crossing lies on the edge, and the point itself is closer to the edge's line
                // than the margin, so it belongs to the boundary.
                if (Distance_Point_Line(px, py, x[i], y[i], x[j], y[j]) < 1e-5) return 2;
                // Crossings behind the point are ignored. The far points lie up and to the right,
                // so a crossing ahead has neither coordinate below the point's; on a vertical ray
                // y alone decides.
                if (ray_vertical ? ys >= py : xs >= px && ys >= py) ++count;
            }
        }
        // Each crossing changes between inside and outside: one crossing ahead means inside, two
        // mean outside.
        if (!through_vertex) return count % 2 ? 1 : 0;
    }
    return 0;
}

double Boundary_Length_Inside(int32_t na, const double* xa, const double* ya, int32_t nb, const double* xb,
                              const double* yb)
{
    if (!xa || !ya || !xb || !yb || na < 3 || nb < 3) return 0.0;
    // Each edge of a is cut at its crossings with the edges of b; a piece
    // counts when its middle lies inside b or on its boundary. (Taking the
    // pieces as alternately inside and outside miscounts crossings at
    // vertices and edges that run along b's boundary.)
    std::vector<double> t;
    t.reserve(nb + 2);
    double total = 0.0;
    for (int32_t k = 0; k < na; ++k) {
        const int32_t p = k > 0 ? k - 1 : na - 1;
        const double px = xa[p], py = ya[p], qx = xa[k], qy = ya[k];
        const double dx = qx - px, dy = qy - py, len2 = dx * dx + dy * dy;
        // Repeated vertices give an edge of length 0, by which the projection below would divide.
        if (len2 == 0.0) continue;
        // Cut positions as fractions of the edge, beginning with its two ends. A crossing 4 along
        // an edge of length 10 adds 0.4.
        t.assign({0.0, 1.0});
        for (int32_t i = 0; i < nb; ++i) {
            int32_t j = next_vertex(i, nb);
            double sx, sy;
            if (Segment_Intersection(px, py, qx, qy, xb[i], yb[i], xb[j], yb[j], &sx, &sy) == 1)
                t.push_back(std::clamp(((sx - px) * dx + (sy - py) * dy) / len2, 0.0, 1.0));
        }
        // Crossings come in the order of b's edges; the pieces below need neighbours along the
        // edge of a.
        std::sort(t.begin(), t.end());
        const double len = std::sqrt(len2);
        for (size_t m = 0; m + 1 < t.size(); ++m) {
            // A crossing at a vertex of b is stored twice and leaves an empty piece, which is
            // skipped.
            if (t[m + 1] - t[m] <= 0.0) continue;
            const double tm = (t[m] + t[m + 1]) / 2;
            // With cuts at 0, 0.4 and 1 on an edge of length 10, the second piece is judged at 0.7
            // and adds 0.6 * 10 = 6 when that point is inside b.
            if (Point_In_Polygon(nb, xb, yb, px + tm * dx, py + tm * dy) != 0) total += (t[m + 1] - t[m]) * len;
        }
    }
    return total;
}

int Polygon_Overlap_Raster(int32_t na, const double* xa, const double* ya, int32_t nb, const double* xb,
                           const double* yb, double* area, double* width, double* height)
{
    if (!xa || !ya || !xb || !yb || !area || !width || !height) return -1;
    double xmin = 1e100, ymin = 1e100, xmax = -1e100, ymax = -1e100;
    auto extend = [&](int32_t n, const double* x, const double* y) {
        for (int32_t i = 0; i < n; ++i) {
            xmin = std::min(xmin, x[i]);
            xmax = std::max(xmax, x[i]);
            ymin = std::min(ymin, y[i]);
            ymax = std::max(ymax, y[i]);
        }
    };
    // The grid covers the box around both polygons together, so polygons far apart leave few cells
    // for the common part and make the result coarser.
    extend(na, xa, ya);
    extend(nb, xb, yb);
    const double W = xmax - xmin, H = ymax - ymin;
    *area = 0.0;
    *width = *height = -2e100;
    // A box without extent (or none, or not finite) has no grid.
    if (!(W >= 0.0 && H >= 0.0) || !(W > 0.0 || H > 0.0) || !std::isfinite(W) || !std::isfinite(H)) return 0;
    int32_t nc, nr;
    // The shorter side gets 100 cells and the longer one as many as keep the cells square, up to
    // 200. A box of 30 by 20 gets 150 columns and 100 rows with cells of 0.2; at 50 by 10 the cap
    // applies and the cells become longer than high.
    if (W > H) {
        nr = 100;
        nc = static_cast<int32_t>(std::trunc(H > 0.0 ? std::min(100.0 * W / H, 200.0) : 200.0));
    } else {
        nc = 100;
        nr = static_cast<int32_t>(std::trunc(W > 0.0 ? std::min(100.0 * H / W, 200.0) : 200.0));
    }
    if (nc <= 0 || nr <= 0) return 0;
    const double dx = W / nc, dy = H / nr, cell = dx * dy;
    double cxmin = 1e100, cymin = 1e100, cxmax = -1e100, cymax = -1e100;
    double sum = 0.0;
    for (int32_t r = 0; r < nr; ++r) {
        const double yc = ymin + dy / 2 + r * dy;
        for (int32_t c = 0; c < nc; ++c) {
            const double xc = xmin + dx / 2 + c * dx;
            // A cell counts whole or not at all, by its centre; a centre on a boundary counts. Up
            // to 20,000 centres are tested, each against the edges of one or both polygons.
            if (Point_In_Polygon(na, xa, ya, xc, yc) == 0 || Point_In_Polygon(nb, xb, yb, xc, yc) == 0) continue;
            sum += cell;
            cxmin = std::min(cxmin, xc);
            cxmax = std::max(cxmax, xc);
            cymin = std::min(cymin, yc);
            cymax = std::max(cymax, yc);
        }
    }
    *area = sum;
    // Width and height span the outermost cell centres, not the cell edges, so a single common
    // cell gives 0. Without a common cell both stay at -2e100.
    if (cxmax >= cxmin) {
        *width = cxmax - cxmin;
        *height = cymax - cymin;
    }
    return sum > 0.0 ? 1 : 0;
}

double Polygon_Overlap_Area(int32_t na, const double* xa, const double* ya, int32_t nb, const double* xb,
                            const double* yb)
{
    double area, width, height;
    // The three locals are set by the call before it can answer 1, so area is read just when it
    // holds a result.
    return Polygon_Overlap_Raster(na, xa, ya, nb, xb, yb, &area, &width, &height) == 1 ? area : 0.0;
}

int Clip_Polygon_By_Line(int32_t n, const double* x, const double* y, const double* lx, const double* ly,
                         int32_t* count, double** ox, double** oy)
{
    if (!x || !y || !lx || !ly || !count || !ox || !oy) return -1;
    *count = 0;
    // The count is already 0 here, and the caller's arrays are left as they were.
    if (n < 3) return 0;
    int32_t capacity = n + 2;
    *ox = static_cast<double*>(Realloc_Mem(*ox, capacity * (int32_t)sizeof(double), 0));
    *oy = static_cast<double*>(Realloc_Mem(*oy, capacity * (int32_t)sizeof(double), 0));
    int32_t k = 0;
    auto add = [&](double px, double py) {
        if (k == capacity) {  // a non-convex polygon crossed more than twice
            capacity += n + 2;
            *ox = static_cast<double*>(Realloc_Mem(*ox, capacity * (int32_t)sizeof(double), 0));
            *oy = static_cast<double*>(Realloc_Mem(*oy, capacity * (int32_t)sizeof(double), 0));
        }
        (*ox)[k] = px;
        (*oy)[k] = py;
        ++k;
    };
    // The order of the two line points matters: the part to the left of the direction from the
    // first to the second is kept.
    const Dir f = direction(lx[0], ly[0], lx[1], ly[1]);
    int result = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t j = next_vertex(i, n);
        // Signed distance of the vertex from the line, positive on the left. For the line (0,0) to
        // (1,0) it is simply y.
        double v = (y[i] - ly[0]) * f.c + (lx[0] - x[i]) * f.s;
        // A vertex on the line within 4 decimals is not added as a vertex; it enters through the
        // crossings of its edges.
        if (Round_Decimals(v, 4) > 0) add(x[i], y[i]);
        double bx[2] = {x[i], x[j]}, by[2] = {y[i], y[j]}, px, py;
        if (Line_Segment_Intersection(&px, &py, lx, ly, bx, by) == 1) {
            add(px, py);
            // The answer 1 says that the line met an edge. With 0 the count tells the rest: the
            // vertices were all kept, or there are none.
            result = 1;
        }
    }
    *count = k;
    return result;
}

int32_t Count_Self_Intersections(int32_t n, const double* x, const double* y, int32_t closed)
{
    if (!x || !y) return -1;
    if (closed ? n <= 1 : n <= 2) return 0;
    const int32_t edges = closed ? n : n - 1;  // edge e runs from e to e + 1 (the last closes)
    // Stopping one edge early lets a + 1 stay within the arrays without a wrap; the last edge
    // still takes part as b.
    const int32_t first_edges = closed ? n - 1 : n - 2;
    int32_t count = 0;
    for (int32_t a = 0; a < first_edges; ++a) {
        const double ax1 = x[a], ay1 = y[a], ax2 = x[a + 1], ay2 = y[a + 1];
        const Slope sa = slope(ax1, ay1, ax2, ay2);
        // Starting at a + 1 takes each pair of edges once.
        for (int32_t b = a + 1; b < edges; ++b) {
            int32_t bj = next_vertex(b, n);
            const double bx1 = x[b], by1 = y[b], bx2 = x[bj], by2 = y[bj];
            const Slope sb = slope(bx1, by1, bx2, by2);
            if (parallel(sa, sb)) continue;
            double px, py;
            cross_point(sa, ax1, sb, bx1, &px, &py);
            if (!between(px, ax1, ax2, 5) || !between(py, ay1, ay2, 5) || !between(px, bx1, bx2, 5) ||
                !between(py, by1, by2, 5))
                continue;
            // Neighbouring edges meet in a common vertex, which is an end of edge a and must not
            // count. In the closed shape (0,0), (2,2), (2,0), (0,2) the crossing at (1, 1)
            // remains, so the count is 1.
            if ((equal_at(px, ax1, 5) && equal_at(py, ay1, 5)) || (equal_at(px, ax2, 5) && equal_at(py, ay2, 5)))
                continue;
            ++count;
        }
    }
    return count;
}

// ---- Polygon section properties -------------------------------------------------------

namespace {

const long double SIXTH = 0.16666666666666666L;
const long double TWELFTH = 0.08333333333333333L;
const long double TWENTYFOURTH = 0.041666666666666664L;

// Sum over the edges of term(x_i, y_i, x_j, y_j) * c_i in extended precision.
template <class Term>
long double edge_sum(int32_t n, const double* x, const double* y, Term term)
{
    long double s = 0.0L;
    for (int32_t i = 0; i < n; ++i) {
        int32_t j = next_vertex(i, n);
        long double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
        // Twice the signed area of the triangle formed by the origin and the edge. The sum
        // therefore turns negative for clockwise polygons, and so do the moments built on it.
        long double c = xi * yj - xj * yi;
        s += term(xi, yi, xj, yj) * c;
    }
    return s;
}

// The sums are kept without their factors; users apply 1/2 for the area and 1/6 for the first
// moments.
struct Moments {
    long double area2;  // sum of c_i
    long double sx, sy; // sums of (x_i + x_j) c_i and (y_i + y_j) c_i
    long double abs_c;  // sum of |c_i|, the scale of the area's rounding
};

Moments first_moments(int32_t n, const double* x, const double* y)
{
    Moments m{0.0L, 0.0L, 0.0L, 0.0L};
    for (int32_t i = 0; i < n; ++i) {
        int32_t j = next_vertex(i, n);
        long double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
        long double c = xi * yj - xj * yi;
        m.area2 += c;
        m.sx += (xi + xj) * c;
        m.sy += (yi + yj) * c;
        m.abs_c += std::fabs(c);
    }
    return m;
}

}  // namespace

int Polygon_Area_Centroid(int32_t n, const double* x, const double* y, double* cx, double* cy)
{
    if (!x || !y || !cx || !cy) return -1;
    // The outputs are set to NaN before the remaining checks, so a failure after this point cannot
    // pass for a real centroid.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    *cx = *cy = nan;
    if (n < 1) return -1;
    // The sign of the orientation cancels in the quotients, so either vertex order works. The unit
    // square has area2 = 2 and sx = 3, which gives 3 / 6 divided by 2 / 2, or 0.5.
    Moments m = first_moments(n, x, y);
    // An area of 0 (within the rounding of its terms) has no centroid.
    if (!(std::fabs(m.area2) > 1e-12L * m.abs_c)) return -1;
    *cx = static_cast<double>((m.sx * SIXTH) / (m.area2 * 0.5L));
    *cy = static_cast<double>((m.sy * SIXTH) / (m.area2 * 0.5L));
    return 0;
}

PolygonPoint Polygon_Centroid_Point(int32_t n, const double* x, const double* y)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PolygonPoint p{nan, nan};
    // The answer can be ignored because a failure leaves NaN in both members.
    Polygon_Area_Centroid(n, x, y, &p.x, &p.y);
    return p;
}

double Polygon_Area_Abs(int32_t n, const double* x, const double* y)
{
    if (!x || !y || n < 1) return 0.0;
    // Taking the magnitude makes the vertex order irrelevant. In a polygon that crosses itself,
    // parts with opposite sense cancel each other.
    return static_cast<double>(std::fabs(0.5L * first_moments(n, x, y).area2));
}

double Polygon_Perimeter(int32_t n, const double* x, const double* y)
{
    if (!x || !y || n < 1) return 0.0;
    long double s = 0.0L;
    for (int32_t i = 0; i < n; ++i) {
        // The closing edge is included, so the first point must not be repeated by the caller,
        // though a repeat would just add a length of 0.
        int32_t j = next_vertex(i, n);
        s += std::hypot(static_cast<long double>(x[i]) - x[j], static_cast<long double>(y[i]) - y[j]);
    }
    return static_cast<double>(s);
}

double Polygon_Static_Moment_X(int32_t n, const double* x, const double* y)
{
    // First moment about the x axis through the coordinate origin, negative for clockwise order.
    // The unit square gives 3 / 6 = 0.5.
    if (!x || !y || n < 1) return 0.0;
    return static_cast<double>(SIXTH * edge_sum(n, x, y, [](long double, long double yi, long double, long double yj) {
                                   return yi + yj;
                               }));
}

double Polygon_Static_Moment_Y(int32_t n, const double* x, const double* y)
{
    if (!x || !y || n < 1) return 0.0;
    return static_cast<double>(SIXTH * edge_sum(n, x, y, [](long double xi, long double, long double xj, long double) {
                                   return xi + xj;
                               }));
}

double Polygon_Inertia_X(int32_t n, const double* x, const double* y)
{
    // Second moment about the x axis of the given coordinates, not about the centroid; shift the
    // points first for central values. The unit square gives (1 + 3) / 12 = 1/3, with a minus sign
    // when clockwise.
    if (!x || !y || n < 1) return 0.0;
    return static_cast<double>(
        TWELFTH * edge_sum(n, x, y, [](long double, long double yi, long double, long double yj) {
            return yi * yi + yi * yj + yj * yj;
        }));
}

double Polygon_Inertia_Y(int32_t n, const double* x, const double* y)
{
    if (!x || !y || n < 1) return 0.0;
    return static_cast<double>(
        TWELFTH * edge_sum(n, x, y, [](long double xi, long double, long double xj, long double) {
            return xi * xi + xi * xj + xj * xj;
        }));
}

double Polygon_Product_Of_Inertia(int32_t n, const double* x, const double* y)
{
    // Also refers to the given origin and changes sign with the vertex order. The unit square in
    // the first quadrant gives (3 + 3) / 24 = 0.25.
    if (!x || !y || n < 1) return 0.0;
    return static_cast<double>(
        TWENTYFOURTH * edge_sum(n, x, y, [](long double xi, long double yi, long double xj, long double yj) {
            return xi * yj + xj * yi + 2.0L * xi * yi + 2.0L * xj * yj;
        }));
}

int Polygon_Equivalent_Rectangle(int32_t n, double* x, double* y, double* b, double* h, double* phi)
{
    if (!x || !y || !b || !h || !phi) return -1;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    *b = *h = *phi = nan;
    double cx, cy;
    if (Polygon_Area_Centroid(n, x, y, &cx, &cy) != 0) return -1;
    // The moments below refer to the origin, so the centroid has to be moved there. The shift
    // stays in the caller's arrays after the return.
    for (int32_t i = 0; i < n; ++i) {
        x[i] -= cx;
        y[i] -= cy;
    }
    const double A = std::fabs(0.5 * static_cast<double>(first_moments(n, x, y).area2));
    const double Ix = Polygon_Inertia_X(n, x, y), Iy = Polygon_Inertia_Y(n, x, y);
    const double Ixy = Polygon_Product_Of_Inertia(n, x, y);
    const double D = Ix - Iy, S = Ix + Iy;
    // Equal centroidal moments within rounding: with no product moment every
    // axis is a principal axis (square, regular polygon), otherwise the
    // principal axes lie at 45 degrees.
    const double tiny = 1e-12 * std::fabs(S);
    double angle;
    if (std::fabs(D) <= tiny) {
        if (std::fabs(Ixy) <= tiny) {
            *b = *h = std::sqrt(A);
            *phi = 0.0;
            return 0;
        }
        angle = Ixy > 0 ? kPi / 4 : -kPi / 4;
    } else {
        // Turn from the given axes to the principal axes, between -pi/4 and pi/4; D is not near 0
        // here.
        angle = std::atan(2.0 * Ixy / D) / 2.0;
    }
    const double I1 = (std::cos(2 * angle) * D + S) / 2 + std::sin(2 * angle) * Ixy;
    // A rectangle b by h has I1 / I2 = (h / b) squared and A = b * h, so h is the root of A *
    // sqrt(I1 / I2). For A = 16 and a ratio of 16 this is the root of 16 * 4 = 64, so h = 8 and b
    // = 2.
    const double I2 = (S - std::cos(2 * angle) * D) / 2 - std::sin(2 * angle) * Ixy;
    *phi = angle;
    *h = std::sqrt(A * std::sqrt(I1 / I2));
    *b = A / *h;
    return 0;
}

// ---- Polygon offsets and clean-up -----------------------------------------------------

int Scale_Polygon_About_Centroid(int32_t n, double* x, double* y, double f)
{
    if (!x || !y) return -1;
    if (n <= 0) return 0;
    double cx, cy;
    // Polygons without an area have no centre to scale about; they answer -1 and keep their
    // points.
    if (Polygon_Area_Centroid(n, x, y, &cx, &cy) != 0) return -1;
    for (int32_t i = 0; i < n; ++i) {
        x[i] = cx + f * (x[i] - cx);
        y[i] = cy + f * (y[i] - cy);
    }
    return 0;
}

int Grow_Polygon_From_Centroid(int32_t n, double* x, double* y, double dx, double dy)
{
    if (!x || !y) return -1;
    if (n <= 0) return 0;
    double cx, cy;
    if (Polygon_Area_Centroid(n, x, y, &cx, &cy) != 0) return -1;
    // Moves a coordinate relative to the centroid outwards by d, for a positive d: -3 with d = 0.5
    // becomes -3.5. One that rounds to 0 at 4 decimals has no side and stays, so vertices on a
    // centroid axis move in the other direction alone.
    auto grow = [](double v, double d) {
        if (Round_Decimals(v, 4) < 0) v -= d;
        if (Round_Decimals(v, 4) > 0) v += d;
        return v;
    };
    for (int32_t i = 0; i < n; ++i) {
        x[i] = grow(x[i] - cx, dx) + cx;
        y[i] = grow(y[i] - cy, dy) + cy;
    }
    return 0;
}

int Offset_Polygon_Vertices(int32_t n, double* x, double* y, double d)
{
    if (!x || !y) return -1;
    if (n < 1) return 0;
    double cx, cy;
    if (Polygon_Area_Centroid(n, x, y, &cx, &cy) != 0) return -1;
    // The copies keep the original shape, relative to the centroid, while x and y are overwritten;
    // the angles and the inside test need unmoved neighbours.
    std::vector<double> tx(x, x + n), ty(y, y + n);
    for (int32_t i = 0; i < n; ++i) {
        tx[i] -= cx;
        ty[i] -= cy;
    }
    for (int32_t i = 0; i < n; ++i) {
        int32_t p = i > 0 ? i - 1 : n - 1, q = next_vertex(i, n);
        double a1 = Line_Angle(tx[p], ty[p], tx[i], ty[i]);
        double a2 = Line_Angle(tx[q], ty[q], tx[i], ty[i]);
        // Both angles point from a neighbour to the vertex, so their mean lies on the corner's
        // bisector. The distance d is measured along it: a square corner moved by 1 shifts the
        // adjoining sides by about 0.707.
        double m = (a1 + a2) / 2;
        double ux = d * std::cos(m), uy = d * std::sin(m);
        // The mean of two angles may point either way along the bisector. A step that ends inside
        // or on the boundary is reversed so that the vertex moves outwards.
        if (Point_In_Polygon(n, tx.data(), ty.data(), tx[i] + ux, ty[i] + uy) != 0) {
            ux = -ux;
            uy = -uy;
        }
        x[i] = tx[i] + ux + cx;
        y[i] = ty[i] + uy + cy;
    }
    return 0;
}

namespace {

// The shift of the edge A -> B by d to its left (an edge without length
// moves by (d, 0)).
void edge_shift(double ax, double ay, double bx, double by, double d, double* sx, double* sy)
{
    if (-1e-5 < d && d < 1e-5) {
        *sx = *sy = 0.0;
        return;
    }
    // The shift is the unit normal times d: for (0,0) to (3,4) with d = 5 the length is 5 and the
    // shift (-4, 3).
    double l = std::hypot(bx - ax, by - ay);
    if (l == 0.0) {
        *sx = d;
        *sy = 0.0;
        return;
    }
    *sx = -(by - ay) * d / l;
    *sy = (bx - ax) * d / l;
}

// Corner of the lines P1P2 and P3P4 (slope form); parallel: the midpoint of
// the two given points.
void corner(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double mx1,
            double my1, double mx2, double my2, double* px, double* py)
{
    // For parallel lines the intersection has stored (0, 0), which is replaced here. When two
    // edges continue straight on, both given points coincide and the midpoint is that same point.
    if (Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, px, py) != 0) {
        *px = (mx1 + mx2) / 2;
        *py = (my1 + my2) / 2;
    }
}

}  // namespace

void Offset_Polyline(double* x, double* y, int32_t n, double d)
{
    if (!x || !y) return;
    // The sign of n carries the shape: a positive count is a closed polygon, a negative one an
    // open polyline with -n points.
    const bool closed = n > 0;
    const int32_t m = n < 0 ? -n : n;
    // Other counts leave the points unchanged without any report.
    if (m < 2 || m > 99) return;
    // The closing edge needs the ends as they were given, and both are overwritten further down.
    const double first_x = x[0], first_y = y[0], last_x = x[m - 1], last_y = y[m - 1];
    double sx, sy;
    edge_shift(x[0], y[0], x[1], y[1], d, &sx, &sy);
    double in_x = x[1], in_y = y[1];  // input point 1, read before it is overwritten
    x[0] += sx;
    y[0] += sy;
    x[1] += sx;
    y[1] += sy;
    // Two points make one edge, which is simply shifted, even when given as closed.
    if (m == 2) return;
    double end_x = x[1], end_y = y[1];  // shifted end of the previous edge
    for (int32_t k = 1; k <= m - 2; ++k) {
        const double ax = in_x, ay = in_y, bx = x[k + 1], by = y[k + 1];
        edge_shift(ax, ay, bx, by, d, &sx, &sy);
        const double s_ax = ax + sx, s_ay = ay + sy, s_bx = bx + sx, s_by = by + sy;
        // Point k - 1 may already have become a corner, but it still lies on the shifted line of
        // the previous edge, which is all the intersection needs.
        corner(x[k - 1], y[k - 1], end_x, end_y, s_ax, s_ay, s_bx, s_by, end_x, end_y, s_ax, s_ay, &x[k], &y[k]);
        in_x = bx;
        in_y = by;
        // Provisional end of this edge: the next round replaces it by a corner, and in an open
        // polyline the last one is final. The input value was saved in in_x and in_y beforehand.
        x[k + 1] = s_bx;
        y[k + 1] = s_by;
        end_x = s_bx;
        end_y = s_by;
    }
    if (!closed) return;
    // The closing edge runs from the last input point to the first and replaces both provisional
    // ends by corners. The square (0,0), (10,0), (10,10), (0,10) with d = 1 ends as (1,1), (9,1),
    // (9,9), (1,9).
    edge_shift(last_x, last_y, first_x, first_y, d, &sx, &sy);
    const double cs_x = last_x + sx, cs_y = last_y + sy, ce_x = first_x + sx, ce_y = first_y + sy;
    double px, py;
    corner(cs_x, cs_y, ce_x, ce_y, x[0], y[0], x[1], y[1], x[0], y[0], ce_x, ce_y, &px, &py);
    x[0] = px;
    y[0] = py;
    corner(x[m - 2], y[m - 2], x[m - 1], y[m - 1], cs_x, cs_y, ce_x, ce_y, x[m - 1], y[m - 1], cs_x, cs_y, &px, &py);
    x[m - 1] = px;
    y[m - 1] = py;
}

namespace {

// Packs the vertices that keep(i, predecessor, successor) accepts to the
// front of the arrays and answers their number; with none accepted the
// arrays stay as they are.
template <class Keep>
int32_t keep_vertices(int32_t n, double* x, double* y, Keep keep)
{
    if (!x || !y) return -1;
    if (n < 1) return 0;
    // The kept points are gathered apart because keep reads the same arrays; packing in place
    // would change the neighbours of later vertices.
    std::vector<double> kx, ky;
    kx.reserve(n);
    ky.reserve(n);
    for (int32_t i = 0; i < n; ++i) {
        // Neighbours are those of the input, even if they have been rejected themselves; a single
        // pass is made.
        if (!keep(i, i > 0 ? i - 1 : n - 1, next_vertex(i, n))) continue;
        kx.push_back(x[i]);
        ky.push_back(y[i]);
    }
    if (kx.empty()) return 0;
    std::copy(kx.begin(), kx.end(), x);
    std::copy(ky.begin(), ky.end(), y);
    return static_cast<int32_t>(kx.size());
}

}  // namespace

int32_t Drop_Right_Turns(int32_t n, double* x, double* y)
{
    return keep_vertices(n, x, y, [x, y](int32_t i, int32_t p, int32_t q) {
        // Cross product of the incoming and outgoing edge: positive for a left turn, 0 for
        // straight on, and both are kept. Between (4,0) and (4,4) the vertex (2,1) gives -6 - 2 =
        // -8 and is dropped. The test presumes counter-clockwise order; in a clockwise polygon the
        // convex corners would go.
        return (x[i] - x[p]) * (y[q] - y[i]) - (y[i] - y[p]) * (x[q] - x[i]) >= 0;
    });
}

int32_t Remove_Duplicate_Points(int32_t n, double* x, double* y)
{
    return keep_vertices(n, x, y, [x, y](int32_t i, int32_t, int32_t q) {
        // Each point is compared with its successor, so the last of a run of equal points is kept.
        // The final point is compared with the first, which removes a repeated closing point. If
        // all points are equal none is kept, and the answer is 0 with the arrays unchanged.
        return !(equal_at(x[i], x[q], 5) && equal_at(y[i], y[q], 5));
    });
}

}  // namespace otools
