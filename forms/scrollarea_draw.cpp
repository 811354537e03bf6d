// Painting and input of the scroll areas (the part the remarks editor and
// the annex sheets use): items drawn at their content position less the
// origin, a loop over the sheet's events that edits the multi-line field and
// takes clicks on options, choice regions and buttons.
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>

namespace {

// Radio glyphs, 12 x 12, two bytes a row, leftmost pixel in the highest bit.
const unsigned char kRadioOn[24] = {0x0f, 0x00, 0x3f, 0xc0, 0x70, 0xe0, 0x60, 0x60, 0xc6, 0x30, 0xcf, 0x30,
                                    0xcf, 0x30, 0xc6, 0x30, 0x60, 0x60, 0x70, 0xe0, 0x3f, 0xc0, 0x0f, 0x00};
const unsigned char kRadioOff[24] = {0x0f, 0x00, 0x3f, 0xc0, 0x70, 0xe0, 0x60, 0x60, 0xc0, 0x30, 0xc0, 0x30,
                                     0xc0, 0x30, 0xc0, 0x30, 0x60, 0x60, 0x70, 0xe0, 0x3f, 0xc0, 0x0f, 0x00};

void draw_text(int x, int y, const std::string& text, int font)
{
    Pop_RFont(font);
    pxText(x, y, text.c_str(), (int)text.size());
    Push_RFont();
}

void paint_item(const ScrollArea& a, int X1, int Y1, const ScrollAreaItem& it)
{
    int dx = X1 - a.ox, dy = Y1 - a.oy;
    int r, g, b;
    switch (it.type) {
    case SCROLL_TEXT:
        pxFgc(it.colour);
        draw_text(it.x1 + dx, it.y1 + dy, it.text, it.font);
        break;
    case SCROLL_LINE:
        pxFgc(it.colour);
        pxLine(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy);
        break;
    case SCROLL_CUSTOM:
        if (it.draw) it.draw(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy, it.user);
        break;
    case SCROLL_FILLED:
        pxFgc(it.colour);
        pxRect(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy);
        break;
    case SCROLL_RADIO: {
        int x = it.x1 + dx, y = it.y1 + dy;
        pxFgc(it.enabled() ? it.colour : Nearest_Color_Index(190, 190, 190));
        if (!it.text.empty()) draw_text(x, y, it.text, it.font);
        bool chosen = it.value && *it.value == it.aux_a;
        pxMask(x - 20, y - 10, x - 9, y + 1, chosen ? kRadioOn : kRadioOff, 2);
        break;
    }
    case SCROLL_PICTURE:
        pxQCR(it.colour, &r, &g, &b);
        pxDrawTransparentDIB(it.text.c_str(), it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy, 201, -1, r, g, b);
        break;
    case SCROLL_BUTTON: {
        int w = it.x2 - it.x1, h = it.y2 - it.y1;
        int sx = it.enabled() ? w : 0;
        pxQCR(it.aux_b, &r, &g, &b);
        pxDrawPartialTransparentDIB(it.text.c_str(), sx, it.aux_a, sx + w - 1, it.aux_a + h - 1, it.x1 + dx,
                                    it.y1 + dy, it.x2 + dx - 1, it.y2 + dy - 1, 201, -1, r, g, b);
        break;
    }
    case SCROLL_MULTILINE: {
        pxFgc(it.aux_b);
        pxRect(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy);
        pxFgc(it.colour);
        int y = it.y1 + dy + 14;
        const char* p = it.buffer;
        while (p && *p && y <= it.y2 + dy) {
            const char* lf = std::strchr(p, '\n');
            int n = lf ? (int)(lf - p) : (int)std::strlen(p);
            pxText(it.x1 + dx + 3, y, p, n);
            y += RFONT_HEIGHT;
            p += n + (lf ? 1 : 0);
        }
        break;
    }
    default:
        break;
    }
}

void draw_area(int ox, int oy, int X1, int Y1, int X2, int Y2, ScrollArea& a)
{
    a.ox = ox;
    a.oy = oy;
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    int colour = pxQFgc();
    if (a.frame) Draw_Funny_Area_to_PS(4, X1 - 2, Y1 - 2, X2 + 2, Y2 + 2, 0);
    pxView(X1, Y1, X2, Y2);
    pxFgc(a.background);
    pxRect(X1, Y1, X2, Y2);
    for (const auto& it : a.items) paint_item(a, X1, Y1, *it);
    pxView(vx0, vy0, vx1, vy1);
    pxFgc(colour);
    pxFlsh();
}

void window(const ScrollArea& a, int* X1, int* Y1, int* X2, int* Y2)
{
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    *X1 = a.x1 + dx;
    *Y1 = a.y1 + dy;
    *X2 = a.x2 + dx;
    *Y2 = a.y2 + dy;
}

// A key typed into the first enabled multi-line field; false for Esc.
bool type_key(ScrollArea& a, int key)
{
    if (key == 27) return false;
    for (auto& p : a.items) {
        ScrollAreaItem& it = *p;
        if (it.type != SCROLL_MULTILINE || !it.enabled()) continue;
        MultilineEditState& s = *it.ml;
        int n = (int)std::strlen(it.buffer);
        if (key == 8) {
            if (n > 0) it.buffer[n - 1] = '\0';
        } else if ((key == 13 || key == 10 || (key >= 32 && key < 256)) && n < s.capacity) {
            it.buffer[n] = key == 13 ? '\n' : static_cast<char>(key);
            it.buffer[n + 1] = '\0';
        }
        s.length = (int)std::strlen(it.buffer);
        return true;
    }
    return true;
}

bool hit(const ScrollAreaItem& it, int cx, int cy)
{
    switch (it.type) {
    case SCROLL_RADIO: {
        if (!it.enabled()) return false;
        int right = it.text.empty() ? it.x1 - 9 : it.x1 + Scroll_Text_Width(it.text.c_str(), it.font);
        return cx >= it.x1 - 20 && cx <= right && cy >= it.y1 - 10 && cy <= it.y1 + 2;
    }
    case SCROLL_CHOICE_REGION:
        return cx >= it.x1 && cx <= it.x2 && cy >= it.y1 && cy <= it.y2;
    case SCROLL_BUTTON:
        return it.enabled() && cx >= it.x1 && cx <= it.x2 && cy >= it.y1 && cy <= it.y2;
    default:
        return false;
    }
}

}  // namespace

void Scroll_Area_Redraw_Callback(int, int ox, int oy, int x1, int y1, int x2, int y2, void* record)
{
    ScrollArea* a = static_cast<ScrollArea*>(record);
    if (a && a->active == 1) draw_area(ox, oy, x1, y1, x2, y2, *a);
}

int Edit_Scroll_Area(int slot)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return 0;
    for (;;) {
        int kind = GetKBZMessage(0x10000 | 0x2, nullptr);
        if (kind == 0x10000) {
            if (!type_key(*a, getkey())) return 1;
            continue;
        }
        if (kind != 0x2) return 0;
        int X1, Y1, X2, Y2;
        window(*a, &X1, &Y1, &X2, &Y2);
        if (M_XPOS < X1 || M_XPOS > X2 || M_YPOS < Y1 || M_YPOS > Y2) return 0;
        Get_Mouse_Event();
        Inquire_Scrollable_Area_PS(a->handle, &a->ox, &a->oy);
        int cx = M_XPOS - X1 + a->ox, cy = M_YPOS - Y1 + a->oy;
        for (const auto& p : a->items) {
            const ScrollAreaItem& it = *p;
            if (!hit(it, cx, cy)) continue;
            if (it.type == SCROLL_CHOICE_REGION) {
                if (it.target) *it.target = it.choice;
            } else if (it.type == SCROLL_BUTTON) {
                if (it.value) *it.value = it.font;
            } else if (it.value) {
                *it.value = it.aux_a;
            }
            if (a->active == 1) draw_area(a->ox, a->oy, X1, Y1, X2, Y2, *a);
            return 1;
        }
    }
}
