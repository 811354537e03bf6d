// Plastic values and plate chains of the thin-walled model: the axes that cut
// the wall area into two equal halves with the plastic moduli about them, and
// the maximal straight runs of lines between supports (the plates of the
// c/t limits) with their support code, width and thickness.
#include "steel/dwqb.h"
#include "steel/dwqbinc.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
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

bool same_nodes(const DwqbLine* a, const DwqbLine* b)
{
    return (a->start_node == b->start_node && a->end_node == b->end_node) ||
           (a->start_node == b->end_node && a->end_node == b->start_node);
}

DwqbNode* far_node(const DwqbLine* l, const DwqbNode* n) { return l->start_node == n ? l->end_node : l->start_node; }

// The angle (0 ... pi / 2) between the lines a and b meeting at the node:
// b straight on from a and b folded back onto a are alike 0 (a plate
// meeting another at a small angle either way gives its edge no support).
double fold_at(const DwqbLine* a, const DwqbLine* b, const DwqbNode* node)
{
    const DwqbNode *fa = far_node(a, node), *fb = far_node(b, node);
    const double ay = node->y - fa->y, az = node->z - fa->z, by = fb->y - node->y, bz = fb->z - node->z;
    const double turn = std::atan2(std::fabs(ay * bz - az * by), ay * by + az * bz);
    return std::min(turn, kPi - turn);
}

// The first of n candidate lines (list order) continuing the chain at the
// node from the line r arriving there: within the chain's fold of r's
// direction, whatever line opened the chain; never r, skip or a line
// between the two nodes of either.
DwqbLine* next_in(const DwqbLine* r, const DwqbLine* skip, const DwqbNode* node, DwqbLine* const* cand, int n,
                  DwqbLine* list)
{
    if (!r || !node || !r->start_node || !r->end_node || (r->start_node != node && r->end_node != node))
        return nullptr;
    auto test = [&](DwqbLine* L) {
        if (L == r || L == skip || !L->start_node || !L->end_node || same_nodes(L, r) || (skip && same_nodes(L, skip)))
            return false;
        if (L->start_node != node && L->end_node != node)
            return false;
        return fold_at(r, L, node) < DWQB_CHAIN_FOLD;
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
    int32_t first_pos, last_pos, lead_pos;
    double c, t, cut_start, cut_end;
    bool seen;
};

// A chain's neighbour across a fold below DWQB_RUN_FOLD at one of its end
// nodes (chain 0: none).
struct Link {
    int chain;
    const DwqbNode* node;
    double fold;
    double lip;   // an edge fold: the lip's length over the flange's (-1: none)
};

constexpr int32_t kSkipped = -1;   // mark of a line left out while the chains are made

DwqbRunPieces g_pieces;

}  // namespace

const DwqbRunPieces& Get_DWQB_Run_Pieces() { return g_pieces; }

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

namespace {

// A share linear between the knots of a table (X rising), its first value
// up to the first knot and its last from the last knot on.
double over_table(const double* X, const double* share, int n, double x)
{
    if (!(x > X[0]))
        return share[0];
    if (x >= X[n - 1])
        return share[n - 1];
    int k = 1;
    while (x > X[k])
        ++k;
    return share[k - 1] + (x - X[k - 1]) / (X[k] - X[k - 1]) * (share[k] - share[k - 1]);
}

// The share by which a lip holds its flange's edge from DWQB_RUN_FOLD on,
// over e = c/b sin(fold), the lip's length over the flange's times the sine
// of its fold (a lip at 45° reaches across the flange as 0.71 of one at
// 90°). EN 1993-1-3 5.2 ignores a lip of c/b 0.2 and less; from e 0.2 the
// share rises to the whole at 0.6, below the share of linear buckling
// analyses of lipped channels (web and flanges 8 cm, t 0.2, lips turned
// inwards; S8R elements, end diaphragms, the least local or distortional
// mode over lengths of 24 to 64 cm: steel/tests/fold_buckling.py lchan),
// measured as for the folds between the channel without lips (10.44
// kN/cm², its flanges outstands) and the flange held (47.5): at c/b 0.2,
// 0.25, 0.3, 0.4 lips of 90° 34.02, 39.01, 45.58, 45.16 (s 0.84, 0.91,
// 0.98, 0.98), of 45° 22.92, 26.36, 27.88, 30.63 (s 0.61, 0.70, 0.73,
// 0.78), of 135° 27.29, 34.11, 39.04, 44.62 (s 0.72, 0.84, 0.91, 0.97);
// the distortional modes with half-waves of 30 to 60 cm (the lip of c/b
// 0.6 buckles by itself at 28.1, which the lip as an outstand takes).
double lip_share(double e)
{
    static const double kLip[] = {0.2, 0.3, 0.4, 0.6};
    static const double kShare[] = {0.0, 0.60, 0.80, 1.0};
    return over_table(kLip, kShare, int(std::size(kLip)), e);
}

}  // namespace

double Get_DWQB_Fold_Support(int outstand, double fold, double c_t, double lip)
{
    // A fold holds a plate's edge by the plates' stiffness in their own
    // planes against their bending across: the measure is x = (c / t) sin
    // phi. Linear buckling analyses (shell elements, E 21,000 kN/cm², nu
    // 0.3) give sigma_cr over the fold; the ratio c / t over its limit goes
    // as 1 / sqrt(sigma_cr), so the share s of the supported plates in it
    // is (1 / sqrt(sigma_flat) - 1 / sqrt(sigma_cr)) / (1 / sqrt(sigma_flat)
    // - 1 / sqrt(sigma_supported)).
    // Internal: long strips of two halves of c/t 50 (25 cm, t 0.5; 7.50
    // flat, 30.4 supported), the long edges held in both directions as the
    // corners of a box hold its sides: 9.85, 14.87, 19.68, 26.58, 28.81,
    // 29.43, 29.00, 27.92 at 2°, 4°, 5.73°, 8.6°, 10°, 15°, 20°, 30° (x
    // 1.75, 3.49, 5.0, 7.5, 8.7: s 0.25, 0.58, 0.76, 0.93, 0.97, then
    // about 1). The whole box of such sides folded in their middles (all
    // four sides, end diaphragms, the least mode over the length; S8R
    // elements, steel/tests/fold_buckling.py) lies higher: 19.11, 20.88,
    // 22.65, 23.31, 24.94, 26.26, 27.61, 28.75, 29.74 at 4.5°, 5°, 5.5°,
    // 5.73°, 6.25°, 6.75°, 7.25°, 7.75°, 8.6° (s 0.74 at x 3.9, 0.86 at 5.0,
    // 0.93 at 5.9, 0.99 at 7.5), the folds moving up to 7.75°, held from
    // 8.6° on; 27.13, 26.35, 25.66 at 35°, 40°, 44° (its halves' own); the
    // box of 30 cm sides (halves c/t 30: 21.0 flat, 84.4 supported): 39.72,
    // 46.07, 56.88, 66.05, 80.63 at 5.73°, 6.75°, 8.6°, 10°, 15° (x 3.0,
    // 3.5, 4.5, 5.2, 7.8: s 0.54, 0.65, 0.78, 0.87, 0.98): alike over x;
    // of 100 cm sides (c/t 100) at 5.8°: 7.52, the halves' own (s 1 at x
    // 10). Strips whose long edges are held across the plates only (15.56
    // at 5.73°, 21.6 at 8.6°; c/t 30 39.7 at 8.6°) lie below all these: no
    // support holds an edge so. The knots lie below the strips; from 0.1
    // rad (below it a fold is no support) the share rises to them by 0.105
    // rad, so the box, whose rho is 1 from 5.34° on under 100 N/mm² (S235),
    // is in class 3 from 5.93° on.
    // Outstand: an arm of 15 + 15 cm, t 1.0 (c/t 15; 8.85 flat, 36.3
    // supported), its inner edge held: 9.13, 9.40, 9.58, 10.40, 11.38,
    // 14.57 at 5.73°, 8.6°, 10°, 15°, 20°, 30° (x 1.50 ... 7.5: s 0.031,
    // 0.059, 0.077, 0.153, 0.233, 0.436); held across only, strips 16
    // widths long: 11.03 at 15° and 15.73 at 30° (x 3.88, 7.5: s 0.18,
    // 0.48), and 30 + 30 cm, t 1.0 (2.31 flat, 9.07 supported): 2.81 at
    // 7.5°, 4.09 at 15° (x 3.92, 7.76: s 0.19, 0.50). The whole cruciform
    // of four such arms buckles least by its arms turning about the centre
    // (its torsion, a member mode: 25.42 at 30° 240 cm long, 13.35 480 cm
    // long, toward about 9.3 at any fold); 240 cm long 10.57, 25.42, 30.98,
    // 37.18, 42.53 at 8.6°, 30°, 35°, 40°, 44° (x 2.2 ... 10.4: s 0.17,
    // 0.81, 0.92, 1, 1), its local modes (120 cm and less) 63 and more from
    // 30° on; of 30 + 30 arms 6.25, 15.98 at 7.5°, 15° (s 0.79, over 1)
    // and, local, 19.35, 19.54 at 30°, 40° (over 1). The knots lie below
    // the strips, the share rising to them by 0.15 rad. From 0.70 rad the
    // share goes over to the whole fold at DWQB_RUN_FOLD (the whole
    // sections at 35° to 44° stay on the safe side of it).
    static const double kXInternal[] = {0.0, 2.0, 3.0, 4.0, 5.0, 7.5, 10.0, 13.0};
    static const double kInternal[] = {0.0, 0.20, 0.45, 0.62, 0.74, 0.86, 0.90, 0.95};
    static const double kXOutstand[] = {0.0, 1.5, 2.24, 2.6, 3.9, 5.13, 7.5, 9.6};
    static const double kOutstand[] = {0.0, 0.02, 0.04, 0.06, 0.13, 0.20, 0.40, 0.55};
    constexpr double kRiseOutstand = 0.15, kRiseInternal = 0.105, kBlend = 0.70;
    if (!(fold > DWQB_CHAIN_FOLD))
        return 0.0;
    // What the fold holds from DWQB_RUN_FOLD on: wholly, or as a lip.
    const double held = lip >= 0.0 ? lip_share(lip * std::sin(std::max(fold, DWQB_RUN_FOLD))) : 1.0;
    if (!(fold < DWQB_RUN_FOLD))
        return held;
    const double* X = outstand ? kXOutstand : kXInternal;
    const double* share = outstand ? kOutstand : kInternal;
    const int n = outstand ? int(std::size(kXOutstand)) : int(std::size(kXInternal));
    const double ct = c_t > 0.0 ? c_t : 0.0;
    double s = over_table(X, share, n, ct * std::sin(std::min(fold, kBlend)));
    const double rise = outstand ? kRiseOutstand : kRiseInternal;
    s = std::min(s, (fold - DWQB_CHAIN_FOLD) / (rise - DWQB_CHAIN_FOLD));
    if (fold > kBlend)
        s += (held - s) * (fold - kBlend) / (DWQB_RUN_FOLD - kBlend);
    return s;
}

DwqbLine* Find_Chain_Next_Line(const DwqbLine* p, const DwqbLine* r, const DwqbNode* node)
{
    return next_in(r ? r : p, p, node, nullptr, 0, Get_DWQB_Model().first_line);
}

int Calc_DWQB_Plate_Chains(int with_stress, int sign_flag)
{
    DwqbModel& mo = Get_DWQB_Model();
    g_pieces.pieces.clear();
    g_pieces.chain_rows.clear();
    for (DwqbLine* l = mo.first_line; l; l = l->next) {
        l->mark = 0;
        l->plate_support = -2;
        l->plate_first = 0;
        l->run_support = -2;
        l->run_lead = 0;
    }
    // The lines at each node come from the incidence table (list order);
    // without it every look-up scans the list (same answers, slower).
    dwqb_detail::Incidence inc;
    const bool have_inc = inc.build(mo);
    auto next_at = [&](const DwqbLine* prev, const DwqbNode* node) {
        return have_inc ? next_in(prev, nullptr, node, inc.of(node), inc.count(node), nullptr)
                        : next_in(prev, nullptr, node, nullptr, 0, mo.first_line);
    };

    std::vector<Chain> chains(1);   // index = chain number
    // The plates of folded chains as chains of their own (no cuts);
    // index = plate number (plate_first holds it while walking).
    std::vector<Chain> plates(1);
    // The lines of every chain in their order along it and its end nodes.
    std::vector<std::vector<DwqbLine*>> chain_lines(1);
    std::vector<const DwqbNode*> chain_start(1), chain_end(1);
    std::vector<DwqbLine*> back, line;
    std::vector<const DwqbNode*> node_after;
    // Support code, free flags, length, thickness and tension cuts of the
    // plate of the lines from first to last in their order along it, from
    // the node n_start to n_end (each line leaving the node before it);
    // o and area: the sums of the lines' lengths and of length * t_mean,
    // added up in that order.
    auto plate_of = [&](DwqbLine* first, DwqbLine* last, double o, double area, const DwqbNode* n_start,
                        const DwqbNode* n_end) {
        Chain ch{};
        ch.r = first;
        ch.s = last;
        const bool sup_start = n_start && n_start->degree >= 2;
        const bool sup_end = n_end && n_end->degree >= 2;
        ch.support = (sup_start ? 1 : 0) + (sup_end ? 2 : 0);
        ch.start_free = ch.r->end_node == n_start;
        ch.end_free = ch.s->end_node == n_end;
        double c = o, t = o > 0.0 ? area / o : kMinThickness;
        if (o <= 0.0)
            c = o < 0.0 ? 0.0 : o;
        if (with_stress && o > 0.0) {
            // Cut the plate part in tension at a supported end, measured on
            // the line at that end (whose ratios give the share).
            auto cut = [&](const DwqbLine* e, const DwqbNode* n, double* share) {
                const double P = tension_share(e, e->start_node == n, sign_flag);
                if (P == 0.0)
                    return;
                const double len = e->length;
                const double t_n = e->start_node == n ? e->t_start : e->t_end;
                const double t_f = e->start_node == n ? e->t_end : e->t_start;
                *share = P * len / o;
                c -= P * len;
                area -= P * len * (t_n * (2.0 - P) + P * t_f) / 2.0;
            };
            if (sup_start)
                cut(ch.r, n_start, &ch.cut_start);
            if (sup_end)
                cut(ch.s, n_end, &ch.cut_end);
            t = c != 0.0 ? area / c : 0.0;
        }
        if (c <= 0.0 || !(t >= kMinThickness)) {
            t = kMinThickness;
            if (c < 0.0)
                c = 0.0;
        }
        ch.c = c;
        ch.t = t;
        return ch;
    };
    // The lengths of the lines from ... to and their areas added to o and
    // area in their order.
    auto add_lines = [](std::vector<DwqbLine*>::const_iterator from, std::vector<DwqbLine*>::const_iterator to,
                        double* o, double* area) {
        for (; from != to; ++from) {
            *o += (*from)->length;
            *area += (*from)->length * (*from)->t_mean;
        }
    };
    auto plate_values = [&](const std::vector<DwqbLine*>& ls, const DwqbNode* n_start, const DwqbNode* n_end) {
        double o = 0.0, area = 0.0;
        add_lines(ls.begin(), ls.end(), &o, &area);
        return plate_of(ls.front(), ls.back(), o, area, n_start, n_end);
    };
    // The runs: chains joined end to end at nodes of two lines by a fold
    // below DWQB_RUN_FOLD or by the fold of a lip; and a chain free at both
    // its ends folded below DWQB_CHAIN_FOLD, whose plates join so by folds
    // of no share. index = run number (run_lead holds it while walking).
    std::vector<Chain> runs(1);
    std::vector<std::pair<const DwqbLine*, const DwqbLine*>> piece_lines;   // first and last line of each piece
    // A run's chains (or plates) in order: the chain (0 for a plate), its
    // first line in the run's lines, its nodes, its c/t, the fold after it
    // and, where that is the fold of a lip, the lip's length over its
    // flange's.
    struct Piece {
        int chain;
        size_t begin;
        const DwqbNode *start, *end;
        double ct, fold, lip;
    };
    // The run of the lines ls in their order, from the node n_start to
    // n_end, made of the stretches seq, and its pieces.
    auto add_run = [&](const std::vector<DwqbLine*>& ls, const std::vector<Piece>& seq, const DwqbNode* n_start,
                       const DwqbNode* n_end) {
        const int32_t r = int32_t(runs.size());
        for (DwqbLine* L : ls)
            L->run_lead = r;
        Chain run = plate_values(ls, n_start, n_end);
        runs.push_back(run);
        // Its pieces of two chains and more; the chains' rows follow once
        // the list positions are known (chain numbers until then).
        const int outstand = run.support != 3;
        const int32_t first_chain = int32_t(g_pieces.chain_rows.size());
        for (const Piece& q : seq)
            g_pieces.chain_rows.push_back(q.chain);
        // A piece's sums grow chain by chain from its first chain on, in the
        // order of its lines (the same sums as over the piece's lines at
        // once): each piece costs its last chain's lines, not all of them.
        auto chain_end_at = [&](size_t b) { return b + 1 < seq.size() ? seq[b + 1].begin : ls.size(); };
        for (size_t a = 0; a < seq.size(); ++a) {
            double w = 1.0, o = 0.0, area = 0.0;
            add_lines(ls.begin() + long(seq[a].begin), ls.begin() + long(chain_end_at(a)), &o, &area);
            for (size_t b = a + 1; b < seq.size(); ++b) {
                w *= 1.0 - Get_DWQB_Fold_Support(outstand, seq[b - 1].fold, std::min(seq[b - 1].ct, seq[b].ct),
                                                 seq[b - 1].lip);
                const size_t end = chain_end_at(b);
                add_lines(ls.begin() + long(seq[b].begin), ls.begin() + long(end), &o, &area);
                const Chain ch = plate_of(ls[seq[a].begin], ls[end - 1], o, area, seq[a].start, seq[b].end);
                DwqbRunPiece p{};
                p.run = r;
                p.support = ch.support;
                // List positions of the first and last line for now.
                p.first_pos = -1;
                p.last_pos = -1;
                p.start_free = ch.start_free;
                p.end_free = ch.end_free;
                p.chain_first = first_chain + int32_t(a);
                p.chain_last = first_chain + int32_t(b);
                p.weight = w;
                p.c = ch.c;
                p.t = ch.t;
                p.cut_start = ch.cut_start;
                p.cut_end = ch.cut_end;
                g_pieces.pieces.push_back(p);
                piece_lines.push_back({ch.r, ch.s});
            }
        }
    };
    // The chain of the lines line[0 ... m - 1] in their order along it,
    // from the node n_start to n_end.
    auto make_chain = [&](const DwqbNode* n_start, const DwqbNode* n_end) {
        const int32_t i = int32_t(chains.size());
        for (DwqbLine* L : line)
            L->mark = i;
        chains.push_back(plate_values(line, n_start, n_end));
        chain_lines.push_back(line);
        chain_start.push_back(n_start);
        chain_end.push_back(n_end);
        const bool sup_start = n_start && n_start->degree >= 2;
        const bool sup_end = n_end && n_end->degree >= 2;
        // The plates between the chain's folds, where it has any. A flat
        // plate (its nodes within the store's precision of one straight
        // line) has none: its kinks are round-off, as the bending and the
        // panels take them.
        const size_t m = line.size();
        std::vector<size_t> cuts;
        for (size_t k = 0; k + 1 < m && !mo.centre.flat; ++k)
            if (fold_at(line[k], line[k + 1], node_after[k]) >= DWQB_PLATE_FOLD)
                cuts.push_back(k);
        if (cuts.empty())
            return;
        size_t a = 0;
        cuts.push_back(m - 1);
        for (const size_t b : cuts) {
            const DwqbNode* na = a == 0 ? n_start : node_after[a - 1];
            const DwqbNode* nb = b + 1 == m ? n_end : node_after[b];
            Chain pl{};
            pl.r = line[a];
            pl.s = line[b];
            const bool pa = a > 0 || sup_start, pb = b + 1 < m || sup_end;
            pl.support = (pa ? 1 : 0) + (pb ? 2 : 0);
            pl.start_free = pl.r->end_node == na;
            pl.end_free = pl.s->end_node == nb;
            double po = 0.0, pm = 0.0;
            for (size_t k = a; k <= b; ++k) {
                po += line[k]->length;
                pm += line[k]->length * line[k]->t_mean;
                line[k]->plate_first = int32_t(plates.size());
            }
            pl.c = po > 0.0 ? po : 0.0;
            pl.t = po > 0.0 && pm / po >= kMinThickness ? pm / po : kMinThickness;
            plates.push_back(pl);
            a = b + 1;
        }
        // A chain free at both its ends is no part, and its folds (below
        // DWQB_CHAIN_FOLD) hold its plates by no share: its plates form a
        // run, whose pieces (every stretch of two and more neighbouring
        // plates) are plates of their own, as the chains of a run folded by
        // DWQB_CHAIN_FOLD and a little more are.
        if (sup_start || sup_end || cuts.size() < 3)
            return;
        std::vector<Piece> seq;
        a = 0;
        for (const size_t b : cuts) {
            double po = 0.0, pm = 0.0;
            add_lines(line.begin() + long(a), line.begin() + long(b) + 1, &po, &pm);
            const bool last = b + 1 == m;
            seq.push_back(Piece{0, a, a == 0 ? n_start : node_after[a - 1], last ? n_end : node_after[b],
                                pm > 0.0 ? po * po / pm : 0.0,
                                last ? 0.0 : fold_at(line[b], line[b + 1], node_after[b]), -1.0});
            a = b + 1;
        }
        add_run(line, seq, n_start, n_end);
    };

    for (DwqbLine* p = mo.first_line; p; p = p->next) {
        if (p->mark != 0)
            continue;
        if (with_stress && p->result && p->result->kind == DWQB_PART_LINE_NO_OUTLINE) {
            p->chain_support = -2;
            p->mark = kSkipped;
            continue;
        }
        // Walk away from p through nodes of two lines on both sides while
        // the lines turn by less than the chain's fold.
        p->mark = int32_t(chains.size());
        bool ring = false;
        auto walk = [&](DwqbNode* node, std::vector<DwqbLine*>& out) {
            const DwqbLine* prev = p;
            while (node && node->degree == 2) {
                DwqbLine* L = next_at(prev, node);
                if (L && L->mark == p->mark)
                    ring = true;
                if (!L || L->mark > 0)   // a line of a chain is never counted twice
                    break;
                L->mark = p->mark;
                out.push_back(L);
                prev = L;
                node = far_node(L, node);
            }
            return node;
        };
        back.clear();
        line.clear();
        const DwqbNode* n_start = walk(p->start_node, back);
        std::vector<DwqbLine*> ahead;
        const DwqbNode* n_end = ring ? p->end_node : walk(p->end_node, ahead);
        if (ring) {
            // A closed run of lines without a fold or a junction: no line of
            // it is the start of the others; each is a plate of its own,
            // supported at both ends.
            back.insert(back.begin(), p);
            for (DwqbLine* L : back)
                L->mark = 0;
            for (DwqbLine* L : back) {
                line.assign(1, L);
                node_after.clear();
                make_chain(L->start_node, L->end_node);
            }
            continue;
        }
        line.assign(back.rbegin(), back.rend());
        line.push_back(p);
        line.insert(line.end(), ahead.begin(), ahead.end());
        // The node after each line along the chain.
        node_after.clear();
        const DwqbNode* at = n_start;
        for (DwqbLine* L : line) {
            at = far_node(L, at);
            node_after.push_back(at);
        }
        make_chain(n_start, n_end);
    }

    // The runs of chains: joined end to end at nodes of two lines by a fold
    // below DWQB_RUN_FOLD (a chain ends at such a node only at a fold of
    // DWQB_CHAIN_FOLD and more) or by the fold of a lip. A closed ring of
    // chains has every fold held by the ring and forms none.
    const size_t n_chains = chains.size();
    std::vector<Link> links(2 * n_chains, Link{0, nullptr, 0.0, -1.0});   // [2 c]: at its start, [2 c + 1]: at its end
    // The chain of the line other than own at a node of two lines (0: none).
    auto other_chain = [&](const DwqbNode* node, const DwqbLine* own) {
        if (!node || node->degree != 2)
            return 0;
        auto take = [&](const DwqbLine* L) {
            return L != own && L->mark > 0 && (L->start_node == node || L->end_node == node);
        };
        if (have_inc) {
            DwqbLine* const* cand = inc.of(node);
            for (int i = 0; i < inc.count(node); ++i)
                if (take(cand[i]))
                    return int(cand[i]->mark);
        } else {
            for (const DwqbLine* L = mo.first_line; L; L = L->next)
                if (take(L))
                    return int(L->mark);
        }
        return 0;
    };
    auto chain_length = [&](size_t c) {
        double o = 0.0;
        for (const DwqbLine* L : chain_lines[c])
            o += L->length;
        return o;
    };
    auto held = [](const DwqbNode* node) { return node && node->degree >= 2; };
    // Where chain a meets chain b at the node, one of them a lip: a chain
    // free at its other end whose neighbour (the flange) is held at its
    // other end, by a junction or by a chain held at its far end (not the
    // web of a plain channel, whose flanges are free): the lip's length
    // over the flange's; -1 for none.
    auto lip_of = [&](size_t a, size_t b, const DwqbNode* node) {
        for (int k = 0; k < 2; ++k) {
            const size_t lip = k == 0 ? a : b, flange = k == 0 ? b : a;
            if (lip == flange || chain_start[lip] == chain_end[lip] || chain_start[flange] == chain_end[flange])
                continue;
            const DwqbNode* lip_far = chain_start[lip] == node ? chain_end[lip] : chain_start[lip];
            const bool flange_at_start = chain_start[flange] == node;
            const DwqbNode* flange_far = flange_at_start ? chain_end[flange] : chain_start[flange];
            if (held(lip_far) || !held(flange_far))
                continue;
            if (flange_far->degree == 2) {
                const int web = other_chain(flange_far, flange_at_start ? chain_lines[flange].back()
                                                                        : chain_lines[flange].front());
                if (web <= 0 || size_t(web) == lip || size_t(web) == flange)
                    continue;
                const DwqbNode* web_far = chain_start[size_t(web)] == flange_far ? chain_end[size_t(web)]
                                                                                 : chain_start[size_t(web)];
                if (!held(web_far))
                    continue;
            }
            const double b_len = chain_length(flange);
            return b_len > 0.0 ? chain_length(lip) / b_len : -1.0;
        }
        return -1.0;
    };
    for (size_t c = 1; c < n_chains; ++c) {
        for (int e = 0; e < 2; ++e) {
            const DwqbNode* node = e == 0 ? chain_start[c] : chain_end[c];
            const DwqbLine* own = e == 0 ? chain_lines[c].front() : chain_lines[c].back();
            if (!node || node->degree != 2)
                continue;
            auto link = [&](DwqbLine* L) {
                if (L == own || L->mark <= 0 || size_t(L->mark) == c || !L->start_node || !L->end_node ||
                    (L->start_node != node && L->end_node != node))
                    return false;
                const double phi = fold_at(own, L, node);
                if (!(phi >= DWQB_CHAIN_FOLD))
                    return false;
                // From DWQB_RUN_FOLD on only a lip that holds its flange
                // less than wholly.
                const double lip = lip_of(c, size_t(L->mark), node);
                if (!(phi < DWQB_RUN_FOLD) && !(lip >= 0.0 && Get_DWQB_Fold_Support(1, phi, 0.0, lip) < 1.0))
                    return false;
                links[2 * c + size_t(e)] = Link{L->mark, node, phi, lip};
                return true;
            };
            if (have_inc) {
                DwqbLine* const* cand = inc.of(node);
                for (int i = 0; i < inc.count(node); ++i)
                    if (link(cand[i]))
                        break;
            } else {
                for (DwqbLine* L = mo.first_line; L; L = L->next)
                    if (link(L))
                        break;
            }
        }
    }
    // The side (0 start, 1 end) at which chain b meets chain a at the node.
    auto side_of = [&](int b, int a, const DwqbNode* node) {
        for (int e = 0; e < 2; ++e)
            if (links[2 * size_t(b) + size_t(e)].chain == a && links[2 * size_t(b) + size_t(e)].node == node)
                return e;
        return -1;
    };
    std::vector<bool> in_run(n_chains, false);
    for (size_t c0 = 1; c0 < n_chains; ++c0) {
        if (in_run[c0] || (!links[2 * c0].chain && !links[2 * c0 + 1].chain))
            continue;
        // Back to the run's first chain: leave each chain by its start side
        // first, then by the side other than the one entered.
        int cur = int(c0), out = links[2 * c0].chain ? 0 : 1, in = 1 - out;
        bool ring = false;
        if (links[2 * c0].chain && links[2 * c0 + 1].chain) {
            for (size_t steps = 0; steps < n_chains; ++steps) {
                const Link& k = links[2 * size_t(cur) + size_t(out)];
                if (!k.chain)
                    break;
                const int next_in = side_of(k.chain, cur, k.node);
                if (next_in < 0)
                    break;
                cur = k.chain;
                in = next_in;
                out = 1 - in;
                if (cur == int(c0)) {
                    ring = true;
                    break;
                }
            }
            // cur is entered at in; the run starts at its other side.
            in = out;
        }
        if (ring) {
            for (size_t steps = 0; steps < n_chains; ++steps) {
                in_run[size_t(cur)] = true;
                const Link& k = links[2 * size_t(cur) + size_t(out)];
                if (!k.chain || in_run[size_t(k.chain)])
                    break;
                const int next_in = side_of(k.chain, cur, k.node);
                if (next_in < 0)
                    break;
                cur = k.chain;
                out = 1 - next_in;
            }
            continue;
        }
        // On from the first chain, entered at its side in.
        std::vector<DwqbLine*> ls;
        std::vector<Piece> seq;
        const DwqbNode* n_start = in == 0 ? chain_start[size_t(cur)] : chain_end[size_t(cur)];
        const DwqbNode* n_end = n_start;
        for (size_t steps = 0; steps < n_chains; ++steps) {
            in_run[size_t(cur)] = true;
            const std::vector<DwqbLine*>& cl = chain_lines[size_t(cur)];
            double o = 0.0, area = 0.0;
            for (const DwqbLine* L : cl) {
                o += L->length;
                area += L->length * L->t_mean;
            }
            const double ct = area > 0.0 ? o * o / area : 0.0;
            seq.push_back(Piece{cur, ls.size(), in == 0 ? chain_start[size_t(cur)] : chain_end[size_t(cur)],
                                in == 0 ? chain_end[size_t(cur)] : chain_start[size_t(cur)], ct, 0.0, -1.0});
            if (in == 0)
                ls.insert(ls.end(), cl.begin(), cl.end());
            else
                ls.insert(ls.end(), cl.rbegin(), cl.rend());
            n_end = in == 0 ? chain_end[size_t(cur)] : chain_start[size_t(cur)];
            const Link& k = links[2 * size_t(cur) + size_t(1 - in)];
            if (!k.chain || in_run[size_t(k.chain)])
                break;
            const int next_in = side_of(k.chain, cur, k.node);
            if (next_in < 0)
                break;
            seq.back().fold = k.fold;
            seq.back().lip = k.lip;
            cur = k.chain;
            in = next_in;
        }
        add_run(ls, seq, n_start, n_end);
    }

    // List positions of the first and last lines, then the values of every
    // chain, plate and run to its lines; the first line in list order
    // carries the code.
    auto place = [](Chain& ch, const DwqbLine* l, int32_t k) {
        if (ch.r == l)
            ch.first_pos = k;
        if (ch.s == l)
            ch.last_pos = k;
    };
    // A chain's (or plate's) code and values into the line's fields.
    auto put = [](Chain& ch, int32_t& support, int32_t& first, int32_t& last, int32_t& start_free,
                  int32_t& end_free, double& c, double& t) {
        support = ch.seen ? -ch.support : ch.support;
        ch.seen = true;
        first = ch.first_pos;
        last = ch.last_pos;
        start_free = ch.start_free;
        end_free = ch.end_free;
        c = ch.c;
        t = ch.t;
    };
    int32_t k = 0;
    std::vector<int32_t> chain_row(chains.size(), -1);
    std::unordered_map<const DwqbLine*, int32_t> position;
    for (DwqbLine* l = mo.first_line; l; l = l->next, ++k) {
        if (!piece_lines.empty())
            position[l] = k;
        if (l->mark > 0 && chain_row[size_t(l->mark)] < 0)
            chain_row[size_t(l->mark)] = k;
        if (l->mark > 0)
            place(chains[size_t(l->mark)], l, k);
        if (l->plate_first > 0)
            place(plates[size_t(l->plate_first)], l, k);
        if (l->run_lead > 0) {
            Chain& run = runs[size_t(l->run_lead)];
            place(run, l, k);
            if (!run.seen) {
                run.lead_pos = k;
                run.seen = true;
            }
        }
    }
    for (size_t r = 1; r < runs.size(); ++r)
        runs[r].seen = false;
    for (int32_t& c : g_pieces.chain_rows)
        c = chain_row[size_t(c)];
    for (size_t i = 0; i < g_pieces.pieces.size(); ++i) {
        DwqbRunPiece& p = g_pieces.pieces[i];
        p.run = runs[size_t(p.run)].lead_pos;
        p.first_pos = position[piece_lines[i].first];
        p.last_pos = position[piece_lines[i].second];
    }
    // By the rows of their runs (each run's pieces in their order).
    std::stable_sort(g_pieces.pieces.begin(), g_pieces.pieces.end(),
                     [](const DwqbRunPiece& a, const DwqbRunPiece& b) { return a.run < b.run; });
    for (DwqbLine* l = mo.first_line; l; l = l->next) {
        if (l->mark == kSkipped) {
            l->mark = 1;
            l->run_lead = -1;
            continue;
        }
        Chain& ch = chains[size_t(l->mark)];
        put(ch, l->chain_support, l->chain_first, l->chain_last, l->chain_start_free, l->chain_end_free, l->chain_c,
            l->chain_t);
        l->chain_cut_start = ch.cut_start;
        l->chain_cut_end = ch.cut_end;
        l->plate_support = -2;
        if (l->plate_first > 0)
            put(plates[size_t(l->plate_first)], l->plate_support, l->plate_first, l->plate_last, l->plate_start_free,
                l->plate_end_free, l->plate_c, l->plate_t);
        l->run_support = -2;
        if (l->run_lead > 0) {
            Chain& run = runs[size_t(l->run_lead)];
            put(run, l->run_support, l->run_first, l->run_last, l->run_start_free, l->run_end_free, l->run_c,
                l->run_t);
            l->run_cut_start = run.cut_start;
            l->run_cut_end = run.cut_end;
            l->run_lead = run.lead_pos;
        } else {
            l->run_lead = -1;
        }
    }
    return int(chains.size()) - 1;
}
