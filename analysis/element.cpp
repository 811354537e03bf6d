// The conical shell element: strain matrices, stiffness with elastic bedding,
// equivalent nodal loads of distributed loads and temperature, and the section
// values at any point of the element (see element.h).
//
// ELREAD / ELWRIT move the element record window of the work array to and
// from the element file of the record layer.
//
// Strains of the axisymmetric shell (Kirchhoff theory, straight meridian):
//   eps_s = du/ds, eps_theta = (u sin phi + w cos phi)/r,
//   kappa_s = -d2w/ds2, kappa_theta = -sin phi (dw/ds)/r,
// u linear, w cubic Hermite along the element (in the hoop strain of mode 2
// linear). Constitutive law: isotropic plate, D_m = E t/(1 - nu^2),
// D_b = D_m t^2/12. Everything works on fixed local arrays.
#include "analysis/element.h"

#include <cmath>

#include "analysis/fehle1.h"
#include "analysis/gaussp.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "analysis/xbusy.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Direction and length of an element from its geometry; on a zero length every
// term that divides by L is 0.
struct Direction {
    double L, rL, c, s;  // length, 1/L, cos phi = dz/L, sin phi = dr/L
};

Direction Element_Direction(const double *geo)
{
    const double dz = geo[2] - geo[0];
    const double dr = geo[3] - geo[1];
    Direction d;
    d.L = std::sqrt(dz * dz + dr * dr);
    d.rL = d.L != 0.0 ? 1.0 / d.L : 0.0;
    d.c = dz * d.rL;
    d.s = dr * d.rL;
    return d;
}

double Radius_At(const double *geo, double xi) { return geo[1] + xi * (geo[3] - geo[1]); }

// Membrane and bending stiffness of the block.
struct Rigidity {
    double Dm, Db, nu, rt;  // D_m, D_b, nu, 1/t (0 for t = 0)
};

Rigidity Block_Rigidity(const double *blk)
{
    const double E = blk[kBlkE - 1], nu = blk[kBlkNu - 1], t = blk[kBlkThick - 1];
    Rigidity m;
    m.nu = nu;
    m.Dm = E * t / (1.0 - nu * nu);
    m.Db = m.Dm * t * t * 0.08333333333333333;
    m.rt = t != 0.0 ? 1.0 / t : 0.0;
    return m;
}

// Global from local: K <- T K T^T and F <- T F with T = diag(R, R),
// R = [[c, -s, 0], [s, c, 0], [0, 0, 1]].
void Rotate_Matrix_To_Global(double *K, double c, double s)
{
    double T[36] = {0.0};  // column by column
    for (int blk = 0; blk < 2; ++blk) {
        const int o = 3 * blk;
        T[(o + 0) * 6 + o + 0] = c;  T[(o + 1) * 6 + o + 0] = -s;
        T[(o + 0) * 6 + o + 1] = s;  T[(o + 1) * 6 + o + 1] = c;
        T[(o + 2) * 6 + o + 2] = 1.0;
    }
    double TK[36];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 6; ++k) sum += T[k * 6 + i] * K[j * 6 + k];
            TK[j * 6 + i] = sum;
        }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 6; ++k) sum += TK[k * 6 + i] * T[k * 6 + j];  // (T K) T^T
            K[j * 6 + i] = sum;
        }
}

void Rotate_Vector_To_Global(double *F, double c, double s)
{
    for (int o = 0; o < 6; o += 3) {
        const double fu = F[o], fw = F[o + 1];
        F[o] = c * fu - s * fw;
        F[o + 1] = s * fu + c * fw;
    }
}

}  // namespace

namespace {

// BMATK and BMATR with the direction of the element already at hand.
[[gnu::always_inline]] inline void strain_matrix(const double *geo, const Direction &d, double xi, int32_t mode, double *B)
{
    const double r = Radius_At(geo, xi);
    const double rho = r != 0.0 ? 1.0 / r : 0.0;
    for (int k = 0; k < 24; ++k) B[k] = 0.0;
    auto at = [B](int row, int col) -> double & { return B[(col - 1) * 4 + (row - 1)]; };
    const double x = xi, x2 = xi * xi, x3 = x2 * xi;

    double Wa, Wba, Wbb;  // w-interpolation of the hoop strain
    if (mode == 2) {
        Wa = 1.0 - x;
        Wba = 0.0;
        Wbb = 0.0;
    } else {
        Wa = 1.0 - 3.0 * x2 + 2.0 * x3;
        Wba = d.L * (x - 2.0 * x2 + x3);
        Wbb = d.L * (x3 - x2);
    }
    at(1, 1) = -d.rL;
    at(1, 4) = d.rL;

    at(2, 1) = (1.0 - x) * d.s * rho;
    at(2, 2) = Wa * d.c * rho;
    at(2, 3) = Wba * d.c * rho;
    at(2, 4) = x * d.s * rho;
    at(2, 5) = (1.0 - Wa) * d.c * rho;
    at(2, 6) = Wbb * d.c * rho;

    at(3, 2) = (6.0 - 12.0 * x) * d.rL * d.rL;
    at(3, 3) = (4.0 - 6.0 * x) * d.rL;
    at(3, 5) = -(6.0 - 12.0 * x) * d.rL * d.rL;
    at(3, 6) = (2.0 - 6.0 * x) * d.rL;

    at(4, 2) = 6.0 * (x - x2) * d.rL * d.s * rho;
    at(4, 3) = (4.0 * x - 1.0 - 3.0 * x2) * d.s * rho;
    at(4, 5) = -6.0 * (x - x2) * d.rL * d.s * rho;
    at(4, 6) = (2.0 * x - 3.0 * x2) * d.s * rho;
}

[[gnu::always_inline]] inline void strain_derivative(const double *geo, const Direction &d, double xi, int32_t mode, double *Bp)
{
    const double r = Radius_At(geo, xi);
    const double rho = r != 0.0 ? 1.0 / r : 0.0;
    for (int k = 0; k < 24; ++k) Bp[k] = 0.0;
    auto at = [Bp](int row, int col) -> double & { return Bp[(col - 1) * 4 + (row - 1)]; };
    const double x = xi, x2 = xi * xi;
    const double rL2 = d.rL * d.rL, rL3 = rL2 * d.rL;

    at(2, 1) = -d.s * rho * d.rL;
    at(2, 4) = d.s * rho * d.rL;
    if (mode == 2) {
        at(2, 2) = -d.c * rho * d.rL;
        at(2, 5) = d.c * rho * d.rL;
    } else {
        at(2, 2) = (6.0 * x2 - 6.0 * x) * d.rL * d.c * rho;
        at(2, 3) = (1.0 - 4.0 * x + 3.0 * x2) * d.c * rho;
        at(2, 5) = -at(2, 2);
        at(2, 6) = (3.0 * x2 - 2.0 * x) * d.c * rho;
    }

    at(3, 2) = -12.0 * rL3;
    at(3, 3) = -6.0 * rL2;
    at(3, 5) = 12.0 * rL3;
    at(3, 6) = -6.0 * rL2;

    at(4, 2) = 6.0 * (1.0 - 2.0 * x) * rL2 * d.s * rho;
    at(4, 3) = (4.0 - 6.0 * x) * d.rL * d.s * rho;
    at(4, 5) = -at(4, 2);
    at(4, 6) = (2.0 - 6.0 * x) * d.rL * d.s * rho;
}

} // namespace

void BMATK(const double *geo, const double &xi, const int32_t &mode, double *B)
{
    strain_matrix(geo, Element_Direction(geo), xi, mode, B);
}

void BMATR(const double *geo, const double &xi, const int32_t &mode, double *Bp)
{
    strain_derivative(geo, Element_Direction(geo), xi, mode, Bp);
}

namespace {

// ELSTIF, and with K null only its load vectors (the same operations on them).
void element_matrices(const double *geo, const double *blk, int32_t n, double *K, double *Fp, double *FT)
{
    // 1. Clear the results; rigidities.
    if (K)
        for (int k = 0; k < 36; ++k) K[k] = 0.0;
    for (int k = 0; k < 6; ++k) Fp[k] = FT[k] = 0.0;
    const Rigidity m = Block_Rigidity(blk);
    const double za = geo[0], zb = geo[2];

    // 2. Load law per component (u, w, beta): p(xi) = (1-xi) A + xi B + C.
    double A[3], Bc[3], C[3];
    bool loads = false;
    for (int i = 0; i < 3; ++i) {
        const double g = blk[kBlkGradient - 1 + i];
        A[i] = blk[kBlkLoadA - 1 + i] + g * za;
        Bc[i] = blk[kBlkLoadB - 1 + i] + g * zb;
        C[i] = -g * blk[kBlkZref - 1];
        if (A[i] != 0.0 || Bc[i] != 0.0 || C[i] != 0.0) loads = true;
    }

    // 3. Temperature resultants of the free thermal strain (alpha T in both
    //    directions) and curvature (-(2/t) alpha dT in both directions).
    const double alpha = blk[kBlkAlpha - 1];
    const double eT = alpha * blk[kBlkTemp - 1];
    const double cT = alpha * blk[kBlkDTemp - 1] * 2.0 * m.rt;
    const double NT = eT * (m.Dm + m.nu * m.Dm);
    const double MT = -cT * (m.Db + m.nu * m.Db);
    const bool temperature = eT != 0.0 || cT != 0.0;

    // 4. Bedding.
    const double kb[3] = {blk[kBlkKu - 1], blk[kBlkKw - 1], blk[kBlkKbeta - 1]};
    const bool bedding = K && (kb[0] != 0.0 || kb[1] != 0.0 || kb[2] != 0.0);
    if (!K && !loads && !temperature)
        return;
    // The local bedding matrix cleared; direction of the element.
    double Kb[36] = {0.0};
    const Direction d = Element_Direction(geo);

    // 5. Gauss integration along the element; dV = 2 pi r * L/2 * weight.
    const int32_t mode2 = 2;
    for (int32_t g = 1; g <= n; ++g) {
        double xg, wg;
        GAUSSP(g, n, xg, wg);
        const double xi = 0.5 * (xg + 1.0);
        const double dV = kPi * d.L * wg * Radius_At(geo, xi);

        if (loads || bedding) {
            double N[18];
            NMATR(geo, xi, N, mode2);
            if (loads) {
                double p[3];
                for (int i = 0; i < 3; ++i) p[i] = (1.0 - xi) * A[i] + xi * Bc[i] + C[i];
                for (int j = 0; j < 6; ++j)
                    for (int i = 0; i < 3; ++i) Fp[j] += dV * N[j * 3 + i] * p[i];
            }
            if (bedding)
                for (int j = 0; j < 6; ++j)
                    for (int l = 0; l < 6; ++l) {
                        double sum = 0.0;
                        for (int i = 0; i < 3; ++i) sum += N[j * 3 + i] * kb[i] * N[l * 3 + i];
                        Kb[l * 6 + j] += dV * sum;
                    }
        }

        if (!K && !temperature)
            continue;
        double B[24];
        strain_matrix(geo, d, xi, mode2, B);
        if (temperature) {
            const double sT[4] = {NT, NT, MT, MT};
            for (int j = 0; j < 6; ++j)
                for (int i = 0; i < 4; ++i) FT[j] += dV * B[j * 4 + i] * sT[i];
        }
        if (!K)
            continue;
        // D B, column by column (block diagonal D).
        double DB[24];
        for (int j = 0; j < 6; ++j) {
            const double *b = B + j * 4;
            DB[j * 4 + 0] = m.Dm * (b[0] + m.nu * b[1]);
            DB[j * 4 + 1] = m.Dm * (m.nu * b[0] + b[1]);
            DB[j * 4 + 2] = m.Db * (b[2] + m.nu * b[3]);
            DB[j * 4 + 3] = m.Db * (m.nu * b[2] + b[3]);
        }
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 6; ++i) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) sum += B[i * 4 + k] * DB[j * 4 + k];
                K[j * 6 + i] += dV * sum;
            }
    }

    // 6. Bedding into K, then global directions.
    if (K) {
        for (int k = 0; k < 36; ++k) K[k] += Kb[k];
        Rotate_Matrix_To_Global(K, d.c, d.s);
    }

    // 7. Load vectors into global directions.
    if (loads) Rotate_Vector_To_Global(Fp, d.c, d.s);
    if (temperature) Rotate_Vector_To_Global(FT, d.c, d.s);
}

} // namespace

void ELSTIF(const double *geo, const double *blk, const int32_t &n, double *K, double *Fp,
            double *FT)
{
    element_matrices(geo, blk, n, K, Fp, FT);
}

void ELLOAD(const double *geo, const double *blk, const int32_t &n, double *Fp, double *FT)
{
    element_matrices(geo, blk, n, nullptr, Fp, FT);
}

namespace {

// ELKRAF with the direction and the rigidities of the element at hand.
void section_values(const double *geo, const double *blk, const Direction &d, const Rigidity &m, double xi,
                    const double *v, double *S)
{
    for (int k = 0; k < 6; ++k) S[k] = 0.0;
    const double r = Radius_At(geo, xi);
    const double rho = r != 0.0 ? 1.0 / r : 0.0;
    const int32_t mode2 = 2;

    double B[24], Bp[24];
    strain_matrix(geo, d, xi, mode2, B);
    strain_derivative(geo, d, xi, mode2, Bp);
    // e = B v and ep = Bp v, each sum from 0 column by column like the
    // dense product, over the entries the mode-2 matrices set: an entry
    // they leave at 0 gives a product of +-0 with a finite v, which leaves
    // the sum as it is (a sum that starts at +0 is never -0). A v that is not
    // finite stops the load case (RESCHK) before any section value is used.
    // Entry (row i, column j), both from 0, is B[4 j + i].
    double e[4] = {0.0, 0.0, 0.0, 0.0}, ep[4] = {0.0, 0.0, 0.0, 0.0};
    e[0] += B[0] * v[0];
    e[0] += B[12] * v[3];
    for (int j = 0; j < 6; ++j)
        e[1] += B[4 * j + 1] * v[j];
    for (int i = 2; i < 4; ++i) {
        e[i] += B[4 + i] * v[1];
        e[i] += B[8 + i] * v[2];
        e[i] += B[16 + i] * v[4];
        e[i] += B[20 + i] * v[5];
    }
    ep[1] += Bp[1] * v[0];
    ep[1] += Bp[5] * v[1];
    ep[1] += Bp[13] * v[3];
    ep[1] += Bp[17] * v[4];
    for (int i = 2; i < 4; ++i) {
        ep[i] += Bp[4 + i] * v[1];
        ep[i] += Bp[8 + i] * v[2];
        ep[i] += Bp[16 + i] * v[4];
        ep[i] += Bp[20 + i] * v[5];
    }

    // On the axis the strain matrix has no hoop terms (they would divide by
    // r = 0), which would give a closed plate or cone a hoop strain and hoop
    // curvature of 0 at its centre. A shell that closes at the axis has there
    // the limits of u_r/r and -sin phi beta/r, taken with the radial
    // displacement and the rotation of the axis point, which the shell keeps
    // at 0 (the limits are the slopes d u_r/dr and -d beta/ds): the hoop
    // values equal the meridional ones in a plate centre, as they must.
    if (r == 0.0 && d.s != 0.0) {
        const double ura = v[0] * d.s + v[1] * d.c, urb = v[3] * d.s + v[4] * d.c;
        e[1] = (urb - ura) * d.rL / d.s;  // d u_r/dr with u_r linear along the element
        e[3] = e[2];                      // -d beta/ds = kappa_s
    }

    const double alpha = blk[kBlkAlpha - 1];
    const double eT = -alpha * blk[kBlkTemp - 1];
    const double cT = 2.0 * m.rt * alpha * blk[kBlkDTemp - 1];

    S[0] = m.Dm * (e[0] + m.nu * e[1]) + (m.Dm + m.nu * m.Dm) * eT;  // nl
    S[1] = m.Db * (e[2] + m.nu * e[3]) + (m.Db + m.nu * m.Db) * cT;  // ml
    S[2] = m.Dm * (m.nu * e[0] + e[1]) + (m.Dm + m.nu * m.Dm) * eT;  // nm
    S[3] = m.Db * (m.nu * e[2] + e[3]) + (m.Db + m.nu * m.Db) * cT;  // mm

    // Transverse force from the moment equilibrium of the ring element,
    // d(r ml)/ds - mm dr/ds = r ql:  ql = d(ml)/ds + (ml - mm) sin phi / r.
    // The hoop curvature kappa_theta = -sin phi beta / r varies with r as well
    // as with beta; BMATR holds 1/r constant, so its derivative is completed by
    // d(1/r)/ds = -sin phi / r^2, i.e. d(kappa_theta)/ds = Bp*v - sin phi/r * kappa_theta.
    // On the axis (rho = 0) the correction term is left out.
    const double dkt = ep[3] - d.s * rho * e[3];
    S[4] = m.Db * (ep[2] + m.nu * dkt) + (S[1] - S[3]) * d.s * rho;  // ql
    S[5] = 0.0;                                                       // qm
}

} // namespace

void ELKRAF(const double *geo, const double *blk, const double &xi, const double *v, double *S)
{
    section_values(geo, blk, Element_Direction(geo), Block_Rigidity(blk), xi, v, S);
}

void ELKRAF_Ends(const double *geo, const double *blk, const double *v, double *Sa, double *Sb)
{
    const Direction d = Element_Direction(geo);
    const Rigidity m = Block_Rigidity(blk);
    section_values(geo, blk, d, m, 0.0, v, Sa);
    section_values(geo, blk, d, m, 1.0, v, Sb);
}

void STDRW(const double &d1, const double &d2, double &angle)
{
    if (d1 == 0.0 && d2 == 0.0) {
        // An element whose end points coincide: the input stops here.
        int code = 9925;
        FEHREC_I7(code);
        FEHLE(code);
        angle = 0.0;
        return;
    }
    angle = std::atan2(d2, d1);
}

void ELREAD(const int32_t &first, const int32_t &last, const int32_t &number)
{
    const int32_t file = IOUT(5), mark = 0, count = last - first + 1;
    int32_t tag = 0;
    H1124H(file, number, mark, WA_RP(first), count, tag);
    BBSTEP();
}

void ELWRIT(const int32_t &first, const int32_t &last, const int32_t &number)
{
    const int32_t file = IOUT(5), mark = 0, count = last - first + 1, tag = kElRecTag;
    H1125H(file, number, mark, WA_RP(first), count, tag);
    BBSTEP();
}

double *ELGET(const int32_t &number)
{
    const int32_t file = IOUT(5), first = FELD(1), last = FELD(8), count = last - first + 1;
    if (double *rec = H1124M(file, number, count)) {
        BBSTEP();   // the busy button advances as for a record read
        return rec;
    }
    ELREAD(first, last, number);
    return WA_RP(first);
}

void ELPUT(const int32_t &number, const double *rec)
{
    const int32_t first = FELD(1), last = FELD(8);
    if (rec == WA_RP(first))
        ELWRIT(first, last, number);
    else
        BBSTEP();   // the busy button advances as for a record write
}
