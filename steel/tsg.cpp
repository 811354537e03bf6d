// Partial-internal-force method: evaluation of the three plates or the closed
// forms, and the load-factor search.
#include "steel/tsg.h"

#include "material/solve1d.h"
#include "steel/profil.h"
#include "steel/profsect.h"
#include "steel/stahloptionen.h"
#include "steel/dwqb.h"
#include "steel/stahlkern.h"
#include "base/formula.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSqrt3 = 1.7320508075688772;
// Stands in for a utilisation when a range has no width or a resistance is zero. Being far above
// 1, it fails each "<= 1" test that follows.
constexpr double kDegenerate = 1000.0;
// Budget of one Calc_TSV call, the evaluation at the given forces included.
constexpr int kMaxEvaluations = 100;

// Utilisation of a value against a range split at its midpoint.
double Range_Utilisation(double value, double lo, double hi, double mid)
{
    // Gives 0 at mid and 1 at either bound, each side scaled by its own width. Range -10 to 30
    // with mid 10: the value 20 gives 10 / 20 = 0.5, the value -20 gives -30 / -20 = 1.5. A side
    // without width cannot be divided by and returns kDegenerate.
    if (value < mid) return (lo - mid < 0.0) ? (value - mid) / (lo - mid) : kDegenerate;
    if (value > mid) return (hi - mid > 0.0) ? (value - mid) / (hi - mid) : kDegenerate;
    return (hi > lo) ? 0.0 : kDegenerate;
}

// Shear stress of a plate from its shear force and torsion (width b, thickness t).
double Plate_Shear_Stress(double V, double T, double A, double b, double t)
{
    // A must not be zero, so callers skip plates that do not exist. The torsional stress counts
    // twice, inside the root together with the shear force and once more outside: tau_V = 10 and
    // tau_T = 3 give sqrt(109) + 3 = 13.44.
    double tau_V = V / A;
    double tau_T = 2.0 * std::fabs(T) / ((2.0 * b - t) * t * t);
    return std::sqrt(tau_V * tau_V + tau_T * tau_T) + tau_T;
}

// N limits of a flange with the bending moment m (relative) and the
// eccentricity zeta of its centre from the web axis (relative to b/2).
void Flange_Limits(double N_pl, double zeta, double m, double* n_min, double* n_max)
{
    // Here m is relative to b N_pl / 4, and |m| must not exceed c or a root turns negative;
    // Evaluate_Plates returns before this call when U_MS is above 1. For a centred flange the
    // limits follow n^2 + |m| = 1: m = 0.75 gives -0.5 N_pl and 0.5 N_pl, m = 1 leaves no normal
    // force.
    double c = 1.0 + zeta * zeta;
    *n_min = (m < 2.0 * zeta) ? (zeta - std::sqrt(c + m)) * N_pl : -(std::sqrt(c - m) + zeta) * N_pl;
    *n_max = (-m < 2.0 * zeta) ? (std::sqrt(c - m) - zeta) * N_pl : (std::sqrt(c + m) + zeta) * N_pl;
}

// Rectangular web with two stress blocks. The result is never positive within the allowed n: it is
// zero at |n| = N_s and lowest at n = 0. With h_s = 20 and N_s = 100, n = 0 gives -500 and n = 50
// gives -375. Moment_Limits adds it for the lower limit and subtracts it for the upper one.
struct WebBlock {
    double h_s, N_s;
    // Moment of the web stress block when the web carries n (|n| <= N_s).
    double operator()(double n) const { return N_s > 0.0 ? h_s / 4.0 * (n * n - N_s * N_s) / N_s : 0.0; }
};

// Moment limits about the reference point (z_o, z_u relative to it).
void Moment_Limits(double N, double z_o, double z_u, double N_s, double h_s, double No_m, double No_p,
                   double Nu_m, double Nu_p, double* m_min, double* m_max)
{
    // For the lower limit the upper flange pulls and the lower flange presses, S1 being their sum.
    // Where N lies against S1 +/- N_s tells which part is not at its limit: lower flange, web or
    // upper flange. Flanges of +/-100 at z = -10 and 10, N_s = 50, h_s = 20 and N = 0 give W(0) -
    // 2000 = -2250.
    WebBlock W{h_s, N_s};
    double S1 = No_p + Nu_m;
    double lo;
    if (N >= S1 + N_s) lo = (N - N_s - No_p) * z_u + z_o * No_p;
    else if (N >= S1 - N_s) lo = W(N - S1) + z_u * Nu_m + z_o * No_p;
    else lo = (N + N_s - Nu_m) * z_o + z_u * Nu_m;
    // The same three cases mirrored, with the upper flange pressing and the lower one pulling. The
    // example above gives +2250.
    double S2 = No_m + Nu_p;
    double hi;
    if (N >= S2 + N_s) hi = (N - N_s - Nu_p) * z_o + z_u * Nu_p;
    else if (N >= S2 - N_s) hi = -W(N - S2) + z_o * No_m + z_u * Nu_p;
    else hi = (N + N_s - No_m) * z_u + z_o * No_m;

    if (N_s > 0.0 && h_s > 0.0) {
        // The web ends before a flange centre: the flange takes the rest.
        auto web_end = [&](double z_a, double Na_m, double Na_p, double z_b, double Nb_m, double Nb_p) {
            // Needed only where the flange centre lies inside the web's height; the factor keeps a
            // centre practically at the web's end from counting as inside.
            if (!(std::fabs(2.0 * z_a) < 0.99999 * h_s)) return;
            // Web force when the stress changes sign exactly at the flange centre: z_a = 5, h_s =
            // 20 and N_s = 100 give 50. With the neutral axis there, the flange may carry any
            // force between its limits, which is why n_a is tested against them.
            double n_e = 2.0 * z_a * N_s / h_s;
            for (double Nb : {Nb_m, Nb_p}) {
                double n_a = N - n_e - Nb;
                if (n_a >= Na_m && n_a <= Na_p) lo = std::min(lo, n_a * z_a + z_b * Nb + W(n_e));
                n_a = N + n_e - Nb;
                if (n_a >= Na_m && n_a <= Na_p) hi = std::max(hi, n_a * z_a + z_b * Nb - W(n_e));
            }
        };
        // Called with the roles exchanged, since either flange may be the one lying on the neutral
        // axis.
        web_end(z_o, No_m, No_p, z_u, Nu_m, Nu_p);
        web_end(z_u, Nu_m, Nu_p, z_o, No_m, No_p);
    }
    // Neutral axis in the web, both flanges at their limits.
    for (double No : {No_m, No_p})
        for (double Nu : {Nu_m, Nu_p}) {
            double n = N - No - Nu;
            // The web cannot balance this pair of flange forces, so the state is impossible.
            // States that pass can only widen the range found so far.
            if (std::fabs(n) > N_s) continue;
            double B = z_o * No + z_u * Nu;
            lo = std::min(lo, B + W(n));
            hi = std::max(hi, B - W(n));
        }
    *m_min = lo;
    *m_max = hi;
}

// Forces turned into the section system by Calc_TSV_Core. The plates use M_y and M_z and do their
// own shift to the reference point, while the circle and the rectangle use the shifted pair.
struct Rotated {
    double V_y, V_z, M_y, M_z;   // in the section system
    double M_y_R, M_z_R;         // about the reference point
};

void Evaluate_Plates(const SectionForceSet& F, const Rotated& R, double f_y, const TsvSection& S,
                     TsvResult& r, int& search)
{
    // Asks Calc_TSV for the load search, because the U found here grows with the load but is not
    // its inverse load factor. The stages below run in the order shear, flange bending, normal
    // force, moment. Each one returns when its utilisation exceeds 1, leaving later utilisations
    // at -1 and the flags incomplete.
    search = 1;
    double A_o = S.b_o * S.t_o, A_u = S.b_u * S.t_u, A_s = S.h_s * S.t_s;
    bool upper = S.b_o > 0.0 && S.t_o > 0.0;
    bool lower = S.b_u > 0.0 && S.t_u > 0.0;
    bool web = S.h_s > 0.0 && S.t_s > 0.0;
    if (!upper) A_o = 0.0;
    if (!lower) A_u = 0.0;
    if (!web) A_s = 0.0;
    if (upper) r.flags |= TSV_FLAG_UPPER;
    if (lower) r.flags |= TSV_FLAG_LOWER;
    if (web) r.flags |= TSV_FLAG_WEB;
    // Kept aside because the last statement of the function assigns the flags anew and would lose
    // which plates exist.
    int32_t plate_bits = r.flags;
    // The method needs a web and at least one flange; otherwise the record stays without the
    // evaluated flag.
    if (!web || (!upper && !lower)) return;

    double sum_A = A_o + A_u + A_s;
    // Links the normal force to the bimoment about the reference point. It vanishes when the
    // flange centres lie on the web axis, and not when they lie on opposite sides of it. The web
    // has no term: Set_TSV_Method puts the reference point at the web centre.
    double e = (A_o * (S.y_o - S.y_0) * (S.z_0 - S.z_o) - A_u * (S.y_u - S.y_0) * (S.z_u - S.z_0)) / sum_A;
    double y_c = (A_o * (S.y_o - S.y_0) + A_u * (S.y_u - S.y_0) + A_s * (S.y_s - S.y_0)) / sum_A;
    double z_c = (A_o * (S.z_o - S.z_0) + A_u * (S.z_u - S.z_0) + A_s * (S.z_s - S.z_0)) / sum_A;
    // Thin-plate torsion constants b t^3 / 3, written as A t^2 / 3. A missing plate has area 0 and
    // so takes no torsion.
    double IT_o = A_o * S.t_o * S.t_o / 3.0, IT_u = A_u * S.t_u * S.t_u / 3.0, IT_s = A_s * S.t_s * S.t_s / 3.0;
    double sum_IT = IT_o + IT_u + IT_s;
    r.flags |= TSV_FLAG_EVALUATED;

    double N = F.N;
    // The given moments refer to the centroid, the plates to the reference point, so N times the
    // centroid offset is added. Both versions of M_y are stored: the report prints the one about
    // the centroid.
    double M_y_c = R.M_y + z_c * N;
    double M_z_c = R.M_z - y_c * N;
    double z_oR = S.z_o - S.z_0, z_uR = S.z_u - S.z_0;
    r.N = N;
    r.M_y = M_y_c;
    r.M_y_s = R.M_y;

    // Shares of the plates.
    if (upper && lower) {
        // The two flanges carry V_y and the torque about the reference point as a pair of forces.
        // With flanges at -10 and 10 and V_y = 40, each takes 20; a torque of 100 shifts this to
        // 25 and 15, the sum staying 40. The flange moments follow in the same way from M_z and
        // the bimoment.
        double d = S.z_u - S.z_o;
        // Flange centres at the same height have no lever arm, and the division would fail.
        if (d != 0.0) {
            double T_R = R.V_z * (S.y_M - S.y_0) + F.T_w - (S.z_M - S.z_0) * R.V_y;
            double B_R = F.M_w + e * N + R.M_y * (S.y_M - S.y_0) + (S.z_M - S.z_0) * R.M_z;
            r.V_o = (z_uR * R.V_y + T_R) / d;
            r.V_u = -(z_oR * R.V_y + T_R) / d;
            r.MSa_o = (z_uR * M_z_c - B_R) / d;
            r.MSa_u = (B_R - z_oR * M_z_c) / d;
        }
    } else if (upper) {
        // A single flange takes the whole lateral force and moment. It forms no pair, so T_w and
        // M_w do not enter the shares here.
        r.V_o = R.V_y;
        r.MSa_o = M_z_c;
    } else {
        r.V_u = R.V_y;
        r.MSa_u = M_z_c;
    }
    r.V_s = R.V_z;
    if (sum_IT > 0.0) {
        r.Mxp_o = IT_o * F.T_t / sum_IT;
        r.Mxp_u = IT_u * F.T_t / sum_IT;
        r.Mxp_s = IT_s * F.T_t / sum_IT;
    }

    // Shear of the plates reduces their yield strength.
    r.f_y = f_y;
    r.tau_R = f_y / kSqrt3;
    double U_o = upper ? Plate_Shear_Stress(r.V_o, r.Mxp_o, A_o, S.b_o, S.t_o) * kSqrt3 / f_y : 0.0;
    double U_u = lower ? Plate_Shear_Stress(r.V_u, r.Mxp_u, A_u, S.b_u, S.t_u) * kSqrt3 / f_y : 0.0;
    double U_w = Plate_Shear_Stress(r.V_s, r.Mxp_s, A_s, S.h_s, S.t_s) * kSqrt3 / f_y;
    if (upper) r.U_tau_o = U_o;
    if (lower) r.U_tau_u = U_u;
    r.U_tau_s = U_w;
    r.U_tau = std::max({U_o, U_u, U_w});
    // Written with a negation so that a utilisation that is not a number also ends the evaluation.
    // It also keeps the roots below real.
    if (!(r.U_tau <= 1.0)) return;
    // Circular interaction of shear and normal stress: a shear utilisation of 0.6 leaves a factor
    // of 0.8 on the yield strength.
    r.rho_o = upper ? std::sqrt(1.0 - U_o * U_o) : 0.0;
    r.rho_u = lower ? std::sqrt(1.0 - U_u * U_u) : 0.0;
    r.rho_s = std::sqrt(1.0 - U_w * U_w);
    r.flags |= TSV_FLAG_YIELD;

    // Flanges: bending about their own axis and the normal-force limits.
    double Npl_o = A_o * f_y * r.rho_o, Npl_u = A_u * f_y * r.rho_u;
    double m_o = 0.0, m_u = 0.0, zeta_o = 0.0, zeta_u = 0.0;
    if (upper) {
        zeta_o = 2.0 * (S.y_o - S.y_0) / S.b_o;
        double Mpl = S.b_o * Npl_o / 4.0;
        m_o = Mpl != 0.0 ? r.MSa_o / Mpl : 0.0;
        // An eccentric flange can bear a larger moment about the web axis, by the factor 1 +
        // zeta^2: m = 1 at zeta = 0.5 gives 0.8. The bound of 1 is also what keeps the roots in
        // Flange_Limits real.
        r.U_MS_o = std::fabs(m_o) / (1.0 + zeta_o * zeta_o);
    }
    if (lower) {
        zeta_u = 2.0 * (S.y_u - S.y_0) / S.b_u;
        double Mpl = S.b_u * Npl_u / 4.0;
        m_u = Mpl != 0.0 ? r.MSa_u / Mpl : 0.0;
        r.U_MS_u = std::fabs(m_u) / (1.0 + zeta_u * zeta_u);
    }
    r.U_MS = std::max(upper ? r.U_MS_o : 0.0, lower ? r.U_MS_u : 0.0);
    if (!(r.U_MS <= 1.0)) return;
    // A flange that does not exist must add nothing to the sums of limits below, so zeros are set
    // before the existing ones are filled.
    r.N_o_min = r.N_o_max = r.N_u_min = r.N_u_max = 0.0;
    if (upper) Flange_Limits(Npl_o, zeta_o, m_o, &r.N_o_min, &r.N_o_max);
    if (lower) Flange_Limits(Npl_u, zeta_u, m_u, &r.N_u_min, &r.N_u_max);
    double N_s = A_s * f_y * r.rho_s;
    r.N_s_min = -N_s;
    r.N_s_max = N_s;

    // Normal force.
    r.N_min = r.N_o_min + r.N_u_min - N_s;
    r.N_max = r.N_o_max + r.N_u_max + N_s;
    r.flags |= TSV_FLAG_N_LIMITS;
    // Middle of N_min and N_max; the web's share cancels. It is not zero when bent, eccentric
    // flanges have unequal limits in tension and compression.
    double n_m = 0.5 * (r.N_o_min + r.N_o_max + r.N_u_min + r.N_u_max);
    r.U_N = Range_Utilisation(N, r.N_min, r.N_max, n_m);
    if (!(r.U_N <= 1.0)) return;

    // Moment about the principal axis.
    Moment_Limits(N, z_oR, z_uR, N_s, S.h_s, r.N_o_min, r.N_o_max, r.N_u_min, r.N_u_max, &r.M_min_R, &r.M_max_R);
    // Moment_Limits works about the reference point, while R.M_y refers to the centroid. The
    // limits are therefore moved back by z_c N before they are compared.
    r.M_min = r.M_min_R - z_c * N;
    r.M_max = r.M_max_R - z_c * N;
    r.U_My = Range_Utilisation(R.M_y, r.M_min, r.M_max, 0.5 * (r.M_min + r.M_max));
    r.U = std::max({r.U_N, r.U_My, r.U_MS, r.U_tau});
    // Sets the low four bits that Is_Complete asks for, which no early return above does.
    r.flags = 0x100001F | plate_bits;
}

void Evaluate_Circle(const SectionForceSet& F, const Rotated& R, double f_y, const TsvSection& S, TsvResult& r,
                     int& search)
{
    // Works for tube and solid circle alike: h_s is the outer diameter and t_s the wall. The solid
    // circle comes with t_s = h_s / 2, which makes the inner radius 0.
    search = 1;
    if (!(S.h_s > 0.0 && S.t_s > 0.0 && S.h_s > S.t_s)) return;
    r.flags = 0xC00010;
    // The section is the same in every direction, so the components can be replaced by their
    // resultants.
    double V = std::hypot(R.V_y, R.V_z);
    double M = std::hypot(R.M_y_R, R.M_z_R);
    double r_a = S.h_s / 2.0, r_i = r_a - S.t_s;
    double a2 = r_a * r_a - r_i * r_i, a3 = r_a * r_a * r_a - r_i * r_i * r_i;
    r.V_s = V;
    r.Mxp_s = F.T_t;
    r.N = F.N;
    r.M_y = M;
    r.f_y = f_y;
    r.tau_R = f_y / kSqrt3;
    // With the area pi a2, the first term is the mean shear stress times pi / 2; the second is the
    // fully plastic torsional stress. They are added directly, without the root used for plates.
    double tau = V / (2.0 * a2) + 3.0 * std::fabs(F.T_t) / (2.0 * kPi * a3);
    r.U_tau = tau * kSqrt3 / f_y;
    if (!(r.U_tau <= 1.0)) return;
    double rho = std::sqrt(1.0 - r.U_tau * r.U_tau);
    r.rho_s = rho;
    r.flags |= TSV_FLAG_YIELD;
    double N_pl = kPi * f_y * a2 * rho;
    r.N_min = -N_pl;
    r.N_max = N_pl;
    r.flags |= TSV_FLAG_N_LIMITS;
    r.U_N = N_pl > 0.0 ? std::fabs(F.N) / N_pl : kDegenerate;
    if (!(r.U_N <= 1.0)) return;
    double M_pl = 4.0 / 3.0 * f_y * rho * a3;
    // Limit moment at the given normal force: half of N_pl leaves sin(45 degrees) = 0.707 of M_pl.
    r.M_max = M_pl * std::sin((1.0 - r.U_N) * kPi / 2.0);
    r.M_min = -r.M_max;
    r.M_min_R = r.M_min;
    r.M_max_R = r.M_max;
    double m = M_pl > 0.0 ? M / M_pl : kDegenerate;
    // The arc sine turns the limit curve into a straight line. On the curve m = sin((1 - U_N) pi /
    // 2), so U_M = 1 - U_N and the sum below is exactly 1. Above m = 1 the arc sine does not exist
    // and m itself is used.
    double U_M = m <= 1.0 ? 2.0 / kPi * std::asin(m) : m;
    r.U_My = std::max(U_M + r.U_N, m);
    r.U = std::max({r.U_My, r.U_tau, r.U_N});
    r.flags = 0x1C0001F;
}

void Evaluate_Rectangle(const SectionForceSet& F, const Rotated& R, double f_y, const TsvSection& S,
                        TsvResult& r, int& search)
{
    // The formulas below solve for the load factor directly, so no search is needed. There is no
    // early return for an exceeded stage either: utilisations above 1 are valid results here.
    search = 0;
    if (!(S.h_s > 0.0 && S.t_s > 0.0)) return;
    // The torsion formula needs b as the longer side. When the sides are exchanged, the moments
    // must be exchanged with them.
    bool swapped = S.t_s > S.h_s;
    double b = swapped ? S.t_s : S.h_s, t = swapped ? S.h_s : S.t_s;
    double M_1 = swapped ? R.M_z_R : R.M_y_R, M_2 = swapped ? R.M_y_R : R.M_z_R;
    double V = std::hypot(R.V_y, R.V_z);
    double A = b * t;
    r.V_s = V;
    r.Mxp_s = F.T_t;
    r.N = F.N;
    r.M_y = R.M_y_R;
    r.MSa_o = R.M_z_R;
    r.f_y = f_y;
    r.tau_R = f_y / kSqrt3;
    double tau_V = V / A, tau_T = 2.0 * std::fabs(F.T_t) / (t * t * (2.0 * b - t));
    r.U_tau = (std::sqrt(tau_V * tau_V + tau_T * tau_T) + tau_T) * kSqrt3 / f_y;
    // No reduction of the yield strength: shear enters at the end, combined with U_2 under a root.
    r.rho_s = 1.0;
    double N_pl = f_y * A;
    r.N_min = -N_pl;
    r.N_max = N_pl;
    r.U_N = std::fabs(F.N) / N_pl;
    // From the interaction m + n^2 = 1 under proportional load: U^2 - 2 u_1 U - U_N^2 = 0, whose
    // positive root is the next line. U_N = 0.5 with m = 0.75 has u_1 = 0.375 and gives 0.625 +
    // 0.375 = 1. The second moment repeats the step with U_1 in place of U_N.
    double u_1 = 2.0 * std::fabs(M_1) / (b * N_pl);
    double U_1 = std::sqrt(r.U_N * r.U_N + u_1 * u_1) + u_1;
    double u_2 = 2.0 * std::fabs(M_2) / (t * N_pl);
    double U_2 = std::sqrt(U_1 * U_1 + u_2 * u_2) + u_2;
    r.U_My = swapped ? U_2 : U_1;
    r.U_MS = swapped ? U_1 : U_2;
    r.U = std::sqrt(U_2 * U_2 + r.U_tau * r.U_tau);
    r.flags = 0x148001F;
}

}  // namespace

// The value -1 marks a result that was not reached; zero would read as a genuine utilisation.
void Reset_TSV_Result(TsvResult* result)
{
    *result = TsvResult{};
    // Steps through the record as consecutive doubles from rho_s to U. Members of another type
    // placed between them, or a changed order of these two, would break the loop.
    for (double* p = &result->rho_s; p <= &result->U; ++p) *p = -1.0;
}

// One evaluation at the given load, without search. Returning 1 means that the input was usable,
// not that the section holds: exceeded stages and unknown types show in the flags and in the
// values left at -1.
int Calc_TSV_Core(const SectionForceSet* forces, const double* steel, const TsvSection* section,
                  TsvResult* result, int* search)
{
    // Outputs are set before the input is checked, so a refused call still leaves search at 0 and
    // a reset record.
    if (search) *search = 0;
    if (!result) return 0;
    Reset_TSV_Result(result);
    if (!forces || !steel || !section) return 0;
    double f_y = steel[1];
    // The negated comparison also refuses a yield strength that is not a number.
    if (!(f_y > 0.0) || !std::isfinite(f_y)) return 0;
    // Forces that are not numbers cannot be evaluated (the search would end
    // with a utilisation that is not a number, reported as a result).
    if (!Section_Forces_Finite(*forces)) return 0;
    const SectionForceSet& F = *forces;
    const TsvSection& S = *section;

    Rotated R{F.V_y, F.V_z, F.M_y, F.M_z, 0.0, 0.0};
    if (S.alpha != 0.0) {
        double c = std::cos(S.alpha), s = std::sin(S.alpha);
        // Each line reads from F, not from R, because R is overwritten component by component.
        R.V_y = F.V_y * c - F.V_z * s;
        R.V_z = F.V_z * c + F.V_y * s;
        R.M_y = F.M_y * c - F.M_z * s;
        R.M_z = F.M_y * s + F.M_z * c;
    }
    // Moves the moments from the centroid to the reference point by the offsets times N; the sign
    // differs between the two axes.
    R.M_y_R = (S.z_S - S.z_0) * F.N + R.M_y;
    R.M_z_R = R.M_z - (S.y_S - S.y_0) * F.N;

    int need = 0;
    switch (S.type) {
    case TSV_TYPE_ONE_FLANGE:
    case TSV_TYPE_TWO_FLANGES: Evaluate_Plates(F, R, f_y, S, *result, need); break;
    case TSV_TYPE_TUBE:
    case TSV_TYPE_SOLID_CIRCLE: Evaluate_Circle(F, R, f_y, S, *result, need); break;
    case TSV_TYPE_SOLID_RECTANGLE: Evaluate_Rectangle(F, R, f_y, S, *result, need); break;
    default: break;
    }
    if (search) *search = need;
    return 1;
}

namespace {

bool Is_Complete(const TsvResult& r) { return (r.flags & 0xF) == 0xF; }

// The working utilisation of an evaluation.
double Working_Utilisation(const TsvResult& r)
{
    // An incomplete evaluation has no U, so the largest stage reached speaks for it. Stages not
    // reached are -1 and lose against the 0. A shear utilisation of 1.3 that ended the evaluation
    // is returned as 1.3.
    if (Is_Complete(r) && r.U >= 0.0) return r.U;
    return std::max({r.U_tau, r.U_MS, r.U_N, r.U_My, 0.0});
}

// Window in which a load level counts as the limit load. Its middle, 0.9975, is the value the root
// finder aims at.
bool In_Target(double u) { return u >= 0.995 && u <= 1.0; }

// State of the search: the ends of the bracket and the accepted evaluation.
struct Search {
    const SectionForceSet* forces;
    const double* steel;
    const TsvSection* section;
    int evaluations = 0;
    TsvResult last{};
    double u = 0.0;
    bool complete = false;
    // lam_lo is the largest load with a complete result below 0.995, lam_hi the smallest with a
    // complete one above 1. The flags tell whether an end has been found, since the values start
    // at 0.
    bool have_lo = false, have_hi = false, accepted = false;
    double lam_lo = 0.0, u_lo = 0.0, lam_hi = 0.0, u_hi = 0.0, lam_acc = 0.0;
    TsvResult lo{}, acc{};
    double lam_over = 0.0;   // smallest lambda of an incomplete evaluation above 1

    bool Exhausted() const { return evaluations >= kMaxEvaluations; }

    // Evaluates the forces times lam and files the outcome under one of the ends or as accepted.
    // The callers rely on these side effects at least as much as on the returned utilisation.
    double Evaluate(double lam)
    {
        SectionForceSet f = *forces;
        // Scales the members from N to M_w as consecutive doubles, so these must stay adjacent in
        // SectionForceSet.
        for (double* p = &f.N; p <= &f.M_w; ++p) *p *= lam;
        int dummy;
        Calc_TSV_Core(&f, steel, section, &last, &dummy);
        ++evaluations;
        u = Working_Utilisation(last);
        complete = Is_Complete(last);
        // The first hit is kept; later evaluations do not replace it.
        if (complete && In_Target(u) && !accepted) {
            accepted = true;
            lam_acc = lam;
            acc = last;
        }
        if (complete && u > 1.0 && (!have_hi || lam < lam_hi)) {
            have_hi = true;
            lam_hi = lam;
            u_hi = u;
        } else if (!complete && u > 1.0 && (lam_over == 0.0 || lam < lam_over)) {
            // Kept apart from lam_hi: its u comes from a single stage and does not continue the
            // curve of U, so it may guide the search but not serve for interpolation.
            lam_over = lam;
        }
        if (complete && u < 0.995 && (!have_lo || lam > lam_lo)) {
            have_lo = true;
            lam_lo = lam;
            u_lo = u;
            // The whole record is stored as well, because Calc_TSV falls back on it when nothing
            // lands in the target window.
            lo = last;
        }
        return u;
    }
};

double Brent_Function(double lam, void* context)
{
    Search* s = static_cast<Search*>(context);
    // Zero looks like a root to the finder. This ends it early once a level is accepted or the
    // budget is spent, without a further evaluation.
    if (s->accepted || s->Exhausted()) return 0.0;   // stops the root finder
    return s->Evaluate(lam) - 0.9975;
}

// Refines the bracket [lam_lo, lam_hi]: Brent's method, then false position.
void Refine(Search& s)
{
    if (s.accepted || s.Exhausted()) return;
    if (s.u_lo <= 0.9975) {
        int status = 0;
        Find_Root_Bracketed(s.lam_lo, s.u_lo - 0.9975, s.lam_hi, s.u_hi - 0.9975, Brent_Function,
                            kMaxEvaluations - s.evaluations, 1e-12, 0.0025, &s, &status);
        if (s.accepted || s.Exhausted()) return;
    }
    while (!s.accepted && !s.Exhausted()) {
        // Straight line between the ends, aimed at U = 1: u_lo = 0.9 and u_hi = 1.4 give q = 0.2.
        // The clamp keeps the probe off the ends, where the bracket would hardly shrink.
        double q = std::clamp((1.0 - s.u_lo) / (s.u_hi - s.u_lo), 0.02, 0.98);
        double lam = s.lam_lo + (s.lam_hi - s.lam_lo) * q;
        // When rounding puts the probe on an end, the middle is taken instead.
        if (!(lam > s.lam_lo && lam < s.lam_hi)) lam = 0.5 * (s.lam_lo + s.lam_hi);
        // Copied before the call because Evaluate moves the ends itself, and the test below needs
        // the old ones.
        double u_lo = s.u_lo, u_hi = s.u_hi;
        double u = s.Evaluate(lam);
        // Outside the old range the utilisation no longer rises steadily between the ends, and
        // interpolation has lost its basis.
        if (!s.complete || !(u > u_lo && u < u_hi)) return;
        if (u <= 1.0) {   // Evaluate moved the lower end below 0.995 or accepted
            s.lam_lo = lam;
            s.u_lo = u;
        }
    }
}

}  // namespace

// Evaluates once at the given forces, then looks for the factor lam at which the section is just
// fully used and reports U = 1 / lam. After a successful search the record holds the plate forces
// and limits of the scaled forces, while U refers to the given ones.
int Calc_TSV(const SectionForceSet* forces, const double* steel, const TsvSection* section, TsvResult* result,
             int* evaluations)
{
    if (evaluations) *evaluations = 0;
    int search = 0;
    if (!Calc_TSV_Core(forces, steel, section, result, &search)) return 0;
    Search s{forces, steel, section};
    s.evaluations = 1;
    const double u0 = Working_Utilisation(*result);
    double u = u0;
    // No search for closed forms, for a result already in the window, or for nearly unloaded
    // sections, where the load factor would become very large.
    bool done = !search || u <= 0.005 || In_Target(u);
    if (!done) {
        s.last = *result;
        s.u = u;
        s.complete = Is_Complete(*result);
        if (s.complete && u > 1.0) {
            s.have_hi = true;
            s.lam_hi = 1.0;
            s.u_hi = u;
        } else if (!s.complete && u > 1.0) {
            s.lam_over = 1.0;
        } else if (s.complete) {
            s.have_lo = true;
            s.lam_lo = 1.0;
            s.u_lo = u;
            s.lo = *result;
        }
        double lam = 1.0;
        // Downwards until the method holds.
        while (u > 1.0 && !s.accepted && !s.Exhausted()) {
            // Aims a little below the limit: u = 2 at lam = 1 gives 0.45. If the estimate 1 / u is
            // not below the current lam, as with u = 1.1 at 0.45, lam is halved so that the load
            // surely falls.
            lam = (1.0 / u < lam) ? 0.9 / u : lam / 2.0;
            u = s.Evaluate(lam);
        }
        // Upwards until it no longer holds.
        while (!s.accepted && !s.Exhausted() && !s.have_hi) {
            // Below a known incomplete level the search halves the gap to it. Otherwise it aims
            // slightly above the limit, u = 0.4 at lam = 1 giving 2.75, or doubles lam when that
            // estimate would not raise the load.
            if (s.lam_over > 0.0) lam = 0.5 * (s.lam_lo + s.lam_over);
            else if (u > 0.0 && 1.1 / u > lam) lam = 1.1 / u;
            else lam = 2.0 * lam;
            u = s.Evaluate(lam);
        }
        if (s.have_lo && s.have_hi) Refine(s);

        TsvResult final_result{};
        double lam_final = 0.0;
        if (s.accepted) {
            final_result = s.acc;
            lam_final = s.lam_acc;
        } else if (s.have_lo && s.u_lo > 0.0) {
            // No evaluation within the target: the largest load level that
            // holds bounds the utilisation from above.
            final_result = s.lo;
            lam_final = s.lam_lo;
        }
        if (lam_final > 0.0) {
            *result = final_result;
            // Forces that can be raised 2.5 times use 0.4 of the section; forces that must be
            // lowered to 0.5 use 2.0.
            double U_lam = 1.0 / lam_final;
            if ((result->flags & TSV_FLAG_FINAL) && !(result->U > 1.0 && U_lam <= 1.0)) result->U = U_lam;
            if (U_lam > 1.0) {
                result->U = U_lam;
                result->flags |= TSV_FLAG_FINAL;
            }
        } else {
            // Nothing complete found: keep the first evaluation, never below 1.
            result->U = std::max(u0, 1.0);
            result->flags |= TSV_FLAG_FINAL;
        }
        if (result->U > 990000.0) std::printf("tsv: result->U > 0.99e6\n");
    }
    if (evaluations) *evaluations = s.evaluations;
    return 1;
}

// Direction 1 corresponds to the minor flag of Set_TSV_Method. For named profiles the answers
// match the cases in which Rolled_Block returns a type, so both have to be changed together.
int Is_TSV_Applicable(const ProfileDescription* desc, const char* text, int direction)
{
    if (!desc || desc->type == 99) return 0;
    const bool d1 = direction == 1;
    if (desc->named) {
        char name[64];
        Get_Profile_Text_Name(text, name, sizeof name);
        const bool turned = text && text[0] == '-';
        switch (Get_Profile_Shape_Type(name)) {
        case 1: case 7: case 11: case 12: return 1;
        case 2: return !(turned && d1);
        case 3: return !(!turned && d1);
        case 4: return d1;
        case 5: case 6: return direction == 0;
        default: return 0;
        }
    }
    switch (desc->type) {
    case 1: case 3: case 6: case 7: case 11: case 12: case 13: return 1;
    case 4: case 8: case 9: case 10: case 14: return d1;
    case 2: case 5: return direction == 0;
    default: return 0;
    }
}

// Independent of the direction: it asks whether the kind of section is suited at all. Parametric
// sections pass unless their type is 99, named ones by their shape number.
int Is_TSV_Section(const ProfileDescription* desc, const char* text)
{
    if (!desc || desc->type == 99) return 0;
    if (!desc->named) return 1;
    char name[64];
    Get_Profile_Text_Name(text, name, sizeof name);
    int shape = Get_Profile_Shape_Type(name);
    return shape >= 1 && shape <= 13 && shape != 4 && shape != 8 && shape != 9 && shape != 10;
}

int Calc_TSV_Method(const SectionForceSet* forces, const double* steel, StahlNachweisRecord* record,
                    TsvResult* result)
{
    if (result) Reset_TSV_Result(result);
    if (!forces || !steel || !record || !result) return 0;
    const int32_t code = Get_Stahl_Methodencode(0, record);
    // Without this bit the record carries no plate block, and its numbers must not be read as
    // plates.
    if (!(code & STAHL_METHOD_BLOCK)) return 0;
    const float* b = Get_Stahl_Methodenblock(0, record);
    // Rotation, centroid and shear centre come from the current model, not from the record. The
    // model must therefore hold the values of the same section when this is called.
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    TsvSection s{};
    // Layout written by Set_TSV_Method: the type in the low 4 bits, the code in the 20 bits above.
    // Code 0x12 with type 3 is stored as 0x123 plus the block bit.
    s.code = (code >> 4) & 0xFFFFF;
    s.type = code & 0xF;
    s.alpha = v.alpha;
    s.y_S = v.y_s;
    s.z_S = v.z_s;
    s.y_M = v.y_M;
    s.z_M = v.z_M;
    // The order of the 14 values has to match the array plates in Set_TSV_Method.
    s.y_0 = b[0];
    s.z_0 = b[1];
    s.y_o = b[2];
    s.z_o = b[3];
    s.y_s = b[4];
    s.z_s = b[5];
    s.y_u = b[6];
    s.z_u = b[7];
    s.b_o = b[8];
    s.t_o = b[9];
    s.h_s = b[10];
    s.t_s = b[11];
    s.b_u = b[12];
    s.t_u = b[13];
    return Calc_TSV(forces, steel, &s, result);
}

namespace {

// Method block being filled: the plates, zero where a row names nothing.
struct Block {
    double y_0 = 0, z_0 = 0, y_o = 0, z_o = 0, y_s = 0, z_s = 0, y_u = 0, z_u = 0;
    double b_o = 0, t_o = 0, h_s = 0, t_s = 0, b_u = 0, t_u = 0;
    // Two equal flanges at the same distance from the origin; z points down, so the upper one is
    // negative.
    void Flanges(double b, double t, double z) { b_o = b_u = b; t_o = t_u = t; z_o = -z; z_u = z; }
};

// Plates of a rolled profile (h, b, t_w, t_f); the type or 0 when not applicable.
int Rolled_Block(int shape, bool turned, bool minor, double h, double b, double tw, double tf, Block& k)
{
    switch (shape) {
    case 1:
        // Lying on its side, the section has its two flanges upright: together they form a web of
        // thickness 2 t_f and height b. The former web becomes a single flange at mid-height,
        // where z_u stays 0.
        if (turned && minor) { k.t_s = 2 * tf; k.h_s = b; k.b_u = h - tf; k.t_u = tw; return 2; }
        k.Flanges(b, tf, (h - tf) / 2); k.t_s = tw; k.h_s = h - tf; return 3;
    case 2:
        if (turned && minor) return 0;
        // With h = 20 and t_f = 2 the flange centre is at -9 and the web, 18 high, is centred at
        // 1, so it runs from -8 to 10.
        k.b_o = b; k.t_o = tf; k.z_o = (tf - h) / 2; k.t_s = tw; k.z_s = tf / 2; k.h_s = h - tf; return 2;
    case 3:
        if (turned) { k.t_s = 2 * tf; k.h_s = b; k.b_u = h - 2 * tf; k.t_u = tw; k.z_u = (b - tw) / 2; return 2; }
        if (minor) return 0;
        k.Flanges(b, tf, (h - tf) / 2); k.t_s = tw; k.y_s = (b - tw) / 2; k.h_s = h - 2 * tf; return 3;
    case 4:
        if (!minor) return 0;
        // Turning exchanges the sides and their thicknesses, after which the same formulas hold.
        // The two side walls are merged into one web of twice the thickness.
        if (turned) { std::swap(b, h); std::swap(tw, tf); }
        k.Flanges(b, tf, (h - tf) / 2); k.t_s = 2 * tw; k.h_s = h - 2 * tf; return 3;
    case 5:
        if (minor) return 0;
        k.b_u = b; k.t_u = tf; k.z_u = (h - tf) / 2; k.t_s = tw; k.y_s = (b - tw) / 2; k.z_s = -tf / 2;
        k.h_s = h - tf; return 2;
    case 6:
        if (minor) return 0;
        // The flanges lie on opposite sides of the web, which gives the term e in Evaluate_Plates
        // a value other than zero.
        k.Flanges((b + tw) / 2, tf, (h - tf) / 2); k.y_o = (b - tw / 2) / 2; k.y_u = -k.y_o;
        k.t_s = tw; k.h_s = h - 2 * tf; return 3;
    case 7: k.h_s = h; k.t_s = tw; return 1;
    case 11: k.h_s = turned ? b : h; k.t_s = turned ? h : b; return 15;
    // Half the diameter as wall thickness makes the inner radius zero in Evaluate_Circle.
    case 12: k.h_s = h; k.t_s = h / 2; return 14;
    default: return 0;
    }
}

// Plates of a rolled I section (h, b, t_w, t_f) made equivalent to the
// profile: the web is the shear area A - 2 b t_f + (t_w + 2 r) t_f with the
// plastic modulus of the web band (the inner halves of the flanges beside the
// web included), the flanges take the rest of the area and of the plastic
// moduli W_pl,y, W_pl,z. Plates of area A_p and plastic modulus W_p get the
// height 4 W_p / A_p (rectangle: W_pl = A h / 4). Kept as they are unless all
// values are positive and the web's share lies strictly inside the section's.
void Equivalent_Plates(double h, double b, double tw, double tf, double A, double W_y, double W_z, double r,
                       Block& k)
{
    if (!(h > 0 && b > 0 && tw > 0 && tf > 0 && A > 0 && W_y > 0 && W_z > 0 && r > 0)) return;
    const double A_f = b * tf;
    const double a_r = (2 * r + tw) * tf;
    const double A_s = a_r - 2 * A_f + A;
    // The full flanges are taken out of W_y and the inner half bands put back. Their centres lie
    // at h / 2 - 0.75 t_f, so the arm is (h - 1.5 t_f) / 2: for h = 20 and t_f = 1 it is 9.25.
    const double W_s = (tf - h) * A_f + W_y + (h - 1.5 * tf) * a_r / 2;
    // A_s below A also guarantees that A_fl is positive, so the divisions below hold. On refusal
    // the block keeps the plates it already has.
    if (!(A_s > 0 && A_s < A && W_s > 0 && W_s < W_y)) return;
    const double A_fl = 2 * A_f - a_r;   // both flanges
    k.h_s = 4 * W_s / A_s;
    k.t_s = A_s / k.h_s;
    // W_z is given to the flanges alone, whose common area is A_fl; the web counts as having none.
    // The thickness then restores the area, and the distance (W_y - W_s) / A_fl restores the rest
    // of W_y.
    const double b_fl = 4 * W_z / A_fl;
    k.Flanges(b_fl, A_fl / (2 * b_fl), (W_y - W_s) / A_fl);
}

// Plates of a parametric section (d[0..7] = d1..d8); the type or 0.
int Parametric_Block(int t, bool minor, const float* dv, Block& k)
{
    // Shifted by one so that the indices below agree with the names d1 to d8.
    double d[9] = {0};
    for (int i = 0; i < 8; ++i) d[i + 1] = dv[i];
    switch (t) {
    case 1: k.Flanges(d[2], d[4], (d[1] - d[4]) / 2); k.t_s = d[3]; k.h_s = d[1] - 2 * d[4]; return 3;
    case 2:
        k.b_o = d[2]; k.t_o = d[4]; k.z_o = (d[4] - d[1]) / 2; k.z_s = d[4] / 2; k.t_s = d[3];
        k.h_s = d[1] - d[4]; return 2;
    case 3:
        k.Flanges(d[2], d[4], (d[1] - d[4]) / 2); k.t_s = d[3]; k.y_s = (d[2] - d[3]) / 2;
        k.h_s = d[1] - 2 * d[4]; return 3;
    case 4:
        if (!minor) return 0;
        k.Flanges(d[2], d[4], (d[1] - d[4]) / 2); k.t_s = 2 * d[3]; k.h_s = d[1] - 2 * d[4]; return 3;
    case 5:
        if (minor) return 0;
        k.b_u = d[2]; k.t_u = d[4]; k.z_u = (d[1] - d[4]) / 2; k.t_s = d[3]; k.y_s = (d[2] - d[3]) / 2;
        k.z_s = -d[4] / 2; k.h_s = d[1] - d[4]; return 2;
    case 6:
        if (minor) return 0;
        k.Flanges((2 * d[2] - d[4]) / 2, d[4], (d[1] - d[4]) / 2); k.y_o = (2 * d[2] - d[4]) / 4; k.y_u = -k.y_o;
        k.t_s = d[3]; k.h_s = d[1] - 2 * d[4]; return 3;
    case 7: k.h_s = d[1]; k.t_s = d[3]; return 1;
    case 8: case 9:
        if (!minor) return 0;
        // Measured from mid-height: d8 = 20, d6 = 2 and d2 = 1 put the flanges at -9 and 9.5 and
        // the web, 17 high, at 0.5, so that it exactly fills the space from -8 to 9.
        k.b_o = d[5]; k.t_o = d[6]; k.z_o = (d[6] - d[8]) / 2;
        k.b_u = t == 9 ? 2 * d[1] : d[1]; k.t_u = d[2]; k.z_u = (d[8] - d[2]) / 2;
        k.t_s = d[7]; k.z_s = (d[6] - d[2]) / 2; k.h_s = d[8] - d[2] - d[6]; return 3;
    case 10:
        if (!minor) return 0;
        k.b_o = d[5]; k.t_o = d[6]; k.z_o = (d[6] - d[8]) / 2;
        k.b_u = d[5] - 2 * d[3] - d[7] / 2; k.t_u = d[2]; k.z_u = d[8] / 2 - d[4];
        k.t_s = d[7]; k.z_s = d[6] / 2; k.h_s = d[8] - d[6]; return 3;
    case 11: k.h_s = d[1]; k.t_s = d[2]; return 15;
    // d1 is the outer and d3 the inner diameter; half their difference is the wall.
    case 12: k.h_s = d[1]; k.t_s = (d[1] - d[3]) / 2; return 14;
    case 13:
        k.b_o = d[5]; k.t_o = d[2]; k.z_o = (d[2] - d[1]) / 2; k.b_u = d[6]; k.t_u = d[3]; k.z_u = (d[1] - d[3]) / 2;
        k.t_s = d[4]; k.z_s = (d[2] - d[3]) / 2; k.h_s = d[1] - d[3] - d[2]; return 3;
    case 14:
        if (!minor) return 0;
        k.b_u = d[1] - 2 * d[4]; k.t_u = d[3]; k.t_s = 2 * d[4]; k.h_s = d[2]; return 2;
    default: return 0;
    }
}

}  // namespace

int Set_TSV_Method(int32_t code, const QuerschnittFlags* norm, const ProfileDescription* desc,
                   StahlNachweisRecord* record, const char* text, int flags)
{
    if (!desc || !record || desc->type == 99) return 2;
    const bool turned = text && text[0] == '-';
    const bool minor = flags & 1;
    Block k;
    int type = 0;
    if (desc->named) {
        char name[64];
        Get_Profile_Text_Name(text, name, sizeof name);
        float v[PROFIL_VALUES] = {};
        char tag[5];
        if (!Read_Profile(name, v, tag)) return 2;
        const int shape = Get_Profile_Shape_Type(name);
        type = Rolled_Block(shape, turned, minor, v[0], v[1], v[2], v[3], k);
        if ((flags & 2) && shape == 1 && type == TSV_TYPE_TWO_FLANGES)
            Equivalent_Plates(v[0], v[1], v[2], v[3], v[4], v[17], v[22], v[25], k);
    } else {
        type = Parametric_Block(desc->type, minor, record->d, k);
    }
    if (!type) return 2;
    // The reference point is the web centre (for the closed forms the origin).
    k.y_0 = k.y_s;
    k.z_0 = k.z_s;
    float* b = Get_Stahl_Methodenblock(0, record);
    // Copied before the overwrite, since the section values may still fail further down and the
    // record must then be restored.
    float saved_block[14];
    std::copy(b, b + 14, saved_block);
    const int32_t saved_code = Get_Stahl_Methodencode(0, record);
    const double plates[14] = {k.y_0, k.z_0, k.y_o, k.z_o, k.y_s, k.z_s, k.y_u, k.z_u,
                               k.b_o, k.t_o, k.h_s, k.t_s, k.b_u, k.t_u};
    for (int i = 0; i < 14; ++i) b[i] = float(plates[i]);
    Set_Stahl_Methodencode(0, record, ((code & 0xFFFFF) << 4) | type | STAHL_METHOD_BLOCK);

    // Section values; without them the shape factors cannot be found and the
    // method does not apply.
    // method does not apply; the record keeps its earlier block and code.
    if (Calc_Profile_Section(nullptr, desc, text, record->d, 1, nullptr, nullptr) != 0) {
        std::copy(saved_block, saved_block + 14, b);
        Set_Stahl_Methodencode(0, record, saved_code);
        return 2;
    }
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    const int32_t id = Get_Querschnitt_Guete_Id(norm, desc->grade);
    // Lengths are in cm and stresses in kN/cm^2 here, so the thickness goes in times 10 and the
    // strength comes back times 0.1: 235 becomes 23.5.
    const double f_y = Get_Querschnitt_fy(norm, id, 10.0 * v.t_max) * 0.1;
    const double steel[2] = {0.0, f_y};
    auto factor = [&](double W_plus, double W_minus, bool about_y) {
        // The smaller modulus governs first yield. Under the moment W f_y the plastic utilisation
        // U is the inverse of the shape factor: U = 0.88 gives 1.136. A zero modulus or a failed
        // evaluation yields the factor 0.
        double W = std::min(std::fabs(W_plus), std::fabs(W_minus));
        SectionForceSet f{};
        (about_y ? f.M_y : f.M_z) = W * f_y;
        TsvResult r;
        if (!(W > 0.0) || !Calc_TSV_Method(&f, steel, record, &r)) return 0.0;
        return ((r.flags & TSV_FLAG_EVALUATED) && r.U > 0.0) ? 1.0 / r.U : 0.0;
    };
    record->alpha_pl_y = float(factor(v.W1_plus, v.W1_minus, true));
    record->alpha_pl_z = float(factor(v.W2_plus, v.W2_minus, false));
    return 3;
}

int Set_TSV_Method_Default(const QuerschnittFlags* norm, const ProfileDescription* desc,
                           StahlNachweisRecord* record, const char* text)
{
    return Set_TSV_Method(0, norm, desc, record, text, 0);
}

namespace {

// Symbols of the report: relation sign, arrow to the utilisation, rho.
const char* const kLe = SYM_LE;
const char* const kArrow = "\x88";
const char* const kRho = "\xCB";

}  // namespace

// The flags, not the section type, decide what is printed. The nested conditions follow the order
// of the evaluation stages, so that stages never reached do not show their -1. An unevaluated
// record prints nothing and still returns 1.
int Print_TSV_Result(FILE* f, int /*ignored*/, const char* in, const TsvResult* r)
{
    if (!f || !r) return 0;
    if (!in) in = "";
    const int32_t fl = r->flags;
    if (!(fl & TSV_FLAG_EVALUATED)) return 1;
    auto shear_line = [&] {
        // The factor 0.01 turns kNcm into kNm, here and in the other moment lines.
        std::fprintf(f, "%sAusnutzung aus Schub:  V = %.2f kN,  M\xCE\\xp\xCEr = %.2f kNm  %s  U\xCE\\%s\xCEr = %.3f\n", in,
                     r->V_s, r->Mxp_s * 0.01, kArrow, SYM_TAU, r->U_tau);
    };
    if (fl & TSV_FLAG_CIRCULAR) {
        shear_line();
        if (fl & TSV_FLAG_YIELD) {
            std::fprintf(f, "%sReduktionsfaktor der Streckgrenze:  %s\xCE\\y,%s\xCEr = %.3f\n", in, kRho, SYM_TAU, r->rho_s);
            if (fl & TSV_FLAG_N_LIMITS) {
                std::fprintf(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN,  N = %.2f kN  %s  U\xCE\\N\xCEr = %.3f\n",
                             in, r->N_min, kLe, kLe, r->N_max, r->N, kArrow, r->U_N);
                if (fl & TSV_FLAG_M_LIMITS) {
                    std::fprintf(f,
                                 "%sAusnutzung Moment:  %.2f kNm %s M %s %.2f kNm,  M = %.2f kNm  %s  U\xCE\\My\xCEr = %.3f\n",
                                 in, r->M_min * 0.01, kLe, kLe, r->M_max * 0.01, r->M_y * 0.01, kArrow, r->U_My);
                    if ((fl & TSV_FLAG_COMPLETE) && (fl & TSV_FLAG_FINAL))
                        std::fprintf(f, "%sAusnutzung aus Teilschnittgr\x94\xE1\x65nverfahren:  U\xCE\\%s\xCEr = %.3f\n", in,
                                     SYM_SIGMA, r->U);
                }
            }
        }
    } else if (fl & TSV_FLAG_RECTANGLE) {
        // No nesting is needed here: Evaluate_Rectangle fills its utilisations without returning
        // between the stages. MSa_o holds the moment about z in this case.
        shear_line();
        std::fprintf(f, "%sAusnutzung aus y-Biegung:  N = %.2f kN,  M\xCE\\y\xCEr = %.2f kNm  %s  U\xCE\\My\xCEr = %.3f\n", in,
                     r->N, r->M_y * 0.01, kArrow, r->U_My);
        std::fprintf(f, "%sAusnutzung aus y/z-Biegung:  M\xCE\\z\xCEr = %.2f kNm,  U\xCE\\My\xCEr = %.3f  %s  U\xCE\\Myz\xCEr = %.3f\n",
                     in, r->MSa_o * 0.01, r->U_My, kArrow, r->U_MS);
        std::fprintf(f, "%sAusnutzung aus Schub und Biegung:  U\xCE\\%s\xCEr = %.3f\n", in, SYM_SIGMA, r->U);
    } else {
        const bool upper = fl & TSV_FLAG_UPPER, lower = fl & TSV_FLAG_LOWER, web = fl & TSV_FLAG_WEB;
        if (upper)
            std::fprintf(f,
                         "%sTeilschnittgr\x94\xE1\x65n Gurt oben:  V\xCE\\o\xCEr = %.2f kN,  M\xCE\\xp,o\xCEr = %.2f kNm,  "
                         "M\xCE\\Sa,o\xCEr = %.2f kNm\n",
                         in, r->V_o, r->Mxp_o * 0.01, r->MSa_o * 0.01);
        if (lower)
            std::fprintf(f,
                         "%sTeilschnittgr\x94\xE1\x65n Gurt unten:  V\xCE\\u\xCEr = %.2f kN,  M\xCE\\xp,u\xCEr = %.2f kNm,  "
                         "M\xCE\\Sa,u\xCEr = %.2f kNm\n",
                         in, r->V_u, r->Mxp_u * 0.01, r->MSa_u * 0.01);
        if (web)
            std::fprintf(f, "%sTeilschnittgr\x94\xE1\x65n Steg:  V\xCE\\s\xCEr = %.2f kN,  M\xCE\\xp,s\xCEr = %.2f kNm\n", in, r->V_s,
                         r->Mxp_s * 0.01);
        std::fprintf(f, "%sTeilschnittgr\x94\xE1\x65n Hauptbiegung (Schwerpunkt):  N = %.2f kN,  M\xCE\\y,s\xCEr = %.2f kNm\n", in,
                     r->N, r->M_y_s * 0.01);
        // Per existing plate, the values after the first separated by ",".
        struct Plate {
            bool exists;
            const char* key;
            double value;
        };
        auto plates = [&](const char* fmt_head, const Plate (&p)[3], int n, const char* sym1, const char* sym2) {
            const char* sep = "";
            for (int i = 0; i < n; ++i) {
                if (!p[i].exists) continue;
                // The format must match the choice: five conversions when a second symbol is
                // given, four without it.
                if (sym2)
                    std::fprintf(f, fmt_head, sep, sym1, sym2, p[i].key, p[i].value);
                else
                    std::fprintf(f, fmt_head, sep, sym1, p[i].key, p[i].value);
                sep = ",";
            }
        };
        std::fprintf(f, "%sAusnutzung aus Schub:", in);
        const Plate tau[3] = {{upper, "o", r->U_tau_o}, {lower, "u", r->U_tau_u}, {web, "s", r->U_tau_s}};
        plates("%s  U\xCE\\%s,%s\xCEr = %.3f", tau, 3, SYM_TAU, nullptr);
        std::fprintf(f, "  %s  U\xCE\\%s\xCEr = %.3f\n", kArrow, SYM_TAU, r->U_tau);
        if (fl & TSV_FLAG_YIELD) {
            std::fprintf(f, "%sReduktionsfaktoren der Streckgrenzen: ", in);
            const Plate rho[3] = {{upper, "o", r->rho_o}, {lower, "u", r->rho_u}, {web, "s", r->rho_s}};
            plates("%s  %s\xCE\\y,%s,%s\xCEr = %.3f", rho, 3, kRho, SYM_TAU);
            std::fprintf(f, "\n");
            std::fprintf(f, "%sAusnutzung aus Gurtbiegung M\xCE\\Sa\xCEr: ", in);
            const char* sep = "";
            if (upper) {
                std::fprintf(f, "%s  U\xCE\\MS,o\xCEr = %.3f", sep, r->U_MS_o);
                sep = ",";
            }
            if (lower) std::fprintf(f, "%s  U\xCE\\MS,u\xCEr = %.3f", sep, r->U_MS_u);
            std::fprintf(f, "  %s  U\xCE\\MS\xCEr = %.3f\n", kArrow, r->U_MS);
            if (fl & TSV_FLAG_N_LIMITS) {
                if (upper)
                    std::fprintf(f, "%sGrenznormalkr\x84\x66te Gurt oben:  %.2f kN %s N\xCE\\o\xCEr %s %.2f kN\n", in, r->N_o_min,
                                 kLe, kLe, r->N_o_max);
                if (lower)
                    std::fprintf(f, "%sGrenznormalkr\x84\x66te Gurt unten:  %.2f kN %s N\xCE\\u\xCEr %s %.2f kN\n", in, r->N_u_min,
                                 kLe, kLe, r->N_u_max);
                if (web)
                    std::fprintf(f, "%sGrenznormalkr\x84\x66te Steg:  %.2f kN %s N\xCE\\s\xCEr %s %.2f kN\n", in, r->N_s_min, kLe,
                                 kLe, r->N_s_max);
                std::fprintf(f, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN  %s  U\xCE\\N\xCEr = %.3f\n", in, r->N_min,
                             kLe, kLe, r->N_max, kArrow, r->U_N);
                if (fl & TSV_FLAG_M_LIMITS)
                    std::fprintf(f,
                                 "%sAusnutzung y-Moment (Schwerpunkt):  %.2f kNm %s M\xCE\\y,s\xCEr %s %.2f kNm  %s  "
                                 "U\xCE\\My\xCEr = %.3f\n",
                                 in, r->M_min * 0.01, kLe, kLe, r->M_max * 0.01, kArrow, r->U_My);
            }
        }
    }
    // The rectangle is left out because it has no load search, and its U was already printed
    // above.
    if ((fl & TSV_FLAG_FINAL) && !(fl & TSV_FLAG_RECTANGLE))
        std::fprintf(f, "%sAusnutzung aus Laststeigerung der Teilschnittgr\x94\xE1\x65n:  U\xCE\\%s,pl\xCEr = %.3f\n", in, SYM_SIGMA,
                     r->U);
    return 1;
}
