// Plane geometry: polygon orientation, point transforms, angles, point sets,
// and the primitives on lines, segments and circles.
#include "otools/planegeo.h"

#include "base/numtools.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace otools {

namespace {

const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
const double kVertical = 1e-5;   // x difference of a vertical line
const double kParallel = 1e-5;   // slope difference of parallel lines
const double kSteep = 1e100;     // slope of a vertical line

bool vertical(double x1, double x2) { return -kVertical < x2 - x1 && x2 - x1 < kVertical; }

bool at_most_0(double v, int32_t k) { return Round_Decimals(v, k) <= 0; }
bool equal_at(double a, double b, int32_t k) { return Round_Decimals(std::fabs(a - b), k) == 0; }
// p in the closed range between a and b, with the margin of k decimals.
bool between(double p, double a, double b, int32_t k)
{
    return (at_most_0(a - p, k) && at_most_0(p - b, k)) || (at_most_0(b - p, k) && at_most_0(p - a, k));
}

// Cosine and sine of the direction P1 -> P2; vertical directions take the
// stored values of cos and sin at pi/2 and 3pi/2.
struct Dir {
    double c, s;
};
Dir direction(double x1, double y1, double x2, double y2)
{
    if (vertical(x1, x2)) {
        if (y2 > y1) return {6.123233995736766e-17, 1.0};
        return {-1.8369701987210297e-16, -1.0};
    }
    double a = Line_Angle(x1, y1, x2, y2);
    return {std::cos(a), std::sin(a)};
}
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
bool parallel(const Slope& a, const Slope& b)
{
    return (a.vert && b.vert) || (-kParallel < a.m - b.m && a.m - b.m < kParallel);
}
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
    double m = 1000.0;
    for (double v : coordinates) m = std::max(m, v);
    return 1000.0 * m;
}

// a raised by the turn while it is below 0 at k decimals; a far negative
// value first comes into the last turns so the loop stays short.
double lift(double a, double turn, int32_t k)
{
    if (!std::isfinite(a)) return a;
    if (a < -100.0 * turn) a = std::fmod(a, turn);
    while (Round_Decimals(a, k) < 0) a += turn;
    return a;
}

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
        area += 0.5 * (x[i] * y[j] - y[i] * x[j]);
    }
    bool ccw = flag & 1;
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
    Polygon_Area_Oriented(n, ox, oy, 1);
}

void Transform_Points(double* x, double* y, int32_t n, double cx, double cy, double a, double s)
{
    if (n <= 0 || !x || !y) return;
    const double c = std::cos(a), sn = std::sin(a);
    for (int32_t i = 0; i < n; ++i) {
        double dx = x[i] - cx, dy = y[i] - cy;
        x[i] = s * (dx * c + dy * sn);
        y[i] = s * (dy * c - dx * sn);
    }
}

void Transform_Points_Inverse(double* x, double* y, int32_t n, double cx, double cy, double a, double s)
{
    if (n <= 0 || !x || !y) return;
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
    Transform_Points(x, y, n, cx, cy, a, s);
    for (int32_t i = 0; i < n; ++i) {
        ix[i] = to_pixel(x[i]);
        iy[i] = to_pixel(y[i]);
    }
}

// ---- Angles -------------------------------------------------------------------

double Line_Angle(double x1, double y1, double x2, double y2)
{
    if (vertical(x1, x2)) return y2 > y1 ? kPi / 2 : 1.5 * kPi;
    double a = std::atan((y2 - y1) / (x2 - x1));
    return x1 > x2 ? a + kPi : a;
}

double Line_Angle_Positive(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1, dy = y2 - y1;
    if (std::fabs(dx) < kVertical) return dy > 0 ? kPi / 2 : 1.5 * kPi;
    if (std::fabs(dy) < kVertical) return dx > 0 ? 0.0 : kPi;
    double a = std::atan2(dy, dx);
    return a < 0 ? a + kTwoPi : a;
}

double Angle_Between_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4)
{
    double ux = x2 - x1, uy = y2 - y1, vx = x4 - x3, vy = y4 - y3;
    double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (!(lu > 0) || !(lv > 0)) return 0.0;  // a line without a direction
    double c = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
    return std::atan2(std::sqrt(1.0 - c * c), c);
}

double Mean_Angle_Deg(double a, double b)
{
    a = lift(a, 360.0, 3);
    b = lift(b, 360.0, 3);
    if (b > a) Swap_Double(a, b);
    double m = b - (b - a) / 2;
    if (Round_Decimals(a - b - 180.0, 3) > 0) m -= 180.0;
    return lift(m, 360.0, 3);
}

double Mean_Angle_Rad(double a, double b)
{
    return Mean_Angle_Deg(a * 57.29577951308232, b * 57.29577951308232) * 0.017453292519943295;
}

double Normalize_Angle_Rad(double a) { return lift(a, kTwoPi, 4); }

double Mirror_Value(double a, double b) { return 2 * b - a; }

// ---- Point sets ---------------------------------------------------------------

double Projected_Width(int32_t n, const double* x, const double* y, double a)
{
    if (n < 1 || !x || !y) return 2e100;
    const double c = std::cos(a), s = std::sin(a);
    double hi = -1e100, lo = 1e100;
    for (int32_t i = 0; i < n; ++i) {
        double p = x[i] * c + y[i] * s;
        hi = std::max(hi, p);
        lo = std::min(lo, p);
    }
    return hi - lo;
}

int Bounding_Box(int32_t n, const double* x, const double* y, double* xmin, double* ymin, double* xmax,
                 double* ymax)
{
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
    ox[0] = cx - w / 2, oy[0] = cy - h / 2;
    ox[1] = cx + w / 2, oy[1] = cy - h / 2;
    ox[2] = cx + w / 2, oy[2] = cy + h / 2;
    ox[3] = cx - w / 2, oy[3] = cy + h / 2;
}

int Circle_Polygon_Equal_Area(double r, double cx, double cy, int32_t n, double* ox, double* oy)
{
    if (n <= 0) return 0;
    if (n < 3 || !ox || !oy) return -1;
    const double t = kTwoPi / n;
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
    double u = (end ? along(f, x2, y2) : along(f, x1, y1)) + d;
    back(f, u, across(f, x1, y1), ox, oy);
}

int Point_Along_Segment(double x1, double y1, double x2, double y2, double d, double* ox, double* oy)
{
    if (!ox || !oy) return -1;
    Dir f = direction(x1, y1, x2, y2);
    double u = d > 0 ? along(f, x1, y1) + d : along(f, x2, y2) + d;
    back(f, u, across(f, x1, y1), ox, oy);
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
    double u1 = along(f, *x1, *y1), v1 = across(f, *x1, *y1) + d;
    double u2 = along(f, *x2, *y2), v2 = across(f, *x2, *y2) + d;
    back(f, u1, v1, x1, y1);
    back(f, u2, v2, x2, y2);
}

void Project_Points_On_Line(int32_t n, double* x, double* y, double x1, double y1, double x2, double y2)
{
    if (n <= 0 || !x || !y) return;
    Dir f = direction(x1, y1, x2, y2);
    const double v = across(f, x1, y1);
    for (int32_t i = 0; i < n; ++i) back(f, along(f, x[i], y[i]), v, &x[i], &y[i]);
}

double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2)
{
    Dir f = direction(x1, y1, x2, y2);
    return std::fabs((x2 - px) * f.s + (py - y2) * f.c);
}

int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double* px, double* py)
{
    if (!px || !py) return -1;
    Slope a = slope(x1, y1, x2, y2), b = slope(x3, y3, x4, y4);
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
    if (Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, px, py) != 0) return 0;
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
        return equal_at(Distance_Point_Line(bx[0], by[0], ax[0], ay[0], ax[1], ay[1]), 0.0, 8) ? 2 : 0;
    }
    cross_point(a, ax[0], b, bx[0], px, py);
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
    Dir f = direction(lx[0], ly[0], lx[1], ly[1]);
    double uc = along(f, cx, cy), vc = across(f, cx, cy);
    double ua = along(f, lx[0], ly[0]), va = across(f, lx[0], ly[0]);
    double ub = along(f, lx[1], ly[1]), vb = across(f, lx[1], ly[1]);
    Dir g = direction(ua, va, ub, vb);
    double e = (vc - vb) * g.c + (ub - uc) * g.s;
    double gap = std::fabs(e) - r;
    if (!at_most_0(gap, 5)) return 0;
    if (equal_at(gap, 0.0, 5)) {
        back(f, uc, va, &ox[0], &oy[0]);
        ox[1] = ox[0];
        oy[1] = oy[0];
        return 1;
    }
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
    if (Circle_Line_Intersection(cx, cy, r, sx, sy, px, py) < 2) return 0;
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        if (!between(px[i], sx[0], sx[1], 5) || !between(py[i], sy[0], sy[1], 5)) continue;
        if (!ends && ((equal_at(px[i], sx[0], 5) && equal_at(py[i], sy[0], 5)) ||
                      (equal_at(px[i], sx[1], 5) && equal_at(py[i], sy[1], 5))))
            continue;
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
    Point_Beyond_End(sx[0], sy[0], sx[1], sy[1], ray_length({sx[0], sy[0], sx[1], sy[1]}), 0, &fx[1], &fy[1]);
    return Circle_Segment_Intersection(cx, cy, r, fx, fy, 1, ox, oy);
}

int Point_In_Circle(double cx, double cy, double r, double px, double py)
{
    double e = std::hypot(px - cx, py - cy) - r;
    if (equal_at(e, 0.0, 5)) return 2;
    return Round_Decimals(e, 5) < 0 ? 1 : 0;
}

int Circle_Overlap(double r1, double r2, double d, double* area, double* depth, double* chord)
{
    double a = 0, t = 0, c = 0;
    int result = 0;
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
            c = 4 / d * std::sqrt(std::max(0.0, p * (p - r1) * (p - r2) * (p - d)));
            double t1 = 2 * std::asin(std::min(1.0, c / (2 * r1)));
            double t2 = 2 * std::asin(std::min(1.0, c / (2 * r2)));
            double s1 = r1 * r1 / 2 * (t1 - std::sin(t1));
            double s2 = r2 * r2 / 2 * (t2 - std::sin(t2));
            double reach = std::sqrt(d * d + c * c / 4);
            if (r2 < r1 && reach < r1) {
                s2 = kPi * r2 * r2 - s2;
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

}  // namespace otools
