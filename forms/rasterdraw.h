// Raster sketches of the dialogs: one module-wide transform from drawing
// units (metres or any unit of the caller) to screen pixels, and primitives
// that take drawing coordinates, transform them, round them half away from
// zero and draw them with the dialog library's raster calls in the current
// line width, line style and colour.
//
//   x = sx ((X - x0) cos a + (Y - y0) sin a)
//   y = sy ((Y - y0) cos a - (X - x0) sin a)
//
// At start: origin 0, angle 0, scales 1, line width 1, no line style. Every
// caller that draws a sketch sets the transform first; the settings stay
// until they are set again (module state of the drawing thread).
#pragma once

void Set_Draw_Transform(double x0, double y0, double angle, double sx, double sy);
double Draw_Scale_X();
double Draw_Scale_Y();
// Transforms in place (not rounded).
void Transform_Point(double* X, double* Y);
// Both addresses: Transform_Point; only X: X * sx; only Y: Y * sy.
void Transform_Point_Or_Scale(double* X, double* Y);
// Pixels back to drawing units in place.
void Inverse_Transform_Point(double* x, double* y);
// Transformed and rounded half away from zero (held at the int bounds, not a
// number gives 0).
void Transform_To_Pixel(double X, double Y, int* x, int* y);
int Round_Pixel(double v);
// Pixel distance of the two transformed points (not rounded).
double Transformed_Length(double X1, double Y1, double X2, double Y2);

void Set_Draw_Line_Width(int pixels);
// Remembers the style and hands it to pxSLn; 0 is no style.
void Set_Draw_Line_Style(int style);
int Get_Draw_Line_Style();

// A row of bits: count, value, position and a cleared buffer of
// (count + 7) / 8 bytes from Realloc_Mem (the record's `bits` must be null or
// a block of Realloc_Mem; it is resized). The caller frees it with Free_Mem.
struct BitRow {
    int count;
    int value;
    int position;
    unsigned char* bits;
};
void Init_Bit_Row(BitRow* row, int count, int value);

// Fill patterns of 16 rows of 16 bits handed to pxSUFA; each answers its
// rows (for Fill_Strip).
const unsigned short* Set_Fill_Pattern_Dots();
const unsigned short* Set_Fill_Pattern_Crosses();
const unsigned short* Set_Fill_Pattern_Stripes();

// Width 0 draws nothing, width 1 one pxLine, a width above 3 (or 2 and 3
// without a style) one pxTkLn; widths 2 and 3 with a style draw that many
// 1-pixel lines at the offsets +1, 0, -1, each restarting the dash pattern.
void Draw_Line(double X1, double Y1, double X2, double Y2);
// A disc of the line width's diameter: radius (half the width, rounded) of 2
// or more a filled 72-gon, else one dot.
void Draw_Point(double X, double Y);
void Draw_Rect(double X1, double Y1, double X2, double Y2);
void Draw_Centred_Rect(double cx, double cy, double w, double h);
void Fill_Rect(double X1, double Y1, double X2, double Y2);
void Fill_Centred_Rect(double cx, double cy, double w, double h);
// pxRect in the face colour -1, the previous colour restored.
void Erase_Rect(double X1, double Y1, double X2, double Y2);
// 72 lines (5 degree steps) / the filled 72-gon.
void Draw_Circle(double cx, double cy, double r);
void Fill_Circle(double cx, double cy, double r);
// Closed outline, each edge as Draw_Line.
void Draw_Polygon(int n, const double* xs, const double* ys);
void Fill_Polygon(int n, const double* xs, const double* ys);
// The rectangle of the given width centred on the segment; with a pattern
// (16 rows) pxSUFA before and pxSFA(0) after.
void Fill_Strip(double X1, double Y1, double X2, double Y2, double width, const unsigned short* pattern);
// Line P1 -> P2 with a head at P2: head length at most the segment's length,
// head width at most the head length; filled (flag 1) as a triangle.
void Draw_Arrow(double X1, double Y1, double X2, double Y2, double head_length, double head_width, int filled);

// Start state (tests).
void Reset_Draw_Transform();
