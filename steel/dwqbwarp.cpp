// Warping of the thin-walled model: the sectorial coordinate of the
// centre-line model with the corrections of closed cells, the warping
// constant about the shear centre and the Wagner ratio; per part of the
// outline analysis the shear centre and warping constant from the summed
// values block, continuous line ordinates over a part and the warping static
// moments of curved lines by Gauss-Legendre integration.
#include "steel/dwqb.h"
#include "steel/dwqbinc.h"
#include "steel/dwqbsect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr uint32_t kNodeStatKnown = 0x1000;
// Marks a node whose ordinate _Calc_Part_Warping has fixed in this run; it is cleared at the start
// of that function.
constexpr uint32_t kNodeValueKnown = 0x2000;
// Marks a line item already shifted, so that the repeated passes of _Calc_Part_Warping do not move
// it twice.
constexpr uint32_t kItemDone = 0x100000;


// Linear between the ends, s = -1 giving t_start and s = 1 giving t_end; thicknesses 1 and 2 give
// 1.5 at s = 0.
double thickness_at(const DwqbLine* l, double s) { return ((1.0 - s) * l->t_start + (1.0 + s) * l->t_end) / 2.0; }

DwqbLineResult* result_of(const DwqbLine* l) { return l ? l->result : nullptr; }

// Warping ordinate increment from a to b about the pole P (twice the swept area).
double sector(double yP, double zP, double ya, double za, double yb, double zb)
{
    // With the pole at (0, 0), a = (1, 0) and b = (1, 1) the result is 1, twice the triangle area
    // 0.5. A segment pointing at the pole adds 0.
    return (zP - za) * (yb - ya) - (yP - ya) * (zb - za);
}

}  // namespace

// Works in two stages: ordinates about the centroid give the products and the warping constant,
// then the ordinates are moved to the shear centre for the extremes and the Wagner sum. Centroid,
// area, shear centre, torsion constant and cell flows must be set beforehand. The node field
// flow_y serves as storage for the ordinates during the walk.
void Calc_DWQB_Warping()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbSectionValues& v = m.section.values;
    const DwqbCentreLine& cl = m.centre;
    const double yP = cl.y_s, zP = cl.z_s, A = cl.A;
    // Read now because v.I_w is overwritten with the computed constant before the prescribed one
    // is applied.
    const double I_w_given = v.I_w;

    // Sum of the signed cell flows of every line along its direction (the
    // first segment of each cell that holds the line counts); kept in cell_psi
    // until the walk is done. The line mark tells which cell last counted it.
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        n->mark = 0;
        n->flow_y = 0.0;
    }
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        l->mark = 0;
        l->cell_psi = 0.0;
    }
    const DwqbCellLists& cells = m.cell_lists;
    for (int k = 0; k <= cells.last_cell && cells.heads; ++k) {
        // A cell without a stored flow counts as 0.
        const double c = k < cl.n_cell_flows && cl.cell_flows ? cl.cell_flows[k] : 0.0;
        for (const DwqbCellSegment* s = cells.heads[k]; s; s = s->next) {
            DwqbLine* l = s->line;
            if (!l || l->mark == k + 1)
                continue;
            // The mark is k + 1 so that cell 0 differs from the cleared state. A wall between two
            // cells whose flows 5 and 3 run in opposite directions ends up with 5 - 3 = 2, signed
            // along the line.
            l->mark = k + 1;
            l->cell_psi += (s->from == l->start_node ? 1.0 : -1.0) * c;
        }
    }
    // From here on the mark means that the line has been walked, so the cell numbers have to go
    // first.
    for (DwqbLine* l = m.first_line; l; l = l->next)
        l->mark = 0;

    // Walk from the first node: every line is walked once, from the first of
    // its nodes that knows its ordinate; the other node takes the new value
    // (a node reached again is overwritten: the cell corrections make the
    // values agree) and is queued. Each walk queues one node, so the work is
    // linear in the lines.
    dwqb_detail::Incidence inc;
    // On failure the warping results are not computed, and a status already set by an earlier
    // error is kept.
    if (!inc.build(m)) {
        if (m.status == 0)
            m.status = DWQB_STATUS_NO_MEMORY;
        return;
    }
    std::vector<DwqbNode*> queue;
    queue.reserve(size_t(inc.start[inc.n_nodes] / 2 + 1));
    if (m.first_node)
        queue.push_back(m.first_node);
    // The queue grows inside the loop, so it is walked by index; an iterator could become invalid
    // when the vector reallocates.
    for (size_t q = 0; q < queue.size(); ++q) {
        DwqbNode* x = queue[q];
        DwqbLine** at = inc.of(x);
        for (int i = 0, n = inc.count(x); i < n; ++i) {
            DwqbLine* l = at[i];
            if (l->mark != 0 || !l->start_node || !l->end_node)
                continue;
            const bool from_start = l->start_node == x;
            DwqbNode* y = from_start ? l->end_node : l->start_node;
            // A line without thickness gets no cell correction instead of a division by 0.
            const double flex = l->t_mean > 0.0 ? l->length / l->t_mean : 0.0;
            // Cell flow along the walk: + when the cells run from x to y.
            const double g = from_start ? l->cell_psi : -l->cell_psi;
            // Around a closed cell the swept area and the sum of flow times length over thickness
            // cancel, which brings the walk back to its starting value.
            const double w = x->flow_y + sector(yP, zP, x->y, x->z, y->y, y->z) - g * flex;
            if (from_start) {
                l->omega_start = x->flow_y;
                l->omega_end = w;
            } else {
                l->omega_end = x->flow_y;
                l->omega_start = w;
            }
            l->mark = 1;
            // The ordinate is stored before the node is queued, because the node serves as the
            // origin of further lines when its turn comes.
            y->flow_y = w;
            queue.push_back(y);
        }
    }
    // Node marks as the walk leaves them: 2 reached, 0 not.
    for (DwqbNode* n = m.first_node; n; n = n->next)
        n->mark = 0;
    for (DwqbNode* n : queue)
        n->mark = 2;
    const double It = v.I_T;
    // Divided only now, since the walk needs the undivided flows. Without a torsion constant the
    // values become 0.
    for (DwqbLine* l = m.first_line; l; l = l->next)
        l->cell_psi = It != 0.0 ? l->cell_psi / It : 0.0;

    // Area-weighted mean to 0; extremes.
    auto normalise = [&]() {
        double sum = 0.0;
        // The ordinate is linear along a line, so its integral is the wall area times the mean of
        // the two end values.
        for (DwqbLine* l = m.first_line; l; l = l->next)
            sum += l->length * l->t_mean * (l->omega_start + l->omega_end) / 2.0;
        const double mean = A != 0.0 ? sum / A : 0.0;
        bool first = true;
        for (DwqbLine* l = m.first_line; l; l = l->next) {
            l->omega_start -= mean;
            l->omega_end -= mean;
            // The extremes of a linear course lie at its ends, so the two end values suffice,
            // taken after the mean has been removed.
            const double lo = std::fmin(l->omega_start, l->omega_end), hi = std::fmax(l->omega_start, l->omega_end);
            v.omega_min = first ? lo : std::fmin(v.omega_min, lo);
            v.omega_max = first ? hi : std::fmax(v.omega_max, hi);
            first = false;
        }
        if (first)
            v.omega_min = v.omega_max = 0.0;
    };
    // First call, with the ordinates about the centroid; the products below need mean 0. It is
    // repeated after the shift to the shear centre, which also replaces these extremes.
    normalise();
    bool first = true;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        v.psi_min = first ? l->cell_psi : std::fmin(v.psi_min, l->cell_psi);
        v.psi_max = first ? l->cell_psi : std::fmax(v.psi_max, l->cell_psi);
        first = false;
    }
    if (first)
        v.psi_min = v.psi_max = 0.0;

    // Products about the pole and the warping constant about the shear centre.
    double wz = 0.0, wy = 0.0, ww = 0.0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const double ws = l->omega_start, we = l->omega_end;
        const double zs = l->start_node->z - zP, ze = l->end_node->z - zP;
        const double ys = l->start_node->y - yP, ye = l->end_node->y - yP;
        // Exact integral of the product of two linear courses. With area 1 and both running from 0
        // to 1 it gives 2/6 = 1/3. The square in ww follows the same rule with equal factors.
        wz += l->area * (2.0 * (zs * ws + ze * we) + zs * we + ze * ws) / 6.0;
        wy += l->area * (2.0 * (ys * ws + ye * we) + ys * we + ye * ws) / 6.0;
        ww += l->area * (ws * ws + ws * we + we * we) / 3.0;
    }
    const double yM = v.y_M, zM = v.z_M;
    // The change of pole enters just once and not doubled with a square term, because ordinates
    // about the shear centre have no product with y or z. This holds only if y_M and z_M really
    // are the shear centre of the same section.
    double I_w = ww + (zM - zP) * wy + (yP - yM) * wz;
    // Round-off of a section without warping (a square box, an angle) is cut
    // relative to the section's own scale, so the rule holds in any unit.
    if (std::fabs(I_w) < 1e-6 * std::fabs(A * A * A))
        I_w = 0.0;
    // wy and wz are captured by reference, so the second call, for a prescribed constant, works
    // with the scaled products.
    auto centroid_product = [&](double Iw) { return (v.z_s - zM) * wy + (yM - v.y_s) * wz + Iw; };
    v.int_omega_z = wz;
    v.int_omega_y = wy;
    v.I_w = I_w;
    v.omega_centroid = centroid_product(I_w);
    // Keeps the computed constant, before a prescribed one may replace it in v.I_w.
    m.centre.I_w_last = I_w;

    // Ordinates about the shear centre, mean 0, and the Wagner sum.
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        // Moving the pole from P to M changes the ordinate by a function linear in y and z, so the
        // end nodes are enough. Its constant part does not matter, because normalise removes the
        // mean again.
        auto shift = [&](const DwqbNode* n) { return (n->y - yP) * (zM - zP) - (n->z - zP) * (yM - yP); };
        l->omega_start += shift(l->start_node);
        l->omega_end += shift(l->end_node);
    }
    normalise();
    double wagner = 0.0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const DwqbNode *s = l->start_node, *e = l->end_node;
        const double rs = s->y_c * s->y_c + s->z_c * s->z_c, re = e->y_c * e->y_c + e->z_c * e->z_c;
        const double sy = s->y_c + e->y_c, sz = s->z_c + e->z_c;
        // Simpson's rule for the squared distance times the ordinate, exact for this cubic course.
        // The factor 1/12 is left out here and applied when v.wagner is formed.
        wagner += l->area * (2.0 * (rs * l->omega_start + re * l->omega_end) +
                             (sy * sy + sz * sz) * (l->omega_start + l->omega_end));
    }

    if ((m.calc_flags & Flag_Iw_Given) && I_w_given > 0.0) {
        if (std::fabs(I_w) > 0.001) {
            // The constant is quadratic in the ordinates, so they scale with the square root: 400
            // prescribed against 100 computed gives k = 2. The products and the Wagner sum are
            // linear in the ordinates and take the same factor.
            const double k = std::sqrt(std::fabs(I_w_given / I_w));
            v.omega_min *= k;
            v.omega_max *= k;
            v.int_omega_z *= k;
            v.int_omega_y *= k;
            wz *= k;
            wy *= k;
            wagner *= k;
            for (DwqbLine* l = m.first_line; l; l = l->next) {
                l->omega_start *= k;
                l->omega_end *= k;
            }
        }
        // A prescribed constant is kept even where there are no ordinates to scale.
        v.omega_centroid = centroid_product(I_w_given);
        v.I_w = I_w_given;
    }
    // A vanishing warping constant gives a ratio of 0 instead of a quotient of rounding errors.
    v.wagner = std::fabs(v.I_w) > 0.001 ? wagner / 12.0 / v.I_w : 0.0;
    v.i_p2 = std::fabs(v.A) > 0.001 ? (v.I_1 + v.I_2) / v.A : 0.0;
}

// Ordinate at s in [-1, 1]: the start value of the line result plus the sector swept about the
// coordinate origin, less the cell term. Without a result the start value and the cell term are 0;
// a null line returns 0.
double Calc_DWQB_Line_Omega(const DwqbLine* line, double s)
{
    const DwqbLineResult* r = result_of(line);
    if (!line)
        return 0.0;
    const DwqbLineGeometry& g = line->geometry;
    const double lambda = (s + 1.0) / 2.0;
    double w = r ? r->omega_start : 0.0;
    if (g.n_seg < 1) {
        // On a straight line the swept sector grows in proportion to the distance, so the sector
        // of the whole line is scaled with lambda.
        w += lambda * (g.y1 * (g.z2 - g.z1) - g.z1 * (g.y2 - g.y1));
    } else {
        // Arc point C + q(theta), theta = phi x: the sector term is
        // cross(C, q1 - q0) - R^2 (theta1 - theta0).
        double y0, z0, y1, z1;
        Calc_Geometry_Point(-1.0, 0.0, &g, &y0, &z0);
        Calc_Geometry_Point(s, 0.0, &g, &y1, &z1);
        w += g.yc * (z1 - z0) - g.zc * (y1 - y0) - g.radius * g.radius * 2.0 * lambda * g.half_angle;
    }
    const double psi = r ? r->psi : 0.0;
    if (psi != 0.0 && lambda > 0.0) {
        double sum = 0.0;
        for (int i = 0; i < 5; ++i) {
            // The Gauss points are mapped from [-1, 1] to the stretch from the line start to s:
            // abscissa 1 would give 2 lambda - 1 = s. Integration is needed because 1/t is not
            // linear on a tapered wall.
            const double t = thickness_at(line, lambda * (1.0 + kDwqbGaussX[i]) - 1.0);
            if (t != 0.0)
                sum += 2.0 * kDwqbGaussW[i] / t;
        }
        // For a constant thickness the sum is 2/t, so the term becomes psi times the length
        // covered over t. With length 10, t = 0.5, psi = 1 and lambda = 1 it is 20.
        w -= psi * lambda * g.length / 2.0 * sum;
    }
    return w;
}

// Integrand for the static moment of warping over the stretch from the line start to the fraction
// lambda, with x in [-1, 1] spanning that stretch. The result pointer must be valid; a missing
// record or line gives 0.
void Calc_DWQB_Line_Warping_Integrand(double* result, const DwqbWarpingIntegrand* c, double x)
{
    *result = 0.0;
    if (!c || !c->line)
        return;
    const DwqbModel& m = Get_DWQB_Model();
    const DwqbLine* l = c->line;
    const double xi = (x + 1.0) * c->lambda - 1.0;
    const double w = Calc_DWQB_Line_Omega(l, xi);
    double yR = c->y_R, zR = c->z_R;
    // The reference point may be given relative to the centroid (kind 1) or to the shear centre
    // (kind 2); with other kinds it is used in model coordinates.
    if (c->kind == 1) {
        yR += m.section.values.y_s;
        zR += m.section.values.z_s;
    } else if (c->kind == 2) {
        yR += m.section.values.y_M;
        zR += m.section.values.z_M;
    }
    double y, z;
    Calc_Geometry_Point(xi, 0.0, &l->geometry, &y, &z);
    const DwqbLineResult* r = l->result;
    const double yP = r ? r->omega_pole_y : 0.0, zP = r ? r->omega_pole_z : 0.0;
    *result = thickness_at(l, xi) / 2.0 * l->geometry.length * 2.0 * c->lambda * (w + yR * (zP - z) - zR * (yP - y));
}

namespace {

// Integral of the integrand over [-1, 1] in m equal pieces (halved weights).
double integrate_piece(DwqbWarpingIntegrand& c, int m)
{
    double total = 0.0;
    for (int j = 0; j < m; ++j) {
        // Middles of the equal pieces: m = 2 gives -0.5 and 0.5. The abscissae are divided by m
        // because a piece is 1/m wide to either side of its middle.
        const double mid = -1.0 + (2.0 * j + 1.0) / m;
        for (int i = 0; i < 5; ++i) {
            double f;
            Calc_DWQB_Line_Warping_Integrand(&f, &c, mid + kDwqbGaussX[i] / m);
            // The weights sum to 1, which matches the integrand's factor of thickness, length and
            // lambda. With thickness 1, length 10, lambda 0.5 and ordinate 1 the total is 5, the
            // area of half the line.
            total += kDwqbGaussW[i] * f / m;
        }
    }
    return total;
}

}  // namespace

// Fills the static moments and ordinate extremes of one line and passes the sum on to the next
// node. Items must come in an order in which the near node has already collected its contributions
// in scratch[0]; Calc_DWQB_Shear_Centre clears these sums beforehand. Returns 1 also when the line
// has no result.
int Calc_DWQB_Curved_Warping(DwqbLineItem* item, void* record)
{
    auto* rec = static_cast<DwqbShearCentre*>(record);
    DwqbLine* l = item ? item->line : nullptr;
    DwqbLineResult* r = result_of(l);
    if (!r || !rec)
        return 1;
    DwqbWarpingIntegrand c = {l, 0, 1.0, rec->y_M, rec->z_M};
    // One to four integration pieces, following the segment count of the line.
    const int m = std::max(1, std::min(4, int(l->geometry.n_seg)));
    const double F = integrate_piece(c, m);
    // With the two ends these make six equally spaced points, 0.4 apart in s.
    const double at[4] = {-0.6, -0.2, 0.2, 0.6};
    for (int k = 0; k < 4; ++k) {
        c.lambda = (1.0 + at[k]) / 2.0;
        // Stores the deviation from the straight course between the end values: at lambda = 0 and
        // at lambda = 1 (F - F) it is 0. The end values themselves go into entries 0 and 5.
        r->stat_omega[1 + k] = integrate_piece(c, m) - c.lambda * F;
    }
    const bool in_cell = (item->flags & DWQB_IN_CELL) != 0;
    DwqbNode* far = nullptr;
    double S_n = 0.0;
    if (!(item->flags & DWQB_ITEM_BACKWARD)) {
        S_n = in_cell || !l->start_node ? 0.0 : l->start_node->scratch[0];
        r->stat_omega[0] = S_n;
        r->stat_omega[5] = S_n + F;
        far = l->end_node;
    } else {
        // Walked from end to start, the moment counts against the line direction and changes sign.
        // Entry 5 minus entry 0 is F, as in the forward case.
        S_n = in_cell || !l->end_node ? 0.0 : l->end_node->scratch[0];
        r->stat_omega[0] = -(F + S_n);
        r->stat_omega[5] = -S_n;
        far = l->start_node;
    }
    for (DwqbNode* n : {l->start_node, l->end_node})
        if (n)
            n->flags |= kNodeStatKnown;
    // The far node collects the moment of this line together with what reached its near node. A
    // line in a cell starts from 0 and hands on its own share alone.
    if (far)
        far->scratch[0] += F + S_n;

    // Ordinate extremes about the shear centre at s = -1, -9/11, ..., 1.
    double lo = 0.0, hi = 0.0;
    // Twelve sample points, because the ordinate of a curved line can have its extreme between the
    // ends.
    for (int j = -11; j <= 11; j += 2) {
        const double s = j / 11.0;
        double y, z;
        Calc_Geometry_Point(s, 0.0, &l->geometry, &y, &z);
        // The ordinate about the origin is carried over to the pole (y_M, z_M) by a term that is 0
        // at the point omega_pole.
        const double w = Calc_DWQB_Line_Omega(l, s) + rec->y_M * (r->omega_pole_z - z) - rec->z_M * (r->omega_pole_y - y);
        lo = j == -11 ? w : std::fmin(lo, w);
        hi = j == -11 ? w : std::fmax(hi, w);
    }
    r->values[DWQB_SLOT_OMEGA] = lo;
    r->values[DWQB_SLOT_OMEGA + 1] = hi;
    // The first line sets the common extremes and later ones widen them, so omega_set must be 0
    // before the lines are run through.
    if (!rec->omega_set) {
        rec->omega_min_all = lo;
        rec->omega_max_all = hi;
        rec->omega_set = 1;
    } else {
        rec->omega_min_all = std::fmin(rec->omega_min_all, lo);
        rec->omega_max_all = std::fmax(rec->omega_max_all, hi);
    }
    return 1;
}

// Subtracts a constant from the ordinates of a line and carries the stored warping integrals along
// without integrating again. The wall moments must belong to the same line and stay unchanged.
int Shift_DWQB_Line_Warping(DwqbLineItem* item, void* shift)
{
    DwqbLineResult* r = item ? result_of(item->line) : nullptr;
    const auto* sh = static_cast<const DwqbWarpingShift*>(shift);
    if (!r || !sh)
        return 1;
    const double a = sh->shift;
    double* v = r->values;
    r->omega_start -= a;
    r->omega_end -= a;
    r->omega_pole_y = sh->pole_y;
    r->omega_pole_z = sh->pole_z;
    const double* w = v + DWQB_SLOT_WALL;   // A, y, z, yy, yz, zz
    double* s = v + DWQB_SLOT_WARPING;      // w, wy, wz, ww, wyy, wyz, wzz
    // Must come before s[0] is changed, as it needs the old integral of w. With a = 3, area 2,
    // integral 6 and square integral 20 it adds 3 (6 - 12) = -18 and leaves 2, while s[0] becomes
    // 0.
    s[3] += a * (a * w[0] - 2.0 * s[0]);
    s[0] -= a * w[0];
    s[1] -= a * w[1];
    s[2] -= a * w[2];
    s[4] -= a * w[3];
    s[5] -= a * w[4];
    s[6] -= a * w[5];
    return 1;
}

// Makes the ordinates of the lines of a part continuous at the nodes by shifting lines by
// constants, so the difference between the two ends of a line is kept. One node gives the starting
// level and the others follow from it. The return value is the number of items of the part, not of
// those shifted, and 0 for an empty part.
int _Calc_Part_Warping(DwqbPart* part)
{
    if (!part || part->n_lines <= 0 || !part->lines)
        return 0;
    DwqbModel& m = Get_DWQB_Model();
    for (DwqbNode* n = m.first_node; n; n = n->next) {
        n->flags &= ~kNodeValueKnown;
        n->value = 0.0;
    }
    const int n = part->n_lines;
    DwqbLineItem* items = part->lines;
    for (int i = 0; i < n; ++i)
        items[i].flags &= ~kItemDone;
    auto know = [](DwqbNode* node, double value) {
        node->value = value;
        node->flags |= kNodeValueKnown;
    };
    auto known = [](const DwqbNode* node) { return node && (node->flags & kNodeValueKnown); };

    // Start: the first item whose line has an end node.
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i) {
        const DwqbLine* l = items[i].line;
        if (l && result_of(l) && (l->start_node || l->end_node))
            start = i;
    }
    if (start < 0)
        return n;
    {
        DwqbLine* l = items[start].line;
        const DwqbLineResult* r = l->result;
        // A line in a cell takes its level from its far node (start node when walked backward, end
        // node otherwise), so that node must be the one known first.
        if (items[start].flags & DWQB_IN_CELL) {
            if ((items[start].flags & DWQB_ITEM_BACKWARD) && l->start_node)
                know(l->start_node, r->omega_start);
            else if (l->end_node)
                know(l->end_node, l->end_node == l->start_node ? r->omega_start : r->omega_end);
            else
                know(l->start_node, r->omega_start);
        } else if (l->start_node) {
            know(l->start_node, r->omega_start);
        } else {
            know(l->end_node, r->omega_end);
        }
    }

    int done = 0;
    // The items need not be sorted: passes repeat until one completes nothing. A chain listed in
    // reverse order gains one line per pass. The loop ends because a completed item is skipped
    // afterwards.
    for (;;) {
        int completed = 0;
        for (int i = 0; i < n; ++i) {
            DwqbLineItem& it = items[i];
            DwqbLine* l = it.line;
            DwqbLineResult* r = result_of(l);
            if ((it.flags & kItemDone) || !r || !l->start_node || !l->end_node)
                continue;
            auto shift_to_start = [&](double v) {
                r->omega_end += v - r->omega_start;
                r->omega_start = v;
            };
            auto shift_to_end = [&](double v) {
                r->omega_start += v - r->omega_end;
                r->omega_end = v;
            };
            if (it.flags & DWQB_IN_CELL) {
                // A line in a cell is fitted to its far node but does not fix the value of the
                // other one.
                if ((it.flags & DWQB_ITEM_BACKWARD) && known(l->start_node)) {
                    shift_to_start(l->start_node->value);
                } else if (!(it.flags & DWQB_ITEM_BACKWARD) && known(l->end_node)) {
                    shift_to_end(l->end_node->value);
                } else {
                    continue;
                }
            } else if (known(l->start_node) && !known(l->end_node)) {
                shift_to_start(l->start_node->value);
                know(l->end_node, r->omega_end);
            } else if (known(l->end_node) && !known(l->start_node)) {
                shift_to_end(l->end_node->value);
                know(l->start_node, r->omega_start);
            } else {
                continue;
            }
            it.flags |= kItemDone;
            ++completed;
        }
        if (completed == 0)
            break;
        done += completed;
    }
    if (done != n)
        std::printf("_Calc_Part_Warping: mlines(=%d) != nlines(=%d)\n", done, n);
    return n;
}

// Derives shear centre, warping constant and Wagner ratio from the summed integrals of a part,
// which refer to the coordinate origin. With zero area the results cleared at the top stay 0.
void Calc_Part_Shear_Centre(const double* v, DwqbShearCentre* out)
{
    out->y_M = out->z_M = out->omega_min = out->omega_max = 0.0;
    out->I_w = out->I_w_S = out->O = out->K = out->wagner = 0.0;
    const double* w = v + DWQB_SLOT_WALL;      // A, y, z, yy, yz, zz, yyy, yyz, yzz, zzz
    const double* s = v + DWQB_SLOT_WARPING;   // w, wy, wz, ww, wyy, wyz, wzz
    const double A = w[0];
    if (A == 0.0)
        return;
    const double yc = w[1] / A, zc = w[2] / A;
    // Second moments moved to the centroid by the parallel axis rule; C is the centroidal product
    // with its sign reversed.
    const double Iz = w[3] - yc * w[1], Iy = w[5] - zc * w[2], C = yc * w[2] - w[4];
    double i_min, i_max;
    Dwqb_Principal_Moments(Iz, Iy, C, &i_min, &i_max);
    const double wbar = s[0] / A;
    const double J = s[2] - zc * s[0], L = yc * s[0] - s[1];
    double yM = yc, zM = zc, S = 0.0;
    const double O = s[2] + w[4] * zc - (w[2] * wbar + yc * w[5]) - zc * s[0];
    const double K = w[3] * zc + s[1] - (w[1] * wbar + yc * w[4]) - yc * s[0];
    // If one principal moment is below a millionth of the other, as for a straight strip, the
    // equations for the shear centre have no usable solution. The centroid then stands in for it
    // and S stays 0.
    if (!(std::fabs(i_min) * 1e-6 > std::fabs(i_max) || std::fabs(i_min) < 1e-6 * std::fabs(i_max))) {
        double D = i_min * i_max;
        if (D > 0.0)
            D = 1.0 / D;
        // The product of the principal moments equals Iz Iy - C C, the determinant of the two
        // equations, so D is its reciprocal.
        yM = D * (Iz * J - C * L);
        zM = D * (Iy * L - J * C);
        S = (yM - yc) * O + K * (zc - zM);
    }
    // The first two terms are the square integral of the ordinates with their mean removed; the
    // bracket takes off the share that moving the pole to the shear centre removes.
    const double I_w = s[3] - A * wbar * wbar - (J * yM + L * zM);
    const double It = v[DWQB_SLOT_IT_OPEN] + v[DWQB_SLOT_IT_CELLS];
    // Compared with torsion constant times area, which has the same unit, so the limit does not
    // depend on the unit of length. A small negative remainder is also set to 0 here, and the
    // Wagner ratio then stays 0.
    if (It * A * 1e-6 > I_w) {
        out->I_w = 0.0;
        out->I_w_S = S;
    } else {
        out->I_w = I_w;
        out->I_w_S = S + I_w;
        if (I_w > 0.0)
            out->wagner = (s[4] + s[6] - yM * (w[7] + w[9]) - (wbar + yc * zM - zc * yM) * (w[5] + w[3]) +
                           zM * (w[6] + w[8])) / I_w;
    }
    out->y_M = yM;
    out->z_M = zM;
    out->omega_min = v[DWQB_SLOT_OMEGA];
    out->omega_max = v[DWQB_SLOT_OMEGA + 1];
    out->O = O;
    out->K = K;
}

// Computes the shear centre of a part and prepares the node sums and flags for
// Calc_DWQB_Curved_Warping, so it has to run before the lines are passed there. A missing argument
// changes nothing.
int Calc_DWQB_Shear_Centre(DwqbPart* part, DwqbShearCentre* out)
{
    if (!part || !out)
        return 1;
    out->omega_set = 0;
    out->values = part->values;
    Calc_Part_Shear_Centre(part->values, out);
    const double A = part->values[DWQB_SLOT_WALL];
    // A second limit relative to the area: with A = 100, constants below 1 are set to 0. I_w_S and
    // the Wagner ratio keep their values.
    if (std::fabs(A * A * A) * 1e-6 > std::fabs(out->I_w))
        out->I_w = 0.0;
    // Resets the nodes of the whole model, not just those of the part, and thereby also drops the
    // marks left by _Calc_Part_Warping.
    for (DwqbNode* n = Get_DWQB_Model().first_node; n; n = n->next) {
        n->mark = n->degree;
        n->flags = 0;
        n->value = 0.0;
        n->scratch[0] = 0.0;
    }
    return 1;
}

// Variant without the area limit and without the node reset. It also sets the common extremes to
// 0, so they are defined even if no line is evaluated afterwards.
int Calc_Part_Shear_Centre_Callback(DwqbPart* part, void* record)
{
    auto* rec = static_cast<DwqbShearCentre*>(record);
    if (!part || !rec)
        return 1;
    rec->omega_set = 0;
    rec->omega_min_all = rec->omega_max_all = 0.0;
    Calc_Part_Shear_Centre(part->values, rec);
    return 1;
}
