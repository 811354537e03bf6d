// Shared pieces of the result-viewer files of the design run (see
// viewerfiles.h).
#include "designrun/viewerfiles.h"

#include "designrun/outputcheck.h"

#include "base/kbzparam.h"
#include "base/numfmt.h"
#include "design/checkmodel.h"
#include "design/checktype.h"
#include "designrun/dochooks.h"
#include "designrun/pointtables.h"
#include "designrun/progress.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The bytes of the last value row (without its header) and the values they
// were made of: a station written twice, and rows that repeat, are
// formatted once.
struct RowCache {
    // Raw values as the source gave them, before cleaning; the comparison with the next row works
    // on these bits.
    std::vector<double> values;
    std::vector<uint8_t> zero;   // column without index: " 0"
    std::string bytes;   // the first `len` of them
    // Needed because `bytes` only ever grows: after a long row, a shorter one leaves old bytes
    // behind `len`.
    size_t len = 0;
    // With `open`, part of the cache key: the same values get different line feeds when either
    // flag differs.
    bool breaks = false;
    bool open = false;
    bool valid = false;
};

// The module's whole mutable state in one object, so that Reset_Viewer_Files clears counters,
// switches and caches with a single assignment.
struct ViewerFileState {
    ViewerColumnSettings settings = {};
    int32_t row_header = VIEWER_ROW_FIRST | VIEWER_ROW_SECOND;
    // Backs the text pointer handed out for a VIEWER_CHECK entry; the next such entry overwrites
    // it.
    char text[64] = {};
    // Rows before each station, kept for one set of point tables.
    std::vector<int32_t> rows_before;
    uint32_t rows_generation = 0;
    bool rows_valid = false;
    RowCache row;
    // Kept between rows so that its capacity is reused instead of allocated for each row.
    std::string line;   // header and values of the row being written
};
ViewerFileState g_vf;

constexpr int32_t kValuesPerLine = 10;

// Reads the object through a leading ObjectHeader, so only pointers to objects that start with one
// may come here. The result is never null, which lets callers test `*name_of(x)` directly.
const char *name_of(const void *object)
{
    const ObjectHeader *h = static_cast<const ObjectHeader *>(object);
    return h && h->name ? h->name : "";
}

int32_t id_of(const void *object)
{
    return object ? static_cast<const ObjectHeader *>(object)->id : 0;
}

// Null and empty texts become one blank, so an index line has at least one character between its
// quotation marks.
const char *or_blank(const char *s) { return s && *s ? s : " "; }

// Unlike ==, this tells 0.0 from -0.0 and lets a NaN match a NaN of the same bits, so such a row
// can still be found in the cache.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void write_value(FILE *f, double v)
{
    // " %.5le" of the cleaned value, without the C library's formatted output.
    char b[40];
    b[0] = ' ';
    // The returned length excludes the leading blank, hence the n + 1 bytes written.
    const int n = Format_Exponential(Clean_Viewer_Value(v), 5, b + 1);
    std::fwrite(b, 1, size_t(n) + 1, f);
}

// The value bytes of a row from the cached values, with the line-break
// rule of the grouped, two- and four-array forms.
void format_row(RowCache &c, int32_t n, bool breaks, bool line_open)
{
    // At most 14 bytes a value (" -1.23456e+100"), the line feeds, and the
    // room Format_Exponential asks for behind the last one.
    const size_t need = size_t(n) * 15 + 34;
    // Fifteen bytes a value cover its text and a possible line feed, so the loop below can write
    // without checking bounds.
    if (c.bytes.size() < need)
        c.bytes.resize(need);
    char *const b = c.bytes.data();
    size_t len = 0;
    int32_t on_line = 0;
    // A value equal to the one before it (bit for bit) repeats its bytes.
    size_t last_at = 0, last_len = 0;
    double last_value = 0.0;
    for (int32_t k = 0; k < n; ++k) {
        // Columns without an index skip the counter below, so they don't count towards the ten
        // values of a line. They also leave the remembered value alone: an equal value after such
        // a column is still copied.
        if (c.zero[size_t(k)]) {
            b[len] = ' ';
            b[len + 1] = '0';
            len += 2;
            line_open = true;
            continue;
        }
        const double v = c.values[size_t(k)];
        // last_len is 0 until a value has been formatted; without that test a leading 0.0 would
        // match the initial last_value and copy nothing. Example: for 2.5, 2.5 the first writes 12
        // bytes at offset 0, and the second copies them to offset 12.
        if (last_len != 0 && same_bits(v, last_value)) {
            std::memcpy(b + len, b + last_at, last_len);
        } else {
            b[len] = ' ';
            last_at = len;
            const double clean = Clean_Viewer_Value(v);
            if (clean == 0.0) {   // half the values of a row, often
                std::memcpy(b + len + 1, "0.00000e+00", 11);
                last_len = 12;
            } else {
                last_len = size_t(Format_Exponential(clean, 5, b + len + 1)) + 1;
            }
            // The raw value is remembered, not the cleaned one, because the test above compares
            // raw values.
            last_value = v;
        }
        len += last_len;
        line_open = true;
        // A break closes the line, so the end of the row adds no second feed: 20 values give two
        // line feeds, 23 give three.
        if (breaks && ++on_line == kValuesPerLine) {
            b[len++] = '\n';
            on_line = 0;
            line_open = false;
        }
    }
    // Also ends a header line left open when there are no columns at all. With no columns and no
    // open line the row stays empty.
    if (line_open)
        b[len++] = '\n';
    c.len = len;
}

// One row's values (the source answers the value of a column) after the
// header bytes, in one write.  The values are taken first; the bytes are
// made again only when they differ from the last row's.
template <typename Source>
void write_values(FILE *f, const char *head, size_t head_len, const ViewerColumn *cols, int32_t n, bool breaks,
                  bool line_open, Source source)
{
    RowCache &c = g_vf.row;
    const size_t count = n > 0 ? size_t(n) : 0;
    // The shape is compared first: only with an equal count may the loop below compare element by
    // element with the cached row.
    bool same = c.valid && c.breaks == breaks && c.open == line_open && c.values.size() == count;
    if (!same) {
        c.values.resize(count);
        c.zero.resize(count);
    }
    // Runs to the end even after a difference is found, since every column has to be stored for
    // the comparison with the next row.
    for (size_t k = 0; k < count; ++k) {
        const uint8_t zero = cols[k].index < 0 ? 1 : 0;
        // The source is not asked for a column with a negative index, so the callers' lambdas can
        // use the index unchecked.
        const double v = zero ? 0.0 : source(cols[k]);
        if (same && (c.zero[k] != zero || !same_bits(c.values[k], v)))
            same = false;
        c.zero[k] = zero;
        c.values[k] = v;
    }
    if (!same) {
        // Stays false while the bytes are rebuilt: if growing the buffer throws, the next row
        // formats anew instead of reusing half-made bytes.
        c.valid = false;
        c.breaks = breaks;
        c.open = line_open;
        format_row(c, int32_t(count), breaks, line_open);
        c.valid = true;
    }
    if (head_len == 0) {
        std::fwrite(c.bytes.data(), 1, c.len, f);
        return;
    }
    // The header is joined on here and kept out of the cache, because its row numbers may change
    // while the values repeat.
    std::string &line = g_vf.line;
    line.assign(head, head_len);
    line.append(c.bytes.data(), c.len);
    std::fwrite(line.data(), 1, line.size(), f);
}

// The header per the switches into b (at least 40 bytes): answers its
// length; `open` tells whether the line stays open (no line feed after the
// header numbers).
size_t row_header(char *b, int32_t first, int32_t second, int32_t count, bool &open)
{
    // The order is fixed as count, first, second, whichever switches are set. With first 3, second
    // 4 and count 12, the initial switches give " 3 4" and all three number switches " 12 3 4".
    // Three numbers of at most 12 bytes and the line feed fit into the 40 bytes.
    const int32_t sw = g_vf.row_header;
    // " %d" for each number of the header, without the C library's
    // formatted output.
    size_t len = 0;
    auto number = [&](int32_t v) {
        b[len++] = ' ';
        len += size_t(Format_Integer(v, b + len));
    };
    if (sw & VIEWER_ROW_COUNT)
        number(count);
    if (sw & VIEWER_ROW_FIRST)
        number(first);
    if (sw & VIEWER_ROW_SECOND)
        number(second);
    open = false;
    // Without numbers there is no header line, so nothing is left open, not even with
    // VIEWER_ROW_FLAT.
    if (len == 0)
        return 0;
    if (sw & VIEWER_ROW_FLAT)
        open = true;
    else
        b[len++] = '\n';
    return len;
}

// The header alone, written; answers whether the line stays open.
bool write_header(FILE *f, int32_t first, int32_t second, int32_t count)
{
    char b[40];
    bool open = false;
    const size_t len = row_header(b, first, second, count, open);
    if (len)
        std::fwrite(b, 1, len, f);
    return open;
}

// Running sums with one entry more than there are stations: rows of 1, 2, 1 give 0, 1, 3, 4, where
// the last entry is the total.
void build_rows_before()
{
    const PointTable &t = Point_Tables().stations;
    g_vf.rows_before.assign(size_t(t.total) + 1, 0);
    for (int32_t k = 0; k < t.total; ++k)
        g_vf.rows_before[size_t(k) + 1] = g_vf.rows_before[size_t(k)] + Viewer_Station_Zeilen(k);
    // Stamped with the tables' generation so that Viewer_Zeilen_Vor notices when the sums are out
    // of date.
    g_vf.rows_generation = Point_Tables_Generation();
    g_vf.rows_valid = true;
}

// Sets the range from the check record's point count (0 without a record) and a text such as
// "Extremierung 3: Name". An unnamed object loses the colon part; a null object clears the text.
void show_item(Nachweisdaten *data, const char *label, const void *object)
{
    const CheckTypeRecord *r = data ? data->param : nullptr;
    Set_Progress_Range(2, 0.0f, float(r ? r->n_pnt : 0));
    char text[PROGRESS_TEXT_MAX];
    if (!object)
        text[0] = '\0';
    else if (*name_of(object))
        std::snprintf(text, sizeof text, "%s %d: %s", label, id_of(object), name_of(object));
    else
        std::snprintf(text, sizeof text, "%s %d", label, id_of(object));
    Set_Progress_Text(1, text);
}

} // namespace

// ---- Names --------------------------------------------------------------------

void Make_Result_Viewer_Name(char *buffer, const char *prefix, int32_t number)
{
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char *p = prefix ? prefix : "";
    if (number < 0)
        std::snprintf(buffer, VIEWER_NAME_SIZE, "%s", p);
    else if (number / 1296 > 35)
        std::snprintf(buffer, VIEWER_NAME_SIZE, "%s_%d.RVW", p, number);
    else
        std::snprintf(buffer, VIEWER_NAME_SIZE, "%s%c%c%c.RVW", p, digits[number / 1296], digits[(number / 36) % 36],
                      digits[number % 36]);
}

// ---- Index entries --------------------------------------------------------------

int Get_Viewer_Index_Texte(void *object, int32_t kind, int32_t *number, const char **text, const char **second)
{
    // Only the batch summary may come without an object. A refusal leaves the outputs untouched,
    // which is why Viewer_Index_Texte presets them.
    if (kind > 5 || kind < 0 || (kind != VIEWER_SUMMARY && !object))
        return 0;
    switch (kind) {
    case VIEWER_SUMMARY:
    case VIEWER_CHECK_SUMMARY:
        *number = 0;
        *text = "Zusammenfassung";
        *second = "";
        return 1;
    case VIEWER_CHECK:
        *number = id_of(object);
        std::snprintf(g_vf.text, sizeof g_vf.text, "Nachweis %d", *number);
        *text = g_vf.text;
        *second = name_of(object);
        return 1;
    default:
        *number = id_of(object);
        *text = name_of(object);
        *second = "";
        return 1;
    }
}

int Viewer_Index_Texte(void *object, int32_t kind, int32_t *number, const char **text, const char **second)
{
    *number = 0;
    *text = nullptr;
    *second = nullptr;
    // An installed hook replaces the built-in provider entirely, including its kind and null
    // checks; if it answers 0, the built-in one is not tried.
    const Viewer_Index_Provider slot = Doc_Hook<Viewer_Index_Provider>(DOC_VIEWER_INDEX);
    return slot ? slot(object, kind, number, text, second) : Get_Viewer_Index_Texte(object, kind, number, text, second);
}

int Write_Result_Viewer_Index(FILE *f, void *object, int32_t kind)
{
    if (!f)
        return 0;
    int32_t number = 0;
    const char *text = nullptr;
    const char *second = nullptr;
    if (!Viewer_Index_Texte(object, kind, &number, &text, &second))
        return std::ferror(f);
    std::fprintf(f, "%s %d\n«%d»\n«%s»\n", "RESVIEWR", 200, number, or_blank(text));
    // The built-in provider sets an empty second text rather than null, so its entries get this
    // line with a blank in it. Only a hook can omit the line by leaving null.
    if (second)
        std::fprintf(f, "«%s»\n", or_blank(second));
    return std::ferror(f);
}

// ---- Value rows -------------------------------------------------------------------

int32_t &Viewer_Row_Header() { return g_vf.row_header; }

double Clean_Viewer_Value(double v)
{
    v = Guard_Design_Value(v);
    // Also turns -0.0 into 0.0, so no minus sign appears before a zero.
    if (std::fabs(v) < 1e-30)
        return 0.0;
    if (v > 1e30)
        return 1e30;
    if (v < -1e30)
        return -1e30;
    return v;
}

void Write_Viewer_Zeile_Gruppiert(FILE *f, const ViewerColumn *cols, int32_t n, const double *a1, int32_t s1,
                                  const double *a2, int32_t s2)
{
    if (!f)
        return;
    // Fixed flags: the row header switches, VIEWER_ROW_FLAT included, have no effect on this form,
    // and a row without columns writes nothing.
    write_values(f, nullptr, 0, cols, n, true, false, [&](ViewerColumn c) {
        if (c.kind == 2 && a1)
            return a1[int64_t(c.index) * s1];
        if (c.kind == 3 && a2)
            return a2[int64_t(c.index) * s2];
        // A missing array or another kind still counts as a value and is written as 0.00000e+00,
        // unlike the short " 0" of a negative index.
        return 0.0;
    });
}

// Goes straight to the stream value by value, without the row cache and without breaks after ten
// values. A null array makes every column " 0".
void Write_Viewer_Zeile(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n,
                        const double *values)
{
    if (!f)
        return;
    write_header(f, first, second, n);
    for (int32_t c = 0; c < n; ++c) {
        if (cols[c].index < 0 || !values)
            std::fputs(" 0", f);
        else
            write_value(f, values[cols[c].index]);
    }
    std::fputc('\n', f);
}

void Write_Viewer_Zeile2(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n,
                         const double *a0, const double *a1)
{
    if (!f)
        return;
    char head[40];
    bool open = false;
    const size_t head_len = row_header(head, first, second, n, open);
    // VIEWER_ROW_FLAT acts twice here: row_header leaves the line open for the values, and the
    // breaks after ten values are turned off.
    write_values(f, head, head_len, cols, n, !(g_vf.row_header & VIEWER_ROW_FLAT), open, [&](ViewerColumn c) {
        if (c.kind == 0 && a0)
            return a0[c.index];
        if (c.kind == 1 && a1)
            return a1[c.index];
        return 0.0;
    });
}

void Write_Viewer_Zeile4(FILE *f, int32_t first, int32_t second, const ViewerColumn *cols, int32_t n,
                         const double *const arrays[4], const int32_t strides[4])
{
    if (!f)
        return;
    char head[40];
    bool open = false;
    const size_t head_len = row_header(head, first, second, n, open);
    write_values(f, head, head_len, cols, n, !(g_vf.row_header & VIEWER_ROW_FLAT), open,
                 [&](ViewerColumn c) { return Viewer_Spaltenwert(c, arrays, strides); });
}

double Viewer_Spaltenwert(ViewerColumn c, const double *const arrays[4], const int32_t strides[4])
{
    // write_values already filters these, but direct callers rely on the test; it also keeps
    // negative numbers out of the unpacking below.
    if (c.index < 0)
        return 0.0;
    if (c.kind >= 2 && c.kind <= 5) {
        const int k = c.kind - 2;
        return arrays[k] ? arrays[k][int64_t(c.index) * strides[k]] : 0.0;
    }
    if (c.kind >= 9 && c.kind <= 12) {
        const int k = c.kind - 9;
        // Two 16-bit parts packed into one index. Index 0x00020003 with stride 5 gives j = 2 and i
        // = 3, hence element 2 + 3 * 4 = 14.
        const int64_t j = (c.index >> 16) & 0xffff;
        const int64_t i = c.index & 0xffff;
        return arrays[k] ? arrays[k][j + i * (int64_t(strides[k]) - 1)] : 0.0;
    }
    return 0.0;
}

// ---- Rows of the member stations ----------------------------------------------------

int32_t Viewer_Station_Zeilen(int32_t station)
{
    const PointTable &t = Point_Tables().stations;
    // A station outside the tables counts as one row; the array's own size is tested as well as
    // the total before it is indexed.
    if (station < 0 || station >= t.total || size_t(station) >= t.signed_number.size())
        return 1;
    return t.signed_number[size_t(station)] > 0 ? 2 : 1;
}

int32_t Viewer_Zeilen_Vor(int32_t station)
{
    // The sums are rebuilt on first use, after a new generation of the point tables, or when the
    // station count no longer fits.
    if (!g_vf.rows_valid || g_vf.rows_generation != Point_Tables_Generation()
        || g_vf.rows_before.size() != size_t(Point_Tables().stations.total) + 1)
        build_rows_before();
    if (station <= 0)
        return 0;
    // A station past the end gets the sum of all rows: with rows of 1, 2, 1, station 2 answers 3
    // and station 9 answers 4.
    const size_t k = std::min(size_t(station), g_vf.rows_before.size() - 1);
    return g_vf.rows_before[k];
}

// ---- Viewer column settings ----------------------------------------------------------

ViewerColumnSettings &Viewer_Column_Settings() { return g_vf.settings; }

void Set_Viewer_Column_Settings(const ViewerColumnRecord *record)
{
    if (!record)
        return;
    ViewerColumnSettings &s = g_vf.settings;
    // Level 2 gives one counter, level 6 and above all five, level 1 or less none. The append
    // switch is taken over at every level.
    const int32_t count = record->level > VIEWER_PREFIXES ? VIEWER_PREFIXES : record->level - 1;
    for (int32_t k = 0; k < count; ++k) {
        s.value[k] = record->value[k];
        // The largest value never falls here: setting 7 and then 3 leaves 7.
        if (s.value[k] > s.largest[k])
            s.largest[k] = s.value[k];
    }
    s.append = record->append;
}

void Get_Viewer_Column_Settings(ViewerColumnRecord *record)
{
    if (!record)
        return;
    for (int32_t k = 0; k < VIEWER_PREFIXES; ++k)
        record->value[k] = g_vf.settings.largest[k];
    record->append = g_vf.settings.append;
}

void Save_Viewer_Column_Settings()
{
    // Only the counters are copied; `largest` is left out, so it outlasts every restore.
    std::memcpy(g_vf.settings.saved, g_vf.settings.value, sizeof g_vf.settings.saved);
}

void Restore_Viewer_Column_Settings()
{
    // Numbers given out since the save are given out again. Without an earlier save the counters
    // return to their initial 0.
    std::memcpy(g_vf.settings.value, g_vf.settings.saved, sizeof g_vf.settings.value);
}

int32_t Next_Viewer_Nummer(int32_t prefix)
{
    // An unknown prefix answers 0 and moves no counter, so this 0 looks the same as a first
    // number.
    if (prefix < 0 || prefix >= VIEWER_PREFIXES)
        return 0;
    ViewerColumnSettings &s = g_vf.settings;
    // Answers the number before the increment: a counter at 5 returns 5 and moves to 6, and
    // `largest` becomes at least 5, not 6.
    const int32_t n = s.value[prefix]++;
    if (n > s.largest[prefix])
        s.largest[prefix] = n;
    return n;
}

// Drops the row cache and the station sums too, so both are built anew on next use. References
// from the accessors stay valid, as the object is assigned in place.
void Reset_Viewer_Files() { g_vf = ViewerFileState{}; }

// ---- Progress hooks ----------------------------------------------------------------------

int Init_Extremierung_Dokument(Nachweisdaten *data, Nachweis *, Extremierung *e, void *, int32_t)
{
    // Extremizations with a parent leave the displayed text and range as they are; the Total
    // variant below shows them as well.
    if (e && !e->parent)
        show_item(data, "Extremierung", e);
    return 1;
}

int Init_ExtremierungTotal_Dokument(Nachweisdaten *data, Nachweis *, Extremierung *e, void *, int32_t)
{
    if (e)
        show_item(data, "Extremierung", e);
    return 1;
}

int Init_Lastkollektiv_Dokument(Nachweisdaten *data, Nachweis *, Lastkollektiv *lk, void *, int32_t)
{
    // A null collective is passed on and clears the text, whereas the extremization hooks leave it
    // unchanged for null.
    show_item(data, "Lastkollektiv", lk);
    return 1;
}

int Init_LastkollektivGruppe_Dokument(Nachweisdaten *, Nachweis *, Lastkollektivgruppe *, void *, int32_t)
{
    // Shows nothing itself; the group's name appears in the text of the hook below, together with
    // the collective.
    return 1;
}

int Init_LastkollektivGruppenLastkollektiv_Dokument(Nachweisdaten *data, Nachweis *, Lastkollektivgruppe *g,
                                                    Lastkollektiv *lk, void *, int32_t)
{
    const CheckTypeRecord *r = data ? data->param : nullptr;
    Set_Progress_Range(2, 0.0f, float(r ? r->n_pnt : 0));
    char text[PROGRESS_TEXT_MAX];
    int len = 0;
    if (g)
        len = *name_of(g) ? std::snprintf(text, sizeof text, "Lastkollektivgruppe %d: %s", id_of(g), name_of(g))
                          : std::snprintf(text, sizeof text, "Lastkollektivgruppe %d", id_of(g));
    else
        text[0] = '\0';
    // snprintf answers the length the full text would have had, so a long group name can make len
    // exceed the buffer. The test then skips the second part, since text + len would lie outside
    // the array.
    if (lk && len >= 0 && size_t(len) < sizeof text) {
        if (*name_of(lk))
            std::snprintf(text + len, sizeof text - size_t(len), ", Lk %d: %s", id_of(lk), name_of(lk));
        else
            std::snprintf(text + len, sizeof text - size_t(len), ", Lk %d", id_of(lk));
    }
    Set_Progress_Text(1, text);
    return 1;
}
