// Progress panel of the calculation: windows, step labels and busy buttons,
// the mirrored meridian drawing, screen header, title and status lines.
#include "analysis/ablauf.h"

#include "analysis/progdr.h"
#include "analysis/qvdst.h"
#include "analysis/xbusy.h"
#include "analysis/xgraf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// State shared by the whole panel. saved_window tells DRSYST which window it can restore instead
// of redrawing, lf and lf_name must be set before step 3 starts, and title keeps the text that
// STATIT has to erase later.
PanelState g_panel;

struct StepLabel {
    const char *line1;
    const char *line2;  // null: one line
};
// Indexed directly by step number 1 to 9; entry 0 is a placeholder that keeps the numbering
// aligned.
const StepLabel kSteps[10] = {
    {nullptr, nullptr},
    {"Systemeingabe", nullptr},
    {"System drucken", nullptr},
    {"Belastung", "einlesen"},
    {"Belastung", "drucken"},
    {"Belastung", "aufbauen"},
    {"Schnittgrößen", "berechnen"},
    {"Ergebnisse", "drucken"},
    {"Uberlagerung", "Bemessung"},
    {"Grafik", nullptr},
};

void text(int32_t window, int32_t font, int32_t colour, int32_t x, int32_t y, const char *t)
{
    XTEXT(window, font, colour, x, y, t, (int)std::strlen(t));
}

// Rows are 30 pixels apart from y = 20: step 3 lies at 80 and step 9 at 260, inside the 70 to 275
// box that draw_load_case_steps paints.
int32_t button_y(int32_t k) { return 20 + 30 * (k - 1); }

void define_button(int32_t k)
{
    int32_t window = 1, x = 135, y = button_y(k);
    XDEFBB(window, k, x, y);
}

void draw_step(int32_t k)
{
    const StepLabel &l = kSteps[k];
    if (l.line2) {
        text(1, 1, 0, 15, button_y(k) + 10, l.line1);
        text(1, 1, 0, 15, button_y(k) + 20, l.line2);
    } else {
        text(1, 1, 0, 15, button_y(k) + 10, l.line1);
    }
    define_button(k);
}

// Both pixel edges count, hence the + 1: a window from 20 to 170 with margin 5 gives a width of
// 141. The lower bound of 1 keeps the size positive when the margins use up the window.
void set_area(int32_t k, int32_t window, int32_t margin)
{
    const XWindow &w = Graphics_State().win[window];
    WorldMap &m = World_Map();
    m.width[k] = std::max(1, w.x1 - w.x0 + 1 - 2 * margin);
    m.height[k] = std::max(1, w.y1 - w.y0 + 1 - 2 * margin);
    m.x_off[k] = margin;
    m.y_off[k] = margin;
}

void open_panel()
{
    int32_t W = 0, H = 0;
    // The screen size must be known first, because the right and bottom window edges are derived
    // from it.
    XINITS(W, H);
    g_panel.width = W;
    g_panel.height = H;
    SETCOL();
    struct Win {
        int32_t n, type, x1, y1, x2, y2, colour, save;
    };
    for (Win w : {Win{1, 1, 10, 10, 180, H - 10, 0, 0}, Win{2, 2, 190, 70, W - 10, H - 10, 9, 0},
                  Win{3, 1, 190, 20, W - 10, 50, 0, 0}})
        XINITW(w.n, w.type, w.x1, w.y1, w.x2, w.y2, w.colour, w.save);
    int32_t screen = 0, logo = 1, lx = 200, ly = 5;
    XLOGO(screen, logo, lx, ly);
    logo = 2;
    lx = W - 150;
    ly = 12;
    XLOGO(screen, logo, lx, ly);
    text(3, 2, 0, 136, 19, "BERECHNUNG");
    draw_step(1);
    draw_step(2);
    int32_t window = 1, scale = 0, xa = 15, ya = 290, xb = 155, yb = 306;
    XDEFBS(window, scale, xa, ya, xb, yb);
    Win w4{4, 2, 20, H - 150, 170, H - 20, 9, 1};
    XINITW(w4.n, w4.type, w4.x1, w4.y1, w4.x2, w4.y2, w4.colour, w4.save);
    // set_area reads the window rectangles from the graphics state, so it follows the XINITW calls
    // for windows 2 and 4.
    set_area(2, 2, 10);
    set_area(4, 4, 5);
    XFLUSH();
}

void draw_load_case_steps()
{
    int32_t window = 1, face = -1, edge = -3;
    int32_t x1 = 10, y1 = 70, x2 = 170, y2 = 275;
    // The filled box goes first; frame, labels and buttons are drawn on top of it.
    XRECTE(window, face, x1, y1, x2, y2);
    XLINE(window, edge, x1, y1, x2, y1);
    XLINE(window, edge, x2, y1, x2, y2);
    XLINE(window, edge, x2, y2, x1, y2);
    XLINE(window, edge, x1, y2, x1, y1);
    for (int32_t k = 3; k <= 9; ++k) draw_step(k);
    XFLUSH();
}

void draw_structure(int32_t window)
{
    int32_t mode = 1;
    DRSYST(mode, window);
}

void start_step(int32_t k)
{
    BusyState &bs = Busy_State();
    g_panel.step = k;
    bs.run_button = k;
    bs.run_step = 0;
    // Steps 3 and 5 keep the run_n set before the call; any other step resets it before XINIBB
    // receives it.
    if (k != 3 && k != 5) bs.run_n = 0;
    if (k == 8 || k == 9) define_button(k);
    int32_t no_scale = -1;
    XINIBB(k, bs.run_n, no_scale);
    if (k == 2) {
        // Window 2 is drawn last and its picture is saved, so later steps can restore it.
        draw_structure(4);
        draw_structure(2);
    } else if (k == 3) {
        draw_structure(2);
        if (g_panel.lf > 0) {
            // "Lf", the index in at least 4 columns, ": " and the 20-character
            // name: 28 characters, more for an index above 9999 (an
            // imperfection, 50000 + its number), all within the status line.
            char line[kStatusLineLen + 1];
            // lf_name has no room for a terminator after 20 characters; the precision in the
            // format stops the read at the end of the field.
            const int n = std::snprintf(line, sizeof line, "Lf%4d: %.20s", g_panel.lf, g_panel.lf_name);
            // snprintf returns the length the full text would have had, so it is clamped to what
            // the buffer holds.
            STATLN(line, n < 0 ? 0 : std::min(n, static_cast<int>(kStatusLineLen)));
        }
    } else if (k == 8 || k == 9) {
        XFLUSH();
        draw_structure(2);
    }
}

void end_step(int32_t k)
{
    if (k == 9) {
        int32_t none = 0;
        XWAIT(none);
    }
    XEXIBB(k);
    XFLUSH();
}

// One polygon of world points (X, -Z) in window pixels.
void polygon(const float *x, const float *y, int n)
{
    // The first point opens the polygon and the others extend it; filling or outlining is left to
    // the caller. WTOPIX needs the scale of the target window, so WSCALE must have run for it.
    for (int i = 0; i < n; ++i) {
        float px = x[i], py = y[i];
        int32_t ix = 0, iy = 0;
        WTOPIX(px, py, ix, iy);
        if (i == 0)
            XBGPLY(ix, iy);
        else
            XDFPLY(ix, iy);
    }
}

}  // namespace

PanelState &Panel_State() { return g_panel; }
// Also sets saved_window back to -1, so the next DRSYST draws afresh instead of restoring.
void Panel_Reset() { g_panel = PanelState(); }

void Panel_Set_Load_Case(int32_t lf, const char *name, int len)
{
    g_panel.lf = lf;
    Field_Set(g_panel.lf_name, 20, name, len < 0 ? 0 : len);
}

// Dispatches on the code alone and does not check the order of steps. Codes outside the handled
// ranges, such as 10 to 17 or 100, do nothing.
void ABLAUF(int32_t &k)
{
    if (k == 0)
        open_panel();
    else if (k == 18 || k == -18)
        draw_load_case_steps();
    else if (k >= 1 && k <= 9)
        start_step(k);
    else if (k <= -1 && k >= -9)
        end_step(-k);
    else if (k > 100)
        XEXIT();
}

void DRSYST(int32_t &mode, int32_t &window)
{
    if (mode == 0) {
        DRMERI(mode, window);
    } else if (mode < 0) {
        XSAVE(window);
        g_panel.saved_window = window;
    } else {
        // Only one window counts as saved at a time. If XRSTO fails, control falls through to a
        // full redraw. After a successful restore WSCALE must still run, since DRMERI, which
        // otherwise sets the scale, is skipped.
        if (window == g_panel.saved_window && XRSTO(window) == 0) {
            WSCALE(window);
            return;
        }
        int32_t hatch = 0;
        XCLW(window, hatch);
        DRMERI(mode, window);
        // Window 4 is not recorded, so drawing it leaves the saved picture of the other window
        // valid.
        if (window != 4) {
            XSAVE(window);
            g_panel.saved_window = window;
        }
    }
}

void DRMERI(int32_t &mode, int32_t &window)
{
    const SystemTables &t = System_Tables();
    // Node positions count from 1; one out of range gives null, and the loops below skip it.
    auto node = [&t](int32_t pos1) -> const DisplayNode * {
        return pos1 >= 1 && pos1 <= (int32_t)t.nodes.size() ? &t.nodes[(size_t)pos1 - 1] : nullptr;
    };
    if (mode == 0) {
        float m = 0.0f, zmin = 0.0f, zmax = 0.0f;
        // Lets the first node set both z limits, so 0 is not drawn into the range: nodes at -5 and
        // -2 give -5 to -2. The x range needs no such flag, because it is symmetric about the
        // axis.
        bool any = false;
        for (const DisplayShell &s : t.shells)
            for (int32_t p : {s.start, s.end})
                if (const DisplayNode *n = node(p)) {
                    m = std::max(m, std::fabs(n->x));
                    zmin = any ? std::min(zmin, n->mz) : n->mz;
                    zmax = any ? std::max(zmax, n->mz) : n->mz;
                    any = true;
                }
        WorldMap &w = World_Map();
        w.x_min = -m;
        w.x_max = m;
        w.y_min = zmin;
        w.y_max = zmax;
        return;
    }
    WSCALE(window);
    int32_t quad = 4;
    // First pass: the area between each shell and its mirror image. The walls follow in a second
    // loop so that no later fill covers them.
    for (const DisplayShell &s : t.shells) {
        const DisplayNode *a = node(s.start), *b = node(s.end);
        if (!a || !b) continue;
        // Corners run around the outline (start, end, mirrored end, mirrored start); another order
        // would make the sides cross.
        const float x[4] = {a->x, b->x, -b->x, -a->x}, y[4] = {a->mz, b->mz, b->mz, a->mz};
        polygon(x, y, 4);
        XFIPLY(window, quad);
        XDRPLY(window, quad);
    }
    int32_t band = window == 4 ? 8 : 7;
    float lo = 0.0f, hi = 0.0f;
    bool any = false;
    for (const DisplayShell &s : t.shells) {
        const DisplayNode *a = node(s.start), *b = node(s.end);
        if (!a || !b) continue;
        // DRELEM takes non-const references, so the values of the const tables are copied.
        float ta = s.ta, te = s.te;
        float xa = a->x, xb = b->x, za = a->mz, zb = b->mz;
        DRELEM(window, band, xa, xb, za, zb, ta, te);
        xa = -a->x;
        xb = -b->x;
        DRELEM(window, band, xa, xb, za, zb, ta, te);
        lo = any ? std::min({lo, a->mz, b->mz}) : std::min(a->mz, b->mz);
        hi = any ? std::max({hi, a->mz, b->mz}) : std::max(a->mz, b->mz);
        any = true;
    }
    if (any) {
        int32_t axis = 2;
        // The axis extends 0.5 beyond the structure at both ends: heights 0 to 8 give a line from
        // -0.5 to 8.5.
        float x0 = 0.0f, y0 = lo - 0.5f, x1 = 0.0f, y1 = hi + 0.5f;
        DRDASH(window, axis, x0, y0, x1, y1);
    }
    XFLUSH();
}

// Offsets both ends by half their thickness along the unit normal, to either side, so the band
// tapers from ta to te. For (3, 0) to (3, 4) with thickness 0.2 the normal is (-1, 0) and the
// edges lie at x = 2.9 and 3.1.
void DRELEM(int32_t &window, int32_t &colour, float &xa, float &xb, float &za, float &zb, float &ta, float &te)
{
    const double dx = (double)xb - xa, dz = (double)zb - za;
    const double len = std::sqrt(dx * dx + dz * dz);
    // Written as a negation so that a NaN length is rejected too.
    if (!(len > 0.0)) return;  // a point has no normal: nothing to draw
    const double nx = -dz / len, nz = dx / len;
    const float x[4] = {(float)(xa + nx * ta / 2), (float)(xb + nx * te / 2), (float)(xb - nx * te / 2),
                        (float)(xa - nx * ta / 2)};
    const float y[4] = {(float)(za + nz * ta / 2), (float)(zb + nz * te / 2), (float)(zb - nz * te / 2),
                        (float)(za - nz * ta / 2)};
    polygon(x, y, 4);
    XFIPLY(window, colour);
}

void DRDASH(int32_t &window, int32_t &colour, float &xa, float &za, float &xb, float &zb)
{
    const double dx = (double)xb - xa, dz = (double)zb - za;
    const double len = std::sqrt(dx * dx + dz * dz);
    // About 1.25 dashes per unit of length: a length of 9 gives 11.25, rounded to 11. Lines
    // shorter than 0.4 round to none, and the upper limit bounds the loop.
    const long dashes = std::lround(1.25 * len);
    if (dashes <= 0 || dashes > 100000) return;
    // Dashes of 0.8 of the pitch; the pitch divides the line into equal parts.
    const double pitch = 1.0 / (double)dashes;
    for (long i = 0; i < dashes; ++i) {
        // s and e are fractions of the whole line. The gap also follows the last dash, so the
        // drawing stops short of the end point.
        const double s = i * pitch, e = s + 0.8 * pitch;
        float x1 = (float)(xa + s * dx), z1 = (float)(za + s * dz);
        float x2 = (float)(xa + e * dx), z2 = (float)(za + e * dz);
        float t = 0.05f;
        DRELEM(window, colour, x1, x2, z1, z2, t, t);
    }
}

void DRSYMB(float &x, float &z, int32_t &symbol)
{
    int32_t window = 2;
    WSCALE(window);
    // The drawing's vertical axis is -Z, so z changes sign here.
    float y = -z;
    for (float px : {x, -x}) {
        int32_t ix = 0, iy = 0;
        WTOPIX(px, y, ix, iy);
        XSYMB(window, g_panel.symbol_colour, symbol, ix, iy);
    }
    XFLUSH();
    // The colour holds for one call: a caller wanting another one sets it before each DRSYMB.
    g_panel.symbol_colour = 7;
}

void SCRTIT()
{
    const RunHeader &h = Run_Header();
    int32_t window = 0, font = 2, colour = 0, x = 565, y = 65;
    XTEXT(window, font, colour, x, y, h.version, 8);
    x = 315;
    XTEXT(window, font, colour, x, y, h.jobtitle, 20);
}

void STATIT(const char *text, int32_t &len, int textlen)
{
    int32_t window = 2, font = 2, x = 5, y = 28;
    // Erases by redrawing the old title in 9, the colour window 2 was opened with. This must
    // happen before Field_Set overwrites the stored text.
    if (g_panel.title_shown) {
        int32_t erase = 9;
        XTEXT(window, font, erase, x, y, g_panel.title, 30);
    }
    // Takes the smaller of the two lengths; a negative one counts as 0.
    const int n = std::min(len, (int32_t)std::max(textlen, 0));
    Field_Set(g_panel.title, 30, text, n < 0 ? 0 : n);
    int32_t black = 0;
    XTEXT(window, font, black, x, y, g_panel.title, 30);
    g_panel.title_shown = true;
}

int32_t Return_Null() { return 0; }

void DBGNOP() {}
