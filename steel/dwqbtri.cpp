// Outline triangulation of the thin-walled model (see dwqbtri.h).
#include "steel/dwqbtri.h"

#include "base/memhelp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Covers each line's outline with triangles and gives every node the unit stresses at its point,
// so that stresses for given section forces are a weighted sum. The driver walks the model's lines
// and builds start zone, end zone and middle zone as strips between two edges and a centre line.
// The strips make nodes and triangles in two growing arrays, and neighbouring zones join by
// passing node indices on. A failure on the way releases the whole triangulation. The node stress
// functions then read the finished nodes, while the line scans at the end work on the model
// directly and need no triangulation.
const char* const kUnit = "dwqbtri";
constexpr int kGrow = 20;

// Grows an array of records by 20 when it is full; 0 when that fails.
template <typename T>
int grow(T*& items, int32_t used, int32_t& capacity)
{
    // Growth may move the array, so a reference or pointer to a record must not be used after a
    // call that can add one. Callers copy the values they need first and keep indices instead.
    if (used < capacity)
        return 1;
    auto* p = static_cast<T*>(
        Mem_Realloc(kUnit, __LINE__, "null", items, int((capacity + kGrow) * sizeof(T))));
    if (!p)
        return 0;
    // Pointer and capacity change only after success, so after a failure the old array and its
    // count still belong together and can be freed.
    items = p;
    capacity += kGrow;
    return 1;
}

bool piece_present(const DwqbOutlinePiece& p)
{
    // Both bits count: a piece marked present and also empty is treated as absent.
    return (p.flags & DWQB_PIECE_PRESENT) && !(p.flags & DWQB_PIECE_EMPTY);
}

// A node at (y, z) evaluated as a point of the line.
int add_node_at(DwqbTriangulation* tri, int32_t pos, int32_t number, double y, double z, const TriEvaluation* eval)
{
    // Room is made before the count goes up, so a failed growth leaves no half-filled node behind.
    if (!tri || !grow(tri->nodes, tri->n_nodes, tri->node_capacity))
        return -1;
    TriPointResult r;
    // Flags 0 asks for the normal, shear and warping values together. Coefficients are evaluated
    // at each node's own point, not interpolated from its neighbours.
    Calc_DWQB_Point_Coefficients(number, y, z, 0, eval, &r);
    const int i = tri->n_nodes++;
    TriNode& n = tri->nodes[i];
    std::memset(&n, 0, sizeof n);
    n.index = i;
    n.line_position = pos;
    n.line_number = number;
    n.y = y;
    n.z = z;
    n.omega = r.omega;
    n.xi = r.xi;
    n.eta = r.eta;
    n.c_N = r.c_N;
    n.c_My = r.c_My;
    n.c_Mz = r.c_Mz;
    n.c_Vy = r.c_Vy;
    n.c_Vz = r.c_Vz;
    n.c_T = r.c_T;
    n.c_Mw = r.c_Mw;
    n.c_Tw = r.c_Tw;
    return i;
}

}  // namespace

// ---- Point evaluation -------------------------------------------------------------------

void Calc_DWQB_Point_Normal_Coefficients(double y, double z, const TriEvaluation* eval, TriPointResult* r)
{
    const DwqbPartSectionValues& V = Get_DWQB_Accumulators().values;
    const double c = std::cos(V.alpha), s = std::sin(V.alpha);
    const double dy = y - V.y_s, dz = z - V.z_s;
    // Point and force point are both taken relative to (y_s, z_s) and turned by alpha, because I_1
    // and I_2 belong to the axes at that angle.
    const double eta = dy * c + dz * s, zeta = dz * c - dy * s;
    const double fy = r->force_y - V.y_s, fz = r->force_z - V.z_s;
    const double e_eta = fy * c + fz * s, e_zeta = fz * c - fy * s;
    // A zero inertia or area gives a zero coefficient in place of a division by zero.
    double cMy = V.I_1 != 0.0 ? zeta / V.I_1 : 0.0;
    double cMz = V.I_2 != 0.0 ? -eta / V.I_2 : 0.0;
    r->c_N = (V.A != 0.0 ? 1.0 / V.A : 0.0) - e_zeta * cMy + e_eta * cMz;
    // In axis system 1 the angle counts from alpha, otherwise from the input axes; without an
    // evaluation it is 0. With alpha = 0.3 and angle 0, system 1 gives beta = 0.3 and no turn,
    // while system 0 gives beta = 0 and a turn by d = 0.3.
    const double beta = eval && eval->axis_system == 1 ? eval->angle + V.alpha : (eval ? eval->angle : 0.0);
    if (beta != V.alpha) {
        const double d = V.alpha - beta, cd = std::cos(d), sd = std::sin(d);
        // Both old values are kept, since the second line would otherwise read the cMy just
        // overwritten. The turn has to follow c_N, whose eccentricities are measured in the axes
        // at alpha.
        const double a = cMy, b = cMz;
        cMy = a * cd - b * sd;
        cMz = b * cd + a * sd;
    }
    r->c_My = cMy;
    r->c_Mz = cMz;
}

int Calc_DWQB_Point_Coefficients(int32_t number, double y, double z, int flags, const TriEvaluation* eval,
                                 TriPointResult* r)
{
    if (!r)
        return 0;
    static const TriEvaluation kNone{};
    // A null evaluation becomes an all-zero one, so the code below can read it without further
    // tests.
    if (!eval)
        eval = &kNone;
    const DwqbLine* line = Find_DWQB_Line(number);
    std::memset(r, 0, sizeof *r);
    r->flags = flags;
    r->line_number = number;
    r->y = y;
    r->z = z;
    r->given = *eval;
    // Both points are converted before the line is tested, so they are filled in even when the
    // function returns 0 for an unknown line number.
    Transform_DWQB_Point(eval->force_system, eval->force_y, eval->force_z, &r->force_y, &r->force_z);
    Transform_DWQB_Point(eval->reference_system, eval->reference_y, eval->reference_z, &r->reference_y,
                         &r->reference_z);
    if (!line)
        return 0;
    const DwqbModel& m = Get_DWQB_Model();
    // Either the line's own kind or that of its result record can rule out the normal part; c_N,
    // c_My and c_Mz then keep the zeros of the memset.
    const bool no_outline =
        line->kind == DWQB_NO_OUTLINE || (line->result && line->result->kind == DWQB_PART_LINE_NO_OUTLINE);
    if (!(flags & TRI_SKIP_NORMAL) && !no_outline)
        Calc_DWQB_Point_Normal_Coefficients(y, z, eval, r);
    // Local coordinates and thickness serve shear and warping alike, so they are left out only
    // when both are skipped. Flags 0x2 masks to 0x2 and still computes them; 0x6 does not, and xi,
    // eta and t stay 0.
    if ((flags & (TRI_SKIP_SHEAR | TRI_SKIP_WARPING)) != (TRI_SKIP_SHEAR | TRI_SKIP_WARPING)) {
        Calc_Geometry_Local(y, z, &line->geometry, &r->xi, &r->eta);
        // Only eta is limited; xi may pass the line's ends, as it does where spokes reach beyond a
        // node.
        r->eta = std::clamp(r->eta, -1.0, 1.0);
        // Linear between the ends: xi = -1 gives t_start and xi = 1 gives t_end. With t_start 8,
        // t_end 12 and xi 0.5 this is (1.5 * 12 + 0.5 * 8) / 2 = 11.
        r->t = ((1.0 + r->xi) * line->t_end + (1.0 - r->xi) * line->t_start) / 2.0;
        if (r->t != 0.0)
            r->t_inv = 1.0 / r->t;
    }
    if (!(flags & TRI_SKIP_SHEAR)) {
        double v[5] = {};
        Calc_DWQB_Line_Shear_Point(line, eval->axis_system, v, r->xi, eval->angle, 1);
        double v_open = v[3];
        // With a given positive I_T the open part is rebuilt as 1 / (I_T * v[4]) and v[3] is
        // dropped; a zero product gives 0.
        if ((m.calc_flags & Flag_IT_Given) && m.given.I_T > 0.0) {
            const double p = m.given.I_T * v[4];
            v_open = p != 0.0 ? 1.0 / p : 0.0;
        }
        r->c_Vy = v[0];
        r->c_Vz = v[1];
        // The open part varies linearly across the wall and vanishes at the centre line. With v[2]
        // = 2 and v_open = 5, c_T is 2 at eta = 0, -3 at eta = 1 and 7 at eta = -1.
        r->c_T = v[2] - r->eta * v_open;
    }
    if (!(flags & TRI_SKIP_WARPING)) {
        double w[5] = {};
        Calc_DWQB_Line_Warping_Point(line, eval->reference_system, w, r->xi, eval->reference_y, eval->reference_z, 1);
        r->c_Mw = w[0];
        r->c_Tw = w[3];
        double f[5] = {};
        // The second call differs only in its last flag, 0 instead of 1; its first value is the
        // ordinate stored as omega.
        Calc_DWQB_Line_Warping_Point(line, eval->reference_system, f, r->xi, eval->reference_y, eval->reference_z, 0);
        r->omega = f[0];
        // A given positive I_w replaces the c_Mw set above, so this must come after omega is
        // known.
        if ((m.calc_flags & Flag_Iw_Given) && m.given.I_w > 0.0)
            r->c_Mw = r->omega / m.given.I_w;
    }
    return 1;
}

// ---- Nodes and triangles ----------------------------------------------------------------

int Add_Tri_Node_At_Line_Point(DwqbTriangulation* tri, int32_t pos, int32_t number, const DwqbLine* line,
                               double xi, double eta, const TriEvaluation* eval)
{
    // The point of the line geometry at (xi, eta), the inverse of the local
    // coordinates every node stores: the strips interpolate those, so a
    // centre node lies where its xi says also where the spokes reach past
    // the node (an outline-walk parameter would overshoot there and fold
    // the end-zone triangles).
    if (!line)
        return -1;
    double y, z;
    Calc_Geometry_Point(xi, eta, &line->geometry, &y, &z);
    return add_node_at(tri, pos, number, y, z, eval);
}

int Add_Tri_Node_On_Edge(DwqbTriangulation* tri, int32_t pos, int32_t number, const DwqbOutlinePiece* edge,
                         double t, const TriEvaluation* eval)
{
    double y, z;
    // The parameter t runs from -1 to 1 along the piece. Each call makes a new node, even at a
    // point that already has one; sharing is done by reusing the returned index.
    Calc_Line_Point(t, edge, &y, &z);
    return add_node_at(tri, pos, number, y, z, eval);
}

int Add_Tri_Triangle(DwqbTriangulation* tri, int32_t pos, int32_t number, int a, int b, int c)
{
    if (!tri || !grow(tri->triangles, tri->n_triangles, tri->triangle_capacity))
        return 0;
    const int i = tri->n_triangles++;
    // The node indices are stored as given, without a range check, so callers must pass indices of
    // existing nodes.
    tri->triangles[i] = TriTriangle{i, pos, number, {a, b, c}};
    return 1;
}

int Add_Tri_Triangle_Subdivided(DwqbTriangulation* tri, int32_t pos, int32_t number, int a, int b, int c,
                                int level, const TriEvaluation* eval)
{
    // Any level other than 2 or 3 gives the plain triangle, so 0 or 4 acts like 1.
    if (level <= 1 || level > 3)
        return Add_Tri_Triangle(tri, pos, number, a, b, c);
    // Each row holds the weights of corners a and b; c gets the rest. Row 1, {0.5, 0.5}, is the
    // middle of a-b, row 3, {0.5, 0}, the middle of a-c, and row 5 is c itself. The index triples
    // below refer to these rows, so the tables must change together.
    static const double k2[6][2] = {{1, 0}, {0.5, 0.5}, {0, 1}, {0.5, 0}, {0, 0.5}, {0, 0}};
    static const int t2[4][3] = {{0, 1, 3}, {1, 2, 4}, {1, 4, 3}, {3, 4, 5}};
    static const double k3[10][2] = {{1, 0},         {2.0 / 3, 1.0 / 3}, {1.0 / 3, 2.0 / 3}, {0, 1},
                                     {2.0 / 3, 0},   {1.0 / 3, 1.0 / 3}, {0, 2.0 / 3},       {1.0 / 3, 0},
                                     {0, 1.0 / 3},   {0, 0}};
    static const int t3[9][3] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {1, 5, 4}, {2, 6, 5},
                                 {4, 5, 7}, {5, 6, 8}, {5, 8, 7}, {7, 8, 9}};
    const int n_points = level == 2 ? 6 : 10;
    const double(*w)[2] = level == 2 ? k2 : k3;
    if (a < 0 || b < 0 || c < 0 || a >= tri->n_nodes || b >= tri->n_nodes || c >= tri->n_nodes)
        return 0;
    // The corner coordinates are copied out because adding nodes below can move the node array.
    const double ya = tri->nodes[a].y, za = tri->nodes[a].z, yb = tri->nodes[b].y, zb = tri->nodes[b].z,
                 yc = tri->nodes[c].y, zc = tri->nodes[c].z;
    int id[10];
    for (int k = 0; k < n_points; ++k) {
        const double wa = w[k][0], wb = w[k][1], wc = 1.0 - wa - wb;
        // Points are placed on the flat triangle, so on a curved edge they lie on the chord and
        // not on the arc. The corners are made anew as well: level 2 adds 6 nodes per triangle and
        // level 3 adds 10, none shared with the next triangle.
        id[k] = add_node_at(tri, pos, number, wa * ya + wb * yb + wc * yc, wa * za + wb * zb + wc * zc, eval);
        if (id[k] < 0)
            return 0;
    }
    const int n_tri = level == 2 ? 4 : 9;
    for (int k = 0; k < n_tri; ++k) {
        const int* t = level == 2 ? t2[k] : t3[k];
        if (!Add_Tri_Triangle(tri, pos, number, id[t[0]], id[t[1]], id[t[2]]))
            return 0;
    }
    return 1;
}

// ---- Strips -------------------------------------------------------------------------------

int Calc_Tri_Strip(const DwqbLine* line, int32_t pos, int32_t number, DwqbTriangulation* tri,
                   const TriEvaluation* eval, int32_t* e, const DwqbOutlinePiece* A, const DwqbOutlinePiece* B,
                   int min_div, int max_div, int level)
{
    // The array e is both input and output: entries of -1 are filled with the nodes made here, so
    // the caller can hand them to the adjoining strip.
    if (!line || !tri || !e)
        return 0;
    // The end nodes: a missing edge must come with both of its ends.
    if (A) {
        if (e[TRI_A0] < 0 && (e[TRI_A0] = Add_Tri_Node_On_Edge(tri, pos, number, A, -1.0, eval)) < 0)
            return 0;
        if (e[TRI_A1] < 0 && (e[TRI_A1] = Add_Tri_Node_On_Edge(tri, pos, number, A, 1.0, eval)) < 0)
            return 0;
    } else if (e[TRI_A0] < 0 || e[TRI_A1] < 0) {
        return 0;
    }
    if (B) {
        // B runs against A, so its start node lies at t = 1 and its end node at t = -1.
        if (e[TRI_B0] < 0 && (e[TRI_B0] = Add_Tri_Node_On_Edge(tri, pos, number, B, 1.0, eval)) < 0)
            return 0;
        if (e[TRI_B1] < 0 && (e[TRI_B1] = Add_Tri_Node_On_Edge(tri, pos, number, B, -1.0, eval)) < 0)
            return 0;
    } else if (e[TRI_B0] < 0 || e[TRI_B1] < 0) {
        return 0;
    }
    for (int k = 0; k < 2; ++k) {
        int32_t& c = e[TRI_C0 + k];
        if (c >= 0)
            continue;
        const TriNode& na = tri->nodes[e[TRI_A0 + k]];
        const TriNode& nb = tri->nodes[e[TRI_B0 + k]];
        // The missing centre node gets the mean local coordinates of the two edge nodes. They are
        // read into plain values before the add, which can invalidate na and nb.
        const double xi = (na.xi + nb.xi) / 2.0, eta = (na.eta + nb.eta) / 2.0;
        if ((c = Add_Tri_Node_At_Line_Point(tri, pos, number, line, xi, eta, eval)) < 0)
            return 0;
    }
    // Divisions: the minimum, or the points of a curved edge up to the maximum.
    int count = std::max(min_div, 1);
    // With limits 10 and 20, a curved edge of 14 segments gives 14 divisions, one of 32 gives 20
    // and one of 6 leaves 10. The minimum wins should the maximum be smaller.
    for (const DwqbOutlinePiece* p : {A, B})
        if (p && (p->flags & DWQB_PIECE_CURVED) && p->n_seg > 1)
            count = std::max(count, std::min(max_div, int(p->n_seg)));
    const double xi0 = tri->nodes[e[TRI_C0]].xi, xi1 = tri->nodes[e[TRI_C1]].xi;
    int a_prev = e[TRI_A0], b_prev = e[TRI_B0], c_prev = e[TRI_C0];
    const bool same_a = e[TRI_A0] == e[TRI_A1], same_b = e[TRI_B0] == e[TRI_B1];
    auto add = [&](int p, int q, int r) { return Add_Tri_Triangle_Subdivided(tri, pos, number, p, q, r, level, eval); };
    for (int i = 1; i <= count; ++i) {
        const bool last = i == count;
        // The last step takes the given end nodes, so the strip closes exactly on the nodes its
        // neighbour uses. For a missing edge a_i or b_i stays at that edge's end node in every
        // step.
        int a_i = e[TRI_A1], b_i = e[TRI_B1], c_i = e[TRI_C1];
        if (!last) {
            // For count 4 the inner steps give t = -0.5, 0 and 0.5 on A and the negated values on
            // B, which keeps both sides level with each other.
            const double t = 2.0 * i / count - 1.0;
            if (A && (a_i = Add_Tri_Node_On_Edge(tri, pos, number, A, t, eval)) < 0)
                return 0;
            if (B && (b_i = Add_Tri_Node_On_Edge(tri, pos, number, B, -t, eval)) < 0)
                return 0;
            const double eta = (tri->nodes[a_i].eta + tri->nodes[b_i].eta) / 2.0;
            if ((c_i = Add_Tri_Node_At_Line_Point(tri, pos, number, line, xi0 + i * (xi1 - xi0) / count, eta,
                                                  eval)) < 0)
                return 0;
        }
        // The diagonal of the quad between edge and centre line changes direction with every step.
        // The vertex orders in all branches go round the same way, so keep that sense when editing
        // one of them.
        const bool odd = i % 2 == 1;
        int ok = 1;
        if (A) {
            ok = odd ? add(a_prev, a_i, c_prev) && add(a_i, c_i, c_prev)
                     : add(a_prev, c_i, c_prev) && add(a_prev, a_i, c_i);
        } else {
            const int S = e[TRI_A0], E = e[TRI_A1];
            // Without an edge, all centre segments fan out from its end node E. The first step
            // also closes S-E with a triangle, unless both are one node, where it would have no
            // area. Three divisions thus give four triangles, or three when S equals E.
            if (i == 1)
                ok = (same_a || add(S, E, c_prev)) && add(E, c_i, c_prev);
            else
                ok = add(E, c_i, c_prev);
        }
        if (ok && B) {
            ok = odd ? add(c_i, b_i, c_prev) && add(b_i, b_prev, c_prev)
                     : add(c_i, b_i, b_prev) && add(b_prev, c_prev, c_i);
        } else if (ok) {
            const int S = e[TRI_B0], E = e[TRI_B1];
            if (i == 1)
                ok = add(c_i, E, c_prev) && (same_b || add(E, S, c_prev));
            else
                ok = odd ? add(c_i, E, c_prev) : add(E, c_prev, c_i);
        }
        if (!ok)
            return 0;
        a_prev = a_i;
        b_prev = b_i;
        c_prev = c_i;
    }
    return 1;
}

// ---- Driver ---------------------------------------------------------------------------------

namespace {

// The five zones of one line; 0 on failure.
int triangulate_line(DwqbTriangulation* tri, const DwqbLine* line, int32_t pos, const DwqbOutlinePiece* o,
                     const TriOptions& opt, const TriEvaluation* eval)
{
    const int32_t nr = line->number;
    // The pieces are used as a loop: 0 from the centre to side A at the start, 1 to 3 along A, 4
    // and 5 across the end through the centre, 6 to 8 back along B, and 9 to the centre again. The
    // t values at the ends below follow from this direction.
    auto has = [&](int k) { return piece_present(o[k]) ? &o[k] : nullptr; };
    bool any = false;
    for (int k = 0; k < DWQB_OUTLINE_PIECES; ++k)
        any = any || piece_present(o[k]);
    if (!any)
        return 0;   // the outline was never built
    auto node_on = [&](int k, double t) { return Add_Tri_Node_On_Edge(tri, pos, nr, &o[k], t, eval); };
    // The start end: side A, centre, side B.
    int sA = -1, sC = -1, sB = -1;
    if (has(0)) {
        if ((sA = node_on(0, 1.0)) < 0 || (sC = node_on(0, -1.0)) < 0)
            return 0;
    }
    if (has(9)) {
        if ((sB = node_on(9, -1.0)) < 0)
            return 0;
        // Pieces 0 and 9 meet at the centre, so piece 9 supplies that node only if piece 0 has
        // not.
        if (sC < 0 && (sC = node_on(9, 1.0)) < 0)
            return 0;
    }
    // Without a start zone the middle strip begins right at the nodes of the start end, hence each
    // one stands in both places.
    int32_t start[6] = {sA, sA, sB, sB, sC, sC};   // the start zone's end nodes once made
    const DwqbOutlinePiece *a1 = has(1), *b8 = has(8);
    if (a1 || b8) {
        // An absent edge gets the same node at both ends, so its side shrinks to a point. An edge
        // that is there has -1 at its inner end, which the strip fills. If neither the edge nor
        // the end piece of a side exists, both entries are -1 and the strip fails.
        int32_t e[6] = {sA, a1 ? -1 : sA, sB, b8 ? -1 : sB, sC, -1};
        if (!Calc_Tri_Strip(line, pos, nr, tri, eval, e, a1, b8, opt.end_min, opt.end_max, opt.level))
            return 0;
        std::copy(e, e + 6, start);
    }
    // The end end.
    int eA = -1, eC = -1, eB = -1;
    if (has(4)) {
        if ((eA = node_on(4, -1.0)) < 0 || (eC = node_on(4, 1.0)) < 0)
            return 0;
    }
    if (has(5)) {
        if ((eB = node_on(5, 1.0)) < 0)
            return 0;
        if (eC < 0 && (eC = node_on(5, -1.0)) < 0)
            return 0;
    }
    int32_t end[6] = {eA, eA, eB, eB, eC, eC};   // the end zone's start nodes once made
    const DwqbOutlinePiece *a3 = has(3), *b6 = has(6);
    if (a3 || b6) {
        // Mirror of the start zone: here the outer nodes are the strip's ends, and the starts are
        // the inner nodes still to be made.
        int32_t e[6] = {a3 ? -1 : eA, eA, b6 ? -1 : eB, eB, -1, eC};
        if (!Calc_Tri_Strip(line, pos, nr, tri, eval, e, a3, b6, opt.end_min, opt.end_max, opt.level))
            return 0;
        std::copy(e, e + 6, end);
    }
    const DwqbOutlinePiece *a2 = has(2), *b7 = has(7);
    if (a2 || b7) {
        // The middle runs from the inner nodes of the start zone to those of the end zone, so both
        // end zones must be finished first. Entries still at -1 are made on the edges where those
        // exist.
        int32_t e[6] = {start[TRI_A1], end[TRI_A0], start[TRI_B1], end[TRI_B0], start[TRI_C1], end[TRI_C0]};
        if (!Calc_Tri_Strip(line, pos, nr, tri, eval, e, a2, b7, opt.middle_min, opt.middle_max, opt.level))
            return 0;
    }
    return 1;
}

}  // namespace

DwqbTriangulation* Calc_DWQB_Outline_Triangulation(int force_system, double force_y, double force_z,
                                                   int axis_system, double angle, int reference_system,
                                                   double reference_y, double reference_z,
                                                   const TriOptions* options)
{
    if (!Is_DWQB_Plastic_On())
        return nullptr;
    auto* tri = static_cast<DwqbTriangulation*>(Mem_Malloc(kUnit, __LINE__, "null", int(sizeof(DwqbTriangulation))));
    if (!tri)
        return nullptr;
    // Zero counts, capacities and pointers are what grow needs for its first call, and they let
    // the free function take a triangulation at any stage.
    std::memset(tri, 0, sizeof *tri);
    const TriOptions opt = options ? *options : kTriDefaultOptions;
    const TriEvaluation eval{force_system, force_y, force_z, axis_system, angle, reference_system, reference_y,
                             reference_z};
    int32_t pos = 0;
    // The position advances for skipped lines too, so line_position remains the place in the
    // model's list and not among the triangulated lines.
    for (const DwqbLine* l = Get_DWQB_Model().first_line; l; l = l->next, ++pos) {
        const DwqbLine* line = Find_DWQB_Line(l->number);
        const DwqbOutlinePiece* o = Get_DWQB_Line_Outline(l->number);
        // The outline is required before the kind is looked at, so even a line that would be
        // skipped ends the whole run if it has none.
        if (!line || !o) {
            Free_DWQB_Outline_Triangulation(tri);
            return nullptr;
        }
        if (line->kind == DWQB_NO_OUTLINE && !(opt.flags & 1))
            continue;
        if (!triangulate_line(tri, line, pos, o, opt, &eval)) {
            Free_DWQB_Outline_Triangulation(tri);
            return nullptr;
        }
    }
    // The caller owns the result and releases it with Free_DWQB_Outline_Triangulation. A model
    // without lines gives a valid triangulation with no nodes.
    return tri;
}

void Free_DWQB_Outline_Triangulation(DwqbTriangulation* tri)
{
    if (!tri)
        return;
    // The arrays go before the record that holds their pointers.
    if (tri->nodes)
        Mem_Free(kUnit, __LINE__, "null", tri->nodes);
    if (tri->triangles)
        Mem_Free(kUnit, __LINE__, "null", tri->triangles);
    Mem_Free(kUnit, __LINE__, "null", tri);
}

// ---- Node stresses ----------------------------------------------------------------------------

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(const TriNode* n, const NodeStressForces* F, double* out)
{
    if (!n || !F || !out)
        return 0;
    const double s = F->N * n->c_N + F->M_y * n->c_My + F->M_z * n->c_Mz + F->M_w * n->c_Mw;
    const double t = F->V_y * n->c_Vy + F->V_z * n->c_Vz + F->T_t * n->c_T + F->T_w * n->c_Tw;
    out[0] = s;
    out[1] = t;
    // The von Mises equivalent stress for one normal and one shear component: s = 100 and t = 50
    // give sqrt(10000 + 7500), about 132.3.
    out[2] = std::sqrt(s * s + 3.0 * t * t);
    return 1;
}

namespace {

// Extremes over the nodes that pass the filter (key < 0: all); 1 when one did.
int node_min_max(const TriNode* nodes, int count, const NodeStressForces* F, double* min, double* max, int which,
                 int32_t key)
{
    // The outputs are cleared before any test, so a caller that gets 0 back reads zeros and not
    // old values.
    if (min)
        min[0] = min[1] = min[2] = 0.0;
    if (max)
        max[0] = max[1] = max[2] = 0.0;
    // A null triangulation arrives here as count -1 and ends without a message.
    if (!F || !min || !max || count < 0)
        return 0;
    // No node of the count can be evaluated: one message for all of them.
    if (count > 0 && !nodes) {
        std::printf("Fehler in Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses: keine Knotenliste für %d Knoten\n",
                    count);
        return 0;
    }
    bool first = true;
    for (int i = 0; i < count; ++i) {
        const TriNode& n = nodes[i];
        // The filter is chosen by which: 0 takes every node, 1 compares the line position and 2
        // the line number. The key is read only for 1 and 2.
        if (which == 1 && n.line_position != key)
            continue;
        if (which == 2 && n.line_number != key)
            continue;
        double s[3];
        if (!Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses(&n, F, s))
            continue;  // no stresses of this node: it takes no part in the extremes
        for (int k = 0; k < 3; ++k) {
            // The first node that counts sets all six values, so the initial zeros do not take
            // part: stresses between 40 and 90 give a minimum of 40. Each component is tracked
            // alone, so the three minima may come from different nodes.
            if (first || s[k] < min[k])
                min[k] = s[k];
            if (first || s[k] > max[k])
                max[k] = s[k];
        }
        first = false;
    }
    return first ? 0 : 1;
}

}  // namespace

int Calc_DWQB_OUTLINE_TRIANGULATION_NODE_Stresses_MinMax(const TriNode* nodes, int count, const NodeStressForces* F,
                                                         double* min, double* max)
{
    return node_min_max(nodes, count, F, min, max, 0, 0);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_Stresses_MinMax(const DwqbTriangulation* tri, int32_t line_position,
                                                         const NodeStressForces* F, double* min, double* max)
{
    return node_min_max(tri ? tri->nodes : nullptr, tri ? tri->n_nodes : -1, F, min, max, 1, line_position);
}

int Calc_DWQB_OUTLINE_TRIANGULATION_LINE_NR_Stresses_MinMax(const DwqbTriangulation* tri, int32_t line_number,
                                                            const NodeStressForces* F, double* min, double* max)
{
    return node_min_max(tri ? tri->nodes : nullptr, tri ? tri->n_nodes : -1, F, min, max, 2, line_number);
}

// ---- Line scans -------------------------------------------------------------------------------

int Calc_DWQB_Outline_Stress_Extremes(int point_type, double y, double z, int angle_type, double angle, double* min,
                                      double* max)
{
    if (!min || !max)
        return 0;
    DwqbStressExtremesContext c{};
    c.point_type = point_type;
    c.angle_type = angle_type;
    c.y = y;
    c.z = z;
    c.angle = angle;
    // The context carries the caller's own arrays, so nothing is copied back after the visit.
    c.minimum = min;
    c.maximum = max;
    for (int k = 0; k < 3; ++k)
        min[k] = max[k] = 0.0;
    DwqbPartVisitor v{};
    v.child = DWQB_Outline_Stress_Extremes;
    v.child_user = &c;
    Visit_DWQB_Parts(&v);
    return 1;
}

int Calc_DWQB_Line_Shear_Values(int32_t number, int kind, double s, double angle, int stress_flag, double* out)
{
    const DwqbLine* line = Find_DWQB_Line(number);
    if (!line || !out)
        return 0;
    // The output must have room for five values. It is cleared only once the line is found, so an
    // unknown number leaves it untouched.
    for (int k = 0; k < 5; ++k)
        out[k] = 0.0;
    return Calc_DWQB_Line_Shear_Point(line, kind, out, s, angle, stress_flag);
}

int Calc_DWQB_Line_Warping_Values(int32_t number, int kind, double s, double y_P, double z_P, int stress_flag,
                                  double* out)
{
    const DwqbLine* line = Find_DWQB_Line(number);
    if (!line || !out)
        return 0;
    for (int k = 0; k < 5; ++k)
        out[k] = 0.0;
    return Calc_DWQB_Line_Warping_Point(line, kind, out, s, y_P, z_P, stress_flag);
}

int Calc_DWQB_Shear_Flow_Extremes(int kind, int n, double angle, double* min, double* max)
{
    // The scan takes the angle between the two output arrays, so the arguments are reordered here;
    // the last one is 0 for flows and 1 for stresses.
    return Calc_DWQB_Shear_Extremes(kind, n, min, angle, max, 0);
}

int Calc_DWQB_Shear_Stress_Extremes(int kind, int n, double angle, double* min, double* max)
{
    return Calc_DWQB_Shear_Extremes(kind, n, min, angle, max, 1);
}

namespace {

int warping_extremes(int kind, int n, double y_P, double z_P, double* min, double* max, int stress_flag)
{
    DwqbExtremeScan scan{};
    scan.kind = kind;
    scan.n_points = n < 2 ? 11 : n;
    scan.stress_flag = stress_flag;
    // This field serves two kinds of scan; for warping it holds the y of the pole.
    scan.angle_or_pole_y = y_P;
    scan.pole_z = z_P;
    DwqbPartVisitor v{};
    v.child = Scan_DWQB_Line_Warping_Extremes;
    v.child_user = &scan;
    Visit_DWQB_Parts(&v);
    // The scan collects in its own arrays, so either output may be null and is then passed over.
    for (int k = 0; k < 5; ++k) {
        if (min)
            min[k] = scan.min[k];
        if (max)
            max[k] = scan.max[k];
    }
    return 1;
}

}  // namespace

int Calc_DWQB_Warping_Flow_Extremes(int kind, int n, double y_P, double z_P, double* min, double* max)
{
    return warping_extremes(kind, n, y_P, z_P, min, max, 0);
}

int Calc_DWQB_Warping_Stress_Extremes(int kind, int n, double y_P, double z_P, double* min, double* max)
{
    return warping_extremes(kind, n, y_P, z_P, min, max, 1);
}
