// Provenance grid (see provenance.h).
#include "design/provenance.h"

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/memhelp.h"

namespace {

// Keeps a chain of entries for each cell of a grid, each entry a kind, two factors and an object
// pointer. The chains are linked by index through one pool per grid, and the header, an extra cell
// at the end of the cell array, holds the list of free entries. append_plain takes entries from
// that list and Clear_Extrinfo_Cell gives them back; cells and items passed in are expanded into
// plain entries first. Chains can be printed as text or saved to a stream, where objects appear as
// indices into a table in process memory, and loading resolves them against that same table.
const char* const UNIT = "extrinfo";

// Module state: the switch and the table of the run's model objects that
// the scratch form refers to by index.
struct ObjectTable {
    // The position in this vector is the index written to the stream, so nothing may be reordered
    // or removed while saved data is still to be read back.
    std::vector<std::pair<void*, int32_t>> objects;  // object, class of its entries
    // Finds an object already listed, so that it keeps one index across several saves.
    std::unordered_map<void*, int32_t> index;
};
struct State {
    // Stored and reported here; the grid functions below do not consult it.
    int active = 0;
    ObjectTable table;
};
State g_state;

// Kinds whose object is a container: append_item writes out what the container holds, and the
// container's own address does not enter the chain.
constexpr int32_t kComposite = EXTRINFO_CELL | EXTRINFO_ITEM;

// The pointer is good until the pool next grows, which is why chains hold indices. The end mark -1
// gives null.
ExtrInfoEntry* entry(ExtrInfoGrid* g, int32_t i)
{
    return (i >= 0 && i < g->pool_size) ? &g->pool[i] : nullptr;
}

// Adds 2 * rows + 100 entries, links them to each other and hangs them on the free list. For 20
// rows that is 140, so on an empty pool the list then runs from 0 to 139.
bool grow(ExtrInfoGrid* g)
{
    const int64_t add = 2 * int64_t(g->rows) + 100;
    const int64_t n = int64_t(g->pool_size) + add;
    // The allocation size is an int, so a pool beyond that is refused and stays as it is.
    if (n * int64_t(sizeof(ExtrInfoEntry)) > INT32_MAX) return false;
    void* p = Mem_Realloc(UNIT, __LINE__, "pool", g->pool, static_cast<int>(n * sizeof(ExtrInfoEntry)));
    if (!p) return false;
    g->pool = static_cast<ExtrInfoEntry*>(p);
    const int32_t old = g->pool_size;
    g->pool_size = static_cast<int32_t>(n);
    for (int32_t i = old; i < g->pool_size; ++i) g->pool[i] = {0, 0.0f, 0.0f, nullptr, i + 1 < g->pool_size ? i + 1 : -1};
    ExtrInfoCell* h = g->header;
    // the new entries join the free list (empty when the pool ran out)
    if (h->count > 0 && h->last >= 0 && h->last < old) {
        g->pool[h->last].next = old;
    } else {
        h->first = old;
        h->count = 0;
    }
    h->last = g->pool_size - 1;
    h->count += static_cast<int32_t>(add);
    return true;
}

// A plain entry at the end of the cell's chain.
bool append_plain(int32_t kind, float f1, float f2, void* object, ExtrInfoCell* cell)
{
    ExtrInfoGrid* g = cell->owner;
    ExtrInfoCell* h = g->header;
    // Growth has to come before an entry pointer is taken, since it may move the pool.
    if (h->count <= 0 && !grow(g)) return false;
    const int32_t i = h->first;
    ExtrInfoEntry* e = entry(g, i);
    if (!e) return false;
    // The entry leaves the head of the free list. Its next is read before the record is
    // overwritten below, or the rest of the list would be lost.
    if (--h->count <= 0) {
        h->count = 0;
        h->first = h->last = -1;
    } else {
        h->first = e->next;
    }
    *e = {kind, f1, f2, object, -1};
    // An empty cell starts a new chain; Add_Extrinfo_Entry relies on this while it holds the old
    // chain aside.
    if (cell->count <= 0 || cell->last < 0) {
        cell->first = cell->last = i;
        cell->count = 1;
    } else {
        ExtrInfoEntry* tail = entry(g, cell->last);
        if (!tail) return false;
        tail->next = i;
        cell->last = i;
        ++cell->count;
    }
    // A high-water mark: clearing a cell does not lower it, while Reset_Extrinfo and a load set it
    // anew.
    if (cell->count > g->longest) g->longest = cell->count;
    return true;
}

bool append_item(const ExtrInfoEntry* item, ExtrInfoCell* cell);

bool append_cell(const ExtrInfoCell* src, ExtrInfoCell* dst, float factor)
{
    if (!src || !dst || !src->owner || !dst->owner) return false;
    ExtrInfoGrid* sg = src->owner;
    // the walk reads by index: the pool may move while the copy grows it
    int32_t i = src->first;
    // The length is fixed before the first append, so a cell appended to itself doubles once (3
    // entries become 6) and the walk does not chase its own copies.
    const int32_t n = src->count;
    for (int32_t k = 0; k < n; ++k) {
        const ExtrInfoEntry* e = entry(sg, i);
        if (!e) return false;
        const ExtrInfoEntry copy = *e;
        // If this fails part-way, the entries copied so far stay in dst.
        if (!append_plain(copy.kind, copy.factor1 * factor, copy.factor2, copy.object, dst)) return false;
        i = copy.next;
    }
    return true;
}

// Null lines and lines of other kinds are passed over. A line with factor1 1.5 at scale 2 is
// stored with factor1 3 and its factor2 unchanged.
bool append_lines(Lastkollektiv* lk, ExtrInfoCell* cell, float scale)
{
    for (int i = 0; i < Get_Lastkollektiv_Zeilen_Anzahl(lk); ++i) {
        const LastkollektivZeile* z = Get_Lastkollektiv_Zeile(lk, i);
        if (!z) continue;
        const float f1 = static_cast<float>(z->factor1) * scale;
        const float f2 = static_cast<float>(z->factor2);
        if (z->kind == ZEILE_EINWIRKUNG && !append_plain(EXTRINFO_EINWIRKUNG, f1, f2, z->object, cell)) return false;
        if (z->kind == ZEILE_LASTFALL && !append_plain(EXTRINFO_LASTFALL, f1, f2, z->object, cell)) return false;
    }
    return true;
}

// The order of the steps fixes the order in the text: check, ex, group, lk, the lines of lk, then
// the nested cell. When a step fails, what the earlier ones appended stays in the cell.
bool append_item(const ExtrInfoEntry* item, ExtrInfoCell* cell)
{
    if (!(item->kind & kComposite)) return append_plain(item->kind, item->factor1, item->factor2, item->object, cell);
    // The cell bit is tested first, so an entry with both container bits is read as a cell.
    if (item->kind & EXTRINFO_CELL) return append_cell(static_cast<const ExtrInfoCell*>(item->object), cell, item->factor1);
    const ExtrInfoItem* p = static_cast<const ExtrInfoItem*>(item->object);
    if (!p) return false;
    // EXTRINFO_NO_GROUP drops the lk heading and, when there is an lk, the group heading too;
    // without an lk the group heading still appears.
    const bool no_group = p->lk && (item->kind & EXTRINFO_NO_GROUP);
    if (p->check && !append_plain(EXTRINFO_NACHWEIS, 1.0f, 1.0f, p->check, cell)) return false;
    // For this heading and the group heading the factor fields carry the two indices, which pieces
    // turns back into text.
    if (p->ex && !append_plain(EXTRINFO_EXTREMIERUNG, float(p->index1), float(p->index2), p->ex, cell)) return false;
    if (p->group && !no_group &&
        !append_plain(EXTRINFO_GRUPPE, float(p->index1), float(p->index2), p->group, cell))
        return false;
    if (p->lk && !(item->kind & EXTRINFO_NO_GROUP) && !append_plain(EXTRINFO_LASTKOLLEKTIV, 1.0f, 1.0f, p->lk, cell))
        return false;
    // The lines go in at scale 1; the item's own factor1 acts on the nested cell below.
    if (p->lk && (item->kind & EXTRINFO_LINES) && !append_lines(p->lk, cell, 1.0f)) return false;
    if (p->cell && !append_cell(p->cell, cell, item->factor1)) return false;
    return true;
}

// The header holds the free list, so without it no entry can be taken or given back.
bool usable(const ExtrInfoCell* cell)
{
    return cell && cell->owner && cell->owner->header;
}

}  // namespace

// The previous value is returned so that a caller can restore it afterwards.
int Set_Extrinfo_Aktiv(int on)
{
    const int old = g_state.active;
    g_state.active = on ? 1 : 0;
    return old;
}

int Is_Extrinfo_Aktiv()
{
    return g_state.active;
}

// Each cell stores the address of g, so the grid struct must not be copied or moved once it is set
// up. Old contents of g are overwritten, not freed; a grid in use has to go through
// Release_Extrinfo first.
int Init_Extrinfo(int32_t rows, int32_t cols, int32_t extra, ExtrInfoGrid* g)
{
    if (!g) return 0;
    *g = ExtrInfoGrid{};
    g->rows = rows > 0 ? rows : 0;
    g->cols = cols > 0 ? cols : 0;
    g->extra = extra > 0 ? extra : 0;
    g->stride = 2 * g->cols + g->extra;
    // The additional cell is the header. With 2 rows, 3 columns and 1 extra cell the stride is 7
    // and there are 15 cells, the header at index 14.
    const int64_t n = int64_t(g->rows) * g->stride + 1;
    if (n * int64_t(sizeof(ExtrInfoCell)) > INT32_MAX) return 0;
    g->cells = static_cast<ExtrInfoCell*>(Mem_Malloc(UNIT, __LINE__, "cells", static_cast<int>(n * sizeof(ExtrInfoCell))));
    if (!g->cells) return 0;
    for (int64_t i = 0; i < n; ++i) g->cells[i] = {0, -1, -1, g};
    g->header = &g->cells[n - 1];
    return 1;
}

// The struct itself is allocated here and needs Free_Extrinfo; a grid that Init_Extrinfo set up in
// the caller's own storage takes Release_Extrinfo.
ExtrInfoGrid* New_Extrinfo(int32_t rows, int32_t cols, int32_t extra)
{
    auto* g = static_cast<ExtrInfoGrid*>(Mem_Calloc(UNIT, __LINE__, "grid", 1, sizeof(ExtrInfoGrid)));
    if (g && !Init_Extrinfo(rows, cols, extra, g)) {
        Mem_Free(UNIT, __LINE__, "grid", g);
        return nullptr;
    }
    return g;
}

// The dimensions stay, but with cells null the lookups answer null and Reset_Extrinfo answers 0
// until Init_Extrinfo runs again.
void Release_Extrinfo(ExtrInfoGrid* g)
{
    if (!g) return;
    Mem_Free(UNIT, __LINE__, "pool", g->pool);
    Mem_Free(UNIT, __LINE__, "cells", g->cells);
    g->pool = nullptr;
    g->cells = nullptr;
    g->header = nullptr;
    g->pool_size = 0;
}

void Free_Extrinfo(ExtrInfoGrid* g)
{
    if (!g) return;
    Release_Extrinfo(g);
    Mem_Free(UNIT, __LINE__, "grid", g);
}

// Empties the cells but keeps the pool, so refilling needs no allocation until it outgrows the old
// size.
int Reset_Extrinfo(ExtrInfoGrid* g)
{
    if (!g || !g->cells) return 0;
    const int64_t n = int64_t(g->rows) * g->stride;
    for (int64_t i = 0; i < n; ++i) g->cells[i] = {0, -1, -1, g};
    // Relinking is enough, because append_plain overwrites the whole record when it takes an
    // entry.
    for (int32_t i = 0; i < g->pool_size; ++i) g->pool[i].next = i + 1 < g->pool_size ? i + 1 : -1;
    *g->header = g->pool_size > 0 ? ExtrInfoCell{g->pool_size, 0, g->pool_size - 1, g} : ExtrInfoCell{0, -1, -1, g};
    g->longest = 0;
    return 1;
}

// A row holds one block of cols cells, a second block for side 1, then the extra cells; a side
// other than 1 means the first block. With 3 columns and 1 extra cell, row 1, column 2, side 1 is
// 7 + 3 + 2 = 12.
ExtrInfoCell* Get_Extrinfo_Cell(ExtrInfoGrid* g, int32_t row, int32_t col, int32_t side)
{
    if (!g || !g->cells || row < 0 || row >= g->rows || col < 0 || col >= g->cols) return nullptr;
    return &g->cells[int64_t(row) * g->stride + (side == 1 ? g->cols : 0) + col];
}

ExtrInfoCell* Get_Extrinfo_Cell2(ExtrInfoGrid* g, int32_t row, int32_t col, int32_t side)
{
    return Get_Extrinfo_Cell(g, row, col, side);
}

// Skips both blocks of the row: in the same layout extra cell 0 of row 1 is 7 + 6 + 0 = 13.
ExtrInfoCell* Get_Extrinfo_Zusatzzelle(ExtrInfoGrid* g, int32_t row, int32_t j)
{
    if (!g || !g->cells || row < 0 || row >= g->rows || j < 0 || j >= g->extra) return nullptr;
    return &g->cells[int64_t(row) * g->stride + 2 * g->cols + j];
}

ExtrInfoCell* Get_Extrinfo_Zusatzzelle2(ExtrInfoGrid* g, int32_t row, int32_t j)
{
    return Get_Extrinfo_Zusatzzelle(g, row, j);
}

int Append_Extrinfo_Entry(const ExtrInfoEntry* item, ExtrInfoCell* cell)
{
    if (!item || !usable(cell)) return 0;
    return append_item(item, cell) ? 1 : 0;
}

// Puts the item in front of the chain: the cell is emptied for the moment, the item is appended,
// and the old chain is hung behind it. An old chain a, b and an item giving x, y become x, y, a,
// b.
int Add_Extrinfo_Entry(const ExtrInfoEntry* item, ExtrInfoCell* cell)
{
    if (!item || !usable(cell)) return 0;
    // The old entries are not on the free list meanwhile, so the append below cannot reuse them.
    const ExtrInfoCell old = *cell;
    cell->count = 0;
    cell->first = cell->last = -1;
    const bool ok = append_item(item, cell);
    if (cell->count == 0) {
        // nothing added: the old chain as it was
        cell->count = old.count;
        cell->first = old.first;
        cell->last = old.last;
        return ok ? 1 : 0;
    }
    if (old.count > 0) {
        ExtrInfoEntry* tail = entry(cell->owner, cell->last);
        if (tail) tail->next = old.first;
        cell->last = old.last;
        cell->count += old.count;
        // append_plain saw the new part alone, so the joined length has to be compared here.
        if (cell->count > cell->owner->longest) cell->owner->longest = cell->count;
    }
    return ok ? 1 : 0;
}

// Hands the whole chain to the head of the free list by joining the ends, without walking it. With
// free entries 5, 6 and a chain 2, 3 the list becomes 2, 3, 5, 6.
int Clear_Extrinfo_Cell(ExtrInfoCell* cell)
{
    if (!usable(cell)) return 0;
    if (cell->count > 0 && cell->first >= 0) {
        ExtrInfoGrid* g = cell->owner;
        ExtrInfoCell* h = g->header;
        ExtrInfoEntry* tail = entry(g, cell->last);
        if (tail) {
            if (h->count > 0) {
                tail->next = h->first;
            } else {
                tail->next = -1;
                // The free list was empty, so its end is now the end of the chain.
                h->last = cell->last;
            }
            h->first = cell->first;
            h->count += cell->count;
        }
    }
    cell->count = 0;
    cell->first = cell->last = -1;
    return 1;
}

// The old chain is given up first, so a failed append does not bring it back.
int Set_Extrinfo_Cell_Entry(const ExtrInfoEntry* item, ExtrInfoCell* cell)
{
    if (!item || !usable(cell)) return 0;
    Clear_Extrinfo_Cell(cell);
    return append_item(item, cell) ? 1 : 0;
}

int Append_Extrinfo_Cell(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor)
{
    return append_cell(source, dest, factor) ? 1 : 0;
}

int Set_Extrinfo_Cell_Copy(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor)
{
    if (!usable(source) || !usable(dest)) return 0;
    if (source == dest) {
        // a copy onto itself only scales its factors
        ExtrInfoGrid* g = dest->owner;
        int32_t i = dest->first;
        for (int32_t k = 0; k < dest->count; ++k) {
            ExtrInfoEntry* e = entry(g, i);
            if (!e) return 0;
            e->factor1 *= factor;
            i = e->next;
        }
        return 1;
    }
    // Has to stay behind the self-copy case, since clearing dest would empty the source as well.
    Clear_Extrinfo_Cell(dest);
    return Append_Extrinfo_Cell(source, dest, factor);
}

int Add_Extrinfo_Combination(Nachweis* check, Extremierung* e, Lastkollektiv* lk, Lastkollektivgruppe* group,
                             int32_t index1, int32_t index2, int32_t kind, float factor1, float factor2,
                             ExtrInfoCell* cell)
{
    // The item may live on the stack, because append_item stores its members and not its address.
    ExtrInfoItem item = {nullptr, index1, index2, lk, e, group, check};
    // The container bits in `kind` are replaced by the item bit, so flags such as EXTRINFO_LINES
    // still act but a cell bit cannot turn the item into a cell.
    const ExtrInfoEntry it = {(kind & ~kComposite) | EXTRINFO_ITEM, factor1, factor2, &item, -1};
    return Append_Extrinfo_Entry(&it, cell);
}

int Add_Extrinfo_Lastkollektiv_Zeilen(Lastkollektiv* lk, ExtrInfoCell* cell, float scale)
{
    if (!lk || !usable(cell)) return 0;
    return append_lines(lk, cell, scale) ? 1 : 0;
}

// ---- Text ----------------------------------------------------------------------------

namespace {

// Indices pass through float fields; adding 0.5 before the cast turns 2.9999 into 3 and not 2.
int32_t round_index(float f)
{
    return static_cast<int32_t>(f + 0.5f);
}

// 1.350 becomes 1.35, 1.000 becomes 1 and 0.0004 becomes 0.
std::string factor_text(float f)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.3f", double(f));
    std::string s = b;
    // Zeros are stripped only behind a point, as removing them from a whole number would change
    // its value.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// Headings open a new run of terms in pieces; kinds not listed here are treated as terms.
bool is_header(int32_t kind)
{
    return kind & (EXTRINFO_NACHWEIS | EXTRINFO_EXTREMIERUNG | EXTRINFO_LASTKOLLEKTIV | EXTRINFO_GRUPPE);
}

std::string term_name(const ExtrInfoEntry& e)
{
    char b[48];
    if (!e.object) return "??";
    if (e.kind & EXTRINFO_LASTFALL) {
        const Lastfall* lc = static_cast<const Lastfall*>(e.object);
        if (Is_Imperfection(lc))
            std::snprintf(b, sizeof b, "Ip%d", Get_Imperfection_Number(lc));
        else
            std::snprintf(b, sizeof b, "Lf%d", lc->header.id);
        return b;
    }
    if (e.kind & EXTRINFO_EINWIRKUNG) {
        std::snprintf(b, sizeof b, "Ew%d", static_cast<const Einwirkung*>(e.object)->header.id);
        return b;
    }
    if (e.kind & EXTRINFO_TERM_LK) {
        std::snprintf(b, sizeof b, "Lk%d", static_cast<const Lastkollektiv*>(e.object)->header.id);
        return b;
    }
    return "??";
}

// `names` must reach up to the index in factor1. Index 2 with factor2 1 and the name N gives [max
// N].
std::string bracket(const ExtrInfoEntry& e, const char* const* names)
{
    const char* name = names[round_index(e.factor1)];
    return std::string("[") + (round_index(e.factor2) != 0 ? "max" : "min") + " " + (name ? name : "") + "]";
}

// The pieces of a chain in order; false for a broken chain.
bool pieces(const ExtrInfoCell* cell, int32_t options, const char* const* names, std::vector<std::string>& out)
{
    const ExtrInfoGrid* g = cell->owner;
    // The chain is collected and checked to its end before text is made, so a broken one leaves
    // `out` untouched.
    std::vector<ExtrInfoEntry> chain;
    int32_t i = cell->first;
    for (int32_t k = 0; k < cell->count; ++k) {
        if (i < 0 || i >= g->pool_size) return false;
        chain.push_back(g->pool[i]);
        i = g->pool[i].next;
    }
    if (!names) options &= ~EXTRINFO_MIT_NAMEN;
    bool after_term = false;
    bool open = false;  // inside "f*(" ... ")"
    char b[64];
    for (size_t k = 0; k < chain.size(); ++k) {
        const ExtrInfoEntry& e = chain[k];
        if (is_header(e.kind)) {
            if (open) {
                out.back() += ")";
                open = false;
            }
            std::string s;
            if (e.kind & EXTRINFO_NACHWEIS) {
                // A suppressed heading leaves after_term as it is, so the terms on both sides of
                // it are joined by a plus.
                if ((options & EXTRINFO_OHNE_NACHWEIS) || !e.object) continue;
                std::snprintf(b, sizeof b, "Nw%d:", static_cast<const Nachweis*>(e.object)->header.id);
                s = b;
            } else if (e.kind & EXTRINFO_EXTREMIERUNG) {
                if ((options & EXTRINFO_OHNE_EXTREMIERUNG) || !e.object) continue;
                const Extremierung* x = static_cast<const Extremierung*>(e.object);
                if (x->parent) {
                    char num[256];
                    Format_Extremierung_Nummer(num, x);
                    s = std::string("Ex") + num;
                } else {
                    std::snprintf(b, sizeof b, "Ex%d", x->header.id);
                    s = b;
                }
                if (options & EXTRINFO_MIT_NAMEN) s += bracket(e, names);
                s += ":";
            } else if (e.kind & EXTRINFO_LASTKOLLEKTIV) {
                if ((options & EXTRINFO_OHNE_LASTKOLLEKTIV) || !e.object) continue;
                std::snprintf(b, sizeof b, "Lk%d:", static_cast<const Lastkollektiv*>(e.object)->header.id);
                s = b;
            } else {
                if ((options & EXTRINFO_OHNE_GRUPPE) || !e.object) continue;
                std::snprintf(b, sizeof b, "Gr%d", static_cast<const Lastkollektivgruppe*>(e.object)->header.id);
                s = b;
                // A negative factor2 marks factor1 as a zero-based index that is shown counted
                // from 1: factor1 2 gives [3].
                if (e.factor2 < 0) {
                    std::snprintf(b, sizeof b, "[%d]", round_index(e.factor1) + 1);
                    s += b;
                } else if (options & EXTRINFO_MIT_NAMEN) {
                    s += bracket(e, names);
                }
                s += ":";
            }
            out.push_back(s);
            after_term = false;
            continue;
        }
        // A term with a zero factor is left out before a plus is formed, so no stray sign appears.
        if (e.factor1 * e.factor2 == 0.0f) continue;
        std::string s = after_term ? "+" : "";
        if (!open) {
            const bool ones = e.factor1 == 1.0f && e.factor2 == 1.0f;
            if (!ones) {
                // factor2 is written before factor1, and a factor of 1 is dropped: factor1 1.5
                // with factor2 1.35 gives 1.35*1.5*, with factor2 1 it gives 1.5*.
                s += e.factor2 == 1.0f ? factor_text(e.factor1) : factor_text(e.factor2);
                if (e.factor2 != 1.0f && e.factor1 != 1.0f) s += "*" + factor_text(e.factor1);
                // Neighbours with exactly equal factors share one bracket: Lf1 and Lf2 with
                // factor1 1.35 and factor2 1 give the pieces 1.35*(Lf1 and +Lf2).
                const bool same_next = k + 1 < chain.size() && !is_header(chain[k + 1].kind) &&
                                       chain[k + 1].factor1 == e.factor1 && chain[k + 1].factor2 == e.factor2;
                if (same_next) {
                    s += "*(";
                    open = true;
                } else {
                    s += "*";
                }
            }
        }
        s += term_name(e);
        if (open) {
            const bool same_next = k + 1 < chain.size() && !is_header(chain[k + 1].kind) &&
                                   chain[k + 1].factor1 == e.factor1 && chain[k + 1].factor2 == e.factor2;
            // The last term of the run closes the bracket, whether a heading, another factor or
            // the end of the chain follows.
            if (!same_next) {
                s += ")";
                open = false;
            }
        }
        out.push_back(s);
        after_term = true;
    }
    return true;
}

}  // namespace

// Answers the text length, 0 for an empty cell, and -1 for bad arguments or a broken chain.
int Format_Extrinfo_Text(char* buffer, int size, const ExtrInfoCell* cell, int32_t options, const char* const* names)
{
    if (!buffer || size < 1) return -1;
    buffer[0] = 0;
    if (!usable(cell)) return -1;
    if (cell->count <= 0) return 0;
    std::vector<std::string> parts;
    if (!pieces(cell, options, names, parts)) return -1;
    int len = 0;
    for (const std::string& p : parts) {
        // The comparison keeps one byte for the terminator. With size 12 and the text
        // Lf1+Lf2+Lf3+Lf4 the last piece does not fit, and the result is Lf1+Lf2+... with 11
        // characters.
        if (len + int(p.size()) >= size) {
            // does not fit: the start of the piece, then "..." at the end
            std::memcpy(buffer + len, p.data(), size_t(size - 1 - len));
            // A very small buffer gets fewer dots: size 3 leaves room for two.
            const int dots = size - 1 < 3 ? size - 1 : 3;
            for (int k = 0; k < dots; ++k) buffer[size - 2 - k] = '.';
            buffer[size - 1] = 0;
            return size - 1;
        }
        std::memcpy(buffer + len, p.data(), p.size());
        len += int(p.size());
        buffer[len] = 0;
    }
    return len;
}

// Writes lead and then the text broken into lines. The widths count the text alone, not lead or
// cont, and no newline follows the last line.
int Write_Extrinfo_Text(FILE* stream, const ExtrInfoCell* cell, int32_t options, const char* lead, int first_width,
                        const char* cont, int cont_width, char fill, const char* const* names)
{
    if (!stream) return 0;
    char text[1000];
    const int n = Format_Extrinfo_Text(text, sizeof text, cell, options, names);
    if (n < 0) return 0;
    // An empty cell writes nothing, not even lead, and counts as success.
    if (n == 0) return 1;
    auto put = [&](const char* s, size_t len) { return std::fwrite(s, 1, len, stream) == len; };
    if (lead && !put(lead, std::strlen(lead))) return 0;
    int w = first_width;
    // No room beside lead: the text starts on a continuation line, or is left out when cont_width
    // gives no room there either.
    if (w <= 0) {
        if (cont_width <= 0) return 1;
        if (!put("\n", 1) || (cont && !put(cont, std::strlen(cont)))) return 0;
        w = cont_width;
    }
    const char* rest = text;
    int left = n;
    while (left > w) {
        int cut = w;
        int plus = -1;
        // Looks back for the last plus that fits, so that it opens the next line. The search stops
        // before 0, because a cut there would make no progress. For 1.35*Lf1+Lf2 and width 10 the
        // cut is at 8, leaving +Lf2.
        for (int k = w - 1; k > 0; --k)
            if (rest[k] == '+') {
                plus = k;
                break;
            }
        bool pad = false;
        if (plus > 0) {
            cut = plus;
            pad = fill != 0;
        }
        if (!put(rest, size_t(cut))) return 0;
        // Brings a line cut at a plus up to the full width, two fill characters in that example; a
        // fill of 0 turns this off.
        for (int k = cut; pad && k < w; ++k)
            if (!put(&fill, 1)) return 0;
        rest += cut;
        left -= cut;
        // Without a continuation width the text ends after its first line, and that counts as
        // success.
        if (cont_width <= 0) return 1;
        if (!put("\n", 1) || (cont && !put(cont, std::strlen(cont)))) return 0;
        w = cont_width;
    }
    return put(rest, size_t(left)) ? 1 : 0;
}

// ---- Scratch form ----------------------------------------------------------------------

namespace {

// Class of the object an entry of this kind refers to (0: none).
int32_t object_class(int32_t kind)
{
    static const int32_t kinds[] = {EXTRINFO_NACHWEIS, EXTRINFO_EXTREMIERUNG, EXTRINFO_LASTKOLLEKTIV, EXTRINFO_GRUPPE,
                                    EXTRINFO_EINWIRKUNG, EXTRINFO_LASTFALL,   EXTRINFO_TERM_LK};
    // The first matching bit in list order decides. A term that refers to an lk gets the class of
    // the lk heading, so one object can appear in both roles and still pass object_of.
    for (int32_t k : kinds)
        if (kind & k) return k == EXTRINFO_TERM_LK ? EXTRINFO_LASTKOLLEKTIV : k;
    return 0;
}

// Null maps to -1 and takes no place in the table. The class is fixed when the object is first
// listed.
int32_t object_index(void* object, int32_t kind)
{
    if (!object) return -1;
    ObjectTable& t = g_state.table;
    auto it = t.index.find(object);
    if (it != t.index.end()) return it->second;
    const int32_t i = static_cast<int32_t>(t.objects.size());
    t.objects.push_back({object, object_class(kind)});
    t.index[object] = i;
    return i;
}

// An index outside the table, or one whose recorded class does not fit the entry's kind, is
// refused, since the kind later decides to which type the pointer is cast.
bool object_of(int32_t index, int32_t kind, void** object)
{
    if (index == -1) {
        *object = nullptr;
        return true;
    }
    const ObjectTable& t = g_state.table;
    if (index < 0 || index >= int32_t(t.objects.size()) || t.objects[index].second != object_class(kind)) return false;
    *object = t.objects[index].first;
    return true;
}

// Raw or hex words.
struct Writer {
    FILE* f;
    bool hex;
    // Bytes on the current hex line, which is broken after ten.
    int in_line = 0;
    // Bytes go out in memory order, so a reader needs the same byte order and type sizes. In hex
    // an int32_t 1 on a little-endian machine reads 01 00 00 00.
    bool bytes(const void* p, size_t n)
    {
        if (!hex) return std::fwrite(p, 1, n, f) == n;
        const unsigned char* c = static_cast<const unsigned char*>(p);
        for (size_t k = 0; k < n; ++k) {
            if (std::fprintf(f, " %2.2x", c[k]) < 0) return false;
            if (++in_line == 10 && !end_line()) return false;
        }
        return true;
    }
    // Does nothing when the tenth byte has just ended the line, so a record whose length is a
    // multiple of ten gets no blank line.
    bool end_line()
    {
        if (!hex || in_line == 0) return true;
        in_line = 0;
        return std::fputc('\n', f) != EOF;
    }
    template <class T>
    bool put(T v) { return bytes(&v, sizeof v); }
};

struct Reader {
    FILE* f;
    bool hex;
    bool bytes(void* p, size_t n)
    {
        if (!hex) return std::fread(p, 1, n, f) == n;
        unsigned char* c = static_cast<unsigned char*>(p);
        for (size_t k = 0; k < n; ++k) {
            unsigned v;
            // The leading space in the format skips blanks and line ends. A number above 0xFF is
            // not a byte and ends the read.
            if (std::fscanf(f, " %x", &v) != 1 || v > 0xFF) return false;
            c[k] = static_cast<unsigned char>(v);
        }
        return true;
    }
    template <class T>
    bool get(T* v) { return bytes(v, sizeof *v); }
};

// Order in the stream: the number of cells; per cell count, first, last and a 0 in place of the
// owner; the pool size; the entries. The header goes out as the last cell and free entries are
// written too, so the stored indices hold without conversion.
bool save(Writer& w, const ExtrInfoGrid* g)
{
    const int32_t n = g->rows * g->stride + 1;
    if (!w.put(n) || !w.end_line()) return false;
    for (int32_t i = 0; i < n; ++i) {
        const ExtrInfoCell& c = g->cells[i];
        if (!w.put(c.count) || !w.put(c.first) || !w.put(c.last) || !w.put(int32_t(0)) || !w.end_line()) return false;
    }
    if (!w.put(g->pool_size) || !w.end_line()) return false;
    for (int32_t i = 0; i < g->pool_size; ++i) {
        const ExtrInfoEntry& e = g->pool[i];
        const int32_t obj = object_index(e.object, e.kind);
        if (!w.put(e.kind) || !w.put(e.factor1) || !w.put(e.factor2) || !w.put(obj) || !w.put(e.next) ||
            !w.end_line())
            return false;
    }
    return true;
}

// Every chain (and the free list) runs count steps inside the pool, ends at
// its last entry, and no entry belongs to two chains.
bool chains_sound(const ExtrInfoGrid* g)
{
    // One mark per entry catches shared entries and loops alike: an entry reached again fails at
    // the second visit.
    std::vector<char> seen(size_t(g->pool_size), 0);
    const int64_t n = int64_t(g->rows) * g->stride + 1;
    for (int64_t c = 0; c < n; ++c) {
        const ExtrInfoCell& cell = g->cells[c];
        if (cell.count < 0) return false;
        if (cell.count == 0) {
            if (cell.first != -1 || cell.last != -1) return false;
            continue;
        }
        int32_t i = cell.first;
        int32_t prev = -1;
        for (int32_t k = 0; k < cell.count; ++k) {
            if (i < 0 || i >= g->pool_size || seen[i]) return false;
            seen[i] = 1;
            prev = i;
            i = g->pool[i].next;
        }
        // The free list is exempt from the end mark, as append_plain uses it up by count and not
        // by the final next.
        if (prev != cell.last || (&cell != g->header && i != -1)) return false;
    }
    return true;
}

// Expects a grid that was just reset and may leave it half filled on failure; the callers then
// reset it again.
bool load(Reader& r, ExtrInfoGrid* g, bool hex)
{
    // The cell array is not resized, so the stream must come from a grid with the same number of
    // cells.
    const int32_t own = g->rows * g->stride + 1;
    int32_t n = 0;
    // A hex record ends with its line, so the rest up to the newline is dropped before the next
    // one; in raw form nothing lies between records.
    auto skip = [&]() {
        if (hex) {
            int ch;
            while ((ch = std::fgetc(r.f)) != EOF && ch != '\n') {
            }
        }
    };
    if (!r.get(&n) || n != own) return false;
    skip();
    for (int32_t i = 0; i < n; ++i) {
        ExtrInfoCell& c = g->cells[i];
        // Read to keep the place in the stream; the owner set below is the grid being filled.
        int32_t owner;
        if (!r.get(&c.count) || !r.get(&c.first) || !r.get(&c.last) || !r.get(&owner)) return false;
        c.owner = g;
        skip();
    }
    int32_t m = 0;
    if (!r.get(&m) || m < 0 || m > g->pool_size + (INT32_MAX / int32_t(sizeof(ExtrInfoEntry))) / 2) return false;
    skip();
    // Runs once at most, since the size becomes m. The loop below fills the fresh entries.
    while (g->pool_size < m) {
        // grow to m entries at once
        void* p = Mem_Realloc(UNIT, __LINE__, "pool", g->pool, static_cast<int>(int64_t(m) * sizeof(ExtrInfoEntry)));
        if (!p) return false;
        g->pool = static_cast<ExtrInfoEntry*>(p);
        g->pool_size = m;
    }
    for (int32_t i = 0; i < m; ++i) {
        ExtrInfoEntry& e = g->pool[i];
        int32_t obj;
        if (!r.get(&e.kind) || !r.get(&e.factor1) || !r.get(&e.factor2) || !r.get(&obj) || !r.get(&e.next))
            return false;
        if (!object_of(obj, e.kind, &e.object)) return false;
        skip();
    }
    // entries the stored pool did not have join the free list
    ExtrInfoCell* h = g->header;
    // With 140 stored entries and a pool of 280, entries 140 to 279 are added here.
    for (int32_t i = m; i < g->pool_size; ++i) {
        g->pool[i] = {0, 0.0f, 0.0f, nullptr, -1};
        if (h->count > 0 && h->last >= 0 && h->last < g->pool_size)
            g->pool[h->last].next = i;
        else
            h->first = i;
        h->last = i;
        ++h->count;
    }
    // Links and counts were taken from the stream as they came; appending and clearing rely on
    // them, so they are checked before the load succeeds.
    if (!chains_sound(g)) return false;
    g->longest = 0;
    // longest is not in the stream. The bound leaves out the header, whose count is the number of
    // free entries.
    for (int32_t i = 0; i + 1 < n; ++i)
        if (g->cells[i].count > g->longest) g->longest = g->cells[i].count;
    return true;
}

}  // namespace

// The grid stays unchanged, but its objects are entered in the table of g_state, which the later
// load needs.
int Save_Extrinfo(FILE* stream, const ExtrInfoGrid* grid)
{
    if (!stream || !grid || !grid->cells) return 0;
    Writer w{stream, false};
    return save(w, grid) ? 1 : 0;
}

int Save_Extrinfo_Hex(FILE* stream, const ExtrInfoGrid* grid)
{
    if (!stream || !grid || !grid->cells) return 0;
    Writer w{stream, true};
    return save(w, grid) ? 1 : 0;
}

// The old contents are dropped before reading, and a failed load leaves the grid empty, not half
// read.
int Load_Extrinfo(FILE* stream, ExtrInfoGrid* grid)
{
    if (!stream || !grid || !Reset_Extrinfo(grid)) return 0;
    Reader r{stream, false};
    if (load(r, grid, false)) return 1;
    Reset_Extrinfo(grid);
    return 0;
}

int Load_Extrinfo_Hex(FILE* stream, ExtrInfoGrid* grid)
{
    if (!stream || !grid || !Reset_Extrinfo(grid)) return 0;
    Reader r{stream, true};
    if (load(r, grid, true)) return 1;
    Reset_Extrinfo(grid);
    return 0;
}

// Indices in streams saved earlier no longer resolve after this, so such streams have to be loaded
// first. The grids themselves are not touched.
void Reset_Extrinfo_State()
{
    g_state.active = 0;
    g_state.table = ObjectTable{};
}
