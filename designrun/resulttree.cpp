// Result tree store and entry names (see resulttree.h).
#include "designrun/resulttree.h"

#include "base/memhelp.h"
#include "design/checkmodel.h"
#include "design/kernels.h"
#include "design/loadcase.h"
#include "designrun/viewerfiles.h"
#include "designrun/viewertables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Module state: the global node list and the highest node number given.
struct ResultTreeState {
    ResultNodeList list;
    int32_t last_number;
};

ResultTreeState &state()
{
    static ResultTreeState s = {};
    return s;
}

void release(ResultNode *node) { Mem_Free(__FILE__, __LINE__, "ResultNode", node); }

ResultNodeList &global(ResultNodeList *list) { return list ? *list : state().list; }

void unlink(ResultNodeList &l, ResultNode *node)
{
    if (node->prev) node->prev->next = node->next;
    else if (l.first == node) l.first = node->next;
    if (node->next) node->next->prev = node->prev;
    else if (l.last == node) l.last = node->prev;
    node->prev = node->next = nullptr;
}

void append(ResultNodeList &l, ResultNode *node)
{
    node->next = nullptr;
    node->prev = l.last;
    if (l.last) l.last->next = node;
    else l.first = node;
    l.last = node;
}

void free_all(ResultNodeList &l)
{
    ResultNode *n = l.first;
    while (n) {
        ResultNode *next = n->next;
        release(n);
        n = next;
    }
    l.first = l.last = nullptr;
}

// Walk with removal: a negative answer frees the node; removing the last node
// ends the walk with the negated answer; 0 stops.
int32_t for_each(ResultNodeList &l, ResultNode_Fn fn, void *user)
{
    if (!fn) return 0;
    int32_t answer = 0;
    ResultNode *n = l.first;
    while (n) {
        ResultNode *next = n->next;
        answer = fn(n, user);
        if (answer == 0) return 0;
        if (answer < 0) {
            const bool was_last = (l.last == n);
            unlink(l, n);
            release(n);
            if (was_last) return -answer;
        }
        n = next;
    }
    return answer;
}

// The node record and its storage block in 8-byte units, counted in 64 bits;
// false when that does not fit one allocation (at most INT32_MAX units).
bool node_units(uint64_t n, uint64_t a, uint64_t b, uint64_t d, uint64_t c, int32_t *units)
{
    uint64_t vals = 0, codes = 0, doubles = 0, ints = 0;
    if (__builtin_mul_overflow(n, d, &vals) || __builtin_mul_overflow(vals, c, &vals)) return false;
    if (__builtin_mul_overflow(n, a, &codes) || __builtin_mul_overflow(codes, c, &codes)) return false;
    if (__builtin_add_overflow(vals, n * b, &doubles)) return false;  // n * b < 2^62
    if (__builtin_add_overflow(codes, a * c + 3 * c, &ints)) return false;
    const uint64_t head = (sizeof(ResultNode) + 7) / 8;
    if (doubles > uint64_t(INT32_MAX) || ints > uint64_t(INT32_MAX)) return false;
    const uint64_t total = head + doubles + (ints + 1) / 2;
    if (total > uint64_t(INT32_MAX)) return false;
    *units = int32_t(total);
    return true;
}

}  // namespace

ResultNode *New_Result_Node(void *owner, int32_t key, int32_t points, int32_t ints, int32_t reals, int32_t columns,
                            int32_t sets)
{
    const int32_t n = points > 0 ? points : 0, a = ints > 0 ? ints : 0, b = reals > 0 ? reals : 0;
    const int32_t d = columns > 0 ? columns : 0, c = sets > 0 ? sets : 0;
    int32_t units = 0;
    if (!node_units(uint64_t(n), uint64_t(a), uint64_t(b), uint64_t(d), uint64_t(c), &units)) return nullptr;
    // The reals lead the block behind the node, so every double stays aligned.
    void *mem = Mem_Calloc(__FILE__, __LINE__, "ResultNode", units, 8);
    if (!mem) return nullptr;
    ResultNode *node = static_cast<ResultNode *>(mem);
    node->number = ++state().last_number;
    node->owner = owner;
    node->key = key;
    node->points = n;
    node->ints = a;
    node->reals = b;
    node->columns = d;
    node->sets = c;
    node->stride = d;
    char *p = static_cast<char *>(mem) + (sizeof(ResultNode) + 7) / 8 * 8;
    node->real_values = reinterpret_cast<double *>(p);
    node->values = node->real_values + int64_t(n) * b;
    node->codes = reinterpret_cast<int32_t *>(node->values + int64_t(n) * d * c);
    node->flags = node->codes + int64_t(n) * a * c;
    node->set_numbers = node->flags + int64_t(a) * c;
    node->words1 = node->set_numbers + c;
    node->words2 = node->words1 + c;
    for (int32_t s = 0; s < c; ++s) node->set_numbers[s] = s + 1;
    append(state().list, node);
    return node;
}

ResultNode *Find_Result_Node(const void *owner, int32_t key)
{
    for (ResultNode *n = state().list.first; n; n = n->next)
        if (n->owner == owner && n->key == key) return n;
    return nullptr;
}

void Free_Result_Node(ResultNode *node)
{
    if (!node) return;
    unlink(state().list, node);
    release(node);
}

void Free_Result_Nodes() { free_all(state().list); }

int32_t Count_Result_Nodes()
{
    int32_t count = 0;
    for (ResultNode *n = state().list.first; n; n = n->next) ++count;
    return count;
}

int64_t Sum_Result_Points()
{
    int64_t sum = 0;
    for (ResultNode *n = state().list.first; n; n = n->next) sum += n->points;
    return sum;
}

ResultNode *First_Result_Node() { return state().list.first; }
ResultNode *Last_Result_Node() { return state().list.last; }

int32_t ForEach_Result_Node(ResultNode_Fn fn, void *user) { return for_each(state().list, fn, user); }

void Update_Node_Flags(ResultNode *node)
{
    if (!node) return;
    const int64_t a = node->ints, n = node->points;
    for (int64_t s = 0; s < node->sets; ++s) {
        int32_t *flags = node->flags + s * a;
        for (int64_t j = 0; j < a; ++j) flags[j] = 0;
        const int32_t *codes = node->codes + s * n * a;
        for (int64_t p = 0; p < n; ++p)
            for (int64_t j = 0; j < a; ++j) flags[j] |= codes[p * a + j];
    }
}

// ---- Filling ---------------------------------------------------------------------------

namespace {

// Creates the node, copies codes and reals, fills the value table through the
// fitted columns over the four arrays of each point (point_arrays(point,
// arrays, strides)) and stores the three words.
template <typename PointArrays>
ResultNode *fill_node(void *owner, int32_t key, int32_t points, const int32_t *codes, int32_t ints,
                      const double *reals, int32_t reals_per_point, const std::vector<ViewerColumn> &cols,
                      PointArrays point_arrays, const int32_t words[3])
{
    const int32_t d = int32_t(cols.size());
    ResultNode *node = New_Result_Node(owner, key, points, ints, reals_per_point, d, 1);
    if (!node) return nullptr;
    const int64_t n = node->points, a = node->ints, b = node->reals;
    if (codes && a > 0) std::memcpy(node->codes, codes, size_t(n * a) * sizeof(int32_t));
    if (reals && b > 0) std::memcpy(node->real_values, reals, size_t(n * b) * sizeof(double));
    for (int64_t p = 0; p < n && d > 0; ++p) {
        const double *arrays[4];
        int32_t strides[4];
        point_arrays(int32_t(p), arrays, strides);
        double *row = node->values + p * d;
        for (int32_t c = 0; c < d; ++c)
            row[c] = Clean_Viewer_Value(Viewer_Spaltenwert(cols[size_t(c)], arrays, strides));
    }
    if (node->sets > 0) {
        node->set_numbers[0] = words[0];
        node->words1[0] = words[1];
        node->words2[0] = words[2];
    }
    Update_Node_Flags(node);
    return node;
}

}  // namespace

ResultNode *Fill_Lastkollektiv_Node(void *owner, int32_t key, int32_t points, const int32_t *codes, int32_t ints,
                                    const double *reals, int32_t reals_per_point, const ValueBlock *lf,
                                    const ValueBlock *nw, const ViewerColumn *cols, int32_t count, int32_t word0,
                                    int32_t word1, int32_t word2)
{
    std::vector<ViewerColumn> c = Fit_Viewer_Spalten(cols, cols ? count : 0, lf ? lf->cols : 0, nw ? nw->cols : 0);
    // A collective's row is the minimum and the maximum of itself: kind 0
    // reads it as the load-case minimum, kind 1 as the check minimum.
    for (ViewerColumn &col : c) {
        if (col.kind == 0) col.kind = 2;
        else if (col.kind == 1) col.kind = 4;
    }
    const int32_t words[3] = {word0, word1, word2};
    return fill_node(owner, key, points, codes, ints, reals, reals_per_point, c,
                     [&](int32_t p, const double *arrays[4], int32_t strides[4]) {
                         arrays[0] = arrays[1] = Get_Block_Row(lf, p);
                         arrays[2] = arrays[3] = Get_Block_Row(nw, p);
                         for (int k = 0; k < 4; ++k) strides[k] = 1;
                     },
                     words);
}

ResultNode *Fill_Extremierung_Node(void *owner, int32_t key, int32_t points, const int32_t *codes, int32_t ints,
                                   const double *reals, int32_t reals_per_point, const MinMaxBlock *lf,
                                   const MinMaxBlock *nw, const ViewerColumn *cols, int32_t count, int32_t word0,
                                   int32_t word1, int32_t word2)
{
    const std::vector<ViewerColumn> c =
        Fit_Viewer_Spalten(cols, cols ? count : 0, lf ? lf->cols : 0, nw ? nw->cols : 0);
    const int32_t words[3] = {word0, word1, word2};
    return fill_node(owner, key, points, codes, ints, reals, reals_per_point, c,
                     [&](int32_t p, const double *arrays[4], int32_t strides[4]) {
                         Viewer_Extremwerte(lf, nw, p, arrays, strides);
                     },
                     words);
}

// ---- Item lists ---------------------------------------------------------------------------

namespace {

// The first object of the item's kind and number in the checks (kinds 7, 11,
// 15 and 21 are the classes of extremizations, collectives, checks and
// generations).
void *find_item(Nachweisgruppe *checks, ResultItem &item)
{
    const int32_t kind = item.code % 100;
    if (kind == EINTRAG_ZUSAMMENFASSUNG) return checks;
    if (kind == 15) return Find_Nachweis(checks, item.number);
    int32_t group = 0, number = item.number;
    if (kind == 11) Unpack_Lastkollektiv_Key(item.number, &group, &number);
    else if (kind != 7 && kind != 21) return nullptr;
    const int32_t count = Get_Nachweis_Anzahl(checks);
    for (int32_t i = 0; i < count; ++i) {
        Nachweis *check = Get_Nachweis(checks, i);
        void *found = nullptr;
        if (kind == 7) found = Find_Nachweis_Extremierung(check, number);
        else if (kind == 21) found = Find_Nachweis_Lastkollektivgruppe(check, number);
        else if (group != 0)
            found = Find_LastkollektivGruppe_Lk(Find_Nachweis_Lastkollektivgruppe(check, group), number);
        else found = Find_Nachweis_Lastkollektiv(check, number);
        if (found) {
            if (kind == 11) item.number = number;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

int32_t Resolve_Node_Items(Nachweisgruppe *checks, ResultItemList *list)
{
    if (!list || !list->items) return 0;
    int32_t missing = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        ResultItem &item = list->items[i];
        if (!item.object && checks) item.object = find_item(checks, item);
        if (!item.object) ++missing;
    }
    return missing;
}

int32_t Resolve_All_Nodes(Nachweisgruppe *checks)
{
    int32_t missing = 0;
    for (ResultNode *n = state().list.first; n; n = n->next) missing += Resolve_Node_Items(checks, n->items);
    return missing;
}

// ---- Views ---------------------------------------------------------------------------

namespace {

double *set_rows(const ResultNode *node, int32_t set)
{
    return node->values + int64_t(set) * node->points * node->columns;
}

bool set_inside(const ResultNode *node, int32_t set) { return node && set >= 0 && set < node->sets; }
bool cell_inside(const ResultNode *node, int32_t set, int32_t point)
{
    return set_inside(node, set) && point >= 0 && point < node->points;
}

void fill_minmax(MinMaxBlock *out, double *values, int32_t rows, int32_t d)
{
    out->values = values;
    out->rows = rows;
    out->cols = d;
    out->stride = d;
    out->min_offset = 0;
    out->max_offset = d / 2;
}

}  // namespace

int32_t Get_Node_Set_Values(const ResultNode *node, int32_t set, ValueBlock *out)
{
    if (!out) return 0;
    *out = ValueBlock{};
    if (!set_inside(node, set)) return 0;
    *out = ValueBlock{set_rows(node, set), node->points, node->columns, node->columns};
    return 1;
}

int32_t Get_Node_Set_MinMax(const ResultNode *node, int32_t set, MinMaxBlock *out)
{
    if (!out) return 0;
    *out = MinMaxBlock{};
    if (!set_inside(node, set)) return 0;
    fill_minmax(out, set_rows(node, set), node->points, node->columns);
    return 1;
}

int32_t Get_Node_Cell_Values(const ResultNode *node, int32_t set, int32_t point, ValueBlock *out)
{
    if (!out) return 0;
    *out = ValueBlock{};
    if (!cell_inside(node, set, point)) return 0;
    *out = ValueBlock{set_rows(node, set) + int64_t(point) * node->columns, 1, node->columns, node->columns};
    return 1;
}

int32_t Get_Node_Cell_MinMax(const ResultNode *node, int32_t set, int32_t point, MinMaxBlock *out)
{
    if (!out) return 0;
    *out = MinMaxBlock{};
    if (!cell_inside(node, set, point)) return 0;
    fill_minmax(out, set_rows(node, set) + int64_t(point) * node->columns, 1, node->columns);
    return 1;
}

// ---- Saving and sub-lists -----------------------------------------------------------------

void Save_Result_List(ResultNodeList *record)
{
    if (!record) return;
    *record = state().list;
    state().list = ResultNodeList{};
}

void Restore_Result_List(ResultNodeList *record)
{
    free_all(state().list);
    if (!record) return;
    state().list = *record;
    *record = ResultNodeList{};
}

void Unlink_Sub_Node(ResultNodeList *list, ResultNode *node)
{
    if (node) unlink(global(list), node);
}

void Free_Sub_List(ResultNodeList *list) { free_all(global(list)); }

void Splice_Sub_List(ResultNodeList *dst, ResultNodeList *src, ResultNode *after)
{
    ResultNodeList &d = global(dst);
    ResultNodeList &s = global(src);
    if (&d == &s || !s.first) return;
    ResultNode *before = after ? after->next : d.first;
    s.first->prev = after;
    s.last->next = before;
    if (after) after->next = s.first;
    else d.first = s.first;
    if (before) before->prev = s.last;
    else d.last = s.last;
    s = ResultNodeList{};
}

int32_t ForEach_Sub_Node(ResultNodeList *list, ResultNode_Fn fn, void *user)
{
    return for_each(global(list), fn, user);
}

ResultNodeList Extract_Result_Nodes(ResultNodeList *list, ResultNode_Fn fn, void *user)
{
    ResultNodeList out = {};
    if (!fn) return out;
    ResultNodeList &l = global(list);
    ResultNode *n = l.first;
    while (n) {
        ResultNode *next = n->next;
        const int32_t answer = fn(n, user);
        if (answer == 0) break;
        unlink(l, n);
        if (answer > 0) append(out, n);
        else release(n);
        n = next;
    }
    return out;
}

void Reset_Result_Tree()
{
    free_all(state().list);
    state().last_number = 0;
}

// ---- Entry kinds ------------------------------------------------------------------------

int32_t Get_Eintrag_Klasse(int32_t code)
{
    const int32_t kind = code % 100;
    if (kind >= 6 && kind <= 9) return code - kind + 7;
    if (kind >= 10 && kind <= 13) return code - kind + 11;
    if (kind >= 14 && kind <= 17) return code - kind + 15;
    if (kind >= 20 && kind <= 23) return code - kind + 21;
    return code;
}

int32_t Pack_Lastkollektiv_Key(int32_t group, int32_t collective)
{
    const uint32_t key = uint32_t(collective) | uint32_t(group) << 18 | 0x80000000u;
    return int32_t(key);
}

void Unpack_Lastkollektiv_Key(int32_t key, int32_t *group, int32_t *collective)
{
    int32_t g = 0, k = key;
    if (key < 0) {
        g = int32_t((uint32_t(key) >> 18) & 0x1FFFu);
        k = int32_t(uint32_t(key) & 0x3FFFFu);
    }
    if (group) *group = g;
    if (collective) *collective = k;
}

// ---- Entry names --------------------------------------------------------------------------

namespace {

enum EntryKind { KIND_NONE, KIND_LF, KIND_SUMMARY, KIND_EX, KIND_LK, KIND_NW, KIND_GEN, KIND_ACTION };

EntryKind entry_kind(int32_t code)
{
    const int32_t kind = code % 100;
    if (kind == EINTRAG_LASTFALL) return KIND_LF;
    if (kind == EINTRAG_ZUSAMMENFASSUNG) return KIND_SUMMARY;
    if (kind >= 6 && kind <= 9) return KIND_EX;
    if (kind >= 10 && kind <= 13) return KIND_LK;
    if (kind >= 14 && kind <= 17) return KIND_NW;
    if (kind >= 20 && kind <= 23) return KIND_GEN;
    if (kind == EINTRAG_EINWIRKUNG) return KIND_ACTION;
    return KIND_NONE;
}

std::string numbered(const char *format, int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void add(std::string &s, const char *format, int32_t value) { s += numbered(format, value); }

const char *name_of(const ObjectHeader &h) { return h.name ? h.name : ""; }

// The name without trailing blanks.
std::string trimmed(const ObjectHeader &h)
{
    std::string s = name_of(h);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The check an extremization belongs to (a sub-extremization through its root).
const Nachweis *check_of(const Extremierung *e)
{
    while (e && !e->check) e = e->parent;
    return e ? e->check : nullptr;
}

// Copies the text cut to length - 1; 1 when it is not empty.
int32_t finish(char *buffer, size_t length, const std::string &s)
{
    if (!buffer || length == 0) return 0;
    const size_t n = s.size() < length - 1 ? s.size() : length - 1;
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return s.empty() ? 0 : 1;
}

// Adds a part of a long name: ": " stands only between two texts, so a part
// after nothing or an empty part adds no separator.
void add_part(std::string &s, const std::string &part)
{
    if (part.empty()) return;
    if (!s.empty()) s += ": ";
    s += part;
}

// The item's name (0x20), without trailing blanks.
void add_item_name(std::string &s, int32_t flags, const ObjectHeader &h)
{
    if (flags & EINTRAG_NAME) add_part(s, trimmed(h));
}

}  // namespace

int32_t Format_Eintrag_Name(char *buffer, size_t length, int32_t flags, int32_t code, const void *object)
{
    std::string s;
    const EntryKind kind = entry_kind(code);
    const bool numbers = flags & EINTRAG_NUMMER, names = flags & EINTRAG_NAME;
    const Nachweis *check = nullptr;
    std::string item;
    if (kind == KIND_SUMMARY) {
        if (names) s = "Zusammenfassung aller Nachweise";
        return finish(buffer, length, s);
    }
    if (!object) return finish(buffer, length, s);
    switch (kind) {
    case KIND_LF: {
        const Lastfall *lf = static_cast<const Lastfall *>(object);
        if (Is_Imperfection(lf)) {
            if (numbers) add(s, "Imperfektion %d", Get_Imperfection_Number(lf));
        } else {
            if (lf->action && (numbers || names)) add(s, "Einwirkung %d", lf->action->header.id);
            if (numbers) add_part(s, numbered("Lastfall %d", lf->header.id));
        }
        if (names) add_part(s, name_of(lf->header));
        return finish(buffer, length, s);
    }
    case KIND_ACTION: {
        const Einwirkung *a = static_cast<const Einwirkung *>(object);
        if (a->flags & EINWIRKUNG_FLAG_IMPERFEKTION) {
            if (numbers || names) s = "Imperfektionen";
        } else {
            if (numbers) add(s, "Einwirkung %d", a->header.id);
            if (names) add_part(s, name_of(a->header));
        }
        return finish(buffer, length, s);
    }
    case KIND_EX: {
        const Extremierung *e = static_cast<const Extremierung *>(object);
        check = check_of(e);
        if (numbers) {
            if (e->parent) {
                int depth = 0;
                for (const Extremierung *p = e; p; p = p->parent) ++depth;
                std::string number(size_t(depth) * 12 + 1, '\0');
                Format_Extremierung_Nummer(number.data(), e);
                item = "Extremierung " + std::string(number.c_str());
            } else {
                add(item, "Extremierung %d", e->header.id);
            }
        }
        add_item_name(item, flags, e->header);
        break;
    }
    case KIND_LK: {
        const Lastkollektiv *lk = static_cast<const Lastkollektiv *>(object);
        check = lk->check;
        if (numbers) add(item, "Lastkollektiv %d", lk->header.id);
        add_item_name(item, flags, lk->header);
        break;
    }
    case KIND_GEN: {
        const Lastkollektivgruppe *g = static_cast<const Lastkollektivgruppe *>(object);
        check = g->check;
        if (numbers) add(item, "Lastkollektiv-Generierung %d", g->header.id);
        add_item_name(item, flags, g->header);
        break;
    }
    case KIND_NW:
        check = static_cast<const Nachweis *>(object);
        if (names) item = "Zusammenfassung";
        break;
    default:
        return finish(buffer, length, s);
    }
    if (check) {
        if (flags & EINTRAG_NW_NUMMER) add(s, "Nachweis %d", check->header.id);
        if (flags & EINTRAG_NW_NAME) add_part(s, name_of(check->header));
    }
    add_part(s, item);
    return finish(buffer, length, s);
}

int32_t Format_Eintrag_Kurzname(char *buffer, size_t length, int32_t code, const void *object)
{
    std::string s;
    const EntryKind kind = entry_kind(code);
    if (kind == KIND_SUMMARY) return finish(buffer, length, "Zusammenfassung");
    if (!object) return finish(buffer, length, s);
    const Nachweis *check = nullptr;
    std::string item;
    switch (kind) {
    case KIND_LF: {
        const Lastfall *lf = static_cast<const Lastfall *>(object);
        if (Is_Imperfection(lf)) {
            add(s, "I%d", Get_Imperfection_Number(lf));
        } else {
            if (lf->action) add(s, "E%d/", lf->action->header.id);
            add(s, "L%d", lf->header.id);
        }
        return finish(buffer, length, s);
    }
    case KIND_ACTION: {
        const Einwirkung *a = static_cast<const Einwirkung *>(object);
        if (a->flags & EINWIRKUNG_FLAG_IMPERFEKTION) s = "Imperf.";
        else add(s, "Einw. %d", a->header.id);
        return finish(buffer, length, s);
    }
    case KIND_NW:
        add(s, "Nachw. %d", static_cast<const Nachweis *>(object)->header.id);
        return finish(buffer, length, s);
    case KIND_EX: {
        const Extremierung *e = static_cast<const Extremierung *>(object);
        check = check_of(e);
        add(item, "EX%d", e->header.id);
        break;
    }
    case KIND_LK: {
        const Lastkollektiv *lk = static_cast<const Lastkollektiv *>(object);
        check = lk->check;
        if (lk->group) add(item, "LG%d/", lk->group->header.id);
        add(item, "LK%d", lk->header.id);
        break;
    }
    case KIND_GEN: {
        const Lastkollektivgruppe *g = static_cast<const Lastkollektivgruppe *>(object);
        check = g->check;
        add(item, "LG%d", g->header.id);
        break;
    }
    default:
        return finish(buffer, length, s);
    }
    if (check) add(s, "NW%d/", check->header.id);
    s += item;
    return finish(buffer, length, s);
}
