// Pen-plot library. The pending polyline is kept in plot units and written as
// one line-segment record per pair of consecutive points when it is ended or
// full. The head is refused (state -1) while no plot unit is open, so a
// drawing never goes to the console. A curve whose scaling step is 0 cannot
// be placed and is not drawn.
//
// The stroke font: each symbol is a list of stroke bytes on an 8 x 8 grid
// (bits 0-2 column, bits 3-5 row; 64 and above moves with the pen up, 192 and
// above is the symbol's last point), kept two to a 16-bit word, and an index
// of 128 entries giving each code's first byte. Every symbol ends with a
// pen-up move to grid point (6, 0), the start of the next character. Codes 0
// to 15 are marker symbols drawn around grid point (2, 3); codes 32 to 126
// are the printable characters in a plain upright stroke style, small letters
// sharing the shapes of the capitals; the other codes are blanks.
#include "analysis/opltxx.h"

#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/numtext.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// ---- Stroke font -------------------------------------------------------------
// Glyph text: "Mcr" moves to column c, row r with the pen up, "cr" draws.
const char *const kGlyphs[128] = {
    // 0-15: marker symbols around (2, 3)
    "M01 41 45 05 01",                         // square
    "M11 31 42 44 35 15 04 02 11",             // circle
    "M01 41 25 01",                            // triangle
    "M03 43 M21 25",                           // plus
    "M01 45 M05 41",                           // cross
    "M03 21 43 25 03",                         // diamond
    "M21 25 M14 25 34",                        // arrow
    "M01 41 05 45 01",                         // hourglass
    "M05 45 01 41",                            // zigzag
    "M05 23 45 M23 21",                        // fork
    "M01 41 45 05 01 45 M05 41",               // square with cross
    "M03 43 M21 25 M01 45 M05 41",             // star
    "M01 41 45 05 01 M03 43 M21 25",           // square with plus
    "M11 31 42 44 35 15 04 02 11 M03 43 M21 25", // circle with plus
    "M01 41 25 01 M05 45 21 05",               // double triangle
    "M12 32 34 14 12",                         // small square
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 32-47
    "",                                        // blank
    "M20 21 M23 26",                           // !
    "M16 14 M36 34",                           // "
    "M11 15 M31 35 M02 42 M04 44",             // #
    "M45 05 03 43 41 01 M26 20",               // $
    "M06 16 15 05 06 M41 40 30 31 41 M00 46",  // %
    "M40 05 16 25 02 01 10 20 42",             // &
    "M26 24",                                  // '
    "M36 24 22 30",                            // (
    "M16 24 22 10",                            // )
    "M13 35 M15 33 M03 43",                    // *
    "M03 43 M21 25",                           // +
    "M21 20 10",                               // ,
    "M03 43",                                  // -
    "M20 21",                                  // .
    "M00 46",                                  // /
    // 48-57: digits
    "M00 40 46 06 00 46", "M10 30 M20 26 15", "M06 46 43 03 00 40", "M06 46 40 00 M03 43",
    "M06 03 43 M46 40", "M46 06 03 43 40 00", "M46 06 00 40 43 03", "M06 46 40",
    "M00 40 46 06 00 M03 43", "M40 46 06 03 43",
    // 58-64
    "M21 22 M24 25",                           // :
    "M24 25 M21 20 10",                        // ;
    "M45 03 41",                               // <
    "M02 42 M04 44",                           // =
    "M05 43 01",                               // >
    "M06 46 44 23 22 M20 21",                  // ?
    "M32 34 24 22 42 46 06 00 40",             // @
    // 65-90: capitals
    "M00 06 46 40 M03 43", "M00 06 36 45 44 33 03 M33 42 41 30 00", "M46 06 00 40",
    "M00 06 36 45 41 30 00", "M46 06 00 40 M03 33", "M46 06 00 M03 33", "M46 06 00 40 43 23",
    "M00 06 M40 46 M03 43", "M10 30 M20 26 M16 36", "M46 41 30 10 01", "M00 06 M46 03 40",
    "M06 00 40", "M00 06 23 46 40", "M00 06 40 46", "M00 40 46 06 00", "M00 06 46 43 03",
    "M00 40 46 06 00 M22 40", "M00 06 46 43 03 40", "M46 06 03 43 40 00", "M06 46 M26 20",
    "M06 00 40 46", "M06 20 46", "M06 00 23 40 46", "M00 46 M06 40", "M06 23 46 M23 20",
    "M06 46 00 40",
    // 91-96
    "M36 26 20 30",                            // [
    "M06 40",                                  // backslash
    "M16 26 20 10",                            // ]
    "M04 26 44",                               // ^
    "M00 40",                                  // _
    "M16 25",                                  // `
    // 97-122: small letters share the capitals (filled in by the builder)
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 123-127
    "M36 26 24 13 22 20 30",                   // {
    "M20 26",                                  // |
    "M16 26 24 33 22 20 10",                   // }
    "M03 14 33 44",                            // ~
    nullptr,
};

constexpr int kFontWords = 512;
// Both pen-up bits are set, and 6 is column 6 in row 0. A stroke byte stays below 64 and a pen-up
// move below 128, so no byte of a glyph text can be taken for the end of a symbol.
constexpr unsigned kAdvance = 192 + 6;  // last point: pen up to (6, 0)

// The table and its index are built together by build_font. An index entry is a byte position, not
// a word position, and bytes counts the bytes filled so far, which is also where the next symbol
// starts.
struct StrokeFont {
    uint16_t words[kFontWords] = {};
    uint16_t index[128] = {};
    int bytes = 0;
};

// An even byte goes into the low half of a fresh word, an odd byte into the high half of the same
// word; font_byte must split the words the same way. Bytes 72 and 12 in a row give the word 72 +
// 12 * 256 = 3144.
constexpr void put_byte(StrokeFont &f, unsigned b)
{
    uint16_t &w = f.words[f.bytes / 2];
    w = static_cast<uint16_t>(f.bytes % 2 ? (w | (b << 8)) : b);
    ++f.bytes;
}

// Turns the glyph texts into stroke bytes while compiling, so a running program only reads the
// finished table. It relies on well-formed texts: after an optional M there must be two digits,
// since the second one is read without a check for the end of the text.
constexpr StrokeFont build_font()
{
    StrokeFont f;
    int blank = -1;
    for (int c = 0; c < 128; ++c) {
        const char *g = kGlyphs[c];
        if (c >= 'a' && c <= 'z') {
            // Codes are handled in ascending order, so the capital's entry is already there when
            // its small letter copies it; no strokes are stored twice.
            f.index[c] = f.index[c - 'a' + 'A'];
            continue;
        }
        if (!g || !*g) {
            // Codes without a glyph share one entry. The first of them, code 16, stores a single
            // advance byte, and the later ones, the space included, only point at it; printing one
            // moves to the next character and draws nothing.
            if (blank < 0) {
                blank = f.bytes;
                put_byte(f, kAdvance);
            }
            f.index[c] = static_cast<uint16_t>(blank);
            continue;
        }
        f.index[c] = static_cast<uint16_t>(f.bytes);
        for (int i = 0; g[i];) {
            if (g[i] == ' ') {
                ++i;
                continue;
            }
            unsigned up = 0;
            if (g[i] == 'M') {
                up = 64;
                ++i;
            }
            unsigned col = static_cast<unsigned>(g[i] - '0'), row = static_cast<unsigned>(g[i + 1] - '0');
            i += 2;
            // Column in the low three bits, row in the next three. "M01" gives 64 + 1 * 8 + 0 =
            // 72, a pen-up move to column 0, row 1; the "41" after it gives 1 * 8 + 4 = 12, a
            // stroke to column 4, row 1.
            put_byte(f, up | (row << 3) | col);
        }
        put_byte(f, kAdvance);
    }
    return f;
}

constexpr StrokeFont kFont = build_font();
static_assert(kFont.bytes <= 2 * kFontWords, "stroke table too small");

unsigned font_byte(int pos)
{
    uint16_t w = kFont.words[pos / 2];
    return pos % 2 ? (w >> 8) & 0xFF : w & 0xFF;
}

// ---- State and output ---------------------------------------------------------

PenPlotState g;

// Writes one formatted record of the current drawing. Without a graphic unit it answers false and
// leaves the state alone; a failed write sets state -1, and since drawing() is then false, the
// drawing entries do nothing from there on.
bool put(const std::string &fmt, std::initializer_list<fio::Item> items)
{
    if (g.graphicUnit <= 0) return false;
    if (fio::write(g.graphicUnit, fmt, items) != 0) {
        g.state = -1;
        return false;
    }
    return true;
}

bool put_line(int unit, const std::string &line)
{
    if (fio::write_line(unit, line) != 0) {
        g.state = -1;
        return false;
    }
    return true;
}

// User coordinates become plot units here: the origin is added in user units and the sum is then
// scaled. With x1 = 2 in the head the origin is -2, so x = 5 lands at 3 for scale 1.
float plot_x(float x) { return g.scale * (x + g.originX); }
float plot_y(float y) { return g.scale * (y + g.originY); }

// Writes the pending polyline; its last point becomes the current point.
void flush_line()
{
    // The buffer holds x and y in turn, so n is the number of points. Three points give two
    // records; a single point gives none but still becomes the current point, which is how a
    // pen-up move takes effect without output. An empty buffer leaves the current point unchanged.
    int n = g.lineCount / 2;
    for (int i = 1; i < n && g.state != -1; ++i)
        put("('1',4(1X,F8.2))",
            {g.line[2 * i - 2], g.line[2 * i - 1], g.line[2 * i], g.line[2 * i + 1]});
    if (n >= 1) {
        g.curX = g.line[2 * n - 2];
        g.curY = g.line[2 * n - 1];
    }
    g.lineCount = 0;
}

// A pen-up move: the old polyline must be written before the buffer is reused, otherwise its
// strokes would be lost.
void start_plot_line(float px, float py)
{
    flush_line();
    g.line[0] = px;
    g.line[1] = py;
    g.lineCount = 2;
}

void start_line(float x, float y) { start_plot_line(plot_x(x), plot_y(y)); }

void draw_plot_to(float px, float py)
{
    // The buffer takes 50 points. When it is full its 49 segments are written and the last point
    // is put back as the first of the next batch, so a long curve goes on without a gap.
    if (g.lineCount >= 100) {
        flush_line();
        g.line[0] = g.curX;
        g.line[1] = g.curY;
        g.lineCount = 2;
    }
    g.line[g.lineCount++] = px;
    g.line[g.lineCount++] = py;
}

void draw_to(float x, float y) { draw_plot_to(plot_x(x), plot_y(y)); }

// State 2 is reached only through PLSTRT after an accepted head. The drawing entries test this
// first, so calls before the start, after the end or after a failed write have no effect.
bool drawing() { return g.state == 2; }

// Height and angle are written only when they differ from the last ones, so the stored values must
// match what the plot file already says. PLSTRT sets them to 1 and 0 along with its own record for
// height 1.
void set_text_style(float h, float a)
{
    if (h != g.textHeight) {
        g.textHeight = h;
        put("('12 ',F8.2)", {h});
    }
    if (a != g.textAngle) {
        g.textAngle = a;
        put("('14 ',F8.2,' 0')", {a});
    }
}

// The text goes out between the bytes AE and AF as its delimiters. The record carries only the
// position, so set_text_style must have been called before.
void text_record(float x, float y, const std::string &text)
{
    put("('3 ',F8.2,1X,F8.2,1X,A)", {plot_x(x), plot_y(y), "\xAE" + text + "\xAF"});
}

void end_pending_for_quiet_entry()
{
    if (drawing()) flush_line();
}

}  // namespace

PenPlotState &Pen_Plot_State() { return g; }

void Pen_Plot_Reset() { g = PenPlotState(); }

void PLOPEN(int32_t &unit, const char *name, int len, const char *, int)
{
    // A plot unit still open is closed and kept before its number is overwritten, since nothing
    // else here remembers it. The drawing itself moves to the new unit only with the next PLHEAD.
    if (g.plotUnit > 0)
        fio::close(g.plotUnit, "KEEP");
    g.plotUnit = unit;
    fio::open_field(unit, name, len, "UNKNOWN", "FORMATTED");
}

int32_t PLUNIT() { return g.plotUnit; }

void PLCLOS()
{
    if (g.plotUnit > 0) fio::close(g.plotUnit, "KEEP");
    g.plotUnit = 0;
}

// Opens a drawing: state 1 and 0 as the result on success, -1 for both without a plot unit or
// after a failed write. Nothing can be drawn until PLSTRT follows.
int32_t PLHEAD(float &x1, float &x2, float &y1, float &y2, float &r1, float &r2, int32_t &c1,
               const int32_t *list1, int32_t &c2, const int32_t *list2, const char *title, int titlelen)
{
    if (g.plotUnit <= 0) {
        g.state = -1;
        return -1;
    }
    // A drawing left open is finished first. This has to come before graphicUnit is replaced,
    // because its last strokes and the closing " 0" belong to the old unit.
    if (g.state != 0) {
        if (g.state == 2) flush_line();
        put_line(g.graphicUnit, " 0");
        g.state = 0;
    }
    g.graphicUnit = g.plotUnit;
    g.headReals[0] = r1;
    g.headReals[1] = r2;
    g.headCount1 = c1;
    g.headCount2 = c2;
    // Twelve entries of each list are kept; positions past the given count, or a list that is
    // null, become 0.
    for (int i = 0; i < 12; ++i) {
        g.headList1[i] = list1 && i < c1 ? list1[i] : 0;
        g.headList2[i] = list2 && i < c2 ? list2[i] : 0;
    }
    std::string t = title && titlelen > 0 ? std::string(title, static_cast<size_t>(titlelen)) : std::string();
    bool ok = put_line(g.graphicUnit, " #SHOWGRAFIC");
    // A title of blanks counts as none. Otherwise the first number of the record is 1 and the
    // title follows on a line of its own.
    if (t.find_first_not_of(' ') != std::string::npos)
        ok = ok && put_line(g.graphicUnit, " 1 0 0") && put_line(g.graphicUnit, " " + t);
    else
        ok = ok && put_line(g.graphicUnit, " 0 0 0");
    ok = ok && put_line(g.graphicUnit, " 0 0 0");
    float mode = (y2 - y1) * 1743.7535f * (x2 - x1);
    // The figure must fit ten characters, hence the uneven limits: the minus sign takes one of the
    // places. A width of 2 and a height of 3 give 3 * 1743.7535 * 2 = 10462.52, written as 10462;
    // a value that is not finite is written as 0.
    double m = std::isfinite(mode) ? std::trunc(static_cast<double>(mode)) : 0.0;
    if (m > 9999999999.0) m = 9999999999.0;
    if (m < -999999999.0) m = -999999999.0;
    ok = ok && put("(I10)", {static_cast<long long>(m)});
    ok = ok && put("(4(F8.2,' '))", {x1, x2, y1, y2});
    g.originX = -x1;
    g.originY = -y1;
    g.factor = g.baseScale = g.scale = 1.0f;
    g.lineCount = 0;
    if (!ok) {
        g.state = -1;
        return -1;
    }
    g.state = 1;
    return 0;
}

// Takes the drawing from state 1 to 2 and does nothing in any other state, so a second call cannot
// reset a drawing in progress.
void PLSTRT()
{
    if (g.state != 1) return;
    g.state = 2;
    g.textHeight = 1.0f;
    g.textAngle = 0.0f;
    g.pen = g.lineType = 1;
    g.curX = g.curY = 0.0f;
    // The polyline starts with the plot point (0, 0) pending, so a pen-down move as the very first
    // call draws from there.
    g.line[0] = g.line[1] = 0.0f;
    g.lineCount = 2;
    if (put_line(g.graphicUnit, " 8 1") && put_line(g.graphicUnit, " 12 1")) put_line(g.graphicUnit, " 5 0.023");
}

// Ends the drawing: the pending strokes go out before the closing " 0". With neither a graphic
// unit nor an open state nothing is written, so calling it without a drawing is harmless.
void PLENDG()
{
    if (g.state == 2) flush_line();
    g.lineCount = 0;
    if (g.graphicUnit != 0 || g.state != 0) put_line(g.graphicUnit, " 0");
    g.state = 0;
}

// Pen code 2 draws and 3 moves; any code other than these and their negatives is ignored.
void PLMOVE(float &x, float &y, int32_t &ipen)
{
    if (!drawing()) return;
    if (ipen == 2 || ipen == -2)
        draw_to(x, y);
    else if (ipen == 3 || ipen == -3)
        start_line(x, y);
    else
        return;
    // A negative code makes the point just reached the new origin. The shift comes after the move,
    // which still counts from the old one. With origin 0, x = 5 and code -3, a later x = 0 lands
    // where 5 was.
    if (ipen < 0) {
        g.originX += x;
        g.originY += y;
    }
}

void PLBEGL(float &x, float &y)
{
    if (!drawing()) return;
    if (g.lineCount < 4) g.lineCount = 0;  // a single point is no line to write
    start_line(x, y);
}

// Puts the current point into the buffer again. This is needed where the pending polyline has been
// written out and nothing is left in it, as after PLLINE or PLPAR1: without a start point the next
// drawn point would only open a line. When the buffer is full the call does nothing.
void PLREPT()
{
    if (!drawing() || g.lineCount + 2 > 100) return;
    g.line[g.lineCount++] = g.curX;
    g.line[g.lineCount++] = g.curY;
}

// Changes the scale but keeps the plot position of the user's zero point, by converting the origin
// to the new units. From factor 1 to 2 an origin of 4 becomes 2, and 2 * (0 + 2) is 4 as before.
// Zero, negative and NaN factors are refused.
void PLFACT(float &f)
{
    if (!drawing() || !(f > 0.0f)) return;
    g.originX *= g.factor / f;
    g.originY *= g.factor / f;
    g.factor = f;
    g.scale = f * g.baseScale;
}

void PLSYMB(float &x, float &y, float &h, int32_t &c, float &angle, int32_t &n)
{
    if (!drawing()) return;
    // One grid step is a seventh of the height. Capitals reach row 6 and the advance is six
    // columns, so both come to 6/7 of h.
    float unit = h / 7.0f;
    float rad = angle * 0.017453292f;
    float s = std::sin(rad), co = std::cos(rad);
    // With n = -2 a line is drawn to the symbol's point, unless the pending polyline already ends
    // exactly there; that test avoids a segment of length zero. Any other n moves there with the
    // pen up.
    if (n != -2)
        start_line(x, y);
    else if (g.lineCount < 2 || g.line[g.lineCount - 2] != plot_x(x) || g.line[g.lineCount - 1] != plot_y(y))
        draw_to(x, y);
    float ox = x, oy = y;
    // A negative n centres the symbol: the start is moved back by the rotated vector (2, 3), so
    // that grid point falls on (x, y). With h = 7, angle 0 and the point (10, 10) the start is (8,
    // 7), and two columns and three rows further on is (10, 10) again.
    if (n < 0) {
        ox += unit * (-2.0f * co + 3.0f * s);
        oy += unit * (-2.0f * s - 3.0f * co);
    }
    auto grid = [&](unsigned gx, unsigned gy, float &px, float &py) {
        px = ox + unit * (static_cast<float>(gx) * co - static_cast<float>(gy) * s);
        py = oy + unit * (static_cast<float>(gx) * s + static_cast<float>(gy) * co);
    };
    float px, py;
    // A code without a table entry draws nothing but still advances by one character, as a blank
    // does.
    if (c < 0 || c > 127) {
        grid(6, 0, px, py);
        start_line(px, py);
        return;
    }
    for (int pos = kFont.index[c]; pos < kFont.bytes; ++pos) {
        unsigned b = font_byte(pos);
        grid(b & 7u, (b >> 3) & 7u, px, py);
        // Every pen-up byte writes out the stroke before it. The last byte is one too, so the
        // symbol's strokes are complete in the file and the pen waits at the start of the next
        // character.
        if (b >= 64)
            start_line(px, py);
        else
            draw_to(px, py);
        if (b >= 192) break;
    }
}

// A positive n writes that many characters as a text record, a negative n draws one centred symbol
// whose code is spelled in the text, and 0 only sets the style and moves to the point.
void PLTEXT(float &x, float &y, float &h, const char *text, int textlen, float &angle, int32_t &n)
{
    if (!drawing()) return;
    // The connecting line must be drawn before the flush, so that it is written ahead of the style
    // records. PLSYMB then finds (x, y) already pending from start_line and does not draw to it
    // again.
    if (n == -2) draw_to(x, y);
    flush_line();
    set_text_style(h, angle);
    start_line(x, y);
    if (n < 0) {
        // The symbol code is read as decimal digits, skipping blanks and zero bytes: " 12" gives
        // 12. A null or blank text gives code 0, the square.
        int32_t code = 0;
        for (int i = 0; text && i < textlen; ++i)
            if (text[i] != ' ' && text[i] != '\0') code = code * 10 + (text[i] - 48);
        PLSYMB(x, y, h, code, angle, n);
    } else if (n > 0) {
        int len = n < 100 ? n : 100;
        if (len > textlen) len = textlen;
        text_record(x, y, text && len > 0 ? std::string(text, static_cast<size_t>(len)) : std::string());
    }
}

void PLNUMB(float &x, float &y, float &h, float &value, float &angle, int32_t &decimals)
{
    if (!drawing()) return;
    flush_line();
    set_text_style(h, angle);
    start_line(x, y);
    char field[20];
    RTOTXT(field, value, decimals, 20);
    std::string t(field, 20);
    t.erase(t.find_last_not_of(' ') + 1);
    // A leading zero is dropped, so 0.25 with 2 decimals is shown as ".25"; a negative value
    // begins with its sign and keeps the zero, as in "-0.25".
    if (!t.empty() && t[0] == '0') t.erase(0, 1);
    text_record(x, y, t);
}

// Each array must hold two more values behind its n points, at the same spacing k: the start value
// and the step of the axis. For n = 10 and k = 2 they are at indexes 20 and 22.
void PLLINE(const float *x, const float *y, int32_t &n, int32_t &k, int32_t &j, int32_t &l)
{
    if (!drawing() || !x || !y || n < 1 || k < 1) return;
    float xs = x[n * k], dx = x[(n + 1) * k];
    float ys = y[n * k], dy = y[(n + 1) * k];
    if (dx == 0.0f || dy == 0.0f) return;
    // Scaled position of a point: with start 10 and step 5 the value 30 lies at 4.
    auto sx = [&](int i) { return (x[i * k] - xs) / dx; };
    auto sy = [&](int i) { return (y[i * k] - ys) / dy; };
    auto reach = [&](int i) { return std::fmax(std::fabs(sx(i)), std::fabs(sy(i))); };
    // The curve is drawn from the end nearer the origin, measured by the larger of the two scaled
    // coordinates; when both ends are equally far it runs forward.
    bool backward = reach(0) > reach(n - 1);
    // The sign of j chooses the style: 0 draws the line alone, 3 the line with a symbol at every
    // third point, -3 only those symbols. Mode -2 lets PLSYMB join the line, whose end is already
    // at the point, while -1 makes it move there.
    int every = j < 0 ? -j : j;
    bool line = j >= 0;
    float h = 0.2f, a = 0.0f;
    int32_t mode = line ? -2 : -1;
    for (int step = 0; step < n; ++step) {
        int i = backward ? n - 1 - step : step;
        float px = sx(i), py = sy(i);
        if (step == 0 || !line)
            start_line(px, py);
        else
            draw_to(px, py);
        // The test uses the point's index, not the step count, so the same points get symbols in
        // either direction, the first point of the arrays included.
        if (every > 0 && i % every == 0) {
            int32_t code = l;
            PLSYMB(px, py, h, code, a, mode);
            // The curve goes on from the point itself, not from the symbol's end.
            start_line(px, py);
        }
    }
    flush_line();
}

void PLPEN(int32_t &pen)
{
    if (!drawing() || pen == g.pen) return;
    g.pen = pen;
    // This flush has to come first: it moves curX and curY to the end of the pending polyline, and
    // the next call reads them as its arguments before it does its own flush.
    flush_line();
    start_plot_line(g.curX, g.curY);
}

void PLLTYP(int32_t &type)
{
    if (!drawing() || type == g.lineType) return;
    g.lineType = type;
    // As in PLPEN, the current point must be brought up to date before it is passed on as the new
    // start.
    flush_line();
    start_plot_line(g.curX, g.curY);
}

// Goes to the open plot unit and does not depend on the drawing state, so it also works before
// PLHEAD. A width of 0.5 is written as 0.050.
void PLWIDE(float &width)
{
    if (g.plotUnit <= 0) return;
    if (fio::write(g.plotUnit, "('5 ',F7.3)", {width * 0.1f}) != 0) g.state = -1;
}

void PLFLAG(int32_t &flags)
{
    if (g.plotUnit <= 0) return;
    if (fio::write(g.plotUnit, "(/'#SETFLAGS'/I10)", {flags}) != 0) g.state = -1;
}

void PLPAGE()
{
    if (g.plotUnit <= 0) return;
    if (fio::write(g.plotUnit, "(/'#NEWPAGE')") != 0) g.state = -1;
}

// Does not return. The pending strokes and the closing record are written before the error stop,
// so the plot file holds the drawing up to the failure.
void PLFAIL(const char *program, int len)
{
    std::string name = program && len > 0 ? std::string(program, static_cast<size_t>(len)) : std::string();
    fio::write_line(FEHLE_Error_Unit(), " Fehler in Programm " + name);
    if (g.state == 2) flush_line();
    if (g.graphicUnit != 0) put_line(g.graphicUnit, " 0");
    g.state = 0;
    int code = 89999;
    FEHLE(code);
    std::exit(3);  // FEHLE does not come back from an error stop
}

// Answers 0 for no drawing, 1 after an accepted head, 2 while drawing, and -1 after a refused head
// or a failed write.
int32_t PLSTAT() { return g.state; }

// Stores the pair and writes out the pending polyline without opening a new one, so afterwards no
// start point is pending.
void PLPAR1(float &a, float &b)
{
    end_pending_for_quiet_entry();
    g.pairA[0] = a;
    g.pairA[1] = b;
}

void PLPAR2(float &a, float &b)
{
    end_pending_for_quiet_entry();
    g.pairB[0] = a;
    g.pairB[1] = b;
}

// The arguments have no effect; the call writes out the pending polyline and leaves one start
// point in the buffer.
void PLOPR1(float &, float &, float &, float &, int32_t &)
{
    if (!drawing()) return;
    start_plot_line(g.curX, g.curY);
}

void PLOPR2(float &, float &, float &, float &, int32_t &)
{
    if (!drawing()) return;
    start_plot_line(g.curX, g.curY);
}

void PLNOP1() {}

void PLNOP2() {}
