// The layout library stand-in: layout instructions as documented keyword
// blocks in the document stream, the printed length of marked-up text, and
// the table viewer as a model that reads a "#SHOWTABLE" block and journals
// what it shows.
#include "platform/dadovarevaz.h"
#include "platform/plat_internal.h"
#include "platform/zudizarada.h"

#include <cstring>
#include <string>
#include <vector>

// Writes layout instructions to a stream and reads a table block back into memory. Each writer
// begins with a newline, so its keyword starts a line of its own, puts any values on the next
// line, and returns 0, or -1 for a null stream or a failed print. The reader fills a DADTable line
// by line and hands it to the caller, who owns it until deleteDADTable. Stream access goes through
// KBZ_STDIO_FCT throughout.
struct DADTable {
    int counts[3] = {0, 0, 0};
    std::vector<std::string> headings;
    std::vector<int> layout;
    std::vector<double> tabs;
    std::vector<std::string> rows;
};

namespace {

// fprintf returns a character count or a negative value; callers get just 0 or -1.
int ok(int rc) { return rc < 0 ? -1 : 0; }

// One line of the stream without its line end (a trailing CR dropped too);
// false at the end. Long lines are read whole.
bool read_line(FILE *f, std::string &line)
{
    line.clear();
    char buf[512];
    bool any = false;
    // A line over 511 characters arrives in several pieces, so pieces are joined until one ends in
    // a newline or the stream ends.
    while (KBZ_STDIO_FCT->fgets(buf, sizeof buf, f)) {
        any = true;
        size_t n = std::strlen(buf);
        line.append(buf, n);
        if (n && buf[n - 1] == '\n')
            break;
    }
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // An empty line leaves the text empty but still returns true; only a read that got nothing at
    // all returns false.
    return any;
}

// Strips a single leading space, so any further indentation stays part of the text.
std::string text_of(const std::string &line) { return !line.empty() && line[0] == ' ' ? line.substr(1) : line; }

// Collects integers until strtol finds no more, then accepts the line only if just blanks are
// left: "3 4 " gives 3 and 4, "3 x" fails. An empty line succeeds with no numbers, so callers
// check the count.
bool parse_ints(const std::string &line, std::vector<int> &out)
{
    out.clear();
    const char *p = line.c_str();
    char *end;
    for (;;) {
        long v = std::strtol(p, &end, 10);
        if (end == p)
            break;
        // The limit keeps the cast to int exact and lets callers add a few values without
        // overflow. It also rejects the extreme values strtol returns for numbers out of range.
        if (v < -1000000 || v > 1000000)
            return false;
        out.push_back((int)v);
        p = end;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == '\0';
}

} // namespace

int DAD_setFlags(FILE *doc, int flags)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#SETFLAGS\n %d\n", flags)) : -1;
}
int DAD_setYPositionCM(FILE *doc, int mode, double cm)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#SETYPOS\n %d %.6g\n", mode, cm)) : -1;
}
int DAD_setMarginsCM(FILE *doc, int mode, double left, double right)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#SETMARGINS\n %d %.6g %.6g\n", mode, left, right)) : -1;
}
int DAD_setMarginsChar(FILE *doc, int mode, double margin, double right, double a, double b)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_MARGINSCHAR\n %d %.6g %.6g %.6g %.6g\n", mode,
                                           margin, right, a, b))
               : -1;
}
int DAD_reserveSpaceCM(FILE *doc, double cm)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_RESERVE\n %.6g\n", cm)) : -1;
}
int DAD_storeYPosition(FILE *doc, int slot)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_STOREYPOS\n %d\n", slot)) : -1;
}
int DAD_restoreYPosition(FILE *doc, int slot)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_RESTOREYPOS\n %d\n", slot)) : -1;
}
int DAD_pushMargins(FILE *doc) { return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_PUSHMARGINS\n")) : -1; }
int DAD_popMargins(FILE *doc, int mode)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_POPMARGINS\n %d\n", mode)) : -1;
}
int DAD_resetMaxMargin(FILE *doc)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_RESETMAXMARGIN\n")) : -1;
}
int DAD_setBookmark(FILE *doc, int kind, const char *text)
{
    if (!doc)
        return -1;
    // A null text writes the kind alone, while an empty text still writes its two delimiter bytes.
    if (!text)
        return ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_BOOKMARK\n %d\n", kind));
    return ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_BOOKMARK\n %d \xAE%s\xAF\n", kind, text));
}
int DAD_setConvertionFlags(FILE *doc, int flags)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_CONVFLAGS\n %d\n", flags)) : -1;
}
int DAD_setLayout(FILE *doc, int layout)
{
    return doc ? ok(KBZ_STDIO_FCT->fprintf(doc, "\n#DAD_SETLAYOUT\n %d\n", layout)) : -1;
}

// Counts bytes that print. Byte 0xCE starts markup that counts as nothing: a group in braces or a
// single following byte. So "ab", 0xCE, "{x}c" counts 3, and "a", 0xCE, "bc" counts 2.
int MT_String_Length(const char *text)
{
    if (!text)
        return 0;
    int n = 0;
    for (const unsigned char *p = (const unsigned char *)text; *p;) {
        if (*p != 0xCE) {
            ++n;
            ++p;
            continue;
        }
        ++p;
        if (*p == '{') {
            // An unclosed group stops at a newline, which then counts as an ordinary byte.
            while (*p && *p != '}' && *p != '\n')
                ++p;
            if (*p == '}')
                ++p;
        } else if (*p) {
            // Skipped only if there is a byte, so 0xCE at the very end does not carry p past the
            // terminator.
            ++p;
        }
    }
    return n;
}

// Skips to the next "#SHOWTABLE" line, then reads in fixed order: counts, headings, layout
// numbers, tab stops, rows. A malformed step frees the table and returns null. After success the
// stream stands behind the end line, so another call can find a following block.
DADTable *readDADTableFromFILE(FILE *f)
{
    if (!f)
        return nullptr;
    std::string line;
    bool found = false;
    while (read_line(f, line))
        if (line == "#SHOWTABLE") {
            found = true;
            break;
        }
    if (!found)
        return nullptr;
    auto *t = new DADTable;
    std::vector<int> v;
    if (!read_line(f, line) || !parse_ints(line, v) || v.size() != 3 || v[0] < 0 || v[1] < 0 || v[2] < 0 ||
        v[0] + v[1] + v[2] > 1000) {
        delete t;
        return nullptr;
    }
    for (int i = 0; i < 3; ++i)
        t->counts[i] = v[i];
    // One heading line per counted item: counts of 2 1 0 are followed by three lines.
    for (int i = 0; i < v[0] + v[1] + v[2]; ++i) {
        if (!read_line(f, line)) {
            delete t;
            return nullptr;
        }
        t->headings.push_back(text_of(line));
    }
    if (!read_line(f, line) || !parse_ints(line, t->layout) || t->layout.size() < 4) {
        delete t;
        return nullptr;
    }
    // A fifth layout number tells how many tab stops follow; with only four there is no tab line
    // at all.
    int ntabs = t->layout.size() > 4 ? t->layout[4] : 0;
    if (ntabs < 0 || ntabs > 1000) {
        delete t;
        return nullptr;
    }
    if (ntabs > 0) {
        if (!read_line(f, line)) {
            delete t;
            return nullptr;
        }
        const char *p = line.c_str();
        char *end;
        // The tab stops share one line: too few fail the block, extra ones are ignored.
        for (int i = 0; i < ntabs; ++i) {
            double d = std::strtod(p, &end);
            if (end == p) {
                delete t;
                return nullptr;
            }
            t->tabs.push_back(d);
            p = end;
        }
    }
    while (read_line(f, line)) {
        // Compared before text_of removes the space, so a row written as " #END_OF_TEXT" stays a
        // row.
        if (line == "#END_OF_TEXT")
            return t;
        t->rows.push_back(text_of(line));
    }
    delete t;  // no end line: the block is incomplete
    return nullptr;
}

// Journals one entry with title and row count, such as "A" rows=2, then one entry per row in
// order.
int DADTablePropSheet(const char *title, int, DADTable *table, int *)
{
    if (!table)
        return -1;
    std::string text = "\"";
    text += title ? title : "";
    text += "\" rows=";
    text += std::to_string(table->rows.size());
    plat_journal_add("TABLEVIEW", text);
    for (auto &r : table->rows)
        plat_journal_add("TABLEROW", r);
    return 0;
}

void deleteDADTable(DADTable *table) { delete table; }

int DADTable_Rows(const DADTable *table) { return table ? (int)table->rows.size() : 0; }

// The pointer leads into the table's own row and is valid until the table is deleted.
const char *DADTable_Row(const DADTable *table, int i)
{
    if (!table || i < 0 || i >= (int)table->rows.size())
        return nullptr;
    return table->rows[(size_t)i].c_str();
}
