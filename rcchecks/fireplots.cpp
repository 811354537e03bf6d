// Stress-strain and temperature plots of the fire design (see fireplots.h).
//
// Block layout as the document viewer reads it: head and caption, size line,
// the x segments, the axis texts, the range line, then per series a head and
// one line of two y values per x segment.
#include "rcchecks/fireplots.h"

#include <algorithm>
#include <cmath>

#include "section/sectvalues.h"

namespace {

// More steps than this would fill the document with a line nobody can read
// (and the disk with it): such a range is not drawn.
const double MAX_STEPS = 1.0e6;

// Cells of the plotted row: z within this distance of the row ordinate.
const double ROW_TOLERANCE = 0.001;

// The stress-strain line of one law over the plotted strains.
struct StrainLine {
    const Spannungsdehnungslinie* law;
    double preStrain;  // per mille
    double lo, hi;     // valid plotted strains
    double step;

    // Stress in MN/m² at the plotted strain x; a law that yields no finite
    // stress there carries none.
    double stress(double x) const
    {
        double s = 0.0;
        if (!Get_Linie_Spannung(law, preStrain + x, &s) || !std::isfinite(s)) return 0.0;
        return s * 0.001;
    }
    // The stress as written: 0 more than one step outside the valid range.
    double written(double x) const { return x < lo - step || x > hi + step ? 0.0 : stress(x); }
};

bool put(FILE* f, const char* text) { return std::fputs(text, f) >= 0; }

// Head, caption and size lines of a stress-strain plot.
bool strain_head(FILE* f, const char* name, double width, double height, int segments, double from, double to)
{
    return std::fprintf(f, "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie %s\n", name ? name : "") >= 0 &&
           std::fprintf(f, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, width, height, segments, from, to) >= 0;
}

// From the 64 1 line to the head of the series.
bool strain_axes(FILE* f, double smin, double smax)
{
    return std::fprintf(f, "%d %d\n", 64, 1) >= 0 &&
           std::fprintf(f, "0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n min ╠ = %.1lf\n max ╠ = %.1lf\n", smin, smax) >= 0 &&
           std::fprintf(f, "%d %d %lf %lf\n", 61, 1, smin, smax) >= 0 && put(f, "0 0 0\n0\n");
}

}  // namespace

bool Write_Stress_Strain_Plot(FILE* stream, double width, double height, double, const Spannungsdehnungslinie* material,
                              const char* name, double from, double to)
{
    if (!stream || !material) return false;
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(from) || !std::isfinite(to)) return false;

    // Equal or reversed bounds: the frame of the plot without a line.
    if (from >= to)
        return strain_head(stream, name, width, height, -1, from, to) && strain_axes(stream, 0.0, 0.0);

    const double limit = std::fabs(material->values[LV_EPS_U]);
    const double pre = material->values[LV_EPS_V];
    if (!std::isfinite(limit) || !std::isfinite(pre)) return false;
    StrainLine line{material, pre, std::max(-(limit + pre), from), std::min(limit - pre, to), 0.0};
    const double range = line.hi - line.lo;
    line.step = range > 50.0 ? 0.5 : range < 0.1 ? 0.001 : range * 0.01;

    // Samples x_k = from + k step, k = 0 .. K, K the first k whose next
    // sample reaches the upper bound.
    const double estimate = std::ceil((to - from) / line.step);
    if (!(estimate <= MAX_STEPS)) return false;
    int last = std::max(static_cast<int>(estimate) - 1, 0);
    while (last > 0 && from + last * line.step >= to) --last;
    while (from + (last + 1) * line.step < to) ++last;

    double smin = 0.0, smax = 0.0;
    bool any = false;
    for (int k = 0; k <= last; ++k) {
        const double x = from + k * line.step;
        if (x < line.lo || x > line.hi) continue;
        const double s = line.stress(x);
        smin = any ? std::min(smin, s) : s;
        smax = any ? std::max(smax, s) : s;
        any = true;
    }

    bool ok = strain_head(stream, name, width, height, last, from, to);
    for (int k = 0; ok && k < last; ++k) {
        const double x = from + k * line.step;
        ok = std::fprintf(stream, "-1 %lf", x) >= 0 && std::fprintf(stream, " -1 %lf\n", x + line.step) >= 0;
    }
    ok = ok && strain_axes(stream, smin, smax);
    for (int k = 0; ok && k < last; ++k) {
        const double x = from + k * line.step;
        ok = std::fprintf(stream, "%lf", line.written(x)) >= 0 &&
             std::fprintf(stream, " %lf\n", line.written(x + line.step)) >= 0;
    }
    return ok;
}

bool Write_Temperature_Plot(FILE* stream, double width, int, int, int, int, int cellCount,
                            const TemperatureCell* cells, double z0)
{
    if (!stream || !cells || cellCount < 1 || !std::isfinite(width)) return false;

    // Extent of the field along y, and the row: its first cell and the
    // number of its cells.  Rows are stored one after another.
    double ymin = cells[0].y, ymax = cells[0].y;
    int first = -1, inRow = 0;
    bool finite = true;
    for (int i = 0; i < cellCount; ++i) {
        finite = finite && std::isfinite(cells[i].y);
        ymin = std::min(ymin, cells[i].y);
        ymax = std::max(ymax, cells[i].y);
        if (std::fabs(cells[i].z - z0) < ROW_TOLERANCE) {
            if (first < 0) first = i;
            ++inRow;
        }
    }
    if (first < 0) return false;
    const double span = ymax - ymin;
    const int m = inRow - 1;

    // Temperature range of the cells inside the section, and a check that
    // every number of the block is finite before anything is written (a
    // field with a coordinate that is not finite is not drawn at all).
    double tmin = 2000.0, tmax = -2000.0;
    finite = finite && std::isfinite(span);
    for (int i = first; i <= first + m; ++i) {
        const TemperatureCell& c = cells[i];
        if (c.kind != CELL_OUTSIDE) {
            finite = finite && std::isfinite(c.temperature);
            tmin = std::min(tmin, c.temperature);
            tmax = std::max(tmax, c.temperature);
            if (i < first + m) finite = finite && std::isfinite(cells[i + 1].temperature);
        }
    }
    if (!finite) return false;

    bool ok = put(stream, "#SHOWXYPLOT\n0 0 0\n") &&
              std::fprintf(stream, "0 %.2f %.2f 0\n%d 0 %lf\n", 2.5, width, m, span) >= 0;
    for (int i = first; ok && i < first + m; ++i)
        ok = std::fprintf(stream, "-1 %lf", cells[i].y) >= 0 && std::fprintf(stream, " -1 %lf\n", cells[i + 1].y) >= 0;
    ok = ok && std::fprintf(stream, "%d %d\n", 64, 1) >= 0 && put(stream, "0 1 1\n ╬HTemperatur\n in °C\n") &&
         std::fprintf(stream, "%d %d %lf %lf\n", 58, 2, tmin, tmax) >= 0 &&
         std::fprintf(stream, "0 0 2\n Max: %.2f°C\n Min: %.2f°C\n0\n", tmax, tmin) >= 0;
    for (int i = first; ok && i < first + m; ++i) {
        const bool inside = cells[i].kind != CELL_OUTSIDE;
        ok = std::fprintf(stream, "%lf %lf\n", inside ? cells[i].temperature : 0.0,
                          inside ? cells[i + 1].temperature : 0.0) >= 0;
    }
    ok = ok && put(stream, "0 0 0\n0\n");
    for (int i = first; ok && i < first + m; ++i) ok = std::fprintf(stream, "%lf %lf\n", 0.0, 0.0) >= 0;
    return ok;
}
