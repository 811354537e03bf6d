// Section regions from a section model and their geometric helpers.
#include "steel/secregion.h"

#include <algorithm>
#include <cmath>

namespace {

// Collinearity of the two arc centres with the ellipse point at c: 0 when
// the arcs meet with a common tangent. o is the point's z.
double four_arc_residual(double A, double B, double c, double* o)
{
    *o = std::sqrt(std::max(B * B - c * c, 0.0)) * A / B;
    const double dz = (*o - A) + (c * c + (A - *o) * (A - *o)) / (2.0 * (A - *o));
    const double dy = (c - B) + (*o * *o + (B - c) * (B - c)) / (2.0 * (B - c));
    return dz * dy - c * *o;
}

} // namespace

void Solve_Four_Arc_Ellipse(double A, double B, double* c_out, double* o_out, double* rise_y, double* rise_z)
{
    double c = 0.0, o = 0.0;
    const bool valid = A > 0.0 && B > 0.0 && std::isfinite(A) && std::isfinite(B);
    if (valid) {
        if (std::fabs(A - B) <= 1e-12 * std::max(A, B)) {
            // A circle: every point is a meeting point; take the middle one.
            c = B * std::sqrt(0.5);
            o = A * std::sqrt(0.5);
        } else {
            // Secant steps on the residual from 0.8 B and 0.7 B, each new
            // trial replacing the point whose residual lies farther from its
            // own; the trials stay inside the quarter. Ends on a residual
            // within 1e-12 of A B, a step within 1e-12 of B, or 100 steps.
            const double lo = 1e-9 * B, hi = B * (1.0 - 1e-9), tol = 1e-12 * A * B;
            double c1 = 0.8 * B, c2 = 0.7 * B, o1, o2;
            double f1 = four_arc_residual(A, B, c1, &o1), f2 = four_arc_residual(A, B, c2, &o2);
            c = c2;
            o = o2;
            for (int step = 0; step < 100 && f1 != f2 && std::fabs(f2) > tol; ++step) {
                const double next = std::clamp((c2 * f1 - c1 * f2) / (f1 - f2), lo, hi);
                if (!std::isfinite(next)) break;
                const double moved = std::fabs(next - c);
                c = next;
                const double f = four_arc_residual(A, B, c, &o);
                if (std::fabs(f - f2) <= std::fabs(f - f1)) {
                    c1 = c;
                    f1 = f;
                } else {
                    c2 = c;
                    f2 = f;
                }
                if (std::fabs(f) <= tol || moved <= 1e-12 * B) break;
            }
        }
    }
    if (c_out) *c_out = c;
    if (o_out) *o_out = o;
    if (rise_y) *rise_y = valid ? B - c : 0.0;
    if (rise_z) *rise_z = valid ? A - o : 0.0;
}
