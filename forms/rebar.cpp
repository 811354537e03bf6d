// Reinforcing-bar arithmetic and the bar-area sheet.
#include "forms/rebar.h"

#include "base/numtools.h"
#include "forms/rastertext.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>

// Converts between steel areas, bar counts, diameters and spacings, and runs a modal sheet that
// sums the areas of nine bar counts. The arithmetic functions keep no state; most quotients and
// areas are rounded to six decimals so that binary noise does not cost or add a bar, and unusable
// input gives 0 or a marker such as -1 or 1e100. The sheet edits the counts in S directly and
// loops through Bar_Area and show_area until it is confirmed or cancelled. The diameter searches
// rely on this table ascending.
const double BarDiameters[10] = {0.006, 0.008, 0.010, 0.012, 0.014, 0.016, 0.020, 0.025, 0.028, 0.032};

namespace {

const double PI = 3.14159265358979323846;
const double QUARTER_PI = PI / 4;

double r6(double x) { return Round_Decimals(x, 6); }

// Whole numbers of bars: values that are whole in exact arithmetic (0.6/0.2,
// pi/arcsin(1/2)) must not lose a bar to the last binary digit, so the
// quotient is taken at six decimals first. Not a number or not positive: 0.
int whole_down(double q)
{
    q = r6(q);
    if (!(q > 0)) return 0;
    // The cap keeps the cast inside the int range and leaves room for the 1 that
    // Bar_Count_For_Length adds.
    return q >= 2e9 ? 2000000000 : static_cast<int>(std::floor(q));
}

// Rounding comes before ceil, so a quotient of 4.0000004 needs 4 bars, not 5.
int whole_up(double q)
{
    q = r6(q);
    if (!(q > 0)) return 0;
    return q >= 2e9 ? 2000000000 : static_cast<int>(std::ceil(q));
}

// The sheet's state for the run.
struct Sheet {
    double counts[9] = {};
    bool placed = false;
    int cx = 0, cy = 0;
} S;

// Row i belongs to BarDiameters[i], so both must keep the same order; the tenth diameter has no
// row.
const char* const ROW_LABELS[9] = {"\x8C  6 =", "\x8C  8 =", "\x8C 10 =", "\x8C 12 =", "\x8C 14 =",
                                   "\x8C 16 =", "\x8C 20 =", "\x8C 25 =", "\x8C 28 ="};
const int EV_CANCEL = 1, EV_TAKE = 2, EV_COUNT = 10;
const int VALUE_FONT = 0x1000;

// Takes square metres and shows square centimetres. The field is blanked first, so a shorter
// number leaves no digits of the previous one behind.
void show_area(int x, int y, double area)
{
    char text[40];
    Format_Area_Cm2(text, sizeof text, area * 10000);
    Draw_Value_Bar(x, y, 11);
    Draw_Coloured_Text(x, y, text, VALUE_FONT, 1);
}

}  // namespace

double Bar_Area(double count, double diameter)
{
    if (!(diameter > 0)) return 0;
    return r6(count * QUARTER_PI * diameter * diameter);
}

double Bundle_Area(double count, double bars_per_bundle, double diameter)
{
    if (!(diameter > 0) || !(bars_per_bundle > 0)) return 0;
    // One bar of diameter d has the area of the whole bundle: four bars of 0.010 count as one of
    // 0.020.
    double d = std::sqrt(bars_per_bundle) * diameter;
    double a = count * QUARTER_PI * d * d;
    return a > 0 ? a : 0;
}

int Bars_For_Area(double area, double diameter)
{
    if (!(diameter > 0)) return 0;
    // The factor is 4 / pi. An area of 0.001 with diameter 0.012 gives 8.84, hence 9 bars.
    return whole_up(area * 1.2732395447351628 / (diameter * diameter));
}

int Bars_For_Remaining_Area(double area, double diameter, double multiplier, double existing_area)
{
    if (!(diameter > 0) || multiplier == 0) return 0;
    return whole_up((area - existing_area) * 4 / PI / (diameter * diameter * std::fabs(multiplier)));
}

double Bar_Diameter_Below(double diameter)
{
    // Searches from the largest down. The 1e-9 keeps a diameter that is a hair above its table
    // value from finding itself: 0.012 gives 0.010.
    for (int i = 9; i >= 0; --i)
        if (BarDiameters[i] < diameter - 1e-9) return BarDiameters[i];
    return -1;
}

int Diameter_Index_For_Area(double area, double count, double multiplier)
{
    // The first hit is the thinnest sufficient bar. For area 0.0005, three bars and multiplier 1,
    // 14 mm gives 0.000462 and 16 mm 0.000603, so the answer is index 5.
    for (int i = 0; i < 10; ++i)
        if (r6(Bar_Area(count, BarDiameters[i]) * multiplier - area) >= 0) return i;
    return -1;
}

int Bars_And_Diameter_For_Area(double area, int first_count, int first_index, int last_index,
                               double multiplier, int* count, int* index)
{
    if (!(multiplier > 0) || !std::isfinite(area) || first_index < 0 || last_index > 9 || first_index > last_index)
        return 0;
    // No count below q - 2 can reach the area with the largest diameter
    // allowed (rounding moves an area by 5e-7 at most), so the search starts
    // there; it ends within three counts.
    double q = area / (multiplier * QUARTER_PI * BarDiameters[last_index] * BarDiameters[last_index]);
    if (q > 1e9) return 0;
    int n = first_count;
    if (q - 2 > n) n = static_cast<int>(std::floor(q - 2));
    // The count is the outer loop, so fewer bars win over thinner ones. For area 0.001,
    // first_count 4, indices 3 to 5 and multiplier 1, four 16 mm bars reach 0.000804; five bars
    // reach 0.000565, 0.000770 and 0.001005, which answers 5 with index 5.
    for (;; ++n) {
        for (int i = first_index; i <= last_index; ++i) {
            if (r6(multiplier * Bar_Area(n, BarDiameters[i]) - area) >= 0) {
                if (count) *count = n;
                if (index) *index = i;
                return n;
            }
        }
    }
}

double Bar_Spacing_For_Area(double area, double diameter)
{
    if (!(area >= 1e-8) || !(diameter > 0)) return 0;
    // The spacing in centimetres: diameter 0.010 and area 0.0005 give 15.708, cut to 15 and raised
    // to 15.5, so 0.155 is returned.
    double s = QUARTER_PI * diameter * diameter / area * 100;
    double whole = std::floor(s);
    if (s - whole > 0.4999) whole += 0.5;
    return whole / 100;
}

double Bar_Spacing_Exact(double area, double diameter)
{
    if (!(area >= 1e-8) || !(diameter > 0)) return 0;
    return r6(QUARTER_PI * diameter * diameter / area);
}

double Bar_Spacing_For_Count(double count, double length)
{
    if (!(count >= 2)) return 1e100;
    return length / (count - 1);
}

int Bar_Count_For_Length(double length, double spacing)
{
    if (!(spacing > 0)) return 0;
    // One bar more than gaps: length 2 at spacing 0.15 has 13 whole gaps and 14 bars.
    int n = whole_down(length / spacing) + 1;
    return n < 2 ? 2 : n;
}

int Bar_Gaps_In_Width(double width, double cover, double clear_distance, double diameter)
{
    if (!(diameter > 0)) return 0;
    // e is the distance between neighbouring bar axes, f that between the outermost ones. Width
    // 0.30, cover 0.03, clear distance 0.02 and diameter 0.02 give 0.22 / 0.04 = 5.5, so 5 gaps.
    double e = clear_distance + diameter, f = width - diameter - 2 * cover;
    if (!(e > 0) || e > f) return 0;
    return whole_down(f / e);
}

double Bar_Axis_Distance(double cover, double stirrup, int layers, double diameter)
{
    return cover + stirrup + (layers < 2 ? diameter / 2 : diameter);
}

double Circle_Bar_Distance(int count, double radius)
{
    if (count <= 0) return 1e100;
    // The chord between neighbouring bar axes: six bars on radius 0.1 are 0.1 apart, and
    // Bars_On_Circle turns that distance back into 6.
    return 2 * radius * std::sin(PI / count);
}

int Bars_On_Circle(double distance, double radius)
{
    if (!(distance > 0) || !(radius > 0)) return 0;
    double h = 0.5 * distance / radius;
    if (h > 1) return 1;  // arcsin would give no number: one bar fits
    return whole_down(PI / std::asin(h));
}

void Format_Area_Cm2(char* buffer, int size, double value)
{
    if (!buffer || size <= 0) return;
    std::snprintf(buffer, static_cast<size_t>(size), "%6.2f cm\xFD", value);
}

double Rebar_Area_Calculator()
{
    if (!S.placed) {
        S.cx = NPIXEL_X / 2;
        S.cy = NPIXEL_Y / 2;
        S.placed = true;
    }
    int saved = pxBuff(-1);
    int x0 = S.cx - 109, y0 = S.cy - 165, x1 = S.cx + 108, y1 = S.cy + 164;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    // The frame check receives the corners by address, so the centre is taken again from what it
    // leaves there.
    S.cx = x0 + 109;
    S.cy = y0 + 165;
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "Bew.fl\x84" "che Stabstahl", 29, 1);
    for (int i = 0; i < 9; ++i) Draw_Funny_Text_to_PS(x0 + 68, y0 + 54 + 25 * i, ROW_LABELS[i], 0, 2);
    Draw_Funny_Line_to_PS(x0 + 80, y0 + 264, x0 + 203, y0 + 264, 4);
    Draw_Funny_Text_to_PS(x0 + 91, y0 + 283, "\xB2 =", 0, 2);
    for (int i = 0; i < 9; ++i) {
        int f = Add_Float_to_PS(x0 + 13, y0 + 42 + 25 * i, 2, "%2.0f", 1, 10, &S.counts[i], EV_COUNT);
        Add_SingleStep_to_Float(f, 0, 1, 99);
    }
    int cancel = Add_Single_Button_to_PS(x0 + 12, y0 + 301, 0, EV_CANCEL, 0, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    int take = Add_Single_Button_to_PS(x0 + 179, y0 + 302, 0, EV_TAKE, 0, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(take, "\x81" "bernehmen");
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Activate_Prop_Sheet();
    pxBuff(saved);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);

    for (;;) {
        // The sheet may have been moved: its fields are drawn where it is now.
        const int left = x0 + dx, top = y0 + dy;
        double total = 0;
        for (int i = 0; i < 9; ++i) {
            double a = Bar_Area(S.counts[i], BarDiameters[i]);
            total += a;
            show_area(left + 123, top + 54 + 25 * i, a);
        }
        show_area(left + 123, top + 283, total);
        // An answer other than cancel or take-over goes round again, so the areas and total are
        // recomputed from the edited counts before the next answer.
        int answer = Edit_Prop_Sheet();
        S.cx = x0 + 109 + dx;
        S.cy = y0 + 165 + dy;
        if (answer == EV_CANCEL) {
            Undefine_Prop_Sheet();
            return -1;
        }
        if (answer == EV_TAKE) {
            Undefine_Prop_Sheet();
            return r6(total);
        }
    }
}

void Reset_Rebar_Area_Calculator() { S = Sheet(); }
