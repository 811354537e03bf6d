// Screen graphics layer of the analysis core: a table of rectangular windows
// on the screen, drawing in window-relative pixels through the raster
// functions of the dialog library, the polygon, the symbols, the palette of
// the panel, the status line and the world-to-pixel mapping of the drawings.
//
// Misuse (an undefined window, an index out of range, a call before XINITS)
// is never fatal: the call does nothing, and only when ZAVUDBG is set the
// misuse text is shown in a message bar until a key is pressed. The drawing
// routines first look at the break counter of the signal handling: a counted
// break request ends the run there.
#pragma once

#include <cstdint>

constexpr int32_t kMaxWindows = 21;       // windows 0..20
constexpr int32_t kMaxPolygonPoints = 500;
constexpr int32_t kStatusLineLen = 40;
constexpr int32_t kMaxDrawAreas = 10;     // drawing areas 1..10 of WSCALE

struct XWindow {
    int32_t used;
    int32_t type;      // 1 raised, 2 sunken and filled, 3 plain (window 0: 0)
    int32_t x0, y0, x1, y1;
    int32_t saved;     // background saved
    int32_t colour;
};

struct GraphicsState {
    bool initialised = false;
    bool debug = false;
    int32_t background = 0;
    XWindow win[kMaxWindows] = {};
    int32_t poly_x[kMaxPolygonPoints] = {};
    int32_t poly_y[kMaxPolygonPoints] = {};
    int32_t poly_n = 0;
    bool colour_set[10] = {};
    bool status_shown = false;
    char status[kStatusLineLen] = {};
};
// The one screen state of the process and its reset (tests).
GraphicsState &Graphics_State();
void Graphics_Reset();

// World window of the panel's drawings and the drawing areas 1..10 (width,
// height, x offset, y offset in pixels), with the scale of the last WSCALE.
struct WorldMap {
    float x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    int32_t width[kMaxDrawAreas + 1] = {};
    int32_t height[kMaxDrawAreas + 1] = {};
    int32_t x_off[kMaxDrawAreas + 1] = {};
    int32_t y_off[kMaxDrawAreas + 1] = {};
    double scale = 1.0, h_offset = 0.0, v_base = 0.0;
};
WorldMap &World_Map();

// Screen size.
void XINITS(int32_t &width, int32_t &height);
void XCOLOR(int32_t &entry, int32_t &r, int32_t &g, int32_t &b);
void XINITW(int32_t &window, int32_t &type, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2, int32_t &colour,
            int32_t &save);
void XCLW(int32_t &window, int32_t &hatch);
void XLINE(int32_t &window, int32_t &colour, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2);
void XRECTE(int32_t &window, int32_t &colour, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2);
void XSYMB(int32_t &window, int32_t &colour, int32_t &symbol, int32_t &x, int32_t &y);
void XBGPLY(int32_t &x, int32_t &y);
void XDFPLY(int32_t &x, int32_t &y);
void XFIPLY(int32_t &window, int32_t &colour);
void XDRPLY(int32_t &window, int32_t &colour);
void XLOGO(int32_t &window, int32_t &logo, int32_t &x, int32_t &y);
void XTEXT(int32_t &window, int32_t &font, int32_t &colour, int32_t &x, int32_t &y, const char *text, int len);
void XTEXTF(int32_t &window, int32_t &font, int32_t &x, int32_t &y, const char *text, int len);
void XNUMB(int32_t &window, int32_t &font, int32_t &colour, int32_t &x, int32_t &y, int32_t &number);
void XEXITW(int32_t &window);
int32_t XSAVE(int32_t &window);
int32_t XRSTO(int32_t &window);
void XFLUSH();
// Leaves the graphics mode when it is active.
void XEXIT();
int32_t XGTCOL(int32_t &colour);
// Panel colours 1..9.
void SETCOL();
// Status line of the panel (40 characters in window 2).
void STATLN(const char *text, int len);
void WSCALE(int32_t &area);
// World point to window pixels with the last WSCALE (clamped before the
// conversion, so huge or NaN values give a pixel at the edge or 0).
void WTOPIX(float &x, float &y, int32_t &px, int32_t &py);
// Text (at most 300 characters) in the message bar when debug is set.
void XMSG(const char *text, int len);

// Text in the misuse bar when debug is set.
void XDBTXT(const char *text, int len);
// 1 when the window is defined, else 0 with the window misuse of the routine.
int32_t XWNDEF(int32_t &window, const char *routine);
// Always 1.
int32_t XTRUE();

// Shows a misuse text (debug only): used by the busy buttons too.
void X_Misuse(const char *text);
// Checks of the drawing routines: initialised, window 0..20 and defined; the
// misuse message otherwise. True when the window may be drawn in.
bool X_Window_Ok(int32_t window, const char *routine);
// Clip to the whole screen.
void X_Clip_Screen();
