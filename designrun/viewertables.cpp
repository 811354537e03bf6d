// Result-viewer tables of the design run (see viewertables.h).
#include "designrun/viewertables.h"

#include "designrun/outputcheck.h"

#include "design/checkmodel.h"
#include "design/checktype.h"
#include "design/combine.h"
#include "design/engine.h"
#include "design/evaluation.h"
#include "design/provenance.h"
#include "design/results.h"
#include "designrun/checkdocs.h"
#include "designrun/checktypes.h"
#include "designrun/detailtext.h"
#include "designrun/dochooks.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"
#include "designrun/resulttables.h"
#include "designrun/runstate.h"

#include <cstring>
#include <vector>

namespace {

// Bit in a station's point code that asks for a message: the station loops test it and call
// Report_Station_Message for each station that carries it.
constexpr int32_t kMessageBit = 0x10000000;
// Number of values in a node row. The node column sets, the float buffers of the detail rows and
// row_to_floats all rely on this one length, so they have to change together.
constexpr int32_t kNodeValues = 6;

// ---- Column sets ------------------------------------------------------------------

struct ColumnList {
    std::vector<ViewerColumn> c;
    // Both ends are included, and a range whose end lies below its start adds nothing. column_set
    // relies on that when collective_checks answers -1.
    ColumnList &range(int32_t kind, int32_t from, int32_t to)
    {
        for (int32_t i = from; i <= to; ++i)
            c.push_back({kind, i});
        return *this;
    }
    // Check value j of the row in which check value i is maximal.
    ColumnList &cmx(int32_t j, int32_t i)
    {
        // Two indices share one number: the value to show in the upper half, the value whose
        // maximum picks the row in the lower 16 bits. cmx(22, 21) stores 22 * 65536 + 21 =
        // 1441813, and Fit_Viewer_Spalten splits it again with the same shift and mask.
        c.push_back({12, (j << 16) | i});
        return *this;
    }
};

// Column kinds for plain extremes: LM kinds read load-case values, CM kinds read check values.
// Fit_Viewer_Spalten tests the same numbers as literals, so a changed value here must be changed
// there too.
enum : int32_t { LM_MIN = 2, LM_MAX = 3, CM_MIN = 4, CM_MAX = 5 };

// All minima come first, then all maxima, so ten values give 20 columns with the maximum of value
// 0 in the eleventh.
ColumnList extremes(int32_t values) { return ColumnList{}.range(LM_MIN, 0, values - 1).range(LM_MAX, 0, values - 1); }

// Station sets of the kinds 7, 14 and 15 by the check-type family.
ColumnList station_extremes(int32_t kind, int32_t t)
{
    // Every set starts with the 20 columns of the ten load-case values. A type that no branch
    // below names, such as 3, 33 or 43 outside the check summary, keeps just these.
    ColumnList l = extremes(10);
    const bool summary = kind == TABLE_CHECK_SUMMARY;
    if (t == 1) {
        // Value 22 is shown as it stands in the row where value 21 peaks, not with its own
        // maximum, so that the two belong together. With the 20 load-case columns this makes 20 +
        // 22 + 1 + 3 = 46.
        l.range(CM_MAX, 0, 21).cmx(22, 21).range(CM_MAX, 23, 25);
    } else if (t == 2 || (t == 3 && summary)) {
        l.range(CM_MAX, 0, 16);
    } else if (t == 11 || t == 211) {
        l.range(CM_MIN, 0, 0).range(CM_MAX, 1, 5).cmx(6, 5);
    } else if (t == 31 || t == 41) {
        // Values 22 to 25, 27 and 28 accompany the maximum of value 21, while 26 shows its own
        // maximum. The columns still run in the order of the value numbers.
        l.range(CM_MAX, 0, 21).cmx(22, 21).cmx(23, 21).cmx(24, 21).cmx(25, 21).range(CM_MAX, 26, 26).cmx(27, 21).cmx(
            28, 21);
    } else if (t == 32 || t == 42) {
        l.range(CM_MAX, 0, 16).range(CM_MIN, 17, 20);
    } else if ((t == 33 || t == 43) && summary) {
        // Behind the 48 columns the four values of the links: range, a_sq0,
        // increase, required a_sq.
        l.range(CM_MAX, 0, 17).range(CM_MIN, 18, 22).range(CM_MAX, 23, 27).range(CM_MAX, 28, 31);
    } else if (t == 34 || t == 44) {
        // Values 13 to 17 appear twice, first with their minima and then with their maxima, which
        // gives 20 + 13 + 5 + 5 = 43 columns.
        l.range(CM_MAX, 0, 12).range(CM_MIN, 13, 17).range(CM_MAX, 13, 17);
    } else if (t == 35 || t == 45) {
        l.range(CM_MAX, 0, 12).range(CM_MIN, 13, 13);
    }
    return l;
}

// Last check value of a collective row by the check-type family (-1: none).
int32_t collective_checks(int32_t t)
{
    // The result is an inclusive last index, not a count: 25 stands for 26 values. Types without a
    // case get -1 and thus only the load-case columns.
    switch (t) {
    case 1: return 25;
    case 2: return 16;
    case 11:
    case 211: return 6;
    case 31:
    case 41: return 28;
    case 32:
    case 42: return 20;
    case 34:
    case 44: return 17;
    case 35:
    case 45: return 13;
    default: return -1;
    }
}

// Column sets are built once per (kind, type) and kept for the process.
struct ColumnCache {
    struct Entry {
        int32_t node, kind, type;
        std::vector<ViewerColumn> list;
    };
    // Growth of this vector moves the entries, and a moved list keeps its heap storage. The column
    // pointers handed out by answer() therefore stay valid when later sets are added, as long as
    // no entry is removed or changed.
    std::vector<Entry> entries;
};
ColumnCache g_columns;

// Looks for the set first and builds it on the first request. The node flag is part of the key
// because a kind has different columns for nodes and stations. The returned reference holds only
// until the next new set is added; callers that keep something must keep the data pointer.
const std::vector<ViewerColumn> &column_set(int32_t node, int32_t kind, int32_t type)
{
    for (const ColumnCache::Entry &e : g_columns.entries)
        if (e.node == node && e.kind == kind && e.type == type)
            return e.list;
    ColumnList l;
    // Node sets don't depend on the check type and hold no check values. A kind without a branch
    // leaves the list empty, and the empty list is cached like the others.
    if (node) {
        if (kind == TABLE_LASTKOLLEKTIV)
            l.range(0, 0, kNodeValues - 1);
        else if (kind == TABLE_EXTREMIERUNG || kind == TABLE_CHECK_SUMMARY)
            l = extremes(kNodeValues);
    } else if (kind == TABLE_LASTKOLLEKTIV) {
        // Kind 0 takes the ten load-case values and kind 1 the check values of the collective's
        // single row. Type 1 gives 10 + 26 = 36 columns, a type without check values just the 10.
        l.range(0, 0, 9).range(1, 0, collective_checks(type));
    } else if (kind == TABLE_EXTREMIERUNG || kind == TABLE_GRUPPE || kind == TABLE_CHECK_SUMMARY) {
        l = station_extremes(kind, type);
    } else if (kind == TABLE_SUMMARY) {
        l.range(1, 0, 15);
    }
    g_columns.entries.push_back({node, kind, type, std::move(l.c)});
    return g_columns.entries.back().list;
}

// Both outputs are optional. An empty set still answers 1, but with a null list, so that a caller
// can test the pointer instead of the count.
int32_t answer(const std::vector<ViewerColumn> &l, int32_t *count, const ViewerColumn **list)
{
    if (count)
        *count = int32_t(l.size());
    if (list)
        *list = l.empty() ? nullptr : l.data();
    return 1;
}

// ---- Index file ----------------------------------------------------------------------------

ViewerIndexState g_index = {};

// Indexed by the entry group, so the order must match the group numbers 0, 1 and 2 that the
// writers pass to finish_table.
const char *const kGroupNames[3] = {"Extremierung", "Lastkollektiv", "Lastkollektivgruppe"};

// ---- Shared steps of the writers --------------------------------------------------------

int32_t type_of(const Nachweisdaten *data, const Nachweis *check)
{
    // The number in the check data wins; the engine is asked only when there is no data.
    return data ? data->type_number : Get_Nachweis_Typnummer(check);
}

int32_t table_type(int32_t cls, const Nachweisdaten *data)
{
    // Goes through the hook slot rather than straight to Get_Tabellen_Typ, so a replaced hook also
    // decides the number in the index. An empty slot gives 0.
    const DocHook_TableType slot = Doc_Hook<DocHook_TableType>(DOC_TABLE_TYPE);
    return slot ? slot(cls, data) : 0;
}

// Index entry of a written table file, then the file is closed.
void finish_table(FILE *f, int32_t group, int32_t cls, const Nachweisdaten *data, const char *name)
{
    if (!f)
        return;
    // The stream's error flag has to be read before the close. A table with a failed write gets no
    // index entry, yet its file is closed all the same.
    if (g_index.file && !std::ferror(f))
        Add_Viewer_Index_Eintrag(group, table_type(cls, data), name);
    Close_Design_Output(f, "NACHW", name);
}

void end_writer()
{
    // Each writer hook ends here whether or not it opened a table file, so the progress advances
    // by the same step for items without a file.
    Step_Progress(1);
    Set_Progress_Text(1, nullptr);
}

// Guards the node parts: besides a node batch it takes a first set with a layout. Each pointer on
// the way to the layout is tested here because node_layout follows them unchecked.
bool has_node_set(const Nachweisdaten *data)
{
    const CheckTypeRecord *r = data ? data->param : nullptr;
    return Node_Window().count > 0 && r && r->n_sets > 0 && r->sets && r->sets[0] && r->sets[0]->layout;
}

// Call only after has_node_set has answered true for the same data.
const LoadCaseLayout *node_layout(const Nachweisdaten *data) { return data->param->sets[0]->layout; }

void row_to_floats(const double *row, float *out)
{
    // A null row gives six zeros. Any other row must hold at least six values; each passes
    // Guard_Design_Value before it is narrowed to float.
    for (int32_t k = 0; k < kNodeValues; ++k)
        out[k] = row ? float(Guard_Design_Value(row[k])) : 0.0f;
}

// Node rows of the table file through the node column set of the kind.
void node_rows(FILE *f, int32_t kind, int32_t type, const MinMaxBlock *lf)
{
    if (!f)
        return;
    int32_t n = 0;
    const ViewerColumn *cols = Viewer_Spalten(DOC_NODE_COLUMNS, kind, type, &n);
    if (n <= 0)
        return;
    // Nodes have no check values, hence the limit 0: a check-value column supplied by the hook is
    // turned into a kind without meaning instead of reading past the node row.
    const std::vector<ViewerColumn> c = Fit_Viewer_Spalten(cols, n, lf->cols, 0);
    Write_Viewer_Knoten(f, c.data(), n, lf);
}

// Detail rows of an extremization-like node result: for every node value the
// minimum and the maximum row under the heading object.
void node_extreme_details(const MinMaxBlock *lf, ExtrInfoGrid *grid, Extremierung *heading, bool group)
{
    typedef int32_t (*Row)(int32_t, int32_t, int32_t, const float *, const Extremierung *, const ExtrInfoCell *);
    // Groups prefer the row hook in slot 27 and fall back to slot 28, which serves the
    // extremizations. With both empty the loop below does not run.
    Row row = group ? Doc_Hook<Row>(27) : nullptr;
    if (!row)
        row = Doc_Hook<Row>(28);
    const PointWindow w = Node_Window();
    for (int32_t i = 0; i < w.count && row; ++i) {
        // A negative detail number marks a node that gets no detail rows.
        if (w.detail_number[i] < 0)
            continue;
        for (int32_t j = 0; j < kNodeValues && j < lf->cols; ++j)
            for (int32_t side = 0; side <= 1; ++side) {
                const double *r = side ? Get_Block_Max_Row(lf, i) : Get_Block_Min_Row(lf, i);
                float v[kNodeValues];
                // A node's half of the block is a square of cols by cols values: row j holds all
                // values of the state in which value j is extreme. With six columns, row 2 starts
                // at offset 12 and its own extreme stands at 14.
                row_to_floats(r ? r + int64_t(j) * lf->cols : nullptr, v);
                row(i, j, side, v, heading, grid ? Get_Extrinfo_Cell(grid, i, j, side) : nullptr);
            }
    }
}

// One more provenance entry of the item in every cell of a node result's grid.
void tag_grid(ExtrInfoGrid *grid, Extremierung *e, Lastkollektiv *lk)
{
    if (!grid)
        return;
    for (int32_t i = 0; i < grid->rows; ++i) {
        for (int32_t j = 0; j < grid->cols; ++j)
            for (int32_t side = 0; side <= 1; ++side) {
                ExtrInfoItem item = {nullptr, j, side, nullptr, e, nullptr, nullptr};
                // A collective is entered directly and the item stays unused. For an extremization
                // the item names the value and the side, so that each cell tells which extreme it
                // came from.
                const ExtrInfoEntry entry = lk ? ExtrInfoEntry{EXTRINFO_LASTKOLLEKTIV, 1.0f, 1.0f, lk, -1}
                                               : ExtrInfoEntry{EXTRINFO_ITEM, 1.0f, 1.0f, &item, -1};
                Add_Extrinfo_Entry(&entry, Get_Extrinfo_Cell(grid, i, j, side));
            }
        // The extra cells of a row belong to no minimum or maximum side, so side 0 stands in for
        // them.
        for (int32_t k = 0; k < grid->extra; ++k) {
            ExtrInfoItem item = {nullptr, k, 0, nullptr, e, nullptr, nullptr};
            const ExtrInfoEntry entry = lk ? ExtrInfoEntry{EXTRINFO_LASTKOLLEKTIV, 1.0f, 1.0f, lk, -1}
                                           : ExtrInfoEntry{EXTRINFO_ITEM, 1.0f, 1.0f, &item, -1};
            Add_Extrinfo_Entry(&entry, Get_Extrinfo_Zusatzzelle(grid, i, k));
        }
    }
}

// Node part of an extremization (detail rows unless `total`).
void extremierung_nodes(FILE *f, Nachweisdaten *data, Nachweis *check, Extremierung *e, bool detail)
{
    // The file is not tested here: without one the node rows are dropped, but the evaluation, the
    // detail rows and the merge into the check's node result still take place.
    if (!e || !has_node_set(data))
        return;
    ExtremierungResult *r = Create_Extremierung_Result(check, 0);
    if (!r)
        return;
    Show_Progress_Knoten();
    const LoadCaseLayout *layout = node_layout(data);
    ExtremierungEvalTarget t{};
    t.get_lastfall = layout->get_lastfall ? Engine_Lastfall_Getter : nullptr;
    // The getter receives the layout through the untyped user pointer, which is why the const has
    // to be cast away.
    t.user = const_cast<LoadCaseLayout *>(layout);
    t.block = r->lf;
    t.grid = r->lf_grid;
    if (Eval_Extremierung(e, &t) && t.filled)
        r->filled = 1;
    // Written even when the evaluation filled nothing, so the row count of the table follows the
    // block and not the outcome. Detail rows and merge need a filled result.
    node_rows(f, TABLE_EXTREMIERUNG, type_of(data, check), &r->lf);
    if (r->filled) {
        if (detail)
            node_extreme_details(&r->lf, r->lf_grid, e, false);
        if (NachweisResult *target = Nachweis_Knoten_Result()) {
            // The tag comes after the detail rows, which thus see the cells without this extra
            // entry, and before the merge, which thus gets the tagged grid.
            tag_grid(r->lf_grid, e, nullptr);
            Add_Extremierung_Nachweis_Result(r, target);
        }
    }
    // The result belongs to this function from its creation on; it is released on the filled and
    // the unfilled path alike.
    Free_Extremierung_Result(r);
}

void lastkollektiv_nodes(FILE *f, Nachweisdaten *data, Nachweis *check, Lastkollektiv *lk)
{
    if (!lk || !has_node_set(data))
        return;
    LastkollektivResult *r = Create_Lastkollektiv_Result(check, 0);
    if (!r)
        return;
    Show_Progress_Knoten();
    const LoadCaseLayout *layout = node_layout(data);
    LastkollektivEvalTarget t{};
    // Exactly one getter is set at most: a layout that can deliver whole collectives is preferred,
    // and single load cases are the fallback.
    if (layout->get_lastkollektiv)
        t.get_lastkollektiv = Engine_Lastkollektiv_Getter;
    else if (layout->get_lastfall)
        t.get_lastfall = Engine_Lastfall_Getter;
    t.user = const_cast<LoadCaseLayout *>(layout);
    t.block = r->lf;
    t.grid = r->grid;
    if (Eval_Lastkollektiv(lk, &t) && t.filled)
        r->filled = 1;
    if (f) {
        int32_t n = 0;
        const ViewerColumn *cols = Viewer_Spalten(DOC_NODE_COLUMNS, TABLE_LASTKOLLEKTIV, type_of(data, check), &n);
        // The collective's values are the node row itself: kind 0 reads them
        // like a minimum half of stride 1.
        std::vector<ViewerColumn> c = Fit_Viewer_Spalten(cols, n, r->n_lf, 0);
        for (ViewerColumn &col : c)
            if (col.kind == 0)
                col.kind = 2;
        // Each node has one row instead of a minimum and a maximum, so the second array is null
        // and stride 1 finds value i at position i.
        for (int32_t i = 0; i < r->n_pnt && n > 0; ++i)
            Write_Viewer_Zeile_Gruppiert(f, c.data(), n, Get_Block_Row(&r->lf, i), 1, nullptr, 0);
    }
    if (r->filled) {
        typedef int32_t (*Rows)(int32_t, const float *, const Lastkollektiv *, const ExtrInfoCell *);
        const Rows rows = Doc_Hook<Rows>(29);
        const PointWindow w = Node_Window();
        for (int32_t i = 0; i < w.count && rows; ++i) {
            if (w.detail_number[i] < 0)
                continue;
            float v[kNodeValues];
            row_to_floats(Get_Block_Row(&r->lf, i), v);
            // One row per node also means one provenance cell: the first extra cell of the node's
            // grid row.
            rows(i, v, lk, r->grid ? Get_Extrinfo_Zusatzzelle(r->grid, i, 0) : nullptr);
        }
        if (NachweisResult *target = Nachweis_Knoten_Result()) {
            tag_grid(r->grid, nullptr, lk);
            Add_Lastkollektiv_Nachweis_Result(r, target);
        }
    }
    Free_Lastkollektiv_Result(r);
}

void gruppe_nodes(FILE *f, Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *g)
{
    if (!g || !has_node_set(data))
        return;
    LastkollektivgruppeResult *r = Create_LastkollektivGruppe_Result(g, 0);
    if (!r)
        return;
    Show_Progress_Knoten();
    const LoadCaseLayout *layout = node_layout(data);
    GruppeEvalTarget t{};
    // The evaluation works directly on the storage of the result: flags, collective part, values
    // and grid are all handed over, so nothing has to be copied back afterwards.
    t.flags = r->group_flags;
    if (layout->get_lastkollektiv)
        t.get_lastkollektiv = Engine_Lastkollektiv_Getter;
    else if (layout->get_lastfall)
        t.get_lastfall = Engine_Lastfall_Getter;
    t.user = const_cast<LoadCaseLayout *>(layout);
    t.lk = r->lk;
    t.block = r->lf;
    t.grid = r->lf_grid;
    if (Eval_LastkollektivGruppe(g, &t) && t.filled)
        r->filled = 1;
    node_rows(f, TABLE_GRUPPE, type_of(data, check), &r->lf);
    if (r->filled) {
        // A group has no heading of its own type; its container extremization takes that place
        // here and in the tag below.
        node_extreme_details(&r->lf, r->lf_grid, g->container, true);
        if (NachweisResult *target = Nachweis_Knoten_Result()) {
            tag_grid(r->lf_grid, g->container, nullptr);
            Add_LastkollektivGruppe_Nachweis_Result(r, target);
        }
    }
    Free_LastkollektivGruppe_Result(r);
}

// The batch completes both tables: the last batch of the run.
bool last_batch()
{
    const PointTables &t = Point_Tables();
    const PointWindow s = Station_Window();
    const PointWindow n = Node_Window();
    // With 120 stations in total, a batch from 100 with 20 stations reaches the end. The nodes
    // must be complete as well, so a batch that finishes just one of the tables does not count.
    return s.first + s.count >= t.stations.total && n.first + n.count >= t.nodes.total;
}

int32_t lk_key(const Lastkollektiv *lk)
{
    const DocHook_LkIndex slot = Doc_Hook<DocHook_LkIndex>(DOC_LK_INDEX);
    return slot ? slot(lk) : Get_Lastkollektiv_Index(lk);
}

} // namespace

// ---- Column sets ------------------------------------------------------------------

int32_t Get_Stab_Spalten(int32_t kind, int32_t type, int32_t *count, const ViewerColumn **list)
{
    return answer(column_set(0, kind, type), count, list);
}

int32_t Get_Knoten_Spalten(int32_t kind, int32_t type, int32_t *count, const ViewerColumn **list)
{
    return answer(column_set(1, kind, type), count, list);
}

// The count pointer must not be null here. Count and list are made to agree: a hook that fails,
// gives no list or reports no columns ends as count 0 with a null pointer.
const ViewerColumn *Viewer_Spalten(int32_t slot, int32_t kind, int32_t type, int32_t *count)
{
    *count = 0;
    const ViewerColumn *list = nullptr;
    const DocHook_Columns f = Doc_Hook<DocHook_Columns>(slot);
    if (!f || !f(kind, type, count, &list) || !list)
        *count = 0;
    return *count > 0 ? list : nullptr;
}

int32_t Get_Tabellen_Typ(int32_t cls, const Nachweisdaten *data)
{
    if (cls < 0 || cls > 4)
        return 0;
    // Answered before the data is tested, since the summary number does not depend on the check
    // type.
    if (cls == VIEWER_SUMMARY)
        return 5;
    if (!data)
        return 0;
    // The number is built from check type times 10000, a variant in the hundreds and this base for
    // the table class. A load collective of type 31 gives 310000 + 500 + 11 = 310511.
    const int32_t base = cls == VIEWER_LASTKOLLEKTIV ? 11 : cls == VIEWER_CHECK_SUMMARY ? 15 : 7;
    const bool summary = cls == VIEWER_CHECK_SUMMARY;
    const int32_t t = data->type_number;
    switch (t) {
    case 1:
    case 2: return t * 10000 + 100 + base;
    // Types 3, 33 and 43 carry the variant only in the check summary: type 3 gives 30115 there but
    // 30011 for a collective.
    case 3: return 30000 + (summary ? 100 : 0) + base;
    case 11:
    // Type 211 shares the numbers of type 11, as it shares the column sets.
    case 211: return 110200 + base;
    case 31:
    case 32:
    case 34:
    case 35:
    case 41:
    case 42:
    case 44:
    case 45: return t * 10000 + 500 + base;
    case 33:
    case 43: return t * 10000 + (summary ? 500 : 0) + base;
    case 999: return 9990000 + base;
    default: return base;
    }
}

// Without a collective the answer is -1, which Copy_Lkex_Sections rejects as a key.
int32_t Get_Lastkollektiv_Index(const Lastkollektiv *lk) { return lk ? lk->header.key - 1 : -1; }

// ---- Index file ----------------------------------------------------------------------------

ViewerIndexState &Viewer_Index_State() { return g_index; }

void Add_Viewer_Index_Eintrag(int32_t group, int32_t type_number, const char *name)
{
    if (!g_index.file || group < 0 || group > 2)
        return;
    // At most one group stays open, so the others are ended before a new heading is written. A
    // collective after an extremization thus yields "-1", "1", its heading and its "0" line.
    for (int32_t k = 0; k < 3; ++k)
        if (k != group && g_index.open[k]) {
            std::fputs("-1\n", g_index.file);
            g_index.open[k] = 0;
        }
    if (!g_index.open[group]) {
        // The type number is written only with the heading. Further entries of an open group add
        // just their file name.
        std::fprintf(g_index.file, "1\n%d «%s»\n", type_number, kGroupNames[group]);
        g_index.open[group] = 1;
    }
    std::fprintf(g_index.file, "0 «%s»\n", name ? name : "");
}

void Close_Viewer_Index_Gruppen()
{
    for (int32_t k = 0; k < 3; ++k)
        if (g_index.open[k]) {
            if (g_index.file)
                std::fputs("-1\n", g_index.file);
            // The flag is cleared even without a file, so a later index starts with every group
            // closed.
            g_index.open[k] = 0;
        }
}

void Reset_Viewer_Tables()
{
    if (g_index.file)
        std::fclose(g_index.file);
    // Only the index state is dropped. The cached column sets stay, as they depend on nothing but
    // node flag, kind and type.
    g_index = {};
}

// ---- Rows ------------------------------------------------------------------------------------

std::vector<ViewerColumn> Fit_Viewer_Spalten(const ViewerColumn *cols, int32_t n, int32_t n_lf, int32_t n_nw)
{
    std::vector<ViewerColumn> out(cols, cols + (n > 0 ? n : 0));
    for (ViewerColumn &c : out) {
        // Columns with a negative index and, further down, kinds without a case pass through
        // unchanged.
        if (c.index < 0)
            continue;
        int32_t limit = 0;
        int32_t i = c.index, j = c.index;
        switch (c.kind) {
        case 0:
        case 2:
        case 3: limit = n_lf; break;
        case 1:
        case 4:
        case 5: limit = n_nw; break;
        // Packed columns need both halves within the limit. cmx(22, 21) fits 26 check values, but
        // with 22 values the index 22 is already out of range.
        case 9:
        case 10: limit = n_lf; j = c.index >> 16; i = c.index & 0xffff; break;
        case 11:
        case 12: limit = n_nw; j = c.index >> 16; i = c.index & 0xffff; break;
        default: continue;
        }
        // The column is replaced, not removed, so the ones behind it keep their place in the row.
        if (i >= limit || j >= limit)
            c = {-1000, 0};
    }
    return out;
}

void Viewer_Extremwerte(const MinMaxBlock *lf, const MinMaxBlock *nw, int32_t point, const double *arrays[4],
                        int32_t strides[4])
{
    const int32_t n_lf = lf ? lf->cols : 0;
    const int32_t n_nw = nw ? nw->cols : 0;
    arrays[0] = lf ? Get_Block_Min_Row(lf, point) : nullptr;
    arrays[1] = lf ? Get_Block_Max_Row(lf, point) : nullptr;
    arrays[2] = nw ? Get_Block_Min_Row(nw, point) : nullptr;
    arrays[3] = nw ? Get_Block_Max_Row(nw, point) : nullptr;
    // In a square of n by n values the own extremes lie on the diagonal, so a step of n + 1 leads
    // from one to the next. With ten values, value 3 is found at 33, which is row 3, column 3.
    strides[0] = strides[1] = n_lf + 1;
    strides[2] = strides[3] = n_nw + 1;
}

void Write_Viewer_Stationen(FILE *f, const ViewerColumn *cols, int32_t n, const MinMaxBlock *lf,
                            const MinMaxBlock *nw, const int32_t *codes, const Nachweis *check, const char *item,
                            int32_t item_number)
{
    const PointWindow w = Station_Window();
    const int32_t n_lf = lf ? lf->cols : 0;
    const int32_t n_nw = nw ? nw->cols : 0;
    const std::vector<ViewerColumn> c = Fit_Viewer_Spalten(cols, n, n_lf, n_nw);
    // Row numbers run on across the batches: the counter starts with the rows before this batch
    // and is raised before each write. With 40 rows before it, the first row here is 41.
    int32_t row = Viewer_Zeilen_Vor(w.first);
    Show_Progress_Schreiben();
    Set_Progress_Range(2, 0.0f, float(w.count));
    for (int32_t i = 0; i < w.count; ++i) {
        const int32_t code = codes ? codes[i] : 0;
        const double *arrays[4];
        int32_t strides[4];
        Viewer_Extremwerte(lf, nw, i, arrays, strides);
        // Set before the row is written, with a number that counts from 1 over all stations and
        // not just this batch.
        Set_Design_Value_Point(w.first + i + 1);
        if (f) {
            Write_Viewer_Zeile4(f, ++row, code, c.data(), n, arrays, strides);
            // At an element junction the same values are written twice under two consecutive row
            // numbers.
            if (Viewer_Station_Zeilen(w.first + i) == 2)
                Write_Viewer_Zeile4(f, ++row, code, c.data(), n, arrays, strides);
        }
        // Independent of the file: an extremization without a table still reports its messages.
        // The station is passed as its index within the batch.
        if (item && (code & kMessageBit))
            Report_Station_Message(check, i, code, item, item_number);
        Step_Progress(2);
    }
}

void Write_Viewer_Knoten(FILE *f, const ViewerColumn *cols, int32_t n, const MinMaxBlock *lf)
{
    if (!f || !lf || n <= 0)
        return;
    for (int32_t i = 0; i < lf->rows; ++i) {
        Set_Design_Value_Point(Node_Window().first + i + 1);
        Write_Viewer_Zeile_Gruppiert(f, cols, n, Get_Block_Min_Row(lf, i), lf->cols + 1, Get_Block_Max_Row(lf, i),
                                     lf->cols + 1);
    }
}

int32_t Copy_Lkex_Sections(FILE *lkex, FILE *dst, int32_t key)
{
    if (!lkex || !dst || key < 0)
        return 0;
    char open[24], close[24];
    // The key is padded to ten digits, so key 3 looks for "#{0000000003". The fixed width keeps
    // key 1 from matching key 10, and both marks have the same length.
    std::snprintf(open, sizeof open, "#{%10.10d", key);
    std::snprintf(close, sizeof close, "#}%10.10d", key);
    const size_t mark = std::strlen(open);
    // Every call searches the whole file from its start, since a collective's sections may lie in
    // several places.
    std::rewind(lkex);
    char piece[200];
    bool line_start = true, inside = false, in_mark = false;
    int32_t ok = 1;
    while (std::fgets(piece, sizeof piece, lkex)) {
        const size_t len = std::strlen(piece);
        const bool ends_line = len > 0 && piece[len - 1] == '\n';
        // fgets splits lines longer than 199 characters. Marks count only at the start of a real
        // line, and in_mark lasts through the remaining pieces of a mark line so that none of them
        // is copied.
        if (line_start) {
            in_mark = false;
            if (!std::strncmp(piece, open, mark)) {
                inside = true;
                in_mark = true;
            } else if (!std::strncmp(piece, close, mark)) {
                inside = false;
                in_mark = true;
            }
        }
        if (inside && !in_mark && (std::fputs(piece, dst) < 0 || std::ferror(dst))) {
            ok = 0;
            break;
        }
        line_start = ends_line;
    }
    if (ok && std::ferror(lkex))
        ok = 0;
    // Drops the end-of-file and error flags for the next use of the shared stream, which is why
    // the read error has to be tested before.
    std::clearerr(lkex);
    return ok;
}

// ---- Writers ---------------------------------------------------------------------------------

void Write_Extremierung_Table(FILE *f, Nachweisdaten *data, Nachweis *check, Extremierung *e, const MinMaxBlock *lf,
                              const MinMaxBlock *nw, const int32_t *codes, int32_t detail)
{
    const int32_t type = type_of(data, check);
    // Without station values only the node part runs. The file may be null, because the station
    // loop also drives the progress and the messages.
    if (Station_Window().count > 0 && lf && lf->values) {
        int32_t n = 0;
        const ViewerColumn *cols = Viewer_Spalten(DOC_STATION_COLUMNS, TABLE_EXTREMIERUNG, type, &n);
        Write_Viewer_Stationen(f, cols, n, lf, nw, codes, check, "Extremierung", e ? e->header.id : 0);
    }
    extremierung_nodes(f, data, check, e, detail != 0);
}

int Exit_Extremierung_Dokument(Nachweisdaten *data, Nachweis *check, Extremierung *e, ExtremierungResult *result,
                               void *, int32_t)
{
    char name[VIEWER_NAME_SIZE] = "";
    // An extremization with a parent gets no table file of its own; its messages, node evaluation
    // and detail rows are still handled.
    FILE *f = e && !e->parent ? Open_Viewer_Tabelle(VIEWER_X, "X", check, e, VIEWER_EXTREMIERUNG, name) : nullptr;
    Write_Extremierung_Table(f, data, check, e, result ? &result->lf : nullptr, result ? &result->nw : nullptr,
                             result ? result->flags : nullptr, 1);
    finish_table(f, 0, VIEWER_EXTREMIERUNG, data, name);
    end_writer();
    return 1;
}

int Exit_ExtremierungTotal_Dokument(Nachweisdaten *data, Nachweis *check, Extremierung *e, NachweisResult *total,
                                    void *, int32_t)
{
    char name[VIEWER_NAME_SIZE] = "";
    FILE *f = e ? Open_Viewer_Tabelle(VIEWER_X, "X", check, e, VIEWER_EXTREMIERUNG, name) : nullptr;
    // Takes the blocks and codes of the accumulated check result instead of a single
    // extremization's, and leaves out the node detail rows.
    Write_Extremierung_Table(f, data, check, e, total ? &total->lf : nullptr, total ? &total->nw : nullptr,
                             total ? total->flags : nullptr, 0);
    finish_table(f, 0, VIEWER_EXTREMIERUNG, data, name);
    end_writer();
    return 1;
}

void Write_Lastkollektiv_Table(FILE *f, Nachweisdaten *data, Nachweis *check, Lastkollektiv *lk,
                               LastkollektivResult *result, int32_t mode)
{
    const int32_t type = type_of(data, check);
    const PointWindow w = Station_Window();
    // Unlike for extremizations, the station part needs a file; without one neither rows nor
    // station messages arise here, only the node part.
    if (f && w.count > 0 && result && result->data) {
        int32_t n = 0;
        const ViewerColumn *cols = Viewer_Spalten(DOC_STATION_COLUMNS, TABLE_LASTKOLLEKTIV, type, &n);
        const std::vector<ViewerColumn> c = Fit_Viewer_Spalten(cols, n, result->n_lf, result->n_nw);
        int32_t row = Viewer_Zeilen_Vor(w.first);
        Show_Progress_Schreiben();
        Set_Progress_Range(2, 0.0f, float(w.count));
        // Bounded by the batch and by the points of the result, whichever ends first.
        for (int32_t i = 0; i < w.count && i < result->n_pnt; ++i) {
            const double *a0 = Get_Block_Row(&result->lf, i);
            const double *a1 = result->n_nw > 0 ? Get_Block_Row(&result->nw, i) : nullptr;
            const int32_t code = result->flags ? result->flags[i] : 0;
            Set_Design_Value_Point(w.first + i + 1);
            Write_Viewer_Zeile2(f, ++row, code, c.data(), n, a0, a1);
            if (Viewer_Station_Zeilen(w.first + i) == 2)
                Write_Viewer_Zeile2(f, ++row, code, c.data(), n, a0, a1);
            if (code & kMessageBit)
                Report_Station_Message(check, i, code, "Lastkollektiv", lk ? lk->header.id : 0);
            Step_Progress(2);
        }
    }
    lastkollektiv_nodes(f, data, check, lk);
    FILE *lkex = Design_Run_State().lkex;
    // The sections have to follow the last station and node rows, so they are copied after the
    // node part and only in the batch that completes both tables.
    if (mode == 1 && f && lkex && last_batch())
        Copy_Lkex_Sections(lkex, f, lk_key(lk));
}

int Exit_Lastkollektiv_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektiv *lk,
                                LastkollektivResult *result, void *, int32_t)
{
    char name[VIEWER_NAME_SIZE] = "";
    FILE *f = lk ? Open_Viewer_Tabelle(VIEWER_N, "N", check, lk, VIEWER_LASTKOLLEKTIV, name) : nullptr;
    Write_Lastkollektiv_Table(f, data, check, lk, result, 1);
    finish_table(f, 1, VIEWER_LASTKOLLEKTIV, data, name);
    end_writer();
    return 1;
}

int Exit_LastkollektivGruppenLastkollektiv_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *,
                                                    Lastkollektiv *lk, LastkollektivResult *result, void *, int32_t)
{
    // A collective inside a group has no file and no index entry. The call is there for the node
    // evaluation, its detail rows and the merge.
    Write_Lastkollektiv_Table(nullptr, data, check, lk, result, 0);
    end_writer();
    return 1;
}

int Exit_LastkollektivGruppe_Dokument(Nachweisdaten *data, Nachweis *check, Lastkollektivgruppe *g,
                                      LastkollektivgruppeResult *result, void *, int32_t)
{
    char name[VIEWER_NAME_SIZE] = "";
    FILE *f = g ? Open_Viewer_Tabelle(VIEWER_G, "G", check, g, VIEWER_GRUPPE, name) : nullptr;
    const int32_t type = type_of(data, check);
    if (f && Station_Window().count > 0 && result && result->data) {
        int32_t n = 0;
        const ViewerColumn *cols = Viewer_Spalten(DOC_STATION_COLUMNS, TABLE_GRUPPE, type, &n);
        Write_Viewer_Stationen(f, cols, n, &result->lf, &result->nw, result->flags, check, "Lastkollektivgruppe",
                               g ? g->header.id : 0);
    }
    // Runs without a file as well, so the group's nodes reach the check's node result even if no
    // table could be opened.
    gruppe_nodes(f, data, check, g);
    finish_table(f, 2, VIEWER_GRUPPE, data, name);
    end_writer();
    return 1;
}
