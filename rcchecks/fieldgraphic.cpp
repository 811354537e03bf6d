// Graphic of a temperature field: palette and colour slots, the table of
// plot-writer routines and the drawing itself.  World coordinates are the
// cell coordinates in metres (cm / 100); the plot writer rotates them by the
// block's angle and scales them to drawing cm.  The coloured triangles of the
// field are written as text straight into the document, so for them the
// rotation and the scale are applied here, exactly as the writer does it.
#include "rcchecks/fieldgraphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ctools.h"
#include "rcchecks/firemat.h"

namespace {

PlotWriterCalls g_calls{};

const int32_t kPalette[FARBPALETTE_SIZE][3] = {
    {0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},   {125, 125, 255},
    {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},      {30, 150, 30},   {30, 80, 30},
    {255, 255, 100}, {255, 255, 50},  {185, 80, 0},    {80, 130, 80},   {100, 100, 255}, {50, 50, 255},
    {128, 64, 0},    {128, 128, 0},   {224, 224, 224}, {192, 192, 192}, {138, 138, 138}, {106, 106, 106},
    {233, 233, 233}, {109, 167, 231}, {55, 134, 221},  {28, 92, 164},   {160, 115, 0},   {252, 250, 236}};

const int32_t kSlots[FARBPALETTE_SLOTS] = {29, 28, 27, 26, 25, 24, 23, 22, 43, 34, 21, 20, 19,
                                           18, 13, 12, 11, 10, 9,  17, 16, 15, 14, 8,  7,  6,
                                           5,  4,  3,  2,  1,  0,  29, 59, 26, 43, 34};

// Colour slots of the parts of the drawing.
const int32_t SLOT_AREA = 0;      // section area
const int32_t SLOT_OUTLINE = 2;   // outline of the section
const int32_t SLOT_DAMAGED = 6;   // damaged zone, grid
const int32_t SLOT_MARKS = 9;     // lines across the section (no palette colour: keeps the last one)
const int32_t SLOT_POINTS = 13;   // evaluation points
const int32_t SLOT_TEXT = 31;     // frame, dimensions, labels, M

const int32_t RAMP_COLOURS = 10;

void slot_colour(int32_t slot) { Set_Farbpalette_Farbe(Farbpalette_Slot[slot]); }

// Ramp colour of a value: blue for cold, red for hot.  The colour number is
// held to the ten colours of the ramp (values of 1000 °C and more and
// negative values have no colour of their own) and every component to 0..255.
void ramp_colour(int32_t k, int32_t* r, int32_t* g, int32_t* b)
{
    k = std::clamp(k, 0, RAMP_COLOURS - 1);
    *r = std::clamp(28 * k, 0, 255);
    *g = 0;
    *b = std::clamp(250 - 28 * k, 0, 255);
}

// Colour number of a quad from the mean of its corner values: one colour per
// 100 °C, in the strain mode one per 0.5 per mille.
int32_t ramp_number(double mean, bool strain)
{
    double k = strain ? std::round(2.0 * mean) : std::round(std::round(mean) / 100.0);
    return static_cast<int32_t>(std::clamp(k, 0.0, static_cast<double>(RAMP_COLOURS - 1)));
}

// Drawing state of one call.
struct Field {
    FILE* doc;
    const PlotWriterCalls& P;
    int32_t count;
    const TemperatureCell* cells;
    bool strain;
    std::vector<double> value;  // temperature or strain per cell (inside cells)
    double s;                   // drawing cm per metre
    double cphi, sphi;          // rotation of the writer

    bool inside(int32_t i) const { return i >= 0 && i < count && cells[i].kind != CELL_OUTSIDE; }
    bool valid(int32_t i) const { return i >= 0 && i < count; }
    // Diagonal cell of a quad (the upper neighbour of the right one), or -1
    // when the cell, its right and upper neighbours and the diagonal are not
    // all inside the section.
    int32_t diagonal(int32_t i) const
    {
        const TemperatureCell& c = cells[i];
        if (c.kind == CELL_OUTSIDE || !inside(c.right) || !inside(c.up)) return -1;
        int32_t d = cells[c.right].up;
        return inside(d) ? d : -1;
    }
    double px(double x, double y) const { return (x * cphi + y * sphi) * s; }
    double py(double x, double y) const { return (y * cphi - x * sphi) * s; }
};

double wx(const TemperatureCell& c) { return c.y / 100.0; }
double wy(const TemperatureCell& c) { return c.z / 100.0; }

void write_triangle(const Field& f, double x1, double y1, double v1, double x2, double y2, double v2, double x3,
                    double y3, double v3)
{
    f.P.Dad_Printf(f.doc, " 45 %.2lf %.2lf %.0lf %.2lf %.2lf %.0lf %.2lf %.2lf %.0lf %.0lf\n", f.px(x1, y1),
                   f.py(x1, y1), v1, f.px(x2, y2), f.py(x2, y2), v2, f.px(x3, y3), f.py(x3, y3), v3, 0.0);
}

// Section area, outline and damaged zone.
void draw_section(const Field& f, int32_t scaleMode)
{
    const PlotWriterCalls& P = f.P;
    slot_colour(SLOT_AREA);
    if (P.Begin_Plot_Fill_Attributes) P.Begin_Plot_Fill_Attributes();
    if (P.Set_Plot_Fill) P.Set_Plot_Fill(1);
    if (P.End_Plot_Attributes) P.End_Plot_Attributes();
    if (P.Plot_Filled_Rectangle)
        for (int32_t i = 0; i < f.count; ++i) {
            int32_t d = f.diagonal(i);
            if (d >= 0) P.Plot_Filled_Rectangle(wx(f.cells[i]), wy(f.cells[i]), wx(f.cells[d]), wy(f.cells[d]));
        }

    if (P.Begin_Plot_Line_Attributes) P.Begin_Plot_Line_Attributes();
    slot_colour(SLOT_OUTLINE);
    if (P.End_Plot_Attributes) P.End_Plot_Attributes();
    if (P.Plot_Line)
        for (int32_t i = 0; i < f.count; ++i) {
            const TemperatureCell& c = f.cells[i];
            if (c.kind == CELL_OUTSIDE) continue;
            int32_t l = f.inside(c.left) ? c.left : i;
            uint32_t both = c.flags & f.cells[l].flags;
            if (both & (CELL_NO_LARGER_Z | CELL_NO_SMALLER_Z))
                P.Plot_Line(wx(c), wy(c), wx(f.cells[l]), wy(f.cells[l]));
            if (f.inside(c.down)) {
                const TemperatureCell& d = f.cells[c.down];
                if (c.flags & d.flags & (CELL_NO_LARGER_Y | CELL_NO_SMALLER_Y)) P.Plot_Line(wx(c), wy(c), wx(d), wy(d));
            }
        }

    if (scaleMode != 2) {
        slot_colour(SLOT_DAMAGED);
        if (P.Plot_Filled_Circle)
            for (int32_t i = 0; i < f.count; ++i) {
                const TemperatureCell& c = f.cells[i];
                if (c.kind == CELL_DAMAGED && c.flags == 0) P.Plot_Filled_Circle(wx(c), wy(c), 0.002);
            }
    }
}

// The field as four triangles per quad around its centre, coloured by the
// quad's mean value.
void draw_field(const Field& f)
{
    const PlotWriterCalls& P = f.P;
    if (P.Dad_Printf) P.Dad_Printf(f.doc, " 4 0\n 20 0\n 21 0\n 23 0 0\n 7 7\n");
    int32_t last = -2;
    for (int32_t i = 0; i < f.count; ++i) {
        int32_t d = f.diagonal(i);
        if (d < 0) continue;
        const TemperatureCell& a = f.cells[i];
        const TemperatureCell& b = f.cells[a.right];
        const TemperatureCell& c = f.cells[d];
        const TemperatureCell& u = f.cells[a.up];
        double va = f.value[i], vb = f.value[a.right], vc = f.value[d], vu = f.value[a.up];
        double vm = (va + vb + vc + vu) / 4.0;
        double xm = (wx(a) + wx(b) + wx(c) + wx(u)) / 4.0, ym = (wy(a) + wy(b) + wy(c) + wy(u)) / 4.0;
        int32_t k = ramp_number(vm, f.strain);
        if (k != last && P.Set_Plot_Colour_RGB) {
            int32_t r, g, bl;
            ramp_colour(k, &r, &g, &bl);
            P.Set_Plot_Colour_RGB(r, g, bl);
            last = k;
        }
        if (!P.Dad_Printf) continue;
        write_triangle(f, wx(a), wy(a), va, wx(b), wy(b), vb, xm, ym, vm);
        write_triangle(f, wx(b), wy(b), vb, wx(c), wy(c), vc, xm, ym, vm);
        write_triangle(f, wx(c), wy(c), vc, wx(u), wy(u), vu, xm, ym, vm);
        write_triangle(f, wx(u), wy(u), vu, wx(a), wy(a), va, xm, ym, vm);
    }
}

// Appends the cells reached from a start cell along one neighbour direction.
template <class Next>
void walk(const Field& f, int32_t start, Next next, std::vector<int32_t>& out)
{
    for (int32_t i = start, n = 0; f.valid(i) && n < f.count; i = next(f.cells[i]), ++n) out.push_back(i);
}

// Isotherm labels along the line through the reference point: at the first
// cell of the line (upwards from M, then downwards, then to larger y, then
// to smaller y) whose value reaches each multiple of the step.
void draw_isotherms(const Field& f, double refY, double refZ, double vmin, double vmax)
{
    const PlotWriterCalls& P = f.P;
    if (!P.Plot_Printf_Rotated) return;
    int32_t start = 0;
    double best = HUGE_VAL;
    for (int32_t i = 0; i < f.count; ++i) {
        double dy = f.cells[i].y - refY, dz = f.cells[i].z - refZ;
        double dist = dy * dy + dz * dz;
        if (dist < best) best = dist, start = i;
    }
    std::vector<int32_t> line;
    walk(f, start, [](const TemperatureCell& c) { return c.up; }, line);
    walk(f, f.cells[start].down, [](const TemperatureCell& c) { return c.down; }, line);
    walk(f, f.cells[start].right, [](const TemperatureCell& c) { return c.right; }, line);
    walk(f, f.cells[start].left, [](const TemperatureCell& c) { return c.left; }, line);

    // Levels from the first multiple of the step not below the smallest
    // value up to 10000; a field colder than -10000 starts there, so that an
    // absurd value cannot make the list of levels endless.
    const double step = f.strain ? 0.5 : 100.0;
    slot_colour(SLOT_TEXT);
    for (double k = std::max(std::ceil(vmin / step), -10000.0 / step);; k += 1.0) {
        double level = k * step;
        if (level > 10000.0 || level > vmax) break;
        for (int32_t i : line) {
            if (f.cells[i].kind == CELL_OUTSIDE || f.value[i] < level) continue;
            if (f.strain)
                P.Plot_Printf_Rotated(wx(f.cells[i]), wy(f.cells[i]), 4, 4, "%.2fë", level);
            else
                P.Plot_Printf_Rotated(wx(f.cells[i]), wy(f.cells[i]), 4, 4, "%.0f°", level);
            break;
        }
    }
}

}  // namespace

int32_t Farbpalette[FARBPALETTE_SIZE][3];
int32_t Farbpalette_Slot[FARBPALETTE_SLOTS];
int32_t Temperaturfeld_Dehnungsmodus = 0;

void Set_Plot_Writer_Calls(const PlotWriterCalls* calls) { g_calls = calls ? *calls : PlotWriterCalls{}; }

const PlotWriterCalls& Get_Plot_Writer_Calls() { return g_calls; }

void Init_Farbpalette()
{
    for (int32_t i = 0; i < FARBPALETTE_SIZE; ++i)
        for (int32_t j = 0; j < 3; ++j) Farbpalette[i][j] = kPalette[i][j];
    for (int32_t i = 0; i < FARBPALETTE_SLOTS; ++i) Farbpalette_Slot[i] = kSlots[i];
}

void Set_Farbpalette_Farbe(int32_t i)
{
    if (i < 0 || i >= FARBPALETTE_SIZE) return;
    const int32_t* c = Farbpalette[i];
    if (c[0] < 0 || c[1] < 0 || c[2] < 0) return;
    if (g_calls.Set_Plot_Colour_RGB) g_calls.Set_Plot_Colour_RGB(c[0], c[1], c[2]);
}

void Plot_Temperaturfeld(FILE* document, double width, double height, double textHeight, int32_t count,
                         const TemperatureCell* cells, double refY, double refZ, int32_t markCount,
                         int32_t markSwitch, double markSpacing, int32_t pointCount, const TemperaturPunkt* points,
                         int32_t angle, int32_t scaleMode, int32_t denominator)
{
    if (!document || !cells || count < 1) return;
    Init_Farbpalette();
    if (markSpacing < 0.001) markSpacing = 2.0 * refY;
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(textHeight) || !std::isfinite(refY) ||
        !std::isfinite(refZ) || !std::isfinite(markSpacing))
        return;

    // Extent of the grid and the values shown.
    const bool strain = Temperaturfeld_Dehnungsmodus != 0;
    std::vector<double> value(static_cast<size_t>(count), 0.0);
    double ymin = HUGE_VAL, ymax = -HUGE_VAL, zmin = HUGE_VAL, zmax = -HUGE_VAL;
    double vmin = HUGE_VAL, vmax = -HUGE_VAL;
    for (int32_t i = 0; i < count; ++i) {
        const TemperatureCell& c = cells[i];
        if (!std::isfinite(c.y) || !std::isfinite(c.z)) return;
        ymin = std::min(ymin, c.y), ymax = std::max(ymax, c.y);
        zmin = std::min(zmin, c.z), zmax = std::max(zmax, c.z);
        if (c.kind == CELL_OUTSIDE) continue;
        if (!std::isfinite(c.temperature)) return;
        double v = strain ? 1000.0 * Calc_Beton_Thermal_Strain(c.temperature, 0) : c.temperature;
        value[i] = v;
        vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    }
    const double ey = (ymax - ymin) * 0.005, ez = (zmax - zmin) * 0.005;
    if (!std::isfinite(ey) || !std::isfinite(ez)) return;

    // Rotation by -angle.
    const int32_t quarter = ((angle % 360) + 360) % 360;
    double phi = -static_cast<double>(angle) * M_PI / 180.0, cphi = std::cos(phi), sphi = std::sin(phi);
    if (quarter % 90 == 0) {  // exact values for the right angles
        static const double kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, -1, 0, 1};
        cphi = kCos[quarter / 90], sphi = kSin[quarter / 90];
    }

    // Scale in drawing cm per metre.
    const double availW = width - 3.0 * textHeight, availH = height - 3.0 * textHeight;
    double s;
    if (scaleMode == 1 && denominator >= 1)
        s = 100.0 / denominator;
    else if (scaleMode == 1) {
        double ex = std::fabs(cphi) * 2.0 * ey + std::fabs(sphi) * 2.0 * ez;
        double ez2 = std::fabs(sphi) * 2.0 * ey + std::fabs(cphi) * 2.0 * ez;
        s = Choose_Drawing_Scale(ex, ez2, availW, availH, 0);
    } else if (ey == 0.0 && ez == 0.0)
        s = 1.0;
    else {
        double q = 0.0;
        if (ez > 0.0) {
            if (availH <= 0.0) return;  // no room for the field
            q = std::max(q, 2.0 * ez / availH);
        }
        if (ey > 0.0) {
            if (availW <= 0.0) return;
            q = std::max(q, 2.0 * ey / availW);
        }
        s = 1.0 / q;
    }
    if (!std::isfinite(s) || s < 1.0) return;

    // Drawing window around the grid: one and a half text heights each side.
    const double m = 1.5 * std::max(textHeight, 0.0) / s;
    const double x1 = ymin / 100.0 - m, x2 = ymax / 100.0 + m, y1 = zmax / 100.0 + m, y2 = zmin / 100.0 - m;
    for (double v : {x1, x2, y1, y2, refY / 100.0, refZ / 100.0})
        if (!std::isfinite(v * s)) return;

    const PlotWriterCalls& P = g_calls;
    Field f{document, P, count, cells, strain, std::move(value), s, cphi, sphi};
    auto out = P.Dad_Printf;

    if (P.Open_Plot_Graphic) P.Open_Plot_Graphic(document, x1, y1, x2, y2, s, phi, nullptr);
    if (P.Set_Plot_Colour_Mode) P.Set_Plot_Colour_Mode(1);
    if (P.Set_Plot_Dimension_Flags) P.Set_Plot_Dimension_Flags(8);
    if (P.Begin_Plot_Group) P.Begin_Plot_Group();
    if (P.Set_Plot_Text_Angle) P.Set_Plot_Text_Angle(phi);
    if (scaleMode == 1) {
        slot_colour(SLOT_TEXT);
        if (P.Plot_Rectangle) P.Plot_Rectangle(x1, y1, x2, y2);
        if (denominator > 0 && P.Plot_Printf_Rotated)
            P.Plot_Printf_Rotated(x1 + 0.1 / s, y1 - 0.1 / s, 0, 3, "Maßstab 1:%d", denominator);
    }
    if (out) {
        out(document, " 4 %d\n", 2);
        out(document, " 13 %lf\n", 0.2);
        out(document, " 38 %d %s %d\n", 0, " ", 0);
    }

    draw_section(f, scaleMode);

    // Evaluation points with their numbers.
    if (points && pointCount > 0) {
        slot_colour(SLOT_POINTS);
        const double d = 0.05 / s;
        for (int32_t i = 0; i < pointCount; ++i) {
            const TemperaturPunkt& p = points[i];
            if (p.number <= 0 || !std::isfinite(p.y / 100.0 * s) || !std::isfinite(p.z / 100.0 * s)) continue;
            if (P.Plot_Filled_Circle) P.Plot_Filled_Circle(p.y / 100.0, p.z / 100.0, d);
            if (p.number < 100 && P.Plot_Printf_Rotated)
                P.Plot_Printf_Rotated(p.y / 100.0 + d, p.z / 100.0 + d, 2, 3, "%d", p.number);
        }
    }

    // Dimension lines along two sides, 0.315 drawing cm off the section with
    // the label between line and section; 90 and 180 degrees take the
    // opposite sides, so that they come out below and left again.
    slot_colour(SLOT_TEXT);
    const double off = 0.315 / s;
    const double ya = ymin / 100.0, yb = ymax / 100.0, za = zmin / 100.0, zb = zmax / 100.0;
    if (P.Plot_Dimension_Line) {
        if (quarter == 90 || quarter == 180) {
            P.Plot_Dimension_Line(yb, zb + off, ya, zb + off, 0.1);
            P.Plot_Dimension_Line(yb + off, zb, yb + off, za, 0.1);
        } else {
            P.Plot_Dimension_Line(ya, za - off, yb, za - off, 0.1);
            P.Plot_Dimension_Line(ya - off, za, ya - off, zb, 0.1);
        }
    }
    if (out) {
        out(document, " 4 %d\n", 1);
        out(document, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
    }
    if (scaleMode != 1 && markSwitch != 1 && markCount > 0) {
        slot_colour(SLOT_MARKS);
        const double dy = markSpacing * 0.5 / markCount;
        for (int32_t j = markCount; j >= 1; --j) {
            double y = (refY - (j - 1) * dy) / 100.0;
            if (P.Plot_Line) P.Plot_Line(y, za, y, zb);
            if (P.Plot_Printf_Rotated) P.Plot_Printf_Rotated(y, zb + 0.05 / s, 2, 4, "%d", j);
        }
    }
    if (out) {
        out(document, " 4 %d\n", 2);
        out(document, " 38 %d %s %d\n", 0, " ", 0);
    }

    draw_field(f);
    if (vmin <= vmax) draw_isotherms(f, refY, refZ, vmin, vmax);

    // Reference point M.
    if (scaleMode != 1) {
        if (out) out(document, " 4 %d\n", 1);
        slot_colour(SLOT_TEXT);
        if (P.Plot_Filled_Circle) P.Plot_Filled_Circle(refY / 100.0, refZ / 100.0, 0.05 / s);
        if (P.Plot_Text_Rotated) P.Plot_Text_Rotated(refY / 100.0 - 0.001, refZ / 100.0 + 0.003, "M");
    }

    // 10 cm grid at a fixed scale (a grid too fine to draw is left out).
    if (scaleMode == 1 && ey > 0.0 && ez > 0.0 && denominator > 0) {
        const double ny = std::floor(2.0 * ey / 0.1 + 1e-9), nz = std::floor(2.0 * ez / 0.1 + 1e-9);
        if (ny + nz <= 100000.0) {
            slot_colour(SLOT_DAMAGED);
            if (P.Plot_Line) {
                for (int32_t k = 0; k <= static_cast<int32_t>(ny); ++k) P.Plot_Line(ya + 0.1 * k, za, ya + 0.1 * k, zb);
                for (int32_t k = 0; k <= static_cast<int32_t>(nz); ++k) P.Plot_Line(ya, za + 0.1 * k, yb, za + 0.1 * k);
            }
            slot_colour(SLOT_TEXT);
        }
        if (P.Plot_Printf_Rotated) P.Plot_Printf_Rotated(x2 - 0.1 / s, y1 - 0.1 / s, 0, 1, "%.0f cm / %.0f cm", 10.0, 10.0);
    }

    if (P.End_Plot_Group) P.End_Plot_Group();
    if (out) out(document, " -1\n");
}

void Plot_Temperaturfeld_Punkte(FILE* document, double width, double height, double textHeight, int32_t count,
                                const TemperatureCell* cells, double refY, double refZ, int32_t markCount,
                                int32_t markSwitch, double markSpacing, int32_t pointCount,
                                const TemperaturPunkt* points)
{
    Plot_Temperaturfeld(document, width, height, textHeight, count, cells, refY, refZ, markCount, markSwitch,
                        markSpacing, pointCount, points, 0, 0, 0);
}

void Plot_Temperaturfeld_Einfach(FILE* document, double width, double height, double textHeight, int32_t count,
                                 const TemperatureCell* cells, double refY, double refZ, int32_t markCount,
                                 int32_t markSwitch, double markSpacing)
{
    Plot_Temperaturfeld(document, width, height, textHeight, count, cells, refY, refZ, markCount, markSwitch,
                        markSpacing, 0, nullptr, 0, 0, 0);
}
