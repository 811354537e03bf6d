// Scroll areas of the property-sheet form toolkit: up to 20 areas inside the
// current property sheet, each a list of items (texts, bitmaps, bitmap
// buttons, multi-line text fields) bound to the caller's variables, painted
// through the sheet's scrollable area and edited from the sheet's input.
// Only what the remarks editor of the base layer needs is built here.
#pragma once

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
// Item of type 3: the bitmap drawn into the rectangle with the colour as its
// transparent colour. Answers y2 + 9 (y2 + 10 when the content height grew);
// 0 for a slot outside 0..19, -1 for a free slot.
int Add_Bitmap_Rect_to_Scroll_Area(int slot, const char* file, int x1, int y1, int x2, int y2, int colour);
// Item of type 1: a copy of the text, measured in its font (right = 1: x is
// the text's right end). Answers y + 9 (y + 10 when the content height grew).
int Add_Text_to_Scroll_Area(int slot, int x, int y, const char* text, int font, int colour, int right);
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
// deletes, Esc ends the loop), a click on an enabled button ends it. 1 when an
// item or a key ended the loop, 0 when the input is not the area's.
int Edit_Scroll_Area(int slot);
// Frees the items and releases the slot.
void Undefine_Scroll_Area(int slot);

// Fills the base layer's table of scroll-area services with the above.
void Install_Scroll_Area_Services();
// Every slot free (tests).
void Reset_Scroll_Areas();
