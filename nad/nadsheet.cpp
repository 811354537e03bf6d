// Shared pieces of the annex store's sheets (see nadsheet.h).
#include "nad/nadsheet.h"
#include "nad/nadio.h"

#include <cstdio>
#include <cstring>

#include "platform/zudizarada.h"

// Places a property sheet around a centre that the caller keeps between openings, and adds scroll
// areas to it. Nad_Open_Sheet has to succeed first, because Nad_Sheet_Area and Nad_Close_Sheet use
// its service table unchecked. Two further helpers build a bitmap path and measure a text.
bool Nad_Open_Sheet(NadSheet& sheet, NadSheetPlace& place, const char* title, int width, int height)
{
    sheet.svc = Get_Scroll_Area_Services();
    if (!sheet.svc) return false;
    if (!place.placed) {
        place.cx = NPIXEL_X / 2;
        place.cy = NPIXEL_Y / 2;
        place.placed = 1;
    }
    sheet.x1 = place.cx - width / 2;
    sheet.y1 = place.cy - height / 2;
    sheet.x2 = sheet.x1 + width;
    sheet.y2 = sheet.y1 + height;
    Check_Prop_Sheet_Frames(&sheet.x1, &sheet.y1, &sheet.x2, &sheet.y2);
    // Taken again because the frame check gets the corners by pointer and may move them. Adding
    // the same truncated half keeps an unmoved sheet from drifting: centre 500, width 301 gives x1
    // = 350, then 500 again.
    place.cx = sheet.x1 + width / 2;
    place.cy = sheet.y1 + height / 2;
    Define_Prop_Sheet(sheet.x1, sheet.y1, sheet.x2, sheet.y2, 1, 0, title, 10, 1);
    Set_Windows_Break_Button(NAD_SHEET_BREAK);
    return true;
}

int Nad_Sheet_Area(const NadSheet& sheet, int left, int top, int right, int bottom, int vslider, int code)
{
    int x1 = sheet.x1 + left, y1 = sheet.y1 + top, x2 = sheet.x1 + right, y2 = sheet.y1 + bottom;
    Add_Escape_Area_to_PS(x1, y1, x2, y2, 1, code);
    return sheet.svc->define(x1, y1, x2, y2, 0, vslider);
}

void Nad_Show_Sheet() { Activate_Prop_Sheet(); }

void Nad_Close_Sheet(const NadSheet& sheet, int slot1, int slot2)
{
    if (slot1 >= 0) sheet.svc->undefine(slot1);
    if (slot2 >= 0) sheet.svc->undefine(slot2);
    Undefine_Prop_Sheet();
}

bool Nad_Bitmap_Path(const char* file, char* out, int size)
{
    const char* data = Nad_Data_Folder();
    if (!data || size <= 0) return false;
    int len = std::snprintf(out, (size_t)size, "%s\\NAD\\%s", data, file);
    // snprintf returns the length the whole path needs, so len == size already means a cut path.
    return len > 0 && len < size;
}

int Nad_Text_Width(const char* text, int font)
{
    if (!text || !*text) return 0;
    Pop_RFont(font);
    int start = 0, end = 0;
    pxQTxX(text, (int)std::strlen(text), &start, &end);
    Push_RFont();
    return end - start;
}
