// Symbols of technical drawings: axis cross, marked and double arrows,
// section lines, level marks, supports, styled, arc and point-load arrows,
// distributed loads, bold and leader texts.
#include "otools/ooliplot_symbols.h"

#include "base/numtools.h"
#include "otools/olwa.h"
#include "otools/ooliplot.h"
#include "otools/outtools.h"
#include "otools/planegeo.h"
#include "platform/dadovarevaz.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

const double kPi = 3.14159265358979323846;
const unsigned char kMarkup = 0xCE;

PlotState& st() { return Plot_State(); }

bool finite_all(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Null and empty texts count alike as no text.
bool has_text(const char* t) { return t && t[0]; }

// Commands with one integer or one number operand (" 4 %d", " 13 %lf", ...).
void command(int k, int32_t v) { Dad_Printf(st().document, " %d %d\n", k, v); }
// The type of the operand picks the form: command(4, 1) writes an integer, command(13, 0.25) a
// number with six decimals. An integer literal passed for a number operand would therefore change
// what is written.
void command(int k, double v) { Dad_Printf(st().document, " %d %lf\n", k, v); }
void solid() { Set_Plot_Line_Type(0); }

// Orientation factors of the window.
double fx() { return st().x_direction == 1 ? 1.0 : -1.0; }
// Paper offsets multiplied by these signs keep a symbol's orientation on paper when an axis of the
// window runs the other way.
double fy() { return st().mirror_mode == 2 ? -1.0 : 1.0; }

// Local points placed at (x, y) with the angle.
void place(double* u, double* v, int32_t n, double x, double y, double a)
{
    otools::Transform_Points_Inverse(u, v, n, x, y, a, 1.0);
}

// Text angle 0 (not a signed zero, whatever the orientation).
void text_angle_zero() { st().text_angle = 0.0; }

// Triangle of three points, drawn only with the fill switch on.
void filled_triangle(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Local copies, because the polygon routine rotates its arrays in place.
    double x[3] = {x1, x2, x3}, y[3] = {y1, y2, y3};
    Plot_Polygon_If_Filled(3, x, y);
}

// ---- Styled arrows ----
// Points P1 tip, P2 and P3 head corners, P4 tail, P5 middle of the head's
// base, P6 the text point, pointing along +x.
struct ArrowPoints {
    // The tip and the two head corners come first and next to each other, so the first three
    // entries can be passed directly as the head polygon. The text point lies one head width
    // beyond the tail.
    double u[6], v[6];
    ArrowPoints(double length, double head_length, double head_width)
        : u{0, -head_length, -head_length, -length, -head_length, -length - head_width},
          v{0, -head_width / 2, head_width / 2, 0, 0, 0}
    {
    }
    // Rotated by a about the origin, then moved to (x, y).
    void place_at(double x, double y, double a)
    {
        // The local points are overwritten by world points, so this is called once and before
        // draw.
        otools::Transform_Points_Inverse(u, v, 6, 0.0, 0.0, a, 1.0);
        otools::Transform_Points_Inverse(u, v, 6, x, y, 0.0, 1.0);
    }
    void draw(int32_t style)
    {
        // Style 0 is an open head with the shaft running to the tip, 1 an outlined head, 2 a
        // filled one that needs the fill switch. Another style draws nothing.
        switch (style) {
        case 0:
            Plot_Line(u[0], v[0], u[3], v[3]);
            Plot_Line(u[0], v[0], u[1], v[1]);
            Plot_Line(u[0], v[0], u[2], v[2]);
            break;
        case 1:
            // The shaft ends at the base of the head, so that it does not show inside the outlined
            // triangle.
            Plot_Line(u[4], v[4], u[3], v[3]);
            Plot_Polyline(3, u, v);
            break;
        case 2:
            // The pattern is set in the shared state and is not put back here.
            Set_Plot_Fill(55);
            Plot_Line(u[4], v[4], u[3], v[3]);
            Plot_Polygon_If_Filled(3, u, v);
            break;
        default:
            break;
        }
    }
};

// Selectors of the text beyond an arrow's tail by its direction in [0, 2 pi).
void tail_text_selectors(double a, int32_t* v, int32_t* h)
{
    // The circle is divided into four quarters centred on the axis directions. A direction of
    // pi/2, for example, lies between pi/4 and 3pi/4 and gives 2 and 4. A negative angle would
    // fall into the first quarter, so callers have to raise it first.
    if (a < kPi / 4)
        *v = 4, *h = 1;
    else if (a < 3 * kPi / 4)
        *v = 2, *h = 4;
    else if (a < 5 * kPi / 4)
        *v = 4, *h = 3;
    else if (a < 7 * kPi / 4)
        *v = 0, *h = 4;
    else
        *v = 4, *h = 1;
}

// ---- Loads ----
// Hanging arrow of length q with its tip at (x, y), in its own group.
void hanging_arrow(double x, double y, double q)
{
    // The head takes 15 percent of the length: for q = 2 it is 0.3 high and 0.3 wide, and the
    // shaft runs from y + 0.3 to y + 2. A negative q turns the whole arrow to the other side of y,
    // because the head size takes its sign.
    const double g = 0.15 * q;
    Begin_Plot_Group();
    Set_Plot_Fill(55);
    Plot_Line(x, y + g, x, y + q);
    filled_triangle(x, y, x - g / 2, y + g, x + g / 2, y + g);
    End_Plot_Group();
}

// The label of a hanging load in a blanked box centred at (cx, cy).
void load_label(double cx, double cy, double th, const char* text)
{
    if (!has_text(text)) return;
    const double larger = st().larger_scale;
    // The box hides what is drawn behind the text, so the label has to come after the arrows and
    // lines of the load, and the text after the box.
    Set_Plot_Fill(0);
    const double hb = 1.3 * th / larger;
    // The width is estimated from the number of characters at 0.75 of the text height. Eight
    // characters of height 0.25 at scale 1 give a box 1.5 wide and 0.325 high.
    const double wb = static_cast<double>(std::strlen(text)) * th / larger * 0.75;
    Plot_Filled_Rectangle(cx - wb / 2, cy - hb / 2, cx + wb / 2, cy + hb / 2);
    text_angle_zero();
    Plot_Text_Rotated(cx, cy, text);
}

// Arrow count of the hanging loads: n + 1 arrows, n from the paper length
// of the segment per step, at least 2.
int32_t hanging_steps(double per_unit, double dx)
{
    // The small addend keeps a product such as 2.99999, which is 3 but for rounding, from being
    // cut to 2. At 5 per unit, scale 1 and a width of 3 the result is 15 steps and so 16 arrows.
    const double n = std::trunc(per_unit * st().larger_scale * std::fabs(dx) + 0.0001);
    // The limits are applied to the double, before the conversion, because a value outside the
    // integer range must not be converted.
    return n < 2 ? 2 : n > 100000 ? 100000 : static_cast<int32_t>(n);
}

// Rows of arrows on a segment: n + 1 points from P1 along the segment, the
// value from q1 lowered by (q1 - q2) / n per step.
struct ArrowRow {
    double length, theta, step, ex, ey;
    int32_t n;
    ArrowRow(double x1, double y1, double x2, double y2, double per_unit)
    {
        length = std::hypot(x2 - x1, y2 - y1);
        theta = std::atan2(y2 - y1, x2 - x1);
        // The count uses the length in the caller's units without a paper scale. A length of 900
        // at 0.005 per unit gives 4.5, cut to 4 steps of 225 and therefore 5 arrows. A segment of
        // no length keeps one step of length 0, so there is no division by zero.
        const double k = std::trunc(length * per_unit);
        n = k < 1 ? 1 : k > 100000 ? 100000 : static_cast<int32_t>(k);
        step = length / n;
        ex = std::cos(theta), ey = std::sin(theta);
    }
};

// Common start of the leader texts: the text formatted (at most 255
// characters, trailing blanks removed), then the group with " 4 1" and
// solid. False, and nothing written, for a null format or bad numbers.
bool begin_leader(char (&text)[256], const char* format, va_list ap, std::initializer_list<double> numbers)
{
    // The null test comes first because the formatting needs a format. All tests stand before the
    // group is opened: a false answer leaves nothing to close, while after a true one the caller
    // has to end the group.
    if (!format || std::vsnprintf(text, sizeof text, format, ap) < 0 || !finite_all(numbers)) return false;
    Trim_Trailing_Blanks(text);
    Begin_Plot_Group();
    command(4, 1);
    solid();
    return true;
}

// The leader from P1 to the nearer end of the underline (x2 .. xe at y2),
// then the underline; true when the leader ends at xe.
bool leader_lines(double x1, double y1, double x2, double y2, double xe)
{
    // Squared distances are enough for a comparison. From (0, 0) to an underline from 5 to 8 at y
    // = 2 they are 29 and 68, so the leader goes to 5 and the answer is false; from (10, 0) they
    // are 29 and 8 and it goes to 8. Equal distances choose x2.
    const double dA = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    const double dB = (xe - x1) * (xe - x1) + (y2 - y1) * (y2 - y1);
    Plot_Line(x1, y1, dA > dB ? xe : x2, y2);
    Plot_Line(x2, y2, xe, y2);
    return dA > dB;
}

}  // namespace

// ---- Labels --------------------------------------------------------------------------

char* Split_Plot_Label(char* copy)
{
    // The text is cut in place at the first marker, so the argument must be a writable copy. The
    // answer points into that same buffer, owns nothing and is valid only as long as the copy.
    if (!copy) return nullptr;
    char* mark = std::strchr(copy, static_cast<char>(kMarkup));
    if (!mark) return nullptr;
    *mark = '\0';
    char* rest = mark + 1;
    // An index needs a backslash and at least two characters after it; the backslash itself is
    // dropped. A shorter rest gives null, yet the main text has already been cut at the marker.
    if (std::strlen(rest) >= 3 && rest[0] == '\\') return rest + 1;
    return nullptr;
}

double Plot_Label_Width(const char* main_text, const char* index_text)
{
    // The index counts at 0.8 of its length, so a main text of length 4 with an index of length 2
    // gives 5.6. A missing part counts nothing.
    double w = main_text ? MT_String_Length(main_text) : 0;
    if (index_text) w += 0.8 * MT_String_Length(index_text);
    return w;
}

// ---- Axis cross, marked arrows, section lines ------------------------------------------

void Plot_Axis_Cross(double x0, double y0, const char* label1, const char* label2, double length, double angle)
{
    const PlotState& s = st();
    if (!s.axis_cross || !finite_all({x0, y0, length, angle})) return;
    // Copies, because splitting writes into the text. The index pointers lead into these two
    // strings, which therefore have to live until the last arrow is drawn. A null label stays null
    // instead of becoming an empty one.
    std::string copy1 = label1 ? label1 : "", copy2 = label2 ? label2 : "";
    char* main1 = label1 ? copy1.data() : nullptr;
    char* main2 = label2 ? copy2.data() : nullptr;
    const char* index1 = Split_Plot_Label(main1);
    const char* index2 = Split_Plot_Label(main2);

    Begin_Plot_Group();
    command(4, 4);
    solid();
    Set_Plot_Fill(55);
    const double T = 0.18 / s.larger_scale, L = length / s.larger_scale;
    // The six points mean: 0 and 1 the shaft, 2 to 4 the head with its tip first, 5 the anchor of
    // the label. They are placed in the caller's arrays, so a set serves for one call.
    auto arrow = [&](double* u, double* v, const char* main, const char* index) {
        place(u, v, 6, x0, y0, angle);
        Plot_Line(u[0], v[0], u[1], v[1]);
        Plot_Polygon_If_Filled(3, u + 2, v + 2);
        // The way from the origin to the tip has length L, and dividing by L makes it a unit
        // direction. A component that rounds to zero at two decimals is left undivided.
        double dx = u[2] - u[0], dy = v[2] - v[0];
        if (Round_Decimals(std::fabs(dx), 2) != 0.0) dx /= L;
        if (Round_Decimals(std::fabs(dy), 2) != 0.0) dy /= L;
        command(7, 0);
        const double w = Plot_Label_Width(main, index);
        // The label moves along the axis by half its width and off it by one T. For an axis at
        // angle 0 the offset is half the width times T in x and T in y.
        const double lx = u[5] + 0.5 * T * w * dx + T * dy, ly = v[5] + T * dx + T * dy;
        // Without a label the shaft and the head are already drawn at this point.
        if (!main) return;
        if (!index) {
            Plot_Printf(lx, ly, 4, 4, "%s", main);
        } else {
            // The main text and the index part by a quarter of T: the first goes back in x, the
            // second down in y.
            Plot_Printf(lx - 0.25 * T, ly, 4, 1, "%s", main);
            // This setting has to follow the main text so that it applies to the index alone; the
            // next call puts command 7 back to 0 before its own label.
            command(7, 3);
            Plot_Printf(lx, ly - 0.25 * T, 4, 3, "%s", index);
        }
    };
    double u1[6] = {0, 0.9 * L, L, 0.8 * L, 0.8 * L, L}, v1[6] = {0, 0, 0, 0.1 * L, -0.1 * L, 0};
    arrow(u1, v1, main1, index1);
    // The second axis is the first one turned by a quarter: its x values are the negated y values
    // of the first, its y values the x values of the first.
    double u2[6] = {0, 0, 0, -0.1 * L, 0.1 * L, 0}, v2[6] = {0, 0.9 * L, L, 0.8 * L, 0.8 * L, L};
    arrow(u2, v2, main2, index2);
    End_Plot_Group();
}

void Plot_Marked_Arrow(double x, double y, double size, double angle, const char* text)
{
    if (!finite_all({x, y, size, angle})) return;
    const PlotState& s = st();
    Begin_Plot_Group();
    command(4, 4);
    solid();
    Set_Plot_Fill(55);
    command(13, 0.25 * size);
    command(8, 6);
    const double a = 0.2 * size / s.sx, b = 0.2 * size / s.sy;
    double L;
    // The size is a paper length, so it is divided by the scale of the axis along which the arrow
    // runs. A size of 2 with sx = 4 and sy = 2 gives 0.5 at angle 0 and 1 at pi/2. The quarter
    // turns are compared at four decimals because they seldom arrive exact.
    if (angle == 0.0 || angle == kPi)
        L = size / s.sx;
    else if (Round_Decimals(std::fabs(angle - kPi / 2), 4) == 0.0 ||
             Round_Decimals(std::fabs(angle - 3 * kPi / 2), 4) == 0.0)
        L = size / s.sy;
    else
        L = size / s.larger_scale;
    // The shaft ends in the middle of the head, where the filling covers its end, and the text
    // stands one head length beyond the tip.
    double u[6] = {0, L - a / 2, L, L - a, L - a, L + a}, v[6] = {0, 0, 0, b / 2, -b / 2, 0};
    place(u, v, 6, x, y, angle);
    Plot_Line(u[0], v[0], u[1], v[1]);
    Plot_Polygon_If_Filled(3, u + 2, v + 2);
    Plot_Text_Rotated(u[5], v[5], text);
    // A short tick across the start of the arrow, built like the arrow itself but turned by a
    // further quarter.
    double tu[2] = {-a / 2, a / 2}, tv[2] = {0, 0};
    place(tu, tv, 2, x, y, angle + kPi / 2);
    Plot_Line(tu[0], tv[0], tu[1], tv[1]);
    End_Plot_Group();
}

void Plot_Double_Arrow_Texts(double x1, double y1, double x2, double y2, const char* text1, const char* text2)
{
    if (!finite_all({x1, y1, x2, y2})) return;
    const PlotState& s = st();
    Begin_Plot_Group();
    command(6, 0.017);
    const double a = 0.35 / s.larger_scale;
    const double t = otools::Line_Angle(x1, y1, x2, y2);
    const bool first_empty = !has_text(text1);
    // When the first text is missing, the second one stands in the line itself, and the line is
    // left open by g on both sides of the middle. Eight characters at scale 1 give 0.5 to either
    // side. Otherwise g is 0 and the two halves meet.
    const double g = first_empty && text2 ? static_cast<double>(std::strlen(text2)) * 0.0625 / s.larger_scale : 0.0;
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2, ex = std::cos(t), ey = std::sin(t);
    Plot_Line(x1, y1, mx - g * ex, my - g * ey);
    Plot_Line(mx + g * ex, my + g * ey, x2, y2);
    // The head strokes lie 18 degrees to either side of the line. They are added at P1 and
    // subtracted at P2, so both heads open towards the middle.
    const double cp = std::cos(t + 0.1 * kPi), sp = std::sin(t + 0.1 * kPi);
    const double cm = std::cos(t - 0.1 * kPi), sm = std::sin(t - 0.1 * kPi);
    Plot_Line(x1 + a * cp, y1 + a * sp, x1, y1);
    Plot_Line(x1 + a * cm, y1 + a * sm, x1, y1);
    Plot_Line(x2 - a * cp, y2 - a * sp, x2, y2);
    Plot_Line(x2 - a * cm, y2 - a * sm, x2, y2);
    Set_Plot_Text_Angle(t);
    command(13, 0.25);
    // The texts stand on opposite sides of the line, 0.2 on paper from it along the normal.
    const double d = 0.2 / s.sy, nx = -std::sin(t), ny = std::cos(t);
    if (!first_empty) Plot_Text_Rotated(mx + d * nx, my + d * ny, text1);
    if (first_empty)
        Plot_Text_Rotated(mx, my, text2);
    else
        Plot_Text_Rotated(mx - d * nx, my - d * ny, text2);
    End_Plot_Group();
}

void Plot_Section_Line(double x1, double y1, double x2, double y2, double s, const char* text1, const char* text2)
{
    if (!finite_all({x1, y1, x2, y2, s})) return;
    const PlotState& p = st();
    Begin_Plot_Group();
    command(6, 0.025);
    Dad_Printf(p.document, " 38 %d %s %d\n", 4, "0.2 0.07 0.008 0.07", 0);
    const double t = otools::Line_Angle(x1, y1, x2, y2);
    // The unit normal divided by the two scales, so that a multiple of the paper length s becomes
    // a world offset.
    const double nx = -std::sin(t) / p.sx, ny = std::cos(t) / p.sy;
    // The end marks are 2s long on paper, and the sign of s chooses the side of the line. For a
    // horizontal line with s = 0.5 and sy = 1 the marks end 1 above it.
    const double e1x = x1 + 2 * s * nx, e1y = y1 + 2 * s * ny, e2x = x2 + 2 * s * nx, e2y = y2 + 2 * s * ny;
    // The pointer alone decides on an end mark: an empty text still gives the mark and its arrow
    // but no label, a null one leaves out all three.
    if (text1) Plot_Line(e1x, e1y, x1, y1);
    Plot_Line(x1, y1, x2, y2);
    if (text2) Plot_Line(e2x, e2y, x2, y2);
    // Without end marks the line is all there is to draw.
    if (text1 || text2) {
        // The sign is opposite to that of s, so the two base corners lie back towards the line and
        // the tip at the end of the mark points away from it. The triangle is equilateral with
        // sides of 0.26 on paper.
        const double a = s > 0 ? -0.26 / p.larger_scale : 0.26 / p.larger_scale;
        Set_Plot_Fill(64);
        // Back to solid only now, since the lines above have to keep the line pattern written at
        // the start.
        solid();
        auto view_arrow = [&](double ex, double ey) {
            filled_triangle(ex, ey, ex + a * std::cos(t + 2 * kPi / 3), ey + a * std::sin(t + 2 * kPi / 3),
                            ex + a * std::cos(t + kPi / 3), ey + a * std::sin(t + kPi / 3));
        };
        if (text1) view_arrow(e1x, e1y);
        if (text2) view_arrow(e2x, e2y);
        command(13, 0.25);
        command(8, 6);
        auto end_text = [&](double ex, double ey, const char* text) {
            if (!has_text(text)) return;
            // The label is pushed beyond the end of the mark by an amount that grows with its
            // length: three characters at sx = 1 give about 0.324. The sign follows the side of
            // the marks.
            double w = (static_cast<double>(std::strlen(text)) + 0.5) * 0.09259259259259259 / p.sx;
            if (s < 0) w = -w;
            Plot_Text_Rotated(ex - w * std::sin(t), ey + w * std::cos(t), text);
        };
        end_text(e1x, e1y, text1);
        end_text(e2x, e2y, text2);
    }
    End_Plot_Group();
}

// ---- Level marks and supports ------------------------------------------------------------

namespace {

// Level triangle on its tip at (x, y), base above it on paper.
struct LevelTriangle {
    double x[3], y[3];
    LevelTriangle(double px, double py, double s)
    {
        // At s = 1, both scales 1 and the usual window a tip at (0, 0) has its base corners at
        // (0.16, 0.22) and (-0.16, 0.22). The tip is the first of the three points.
        const double ax = 0.16 * fx() * s / st().sx, by = 0.22 * fy() * s / st().sy;
        x[0] = px, y[0] = py;
        x[1] = px + ax, y[1] = py + by;
        x[2] = px - ax, y[2] = py + by;
    }
};

// The level text at (x - 0.14 s, y + 0.33 s) in paper terms.
void level_text(double x, double y, double s, const char* text)
{
    command(13, 0.24 * s);
    text_angle_zero();
    Plot_Text_Angle(x - 0.14 * fx() * s / st().sx, y + 0.33 * fy() * s / st().sy, text);
}

}  // namespace

void Plot_Level_Mark_Two_Texts(double x, double y, double k, const char* text1, const char* text2, int32_t pattern,
                               double s)
{
    if (!finite_all({x, y, k, s})) return;
    Begin_Plot_Group();
    command(6, 0.035 * s);
    Set_Plot_Fill(pattern);
    LevelTriangle tri(x, y, s);
    Plot_Polyline(3, tri.x, tri.y);
    Plot_Polygon_If_Filled(3, tri.x, tri.y);
    // The line starts at 0.17, just outside the half width 0.16 of the triangle, and k is its
    // length to the other side as a paper length times s.
    Plot_Line(x - 0.17 * fx() * s / st().sx, y, x + k * fx() * s / st().sx, y);
    level_text(x, y, s, text1);
    // The second text is smaller than the first, so these settings must come after the first text
    // has been written.
    command(13, 0.2 * s);
    command(8, 0);
    command(6, 0.02 * s);
    command(16, 0.05 * s / st().sx);
    Plot_Text_Angle(x + 0.25 * fx() * s / st().sx, y + 0.1 * fy() * s / st().sy, text2);
    End_Plot_Group();
}

void Plot_Level_Mark(double x, double y, const char* text, int32_t filled, double s)
{
    if (!finite_all({x, y, s})) return;
    Begin_Plot_Group();
    Set_Plot_Fill(filled ? 64 : 0);
    LevelTriangle tri(x, y, s);
    // The filling goes before the outline here, so that the outline stays visible on top of it.
    Plot_Polygon_If_Filled(3, tri.x, tri.y);
    Plot_Polyline(3, tri.x, tri.y);
    level_text(x, y, s, text);
    End_Plot_Group();
}

void Plot_Water_Level_Mark(double x, double y, const char* text, double s)
{
    if (!finite_all({x, y, s})) return;
    const PlotState& p = st();
    Begin_Plot_Group();
    // The filled level mark opens and closes its own group inside the one opened above.
    Plot_Level_Mark(x, y, text, 1, s);
    // Two lines below the tip, at 0.08 and 0.16 on paper, the lower one shorter with half lengths
    // of 0.16 and 0.1.
    const double y1 = y - 0.08 * fy() * s / p.sy, y2 = y - 0.16 * fy() * s / p.sy;
    Plot_Line(x - 0.16 * fx() * s / p.sx, y1, x + 0.16 * fx() * s / p.sx, y1);
    Plot_Line(x - 0.1 * fx() * s / p.sx, y2, x + 0.1 * fx() * s / p.sx, y2);
    End_Plot_Group();
}

void Plot_Support_Triangle(double x, double y, double angle_deg, int32_t pattern, int32_t hinge, int32_t second_line,
                           double s)
{
    if (!finite_all({x, y, angle_deg, s})) return;
    const PlotState& p = st();
    const double hx = fx() * 0.08 * s / p.sx, hy = fy() * 0.15 * s / p.sy, gy = fy() * 0.04 * s / p.sy;
    // The tip is the supported point and comes first, then the base corners, then the ends of the
    // second line, which lies 0.04 beyond the base.
    double u[5] = {0, hx, -hx, hx, -hx}, v[5] = {0, -hy, -hy, -hy - gy, -hy - gy};
    // The angle is negated, so positive degrees turn the support clockwise about the tip: in the
    // usual window the base lies below the point at 0 degrees and to its left at 90.
    place(u, v, 5, x, y, -angle_deg * kPi / 180);
    Begin_Plot_Group();
    Set_Plot_Fill(pattern);
    Plot_Polygon_If_Filled(3, u, v);
    command(6, 0.015 * s);
    Plot_Polyline(3, u, v);
    if (second_line) Plot_Line(u[3], v[3], u[4], v[4]);
    // The hinge comes last, with fill 0, so that its circle covers the tip of the triangle.
    if (hinge) {
        Set_Plot_Fill(0);
        const double d = 0.065 * s / p.sx;
        Plot_Arc(x, y, d, 0.0, 360.0);
        Plot_Filled_Circle(x, y, d);
    }
    End_Plot_Group();
}

void Plot_Hatched_Support(double x, double y, double angle_deg, double s)
{
    if (!finite_all({x, y, angle_deg, s})) return;
    const double c = 0.15 * s / st().sx, b = 0.1 * s / st().sy;
    // Entries 1 and 4 are the ends of the face line through the point, entries 2 and 3 the corners
    // that limit the hatching behind it.
    double u[5] = {0, c, c, -c, -c}, v[5] = {0, 0, b, b, 0};
    place(u, v, 5, x, y, -angle_deg * kPi / 180);
    Begin_Plot_Group();
    command(6, 0.015 * s);
    Plot_Line(u[1], v[1], u[4], v[4]);
    command(4, 1);
    // The steps are taken from the placed points, so the hatching turns with the support.
    const double dx = (u[1] - u[4]) / 6, dy = (v[1] - v[4]) / 6;
    // The strokes start at division k of the face and end at division k - 1 of the far side, which
    // slants them. With s and the scales at 1 and no turn, the first runs from (-0.1, 0) to
    // (-0.15, 0.1).
    for (int k = 1; k <= 6; ++k)
        Plot_Line(u[4] + k * dx, v[4] + k * dy, u[3] + (k - 1) * dx, v[3] + (k - 1) * dy);
    End_Plot_Group();
}

// ---- Styled, arc and point-load arrows ------------------------------------------------------

void Plot_Arrow_Styled(double x, double y, double a, double length, double head_length, double head_width,
                       int32_t style)
{
    if (!finite_all({x, y, a, length, head_length, head_width})) return;
    Begin_Plot_Group();
    // The angle is the direction in which the arrow points: the tip lies at (x, y) and the tail
    // one length behind it.
    ArrowPoints p(length, head_length, head_width);
    p.place_at(x, y, a);
    p.draw(style);
    End_Plot_Group();
}

void Plot_Arrow_Styled_Label(double x, double y, double a, double length, double head_length, double head_width,
                             int32_t style, double th, const char* text)
{
    if (!finite_all({x, y, a, length, head_length, head_width, th})) return;
    Begin_Plot_Group();
    // Whole turns are added in one step, so that a far negative angle does not need many passes;
    // the loop below catches a rest left by rounding. An angle of -7 gets two turns and becomes
    // 5.566. The choice of the text selectors relies on this.
    if (a < 0) a += 2 * kPi * std::ceil(-a / (2 * kPi));
    while (a < 0) a += 2 * kPi;
    ArrowPoints p(length, head_length, head_width);
    p.place_at(x, y, a);
    p.draw(style);
    if (has_text(text)) {
        command(13, th);
        command(8, 6);
        text_angle_zero();
        int32_t v, h;
        tail_text_selectors(a, &v, &h);
        Plot_Printf_Rotated(p.u[5], p.v[5], v, h, "%s", text);
    }
    End_Plot_Group();
}

void Plot_Arrow_Between(double x1, double y1, double x2, double y2, double head_length, double head_width,
                        int32_t style)
{
    if (!finite_all({x1, y1, x2, y2, head_length, head_width})) return;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // The half turn makes the arrow point from P2 to P1, so the tip lies on P1 and the tail on P2.
    const double a = std::atan2(y2 - y1, x2 - x1) + kPi;
    Begin_Plot_Group();
    ArrowPoints p(length, head_length, head_width);
    p.place_at(x1, y1, a);
    p.draw(style);
    End_Plot_Group();
}

void Plot_Arc_Arrow(double cx, double cy, double r, double a1, double a2, double head_length, double head_width,
                    int32_t style, double th, const char* text)
{
    if (!finite_all({cx, cy, r, a1, a2, head_length, head_width, th})) return;
    Begin_Plot_Group();
    // The angles come in radians, while the arc takes a diameter and degrees.
    Plot_Arc(cx, cy, 2 * std::fabs(r), a1 * 180 / kPi, (a2 - a1) * 180 / kPi);
    if (has_text(text)) {
        // The tangent at the end of the arc, in the direction of growing angle. The tip is set one
        // head length further along it, and because the arrow is exactly that long its tail falls
        // on the end of the arc: for r = 1, a2 = 0 and head length 0.2 the tip is (1, 0.2) and the
        // tail (1, 0).
        const double d = a2 + kPi / 2;
        Plot_Arrow_Styled_Label(cx + r * std::cos(a2) + head_length * std::cos(d),
                                cy + r * std::sin(a2) + head_length * std::sin(d), d, head_length, head_length,
                                head_width, style, th, text);
    }
    End_Plot_Group();
}

namespace {

// The point-load arrows: along y (vertical) or x, tip on the point.
void point_load(double x, double y, double length, const char* text, bool vertical)
{
    if (!finite_all({x, y, length})) return;
    // In the mirrored window the sign is changed, and the head size and the text offset below
    // follow it, so the arrow and its label stay together on one side.
    if (st().mirror_mode == 2) length = -length;
    const double a = 0.15 * length;
    Begin_Plot_Group();
    command(4, 2);
    solid();
    Set_Plot_Fill(55);
    if (vertical) {
        Plot_Line(x, y + a, x, y + length);
        filled_triangle(x, y, x + a / 2, y + a, x - a / 2, y + a);
    } else {
        Plot_Line(x + a, y, x + length, y);
        filled_triangle(x, y, x + a, y + a / 2, x + a, y - a / 2);
    }
    // The label stands beyond the tail by one and a half head lengths: a length of 2 gives a head
    // of 0.3 and a label 2.45 from the point.
    if (has_text(text)) {
        command(13, 0.22);
        command(8, 6);
        if (vertical)
            Plot_Printf_Rotated(x, y + length + 1.5 * a, 4, 4, "%s", text);
        else
            Plot_Printf_Rotated(x + length + 1.5 * a, y, 2, 4, "%s", text);
    }
    End_Plot_Group();
}

}  // namespace

void Plot_Point_Load_Vertical(double x, double y, double length, const char* text)
{
    point_load(x, y, length, text, true);
}

void Plot_Point_Load_Horizontal(double x, double y, double length, const char* text)
{
    point_load(x, y, length, text, false);
}

// ---- Distributed loads -----------------------------------------------------------------------

void Plot_Line_Load(double x1, double y1, double x2, double y2, double q, double th, const char* text)
{
    const double dx = x2 - x1;
    // A segment with practically no extent in x is refused, because the arrows are spread by their
    // distance in x.
    if (!finite_all({x1, y1, x2, y2, q, th}) || (dx > -1e-5 && dx < 1e-5)) return;
    const int32_t n = hanging_steps(5.0, dx);
    Begin_Plot_Group();
    command(4, 2);
    solid();
    Set_Plot_Fill(55);
    command(13, th);
    command(8, 6);
    const double sx = dx / n, sy = (y2 - y1) / n;
    // Both ends get an arrow, which is why the loop includes n.
    for (int32_t k = 0; k <= n; ++k) hanging_arrow(x1 + k * sx, y1 + k * sy, q);
    Plot_Line(x1, y1, x2, y2);
    Plot_Line(x1, y1 + q, x2, y2 + q);
    // The label is the last thing drawn because its box blanks what lies behind it. Its height is
    // halfway between the base line and the load line: with y1 = y2 = 0 and q = 2 it is 1.
    load_label((x1 + x2) / 2, (y1 + y2 + q) / 2, th, text);
    End_Plot_Group();
}

void Plot_Line_Load_Trapezoid(double x1, double y1, double x2, double y2, double q1, double q2, double th,
                              const char* text)
{
    const double dx = x2 - x1;
    if (!finite_all({x1, y1, x2, y2, q1, q2, th}) || (dx > -1e-5 && dx < 1e-5)) return;
    // One tenth of the arrow density of Plot_Line_Load.
    const int32_t n = hanging_steps(0.5, dx);
    Begin_Plot_Group();
    command(4, 2);
    solid();
    Set_Plot_Fill(55);
    command(13, th);
    command(8, 6);
    // Arrows, lines and label all on the ordinates as given: the arrows
    // stand on the base line and reach the load line.
    const double sx = dx / n, sy = (y2 - y1) / n, sq = (q2 - q1) / n;
    for (int32_t k = 0; k <= n; ++k) hanging_arrow(x1 + k * sx, y1 + k * sy, q1 + k * sq);
    Plot_Line(x1, y1, x2, y2);
    Plot_Line(x1, y1 + q1, x2, y2 + q2);
    // Half the mean load is added to the middle of the base line: for q1 = 2, q2 = 4 and a base at
    // 0 the label stands at 1.5.
    load_label((x1 + x2) / 2, (y1 + y2 + (q1 + q2) / 2) / 2, th, text);
    End_Plot_Group();
}

void Plot_Load_Tangential(double x1, double y1, double x2, double y2, double q1, double q2)
{
    if (!finite_all({x1, y1, x2, y2, q1, q2})) return;
    const ArrowRow r(x1, y1, x2, y2, 0.0033333333333333335);
    Plot_Line(x1, y1, x2, y2);
    // The arrows take their size from the step alone, so they are all equal along the row; the
    // load value decides only about their direction.
    const double head = std::fabs(0.35 * r.step), width = std::fabs(0.22 * r.step);
    for (int32_t k = 0; k <= r.n; ++k) {
        const double q = q1 - k * (q1 - q2) / r.n;
        // A load that runs out to zero ends the row at its zero value: from 6 to 0 in three steps
        // the values are 6, 4, 2 and 0, and three arrows are drawn. With q2 not zero, a zero on
        // the way does not end the row.
        if (std::fabs(q) <= 1e-6 && q2 == 0.0) break;
        const double ax = x1 + k * r.step * r.ex, ay = y1 + k * r.step * r.ey;
        const double bx = ax + r.step * r.ex, by = ay + r.step * r.ey;
        // Plot_Arrow puts the tip at its first point, so a positive value points from P1 towards
        // P2 and the other case points back.
        if (q > 0)
            Plot_Arrow(bx, by, ax, ay, head, width);
        else
            Plot_Arrow(ax, ay, bx, by, head, width);
    }
}

void Plot_Load_Horizontal_Arrows(double x1, double y1, double x2, double y2, double q1, double q2)
{
    if (!finite_all({x1, y1, x2, y2, q1, q2})) return;
    const ArrowRow r(x1, y1, x2, y2, 0.005);
    Plot_Line(x1, y1, x2, y2);
    // Positive values lie towards smaller x. The load line joins the tails of the arrows, whose
    // tips stand on the segment.
    Plot_Line(x1 - q1, y1, x2 - q2, y2);
    for (int32_t k = 0; k <= r.n; ++k) {
        const double q = q1 - k * (q1 - q2) / r.n;
        const double ax = x1 + k * r.step * r.ex, ay = y1 + k * r.step * r.ey;
        // The head length follows the value and the head width follows the spacing of the arrows.
        Plot_Arrow(ax, ay, ax - q, ay, std::fabs(0.35 * q), 0.2 * r.step);
    }
}

void Plot_Load_Vertical_Arrows(double x1, double y1, double x2, double y2, double q1, double q2)
{
    if (!finite_all({x1, y1, x2, y2, q1, q2})) return;
    const ArrowRow r(x1, y1, x2, y2, 0.005);
    Plot_Line(x1, y1, x2, y2);
    Plot_Line(x1, y1 + q1, x2, y2 + q2);
    for (int32_t k = 0; k <= r.n; ++k) {
        // The value falls evenly from q1 to q2: 10 and 4 over three steps give 10, 8, 6 and 4.
        // When the sign changes on the way, the arrows change sides with the load line.
        const double q = q1 - k * (q1 - q2) / r.n;
        const double ax = x1 + k * r.step * r.ex, ay = y1 + k * r.step * r.ey;
        Plot_Arrow(ax, ay, ax, ay + q, std::fabs(q) * 0.35, 0.2 * r.step);
    }
}

void Plot_Load_Normal_Arrows(double x1, double y1, double x2, double y2, double q1, double q2)
{
    if (!finite_all({x1, y1, x2, y2, q1, q2})) return;
    const ArrowRow r(x1, y1, x2, y2, 0.005);
    // The unit normal to the left of the direction from P1 to P2. Positive values are laid off on
    // that side, negative ones on the right.
    const double mx = -std::sin(r.theta), my = std::cos(r.theta);
    Plot_Line(x1, y1, x2, y2);
    Plot_Line(x1 + q1 * mx, y1 + q1 * my, x2 + q2 * mx, y2 + q2 * my);
    for (int32_t k = 0; k <= r.n; ++k) {
        const double q = q1 - k * (q1 - q2) / r.n;
        const double ax = x1 + k * r.step * r.ex, ay = y1 + k * r.step * r.ey;
        Plot_Arrow(ax, ay, ax + q * mx, ay + q * my, std::fabs(0.35 * q), std::fabs(0.22 * r.step));
    }
}

// ---- Bold and leader texts --------------------------------------------------------------------

void Plot_Bold_Text(double x, double y, const char* text)
{
    if (!text || !finite_all({x, y})) return;
    const PlotState& s = st();
    if (Plan_Open()) Open_Plan_Group();
    // The text is written four times, at the corners of a square of 0.01 on paper, which thickens
    // its strokes. The plan group holds the four copies together.
    Plot_Text(x, y, text);
    Plot_Text(x + 0.01 / s.sx, y, text);
    Plot_Text(x, y + 0.01 / s.sy, text);
    Plot_Text(x + 0.01 / s.sx, y + 0.01 / s.sy, text);
    if (Plan_Open()) Close_Plan_Group();
}

void Plot_Leader_Text(double x1, double y1, double x2, double y2, double h, const char* format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    const bool ok = begin_leader(text, format, ap, {x1, y1, x2, y2, h});
    // The argument list is ended before the result is tested, so that the early return does not
    // skip it.
    va_end(ap);
    if (!ok) return;
    const PlotState& s = st();
    // The length is taken after trailing blanks have been removed, so these do not lengthen the
    // underline.
    const double len = static_cast<double>(std::strlen(text));
    // The underline has room for one character more than the text: nine characters of height 0.2
    // at sy = 1 give a length of 2.
    const double xe = x2 + (len + 1) * h / s.sy;
    if (Plan_Open()) {
        Set_PixView_Line_Type(0);
        Set_PixView_Pen(0);
        Set_PixView_Filling(5);
        Set_PixView_Font(4);
    }
    const bool far = leader_lines(x1, y1, x2, y2, xe);
    // The text keeps a distance of 0.2 of its height from the underline, with the sign chosen by
    // the direction of y.
    const double ty = s.y_down == 1 ? y2 - 0.2 * h / s.sy : y2 + 0.2 * h / s.sy;
    // The text is anchored at the end where the leader arrives and runs from there along the
    // underline, so the selectors and the sign of the inset change together.
    if (far)
        Plot_Printf_Rotated(xe - 0.6 * h / s.sy, ty, 2, 1, "%s", text);
    else
        Plot_Printf_Rotated(x2 + 0.6 * h / s.sy, ty, 2, 3, "%s", text);
    End_Plot_Group();
}

void Plot_Leader_Text_Marked(double x1, double y1, double x2, double y2, int32_t no_mark, double h,
                             const char* format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    const bool ok = begin_leader(text, format, ap, {x1, y1, x2, y2, h});
    va_end(ap);
    if (!ok) return;
    const PlotState& s = st();
    const double len = static_cast<double>(std::strlen(text));
    command(13, h);
    // The underline is measured with two extra characters at 0.82 of the height: eight characters
    // of height 0.25 at sy = 1 give 2.05. Which end the leader takes does not matter here, since
    // the text is anchored at x2 in both cases.
    leader_lines(x1, y1, x2, y2, x2 + (len + 2) * 0.82 * h / s.sy);
    // The height with the sign of the paper's y direction; the text and the mark behind it both
    // use it and so stay on the same side of the underline.
    const double hs = s.y_down == 1 ? -h : h;
    const double ty = y2 + 0.2 * hs / s.sy;
    Plot_Printf_Rotated(x2 + 0.1 * h / s.sy, ty, 2, 3, "%s", text);
    Set_Plot_Fill(1);
    if (Plan_Open()) Set_PixView_Filling(0);
    if (no_mark == 0) {
        // The mark is a right-angled triangle behind the text, with both legs as long as the text
        // is high and the right angle at (xa, ty). It is filled first and then outlined.
        const double xa = x2 + 0.96 * len * h / s.sy;
        const double t1x = xa + h / s.sy, t2y = ty + hs / s.sy;
        filled_triangle(xa, ty, t1x, ty, xa, t2y);
        command(4, 2);
        Plot_Line(xa, ty, t1x, ty);
        Plot_Line(t1x, ty, xa, t2y);
        Plot_Line(xa, ty, xa, t2y);
    } else {
        // Written in this case too, so that the setting left behind does not depend on the mark.
        command(4, 2);
    }
    End_Plot_Group();
}
