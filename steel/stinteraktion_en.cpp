// Plastic interaction of a doubly symmetric I section about its major axis
// after EN 1993-1-1 (see stinteraktion_en.h).
//
// The interaction table of DIN 18800-1 that serves DIN checks gives up to
// 1.111 M_pl (1 - n) for small webs, while EN 1993-1-1 6.2.9.1(5) allows
// M_pl (1 - n) / (1 - 0.5 a), which tends to M_pl (1 - n): an EN check takes
// the rules of its own norm.
#include "steel/stinteraktion_en.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSqrt3 = 1.732050807568877;

double q(double a, double b) { return b != 0.0 ? a / b : (a != 0.0 ? 1e6 : 0.0); }
}  // namespace

double Shear_Rho(double eta_V) { return eta_V > 0.5 ? (2.0 * eta_V - 1.0) * (2.0 * eta_V - 1.0) : 0.0; }

IWebShear Reduce_I_Web_For_Shear(double V, const double* s)
{
    IWebShear w{};
    const double f = s[4];
    w.A_w = s[1] * s[2];
    // The larger web dimension is the height (the shear reduction of the
    // modulus grows with it: the safe side for swapped values).
    const double h_w = std::max(std::fabs(s[1]), std::fabs(s[2]));
    w.eta_V = q(std::fabs(V) * kSqrt3, w.A_w * f);
    w.rho = Shear_Rho(w.eta_V);
    w.A = s[0] - w.rho * w.A_w;
    w.W_pl = std::max(0.0, s[3] - 0.25 * w.rho * w.A_w * h_w);
    return w;
}

int Calc_Plastic_Interaction_I_EN(double N, double M, double V, const double* s, double* M_red, int32_t* flag,
                                  double* U, double* pair)
{
    double u_dummy = 0.0, m_dummy = 0.0;
    int32_t f_dummy = 0;
    double& u = U ? *U : u_dummy;
    double& mr = M_red ? *M_red : m_dummy;
    int32_t& fl = flag ? *flag : f_dummy;
    if (!s) {
        u = 0.0;
        return -1;
    }
    u = -1.0;
    fl = 0;
    mr = M;
    auto stop = [&](int result, double ratio) {
        u = ratio;
        if (pair) {
            pair[0] = ratio;
            pair[1] = 1.0;
        }
        return result;
    };
    const double f = s[4];
    // Shear (6.2.6, 6.2.8): V_pl,Rd = A_w f_y / (sqrt3 gamma_M0); above half
    // of it the web yields at (1 - rho) f_y.
    const IWebShear web = Reduce_I_Web_For_Shear(V, s);
    const double eta_V = web.eta_V;
    if (eta_V > 1.0)
        return stop(2, eta_V);
    // The reduced web as a thinner web (6.2.10): area, web share and
    // W_pl,y - rho A_w² / (4 t_w) (6.2.8(5)).
    const double A_red = web.A, A_w = web.A_w, A_w_red = (1.0 - web.rho) * A_w;
    const double W_red = web.W_pl;

    const double N_pl = A_red * f, M_pl = W_red * f;
    const double eta_N = q(std::fabs(N), N_pl);
    if (eta_N > 1.0)
        return stop(1, eta_N);

    // 6.2.9.1(4): no reduction for N <= 0.25 N_pl,Rd and N <= 0.5 h_w t_w f_y.
    // Otherwise 6.2.9.1(5) with a = (A - 2 b t_f) / A <= 0.5; the flanges are
    // taken as A - A_w (for a rolled I the fillets then count to the flanges:
    // a smaller a and a smaller M_N, the safe side).
    double red = M_pl;
    if (!(eta_N <= 0.25 && std::fabs(N) <= 0.5 * A_w_red * f)) {
        const double a = std::clamp(q(A_w_red, A_red), 0.0, 0.5);
        red = std::min(M_pl, M_pl * (1.0 - eta_N) / (1.0 - 0.5 * a));
    }

    fl = std::fabs(M) > red ? 1 : 0;
    mr = M < 0.0 ? -std::fabs(red) : std::fabs(red);
    u = std::max({eta_V, eta_N, q(std::fabs(M), std::fabs(red))});
    if (u >= 1.0)
        fl = 1;
    return 0;
}
