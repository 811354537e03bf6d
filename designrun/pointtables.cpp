// Point tables of the design run: reading syst.xtr (through the analysis
// core's parser of the file), the second builder from a description,
// windows and batch-point lookups.
#include "designrun/pointtables.h"

#include "analysis/extract.h"
#include "base/projfile.h"
#include "design/checkread.h"
#include "design/nwerror.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_set>
#include <utility>

namespace {

PointTables g_tables;
uint32_t g_generation = 0;   // counts every release, so lookups built on the tables know them stale

void clear_table(PointTable &t) { t = PointTable{}; }

// Sizes the per-point columns of n points; marks -1.
void size_table(PointTable &t, int32_t n, int32_t reals)
{
    t.total = n;
    t.reals_per_point = reals;
    t.index.assign(size_t(n), -1);
    t.signed_number.assign(size_t(n), 0);
    t.detail_number.assign(size_t(n), -1);
    t.detail_ordinal.assign(size_t(n), -1);
    t.export_number.assign(size_t(n), -1);
    t.export_ordinal.assign(size_t(n), -1);
    t.blob.resize(size_t(n));
}

// Distinct numbers of the points in order of appearance (a number that
// repeats the previous point's or comes back later is recorded once, and at
// most `capacity` are recorded), sorted with their order; every point's index
// becomes the position of its number in the sorted table (-1 when it was not
// recorded).
void finish_numbers(PointTable &t, int32_t capacity)
{
    std::vector<std::pair<int32_t, int32_t>> pairs;
    const size_t cap = capacity > 0 ? size_t(std::min(capacity, t.total)) : 0;
    pairs.reserve(cap);
    std::unordered_set<int32_t> seen;
    seen.reserve(cap);
    bool have_previous = false;
    int32_t previous = 0;
    for (int32_t k = 0; k < t.total; ++k) {
        const int32_t a = std::abs(t.signed_number[size_t(k)]);
        if ((!have_previous || a != previous) && pairs.size() < cap && seen.insert(a).second)
            pairs.emplace_back(a, int32_t(pairs.size()));
        have_previous = true;
        previous = a;
    }
    std::sort(pairs.begin(), pairs.end());
    t.number_count = int32_t(pairs.size());
    t.numbers.resize(pairs.size());
    t.order.resize(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        t.numbers[k] = pairs[k].first;
        t.order[k] = pairs[k].second;
    }
    for (int32_t k = 0; k < t.total; ++k)
        t.index[size_t(k)] =
            Find_Nummer_Index(std::abs(t.signed_number[size_t(k)]), t.numbers.data(), t.number_count);
}

// One mark; outside the table it is ignored. The later mark of a kind wins.
void apply_mark(PointTable &t, int32_t index, int32_t value, bool is_export, int32_t ordinal)
{
    if (index < 0 || index >= t.total)
        return;
    if (is_export) {
        t.export_number[size_t(index)] = value;
        t.export_ordinal[size_t(index)] = ordinal;
    } else {
        t.detail_number[size_t(index)] = value;
        t.detail_ordinal[size_t(index)] = ordinal;
    }
}

void count_marks(PointTable &t)
{
    t.detail_points = int32_t(std::count_if(t.detail_number.begin(), t.detail_number.end(),
                                            [](int32_t v) { return v != -1; }));
    t.export_points = int32_t(std::count_if(t.export_number.begin(), t.export_number.end(),
                                            [](int32_t v) { return v != -1; }));
}

// Marks of the file form: a value with the export bit is an export point.
void apply_file_marks(PointTable &t, const std::vector<int32_t> &marks)
{
    for (size_t k = 0; k + 1 < marks.size(); k += 2) {
        const int32_t v = marks[k + 1];
        const bool exp = (v & SYST_EXPORT_BIT) != 0;
        apply_mark(t, marks[k], exp ? (v & ~SYST_EXPORT_BIT) : v, exp, int32_t(k / 2));
    }
}

void whole_windows()
{
    Set_Station_Window(0, g_tables.stations.total);
    Set_Node_Window(0, g_tables.nodes.total);
}

// One table from parsed records.
void build_table(PointTable &t, int32_t total, int32_t reals_per_point, int32_t capacity,
                 std::vector<int32_t> &numbers, std::vector<float> &reals,
                 std::vector<std::vector<unsigned char>> &blobs, const std::vector<int32_t> &marks)
{
    size_table(t, total, reals_per_point);
    t.signed_number = std::move(numbers);
    t.reals = std::move(reals);
    if (!blobs.empty())
        t.blob = std::move(blobs);
    apply_file_marks(t, marks);
    finish_numbers(t, capacity);
    count_marks(t);
}

// A system extract the parser refused, into the design run's protocol ahead
// of the read error that ends the run: the file, the byte (from the file's
// start) and what stands there.
void report_parse_fault(const SystemExtractRecords &r, size_t start, size_t bytes)
{
    const char *prefix = Get_Project_Prefix();
    const char *file = prefix ? prefix : "";
    const unsigned long long at = start + r.end;
    if (r.bad_number_kind == 1)
        Write_Nachweis_Text("Lesefehler: Datei %ssyst.xtr, Byte %llu: die Stationsmarke -2147483648 der %d. Station "
                            "nennt keinen Stab.",
                            file, at, r.bad_number_index + 1);
    else if (r.bad_number_kind == 2)
        Write_Nachweis_Text("Lesefehler: Datei %ssyst.xtr, Byte %llu: die Nummer -2147483648 des %d. Knotens nennt "
                            "keinen Knoten.",
                            file, at, r.bad_number_index + 1);
    else
        Write_Nachweis_Text("Lesefehler: Datei %ssyst.xtr, Byte %llu: die Anzahlen der Datei passen nicht zu ihrer "
                            "Länge (%llu Byte).",
                            file, at, (unsigned long long)(start + bytes));
}

void build_from_records(SystemExtractRecords &r)
{
    build_table(g_tables.stations, r.stations, g_tables.constants.station_reals, r.members, r.station_number,
                r.station_reals, r.station_blob, r.station_marks);
    build_table(g_tables.nodes, r.nodes, g_tables.constants.node_reals, r.node_numbers, r.node_number,
                r.node_reals, r.node_blob, r.node_marks);
}

void set_window(PointTable &t, int32_t first, int32_t count)
{
    int64_t f = first, c = count < 0 ? 0 : count;
    if (f < 0) {
        c = std::max<int64_t>(0, c + f);
        f = 0;
    }
    if (f >= t.total) {
        f = t.total;
        c = 0;
    }
    if (f + c > t.total)
        c = t.total - f;
    t.window_first = int32_t(f);
    t.window_count = int32_t(c);
}

PointWindow window_of(const PointTable &t)
{
    PointWindow w;
    w.first = t.window_first;
    w.count = t.window_count;
    w.reals_per_point = t.reals_per_point;
    if (t.total == 0)
        return w;
    const size_t f = size_t(t.window_first);
    // Views at the window's start; for an empty window at the end they point
    // one past the last point and are never read.
    w.index = t.index.data() + f;
    w.signed_number = t.signed_number.data() + f;
    w.detail_number = t.detail_number.data() + f;
    w.detail_ordinal = t.detail_ordinal.data() + f;
    w.export_number = t.export_number.data() + f;
    w.export_ordinal = t.export_ordinal.data() + f;
    w.reals = t.reals.data() + f * size_t(t.reals_per_point);
    w.blob = t.blob.data() + f;
    return w;
}

int32_t batch_lookup(const PointTable &t, int32_t i, int32_t *number, const float **reals)
{
    if (i < 0 || i >= t.window_count)
        return 0;
    const size_t p = size_t(t.window_first + i);
    const int32_t x = t.index[p];
    if (x < 0 || x >= t.number_count)
        return 0;
    if (number)
        *number = t.numbers[size_t(x)];
    if (reals)
        *reals = t.reals.data() + p * size_t(t.reals_per_point);
    return 1;
}

// Points of one kind from the description's callback.
bool build_points(PointTable &t, int32_t count, int32_t nreals, Syst_Point_Callback cb, void *user,
                  bool stations)
{
    if (count < 0 || nreals < 0 || (count > 0 && !cb))
        return false;
    size_table(t, count, nreals);
    t.reals.assign(size_t(count) * size_t(nreals), 0.0f);
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = 0, flags = 0;
        if (cb(i, user, &number, &flags, t.reals.data() + size_t(i) * size_t(nreals)) == 0)
            return false;
        // -2147483648 has no magnitude: no member or node it could name.
        if (number == INT32_MIN)
            return false;
        const int32_t a = std::abs(number);
        t.signed_number[size_t(i)] = stations ? ((flags & 1) ? a : -a) : a;
    }
    return true;
}

bool build_marks(PointTable &t, int32_t count, Syst_Mark_Callback cb, void *user, bool is_export)
{
    if (count < 0 || (count > 0 && !cb))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0, index = -1;
        if (cb(i, user, &value, &index) == 0)
            return false;
        apply_mark(t, index, value, is_export, i);
    }
    return true;
}

} // namespace

const PointTables &Point_Tables() { return g_tables; }

PointWindow Station_Window() { return window_of(g_tables.stations); }
PointWindow Node_Window() { return window_of(g_tables.nodes); }

uint32_t Point_Tables_Generation() { return g_generation; }

void Free_Syst_Xtr()
{
    ++g_generation;
    clear_table(g_tables.stations);
    clear_table(g_tables.nodes);
    g_tables.constants = PointConstants{};
}

void Free_Syst_Xtr_Extern() { Free_Syst_Xtr(); }

int32_t Read_Syst_Xtr(FILE *stream)
{
    Free_Syst_Xtr();
    if (!stream)
        return 0;
    // The rest of the stream in one read.
    const off_t at = ftello(stream);
    if (at < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(stream);
    if (end < at || fseeko(stream, at, SEEK_SET) != 0)
        return 0;
    std::vector<unsigned char> bytes(size_t(end - at));
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), stream) != bytes.size())
        return 0;
    SystemExtractRecords r;
    if (Parse_System_Extract(bytes.data(), bytes.size(), g_tables.constants.station_reals,
                             g_tables.constants.node_reals, r)
        != XTR_OK) {
        report_parse_fault(r, size_t(at), bytes.size());
        Free_Syst_Xtr();
        whole_windows();
        return 0;
    }
    build_from_records(r);
    whole_windows();
    return 1;
}

int32_t Read_Syst_Xtr_Extern(FILE *stream) { return Read_Syst_Xtr(stream); }

void Set_Station_Window(int32_t first, int32_t count) { set_window(g_tables.stations, first, count); }
void Set_Node_Window(int32_t first, int32_t count) { set_window(g_tables.nodes, first, count); }

int32_t Get_Station_Label_Nummer(int32_t i) { return g_tables.stations.window_first + i + 1; }
int32_t Get_Node_Label_Nummer(int32_t i) { return g_tables.nodes.window_first + i + 1; }

int32_t Get_Batch_Station(int32_t i, int32_t *member, const float **reals)
{
    return batch_lookup(g_tables.stations, i, member, reals);
}

int32_t Get_Batch_Node(int32_t i, int32_t *node, const float **reals)
{
    return batch_lookup(g_tables.nodes, i, node, reals);
}

int32_t Build_Syst_Tables(const SystDescription *d)
{
    Free_Syst_Xtr();
    if (!d)
        return 0;
    g_tables.constants = PointConstants{d->station_reals, d->member_coords, d->node_reals, d->node_coords};
    PointTable &s = g_tables.stations;
    PointTable &n = g_tables.nodes;
    const bool ok = build_points(s, d->stations, d->station_reals, d->station, d->user, true)
        && build_marks(s, d->station_detail_marks, d->station_detail, d->user, false)
        && build_marks(s, d->station_export_marks, d->station_export, d->user, true)
        && build_points(n, d->nodes, d->node_reals, d->node, d->user, false)
        && build_marks(n, d->node_detail_marks, d->node_detail, d->user, false)
        && build_marks(n, d->node_export_marks, d->node_export, d->user, true);
    if (!ok) {
        Free_Syst_Xtr();
        whole_windows();
        return 0;
    }
    finish_numbers(s, d->member_capacity);
    count_marks(s);
    finish_numbers(n, d->node_capacity);
    count_marks(n);
    whole_windows();
    return 1;
}
