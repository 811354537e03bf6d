// Plane geometry of the library components, in the namespace otools (base's
// ctools has routines of the same names with other contracts): polygon
// orientation, the rotate-and-scale transform of point arrays and its
// inverse, direction angles, the averaging and normalising of angles, small
// point-set routines, and the primitives on lines, segments and circles.
//
// Point arrays: a count and two parallel arrays x, y owned by the caller; a
// polygon closes from its last point to its first. y points up (a positive
// shoelace area is counter-clockwise); angles in radians from +x towards +y
// unless a name says degrees. A line is vertical when its x difference lies
// strictly between -1e-5 and 1e-5. "At most 0 at k decimals" is
// Round_Decimals(v, k) <= 0; "equal at k decimals" is Round_Decimals(|a - b|,
// k) == 0. Null arrays are bad input: nothing is written (codes -1 where the
// routine answers a code).
#pragma once

#include <cstdint>

namespace otools {

// ---- Orientation and transforms -----------------------------------------------
// Reverses the polygon in place when its signed area disagrees with bit 0 of
// the flag (1 counter-clockwise, 0 clockwise); an area of exactly 0 never.
void Polygon_Area_Oriented(int32_t n, double* x, double* y, int32_t flag);
void Make_Counter_Clockwise(int32_t n, double* x, double* y);
void Make_Clockwise(int32_t n, double* x, double* y);
// ox = x, oy = c - y, then counter-clockwise.
void Mirror_Y_Counter_Clockwise(int32_t n, const double* x, const double* y, double c, double* ox, double* oy);
// In place: x' = s((x - cx)cos a + (y - cy)sin a), y' = s((y - cy)cos a - (x - cx)sin a).
void Transform_Points(double* x, double* y, int32_t n, double cx, double cy, double a, double s);
// Undoes Transform_Points with the same arguments.
void Transform_Points_Inverse(double* x, double* y, int32_t n, double cx, double cy, double a, double s);
// Transform_Points, then each value rounded half away from zero into ix, iy
// (held at the 32-bit bounds; not a number gives 0).
void Transform_Points_To_Pixels(double* x, double* y, int32_t n, double cx, double cy, double a, double s,
                                int32_t* ix, int32_t* iy);

// ---- Angles -------------------------------------------------------------------
// Direction of P1 -> P2 in (-pi/2, 3pi/2]; vertical lines pi/2 (up) or 3pi/2
// (down, and for equal points).
double Line_Angle(double x1, double y1, double x2, double y2);
// Direction in [0, 2pi).
double Line_Angle_Positive(double x1, double y1, double x2, double y2);
// Unsigned angle in [0, pi] between P1 -> P2 and P3 -> P4; 0 when one of the
// lines has no length.
double Angle_Between_Lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4);
// Direction halfway between two directions.
double Mean_Angle_Deg(double a, double b);
double Mean_Angle_Rad(double a, double b);
// Adds 2pi while the angle is below 0 at 4 decimals.
double Normalize_Angle_Rad(double a);
double Mirror_Value(double a, double b);  // 2b - a

// ---- Point sets ---------------------------------------------------------------
// Extent of the points along direction a; 2e100 for n < 1.
double Projected_Width(int32_t n, const double* x, const double* y, double a);
// 1e100, 1e100, -1e100, -1e100 narrowed point by point; answers 0.
int Bounding_Box(int32_t n, const double* x, const double* y, double* xmin, double* ymin, double* xmax,
                 double* ymax);
// Corners counter-clockwise from the lower left.
void Rectangle_Corners(double w, double h, double cx, double cy, double* ox, double* oy);
// The n vertices of the regular polygon with the area of the circle, point 0
// at (cx + R, cy). 0; nothing for n <= 0; -1 and nothing for n = 1 or 2 (no
// such polygon).
int Circle_Polygon_Equal_Area(double r, double cx, double cy, int32_t n, double* ox, double* oy);

// ---- Lines and segments -----------------------------------------------------------
// Point at signed distance d from P1 (end 0) or P2 (end not 0) along P1 -> P2.
void Point_Beyond_End(double x1, double y1, double x2, double y2, double d, int32_t end, double* ox,
                      double* oy);
// d > 0: d from P1 towards P2; d <= 0: |d| back from P2. 1 when |d| exceeds
// the segment's length, else 0.
int Point_Along_Segment(double x1, double y1, double x2, double y2, double d, double* ox, double* oy);
// 1 when the point lies on the line P1P2 (its y at px equal at k decimals).
int Point_On_Line(double x1, double y1, double x2, double y2, double px, double py, int32_t k);
// Shifts the segment in place by d to the left of P1 -> P2.
void Offset_Segment(double* x1, double* y1, double* x2, double* y2, double d);
// Each point replaced by its orthogonal projection on the line P1P2.
void Project_Points_On_Line(int32_t n, double* x, double* y, double x1, double y1, double x2, double y2);
double Distance_Point_Line(double px, double py, double x1, double y1, double x2, double y2);
// Lines A = P1P2 and B = P3P4: 1 and (0, 0) when parallel (slopes closer
// than 1e-5), else 0 and the intersection point.
int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double* px, double* py);
// The point as Line_Intersection writes it; 1 when it lies on both segments
// at 5 decimals, else 0 (also when parallel).
int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double* px, double* py);
// Ray from P1 through P2 against the segment P3P4.
int Ray_Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                             double y4, double* px, double* py);
// Line through (ax[0], ay[0]), (ax[1], ay[1]) against the segment b: 1 with
// the point on the segment at 8 decimals, 0 off it; parallel: (0, 0) and 2
// when the segment lies on the line, else 0.
int Line_Segment_Intersection(double* px, double* py, const double* ax, const double* ay, const double* bx,
                              const double* by);
// Common part of two parallel segments by their boxes: 1 and xlo, ylo, xhi,
// yhi; 0 (outputs untouched) when none.
int Segments_Overlap(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                     double* xlo, double* ylo, double* xhi, double* yhi);

// ---- Circles ----------------------------------------------------------------------
// Intersections of the circle with the line through two points: 0 (outputs
// untouched), 1 touching (both entries the point) or 2 in the line's direction.
int Circle_Line_Intersection(double cx, double cy, double r, const double* lx, const double* ly, double* ox,
                             double* oy);
// Crossing points on the segment (a touching line gives 0); with ends 0 a
// point on an end of the segment does not count.
int Circle_Segment_Intersection(double cx, double cy, double r, const double* sx, const double* sy,
                                int32_t ends, double* ox, double* oy);
int Circle_Segment_Intersection_Ends(double cx, double cy, double r, const double* sx, const double* sy,
                                     double* ox, double* oy);
// Crossing points with the ray from (sx[0], sy[0]) through (sx[1], sy[1]).
int Circle_Ray_Intersection(double cx, double cy, double r, const double* sx, const double* sy, double* ox,
                            double* oy);
// 2 on the circle (at 5 decimals), 1 inside, 0 outside.
int Point_In_Circle(double cx, double cy, double r, double px, double py);
// Overlap of two circles at centre distance d: 1 with the lens area, its
// depth and chord; 0 and all three 0 when apart. A circle inside the other
// gives its own area, and its diameter as depth and chord.
int Circle_Overlap(double r1, double r2, double d, double* area, double* depth, double* chord);
double Circle_Overlap_Area(double r1, double r2, double d);

}  // namespace otools
