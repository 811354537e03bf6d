// Drawing attributes of the graphics writer: colour mode, current and second
// colour under a lightness change worked out in the HSL model, attribute
// parts, the fill switch and fill patterns, line types, the two colour
// routines of the screen and the sample sheet of the fill patterns.
#include "otools/ooliplot.h"

#include "base/docwriter.h"
#include "base/projfile.h"
#include "otools/ooliwrt.h"
#include "otools/outtools.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Channels are signed 32-bit numbers rather than bytes because change_lightness may return values
// above 255, which a byte would wrap.
struct Rgb {
    int32_t r, g, b;
};

int32_t to_byte_value(double v)
{
    // The cast cuts towards zero, so a half is added away from zero first: 0.2 gives 51.0, then
    // 51.5, then 51.
    const double t = v * 255.0;
    return static_cast<int32_t>(t < 0.0 ? t - 0.5 : t + 0.5);
}

// NaN is tested first because std::clamp would hand it back unchanged. The range -100 to 100 keeps
// the factor 1 + p / 100 between 0 (black) and 2 (double lightness).
double clamp_percent(double p) { return std::isnan(p) ? 0.0 : std::clamp(p, -100.0, 100.0); }

// The colour with its lightness multiplied by factor, in the HSL model (RGB
// to HLS and back after Fishkin). Not clamped: a lightness raised above 1
// gives values above 255.
Rgb change_lightness(int32_t red, int32_t green, int32_t blue, double factor)
{
    // Pure red (255, 0, 0) with factor 1.2 gives L = 0.5, S = 1 and H = 6 / 6 = 1. Then l = 0.6, v
    // = 1 and m = 0.2, and sextant 6 % 6 = 0 yields (255, 51, 51).
    const double k = 0.00392156862745098;  // 1 / 255
    const double R = red * k, G = green * k, B = blue * k;
    const double max = std::max({R, G, B}), min = std::min({R, G, B});
    const double L = (max + min) / 2;
    const double delta = max - min;
    double H = 0.0, S = 0.0;
    // For a grey, delta is 0 and could not be divided by. S then stays 0, which makes v and m
    // equal to l, so all three channels come out the same.
    if (L > 0.0 && delta > 0.0) {
        S = max + min <= 1.0 ? delta / (max + min) : delta / (2.0 - max - min);
        const double r2 = (max - R) / delta, g2 = (max - G) / delta, b2 = (max - B) / delta;
        // Exact comparison works here because max and min are copies of the channels themselves.
        if (R == max)
            H = G == min ? 5.0 + b2 : 1.0 - g2;
        else if (G == max)
            H = B == min ? 1.0 + r2 : 3.0 - b2;
        else
            H = R == min ? 3.0 + g2 : 5.0 - r2;
        H /= 6.0;
    }
    const double l = L * factor;
    const double v = l <= 0.5 ? l * (1.0 + S) : l + S - l * S;
    // A factor of 0 ends here as black, which also keeps the division by v below from meeting 0.
    if (v <= 0.0) return {0, 0, 0};
    const double m = 2.0 * l - v;
    const double sv = (v - m) / v;
    const double h = 6.0 * H;
    const int sextant = static_cast<int>(h);
    const double f = h - sextant;
    const double mid1 = m + v * sv * f, mid2 = v - v * sv * f;
    double o[3];
    // A hue of exactly 1 (red largest, green and blue equal) is sextant 0.
    switch (sextant % 6) {
    case 0: o[0] = v, o[1] = mid1, o[2] = m; break;
    case 1: o[0] = mid2, o[1] = v, o[2] = m; break;
    case 2: o[0] = m, o[1] = v, o[2] = mid1; break;
    case 3: o[0] = m, o[1] = mid2, o[2] = v; break;
    case 4: o[0] = mid1, o[1] = m, o[2] = v; break;
    default: o[0] = v, o[1] = m, o[2] = mid2; break;
    }
    return {to_byte_value(o[0]), to_byte_value(o[1]), to_byte_value(o[2])};
}

// The lightness change is applied on the way out; the state keeps the unchanged colour, so
// repeated changes do not add up. With the colour mode off nothing is written, yet the setters
// still store their values, and switching the mode on later does not write them by itself.
void write_colour(int command, int32_t red, int32_t green, int32_t blue, double percent)
{
    const PlotState& s = Plot_State();
    if (!s.colour_mode) return;
    const Rgb c = change_lightness(red, green, blue, 1.0 + percent * 0.01);
    Dad_Printf(s.document, "%d %d %d %d\n", command, c.r, c.g, c.b);
}

void write_current()
{
    const PlotState& s = Plot_State();
    write_colour(50, s.red, s.green, s.blue, s.lightness);
}

// The second colour has a lightness of its own, so Set_Plot_Lightness does not affect it.
void write_second()
{
    const PlotState& s = Plot_State();
    write_colour(51, s.red2, s.green2, s.blue2, s.lightness2);
}

int32_t nearest_changed(int32_t packed, double factor)
{
    int32_t r, g, b;
    Unpack_RGB(packed, &r, &g, &b);
    const Rgb c = change_lightness(r, g, b, factor);
    // The display has no values beyond a byte.
    return Nearest_RGB_Color(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

// The heading of the pattern sheet as one text paragraph of the document
// writer (the text has no decimals or superscripts to rewrite).
void sheet_heading(FILE* f, const char* text)
{
    if (!f) return;
    // Writer versions above 334 take the heading as a styled paragraph closed by End_Text_Block;
    // the others get a ready-made #SHOWTABLE block followed by a move.
    if (Get_Dad_Writer_Version() > 334) {
        Set_Text_Para_Style(Get_Dad_Text_Style());
        Print_Text(f, "%s", text);
        Print_Text(f, "\n");
        End_Text_Block(f);
    } else {
        Dad_Printf(f, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n %s\n#END_OF_TEXT\n", text);
        Dad_Move_CM(f, -0.6011333);
    }
}

}  // namespace

// ---- Colours --------------------------------------------------------------------------

void Set_Plot_Colour_Mode(int32_t on) { Plot_State().colour_mode = on; }
int32_t Get_Plot_Colour_Mode() { return Plot_State().colour_mode; }

void Set_Plot_Colour(int32_t packed)
{
    int32_t r, g, b;
    Unpack_RGB(packed, &r, &g, &b);
    Set_Plot_Colour_RGB(r, g, b);
}

void Set_Plot_Colour_RGB(int32_t red, int32_t green, int32_t blue)
{
    PlotState& s = Plot_State();
    s.red = red;
    s.green = green;
    s.blue = blue;
    write_current();
}

// The current colour is written again so that the change takes effect at once; the value stays in
// force for colours set later.
void Set_Plot_Lightness(double percent)
{
    Plot_State().lightness = clamp_percent(percent);
    write_current();
}

void Set_Plot_Colour2(int32_t packed)
{
    int32_t r, g, b;
    Unpack_RGB(packed, &r, &g, &b);
    Set_Plot_Colour2_RGB(r, g, b);
}

void Set_Plot_Colour2_RGB(int32_t red, int32_t green, int32_t blue)
{
    PlotState& s = Plot_State();
    s.red2 = red;
    s.green2 = green;
    s.blue2 = blue;
    write_second();
}

// The previous current colour is overwritten, not saved, so a caller that needs it again must set
// it again.
void Use_Plot_Colour2(double percent)
{
    PlotState& s = Plot_State();
    s.lightness2 = clamp_percent(percent);
    s.red = s.red2;
    s.green = s.green2;
    s.blue = s.blue2;
    write_current();
}

int32_t Lighten_Colour_Nearest(int32_t packed, double percent)
{
    return nearest_changed(packed, 1.0 + 0.01 * clamp_percent(percent));
}

// Counterpart of Lighten_Colour_Nearest: 20 percent gives the factor 0.8 here and 1.2 there, and a
// negative percentage swaps the two effects.
int32_t Darken_Colour_Nearest(int32_t packed, double percent)
{
    return nearest_changed(packed, 1.0 - 0.01 * clamp_percent(percent));
}

int32_t Pack_RGB(int32_t red, int32_t green, int32_t blue)
{
    // Red is the lowest byte: (255, 128, 0) packs to 255 + 128 * 256 = 33023. Without the clamps a
    // channel above 255 would carry into the next one.
    return std::clamp(red, 0, 255) + std::clamp(green, 0, 255) * 256 + std::clamp(blue, 0, 255) * 65536;
}

void Unpack_RGB(int32_t packed, int32_t* red, int32_t* green, int32_t* blue)
{
    // Null pointers are skipped, so a caller may ask for single channels. Bits above the lowest 24
    // are ignored.
    if (red) *red = packed & 0xFF;
    if (green) *green = (packed >> 8) & 0xFF;
    if (blue) *blue = (packed >> 16) & 0xFF;
}

// ---- Fills, attribute parts and line types ---------------------------------------------------

void Set_Plot_Fill_Enabled(int32_t on) { Plot_State().fill = on; }

void Set_Plot_Fill(int32_t pattern)
{
    const PlotState& s = Plot_State();
    // With the fill switch off, pattern 0 is written whatever the caller asked for.
    Dad_Printf(s.document, " 20  %d\n", s.fill ? pattern : 0);
}

void Begin_Plot_Line_Attributes()
{
    if (Plot_State().colour_mode) Dad_Printf(Plot_State().document, "61\n");
}

void Begin_Plot_Fill_Attributes()
{
    if (Plot_State().colour_mode) Dad_Printf(Plot_State().document, "59\n");
}

// Ends what either Begin routine started; in colour mode a full sequence reads 61, line settings,
// 59, fill settings, 60.
void End_Plot_Attributes()
{
    if (Plot_State().colour_mode) Dad_Printf(Plot_State().document, "60\n");
}

void Set_Plot_Fill_Attributes(int32_t a, int32_t b)
{
    PlotState& s = Plot_State();
    if (!s.colour_mode) return;
    // The value is remembered even when the fill switch is off and only pattern 0 is written; with
    // the colour mode off it keeps its old value.
    s.last_fill_attribute = a;
    if (!s.fill) {
        Dad_Printf(s.document, "20 0\n");
        return;
    }
    Dad_Printf(s.document, "61\n62 %d\n59\n 20  %d\n60\n", a, b);
}

void Set_Plot_Line_Type(int32_t type)
{
    struct Dashes {
        int32_t count;
        const char* lengths;
    };
    // Each count must equal the number of lengths in its string, since both go into the same
    // record. Types outside 1 to 4 use entry 0.
    static const Dashes kTypes[5] = {
        {0, " "}, {2, "0.1 0.1"}, {2, "0.03 0.05"}, {4, "0.28 0.05 0.04 0.05"}, {2, "0.01 0.28"},
    };
    const Dashes& d = kTypes[type >= 1 && type <= 4 ? type : 0];
    Dad_Printf(Plot_State().document, " 38 %d %s %d\n", d.count, d.lengths, 0);
}

// ---- Fill-pattern sheet ------------------------------------------------------------------------

void Write_Fill_Pattern_Sheet(FILE* stream)
{
    sheet_heading(stream, "╬bAuswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:");
    Open_Plot_Graphic_Ex(stream, 0, 26, 15, 0, 1, 1, 0, nullptr);
    double x = 0, y = 0;
    // Six cells of 2.5 fill the width of 15, so the 65 patterns take eleven rows and end at y =
    // 22, within the height of 26. Multiples of 2.5 are exact in binary, so the row test at 12.5
    // is reliable.
    for (int32_t i = 0; i <= 64; ++i) {
        Set_Plot_Fill(i);
        Plot_Filled_Rectangle(x, y, x + 2.5, y + 2);
        Plot_Line(x, y, x, y + 2);
        Plot_Line(x, y + 2, x + 2.5, y + 2);
        Plot_Line(x + 2.5, y + 2, x + 2.5, y);
        Plot_Line(x + 2.5, y, x, y);
        // A small box with pattern 0 goes under the number so that it is not lost in the hatching.
        Set_Plot_Fill(0);
        Plot_Filled_Rectangle(x + 1, y + 0.75, x + 1.5, y + 1.25);
        char number[16];
        std::snprintf(number, sizeof number, "%d", i);
        Plot_Text_Centred(x + 1.25, y + 1, number);
        if (x >= 12.5) {
            x = 0;
            y += 2;
        } else {
            x += 2.5;
        }
    }
    Dad_Printf(stream, " -1\n");
}

void Show_Fill_Pattern_Sheet()
{
    FILE* f = Open_Project_File(".TMP", "w");
    if (!f) return;
    Write_Fill_Pattern_Sheet(f);
    // The flush forces buffered output out, so that a late write error is seen. The fclose stands
    // first in the next condition so that the stream is closed even after a failed write, and
    // before the viewer opens the file.
    const bool written = std::fflush(f) == 0 && !std::ferror(f);
    if (std::fclose(f) != 0 || !written) return;  // a broken sheet is not shown
    char path[262];
    if (!Make_Project_Path(path, ".TMP", sizeof path)) return;
    Quick_DAD_View(Get_Project_Prefix(), path);
}
