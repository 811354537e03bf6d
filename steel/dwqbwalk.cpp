// Services over the outline of one line of the thin-walled model: walking
// the chords of a piece or of the outline up to a cut, points on the centre
// line and between it and a face, the local coordinates of a point, the
// extremes of the unit stresses over the outline points of a line, and the
// conversion of a line into an area group of a general cross-section.
#include "steel/dwqb.h"

#include "section/sectlaw.h"
#include "section/sectobj.h"

#include <algorithm>
#include <cmath>

namespace {

// A piece takes part in the walks and extremes below when it is marked present and not marked
// empty; both flags have to be tested.
bool usable(const DwqbOutlinePiece& p) { return (p.flags & DWQB_PIECE_PRESENT) && !(p.flags & DWQB_PIECE_EMPTY); }

// Maps the piece parameter c in [-1, 1] linearly onto the line parameter, c = -1 giving x1 and c =
// 1 giving x2. With x1 = -1, x2 = 0 and c = 0 the result is -0.5.
double piece_x(const DwqbOutlinePiece& p, double c) { return (p.x1 + p.x2 + (p.x2 - p.x1) * c) / 2.0; }

// The chords of a present piece as in the line results: a straight piece
// its two points, a curved one m = max(1, 2 n_seg) chords.
template <class F>
bool each_chord(const DwqbOutlinePiece& p, F f)
{
    // A curved piece with n_seg = 3 gives 6 chords; a curved piece with n_seg = 0 still gives one,
    // so the division by m below is defined.
    const int m = (p.flags & DWQB_PIECE_CURVED) ? std::max(1, 2 * p.n_seg) : 1;
    double ya, za;
    Calc_Line_Point(-1.0, &p, &ya, &za);
    double xa = piece_x(p, -1.0);
    for (int i = 1; i <= m; ++i) {
        // The last parameter is set to exactly 1.0 instead of being computed, so rounding cannot
        // move the end of the piece. For m = 6 the first chord ends at 1/3 - 1 = -2/3.
        const double c = i == m ? 1.0 : i * (2.0 / m) - 1.0;
        double yb, zb;
        Calc_Line_Point(c, &p, &yb, &zb);
        const double xb = piece_x(p, c);
        // A false result from f ends the walk at once and is passed on, so a caller can tell an
        // aborted walk from a finished one.
        if (!f(ya, za, yb, zb, xa, xb))
            return false;
        ya = yb;
        za = zb;
        xa = xb;
    }
    return true;
}

} // namespace

// Hands the chords of one piece to f and returns the value of the last call, or 0 if f stopped the
// walk or an argument is null. The flags of the piece are not looked at, so the caller decides
// whether it is to be walked.
int Walk_Outline_Piece_Segments(const DwqbOutlinePiece* piece, int n, DwqbChordFunction f, void* user)
{
    if (!piece || !f)
        return 0;
    // A negative n takes n_seg of the piece itself, without the doubling used in each_chord; n = 0
    // is raised to one chord.
    const int m = std::max(1, n < 0 ? int(piece->n_seg) : n);
    int r = 1;
    double ya, za;
    Calc_Line_Point(-1.0, piece, &ya, &za);
    double xa = piece_x(*piece, -1.0);
    for (int i = 1; i <= m; ++i) {
        const double c = i == m ? 1.0 : i * (2.0 / m) - 1.0;
        double yb, zb;
        Calc_Line_Point(c, piece, &yb, &zb);
        const double xb = piece_x(*piece, c);
        r = f(ya, za, yb, zb, xa, xb, user);
        if (!r)
            return 0;
        ya = yb;
        za = zb;
        xa = xb;
    }
    return r;
}

// Clips the outline to the part with line parameter up to x_cut and passes the kept chords to f in
// outline order. Where the outline leaves the kept part, the gap is bridged through the
// centre-line point of the cut, so the chords still bound a closed area. Returns 0 if f stopped
// the walk, and 1 if no chord was kept.
int Walk_DWQB_Line_Outline_Cut(const DwqbLine* line, double x_cut, DwqbChordFunction f, void* user)
{
    if (!line || !f)
        return 0;
    double cy, cz;   // centre-line point of the cut
    // Calc_DWQB_Line_Point delivers z before y, hence the order of the arguments. The clamp acts
    // on the centre point alone; the comparisons further down use x_cut as given.
    Calc_DWQB_Line_Point(&line->geometry, &cz, &cy, std::clamp(x_cut, -1.0, 1.0));
    int r = 1;
    bool pending = false, started = false;
    double ey = 0, ez = 0, ex = 0;   // where the outline left the kept region
    double fy = 0, fz = 0, fx = 0;   // first kept point
    // Passes a chord on and remembers the start of the very first one, which is needed at the end
    // to close an outline that finishes outside the kept part.
    auto emit = [&](double y1, double z1, double y2, double z2, double xa, double xb) {
        if (!started) {
            started = true;
            fy = y1;
            fz = z1;
            fx = xa;
        }
        r = f(y1, z1, y2, z2, xa, xb, user);
        return r != 0;
    };
    // Closes an open cut with two chords, from the exit point to the centre point and from there
    // to the re-entry point q. Without an open cut it does nothing, so it can be called before any
    // kept chord.
    auto enter = [&](double qy, double qz) {
        if (!pending)
            return true;
        pending = false;
        return emit(ey, ez, cy, cz, ex, x_cut) && emit(cy, cz, qy, qz, x_cut, x_cut);
    };
    for (const DwqbOutlinePiece& p : line->outline) {
        if (!usable(p))
            continue;
        const bool ok = each_chord(p, [&](double ya, double za, double yb, double zb, double xa, double xb) {
            // A point lying exactly on the cut counts as kept.
            const bool ia = xa <= x_cut, ib = xb <= x_cut;
            // The cut may still be open here although this chord starts inside: a piece can begin
            // on the kept side after the previous one ended outside.
            if (ia && ib)
                return enter(ya, za) && emit(ya, za, yb, zb, xa, xb);
            if (!ia && !ib)
                return true;
            // The two ends lie on different sides of the cut, so xb - xa cannot be 0. With xa =
            // -0.5, xb = 0.5 and x_cut = 0, t is 0.5 and the crossing is the middle of the chord.
            const double t = (x_cut - xa) / (xb - xa);
            const double qy = ya + t * (yb - ya), qz = za + t * (zb - za);
            if (ia) {
                if (!(enter(ya, za) && emit(ya, za, qy, qz, xa, x_cut)))
                    return false;
                // The cut is only noted here, because the point where the outline comes back is
                // not known yet; enter draws the two chords later.
                pending = true;
                ey = qy;
                ez = qz;
                ex = x_cut;
                return true;
            }
            return enter(qy, qz) && emit(qy, qz, yb, zb, x_cut, xb);
        });
        if (!ok)
            return 0;
    }
    // The outline ended outside, so the cut is closed to the first kept point. The result of enter
    // can be ignored, since emit has stored the answer of f in r.
    if (pending && started)
        enter(fy, fz);
    (void)fx;
    return r;
}

// Gives the centre-line point at parameter x. A null line yields (0, 0), and either output pointer
// may be null.
void Calc_DWQB_Centre_Point(const DwqbLine* line, double x, double* y, double* z)
{
    double yy = 0.0, zz = 0.0;
    if (line)
        Calc_DWQB_Line_Point(&line->geometry, &zz, &yy, x);
    if (y)
        *y = yy;
    if (z)
        *z = zz;
}

// Finds a point between the centre line and a face: x in [-1, 1] runs along the line, the sign of
// d selects the face and its size is the fraction of the way to it. So d = 0 lies on the centre
// line, d = 1 and d = -1 on the faces, and a larger size extrapolates beyond them. A null line
// yields (0, 0).
void Calc_DWQB_Outline_Point(const DwqbLine* line, double x, double d, double* y, double* z)
{
    double ry = 0.0, rz = 0.0;
    if (line) {
        const DwqbOutlinePiece* o = line->outline;
        // The face pieces of the side in increasing line parameter, and the spokes.
        const bool left = d > 0.0;
        const DwqbOutlinePiece* faces[3] = {&o[1], &o[2], &o[3]};
        if (left) {
            faces[0] = &o[8];
            faces[1] = &o[7];
            faces[2] = &o[6];
        }
        const DwqbOutlinePiece& s0 = left ? o[9] : o[0];
        const DwqbOutlinePiece& s1 = left ? o[5] : o[4];
        // A piece may run against the line parameter (x1 > x2), so its range is taken by minimum
        // and maximum.
        auto lo = [](const DwqbOutlinePiece* p) { return std::min(p->x1, p->x2); };
        auto hi = [](const DwqbOutlinePiece* p) { return std::max(p->x1, p->x2); };
        const double u = (x + 1.0) / 2.0;
        const double f0 = lo(faces[0]), f1 = hi(faces[2]);
        // The same fraction u is applied to two ranges, that of the faces and that of the spokes,
        // because they may differ. With faces from -0.8 to 0.8, spokes from -1 to 1 and x = 0.5, u
        // is 0.75, the face parameter 0.4 and the axis parameter 0.5.
        const double p_face = f0 + u * (f1 - f0);
        const double a0 = lo(&s0), a1 = hi(&s1);
        const double p_axis = a0 + u * (a1 - a0);
        // The last face piece is the fallback if rounding puts p_face above the upper ends of the
        // pieces.
        const DwqbOutlinePiece* face = faces[2];
        for (const DwqbOutlinePiece* p : faces)
            if (p_face <= hi(p)) {
                face = p;
                break;
            }
        double c = 0.0;
        if (face->x1 != face->x2) {
            const double p = std::clamp(p_face, lo(face), hi(face));
            // Inverse of piece_x: x1 = -0.5, x2 = 0.5 and p = 0.25 give c = 0.5. The clamp before
            // it keeps c in [-1, 1] when p_face falls into a gap between pieces. A piece without
            // extent in x keeps c = 0, its middle.
            c = (2.0 * p - face->x1 - face->x2) / (face->x2 - face->x1);
        }
        double fy, fz, cy, cz;
        Calc_Line_Point(c, face, &fy, &fz);
        Calc_DWQB_Centre_Point(line, p_axis, &cy, &cz);
        const double k = std::fabs(d);
        ry = cy + k * (fy - cy);
        rz = cz + k * (fz - cz);
    }
    if (y)
        *y = ry;
    if (z)
        *z = rz;
}

void Calc_DWQB_Line_Local(const DwqbLine* line, double y, double z, double* x, double* d)
{
    Calc_Geometry_Local(y, z, line ? &line->geometry : nullptr, x, d);
}

// Widens the three running extremes in the context by the unit stresses at the outline points of
// one line: s[0] for the axial force, s[1] and s[2] for the two moments. It returns 1 on every
// path, also when there is nothing to evaluate.
int DWQB_Outline_Stress_Extremes(DwqbLine* line, int32_t, void* context)
{
    auto* C = static_cast<DwqbStressExtremesContext*>(context);
    if (!C || !line || !C->minimum || !C->maximum)
        return 1;
    if (line->result && line->result->kind == DWQB_PART_LINE_NO_OUTLINE)
        return 1;
    // The line is looked up again by its number, and the outline walked below is that of the line
    // found, not of the argument.
    DwqbLine* L = Find_DWQB_Line(line->number);
    if (!L)
        return 1;
    const DwqbModel& m = Get_DWQB_Model();
    const DwqbPartSectionValues* V = m.part_values;
    auto take = [&](const double* s) {
        for (int k = 0; k < 3; ++k) {
            // While C->first is 0 the stored extremes are not read, so the caller need not preset
            // them. The flag is raised after the three components are stored, as they share it.
            if (!C->first) {
                C->minimum[k] = C->maximum[k] = s[k];
            } else {
                C->minimum[k] = std::min(C->minimum[k], s[k]);
                C->maximum[k] = std::max(C->maximum[k], s[k]);
            }
        }
        C->first = 1;
    };
    for (const DwqbOutlinePiece& p : L->outline) {
        if (!usable(p))
            continue;
        bool start = true;
        each_chord(p, [&](double ya, double za, double yb, double zb, double, double) {
            // Neighbouring chords share a point, so the first chord of a piece takes both ends and
            // the later ones just their second end.
            for (int e = start ? 0 : 1; e < 2; ++e) {
                const double py = e ? yb : ya, pz = e ? zb : za;
                double s[3] = {0.0, 0.0, 0.0};
                if (!V) {
                    // Without section values the extremes only take in 0.
                    for (int k = 0; k < 3; ++k) {
                        C->minimum[k] = C->first ? std::min(C->minimum[k], 0.0) : 0.0;
                        C->maximum[k] = C->first ? std::max(C->maximum[k], 0.0) : 0.0;
                    }
                    C->first = 1;
                    continue;
                }
                // Brings the force point to an offset from the centroid: type 0 is in model
                // coordinates, type 2 is relative to the shear centre, and otherwise the offset is
                // used as given.
                double fy = C->y, fz = C->z;
                if (C->point_type == 0) {
                    fy -= V->y_s;
                    fz -= V->z_s;
                } else if (C->point_type == 2 && m.shear_centre) {
                    fy += m.shear_centre->y_M - V->y_s;
                    fz += m.shear_centre->z_M - V->z_s;
                }
                double dy = py - V->y_s, dz = pz - V->z_s;
                double eta = dy, zeta = dz, e_eta = fy, e_zeta = fz;
                if (V->alpha != 0.0) {
                    const double c = std::cos(V->alpha), sn = std::sin(V->alpha);
                    eta = c * dy + sn * dz;
                    zeta = c * dz - sn * dy;
                    e_eta = c * fy + sn * fz;
                    e_zeta = c * fz - sn * fy;
                }
                const double z1 = V->I_1 != 0.0 ? zeta / V->I_1 : 0.0;
                const double z2 = V->I_2 != 0.0 ? -eta / V->I_2 : 0.0;
                // Written out this is 1/A - e_zeta zeta/I_1 - e_eta eta/I_2. With A = 50, I_1 =
                // 1000, zeta = 10, e_zeta = 5 and e_eta = 0 it gives 0.02 - 0.05 = -0.03. A zero
                // section value drops its term instead of dividing by 0.
                s[0] = (V->A != 0.0 ? 1.0 / V->A : 0.0) - e_zeta * z1 + e_eta * z2;
                s[1] = z1;
                s[2] = z2;
                // With angle type 1 the angle counts from the principal axes, so alpha is added;
                // otherwise it is the axis direction itself. If the axis coincides with the
                // principal one, turn is 0 and the rotation is skipped.
                const double axis = C->angle_type == 1 ? V->alpha + C->angle : C->angle;
                const double turn = V->alpha - axis;
                if (turn != 0.0) {
                    const double c = std::cos(turn), sn = std::sin(turn);
                    const double a = s[1], b = s[2];
                    s[1] = c * a + sn * b;
                    s[2] = -sn * a + c * b;
                }
                take(s);
            }
            start = false;
            return true;
        });
    }
    return 1;
}

// Creates a stress-strain law and an area group for one line, adds its outline as nodes and edges
// and sets the pre-strain plane. Returns 0 if the law or the group cannot be created or added.
int DWQB_Line_To_Section_Group(DwqbLineItem* item, void* context)
{
    auto* C = static_cast<DwqbGroupContext*>(context);
    DwqbLine* L = item ? item->line : nullptr;
    if (!C || !L || !C->section)
        return 0;
    ++C->n_groups;
    Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(L->number, 2, "DWQB", C->law);
    if (!law)
        return 0;
    // An object the section has not accepted is freed here; once accepted it is left to the
    // section, which is why a later failure does not free the law.
    if (!Add_Spannungsdehnungslinie(C->section, law)) {
        Free_Spannungsdehnungslinie(law);
        return 0;
    }
    Querschnittsgruppe* g = New_Querschnittsflaeche(L->number, law);
    if (!g)
        return 0;
    if (!Add_Section_Part(C->section, g)) {
        Free_Querschnittsgruppe(g);
        return 0;
    }
    C->group = g;
    const DwqbLineResult* B = L->result;
    // A line without outline keeps its empty group and counts as success, but gets no edges and no
    // pre-strain.
    if (B && B->kind == DWQB_PART_LINE_NO_OUTLINE)
        return 1;

    // The outline polygon in metres.
    C->first = C->last = nullptr;
    // Adds one polygon node and links it to the previous one by an edge. If a node fails it is
    // dropped and the next edge starts from the last good node; the number drawn for it stays
    // used.
    auto point = [&](double y, double z) {
        Querschnittsknoten* n = New_Querschnittsknoten(++C->n_nodes, 0.01 * y, 0.01 * z);
        if (!n || !Add_Querschnittsknoten(C->section, n)) {
            if (n)
                Free_Querschnittsknoten(n);
            return;
        }
        if (!C->first) {
            C->first = C->last = n;
            return;
        }
        Querschnittskante* e = New_Querschnittskante(++C->n_edges, C->last, n, 0.0);
        if (e && Add_Querschnittskante(C->section, e))
            Add_Querschnittsflaeche_Kante(g, e);
        else if (e)
            Free_Querschnittskante(e);
        C->last = n;
    };
    for (const DwqbOutlinePiece& p : L->outline) {
        if (!usable(p))
            continue;
        bool start = true;
        each_chord(p, [&](double ya, double za, double yb, double zb, double, double) {
            // The start point is passed for each piece, so an edge also joins the end of one piece
            // to the start of the next.
            if (start)
                point(ya, za);
            start = false;
            point(yb, zb);
            return true;
        });
    }
    // Closes the polygon; with a single node first equals last and there is nothing to close.
    if (C->first && C->last && C->first != C->last) {
        Querschnittskante* e = New_Querschnittskante(++C->n_edges, C->last, C->first, 0.0);
        if (e && Add_Querschnittskante(C->section, e))
            Add_Querschnittsflaeche_Kante(g, e);
        else if (e)
            Free_Querschnittskante(e);
    }

    // Pre-strain: the least-squares plane of the warping field
    // f = w + p2 y - p1 z + c0 over the line's wall.
    PartPrestrain plane{0.0, 0.0, 0.0, 0};
    if (B) {
        const double* w = B->values + DWQB_SLOT_WALL;       // A, y, z, yy, yz, zz
        const double* o = B->values + DWQB_SLOT_WARPING;    // w, wy, wz, ww
        const double A = w[0], Sy = w[1], Sz = w[2];
        // Second moments of the wall strip with the terms across its
        // thickness: the centre line alone leaves the plane of a straight
        // line undetermined across it (D = 0).
        double Syy = w[3], Syz = w[4], Szz = w[5];
        const DwqbLineGeometry& gl = L->geometry;
        if (gl.n_seg < 1) {
            // For a wall along y, ny = 0 and nz = 1, so with A = 10 and t = 1 Szz grows by 10/12 =
            // 0.833. This makes a22 and with it D different from 0.
            const double t = 2.0 * gl.half_t_mean, ny = -gl.sin_a, nz = gl.cos_a, e = A * t * t / 12.0;
            Syy += e * ny * ny;
            Syz += e * ny * nz;
            Szz += e * nz * nz;
        }
        const double p1 = C->p1, p2 = C->p2;
        // Makes f equal to w + p2 (y - omega_pole_y) - p1 (z - omega_pole_z), the same change of
        // ordinates that Calc_DWQB_Curved_Warping makes with y_M and z_M.
        const double c0 = p1 * B->omega_pole_z - p2 * B->omega_pole_y;
        const double a11 = Syy * A - Sy * Sy, a12 = Syz * A - Sy * Sz, a22 = Szz * A - Sz * Sz;
        const double D = a11 * a22 - a12 * a12;
        const double R0 = c0 * A + o[0] + p2 * Sy - p1 * Sz;
        const double fy = c0 * Sy + o[1] + p2 * Syy - p1 * Syz;
        const double fz = c0 * Sz + o[2] + p2 * Syz - p1 * Szz;
        if (D != 0.0) {
            // Eliminating e0 from the three normal equations leaves two for the slopes, with
            // matrix a11, a12, a22 and right sides by, bz; they are solved by Cramer's rule. If D
            // is 0 the line adds nothing to the sums and keeps a zero plane.
            const double by = fy * A - R0 * Sy, bz = fz * A - R0 * Sz;
            const double ky = (a22 * by - a12 * bz) / D, kz = (a11 * bz - a12 * by) / D;
            const double e0 = A != 0.0 ? (R0 - ky * Sy - kz * Sz) / A : 0.0;
            // ff is the integral of f squared and PP that of the fitted plane squared, both
            // expanded into the stored moments. Their difference is the squared residual of the
            // fit.
            const double ff = o[3] + p2 * p2 * Syy + p1 * p1 * Szz + c0 * c0 * A + 2 * p2 * o[1] - 2 * p1 * o[2] +
                              2 * c0 * o[0] - 2 * p1 * p2 * Syz + 2 * c0 * p2 * Sy - 2 * c0 * p1 * Sz;
            const double PP = e0 * e0 * A + ky * ky * Syy + kz * kz * Szz + 2 * e0 * ky * Sy + 2 * e0 * kz * Sz +
                              2 * ky * kz * Syz;
            C->sums[0] += ff;
            C->sums[1] += PP;
            // The resultants of the plane over the line's outline polygon,
            // the area the section engine integrates.
            const double* q = B->values + DWQB_SLOT_OUTLINE;   // A, y, z, yy, yz, zz
            C->sums[2] += e0 * q[0] + ky * q[1] + kz * q[2];
            C->sums[3] += e0 * q[1] + ky * q[3] + kz * q[4];
            C->sums[4] += e0 * q[2] + ky * q[4] + kz * q[5];
            // Converts to metres like the nodes: the constant is an area (factor 1e-4) and the
            // slopes are lengths (factor 0.01). A constant of 100 becomes 0.01.
            plane = PartPrestrain{e0 * 1e-4, ky * 0.01, kz * 0.01, 0x10000};
        }
    }
    Set_Gruppe_Vordehnung(g, &plane);
    return 1;
}
