// Plane geometry of the library components, in the namespace otools (base's
// ctools has routines of the same names with other contracts): polygon
// orientation, the rotate-and-scale transform of point arrays and its
// inverse, direction angles, the averaging and normalising of angles, small
// point-set routines, the primitives on lines, segments and circles, the
// relations of whole polygons (intersections, containment, overlap,
// clipping), their section properties, and offsets and clean-up.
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

// ---- Polygon intersections, containment and clipping ---------------------------------
// Closed flag: 0 an open polyline with the edges (0, 1) .. (n - 2, n - 1), any
// other value a polygon that also has the closing edge (n - 1, 0).
// Growing results: the routines take the addresses of two result pointers
// (null or earlier blocks of the tracked allocator), grow them as the points
// come and leave them holding exactly the points found; when nothing is found
// both are released and null. The result is the number of points; -1 for
// null arrays (the result pointers untouched). Points come in the order of
// the walked edges.

// Crossing points of each edge of the open polyline with the circle (both
// ends of an edge count); n < 2 gives 0.
int32_t Circle_Polyline_Intersections(int32_t n, const double* x, const double* y, double cx, double cy,
                                      double r, double** ox, double** oy);
// The same into ox[11], oy[11]: collecting stops after the edge that made
// the count 10 or more; never more than 11 points are written.
int32_t Circle_Polyline_Intersections_Fixed(int32_t n, const double* x, const double* y, double cx, double cy,
                                            double r, double* ox, double* oy);
// The line through (lx[0], ly[0]), (lx[1], ly[1]) against each edge; a point
// counts when it is the first or differs from the one stored last (at 6
// decimals in x or y); collinear edges do not count.
int32_t Line_Polygon_Intersections(int32_t n, const double* x, const double* y, int32_t closed, const double* lx,
                                   const double* ly, double** ox, double** oy);
// The same into ox[10], oy[10] with the repeat test at 5 decimals; ends at 10.
int32_t Line_Polygon_Intersections_Fixed(int32_t n, const double* x, const double* y, int32_t closed,
                                         const double* lx, const double* ly, double* ox, double* oy);
// Segment_Intersection of each edge with the segment; every crossing counts;
// for a polygon a last point equal to the first (exactly) is dropped.
int32_t Segment_Polygon_Intersections(int32_t n, const double* x, const double* y, int32_t closed, double sx1,
                                      double sy1, double sx2, double sy2, double** ox, double** oy);
// The same into ox[10], oy[10] without the final drop; ends at 10.
int32_t Segment_Polygon_Intersections_Fixed(int32_t n, const double* x, const double* y, int32_t closed,
                                            double sx1, double sy1, double sx2, double sy2, double* ox,
                                            double* oy);
// For each edge of the first shape the crossings with the second shape; the
// first point of an edge is skipped when it equals the point stored last.
int32_t Polygon_Polygon_Intersections(int32_t na, const double* xa, const double* ya, int32_t closed_a,
                                      int32_t nb, const double* xb, const double* yb, int32_t closed_b,
                                      double** ox, double** oy);
// Ray test with a far point right of and above every vertex, moved (at most
// five far points) while the ray's line passes through a vertex: 1 inside,
// 0 outside, 2 on the boundary (within 1e-5); 0 for n < 3 (and when every
// far point meets a vertex); -1 for null arrays or n < 1.
int Point_In_Polygon(int32_t n, const double* x, const double* y, double px, double py);
// Length of the boundary of polygon a inside polygon b or on its boundary:
// each edge of a is cut at its crossings with b's edges and a piece counts
// when its middle is not outside b. 0 for null arrays or fewer than 3
// points in either.
double Boundary_Length_Inside(int32_t na, const double* xa, const double* ya, int32_t nb, const double* xb,
                              const double* yb);
// Overlap of two polygons sampled at the centres of a grid over their joint
// box (100 cells along the shorter side, at most 200 along the longer): the
// area, and the extent of the counted centres (-2e100 each when none). 1
// when the area is above 0, else 0; -1 for null arrays.
int Polygon_Overlap_Raster(int32_t na, const double* xa, const double* ya, int32_t nb, const double* xb,
                           const double* yb, double* area, double* width, double* height);
double Polygon_Overlap_Area(int32_t na, const double* xa, const double* ya, int32_t nb, const double* xb,
                            const double* yb);
// The part of the polygon to the left of the line (lx[0], ly[0]) -> (lx[1],
// ly[1]): vertices left of it (above 0 at 4 decimals) and the crossings of
// the edges, in order, into result blocks of the tracked allocator that hold
// at least n + 2 points and grow with every further crossing; the number in
// *count. 1 when the line crosses an edge, else 0; -1 for null arguments; 0
// and count 0 for n < 3 (blocks untouched).
int Clip_Polygon_By_Line(int32_t n, const double* x, const double* y, const double* lx, const double* ly,
                         int32_t* count, double** ox, double** oy);
// Crossings between non-neighbouring parts of edges: pairs of edges whose
// lines meet inside both edges (5 decimals) away from the ends of the first.
// 0 for n <= 2 (open) or n <= 1 (closed); -1 for null arrays.
int32_t Count_Self_Intersections(int32_t n, const double* x, const double* y, int32_t closed);

// ---- Polygon section properties -------------------------------------------------------
// Sums over the edges with c_i = x[i] y[j] - x[j] y[i] in extended precision;
// signed by orientation (counter-clockwise positive). Values are 0 for null
// arrays or n < 1.
struct PolygonPoint {
    double x, y;
};
// Centroid into cx, cy: 0; -1 when there is none (null arrays: outputs
// untouched; n < 1 or an area of 0: both NaN, nothing divided).
int Polygon_Area_Centroid(int32_t n, const double* x, const double* y, double* cx, double* cy);
PolygonPoint Polygon_Centroid_Point(int32_t n, const double* x, const double* y);
double Polygon_Area_Abs(int32_t n, const double* x, const double* y);
double Polygon_Perimeter(int32_t n, const double* x, const double* y);
double Polygon_Static_Moment_X(int32_t n, const double* x, const double* y);     // integral y dA
double Polygon_Static_Moment_Y(int32_t n, const double* x, const double* y);     // integral x dA
double Polygon_Inertia_X(int32_t n, const double* x, const double* y);           // integral y^2 dA
double Polygon_Inertia_Y(int32_t n, const double* x, const double* y);           // integral x^2 dA
double Polygon_Product_Of_Inertia(int32_t n, const double* x, const double* y);  // integral xy dA
// Shifts the arrays so that the centroid is the origin (they stay shifted)
// and answers the rectangle of the polygon's area whose principal moments
// have the polygon's ratio: width b, height h and the angle phi of the
// principal axes (atan(2 Ixy / (Ix - Iy)) / 2). Equal principal moments (a
// square, a regular polygon): b = h = sqrt(A), phi = 0. 0; -1 and NaN
// outputs when there is no centroid (arrays untouched).
int Polygon_Equivalent_Rectangle(int32_t n, double* x, double* y, double* b, double* h, double* phi);

// ---- Polygon offsets and clean-up -----------------------------------------------------
// Each point p becomes c + f (p - c) about the centroid c. 0; -1 and nothing
// without a centroid or for null arrays.
int Scale_Polygon_About_Centroid(int32_t n, double* x, double* y, double f);
// Each point moves away from the centroid by dx and dy (a coordinate level
// with the centroid at 4 decimals stays). 0; -1 as above.
int Grow_Polygon_From_Centroid(int32_t n, double* x, double* y, double dx, double dy);
// Each vertex moves by d along its corner bisector, to the outside of the
// polygon. 0; -1 as above.
int Offset_Polygon_Vertices(int32_t n, double* x, double* y, double d);
// Shifts a polyline (n < 0, |n| points) or a polygon (n > 0) by d to the left
// of its direction and recomputes the corners as intersections of the
// shifted edges (parallel neighbours: the midpoint). Nothing for |n| < 2,
// |n| > 99 or null arrays.
void Offset_Polyline(double* x, double* y, int32_t n, double d);
// Drops the vertices where the outline turns right (against the input
// neighbours) and packs the others to the front; their number (arrays
// unchanged when none stays). 0 for n < 1, -1 for null arrays.
int32_t Drop_Right_Turns(int32_t n, double* x, double* y);
// Drops each point equal to its successor (the first for the last) at 5
// decimals and packs the rest to the front; their number (0 and the arrays
// unchanged when all are equal). -1 for null arrays.
int32_t Remove_Duplicate_Points(int32_t n, double* x, double* y);

}  // namespace otools
