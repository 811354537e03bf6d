// Section regions: the process-wide region list, its building point by
// point, as a circle and from a section model, its queries and plot lines,
// and the geometric helpers. Points are chains of heap records (a chain of a
// slot is joined into another one by relinking, never by copying).
#include "steel/secregion.h"
#include "steel/dwqb.h"
#include "steel/plotlines.h"
#include "steel/secmodel.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace {

SectionRegionList g_list;
SideSlotChooser g_chooser = nullptr;

RegionPoint* new_point(double y, double z, double h)
{
    RegionPoint* p = new (std::nothrow) RegionPoint;
    if (p) *p = RegionPoint{y, z, h, nullptr, nullptr, 0};
    return p;
}

void free_chain(RegionPoint* p)
{
    while (p) {
        RegionPoint* next = p->next;
        delete p;
        p = next;
    }
}

RegionPoint* last_of(RegionPoint* p)
{
    while (p && p->next) p = p->next;
    return p;
}

// Appends a point to slot s (0-based); false when no memory.
bool append(int s, double y, double z, double h)
{
    RegionPoint* p = new_point(y, z, h);
    if (!p) return false;
    SectionRegionList& L = g_list;
    p->prev = L.tail[(size_t)s];
    if (L.tail[(size_t)s])
        L.tail[(size_t)s]->next = p;
    else
        L.chain[(size_t)s] = p;
    L.tail[(size_t)s] = p;
    return true;
}

// Empty slot table of n slots (the old one freed).
bool make_slots(int n)
{
    SectionRegionList& L = g_list;
    try {
        L.chain.assign((size_t)n, nullptr);
        L.tail.assign((size_t)n, nullptr);
        L.polygons.assign((size_t)n, RegionPolygon{0, 0.0, nullptr, nullptr});
    } catch (const std::bad_alloc&) {
        L.chain.clear();
        L.tail.clear();
        L.polygons.clear();
        L.n_slots = 0;
        return false;
    }
    L.n_slots = n;
    L.slots_live = true;
    return true;
}

// Signed area of a chain (ending with its first point again): the polygon
// plus the circular segments of its arcs; the number of segments in *segs.
double chain_area(const RegionPoint* first, int* segs)
{
    double a = 0.0;
    int n = 0;
    for (const RegionPoint* p = first; p && p->next; p = p->next, ++n) {
        const RegionPoint* q = p->next;
        a += 0.5 * (p->y * q->z - q->y * p->z);
        if (p->h != 0.0) a += Calc_Circular_Segment_Area(p->y, p->z, q->y, q->z, p->h);
    }
    if (segs) *segs = n;
    return a;
}

// Reverses a chain; each segment keeps its arc, seen from the other side.
RegionPoint* reverse_chain(RegionPoint* first)
{
    std::vector<RegionPoint*> pts;
    for (RegionPoint* p = first; p; p = p->next) pts.push_back(p);
    const size_t n = pts.size();
    std::vector<double> h(n);
    for (size_t k = 0; k < n; ++k) h[k] = pts[k]->h;
    std::reverse(pts.begin(), pts.end());
    // New point k takes the negated arc height of the point that now follows
    // it (the old start of that segment); the new last point that of the new
    // first point.
    for (size_t k = 0; k < n; ++k) {
        const size_t old_follower = n - 2 - k;  // old index of new point k + 1
        pts[k]->h = k + 1 < n ? -h[old_follower] : -h[n - 1];
        pts[k]->prev = k ? pts[k - 1] : nullptr;
        pts[k]->next = k + 1 < n ? pts[k + 1] : nullptr;
    }
    return n ? pts[0] : nullptr;
}

// Arcs of the chain replaced by straight segments (ArcMode 0 or 1); answers
// the number of points inserted.
int divide_arcs(RegionPoint* first, int mode)
{
    const double k = mode == 0 ? 0.06666666666666667 : 0.16666666666666669;
    int inserted = 0;
    for (RegionPoint* p = first; p && p->next; p = p->next) {
        const double h = p->h;
        RegionPoint* q = p->next;
        const double c = std::hypot(q->y - p->y, q->z - p->z);
        if (h == 0.0 || !(c > 0.0)) continue;
        const double R = (4.0 * h * h + c * c) * 0.125 / h;
        const double cy = 0.5 * (p->y + q->y) + (h - R) * (p->z - q->z) / c;
        const double cz = 0.5 * (p->z + q->z) + (h - R) * (q->y - p->y) / c;
        double theta = 2.0 * std::atan2(c / 2.0, R - h);
        if (h < 0.0) theta = 6.283185307178 - theta;
        const int m = std::max((int)(theta * 57.295779516178975 * k + 1.0), 1);
        double step = theta / (m + 1);
        if (h > 0.0) step = -step;
        const double scale = (step / std::sin(step) - 1.0) * 0.5 + 1.0;
        const double dy = p->y - cy, dz = p->z - cz;
        RegionPoint* at = p;
        for (int i = 1; i <= m; ++i) {
            const double a = i * step, ca = std::cos(a), sa = std::sin(a);
            RegionPoint* n = new_point(cy + scale * (dy * ca - dz * sa), cz + scale * (dy * sa + dz * ca), 0.0);
            if (!n) break;
            n->prev = at;
            n->next = at->next;
            at->next->prev = n;
            at->next = n;
            at = n;
            ++inserted;
        }
        p->h = 0.0;
        p = at;  // continue behind the inserted points
    }
    return inserted;
}

// A closed chain of fewer than three distinct points without an arc encloses
// nothing: such polygons are dropped.
bool degenerate(const RegionPoint* first)
{
    int points = 0;
    bool arc = false;
    for (const RegionPoint* p = first; p; p = p->next, ++points)
        if (p->next && p->h != 0.0) arc = true;
    return points - 1 < 3 && !arc;
}

void widen(SectionRegionList& L, const RegionPoint* p, bool& first)
{
    if (first) {
        L.y_min = L.y_max = p->y;
        L.z_min = L.z_max = p->z;
        first = false;
    }
    L.y_min = std::min(L.y_min, p->y);
    L.y_max = std::max(L.y_max, p->y);
    L.z_min = std::min(L.z_min, p->z);
    L.z_max = std::max(L.z_max, p->z);
}

// Regions from the closed polygons of the slots: every positive polygon an
// outer one (slot order), every negative one the hole of the first region
// whose outer polygon holds its first point. The slot chain table is then
// released (its points belong to the polygons); answers the region count.
int form_regions()
{
    SectionRegionList& L = g_list;
    L.regions.clear();
    L.total_area = 0.0;
    for (RegionPolygon& poly : L.polygons)
        if (poly.first && poly.area > 0.0) {
            poly.next = nullptr;
            L.regions.push_back(SectionRegion{0, poly.area, &poly});
            L.total_area += poly.area;
        }
    if (L.regions.empty()) return 0;
    std::vector<char> taken(L.polygons.size(), 0);
    for (SectionRegion& r : L.regions) {
        RegionPolygon* last = r.polygons;
        for (size_t s = 0; s < L.polygons.size(); ++s) {
            RegionPolygon& hole = L.polygons[s];
            // A hole inside two outer polygons stays with the first one.
            if (!hole.first || !(hole.area < 0.0) || taken[s]) continue;
            if (!Is_Point_In_Polygon(r.polygons->first, hole.first->y, hole.first->z)) continue;
            taken[s] = 1;
            hole.next = nullptr;
            last->next = &hole;
            last = &hole;
            ++r.holes;
            r.net_area += hole.area;
            L.total_area += hole.area;
        }
    }
    // Chains of slots that never became a polygon belong to nobody: freed.
    for (size_t s = 0; s < L.chain.size(); ++s)
        if (L.chain[s] && L.polygons[s].first != L.chain[s]) free_chain(L.chain[s]);
    L.chain.clear();
    L.tail.clear();
    L.slots_live = false;
    return (int)L.regions.size();
}

const RegionPolygon* polygon_of(int i, int j)
{
    const SectionRegionList& L = g_list;
    if (i < 0 || i >= (int)L.regions.size() || j < 0 || j > L.regions[(size_t)i].holes) return nullptr;
    const RegionPolygon* p = L.regions[(size_t)i].polygons;
    for (int k = 0; k < j && p; ++k) p = p->next;
    return p;
}

// Collinearity of the two arc centres with the ellipse point at c: 0 when
// the arcs meet with a common tangent. o is the point's z.
double four_arc_residual(double A, double B, double c, double* o)
{
    *o = std::sqrt(std::max(B * B - c * c, 0.0)) * A / B;
    const double dz = (*o - A) + (c * c + (A - *o) * (A - *o)) / (2.0 * (A - *o));
    const double dy = (c - B) + (*o * *o + (B - c) * (B - c)) / (2.0 * (B - c));
    return dz * dy - c * *o;
}

} // namespace

void Solve_Four_Arc_Ellipse(double A, double B, double* c_out, double* o_out, double* rise_y, double* rise_z)
{
    double c = 0.0, o = 0.0;
    const bool valid = A > 0.0 && B > 0.0 && std::isfinite(A) && std::isfinite(B);
    if (valid) {
        if (std::fabs(A - B) <= 1e-12 * std::max(A, B)) {
            // A circle: every point is a meeting point; take the middle one.
            c = B * std::sqrt(0.5);
            o = A * std::sqrt(0.5);
        } else {
            // Secant steps on the residual from 0.8 B and 0.7 B, each new
            // trial replacing the point whose residual lies farther from its
            // own; the trials stay inside the quarter. Ends on a residual
            // within 1e-12 of A B, a step within 1e-12 of B, or 100 steps.
            const double lo = 1e-9 * B, hi = B * (1.0 - 1e-9), tol = 1e-12 * A * B;
            double c1 = 0.8 * B, c2 = 0.7 * B, o1, o2;
            double f1 = four_arc_residual(A, B, c1, &o1), f2 = four_arc_residual(A, B, c2, &o2);
            c = c2;
            o = o2;
            for (int step = 0; step < 100 && f1 != f2 && std::fabs(f2) > tol; ++step) {
                const double next = std::clamp((c2 * f1 - c1 * f2) / (f1 - f2), lo, hi);
                if (!std::isfinite(next)) break;
                const double moved = std::fabs(next - c);
                c = next;
                const double f = four_arc_residual(A, B, c, &o);
                if (std::fabs(f - f2) <= std::fabs(f - f1)) {
                    c1 = c;
                    f1 = f;
                } else {
                    c2 = c;
                    f2 = f;
                }
                if (std::fabs(f) <= tol || moved <= 1e-12 * B) break;
            }
        }
    }
    if (c_out) *c_out = c;
    if (o_out) *o_out = o;
    if (rise_y) *rise_y = valid ? B - c : 0.0;
    if (rise_z) *rise_z = valid ? A - o : 0.0;
}

SectionRegionList& Get_Section_Region_List() { return g_list; }

// ---- Building ----------------------------------------------------------------------

int PolyList_New(int n, int arc_mode)
{
    Region_Clear();
    g_list.arc_mode = arc_mode;
    g_list.current = 0;
    if (n < 0 || !make_slots(n)) return 0;
    return 1;
}

void PolyList_NextPolygon() { g_list.current = std::abs(g_list.current) + 1; }

void PolyList_AddPoint(double y, double z, double h)
{
    SectionRegionList& L = g_list;
    if (!L.slots_live || L.current < 1 || L.current > L.n_slots) return;
    append(L.current - 1, y, z, h);
}

void PolyList_ClosePolygon(int orientation)
{
    SectionRegionList& L = g_list;
    const int s = L.current;
    if (!L.slots_live || s < 1 || s > L.n_slots) return;
    const size_t i = (size_t)s - 1;
    RegionPoint* first = L.chain[i];
    if (!first) return;
    if (!append((int)i, first->y, first->z, first->h)) return;
    if (degenerate(first)) {
        free_chain(first);
        L.chain[i] = L.tail[i] = nullptr;
        L.current = -s;
        return;
    }
    int segs = 0;
    double area = chain_area(first, &segs);
    if ((orientation > 0 && area < 0.0) || (orientation < 0 && area > 0.0)) {
        first = reverse_chain(first);
        L.chain[i] = first;
        L.tail[i] = last_of(first);
        area = -area;
    }
    if (L.arc_mode == 0 || L.arc_mode == 1) segs += divide_arcs(first, L.arc_mode);
    L.polygons[i] = RegionPolygon{segs, area, first, nullptr};
    L.current = -s;
}

int PolyList_Finish()
{
    SectionRegionList& L = g_list;
    if (L.n_slots <= 0) return 0;
    bool first = true;
    for (const RegionPolygon& poly : L.polygons)
        for (const RegionPoint* p = poly.first; p; p = p->next) widen(L, p, first);
    return form_regions();
}

void Region_MakeCircle(double d, int arc_mode)
{
    Region_Clear();
    SectionRegionList& L = g_list;
    L.arc_mode = arc_mode;
    if (!make_slots(1)) return;
    const double r = d / 2.0;
    const int n = arc_mode == 1 ? 60 : arc_mode == 2 ? 2 : 24;
    const double alpha = 6.283185307 / n, h = arc_mode == 2 ? -r : 0.0;
    for (int i = 0; i < n; ++i) append(0, r * std::cos(i * alpha), r * std::sin(i * alpha), h);
    append(0, r, 0.0, h);
    const double area = 0.785398 * d * d;
    L.polygons[0] = RegionPolygon{n, area, L.chain[0], nullptr};
    L.chain.clear();
    L.tail.clear();
    L.slots_live = false;
    L.regions.push_back(SectionRegion{0, area, &L.polygons[0]});
    L.total_area = area;
    L.y_min = L.z_min = -r;
    L.y_max = L.z_max = r;
}

int SecModel_ToRegions(SecModel* model, int arc_mode)
{
    if (!model) return 0;
    Region_Clear();
    if (SecModel_ToSidePolygons(model, arc_mode) == 0) return 0;
    return Join_Side_Polygons_To_Regions(model, arc_mode);
}

// ---- Queries --------------------------------------------------------------------------

int Region_GetCount() { return (int)g_list.regions.size(); }

int Region_GetExtents(double* y_min, double* y_max, double* z_min, double* z_max)
{
    const SectionRegionList& L = g_list;
    if (L.regions.empty()) return 0;
    if (y_min) *y_min = L.y_min;
    if (y_max) *y_max = L.y_max;
    if (z_min) *z_min = L.z_min;
    if (z_max) *z_max = L.z_max;
    return 1;
}

int Region_GetHoleCount(int i)
{
    const SectionRegionList& L = g_list;
    return i >= 0 && i < (int)L.regions.size() ? L.regions[(size_t)i].holes : 0;
}

int Region_GetPolygonPointCount(int i, int j)
{
    const RegionPolygon* p = polygon_of(i, j);
    return p ? p->seg_count : 0;
}

int Region_GetPoint(int i, int j, int k, double* y, double* z, double* h)
{
    const RegionPolygon* poly = polygon_of(i, j);
    if (!poly || k < 0 || k >= poly->seg_count) return 0;
    const RegionPoint* p = poly->first;
    for (int n = 0; n < k && p; ++n) p = p->next;
    if (!p) return 0;
    if (y) *y = p->y;
    if (z) *z = p->z;
    if (h) *h = p->h;
    return 1;
}

void Region_Clear()
{
    SectionRegionList& L = g_list;
    if (L.slots_live) {
        for (RegionPoint* c : L.chain) free_chain(c);
    } else {
        for (RegionPolygon& poly : L.polygons) free_chain(poly.first);
    }
    L.chain.clear();
    L.tail.clear();
    L.polygons.clear();
    L.regions.clear();
    L.slots_live = false;
    L.n_slots = 0;
    L.total_area = 0.0;
}

int Region_WritePlot(FILE* doc, double x0, double y0, double x1, double y1)
{
    const SectionRegionList& L = g_list;
    const double w = L.y_max - L.y_min, h = L.z_max - L.z_min;
    if (!doc || L.regions.empty() || !(w > 0.0) || !(h > 0.0)) return 0;
    const double s = std::min((x1 - x0) / w, (y1 - y0) / h);
    static const int outer_fill[3] = {104, 156, 104}, hole_fill[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    PlotText p;
    p.line(" 4 2");
    std::vector<double> xs, ys;
    for (const SectionRegion& r : L.regions) {
        if (r.holes < 0) continue;
        const RegionPolygon* poly = r.polygons;
        for (int j = 0; j <= r.holes; ++j, poly = poly ? poly->next : nullptr) {
            const int m = poly ? poly->seg_count : 0;
            xs.clear();
            ys.clear();
            const RegionPoint* q = poly ? poly->first : nullptr;
            for (int k = 0; k < m && q; ++k, q = q->next) {
                xs.push_back(x0 + s * (L.y_max - q->y));
                ys.push_back(y0 + s * (L.z_max - q->z));
            }
            const int n = (int)xs.size();
            if (n < 1) {
                p.ints(" 18", &m, 1);
                p.line(" 61");
                p.ints(" 50", black, 3);
                p.line(" 60");
                continue;
            }
            p.polygon(j == 0 ? outer_fill : hole_fill, j == 0 ? " 20 33" : " 20  0", black, n, xs.data(),
                      ys.data());
            for (int k = 0; k < n; ++k) p.edge(xs[(size_t)k], ys[(size_t)k], xs[(size_t)(k + 1) % n], ys[(size_t)(k + 1) % n]);
        }
    }
    return KBZ_STDIO_FCT->fputs(p.text.c_str(), doc) >= 0 ? 0 : -1;
}

// ---- From a section model ------------------------------------------------------------

int SecModel_ToSidePolygons(SecModel* model, int arc_mode)
{
    if (!model) return 0;
    std::vector<char> added((size_t)model->n_elements + 1, 0);
    SecModel_Run_DWQB(model, added.data());
    DwqbSectionSummary summary;
    if (!Get_DWQB_Section_Summary(&summary)) return 0;
    const double yc = summary.values[24 - 2], zc = summary.values[25 - 2];  // rows 24, 25: centroid
    SectionRegionList& L = g_list;
    Region_Clear();
    L.arc_mode = arc_mode;
    if (!make_slots(2 * model->n_elements)) return 0;
    for (int i = 0; i < model->n_elements; ++i) {
        const DwqbOutlinePiece* pieces = added[(size_t)i] ? Get_DWQB_Line_Outline(i) : nullptr;
        if (!pieces) continue;
        for (int k = 0; k < DWQB_OUTLINE_PIECES; ++k) {
            const DwqbOutlinePiece& p = pieces[k];
            if (!(p.flags & DWQB_PIECE_PRESENT) || (p.flags & DWQB_PIECE_EMPTY)) continue;
            if (k == 0 || k == 5) continue;  // the spokes from the node centres
            const int slot = 2 * i + (k > 5 ? 1 : 0);
            const int seg = p.n_seg;
            int count = 1;
            double step = 0.0;
            if ((p.flags & DWQB_PIECE_CURVED) && seg >= 2) {
                if (k != 2 && k != 7) {
                    if (arc_mode == 0 || arc_mode == 2)
                        count = 2, step = 1.0;
                    else
                        count = seg, step = 2.0 / seg;
                } else if (arc_mode == 1) {
                    count = 2 * seg, step = 2.0 / (2 * seg);
                } else if (arc_mode == 2) {
                    count = 6, step = 1.0 / 3.0;
                } else {
                    count = seg, step = 2.0 / seg;
                }
            }
            for (int j = 0; j < count; ++j) {
                double y, z;
                Calc_Line_Point(-1.0 + j * step, &p, &y, &z);
                if (!append(slot, y - yc, z - zc, 0.0)) break;
                if (arc_mode == 2 && (j & 1)) L.tail[(size_t)slot]->marker = 1;
            }
        }
    }
    return L.n_slots;
}

namespace {

struct FanEntry {
    int side;       // 0: the node is the element's start, 1: its end
    double angle;
    int element;
};

// Direction from the node along the element (its chord, or the tangent of
// its arc at the node).
double direction_angle(const SecModel* m, const SecModelElement* e, bool from_start)
{
    const SecModelNode* a = m->nodes[from_start ? e->start : e->end];
    const SecModelNode* b = m->nodes[from_start ? e->end : e->start];
    double dy = b->y - a->y, dz = b->z - a->z;
    const double c = std::hypot(dy, dz);
    if (c > 0.0 && e->rise != 0.0) {
        // Seen from the end node the arc bulges to the other side.
        const double h = from_start ? e->rise : -e->rise;
        const double phi = 2.0 * std::atan(2.0 * h / c);  // tangent against the chord
        const double ca = std::cos(phi), sa = std::sin(phi);
        const double ty = dy * ca - dz * sa, tz = dy * sa + dz * ca;
        dy = ty, dz = tz;
    }
    return std::atan2(dz, dy);
}

int node_of_slot_end(const SecModel* m, int q)
{
    const SecModelElement* e = m->elements[q / 2];
    return (q % 2 == 0) ? e->end : e->start;
}

} // namespace

int Choose_Next_Side_Slot(const SecModel* model, int q)
{
    if (!model || q < 0 || q / 2 >= model->n_elements) return 0;
    const int node = node_of_slot_end(model, q);
    std::vector<FanEntry> fan;
    for (int i = 0; i < model->n_elements; ++i) {
        const SecModelElement* e = model->elements[i];
        if (e->start == node) fan.push_back({0, direction_angle(model, e, true), i});
        if (e->end == node) fan.push_back({1, direction_angle(model, e, false), i});
    }
    std::stable_sort(fan.begin(), fan.end(), [](const FanEntry& a, const FanEntry& b) { return a.angle < b.angle; });
    for (size_t k = 0; k < fan.size(); ++k)
        if (fan[k].element == q / 2) {
            const FanEntry& next = fan[(k + 1) % fan.size()];
            return 2 * next.element + next.side;
        }
    return 0;
}

SideSlotChooser Set_Side_Slot_Chooser(SideSlotChooser chooser)
{
    const SideSlotChooser old = g_chooser;
    g_chooser = chooser;
    return old;
}

int Join_Side_Polygons_To_Regions(SecModel* model, int arc_mode)
{
    SectionRegionList& L = g_list;
    if (!model || !L.slots_live) return 0;
    const SideSlotChooser choose = g_chooser ? g_chooser : Choose_Next_Side_Slot;
    const int n = L.n_slots;
    // 1. Join the side polylines at the nodes. A malformed fan could send
    // the walk round emptied slots for ever: the joins and choices of one
    // polygon are bounded by twice the number of side polylines.
    const int bound = 2 * n;
    for (int k = 0; k + 1 < n; ++k) {
        if (!L.chain[(size_t)k]) continue;
        int q = k, steps = 0;
        bool closed = false;
        while (!closed) {
            int next = choose(model, q);
            while (++steps <= bound && (next < 0 || next >= n || !L.chain[(size_t)next]))
                next = (next >= 0 && next < n) ? choose(model, next) : choose(model, 0);
            if (steps > bound) {
                std::printf("Join_Side_Polygons_To_Regions: Polygon %d nach %d Schritten ohne Schluss beendet\n", k,
                            bound);
                const RegionPoint* f = L.chain[(size_t)k];
                append(k, f->y, f->z, 0.0);
                break;
            }
            RegionPoint* E = L.tail[(size_t)k];
            RegionPoint* F = L.chain[(size_t)next];
            const double dy = E->y - F->y, dz = E->z - F->z;
            const bool meet = dy * dy + dz * dz < 1e-6;
            if (next == k) {
                if (!meet) append(k, F->y, F->z, 0.0);
                closed = true;
                break;
            }
            RegionPoint* rest = F;
            if (meet) {
                rest = F->next;
                delete F;
            }
            if (rest) {
                rest->prev = E;
                E->next = rest;
                L.tail[(size_t)k] = L.tail[(size_t)next];
            }
            L.chain[(size_t)next] = L.tail[(size_t)next] = nullptr;
            q = next;
        }
    }
    // 2. Points closer than 1e-5 to their predecessor dropped.
    for (size_t s = 0; s < (size_t)n; ++s) {
        for (RegionPoint* p = L.chain[s] ? L.chain[s]->next : nullptr; p;) {
            RegionPoint* next = p->next;
            const double dy = p->y - p->prev->y, dz = p->z - p->prev->z;
            if (dy * dy + dz * dz < 1e-10) {
                p->prev->next = next;
                if (next) next->prev = p->prev;
                else L.tail[s] = p->prev;
                delete p;
            }
            p = next;
        }
    }
    // 3. Extents.
    bool first = true;
    for (size_t s = 0; s < (size_t)n; ++s)
        for (const RegionPoint* p = L.chain[s]; p; p = p->next) widen(L, p, first);
    if (first) {
        for (RegionPoint* c : L.chain) free_chain(c);
        L.chain.clear();
        L.tail.clear();
        L.polygons.clear();
        L.slots_live = false;
        return 0;
    }
    // 4. ArcMode 2: the middle point of an arc becomes the arc height of its
    // predecessor (its signed distance to the left of the chord).
    if (arc_mode == 2)
        for (size_t s = 0; s < (size_t)n; ++s)
            for (RegionPoint* p = L.chain[s]; p;) {
                RegionPoint* next = p->next;
                if (p->marker && p->prev && next) {
                    RegionPoint* S = p->prev;
                    const double len = std::hypot(next->y - S->y, next->z - S->z);
                    S->h = len == 0.0 ? 0.0
                                      : ((p->z - S->z) * (next->y - S->y) - (p->y - S->y) * (next->z - S->z)) / len;
                    S->next = next;
                    next->prev = S;
                    delete p;
                }
                p = next;
            }
    // 5., 7. Polygons with their areas and segment counts.
    for (size_t s = 0; s < (size_t)n; ++s) {
        if (L.chain[s] && degenerate(L.chain[s])) {
            free_chain(L.chain[s]);
            L.chain[s] = L.tail[s] = nullptr;
        }
        if (!L.chain[s]) continue;
        int points = 0;
        for (const RegionPoint* p = L.chain[s]; p; p = p->next) ++points;
        L.polygons[s] = RegionPolygon{points - 1, chain_area(L.chain[s], nullptr), L.chain[s], nullptr};
    }
    // 6., 8. Regions; the slot table released.
    return form_regions();
}

void Get_Region_First_Point(int i, int j, double* y, double* z, double* h)
{
    const RegionPolygon* poly = polygon_of(i, j);
    if (!poly || poly->seg_count < 0 || !poly->first || !poly->first->next) return;
    if (y) *y = poly->first->y;
    if (z) *z = poly->first->z;
    if (h) *h = poly->first->h;
}

void Dump_Side_Polygons()
{
    const SectionRegionList& L = g_list;
    std::printf("---------------------------------------------------------\n");
    if (!L.slots_live) return;
    for (size_t k = 0; k < L.chain.size(); ++k) {
        if (!L.chain[k]) continue;
        std::printf("TMP POLY %d:\n", (int)k);
        int i = 0;
        for (const RegionPoint* p = L.chain[k]; p; p = p->next, ++i)
            std::printf("    (%2d) -> %7.3f %7.3f s=%f\n", i, p->y, p->z, p->h);
    }
}

// ---- Geometry --------------------------------------------------------------------------

int Is_Point_In_Polygon(const RegionPoint* chain, double y, double z)
{
    if (!chain) return 0;
    const double Y = std::trunc(1000.0 * y), Z = std::trunc(1000.0 * z), Zh = Z + 0.5;
    int count = 0;
    for (const RegionPoint* p = chain; p; p = p->next) {
        const RegionPoint* q = p->next ? p->next : chain;
        const double yk = std::trunc(1000.0 * p->y), zk = std::trunc(1000.0 * p->z);
        const double yn = std::trunc(1000.0 * q->y), zn = std::trunc(1000.0 * q->z);
        if (std::fabs(Y - yk) <= 1.0 && std::fabs(Z - zk) <= 1.0) return 0;
        if ((Zh > zk && Zh < zn) || (Zh < zk && Zh > zn)) {
            const double x = yk + (Zh - zk) / (zn - zk) * (yn - yk);
            if (Y > x) ++count;
        }
    }
    return count & 1;
}

double Calc_Circular_Segment_Area(double y1, double z1, double y2, double z2, double h)
{
    const double c2 = (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1);
    if (c2 < 1e-8) return 0.0;
    const double c = std::sqrt(c2), ah = std::fabs(h);
    const double sigma = h < 0.0 ? 1.0 : -1.0;
    if (std::fabs(c - 2.0 * ah) / c < 0.0001) return sigma * h * h * 1.570796327;
    if (ah == 0.0) return 0.0;
    const double R = (c2 / 4.0 + h * h) / (2.0 * ah);
    const double d = std::sqrt(std::max(R * R - c2 / 4.0, 0.0));
    const double beta = std::asin(std::min(c / (2.0 * R), 1.0));
    const double minor = R * R * beta - d * c / 2.0;
    return c - 2.0 * ah > 0.0 ? sigma * minor : sigma * (3.141592654 * R * R - minor);
}
