// Topology of the thin-walled model: the winged-edge links (the lines in
// angular order around every node), the connected parts, the outline walks
// that tell closed cells from open and outer outlines, the Euler check, a
// cycle basis of the closed cells from a spanning tree of the nodes, the cell
// buffer of a part and the visitors over its cells.
#include "steel/dwqb.h"
#include "steel/dwqbinc.h"

#include "base/memhelp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using dwqb_detail::Incidence;
const char* const kUnit = "dwqb";
constexpr double kTwoPi = 6.283185307179586;

double angle_key(const DwqbLine* l, const DwqbNode* n)
{
    const DwqbLineGeometry& g = l->geometry;
    double a = l->start_node == n ? g.chord_angle + g.half_angle : g.chord_angle + 3.141592653589793 - g.half_angle;
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

// Signed area swept from the origin along the line's polyline.
double swept_area(const DwqbLine* l)
{
    double s = 0.0;
    Walk_Geometry_Segments(
        &l->geometry, -1,
        [](double ya, double za, double yb, double zb, double, double, void* u) -> int {
            *static_cast<double*>(u) += (ya * zb - za * yb) * 0.5;
            return 1;
        },
        &s);
    return s;
}

} // namespace

int Compare_Line_Angle_At_Node(const DwqbLine* a, const DwqbLine* b)
{
    const DwqbNode* n = Get_DWQB_Model().angle_node;
    const double ka = angle_key(a, n), kb = angle_key(b, n);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

DwqbLine* _Next_Winged_Outline_Line(DwqbLine* L, uint32_t* flags)
{
    const uint32_t F = *flags;
    const uint32_t v = F & ~0xFu;
    const bool side_a = (F & DWQB_SIDE_A) != 0;
    const DwqbNode* node = side_a ? L->end_node : L->start_node;
    DwqbLine* q = nullptr;
    if (side_a && (F & DWQB_TURN_PREV))
        q = L->wing_end_prev;
    else if (side_a && (F & DWQB_TURN_NEXT))
        q = L->wing_end_next;
    else if (!side_a && (F & DWQB_TURN_PREV))
        q = L->wing_start_next;
    else if (!side_a && (F & DWQB_TURN_NEXT))
        q = L->wing_start_prev;
    else {
        std::printf("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", L->number, F);
        return nullptr;
    }
    // Turning bit of the other side: (A, 0x8) pairs with (B, 0x4).
    const uint32_t turn = F & (DWQB_TURN_NEXT | DWQB_TURN_PREV);
    const uint32_t other_turn = turn ^ (DWQB_TURN_NEXT | DWQB_TURN_PREV);
    if (!q) {   // free end: back along the other side of the line
        *flags = v | (side_a ? DWQB_SIDE_B : DWQB_SIDE_A) | other_turn;
        return L;
    }
    bool q_side_a;
    if (node && q->start_node == node)
        q_side_a = true;
    else if (node && q->end_node == node)
        q_side_a = false;
    else {
        std::printf("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", L->number, F);
        return nullptr;
    }
    *flags = v | (q_side_a ? DWQB_SIDE_A : DWQB_SIDE_B) | (q_side_a == side_a ? turn : other_turn);
    return q;
}

DwqbLine* _Winged_Edge_Outline(DwqbLine* L0, uint32_t F0)
{
    if (!L0)
        return nullptr;
    DwqbLine* L = L0;
    uint32_t F = F0;
    int n = 0;
    double S = 0.0;
    do {
        if (F & DWQB_SIDE_A) {
            if (L->cell_left)
                goto error;
            L->flags_left = F;
            L->cell_left = L0;
            n += (L->cell_right == L0 && (L->flags_right & 0x30) == (F & 0x30)) ? -1 : 1;
            S += swept_area(L);
        } else {
            if (!(F & DWQB_SIDE_B) || L->cell_right)
                goto error;
            L->flags_right = F;
            L->cell_right = L0;
            n += (L->cell_left == L0 && (L->flags_left & 0x30) == (F & 0x30)) ? -1 : 1;
            S -= swept_area(L);
        }
        L = _Next_Winged_Outline_Line(L, &F);
        if (!L)
            goto error;
    } while (L != L0 || F != F0);
    {
        const uint32_t mark = (n != 0 && S >= 0.0) ? DWQB_IN_CELL : DWQB_OPEN_OUTLINE;
        if (F0 & DWQB_SIDE_A)
            L0->flags_left |= mark;
        else
            L0->flags_right |= mark;
        return L0;
    }
error:
    std::printf("Fehler in _Winged_Edge_Outline: line %d\n", L0->number);
    return nullptr;
}

int _Winged_Edge_Structure()
{
    DwqbModel& m = Get_DWQB_Model();
    int n_lines = 0, n_nodes = 0, n_cells = 0, n_parts = 0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        l->wing_start_next = l->wing_start_prev = l->wing_end_prev = l->wing_end_next = nullptr;
        l->cell_left = l->cell_right = l->part_root = nullptr;
        l->flags_left = l->flags_right = 0;
        ++n_lines;
    }
    Incidence inc;
    if (!inc.build(m)) {
        // Without the wings every later step would work on a wrong topology.
        if (m.status == 0)
            m.status = DWQB_STATUS_NO_MEMORY;
        return -1;
    }
    // Wings: every line at a node, in angular order; a free end keeps none.
    for (DwqbNode* node = m.first_node; node; node = node->next) {
        ++n_nodes;
        const int k = inc.count(node);
        if (node->degree <= 1 || k < 2)
            continue;
        DwqbLine** at = inc.of(node);
        m.angle_node = node;
        std::stable_sort(at, at + k,
                         [](const DwqbLine* a, const DwqbLine* b) { return Compare_Line_Angle_At_Node(a, b) < 0; });
        m.angle_node = nullptr;
        for (int j = 0; j < k; ++j) {
            DwqbLine* l = at[j];
            DwqbLine* prev = at[j == 0 ? k - 1 : j - 1];
            DwqbLine* next = at[(j + 1) % k];
            if (l->start_node == node) {
                l->wing_start_prev = prev;
                l->wing_start_next = next;
            } else if (l->end_node == node) {
                l->wing_end_next = next;
                l->wing_end_prev = prev;
            } else
                std::printf("Fehler in _Winged_Edge_Structure: node %d, line %d\n", node->number, l->number);
        }
    }
    // Parts: the first line without a part is the root of the lines it
    // reaches (a walk over the node incidence, each line once).
    for (DwqbLine* root = m.first_line; root; root = root->next) {
        if (root->part_root)
            continue;
        ++n_parts;
        root->part_root = root;
        int top = 0;
        inc.stack[top++] = root;
        while (top > 0) {
            const DwqbLine* l = inc.stack[--top];
            for (const DwqbNode* n : {l->start_node, l->end_node}) {
                if (!n)
                    continue;
                DwqbLine** at = inc.of(n);
                for (int j = 0, k = inc.count(n); j < k; ++j)
                    if (!at[j]->part_root) {
                        at[j]->part_root = root;
                        inc.stack[top++] = at[j];
                    }
            }
        }
    }
    // Outlines: side A, then side B of every line not walked yet.
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        if (!l->cell_left && _Winged_Edge_Outline(l, DWQB_STARTED_A | DWQB_TURN_PREV | DWQB_SIDE_A) &&
            (l->flags_left & DWQB_IN_CELL))
            ++n_cells;
        if (!l->cell_right && _Winged_Edge_Outline(l, DWQB_STARTED_B | DWQB_TURN_NEXT | DWQB_SIDE_B) &&
            (l->flags_right & DWQB_IN_CELL))
            ++n_cells;
    }
    // Every side takes the class of its outline from the start side.
    const uint32_t cls = DWQB_IN_CELL | DWQB_OPEN_OUTLINE;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        for (int side = 0; side < 2; ++side) {
            DwqbLine* rep = side == 0 ? l->cell_left : l->cell_right;
            uint32_t& f = side == 0 ? l->flags_left : l->flags_right;
            if (!rep) {
                std::printf("_Winged_Edge_Structure: Line[%d,%s] nicht verknuepft.\n", l->number,
                            side == 0 ? "links" : "rechts");
                continue;
            }
            if (f & DWQB_STARTED_A)
                f = (f & ~cls) | (rep->flags_left & cls);
            else if (f & DWQB_STARTED_B)
                f = (f & ~cls) | (rep->flags_right & cls);
        }
    }
    const int d = n_nodes + n_cells - n_lines;
    if (d != n_parts)
        std::printf("_Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = %d + %d - %d - %d = %d != 0\n",
                    n_nodes, n_cells, n_lines, n_parts, d - n_parts);
    return d;
}

// ---- Cycle basis from a spanning tree ---------------------------------------------

namespace {

// Puts every segment list back on the free list; no cell is left.
void release_cells(DwqbCellLists& c)
{
    for (int k = 0; k <= c.last_cell && k < c.cap_heads; ++k) {
        DwqbCellSegment* s = c.heads[k];
        while (s) {
            DwqbCellSegment* next = s->next;
            s->next = c.free_segments;
            c.free_segments = s;
            s = next;
        }
        c.heads[k] = nullptr;
    }
    c.last_cell = -1;
    c.cursor = nullptr;
}

// Grows an int list (and its line list when given) to hold one more entry.
template <class T>
bool grow(T*& items, int32_t n, int32_t& cap, DwqbLine*** lines = nullptr)
{
    if (n < cap)
        return true;
    const int32_t c = cap < 8 ? 8 : cap * 2;
    T* grown = static_cast<T*>(Mem_Realloc(kUnit, __LINE__, "null", items, int(sizeof(T)) * c));
    if (!grown)
        return false;
    items = grown;
    if (lines) {
        auto* gl = static_cast<DwqbLine**>(Mem_Realloc(kUnit, __LINE__, "null", *lines, int(sizeof(DwqbLine*)) * c));
        if (!gl)
            return false;   // the int list is larger now; cap stays, so the next try grows both again
        *lines = gl;
    }
    cap = c;
    return true;
}

bool add_link(DwqbSpanRecord& r, int32_t to, DwqbLine* line)
{
    if (!grow(r.links, r.n_links, r.cap_links, &r.link_lines))
        return false;
    r.links[r.n_links] = to;
    r.link_lines[r.n_links++] = line;
    return true;
}

bool add_child(DwqbSpanRecord& r, int32_t child)
{
    if (!grow(r.children, r.n_children, r.cap_children))
        return false;
    r.children[r.n_children++] = child;
    return true;
}

// Appends a segment to cell k; false when memory fails.
bool add_segment(DwqbCellLists& c, int k, DwqbNode* from, DwqbNode* to, DwqbLine* line, DwqbCellSegment*& tail)
{
    DwqbCellSegment* s = c.free_segments;
    if (s)
        c.free_segments = s->next;
    else if (!(s = static_cast<DwqbCellSegment*>(Mem_Malloc(kUnit, __LINE__, "null", int(sizeof *s)))))
        return false;
    *s = DwqbCellSegment{from, to, line, tail, nullptr};
    if (tail)
        tail->next = s;
    else
        c.heads[k] = s;
    tail = s;
    return true;
}

// The cell closed by `line` from record k to record q (its node u): the
// closing line u -> k, the tree path from k up to the first common record,
// down to the record of q's last link p4 and over that link back to u (so a
// second cell closing at the same node lies beside the first one, not around
// it). Written in walking order, every segment in its walking direction.
bool make_cell(DwqbCellLists& c, int k, int q, DwqbLine* line, int p4, DwqbLine* p4_line, int* stamp)
{
    DwqbSpanRecord* sp = c.span;
    const int cell = c.last_cell + 1;
    if (!grow(c.heads, cell, c.cap_heads))
        return false;
    c.heads[cell] = nullptr;
    c.last_cell = cell;
    for (int x = k; x >= 0; x = sp[x].parent)
        stamp[x] = cell + 1;
    // From p4 up to the first ancestor of k; a path through q itself would
    // pass u twice: then the tree path from q serves.
    int top = -1;
    if (p4 >= 0 && !(stamp[q] == cell + 1)) {
        for (int x = p4; x >= 0; x = sp[x].parent) {
            if (x == q) {
                p4 = -1;
                break;
            }
            if (stamp[x] == cell + 1) {
                top = x;
                break;
            }
        }
    } else
        p4 = -1;
    int down_from = p4;   // the lower end of the descending path
    if (p4 < 0) {
        down_from = q;
        for (top = q; stamp[top] != cell + 1; top = sp[top].parent) {
        }
    }
    DwqbCellSegment* tail = nullptr;
    DwqbNode* u = sp[q].node;
    if (!add_segment(c, cell, u, sp[k].node, line, tail))
        return false;
    for (int x = k; x != top; x = sp[x].parent)
        if (!add_segment(c, cell, sp[x].node, sp[sp[x].parent].node, sp[x].link_lines[0], tail))
            return false;
    // top down to down_from: the path up from down_from, walked backwards.
    DwqbCellSegment* mark = tail;
    for (int x = down_from; x != top; x = sp[x].parent) {
        // Insert after mark, so the segments come out top first.
        DwqbCellSegment* before = mark ? mark->next : nullptr;
        DwqbCellSegment* s = c.free_segments;
        if (s)
            c.free_segments = s->next;
        else if (!(s = static_cast<DwqbCellSegment*>(Mem_Malloc(kUnit, __LINE__, "null", int(sizeof *s)))))
            return false;
        *s = DwqbCellSegment{sp[sp[x].parent].node, sp[x].node, sp[x].link_lines[0], mark, before};
        mark->next = s;
        if (before)
            before->prev = s;
        else
            tail = s;
    }
    if (p4 >= 0 && !add_segment(c, cell, sp[p4].node, u, p4_line, tail))
        return false;
    return true;
}

} // namespace

void Find_DWQB_Cells()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbCellLists& c = m.cell_lists;
    int32_t& result = m.section.values.n_cells;
    release_cells(c);
    c.n_span = 0;
    for (DwqbLine* l = m.first_line; l; l = l->next)
        l->mark = 0;
    Incidence inc;
    if (!inc.build(m)) {
        result = -2;
        return;
    }
    const int N = inc.n_nodes;
    if (N == 0) {
        result = 0;
        return;
    }
    if (c.cap_span < N) {
        auto* grown = static_cast<DwqbSpanRecord*>(
            Mem_Realloc(kUnit, __LINE__, "null", c.span, int(sizeof(DwqbSpanRecord)) * N));
        if (!grown) {
            result = -2;
            return;
        }
        std::memset(grown + c.cap_span, 0, sizeof(DwqbSpanRecord) * size_t(N - c.cap_span));
        c.span = grown;
        c.cap_span = N;
    }
    for (int i = 0; i < N; ++i) {
        DwqbSpanRecord& r = c.span[i];
        r.node = nullptr;
        r.parent = -1;
        r.n_links = r.n_children = 0;
        r.cut = 0;
    }
    // Record of each node (by its index), and the stamps of the ancestor walks.
    int* rec = static_cast<int*>(Mem_Calloc(kUnit, __LINE__, "null", 2 * N, int(sizeof(int))));
    if (!rec) {
        result = -2;
        return;
    }
    int* stamp = rec + N;
    for (int i = 0; i < N; ++i)
        rec[i] = -1;
    DwqbSpanRecord* sp = c.span;
    sp[0].node = m.first_node;
    rec[m.first_node->mark] = 0;
    int used = 1;
    bool ok = true;
    for (int k = 0; k < N && ok; ++k) {
        if (!sp[k].node) {
            result = -1;
            Mem_Free(kUnit, __LINE__, "null", rec);
            release_cells(c);
            return;
        }
        DwqbNode* node = sp[k].node;
        DwqbLine** at = inc.of(node);
        for (int j = 0, n = inc.count(node); j < n && ok; ++j) {
            DwqbLine* l = at[j];
            if (l->mark)
                continue;
            l->mark = 1;
            DwqbNode* u = l->start_node == node ? l->end_node : l->start_node;
            if (!u)
                continue;   // a line without its other node joins nothing
            int q = rec[u->mark];
            if (q < 0) {
                q = used++;
                rec[u->mark] = q;
                sp[q].node = u;
                sp[q].parent = k;
                ok = add_link(sp[q], k, l) && add_child(sp[k], q);
            } else {
                const int p4 = sp[q].n_links > 0 ? sp[q].links[sp[q].n_links - 1] : -1;
                DwqbLine* p4_line = sp[q].n_links > 0 ? sp[q].link_lines[sp[q].n_links - 1] : nullptr;
                ok = add_link(sp[q], k, l) && make_cell(c, k, q, l, p4, p4_line, stamp) && add_child(sp[k], q);
            }
        }
    }
    Mem_Free(kUnit, __LINE__, "null", rec);
    c.n_span = used;
    if (!ok) {
        release_cells(c);
        result = -2;
        return;
    }
    result = c.last_cell + 1;
}

DwqbLine* Next_DWQB_Cell_Line(double* sign)
{
    DwqbCellLists& c = Get_DWQB_Model().cell_lists;
    if (c.select < 0) {
        DwqbCellSegment* s = c.cursor;
        if (!s)
            return nullptr;
        c.cursor = s->next;
        if (sign)
            *sign = s->line && s->from == s->line->start_node ? 1.0 : -1.0;
        return s->line;
    }
    const DwqbCellSegment* head = c.select <= c.last_cell ? c.heads[c.select] : nullptr;
    if (!head) {
        c.cursor = nullptr;
        return nullptr;
    }
    while (DwqbCellSegment* s = c.cursor) {
        c.cursor = s->next;
        for (const DwqbCellSegment* t = head; t; t = t->next)
            if (t->line == s->line) {
                if (sign)
                    *sign = s->from == t->from ? 1.0 : -1.0;
                return s->line;
            }
    }
    return nullptr;
}

DwqbNode* Next_DWQB_Flow_Start(DwqbLine** line)
{
    DwqbModel& m = Get_DWQB_Model();
    if (line)
        *line = nullptr;
    for (DwqbNode* n = m.first_node; n; n = n->next)
        if (n->mark == 1)
            return n;
    DwqbCellLists& c = m.cell_lists;
    for (int i = 0; i < c.n_span; ++i) {
        DwqbSpanRecord& r = c.span[i];
        if (r.cut > 1 && r.cut - 1 < r.n_links) {
            if (line)
                *line = r.link_lines[r.cut - 1];
            --r.cut;
            return r.node;
        }
    }
    return nullptr;
}

// ---- Cell buffer and cell visitors --------------------------------------------------

int REALLOC_DWQB_CELLS_BUFFER(DwqbLine* cell_line, uint32_t side_flags, void*)
{
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    const int32_t n1 = b.n + 1;
    if (n1 > b.capacity || !b.block) {
        const int32_t cap = b.n + 11;
        const long long bytes = (long long)cap * sizeof(DwqbCell) + ((long long)cap * cap + 3LL * cap) * 8;
        void* grown = bytes <= 0x7fffffff ? Mem_Realloc(kUnit, __LINE__, "null", b.block, int(bytes)) : nullptr;
        if (!grown) {
            std::printf("REALLOC_DWQB_CELLS_BUFFER: ncells = %d, Speicherfehler !!!\n", n1);
            return 0;
        }
        b.block = grown;
        b.capacity = cap;
    }
    b.n = n1;
    b.cells = static_cast<DwqbCell*>(b.block);
    b.matrix = reinterpret_cast<double*>(b.cells + b.n);
    b.rhs = b.matrix + b.n * b.n;
    b.n_clear = b.n * b.n + 3 * b.n;
    b.cells[b.n - 1] = DwqbCell{cell_line, side_flags};
    return 1;
}

int Visit_DWQB_Cell(DwqbPart** children, int n_children, DwqbLine* cell_line, uint32_t side_flags,
                    const DwqbCellVisitor* v)
{
    if (!v)
        return 0;
    if (v->before && !v->before(cell_line, side_flags, v->user))
        return 0;
    // A line can represent a cell on each side: the side bits 0x30 tell them apart.
    const uint32_t started = side_flags & 0x30;
    for (int i = 0; children && i < n_children; ++i) {
        const DwqbPart* ch = children[i];
        DwqbLine* p = ch && ch->kind != DWQB_PART_GROUP ? ch->line : nullptr;
        if (!p)
            continue;
        if (p->cell_left == cell_line && (p->flags_left & DWQB_IN_CELL) && (p->flags_left & 0x30) == started &&
            v->line_side && !v->line_side(p, cell_line, p->flags_left, v->user2))
            return 0;
        if (p->cell_right == cell_line && (p->flags_right & DWQB_IN_CELL) && (p->flags_right & 0x30) == started &&
            v->line_side && !v->line_side(p, cell_line, p->flags_right, v->user2))
            return 0;
    }
    if (v->after && !v->after(cell_line, side_flags, v->user))
        return 0;
    return 1;
}

int Visit_DWQB_Part_Cells(const DwqbPart* part, const DwqbCellVisitor* v)
{
    if (!part || part->kind != DWQB_PART_GROUP || !part->children)
        return 1;
    for (int i = 0; i < part->n_children; ++i) {
        const DwqbPart* ch = part->children[i];
        DwqbLine* L = ch && ch->kind != DWQB_PART_GROUP ? ch->line : nullptr;
        if (!L)
            continue;
        const bool a = L->cell_left == L && (L->flags_left & DWQB_IN_CELL);
        const bool b = L->cell_right == L && (L->flags_right & DWQB_IN_CELL);
        if (a) {
            if (!Visit_DWQB_Cell(part->children, part->n_children, L, L->flags_left, v))
                return 0;
            if (b && ((L->flags_left ^ L->flags_right) & 0x30) &&
                !Visit_DWQB_Cell(part->children, part->n_children, L, L->flags_right, v))
                return 0;
        } else if (b && !Visit_DWQB_Cell(part->children, part->n_children, L, L->flags_right, v))
            return 0;
    }
    return 1;
}

void Release_DWQB_Cells()
{
    DwqbCellLists& c = Get_DWQB_Model().cell_lists;
    release_cells(c);
    c.n_span = 0;
    c.select = -1;
}
