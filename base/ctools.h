// Numeric and plane-geometry helpers of the material and section components:
// linear interpolation on one or two segments, rounding to a step, the choice
// of a drawing scale, quadratic roots, Simpson integration, point-in-polygon
// and point-on-segment tests, polygon area, centroid, perimeter and offset,
// line, segment and circle intersections and the common part of two polygons.
// Points are separate x and y values, polygons two arrays of n values without
// a repeated closing point.  Geometric tests use the tolerance 1e-6.
#pragma once

// y at x on the line through (x1, y1), (x2, y2); true when x lies between x1
// and x2.  A vertical segment gives the mean at its own x, a single point its
// ordinate plus the abscissa offset, and a vertical segment away from x gives
// 0 and false.
bool Interpolate_Linear(double x1, double y1, double x2, double y2, double x, double& y);
bool Interpolate_Linear_2(double x1, double y1, double x2, double y2, double x, double& y);
// Value on segment A and on segment B at the given coordinate, interpolated
// between them at parameter t (A belongs to t1, B to t2).  Mode 1 takes x and
// computes y; any other mode takes y and computes x.  0 when a segment does
// not contain the coordinate.
bool Interpolate_Bilinear(double t1, double ax1, double ax2, double ay1, double ay2, double t2, double bx1,
                          double bx2, double by1, double by2, double t, double& y, double& x, int mode);
// -1 below -1e-6, 1 above 1e-6, else 0.
int Sign_Tolerant(double x);
// x rounded to a multiple of step (offset 5/9, sign kept; step 0 = 1).
double Round_To_Step(double x, double step);
double Square(double x);
double Cube(double x);
double Distance(double x1, double y1, double x2, double y2);
void Swap_Doubles(double& a, double& b);
// Drawing factor 100 / n for the scale 1:n that fits the extents (m) on the
// paper (cm); without the flag n is raised to a standard scale.
double Choose_Drawing_Scale(double ex, double ey, double w, double h, int exact);
// 0 with the real roots of x^2 + p x + q = 0; 1 (roots 0) when there are none.
int Quadratic_Roots(double p, double q, double& r1, double& r2);
// Integral over [a, b] of the n values sampled at equal steps.
double Integrate_Simpson(double a, double b, int n, const double* f);
// 1 when the point lies inside the polygon or on its boundary.
int Point_In_Polygon(int n, const double* xs, const double* ys, double px, double py);
int Point_In_Polygon_Tol(int n, const double* xs, const double* ys, double px, double py, double tol);
bool Is_Collinear(double x1, double y1, double x2, double y2, double x3, double y3, double tol);
// True when P lies on the segment more than tol from both ends.
bool Is_On_Segment(double x1, double y1, double x2, double y2, double px, double py, double tol);
// Centroid, area and perimeter; every output may be null.
void Polygon_Properties(int n, const double* xs, const double* ys, double* cx, double* cy, double* area,
                        double* perimeter);
// Moves every vertex by d along the bisector of its corner (outward for d > 0);
// 0 when moved, 1 when the polygon is left unchanged (no area, degenerate
// corner); more than 50 vertices: unchanged, 0.
int Offset_Polygon(int n, double* xs, double* ys, double d);
// 0 with the crossing of the two lines; 1 (point 0, 0) for parallel lines.
int Line_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                      double& x, double& y);
// 0 crossing inside both segments, -1 crossing outside a segment, 1 parallel
// or degenerate.
int Segment_Intersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                         double y4, double& x, double& y);
double Distance_Point_Segment(double x1, double y1, double x2, double y2, double px, double py);
// 0 with one common point of the two circles (the side flag picks which), 1
// when they have none or are concentric.
int Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2, int side,
                        double& x, double& y);
// True when the segments cross at an interior point of both.
bool Segments_Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// The common part of polygons A and B as a polygon of at most capacity
// points in xo, yo; count receives its length (0: no common part).
void Polygon_Intersection(const double* xa, const double* ya, int na, const double* xb, const double* yb,
                          int nb, double* xo, double* yo, int* count, int capacity);
