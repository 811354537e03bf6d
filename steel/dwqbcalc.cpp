// The thin-walled section calculation: checks of the model, then either the
// centre-line analysis (connectivity, cells, area and centroid, second
// moments, open-section shear flows by a walk from the free ends, Bredt's
// cell corrections, torsion constant, shear factors, shear centre, warping
// and its walk, plastic axes) or the outline analysis over the part tree,
// and the plate chains at the end.
#include "steel/dwqb.h"
#include "steel/dwqbinc.h"

#include "base/memhelp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kUnit = "dwqb";

int g_extended_section = 0;   // extended-section switch of the plastic analysis

// Cell torsion flows of a unit twist and the growable block of the cell equations.
double g_cell_torsion_flow[DWQB_MAX_CELLS];
double* g_cell_block = nullptr;
long long g_cell_capacity = 0;   // doubles

ProfileSectionRequest g_last_request = [] {
    ProfileSectionRequest r{};
    r.kind = 99999;
    return r;
}();

double* cell_block(long long n)
{
    if (n <= g_cell_capacity)
        return g_cell_block;
    if (n * 8 > 0x7fffffffLL)
        return nullptr;
    auto* grown = static_cast<double*>(Mem_Realloc(kUnit, __LINE__, "null", g_cell_block, int(n * 8)));
    if (!grown)
        return nullptr;
    g_cell_block = grown;
    g_cell_capacity = n;
    return grown;
}

// (2/15)(odd + even/2 + ends/4): int f ds = length * simp(f) over the 11 points.
double simp(const double* f)
{
    const double O = f[1] + f[3] + f[5] + f[7] + f[9], E = f[2] + f[4] + f[6] + f[8], F = f[0] + f[10];
    return 2.0 / 15.0 * (O + E / 2.0 + F / 4.0);
}

int fail(DwqbModel& m, int32_t code)
{
    m.status = code;
    return code;
}

// Lines of every node in list order; node index kept in scratch[2] during
// the walks (mark is the remaining degree there).
struct NodeLines {
    dwqb_detail::Incidence inc;
    bool build(DwqbModel& m)
    {
        if (!inc.build(m))
            return false;
        for (DwqbNode* n = m.first_node; n; n = n->next)
            n->scratch[2] = n->mark;
        return true;
    }
    int index(const DwqbNode* n) const { return int(n->scratch[2]); }
    DwqbLine** of(const DwqbNode* n) const { return inc.lines + inc.start[index(n)]; }
    int count(const DwqbNode* n) const { return inc.start[index(n) + 1] - inc.start[index(n)]; }
};

// Prepares a walk: remaining degree, cut counts of the span records, line marks.
void prepare_walk(DwqbModel& m)
{
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->mark = n->degree;
    for (DwqbLine* l = m.first_line; l; l = l->next)
        l->mark = 0;
    DwqbCellLists& c = m.cell_lists;
    for (int i = 0; i < c.n_span; ++i)
        c.span[i].cut = c.span[i].n_links;
}

// The walk from the free ends (and the cuts of the cells): for every line in
// its walk direction the values at its entry and exit node (c1, c2 of each
// of n components) give S(xi) = S_in + area xi (c1 + xi (c2 - c1) / 2),
// stored from start to end node with the sign of the line direction.
template <int N, class Values, class Acc, class Store>
void walk(const NodeLines& nl, Values values, Acc acc, Store store)
{
    for (;;) {
        DwqbLine* cut = nullptr;
        DwqbNode* N0 = Next_DWQB_Flow_Start(&cut);
        if (!N0)
            return;
        DwqbLine* l = nullptr;
        DwqbLine** at = nl.of(N0);
        const int cnt = nl.count(N0);
        int from = 0;
        if (cut)
            for (int j = 0; j < cnt; ++j)
                if (at[j] == cut)
                    from = j;
        for (int j = from; j < cnt && !l; ++j)
            if (!at[j]->mark)
                l = at[j];
        if (!l) {
            N0->mark = 0;   // nothing left to walk from this node
            continue;
        }
        const bool fwd = l->start_node == N0 && l->end_node != N0;
        l->mark = fwd ? 1 : -1;
        DwqbNode* out = fwd ? l->end_node : l->start_node;
        double S_in[N], c1[N], c2[N];
        for (int k = 0; k < N; ++k)
            S_in[k] = N0->mark == 1 ? acc(N0, k) : 0.0;
        values(l, fwd, c1, c2);
        if (l->start_node)
            --l->start_node->mark;
        if (l->end_node)
            --l->end_node->mark;
        for (int k = 0; k < N; ++k) {
            double* row = store(l, k);
            double S = 0.0;
            for (int i = 0; i <= 10; ++i) {
                const double xi = i / 10.0;
                S = S_in[k] + l->area * xi * (c1[k] + xi * (c2[k] - c1[k]) / 2.0);
                if (fwd)
                    row[i] = S;
                else
                    row[10 - i] = -S;
            }
            if (out)
                acc(out, k) += S;
        }
    }
}

// Bredt's matrix of the cells: a_ii = sum l/t, a_ij = signed sum over shared lines.
void cell_matrix(DwqbModel& m, int n, double* a)
{
    DwqbCellLists& c = m.cell_lists;
    std::fill(a, a + n * n, 0.0);
    double s;
    for (int i = 0; i < n; ++i) {
        c.select = -1;
        c.cursor = c.heads[i];
        while (DwqbLine* l = Next_DWQB_Cell_Line(&s))
            a[i * n + i] += l->length / l->t_mean;
        for (int j = i + 1; j < n; ++j) {
            c.select = j;
            c.cursor = c.heads[i];
            while (DwqbLine* l = Next_DWQB_Cell_Line(&s))
                a[i * n + j] += s * l->length / l->t_mean;
            a[j * n + i] = a[i * n + j];
        }
    }
    c.select = -1;
}

// Calls f(line, sign) for every line of cell i.
template <class F>
void each_cell_line(DwqbModel& m, int i, F f)
{
    DwqbCellLists& c = m.cell_lists;
    c.select = -1;
    c.cursor = c.heads[i];
    double s;
    while (DwqbLine* l = Next_DWQB_Cell_Line(&s))
        f(l, s);
}

int centre_line_analysis(DwqbModel& m)
{
    DwqbSectionValues& v = m.section.values;
    NodeLines nl;
    if (!nl.build(m))
        return fail(m, DWQB_STATUS_NO_MEMORY);

    // 1. Connectivity: the section was found whole (Find_DWQB_Shape_Fault).

    // 2. Cells of the cycle basis.
    Find_DWQB_Cells();
    if (v.n_cells == -2)
        return fail(m, DWQB_STATUS_NO_MEMORY);
    if (v.n_cells == -1)
        return fail(m, DWQB_STATUS_DISCONNECTED);
    const int n_cells = v.n_cells;
    if (n_cells > DWQB_MAX_CELLS) {
        std::printf("Calc_DWQB_Result: %d Zellen, hoechstens %d moeglich\n", n_cells, DWQB_MAX_CELLS);
        Release_DWQB_Cells();
        return fail(m, DWQB_STATUS_NO_MEMORY);
    }
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->scratch[2] = nl.index(n);   // Find_DWQB_Cells numbered the nodes again

    // 3. Area, centroid, box and largest thickness.
    double A = 0.0, sy = 0.0, sz = 0.0, t_max = 0.0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        l->area = l->t_mean * l->length;
        const DwqbNode *a = l->start_node, *b = l->end_node;
        A += l->area;
        sy += l->area * (a->y + b->y) / 2.0;
        sz += l->area * (a->z + b->z) / 2.0;
        t_max = std::max(t_max, l->t_mean);
    }
    double y_min, y_max, z_min, z_max;
    Calc_DWQB_Line_Box(&y_min, &y_max, &z_min, &z_max);
    const double ys = A != 0.0 ? sy / A : 0.0, zs = A != 0.0 ? sz / A : 0.0;
    m.centre.A = A;
    m.centre.y_s = ys;
    m.centre.z_s = zs;
    if (!(m.calc_flags & Flag_Centroid_Given)) {
        v.A = A;
        v.int_y = sy;
        v.int_z = sz;
        v.y_s = ys;
        v.z_s = zs;
        if (std::fabs(ys) < 1e-10)
            v.y_s = v.int_y = 0.0;
        if (std::fabs(zs) < 1e-10)
            v.z_s = v.int_z = 0.0;
    } else {
        v.int_y = v.y_s * v.A;
        v.int_z = v.z_s * v.A;
    }
    v.y_min = y_min;
    v.y_max = y_max;
    v.z_min = z_min;
    v.z_max = z_max;
    v.t_max = t_max;

    // 4. Second moments and principal axes (status 5 when a principal moment vanishes).
    Calc_DWQB_Section_Values();

    // 5., 6. First-moment walk from the free ends.
    prepare_walk(m);
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        n->y_c = n->y - ys;
        n->z_c = n->z - zs;
        n->flow_z = n->flow_y = 0.0;
    }
    walk<2>(
        nl,
        [](const DwqbLine* l, bool fwd, double* c1, double* c2) {
            const DwqbNode* in = fwd ? l->start_node : l->end_node;
            const DwqbNode* out = fwd ? l->end_node : l->start_node;
            c1[0] = in->z_c;
            c2[0] = out->z_c;
            c1[1] = in->y_c;
            c2[1] = out->y_c;
        },
        [](DwqbNode* n, int k) -> double& { return k == 0 ? n->flow_z : n->flow_y; },
        [](DwqbLine* l, int k) { return k == 0 ? l->stat_z : l->stat_y; });

    // 7. Unit shear flows of the open section.
    double Iy = m.centre.I_y, Iz = m.centre.I_z, Iyz = m.centre.I_yz, Dinv = 0.0;
    Calc_Principal_Axes(&Iy, &Iz, &Iyz, &Dinv);
    for (DwqbLine* l = m.first_line; l; l = l->next)
        for (int k = 0; k < DWQB_ROW; ++k) {
            l->q_vz[k] = (Iz * l->stat_z[k] - Iyz * l->stat_y[k]) * Dinv;
            l->q_vy[k] = (Iy * l->stat_y[k] - Iyz * l->stat_z[k]) * Dinv;
        }

    // 8. Open torsion constant; 9. closed cells.
    double I_T = 0.0;
    for (const DwqbLine* l = m.first_line; l; l = l->next)
        I_T += l->t_mean * l->t_mean * l->t_mean * l->length / 3.0;
    bool cells_done = n_cells < 1;
    if (n_cells >= 1) {
        const int n = n_cells;
        double* a = cell_block((long long)n * (n + 4));
        if (a) {
            double *b1 = a + n * n, *b2 = b1 + n, *b3 = b2 + n, *b3c = b3 + n;
            cell_matrix(m, n, a);
            for (int i = 0; i < n; ++i) {
                b1[i] = b2[i] = b3[i] = 0.0;
                each_cell_line(m, i, [&](const DwqbLine* l, double s) {
                    const double f = l->length / l->t_mean;
                    b1[i] += s * f * simp(l->q_vz);
                    b2[i] += s * f * simp(l->q_vy);
                    b3[i] += s * (l->start_node->y * l->end_node->z - l->end_node->y * l->start_node->z);
                });
                b3c[i] = b3[i];
            }
            Solve_DWQB_Equations(a, b1, b2, b3, n, 3);
            for (int i = 0; i < n; ++i) {
                g_cell_torsion_flow[i] = b3[i];
                each_cell_line(m, i, [&](DwqbLine* l, double s) {
                    for (int k = 0; k < DWQB_ROW; ++k) {
                        l->q_vz[k] -= s * b1[i];
                        l->q_vy[k] -= s * b2[i];
                    }
                });
                I_T += b3c[i] * b3[i];
            }
            cells_done = true;
        }
    }
    // 10. Store the torsion constant unless a positive one is prescribed.
    if (cells_done && !((m.calc_flags & Flag_IT_Given) && v.I_T > 0.0))
        v.I_T = I_T;

    // 11. Shear deformation factors.
    if (A != 0.0) {
        double ky = 0.0, kz = 0.0;
        for (const DwqbLine* l = m.first_line; l; l = l->next) {
            auto sq = [](const double* f) {
                double s = f[0] * f[0] + f[10] * f[10];
                for (int k = 1; k < 10; ++k)
                    s += (k % 2 ? 4.0 : 2.0) * f[k] * f[k];
                return s;
            };
            const double w = l->length / (30.0 * l->t_mean);
            ky += w * sq(l->q_vy);
            kz += w * sq(l->q_vz);
        }
        v.kappa_y = A * ky;
        v.kappa_z = A * kz;
    }

    // 12. Shear centre and the extremes of the unit flows.
    double Rz = 0.0, Ry = 0.0, q_lo = 0.0, q_hi = 0.0, t_lo = 0.0, t_hi = 0.0;
    for (const DwqbLine* l = m.first_line; l; l = l->next) {
        const DwqbNode *a = l->start_node, *b = l->end_node;
        const double dy = b->y - a->y, dz = b->z - a->z;
        const double r = ((zs - a->z) * dy - (ys - a->y) * dz) / l->length;
        Rz += l->length * r * simp(l->q_vz);
        Ry += l->length * r * simp(l->q_vy);
        const double t = l->t_mean > 0.0 ? l->t_mean : 1.0;
        for (int k = 0; k < DWQB_ROW; ++k)
            for (double q : {l->q_vz[k], l->q_vy[k]}) {
                q_lo = std::min(q_lo, q);
                q_hi = std::max(q_hi, q);
                t_lo = std::min(t_lo, q / t);
                t_hi = std::max(t_hi, q / t);
            }
    }
    v.y_M = ys - Rz;
    v.z_M = zs + Ry;
    if (std::fabs(v.y_M) < 1e-10)
        v.y_M = 0.0;
    if (std::fabs(v.z_M) < 1e-10)
        v.z_M = 0.0;
    v.q_min = q_lo;
    v.q_max = q_hi;
    v.tau_min = t_lo;
    v.tau_max = t_hi;

    // 13. Warping about the shear centre.
    m.centre.cell_flows = g_cell_torsion_flow;
    m.centre.n_cell_flows = cells_done ? n_cells : 0;
    Calc_DWQB_Warping();
    const double I_w = m.centre.I_w_last;

    // 14.-16. Warping-moment walk and the warping shear flows.
    prepare_walk(m);
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->flow_w = 0.0;
    walk<1>(
        nl,
        [](const DwqbLine* l, bool fwd, double* c1, double* c2) {
            c1[0] = fwd ? l->omega_start : l->omega_end;
            c2[0] = fwd ? l->omega_end : l->omega_start;
        },
        [](DwqbNode* n, int) -> double& { return n->flow_w; }, [](DwqbLine* l, int) { return l->stat_w; });
    for (DwqbLine* l = m.first_line; l; l = l->next)
        for (int k = 0; k < DWQB_ROW; ++k)
            l->q_w[k] = I_w != 0.0 ? l->stat_w[k] / I_w : 0.0;

    // 17. Closed cells of the warping flows.
    if (n_cells >= 1) {
        const int n = n_cells;
        double* a = cell_block((long long)n * (n + 1));
        if (a) {
            double* b = a + n * n;
            cell_matrix(m, n, a);
            for (int i = 0; i < n; ++i) {
                b[i] = 0.0;
                each_cell_line(m, i, [&](const DwqbLine* l, double s) {
                    b[i] += s * l->length / l->t_mean * simp(l->q_w);
                });
            }
            Solve_DWQB_Cell_Equations(a, b, n);
            for (int i = 0; i < n; ++i)
                each_cell_line(m, i, [&](DwqbLine* l, double s) {
                    for (int k = 0; k < DWQB_ROW; ++k)
                        l->q_w[k] -= s * b[i];
                });
        }
    }
    // 18. The cells are done with.
    Release_DWQB_Cells();

    // 19. Plastic values.
    if (!((m.calc_flags & Flag_Plastic_Moduli_Given) && m.given.W_pl_y != 0.0 && m.given.W_pl_z != 0.0))
        Calc_DWQB_Plastic_Axes(A, ys, zs);
    return 0;
}

void outline_analysis(DwqbModel& m)
{
    _Winged_Edge_Structure();
    _Set_Line_Outlines();
    Clear_DWQB_Accumulators();
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        n->mark = n->degree;
        n->flags = 0;
        n->value = 0.0;
        n->scratch[0] = n->scratch[1] = n->scratch[2] = 0.0;
    }
    _Init_Result_Buffer();
    Calc_DWQB_Line_Results();
    DwqbPart* root = m.result.root;
    Sum_DWQB_Part_Values(root);
    if (root) {
        DwqbAccumulators& acc = Get_DWQB_Accumulators();
        Calc_DWQB_Part_Section_Values(root, root->values, &acc.values);
        Calc_DWQB_Part_Principal_Values(root->values, acc.principal);
    }
    Calc_DWQB_Part_Tree_Results();
    Calc_DWQB_Warping_Flow_Pass();
}

} // namespace

int Get_DWQB_Extended_Section() { return g_extended_section; }

void Set_DWQB_Extended_Section() { g_extended_section = 1; }

ProfileSectionRequest& Get_Last_Profile_Request() { return g_last_request; }

void Invalidate_Profile_Request() { g_last_request.kind = 99999; }

int Calc_DWQB_Result()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbSectionValues& v = m.section.values;
    m.calc_flags = int32_t(m.section.flags);
    m.outline_mode = ((m.section.flags & Flag_Outline_Analysis) || g_extended_section) ? 1 : 0;
    m.given = DwqbGivenValues{v.A,       v.y_s,      v.z_s,       v.alpha,       v.I_1,       v.I_2,
                              v.W1_plus, v.W1_minus, v.W2_plus,   v.W2_minus,    v.I_T,       v.I_w,
                              v.wagner,  v.int_omega_z, v.int_omega_y, v.omega_centroid, v.y_M, v.z_M,
                              v.W_pl_y,  v.W_pl_z};
    if (m.status != 0)
        return m.status;
    if (!m.first_node || !m.first_line)
        return fail(m, DWQB_STATUS_EMPTY);
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            return fail(m, DWQB_STATUS_MISSING_NODE);
        const double dy = l->end_node->y - l->start_node->y, dz = l->end_node->z - l->start_node->z;
        l->length = std::sqrt(dy * dy + dz * dz);
        if (!(l->t_mean > 0.0))
            return fail(m, DWQB_STATUS_NO_THICKNESS);
    }
    // A section no analysis can take is refused by every one.
    switch (Find_DWQB_Shape_Fault().kind) {
    case DWQB_SHAPE_SOUND:
        break;
    case DWQB_SHAPE_ZERO_LENGTH:
        return fail(m, DWQB_STATUS_ZERO_LENGTH);
    default:
        return fail(m, DWQB_STATUS_DISCONNECTED);
    }
    Find_DWQB_Flat_Plate();
    if (m.outline_mode) {
        outline_analysis(m);
        Set_DWQB_Section_Record_Values();
        const DwqbPart* root = m.result.root;
        if (Calc_DWQB_Plate_Chains(1, 0) == 2 && root && root->n_children == 1)
            Calc_DWQB_Plate_Chains(1, 1);
        return 0;
    }
    const int r = centre_line_analysis(m);
    if (r != 0)
        return r;
    Calc_DWQB_Plate_Chains(0, 0);
    return 0;
}

int Calc_DWQB()
{
    const int r = Calc_DWQB_Result();
    Invalidate_Profile_Request();
    return r;
}
