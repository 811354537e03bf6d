// Scroll-area table and items: the 20 slots, operations on an area as a
// whole, the item records with the growth of the content plane, the setters
// of the last item, markers and freeing.
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"

#include "base/busyind.h"
#include "base/formsvc.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Manages the slots of scrollable areas on a property sheet and the items shown in them.
// Define_Scroll_Area, or Reserve_Scroll_Area followed by Create_Reserved_Scroll_Area, takes a
// slot; the Add_ functions append items and widen the content plane to hold them; Show_Scroll_Area
// hands size and origin to the sheet. A negative handle marks a free slot, and Scroll_Area_Of
// turns such slots away for the other functions. Setters named for the last item have to follow
// its Add_ call directly. The stored origin can lag behind the sliders, so it is read back from
// the sheet where it matters.
ScrollArea g_areas[MAX_SCROLL_AREAS];
ScrollShortKeys g_keys;
bool g_keys_read = false;
int g_default_colour = 0;
bool g_default_colour_set = false;
// Goes up with each Reset_Scroll_Areas, so a remembered number shows whether a reset has happened
// since.
int g_generation = 0;

int default_colour()
{
    if (!g_default_colour_set) {
        g_default_colour = Nearest_Color_Index(255, 251, 240);
        g_default_colour_set = true;
    }
    return g_default_colour;
}

// A switch from the user strings: the integer the setting holds, else 0.
int user_switch(const char* key)
{
    // Zeroed, and one byte longer than 20 characters, so sscanf finds a terminated string.
    char buf[21] = {0};
    int value = 0;
    if (KBZGetUserString(key, buf, 21) && std::sscanf(buf, "%d", &value) == 1) return value;
    return 0;
}

// The settings are read with the first Define_Scroll_Area and kept; a later change of the user
// strings shows after Reset_Scroll_Areas.
void read_settings_once()
{
    if (g_keys_read) return;
    g_keys_read = true;
    default_colour();
    g_keys.brk = user_switch("UseSheetBreakShortKey");
    g_keys.ok = user_switch("UseSheetOkShortKey");
    g_keys.help = user_switch("UseSheetHelpShortKey");
    g_keys.jump = user_switch("UseSheetJumpShortKey");
}

bool valid(int slot) { return slot >= 0 && slot < MAX_SCROLL_AREAS; }

int free_slot()
{
    for (int i = 0; i < MAX_SCROLL_AREAS; ++i)
        if (g_areas[i].handle < 0) return i;
    std::fputs("maximale Anzahl Scrollable_View_Areas erreicht\n", stdout);
    std::fflush(stdout);
    return -1;
}

// A slot taken anew: items freed and every setting as in a slot never used.
void renew(ScrollArea& a)
{
    a.items.clear();
    a = ScrollArea();
}

// A reserved slot is in use but has no area on the sheet yet, so calls to the sheet are skipped
// for it.
bool has_sheet_area(const ScrollArea& a) { return a.handle >= 0 && a.handle != SCROLL_RESERVED_HANDLE; }

// Corners, sheet area and sliders of Define_Scroll_Area and
// Create_Reserved_Scroll_Area.
void create(ScrollArea& a, int x1, int y1, int x2, int y2, int h, int v)
{
    a.x1 = x1;
    a.y1 = y1;
    // A slider takes its strip from the corner given, so x2 - x1 and y2 - y1 are the visible part
    // without sliders. The vertical slider narrows, the horizontal one shortens.
    a.x2 = v ? x2 - SCROLL_SLIDER_SIZE : x2;
    a.y2 = h ? y2 - SCROLL_SLIDER_SIZE : y2;
    a.active = 1;
    // The sheet keeps the slot's address for the redraw callback; g_areas is a fixed array, so the
    // address stays good.
    a.handle = Add_Scrollable_Area_to_PS(a.x1, a.y1, a.x2, a.y2, 1, 0, 10, 10, Scroll_Area_Redraw_Callback, &a, 1);
    a.vslider = a.hslider = 0;
    // A refused area leaves the handle negative, which is the mark of a free slot, and there is
    // nothing to attach sliders to.
    if (a.handle < 0) return;
    if (v) {
        // A failed slider is stored as 0, the value the later tests read as no slider.
        a.vslider = std::max(0, Add_VSlider_to_Scrollable_Area(a.handle, 5, 10, -1, 0));
        if (a.vslider) Set_VSlider_Speed(a.vslider, 0.1);
    }
    if (h) {
        a.hslider = std::max(0, Add_HSlider_to_Scrollable_Area(a.handle, 5, 10, -1, 0));
        if (a.hslider) Set_HSlider_Speed(a.hslider, 0.1);
    }
}

// The user moves the origin with the sliders, so the sheet knows it better than the slot. A
// reserved slot keeps its stored values.
void live_origin(ScrollArea& a)
{
    if (has_sheet_area(a)) Inquire_Scrollable_Area_PS(a.handle, &a.ox, &a.oy);
}

// The origin is left alone, so an area filled again can come up at the same place.
void free_items(ScrollArea& a)
{
    a.items.clear();
    a.content_w = a.content_h = 0;
}

// ---- Items ----------------------------------------------------------------------

// The area of a slot for a new item, else null with the answer for it.
ScrollArea* item_area(int slot, int* answer)
{
    *answer = valid(slot) ? -1 : 0;
    // A slot number in range but free answers -1, one outside the range 0; the Add_ functions
    // return this answer unchanged.
    return Scroll_Area_Of(slot);
}

// Each item is allocated on its own, so its address holds while the vector grows. The multi-line
// editor state relies on that for its owner pointer.
ScrollAreaItem& append(ScrollArea& a, int type)
{
    a.items.push_back(std::make_unique<ScrollAreaItem>());
    ScrollAreaItem& it = *a.items.back();
    it.type = type;
    return it;
}

// Null when the last item is of another type, so a setter called at the wrong moment changes
// nothing. type2 0 stands for no second type.
ScrollAreaItem* last_of(int slot, int type1, int type2 = 0)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a || a->items.empty()) return nullptr;
    ScrollAreaItem* it = a->items.back().get();
    return it->type == type1 || (type2 && it->type == type2) ? it : nullptr;
}

void grow_w(ScrollArea& a, int v) { a.content_w = std::max(a.content_w, v); }

// Grows the height to v; the next y below base.
int grow_h(ScrollArea& a, int v, int base)
{
    // The result is where the next item may go. With content height 100, a text at y 120 asks for
    // 130 and returns 130; a second text at the same y no longer grows the plane and returns 129.
    bool taller = v > a.content_h;
    if (taller) a.content_h = v;
    return base + (taller ? 10 : 9);
}

const int FONT_FLAGS = 0x70000;

// Emphasis kind of a font code: shadows (texts only) before bold.
int emphasis(int font, bool shadows)
{
    // A font with 0x30000 set gives 2 where shadows are allowed and 1 where they are not.
    if (shadows && (font & 0x20000)) return 2;
    if (shadows && (font & 0x40000)) return 3;
    return (font & 0x10000) ? 1 : 0;
}

// has_text keeps a null text apart from an empty one, which look the same in the string.
void set_text(ScrollAreaItem& it, const char* text)
{
    it.has_text = text != nullptr;
    it.text = text ? text : "";
}

// Text-like item at a baseline point: font without flags, colour, emphasis.
ScrollAreaItem& text_item(ScrollArea& a, int type, int x, int y, const char* text, int font, int colour,
                          bool shadows)
{
    ScrollAreaItem& it = append(a, type);
    set_text(it, text);
    it.font = font & ~FONT_FLAGS;
    it.colour = colour;
    it.x1 = x;
    it.y1 = y;
    // Texts have no second corner, so x2 carries the emphasis. Code that reads x2 as a coordinate
    // has to look at the type first.
    it.x2 = emphasis(font, shadows);
    return it;
}

// Corners as given (lines and custom items read them as points).
void set_corners(ScrollAreaItem& it, int x1, int y1, int x2, int y2)
{
    it.x1 = x1;
    it.y1 = y1;
    it.x2 = x2;
    it.y2 = y2;
}

// Rectangle corners in order, whichever corners the caller gave.
void set_rect(ScrollAreaItem& it, int x1, int y1, int x2, int y2)
{
    // The hit test and the drawing can then rely on x1 <= x2 and y1 <= y2.
    it.x1 = std::min(x1, x2);
    it.y1 = std::min(y1, y2);
    it.x2 = std::max(x1, x2);
    it.y2 = std::max(y1, y2);
}

// Growth of lines and rectangles: both corners plus 10.
int grow_corners(ScrollArea& a, int x1, int y1, int x2, int y2)
{
    grow_w(a, std::max(x1, x2) + 10);
    return grow_h(a, std::max(y1, y2) + 10, std::max(y1, y2));
}

// An index bound to a list of count entries: out of range becomes 0.
void fix_index(int* index, int count)
{
    // Writes into the caller's variable. With a count of 0 each index becomes 0, so an empty list
    // still has index 0.
    if (index && (*index < 0 || *index >= count)) *index = 0;
}

// Filled by position, so the order has to match the members of ScrollAreaServices.
const ScrollAreaServices g_services = {
    Define_Scroll_Area,
    Inquire_Scroll_Area_Size,
    Clear_Scroll_Area,
    Add_Picture_to_Scroll_Area,
    Add_Text_to_Scroll_Area,
    Add_Button_to_Scroll_Area,
    Add_Multiline_Text_to_Scroll_Area,
    Show_Scroll_Area,
    Edit_Scroll_Area,
    Undefine_Scroll_Area,
    Set_Scroll_Area_Colour,
    Set_Scroll_Area_Frameflag,
    Add_Line_to_Scroll_Area,
    Add_Custom_Item_to_Scroll_Area,
    Add_Radio_to_Scroll_Area,
    Add_Choice_Region_to_Scroll_Area,
    Add_Filled_Rect_to_Scroll_Area,
    Scroll_Area_To_Rect,
};

}  // namespace

// The gate for slot numbers: null outside the range and for a free slot. A reserved slot passes,
// so it can receive settings and items before its area exists.
ScrollArea* Scroll_Area_Of(int slot)
{
    if (!valid(slot) || g_areas[slot].handle < 0) return nullptr;
    return &g_areas[slot];
}

const ScrollShortKeys& Scroll_Short_Keys() { return g_keys; }

int Scroll_Generation() { return g_generation; }

int Scroll_Text_Width(const char* text, int font)
{
    // The emphasis flags are taken off, so the width is that of the plain font.
    if (!text || !*text) return 0;
    return Text_Pixel_Width_Font(text, font & ~FONT_FLAGS);
}

std::string Scroll_Format_Number(const char* format, double value)
{
    char buf[111];
    // Without a format the result is empty; a longer result is cut to 110 characters.
    buf[0] = '\0';
    if (format) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(buf, sizeof buf, format, value);
#pragma GCC diagnostic pop
    }
    return buf;
}

void Scroll_Area_Present(ScrollArea& a)
{
    if (!has_sheet_area(a)) return;
    // The content size goes first, then the origin within it, and then the origin is read back, so
    // the slot holds what the sheet accepted and not what was asked for.
    Resize_Origin_of_Scrollable_Area_PS(a.handle, a.content_w, a.content_h);
    Set_Scrollable_Area_PS(a.handle, a.ox, a.oy);
    Inquire_Scrollable_Area_PS(a.handle, &a.ox, &a.oy);
    // A slider works while the content is larger than the visible part: a height of 400 with
    // content of 400 switches it off, 401 switches it on.
    if (a.vslider) Change_Activity_PS(a.vslider, a.y2 - a.y1 < a.content_h ? 1 : -1);
    if (a.hslider) Change_Activity_PS(a.hslider, a.x2 - a.x1 < a.content_w ? 1 : -1);
    Change_Activity_PS(a.handle, 1);
}

// ---- Areas ----------------------------------------------------------------------

int Define_Scroll_Area(int x1, int y1, int x2, int y2, int hslider, int vslider)
{
    read_settings_once();
    int slot = free_slot();
    if (slot < 0) return -1;
    ScrollArea& a = g_areas[slot];
    renew(a);
    a.background = default_colour();
    // renew has reset the settings, so frame and background are set after it and before the area
    // is created.
    a.frame = 1;
    create(a, x1, y1, x2, y2, hslider, vslider);
    return slot;
}

int Reserve_Scroll_Area()
{
    int slot = free_slot();
    if (slot < 0) return -1;
    ScrollArea& a = g_areas[slot];
    // A reused slot keeps no stop flag or key target of its former dialog:
    // the hover wait would read through them.
    renew(a);
    a.background = default_colour();
    // Marks the slot as taken, so free_slot passes it by and items can be added before the area
    // exists.
    a.handle = SCROLL_RESERVED_HANDLE;
    return slot;
}

void Create_Reserved_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    // Only a slot still waiting is accepted; a second call would put another area on the sheet.
    // create does not renew, so items and colour given since the reservation survive.
    if (!a || a->handle != SCROLL_RESERVED_HANDLE) return;
    create(*a, x1, y1, x2, y2, hslider, vslider);
}

void Set_Scroll_Area_Colour(int slot, int colour)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) a->background = colour;
}

int Get_Scroll_Area_Colour(int slot)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    return a ? a->background : -1;
}

void Set_Scroll_Area_Frameflag(int slot, int flag)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    a->frame = flag;
    if (has_sheet_area(*a)) Set_Scrollable_Area_PS_Frameflag(a->handle, flag);
}

void Set_Scroll_Area_Wait_Key(int slot, int flag)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) a->wait_key = flag;
}

void Set_Scroll_Area_Wait_Right_Click(int slot, int flag)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) a->wait_right = flag;
}

// The address is kept, not the value: the caller's variable has to live as long as the slot uses
// it.
void Set_Scroll_Area_Stop_Flag(int slot, int* flag)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) a->stop = flag;
}

void Set_Scroll_Area_Hover_Rect(int slot, int x1, int y1, int x2, int y2)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    a->hx1 = x1;
    a->hy1 = y1;
    a->hx2 = x2;
    a->hy2 = y2;
    a->hover_set = 1;
}

// Value and target belong together, and the target variable has to outlive its use by the slot.
// The same holds for the OK and help keys.
void Set_Scroll_Area_Break_Key(int slot, int value, int* target)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) {
        a->esc_value = value;
        a->esc_target = target;
    }
}

void Set_Scroll_Area_Ok_Key(int slot, int value, int* target)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) {
        a->enter_value = value;
        a->enter_target = target;
    }
}

void Set_Scroll_Area_Help_Key(int slot, int value, int* target)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) {
        a->f1_value = value;
        a->f1_target = target;
    }
}

void Show_Scroll_Area(int slot)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) Scroll_Area_Present(*a);
}

void Clear_Scroll_Area(int slot)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    // The place the user scrolled to is taken over before the items go, so clearing, adding and
    // showing again keeps the view where it was.
    if (a->active == 1) live_origin(*a);
    free_items(*a);
}

void Undefine_Scroll_Area(int slot)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    Clear_Scroll_Area(slot);
    // Gives the slot free for the next Define_Scroll_Area. The sheet's own area is not removed
    // here.
    a->handle = -1;
}

// Includes reserved slots, as their handle is not negative either; live_origin skips the sheet for
// them.
void Undefine_All_Scroll_Areas()
{
    for (int i = 0; i < MAX_SCROLL_AREAS; ++i) {
        ScrollArea& a = g_areas[i];
        if (a.handle >= 0) {
            if (a.active == 1) live_origin(a);
            free_items(a);
        }
        a.handle = -1;
    }
}

void Reshape_Scroll_Area(int slot, int x1, int y1, int x2, int y2)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    if (has_sheet_area(*a)) Reshape_Scrollable_Area_PS(a->handle, x1, y1, x2, y2, 5, 10, 5, 10);
    // The corners come in screen coordinates, while the slot stores them without the sheet's
    // displacement: x1 140 on a sheet moved by 40 is stored as 100. Inquire_Scroll_Area_Origin
    // adds it again.
    a->x1 = x1 - dx;
    a->y1 = y1 - dy;
    a->x2 = x2 - dx;
    a->y2 = y2 - dy;
}

void Set_Scroll_Area_Activity(int slot, int state)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    // The state already in force is not sent again, which spares the sheet three calls.
    if (!a || state == a->active) return;
    a->active = state;
    if (!has_sheet_area(*a)) return;
    if (a->vslider) Change_Activity_PS(a->vslider, state);
    if (a->hslider) Change_Activity_PS(a->hslider, state);
    Change_Activity_PS(a->handle, state);
}

// fx and fy are fractions of the scrollable range; a negative one leaves its axis alone and one
// above 1 counts as 1. Content of 1000 in a view of 400 has a range of 600, so 0.5 gives 300. The
// sheet learns of it with the next Show_Scroll_Area.
void Set_Scroll_Position(int slot, double fx, double fy)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    if (fx >= 0 && a->hslider) {
        int range = std::max(0, a->content_w - (a->x2 - a->x1));
        a->ox = static_cast<int>(range * std::min(fx, 1.0));
    }
    if (fy >= 0 && a->vslider) {
        int range = std::max(0, a->content_h - (a->y2 - a->y1));
        a->oy = static_cast<int>(range * std::min(fy, 1.0));
    }
}

void Inquire_Scroll_Fractions(int slot, double* fx, double* fy)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    // Works on the stored origin; Remember_Scroll_Position brings it up to date first. An axis
    // with nothing to scroll gives 0, which also avoids a division by 0.
    int rx = a->content_w - (a->x2 - a->x1), ry = a->content_h - (a->y2 - a->y1);
    if (fx) *fx = a->hslider && rx > 0 ? static_cast<double>(a->ox) / rx : 0.0;
    if (fy) *fy = a->vslider && ry > 0 ? static_cast<double>(a->oy) / ry : 0.0;
}

namespace {

// One axis of Shift_Scroll_Origin: the origin moved by *d within 0..range,
// *d reduced to the movement applied.
void shift_axis(int* origin, int* d, int range)
{
    *origin += *d;
    // Origin 10 moved by -30 would be -20; the origin becomes 0 and *d is reduced to -10.
    if (*origin < 0) {
        *d -= *origin;
        *origin = 0;
    }
    // Content smaller than the view gives a negative range, which counts as 0. Origin 90 moved by
    // 30 in a range of 100 stops at 100 and *d becomes 20.
    range = std::max(0, range);
    if (*origin > range) {
        *d -= *origin - range;
        *origin = range;
    }
}

}  // namespace

void Shift_Scroll_Origin(int slot, int* dx, int* dy)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    // The shift has to start from where the sliders stand now. The result is just stored;
    // Show_Scroll_Area brings it to the sheet.
    live_origin(*a);
    if (a->hslider && dx) shift_axis(&a->ox, dx, a->content_w - (a->x2 - a->x1));
    if (a->vslider && dy) shift_axis(&a->oy, dy, a->content_h - (a->y2 - a->y1));
}

void Inquire_Scroll_Position(int slot, int* x, int* y)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    // The stored values serve as the answer for a reserved slot. Asking does not change the slot,
    // unlike Remember_Scroll_Position.
    int ox = a->ox, oy = a->oy;
    if (has_sheet_area(*a)) Inquire_Scrollable_Area_PS(a->handle, &ox, &oy);
    if (x) *x = ox;
    if (y) *y = oy;
}

void Remember_Scroll_Position(int slot)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) live_origin(*a);
}

void Inquire_Scroll_Area_Origin(int slot, int* x, int* y)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    if (x) *x = dx + a->x1;
    if (y) *y = dy + a->y1;
}

void Inquire_Scroll_Area_Size(int slot, int* width, int* height)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    if (width) *width = a->x2 - a->x1;
    if (height) *height = a->y2 - a->y1;
}

void Inquire_Scroll_Content_Size(int slot, int* width, int* height)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    if (width) *width = a->content_w;
    if (height) *height = a->content_h;
}

void Scroll_Area_To_Rect(int slot, int x1, int y1, int x2, int y2)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    int w = a->x2 - a->x1, h = a->y2 - a->y1;
    // The rectangle is cut to the content first, so parts outside it do not draw the view there.
    int left = std::max(x1, 0), top = std::max(y1, 0);
    int right = std::min(x2, a->content_w), bottom = std::min(y2, a->content_h);
    int ox = a->ox, oy = a->oy, tx, ty;
    if (ox > left) {
        tx = left;
    } else {
        if (right <= ox + w && top >= oy && oy + h >= bottom) return;  // visible already
        tx = right - left < w ? right - w : left;
    }
    // A rectangle below the view is brought to its lower edge, one above it or taller than it to
    // the upper edge. With a view of 400 at 0, a rectangle from 500 to 560 gives 560 - 400 = 160.
    ty = bottom - top < h && top >= oy ? bottom - h : top;
    tx = std::min(std::max(tx, 0), a->content_w - w);
    ty = std::min(std::max(ty, 0), a->content_h - h);
    for (int k = 1; k <= 10; ++k) {
        // Ten steps computed from the fixed start ox and oy, because Scroll_Area_Present
        // overwrites the slot's origin. A way of 95 goes 9, 19 and so on; the tenth step is
        // exactly 95, whatever was rounded before.
        a->ox = ox + (k * (tx - ox)) / 10;
        a->oy = oy + (k * (ty - oy)) / 10;
        Scroll_Area_Present(*a);
        KBZSleep(30);
    }
}

// ---- Items ----------------------------------------------------------------------

int Add_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = text_item(*a, SCROLL_TEXT, x, y, text, font, colour, true);
    int tw = Scroll_Text_Width(it.str(), it.font);
    // For right-aligned text x is the end: x 200 and a width of 60 start it at 140.
    if (right == 1) it.x1 = x - tw;
    grow_w(*a, it.x1 + tw + 10);
    return grow_h(*a, y + 10, y);
}

int Add_Line_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int colour)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_LINE);
    set_corners(it, x1, y1, x2, y2);
    it.colour = colour;
    return grow_corners(*a, x1, y1, x2, y2);
}

int Add_Picture_to_Scroll_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int colour)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_PICTURE);
    set_text(it, file ? file : "");
    set_rect(it, x1, y1, x2, y2);
    it.colour = colour;
    return grow_corners(*a, x1, y1, x2, y2);
}

int Add_Custom_Item_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, void* user, ScrollItemDrawFct draw)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_CUSTOM);
    set_corners(it, x1, y1, x2, y2);
    it.user = user;
    it.draw = draw;
    return grow_corners(*a, x1, y1, x2, y2);
}

int Add_Bitmap_to_Scroll_Area(int slot, int x, int y, const ScrollMask* mask, int colour)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    int mw = mask ? std::max(0, mask->width) : 0, mh = mask ? std::max(0, mask->height) : 0;
    ScrollAreaItem& it = append(*a, SCROLL_MASK);
    it.x1 = x;
    it.y1 = y;
    // The corners are inclusive: 16 pixels from x 100 end at 115. A null mask counts as 0 by 0 and
    // yields x2 one below x1.
    it.x2 = x + mw - 1;
    it.y2 = y + mh - 1;
    it.colour = colour;
    it.mask = mask;
    grow_w(*a, std::max(x + 10, x + mw + 9));
    return grow_h(*a, std::max(y + 10, y + mh + 9), std::max(y, y + mh - 1));
}

int Add_Rotated_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int angle)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = text_item(*a, SCROLL_ROTATED, x, y, text, font & ~0x60000, colour, false);
    // y2 carries the direction code instead of a coordinate; an angle other than 90, 180 or 270
    // counts as unrotated.
    it.y2 = angle == 90 ? 256 : angle == 180 ? 512 : angle == 270 ? 1024 : 0;
    int tw = Scroll_Text_Width(it.str(), it.font);
    grow_w(*a, it.y2 == 0 ? x + tw + 10 : x + 10);
    // At 270 degrees the text runs down from y, so its length counts for the height; unrotated
    // text counts for the width.
    int bottom = it.y2 == 1024 ? y + tw : y;
    return grow_h(*a, bottom + 10, bottom);
}

namespace {

int add_option(int slot, int type, int x, int y, const char* text, int font, int colour, int* value, int* enable,
               int option)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = text_item(*a, type, x, y, text, font & ~0x60000, colour, false);
    it.value = value;
    it.enable = enable;
    // For a radio button this is the number it stands for, while value points at the variable
    // shared by its group. A checkbox has 0 here.
    it.aux_a = option;
    grow_w(*a, x + Scroll_Text_Width(it.str(), it.font) + 10);
    return grow_h(*a, y + 10, y);
}

}  // namespace

int Add_Checkbox_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int* value,
                                int* enable)
{
    return add_option(slot, SCROLL_CHECKBOX, x, y, text, font, colour, value, enable, 0);
}

int Add_Radio_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int value,
                             int* target, int* enable)
{
    return add_option(slot, SCROLL_RADIO, x, y, text, font, colour, target, enable, value);
}

int Add_Choice_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right,
                                   int highlight, intptr_t value, intptr_t* target)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = text_item(*a, SCROLL_CHOICE_TEXT, x, y, text ? text : "", font & ~0x60000, colour, false);
    int tw = Scroll_Text_Width(it.str(), it.font);
    if (right == 1) it.x1 = x - tw;
    it.aux_b = highlight;
    // The pair belongs together: choice is the number of this item, target the caller's variable
    // for it, which has to outlive the item.
    it.choice = value;
    it.target = target;
    grow_w(*a, it.x1 + tw + 10);
    return grow_h(*a, y + 10, y);
}

int Add_Float_to_Scroll_Area(int slot, int x, int y, double* value, const char* format, int font, int colour,
                             int* enable)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = text_item(*a, SCROLL_NUMBER, x, y, format ? format : "", font & ~0x61000, colour, false);
    it.number = value;
    it.enable = enable;
    // The formatted 0 sets the field's length in characters: "%14.8f" gives 14. The width of the
    // plane comes from the current value instead.
    it.aux_a = static_cast<int>(Scroll_Format_Number(it.str(), 0.0).size());
    std::string shown = Scroll_Format_Number(it.str(), value ? *value : 0.0);
    grow_w(*a, x + Scroll_Text_Width(shown.c_str(), it.font) + 10);
    return grow_h(*a, y + 10, y);
}

int Add_Filled_Rect_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int colour)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_FILLED);
    set_rect(it, x1, y1, x2, y2);
    it.colour = colour;
    grow_w(*a, it.x2);
    return grow_h(*a, it.y2, it.y2);  // a band adds no margin
}

int Add_Choice_Region_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, intptr_t value, intptr_t* target)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_CHOICE_REGION);
    set_rect(it, x1, y1, x2, y2);
    it.choice = value;
    it.target = target;
    grow_w(*a, it.x2 + 10);
    return grow_h(*a, it.y1 + 10, it.y1);  // the bottom edge is not counted
}

void Add_Marker_to_Scroll_Area(int slot, int key)
{
    int answer;
    // Takes no room and leaves the content size alone; Delete_Scroll_Items_From_Marker finds it by
    // the key.
    if (ScrollArea* a = item_area(slot, &answer)) append(*a, SCROLL_MARKER).aux_a = key;
}

int Add_Image_to_Scroll_Area(int slot, const void* image, int x1, int y1, int x2, int y2, int colour)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_IMAGE);
    set_rect(it, x1, y1, x2, y2);
    it.image = image;
    it.colour = colour;
    return grow_corners(*a, x1, y1, x2, y2);
}

int Add_Text_Field_to_Scroll_Area(int slot, int x, int y, char* buffer, int font, int colour, int* enable)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    if (!buffer) return y + 9;  // nothing to show or edit
    ScrollAreaItem& it = text_item(*a, SCROLL_TEXT_FIELD, x, y, nullptr, font & ~0x61000, colour, false);
    it.buffer = buffer;
    it.enable = enable;
    // Counted once when the field is added, to at most 511. Set_Text_Field_Width later changes y2,
    // the characters shown, but not beyond this number.
    it.aux_a = static_cast<int>(strnlen(buffer, 511));
    it.y2 = it.aux_a;
    grow_w(*a, x + Scroll_Text_Width(buffer, it.font) + 10);
    return grow_h(*a, y + 10, y);
}

int Add_Stringlist_to_Scroll_Area(int slot, int x, int y, const ScrollListEntry* entries, int font, int width,
                                  int count, int* index, int* enable)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = text_item(*a, SCROLL_STRING_LIST, x, y, nullptr, font & ~0x60000, 0, false);
    // A string list has no colour of its own; the member carries the width in characters.
    it.colour = width;
    Pop_RFont(0);
    // Characters to pixels with the font values read between the two font calls: 20 characters of
    // width 8 and space 1 make 180.
    it.aux_a = width * (RFONT_SPACE + RFONT_WIDTH);
    Push_RFont();
    // Without entries the count is 0, so no index can lead into a null list.
    it.aux_b = entries ? std::max(0, count) : 0;
    it.entries = entries;
    it.value = index;
    it.enable = enable;
    fix_index(index, it.aux_b);
    grow_w(*a, x + it.aux_a + 10);
    return grow_h(*a, y + 10, y);
}

int Add_Picture_List_to_Scroll_Area(int slot, int x, int y, const char* file, int image_width, int image_height,
                                    int count, int caller_value, int* index, int* enable)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_PICTURE_LIST);
    set_text(it, file ? file : "");
    it.x1 = x;
    it.y1 = y;
    it.x2 = image_width;
    it.y2 = image_height;
    it.aux_b = std::max(0, count);
    it.aux_a = caller_value;
    it.value = index;
    it.enable = enable;
    fix_index(index, it.aux_b);
    // The extra 31 pixels in width and 16 in height leave room around the picture; y 100 and
    // height 50 need a plane of 166.
    grow_w(*a, x + image_width + 31);
    return grow_h(*a, y + image_height + 16, y + image_height + 6);
}

int Add_Button_to_Scroll_Area(int slot, int x, int y, int width, int height, const char* file, int line,
                              int transparent, int cursor, const char* tooltip, int value, int* target,
                              int* enable)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    ScrollAreaItem& it = append(*a, SCROLL_BUTTON);
    set_text(it, file ? file : "");
    it.x1 = x;
    it.y1 = y;
    it.x2 = x + width;
    it.y2 = y + height;
    it.aux_a = line;
    it.aux_b = transparent;
    // A button needs neither text colour nor font, so colour holds the cursor and font the value
    // meant for target. Both have to be read by item type.
    it.colour = cursor;
    it.font = value;
    it.value = target;
    it.enable = enable;
    it.has_text2 = tooltip != nullptr;
    it.text2 = tooltip ? tooltip : "";
    grow_w(*a, std::max(x, x + width));
    return grow_h(*a, std::max(y, y + height), std::max(y, y + height));
}

int Add_Multiline_Text_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, char* buffer, int size,
                                      int colour, int background, int frame, int* enable)
{
    int answer;
    ScrollArea* a = item_area(slot, &answer);
    if (!a) return answer;
    if (!buffer) return std::max(y1, y2) + 9;  // no text to show or edit
    ScrollAreaItem& it = append(*a, SCROLL_MULTILINE);
    set_rect(it, x1, y1, x2, y2);
    it.buffer = buffer;
    it.colour = colour;
    it.aux_b = background;
    it.aux_a = frame;
    it.enable = enable;
    // Deleted together with the item, so the editor state cannot outlive the entry it points back
    // to.
    it.ml = std::make_unique<MultilineEditState>();
    MultilineEditState& s = *it.ml;
    s.lines.reserve(50);
    s.text = buffer;
    // The box keeps the terminator inside the caller's bytes: it takes at
    // most size - 1 characters, and a buffer of fewer than 2 bytes is only read.
    s.capacity = std::max(0, size - 1);
    s.read_only = size < 2;
    // With size 100, 99 characters fill the box exactly; 100 without a terminator exceed the
    // capacity of 99 and make it read-only. For size 0 or less strlen counts, so the buffer has to
    // be terminated.
    s.length = static_cast<int>(size > 0 ? strnlen(buffer, static_cast<size_t>(size)) : std::strlen(buffer));
    if (s.length > s.capacity) s.read_only = true;  // no terminator inside the bytes given
    s.owner = &it;
    grow_w(*a, it.x2 + 4);
    return grow_h(*a, it.y2 + 4, it.y2);
}

// ---- Setters of the last item ------------------------------------------------------

void Pin_Last_Picture(int slot)
{
    if (ScrollAreaItem* it = last_of(slot, SCROLL_PICTURE)) it->aux_a = 1;
}

void Set_Last_Option_Images(int slot, const void* on, const void* off)
{
    if (ScrollAreaItem* it = last_of(slot, SCROLL_CHECKBOX, SCROLL_RADIO)) {
        it->image = on;
        it->image_off = off;
    }
}

void Set_Choice_Region_Cursor(int slot, int cursor)
{
    if (ScrollAreaItem* it = last_of(slot, SCROLL_CHOICE_REGION)) it->aux_a = cursor;
}

void Set_Choice_Region_Tooltip(int slot, const char* text, int font, int colour, int mode)
{
    ScrollAreaItem* it = last_of(slot, SCROLL_CHOICE_REGION);
    if (!it) return;
    set_text(*it, text);
    it->font = font & ~0x10000;
    it->colour = colour;
    // Two facts in one number: 1 for the font flag 0x10000, 16 for mode 1, so both together give
    // 17. The flag itself is taken off the font above.
    it->aux_b = ((font & 0x10000) ? 1 : 0) + (mode == 1 ? 16 : 0);
}

void Set_Text_Field_Width(int slot, int characters)
{
    // Held within 0 and the length counted when the field was added: for a length of 6, 10 becomes
    // 6 and 4 stays.
    if (ScrollAreaItem* it = last_of(slot, SCROLL_TEXT_FIELD)) it->y2 = std::max(0, std::min(characters, it->aux_a));
}

void Set_Field_Disabled_Text(int slot, const char* text)
{
    if (ScrollAreaItem* it = last_of(slot, SCROLL_NUMBER, SCROLL_TEXT_FIELD)) {
        it->has_text2 = text != nullptr;
        it->text2 = text ? text : "";
    }
}

void Set_Item_Change_Callback(int slot, ScrollIntCallback fn)
{
    // Two lookups, because last_of compares two types at a time and four kinds of item report an
    // int.
    ScrollAreaItem* it = last_of(slot, SCROLL_CHECKBOX, SCROLL_RADIO);
    if (!it) it = last_of(slot, SCROLL_STRING_LIST, SCROLL_PICTURE_LIST);
    if (it) it->on_int = fn;
}

void Set_Item_Change_Callback(int slot, ScrollNumberCallback fn)
{
    if (ScrollAreaItem* it = last_of(slot, SCROLL_NUMBER)) it->on_number = fn;
}

void Set_Multiline_Font(int slot, int font)
{
    // ml needs no test: Add_Multiline_Text_to_Scroll_Area is where items of this type are made,
    // and it fills ml.
    if (ScrollAreaItem* it = last_of(slot, SCROLL_MULTILINE)) it->ml->font = font;
}

void Delete_Scroll_Items_From_Marker(int slot, int key)
{
    ScrollArea* a = Scroll_Area_Of(slot);
    if (!a) return;
    auto at = std::find_if(a->items.begin(), a->items.end(), [key](const std::unique_ptr<ScrollAreaItem>& it) {
        return it->type == SCROLL_MARKER && it->aux_a == key;
    });
    // The marker goes together with the items after it. If the key is not found, at is the end and
    // nothing is erased. The content size does not shrink.
    a->items.erase(at, a->items.end());
}

// Unlike Clear_Scroll_Area this does not read the origin from the sheet first, so the stored one
// stays.
void Free_Scroll_Items(int slot)
{
    if (ScrollArea* a = Scroll_Area_Of(slot)) free_items(*a);
}

void Install_Scroll_Area_Services() { Set_Scroll_Area_Services(&g_services); }

void Reset_Scroll_Areas()
{
    // Renewing drops the items too, and clearing the two flags makes the next Define_Scroll_Area
    // read settings and colour again.
    for (ScrollArea& a : g_areas) renew(a);
    g_keys = ScrollShortKeys();
    g_keys_read = false;
    g_default_colour_set = false;
    ++g_generation;
}
