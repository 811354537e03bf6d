// Dialog engine: opening (sheet, register strip, page areas, buttons), the
// cycle loop (status line, page change, page build, one result, dispatch) and
// closing, on a stack of at most 10 levels.
#include "forms/dialog.h"

#include "base/textbox.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"
#include "forms/rowtable.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One open dialog. Every level lives in the fixed array g_levels, so the addresses of dx and dy,
// handed to the sheet and to the hover areas, stay valid while nested dialogs open above it.
struct Level {
    DialogDescriptor* d = nullptr;
    DialogPage* pages = nullptr;
    int n = 0;
    int requested = 0, shown = 0;
    bool strip = false;  // register dialog with more than one page
    std::vector<DialogPageHandles> h;
    int reg = -1;
    int default_button = -1;
    // Screen positions computed at opening need dx and dy added once the sheet has been dragged,
    // as the status line does.
    int dx = 0, dy = 0;                  // bound to the sheet's displacement
    int moved_dx = 0, moved_dy = 0;      // part of it already added to the centre
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int strip_left = 0, strip_bottom = 0, tab_width = 0;
    int hx = 0, okx = 0;                 // status line between help and confirm
};

// Levels 1 to g_depth are open, level k standing at index k - 1; the last one is the dialog that
// receives events.
Level g_levels[MAX_DIALOG_LEVELS];
int g_depth = 0;
bool g_centre_set = false;
// The centre is shared by all levels and outlives them, so the next dialog opens around the spot
// to which the last one was dragged.
int g_cx = 0, g_cy = 0;
int g_origin_x = 0, g_origin_y = 0;
int g_cancel = 0, g_confirm = 0, g_rebuild = 0;
int g_mouse_default = 1;

Level* top() { return g_depth > 0 ? &g_levels[g_depth - 1] : nullptr; }

// State -2 means the page does not exist for this run and gets no tab; state 0 is a page that has
// a tab but cannot be chosen.
bool present(const DialogPage& p) { return p.state != -2; }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would give 2 and -2.
int round_half_away(double v) { return static_cast<int>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5)); }

// The -1 values mean "not given": the page area then fills the whole page rectangle, the rows
// reach to its right edge, and no scroll position is restored.
void init_page(DialogPage& p)
{
    p = DialogPage();
    p.state = 1;
    p.tab_colour = -9;
    p.disabled_tab_colour = -6;
    p.area_x = p.area_y = p.area_width = p.area_height = -1;
    p.scroll_x = p.scroll_y = -1;
    p.row_width = -1;
    p.row_x = 30;
    p.row_y = 10;
}

// The tab texts of one present page (v = its place among the present pages).
void draw_tab(const Level& L, const DialogPage& p, int v, int colour)
{
    // Tabs are tab_width wide with one pixel between them. With a width of 139 the third present
    // page (v = 2) starts its text at strip_left + 8 + 280.
    int x = L.strip_left + 8 + v * (L.tab_width + 1);
    auto text = [&](int y, const char* s, int font) {
        // Colour 0 selects the normal text drawing; any other value is looked up as a colour,
        // which is how disabled tabs are overdrawn.
        if (colour == 0) {
            Draw_Funny_Text_to_PS(x, y, s, font, 2);
        } else {
            pxSFnt(font);
            pxFgc(GetKBZColor(colour));
            pxText(x, y, s, static_cast<int>(std::strlen(s)));
        }
    };
    if (!p.tab_line1[0]) {
        text(L.strip_bottom - 10, p.tab_line2, 0x1000);
    } else {
        text(L.strip_bottom - 18, p.tab_line1, 0x1002);
        text(L.strip_bottom - 6, p.tab_line2, 0x1000);
    }
}

// Repeats the text of disabled tabs in their own colour. With a register picture no tab texts were
// drawn, so there is nothing to repeat.
void redraw_disabled_tabs(const Level& L)
{
    if (L.d->register_picture[0]) return;
    int v = 0;
    for (int p = 0; p < L.n; ++p) {
        if (!present(L.pages[p])) continue;
        if (L.pages[p].state == 0 && p != L.requested) draw_tab(L, L.pages[p], v, L.pages[p].disabled_tab_colour);
        // Enabled pages are counted too, since v has to match the place at which the tab was laid
        // out.
        ++v;
    }
}

void build_once(Level& L, int p) { Build_Dialog_Page_Once(L.pages[p], L.h[static_cast<size_t>(p)]); }

}  // namespace

// Fills the page area from scratch: the old content is cleared, the callback adds the fields, and
// only then are the rows drawn and the area shown. It runs again after each event, so a build
// callback has to bear being repeated.
void Build_Dialog_Page_Once(DialogPage& page, DialogPageHandles& h)
{
    if (h.area < 0 || !page.build) return;
    Clear_Scroll_Area(h.area);
    Select_Field_Area(h.area);
    page.build(h.area, h.row_table);
    if (h.row_in_use) Draw_Row_Table(h.row_table);
    // A scroll position kept from an earlier run is applied once and then forgotten; otherwise
    // each later rebuild would throw the user back to it.
    if (page.scroll_x > 0 || page.scroll_y > 0) {
        Set_Scroll_Position(h.area, page.scroll_x, page.scroll_y);
        page.scroll_x = page.scroll_y = -1;
    }
    // The cycle switches a page off when another is requested; these calls make it usable again,
    // also when the change was refused.
    Set_Scroll_Area_Activity(h.area, 1);
    Show_Scroll_Area(h.area);
    Change_Activity_PS(h.escape, 1);
}

// Lays the scroll area, its event area and its row table into the rectangle rx1..rx2, ry1..ry2. A
// page without a build callback gets none of them, and the later steps skip it by its missing
// handles.
void Create_Dialog_Page_Area(DialogPage& page, DialogPageHandles& h, int index, int rx1, int ry1, int rx2, int ry2,
                             const int* dx, const int* dy, bool hover)
{
    h.row_in_use = 1;
    if (!page.build) return;
    int x1 = rx1, x2 = rx2, y1 = ry1, y2 = ry2;
    if (page.area_x >= 0) x1 = rx1 + page.area_x;
    // A given width is cut at the page rectangle: with rx1 = 100, rx2 = 400, area_x = 20 and
    // area_width = 500, the area runs from 120 to 400, not to 620.
    if (page.area_width > 0) x2 = std::min(x1 + page.area_width, rx2);
    if (page.area_y >= 0) y1 = ry1 + page.area_y;
    if (page.area_height > 0) y2 = std::min(y1 + page.area_height, ry2);
    int vs = page.vertical_slider ? 1 : 0, hs = page.horizontal_slider ? 1 : 0;
    // The event area leaves out the 17 pixels of each slider. Its result code carries the page
    // index, which Dialog_Page_Event takes out again.
    h.escape = Add_Escape_Area_to_PS(x1, y1, x2 - vs * 17, y2 - hs * 17, 0, DIALOG_PAGE_AREA + index);
    Set_Escape_Area_to_MouseMoveEvent(h.escape, 1);
    h.area = Define_Scroll_Area(x1, y1, x2, y2, hs, vs);
    if (hover) h.hovered = Register_Hover_Area(h.escape, h.area, x1, y1, x2, y2, dx, dy) >= 0;
    // Without a row width the rows end 10 pixels before the right edge or the slider: an area 300
    // wide with a vertical slider gives 300 - 10 - 17 = 273.
    int right = page.row_width >= 1 ? page.row_x + page.row_width : (x2 - x1) - 10 - vs * 17;
    h.row_table = Define_Row_Table(h.area, page.row_y, page.row_x, right, 20, page.row_size, page.row_draw);
}

// Has to read the scroll position before the area is undefined. It is kept in the caller's page,
// so a later run with the same pages array starts where the user left off.
void Release_Dialog_Page_Area(DialogPage& page, DialogPageHandles& h)
{
    if (h.area < 0) return;
    Inquire_Scroll_Fractions(h.area, &page.scroll_x, &page.scroll_y);
    Free_Row_Table(h.area);
    Undefine_Scroll_Area(h.area);
    if (h.hovered) Release_Hover_Area();
    h = DialogPageHandles();
}

// Passes a click in a page area on. The row table is asked first, and the scroll area gets the
// event only if the table is switched off, missing or answers 0. Codes that belong to no page area
// are ignored.
void Dialog_Page_Event(int result, DialogPageHandles* pages, int n)
{
    int k = result - DIALOG_PAGE_AREA;
    if (k < 0 || k >= n) return;
    DialogPageHandles& h = pages[k];
    if (h.area < 0) return;
    if (!(h.row_in_use && h.row_table >= 0 && Handle_Row_Table(h.row_table) != 0)) Edit_Scroll_Area(h.area);
}

namespace {

// Builds a page at most twice: a rebuild requested during the first build, or left over from
// before it, causes the second. A callback that requests a rebuild every time therefore cannot
// loop here.
void build_page(Level& L, int p)
{
    if (p < 0 || p >= L.n) return;
    DialogPageHandles& h = L.h[static_cast<size_t>(p)];
    if (h.area < 0 || h.row_table < 0 || h.escape < 0 || !L.pages[p].build) return;
    build_once(L, p);
    if (Take_Rebuild_Request()) {
        build_once(L, p);
        g_rebuild = 0;  // a request of the second build waits for no third one
    }
}

// Adds only the part of the drag not yet counted, because a vetoed close brings the dialog here
// again. With dx = 30 at a refused confirm and 50 at the next one, the centre moves by 30 and then
// by 20.
void move_centre(Level& L)
{
    g_cx += L.dx - L.moved_dx;
    g_cy += L.dy - L.moved_dy;
    L.moved_dx = L.dx;
    L.moved_dy = L.dy;
}

// The first page to show: the descriptor's page within 0..n - 1, moved to
// the next present page (else the previous one).
int first_page(const Level& L)
{
    // The initial page -1 becomes 0, and page 5 of 4 pages becomes 3. The search below skips
    // absent pages only; a disabled page is replaced later, in the cycle.
    int p = std::min(std::max(L.d->page, 0), L.n - 1);
    for (int q = p; q < L.n; ++q)
        if (present(L.pages[q])) return q;
    for (int q = p; q >= 0; --q)
        if (present(L.pages[q])) return q;
    return 0;
}

// Adds the buttons for the dialog type and notes in default_button the one that the mouse is moved
// to. Types 2 and 4 have no buttons, so there it stays -1. It also fixes hx and okx, between which
// the status text is drawn.
void add_buttons(Level& L)
{
    const DialogDescriptor& d = *L.d;
    int y = L.y2 - 29;
    int cx = round_half_away((L.x1 + L.x2) / 2.0);
    int cancel_x = L.x1 + d.margin_left - 3, ok_x = L.x2 - d.margin_right - 23;
    L.hx = d.status_text ? L.x1 + d.margin_left + 32 : cx - 23;
    L.okx = (d.type >= 1 && d.type <= 4) || d.type == 8 ? cx : ok_x;
    auto cancel = [&] {
        int b = Add_Single_Button_to_PS(cancel_x, y, 1, DIALOG_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
        Set_Comment_to_Button_PS(b, "abbrechen");
        return b;
    };
    auto confirm = [&](int x) {
        int b = Add_Single_Button_to_PS(x, y, 1, DIALOG_CONFIRM, 0, SYMBOLIC_OK_RASTER, 0);
        Set_Comment_to_Button_PS(b, "best\x84tigen");
        return b;
    };
    auto help = [&] {
        if (!d.help_topic[0]) return;
        int b = Add_Help_to_PS(L.hx, y, 1, 0, 0, d.help_topic);
        Set_Comment_to_Button_PS(b, "Hilfe");
    };
    static const char WEITER[] = "Weiter      ";
    switch (d.type) {
    case 1:
        // The single button of type 1 sends the cancel code, so such a dialog returns 0 and
        // commits nothing; the same button in types 3 and 8 confirms.
        L.default_button = Add_Single_Button_to_PS(cx - 50, y, 0, DIALOG_CANCEL, 0, WEITER, 0);
        break;
    case 2:
    case 4:
        break;
    case 3:
        L.default_button = Add_Single_Button_to_PS(cx - 50, y, 0, DIALOG_CONFIRM, 0, WEITER, 0);
        break;
    case 8:
        L.default_button = Add_Single_Button_to_PS(cx - 50, L.y2 - 37, 0, DIALOG_CONFIRM, 0, WEITER, 0);
        break;
    case 5: {
        cancel();
        help();
        L.default_button = confirm(ok_x);
        break;
    }
    case 6:
        L.default_button = confirm(ok_x);
        break;
    case 7:
        L.default_button = cancel();
        help();
        break;
    case 9:
        help();
        L.default_button = confirm(ok_x);
        break;
    // Any other type has all three buttons like type 5, but here cancel is the default instead of
    // confirm.
    default: {
        L.default_button = cancel();
        help();
        confirm(ok_x);
        break;
    }
    }
}

// Register strip, members and the first page.
void add_register(Level& L, int w, int m, int S, int T, int B)
{
    const DialogDescriptor& d = *L.d;
    int sx1 = L.x1 + d.margin_left, sy1 = L.y1 + T + d.margin_top, sx2 = L.x2 - d.margin_right, sy2 = sy1 + S;
    L.strip_left = sx1;
    L.strip_bottom = sy2;
    pxFgc(GetKBZColor(-1));
    pxRect(sx1, sy1, sx2, sy2);
    int shown_pages = 0;
    for (int p = 0; p < L.n; ++p) shown_pages += present(L.pages[p]);
    if (shown_pages < 1) shown_pages = 1;
    // Shares the strip among the present pages, less one pixel per gap: w = 401, m = 10 and 3
    // pages give (421 - 2) / 3 = 139.
    L.tab_width = d.tab_width > 0 ? d.tab_width : (w + 2 * m - (shown_pages - 1)) / shown_pages;
    if (d.register_picture[0]) {
        pxDrawTransparentDIB(d.register_picture, sx1, sy1, sx2, sy2, 201, -1, 192, 192, 192);
    } else {
        int v = 0;
        for (int p = 0; p < L.n; ++p)
            if (present(L.pages[p])) draw_tab(L, L.pages[p], v++, 0);
    }
    L.reg = Add_Register_to_PS(sx1, sy1, sx2, L.y2 - d.margin_bottom - B, sy2);
    int v = 0;
    for (int p = 0; p < L.n; ++p) {
        DialogPageHandles& h = L.h[static_cast<size_t>(p)];
        if (!present(L.pages[p])) {
            // An absent page still gets a member, empty and inactive at the right edge, so that
            // handles and result codes keep counting by page index.
            h.member = Add_Member_to_Register(L.reg, sx2, sx2, DIALOG_PAGE_MEMBER + p, 0);
            continue;
        }
        int a = sx1 + v * (L.tab_width + 1), b = sx1 + v + (v + 1) * L.tab_width;
        // The last tab takes up the remainder of the division. In a strip 421 pixels wide with
        // tabs of 139 it ends at offset 420, where its own width would stop it at 419.
        if (v == shown_pages - 1 && d.tab_width < 1) b = sx2;
        h.member = Add_Member_to_Register(L.reg, a, b, DIALOG_PAGE_MEMBER + p, 1);
        ++v;
    }
}

void add_page_areas(Level& L, int m, int S, int T, int B)
{
    const DialogDescriptor& d = *L.d;
    if (!present(L.pages[0])) return;  // a first page absent: no page areas at all
    int rx1 = L.x1 + d.margin_left + m, rx2 = L.x2 - d.margin_right - m;
    int ry1 = L.y1 + T + d.margin_top + S + m, ry2 = L.y2 - d.margin_bottom - B - m;
    for (int p = 0; p < L.n; ++p) {
        DialogPageHandles& h = L.h[static_cast<size_t>(p)];
        h.row_in_use = 1;
        if (!present(L.pages[p])) continue;
        // The hover areas receive pointers to the displacement, not its present value, since the
        // sheet can be dragged later. Types 1 and 3 go without hover.
        Create_Dialog_Page_Area(L.pages[p], h, p, rx1, ry1, rx2, ry2, &L.dx, &L.dy, d.type != 1 && d.type != 3);
    }
}

// Runs one dialog from opening to closing and returns 1 for confirmed, 0 for cancelled or not
// opened. Callbacks may open further dialogs, which run through this function on the next level
// before control comes back.
int open_and_run(DialogDescriptor* d, int n, DialogPage* pages, bool register_dialog)
{
    Hover_Idle_Callback();
    if (!g_centre_set) {
        g_cx = NPIXEL_X / 2;
        g_cy = NPIXEL_Y / 2;
        g_centre_set = true;
    }
    if (!Push_Dialog_Level(d, pages, n)) return 0;
    Level& L = *top();
    L.strip = register_dialog && n > 1;
    int buffer = pxBuff(-1);
    int type = d->type;
    // T is the height kept for the title and B that for the button row. Types 4 and 8 fill the
    // screen without a frame and need no title.
    int T = 33, B = 27;
    if (type == 2 || type == 4 || type == 8) B = 0;
    if (type == 4 || type == 8) T = 0;
    int m = L.strip ? 10 : 0;
    int S = L.strip ? (d->register_height < 1 ? 30 : d->register_height) : 0;
    // The sheet height needs the strip and the gap m both above and below the page; this holds the
    // strip with the upper gap, and the lower one is added as m.
    int S_below = L.strip ? S + 10 : 0;
    int elements = register_dialog ? d->extra_elements + 100 + 5 * n : d->extra_elements + 105;
    int w = 0;
    if (type == 4 || type == 8) {
        Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
        if (type == 8) {
            KBZSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
            pxBgc(MENUE_CI);
            pxCls();
        }
        L.x1 = 0;
        L.y1 = 0;
        L.x2 = NPIXEL_X - 1;
        L.y2 = NPIXEL_Y - 1;
        w = L.x2 - L.x1 + 1 - d->margin_left - d->margin_right - 2 * m;
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(L.x1, L.y1, L.x2, L.y2, 0, 0, "", elements, 1);
    } else {
        int uw = NPIXEL_X - 2 * m - d->margin_left - d->margin_right - 15;
        int uh = NPIXEL_Y - 2 * m - S - T - d->margin_top - d->margin_bottom - B - 30;
        // Content larger than the screen allows is cut to fit. The reduced width is also the one
        // from which the tabs are computed.
        w = std::min(d->content_width, uw);
        int h = std::min(d->content_height, uh);
        int W = d->margin_left + w + 2 * m + d->margin_right;
        // Example with content 200 by 150, margins of 8, a strip of 30 and a type with title and
        // buttons: W = 8 + 200 + 20 + 8 = 236 and H = 150 + 40 + 10 + 33 + 8 + 8 + 27 = 276.
        int H = h + S_below + m + T + d->margin_top + d->margin_bottom + B;
        L.x1 = g_cx - W / 2;
        L.x2 = L.x1 + W - 1;
        L.y1 = g_cy - H / 2;
        L.y2 = L.y1 + H - 1;
        // May change the corners, so everything placed relative to the sheet has to come after it.
        Check_Prop_Sheet_Frames(&L.x1, &L.y1, &L.x2, &L.y2);
        Define_Prop_Sheet(L.x1, L.y1, L.x2, L.y2, 1, 0, d->title, elements, 1);
    }
    // The window's close box cancels; an empty script does the same.
    Set_Windows_Break_Button(DIALOG_CANCEL);
    g_origin_x = L.x1;
    g_origin_y = L.y1;
    L.shown = L.requested = 0;
    if (L.strip) {
        add_register(L, w, m, S, T, B);
        L.shown = L.requested = first_page(L);
        if (type != 4 && type != 8) Set_Selected_Register_Member(L.reg, L.h[static_cast<size_t>(L.shown)].member);
    }
    add_page_areas(L, m, S, T, B);
    add_buttons(L);
    if (d->sheet_built) d->sheet_built(L.x1, L.y1, L.x2, L.y2);
    // Called once the row tables exist, so that the callback can use the handle, but before the
    // first page build.
    for (int p = 0; p < (register_dialog ? n : 1); ++p)
        if (pages[p].rows_ready) pages[p].rows_ready(L.h[static_cast<size_t>(p)].row_table);
    if (g_mouse_default && L.default_button >= 0) Move_Mouse_Cursor_to_Button_of_PS(L.default_button, 0, 0);
    Activate_Prop_Sheet();
    pxBuff(buffer);
    Prop_Sheet_Displacement(&L.dx, &L.dy);

    int result = -1;
    bool reenter = true;
    // The shown page of the first cycle is built although nothing changed.
    L.shown = -1;
    while (result < 0) {
        if (reenter) {
            // Requests are dropped on entry and after a veto. If a vetoed one stayed set, the next
            // event of any kind would try to close the dialog again.
            g_cancel = g_confirm = 0;
            reenter = false;
        }
        if (d->status_text) {
            char text[DIALOG_STATUS_SIZE] = {};
            d->status_text(text);
            text[DIALOG_STATUS_SIZE - 1] = '\0';
            Draw_Text_Box(L.hx + 30 + L.dx, L.y2 - 26 + L.dy, L.okx - 20 + L.dx, L.y2 - 9 + L.dy, text, 209, 1, 0x1000,
                          BLACK_CI, BUTTON_CI);
        }
        if (L.default_button >= 0) Change_Activity_PS(L.default_button, 1);
        buffer = pxBuff(-1);
        // The callback hears the page as requested; a veto or a disabled page further down can
        // still lead to another page being built.
        if (d->page_requested) d->page_requested(L.requested);
        if (L.shown >= 0 && L.requested != L.shown) {
            DialogPageHandles& h = L.h[static_cast<size_t>(L.shown)];
            if (h.area >= 0 && h.escape >= 0 && h.row_table >= 0) {
                // The old page is switched off before the veto is asked. If the change is refused,
                // it becomes the requested page again and build_page switches it back on.
                Set_Scroll_Area_Activity(h.area, 0);
                Change_Activity_PS(h.escape, 0);
            }
            if (d->page_leave_veto && d->page_leave_veto(L.shown, L.requested)) L.requested = L.shown;
        }
        if (L.strip) {
            // A disabled page cannot be shown: the choice falls back to the page shown so far if
            // that is enabled, else to the first enabled one. With states 0, 1, 1 and page 0
            // requested in the first cycle, page 1 is shown.
            if (L.pages[L.requested].state == 0) {
                if (L.shown >= 0 && L.shown != L.requested && L.pages[L.shown].state != 0) {
                    L.requested = L.shown;
                } else {
                    for (int p = 0; p < n; ++p)
                        if (L.pages[p].state != 0 && present(L.pages[p])) {
                            L.requested = p;
                            break;
                        }
                }
                Set_Selected_Register_Member(L.reg, L.h[static_cast<size_t>(L.requested)].member);
            }
            redraw_disabled_tabs(L);
        }
        build_page(L, L.requested);
        L.shown = L.requested;
        pxBuff(buffer);
        int r;
        // A preset result stands in for one user event and is used up by it. With the confirm code
        // the dialog closes without input, unless a veto or a validation keeps it open.
        if (d->preset_result >= 0) {
            r = d->preset_result;
            d->preset_result = -1;
        } else {
            r = Edit_Prop_Sheet();
        }
        if (r == -1) r = DIALOG_CANCEL;  // no break button: the window was closed
        // Updated before any callback for this event runs, so Inquire_Dialog_Origin gives them the
        // dragged position.
        g_origin_x = L.x1 + L.dx;
        g_origin_y = L.y1 + L.dy;
        bool handled = true;
        if (r != DIALOG_CANCEL && r != DIALOG_CONFIRM) {
            handled = false;
            if (d->button_pressed) {
                Activate_Call_Allways_Function(0);
                handled = d->button_pressed(r) != 0;
                Resume_Hover_Callback(1);
            }
            if (!handled) {
                if (L.strip && r >= DIALOG_PAGE_MEMBER && r < DIALOG_PAGE_MEMBER + n) {
                    // Only notes the wish; the next cycle asks the veto, checks the state and
                    // builds the page.
                    L.requested = r - DIALOG_PAGE_MEMBER;
                } else {
                    Dialog_Page_Event(r, L.h.data(), n);
                }
            }
            // A request made by a callback replaces the event's own code, even if the callback
            // reported it as handled. Cancel wins when both are set.
            if (g_cancel) r = DIALOG_CANCEL;
            else if (g_confirm) r = DIALOG_CONFIRM;
        }
        if (r == DIALOG_CANCEL) {
            move_centre(L);
            if (d->cancel_veto && d->cancel_veto()) reenter = true;
            else result = 0;
        } else if (r == DIALOG_CONFIRM) {
            move_centre(L);
            // Field values are committed before the pages validate and before confirm_veto is
            // asked, so they stay written when the confirm is refused. A non-zero validation
            // answer keeps confirm_veto from being called.
            if (Commit_Dialog_Level(g_depth) || (d->confirm_veto && d->confirm_veto())) reenter = true;
            else result = 1;
        }
    }

    // Bindings and page areas go first, while the sheet they stand on still exists. The level is
    // removed last, so the closing callback can still query this dialog.
    Close_Level_Bindings(g_depth);
    for (int p = 0; p < n; ++p) Release_Dialog_Page_Area(pages[p], L.h[static_cast<size_t>(p)]);
    if (d->closing) d->closing();
    // Remembered in the descriptor, so a register dialog run again with it opens on the page last
    // shown.
    d->page = L.shown;
    Undefine_Prop_Sheet();
    L.h.clear();
    --g_depth;
    // The flags are shared by all levels; cleared here, a request made in a nested dialog does not
    // close the one below as well.
    g_cancel = g_confirm = 0;
    return result;
}

}  // namespace

DialogDescriptor* Init_Dialog_Descriptor(DialogDescriptor* d)
{
    if (!d) return d;
    *d = DialogDescriptor();
    d->extra_elements = 40;
    d->content_height = 150;
    d->content_width = 200;
    d->margin_top = d->margin_bottom = d->margin_left = d->margin_right = 8;
    d->page = -1;
    // Values of 0 and above would count as an event, so "no preset" has to be negative.
    d->preset_result = -1;
    return d;
}

void Init_Dialog_Pages(int n, DialogPage* pages)
{
    if (!pages) return;
    for (int i = 0; i < n; ++i) init_page(pages[i]);
}

int Run_Dialog(DialogDescriptor* d, DialogPage* pages)
{
    if (!d || !pages) return 0;
    return open_and_run(d, 1, pages, false);
}

int Run_Register_Dialog(DialogDescriptor* d, int n, DialogPage* pages)
{
    if (!d || !pages || n < 1) return 0;
    return open_and_run(d, n, pages, true);
}

// Opens a level with empty page handles but creates no sheet. When the stack is full it shows a
// message and returns false, which open_and_run passes on as 0, the same as cancelled.
bool Push_Dialog_Level(DialogDescriptor* d, DialogPage* pages, int n)
{
    if (g_depth >= MAX_DIALOG_LEVELS) {
        // The literal is split because a hex escape takes in all following hex digits: the c of
        // "chstens" would otherwise become part of \x94.
        Print_Fehler("Zu viele geschachtelte Dialoge (h\x94" "chstens %d)", MAX_DIALOG_LEVELS);
        return false;
    }
    Level& L = g_levels[g_depth++];
    L = Level();
    L.d = d;
    L.pages = pages;
    L.n = n;
    L.h.assign(static_cast<size_t>(std::max(n, 1)), DialogPageHandles());
    return true;
}

// Counterpart of Push_Dialog_Level for a level without a sheet: it closes the bindings and drops
// the handles, but does not undefine any page areas.
void Pop_Dialog_Level()
{
    if (g_depth <= 0) return;
    Close_Level_Bindings(g_depth);
    g_levels[g_depth - 1].h.clear();
    --g_depth;
}

// The pointer leads into the level's own vector and must not be kept after that level closes.
DialogPageHandles* Dialog_Page_Handles(int page)
{
    Level* L = top();
    if (!L || page < 0 || page >= static_cast<int>(L->h.size())) return nullptr;
    return &L->h[static_cast<size_t>(page)];
}

int Dialog_Depth() { return g_depth; }

void Set_Dialog_Current_Page(int page)
{
    if (Level* L = top()) L->requested = page;
}

// Gives the requested page, which can differ from the one on screen until the next cycle has built
// it.
int Get_Current_Page()
{
    Level* L = top();
    return L ? L->requested : 0;
}

// Moves the tab at once and takes it back if page_leave_veto refuses. The cycle asks the veto
// again before it builds the page, so one change can call it twice.
void Select_Dialog_Page(int page)
{
    Level* L = top();
    if (!L || page < 0 || page >= L->n || page == L->requested) return;
    int old = L->requested;
    L->requested = page;
    if (L->reg >= 0) Set_Selected_Register_Member(L->reg, L->h[static_cast<size_t>(page)].member);
    if (L->d && L->d->page_leave_veto && L->d->page_leave_veto(old, page)) {
        L->requested = old;
        if (L->reg >= 0) Set_Selected_Register_Member(L->reg, L->h[static_cast<size_t>(old)].member);
    }
}

// Writes into the caller's pages array. A page set to 0 is redrawn as disabled, or left if it is
// the requested one, in the next cycle of a register strip.
void Set_Page_State(int page, int state)
{
    Level* L = top();
    if (L && page >= 0 && page < L->n) L->pages[page].state = state;
}

// Without an open dialog, or for an index out of range, the answer is the same as for an absent
// page.
int Get_Page_State(int page)
{
    Level* L = top();
    return L && page >= 0 && page < L->n ? L->pages[page].state : -2;
}

// With flag 0 the page's row table is neither drawn nor offered events, which then go straight to
// the scroll area.
void Set_Page_Row_Table_Flag(int page, int flag)
{
    if (DialogPageHandles* h = Dialog_Page_Handles(page)) h->row_in_use = flag;
}

void Inquire_Dialog_Origin(int* x, int* y)
{
    if (x) *x = g_origin_x;
    if (y) *y = g_origin_y;
}

void Request_Dialog_Cancel() { g_cancel = 1; }
void Request_Dialog_Confirm() { g_confirm = 1; }
void Request_Page_Rebuild() { g_rebuild = 1; }

// Reading clears the request, so each one is answered once.
int Take_Rebuild_Request()
{
    int r = g_rebuild;
    g_rebuild = 0;
    return r;
}

int Cancel_Requested() { return g_cancel; }
int Confirm_Requested() { return g_confirm; }

void Clear_Dialog_Requests() { g_cancel = g_confirm = 0; }

void Set_Mouse_To_Default_Button(int flag) { g_mouse_default = flag; }
void Mouse_To_Default_Button_On() { g_mouse_default = 1; }
void Mouse_To_Default_Button_Off() { g_mouse_default = 0; }

// Commits the level's bindings, then asks every page with a validate callback, shown or not, and
// stops at the first non-zero answer. Zero means the dialog may close.
int Commit_Dialog_Level(int level)
{
    Commit_Level_Bindings(level, Binding_Release_Flag() != 0);
    if (level < 1 || level > g_depth) return 0;
    Level& L = g_levels[level - 1];
    for (int p = 0; p < L.n; ++p) {
        if (!L.pages[p].validate) continue;
        if (int answer = L.pages[p].validate(L.h[static_cast<size_t>(p)].row_table)) return answer;
    }
    return 0;
}

// Validates all open dialogs from the top down without closing them. Only the top level's bindings
// are committed here, and the release flag is 0 while the callbacks run. It is set to 1
// afterwards, whatever it was before.
int Validate_Open_Dialogs()
{
    Set_Binding_Release_Flag(0);
    Commit_Level_Bindings(g_depth, false);
    int answer = 0;
    for (int level = g_depth; level >= 1 && !answer; --level) {
        Level& L = g_levels[level - 1];
        for (int p = 0; p < L.n && !answer; ++p)
            if (L.pages[p].validate) answer = L.pages[p].validate(L.h[static_cast<size_t>(p)].row_table);
    }
    Set_Binding_Release_Flag(1);
    return answer;
}

// Sets the screen's middle on first use, as opening a dialog does, so the answer is valid before
// any dialog has run.
void Inquire_Dialog_Centre(int* x, int* y)
{
    if (!g_centre_set) {
        g_cx = NPIXEL_X / 2;
        g_cy = NPIXEL_Y / 2;
        g_centre_set = true;
    }
    if (x) *x = g_cx;
    if (y) *y = g_cy;
}

// Forgets all levels and returns the module to its starting state. Closing callbacks are not
// called, and sheets and page areas are not undefined here.
void Reset_Dialogs()
{
    while (g_depth > 0) g_levels[--g_depth] = Level();
    g_centre_set = false;
    g_origin_x = g_origin_y = 0;
    g_cancel = g_confirm = g_rebuild = 0;
    g_mouse_default = 1;
    Reset_Dialog_Bindings();
}
