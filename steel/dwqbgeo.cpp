// Line geometry and outlines of the thin-walled model: the geometry block of
// a straight or arched wall line with its point, tangent and inverse, the
// intersection of two offset curves by Powell's hybrid method, and the ten
// outline pieces of every line with their corners at the nodes (sharp,
// rounded with a fillet radius, or cut at a rotated end).
#include "steel/dwqb.h"

#include "section/powell.h"

#include <cmath>
#include <cstdio>

namespace {

// Tolerance of the straightness of an arc; also fixes the segment count.
constexpr double kTol = 0.001;
// 1 / (2 sqrt(6 tol)): the segment rule of the arc geometry.
constexpr double kSegmentsPerAngle = 6.454972243679028;

bool finite2(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The defaults span x from -1 to 1 at offset -1. A later flag test reads the piece as not present,
// because PRESENT is left unset.
DwqbOutlinePiece empty_piece()
{
    DwqbOutlinePiece p{};
    p.flags = DWQB_PIECE_EMPTY;
    p.x1 = -1.0;
    p.x2 = 1.0;
    p.d1 = p.d2 = -1.0;
    return p;
}

bool present(const DwqbOutlinePiece& p) { return (p.flags & DWQB_PIECE_PRESENT) != 0; }

} // namespace

// Builds the frame that the point, tangent and inverse functions share. A parameter x runs from -1
// at the start to 1 at the end, and an offset d counts in half thicknesses to the left of the
// direction from start to end, so d = 1 and d = -1 are the two faces.
void Calc_Line_Geometry(double y1, double z1, double y2, double z2, double rise, double t_start, double t_end,
                        double tol, DwqbLineGeometry* g)
{
    if (!g)
        return;
    *g = DwqbLineGeometry{};
    g->tol = kTol;
    g->cos_a = 1.0;
    g->y1 = y1;
    g->z1 = z1;
    g->y2 = y2;
    g->z2 = z2;
    g->rise = rise;
    // The half thickness at x is half_t_mean + x * half_t_slope. With t_start = 10 and t_end = 20
    // these are 7.5 and 2.5, giving 5 at x = -1 and 10 at x = 1.
    g->half_t_mean = (t_start + t_end) * 0.25;
    g->half_t_slope = (t_end - t_start) * 0.25;
    g->yc = (y1 + y2) * 0.5;
    g->zc = (z1 + z2) * 0.5;
    const double dy = y2 - y1, dz = z2 - z1;
    const double L2 = dy * dy + dz * dz;
    const double L = std::sqrt(L2);
    g->length = L;
    // Without a chord there is no direction, so the frame keeps cos_a = 1 and the length 0. The
    // length is what later code tests before it divides or cuts.
    if (!(L2 > 0.0))
        return;
    g->chord_angle = std::atan2(dz, dy);
    g->cos_a = dy / L;
    g->sin_a = dz / L;
    const double h = rise;
    // A rise within tol times the chord counts as straight. The negated comparison also sends a
    // NaN rise this way. n_seg then stays below 1, which is how the other functions recognise a
    // straight line.
    if (!(std::fabs(h) > tol * L)) {
        g->half_chord = L * 0.5;
        return;
    }
    // k is the cosine of half the opening angle, since the rise over half the chord is the tangent
    // of a quarter of it. The fmax guards the root against rounding just below zero. L = 2 and h =
    // 1 give k = 0, phi = pi/2 and R = 1, a half circle.
    const double k = (L2 - 4.0 * h * h) / (L2 + 4.0 * h * h);
    const double phi = std::atan2(std::sqrt(std::fmax(0.0, 1.0 - k * k)), k);
    g->half_angle = h < 0.0 ? -phi : phi;
    // The radius takes the sign of the rise, as half_angle does. Their product is therefore
    // positive, and x runs from start to end for either bulge.
    const double R = (L2 + 4.0 * h * h) / (8.0 * h);
    g->radius = R;
    // Moves the centre from the chord midpoint by h - R along the left normal, so that x = 0 lands
    // on the crown of the arc, at h from the chord.
    const double m = (h - R) / L;
    g->yc -= dz * m;
    g->zc += dy * m;
    // An even count puts a segment joint at the crown. For the half circle with tol = 0.001,
    // (pi/4) / 0.07746 is 10.1, so n = 10 and n_seg = 20.
    const int n = int((phi * 0.5) / std::sqrt(6.0 * tol));
    g->n_seg = n < 1 ? 1 : 2 * n;
    g->length = std::fabs(2.0 * R * g->half_angle);
}

// Computes the point in the local frame, a along the left normal and b along the chord, and then
// rotates it by the chord angle. x is not limited to -1..1, so the intersection solver may run
// past the ends of a line.
void Calc_Geometry_Point(double x, double d, const DwqbLineGeometry* g, double* y, double* z)
{
    double py = 0.0, pz = 0.0;
    if (g) {
        const double rho = d == 0.0 ? g->radius : g->radius + d * (g->half_t_mean + x * g->half_t_slope);
        double a, b;
        if (g->n_seg < 1) {
            // The radius counts for a straight line too. Adding r to the radius of a copied
            // geometry shifts the curve sideways by r, straight or arched, and the fillet code
            // relies on this.
            a = rho;
            b = x * g->half_chord;
        } else {
            a = rho * std::cos(x * g->half_angle);
            b = rho * std::sin(x * g->half_angle);
        }
        py = g->yc + g->cos_a * b - g->sin_a * a;
        pz = g->zc + g->sin_a * b + g->cos_a * a;
    }
    if (y)
        *y = py;
    if (z)
        *z = pz;
}

// Derivative of Calc_Geometry_Point with respect to x, including the taper term drho. It is not a
// unit vector: on a straight line without taper its length is half the chord. The two functions
// must change together, because the solver uses this one as the Jacobian.
void Calc_Geometry_Tangent(double x, double d, const DwqbLineGeometry* g, double* dy, double* dz)
{
    double ty = 0.0, tz = 0.0;
    if (g) {
        const double rho = d == 0.0 ? g->radius : g->radius + d * (g->half_t_mean + x * g->half_t_slope);
        const double drho = d == 0.0 ? 0.0 : d * g->half_t_slope;
        double a, b;
        if (g->n_seg < 1) {
            a = drho;
            b = g->half_chord;
        } else {
            const double phi = g->half_angle, c = std::cos(x * phi), s = std::sin(x * phi);
            a = drho * c - rho * phi * s;
            b = drho * s + rho * phi * c;
        }
        ty = g->cos_a * b - g->sin_a * a;
        tz = g->sin_a * b + g->cos_a * a;
    }
    if (dy)
        *dy = ty;
    if (dz)
        *dz = tz;
}

// Inverse of Calc_Geometry_Point: first finds x from the local coordinates, then divides the
// distance from the centre line by the half thickness at that x. With a zero half thickness d has
// no meaning and is returned as 0.
void Calc_Geometry_Local(double y, double z, const DwqbLineGeometry* g, double* x, double* d)
{
    double px = 0.0, pd = 0.0;
    if (g) {
        const double ey = y - g->yc, ez = z - g->zc;
        double u = g->cos_a * ey + g->sin_a * ez;
        double v = g->cos_a * ez - g->sin_a * ey;
        if (g->n_seg < 1) {
            if (g->half_chord > 0.0) {
                px = u / g->half_chord;
                const double h = g->half_t_mean + px * g->half_t_slope;
                pd = h != 0.0 ? v / h : 0.0;
            }
        } else {
            double r = std::hypot(ey, ez);
            // With a negative radius the point lies opposite to its local direction from the
            // centre. Turning u, v and r around makes the angle agree with the sign of half_angle
            // and keeps r - radius as the signed offset.
            if (g->radius < 0.0) {
                u = -u;
                v = -v;
                r = -r;
            }
            const double angle = (u == 0.0 && v == 0.0) ? 0.0 : std::atan2(u, v);
            px = g->half_angle != 0.0 ? angle / g->half_angle : 0.0;
            const double h = g->half_t_mean + px * g->half_t_slope;
            pd = h != 0.0 ? (r - g->radius) / h : 0.0;
        }
    }
    if (x)
        *x = px;
    if (d)
        *d = pd;
}

// Hands the centre line to f as n chords in order from start to end. A negative n takes the count
// of the geometry, and a count below 1 becomes one chord. A zero from f ends the walk and is
// returned; otherwise the last answer is.
int Walk_Geometry_Segments(const DwqbLineGeometry* g, int n, DwqbSegmentFunction f, void* user)
{
    if (!g || !f)
        return 0;
    if (n < 0)
        n = g->n_seg;
    if (n < 1)
        n = 1;
    double ya = g->y1, za = g->z1, xa = -1.0;
    int answer = 0;
    for (int i = 1; i <= n; ++i) {
        // The last chord ends on the stored end point instead of a computed one, so rounding
        // leaves no gap there. For n = 4 the joints lie at x = -0.5, 0 and 0.5.
        double yb = g->y2, zb = g->z2, xb = 1.0;
        if (i < n) {
            xb = i * (2.0 / n) - 1.0;
            Calc_Geometry_Point(xb, 0.0, g, &yb, &zb);
        }
        answer = f(ya, za, yb, zb, xa, xb, user);
        if (answer == 0)
            return 0;
        ya = yb;
        za = zb;
        xa = xb;
    }
    return answer;
}

// Maps c from -1 to 1 onto a piece from its first to its second point. A curved piece with a line
// follows the geometry of that line, with x and d interpolated; one without a line is an arc of
// its own, rebuilt from its end points and rise.
void Calc_Line_Point(double c, const DwqbOutlinePiece* p, double* y, double* z)
{
    double py = 0.0, pz = 0.0;
    if (p) {
        if (!(p->flags & DWQB_PIECE_CURVED)) {
            py = ((p->y1 + p->y2) + c * (p->y2 - p->y1)) * 0.5;
            pz = ((p->z1 + p->z2) + c * (p->z2 - p->z1)) * 0.5;
        } else if (p->line) {
            const double x = ((p->x1 + p->x2) + c * (p->x2 - p->x1)) * 0.5;
            const double d = ((p->d1 + p->d2) + c * (p->d2 - p->d1)) * 0.5;
            Calc_Geometry_Point(x, d, &p->line->geometry, &py, &pz);
        } else {
            DwqbLineGeometry arc;
            Calc_Line_Geometry(p->y1, p->z1, p->y2, p->z2, p->rise, 0.0, 0.0, kTol, &arc);
            Calc_Geometry_Point(c, 0.0, &arc, &py, &pz);
        }
    }
    if (y)
        *y = py;
    if (z)
        *z = pz;
}

// ---- Intersection of two offset curves ----------------------------------------

int Line_Intersection_Fcn(void* problem, int n, const double* x, double* f, double* J, int ldJ, int iflag)
{
    DwqbIntersection* c = problem ? static_cast<DwqbIntersection*>(problem) : &Get_DWQB_Model().intersection;
    if (n < 2 || (iflag != 1 && iflag != 2))
        return 0;
    if (iflag == 1) {
        double ya, za, yb, zb;
        Calc_Geometry_Point(x[0], c->d_a, c->a, &ya, &za);
        Calc_Geometry_Point(x[1], c->d_b, c->b, &yb, &zb);
        f[0] = ya - yb;
        f[1] = za - zb;
        if (f[0] * f[0] + f[1] * f[1] <= c->tol2) {
            // The solver keeps its previous point when the function stops it:
            // remember the point that met the tolerance.
            c->stopped = 1;
            c->x_stop[0] = x[0];
            c->x_stop[1] = x[1];
            return -1;
        }
        return 0;
    }
    double ty = 0.0, tz = 0.0;
    if (c->a)
        Calc_Geometry_Tangent(x[0], c->d_a, c->a, &ty, &tz);
    J[0] = ty;
    J[1] = tz;
    ty = tz = 0.0;
    if (c->b)
        Calc_Geometry_Tangent(x[1], c->d_b, c->b, &ty, &tz);
    // The Jacobian is stored by columns, ldJ apart. The second column is negative because the gap
    // subtracts curve b.
    J[ldJ] = -ty;
    J[ldJ + 1] = -tz;
    return 0;
}

// Solves for the context in the model, whose curves, offsets and tol2 the caller must have set.
// The start values matter, since two curves may cross more than once. Both a converged solver and
// a stop by the callback (-1) count as success.
int Solve_Outline_Intersection(double* x_a, double* x_b, double start_a, double start_b)
{
    DwqbIntersection& c = Get_DWQB_Model().intersection;
    // Must be cleared before the solve, or the point remembered from an earlier solve would
    // replace the new result.
    c.stopped = 0;
    double x[2] = {start_a, start_b};
    double f[2] = {}, J[4] = {}, work[15];
    const int info = Powell_Solve_Jacobian(Line_Intersection_Fcn, &c, 2, x, f, J, 2, std::sqrt(c.tol2) * 0.001, 50,
                                           work, Powell_Work_Length(2), nullptr, nullptr, nullptr);
    if (c.stopped) {
        x[0] = c.x_stop[0];
        x[1] = c.x_stop[1];
    }
    // A non-finite point (a degenerate curve) never reaches an outline.
    if (!finite2(x[0], x[1])) {
        // The outputs get the start values back, so a caller that goes on after a failure still
        // holds finite parameters.
        x[0] = start_a;
        x[1] = start_b;
        if (x_a)
            *x_a = x[0];
        if (x_b)
            *x_b = x[1];
        return 0;
    }
    if (x_a)
        *x_a = x[0];
    if (x_b)
        *x_b = x[1];
    return info == 1 || info == -1;
}

// Finds where the face of a line at this offset meets the straight cut through the node
// perpendicular to angle. x is both start value and result, and it keeps its value when the
// function returns 0; parallel_corner depends on that.
int _Calc_Line_Node_Rot_Outline(const DwqbNode* node, double* x, const DwqbLine* line, double angle, double offset)
{
    if (!node || !x || !line)
        return 0;
    const double L = line->geometry.length;
    DwqbLineGeometry cut;
    // The cut runs from the node in the direction (-sin, cos) of angle. Its length only scales the
    // unknown xc, because the solver may leave the range -1..1 and so reach the face on the other
    // side of the node.
    Calc_Line_Geometry(node->y, node->z, node->y - L * std::sin(angle), node->z + L * std::cos(angle), 0.0, 0.0,
                       0.0, kTol, &cut);
    DwqbIntersection& c = Get_DWQB_Model().intersection;
    c.a = &cut;
    c.d_a = 0.0;
    c.b = &line->geometry;
    c.d_b = offset;
    c.tol2 = 1e-10;
    double xc = 0.0, xl = *x;
    // A line of no length has no face to cut.
    if (L > 0.0 && Solve_Outline_Intersection(&xc, &xl, 0.0, *x)) {
        *x = xl;
        return 1;
    }
    std::printf("_Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten %d, Rot = %.3f, Linie %d\n",
                node->number, angle, line->number);
    return 0;
}

// Expects a to end where b starts. Seen along the direction from the reference point to that
// shared point, both pieces must turn to the left. A piece that turns back is collapsed to its
// outer end and the other one takes over that point. The outer ends stay put, so the connection to
// the corners holds.
void Clip_DWQB_Outline_Corner(DwqbOutlinePiece* a, DwqbOutlinePiece* b, double y_ref, double z_ref)
{
    if (!a || !b)
        return;
    const double py = b->y1, pz = b->z1;
    double uy = py - y_ref, uz = pz - z_ref;
    const double len = std::hypot(uy, uz);
    if (len > 0.0) {
        uy /= len;
        uz /= len;
    } else {
        uy = 1.0;
        uz = 0.0;
    }
    const double qy = a->y1, qz = a->z1, ey = b->y2, ez = b->z2;
    // With the reference at (0, 0), the shared point at (10, 0) and a starting at (10, 2), the
    // cross product is -2. Piece a shrinks to (10, 2) and b starts there.
    if (uy * (pz - qz) - uz * (py - qy) < -1e-7) {
        b->y1 = a->y2 = qy;
        b->z1 = a->z2 = qz;
    } else if (uy * (ez - pz) - uz * (ey - py) < -1e-7) {
        b->y1 = a->y2 = ey;
        b->z1 = a->z2 = ez;
    }
}

// ---- Outline pieces at a node ---------------------------------------------------

namespace {

bool chain_b(int code) { return (code & 2) != 0; }

void set_straight(DwqbOutlinePiece* p, double y1, double z1, double y2, double z2, double x1, double d1, double x2,
                  double d2)
{
    *p = empty_piece();
    p->flags = DWQB_PIECE_PRESENT;
    p->y1 = y1;
    p->z1 = z1;
    p->y2 = y2;
    p->z2 = z2;
    p->x1 = x1;
    p->d1 = d1;
    p->x2 = x2;
    p->d2 = d2;
}

// A corner without extent is both EMPTY and PRESENT: it has nothing to draw, yet its position is
// valid and the presence tests treat it as done.
void set_degenerate(DwqbOutlinePiece* p, double y, double z, double x, double d)
{
    set_straight(p, y, z, y, z, x, d, x, d);
    p->flags = DWQB_PIECE_EMPTY | DWQB_PIECE_PRESENT;
}

// An arc of its own between two points with the signed radius r.
void set_arc(DwqbOutlinePiece* p, double y1, double z1, double y2, double z2, double r, double x1, double d1,
             double x2, double d2)
{
    set_straight(p, y1, z1, y2, z2, x1, d1, x2, d2);
    // The flags follow set_straight because that call resets the piece. It also leaves the line
    // pointer null, which makes Calc_Line_Point use the rise instead of a line geometry.
    p->flags = DWQB_PIECE_PRESENT | DWQB_PIECE_CURVED;
    const double c = std::hypot(y2 - y1, z2 - z1);
    const double q = r * r - c * c * 0.25;
    // Rise of the shorter arc over the chord c. r = 5 and c = 6 give 5 - sqrt(25 - 9) = 1. When
    // the chord reaches the diameter, the half circle is used. A positive r bulges to the right of
    // the walk, hence the negative rise.
    double h = q > 0.0 ? std::fabs(r) - std::sqrt(q) : std::fabs(r);
    if (r > 0.0)
        h = -h;
    p->rise = h;
    p->n_seg = 0;
    if (std::fabs(h) > kTol * c) {
        const double k = (c * c - 4.0 * h * h) / (c * c + 4.0 * h * h);
        const double phi = std::atan2(std::sqrt(std::fmax(0.0, 1.0 - k * k)), k);
        const int n = 2 * int(phi * kSegmentsPerAngle);
        p->n_seg = n < 20 ? 20 : n;
    }
}

// One side of a corner: the line, how it meets the node, and its two pieces.
struct Side {
    DwqbLine* line;
    bool b;          // chain B
    double x, d;     // parameter and offset at the node
    DwqbOutlinePiece* corner;
    DwqbOutlinePiece* spoke;
};

double rotation_at(const DwqbLine* l, const DwqbNode* n) { return l->end_node == n ? l->rot_end : l->rot_start; }

// Side X walks towards the node: the corner shrinks to the face point at x and the spoke joins it
// to the node. The functions for side Y do the same in reverse order, spoke first.
void square_end_x(const DwqbNode* N, const Side& X, double x)
{
    double py, pz;
    Calc_Geometry_Point(x, X.d, &X.line->geometry, &py, &pz);
    set_degenerate(X.corner, py, pz, x, X.d);
    set_straight(X.spoke, py, pz, N->y, N->z, x, X.d, X.x, 0.0);
}

void square_start_y(const DwqbNode* N, const Side& Y, double x)
{
    double py, pz;
    Calc_Geometry_Point(x, Y.d, &Y.line->geometry, &py, &pz);
    set_straight(Y.spoke, N->y, N->z, py, pz, Y.x, 0.0, x, Y.d);
    set_degenerate(Y.corner, py, pz, x, Y.d);
}

void rounded_end_x(const DwqbNode* N, const Side& X, double y1, double z1, double y2, double z2, double x_t,
                   double x_m, double r)
{
    // The arc ends at half the face offset, and the spoke must start with the same x and d to keep
    // the chain of parameters continuous.
    set_arc(X.corner, y1, z1, y2, z2, r, x_t, X.d, x_m, X.d * 0.5);
    set_straight(X.spoke, y2, z2, N->y, N->z, x_m, X.d * 0.5, X.x, 0.0);
}

void rounded_start_y(const DwqbNode* N, const Side& Y, double y1, double z1, double y2, double z2, double x_m,
                     double x_t, double r)
{
    set_straight(Y.spoke, N->y, N->z, y1, z1, Y.x, 0.0, x_m, Y.d * 0.5);
    set_arc(Y.corner, y1, z1, y2, z2, r, x_m, Y.d * 0.5, x_t, Y.d);
}

// Loads the shared context for the next solve. It keeps pointers, and some callers pass local
// copies, so the context has to be set again before each solve.
void set_context(const DwqbLineGeometry* a, double d_a, const DwqbLineGeometry* b, double d_b)
{
    DwqbIntersection& c = Get_DWQB_Model().intersection;
    c.a = a;
    c.d_a = d_a;
    c.b = b;
    c.d_b = d_b;
    c.tol2 = 1e-10;
}

// Walk tangent of a side at the node, per unit length.
void walk_tangent(const Side& s, double* ty, double* tz)
{
    Calc_Geometry_Tangent(s.x, s.d, &s.line->geometry, ty, tz);
    const double L = s.line->geometry.length;
    const double f = L > 0.0 ? (s.b ? -1.0 : 1.0) / L : 0.0;
    *ty *= f;
    *tz *= f;
}

// The parameter of a free end after its rotated cut; false when the cut
// could not be found (then the end stays square at the node).
bool rotated_cut(const DwqbNode* N, const Side& s, double* x)
{
    const double rot = rotation_at(s.line, N);
    if (!(std::fabs(rot) > 1e-6))
        return true;
    const DwqbLineGeometry& g = s.line->geometry;
    // Direction of the centre line at the node plus the rotation. An arc turns by half_angle on
    // either side of the chord direction, which is why the sign depends on the end.
    const double angle = g.chord_angle + rot + (s.line->end_node == N ? -g.half_angle : g.half_angle);
    if (_Calc_Line_Node_Rot_Outline(N, x, s.line, angle, s.d))
        return true;
    std::printf("_Line_Node_Outline: Schnittpunkt nicht gefunden: Linie %d\n", s.line->number);
    return false;
}

// Shapes the free end where side X arrives: the rotated cut first, then the fillet, because the
// fillet is measured from the cut. If the fillet fails, the square corner at the cut remains.
void free_end_x(const DwqbNode* N, const Side& X)
{
    double x = X.x;
    if (!rotated_cut(N, X, &x)) {
        square_end_x(N, X, X.x);
        return;
    }
    const double r = X.b ? X.line->r_start_left : X.line->r_end_right;
    if (!(r > 1e-6)) {
        square_end_x(N, X, x);
        return;
    }
    double py, pz;
    Calc_Geometry_Point(x, X.d, &X.line->geometry, &py, &pz);
    DwqbLineGeometry cap, cap_s, line_s = X.line->geometry;
    Calc_Line_Geometry(py, pz, N->y, N->z, 0.0, 0.0, 0.0, kTol, &cap);
    cap_s = cap;
    // Both the face and the cap are shifted by r into the wall, and their crossing is the fillet
    // centre. The same parameters on the unshifted curves give the tangent points. For a face at z
    // = -5, a cap at y = 0 and r = 2 the centre is (-2, -3), the tangent points (-2, -5) and (0,
    // -3).
    line_s.radius += X.b ? -r : r;
    cap_s.radius += r;
    set_context(&line_s, X.d, &cap_s, 0.0);
    double xa, xc;
    if (!Solve_Outline_Intersection(&xa, &xc, x, -1.0)) {
        std::printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Linie %d, Knoten %d\n",
                    X.line->number, N->number);
        square_end_x(N, X, x);
        return;
    }
    double ty, tz, cy, cz;
    Calc_Geometry_Point(xa, X.d, &X.line->geometry, &ty, &tz);
    Calc_Geometry_Point(xc, 0.0, &cap, &cy, &cz);
    rounded_end_x(N, X, ty, tz, cy, cz, xa, x, r);
}

void free_start_y(const DwqbNode* N, const Side& Y)
{
    double x = Y.x;
    if (!rotated_cut(N, Y, &x)) {
        square_start_y(N, Y, Y.x);
        return;
    }
    const double r = Y.b ? Y.line->r_end_left : Y.line->r_start_right;
    if (!(r > 1e-6)) {
        square_start_y(N, Y, x);
        return;
    }
    double py, pz;
    Calc_Geometry_Point(x, Y.d, &Y.line->geometry, &py, &pz);
    DwqbLineGeometry cap, cap_s, line_s = Y.line->geometry;
    Calc_Line_Geometry(N->y, N->z, py, pz, 0.0, 0.0, 0.0, kTol, &cap);
    cap_s = cap;
    cap_s.radius += r;
    line_s.radius += Y.b ? -r : r;
    set_context(&cap_s, 0.0, &line_s, Y.d);
    double xc, xb;
    // The cap runs from the node to the face here, so the search starts at its end, 1.0, whereas
    // free_end_x starts at -1.0.
    if (!Solve_Outline_Intersection(&xc, &xb, 1.0, x)) {
        std::printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linie %d\n", N->number,
                    Y.line->number);
        square_start_y(N, Y, x);
        return;
    }
    double cy, cz, ty, tz;
    Calc_Geometry_Point(xc, 0.0, &cap, &cy, &cz);
    Calc_Geometry_Point(xb, Y.d, &Y.line->geometry, &ty, &tz);
    rounded_start_y(N, Y, cy, cz, ty, tz, x, xb, r);
}

// Faces that meet at a straight angle (or a failed intersection): both are
// cut at the node perpendicular to the mean walk direction.
void parallel_corner(const DwqbNode* N, const Side& X, const Side& Y, double tXy, double tXz, double tYy, double tYz)
{
    double xx = X.x, xy = Y.x;
    const double ty = tXy + tYy, tz = tXz + tYz;
    // When the two walk directions cancel there is no mean direction, and both faces stay square
    // at the node. A cut that is not found likewise leaves its parameter at the node.
    if (std::fabs(ty) + std::fabs(tz) > 1e-6) {
        const double angle = std::atan2(tz, ty);
        _Calc_Line_Node_Rot_Outline(N, &xx, X.line, angle, X.d);
        _Calc_Line_Node_Rot_Outline(N, &xy, Y.line, angle, Y.d);
    }
    square_end_x(N, X, xx);
    square_start_y(N, Y, xy);
}

// Joins the faces of two lines: finds the sharp crossing first, then replaces it by an arc if a
// radius is given. Each failed step falls back to the simpler shape, so the pieces of both sides
// are filled in either way.
void corner(const DwqbNode* N, const Side& X, const Side& Y)
{
    double tXy, tXz, tYy, tYz;
    walk_tangent(X, &tXy, &tXz);
    walk_tangent(Y, &tYy, &tYz);
    const double cross = tXy * tYz - tXz * tYy;
    // For straight lines without taper the tangents have length 0.5, so the cross product is a
    // quarter of the sine of the angle between them. The limit 0.01 then corresponds to a sine of
    // 0.04, about 2.3 degrees.
    if (!(std::fabs(cross) > 0.01)) {
        parallel_corner(N, X, Y, tXy, tXz, tYy, tYz);
        return;
    }
    set_context(&X.line->geometry, X.d, &Y.line->geometry, Y.d);
    double xa, xb;
    if (!Solve_Outline_Intersection(&xa, &xb, X.x, Y.x)) {
        std::printf("_Line_Outline: Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n", N->number,
                    X.line->number, Y.line->number);
        parallel_corner(N, X, Y, tXy, tXz, tYy, tYz);
        return;
    }
    const double rX = X.b ? X.line->r_start_left : X.line->r_end_right;
    const double rY = Y.b ? Y.line->r_end_left : Y.line->r_start_right;
    double r = rY;
    if (std::fabs(rY - rX) > 1e-6) {
        std::printf("_Line_Outline(%d->%d): rad_l = %.3f != rad_r = %.3f\n", X.line->number, Y.line->number, rX, rY);
        // Unequal radii of the two lines are averaged, so 4 and 6 give a fillet of 5.
        r = (rX + rY) * 0.5;
    }
    if (!(r > 1e-6)) {
        square_end_x(N, X, xa);
        square_start_y(N, Y, xb);
        return;
    }
    // The walk keeps the wall on its left. A left turn is an outer corner and gives a positive s,
    // which shifts both faces into the wall; a right turn is an inner corner and shifts them out
    // of it. The same sign sets the bulge of the arc.
    const double s = cross < 0.0 ? -r : r;
    DwqbLineGeometry gx = X.line->geometry, gy = Y.line->geometry;
    gx.radius += X.b ? -s : s;
    gy.radius += Y.b ? -s : s;
    set_context(&gx, X.d, &gy, Y.d);
    double xa2, xb2;
    // Starts from the sharp corner just found, which lies close to the wanted centre for small
    // radii.
    if (!Solve_Outline_Intersection(&xa2, &xb2, xa, xb)) {
        std::printf("_Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n",
                    N->number, X.line->number, Y.line->number);
        square_end_x(N, X, xa);
        square_start_y(N, Y, xb);
        return;
    }
    double txy, txz, tyy, tyz;
    Calc_Geometry_Point(xa2, X.d, &X.line->geometry, &txy, &txz);
    Calc_Geometry_Point(xb2, Y.d, &Y.line->geometry, &tyy, &tyz);
    // The rounding arc, split at its midpoint between the two lines.
    DwqbOutlinePiece whole;
    set_arc(&whole, txy, txz, tyy, tyz, s, 0.0, 0.0, 0.0, 0.0);
    DwqbLineGeometry arc;
    Calc_Line_Geometry(txy, txz, tyy, tyz, whole.rise, 0.0, 0.0, kTol, &arc);
    double my, mz;
    Calc_Geometry_Point(0.0, 0.0, &arc, &my, &mz);
    rounded_end_x(N, X, txy, txz, my, mz, xa2, xa, s);
    rounded_start_y(N, Y, my, mz, tyy, tyz, xb, xb2, s);
}

} // namespace

// Fills the pieces around node N between the arriving line X and the leaving line Y. With one of
// them null the other has a free end, and with both null nothing is written. A line that is given
// must come with both of its pieces.
void _Line_Outline(const DwqbNode* N, DwqbLine* X, int chain_x, DwqbOutlinePiece* x_corner,
                   DwqbOutlinePiece* x_spoke, DwqbLine* Y, int chain_y, DwqbOutlinePiece* y_spoke,
                   DwqbOutlinePiece* y_corner)
{
    if (!N || (X && (!x_corner || !x_spoke)) || (Y && (!y_spoke || !y_corner)))
        return;
    Side sx{X, chain_b(chain_x), 0, 0, x_corner, x_spoke};
    Side sy{Y, chain_b(chain_y), 0, 0, y_corner, y_spoke};
    // Chain A runs from start to end along d = -1, chain B back along d = 1. An arriving side
    // therefore meets the node at x = 1 on chain A and at x = -1 on chain B, a leaving side the
    // other way round.
    sx.x = sx.b ? -1.0 : 1.0;
    sx.d = sx.b ? 1.0 : -1.0;
    sy.x = sy.b ? 1.0 : -1.0;
    sy.d = sy.b ? 1.0 : -1.0;
    if (X && Y)
        corner(N, sx, sy);
    else if (X) {
        if (X->kind == DWQB_NO_OUTLINE)
            square_end_x(N, sx, sx.x);
        else
            free_end_x(N, sx);
    } else if (Y) {
        if (Y->kind == DWQB_NO_OUTLINE)
            square_start_y(N, sy, sy.x);
        else
            free_start_y(N, sy);
    }
}

namespace {

// A neighbour of a line at a node with the chain and pieces it joins with.
struct Joint {
    DwqbLine* line = nullptr;
    int chain = 0;
    DwqbOutlinePiece* p1 = nullptr;   // corner (predecessor) or spoke (successor)
    DwqbOutlinePiece* p2 = nullptr;
};

// The predecessor (succ false) or successor at node N of line L, which meets
// N at its start (at_start) or end. Lines of kind 1 are passed over. False
// for an inconsistent link.
bool neighbour(DwqbLine* L, const DwqbNode* N, bool at_start, bool succ, Joint* j, int limit)
{
    *j = Joint{};
    if (L->kind == DWQB_NO_OUTLINE)
        return true;
    DwqbLine* c = succ ? (at_start ? L->wing_start_next : L->wing_end_next)
                       : (at_start ? L->wing_start_prev : L->wing_end_prev);
    // The walk is bounded by the number of lines, so bad links cannot hang it.
    for (int steps = 0; c && c != L; ++steps) {
        if (steps > limit)
            return false;
        const bool at_end = c->end_node == N, at_st = c->start_node == N;
        if (!at_end && !at_st)
            return false;
        if (c->kind != DWQB_NO_OUTLINE)
            break;
        if (succ)
            c = at_st ? c->wing_start_next : c->wing_end_next;
        else
            c = at_end ? c->wing_end_prev : c->wing_start_prev;
    }
    // No neighbour, or a ring of links that leads back to L, means a free end. The joint stays
    // empty and the call still succeeds.
    if (!c || c == L)
        return true;
    j->line = c;
    if (!succ) {
        // Arriving on chain A uses pieces 3 and 4, on chain B pieces 8 and 9. A successor leaves
        // with 0 and 1 or with 5 and 6, in the order spoke, corner.
        if (c->end_node == N) {
            j->chain = DWQB_CHAIN_A;
            j->p1 = &c->outline[3];
            j->p2 = &c->outline[4];
        } else {
            j->chain = DWQB_CHAIN_B;
            j->p1 = &c->outline[8];
            j->p2 = &c->outline[9];
        }
    } else {
        if (c->start_node == N) {
            j->chain = DWQB_CHAIN_A;
            j->p1 = &c->outline[0];
            j->p2 = &c->outline[1];
        } else {
            j->chain = DWQB_CHAIN_B;
            j->p1 = &c->outline[5];
            j->p2 = &c->outline[6];
        }
    }
    return true;
}

// Face piece from the corner before it to the corner after it.
bool set_face(DwqbLine* L, int before, int face, int after)
{
    const DwqbOutlinePiece* o = L->outline;
    const int need[4] = {before - 1, before, after, after + 1};
    for (int k : need)
        if (!present(o[k]))
            return false;
    DwqbOutlinePiece p = empty_piece();
    p.flags = DWQB_PIECE_PRESENT;
    // Ties the face to its line, so that a curved face is evaluated on the line geometry,
    // including the taper.
    p.line = L;
    p.y1 = o[before].y2;
    p.z1 = o[before].z2;
    p.x1 = o[before].x2;
    p.d1 = o[before].d2;
    p.y2 = o[after].y1;
    p.z2 = o[after].z1;
    p.x2 = o[after].x1;
    p.d2 = o[after].d1;
    if (L->geometry.n_seg > 0) {
        p.n_seg = L->geometry.n_seg;
        p.flags |= DWQB_PIECE_CURVED;
    }
    L->outline[face] = p;
    return true;
}

// Builds the ten pieces in the order of the walk around the line. A joined corner also writes the
// pieces of the neighbour, and the presence tests keep that work from being repeated when the
// neighbour has its turn.
bool outline_of(DwqbLine* L, int limit)
{
    DwqbNode* S = L->start_node;
    DwqbNode* E = L->end_node;
    if (!S || !E)
        return false;
    DwqbOutlinePiece* o = L->outline;
    Joint j;
    if (!present(o[0])) {
        if (!neighbour(L, S, true, false, &j, limit))
            return false;
        _Line_Outline(S, j.line, j.chain, j.p1, j.p2, L, DWQB_CHAIN_A, &o[0], &o[1]);
    }
    if (!present(o[4])) {
        if (!neighbour(L, E, false, true, &j, limit))
            return false;
        _Line_Outline(E, L, DWQB_CHAIN_A, &o[3], &o[4], j.line, j.chain, j.p1, j.p2);
    }
    if (!present(o[2]) && !set_face(L, 1, 2, 3))
        return false;
    if (!present(o[5])) {
        if (!neighbour(L, E, false, false, &j, limit))
            return false;
        _Line_Outline(E, j.line, j.chain, j.p1, j.p2, L, DWQB_CHAIN_B, &o[5], &o[6]);
    }
    if (!present(o[9])) {
        if (!neighbour(L, S, true, true, &j, limit))
            return false;
        _Line_Outline(S, L, DWQB_CHAIN_B, &o[8], &o[9], j.line, j.chain, j.p1, j.p2);
    }
    if (!present(o[7]) && !set_face(L, 6, 7, 8))
        return false;
    return true;
}

} // namespace

void _Set_Line_Outlines()
{
    DwqbModel& m = Get_DWQB_Model();
    int n_lines = 0;
    for (DwqbLine* L = m.first_line; L; L = L->next) {
        // Counts the lines for the bound of the neighbour walk. The flags of the whole model are
        // cleared before the first outline is built, because a corner may write into a line
        // further down the list.
        ++n_lines;
        for (DwqbOutlinePiece& p : L->outline)
            p.flags = DWQB_PIECE_EMPTY;
    }
    for (DwqbLine* L = m.first_line; L; L = L->next)
        if (!outline_of(L, n_lines))
            std::printf("Fehler in _Set_Line_Outlines: line %d\n", L->number);
    for (DwqbLine* L = m.first_line; L; L = L->next) {
        // The low four bits take the index of the piece. PRESENT is tested again below, so it must
        // lie outside these bits.
        for (int i = 1; i < DWQB_OUTLINE_PIECES; ++i)
            L->outline[i].flags = (L->outline[i].flags & ~0xFu) | uint32_t(i);
        if (L->wing_start_next || L->wing_start_prev) {
            L->outline[0].flags |= DWQB_PIECE_JOINED;
            L->outline[9].flags |= DWQB_PIECE_JOINED;
        }
        if (L->wing_end_prev || L->wing_end_next) {
            L->outline[4].flags |= DWQB_PIECE_JOINED;
            L->outline[5].flags |= DWQB_PIECE_JOINED;
        }
    }
    for (DwqbLine* L = m.first_line; L; L = L->next) {
        if (!L->start_node || !L->end_node)
            continue;
        // The spokes on the two sides of a node come from separate corner calls, so they can be
        // checked against each other only once both exist. The opposite node gives the direction
        // of the line for the check.
        if (present(L->outline[9]) && present(L->outline[0]))
            Clip_DWQB_Outline_Corner(&L->outline[9], &L->outline[0], L->end_node->y, L->end_node->z);
        if (present(L->outline[4]) && present(L->outline[5]))
            Clip_DWQB_Outline_Corner(&L->outline[4], &L->outline[5], L->start_node->y, L->start_node->z);
    }
}
