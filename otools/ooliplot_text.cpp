// Text primitives of the graphics writer: texts at the text angle, horizontal
// texts with alignment codes, their formatted forms, and the boxed and
// circled labels. Every text is mirrored into an open plan file.
#include "otools/ooliplot.h"

#include "otools/outtools.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const double kTwoPi = 6.283185307179586;
const double kDegrees = 57.29577951308232;  // 180 / pi

// A formatted text, cut to 255 characters.
struct Formatted {
    // The array starts empty and vsnprintf ends it with a null, so the text is readable even when
    // formatting failed; callers still test ok first.
    char text[256] = "";
    bool ok = false;
    // Reads the argument list but does not end it: the variadic caller keeps va_start and va_end
    // around the construction. A null format leaves ok false, and the caller then draws nothing.
    Formatted(const char* format, va_list ap)
    {
        if (!format) return;
        // vsnprintf answers the full length the text would have had, so a text cut at 255
        // characters still counts as ok and only a negative result fails.
        ok = std::vsnprintf(text, sizeof text, format, ap) >= 0;
    }
};

// Which command a text at the text angle writes.
enum class Angled { Command3, Command10 };

// The pipeline of the texts at the text angle.
void angled_text(double x, double y, Angled form, int32_t code, int32_t plan_alignment, const char* text)
{
    // Tested before any output, so that a refused text leaves no angle command behind without its
    // text.
    if (!text || !std::isfinite(x) || !std::isfinite(y)) return;
    const PlotState& s = Plot_State();
    // Turns the local copies of x and y in place; the document command and the plan text below
    // both use the turned point.
    Rotate_Plot_Point(&x, &y);
    // The document gets the text angle less phi, while the plan text below gets their sum; both
    // are in degrees.
    Dad_Printf(s.document, " 14 %lf 0\n", (s.text_angle - s.phi) * kDegrees);
    if (form == Angled::Command3)
        Dad_Printf(s.document, " 3 %lf %lf «%s»\n", x * s.sx, y * s.sy, text);
    else
        Dad_Printf(s.document, " 10 %lf %lf %lf %lf %d «%s»\n", x * s.sx, y * s.sy, x * s.sx, y * s.sy, code,
                   text);
    // The plan file takes the unscaled x and the y passed through Plan_Y, whereas the document
    // commands above carry coordinates multiplied by sx and sy.
    Write_Plan_Text(plan_alignment, x, Plan_Y(y), (s.phi + s.text_angle) * kDegrees, nullptr, text);
}

// Command 9 of a horizontal text (the point not rotated) and its plan text
// at the fixed angle, or at phi + text angle when fixed_angle is null.
void coded_text(double x, double y, int32_t code, int32_t plan_alignment, const char* fixed_angle,
                const char* text)
{
    if (!text || !std::isfinite(x) || !std::isfinite(y)) return;
    const PlotState& s = Plot_State();
    Dad_Printf(s.document, " 9 %lf %lf %lf %lf %d «%s»\n", x * s.sx, y * s.sy, x * s.sx, y * s.sy, code,
               text);
    Write_Plan_Text(plan_alignment, x, Plan_Y(y), (s.phi + s.text_angle) * kDegrees, fixed_angle, text);
}

// Half sizes of a boxed label; false for sizes that are not finite.
bool box_half_sizes(const char* text, double h, double s, double* e, double* f)
{
    if (!text) return false;
    // A single character gets a square box and an empty text one of zero width; longer texts count
    // 0.8 per byte. With h = 2.5 and s = 0.5, e is 4 and three characters give f = 4 x 2.4 = 9.6.
    const size_t n = std::strlen(text);
    *e = 0.8 * h / s;
    *f = *e * (n <= 1 ? static_cast<double>(n) : 0.8 * static_cast<double>(n));
    // Also catches a zero s, whose division gives an infinity or a NaN.
    return std::isfinite(*e) && std::isfinite(*f);
}

}  // namespace

// ---- Alignment ------------------------------------------------------------------------

int32_t Plot_Text_Code(int32_t vertical, int32_t horizontal)
{
    // The code is a sum of independent parts, and unlisted values fall to the last choice.
    // Vertical 4 with horizontal 4 gives 200 + 2 + 8 = 210, the centred code used by
    // Plot_Text_Rotated; vertical 4 with horizontal 1 gives 212, as in Plot_Text_Right.
    const int32_t h = horizontal == 1 ? 4 : horizontal == 4 ? 2 : 1;
    const int32_t v = vertical == 0 ? 0 : vertical == 4 ? 8 : 24;
    return 200 + h + v;
}

int32_t Plot_Text_Plan_Alignment(int32_t vertical, int32_t horizontal)
{
    // Numbers a grid of three rows and three columns from 1 to 9. Vertical 2 with horizontal 4 is
    // row 2, column 1, so 3 x 2 + 1 + 1 = 8, the value Plot_Text_Centred_Above passes.
    const int32_t row = vertical == 0 ? 0 : vertical == 4 ? 1 : vertical == 2 ? 2 : -1;
    const int32_t col = horizontal == 3 ? 0 : horizontal == 4 ? 1 : horizontal == 1 ? 2 : -1;
    // One unlisted value is enough to fall back to the middle cell 5, while Plot_Text_Code still
    // keeps the other, valid direction.
    return row < 0 || col < 0 ? 5 : 3 * row + col + 1;
}

// ---- Text angle -------------------------------------------------------------------------

void Set_Plot_Text_Angle(double a)
{
    // Only angles above 2 pi are reduced: negative ones and exactly 2 pi are stored as they are.
    double t = a * Plot_State().orientation;
    // A non-finite angle leaves the earlier text angle in force.
    if (!std::isfinite(t)) return;
    // Whole turns off while above 2 pi; a far-off angle by one remainder,
    // so the loop stays short.
    if (t > 1e6 * kTwoPi) {
        t = std::fmod(t, kTwoPi);
        // A remainder of zero becomes 2 pi, the same result the loop below gives for whole turns.
        if (t <= 0.0) t += kTwoPi;
    }
    while (t > kTwoPi) t -= kTwoPi;
    Plot_State().text_angle = t;
}

// Answers the stored angle, already multiplied by the orientation and reduced, so it can differ
// from the one passed to Set_Plot_Text_Angle.
double Get_Plot_Text_Angle() { return Plot_State().text_angle; }

// ---- Texts at the text angle ------------------------------------------------------------

void Plot_Text_Angle(double x, double y, const char* text) { angled_text(x, y, Angled::Command3, 0, 7, text); }

void Plot_Text_Rotated(double x, double y, const char* text) { angled_text(x, y, Angled::Command10, 210, 5, text); }

void Plot_Printf_Rotated(double x, double y, int32_t vertical, int32_t horizontal, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const Formatted t(format, ap);
    va_end(ap);
    if (t.ok)
        angled_text(x, y, Angled::Command10, Plot_Text_Code(vertical, horizontal),
                    Plot_Text_Plan_Alignment(vertical, horizontal), t.text);
}

// ---- Horizontal texts --------------------------------------------------------------------

void Plot_Text(double x, double y, const char* text)
{
    if (!text || !std::isfinite(x) || !std::isfinite(y)) return;
    const PlotState& s = Plot_State();
    Dad_Printf(s.document, " 2 %lf %lf «%s»\n", x * s.sx, y * s.sy, text);
    Write_Plan_Text(7, x, Plan_Y(y), 0.0, "0.", text);
}

void Plot_Text_Right(double x, double y, const char* text) { coded_text(x, y, 212, 6, "0.", text); }
void Plot_Text_Centred(double x, double y, const char* text) { coded_text(x, y, 210, 5, "0.", text); }
// 466 is the centred code 210 plus 256, a value Plot_Text_Code cannot produce, since its largest
// sum is 228.
void Plot_Text_Centred_Vertical(double x, double y, const char* text) { coded_text(x, y, 466, 5, "90.", text); }
void Plot_Text_Centred_Above(double x, double y, const char* text) { coded_text(x, y, 226, 8, "0.", text); }
void Plot_Text_Centred_Below(double x, double y, const char* text) { coded_text(x, y, 202, 2, "0.", text); }

void Plot_Printf(double x, double y, int32_t vertical, int32_t horizontal, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const Formatted t(format, ap);
    va_end(ap);
    // No fixed angle is passed, so the plan text follows phi and the text angle, unlike that of
    // the fixed-angle functions above.
    if (t.ok)
        coded_text(x, y, Plot_Text_Code(vertical, horizontal), Plot_Text_Plan_Alignment(vertical, horizontal),
                   nullptr, t.text);
}

// ---- Labels ---------------------------------------------------------------------------------

void Plot_Boxed_Label(const char* text, double x, double y, double h, double s)
{
    double e, f;
    // All checks come before the group opens, so a refused label leaves no empty group.
    if (!std::isfinite(x) || !std::isfinite(y) || !box_half_sizes(text, h, s, &e, &f)) return;
    Begin_Plot_Group();
    Set_Plot_Fill(0);  // a blank box in both states of the fill switch
    // The blank rectangle comes first, so that the frame and the text are drawn over it and not
    // covered by it.
    Plot_Filled_Rectangle(x - f, y - e, x + f, y + e);
    Plot_Line(x - f, y - e, x - f, y + e);
    Plot_Line(x - f, y + e, x + f, y + e);
    Plot_Line(x + f, y + e, x + f, y - e);
    Plot_Line(x + f, y - e, x - f, y - e);
    Plot_Text_Rotated(x, y, text);
    End_Plot_Group();
}

void Plot_Boxed_Label_Style(double x, double y, double h, double s, const char* text)
{
    double e, f;
    // e and f serve only as a check here, as Plot_Boxed_Label works them out again; a null text or
    // unusable size returns before command 4 is written.
    if (!box_half_sizes(text, h, s, &e, &f)) return;
    Dad_Printf(Plot_State().document, " 4 %d\n", 2);
    Plot_Boxed_Label(text, x, y, h, s);
}

void Plot_Boxed_Label_Height(double x, double y, double h, const char* text)
{
    double e, f;
    // The box is sized with the y scale in both directions, so h / sy turns the height into a
    // world length for its width too.
    if (!box_half_sizes(text, h, Plot_State().sy, &e, &f)) return;
    Dad_Printf(Plot_State().document, " 13 %lf\n", h);
    Plot_Boxed_Label(text, x, y, h, Plot_State().sy);
}

void Plot_Boxed_Label_Printf(double x, double y, double h, double s, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const Formatted t(format, ap);
    va_end(ap);
    if (t.ok) Plot_Boxed_Label_Style(x, y, h, s, t.text);
}

void Plot_Boxed_Number(double x, double y, double h, int32_t n)
{
    // The longest int, -2147483648, needs 12 bytes with its end mark, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    Plot_Boxed_Label_Height(x, y, h, text);
}

void Plot_Circled_Label(double x, double y, double h, double s, const char* text)
{
    if (!text || !std::isfinite(x) || !std::isfinite(y)) return;
    const size_t n = std::strlen(text);
    // The size grows with the byte count, and a single character gets half as much again. With h /
    // s = 2.5, two characters give 2 x 2.5 x 1.52 = 7.6 and one gives 3.8 x 1.5 = 5.7; an empty
    // text gives 0.
    double d = static_cast<double>(n) * (h / s) * 1.52;
    if (n <= 1) d *= 1.5;
    if (!std::isfinite(d)) return;
    Begin_Plot_Group();
    Set_Plot_Line_Type(0);
    Set_Plot_Fill(0);
    Dad_Printf(Plot_State().document, " 4 %d\n", 2);
    // The disc and the outline share the size d; the disc goes first so that the outline and the
    // text stay visible on it.
    Plot_Filled_Circle(x, y, d);
    Plot_Arc(x, y, d, 0.0, 360.0);
    Plot_Text_Rotated(x, y, text);
    End_Plot_Group();
}

void Plot_Circled_Label_Printf(double x, double y, double h, double s, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    const Formatted t(format, ap);
    va_end(ap);
    if (t.ok) Plot_Circled_Label(x, y, h, s, t.text);
}

void Plot_Circled_Number(double x, double y, double h, double s, int32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    Plot_Circled_Label(x, y, h, s, text);
}
