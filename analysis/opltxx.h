// Pen-plot library of the analysis core: plotter-style drawing (pen moves,
// lines, texts, numbers, curves through arrays with marker symbols, a scale
// factor) written as "#SHOWGRAFIC" graphic blocks into a tagged document on a
// formatted unit. The run itself uses only PLOPEN, which opens the plan
// document. Arguments by reference; coordinates and sizes are 4-byte reals,
// a text is followed by its length.
//
// Life of a drawing: PLOPEN -> PLHEAD (state 1) -> PLSTRT (state 2) -> drawing
// -> PLENDG (state 0) -> further graphics -> PLCLOS. Drawing routines do
// nothing outside state 2; a failed write sets state -1 and later drawing is
// ignored until the next PLHEAD.
#pragma once

#include <cstdint>

// The module-wide record of the library.
struct PenPlotState {
    int32_t plotUnit = 0;     // unit opened by PLOPEN, 0 after PLCLOS
    int32_t graphicUnit = 0;  // unit of the open graphic
    int32_t state = 0;        // 0 none, 1 head written, 2 drawing, -1 write failed
    float line[100] = {};     // pending polyline in plot units (x, y pairs)
    int32_t lineCount = 0;    // numbers in line
    float curX = 0, curY = 0; // last point of the last written polyline
    float originX = 0, originY = 0;
    float factor = 1, baseScale = 1, scale = 1;
    float textHeight = 1, textAngle = 0;
    int32_t pen = 1, lineType = 1;
    // Values PLHEAD and the four quiet entry points accept and keep.
    float headReals[2] = {};
    int32_t headList1[12] = {}, headList2[12] = {};
    int32_t headCount1 = 0, headCount2 = 0;
    float pairA[2] = {}, pairB[2] = {};
};
PenPlotState &Pen_Plot_State();
// Back to the start state (the plot unit is forgotten, not closed).
void Pen_Plot_Reset();

// Closes the plot unit when one is open, remembers the new unit and opens the
// file (blank-padded field of len bytes) on it for formatted output; a failed
// open is not reported. mode is the open mode of the caller ("N").
void PLOPEN(int32_t &unit, const char *name, int len, const char *mode = "N", int modelen = 1);
// The unit opened by PLOPEN (0 when none).
int32_t PLUNIT();
void PLCLOS();
// Ends an open graphic and writes the head of a new one for the window
// x1..x2, y1..y2 with the title; 0, or -1 when the plot unit is not open or a
// write failed. The further reals and the integer lists (at most 12 each)
// are kept and reach no output.
int32_t PLHEAD(float &x1, float &x2, float &y1, float &y2, float &r1, float &r2, int32_t &c1,
               const int32_t *list1, int32_t &c2, const int32_t *list2, const char *title, int titlelen);
void PLSTRT();
void PLENDG();
// Pen code ±3 moves, ±2 draws; with a negative code the point then becomes
// the new origin.
void PLMOVE(float &x, float &y, int32_t &ipen);
void PLBEGL(float &x, float &y);
void PLREPT();
void PLFACT(float &f);
// Text of n characters (at most 100); n = 0 only positions, n < 0 draws the
// marker symbol whose number the text gives (n = -2 draws a line to it).
void PLTEXT(float &x, float &y, float &h, const char *text, int textlen, float &angle, int32_t &n);
void PLNUMB(float &x, float &y, float &h, float &value, float &angle, int32_t &decimals);
// Curve through n points of the arrays (stride k) scaled by the start value
// and step behind the points; every j-th point (j > 0) carries symbol l, j < 0
// draws the symbols only.
void PLLINE(const float *x, const float *y, int32_t &n, int32_t &k, int32_t &j, int32_t &l);
// Symbol c of the stroke font at (x, y), height h, angle in degrees; pen mode
// n as in PLTEXT (negative: centred).
void PLSYMB(float &x, float &y, float &h, int32_t &c, float &angle, int32_t &n);
void PLPEN(int32_t &pen);
void PLLTYP(int32_t &type);
void PLWIDE(float &width);
void PLFLAG(int32_t &flags);
void PLPAGE();
// The library's fatal stop: names the program in the error protocol, ends the
// graphic and stops the run with error 89999.
[[noreturn]] void PLFAIL(const char *program, int len);
int32_t PLSTAT();
// Quiet entry points: the first two remember a pair of reals, the next two
// take five operands and leave only the current point in the line buffer,
// the last two do nothing; each of the first four ends the pending line.
void PLPAR1(float &a, float &b);
void PLPAR2(float &a, float &b);
void PLOPR1(float &a, float &b, float &c, float &d, int32_t &e);
void PLOPR2(float &a, float &b, float &c, float &d, int32_t &e);
void PLNOP1();
void PLNOP2();
