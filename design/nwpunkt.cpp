// Design-point table of the design run: kinds, member slots and design points
// (see nwpunkt.h).  The kinds lie in one array; the last kind looked up is
// remembered so that the long runs of calls for one kind stay cheap.
#include "design/nwpunkt.h"

#include <climits>
#include <cstring>

#include <unordered_map>
#include <vector>

#include "base/memhelp.h"
#include "design/loadcase.h"

namespace {

// Registers kinds of design objects, places member slots for them, puts design points on the slots
// and answers queries by running the callback of the kind. Init_Nachweispunkt_Tabellen has to come
// first, then Set_Stab_Lage for a slot, then Add_Stab_Nachweispunkt for points on it, because a
// point takes its row and global coordinates from the slot at that moment. Queries go through
// find_kind to call_kind, whose mode tells the callback whether the position came from a point, a
// slot or the caller. The table and the current kind id are shared by the whole process.
const char* const UNIT = "nwpunkt";

struct Table {
    NachweispunktArt* kinds;
    int32_t count;
    NachweispunktArt* last;
};

Table g_table = {nullptr, 0, nullptr};
int32_t g_current_kind = 0;

// The remembered pointer points into the kinds array, so code that moves or empties the array has
// to clear it as well. With duplicate ids the first kind in the array answers.
NachweispunktArt* find_kind(int32_t id)
{
    if (g_table.last && g_table.last->id == id) return g_table.last;
    for (int32_t i = 0; i < g_table.count; ++i)
        if (g_table.kinds[i].id == id) return g_table.last = &g_table.kinds[i];
    return nullptr;
}

void free_kind_data(NachweispunktArt* k)
{
    Mem_Free(UNIT, __LINE__, "slots", k->slots);
    Mem_Free(UNIT, __LINE__, "points", k->points);
    k->slots = nullptr;
    k->points = nullptr;
    k->slot_count = 0;
    k->point_count = 0;
}

// Grows an array of `count` records of `size` bytes to `wanted` records;
// new records are left for the caller to mark.  False when the size does not
// fit or the allocation fails (the old array stays).
bool grow(void** array, int32_t count, int64_t wanted, int size)
{
    if (wanted <= count) return true;
    // The product is formed in 64 bits, so a size beyond int is caught here, before the cast could
    // cut it.
    if (wanted * size > INT_MAX) return false;
    void* p = Mem_Realloc(UNIT, __LINE__, "grow", *array, static_cast<int>(wanted * size));
    if (!p) return false;
    *array = p;
    return true;
}

// The point of a kind, or null when it lies outside the array or is free.
const StabNachweispunkt* find_point(const NachweispunktArt* k, int32_t i)
{
    // Row -1 marks a record that growth created but Add_Stab_Nachweispunkt has not filled, so a
    // gap in the point numbers reads as missing.
    if (!k || i < 0 || i >= k->point_count || k->points[i].row < 0) return nullptr;
    return &k->points[i];
}

// The callback with the coordinates in the single precision it takes; the
// components beyond the kind's dimension are 0.
int call_kind(const NachweispunktArt* k, int32_t mode, int32_t row, const double* global, void** o1, void** o2,
              void** o3, void* user)
{
    if (!k->callback) return 0;
    float c[3] = {0.0f, 0.0f, 0.0f};
    for (int d = 0; d < k->dim && global; ++d) c[d] = static_cast<float>(global[d]);
    return k->callback(mode, row, c, o1, o2, o3, user);
}

}  // namespace

// The old kinds are emptied before the descriptors are checked, so a call that answers 0 still
// leaves a table without kinds. The old kinds block stays in g_table.kinds, to be reused by the
// next call or released by Free_Nachweispunkt_Tabellen.
int Init_Nachweispunkt_Tabellen(int32_t n, const NachweispunktArtDef* kinds)
{
    for (int32_t i = 0; i < g_table.count; ++i) free_kind_data(&g_table.kinds[i]);
    g_table.last = nullptr;
    g_table.count = 0;
    if (n < 0) n = 0;
    if (!kinds || n > INT_MAX / static_cast<int32_t>(sizeof(NachweispunktArt))) return 0;
    // At least one record is requested, so n = 0 does not ask for zero bytes and a null result
    // means failure.
    auto* arr = static_cast<NachweispunktArt*>(Mem_Realloc(
        UNIT, __LINE__, "kinds", g_table.kinds, static_cast<int>(sizeof(NachweispunktArt)) * (n > 0 ? n : 1)));
    if (!arr) return 0;
    g_table.kinds = arr;
    for (int32_t i = 0; i < n; ++i) {
        NachweispunktArt& k = arr[i];
        std::memset(&k, 0, sizeof k);
        k.id = kinds[i].id;
        // The clamp keeps later loops over dim inside the three-element coordinate arrays: 0
        // becomes 1, 5 becomes 3.
        k.dim = kinds[i].dim < 1 ? 1 : (kinds[i].dim > 3 ? 3 : kinds[i].dim);
        // The record was zeroed, so copying at most 63 characters keeps a terminator; a longer
        // name is cut.
        if (kinds[i].name) std::strncpy(k.name, kinds[i].name, sizeof k.name - 1);
        k.callback = kinds[i].callback;
        k.user = kinds[i].user;
    }
    g_table.count = n;
    return 1;
}

int Set_Stab_Lage(int32_t id, int32_t b, int32_t c, const double* origin, const double* scale, void* user)
{
    NachweispunktArt* k = find_kind(id);
    if (!k || b < 0 || c < 0) return 0;
    if (b >= k->slot_count) {
        // Growing past b spares a reallocation per slot: b = 0 on an empty kind gives slots 0 to
        // 499, b = 500 then gives 1000 slots. The array may move, so StabLage pointers taken
        // earlier become stale.
        int64_t wanted = static_cast<int64_t>(b) + 500;
        if (!grow(reinterpret_cast<void**>(&k->slots), k->slot_count, wanted, sizeof(StabLage))) return 0;
        for (int64_t i = k->slot_count; i < wanted; ++i) {
            std::memset(&k->slots[i], 0, sizeof(StabLage));
            k->slots[i].slot = static_cast<int32_t>(i);
            k->slots[i].row = -1;
        }
        k->slot_count = static_cast<int32_t>(wanted);
    }
    // A slot may be set again, but points already on it keep the row and global coordinates they
    // were given.
    StabLage& s = k->slots[b];
    s.slot = b;
    s.row = c;
    for (int d = 0; d < 3; ++d) {
        s.origin[d] = (d < k->dim && origin) ? origin[d] : 0.0;
        // Without a scale the factor is 0, and every local coordinate then lands on the origin.
        s.scale[d] = (d < k->dim && scale) ? scale[d] : 0.0;
    }
    s.user = user;
    return 1;
}

int Add_Stab_Nachweispunkt(int32_t id, int32_t slot, int32_t b, const double* local, void* user)
{
    NachweispunktArt* k = find_kind(id);
    if (!k || slot < 0 || slot >= k->slot_count || k->slots[slot].row < 0 || b < 0) return 0;
    if (b >= k->point_count) {
        int64_t wanted = static_cast<int64_t>(b) + 1000;
        if (!grow(reinterpret_cast<void**>(&k->points), k->point_count, wanted, sizeof(StabNachweispunkt)))
            return 0;
        for (int64_t i = k->point_count; i < wanted; ++i) {
            std::memset(&k->points[i], 0, sizeof(StabNachweispunkt));
            k->points[i].number = -1;
            k->points[i].slot = -1;
            k->points[i].row = -1;
        }
        k->point_count = static_cast<int32_t>(wanted);
    }
    const StabLage& s = k->slots[slot];
    StabNachweispunkt& p = k->points[b];
    p.number = b;
    p.slot = slot;
    p.row = s.row;
    for (int d = 0; d < 3; ++d) {
        p.local[d] = (d < k->dim && local) ? local[d] : 0.0;
        // With local 0.5, scale 4 and origin 10 the global value is 12.
        p.global[d] = d < k->dim ? p.local[d] * s.scale[d] + s.origin[d] : 0.0;
    }
    p.user = user;
    return 1;
}

// Computes a position on the slot without storing a point. Components of `global` beyond the
// kind's dimension are not written, so a caller that reads all three has to preset them.
int Get_Stab_Punktlage(int32_t id, int32_t i, const double* local, int32_t* row, double* global, void** user)
{
    NachweispunktArt* k = find_kind(id);
    if (!k || i < 0 || i >= k->slot_count || k->slots[i].row < 0) return 0;
    const StabLage& s = k->slots[i];
    if (row) *row = s.row;
    if (global)
        for (int d = 0; d < k->dim; ++d) global[d] = (local ? local[d] : 0.0) * s.scale[d] + s.origin[d];
    if (user) *user = s.user;
    return 1;
}

void Free_Nachweispunkt_Tabellen()
{
    for (int32_t i = 0; i < g_table.count; ++i) free_kind_data(&g_table.kinds[i]);
    Mem_Free(UNIT, __LINE__, "kinds", g_table.kinds);
    // The remembered kind is cleared together with the array, or find_kind would read freed
    // memory. The current kind id survives.
    g_table = Table{nullptr, 0, nullptr};
}

// The record belongs to the table; the pointer is good until the next Init_Nachweispunkt_Tabellen
// or Free_Nachweispunkt_Tabellen.
const NachweispunktArt* Find_Nachweispunkt_Art(int32_t id) { return find_kind(id); }

void Set_Nachweispunkt_Aktuelle_Art(int32_t id) { g_current_kind = id; }
int32_t Get_Nachweispunkt_Aktuelle_Art() { return g_current_kind; }

// The user word handed on is the one stored with the point, not the one of its slot.
int Get_Nachweispunkt_Daten_Art(int32_t id, int32_t point, void** out1, void** out2, void** out3)
{
    const NachweispunktArt* k = find_kind(id);
    const StabNachweispunkt* p = find_point(k, point);
    return p ? call_kind(k, 2, p->row, p->global, out1, out2, out3, p->user) : 0;
}

int Get_Nachweispunkt_Daten(int32_t point, void** out1, void** out2, void** out3)
{
    return Get_Nachweispunkt_Daten_Art(g_current_kind, point, out1, out2, out3);
}

int Call_Nachweispunkt_Art(int32_t id, int32_t row, const double* global, void** out1, void** out2, void** out3,
                           void* user)
{
    const NachweispunktArt* k = find_kind(id);
    return k ? call_kind(k, 0, row, global, out1, out2, out3, user) : 0;
}

int Get_Stab_Punkt_Daten(int32_t id, int32_t i, const double* local, void** out1, void** out2, void** out3)
{
    const NachweispunktArt* k = find_kind(id);
    int32_t row = -1;
    double global[3] = {0.0, 0.0, 0.0};
    void* user = nullptr;
    if (!k || !Get_Stab_Punktlage(id, i, local, &row, global, &user)) return 0;
    return call_kind(k, 1, row, global, out1, out2, out3, user);
}

int Get_Nachweispunkt_Lage(int32_t id, int32_t point, int32_t* row, double* global, void** user)
{
    const NachweispunktArt* k = find_kind(id);
    const StabNachweispunkt* p = find_point(k, point);
    if (!p) return 0;
    if (row) *row = p->row;
    if (global)
        for (int d = 0; d < k->dim; ++d) global[d] = p->global[d];
    if (user) *user = p->user;
    return 1;
}

int ForEach_Lastfall_Nach_Einwirkung(const Einwirkungsgruppe* group, const int32_t* numbers, int32_t count,
                                      Lastfall_Wert_Fn value, Lastfall_Nimm_Fn take, void* user)
{
    // Missing arguments count as an empty walk and give 1, like a walk that ran to its end.
    if (!group || !numbers || count <= 0 || !value || !take) return 1;
    // One pass groups the list positions by action (actions in the order of
    // their first load case), a second walks the groups.
    std::unordered_map<const Einwirkung*, size_t> slot;
    // Each element keeps its position in `numbers` for `value`. If positions 0, 1 and 2 belong to
    // actions A, B and A, the walk goes 0, 2, 1. A number listed twice is visited twice.
    std::vector<std::vector<std::pair<Lastfall*, int32_t>>> groups;
    for (int32_t i = 0; i < count; ++i) {
        Lastfall* lc = Find_Lastfall_Nummer(group, numbers[i]);
        if (!lc) continue;
        // groups.size() is the index a new action will get; for a known action emplace keeps the
        // stored index and drops the offered one.
        auto [it, fresh] = slot.emplace(lc->action, groups.size());
        if (fresh) groups.emplace_back();
        groups[it->second].emplace_back(lc, i);
    }
    for (const auto& g : groups)
        for (const auto& [lc, i] : g)
            if (!take(lc, value(lc, i, user), user)) return 0;
    return 1;
}
