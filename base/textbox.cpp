// File-name check, apostrophe replacement and the raster text box.
#include "base/textbox.h"

#include "platform/zudizarada.h"

#include <cstring>

namespace {
// Static, so a caller has nothing to free; two results used together would both show the later
// text.
char g_apostrophes[512];
}

int Check_File_Name(const char* name, int message)
{
    const char* text = nullptr;
    // Whole names are compared, so "..." passes; a null name skips both tests and is accepted.
    if (name && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0))
        text = "Eine Datei darf weder '.' noch '..' heißen!";
    else if (name && std::strpbrk(name, "\\/:*?\"<>|"))
        text = "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!";
    if (!text) return 1;
    if (message) {
        Init_Message();
        Fill_Message(text);
        Draw_Message();
    }
    return 0;
}

const char* Replace_Apostrophes(const char* text)
{
    size_t n = 0;
    // The pointer is tested before the byte, so null gives an empty text.
    for (; text && text[n] && n < sizeof g_apostrophes - 1; ++n)
        g_apostrophes[n] = text[n] == '\'' ? '\xB4' : text[n];
    g_apostrophes[n] = '\0';
    return g_apostrophes;
}

void Draw_Text_Box(int x1, int y1, int x2, int y2, const char* text, int align, int frame, int font,
                   int text_colour, int fill_colour)
{
    const int colour = pxQFgc();
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    pxView(x1, y1, x2, y2);
    int ix1 = x1, iy1 = y1, ix2 = x2, iy2 = y2;
    int tx1 = x1, tx2 = x2;
    if (frame > 0) {
        Draw_Funny_Area_to_PS(frame, x1, y1, x2, y2, 0);
        const int w = frame > 2 ? 2 : 1;
        ix1 += w; iy1 += w; ix2 -= w; iy2 -= w;
        // The view shrinks with the inner box so that fill and text stay off the frame: 100..200
        // with style 3 gives 102..198, and text from 105 to 197.
        pxView(ix1, iy1, ix2, iy2);
        tx1 = ix1 + 3;
        tx2 = ix2 - 1;
    }
    if (fill_colour != NO_COLOUR) {
        pxFgc(fill_colour);
        pxRect(ix1, iy1, ix2, iy2);
    }
    if (text && text_colour != NO_COLOUR) {
        if (font >= 0) Pop_RFont(font);
        pxFgc(text_colour);
        pxBTxt(tx1, iy1, tx2, iy2, text, (int)std::strlen(text), align);
        // Runs under the same condition as Pop_RFont, since the two calls form a pair; a negative
        // font skips both.
        if (font >= 0) Push_RFont();
    }
    pxFgc(colour);
    pxView(vx0, vy0, vx1, vy1);
    pxFlsh();
}
