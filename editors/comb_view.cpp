// The selection view of the rule lists: the actions, or the load cases
// followed by the imperfections, in columns of ticked and unticked entries,
// with hit tests for clicks and dragged rectangles and the three menu
// handlers.
#include "editors/comb_rules.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Lays out the rule rows in columns and uses that one layout both to paint them and to find what a
// click or drag meets. RuleList_Redraw sets the column width and remembers the area, then
// RuleList_Paint asks RuleList_Layout for the entries and draws them. RuleList_DragSelect first
// sends the mouse rectangle through RuleList_Paint, which flips flags directly in the rule rows,
// and then redraws. The menu handlers change the flags in bulk and redraw the remembered area. The
// view settings are one shared object, so there is one such view at a time.
RuleListView g_view;

const int TOP = 21;   // first base line below the area's top
const int STEP = 16;  // base-line distance
const int LEFT = 22;  // label start of the first column (its box starts 19 left of it)

int rgb(int r, int g, int b) { return Nearest_RGB_Color(r, g, b); }

bool on_case_basis() { return g_view.basis != 0; }

bool action_shown(const RuleActionRow& a)
{
    return !g_view.kind_filter || (a.kind >= 2 && a.kind <= 4);
}

// The row index is not checked here, so entries must come from a layout of the current lists. The
// heading has row -1 and must stay in the default branch.
const char* entry_label(const RuleListEntry& e)
{
    RuleLists& l = Comb_Lists();
    switch (e.kind) {
    case 0: return l.actions.rows[static_cast<size_t>(e.row)].label;
    case 1: return l.load_cases.rows[static_cast<size_t>(e.row)].label;
    case 2: return l.imperfections.rows[static_cast<size_t>(e.row)].label;
    default: return "Imperfektionen:";
    }
}

// Gives the address of the flag so that the caller can flip it in the row itself. The heading has
// none and gives null; RuleList_Paint skips it before reading the pointer.
int* entry_selected(const RuleListEntry& e)
{
    RuleLists& l = Comb_Lists();
    switch (e.kind) {
    case 0: return &l.actions.rows[static_cast<size_t>(e.row)].selected;
    case 1: return &l.load_cases.rows[static_cast<size_t>(e.row)].selected;
    case 2: return &l.imperfections.rows[static_cast<size_t>(e.row)].selected;
    default: return nullptr;
    }
}

// The load case of the entry shows the favourable/unfavourable symbol.
bool has_symbol(const RuleListEntry& e)
{
    if (e.kind != 1 || !RuleList_SymbolShown())
        return false;
    const RuleLoadCaseRow& lc = Comb_Lists().load_cases.rows[static_cast<size_t>(e.row)];
    return lc.actionRow && lc.actionRow->kind == 1;
}

// Edges count as part of both rectangles, so a single press point (both corners equal) can hit.
// Each rectangle needs its smaller coordinates first.
bool meets(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2)
{
    return ax1 <= bx2 && bx1 <= ax2 && ay1 <= by2 && by1 <= ay2;
}

// The tick box left of a label: a frame, ticked when selected.
void draw_tick(int x, int y, bool on)
{
    pxFgc(rgb(255, 255, 255));
    pxRect(x - 16, y - 9, x - 7, y);
    pxFgc(rgb(0, 0, 0));
    pxLine(x - 16, y - 9, x - 7, y - 9);
    pxLine(x - 7, y - 9, x - 7, y);
    pxLine(x - 7, y, x - 16, y);
    pxLine(x - 16, y, x - 16, y - 9);
    if (on) {
        pxLine(x - 14, y - 5, x - 12, y - 2);
        pxLine(x - 12, y - 2, x - 8, y - 8);
    }
}

// The favourable (open) or unfavourable (filled) symbol, 10 pixels wide.
void draw_symbol(int x, int y, bool unfavourable)
{
    pxFgc(rgb(0, 0, 0));
    if (unfavourable) {
        pxRect(x, y - 8, x + 9, y);
    } else {
        pxLine(x, y - 8, x + 9, y - 8);
        pxLine(x + 9, y - 8, x + 9, y);
        pxLine(x + 9, y, x, y);
        pxLine(x, y, x, y - 8);
    }
}

void text(int x, int y, const char* s, int colour)
{
    pxFgc(colour);
    pxText(x, y, s, static_cast<int>(std::strlen(s)));
}

void draw_legend(int ox, int oy)
{
    // LEFT - 19 = 3 is where the first column's boxes start. With 2 columns of 140 the line stands
    // at 3 + 280 + 10 = 293 from the origin. The column count comes from the layout made in the
    // same paint.
    const int x = ox + LEFT - 19 + g_view.column_count * g_view.column_width + 10;
    pxFgc(rgb(90, 130, 170));
    pxLine(x, oy + 8, x, oy + TOP + 10 * STEP);
    const int black = rgb(0, 0, 0);
    int y = oy + TOP;
    text(x + 10, y, "Das Symbol hinter den", black);
    text(x + 10, y += STEP, "Eigengewichtslastfällen", black);
    text(x + 10, y += STEP, "bedeutet:", black);
    // The y += STEP inside the call moves to the next line; the text after it reuses that y and so
    // stands beside the symbol.
    draw_symbol(x + 10, y += STEP, true);
    text(x + 26, y, "ungünstig wirkend", black);
    draw_symbol(x + 10, y += STEP, false);
    text(x + 26, y, "günstig wirkend", black);
    text(x + 10, y += 2 * STEP, "Sie können den aktuellen", black);
    text(x + 10, y += STEP, "Zustand des Symbols durch", black);
    text(x + 10, y += STEP, "Anklicken verändern.", black);
}

// A negative how inverts each flag; 0 or 1 is stored as it is.
template <class T>
void set_all(RuleList<T>& list, int how)
{
    for (T& r : list.rows)
        r.selected = how < 0 ? !r.selected : how;
}

void set_all(int how)
{
    RuleLists& l = Comb_Lists();
    if (on_case_basis()) {
        set_all(l.load_cases, how);
        set_all(l.imperfections, how);
    } else {
        set_all(l.actions, how);
    }
    // Before the first RuleList_Redraw the area is 0, 0, -1, -1, and the flags change without any
    // drawing.
    if (g_view.area[2] >= g_view.area[0] && g_view.area[3] >= g_view.area[1])
        RuleList_Redraw(g_view.area[0], g_view.area[1], g_view.area[2], g_view.area[3]);
}

}  // namespace

RuleListView& RuleList_View() { return g_view; }

// Column width, symbol hit boxes and legend all follow this one answer, so they change together.
int RuleList_SymbolShown()
{
    return g_view.basis != 0 && g_view.symbol_mode > 0 && g_view.symbol_rule != 3 && g_view.symbol_rule != 4;
}

std::vector<RuleListEntry> RuleList_Layout()
{
    const RuleLists& l = Comb_Lists();
    // With 0 rows per column the first entry would already move on to a second column.
    const int per_column = std::max(1, g_view.rows_per_column);
    std::vector<RuleListEntry> out;
    int column = 0, line = 0;
    auto place = [&](int kind, int row) {
        // Wraps when the next entry arrives, not when a column fills up. With 14 rows per column,
        // 14 entries use one column; the 15th goes to the top of the next, at x = 22 + column
        // width, y = 21.
        if (line >= per_column) {
            ++column;
            line = 0;
        }
        out.push_back({kind, row, LEFT + column * g_view.column_width, TOP + line * STEP});
        ++line;
    };
    if (!on_case_basis()) {
        for (int i = 0; i < l.actions.count(); ++i)
            if (action_shown(l.actions.rows[static_cast<size_t>(i)]))
                place(0, i);
    } else {
        for (int i = 0; i < l.load_cases.count(); ++i)
            place(1, i);
        if (l.imperfections.count() > 0) {
            // Keeps the heading from standing low in a column with few imperfections below it.
            // After 9 load cases it takes the tenth line; after 10 it opens a new column.
            if (line > 9) {
                ++column;
                line = 0;
            }
            place(3, -1);
            for (int i = 0; i < l.imperfections.count(); ++i)
                place(2, i);
        }
    }
    // A side effect the legend depends on: it is placed to the right of this many columns.
    g_view.column_count = out.empty() ? 0 : column + 1;
    return out;
}

void RuleList_Paint(int ox, int oy, int hx1, int hy1, int hx2, int hy2)
{
    // Painting and hit testing share the loop below so that both use the same positions. All four
    // values must be -1 to paint.
    const bool painting = hx1 == -1 && hy1 == -1 && hx2 == -1 && hy2 == -1;
    const std::vector<RuleListEntry> entries = RuleList_Layout();
    // Push_RFont after the loop belongs to this call; a return from inside the loop would skip it.
    Pop_RFont(COMB_LIST_FONT);
    for (const RuleListEntry& e : entries) {
        const int x = ox + e.x, y = oy + e.y;
        const char* label = entry_label(e);
        if (e.kind == 3) {
            if (painting) {
                // Drawn twice, one pixel apart, to look bold.
                text(x, y, label, rgb(0, 0, 0));
                text(x + 1, y, label, rgb(0, 0, 0));
            }
            continue;
        }
        const int end = x + Text_Pixel_Width(label);
        int* selected = entry_selected(e);
        const bool symbol = has_symbol(e);
        RuleLoadCaseRow* lc = e.kind == 1 ? &Comb_Lists().load_cases.rows[static_cast<size_t>(e.row)] : nullptr;
        if (painting) {
            // The symbol covers end + 6 to end + 15, so the box behind it reaches to end + 20
            // instead of end + 7.
            Sel_DrawEntry(x, y, label, *selected, symbol ? 20 : 7);
            if (symbol)
                draw_symbol(end + 6, y, lc->unfavourable != 0);
            continue;
        }
        const int lx = std::min(hx1, hx2), rx = std::max(hx1, hx2);
        const int ty = std::min(hy1, hy2), by = std::max(hy1, hy2);
        const int hit[4] = {lx, ty, rx, by};
        // The left edge of the rectangle decides. For a label ending at 122, a press or drag
        // starting at 127..138 flips the symbol, while a drag that starts further left and crosses
        // the label flips the selection. One pass never changes both flags of an entry.
        if (symbol && lx >= end + 5 && lx <= end + 16 && ty <= y && by >= y - 10)
            lc->unfavourable = !lc->unfavourable;
        else if (Sel_EntryHit(x, y, end, e.kind == 1 ? 1 : 0, hit))
            *selected = !*selected;
    }
    Push_RFont();
    if (painting && RuleList_SymbolShown())
        draw_legend(ox, oy);
}

void RuleList_DrawCallback(int x1, int y1, int, int, void*)
{
    // Uses the column width of the last RuleList_Redraw and neither fills the background nor
    // updates the remembered area.
    RuleList_Paint(x1 - g_view.scroll_x, y1, -1, -1, -1, -1);
}

void RuleList_Redraw(int x1, int y1, int x2, int y2)
{
    const RuleLists& l = Comb_Lists();
    // Has to be set before painting, as the layout reads it. For a widest label of 100 with
    // symbols the width is 140: a box ends at 100 + 20 = 120 and the next column's starts at 140 -
    // 19 = 121.
    if (RuleList_SymbolShown())
        g_view.column_width = l.load_cases.label_width + 40;
    else if (on_case_basis())
        g_view.column_width = l.load_cases.label_width + 30;
    else
        g_view.column_width = l.actions.label_width + 30;
    g_view.area[0] = x1;
    g_view.area[1] = y1;
    g_view.area[2] = x2;
    g_view.area[3] = y2;
    pxFgc(g_view.background);
    pxRect(x1, y1, x2, y2);
    RuleList_Paint(x1 - g_view.scroll_x, y1, -1, -1, -1, -1);
}

// Example: a press at (50, 60) released at (55, 62) gives 50, 60, 50, 60; dragged to (30, 90) it
// gives 30, 60, 50, 90. If the button is already up on entry, the current point is the result.
void Sel_TrackHitRect(int x1, int y1, int x2, int y2, int hit[4])
{
    const int px = M_XPOS, py = M_YPOS;
    int ex = px, ey = py;
    while (M_LEFT) {
        Get_Mouse_Event();
        if (!M_LEFT)
            break;
        if (std::abs(M_XPOS - px) > 8 || std::abs(M_YPOS - py) > 8) {
            Pop_Mouse_Move_Restriction(x1, y1, x2, y2);
            Track_Mouse_Rectangle(px, py, &ex, &ey);
            Push_Mouse_Move_Restriction();
            // Limits the end point to the area; std::clamp needs x1 <= x2 and y1 <= y2. The press
            // point is taken as it is.
            ex = std::clamp(ex, x1, x2);
            ey = std::clamp(ey, y1, y2);
            break;
        }
    }
    hit[0] = std::min(px, ex);
    hit[1] = std::min(py, ey);
    hit[2] = std::max(px, ex);
    hit[3] = std::max(py, ey);
}

// The background goes first because it would cover the tick box and the label. No font is chosen
// here; RuleList_Paint does that around its loop.
void Sel_DrawEntry(int x, int y, const char* label, int selected, int right)
{
    const int end = x + Text_Pixel_Width(label);
    pxFgc(selected ? rgb(160, 224, 128) : rgb(255, 251, 240));
    pxRect(x - 19, y - 11, end + right, y + 3);
    draw_tick(x, y, selected != 0);
    text(x, y, label, selected ? rgb(0, 0, 0) : rgb(144, 144, 144));
}

// The box is 11 pixels high but lines are 16 apart, so a press between two lines hits neither. The
// corners in hit must be in ascending order, as Sel_TrackHitRect delivers them.
int Sel_EntryHit(int x, int y, int end, int extra, const int hit[4])
{
    return meets(x - 18, y - 10, end + extra, y, hit[0], hit[1], hit[2], hit[3]) ? 1 : 0;
}

void RuleList_DragSelect(int x1, int y1, int x2, int y2)
{
    int hit[4];
    Sel_TrackHitRect(x1, y1, x2, y2, hit);
    // Tested before the redraw and with the same origin, so the rectangle meets the entries where
    // they were last painted. The redraw then shows the flipped flags.
    RuleList_Paint(x1 - g_view.scroll_x, y1, hit[0], hit[1], hit[2], hit[3]);
    RuleList_Redraw(x1, y1, x2, y2);
}

void RuleList_SelectAll() { set_all(1); }
void RuleList_ClearAll() { set_all(0); }
void RuleList_InvertAll() { set_all(-1); }

void RuleList_NotAllowedMessage(const char* name)
{
    Init_Message();
    Fill_Message("Rot dargestellte Listenelemente");
    Fill_Message("sind im aktuellen Nachweis");
    Fill_Message(Trim_Blanks(name ? name : ""));
    Fill_Message("nicht erlaubt!");
    Draw_Message();
}
