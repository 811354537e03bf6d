// Section regions from a section model: closed polygons around the material
// of all plates with their holes, and the geometric helpers they need.
#pragma once

// The quarter of the ellipse y^2/B^2 + z^2/A^2 = 1 between (B, 0) and (0, A)
// replaced by two circular arcs (centres on the y and the z axis) that meet
// with a common tangent at the ellipse point (c, o). Outputs c, o and the two
// rises B - c and A - o (a null pointer is skipped). A circle (A = B) answers
// its 45-degree point; A or B not positive gives zeros.
void Solve_Four_Arc_Ellipse(double A, double B, double* c, double* o, double* rise_y, double* rise_z);
