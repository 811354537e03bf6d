// Page framework of the national-annex pages: page states, rows, section
// headings, registry row flags and the frame of the print tables.
#include "nadpages/nadpage.h"

#include <cstdio>

#include "forms/scrollarea.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"
#include "nad/nadregistry.h"
#include "nad/nadsheet.h"
#include "otools/outtools.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

namespace {

// Expanded flags at program start, per page and section.
const int32_t kStartExpanded[NAD_PAGE_COUNT][NAD_PAGE_SECTIONS] = {
    {1, 1},                       // EC0: buildings, bridges
    {1, 0, 1},                    // EC2: buildings, fire, bridges
    {1, 0},                       // EC3-1: general rules, fire
    {1, 0, 0, 0},                 // EC3-8, -5, -9, -6
    {1, 1, 1, 1, 1, 1, 1, 1, 1},  // EC5: nine sections
    {1},                          // EC6
    {0},                          // EC9: no section heading
};

// Indexed by NADPageId. Static storage starts at zero and g_start_up fills it in during program
// start.
NADPageState g_pages[NAD_PAGE_COUNT];

// Clearing the whole state sets highlight to 0, which makes the next NAD_Page_Begin look up the
// colours again. Sections that kStartExpanded doesn't list, such as the second one of EC6, start
// collapsed.
void start_state(NADPageState& s, NADPageId id)
{
    s = NADPageState{};
    s.font_normal = 4096;
    s.font_small = 4098;
    s.font_heading = 0x11000;
    s.heading_enable = 1;
    for (int i = 0; i < NAD_PAGE_SECTIONS; ++i) s.expanded[i] = kStartExpanded[id][i];
}

// Its constructor runs during static initialisation, so the expanded flags hold their start values
// before the first page is built. No colour is looked up here; that waits for NAD_Page_Begin.
struct StartUp {
    StartUp() { Reset_NAD_Pages(); }
} g_start_up;

bool has_text(const char* t) { return t && *t; }

}  // namespace

// An id outside 0 .. NAD_PAGE_COUNT - 1 answers the EC2 state, so the reference always points to a
// real page.
NADPageState& NAD_Page_State(NADPageId page)
{
    if (page < 0 || page >= NAD_PAGE_COUNT) page = NAD_PAGE_EC2;
    return g_pages[page];
}

void Reset_NAD_Pages()
{
    for (int i = 0; i < NAD_PAGE_COUNT; ++i) start_state(g_pages[i], static_cast<NADPageId>(i));
}

void NAD_Page_Begin(NADPageState& s, int editable)
{
    // Highlight 0 stands for "not displayed yet". The expanded flags are left alone, so the user's
    // choice survives every rebuild.
    if (s.highlight == 0) {
        s.highlight = Nearest_RGB_Color(234, 255, 251);
        s.heading = Nearest_RGB_Color(205, 254, 244);
        s.line = Nearest_RGB_Color(130, 130, 130);
        s.font_normal = 4096;
        s.font_small = 4098;
        s.font_heading = 0x11000;
        s.heading_enable = 1;
    }
    s.editable = editable ? 1 : 0;
    // Items are bound to this flag by address, so it is set back to 0 at every build to keep the
    // read-only fields locked.
    s.never = 0;
}

int NAD_Page_Registry_Flags(int page, int32_t* flags, int n, int* application)
{
    Scan_Application_Registry();
    int app = Find_Current_Application();
    if (application) *application = app;
    // An application without a registry entry (app 0) takes the same path as flag strings, so its
    // rows depend on NAD_Row_Visible and not on the page's own table.
    if (App_NAD_Filter_Mode() || app == 0) {
        for (int k = 0; k < n; ++k) flags[k] = NAD_Row_Visible(page, k) ? 1 : 0;
        return 1;
    }
    for (int k = 0; k < n; ++k) flags[k] = 0;
    return 0;
}

int Add_NAD_Page_Row(NADRowForm form, const NADPageState& s, int area, int y, int height, const char* clause,
                     const char* symbol, const char* explanation, int font)
{
    int next = y + height;
    if (form == NAD_ROW_A) {
        if (height != 0) {
            Add_Filled_Rect_to_Scroll_Area(area, 4, y - 5, 56, y + height, s.highlight);
            Add_Filled_Rect_to_Scroll_Area(area, 200, y - 5, 382, y + height, s.highlight);
        }
    } else {
        int h = height == 1 ? 2 : height;
        next = height == 0 ? y : y + h;
        int top = form == NAD_ROW_C && font == s.font_small ? y - 8 : y - 10;
        if (height > 0) {
            Add_Filled_Rect_to_Scroll_Area(area, 4, top, 56, y + h, s.highlight);
            Add_Filled_Rect_to_Scroll_Area(area, 200, top, 382, y + h, s.highlight);
        }
    }
    if (has_text(clause)) Add_Text_to_Scroll_Area(area, 10, y, clause, font, BLACK_CI, 0);
    if (has_text(symbol)) Add_Text_to_Scroll_Area(area, 67, y, symbol, font, BLACK_CI, 0);
    if (has_text(explanation)) Add_Text_to_Scroll_Area(area, 206, y, explanation, font, BLACK_CI, 0);
    return next;
}

// The check box depends on heading_enable and not on editable, so sections can be opened and
// closed on a read-only page too. Both flags are bound by address and must outlive the scroll
// area's items.
void Add_NAD_Section_Bar(const NADPageState& s, int area, int y, const char* title, int32_t* expanded)
{
    Add_Filled_Rect_to_Scroll_Area(area, 4, y - 13, 382, y + 6, s.heading);
    Add_Checkbox_to_Scroll_Area(area, 26, y, title, s.font_heading, BLACK_CI, expanded,
                                const_cast<int32_t*>(&s.heading_enable));
}

// A heading at y 20 puts the column header at 50, its line at 56 and the first row at 80.
// Collapsed, or with a null flag, it answers 20 again, so the gap to the next heading is up to the
// caller.
int Add_NAD_Section_Heading(NADRowForm form, const NADPageState& s, int area, int y, const char* title,
                            int32_t* expanded, int empty_at)
{
    Add_NAD_Section_Bar(s, area, y, title, expanded);
    if (!expanded || !*expanded) return y;
    // The height makes the empty row end exactly at the header line for either offset: 19 + 11 or
    // 24 + 6.
    Add_NAD_Page_Row(form, s, area, y + empty_at, 30 - empty_at, nullptr, nullptr, nullptr, s.font_normal);
    int header = y + 30;
    Add_NAD_Page_Row(form, s, area, header, 30, "Kapitel", "Parameter", "Erläuterung", s.font_heading);
    Add_Line_to_Scroll_Area(area, 4, header + 6, 382, header + 6, BLACK_CI);
    return header + 30;
}

// The next call overwrites the buffer, so the result must be used or copied before another picture
// is asked for.
const char* NAD_Page_Picture(const char* name)
{
    static char path[600];
    if (!Nad_Bitmap_Path(name, path, sizeof path)) std::snprintf(path, sizeof path, "NAD\\%s", name);
    return path;
}

// ---- Print frame ------------------------------------------------------------------

void NAD_Print_Start(FILE* doc)
{
    if (!doc) return;
    DAD_setFlags(doc, 896);
    DAD_reserveSpaceCM(doc, 6.0);
}

void NAD_Print_Title(FILE* doc, const char* title_line)
{
    if (!doc) return;
    const char* name = Get_Active_NAD_Name();
    Dad_Printf(doc, "#SHOWTABLE\n1 1 0\n");
    // The title goes through "%s", so a percent sign in it is printed and not read as a format. As
    // the title brings its own line feed, the annex name starts a new line.
    Dad_Printf(doc, "%s", title_line ? title_line : "");
    Dad_Printf(doc, " %s\n", name ? name : "");
    Dad_Printf(doc, "0 0 -1 -1\n#END_OF_TEXT\n");
    DAD_setYPositionCM(doc, 1, -0.5);
}

void NAD_Print_Designation(FILE* doc, int norm_code, int with_annex)
{
    if (!doc) return;
    Dad_Printf(doc, "#SHOWTABLE\n0 0 1\n");
    Dad_Printf(doc, " %s", Build_Norm_Designation(norm_code, 0, 0));
    if (with_annex) {
        const char* name = Get_Active_NAD_Name();
        Dad_Printf(doc, ", NA %s", name ? name : "");
    }
    Dad_Printf(doc, "\n0 0 -1 -1\n#END_OF_TEXT\n");
    DAD_setYPositionCM(doc, 1, -0.5);
}

// Leaves the text block open: the value lines follow directly, and NAD_Print_Table_End closes it.
void NAD_Print_Table_Begin(FILE* doc)
{
    Dad_Printf(doc, "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
    Dad_Printf(doc, " Kapitel      Wert                          Bedeutung\n");
}

void NAD_Print_Table_End(FILE* doc) { Dad_Printf(doc, "#END_OF_TEXT\n"); }

void NAD_Print_Gamma_Line(FILE* doc, const char* index, double value, const char* explanation)
{
    char label[40];
    std::snprintf(label, sizeof label, "└╬\\%s╬r", index ? index : "");
    // The precision of 11 counts the markup bytes too, so the index must be short or the closing
    // markup is cut off.
    Dad_Printf(doc, "              %-11.11s = %-5.2lf               %-40s\n", label, value,
               explanation ? explanation : "");
}
