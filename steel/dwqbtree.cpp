// The part tree of the thin-walled model's outline analysis: its layout in
// one growable block with the line-item table, the ordering of every part's
// lines into chains from free ends or cuts of closed loops (shear groups),
// the walks over the tree, the bottom-up sums of the values block, the cell
// equations of the closed cells and the small line-item callbacks.
#include "steel/dwqb.h"

#include "base/memhelp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char* const kUnit = "dwqb";

// Next line at node x after line l in the winged-edge order (null at a free end).
DwqbLine* wing_next(const DwqbLine* l, const DwqbNode* x)
{
    // The start end is tested first, so a line that has x at both ends continues along its start
    // wing. A line that does not touch x gives null, which ends the walk like a free end does.
    return l->start_node == x ? l->wing_start_next : l->end_node == x ? l->wing_end_next : nullptr;
}

// A missing node reads as 0, a node with nothing left to order, so insert refuses such a line
// instead of dereferencing null.
int mark_of(const DwqbNode* n) { return n ? n->mark : 0; }

// The ordering of one part's lines into line items.
struct Orderer {
    DwqbPart* part;
    DwqbLineResult* blocks;    // the part's line result blocks (child order)
    int n_blocks;
    int room;                  // items the table still has for this part
    // Upper bound for the walks round a node: a wing chain that never leads back to its first line
    // still ends after this many steps.
    int n_lines_total;
    std::vector<int> heap;     // child indexes of possible free-end starts (min first)
    std::vector<DwqbLine*> two_sided;   // lines of the model with two closed sides

    // The blocks of a part lie side by side, so the pointer difference is the child index. It
    // needs a non-null result; a line of another part gives a value outside 0..n_blocks-1, which
    // mine() sorts out.
    int index_of(const DwqbLine* l) const { return int(static_cast<DwqbLineResult*>(l->result) - blocks); }
    bool mine(const DwqbLine* l) const
    {
        if (!l || !l->result)
            return false;
        const int i = index_of(l);
        return i >= 0 && i < n_blocks;
    }
    // The item pointer doubles as the "already ordered" flag: insert sets it, and the zeroed block
    // starts it as null.
    bool unassigned(const DwqbLine* l) const { return mine(l) && !l->result->item; }

    void push(int i)
    {
        heap.push_back(i);
        std::push_heap(heap.begin(), heap.end(), std::greater<int>());
    }
    // Every unassigned line at node x becomes a candidate.
    void push_lines_at(const DwqbNode* x, DwqbLine* from)
    {
        DwqbLine* l = from;
        for (int steps = 0; l && steps <= n_lines_total; ++steps) {
            // The same index may enter the heap several times, and a queued line may be placed by
            // a running chain meanwhile. Nothing is removed here; free_end drops such entries when
            // they surface.
            if (unassigned(l))
                push(index_of(l));
            l = wing_next(l, x);
            if (l == from)
                break;
        }
    }
    // The first unassigned line at x in child order.
    DwqbLine* first_at(const DwqbNode* x, DwqbLine* from) const
    {
        DwqbLine* best = nullptr;
        DwqbLine* l = from;
        for (int steps = 0; l && steps <= n_lines_total; ++steps) {
            if (unassigned(l) && (!best || index_of(l) < index_of(best)))
                best = l;
            l = wing_next(l, x);
            if (l == from)
                break;
        }
        return best;
    }

    // Inserts line M entered at node N; the exit node, or null after the
    // message when it cannot be inserted.
    bool insert(DwqbLine* M, DwqbNode* N, uint32_t bits, DwqbNode** exit)
    {
        // A node's mark counts its lines still to be ordered, so both ends need at least 1. The
        // test comes before the first change, so a refused line leaves the marks and the item
        // table as they were.
        if (part->n_lines >= room || mark_of(M->start_node) < 1 || mark_of(M->end_node) < 1) {
            std::printf("_Init_Result_Buffer: Linie %d kann nicht in Schub-Gruppe eingefuegt werden\n", M->number);
            return false;
        }
        --M->start_node->mark;
        --M->end_node->mark;
        DwqbLineItem& item = part->lines[part->n_lines++];
        item.line = M;
        // Entering at the end node means the chain runs against the line's own direction, and it
        // leaves through the start node.
        if (N == M->end_node) {
            item.flags = bits | DWQB_ITEM_BACKWARD;
            *exit = M->start_node;
        } else {
            item.flags = bits | DWQB_ITEM_FORWARD;
            *exit = M->end_node;
        }
        // Set before the walks below so that M no longer counts as unassigned and does not queue
        // itself. The pointer stays valid because the item table reached its full size before the
        // ordering began.
        M->result->item = &item;
        // A node left with one unordered line has become a free end for that line. With three
        // lines at a node, placing the second brings the mark from 3 to 1 and the third line
        // becomes a candidate.
        for (DwqbNode* x : {M->start_node, M->end_node})
            if (x->mark == 1)
                push_lines_at(x, M);
        return true;
    }

    // First free end in child order: the line and its entry node.
    bool free_end(DwqbLine** M, DwqbNode** N)
    {
        while (!heap.empty()) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<int>());
            const int i = heap.back();
            heap.pop_back();
            DwqbLine* l = blocks[i].line;
            if (blocks[i].item || !l)
                continue;
            // The marks are read again here because they may have dropped since the line was
            // queued. If both ends qualify, the start node is the entry.
            if (mark_of(l->start_node) == 1 || mark_of(l->end_node) == 1) {
                *M = l;
                *N = mark_of(l->start_node) == 1 ? l->start_node : l->end_node;
                return true;
            }
        }
        return false;
    }

    // A side counts as closed when it has both a cell reference and the DWQB_IN_CELL bit; a
    // reference alone is not enough.
    static bool closed(DwqbLine* cell, uint32_t flags) { return cell && (flags & DWQB_IN_CELL); }

    // Score of a chain start on line M (smaller first).
    long score(const DwqbLine* M) const
    {
        // A cell is identified by its reference line together with the 0x30 bits of the side
        // flags, because two cells may share the same reference line.
        struct Cell {
            const DwqbLine* ref;
            uint32_t bits;
        } own[2];
        int n_own = 0;
        if (closed(M->cell_left, M->flags_left))
            own[n_own++] = {M->cell_left, M->flags_left & 0x30};
        if (closed(M->cell_right, M->flags_right))
            own[n_own++] = {M->cell_right, M->flags_right & 0x30};
        // Larger than any score a line with a closed side reaches in practice, where at most two
        // surcharges of 1000000 apply, so lines without a cell are cut last.
        if (n_own == 0)
            return 10000001;
        std::vector<Cell> others;
        // The list covers the whole model, so neighbour cells are found across walls that belong
        // to other parts too.
        for (const DwqbLine* t : two_sided) {
            const Cell a{t->cell_left, t->flags_left & 0x30}, b{t->cell_right, t->flags_right & 0x30};
            for (int k = 0; k < n_own; ++k)
                for (int side = 0; side < 2; ++side) {
                    const Cell& mine_side = side == 0 ? a : b;
                    const Cell& other = side == 0 ? b : a;
                    if (mine_side.ref != own[k].ref || mine_side.bits != own[k].bits)
                        continue;
                    // A wall with the same cell on both sides leads to no neighbour.
                    if (other.ref == own[k].ref && other.bits == own[k].bits)
                        continue;
                    bool seen = false;
                    for (const Cell& o : others)
                        seen = seen || (o.ref == other.ref && o.bits == other.bits);
                    if (!seen)
                        others.push_back(other);
                }
        }
        // Few cells give a low score. Take two cells that border just each other: an outer wall
        // has one own cell and one neighbour, 10 * (1 + 1) + 1 = 21. The wall between them has two
        // own cells, each also the other's neighbour, 10 * (2 + 2) + 1 = 41. The outer wall is
        // therefore cut first.
        long sigma = 10L * (n_own + long(others.size())) + 1;
        // A cell that a chain of this part already borders comes later.
        for (int k = 0; k < n_own; ++k)
            for (int i = 0; i < part->n_lines; ++i) {
                const DwqbLine* l = part->lines[i].line;
                if ((closed(l->cell_left, l->flags_left) && l->cell_left == own[k].ref) ||
                    (closed(l->cell_right, l->flags_right) && l->cell_right == own[k].ref)) {
                    // Added at most once per own cell because of the break: 21 becomes 1000021,
                    // which puts the line behind starts on cells not yet touched.
                    sigma += 1000000;
                    break;
                }
            }
        return sigma;
    }

    // The best-scored start among the unassigned lines.
    bool best_start(DwqbLine** M, DwqbNode** N)
    {
        long best = 0;
        *M = nullptr;
        for (int i = 0; i < n_blocks; ++i) {
            DwqbLine* l = blocks[i].line;
            if (!l || blocks[i].item)
                continue;
            long sigma = -1;
            for (DwqbNode* x : {l->start_node, l->end_node}) {
                if (mark_of(x) <= 0)
                    continue;
                // The score is costly and the same for both ends, so it is worked out once per
                // line, and not at all if neither end has an open node.
                if (sigma < 0)
                    sigma = score(l);
                // Equal scores go to the node with the smaller mark. On a full tie the earlier
                // candidate stays, which keeps the result dependent on child order alone.
                if (!*M || sigma < best || (sigma == best && x->mark < (*N)->mark)) {
                    *M = l;
                    *N = x;
                    best = sigma;
                }
            }
        }
        return *M != nullptr;
    }

    // False when a line could not be inserted (building stops).
    bool run()
    {
        // Seeds the heap with the lines that have a free end from the beginning; further ones are
        // queued by insert as marks fall. The break avoids queuing a line twice when both its ends
        // are free.
        for (int i = 0; i < n_blocks; ++i)
            for (const DwqbNode* x : {blocks[i].line->start_node, blocks[i].line->end_node})
                if (mark_of(x) == 1) {
                    push(i);
                    break;
                }
        for (;;) {
            DwqbLine* M;
            DwqbNode* N;
            uint32_t bits = DWQB_ITEM_FREE_START;
            if (!free_end(&M, &N)) {
                // Reached when no free end is left, so the remaining lines hang together in closed
                // loops and one of them has to be cut. If no start is found either, the part is
                // finished.
                if (!best_start(&M, &N))
                    return true;
                // More than one open line at the entry node means that a loop is really cut there;
                // otherwise the start is an ordinary free end.
                bits = N->mark > 1 ? DWQB_ITEM_CUT_START : DWQB_ITEM_FREE_START;
            }
            DwqbNode* X;
            if (!insert(M, N, bits, &X))
                return false;
            for (;;) {
                // The chain goes on only if exactly one line is left at its exit node. At a node
                // of three lines the first chain arrives, finds mark 2 and stops; the second finds
                // mark 1 and continues into the third line. So the lines running into a branch
                // stand in the table before the one leaving it.
                DwqbLine* next = X->mark == 1 ? first_at(X, M) : nullptr;
                if (!next)
                    break;
                // Start bits belong to the first item of a chain alone, hence 0 here. X is passed
                // as the entry node and then overwritten with the new exit node.
                if (!insert(next, X, 0, &X))
                    return false;
                M = next;
            }
            // A chain of a single line carries both its start bit and DWQB_ITEM_LAST.
            part->lines[part->n_lines - 1].flags |= DWQB_ITEM_LAST;
        }
    }
};

} // namespace

// Rebuilds the tree from the model's line list. The part roots, the cell sides and the node marks
// must be set beforehand; the ordering counts the node marks down and does not restore them.
// Returns 0 or DWQB_STATUS_NO_MEMORY, and in the latter case no tree is left. An ordering that
// stops early still returns 0 and shows in the printed counts.
int _Init_Result_Buffer()
{
    DwqbModel& m = Get_DWQB_Model();
    DwqbResultBuffer& rb = m.result;
    // Cleared first because growing the block may move it; after an early return nothing points
    // into the old layout.
    rb.root = rb.all_lines = nullptr;
    int L = 0, P = 0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        l->result = nullptr;   // no line keeps a block of an earlier layout
        ++L;
        if (l->part_root == l)
            ++P;
    }
    // One block holds, in this order, the root, the all-lines group, P parts, L line blocks, P
    // part references and L line references. For P = 2 and L = 5 that is 4 DwqbPart, 5
    // DwqbLineResult and 7 pointers. The sum is 64 bits wide because the allocator takes an int.
    const long long bytes = (2LL + P) * long(sizeof(DwqbPart)) + (long long)L * long(sizeof(DwqbLineResult)) +
                            (long long)(P + L) * long(sizeof(DwqbPart*));
    bool ok = bytes <= 0x7fffffff;
    if (ok && rb.capacity < bytes) {
        // The new address goes through a local so that the block pointer and its capacity change
        // together, and only on success. The buffers never shrink here.
        void* grown = Mem_Realloc(kUnit, __LINE__, "null", rb.block, int(bytes));
        if (grown) {
            rb.block = grown;
            rb.capacity = int(bytes);
        } else
            ok = false;
    }
    if (ok && rb.item_capacity < L) {
        void* grown = Mem_Realloc(kUnit, __LINE__, "null", rb.items, int(sizeof(DwqbLineItem)) * L);
        if (grown) {
            rb.items = static_cast<DwqbLineItem*>(grown);
            rb.item_capacity = L;
        } else
            ok = false;
    }
    // Lines grouped by part in list order: part index of each line.
    std::vector<int> part_of, saved_marks, first_block;
    if (ok) {
        try {
            // Reserved up front so that the push_back calls below need no further memory while
            // line marks are temporarily overwritten.
            part_of.reserve(size_t(L));
            saved_marks.reserve(size_t(L));
            first_block.assign(size_t(P) + 1, 0);
        } catch (...) {
            ok = false;
        }
    }
    if (!ok) {
        // Without a tree the later steps would report an incomplete section.
        if (m.status == 0)
            m.status = DWQB_STATUS_NO_MEMORY;
        return DWQB_STATUS_NO_MEMORY;
    }
    char* base = static_cast<char*>(rb.block);
    // The code below relies on the zeros: child counters are incremented from 0 and a null item
    // means "not yet ordered".
    std::memset(base, 0, size_t(bytes));
    if (L > 0)
        std::memset(rb.items, 0, sizeof(DwqbLineItem) * size_t(L));
    DwqbPart* root = reinterpret_cast<DwqbPart*>(base);
    DwqbPart* all = root + 1;
    DwqbPart* parts = root + 2;
    DwqbLineResult* blocks = reinterpret_cast<DwqbLineResult*>(parts + P);
    DwqbPart** prefs = reinterpret_cast<DwqbPart**>(blocks + L);
    DwqbPart** lrefs = prefs + P;
    root->kind = DWQB_PART_GROUP;
    root->children = prefs;
    all->kind = DWQB_PART_GROUP;
    // The all-lines group and the parts share one reference array. Each part's children are a
    // slice of it, so filling the parts also fills this list.
    all->children = lrefs;
    rb.root = root;
    rb.all_lines = all;

    // Number the parts through their root lines (marks restored below).
    int p = 0;
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        saved_marks.push_back(l->mark);
        if (l->part_root == l)
            l->mark = p++;
    }
    for (DwqbLine* l = m.first_line; l; l = l->next) {
        // A line belongs to a part only if its root is its own root, since just those lines had
        // their mark replaced by a part number. Other lines get -1 and receive no result block.
        const int i = l->part_root && l->part_root->part_root == l->part_root ? l->part_root->mark : -1;
        part_of.push_back(i);
        if (i >= 0)
            ++first_block[size_t(i) + 1];
    }
    // Turns the counts into start positions. Parts with 3 and 2 lines give {0, 3, 2}, then {0, 3,
    // 5}: part 1 starts at block 3, and the last entry is the number of lines placed.
    for (int i = 0; i < P; ++i)
        first_block[size_t(i) + 1] += first_block[size_t(i)];
    {
        int j = 0;
        for (DwqbLine* l = m.first_line; l; l = l->next)
            l->mark = saved_marks[size_t(j++)];
    }
    // Result blocks part after part, each part's lines in list order.
    std::vector<int> fill(first_block.begin(), first_block.end() - 1);
    int lines_placed = 0;
    {
        int j = 0;
        for (DwqbLine* l = m.first_line; l; l = l->next, ++j) {
            const int i = part_of[size_t(j)];
            if (i < 0)
                continue;
            // The cursors in fill move on, while first_block keeps the starts that are needed
            // again for the parts' slices.
            DwqbLineResult* b = &blocks[fill[size_t(i)]++];
            b->kind = l->kind == DWQB_NO_OUTLINE ? DWQB_PART_LINE_NO_OUTLINE : DWQB_PART_LINE;
            b->n_children = 1;
            b->line = l;
            l->result = b;
            ++lines_placed;
        }
    }
    int items_made = 0, parts_made = 0;
    bool building = true;
    for (int i = 0; i < P; ++i) {
        DwqbPart* part = &parts[i];
        root->children[root->n_children++] = part;
        ++parts_made;
        part->kind = DWQB_PART_GROUP;
        part->children = lrefs + first_block[size_t(i)];
        const int n = first_block[size_t(i) + 1] - first_block[size_t(i)];
        for (int k = 0; k < n; ++k)
            part->children[part->n_children++] = &blocks[first_block[size_t(i)] + k];
        part->n_lines = 0;
        part->lines = rb.items + items_made;
        // After a failed insertion the remaining parts still get their children but no line items.
        if (building) {
            try {
                // The room passed on is what earlier parts left of the L items, so the parts
                // together cannot run past the table.
                Orderer o{part, &blocks[first_block[size_t(i)]], n, L - items_made, L, {}, {}};
                for (DwqbLine* l = m.first_line; l; l = l->next)
                    if (Orderer::closed(l->cell_left, l->flags_left) && Orderer::closed(l->cell_right, l->flags_right))
                        o.two_sided.push_back(l);
                building = o.run();
            } catch (...) {
                // Work lists of the ordering could not grow: no tree.
                for (DwqbLine* l = m.first_line; l; l = l->next)
                    l->result = nullptr;
                rb.root = rb.all_lines = nullptr;
                if (m.status == 0)
                    m.status = DWQB_STATUS_NO_MEMORY;
                return DWQB_STATUS_NO_MEMORY;
            }
        }
        items_made += part->n_lines;
    }
    all->n_children = lines_placed;
    all->n_lines = items_made;
    all->lines = rb.items;
    // Placed lines fall short of L when a line has no valid root, ordered items also when an
    // insertion was refused.
    if (parts_made != P || lines_placed != L || items_made != L)
        std::printf("_Init_Result_Buffer: (%d Teile, %d Linien, %d Schub-Linien) != (%d Teile, %d Linien, %d "
                    "Schub-Linien)\n",
                    parts_made, lines_placed, items_made, P, L, L);
    return 0;
}

// ---- Walks and sums -------------------------------------------------------------

namespace {

// Runs part_before, the children, the line items and part_after, skipping callbacks that are null.
// A callback returning 0 ends the walk at once, so part_after is then not called.
int walk_part(DwqbPart* part, const DwqbPartVisitor* v)
{
    if (v->part_before && !v->part_before(part, v->part_user))
        return 0;
    for (int i = 0; i < part->n_children; ++i) {
        DwqbPart* c = part->children ? part->children[i] : nullptr;
        // A group among the children is reported with a null line and is not descended into, so
        // child callbacks must accept null.
        if (c && v->child && !v->child(c->kind == DWQB_PART_GROUP ? nullptr : c->line, c->kind, v->child_user))
            return 0;
    }
    for (int i = 0; part->lines && i < part->n_lines; ++i)
        if (v->item && !v->item(&part->lines[i], v->item_user))
            return 0;
    if (v->part_after && !v->part_after(part, v->part_user))
        return 0;
    return 1;
}

} // namespace

int Visit_DWQB_Part(DwqbPart* part, const DwqbPartVisitor* v)
{
    if (!part || !v || part->kind != DWQB_PART_GROUP)
        return 0;
    return walk_part(part, v);
}

// Returns 0 when there is no tree or when a callback stopped the walk. A stop inside one part also
// skips the remaining parts and root_after.
int Visit_DWQB_Parts(const DwqbPartVisitor* v)
{
    DwqbPart* root = Get_DWQB_Model().result.root;
    if (!v || !root || root->kind != DWQB_PART_GROUP)
        return 0;
    if (v->root_before && !v->root_before(root, v->root_user))
        return 0;
    if (v->part_before || v->child || v->item || v->part_after)
        for (int i = 0; i < root->n_children; ++i) {
            DwqbPart* part = root->children[i];
            if (!part || part->kind != DWQB_PART_GROUP || !walk_part(part, v))
                return 0;
        }
    if (v->root_after && !v->root_after(root, v->root_user))
        return 0;
    return 1;
}

// Recomputes the block from zero, nested groups first, so that each child's values are final when
// they are added. Calling it again does not double anything.
void Sum_DWQB_Part_Values(DwqbPart* part)
{
    if (!part || part->kind != DWQB_PART_GROUP)
        return;
    double* s = part->values;
    std::fill(s, s + DWQB_PART_VALUES, 0.0);
    bool first = true;
    for (int i = 0; part->children && i < part->n_children; ++i) {
        DwqbPart* c = part->children[i];
        if (!c)
            continue;
        if (c->kind == DWQB_PART_GROUP)
            Sum_DWQB_Part_Values(c);
        const double* v = c->values;
        for (int k = DWQB_SLOT_WALL; k < DWQB_SLOT_WALL + 10; ++k)
            s[k] += v[k];
        for (int k : {45, 47, 48, 49})
            s[k] += v[k];
        // Such lines count in the wall sums but not in the outline or the box. Leaving before
        // first is cleared keeps the next outlined line as the one that starts the box.
        if (c->kind == DWQB_PART_LINE_NO_OUTLINE)
            continue;
        for (int k = DWQB_SLOT_OUTLINE; k < DWQB_SLOT_OUTLINE + 10; ++k)
            s[k] += v[k];
        // The box slots are pairs of minimum and maximum. The first child is copied instead of
        // compared, because the zeros from the fill would win otherwise: minima 5 and 8 must give
        // 5, not 0.
        for (int k = DWQB_SLOT_BOX; k < DWQB_SLOT_BOX + 6; k += 2) {
            s[k] = first ? v[k] : std::min(s[k], v[k]);
            s[k + 1] = first ? v[k + 1] : std::max(s[k + 1], v[k + 1]);
        }
        first = false;
    }
}

// Adds to the slots without clearing them, so it has to run once after Sum_DWQB_Part_Values, which
// zeroes the whole block. A second call would add the children again.
void Sum_DWQB_Part_Torsion_Values(DwqbPart* part)
{
    if (!part || part->kind != DWQB_PART_GROUP)
        return;
    for (int i = 0; part->children && i < part->n_children; ++i) {
        DwqbPart* c = part->children[i];
        if (!c)
            continue;
        if (c->kind == DWQB_PART_GROUP)
            Sum_DWQB_Part_Torsion_Values(c);
        for (int k = DWQB_SLOT_WARPING; k < DWQB_SLOT_WARPING + 7; ++k)
            part->values[k] += c->values[k];
    }
}

// ---- Cell equations -----------------------------------------------------------------

namespace {

// Index of the cell of a side in the cell buffer, -1 when the side lies in none.
int cell_index(const DwqbLine* cell, uint32_t flags)
{
    if (!cell || !(flags & DWQB_IN_CELL))
        return -1;
    const DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    for (int i = 0; i < b.n; ++i)
        if (b.cells[i].line == cell && (b.cells[i].flags & 0x30) == (flags & 0x30))
            return i;
    return -1;
}

// The sign with which a side enters its cell's equations. The distribution functions apply its
// negative when they bring the solved flow back to the line.
double side_sign(uint32_t flags) { return (flags & 0x2) ? 1.0 : -1.0; }

// Bredt's matrix terms of a line: its flexibility on the diagonals of the
// cells it bounds and, when it bounds two, off the diagonal.
void add_matrix_terms(int h, int g, const DwqbLine* l, double f)
{
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    const int n = b.n;
    if (h >= 0) {
        b.matrix[h * n + h] += f;
        if (g >= 0) {
            // This is the product of the two side signs. A wall with f = 2 and opposite bits adds
            // 2 to both diagonals and -2 to both off-diagonal places. If both sides name the same
            // cell, the four terms f - f - f + f cancel and the wall drops out of that cell.
            const double s = ((l->flags_right ^ l->flags_left) & 0x2) ? -1.0 : 1.0;
            b.matrix[h * n + g] += s * f;
            b.matrix[g * n + h] += s * f;
        }
    }
    if (g >= 0)
        b.matrix[g * n + g] += f;
}

} // namespace

// A child callback for the part walk: null lines and lines without a result are passed over, and 1
// keeps the walk going. The terms are accumulated, so matrix and right side must be zeroed before
// the walk and solved after it.
int Add_DWQB_Cell_Torsion_Terms(DwqbLine* l, int32_t, void*)
{
    DwqbLineResult* r = l ? l->result : nullptr;
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    if (!r || !b.matrix)
        return 1;
    const int h = cell_index(l->cell_right, l->flags_right);
    const int g = cell_index(l->cell_left, l->flags_left);
    if (h >= 0)
        b.rhs[h] += side_sign(l->flags_right) * r->torsion_term;
    if (g >= 0)
        b.rhs[g] += side_sign(l->flags_left) * r->torsion_term;
    add_matrix_terms(h, g, l, r->flexibility);
    return 1;
}

// Runs after the solver has replaced the right side by the cell flows. A wall between two cells
// receives both: with flow 5 on a right side whose 0x2 bit is set and 3 on a left side without it,
// q adds up to -5 + 3 = -2.
int Distribute_DWQB_Cell_Torsion_Flows(DwqbLine* l, int32_t, void*)
{
    DwqbLineResult* r = l ? l->result : nullptr;
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    if (!r || !b.rhs)
        return 1;
    for (int side = 0; side < 2; ++side) {
        const uint32_t f = side == 0 ? l->flags_right : l->flags_left;
        const int c = cell_index(side == 0 ? l->cell_right : l->cell_left, f);
        if (c < 0)
            continue;
        // The cell flow joins the flow of the line's warping block at both ends.
        const double q = -side_sign(f) * b.rhs[c];
        r->stat_omega[0] += q;
        r->stat_omega[5] += q;
    }
    return 1;
}

// Fills three right sides stored one after the other, each n long: the y shear at 0, the z shear
// at n and the omega difference at 2n. The buffer must therefore hold 3n values.
int Add_DWQB_Cell_Shear_Terms(DwqbLine* l, int32_t, void*)
{
    DwqbLineResult* r = l ? l->result : nullptr;
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    if (!r || !b.matrix)
        return 1;
    const int n = b.n;
    const int h = cell_index(l->cell_right, l->flags_right);
    const int g = cell_index(l->cell_left, l->flags_left);
    for (int side = 0; side < 2; ++side) {
        const int c = side == 0 ? h : g;
        if (c < 0)
            continue;
        const double s = side_sign(side == 0 ? l->flags_right : l->flags_left);
        b.rhs[c] += s * r->shear_int_y;
        b.rhs[n + c] += s * r->shear_int_z;
        b.rhs[2 * n + c] += s * (r->omega_start - r->omega_end);
    }
    add_matrix_terms(h, g, l, r->flexibility);
    return 1;
}

int Distribute_DWQB_Cell_Shear_Flows(DwqbLine* l, int32_t, void*)
{
    DwqbLineResult* r = l ? l->result : nullptr;
    DwqbCellBuffer& b = Get_DWQB_Model().cell_buffer;
    if (!r || !b.rhs)
        return 1;
    const int n = b.n;
    for (int side = 0; side < 2; ++side) {
        const uint32_t f = side == 0 ? l->flags_right : l->flags_left;
        const int c = cell_index(side == 0 ? l->cell_right : l->cell_left, f);
        if (c < 0)
            continue;
        const double a = -side_sign(f);
        // A cell flow is constant along the line, so start and end get the same amount.
        r->q_y_start += a * b.rhs[c];
        r->q_y_end += a * b.rhs[c];
        r->q_z_start += a * b.rhs[n + c];
        r->q_z_end += a * b.rhs[n + c];
        r->cell_flow_start += a * b.rhs[2 * n + c];
        r->cell_flow_end += a * b.rhs[2 * n + c];
        r->psi += a * b.rhs[2 * n + c];
        // The third flow also shifts the omega at the line's end, by flexibility times flow. For a
        // single cell with total flexibility 4 and a signed omega difference of 8 the flow is 2,
        // and the shifts of its walls add up to 8, which closes the difference round the cell.
        r->omega_end -= a * r->flexibility * b.rhs[2 * n + c];
    }
    return 1;
}

// Gaussian elimination on a row-major n by n matrix without row exchange. It overwrites M, and the
// right sides become the solutions. Three right sides are handled only for mode 3 with r2 and r3
// given, otherwise r1 alone.
void Solve_DWQB_Equations(double* M, double* r1, double* r2, double* r3, int n, int mode)
{
    if (!M || !r1 || n < 1)
        return;
    const bool three = mode == 3 && r2 && r3;
    double* rhs[3] = {r1, r2, r3};
    const int nr = three ? 3 : 1;
    auto at = [&](int i, int j) -> double& { return M[i * n + j]; };
    for (int i = 0; i < n - 1; ++i) {
        // An unknown with a zero on the diagonal is left out of the elimination and comes out as
        // 0, instead of causing a division by zero.
        if (at(i, i) == 0.0)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (at(j, j) == 0.0)
                continue;
            const double c = at(j, i) / at(i, i);
            // Entries below the diagonal are not cleared since they are not read again. For rows
            // (2, 1) and (1, 3) with right side (4, 7), c is 0.5, the second row keeps 2.5 and 5,
            // and the back substitution gives 2 and then (4 - 2) / 2 = 1.
            for (int k = i + 1; k < n; ++k)
                if (at(k, k) != 0.0)
                    at(j, k) -= c * at(i, k);
            for (int q = 0; q < nr; ++q)
                rhs[q][j] -= c * rhs[q][i];
        }
    }
    // Goes from the last unknown upwards because each row needs the solutions with higher indexes.
    for (int j = n - 1; j >= 0; --j)
        for (int q = 0; q < nr; ++q) {
            if (at(j, j) == 0.0) {
                rhs[q][j] = 0.0;
                continue;
            }
            double s = rhs[q][j];
            for (int k = j + 1; k < n; ++k)
                if (at(k, k) != 0.0)
                    s -= at(j, k) * rhs[q][k];
            rhs[q][j] = s / at(j, j);
        }
}

// The form for a single right side; both the matrix and rhs are overwritten.
void Solve_DWQB_Cell_Equations(double* matrix, double* rhs, int n)
{
    Solve_DWQB_Equations(matrix, rhs, nullptr, nullptr, n, 1);
}

// ---- Line-item callbacks ----------------------------------------------------------------

int Scale_DWQB_Line_Shear_Flow(DwqbLineItem* item, void* factor)
{
    DwqbLineResult* r = item && item->line ? item->line->result : nullptr;
    if (r && factor) {
        // The factor must point to a double. The ordering gives a line at most one item, so one
        // walk over the items scales each line once.
        const double f = *static_cast<double*>(factor);
        r->cell_flow_start *= f;
        r->cell_flow_end *= f;
    }
    return 1;
}

// The counter must point to an int32_t set by the caller; the function adds to it and does not
// reset it.
int Count_DWQB_Line_Items(DwqbLineItem* item, void* counter)
{
    if (item && item->line && counter)
        ++*static_cast<int32_t*>(counter);
    return 1;
}

// Looks for the item of s->line, counting the items passed before it. It returns 0 at the match to
// stop the walk, so a visitor result of 0 can mean "found". Without a match, count remains the
// number of items passed.
int Find_DWQB_Line_Item_Code(DwqbLineItem* item, void* search)
{
    auto* s = static_cast<DwqbItemSearch*>(search);
    if (!item || !s)
        return 1;
    if (item->line != s->line) {
        ++s->count;
        return 1;
    }
    const uint32_t f = item->flags;
    s->sign = (f & 0x2) ? -1 : 1;
    // The code combines the position with flag digits. Starting from count 0, the third item with
    // the value 1 in bits 17 and 18, outside a cell and with bit 0x2 set gives 3 + 1000 = 1003,
    // stored as -1003 with sign -1.
    int32_t code = s->count + 1 + 1000 * int32_t((f >> 17) & 3);
    if (f & DWQB_IN_CELL)
        code += 10000;
    s->count = (f & 0x2) ? -code : code;
    return 0;
}

int Compare_Int(const void* a, const void* b)
{
    const int32_t x = *static_cast<const int32_t*>(a), y = *static_cast<const int32_t*>(b);
    // Compares instead of subtracting, since x - y could overflow for values of opposite sign.
    return (x > y) - (x < y);
}
