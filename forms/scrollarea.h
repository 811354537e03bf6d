// Scroll areas of the property-sheet form toolkit: up to 20 areas inside the
// current property sheet, each a list of items (texts, lines, bitmaps,
// custom-drawn cells, filled rectangles, radio options, choice regions, bitmap
// buttons, multi-line text fields) bound to the caller's variables, painted
// through the sheet's scrollable area and edited from the sheet's input.
// Only what the remarks editor and the annex sheets need is built here.
#pragma once

#include <cstdint>

const int MAX_SCROLL_AREAS = 20;
// Pixels a slider takes from the visible area.
const int SCROLL_SLIDER_SIZE = 17;

// First free slot (0..19) over x1, y1 .. x2, y2 of the screen; -1 and the
// message "maximale Anzahl Scrollable_View_Areas erreicht" when all are taken.
int Define_Scroll_Area(int x1, int y1, int x2, int y2, int hslider, int vslider);
// Visible width and height; nothing for a bad or free slot.
void Inquire_Scroll_Area_Size(int slot, int* width, int* height);
// Frees all items, keeps the slot and its scroll origin.
void Clear_Scroll_Area(int slot);
// Background colour of the window (the desktop face colour -1 at first) and
// its frame (off at first; on: a style-4 frame 2 pixels around the window).
void Set_Scroll_Area_Colour(int slot, int colour);
void Set_Scroll_Area_Frameflag(int slot, int flag);
// Item of type 3: the bitmap drawn into the rectangle with the colour as its
// transparent colour. Answers y2 + 9 (y2 + 10 when the content height grew);
// 0 for a slot outside 0..19, -1 for a free slot.
int Add_Bitmap_Rect_to_Scroll_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int colour);
// Item of type 1: a copy of the text, measured in its font (right = 1: x is
// the text's right end). Answers y + 9 (y + 10 when the content height grew).
int Add_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right);
// Item of type 2: a line in the colour. Answers the next y.
int Add_Line_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int colour);
// Item of type 4: the callback draws the rectangle (screen pixels) with the
// caller's data, which must outlive the item.
typedef void (*ScrollItemDrawFct)(int x1, int y1, int x2, int y2, void* user);
int Add_Custom_Item_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, void* user, ScrollItemDrawFct draw);
// Item of type 8: a radio option; a click while *enable is non-zero (or
// enable is null) stores the value in *target. Shown chosen while *target
// holds the value; its text is grey while disabled.
int Add_Radio_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int value,
                             int* target, int* enable);
// Item of type 12: an invisible rectangle; a click stores the value (a
// number or an address) in *target.
int Add_Choice_Region_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, intptr_t value, intptr_t* target);
// Item of type 11: a rectangle filled with the colour that the value names;
// drawn, never hit (used as coloured bands and boxes behind texts).
int Add_Click_Region_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, int value);
// Item of type 18: a bitmap button; a click while *enable is non-zero (or
// enable is null) stores the value in *result and ends the input loop.
int Add_Button_to_Scroll_Area(int slot, int x, int y, int width, int height, const char* file, int offset,
                              int background, int zero, const char* hint, int value, int* result, int* enable);
// Item of type 19: a multi-line edit box over the caller's buffer of size
// bytes, never written beyond it. Answers y2 + 9 (or + 10).
int Add_Multiline_Text_to_Scroll_Area(int slot, int x1, int y1, int x2, int y2, char* buffer, int size,
                                      int colour, int background, int flag, int* enable);
// Hands content size and origin to the sheet area and paints it.
void Show_Scroll_Area(int slot);
// Input loop: keys edit the multi-line field (Enter a line feed, Backspace
// deletes, Esc ends the loop); a click on an enabled radio option, a choice
// region or an enabled button stores its value, redraws the area and ends
// the loop. 1 when an item or a key ended the loop, 0 when the input is not
// the area's.
int Edit_Scroll_Area(int slot);
// Scrolls in ten steps of 30 ms until the content rectangle is visible;
// nothing when it is visible already.
void Scroll_Area_To_Rect(int slot, int x1, int y1, int x2, int y2);
// Frees the items and releases the slot.
void Undefine_Scroll_Area(int slot);

// Fills the base layer's table of scroll-area services with the above.
void Install_Scroll_Area_Services();
// Every slot free (tests).
void Reset_Scroll_Areas();
