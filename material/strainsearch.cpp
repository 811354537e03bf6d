// Alternative strain-state searches and their diagnostics (see strainsearch.h).
#include "material/strainsearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "material/strainstate.h"
#include "material/stripforce.h"
#include "platform/plat_os.h"
#include "platform/zudizarada.h"

namespace {

const double kTol = 0.0025;

// The problem of one search: the section, its layers and the target forces.
struct Problem {
    const SectionContext* ctx;
    const double* areas;
    const double* depths;
    int count;
    double N, M;
    int lawFlag;
    long evaluations = 0;

    // Residuals N - N', M - M' of the state (top, bottom).
    void residual(double top, double bottom, double& dN, double& dM)
    {
        double n = 0.0, m = 0.0;
        Calc_Schnittgroessen_Dehnung(ctx, areas, depths, count, top, bottom, lawFlag, &n, &m);
        ++evaluations;
        dN = N - n;
        dM = M - m;
    }
    double norm(double top, double bottom)
    {
        double dN, dM;
        residual(top, bottom, dN, dM);
        return std::sqrt(dN * dN + dM * dM);
    }
};

double limit_strain(const SectionContext& c, int lawFlag)
{
    return lawFlag ? c.commonLayerLaw.epsU : std::max(c.upperLayerLaw.epsU, c.lowerLayerLaw.epsU);
}

// Smallest and largest layer depth (d1 and d2 without layers).
void depth_range(const SectionContext& c, const double* depths, int count, double& dMin, double& dMax)
{
    if (count <= 0 || !depths) {
        dMin = c.layerDepthUpper;
        dMax = c.layerDepthLower;
        return;
    }
    dMin = dMax = depths[0];
    for (int i = 1; i < count; ++i) {
        dMin = std::min(dMin, depths[i]);
        dMax = std::max(dMax, depths[i]);
    }
}

// e0 + (e1 - e0) h / d: the edge strain of the line through the strain e0 at
// one edge that reaches e1 at the distance d from it; +-1e100 by the sign of
// h for d = 0.
double edge_strain(double e0, double e1, double h, double d)
{
    if (d == 0.0) return h >= 0.0 ? 1e100 : -1e100;
    return e0 + (e1 - e0) * h / d;
}

// The secant step through the previous and the current point when the
// residual r shrank, else the last step reversed and halved.
double secant_or_back(double x, double xPrev, double r, double rPrev)
{
    if (std::fabs(r) < std::fabs(rPrev) && r != rPrev) return x - r * (x - xPrev) / (r - rPrev);
    return x - 0.5 * (x - xPrev);
}

int g_variant = 2;

}  // namespace

int Calc_Dehnungszustand_Muster(const SectionContext* ctx, const double* areas, const double* depths, int count,
                                double N, double M, int lawFlag, double* epsTop, double* epsBottom)
{
    double m = 0.0, a = 0.0;
    int status = 0;
    if (ctx) {
        Problem p{ctx, areas, depths, count, N, M, lawFlag};
        const double span = limit_strain(*ctx, lawFlag) - ctx->concreteLaw.epsCu;
        double sm = 0.01 * span, sa = 0.02 * span;
        double current = std::sqrt(N * N + M * M);
        const long limit = 100002;
        for (;;) {
            const double moves[4][2] = {{m + sm, a}, {m, a + sa}, {m - sm, a}, {m, a - sa}};
            int best = -1;
            double bestNorm = 0.0;
            bool ended = false;
            for (int k = 0; k < 4; ++k) {
                const double v = p.norm(moves[k][0] - moves[k][1], moves[k][0] + moves[k][1]);
                if (p.evaluations >= limit) {  // the last evaluation allowed: its trial point
                    m = moves[k][0];
                    a = moves[k][1];
                    ended = true;
                    break;
                }
                if (best < 0 || v < bestNorm) {
                    best = k;
                    bestNorm = v;
                }
            }
            if (ended) {
                status = 1;
                break;
            }
            if (bestNorm < current) {
                m = moves[best][0];
                a = moves[best][1];
                current = bestNorm;
                if (current <= kTol) break;
            } else if (current <= kTol) {
                break;
            } else {
                sm *= 0.5;
                sa *= 0.5;
            }
        }
    }
    if (epsTop) *epsTop = m - a;
    if (epsBottom) *epsBottom = m + a;
    return status;
}

int Calc_Dehnungszustand_Sekante(const SectionContext* ctx, const double* areas, const double* depths, int count,
                                 double N, double M, int lawFlag, double* epsTop, double* epsBottom)
{
    double top = 0.0, bottom = 0.0;
    int status = 1;
    if (ctx) {
        const SectionContext& c = *ctx;
        Problem p{ctx, areas, depths, count, N, M, lawFlag};
        const double h = c.height;
        const double lim = limit_strain(c, lawFlag), cu = c.concreteLaw.epsCu, c2 = c.concreteLaw.epsC2;
        const double l = 0.001 * (lim - cu);
        double dN, dM;
        // Start of the mean strain and its previous point.
        double cc, cPrev, dNPrev;
        // The start value counts as the first step of the mean strain (from
        // 0), so that the secant and the halving rules have a step to work on.
        cPrev = 0.0;
        if (std::fabs(N) < 1e-5) {
            cc = -l;
            p.residual(-l, -l, dNPrev, dM);
        } else if (N < 0.0) {
            p.residual(cu, cu, dNPrev, dM);
            const double nCu = N - dNPrev;
            cc = nCu != 0.0 ? -(cu + c2) * (N / 2.0) / nCu : cu;
        } else {
            p.residual(lim, lim, dNPrev, dM);
            const double nLim = N - dNPrev;
            cc = nLim > 0.0 ? lim * N / nLim : l;
        }
        // Start of the curvature and its previous point.
        double k, kPrev, dMPrev;
        double dMin, dMax;
        depth_range(c, depths, count, dMin, dMax);
        if (std::fabs(M) < 1e-5) {
            p.residual(l, -l, dN, dMPrev);
            k = h != 0.0 ? -2.0 * l / h : 0.0;
            kPrev = 0.0;
        } else if (M < 0.0) {
            // through (h, cu), reaching lim at the smallest depth
            const double t = edge_strain(cu, lim, h, h - dMin);
            p.residual(t, cu, dN, dMPrev);
            const double mS = M - dMPrev;
            kPrev = h != 0.0 ? (cu - t) / h : 0.0;
            k = mS != 0.0 ? kPrev * M / mS : kPrev;
        } else {
            // through (0, cu), reaching lim at the largest depth
            const double b = edge_strain(cu, lim, h, dMax);
            p.residual(cu, b, dN, dMPrev);
            const double mS = M - dMPrev;
            kPrev = h != 0.0 ? (b - cu) / h : 0.0;
            k = mS != 0.0 ? kPrev * M / mS : kPrev;
        }
        const long limit = 10002;
        p.evaluations = 0;
        while (p.evaluations < limit) {
            top = cc - k * h / 2.0;
            bottom = cc + k * h / 2.0;
            p.residual(top, bottom, dN, dM);
            if (std::fabs(dN) < kTol && std::fabs(dM) < kTol) {
                status = 0;
                break;
            }
            double cNext = cc, kNext = k;
            if (std::fabs(dN) > kTol) cNext = secant_or_back(cc, cPrev, dN, dNPrev);
            if (std::fabs(dM) > kTol) {
                const double mS = M - dM;
                kNext = M != 0.0 && mS != 0.0 ? k * M / mS : secant_or_back(k, kPrev, dM, dMPrev);
            }
            cPrev = cc;
            dNPrev = dN;
            kPrev = k;
            dMPrev = dM;
            cc = cNext;
            k = kNext;
        }
    }
    if (epsTop) *epsTop = top;
    if (epsBottom) *epsBottom = bottom;
    return status;
}

int GetEps1A(const SectionContext* ctx, const double* areas, const double* depths, int count, double N, double M,
             int lawFlag, double* epsTop, double* epsBottom)
{
    const int v = g_variant;
    std::printf("GetEps1A, v = %d\n", v);
    std::fflush(stdout);
    g_variant = v + 1 >= 6 ? 2 : v + 1;
    switch (v) {
    case 2: return Search_Dehnungszustand(ctx, areas, depths, count, N, M, lawFlag, epsTop, epsBottom);
    case 3: return Calc_Dehnungszustand_Sekante(ctx, areas, depths, count, N, M, lawFlag, epsTop, epsBottom);
    case 4: return Calc_Dehnungszustand_Muster(ctx, areas, depths, count, N, M, lawFlag, epsTop, epsBottom);
    default: return Calc_Dehnungszustand(ctx, areas, depths, count, N, M, lawFlag, epsTop, epsBottom);
    }
}

int GetEps1A_Variant() { return g_variant; }
void Reset_GetEps1A() { g_variant = 2; }

void Write_Dehnungsraster(const SectionContext* ctx, const double* areas, const double* depths, int count,
                          double N, double M, int lawFlag)
{
    if (!ctx) return;
    const SectionContext& c = *ctx;
    const double h = c.height, cu = c.concreteLaw.epsCu;
    const double lim = limit_strain(c, lawFlag);
    double dMin, dMax;
    depth_range(c, depths, count, dMin, dMax);
    // Bottom strains from the state through (0, cu) that reaches lim at the
    // largest depth, top strains from the one through (h, cu) that reaches
    // lim at the smallest; both in hundredths of the bottom range.
    const double bottomEnd = edge_strain(cu, lim, h, dMax);
    const double topEnd = edge_strain(cu, lim, h, h - dMin);
    const double step = (bottomEnd - cu) / 100.0;
    const double topSteps = step > 0.0 ? std::floor((topEnd - cu) / step + 1e-9) : -1.0;
    if (!(step > 0.0) || !std::isfinite(step) || !(topSteps >= 0.0) || 101.0 * (topSteps + 1.0) > 1e6) return;

    const char* dir = KBZGetEnv("TEMP");
    if (!dir || !dir[0]) return;
    char first[1024], second[1024];
    if (std::snprintf(first, sizeof first, "%s/f2.dat", dir) >= int(sizeof first) ||
        std::snprintf(second, sizeof second, "%s/f2b.dat", dir) >= int(sizeof second))
        return;
    FILE* f1 = plat_fopen(first, "w");
    FILE* f2 = f1 ? plat_fopen(second, "w") : nullptr;
    if (!f1 || !f2) {
        if (f1) std::fclose(f1);
        return;
    }
    Problem p{ctx, areas, depths, count, N, M, lawFlag};
    double mean[2] = {1e300, -1e300}, diff[2] = {1e300, -1e300}, norm[2] = {1e300, -1e300};
    for (int i = 0; i <= 100; ++i) {
        const double bottom = cu + i * step;
        for (long j = 0; j <= long(topSteps); ++j) {
            const double top = cu + double(j) * step;
            const double f = p.norm(top, bottom);
            const double m = (top + bottom) * 500.0, d = (bottom - top) * 1000.0;
            std::fprintf(f1, "%f %f %f\n", m, d, f);
            std::fprintf(f2, "%f %f %f\n", top * 1000.0, bottom * 1000.0, f);
            mean[0] = std::min(mean[0], m);
            mean[1] = std::max(mean[1], m);
            diff[0] = std::min(diff[0], d);
            diff[1] = std::max(diff[1], d);
            norm[0] = std::min(norm[0], f);
            norm[1] = std::max(norm[1], f);
        }
    }
    std::fclose(f1);
    std::fclose(f2);
    std::printf("epsm (min/max)    %f   %f\n", mean[0], mean[1]);
    std::printf("kappa (min/max)   %f   %f\n", diff[0], diff[1]);
    std::printf("f2 (min/max)      %f   %f\n", norm[0], norm[1]);
    std::fflush(nullptr);
}
