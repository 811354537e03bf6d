// The ruler of the dialog library: its type, colours, viewport and the four
// conversions between model and screen are kept; Draw_Lineal draws a band
// along the top and the left edge of the viewport with ticks at round model
// values and leaves drawing-log lines, so tests see what was asked and where.
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex lineal_mutex;
PlatLineal lineal;

constexpr int kBand = 15;        // pixels of the band along an edge
constexpr int kMaxTicks = 1000;  // a ruler never draws more

std::string number(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Tick step of 1, 2 or 5 times a power of ten for about ten ticks; 0 when the
// range gives none.
double tick_step(double span)
{
    if (!std::isfinite(span) || span <= 0.0) return 0.0;
    const double raw = span / 10.0;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / p;
    return (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * p;
}

// Ticks of one edge: model values a..b (either order); each pixel from the
// conversion; a short line across the band at each. Answers the count.
int draw_ticks(char axis, double a, double b, int (*to_screen)(double), int edge)
{
    const double lo = std::fmin(a, b), hi = std::fmax(a, b);
    const double step = tick_step(hi - lo);
    if (step == 0.0) return 0;
    int count = 0;
    for (double k = std::ceil(lo / step); k * step <= hi + 1e-9 * step && count < kMaxTicks; k += 1.0) {
        const double v = k * step + 0.0;  // no "-0"
        const int pixel = to_screen(v);
        plat_draw_log_add(std::string("Lineal_Tick ") + axis + " " + number(v) + " " + std::to_string(pixel));
        if (axis == 'y')
            pxLine(pixel, edge, pixel, edge + kBand / 2);
        else
            pxLine(edge, pixel, edge + kBand / 2, pixel);
        ++count;
    }
    return count;
}

} // namespace

void Set_Lineal_Type(int type)
{
    {
        std::lock_guard<std::mutex> lock(lineal_mutex);
        lineal.type = type;
    }
    plat_draw_log_add("Set_Lineal_Type " + std::to_string(type));
}

void Set_Lineal_Color(int colour1, int colour2, int colour3)
{
    {
        std::lock_guard<std::mutex> lock(lineal_mutex);
        lineal.colour[0] = colour1;
        lineal.colour[1] = colour2;
        lineal.colour[2] = colour3;
    }
    plat_draw_log_add("Set_Lineal_Color " + std::to_string(colour1) + " " + std::to_string(colour2) + " " +
                      std::to_string(colour3));
}

void Set_Lineal_Viewport(int mode, int x1, int y1, int x2, int y2)
{
    {
        std::lock_guard<std::mutex> lock(lineal_mutex);
        lineal.mode = mode;
        lineal.viewport[0] = x1;
        lineal.viewport[1] = y1;
        lineal.viewport[2] = x2;
        lineal.viewport[3] = y2;
        lineal.viewport_set = true;
    }
    plat_draw_log_add("Set_Lineal_Viewport " + std::to_string(mode) + " " + std::to_string(x1) + " " +
                      std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2));
}

void Set_Lineal_Transform(LinealToScreenFct y_to_x, LinealToScreenFct z_to_y, LinealToModelFct x_to_y,
                          LinealToModelFct y_to_z)
{
    {
        std::lock_guard<std::mutex> lock(lineal_mutex);
        lineal.y_to_x = y_to_x;
        lineal.z_to_y = z_to_y;
        lineal.x_to_y = x_to_y;
        lineal.y_to_z = y_to_z;
    }
    plat_draw_log_add("Set_Lineal_Transform");
}

void Draw_Lineal(void)
{
    PlatLineal l;
    {
        std::lock_guard<std::mutex> lock(lineal_mutex);
        l = lineal;
    }
    if (!l.viewport_set || !l.y_to_x || !l.z_to_y || !l.x_to_y || !l.y_to_z) {
        plat_draw_log_add("Draw_Lineal -");
        return;
    }
    const int x1 = l.viewport[0], y1 = l.viewport[1], x2 = l.viewport[2], y2 = l.viewport[3];
    const int keep = pxQFgc();
    pxFgc(l.colour[0]);
    pxRect(x1, y1, x2, y1 + kBand - 1);
    pxRect(x1, y1, x1 + kBand - 1, y2);
    pxFgc(l.colour[1]);
    const int ny = draw_ticks('y', l.x_to_y(x1 + kBand), l.x_to_y(x2), l.y_to_x, y1);
    const int nz = draw_ticks('z', l.y_to_z(y1 + kBand), l.y_to_z(y2), l.z_to_y, x1);
    pxFgc(keep);
    plat_draw_log_add("Draw_Lineal ticks y=" + std::to_string(ny) + " z=" + std::to_string(nz));
}

PlatLineal plat_lineal()
{
    std::lock_guard<std::mutex> lock(lineal_mutex);
    return lineal;
}

void plat_lineal_reset_internal()
{
    std::lock_guard<std::mutex> lock(lineal_mutex);
    lineal = PlatLineal();
}
