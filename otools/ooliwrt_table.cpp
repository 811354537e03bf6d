// Document writer, tables: DadTabelle, the value table and the inline row
// commands.
#include "otools/ooliwrt_table.h"

#include "base/numtools.h"
#include "base/trackmem.h"
#include "forms/message.h"
#include "otools/ooliwrt.h"
#include "otools/ooliwrt_text.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Applied when widths are taken over from the caller and again after each step that can enlarge
// them, so padding and positions work with widths of 0 to 255.
const int kMaxWidth = 255;        // a column never gets wider than a line
const size_t kHeadingBytes = 399;  // heading lines are cut there

// A cell refers to a footnote by key, and footnote_mark raises uses each time it prints one.
// DadTabelle writes only notes with uses above 0. The count is not reset between tables; it lasts
// until the list is cleared.
struct DadFootnote {
    std::string marker;
    std::string note;
    int32_t key;
    int32_t uses;
};

// State kept between calls. allocated is the column limit DadTabelle checks, page_rows the row
// count from which page flags are set without being asked for. The last two members are valid only
// while Dad_Table runs, because extra_rules points into the caller's options.
struct TableState {
    int32_t allocated = 0;
    int32_t page_rows = 100;
    std::vector<DadFootnote> footnotes;
    // Options of the running Dad_Table call.
    const int32_t* extra_rules = nullptr;
    int32_t change_column = -1;
};
TableState g;

// ---- Values ---------------------------------------------------------------------

// Marker of a value: +-1 (1e100), +-2 (2e100), +-3 (3e100), else 0.
int marker_of(double v)
{
    // The quotient is compared with a tolerance because a stored 3e100 divided by 1e100 need not
    // give exactly 3. Ordinary values give a quotient near 0 and so no marker.
    const double q = v / 1e100;
    for (int k = 1; k <= 3; ++k) {
        if (std::fabs(q - k) < 1e-9) return k;
        if (std::fabs(q + k) < 1e-9) return -k;
    }
    return 0;
}

// Codes 2 and 3 of either sign stand for texts such as "n.e." or "auto". Without this test 2e100
// would win the maximum of its column. The infinite values +-1e100 do take part in extremes.
bool skipped_in_extremes(double v)
{
    const int m = marker_of(v);
    return m == 2 || m == -2 || m == 3 || m == -3;
}

// A positive stride means the data sits inside caller records, otherwise the rows lie plain_size
// bytes apart. With stride 48, row 3 starts at byte 144; a plain double column has it at byte 24.
// Null data gives null, which callers must test. The row is not checked against the row count.
const unsigned char* row_address(const DadTabColumn& c, int row, size_t plain_size)
{
    const auto* base = static_cast<const unsigned char*>(c.data);
    if (!base) return nullptr;
    const size_t step = c.stride > 0 ? static_cast<size_t>(c.stride) : plain_size;
    return base + static_cast<size_t>(row) * step;
}

// The bytes are copied rather than read through a double pointer, because a caller's stride may
// lead to an address that is not aligned for double.
double numeric_value(const DadTabColumn& c, int row)
{
    const unsigned char* p = row_address(c, row, sizeof(double));
    double v = 0.0;
    if (p) std::memcpy(&v, p, sizeof v);
    return v;
}

// The kind string holds both the column type and the unit. Text and bar columns carry their unit
// from the fifth character on, so "TXT cm" gives "cm". For numeric columns the whole string is the
// unit, and counter and character columns have none.
std::string unit_of(const DadTabColumn& c)
{
    if (!std::strcmp(c.kind, "CHAR") || !std::strcmp(c.kind, "ZZ")) return std::string();
    if (!std::strncmp(c.kind, "TXT", 3) || !std::strncmp(c.kind, "GEW", 3))
        return std::strlen(c.kind) > 4 ? std::string(c.kind + 4) : std::string();
    return std::string(c.kind, strnlen(c.kind, sizeof c.kind));
}

enum class Kind { Numeric, Text, Char, Bars, Counter };

// Whatever is not recognised here counts as numeric, with its kind string printed as the unit.
// "TXT" and "GEW" must be followed by a blank or the end, so a longer word that merely starts with
// them is still a numeric unit.
Kind kind_of(const DadTabColumn& c)
{
    if (!std::strncmp(c.kind, "TXT", 3) && (c.kind[3] == '\0' || c.kind[3] == ' ')) return Kind::Text;
    if (!std::strncmp(c.kind, "GEW", 3) && (c.kind[3] == '\0' || c.kind[3] == ' ')) return Kind::Bars;
    if (!std::strcmp(c.kind, "CHAR")) return Kind::Char;
    if (!std::strcmp(c.kind, "ZZ")) return Kind::Counter;
    return Kind::Numeric;
}

std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// Text longer than w comes back uncut, since blanks() treats a negative count as 0. Callers must
// not rely on the result being exactly w long.
std::string right_aligned(const std::string& text, int w)
{
    const int len = MT_String_Length(text.c_str());
    return blanks(w - len) + text;
}

// Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
int round_half_away(double x) { return static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)); }

// The width is limited to what the buffer holds and the decimals to 0..20, so extreme column
// settings cannot run past buf.
std::string format_number(double v, int decimals, int w)
{
    char buf[FORMAT_NUMBER_SIZE];
    formatNumber(v, decimals == 0 ? 16 : 0, std::min(w, FORMAT_NUMBER_SIZE - 1), 0, std::clamp(decimals, 0, 20),
                 buf);
    return buf;
}

// Text of a numeric value in a cell of width w (without marking).
std::string numeric_text(double v, const DadTabColumn& c, int w)
{
    // Markers are looked up in the raw value before the factor is applied. After scaling by 0.01,
    // say, 2e100 would no longer be recognised and would be printed as a huge number.
    switch (marker_of(v)) {
    case -1: return right_aligned("-\xEC  ", w);  // "%s " of "-", infinity, blank
    case 1: return right_aligned(" \xEC  ", w);
    case 2: return right_aligned("n.e. ", w);
    case 3: return right_aligned("auto", w);
    case -2: return right_aligned("---", w);
    case -3: return right_aligned("    ", w);
    default: break;
    }
    // In columns with this unit a value of practically zero prints as a single dash in the middle
    // of the cell; with w = 7 it stands at index 3. The limit applies to the raw value, before the
    // factor.
    if (unit_of(c).find("cm╬/2") != std::string::npos && std::fabs(v) < 1e-8) {
        std::string s = blanks(w);
        if (w > 0) s[static_cast<size_t>(w / 2)] = '-';
        return s;
    }
    std::string s = format_number(v * c.factor, c.decimals, w);
    if (static_cast<int>(s.size()) < w) s = blanks(w - static_cast<int>(s.size())) + s;
    return s;
}

double rounded(double v, int decimals) { return Round_Decimals(v, decimals); }

int sign_of(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// ---- Heading lines ----------------------------------------------------------------

bool real_heading1(const DadTabColumn& c) { return c.heading1[0] && std::strcmp(c.heading1, "=") != 0; }
// "=" in heading1 joins the column to the heading on its left. It affects both the first heading
// line and the positions of the vertical lines.
bool continues_span(const DadTabColumn& c) { return !std::strcmp(c.heading1, "="); }

// Blanks, "╬r" and the text centred in w (moved right for decimals), padded
// to w + 1 printed characters.
std::string placed_heading(const char* raw, int w, int decimals, bool with_alignment_sign)
{
    // A leading "-" or "+" in the raw text selects left or right alignment and is not printed.
    // Only the second heading line uses this; units are placed with the sign handling off, so a
    // unit starting with such a sign keeps it.
    std::string text = raw;
    char align = 'c';
    if (with_alignment_sign && !text.empty() && (text[0] == '-' || text[0] == '+')) {
        align = text[0];
        text.erase(0, 1);
    }
    const int len = Dad_Visible_Length(text.c_str());
    int lead;
    if (align == '-') {
        lead = 1;
    } else if (align == '+') {
        lead = w - len;
    } else {
        lead = round_half_away((w - len) / 2.0);
        // A centred heading over decimals is moved right until it ends where the decimals begin.
        // With w = 10, two decimals and "Nr", centring gives lead 4 and an end at 6; since 6 is
        // less than 8, lead becomes 6.
        if (decimals >= 1 && lead + len < w - decimals) lead = w - decimals - len;
    }
    lead = std::max(lead, 0);
    std::string s = blanks(lead) + "╬r" + text;
    return s + blanks(w + 1 - MT_String_Length(s.c_str()));
}

void cut_heading(std::string& s)
{
    if (s.size() <= kHeadingBytes) return;
    s.resize(kHeadingBytes);
    // 0xCE is the ╬ character of code page 437, which starts a control such as ╬r. If the cut
    // falls between it and its letter, the lone sign is removed so that it cannot act on what
    // follows.
    if (static_cast<unsigned char>(s.back()) == 0xCE) s.pop_back();
}

// ---- Footnotes ------------------------------------------------------------------

int widest_marker()
{
    int w = 0;
    for (const auto& f : g.footnotes) w = std::max(w, static_cast<int>(f.marker.size()));
    return w;
}

// Pads each mark to the widest marker so that cells with short, long or no footnotes stay aligned;
// an unknown key yields an empty mark of that same width. Each call counts as a use, so call it
// only for cells that are really written.
std::string footnote_mark(int32_t key)
{
    const int widest = widest_marker();
    std::string marker;
    for (auto& f : g.footnotes)
        if (f.key == key) {
            marker = f.marker;
            ++f.uses;
            break;
        }
    return "╬/" + marker + "╬r" + blanks(widest - static_cast<int>(marker.size()));
}

// ---- Cells ------------------------------------------------------------------------

struct Marks {
    bool underline = false;
    bool bold = false;
};

// The separating blank stays outside the marking, so an underline does not run into the gap
// between columns. When a cell has both markings, only the underline is written.
std::string wrap(const std::string& cell, Marks m)
{
    if (m.underline) return " ╬u" + cell + "╬r";
    if (m.bold) return " ╬b" + cell + "╬r";
    return " " + cell;
}

std::string text_cell(const DadTabColumn& c, int row, int w)
{
    // A text is read within its record: max(width, decimals) bytes, or the
    // stride of caller records.
    const int record = c.stride > 0 ? c.stride : std::max(c.width, c.decimals);
    const unsigned char* p = row_address(c, row, static_cast<size_t>(std::max(record, 0)));
    std::string text;
    if (p && record > 0)
        text.assign(reinterpret_cast<const char*>(p),
                    strnlen(reinterpret_cast<const char*>(p), static_cast<size_t>(record)));
    if (text.size() > 999) text = "???";
    const bool narrow = c.width < c.decimals;
    // When decimals exceeds the column's own width, decimals gives the text length and the surplus
    // is cut off below. Plain text with w = 10 gives 2 + 9 = 11 characters; with decimals 30 and w
    // = 10 it gives 2 + 29 = 31, less 20, again 11.
    const int f = std::max(narrow ? c.decimals - 1 : w - 1, 0);
    std::string shown = text.substr(0, static_cast<size_t>(f));
    std::string cell = "  " + shown + blanks(f - static_cast<int>(shown.size()));
    // Controls inside the text take up bytes but print nothing, so the difference between byte
    // count and printed length is made up with blanks.
    cell += blanks(static_cast<int>(cell.size()) - MT_String_Length(cell.c_str()));
    const int cut = narrow ? c.decimals - w : 0;
    if (cut > 0) cell.resize(cell.size() > static_cast<size_t>(cut) ? cell.size() - static_cast<size_t>(cut) : 0);
    return cell;
}

std::string bar_cell(const DadTabColumn& c, int row, int w)
{
    const unsigned char* p = row_address(c, row, sizeof(DadBarLayer));
    if (!p) return blanks(w);
    DadBarLayer layer;
    std::memcpy(&layer, p, sizeof layer);
    std::string text;
    if (layer.bars < 0) {
        text = "---  ";
    } else if (layer.bars > 0) {
        char buf[128];
        const double d = Dad_Bar_Diameter(layer.diameter_index);
        if (d <= 0.0)
            std::snprintf(buf, sizeof buf, " ╬b%s%d %s ???╬r", "╬u", layer.bars, "\x8C");
        else if (layer.per_bundle >= 2)
            std::snprintf(buf, sizeof buf, " ╬b%s%d %s %.0f %der Bnd.╬r", "╬u", layer.bars, "\x8C", d,
                          layer.per_bundle);
        else
            std::snprintf(buf, sizeof buf, " ╬b%s%d %s %.0f╬r", "╬u", layer.bars, "\x8C", d);
        text = buf;
    }
    if (text.empty()) return text;
    return blanks(w - Dad_Visible_Length(text.c_str()) + 1) + text;
}

// Working data of one table. The nested vectors are indexed by column first, then row. values
// stays empty for columns that are not numeric or have no data, so check both kind and data before
// reading it.
struct Work {
    int32_t columns = 0, rows = 0;
    std::vector<DadTabColumn> col;
    std::vector<Kind> kind;
    std::vector<int> width;
    std::vector<std::vector<double>> values;  // numeric columns: raw values per row
    std::vector<std::vector<char>> underline, bold;
    std::vector<char> shown;
    std::vector<double> sums;
};

// Builds the printed cell, starting with the separating blank, from the final width in t.width.
// DadTabelle must therefore have settled widths and markings first. The row is the index in the
// caller's data, not the position in the output.
std::string cell_of(Work& t, int k, int row)
{
    const DadTabColumn& c = t.col[static_cast<size_t>(k)];
    const int w = t.width[static_cast<size_t>(k)];
    const bool bold_row = c.bold_rows && c.bold_rows[row];
    const auto ku = static_cast<size_t>(k), ru = static_cast<size_t>(row);
    switch (t.kind[ku]) {
    case Kind::Numeric: {
        if (!c.data) return " " + blanks(w);
        std::string s = numeric_text(t.values[ku][ru], c, w);
        if (c.footnote_keys && !g.footnotes.empty()) {
            // DadTabelle has already added the marker width to this column, so the same number of
            // leading characters is dropped before the mark is appended. With marker width 1 and w
            // = 9, one character goes, 8 remain and the mark fills the ninth place.
            const size_t cut = std::min(s.size(), static_cast<size_t>(widest_marker()));
            s = s.substr(cut) + footnote_mark(c.footnote_keys[row]);
        }
        return wrap(s, {t.underline[ku][ru] != 0, t.bold[ku][ru] != 0 || bold_row});
    }
    case Kind::Counter: {
        // For a counter column decimals holds the first number, and values below 1 mean 1. The
        // source row index is added, so rows that are left out leave gaps in the numbering and a
        // reversed table counts down.
        const int first = c.decimals < 1 ? 1 : c.decimals;
        std::string s = format_number(row + first, 0, w);
        if (c.footnote_keys && !g.footnotes.empty()) s += footnote_mark(c.footnote_keys[row]);
        return wrap(s, {false, bold_row});
    }
    case Kind::Char: {
        std::string s = blanks(w);
        const unsigned char* p = row_address(c, row, 1);
        if (p && w > 0) s[static_cast<size_t>(w / 2)] = static_cast<char>(*p);
        return " " + s;
    }
    case Kind::Text: {
        std::string s = c.data ? text_cell(c, row, w) : blanks(w + 1);
        if (c.footnote_keys && !g.footnotes.empty()) s += footnote_mark(c.footnote_keys[row]);
        return wrap(s, {false, bold_row});
    }
    case Kind::Bars: return " " + bar_cell(c, row, w);
    }
    return std::string();
}

// ---- Row selection and markings -------------------------------------------------------

void select_condensed(Work& t, int32_t flags, const int32_t* visible)
{
    const int32_t rows = t.rows;
    std::vector<char> pick(static_cast<size_t>(rows), 0);
    std::vector<int32_t> all(static_cast<size_t>(rows));
    // Extremes are looked for only among rows the caller left visible, otherwise a hidden row
    // could win and no extreme would be shown. The comparisons of neighbours further down do run
    // over all rows, hidden ones included.
    for (int32_t i = 0; i < rows; ++i) all[static_cast<size_t>(i)] = visible ? visible[i] : 1;
    for (int k = 0; k < t.columns; ++k) {
        if (t.kind[static_cast<size_t>(k)] != Kind::Numeric || !t.col[static_cast<size_t>(k)].data) continue;
        const auto& v = t.values[static_cast<size_t>(k)];
        for (int mode : {0, 1}) {
            const int32_t r = Dad_Column_Extreme(mode, rows, v.data(), all.data());
            if (r >= 0) pick[static_cast<size_t>(r)] = 1;
        }
    }
    if (flags & DAD_TAB_CONDENSED) {
        pick.front() = pick.back() = 1;
        const int change = g.change_column;
        // The change column serves as a position axis only if it exists, is numeric and has data.
        // Otherwise the test for jumps is dropped and the other criteria still apply.
        const bool change_numeric = change >= 0 && change < t.columns &&
                                    t.kind[static_cast<size_t>(change)] == Kind::Numeric &&
                                    t.col[static_cast<size_t>(change)].data;
        for (int k = 0; k < t.columns; ++k) {
            const DadTabColumn& c = t.col[static_cast<size_t>(k)];
            if (t.kind[static_cast<size_t>(k)] != Kind::Numeric || !c.data) continue;
            const auto& v = t.values[static_cast<size_t>(k)];
            for (int32_t i = 0; i + 1 < rows; ++i) {
                // Rounding to the column's decimals keeps numerical noise from selecting rows:
                // with one decimal, 2.04 and 2.01 both count as 2.0 and show no change. The raw
                // values are used, without the factor.
                const double a = rounded(v[static_cast<size_t>(i)], c.decimals);
                const double b = rounded(v[static_cast<size_t>(i + 1)], c.decimals);
                if (i + 2 < rows) {
                    const double cc = rounded(v[static_cast<size_t>(i + 2)], c.decimals);
                    const int s1 = sign_of(b - a), s2 = sign_of(cc - b);
                    // A strict turn is required. The values 1, 3, 2 give signs +1 and -1 and
                    // select the middle row; on the plateau 1, 3, 3, 2 one sign is 0 each time, so
                    // this test selects nothing.
                    if (s1 != 0 && s2 != 0 && s1 != s2) pick[static_cast<size_t>(i + 1)] = 1;
                }
                // Sign changes and changes against the change column are
                // looked for up to the last pair of rows.
                if (sign_of(a) != 0 && sign_of(b) != 0 && sign_of(a) != sign_of(b))
                    pick[static_cast<size_t>(i)] = pick[static_cast<size_t>(i + 1)] = 1;
                // Catches jumps: two neighbouring rows with the same position but different values
                // are both kept. With positions 2.0 and 2.0 and values 5 and -3, both sides of the
                // step appear.
                if (change_numeric && change != k) {
                    const DadTabColumn& cc = t.col[static_cast<size_t>(change)];
                    const auto& cv = t.values[static_cast<size_t>(change)];
                    if (rounded(cv[static_cast<size_t>(i)], cc.decimals) ==
                            rounded(cv[static_cast<size_t>(i + 1)], cc.decimals) &&
                        a != b)
                        pick[static_cast<size_t>(i)] = pick[static_cast<size_t>(i + 1)] = 1;
                }
            }
        }
    }
    // The selection can only narrow the table; a row the caller has hidden does not come back even
    // when it was picked.
    for (int32_t i = 0; i < rows; ++i)
        t.shown[static_cast<size_t>(i)] = pick[static_cast<size_t>(i)] && t.shown[static_cast<size_t>(i)];
}

// Translates the marking code of a column into modes of Dad_Column_Extreme: -1 smallest, 2 largest
// amount, -2 smallest amount, 3 both amounts, and every other nonzero code the largest value.
// Markings are only added, so several may meet in one column.
void mark_by(int32_t marking, const std::vector<double>& v, const std::vector<int32_t>& flags,
             std::vector<char>& target)
{
    if (marking == 0) return;
    std::vector<int> modes;
    switch (marking) {
    case -1: modes = {1}; break;
    case 2: modes = {2}; break;
    case -2: modes = {3}; break;
    case 3: modes = {2, 3}; break;
    default: modes = {0}; break;
    }
    for (int mode : modes) {
        const int32_t r = Dad_Column_Extreme(mode, static_cast<int32_t>(v.size()), v.data(), flags.data());
        if (r >= 0) target[static_cast<size_t>(r)] = 1;
    }
}

// The extreme selection beyond the column count: the largest / smallest
// printed value of all numeric columns over the rows shown.
void mark_overall(Work& t, int32_t extreme)
{
    // Selections within the column count do nothing here. With 5 columns, 5 is ignored, 6
    // underlines the largest value and -6 the smallest. 9999 underlines both, 999 and -999 use
    // bold instead, and 999999 sets both in bold.
    if (extreme >= -t.columns && extreme <= t.columns) return;
    bool largest = extreme > 0, smallest = extreme < 0, as_bold = false;
    if (extreme == 9999) largest = smallest = true;
    if (extreme == 999 || extreme == -999 || extreme == 999999) as_bold = true;
    if (extreme == 999999) largest = smallest = true;
    int best_k[2] = {-1, -1}, best_r[2] = {-1, -1};
    double best[2] = {0, 0};
    for (int k = 0; k < t.columns; ++k) {
        const DadTabColumn& c = t.col[static_cast<size_t>(k)];
        if (t.kind[static_cast<size_t>(k)] != Kind::Numeric || !c.data) continue;
        for (int32_t r = 0; r < t.rows; ++r) {
            if (!t.shown[static_cast<size_t>(r)]) continue;
            const double raw = t.values[static_cast<size_t>(k)][static_cast<size_t>(r)];
            if (skipped_in_extremes(raw)) continue;
            // The factor is applied so that columns with different scaling are compared by the
            // numbers the reader sees. On equal values the first one found wins, going column by
            // column.
            const double v = raw * c.factor;
            if (best_k[0] < 0 || v > best[0]) best[0] = v, best_k[0] = k, best_r[0] = r;
            if (best_k[1] < 0 || v < best[1]) best[1] = v, best_k[1] = k, best_r[1] = r;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if ((i == 0 && !largest) || (i == 1 && !smallest) || best_k[i] < 0) continue;
        auto& target = as_bold ? t.bold : t.underline;
        target[static_cast<size_t>(best_k[i])][static_cast<size_t>(best_r[i])] = 1;
    }
}

// Widens the columns under a first-line heading until it fits. A group reaches to the next real
// heading and so includes columns with an empty heading1; columns before the first heading are
// left alone.
void widen_spans(Work& t)
{
    int k = 0;
    while (k < t.columns && !real_heading1(t.col[static_cast<size_t>(k)])) ++k;
    while (k < t.columns) {
        int end = k + 1;
        while (end < t.columns && !real_heading1(t.col[static_cast<size_t>(end)])) ++end;
        // One place per column is added to the heading length. Three columns of width 4 under 14
        // characters need 17; each round adds 1 to every column, giving 15 and then 18, so they
        // end at 6 each.
        const int need = Dad_Visible_Length(t.col[static_cast<size_t>(k)].heading1) + (end - k);
        auto sum = [&] {
            int s = 0;
            for (int j = k; j < end; ++j) s += t.width[static_cast<size_t>(j)];
            return s;
        };
        while (sum() < need)
            for (int j = k; j < end; ++j) ++t.width[static_cast<size_t>(j)];
        k = end;
    }
}

std::string heading_line1(const Work& t)
{
    std::string line;
    bool started = false;
    for (int k = 0; k < t.columns;) {
        const DadTabColumn& c = t.col[static_cast<size_t>(k)];
        if (real_heading1(c)) {
            started = true;
            int end = k + 1;
            int w = t.width[static_cast<size_t>(k)];
            // Each joined column adds its width and the blank that would have separated it: two
            // columns of width 6 give a heading room of 13.
            while (end < t.columns && continues_span(t.col[static_cast<size_t>(end)]))
                w += t.width[static_cast<size_t>(end++)] + 1;
            const int len = MT_String_Length(c.heading1);
            std::string s = blanks(round_half_away((w - len) / 2.0)) + "╬r" + c.heading1;
            line += s + blanks(w + 1 - MT_String_Length(s.c_str()));
            k = end;
            continue;
        }
        if (started) line += blanks(t.width[static_cast<size_t>(k)] + 1);
        ++k;
    }
    cut_heading(line);
    return line;
}

}  // namespace

// ---- Public ---------------------------------------------------------------------------

double Dad_Bar_Diameter(int index)
{
    // The entries are not in ascending order (index 9 is 32, index 10 is 18), and bar layers store
    // the index. Add new sizes at the end, and do not compare indexes to compare diameters.
    static const double kDiameters[12] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 18, 22};
    return index >= 0 && index < 12 ? kDiameters[index] : 0.0;
}

// Resizes the caller's array and gives every entry start values, so settings made earlier are
// lost. For n of 0 or less, array and column limit stay as they are.
DadTabColumn* Init_Dad_Columns(int32_t n, DadTabColumn** columns)
{
    if (!columns || n <= 0) return columns ? *columns : nullptr;
    // Computed in 64 bits because Realloc_Mem takes a 32-bit size; a product that wrapped around
    // would yield a block that is too small.
    const int64_t bytes = static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(DadTabColumn));
    if (bytes > INT32_MAX) {
        Print_Message("Speicher nicht aussreichend!");
        Memory_Stop();
    }
    auto* a = static_cast<DadTabColumn*>(Realloc_Mem(*columns, static_cast<int32_t>(bytes), 1));
    for (int32_t i = 0; i < n; ++i) Dad_Column_Start_Values(&a[i]);
    *columns = a;
    // There is one limit for all arrays, so the latest call decides how many columns DadTabelle
    // accepts.
    g.allocated = n;
    return a;
}

int32_t Get_Dad_Columns_Allocated() { return g.allocated; }
// Callers with column arrays that did not come from Init_Dad_Columns must set the limit here, or
// DadTabelle reports too few allocated columns.
void Set_Dad_Columns_Allocated(int32_t n) { g.allocated = n; }

// Makes the column a counter from 1 with heading "Nr". The factor must be 1.0 because a zeroed one
// would print every number as 0, and stride -1 means plain consecutive data.
void Dad_Column_Start_Values(DadTabColumn* column)
{
    if (!column) return;
    DadTabColumn& c = *column;
    c = DadTabColumn{};
    std::strcpy(c.heading2, "Nr");
    std::strcpy(c.kind, "ZZ");
    c.width = 4;
    c.stride = -1;
    c.factor = 1.0;
    c.vertical_line = 1;
}

int Dad_Column_Is_Numeric(const DadTabColumn* column)
{
    return column && kind_of(*column) == Kind::Numeric ? 1 : 0;
}

// Answers the index of the extreme row, or -1 when no row qualifies; on equal keys the first row
// wins. Modes 0 and 1 compare values, 2 and 3 amounts. For 3, -7, 5 the modes 0 to 3 give rows 2,
// 1, 1 and 0. Null flags admit all rows.
int32_t Dad_Column_Extreme(int32_t mode, int32_t rows, const double* values, const int32_t* flags)
{
    if (!values) return -1;
    int32_t best = -1;
    double bv = 0.0;
    for (int32_t i = 0; i < rows; ++i) {
        if (flags && !flags[i]) continue;
        const double v = values[i];
        if (skipped_in_extremes(v)) continue;
        const double key = mode >= 2 ? std::fabs(v) : v;
        const bool better = best < 0 || ((mode == 0 || mode == 2) ? key > bv : key < bv);
        if (better) best = i, bv = key;
    }
    return best;
}

// The order of steps matters. Rows are selected before markings, so extremes are marked among the
// rows shown. Widths follow from the values and must be final before headings, line positions and
// cells are built, because all three rely on the same widths.
void DadTabelle(FILE* file, int32_t columns, int32_t rows, const DadTabColumn* cols, const int32_t* visible,
                const int32_t* row_rules, int32_t extreme, int32_t flags, const int32_t* heading_counts,
                const char* const* heading_lines, int32_t extra_count, const char* const* extra_lines)
{
    if (!file || columns <= 0 || rows <= 0 || !cols) return;
    if (columns > g.allocated) {
        Set_Message_Mode(0);
        Print_Message("%s", "Fehler in Funktion 'DadTabelle': zu wenig Spalten allociert! -> Programmabbruch");
        Memory_Stop();
    }
    Work t;
    t.columns = columns;
    t.rows = rows;
    // Works on a copy of the columns, so widening and selecting leave the caller's array
    // untouched.
    t.col.assign(cols, cols + columns);
    const auto nc = static_cast<size_t>(columns), nr = static_cast<size_t>(rows);
    t.kind.resize(nc);
    t.width.resize(nc);
    t.values.resize(nc);
    t.underline.assign(nc, std::vector<char>(nr, 0));
    t.bold.assign(nc, std::vector<char>(nr, 0));
    t.sums.assign(nc, 0.0);
    t.shown.assign(nr, 1);
    for (size_t r = 0; r < nr; ++r) t.shown[r] = visible ? visible[r] != 0 : 1;
    for (size_t k = 0; k < nc; ++k) {
        t.kind[k] = kind_of(t.col[k]);
        t.width[k] = std::clamp(t.col[k].width, 0, kMaxWidth);
        if (t.kind[k] == Kind::Numeric && t.col[k].data) {
            t.values[k].resize(nr);
            for (size_t r = 0; r < nr; ++r) t.values[k][r] = numeric_value(t.col[k], static_cast<int>(r));
        }
    }

    // Layout flags.
    if (flags & DAD_TAB_PAGE_FLAGS_896)
        DAD_setFlags(file, 896);
    else if ((flags & DAD_TAB_PAGE_FLAGS) || rows >= g.page_rows)
        DAD_setFlags(file, 640);

    // Rows shown.
    if (flags & (DAD_TAB_CONDENSED | DAD_TAB_EXTREME_ROWS)) select_condensed(t, flags, visible);
    std::vector<int32_t> shown_flags(nr);
    for (size_t r = 0; r < nr; ++r) shown_flags[r] = t.shown[r];

    // Markings, widest values and sums.
    std::vector<int> widest(nc, 0);
    for (size_t k = 0; k < nc; ++k) {
        const DadTabColumn& c = t.col[k];
        if (t.kind[k] != Kind::Numeric || !c.data) continue;
        const auto& v = t.values[k];
        mark_by(c.marking1, v, shown_flags, t.underline[k]);
        mark_by(c.marking2, v, shown_flags, t.bold[k]);
        if (flags & DAD_TAB_WIDEST_VALUE)
            for (size_t r = 0; r < nr; ++r)
                if (t.shown[r]) {
                    // Width 0 gives the text without padding, so its length is the room the value
                    // really needs.
                    const std::string s = numeric_text(v[r], c, 0);
                    widest[k] = std::max(widest[k], MT_String_Length(s.c_str()));
                }
        if (c.sum) {
            // "n.e." as soon as a summed value is not determined; an infinite
            // value makes an infinite sum.
            double s = 0.0;
            // 0 means no infinite value so far, 1 or -1 the sign seen, and 2 that both signs
            // occurred. Once 2 is reached it stays, because it equals neither sign.
            int infinite = 0;
            bool undetermined = false;
            // The sum runs over all rows, including those hidden or condensed away, so it can
            // differ from the total of the printed rows. Values shown as "---" or left blank are
            // passed over.
            for (size_t r = 0; r < nr; ++r) {
                const int m = marker_of(v[r]);
                if (m == -2 || m == -3) continue;
                if (m == 2 || m == 3) undetermined = true;
                else if (m == 1 || m == -1) infinite = infinite == 0 || infinite == m ? m : 2;
                else s += v[r] * c.factor;
            }
            // An undetermined value outweighs an infinite one, and infinities of both signs have
            // no meaningful sum; both cases are stored as 2e100 and print as "n.e.".
            if (undetermined || infinite == 2) s = 2e100;
            else if (infinite) s = infinite * 1e100;
            t.sums[k] = s;
        }
    }
    mark_overall(t, extreme);

    // Column widths.
    const int marker_width = widest_marker();
    for (size_t k = 0; k < nc; ++k) {
        const DadTabColumn& c = t.col[k];
        int& w = t.width[k];
        if (!(flags & DAD_TAB_NO_AUTO_WIDTH)) {
            // The alignment sign is not printed, so it must not count towards the width.
            const char* h2 = c.heading2[0] == '-' || c.heading2[0] == '+' ? c.heading2 + 1 : c.heading2;
            w = std::max(w, Dad_Visible_Length(h2) + (k > 0 ? 1 : 0));
            w = std::max(w, Dad_Visible_Length(unit_of(c).c_str()) + 1);
        }
        if (flags & DAD_TAB_WIDEST_VALUE) w = std::max(w, widest[k] + 1);
        // Added after all other width needs, since cell_of fills exactly this extra room of a
        // numeric cell with the mark.
        if (c.footnote_keys) w += marker_width;
        w = std::min(w, kMaxWidth);
    }
    widen_spans(t);
    // widen_spans can push a column past the limit again, so it is applied once more.
    for (auto& w : t.width) w = std::min(w, kMaxWidth);

    // Heading lines.
    bool has_line1 = false;
    for (const auto& c : t.col) has_line1 = has_line1 || real_heading1(c);
    const std::string line1 = has_line1 ? heading_line1(t) : std::string();
    std::string line2, line3;
    for (size_t k = 0; k < nc; ++k) {
        const DadTabColumn& c = t.col[k];
        line2 += placed_heading(c.heading2, t.width[k], c.decimals, true);
        line3 += placed_heading(unit_of(c).c_str(), t.width[k], c.decimals, false);
    }
    cut_heading(line2);
    cut_heading(line3);

    // Block head.
    if (!(flags & DAD_TAB_NO_MOVES)) DAD_setYPositionCM(file, 1, 0.1);
    if (heading_counts && heading_lines) {
        Dad_Printf(file, "#SHOWTABLE\n %d %d %d\n", heading_counts[0], heading_counts[1], heading_counts[2]);
        const int n = std::max(heading_counts[0], 0) + std::max(heading_counts[1], 0) + std::max(heading_counts[2], 0);
        // A null entry is written as a blank line, because the number of lines must match the
        // counts announced just before.
        for (int i = 0; i < n; ++i) Dad_Printf(file, " %s\n", heading_lines[i] ? heading_lines[i] : "");
    } else {
        Dad_Printf(file, "#SHOWTABLE\n 0 0 0\n");
    }
    // This count must equal the number of positions written below. Both look at every column but
    // the last, as no line follows that one.
    int lines = 0;
    for (size_t k = 0; k + 1 < nc; ++k) lines += t.col[k].vertical_line ? 1 : 0;
    Dad_Printf(file, (flags & DAD_TAB_NO_UNITS) ? " %d 0 -1 -1 %d" : " %d 1 -1 -1 %d", has_line1 ? 2 : 1, lines);
    if (flags & DAD_TAB_LAYOUT_2) Dad_Printf(file, " 0 0 0 0 0 0 0 %d", 2);
    Dad_Printf(file, "\n");
    if (columns > 1) {
        double position = 0.0, held = 0.0;
        for (size_t k = 1; k < nc; ++k) {
            // At a boundary inside a joined heading the width is held back and the previous
            // position is repeated, which keeps the number of positions right. With widths 5, 6, 7
            // and "=" in the second column, the positions are 0 and then 6 + 6 + 1 = 13.
            if (continues_span(t.col[k])) {
                held += t.width[k - 1] + 1;
            } else {
                position += held + t.width[k - 1] + 1;
                held = 0.0;
            }
            if (t.col[k - 1].vertical_line) Dad_Printf(file, " %f", position);
        }
        Dad_Printf(file, "\n");
    }
    if (has_line1) Dad_Printf(file, " %s\n", line1.c_str());
    Dad_Printf(file, " %s\n", line2.c_str());
    if (!(flags & DAD_TAB_NO_UNITS)) Dad_Printf(file, " %s\n", line3.c_str());

    // Rows.
    std::vector<int32_t> order;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t r = (flags & DAD_TAB_REVERSED) ? rows - 1 - i : i;
        if (!t.shown[static_cast<size_t>(r)]) continue;
        if (flags & DAD_TAB_SKIP_ZERO_ROWS) {
            // A row is dropped when every numeric column with data rounds to 0. Text and counter
            // columns do not save it, and without any numeric data every row counts as zero.
            bool zero = true;
            for (size_t k = 0; k < nc && zero; ++k)
                if (t.kind[k] == Kind::Numeric && t.col[k].data &&
                    rounded(t.values[k][static_cast<size_t>(r)], t.col[k].decimals) != 0.0)
                    zero = false;
            if (zero) continue;
        }
        order.push_back(r);
    }
    for (size_t out = 0; out < order.size(); ++out) {
        const int32_t r = order[out];
        std::string row;
        for (int k = 0; k < columns; ++k) row += cell_of(t, k, r);
        // extra_rules is indexed by the position in the output, whereas row_rules further down is
        // indexed by the source row. The two differ as soon as rows are hidden or reversed.
        if (g.extra_rules && g.extra_rules[out]) {
            row += "\n";
            char rule[80];
            std::snprintf(rule, sizeof rule, " ╬{╬L 0 -1 -1 %f %f }", 0.5, 0.5);
            row += rule;
        }
        // No rule follows the last row written, even if it asks for one.
        if (row_rules && row_rules[r] && out + 1 < order.size()) {
            char rule[80];
            std::snprintf(rule, sizeof rule, " ╬{╬L 0 -1 -1 %f %f }", 1.0, 1.0);
            row += rule;
        }
        Dad_Printf(file, "%s\n", row.c_str());
    }

    // Sum row.
    bool any_sum = false;
    for (const auto& c : t.col) any_sum = any_sum || (c.sum && kind_of(c) == Kind::Numeric);
    if (any_sum) {
        std::string row;
        bool sign_placed = false;
        for (size_t k = 0; k < nc; ++k) {
            const DadTabColumn& c = t.col[k];
            const int w = t.width[k];
            std::string cell;
            if (c.sum && t.kind[k] == Kind::Numeric) {
                DadTabColumn plain = c;
                plain.factor = 1.0;  // the sum already holds the factor
                cell = numeric_text(t.sums[k], plain, w);
            } else {
                cell = blanks(w);
                // The sign goes once into the first column without a sum: at the right end of a
                // counter column, otherwise at index 1, or 0 if the width is 1.
                if (!sign_placed && w > 0) {
                    const size_t at = t.kind[k] == Kind::Counter ? static_cast<size_t>(w - 1) : std::min<size_t>(1, static_cast<size_t>(w - 1));
                    cell[at] = '\xB2';
                    sign_placed = true;
                }
            }
            row += " " + cell;
        }
        char rule[80];
        std::snprintf(rule, sizeof rule, " ╬{╬L 0 -1 -1 %f %f }", 0.0, 0.0);
        Dad_Printf(file, "%s%s\n", row.c_str(), rule);
    }

    Dad_Printf(file, "#END_OF_TEXT\n");
    if (!(flags & DAD_TAB_NO_MOVES)) DAD_setYPositionCM(file, 1, -0.4);

    // Footnotes.
    if (!g.footnotes.empty()) {
        // Room is reserved for all listed footnotes, including those without a use that are then
        // not written, so the reservation may be larger than the lines need.
        DAD_reserveSpaceCM(file, static_cast<double>(g.footnotes.size()) * 0.286);
        DAD_setYPositionCM(file, 1, -0.114);
        for (const auto& f : g.footnotes)
            if (f.uses > 0) Dad_Small_Line(file, "╬/%s╬r %s", f.marker.c_str(), f.note.c_str());
        DAD_setYPositionCM(file, 1, 0.228);
        Set_Dad_Left_Margin(file, Get_Dad_Left_Margin());
    }
    // Extra lines.
    if (extra_count > 0 && extra_lines) {
        DAD_reserveSpaceCM(file, extra_count * 0.286);
        DAD_setYPositionCM(file, 1, -0.19);
        for (int32_t i = 0; i < extra_count; ++i)
            if (extra_lines[i]) Dad_Small_Line(file, "%s", extra_lines[i]);
        DAD_setYPositionCM(file, 1, 0.19);
    }
    if (flags & DAD_TAB_PAGE_FLAGS) DAD_setFlags(file, 896);
}

// Overwrites the whole structure, so options that already hold an array must be freed first. With
// no rows, visible stays null, which DadTabelle takes as all rows shown.
void Init_Dad_Table_Options(DadTabOptions* options, int32_t rows)
{
    if (!options) return;
    *options = DadTabOptions{};
    options->change_column = -1;
    if (rows > 0) {
        options->visible = static_cast<int32_t*>(Realloc_Mem(nullptr, rows * static_cast<int32_t>(sizeof(int32_t)), 1));
        for (int32_t i = 0; i < rows; ++i) options->visible[i] = 1;
    }
}

// Only the visible array belongs to the options; rules and extra lines remain with the caller.
// Setting the pointer to null afterwards makes a repeated call harmless to a block released
// earlier.
void Free_Dad_Table_Options(DadTabOptions* options)
{
    if (!options) return;
    void* p = options->visible;
    Free_Mem(&p);
    options->visible = nullptr;
}

// Takes rows before columns, the reverse of DadTabelle. The two options DadTabelle has no
// parameter for travel through the shared state and are reset afterwards, so that a direct
// DadTabelle call does not pick up stale pointers.
void Dad_Table(FILE* file, int32_t rows, int32_t columns, const DadTabColumn* cols, const DadTabOptions* options)
{
    DadTabOptions defaults{};
    defaults.change_column = -1;
    const DadTabOptions& o = options ? *options : defaults;
    g.extra_rules = o.extra_rules;
    g.change_column = o.change_column;
    DadTabelle(file, columns, rows, cols, o.visible, o.row_rules, 0, o.flags, nullptr, nullptr, o.extra_count,
               o.extra_lines);
    g.extra_rules = nullptr;
    g.change_column = -1;
}

// The limit is compared with the full number of rows passed in, not with the rows left after
// selection.
void Set_Dad_Table_Page_Rows(int32_t rows) { g.page_rows = rows; }

// Answers the new count, 0 if the marker is taken, or -1 if the key is. The marker is tested first
// and after cutting to 9 characters, so two long markers with the same beginning count as equal.
int32_t Add_Dad_Footnote(int32_t key, const char* marker, const char* note)
{
    const std::string m = std::string(marker ? marker : "").substr(0, 9);
    for (const auto& f : g.footnotes)
        if (f.marker == m) return 0;
    for (const auto& f : g.footnotes)
        if (f.key == key) return -1;
    g.footnotes.push_back({m, std::string(note ? note : "").substr(0, 199), key, 0});
    return static_cast<int32_t>(g.footnotes.size());
}

int32_t Get_Dad_Footnote_Count() { return static_cast<int32_t>(g.footnotes.size()); }
// DadTabelle leaves the list in place, so call this before a table that should not show the
// footnotes of the one before.
void Clear_Dad_Footnotes() { g.footnotes.clear(); }

// Writes the table turned round: each quantity is a line with its values side by side. The
// quantities are put into columns so that cell_of formats them as in DadTabelle.
void Dad_Value_Table(FILE* file, int32_t quantities, int32_t values, const DadValueRow* rows)
{
    if (!file || quantities <= 0 || values <= 0 || !rows) return;
    std::vector<DadTabColumn> cols(static_cast<size_t>(quantities));
    int name_w = 0, unit_w = 0, value_w = 0;
    for (int32_t q = 0; q < quantities; ++q) {
        DadTabColumn& c = cols[static_cast<size_t>(q)];
        c = DadTabColumn{};
        std::snprintf(c.kind, sizeof c.kind, "%.*s", static_cast<int>(strnlen(rows[q].kind, sizeof rows[q].kind)),
                      rows[q].kind);
        c.width = std::clamp(rows[q].width, 0, kMaxWidth);
        c.decimals = rows[q].decimals;
        c.data = rows[q].data;
        c.stride = -1;
        c.factor = rows[q].factor;
        const std::string name(rows[q].name, strnlen(rows[q].name, sizeof rows[q].name));
        name_w = std::max(name_w, MT_String_Length(name.c_str()));
        if (kind_of(c) != Kind::Bars) unit_w = std::max(unit_w, MT_String_Length(unit_of(c).c_str()));
    }
    Work t;
    t.columns = quantities;
    t.rows = values;
    t.col = cols;
    t.kind.resize(cols.size());
    t.width.assign(cols.size(), 0);
    t.values.resize(cols.size());
    t.underline.assign(cols.size(), std::vector<char>(static_cast<size_t>(values), 0));
    t.bold = t.underline;
    for (size_t q = 0; q < cols.size(); ++q) {
        t.kind[q] = kind_of(cols[q]);
        if (t.kind[q] == Kind::Numeric && cols[q].data) {
            t.values[q].resize(static_cast<size_t>(values));
            for (int32_t j = 0; j < values; ++j) t.values[q][static_cast<size_t>(j)] = numeric_value(cols[q], j);
        }
        t.width[q] = cols[q].width;
        for (int32_t j = 0; j < values; ++j) {
            // A first pass formats every cell at its own width to find the widest one, less the
            // leading blank. All quantities then share that width, because their values stand
            // below each other here.
            const std::string cell = cell_of(t, static_cast<int>(q), j);
            value_w = std::max(value_w, MT_String_Length(cell.c_str()) - 1);
        }
    }
    value_w = std::min(value_w, kMaxWidth);
    for (auto& w : t.width) w = std::max(w, value_w);

    DAD_setYPositionCM(file, 1, 0.1);
    // The lines stand after the name, after the unit and between the values: 1 + 1 + (values - 1).
    // With 3 values, name width 10, unit width 4 and value width 8, the four positions are 11, 17,
    // 26 and 35.
    Dad_Printf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 %d\n", values + 1);
    double position = name_w + 1;
    Dad_Printf(file, " %f", position);
    position = name_w + unit_w + 3;
    Dad_Printf(file, " %f", position);
    for (int32_t j = 1; j < values; ++j) {
        position += value_w + 1;
        Dad_Printf(file, " %f", position);
    }
    Dad_Printf(file, "\n");
    for (int32_t q = 0; q < quantities; ++q) {
        const bool bars = t.kind[static_cast<size_t>(q)] == Kind::Bars;
        const std::string name(rows[q].name, strnlen(rows[q].name, sizeof rows[q].name));
        std::string n = bars ? "╬u╬b" + name + "╬r╬u" : "╬b" + name + "╬r";
        n += blanks(name_w - MT_String_Length(n.c_str()));
        std::string u = bars ? std::string() : unit_of(cols[static_cast<size_t>(q)]) + "╬r";
        u += blanks(unit_w - MT_String_Length(u.c_str()));
        std::string row = " " + n + "  " + u;
        for (int32_t j = 0; j < values; ++j) row += cell_of(t, q, j).substr(1);
        if (q + 1 < quantities) {
            char rule[80];
            std::snprintf(rule, sizeof rule, " ╬{╬L 0 -1 -1 %f %f }", 1.0, 1.0);
            row += rule;
        }
        Dad_Printf(file, "%s\n", row.c_str());
    }
    Dad_Printf(file, "#END_OF_TEXT\n");
    DAD_setYPositionCM(file, 1, -0.4);
}

static double unit_interval(double x) { return std::clamp(x, 0.0, 1.0); }
static int32_t fill_pattern(int32_t flag, int32_t n)
{
    // Numbers above 64 fall back to 0 before the flag is looked at: with the flag, 8 gives 3848
    // and 70 gives 3840; without it they give 8 and 0.
    if (n > 64) n = 0;
    return flag ? n + 3840 : n;
}

void Dad_Table_Rule(FILE* file, double x) { Dad_Printf(file, " ╬{╬L 0 -1 -1 %f %f }", x, x); }

// Draws two rules 0.1 to either side of x, so 0.5 gives 0.4 and 0.6. Nothing is limited here; x
// must lie within 0.1 to 0.9 for both to stay within 0 to 1.
void Dad_Table_Double_Rule(FILE* file, double x)
{
    Dad_Printf(file, " ╬{╬L 0 -1 -1 %f %f } ", x - 0.1, x - 0.1);
    Dad_Printf(file, " ╬{╬L 0 -1 -1 %f %f } ", x + 0.1, x + 0.1);
}

void Dad_Table_Line(FILE* file, double a, double b, double c, double d)
{
    Dad_Printf(file, " ╬{╬L 0 %f %f %f %f } ", a, b, unit_interval(c), unit_interval(d));
}

void Dad_Table_Fill(FILE* file, int32_t flag, int32_t n, double a, double b, double c, double d)
{
    // c and d may come in either order: 0.8 and 0.2 are written as 0.2 and 0.8, each limited to
    // 0..1. a and b are passed on unchanged.
    Dad_Printf(file, " ╬{╬R %d %f %f %f %f } ", fill_pattern(flag, n), a, b, unit_interval(std::min(c, d)),
               unit_interval(std::max(c, d)));
}

void Dad_Table_Fill_Whole(FILE* file, int32_t flag, int32_t n)
{
    Dad_Printf(file, " ╬{╬R %d -1 -1 -1 -1} ", fill_pattern(flag, n));
}

// This also sets the column limit to 0, so Init_Dad_Columns or Set_Dad_Columns_Allocated must run
// before the next table, even if a column array still exists.
void Reset_Dad_Table_State() { g = TableState(); }
