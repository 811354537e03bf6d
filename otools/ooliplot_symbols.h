// Symbols of technical drawings, drawn into the "#SHOWGRAFIC" block open on
// the graphics writer: axis cross, marked and double arrows, section lines,
// level marks, supports, styled, arc and point-load arrows, distributed
// loads, bold and leader texts.
//
// Conventions shared by every symbol: its output stands in one group (the
// text and rotation angles it changes last only until its end); "fill n" is
// " 20  n" with the fill switch on, else " 20  0"; filled polygons are
// drawn only with the fill switch on, pattern 55 being that of solid arrow
// heads; solid is " 38 0   0". Local points (u, v) placed at (x, y) with
// angle a become (x + u cos a - v sin a, y + u sin a + v cos a). A paper size
// becomes a world length by dividing by sx along x and by sy along y (or by
// the larger scale where said). The x factor is +1 when the window's x runs
// to the right, else -1; the y factor -1 when its y runs down the page
// (plan mirror mode 2): symbols multiply their offsets by them to keep
// their look on paper. Texts are written literally; a null text writes no
// text (and no box around it). Non-finite positions or sizes draw nothing.
#pragma once

#include <cstdint>

// ---- Labels -----------------------------------------------------------------------
// Splits a label copy at its first markup byte 0xCE, which becomes the end
// of the main text; when at least 3 characters follow it and the first is a
// backslash, the index text starts behind the backslash (markup included),
// else there is none (null). Answers the index text.
char* Split_Plot_Label(char* copy);
// MT_String_Length of the main text plus 0.8 x that of the index text.
double Plot_Label_Width(const char* main_text, const char* index_text);

// ---- Axis cross, marked arrows, section lines ------------------------------------------
// Two arrows at right angles from (x0, y0) of paper length `length`, turned
// by the angle (radians), with their labels (an index text after the markup
// byte and a backslash is written lowered beside the main text). Nothing at
// all while the axis-cross switch is 0.
void Plot_Axis_Cross(double x0, double y0, const char* label1, const char* label2, double length, double angle);
// Arrow from (x, y) of paper size `size` at the angle, a cross tick at its
// foot and the text beyond its tip.
void Plot_Marked_Arrow(double x, double y, double size, double angle, const char* text);
// Line P1-P2 with open heads at both ends and a text on each side of its
// middle; an empty first text leaves a gap in the middle for the second.
void Plot_Double_Arrow_Texts(double x1, double y1, double x2, double y2, const char* text1, const char* text2);
// Dash-dotted cut line; at an end whose text is not null an end stub of
// 2 s (paper, signed: the side), a filled view arrow and the text.
void Plot_Section_Line(double x1, double y1, double x2, double y2, double s, const char* text1, const char* text2);

// ---- Level marks and supports (sizes s on paper) ---------------------------------------
// Level triangle on its tip at (x, y) with a reference line from -0.17 s to
// k s and two texts.
void Plot_Level_Mark_Two_Texts(double x, double y, double k, const char* text1, const char* text2, int32_t pattern,
                               double s);
void Plot_Level_Mark(double x, double y, const char* text, int32_t filled, double s);
// Filled level mark and two short lines under the tip (two nested groups).
void Plot_Water_Level_Mark(double x, double y, const char* text, double s);
// Support triangle on its tip, turned clockwise by the angle in degrees; a
// hinge circle (written also with filling off) and a second base line on
// request.
void Plot_Support_Triangle(double x, double y, double angle_deg, int32_t pattern, int32_t hinge, int32_t second_line,
                           double s);
// Base line with six hatch strokes, turned clockwise by the angle in
// degrees; the window orientation is not applied.
void Plot_Hatched_Support(double x, double y, double angle_deg, double s);

// ---- Styled, arc and point-load arrows (world lengths) ----------------------------------
// Head styles: 0 open head and a shaft to the tip, 1 outlined triangle head,
// 2 filled triangle head (fill 55); any other style draws the group only.
// Arrow with its tip at (x, y) pointing along the direction a (radians).
void Plot_Arrow_Styled(double x, double y, double a, double length, double head_length, double head_width,
                       int32_t style);
// The same with the text (height th on paper) beyond the tail, aligned by
// the direction brought into [0, 2 pi).
void Plot_Arrow_Styled_Label(double x, double y, double a, double length, double head_length, double head_width,
                             int32_t style, double th, const char* text);
// Tip at P1, tail at P2.
void Plot_Arrow_Between(double x1, double y1, double x2, double y2, double head_length, double head_width,
                        int32_t style);
// Arc of radius r from angle a1 to a2 (radians); with a text, a head of
// length h at the end along the tangent and the text beyond it.
void Plot_Arc_Arrow(double cx, double cy, double r, double a1, double a2, double head_length, double head_width,
                    int32_t style, double th, const char* text);
// Single arrows of a concentrated load ending at (x, y), filled head.
void Plot_Point_Load_Vertical(double x, double y, double length, const char* text);
void Plot_Point_Load_Horizontal(double x, double y, double length, const char* text);

// ---- Distributed loads (load values are world arrow lengths) -----------------------------
// Row of hanging arrows of length q over P1-P2 (about one per 0.2 paper
// units, at least 3), the base and load lines and the label in a blanked
// box. Nothing at all when |x2 - x1| < 1e-5.
void Plot_Line_Load(double x1, double y1, double x2, double y2, double q, double th, const char* text);
// The same from q1 to q2 (about one arrow per 2 paper units).
void Plot_Line_Load_Trapezoid(double x1, double y1, double x2, double y2, double q1, double q2, double th,
                              const char* text);
// Rows of open arrows (Plot_Arrow) along P1-P2 with values from q1 to q2,
// no group of their own: along the segment (one per 300 world units,
// pointing by the sign of the value, stopping at a zero value when q2 is
// 0), horizontal, vertical and normal onto it (one per 200 world units)
// with their load lines.
void Plot_Load_Tangential(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Load_Horizontal_Arrows(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Load_Vertical_Arrows(double x1, double y1, double x2, double y2, double q1, double q2);
void Plot_Load_Normal_Arrows(double x1, double y1, double x2, double y2, double q1, double q2);

// ---- Bold and leader texts --------------------------------------------------------------
// The text four times, 0.01 paper units apart; in a plan group, no document group.
void Plot_Bold_Text(double x, double y, const char* text);
// Formatted text (at most 255 characters, trailing blanks removed) on an
// underline from (x2, y2), with a leader from P1 to the underline's nearer
// end; h is the paper text height.
void Plot_Leader_Text(double x1, double y1, double x2, double y2, double h, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
// The same with the text height written and, unless no_mark, a small
// filled right triangle after the text.
void Plot_Leader_Text_Marked(double x1, double y1, double x2, double y2, int32_t no_mark, double h,
                             const char* format, ...) __attribute__((format(printf, 7, 8)));
