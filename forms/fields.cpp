// Input field builders and the limited number field.
#include "forms/fields.h"

#include "base/numtools.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/message.h"
#include "forms/picchoice.h"
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Places input fields on the current field area of a form page and answers the pixels each one
// used, so that callers can chain elements along a line. The builders turn the mode pointer into a
// number, choose the colour and enable target from it, add the scroll area item and record the
// rectangle for a tooltip. The number builders end in number_field, the integer ones by way of a
// double that shadows the int. List fields also keep their entry arrays in g_lists, because the
// items refer to them after the builder returns; Forget_Field_Lists drops the arrays no longer in
// use.
const int FRAME_BITS = 0x70000;
// Enable targets of the items: editable or not (the page is rebuilt from the
// mode at every cycle).
int g_on = 1, g_off = 0;

int mode_of(const int* mode) { return mode ? *mode : 1; }
// Read-only (-1) gets the same switched-off target as disabled; the two modes differ only in
// colour and background.
int* enable_of(int mode) { return mode == 1 ? &g_on : &g_off; }
int grey() { return Nearest_RGB_Color(198, 195, 198); }

// Colour of a number or list field.
int number_colour(int mode)
{
    // The colour comes from the context at the moment of the call, so a caller may switch it just
    // for one field, as Add_Coloured_Float_Field does.
    if (mode == 1) return Get_Field_Colour();
    if (mode == -1) return Shade_Colour(Get_Field_Colour(), 40);
    return grey();
}

// Colour of text fields, options and checkboxes.
int plain_colour(int mode) { return mode == 1 || mode == -1 ? Get_Field_Colour() : grey(); }

int frame_extra() { return (Get_Field_Font() & FRAME_BITS) ? 2 : 0; }

int raw_width(const char* text, int font) { return Text_Width_In_Font(text, font); }

// The grey box behind a read-only number or list field.
void read_only_box(int x, int y, int width)
{
    // The fill colour belongs to the whole page context, so it is put back after the box is drawn.
    int fill = Get_Fill_Colour();
    Set_Fill_Colour(Nearest_RGB_Color(220, 220, 220));
    Add_Filled_Rect_to_Scroll_Area(Get_Field_Area(), x, y - 13, x + width - 1, y + 5, Get_Fill_Colour());
    Set_Fill_Colour(fill);
}

void last_field(int x, int y, int width, int enable)
{
    Set_Last_Field_Rect(x, x + width, y - 13, y + 5);
    Set_Last_Field_Enable(enable);
}

// A number field over p in the format %w.df (no binding).
int number_field(int x, int y, double* p, int w, int d, int mode)
{
    int area = Get_Field_Area();
    if (area < 0 || w <= 0 || !p) return 0;
    int width = w * 8 + 15;
    // The box has to be added before the number item so that it lies behind it.
    if (mode == -1) read_only_box(x, y, width);
    char format[32];
    std::snprintf(format, sizeof format, "%%%d.%df", w, std::max(0, d));
    Add_Float_to_Scroll_Area(area, x + 7, y, p, format, Get_Field_Font() & FRAME_BITS, number_colour(mode),
                             enable_of(mode));
    last_field(x, y, width, mode);
    return width;
}

// Entry arrays of the list fields, per area, alive until the area is built anew.
std::map<int, std::vector<std::vector<ScrollListEntry>>> g_lists;

// Appends the unit 3 pixels behind what is already used and adds gap and label to *total: with 63
// used, the unit starts at x + 66. A null or empty unit leaves *total alone.
void unit_after(int x, int y, const char* unit, int mode, int* total)
{
    if (unit && *unit) *total += 3 + Add_Label(x + *total + 3, y, unit, mode == 1 || mode == -1);
}

}  // namespace

int Add_Float_Field(int x, int y, double* p, int w, int d, const int* mode)
{
    return number_field(x, y, p, w, d, mode_of(mode));
}

int Add_Scaled_Float_Field(int x, int y, double* p, double factor, int w, int d, const int* mode)
{
    // Tested before the binding is made, so a field that cannot be added leaves no binding behind.
    if (Get_Field_Area() < 0 || w <= 0 || !p) return 0;
    Bind_Scaled_Double(p, factor);
    return number_field(x, y, p, w, d, mode_of(mode));
}

int Add_Coloured_Float_Field(int x, int y, double* p, int w, int d, int colour, const int* mode)
{
    int saved = Get_Field_Colour();
    Set_Field_Colour(colour);
    int width = number_field(x, y, p, w, d, mode_of(mode));
    Set_Field_Colour(saved);
    return width;
}

namespace {

// The item edits the double shadow, not the int; each build copies the rounded shadow back to *p.
// The limits are applied to the shadow afterwards, min first and max last, so max wins when min >
// max.
int int_field(int x, int y, int* p, int w, bool bounded, int min, int max, int mode)
{
    if (Get_Field_Area() < 0 || w <= 0 || !p) return 0;
    double* shadow = Bind_Int_As_Double(p);
    if (!shadow) return 0;
    *p = Round_Shadow(*shadow);
    if (bounded) {
        if (*shadow < min) *shadow = min;
        if (*shadow > max) *shadow = max;
    }
    return number_field(x, y, shadow, w, 0, mode);
}

}  // namespace

int Add_Int_Field(int x, int y, int* p, int w, const int* mode) { return int_field(x, y, p, w, false, 0, 0, mode_of(mode)); }

int Add_Bounded_Int_Field(int x, int y, int* p, int w, int min, int max, const int* mode)
{
    return int_field(x, y, p, w, true, min, max, mode_of(mode));
}

int Add_Labelled_Float_Field(int x, int y, const char* label, double* p, int w, int d, const char* unit,
                             const int* mode)
{
    if (Get_Field_Area() < 0 || w <= 0 || !p) return 0;
    int m = mode_of(mode), total = 0;
    // The label advance differs from the width Add_Label answers: a 40 pixel label moves the
    // number by 46, or by 48 with a frame bit in the context font. A label that measures 0 still
    // takes at least 3.
    if (label && *label) {
        Add_Label(x, y, label, m == 1 || m == -1);
        int lw = raw_width(label, Get_Field_Font());
        total = std::max(3, (lw > 0 ? lw + 8 : 5) - (frame_extra() ? 0 : 2));
    }
    total += number_field(x + total, y, p, w, d, m);
    unit_after(x, y, unit, m, &total);
    return total;
}

int Add_Symbol_Float_Field(int x, int y, const char* symbol, const char* index, double* p, double factor, int w,
                           int d, const char* unit, const int* mode)
{
    if (Get_Field_Area() < 0 || w <= 0 || !p) return 0;
    int m = mode_of(mode), total = 0;
    int enabled = m == 1 || m == -1;
    // Symbol and index are followed by a 3 pixel gap; without a symbol the number starts at x
    // itself.
    if (symbol && *symbol) total = Add_Symbol_Label(x, y, symbol, index, &enabled) + 3;
    Bind_Scaled_Double(p, factor);
    total += number_field(x + total, y, p, w, d, m);
    unit_after(x, y, unit, m, &total);
    return total;
}

int Add_Text_Field(int x, int y, char* text, int, const int* mode)
{
    int m = mode_of(mode);
    Add_Text_Field_to_Scroll_Area(Get_Field_Area(), x + 7, y, text, 0, plain_colour(m), enable_of(m));
    // The text is drawn and measured in font 0, whatever the context font is. The width follows
    // the present content, so a 40 pixel text gives 56.
    int w = raw_width(text, 0);
    int width = w > 0 ? w + 16 : 13;
    Set_Last_Field_Rect(x, x + width, y - 13, y + 5);
    return width;
}

int Add_Padded_Text_Field(int x, int y, char* text, int n, const int* mode)
{
    // The text is rewritten in the caller's buffer: "ab" with n = 4 becomes "ab" and two blanks.
    // strnlen stops the reading at n characters, and the copy includes the terminating zero, hence
    // the n + 1 bytes. A null text or negative n skips the padding.
    if (text && n >= 0) {
        std::string s(text, strnlen(text, static_cast<size_t>(n)));
        s.resize(static_cast<size_t>(n), ' ');
        std::memcpy(text, s.c_str(), s.size() + 1);
    }
    return Add_Text_Field(x, y, text, n, mode);
}

int Add_Text_Field_Max(int x, int y, char* text, int length, int width, const int* mode)
{
    // The buffer must hold max(length, width) + 1 bytes. The padded field first records a
    // rectangle measured from its text, so the fixed one has to be set after it: width 10 gives 99
    // pixels.
    Add_Padded_Text_Field(x, y, text, std::max(length, width), mode);
    Set_Text_Field_Width(Get_Field_Area(), width);
    int px = width * 8 + 19;
    Set_Last_Field_Rect(x, x + px, y - 13, y + 5);
    return px;
}

int Add_Radio_Field(int x, int y, const char* text, int value, int* target, const int* enable)
{
    int m = mode_of(enable);
    int font = Get_Field_Font();
    // The chosen option gets frame bit 0x10000 unless the mode is 0, and is therefore 2 pixels
    // wider: a 40 pixel text takes 63 unchosen and 65 chosen in an unframed font.
    if (m != 0 && target && *target == value) font |= 0x10000;
    Add_Radio_to_Scroll_Area(Get_Field_Area(), x + 20, y, text, font, plain_colour(m), value, target, enable_of(m));
    int width = 13;
    if (text) {
        int w = raw_width(text, font), f = (font & FRAME_BITS) ? 2 : 0;
        width = w > 0 ? w + 23 + f : 20 + f;
    }
    last_field(x, y, width, m);
    return width;
}

int Add_Checkbox_Field(int x, int y, const char* text, int* value, const int* mode)
{
    int m = mode_of(mode);
    int area = Get_Field_Area();
    // On a page filled with (255, 251, 240) the square of a checkbox in mode 1 or -1 gets a white
    // ground, added before the checkbox so that it stays behind.
    if (Get_Fill_Colour() == Nearest_RGB_Color(255, 251, 240) && (m == 1 || m == -1))
        Add_Filled_Rect_to_Scroll_Area(area, x, y - 10, x + 10, y, Nearest_RGB_Color(255, 255, 255));
    int font = Get_Field_Font() | (value && *value && m ? 0x10000 : 0);
    Add_Checkbox_to_Scroll_Area(area, x + 20, y, text, font, plain_colour(m), value, enable_of(m));
    // A read-only checkbox hangs on the switched-off target, so its text is added once more as
    // plain text to appear in the text colour.
    if (m == -1 && text) Add_Text_to_Scroll_Area(area, x + 20, y, text, font, plain_colour(m), 0);
    int width = 13;
    if (text) {
        int w = raw_width(text, font);
        // Ticking does not change the width: the added bit is left out of the measurement, and the
        // 2 pixels depend on the context font alone. A 40 pixel text in an unframed font gives 63.
        width = (w > 0 ? w + 25 : 22) - (frame_extra() ? 0 : 2);
    }
    last_field(x, y, width, m);
    return width;
}

int Add_List_Field(int x, int y, const char* texts, const int* colours, int stride, int count, int* index,
                   const int* mode)
{
    int area = Get_Field_Area();
    if (area < 0 || count < 1 || stride < 2 || !texts || !index) return 0;
    int m = mode_of(mode);
    std::vector<ScrollListEntry> pairs(static_cast<size_t>(count));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        // Widened before multiplying so that a long list cannot overflow an int.
        const char* t = texts + static_cast<ptrdiff_t>(i) * stride;
        pairs[static_cast<size_t>(i)] = ScrollListEntry{colours ? colours[i] : number_colour(m), t};
        widest = std::max(widest, Label_Width(t, Get_Field_Font()));
    }
    // The list item takes its width in whole characters of 8 pixels: a widest label of 75 gives c
    // = 9 and a field of 105 pixels.
    int c = widest / 8;
    int width = c * 8 + 33;
    if (m == -1) read_only_box(x, y, width);
    auto& kept = g_lists[area];
    // The item gets the address of the array inside kept. Later growth of kept moves the inner
    // vectors without moving their elements, so addresses handed out earlier stay valid.
    kept.push_back(std::move(pairs));
    Add_Stringlist_to_Scroll_Area(area, x + 7, y, kept.back().data(), Get_Field_Font(), c, count, index,
                                  enable_of(m));
    last_field(x, y, width, m);
    return width;
}

int Add_Choice_List_Field(int x, int y, const ChoiceList* list, int* index, const int* mode)
{
    if (!list || !index) return 0;
    // The range test guards the access to kinds. The walk stops at 0 even if entry 0 is a
    // separator, and the corrected index is written back to the caller.
    if (list->kinds && *index >= 0 && *index < list->count)
        while (*index > 0 && (list->kinds[*index] & CHOICE_SEPARATOR)) --*index;
    return Add_List_Field(x, y, list->texts, list->colours, list->item_width, list->count, index, mode);
}

int Add_Limited_Float_Field(int x, int y, double* p, double factor, int w, int d, double min, double max,
                            const char* name, const int* mode)
{
    if (!p) return 0;
    // The field is added first so that the scaled binding exists when *p is read and compared with
    // the limits.
    int width = Add_Scaled_Float_Field(x, y, p, factor, w, d, mode);
    double v = *p;
    if (name) {
        // The name is the caller's text: it goes into the sentence literally.
        char text[400];
        // The difference is rounded to the shown decimals, so an invisible excess gives no hint:
        // with d = 2 and max = 10, 10.004 is clamped silently while 10.02 is reported.
        if (Round_Decimals(v - max, d) > 0) {
            // The literal is split after \x81 because the following b would otherwise be read as
            // another hex digit.
            std::snprintf(text, sizeof text, "%s darf den Wert %.*f nicht \x81" "berschreiten", name, d, max);
            Print_Hinweis_Mode(0, "%s", text);
        } else if (Round_Decimals(v - min, d) < 0) {
            std::snprintf(text, sizeof text, "%s darf den Wert %.*f nicht unterschreiten", name, d, min);
            Print_Hinweis_Mode(0, "%s", text);
        }
    }
    *p = std::min(std::max(v, min), max);
    return width;
}

void Forget_Field_Lists(int area)
{
    auto found = g_lists.find(area);
    if (found == g_lists.end()) return;
    // Only arrays that no list item of the area shows any more are freed.
    const ScrollArea* a = Scroll_Area_Of(area);
    // An array counts as in use when a string list item of the area points to its first element.
    // If the area does not exist, all its arrays go.
    auto& kept = found->second;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [a](const std::vector<ScrollListEntry>& v) {
                                  if (!a) return true;
                                  for (const auto& it : a->items)
                                      if (it->type == SCROLL_STRING_LIST && it->entries == v.data()) return false;
                                  return true;
                              }),
               kept.end());
    if (kept.empty()) g_lists.erase(found);
}
