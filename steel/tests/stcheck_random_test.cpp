// Seeded random comparison of the section check with a reference written
// here from the clauses, not from the section engine: section values of the
// plates (a rolled I with its root fillets), elastic stresses with tau = V S
// / (I t) (EN 1993-1-1 6.2.6(4), for rolled I with A_f / A_w >= 0.6 also
// V / A_w of 6.2.6(5)), the yield criterion (EN 1993-1-1 6.2.1(5), EN
// 1999-1-1 6.2.1(5) with sigma_z = 0), the class-3 limits of EN 1993-1-1
// Table 5.2 with the raise of 5.5.2(9) and of EN 1999-1-1 6.1.4 / Table
// 6.2, shear buckling of slender webs (EN 1993-1-5 5, EN 1999-1-1 6.7.4.2)
// and the interaction of bending and shear of EN 1993-1-5 7.1 with the
// plastic moment reduced for N (EN 1993-1-1 6.2.9.1); welded I sections
// also with the plastic interaction of the I (6.2.8, 6.2.9.1) where Table
// 5.2 with alpha of the plastic neutral axis gives class 1 or 2. A class-4
// part is not verified: its c/t over the class-3 limit counts as the
// utilisation.
// The check fails where the program's U lies more than 0.5 % below the
// reference, and where the reference finds a part more than 0.5 % beyond
// its class-3 limit while the program accepts the section as class 1 to 3
// (a missed class 4 fails on its own, whatever the U); a section the
// program refuses as class 4 where the reference finds class 3 is counted
// and printed, not failed (conservative).
// Beside the random spread, every family with a part that can reach a
// class limit draws sections whose governing part lies within 5 % of that
// limit, row by row of Table 5.2 and Table 6.2: webs and outstands with
// psi below -1 among them; V takes both signs. Steel sections take
// gamma_M0 = gamma_M1 from 1.0 to 1.1 (the design strength f_y / gamma_M0
// is the reference stress of 5.5.2(9) and the strength of the plastic
// interaction), aluminium ones gamma_M1 = 1.1; aluminium I sections are
// bent about either axis (about the weak axis the flange outstands carry
// their largest compression at the toe or at the root).
#include "steel/tests/stcheck_fixture.h"

#include <random>
#include <string>
#include <vector>

namespace {

using namespace stchecktest;

const QuerschnittFlags kAlu{2, 0};

enum Family { WELDED_I, PLASTIC_I, ROLLED_I, BOX, CHS, ANGLE, ALU_I, ALU_CHS, ALU_I_Z, FAMILIES };
const char* const kFamilyName[FAMILIES] = {"welded I",    "welded I pl.", "rolled I",      "box",   "CHS",
                                           "angle",       "aluminium I",  "aluminium CHS", "alu. I, M_z"};

struct Steel {
    int32_t grade;
    double f, f2;   // kN/cm² for t <= 40 mm and 40 < t <= 80 mm (EN 1993-1-1 Table 3.1)
    double at(double t_max) const { return t_max > 4.0 ? f2 : f; }
};
const Steel kSteels[4] = {{5, 23.5, 21.5}, {6, 27.5, 25.5}, {7, 35.5, 33.5}, {12, 46.0, 43.0}};

struct Alu {
    int32_t grade;
    double f_o, f_u, t_max;   // kN/cm², cm
    bool class_b;             // buckling class B (EN 1999-1-1 Table 3.2)
};
// 6082 T6 (t <= 6 mm), 7020 T6 (t <= 12.5 mm), 5083 H12 (t <= 40 mm).
const Alu kAlus[3] = {{42, 26.0, 31.0, 0.6, false}, {45, 28.0, 35.0, 1.25, false}, {32, 25.0, 30.5, 4.0, true}};

struct Sample {
    Family fam;
    int32_t grade;
    double d[4];            // dimensions of the description (cm)
    char name[16];          // rolled profile
    double r;               // its root radius
    double A, Wpl, f;       // values of the interaction of the welded I (cm², cm³, kN/cm²)
    double N, V, M, gamma;  // kN, kNm (ALU_I_Z: M about the weak axis, V 0)
    double U;               // reference utilisation
    bool class4;            // the reference finds a part beyond class 3
    double r3;              // its largest c/t over the class-3 limit
    int row;                // the class limit a section was drawn at (-1: the spread)
};

double sig_v(double s, double t) { return std::sqrt(s * s + 3.0 * t * t); }

// ---- Classification -------------------------------------------------------------------------
//
// A part with the normal stresses s1, s2 at the ends of its clear width c
// (tension positive). outstand: free edge at end 2. Returns c/t over the
// class-3 limit, 0 for a part without compression.

// EN 1993-1-1 Table 5.2 with eps raised by 5.5.2(9), k_sigma of the
// outstands by EN 1993-1-5 Table 4.2.
double class3_en1993(double ct, double s1, double s2, bool outstand, double f_y, double f_d)
{
    const double c_root = -s1, c_free = -s2;
    const double c1 = std::max(c_root, c_free);
    if (!(c1 > 1e-5 * f_y))
        return 0.0;
    const double eps = std::sqrt(23.5 / f_y);
    const double eps_c = f_d > c1 ? eps * std::sqrt(f_d / c1) : eps;
    if (!outstand) {
        const double psi = std::min(c_root, c_free) / c1;
        const double limit = psi > -1.0 ? 42.0 * eps_c / (0.67 + 0.33 * psi) : 62.0 * eps_c * (1.0 - psi) * std::sqrt(-psi);
        return ct / limit;
    }
    double k;
    if (c_free >= c_root) {   // the larger compression at the free edge: 1 >= psi >= -3
        const double psi = std::max(-3.0, c_root / c1);
        k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
    } else {                  // at the supported edge: 1 >= psi >= -1
        const double psi = std::max(-1.0, c_free / c1);
        k = psi >= 0.0 ? 0.578 / (psi + 0.34) : 1.7 - 5.0 * psi + 17.1 * psi * psi;
    }
    return ct / (21.0 * eps_c * std::sqrt(k));
}

// EN 1999-1-1 6.1.4.3 and Table 6.2: beta = eta c / t against beta_3 eps.
double class3_en1999(double ct, double s1, double s2, bool outstand, bool welded, const Alu& a)
{
    const double c_root = -s1, c_free = -s2;
    const double c1 = std::max(c_root, c_free);
    if (!(c1 > 1e-5 * a.f_o))
        return 0.0;
    const double eps = std::sqrt(25.0 / a.f_o);
    double eta = 1.0;
    const bool gradient = !outstand || c_root > c_free;   // outstands: peak compression at the root
    if (gradient) {
        const double psi = std::min(c_root, c_free) / c1;
        eta = psi >= -1.0 ? 0.7 + 0.3 * psi : 0.8 / (1.0 - psi);
    }
    // beta_3 / eps: buckling class A / B, without / with welds.
    const double beta3 = outstand ? (a.class_b ? (welded ? 4.0 : 5.0) : (welded ? 5.0 : 6.0))
                                  : (a.class_b ? (welded ? 15.0 : 18.0) : (welded ? 18.0 : 22.0));
    return eta * ct / (beta3 * eps);
}

// ---- Doubly symmetric I and box ------------------------------------------------------------
//
// Flanges b x t_f, n_w webs h_w x t_w (h_w = h - 2 t_f); V along the webs, M
// about the strong axis (compression at the top for M > 0); web c/t with
// the clear depth (less 2 r for a rolled I), flange outstands (b - t_w - 2
// r) / 2 or, for a box, the internal flange b - 2 t_w.
struct Plates {
    double h, b, tw, tf, r;   // r: root radius of a rolled I
    int n_w;                  // 1 I, 2 box
    double hw() const { return h - 2.0 * tf; }
    double a() const { return (h - tf) / 2.0; }
    double fillets() const { return n_w == 1 ? (4.0 - kPi) * r * r : 0.0; }   // four fillets
    // Centroid of one fillet from the flange's inner face.
    double fillet_e() const { return r * (10.0 - 3.0 * kPi) / (12.0 - 3.0 * kPi); }
    double A() const { return 2.0 * b * tf + n_w * tw * hw() + fillets(); }
    double I() const
    {
        const double z_f = hw() / 2.0 - fillet_e();
        return 2.0 * (b * tf * tf * tf / 12.0 + b * tf * a() * a()) + n_w * tw * hw() * hw() * hw() / 12.0 +
               fillets() * z_f * z_f;
    }
    double Wpl() const { return b * tf * (h - tf) + n_w * tw * hw() * hw() / 4.0 + fillets() * (hw() / 2.0 - fillet_e()); }
    // First moment of the part beyond the level z (|z| <= h_w / 2).
    double S(double z) const
    {
        const double y = std::fabs(z);
        double s = b * tf * a() + n_w * tw * (hw() * hw() / 4.0 - y * y) / 2.0;
        if (y < hw() / 2.0 - r)
            s += fillets() / 2.0 * (hw() / 2.0 - fillet_e());
        return s;
    }
};

struct Verdict {
    double U = 0.0;
    bool class4 = false;
    double r3 = 0.0;                 // largest c/t over the class-3 limit
    double U_shear_buckling = 0.0;   // EN 1993-1-5 5 and 7.1 alone
};

Verdict reference_plates(const Plates& p, bool rolled, double N, double V, double M, double f, double gamma,
                         bool alu, const Alu* al)
{
    Verdict v;
    const double fd = f / gamma, A = p.A(), I = p.I(), Mc = 100.0 * M;   // kNcm
    auto sigma = [&](double z) { return N / A + Mc * z / I; };          // z down
    // Elastic: the yield criterion at the outer faces, along the clear web
    // and at the flange's face beside the web.
    double s_max = std::max(std::fabs(sigma(-p.h / 2.0)), std::fabs(sigma(p.h / 2.0)));
    const double tw_all = p.n_w * p.tw;
    const bool w65 = rolled && p.b * p.tf / (p.hw() * p.tw) >= 0.6;
    for (int k = 0; k <= 40; ++k) {
        const double z = -p.hw() / 2.0 + p.hw() * k / 40.0;
        double tau = std::fabs(V) * p.S(z) / (I * tw_all);
        if (w65)
            tau = std::min(tau, std::fabs(V) / (p.hw() * p.tw));   // EN 1993-1-1 6.2.6(5)
        s_max = std::max(s_max, sig_v(sigma(z), tau));
    }
    const double out = p.n_w == 1 ? (p.b - p.tw) / 2.0 : (p.b - 2.0 * p.tw) / 2.0;
    const double tau_f = V * out * p.a() / I;
    s_max = std::max({s_max, sig_v(sigma(-p.h / 2.0), tau_f), sig_v(sigma(p.h / 2.0), tau_f)});
    v.U = s_max / fd;
    // Class 3.
    double r3 = 0.0;
    const double c_web = p.hw() - 2.0 * p.r, c_fl = p.n_w == 1 ? (p.b - p.tw - 2.0 * p.r) / 2.0 : p.b - 2.0 * p.tw;
    const double sw1 = sigma(-c_web / 2.0), sw2 = sigma(c_web / 2.0);
    for (int side = -1; side <= 1; side += 2) {
        const double sf = sigma(side * p.a());
        if (alu) {
            r3 = std::max(r3, class3_en1999(c_fl / p.tf, sf, sf, p.n_w == 1, !rolled, *al));
        } else {
            r3 = std::max(r3, class3_en1993(c_fl / p.tf, sf, sf, p.n_w == 1, f, fd));
        }
    }
    r3 = std::max(r3, alu ? class3_en1999(c_web / p.tw, sw1, sw2, false, !rolled, *al)
                          : class3_en1993(c_web / p.tw, sw1, sw2, false, f, fd));
    v.r3 = r3;
    if (r3 > 1.0) {
        v.class4 = true;
        v.U = std::max(v.U, r3);
    }
    // Shear buckling of the webs (either sign of V).
    const double U_before = v.U;
    const double Va = std::fabs(V);
    v.U = 0.0;
    if (Va > 0.0) {
        const double ht = p.hw() / p.tw;
        if (alu) {
            const double eps = std::sqrt(25.0 / al->f_o), eta = std::min(1.2, 0.7 + 0.35 * al->f_u / al->f_o);
            if (ht > 39.0 * eps) {
                const double lam = 0.35 * ht * std::sqrt(al->f_o / 7000.0);
                const double rho = lam < 0.83 / eta ? eta : 0.83 / lam;
                v.U = std::max(v.U, Va / (p.n_w * rho * p.tw * p.hw() * al->f_o / (std::sqrt(3.0) * gamma)));
            }
        } else {
            const double eps = std::sqrt(23.5 / f), eta = f > 46.0 ? 1.0 : 1.2;
            if (ht > 72.0 * eps / eta) {
                const double lam = ht / (86.4 * eps);
                const double chi = lam < 0.83 / eta ? eta : 0.83 / lam;
                const double V_bw = p.n_w * chi * f * p.hw() * p.tw / (std::sqrt(3.0) * gamma);
                const double eta3 = Va / V_bw;
                v.U = std::max(v.U, eta3);
                // EN 1993-1-5 7.1 with M_pl,Rd of the plates reduced for N.
                if (eta3 > 0.5 && Mc != 0.0) {
                    const double n = std::fabs(N), fy = fd;
                    double M_pl = 0.0;
                    if (n <= fy * tw_all * p.hw()) {
                        const double e = n / (2.0 * fy * tw_all);
                        M_pl = fy * (p.Wpl() - tw_all * e * e);
                    } else {
                        const double e = std::min(p.h / 2.0, p.hw() / 2.0 + (n - fy * tw_all * p.hw()) / (2.0 * fy * p.b));
                        M_pl = fy * (p.Wpl() - tw_all * p.hw() * p.hw() / 4.0 - p.b * (e * e - p.hw() * p.hw() / 4.0));
                    }
                    const double A_f = p.b * p.tf;
                    const double M_f = std::max(0.0, fy * A_f * (p.h - p.tf) * (1.0 - n / (2.0 * A_f * fy)));
                    if (M_pl > 0.0) {
                        const double eta1 = std::fabs(Mc) / M_pl, r_f = std::min(1.0, M_f / M_pl);
                        if (eta1 >= r_f)
                            v.U = std::max(v.U, eta1 + (1.0 - r_f) * (2.0 * eta3 - 1.0) * (2.0 * eta3 - 1.0));
                    }
                }
            }
        }
    }
    v.U_shear_buckling = v.U;
    v.U = std::max(U_before, v.U);
    return v;
}

// Welded I with the plastic interaction of the I (EN 1993-1-1 6.2.8,
// 6.2.9.1): class 1 or 2 by Table 5.2 with alpha of the plastic neutral axis
// (the web's compressed share of c; a flange the axis cuts is compressed),
// the class-2 limits 456 eps / (13 alpha - 1), 41.5 eps / alpha and 10 eps;
// then U = max(V / V_pl,Rd, N / N_pl,Rd, M / M_N,V,Rd) with A_v = 1.2 h_w
// t_w (EN 1993-1-5 5.1), rho = (2 V / V_pl,Rd - 1)² on the web above V_pl,Rd
// / 2, M_N,Rd = M_pl,Rd (1 - n) / (1 - 0.5 a) beyond the limits of
// 6.2.9.1(4); otherwise the elastic reference. Shear buckling as there.
// The resistances take the design strength f_d = f_y / gamma_M0, and so
// does the plastic stress block that carries N (its axis gives alpha); the
// class-2 limits keep eps = sqrt(235 / f_y).
Verdict reference_plastic_i(const Plates& p, double N, double V, double M, double f_y, double gamma)
{
    Verdict el = reference_plates(p, false, N, V, M, f_y, gamma, false, nullptr);
    const double f = f_y / gamma;
    const double eps = std::sqrt(23.5 / f_y), A = p.A(), A_c = 0.5 * (A - N / f);
    bool class2 = (p.b - p.tw) / 2.0 / p.tf <= 10.0 * eps || !(A_c > 0.0);
    const double alpha = std::clamp((A_c - p.b * p.tf) / (p.tw * p.hw()), 0.0, 1.0);
    if (alpha > 0.0) {
        const double limit = alpha > 0.5 ? 456.0 * eps / (13.0 * alpha - 1.0) : 41.5 * eps / alpha;
        class2 = class2 && p.hw() / p.tw <= limit;
    }
    if (!class2)
        return el;
    const double A_w = p.hw() * p.tw, eta_V = std::fabs(V) * std::sqrt(3.0) / (1.2 * A_w * f);
    Verdict v;
    if (eta_V > 1.0) {
        v.U = std::max(eta_V, el.U_shear_buckling);
        return v;
    }
    const double rho = eta_V > 0.5 ? (2.0 * eta_V - 1.0) * (2.0 * eta_V - 1.0) : 0.0;
    const double A_red = A - rho * A_w, W_red = p.Wpl() - rho * A_w * p.hw() / 4.0;
    const double N_pl = A_red * f, M_pl = W_red * f, n = std::fabs(N) / N_pl;
    double M_N = M_pl;
    if (!(n <= 0.25 && std::fabs(N) <= 0.5 * (1.0 - rho) * A_w * f)) {
        const double a = std::min(0.5, (A_red - 2.0 * p.b * p.tf) / A_red);
        M_N = std::min(M_pl, M_pl * (1.0 - n) / (1.0 - 0.5 * a));
    }
    v.U = std::max({eta_V, n, 100.0 * std::fabs(M) / M_N, el.U_shear_buckling});
    return v;
}

// ---- Aluminium I about the weak axis ------------------------------------------------------
//
// Welded I of plates under N and M_z (V 0): sigma = N / A + M_z y / I_z
// with I_z = 2 t_f b³ / 12 + h_w t_w³ / 12; the yield criterion at the
// flange tips (EN 1999-1-1 6.2.1(5)); the four outstands c = (b - t_w) / 2
// from the web's face (y = t_w / 2) to the toe, their eta of 6.1.4.3 by
// where their compression peaks; the web (internal) under N / A.
Verdict reference_alu_i_weak(const Plates& p, double N, double Mz, const Alu& al, double gamma)
{
    Verdict v;
    const double fd = al.f_o / gamma, A = p.A(), Mc = 100.0 * Mz;
    const double Iz = 2.0 * p.tf * p.b * p.b * p.b / 12.0 + p.hw() * p.tw * p.tw * p.tw / 12.0;
    auto sigma = [&](double y) { return N / A + Mc * y / Iz; };
    v.U = std::max(std::fabs(sigma(p.b / 2.0)), std::fabs(sigma(-p.b / 2.0))) / fd;
    double r3 = class3_en1999(p.hw() / p.tw, N / A, N / A, false, true, al);
    for (int side = -1; side <= 1; side += 2)
        r3 = std::max(r3, class3_en1999((p.b - p.tw) / 2.0 / p.tf, sigma(side * p.tw / 2.0), sigma(side * p.b / 2.0),
                                        true, true, al));
    v.r3 = r3;
    if (r3 > 1.0) {
        v.class4 = true;
        v.U = std::max(v.U, r3);
    }
    return v;
}

// ---- Circular hollow section --------------------------------------------------------------
//
// Ring of outer diameter D: sigma at the outer fibre, tau = 2 V / A sin theta
// of the thin ring; class 3 by d / t <= 90 eps² (EN 1993-1-1) or 3 sqrt(D /
// t) <= beta_3 eps with the internal-part beta (EN 1999-1-1 6.1.4.3(4),
// without welds).
Verdict reference_tube(double D, double t, double N, double V, double M, double f, double gamma, const Alu* al)
{
    Verdict v;
    const double fd = f / gamma, d = D - 2.0 * t;
    const double A = kPi * (D * D - d * d) / 4.0, I = kPi * (std::pow(D, 4) - std::pow(d, 4)) / 64.0;
    const double Mc = 100.0 * std::fabs(M);
    double s_max = 0.0, c_max = 0.0;
    for (int k = 0; k <= 64; ++k) {
        const double th = kPi * k / 64.0;
        const double s = N / A + Mc * (D / 2.0) * std::cos(th) / I;
        s_max = std::max(s_max, sig_v(s, 2.0 * V / A * std::sin(th)));
        c_max = std::max(c_max, -s);
    }
    v.U = s_max / fd;
    double r3 = 0.0;
    if (c_max > 1e-5 * f) {
        if (al) {
            const double eps = std::sqrt(25.0 / al->f_o), beta3 = al->class_b ? 18.0 : 22.0;
            r3 = 3.0 * std::sqrt(D / t) / (beta3 * eps);
        } else {
            const double eps = std::sqrt(23.5 / f), eps_c2 = eps * eps * (fd > c_max ? fd / c_max : 1.0);
            r3 = D / t / (90.0 * eps_c2);
        }
    }
    v.r3 = r3;
    if (r3 > 1.0) {
        v.class4 = true;
        v.U = std::max(v.U, r3);
    }
    return v;
}

// ---- Angle ----------------------------------------------------------------------------------
//
// Legs h x t (upright) and b x t (lying, at the bottom), in the plane of
// the upright leg held (bending about the horizontal axis through the
// centroid, sigma = N / A - M z / I_y with z upwards from the centroid,
// compression at the top for M > 0; tau = V S / (I_y t)). Class 3 of the
// legs as outstands (c = h - t and b - t) and, in compression, h / t <= 15
// eps and (b + h) / (2 t) <= 11.5 eps (Table 5.2, sheet 3).
Verdict reference_angle(double h, double b, double t, double N, double V, double M, double f, double gamma)
{
    Verdict v;
    const double fd = f / gamma;
    const double A = (h + b - t) * t;
    const double zc = (t * h * h / 2.0 + (b - t) * t * t / 2.0) / A;   // from the bottom face
    const double I = t * h * h * h / 3.0 + (b - t) * t * t * t / 3.0 - A * zc * zc;
    const double Mc = 100.0 * M;
    auto sigma = [&](double z) { return N / A - Mc * (z - zc) / I; };
    double s_max = std::max(std::fabs(sigma(0.0)), std::fabs(sigma(h)));
    for (int k = 0; k <= 40; ++k) {
        const double z = t + (h - t) * k / 40.0;
        const double S = t * (h - z) * ((h + z) / 2.0 - zc);
        s_max = std::max(s_max, sig_v(sigma(z), V * S / (I * t)));
    }
    const double S_leg = (b - t) * t * (zc - t / 2.0);
    s_max = std::max({s_max, sig_v(sigma(0.0), V * std::fabs(S_leg) / (I * t)), sig_v(sigma(t), V * std::fabs(S_leg) / (I * t))});
    v.U = s_max / fd;
    double r3 = std::max(class3_en1993((h - t) / t, sigma(t), sigma(h), true, f, fd),
                         class3_en1993((b - t) / t, sigma(t / 2.0), sigma(t / 2.0), true, f, fd));
    double c_max = 0.0;
    for (const double z : {0.0, h})
        c_max = std::max(c_max, -sigma(z));
    if (N < 0.0 && c_max > 1e-5 * f) {
        const double eps = std::sqrt(23.5 / f), eps_c = fd > c_max ? eps * std::sqrt(fd / c_max) : eps;
        r3 = std::max({r3, h / t / (15.0 * eps_c), (b + h) / (2.0 * t) / (11.5 * eps_c)});
    }
    v.r3 = r3;
    if (r3 > 1.0) {
        v.class4 = true;
        v.U = std::max(v.U, r3);
    }
    return v;
}

// ---- Samples --------------------------------------------------------------------------------

double uni(std::mt19937& g, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }
double rnd(double x, double step) { return std::round(x / step) * step; }
bool is_alu(Family f) { return f == ALU_I || f == ALU_CHS || f == ALU_I_Z; }
// gamma_M0 = gamma_M1 of a steel section, from a generator of its own (the
// sections stay those of the other draws), 1.0 to 1.1 by 0.01.
double steel_gamma(std::mt19937& g) { return rnd(uni(g, 1.0, 1.1), 0.01); }

// Forces by fractions of the plastic capacities: N = n A f, M = m W f, V = v
// A_v f / sqrt3 (v 0 to 0.7) with the sign given, rounded to 0.01.
void forces(std::mt19937& g, double A, double W, double A_v, double f, Sample& s, double sign)
{
    s.N = rnd(uni(g, -0.6, 0.6) * A * f, 0.01);
    s.M = rnd(uni(g, -1.0, 1.0) * W * f / 100.0, 0.01);
    s.V = rnd(sign * uni(g, 0.0, 0.7) * A_v * f / std::sqrt(3.0), 0.01);
}

std::vector<Sample> samples(int per_family, std::string& profil)
{
    std::mt19937 g(19720411u), g_gamma(20240627u);
    std::vector<Sample> out;
    for (int fam = 0; fam < FAMILIES; ++fam) {
        for (int i = 0; i < per_family; ++i) {
            Sample s{};
            s.row = -1;
            s.fam = Family(fam);
            s.gamma = is_alu(s.fam) ? 1.1 : steel_gamma(g_gamma);
            const Steel& st = kSteels[i % 4];
            const Alu& al = kAlus[i % 3];
            s.grade = st.grade;
            if (fam == ROLLED_I) {
                // Proportions of the rolled ranges (IPE, HE, HL): h 10 to 100
                // cm, b 0.3 h to h (at most 45 cm), h / t_w 20 to 60, t_f 1.3
                // to 2.2 t_w, r 1 to 2.5 t_w.
                const double h = rnd(uni(g, 10.0, 100.0), 0.1);
                const double b = rnd(std::min(45.0, uni(g, 0.3, 1.0) * h), 0.1);
                const double tw = rnd(std::max(0.4, h / uni(g, 20.0, 60.0)), 0.01);
                const double tf = rnd(std::min(8.0, uni(g, 1.3, 2.2) * tw), 0.01);
                const double r = rnd(uni(g, 1.0, 2.5) * tw, 0.01);
                const Plates p{h, b, tw, tf, r, 1};
                const double f = st.at(tf);
                s.d[0] = p.h;
                s.d[1] = p.b;
                s.d[2] = p.tw;
                s.d[3] = p.tf;
                s.r = r;
                forces(g, p.A(), p.I() / (p.h / 2.0), p.hw() * p.tw, f, s, i % 2 ? -1.0 : 1.0);
                const Verdict v = reference_plates(p, true, s.N, s.V, s.M, f, s.gamma, false, nullptr);
                s.U = v.U;
                s.class4 = v.class4;
                s.r3 = v.r3;
                std::snprintf(s.name, sizeof s.name, "IR%04d", i);
                const double Iz = 2.0 * p.tf * p.b * p.b * p.b / 12.0 + p.hw() * p.tw * p.tw * p.tw / 12.0;
                profil += profil_record(s.name, {{0, float(p.h)}, {1, float(p.b)}, {2, float(p.tw)}, {3, float(p.tf)},
                                                 {4, float(p.A())}, {6, float(p.h / 2.0)}, {7, float(p.b / 2.0)},
                                                 {13, float(p.I())}, {14, float(-p.I() / (p.h / 2.0))},
                                                 {15, float(p.I() / (p.h / 2.0))}, {17, float(p.Wpl())},
                                                 {18, float(Iz)}, {19, float(-Iz / (p.b / 2.0))},
                                                 {20, float(Iz / (p.b / 2.0))}, {22, float(p.tf * p.b * p.b / 2.0)},
                                                 {25, float(p.r)}});
            } else if (fam == WELDED_I || fam == PLASTIC_I || fam == BOX) {
                const double h = rnd(uni(g, 15.0, fam == BOX ? 120.0 : 180.0), 0.1);
                const double b = rnd(uni(g, 0.2, fam == BOX ? 1.2 : 0.7) * h, 0.1);
                double tf = rnd(uni(g, 0.5, 4.0), 0.01);
                double tw = rnd(uni(g, 0.4, std::min(tf, 2.5)), 0.01);
                tf = std::min(tf, h / 6.0);
                tw = std::min(tw, b / 4.0);
                const Plates p{h, std::max(b, tw + 1.0), tw, tf, 0.0, fam == BOX ? 2 : 1};
                s.d[0] = p.h;
                s.d[1] = p.b;
                s.d[2] = p.tw;
                s.d[3] = p.tf;
                forces(g, p.A(), p.I() / (p.h / 2.0), p.n_w * p.hw() * p.tw, st.f, s, i % 2 ? -1.0 : 1.0);
                const Verdict v = fam == PLASTIC_I ? reference_plastic_i(p, s.N, s.V, s.M, st.f, s.gamma)
                                                   : reference_plates(p, false, s.N, s.V, s.M, st.f, s.gamma, false, nullptr);
                s.U = v.U;
                s.class4 = v.class4;
                s.r3 = v.r3;
                if (fam == PLASTIC_I) {
                    s.A = p.A();
                    s.Wpl = p.Wpl();
                    s.f = st.f;
                }
            } else if (fam == CHS || fam == ALU_CHS) {
                const bool alu = fam == ALU_CHS;
                const double D = rnd(uni(g, alu ? 4.0 : 10.0, alu ? 40.0 : 120.0), 0.01);
                const double t = rnd(std::min(uni(g, D / 150.0, D / 8.0), alu ? al.t_max : 4.0), 0.01);
                s.d[0] = D;
                s.d[2] = t;
                const double A = kPi * (D - t) * t;
                const double f = alu ? al.f_o : st.f;
                forces(g, A, kPi * (D - t) * (D - t) * t / 4.0, A / 2.0, f, s, i % 2 ? -1.0 : 1.0);
                if (alu)
                    s.grade = al.grade;
                const Verdict v = reference_tube(D, t, s.N, s.V, s.M, f, s.gamma, alu ? &al : nullptr);
                s.U = v.U;
                s.class4 = v.class4;
                s.r3 = v.r3;
            } else if (fam == ANGLE) {
                const double h = rnd(uni(g, 4.0, 25.0), 0.1), b = rnd(uni(g, 0.5, 1.0) * h, 0.1);
                const double t = rnd(uni(g, 0.3, std::min(2.5, b / 4.0)), 0.01);
                s.d[0] = h;
                s.d[1] = b;
                s.d[2] = t;
                s.d[3] = t;
                const double A = (h + b - t) * t;
                forces(g, A, t * h * h / 10.0, h * t, st.f, s, i % 2 ? -1.0 : 1.0);
                const Verdict v = reference_angle(h, b, t, s.N, s.V, s.M, st.f, s.gamma);
                s.U = v.U;
                s.class4 = v.class4;
                s.r3 = v.r3;
            } else {   // ALU_I, ALU_I_Z
                const double h = rnd(uni(g, 8.0, 60.0), 0.1), b = rnd(uni(g, 0.3, 0.8) * h, 0.1);
                const double tf = rnd(uni(g, 0.3, al.t_max), 0.01), tw = rnd(uni(g, 0.25, tf), 0.01);
                const Plates p{h, b, tw, tf, 0.0, 1};
                s.d[0] = h;
                s.d[1] = b;
                s.d[2] = tw;
                s.d[3] = tf;
                s.grade = al.grade;
                const bool weak = fam == ALU_I_Z;
                const double Iz = 2.0 * tf * b * b * b / 12.0 + p.hw() * tw * tw * tw / 12.0;
                forces(g, p.A(), weak ? Iz / (b / 2.0) : p.I() / (h / 2.0), p.hw() * tw, al.f_o, s, i % 2 ? -1.0 : 1.0);
                if (weak)
                    s.V = 0.0;
                const Verdict v = weak ? reference_alu_i_weak(p, s.N, s.M, al, s.gamma)
                                       : reference_plates(p, false, s.N, s.V, s.M, al.f_o, s.gamma, true, &al);
                s.U = v.U;
                s.class4 = v.class4;
                s.r3 = v.r3;
            }
            out.push_back(s);
        }
    }
    return out;
}


// ---- Sections at the class limits -----------------------------------------------------------
//
// Each row draws sections whose governing part lies at rho = 0.95 to 1.05
// of one class limit, its psi uniform over the row's range; the forces
// follow from the stresses at the ends of the part's clear width (tension
// positive, the compression s_c at the part's first end, psi s_c... at the
// other). Where EN 1993 raises eps by 5.5.2(9), c/t = rho L eps u takes the
// compression f_d / u² (u from sqrt(1.2 max(1, -psi)), 0.8 wide), which puts c/t at rho of 42 eps_c /
// (0.67 + 0.33 psi) and the like. EN 1999 has no raise: c/t = rho beta_3 eps
// / eta at any compression. Rows that no section of these families can
// reach stay out: an angle's outstand with the compression at its root
// (the angle is then compressed, and h / t <= 15 eps of Table 5.2 sheet 3
// lies far below), rolled I at their webs' limits, and the aluminium tube
// (the program counts a parametric tube as welded, 17 % below the limit of
// the seamless tube). An I under M_z has its governing outstand compressed
// the most at the toe (the root's peak on one side leaves a larger one at
// the toe on the other): eta 1 whatever psi.
enum RowKind { WEB, OUTSTAND, BOX_FLANGE, ANGLE_TIP, ANGLE_COMPRESSED, ANGLE_LEGS, TUBE, PLASTIC_WEB, OUTSTAND_Z };
struct Row {
    const char* name;
    Family fam;
    RowKind kind;
    double lo, hi;   // psi (PLASTIC_WEB: alpha; ANGLE_*: psi of the upright leg)
};
const Row kRows[] = {
    {"EN 1993 I web, psi <= -1 (62 eps)", WELDED_I, WEB, -4.0, -1.0},
    {"EN 1993 I web, psi > -1 (42 eps)", WELDED_I, WEB, -1.0, 1.0},
    {"EN 1993 I flange outstand (21 eps sqrt k)", WELDED_I, OUTSTAND, 1.0, 1.0},
    {"EN 1993 box web, psi <= -1", BOX, WEB, -4.0, -1.0},
    {"EN 1993 box web, psi > -1", BOX, WEB, -1.0, 1.0},
    {"EN 1993 box flange (42 eps)", BOX, BOX_FLANGE, 1.0, 1.0},
    {"EN 1993 angle leg, tip compressed, psi < -1", ANGLE, ANGLE_TIP, -3.0, -1.0},
    {"EN 1993 angle leg, tip compressed, psi > -1", ANGLE, ANGLE_TIP, -1.0, -0.6},
    {"EN 1993 angle in compression (h / t 15 eps)", ANGLE, ANGLE_COMPRESSED, -0.5, 0.5},
    {"EN 1993 angle in compression ((b + h) / 2t 11.5 eps)", ANGLE, ANGLE_LEGS, 0.8, 1.0},
    {"EN 1993 CHS (90 eps²)", CHS, TUBE, 1.0, 1.0},
    {"EN 1993 plastic I web, alpha <= 0.5 (41.5 eps / alpha)", PLASTIC_I, PLASTIC_WEB, 0.15, 0.5},
    {"EN 1993 plastic I web, alpha > 0.5 (456 eps / (13 alpha - 1))", PLASTIC_I, PLASTIC_WEB, 0.5, 1.0},
    {"EN 1999 I web, psi < -1 (eta 0.80 / (1 - psi))", ALU_I, WEB, -4.0, -1.0},
    {"EN 1999 I web, psi >= -1 (eta 0.7 + 0.3 psi)", ALU_I, WEB, -1.0, 1.0},
    {"EN 1999 I flange outstand", ALU_I, OUTSTAND, 1.0, 1.0},
    {"EN 1999 I flange outstand under M_z, peak at the toe", ALU_I_Z, OUTSTAND_Z, -0.5, 1.0},
};
constexpr int ROWS = int(sizeof kRows / sizeof kRows[0]);

// N and M of a doubly symmetric I or box whose stresses are s1 at z1 and s2
// at z2 (z down, compression at the top for M > 0).
void plate_forces(const Plates& p, double z1, double s1, double z2, double s2, Sample& s)
{
    const double Mc = (s2 - s1) / (z2 - z1) * p.I();
    s.N = rnd((s1 - Mc * z1 / p.I()) * p.A(), 0.01);
    s.M = rnd(Mc / 100.0, 0.01);
}

void near_limit_samples(int per_row, std::vector<Sample>& out)
{
    std::mt19937 g(20161117u), g_gamma(20240628u);
    for (int ri = 0; ri < ROWS; ++ri) {
        const Row& row = kRows[ri];
        for (int i = 0; i < per_row; ++i) {
            Sample s{};
            s.row = ri;
            s.fam = row.fam;
            const Steel& st = kSteels[i % 4];
            const Alu& al = kAlus[i % 3];
            const bool alu = is_alu(row.fam);
            s.grade = alu ? al.grade : st.grade;
            s.gamma = alu ? 1.1 : steel_gamma(g_gamma);
            const double f = alu ? al.f_o : st.f, fd = f / s.gamma;
            const double eps = alu ? std::sqrt(25.0 / f) : std::sqrt(23.5 / f);
            // The largest stress of a web with psi below -1 is the tension
            // -psi s_c: s_c stays below f_d / (1.2 (-psi)), so that no section is
            // loaded beyond its plastic capacity.
            const double rho = uni(g, 0.95, 1.05), x = uni(g, row.lo, row.hi);
            const double u0 = std::sqrt(1.2 * std::max(1.0, -x)), u = uni(g, u0, u0 + 0.8);
            const double sc_en = fd / (u * u), sc_al = fd * uni(g, 0.3, 0.8) / std::max(1.0, -x);
            Verdict v;
            if (row.kind == WEB || row.kind == OUTSTAND || row.kind == BOX_FLANGE) {
                const int n_w = row.fam == BOX ? 2 : 1;
                const double t_max = alu ? al.t_max : 4.0;
                double tw, tf, hw, b, sc;
                if (row.kind == WEB) {
                    double ct;
                    if (alu) {
                        const double eta = x >= -1.0 ? 0.7 + 0.3 * x : 0.8 / (1.0 - x);
                        ct = rho * (al.class_b ? 15.0 : 18.0) * eps / eta;
                        sc = sc_al;
                    } else {
                        const double L = x > -1.0 ? 42.0 / (0.67 + 0.33 * x) : 62.0 * (1.0 - x) * std::sqrt(-x);
                        ct = rho * L * eps * u;
                        sc = sc_en;
                    }
                    tw = rnd(uni(g, alu ? 0.25 : 0.4, std::min(t_max, alu ? 0.8 : 1.2)), 0.01);
                    hw = rnd(ct * tw, 0.01);
                    tf = rnd(uni(g, std::min(t_max, 1.5 * tw), std::min(t_max, 3.0 * tw)), 0.01);
                    // Flanges well inside their limits: outstands c / t <= 3 eps
                    // (EN 1999 class B welded: 4 eps), internal <= 25 eps.
                    const double c_fl = tf * eps * (n_w == 1 ? uni(g, 1.0, 3.0) : uni(g, 8.0, 25.0));
                    b = rnd(n_w == 1 ? 2.0 * c_fl + tw : c_fl + 2.0 * tw, 0.01);
                } else {
                    // The compressed flange at its limit, the web stocky.
                    double ct;
                    if (alu) {
                        ct = rho * (al.class_b ? 4.0 : 5.0) * eps;
                        sc = sc_al;
                    } else {
                        ct = rho * (row.kind == OUTSTAND ? 21.0 * std::sqrt(0.43) : 42.0) * eps * u;
                        sc = sc_en;
                    }
                    tf = rnd(uni(g, 0.4, t_max), 0.01);
                    tw = rnd(std::min(t_max, uni(g, 0.6, 1.0) * tf), 0.01);
                    hw = rnd(tw * eps * uni(g, 10.0, 30.0), 0.01);
                    b = rnd(row.kind == OUTSTAND ? 2.0 * ct * tf + tw : ct * tf + 2.0 * tw, 0.01);
                }
                const Plates p{hw + 2.0 * tf, b, tw, tf, 0.0, n_w};
                if (row.kind == WEB) {
                    plate_forces(p, -hw / 2.0, -sc, hw / 2.0, -x * sc, s);
                } else {   // the top flange at -s_c, the bottom one at a share of it of either sign
                    plate_forces(p, -p.a(), -sc, p.a(), sc * uni(g, -1.0, 0.5), s);
                }
                s.V = rnd(uni(g, -0.3, 0.3) * n_w * hw * tw * f / std::sqrt(3.0), 0.01);
                s.d[0] = p.h;
                s.d[1] = p.b;
                s.d[2] = p.tw;
                s.d[3] = p.tf;
                v = reference_plates(p, false, s.N, s.V, s.M, f, s.gamma, alu, alu ? &al : nullptr);
            } else if (row.kind == PLASTIC_WEB) {
                // Class 2 of the web with alpha of the plastic axis (no raise of
                // eps for the plastic resistance); the flanges class 1 or 2.
                const double L = x > 0.5 ? 456.0 * eps / (13.0 * x - 1.0) : 41.5 * eps / x;
                const double tw = rnd(uni(g, 0.4, 1.2), 0.01), hw = rnd(rho * L * tw, 0.01);
                const double tf = rnd(uni(g, 1.5 * tw, std::min(4.0, 3.0 * tw)), 0.01);
                const double b = rnd(2.0 * tf * eps * uni(g, 4.0, 9.0) + tw, 0.01);
                const Plates p{hw + 2.0 * tf, b, tw, tf, 0.0, 1};
                s.N = rnd(fd * (p.A() - 2.0 * (b * tf + x * tw * hw)), 0.01);   // the plastic axis at alpha = x
                s.M = rnd(uni(g, -0.5, 0.5) * p.Wpl() * f / 100.0, 0.01);
                s.V = rnd(uni(g, -0.3, 0.3) * hw * tw * f / std::sqrt(3.0), 0.01);
                s.d[0] = p.h;
                s.d[1] = p.b;
                s.d[2] = p.tw;
                s.d[3] = p.tf;
                s.A = p.A();
                s.Wpl = p.Wpl();
                s.f = f;
                v = reference_plastic_i(p, s.N, s.V, s.M, f, s.gamma);
            } else if (row.kind == TUBE) {
                const double t = rnd(uni(g, 0.4, 2.0), 0.01), D = rnd(rho * 90.0 * eps * eps * u * t, 0.01);
                const double sc = fd / u, share = uni(g, 0.0, 1.0);   // compression f_d / u: 90 eps_c² = 90 eps² u
                const double A = kPi * (D * D - (D - 2.0 * t) * (D - 2.0 * t)) / 4.0;
                const double I = kPi * (std::pow(D, 4) - std::pow(D - 2.0 * t, 4)) / 64.0;
                s.N = rnd(-share * sc * A, 0.01);
                s.M = rnd((1.0 - share) * sc * I / (D / 2.0) / 100.0 * (i % 2 ? 1.0 : -1.0), 0.01);
                s.V = rnd(uni(g, -0.3, 0.3) * A / 2.0 * f / std::sqrt(3.0), 0.01);
                s.d[0] = D;
                s.d[2] = t;
                v = reference_tube(D, t, s.N, s.V, s.M, f, s.gamma, nullptr);
            } else if (row.kind == OUTSTAND_Z) {
                // The outstands of the +y side at their limit c/t = rho beta_3
                // eps (class A / B, welded), the toe at -s_c, the root (the
                // web's face) at -psi s_c: sigma(y) = N / A + M_z y / I_z; the
                // web stocky (h_w / t_w 5 to 12 eps, below 15 eps).
                const double tf = rnd(uni(g, 0.3, al.t_max), 0.01), tw = rnd(uni(g, 0.25, tf), 0.01);
                const double ct = rho * (al.class_b ? 4.0 : 5.0) * eps;
                const double b = rnd(2.0 * ct * tf + tw, 0.01), hw = rnd(tw * eps * uni(g, 5.0, 12.0), 0.01);
                const Plates p{hw + 2.0 * tf, b, tw, tf, 0.0, 1};
                const double sc = fd * uni(g, 0.2, 0.4);
                const double Iz = 2.0 * tf * b * b * b / 12.0 + hw * tw * tw * tw / 12.0;
                const double k = -(1.0 - x) * sc / ((b - tw) / 2.0);   // d sigma / dy
                s.N = rnd((-x * sc - k * tw / 2.0) * p.A(), 0.01);
                s.M = rnd(k * Iz / 100.0, 0.01);
                s.d[0] = p.h;
                s.d[1] = p.b;
                s.d[2] = p.tw;
                s.d[3] = p.tf;
                v = reference_alu_i_weak(p, s.N, s.M, al, s.gamma);
            } else {
                // Angles: the upright leg h x t from z = t to h, the lying one b x t.
                const double t = rnd(uni(g, 0.4, 2.0), 0.01);
                double h, b, z1, s1, s2;
                if (row.kind == ANGLE_TIP) {
                    // Compression s_c at the tip, psi s_c at the root: k of EN
                    // 1993-1-5 Table 4.2 for 1 >= psi >= -3.
                    const double k = 0.57 - 0.21 * x + 0.07 * x * x;
                    h = rnd((rho * 21.0 * std::sqrt(k) * eps * u + 1.0) * t, 0.01);
                    b = rnd(uni(g, 0.5, 1.0) * h, 0.01);
                    z1 = t;
                    s1 = -x * sc_en;
                    s2 = -sc_en;
                } else {
                    // Compressed (N < 0), the most at the root's outer face z = 0.
                    const double ht = row.kind == ANGLE_COMPRESSED ? rho * 15.0 * eps * u : 0.0;
                    const double bh = row.kind == ANGLE_COMPRESSED ? uni(g, 0.2, 0.3) : x;
                    h = rnd(row.kind == ANGLE_COMPRESSED ? ht * t : rho * 2.0 * 11.5 * eps * u / (1.0 + bh) * t, 0.01);
                    b = rnd(bh * h, 0.01);
                    z1 = 0.0;
                    s1 = -sc_en;
                    s2 = -(row.kind == ANGLE_COMPRESSED ? x : uni(g, 0.5, 1.0)) * sc_en;
                }
                const double A = (h + b - t) * t, zc = (t * h * h / 2.0 + (b - t) * t * t / 2.0) / A;
                const double I = t * h * h * h / 3.0 + (b - t) * t * t * t / 3.0 - A * zc * zc;
                // sigma(z) = N / A - M (z - zc) / I, z upwards.
                const double Mc = -(s2 - s1) / (h - z1) * I;
                s.N = rnd((s1 + Mc * (z1 - zc) / I) * A, 0.01);
                s.M = rnd(Mc / 100.0, 0.01);
                s.V = rnd(uni(g, -0.3, 0.3) * h * t * f / std::sqrt(3.0), 0.01);
                s.d[0] = h;
                s.d[1] = b;
                s.d[2] = t;
                s.d[3] = t;
                v = reference_angle(h, b, t, s.N, s.V, s.M, f, s.gamma);
            }
            s.U = v.U;
            s.class4 = v.class4;
            s.r3 = v.r3;
            out.push_back(s);
        }
    }
}

struct Tally {
    int n = 0, unsafe = 0, refused = 0, missed = 0, class4 = 0, plastic = 0;
    double worst = 0.0, U_max = 0.0;
};

// Runs the samples in the model switched on; the counts per family and a
// line per unsafe case.
std::string run(const std::vector<Sample>& ss, bool outline)
{
    Tally t[FAMILIES], tr[ROWS];
    std::string bad;
    for (const Sample& s : ss) {
        const bool alu = is_alu(s.fam), weak = s.fam == ALU_I_Z;
        const int type = s.fam == ROLLED_I ? 0 : s.fam == BOX ? 4 : s.fam == ANGLE ? 5 : (s.fam == CHS || s.fam == ALU_CHS) ? 7 : 1;
        const ProfileDescription d{type, s.fam == ROLLED_I ? 1 : 0, s.grade, s.fam == PLASTIC_I ? 1 : 0};
        char text[40];
        std::snprintf(text, sizeof text, "    %s", s.name);
        StahlNachweisRecord rec{};
        for (int k = 0; k < 4; ++k)
            rec.d[k] = float(s.d[k]);
        rec.M = 2 * EN;
        rec.S = 4 * EN;
        rec.K = 1 * EN;
        if (s.fam == PLASTIC_I) {
            const float v[6] = {float(s.A * 1e-4), float((s.d[0] - 2.0 * s.d[3]) * 1e-2), float(s.d[2] * 1e-2),
                                float(s.Wpl * 1e-6), float(s.f * 1.0e4), 0.0f};
            std::copy(v, v + 6, rec.s);
            rec.M = 1 * EN;
        }
        const double f8[8] = {s.N, 0, s.V, 0, weak ? 0.0 : s.M, weak ? s.M : 0.0, 0, 0};
        double R[10];
        const int32_t st = Calc_Stahl_Nachweis(alu ? &kAlu : &kEN, &d, text, &rec, f8, s.gamma, R, 0, weak ? 1 : 0,
                                               nullptr, nullptr);
        Tally& y = t[s.fam];
        ++y.n;
        const bool p4 = (st & STAHL_ST_CLASS4) != 0;
        if (s.row >= 0) {
            Tally& z = tr[s.row];
            ++z.n;
            z.class4 += s.class4 ? 1 : 0;
            z.refused += p4 && !s.class4 ? 1 : 0;
            z.missed += !p4 && s.r3 > 1.005 ? 1 : 0;
        }
        // A part the reference finds beyond its class-3 limit by more than the
        // tolerance, accepted by the program: a fault whatever the U.
        if (!p4 && s.r3 > 1.005) {
            ++y.missed;
            char line[300];
            std::snprintf(line, sizeof line,
                          "%s %s: %g %g %g %g grade %d N %.2f V %.2f M %.2f: class 4 missed, c/t %.4f of the class-3 "
                          "limit, U %.4f, reference %.4f\n",
                          outline ? "outline" : "centre-line", kFamilyName[s.fam], s.d[0], s.d[1], s.d[2], s.d[3],
                          s.grade, s.N, s.V, s.M, s.r3, R[8], s.U);
            bad += line;
        }
        y.class4 += p4 ? 1 : 0;
        y.plastic += (st & STAHL_ST_INTERACTION) == STAHL_ST_INTERACTION && !(st & STAHL_ST_PLASTIC_CLASS3) ? 1 : 0;
        y.U_max = std::max(y.U_max, s.U);
        const double dev = R[8] / s.U - 1.0;
        if (dev < -0.005) {
            ++y.unsafe;
            char line[300];
            std::snprintf(line, sizeof line,
                          "%s %s: %g %g %g %g r %g grade %d N %.2f V %.2f M %.2f: U %.4f, reference %.4f (%s class 4)\n",
                          outline ? "outline" : "centre-line", kFamilyName[s.fam], s.d[0], s.d[1], s.d[2], s.d[3],
                          s.r, s.grade, s.N, s.V, s.M, R[8], s.U, s.class4 ? "" : "no");
            bad += line;
        }
        if (p4 && !s.class4) {
            ++y.refused;
            std::printf("%s %s refused as class 4: %g %g %g %g grade %d N %.2f M %.2f: U %.4f, reference %.4f\n",
                        outline ? "outline" : "centre-line", kFamilyName[s.fam], s.d[0], s.d[1], s.d[2], s.d[3],
                        s.grade, s.N, s.M, R[8], s.U);
        }
        y.worst = std::min(y.worst, dev);
    }
    for (int f = 0; f < FAMILIES; ++f)
        std::printf("%s %-14s %4d sections, unsafe %d, class 4 missed %d, refused as class 4 by the program only %d "
                    "(class 4 %d, plastic resistance %d), lowest U / reference - 1 = %.4f\n",
                    outline ? "outline    " : "centre-line", kFamilyName[f], t[f].n, t[f].unsafe, t[f].missed,
                    t[f].refused, t[f].class4, t[f].plastic, t[f].worst);
    for (int r = 0; r < ROWS; ++r)
        std::printf("%s at the limit: %-58s %3d sections, class 4 by the reference %d, missed %d, refused %d\n",
                    outline ? "outline    " : "centre-line", kRows[r].name, tr[r].n, tr[r].class4, tr[r].missed,
                    tr[r].refused);
    std::fflush(stdout);
    return bad;
}

void expect_in_model(const std::string& dir, bool outline)
{
    std::string profil;
    std::vector<Sample> ss = samples(240, profil);
    near_limit_samples(50, ss);
    {
        std::ofstream(dir + "/PROFIL", std::ios::binary) << profil;
    }
    Reset_Profile_Caches();
    Invalidate_Profile_Request();
    expect_cases_in_child(outline, [&](bool o) { return run(ss, o); });
}

TEST_F(SteelCheck, RandomSectionsAgainstTheClausesCentreLines) { expect_in_model(dir.string(), false); }

TEST_F(SteelCheck, RandomSectionsAgainstTheClausesOutlines) { expect_in_model(dir.string(), true); }

}  // namespace
