// Multi-line text box of a scroll area (item type 19), in its simple form:
// the lines of the text drawn from the top of the box; a click inside it
// appends typed characters (Enter a line break, Backspace deletes the last)
// until a click outside the box.
#include "forms/scrollarea_internal.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>

void Layout_And_Draw_Multiline(ScrollAreaItem& it, int x1, int y1, int x2, int y2)
{
    pxFgc(it.aux_b);
    pxRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    pxFgc(it.colour);
    Pop_RFont(it.ml->font);
    int y = y1 + 16;
    const char* p = it.buffer;
    while (p && *p && y <= y2) {
        const char* lf = std::strchr(p, '\n');
        int n = lf ? static_cast<int>(lf - p) : static_cast<int>(std::strlen(p));
        pxText(x1 + 7, y, p, n);
        y += 14;
        p += n + (lf ? 1 : 0);
    }
    Push_RFont();
}

void Edit_Multiline_Box(ScrollAreaItem& it, int X1, int Y1, int, int, int ox, int oy)
{
    MultilineEditState& s = *it.ml;
    int x1 = X1 + it.x1 - ox, y1 = Y1 + it.y1 - oy, x2 = X1 + it.x2 - ox, y2 = Y1 + it.y2 - oy;
    Scroll_Wait_Release();
    for (;;) {
        int kind = GetKBZMessage(0x10002, nullptr);
        if (kind == 0x2) {
            if (M_XPOS < x1 || M_XPOS > x2 || M_YPOS < y1 || M_YPOS > y2) return;
            Scroll_Wait_Release();
            continue;
        }
        if (kind != 0x10000) return;
        int key = getkey();
        int n = static_cast<int>(std::strlen(it.buffer));
        if (key == 8) {
            if (n > 0) it.buffer[n - 1] = '\0';
        } else if ((key == 13 || (key >= 32 && key < 256)) && n < s.capacity) {
            it.buffer[n] = key == 13 ? '\n' : static_cast<char>(key);
            it.buffer[n + 1] = '\0';
        }
        s.length = static_cast<int>(std::strlen(it.buffer));
        Layout_And_Draw_Multiline(it, x1, y1, x2, y2);
    }
}
