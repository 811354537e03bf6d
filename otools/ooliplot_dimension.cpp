// Dimension lines and dimension chains of the graphics writer.
#include "otools/ooliplot_dimension.h"

#include "base/memhelp.h"
#include "base/numtools.h"
#include "base/ptrarr.h"
#include "otools/ooliplot.h"
#include "otools/outtools.h"
#include "otools/planegeo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Turns a distance between two points into a label with an optional small raised digit and draws
// it as a line with extension lines, ticks or dots, and text. The single-line functions differ in
// how they format the number and choose a label position; they end in Plot_Dimension, which does
// the drawing. Chains are first collected with Add_Plot_Point, then projected or ordered and
// dimensioned pair by pair, after which the points are freed. The plot state carries the flags,
// scales and alternation toggle from call to call, so the order of the dimensions can change where
// a label lands.
const double kPi = 3.14159265358979323846;
// Half length of an oblique tick per text height: 1.5 x 0.4 sqrt 2.
const double kTick = 1.5 * 0.5656854249492381;
// Minimum length of a centred label per character and text height: 0.8 x 2.1.
const double kLabelFactor = 1.6800000000000002;

// NaN and infinity both fail, so one bad coordinate stops a dimension before anything is written.
bool finite_all(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

double distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Whole part as the labels take it: the value plus 0.0001, truncated.
int32_t whole(double v) { return static_cast<int32_t>(v + 0.0001); }

// Half units are raised as "5": 0.25 <= f < 0.74999 at 2 decimals.
bool half_unit(double f)
{
    // Rounding first keeps binary noise from moving a fraction across a limit: a computed
    // 0.2499999 counts as 0.25.
    const double f2 = Round_Decimals(f, 2);
    return f2 >= 0.25 && f2 < 0.74999;
}

// Mode and minimum length of the unit and whole labels from the selector;
// t is the label's length in world units, value the dimensioned number.
void placement(int32_t selector, double t, double value, double unit_length, int32_t* mode, double* minimum)
{
    *minimum = 0.0;
    // Selectors -2 and 2 move the label past an end only when it is longer than the dimension.
    // Otherwise it stays centred with minimum 0, so it is not moved outwards. Selectors -1 and 1
    // move it regardless of length.
    if (selector == -2 && t > value)
        *mode = -1;
    else if (selector == 2 && t > value)
        *mode = 1;
    else if (selector == -2 || selector == 2)
        *mode = 0;
    else {
        *mode = selector == -1 || selector == 1 ? selector : 0;
        *minimum = unit_length * t;
    }
}

// A point of a chain list.
struct ChainPoint {
    // Allocated by Add_Plot_Point and owned by the list until free_points. The projected chains
    // overwrite the coordinates in place.
    double x, y;
};

// The comparators get the stored point itself, not the address of a list slot as with qsort.
const ChainPoint& point_of(const void* p) { return *static_cast<const ChainPoint*>(p); }

// Compares instead of subtracting, because a difference such as 0.4 would become 0 as an int.
int compare(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// The dimension of one pair of a chain by its unit text.
double chain_dimension(const char* unit, double x1, double y1, double x2, double y2, double h, double u,
                       int32_t selector)
{
    // Only "cm" uses u, and "mm" counts world units directly. Any other text, or null, gives the
    // metre format, where the selector has no effect.
    if (unit && std::strcmp(unit, "cm") == 0)
        return std::fabs(u) < 1e-5 ? 0.0 : Plot_Dimension_Line_Unit(selector, x1, y1, x2, y2, h, u);
    if (unit && std::strcmp(unit, "mm") == 0) return Plot_Dimension_Line_Whole(x1, y1, x2, y2, h, selector);
    return Plot_Dimension_Line(x1, y1, x2, y2, h);
}

// Frees every point of the list and empties it.
void free_points(PtrArr* list)
{
    // The points go before the list is cleared, while their pointers can still be reached. The
    // PtrArr itself remains the caller's.
    for (int32_t i = 0; i < PtrArr_Count(list); ++i) Mem_Free(__FILE__, __LINE__, "point", PtrArr_Get(list, i));
    PtrArr_Clear(list);
}

// Projects the points onto the line through (x0, y0) at the angle, orders
// them by the comparator (none: as listed) and dimensions each pair.
double projected_chain(PtrArr* list, const char* unit, double x0, double y0, double angle, double h, double u,
                       int32_t selector, PtrArr_Compare order)
{
    // With fewer than two points the list is left as it is, points included; it is emptied only
    // after a chain has been processed.
    if (!list || PtrArr_Count(list) < 2) return 0.0;
    double level_x = x0, level_y = y0;
    otools::Transform_Points(&level_x, &level_y, 1, 0.0, 0.0, angle, 1.0);
    for (int32_t i = 0; i < PtrArr_Count(list); ++i) {
        ChainPoint* p = static_cast<ChainPoint*>(PtrArr_Get(list, i));
        if (!p) continue;
        otools::Transform_Points(&p->x, &p->y, 1, 0.0, 0.0, angle, 1.0);
        // In the turned frame the line has a constant y, so overwriting y drops the distance from
        // the line and keeps the position along it.
        p->y = level_y;
        otools::Transform_Points_Inverse(&p->x, &p->y, 1, 0.0, 0.0, angle, 1.0);
    }
    // Sorting follows the transformation back, so the comparators order by world x or y of the
    // projected points, not by position in the turned frame.
    if (order) PtrArr_Sort(list, order);
    double result = 0.0;
    for (int32_t i = 0; i + 1 < PtrArr_Count(list); ++i) {
        const ChainPoint* a = static_cast<const ChainPoint*>(PtrArr_Get(list, i));
        const ChainPoint* b = static_cast<const ChainPoint*>(PtrArr_Get(list, i + 1));
        // The chain answers its largest label offset, so one label moved outwards decides the
        // result.
        if (a && b) result = std::max(result, chain_dimension(unit, a->x, a->y, b->x, b->y, h, u, selector));
    }
    free_points(list);
    return result;
}

}  // namespace

// The flags stay in force for later dimensions until set again. They affect the marks here and
// also the number format in the metre and unit functions.
void Set_Plot_Dimension_Flags(int32_t flags) { Plot_State().dimension_flags = flags; }
void Set_Dimension_Label_Alternation_On() { Plot_State().label_alternation = 1; }
void Set_Dimension_Label_Alternation_Off() { Plot_State().label_alternation = 0; }

// Answers 0 for a label beside the line, 2.0 for one moved outwards and 3.2 for one on the second
// level. Nothing drawn also gives 0. The minimum matters only in mode 0; modes -1 and 1 put the
// label beyond P1 or P2.
double Plot_Dimension(double x1, double y1, double x2, double y2, double h, const char* text, const char* raised,
                      double minimum, int32_t mode)
{
    if (!finite_all({x1, y1, x2, y2, h, minimum})) return 0.0;
    PlotState& s = Plot_State();
    Begin_Plot_Group();
    // The ends are turned once here and phi is then cleared, so the drawing calls below do not
    // turn them a second time. Clearing it earlier would lose the rotation.
    Rotate_Plot_Point(&x1, &y1);
    Rotate_Plot_Point(&x2, &y2);
    s.phi = 0.0;
    // A length of 0.004 rounds to 0 and draws nothing; the group already begun still has to be
    // ended.
    const double length = Round_Decimals(distance(x1, y1, x2, y2), 2);
    if (length < 0.01) {
        End_Plot_Group();
        return 0.0;
    }
    FILE* doc = s.document;
    Dad_Printf(doc, " 4 %d\n", 1);
    if (Plan_Open()) Set_PixView_Pen(1);
    Dad_Printf(doc, " 38 %d %s %d\n", 0, " ", 0);
    if (Plan_Open()) Set_PixView_Line_Type(0);

    const double a = otools::Line_Angle(x1, y1, x2, y2);
    const double c = std::cos(a), sn = std::sin(a);
    // Paper vectors along and to the left of the line, as world vectors.
    auto along = [&](double k, double* wx, double* wy) { *wx = k * c / s.sx, *wy = k * sn / s.sy; };
    // Each axis is divided by its own scale. For a line along +x, k paper units to the left become
    // (0, k / sy) in world units.
    auto left = [&](double k, double* wx, double* wy) { *wx = -k * sn / s.sx, *wy = k * c / s.sy; };
    const int32_t flags = s.dimension_flags;
    const bool mark1 = !(flags & DIM_NO_MARK_1), mark2 = !(flags & DIM_NO_MARK_2);

    double ax, ay;
    along(h, &ax, &ay);
    // The line runs past both ends by h on paper.
    Plot_Line(x1 - ax, y1 - ay, x2 + ax, y2 + ay);

    double lx, ly, kx, ky;
    left(4 * h, &lx, &ly);
    left(2 * h, &kx, &ky);
    // Each extension line reaches 4h to the left and 2h to the right of the dimension line, 1.0
    // and 0.5 paper units for h = 0.25. Swapping P1 and P2 therefore swaps the long side.
    if (mark1) Plot_Line(x1 + lx, y1 + ly, x1 - kx, y1 - ky);
    if (mark2) Plot_Line(x2 + lx, y2 + ly, x2 - kx, y2 - ky);

    if (!(flags & DIM_DOTS)) {
        // The tick is turned 45 degrees from the line. For a horizontal line its half extents are
        // 0.6h on each axis; y changes sign when the y axis points down.
        const double tx = kTick * h * std::cos(a + kPi / 4) / s.sx;
        const double ty = kTick * h * std::sin(a + kPi / 4) * (s.y_down ? -1.0 : 1.0) / s.sy;
        if (mark1) Plot_Line(x1 - tx, y1 - ty, x1 + tx, y1 + ty);
        if (mark2) Plot_Line(x2 - tx, y2 - ty, x2 + tx, y2 + ty);
    } else {
        Set_Plot_Fill(0);
        // The dot radius is fixed on paper and does not grow with h.
        const double d = 0.075 / s.sx;
        if (mark1) Plot_Filled_Circle(x1, y1, d), Plot_Arc(x1, y1, d, 0.0, 360.0);
        if (mark2) Plot_Filled_Circle(x2, y2, d), Plot_Arc(x2, y2, d, 0.0, 360.0);
    }

    Set_Plot_Text_Angle(s.y_down ? a + kPi : a);
    if (Plan_Open()) Set_PixView_Font(2);
    const double H = 2.1 * h;
    Dad_Printf(doc, " 13 %lf\n", H);
    Dad_Printf(doc, " 8 %d\n", 6);

    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // A null text counts as length 0 and is not drawn, but a raised text still is.
    const double n = text ? static_cast<double>(std::strlen(text)) : 0.0;
    double px, py, result;
    if (length < minimum && mode == 0) {
        double factor;
        // Neighbouring short dimensions would overlap their labels. With alternation on, the first
        // goes out 5.6h and the next 8h, then 5.6h again: 1.4 and 2.0 paper units for h = 0.25.
        // With it off, each stays at 5.6h.
        if (s.label_alternation && s.alternation_toggle != 0) {
            factor = 4.0, s.alternation_toggle = 0, result = 3.2;
        } else {
            factor = 2.8, s.alternation_toggle = 1, result = 2.0;
        }
        left(2 * h * factor, &lx, &ly);
        px = mx + lx, py = my + ly;
    } else {
        // A label that is not moved outwards ends the run, so the next short one starts at the
        // near level.
        s.alternation_toggle = 0;
        result = 0.0;
        double ex, ey, gx, gy;
        left(2 * h * 0.8, &ex, &ey);
        // The label is taken as 2h per character, so n * h is half its length. Moving the centre
        // by that much puts its inner edge at the end point: 0.75 paper units for "125" at h =
        // 0.25.
        along(n * h, &gx, &gy);
        if (mode == -1)
            px = x1 + ex - gx, py = y1 + ey - gy;
        else if (mode == 1)
            px = x2 + ex + gx, py = y2 + ey + gy;
        else
            px = mx + ex, py = my + ey;
    }
    if (text) Plot_Text_Rotated(px, py, text);
    if (raised && raised[0]) {
        Dad_Printf(doc, " 13 %lf\n", 0.75 * H);
        // The raised text is set at three quarters of the label height, moved along by 0.4 H per
        // label character and up by 0.25 H, which places it after the last digit.
        along(s.orientation * 0.4 * n * H, &ax, &ay);
        left(0.25 * H, &lx, &ly);
        Plot_Text_Angle(px + ax + lx, py + ay + ly, raised);
    }
    End_Plot_Group();
    return result;
}

// World lengths are taken as metres. Below 1 the label is in centimetres, unless DIM_SAME_UNIT is
// set; from 1 on it is in metres with two decimals.
double Plot_Dimension_Line(double x1, double y1, double x2, double y2, double h)
{
    if (!finite_all({x1, y1, x2, y2, h})) return 0.0;
    const double length = Round_Decimals(distance(x1, y1, x2, y2), 3);
    if (length < 0.01) return 0.0;
    const double cm = 100.0 * length;
    // The small addition in whole matters here: 0.29 * 100 gives 28.999999999999996, which plain
    // truncation would label 28.
    int32_t i = whole(cm);
    const double f = cm - i;
    char label[64], raised[2] = "";
    if (length < 1.0 && !(Plot_State().dimension_flags & DIM_SAME_UNIT)) {
        // Covers fractions outside the half range: 45.2 gives "45" and 45.8 gives "46". For 0.455
        // the fraction is 0.5, so the truncated "45" replaces it with a raised "5".
        std::snprintf(label, sizeof label, "%.0f", cm);
        if (half_unit(f)) {
            std::strcpy(raised, "5");
            std::snprintf(label, sizeof label, "%d", i);
        }
    } else {
        // With the same unit below 1 m the label stays in metres ("0.45"
        // and the raised "5" for 0.455).
        if (Round_Decimals(cm - 0.75 - i, 2) >= 0.0) i += 1;
        // A length of 1.238 has i = 123 and fraction 0.8, so i becomes 124 and the label "1.24".
        // For 1.235 it stays "1.23" with a raised "5", since f was taken before i changed.
        std::snprintf(label, sizeof label, "%.2f", i * 0.01);
        if (half_unit(f)) std::strcpy(raised, "5");
    }
    // In world units: "1.24" at h = 0.25 and sx = 1 needs 4 * 1.68 * 0.25 = 1.68; a shorter line
    // gets its label moved outwards.
    const double minimum = static_cast<double>(std::strlen(label)) * kLabelFactor * h / Plot_State().sx;
    return Plot_Dimension(x1, y1, x2, y2, h, label, raised, minimum, 0);
}

// The sign of u selects the format and its size the unit. A length of 0.123 with u = -0.01 gives
// "12" and a raised "3"; with u = 0.01 it gives "12" and a raised "5", as 0.3 falls in the half
// range.
double Plot_Dimension_Line_Unit(int32_t selector, double x1, double y1, double x2, double y2, double h, double u)
{
    if (!finite_all({x1, y1, x2, y2, h, u}) || std::fabs(u) < 1e-5) return 0.0;
    const double g = Round_Decimals(distance(x1, y1, x2, y2) / std::fabs(u), 1);
    const int32_t i = whole(g);
    const double f = g - i;
    double value = i;
    char label[64], raised[16] = "";
    if (u < 0) {
        // The tenth is written even when it is 0. The sign of u is dropped afterwards, because the
        // label length below needs a positive unit.
        std::snprintf(raised, sizeof raised, "%.0lf", 10 * f);
        u = std::fabs(u);
    } else if (f >= 0.74999) {
        value = Round_Decimals(g, 0);
    } else if (f >= 0.25) {
        std::strcpy(raised, "5");
    }
    // From 100 units on the label shows hundreds with two decimals, 245 as "2.45"; DIM_SAME_UNIT
    // keeps "245".
    if (value < 100 || (Plot_State().dimension_flags & DIM_SAME_UNIT))
        std::snprintf(label, sizeof label, "%.0f", value);
    else
        std::snprintf(label, sizeof label, "%.2f", value * 0.01);
    // The label length is in units of u, to compare with value. With h = 0.25, u = 0.01 and
    // larger_scale 1, "45" takes 100 units, more than 45, so selector 2 moves it past P2; "2.45"
    // takes 200, less than 245, and stays centred.
    const double t = static_cast<double>(std::strlen(label)) * 2 * h / (u * Plot_State().larger_scale);
    int32_t mode;
    double minimum;
    placement(selector, t, value, u, &mode, &minimum);
    return Plot_Dimension(x1, y1, x2, y2, h, label, raised, minimum, mode);
}

double Plot_Dimension_Line_Unit_Guarded(double x1, double y1, double x2, double y2, double h, double u,
                                        int32_t selector)
{
    // A NaN unit passes this test and is caught by the finite check in the called function.
    if (std::fabs(u) < 1e-5) return 0.0;
    return Plot_Dimension_Line_Unit(selector, x1, y1, x2, y2, h, u);
}

// Counts world units without rounding up: 123.9 gives "123" with a raised "9". DIM_SAME_UNIT has
// no effect on this label.
double Plot_Dimension_Line_Whole(double x1, double y1, double x2, double y2, double h, int32_t selector)
{
    if (!finite_all({x1, y1, x2, y2, h})) return 0.0;
    const double g = Round_Decimals(distance(x1, y1, x2, y2), 1);
    const int32_t i = whole(g);
    char label[64], raised[16];
    if (g - i < 0.05)
        std::strcpy(raised, " ");
    else
        std::snprintf(raised, sizeof raised, "%.0lf", 10 * (g - i));
    std::snprintf(label, sizeof label, "%.0f", static_cast<double>(i));
    const double t = static_cast<double>(std::strlen(label)) * 2 * h / Plot_State().larger_scale;
    int32_t mode;
    double minimum;
    placement(selector, t, i, 1.0, &mode, &minimum);
    return Plot_Dimension(x1, y1, x2, y2, h, label, raised, minimum, mode);
}

double Plot_Dimension_Line_Shifted(double x1, double y1, double x2, double y2, double q, double h,
                                   int32_t selector)
{
    const double b = std::atan2(y2 - y1, x2 - x1);
    // Shifts by q world units, to the left of P1-P2 for positive q. For a line along +x with q =
    // 2, both ends move up by 2 in y.
    const double dx = -q * std::sin(b), dy = q * std::cos(b);
    return Plot_Dimension_Line_Whole(x1 + dx, y1 + dy, x2 + dx, y2 + dy, h, selector);
}

void Plot_Dimension_Points(int32_t n, const double* xs, const double* ys, double x1, double y1, double x2,
                           double y2, double h)
{
    if (n < 2 || !xs || !ys) return;
    // Projection changes the coordinates, so it works on copies and the caller's arrays stay as
    // they were.
    std::vector<double> x(xs, xs + n), y(ys, ys + n);
    std::vector<int32_t> index(static_cast<size_t>(n));
    otools::Project_Points_On_Line(n, x.data(), y.data(), x1, y1, x2, y2);
    // Orders along x unless the line is vertical to 5 decimals, then along y. Following P1 to P2
    // keeps the labels on the line's left; coinciding points give a zero length, which draws
    // nothing.
    if (Round_Decimals(std::fabs(x2 - x1), 5) != 0.0)
        Sort_Index_Dir(n, x.data(), index.data(), x1 < x2);
    else
        Sort_Index_Dir(n, y.data(), index.data(), y1 < y2);
    for (int32_t k = 0; k + 1 < n; ++k) {
        const int32_t a = index[k], b = index[k + 1];
        Plot_Dimension_Line(x[a], y[a], x[b], y[b], h);
    }
}

// Answers 1 when the point was appended and the list owns it, 0 on a null list or failed
// allocation or insertion.
int32_t Add_Plot_Point(PtrArr* list, double x, double y)
{
    if (!list) return 0;
    ChainPoint* p = static_cast<ChainPoint*>(Mem_Malloc(__FILE__, __LINE__, "point", sizeof(ChainPoint)));
    if (!p) return 0;
    p->x = x, p->y = y;
    if (!PtrArr_Insert(list, PtrArr_Count(list), p)) {
        // The list did not take the point, so nothing else would free it.
        Mem_Free(__FILE__, __LINE__, "point", p);
        return 0;
    }
    return 1;
}

// Descending order comes from exchanging the arguments, so equal coordinates still compare as 0.
int Compare_X_Descending(const void* a, const void* b) { return compare(point_of(b).x, point_of(a).x); }
int Compare_X_Ascending(const void* a, const void* b) { return compare(point_of(a).x, point_of(b).x); }
int Compare_Y_Descending(const void* a, const void* b) { return compare(point_of(b).y, point_of(a).y); }
int Compare_Y_Ascending(const void* a, const void* b) { return compare(point_of(a).y, point_of(b).y); }

double Plot_Dimension_Chain_Projected(PtrArr* list, const char* unit, double x0, double y0, double angle, double h,
                                      double u, int32_t selector)
{
    return projected_chain(list, unit, x0, y0, angle, h, u, selector, Compare_X_Ascending);
}

double Plot_Dimension_Chain_Sorted(PtrArr* list, const char* unit, double x0, double y0, double angle, double h,
                                   double u, int32_t selector, int32_t sort)
{
    static const PtrArr_Compare kOrders[5] = {nullptr, Compare_X_Descending, Compare_X_Ascending,
                                              Compare_Y_Descending, Compare_Y_Ascending};
    // Values outside 1 to 4 pass no comparator, and the points are joined in the order they were
    // added.
    return projected_chain(list, unit, x0, y0, angle, h, u, selector, sort >= 1 && sort <= 4 ? kOrders[sort] : nullptr);
}

double Plot_Dimension_Chain_Axis(PtrArr* list, const char* unit, int32_t type, double level, double h, double u,
                                 int32_t selector)
{
    // A type outside 0 to 3 draws nothing and leaves the points in the list.
    if (!list || PtrArr_Count(list) < 2 || type < 0 || type > 3) return 0.0;
    static const PtrArr_Compare kOrders[4] = {Compare_X_Descending, Compare_Y_Descending, Compare_X_Ascending,
                                              Compare_Y_Ascending};
    // Types 0 and 2 run along x, 1 and 3 along y, descending for 0 and 1. The direction decides on
    // which side of the level the labels stand.
    PtrArr_Sort(list, kOrders[type]);
    const bool horizontal = type == 0 || type == 2;
    double result = 0.0;
    for (int32_t i = 0; i + 1 < PtrArr_Count(list); ++i) {
        const ChainPoint* a = static_cast<const ChainPoint*>(PtrArr_Get(list, i));
        const ChainPoint* b = static_cast<const ChainPoint*>(PtrArr_Get(list, i + 1));
        if (!a || !b) continue;
        if (horizontal) {
            // Skipping a duplicate leaves no gap: for x = 0, 0, 3 the first pair is dropped and
            // the second still spans 0 to 3.
            if (std::fabs(b->x - a->x) < 1e-5) continue;
            // The level replaces the other coordinate, so points at different heights share one
            // straight chain.
            result = std::max(result, chain_dimension(unit, a->x, level, b->x, level, h, u, selector));
        } else {
            if (std::fabs(b->y - a->y) < 1e-5) continue;
            result = std::max(result, chain_dimension(unit, level, a->y, level, b->y, h, u, selector));
        }
    }
    free_points(list);
    return result;
}
