// Document writer, collected texts: text lists and framed boxes, the symbol
// legend, the literature list, pictures and the factor table.
#include "otools/ooliwrt_lists.h"

#include "base/docwriter.h"
#include "base/trackmem.h"
#include "otools/ooliplot.h"
#include "otools/ooliwrt.h"
#include "otools/ooliwrt_table.h"
#include "otools/ooliwrt_text.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stands in for a line that does not exist, so callers of Get_Dad_Textlist_Line get a printable
// text instead of null.
const char kUnknownLine[] = "?????";

// One collected text list. Lines are accepted and written while used is set. Kind 2 or 3 makes it
// a tab list with that many cells per row, and other values a plain list. text_lines and
// blank_lines together equal the number of lines, and width is the widest extent in characters,
// from which a frame can be sized.
struct Textlist {
    int32_t used = 0;
    int32_t kind = 1;
    std::vector<std::string> lines;
    int32_t text_lines = 0;
    int32_t blank_lines = 0;
    int32_t width = 0;
};

struct LegendEntry {
    std::string name;
    std::string explanation;
    std::string line;
};

// Everything the module collects between calls. The three tab stops exist once for all lists, not
// per list, so a tab list has to be written before another one is started with different stops.
struct ListsState {
    Textlist lists[DAD_TEXTLISTS];
    double tab1 = 0.0, tab2 = 50.0, tab3 = -1.0;
    std::vector<LegendEntry> legend;
    int32_t legend_mark = 0;
    std::vector<std::string> literature;
    std::string picture_folder;
    std::vector<std::string> factor_texts;
};
ListsState g;

const int kLegendEntries = 75;
const int kLiteratureTexts = 20;

// Null for a number out of range; the public list functions rely on this as their bounds check.
Textlist* list_of(int n) { return n >= 0 && n < DAD_TEXTLISTS ? &g.lists[n] : nullptr; }

// An empty string counts as blank too, since it holds nothing but blanks.
bool is_blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

bool continues(const Textlist& l, size_t i)
{
    // A leading '+' joins a line to the one above. The first line and a line after a blank one
    // have nothing to continue, so there the '+' is printed as ordinary text.
    return i > 0 && !l.lines[i].empty() && l.lines[i][0] == '+' && !is_blank(l.lines[i - 1]);
}

std::string cut(const char* text, size_t max)
{
    std::string s = text ? text : "";
    if (s.size() > max) {
        s.resize(max);
        // The cut may fall between a markup byte and its code letter. A markup byte left at the
        // end would take the first character of whatever is appended next as its code, so it is
        // dropped.
        if (!s.empty() && static_cast<unsigned char>(s.back()) == 0xCE) s.pop_back();
    }
    return s;
}

std::string vformat(const char* format, va_list ap, size_t max)
{
    if (!format) return std::string();
    std::vector<char> buf(max + 1);
    // Output longer than max bytes is truncated by the buffer size; a formatting error gives an
    // empty text.
    if (std::vsnprintf(buf.data(), buf.size(), format, ap) < 0) return std::string();
    return cut(buf.data(), max);
}

std::string format_int(const char* format, int value, size_t max)
{
    // The format comes from the caller at run time and gets one int, so it may hold at most one
    // conversion, and that for an int.
    if (!format) return std::string();
    std::vector<char> buf(max + 1);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (std::snprintf(buf.data(), buf.size(), format, value) < 0) return std::string();
#pragma GCC diagnostic pop
    return cut(buf.data(), max);
}

void recount(Textlist& l)
{
    // Counted anew from the lines, because lines taken off the end may be blank or text.
    l.text_lines = l.blank_lines = 0;
    for (const auto& s : l.lines) (is_blank(s) ? l.blank_lines : l.text_lines) += 1;
}

void start_list(int n)
{
    Textlist* l = list_of(n);
    if (!l) return;
    // The kind is left as it is: the tab variants set it after this call, and Write_Dad_Textlist
    // puts it back to 1.
    l->used = 1;
    l->lines.clear();
    l->text_lines = l->blank_lines = 0;
    l->width = 0;
}

void write_tab_list(Textlist& l, FILE* file)
{
    const double positions[3] = {g.tab1, g.tab2, g.tab3};
    // The kind doubles as the number of stops, so for kind 2 the third position is handed over but
    // lies beyond the count.
    Set_Dad_Tabs(l.kind, positions);
    // Text lines fill the cells row by row in the order they were added. A blank line takes no
    // cell and becomes a skip of 0.19, the same amount Dad_Textlist_Frame_Height counts for it.
    for (const auto& s : l.lines)
        if (is_blank(s))
            Add_Text_Para_Skip(0.19);
        else
            Dad_Tab_Cell(file, "%s", s.c_str());
    End_Dad_Tabs(file);
}

void write_plain_list(const Textlist& l, int type, FILE* file)
{
    // Types 0 to 3 go into one #SHOWTABLE block, which has to be closed by #END_OF_TEXT after the
    // last line. Type 4 writes small lines, and other types write plain lines without a block.
    const bool block = type >= 0 && type <= 3;
    if (block) Dad_Printf(file, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const std::string& s = l.lines[i];
        if (is_blank(s)) {
            Dad_Printf(file, " \n");
            continue;
        }
        if (continues(l, i)) {
            // Drops the '+'. The indents below match the printed width of the lead-ins of a first
            // line: 3 for the raised o with its two blanks, 4 for a two-digit number, 5 for the
            // arrows.
            const char* rest = s.c_str() + 1;
            switch (type) {
            case 1: Dad_Printf(file, "   %s\n", rest); break;
            case 2: Dad_Printf(file, "    %s\n", rest); break;
            case 3: Dad_Printf(file, "     %s !\n", rest); break;
            // A small list keeps its continuation as a small line of its own.
            case 4: Dad_Small_Line(file, "   %s", rest); break;
            default: Dad_Printf(file, " %s\n", rest); break;
            }
            continue;
        }
        switch (type) {
        case 1: Dad_Printf(file, " ╬/o╬r %s\n", s.c_str()); break;
        case 2: Dad_Printf(file, " %2d %s\n", static_cast<int>(i), s.c_str()); break;
        case 3: Dad_Printf(file, " >>> %s !\n", s.c_str()); break;
        case 4: Dad_Small_Line(file, "%s", s.c_str()); break;
        default: Dad_Printf(file, " %s\n", s.c_str()); break;
        }
    }
    if (block) Dad_Printf(file, "#END_OF_TEXT\n");
}

void write_framed(FILE* file, int n, double width, bool small)
{
    Textlist* l = list_of(n);
    if (!l || !l->used) return;
    // Without a file the list is still passed on, so it ends up consumed exactly as it would with
    // output.
    if (!file) {
        Write_Dad_Textlist(n, small ? 4 : 0, nullptr);
        return;
    }
    const double h = Dad_Textlist_Frame_Height(n, small ? DAD_SMALL_LINE_CM : DAD_LINE_CM);
    // A negative width asks for a frame fitted to the text at 0.18 cm per character: a list 40
    // characters wide gives 7.2 cm.
    const double w = width < 0 ? l->width * 0.18 : width;
    // Reserved before anything is drawn, with 0.5 cm to spare, so that frame and text stay
    // together on one page.
    DAD_reserveSpaceCM(file, h + 0.5);
    // The frame is drawn first and the text is laid over it. The position stored here brings the
    // output back to the top edge after the graphic.
    const int slot = Take_Dad_Position_Slot(file);
    Open_Plot_Graphic(file, 0, 0, w, h, 1, 0, nullptr);
    Plot_Rectangle(0, 0, w, h);
    Dad_Printf(file, " -1\n");
    if (slot >= 0) Restore_Dad_Position(file, slot);
    // Half a line down from the top edge. It comes out of the 0.8 line that the frame height adds
    // to the text.
    DAD_setYPositionCM(file, 1, 0.19);
    const double margin = Get_Dad_Left_Margin();
    // Indents the text from the frame's left side. The margin is shared writer state, so the old
    // value is put back after the list.
    Set_Dad_Left_Margin(file, margin + 0.3);
    Write_Dad_Textlist(n, small ? 4 : 0, file);
    Set_Dad_Left_Margin(file, margin);
}

int add_legend(const std::string& name, const std::string& explanation)
{
    // The first explanation of a name wins. A repeated name and a full legend both answer 0; a new
    // entry answers its position counted from 1.
    for (const auto& e : g.legend)
        if (e.name == name) return 0;
    if (static_cast<int>(g.legend.size()) >= kLegendEntries) return 0;
    LegendEntry e;
    e.name = name;
    e.explanation = explanation;
    // Both parts end with the r code, so a raised or lowered span left open in a name or
    // explanation does not run on into the following text.
    e.line = cut((name + "╬r - " + explanation + "╬r").c_str(), 235);
    g.legend.push_back(e);
    return static_cast<int>(g.legend.size());
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int round_half_away(double x) { return static_cast<int>(x < 0 ? std::ceil(x - 0.5) : std::floor(x + 0.5)); }

// ---- Factor table --------------------------------------------------------------------

std::string factor_number(double f)
{
    char buf[FORMAT_NUMBER_SIZE];
    formatNumber(f, 882, 20, 5, 2, buf);
    return buf;
}

std::string factor_text(const DadFactorTable& t, const DadFactorRow& r)
{
    // Load cases with the same pair of factors are written as one group at the place of the first.
    // With factor1 {2, 2, 1}, factor2 all 1 and no name callback, the text is the formatted 2, a
    // raised dot, then (Lf1+Lf2)+Lf3.
    const int n = t.load_cases;
    std::vector<char> written(static_cast<size_t>(std::max(n, 0)), 0);
    // The number -1 takes a load case out of the text; without a number array all take part,
    // numbered from 1.
    auto out = [&](int j) { return t.numbers ? t.numbers[j] != -1 : true; };
    auto number = [&](int j) { return t.numbers ? t.numbers[j] : j + 1; };
    std::string text;
    for (int j = 0; j < n; ++j) {
        if (written[static_cast<size_t>(j)] || !out(j)) continue;
        const double a = r.factor1 ? r.factor1[j] : 1.0, b = r.factor2 ? r.factor2[j] : 1.0;
        // A zero in either factor cancels the load case, so it is not mentioned.
        if (a == 0.0 || b == 0.0) continue;
        std::vector<int> group{j};
        // Only later cases need a look, since earlier ones were either written or skipped. The
        // factors are compared exactly, without a tolerance.
        for (int k = j + 1; k < n; ++k) {
            if (written[static_cast<size_t>(k)] || !out(k)) continue;
            const double ka = r.factor1 ? r.factor1[k] : 1.0, kb = r.factor2 ? r.factor2[k] : 1.0;
            if (ka == a && kb == b) group.push_back(k);
        }
        bool factor = false;
        // A factor of 1 is left out. If both differ from 1, they are written one after the other
        // as a product, not multiplied out.
        for (double f : {a, b})
            if (f != 1.0) {
                text += factor_number(f) + "╬/.╬r";
                factor = true;
            }
        // Brackets are needed only where a factor stands before more than one load case.
        const bool open = group.size() > 1 && factor;
        if (open) text += "(";
        for (int k : group) {
            written[static_cast<size_t>(k)] = 1;
            // The callback receives the index from 0, not the load case number. A null answer
            // leaves an empty name between the plus signs.
            const char* name = t.load_case_name ? t.load_case_name(k) : nullptr;
            if (t.load_case_name)
                text += std::string(name ? name : "") + "+";
            else
                text += "Lf" + std::to_string(number(k)) + "+";
        }
        // Removes the plus after the last member. The group holds at least its first case, so
        // there is always one to remove.
        text.pop_back();
        if (open) text += ")";
        text += "+";
    }
    if (!text.empty() && text.back() == '+') text.pop_back();
    return text;
}

// Texts of one column in fixed records of `record` bytes.
std::vector<char> text_records(const std::vector<std::string>& texts, size_t record)
{
    // The buffer starts as zeros and at most record - 1 bytes are copied, so each record ends with
    // a terminator.
    std::vector<char> buf(texts.size() * record, '\0');
    for (size_t i = 0; i < texts.size(); ++i)
        std::memcpy(buf.data() + i * record, texts[i].data(), std::min(texts[i].size(), record - 1));
    return buf;
}

}  // namespace

// ---- Text lists ---------------------------------------------------------------------------

void Init_Dad_Textlist(int n) { start_list(n); }

void Init_Dad_Textlist_Tabs2(int n, double p1, double p2)
{
    if (!list_of(n)) return;
    start_list(n);
    // Set after start_list, which does not touch the kind. The stops are positions in characters,
    // as the width calculation adds text lengths to them.
    g.lists[n].kind = 2;
    g.tab1 = p1;
    g.tab2 = p2;
}

void Init_Dad_Textlist_Tabs3(int n, double p1, double p2, double p3)
{
    if (!list_of(n)) return;
    start_list(n);
    g.lists[n].kind = 3;
    g.tab1 = p1;
    g.tab2 = p2;
    g.tab3 = p3;
}

void Add_Dad_Textlist_Line(int n, const char* format, ...)
{
    Textlist* l = list_of(n);
    // A line for a list that was not started, or that is already full, is dropped silently.
    if (!l || !l->used || !format || static_cast<int>(l->lines.size()) >= DAD_TEXTLIST_LINES) return;
    va_list ap;
    va_start(ap, format);
    std::string line = vformat(format, ap, DAD_TEXTLIST_LINE - 1);
    va_end(ap);
    // Blank lines do not advance text_lines, which is also the cell counter of a tab list, so they
    // do not shift the columns.
    if (is_blank(line)) {
        l->lines.push_back(line);
        ++l->blank_lines;
        return;
    }
    l->lines.push_back(line);
    ++l->text_lines;
    const int len = MT_String_Length(line.c_str());
    // text_lines already includes this line, so an even count means the second column. The row
    // then reaches from the stop to the end of the cell: tab2 = 50 and 12 characters give 62.
    // Cells of earlier columns do not affect the width.
    if (l->kind == 2 && l->text_lines % 2 == 0)
        l->width = std::max(l->width, static_cast<int32_t>(len + g.tab2));
    else if (l->kind == 3 && l->text_lines % 3 == 0)
        l->width = std::max(l->width, static_cast<int32_t>(len + g.tab3));
    else if (l->kind != 2 && l->kind != 3)
        l->width = std::max(l->width, len);
}

int Is_Dad_Textlist_Used(int n)
{
    const Textlist* l = list_of(n);
    return l && l->used ? 1 : 0;
}

const char* Get_Dad_Textlist_Line(int n, int index)
{
    const Textlist* l = list_of(n);
    if (!l || !l->used || index < 0 || index >= static_cast<int>(l->lines.size())) return kUnknownLine;
    // Points into the stored line, so it is good until the list is changed or started again.
    return l->lines[static_cast<size_t>(index)].c_str();
}

int Get_Dad_Textlist_Count(int n)
{
    const Textlist* l = list_of(n);
    // Does not ask whether the list is in use: after writing, the count still stands until the
    // list is started again.
    return l ? l->text_lines + l->blank_lines : 0;
}

int Get_Dad_Textlist_Kind(int n)
{
    const Textlist* l = list_of(n);
    return l ? l->kind : 0;
}

void Drop_Dad_Textlist_Lines(int n, int k)
{
    Textlist* l = list_of(n);
    if (!l || k <= 0) return;
    const int drop = std::min(k, l->text_lines);
    // Lines go from the end, blank ones included, and the counts are then rebuilt to match.
    l->lines.resize(l->lines.size() - static_cast<size_t>(std::min<int>(drop, static_cast<int>(l->lines.size()))));
    recount(*l);
}

void Write_Dad_Textlist(int n, int type, FILE* file)
{
    Textlist* l = list_of(n);
    if (!l || !l->used) return;
    // Writing consumes the list with or without a file: used is cleared below, so a second call
    // writes nothing until the list is started again. The lines themselves stay stored.
    if (file) {
        if (l->kind == 2 || l->kind == 3)
            write_tab_list(*l, file);
        else
            write_plain_list(*l, type, file);
    }
    // Back to a plain list, so that a later Init_Dad_Textlist on this number does not inherit the
    // tabs.
    if (l->kind == 2 || l->kind == 3) l->kind = 1;
    l->used = 0;
}

double Dad_Textlist_Frame_Height(int n, double line_height)
{
    const Textlist* l = list_of(n);
    if (!l) return 0.0;
    // A row of a tab list holds two or three text lines; a started row
    // takes a whole line.
    if (l->kind == 2) return (std::ceil(l->text_lines / 2.0) + 0.8) * line_height + l->blank_lines * 0.19;
    // Seven text lines and one blank at 0.38 make three rows: (3 + 0.8) * 0.38 + 0.19 = 1.634 cm.
    if (l->kind == 3) return (std::ceil(l->text_lines / 3.0) + 0.8) * line_height + l->blank_lines * 0.19;
    // Blank lines count with the normal line height even in a small list, because write_plain_list
    // prints them as ordinary lines there too.
    return (l->text_lines + 0.8) * line_height + l->blank_lines * DAD_LINE_CM;
}

void Write_Dad_Textlist_Framed(FILE* file, int n, double width) { write_framed(file, n, width, false); }
void Write_Dad_Textlist_Framed_Small(FILE* file, int n, double width) { write_framed(file, n, width, true); }

// ---- Legend ---------------------------------------------------------------------------------

void Clear_Dad_Legend()
{
    g.legend.clear();
    g.legend_mark = 0;
}

int Add_Dad_Legend(const char* name, const char* explanation, ...)
{
    if (!name) return 0;
    va_list ap;
    va_start(ap, explanation);
    const std::string e = vformat(explanation, ap, 200);
    va_end(ap);
    // The name is cut before the comparison, so two names that agree in their first 25 bytes are
    // one entry.
    return add_legend(cut(name, 25), e);
}

int Add_Dad_Legend_Number(const char* name_format, const char* explanation, int number)
{
    if (!name_format) return 0;
    return add_legend(format_int(name_format, number, 25), cut(explanation, 200));
}

int Add_Dad_Legend_Literature(const char* name, const char* explanation_format, const char* literature)
{
    if (!name) return 0;
    // The literature is entered first because its number goes into the explanation. It stays in
    // the list even if the legend then refuses the name as a repeat; with a full literature list
    // the number is 0.
    const int k = Add_Dad_Literature(literature);
    return add_legend(cut(name, 25), format_int(explanation_format, k, 200));
}

int Add_Dad_Legend_Literature_Number(const char* name_format, const char* explanation_format, int number,
                                     const char* literature)
{
    if (!name_format) return 0;
    const int k = Add_Dad_Literature(literature);
    return add_legend(format_int(name_format, number, 25), format_int(explanation_format, k, 200));
}

int Get_Dad_Legend_Count() { return static_cast<int>(g.legend.size()); }

const char* Get_Dad_Legend_Line(int index)
{
    if (index < 0 || index >= static_cast<int>(g.legend.size())) return nullptr;
    // Good until the legend changes, since the text belongs to the entry.
    return g.legend[static_cast<size_t>(index)].line.c_str();
}

void Mark_Dad_Legend() { g.legend_mark = static_cast<int32_t>(g.legend.size()); }

void Reset_Dad_Legend_To_Mark()
{
    // Drops what was added since the mark. If the legend has meanwhile become shorter than the
    // mark, it is left alone rather than filled up with empty entries.
    if (g.legend_mark < static_cast<int32_t>(g.legend.size())) g.legend.resize(static_cast<size_t>(g.legend_mark));
}

void Drop_Dad_Legend(int k)
{
    if (k <= 0) return;
    // Dropping as many entries as there are, or more, empties the legend; the comparison keeps the
    // unsigned difference from wrapping.
    const size_t keep = g.legend.size() > static_cast<size_t>(k) ? g.legend.size() - static_cast<size_t>(k) : 0;
    g.legend.resize(keep);
}

void Write_Dad_Legend(FILE* file)
{
    if (!file || g.legend.empty()) return;
    const double width = Get_Dad_Text_Width();
    // A full text width takes 160 small characters, reduced by the left margin: width 17 and
    // margin 2 give 15 * 160 / 17 = 141.2, so 141.
    const int c = width > 0 ? round_half_away((width - Get_Dad_Left_Margin()) * 160.0 / width) : 160;
    std::vector<std::string> lines;
    std::string line;
    int running = 0;
    for (const auto& e : g.legend) {
        const int len = MT_String_Length(e.line.c_str());
        // Entries are packed into a line while they fit. With room for 160, two entries of 70
        // characters bring the count to 148 and a third starts a new line. An entry too long for
        // any line still gets one of its own.
        if (!line.empty() && running + len + 4 > c) {
            lines.push_back(line);
            line.clear();
            running = 0;
        }
        line += e.line + "     ";
        running += len + 4;
    }
    if (!line.empty()) lines.push_back(line);
    for (auto& l : lines) {
        // Each collected line ends with the five blanks of its last entry, so it is long enough to
        // lose three.
        l.resize(l.size() - 3);  // of the last five blanks two stay
        Dad_Small_Line(file, "%s", l.c_str());
    }
    DAD_setYPositionCM(file, 1, 0.4);
}

void Write_Dad_Legend_Table(FILE* file)
{
    if (!file || g.legend.empty()) return;
    // The tab style is shared with other tab lists, so it is remembered here and put back after
    // the table.
    const int style = Get_Dad_Tab_Style();
    Set_Dad_Tab_Style(3);
    int widest = 0;
    for (const auto& e : g.legend) widest = std::max(widest, MT_String_Length(e.name.c_str()));
    // The explanations start one character after the widest name, measured in printed characters
    // without markup.
    Set_Dad_Tabs2(0, widest + 1);
    for (const auto& e : g.legend) {
        Dad_Tab_Cell(file, "%s", e.name.c_str());
        Dad_Tab_Cell(file, "%s", e.explanation.c_str());
    }
    End_Dad_Tabs(file);
    Set_Dad_Tab_Style(style);
}

// ---- Literature --------------------------------------------------------------------------------

void Clear_Dad_Literature() { g.literature.clear(); }

int Add_Dad_Literature(const char* text)
{
    // Cut before the search, so a long text is compared in the form in which it was stored.
    const std::string t = cut(text, 199);
    // A known text answers its existing number, so several references share one entry. Numbers
    // count from 1, and 0 means that the list is full.
    for (size_t i = 0; i < g.literature.size(); ++i)
        if (g.literature[i] == t) return static_cast<int>(i) + 1;
    if (static_cast<int>(g.literature.size()) >= kLiteratureTexts) return 0;
    g.literature.push_back(t);
    return static_cast<int>(g.literature.size());
}

void Write_Dad_Literature(FILE* file)
{
    if (!file || g.literature.empty()) return;
    const int count = static_cast<int>(g.literature.size());
    // Room for the texts plus three lines of heading and spacing: five texts reserve 8 * 0.286 =
    // 2.288 cm.
    DAD_reserveSpaceCM(file, (count + 3) * 0.286);
    Dad_Printf(file, "#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n");
    Dad_Printf(file, "0 0 -1 -1\n");
    Dad_Printf(file, "#END_OF_TEXT\n");
    // A negative move goes back up, closing the gap between the heading block and the list block.
    DAD_setYPositionCM(file, 1, -0.8);
    // In force for the list block only; it is set back to 0 after the block is closed.
    DAD_setConvertionFlags(file, 1);
    Dad_Printf(file, "#SHOWTABLE\n 0 0 %d\n", count);
    // Prints the same numbers that Add_Dad_Literature answered, so references in the legend match
    // this list.
    for (int i = 0; i < count; ++i) Dad_Printf(file, "  [%d] %s\n", i + 1, g.literature[static_cast<size_t>(i)].c_str());
    Dad_Printf(file, "0 0 -1 -1\n");
    Dad_Printf(file, "#END_OF_TEXT\n");
    DAD_setConvertionFlags(file, 0);
}

// ---- Pictures -------------------------------------------------------------------------------------

void Set_Dad_Picture_Folder(const char* folder) { g.picture_folder = cut(folder, 99); }

void Dad_Picture(FILE* file, double width, double height, const char* name)
{
    if (!file || !name) return;
    Dad_Printf(file, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Dad_Printf(file, "-1\n");
    Dad_Printf(file, "0 %.1lf 0 %.1lf\n", width, height);
    // %FONT% is resolved by the document viewer: document content, never a
    // path this program opens.
    Dad_Printf(file, " 27 0 %.1lf %%FONT%%\\%s%s\n", height, g.picture_folder.c_str(), name);
    Dad_Printf(file, "-1\n");
    DAD_setYPositionCM(file, 1, -0.3);
}

void Dad_Picture_Framed(FILE* file, double width, double height, const char* name)
{
    if (!file || !name) return;
    Dad_Printf(file, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Dad_Printf(file, "-1\n");
    Dad_Printf(file, "0 %.1lf 0 %.1lf\n", width, height);
    // Unlike Dad_Picture, the name is used without the picture folder.
    Dad_Printf(file, " 27 0 %.1lf %%FONT%%\\%s\n", height, name);
    // Four lines drawn as one closed run around the picture, starting and ending at 0, 0.
    Dad_Printf(file, " 1  %lf %lf %lf %lf\n", 0.0, 0.0, 0.0, height);
    Dad_Printf(file, " 1  %lf %lf %lf %lf\n", 0.0, height, width, height);
    Dad_Printf(file, " 1  %lf %lf %lf %lf\n", width, height, width, 0.0);
    Dad_Printf(file, " 1  %lf %lf %lf %lf\n", width, 0.0, 0.0, 0.0);
    Dad_Printf(file, "-1\n");
    DAD_setYPositionCM(file, 1, -0.3);
}

// ---- Factor table -------------------------------------------------------------------------------------

void Init_Dad_Factor_Table(DadFactorTable* table, int32_t n, int32_t m)
{
    if (!table) return;
    *table = DadFactorTable{};
    // The table is overwritten without releasing anything, so one already in use has to go through
    // Free_Dad_Factor_Table first. Names are off at the start; a caller that fills them in clears
    // no_names to get the column.
    table->no_names = 1;
    table->load_cases = std::max(n, 0);
    table->rows = std::max(m, 0);
    const int32_t nn = table->load_cases;
    if (nn > 0) {
        table->numbers = static_cast<int32_t*>(Realloc_Mem(nullptr, nn * static_cast<int32_t>(sizeof(int32_t)), 1));
        for (int32_t j = 0; j < nn; ++j) table->numbers[j] = j + 1;
    }
    if (table->rows > 0) {
        table->row = static_cast<DadFactorRow*>(
            Realloc_Mem(nullptr, table->rows * static_cast<int32_t>(sizeof(DadFactorRow)), 1));
        for (int32_t i = 0; i < table->rows; ++i) {
            DadFactorRow& r = table->row[i];
            // The row memory comes from Realloc_Mem, so the fields get their default values here
            // before any are read.
            r = DadFactorRow{};
            if (nn <= 0) continue;
            r.factor1 = static_cast<double*>(Realloc_Mem(nullptr, nn * static_cast<int32_t>(sizeof(double)), 1));
            r.factor2 = static_cast<double*>(Realloc_Mem(nullptr, nn * static_cast<int32_t>(sizeof(double)), 1));
            // With both factors at 1, an untouched row reads as the plain sum of all its load
            // cases.
            for (int32_t j = 0; j < nn; ++j) r.factor1[j] = r.factor2[j] = 1.0;
        }
    }
}

void Free_Dad_Factor_Table(DadFactorTable* table)
{
    if (!table) return;
    for (int32_t i = 0; table->row && i < table->rows; ++i) {
        DadFactorRow& r = table->row[i];
        // Free_Mem takes the address of a void pointer, hence the copy. The name is released here
        // as well, so it has to come from the same allocator as the rest.
        void* p = r.name;
        Free_Mem(&p);
        p = r.factor1;
        Free_Mem(&p);
        p = r.factor2;
        Free_Mem(&p);
        r = DadFactorRow{};
    }
    void* p = table->row;
    Free_Mem(&p);
    p = table->numbers;
    Free_Mem(&p);
    table->row = nullptr;
    table->numbers = nullptr;
    // Counts go to zero with the arrays, so a later write finds no rows. The table structure
    // itself stays with the caller.
    table->rows = 0;
    table->load_cases = 0;
}

void Write_Dad_Factor_Table(FILE* file, DadFactorTable* table)
{
    if (!table) return;
    const int32_t m = table->row ? table->rows : 0;
    const size_t rows = static_cast<size_t>(std::max(m, 0));

    // Factor texts: longest in bytes and widest printed (+ 1), 10 .. 75 each.
    std::vector<std::string> texts(rows);
    size_t longest = 10;
    int widest = 10;
    for (size_t i = 0; i < rows; ++i) {
        texts[i] = factor_text(*table, table->row[i]);
        longest = std::max(longest, texts[i].size());
        widest = std::max(widest, MT_String_Length(texts[i].c_str()) + 1);
    }
    longest = std::min<size_t>(longest, 75);
    widest = std::min(widest, 75);
    // The texts are kept before the file is checked, so Get_Dad_Factor_Text answers for this table
    // even in a run without output.
    g.factor_texts.clear();
    for (auto& t : texts) {
        t = cut(t.c_str(), longest);
        g.factor_texts.push_back(t);
    }
    if (!file || rows == 0) {
        DAD_setFlags(file, 896);
        return;
    }

    std::vector<std::string> names(rows), situations(rows);
    int names_w = 0, situations_w = 0;
    for (size_t i = 0; i < rows; ++i) {
        const DadFactorRow& r = table->row[i];
        // 29 bytes plus the terminator fill the records of 30 built below.
        names[i] = cut(r.name ? r.name : "???", 29);
        const char* s = table->situation_text ? table->situation_text(r.situation) : "???";
        situations[i] = cut(s ? s : "???", 29);
        names_w = std::max(names_w, MT_String_Length(names[i].c_str()) + 1);
        situations_w = std::max(situations_w, MT_String_Length(situations[i].c_str()) + 1);
    }
    // The columns keep plain pointers into these three buffers, so they have to live until
    // DadTabelle has returned.
    const std::vector<char> name_data = text_records(names, 30);
    const std::vector<char> situation_data = text_records(situations, 30);
    const std::vector<char> factor_data = text_records(texts, longest + 1);

    DadTabColumn cols[7];
    int n = 0;
    Dad_Column_Start_Values(&cols[n]);
    std::strcpy(cols[n].heading2, "LK");
    std::strcpy(cols[n].kind, "ZZ");
    cols[n++].width = 3;
    // Takes the next free descriptor, so the order of the calls below is the order of the columns
    // and n ends as their number.
    auto text_column = [&](const char* heading, int width, int bytes, const std::vector<char>& data, int stride) {
        DadTabColumn& c = cols[n++];
        Dad_Column_Start_Values(&c);
        std::snprintf(c.heading2, sizeof c.heading2, "%s", heading);
        std::strcpy(c.kind, "TXT");
        c.width = width;
        // For a text column this field carries the bytes per text, not decimal places.
        c.decimals = bytes;
        c.data = data.data();
        c.stride = stride;
    };
    if (!table->no_names) text_column("Bezeichnung", names_w, 30, name_data, 30);
    if (!table->no_situations) text_column("Bemessungssit.", situations_w, 30, situation_data, 30);
    // Bytes per text with the terminator, as the 30 of the name columns.
    text_column("Faktorisierung", widest, static_cast<int>(longest) + 1, factor_data, static_cast<int>(longest) + 1);

    if (m > 10) DAD_setFlags(file, 640);
    // The seven descriptors count as allocated for this table only.
    const int32_t allocated = Get_Dad_Columns_Allocated();
    Set_Dad_Columns_Allocated(7);
    DadTabelle(file, n, m, cols, nullptr, nullptr, 0, table->condensed ? 9 : 1, nullptr, nullptr, 0, nullptr);
    Set_Dad_Columns_Allocated(allocated);
    DAD_setFlags(file, 896);
}

const char* Get_Dad_Factor_Text(int32_t row)
{
    if (row < 0 || row >= static_cast<int32_t>(g.factor_texts.size())) return "???";
    // Refers to the table written last; the pointer is good until the next one is written or the
    // lists are reset.
    return g.factor_texts[static_cast<size_t>(row)].c_str();
}

// Clears lists, legend, literature, picture folder and factor texts, and puts the tab stops back
// to 0, 50 and -1. Pointers handed out earlier are no longer valid.
void Reset_Dad_Lists() { g = ListsState(); }
