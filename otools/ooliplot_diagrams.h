// Diagrams and reinforcement symbols of the graphics writer: member diagrams
// (ordinates across a member with labels and sign circles), chart frames
// with axes, ticks and grid and the quick curve, value profiles over a
// height, bar range labels, bar symbols and hatched strips. The conventions
// of the symbols (ooliplot_symbols.h) apply: fill n, solid, texts written
// literally, non-finite input draws nothing.
#pragma once

#include <cstdint>
#include <cstdio>

// ---- Member diagram -----------------------------------------------------------------
struct MemberDiagram {
    char name[12];             // not used by the drawing
    int32_t fill;              // fill pattern; negative: no fill command
    double ax, ay;             // member start A
    double bx, by;             // member end B
    int32_t dashed;            // not 0: dashed line 0.1 paper units right of A->B
    int32_t reserved;          // copied with the record
    int32_t n;                 // stations
    double* stations;          // n distances from A (tracked blocks, or null for n <= 0)
    double* values;            // n ordinates
    double scale;              // world length per value unit
    double offset;             // label offset, paper units
    int32_t decimals;          // of the value labels
    int32_t side;              // not 0: positive values right of A->B
};
// Defaults (fill 11, scale 1, offset 0.3, decimals 2, dashed and side 1,
// reserved 2); n > 0 allocates both arrays of n zeros, else both null. The
// record's old arrays are not looked at.
void Init_Member_Diagram(MemberDiagram* d, int32_t n);
// Name, scalars and count copied; the target's arrays are resized and
// filled (n > 0) or released (n <= 0: null arrays).
void Copy_Member_Diagram(MemberDiagram* target, const MemberDiagram* source);
// Releases both arrays (null afterwards); the count stays.
void Free_Member_Diagram(MemberDiagram* d);
// Ordinates at the stations (beyond the length: at the end), the area
// filled (no fill command for a negative pattern) and outlined, the values
// at both ends and at the turns as labels (0 on the negative side), a sign
// circle at each turn, the member and the dashed side line. Nothing for an
// empty diagram or a member shorter than 0.1 paper units. No group.
void Plot_Member_Diagram(const MemberDiagram* d);

// ---- Chart frame ---------------------------------------------------------------------
struct ChartFrame {
    double width, height;                       // paper units
    double top, right, bottom, left;            // margins, paper units
    double x_min, x_max, y_min, y_max;          // value ranges
    int32_t x_mode;                             // 1 x to the right, else left; 3 moves the caption
    int32_t y_mode;                             // 0 y up, else down; 2 moves the caption
    double x_step, y_step;                      // tick steps; <= 0 no ticks
    int32_t grid;                               // dashed grid lines at the ticks
    char x_caption[100];
    char y_caption[100];
};
// 5 x 5, margins 0.5, ranges 0 .. 100, x mode 1, y mode 0, no ticks, no
// grid, empty captions. Answers the record.
ChartFrame* Init_Chart_Frame(ChartFrame* frame);
// Opens a block whose world units are the chart's values and draws axes,
// captions, ticks, labels and grid: 0. A range that is empty at 3 decimals
// (or margins that leave no room): 1, nothing written, chart flag 0.
int32_t Open_Chart(FILE* stream, const ChartFrame* frame);
// " -1" when the last chart was opened.
void Close_Chart();
// A complete block of the polyline and the axes through the origin, when
// the last chart was not refused.
void Plot_Quick_Curve(FILE* stream, int32_t n, const double* xs, const double* ys, int32_t x_mode, int32_t y_down,
                      double width, double height);

// ---- Value profiles ------------------------------------------------------------------------
// Values across the box (x1, y1)-(x2, y2) over the positions running up it,
// filled to the zero line, a value axis with ticks along the top, caption 1
// upright beside the zero line, caption 2 under the profile; world units
// are taken as paper units (text size s). 1 when drawn, 0 when refused
// (n outside 2 .. 100, no position range, a box too small): nothing written.
// The caller's values are never changed.
int32_t Plot_Value_Profile(double x1, double y1, double x2, double y2, const double* positions, const double* values,
                           int32_t n, const char* caption1, const char* caption2, double s);
// The same with n positions evenly from p0 to p1 over the box's height.
int32_t Plot_Value_Profile_Even(double x1, double y1, double x2, double y2, double p0, double p1,
                                const double* values, int32_t n, const char* caption1, const char* caption2,
                                double s);

// ---- Reinforcement symbols --------------------------------------------------------------------
// Bar diameter of the range labels in mm: 6, 8, 12, 14, 16, 18, 20, 22, 25,
// 28, 0, 0 for the indexes 0 .. 11; 0 outside.
int32_t Bar_Range_Diameter(int32_t index);
// Range line P1-P2 with cross lines and ticks at its ends and four label
// lines (area in cm², diameter symbol with diameter/spacing, C and V, grade
// and position number); nothing below a length of 5. Size s on paper.
void Plot_Bar_Range_Label(double x1, double y1, double x2, double y2, double s, int32_t grade, int32_t diameter,
                          double spacing, double area, double c, double v, int32_t number);
// Bar symbols at (x, y): 0/1 end plate with a layered pad (left/right),
// 2 bar section, 3 marked bar section, 4/5 bar in elevation of length e
// with/without hook, 6/7 bar dot with/without hook; other types the group
// and its line width only. The first argument is not read.
void Plot_Bar_Symbol(int32_t unused, int32_t type, double s, double x, double y, double e);
// Strip of width d beside the segment (side 0 below/left, 1 above/right,
// 2 below/right, 3 above/left for segments along +x/+y): filled in the
// document, hatched with strokes in the plan file.
void Plot_Hatched_Strip(double x1, double y1, double x2, double y2, double d, int32_t side);
