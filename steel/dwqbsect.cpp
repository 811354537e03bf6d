// Section values of the thin-walled model: the centre-line integrals of a
// line (straight or arc, linear thickness), the strip and outline-polygon
// integrals, the whole-section values with principal axes, extreme fibres,
// moduli and Wagner integrals, the principal-axis helpers, the unit normal
// stresses and the section summary.
#include "steel/dwqb.h"
#include "steel/dwqbsect.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Turns model lines, outline edges and stored part sums into areas, moments, principal axes and a
// table of results. Calc_DWQB_Section_Values works on the shared model: it reads line areas,
// centroids and the flat mark, so these must be set before it, the last by Find_DWQB_Flat_Plate.
// It writes the principal co-ordinates of the nodes, and its own Wagner step then reads them back.
// The outline and edge functions add up signed triangles from the origin, so their sums are
// section values once the outline is closed. The summary copies finished values and derives radii,
// minima and shear-centre terms from them.
constexpr double kPi = 3.14159265358979323846;

// sin(a)/a and (sin(a)/a - cos(a))/a; series where the quotients cancel.
double sinc(double a)
{
    // The series also covers a = 0, where the quotient would be 0/0; it gives 1 there.
    if (std::fabs(a) < 1e-2) {
        const double a2 = a * a;
        return 1.0 - a2 / 6.0 * (1.0 - a2 / 20.0 * (1.0 - a2 / 42.0));
    }
    return std::sin(a) / a;
}
double sinc_t(double a)
{
    // Near zero sin(a)/a and cos(a) agree in their leading digits (at a = 0.01 they differ by
    // about 3e-5), so their difference would lose precision before the second division by a.
    if (std::fabs(a) < 1e-2) {
        const double a2 = a * a;
        return a / 3.0 * (1.0 - a2 / 10.0 * (1.0 - a2 / 28.0 * (1.0 - a2 / 54.0)));
    }
    return (std::sin(a) / a - std::cos(a)) / a;
}

// Integrals of (c0 + c1 x) cos(w x) and (c0 + c1 x) sin(w x) over
// [xm - h, xm + h], taken about the midpoint so that short pieces keep
// their precision.
void trig_moments(double c0, double c1, double w, double xm, double h, double* ic, double* is)
{
    // With x = xm + h u the factor becomes p + q u and the angle w xm + a u. The odd parts vanish
    // over u in [-1, 1], which leaves 2 S for the integral of cos(a u) and 2 T for that of u sin(a
    // u). A frequency w = 0 is allowed: S = 1 and T = 0.
    const double p = c0 + c1 * xm, q = c1 * h, a = w * h;
    const double cm = std::cos(w * xm), sm = std::sin(w * xm);
    const double S = sinc(a), T = sinc_t(a);
    *ic = 2.0 * h * (p * cm * S - q * sm * T);
    *is = 2.0 * h * (p * sm * S + q * cm * T);
}

// 12 * second moments of a closed polygon (any orientation; counted positive).
void polygon_moments12(const double* y, const double* z, int n, double* zz, double* yy, double* yz)
{
    // a2 is twice the signed area. Despite their names sy and sz gather the squares y² and z², not
    // first moments. The factor 0.5 in syz brings the product sum, whose natural divisor is 24, to
    // the same factor 12.
    double a2 = 0.0, sy = 0.0, sz = 0.0, syz = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double d = y[i] * z[j] - y[j] * z[i];
        a2 += d;
        sy += d * (y[i] * y[i] + y[i] * y[j] + y[j] * y[j]);
        sz += d * (z[i] * z[i] + z[i] * z[j] + z[j] * z[j]);
        syz += d * (y[i] * z[j] + 2.0 * y[i] * z[i] + 2.0 * y[j] * z[j] + y[j] * z[i]) * 0.5;
    }
    const double sign = a2 < 0.0 ? -1.0 : 1.0;
    *zz = sign * sz;
    *yy = sign * sy;
    *yz = sign * syz;
}

double factorial(int n)
{
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}
double binom(int n, int k) { return factorial(n) / (factorial(k) * factorial(n - k)); }

// Integral of y^p z^q over the triangle (origin, P0, P1).
double triangle_moment(int p, int q, double y0, double z0, double y1, double z1)
{
    const double D = y0 * z1 - y1 * z0;
    double sum = 0.0;
    for (int i = 0; i <= p; ++i) {
        const int j = p - i;
        for (int k = 0; k <= q; ++k) {
            const int l = q - k;
            sum += binom(i + k, i) * binom(j + l, j) * std::pow(y0, i) * std::pow(y1, j) * std::pow(z0, k) *
                   std::pow(z1, l);
        }
    }
    return D * factorial(p) * factorial(q) / factorial(p + q + 2) * sum;
}

// A null output pointer is skipped, so a caller can ask for some of the results.
void set(double* out, double v)
{
    if (out)
        *out = v;
}

// The two differ for a zero divisor: quot hands back the numerator, quot0 gives 0.
double quot(double a, double b) { return b != 0.0 ? a / b : a; }
double quot0(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

void Dwqb_Principal_Values(double I_y, double I_z, double I_yz, double* alpha, double* I_1, double* I_2)
{
    // I_1 stays with y here even when I_y is the smaller moment, so I_1 is not necessarily the
    // maximum.
    if (std::fabs(I_yz) <= 1e-6 * (std::fabs(I_y) + std::fabs(I_z))) {
        *alpha = 0.0;
        *I_1 = I_y;
        *I_2 = I_z;
        return;
    }
    // Equal moments about y and z (an equal angle) give the angle 45
    // degrees with I_1 the larger value; a difference left by rounding
    // (the outline sums) must not turn the axes by 90 degrees.
    const double d = std::fabs(I_y - I_z) <= 1e-9 * (std::fabs(I_y) + std::fabs(I_z)) ? 0.0 : I_y - I_z;
    const double beta = std::atan2(-2.0 * I_yz, d);
    double a = beta / 2.0;
    // The root takes the true difference, not the zeroed d; d decides the angle and nothing else.
    const double root = std::sqrt((I_y - I_z) * (I_y - I_z) + 4.0 * I_yz * I_yz);
    const double i_max = (I_y + I_z + root) / 2.0, i_min = (I_y + I_z - root) / 2.0;
    if (std::fabs(a) <= kPi / 4.0) {
        *I_1 = i_max;
        *I_2 = i_min;
    } else {
        // The axis of the larger moment lies more than 45 degrees from y, so the angle is turned
        // back by 90 degrees and the moments change places. Example: I_y = 3, I_z = 9, I_yz = 4
        // give root = 10 and moments 11 and 1; a = -1.107 becomes 0.464, with I_1 = 1 and I_2 =
        // 11.
        a += a > 0.0 ? -kPi / 2.0 : kPi / 2.0;
        *I_1 = i_min;
        *I_2 = i_max;
    }
    *alpha = a;
}

// The output order is smaller, then larger. No angle is formed and near-zero products are not cut
// off, unlike Dwqb_Principal_Values.
void Dwqb_Principal_Moments(double I_y, double I_z, double I_yz, double* i_min, double* i_max)
{
    const double root = std::sqrt((I_y - I_z) * (I_y - I_z) + 4.0 * I_yz * I_yz);
    *i_max = (I_y + I_z + root) / 2.0;
    *i_min = (I_y + I_z - root) / 2.0;
}

// Integrates over the piece from the start of the line to s, where s = -1 is the start and s = 1
// the end; values outside are clamped. int_yy is the integral of y², so it is the moment about z.
// A null line gives zeros in all outputs that were asked for.
void Calc_DWQB_Line_Part_Values(const DwqbLine* line, double s, double* A, double* int_y, double* int_z,
                                double* int_yy, double* int_zz, double* int_yz)
{
    double a = 0.0, sy = 0.0, sz = 0.0, syy = 0.0, szz = 0.0, syz = 0.0;
    if (line) {
        const DwqbLineGeometry& g = line->geometry;
        if (s < -1.0)
            s = -1.0;
        if (s > 1.0)
            s = 1.0;
        const double lambda = (s + 1.0) / 2.0;
        const double t_s = line->t_start, t_e = line->t_end;
        // Thickness at s; the area is then the trapezoid between start and s. With t from 1 to 3,
        // length 10 and s = 0: lambda = 0.5, t_at = 2 and a = 0.5 * 10 * (1 + 2) / 2 = 7.5.
        const double t_at = ((1.0 - s) * t_s + (1.0 + s) * t_e) / 2.0;
        a = lambda * g.length * (t_s + t_at) / 2.0;
        if (lambda > 0.0 && g.n_seg < 1) {
            // Cubic in the running share u of the length: two Gauss points are exact.
            const double dy = g.y2 - g.y1, dz = g.z2 - g.z1, L = g.length;
            const double r = 0.5 / std::sqrt(3.0);
            for (double x : {0.5 - r, 0.5 + r}) {
                const double u = lambda * x;
                // Each Gauss point carries half of the piece's length L lambda times the local
                // thickness; the two weights add up to the area a.
                const double w = (t_s + u * (t_e - t_s)) * L * lambda / 2.0;
                const double y = g.y1 + u * dy, z = g.z1 + u * dz;
                sy += w * y;
                sz += w * z;
                syy += w * y * y;
                szz += w * z * z;
                syz += w * y * z;
            }
        } else if (lambda > 0.0) {
            // Arc: point C + R (sin(phi x) t + cos(phi x) n) for x in [-1, -1 + 2 lambda],
            // thickness tm + ts x, arc element |R phi| dx.
            const double R = g.radius, phi = g.half_angle;
            const double tm = (t_s + t_e) / 2.0, ts = (t_e - t_s) / 2.0;
            const double h = lambda, xm = -1.0 + lambda;
            // Integral of the thickness over x, exact as the midpoint value times the width 2h.
            // Wc2 and Ws2 use the double angle because sin², cos² and sin cos reduce to cos and
            // sin of 2 phi x.
            const double W0 = 2.0 * h * (tm + ts * xm);
            double Wc1, Ws1, Wc2, Ws2;
            trig_moments(tm, ts, phi, xm, h, &Wc1, &Ws1);
            trig_moments(tm, ts, 2.0 * phi, xm, h, &Wc2, &Ws2);
            // The absolute value keeps the arc element positive whichever way the arc bends; the
            // sign of R still places the points through U and V.
            const double J = std::fabs(R * phi);
            const double A0 = J * W0;
            const double U = J * R * Ws1, V = J * R * Wc1;
            const double UU = J * R * R * (W0 - Wc2) / 2.0, VV = J * R * R * (W0 + Wc2) / 2.0;
            const double UV = J * R * R * Ws2 / 2.0;
            const double ca = g.cos_a, sa = g.sin_a, cy = g.yc, cz = g.zc;
            // Turns the local sums from the axes t = (ca, sa) and n = (-sa, ca) into y and z,
            // still about the arc centre.
            const double Y1 = ca * U - sa * V, Z1 = sa * U + ca * V;
            const double YY = ca * ca * UU - 2.0 * ca * sa * UV + sa * sa * VV;
            const double ZZ = sa * sa * UU + 2.0 * sa * ca * UV + ca * ca * VV;
            const double YZ = ca * sa * UU + (ca * ca - sa * sa) * UV - sa * ca * VV;
            // Replaces the area taken from g.length, so that area and moments rest on the same arc
            // element.
            a = A0;
            sy = cy * A0 + Y1;
            sz = cz * A0 + Z1;
            // The shift from the arc centre to the origin needs the mixed terms with Y1 and Z1,
            // since the arc centre is not the centroid of the arc.
            syy = cy * cy * A0 + 2.0 * cy * Y1 + YY;
            szz = cz * cz * A0 + 2.0 * cz * Z1 + ZZ;
            syz = cy * cz * A0 + cy * Z1 + cz * Y1 + YZ;
        }
    }
    set(A, a);
    set(int_y, sy);
    set(int_z, sz);
    set(int_yy, syy);
    set(int_zz, szz);
    set(int_yz, syz);
}

// Takes the plate as a rectangle of thickness t around its centre line and returns 12 times the
// moments about the origin. Mind the argument order: both y values, then both z values. A strip
// from y = 0 to 6 at z = 0 with t = 2 gives zz12 = 6 * 2³ = 48. A strip without length gives
// zeros.
void Calc_Strip_Moments(double* zz12, double* yy12, double* yz12, double y_s, double y_e, double z_s, double z_e,
                        double t)
{
    double zz = 0.0, yy = 0.0, yz = 0.0;
    const double dy = y_e - y_s, dz = z_e - z_s, L = std::hypot(dy, dz);
    if (L > 0.0) {
        const double ny = -dz / L * t / 2.0, nz = dy / L * t / 2.0;
        const double y[4] = {y_s - ny, y_e - ny, y_e + ny, y_s + ny};
        const double z[4] = {z_s - nz, z_e - nz, z_e + nz, z_s + nz};
        polygon_moments12(y, z, 4, &zz, &yy, &yz);
    }
    set(zz12, zz);
    set(yy12, yy);
    set(yz12, yz);
}

// Integral of z^k over the triangle of the edge and the origin, for k from 0 to 3. Another k gives
// 0, as in the two functions below with their shorter ranges, which keep the total degree at 3 or
// less.
double Calc_Edge_Moment(int k, double y0, double z0, double y1, double z1)
{
    return k >= 0 && k <= 3 ? triangle_moment(0, k, y0, z0, y1, z1) : 0.0;
}
// Integral of y z^k; the letter in the name is not the extra factor, which is y.
double Calc_Edge_Moment_Z(int k, double y0, double z0, double y1, double z1)
{
    return k >= 0 && k <= 2 ? triangle_moment(1, k, y0, z0, y1, z1) : 0.0;
}
// Integral of y² z^k.
double Calc_Edge_Moment_Y(int k, double y0, double z0, double y1, double z1)
{
    return k >= 0 && k <= 1 ? triangle_moment(2, k, y0, z0, y1, z1) : 0.0;
}
double Calc_Edge_Moment_Y3(double y0, double z0, double y1, double z1)
{
    return triangle_moment(3, 0, y0, z0, y1, z1);
}

void Add_Outline_Edge_Values(OutlineMoments* o, int* first, double y0, double z0, double y1, double z1)
{
    if (!o)
        return;
    // The order of m is 1, y, z, y², yz, z², y³, y²z, yz², z³. Each edge adds with the sign of its
    // direction, so an edge run backwards takes away what it added.
    o->m[0] += Calc_Edge_Moment(0, y0, z0, y1, z1);
    o->m[1] += Calc_Edge_Moment_Z(0, y0, z0, y1, z1);
    o->m[2] += Calc_Edge_Moment(1, y0, z0, y1, z1);
    o->m[3] += Calc_Edge_Moment_Y(0, y0, z0, y1, z1);
    o->m[4] += Calc_Edge_Moment_Z(1, y0, z0, y1, z1);
    o->m[5] += Calc_Edge_Moment(2, y0, z0, y1, z1);
    o->m[6] += Calc_Edge_Moment_Y3(y0, z0, y1, z1);
    o->m[7] += Calc_Edge_Moment_Y(1, y0, z0, y1, z1);
    o->m[8] += Calc_Edge_Moment_Z(2, y0, z0, y1, z1);
    o->m[9] += Calc_Edge_Moment(3, y0, z0, y1, z1);
    if (first && *first == 0) {
        // The first edge opens the box with both of its points.
        o->y_min = std::fmin(y0, y1);
        o->y_max = std::fmax(y0, y1);
        o->z_min = std::fmin(z0, z1);
        o->z_max = std::fmax(z0, z1);
        *first = 1;
        return;
    }
    // With a null first the box is widened from whatever it already holds, so the caller must have
    // set it.
    o->y_min = std::fmin(o->y_min, std::fmin(y0, y1));
    o->y_max = std::fmax(o->y_max, std::fmax(y0, y1));
    o->z_min = std::fmin(o->z_min, std::fmin(z0, z1));
    o->z_max = std::fmax(o->z_max, std::fmax(z0, z1));
}

// Adds one edge of a chain to the area and first moments. The edges have to come in order, because
// the start of each is compared with the end kept from the one before. A gap is printed and does
// not stop the sum; s0 and s1 serve that message alone, and the return value is 1 in either case.
int Apply_Init_Line_Shear_Constants(double y0, double z0, double y1, double z1, double s0, double s1,
                                    ShearConstantProbe* p)
{
    if (!p)
        return 1;
    p->A += Calc_Edge_Moment(0, y0, z0, y1, z1);
    p->int_y += Calc_Edge_Moment_Z(0, y0, z0, y1, z1);
    p->int_z += Calc_Edge_Moment(1, y0, z0, y1, z1);
    if (p->started) {
        const double jump = std::fabs(y0 - p->last_y) + std::fabs(z0 - p->last_z);
        if (jump > 1e-6)
            std::printf("Apply_Init_Line_Shear_Constants(%d, %.2f): Sprung (%.2e)\n"
                        "    vor (%.2f: %.2f,%.2f) --> (%.2f: %.2f,%.2f)\n",
                        p->line, p->parameter, jump, s0, y0, z0, s1, y1, z1);
    }
    p->last_y = y1;
    p->last_z = z1;
    p->started = 1;
    return 1;
}

void Find_DWQB_Flat_Plate()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbCentreLine& cl = m.centre;
    // Cleared first, so each early return below leaves the section marked as not flat.
    cl.flat = 0;
    cl.normal_y = cl.normal_z = 0.0;
    double A = 0.0, Sy = 0.0, Sz = 0.0;
    for (const DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            return;
        const double a = l->t_mean * l->length;
        A += a;
        Sy += a * (l->start_node->y + l->end_node->y) / 2.0;
        Sz += a * (l->start_node->z + l->end_node->z) / 2.0;
    }
    // Written as a negation so that a NaN area leaves as well.
    if (!(A > 0.0))
        return;
    // The straight line that fits the centre lines best: through their
    // centroid along the axis of their larger second moment.
    const double ys = Sy / A, zs = Sz / A;
    double zz = 0.0, yy = 0.0, yz = 0.0;
    for (const DwqbLine* l = m.first_line; l; l = l->next) {
        const double a = l->t_mean * l->length;
        const double y1 = l->start_node->y - ys, y2 = l->end_node->y - ys;
        const double z1 = l->start_node->z - zs, z2 = l->end_node->z - zs;
        // Mean of z² along a straight line, exact for its two ends: from 0 to 3 it is (0 + 0 + 9)
        // / 3 = 3.
        zz += a * (z1 * z1 + z1 * z2 + z2 * z2) / 3.0;
        yy += a * (y1 * y1 + y1 * y2 + y2 * y2) / 3.0;
        yz += a * (2.0 * y1 * z1 + 2.0 * y2 * z2 + y1 * z2 + y2 * z1) / 6.0;
    }
    if (!(yy + zz > 0.0))
        return;
    // theta is the direction of the larger extent, so the normal is that direction turned by 90
    // degrees. For a plate along z, yy - zz is negative, theta is a quarter turn and the normal
    // lies along y.
    const double theta = 0.5 * std::atan2(2.0 * yz, yy - zz);
    const double n_y = -std::sin(theta), n_z = std::cos(theta);
    // Flat when every line end lies on that line, and every line is straight,
    // within the precision of a store's co-ordinates.
    for (const DwqbLine* l = m.first_line; l; l = l->next) {
        for (const DwqbNode* p : {l->start_node, l->end_node})
            if (std::fabs((p->y - ys) * n_y + (p->z - zs) * n_z) > kFlatPlateTolerance)
                return;
        // A bowed line can have both ends on the fitted line, so its rise is tested separately.
        if (std::fabs(l->geometry.rise) > kFlatPlateTolerance)
            return;
    }
    cl.flat = 1;
    cl.normal_y = n_y;
    cl.normal_z = n_z;
}

// Needs the line areas, cl.y_s and cl.z_s, v.y_s and v.z_s and the flat mark. With
// Flag_Centroid_Given, v.A, v.alpha, v.I_1 and v.I_2 are input too, and the moments about y and z
// follow from them instead of from the lines. Lines lacking a node are skipped throughout.
void Calc_DWQB_Section_Values()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbSectionValues& v = m.section.values;
    DwqbCentreLine& cl = m.centre;
    const bool given = (m.calc_flags & Flag_Centroid_Given) != 0;

    // Centre-line sums about the origin and about the centre-line centroid.
    double zz0 = 0.0, yy0 = 0.0, yz0 = 0.0, zz = 0.0, yy = 0.0, yz = 0.0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const double a = l->area;
        const double ys = l->start_node->y, zs = l->start_node->z, ye = l->end_node->y, ze = l->end_node->z;
        zz0 += a * (zs * zs + zs * ze + ze * ze) / 3.0;
        yy0 += a * (ys * ys + ys * ye + ye * ye) / 3.0;
        yz0 += a * (2.0 * ys * zs + 2.0 * ye * ze + ys * ze + ye * zs) / 6.0;
        const double ys_ = ys - cl.y_s, ye_ = ye - cl.y_s, zs_ = zs - cl.z_s, ze_ = ze - cl.z_s;
        zz += a * (zs_ * zs_ + zs_ * ze_ + ze_ * ze_) / 3.0;
        yy += a * (ys_ * ys_ + ys_ * ye_ + ye_ * ye_) / 3.0;
        yz += a * (2.0 * ys_ * zs_ + 2.0 * ye_ * ze_ + ys_ * ze_ + ye_ * zs_) / 6.0;
    }
    // Stored before the plate and outline corrections, so the centre line keeps its pure line
    // values. The moment about y is the integral of z², hence zz.
    cl.I_y = zz;
    cl.I_z = yy;
    cl.I_yz = yz;

    // A flat plate (Find_DWQB_Flat_Plate): bending across it has only the
    // plates' own stiffness t³ L / 12. Every other section keeps its
    // centre-line values.
    if (!given) {
        if (cl.flat && !m.outline_mode) {
            // Across the thickness s of a plate of direction (c_y, c_z):
            // y = -s c_z, z = s c_y.
            for (DwqbLine* l = m.first_line; l; l = l->next) {
                if (!l->start_node || !l->end_node || !(l->length > 0.0))
                    continue;
                const double c_y = (l->end_node->y - l->start_node->y) / l->length;
                const double c_z = (l->end_node->z - l->start_node->z) / l->length;
                // t² A / 12 equals t³ L / 12. For t = 2, L = 6 along y this is 4, and all of it
                // goes to zz.
                const double own = l->t_mean * l->t_mean * l->area / 12.0;
                zz0 += own * c_y * c_y;
                yy0 += own * c_z * c_z;
                yz0 -= own * c_y * c_z;
                zz += own * c_y * c_y;
                yy += own * c_z * c_z;
                yz -= own * c_y * c_z;
            }
        }
        if (m.outline_mode) {
            // The strips already contain the part along the line, so the centre-line sums are
            // dropped rather than added to.
            zz0 = yy0 = yz0 = zz = yy = yz = 0.0;
            for (DwqbLine* l = m.first_line; l; l = l->next) {
                if (!l->start_node || !l->end_node)
                    continue;
                const DwqbNode *s = l->start_node, *e = l->end_node;
                double a, b, c;
                Calc_Strip_Moments(&a, &b, &c, s->y, e->y, s->z, e->z, l->t_mean);
                zz0 += a / 12.0;
                yy0 += b / 12.0;
                yz0 += c / 12.0;
                Calc_Strip_Moments(&a, &b, &c, s->y - cl.y_s, e->y - cl.y_s, s->z - cl.z_s, e->z - cl.z_s,
                                   l->t_mean);
                zz += a / 12.0;
                yy += b / 12.0;
                yz += c / 12.0;
            }
        }
        v.I_y0 = zz0;
        v.I_z0 = yy0;
        v.I_yz0 = yz0;
        v.I_y = zz;
        v.I_z = yy;
        v.I_yz = yz;
        Dwqb_Principal_Values(zz, yy, yz, &v.alpha, &v.I_1, &v.I_2);
    } else {
        // Prescribed centroid, principal moments and angle.
        const double c = std::cos(v.alpha), s = std::sin(v.alpha);
        // Turns the principal moments back by alpha, the inverse of Dwqb_Principal_Values; the
        // lines after it add the area terms to reach the origin.
        v.I_y = v.I_1 * c * c + v.I_2 * s * s;
        v.I_z = v.I_1 * s * s + v.I_2 * c * c;
        v.I_yz = (v.I_2 - v.I_1) * c * s;
        v.I_y0 = v.I_y + v.A * v.z_s * v.z_s;
        v.I_z0 = v.I_z + v.A * v.y_s * v.y_s;
        v.I_yz0 = v.I_yz + v.A * v.y_s * v.z_s;
    }
    v.I_p = v.I_1 + v.I_2;

    // Principal coordinates of the nodes and the extreme fibres.
    const double c = std::cos(v.alpha), s = std::sin(v.alpha);
    auto eta = [&](double y, double z) { return (y - v.y_s) * c + (z - v.z_s) * s; };
    auto zeta = [&](double y, double z) { return (z - v.z_s) * c - (y - v.y_s) * s; };
    double e_min = 0.0, e_max = 0.0, z_min = 0.0, z_max = 0.0;
    bool first = true;
    auto widen = [&](double e, double z) {
        // The first point sets both limits. Starting from 0 would draw the centroid into the range
        // even where all points lie to one side of it.
        if (first) {
            e_min = e_max = e;
            z_min = z_max = z;
            first = false;
            return;
        }
        e_min = std::fmin(e_min, e);
        e_max = std::fmax(e_max, e);
        z_min = std::fmin(z_min, z);
        z_max = std::fmax(z_max, z);
    };
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        n->y_c = eta(n->y, n->z);
        n->z_c = zeta(n->y, n->z);
        widen(n->y_c, n->z_c);
    }
    // The nodes of a flat plate have practically no extent across it, which would make the modulus
    // there 0; the corners at half the thickness supply the fibre distance.
    if ((m.calc_flags & Flag_Wall_Corners) || (cl.flat && !m.outline_mode && !given)) {
        for (DwqbLine* l = m.first_line; l; l = l->next) {
            if (!l->start_node || !l->end_node)
                continue;
            const DwqbNode *a = l->start_node, *b = l->end_node;
            const double dy = b->y - a->y, dz = b->z - a->z, L = std::hypot(dy, dz);
            if (!(L > 0.0))
                continue;
            const double ny = -dz / L * l->t_mean / 2.0, nz = dy / L * l->t_mean / 2.0;
            for (const DwqbNode* p : {a, b})
                for (double k : {-1.0, 1.0})
                    widen(eta(p->y + k * ny, p->z + k * nz), zeta(p->y + k * ny, p->z + k * nz));
        }
    }
    if (!given) {
        // Moduli keep the sign of the fibre distance, so those at the lower limits are normally
        // negative; the summary takes absolute values. With given values the stored moduli stay as
        // they are.
        auto modulus = [](double I, double d) { return std::fabs(d) <= 0.001 ? 0.0 : I / d; };
        v.W1_plus = modulus(v.I_1, z_max);
        v.W1_minus = modulus(v.I_1, z_min);
        v.W2_plus = modulus(v.I_2, e_max);
        v.W2_minus = modulus(v.I_2, e_min);
    }
    // An earlier status is not overwritten.
    if ((std::fabs(v.I_1) < 0.0001 || std::fabs(v.I_2) < 0.0001) && m.status == 0)
        m.status = DWQB_STATUS_NO_BENDING;

    // Wagner integrals, exact for eta and zeta linear along a line.
    double w1 = 0.0, w2 = 0.0;
    // w1 integrates zeta (eta² + zeta²) and w2 eta (eta² + zeta²), with the area spread evenly
    // along each line. They use the y_c and z_c set above.
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const double es = l->start_node->y_c, ee = l->end_node->y_c;
        const double zs = l->start_node->z_c, ze = l->end_node->z_c;
        const double a = l->area;
        w1 += a * (2.0 * (ze * ee * ee + zs * es * es) + (es + ee) * (es + ee) * (zs + ze) +
                   3.0 * (zs * zs + ze * ze) * (zs + ze)) / 12.0;
        w2 += a * (2.0 * (ee * ze * ze + es * zs * zs) + (zs + ze) * (zs + ze) * (es + ee) +
                   3.0 * (es * es + ee * ee) * (es + ee)) / 12.0;
    }
    v.r1 = std::fabs(v.I_1) > 0.001 ? w1 / v.I_1 : 0.0;
    v.r2 = std::fabs(v.I_2) > 0.001 ? w2 / v.I_2 : 0.0;
}

// Keeps the moment tensor invertible. When one principal moment is below 1e-6 of the other, it is
// raised to that share, the three arguments are overwritten and 0 is returned; otherwise they stay
// and 1 is returned. out receives the reciprocal of the product of the principal moments, or the
// product itself if that is not positive. Example: 1000, 0, 0 becomes 1000, 0.001, 0 with out = 1.
int Calc_Principal_Axes(double* I_y, double* I_z, double* I_yz, double* out)
{
    double i_min, i_max;
    Dwqb_Principal_Moments(*I_y, *I_z, *I_yz, &i_min, &i_max);
    auto product = [&]() {
        const double p = i_min * i_max;
        return p > 0.0 ? 1.0 / p : p;
    };
    if (std::fabs(i_min) >= 1e-6 * std::fabs(i_max) && std::fabs(i_max) >= 1e-6 * std::fabs(i_min)) {
        set(out, product());
        return 1;
    }
    if (std::fabs(i_min) < 1e-6 * std::fabs(i_max))
        i_min = 1e-6 * i_max;
    else
        i_max = 1e-6 * i_min;
    set(out, product());
    // The angle must be taken before the arguments are overwritten. It is not folded into 45
    // degrees, so c belongs to the larger moment.
    const double beta = std::atan2(-2.0 * *I_yz, *I_y - *I_z);
    const double c = std::cos(beta / 2.0), s = std::sin(beta / 2.0);
    *I_y = s * s * i_min + c * c * i_max;
    *I_z = s * s * i_max + c * c * i_min;
    *I_yz = c * s * (i_min - i_max);
    return 0;
}

void Calc_DWQB_Part_Principal_Values(const double* values, double* out)
{
    for (int i = 0; i < 14; ++i)
        out[i] = 0.0;
    // The wall sums stand in the order A, y, z, y², yz, z², while out wants the moments about y, z
    // and the product, hence the crossed indices 5, 3, 4.
    const double* w = values + DWQB_SLOT_WALL;
    const double A = w[0];
    out[0] = A;
    out[3] = w[1];
    out[4] = w[2];
    out[5] = w[5];
    out[6] = w[3];
    out[7] = w[4];
    if (A > 0.0) {
        const double yc = w[1] / A, zc = w[2] / A;
        out[1] = yc;
        out[2] = zc;
        // Shifts to the centroid: A = 12, first moment 24 and z² sum 52 give zc = 2 and 52 - 48 =
        // 4. Without a positive area the raw sums stay and the rest is 0.
        out[8] = w[5] - A * zc * zc;
        out[9] = w[3] - A * yc * yc;
        out[10] = w[4] - A * yc * zc;
        Dwqb_Principal_Values(out[8], out[9], out[10], &out[11], &out[12], &out[13]);
    }
}

// Gives the factors 1/A, zeta/I_1 and -eta/I_2 for a point in section co-ordinates, which is first
// turned into the principal axes of the current part values. A zero area or moment gives a zero
// factor, and without part values all three are 0.
void Calc_Unit_Normal_Stress_Factors(double* out, double y, double z)
{
    out[0] = out[1] = out[2] = 0.0;
    const DwqbPartSectionValues* V = Get_DWQB_Model().part_values;
    if (!V)
        return;
    const double c = std::cos(V->alpha), s = std::sin(V->alpha);
    const double eta = (y - V->y_s) * c + (z - V->z_s) * s;
    const double zeta = (z - V->z_s) * c - (y - V->y_s) * s;
    out[0] = V->A != 0.0 ? 1.0 / V->A : 0.0;
    out[1] = V->I_1 != 0.0 ? zeta / V->I_1 : 0.0;
    out[2] = V->I_2 != 0.0 ? -eta / V->I_2 : 0.0;
}

// part, pv and sc may each be null and then count as zeros; summary must not be. The values
// structure is read as 38 doubles by position, so its field order is bound to the indices used
// below.
int Fill_DWQB_Section_Summary(DwqbSectionSummary* summary, const DwqbPart* part, const DwqbPartSectionValues* pv,
                              const DwqbShearCentre* sc)
{
    std::memset(summary, 0, sizeof *summary);
    double V[38] = {};
    if (pv)
        std::memcpy(V, pv, sizeof V);
    static const double kNoSlots[DWQB_PART_VALUES] = {};
    const double* slot = part ? part->values : kNoSlots;
    DwqbShearCentre none = {};
    const DwqbShearCentre& r = sc ? *sc : none;
    if (part) {
        summary->n_children = part->n_children;
        summary->identifier = part->kind;
    }
    double o[88] = {};   // o[k] is row k of the table
    const double A = V[0], inv_A = std::fabs(A) <= 0.001 ? 0.0 : 1.0 / A;
    const double c = std::cos(V[11]), s = std::sin(V[11]);
    const double xi_M = (r.y_M - V[1]) * c + (r.z_M - V[2]) * s;
    const double eta_M = -(r.y_M - V[1]) * s + (r.z_M - V[2]) * c;
    // Polar moment moved from the centroid to the shear centre by A times the squared distance.
    const double I_pM = V[12] + V[13] + A * (xi_M * xi_M + eta_M * eta_M);
    for (int k = 0; k < 4; ++k) {
        o[2 + k] = slot[DWQB_SLOT_BOX + k];
        o[6 + k] = V[16 + k];
        o[10 + k] = V[30 + k];
    }
    o[14] = slot[DWQB_SLOT_BOX + 1] - slot[DWQB_SLOT_BOX];
    o[15] = slot[DWQB_SLOT_BOX + 3] - slot[DWQB_SLOT_BOX + 2];
    o[16] = V[31] - V[30];
    o[17] = V[33] - V[32];
    o[18] = slot[DWQB_SLOT_T];
    o[19] = slot[DWQB_SLOT_T + 1];
    o[20] = slot[DWQB_SLOT_PERIMETER_OUTER];
    o[21] = slot[DWQB_SLOT_PERIMETER_INNER];
    o[22] = o[20] + o[21];
    o[23] = A;
    o[24] = V[1];
    o[25] = V[2];
    o[26] = V[11];
    for (int k = 0; k < 3; ++k) {
        o[27 + k] = V[5 + k];
        o[30 + k] = V[8 + k];
        // Radius of gyration: a moment of 48 on an area of 12 gives 2. For a negligible area inv_A
        // is 0 and so are the radii.
        o[33 + k] = std::sqrt(std::fabs(V[8 + k] * inv_A));
    }
    o[36] = std::fabs(V[23]);
    o[37] = std::fabs(V[22]);
    o[38] = std::fabs(V[25]);
    o[39] = std::fabs(V[24]);
    o[40] = std::fmin(std::fabs(V[22]), std::fabs(V[23]));
    o[41] = std::fmin(std::fabs(V[24]), std::fabs(V[25]));
    o[42] = V[12];
    o[43] = V[13];
    o[44] = V[12] + V[13];
    o[45] = I_pM;
    o[46] = std::sqrt(std::fabs(V[12] * inv_A));
    o[47] = std::sqrt(std::fabs(V[13] * inv_A));
    o[48] = std::sqrt(std::fabs((V[12] + V[13]) * inv_A));
    o[49] = std::fabs(V[35]);
    o[50] = std::fabs(V[34]);
    o[51] = std::fabs(V[37]);
    o[52] = std::fabs(V[36]);
    o[53] = std::fmin(std::fabs(V[34]), std::fabs(V[35]));
    o[54] = std::fmin(std::fabs(V[36]), std::fabs(V[37]));
    o[55] = r.y_M;
    o[56] = r.z_M;
    o[57] = r.y_M - V[1];
    o[58] = r.z_M - V[2];
    o[59] = xi_M;
    o[60] = eta_M;
    o[61] = r.I_w_S;
    o[62] = r.I_w;
    o[63] = std::sqrt(std::fabs(quot0(r.I_w, I_pM)));
    o[64] = r.O;
    o[65] = r.K;
    o[66] = r.omega_min;
    o[67] = r.omega_max;
    o[68] = std::fabs(quot0(r.I_w, r.omega_min));
    o[69] = std::fabs(quot0(r.I_w, r.omega_max));
    o[70] = std::fmin(o[68], o[69]);
    o[72] = slot[DWQB_SLOT_IT_OPEN];
    o[73] = slot[DWQB_SLOT_IT_CELLS];
    // Total of the two torsion rows, formed after both are filled.
    o[71] = o[72] + o[73];
    // Shear tensor: slots 41 (yy), 42 (yz), 43 (zz) as the tree pass writes them.
    const double yy = slot[41], zz = slot[43], yz = slot[42];
    o[74] = yy;
    o[75] = zz;
    o[76] = yz;
    o[77] = quot(A, yy);
    o[78] = quot(A, zz);
    // The tensor turned into the principal axes; the sum of the two turned values stays yy + zz.
    o[79] = yy * c * c + zz * s * s + 2.0 * yz * c * s;
    o[80] = yy * s * s + zz * c * c - 2.0 * yz * c * s;
    o[81] = quot(A, o[79]);
    o[82] = quot(A, o[80]);
    o[83] = std::sqrt(std::fabs(I_pM * inv_A));
    o[84] = V[14] - 2.0 * xi_M;
    o[85] = V[15] - 2.0 * eta_M;
    o[86] = r.wagner;
    // Rows 0 and 1 are not handed over, so values[0] is row 2.
    std::memcpy(summary->values, o + 2, sizeof summary->values);
    return 1;
}
