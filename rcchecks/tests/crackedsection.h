// The cracked reinforced-concrete strip of the water-tightness tests, solved
// independently of the section model of the program: a rectangle b 100 cm
// wide and h thick, concrete without tension whose stress rises linearly
// with E_c up to the strength f and stays there (the stress-strain line of
// the serviceability checks, "linear with alpha = E_s/E_cm"), two linear
// steel layers (E_s) at the depths d_o and d_u from the upper face.
// N (kN/m, tension positive) acts at mid-depth, M (kNm/m) puts the lower
// face into tension when positive.
//
// The strain plane eps(z) = k (z - x) (z from the upper face, tension
// positive) is found by nested bisections: for a depth x the curvature k
// brings the internal forces to the magnitude of (N, M) along that
// direction, and x is bisected on the cross product of the internal
// forces with (N, M). The concrete resultant is integrated in closed form:
// the plateau on [0, z_p], z_p = max(0, x - (f/E_c)/k), the triangle of the
// linear part on [z_p, x].
#pragma once

#include <algorithm>
#include <cmath>

namespace crackedsection {

struct Strip {
    double h;            // cm
    double d_o, d_u;     // depths of the upper and the lower layer, cm
    double a_o, a_u;     // areas, cm²/m
    double e_c, f;       // MN/m²
    double e_s = 200000.0;
};

// Internal forces (kN/m, kNm/m about mid-depth) of the plane (x cm, k 1/cm).
inline void forces(const Strip& s, double x, double k, double* n, double* m)
{
    const double b = 100.0, ec = s.e_c / 10.0, es = s.e_s / 10.0, f = s.f / 10.0;  // kN/cm²
    const double zp = std::max(0.0, x - (s.f / s.e_c) / k);
    const double cp = f * b * zp;                              // plateau, kN
    const double l = x - zp, cl = ec * k * b * l * l / 2.0;    // triangle, kN
    const double mc = cp * (s.h / 2.0 - zp / 2.0) + cl * (s.h / 2.0 - (zp + l / 3.0));  // kNcm
    const double to = es * k * (s.d_o - x) * s.a_o, tu = es * k * (s.d_u - x) * s.a_u;
    *n = to + tu - cp - cl;
    *m = (to * (s.d_o - s.h / 2.0) + tu * (s.d_u - s.h / 2.0) + mc) / 100.0;
}

// Curvature at the depth x whose forces have the magnitude of (N, M) along
// their direction (lengths in the projection weighted by h): the least one,
// found by steps of 1.25 up from 1e-12 and a bisection within the step (the
// plateau of the concrete and a strong layer near the zone let the
// projection fall again at large curvatures); 1 where none up to 1 does.
inline double curvature(const Strip& s, double x, double N, double M)
{
    const double w = 100.0 / (s.h * s.h), target = N * N + w * M * M;
    auto below = [&](double k) {
        double n, m;
        forces(s, x, k, &n, &m);
        return n * N + w * m * M < target;
    };
    double lo = 1e-12, hi = 1e-12;
    while (below(hi)) {
        lo = hi;
        hi *= 1.25;
        if (hi > 1.0) return 1.0;
    }
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2.0;
        (below(mid) ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

// Depth x (mm) of the compression zone at the upper face; -1 when the
// depths from 0.001 h to h hold no sign change. Depths at which no
// curvature brings the forces to (N, M) (the bisection of the curvature
// runs to a bound: the internal moment turns against M there) are no
// states: the sign change is looked for between states only, over 200 steps
// of the depth, then bisected.
inline double depth_mm(const Strip& s, double N, double M)
{
    auto state = [&](double x, double* c) {
        const double k = curvature(s, x, N, M);
        if (!(k > 1e-11 && k < 0.5)) return false;
        double n, m;
        forces(s, x, k, &n, &m);
        *c = n * M - m * N;
        return true;
    };
    const int steps = 200;
    double lo = 0.0, flo = 0.0, hi = 0.0;
    bool have = false, found = false;
    for (int i = 0; i <= steps && !found; ++i) {
        const double x = 0.001 * s.h + (s.h - 0.001 * s.h) * i / steps;
        double c = 0.0;
        if (!state(x, &c)) {
            have = false;
            continue;
        }
        if (have && (c < 0.0) != (flo < 0.0)) {
            hi = x;
            found = true;
        } else {
            lo = x, flo = c, have = true;
        }
    }
    if (!found) return -1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        double fm = 0.0;
        if (!state(mid, &fm)) break;
        if ((fm < 0.0) == (flo < 0.0)) lo = mid, flo = fm;
        else hi = mid;
    }
    return 10.0 * (lo + hi) / 2.0;
}

// Strain of the upper face and of the lower layer (per mille) at that depth.
inline void strains(const Strip& s, double N, double M, double* top, double* lower)
{
    const double x = depth_mm(s, N, M) / 10.0, k = curvature(s, x, N, M);
    *top = -1000.0 * k * x;
    *lower = 1000.0 * k * (s.d_u - x);
}

// Least area of the lower layer (cm²/m) with x >= x_req (mm), by bisection
// (x grows with the area).
inline double least_lower_area(Strip s, double N, double M, double x_req)
{
    double lo = 0.0, hi = 1000.0;
    for (int i = 0; i < 100; ++i) {
        s.a_u = (lo + hi) / 2.0;
        (depth_mm(s, N, M) < x_req ? lo : hi) = s.a_u;
    }
    return (lo + hi) / 2.0;
}

}  // namespace crackedsection
