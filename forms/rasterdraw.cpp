// Drawing transform and raster primitives of the dialog sketches.
#include "forms/rasterdraw.h"

#include "base/trackmem.h"
#include "otools/planegeo.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Draws lines, points, rectangles, circles, polygons, strips and arrows, given in drawing
// coordinates, as screen pixels. The shared state T holds origin, angle, scales, line width and
// style; callers set it first, and it stays in force for all later drawing. Coordinates pass
// through Transform_To_Pixel, which transforms and then rounds with saturation. Outlined shapes
// are made of Draw_Line calls and so follow width and style, while filled shapes end in one pxFill
// or pxRect call.
const double PI = 3.14159265358979323846;

struct DrawTransform {
    // These defaults leave points unchanged. The angle is in radians.
    double x0 = 0, y0 = 0, a = 0, sx = 1.0, sy = 1.0;
    int width = 1;
    int style = 0;
} T;

// The pattern tables have static storage, so the pointers given to pxSUFA and returned to callers
// stay valid.
const unsigned short DOTS[16] = {0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0,
                                 0x5555, 0, 0x5555, 0, 0x5555, 0, 0x5555, 0};
const unsigned short CROSSES[16] = {0x0810, 0x0660, 0x9189, 0x6006, 0x0810, 0x0660, 0x9189, 0x6006,
                                    0x0810, 0x0660, 0x9189, 0x6006, 0x0810, 0x0660, 0x9189, 0x6006};
const unsigned short STRIPES[16] = {0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111,
                                    0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111};

// The transformed points filled as one polygon.
void fill_points(int n, const double* xs, const double* ys)
{
    if (n < 1) return;
    std::vector<int> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) Transform_To_Pixel(xs[i], ys[i], &px[static_cast<size_t>(i)], &py[static_cast<size_t>(i)]);
    pxFill(n, px.data(), py.data());
}

// Writes 72 points, 5 degrees apart, so both arrays need that many elements. They are in drawing
// coordinates; unequal scales therefore turn the circle into an ellipse.
void circle_points(double cx, double cy, double r, double* xs, double* ys)
{
    for (int i = 0; i < 72; ++i) {
        double t = i * 5.0 * PI / 180.0;
        xs[i] = cx + r * std::cos(t);
        ys[i] = cy + r * std::sin(t);
    }
}

}  // namespace

// Neither scale may be 0, because Inverse_Transform_Point divides by both.
void Set_Draw_Transform(double x0, double y0, double angle, double sx, double sy)
{
    T.x0 = x0;
    T.y0 = y0;
    T.a = angle;
    T.sx = sx;
    T.sy = sy;
}

double Draw_Scale_X() { return T.sx; }
double Draw_Scale_Y() { return T.sy; }

void Transform_Point(double* X, double* Y)
{
    if (!X || !Y) return;
    // Shifts to the origin, turns by -a, then scales. With origin (10, 20), a quarter turn and
    // scales of 2, the point (10, 25) has dx = 0 and dy = 5 and becomes (10, 0). Both differences
    // are taken before X and Y are overwritten.
    double dx = *X - T.x0, dy = *Y - T.y0, c = std::cos(T.a), s = std::sin(T.a);
    *X = T.sx * (dx * c + dy * s);
    *Y = T.sy * (dy * c - dx * s);
}

// With one pointer null, the other value is treated as a length along its axis: it is scaled, but
// neither shifted nor turned.
void Transform_Point_Or_Scale(double* X, double* Y)
{
    if (X && Y)
        Transform_Point(X, Y);
    else if (X)
        *X *= T.sx;
    else if (Y)
        *Y *= T.sy;
}

void Inverse_Transform_Point(double* x, double* y)
{
    if (!x || !y) return;
    // Undoes the steps of Transform_Point in reverse order. For the example there, (10, 0) gives u
    // = 5 and v = 0, and so (10, 25) again.
    double u = *x / T.sx, v = *y / T.sy, c = std::cos(T.a), s = std::sin(T.a);
    *x = u * c - v * s + T.x0;
    *y = u * s + v * c + T.y0;
}

int Round_Pixel(double v)
{
    // NaN and values beyond the int range are dealt with before the cast, which could not
    // represent them. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::lround(v));
}

void Transform_To_Pixel(double X, double Y, int* x, int* y)
{
    Transform_Point(&X, &Y);
    if (x) *x = Round_Pixel(X);
    if (y) *y = Round_Pixel(Y);
}

double Transformed_Length(double X1, double Y1, double X2, double Y2)
{
    // Both ends are transformed before measuring, because with unequal scales the length depends
    // on the direction. The result is in pixels, unrounded.
    Transform_Point(&X1, &Y1);
    Transform_Point(&X2, &Y2);
    return std::hypot(X2 - X1, Y2 - Y1);
}

void Set_Draw_Line_Width(int pixels) { T.width = pixels; }

void Set_Draw_Line_Style(int style)
{
    T.style = style;
    pxSLn(style);
}

int Get_Draw_Line_Style() { return T.style; }

// bits must be null or hold the block of an earlier call, since it is reallocated or freed here.
// value is only recorded; this function does not write it into the bits.
void Init_Bit_Row(BitRow* row, int count, int value)
{
    if (!row) return;
    row->count = count;
    row->value = value;
    row->position = 0;
    // Rounds up to whole bytes, so 9 bits take 2. The wider type keeps count + 7 from overflowing.
    int bytes = count > 0 ? static_cast<int>((static_cast<long long>(count) + 7) / 8) : 0;
    if (bytes > 0)
        row->bits = static_cast<unsigned char*>(Realloc_Mem(row->bits, bytes, 1));
    else
        Free_Mem(reinterpret_cast<void**>(&row->bits));
}

const unsigned short* Set_Fill_Pattern_Dots()
{
    pxSUFA(DOTS);
    return DOTS;
}

const unsigned short* Set_Fill_Pattern_Crosses()
{
    pxSUFA(CROSSES);
    return CROSSES;
}

const unsigned short* Set_Fill_Pattern_Stripes()
{
    pxSUFA(STRIPES);
    return STRIPES;
}

void Draw_Line(double X1, double Y1, double X2, double Y2)
{
    // A width of 0 or less switches off lines and all the outlines built from them.
    if (T.width <= 0) return;
    int x1, y1, x2, y2;
    Transform_To_Pixel(X1, Y1, &x1, &y1);
    Transform_To_Pixel(X2, Y2, &x2, &y2);
    if (T.width == 1) {
        pxLine(x1, y1, x2, y2);
        return;
    }
    if (T.width > 3 || T.style == 0) {
        pxTkLn(x1, y1, x2, y2, T.width);
        return;
    }
    // Widths 2 and 3 with a dash pattern: parallel 1-pixel lines, each
    // starting its pattern at the same place.
    const bool shift_x = static_cast<long long>(x2) - x1 <= static_cast<long long>(y2) - y1;
    for (int k = 0; k < T.width; ++k) {
        // Width 3 uses the offsets 1, 0 and -1, width 2 uses 1 and 0.
        int d = 1 - k;
        pxSLn(T.style);
        if (shift_x)
            pxLine(x1 + d, y1, x2 + d, y2);
        else
            pxLine(x1, y1 + d, x2, y2 + d);
    }
}

void Draw_Point(double X, double Y)
{
    // Half the line width, rounded: widths up to 2 give a single dot, while width 3 gives 1.5,
    // rounded to 2, and so a disc.
    int r = Round_Pixel(T.width / 2.0);
    int x, y;
    Transform_To_Pixel(X, Y, &x, &y);
    if (r < 2) {
        pxDot(x, y);
        return;
    }
    int xs[72], ys[72];
    for (int i = 0; i < 72; ++i) {
        double t = i * 5.0 * PI / 180.0;
        // The circle is built in pixels after the transform, so a point stays round even with
        // unequal scales.
        xs[i] = Round_Pixel(x + r * std::cos(t));
        ys[i] = Round_Pixel(y + r * std::sin(t));
    }
    pxFill(72, xs, ys);
}

void Draw_Rect(double X1, double Y1, double X2, double Y2)
{
    Draw_Line(X1, Y1, X2, Y1);
    Draw_Line(X2, Y1, X2, Y2);
    Draw_Line(X2, Y2, X1, Y2);
    Draw_Line(X1, Y2, X1, Y1);
}

void Draw_Centred_Rect(double cx, double cy, double w, double h)
{
    Draw_Rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void Fill_Rect(double X1, double Y1, double X2, double Y2)
{
    int x1, y1, x2, y2;
    // Only two opposite corners are transformed, and pxRect fills the screen-parallel rectangle
    // between them. For a box turned by the angle, pass its four corners to Fill_Polygon.
    Transform_To_Pixel(X1, Y1, &x1, &y1);
    Transform_To_Pixel(X2, Y2, &x2, &y2);
    pxRect(x1, y1, x2, y2);
}

void Fill_Centred_Rect(double cx, double cy, double w, double h)
{
    Fill_Rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

void Erase_Rect(double X1, double Y1, double X2, double Y2)
{
    int previous = pxQFgc();
    pxFgc(-1);
    Fill_Rect(X1, Y1, X2, Y2);
    pxFgc(previous);
}

void Draw_Circle(double cx, double cy, double r)
{
    double xs[72], ys[72];
    circle_points(cx, cy, r, xs, ys);
    for (int i = 0; i < 72; ++i) Draw_Line(xs[i], ys[i], xs[(i + 1) % 72], ys[(i + 1) % 72]);
}

void Fill_Circle(double cx, double cy, double r)
{
    double xs[72], ys[72];
    circle_points(cx, cy, r, xs, ys);
    fill_points(72, xs, ys);
}

void Draw_Polygon(int n, const double* xs, const double* ys)
{
    if (n < 1 || !xs || !ys) return;
    // The modulo joins the last point to the first, so callers need not repeat the first point.
    for (int i = 0; i < n; ++i) Draw_Line(xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n]);
}

void Fill_Polygon(int n, const double* xs, const double* ys)
{
    if (n < 1 || !xs || !ys) return;
    fill_points(n, xs, ys);
}

void Fill_Strip(double X1, double Y1, double X2, double Y2, double width, const unsigned short* pattern)
{
    // Unit normal of the segment from its slope; nearly vertical counts as vertical.
    double nx, ny;
    if (std::fabs(X2 - X1) < 0.00001) {
        nx = 1;
        ny = 0;
    } else {
        // The sign of the direction does not matter, as the strip extends equally to both sides.
        // From (0, 0) to (10, 0) with width 4 the normal is (0, 1), and the corners are (0, 2),
        // (10, 2), (10, -2) and (0, -2).
        double a = std::atan((Y2 - Y1) / (X2 - X1));
        nx = -std::sin(a);
        ny = std::cos(a);
    }
    double h = width / 2;
    double xs[4] = {X1 + h * nx, X2 + h * nx, X2 - h * nx, X1 - h * nx};
    double ys[4] = {Y1 + h * ny, Y2 + h * ny, Y2 - h * ny, Y1 - h * ny};
    if (pattern) pxSUFA(pattern);
    fill_points(4, xs, ys);
    // Ends the pattern set above; without a pattern the current fill setting is used and left
    // alone.
    if (pattern) pxSFA(0);
}

void Draw_Arrow(double X1, double Y1, double X2, double Y2, double head_length, double head_width, int filled)
{
    double L = std::hypot(X2 - X1, Y2 - Y1);
    // The head is never longer than the segment nor wider than its own length. With L = 10, a head
    // of 15 x 20 shrinks to 10 x 10.
    double h = std::min(head_length, L), w = std::min(head_width, h);
    // The barbs in the segment's own frame (P1 at the origin, P2 on +x),
    // turned back into the drawing frame.
    double beta = otools::Line_Angle(X1, Y1, X2, Y2);
    // For L = 100, h = 10 and w = 6 the barbs are (90, 3) and (90, -3). They are turned by the
    // segment's angle, and the loop below then moves them to P1.
    double bx[2] = {L - h, L - h}, by[2] = {w / 2, -w / 2};
    otools::Transform_Points_Inverse(bx, by, 2, 0, 0, beta, 1);
    for (int i = 0; i < 2; ++i) {
        bx[i] += X1;
        by[i] += Y1;
    }
    Draw_Line(X1, Y1, X2, Y2);
    // Only the value 1 gives a solid triangle; any other value draws two open strokes that follow
    // the line width and style.
    if (filled == 1) {
        double xs[3] = {X2, bx[0], bx[1]}, ys[3] = {Y2, by[0], by[1]};
        fill_points(3, xs, ys);
    } else {
        Draw_Line(bx[0], by[0], X2, Y2);
        Draw_Line(bx[1], by[1], X2, Y2);
    }
}

void Reset_Draw_Transform() { T = DrawTransform(); }
