// Raster texts, axes, dimension lines, value bars and coloured texts of the
// dialog sketches.
#include "forms/rastertext.h"

#include "base/busyind.h"
#include "base/numtools.h"
#include "forms/rasterdraw.h"
#include "otools/planegeo.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Places texts, axes, dimension lines and bars in dialog sketches. Drawing coordinates pass
// through the module-wide transform of rasterdraw, which must be set beforehand, and the raster
// calls then work on whole pixels; the bar and coloured-text routines take pixels directly.
// Unaligned texts and axis labels meet in text_at, which brackets the output with selecting and
// releasing the font. Draw_Dimension_Value turns a length into a main text and an optional
// half-centimetre digit and leaves the geometry to Draw_Dimension.
const double PI = 3.14159265358979323846;
const int FRAMED = 0x10000;

// The text must not be null, since strlen reads it at once; callers with an optional text test it
// first.
void text_at(int x, int y, const char* text, int font)
{
    Pop_RFont(font);
    pxText(x, y, text, static_cast<int>(std::strlen(text)));
    Push_RFont();
}

// Adds a horizontal step to a vertical base: vertical 4 with horizontal 1 gives 209 + 3 = 212.
int aligned_text_code(int vertical, int horizontal)
{
    int base = vertical == 0 ? 201 : vertical == 4 ? 209 : 225;
    return base + (horizontal == 1 ? 3 : horizontal == 4 ? 1 : 0);
}

// Measures under whatever pxExpF and pxSpac have set, so Draw_Dimension calls those two first. The
// character height stays changed afterwards. Null or empty text has width 0.
int rotated_width(const char* text, double height)
{
    if (!text || !*text) return 0;
    int w = 0, h = 0;
    pxChH(height);
    pxQGTX(text, static_cast<int>(std::strlen(text)), &w, &h);
    return w;
}

}  // namespace

void Draw_Text_Plain(double X, double Y, const char* text, int font)
{
    if (!text) return;
    int x, y;
    Transform_To_Pixel(X, Y, &x, &y);
    text_at(x, y, text, font);
}

void Draw_Text_At(double X, double Y, const char* text, int font, int bold)
{
    if (!text) return;
    int x, y;
    Transform_To_Pixel(X, Y, &x, &y);
    text_at(x, y, text, font);
    if (bold) text_at(x + 1, y, text, font);
}

void Draw_Text_Bold(double X, double Y, const char* text, int font) { Draw_Text_At(X, Y, text, font, 1); }

void Draw_Text_Right(double X, double Y, const char* text, int font)
{
    if (!text) return;
    int x, y;
    Transform_To_Pixel(X, Y, &x, &y);
    // Measured without the frame bit although the text is drawn with it; e makes up the
    // difference. A text 40 pixels wide starts at x - 38, or at x - 40 when framed.
    int width = Text_Pixel_Width_Font(text, font & ~FRAMED);
    int e = (font & FRAMED) ? 2 : 0;
    text_at(x - (width + e - 2), y, text, font);
}

void Draw_Aligned_Text(double X, double Y, const char* text, int font, int vertical, int horizontal)
{
    if (!text) return;
    int x, y;
    Transform_To_Pixel(X, Y, &x, &y);
    Pop_RFont(font);
    pxBTxt(x - 5, y - 5, x + 5, y + 5, text, static_cast<int>(std::strlen(text)),
           aligned_text_code(vertical, horizontal));
    Push_RFont();
}

int Text_Width_Framed(const char* text, int font)
{
    return Text_Pixel_Width_Font(text, font & ~FRAMED) + ((font & FRAMED) ? 5 : 3);
}

void Draw_Axes(double X0, double Y0, const char* x_label, const char* y_label, double x_length,
               double y_length, double angle, double scale)
{
    double u = 10 / scale;
    double xs[2] = {0, x_length / scale}, ys[2] = {0, y_length / scale};
    otools::Transform_Points_Inverse(xs, ys, 2, X0, Y0, angle, 1);
    const double Xa = xs[0], Ya = ys[0], Xb = xs[1], Yb = ys[1];
    // Both arrows stay parallel to the drawing axes at any angle, because each takes just one
    // coordinate of the turned end point.
    Draw_Arrow(Xa, Ya, Xb, Ya, u, 0.8 * u, 1);
    Draw_Arrow(Xa, Ya, Xa, Yb, u, 0.8 * u, 1);
    if (y_label) {
        int x, y;
        Transform_To_Pixel(Xa + 0.6 * u, Yb, &x, &y);
        text_at(x, y, y_label, 4096);
    }
    if (x_label) {
        int x, y;
        Transform_To_Pixel(Xb, Ya - 0.6 * u, &x, &y);
        text_at(x, y, x_label, 4096);
    }
}

void Draw_Axes_Ext(double X0, double Y0, const char* x_label, const char* y_label, double, double,
                   double x_length, double y_length, double angle, double scale)
{
    Draw_Axes(X0, Y0, x_label, y_label, x_length, y_length, angle, scale);
}

void Draw_Dimension(int mode, double X1, double Y1, double X2, double Y2, const char* main_text,
                    const char* second_text, double extension)
{
    pxExpF(0.7);
    pxSpac(0.1);
    const double W = rotated_width(main_text, 12) + rotated_width(second_text, 8.4);
    if (mode == 0) {
        double a = 0, b = X2;
        Inverse_Transform_Point(&a, &b);
        X2 = b;
        double c = a, d = X1;
        Inverse_Transform_Point(&c, &d);
        X1 = d;
    } else if (mode == 1) {
        double a = Y2, b = 0;
        Inverse_Transform_Point(&a, &b);
        Y2 = a;
        double c = Y1, d = b;
        Inverse_Transform_Point(&c, &d);
        Y1 = c;
    }
    // Into the segment's own frame: both points on one line v, P2 at u2.
    const double beta = otools::Line_Angle(X1, Y1, X2, Y2);
    // Once turned by beta the segment lies level, so q[0] stands for both points and p holds the
    // extent along it.
    double p[2] = {X1, X2}, q[2] = {Y1, Y2};
    otools::Transform_Points(p, q, 2, 0, 0, beta, 1);
    const double u1 = p[0], u2 = p[1], v = q[0];
    // Absolute values, because a mirrored sketch has a negative scale while these sizes must stay
    // positive. With ax = 100 the 5 pixel overhang t is 0.05 drawing units.
    const double ax = std::fabs(Draw_Scale_X()), ay = std::fabs(Draw_Scale_Y());
    const double t = 5 / ax, e = extension / ay, s = u2 >= u1 ? 1.0 : -1.0, mid = (u1 + u2) / 2;
    // Entries 0-1 are the dimension line, 2-3 and 4-5 the extension lines at either end, 6 and 7
    // the anchors of the main and second text. The sign s keeps the overhang pointing outwards
    // when u2 is smaller than u1.
    double xs[8] = {u1 - s * t, u2 + s * t, u1, u1, u2, u2, mid, mid - s * (W / 2) / ax};
    double ys[8] = {v, v, v - t, v + e, v - t, v + e, v + 10 / ay, v + 10 / ay + s * e / 2};
    otools::Transform_Points_Inverse(xs, ys, 8, 0, 0, beta, 1);
    int px[8], py[8];
    for (int i = 0; i < 8; ++i) Transform_To_Pixel(xs[i], ys[i], &px[i], &py[i]);
    for (int i = 0; i < 6; i += 2) pxLine(px[i], py[i], px[i + 1], py[i + 1]);
    pxOrnt(PI - beta);
    if (main_text && *main_text) {
        // The height is set again for each text, since measuring W may have left the other one
        // active.
        pxChH(12);
        pxGBTt(px[6], py[6], main_text, 210);
    }
    if (second_text && *second_text) {
        pxChH(8.4);
        pxGBTt(px[7], py[7], second_text, 210);
    }
}

void Draw_Dimension_Value(int mode, double X1, double Y1, double X2, double Y2, double extension)
{
    const double L = Round_Decimals(std::hypot(X2 - X1, Y2 - Y1), 3);
    if (!std::isfinite(L) || !(L >= 0.01)) return;
    // Splits the length into whole centimetres m and a fraction f; the 0.0001 keeps m at 29 when
    // 100 * 0.29 comes out just below it. Fractions from 0.25 to below 0.75 become the raised 5:
    // 2.342 gives "2.34" alone, 2.345 gives "2.34" and "5".
    const double c = 100 * L, m = std::floor(c + 0.0001), f = c - m, f2 = Round_Decimals(f, 2);
    const bool half = f2 >= 0.25 && f2 < 0.74999;
    char main_text[64], second_text[4] = "";
    if (L < 1) {
        std::snprintf(main_text, sizeof main_text, "%.0f", half ? m : c);
    } else {
        // From 0.75 the next centimetre is taken: 2.348 has f = 0.8, so m goes from 234 to 235 and
        // the text is "2.35".
        double whole = Round_Decimals(f - 0.75, 2) >= 0 ? m + 1 : m;
        std::snprintf(main_text, sizeof main_text, "%.2f", whole * 0.01);
    }
    if (half) std::strcpy(second_text, "5");
    Draw_Dimension(mode, X1, Y1, X2, Y2, main_text, second_text, extension);
}

void Draw_Bar(int x, int y, double value, int colour)
{
    pxFgc(colour);
    pxRect(x - 1, y + 3, Round_Pixel(x + value * 8), y - 10);
}

void Draw_Value_Bar(int x, int y, double value)
{
    // Saved here because Draw_Bar leaves its own colour set.
    int previous = pxQFgc();
    Draw_Bar(x, y, value, GetKBZColor(-1));
    pxFgc(previous);
}

void Draw_Text_Coloured(int x, int y, const char* text, int font, int colour)
{
    if (!text) return;
    int previous = pxQFgc();
    pxFgc(colour);
    text_at(x, y, text, font);
    pxFgc(previous);
}

void Draw_Coloured_Text(int x, int y, const char* text, int font, int state)
{
    Draw_Text_Coloured(x, y, text, font, state == -1 ? -6 : state == 0 ? -1 : -9);
}
