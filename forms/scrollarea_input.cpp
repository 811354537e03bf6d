// Input handling of scroll areas: one pass of Edit_Scroll_Area (hover wait,
// short keys, one click on an item), the field editors with their chaining
// and scrolling into view, and the tooltip.
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "forms/listpopup.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the user's side of a scroll area. Edit_Scroll_Area makes one pass: while the left button is
// up it waits in hover, then either stores the value of a short key or tries the click on the
// items in list order. A hit on a field opens its editor, and edit_fields goes on to the following
// fields as long as the editors answer nonzero. The functions share the mouse state in M_XPOS,
// M_YPOS, M_LEFT and M_SCROLL, which GetKBZMessage brings up to date, and the record below, which
// remembers whether a tooltip covers the screen. A pass returns 1 when the caller should look at
// its values again.
struct Tooltip {
    bool shown = false;
    int generation = -1;
    int white = 0, black = 0;
} g_tip;

int even_up(int v) { return v + (v & 1); }

// The three short keys: the binding of the key when its switch is on.
struct KeyBinding {
    int value;
    int* target;
};

// Fills the binding only when it returns true. True means that the key's switch is on; the target
// may still be null, so the caller has to test it before storing.
bool short_key(const ScrollArea& a, int key, KeyBinding* binding)
{
    const ScrollShortKeys& k = Scroll_Short_Keys();
    if (k.brk && key == 27) {
        *binding = {a.esc_value, a.esc_target};
        return true;
    }
    if (k.ok && key == 13) {
        *binding = {a.enter_value, a.enter_target};
        return true;
    }
    if (k.help && key == 315) {
        *binding = {a.f1_value, a.f1_target};
        return true;
    }
    return false;
}

bool short_key_pending(const ScrollArea& a)
{
    KeyBinding b;
    // hitkey only looks at the key and leaves it queued, so Edit_Scroll_Area still finds it after
    // the wait; -1 means no key.
    int key = hitkey();
    return key != -1 && short_key(a, key, &b);
}

// All four edges count as inside, and the corners must come in rising order.
bool inside(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

// The end conditions of the hover wait.
bool hover_ends(const ScrollArea& a, int wx1, int wy1, int wx2, int wy2)
{
    // A key or the right button ends the wait only if the area asks for it, or if the key is a
    // short key that is switched on; other keys are left queued and the wait goes on.
    return !inside(M_XPOS, M_YPOS, wx1, wy1, wx2, wy2) || M_LEFT || M_SCROLL || getkeymask() == 1 ||
           (a.wait_key && hitkey() != -1) || (a.wait_right && M_RIGHT) || short_key_pending(a);
}

// A button's image of the column (0 disabled, 1 normal, 2 hovered, 3
// pressed) drawn inside the window.
void button_image(const ScrollAreaItem& it, int column, int x, int y, int X1, int Y1, int X2, int Y2)
{
    int w = it.x2 - it.x1, h = it.y2 - it.y1;
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    // This drawing happens outside a redraw, so the window's view must be set here; otherwise a
    // half-scrolled button would paint over what lies around the area.
    pxView(X1, Y1, X2, Y2);
    int r, g, b;
    pxQCR(it.aux_b, &r, &g, &b);
    // The columns lie side by side, each as wide as the button: column 2 of an 80 pixel button
    // covers 160 to 239.
    pxDrawPartialTransparentDIB(it.text.c_str(), column * w, it.aux_a, column * w + w - 1, it.aux_a + h - 1, x, y,
                                x + w - 1, y + h - 1, 201, -1, r, g, b);
    pxView(vx0, vy0, vx1, vy1);
}

void redraw(ScrollArea& a, int ox, int oy, int X1, int Y1, int X2, int Y2)
{
    // Same condition as in the redraw callback: values may change in an area that is not active,
    // but nothing is painted.
    if (a.active == 1) Draw_Scroll_Area(ox, oy, X1, Y1, X2, Y2, &a);
}

void hover(ScrollArea& a)
{
    int X1, Y1, X2, Y2, ox = 0, oy = 0;
    Scroll_Window(a, &X1, &Y1, &X2, &Y2);
    Inquire_Scrollable_Area_PS(a.handle, &ox, &oy);
    int msg[KBZ_MESSAGE_WORDS];
    InitKBZMessage(msg);
    int mask = 0x84022;
    if (Scroll_Short_Keys().any() || a.wait_key) mask |= 0x10000;
    if (a.wait_right) mask |= 0x8;
    if (a.stop) {
        mask |= 0x40000000;
        msg[6] = 100;
    }
    int wx1 = X1, wy1 = Y1, wx2 = X2, wy2 = Y2;
    // A hover rectangle is given in content positions and replaces the window as the area to stay
    // in: hx1 50 with X1 200 and origin 30 becomes 220.
    if (a.hover_set) {
        wx1 = a.hx1 + X1 - ox;
        wy1 = a.hy1 + Y1 - oy;
        wx2 = a.hx2 + X1 - ox;
        wy2 = a.hy2 + Y1 - oy;
    }
    for (;;) {
        if (a.stop && *a.stop) return;
        GetKBZMessage(mask, msg);
        if (hover_ends(a, wx1, wy1, wx2, wy2)) return;
        for (auto& p : a.items) {
            ScrollAreaItem& it = *p;
            // Only enabled buttons and regions with a cursor or a text react to the mouse; the
            // others have nothing to show.
            bool is_button = it.type == SCROLL_BUTTON && it.enabled();
            bool is_region = it.type == SCROLL_CHOICE_REGION && (it.aux_a || it.has_text);
            if (!is_button && !is_region) continue;
            int x1 = X1 + it.x1 - ox, y1 = Y1 + it.y1 - oy, x2 = X1 + it.x2 - ox, y2 = Y1 + it.y2 - oy;
            if (!inside(M_XPOS, M_YPOS, x1, y1, x2, y2)) continue;
            // A button keeps its cursor number in the colour word, a region in aux_a; 0 leaves the
            // cursor alone.
            int cursor = is_button ? it.colour : it.aux_a;
            const char* tip = is_button ? (it.has_text2 ? it.text2.c_str() : nullptr) : it.str();
            if (is_button) button_image(it, 2, x1, y1, X1, Y1, X2, Y2);
            if (cursor) setMouseCursor(cursor);
            if (tip) Show_Tooltip(tip, 1);
            // Stays with this item until the mouse leaves it, the wait ends or the stop flag is
            // set; what was switched on above is then undone.
            while (!hover_ends(a, wx1, wy1, wx2, wy2) && inside(M_XPOS, M_YPOS, x1, y1, x2, y2) &&
                   !(a.stop && *a.stop))
                GetKBZMessage(mask, msg);
            // The tooltip must go first: the screen saved under it may hold part of the hovered
            // button, and restoring that after the normal image would bring those pixels back.
            Show_Tooltip(nullptr, 0);
            if (is_button) button_image(it, 1, x1, y1, X1, Y1, X2, Y2);
            if (cursor) setMouseCursor(0);
            if (M_SCROLL || getkeymask() == 1) return;
        }
    }
}

// ---- Field editing ------------------------------------------------------------------

bool is_field(const ScrollAreaItem& it)
{
    // These are the types that chaining can move on to; a multi-line box is edited only by a click
    // on it.
    return it.type == SCROLL_NUMBER || it.type == SCROLL_TEXT_FIELD || it.type == SCROLL_STRING_LIST ||
           it.type == SCROLL_PICTURE_LIST;
}

// Steps 1 and 3 to 5 of a field's editing: the editor's go-on answer.
int edit_field(ScrollAreaItem& it, int x, int y, int Y1, int Y2)
{
    int go_on = 0;
    char edit[512];
    switch (it.type) {
    case SCROLL_PICTURE_LIST:
        go_on = Pick_From_Picture_List(Y1, Y2, x, y, it);
        break;
    case SCROLL_STRING_LIST:
        go_on = Pick_From_String_List(x, y, it);
        break;
    case SCROLL_NUMBER: {
        // The editor works on a copy. Without a bound number it starts from 0 and the result is
        // dropped.
        double value = it.number ? *it.number : 0.0;
        go_on = Short_Edit_Float(x - 8, y - 14, it.str(), &value);
        if (it.number) *it.number = value;
        break;
    }
    case SCROLL_TEXT_FIELD: {
        // The bound buffer held max length characters when added: the edit
        // never gives back more.
        int max = std::max(0, it.aux_a);
        // Takes at most max characters and at most 511, so the copy and its closing zero fit into
        // edit even if the caller's buffer has no zero within max.
        size_t n = std::min<size_t>(strnlen(it.buffer, static_cast<size_t>(max)), sizeof edit - 1);
        std::memcpy(edit, it.buffer, n);
        edit[n] = '\0';
        // Needed when fewer characters are visible than may be typed, as with 10 shown of 40.
        if (it.y2 < max) Set_Short_Edit_Text_Scrollmode(max);
        go_on = Short_Edit_Text(x - 8, y - 14, edit, it.y2, 0);
        // Up to max characters and a zero are written back, so the caller's buffer needs max + 1
        // bytes.
        n = std::min<size_t>(strnlen(edit, sizeof edit), static_cast<size_t>(max));
        std::memcpy(it.buffer, edit, n);
        it.buffer[n] = '\0';
        break;
    }
    default:
        break;
    }
    // The callbacks run after the new value is stored, and also when the edit changed nothing. A
    // number is passed by pointer, an int by value.
    if (it.type == SCROLL_NUMBER && it.on_number && it.number) it.on_number(it.number);
    if ((it.type == SCROLL_STRING_LIST || it.type == SCROLL_PICTURE_LIST) && it.on_int && it.value)
        it.on_int(*it.value);
    // Puts the recorded mouse position on the field just edited, 8 pixels above its baseline,
    // whatever the editor left there.
    M_XPOS = x;
    M_YPOS = y - 8;
    return go_on;
}

// The origin that shows a chained field, at least 0.
void scroll_into_view(ScrollArea& a, const ScrollAreaItem& it, int* ox, int* oy, int X1, int Y1, int X2, int Y2)
{
    int fw = 0;
    switch (it.type) {
    case SCROLL_NUMBER:
        fw = even_up(Scroll_Field_Width(it)) + 2;
        break;
    case SCROLL_PICTURE_LIST:
        fw = it.x2 + 20;
        break;
    default:
        fw = Scroll_Field_Width(it);
        break;
    }
    // Keeps the origin when the field starts at least 9 pixels from the left edge; otherwise moves
    // it so that exactly 9 remain: x1 30 at origin 25 gives 21.
    int nx = it.x1 - *ox < 9 ? it.x1 - 9 : *ox;
    // Then the right side, which wins if both do not fit. With X1 100, X2 300, x1 250, fw 60 and
    // origin 0 the end is at 415, so nx becomes 116 and the end falls on 299, just inside.
    if (X1 + it.x1 - nx + fw + 5 >= X2) nx = it.x1 + X1 + 6 + fw - X2;
    int ny = it.y1 - *oy < 13 ? it.y1 - 13 : *oy;
    // The same for the height, counted from the baseline: Y1 100, Y2 200 and y1 150 at origin 0
    // give 55, which puts the frame's lower part at 199.
    if (Y1 + it.y1 - ny + 4 >= Y2) ny = it.y1 + Y1 + 5 - Y2;
    nx = std::max(0, nx);
    ny = std::max(0, ny);
    if (nx == *ox && ny == *oy) return;
    // The stored origin, the sheet area's origin and the caller's ox and oy must change together,
    // or the next redraw and editor would use different places.
    a.ox = nx;
    a.oy = ny;
    Set_Scrollable_Area_PS(a.handle, nx, ny);
    // A slider works only while the content is larger than the window; a slider of 0 means there
    // is none.
    if (a.vslider) Change_Activity_PS(a.vslider, a.y2 - a.y1 < a.content_h ? 1 : -1);
    if (a.hslider) Change_Activity_PS(a.hslider, a.x2 - a.x1 < a.content_w ? 1 : -1);
    *ox = nx;
    *oy = ny;
}

int edit_fields(ScrollArea& a, size_t first, int ox, int oy, int X1, int Y1, int X2, int Y2)
{
    ScrollAreaItem& it = *a.items[first];
    // The press that opened the field must be over and the queued keys gone before the editor
    // starts, or it would take them as its own input.
    Scroll_Wait_Release();
    while (hitkey() != -1) getkey();
    int go_on = edit_field(it, X1 + it.x1 - ox, Y1 + it.y1 - oy, Y1, Y2);
    // Chaining follows the list order from the clicked field, skips disabled fields and does not
    // wrap around; an answer of 0 or the end of the list stops it.
    for (size_t i = first + 1; go_on && i < a.items.size(); ++i) {
        ScrollAreaItem& next = *a.items[i];
        if (!is_field(next) || !next.enabled()) continue;
        scroll_into_view(a, next, &ox, &oy, X1, Y1, X2, Y2);
        // The area has to be painted at the new origin before the editor opens on top of it.
        redraw(a, ox, oy, X1, Y1, X2, Y2);
        go_on = edit_field(next, X1 + next.x1 - ox, Y1 + next.y1 - oy, Y1, Y2);
    }
    redraw(a, ox, oy, X1, Y1, X2, Y2);
    return 1;
}

// MISS lets the next item try the click, CLICKED asks for a redraw, FIELD starts field editing and
// BOX the multi-line editor.
enum Hit { MISS, CLICKED, FIELD, BOX };

// What a click at the mouse does to the item; CLICKED items are changed.
Hit click(ScrollAreaItem& it, int x, int y, int ox, int oy, int X1, int Y1, int X2, int Y2)
{
    const int mx = M_XPOS, my = M_YPOS;
    const int xe = X1 + it.x2 - ox, ye = Y1 + it.y2 - oy;
    switch (it.type) {
    case SCROLL_CHECKBOX:
    case SCROLL_RADIO: {
        // With a text, glyph and text both take the click; without one only the glyph does.
        int right = it.text.empty() ? x - 9 : x + Scroll_Text_Width(it.str(), it.font);
        if (!it.enabled() || !inside(mx, my, x - 20, y - 10, right, y + 2)) return MISS;
        // A radio button stores its own aux_a, which turns off the others bound to the same int. A
        // checkbox turns any nonzero value into 0 and 0 into 1. An unbound option still counts as
        // clicked.
        if (it.value) {
            *it.value = it.type == SCROLL_RADIO ? it.aux_a : (*it.value == 0 ? 1 : 0);
            if (it.on_int) it.on_int(*it.value);
        }
        return CLICKED;
    }
    case SCROLL_CHOICE_TEXT:
        if (!inside(mx, my, x - 2, y - 9, x + Scroll_Text_Width(it.str(), it.font) + 2, y + 2)) return MISS;
        if (it.target) *it.target = it.choice;
        return CLICKED;
    case SCROLL_CHOICE_REGION:
        if (!inside(mx, my, x, y, xe, ye)) return MISS;
        if (it.target) *it.target = it.choice;
        return CLICKED;
    case SCROLL_BUTTON:
        if (!it.enabled() || !inside(mx, my, x, y, xe, ye)) return MISS;
        // Shows the pressed column until the button is up. The mouse is not tested again
        // afterwards, so letting go beside the button still counts. The number stored is kept in
        // the font word.
        button_image(it, 3, x, y, X1, Y1, X2, Y2);
        Scroll_Wait_Release();
        button_image(it, 1, x, y, X1, Y1, X2, Y2);
        if (it.value) *it.value = it.font;
        return CLICKED;
    case SCROLL_NUMBER:
    case SCROLL_TEXT_FIELD:
    case SCROLL_STRING_LIST:
        if (!it.enabled() || !inside(mx, my, x - 6, y - 13, x + Scroll_Field_Width(it) + 6, y + 5)) return MISS;
        // A field too close to the window's top or bottom edge does not open: y1 40 at origin 30
        // is 10 pixels down, not more than 11, and gives MISS.
        return it.y1 - oy > 11 && y + 2 < Y2 ? FIELD : MISS;
    case SCROLL_PICTURE_LIST:
        return it.enabled() && inside(mx, my, x, y, x + it.x2 + 20, y + it.y2 + 5) ? FIELD : MISS;
    case SCROLL_MULTILINE:
        return inside(mx, my, x, y, xe, ye) ? BOX : MISS;
    default:
        return MISS;
    }
}

}  // namespace

void Scroll_Window(const ScrollArea& a, int* X1, int* Y1, int* X2, int* Y2)
{
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    *X1 = a.x1 + dx;
    *Y1 = a.y1 + dy;
    *X2 = a.x2 + dx;
    *Y2 = a.y2 + dy;
}

void Scroll_Wait_Release()
{
    // The guard ends the wait after 1000 messages, so M_LEFT can still be set on return; with the
    // button up nothing is read.
    for (int guard = 0; M_LEFT && guard < 1000; ++guard) GetKBZMessage(0x1, nullptr);
}

int Scroll_Field_Width(const ScrollAreaItem& it)
{
    switch (it.type) {
    case SCROLL_NUMBER: {
        // Measures the whole number, while the drawing cuts it to aux_a characters.
        std::string shown = Scroll_Format_Number(it.str(), it.number ? *it.number : 0.0);
        return Scroll_Text_Width(shown.c_str(), it.font);
    }
    case SCROLL_TEXT_FIELD:
        // Estimates each visible character as the width of an X plus one pixel: 10 characters at 7
        // pixels give 80.
        return it.y2 * (Scroll_Text_Width("X", it.font) + 1);
    case SCROLL_STRING_LIST:
        // With the 6 pixels click() adds, the hit area ends at aux_a + 24, the right edge of the
        // drawn field when aux_a is even.
        return it.aux_a + 18;
    default:
        return 0;
    }
}

int Edit_Scroll_Area(int slot)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a || a->handle == SCROLL_RESERVED_HANDLE) return 0;
    // With the button already down there is nothing to wait for, and the press is handled at once.
    if (!M_LEFT) hover(*a);
    if (getkeymask() == 1) return 0;
    if (!M_LEFT) {
        if (!Scroll_Short_Keys().any()) return 0;
        int key = hitkey();
        KeyBinding b;
        // A key without a binding or a target stays queued for the caller; getkey takes it only
        // after its value has been stored.
        if (key == -1 || !short_key(*a, key, &b) || !b.target) return 0;
        *b.target = b.value;
        getkey();
        return 1;
    }
    int X1, Y1, X2, Y2, ox = 0, oy = 0;
    Scroll_Window(*a, &X1, &Y1, &X2, &Y2);
    // A click outside the window is another area's or the caller's: untouched.
    if (!inside(M_XPOS, M_YPOS, X1, Y1, X2, Y2)) return 0;
    // Asked here and not before the wait, since the area may have been scrolled meanwhile.
    Inquire_Scrollable_Area_PS(a->handle, &ox, &oy);
    bool cleared = false;
    // Selected choice texts are cleared before the items are tried: a click on one sets its target
    // again, and a click beside them deselects. cleared remembers this, so that such a click is
    // also painted and reported.
    for (auto& p : a->items) {
        if (p->type == SCROLL_CHOICE_TEXT && p->target && *p->target != 0) {
            *p->target = 0;
            cleared = true;
        }
    }
    // The first item that takes the click ends the search, so of two overlapping items the earlier
    // one gets it although the later one is painted on top.
    for (size_t i = 0; i < a->items.size(); ++i) {
        ScrollAreaItem& it = *a->items[i];
        switch (click(it, X1 + it.x1 - ox, Y1 + it.y1 - oy, ox, oy, X1, Y1, X2, Y2)) {
        case MISS:
            continue;
        case CLICKED:
            // Painted before the wait for the release, so the change shows while the button is
            // still held.
            redraw(*a, ox, oy, X1, Y1, X2, Y2);
            Scroll_Wait_Release();
            return 1;
        case FIELD:
            return edit_fields(*a, i, ox, oy, X1, Y1, X2, Y2);
        case BOX:
            Edit_Multiline_Box(it, X1, Y1, X2, Y2, ox, oy);
            return 0;
        }
    }
    // Nothing was hit; waiting here keeps a held button from being taken as a new click by the
    // next pass.
    Scroll_Wait_Release();
    if (!cleared) return 0;
    redraw(*a, ox, oy, X1, Y1, X2, Y2);
    return 1;
}

void Wait_In_Scroll_Area(int slot)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    // Only the wait: the key or press that ended it is not acted on, and the caller can handle it.
    if (a && a->handle != SCROLL_RESERVED_HANDLE) hover(*a);
}

void Show_Tooltip(const char* text, int show)
{
    // The screen is restored only if a tooltip is up, so hiding twice does nothing the second
    // time.
    if (!show || !text) {
        if (g_tip.shown) Restore_Screen_Rectangle();
        g_tip.shown = false;
        return;
    }
    if (g_tip.generation != Scroll_Generation()) {
        g_tip.white = Nearest_RGB_Color(255, 255, 255);
        g_tip.black = Nearest_RGB_Color(0, 0, 0);
        g_tip.generation = Scroll_Generation();
    }
    // A tooltip over a shown one replaces it.
    if (g_tip.shown) Restore_Screen_Rectangle();
    // The font must be selected before the measuring below and stay until the lines are drawn, so
    // that the box fits them.
    Pop_RFont(0x1000);
    std::vector<std::pair<const char*, int>> lines;
    for (const char* p = text;;) {
        // Splits at line feeds without copying: each pair points into the text and gives a length.
        // A text ending in a line feed gets an empty last line.
        const char* lf = std::strchr(p, '\n');
        int n = lf ? static_cast<int>(lf - p) : static_cast<int>(std::strlen(p));
        lines.emplace_back(p, n);
        if (!lf) break;
        p = lf + 1;
    }
    int wmax = 0;
    for (const auto& l : lines) {
        int s = 0, e = 0;
        pxQTxX(l.first, l.second, &s, &e);
        wmax = std::max(wmax, e - s);
    }
    int h = RFONT_HEIGHT, count = static_cast<int>(lines.size());
    // The box hangs 20 pixels below the mouse and leaves 5 pixels on each side of the widest line;
    // two lines of height 16 make it 37 high.
    int x1 = M_XPOS, x2 = x1 + wmax + 10, y1 = M_YPOS + 20, y2 = y1 + h * count + 5;
    // A box that would reach the last 8 pixels is moved back at its full size: on a screen 1024
    // wide x2 becomes 1015.
    if (x2 >= NPIXEL_X - 8) {
        x2 = NPIXEL_X - 9;
        x1 = x2 - (wmax + 10);
    }
    if (y2 >= NPIXEL_Y - 8) {
        y2 = NPIXEL_Y - 9;
        y1 = y2 - (h * count + 5);
    }
    // Must come before the first drawing and cover the border as well, since hiding brings back
    // just this rectangle.
    Save_Screen_Rectangle(x1, y1, x2, y2);
    pxFgc(g_tip.white);
    pxRect(x1, y1, x2, y2);
    pxFgc(g_tip.black);
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
    // Text is placed by its baseline, so line k sits k + 1 line heights below the top.
    for (int k = 0; k < count; ++k) pxText(x1 + 5, y1 + h * (k + 1), lines[k].first, lines[k].second);
    Push_RFont();
    g_tip.shown = true;
}
