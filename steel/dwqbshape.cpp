// What a section must be for the thin-walled calculation to take it, in
// whichever analysis: every line has a length, no two nodes stand at one
// point, lines meet only at their common nodes, plates do not lie on each
// other, every node is at a line and all lines are joined. The first fault
// found names the lines and nodes by their numbers, so a store can name the
// line of its cause.
#include "steel/dwqb.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Plates face to face (a node at their mean thickness from the other plate)
// do not lie on each other: within a micrometre of it, the single-precision
// round-off of a store's numbers (0.6 + 2.0 is no 2.6 in them).
constexpr double kFaceToFace = 1e-4;

struct Shape {
    std::unordered_map<const DwqbNode*, int> index;
    std::vector<const DwqbNode*> nodes;
    std::vector<const DwqbLine*> lines;
    std::vector<int> a, b;        // node indices of a line's ends (-1 when missing)
    std::vector<int> first, at;   // lines of every node: at[first[k] .. first[k + 1])
};


// The sign of the turn from (a, b) to p.
double turn(const DwqbNode* a, const DwqbNode* b, const DwqbNode* p)
{
    return (b->y - a->y) * (p->z - a->z) - (b->z - a->z) * (p->y - a->y);
}

// A straight wall line: the one whose plate lies along its chord.
bool straight_wall(const DwqbLine* l)
{
    return l->kind == DWQB_WALL && l->geometry.rise == 0.0;
}

// Distance of the point p from the segment (a, b).
double distance(const DwqbNode* a, const DwqbNode* b, const DwqbNode* p)
{
    const double dy = b->y - a->y, dz = b->z - a->z, l2 = dy * dy + dz * dz;
    double u = l2 > 0.0 ? ((p->y - a->y) * dy + (p->z - a->z) * dz) / l2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(p->y - (a->y + u * dy), p->z - (a->z + u * dz));
}

double length(const Shape& s, int i)
{
    const DwqbLine* l = s.lines[std::size_t(i)];
    return std::hypot(l->end_node->y - l->start_node->y, l->end_node->z - l->start_node->z);
}

// Whether node e reaches a node of line i along the lines within `reach`
// (the joint of plates that meet there: a short line between them).
bool joined_within(const Shape& s, int e, int i, double reach)
{
    const int p = s.a[std::size_t(i)], q = s.b[std::size_t(i)];
    std::vector<double> way(s.nodes.size(), std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    way[std::size_t(e)] = 0.0;
    open.push({0.0, e});
    while (!open.empty()) {
        const auto [w, k] = open.top();
        open.pop();
        if (w > way[std::size_t(k)])
            continue;
        if (k == p || k == q)
            return true;
        for (int j = s.first[std::size_t(k)]; j < s.first[std::size_t(k) + 1]; ++j) {
            const int l = s.at[std::size_t(j)];
            const int o = s.a[std::size_t(l)] == k ? s.b[std::size_t(l)] : s.a[std::size_t(l)];
            const double v = w + length(s, l);
            if (v <= reach && v < way[std::size_t(o)]) {
                way[std::size_t(o)] = v;
                open.push({v, o});
            }
        }
    }
    return false;
}

}  // namespace

DwqbShapeFault Find_DWQB_Shape_Fault()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbShapeFault f{};
    Shape s;
    for (const DwqbNode* n = m.first_node; n; n = n->next) {
        s.index.emplace(n, int(s.nodes.size()));
        s.nodes.push_back(n);
    }
    for (const DwqbLine* l = m.first_line; l; l = l->next) {
        const auto a = s.index.find(l->start_node), b = s.index.find(l->end_node);
        if (a == s.index.end() || b == s.index.end())
            return f;   // a line without its nodes: the model's own status says it
        s.lines.push_back(l);
        s.a.push_back(a->second);
        s.b.push_back(b->second);
    }
    const int n = int(s.nodes.size()), k = int(s.lines.size());
    auto fault = [&](int32_t kind, int32_t first, int32_t second) {
        f.kind = kind;
        f.first = first;
        f.second = second;
        return f;
    };
    // A line of no length: its nodes at one point.
    for (int i = 0; i < k; ++i) {
        const DwqbLine* l = s.lines[std::size_t(i)];
        if (l->start_node->y == l->end_node->y && l->start_node->z == l->end_node->z) {
            f.node = l->start_node->number;
            f.other_node = l->end_node->number;
            return fault(DWQB_SHAPE_ZERO_LENGTH, l->number, 0);
        }
    }
    // Two nodes at one point: the lines at them do not meet. Named as the
    // node latest in the list whose point an earlier node holds, beside the
    // first node of that point.
    {
        std::vector<int> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        auto y = [&](int x) { return s.nodes[std::size_t(order[std::size_t(x)])]->y; };
        auto z = [&](int x) { return s.nodes[std::size_t(order[std::size_t(x)])]->z; };
        std::sort(order.begin(), order.end(), [&](int x, int w) {
            const DwqbNode *p = s.nodes[std::size_t(x)], *q = s.nodes[std::size_t(w)];
            return p->y != q->y ? p->y < q->y : p->z != q->z ? p->z < q->z : x < w;
        });
        int later = -1, earlier = -1;
        for (int j = 1, lo = 0; j < n; ++j) {
            if (y(j - 1) != y(j) || z(j - 1) != z(j)) {
                lo = j;
                continue;
            }
            if (later < 0 || order[std::size_t(j)] < later) {
                later = order[std::size_t(j)];
                earlier = order[std::size_t(lo)];
            }
        }
        if (later >= 0)
            return fault(DWQB_SHAPE_NODE_AT_NODE, s.nodes[std::size_t(later)]->number,
                         s.nodes[std::size_t(earlier)]->number);
    }
    // Two lines that cross or touch off their common nodes (a web through a
    // flange, a web end on a flange without a node there).
    for (int j = 1; j < k; ++j) {
        const DwqbLine* J = s.lines[std::size_t(j)];
        if (J->geometry.rise != 0.0)
            continue;
        for (int i = 0; i < j; ++i) {
            const DwqbLine* I = s.lines[std::size_t(i)];
            if (I->geometry.rise != 0.0)
                continue;
            const int a = s.a[std::size_t(j)], b = s.b[std::size_t(j)], p = s.a[std::size_t(i)], q = s.b[std::size_t(i)];
            if (p == a || p == b || q == a || q == b)
                continue;
            const double d1 = turn(I->start_node, I->end_node, J->start_node);
            const double d2 = turn(I->start_node, I->end_node, J->end_node);
            const double d3 = turn(J->start_node, J->end_node, I->start_node);
            const double d4 = turn(J->start_node, J->end_node, I->end_node);
            if (((d1 <= 0.0 && d2 >= 0.0) || (d1 >= 0.0 && d2 <= 0.0)) &&
                ((d3 <= 0.0 && d4 >= 0.0) || (d3 >= 0.0 && d4 <= 0.0)) && !(d1 == 0.0 && d2 == 0.0))
                return fault(DWQB_SHAPE_CROSSING, J->number, I->number);
        }
    }
    // Lines of every node.
    s.first.assign(std::size_t(n) + 1, 0);
    for (int i = 0; i < k; ++i) {
        ++s.first[std::size_t(s.a[std::size_t(i)]) + 1];
        ++s.first[std::size_t(s.b[std::size_t(i)]) + 1];
    }
    for (int j = 0; j < n; ++j)
        s.first[std::size_t(j) + 1] += s.first[std::size_t(j)];
    s.at.assign(std::size_t(s.first[std::size_t(n)]), 0);
    {
        std::vector<int> fill(s.first.begin(), s.first.end() - 1);
        for (int i = 0; i < k; ++i) {
            s.at[std::size_t(fill[std::size_t(s.a[std::size_t(i)])]++)] = i;
            s.at[std::size_t(fill[std::size_t(s.b[std::size_t(i)])]++)] = i;
        }
    }
    // Plates that lie on each other: an end node of a wall lies closer to
    // another wall than their mean thickness, off the joint of the two (it
    // is not a node of that wall and lies farther along the lines from its
    // nodes than their two thicknesses together). Two walls between the
    // same two nodes lie on each other whole.
    for (int j = 0; j < k; ++j) {
        const DwqbLine* J = s.lines[std::size_t(j)];
        if (!straight_wall(J))
            continue;
        for (int i = 0; i < k; ++i) {
            const DwqbLine* I = s.lines[std::size_t(i)];
            if (i == j || !straight_wall(I))
                continue;
            const int p = s.a[std::size_t(i)], q = s.b[std::size_t(i)];
            const double mean_t = 0.5 * (I->t_mean + J->t_mean);
            const bool same_nodes = (s.a[std::size_t(j)] == p && s.b[std::size_t(j)] == q) ||
                                    (s.a[std::size_t(j)] == q && s.b[std::size_t(j)] == p);
            if (same_nodes && i < j) {
                f.node = J->start_node->number;
                f.limit = mean_t;
                return fault(DWQB_SHAPE_OVERLAP, J->number, I->number);
            }
            for (const int e : {s.a[std::size_t(j)], s.b[std::size_t(j)]}) {
                if (e == p || e == q)
                    continue;
                const double d = distance(I->start_node, I->end_node, s.nodes[std::size_t(e)]);
                if (!(d < mean_t - kFaceToFace) || joined_within(s, e, i, I->t_mean + J->t_mean))
                    continue;
                f.node = s.nodes[std::size_t(e)]->number;
                f.distance = d;
                f.limit = mean_t;
                return fault(DWQB_SHAPE_OVERLAP, J->number, I->number);
            }
        }
    }
    // A node at no line.
    for (int j = 0; j < n; ++j)
        if (s.first[std::size_t(j) + 1] == s.first[std::size_t(j)])
            return fault(DWQB_SHAPE_LONE_NODE, s.nodes[std::size_t(j)]->number, 0);
    // Lines not joined with the first: the nodes reached from its nodes.
    if (k > 0) {
        std::vector<char> seen(std::size_t(n), 0);
        std::vector<int> stack{s.a[0], s.b[0]};
        seen[std::size_t(s.a[0])] = seen[std::size_t(s.b[0])] = 1;
        while (!stack.empty()) {
            const int x = stack.back();
            stack.pop_back();
            for (int j = s.first[std::size_t(x)]; j < s.first[std::size_t(x) + 1]; ++j) {
                const int l = s.at[std::size_t(j)];
                for (const int o : {s.a[std::size_t(l)], s.b[std::size_t(l)]})
                    if (!seen[std::size_t(o)]) {
                        seen[std::size_t(o)] = 1;
                        stack.push_back(o);
                    }
            }
        }
        for (int i = 1; i < k; ++i)
            if (!seen[std::size_t(s.a[std::size_t(i)])])
                return fault(DWQB_SHAPE_NOT_JOINED, s.lines[std::size_t(i)]->number, s.lines[0]->number);
    }
    return f;
}
