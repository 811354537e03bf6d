// Dimension lines and dimension chains of the graphics writer: a dimension
// between two world points with extension lines, end marks (oblique ticks or
// dots) and a label (the distance in cm below 1 m, in m from 1 m, with a
// raised "5" for half units, or the distance in a caller's unit), and chains
// that dimension a set of points projected onto a line or a level pair by
// pair. Short dimensions put their labels aside, alternately at two
// distances, so that the labels of neighbouring short dimensions do not
// overlap.
//
// Text heights h are paper lengths; a paper length becomes a world length
// along x by dividing by sx and along y by dividing by sy. Non-finite points
// or heights draw nothing.
#pragma once

#include <cstdint>

struct PtrArr;

// Dimension flags: bit 0 (1) no extension line and end mark at the first
// point, bit 1 (2) none at the second point, bit 3 (8) dots instead of
// oblique ticks, bit 4 (16) no change of unit in the labels.
const int32_t DIM_NO_MARK_1 = 1;
const int32_t DIM_NO_MARK_2 = 2;
const int32_t DIM_DOTS = 8;
const int32_t DIM_SAME_UNIT = 16;

void Set_Plot_Dimension_Flags(int32_t flags);
void Set_Dimension_Label_Alternation_On();
void Set_Dimension_Label_Alternation_Off();

// One dimension in a group. Points rotated by the block's angle, which is 0
// for the rest of the drawing (the group end restores it). A length below
// 0.01 (at 2 decimals) ends the group at once: result 0. A length below the
// minimum in mode 0 is short: the label goes beside the line at 2.8 x 2h
// (result 2.0) or, when the alternation is on and the previous short label
// took that place, at 4.0 x 2h (result 3.2). Otherwise result 0, the label
// 1.6h beside the line: mode -1 before the first point, 1 past the second,
// else centred. The raised text (null or empty: none) follows the label at
// 0.75 of its height. A null label writes no label.
double Plot_Dimension(double x1, double y1, double x2, double y2, double h, const char* text, const char* raised,
                      double minimum, int32_t mode);
// Label in cm below 1 m ("45" and a raised "5" for 0.455), in m from 1 m
// ("2.45"); 0 and nothing drawn below 0.01.
double Plot_Dimension_Line(double x1, double y1, double x2, double y2, double h);
// Label = distance / |u| at one decimal: a negative u raises the first
// decimal, a positive one a "5" for a half unit. Selector -2/2: the label
// before/after the line when it is longer than the value; -1/1: that mode
// with a minimum length; others centred. A unit of magnitude below 1e-5 or
// not finite: 0 and nothing drawn.
double Plot_Dimension_Line_Unit(int32_t selector, double x1, double y1, double x2, double y2, double h, double u);
double Plot_Dimension_Line_Unit_Guarded(double x1, double y1, double x2, double y2, double h, double u,
                                        int32_t selector);
// Label = whole part of the distance, its first decimal raised (a blank
// when below 0.05).
double Plot_Dimension_Line_Whole(double x1, double y1, double x2, double y2, double h, int32_t selector);
// The segment moved by q to its left side, then Plot_Dimension_Line_Whole.
double Plot_Dimension_Line_Shifted(double x1, double y1, double x2, double y2, double q, double h,
                                   int32_t selector);
// Chain of Plot_Dimension_Line between the points projected onto the line
// P1P2, in their order along it. The caller's points are not changed.
void Plot_Dimension_Points(int32_t n, const double* xs, const double* ys, double x1, double y1, double x2,
                           double y2, double h);

// Point lists of the chains: a PtrArr of separately allocated points (two
// doubles x, y). Answers 1, or 0 when no memory (or no list).
int32_t Add_Plot_Point(PtrArr* list, double x, double y);
// Comparators of two points of such a list: -1 puts the first point first.
int Compare_X_Descending(const void* a, const void* b);
int Compare_X_Ascending(const void* a, const void* b);
int Compare_Y_Descending(const void* a, const void* b);
int Compare_Y_Ascending(const void* a, const void* b);

// Chains over a point list; nothing and 0 unless it has more than one point.
// Each pair is dimensioned by the unit text: null or any other text
// Plot_Dimension_Line; "cm" Plot_Dimension_Line_Unit (0 when |u| < 1e-5);
// "mm" Plot_Dimension_Line_Whole. Every point is freed and the list emptied.
// The result is the largest dimension result, at least 0.
// Points projected onto the line through (x0, y0) at the angle, in
// increasing x.
double Plot_Dimension_Chain_Projected(PtrArr* list, const char* unit, double x0, double y0, double angle, double h,
                                      double u, int32_t selector);
// Order: 1 decreasing x, 2 increasing x, 3 decreasing y, 4 increasing y,
// other values as listed.
double Plot_Dimension_Chain_Sorted(PtrArr* list, const char* unit, double x0, double y0, double angle, double h,
                                   double u, int32_t selector, int32_t sort);
// Along a level: type 0 (decreasing x) and 2 (increasing x) horizontal at
// y = level, 1 (decreasing y) and 3 (increasing y) vertical at x = level. A
// pair closer than 1e-5 in the running coordinate is skipped. Other types:
// 0, the list untouched.
double Plot_Dimension_Chain_Axis(PtrArr* list, const char* unit, int32_t type, double level, double h, double u,
                                 int32_t selector);
