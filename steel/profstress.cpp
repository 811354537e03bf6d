// Internal forces moved and turned between reference points and axes, the
// stresses at the stress points of the last profile, and the classification
// of its plate parts by their c/t ratios (EN 1993-1-1 Table 5.2, DIN 18800,
// EN 1999-1-1 Table 6.2).
#include "steel/profsect.h"

#include "steel/profil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

ProfilePointStresses g_stresses;

// Turns a pair (a, b) by c, s: a' = a c + b s, b' = b c - a s.
void turn(double& a, double& b, double c, double s)
{
    const double x = a * c + b * s, y = b * c - a * s;
    a = x;
    b = y;
}

// EN 1999-1-1 Table 6.2: beta_1/eps, beta_2/eps, beta_3/eps by buckling
// class (A, B), welds (without, with) and part (outstand, internal).
constexpr double kAluBeta[2][2][2][3] = {
    {{{3.0, 4.5, 6.0}, {11.0, 16.0, 22.0}},     // class A, without welds
     {{2.5, 4.0, 5.0}, {9.0, 13.0, 18.0}}},     // class A, with welds
    {{{3.5, 4.5, 5.0}, {13.0, 16.5, 18.0}},     // class B, without welds
     {{3.0, 3.5, 4.0}, {10.0, 13.5, 15.0}}},    // class B, with welds
};

}  // namespace

int Transform_Section_Forces(double, double y_a, double z_a, double omega_a, double angle, double y1, double z1,
                             double y2, double z2, double& N, double& Vy, double& Vz, double& T1, double& My,
                             double& Mz, double& T2, double& B)
{
    (void)T1;
    const double dy1 = y1 - y_a, dz1 = z1 - z_a, dy2 = y2 - y_a, dz2 = z2 - z_a;
    const double c = std::cos(angle), s = std::sin(angle);
    const double Vy0 = Vy, Vz0 = Vz, My0 = My, Mz0 = Mz;
    T2 = T2 + Vy0 * dz2 - Vz0 * dy2;
    B = B + omega_a * N - dy2 * My0 - dz2 * Mz0;
    double my = My0 - dz1 * N, mz = Mz0 + dy1 * N;
    turn(my, mz, c, s);
    My = my;
    Mz = mz;
    turn(Vy, Vz, c, s);
    return 0;
}

int Transform_Section_Forces_Back(double, double y_a, double z_a, double omega_a, double angle, double y1,
                                  double z1, double y2, double z2, double& N, double& Vy, double& Vz, double& T1,
                                  double& My, double& Mz, double& T2, double& B)
{
    (void)T1;
    const double dy1 = y1 - y_a, dz1 = z1 - z_a, dy2 = y2 - y_a, dz2 = z2 - z_a;
    const double c = std::cos(angle), s = std::sin(angle);
    turn(Vy, Vz, c, -s);
    turn(My, Mz, c, -s);
    My += dz1 * N;
    Mz -= dy1 * N;
    T2 = T2 - Vy * dz2 + Vz * dy2;
    B = B - omega_a * N + dz2 * Mz + dy2 * My;
    return 0;
}

int Reduce_Section_Forces(double& N, double& Vy, double& Vz, double& T1, double& My, double& Mz, double& T2,
                          double& B, double angle, int variant)
{
    const double c = std::cos(angle), s = std::sin(angle);
    switch (variant) {
    case 1: case 3: case 4:
        break;
    case 2:
        turn(Vy, Vz, c, s);
        turn(My, Mz, c, s);
        break;
    case 5: case 6: case 7:
        Vz = std::hypot(Vy, Vz);
        Vy = 0.0;
        T1 = std::fabs(T1);
        if (variant == 6)
            turn(My, Mz, c, s);
        if (variant == 7) {
            My = std::hypot(My, Mz);
            Mz = 0.0;
        }
        break;
    default:
        N = Vy = Vz = T1 = My = Mz = T2 = B = 0.0;
        break;
    }
    return 1;
}

const ProfilePointStresses& Get_Profile_Point_Stresses() { return g_stresses; }

int Calc_Profile_Point_Stresses(double N, double Vy, double Vz, double T1, double My, double Mz, double T2,
                                double B)
{
    ProfilePointStresses& R = g_stresses;
    const DwqbStressPoints& P = Get_DWQB_Stress_Points();
    const int n = std::min(P.n_points, DWQB_PROFILE_LINES * 33);
    R.n_points = std::max(n, 0);
    for (int i = 0; i < 3; ++i) {
        R.min[i] = R.max[i] = R.abs_max[i] = 0.0;
        R.min_point[i] = R.max_point[i] = R.abs_point[i] = 0;
    }
    if (n <= 0)
        return 0;

    const int variant = Get_Profile_Variant();
    const double c = P.cos_a, s = P.sin_a;
    if (variant == 4) {
        if (std::fabs(P.alpha) > 0.001) {
            const DwqbSectionValues& v = Get_DWQB_Model().section.values;
            const double k = v.I_y != 0.0 ? -v.I_yz / v.I_y : 0.0;
            const double my = My, vz = Vz;
            My = my * (c + k * s);
            Mz = my * (k * c - s);
            Vz = vz * (c + k * s);
            Vy = vz * (s - k * c);
        }
    } else if (variant == 2) {
        turn(My, Mz, c, s);
        turn(Vy, Vz, c, s);
    } else {
        // The angle of variant 6 is the stored principal angle.
        Reduce_Section_Forces(N, Vy, Vz, T1, My, Mz, T2, B, std::atan2(s, c), variant);
    }

    for (int p = 0; p < n; ++p) {
        const double sg = N * P.s_N[p] + My * P.s_1[p] + Mz * P.s_2[p] + B * P.s_B[p];
        const double tu = Vy * P.tau_V1[p] + Vz * P.tau_V2[p] + T1 * P.tau_T[p] + T2 * P.tau_Tw[p];
        R.sigma[p] = sg;
        R.tau[p] = tu;
        R.sigma_v[p] = std::sqrt(sg * sg + 3.0 * tu * tu);
    }
    const double* q[3] = {R.sigma, R.tau, R.sigma_v};
    for (int i = 0; i < 3; ++i) {
        R.min[i] = R.max[i] = q[i][0];
        for (int p = 1; p < n; ++p) {
            if (q[i][p] < R.min[i]) {
                R.min[i] = q[i][p];
                R.min_point[i] = p;
            } else if (q[i][p] > R.max[i]) {
                R.max[i] = q[i][p];
                R.max_point[i] = p;
            }
        }
        const bool low = std::fabs(R.min[i]) > std::fabs(R.max[i]);
        R.abs_max[i] = low ? std::fabs(R.min[i]) : std::fabs(R.max[i]);
        R.abs_point[i] = low ? R.min_point[i] : R.max_point[i];
    }
    return 0;
}

int Calc_Profile_Point_Stresses_7(double N, double Vy, double Vz, double T1, double My, double Mz, double B)
{
    return Calc_Profile_Point_Stresses(N, Vy, Vz, T1, My, Mz, 0.0, B);
}

// ---- Classification -----------------------------------------------------------------------

int Get_Profile_Part_Stresses(int part, double* c_t, double* sigma_start, double* sigma_end)
{
    const DwqbChainRows& R = Get_DWQB_Chain_Rows();
    auto put = [](double* p, double v) {
        if (p)
            *p = v;
    };
    if (part < 0 || part >= R.n || part >= DWQB_PROFILE_LINES) {
        put(c_t, 0.0);
        put(sigma_start, 0.0);
        put(sigma_end, 0.0);
        return -2;
    }
    put(c_t, std::max(1.0, R.c_t[part]));
    const ProfilePointStresses& S = g_stresses;
    auto sigma_at = [&](int p) { return p >= 0 && p < S.n_points ? 10.0 * S.sigma[p] : 0.0; };
    const double s1 = sigma_at(R.chain_points[part][0]), s2 = sigma_at(R.chain_points[part][1]);
    const double g = R.chain_cuts[part][0], h = R.chain_cuts[part][1];
    put(sigma_start, g != 0.0 ? s1 * (1.0 - g) + s2 * g : s1);
    put(sigma_end, h != 0.0 ? s2 * (1.0 - h) + s1 * h : s2);
    return R.chain_type[part];
}

int Classify_Section_Part(const PartClassInput* in, PartClassResult* out)
{
    if (!in)
        return 0;
    PartClassResult r{1.0, 1.0, 1.0, 1.0, 1.0, {0.0, 0.0, 0.0}};
    const int norm = in->norm & 0xFFFF, flags = in->flags & 0x3FFF;
    int kind = in->kind;
    if (kind == -2) {
        if (out)
            *out = r;
        return 1;
    }
    double c1 = -in->sigma_start, c2 = -in->sigma_end;
    if (in->sigma_end < in->sigma_start) {
        std::swap(c1, c2);
        if (kind == 0 || kind == 1)
            kind = 1 - kind;
    }
    // A yield strength that is not positive: the default 235 (epsilon 1 to EN 1993).
    const double f_y = in->f_y > 0.0 ? in->f_y : 235.0;
    if (c1 <= 1e-5 * f_y) {
        r.alpha = 0.0;
        r.psi = -1000.0;
        if (out)
            *out = r;
        return 1;
    }
    const double base = norm == CLASS_DIN18800 ? 240.0 : norm == CLASS_EN1993 ? 235.0 : 250.0;
    double eps = std::sqrt(base / f_y);
    if (flags & CLASS_FACTOR)
        eps *= in->factor;
    if (in->E > 0.0)
        eps *= std::sqrt(in->E / (norm == CLASS_EN1999 ? 70000.0 : 210000.0));
    double eps_c = eps;
    const bool reference = norm == CLASS_DIN18800 || (norm == CLASS_EN1993 && (flags & CLASS_REFERENCE_STRESS));
    if (reference && in->reference_stress > c1)
        eps_c = eps * std::sqrt(in->reference_stress / c1);
    const double psi = std::max(-1.0, c2 / c1);
    double alpha = (psi < 0.0 && !(flags & CLASS_ALPHA_ONE)) ? 1.0 / (1.0 - psi) : 1.0;

    double ks = 1.0;
    double* L = r.limit;
    if (kind == 2) {
        if (psi > 0.0) {
            ks = 8.2 / (1.05 + psi);
            if (norm == CLASS_DIN18800) {
                L[0] = 32.0 * eps;
                L[1] = 37.0 * eps;
                L[2] = 27.1367 * eps_c * std::sqrt(ks) * (1.0 - 0.278 * psi - 0.025 * psi * psi);
            } else {
                L[0] = 396.0 * eps / 12.0;
                L[1] = 456.0 * eps / 12.0;
                L[2] = 42.0 * eps_c / (0.67 + 0.33 * psi);
            }
        } else {
            ks = 7.81 - 6.29 * psi + 9.78 * psi * psi;
            if (norm == CLASS_DIN18800) {
                L[0] = 32.0 * eps / alpha;
                L[1] = 37.0 * eps / alpha;
                L[2] = 27.1367 * eps_c * std::sqrt(ks);
            } else {
                if (alpha > 0.5) {
                    L[0] = 396.0 * eps / (13.0 * alpha - 1.0);
                    L[1] = 456.0 * eps / (13.0 * alpha - 1.0);
                } else {
                    alpha = 0.5;
                    L[0] = 72.0 * eps;
                    L[1] = 83.0 * eps;
                }
                L[2] = 42.0 * eps_c / (0.67 + 0.33 * psi);
            }
        }
    } else if (kind == 0 || kind == 1) {
        double f1 = 1.0;   // divisor of the class 1 and 2 limits (EN 1993)
        if (kind == 0) {
            ks = 0.57 - 0.21 * psi + 0.07 * psi * psi;
            f1 = alpha;
        } else if (psi >= 0.0) {
            ks = 0.578 / (psi + 0.34);
        } else {
            ks = 1.7 - 5.0 * psi + 17.1 * psi * psi;
            f1 = alpha * std::sqrt(alpha);
        }
        if (norm == CLASS_DIN18800) {
            L[0] = 9.0 * eps;
            L[1] = 11.0 * eps;
            L[2] = 19.6876 * eps_c * std::sqrt(ks);
        } else {
            L[0] = 9.0 * eps / f1;
            L[1] = 10.0 * eps / f1;
            L[2] = 21.0 * eps_c * std::sqrt(ks);
        }
    } else if (kind == -1) {
        ks = 1.0;
        L[0] = 50.0 * eps * eps;
        L[1] = 70.0 * eps * eps;
        L[2] = norm == CLASS_DIN18800 ? eps_c * eps_c * (90.0 - 10.0 * (1.0 + psi)) : 90.0 * eps_c * eps_c;
    }
    if (norm == CLASS_EN1999) {
        const int b = (flags & CLASS_ALU_B) ? 1 : 0, w = (flags & CLASS_ALU_WELDED) ? 1 : 0;
        const int internal = (kind == 2 || kind == -1) ? 1 : 0;
        const double* beta = kAluBeta[b][w][internal];
        const double eta = kind == 0 ? 1.0 : 0.7 + 0.3 * psi;
        for (int i = 0; i < 3; ++i)
            L[i] = kind == -1 ? (beta[i] * eps_c) * (beta[i] * eps_c) / 9.0 : beta[i] * eps_c / eta;
    }
    r.eps = eps;
    r.eps_c = eps_c;
    r.alpha = alpha;
    r.psi = psi;
    r.k_sigma = ks;
    if (out)
        *out = r;
    return 1;
}

int Get_Profile_Tube(double* D, double* t)
{
    const ProfileSectionRequest& q = Get_Last_Profile_Request();
    const bool tube = Get_DWQB_Chain_Rows().n > 0 &&
                      (q.kind == 7 || (q.kind == 0 && q.named >= 1 && Get_Profile_Shape_Type(q.name) == 7));
    // Parametric tube and the profile file: outer diameter in slot 0, wall
    // thickness in slot 2.
    const double d = q.values[0], w = q.values[2];
    if (!tube || !(d > 0.0) || !(w > 0.0) || 2.0 * w > d)
        return 0;
    if (D)
        *D = d;
    if (t)
        *t = w;
    return 1;
}

int Classify_Section(const SectionClassRequest* req, double* res)
{
    if (res)
        std::fill(res, res + 15, 0.0);
    if (!req || !res)
        return 0;
    PartClassInput in{};
    in.norm = req->norm;
    in.flags = req->flags;
    in.f_y = req->f_y;
    in.E = req->E;
    in.reference_stress = req->reference_stress;
    in.factor = req->factor;
    double D = 0.0, t = 0.0;
    if (!req->state && Get_Profile_Tube(&D, &t)) {
        // A circular hollow section is one tube wall, whatever chords model
        // it: d/t against the tube limits (EN 1993-1-1 Table 5.2 sheet 3,
        // DIN 18800-1, EN 1999-1-1 Table 6.2), under its largest compression
        // and, for DIN 18800, psi from the opposite fibre.
        const ProfilePointStresses& S = g_stresses;
        if (S.n_points <= 0)
            return 1;
        in.kind = -1;
        in.sigma_start = 10.0 * S.min[0];
        in.sigma_end = 10.0 * S.max[0];
        PartClassResult r;
        Classify_Section_Part(&in, &r);
        for (int i = 0; i < 3; ++i) {
            if (!(r.limit[i] > 0.0))
                continue;
            res[3 + i] = res[6 + i] = D / t / r.limit[i];
            res[12 + i] = i < 2 ? r.eps : r.eps_c;
        }
        if ((req->flags & CLASS_REFERENCE_STRESS) && r.eps_c > 0.0 && res[5] * r.eps / r.eps_c > 1.0)
            res[11] = res[5] * res[5];
        return 1;
    }
    const DwqbChainRows& rows = req->state ? *req->state : Get_DWQB_Chain_Rows();
    const int n = std::min(Get_DWQB_Chain_Rows().n, DWQB_PROFILE_LINES);
    for (int j = 0; j < n; ++j) {
        in.kind = Get_Profile_Part_Stresses(j, nullptr, &in.sigma_start, &in.sigma_end);
        if (in.kind == -2)
            continue;
        PartClassResult r;
        Classify_Section_Part(&in, &r);
        const double e = j < rows.n ? std::max(0.0, rows.c_t[j]) : 0.0;
        const int group = (in.kind == 0 || in.kind == 1) ? 0 : 3;
        for (int i = 0; i < 3; ++i) {
            if (!(r.limit[i] > 0.0))
                continue;
            const double ratio = e / r.limit[i];
            if (ratio > res[group + i]) {
                res[group + i] = ratio;
                if (ratio > res[6 + i]) {
                    res[6 + i] = ratio;
                    res[12 + i] = i < 2 ? r.eps : r.eps_c;
                }
            }
        }
        if ((req->flags & CLASS_REFERENCE_STRESS) && r.eps_c > 0.0) {
            const double g3 = res[group + 2];
            if (g3 * r.eps / r.eps_c > 1.0)
                res[11] = std::max(res[11], g3 * g3);
        }
    }
    return 1;
}
