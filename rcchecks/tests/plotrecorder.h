// Test helper of the graphic tests: a plot-writer table that records every
// call with its arguments (texts formatted), the document text written
// through Dad_Printf, and a drawing of the recorded graphic into the raster
// frame of the platform stand-in so that a person can look at it.
#pragma once

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/zudizarada.h"
#include "rcchecks/fieldgraphic.h"

namespace plotrec {

// One entry per writer call, kept in call order. Integer arguments are widened to double so that
// one vector holds them beside coordinates. draw_picture reads args by position, so a changed
// order in a recording function must be followed there.
struct Call {
    std::string name;
    std::vector<double> args;
    std::string text;  // formatted text of the text calls and of Dad_Printf
};

// The static inside an inline function gives every source file that includes this header the same
// vector. A later add may reallocate it, so don't keep references to entries across writer calls.
inline std::vector<Call>& calls()
{
    static std::vector<Call> c;
    return c;
}

// Uses up ap; the caller keeps va_start and va_end around the call. A result longer than 4095
// characters is cut to that length.
inline std::string format(const char* fmt, va_list ap)
{
    char buf[4096];
    vsnprintf(buf, sizeof buf, fmt, ap);
    return buf;
}

inline void add(const char* name, std::vector<double> args, std::string text = "")
{
    calls().push_back({name, std::move(args), std::move(text)});
}

// The stream is ignored and the text goes into the record instead. Like printf it returns a
// character count, taken from the recorded text.
inline int dad_printf(FILE*, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string t = format(fmt, ap);
    va_end(ap);
    add("Dad_Printf", {}, t);
    return static_cast<int>(t.size());
}
// The order matters to draw_picture: args 0 to 3 are the window corners, 4 the scale, 5 the
// rotation. The captions are not recorded.
inline void open_graphic(FILE*, double x1, double y1, double x2, double y2, double s, double phi, const PlotCaptions*)
{
    add("Open_Plot_Graphic", {x1, y1, x2, y2, s, phi});
}
inline void colour_mode(int32_t on) { add("Set_Plot_Colour_Mode", {double(on)}); }
inline void dim_flags(int32_t f) { add("Set_Plot_Dimension_Flags", {double(f)}); }
inline void text_angle(double a) { add("Set_Plot_Text_Angle", {a}); }
inline void begin_group() { add("Begin_Plot_Group", {}); }
inline void end_group() { add("End_Plot_Group", {}); }
inline void begin_line_attr() { add("Begin_Plot_Line_Attributes", {}); }
inline void begin_fill_attr() { add("Begin_Plot_Fill_Attributes", {}); }
inline void end_attr() { add("End_Plot_Attributes", {}); }
inline void colour(int32_t c) { add("Set_Plot_Colour", {double(c)}); }
inline void colour_rgb(int32_t r, int32_t g, int32_t b) { add("Set_Plot_Colour_RGB", {double(r), double(g), double(b)}); }
inline void fill(int32_t p) { add("Set_Plot_Fill", {double(p)}); }
inline void line(double a, double b, double c, double d) { add("Plot_Line", {a, b, c, d}); }
inline void rect(double a, double b, double c, double d) { add("Plot_Rectangle", {a, b, c, d}); }
inline void filled_rect(double a, double b, double c, double d) { add("Plot_Filled_Rectangle", {a, b, c, d}); }
inline void filled_circle(double x, double y, double d) { add("Plot_Filled_Circle", {x, y, d}); }
inline void text_rotated(double x, double y, const char* t) { add("Plot_Text_Rotated", {x, y}, t); }
inline void printf_rotated(double x, double y, int32_t v, int32_t h, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string t = format(fmt, ap);
    va_end(ap);
    add("Plot_Printf_Rotated", {x, y, double(v), double(h)}, t);
}
inline void printf_plain(double x, double y, int32_t v, int32_t h, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string t = format(fmt, ap);
    va_end(ap);
    add("Plot_Printf", {x, y, double(v), double(h)}, t);
}
// Records the call and always returns 0.0, so a caller that uses the result gets no extent from
// it.
inline double dimension(double a, double b, double c, double d, double h)
{
    add("Plot_Dimension_Line", {a, b, c, d, h});
    return 0.0;
}

// Installs the recorder and empties the record.
inline void install()
{
    // The table is filled by position, so this order must follow the members of PlotWriterCalls.
    // Several neighbours share a signature, such as line, rect and filled_rect, and the compiler
    // would accept them swapped.
    PlotWriterCalls t{dad_printf, open_graphic, colour_mode, dim_flags,    text_angle,  begin_group,
                      end_group,  begin_line_attr, begin_fill_attr, end_attr, colour,   colour_rgb,
                      fill,       line,         rect,        filled_rect,  filled_circle, text_rotated,
                      printf_rotated, printf_plain, dimension};
    Set_Plot_Writer_Calls(&t);
    calls().clear();
}

// All text written through Dad_Printf.
inline std::string document_text()
{
    std::string s;
    for (const Call& c : calls())
        if (c.name == "Dad_Printf") s += c.text;
    return s;
}

// Returns copies in call order, which stay valid when the record grows or is cleared.
inline std::vector<Call> named(const char* name)
{
    std::vector<Call> v;
    for (const Call& c : calls())
        if (c.name == name) v.push_back(c);
    return v;
}

// Draws the recorded graphic into the raster frame: the window of the block
// fills the frame (less a border), world points are rotated and scaled as
// the writer does, the " 45 " triangles are taken from the document text in
// drawing cm, colours go to palette entries from 16 on.
inline void draw_picture()
{
    // These defaults describe a unit window at scale 1, so a record without Open_Plot_Graphic
    // still gives a non-zero extent to divide by. With several graphics the first one sets the
    // window.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1, s = 1, phi = 0;
    for (const Call& c : calls())
        if (c.name == "Open_Plot_Graphic") {
            x1 = c.args[0], y1 = c.args[1], x2 = c.args[2], y2 = c.args[3], s = c.args[4], phi = c.args[5];
            break;
        }
    const double cp = std::cos(phi), sp = std::sin(phi);
    // Turns a world point by -phi, with phi in radians, and then scales it. With phi = pi/2 and s
    // = 1 the point (1, 0) goes to (0, -1).
    auto paper = [&](double x, double y) { return std::pair<double, double>{(x * cp + y * sp) * s, (y * cp - x * sp) * s}; };
    double pxmin = 1e300, pxmax = -1e300, pymin = 1e300, pymax = -1e300;
    // After a rotation any of the four corners can be the outermost one, so the extent is taken
    // over all of them.
    for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y1}, std::pair{x1, y2}, std::pair{x2, y2}}) {
        auto [u, v] = paper(x, y);
        pxmin = std::min(pxmin, u), pxmax = std::max(pxmax, u), pymin = std::min(pymin, v), pymax = std::max(pymax, v);
    }
    const int border = 20;
    // The smaller of the two ratios fits both directions and keeps the proportions. The window
    // needs a width and a height above zero.
    const double k = std::min((NPIXEL_X - 2 * border) / (pxmax - pxmin), (NPIXEL_Y - 2 * border) / (pymax - pymin));
    // Raster rows count downwards, so v is measured from pymax: the top edge of the window lands
    // on row 20, the border.
    auto pix = [&](double u, double v) {
        return std::pair<int, int>{border + int(std::lround((u - pxmin) * k)), border + int(std::lround((pymax - v) * k))};
    };
    auto world = [&](double x, double y) {
        auto [u, v] = paper(x, y);
        return pix(u, v);
    };

    std::map<std::tuple<int, int, int>, int> entries;
    // Each distinct colour gets its own entry on first use and is looked up afterwards. Entries
    // run from 16 to 215; the 201st colour takes 16 again.
    auto use_colour = [&](int r, int g, int b) {
        auto key = std::tuple{r, g, b};
        auto it = entries.find(key);
        int e;
        if (it != entries.end())
            e = it->second;
        else {
            e = 16 + int(entries.size()) % 200;
            entries[key] = e;
            pxSCR(e, r, g, b);
        }
        pxFgc(e);
    };
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    pxSCR(15, 255, 255, 255);
    pxBgc(15);
    pxCls();
    // Shapes recorded before the first Set_Plot_Colour_RGB are drawn in black.
    use_colour(0, 0, 0);
    auto polygon = [&](const std::vector<std::pair<int, int>>& p) {
        std::vector<int> xs, ys;
        for (auto [x, y] : p) xs.push_back(x), ys.push_back(y);
        pxFill(int(p.size()), xs.data(), ys.data());
    };
    // Texts in the bitmap font (7 px advance, 7 rows up from the base line)
    // are placed where they overprint nothing placed before them (another
    // text, a point): shifted right past what they meet, then a line down.
    std::vector<std::array<int, 4>> taken;  // x1, y1, x2, y2
    // The rectangles include their edges, so touching counts as overlap: against a taken x range
    // of 0 to 10, a start at 10 collides and one at 11 does not.
    auto free_at = [&](int x1, int y1, int x2, int y2) {
        for (const auto& r : taken)
            if (x1 <= r[2] && r[0] <= x2 && y1 <= r[3] && r[1] <= y2) return false;
        return true;
    };
    auto text = [&](std::pair<int, int> p, const std::string& t) {
        const int w = 7 * int(t.size());
        int x = p.first, y = p.second;
        // A character's width of room on either side keeps two texts apart.
        for (int tries = 0; tries < 40 && !free_at(x - 7, y - 7, x + w + 6, y + 1); ++tries) {
            // Three tries move right by 8 px each, the fourth goes back to the starting column and
            // 9 px down. After 40 failed tries the text is put 90 px below its start without
            // another check.
            if (tries % 4 == 3) {
                x = p.first;
                y += 9;
            } else {
                x += 8;
            }
        }
        // The box is stored without the wide margin, because the search adds that margin around
        // each new text.
        taken.push_back({x - 1, y - 7, x + w, y + 1});
        pxText(x, y, t.c_str(), int(t.size()));
    };

    // Replaying in call order lets a colour apply to what follows it and later shapes cover
    // earlier ones. Calls with no branch here, such as the groups, leave nothing in the picture.
    for (const Call& c : calls()) {
        const std::vector<double>& a = c.args;
        if (c.name == "Set_Plot_Colour_RGB")
            use_colour(int(a[0]), int(a[1]), int(a[2]));
        else if (c.name == "Plot_Line") {
            auto [u1, v1] = world(a[0], a[1]);
            auto [u2, v2] = world(a[2], a[3]);
            pxLine(u1, v1, u2, v2);
        } else if (c.name == "Plot_Rectangle") {
            // All four corners are transformed, since a rotated rectangle no longer runs parallel
            // to the raster.
            auto p = world(a[0], a[1]), q = world(a[2], a[1]), r = world(a[2], a[3]), t = world(a[0], a[3]);
            pxLine(p.first, p.second, q.first, q.second), pxLine(q.first, q.second, r.first, r.second);
            pxLine(r.first, r.second, t.first, t.second), pxLine(t.first, t.second, p.first, p.second);
        } else if (c.name == "Plot_Filled_Rectangle")
            polygon({world(a[0], a[1]), world(a[2], a[1]), world(a[2], a[3]), world(a[0], a[3])});
        else if (c.name == "Plot_Filled_Circle") {
            // The circle is drawn as a polygon of 32 points, 11.25 degrees apart. a[2] is a
            // diameter, hence the half. Its bounding box is reserved, which keeps later texts off
            // it; texts already drawn stay where they are.
            std::vector<std::pair<int, int>> p;
            int x1 = NPIXEL_X, y1 = NPIXEL_Y, x2 = 0, y2 = 0;
            for (int i = 0; i < 32; ++i) {
                p.push_back(world(a[0] + a[2] / 2 * std::cos(i * M_PI / 16), a[1] + a[2] / 2 * std::sin(i * M_PI / 16)));
                x1 = std::min(x1, p.back().first), x2 = std::max(x2, p.back().first);
                y1 = std::min(y1, p.back().second), y2 = std::max(y2, p.back().second);
            }
            polygon(p);
            taken.push_back({x1, y1, x2, y2});
        } else if (c.name == "Plot_Text_Rotated" || c.name == "Plot_Printf_Rotated")
            text(world(a[0], a[1]), c.text);
        else if (c.name == "Plot_Dimension_Line") {
            auto [u1, v1] = world(a[0], a[1]);
            auto [u2, v2] = world(a[2], a[3]);
            pxLine(u1, v1, u2, v2);
            char label[32];
            // The label is the distance in hundredths of a world unit: points 0.3 apart give "30".
            // The fifth argument plays no part in the drawing.
            snprintf(label, sizeof label, "%.0f", 100 * std::hypot(a[2] - a[0], a[3] - a[1]));
            text(world((a[0] + a[2]) / 2, (a[1] + a[3]) / 2), label);
        } else if (c.name == "Dad_Printf") {
            size_t pos = 0;
            while ((pos = c.text.find(" 45 ", pos)) != std::string::npos) {
                double t[9];
                // Nine numbers are three x, y, z corners, of which z is not used. They are paper
                // coordinates already, so they go to pix and not to world. All nine must stand in
                // the text of one call; a shorter match is skipped.
                if (sscanf(c.text.c_str() + pos, " 45 %lf %lf %lf %lf %lf %lf %lf %lf %lf", &t[0], &t[1], &t[2], &t[3],
                           &t[4], &t[5], &t[6], &t[7], &t[8]) == 9)
                    polygon({pix(t[0], t[1]), pix(t[3], t[4]), pix(t[6], t[7])});
                // Steps past this marker so that the search finds the next triangle and the loop
                // ends.
                pos += 4;
            }
        }
    }
}

}  // namespace plotrec
