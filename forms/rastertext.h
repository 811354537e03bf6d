// Texts, axes, dimension lines and value bars of the dialog sketches. Texts
// at drawing coordinates go through the drawing transform (rasterdraw.h) and
// are rounded half away from zero; the font is selected for the call
// (Pop_RFont) and released afterwards (Push_RFont). The font bit 0x10000
// marks a framed variant.
#pragma once

void Draw_Text_Plain(double X, double Y, const char* text, int font);
// With the bold flag drawn a second time one pixel to the right.
void Draw_Text_At(double X, double Y, const char* text, int font, int bold);
void Draw_Text_Bold(double X, double Y, const char* text, int font);
// Ends at the point: drawn at x - (width + e - 2), e = 2 for a framed font.
void Draw_Text_Right(double X, double Y, const char* text, int font);
// pxBTxt in the box (x - 5, y - 5) .. (x + 5, y + 5) with the code 201 + ...:
// vertical 0 / 4 / other, horizontal 1 / 4 / other.
void Draw_Aligned_Text(double X, double Y, const char* text, int font, int vertical, int horizontal);
// Width in the font without the frame bit, + 5 when framed, else + 3.
int Text_Width_Framed(const char* text, int font);

// Two filled arrows (heads 10 pixels / scale long): the point (x length,
// y length) / scale of the axes' frame, turned by the angle about (X0, Y0),
// gives the end of the arrow along X and of the arrow along Y from there;
// labels in font 0x1000 beside the arrow ends. Draw_Axes_Ext ignores its two
// extra arguments.
void Draw_Axes(double X0, double Y0, const char* x_label, const char* y_label, double x_length,
               double y_length, double angle, double scale);
void Draw_Axes_Ext(double X0, double Y0, const char* x_label, const char* y_label, double unused1,
                   double unused2, double x_length, double y_length, double angle, double scale);

// A dimension line between the points, extended by 5 pixels beyond them,
// two extension lines from 5 pixels behind it to `extension` pixels in front,
// the main text (height 12) and the second, raised text (height 8.4) above
// its middle, turned along it. Mode 0 takes X1, X2 and mode 1 Y1, Y2 from
// pixels first (see the source); other modes take drawing coordinates.
void Draw_Dimension(int mode, double X1, double Y1, double X2, double Y2, const char* main_text,
                    const char* second_text, double extension);
// Draw_Dimension with the length L of the segment (rounded to 3 decimals):
// below 1 m in centimetres ("12" and a raised "5" for 0.125, "13" for
// 0.128), from 1 m in metres with two decimals ("2.34" and "5" for 2.345);
// nothing below 0.01.
void Draw_Dimension_Value(int mode, double X1, double Y1, double X2, double Y2, double extension);

// Pixel coordinates. The bar from (x - 1, y + 3) to (x + value * 8, y - 10)
// in the colour, which stays set; the value bar blanks it in the face
// colour -1 (value = a field's width in characters), colour restored.
void Draw_Bar(int x, int y, double value, int colour);
void Draw_Value_Bar(int x, int y, double value);
// pxText in the font and colour, colour restored.
void Draw_Text_Coloured(int x, int y, const char* text, int font, int colour);
// Colour -6 for state -1, -1 for state 0, -9 for any other state.
void Draw_Coloured_Text(int x, int y, const char* text, int font, int state);
