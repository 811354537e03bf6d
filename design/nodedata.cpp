// Pointwise evaluation of a check (see nodedata.h).
#include "design/nodedata.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>

#include "base/memhelp.h"
#include "base/projfile.h"
#include "design/combine.h"
#include "design/engine_impl.h"
#include "design/errortable.h"
#include "design/evaluation.h"
#include "design/kernels_info.h"
#include "design/provenance.h"

// Evaluates a check point by point and keeps the intermediate values in a scratch file.
// Calc_Nachweis_Punktweise drives it: fill lays out one record buffer, phase1 evaluates all
// objects for one point after the other and appends a record for each point with values, and phase
// 2 then goes object by object, scanning the file and collecting that object's rows into its
// result. Both phases share the Path and its single node buffer. The item order (extremizations,
// collectives, then groups with their extremes before their collectives) has to be the same in
// measure, make_grids, fill, phase1 and the phase 2 loops, since items are found by running index
// alone.
static_assert(std::endian::native == std::endian::little, "temp.xtr is written in the machine's order");

namespace {

const char* const UNIT = "nodedata";
const char* const SCRATCH = "temp.xtr";

// The system's error number of the last path whose scratch file could not be
// created or written (0: none since it was taken).
int g_scratch_error = 0;

// Counters of the scratch traffic of every path of the process.
std::atomic<int64_t> g_records_written{0}, g_bytes_written{0}, g_records_read{0}, g_bytes_read{0};

int32_t nr(const void* object)
{
    return engine_impl::object_number(object);
}

// The items of a check in record order.
struct Layout {
    int32_t n_lf = 0, n_nw = 0;
    // An item is one row of n_lf load-case values with its n_nw check values and two flags; values
    // counts the doubles of all items together.
    int64_t items = 0, values = 0;
};

// An extremization takes 2 * n_lf items, a minimum and a maximum per column; a collective takes
// one; a group takes both kinds. With n_lf = 3, n_nw = 2, one extremization, one collective and
// one group of 4 collectives, that is 6 + 1 + 10 = 17 items and 17 * 5 = 85 values. Null objects
// take no items, and the other loops skip them too.
Layout measure(Nachweis* check, int32_t n_lf, int32_t n_nw)
{
    Layout l;
    l.n_lf = n_lf;
    l.n_nw = n_nw;
    const int64_t ext = 2 * int64_t(n_lf);
    for (int i = 0; i < Get_Extremierung_Anzahl(check); ++i)
        if (Get_Extremierung(check, i)) l.items += ext;
    for (int i = 0; i < Get_Lastkollektiv_Anzahl(check); ++i)
        if (Get_Lastkollektiv(check, i)) l.items += 1;
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(check); ++i)
        if (Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i))
            l.items += ext + (Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0);
    l.values = l.items * (int64_t(n_lf) + n_nw);
    return l;
}

void free_grids(NachweisNodeData* node)
{
    for (int32_t i = 0; node->grids && i < node->n_grids; ++i) Release_Extrinfo(&node->grids[i]);
    Mem_Free(UNIT, __LINE__, "node grids", node->grids);
    node->grids = nullptr;
    node->n_grids = 0;
}

// With the provenance switch on: one grid of one row and n_lf columns per
// extremization and per group, one of one extra column per collective of
// the check and per collective of each group, and one more of n_lf columns;
// every item gets its cell.
bool make_grids(Nachweis* check, NachweisNodeData* node, int32_t n_lf)
{
    int32_t E = 0, L = 0, G = 0, C = 0;
    for (int i = 0; i < Get_Extremierung_Anzahl(check); ++i) E += Get_Extremierung(check, i) ? 1 : 0;
    for (int i = 0; i < Get_Lastkollektiv_Anzahl(check); ++i) L += Get_Lastkollektiv(check, i) ? 1 : 0;
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(check); ++i)
        if (Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i)) {
            ++G;
            C += Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0;
        }
    // The grids are ordered by shape, not by item: extremizations, groups, all single collectives,
    // then the last one. With E = 1, G = 1, L = 1 and C = 4 there are 8 grids: 0 and 1 hold
    // extremes, 2 the check's collective, 3 to 6 those of the group.
    const int32_t n = E + G + L + C + 1;
    node->grids = static_cast<ExtrInfoGrid*>(Mem_Calloc(UNIT, __LINE__, "node grids", n, sizeof(ExtrInfoGrid)));
    if (!node->grids) return false;
    // Set before the grids are initialised, so that free_grids walks the whole array when one of
    // them fails; the later ones are then still zeroed.
    node->n_grids = n;
    for (int32_t i = 0; i < n; ++i) {
        const bool extremes = i < E + G || i == n - 1;
        if (!Init_Extrinfo(1, extremes ? n_lf : 0, extremes ? 0 : 1, &node->grids[i])) return false;
    }
    // Three cursors walk the three grid ranges while k walks the items. Because k follows the
    // order of fill, with side running fastest, each cell lands on the item it belongs to.
    int32_t ge = 0, gg = E, gl = E + G;
    int64_t k = 0;
    auto extremes = [&](ExtrInfoGrid* g) {
        for (int32_t j = 0; j < n_lf; ++j)
            for (int32_t side = 0; side <= 1; ++side) node->items[k++].cell = Get_Extrinfo_Cell(g, 0, j, side);
    };
    for (int i = 0; i < Get_Extremierung_Anzahl(check); ++i)
        if (Get_Extremierung(check, i)) extremes(&node->grids[ge++]);
    for (int i = 0; i < Get_Lastkollektiv_Anzahl(check); ++i)
        if (Get_Lastkollektiv(check, i)) node->items[k++].cell = Get_Extrinfo_Zusatzzelle(&node->grids[gl++], 0, 0);
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(check); ++i) {
        Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
        if (!g) continue;
        extremes(&node->grids[gg++]);
        const int32_t n_g = Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0;
        for (int32_t q = 0; q < n_g; ++q) node->items[k++].cell = Get_Extrinfo_Zusatzzelle(&node->grids[gl++], 0, 0);
    }
    return true;
}

// Sizes the node for the check and points every item into the buffer. Earlier allocations are
// reused when large enough, so the node must be initialised before its first use. On failure the
// node is freed completely and 0 is returned.
int fill(Nachweis* check, NachweisNodeData* node, int32_t n_lf, int32_t n_nw)
{
    const Layout l = measure(check, n_lf, n_nw);
    // Each item adds two 32-bit flags, which is 8 bytes, the size of one value. In the example of
    // 17 items and 85 values the buffer takes 102 * 8 = 816 bytes. The limit on the items keeps
    // n_flags, twice their number, within 32 bits.
    const int64_t bytes = (l.items + l.values) * 8;
    if (l.items > INT32_MAX / 2 || bytes > INT32_MAX) {
        Free_Nachweis_Node_Data(node);
        return 0;
    }
    if (l.items > node->item_capacity) {
        void* p = Mem_Realloc(UNIT, __LINE__, "node items", node->items,
                              static_cast<int>(l.items * sizeof(NodeDataItem)));
        if (!p) {
            Free_Nachweis_Node_Data(node);
            return 0;
        }
        node->items = static_cast<NodeDataItem*>(p);
        node->item_capacity = static_cast<int32_t>(l.items);
    }
    // At least 8 bytes are taken, so a check without items still has a buffer; the public
    // functions treat a null buffer as a node that was not filled.
    if (bytes > node->buffer_bytes || !node->buffer) {
        void* p = Mem_Realloc(UNIT, __LINE__, "node buffer", node->buffer, static_cast<int>(bytes > 8 ? bytes : 8));
        if (!p) {
            Free_Nachweis_Node_Data(node);
            return 0;
        }
        node->buffer = static_cast<double*>(p);
        node->buffer_bytes = bytes > 8 ? bytes : 8;
    }
    node->n_items = static_cast<int32_t>(l.items);
    node->n_values = static_cast<int32_t>(l.values);
    node->n_flags = static_cast<int32_t>(2 * l.items);
    node->n_lf = n_lf;
    node->check = nr(check);
    node->n_nw = n_nw;
    // The old grids belong to the previous layout and must be released before make_grids replaces
    // the pointer and the count.
    free_grids(node);
    std::memset(node->buffer, 0, static_cast<size_t>(node->n_values) * 8 + static_cast<size_t>(node->n_flags) * 4);

    // The flags follow the last value directly, so values and flags form one block that is cleared
    // with one memset and written in two pieces.
    int32_t* flags = reinterpret_cast<int32_t*>(node->buffer + node->n_values);
    double* v = node->buffer;
    int64_t k = 0;
    // Item k owns the flag pair at 2 * k. flags[0] says that load-case values are present,
    // flags[1] carries the result flags of the check. The cell stays null unless make_grids fills
    // it in.
    auto item = [&](int32_t j, int32_t side, double* lf, double* nw, void* object) {
        NodeDataItem& it = node->items[k];
        it = {j, side, -1, -1, flags + 2 * k, lf, nw, object, nullptr};
        ++k;
    };
    const int64_t sq = int64_t(n_lf) * n_lf;
    // The load-case rows keep all minima together and then all maxima, while the check rows
    // alternate minimum and maximum per column. With n_lf = 3 and n_nw = 2, the maximum of j = 1
    // has its load-case row at 9 + 3 = 12 and its check row at (2 + 1) * 2 = 6, each from the
    // start of its own part.
    auto extremes = [&](double* lf, double* nw, void* object) {
        for (int32_t j = 0; j < n_lf; ++j)
            for (int32_t side = 0; side <= 1; ++side)
                item(j, side, lf + side * sq + int64_t(j) * n_lf, nw + (2 * int64_t(j) + side) * n_nw, object);
    };
    for (int i = 0; i < Get_Extremierung_Anzahl(check); ++i) {
        Extremierung* e = Get_Extremierung(check, i);
        if (!e) continue;
        extremes(v, v + 2 * sq, e);
        v += 2 * sq + 2 * int64_t(n_lf) * n_nw;
    }
    for (int i = 0; i < Get_Lastkollektiv_Anzahl(check); ++i) {
        Lastkollektiv* lk = Get_Lastkollektiv(check, i);
        if (!lk) continue;
        // Index and side are -1 because a collective is a single row, neither a minimum nor a
        // maximum.
        item(-1, -1, v, v + n_lf, lk);
        v += n_lf + n_nw;
    }
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(check); ++i) {
        Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
        if (!g) continue;
        const int32_t n_g = Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0;
        // All load-case rows of the group come before all of its check rows, so that the
        // evaluation can write the collectives as one block. With n_lf = 3, n_nw = 2 and n_g = 4
        // the parts start at 0, 18, 30 and 42 and end at 50, which is 10 items of 5 values.
        double* ext_lf = v;
        double* lk_lf = v + 2 * sq;
        double* ext_nw = lk_lf + int64_t(n_g) * n_lf;
        double* lk_nw = ext_nw + 2 * int64_t(n_lf) * n_nw;
        extremes(ext_lf, ext_nw, g->container);
        for (int32_t s = 0; s < n_g; ++s)
            item(-1, -1, lk_lf + int64_t(s) * n_lf, lk_nw + int64_t(s) * n_nw, Get_LastkollektivGruppe_Lk(g, s));
        v = lk_nw + int64_t(n_g) * n_nw;
    }
    // The grids come last because make_grids writes the cells into items that must already exist;
    // filling an item afterwards would set its cell back to null.
    if (Is_Extrinfo_Aktiv() && !make_grids(check, node, n_lf)) {
        Free_Nachweis_Node_Data(node);
        return 0;
    }
    return 1;
}

// ---- temp.xtr records ---------------------------------------------------------------

// Header of a record: point index, check number and the two counts, so that
// a record is only ever read into the layout it was written from.
struct RecordHead {
    int32_t point, check, n_values, n_flags;
};
// The head goes to the file as raw bytes, and scan_mapped adds its size to find the values.
static_assert(sizeof(RecordHead) == 16, "record head without padding");

bool write_grids(FILE* f, const NachweisNodeData* node)
{
    for (int32_t i = 0; i < node->n_grids; ++i)
        if (!Save_Extrinfo(f, &node->grids[i])) return false;
    return true;
}

// Writes head, values, flags and grids in the order in which read_record takes them. A record of
// 85 values and 34 flags has 16 + 680 + 136 = 832 bytes before its grids. The counters are raised
// before the write is tried and do not include the bytes of the grids.
int write_record(FILE* f, const NachweisNodeData* node)
{
    const RecordHead h = {node->point, node->check, node->n_values, node->n_flags};
    g_records_written.fetch_add(1, std::memory_order_relaxed);
    g_bytes_written.fetch_add(int64_t(sizeof h) + 8 * int64_t(node->n_values) + 4 * int64_t(node->n_flags),
                              std::memory_order_relaxed);
    return std::fwrite(&h, sizeof h, 1, f) == 1 &&
                   std::fwrite(node->buffer, 8, static_cast<size_t>(node->n_values), f) ==
                       static_cast<size_t>(node->n_values) &&
                   std::fwrite(node->buffer + node->n_values, 4, static_cast<size_t>(node->n_flags), f) ==
                       static_cast<size_t>(node->n_flags) &&
                   write_grids(f, node)
               ? 1
               : 0;
}

// 1 a record, 0 the end of the file, -1 a record that does not fit.
int read_record(FILE* f, NachweisNodeData* node)
{
    RecordHead h;
    const size_t got = std::fread(&h, 1, sizeof h, f);
    // Only an end exactly between two records is a normal end; a head cut short falls through to
    // -1.
    if (got == 0 && std::feof(f)) return 0;
    // The counts are compared before anything is read into the buffer, because the buffer has just
    // the size of this node's layout.
    if (got != sizeof h || h.check != node->check || h.n_values != node->n_values || h.n_flags != node->n_flags) return -1;
    if (std::fread(node->buffer, 8, static_cast<size_t>(node->n_values), f) != static_cast<size_t>(node->n_values) ||
        std::fread(node->buffer + node->n_values, 4, static_cast<size_t>(node->n_flags), f) !=
            static_cast<size_t>(node->n_flags))
        return -1;
    // The head holds no grid count, so the node needs the same grids as when the record was
    // written. If loading fails here, values and flags have already been overwritten, but point
    // still names the previous record.
    for (int32_t i = 0; i < node->n_grids; ++i)
        if (!Load_Extrinfo(f, &node->grids[i])) return -1;
    node->point = h.point;
    g_records_read.fetch_add(1, std::memory_order_relaxed);
    g_bytes_read.fetch_add(int64_t(sizeof h) + 8 * int64_t(h.n_values) + 4 * int64_t(h.n_flags),
                           std::memory_order_relaxed);
    return 1;
}

// ---- One-point getters ------------------------------------------------------------

struct OnePoint {
    // The point that phase1 is working on. It changes this field before each round, and the
    // evaluators hand the struct back to the getters below as their user pointer.
    int32_t point;
    const LoadCaseLayout* layout;
};

// Lets an evaluator that asks for a load case receive the values of a single point. The layout's
// getter is called with the layout's own user pointer, not with the one passed in here, which only
// carries the OnePoint.
int point_lastfall(Lastfall* lc, void* user, ValueBlock* out)
{
    const OnePoint* p = static_cast<const OnePoint*>(user);
    if (!lc || !p->layout->get_lastfall_punkt) return 0;
    return p->layout->get_lastfall_punkt(lc->header.id, lc->header.key, p->point, p->layout->user, out);
}

int point_lastkollektiv(Lastkollektiv* lk, void* user, ValueBlock* out)
{
    const OnePoint* p = static_cast<const OnePoint*>(user);
    if (!lk || !p->layout->get_lastkollektiv_punkt) return 0;
    return p->layout->get_lastkollektiv_punkt(lk->header.id, lk->header.key, p->point, p->layout->user, out);
}

// The layout delivers a plain value block, which is turned into the minimum/maximum form the
// evaluator expects. out is written only when the getter succeeded.
int point_einwirkung(Einwirkung* a, void* user, MinMaxBlock* out)
{
    const OnePoint* p = static_cast<const OnePoint*>(user);
    if (!a || !p->layout->get_einwirkung_punkt || !out) return 0;
    ValueBlock v = {nullptr, 0, 0, 0};
    if (!p->layout->get_einwirkung_punkt(a->header.id, a->header.key, p->point, p->layout->user, &v)) return 0;
    *out = engine_impl::as_envelope(v);
    return 1;
}

// ---- The path ---------------------------------------------------------------------

struct Path {
    Nachweis* check;
    Nachweisdaten* nwdata;
    const CheckTypeRecord* rec;
    CheckHooks* h;
    CheckDescriptor* desc;
    const LoadCaseLayout* layout;
    void* user;
    int32_t set;
    int32_t n_pnt, n_lf, n_nw;
    // The one record buffer of the path: phase1 fills and writes it, and each scan in phase 2
    // overwrites it with the record at hand. Pointers into its items are therefore good for one
    // record only.
    NachweisNodeData node;
    FILE* file;
    bool broken;  // a record of the file did not fit: read nothing more
    // Records without provenance grids all have one size: phase 2 maps the
    // written file and takes from each record only the values and flags of
    // the items it assembles, so the bytes it reads add up to the file once
    // over all items instead of once per item.
    const unsigned char* map;
    size_t map_bytes;
    // Also true for an empty file, where map stays null and map_bytes is 0.
    bool mapped;
};

// Reports a record that does not fit and stops further reading. As scan asks for broken first, the
// message appears at most once per path.
void fail_read(Path& p)
{
    Log_Nachweis_Fehler("Read_Nachweis_Node_Data: Nachweis %d", nr(p.check));
    p.broken = true;
}

// The records of the mapped file for the items ka .. kb-1: their load-case
// values, check values and flag pairs are copied into the path's record at
// their places, the rest of the record is left as it is.
template <class Fn>
bool scan_mapped(Path& p, int64_t ka, int64_t kb, Fn fn)
{
    NachweisNodeData& node = p.node;
    const double* base = node.buffer;
    // Finds the smallest span of doubles that holds the load-case rows of the items, and a second
    // one for their check rows. For the 6 items of an extremization at the start of the record,
    // with n_lf = 3 and n_nw = 2, these are 0 to 18 and 18 to 30. With the flag pairs, 144 + 96 +
    // 48 = 288 bytes are copied from a record of 832.
    int64_t lf0 = INT64_MAX, lf1 = 0, nw0 = INT64_MAX, nw1 = 0;
    for (int64_t k = ka; k < kb; ++k) {
        const NodeDataItem& it = node.items[k];
        lf0 = std::min<int64_t>(lf0, it.lf - base);
        lf1 = std::max<int64_t>(lf1, it.lf - base + node.n_lf);
        nw0 = std::min<int64_t>(nw0, it.nw - base);
        nw1 = std::max<int64_t>(nw1, it.nw - base + node.n_nw);
    }
    // An empty range, such as a group without collectives, would leave the start values of the
    // search in place; with zeros the copies below have length 0.
    if (kb <= ka) lf0 = lf1 = nw0 = nw1 = 0;
    const size_t lf_bytes = size_t(lf1 - lf0) * 8, nw_bytes = size_t(nw1 - nw0) * 8;
    const size_t flag_bytes = size_t(kb > ka ? kb - ka : 0) * 8;
    unsigned char* values = reinterpret_cast<unsigned char*>(node.buffer);
    unsigned char* flags = values + size_t(node.n_values) * 8 + size_t(ka > 0 ? ka : 0) * 8;
    size_t off = 0;
    int64_t records = 0, bytes = 0;
    bool ok = true;
    while (off < p.map_bytes) {
        RecordHead h;
        if (p.map_bytes - off < sizeof h) {
            ok = false;
            break;
        }
        std::memcpy(&h, p.map + off, sizeof h);
        // Equal counts mean equal layout, so offsets taken from the node's buffer are also right
        // within the mapped record.
        if (h.check != node.check || h.n_values != node.n_values || h.n_flags != node.n_flags) {
            ok = false;
            break;
        }
        const size_t size = sizeof h + size_t(h.n_values) * 8 + size_t(h.n_flags) * 4;
        // The whole record has to lie inside the mapping before any part of it is copied; a file
        // that was cut short ends here.
        if (p.map_bytes - off < size) {
            ok = false;
            break;
        }
        node.point = h.point;
        // A point outside the batch would index past the rows of the result, so its record is
        // stepped over without calling fn.
        if (h.point >= 0 && h.point < p.n_pnt) {
            const unsigned char* rec = p.map + off + sizeof h;
            std::memcpy(values + lf0 * 8, rec + lf0 * 8, lf_bytes);
            std::memcpy(values + nw0 * 8, rec + nw0 * 8, nw_bytes);
            std::memcpy(flags, rec + size_t(h.n_values) * 8 + size_t(ka) * 8, flag_bytes);
            ++records;
            bytes += int64_t(lf_bytes + nw_bytes + flag_bytes);
            // At this moment only the items ka to kb-1 belong to this record. The others still
            // hold what an earlier scan or phase1 left, so fn must not look at them.
            fn(h.point);
        }
        off += size;
    }
    // Counts only the records handed to fn and the bytes really copied, whereas read_record counts
    // whole records.
    g_records_read.fetch_add(records, std::memory_order_relaxed);
    g_bytes_read.fetch_add(bytes, std::memory_order_relaxed);
    if (!ok) fail_read(p);
    return ok;
}

// Calls fn for every record of a point of the batch, in file order, with
// the items ka .. kb-1 of the path's record filled from it; a record that
// does not fit fails the path with its line.
template <class Fn>
bool scan(Path& p, int64_t ka, int64_t kb, Fn fn)
{
    if (p.broken) return false;
    if (p.mapped) return scan_mapped(p, ka, kb, fn);
    // Every scan starts at the first record again, since each object needs its items from all
    // points.
    std::rewind(p.file);
    for (;;) {
        const int r = read_record(p.file, &p.node);
        if (r == 0) return true;
        if (r < 0) {
            fail_read(p);
            return false;
        }
        // Such a record is passed over here as in the mapped case; the stream already stands at
        // the next one.
        if (p.node.point < 0 || p.node.point >= p.n_pnt) continue;
        fn(p.node.point);
    }
}

using engine_impl::enter_check_row;
const auto enter_row = engine_impl::enter_values_row;

// Null when the items have no cells, that is, without provenance grids; the evaluation target then
// gets no grid.
ExtrInfoGrid* owner_of(const NodeDataItem& it)
{
    return it.cell ? it.cell->owner : nullptr;
}

void combine(const Path& p, int32_t* flags, MinMaxBlock* nw)
{
    engine_impl::combine_record(p.nwdata, p.desc, flags, nw);
}

// Finishes the check values of a collective's result row by row. The row function sees the flags
// gathered so far, and the bits it returns are added to them. Points to which the check does not
// apply keep their row as it is.
void combine_rows(const Path& p, LastkollektivResult* r)
{
    if (!p.desc || !p.desc->combine_row) return;
    for (int32_t i = 0; i < r->n_pnt; ++i) {
        if (!Nachweis_Punkt_Gilt(p.nwdata, i)) continue;
        double* nw = r->nw.values + static_cast<int64_t>(i) * r->nw.stride;
        r->flags[i] |= p.desc->combine_row(p.nwdata, i, &r->flags[i], nw);
    }
}

// Phase 1: one record per point that had values.
bool phase1(Path& p)
{
    OnePoint one = {0, p.layout};
    // Decides where collectives get their values: from the layout's own collective getter if it
    // has one, otherwise from the load cases they are made of. The evaluation targets below are
    // given one of the two, not both.
    const bool lk_getter = p.layout->get_lastkollektiv != nullptr;
    for (int32_t pt = 0; pt < p.n_pnt; ++pt) {
        const bool applies = Nachweis_Punkt_Gilt(p.nwdata, pt) != 0;
        NachweisNodeData& node = p.node;
        // The buffer is used again for every point. Without clearing, an item that gets no values
        // at this point would keep the flags and numbers of the point before and be written as
        // filled.
        std::memset(node.buffer, 0, static_cast<size_t>(node.n_values) * 8 + static_cast<size_t>(node.n_flags) * 4);
        for (int32_t g = 0; node.grids && g < node.n_grids; ++g) Reset_Extrinfo(&node.grids[g]);
        node.point = pt;
        one.point = pt;
        bool any = false;
        int64_t k = 0;  // first item of the object
        // Marks items as having load-case values, which is what phase 2 tests first. With a count
        // of 0 the point does not become worth a record.
        auto mark = [&](int64_t from, int64_t count) {
            for (int64_t q = from; q < from + count; ++q) node.items[q].flags[0] = 1;
            any = any || count > 0;
        };
        const int32_t ext = 2 * p.n_lf;
        for (int i = 0; i < Get_Extremierung_Anzahl(p.check); ++i) {
            Extremierung* e = Get_Extremierung(p.check, i);
            if (!e) continue;
            ExtremierungEvalTarget t{};
            t.get_lastfall = p.layout->get_lastfall_punkt ? point_lastfall : nullptr;
            t.get_einwirkung = p.layout->get_einwirkung_punkt ? point_einwirkung : nullptr;
            t.user = &one;
            // One row for the one point, with the maxima n_lf * n_lf doubles behind the minima, as
            // fill placed them. When n_lf is 0 there is no item to take the address from, and k
            // could lie past the last one, so the start of the buffer stands in.
            t.block = {ext > 0 ? node.items[k].lf : node.buffer, 1, p.n_lf, 2 * p.n_lf * p.n_lf, 0, p.n_lf * p.n_lf};
            t.grid = ext > 0 ? owner_of(node.items[k]) : nullptr;
            if (Eval_Extremierung(e, &t) && t.filled) mark(k, ext);
            // Moves on even when the evaluation gave nothing, otherwise all later objects would
            // write into the wrong items.
            k += ext;
        }
        for (int i = 0; i < Get_Lastkollektiv_Anzahl(p.check); ++i) {
            Lastkollektiv* lk = Get_Lastkollektiv(p.check, i);
            if (!lk) continue;
            NodeDataItem& it = node.items[k];
            // Number and key of the collective are put into the item before calc receives the
            // node.
            it.lk_number = lk->header.id;
            it.lk_key = lk->header.key;
            LastkollektivEvalTarget t{};
            if (!lk_getter && p.layout->get_lastfall_punkt) t.get_lastfall = point_lastfall;
            if (lk_getter && p.layout->get_lastkollektiv_punkt) t.get_lastkollektiv = point_lastkollektiv;
            t.user = &one;
            t.block = {it.lf, 1, p.n_lf, p.n_lf};
            t.grid = owner_of(it);
            if (Eval_Lastkollektiv(lk, &t) && t.filled) mark(k, 1);
            k += 1;
        }
        for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(p.check); ++i) {
            Lastkollektivgruppe* g = Get_Lastkollektivgruppe(p.check, i);
            if (!g) continue;
            const int32_t n_g = Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0;
            const int32_t flags = Get_LastkollektivGruppe_Flags(g);
            GruppeEvalTarget t{};
            t.flags = flags;
            if (!lk_getter && p.layout->get_lastfall_punkt) t.get_lastfall = point_lastfall;
            if (lk_getter && p.layout->get_lastkollektiv_punkt) t.get_lastkollektiv = point_lastkollektiv;
            if (p.layout->get_einwirkung_punkt) t.get_einwirkung = point_einwirkung;
            t.user = &one;
            double* ext_lf = ext > 0 ? node.items[k].lf : node.buffer;
            double* lk_lf = n_g > 0 ? node.items[k + ext].lf : node.buffer;
            t.lk = {lk_lf, 1, p.n_lf, p.n_lf * n_g};
            t.block = {ext_lf, 1, p.n_lf, 2 * p.n_lf * p.n_lf, 0, p.n_lf * p.n_lf};
            t.grid = ext > 0 ? owner_of(node.items[k]) : nullptr;
            if (Eval_LastkollektivGruppe(g, &t) && t.filled) {
                // A group fills either its collective items or its extreme items, depending on
                // this flag. The other range stays unmarked, and phase2_gruppe picks its range by
                // the same flag.
                if (flags & LKGRUPPE_EINZELWERTE) {
                    mark(k + ext, n_g);
                    for (int32_t q = 0; q < n_g; ++q) {
                        NodeDataItem& it = node.items[k + ext + q];
                        if (!it.cell) continue;
                        // A single value stems from just one collective, so its cell is given one
                        // entry that names the collective and the group.
                        ExtrInfoItem item = {nullptr, 0, 0, static_cast<Lastkollektiv*>(it.object), nullptr, g, nullptr};
                        const ExtrInfoEntry e = {0x68000000, 1.0f, 1.0f, &item, -1};
                        Set_Extrinfo_Cell_Entry(&e, it.cell);
                    }
                } else {
                    mark(k, ext);
                }
            }
            k += ext + n_g;
        }
        // A point without any values gets no record, so phase 2 never visits its rows.
        if (!any) continue;
        // Where the check does not apply, the load-case values are still written. flags[1] keeps
        // the 0 from the clearing above, and phase 2 then takes over no check values for the
        // point.
        if (applies) p.desc->calc(p.nwdata, pt, &node);
        // A short write need not set errno, so it is cleared first and EIO is stored if it is
        // still 0 afterwards.
        errno = 0;
        if (!write_record(p.file, &node)) {
            g_scratch_error = errno ? errno : EIO;
            return false;
        }
    }
    // Buffered output may fail only now, and the records must have left the stream's buffer before
    // map_file maps the file.
    if (std::fflush(p.file) == 0) return true;
    g_scratch_error = errno ? errno : EIO;
    return false;
}

// Phase 2 of one extremization whose items start at item k0.
bool phase2_extremierung(Path& p, Extremierung* e, int64_t k0, NachweisResult* result, int& rc)
{
    CheckHooks* h = p.h;
    // A refusing Init hook ends the whole of phase 2 for the check. A refusing Exit hook only logs
    // and lowers rc, and the next object is still handled.
    if (h && h->Init_Extremierung && !h->Init_Extremierung(p.nwdata, p.check, e, p.user, p.set)) return false;
    ExtremierungResult* r = Create_Extremierung_Result(p.check, p.set);
    if (!r) {
        // Init has already run, so Exit is called even without a result, with a null pointer in
        // its place. The missing result alone does not lower rc.
        if (h && h->Exit_Extremierung && !h->Exit_Extremierung(p.nwdata, p.check, e, nullptr, p.user, p.set)) {
            Log_Nachweis_Fehler("Exit_Extremierung: Nachweis %d, Extremierung %d", nr(p.check), nr(e));
            rc = 0;
        }
        return true;
    }
    const int32_t n_lf = p.n_lf, n_nw = p.n_nw;
    if (!scan(p, k0, k0 + 2 * int64_t(n_lf), [&](int32_t pt) {
            for (int32_t side = 0; side <= 1; ++side) {
                for (int32_t j = 0; j < n_lf; ++j) {
                    // The index follows fill, where side runs fastest: for j = 1 the minimum is
                    // item k0 + 2 and the maximum item k0 + 3.
                    const NodeDataItem& it = p.node.items[k0 + 2 * j + side];
                    if (!it.flags[0]) continue;
                    // In the result the rows sit as in the record, minima and then maxima at
                    // max_offset, but here the stride leads to the row block of the point.
                    double* row = pt * int64_t(r->lf.stride) + r->lf.values + (side ? r->lf.max_offset : 0) +
                                  int64_t(j) * n_lf;
                    std::memcpy(row, it.lf, static_cast<size_t>(n_lf) * 8);
                    ExtrInfoItem item = {it.cell, j, side, nullptr, e, nullptr, nullptr};
                    const ExtrInfoEntry pe = {EXTRINFO_ITEM, 1.0f, 1.0f, &item, -1};
                    if (r->lf_grid && it.cell) Set_Extrinfo_Cell_Entry(&pe, Get_Extrinfo_Cell(r->lf_grid, pt, j, side));
                    // Check values are taken only if the check left flags for this item and the
                    // result has the same number of columns; a different width would shift the
                    // rows.
                    if (it.flags[1] != 0 && r->n_nw == n_nw) {
                        // Unlike in the record, the companion rows hold all minima and then all
                        // maxima. With n_lf = 3, the maximum of j = 1 is row 3 + 1 = 4 here but
                        // row 3 in the record.
                        double* comp = r->companion.values + pt * int64_t(r->companion.stride) +
                                       (side ? int64_t(n_lf) + j : j) * n_nw;
                        std::memcpy(comp, it.nw, static_cast<size_t>(n_nw) * 8);
                        enter_check_row(comp, n_nw, &r->nw, pt, r->flags, it.cell ? &pe : nullptr, r->nw_grid);
                        r->flags[pt] |= it.flags[1];
                    }
                    r->filled = 1;
                }
            }
        }))
        rc = 0;
    // Runs once all records are in, because it works on the finished rows, and before the Exit
    // hook, which thus sees the combined values. After a failed scan it still runs on the rows
    // gathered so far, with rc already 0.
    combine(p, r->flags, &r->nw);
    if (h && h->Exit_Extremierung && !h->Exit_Extremierung(p.nwdata, p.check, e, r, p.user, p.set)) {
        Log_Nachweis_Fehler("Exit_Extremierung: Nachweis %d, Extremierung %d", nr(p.check), nr(e));
        rc = 0;
    }
    Add_Extremierung_Nachweis_Result(r, result);
    Free_Extremierung_Result(r);
    return true;
}

// A LastkollektivResult from the collective item k of every record.
// `item` is the provenance of the point's cell (its cell is the item's).
bool collect_lk(Path& p, int64_t k, LastkollektivResult* r, ExtrInfoItem item)
{
    // Serves the check's own collectives as well as the collectives of a group in hook mode. A
    // collective is one item, hence one row per point, and its check values go directly into nw
    // with no envelope to form.
    const int32_t n_lf = p.n_lf, n_nw = p.n_nw;
    return scan(p, k, k + 1, [&](int32_t pt) {
        const NodeDataItem& it = p.node.items[k];
        if (!it.flags[0]) return;
        std::memcpy(r->lf.values + pt * int64_t(r->lf.stride), it.lf, static_cast<size_t>(n_lf) * 8);
        if (r->grid && it.cell) {
            // The passed provenance is the same for all points; only the copy is given the cell of
            // the item.
            ExtrInfoItem cur = item;
            cur.cell = it.cell;
            const ExtrInfoEntry e = {EXTRINFO_ITEM, 1.0f, 1.0f, &cur, -1};
            Set_Extrinfo_Cell_Entry(&e, Get_Extrinfo_Zusatzzelle(r->grid, pt, 0));
        }
        if (it.flags[1] != 0 && r->n_nw == n_nw) {
            std::memcpy(r->nw.values + pt * int64_t(r->nw.stride), it.nw, static_cast<size_t>(n_nw) * 8);
            r->flags[pt] |= it.flags[1];
        }
        r->filled = 1;
    });
}

bool phase2_lastkollektiv(Path& p, Lastkollektiv* lk, int64_t k, NachweisResult* result, int& rc)
{
    CheckHooks* h = p.h;
    if (h && h->Init_Lastkollektiv && !h->Init_Lastkollektiv(p.nwdata, p.check, lk, p.user, p.set)) return false;
    LastkollektivResult* r = Create_Lastkollektiv_Result(p.check, p.set);
    if (r) {
        // A failed scan lowers rc but leaves r in use, so that the Exit hook and the check's
        // result still get the points read before it.
        if (!collect_lk(p, k, r, ExtrInfoItem{nullptr, 0, 0, lk, nullptr, nullptr, nullptr})) rc = 0;
        combine_rows(p, r);
    }
    // One call covers both cases, with r null if no result could be created; only an existing
    // result is added to the check's result.
    if (h && h->Exit_Lastkollektiv && !h->Exit_Lastkollektiv(p.nwdata, p.check, lk, r, p.user, p.set)) {
        Log_Nachweis_Fehler("Exit_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nr(p.check), nr(lk));
        rc = 0;
    }
    if (r) Add_Lastkollektiv_Nachweis_Result(r, result);
    Free_Lastkollektiv_Result(r);
    return true;
}

bool phase2_gruppe(Path& p, Lastkollektivgruppe* g, int64_t k0, NachweisResult* result, int& rc)
{
    // Works in up to two passes: first, if hooks for single collectives are wanted, one scan per
    // collective with a result of its own; then one scan for the group's result.
    CheckHooks* h = p.h;
    const int32_t n_lf = p.n_lf, n_nw = p.n_nw;
    const int32_t ext = 2 * n_lf;
    const int32_t n_g = Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0;
    if (h && h->Init_LastkollektivGruppe && !h->Init_LastkollektivGruppe(p.nwdata, p.check, g, p.user, p.set))
        return false;
    LastkollektivgruppeResult* r = Create_LastkollektivGruppe_Result(g, p.set);
    if (!r) {
        if (h && h->Exit_LastkollektivGruppe &&
            !h->Exit_LastkollektivGruppe(p.nwdata, p.check, g, nullptr, p.user, p.set)) {
            Log_Nachweis_Fehler("Exit_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nr(p.check), nr(g));
            rc = 0;
        }
        return true;
    }
    const bool single = (r->group_flags & LKGRUPPE_EINZELWERTE) != 0;
    // The pass per collective needs single values, since otherwise phase1 left the collective
    // items unmarked. It is also left out when neither of the two hooks exists, which saves one
    // scan of the file per collective.
    const bool hook_mode = single && (r->group_flags & LKGRUPPE_LK_HOOKS) && h &&
                           (h->Init_LastkollektivGruppenLastkollektiv || h->Exit_LastkollektivGruppenLastkollektiv);
    if (hook_mode) {
        for (int32_t s = 0; s < n_g; ++s) {
            Lastkollektiv* lk = Get_LastkollektivGruppe_Lk(g, s);
            if (!lk) continue;
            // A refusal here skips just this collective, without its Exit call and without
            // lowering rc, unlike the Init hook of the group.
            if (h->Init_LastkollektivGruppenLastkollektiv &&
                !h->Init_LastkollektivGruppenLastkollektiv(p.nwdata, p.check, g, lk, p.user, p.set))
                continue;
            LastkollektivResult* lr = Create_Lastkollektiv_Result(p.check, p.set);
            if (lr) {
                if (!collect_lk(p, k0 + ext + s, lr, ExtrInfoItem{nullptr, s, -1, nullptr, nullptr, g, nullptr})) rc = 0;
                combine_rows(p, lr);
            }
            if (h->Exit_LastkollektivGruppenLastkollektiv &&
                !h->Exit_LastkollektivGruppenLastkollektiv(p.nwdata, p.check, g, lk, lr, p.user, p.set)) {
                Log_Nachweis_Fehler(
                    "Exit_LastkollektivGruppenLastkollektiv: Nachweis %d, LastkollektivGruppe %d, Lastkollektiv %d",
                    nr(p.check), nr(g), nr(lk));
                rc = 0;
            }
            // This result lives only for the Exit hook and is not added to the check's result; the
            // group's own rows are collected by the scan below.
            Free_Lastkollektiv_Result(lr);
        }
    }
    const bool dims_ok = r->n_lf == n_lf && r->n_nw == n_nw;
    // The items that phase1 marked for this kind of group. With k0 = 7, n_lf = 3 and 4
    // collectives, single values are items 13 to 16 and extremes are items 7 to 12.
    const int64_t ka = single ? k0 + ext : k0, kb = single ? k0 + ext + n_g : k0 + ext;
    if (dims_ok && !scan(p, ka, kb, [&](int32_t pt) {
            bool first = true;
            const int32_t count = single ? n_g : ext;
            for (int32_t q = 0; q < count; ++q) {
                const int64_t idx = single ? k0 + ext + q : k0 + q;
                const NodeDataItem& it = p.node.items[idx];
                if (!it.flags[0]) continue;
                // slot of the item: its collective, or j for a minimum and
                // n_lf + j for a maximum
                const int32_t slot = single ? q : (it.side ? n_lf + it.j : it.j);
                if (single && slot < r->n_lk)
                    std::memcpy(r->lk.values + pt * int64_t(r->lk.stride) + int64_t(slot) * n_lf, it.lf,
                                static_cast<size_t>(n_lf) * 8);
                ExtrInfoItem item = {it.cell, single ? q : it.j, it.side, nullptr, nullptr, g, nullptr};
                const ExtrInfoEntry pe = {EXTRINFO_ITEM, 1.0f, 1.0f, &item, -1};
                // first is true for the first filled item of each point and tells enter_row that
                // the point's row has no earlier values to compare with; it must change only after
                // that call.
                enter_row(it.lf, n_lf, &r->lf, pt, first, it.cell ? &pe : nullptr, r->lf_grid);
                first = false;
                // Slots from n_lk upwards have no row in lk_nw, so their check values are not
                // stored or entered into the envelope.
                if (it.flags[1] != 0 && slot < r->n_lk) {
                    double* cnw = r->lk_nw.values + pt * int64_t(r->lk_nw.stride) + int64_t(slot) * n_nw;
                    std::memcpy(cnw, it.nw, static_cast<size_t>(n_nw) * 8);
                    enter_check_row(cnw, n_nw, &r->nw, pt, r->flags, it.cell ? &pe : nullptr, r->nw_grid);
                    r->flags[pt] |= it.flags[1];
                }
                r->filled = 1;
            }
        }))
        rc = 0;
    // Also reached when the dimensions differ and the scan was left out; the group's result is
    // then handed on without rows from the file.
    combine(p, r->flags, &r->nw);
    if (h && h->Exit_LastkollektivGruppe && !h->Exit_LastkollektivGruppe(p.nwdata, p.check, g, r, p.user, p.set)) {
        Log_Nachweis_Fehler("Exit_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nr(p.check), nr(g));
        rc = 0;
    }
    Add_LastkollektivGruppe_Nachweis_Result(r, result);
    Free_LastkollektivGruppe_Result(r);
    return true;
}

// Maps the written file for phase 2 when its records all have one size
// (no provenance grids); otherwise phase 2 reads the file through the stream.
void map_file(Path& p)
{
    // Saved grids may give records of different length, while scan_mapped steps by a size computed
    // from the counts alone.
    if (p.node.n_grids > 0 || p.broken) return;
    // The file was opened empty and written front to back, so the position after phase1 is its
    // length.
    const long size = std::ftell(p.file);
    if (size < 0) return;
    // mmap refuses a length of 0. An empty file counts as mapped instead, and scan_mapped then
    // finishes at once without a record.
    if (size == 0) {
        p.mapped = true;
        return;
    }
    void* m = mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fileno(p.file), 0);
    // Not an error: mapped stays false and scan reads through the stream.
    if (m == MAP_FAILED) return;
    p.map = static_cast<const unsigned char*>(m);
    p.map_bytes = size_t(size);
    p.mapped = true;
}

}  // namespace

// Totals over all paths of the process. The four counters are read one after the other, so while a
// path is running they need not belong to the same moment.
NodeDataScratchStats Get_Node_Data_Scratch_Stats()
{
    return {g_records_written.load(), g_bytes_written.load(), g_records_read.load(), g_bytes_read.load()};
}

// Prepares a node outside a run, with the dimensions the check's type record gives for set -1. The
// node must come from Init_Nachweis_Node_Data or an earlier fill, because fill reuses what it
// holds.
int Fill_Nachweis_Node_Data(Nachweis* check, NachweisNodeData* node)
{
    if (!check || !node) return 0;
    int32_t n_pnt, n_lf, n_nw;
    Get_Punktmenge_Dimensionen(Get_Nachweis_Typrecord(check), -1, &n_pnt, &n_lf, &n_nw);
    return fill(check, node, n_lf, n_nw);
}

// Overwrites the pointers without releasing anything, so a filled node has to go through
// Free_Nachweis_Node_Data instead.
void Init_Nachweis_Node_Data(NachweisNodeData* node)
{
    if (node) *node = NachweisNodeData{};
}

// Sets values, flags and grids back but keeps the layout, so the items stay valid and the node can
// take another point.
void Clear_Nachweis_Node_Data(NachweisNodeData* node)
{
    if (!node || !node->buffer) return;
    std::memset(node->buffer, 0, static_cast<size_t>(node->n_values) * 8 + static_cast<size_t>(node->n_flags) * 4);
    for (int32_t i = 0; node->grids && i < node->n_grids; ++i) Reset_Extrinfo(&node->grids[i]);
}

// Leaves the node as Init does, ready to be filled again.
void Free_Nachweis_Node_Data(NachweisNodeData* node)
{
    if (!node) return;
    free_grids(node);
    Mem_Free(UNIT, __LINE__, "node items", node->items);
    Mem_Free(UNIT, __LINE__, "node buffer", node->buffer);
    *node = NachweisNodeData{};
}

int Write_Nachweis_Node_Data(FILE* file, const NachweisNodeData* node)
{
    if (!file || !node || !node->buffer) return 0;
    return write_record(file, node);
}

// Returns 0 both at the end of the file and for a record that does not fit, so the caller cannot
// tell them apart. The node must already be filled for the check that wrote the record.
int Read_Nachweis_Node_Data(FILE* file, NachweisNodeData* node)
{
    if (!file || !node || !node->buffer) return 0;
    return read_record(file, node) == 1 ? 1 : 0;
}

// Hands the error out once: a second call returns 0 until another scratch failure occurs.
int Take_Node_Data_Scratch_Error()
{
    const int err = g_scratch_error;
    g_scratch_error = 0;
    return err;
}

int Calc_Nachweis_Punktweise(Nachweis* check, NachweisResult** out, int32_t set)
{
    if (out) *out = nullptr;
    Path p{};
    p.check = check;
    p.nwdata = Get_Nachweisdaten(check);
    p.rec = p.nwdata ? p.nwdata->param : nullptr;
    if (!check || !p.rec) return 0;
    p.h = p.rec->hooks;
    p.desc = p.rec->descriptor;
    p.layout = Get_Punktmenge_Layout(p.rec, set);
    p.user = p.h ? p.h->user : nullptr;
    p.set = set;
    if (!p.desc || !p.desc->calc || !p.layout) return 0;
    Get_Punktmenge_Dimensionen(p.rec, set, &p.n_pnt, &p.n_lf, &p.n_nw);
    if (!fill(check, &p.node, p.n_lf, p.n_nw)) {
        Log_Nachweis_Fehler("Fill_Nachweis_Node_Data: Nachweis %d", nr(check));
        return 0;
    }
    Remove_Project_File(SCRATCH);
    errno = 0;
    p.file = Open_Project_File(SCRATCH, "w+b");
    if (!p.file) {
        g_scratch_error = errno ? errno : EIO;
        Free_Nachweis_Node_Data(&p.node);
        return 0;
    }
    int rc = 1;
    NachweisResult* result = nullptr;
    // The result is created only after phase1 has succeeded; if either step fails, *out stays
    // null.
    if (!phase1(p) || !(result = Create_Nachweis_Result(check, set))) {
        rc = 0;
    } else {
        map_file(p);
        // Handed out before phase 2 runs, so with a return value of 0 the caller may still receive
        // a partly filled result, which it then has to free. Without out the result is released
        // below.
        if (out) *out = result;
        const int64_t ext = 2 * int64_t(p.n_lf);
        // Index of the first item of the current object, advanced by the same amounts as in
        // measure. Null objects are skipped without moving it, as they have no items.
        int64_t k = 0;
        bool go = true;
        for (int i = 0; go && i < Get_Extremierung_Anzahl(check); ++i) {
            Extremierung* e = Get_Extremierung(check, i);
            if (!e) continue;
            go = phase2_extremierung(p, e, k, result, rc);
            k += ext;
        }
        for (int i = 0; go && i < Get_Lastkollektiv_Anzahl(check); ++i) {
            Lastkollektiv* lk = Get_Lastkollektiv(check, i);
            if (!lk) continue;
            go = phase2_lastkollektiv(p, lk, k, result, rc);
            k += 1;
        }
        for (int i = 0; go && i < Get_Lastkollektivgruppen_Anzahl(check); ++i) {
            Lastkollektivgruppe* g = Get_Lastkollektivgruppe(check, i);
            if (!g) continue;
            go = phase2_gruppe(p, g, k, result, rc);
            k += ext + (Get_LastkollektivGruppe_Lk_Anzahl(g) > 0 ? Get_LastkollektivGruppe_Lk_Anzahl(g) : 0);
        }
        if (!go) rc = 0;
        if (!out) Free_Nachweis_Result(result);
    }
    // Every scan is finished here, so nothing reads the mapping any more; an empty file has none
    // to undo.
    if (p.mapped && p.map) munmap(const_cast<unsigned char*>(p.map), p.map_bytes);
    std::fclose(p.file);
    Free_Nachweis_Node_Data(&p.node);
    return rc;
}
