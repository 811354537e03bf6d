// View drawing of the form pages: model coordinates mapped into the current
// field area through one module-wide view transform (offset, angle, scale)
// and added as scroll-area items in the field context's colours (lines in
// the text colour, fills in the fill colour). The default transform leaves
// points unchanged. Pixel values are rounded half away from zero.
#pragma once

// X = (s x - ox) cos phi + (s y - oy) sin phi, Y = -(s x - ox) sin phi + (s y - oy) cos phi.
void Set_View_Transform(double ox, double oy, double phi, double scale);
double Get_View_Scale();
// 1 (at start): outlines are drawn; any other mode suppresses view lines,
// circles, arcs and polygon outlines (fills, discs and dimensions stay).
void Set_View_Draw_Mode(int mode);
void Model_To_View(double* x, double* y);
void View_To_Model(double* x, double* y);
double View_Distance(double x1, double y1, double x2, double y2);
void Add_View_Line(double x1, double y1, double x2, double y2);
void Add_View_Rect_Outline(double x1, double y1, double x2, double y2);
void Add_View_Fill_Rect(double x1, double y1, double x2, double y2);
// 72 chords of 5 degrees.
void Add_View_Circle(double cx, double cy, double r);
// Chords every 5 degrees from a1 while below a2 (radians).
void Add_View_Arc(double cx, double cy, double r, double a1, double a2);
void Add_View_Polygon(int n, const double* xs, const double* ys);
// Stacked filled rectangles (step pi/32 below r 10, pi/128 from r 100, else pi/64).
void Add_View_Disc(double cx, double cy, double r);
// A filled polygon; the points live in one buffer per page, so a second
// fill replaces the points the first one draws.
void Add_View_Polygon_Fill(int n, const double* xs, const double* ys);
// Draw callback of the polygon fill: the buffered polygon shifted to x1, y1.
void Draw_View_Polygon(int x1, int y1, int x2, int y2, void* data);
// A dimension line along the two points, extended by 5 view pixels beyond
// each end, and two extension lines at right angles from 5 pixels behind it
// to `offset` pixels in front: in front is +y for dimensions nearer the
// horizontal (-y when drawn from right to left) and +x for those nearer the
// vertical (-x when drawn downwards). Modes 1, 3 and 0 correct the points
// for the transform first.
void Add_View_Dimension(int mode, double x1, double y1, double x2, double y2, double offset);
// Default transform, draw mode 1, empty polygon buffer (tests).
void Reset_View_Drawing();
