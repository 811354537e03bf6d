// Document writer, line level: outline headings, text lines, notes, check
// lines and tab lists. Texts above writer version 334 go through the
// paragraph core of base/docwriter; 334 and below are written as one-line
// "#SHOWTABLE" blocks and "#SHOWGRAFIC" headings.
#include "otools/ooliwrt_text.h"

#include "base/docwriter.h"
#include "base/numtools.h"
#include "nad/nadnorm.h"
#include "otools/ooliplot.h"
#include "otools/ooliwrt.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

// Dad_In_Markup compares single bytes, so a code in a text has to be the one byte 0xCE followed
// directly by its code character.
const char kMarkup = '\xCE';
const int kTitleSize = 256;  // titles and cells: 255 characters

// Answers a reference into the shared writer state: what a function changes through it stays in
// force for later headings, whichever file they go to.
DadOutlineState& ol() { return Dad_Writer_State().outline; }
DadTabListState& tl() { return Dad_Writer_State().tabs; }

bool text_form() { return Get_Dad_Writer_Version() > 334; }

// Cuts silently at size - 1 characters and leaves an empty string when formatting fails. The
// argument list is used up here; va_end stays with the caller.
void vformat(char* buf, int size, const char* format, va_list ap)
{
    if (std::vsnprintf(buf, static_cast<size_t>(size), format, ap) < 0) buf[0] = '\0';
}

// The paragraph core formats at most 999 characters a call: a longer text
// goes in pieces, which continue the same line byte for byte.
void print_literal(FILE* file, const std::string& text)
{
    // Kept below the 999 characters of one call. A text of 2000 characters goes out as 900, 900
    // and 200; an empty one prints nothing. It is passed through "%s", so percent signs in it stay
    // literal.
    const size_t piece = 900;
    for (size_t at = 0; at < text.size(); at += piece)
        Print_Text(file, "%s", text.substr(at, piece).c_str());
}

bool ends_with_newline(const std::string& s) { return !s.empty() && s.back() == '\n'; }

// ---- Outline ------------------------------------------------------------------

double number_width(int style) { return style == 1 ? 0.28 : 0.48; }

// Auto picks the kind from the group and bookmark levels and keeps last_group up to date. None
// writes no bookmark. Kind takes the caller's kind and leaves the group bookkeeping alone.
enum class Bookmarks { Auto, None, Kind };

// Steps the counter of the level and zeroes the deeper ones: after 2.3.1 a heading of level 2
// gives 2.4.0. end must lie in 1..DAD_OUTLINE_LEVELS, as it indexes the counters. levels_used only
// grows here, and with it the indent from Dad_Hanging_Indent.
void count_heading(int end)
{
    DadOutlineState& o = ol();
    o.levels_used = std::max({o.levels_used, end, 1});
    o.counters[end - 1] += 1;
    for (int i = end; i < DAD_OUTLINE_LEVELS; ++i) o.counters[i] = 0;
}

// Counters 2 and 4 with end 2 give "2.4.", with a point after the last part too. The 16 bytes hold
// the longest int with its sign, point and terminator.
std::string joined_number(int end)
{
    std::string s;
    char part[16];
    for (int i = 0; i < end; ++i) {
        std::snprintf(part, sizeof part, "%d.", ol().counters[i]);
        s += part;
    }
    return s;
}

void store_number(const std::string& number)
{
    std::snprintf(ol().number, sizeof ol().number, "%s", number.c_str());
}

void close_groups(FILE* file, int n)
{
    for (int i = 0; i < n; ++i) DAD_setBookmark(file, 17, nullptr);
}

// Expects the counters to be stepped already, as the number is read from them. The heading starts
// at margin 0 unless flush, and the text after it is indented to the title's tab position.
void heading_text_form(FILE* file, int level, int end, const char* title, bool bookmark, int kind)
{
    DadOutlineState& o = ol();
    const bool numbers = !o.no_numbers;
    if (!o.silent) {
        if (!o.flush) Set_Dad_Left_Margin(file, 0.0);
        DAD_setYPositionCM(file, 1, 0.254);
        DAD_reserveSpaceCM(file, 3.0);
    }
    std::string text = title, mark = title;
    if (numbers) {
        std::string number = joined_number(end);
        store_number(number);
        // With the number "2.4." a flush heading has one blank before the title, otherwise a tab
        // code that leads to the hanging indent. The bookmark text takes the blank in both cases.
        text = "╬@" + number + (o.flush ? " " : "╬t") + title;
        mark = "╬@" + number + " " + title;
    }
    if (bookmark && level <= o.bookmark_level) DAD_setBookmark(file, kind, mark.c_str());
    // A silent heading ends here: it has been counted, its number is stored and its bookmark set
    // where the level allows, but no text is printed and the left margin stays as it was.
    if (o.silent) return;

    const double indent = Dad_Hanging_Indent();
    Set_Text_Para_Style(level == 1 ? 5 : 4);
    // The stop uses the same indent as the left margin set at the end, so the title and the text
    // below it line up. Changing one means changing the other.
    if (numbers && !o.flush) Set_Text_Tabs(17, nullptr, &indent, 1);
    print_literal(file, level == 1 ? text + "\n" : "╬H" + text + "╬r\n");
    if (level == 1) {
        Add_Text_Para_Skip(0.1);
        End_Text_Block(file);
        DAD_setYPositionCM(file, 1, 0.1);
    } else {
        End_Text_Block(file);
    }
    if (!o.flush) Set_Dad_Left_Margin(file, indent);
}

// Bold is imitated for levels 2 and 3 by drawing the text four times, shifted by 0.01 to the
// right, upwards in y, and both. Other levels are drawn once.
void graphic_text(FILE* file, int end, double x, double y, const std::string& text)
{
    const bool bold = end == 2 || end == 3;
    Dad_Printf(file, " 2 %lf %lf «%s»\n", x, y, text.c_str());
    if (!bold) return;
    Dad_Printf(file, " 2 %lf %lf «%s»\n", x + 0.01, y, text.c_str());
    Dad_Printf(file, " 2 %lf %lf «%s»\n", x, y + 0.01, text.c_str());
    Dad_Printf(file, " 2 %lf %lf «%s»\n", x + 0.01, y + 0.01, text.c_str());
}

void heading_graphic_form(FILE* file, int level, int end, const char* title, bool bookmark, int kind)
{
    DadOutlineState& o = ol();
    Set_Dad_Left_Margin(file, 0.0);
    DAD_reserveSpaceCM(file, 3.0);
    const bool first = end == 1;
    Dad_Printf(file, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Dad_Printf(file, "%d\n", -1);
    Dad_Printf(file, " %lf %lf %lf %lf\n", 0.0, 17.0, 0.0, first ? 0.8 : 0.7);
    Dad_Printf(file, " 7 %d\n", first ? 5 : 4);
    const double y = first ? 0.2 : 0.1;

    std::string mark = title;
    double title_x = 0.0;
    if (o.no_numbers) {
        graphic_text(file, end, 0.0, y, title);
    } else if (o.flush) {
        std::string number = joined_number(end);
        store_number(number);
        mark = number + " " + title;
        graphic_text(file, end, 0.0, y, mark);
    } else {
        // The joined number is stored for Get_Dad_Outline_Number, while the drawing places each
        // part in its own column: with widths of 0.48 and counters 2 and 4, "2." stands at 0 and
        // "4." at 0.48. The bookmark keeps the bare title in this branch.
        store_number(joined_number(end));
        char part[16];
        for (int j = 0; j < end; ++j) {
            std::snprintf(part, sizeof part, "%d.", o.counters[j]);
            graphic_text(file, end, j * o.widths[j], y, part);
        }
        title_x = Dad_Hanging_Indent();
        graphic_text(file, end, title_x, y, title);
    }
    Dad_Printf(file, " -1\n");
    if (bookmark && level <= o.bookmark_level) {
        DAD_setBookmark(file, kind, mark.c_str());
        DAD_setBookmark(file, 15, "");
    }
    DAD_setYPositionCM(file, 1, -0.6);
    // title_x is still 0 when numbers are off, so the following text is indented only after a
    // heading drawn with number columns.
    Set_Dad_Left_Margin(file, o.flush ? 0.0 : title_x);
}

// Common core of the heading functions: formats the title, settles the bookmark kind, steps the
// counters and then hands over to the form for the writer version. The counters must be stepped
// before either form runs, since both build the number from them.
void heading(FILE* file, int level, Bookmarks bookmarks, int given_kind, const char* format, va_list ap)
{
    if (!format) return;
    char title[kTitleSize];
    vformat(title, sizeof title, format, ap);
    DadOutlineState& o = ol();

    // Level 0 and below is a plain intermediate heading: it changes neither counters nor bookmark
    // groups, and the paragraph style in force before is put back.
    if (level <= 0) {
        const int previous = Get_Text_Para_Style();
        DAD_setYPositionCM(file, 1, 0.114);
        Set_Text_Para_Style(4);
        print_literal(file, std::string("╬H") + title + "╬r\n");
        Set_Text_Para_Style(previous);
        End_Text_Block(file);
        return;
    }

    int kind = given_kind;
    // A heading opens a group (kind 16) only if at least one bookmark level lies below it. Groups
    // of the same or a deeper level are closed first. With group level 2 and bookmark level 3, the
    // levels 1, 2, 2, 1 close 0, 0, 1 and 2 groups: the last step is 2 - 1 + 1 = 2.
    if (bookmarks == Bookmarks::Auto) {
        kind = 0;
        if (level <= std::min(o.group_level, o.bookmark_level - 1)) {
            if (o.last_group == level)
                close_groups(file, 1);
            else if (o.last_group > level)
                close_groups(file, o.last_group - level + 1);
            o.last_group = level;
            kind = 16;
        }
    }
    // Levels deeper than the outline count on its last counter. The bookmark test in both forms
    // still uses the level as given.
    const int end = std::min(level, DAD_OUTLINE_LEVELS);
    count_heading(end);
    const bool bookmark = bookmarks != Bookmarks::None;
    if (text_form())
        heading_text_form(file, level, end, title, bookmark, kind);
    else
        heading_graphic_form(file, level, end, title, bookmark, kind);
    if (level == 1) DAD_setYPositionCM(file, 1, -0.19);
}

// ---- Text lines -----------------------------------------------------------------

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Trailing zeros after the point of every decimal number dropped, and the
// point with them when only zeros followed. A point needs a digit before it
// and a digit after it to be a decimal point.
std::string trim_decimals(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // In "12.500" the point is at 2, j ends at 6 and last moves back to 4, so ".5" is appended
        // and the result is "12.5". In "3.00" last reaches i + 1, nothing is appended and "3"
        // remains.
        if (c == '.' && i > 0 && i + 1 < s.size() && is_digit(s[i - 1]) && is_digit(s[i + 1])) {
            size_t j = i + 1;
            while (j < s.size() && is_digit(s[j])) ++j;
            size_t last = j;  // one past the last digit that stays
            while (last > i + 1 && s[last - 1] == '0') --last;
            if (last > i + 1) out.append(s, i, last - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Adds the missing newline before ending the block, so an empty text comes out as an empty line.
void write_text_block(FILE* file, const std::string& text, int style)
{
    Set_Text_Para_Style(style);
    print_literal(file, text);
    if (!ends_with_newline(text)) Print_Text(file, "\n");
    End_Text_Block(file);
}

// Takes finished text, not a format, so Dad_Version_Header can pass a version string containing
// percent signs. The older form needs the newline inside the block, as its closing row follows
// directly.
void small_or_title(FILE* file, const char* text, bool title)
{
    if (!file) return;
    std::string line = text;
    if (text_form()) {
        write_text_block(file, line, title ? 5 : 3);
        return;
    }
    if (!ends_with_newline(line)) line += '\n';
    Dad_Printf(file, title ? "#SHOWTABLE\n 1 0 0\n" : "#SHOWTABLE\n 0 0 1\n");
    Dad_Printf(file, " %s", line.c_str());
    Dad_Printf(file, " 0 0 0 0\n");
    // The block is closed like every other table block, so that the viewer
    // does not read what follows as its rows.
    Dad_Printf(file, "#END_OF_TEXT\n");
    DAD_setYPositionCM(file, 1, title ? -0.9 : -0.85);
}

void small_or_title_v(FILE* file, bool title, const char* format, va_list ap)
{
    if (!file || !format) return;
    char buf[kTitleSize];
    vformat(buf, sizeof buf, format, ap);
    small_or_title(file, buf, title);
}

// ---- Comparisons ---------------------------------------------------------------

double rounded_difference(double a, double b, int decimals) { return Round_Decimals(a - b, decimals); }

// Met check of a relation; -1 for a relation that is none of the six.
int relation_met(const char* relation, double value, double limit, int decimals)
{
    // The relation is judged on the rounded difference: 1.004 against 1.00 with 2 decimals gives
    // 0, which meets "<=" and ">=" but neither "<" nor ">". Callers must tell -1 (no valid
    // relation) from 0 (not met).
    if (!relation) return -1;
    const double d = rounded_difference(value, limit, decimals);
    if (!std::strcmp(relation, "<=") || !std::strcmp(relation, "=<")) return d <= 0.0;
    if (!std::strcmp(relation, ">=") || !std::strcmp(relation, "=>")) return d >= 0.0;
    if (!std::strcmp(relation, "<")) return d < 0.0;
    if (!std::strcmp(relation, ">")) return d > 0.0;
    return -1;
}

std::string comparison(double value, double limit, int decimals)
{
    // Large enough for two extreme values: a double has up to 309 digits before the point, which
    // with sign, point and 20 decimals makes 331 characters; twice that plus the relation and
    // terminator is 666.
    char buf[700];
    // The clamp serves printing only: printf treats a negative precision as absent and would print
    // six decimals. The relation is still found with the decimals as given.
    const int dec = std::clamp(decimals, 0, 20);
    std::snprintf(buf, sizeof buf, "%.*f %c %.*f", dec, value, Relation_Char(value, limit, decimals), dec, limit);
    return buf;
}

// ---- Tab lists -------------------------------------------------------------------

void apply_tabs()
{
    // Without stops, as in a list whose single cell sits at the margin, the tabs are cleared so
    // that those of an earlier list do not linger.
    DadTabListState& t = tl();
    Set_Text_Para_Style(t.style);
    if (t.stop_count > 0)
        Set_Text_Tabs(2, nullptr, t.stops, t.stop_count);
    else
        Clear_Text_Tabs();
}

// Puts the list back to its start values but carries the style over, so Set_Dad_Tab_Style outlasts
// the end of a list.
void reset_tab_list()
{
    const int style = tl().style;
    tl() = DadTabListState();
    tl().style = style;
}

// Writes one cell and answers the index of the next: a list of three cells answers 1, 2, 0, with 0
// meaning the row is complete. Answers -1 and writes nothing when no list is open.
int tab_cell(FILE* file, const std::string& cell)
{
    DadTabListState& t = tl();
    if (!t.open) return -1;
    if (t.end_pending) {
        // Stops set while the last list was open: that list ends here and
        // the new one starts with its own stops.
        End_Text_Block(file);
        t.end_pending = 0;
        t.cell_index = 0;
        apply_tabs();
    }
    Set_Text_Para_Style(t.style);
    const bool last = t.cell_index + 1 >= t.cells_per_row;
    // A first cell at the margin gets no tab code; with one it would jump to the stop meant for
    // the second cell.
    const bool plain = t.cell_index == 0 && t.first_without_tab;
    print_literal(file, (plain ? "" : "╬t") + cell + (last ? "\n" : ""));
    t.cell_index = last ? 0 : t.cell_index + 1;
    return t.cell_index;
}

// The format must hold exactly one conversion, and that for a double, because nothing else is
// passed. It is known only at run time, hence the silenced warning. A null format gives an empty
// text.
std::string format_value(const char* format, double value)
{
    if (!format) return std::string();
    char buf[kTitleSize];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (std::snprintf(buf, sizeof buf, format, value) < 0) buf[0] = '\0';
#pragma GCC diagnostic pop
    return buf;
}

// The note is used only together with bold; a plain cell ignores it. A null note still leaves the
// two blanks at the end.
std::string compare_cell(const char* format1, double value1, char relation, const char* format2, double value2,
                         bool bold, const char* note)
{
    const std::string b = bold ? "╬b" : "";
    std::string cell = b + format_value(format1, value1) + b;
    cell += ' ';
    cell += relation;
    cell += ' ';
    cell += b + format_value(format2, value2) + b;
    if (bold) cell += std::string("  ") + (note ? note : "");
    return cell;
}

}  // namespace

// ---- Outline ------------------------------------------------------------------------

void Init_Dad_Outline(int levels, int style, int flags)
{
    // Forgets the open group without writing its end, since no file is at hand;
    // Close_Dad_Bookmarks has to run first if groups are open. Bookmark and group levels are kept.
    // levels is a start value that deeper headings raise.
    DadOutlineState& o = ol();
    for (auto& c : o.counters) c = 0;
    o.levels_used = std::min(levels, DAD_OUTLINE_LEVELS);
    for (int i = 0; i < DAD_OUTLINE_LEVELS; ++i) {
        o.styles[i] = style;
        o.widths[i] = number_width(style);
    }
    o.flush = flags & 0x1 ? 1 : 0;
    o.no_numbers = flags & 0x2 ? 1 : 0;
    o.last_group = -1;
}

void Set_Dad_Outline_Styles(const int* styles)
{
    if (!styles) return;
    DadOutlineState& o = ol();
    // Reads as many entries as there are levels in use, so the array must be that long and
    // Init_Dad_Outline must have run before. Levels beyond keep their style.
    for (int i = 0; i < std::min(o.levels_used, DAD_OUTLINE_LEVELS); ++i) o.styles[i] = styles[i];
    for (int i = 0; i < DAD_OUTLINE_LEVELS; ++i) o.widths[i] = number_width(o.styles[i]);
}

// Levels count from 1; one out of range addresses the first or the last counter.
static int clamp_level(int level) { return std::clamp(level, 1, DAD_OUTLINE_LEVELS); }

int Get_Dad_Outline_Counter(int level) { return ol().counters[clamp_level(level) - 1]; }
void Set_Dad_Outline_Counter(int level, int value) { ol().counters[clamp_level(level) - 1] = value; }
// Unlike a heading, this leaves the deeper counters as they are.
void Step_Dad_Outline_Counter(int level) { ol().counters[clamp_level(level) - 1] += 1; }
// Points into the shared state: the text changes with the next numbered heading, so copy it to
// keep it. Null while numbers are off.
const char* Get_Dad_Outline_Number() { return ol().no_numbers ? nullptr : ol().number; }
// Headings go on counting while numbers are off, so numbering resumes with the skipped headings
// included.
void Dad_Outline_Numbers_Off() { ol().no_numbers = 1; }
void Dad_Outline_Numbers_On() { ol().no_numbers = 0; }
void Set_Dad_Bookmark_Level(int level) { ol().bookmark_level = level; }
void Set_Dad_Bookmark_Group_Level(int level) { ol().group_level = level; }

double Dad_Hanging_Indent()
{
    // Sum of the number widths in use plus a gap that depends on the depth: three levels of 0.48
    // give 1.44 + 0.3 = 1.74, two levels of 0.28 give 0.56 + 0.35 = 0.91. The result grows when a
    // deeper heading raises levels_used.
    const DadOutlineState& o = ol();
    const int d = std::min(o.levels_used, DAD_OUTLINE_LEVELS);
    if (d <= 0) return 0.35;
    double sum = 0.0;
    for (int i = 0; i < d; ++i) sum += o.widths[i];
    return sum + (d == 3 ? 0.3 : d == 4 ? 0.2 : 0.35);
}

void Dad_Heading(FILE* file, int level, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    heading(file, level, Bookmarks::Auto, 0, format, ap);
    va_end(ap);
}

void Dad_Heading_Plain(FILE* file, int level, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    heading(file, level, Bookmarks::None, 0, format, ap);
    va_end(ap);
}

void Dad_Heading_Bookmark(FILE* file, int level, int kind, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    heading(file, level, Bookmarks::Kind, kind, format, ap);
    va_end(ap);
}

void Dad_Heading_Silent(FILE* file, int level, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // The wish is passed through the shared outline state and must be taken back after the call,
    // or later headings in the text form would stay unprinted.
    ol().silent = 1;
    heading(file, level, Bookmarks::Auto, 0, format, ap);
    ol().silent = 0;
    va_end(ap);
}

// Counts one open group per level down to last_group, so 2 closes two. Resetting to -1 makes a
// second call write nothing and lets the next heading open a group without closing one.
void Close_Dad_Bookmarks(FILE* file)
{
    DadOutlineState& o = ol();
    if (o.last_group > 0) close_groups(file, o.last_group);
    o.last_group = -1;
}

// ---- Text lines --------------------------------------------------------------------------

int Dad_In_Markup(const char* text, char code, int position)
{
    // Tells whether the code is in force just before position. A pair counts only when both its
    // bytes lie before it, and 'r' ends whichever code is asked for. In "╬/2╬r" the code '/' is
    // open at positions 2 to 4 and closed at 5.
    if (!text || position <= 0) return 0;
    const int n = static_cast<int>(std::strlen(text));
    const int end = std::min(position, n);
    int open = 0;
    for (int i = 0; i + 1 < end; ++i) {
        if (text[i] != kMarkup) continue;
        if (text[i + 1] == code)
            open = 1;
        else if (text[i + 1] == 'r')
            open = 0;
        // Steps over the code character, so that it is not taken for the lead byte of another
        // pair.
        ++i;
    }
    return open;
}

int Dad_In_Lowered(const char* text, int position) { return Dad_In_Markup(text, '\\', position); }
int Dad_In_Raised(const char* text, int position) { return Dad_In_Markup(text, '/', position); }
int Dad_In_Code_Underscore(const char* text, int position) { return Dad_In_Markup(text, '_', position); }
int Dad_In_Bold(const char* text, int position) { return Dad_In_Markup(text, 'b', position); }
int Dad_In_Code_S(const char* text, int position) { return Dad_In_Markup(text, 's', position); }

// Replaces the bytes 0xFD and 0xFA by a raised 2 and 3. The closing ╬r ends the surrounding codes
// too, so those open at this place are written again: a bold "cm" with 0xFD becomes "╬bcm╬/2╬r╬b".
std::string Dad_Prepare_Text(const char* text)
{
    if (!text) return std::string();
    const std::string s = Get_Dad_Trim_Decimals() ? trim_decimals(text) : std::string(text);
    static const char kReopen[] = {'\\', '/', '_', 'u', 'b', 's'};
    std::string out;
    out.reserve(s.size() + 16);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c != '\xFD' && c != '\xFA') {
            out += c;
            continue;
        }
        out += c == '\xFD' ? "╬/2╬r" : "╬/3╬r";
        for (char code : kReopen)
            if (Dad_In_Markup(s.c_str(), code, static_cast<int>(i))) {
                out += kMarkup;
                out += code;
            }
    }
    return out;
}

void Dad_Text(FILE* file, const char* format, ...)
{
    if (!file || !format) return;
    char buf[kTitleSize];
    va_list ap;
    va_start(ap, format);
    vformat(buf, sizeof buf, format, ap);
    va_end(ap);
    // The cut to 255 characters happens before this step, so the prepared text may be longer than
    // the buffer.
    std::string text = Dad_Prepare_Text(buf);

    if (text_form()) {
        write_text_block(file, text, Get_Dad_Text_Style());
        return;
    }
    if (!ends_with_newline(text)) text += '\n';
    const bool underscore = text.find("╬_") != std::string::npos;
    Dad_Printf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
    Dad_Printf(file, " %s", text.c_str());
    // A text with ╬_ gets an extra blank row in its block, and the additional shift of -0.38 below
    // belongs to it. Change the two together.
    if (underscore) Dad_Printf(file, " \n");
    Dad_Printf(file, "#END_OF_TEXT\n");
    if (underscore) DAD_setYPositionCM(file, 1, -0.38);
    DAD_setYPositionCM(file, 1, -0.6011333);
}

// Prints the text as it comes: no zeros are trimmed and no newline is added, so tab code and line
// end are up to the caller. The single stop is cleared again before the block ends.
void Dad_Tab_Text(FILE* file, double position, const char* text)
{
    if (!file || !text) return;
    Set_Text_Para_Style(Get_Dad_Text_Style());
    Set_Text_Tabs(50, nullptr, &position, 1);
    print_literal(file, text);
    Clear_Text_Tabs();
    End_Text_Block(file);
}

void Dad_Tab_Printf(FILE* file, double position, const char* format, ...)
{
    if (!file || !format) return;
    char buf[kTitleSize];
    va_list ap;
    va_start(ap, format);
    vformat(buf, sizeof buf, format, ap);
    va_end(ap);
    Dad_Tab_Text(file, position, buf);
}

// The "!!" is a second text line, moved back up by 0.38 and started at the text width, which puts
// it beside the note. The space for both is reserved first, and the caller's left margin is
// restored at the end.
void Dad_Note_Line(FILE* file, const char* text, int no_mark)
{
    if (!file || !text) return;
    DAD_reserveSpaceCM(file, 0.76);
    Dad_Text(file, "%s", text);
    if (no_mark) return;
    const double margin = Get_Dad_Left_Margin();
    DAD_setYPositionCM(file, 1, -0.38);
    Set_Dad_Left_Margin(file, Get_Dad_Text_Width());
    Dad_Text(file, "%s", "╬b!!");
    Set_Dad_Left_Margin(file, margin);
}

void Dad_Small_Line(FILE* file, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    small_or_title_v(file, false, format, ap);
    va_end(ap);
}

void Dad_Title_Line(FILE* file, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    small_or_title_v(file, true, format, ap);
    va_end(ap);
}

void Dad_Version_Header(FILE* file, const char* name)
{
    if (!file || !name) return;
    char folder[99];
    std::snprintf(folder, sizeof folder, "%s", name);
    const char* version = Read_Program_Version(folder);
    std::string text;
    if (version) {
        text = version;
    } else {
        std::string upper = folder;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text = upper + " Version: ???";
    }
    if (text.empty()) return;
    const double margin = Get_Dad_Left_Margin();
    // Aligns the line to the right by estimating 0.13333 per character: 30 characters start about
    // 4.0 left of the text width plus 1. A longer text starts further left.
    Set_Dad_Left_Margin(file, margin + Get_Dad_Text_Width() + 1 - 0.13333 * static_cast<double>(text.size()));
    small_or_title(file, text.c_str(), false);
    Set_Dad_Left_Margin(file, margin);
}

// ---- Comparisons and check lines ---------------------------------------------------------

char Relation_Char(double a, double b, int decimals)
{
    // Equality is tested first, so the sign counts only for a difference that survives rounding:
    // 1.004 and 1.00 with 2 decimals are '='.
    const double d = a - b;
    if (Round_Decimals(std::fabs(d), decimals) == 0.0) return '=';
    return Round_Decimals(d, decimals) > 0.0 ? '>' : '<';
}

char Relation_Char_Tol(double a, double b, int decimals, double tolerance)
{
    const char r = Relation_Char(a, b, decimals);
    if (r != '<') return r;
    // Only '<' is softened: 0.98 against 1.00 with tolerance 0.02 and 2 decimals leaves 0 and
    // gives the tolerance sign, while 0.97 stays '<'.
    return Round_Decimals(std::fabs(a - b) - tolerance, decimals) <= 0.0 ? '\xF7' : '<';
}

const char* Check_Text_Tol(double a, double b, int decimals, double tolerance, int type, const char* name,
                           const char* unit)
{
    // The answer lies in one static buffer that the next call overwrites; use or copy it before
    // calling again, and do not call from several threads at once.
    static char text[1024];
    const int dec = std::clamp(decimals, 0, 20);
    const char rel = Relation_Char_Tol(a, b, decimals, tolerance);
    int n;
    if (unit)
        n = std::snprintf(text, sizeof text, "%.*f %s %c %.*f %s", dec, a, unit, rel, dec, b, unit);
    else
        n = std::snprintf(text, sizeof text, "%.*f %c %.*f", dec, a, rel, dec, b);
    if (n < 0) text[0] = '\0';
    if (!name) return text;
    const double d = rounded_difference(a, b, decimals);
    bool show = false;
    double shown = a;
    // Types 3 and 4 show b, type 2 and the remaining types show a; 2 and 4 react to a above b, the
    // others to a below b. Type 3 with 1.20 and 1.50 appends the name with 1.50. The tolerance
    // plays no part here, so a value within it still gets the addition.
    if (type == 3) {
        show = d < 0.0, shown = b;
    } else if (type == 4) {
        show = d > 0.0, shown = b;
    } else if (type == 2) {
        show = d > 0.0, shown = a;
    } else {
        show = d < 0.0, shown = a;
    }
    if (!show) return text;
    const size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "  \x88 %s = %.*f %s", name, dec, shown, unit ? unit : "");
    return text;
}

char* Check_Text(const char* name, double value, const char* relation, double limit, int decimals, char* dest,
                 size_t size)
{
    if (!dest || size == 0) return dest;
    std::snprintf(dest, size, "%s", comparison(value, limit, decimals).c_str());
    // The text shows the relation found, not the one demanded: 1.2 against "<=" 1.0 with 2
    // decimals reads "1.20 > 1.00", followed by the name and 1.00. An unknown relation (-1)
    // appends nothing.
    if (relation_met(relation, value, limit, decimals) == 0) {
        const size_t used = std::strlen(dest);
        std::snprintf(dest + used, size - used, "  \x88  %s = %.*f", name ? name : "", std::clamp(decimals, 0, 20),
                      limit);
    }
    return dest;
}

int Dad_Check_Line(FILE* file, const char* label, double value, const char* relation, double limit, int decimals,
                   const char* label2, const char* met_text, const char* failed_text)
{
    // An unknown or null relation counts as not met here, unlike in Check_Text, where it adds no
    // failure text.
    const bool met = relation_met(relation, value, limit, decimals) == 1;
    const char* mark = met ? "" : "╬b";
    const char* tail = met ? met_text : failed_text;
    const std::string line = std::string(label ? label : "") + " " + mark + comparison(value, limit, decimals) +
                             "╬r " + (label2 ? label2 : "") + " " + mark + (tail ? tail : "");
    // The "!!" mark needs both a failed check and a failed_text. With a null file nothing is
    // written and only the result is answered.
    if (file) Dad_Note_Line(file, line.c_str(), met || !failed_text);
    return met ? 1 : 0;
}

// ---- Tab lists -------------------------------------------------------------------------------

void Set_Dad_Tab_Style(int style) { tl().style = style; }
int Get_Dad_Tab_Style() { return tl().style; }

void Set_Dad_Tabs(int n, const double* positions)
{
    DadTabListState& t = tl();
    const bool was_open = t.open;
    Set_Text_Para_Style(t.style);
    // Closes the list for further cells, which then answer -1, but does not end the text block;
    // End_Dad_Tabs does that.
    if (n <= 0 || !positions) {
        t.open = 0;
        return;
    }
    t.cells_per_row = n;
    // A first position that rounds to 0.00 stands for the margin and needs no stop: {0, 5, 10}
    // gives three cells, the first without a tab, and the stops 5 and 10. {2, 5} gives two cells
    // and two stops.
    const bool at_margin = Round_Decimals(positions[0], 2) == 0.0;
    const int first = at_margin ? 1 : 0;
    t.first_without_tab = at_margin ? 1 : 0;
    t.stop_count = std::min(n - first, DAD_MAX_TABS);
    for (int i = 0; i < t.stop_count; ++i) t.stops[i] = positions[first + i];
    apply_tabs();
    // There is no file here to end the old list with, so the next tab_cell does it before it
    // writes.
    if (was_open) t.end_pending = 1;
    t.open = 1;
    t.cell_index = 0;
}

void Set_Dad_Tabs2(double p1, double p2)
{
    const double p[2] = {p1, p2};
    Set_Dad_Tabs(2, p);
}

void Set_Dad_Tabs3(double p1, double p2, double p3)
{
    const double p[3] = {p1, p2, p3};
    Set_Dad_Tabs(3, p);
}

int Dad_Tab_Cell(FILE* file, const char* format, ...)
{
    // A null format writes no cell and just answers where the list stands.
    if (!format) return tl().open ? tl().cell_index : -1;
    char buf[kTitleSize];
    va_list ap;
    va_start(ap, format);
    vformat(buf, sizeof buf, format, ap);
    va_end(ap);
    return tab_cell(file, buf);
}

void Dad_Tab_Row3(FILE* file, const char* cell1, const char* cell2, const char* format, ...)
{
    char buf[kTitleSize] = "";
    if (format) {
        va_list ap;
        va_start(ap, format);
        vformat(buf, sizeof buf, format, ap);
        va_end(ap);
    }
    // Null texts are written as empty cells, since a left-out cell would shift the following ones
    // by a column. The row ends here only in a list of three cells.
    tab_cell(file, cell1 ? cell1 : "");
    tab_cell(file, cell2 ? cell2 : "");
    tab_cell(file, buf);
}

void Dad_Compare_Row(FILE* file, const char* cell1, const char* cell2, const char* format1, double value1,
                     char relation, const char* format2, double value2)
{
    tab_cell(file, cell1 ? cell1 : "");
    tab_cell(file, cell2 ? cell2 : "");
    tab_cell(file, compare_cell(format1, value1, relation, format2, value2, false, nullptr));
}

void Dad_Compare_Row_Mark(FILE* file, const char* cell1, const char* cell2, const char* format1, double value1,
                          char relation, const char* format2, double value2, int met, const char* note)
{
    if (met) {
        Dad_Compare_Row(file, cell1, cell2, format1, value1, relation, format2, value2);
        return;
    }
    tab_cell(file, cell1 ? cell1 : "");
    tab_cell(file, cell2 ? cell2 : "");
    tab_cell(file, compare_cell(format1, value1, relation, format2, value2, true, note));
    // The third cell has ended its row when the list has three columns. The mark is then a line of
    // its own, pulled up by 0.38 and indented to the text width, after which the old indent
    // returns.
    const double indent = Get_Text_Para_Indent();
    Add_Text_Para_Skip(-0.38);
    Set_Text_Para_Indent(Get_Dad_Text_Width());
    Print_Text(file, "%s", "╬b!!\n");
    Set_Text_Para_Indent(indent);
}

void Dad_Skip_Lines(double lines) { Add_Text_Para_Skip(lines * DAD_LINE_CM); }

void End_Dad_Tabs(FILE* file)
{
    // The block is ended before the list state is dropped. Without the reset, the next
    // Set_Dad_Tabs would take the list for open and have its first cell end a block again.
    End_Text_Block(file);
    reset_tab_list();
}
