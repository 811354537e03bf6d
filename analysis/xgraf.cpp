// Screen graphics layer: windows, polygon, symbols, texts, palette, status
// line and world-to-pixel mapping, drawn through the dialog library's raster
// functions. Misuse does nothing but show its text in a bar with ZAVUDBG.
#include "analysis/xgraf.h"

#include "analysis/progdr.h"
#include "analysis/sighnd.h"
#include "analysis/xbusy.h"
#include "base/streamio.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// Holds the one graphics state and world map of the process and draws into a table of numbered
// windows, in pixels counted from each window's upper left corner. XINITS has to run first: it
// starts the graphics mode, sets the palette and defines window 0 as the whole screen; XINITW then
// adds windows 1 to 20. A typical drawing call polls for a break, checks its window, clips to it,
// sets the colour and calls the raster function, leaving the flush to XFLUSH. Clip and colour stay
// set afterwards, so each call sets its own. WSCALE stores a mapping that WTOPIX applies until the
// next WSCALE.
GraphicsState g_gr;
WorldMap g_map;

// Symbols of XSYMB: 7 x 7 pixels, one byte per row, leftmost pixel highest.
const unsigned char kSymbols[32][7] = {
    {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x38, 0x38, 0x38, 0x00, 0x00},
    {0x00, 0x10, 0x38, 0x7c, 0x38, 0x10, 0x00}, {0x00, 0x38, 0x7c, 0x7c, 0x7c, 0x38, 0x00},
    {0x00, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x00}, {0x10, 0x38, 0x7c, 0xfe, 0x7c, 0x38, 0x10},
    {0x38, 0x7c, 0xfe, 0xfe, 0xfe, 0x7c, 0x38}, {0x7c, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0x7c},
    {0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe, 0xfe}, {0x00, 0x00, 0x10, 0x38, 0x10, 0x00, 0x00},
    {0x00, 0x10, 0x10, 0x7c, 0x10, 0x10, 0x00}, {0x10, 0x10, 0x10, 0xfe, 0x10, 0x10, 0x10},
    {0x38, 0x38, 0xfe, 0xfe, 0xfe, 0x38, 0x38}, {0x00, 0x00, 0x28, 0x10, 0x28, 0x00, 0x00},
    {0x00, 0x44, 0x28, 0x10, 0x28, 0x44, 0x00}, {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82},
    {0x00, 0x6c, 0x7c, 0x38, 0x7c, 0x6c, 0x00}, {0xc6, 0xee, 0x7c, 0x38, 0x7c, 0xee, 0xc6},
    {0x10, 0x54, 0x38, 0xfe, 0x38, 0x54, 0x10}, {0x00, 0x00, 0x10, 0x28, 0x10, 0x00, 0x00},
    {0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00}, {0x10, 0x28, 0x44, 0x82, 0x44, 0x28, 0x10},
    {0x10, 0x38, 0x6c, 0xc6, 0x6c, 0x38, 0x10}, {0x00, 0x38, 0x44, 0x44, 0x44, 0x38, 0x00},
    {0x38, 0x44, 0x82, 0x82, 0x82, 0x44, 0x38}, {0x00, 0x38, 0x7c, 0x6c, 0x7c, 0x38, 0x00},
    {0x38, 0x7c, 0xee, 0xc6, 0xee, 0x7c, 0x38}, {0x7c, 0xfe, 0xc6, 0xc6, 0xc6, 0xfe, 0x7c},
    {0x00, 0x00, 0x38, 0x28, 0x38, 0x00, 0x00}, {0x00, 0x7c, 0x44, 0x44, 0x44, 0x7c, 0x00},
    {0xfe, 0x82, 0x82, 0x82, 0x82, 0x82, 0xfe}, {0xfe, 0xfe, 0xc6, 0xc6, 0xc6, 0xfe, 0xfe},
};

// Palette entries that XINITS sets, with their environment variables.
struct PaletteEntry {
    int entry;
    const char *variable;  // null: fixed
    int r, g, b;
};
// The entry numbers have to match the ones XINITS assigns to BUTTON_CI, MENUE_CI and the other
// colour variables. Entries 0 and 15 have no variable and cannot be changed from the environment.
const PaletteEntry kDesktopPalette[] = {
    {10, "BUTTON.CI", 177, 139, 95}, {11, "MENUE.CI", 148, 116, 79}, {13, "SUNNY.CI", 229, 175, 113},
    {14, "DARK.CI", 46, 36, 24},     {0, nullptr, 0, 0, 0},          {15, nullptr, 230, 230, 0},
};
// Kept apart from the table because XINITS sets this entry before it looks up the background
// colour and clears the screen.
const PaletteEntry kShadow = {12, "SHADOW.CI", 97, 76, 52};

// Row i - 1 belongs to palette entry i. The last row is entry 9, the colour in which STATLN
// overwrites its old text.
const int kPanelColours[9][3] = {{30, 30, 30},  {255, 255, 0}, {0, 255, 255}, {60, 60, 60},   {120, 120, 120},
                                 {255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 251, 240}};

void set_palette(const PaletteEntry &p)
{
    int r = p.r, g = p.g, b = p.b;
    if (p.variable) {
        if (const char *v = KBZGetEnv(p.variable)) {
            int a, c, d;
            // The numbers go into temporaries first, so a partly readable value changes nothing:
            // "100 50" yields two numbers and "100,50,20" only one, and both keep the built-in
            // colour.
            if (std::sscanf(v, "%d%d%d", &a, &c, &d) == 3) {
                r = a;
                g = c;
                b = d;
            }
        }
    }
    pxSCR(p.entry, r, g, b);
}

void clip_to(const XWindow &w) { pxView(w.x0, w.y0, w.x1, w.y1); }

void clear_window(const XWindow &w, int hatch)
{
    clip_to(w);
    pxFgc(w.colour);
    if (hatch == 0) {
        pxRect(w.x0, w.y0, w.x1, w.y1);
    } else {
        // Covers the whole window in 15 passes instead of one fill. With y0 = 100, pass 0 draws
        // rows 100, 115, 130 and pass 1 rows 101, 116, 131; after the last pass every row and
        // column has been drawn.
        for (int i = 0; i < 15; ++i) {
            for (int y = w.y0 + i; y <= w.y1; y += 15) pxLine(w.x0, y, w.x1, y);
            for (int x = w.x0 + i; x <= w.x1; x += 15) pxLine(x, w.y0, x, w.y1);
        }
    }
    pxFlsh();
}

bool font_ok(int font)
{
    int f = font & ~0x1000;
    // A font is 0 to 2, optionally with the bit 0x1000: 0x1001 passes as font 1, 0x1003 fails the
    // range and 0x2001 fails the mask. Negative numbers fail the mask through their high bits.
    return (font & ~0x1FFF) == 0 && f >= 0 && f <= 2;
}

void draw_text(const XWindow &w, int font, int colour, int x, int y, const char *text, int len)
{
    clip_to(w);
    pxSFnt(font);
    pxFgc(colour);
    pxText(w.x0 + x, w.y0 + y, text, len);
}

// Draws the polygon shifted by the window's corner.
template <class Draw>
void with_polygon(const XWindow &w, Draw draw)
{
    // The stored points are shifted in place, since the raster call takes the arrays themselves.
    // The draw function must leave poly_n and the points alone, or the shift back below no longer
    // matches.
    for (int i = 0; i < g_gr.poly_n; ++i) {
        g_gr.poly_x[i] += w.x0;
        g_gr.poly_y[i] += w.y0;
    }
    draw();
    // Restores window-relative points, so the same polygon can be filled, then outlined, or drawn
    // again in another window.
    for (int i = 0; i < g_gr.poly_n; ++i) {
        g_gr.poly_x[i] -= w.x0;
        g_gr.poly_y[i] -= w.y0;
    }
}

int clamp_pixel(double v)
{
    // NaN is sorted out first because clamp would hand it through, and converting NaN or a value
    // beyond the int range is undefined. The conversion cuts off decimals: 12.9 becomes 12.
    if (std::isnan(v)) return 0;
    return (int)std::clamp(v, -1.0e6, 1.0e6);
}

}  // namespace

GraphicsState &Graphics_State() { return g_gr; }
// Resets the memory only; the graphics mode and the screen are not touched. Afterwards the window
// checks fail until XINITS has run again.
void Graphics_Reset()
{
    g_gr = GraphicsState();
    g_map = WorldMap();
}
WorldMap &World_Map() { return g_map; }

void X_Misuse(const char *text)
{
    if (!g_gr.debug || !text) return;
    const int y0 = NPIXEL_Y / 2 - 15, y1 = NPIXEL_Y / 2 + 10;
    int vx0, vy0, vx1, vy1;
    // Clip and colour are read before the bar changes them and put back at the end, so a message
    // in the middle of a drawing sequence does not alter what follows.
    pxQVwp(&vx0, &vy0, &vx1, &vy1);
    const int colour = pxQFgc();
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Save_Screen_Rectangle(0, y0, NPIXEL_X - 1, y1);
    pxFgc(-2);
    pxRect(0, y0, NPIXEL_X - 1, y1);
    pxFgc(-3);
    pxText(20, NPIXEL_Y / 2 + 2, text, (int)std::strlen(text));
    // The bar has to be flushed before getkey, which holds the program until a key arrives.
    pxFlsh();
    getkey();
    Restore_Screen_Rectangle();
    pxFlsh();
    pxView(vx0, vy0, vx1, vy1);
    pxFgc(colour);
}

bool X_Window_Ok(int32_t window, const char *routine)
{
    // The texts are formatted only when they are shown: a batch run without a
    // screen passes here for every element.
    char msg[120];
    if (!g_gr.initialised) {
        if (g_gr.debug) {
            std::snprintf(msg, sizeof msg, "%s: Grafic-System ist nicht initialisiert", routine);
            X_Misuse(msg);
        }
        return false;
    }
    // The range check must come before the table access below. Window 0 passes, because XINITS
    // defines it like any other window.
    if (window < 0 || window >= kMaxWindows) {
        if (g_gr.debug) {
            std::snprintf(msg, sizeof msg, "%s: Window_Index (%d) - Out of Range", routine, window);
            X_Misuse(msg);
        }
        return false;
    }
    if (!g_gr.win[window].used) {
        if (g_gr.debug) {
            std::snprintf(msg, sizeof msg, "%s: Uninitialized Window: %d", routine, window);
            X_Misuse(msg);
        }
        return false;
    }
    return true;
}

void X_Clip_Screen() { pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1); }

void XINITS(int32_t &width, int32_t &height)
{
    // A repeated call still returns the screen size, but leaves windows, palette and polygon as
    // they are.
    if (g_gr.initialised) {
        X_Misuse("XINITS: Grafic-System ist bereits initialisiert");
        width = NPIXEL_X;
        height = NPIXEL_Y;
        return;
    }
    Init_Stdio_And_Wheel();
    g_gr.debug = KBZGetEnv("ZAVUDBG") != nullptr;
    Init_Grafik_Mode();
    initDOSCritErr();
    set_palette(kShadow);
    MENUE_SHAD_CI = 12;
    g_gr.background = GetKBZColor(-6);
    // Window 0 has no saved background, so XEXITW paints it over with the background colour. It is
    // cleared directly here because X_Window_Ok would still refuse it.
    g_gr.win[0] = XWindow{1, 0, 0, 0, NPIXEL_X - 1, NPIXEL_Y - 1, 0, g_gr.background};
    KBZSetFrameTitle(CurOb_Basicname());
    clear_window(g_gr.win[0], 0);
    for (const PaletteEntry &p : kDesktopPalette) set_palette(p);
    BUTTON_CI = 10;
    MENUE_CI = 11;
    MENUE_SUN_CI = 13;
    MENUE_LIN_CI = 14;
    BLACK_CI = 0;
    YELLOW_CI = 15;
    std::fill(std::begin(g_gr.colour_set), std::end(g_gr.colour_set), false);
    // XEXIT leaves the window table filled, so a new start has to drop the old windows here;
    // otherwise XINITW would refuse their numbers as already defined.
    for (int w = 1; w < kMaxWindows; ++w) g_gr.win[w] = XWindow{};
    BB_Reset_All();
    g_gr.poly_n = 0;
    g_gr.status_shown = false;
    // Set after the tables are ready, since this flag opens the window checks for all drawing
    // calls.
    g_gr.initialised = true;
    width = NPIXEL_X;
    height = NPIXEL_Y;
}

void XCOLOR(int32_t &entry, int32_t &r, int32_t &g, int32_t &b)
{
    if (!g_gr.initialised) {
        X_Misuse("XCOLOR: Grafikfunktionen nicht initialsiert");
        return;
    }
    // Only entries 0 to 9 are open to callers, which keeps 10 to 15, set by XINITS, out of reach.
    // Colour parts are clamped below, so 300 becomes 255.
    if (entry < 0 || entry > 9) {
        X_Misuse("XCOLOR: Color-Index out of Range (<1 or >10)");
        return;
    }
    pxSCR(entry, std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    g_gr.colour_set[entry] = true;
}

void XINITW(int32_t &window, int32_t &type, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2, int32_t &colour,
            int32_t &save)
{
    SIGPOL();
    if (!g_gr.initialised) return X_Misuse("XINITW: Grafikfunktionen nicht initialsiert");
    if (type < 1 || type > 3) return X_Misuse("XINITW: nicht definierter Window-Typ");
    if (window < 1 || window > 20) return X_Misuse("XINITW: Window-Nr. out of Range (<1 or >20)");
    if (g_gr.win[window].used) return X_Misuse("XINITW: Window ist bereits definiert");
    // Corners are held one pixel inside the screen because the frame is drawn just outside the
    // window: x1 = -5 becomes 1 and the frame line lies at 0. The corners may come in any order;
    // min and max sort them.
    auto cx = [](int v) { return std::clamp(v, 1, NPIXEL_X - 2); };
    auto cy = [](int v) { return std::clamp(v, 1, NPIXEL_Y - 2); };
    const int ax = cx(x1), bx = cx(x2), ay = cy(y1), by = cy(y2);
    XWindow w{1, type, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), save ? 1 : 0, colour};
    pxView(w.x0 - 1, w.y0 - 1, w.x1 + 1, w.y1 + 1);
    // The background must be saved before anything is drawn, and with the frame pixel included,
    // the same extent that XEXITW clears when nothing was saved.
    if (save) Save_Screen_Rectangle(w.x0 - 1, w.y0 - 1, w.x1 + 1, w.y1 + 1);
    if (type != 3) {
        const int fill = type == 1 ? -1 : colour;
        // Types 1 and 2 differ in their edges by swapping the two colours. Type 1 is filled with
        // -1 whatever colour was passed; that colour is still stored and is the one XCLW uses
        // later. Type 3 draws nothing at all.
        const int upper = type == 1 ? -2 : -3, lower = type == 1 ? -3 : -2;
        pxFgc(fill);
        pxRect(w.x0, w.y0, w.x1, w.y1);
        pxFgc(upper);
        pxLine(w.x0 - 1, w.y0 - 1, w.x1, w.y0 - 1);
        pxLine(w.x0 - 1, w.y0 - 1, w.x0 - 1, w.y1);
        pxFgc(lower);
        pxLine(w.x0, w.y1 + 1, w.x1 + 1, w.y1 + 1);
        pxLine(w.x1 + 1, w.y0, w.x1 + 1, w.y1 + 1);
        pxFlsh();
    }
    g_gr.win[window] = w;
}

void XCLW(int32_t &window, int32_t &hatch)
{
    // The break poll stands before the window check here and in the other drawing calls, so a run
    // without a screen, where the check fails, can still be ended by a break.
    SIGPOL();
    if (!X_Window_Ok(window, "XCLW")) return;
    clear_window(g_gr.win[window], hatch);
}

void XLINE(int32_t &window, int32_t &colour, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XLINE")) return;
    const XWindow &w = g_gr.win[window];
    clip_to(w);
    pxFgc(colour);
    pxLine(w.x0 + x1, w.y0 + y1, w.x0 + x2, w.y0 + y2);
}

void XRECTE(int32_t &window, int32_t &colour, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XRECTE")) return;
    const XWindow &w = g_gr.win[window];
    clip_to(w);
    pxFgc(colour);
    pxRect(w.x0 + x1, w.y0 + y1, w.x0 + x2, w.y0 + y2);
}

void XSYMB(int32_t &window, int32_t &colour, int32_t &symbol, int32_t &x, int32_t &y)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XSYMB")) return;
    if (symbol < 0 || symbol > 31) return X_Misuse("XSYMB: Symbol-Number out of Range");
    const XWindow &w = g_gr.win[window];
    clip_to(w);
    pxFgc(colour);
    const int cx = w.x0 + x, cy = w.y0 + y;
    // The mask is centred on the point: three pixels to each side and the point itself make the 7
    // x 7 pixels of the table.
    pxMask(cx - 3, cy - 3, cx + 3, cy + 3, kSymbols[symbol], 1);
}

void XBGPLY(int32_t &x, int32_t &y)
{
    g_gr.poly_x[0] = x;
    g_gr.poly_y[0] = y;
    g_gr.poly_n = 1;
}

void XDFPLY(int32_t &x, int32_t &y)
{
    // A full polygon keeps its 500 points and further ones are dropped, so a later fill or outline
    // uses the first 500.
    if (g_gr.poly_n >= kMaxPolygonPoints) return X_Misuse("XDFPLY: Zu viele Punkte im Polygonzug");
    g_gr.poly_x[g_gr.poly_n] = x;
    g_gr.poly_y[g_gr.poly_n] = y;
    ++g_gr.poly_n;
}

void XFIPLY(int32_t &window, int32_t &colour)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XFIPLY")) return;
    if (g_gr.poly_n < 1) return X_Misuse("XFIPLY: Es ist kein Polygonzug definiert");
    const XWindow &w = g_gr.win[window];
    clip_to(w);
    pxFgc(colour);
    with_polygon(w, [] { pxFill(g_gr.poly_n, g_gr.poly_x, g_gr.poly_y); });
}

void XDRPLY(int32_t &window, int32_t &colour)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XDRPLY")) return;
    if (g_gr.poly_n < 1) return X_Misuse("XDRPLY: Es ist kein Polygonzug definiert");
    const XWindow &w = g_gr.win[window];
    clip_to(w);
    pxFgc(colour);
    with_polygon(w, [] {
        const int n = g_gr.poly_n;
        for (int i = 0; i + 1 < n; ++i) pxLine(g_gr.poly_x[i], g_gr.poly_y[i], g_gr.poly_x[i + 1], g_gr.poly_y[i + 1]);
        // Closes the outline from the last point to the first: three points give two lines in the
        // loop and this one. With a single point the loop does nothing and this line starts and
        // ends on it.
        pxLine(g_gr.poly_x[n - 1], g_gr.poly_y[n - 1], g_gr.poly_x[0], g_gr.poly_y[0]);
    });
}

void XLOGO(int32_t &window, int32_t &logo, int32_t &x, int32_t &y)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XLOGO")) return;
    // The logo position is in screen pixels, not window-relative; the window number only serves
    // the check.
    X_Clip_Screen();
    // The logos are pictures of the package: 1 the program logo of the screen
    // header, any other number the maker's logo.
    if (logo == 1) {
        Set_RPC_Color(Nearest_Color_Index(0, 0, 0));
        Draw_RPC_File("NOXALOGO.RPC", x, y, 110, 40);
    } else {
        pxDrawTransparentDIB("KBZLOGO.BMP", x, y, x + 129, y + 39, 201, -1, 255, 255, 255);
    }
}

void XTEXT(int32_t &window, int32_t &font, int32_t &colour, int32_t &x, int32_t &y, const char *text, int len)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XTEXT")) return;
    if (!font_ok(font)) return X_Misuse("XTEXT: unknown Font-Number");
    draw_text(g_gr.win[window], font, colour, x, y, text, len);
}

void XTEXTF(int32_t &window, int32_t &font, int32_t &x, int32_t &y, const char *text, int len)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XTEXTF")) return;
    if (!font_ok(font)) return X_Misuse("XTEXT: unknown Font-Number");
    // The text is drawn twice to look raised, and the order matters: the second copy, one pixel up
    // and left, has to cover the first.
    draw_text(g_gr.win[window], font, -2, x, y, text, len);
    draw_text(g_gr.win[window], font, -3, x - 1, y - 1, text, len);
}

void XNUMB(int32_t &window, int32_t &font, int32_t &colour, int32_t &x, int32_t &y, int32_t &number)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XNUMB")) return;
    if (font < 0 || font > 2) return X_Misuse("XNUMB: unknown Font-Number");
    // Large enough for the longest int, -2147483648, with 11 characters and the end byte. Unlike
    // XTEXT, this call does not accept the 0x1000 bit.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d", number);
    draw_text(g_gr.win[window], font, colour, x, y, text, n);
}

void XEXITW(int32_t &window)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XEXITW")) return;
    XWindow &w = g_gr.win[window];
    // The frame lies outside the window's own clip, so the whole screen must be open before it can
    // be removed.
    X_Clip_Screen();
    if (w.saved) {
        Restore_Screen_Rectangle();
    } else {
        pxFgc(g_gr.background);
        pxRect(w.x0 - 1, w.y0 - 1, w.x1 + 1, w.y1 + 1);
    }
    pxFlsh();
    // Frees the number for a new XINITW. Window 0 stays defined and can be drawn in again.
    if (window != 0) w = XWindow{};
}

int32_t XSAVE(int32_t &window)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XSAVE")) return -1;
    const XWindow &w = g_gr.win[window];
    return Copy_Screen_Rectangle(w.x0, w.y0, w.x1, w.y1) == 0 ? 0 : -1;
}

int32_t XRSTO(int32_t &window)
{
    SIGPOL();
    if (!X_Window_Ok(window, "XRSTO")) return -1;
    // The paste call receives no rectangle, so the window number has no influence on where the
    // picture goes.
    return Paste_Screen_Rectangle() == 0 ? 0 : -1;
}

void XFLUSH() { pxFlsh(); }

void XEXIT()
{
    if (!g_gr.initialised) return;
    Exit_Grafik_Mode();
    g_gr.initialised = false;
}

int32_t XGTCOL(int32_t &colour) { return GetKBZColor(colour); }

void SETCOL()
{
    for (int32_t i = 1; i <= 9; ++i) {
        int32_t r = kPanelColours[i - 1][0], g = kPanelColours[i - 1][1], b = kPanelColours[i - 1][2];
        XCOLOR(i, r, g, b);
    }
}

void STATLN(const char *text, int len)
{
    int32_t window = 2, font = 1 + 0x1000, x = 5, y = 15;
    // The old text is erased by drawing it again in the erase colour, which only works before
    // Field_Set replaces it. Window 2 must be open for either text to appear.
    if (g_gr.status_shown) {
        int32_t erase = 9;
        XTEXT(window, font, erase, x, y, g_gr.status, kStatusLineLen);
    }
    Field_Set(g_gr.status, kStatusLineLen, text ? text : "", text ? len : 0);
    int32_t black = 0;
    XTEXT(window, font, black, x, y, g_gr.status, kStatusLineLen);
    g_gr.status_shown = true;
    XFLUSH();
}

void WSCALE(int32_t &area)
{
    if (area < 1 || area > kMaxDrawAreas) return;
    const double dx = (double)g_map.x_max - g_map.x_min, dy = (double)g_map.y_max - g_map.y_min;
    const double W = g_map.width[area], H = g_map.height[area];
    const bool has_dy = std::fabs(dy) >= 0.001;
    const double sy = has_dy ? H / dy : 0.0;
    double scale;
    if (std::fabs(dx) < 0.001) {
        // Spans below 0.001 count as empty and would blow up the division. One empty span leaves
        // the scale to the other; two give 1.0.
        scale = has_dy ? sy : 1.0;
    } else {
        const double sx = W / dx;
        // One scale serves both directions, so shapes keep their proportions, and the smaller one
        // makes both spans fit. A world of 2 x 10 in an area of 200 x 100 gives sx = 100, sy = 10
        // and the scale 10.
        scale = has_dy ? std::min(sx, sy) : sx;
    }
    g_map.scale = scale;
    // The drawing is centred across the width but stands on the lower edge of the area. In the
    // example above the margin is (200 - 2 * 10) / 2 = 90 pixels.
    g_map.h_offset = (W - dx * scale) / 2.0 + g_map.x_off[area];
    g_map.v_base = H + g_map.y_off[area];
}

void WTOPIX(float &x, float &y, int32_t &px, int32_t &py)
{
    px = clamp_pixel(g_map.scale * ((double)x - g_map.x_min) + g_map.h_offset);
    // World y grows upwards and pixel rows downwards, hence y_min - y. With scale 10, minimum 0,
    // margin 90 and base 100, the point (2, 10) lands at pixel (110, 0).
    py = clamp_pixel(g_map.scale * ((double)g_map.y_min - y) + g_map.v_base);
}

void XMSG(const char *text, int len)
{
    if (!g_gr.debug || !text) return;
    char msg[301];
    // Leaves room for the end byte in the 301-byte buffer; a negative length becomes an empty
    // text.
    const int n = std::clamp(len, 0, 300);
    Field_Set(msg, n, text, len);
    msg[n] = '\0';
    X_Misuse(msg);
}

void XDBTXT(const char *text, int len) { XMSG(text, len); }

int32_t XWNDEF(int32_t &window, const char *routine) { return X_Window_Ok(window, routine ? routine : "XWNDEF") ? 1 : 0; }

int32_t XTRUE() { return 1; }
