// Scroll areas of the property-sheet form toolkit: a fixed table of 20 areas,
// each a window inside the current property sheet that shows a list of items
// (texts, lines, pictures, masks, fields, options, lists, buttons, multi-line
// texts) on a content plane larger than the window, bound to the caller's
// variables. A caller defines an area, adds items, shows it and calls
// Edit_Scroll_Area in its own event loop; a rebuild is Clear, Add_..., Show
// (the scroll position survives).
//
// Every operation takes the slot number first. A slot outside 0..19 or a free
// slot makes an operation do nothing (getters leave their out-parameters
// alone); the Add_ operations then answer 0 (outside) or -1 (free). A reserved
// slot takes items.
#pragma once

#include <cstdint>

const int MAX_SCROLL_AREAS = 20;
// Pixels a slider takes from the visible window.
const int SCROLL_SLIDER_SIZE = 17;

// ---- Areas ----------------------------------------------------------------------

// Lowest free slot over x1, y1 .. x2, y2 of the sheet (x2 less 17 with a
// vertical slider, y2 less 17 with a horizontal one), active, framed, the
// default background (255, 251, 240); -1 and the line "maximale Anzahl
// Scrollable_View_Areas erreicht" on standard output when all 20 are taken.
// The first call of the process reads the short-key switches from the user
// strings "UseSheetBreakShortKey", "UseSheetOkShortKey",
// "UseSheetHelpShortKey" and "UseSheetJumpShortKey".
int Define_Scroll_Area(int x1, int y1, int x2, int y2, int hslider, int vslider);
// Takes the lowest free slot without creating its sheet area (inactive,
// takes items); -1 with the message when full.
int Reserve_Scroll_Area();
// Creates the sheet area of a reserved slot as Define_Scroll_Area does.
void Create_Reserved_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int hslider, int vslider);
void Set_Scroll_Area_Colour(int slot, int colour);
// The background colour index; -1 for a bad or free slot.
int Get_Scroll_Area_Colour(int slot);
void Set_Scroll_Area_Frameflag(int slot, int flag);
// Any key / a right click ends the hover wait of Edit_Scroll_Area.
void Set_Scroll_Area_Wait_Key(int slot, int flag);
void Set_Scroll_Area_Wait_Right_Click(int slot, int flag);
// While *flag (may be null) is non-zero the hover wait ends.
void Set_Scroll_Area_Stop_Flag(int slot, int* flag);
// The hover wait watches only this content rectangle.
void Set_Scroll_Area_Hover_Rect(int slot, int x1, int y1, int x2, int y2);
// Esc, Enter and F1 (with their short-key switch on): the value goes into
// *target when Edit_Scroll_Area takes the key.
void Set_Scroll_Area_Break_Key(int slot, int value, int* target);
void Set_Scroll_Area_Ok_Key(int slot, int value, int* target);
void Set_Scroll_Area_Help_Key(int slot, int value, int* target);
// Hands content size and stored origin to the sheet area and activates it.
void Show_Scroll_Area(int slot);
// Keeps the live origin (of an active area), frees all items.
void Clear_Scroll_Area(int slot);
// As Clear, then the slot is free.
void Undefine_Scroll_Area(int slot);
void Undefine_All_Scroll_Areas();
// New screen corners (the sheet's displacement is taken off).
void Reshape_Scroll_Area(int slot, int x1, int y1, int x2, int y2);
// 1 active, anything else inactive (neither drawn nor redrawn after clicks).
void Set_Scroll_Area_Activity(int slot, int state);
// Stored origin from fractions 0..1 of the scroll range (only along an axis
// with a slider); a negative fraction keeps its coordinate.
void Set_Scroll_Position(int slot, double fx, double fy);
void Inquire_Scroll_Fractions(int slot, double* fx, double* fy);
// Moves the live origin by *dx, *dy within the range (axes with a slider);
// *dx, *dy come back as the movement applied. Shown at the next Show.
void Shift_Scroll_Origin(int slot, int* dx, int* dy);
// The live origin; Remember_ copies it into the stored one.
void Inquire_Scroll_Position(int slot, int* x, int* y);
void Remember_Scroll_Position(int slot);
// Screen position of the window's top-left corner.
void Inquire_Scroll_Area_Origin(int slot, int* x, int* y);
// Window size (x2 - x1, y2 - y1) and content size.
void Inquire_Scroll_Area_Size(int slot, int* width, int* height);
void Inquire_Scroll_Content_Size(int slot, int* width, int* height);
// Scrolls in ten steps of 30 ms until the content rectangle is visible;
// nothing when it is visible already.
void Scroll_Area_To_Rect(int slot, int x1, int y1, int x2, int y2);

// ---- Items ----------------------------------------------------------------------
// Positions are content pixels; a text's point is the start of its baseline.
// Font codes: a font number plus 0x10000 (bold), 0x20000 (strong shadow, texts
// only) or 0x40000 (soft shadow, texts only). Bound variables, enable flags,
// buffers, entry arrays, masks, images and user data belong to the caller and
// must outlive the item; an enable flag that is null counts as on. Every Add_
// answers the next y: its bottom (the baseline for texts, the top for a choice
// region) + 10 when the item made the content taller, else + 9.

// Change callbacks: options and lists get the new value, number fields the
// address of their double.
typedef void (*ScrollIntCallback)(int value);
typedef void (*ScrollNumberCallback)(double* value);
typedef void (*ScrollItemDrawFct)(int x1, int y1, int x2, int y2, void* user);

// A one-bit mask: rows of row_bytes bytes, leftmost pixel in the highest bit.
struct ScrollMask {
    int width, height, row_bytes;
    const unsigned char* rows;
};
// An entry of a string list: its colour and text (at most 511 characters).
struct ScrollListEntry {
    int colour;
    const char* text;
};

// Type 1; right = 1: the text ends at x.
int Add_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right);
// Type 2.
int Add_Line_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int colour);
// Type 3: the picture file stretched into the rectangle, the colour's RGB
// value transparent.
int Add_Picture_to_Scroll_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int colour);
// Type 4: the callback draws the rectangle (screen pixels).
int Add_Custom_Item_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, void* user, ScrollItemDrawFct draw);
// Type 5: the mask in the colour with its top-left corner at x, y.
int Add_Bitmap_to_Scroll_Area(int slot, int x, int y, const ScrollMask* mask, int colour);
// Type 6: angle 90, 180 or 270 (anything else 0); only 0x10000 of the font.
int Add_Rotated_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int angle);
// Type 7: toggles *value between 0 and 1; text may be null.
int Add_Checkbox_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int* value,
                                int* enable);
// Type 8: stores the option's value in *target.
int Add_Radio_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int value,
                             int* target, int* enable);
// Type 9: a text that stores the value (a number or an address) in *target
// and shows it chosen on the highlight colour while *target holds it.
int Add_Choice_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right,
                                   int highlight, intptr_t value, intptr_t* target);
// Type 10: *value shown through the printf format of one double (cut to the
// length the format gives 0.0).
int Add_Float_to_Scroll_Area(int slot, int x, int y, double* value, const char* format, int font, int colour,
                             int* enable);
// Type 11: a filled rectangle, drawn, never hit.
int Add_Filled_Rect_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int colour);
// Type 12: an invisible rectangle; a click stores the value in *target.
int Add_Choice_Region_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, intptr_t value, intptr_t* target);
// Type 13: marks the place for Delete_Scroll_Items_From_Marker.
void Add_Marker_to_Scroll_Area(int slot, int key);
// Type 14: a tree-view image of the dialog library centred in the rectangle.
int Add_Image_to_Scroll_Area(int slot, const void* image, int x1, int y1, int x2, int y2, int colour);
// Type 15: the caller's text buffer; its maximum length is the string length
// when added (at most 511), so an empty buffer takes no input.
int Add_Text_Field_to_Scroll_Area(int slot, int x, int y, char* buffer, int font, int colour, int* enable);
// Type 16: one of count entries, *index (out of range: set to 0 at once);
// width in characters.
int Add_Stringlist_to_Scroll_Area(int slot, int x, int y, const ScrollListEntry* entries, int font, int width,
                                  int count, int* index, int* enable);
// Type 17: one of count images stacked in the picture file.
int Add_Picture_List_to_Scroll_Area(int slot, int x, int y, const char* file, int image_width, int image_height,
                                    int count, int caller_value, int* index, int* enable);
// Type 18: a picture button (four images disabled, normal, hovered, pressed
// side by side in the row starting at picture line); a click stores the
// value in *target.
int Add_Button_to_Scroll_Area(int slot, int x, int y, int width, int height, const char* file, int line,
                              int transparent, int cursor, const char* tooltip, int value, int* target,
                              int* enable);
// Type 19: a multi-line edit box over the caller's buffer of size bytes
// (never written beyond; size < 2 reads only); a null buffer adds nothing.
int Add_Multiline_Text_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, char* buffer, int size,
                                      int colour, int background, int frame, int* enable);

// Setters of the item added last; nothing when it has another type.
void Pin_Last_Picture(int slot);                                              // 3
void Set_Last_Option_Images(int slot, const void* on, const void* off);      // 7, 8
void Set_Choice_Region_Cursor(int slot, int cursor);                          // 12
void Set_Choice_Region_Tooltip(int slot, const char* text, int font, int colour, int mode);  // 12
void Set_Text_Field_Width(int slot, int characters);                          // 15
void Set_Field_Disabled_Text(int slot, const char* text);                     // 10, 15
void Set_Item_Change_Callback(int slot, ScrollIntCallback fn);                // 7, 8, 16, 17
void Set_Item_Change_Callback(int slot, ScrollNumberCallback fn);             // 10
void Set_Multiline_Font(int slot, int font);                                  // 19

// Frees the first marker of the key and every item after it.
void Delete_Scroll_Items_From_Marker(int slot, int key);
// Frees all items of the area; the content size becomes 0.
void Free_Scroll_Items(int slot);

// ---- Drawing and input ------------------------------------------------------------

// One pass of the area's input: 1 when a bound variable, a field or a key
// binding changed, 0 otherwise (nothing hit, no key, bad slot).
// A pass waits first while the mouse rests in the area (hover pictures of
// buttons, cursor shapes, tooltips); with the button up it takes only a short
// key whose switch is on and whose binding has a target; any other key stays
// queued for the caller, as does a click outside the window. A click inside
// a multi-line box edits it until a click outside, which answers 0 and
// stays for the next pass.
int Edit_Scroll_Area(int slot);
// The hover wait of a pass alone.
void Wait_In_Scroll_Area(int slot);
// show != 0 and a text: the tooltip below right of the mouse (the screen
// under it kept); otherwise a shown tooltip is removed.
void Show_Tooltip(const char* text, int show);

// Fills the base layer's table of scroll-area services.
void Install_Scroll_Area_Services();
// Every slot free and the once-read settings forgotten (tests).
void Reset_Scroll_Areas();
