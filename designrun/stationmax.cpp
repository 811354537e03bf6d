// Station maxima (see stationmax.h).
#include "designrun/stationmax.h"

#include "base/memhelp.h"
#include "designrun/pointtables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Keeps the largest value seen per station and column in one module-wide table, which every
// function here shares. Init_Station_Maxwerte has to run first: it fixes the dimensions and
// assigns each station to a part, while the value array is allocated only when a caller first
// reads or raises it. Batch updates, snapshots of another table and a text form all enter through
// the same rule that a cell can only grow. Reset_Station_Maxwerte returns everything to the start
// state.
const char* const UNIT = "stationmax";

Stationsmaxwerte g_table = {0, 0, 0, nullptr, nullptr};
// Separate from the state, which can fall to 0 or -1 during a run; a repeated Init must stay
// without effect even then.
bool g_started = false;

bool on() { return g_table.state == 1; }

// The maxima, allocated and zeroed on first use; null (and the table off
// with state -1) when the allocation fails.
double* maxima()
{
    if (g_table.maxima || !on())
        return g_table.maxima;
    // The minimum of 1 avoids a zero-sized request. The product is formed in 64 bits and checked
    // against INT_MAX because the allocator takes int sizes.
    const int64_t count = std::max<int64_t>(1, int64_t(g_table.stations) * g_table.values);
    void* p = count <= INT_MAX / int64_t(sizeof(double))
                  ? Mem_Calloc(UNIT, __LINE__, "maxima", int(count), int(sizeof(double)))
                  : nullptr;
    // State -1 makes on() false, so later calls return early instead of retrying the allocation.
    if (!p)
        g_table.state = -1;
    g_table.maxima = static_cast<double*>(p);
    return g_table.maxima;
}

// Batch indices count from the start of the current window, table rows from the first station:
// with first = 40, index 2 is row 42.
int32_t station_of(int32_t i) { return Station_Window().first + i; }

// Rows start at zero, so negative values leave no trace, and a NaN fails the comparison and is
// passed over.
void raise(double* row, const double* values, int32_t n)
{
    for (int32_t v = 0; v < n; ++v)
        if (values[v] > row[v])
            row[v] = values[v];
}

} // namespace

const Stationsmaxwerte& Station_Maxwerte_State() { return g_table; }

int32_t Init_Station_Maxwerte(int32_t n, int32_t k)
{
    if (g_started)
        return 1;
    g_started = true;
    g_table.state = 1;
    g_table.stations = n > 0 ? n : 0;
    g_table.values = k > 0 ? k : 0;
    if (g_table.stations == 0)
        return 1;
    g_table.parts = static_cast<int32_t*>(
        Mem_Malloc(UNIT, __LINE__, "parts", int(std::min<int64_t>(INT_MAX, int64_t(g_table.stations) * 4))));
    // Without the part list the maxima still work; only the query by part answers 0.
    if (!g_table.parts)
        return 1;
    const PointWindow w = Station_Window();
    const int32_t walked = w.signed_number ? std::min(g_table.stations, w.count) : 0;
    int32_t part = -1;
    bool open = false;
    for (int32_t s = 0; s < g_table.stations; ++s) {
        if (s >= walked) {
            g_table.parts[s] = -1;
            continue;
        }
        // Negative numbers mark both ends of a part. The signs - + - - - give the parts 0 0 0 1 1:
        // the third station closes part 0 and the fourth opens part 1. Stations before the first
        // mark keep -1.
        if (w.signed_number[s] < 0) {
            if (!open)
                ++part;
            open = !open;
        }
        g_table.parts[s] = part;
    }
    return 1;
}

int32_t Get_Station_Maxwerte(int32_t i, double* out, int32_t m)
{
    if (!on() || !out)
        return 0;
    const double* table = maxima();
    if (!table)
        return 0;
    const int32_t s = station_of(i);
    // A station outside the table gives n = 0, so the caller receives zeros and still the answer
    // 1.
    const int32_t n = s >= 0 && s < g_table.stations ? std::min(g_table.values, std::max(m, 0)) : 0;
    for (int32_t v = 0; v < m; ++v)
        out[v] = v < n ? table[int64_t(s) * g_table.values + v] : 0.0;
    return 1;
}

int32_t Update_Station_Maxwerte(int32_t i, const double* values, int32_t m)
{
    if (!on() || !values)
        return 0;
    double* table = maxima();
    if (!table)
        return 0;
    const int32_t s = station_of(i);
    if (s >= 0 && s < g_table.stations)
        raise(table + int64_t(s) * g_table.values, values, std::min(g_table.values, m));
    return 1;
}

// With off = 0 the table stays on and the next access allocates it zeroed again. With off set,
// Init cannot switch it on again until a reset clears g_started.
void Free_Station_Maxwerte(int off)
{
    Mem_Free(UNIT, __LINE__, "maxima", g_table.maxima);
    g_table.maxima = nullptr;
    if (off)
        g_table.state = 0;
}

int32_t Snapshot_Station_Maxwerte(StationsmaxSnapshot* out)
{
    if (!out)
        return 0;
    *out = {g_table.values, g_table.stations, g_table.state, 0, nullptr};
    if (!g_table.maxima)
        return 1;
    // Fits an int, since maxima() allocates only when the byte size stays within INT_MAX.
    const int32_t count = g_table.stations * g_table.values;
    out->data = static_cast<double*>(Mem_Malloc(UNIT, __LINE__, "snapshot", count * int(sizeof(double))));
    if (!out->data)
        return 0;
    std::memcpy(out->data, g_table.maxima, sizeof(double) * size_t(count));
    out->count = count;
    return 1;
}

void Free_Station_Maxwerte_Snapshot(StationsmaxSnapshot* s)
{
    if (!s)
        return;
    Mem_Free(UNIT, __LINE__, "snapshot", s->data);
    s->data = nullptr;
    s->count = 0;
}

int32_t Merge_Station_Maxwerte(const StationsmaxSnapshot* s)
{
    if (!on() || !s)
        return 0;
    if (!s->data || s->values <= 0 || s->stations <= 0)
        return 1;
    double* table = maxima();
    if (!table)
        return 0;
    const int32_t n = std::min(s->stations, g_table.stations);
    const int32_t k = std::min(s->values, g_table.values);
    // Source and target rows have their own widths: with 2 values in the snapshot and 3 in the
    // table, station 1 goes from element 2 to cell 3. An incomplete last row is not merged.
    for (int32_t st = 0; st < n && int64_t(st + 1) * s->values <= s->count; ++st)
        raise(table + int64_t(st) * g_table.values, s->data + int64_t(st) * s->values, k);
    return 1;
}

int32_t Write_Station_Maxwerte(FILE* f)
{
    if (!f)
        return 0;
    const int64_t count = int64_t(g_table.values) * g_table.stations;
    std::fprintf(f, "%d %d %d %lld\n", g_table.values, g_table.stations, g_table.state, (long long)count);
    if (on() && g_table.maxima)
        for (int32_t s = 0; s < g_table.stations; ++s) {
            // Seven significant digits are kept, so a value read back can differ slightly from the
            // one in memory.
            for (int32_t v = 0; v < g_table.values; ++v)
                std::fprintf(f, " %.6e", g_table.maxima[int64_t(s) * g_table.values + v]);
            std::fputc('\n', f);
        }
    return std::ferror(f) ? 0 : 1;
}

int32_t Read_Station_Maxwerte(FILE* f)
{
    int32_t k = 0, n = 0, state = 0, count = 0;
    if (!f || std::fscanf(f, " %d%d%d%d", &k, &n, &state, &count) != 4)
        return 0;
    if (state < 1 || count < 1 || k < 1 || n < 1 || !on())
        return 1;
    double* table = maxima();
    if (!table)
        return 1;
    // The text's counts are not trusted: what lies beyond the table is read
    // and passed over, and the reading stops at the first value that is not
    // a finite number.
    for (int64_t s = 0; s < n; ++s)
        for (int64_t v = 0; v < k; ++v) {
            double x = 0.0;
            // Values accepted before the stop stay in the table, and the answer is still 1; 0
            // means a null file or an unreadable header.
            if (std::fscanf(f, " %lf", &x) != 1 || !std::isfinite(x))
                return 1;
            if (s < g_table.stations && v < g_table.values) {
                double& cell = table[s * g_table.values + v];
                if (x > cell)
                    cell = x;
            }
        }
    return 1;
}

// Returns the size of part a, while count receives the rows copied: 5 stations with c = 3 give 5
// and 3. Null rows only ask for the size. Output rows are b wide, with zeros beyond the table's
// columns.
int32_t Get_Station_Maxwerte_Teil(int32_t a, double* rows, int32_t b, int32_t c, int32_t* count)
{
    if (count)
        *count = 0;
    if (!on() || !g_table.parts)
        return 0;
    const double* table = maxima();
    if (!table)
        return 0;
    int32_t found = 0, copied = 0;
    const int32_t width = std::max(b, 0);
    const int32_t k = std::min(g_table.values, width);
    for (int32_t s = 0; s < g_table.stations; ++s) {
        const int32_t p = g_table.parts[s];
        // Part numbers never fall among the walked stations, so a larger one ends the search.
        if (p > a)
            break;
        if (p != a)
            continue;
        ++found;
        if (rows && copied < c) {
            double* row = rows + int64_t(copied) * width;
            for (int32_t v = 0; v < width; ++v)
                row[v] = v < k ? table[int64_t(s) * g_table.values + v] : 0.0;
            ++copied;
        }
    }
    if (count)
        *count = copied;
    return found;
}

int32_t Get_Station_Maxwerte_Ref(int32_t& i, double* out, int32_t& m) { return Get_Station_Maxwerte(i, out, m); }

int32_t Get_Station_Maxwerte_Teil_Ref(int32_t& a, double* rows, int32_t& b, int32_t& c, int32_t& count)
{
    return Get_Station_Maxwerte_Teil(a, rows, b, c, &count);
}

// The only place that clears g_started, and therefore needed before Init can take new dimensions.
void Reset_Station_Maxwerte()
{
    Mem_Free(UNIT, __LINE__, "maxima", g_table.maxima);
    Mem_Free(UNIT, __LINE__, "parts", g_table.parts);
    g_table = {0, 0, 0, nullptr, nullptr};
    g_started = false;
}
