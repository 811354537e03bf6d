// The raster side of the dialog library: an in-memory frame of NPIXEL_X x
// NPIXEL_Y RGB pixels that the px* calls draw into at once, clipped to the
// current view; the 256-entry palette with the desktop colours; the font
// metrics and font stack; the two screen-rectangle slots; and the drawing log,
// one line per call with its arguments, the drawing colour and the view, that
// tests read. A frame can be written out as a PPM image to look at.
#include "platform/dadovarevaz.h"
#include "platform/plat_internal.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <zlib.h>

#include "platform/plat_font.inc"

namespace {

// Reads KBZ_SCREEN as WIDTHxHEIGHT and answers the height when which is nonzero, else the width.
// Both numbers must lie in 64..8192 or both are dropped: "1280x1024" gives 1280 and 1024, while
// "1280" alone fills only one field and leaves 1024 x 768.
int screen_size(int which)
{
    int w = 1024, h = 768;
    if (const char *s = std::getenv("KBZ_SCREEN")) {
        int a = 0, b = 0;
        if (std::sscanf(s, "%dx%d", &a, &b) == 2 && a >= 64 && b >= 64 && a <= 8192 && b <= 8192) {
            w = a;
            h = b;
        }
    }
    return which ? h : w;
}

// Desktop colours -1..-10 at palette entries 240..249.
const int desktop_base = 240;
// Row i holds the colour numbered -(i + 1), so row 0 is colour -1 and lands at palette entry 240;
// colour_index() relies on this order.
const unsigned char desktop_rgb[10][3] = {
    {212, 208, 200}, {255, 255, 255}, {128, 128, 128}, {64, 64, 64},   {0, 0, 0},
    {58, 110, 165},  {255, 255, 225}, {236, 233, 216}, {160, 160, 160}, {10, 36, 106},
};
const unsigned char vga16[16][3] = {
    {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},   {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};
// Upper limit of log lines kept; logf() only counts what comes after that, so a long run with the
// log on cannot grow without bound.
const size_t log_cap = 200000;

// One remembered rectangle with inclusive corners and its pixels row by row. full is the only sign
// that there is something to put back: copy_in() clears it but leaves px in place.
struct Slot {
    bool full = false;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::vector<uint32_t> px;
};

// All drawing state, guarded by raster_mutex. frame holds finished 0xRRGGBB values, not palette
// indices, row after row at y * NPIXEL_X + x. The view vx0..vy1 has inclusive corners; when it is
// not empty it must stay inside the frame, because put() tests against nothing else.
struct Raster {
    std::vector<uint32_t> frame;
    uint32_t palette[256];
    bool allocated[256];
    int fg = 15, bg = 0;
    int vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    unsigned line_pattern = 0xFFFFFFFFu;
    int bop = 0;
    int buffered = 0;
    double orientation = 0, char_height = 13, expansion = 1, spacing = 0;  // rotated texts
    int font = 0x1000;
    std::vector<int> font_stack;
    long flushes = 0;
    bool graphics = false;
    Slot save_slot, copy_slot;
    std::vector<std::string> log;
    long log_dropped = 0;
};

// Recursive because public calls nest while holding it: Exit_Grafik_Mode() calls plat_dump(),
// Draw_Prop_Sheet_Box() calls Draw_Funny_Area_to_PS(), and Draw_Funny_Text_to_PS() calls pxText().
// A plain mutex would deadlock there.
std::recursive_mutex raster_mutex;
Raster R;
// The draw log is a test facility: off unless a test program turns it on
// (formatting and keeping every drawing call cost a design run about a tenth
// of its time).  Constant-initialised, so it holds before any static
// constructor draws.
bool log_on = false;

// Packs a colour as 0xRRGGBB. Components are clamped rather than masked, so 300 becomes 255 and
// cannot spill into the neighbouring byte.
uint32_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return (uint32_t)std::clamp(v, 0, 255); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// Turns a colour number into a palette index: -1 gives 240, -2 gives 241 and -10 gives 249.
// Everything else keeps its low byte, so the result always fits the 256-entry palette.
int colour_index(int c)
{
    if (c < 0 && c >= -10)
        return desktop_base + (-c - 1);
    return c & 0xFF;
}

// Entries 16..239 become black and free again, ready for Nearest_Color_Index() to hand out; the 16
// basic and the 10 desktop colours are then written over the cleared table.
void reset_palette()
{
    for (int i = 0; i < 256; ++i) {
        R.palette[i] = 0;
        R.allocated[i] = false;
    }
    for (int i = 0; i < 16; ++i)
        R.palette[i] = rgb(vga16[i][0], vga16[i][1], vga16[i][2]);
    for (int i = 0; i < 10; ++i)
        R.palette[desktop_base + i] = rgb(desktop_rgb[i][0], desktop_rgb[i][1], desktop_rgb[i][2]);
}

// Metrics of a font: advance per character and gap after the last glyph, so a
// text of n characters measures advance * n - gap; height of a line.
struct Metrics {
    int advance, gap, height;
};
// Only the low 16 bits of the font number count. In each row advance - gap is 5, the width of a
// glyph cell, so a new font must keep that relation for text_width() and draw_glyph() to agree.
Metrics metrics(int font)
{
    switch (font & 0xFFFF) {
    case 0: case 1: case 2: return {8, 3, 13};
    case 0x1000: return {7, 2, 13};
    case 0x1002: case 0x1006: return {6, 1, 11};
    case 0x1003: return {8, 3, 15};
    case 0x1004: return {9, 4, 16};
    default: return {7, 2, 13};
    }
}

// The only place that changes R.font outside the initialiser: it keeps the public RFONT_* globals
// in step, so assigning R.font directly would leave callers laying out text with the old metrics.
void select_font(int font)
{
    R.font = font;
    Metrics m = metrics(font);
    RFONT_HEIGHT = m.height;
    RFONT_WIDTH = 5;
    RFONT_SPACE = m.advance - 5;
}

void logf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Callers hold the lock. The message is cut at 599 characters, but the tail is formatted
// separately and so is always complete. The tail shows the state at the time of this call, so a
// caller that changes the colour or view first gets the new values logged.
void logf(const char *fmt, ...)
{
    if (!log_on)
        return;
    if (R.log.size() >= log_cap) {
        ++R.log_dropped;
        return;
    }
    char buf[600];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    char tail[80];
    std::snprintf(tail, sizeof tail, " c=%d v=%d,%d,%d,%d", R.fg, R.vx0, R.vy0, R.vx1, R.vy1);
    R.log.push_back(std::string(buf) + tail);
}

// Stops at len characters or at the terminating zero, whichever comes first, so text need not be
// terminated when len is right. Null gives an empty pair of quotes.
std::string quoted(const char *text, int len)
{
    std::string s = "\"";
    if (text)
        for (int i = 0; i < len && text[i]; ++i)
            s += text[i];
    return s + "\"";
}

// Single gate for pixel drawing: whatever lies outside the view is dropped, which also keeps the
// index inside the frame. Operation 3 combines by XOR, so drawing the same pixel twice brings the
// old one back; the mask keeps the value to 24 bits.
void put(int x, int y, uint32_t c)
{
    if (x < R.vx0 || x > R.vx1 || y < R.vy0 || y > R.vy1)
        return;
    uint32_t &p = R.frame[(size_t)y * NPIXEL_X + x];
    p = R.bop == 3 ? (p ^ c) & 0xFFFFFF : c;
}

// Looks the colour up at drawing time, so a palette change by pxSCR() shows in later drawing even
// when pxFgc() was called before it.
uint32_t fg_rgb() { return R.palette[colour_index(R.fg)]; }

void fill_rect(int x1, int y1, int x2, int y2, uint32_t c)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, R.vx0); x2 = std::min(x2, R.vx1);
    y1 = std::max(y1, R.vy0); y2 = std::min(y2, R.vy1);
    // Row by row inside the clip window (put() per pixel, without its test).
    for (int y = y1; y <= y2; ++y) {
        uint32_t *row = R.frame.data() + (size_t)y * NPIXEL_X;
        if (R.bop == 3)
            for (int x = x1; x <= x2; ++x)
                row[x] = (row[x] ^ c) & 0xFFFFFF;
        else
            std::fill(row + x1, row + x2 + 1, c);
    }
}

// Both end points are drawn, and equal end points give one pixel. For (0,0)-(3,1) the error starts
// at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void draw_line(int x1, int y1, int x2, int y2, uint32_t c)
{
    // Bresenham; the line pattern repeats every 32 pixels.
    long dx = std::labs((long)x2 - x1), dy = -std::labs((long)y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    unsigned k = 0;
    // Bounds the work for far-off coordinates: a line of more than 100000 steps is cut there.
    for (long guard = 0; guard < 100000; ++guard) {
        // k advances on every step, also for pixels that put() clips away, so the dashes stay tied
        // to the start of the line and do not shift with the view. The highest bit belongs to the
        // first pixel.
        if (R.line_pattern & (0x80000000u >> (k++ % 32)))
            put(x1, y1, c);
        if (x1 == x2 && y1 == y2)
            break;
        long e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

// Glyph of a character: the 5 x 7 cell of the built-in bitmap font (the six
// rows of capitals and the row of descenders), its last row on the baseline.
void draw_glyph(int x, int y, unsigned char ch, uint32_t c)
{
    // Bit 0x80 is the leftmost column, and row 6 falls on y itself, so y is the baseline and the
    // cell covers y - 6..y. Only set bits are drawn; the background shows through.
    for (int row = 0; row < 7; ++row) {
        unsigned bits = kGlyphRows[ch][row];
        for (int col = 0; bits && col < 5; ++col)
            if (bits & (0x80u >> col))
                put(x + col, y - 6 + row, c);
    }
}

// Width in pixels from the first to the last glyph column: two characters in font 0x1000 measure 7
// * 2 - 2 = 12. Empty text answers 0 early, since the formula would give minus the gap.
int text_width(const char *text, int len, int font)
{
    if (!text || len <= 0)
        return 0;
    int n = (int)strnlen(text, (size_t)len);
    if (n == 0)
        return 0;
    Metrics m = metrics(font);
    return m.advance * n - m.gap;
}

void draw_text(int x, int y, const char *text, int len, uint32_t c)
{
    Metrics m = metrics(R.font);
    for (int i = 0; text && i < len && text[i]; ++i)
        draw_glyph(x + i * m.advance, y, (unsigned char)text[i], c);
}

// Grey frame with diagonal hatching that marks where a picture goes; the picture calls log the
// file name and do not open the file. Pixels with (dx + dy) divisible by 6 form the hatching.
void placeholder(int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    uint32_t c = rgb(128, 128, 128);
    for (int x = x1; x <= x2; ++x) { put(x, y1, c); put(x, y2, c); }
    for (int y = y1; y <= y2; ++y) { put(x1, y, c); put(x2, y, c); }
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if ((x - x1 + y - y1) % 6 == 0)
                put(x, y, c);
}

// Reads straight from the frame, whatever the view is. Corners are clamped into the frame, so the
// slot holds at least one pixel: on a 1024-wide frame, x 1100..1200 collapses to column 1023.
void copy_out(Slot &s, int x1, int y1, int x2, int y2)
{
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::clamp(x1, 0, NPIXEL_X - 1); x2 = std::clamp(x2, 0, NPIXEL_X - 1);
    y1 = std::clamp(y1, 0, NPIXEL_Y - 1); y2 = std::clamp(y2, 0, NPIXEL_Y - 1);
    s.x1 = x1; s.y1 = y1; s.x2 = x2; s.y2 = y2;
    s.px.clear();
    s.px.reserve((size_t)(x2 - x1 + 1) * (size_t)(y2 - y1 + 1));
    for (int y = y1; y <= y2; ++y) {
        const uint32_t *row = R.frame.data() + (size_t)y * NPIXEL_X;
        s.px.insert(s.px.end(), row + x1, row + x2 + 1);
    }
    s.full = true;
}

// Writes the pixels back to the place they came from, past the view and the XOR operation, and
// then marks the slot empty, so one copy_out() serves one copy_in(). The clamping in copy_out() is
// what keeps these writes inside the frame.
void copy_in(Slot &s)
{
    const size_t w = (size_t)(s.x2 - s.x1 + 1);
    size_t k = 0;
    for (int y = s.y1; y <= s.y2 && k + w <= s.px.size(); ++y, k += w)
        std::copy(s.px.begin() + (std::ptrdiff_t)k, s.px.begin() + (std::ptrdiff_t)(k + w),
                  R.frame.begin() + (std::ptrdiff_t)((size_t)y * NPIXEL_X + s.x1));
    s.full = false;
}

// Brings R to its starting state; NPIXEL_X and NPIXEL_Y must be set already, as they size the
// frame and the view. log_on is not part of R, so whether drawing is logged survives a reset.
void reset_raster()
{
    R.frame.assign((size_t)NPIXEL_X * NPIXEL_Y, 0);
    reset_palette();
    R.fg = 15;
    R.bg = 0;
    R.vx0 = 0; R.vy0 = 0; R.vx1 = NPIXEL_X - 1; R.vy1 = NPIXEL_Y - 1;
    R.line_pattern = 0xFFFFFFFFu;
    R.bop = 0;
    R.buffered = 0;
    R.orientation = 0;
    R.char_height = 13;
    R.expansion = 1;
    R.spacing = 0;
    R.font_stack.clear();
    select_font(0x1000);
    R.flushes = 0;
    R.graphics = false;
    R.save_slot = Slot();
    R.copy_slot = Slot();
    R.log.clear();
    R.log_dropped = 0;
}

struct Init {
    Init() { reset_raster(); }
};

} // namespace

// Set from the environment at program start. They size R.frame and enter every pixel index, so
// they must not change without a reset_raster() after it.
int NPIXEL_X = screen_size(0);
int NPIXEL_Y = screen_size(1);
int BLACK_CI = 0, WHITE_CI = 15, BLUE_CI = 1, YELLOW_CI = 14, BUTTON_CI = 7, MENUE_CI = 7,
    MENUE_SHAD_CI = 8, MENUE_SUN_CI = 15, MENUE_LIN_CI = 0, DGREY_CI = 243;
int RFONT_HEIGHT = 13, RFONT_WIDTH = 5, RFONT_SPACE = 2;

namespace {
// Must stay below NPIXEL_X and NPIXEL_Y: initialisers with run-time work go in order of definition
// within a file, and the frame would otherwise be allocated with a size of 0.
Init raster_init;
}

// Holds the mutex up to the end of the enclosing block. The helpers in the unnamed namespaces do
// not lock; they count on their caller having done so.
#define LOCK std::lock_guard<std::recursive_mutex> lock(raster_mutex)

// Only sets the flag that plat_graphics_on() reports; the drawing calls do not look at it and work
// before this as well.
void Init_Grafik_Mode(void)
{
    LOCK;
    R.graphics = true;
    logf("Init_Grafik_Mode");
}

void Exit_Grafik_Mode(void)
{
    LOCK;
    R.graphics = false;
    logf("Exit_Grafik_Mode");
    // With KBZ_SCREEN_DUMP set and not empty, the final frame is written there as PPM. A failed
    // write is not reported.
    if (const char *file = std::getenv("KBZ_SCREEN_DUMP"); file && *file)
        plat_dump(file);
}

void pxView(int x0, int y0, int x1, int y1)
{
    LOCK;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // The view is cut to the frame here, which is the bound put() depends on. A view wholly
    // outside ends up with its low corner above its high one, and put() then drops every pixel.
    // The log line shows the corners as asked for, its tail the cut ones.
    R.vx0 = std::max(x0, 0); R.vy0 = std::max(y0, 0);
    R.vx1 = std::min(x1, NPIXEL_X - 1); R.vy1 = std::min(y1, NPIXEL_Y - 1);
    logf("pxView %d %d %d %d", x0, y0, x1, y1);
}

// Answers the view after cutting to the frame, not the numbers given to pxView(). Any pointer may
// be null.
void pxQVwp(int *x0, int *y0, int *x1, int *y1)
{
    LOCK;
    if (x0) *x0 = R.vx0;
    if (y0) *y0 = R.vy0;
    if (x1) *x1 = R.vx1;
    if (y1) *y1 = R.vy1;
}

// Desktop colours are stored as their palette index, so after pxFgc(-2) pxQFgc() answers 241, not
// -2. The call writes no log line; the colour appears as c= in the tail of later lines.
void pxFgc(int colour)
{
    LOCK;
    R.fg = colour < 0 && colour >= -10 ? colour_index(colour) : colour;
}

int pxQFgc(void)
{
    LOCK;
    return R.fg;
}

void pxBgc(int colour)
{
    LOCK;
    R.bg = colour;
}

// Clears the current view, not the whole frame. It goes through fill_rect(), so operation 3
// applies to it too.
void pxCls(void)
{
    LOCK;
    logf("pxCls");
    fill_rect(R.vx0, R.vy0, R.vx1, R.vy1, R.palette[colour_index(R.bg)]);
}

void pxRect(int x1, int y1, int x2, int y2)
{
    LOCK;
    logf("pxRect %d %d %d %d", x1, y1, x2, y2);
    fill_rect(x1, y1, x2, y2, fg_rgb());
}

void pxLine(int x1, int y1, int x2, int y2)
{
    LOCK;
    logf("pxLine %d %d %d %d", x1, y1, x2, y2);
    draw_line(x1, y1, x2, y2, fg_rgb());
}

void pxTkLn(int x1, int y1, int x2, int y2, int width)
{
    LOCK;
    logf("pxTkLn %d %d %d %d %d", x1, y1, x2, y2, width);
    // Draws w parallel lines next to each other, shifted in x for steep lines and in y for flat
    // ones. Width 3 uses offsets -1..1, width 4 uses -1..2 and width 1 just 0.
    int w = std::clamp(width, 1, 64);
    bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int k = -(w - 1) / 2; k <= w / 2; ++k)
        steep ? draw_line(x1 + k, y1, x2 + k, y2, fg_rgb()) : draw_line(x1, y1 + k, x2, y2 + k, fg_rgb());
}

void pxDot(int x, int y)
{
    LOCK;
    logf("pxDot %d %d", x, y);
    put(x, y, fg_rgb());
}

// Fills by the even-odd rule, then draws the outline. Each row is sampled at its middle, y + 0.5;
// for the rectangle (0,0)-(10,5) row 0 crosses at 0 and 10 and fills columns 0..9, and the outline
// adds column 10 and row 5.
void pxFill(int n, const int *xs, const int *ys)
{
    LOCK;
    if (n <= 0 || !xs || !ys)
        return;
    // The log shows at most the first 12 corners, then " ...".
    std::string pts;
    for (int i = 0; i < n && i < 12; ++i) {
        pts += ' ';
        pts += std::to_string(xs[i]);
        pts += ',';
        pts += std::to_string(ys[i]);
    }
    logf("pxFill %d%s%s", n, pts.c_str(), n > 12 ? " ..." : "");
    uint32_t c = fg_rgb();
    int ymin = *std::min_element(ys, ys + n), ymax = *std::max_element(ys, ys + n);
    // Rows outside the view are skipped up front instead of being scanned and clipped pixel by
    // pixel.
    ymin = std::max(ymin, R.vy0);
    ymax = std::min(ymax, R.vy1);
    std::vector<double> xsx;
    for (int y = ymin; y <= ymax; ++y) {
        xsx.clear();
        double sy = y + 0.5;
        for (int i = 0; i < n; ++i) {
            // The last corner is joined to the first, so the caller need not repeat it. Corners
            // are integers and sy is always a half, so no corner lies on the sampled line;
            // horizontal edges fail the test below and yb - ya is never 0 in the division.
            int j = (i + 1) % n;
            double ya = ys[i], yb = ys[j];
            if ((ya <= sy) != (yb <= sy))
                xsx.push_back(xs[i] + (sy - ya) * (xs[j] - xs[i]) / (yb - ya));
        }
        std::sort(xsx.begin(), xsx.end());
        // A closed outline crosses a row an even number of times; the sorted crossings are taken
        // in pairs, and the inside lies between the two of each pair.
        for (size_t k = 0; k + 1 < xsx.size(); k += 2) {
            int a = std::max((int)std::ceil(xsx[k] - 0.5), R.vx0);
            int b = std::min((int)std::floor(xsx[k + 1] - 0.5), R.vx1);
            for (int x = a; x <= b; ++x)
                put(x, y, c);
        }
    }
    // The outline belongs to the polygon, so integer corners are inclusive.
    unsigned keep = R.line_pattern;
    // draw_line() reads the pattern from R, so it is made solid for the outline and put back
    // afterwards; otherwise a dashed setting would leave gaps in the edge.
    R.line_pattern = 0xFFFFFFFFu;
    for (int i = 0; i < n; ++i)
        draw_line(xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n], c);
    R.line_pattern = keep;
}

// One bit per pixel, the highest bit leftmost: column 10 is bit 0x20 of byte 1 in its row. Zero
// bits leave the frame as it is. Corners are not swapped, so x1 < x0 or y1 < y0 draws nothing, and
// columns beyond bytes_per_row are left out.
void pxMask(int x0, int y0, int x1, int y1, const unsigned char *bits, int bytes_per_row)
{
    LOCK;
    logf("pxMask %d %d %d %d %d", x0, y0, x1, y1, bytes_per_row);
    if (!bits || bytes_per_row <= 0)
        return;
    uint32_t c = fg_rgb();
    for (int r = 0; r <= y1 - y0; ++r)
        for (int k = 0; k <= x1 - x0 && k / 8 < bytes_per_row; ++k)
            if (bits[r * bytes_per_row + k / 8] & (0x80 >> (k % 8)))
                put(x0 + k, y0 + r, c);
}

// Any style but 0 gives dashes of four pixels on and four off.
void pxSLn(int style)
{
    LOCK;
    R.line_pattern = style == 0 ? 0xFFFFFFFFu : 0xF0F0F0F0u;
}

// Pattern 0 would make lines invisible, so it is taken as solid.
void pxSULn(unsigned int pattern)
{
    LOCK;
    R.line_pattern = pattern ? pattern : 0xFFFFFFFFu;
}

// Accepted and ignored, like pxSUFA(): areas are filled without a pattern.
void pxSFA(int) {}
void pxSUFA(const unsigned short *) {}

// Value 3 selects XOR; any other value overwrites. It affects drawing through put() and
// fill_rect(), but not the restoring of saved rectangles.
void pxSBop(int op)
{
    LOCK;
    R.bop = op;
}

// Entries outside 0..255 are ignored, and so are the negative desktop numbers. Pixels already
// drawn keep their colour, since the frame stores RGB values.
void pxSCR(int entry, int r, int g, int b)
{
    LOCK;
    logf("pxSCR %d %d %d %d", entry, r, g, b);
    if (entry >= 0 && entry < 256)
        R.palette[entry] = rgb(r, g, b);
}

void pxQCR(int colour, int *r, int *g, int *b)
{
    LOCK;
    uint32_t c = R.palette[colour_index(colour)];
    if (r) *r = (int)(c >> 16) & 0xFF;
    if (g) *g = (int)(c >> 8) & 0xFF;
    if (b) *b = (int)c & 0xFF;
}

void pxText(int x, int y, const char *text, int len)
{
    LOCK;
    logf("pxText %d %d %s f=%d", x, y, quoted(text, len).c_str(), R.font);
    draw_text(x, y, text, len, fg_rgb());
}

// Bit 2 of align centres and bit 4 sets flush right, with centring winning; otherwise the text
// starts at x1. Bits 3 and 4 by position, (align >> 3) & 3, choose the baseline: top, middle,
// bottom, or two pixels above the bottom. In columns 0..99 a text 12 wide is centred at 44 and
// flush right at 88.
void pxBTxt(int x1, int y1, int x2, int y2, const char *text, int len, int align)
{
    LOCK;
    logf("pxBTxt %d %d %d %d %s %d f=%d", x1, y1, x2, y2, quoted(text, len).c_str(), align, R.font);
    if (!text)
        return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int w = text_width(text, len, R.font);
    int x = x1;
    if (align & 2) x = x1 + (x2 - x1 + 1 - w) / 2;
    else if (align & 4) x = x2 + 1 - w;
    int y;
    switch ((align >> 3) & 3) {
    case 0: y = y1 + 6; break;
    case 1: y = (y1 + y2) / 2 + 3; break;
    case 2: y = y2; break;
    default: y = y2 - 2; break;
    }
    // The view is narrowed to its overlap with the box, so text that is too long is cut at the box
    // edges, and then restored. An early return added in between would leave the caller with the
    // narrowed view.
    int kx0 = R.vx0, ky0 = R.vy0, kx1 = R.vx1, ky1 = R.vy1;
    R.vx0 = std::max(kx0, x1); R.vy0 = std::max(ky0, y1);
    R.vx1 = std::min(kx1, x2); R.vy1 = std::min(ky1, y2);
    draw_text(x, y, text, len, fg_rgb());
    R.vx0 = kx0; R.vy0 = ky0; R.vx1 = kx1; R.vy1 = ky1;
}

// The start is always 0, so end equals the width in the current font.
void pxQTxX(const char *text, int len, int *start, int *end)
{
    LOCK;
    if (start) *start = 0;
    if (end) *end = text_width(text, len, R.font);
}

void pxSFnt(int font)
{
    LOCK;
    select_font(font);
}

int pxQFID(void)
{
    LOCK;
    return R.font;
}

// Answers the previous state so that a caller can restore it; -1 is stored as 1. Drawing reaches
// the frame at once whatever the state.
int pxBuff(int state)
{
    LOCK;
    int old = R.buffered;
    R.buffered = state == -1 ? 1 : state;
    return old;
}

// The angle is kept for the log line of pxGBTt() only; neither the measured extent nor the drawn
// glyphs turn with it.
void pxOrnt(double angle)
{
    LOCK;
    R.orientation = angle;
    logf("pxOrnt %.6g", angle);
}

void pxChH(double height)
{
    LOCK;
    R.char_height = height;
    logf("pxChH %.6g", height);
}

void pxExpF(double factor)
{
    LOCK;
    R.expansion = factor;
    logf("pxExpF %.6g", factor);
}

void pxSpac(double spacing)
{
    LOCK;
    R.spacing = spacing;
    logf("pxSpac %.6g", spacing);
}

namespace {

// Unrotated extent of a text with the rotated-text settings; caller holds
// the lock.
void rotated_extent(const char *text, int len, int *width, int *height)
{
    // Width in the 8-pixel advance and 3-pixel gap of a 13-high font, scaled to char_height: 4
    // characters at height 26 give (8 * 4 - 3) * 2 = 58. Spacing is a fraction, so 0.1 widens the
    // whole text by a tenth. Non-finite results become 0 and large ones are clamped, because
    // lround() into an int needs a value that fits.
    const int n = text && len > 0 ? (int)strnlen(text, (size_t)len) : 0;
    const double w = n ? (8.0 * n - 3) * R.char_height / 13 * R.expansion * (1 + R.spacing) : 0;
    *width = std::isfinite(w) ? (int)std::lround(std::clamp(w, -1e9, 1e9)) : 0;
    *height = std::isfinite(R.char_height) ? (int)std::lround(std::clamp(R.char_height, -1e9, 1e9)) : 0;
}

} // namespace

void pxQGTX(const char *text, int len, int *width, int *height)
{
    LOCK;
    int w, h;
    rotated_extent(text, len, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

// The text settings decide only where the text is anchored; the glyphs keep the fixed cell and the
// advance of the current font. Codes 2 and 4 centre it on x or end it there. The vertical part
// makes y the top (0), the middle (1) or the baseline (2 and 3).
void pxGBTt(int x, int y, const char *text, int code)
{
    LOCK;
    const int len = text ? (int)std::strlen(text) : 0;
    logf("pxGBTt %d %d %s %d h=%.6g o=%.6g e=%.6g s=%.6g f=%d", x, y, quoted(text, len).c_str(), code,
         R.char_height, R.orientation, R.expansion, R.spacing, R.font);
    if (!len)
        return;
    int w, h;
    rotated_extent(text, len, &w, &h);
    int left = x, base = y;
    if (code & 2) left = x - w / 2;
    else if (code & 4) left = x - w;
    switch ((code >> 3) & 3) {
    case 0: base = y + h; break;
    case 1: base = y + h / 2; break;
    case 2: base = y; break;
    default: break;
    }
    draw_text(left, base, text, len, fg_rgb());
}

// Bytes that pxSvRc() will write, for the caller to allocate: (0,0)-(9,4) needs 16 + 4 * 10 * 5 =
// 216. Answers -1 when the size does not fit an int, and pxSvRc() then stores nothing.
int pxQSvR(int x1, int y1, int x2, int y2)
{
    const long w = std::labs((long)x2 - x1) + 1, h = std::labs((long)y2 - y1) + 1;
    const long bytes = 16 + 4 * w * h;
    return bytes > 0x7fffffffL || w > 0x7fffffffL / 4 / h ? -1 : (int)bytes;
}

// Saved rectangle: a header of four int32 (x1, y1, width, height) and the
// pixels row by row as 0xRRGGBB.
void pxSvRc(int x1, int y1, int x2, int y2, void *buffer)
{
    LOCK;
    logf("pxSvRc %d %d %d %d", x1, y1, x2, y2);
    if (!buffer || pxQSvR(x1, y1, x2, y2) < 0)
        return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int32_t head[4] = {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
    std::memcpy(buffer, head, sizeof head);
    unsigned char *px = static_cast<unsigned char *>(buffer) + sizeof head;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x, px += 4) {
            // Pixels outside the frame are stored as 0 instead of being left out, so the buffer
            // always has the size that pxQSvR() announced and rows stay aligned.
            const uint32_t p = x >= 0 && y >= 0 && x < NPIXEL_X && y < NPIXEL_Y ? R.frame[(size_t)y * NPIXEL_X + x] : 0;
            // Copied bytewise because the caller's buffer need not be aligned for uint32_t.
            std::memcpy(px, &p, 4);
        }
}

// Puts a rectangle from pxSvRc() at x1, y1; the position in the header is not used, so it can be
// moved. Width and height come from the header, so the buffer must hold that many pixels. The view
// and the XOR operation do not apply.
void pxStRc(int x1, int y1, const void *buffer)
{
    LOCK;
    if (!buffer)
        return;
    int32_t head[4];
    std::memcpy(head, buffer, sizeof head);
    logf("pxStRc %d %d %d %d", x1, y1, head[2], head[3]);
    if (head[2] <= 0 || head[3] <= 0)
        return;
    const unsigned char *px = static_cast<const unsigned char *>(buffer) + sizeof head;
    // px moves on for pixels that fall outside the frame as well, so a rectangle partly off the
    // screen keeps its shape.
    for (int r = 0; r < head[3]; ++r)
        for (int c = 0; c < head[2]; ++c, px += 4) {
            const long x = (long)x1 + c, y = (long)y1 + r;
            if (x >= 0 && y >= 0 && x < NPIXEL_X && y < NPIXEL_Y)
                std::memcpy(&R.frame[(size_t)y * NPIXEL_X + (size_t)x], px, 4);
        }
}

// Nothing is pending, as each call draws into the frame directly; the count is what
// plat_flush_count() answers.
void pxFlsh(void)
{
    LOCK;
    ++R.flushes;
}

void pxDrawTransparentDIB(const char *picture, int x1, int y1, int x2, int y2, int mode, int k,
                          int, int, int)
{
    LOCK;
    logf("pxDrawTransparentDIB %s %d %d %d %d %d %d", quoted(picture, 260).c_str(), x1, y1, x2, y2,
         mode, k);
    placeholder(x1, y1, x2, y2);
}

void pxDrawPartialTransparentDIB(const char *picture, int sx1, int sy1, int sx2, int sy2, int dx1,
                                 int dy1, int dx2, int dy2, int mode, int k, int, int, int)
{
    LOCK;
    logf("pxDrawPartialTransparentDIB %s %d %d %d %d %d %d %d %d %d %d",
         quoted(picture, 260).c_str(), sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, mode, k);
    placeholder(dx1, dy1, dx2, dy2);
}

void Draw_RPC_File(const char *file, int x, int y, int width, int height)
{
    LOCK;
    logf("Draw_RPC_File %s %d %d %d %d", quoted(file, 260).c_str(), x, y, width, height);
    // The inclusive corner is position + size - 1; a size of 0 or less is treated as 1 pixel.
    placeholder(x, y, x + std::max(width, 1) - 1, y + std::max(height, 1) - 1);
}

void Set_RPC_Color(int) {}

// Leaves only a log line; the frame is not changed.
void Draw_TreeViewImage(const void *image, int x, int y, int colour)
{
    LOCK;
    logf("Draw_TreeViewImage %p %d %d %d", image, x, y, colour);
}

// Goes by the opposite of its name: it saves the current font on the stack and selects the new
// one. Push_RFont() takes the saved font back, so the pair is called Pop_RFont() first,
// Push_RFont() second.
void Pop_RFont(int font)
{
    LOCK;
    R.font_stack.push_back(R.font);
    select_font(font);
}

void Push_RFont(void)
{
    LOCK;
    // With nothing saved the current font stays.
    if (R.font_stack.empty())
        return;
    select_font(R.font_stack.back());
    R.font_stack.pop_back();
}

void Set_RFont(int font) { pxSFnt(font); }

// Finds or makes a palette entry for a colour: first an exact match among entries handed out
// before, then the first free one, and the closest only when all 224 entries of 16..239 are in
// use. The basic and desktop colours outside that range are never returned or changed.
int Nearest_Color_Index(int r, int g, int b)
{
    LOCK;
    uint32_t want = rgb(r, g, b);
    for (int i = 16; i < desktop_base; ++i)
        if (R.allocated[i] && R.palette[i] == want)
            return i;
    for (int i = 16; i < desktop_base; ++i)
        if (!R.allocated[i]) {
            R.allocated[i] = true;
            R.palette[i] = want;
            return i;
        }
    int best = 16;
    long bestd = -1;
    // Closest means the smallest sum of squared component differences; on a tie the lowest index
    // wins. The request is clamped as rgb() does it, so both sides are compared on the same scale.
    for (int i = 16; i < desktop_base; ++i) {
        long dr = (long)((R.palette[i] >> 16) & 0xFF) - std::clamp(r, 0, 255);
        long dg = (long)((R.palette[i] >> 8) & 0xFF) - std::clamp(g, 0, 255);
        long db = (long)(R.palette[i] & 0xFF) - std::clamp(b, 0, 255);
        long d = dr * dr + dg * dg + db * db;
        if (bestd < 0 || d < bestd) {
            bestd = d;
            best = i;
        }
    }
    return best;
}

int Nearest_RGB_Color(int r, int g, int b) { return Nearest_Color_Index(r, g, b); }

// Maps -1..-10 to 240..249 and passes other numbers through unchanged, without the low-byte cut of
// colour_index().
int GetKBZColor(int number) { return number < 0 && number >= -10 ? colour_index(number) : number; }

void Save_Screen_Rectangle(int x1, int y1, int x2, int y2)
{
    LOCK;
    logf("Save_Screen_Rectangle %d %d %d %d", x1, y1, x2, y2);
    // There is a single slot, so saving again before a restore loses the first rectangle; the
    // journal entry makes such nesting visible.
    if (R.save_slot.full)
        plat_journal_add("SCREEN-SLOT-OVERWRITE", "");
    copy_out(R.save_slot, x1, y1, x2, y2);
}

// Works once per save: copy_in() empties the slot, and a further call changes nothing but the log.
void Restore_Screen_Rectangle(void)
{
    LOCK;
    logf("Restore_Screen_Rectangle");
    if (R.save_slot.full)
        copy_in(R.save_slot);
}

int Copy_Screen_Rectangle(int x1, int y1, int x2, int y2)
{
    LOCK;
    logf("Copy_Screen_Rectangle %d %d %d %d", x1, y1, x2, y2);
    copy_out(R.copy_slot, x1, y1, x2, y2);
    return 0;
}

// Puts the rectangle back where it was copied from, not at a new place, and answers -1 when
// nothing was copied or it has been pasted already.
int Paste_Screen_Rectangle(void)
{
    LOCK;
    logf("Paste_Screen_Rectangle");
    if (!R.copy_slot.full)
        return -1;
    copy_in(R.copy_slot);
    return 0;
}

void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int)
{
    LOCK;
    logf("Draw_Funny_Area_to_PS %d %d %d %d %d", style, x1, y1, x2, y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Light on the top and left, dark on the bottom and right gives a raised edge. The dark lines
    // come last, so they own the corners they share with the light ones.
    uint32_t light = R.palette[colour_index(-2)], dark = R.palette[colour_index(-3)];
    // Styles above 2 get a second ring one pixel further in.
    int w = style > 2 ? 2 : 1;
    for (int k = 0; k < w; ++k) {
        draw_line(x1 + k, y1 + k, x2 - k, y1 + k, light);
        draw_line(x1 + k, y1 + k, x1 + k, y2 - k, light);
        draw_line(x1 + k, y2 - k, x2 - k, y2 - k, dark);
        draw_line(x2 - k, y1 + k, x2 - k, y2 - k, dark);
    }
}

void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2)
{
    LOCK;
    logf("Draw_Prop_Sheet_Box %d %d %d %d", x1, y1, x2, y2);
    // The surface must be filled before the edge is drawn, since the fill covers the whole box
    // including its border.
    fill_rect(x1, y1, x2, y2, R.palette[colour_index(-1)]);
    Draw_Funny_Area_to_PS(3, x1, y1, x2, y2, 0);
}

void Draw_Funny_Line_to_PS(int x1, int y1, int x2, int y2, int style)
{
    LOCK;
    logf("Draw_Funny_Line_to_PS %d %d %d %d %d", x1, y1, x2, y2, style);
    draw_line(x1, y1, x2, y2, R.palette[colour_index(-3)]);
    // Styles above 2 add a light line one pixel to the right of a vertical line or below a
    // horizontal one, which looks engraved. The bool counts as 0 or 1 in the coordinates.
    if (style > 2) {
        const bool vertical = std::abs(x2 - x1) < std::abs(y2 - y1);
        draw_line(x1 + vertical, y1 + !vertical, x2 + vertical, y2 + !vertical, R.palette[colour_index(-2)]);
    }
}

void Draw_Funny_Text_to_PS(int x, int y, const char *text, int font, int state)
{
    if (!text)
        return;
    LOCK;
    const int keep = R.fg;
    Pop_RFont(font);
    // State 1 draws in desktop colour -9 (entry 248, grey), any other in entry 0. The caller's
    // colour and font are both put back below.
    R.fg = state == 1 ? colour_index(-9) : 0;
    pxText(x, y, text, (int)std::strlen(text));
    Push_RFont();
    R.fg = keep;
}

// ---- Test interface ------------------------------------------------------------

uint32_t plat_pixel(int x, int y)
{
    LOCK;
    // Answers 0 outside the frame, the same as for a black pixel. The view plays no part.
    if (x < 0 || y < 0 || x >= NPIXEL_X || y >= NPIXEL_Y)
        return 0;
    return R.frame[(size_t)y * NPIXEL_X + x];
}

uint32_t plat_palette(int colour)
{
    LOCK;
    return R.palette[colour_index(colour)];
}

std::vector<std::string> plat_draw_log()
{
    LOCK;
    return R.log;
}

bool plat_draw_log_enable(bool on)
{
    // No lock: a test may call it from a static initialiser, before the
    // mutex of this file is constructed.
    bool was = log_on;
    log_on = on;
    return was;
}

void plat_draw_log_clear()
{
    LOCK;
    R.log.clear();
    R.log_dropped = 0;
}

// Counts the log lines that meet both conditions. call must be the whole first word, so "pxRect"
// does not match a line starting with "pxRectX". A null or empty argument drops its condition;
// substring is also looked for in the colour and view tail.
int plat_draw_log_find(const char *call, const char *substring)
{
    LOCK;
    int n = 0;
    size_t k = call ? std::strlen(call) : 0;
    for (auto &l : R.log) {
        if (k && (l.compare(0, k, call) != 0 || (l.size() > k && l[k] != ' ')))
            continue;
        if (substring && *substring && l.find(substring) == std::string::npos)
            continue;
        ++n;
    }
    return n;
}

long plat_flush_count()
{
    LOCK;
    return R.flushes;
}

bool plat_graphics_on()
{
    LOCK;
    return R.graphics;
}

int plat_font_depth()
{
    LOCK;
    return (int)R.font_stack.size();
}

bool plat_dump(const char *path)
{
    LOCK;
    FILE *f = path ? std::fopen(path, "wb") : nullptr;
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", NPIXEL_X, NPIXEL_Y);
    std::vector<unsigned char> row((size_t)NPIXEL_X * 3);
    bool ok = true;
    for (int y = 0; y < NPIXEL_Y && ok; ++y) {
        for (int x = 0; x < NPIXEL_X; ++x) {
            uint32_t p = R.frame[(size_t)y * NPIXEL_X + x];
            row[x * 3] = (unsigned char)(p >> 16);
            row[x * 3 + 1] = (unsigned char)(p >> 8);
            row[x * 3 + 2] = (unsigned char)p;
        }
        ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    // Closing flushes the buffered bytes, so a full disk may show only here; its result therefore
    // counts as well.
    return std::fclose(f) == 0 && ok;
}

namespace {

// CRC-32 (polynomial 0xEDB88320) as PNG chunks carry it.
uint32_t crc32_update(uint32_t crc, const unsigned char *data, size_t n)
{
    // Built on first use without a lock of its own; plat_dump_png() holds raster_mutex while it
    // runs.
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    // Works on the raw register: the caller supplies the starting value and the final inversion,
    // as put_chunk() does with 0xffffffff.
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

void put_be32(std::vector<unsigned char> &out, uint32_t v)
{
    out.push_back((unsigned char)(v >> 24));
    out.push_back((unsigned char)(v >> 16));
    out.push_back((unsigned char)(v >> 8));
    out.push_back((unsigned char)v);
}

// Appends one chunk (length, type, data, CRC over type and data).
void put_chunk(std::vector<unsigned char> &out, const char *type, const std::vector<unsigned char> &data)
{
    // The length counts the data alone, while the CRC further down starts at the type; start marks
    // that position. type must supply four characters.
    put_be32(out, (uint32_t)data.size());
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = crc32_update(0xffffffffu, out.data() + start, out.size() - start) ^ 0xffffffffu;
    put_be32(out, crc);
}

}  // namespace

bool plat_dump_png(const char *path)
{
    LOCK;
    if (!path)
        return false;
    // Raw scan lines: a filter byte 0 and RGB per pixel.
    const size_t line = (size_t)NPIXEL_X * 3 + 1;
    // At 1024 pixels a line takes 1024 * 3 + 1 = 3073 bytes.
    std::vector<unsigned char> raw(line * (size_t)NPIXEL_Y);
    for (int y = 0; y < NPIXEL_Y; ++y) {
        unsigned char *q = raw.data() + line * (size_t)y;
        *q++ = 0;
        for (int x = 0; x < NPIXEL_X; ++x) {
            uint32_t p = R.frame[(size_t)y * NPIXEL_X + x];
            *q++ = (unsigned char)(p >> 16);
            *q++ = (unsigned char)(p >> 8);
            *q++ = (unsigned char)p;
        }
    }
    // One zlib stream of the whole image, best compression: the pictures are
    // mostly flat areas and shrink to a few per cent of the raw size.
    uLongf zlen = compressBound((uLong)raw.size());
    std::vector<unsigned char> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), (uLong)raw.size(), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    // compress2() takes the room available in zlen and leaves the bytes used there; without this
    // cut the IDAT chunk would carry the unused rest of the buffer.
    z.resize(zlen);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    put_be32(ihdr, (uint32_t)NPIXEL_X);
    put_be32(ihdr, (uint32_t)NPIXEL_Y);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bit, RGB, deflate, no filter choice, no interlace
    put_chunk(png, "IHDR", ihdr);
    put_chunk(png, "IDAT", z);
    put_chunk(png, "IEND", {});

    // Opened only once the image is complete in memory, so a failed compression leaves an existing
    // file as it was.
    FILE *f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

const unsigned char *plat_glyph_rows(unsigned char ch)
{
    return kGlyphRows[ch];
}

void plat_draw_log_add(const std::string &line)
{
    LOCK;
    // Passed as an argument rather than as the format, so a % in the line is kept as text. The
    // line gets the usual tail and is dropped while the log is off.
    logf("%s", line.c_str());
}

void plat_raster_reset_internal()
{
    LOCK;
    reset_raster();
    // These colour numbers are public variables outside R, so reset_raster() does not reach them;
    // the values must match their definitions above.
    BLACK_CI = 0; WHITE_CI = 15; BLUE_CI = 1; YELLOW_CI = 14; BUTTON_CI = 7; MENUE_CI = 7;
    MENUE_SHAD_CI = 8; MENUE_SUN_CI = 15; MENUE_LIN_CI = 0; DGREY_CI = 243;
}
