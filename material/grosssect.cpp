// Gross section values and elastic principal stresses.
#include "material/grosssect.h"

#include <cmath>

namespace {

// Builds area, centroid depth and second moments of a section and derives elastic stresses from
// them. gross_values fills a GrossValues for all three public functions; the two stress functions
// go on only with positive area and Iy, since they divide by both. Depths run downwards from the
// top edge, and tension and a moment stretching the bottom count as positive. With cm, kN and kNm
// as input, the factor 10 turns kN/cm² into MN/m², and 1000 also turns kNm into kNcm. No state
// outlives a call.
struct GrossValues {
    double area = 0.0, Iy = 0.0, zs = 0.0, Iz = 0.0;
};

// Section values; false for type 4.
bool gross_values(int type, double a, double b, double c, double d, double e, double f,
                  GrossValues& g)
{
    if (type == 4) return false;
    if (type == 3) {
        // The centre of the ring lies one outer radius below the top edge, hence zs = a.
        g.area = M_PI * (a * a - c * c);
        g.Iy = g.Iz = M_PI / 4.0 * (a * a * a * a - c * c * c * c);
        g.zs = a;
        return true;
    }
    // Unknown types succeed with the zeros of g, so callers that divide must test the area
    // themselves.
    if (type < 0 || type > 2) return true;
    struct Part {
        double area, z, iy, iz;
    } parts[3];
    int count = 0;
    if (type == 0) {
        parts[count++] = {a * b, a / 2.0, b * a * a * a / 12.0, a * b * b * b / 12.0};
    } else {
        double web = type == 2 ? a - c - e : a - c;
        parts[count++] = {c * d, c / 2.0, d * c * c * c / 12.0, c * d * d * d / 12.0};
        parts[count++] = {b * web, c + web / 2.0, b * web * web * web / 12.0, web * b * b * b / 12.0};
        if (type == 2) parts[count++] = {e * f, a - e / 2.0, f * e * e * e / 12.0, e * f * f * f / 12.0};
    }
    double area = 0.0, moment = 0.0;
    // Parts without positive area are left out here and below alike, so a T-section with c = 0
    // reduces to its web. Example: a 50, b 20, c 10, d 60 gives 600 cm² at 5 and 800 cm² at 30, so
    // zs = 27000 / 1400 = 19.3.
    for (int i = 0; i < count; ++i)
        if (parts[i].area > 0.0) {
            area += parts[i].area;
            moment += parts[i].area * parts[i].z;
        }
    if (!(area > 0.0)) return true;
    g.area = area;
    g.zs = moment / area;
    for (int i = 0; i < count; ++i)
        if (parts[i].area > 0.0) {
            double dz = g.zs - parts[i].z;
            g.Iy += parts[i].iy + parts[i].area * dz * dz;
            // No offset term: the parts are taken as centred on one vertical axis.
            g.Iz += parts[i].iz;
        }
    return true;
}

// Static moment about the centroid of the part of width w between the depths
// from and to.
double static_moment(double w, double from, double to, double zs)
{
    // Positive above the centroid, negative below; a part that z has not reached yet has h <= 0
    // and adds nothing.
    double h = to - from;
    return h > 0.0 ? w * h * (zs - (from + h / 2.0)) : 0.0;
}

// Shear stress at the depth z of a flanged section (types 1 and 2).
double flanged_tau(int type, double a, double b, double c, double d, double e, double f,
                   double V, double z, const GrossValues& g)
{
    double webEnd = type == 2 ? a - e : a;
    double s = static_moment(d, 0.0, std::fmin(z, c), g.zs);
    double w = d;
    // At a junction the width of the part above still applies; the small margin keeps rounding in
    // z from switching early.
    if (z >= c + 0.0001) {
        s += static_moment(b, c, std::fmin(z, webEnd), g.zs);
        w = b;
        if (type == 2 && z >= webEnd + 0.0001) {
            s += static_moment(f, webEnd, z, g.zs);
            w = f;
        }
    }
    return w > 0.0 ? 10.0 * V * s / (w * g.Iy) : 0.0;
}

}  // namespace

int Calc_Querschnittswerte(int type, double a, double b, double c, double d, double e, double f,
                           double* area, double* Iy, double* zs, double* Iz, double* value)
{
    GrossValues g;
    bool known = gross_values(type, a, b, c, d, e, f, g);
    if (area) *area = g.area;
    if (Iy) *Iy = g.Iy;
    if (zs) *zs = g.zs;
    if (Iz) *Iz = g.Iz;
    if (value) *value = 0.0;
    return known ? 1 : 0;
}

int Calc_Hauptspannungen(int type, double a, double b, double c, double d, double e, double f,
                         double N, double M, double V, double* sigma1Max, double* sigma2Min,
                         double* tauMax, double* sumMax)
{
    double s1 = 0.0, s2 = 0.0, tmax = 0.0, sum = 0.0;
    GrossValues g;
    bool ok = gross_values(type, a, b, c, d, e, f, g) && g.area > 0.0 && g.Iy > 0.0;
    if (ok)
        for (int k = 0; k <= 10; ++k) {
            double y = -g.zs + k * a / 10.0;
            double z = y + g.zs;
            // y is negative above the centroid, so a positive M compresses the top.
            double sigma = 10.0 * N / g.area + 1000.0 * M * y / g.Iy;
            double tau = 0.0;
            if (type == 0) {
                // The width cancels out of V S / (b Iy). At mid-depth this gives 1.5 times the
                // mean shear stress V / (a b).
                tau = 10.0 * V * z * (g.zs - z / 2.0) / g.Iy;
            } else if (type == 1 || type == 2) {
                tau = flanged_tau(type, a, b, c, d, e, f, V, z, g);
            } else if (type == 3) {
                if (b > 0.0002) {
                    double u = 4.0 * y / (a + b);
                    tau = 20.0 * (V / g.area) * std::sqrt(1.0 - std::fmin(1.0, u * u));
                } else {
                    double u = 2.0 * y / a;
                    tau = 15.0 * (V / g.area) * (1.0 - std::fmin(1.0, u * u));
                }
            }
            double root = std::sqrt(sigma * sigma + 4.0 * tau * tau);
            // root is at least |sigma|, so p1 >= 0 >= p2 and the zero starting values never hide
            // an extreme.
            double p1 = (sigma + root) / 2.0, p2 = (sigma - root) / 2.0;
            s1 = std::fmax(s1, p1);
            s2 = std::fmin(s2, p2);
            tmax = std::fmax(tmax, tau);
            sum = std::fmax(sum, std::fabs(p1) + std::fabs(p2));
        }
    if (sigma1Max) *sigma1Max = s1;
    if (sigma2Min) *sigma2Min = s2;
    if (tauMax) *tauMax = tmax;
    if (sumMax) *sumMax = sum;
    return ok ? 1 : 0;
}

// The product p q is taken off the moment term before the scaling, so it counts in the same unit
// as M (z - zs), kNm times cm.
double Calc_Spannung_In_Tiefe(int type, double a, double b, double c, double d, double e,
                              double f, double N, double M, double z, double p, double q)
{
    GrossValues g;
    if (!gross_values(type, a, b, c, d, e, f, g) || !(g.area > 0.0) || !(g.Iy > 0.0)) return 0.0;
    return 1000.0 * (M * (z - g.zs) - p * q) / g.Iy + 10.0 * N / g.area;
}
