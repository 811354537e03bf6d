// The cracked reinforced-concrete strip of the water-tightness tests with
// elastic steel, solved by a route of its own: a rectangle 1 m wide and h
// deep, concrete without tension on the line of the serviceability state
// (linear with E_c up to f and constant beyond, or the parabola
// f [1 - (1 - eps/eps_c2)^n] up to eps_c2 and constant beyond), two steel
// layers linear without limit (E_s), so that a layer's stress beyond f_yk
// shows. N (kN/m, tension positive) acts at mid-depth, M (kNm/m) puts the
// lower face into tension when positive.
//
// The plane eps(z) = e0 + k (z - h/2) (z in m from the upper face) is found
// by two nested bisections: every law is non-decreasing, so the internal
// axial force rises with e0 at a fixed k, and at a fixed axial force the
// internal moment rises with k (the tangent stiffness of the section is
// positive semi-definite, and the moment's rise is its Schur complement).
// The concrete resultants are integrated piece by piece between the depths
// at which the law changes, by Simpson's rule on two halves (exact for the
// linear line and the parabola of n = 2).
#pragma once

#include <algorithm>
#include <cmath>

namespace elasticstrip {

struct Strip {
    double h;                  // m
    double d_o, d_u;           // depths of the upper and the lower layer, m
    double a_o, a_u;           // areas, cm²/m
    double f;                  // concrete strength of the line, MN/m²
    double e_c = 0.0;          // > 0: linear with E_c (MN/m²) up to f
    double eps_c2 = -0.002;    // else the parabola to eps_c2 (absolute)
    double n = 2.0;
    double e_s = 200000.0;
};

// Concrete stress (MN/m², compression negative) at the strain e.
inline double concrete(const Strip& s, double e)
{
    if (!(e < 0.0)) return 0.0;
    if (s.e_c > 0.0) return -std::min(s.f, s.e_c * -e);
    if (e <= s.eps_c2) return -s.f;
    return -s.f * (1.0 - std::pow(1.0 - e / s.eps_c2, s.n));
}

// Strain at which the line reaches f (negative).
inline double plateau(const Strip& s) { return s.e_c > 0.0 ? -s.f / s.e_c : s.eps_c2; }

// Internal forces (kN/m; kNm/m about mid-depth) of the plane (e0, k).
inline void forces(const Strip& s, double e0, double k, double* n, double* m)
{
    const double mid = s.h / 2.0;
    // The faces and the depths inside at which the law changes, in order:
    // each inner depth inserted into the sorted cuts before the lower face.
    double cuts[4] = {0.0, s.h, s.h, s.h};
    int count = 2;
    if (k != 0.0) {
        for (double e : {0.0, plateau(s)}) {
            const double z = mid + (e - e0) / k;
            if (!(z > 0.0 && z < s.h)) continue;
            int at = count - 1;
            while (at > 1 && cuts[at - 1] > z) --at;
            for (int q = count; q > at; --q) cuts[q] = cuts[q - 1];
            cuts[at] = z;
            ++count;
        }
    }
    double nc = 0.0, mc = 0.0;
    for (int p = 0; p + 1 < count; ++p) {
        const int parts = 2;
        const double a = cuts[p], w = (cuts[p + 1] - a) / parts;
        for (int q = 0; q < parts; ++q) {
            const double z0 = a + q * w, z1 = z0 + w / 2.0, z2 = z0 + w;
            auto sig = [&](double z) { return concrete(s, e0 + k * (z - mid)); };
            const double s0 = sig(z0), s1 = sig(z1), s2 = sig(z2);
            nc += w / 6.0 * (s0 + 4.0 * s1 + s2);
            mc += w / 6.0 * (s0 * (z0 - mid) + 4.0 * s1 * (z1 - mid) + s2 * (z2 - mid));
        }
    }
    const double so = s.e_s * (e0 + k * (s.d_o - mid)), su = s.e_s * (e0 + k * (s.d_u - mid));
    const double fo = so * s.a_o * 1e-4, fu = su * s.a_u * 1e-4;  // MN/m
    *n = 1000.0 * (nc + fo + fu);
    *m = 1000.0 * (mc + fo * (s.d_o - mid) + fu * (s.d_u - mid));
}

struct State {
    bool found;
    double top, bottom;    // edge strains (absolute, tension positive)
    double upper, lower;   // steel stresses of the layers, MN/m²
    double x_top, x_bot;   // depth of a zone at the upper / the lower face, mm (h when all compressed, 0 for none)
};

inline State solve(const Strip& s, double N, double M)
{
    auto e0_for = [&](double k) {
        double lo = -2.0, hi = 2.0, n = 0.0, m = 0.0;
        for (int i = 0; i < 64; ++i) {
            const double mid = (lo + hi) / 2.0;
            forces(s, mid, k, &n, &m);
            (n < N ? lo : hi) = mid;
        }
        return (lo + hi) / 2.0;
    };
    auto moment = [&](double k, double* e0) {
        *e0 = e0_for(k);
        double n = 0.0, m = 0.0;
        forces(s, *e0, k, &n, &m);
        return m;
    };
    State st{};
    double lo = -3.0, hi = 3.0, e0 = 0.0;
    if (moment(lo, &e0) > M || moment(hi, &e0) < M) return st;
    for (int i = 0; i < 64; ++i) {
        const double mid = (lo + hi) / 2.0;
        (moment(mid, &e0) < M ? lo : hi) = mid;
    }
    const double k = (lo + hi) / 2.0;
    moment(k, &e0);
    double n = 0.0, m = 0.0;
    forces(s, e0, k, &n, &m);
    if (std::fabs(n - N) > 1e-6 * (1.0 + std::fabs(N)) || std::fabs(m - M) > 1e-6 * (1.0 + std::fabs(M)))
        return st;  // no plane carries (N, M): the bisection ran to a bound
    st.found = true;
    st.top = e0 - k * s.h / 2.0;
    st.bottom = e0 + k * s.h / 2.0;
    st.upper = s.e_s * (e0 + k * (s.d_o - s.h / 2.0));
    st.lower = s.e_s * (e0 + k * (s.d_u - s.h / 2.0));
    const double hmm = 1000.0 * s.h;
    if (st.top < 0.0 && st.bottom < 0.0) {
        st.x_top = st.x_bot = hmm;
    } else if (st.top < 0.0) {
        st.x_top = hmm * -st.top / (st.bottom - st.top);
    } else if (st.bottom < 0.0) {
        st.x_bot = hmm * -st.bottom / (st.top - st.bottom);
    }
    return st;
}

}  // namespace elasticstrip
