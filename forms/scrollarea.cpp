// Scroll areas of the property-sheet form toolkit (the part the remarks editor
// uses): slots, items bound to the caller's variables, painting through the
// sheet's scrollable area and the input loop over the sheet's events.
#include "forms/scrollarea.h"

#include "base/formsvc.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum ItemType {
    ITEM_TEXT = 1,
    ITEM_LINE = 2,
    ITEM_BITMAP = 3,
    ITEM_CUSTOM = 4,
    ITEM_RADIO = 8,
    ITEM_FILLED = 11,
    ITEM_CHOICE = 12,
    ITEM_BUTTON = 18,
    ITEM_MULTILINE = 19
};

// Radio glyphs, 12 x 12, two bytes a row, leftmost pixel in the highest bit.
const unsigned char kRadioOn[24] = {0x0f, 0x00, 0x3f, 0xc0, 0x70, 0xe0, 0x60, 0x60, 0xc6, 0x30, 0xcf, 0x30,
                                    0xcf, 0x30, 0xc6, 0x30, 0x60, 0x60, 0x70, 0xe0, 0x3f, 0xc0, 0x0f, 0x00};
const unsigned char kRadioOff[24] = {0x0f, 0x00, 0x3f, 0xc0, 0x70, 0xe0, 0x60, 0x60, 0xc0, 0x30, 0xc0, 0x30,
                                     0xc0, 0x30, 0xc0, 0x30, 0x60, 0x60, 0x70, 0xe0, 0x3f, 0xc0, 0x0f, 0x00};

struct ScrollItem {
    int type = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // content pixels
    std::string text;                    // text or bitmap file
    int font = 0, colour = 0, background = 0, offset = 0, value = 0;
    int* result = nullptr;
    int* enable = nullptr;
    char* buffer = nullptr;
    int size = 0;
    intptr_t choice = 0;               // value of a choice region
    intptr_t* choice_target = nullptr;
    void* user = nullptr;              // data of a custom item
    ScrollItemDrawFct draw = nullptr;
};

struct ScrollArea {
    bool used = false;
    int handle = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // visible rectangle on the screen
    int width = 0, height = 0;
    int content_w = 0, content_h = 0;
    int ox = 0, oy = 0;
    int background = -1;
    int frame = 0;
    std::vector<ScrollItem> items;
};

ScrollArea g_areas[MAX_SCROLL_AREAS];

ScrollArea* used_area(int slot)
{
    if (slot < 0 || slot >= MAX_SCROLL_AREAS || !g_areas[slot].used) return nullptr;
    return &g_areas[slot];
}

// Grows the content to the item's extent plus 10 pixels; the next y.
int grow(ScrollArea& a, int right, int bottom)
{
    a.content_w = std::max(a.content_w, right + 10);
    if (bottom + 10 > a.content_h) {
        a.content_h = bottom + 10;
        return bottom + 10;
    }
    return bottom + 9;
}

// Growth for items with two corners (lines, custom items): both corners plus
// 10 pixels; the next y.
int grow_corners(ScrollArea& a, int x1, int y1, int x2, int y2)
{
    return grow(a, std::max(x1, x2), std::max(y1, y2));
}

int text_width(const char* text, int font)
{
    Pop_RFont(font);
    int s = 0, e = 0;
    pxQTxX(text, (int)std::strlen(text), &s, &e);
    Push_RFont();
    return e - s;
}

bool enabled(const ScrollItem& it) { return !it.enable || *it.enable != 0; }

void paint_item(const ScrollArea& a, const ScrollItem& it)
{
    int dx = a.x1 - a.ox, dy = a.y1 - a.oy;
    int r, g, b;
    switch (it.type) {
    case ITEM_TEXT:
        Pop_RFont(it.font);
        pxFgc(it.colour);
        pxText(it.x1 + dx, it.y1 + dy, it.text.c_str(), (int)it.text.size());
        Push_RFont();
        break;
    case ITEM_LINE:
        pxFgc(it.colour);
        pxLine(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy);
        break;
    case ITEM_CUSTOM:
        if (it.draw) it.draw(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy, it.user);
        break;
    case ITEM_FILLED:
        pxFgc(it.colour);
        pxRect(it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy);
        break;
    case ITEM_RADIO: {
        int x = it.x1 + dx, y = it.y1 + dy;
        pxFgc(enabled(it) ? it.colour : Nearest_Color_Index(190, 190, 190));
        if (!it.text.empty()) {
            Pop_RFont(it.font);
            pxText(x, y, it.text.c_str(), (int)it.text.size());
            Push_RFont();
        }
        bool chosen = it.result && *it.result == it.value;
        pxMask(x - 20, y - 10, x - 9, y + 1, chosen ? kRadioOn : kRadioOff, 2);
        break;
    }
    case ITEM_BITMAP:
        pxQCR(it.colour, &r, &g, &b);
        pxDrawTransparentDIB(it.text.c_str(), it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy, 201, -1, r, g, b);
        break;
    case ITEM_BUTTON:
        pxQCR(it.background, &r, &g, &b);
        pxDrawPartialTransparentDIB(it.text.c_str(), it.offset, 0, it.offset + it.x2 - it.x1, it.y2 - it.y1,
                                    it.x1 + dx, it.y1 + dy, it.x2 + dx, it.y2 + dy, 201, -1, r, g, b);
        break;
    case ITEM_MULTILINE: {
        pxFgc(it.background);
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

void paint(int, int ox, int oy, int, int, int, int, void* record)
{
    ScrollArea* a = static_cast<ScrollArea*>(record);
    if (!a || !a->used) return;
    a->ox = ox;
    a->oy = oy;
    int vx0, vy0, vx1, vy1;
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    int colour = pxQFgc();
    if (a->frame) Draw_Funny_Area_to_PS(4, a->x1 - 2, a->y1 - 2, a->x2 + 2, a->y2 + 2, 0);
    pxView(a->x1, a->y1, a->x2, a->y2);
    pxFgc(a->background);
    pxRect(a->x1, a->y1, a->x2, a->y2);
    for (const ScrollItem& it : a->items) paint_item(*a, it);
    pxView(vx0, vy0, vx1, vy1);
    pxFgc(colour);
    pxFlsh();
}

// A key typed into the first enabled multi-line field; false for Esc.
bool type_key(ScrollArea& a, int key)
{
    if (key == 27) return false;
    for (ScrollItem& it : a.items) {
        if (it.type != ITEM_MULTILINE || !enabled(it) || !it.buffer || it.size < 1) continue;
        int n = (int)strnlen(it.buffer, (size_t)it.size);
        if (key == 8) {
            if (n > 0) it.buffer[n - 1] = '\0';
        } else if ((key == 13 || key == 10 || (key >= 32 && key < 256)) && n < it.size - 1) {
            it.buffer[n] = key == 13 ? '\n' : static_cast<char>(key);
            it.buffer[n + 1] = '\0';
        }
        return true;
    }
    return true;
}

// Whether a click at the content point hits an item that takes clicks.
bool hit(const ScrollItem& it, int cx, int cy)
{
    switch (it.type) {
    case ITEM_RADIO: {
        if (!enabled(it)) return false;
        int right = it.text.empty() ? it.x1 - 9 : it.x1 + text_width(it.text.c_str(), it.font);
        return cx >= it.x1 - 20 && cx <= right && cy >= it.y1 - 10 && cy <= it.y1 + 2;
    }
    case ITEM_CHOICE:
        return cx >= it.x1 && cx <= it.x2 && cy >= it.y1 && cy <= it.y2;
    case ITEM_BUTTON:
        return enabled(it) && cx >= it.x1 && cx <= it.x2 && cy >= it.y1 && cy <= it.y2;
    default:
        return false;
    }
}

const ScrollAreaServices g_services = {
    Define_Scroll_Area,           Inquire_Scroll_Area_Size, Clear_Scroll_Area,
    Add_Bitmap_Rect_to_Scroll_Area, Add_Text_to_Scroll_Area, Add_Button_to_Scroll_Area,
    Add_Multiline_Text_to_Scroll_Area, Show_Scroll_Area,    Edit_Scroll_Area,
    Undefine_Scroll_Area,         Set_Scroll_Area_Colour,   Set_Scroll_Area_Frameflag,
    Add_Line_to_Scroll_Area,      Add_Custom_Item_to_Scroll_Area, Add_Radio_to_Scroll_Area,
    Add_Choice_Region_to_Scroll_Area, Add_Click_Region_to_Scroll_Area, Scroll_Area_To_Rect,
};

// The slot's area for a new item, or null (with the answer in *answer).
ScrollArea* area_for_item(int slot, int* answer)
{
    *answer = slot < 0 || slot >= MAX_SCROLL_AREAS ? 0 : -1;
    return used_area(slot);
}

// The value a click stores, where it goes, and the flag that enables it.
void bind(ScrollItem& it, int value, int* result, int* enable)
{
    it.value = value;
    it.result = result;
    it.enable = enable;
}

ScrollItem corner_item(int type, int x1, int y1, int x2, int y2)
{
    ScrollItem it;
    it.type = type;
    it.x1 = x1; it.y1 = y1; it.x2 = x2; it.y2 = y2;
    return it;
}

// An item over a rectangle given by any two opposite corners.
ScrollItem rect_item(int type, int x1, int y1, int x2, int y2)
{
    return corner_item(type, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}


}  // namespace

int Define_Scroll_Area(int x1, int y1, int x2, int y2, int hslider, int vslider)
{
    for (int slot = 0; slot < MAX_SCROLL_AREAS; ++slot) {
        ScrollArea& a = g_areas[slot];
        if (a.used) continue;
        a = ScrollArea();
        a.used = true;
        a.x1 = std::min(x1, x2);
        a.y1 = std::min(y1, y2);
        a.x2 = std::max(x1, x2) - (vslider ? SCROLL_SLIDER_SIZE : 0);
        a.y2 = std::max(y1, y2) - (hslider ? SCROLL_SLIDER_SIZE : 0);
        a.width = a.x2 - a.x1 + 1;
        a.height = a.y2 - a.y1 + 1;
        a.handle = Add_Scrollable_Area_to_PS(a.x1, a.y1, a.x2, a.y2, hslider ? 1 : 0, vslider ? 1 : 0, 10, 10,
                                             paint, &a, 1);
        return slot;
    }
    PrintMessage("%s", "maximale Anzahl Scrollable_View_Areas erreicht");
    return -1;
}

void Inquire_Scroll_Area_Size(int slot, int* width, int* height)
{
    ScrollArea* a = used_area(slot);
    if (!a) return;
    if (width) *width = a->width;
    if (height) *height = a->height;
}

void Clear_Scroll_Area(int slot)
{
    ScrollArea* a = used_area(slot);
    if (!a) return;
    if (a->handle >= 0) Inquire_Scrollable_Area_PS(a->handle, &a->ox, &a->oy);
    a->items.clear();
    a->content_w = a->content_h = 0;
}

int Add_Bitmap_Rect_to_Scroll_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int colour)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = rect_item(ITEM_BITMAP, x1, y1, x2, y2);
    it.text = file ? file : "";
    it.colour = colour;
    a->items.push_back(it);
    return grow(*a, it.x2, it.y2);
}

int Add_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it;
    it.type = ITEM_TEXT;
    it.text = text ? text : "";
    it.font = font;
    it.colour = colour;
    int w = text_width(it.text.c_str(), font);
    it.x1 = right ? x - w : x;
    it.x2 = it.x1 + w;
    it.y1 = it.y2 = y;
    a->items.push_back(it);
    return grow(*a, it.x2, y);
}

void Set_Scroll_Area_Colour(int slot, int colour)
{
    if (ScrollArea* a = used_area(slot)) a->background = colour;
}

void Set_Scroll_Area_Frameflag(int slot, int flag)
{
    if (ScrollArea* a = used_area(slot)) a->frame = flag;
}

int Add_Line_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int colour)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = corner_item(ITEM_LINE, x1, y1, x2, y2);
    it.colour = colour;
    a->items.push_back(it);
    return grow_corners(*a, x1, y1, x2, y2);
}

int Add_Custom_Item_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, void* user, ScrollItemDrawFct draw)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = corner_item(ITEM_CUSTOM, x1, y1, x2, y2);
    it.user = user;
    it.draw = draw;
    a->items.push_back(it);
    return grow_corners(*a, x1, y1, x2, y2);
}

int Add_Radio_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int value,
                             int* target, int* enable)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = corner_item(ITEM_RADIO, x, y, x, y);
    it.text = text ? text : "";
    it.font = font;
    it.colour = colour;
    bind(it, value, target, enable);
    a->items.push_back(it);
    return grow(*a, x + text_width(it.text.c_str(), font), y);
}

int Add_Choice_Region_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, intptr_t value, intptr_t* target)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = rect_item(ITEM_CHOICE, x1, y1, x2, y2);
    it.choice = value;
    it.choice_target = target;
    a->items.push_back(it);
    return grow(*a, it.x2, it.y1);  // the bottom edge does not widen the content
}

int Add_Click_Region_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int value)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = rect_item(ITEM_FILLED, x1, y1, x2, y2);
    it.colour = value;
    a->items.push_back(it);
    // A band adds no margin to the content.
    a->content_w = std::max(a->content_w, it.x2);
    bool taller = it.y2 > a->content_h;
    a->content_h = std::max(a->content_h, it.y2);
    return it.y2 + (taller ? 10 : 9);
}

int Add_Button_to_Scroll_Area(int slot, int x, int y, int width, int height, const char* file, int offset,
                              int background, int, const char*, int value, int* result, int* enable)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = corner_item(ITEM_BUTTON, x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1);
    it.text = file ? file : "";
    it.offset = offset;
    it.background = background;
    bind(it, value, result, enable);
    a->items.push_back(it);
    return grow(*a, it.x2, it.y2);
}

int Add_Multiline_Text_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, char* buffer, int size,
                                      int colour, int background, int, int* enable)
{
    int answer;
    ScrollArea* a = area_for_item(slot, &answer);
    if (!a) return answer;
    ScrollItem it = rect_item(ITEM_MULTILINE, x1, y1, x2, y2);
    it.buffer = buffer;
    it.size = size;
    it.colour = colour;
    it.background = background;
    it.enable = enable;
    a->items.push_back(it);
    return grow(*a, it.x2, it.y2);
}

void Show_Scroll_Area(int slot)
{
    ScrollArea* a = used_area(slot);
    if (!a || a->handle < 0) return;
    Resize_Origin_of_Scrollable_Area_PS(a->handle, a->content_w, a->content_h);
    Set_Scrollable_Area_PS(a->handle, a->ox, a->oy);
    Change_Activity_PS(a->handle, 1);
}

int Edit_Scroll_Area(int slot)
{
    ScrollArea* a = used_area(slot);
    if (!a) return 0;
    for (;;) {
        int kind = GetKBZMessage(0x10000 | 0x2, nullptr);
        if (kind == 0x10000) {
            if (!type_key(*a, getkey())) return 1;
            continue;
        }
        if (kind != 0x2) return 0;
        if (M_XPOS < a->x1 || M_XPOS > a->x2 || M_YPOS < a->y1 || M_YPOS > a->y2) return 0;
        Get_Mouse_Event();
        if (a->handle >= 0) Inquire_Scrollable_Area_PS(a->handle, &a->ox, &a->oy);
        int cx = M_XPOS - a->x1 + a->ox, cy = M_YPOS - a->y1 + a->oy;
        for (const ScrollItem& it : a->items) {
            if (!hit(it, cx, cy)) continue;
            if (it.type == ITEM_CHOICE) {
                if (it.choice_target) *it.choice_target = it.choice;
            } else if (it.result) {
                *it.result = it.value;
            }
            paint(0, a->ox, a->oy, a->x1, a->y1, a->x2, a->y2, a);
            return 1;
        }
    }
}

void Scroll_Area_To_Rect(int slot, int x1, int y1, int x2, int y2)
{
    ScrollArea* a = used_area(slot);
    if (!a || a->handle < 0) return;
    int w = a->x2 - a->x1, h = a->y2 - a->y1;
    int left = std::max(x1, 0), top = std::max(y1, 0);
    int right = std::min(x2, a->content_w), bottom = std::min(y2, a->content_h);
    int ox = a->ox, oy = a->oy, tx, ty;
    if (ox > left) {
        tx = left;
    } else {
        if (right <= ox + w && top >= oy && oy + h >= bottom) return;  // visible already
        tx = right - left < w ? right - w : left;
    }
    ty = bottom - top < h && top >= oy ? bottom - h : top;
    tx = std::min(std::max(tx, 0), a->content_w - w);
    ty = std::min(std::max(ty, 0), a->content_h - h);
    for (int k = 1; k <= 10; ++k) {
        a->ox = ox + (k * (tx - ox)) / 10;
        a->oy = oy + (k * (ty - oy)) / 10;
        Show_Scroll_Area(slot);
        KBZSleep(30);
    }
}

void Undefine_Scroll_Area(int slot)
{
    ScrollArea* a = used_area(slot);
    if (!a) return;
    *a = ScrollArea();
}

void Install_Scroll_Area_Services() { Set_Scroll_Area_Services(&g_services); }

void Reset_Scroll_Areas()
{
    for (ScrollArea& a : g_areas) a = ScrollArea();
}
