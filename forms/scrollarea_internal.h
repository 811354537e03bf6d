// Records of the scroll areas shared by the table and items, the drawing,
// the input handling, the multi-line box and the list popups. Only the forms
// sources include this.
#pragma once

#include "forms/multiline.h"
#include "forms/scrollarea.h"

#include <memory>
#include <string>
#include <vector>

struct ScrollAreaItem;

enum ScrollItemType {
    SCROLL_TEXT = 1,
    SCROLL_LINE = 2,
    SCROLL_PICTURE = 3,
    SCROLL_CUSTOM = 4,
    SCROLL_MASK = 5,
    SCROLL_ROTATED = 6,
    SCROLL_CHECKBOX = 7,
    SCROLL_RADIO = 8,
    SCROLL_CHOICE_TEXT = 9,
    SCROLL_NUMBER = 10,
    SCROLL_FILLED = 11,
    SCROLL_CHOICE_REGION = 12,
    SCROLL_MARKER = 13,
    SCROLL_IMAGE = 14,
    SCROLL_TEXT_FIELD = 15,
    SCROLL_STRING_LIST = 16,
    SCROLL_PICTURE_LIST = 17,
    SCROLL_BUTTON = 18,
    SCROLL_MULTILINE = 19
};

// Editing state of a multi-line box (type 19), owned by its item.
struct MultilineEditState {
    int entries = 0;                   // lines + 1 (the end entry)
    int caret_x = 0, caret_y = 0;      // where the caret was drawn; x 0 = none
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen corners while edited
    int font = 0x1003;                 // 0: fixed metric 8n - 3
    int background = 0, colour = 0;
    int capacity = 0;                  // characters the buffer takes (bytes - 1)
    bool read_only = false;            // a buffer of fewer than 2 bytes
    int length = 0;
    int visible = 0;                   // lines shown below the first
    int first = 0;
    std::vector<char*> lines;          // line starts; the last one at the zero
    char* caret = nullptr;
    char* text = nullptr;
    char* sel_start = nullptr;
    char* sel_end = nullptr;
    ScrollAreaItem* owner = nullptr;
};

// One item; the meaning of the general words depends on the type.
struct ScrollAreaItem {
    int type = 0;
    int colour = 0;
    int font = 0;
    int aux_a = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x2 = emphasis kind of text-like types
    int aux_b = 0;
    int* value = nullptr;         // bound int (or target of an option/button)
    int* enable = nullptr;        // null: always on
    double* number = nullptr;     // type 10
    std::string text;             // own copy: text, format, picture name
    bool has_text = false;
    char* buffer = nullptr;       // caller's buffer (types 15, 19)
    std::string text2;            // disabled text or tooltip
    bool has_text2 = false;
    ScrollItemDrawFct draw = nullptr;
    void* user = nullptr;         // custom item data
    ScrollIntCallback on_int = nullptr;
    ScrollNumberCallback on_number = nullptr;
    intptr_t choice = 0;          // value of choice texts and regions
    intptr_t* target = nullptr;   // their target
    const ScrollMask* mask = nullptr;
    const void* image = nullptr;      // type 14; option picture for on (7, 8)
    const void* image_off = nullptr;  // option picture for off
    const ScrollListEntry* entries = nullptr;
    std::unique_ptr<MultilineEditState> ml;

    bool enabled() const { return !enable || *enable != 0; }
    const char* str() const { return has_text ? text.c_str() : nullptr; }
};

struct ScrollArea {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // window, relative to the sheet
    int background = 0;
    int frame = 0;
    int content_w = 0, content_h = 0;
    int ox = 0, oy = 0;                  // stored origin
    int handle = -1;                     // -1 free, 9999 reserved
    int vslider = 0, hslider = 0;
    int active = 0;
    int wait_key = 0, wait_right = 0;
    int* stop = nullptr;
    int hover_set = 0;
    int hx1 = 0, hy1 = 0, hx2 = 0, hy2 = 0;
    int esc_value = 0, enter_value = 0, f1_value = 0;
    int* esc_target = nullptr;
    int* enter_target = nullptr;
    int* f1_target = nullptr;
    std::vector<std::unique_ptr<ScrollAreaItem>> items;
};

const int SCROLL_RESERVED_HANDLE = 9999;

// The four short-key switches read at the first Define_Scroll_Area.
struct ScrollShortKeys {
    int brk = 0, ok = 0, help = 0, jump = 0;
    bool any() const { return brk || ok || help || jump; }
};

// The area of a slot in use (reserved included), else null.
ScrollArea* Scroll_Area_Of(int slot);
const ScrollShortKeys& Scroll_Short_Keys();
// The redraw routine handed to the sheet area.
void Scroll_Area_Redraw_Callback(int, int ox, int oy, int x1, int y1, int x2, int y2, void* record);
// Slider activity and activation after the sheet area got a new origin, as
// Show_Scroll_Area does (also used by the animated scroll and field chaining).
void Scroll_Area_Present(ScrollArea& a);
// Pixel width of a text in a font (flags taken off); 0 for null.
int Scroll_Text_Width(const char* text, int font);
// Text of a number field: the value formatted (cut to 110 characters).
std::string Scroll_Format_Number(const char* format, double value);

// ---- Drawing, input, multi-line box and popups --------------------------------------

// Counts Reset_Scroll_Areas calls: colours computed once per process are
// computed again after a reset (the palette of a test starts anew).
int Scroll_Generation();

// Glyphs of 2 bytes a row, leftmost pixel in the highest bit.
enum ScrollGlyph {
    GLYPH_CHECK_ON,
    GLYPH_CHECK_OFF,
    GLYPH_RADIO_ON,
    GLYPH_RADIO_OFF,
    GLYPH_ARROW_DOWN,
    GLYPH_ARROW_UP,
    GLYPH_DOT
};
const unsigned char* Scroll_Glyph(ScrollGlyph glyph);
// Grey (190, 190, 190), black and white of the area drawing.
struct ScrollColours {
    int grey, black, white;
};
const ScrollColours& Scroll_Colours();
// A frame of dotted lines (pattern 0xaaaaaaaa) in the colour.
void Scroll_Dotted_Rect(int x1, int y1, int x2, int y2, int colour);
// Draws the area whose window lies at X1..Y2 of the screen with the origin.
void Draw_Scroll_Area(int ox, int oy, int X1, int Y1, int X2, int Y2, ScrollArea* a);
// Screen corners of the window (record plus the sheet's displacement).
void Scroll_Window(const ScrollArea& a, int* X1, int* Y1, int* X2, int* Y2);
// Waits until the left button is up: a press still queued is taken whole.
void Scroll_Wait_Release();
// Width of a number field's value formatted whole, of a text field's visible
// characters, of a string list with its arrow box (the fields' hit widths).
int Scroll_Field_Width(const ScrollAreaItem& it);

// Edits the box entered by a click until a click outside it (left queued).
void Edit_Multiline_Box(ScrollAreaItem& it, int X1, int Y1, int X2, int Y2, int ox, int oy);
