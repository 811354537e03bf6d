// Field context and labels of the form pages: the builders draw into the
// current field area with the current font and colours of a small
// module-wide context and answer the pixel width they used, so a caller can
// place the next element behind it.
//
// Font codes: a raster font (0x1000 normal, 0x1002 small) plus frame bits
// 0x10000, 0x20000, 0x40000; a code with a frame bit is measured without the
// bits and counts 2 pixels more. Texts may hold raster markup: 0xCE, a code
// letter, the content, 0xCE and one more character (B: bold content, C: a
// colour number, a blank and the text). Null texts measure 0. Enable
// pointers: null or a non-zero value draws in the text colour, 0 in the
// disabled grey (198, 195, 198).
#pragma once

#include <cstdint>

// ---- Context ---------------------------------------------------------------------
// Selects the area that receives the items: font 0x1000, text colour black,
// fill colour white. Before the first selection the area is -1.
void Select_Field_Area(int area);
int Get_Field_Area();
void Set_Field_Font(int font);
int Get_Field_Font();
void Set_Field_Colour(int colour);
int Get_Field_Colour();
void Set_Fill_Colour(int colour);
int Get_Fill_Colour();
// Area -1, font 0x1000, colours computed anew (tests).
void Reset_Field_Context();

// ---- Last field ------------------------------------------------------------------
// Rectangle (area coordinates) and enable value of the field built last; a
// tooltip attaches to it. Kept across Select_Field_Area; enable 0 at start.
void Set_Last_Field_Rect(int x1, int x2, int y1, int y2);
void Set_Last_Field_Enable(int value);
void Get_Last_Field(int* x1, int* x2, int* y1, int* y2, int* enable);

// ---- Measurement ---------------------------------------------------------------------
// Pixels of the text with raster markup in the current raster font.
int Markup_Text_Width(const char* text);
// Pixels of the text in the font without its frame bits (no label margin).
int Text_Width_In_Font(const char* text, int font);
// Label width of the text in the font: w + 3 + f for w > 0, else f (f = 2
// with a frame bit).
int Label_Width(const char* text, int font);
// (widest label width / 8) * 8 + 33 of count texts stride bytes apart; 33
// for no texts.
int Choice_List_Width(const char* texts, int stride, int count, int font);

// ---- Labels (each answers its width) --------------------------------------------------
int Add_Label(int x, int y, const char* text, int enabled);
int Add_Label_If_Area(int x, int y, const char* text, const int* enable);
int Add_Label_Printf(int x, int y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Centred on x.
int Add_Centred_Label(int x, int y, const char* text, const int* enable);
// Centred on the middle of the area's window.
int Add_Label_Centred_In_Area(int y, const char* text, const int* enable);
int Add_Centred_Label_In_Area(int y, const char* text, const int* enable);
// align 1: ends at x, 4: centred on x, other: starts at x; vpos 0: y + 9,
// 4: y + 5, other: y.
int Add_Aligned_Label(int x, int y, const char* text, int vpos, int align, const int* enable);
// With frame bit 0x20000: w + 5, or 2 for an empty text.
int Add_Framed_Label(int x, int y, const char* text, const int* enable);
int Add_Framed_Label_Printf(int x, int y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// In the small font (the context font | 2); framed with 0x10000.
int Add_Small_Label(int x, int y, const char* text, const int* enable);
int Add_Small_Framed_Label(int x, int y, const char* text, const int* enable);
// A label that stores value in *target when clicked (while enabled).
int Add_Link_Label(int x, int y, const char* text, intptr_t value, intptr_t* target, const int* enable);
int Add_Link_Label_If_Area(int x, int y, const char* text, intptr_t value, intptr_t* target, const int* enable);
// A symbol in font 0x1000 with an index in 0x1002 beside it, lowered by one.
int Add_Symbol_Label(int x, int y, const char* symbol, const char* index, const int* enable);
int Add_Symbol_Label_If_Area(int x, int y, const char* symbol, const char* index, const int* enable);
int Add_Bold_Symbol_Label(int x, int y, const char* symbol, const char* index, const int* enable);
// The symbol label and an exponent 5 pixels up in the small font.
int Add_Symbol_Label_With_Exponent(int x, int y, const char* symbol, const char* index, const char* exponent,
                                   const int* enable);
int Add_Aligned_Symbol_Label(int x, int y, const char* symbol, const char* index, int vpos, int align,
                             const int* enable);
// Underlined (a view line 3 pixels below) or on a box in the fill colour.
int Add_Underlined_Label(int x, int y, const char* text, const int* enable);
int Add_Boxed_Label(int x, int y, const char* text, const int* enable);
int Add_Boxed_Framed_Label(int x, int y, const char* text, const int* enable);

// Mode 4 of the message output draws its window lines with these labels.
void Install_Field_Message_Hooks();
