// Services of the thin-walled model for the profile builder: the outline
// box, a rigid move of the model, the stress-point tables of the profile
// lines (centre line and both faces at 11 stations of every line) and the
// plate-chain rows of the classification.
#include "steel/dwqb.h"

#include <algorithm>
#include <cmath>

namespace {

// One table serves the whole program: Get_DWQB_Stress_Points hands out a reference to it and the
// next Calc_DWQB_Stress_Points overwrites it, so copy what must outlive that call.
DwqbStressPoints g_points;
DwqbChainRows g_rows;

bool usable(const DwqbOutlinePiece& p) { return (p.flags & DWQB_PIECE_PRESENT) && !(p.flags & DWQB_PIECE_EMPTY); }

// A zero divisor gives 0 instead of infinity, so a section value that is zero simply removes its
// stress share from the tables.
double inv(double v) { return v != 0.0 ? 1.0 / v : 0.0; }

int chord_to_box(double y1, double z1, double y2, double z2, double, double, void* user)
{
    // b[0] is 0 until the first point arrives. That point sets all four limits, so the origin does
    // not get into the box of a section lying away from it.
    double* b = static_cast<double*>(user);   // first flag, y_min, y_max, z_min, z_max
    for (int e = 0; e < 2; ++e) {
        const double y = e ? y2 : y1, z = e ? z2 : z1;
        if (b[0] == 0.0) {
            b[1] = b[2] = y;
            b[3] = b[4] = z;
            b[0] = 1.0;
        }
        b[1] = std::min(b[1], y);
        b[2] = std::max(b[2], y);
        b[3] = std::min(b[3], z);
        b[4] = std::max(b[4], z);
    }
    return 1;
}

bool outline_mode(const DwqbModel& m)
{
    // Both the box and the stress points branch on this test. Either the section's own flag or the
    // global extended setting is enough.
    return (m.section.flags & Flag_Outline_Analysis) || Get_DWQB_Extended_Section();
}

} // namespace

DwqbStressPoints& Get_DWQB_Stress_Points() { return g_points; }

// Builds the box from the end nodes and mean thickness alone, and returns 0 with zero limits when
// no line has both nodes. The order of the outputs differs from Calc_DWQB_Outline_Box, which takes
// both minima first.
int Calc_DWQB_Line_Box(double* y_min, double* y_max, double* z_min, double* z_max)
{
    double b[4] = {0, 0, 0, 0};
    bool first = true;
    for (const DwqbLine* l = Get_DWQB_Model().first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const DwqbNode *a = l->start_node, *e = l->end_node;
        const double dy = e->y - a->y, dz = e->z - a->z, len = std::hypot(dy, dz), h = l->t_mean / 2.0;
        // Half the thickness is projected on the axes. A line from (0, 0) to (100, 0) with t_mean
        // 10 has ey = 0 and ez = 5, so its box is 0 to 100 in y and -5 to 5 in z. A line without
        // length is widened by half the thickness in both directions.
        const double ey = len > 0.0 ? std::fabs(dz * h / len) : std::fabs(h);
        const double ez = len > 0.0 ? std::fabs(dy * h / len) : std::fabs(h);
        if (first) {
            b[0] = b[1] = a->y;
            b[2] = b[3] = a->z;
            first = false;
        }
        for (const DwqbNode* p : {a, e}) {
            b[0] = std::min(b[0], p->y - ey);
            b[1] = std::max(b[1], p->y + ey);
            b[2] = std::min(b[2], p->z - ez);
            b[3] = std::max(b[3], p->z + ez);
        }
    }
    if (y_min)
        *y_min = b[0];
    if (y_max)
        *y_max = b[1];
    if (z_min)
        *z_min = b[2];
    if (z_max)
        *z_max = b[3];
    return first ? 0 : 1;
}
DwqbChainRows& Get_DWQB_Chain_Rows() { return g_rows; }

// Translates the support codes of the lines to the row types: 1 stays 1, 2 becomes 0, 3 becomes 2.
// Every other code gives -2, which Calc_DWQB_Chain_Rows treats as no entry.
int Get_DWQB_Part_Type(int32_t support)
{
    return support == 1 ? 1 : support == 2 ? 0 : support == 3 ? 2 : -2;
}

// Returns 0 when the limits come from the saved section values and 1 when they are worked out from
// the lines. The 1 does not promise a box: without lines all four limits are 0.
int Calc_DWQB_Outline_Box(double* y_min, double* z_min, double* y_max, double* z_max)
{
    DwqbModel& m = Get_DWQB_Model();
    const DwqbSectionValues& v = m.section.values;
    double b[5] = {0, 0, 0, 0, 0};
    int r = 1;
    // Saved limits count only if the box has a positive extent in both directions; otherwise they
    // are taken as not yet calculated.
    if (v.y_max > v.y_min && v.z_max > v.z_min) {
        b[1] = v.y_min;
        b[2] = v.y_max;
        b[3] = v.z_min;
        b[4] = v.z_max;
        r = 0;
    } else if (!outline_mode(m)) {
        Calc_DWQB_Line_Box(&b[1], &b[2], &b[3], &b[4]);
    } else if (m.first_line) {
        // The links are rebuilt before the outlines are set, and the loop then reads the pieces
        // stored on the lines. This branch therefore changes the model, not just the four outputs.
        _Winged_Edge_Structure();
        _Set_Line_Outlines();
        for (const DwqbLine* l = m.first_line; l; l = l->next)
            for (const DwqbOutlinePiece& p : l->outline)
                if (usable(p))
                    Walk_Outline_Piece_Segments(&p, (p.flags & DWQB_PIECE_CURVED) ? std::max(1, 2 * p.n_seg) : 1,
                                                chord_to_box, b);
    }
    if (y_min)
        *y_min = b[1];
    if (y_max)
        *y_max = b[2];
    if (z_min)
        *z_min = b[3];
    if (z_max)
        *z_max = b[4];
    return r;
}

// Shifts first, then turns about the origin by the angle move[2] in radians. With move = {10, 0,
// pi/2} the node (0, 0) goes to (10, 0) and then to (0, 10). A null move leaves the nodes in place
// but still refreshes the line geometry.
int Move_DWQB_Model(const double* move)
{
    DwqbModel& m = Get_DWQB_Model();
    const double dy = move ? move[0] : 0.0, dz = move ? move[1] : 0.0, a = move ? move[2] : 0.0;
    const double c = std::cos(a), s = std::sin(a);
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        const double y = n->y + dy, z = n->z + dz;
        n->y = c * y - s * z;
        n->z = s * y + c * z;
    }
    // The lines follow in a second loop because their geometry needs both end nodes already moved.
    // The rise is passed on from the old geometry, as a rigid move does not change it.
    for (DwqbLine* l = m.first_line; l; l = l->next)
        if (l->start_node && l->end_node)
            Calc_Line_Geometry(l->start_node->y, l->start_node->z, l->end_node->y, l->end_node->z, l->geometry.rise,
                               l->t_start, l->t_end, 0.001, &l->geometry);
    return 1;
}

// Fills the shared table for the saved lines and returns 0, or 10 when there are too many lines or
// one cannot be resolved. A 10 from inside the loops leaves the table partly filled with n_lines
// already set, so use the table only after a 0.
int Calc_DWQB_Stress_Points()
{
    DwqbModel& m = Get_DWQB_Model();
    const DwqbSectionRecord& rec = m.section;
    const DwqbSectionValues& v = rec.values;
    DwqbStressPoints& P = g_points;
    const int n = rec.n_saved_lines;
    if (n > DWQB_PROFILE_LINES)
        return 10;
    P.n_lines = n;
    P.n_stations = 11 * n;
    P.n_points = 33 * n;
    P.alpha = v.alpha;
    P.y_s = v.y_s;
    P.z_s = v.z_s;
    P.y_M = v.y_M;
    P.z_M = v.z_M;
    P.cos_a = std::cos(v.alpha);
    P.sin_a = std::sin(v.alpha);
    const double ca = P.cos_a, sa = P.sin_a;

    if (!outline_mode(m)) {
        const double iA = inv(v.A), i1 = inv(v.I_1), i2 = inv(v.I_2), iT = inv(v.I_T);
        // A warping constant within 1e-10 of zero counts as none; dividing by such a remainder
        // would give huge warping stresses.
        const double iw = std::fabs(v.I_w) > 1e-10 ? 1.0 / v.I_w : 0.0;
        for (int i = 0; i < n; ++i) {
            const double t = rec.saved_line_t[i], r = t > 0.0 ? 1.0 / t : 0.0;
            const DwqbLine* L = Find_DWQB_Line(rec.saved_line_number[i]);
            const int s0 = rec.saved_line_start[i], s1 = rec.saved_line_end[i];
            if (!L || s0 < 0 || s1 < 0)
                return 10;
            P.psi[i] = L->cell_psi;
            P.omega_start[i] = L->omega_start;
            P.omega_end[i] = L->omega_end;
            const double y1 = rec.saved_node_y[s0], z1 = rec.saved_node_z[s0];
            const double Dy = rec.saved_node_y[s1] - y1, Dz = rec.saved_node_z[s1] - z1, len = std::hypot(Dy, Dz);
            // The offset from the centre line to face 1 is half the thickness along the normal
            // (-Dz, Dy). For Dy = 100, Dz = 0 and t = 10 it is (0, 5); face 2 lies at the opposite
            // offset. Reversing a line swaps its faces.
            const double oy = len > 0.0 ? -t / 2.0 * Dz / len : 0.0, oz = len > 0.0 ? t / 2.0 * Dy / len : 0.0;
            // The offset is turned into the principal axes like the points below, but without the
            // shift by y_s and z_s, since it is a difference of two points.
            const double o_eta = ca * oy + sa * oz, o_zeta = ca * oz - sa * oy;
            for (int k = 0; k <= 10; ++k) {
                const int st = 11 * i + k;
                // The flows stored on the line are taken with opposite sign, and both the flow
                // tables and the shear stresses below use the turned values. Outline mode stores
                // the flows of its point function unchanged.
                const double qy = -L->q_vy[k], qz = -L->q_vz[k], qw = -L->q_w[k];
                P.q_vy[st] = qy;
                P.q_vz[st] = qz;
                P.q_w[st] = qw;
                const double cy = y1 + Dy * k / 10.0, cz = z1 + Dz * k / 10.0;
                const double eta = ca * (cy - v.y_s) + sa * (cz - v.z_s);
                const double zeta = ca * (cz - v.z_s) - sa * (cy - v.y_s);
                // The warping ordinate is interpolated linearly between the line ends and is the
                // same at all three points of a station; its change across the thickness is
                // neglected.
                const double omega = L->omega_start + (L->omega_end - L->omega_start) * k / 10.0;
                const double sign[3] = {0.0, 1.0, -1.0};
                for (int j = 0; j < 3; ++j) {
                    const int p = 3 * st + j;
                    P.y[p] = cy + sign[j] * oy;
                    P.z[p] = cz + sign[j] * oz;
                    P.omega[p] = omega;
                    P.t[p] = t;
                    P.s_N[p] = iA;
                    P.s_B[p] = omega * iw;
                    // The flows for y and z are combined into flows for axes 1 and 2, then divided
                    // by the thickness to give stresses.
                    P.tau_V1[p] = (ca * qy + sa * qz) * r;
                    P.tau_V2[p] = (ca * qz - sa * qy) * r;
                    P.tau_Tw[p] = qw * r;
                    P.s_1[p] = (zeta + sign[j] * o_zeta) * i1;
                    P.s_2[p] = -(eta + sign[j] * o_eta) * i2;
                    // The cell flow gives a constant stress over the thickness, and the plate's
                    // own torsion adds a share that is zero in the middle and opposite on the
                    // faces. With psi = 0, t = 10 and I_T = 1000 the three points get 0, -0.01 and
                    // 0.01.
                    P.tau_T[p] = P.psi[i] * r - sign[j] * t * iT;
                }
            }
        }
        return 0;
    }

    // Outline mode: the unit stresses from the point functions, with the
    // root's section values as the current part values.
    const DwqbPartSectionValues* saved = m.part_values;
    // The exchanged pointer must be put back on every way out, including the early return for a
    // line not found; otherwise later calculations would go on with the root's values.
    m.part_values = &Get_DWQB_Accumulators().values;
    const DwqbGivenValues& g = m.given;
    for (int i = 0; i < n; ++i) {
        DwqbLine* L = Find_DWQB_Line(rec.saved_line_number[i]);
        if (!L) {
            m.part_values = saved;
            return 10;
        }
        // Lines of this kind keep zero normal stress factors, while their shear and warping
        // entries are still filled.
        const bool kind2 = L->result && L->result->kind == DWQB_PART_LINE_NO_OUTLINE;
        for (int k = 0; k <= 10; ++k) {
            // The stations run from -1 at the line start through 0 at k = 5 to 1 at the end.
            const double x = 0.2 * k - 1.0;
            const int st = 11 * i + k;
            // The face points of both sides, and between them the point
            // of the plate's middle: from the faces alone, so that the
            // points are the same whatever the sense of the line (the
            // spokes of one side reach the outer corner of a junction, off
            // the centre line and beyond the other plate's face).
            double pt[3][2];
            Calc_DWQB_Outline_Point(L, x, 1.0, &pt[1][0], &pt[1][1]);
            Calc_DWQB_Outline_Point(L, x, -1.0, &pt[2][0], &pt[2][1]);
            pt[0][0] = 0.5 * (pt[1][0] + pt[2][0]);
            pt[0][1] = 0.5 * (pt[1][1] + pt[2][1]);
            double fl[5] = {0, 0, 0, 0, 0}, sv[5] = {0, 0, 0, 0, 0}, wf[5] = {0, 0, 0, 0, 0}, ws[5] = {0, 0, 0, 0, 0};
            // The last argument selects the result: 0 gives the flows for the q tables, 1 the
            // stresses for the tau tables. The warping calls below work the same way.
            Calc_DWQB_Line_Shear_Point(L, 1, fl, x, 0.0, 0);
            Calc_DWQB_Line_Shear_Point(L, 1, sv, x, 0.0, 1);
            P.q_vy[st] = fl[0];
            P.q_vz[st] = fl[1];
            if (k == 0)
                P.psi[i] = fl[2];
            double d = sv[3];
            // A given torsion constant replaces the calculated one in the face share. With I_T =
            // 1000 and sv[4] = 0.1 the share is 0.01.
            if ((m.calc_flags & Flag_IT_Given) && g.I_T > 0.0)
                d = inv(g.I_T * sv[4]);
            Calc_DWQB_Line_Warping_Point(L, 2, wf, x, 0.0, 0.0, 0);
            Calc_DWQB_Line_Warping_Point(L, 2, ws, x, 0.0, 0.0, 1);
            P.q_w[st] = wf[3];
            // The end ordinates are also written back to the line, where the centre-line branch
            // and other readers of the model find them.
            if (k == 0)
                P.omega_start[i] = L->omega_start = wf[0];
            if (k == 10)
                P.omega_end[i] = L->omega_end = wf[0];
            double sB = ws[0];
            // With a given I_w the unit warping stress is the ordinate divided by that value
            // instead of the calculated result.
            if ((m.calc_flags & Flag_Iw_Given) && g.I_w > 0.0)
                sB = wf[0] / g.I_w;
            for (int j = 0; j < 3; ++j) {
                const int p = 3 * st + j;
                P.y[p] = pt[j][0];
                P.z[p] = pt[j][1];
                double f[3] = {0, 0, 0};
                if (!kind2)
                    Calc_Unit_Normal_Stress_Factors(f, pt[j][0], pt[j][1]);
                P.s_N[p] = f[0];
                P.s_1[p] = f[1];
                P.s_2[p] = f[2];
                P.tau_V1[p] = sv[0];
                P.tau_V2[p] = sv[1];
                // The signs match the centre-line branch: minus on face 1, plus on face 2, nothing
                // in the middle.
                P.tau_T[p] = sv[2] + (j == 0 ? 0.0 : j == 1 ? -d : d);
                P.omega[p] = wf[0];
                P.t[p] = inv(wf[4]);
                P.s_B[p] = sB;
                P.tau_Tw[p] = ws[3];
            }
        }
    }
    m.part_values = saved;
    return 0;
}

int Calc_DWQB_Chain_Rows()
{
    const DwqbSectionRecord& rec = Get_DWQB_Model().section;
    const int n = rec.n_saved_lines;
    if (n <= 0)
        return 0;
    if (n > DWQB_PROFILE_LINES)
        return 11;
    g_rows.n = n;
    auto kind = Get_DWQB_Part_Type;
    for (int i = 0; i < n; ++i) {
        // Types, ratios and the run link are reset for each row, but thickness, points and cuts
        // are written only for a valid type. Check for -2 before reading those.
        g_rows.chain_type[i] = -2;
        g_rows.c_t[i] = 0.0;
        g_rows.plate_type[i] = -2;
        g_rows.plate_c_t[i] = 0.0;
        g_rows.run_type[i] = -2;
        g_rows.run_c_t[i] = 0.0;
        g_rows.chain_run[i] = -1;
        const DwqbLine* L = Find_DWQB_Line(rec.saved_line_number[i]);
        if (!L)
            return 11;
        const int type = kind(L->chain_support);
        g_rows.chain_type[i] = type;
        g_rows.plate_type[i] = kind(L->plate_support);
        if (g_rows.plate_type[i] != -2) {
            g_rows.plate_c_t[i] = L->plate_t != 0.0 ? std::fabs(L->plate_c / L->plate_t) : 0.0;
            g_rows.plate_t[i] = L->plate_t;
            // Point numbers follow the stress-point table: 33 per line, and 30 more leads to the
            // middle point of the last station. With plate_first = 2 the result is 66, or 96 if
            // the flag is 1.
            g_rows.plate_points[i][0] = 33 * L->plate_first + (L->plate_start_free == 1 ? 30 : 0);
            g_rows.plate_points[i][1] = 33 * L->plate_last + (L->plate_end_free == 1 ? 30 : 0);
        }
        g_rows.run_type[i] = kind(L->run_support);
        if (g_rows.run_type[i] != -2) {
            g_rows.run_c_t[i] = L->run_t != 0.0 ? std::fabs(L->run_c / L->run_t) : 0.0;
            g_rows.run_t[i] = L->run_t;
            g_rows.run_points[i][0] = 33 * L->run_first + (L->run_start_free == 1 ? 30 : 0);
            g_rows.run_points[i][1] = 33 * L->run_last + (L->run_end_free == 1 ? 30 : 0);
            g_rows.run_cuts[i][0] = L->run_cut_start;
            g_rows.run_cuts[i][1] = L->run_cut_end;
        }
        if (type == -2)
            continue;
        // A run link outside the saved rows becomes -1, so a link that is not -1 can be used as a
        // row index.
        g_rows.chain_run[i] = L->run_lead >= 0 && L->run_lead < n ? L->run_lead : -1;
        g_rows.c_t[i] = L->chain_t != 0.0 ? std::fabs(L->chain_c / L->chain_t) : 0.0;
        g_rows.chain_t[i] = L->chain_t;
        g_rows.chain_points[i][0] = 33 * L->chain_first + (L->chain_start_free == 1 ? 30 : 0);
        g_rows.chain_points[i][1] = 33 * L->chain_last + (L->chain_end_free == 1 ? 30 : 0);
        g_rows.chain_cuts[i][0] = L->chain_cut_start;
        g_rows.chain_cuts[i][1] = L->chain_cut_end;
    }
    return 0;
}

// Hands out the chain values as stored on the line: the support code is not translated, and c and
// t keep their signs. Any output may be null. For an unknown number it returns 0 and leaves the
// outputs untouched.
int Get_DWQB_Line_Chain_Values(int32_t number, int32_t* support, int32_t* first, int32_t* start_free,
                               double* cut_start, int32_t* last, int32_t* end_free, double* cut_end, double* c,
                               double* t)
{
    const DwqbLine* L = Find_DWQB_Line(number);
    if (!L)
        return 0;
    if (support)
        *support = L->chain_support;
    if (first)
        *first = L->chain_first;
    if (start_free)
        *start_free = L->chain_start_free;
    if (cut_start)
        *cut_start = L->chain_cut_start;
    if (last)
        *last = L->chain_last;
    if (end_free)
        *end_free = L->chain_end_free;
    if (cut_end)
        *cut_end = L->chain_cut_end;
    if (c)
        *c = L->chain_c;
    if (t)
        *t = L->chain_t;
    return 1;
}

int Is_DWQB_Line_Start_Node(const DwqbLine* line, const DwqbNode* node)
{
    // Nodes are compared by address, so another node at the same coordinates does not match.
    return line && line->start_node == node ? 1 : 0;
}

int Is_DWQB_Line_End_Node(const DwqbLine* line, const DwqbNode* node)
{
    // A line whose two ends share one node answers 1 here and in the start-node test, so the two
    // are not exclusive.
    return line && line->end_node == node ? 1 : 0;
}
