// Load display of a load case: element-load symbols along the shells, node
// arrows and moment symbols, mirrored at the axis, and the temperature lines
// of the scratch unit.
#include "analysis/loaddraw.h"

#include "analysis/ergalt.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "analysis/lastvk.h"
#include "analysis/qvdst.h"
#include "analysis/xgraf.h"

#include <algorithm>
#include <cmath>

namespace {

// Outline of one load symbol: the first n points in drawing order. LSYMB stretches x to the
// segment for the codes that lie along one, while y stays in picture units.
struct Symbol {
    int n;
    float x[kLoadSymbolPoints], y[kLoadSymbolPoints];
};

// Indexed directly by symbol code, so entry 0 is an empty placeholder.
const Symbol kSymbols[kLoadSymbols + 1] = {
    {0, {}, {}},
    {5, {-1, 1, 1, -1, -1}, {0, 0, 0.5f, 0.5f, 0}},
    {6, {-1, -0.5f, 0, 0.5f, 1, -1}, {0, 0.375f, 0.5f, 0.375f, 0, 0}},
    {4, {-1, 1, 1, -1}, {0, 0, 0.5f, 0}},
    {4, {-1, 1, -1, -1}, {0, 0, 0.5f, 0}},
    {8, {0, 0, 0.1f, -0.1f, 0, 0, 0, 0}, {0, 0, 0.25f, 0.25f, 0, 1, 0, 0}},
    {15,
     {0, 0, -0.0732233f, -0.25f, -0.25f, -0.3535534f, -0.25f, -0.25f, -0.0732233f, 0, -0.0732233f, -0.25f,
      -0.0732233f, 0, 0},
     {0, 0, 0.1767767f, 0.25f, 0.3535534f, 0.25f, 0.15f, 0.25f, 0.1767767f, 0, -0.1767767f, -0.25f, -0.1767767f, 0,
      0}},
    {8, {-1, 0, 0, 0.25f, 0.25f, 0, 0, 1}, {0, 0, 0.25f, 0.25f, -0.25f, -0.25f, 0, 0}},
    {3, {1, -1, 1}, {0, 0, 0.5f}},
    {6, {-1, 1, 1, 1, 1, 1}, {0, 0, 0, 0.5f, 0.5f, 0}},
};

struct Point {
    float x, mz;
};

// Picture point (r, -z) of the node at position p (from 0).
bool node_point(int32_t p, Point &pt)
{
    const SystemTables &t = System_Tables();
    // An empty node table or an unknown position leaves pt untouched, so callers must test the
    // result before using the point.
    if (p < 0 || p >= (int32_t)t.nodes.size()) return false;
    pt = {t.nodes[(size_t)p].x, t.nodes[(size_t)p].mz};
    return true;
}

// Ends of a shell given by its 1-based number. The table holds 1-based node numbers, hence the -1
// for node_point; on failure one or both points may be unset.
bool shell_points(int32_t shell, Point &a, Point &b)
{
    const SystemTables &t = System_Tables();
    if (shell < 1 || shell > (int32_t)t.shells.size()) return false;
    const DisplayShell &s = t.shells[(size_t)shell - 1];
    return node_point(s.start - 1, a) && node_point(s.end - 1, b);
}

void symbol(float x1, float y1, float x2, float y2, int32_t code, float v1, float v2, int32_t fill)
{
    float X[2] = {x1, x2}, Y[2] = {y1, y2}, V[2] = {v1, v2};
    LSYMB(X, Y, code, V, fill);
}

}  // namespace

void QVDST(int32_t &first, int32_t &count)
{
    const int32_t lf = GLOB(14);
    // After Core_Reset the unit is 0, and 22 is used instead.
    const int unit = Core().unit_scratch > 0 ? Core().unit_scratch : 22;
    for (int32_t r = first; r < first + count; ++r) {
        LoadRecord rec;
        const int32_t read = 1;
        LASTIO(r, rec, read);
        if (rec.I2 != lf || rec.I3 == 3) continue;
        Point a, b;
        // Handled before the shell lookup because the symbol stands on the axis and needs neither
        // shell ends nor a mirror image.
        if (rec.I3 == 4) {
            const float level = (float)rec.V1[2];
            symbol(0.0f, 0.0f, 0.0f, level, 4, (float)rec.V1[1], level, 1);
            continue;
        }
        if (!shell_points(rec.I1, a, b)) continue;
        if (rec.I3 == 2) {
            fio::write(unit, "(2I5,' Temperatur        tu',F10.3,' Temp. to ',F10.3)",
                       {Shell_Number(rec.I1), lf, rec.V1[0], rec.V1[1]});
            ++Scratch_Line_Count();
            const float tu = (float)rec.V1[0], to = (float)rec.V1[1];
            symbol(a.x, a.mz, b.x, b.mz, 7, tu, to, 1);
            symbol(-a.x, a.mz, -b.x, b.mz, 7, tu, to, 1);
            continue;
        }
        const float v = (float)rec.V1[0];
        // The symbol lies on the loaded side: from the end node to the start
        // node, or the other way for a negative value.
        const Point &p = v < 0 ? a : b, &q = v < 0 ? b : a;
        symbol(p.x, p.mz, q.x, q.mz, 1, v, 0.0f, 1);
        symbol(-p.x, p.mz, -q.x, q.mz, 1, v, 0.0f, 1);
    }
}

void KLDST(int32_t &first, int32_t &count)
{
    const int32_t lf = GLOB(14);
    for (int32_t r = first; r < first + count; ++r) {
        LoadRecord rec;
        const int32_t read = 1;
        LASTIO(r, rec, read);
        if (rec.I2 != lf) continue;
        Point n;
        // The record holds the renumbered node index, while the display table is searched with
        // what Node_Old returns for it.
        if (!node_point(Node_Old(rec.I1), n)) continue;
        for (float x : {n.x, -n.x}) {
            // The order of the two points selects the arrow's direction in LSYMB: node first gives
            // an upright arrow, origin first a horizontal one.
            if (rec.V1[0] != 0.0) symbol(x, n.mz, 0.0f, 0.0f, 5, (float)rec.V1[0], 0.0f, 0);
            if (rec.V1[1] != 0.0) symbol(0.0f, 0.0f, x, n.mz, 5, (float)rec.V1[1], 0.0f, 0);
            if (rec.V1[2] != 0.0) symbol(x, n.mz, 0.0f, 0.0f, 6, (float)rec.V1[2], 0.0f, 0);
        }
    }
}

// Takes a unit symbol, stretches and adjusts it by code and values, then rotates it, moves it to
// its anchor and passes it to LPOLY.
void LSYMB(float *X, float *Y, int32_t &code, float *V, int32_t &fill)
{
    if (code < 1 || code > kLoadSymbols || code == 2 || code == 8 || code == 9) return;
    // A copy, since the steps below change the points and the table is shared by every call.
    Symbol s = kSymbols[code];
    const double u = (double)X[1] - X[0], c = (double)Y[1] - Y[0];
    const double D = std::sqrt(u * u + c * c);
    double cs = 1.0, sn = 0.0;
    // Arrows and moment symbols belong to a node, so they keep their unit size and need no segment
    // length.
    if (code != 5 && code != 6) {
        // A segment without length (a liquid level of 0) has no direction.
        if (!(D > 0.0)) return;
        cs = u / D;
        sn = c / D;
        // Unit x runs from -1 to 1, so half the length spans the segment: from (0,0) to (0,4), D
        // is 4, x becomes -2 to 2, and around the midpoint y = 2 the ends fall on 0 and 4.
        for (int i = 0; i < s.n; ++i) s.x[i] = (float)(s.x[i] * D / 2.0);
    }
    int32_t window = 2, colour = 8;
    double px = (X[0] + X[1]) / 2.0, py = (Y[0] + Y[1]) / 2.0;
    switch (code) {
    case 1:
        if (V[0] < 0) colour = 6;
        // Mirroring a segment at the axis reverses the side its rotated y points to; negating y
        // makes the left symbol a true mirror image.
        if (px < 0)
            for (int i = 0; i < s.n; ++i) s.y[i] = -s.y[i];
        break;
    case 3:
    case 4:
        // A negative value turns the tip of the triangle to the other side of the segment.
        if (V[0] < 0) s.y[2] = -s.y[2];
        break;
    case 5:
        if (X[0] == 0 && Y[0] == 0 && !(X[1] == 0 && Y[1] == 0)) {
            px = X[1];
            py = Y[1];
            cs = 0.0;
            // Turns the shaft away from the axis: at x = 2 the tail point (0,1) lands at x = 3, at
            // x = -2 on -3. The tip stays on the node, and a negative value changes the colour,
            // not the direction.
            sn = X[1] > 0 ? -1.0 : 1.0;
        } else {
            px = X[0];
            py = Y[0];
        }
        if (V[0] < 0) colour = 6;
        break;
    case 6:
        px = X[0];
        py = Y[0];
        if (X[0] > 0) {
            for (int i = 0; i < s.n; ++i) s.y[i] = -s.y[i];
            // Together with the negated y this half turn amounts to a reflection in x, so the two
            // sides of the axis mirror each other.
            cs = -1.0;
        }
        if (V[0] < 0) colour = 6;
        break;
    case 7: {
        const double m = std::max(std::fabs((double)V[0]), std::fabs((double)V[1]));
        if (m > 0.0) {
            // The larger magnitude gets a width of 0.25: 20 and 40 give 0.125 and 0.25. Set after
            // the stretching, so the widths don't depend on the shell length; the swap keeps each
            // value on its mirrored side.
            double a = V[0] / (4.0 * m), b = V[1] / (4.0 * m);
            if (X[0] > 0) std::swap(a, b);
            s.x[3] = (float)a;
            s.x[4] = (float)b;
        }
        break;
    }
    default:
        break;
    }
    float wx[kLoadSymbolPoints], wy[kLoadSymbolPoints];
    for (int i = 0; i < s.n; ++i) {
        // Rotation by the segment direction, then the shift to the anchor point.
        wx[i] = (float)(cs * s.x[i] - sn * s.y[i] + px);
        wy[i] = (float)(cs * s.y[i] + sn * s.x[i] + py);
    }
    int32_t n = s.n;
    LPOLY(window, colour, n, wx, wy, fill);
}

// Converts each world point to pixels; the first starts the polygon and the rest extend it, so the
// order of the points matters.
void LPOLY(int32_t &window, int32_t &colour, int32_t &n, float *X, float *Y, int32_t &fill)
{
    if (n < 1 || !X || !Y) return;
    for (int32_t i = 0; i < n; ++i) {
        int32_t ix = 0, iy = 0;
        WTOPIX(X[i], Y[i], ix, iy);
        if (i == 0)
            XBGPLY(ix, iy);
        else
            XDFPLY(ix, iy);
    }
    if (fill > 0) XFIPLY(window, colour);
    XDRPLY(window, colour);
}

void LNOP() {}
