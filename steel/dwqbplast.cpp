// Plastic values and plate chains of the thin-walled model: the axes that cut
// the wall area into two equal halves with the plastic moduli about them, and
// the maximal straight runs of lines between supports (the plates of the
// c/t limits) with their support code, width and thickness.
#include "steel/dwqb.h"
#include "steel/dwqbinc.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinThickness = 1e-6;

double coord(const DwqbNode* n, int axis) { return axis == 0 ? n->y : n->z; }

// Area right minus left of the axis at m (coordinate axis 0: y, 1: z).
double area_difference(const DwqbModel& mo, int axis, double m)
{
    double left = 0.0, right = 0.0;
    for (const DwqbLine* l = mo.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const double a0 = coord(l->start_node, axis), a1 = coord(l->end_node, axis);
        const double h = l->t_mean / 2.0;
        if (std::fabs(a0 - m) < h && std::fabs(a1 - m) < h) {
            // A line along the axis: a strip of width 2h across it.
            const double mid = (a0 + a1) / 2.0;
            left += (h + m - mid) * l->length;
            right += (h - m + mid) * l->length;
            continue;
        }
        const double a = l->length * l->t_mean;
        if (a0 >= m && a1 >= m) {
            right += a;
        } else if (a0 < m && a1 < m) {
            left += a;
        } else {
            const double share_left = a0 < m ? (m - a0) / (a1 - a0) : (m - a1) / (a0 - a1);
            left += a * share_left;
            right += a * (1.0 - share_left);
        }
    }
    return right - left;
}

// Equal-area position along the axis, searched from the start value.
double equal_area_axis(const DwqbModel& mo, int axis, double A, double start)
{
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const DwqbNode* n = mo.first_node; n; n = n->next) {
        const double c = coord(n, axis);
        if (!any || c < lo)
            lo = c;
        if (!any || c > hi)
            hi = c;
        any = true;
    }
    double d_lo = A, d_hi = -A;
    double m = start;
    for (int iter = 0;;) {
        const double d = area_difference(mo, axis, m);
        if (std::fabs(d) < 0.0001 * A)
            break;
        ++iter;
        if (d <= 0.0) {
            hi = m;
            d_hi = d;
        }
        if (d >= 0.0) {
            lo = m;
            d_lo = d;
        }
        const double den = d_lo - d_hi;
        m = lo + (hi - lo) * (0.25 + (den != 0.0 ? 0.5 * d_lo / den : 0.25));
        if (hi - lo < 0.001 || iter >= 50)
            break;
    }
    return m;
}

// int |c - c_pl| dA over the lines, a line crossing the axis cut at the crossing.
double plastic_modulus(const DwqbModel& mo, int axis, double c_pl)
{
    double w = 0.0;
    for (const DwqbLine* l = mo.first_line; l; l = l->next) {
        if (!l->start_node || !l->end_node)
            continue;
        const double a0 = coord(l->start_node, axis), a1 = coord(l->end_node, axis);
        const double ta = l->length * l->t_mean;
        if ((a0 - c_pl) * (a1 - c_pl) < 0.0) {
            const double f = (c_pl - a0) / (a1 - a0);   // share of the line before the crossing
            w += ta * f * std::fabs(c_pl - (a0 + c_pl) / 2.0);
            w += ta * (1.0 - f) * std::fabs((c_pl + a1) / 2.0 - c_pl);
        } else {
            w += ta * std::fabs((a0 + a1) / 2.0 - c_pl);
        }
    }
    return w;
}

// Direction of a line in (0, pi] (atan2 of dy over dz, folded by pi).
double fold_angle(const DwqbLine* l)
{
    double a = std::atan2(l->end_node->y - l->start_node->y, l->end_node->z - l->start_node->z);
    if (a <= 0.0)
        a += kPi;
    return a;
}

bool same_nodes(const DwqbLine* a, const DwqbLine* b)
{
    return (a->start_node == b->start_node && a->end_node == b->end_node) ||
           (a->start_node == b->end_node && a->end_node == b->start_node);
}

// The first of n candidate lines (list order) continuing p at the node.
DwqbLine* next_in(const DwqbLine* p, const DwqbLine* r, const DwqbNode* node, DwqbLine* const* cand, int n,
                  DwqbLine* list)
{
    if (!p || !node || !p->start_node || !p->end_node)
        return nullptr;
    const double ap = fold_angle(p);
    auto test = [&](DwqbLine* L) {
        if (L == r || !L->start_node || !L->end_node || same_nodes(L, p))
            return false;
        if (L->start_node != node && L->end_node != node)
            return false;
        // Folded directions near 0 and near pi are collinear as well: test
        // the difference modulo pi both ways.
        const double d = std::fabs(ap - fold_angle(L));
        return d < 0.1 || std::fabs(d - kPi) < 0.1;
    };
    if (cand) {
        for (int i = 0; i < n; ++i)
            if (test(cand[i]))
                return cand[i];
        return nullptr;
    }
    for (DwqbLine* L = list; L; L = L->next)
        if (test(L))
            return L;
    return nullptr;
}

DwqbNode* far_node(const DwqbLine* l, const DwqbNode* n) { return l->start_node == n ? l->end_node : l->start_node; }

// Tension share at a supported chain end from the ratios of the end line e;
// at_start: e starts at that chain end.
double tension_share(const DwqbLine* e, bool at_start, int sign_flag)
{
    double P = 0.0;
    auto pick = [&](double a, double b) { return sign_flag ? std::fmin(a, b) : std::fmax(a, b); };
    if (e->ratio_state[0] & DWQB_RATIO_SET) {
        const double S = at_start ? (1.0 + e->ratio_a[0]) / 2.0 : (1.0 - e->ratio_a[1]) / 2.0;
        P = pick(S, 0.0);
    }
    if (e->ratio_state[1] & DWQB_RATIO_SET) {
        const double S = at_start ? (1.0 + e->ratio_b[1]) / 2.0 : (1.0 - e->ratio_b[0]) / 2.0;
        P = pick(P, S);
    }
    return P;
}

struct Chain {
    DwqbLine* r;
    DwqbLine* s;
    int32_t support;
    int32_t start_free, end_free;
    int32_t first_pos, last_pos;
    double c, t, cut_start, cut_end;
    bool seen;
};

constexpr int32_t kSkipped = -1;   // mark of a line left out while the chains are made

}  // namespace

void Calc_DWQB_Plastic_Axes(double A, double y0, double z0)
{
    DwqbModel& mo = Get_DWQB_Model();
    DwqbSectionValues& v = mo.section.values;
    v.y_pl = y0;
    v.z_pl = z0;
    v.W_pl_y = 0.0;
    v.W_pl_z = 0.0;
    if (!mo.first_line)
        return;
    if (A > 0.0 && std::isfinite(A)) {
        v.y_pl = equal_area_axis(mo, 0, A, y0);
        v.z_pl = equal_area_axis(mo, 1, A, z0);
    }
    // Bending about y turns the section about the axis parallel to y.
    v.W_pl_y = plastic_modulus(mo, 1, v.z_pl);
    v.W_pl_z = plastic_modulus(mo, 0, v.y_pl);
}

DwqbLine* Find_Chain_Next_Line(const DwqbLine* p, const DwqbLine* r, const DwqbNode* node)
{
    return next_in(p, r, node, nullptr, 0, Get_DWQB_Model().first_line);
}

int Calc_DWQB_Plate_Chains(int with_stress, int sign_flag)
{
    DwqbModel& mo = Get_DWQB_Model();
    for (DwqbLine* l = mo.first_line; l; l = l->next)
        l->mark = 0;
    // The lines at each node come from the incidence table (list order);
    // without it every look-up scans the list (same answers, slower).
    dwqb_detail::Incidence inc;
    const bool have_inc = inc.build(mo);
    auto next_at = [&](const DwqbLine* p, const DwqbLine* prev, const DwqbNode* node) {
        return have_inc ? next_in(p, prev, node, inc.of(node), inc.count(node), nullptr)
                        : Find_Chain_Next_Line(p, prev, node);
    };

    std::vector<Chain> chains(1);   // index = chain number
    for (DwqbLine* p = mo.first_line; p; p = p->next) {
        if (p->mark != 0)
            continue;
        if (with_stress && p->result && p->result->kind == DWQB_PART_LINE_NO_OUTLINE) {
            p->chain_support = -2;
            p->mark = kSkipped;
            continue;
        }
        const int32_t i = int32_t(chains.size());
        p->mark = i;
        double o = p->length, area = p->length * p->t_mean;
        // Walk away from p through nodes of degree 2 on both sides.
        auto walk = [&](DwqbNode* node, DwqbLine** last) {
            const DwqbLine* prev = p;
            *last = p;
            while (node && node->degree == 2) {
                DwqbLine* L = next_at(p, prev, node);
                if (!L || L->mark > 0)   // a line of a chain is never counted twice
                    break;
                L->mark = i;
                o += L->length;
                area += L->length * L->t_mean;
                *last = L;
                prev = L;
                node = far_node(L, node);
            }
            return node;
        };
        Chain ch{};
        const DwqbNode* n_start = walk(p->start_node, &ch.r);
        const DwqbNode* n_end = walk(p->end_node, &ch.s);
        const bool sup_start = n_start && n_start->degree >= 2;
        const bool sup_end = n_end && n_end->degree >= 2;
        ch.support = (sup_start ? 1 : 0) + (sup_end ? 2 : 0);
        ch.start_free = ch.r->end_node == n_start;
        ch.end_free = ch.s->end_node == n_end;
        double c = o, t = o > 0.0 ? area / o : kMinThickness;
        if (o <= 0.0)
            c = o < 0.0 ? 0.0 : o;
        if (with_stress && o > 0.0) {
            // Cut the plate part in tension at a supported end, measured on p.
            auto cut = [&](const DwqbLine* e, const DwqbNode* n, double t_n, double t_f, double* share) {
                const double P = tension_share(e, e->start_node == n, sign_flag);
                if (P == 0.0)
                    return;
                const double len = p->length;
                *share = P * len / o;
                c -= P * len;
                area -= P * len * (t_n * (2.0 - P) + P * t_f) / 2.0;
            };
            if (sup_start)
                cut(ch.r, n_start, p->t_start, p->t_end, &ch.cut_start);
            if (sup_end)
                cut(ch.s, n_end, p->t_end, p->t_start, &ch.cut_end);
            t = c != 0.0 ? area / c : 0.0;
        }
        if (c <= 0.0 || !(t >= kMinThickness)) {
            t = kMinThickness;
            if (c < 0.0)
                c = 0.0;
        }
        ch.c = c;
        ch.t = t;
        chains.push_back(ch);
    }

    // List positions of the first and last lines, then the values of every
    // chain to its lines; the first line in list order carries the code.
    int32_t k = 0;
    for (DwqbLine* l = mo.first_line; l; l = l->next, ++k) {
        if (l->mark <= 0)
            continue;
        Chain& ch = chains[size_t(l->mark)];
        if (ch.r == l)
            ch.first_pos = k;
        if (ch.s == l)
            ch.last_pos = k;
    }
    for (DwqbLine* l = mo.first_line; l; l = l->next) {
        if (l->mark == kSkipped) {
            l->mark = 1;
            continue;
        }
        Chain& ch = chains[size_t(l->mark)];
        l->chain_support = ch.seen ? -ch.support : ch.support;
        ch.seen = true;
        l->chain_first = ch.first_pos;
        l->chain_last = ch.last_pos;
        l->chain_start_free = ch.start_free;
        l->chain_end_free = ch.end_free;
        l->chain_cut_start = ch.cut_start;
        l->chain_cut_end = ch.cut_end;
        l->chain_c = ch.c;
        l->chain_t = ch.t;
    }
    return int(chains.size()) - 1;
}
