// Brent's root finder (zbrent form) and minimiser (fmin form).
#include "material/solve1d.h"

#include <cmath>

namespace {

// Searches a caller's function of one variable for a zero or a minimum, without derivatives.
// Find_Root evaluates both ends and passes them to Find_Root_Bracketed, which mixes interpolation
// with bisection while b and c enclose the sign change. Find_Minimum picks a best point x from
// three or four starting evaluations, then narrows lo..hi around it by parabolic or golden section
// steps.
bool same_strict_sign(double x, double y) { return (x > 0.0 && y > 0.0) || (x < 0.0 && y < 0.0); }

// (3 - sqrt(5)) / 2, the fraction of an interval that a golden section step covers.
const double kGolden = 0.3819660112501051;

}  // namespace

double Find_Root(double x1, double x2, Function1D f, int maxit, double xtol, double ftol, void* context,
                 int* status)
{
    if (!f) {
        if (status) *status = -2;
        return 0.0;
    }
    double f1 = f(x1, context), f2 = f(x2, context);
    return Find_Root_Bracketed(x1, f1, x2, f2, f, maxit, xtol, ftol, context, status);
}

double Find_Root_Bracketed(double a, double fa, double b, double fb, Function1D f, int maxit, double xtol,
                           double ftol, void* context, int* status)
{
    int dummy;
    int& st = status ? *status : dummy;
    st = -3;
    // Comes before the maxit check, so unbracketed ends give -3 even for maxit 0. A value of
    // exactly 0 at one end passes as bracketed.
    if (same_strict_sign(fa, fb)) return 0.0;
    st = -2;
    if (maxit < 1 || !f) return 0.0;
    double c = b, fc = fb, d = 0.0, e = 0.0;
    for (int k = 1; k <= maxit; ++k) {
        // b and c must enclose the root. When the last step left them on one side, the previous
        // point a lies on the other and replaces c.
        if (same_strict_sign(fb, fc)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        // Keeps the smaller residual at b, the point returned. Afterwards a equals c, which
        // selects the secant formula below.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        if (std::fabs(fb) <= ftol) {
            st = k;
            return b;
        }
        double tol1 = 2e-12 * std::fabs(b) + 0.5 * xtol;
        double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1) {
            st = -1;
            return b;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            double s = fb / fa, p, q;
            // Two distinct points give a secant step, three an inverse quadratic one. With a = c =
            // 0, fa = -3, b = 1, fb = 1: p = 1/3, q = -4/3 after the sign change, d = -0.25, next
            // b = 0.75.
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                double qq = fa / fc, r = fb / fc;
                p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
                q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q;
            p = std::fabs(p);
            double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
            double min2 = std::fabs(e * q);
            // Accepts the step if it stays within three quarters of the way to c and below half
            // the step before last; otherwise bisects.
            if (2.0 * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        // Moves at least tol1 towards c, so that b cannot stall beside the root.
        b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
        fb = f(b, context);
    }
    st = -2;
    return 0.0;
}

int Find_Minimum(Function1D f, void* context, double a, double b, double tol, int maxit, double* xMin,
                 double* fMin, double* width, int* iterations, int* status)
{
    if (!f) {
        if (xMin) *xMin = (a + b) / 2.0;
        if (fMin) *fMin = 0.0;
        if (width) *width = std::fabs(b - a);
        if (iterations) *iterations = 0;
        if (status) *status = 1;
        return 0;
    }
    double lo = a < b ? a : b, hi = a < b ? b : a;
    // Written as a negation so that NaN is replaced too, like zero and negative tolerances.
    if (!(tol > 0.0)) tol = 1e-6;
    double m = (lo + hi) / 2.0;
    double fm = f(m, context), flo = f(lo, context);
    double x, fx, p1, f1, p2, f2;  // best point and the two others
    if (fm <= flo) {
        double fhi = f(hi, context);
        if (fm <= fhi) {
            x = m, fx = fm, p1 = lo, f1 = flo, p2 = hi, f2 = fhi;
        } else {
            // The upper end beats the middle, so the search continues in m..hi. For 0..10, m = 5
            // and g = 6.9098.
            double g = m + kGolden * (hi - m);
            double fg = f(g, context);
            lo = m;
            if (fhi <= fg) x = hi, fx = fhi, p1 = m, f1 = fm, p2 = g, f2 = fg;
            else x = g, fx = fg, p1 = hi, f1 = fhi, p2 = m, f2 = fm;
        }
    } else {
        double g = m + kGolden * (lo - m);
        double fg = f(g, context);
        hi = m;
        if (fg < flo) x = g, fx = fg, p1 = lo, f1 = flo, p2 = m, f2 = fm;
        else x = lo, fx = flo, p1 = g, f1 = fg, p2 = m, f2 = fm;
    }
    double w, fw, v, fv;
    if (f1 <= f2) w = p1, fw = f1, v = p2, fv = f2;
    else w = p2, fw = f2, v = p1, fv = f1;
    double e = w - v, d = v - x;
    int iter = 0, st = 2, result = 0;
    for (;;) {
        double xm = (lo + hi) / 2.0;
        double tol1 = 1.4901161193847656e-08 * std::fabs(x) + tol / 3.0;
        double tol2 = 2.0 * tol1;
        // The left side is twice the distance from x to the farther end: lo = 0, hi = 4, x = 3
        // gives 2 + 4 = 6.
        if (2.0 * std::fabs(x - xm) + (hi - lo) <= 4.0 * tol1) {
            st = 0;
            result = 1;
            break;
        }
        if (iter >= maxit) break;
        ++iter;
        bool golden = true;
        if (std::fabs(e) >= tol1) {
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            // The strict comparison also rejects q = 0, so p / q below never divides by zero.
            if (std::fabs(p) < std::fabs(0.5 * q * e) && p > (lo - x) * q && p < (hi - x) * q) {
                e = d;
                d = p / q;
                double u = x + d;
                if (u - lo < tol2) d = (lo - x) + tol2;
                else if (hi - u < tol2) d = (hi - x) - tol2;
                golden = false;
            }
        }
        if (golden) {
            // Goes into the larger part: lo = 0, hi = 10, x = 6 gives e = -6, d = -2.2918.
            e = x >= xm ? lo - x : hi - x;
            d = kGolden * e;
        }
        double u = std::fabs(d) >= tol1 ? x + d : x + std::copysign(tol1, d);
        double fu = f(u, context);
        if (fu <= fx) {
            if (u >= x) lo = x;
            else hi = x;
            v = w, fv = fw;
            w = x, fw = fx;
            x = u, fx = fu;
        } else {
            if (u < x) lo = u;
            else hi = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw;
                w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    if (xMin) *xMin = x;
    if (fMin) *fMin = fx;
    if (width) *width = hi - lo;
    if (iterations) *iterations = iter;
    if (status) *status = st;
    return result;
}
