// Member diagrams, chart frames and quick curves, value profiles, and the
// reinforcement symbols of the graphics writer.
#include "otools/ooliplot_diagrams.h"

#include "base/numtools.h"
#include "base/trackmem.h"
#include "otools/ooliplot.h"
#include "otools/outtools.h"
#include "otools/planegeo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

PlotState& st() { return Plot_State(); }

// The drawing routines call this before writing, so one NaN or infinity makes them draw nothing
// instead of leaving a partial symbol.
bool finite_all(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool finite_array(int32_t n, const double* v)
{
    // A count of 0 or less returns true without touching v, so callers must check the count
    // themselves.
    for (int32_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool has_text(const char* t) { return t && t[0]; }

// The argument's type picks the record format: command(4, 1) writes "4 1", while command(16, 2.0)
// writes "16 2.000000". A real value therefore needs a decimal point even when it is whole.
void command(int k, int32_t v) { Dad_Printf(st().document, " %d %d\n", k, v); }
void command(int k, double v) { Dad_Printf(st().document, " %d %lf\n", k, v); }
void solid() { Set_Plot_Line_Type(0); }

// Polygon of local copies, drawn only with the fill switch on.
void filled_polygon(std::initializer_list<double> xy)
{
    // The list holds x and y in turn and must have an even length, because the loop steps by two
    // and stops only on meeting the end exactly.
    std::vector<double> x, y;
    for (auto it = xy.begin(); it != xy.end(); it += 2) x.push_back(it[0]), y.push_back(it[1]);
    Plot_Polygon_If_Filled(static_cast<int32_t>(x.size()), x.data(), y.data());
}

// Resizes a tracked block to n doubles (n > 0).
double* resize_doubles(double* block, int32_t n)
{
    // The block may move, so the caller must store the returned pointer in place of the old one.
    return static_cast<double*>(Realloc_Mem(block, n * static_cast<int32_t>(sizeof(double)), 0));
}

// Fixed-point format with the given decimals ("%.2f"), held to 0 .. 15.
void decimal_format(char (&format)[16], int32_t decimals, const char* suffix)
{
    // Decimals 2 with suffix "f" build "%.2f"; the doubled percent sign yields the single one of
    // the finished format.
    std::snprintf(format, sizeof format, "%%.%d%s", std::clamp(decimals, 0, 15), suffix);
}

}  // namespace

// ---- Member diagram -----------------------------------------------------------------

void Init_Member_Diagram(MemberDiagram* d, int32_t n)
{
    // The array pointers are overwritten without being released, so a diagram that already owns
    // arrays must go through Free_Member_Diagram first. A count of 0 or less is stored as given
    // and leaves both pointers null, which Plot_Member_Diagram treats as nothing to draw.
    if (!d) return;
    std::memset(d->name, 0, sizeof d->name);
    d->fill = 11;
    d->ax = d->ay = d->bx = d->by = 0.0;
    d->dashed = 1;
    d->reserved = 2;
    d->n = n;
    d->stations = n > 0 ? static_cast<double*>(Realloc_Mem(nullptr, n * static_cast<int32_t>(sizeof(double)), 1))
                        : nullptr;
    d->values = n > 0 ? static_cast<double*>(Realloc_Mem(nullptr, n * static_cast<int32_t>(sizeof(double)), 1))
                      : nullptr;
    d->scale = 1.0;
    d->offset = 0.3;
    d->decimals = 2;
    d->side = 1;
}

void Copy_Member_Diagram(MemberDiagram* target, const MemberDiagram* source)
{
    // This is a deep copy: the target gets arrays of its own. It must have been initialised
    // before, because its old pointers are resized or released here. Copying a diagram onto itself
    // is stopped early, since resizing would pull the source arrays away.
    if (!target || !source || target == source) return;
    std::memcpy(target->name, source->name, sizeof target->name);
    // The source name may fill the whole field without a terminator, so one is forced.
    target->name[sizeof target->name - 1] = '\0';
    target->fill = source->fill;
    target->ax = source->ax, target->ay = source->ay;
    target->bx = source->bx, target->by = source->by;
    target->dashed = source->dashed;
    target->reserved = source->reserved;
    target->scale = source->scale;
    target->offset = source->offset;
    target->decimals = source->decimals;
    target->side = source->side;
    target->n = source->n;
    if (source->n > 0 && source->stations && source->values) {
        target->stations = resize_doubles(target->stations, source->n);
        target->values = resize_doubles(target->values, source->n);
        std::memcpy(target->stations, source->stations, sizeof(double) * static_cast<size_t>(source->n));
        std::memcpy(target->values, source->values, sizeof(double) * static_cast<size_t>(source->n));
    } else {
        Free_Member_Diagram(target);
        target->n = source->n > 0 ? 0 : source->n;  // a source without arrays has no stations
    }
}

void Free_Member_Diagram(MemberDiagram* d)
{
    // The count n is left as it is, which is why Copy_Member_Diagram sets it again after calling
    // this.
    if (!d) return;
    Free_Mem(reinterpret_cast<void**>(&d->stations));
    Free_Mem(reinterpret_cast<void**>(&d->values));
}

void Plot_Member_Diagram(const MemberDiagram* d)
{
    // The member is turned parallel to the x axis, the values are set off at right angles there,
    // and all points are then turned back. That way the same simple arithmetic serves members of
    // any direction.
    if (!d || d->n <= 0 || !d->stations || !d->values) return;
    const PlotState& p = st();
    const int32_t n = d->n;
    if (!finite_all({d->ax, d->ay, d->bx, d->by, d->scale, d->offset}) || !finite_array(n, d->stations) ||
        !finite_array(n, d->values))
        return;
    const double L = std::hypot(d->bx - d->ax, d->by - d->ay);
    // Members shorter than 0.1 on the drawing are skipped. A scale sy of 0 also ends here, before
    // anything is divided by it.
    if (L * p.sy < 0.1) return;

    // X and Y hold the n curve points, then the member's end at index n and its start at n + 1, so
    // the polygon runs along the curve and back along the member. BX, BY are the feet of the
    // ordinates and LX, LY the label positions.
    std::vector<double> X(n + 2), Y(n + 2), BX(n), BY(n), LX(n), LY(n);
    const double off = d->offset / p.sy, s = d->side ? -1.0 : 1.0;
    X[n + 1] = d->ax, Y[n + 1] = d->ay;
    X[n] = d->bx, Y[n] = d->by;
    const double phi = otools::Line_Angle(d->ax, d->ay, d->bx, d->by);
    // Both ends are turned together by phi. Every later position is measured from the turned
    // start, and the three calls with -phi must cover all arrays to bring them back.
    otools::Transform_Points(&X[n], &Y[n], 2, 0.0, 0.0, phi, 1.0);
    for (int32_t i = 0; i < n; ++i) {
        // Stations beyond the member's length are drawn at its end: with L = 5, station 5.2
        // becomes 5. Negative stations are not held back.
        const double t = std::min(d->stations[i], L), v = d->values[i];
        BX[i] = X[n + 1] + t, BY[i] = Y[n + 1];
        // With side set, s is -1: a value of 20 at scale 0.1 lies 2 below the turned axis, and -20
        // lies 2 above it. For a positive scale and offset the label then moves a further off away
        // from the axis in both cases.
        X[i] = BX[i], Y[i] = BY[i] + d->scale * s * v;
        LX[i] = BX[i], LY[i] = v > 0 ? Y[i] + s * off : Y[i] - s * off;
    }
    otools::Transform_Points(X.data(), Y.data(), n + 2, 0.0, 0.0, -phi, 1.0);
    otools::Transform_Points(BX.data(), BY.data(), n, 0.0, 0.0, -phi, 1.0);
    otools::Transform_Points(LX.data(), LY.data(), n, 0.0, 0.0, -phi, 1.0);

    solid();
    command(4, 1);
    // A negative fill writes no pattern, so the one already in force is used.
    if (d->fill >= 0) Set_Plot_Fill(d->fill);
    Plot_Polygon_If_Filled(n + 2, X.data(), Y.data());
    Plot_Polyline(n + 2, X.data(), Y.data());

    char format[16];
    decimal_format(format, d->decimals, "f");
    const double circle = 0.25 / p.sy;
    double before = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double v = d->values[i];
        // The last station has no successor and reuses the previous difference, so it never counts
        // as a turn itself.
        const double slope = i < n - 1 ? d->values[i + 1] - v : before;
        Plot_Line(BX[i], BY[i], X[i], Y[i]);
        // A turn is a change between falling and not falling. Values 0, 5, 3 give the differences
        // 5, -2, -2, so only the middle station turns. As before starts at 0, a diagram that falls
        // from its first station has a turn there too.
        const bool turn = (before < 0) != (slope < 0);
        if (i == 0 || i == n - 1 || turn) {
            char label[64];
            std::snprintf(label, sizeof label, format, v);
            Plot_Printf(LX[i], LY[i], 4, 4, "%s", label);
        }
        if (turn) {
            // The sign sits in a circle halfway along the ordinate. Pattern 0 can stay set
            // afterwards because the diagram's own polygon has already been drawn.
            const double cx = (BX[i] + X[i]) / 2, cy = (BY[i] + Y[i]) / 2;
            Set_Plot_Fill(0);
            Plot_Filled_Circle(cx, cy, circle);
            command(4, 1);
            Plot_Arc(cx, cy, circle, 0.0, 360.0);
            Plot_Printf(cx, cy, 4, 4, "%c", v >= 0 ? '+' : '-');
        }
        before = slope;
    }

    solid();
    command(4, 3);
    Plot_Line(d->ax, d->ay, d->bx, d->by);
    if (d->dashed) {
        // The dashed line runs parallel to the member, 0.1 drawing units to the negative y side of
        // the turned member. It does not depend on side, so it marks the same edge wherever the
        // values are drawn.
        double ex[2] = {d->ax, d->bx}, ey[2] = {d->ay, d->by};
        otools::Transform_Points(ex, ey, 2, 0.0, 0.0, phi, 1.0);
        ey[0] -= 0.1 / p.sy, ey[1] -= 0.1 / p.sy;
        otools::Transform_Points(ex, ey, 2, 0.0, 0.0, -phi, 1.0);
        command(4, 1);
        Dad_Printf(p.document, " 38 %d %s %d\n", 2, "0.1 0.1", 0);
        Plot_Line(ex[0], ey[0], ex[1], ey[1]);
    }
}

// ---- Chart frame ---------------------------------------------------------------------

ChartFrame* Init_Chart_Frame(ChartFrame* f)
{
    // The frame is returned even when it is null, so the call can be used inside an expression.
    // The steps of -1 mean no ticks, because Open_Chart draws them only for a positive step.
    if (!f) return f;
    f->width = f->height = 5.0;
    f->top = f->right = f->bottom = f->left = 0.5;
    f->x_min = 0.0, f->x_max = 100.0, f->y_min = 0.0, f->y_max = 100.0;
    f->x_mode = 1, f->y_mode = 0;
    f->x_step = f->y_step = -1.0;
    f->grid = 0;
    f->x_caption[0] = f->y_caption[0] = '\0';
    return f;
}

namespace {

// Decimals of the tick labels from the step.
int32_t tick_decimals(double step)
{
    // A step of 0.05 gives 2 decimals, 0.5 gives 1 and 5 gives 0. Rounding the difference keeps a
    // step that is only a rounding error below 0.1 or 1 from getting an extra decimal.
    if (Round_Decimals(step - 0.1, 2) < 0) return 2;
    if (Round_Decimals(step - 1, 1) < 0) return 1;
    return 0;
}

// Tick values k step (k = +-1, +-2, ...) strictly inside (lo, hi), the
// negative side first; at most 10000 a side.
template <class F>
void for_each_tick(double step, double lo, double hi, F tick)
{
    // Each value is k times the step rather than a running sum, so rounding errors do not build
    // up. Step 25 within (-50, 100) gives -25, then 25, 50 and 75; zero and both limits get no
    // tick. The step must be positive.
    const int kMax = 10000;
    for (int k = 1; k <= kMax && -k * step > lo; ++k) tick(-k * step);
    for (int k = 1; k <= kMax && k * step < hi; ++k) tick(k * step);
}

// A caption of at most 99 characters (the field may lack its terminator).
void caption(double x, double y, int32_t v, int32_t h, const char (&text)[100])
{
    Plot_Printf_Rotated(x, y, v, h, "%.99s", text);
}

}  // namespace

// Returns 0 when the chart is open and 1 when it was refused. The chart flag in the shared state
// carries the same result to Close_Chart and Plot_Quick_Curve.
int32_t Open_Chart(FILE* stream, const ChartFrame* f)
{
    PlotState& p = st();
    p.chart = 1;
    // The scale is what the margins leave, divided by the value range: the default frame gives (5
    // - 0.5 - 0.5) / 100 = 0.04. A range of 0 yields an infinity or NaN here and is turned down by
    // the check that follows.
    const double kx = f ? (f->width - f->left - f->right) / (f->x_max - f->x_min) : 0.0;
    const double ky = f ? (f->height - f->top - f->bottom) / (f->y_max - f->y_min) : 0.0;
    if (!f || Round_Decimals(f->x_max - f->x_min, 3) <= 0 || Round_Decimals(f->y_max - f->y_min, 3) <= 0 ||
        !finite_all({kx, ky, f->left, f->right, f->top, f->bottom, f->x_step, f->y_step}) || kx <= 0 || ky <= 0) {
        p.chart = 0;
        return 1;
    }
    double x1, x2, y1, y2;
    // Margins are drawing lengths, so they are divided by the scale to become chart values: 0.5 /
    // 0.04 = 12.5 puts the default edges at -12.5 and 112.5. Other x modes exchange the edges, so
    // x runs the opposite way.
    if (f->x_mode == 1)
        x1 = f->x_min - f->left / kx, x2 = f->x_max + f->right / kx;
    else
        x1 = f->x_max + f->left / kx, x2 = f->x_min - f->right / kx;
    if (f->y_mode == 0)
        y1 = f->y_min - f->bottom / ky, y2 = f->y_max + f->top / ky;
    else
        y1 = f->y_max + f->bottom / ky, y2 = f->y_min - f->top / ky;
    Open_Plot_Graphic_Ex(stream, x1, y1, x2, y2, kx, ky, 0.0, nullptr);
    // These are 0.1 drawing units in chart values. Ticks, arrow heads and label distances are
    // built from them and so keep their size at any scale.
    const double ux = 0.1 / kx, uy = 0.1 / ky;
    const bool dashed_grid = f->grid != 0;

    command(13, 0.25);
    command(16, 2.0);
    solid();
    // x axis with its head and caption.
    Plot_Line(f->x_min, 0, f->x_max, 0);
    // The head is a triangle reaching two units past x_max. It appears only while the fill switch
    // is on. The axis itself lies at y = 0, not at the lower edge of the range.
    filled_polygon({f->x_max + 2 * ux, 0, f->x_max, -uy, f->x_max, uy});
    caption(f->x_max + 3 * ux, 0, 4, f->x_mode == 3 ? 1 : 3, f->x_caption);
    char format[16];
    if (f->x_step > 0) {
        decimal_format(format, tick_decimals(f->x_step), "f");
        command(13, 0.2);
        for_each_tick(f->x_step, f->x_min, f->x_max, [&](double t) {
            if (t < 0) {
                if (f->y_mode != 0)
                    Plot_Printf_Rotated(t, 1.5 * uy, 0, 4, format, t);
                else
                    Plot_Printf_Rotated(t, -2 * uy, 2, 4, format, t);
            } else {
                if (f->y_mode != 0)
                    Plot_Printf_Rotated(t, -1.5 * uy, 2, 4, format, t);
                else
                    Plot_Printf_Rotated(t, -2 * uy, 0, 4, format, t);
            }
            // The grid line of the previous tick leaves its dashes and its own setting of record 4
            // in force, so both are set again before the tick mark.
            command(4, 2);
            solid();
            Plot_Line(t, -uy, t, uy);
            if (dashed_grid) {
                command(4, 1);
                Dad_Printf(p.document, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
                Plot_Line(t, f->y_min, t, f->y_max);
            }
        });
    }
    // y axis with its head and caption.
    command(4, 2);
    command(13, 0.25);
    solid();
    Plot_Line(0, f->y_min, 0, f->y_max);
    filled_polygon({0, f->y_max + 2 * uy, -ux, f->y_max, ux, f->y_max});
    caption(0, f->y_max + 2.5 * uy, f->y_mode == 2 ? 0 : 2, 4, f->y_caption);
    if (f->y_step > 0) {
        decimal_format(format, tick_decimals(f->y_step), "f");
        command(13, 0.2);
        for_each_tick(f->y_step, f->y_min, f->y_max, [&](double t) {
            // In the other x modes x runs the opposite way, so the offset changes sign to keep the
            // labels on the same side of the drawing.
            if (f->x_mode == 1)
                Plot_Printf_Rotated(-1.5 * ux, t, 4, 1, format, t);
            else
                Plot_Printf_Rotated(1.5 * ux, t, 4, 3, format, t);
            command(4, 2);
            solid();
            Plot_Line(-ux, t, ux, t);
            if (dashed_grid) {
                command(4, 1);
                Dad_Printf(p.document, " 38 %d %s %d\n", 2, "0.03 0.05", 0);
                Plot_Line(f->x_min, t, f->x_max, t);
            }
        });
    }
    return 0;
}

void Close_Chart()
{
    // The end record is written only if Open_Chart succeeded, so callers may call this after a
    // refused chart too. The flag is not cleared here, so call it once per chart.
    if (st().chart) Dad_Printf(st().document, " -1\n");
}

void Plot_Quick_Curve(FILE* stream, int32_t n, const double* xs, const double* ys, int32_t x_mode, int32_t y_down,
                      double width, double height)
{
    // The chart flag must still be set from a successful Open_Chart. The curve is nevertheless a
    // complete graphic of its own, with its own header and end record on the given stream.
    PlotState& p = st();
    if (!p.chart || n < 1 || !xs || !ys || !finite_array(n, xs) || !finite_array(n, ys) ||
        !finite_all({width, height}))
        return;
    // The range is widened to include 0, because both axes are drawn through the origin. Values of
    // x from 2 to 8 give 0 to 8, and a width of 10 then gives the scale 1.25.
    const double xl = std::min(0.0, xs[Index_Of_Extreme(n, xs, 0)]);
    const double xh = std::max(0.0, xs[Index_Of_Extreme(n, xs, 1)]);
    const double yl = std::min(0.0, ys[Index_Of_Extreme(n, ys, 0)]);
    const double yh = std::max(0.0, ys[Index_Of_Extreme(n, ys, 1)]);
    const double sx = width / (xh - xl), sy = height / (yh - yl);
    // A curve without extent in x or y has no scale.
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0.0 || sy == 0.0) return;
    // The shared plotting state is set up directly, and this must come before the first line so
    // that it uses the new stream and scales. The former values are not put back.
    p.sx = sx, p.sy = sy;
    p.document = stream;
    p.alternation_toggle = 0;
    p.text_angle = 0.0, p.phi = 0.0;
    p.orientation = 1.0;
    p.smaller_scale = std::min(sx, sy), p.larger_scale = std::max(sx, sy);
    Dad_Printf(stream, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Dad_Printf(stream, "%d\n", -1);
    // The edges are in drawing units with a margin of 1: x from 0 to 8 at scale 1.25 gives -1 and
    // 11. The modes only exchange the order in which the edges are written.
    const double a = xl * sx - 1, b = xh * sx + 1, c = yl * sy - 1, e = yh * sy + 1;
    Dad_Printf(stream, "%lf %lf %lf %lf\n", x_mode == 1 ? a : b, x_mode == 1 ? b : a, y_down == 0 ? c : e,
               y_down == 0 ? e : c);
    Plot_Line(xl, 0, xh, 0);
    Plot_Line(0, yl, 0, yh);
    // A single point passes the checks if it has extent from the origin, and then only the axes
    // appear.
    for (int32_t i = 0; i + 1 < n; ++i) Plot_Line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    Dad_Printf(stream, " -1\n");
}

// ---- Value profiles ------------------------------------------------------------------------

namespace {

// The profile drawing of both routines; positions null: n positions evenly
// over the box.
int32_t value_profile(double x1, double y1, double x2, double y2, const double* positions, double p0, double p1,
                      const double* values, int32_t n, const char* caption1, const char* caption2, double s)
{
    const bool even = positions == nullptr;
    if (!values || !finite_all({x1, y1, x2, y2, s, p0, p1})) return 0;
    if (!even && n < 1) return 0;
    // Only counts up to 100 are examined, because larger ones are refused further down anyway and
    // need not be read.
    if (n >= 1 && n <= 100 && (!finite_array(n, values) || (!even && !finite_array(n, positions)))) return 0;
    double pmin = p0, pmax = p1;
    if (!even && n >= 1) {
        pmin = positions[Index_Of_Extreme(n, positions, 0)];
        pmax = positions[Index_Of_Extreme(n, positions, 1)];
    }
    if (pmax - pmin < 0.1) return 0;
    // The second caption stands below the profile, so the lower edge moves up to make room before
    // the height is checked.
    if (has_text(caption2)) y1 += 1.3 * s;
    const double W = (x2 + 0.04) - (x1 + s), H = y2 - y1;
    if (W < 0.1 || H < 0.1 || n < 2 || n > 100) return 0;

    PlotState& p = st();
    // Every refusal comes before this line, so a group that is begun is also ended. The return
    // value 1 means that the profile was drawn.
    Begin_Plot_Group();
    std::vector<double> X(n + 2), Y(n + 2);
    auto position_y = [&](int32_t i) {
        // In the even case p0 and p1 cancel out: with H = 8 and n = 5 the points lie 2 apart.
        return even ? y1 + i * (H / (p1 - p0)) * ((p1 - p0) / (n - 1)) : positions[i] * (H / (pmax - pmin)) + y1;
    };

    double vmin = values[Index_Of_Extreme(n, values, 0)], vmax = values[Index_Of_Extreme(n, values, 1)];
    double r = vmax - vmin, kv, span;
    // A constant 5 becomes the range 0 to 5 and a constant -3 the range -3 to 0. If all values are
    // 0, r stays 0 and neither area nor ticks are drawn.
    if (r > -1e-5 && r < 1e-5) {
        // Constant values: the range runs from the zero line to the value.
        if (vmax <= 0 && vmin < 0)
            r = -vmin, vmax = 0;
        else if (vmax > 0)
            vmin = 0, r = vmax;
    }
    if (r >= 1e-5)
        kv = W / r, span = r * kv;
    else
        kv = 1, span = r;
    // These choose where the zero line goes: at the right edge for values without a positive one,
    // inside the box for both signs, otherwise at the left edge. With vmin = -2, vmax = 6 and W =
    // 4, kv is 0.5 and zero lies 1 to the right of x0.
    const bool negative = vmin < 0 && vmax <= 0, mixed = vmin < 0 && vmax > 0;

    Set_Plot_Fill(11);
    // x0 + W is just x2, so the largest value ends at the right edge of the box.
    const double x0 = x1 + s - 0.04;
    command(6, 0.015);
    for (int32_t i = 0; i < n; ++i) X[i + 1] = x0 + (values[i] - vmin) * kv, Y[i + 1] = position_y(i);
    const bool all_zero = vmin == 0 && vmax == 0;
    const double z = negative || all_zero ? x2 : mixed ? x0 - kv * vmin : x0;
    // The first and last points are carried straight across to the base line to close the area;
    // the values themselves occupy indexes 1 to n.
    X[0] = z, Y[0] = Y[1];
    X[n + 1] = z, Y[n + 1] = Y[n];
    double xmin, ymin, xmax, ymax;
    otools::Bounding_Box(n + 2, X.data(), Y.data(), &xmin, &ymin, &xmax, &ymax);
    if (r > 1e-5) {
        Plot_Polygon_If_Filled(n + 2, X.data(), Y.data());
        Plot_Polyline(n + 2, X.data(), Y.data());
    }

    command(6, 0.04);
    // With given positions, the extent of the drawn points rather than the box decides where axes,
    // ticks and captions go.
    const double top = even ? y2 : ymax;
    if (even) {
        const double bx = negative ? x2 : mixed ? x0 - kv * vmin : x0;
        Plot_Line(bx, y1, bx, y2);
        Plot_Line(x0, y2, x0 + span, y2);
    } else {
        if (negative)
            Plot_Line(xmax, ymin, xmax, ymax);
        else if (mixed)
            Plot_Line(xmin - kv * vmin, ymin, x0 - kv * vmin, ymax);
        else
            Plot_Line(xmin, ymin, xmin, ymax);
        Plot_Line(xmin, ymax, xmin + span, ymax);
    }
    command(6, 0.01);

    double step = 0;
    char format[16] = "%.0lf";
    if (r > 2e-7) {
        // The tick step is half the range cut to one leading digit, so that few labels are needed.
        // Below 2, r = 0.05 gives h = 0.025, m = 2 and t = 2.5, hence a step of 0.02 and two
        // decimals.
        double h = 0.5 * r, t = h;
        if (r < 2) {
            int32_t m = 0;
            for (;;) {
                ++m;
                t = 10 * h;
                if (m > 999 || h >= 0.1) break;
                h = t;
            }
            // The added 0.0001 keeps a digit that rounding left just under a whole number, such as
            // 2.99999, from being cut to the one below.
            step = std::pow(10.0, -m) * std::trunc(t + 0.0001);
            decimal_format(format, m, "lf");
        } else if (r > 20) {
            // Here m goes negative and counts powers of ten: r = 300 gives h = 150, then 15, and
            // ends with m = -2 and t = 1.5, so the step is 100.
            int32_t m = 0;
            for (;;) {
                --m;
                t = 0.1 * h;
                if (m < -9999 || h <= 100) break;
                h = t;
            }
            step = std::pow(10.0, -m) * std::trunc(t + 0.0001);
        } else {
            // Ranges from 2 to 20 use the whole part of half the range: r = 7 gives a step of 3.
            step = std::trunc(h + 0.0001);
        }
        p.text_angle = 0.0;
        command(8, 6);
        command(13, 0.8 * s);
    }

    const double label_y = top + 0.06 + 0.4 * s + 0.02;
    // The label uses the format by reference, so the step and its decimals must be settled before
    // the first call.
    auto tick = [&](double v, double xv) {
        char label[64];
        std::snprintf(label, sizeof label, format, v);
        Plot_Line(xv, top - 0.06, xv, top + 0.06);
        Plot_Text_Rotated(xv, label_y, label);
    };
    const double zero = xmin - kv * vmin;
    if (r > 1e-5 && step > 0) {
        const int kMax = 10000;
        if (negative) {
            for (int k = 1; k <= kMax && -k * step >= vmin; ++k) tick(-k * step, (xmax - kv * vmax) - k * step * kv);
        } else if (mixed) {
            // Zero has its own label because the loops start at k = 1. With vmin = -2 and vmax = 6
            // the step is 4, so only 0 and 4 are labelled.
            Plot_Text_Rotated(zero, label_y, "0");
            for (int k = 1; k <= kMax && -k * step >= vmin; ++k) tick(-k * step, zero - k * step * kv);
            for (int k = 1; k <= kMax && k * step <= vmax; ++k) tick(k * step, zero + k * step * kv);
        } else if (vmax >= step) {
            // Values at or below vmin are passed over, as the profile starts there: from 3 to 9
            // the step is 3 and the ticks are 6 and 9.
            for (int k = 1; k <= kMax && k * step <= vmax; ++k)
                if (k * step > vmin) tick(k * step, xmin + (k * step - vmin) * kv);
        }
    }

    command(7, 7);
    Dad_Printf(p.document, " 20  %d\n", 0);
    Dad_Printf(p.document, " 23 %d %d\n", 1, 0);
    if (!even) command(13, s);
    // The first caption stands beside the base line, outside the area: to the right when that line
    // is on the right, otherwise to the left.
    const double caption_x =
        negative ? xmax + 0.04 + 0.8 * s : (mixed ? zero : xmin) - 0.04 - 0.8 * s;
    if (even) {
        Plot_Text_Centred_Vertical(caption_x, (y1 + y2) / 2, caption1);
    } else {
        p.text_angle = kPi / 2 * p.orientation;
        Plot_Text_Rotated(caption_x, (ymin + ymax) / 2, caption1);
    }
    // The angle belongs to the shared state, so it is put back to 0 for the second caption and for
    // later text.
    p.text_angle = 0.0;
    if (has_text(caption2)) {
        if (even)
            Plot_Text_Centred((x0 + x2) / 2, y1 - 0.95 * s, caption2);
        else
            Plot_Text_Rotated((xmin + xmax) / 2, ymin - 0.95 * s, caption2);
    }
    End_Plot_Group();
    return 1;
}

}  // namespace

int32_t Plot_Value_Profile(double x1, double y1, double x2, double y2, const double* positions, const double* values,
                           int32_t n, const char* caption1, const char* caption2, double s)
{
    // A null here would make value_profile space the points evenly, so it is refused. The two
    // zeros are placeholders that the extremes of the positions replace.
    if (!positions) return 0;
    return value_profile(x1, y1, x2, y2, positions, 0.0, 0.0, values, n, caption1, caption2, s);
}

int32_t Plot_Value_Profile_Even(double x1, double y1, double x2, double y2, double p0, double p1,
                                const double* values, int32_t n, const char* caption1, const char* caption2,
                                double s)
{
    return value_profile(x1, y1, x2, y2, nullptr, p0, p1, values, n, caption1, caption2, s);
}

// ---- Reinforcement symbols --------------------------------------------------------------------

int32_t Bar_Range_Diameter(int32_t index)
{
    // The argument is a table index, not a size: index 4 gives 16. The last two entries and
    // indexes outside the table give 0.
    static const int32_t kDiameters[12] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28, 0, 0};
    return index >= 0 && index < 12 ? kDiameters[index] : 0;
}

void Plot_Bar_Range_Label(double x1, double y1, double x2, double y2, double s, int32_t grade, int32_t diameter,
                          double spacing, double area, double c, double v, int32_t number)
{
    static const char kGrades[3][14] = {"BSt 220/340", "BSt 420S", "BSt 500S"};
    if (!finite_all({x1, y1, x2, y2, s, spacing, area, c, v})) return;
    // Segments shorter than 5 get no label. The limit is a hair under 25, so that a length of 5
    // spoilt by rounding still passes.
    if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) < 24.999999999999996) return;
    const PlotState& p = st();
    Begin_Plot_Group();
    command(4, 1);
    solid();
    const double theta = otools::Line_Angle(x1, y1, x2, y2), cs = std::cos(theta), sn = std::sin(theta);
    // The line is extended by s at both ends. Lengths given in s are drawing lengths, so each
    // component is divided by the scale of its own axis.
    const double ex = s * cs / p.sx, ey = s * sn / p.sy;
    Plot_Line(x1 - ex, y1 - ey, x2 + ex, y2 + ey);
    // At each end a stroke crosses the line at right angles, 6 s to one side and 4.4 s to the
    // other.
    for (auto [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}})
        Plot_Line(px - 6 * s * sn / p.sx, py + 6 * s * cs / p.sy, px + 4.4 * s * sn / p.sx, py - 4.4 * s * cs / p.sy);
    // The short slashes through the ends stand at 45 degrees to the line and reach about 0.85 s
    // each way.
    const double tx = 1.5 * 0.5656854249492381 * s * std::cos(theta + kPi / 4) / p.sx;
    const double ty = 1.5 * 0.5656854249492381 * s * std::sin(theta + kPi / 4) / p.sy;
    Plot_Line(x1 - tx, y1 - ty, x1 + tx, y1 + ty);
    Plot_Line(x2 - tx, y2 - ty, x2 + tx, y2 + ty);

    Set_Plot_Text_Angle(theta);
    command(13, 2.1 * s);
    command(8, 6);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // k is the distance in s from the middle of the line, at right angles to it. The texts use 4.8
    // and 1.6 on one side and -1.6 and -4 on the other.
    auto qx = [&](double k) { return mx - k * s * sn / p.sy; };
    auto qy = [&](double k) { return my + k * s * cs / p.sy; };
    char text[128];
    std::snprintf(text, sizeof text, "%5.2f cm\xFD", area);
    Plot_Text_Rotated(qx(1.6), qy(1.6), text);
    std::snprintf(text, sizeof text, "   %d/%4.1f", Bar_Range_Diameter(diameter), spacing);
    // This record takes drawing units, so the plot coordinates are multiplied by the scales.
    Dad_Printf(p.document, " 27 %.1f %.1f %%FONT%%\\%s\n", (qx(4.8) - 8.48 * s / p.sx) * p.sx,
               (qy(4.8) + 1.3 * s / p.sy) * p.sy, "DURCHM.OCM");
    Plot_Text_Rotated(qx(4.8), qy(4.8), text);
    // c is multiplied by 100 for display: 0.05 prints as "C=5cm".
    std::snprintf(text, sizeof text, "C=%.0fcm V=%.0f", c * 100, v);
    command(13, 1.8 * s);
    Plot_Text_Rotated(qx(-1.6), qy(-1.6), text);
    // A grade outside the table has no name.
    const char* name = grade >= 0 && grade < 3 ? kGrades[grade] : "";
    // The number is appended only when it is positive; 0 or less prints the grade alone.
    if (number > 0)
        std::snprintf(text, sizeof text, "%s Nr. %i", name, number);
    else
        std::snprintf(text, sizeof text, "%s", name);
    Plot_Text_Rotated(qx(-4), qy(-4), text);
    End_Plot_Group();
}

namespace {

// Without an open plan this does nothing, so the symbol routines can call it for every part.
void plan_attributes(int32_t line_type, int32_t pen, int32_t filling)
{
    if (!Plan_Open()) return;
    Set_PixView_Line_Type(line_type);
    Set_PixView_Pen(pen);
    Set_PixView_Filling(filling);
}

// End plate with a layered pad, left (type 0) or right (type 1) of x.
void end_plate(bool right, double s, double x, double y)
{
    const bool m2 = st().mirror_mode == 2;
    const double h = s / 2, g = right ? 1.0 : -1.0;
    // g turns the same distances to the left or right of x. Sorting the two x values keeps the
    // corner order the same for both plates.
    auto band = [&](double yl, double yu) {
        const double a = x + g * 4, b = x + g * (4 + h);
        filled_polygon({std::min(a, b), yl, std::max(a, b), yl, std::max(a, b), yu, std::min(a, b), yu});
    };
    Set_Plot_Fill(1);
    plan_attributes(0, 1, 4);
    if (right)
        filled_polygon({x, y - h - 4, x + 4, y - h - 4, x + 4, y + h + 4, x, y + h + 4});
    else
        filled_polygon({x, y - h - 4, x - 4, y - h - 4, x - 4, y + h + 4, x, y + h + 4});
    // In mirror mode 2 the patterns of the lower and upper bands change places, together with
    // their plan fillings. With s = 8 the bands run from -4 to -2, -2 to 2 and 2 to 4 around y.
    Set_Plot_Fill(m2 ? 1 : 19);
    plan_attributes(0, 1, m2 ? 4 : 1);
    band(y - h, y - s / 4);
    Set_Plot_Fill(11);
    plan_attributes(0, 1, 3);
    band(y - s / 4, y + s / 4);
    Set_Plot_Fill(m2 ? 19 : 1);
    plan_attributes(0, 1, m2 ? 1 : 4);
    band(y + s / 4, y + h);
    // Only the right plate carries a further block, 5 long and 0.16 s narrower than the pad at top
    // and bottom.
    if (right) {
        Set_Plot_Fill(20);
        plan_attributes(0, 1, 3);
        filled_polygon({x + 4 + h, y - h + 0.16 * s, x + 9 + h, y - h + 0.16 * s, x + 9 + h, y + h - 0.16 * s,
                        x + 4 + h, y + h - 0.16 * s});
    }
    command(6, 0.015);
    Dad_Printf(st().document, " 38 %d %s %d\n", 4, "0.28 0.05 0.04 0.05", 0);
    Set_PixView_Line_Type(2);
    if (right)
        Plot_Line(x + 4 - s, y, x + 4 + 1.5 * s, y);
    else
        Plot_Line(x - 4 - 1.5 * s, y, x - 4 + s, y);
}

void bar_section(bool marked, double s, double x, double y)
{
    Set_Plot_Fill(43);
    plan_attributes(0, 1, 3);
    // The six corners lie s / 2 from the centre, 0.433 being half the cosine of 30 degrees. The
    // marked form adds a second hexagon of half that size inside.
    filled_polygon({x + 0.433 * s, y - 0.25 * s, x, y - 0.5 * s, x - 0.433 * s, y - 0.25 * s, x - 0.433 * s,
                    y + 0.25 * s, x, y + 0.5 * s, x + 0.433 * s, y + 0.25 * s});
    if (marked) {
        Set_Plot_Fill(1);
        plan_attributes(0, 1, 4);
        filled_polygon({x + 0.216 * s, y - 0.125 * s, x, y - 0.25 * s, x - 0.216 * s, y - 0.125 * s,
                        x - 0.216 * s, y + 0.125 * s, x, y + 0.25 * s, x + 0.216 * s, y + 0.125 * s});
    }
    command(6, 0.015);
    solid();
    // The cross reaches 0.8 s from the centre, past the hexagon's 0.5 s, so it shows on every
    // side.
    Plot_Line(x - 0.8 * s, y, x + 0.8 * s, y);
    Plot_Line(x, y - 0.8 * s, x, y + 0.8 * s);
}

}  // namespace

// The first parameter is unnamed and has no effect. Types 0 and 1 draw the end plates, 2 and 3 the
// hexagonal section, 4 and 5 the bar seen from the side, 6 and 7 the circle with a cross. Other
// types write a group without a shape.
void Plot_Bar_Symbol(int32_t, int32_t type, double s, double x, double y, double e)
{
    if (!finite_all({s, x, y, e})) return;
    // In mirror mode 2 the slanted strokes of types 4 and 6 are turned over in y; the remaining
    // strokes of these types are symmetrical about y and need no sign.
    const double sigma = st().mirror_mode == 2 ? -1.0 : 1.0;
    Begin_Plot_Group();
    command(6, 0.02);
    switch (type) {
    case 0:
    case 1:
        end_plate(type == 1, s, x, y);
        break;
    case 2:
    case 3:
        bar_section(type == 3, s, x, y);
        break;
    case 4:
    case 5: {
        command(6, 0.035);
        solid();
        Set_PixView_Pen(3);
        Set_PixView_Line_Type(0);
        // The bar runs from s / 2 before x to s / 2 past x + e, with a cross stroke s / 4 inside
        // each end. Type 4 adds a slanted hook at the far end, type 5 does not.
        const double E = x + e + 0.5 * s;
        Plot_Line(x - 0.5 * s, y, E, y);
        Plot_Line(x - 0.25 * s, y - 0.25 * s, x - 0.25 * s, y + 0.25 * s);
        Plot_Line(E - 0.25 * s, y - 0.25 * s, E - 0.25 * s, y + 0.25 * s);
        if (type == 4) {
            Plot_Line(E - 0.25 * s, y + 0.25 * sigma * s, E, y + 0.5 * sigma * s);
            Plot_Line(E, y + 0.5 * sigma * s, E + 0.12 * s, y + 0.38 * sigma * s);
        }
        break;
    }
    case 6:
    case 7: {
        command(6, 0.035);
        solid();
        Set_PixView_Pen(3);
        Set_PixView_Line_Type(0);
        Plot_Line(x, y - 0.6 * s, x, y + 0.6 * s);
        Plot_Line(x - 0.6 * s, y, x + 0.6 * s, y);
        Set_Plot_Fill(64);
        Set_PixView_Filling(0);
        Plot_Filled_Circle(x, y, 0.2 * s);
        if (type == 6) {
            // Equal steps in x and y give a stroke at 45 degrees, ended by a short barb. Only type
            // 6 has it.
            const double a = 0.426 * s;
            Plot_Line(x, y, x + a, y + sigma * a);
            Plot_Line(x + a, y + sigma * a, x + a + 0.12 * s, y + sigma * (a - 0.18 * s));
        }
        break;
    }
    default:
        break;
    }
    End_Plot_Group();
}

void Plot_Hatched_Strip(double x1, double y1, double x2, double y2, double d, int32_t side)
{
    // A strip without width is refused: its strokes would have no length and the row would not
    // advance.
    if (!finite_all({x1, y1, x2, y2, d}) || std::fabs(d) < 1e-9) return;
    PlotState& p = st();
    const double theta = otools::Line_Angle(x1, y1, x2, y2), sn = std::sin(theta), cs = std::cos(theta);
    // A stroke at 45 degrees across a width of d is d times the root of 2 long. The factor 1.41 is
    // slightly smaller, so the end stays just inside the strip.
    const double r = 1.41 * d;
    // Side 0 lies where side 1 does, mirrored across the segment: its strokes
    // are those of side 1 mirrored, so that they lie inside the strip too.
    const bool mirrored = side == 0;
    double ox = 0, oy = 0, kx = 0, ky = 0;
    // (ox, oy) leads from the segment to the strip's far edge and (kx, ky) along one stroke. For a
    // horizontal segment with theta = 0, side 1 gives the offset (0, d) and a stroke of about (-d,
    // d), side 2 the offset (0, -d) and a stroke of about (d, d). Any other side leaves both at
    // zero.
    switch (side) {
    case 0:
    case 1:
        ox = d * sn, oy = d * cs;
        kx = r * std::sin(theta - kPi / 4), ky = r * std::cos(theta - kPi / 4);
        break;
    case 2:
        ox = d * sn, oy = -d * cs;
        kx = r * std::sin(theta + kPi / 4), ky = r * std::cos(theta + kPi / 4);
        break;
    case 3:
        ox = -d * sn, oy = d * cs;
        kx = r * std::sin(theta - kPi / 4), ky = r * std::cos(theta - kPi / 4);
        break;
    default:
        break;
    }

    Begin_Plot_Group();
    command(6, 0.0);
    Dad_Printf(p.document, " 38 %d %s %d\n", 2, "0.01 0.55", 0);
    Set_Plot_Fill(45);

    // Corners: c0 and c1 are the segment's ends, the one of smaller x first
    // (equal x: the smaller y, in plan mirror mode 2 the larger y).
    const bool m2 = p.mirror_mode == 2;
    const bool first_is_p1 = x1 < x2 || (x1 == x2 && (m2 ? y1 >= y2 : y1 <= y2));
    double c0x = first_is_p1 ? x1 : x2, c0y = first_is_p1 ? y1 : y2;
    double c1x = first_is_p1 ? x2 : x1, c1y = first_is_p1 ? y2 : y1;
    // Side 1's strip, mirrored afterwards for side 0.
    double c2x = c1x + ox, c2y = c1y + oy, c3x = c0x + ox, c3y = c0y + oy;

    // The strokes are worked out one by one for the plan only; the document gets the strip as a
    // polygon with a fill pattern.
    if (Plan_Open()) {
        Set_PixView_Line_Type(0);
        Set_PixView_Pen(0);
        // Plan coordinates: not rotated, y mirrored in mode 2.
        const double p0y = Plan_Y(c0y), p1y = Plan_Y(c1y), p2y = Plan_Y(c2y);
        const double xl = std::min(c0x, c2x), xh = std::max(c0x, c2x);
        const double yl = std::min(p0y, p2y), yh = std::max(p0y, p2y);
        // Starts lie |d| apart along the segment. The absolute values make both steps run upwards
        // from the smallest corner, whatever the direction of the segment or the sign of d.
        const double ax = std::fabs(d * cs), ay = std::fabs(d * sn);
        // Mirror line through the ends in plan coordinates.
        const double lx = c1x - c0x, ly = p1y - p0y, ll = lx * lx + ly * ly;
        auto mirror = [&](double* x, double* y) {
            if (ll == 0) return;
            // t locates the foot of the perpendicular on the line, and the point moves as far
            // again beyond it. For a line from (0, 0) to (10, 0), the point (3, 2) has t = 0.3 and
            // becomes (3, -2). A segment of length 0 has no direction, so the point stays put.
            const double t = ((*x - c0x) * lx + (*y - p0y) * ly) / ll;
            const double fx = c0x + t * lx, fy = p0y + t * ly;
            *x = 2 * fx - *x, *y = 2 * fy - *y;
        };
        // The start points run along the strip's edge; the end test takes a
        // hair's breadth of slack, so that the cosine of a right angle
        // (6e-17, not 0) does not end the row after its first stroke.
        const double slack = 1e-9 * std::fabs(d);
        double sx = xl, sy = yl;
        for (int k = 0; k < 100000 && sx <= c1x + slack && sy <= p1y + slack; ++k, sx += ax, sy += ay) {
            double ex = sx + kx, ey = sy + ky;
            // A stroke that would leave the strip's box is dropped, not shortened, and the row
            // goes on with the next start. The test uses side 1's strip, so the mirroring for side
            // 0 has to come after it.
            if (!(ex < xh && ey < yh)) continue;
            double bx = sx, by = sy;
            if (mirrored) mirror(&bx, &by), mirror(&ex, &ey);
            Write_Plan_Line(bx, by, ex, ey);
        }
    }
    if (mirrored) {
        // This must wait until the strokes are done, because they are laid out in side 1's strip
        // even for side 0.
        c2x = c1x - ox, c2y = c1y - oy, c3x = c0x - ox, c3y = c0y - oy;
    }
    // The plan already holds the strip as single strokes, so its pointer is taken out while the
    // polygon is drawn. It must be put back before returning, or later symbols would miss the
    // plan.
    FILE* plan = p.plan;
    p.plan = nullptr;
    double qx[4] = {c0x, c1x, c2x, c3x}, qy[4] = {c0y, c1y, c2y, c3y};
    Plot_Polygon_If_Filled(4, qx, qy);
    p.plan = plan;
    End_Plot_Group();
}
