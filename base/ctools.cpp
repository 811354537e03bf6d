// Numeric and plane-geometry helpers.  Rounding uses the package's offset 5/9
// instead of 0.5.  The common part of two polygons is found by walking along
// their boundaries: two polygons that cross without a vertex inside each other
// start the walk at their first edge crossing, and a walk on from a crossing
// looks for the next crossing beyond it (never the same point again).
// Segments_Cross rejects by the bounding boxes only when they lie apart, so an
// axis-parallel segment (a box of no width) can still cross.
#include "base/ctools.h"

#include "base/memhelp.h"

#include <algorithm>
#include <cmath>

namespace {

// This tolerance is absolute and is applied alike to lengths, areas, determinants and line
// parameters, so its effect depends on the size of the coordinates.
const double kTol = 1e-6;
const double kFiveNinths = 0.5555555555555556;

// Steps 1 to 4 of the linear interpolation; false for a vertical segment away
// from x (y is then 0).
bool line_value(double x1, double y1, double x2, double y2, double x, double& y)
{
    // The usual case divides by dx: (0,0) to (10,20) at x = 2.5 gives 5. On a vertical segment at
    // x the mean of both end values is taken, and for two coinciding points away from x the value
    // is y1 + d.
    double dx = x2 - x1, dy = y2 - y1, d = x - x1;
    if (std::fabs(dx) >= kTol)
        y = y1 + dy * d / dx;
    else if (std::fabs(d) < kTol)
        y = (y1 + y2) / 2.0;
    else if (std::fabs(dy) < kTol)
        y = y1 + d;
    else {
        y = 0.0;
        return false;
    }
    return true;
}

// The product is positive when v lies between a and b, in either order of a and b. The slack grows
// with value: for a = 0, b = 10, v = 10.001 the product is about -0.01, which passes with value
// 200 (limit -0.02) and fails with value 50 (limit -0.005). With value 0 there is no slack.
bool between(double a, double v, double b, double value) { return (v - a) * (b - v) >= -1e-4 * std::fabs(value); }

// Gives twice the area, positive for a counter-clockwise polygon with y pointing up: the unit
// square (0,0), (1,0), (1,1), (0,1) gives 2. Starting j at n - 1 includes the closing edge, so the
// first point need not be repeated.
double signed_area2(int n, const double* xs, const double* ys)
{
    double s = 0.0;
    for (int i = 0, j = n - 1; i < n; j = i++) s += xs[j] * ys[i] - xs[i] * ys[j];
    return s;
}

}  // namespace

// When x lies outside the segment the result is false, yet y already holds the extrapolated value.
bool Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double& y)
{
    if (!line_value(x1, y1, x2, y2, x, y)) return false;
    return between(x1, x, x2, y);
}

bool Interpolate_Linear_2(double x1, double y1, double x2, double y2, double x, double& y)
{
    return Interpolate_Linear(x1, y1, x2, y2, x, y);
}

// Interpolates along line a (at t1) and line b (at t2) for the same coordinate, then between the
// two values for t. One of x and y is the input coordinate and the other receives the result,
// depending on mode.
bool Interpolate_Bilinear(double t1, double ax1, double ax2, double ay1, double ay2, double t2, double bx1,
                          double bx2, double by1, double by2, double t, double& y, double& x, int mode)
{
    // Mode 1: the coordinate is x and the value y; otherwise the roles swap.
    bool byX = mode == 1;
    double c = byX ? x : y;
    double a1 = byX ? ax1 : ay1, a2 = byX ? ax2 : ay2, av1 = byX ? ay1 : ax1, av2 = byX ? ay2 : ax2;
    double b1 = byX ? bx1 : by1, b2 = byX ? bx2 : by2, bv1 = byX ? by1 : bx1, bv2 = byX ? by2 : bx2;
    double& out = byX ? y : x;

    double vA = 0.0, vB = 0.0;
    // A failure on either line returns before out is written, so the caller's value stays as it
    // was.
    if (!line_value(a1, av1, a2, av2, c, vA) || !between(a1, c, a2, vA)) return false;
    // Refuses a vertical line b here, before line_value could answer with the mean of its ends.
    if (std::fabs(b2 - b1) < kTol && std::fabs(bv2 - bv1) >= kTol) return false;
    if (!line_value(b1, bv1, b2, bv2, c, vB) || !between(b1, c, b2, vB)) return false;

    double v;
    // With vA = 10, vB = 20, t1 = 0, t2 = 4 and t = 1 the result is 12.5. The remaining cases
    // treat t1 and t2 as equal.
    if (std::fabs(t2 - t1) >= kTol)
        v = vA + (t - t1) / (t2 - t1) * (vB - vA);
    else if (std::fabs(t - t1) < kTol)
        v = (vA + vB) / 2.0;
    else if (std::fabs(vB - vA) < kTol)
        v = vA + (t - t1);
    else {
        out = 0.0;
        return false;
    }
    // The value is stored before the range check, so a t outside t1 to t2 leaves an extrapolated
    // value together with false.
    out = v;
    return between(t1, t, t2, v);
}

int Sign_Tolerant(double x) { return x < -kTol ? -1 : (x > kTol ? 1 : 0); }

double Round_To_Step(double x, double step)
{
    double c = step == 0.0 ? 1.0 : 1.0 / step;
    double r = std::trunc(c * std::fabs(x) + kFiveNinths) / c;
    return x >= 0.0 ? r : -r;
}

double Square(double x) { return x * x; }

double Cube(double x) { return x * x * x; }

double Distance(double x1, double y1, double x2, double y2)
{
    double s = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    return s > 0.0 ? std::sqrt(s) : 0.0;
}

void Swap_Doubles(double& a, double& b) { std::swap(a, b); }

// n is the reduction 1:n and the result is 100 / n. An extent of 1.2 on a width of 10 needs n =
// 12; unless exact is set this goes up to 15 in the table, and the result is about 6.67 instead of
// 8.33. A direction whose size is at most 0.999 is left out.
double Choose_Drawing_Scale(double ex, double ey, double w, double h, int exact)
{
    double fx = w > 0.999 ? 100.0 * ex / w : 0.0;
    double fy = h > 0.999 ? 100.0 * ey / h : 0.0;
    double n = std::trunc(std::max(fx, fy) + 0.999);
    if (!exact) {
        // The last entry must stay equal to the bound 30 tested below, so that the search finds a
        // step for each n up to there.
        static const int kSteps[] = {1, 2, 3, 4, 5, 10, 15, 20, 25, 30};
        if (n <= 1)
            n = 1;
        else if (n <= 30) {
            for (int s : kSteps)
                if (s >= n) {
                    n = s;
                    break;
                }
        } else
            n = std::ceil(n / 5.0) * 5.0;
    }
    if (n < 1) n = 1;  // an empty drawing has the scale 1:1
    return 100.0 / n;
}

// Solves x² + px + q = 0 and returns 1 with both roots 0 when there is no real one. For p = -5 and
// q = 6 the discriminant is 0.25, giving r1 = 3 and r2 = 2; r1 is the larger root.
int Quadratic_Roots(double p, double q, double& r1, double& r2)
{
    double disc = p * p / 4.0 - q;
    if (disc < 0.0) {
        r1 = r2 = 0.0;
        return 1;
    }
    double s = std::sqrt(disc);
    r1 = -p / 2.0 + s;
    r2 = -p / 2.0 - s;
    return 0;
}

double Integrate_Simpson(double a, double b, int n, const double* f)
{
    if (a == b || n < 1 || !f) return 0.0;
    if (n == 1) return f[0];
    if (n == 2) return (b - a) * (f[0] + f[1]) / 2.0;
    // Simpson's rule needs an even number of intervals, so n is expected to be odd. For n = 5, m
    // is 4 and the weights are 1, 4, 2, 4, 1.
    int m = (n - 1) & ~1;
    double h = (b - a) / m;
    double s = f[0] + f[m];
    for (int i = 1; i < m; ++i) s += (i % 2 ? 4.0 : 2.0) * f[i];
    return h / 3.0 * s;
}

int Point_In_Polygon(int n, const double* xs, const double* ys, double px, double py)
{
    return Point_In_Polygon_Tol(n, xs, ys, px, py, 0.01);
}

// Counts the edges that a horizontal ray from the point to the left meets: s starts at -1
// (outside) and flips at each of them. A point on the boundary counts as inside.
int Point_In_Polygon_Tol(int n, const double* xs, const double* ys, double px, double py, double tol)
{
    if (n < 1 || !xs || !ys) return 0;
    int s = -1;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        double xa = xs[j], ya = ys[j], xb = xs[i], yb = ys[i];
        // Handles points level with the edge's first end: on an edge that is level too, the x
        // range decides, otherwise closeness to that end. Other level edges are skipped because
        // they cannot flip s.
        if (std::fabs(py - ya) <= tol) {
            if (std::fabs(py - yb) <= tol) {
                if (px >= std::min(xa, xb) - tol && px <= std::max(xa, xb) + tol) return 1;
                continue;
            }
            if (std::fabs(px - xa) <= tol) return 1;
        }
        double xl = xa, yl = ya, xu = xb, yu = yb;
        if (yl > yu) {
            std::swap(xl, xu);
            std::swap(yl, yu);
        }
        // The lower end is excluded and the upper end included, both shifted by tol, so a vertex
        // where two edges continue upwards is counted for one of them only.
        if (yl + tol <= py && py <= yu + tol) {
            // Positive means the edge lies to the right of the point and is not met by the ray.
            // For the edge x = 5 from y = 0 to 10, the point (0,5) gives 50 and (8,5) gives -30.
            // Near zero the point is on the edge.
            double cross = (xl - px) * (yu - py) + (yl - py) * (px - xu);
            if (cross > kTol) continue;
            if (cross < -kTol)
                s = -s;
            else
                return 1;
        }
    }
    return s == 1 ? 1 : 0;
}

// Compares how far the third point lies along the line in x and in y, as fractions: for (0,0),
// (10,20) and (5,10) both are 0.5. The point may lie beyond the other two. The two axis-parallel
// cases come first because a fraction would divide by nearly zero.
bool Is_Collinear(double x1, double y1, double x2, double y2, double x3, double y3, double tol)
{
    if (tol <= 0.0) return false;
    if (std::fabs(x2 - x1) < tol) return std::fabs(x3 - x1) < tol && std::fabs(y2 - y1) >= tol;
    if (std::fabs(y2 - y1) < tol) return std::fabs(y3 - y1) < tol;
    return std::fabs((x3 - x1) / (x2 - x1) - (y3 - y1) / (y2 - y1)) < tol * 0.01;
}

bool Is_On_Segment(double x1, double y1, double x2, double y2, double px, double py, double tol)
{
    double d = Distance(x1, y1, px, py);
    // Points within tol of either end do not count as on the segment.
    if (d <= tol || d >= Distance(x1, y1, x2, y2) - tol) return false;
    double par;
    if (std::fabs(x2 - x1) < tol) {
        if (std::fabs(px - x1) >= tol || std::fabs(y2 - y1) < tol) return false;
        par = (py - y1) / (y2 - y1);
    } else if (std::fabs(y2 - y1) < tol) {
        if (std::fabs(py - y1) >= tol) return false;
        par = (px - x1) / (x2 - x1);
    } else {
        par = (px - x1) / (x2 - x1);
        if (std::fabs(par - (py - y1) / (y2 - y1)) >= tol * 0.01) return false;
    }
    // Rejects points behind the start, which the distance test lets through: on (0,0) to (10,0)
    // the point (-5,0) is 5 away, but has par = -0.5.
    return par >= -kTol && par <= 1.0 + kTol;
}

void Polygon_Properties(int n, const double* xs, const double* ys, double* cx, double* cy, double* area,
                        double* perimeter)
{
    // The outputs are optional and are zeroed first, so bad input or a failed allocation leaves
    // zeros.
    if (cx) *cx = 0.0;
    if (cy) *cy = 0.0;
    if (area) *area = 0.0;
    if (perimeter) *perimeter = 0.0;
    if (n < 1 || !xs || !ys) return;
    double* px = static_cast<double*>(Mem_Malloc(__FILE__, __LINE__, "Polygon_Properties", (n + 1) * 8));
    double* py = static_cast<double*>(Mem_Malloc(__FILE__, __LINE__, "Polygon_Properties", (n + 1) * 8));
    if (px && py) {
        bool reverse = signed_area2(n, xs, ys) / 2.0 > kTol;
        for (int i = 0; i < n; ++i) {
            px[i] = xs[reverse ? n - 1 - i : i];
            py[i] = ys[reverse ? n - 1 - i : i];
        }
        px[n] = px[0];
        py[n] = py[0];
        double a2 = 0.0, sx = 0.0, sy = 0.0, per = 0.0;
        for (int i = 0; i < n; ++i) {
            double c = px[i] * py[i + 1] - px[i + 1] * py[i];
            a2 += c;
            sx += (px[i] + px[i + 1]) * c;
            sy += (py[i] + py[i + 1]) * c;
            per += Distance(px[i], py[i], px[i + 1], py[i + 1]);
        }
        double a = a2 / 2.0;
        // A polygon without area keeps centroid and area at 0, while the perimeter is still
        // delivered. The centroid divides by the signed area, so the sign from the clockwise order
        // cancels out; only the area needs its absolute value.
        if (std::fabs(a) > kTol) {
            if (area) *area = std::fabs(a);
            if (cx) *cx = sx / (6.0 * a);
            if (cy) *cy = sy / (6.0 * a);
        }
        if (perimeter) *perimeter = per;
    }
    Mem_Free(__FILE__, __LINE__, "Polygon_Properties", px);
    Mem_Free(__FILE__, __LINE__, "Polygon_Properties", py);
}

// Moves each vertex by d at right angles to the chord between its neighbours, outwards for
// positive d. The vertices of a square thus move by d along the diagonals and its sides by about
// 0.71 d. The result is 1 for a degenerate shape, and 0 otherwise, also when n is out of range and
// nothing is moved.
int Offset_Polygon(int n, double* xs, double* ys, double d)
{
    const int kMax = 50;
    if (n > kMax || n < 1 || !xs || !ys) return 0;
    double a2 = signed_area2(n, xs, ys);
    if (std::fabs(a2) / 2.0 <= kTol) return 1;
    // Outward is right of the chord from the previous to the next vertex for
    // a counter-clockwise polygon, left of it for a clockwise one.
    double orient = a2 > 0.0 ? 1.0 : -1.0;
    double nx[kMax], ny[kMax];
    auto same = [&](int i, int j) { return std::fabs(xs[i] - xs[j]) < kTol && std::fabs(ys[i] - ys[j]) < kTol; };
    for (int i = 0; i < n; ++i) {
        int p = (i + n - 1) % n, q = (i + 1) % n;
        // Steps over neighbours that coincide with the vertex, since they give no direction. The
        // counter k ends the search when all points are equal.
        for (int k = 0; k < n && same(p, i); ++k) p = (p + n - 1) % n;
        for (int k = 0; k < n && same(q, i); ++k) q = (q + 1) % n;
        double cdx = xs[q] - xs[p], cdy = ys[q] - ys[p];
        nx[i] = xs[i];
        ny[i] = ys[i];
        if (std::fabs(cdx) < kTol && std::fabs(cdy) < kTol) return 1;
        if (std::fabs(cdx) < kTol) {
            nx[i] += orient * (cdy > 0 ? d : -d);
            continue;
        }
        if (std::fabs(cdy) < kTol) {
            ny[i] += orient * (cdx > 0 ? -d : d);
            continue;
        }
        // Both neighbours are brought to the same distance m from the vertex, so the direction of
        // the shift depends on the angle there and not on the lengths of the two edges.
        double l1 = Distance(xs[i], ys[i], xs[p], ys[p]), l2 = Distance(xs[i], ys[i], xs[q], ys[q]);
        double m = std::min(l1, l2);
        double pxs = xs[i] + (xs[p] - xs[i]) * m / l1, pys = ys[i] + (ys[p] - ys[i]) * m / l1;
        double qxs = xs[i] + (xs[q] - xs[i]) * m / l2, qys = ys[i] + (ys[q] - ys[i]) * m / l2;
        double sdx = qxs - pxs, sdy = qys - pys;
        if (std::fabs(sdx) < kTol) return 1;
        double len = std::sqrt(sdx * sdx + sdy * sdy);
        nx[i] += orient * d * sdy / len;
        ny[i] -= orient * d * sdx / len;
    }
    // The new points are written back only now: each vertex has to be computed from unmoved
    // neighbours, and an early return of 1 leaves the polygon unchanged.
    for (int i = 0; i < n; ++i) {
        xs[i] = nx[i];
        ys[i] = ny[i];
    }
    return 0;
}

int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y)
{
    double det = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (std::fabs(det) < kTol) {
        x = y = 0.0;
        return 1;
    }
    double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / det;
    x = x1 + t * (x2 - x1);
    y = y1 + t * (y2 - y1);
    return 0;
}

// Returns 0 when the segments meet, -1 when only their extended lines do (x and y are still set),
// and 1 when they are parallel. Touching at an end point counts as meeting.
int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double& x, double& y)
{
    double det = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    // Has to come before the divisions below, because it turns away a det near zero.
    if (Line_Intersection(x1, y1, x2, y2, x3, y3, x4, y4, x, y) != 0) return 1;
    double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / det;
    double u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / det;
    if (t < -kTol || t > 1.0 + kTol || u < -kTol || u > 1.0 + kTol) return -1;
    return 0;
}

double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py)
{
    double len = Distance(x1, y1, x2, y2);
    if (len > 0.0) {
        // The foot of the perpendicular, measured as a length from the first end. On (0,0) to
        // (10,0), the point (3,4) has foot 3 and distance 4, while (13,4) has foot 13 and takes
        // the distance 5 to the nearer end. A segment of no length also ends up there.
        double foot = ((px - x1) * (x2 - x1) + (py - y1) * (y2 - y1)) / len;
        if (foot > 0.001 && foot < len - 0.001)
            return std::fabs((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) / len;
    }
    return std::min(Distance(x1, y1, px, py), Distance(x2, y2, px, py));
}

int Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2, int side,
                        double& x, double& y)
{
    double d = Distance(x1, y1, x2, y2);
    if (d < kTol) return 1;
    // a is the distance from the first centre to the common chord and h is half the chord: radii 5
    // and 5 with centres 6 apart give a = 3 and h = 4. For centres (0,0) and (6,0), a nonzero side
    // picks (3,4), left of the direction from the first to the second centre. When there is no
    // intersection x and y stay untouched.
    double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    double h2 = r1 * r1 - a * a;
    if (h2 < 0.0) return 1;
    double ux = (x2 - x1) / d, uy = (y2 - y1) / d;
    double bx = x1 + a * ux, by = y1 + a * uy;
    if (h2 < 1e-12) {
        x = bx;
        y = by;
        return 0;
    }
    double h = std::sqrt(h2);
    if (side) {
        x = bx - h * uy;
        y = by + h * ux;
    } else {
        x = bx + h * uy;
        y = by - h * ux;
    }
    return 0;
}

bool Segments_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    if (std::max(std::min(x1, x2), std::min(x3, x4)) > std::min(std::max(x1, x2), std::max(x3, x4)) + kTol)
        return false;
    if (std::max(std::min(y1, y2), std::min(y3, y4)) > std::min(std::max(y1, y2), std::max(y3, y4)) + kTol)
        return false;
    double det = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (std::fabs(det) < kTol) return false;
    double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / det;
    double u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / det;
    // Only a crossing inside both segments counts; touching at an end gives false, unlike in
    // Segment_Intersection.
    return t > kTol && t < 1.0 - kTol && u > kTol && u < 1.0 - kTol;
}

namespace {

// The pointers refer to parts of the two blocks allocated in Polygon_Intersection, which frees
// them; a Poly owns nothing.
struct Poly {
    double* x;
    double* y;
    int n;
    bool* inside;  // vertex lies inside the other polygon
};

}  // namespace

void Polygon_Intersection(const double* xa, const double* ya, int na, const double* xb, const double* yb,
                          int nb, double* xo, double* yo, int* count, int capacity)
{
    if (!xa || !ya || !xb || !yb || !xo || !yo || !count || na < 1 || nb < 1 || capacity < 1) {
        if (count) *count = 0;
        return;
    }
    // Append writes fewer than capacity + 1 points into rx and ry, so each needs room for at least
    // capacity entries.
    int scratch = std::max(na + nb, capacity);
    const char* me = "Polygon_Intersection";
    double* buf = static_cast<double*>(Mem_Malloc(__FILE__, __LINE__, me, (2 * scratch + 2 * (na + nb)) * 8));
    bool* flags = static_cast<bool*>(Mem_Malloc(__FILE__, __LINE__, me, na + nb));
    if (!buf || !flags) {
        Mem_Free(__FILE__, __LINE__, me, buf);
        Mem_Free(__FILE__, __LINE__, me, flags);
        return;
    }
    // The output is cleared before the input is copied, so xo and yo must not overlap the input
    // arrays.
    for (int i = 0; i < capacity; ++i) xo[i] = yo[i] = 0.0;
    *count = 0;

    double* rx = buf;
    double* ry = buf + scratch;
    Poly P[2] = {{buf + 2 * scratch, buf + 2 * scratch + na, na, flags},
                 {buf + 2 * scratch + 2 * na, buf + 2 * scratch + 2 * na + nb, nb, flags + na}};
    const double* sx[2] = {xa, xb};
    const double* sy[2] = {ya, yb};
    for (int k = 0; k < 2; ++k) {
        int n = P[k].n;
        // Both polygons are brought into clockwise order. The walk changes from one to the other
        // at crossings and follows the common part only if both run the same way round.
        bool reverse = signed_area2(n, sx[k], sy[k]) / 2.0 > kTol;
        for (int i = 0; i < n; ++i) {
            P[k].x[i] = sx[k][reverse ? n - 1 - i : i];
            P[k].y[i] = sy[k][reverse ? n - 1 - i : i];
        }
    }
    int inA = 0, inB = 0;
    for (int k = 0; k < 2; ++k) {
        const Poly& o = P[1 - k];
        for (int i = 0; i < P[k].n; ++i) {
            P[k].inside[i] = Point_In_Polygon(o.n, o.x, o.y, P[k].x[i], P[k].y[i]) != 0;
            (k == 0 ? inA : inB) += P[k].inside[i];
        }
    }

    int m = 0;
    // Returns false when the walk must end: the point is already in the list, which closes the
    // outline, or the list has just reached capacity.
    auto append = [&](double x, double y) {
        for (int i = 0; i < m; ++i)
            if (std::fabs(rx[i] - x) <= 0.01 && std::fabs(ry[i] - y) <= 0.01) return false;
        rx[m] = x;
        ry[m] = y;
        ++m;
        return m < capacity;
    };

    // If all vertices of one polygon lie inside the other, it is taken as the common part and no
    // walk is needed.
    const Poly* whole = inA == na ? &P[0] : (inB == nb ? &P[1] : nullptr);
    if (whole) {
        for (int i = 0; i < whole->n && i < capacity; ++i) {
            rx[m] = whole->x[i];
            ry[m] = whole->y[i];
            ++m;
        }
    } else {
        // Start: the first vertex inside the other polygon, else the first
        // point where an edge of A enters B.
        int c = -1, e = 0;
        double cx = 0, cy = 0;
        // For each polygon, the edge at which the search for the next crossing begins.
        int lastStop[2] = {0, 0};
        for (int k = 0; k < 2 && c < 0; ++k)
            for (int i = 0; i < P[k].n; ++i)
                if (P[k].inside[i]) {
                    c = k;
                    e = i;
                    cx = P[k].x[i];
                    cy = P[k].y[i];
                    break;
                }
        if (c < 0) {
            for (int i = 0; i < na && c < 0; ++i) {
                // Starts above any parameter on the edge. All edges of B are tried, and the
                // crossing nearest to the start of A's edge wins.
                double best = 2.0;
                int i2 = (i + 1) % na;
                for (int k = 0; k < nb; ++k) {
                    int k2 = (k + 1) % nb;
                    double x, y;
                    if (Segment_Intersection(P[0].x[i], P[0].y[i], P[0].x[i2], P[0].y[i2], P[1].x[k], P[1].y[k],
                                             P[1].x[k2], P[1].y[k2], x, y) != 0)
                        continue;
                    double len = Distance(P[0].x[i], P[0].y[i], P[0].x[i2], P[0].y[i2]);
                    double t = len > 0 ? Distance(P[0].x[i], P[0].y[i], x, y) / len : 0;
                    if (t < best) {
                        best = t;
                        c = 0;
                        e = i;
                        cx = x;
                        cy = y;
                        lastStop[1] = k;
                    }
                }
            }
        }
        if (c >= 0 && append(cx, cy)) {
            // The squares (0,0) to (2,2) and (1,1) to (3,3) start at A's vertex (2,2). The next
            // vertex (2,0) is outside, so the walk changes to B at the crossing (2,1), goes on to
            // B's vertex (1,1), returns to A at (1,2) and reaches (2,2) again, which append
            // refuses. Four points remain.
            for (;;) {
                const Poly& cur = P[c];
                const Poly& oth = P[1 - c];
                int nxt = (e + 1) % cur.n;
                if (cur.inside[nxt]) {
                    cx = cur.x[nxt];
                    cy = cur.y[nxt];
                    e = nxt;
                    if (!append(cx, cy)) break;
                    continue;
                }
                int found = -1;
                double fx = 0, fy = 0;
                for (int j = 0; j < oth.n && found < 0; ++j) {
                    int k = (lastStop[1 - c] + j) % oth.n, k2 = (k + 1) % oth.n;
                    double x, y;
                    if (Segment_Intersection(cx, cy, cur.x[nxt], cur.y[nxt], oth.x[k], oth.y[k], oth.x[k2],
                                             oth.y[k2], x, y) == 0 &&
                        Distance(cx, cy, x, y) > kTol) {
                        found = k;
                        fx = x;
                        fy = y;
                    }
                }
                if (found < 0) break;
                // Remembers the edge being left, so that a later search on this polygon resumes
                // there; the modulo lets it wrap round to the earlier edges.
                lastStop[c] = e;
                c = 1 - c;
                e = found;
                cx = fx;
                cy = fy;
                if (!append(cx, cy)) break;
            }
        }
    }
    for (int i = 0; i < m; ++i) {
        xo[i] = rx[i];
        yo[i] = ry[i];
    }
    *count = m;
    Mem_Free(__FILE__, __LINE__, me, buf);
    Mem_Free(__FILE__, __LINE__, me, flags);
}
