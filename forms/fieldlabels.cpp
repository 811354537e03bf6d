// Field context and label builders of the form pages.
#include "forms/fieldlabels.h"

#include "forms/fields.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"
#include "forms/multiline.h"
#include "forms/scrollarea.h"
#include "forms/viewdraw.h"
#include "platform/zudizarada.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Adds text labels to the scroll area chosen with Select_Field_Area, using the font and colours
// held in one shared context. Label builders answer the width they take up, so a caller can place
// the next element beside them. Widths come from measuring the text without its markup, plus fixed
// margins and an allowance for frames. The message window reaches the same context and builders
// through a hook table.
const int FRAME_BITS = 0x70000;
const char MARKUP = static_cast<char>(0xCE);

// One context serves all builders, so a font or colour stays in force until it is set again or
// another area is selected.
struct FieldContext {
    int area = -1;
    int font = 0x1000;
    int colour = -1, fill = -1;  // -1: not computed yet
    int disabled = -1;
    int last_x1 = 0, last_x2 = 0, last_y1 = 0, last_y2 = 0, last_enable = 0;
} g;

int text_colour()
{
    // A negative colour counts as unset, so setting -1 brings black back at the next use.
    if (g.colour < 0) g.colour = Nearest_Color_Index(0, 0, 0);
    return g.colour;
}

int colour_for(const int* enable)
{
    // A null pointer means enabled. The flag is read while the label is built, so a later change
    // shows when the page is built again.
    if (!enable || *enable) return text_colour();
    if (g.disabled < 0) g.disabled = Nearest_RGB_Color(198, 195, 198);
    return g.disabled;
}

// One or more of the three frame bits add 2 in total, not 2 for each bit.
int frame_extra(int font) { return (font & FRAME_BITS) ? 2 : 0; }

// Width of the text in the font without its frame bits (no label margin).
int raw_width(const char* text, int font)
{
    // Returns before the font calls, so Pop_RFont and Push_RFont stay paired around the
    // measurement.
    if (!text || !*text) return 0;
    Pop_RFont(font & ~FRAME_BITS);
    int w = Markup_Text_Width(text);
    Push_RFont();
    return w;
}

int add_text(int x, int y, const char* text, int font, const int* enable, int right = 0)
{
    // Null text still adds an element, with an empty string.
    Add_Text_to_Scroll_Area(g.area, x, y, text ? text : "", font, colour_for(enable), right);
    return Label_Width(text, font);
}

// A printf text of at most 255 characters, always enabled.
int add_printf(int x, int y, int font, const char* fmt, va_list ap)
{
    char text[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(text, sizeof text, fmt ? fmt : "", ap);
#pragma GCC diagnostic pop
    return add_text(x, y, text, font, nullptr);
}

// Odd widths round up: 7 gives 4.
int half(int w) { return static_cast<int>(std::lround(w / 2.0)); }

// With x 100 and width 7, align 1 starts at 93 so that the text ends at x, align 4 starts at 96 to
// centre it, and other values start at x.
int align_x(int x, int w, int align) { return align == 1 ? x - w : align == 4 ? x - half(w) : x; }

// y grows downwards, so vpos 0 and 4 lower the text by 9 and 5; other values leave y alone.
int align_y(int y, int vpos) { return vpos == 0 ? y + 9 : vpos == 4 ? y + 5 : y; }

int area_middle()
{
    int w = 0, h = 0;
    Inquire_Scroll_Area_Size(g.area, &w, &h);
    return w / 2;
}

// The symbol in 0x1000 (with the bits) and the index in 0x1002 beside it.
int symbol_label(int x, int y, const char* symbol, const char* index, int bits, const int* enable)
{
    // The current field font plays no part here. A symbol 10 wide with an index 6 wide gives ws
    // 13, the index at x + 14 and the answer 23, or 25 with frame bits; without index or frame the
    // answer is 14.
    int f = frame_extra(bits);
    int ws = Label_Width(symbol, 0x1000);
    Add_Text_to_Scroll_Area(g.area, x, y, symbol ? symbol : "", 0x1000 | bits, colour_for(enable), 0);
    bool has_index = index && *index;
    int wi = raw_width(index, 0x1002);
    if (has_index) Add_Text_to_Scroll_Area(g.area, x + ws + 1, y + 1, index, 0x1002 | bits, colour_for(enable), 0);
    return ws + f + (has_index ? wi + 4 : 1);
}

// The hook signatures carry no enable flag, so these adapters pass null and the text counts as
// enabled.
int hook_label(int32_t x, int32_t y, const char* text) { return Add_Label_If_Area(x, y, text, nullptr); }
int hook_framed(int32_t x, int32_t y, const char* text) { return Add_Framed_Label(x, y, text, nullptr); }
void hook_font(int32_t font) { Set_Field_Font(font); }
int32_t hook_get_colour() { return Get_Field_Colour(); }
void hook_set_colour(int32_t colour) { Set_Field_Colour(colour); }

// Handed over by address, so it needs static storage.
const MessageWindowHooks g_hooks = {hook_font, hook_get_colour, hook_set_colour, hook_label, hook_framed};

}  // namespace

void Select_Field_Area(int area)
{
    // Resets font and colours, so a page must set its own after this call. The disabled colour and
    // the last field's rectangle are kept.
    g.area = area;
    g.font = 0x1000;
    g.colour = Nearest_Color_Index(0, 0, 0);
    g.fill = Nearest_Color_Index(255, 255, 255);
    Clear_Hover_Lists();
    Forget_Field_Lists(area);
}

// Mind the order: both x values come first, then both y values.
void Set_Last_Field_Rect(int x1, int x2, int y1, int y2)
{
    g.last_x1 = x1;
    g.last_x2 = x2;
    g.last_y1 = y1;
    g.last_y2 = y2;
}

void Set_Last_Field_Enable(int value) { g.last_enable = value; }

void Get_Last_Field(int* x1, int* x2, int* y1, int* y2, int* enable)
{
    // Null pointers skip values the caller does not need.
    if (x1) *x1 = g.last_x1;
    if (x2) *x2 = g.last_x2;
    if (y1) *y1 = g.last_y1;
    if (y2) *y2 = g.last_y2;
    if (enable) *enable = g.last_enable;
}

int Get_Field_Area() { return g.area; }
void Set_Field_Font(int font) { g.font = font; }
int Get_Field_Font() { return g.font; }
void Set_Field_Colour(int colour) { g.colour = colour; }
int Get_Field_Colour() { return text_colour(); }
void Set_Fill_Colour(int colour) { g.fill = colour; }

int Get_Fill_Colour()
{
    if (g.fill < 0) g.fill = Nearest_Color_Index(255, 255, 255);
    return g.fill;
}

void Reset_Field_Context() { g = FieldContext(); }

// Measures in the font currently selected. Writing # for the markup byte, "ab#c12 xy#.z" counts
// "ab", "xy" and "z": a c section counts what follows its first blank, a b section all its
// content, other codes nothing.
int Markup_Text_Width(const char* text)
{
    if (!text) return 0;
    int w = 0;
    const char* p = text;
    for (;;) {
        const char* q = std::strchr(p, MARKUP);
        w += Text_Extent_Width(p, q ? static_cast<int>(q - p) : static_cast<int>(std::strlen(p)));
        if (!q) break;
        const char* r = std::strchr(q + 1, MARKUP);
        if (!r) break;  // an unclosed section ends the measure
        // The comparisons with r keep an empty section from reading its closing byte as code or
        // content. The cast is needed because tolower must not get a negative char.
        int code = q + 1 < r ? std::tolower(static_cast<unsigned char>(q[1])) : 0;
        const char* content = q + 2 < r ? q + 2 : r;
        if (code == 'b') {
            w += Text_Extent_Width(content, static_cast<int>(r - content));
        } else if (code == 'c') {
            const char* blank = static_cast<const char*>(std::memchr(content, ' ', static_cast<size_t>(r - content)));
            if (blank) w += Text_Extent_Width(blank + 1, static_cast<int>(r - blank - 1));
        }
        // One character behind the closing byte belongs to the markup.
        if (!r[1] || !r[2]) break;
        p = r + 2;
    }
    return w;
}

int Text_Width_In_Font(const char* text, int font) { return raw_width(text, font); }

int Label_Width(const char* text, int font)
{
    // A text 20 wide gives 23, or 25 with a frame; an empty one gives 0 or 2.
    int w = raw_width(text, font), f = frame_extra(font);
    return w > 0 ? w + 3 + f : f;
}

int Choice_List_Width(const char* texts, int stride, int count, int font)
{
    if (!texts || count <= 0) return 33;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        // Entries are terminated strings lying stride bytes apart. The cast widens the offset
        // before multiplying, so a large table does not overflow int.
        int w = Label_Width(texts + static_cast<ptrdiff_t>(i) * stride, font);
        if (w > widest) widest = w;
    }
    // Rounds down to a multiple of 8 before adding 33: a widest label of 45 gives 40 + 33 = 73. An
    // empty list gets the bare 33.
    return widest / 8 * 8 + 33;
}

// Takes the flag by value, unlike the other builders; its address is used just during the call.
int Add_Label(int x, int y, const char* text, int enabled) { return add_text(x, y, text, g.font, &enabled); }

int Add_Label_If_Area(int x, int y, const char* text, const int* enable)
{
    return g.area < 0 ? 0 : add_text(x, y, text, g.font, enable);
}

int Add_Label_Printf(int x, int y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int w = add_printf(x, y, g.font, fmt, ap);
    va_end(ap);
    return w;
}

int Add_Centred_Label(int x, int y, const char* text, const int* enable)
{
    // The centred width includes the label margin, not the bare text alone.
    int w = Label_Width(text, g.font);
    Add_Text_to_Scroll_Area(g.area, x - half(w), y, text ? text : "", g.font, colour_for(enable), 0);
    return w;
}

int Add_Label_Centred_In_Area(int y, const char* text, const int* enable)
{
    return Add_Centred_Label(area_middle(), y, text, enable);
}

int Add_Centred_Label_In_Area(int y, const char* text, const int* enable)
{
    int font = g.font;
    int w = Add_Centred_Label(area_middle(), y, text, enable);
    g.font = font;
    return w;
}

int Add_Aligned_Label(int x, int y, const char* text, int vpos, int align, const int* enable)
{
    int w = Label_Width(text, g.font);
    Add_Text_to_Scroll_Area(g.area, align_x(x, w, align), align_y(y, vpos), text ? text : "", g.font,
                            colour_for(enable), 0);
    return w;
}

int Add_Framed_Label(int x, int y, const char* text, const int* enable)
{
    // The frame bit applies to this label alone; the context font stays unchanged.
    return add_text(x, y, text, g.font | 0x20000, enable);
}

int Add_Framed_Label_Printf(int x, int y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int w = add_printf(x, y, g.font | 0x20000, fmt, ap);
    va_end(ap);
    return w;
}

int Add_Small_Label(int x, int y, const char* text, const int* enable)
{
    // Turns the default font 0x1000 into 0x1002, the one used for indices.
    return add_text(x, y, text, g.font | 2, enable);
}

int Add_Small_Framed_Label(int x, int y, const char* text, const int* enable)
{
    return add_text(x, y, text, g.font | 2 | 0x10000, enable);
}

int Add_Link_Label(int x, int y, const char* text, intptr_t value, intptr_t* target, const int* enable)
{
    int w = add_text(x, y, text, g.font, enable);
    // A disabled link keeps its text but gets no region to choose. The region covers the label's
    // width and the 10 units above y.
    if (!enable || *enable) {
        Add_Choice_Region_to_Scroll_Area(g.area, x, y - 10, x + w, y, value, target);
        Set_Choice_Region_Cursor(g.area, 18);
    }
    return w;
}

int Add_Link_Label_If_Area(int x, int y, const char* text, intptr_t value, intptr_t* target, const int* enable)
{
    return g.area < 0 ? 0 : Add_Link_Label(x, y, text, value, target, enable);
}

int Add_Symbol_Label(int x, int y, const char* symbol, const char* index, const int* enable)
{
    return symbol_label(x, y, symbol, index, 0, enable);
}

int Add_Symbol_Label_If_Area(int x, int y, const char* symbol, const char* index, const int* enable)
{
    return g.area < 0 ? 0 : symbol_label(x, y, symbol, index, 0, enable);
}

int Add_Bold_Symbol_Label(int x, int y, const char* symbol, const char* index, const int* enable)
{
    // 0x10000 is one of the frame bits, so the width grows by 2.
    return symbol_label(x, y, symbol, index, 0x10000, enable);
}

int Add_Symbol_Label_With_Exponent(int x, int y, const char* symbol, const char* index, const char* exponent,
                                   const int* enable)
{
    bool has_index = index && *index;
    // The exponent follows the index rather than standing above it, moved 1 closer when there is
    // one. Symbol 10, index 6 and exponent 5 wide: it starts at x + 22 and the answer is 30.
    int w = symbol_label(x, y, symbol, index, 0, enable) - (has_index ? 1 : 0);
    if (!exponent || !*exponent) return w;
    Add_Text_to_Scroll_Area(g.area, x + w, y - 5, exponent, 0x1002, colour_for(enable), 0);
    return w + raw_width(exponent, 0x1002) + 3;
}

int Add_Aligned_Symbol_Label(int x, int y, const char* symbol, const char* index, int vpos, int align,
                             const int* enable)
{
    // The width must be known before drawing, because the start depends on it. Just the frame bits
    // of the field font are used. Without them the result matches symbol_label: symbol 10 and
    // index 6 give 13 + 12 - 2 = 23.
    int bits = g.font & FRAME_BITS;
    int d = raw_width(symbol, 0x1000) + 3 + frame_extra(bits);
    bool has_index = index && *index;
    int wi = raw_width(index, 0x1002);
    int w = d + (has_index ? wi + 6 : 3) - (bits ? 0 : 2);
    int x0 = align_x(x, w, align), y0 = align_y(y, vpos);
    Add_Text_to_Scroll_Area(g.area, x0, y0, symbol ? symbol : "", 0x1000 | bits, colour_for(enable), 0);
    if (has_index) Add_Text_to_Scroll_Area(g.area, x0 + d + 1, y0 + 1, index, 0x1002 | bits, colour_for(enable), 0);
    return w;
}

int Add_Underlined_Label(int x, int y, const char* text, const int* enable)
{
    // The line reaches 2 beyond the bare text on both sides. A text 20 wide answers 27, or 29 with
    // a frame.
    int w = raw_width(text, g.font);
    Add_View_Line(x - 2, y + 3, x + w + 2, y + 3);
    add_text(x, y, text, g.font, enable);
    return (w > 0 ? w + 9 : 6) - (g.font & FRAME_BITS ? 0 : 2);
}

int Add_Boxed_Label(int x, int y, const char* text, const int* enable)
{
    int w = raw_width(text, g.font);
    // Added before the text so that the filling does not cover it. A text 20 wide answers 29, or
    // 31 with a frame.
    Add_View_Fill_Rect(x - 3, y + 5, x + w + 3, y - 12);
    add_text(x, y, text, g.font, enable);
    return (w > 0 ? w + 11 : 8) - (g.font & FRAME_BITS ? 0 : 2);
}

int Add_Boxed_Framed_Label(int x, int y, const char* text, const int* enable)
{
    int w = raw_width(text, g.font | 0x20000);
    Add_View_Fill_Rect(x - 3, y + 5, x + w + 3, y - 12);
    // Label_Width already holds margin and frame, so 20 gives 25 + 6 = 31, the same as a framed
    // font in Add_Boxed_Label.
    return Add_Framed_Label(x, y, text, enable) + 6;
}

void Install_Field_Message_Hooks() { Set_Message_Window_Hooks(&g_hooks); }
