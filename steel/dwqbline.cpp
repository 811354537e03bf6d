// Line and part results of the outline analysis: every line result block
// integrates its real outline (moments, box, perimeters inside and outside
// cells), its centre line (moments to third order) and its torsion constants
// as a strip and with its corners; a part's summed values become section
// values with principal axes, Wagner lengths, moduli and extreme fibres.
#include "steel/dwqb.h"
#include "steel/dwqbsect.h"

#include <algorithm>
#include <cmath>

namespace {


// A piece counts when it is present and not marked empty; every outline walk here filters by this
// test before it calls piece_chords, which does not check the flags itself.
bool usable(const DwqbOutlinePiece& p) { return (p.flags & DWQB_PIECE_PRESENT) && !(p.flags & DWQB_PIECE_EMPTY); }

// Calls f(y0, z0, y1, z1) for every chord of a present piece of line L.
template <class F>
void piece_chords(const DwqbLine* L, const DwqbOutlinePiece& p, F f)
{
    if (!(p.flags & DWQB_PIECE_CURVED)) {
        f(p.y1, p.z1, p.y2, p.z2);
        return;
    }
    // A curved piece is cut into two chords per segment, and into at least one, so n_seg = 0 still
    // gives a chord and no division by zero below.
    const int m = std::max(1, 2 * p.n_seg);
    DwqbLineGeometry arc{};
    // A piece of L itself follows L's geometry with its own parameters x and offsets d. A piece
    // taken from another line has parameters of that line, so its arc is rebuilt from the end
    // points and the rise.
    const bool own = p.line == L;
    if (!own)
        Calc_Line_Geometry(p.y1, p.z1, p.y2, p.z2, p.rise, 0.0, 0.0, 0.001, &arc);
    // The parameter c runs from -1 at the piece's first end to 1 at its second: c = -1 gives x1
    // and d1, c = 1 gives x2 and d2, values between are linear.
    auto point = [&](double c, double* y, double* z) {
        if (own)
            Calc_Geometry_Point((p.x1 + p.x2 + (p.x2 - p.x1) * c) / 2.0, (p.d1 + p.d2 + (p.d2 - p.d1) * c) / 2.0,
                                &L->geometry, y, z);
        else
            Calc_Geometry_Point(c, 0.0, &arc, y, z);
    };
    double ya, za;
    point(-1.0, &ya, &za);
    for (int i = 1; i <= m; ++i) {
        // With m = 4 the chords end at c = -0.5, 0, 0.5 and 1. The last value is set to exactly 1
        // so that rounding cannot leave the piece short of its end point.
        const double c = i == m ? 1.0 : i * (2.0 / m) - 1.0;
        double yb, zb;
        point(c, &yb, &zb);
        f(ya, za, yb, zb);
        ya = yb;
        za = zb;
    }
}

// Sums the chords, so a curved piece comes out slightly shorter than its true arc, by the same
// chords that the outline moments use.
double piece_length(const DwqbLine* L, const DwqbOutlinePiece& p)
{
    double s = 0.0;
    piece_chords(L, p, [&](double y0, double z0, double y1, double z1) { s += std::hypot(y1 - y0, z1 - z0); });
    return s;
}

// Integral of t^3 / 3 along the line for a thickness that varies linearly. From t = 1 to 3: tm =
// 2, dt = 2, so 2 * (4 + 1) / 3 = 10/3 per unit length, the exact mean of t^3 / 3.
double I_T_strip(const DwqbLine* L)
{
    const double tm = (L->t_start + L->t_end) / 2.0, dt = L->t_end - L->t_start;
    return L->geometry.length * tm * (tm * tm + dt * dt / 4.0) / 3.0;
}

// State carried through the recursion of Calc_DWQB_Part_Extremes: where the results go, whether a
// point has been seen yet, the centroid, the rotation and the stress factors.
struct ExtremesContext {
    DwqbPartSectionValues* out;
    int first;
    int rotated;
    double y_s, z_s, c, s_neg;
    // Stress per unit moment is linear in the distances from the centroid: my_z * dz + my_y * dy
    // for My, mz_z * dz + mz_y * dy for Mz.
    double my_z, my_y, mz_z, mz_y;
};

// The first value sets both bounds, so the zeros the results start with never count as an extreme.
void widen(double v, double* lo, double* hi, bool first)
{
    if (first || v < *lo)
        *lo = v;
    if (first || v > *hi)
        *hi = v;
}

}  // namespace

// Starts from the plain strip value and, at each joined end, replaces the strip under the corner
// pieces by a wedge whose width runs from the far end of the piece to the node. The two sides of
// the line are handled separately, each for half the width.
double Calc_DWQB_Line_Corner_Torsion(const DwqbLine* L)
{
    if (!L)
        return 0.0;
    double It = I_T_strip(L);
    const DwqbLineGeometry& g = L->geometry;
    const double len = g.length;
    // Corner pieces at the start node (1, 8) and at the end node (3, 6).
    for (int end = 0; end < 2; ++end) {
        // An end without a neighbouring wing has no corner, so the strip value stays as it is
        // there.
        const bool joined = end == 0 ? (L->wing_start_next || L->wing_start_prev)
                                     : (L->wing_end_prev || L->wing_end_next);
        if (!joined)
            continue;
        const DwqbOutlinePiece& a = L->outline[end == 0 ? 1 : 3];
        const DwqbOutlinePiece& b = L->outline[end == 0 ? 8 : 6];
        const double node_x = end == 0 ? -1.0 : 1.0;
        double ny, nz;   // the line's end point at the node
        Calc_Geometry_Point(node_x, 0.0, &g, &ny, &nz);
        // Near (node-side) point of a corner piece: the end whose parameter
        // lies nearer the node.
        auto near_pt = [&](const DwqbOutlinePiece& p, double* y, double* z) {
            // On equal distance the first end is taken; first_near below repeats this test so that
            // near and far end are never the same one.
            const bool first = std::fabs(p.x1 - node_x) <= std::fabs(p.x2 - node_x);
            *y = first ? p.y1 : p.y2;
            *z = first ? p.z1 : p.z2;
        };
        double ay, az, by, bz;
        near_pt(a, &ay, &az);
        near_pt(b, &by, &bz);
        const double between = std::hypot(ay - by, az - bz);
        const double t = end == 0 ? L->t_start : L->t_end;
        for (const DwqbOutlinePiece* p : {&a, &b}) {
            if (!usable(*p))
                continue;
            const bool first_near = std::fabs(p->x1 - node_x) <= std::fabs(p->x2 - node_x);
            const double x_f = first_near ? p->x2 : p->x1;
            const double fy = first_near ? p->y2 : p->y1, fz = first_near ? p->z2 : p->z1;
            double py, pz, qy, qz;
            near_pt(*p, &py, &pz);
            Calc_Geometry_Point(x_f, 0.0, &g, &qy, &qz);
            // The parameter spans 2 over the whole length, hence the half: x_f = -0.8 at the start
            // node of a line of length 10 gives 0.2 * 10 / 2 = 1.
            const double s_a = std::fabs(x_f - node_x) * len / 2.0;
            const double w_far = 2.0 * std::hypot(fy - qy, fz - qz);
            // The width at the node is twice the distance from the centre line to the near point,
            // but no more than the distance between the near points of both sides.
            const double w_node = std::min(between, 2.0 * std::hypot(py - ny, pz - nz));
            const double s_p = piece_length(L, *p);
            const double w_m = (w_far + w_node) / 2.0;
            // The 12 is 3 for the strip formula, 2 for the mean of outer and centre-line length
            // and 2 for one side of the line. With both widths and t equal to 1 and both lengths 1
            // this adds 1/6, and the strip part taken off below is 1/6 too: a corner no wider than
            // the wall changes nothing.
            It += (s_p + s_a) * (w_m * w_m + (w_far - w_node) * (w_far - w_node) / 4.0) * w_m / 12.0;
            // The strip part under the corner is counted by the corner: take
            // it away at every joined corner alike (independent of the
            // line's direction).
            const double t_m = (t + w_far) / 2.0, d = w_far - t;
            It -= s_a * (t_m * t_m + d * d / 4.0) * t_m / 6.0;
        }
    }
    return It;
}

// Fills the value array of every line block below all_lines. The section and tree passes work on
// values of this layout, so the slot order here must match what they read.
void Calc_DWQB_Line_Results()
{
    DwqbModel& mo = Get_DWQB_Model();
    const DwqbPart* all = mo.result.all_lines;
    if (!all || !all->children)
        return;
    for (int k = 0; k < all->n_children; ++k) {
        DwqbPart* blk = all->children[k];
        if (!blk)
            continue;
        double* v = blk->values;
        // Cleared before the checks below, so a block that is skipped holds zeros and not the
        // values of an earlier run.
        std::fill(v, v + DWQB_PART_VALUES, 0.0);
        DwqbLine* L = blk->line;
        if ((blk->kind != DWQB_PART_LINE && blk->kind != DWQB_PART_LINE_NO_OUTLINE) || blk->n_children != 1 || !L)
            continue;
        if (L->geometry.length <= 0.0)
            continue;   // a degenerate line adds nothing
        OutlineMoments om{};
        int first = 0;
        for (int i = 0; i < DWQB_OUTLINE_PIECES; ++i) {
            const DwqbOutlinePiece& p = L->outline[i];
            if (!usable(p))
                continue;
            double len = 0.0;
            piece_chords(L, p, [&](double y0, double z0, double y1, double z1) {
                Add_Outline_Edge_Values(&om, &first, y0, z0, y1, z1);
                len += std::hypot(y1 - y0, z1 - z0);
            });
            // A block without outline still gets the outline moments and the box, but no
            // perimeter.
            if (blk->kind != DWQB_PART_LINE)
                continue;
            // The end faces, pieces 0 and 9 at the start and 4 and 5 at the end, are no free
            // surface where another wing joins there.
            if (((i == 0 || i == 9) && (L->wing_start_next || L->wing_start_prev)) ||
                ((i == 4 || i == 5) && (L->wing_end_prev || L->wing_end_next)))
                continue;
            const bool right = i <= 3 || i == 9;
            const uint32_t fl = right ? L->flags_right : L->flags_left;
            const DwqbLine* cell = right ? L->cell_right : L->cell_left;
            // A side is an inner perimeter when it has both a cell and the flag for it; with one
            // of the two missing its length goes to the outer perimeter.
            v[cell && (fl & DWQB_IN_CELL) ? DWQB_SLOT_PERIMETER_INNER : DWQB_SLOT_PERIMETER_OUTER] += len;
        }
        std::copy(om.m, om.m + 10, v + DWQB_SLOT_OUTLINE);
        v[DWQB_SLOT_BOX] = om.y_min;
        v[DWQB_SLOT_BOX + 1] = om.y_max;
        v[DWQB_SLOT_BOX + 2] = om.z_min;
        v[DWQB_SLOT_BOX + 3] = om.z_max;
        v[DWQB_SLOT_T] = std::min(L->t_start, L->t_end);
        v[DWQB_SLOT_T + 1] = std::max(L->t_start, L->t_end);
        double* w = v + DWQB_SLOT_WALL;
        // The last two targets are swapped on purpose: the wall slots are ordered A, y, z, yy, yz,
        // zz, and End_DWQB_Part_Pass reads yz from w[4] and zz from w[5].
        Calc_DWQB_Line_Part_Values(L, 1.0, &w[0], &w[1], &w[2], &w[3], &w[5], &w[4]);
        const DwqbLineGeometry& g = L->geometry;
        const int m = std::min(4, std::max(1, g.n_seg));
        for (int j = 0; j < m; ++j) {
            // The range -1 to 1 is split into m equal parts of half width 1 / m, each with its own
            // five Gauss points; for m = 2 the middles are -0.5 and 0.5.
            const double mid = -1.0 + (2.0 * j + 1.0) / m;
            for (int q = 0; q < 5; ++q) {
                const double x = mid + kDwqbGaussX[q] / m;
                double y, z;
                Calc_Geometry_Point(x, 0.0, &g, &y, &z);
                const double f = kDwqbGaussW[q] / m * 2.0 * (g.half_t_mean + x * g.half_t_slope) * g.length;
                w[6] += f * y * y * y;
                w[7] += f * y * y * z;
                w[8] += f * y * z * z;
                w[9] += f * z * z * z;
            }
        }
        // Two alternatives for the same line, not two shares: the corner value already contains
        // the strip value, so they must not be added.
        v[DWQB_SLOT_IT_OPEN] = I_T_strip(L);
        v[DWQB_SLOT_IT_CORNER] = Calc_DWQB_Line_Corner_Torsion(L);
    }
}

// Descends into groups with the same context, so the extremes cover the whole part. Lines without
// outline are passed over. The context has to be set up as in Calc_DWQB_Part_Section_Values, with
// first = 1.
void Calc_DWQB_Part_Extremes(const DwqbPart* part, void* context)
{
    ExtremesContext* cx = static_cast<ExtremesContext*>(context);
    if (!part || !cx || !part->children)
        return;
    DwqbPartSectionValues& o = *cx->out;
    for (int i = 0; i < part->n_children; ++i) {
        const DwqbPart* ch = part->children[i];
        if (!ch)
            continue;
        if (ch->kind == DWQB_PART_GROUP) {
            Calc_DWQB_Part_Extremes(ch, cx);
            continue;
        }
        if (ch->kind != DWQB_PART_LINE || !ch->line)
            continue;
        const DwqbLine* L = ch->line;
        auto point = [&](double y, double z) {
            const double dy = y - cx->y_s, dz = z - cx->z_s;
            double eta = dy, zeta = dz;
            if (cx->rotated) {
                // s_neg is the sine of -alpha, so this is eta = c dy + s dz and zeta = c dz - s
                // dy, the coordinates along the principal axes.
                eta = cx->c * dy - cx->s_neg * dz;
                zeta = cx->s_neg * dy + cx->c * dz;
            }
            // Read once before the four calls, as all of them must see the same state for a point;
            // it is cleared after the last.
            const bool f = cx->first != 0;
            widen(eta, &o.eta_min, &o.eta_max, f);
            widen(zeta, &o.zeta_min, &o.zeta_max, f);
            widen(cx->my_z * dz + cx->my_y * dy, &o.W_My_min, &o.W_My_max, f);
            widen(cx->mz_z * dz + cx->mz_y * dy, &o.W_Mz_min, &o.W_Mz_max, f);
            cx->first = 0;
        };
        for (const DwqbOutlinePiece& p : L->outline) {
            if (!usable(p))
                continue;
            // The chords of a piece join end to end, so the start point is taken from the first
            // chord and after that just the end points.
            bool start = true;
            piece_chords(L, p, [&](double y0, double z0, double y1, double z1) {
                if (start)
                    point(y0, z0);
                start = false;
                point(y1, z1);
            });
        }
    }
}

int Calc_DWQB_Part_Section_Values(const DwqbPart* part, const double* I, DwqbPartSectionValues* O)
{
    if (!O)
        return 0;
    *O = DwqbPartSectionValues{};
    if (!I)
        return 0;
    // Outline set: A, y, z, y^2, yz, z^2, y^3, y^2 z, y z^2, z^3.
    const double A = I[0];
    O->A = A;
    O->int_y = I[1];
    O->int_z = I[2];
    O->int_zz = I[5];
    O->int_yy = I[3];
    O->int_yz = I[4];
    double Ty = I[6] + I[8], Tz = I[7] + I[9];   // about the origin
    O->I_y = I[5];
    O->I_z = I[3];
    O->I_yz = I[4];
    // Without a positive area there is no centroid: y_s and z_s stay 0 and the moments remain
    // those about the origin.
    if (A > 0.0) {
        const double ys = I[1] / A, zs = I[2] / A;
        O->y_s = ys;
        O->z_s = zs;
        // Parallel-axis shift to the centroid: with A = 2, zs = 3 and I[5] = 20 the result is 20 -
        // 18 = 2.
        O->I_y = I[5] - A * zs * zs;
        O->I_z = I[3] - A * ys * ys;
        O->I_yz = I[4] - A * ys * zs;
        // int (y - ys)((y - ys)^2 + (z - zs)^2) and the same with z, expanded.
        const double r2 = ys * ys + zs * zs;
        Ty = I[6] + I[8] - 3 * ys * I[3] - ys * I[5] - 2 * zs * I[4] + 3 * ys * ys * I[1] + zs * zs * I[1] +
             2 * ys * zs * I[2] - ys * r2 * A;
        Tz = I[7] + I[9] - 3 * zs * I[5] - zs * I[3] - 2 * ys * I[4] + 3 * zs * zs * I[2] + ys * ys * I[2] +
             2 * ys * zs * I[1] - zs * r2 * A;
    }
    const double Iy = O->I_y, Iz = O->I_z, Iyz = O->I_yz;
    // The same principal axes as the centre-line values.
    Dwqb_Principal_Values(Iy, Iz, Iyz, &O->alpha, &O->I_1, &O->I_2);
    const double c = std::cos(O->alpha), s = std::sin(O->alpha);
    // The squared distance in these integrals does not change under rotation, so the pair (Ty, Tz)
    // turns like a plain vector.
    const double T_eta = c * Ty + s * Tz, T_zeta = c * Tz - s * Ty;
    if (O->I_2 > 0.0)
        O->wagner_eta = T_eta / O->I_2;
    if (O->I_1 > 0.0)
        O->wagner_zeta = T_zeta / O->I_1;
    O->dy_min = I[10] - O->y_s;
    O->dy_max = I[11] - O->y_s;
    O->dz_min = I[12] - O->z_s;
    O->dz_max = I[13] - O->z_s;
    O->t_min = I[14];
    O->t_max = I[15];
    // A zero distance gives the modulus 0 instead of infinity. The moduli keep the sign of the
    // distance: I_y = 100 and dz_min = -5 give -20.
    auto ratio = [](double a, double b) { return b != 0.0 ? a / b : 0.0; };
    O->W_y_min = ratio(O->I_y, O->dz_min);
    O->W_y_max = ratio(O->I_y, O->dz_max);
    O->W_z_min = ratio(O->I_z, O->dy_min);
    O->W_z_max = ratio(O->I_z, O->dy_max);
    if (!part)
        return 0;
    ExtremesContext cx{};
    cx.out = O;
    cx.first = 1;
    // Below this angle the axes are taken as unrotated, with c = 1 and s = 0 exactly, so round-off
    // in alpha does not blur the extremes.
    cx.rotated = std::fabs(O->alpha) > 1e-6;
    cx.y_s = O->y_s;
    cx.z_s = O->z_s;
    cx.c = cx.rotated ? c : 1.0;
    cx.s_neg = cx.rotated ? std::sin(-O->alpha) : 0.0;
    // Determinant of the inertia matrix. Where it is 0 the stress factors stay 0, and so do the
    // four moduli made from them.
    const double D = Iy * Iz - Iyz * Iyz;
    if (D != 0.0) {
        cx.my_z = Iz / D;
        cx.my_y = -Iyz / D;
        cx.mz_z = Iyz / D;
        cx.mz_y = -Iy / D;
    }
    Calc_DWQB_Part_Extremes(part, &cx);
    // The fields held the extreme stresses per unit moment until here; their reciprocals are the
    // moduli, so 0.05 becomes 20, and a 0 is left alone.
    for (double* w : {&O->W_My_min, &O->W_My_max, &O->W_Mz_min, &O->W_Mz_max})
        if (*w != 0.0)
            *w = 1.0 / *w;
    O->W_1_min = ratio(O->I_1, O->zeta_min);
    O->W_1_max = ratio(O->I_1, O->zeta_max);
    O->W_2_min = ratio(O->I_2, O->eta_min);
    O->W_2_max = ratio(O->I_2, O->eta_max);
    return 1;
}

// ---- Tree pass: static moments, shear flows, cell torsion and warping ----------------

namespace {

// The mark now holds the node's degree and no longer the index that Incidence::build stores there,
// so an incidence table built earlier cannot be read after this.
void reset_nodes_for_walk()
{
    for (DwqbNode* n = Get_DWQB_Model().first_node; n; n = n->next) {
        n->mark = n->degree;
        n->flags = 0;
        n->scratch[1] = n->scratch[2] = 0.0;   // the walk values of the two directions
    }
}

// The order matters: End_DWQB_Part_Pass first puts the part's moments about the root's reference
// point into the record that the shear flow callback is given.
int end_part_and_shear(DwqbPart* part, void* record)
{
    End_DWQB_Part_Pass(part, record);
    return Calc_Part_Shear_Flow_Values_Callback(part, record);
}

}  // namespace

// Runs before the lines of a part: its principal values go to the record, where
// Calc_DWQB_Line_Item_Moments reads them, and the node sums return to zero so that nothing carries
// over from the part before.
int Begin_DWQB_Part_Pass(DwqbPart* part, void* record)
{
    auto* R = static_cast<DwqbTreePass*>(record);
    if (!part || !R)
        return 1;
    Calc_DWQB_Part_Principal_Values(part->values, R->part);
    reset_nodes_for_walk();
    return 1;
}

int End_DWQB_Part_Pass(DwqbPart* part, void* record)
{
    auto* R = static_cast<DwqbTreePass*>(record);
    if (!part || !R)
        return 1;
    Calc_DWQB_Part_Principal_Values(part->values, R->part);
    const double* w = part->values + DWQB_SLOT_WALL;   // A, y, z, yy, yz, zz
    const double yr = R->y_r, zr = R->z_r;
    // The full shift formula is needed because (y_r, z_r) is the root's centroid and in general
    // not the part's own. With w[0] = 2, w[2] = 4, w[5] = 10 and zr = 1 it gives 2 + 10 - 8 = 4.
    R->I_y_p = w[0] * zr * zr + w[5] - 2.0 * zr * w[2];
    R->I_z_p = w[0] * yr * yr + w[3] - 2.0 * yr * w[1];
    R->I_yz_p = w[0] * yr * zr + w[4] - (yr * w[2] + zr * w[1]);
    return 1;
}

// Carries the static moments along the tree: the sum waiting at the node where the line is entered
// plus the line's own share is added at the node where it is left. The items must therefore come
// in an order in which the lines feeding a node precede the line that leaves it.
int Calc_DWQB_Line_Item_Moments(DwqbLineItem* item, void* record)
{
    auto* R = static_cast<DwqbTreePass*>(record);
    DwqbLine* L = item ? item->line : nullptr;
    DwqbLineResult* r = L ? L->result : nullptr;
    if (!r || !R)
        return 1;
    // Clear the line's own results, keep its head and values.
    const DwqbPart head = *r;
    *r = DwqbLineResult{};
    static_cast<DwqbPart&>(*r) = head;
    ++R->n_items;

    const double yp = R->part[1], zp = R->part[2], cb = std::cos(R->part[11]), sb = std::sin(R->part[11]);
    double A, iy, iz;
    Calc_DWQB_Line_Part_Values(L, 1.0, &A, &iy, &iz, nullptr, nullptr, nullptr);
    // Static moments of the whole line about the part's centroid, still in y and z; D1 and D2
    // below are the same turned to the principal axes.
    const double Dy = iy - yp * A, Dz = iz - zp * A;
    // Line-local warping ordinate about the origin: 0 at the start, the
    // sector of the centre line (arc with its segment) at the end.
    r->sector_area = Calc_DWQB_Line_Omega(L, 1.0);
    r->omega_start = 0.0;
    r->omega_end = r->sector_area;
    const double at[4] = {-0.6, -0.2, 0.2, 0.6};
    for (int k = 0; k < 4; ++k) {
        double a, y, z;
        Calc_DWQB_Line_Part_Values(L, at[k], &a, &y, &z, nullptr, nullptr, nullptr);
        // Difference between the true static moment up to the point and a straight line between
        // the end values. At -0.2 the linear share is (-0.2 + 1) / 2 = 0.4 of the total.
        const double u = (y - yp * a) - (at[k] + 1.0) * Dy / 2.0, v = (z - zp * a) - (at[k] + 1.0) * Dz / 2.0;
        r->q_y_dev[k] = sb * v + cb * u;
        r->q_z_dev[k] = cb * v - sb * u;
    }
    const double D1 = sb * Dz + cb * Dy, D2 = cb * Dz - sb * Dy;
    const bool backward = (item->flags & DWQB_ITEM_BACKWARD) != 0;
    DwqbNode* in = backward ? L->end_node : L->start_node;
    DwqbNode* out = backward ? L->start_node : L->end_node;
    double S1 = 0.0, S2 = 0.0;
    if (!(item->flags & 0x10000) && in) {   // a cut through a loop starts from 0
        S1 = in->scratch[1];
        S2 = in->scratch[2];
    }
    const double O1 = S1 + D1, O2 = S2 + D2;
    if (!backward) {
        r->q_y_start = S1;
        r->q_y_end = O1;
        r->q_z_start = S2;
        r->q_z_end = O2;
    } else {
        // Values are stored in the line's own direction, so a line walked backward swaps its ends
        // and changes sign. With S1 = 2 and D1 = 3 the start gets -5 and the end -2; end minus
        // start is still D1.
        r->q_y_start = -O1;
        r->q_y_end = -S1;
        r->q_z_start = -O2;
        r->q_z_end = -S2;
    }
    if (out) {
        // Added and not assigned, since several branches can meet at this node.
        out->scratch[1] += O1;
        out->scratch[2] += O2;
    }
    for (DwqbNode* n : {in, out})
        if (n)
            n->flags |= 0x1000;
    return 1;
}

int Calc_DWQB_Part_Tree_Results()
{
    DwqbModel& mo = Get_DWQB_Model();
    DwqbPart* root = mo.result.root;
    if (!root || root->kind != DWQB_PART_GROUP)
        return 1;
    DwqbTreePass R{};
    double pr[14];
    Calc_DWQB_Part_Principal_Values(root->values, pr);
    R.y_r = pr[1];
    R.z_r = pr[2];
    R.I_y = pr[8];
    R.I_z = pr[9];
    R.I_yz = pr[10];
    reset_nodes_for_walk();
    DwqbPartVisitor v{};
    v.part_before = Begin_DWQB_Part_Pass;
    v.item = Calc_DWQB_Line_Item_Moments;
    v.part_after = end_part_and_shear;
    // The part and item callbacks share one record, which is how the principal values reach the
    // lines and the sums come back.
    v.part_user = v.item_user = &R;
    // The root itself is not visited, just its children; a visit that returns 0 ends the walk, and
    // the sums then cover the parts up to there.
    for (int i = 0; root->children && i < root->n_children; ++i)
        if (!Visit_DWQB_Part(root->children[i], &v))
            break;
    double* rv = root->values;
    for (int k = 0; k < 4; ++k)
        rv[35 + k] = R.sums[k];
    const double A = rv[DWQB_SLOT_WALL];
    // Sums 5 and 6 change places on the way into slots 42 and 43.
    rv[41] = R.sums[4] * A;
    rv[42] = R.sums[6] * A;
    rv[43] = R.sums[5] * A;
    rv[DWQB_SLOT_IT_CELLS] = R.sums[7];
    root->count = R.n_items;
    // The cell flows of a unit twist become those of a unit torque of the cells.
    if (R.sums[7] != 0.0) {
        // The divisor is the total over the parts, so the scaling has to wait until the whole walk
        // is done: a total of 4 multiplies each flow by 0.25. A section without cells has the
        // total 0 and skips this.
        double f = 1.0 / R.sums[7];
        DwqbPartVisitor s{};
        s.item = Scale_DWQB_Line_Shear_Flow;
        s.item_user = &f;
        Visit_DWQB_Parts(&s);
    }
    // Comes after the walk, which clears the result of every line it visits and sets omega_start
    // and omega_end anew.
    Calc_DWQB_Line_Omega_Integrals();
    return 1;
}
