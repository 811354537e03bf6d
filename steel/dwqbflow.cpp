// Shear and warping flows of the parts in the outline analysis: the static
// moments of a part become unit shear flows of Vy and Vz in the axes of the
// whole section, closed cells get their constant correction flows and the
// St. Venant cell flow; the line-local warping ordinates give the warping
// integrals of every line, the parts are combined to one reference and the
// warping shear flows per unit warping torsion follow with their integrals.
// Every integral along a line is a 5-point Gauss rule on the line's segment
// count (limited to 1-4) of equal intervals.
#include "steel/dwqb.h"
#include "steel/dwqbsect.h"

#include <algorithm>
#include <cmath>

namespace {

// Slots of the values block written here.
constexpr int kSlotShear = 35;      // int q_y dy, q_z dy, q_y dz, q_z dz
constexpr int kSlotWarpFlow = 39;   // int q_w dy, q_w dz
constexpr int kSlotKappa = 41;      // A_c int q_y^2/t, q_y q_z/t, q_z^2/t
constexpr int kSlotKappaW = 44;     // I_T int q_w^2/t

DwqbAccumulators g_accumulators;

// The cells of a part into the model's cell buffer with the system cleared.
// false when the part has no cell or the buffer could not grow; n gets the
// cells found.
bool collect_cells(DwqbPart* part, int* n)
{
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    b.n = 0;
    DwqbCellVisitor cells{};
    cells.after = REALLOC_DWQB_CELLS_BUFFER;
    const int ok = Visit_DWQB_Part_Cells(part, &cells);
    *n = b.n;
    if (!ok || b.n < 1 || !b.matrix)
        return false;
    std::fill(b.matrix, b.matrix + b.n_clear, 0.0);
    return true;
}

int visit_children(DwqbPart* part, int (*child)(DwqbLine*, int32_t, void*))
{
    DwqbPartVisitor v{};
    v.child = child;
    return Visit_DWQB_Part(part, &v);
}

DwqbLineResult* result_of(const DwqbLineItem& item) { return item.line ? item.line->result : nullptr; }

// f times the unit tangent of the centre line at x (0 where it vanishes).
void scaled_tangent(const DwqbLineGeometry& g, double x, double f, double* ty, double* tz)
{
    double dy, dz;
    Calc_Geometry_Tangent(x, 0.0, &g, &dy, &dz);
    const double h = std::hypot(dy, dz);
    *ty = h > 0.0 ? f * dy / h : 0.0;
    *tz = h > 0.0 ? f * dz / h : 0.0;
}

} // namespace

DwqbAccumulators& Get_DWQB_Accumulators() { return g_accumulators; }

void Clear_DWQB_Accumulators()
{
    g_accumulators = DwqbAccumulators{};
    DwqbModel& m = Get_DWQB_Model();
    m.part_values = &g_accumulators.values;
    m.shear_centre = &g_accumulators.centre;
}

void Integrate_DWQB_Line(void (*f)(double*, int, const DwqbLine*, double), int n, const DwqbLine* line,
                         double* sums)
{
    n = std::clamp(n, 1, 11);
    std::fill(sums, sums + n, 0.0);
    if (!line || !f)
        return;
    const int m = std::min(4, std::max(1, int(line->geometry.n_seg)));
    double v[11];
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < 5; ++i) {
            const double x = (2.0 * j + 1.0 + kDwqbGaussX[i]) / m - 1.0;
            f(v, n, line, x);
            for (int k = 0; k < n; ++k)
                sums[k] += kDwqbGaussW[i] / m * v[k];
        }
}

void Calc_Line_Shear_Flow_Integrands(double* out, int n, const DwqbLine* line, double x)
{
    n = std::clamp(n, 1, 11);
    std::fill(out, out + n, 0.0);
    if (!line)
        return;
    double p[5] = {0, 0, 0, 0, 0};
    Calc_DWQB_Line_Shear_Point(line, 0, p, x, 0.0, 0);
    const DwqbLineGeometry& g = line->geometry;
    const double L = g.length, qy = p[0], qz = p[1], qc = p[2], Lt = L * p[4];
    double Ty = 0.0, Tz = 0.0, y = 0.0, z = 0.0;
    if (n >= 4)
        scaled_tangent(g, x, L, &Ty, &Tz);
    if (n >= 8)
        Calc_Geometry_Point(x, 0.0, &g, &y, &z);
    const double all[11] = {qy * Lt, qz * Lt, Lt, qy * Ty, qz * Ty, qy * Tz, qz * Tz, (y * Tz - z * Ty) * qc,
                            qy * qy * Lt, qz * qz * Lt, qy * qz * Lt};
    std::copy(all, all + n, out);
}

void Calc_Part_Shear_Flow_Values(DwqbPart* part, DwqbTreePass* R)
{
    if (!part || !R || part->n_lines <= 0 || !part->lines)
        return;
    double s0[8];
    std::copy(R->sums, R->sums + 8, s0);

    // Static moments in the part's principal axes -> unit flows of Vy, Vz.
    double Iy = R->I_y, Iz = R->I_z, Iyz = R->I_yz, D = 0.0;
    Calc_Principal_Axes(&Iy, &Iz, &Iyz, &D);
    const double P1 = (Iy * R->I_z_p - Iyz * R->I_yz_p) * D;
    const double P2 = (Iz * R->I_yz_p - R->I_z_p * Iyz) * D;
    const double P3 = (Iy * R->I_yz_p - Iyz * R->I_y_p) * D;
    const double P4 = (Iz * R->I_y_p - Iyz * R->I_yz_p) * D;
    const double alpha = R->part[11], I1 = R->part[12], I2 = R->part[13];
    const double c = std::cos(alpha), s = std::sin(alpha);
    const double eps = (std::fabs(I1) + std::fabs(I2)) * 1e-7;
    double a1 = 0.0, b1 = 0.0, a2 = 0.0, b2 = 0.0;
    if (std::fabs(I2) > eps) {
        a1 = -(c * P1 + s * P3) / I2;
        b1 = -(c * P2 + s * P4) / I2;
    }
    if (std::fabs(I1) > eps) {
        a2 = -(c * P3 - s * P1) / I1;
        b2 = -(c * P4 - s * P2) / I1;
    }
    const int n_items = part->n_lines;
    double I[11];
    for (int i = 0; i < n_items; ++i) {
        DwqbLineResult* r = result_of(part->lines[i]);
        if (!r)
            continue;
        auto turn = [&](double& u, double& v) {
            const double u0 = u;
            u = a1 * u0 + a2 * v;
            v = b1 * u0 + b2 * v;
        };
        turn(r->q_y_start, r->q_z_start);
        for (int k = 0; k < 4; ++k)
            turn(r->q_y_dev[k], r->q_z_dev[k]);
        turn(r->q_y_end, r->q_z_end);
        Integrate_DWQB_Line(Calc_Line_Shear_Flow_Integrands, 3, part->lines[i].line, I);
        r->shear_int_y = I[0];
        r->shear_int_z = I[1];
        r->flexibility = I[2];
    }
    _Calc_Part_Warping(part);

    // Closed cells: constant flows that close the open flows of Vy and Vz
    // and the St. Venant flow of a unit twist.
    int n_cells = 0;
    if (collect_cells(part, &n_cells) && visit_children(part, Add_DWQB_Cell_Shear_Terms)) {
        DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
        const int n = b.n;
        Solve_DWQB_Equations(b.matrix, b.rhs, b.rhs + n, b.rhs + 2 * n, n, 3);
        visit_children(part, Distribute_DWQB_Cell_Shear_Flows);
        _Calc_Part_Warping(part);
    }
    part->count = n_cells;
    R->n_cells += n_cells;

    for (int i = 0; i < n_items; ++i) {
        DwqbLineResult* r = result_of(part->lines[i]);
        if (!r)
            continue;
        Integrate_DWQB_Line(Calc_Line_Shear_Flow_Integrands, 11, part->lines[i].line, I);
        r->shear_int_y = I[0];
        r->shear_int_z = I[1];
        r->flexibility = I[2];
        double* v = r->values;
        for (int k = 0; k < 4; ++k)
            v[kSlotShear + k] = I[3 + k];
        v[DWQB_SLOT_IT_CELLS] = I[7];
        const double Ac = v[DWQB_SLOT_WALL];
        v[kSlotKappa] = Ac * I[8];
        v[kSlotKappa + 1] = Ac * I[10];
        v[kSlotKappa + 2] = Ac * I[9];
        for (int k = 0; k < 4; ++k)
            R->sums[k] += I[3 + k];
        R->sums[4] += I[8];
        R->sums[5] += I[9];
        R->sums[6] += I[10];
        R->sums[7] += I[7];
    }
    double* pv = part->values;
    for (int k = 0; k < 4; ++k)
        pv[kSlotShear + k] = R->sums[k] - s0[k];
    pv[DWQB_SLOT_IT_CELLS] = R->sums[7] - s0[7];
    const double Ac = pv[DWQB_SLOT_WALL];
    pv[kSlotKappa] = (R->sums[4] - s0[4]) * Ac;
    pv[kSlotKappa + 1] = (R->sums[6] - s0[6]) * Ac;
    pv[kSlotKappa + 2] = (R->sums[5] - s0[5]) * Ac;
}

int Calc_Part_Shear_Flow_Values_Callback(DwqbPart* part, void* record)
{
    if (part && record)
        Calc_Part_Shear_Flow_Values(part, static_cast<DwqbTreePass*>(record));
    return 1;
}

void Calc_Line_Warping_Flow_Integrands(double* out, int n, const DwqbLine* line, double x)
{
    n = std::clamp(n, 1, 5);
    std::fill(out, out + n, 0.0);
    if (!line)
        return;
    double p[5] = {0, 0, 0, 0, 0};
    Calc_DWQB_Line_Warping_Point(line, 2, p, x, 0.0, 0.0, 0);
    const DwqbLineGeometry& g = line->geometry;
    const double L = g.length, q = p[3], Lt = L * p[4];
    double Fy = 0.0, Fz = 0.0, y = 0.0, z = 0.0;
    if (n > 2) {
        scaled_tangent(g, x, q * L, &Fy, &Fz);
        Calc_Geometry_Point(x, 0.0, &g, &y, &z);
    }
    const double all[5] = {q * Lt, (y - p[1]) * Fz + (p[2] - z) * Fy, Fy, Fz, q * q * Lt};
    std::copy(all, all + n, out);
}

int Calc_Part_Warping_Flow_Values(DwqbPart* part, void* record)
{
    auto* S = static_cast<DwqbShearCentre*>(record);
    if (!part || !S || part->n_lines <= 0 || !part->lines)
        return 1;
    const double s0[4] = {S->flow_moment, S->flow_y, S->flow_z, S->flow_qq};
    const double k = S->I_w != 0.0 ? -1.0 / S->I_w : 0.0;
    const int n_items = part->n_lines;
    double I[5];
    for (int i = 0; i < n_items; ++i) {
        DwqbLineResult* r = result_of(part->lines[i]);
        if (!r)
            continue;
        for (double& w : r->stat_omega)
            w *= k;
        Integrate_DWQB_Line(Calc_Line_Warping_Flow_Integrands, 1, part->lines[i].line, I);
        r->torsion_term = I[0];
    }
    int n_cells = 0;
    if (collect_cells(part, &n_cells) && visit_children(part, Add_DWQB_Cell_Torsion_Terms)) {
        DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
        Solve_DWQB_Cell_Equations(b.matrix, b.rhs, b.n);
        visit_children(part, Distribute_DWQB_Cell_Torsion_Flows);
    }
    for (int i = 0; i < n_items; ++i) {
        DwqbLineResult* r = result_of(part->lines[i]);
        if (!r)
            continue;
        Integrate_DWQB_Line(Calc_Line_Warping_Flow_Integrands, 5, part->lines[i].line, I);
        double* v = r->values;
        r->torsion_term = I[0];
        v[kSlotWarpFlow] = I[2];
        v[kSlotWarpFlow + 1] = I[3];
        v[kSlotKappaW] = (v[DWQB_SLOT_IT_OPEN] + v[DWQB_SLOT_IT_CELLS]) * I[4];
        S->flow_moment += I[1];
        S->flow_y += I[2];
        S->flow_z += I[3];
        S->flow_qq += I[4];
    }
    double* pv = part->values;
    pv[kSlotWarpFlow] = S->flow_y - s0[1];
    pv[kSlotWarpFlow + 1] = S->flow_z - s0[2];
    pv[kSlotKappaW] = (S->flow_qq - s0[3]) * (pv[DWQB_SLOT_IT_OPEN] + pv[DWQB_SLOT_IT_CELLS]);
    pv[DWQB_SLOT_OMEGA] = S->omega_min_all;
    pv[DWQB_SLOT_OMEGA + 1] = S->omega_max_all;
    const DwqbPart* root = Get_DWQB_Model().result.root;
    if (S->omega_set && root && S->values == root->values) {
        double* rv = S->values;
        if (!S->root_omega_set) {
            rv[DWQB_SLOT_OMEGA] = S->omega_min_all;
            rv[DWQB_SLOT_OMEGA + 1] = S->omega_max_all;
            S->root_omega_set = 1;
        } else {
            rv[DWQB_SLOT_OMEGA] = std::min(rv[DWQB_SLOT_OMEGA], S->omega_min_all);
            rv[DWQB_SLOT_OMEGA + 1] = std::max(rv[DWQB_SLOT_OMEGA + 1], S->omega_max_all);
        }
    }
    return 1;
}

namespace {

// int w, w y, w z, w^2, w y^2, w y z, w z^2 over the wall of a line whose
// ordinate runs linearly from ws to we (straight line, linear thickness).
void exact_omega_integrals(const DwqbLineGeometry& g, double ws, double we, double* o)
{
    const double t = 2.0 * g.half_t_mean, tp = 4.0 * g.half_t_slope, L = g.length;
    const double dw = we - ws, wb = (ws + we) / 2.0;
    const double dy = g.y2 - g.y1, yb = (g.y1 + g.y2) / 2.0, dz = g.z2 - g.z1, zb = (g.z1 + g.z2) / 2.0;
    o[0] = (wb * t + tp * dw / 12.0) * L;
    auto first = [&](double d, double b) { return (b * t * wb + (d * t * dw + (d * wb + b * dw) * tp) / 12.0) * L; };
    o[1] = first(dy, yb);
    o[2] = first(dz, zb);
    o[3] = (wb * wb * t + dw * (dw * t + 2.0 * tp * wb) / 12.0) * L;
    auto square = [&](double d, double b) {
        return (d * d * (tp / 80.0) * dw + b * b * wb * t +
                ((2.0 * d * b * dw + d * d * wb) * t + (b * b * dw + 2.0 * wb * d * b) * tp) / 12.0) *
               L;
    };
    o[4] = square(dy, yb);
    o[5] = (((dw * (dy * zb + yb * dz) + wb * dy * dz) * t + ((dy * zb + yb * dz) * wb + dw * yb * zb) * tp) / 12.0 +
            t * wb * yb * zb + (tp / 80.0) * dw * dy * dz) *
           L;
    o[6] = square(dz, zb);
}

// The same by the Gauss rule with the ordinate of the line at every point.
void gauss_omega_integrals(const DwqbLine* L, double* o)
{
    const DwqbLineGeometry& g = L->geometry;
    const int m = std::min(4, std::max(1, int(g.n_seg)));
    std::fill(o, o + 7, 0.0);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < 5; ++i) {
            const double x = (2.0 * j + 1.0 + kDwqbGaussX[i]) / m - 1.0;
            const double w = Calc_DWQB_Line_Omega(L, x);
            double y, z;
            Calc_Geometry_Point(x, 0.0, &g, &y, &z);
            const double f = kDwqbGaussW[i] / m * 2.0 * (g.half_t_mean + x * g.half_t_slope) * g.length * w;
            o[0] += f;
            o[1] += f * y;
            o[2] += f * z;
            o[3] += f * w;
            o[4] += f * y * y;
            o[5] += f * y * z;
            o[6] += f * z * z;
        }
}

void clear_warping_sums(DwqbPart* part)
{
    if (!part || part->kind != DWQB_PART_GROUP)
        return;
    std::fill(part->values + DWQB_SLOT_WARPING, part->values + DWQB_SLOT_WARPING + 7, 0.0);
    for (int i = 0; part->children && i < part->n_children; ++i)
        clear_warping_sums(part->children[i]);
}

// Centre-line centroid of a values block (0 without area).
void centroid(const double* v, double* y, double* z)
{
    const double A = v[DWQB_SLOT_WALL];
    *y = A != 0.0 ? v[DWQB_SLOT_WALL + 1] / A : 0.0;
    *z = A != 0.0 ? v[DWQB_SLOT_WALL + 2] / A : 0.0;
}

// Shear centre of the combined parts from the sums s (I_z, I_y, I_yz and
// the products with the parts' shear centres); false when irregular.
bool combined_reference(const double* s, double* y_ref, double* z_ref)
{
    double a = s[1], b = s[0], c = s[2], D = 0.0;
    const int regular = Calc_Principal_Axes(&a, &b, &c, &D);
    *y_ref = D * (s[0] * (s[3] - s[5]) + s[2] * (s[6] - s[4]));
    *z_ref = D * (s[1] * (s[6] - s[4]) + s[2] * (s[3] - s[5]));
    return regular != 0;
}

} // namespace

void Combine_DWQB_Part_Shear(DwqbPart* P, DwqbCombineContext* C)
{
    if (!P || !C)
        return;
    double* v = P->values;
    const double* w = v + DWQB_SLOT_WALL;   // A, y, z, yy, yz, zz
    double* s = v + DWQB_SLOT_WARPING;      // w, wy, wz, ww, wyy, wyz, wzz
    const double Ac = w[0];
    double m = Ac != 0.0 ? s[0] / Ac : 0.0;
    double yP, zP;
    centroid(v, &yP, &zP);
    if (C->mode == 1 && C->parent) {
        double yr, zr;
        centroid(C->parent, &yr, &zr);
        m += C->y_ref * (zr - zP) + C->z_ref * (yP - yr);
        C->y_bar = yr;
        C->z_bar = zr;
    } else {
        C->y_bar = yP;
        C->z_bar = zP;
    }
    C->m = m;
    // Move the part's ordinate by -m (and the parent's sums by the same amounts).
    const double d[7] = {-m * Ac, -m * w[1], -m * w[2], m * (m * Ac - 2.0 * s[0]), -m * w[3], -m * w[4], -m * w[5]};
    for (int k = 0; k < 7; ++k)
        s[k] += d[k];
    if (C->parent && C->parent != v)
        for (int k = 0; k < 7; ++k)
            C->parent[DWQB_SLOT_WARPING + k] += d[k];
    if (C->mode != 1 && C->count > 1) {
        double pr[14];
        Calc_DWQB_Part_Principal_Values(v, pr);
        DwqbPartSectionValues sv;
        Calc_DWQB_Part_Section_Values(P, v, &sv);
        DwqbShearCentre sc{};
        Calc_Part_Shear_Centre(v, &sc);
        auto add = [&](double* g, double Iy, double Iz, double Iyz) {
            g[0] += Iz;
            g[1] += Iy;
            g[2] += Iyz;
            g[3] += Iy * sc.y_M;
            g[4] += Iyz * sc.y_M;
            g[5] += Iyz * sc.z_M;
            g[6] += Iz * sc.z_M;
        };
        add(C->g, pr[8], pr[9], pr[10]);
        add(C->h, sv.I_y, sv.I_z, sv.I_yz);
    }
}

int Combine_DWQB_Part_Shear_Callback(DwqbPart* part, void* context)
{
    if (part && context)
        Combine_DWQB_Part_Shear(part, static_cast<DwqbCombineContext*>(context));
    return 1;
}

int Calc_DWQB_Line_Omega_Integrals()
{
    DwqbModel& mo = Get_DWQB_Model();
    const DwqbPart* all = mo.result.all_lines;
    for (int i = 0; all && all->children && i < all->n_children; ++i) {
        DwqbPart* B = all->children[i];
        if (!B || (B->kind != DWQB_PART_LINE && B->kind != DWQB_PART_LINE_NO_OUTLINE) || B->n_children != 1 ||
            !B->line)
            continue;
        const auto* r = static_cast<const DwqbLineResult*>(B);
        const DwqbLineGeometry& g = B->line->geometry;
        double* o = B->values + DWQB_SLOT_WARPING;
        if (g.n_seg < 1 && std::fabs(g.half_t_slope) <= 1e-4 * std::fabs(g.half_t_mean))
            exact_omega_integrals(g, r->omega_start, r->omega_end, o);
        else
            gauss_omega_integrals(B->line, o);
    }
    DwqbPart* root = mo.result.root;
    if (root && root->kind == DWQB_PART_GROUP) {
        clear_warping_sums(root);
        Sum_DWQB_Part_Torsion_Values(root);

        // Each part's ordinate shifted to a zero mean; with several parts
        // then all of them to the shear centre of the combination.
        DwqbCombineContext ctx{};
        ctx.parent = root->values;
        ctx.count = root->n_children;
        DwqbPartVisitor v{};
        v.part_before = Combine_DWQB_Part_Shear_Callback;
        v.part_user = &ctx;
        v.item = Shift_DWQB_Line_Warping;
        v.item_user = &ctx.m;   // shift, pole y, pole z
        Visit_DWQB_Parts(&v);
        if (ctx.count > 1) {
            if (!combined_reference(ctx.g, &ctx.y_ref, &ctx.z_ref))
                combined_reference(ctx.h, &ctx.y_ref, &ctx.z_ref);
            ctx.mode = 1;
            Visit_DWQB_Parts(&v);
        }
        DwqbShearCentre& sc = g_accumulators.centre;
        Calc_Part_Shear_Centre(root->values, &sc);
        sc.values = root->values;
        mo.shear_centre = &sc;
    }
    return 1;
}

int Calc_DWQB_Warping_Flow_Pass()
{
    DwqbModel& mo = Get_DWQB_Model();
    DwqbShearCentre S{};
    DwqbPartVisitor v{};
    v.part_before = Calc_Part_Shear_Centre_Callback;
    v.item = Calc_DWQB_Curved_Warping;
    v.part_after = Calc_Part_Warping_Flow_Values;
    v.part_user = v.item_user = &S;
    DwqbPart* root = mo.result.root;
    bool ok = false;
    if (root && root->kind == DWQB_PART_GROUP && Calc_DWQB_Shear_Centre(root, &S)) {
        ok = true;
        for (int i = 0; root->children && i < root->n_children && ok; ++i)
            ok = Visit_DWQB_Part(root->children[i], &v) != 0;
    }
    if (!ok)
        S.flow_moment = S.flow_y = S.flow_z = S.flow_qq = 0.0;
    if (root) {
        double* rv = root->values;
        rv[kSlotWarpFlow] = S.flow_y;
        rv[kSlotWarpFlow + 1] = S.flow_z;
        rv[kSlotKappaW] = S.flow_qq * (rv[DWQB_SLOT_IT_OPEN] + rv[DWQB_SLOT_IT_CELLS]);
        DwqbShearCentre& sc = g_accumulators.centre;
        Calc_Part_Shear_Centre(rv, &sc);
        sc.values = rv;
        mo.shear_centre = &sc;
    }
    return 1;
}
