// Values at points of a line of the thin-walled model: distributions kept as
// six points (both ends and four deviations from the straight line between
// them) evaluated anywhere on the line, unit shear and warping values at a
// point, and scans of all lines for their extremes.
#include "steel/dwqb.h"

#include <cmath>

namespace {

// Linear between the ends: s = -1 gives t_start, s = 1 gives t_end and s = 0 their mean.
double thickness_at(const DwqbLine* l, double s) { return ((1.0 - s) * l->t_start + (1.0 + s) * l->t_end) / 2.0; }

// Warping ordinate at (y, z) re-referenced from the pole P to the pole R
// (equal at the point P itself).
double rereference(double w, double yP, double zP, double yR, double zR, double y, double z)
{
    // Example: with w = 0, P at the origin and R at (0, 10), the point (5, 0) gets 10 * 5 = 50.
    return w + (zR - zP) * (y - yP) - (yR - yP) * (z - zP);
}

// Updates the extremes of the scan with one record of values (components
// given by the mask of bits 0-4).
void take(DwqbExtremeScan* scan, const double* rec, unsigned mask)
{
    for (int c = 0; c < 5; ++c) {
        if (!(mask & (1u << c)))
            continue;
        // The first record sets both extremes, so the initial zeros do not take part. The mark
        // covers the whole scan and not single components, so one scan has to keep the same mask.
        if (!scan->started) {
            scan->min[c] = rec[c];
            scan->max[c] = rec[c];
        } else {
            if (rec[c] < scan->min[c])
                scan->min[c] = rec[c];
            if (rec[c] > scan->max[c])
                scan->max[c] = rec[c];
        }
    }
    scan->started = 1;
}

using PointFunction = void (*)(const DwqbLine* l, const DwqbExtremeScan* scan, double* rec, double s);

int scan_line(DwqbLine* line, DwqbExtremeScan* scan, PointFunction f, unsigned mask)
{
    if (!scan)
        return 0;
    const int n = scan->n_points;
    // Fewer than two points would divide by zero in the parameter below; the line is passed over
    // without stopping the scan.
    if (n < 2)
        return 1;
    if (!line) {
        // A missing line counts as a record of zeros, which pulls zero into the extremes.
        const double zero[5] = {0, 0, 0, 0, 0};
        take(scan, zero, mask);
        return 1;
    }
    // Integer steps hit both ends exactly: n = 5 gives i = -4, -2, 0, 2, 4 and s = -1, -0.5, 0,
    // 0.5, 1.
    for (int i = 1 - n; i <= n - 1; i += 2) {
        double rec[5] = {0, 0, 0, 0, 0};   // cleared per point: a missing 1/t counts 0
        f(line, scan, rec, double(i) / double(n - 1));
        take(scan, rec, mask);
    }
    return 1;
}

}  // namespace

double Interpolate_DWQB_Six_Points(const double* d, double f_start, double f_end, double s)
{
    const double base = ((1.0 - s) * f_start + (1.0 + s) * f_end) / 2.0;
    if (!d)
        return base;
    const double s2 = s * s;
    // Polynomial through six equally spaced points, with d[0] to d[3] at s = -0.6, -0.2, 0.2 and
    // 0.6. The factor 1 - s2 keeps the end values exact. At s = -0.2 the weight of d[1] is 0.96 *
    // 0.4 * 0.32 * 8.138 = 1, and the other deviations drop out.
    return base + (1.0 - s2) * (((0.2 - s) * d[1] + (0.2 + s) * d[2]) * (0.36 - s2) * 8.138020833333336 +
                                ((0.6 - s) * d[0] + (0.6 + s) * d[3]) * (0.04 - s2) * -4.069010416666667);
}

void Calc_DWQB_Line_Point(const DwqbLineGeometry* g, double* z, double* y, double s)
{
    double yy = 0.0, zz = 0.0;
    if (g) {
        // For a straight line (yc, zc) is the middle of the chord, for a curved one the centre of
        // the circle. Note the output order, z before y.
        if (g->n_seg < 1) {
            yy = g->yc + s * g->half_chord * g->cos_a;
            zz = g->zc + s * g->half_chord * g->sin_a;
        } else {
            const double sp = std::sin(s * g->half_angle), cp = std::cos(s * g->half_angle);
            yy = g->yc + g->radius * (sp * g->cos_a - cp * g->sin_a);
            zz = g->zc + g->radius * (sp * g->sin_a + cp * g->cos_a);
        }
    }
    if (z)
        *z = zz;
    if (y)
        *y = yy;
}

int Calc_DWQB_Line_Shear_Point(const DwqbLine* line, int kind, double* out, double s, double angle, int stress_flag)
{
    if (!line || !out)
        return 0;
    const DwqbModel& m = Get_DWQB_Model();
    const DwqbLineResult* r = line->result;
    out[0] = r ? Interpolate_DWQB_Six_Points(r->q_y_dev, r->q_y_start, r->q_y_end, s) : 0.0;
    out[1] = r ? Interpolate_DWQB_Six_Points(r->q_z_dev, r->q_z_start, r->q_z_end, s) : 0.0;
    out[2] = r ? r->cell_flow_start : 0.0;
    const double t = thickness_at(line, s);
    // out[4] keeps its old content at zero thickness, and out[3] does so without a torsion
    // constant, so the caller clears the array first.
    if (t != 0.0)
        out[4] = 1.0 / t;
    if (kind == 1 && m.part_values)
        angle += m.part_values->alpha;
    // Turns the pair of unit flows into axes rotated by the angle; for kind 1 that angle counts
    // from the principal axis.
    if (angle != 0.0) {
        const double qy = out[0], qz = out[1], c = std::cos(angle), sn = std::sin(angle);
        out[0] = qy * c + qz * sn;
        out[1] = -qy * sn + qz * c;
    }
    if (stress_flag)
        for (int i = 0; i < 3; ++i)
            out[i] *= out[4];
    const DwqbPart* root = m.result.root;
    if (root) {
        const double It = root->values[DWQB_SLOT_IT_OPEN] + root->values[DWQB_SLOT_IT_CELLS];
        if (It > 0.0) {
            // Unit torque: as stress it is t / It, as flow the line's open part of It spread
            // evenly over its length.
            if (stress_flag)
                out[3] = t / It;
            else if (line->length != 0.0)
                out[3] = (r ? r->values[DWQB_SLOT_IT_OPEN] : 0.0) / (It * line->length);
        }
    }
    return 1;
}

int Calc_DWQB_Line_Warping_Point(const DwqbLine* line, int kind, double* out, double s, double y_P, double z_P,
                                 int stress_flag)
{
    if (!line || !out)
        return 0;
    const DwqbModel& m = Get_DWQB_Model();
    const DwqbLineResult* r = line->result;
    // stat_omega packs the six points in one array: start at 0, deviations at 1 to 4, end at 5.
    const double S_w = r ? Interpolate_DWQB_Six_Points(r->stat_omega + 1, r->stat_omega[0], r->stat_omega[5], s) : 0.0;
    out[3] = S_w;
    const double t = thickness_at(line, s);
    out[4] = t != 0.0 ? 1.0 / t : 0.0;
    const double w = Calc_DWQB_Line_Omega(line, s);
    double y, z;
    Calc_DWQB_Line_Point(&line->geometry, &z, &y, s);
    const double yL = r ? r->omega_pole_y : 0.0, zL = r ? r->omega_pole_z : 0.0;
    const DwqbShearCentre* sc = m.shear_centre;
    if (stress_flag) {
        // Stress values refer to the shear centre, whatever kind and pole were passed. Without a
        // positive I_w the first three outputs stay as the caller left them.
        if (sc && sc->I_w > 0.0) {
            out[1] = sc->y_M;
            out[2] = sc->z_M;
            out[0] = rereference(w, yL, zL, sc->y_M, sc->z_M, y, z) / sc->I_w;
        }
        out[3] = S_w * out[4];
        return 1;
    }
    // The pole is given relative to the centroid for kind 1 and to the shear centre for kind 2, so
    // it is first brought to model coordinates.
    if (kind == 1 && m.part_values) {
        y_P += m.part_values->y_s;
        z_P += m.part_values->z_s;
    } else if (kind == 2 && sc) {
        y_P += sc->y_M;
        z_P += sc->z_M;
    }
    out[1] = y_P;
    out[2] = z_P;
    out[0] = rereference(w, yL, zL, y_P, z_P, y, z);
    return 1;
}

int Scan_DWQB_Line_Shear_Extremes(DwqbLine* line, int32_t, void* user)
{
    return scan_line(line, static_cast<DwqbExtremeScan*>(user),
                     [](const DwqbLine* l, const DwqbExtremeScan* sc, double* rec, double s) {
                         Calc_DWQB_Line_Shear_Point(l, sc->kind, rec, s, sc->angle_or_pole_y, sc->stress_flag);
                     },
                     0x1f);
}

int Scan_DWQB_Line_Warping_Extremes(DwqbLine* line, int32_t, void* user)
{
    // The mask 0x19 selects components 0, 3 and 4; components 1 and 2 are the pole and have no
    // meaningful extremes.
    return scan_line(line, static_cast<DwqbExtremeScan*>(user),
                     [](const DwqbLine* l, const DwqbExtremeScan* sc, double* rec, double s) {
                         Calc_DWQB_Line_Warping_Point(l, sc->kind, rec, s, sc->angle_or_pole_y, sc->pole_z,
                                                      sc->stress_flag);
                     },
                     0x19);
}

int Calc_DWQB_Shear_Extremes(int kind, int n, double* out_min, double angle, double* out_max, int stress_flag)
{
    DwqbExtremeScan scan{};
    scan.kind = kind;
    // The default of 11 points steps by 0.2 and so meets each of the six support points of the
    // distributions.
    scan.n_points = n < 2 ? 11 : n;
    scan.stress_flag = stress_flag;
    scan.angle_or_pole_y = angle;
    DwqbPartVisitor v{};
    v.child = Scan_DWQB_Line_Shear_Extremes;
    v.child_user = &scan;
    // One scan record passes through the lines, which makes the extremes those of the section; if
    // no line is visited they stay 0.
    Visit_DWQB_Parts(&v);
    for (int c = 0; c < 5; ++c) {
        if (out_min)
            out_min[c] = scan.min[c];
        if (out_max)
            out_max[c] = scan.max[c];
    }
    return 1;
}
