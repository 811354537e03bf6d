// The syntax of the detail-point lines (see detailline.h).
#include "design/detailline.h"

#include "base/streamio.h"
#include "base/wholefield.h"
#include "design/jobkeys.h"

#include <cctype>
#include <vector>

namespace {

// Cuts at whitespace and never yields an empty field, so `v[k][0]` may be read for every k below
// the size. A NUL becomes '?' because the fields are later parsed through `c_str()`, where it
// would cut the text short: "1", NUL, "2" would otherwise look like 1.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> v;
    std::string t;
    for (const char c : line) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!t.empty()) v.push_back(t), t.clear();
        } else {
            t += c == '\0' ? '?' : c;  // a NUL is no part of a number
        }
    }
    if (!t.empty()) v.push_back(t);
    return v;
}

// At most 30 characters of the field go into the message; a shorter field is taken whole.
std::string quoted(const std::string& field)
{
    std::string q(1, '"');
    q.append(field, 0, 30).push_back('"');
    return q;
}

// Holds the split line by reference, so it must not outlive the vector. A failing reader fills
// both message texts and returns false, which lets the parser return at once.
struct Fields {
    const std::vector<std::string>& v;
    DetailLine* out;
    std::string at(size_t k) const { return k < v.size() ? quoted(v[k]) : "das Zeilenende"; }
    bool fail(const std::string& expected, const std::string& found)
    {
        out->expected = expected;
        out->found = found;
        return false;
    }
    bool integer(size_t k, int32_t* x, const std::string& what)
    {
        if (k < v.size() && Parse_Whole_Int(v[k].c_str(), x) == WHOLE_FIELD_OK) return true;
        return fail(what + " (eine ganze Zahl)", at(k));
    }
    bool real(size_t k, double* x, const std::string& what)
    {
        if (k < v.size() && Parse_Whole_Real(v[k].c_str(), x) == WHOLE_FIELD_OK) return true;
        return fail(what + " (eine endliche Zahl)", at(k));
    }
    // The first field from k on that is no remark ("" when none).
    void surplus_from(size_t k)
    {
        // Only field k is looked at: if it begins with '/', the rest of the line counts as a
        // remark. Surplus text is noted but does not fail the line.
        if (k < v.size() && v[k][0] != '/') out->surplus = v[k].substr(0, 40);
    }
};

}  // namespace

// The result is cleared first; after a failure it holds the values read so far beside the message
// texts.
bool Parse_Detail_Line(const std::string& line, DetailLineKind kind, int nreals, DetailLine* out)
{
    *out = DetailLine{};
    const std::vector<std::string> v = split(line);
    Fields f{v, out};
    if (kind == DETAIL_LINE_ZERO) {
        if (!f.integer(0, &out->value, "die 0 am Anfang des Abschnitts")) return false;
        if (out->value != 0) return f.fail("die 0 am Anfang des Abschnitts", std::to_string(out->value));
        f.surplus_from(1);
        return true;
    }
    if (kind == DETAIL_LINE_COUNT) {
        if (!f.integer(0, &out->value, "die Anzahl der Detailpunkte")) return false;
        if (out->value < 0)
            return f.fail("die Anzahl der Detailpunkte (0 oder mehr)", std::to_string(out->value));
        f.surplus_from(1);
        return true;
    }
    // Decided before the clamping below, so only a caller's exact 1 gives the member wording.
    const bool member = nreals == 1;
    if (nreals < 0) nreals = 0;
    if (nreals > 3) nreals = 3;
    if (!f.integer(0, &out->number, member ? "die Stabnummer" : "die Knotennummer")) return false;
    for (int r = 0; r < nreals; ++r)
        if (!f.real(size_t(1 + r), &out->reals[r],
                    member ? "die Stelle s des Detailpunktes in m" : "ein Wert des Detailpunktes"))
            return false;
    // With nreals 1, "12 0.5 2 1 0" gives number 12 and real 0.5; the count 2 stands in field 2,
    // the switches in fields 3 and 4, and surplus is sought from field 5.
    const size_t m_at = size_t(1 + nreals);
    if (!f.integer(m_at, &out->count, "die Anzahl der Schalter")) return false;
    if (out->count < 0) return f.fail("die Anzahl der Schalter (0 oder mehr)", std::to_string(out->count));
    // `count` keeps the number as written, even above kDetailSwitches, so a loop over the switches
    // needs this same bound.
    const int read = out->count < kDetailSwitches ? out->count : kDetailSwitches;
    for (int s = 0; s < read; ++s)
        if (!f.integer(m_at + 1 + size_t(s), &out->switches[s],
                       "der Schalter " + std::to_string(s + 1) + " von " + std::to_string(out->count)))
            return false;
    // With a larger count the unread switches would look like surplus; Detail_Line_Surplus reports
    // that case from the count instead.
    if (out->count <= kDetailSwitches) f.surplus_from(m_at + 1 + size_t(read));
    return true;
}

std::string Detail_Line_Fault(const DetailLine& line) { return "erwartet: " + line.expected + ", gefunden: " + line.found; }

const char* Detail_Line_Name(DetailLineKind kind)
{
    switch (kind) {
    case DETAIL_LINE_ZERO: return "die Zeile mit der 0 am Anfang des Abschnitts";
    case DETAIL_LINE_COUNT: return "die Zeile mit der Anzahl der Detailpunkte";
    default: return "eine Zeile des Detailpunktes";
    }
}

// An empty answer means there is nothing to report. The limit is written out in the message text
// and has to be kept in step with kDetailSwitches.
std::string Detail_Line_Surplus(const DetailLine& line, DetailLineKind kind)
{
    if (kind != DETAIL_LINE_POINT)
        return line.surplus.empty() ? std::string() : "\"" + line.surplus + "\" steht hinter den Werten der Zeile";
    if (line.count > kDetailSwitches) return "mehr als 18 Schalter";
    if (line.surplus.empty()) return std::string();
    return "\"" + line.surplus + "\" steht hinter den " + std::to_string(line.count) + " Schaltern, die die Zeile zählt";
}

namespace {

// The next line whole (its line feed read, not kept; one carriage return
// before it dropped); false at the end of the file. *feed tells whether a
// line feed ended it.
bool next_whole_line(FILE* f, std::string* line, bool* feed)
{
    line->clear();
    *feed = false;
    int c = std::getc(f);
    // Only an end of file before any character ends the reading; an empty line, or a last line
    // without a line feed, still counts as a line.
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(f)) line->push_back(char(c));
    *feed = c == '\n';
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
}

}  // namespace

// Answers -1 without a stream, key or key line, 0 when the walk stops early, and 1 when all
// announced points were taken. The visitor gets the same step object each time, so it must copy
// what it wants to keep.
int Walk_Detail_Section(FILE* f, const char* key, int nreals,
                        const std::function<bool(const DetailSectionStep&)>& visit)
{
    if (!f || !key || !File_Find_Key_Line(f, key, 1)) return -1;
    // The line behind the key line: counted once, then line by line.
    DetailSectionStep step;
    step.body = std::ftell(f);
    int32_t line_no = Whole_Field_Line(f, step.body);
    // One line of the kind; false when the walk ends at it.
    const auto take = [&](DetailLineKind kind, int32_t point) {
        step.kind = kind;
        step.point = point;
        bool feed = false;
        // A line that gives no value (blank, a remark alone) is no line of
        // the section: passed over.
        do {
            step.missing = !next_whole_line(f, &step.text, &feed);
            step.line_no = line_no;
            if (feed) ++line_no;
        } while (!step.missing && Job_Line_Has_No_Value(step.text));
        // For a missing line the parser is not called, so `step.line` still holds the values of
        // the line before; the visitor must test `missing` first.
        step.parsed = !step.missing && Parse_Detail_Line(step.text, kind, nreals, &step.line);
        // The visitor runs before the parse result is tested, so it also sees the faulty or
        // missing line, but its true cannot carry the walk past one.
        return visit(step) && step.parsed;
    };
    if (!take(DETAIL_LINE_ZERO, 0) || !take(DETAIL_LINE_COUNT, 0)) return 0;
    // Copied because each point line overwrites `step.line`. A count of 0 skips the loop and
    // succeeds.
    const int32_t n = step.line.value;
    for (int32_t k = 1; k <= n; ++k)
        if (!take(DETAIL_LINE_POINT, k)) return 0;
    return 1;
}
