// Selection list popups of string lists and picture lists: placed next to
// the field, the mouse confined to them, picked with the mouse, the wheel,
// the scrollbar or the arrow keys; the screen and the mouse position are
// restored when they close.
#include "forms/listpopup.h"
#include "forms/scrollarea_internal.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct PopupColours {
    int generation = -1;
    int black = 0, background = 0, highlight = 0, track = 0, white = 0, marker = 0;
} g_colours;

// The colours are looked up again only when Scroll_Generation() has changed since the last call,
// so draw can ask for them on every pass.
const PopupColours& colours()
{
    if (g_colours.generation != Scroll_Generation()) {
        g_colours.black = Nearest_Color_Index(0, 0, 0);
        g_colours.background = Nearest_Color_Index(235, 255, 255);
        g_colours.highlight = Nearest_Color_Index(0, 80, 150);
        g_colours.track = Nearest_Color_Index(201, 237, 237);
        g_colours.white = Nearest_RGB_Color(255, 255, 255);
        g_colours.marker = Nearest_Color_Index(255, 0, 0);
        g_colours.generation = Scroll_Generation();
    }
    return g_colours;
}

int even_up(int v) { return v + (v & 1); }

// One popup: the item, its box, the rows shown and the scrollbar.
struct Popup {
    ScrollAreaItem* item = nullptr;
    bool pictures = false;
    int x = 0;                  // field x' (string rows are drawn there)
    int n = 0, pitch = 13;
    int left = 0, top = 0, right = 0, bottom = 0;
    // Kept by the functions below: sel stays within 0 to n - 1, and first within 0 to n - rows.
    int rows = 0, sel = 0, first = 0;
    bool bar = false;
    // Both in pixels; thumb_pos counts from the top of the track, which starts 16 below the box
    // top.
    int thumb = 0, thumb_pos = 0;
    // Thumb pixels per row scrolled; set only when there is a bar.
    double scale = 0;
};

// Has to follow each change of first, or the bar shows the old position. Adding 0.5 rounds to the
// nearest pixel.
void update_thumb(Popup& p)
{
    if (p.bar) p.thumb_pos = static_cast<int>(p.first * p.scale + 0.5);
}

// The lower limit is applied last, so a list shorter than the box gives 0 and not a negative row.
void limit_first(Popup& p) { p.first = std::max(0, std::min(p.first, p.n - p.rows)); }

void frame_lines(int x1, int y1, int x2, int y2, int colour)
{
    pxFgc(colour);
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

void draw_bar(const Popup& p)
{
    const PopupColours& c = colours();
    pxFgc(c.background);
    pxRect(p.right - 15, p.top + 1, p.right - 1, p.bottom - 1);
    pxFgc(c.black);
    pxMask(p.right - 15, p.top + 3, p.right - 3, p.top + 15, Scroll_Glyph(GLYPH_ARROW_UP), 2);
    pxMask(p.right - 15, p.bottom - 15, p.right - 3, p.bottom - 3, Scroll_Glyph(GLYPH_ARROW_DOWN), 2);
    pxFgc(c.track);
    pxRect(p.right - 13, p.top + 16, p.right - 5, p.bottom - 16);
    // The travel fits the track computed in run. With 8 of 20 rows, h is 110, the track 78 and the
    // thumb 31; at the last position, first = 12, thumb_pos is 47 and t2 lies exactly at bottom -
    // 16.
    int t1 = p.top + 16 + p.thumb_pos, t2 = t1 + p.thumb;
    pxFgc(c.background);
    pxRect(p.right - 15, t1, p.right - 3, t2);
    frame_lines(p.right - 15, t1, p.right - 3, t2, c.black);
}

// The box with its rows; the highlight only while the mouse is inside.
void draw(const Popup& p, bool highlight)
{
    const PopupColours& c = colours();
    // The value returned here goes back to pxBuff at the end, so an early return in between would
    // leave the setting changed.
    int buffered = pxBuff(-1);
    pxFgc(c.background);
    pxRect(p.left, p.top, p.right, p.bottom);
    Scroll_Dotted_Rect(p.left, p.top, p.right, p.bottom, c.black);
    const ScrollAreaItem& it = *p.item;
    if (!p.pictures) Pop_RFont(it.font);
    for (int k = p.first; k < p.first + p.rows && k < p.n; ++k) {
        bool lit = highlight && k == p.sel;
        if (p.pictures) {
            // For picture lists x2 and y2 hold the size of one picture. All pictures are stacked
            // in one bitmap, so picture k starts at line ih * k.
            int iw = it.x2, ih = it.y2;
            int x1 = p.left + 3, y1 = p.top + 3 + p.pitch * (k - p.first);
            if (lit) {
                pxFgc(c.white);
                pxRect(x1 - 1, y1 - 1, x1 + iw, y1 + ih);
                // The two frames use the 4 pixels that the pitch adds to the picture height: the
                // outer one ends at y1 + ih + 1, one pixel before that of the next row would
                // begin.
                frame_lines(x1 - 2, y1 - 2, x1 + iw + 1, y1 + ih + 1, c.highlight);
                frame_lines(x1 - 1, y1 - 1, x1 + iw, y1 + ih, c.highlight);
            }
            pxDrawPartialTransparentDIB(it.text.c_str(), 0, ih * k, iw, ih * k + ih, x1, y1, x1 + iw - 1,
                                        y1 + ih - 1, 201, -1, 255, 255, 255);
        } else {
            const ScrollListEntry& e = it.entries[k];
            // The first baseline is 13 below the top, and the highlight from base - 11 to base + 3
            // covers the row around it.
            int base = p.top + 13 + 13 * (k - p.first);
            if (lit) {
                pxFgc(c.highlight);
                pxRect(p.left + 2, base - 11, p.right - 2, base + 3);
            }
            pxFgc(lit ? c.background : e.colour);
            const char* text = e.text ? e.text : "";
            pxText(p.x, base, text, static_cast<int>(strnlen(text, 511)));
        }
    }
    if (!p.pictures) Push_RFont();
    if (p.bar) draw_bar(p);
    pxBuff(buffered);
}

bool inside_box(const Popup& p) { return M_XPOS >= p.left && M_XPOS <= p.right && M_YPOS >= p.top && M_YPOS <= p.bottom; }

// Moves the first row shown (and the highlight with it) by d.
void scroll_by(Popup& p, int d)
{
    int before = p.first;
    p.first += d;
    limit_first(p);
    // The highlight moves by the distance really scrolled, not by d. With n = 20, rows = 8, first
    // = 11 and sel = 14, a d of 5 gives first = 12 and sel = 15.
    p.sel = std::max(0, std::min(p.n - 1, p.sel + p.first - before));
    update_thumb(p);
}

// A press on the scrollbar: arrows step while held, the track jumps, the
// thumb drags.
void scrollbar_press(Popup& p)
{
    int msg[KBZ_MESSAGE_WORDS];
    InitKBZMessage(msg);
    msg[6] = 100;
    // Taken once at the press: dragging is measured from here, and the part that was hit stays in
    // force until release, wherever the mouse goes.
    const int press_y = M_YPOS, pos0 = p.thumb_pos;
    const int t1 = p.top + 16 + p.thumb_pos, t2 = t1 + p.thumb;
    enum { UP, DOWN, TOP, END, DRAG } what = press_y < p.top + 14 ? UP
                                           : press_y > p.bottom - 14 ? DOWN
                                           : press_y < t1             ? TOP
                                           : press_y > t2             ? END
                                                                      : DRAG;
    do {
        switch (what) {
        case UP:
            scroll_by(p, -1);
            KBZSleep(100);
            break;
        case DOWN:
            scroll_by(p, 1);
            KBZSleep(100);
            break;
        case TOP:
            // A full list length is more than enough; limit_first cuts it to the first position,
            // and in the END case to the last.
            scroll_by(p, -p.n);
            break;
        case END:
            scroll_by(p, p.n);
            break;
        case DRAG: {
            // The row is worked out from the press point each time, so rounding does not add up.
            // With scale 4, pos0 = 8 and a move of 9 pixels, (17 - 0.5) / 4 gives row 4.
            float f = (static_cast<float>(M_YPOS - press_y + pos0) - 0.5f) / static_cast<float>(p.scale);
            scroll_by(p, static_cast<int>(f) - p.first);
            break;
        }
        }
        draw(p, true);
        GetKBZMessage(0x40000021, msg);
    } while (M_LEFT);
}

// Opening, the loop and closing of both popups; 1 when Enter confirmed.
int run(Popup& p)
{
    ScrollAreaItem& it = *p.item;
    // A stored value outside the list is brought into range for display only; *it.value is not
    // written until a row is picked.
    p.sel = it.value ? std::max(0, std::min(*it.value, p.n - 1)) : 0;
    if (p.rows < p.n) {
        p.bar = true;
        int h = p.bottom - p.top;
        // 32 is the room for the two arrows. The thumb is proportional to the share of rows shown,
        // but at least 6 pixels high.
        p.thumb = std::max(6, p.rows * (h - 32) / p.n);
        // Puts the selected row near the middle: sel = 10 with 8 rows gives first = 6, unless the
        // list end is closer.
        p.first = p.sel - p.rows / 2;
        limit_first(p);
        p.scale = static_cast<double>(h - 32 - p.thumb) / (p.n - p.rows);
        update_thumb(p);
    } else {
        p.first = 0;
    }
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    pxView(p.left, p.top, p.right, p.bottom);
    // Saved before the first draw, so the closing calls can put back what was under the box.
    Save_Screen_Rectangle(p.left, p.top, p.right, p.bottom);
    Save_Mouse_Position();
    Pop_Mouse_Move_Restriction(p.left, p.top, p.right, p.bottom);
    // The loop derives sel from the mouse, so the pointer must start on the selected row or the
    // first mouse event would change the selection.
    int row_y = p.pictures ? p.top + p.pitch * (p.sel - p.first) + p.pitch / 2 : p.top + 13 * (p.sel - p.first) + 6;
    msStCu((p.left + p.right) / 2, row_y);
    draw(p, true);
    int answer = 0;
    int msg[KBZ_MESSAGE_WORDS];
    InitKBZMessage(msg);
    for (;;) {
        int event = GetKBZMessage(0x14022, msg);
        if (event & 0x10000) {
            int k = getkey();
            if (k == 328 || k == 336) {
                p.sel = std::max(0, std::min(p.n - 1, p.sel + (k == 328 ? -1 : 1)));
                // Scrolls just far enough to keep the selected row visible.
                if (p.sel < p.first) p.first = p.sel;
                if (p.sel >= p.first + p.rows) p.first = p.sel - p.rows + 1;
                limit_first(p);
                update_thumb(p);
                draw(p, inside_box(p));
                // Skips the mouse part below, which would set sel back to the row under the
                // pointer.
                continue;
            }
            // Enter stores the row; any key other than Enter and the two arrow keys closes the
            // popup and leaves the value alone.
            if (k == 13) {
                if (it.value) *it.value = p.sel;
                answer = 1;
            }
            break;
        }
        bool inside = inside_box(p);
        if (M_SCROLL && p.bar) {
            // One row per pass however large M_SCROLL is; it is cleared afterwards even without a
            // bar, so an old turn is not used twice.
            if (M_SCROLL < 0 && p.first < p.n - p.rows) scroll_by(p, 1);
            if (M_SCROLL > 0 && p.first > 0) scroll_by(p, -1);
        }
        M_SCROLL = 0;
        bool on_bar = p.bar && M_XPOS >= p.right - 14;
        // Reverses the row layout: with top = 100, pitch 13 and first = 6, a mouse at y = 130
        // gives 28 / 13 = 2 and so row 8. Over the bar the selection is left alone.
        if (inside && !on_bar)
            p.sel = std::max(0, std::min(p.n - 1, (M_YPOS - p.top - 2) / p.pitch + p.first));
        if (M_LEFT) {
            if (inside && p.bar && M_XPOS >= p.right - 14 && M_XPOS < p.right - 3) {
                scrollbar_press(p);
            } else {
                // A press off the bar closes the popup, and the release is waited for first so
                // that it does not reach the dialog. Inside the box the row is stored, though the
                // answer stays 0; outside, nothing is stored.
                Scroll_Wait_Release();
                if (inside && it.value) *it.value = p.sel;
                break;
            }
        }
        draw(p, inside);
    }
    // Undoes the opening steps in reverse order; here the Push_ call ends what the Pop_ call
    // began.
    Push_Mouse_Move_Restriction();
    Restore_Mouse_Position();
    Restore_Screen_Rectangle();
    pxView(vx0, vy0, vx1, vy1);
    return answer;
}

}  // namespace

int Pick_From_String_List(int x, int y, ScrollAreaItem& item)
{
    Popup p;
    p.item = &item;
    p.n = item.entries ? item.aux_b : 0;
    if (p.n <= 0) return 0;
    p.x = x;
    p.pitch = 13;
    int w = even_up(item.aux_a) + 32;
    p.left = x - 7;
    p.right = p.left + w;
    int h = 13 * p.n + 6, below = NPIXEL_Y - y;
    p.rows = p.n;
    // Tries the full list below the field, then above it, and otherwise takes the larger side with
    // as many rows as fit. With NPIXEL_Y = 600, y = 400 and 30 entries, h is 396 and fits neither;
    // above gets (400 - 48) / 13 = 27 rows, from 30 to 387.
    if (h < below - 30) {
        p.top = y + 5;
    } else if (h < y - 30) {
        p.top = y - h - 13;
    } else if (below < y) {
        p.rows = std::max(1, (y - 48) / 13);
        h = 13 * p.rows + 6;
        p.top = y - 13 * p.rows - 19;
    } else {
        p.rows = std::max(1, (below - 48) / 13);
        h = 13 * p.rows + 6;
        p.top = y + 5;
    }
    p.rows = std::min(p.rows, p.n);
    p.bottom = p.top + h;
    // Drawn before run narrows the view to the box. The dot lies beside the field, in the gap the
    // placements leave free.
    pxFgc(colours().marker);
    pxMask(p.right - 14, y - 9, p.right - 4, y + 1, Scroll_Glyph(GLYPH_DOT), 2);
    return run(p);
}

int Pick_From_Picture_List(int Y1, int Y2, int x, int y, ScrollAreaItem& item)
{
    Popup p;
    p.item = &item;
    p.pictures = true;
    p.n = item.aux_b;
    int iw = item.x2, ih = item.y2;
    if (p.n <= 0 || ih <= 0) return 0;
    p.x = x;
    p.pitch = ih + 4;
    const int r = p.pitch;
    // The distance from y to a box below comes out even in both cases: 22 for a height of 16 and
    // 20 for 15.
    int w = even_up(iw) + 20, g = ih + 5 + (ih % 2 == 0 ? 1 : 0);
    p.left = x;
    p.right = x + w;
    // Here the room is limited by Y1 and Y2, not by the whole screen as for string lists.
    int h = r * p.n + 6, below = Y2 - y - g, above = y - Y1;
    p.rows = p.n;
    if (h < below - 7) {
        p.top = y + g;
    } else if (h < above - 15) {
        p.top = y - h;
    } else if (below < above - 8) {
        p.rows = std::max(1, (above - 33) / r);
        h = r * p.rows + 6;
        p.top = y - h;
    } else {
        p.rows = std::max(1, (below - 25) / r);
        h = r * p.rows + 6;
        p.top = y + g;
    }
    int more = (NPIXEL_Y - y - r - 10) / r;
    // When less than a third of the list would show and the screen has more room below, Y2 is
    // ignored and up to half the list is shown. With n = 40, rows = 8 and more = 26, 20 rows are
    // used.
    if (3 * p.rows < p.n && more > p.rows) {
        p.rows = std::min(more, p.n / 2);
        h = r * p.rows + 6;
        p.top = y + g;
    }
    p.rows = std::max(1, std::min(p.rows, p.n));
    p.bottom = p.top + h;
    pxFgc(colours().marker);
    pxMask(p.right - 14, y + 4, p.right - 4, y + 15, Scroll_Glyph(GLYPH_DOT), 2);
    return run(p);
}
