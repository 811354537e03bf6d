// Key lines of the job file and the lines of its design part that no section
// reads (see jobkeys.h).  One pass over the file gives the start of every
// line, the line "SCHLUSS" and the lines of every key; the check of the
// unread lines then works on the parts the section readers have noted.
#include "design/jobkeys.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "base/keyonce.h"
#include "base/wholefield.h"
#include "design/nwerror.h"
#include "design/sectionread.h"
#include "platform/zudizarada.h"

bool Job_Line_Has_No_Value(std::string_view line)
{
    auto separator = [&](size_t k) {
        return k >= line.size() || line[k] == ',' || line[k] == '/' ||
               std::isspace(static_cast<unsigned char>(line[k]));
    };
    for (size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (c == '/') return true;  // a remark: no value behind it
        if (separator(k)) continue;
        // "r*" alone: r values left out (r from 1; "0*" is no count).
        size_t e = k;
        bool count = false;
        for (; e < line.size() && line[e] >= '0' && line[e] <= '9'; ++e) count = count || line[e] != '0';
        if (!count || e >= line.size() || line[e] != '*' || !separator(e + 1)) return false;
        k = e;
    }
    return true;
}

namespace {

// The blocks of the analysis part: the first four characters of a line
// before "SCHLUSS" name them (the search of the analysis reader).
const char* const kBlocks[] = {"ALLG", "KOOR", "FEST", "SYST", "ABSC", "KNOT", "STUE", "AUFT", "SLBE"};
// The design sections: a line that begins with the whole keyword, anywhere
// in the file (the search of the design readers).
const char* const kSections[] = {"PROG-ID",   "BEAMBEM_PROPS", "GROUPS",     "NACHWEISPUNKTE",
                                 "EINWIRK",   "LOADBOXES",     "LOADCASES",  "ADDLOADS",
                                 "#NACHWEISE", "2DETAILPOINTS", "4DETAILPOINTS"};
constexpr int kBlockCount = int(sizeof kBlocks / sizeof kBlocks[0]);
constexpr int kSectionCount = int(sizeof kSections / sizeof kSections[0]);
const char* const kKnown =
    "PROG-ID, BEAMBEM_PROPS, GROUPS, NACHWEISPUNKTE, EINWIRK, LOADBOXES, LOADCASES, ADDLOADS, #NACHWEISE, "
    "2DETAILPOINTS, 4DETAILPOINTS";

constexpr int32_t kWarnUnread = 5011;
constexpr size_t kHead = 100;  // bytes of a line kept for the key comparison

enum LineKind : char { LINE_NO_VALUE = 0, LINE_DATA = 1, LINE_KEY = 2 };

// A line as a message shows it: at most 60 bytes, control bytes as '?'.
std::string shown(const std::string& head) { return Key_Line_Shown(head); }

// The first kHead bytes of line i (trailing CR removed).
std::string line_head(FILE* f, const JobKeyLines& lines, size_t i)
{
    std::string head;
    if (i >= lines.line_start.size() || std::fseek(f, lines.line_start[i], SEEK_SET) != 0) return head;
    int c;
    while (head.size() < kHead && (c = std::fgetc(f)) != EOF && c != '\n') head += char(c);
    if (!head.empty() && head.back() == '\r') head.pop_back();
    return head;
}

// What a line holds: no value (Job_Line_Has_No_Value), a first field that
// is a number, or a text in column 1 (a key, known or not).
LineKind kind_of(const std::string& head)
{
    if (Job_Line_Has_No_Value(head)) return LINE_NO_VALUE;
    size_t p = 0;
    while (p < head.size() && std::isspace(static_cast<unsigned char>(head[p]))) ++p;
    if (p > 0) return LINE_DATA;
    size_t e = p;
    while (e < head.size() && !std::isspace(static_cast<unsigned char>(head[e]))) ++e;
    const std::string first = head.substr(p, e - p);
    if (first.find('\0') == std::string::npos &&
        Parse_Whole_Real(first.c_str(), nullptr) != WHOLE_FIELD_NOT_NUMBER)
        return LINE_DATA;
    return LINE_KEY;
}

// The line "SCHLUSS" as the analysis reader sees it: the first eight
// characters, filled with blanks, are "SCHLUSS ".
bool is_schluss(const std::string& head)
{
    std::string w = head.substr(0, 8);
    w.resize(8, ' ');
    return w == "SCHLUSS ";
}

// A key line as the list readers of the analysis part see it: in column 1 a
// capital letter or '#', then at least three capitals, digits, '-' or '_' up
// to the first blank.
bool is_block_key(const std::string& head)
{
    if (head.empty() || !((head[0] >= 'A' && head[0] <= 'Z') || head[0] == '#')) return false;
    size_t k = 1;
    for (; k < head.size() && head[k] != ' ' && head[k] != '\t'; ++k) {
        const char c = head[k];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    }
    return k >= 4;
}

// The first value of a data line when it is a number (separators: blanks,
// tabs and commas; a value left out or "/" is none).
bool first_value(const std::string& head, double* v)
{
    size_t p = 0;
    while (p < head.size() && (head[p] == ' ' || head[p] == '\t')) ++p;
    size_t e = p;
    while (e < head.size() && head[e] != ' ' && head[e] != '\t' && head[e] != ',' && head[e] != '/') ++e;
    if (e == p) return false;
    std::string t = head.substr(p, e - p);
    for (char& c : t)
        if (c == 'D' || c == 'd') c = 'E';
    return Parse_Whole_Real(t.c_str(), v) == WHOLE_FIELD_OK;
}

// What the list readers of the analysis part read of a block: a list (one
// line per item up to the line whose first value is negative), one line, or
// a structure of its own that is not followed here.
enum BlockRead { READ_LIST, READ_ONE_LINE, READ_OWN };

BlockRead block_read(int k)
{
    switch (k) {
    case 1: case 2: case 4: case 5: case 6: return READ_LIST;  // KOOR, FEST, ABSC, KNOT, STUE
    case 0: case 7: case 8: return READ_ONE_LINE;             // ALLG, AUFT, SLBE
    default: return READ_OWN;                                  // SYST
    }
}

}  // namespace

int Check_Job_Key_Lines(FILE* f, JobKeyLines* lines)
{
    if (!f || !lines) return 0;
    *lines = JobKeyLines();
    std::rewind(f);
    KeyLinesSeen blocks_seen(kBlockCount), sections_seen(kSectionCount);
    bool title_next = false;  // the line after "AUFT" is the job title
    int ok = 1;
    // The block of the analysis part being passed over: its key, what its
    // reader reads, and the line where that ended (0 while it reads).
    int block = -1, block_end = 0;
    std::string end_text;
    bool in_one_line = false;
    std::map<double, std::pair<int, std::string>> fest_nodes;  // node of FEST -> its line
    std::string head;
    long pos = 0;
    for (int number = 1;; ++number) {
        int c = std::fgetc(f);
        if (c == EOF) break;
        lines->line_start.push_back(pos);
        head.clear();
        for (; c != EOF && c != '\n'; c = std::fgetc(f)) {
            ++pos;
            if (head.size() < kHead) head += char(c);
        }
        if (c == '\n') ++pos;
        if (!head.empty() && head.back() == '\r') head.pop_back();
        if (!ok) continue;
        // Each block and section once (the rule of the annex files too).
        auto once = [&](KeyLinesSeen& seen, size_t k, const char* what, const char* key) {
            int first = 0;
            std::string first_text;
            if (Note_Key_Once(seen, k, number, head, &first, &first_text)) return;
            Report_Design_Read_Error("%s", Key_Twice_Message(what, key, "in der Eingabedatei", first, first_text,
                                                             number, head).c_str());
            ok = 0;
        };
        const bool title = title_next;
        title_next = false;
        if (lines->schluss < 0 && is_schluss(head)) {
            lines->schluss = number - 1;
        } else if (lines->schluss < 0) {
            // The block whose key the analysis reader finds on this line.
            int key = -1;
            for (int k = 0; k < kBlockCount; ++k)
                if (head.compare(0, 4, kBlocks[k]) == 0) key = k;
            if (key >= 0 && !(title && key == 7)) {  // a title that begins with "AUFT" is no key
                if (key == 7) title_next = true;
                once(blocks_seen, size_t(key), "Block", kBlocks[key]);
            }
            double v = 0.0;
            if (in_one_line) {
                // The one line of the block, whatever it holds; a line
                // without a value is none (the reader passes over it).
                if (kind_of(head) != LINE_NO_VALUE) {
                    in_one_line = false;
                    block_end = number;
                    end_text = head;
                }
            } else if (key >= 0 || is_block_key(head)) {
                block = key >= 0 && block_read(key) != READ_OWN ? key : -1;
                block_end = 0;
                in_one_line = block >= 0 && block_read(key) == READ_ONE_LINE;
            } else if (block >= 0 && block_end == 0) {
                if (first_value(head, &v) && v < 0.0) {
                    block_end = number;
                    end_text = head;
                } else if (block == 2 && first_value(head, &v)) {
                    // A node supported twice: the reader would take the
                    // second line in place of the first.
                    const auto seen = fest_nodes.emplace(v, std::make_pair(number, head));
                    if (!seen.second) {
                        Report_Design_Read_Error("Fehler: Block FEST, Knoten %g steht zweimal: Zeile %d \"%s\" und "
                                                 "Zeile %d \"%s\"; die zweite Zeile würde die erste ersetzen.",
                                                 v, seen.first->second.first, shown(seen.first->second.second).c_str(),
                                                 number, shown(head).c_str());
                        ok = 0;
                    }
                }
            } else if (ok && block >= 0 && kind_of(head) != LINE_NO_VALUE && first_value(head, &v)) {
                // Behind the end of the block no reader looks: a number there
                // is an item that would be lost (or an end line doubled).
                // Other text there the analysis reader refuses with every
                // line no reader takes.
                Report_Design_Read_Error("Lesefehler: Block %s, Zeile %d \"%s\": die Zeile steht hinter dem Ende "
                                         "des Blocks (Zeile %d \"%s\") und würde nicht gelesen.",
                                         kBlocks[block], number, shown(head).c_str(), block_end,
                                         shown(end_text).c_str());
                ok = 0;
            }
        }
        for (int k = 0; ok && k < kSectionCount; ++k) {
            const size_t n = std::strlen(kSections[k]);
            if (head.size() < n || head.compare(0, n, kSections[k]) != 0) continue;
            once(sections_seen, size_t(k), "Abschnitt", kSections[k]);
        }
    }
    lines->end = pos;
    std::clearerr(f);
    std::rewind(f);
    return ok;
}

namespace {

// Per line of the file: 1 when a section reader has read it, from its key
// line (the line before the noted start) to the line of the last byte read.
std::vector<char> read_lines(const JobKeyLines& lines)
{
    const size_t n = lines.line_start.size();
    auto line_of = [&](long pos) -> size_t {
        const auto it = std::upper_bound(lines.line_start.begin(), lines.line_start.end(), pos);
        return it == lines.line_start.begin() ? 0 : size_t(it - lines.line_start.begin()) - 1;
    };
    std::vector<int> cover(n + 1, 0);
    for (int i = 0; i < Section_Extent_Count(); ++i) {
        long from = 0, to = 0;
        Section_Extent(i, &from, &to);
        if (from <= 0 || n == 0) continue;
        const size_t a = line_of(from - 1);
        const size_t b = to > from ? line_of(to - 1) : a;
        ++cover[a];
        --cover[std::min(b + 1, n)];
    }
    std::vector<char> read(n, 0);
    for (size_t i = 0, depth = 0; i < n; ++i) {
        depth = size_t(int(depth) + cover[i]);
        read[i] = depth > 0;
    }
    return read;
}

}  // namespace

int First_Unread_Key_Line(FILE* f, const JobKeyLines& lines, char lead, std::string* text)
{
    if (!f || lines.schluss < 0) return 0;
    const std::vector<char> read = read_lines(lines);
    int number = 0;
    for (size_t i = size_t(lines.schluss) + 1; i < read.size() && number == 0; ++i) {
        if (read[i]) continue;
        const std::string head = line_head(f, lines, i);
        if (!head.empty() && head[0] == lead && kind_of(head) == LINE_KEY) {
            number = int(i) + 1;
            if (text) *text = shown(head);
        }
    }
    std::clearerr(f);
    std::rewind(f);
    return number;
}

int Warn_Unread_Job_Lines(FILE* f, const JobKeyLines& lines, int skip_line)
{
    if (!f || lines.schluss < 0) return 0;
    const size_t n = lines.line_start.size();
    const std::vector<char> read = read_lines(lines);
    int warnings = 0;
    for (size_t i = size_t(lines.schluss) + 1; i < n; ++i) {
        if (read[i]) continue;
        const std::string head = line_head(f, lines, i);
        const LineKind kind = kind_of(head);
        if (kind == LINE_NO_VALUE) continue;
        // The run: up to the next line a section has read.
        size_t last = i, j = i + 1;
        for (; j < n && !read[j]; ++j)
            if (kind_of(line_head(f, lines, j)) != LINE_NO_VALUE) last = j;
        if (int(i) + 1 != skip_line) {
            std::string what;
            char buf[600];
            if (kind == LINE_KEY && head.compare(0, 8, "ADDLOADS") == 0)
                what = "\" beginnt den Abschnitt ADDLOADS, der nur hinter dem Abschnitt LOADCASES gelesen wird";
            else if (kind == LINE_KEY)
                what = std::string("\" ist kein bekannter Abschnitt (bekannt: ") + kKnown + ")";
            else
                what = "\" steht in keinem Abschnitt";
            if (last == i)
                std::snprintf(buf, sizeof buf, "Zeile %d \"%s%s; die Zeile wird nicht gelesen.", int(i) + 1,
                              shown(head).c_str(), what.c_str());
            else
                std::snprintf(buf, sizeof buf, "Zeile %d \"%s%s; die Zeilen %d bis %d werden nicht gelesen.",
                              int(i) + 1, shown(head).c_str(), what.c_str(), int(i) + 1, int(last) + 1);
            Write_Nachweis_Error(kWarnUnread, NW_ERROR_WARNING, "%s", buf);
            ++warnings;
        }
        i = j - 1;
    }
    std::clearerr(f);
    std::rewind(f);
    return warnings;
}
