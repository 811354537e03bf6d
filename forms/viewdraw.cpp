// View drawing routines: the view transform and the lines, fills, circles,
// arcs, polygons, discs and dimensions added to the current field area.
#include "forms/viewdraw.h"

#include "forms/fieldlabels.h"
#include "forms/scrollarea.h"
#include "otools/planegeo.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double PI = 3.14159265358979323846;
// Five degrees in radians, so 72 steps make a full turn for the circle.
const double STEP_5_DEGREES = 0.0872664626;

// State shared by all routines here. The defaults leave coordinates unchanged, phi is in radians,
// and mode 1 is the value that lets Add_View_Line draw.
struct View {
    double ox = 0, oy = 0, phi = 0, s = 1.0;
    int mode = 1;
    std::vector<int> xs, ys;  // the buffered polygon of the page
} g;

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int px(double v) { return static_cast<int>(std::lround(v)); }

void map(double x, double y, int* X, int* Y)
{
    Model_To_View(&x, &y);
    *X = px(x);
    *Y = px(y);
}

// Does not look at the draw mode, so dimensions, which call it directly, appear in every mode.
void line_always(double x1, double y1, double x2, double y2)
{
    int a, b, c, d;
    map(x1, y1, &a, &b);
    map(x2, y2, &c, &d);
    Add_Line_to_Scroll_Area(Get_Field_Area(), a, b, c, d, Get_Field_Colour());
}

}  // namespace

// The scale must not be 0 when dimensions are drawn, because they divide by it.
void Set_View_Transform(double ox, double oy, double phi, double scale)
{
    g.ox = ox;
    g.oy = oy;
    g.phi = phi;
    g.s = scale;
}

double Get_View_Scale() { return g.s; }
void Set_View_Draw_Mode(int mode) { g.mode = mode; }

// Scales first, then subtracts the origin, then rotates by -phi; ox and oy are therefore in scaled
// units. With scale 2, ox 10 and phi 0, x = 20 becomes 30.
void Model_To_View(double* x, double* y)
{
    if (!x || !y) return;
    double a = g.s * *x - g.ox, b = g.s * *y - g.oy, c = std::cos(g.phi), s = std::sin(g.phi);
    *x = a * c + b * s;
    *y = -a * s + b * c;
}

// Undoes Model_To_View in reverse order: 30 becomes (30 + 10) / 2 = 20. With scale 0 there is no
// inverse and the values stay as they are.
void View_To_Model(double* x, double* y)
{
    if (!x || !y || g.s == 0) return;
    double X = *x, Y = *y, c = std::cos(g.phi), s = std::sin(g.phi);
    *x = (X * c - Y * s + g.ox) / g.s;
    *y = (X * s + Y * c + g.oy) / g.s;
}

// The origin cancels out and rotation keeps lengths, so only the scale matters: (0,0) to (3,4) at
// scale 2 gives 10.
double View_Distance(double x1, double y1, double x2, double y2)
{
    Model_To_View(&x1, &y1);
    Model_To_View(&x2, &y2);
    return std::hypot(x2 - x1, y2 - y1);
}

void Add_View_Line(double x1, double y1, double x2, double y2)
{
    if (g.mode == 1) line_always(x1, y1, x2, y2);
}

void Add_View_Rect_Outline(double x1, double y1, double x2, double y2)
{
    Add_View_Line(x1, y1, x2, y1);
    Add_View_Line(x2, y1, x2, y2);
    Add_View_Line(x2, y2, x1, y2);
    Add_View_Line(x1, y2, x1, y1);
}

// Only two opposite corners are mapped, so the filled area stays parallel to the screen axes even
// when phi turns the outline. Fills ignore the draw mode.
void Add_View_Fill_Rect(double x1, double y1, double x2, double y2)
{
    int a, b, c, d;
    map(x1, y1, &a, &b);
    map(x2, y2, &c, &d);
    Add_Filled_Rect_to_Scroll_Area(Get_Field_Area(), a, b, c, d, Get_Fill_Colour());
}

void Add_View_Circle(double cx, double cy, double r)
{
    if (g.mode != 1) return;
    for (int i = 0; i < 72; ++i) {
        // The modulo returns the last segment to angle 0, so the circle closes exactly on its
        // first point.
        double a1 = i * STEP_5_DEGREES, a2 = ((i + 1) % 72) * STEP_5_DEGREES;
        Add_View_Line(cx + r * std::cos(a1), cy + r * std::sin(a1), cx + r * std::cos(a2), cy + r * std::sin(a2));
    }
}

void Add_View_Arc(double cx, double cy, double r, double a1, double a2)
{
    if (g.mode != 1 || !(a1 < a2)) return;
    double px0 = cx + r * std::cos(a1), py0 = cy + r * std::sin(a1);
    for (int i = 1;; ++i) {
        double a = a1 + i * STEP_5_DEGREES;
        if (!(a < a2)) break;
        double px1 = cx + r * std::cos(a), py1 = cy + r * std::sin(a);
        Add_View_Line(px0, py0, px1, py1);
        px0 = px1;
        py0 = py1;
    }
}

void Add_View_Polygon(int n, const double* xs, const double* ys)
{
    if (g.mode != 1 || n < 1 || !xs || !ys) return;
    for (int i = 1; i < n; ++i) Add_View_Line(xs[i - 1], ys[i - 1], xs[i], ys[i]);
    // Closes the outline; a single point yields a line of zero length.
    Add_View_Line(xs[n - 1], ys[n - 1], xs[0], ys[0]);
}

// Builds the disc from overlapping rectangles whose opposite corners lie on the circle. Larger
// radii get finer steps: r = 5 uses PI / 32, which is 16 rectangles for the quarter turn.
void Add_View_Disc(double cx, double cy, double r)
{
    double d = r < 10 ? PI / 32 : r >= 100 ? PI / 128 : PI / 64;
    for (int k = 0;; ++k) {
        double t = k * d;
        Add_View_Fill_Rect(cx + r * std::sin(t), cy + r * std::cos(t), cx - r * std::sin(t), cy - r * std::cos(t));
        if (t + d >= PI / 2) break;
    }
}

// There is one point buffer, so each call replaces the points that Draw_View_Polygon will read.
void Add_View_Polygon_Fill(int n, const double* xs, const double* ys)
{
    if (n < 1 || !xs || !ys) return;
    g.xs.resize(static_cast<size_t>(n));
    g.ys.resize(static_cast<size_t>(n));
    // Starting at 0 keeps the minimum from being positive: x values 40 and 70 give 0, while -15
    // and 70 give -15.
    int min_x = 0, min_y = 0;
    for (int i = 0; i < n; ++i) {
        map(xs[i], ys[i], &g.xs[static_cast<size_t>(i)], &g.ys[static_cast<size_t>(i)]);
        min_x = std::min(min_x, g.xs[static_cast<size_t>(i)]);
        min_y = std::min(min_y, g.ys[static_cast<size_t>(i)]);
    }
    Add_Custom_Item_to_Scroll_Area(Get_Field_Area(), 0, 0, min_x, min_y, nullptr, Draw_View_Polygon);
}

void Draw_View_Polygon(int x1, int y1, int x2, int y2, void*)
{
    if (g.xs.empty()) return;
    // Works on copies, since adding the offset to the buffer itself would shift the polygon
    // further at each redraw. The fill colour is the one current at drawing time.
    std::vector<int> xs(g.xs), ys(g.ys);
    for (size_t i = 0; i < xs.size(); ++i) {
        xs[i] += x1;
        ys[i] += y1;
    }
    pxFgc(Get_Fill_Colour());
    pxFill(static_cast<int>(xs.size()), xs.data(), ys.data());
    pxLine(x1, y1, x2, y2);
}

// The mode selects which coordinates are converted before drawing: 1 the x values, 0 the y values,
// 3 both; others pass unchanged. With phi 0, ox 10 and scale 2, mode 1 turns x1 = 30 into 20.
void Add_View_Dimension(int mode, double x1, double y1, double x2, double y2, double offset)
{
    const double k = 1.0 / g.s, c = std::cos(g.phi), s = std::sin(g.phi);
    if (mode == 1) {
        x2 = ((c * x2 + g.ox) - s * k * (s * x1 + g.oy)) * k;
        x1 = (c * x1 + g.ox) * k;
    } else if (mode == 3) {
        double v = (g.ox - s * y1) * k;
        y1 = (c * y1 + g.oy) * k;
        y2 = (s * v + c * y2 + g.oy) * k;
        double w = (c * v + g.ox - s * y2) * k;
        x2 = ((c * x2 + g.ox) - s * k * (c * w + s * x1 + g.oy)) * k;
        x1 = ((g.ox + c * x1) - s * w) * k;
    } else if (mode == 0) {
        y1 = (c * y1 + g.oy) * k;
        y2 = (c * y2 + g.oy + s * k * (g.ox - s * y1)) * k;
    }
    // Into the dimension's own frame (P1 -> P2 along +u) and back with the
    // inverse, so a slanted dimension lies along its points. The extension
    // lines go to +v for dimensions nearer the horizontal and to -v for those
    // nearer the vertical: the sides horizontal and vertical dimensions of
    // the pages have always had.
    double beta = otools::Line_Angle(x1, y1, x2, y2);
    double side = std::fabs(std::cos(beta)) >= std::fabs(std::sin(beta)) ? 1.0 : -1.0;
    double px2[2] = {x1, x2}, py2[2] = {y1, y2};
    otools::Transform_Points(px2, py2, 2, 0, 0, beta, 1);
    double X1 = px2[0], Y1 = py2[0], X2 = px2[1], Y2 = py2[1];
    // Dividing by the scale gives sizes that are constant in the view: 5 becomes 2.5 model units
    // at scale 2.
    double t = 5 / g.s, e = side * offset / g.s, b = side * 5 / g.s;
    if (X2 < X1) t = -t;
    // Consecutive pairs form three lines: the dimension line, lengthened by t at both ends, then
    // one extension line through each point.
    double xs[6] = {X1 - t, X2 + t, X1, X1, X2, X2};
    double ys[6] = {Y1, Y2, Y1 - b, Y1 + e, Y2 - b, Y2 + e};
    otools::Transform_Points_Inverse(xs, ys, 6, 0, 0, beta, 1);
    for (int i = 0; i < 6; i += 2) line_always(xs[i], ys[i], xs[i + 1], ys[i + 1]);
}

// Also empties the polygon buffer, so a polygon item drawn afterwards returns without painting.
void Reset_View_Drawing() { g = View(); }
