// Tests of the Gauss rules, the interpolation matrix and the conical shell
// element against mechanics: rigid-body modes of a ring, closed-form membrane
// and plate solutions solved on small meshes, hand-integrated nodal loads,
// and section values of known displacement fields.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/datnm1.h"
#include "analysis/element.h"
#include "analysis/gaussp.h"
#include "analysis/hio.h"
#include "analysis/j0050.h"
#include "frame_testutil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using Block = std::array<double, kBlkWords>;
using Geo = std::array<double, 4>;

Block Make_Block(double E, double nu, double t)
{
    Block b{};
    b[kBlkE - 1] = E;
    b[kBlkNu - 1] = nu;
    b[kBlkThick - 1] = t;
    return b;
}

struct ElementMatrices {
    double K[36], Fp[6], FT[6];
};

ElementMatrices Stiffness(const Geo &g, const Block &b, int n = 5)
{
    ElementMatrices m;
    const int32_t ng = n;
    ELSTIF(g.data(), b.data(), ng, m.K, m.Fp, m.FT);
    return m;
}

double Energy(const double *K, const double *v)
{
    double e = 0.0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) e += v[i] * K[j * 6 + i] * v[j];
    return e;
}

// Eigenvalues of a symmetric 6 x 6 matrix (cyclic Jacobi).
std::array<double, 6> Eigenvalues(const double *K)
{
    double a[6][6];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) a[i][j] = K[j * 6 + i];
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0;
        for (int p = 0; p < 6; ++p)
            for (int q = p + 1; q < 6; ++q) off += a[p][q] * a[p][q];
        if (off < 1e-300) break;
        for (int p = 0; p < 6; ++p)
            for (int q = p + 1; q < 6; ++q) {
                if (a[p][q] == 0.0) continue;
                const double th = 0.5 * std::atan2(2.0 * a[p][q], a[q][q] - a[p][p]);
                const double c = std::cos(th), s = std::sin(th);
                for (int k = 0; k < 6; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 6; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
            }
    }
    std::array<double, 6> ev;
    for (int i = 0; i < 6; ++i) ev[i] = a[i][i];
    return ev;
}

// A meridian of consecutive elements between nodes (z, r), assembled densely
// like the full-ring system of the core, with fixed degrees of freedom.
struct Chain {
    std::vector<Geo> elems;
    std::vector<Block> blocks;
    int nodes = 0;
    std::vector<double> v;  // global solution, 3 per node (z, r, beta)

    Chain(const std::vector<std::array<double, 2>> &zr, const Block &b)
    {
        nodes = static_cast<int>(zr.size());
        for (int e = 0; e + 1 < nodes; ++e) {
            elems.push_back({zr[e][0], zr[e][1], zr[e + 1][0], zr[e + 1][1]});
            blocks.push_back(b);
        }
    }

    // Solves K v = Fp + FT with the listed equations (0-based) fixed to 0.
    void Solve(const std::vector<int> &fixed)
    {
        const int n = 3 * nodes;
        std::vector<double> K(n * n, 0.0), F(n, 0.0);
        for (size_t e = 0; e < elems.size(); ++e) {
            const ElementMatrices m = Stiffness(elems[e], blocks[e]);
            const int o = 3 * static_cast<int>(e);
            for (int i = 0; i < 6; ++i) {
                F[o + i] += m.Fp[i] + m.FT[i];
                for (int j = 0; j < 6; ++j) K[(o + i) * n + o + j] += m.K[j * 6 + i];
            }
        }
        for (int f : fixed) {
            for (int k = 0; k < n; ++k) K[f * n + k] = K[k * n + f] = 0.0;
            K[f * n + f] = 1.0;
            F[f] = 0.0;
        }
        // Gaussian elimination with partial pivoting.
        std::vector<int> piv(n);
        for (int k = 0; k < n; ++k) {
            int p = k;
            for (int i = k + 1; i < n; ++i)
                if (std::fabs(K[i * n + k]) > std::fabs(K[p * n + k])) p = i;
            if (p != k) {
                for (int j = 0; j < n; ++j) std::swap(K[k * n + j], K[p * n + j]);
                std::swap(F[k], F[p]);
            }
            for (int i = k + 1; i < n; ++i) {
                const double f = K[i * n + k] / K[k * n + k];
                if (f == 0.0) continue;
                for (int j = k; j < n; ++j) K[i * n + j] -= f * K[k * n + j];
                F[i] -= f * F[k];
            }
        }
        v.assign(n, 0.0);
        for (int i = n - 1; i >= 0; --i) {
            double s = F[i];
            for (int j = i + 1; j < n; ++j) s -= K[i * n + j] * v[j];
            v[i] = s / K[i * n + i];
        }
    }

    // Local displacements (u, w, beta at a, then at b) of element e.
    std::array<double, 6> Local(int e) const
    {
        const Geo &g = elems[e];
        const double dz = g[2] - g[0], dr = g[3] - g[1], L = std::hypot(dz, dr);
        const double c = dz / L, s = dr / L;
        std::array<double, 6> l;
        for (int k = 0; k < 2; ++k) {
            const double vz = v[3 * (e + k)], vr = v[3 * (e + k) + 1];
            l[3 * k] = vz * c + vr * s;
            l[3 * k + 1] = -vz * s + vr * c;
            l[3 * k + 2] = v[3 * (e + k) + 2];
        }
        return l;
    }

    std::array<double, 6> Section(int e, double xi) const
    {
        const std::array<double, 6> l = Local(e);
        std::array<double, 6> S;
        ELKRAF(elems[e].data(), blocks[e].data(), xi, l.data(), S.data());
        return S;
    }

    // End forces K_e v_e - F_e of element e (global, full ring).
    std::array<double, 6> End_Forces(int e) const
    {
        const ElementMatrices m = Stiffness(elems[e], blocks[e]);
        std::array<double, 6> f;
        for (int i = 0; i < 6; ++i) {
            f[i] = -(m.Fp[i] + m.FT[i]);
            for (int j = 0; j < 6; ++j) f[i] += m.K[j * 6 + i] * v[3 * e + j];
        }
        return f;
    }
};

std::vector<std::array<double, 2>> Line(double z0, double r0, double z1, double r1, int n)
{
    std::vector<std::array<double, 2>> p;
    for (int i = 0; i <= n; ++i) p.push_back({z0 + (z1 - z0) * i / n, r0 + (r1 - r0) * i / n});
    return p;
}

// ---- Gauss rules -----------------------------------------------------------------

TEST(Gaussp, ClosedFormRulesAndOutOfRange)
{
    double x, w;
    GAUSSP(1, 1, x, w);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(w, 2.0);
    GAUSSP(2, 2, x, w);
    EXPECT_NEAR(x, 1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(w, 1.0, 1e-15);
    GAUSSP(1, 3, x, w);
    EXPECT_NEAR(x, -std::sqrt(0.6), 1e-15);
    EXPECT_NEAR(w, 5.0 / 9.0, 1e-15);
    GAUSSP(2, 3, x, w);
    EXPECT_NEAR(w, 8.0 / 9.0, 1e-15);
    const int bad[][2] = {{1, 11}, {0, 3}, {4, 3}, {1, 0}, {-1, 5}, {11, 11}};
    for (const auto &b : bad) {
        x = w = 7.0;
        GAUSSP(b[0], b[1], x, w);
        EXPECT_EQ(x, 0.0) << b[0] << " " << b[1];
        EXPECT_EQ(w, 0.0) << b[0] << " " << b[1];
    }
}

TEST(Gaussp, RuleOfNPointsIsExactUpToDegree2nMinus1Only)
{
    for (int n = 1; n <= 10; ++n) {
        double prev = -2.0;
        for (int i = 1; i <= n; ++i) {
            double x, w;
            GAUSSP(i, n, x, w);
            EXPECT_GT(x, prev) << "ascending, n=" << n;
            EXPECT_GT(w, 0.0);
            prev = x;
        }
        for (int k = 0; k <= 2 * n; ++k) {
            double sum = 0.0;
            for (int i = 1; i <= n; ++i) {
                double x, w;
                GAUSSP(i, n, x, w);
                sum += w * std::pow(x, k);
            }
            const double exact = (k % 2 == 0) ? 2.0 / (k + 1) : 0.0;
            if (k <= 2 * n - 1)
                EXPECT_NEAR(sum, exact, 1e-13) << "n=" << n << " degree " << k;
            else
                EXPECT_GT(std::fabs(sum - exact), 1e-6) << "n=" << n << " degree " << k;
        }
    }
}

// ---- Interpolation matrix -----------------------------------------------------------

TEST(Nmatr, EndValuesZeroLengthAndRotationIsSlopeOfW)
{
    const double geo[4] = {1.0, 2.0, 4.0, 6.0};  // L = 5
    double N[18];
    auto at = [&N](int r, int c) { return N[(c - 1) * 3 + (r - 1)]; };
    for (int mode : {1, 2}) {
        NMATR(geo, 0.0, N, mode);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 6; ++c) EXPECT_EQ(at(r, c), r == c ? 1.0 : 0.0) << r << c;
        NMATR(geo, 1.0, N, mode);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 6; ++c) EXPECT_NEAR(at(r, c), r + 3 == c ? 1.0 : 0.0, 1e-15);
    }
    // Mid-point of the cubic: H = (1/2, L/8, 1/2, -L/8), slopes -1.5/L, -1/4, 1.5/L, -1/4.
    NMATR(geo, 0.5, N, 1);
    EXPECT_DOUBLE_EQ(at(2, 2), 0.5);
    EXPECT_DOUBLE_EQ(at(2, 3), 5.0 / 8.0);
    EXPECT_DOUBLE_EQ(at(2, 6), -5.0 / 8.0);
    EXPECT_DOUBLE_EQ(at(3, 2), -1.5 / 5.0);
    EXPECT_DOUBLE_EQ(at(3, 3), -0.25);
    EXPECT_DOUBLE_EQ(at(3, 6), -0.25);
    // Mode 2 is linear in w and has no rotation terms in row 2; the other order
    // of the arguments gives the same matrix.
    double N2[18];
    const int32_t m2 = 2;
    NMATR(geo, 0.3, m2, N2);
    NMATR(geo, 0.3, N, m2);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(N[k], N2[k]);
    EXPECT_DOUBLE_EQ(at(2, 2), 0.7);
    EXPECT_DOUBLE_EQ(at(2, 5), 0.3);
    EXPECT_EQ(at(2, 3), 0.0);
    EXPECT_EQ(at(2, 6), 0.0);
    // Row 3 is dw/ds of the cubic row 2 (central difference along s = t L).
    for (double t : {0.1, 0.45, 0.9}) {
        double Np[18], Nm[18];
        const double h = 1e-6;
        NMATR(geo, t, N, 1);
        NMATR(geo, t + h, Np, 1);
        NMATR(geo, t - h, Nm, 1);
        for (int c = 1; c <= 6; ++c)
            EXPECT_NEAR(N[(c - 1) * 3 + 2], (Np[(c - 1) * 3 + 1] - Nm[(c - 1) * 3 + 1]) / (2 * h * 5.0),
                        1e-8);
    }
    // Zero length: the entries with L or 1/L are 0, nothing is infinite.
    const double pt[4] = {1.0, 2.0, 1.0, 2.0};
    NMATR(pt, 0.4, N, 1);
    EXPECT_EQ(at(2, 3), 0.0);
    EXPECT_EQ(at(2, 6), 0.0);
    EXPECT_EQ(at(3, 2), 0.0);
    EXPECT_EQ(at(3, 5), 0.0);
    for (double x : N) EXPECT_TRUE(std::isfinite(x));
}

// ---- Element record ----------------------------------------------------------------

TEST(ElementRecordLayout, SubArraysOfTheWorkArrayLayoutLandOnTheRecordWords)
{
    // Offsets from the record start as the work-array layout hands them out:
    // +30, +8, +10, +16, +16, +41, +6, +12, then +6 to the material block,
    // +20 to the stiffness and +37 to the last word.
    int w = 1;
    const int steps[] = {30, 8, 10, 16, 16, 41, 6, 12};
    const int expect[] = {kElCoordShell, 39, kElShellData, kElElementData, 81, kElDisplacement,
                          kElSectionA, kElLoadVector};
    for (int k = 0; k < 8; ++k) {
        w += steps[k];
        EXPECT_EQ(w, expect[k]);
    }
    EXPECT_EQ(w + 6, kElBlock);
    EXPECT_EQ(w + 6 + 20, kElStiffness);
    EXPECT_EQ(w + 6 + 20 + 37, kElRecWords);
    EXPECT_EQ(kElGeometry, kElCoordShell + 4);
    EXPECT_EQ(kElSectionB, kElSectionA + 6);
    EXPECT_EQ(kElStiffness + 36 - 1, 201);
    // Integer area: 4-byte word j overlays bytes 4(j-1)..4j-1 of the record.
    ElementRecord rec{};
    rec.setIntWord(kElIntEquations + 5, 123456);
    rec.setIntWord(kElIntNodeA, -7);
    EXPECT_EQ(rec.intWord(kElIntEquations + 5), 123456);
    EXPECT_EQ(rec.intWord(kElIntNodeA), -7);
    int32_t raw[2];
    std::memcpy(raw, rec.word + 1, 8);  // real word 2 = 4-byte words 3 and 4
    EXPECT_EQ(raw[kElIntNodeA - 3], -7);
    EXPECT_EQ(rec(1), rec.word[0]);
    EXPECT_EQ(rec.block(), rec.word + 145);
}

// ---- Stiffness ---------------------------------------------------------------------

struct Shape {
    const char *name;
    Geo g;
};
const Shape kShapes[] = {
    {"cylinder", {0.0, 2.0, 1.5, 2.0}},
    {"cone", {0.0, 1.0, 1.2, 1.9}},
    {"cone inward", {0.3, 3.0, 1.0, 2.2}},
    {"annular plate", {0.5, 1.0, 0.5, 2.0}},
    {"plate at axis", {0.0, 0.0, 0.0, 0.8}},
    {"plate inward to axis", {0.0, 0.8, 0.0, 0.0}},
};

TEST(Elstif, SymmetricAndOnlyAxialTranslationIsRigid)
{
    for (const Shape &sh : kShapes) {
        SCOPED_TRACE(sh.name);
        const ElementMatrices m = Stiffness(sh.g, Make_Block(3.0e7, 0.2, 0.12));
        double kmax = 0.0;
        for (int i = 0; i < 36; ++i) {
            ASSERT_TRUE(std::isfinite(m.K[i]));
            kmax = std::max(kmax, std::fabs(m.K[i]));
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_GT(m.K[i * 6 + i], 0.0);
            for (int j = 0; j < 6; ++j)
                EXPECT_NEAR(m.K[j * 6 + i], m.K[i * 6 + j], 1e-12 * kmax);
        }
        // Rigid translation along the axis (global z at both nodes).
        const double vz[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
        for (int i = 0; i < 6; ++i) {
            double f = 0.0;
            for (int j = 0; j < 6; ++j) f += m.K[j * 6 + i] * vz[j];
            EXPECT_NEAR(f, 0.0, 1e-9 * kmax);
        }
        // Exactly one zero eigenvalue: nothing else moves a ring rigidly.
        const std::array<double, 6> ev = Eigenvalues(m.K);
        int zeros = 0;
        for (double e : ev) {
            EXPECT_GT(e, -1e-9 * kmax);
            if (std::fabs(e) < 1e-9 * kmax) ++zeros;
        }
        EXPECT_EQ(zeros, 1);
        // Motions that are rigid for a plane frame but stretch the ring:
        // radial translation, rotation of the meridian about node a (with and
        // without the nodal rotation), rotation about the element middle.
        const double dz = sh.g[2] - sh.g[0], dr = sh.g[3] - sh.g[1];
        const double th = 1e-3;
        const double modes[][6] = {
            {0.0, 1.0, 0.0, 0.0, 1.0, 0.0},
            {0.0, 0.0, th, -th * dr, th * dz, th},
            {0.0, 0.0, 0.0, -th * dr, th * dz, 0.0},
            {th * dr / 2, -th * dz / 2, th, -th * dr / 2, th * dz / 2, th},
        };
        for (const auto &v : modes) EXPECT_GT(Energy(m.K, v), 1e-12 * kmax);
    }
}

TEST(Elstif, RadialExpansionEnergyOfACylinderIsTheHoopStrainEnergy)
{
    // Ring radius R, length L: eps_theta = w0/R, eps_s = 0, so
    // v^T K v = D_m (w0/R)^2 * 2 pi R L.
    const double E = 2.1e8, nu = 0.3, t = 0.01, R = 1.5, L = 0.4, w0 = 2e-3;
    const Geo g = {0.0, R, L, R};
    const ElementMatrices m = Stiffness(g, Make_Block(E, nu, t));
    const double v[6] = {0.0, w0, 0.0, 0.0, w0, 0.0};
    const double Dm = E * t / (1 - nu * nu);
    EXPECT_NEAR(Energy(m.K, v), Dm * w0 * w0 / (R * R) * 2 * kPi * R * L, 1e-10 * Dm);
}

TEST(Elstif, PlateReachingTheAxisHasFiniteStiffnessAndNoHoopTermsOnTheAxis)
{
    const Geo g = {0.0, 0.0, 0.0, 0.5};
    Block b = Make_Block(3.0e7, 0.2, 0.2);
    b[kBlkKu - 1] = 1e4;
    b[kBlkKw - 1] = 2e4;
    b[kBlkAlpha - 1] = 1e-5;
    b[kBlkTemp - 1] = 20.0;
    b[kBlkDTemp - 1] = 5.0;
    b[kBlkLoadA - 1 + 1] = 10.0;
    const ElementMatrices m = Stiffness(g, b);
    for (double x : m.K) EXPECT_TRUE(std::isfinite(x));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(std::isfinite(m.Fp[i]));
        EXPECT_TRUE(std::isfinite(m.FT[i]));
    }
    double B[24];
    const int32_t mode2 = 2;
    BMATK(g.data(), 0.0, mode2, B);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(B[c * 4 + 1], 0.0);
        EXPECT_EQ(B[c * 4 + 3], 0.0);
    }
    double S[6];
    const double v[6] = {0.0, 1e-3, 0.0, 1e-4, 2e-3, 1e-3};
    for (double xi : {0.0, 0.5, 1.0}) {
        ELKRAF(g.data(), b.data(), xi, v, S);
        for (double s : S) EXPECT_TRUE(std::isfinite(s));
    }
    // Degenerate elements (zero length, zero thickness) stay finite as well.
    const ElementMatrices z = Stiffness({1.0, 1.0, 1.0, 1.0}, b);
    for (double x : z.K) EXPECT_TRUE(std::isfinite(x));
    Block thin = b;
    thin[kBlkThick - 1] = 0.0;
    const ElementMatrices t0 = Stiffness(g, thin);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isfinite(t0.FT[i]));
}

TEST(Elstif, PureElasticWithoutLoadsAndBeddingMatrixByHand)
{
    const Geo g = {0.0, 1.0, 0.8, 1.6};
    const ElementMatrices m = Stiffness(g, Make_Block(3.0e7, 0.2, 0.2));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m.Fp[i], 0.0);
        EXPECT_EQ(m.FT[i], 0.0);
    }
    // Cylinder: beam bending [12, 6L; 6L, 4L^2] D_b/L^3 plus the hoop strain of
    // the linear w, D_m L/(3 R^2), all times 2 pi R (global r = local w).
    {
        const double E = 2.0e8, nu = 0.3, t = 0.05, R = 2.0, L = 0.5;
        const ElementMatrices k = Stiffness({0.0, R, L, R}, Make_Block(E, nu, t));
        const double Dm = E * t / (1 - nu * nu), Db = Dm * t * t / 12, f = 2 * kPi * R;
        EXPECT_NEAR(k.K[1 * 6 + 1], f * (12 * Db / (L * L * L) + Dm * L / (3 * R * R)), 1e-9 * f * Dm);
        EXPECT_NEAR(k.K[4 * 6 + 1], f * (-12 * Db / (L * L * L) + Dm * L / (6 * R * R)), 1e-9 * f * Dm);
        EXPECT_NEAR(k.K[2 * 6 + 1], f * 6 * Db / (L * L), 1e-9 * f * Dm);
        EXPECT_NEAR(k.K[2 * 6 + 2], f * 4 * Db / L, 1e-9 * f * Dm);
        EXPECT_NEAR(k.K[5 * 6 + 2], f * 2 * Db / L, 1e-9 * f * Dm);
        EXPECT_NEAR(k.K[0 * 6 + 0], f * Dm / L, 1e-9 * f * Dm);
        EXPECT_NEAR(k.K[1 * 6 + 0], f * (-nu * Dm / (2 * R)), 1e-9 * f * Dm);  // eps_s x eps_theta
    }
    // Axial bedding alone (E = 0) on a cylinder: 2 pi R L k_u [[1/3, 1/6], [1/6, 1/3]]
    // on (u_a, u_b), which are the global z components.
    const double R = 2.0, L = 0.6, ku = 500.0;
    Block b = Make_Block(0.0, 0.2, 0.1);
    b[kBlkKu - 1] = ku;
    const ElementMatrices kb = Stiffness({0.0, R, L, R}, b);
    const double f = 2 * kPi * R * L * ku;
    EXPECT_NEAR(kb.K[0 * 6 + 0], f / 3, 1e-9 * f);
    EXPECT_NEAR(kb.K[3 * 6 + 0], f / 6, 1e-9 * f);
    EXPECT_NEAR(kb.K[3 * 6 + 3], f / 3, 1e-9 * f);
    EXPECT_NEAR(kb.K[1 * 6 + 1], 0.0, 1e-9 * f);
}

// ---- Equivalent loads ---------------------------------------------------------------

TEST(Elstif, DistributedLoadsByHand)
{
    // Cylinder element, linear normal load p_a -> p_b: linear interpolation of w
    // gives 2 pi R L (2 p_a + p_b)/6 and (p_a + 2 p_b)/6 in r, no moments.
    const double R = 2.0, L = 0.5, pa = 3.0, pb = 7.0;
    Block b = Make_Block(3.0e7, 0.2, 0.2);
    b[kBlkLoadA - 1 + 1] = pa;
    b[kBlkLoadB - 1 + 1] = pb;
    ElementMatrices m = Stiffness({1.0, R, 1.0 + L, R}, b);
    const double f = 2 * kPi * R * L;
    EXPECT_NEAR(m.Fp[0], 0.0, 1e-12);
    EXPECT_NEAR(m.Fp[1], f * (2 * pa + pb) / 6, 1e-10);
    EXPECT_NEAR(m.Fp[2], 0.0, 1e-12);
    EXPECT_NEAR(m.Fp[4], f * (pa + 2 * pb) / 6, 1e-10);
    EXPECT_NEAR(m.Fp[5], 0.0, 1e-12);

    // Liquid pressure gamma (z - z_ref) on the same element: the same formula
    // with p = gamma (z_a - z_ref), gamma (z_b - z_ref).
    Block lq = Make_Block(3.0e7, 0.2, 0.2);
    const double gam = 10.0, zref = 3.0;
    lq[kBlkGradient - 1 + 1] = gam;
    lq[kBlkZref - 1] = zref;
    m = Stiffness({1.0, R, 1.0 + L, R}, lq);
    const double qa = gam * (1.0 - zref), qb = gam * (1.0 + L - zref);
    EXPECT_NEAR(m.Fp[1], f * (2 * qa + qb) / 6, 1e-10);
    EXPECT_NEAR(m.Fp[4], f * (qa + 2 * qb) / 6, 1e-10);

    // Cone, constant tangential load p: F_u(a) = 2 pi p L (r_a/3 + r_b/6),
    // F_u(b) = 2 pi p L (r_a/6 + r_b/3), turned into (z, r) by (cos, sin).
    const Geo cone = {0.0, 1.0, 0.6, 1.8};  // L = 1, cos 0.6, sin 0.8
    Block tb = Make_Block(3.0e7, 0.2, 0.2);
    tb[kBlkLoadA - 1] = tb[kBlkLoadB - 1] = 4.0;
    m = Stiffness(cone, tb);
    const double Fa = 2 * kPi * 4.0 * (1.0 / 3 + 1.8 / 6), Fb = 2 * kPi * 4.0 * (1.0 / 6 + 1.8 / 3);
    EXPECT_NEAR(m.Fp[0], 0.6 * Fa, 1e-10);
    EXPECT_NEAR(m.Fp[1], 0.8 * Fa, 1e-10);
    EXPECT_NEAR(m.Fp[3], 0.6 * Fb, 1e-10);
    EXPECT_NEAR(m.Fp[4], 0.8 * Fb, 1e-10);
    EXPECT_NEAR(m.Fp[2], 0.0, 1e-12);
}

TEST(Elstif, TemperatureLoadsOfACylinderByHand)
{
    // N_T = E t alpha T/(1 - nu), M_T = -D (1 + nu) (2/t) alpha dT; on a
    // cylinder element: u-terms -/+ 2 pi R N_T, w-terms pi L N_T each,
    // rotation terms +/- 2 pi R M_T.
    const double E = 2.0e8, nu = 0.25, t = 0.05, R = 1.2, L = 0.3, al = 1.2e-5, T = 30.0, dT = 8.0;
    Block b = Make_Block(E, nu, t);
    b[kBlkAlpha - 1] = al;
    b[kBlkTemp - 1] = T;
    b[kBlkDTemp - 1] = dT;
    const ElementMatrices m = Stiffness({0.0, R, L, R}, b);
    const double NT = E * t * al * T / (1 - nu);
    const double D = E * t * t * t / (12 * (1 - nu * nu));
    const double MT = -D * (1 + nu) * 2.0 / t * al * dT;
    const double expect[6] = {-2 * kPi * R * NT, kPi * L * NT, 2 * kPi * R * MT,
                              2 * kPi * R * NT, kPi * L * NT, -2 * kPi * R * MT};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(m.FT[i], expect[i], 1e-9 * std::fabs(expect[0])) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.Fp[i], 0.0);
}

// ---- Solved meshes against closed forms --------------------------------------------

TEST(ElementMesh, CylinderUnderInternalPressureGivesTheMembraneSolution)
{
    // Free cylinder, axial support at one node: n_theta = p R, n_s = 0,
    // w = p R^2/(E t), u = -nu p R z/(E t).
    const double E = 3.0e7, nu = 0.2, t = 0.15, R = 2.5, H = 1.2, p = 40.0;
    Block b = Make_Block(E, nu, t);
    b[kBlkLoadA - 1 + 1] = b[kBlkLoadB - 1 + 1] = p;
    Chain c(Line(0.0, R, H, R, 4), b);
    c.Solve({0});
    const double w = p * R * R / (E * t);
    for (int k = 0; k < c.nodes; ++k) {
        const double z = H * k / 4;
        EXPECT_NEAR(c.v[3 * k + 1], w, 1e-9 * w) << k;
        EXPECT_NEAR(c.v[3 * k], -nu * p * R * z / (E * t), 1e-9 * w) << k;
        EXPECT_NEAR(c.v[3 * k + 2], 0.0, 1e-9 * w / H) << k;
    }
    for (int e = 0; e < 4; ++e)
        for (double xi : {0.0, 0.5, 1.0}) {
            const std::array<double, 6> S = c.Section(e, xi);
            EXPECT_NEAR(S[0], 0.0, 1e-7 * p * R);
            EXPECT_NEAR(S[2], p * R, 1e-7 * p * R);
            EXPECT_NEAR(S[1], 0.0, 1e-7 * p * R * t);
            EXPECT_NEAR(S[3], 0.0, 1e-7 * p * R * t);
            EXPECT_NEAR(S[4], 0.0, 1e-7 * p * R);
            EXPECT_EQ(S[5], 0.0);
        }
}

TEST(ElementMesh, ClampedEdgeOfALongCylinderUnderPressure)
{
    // Long cylinder, edge z = 0 clamped (w = beta = 0), other end free, no
    // axial force: bending boundary layer with lambda^4 = 3 (1 - nu^2)/(R t)^2,
    // edge moment p/(2 lambda^2) and edge shear p/lambda; for an outward
    // pressure w'' > 0 at the edge.
    const double E = 2.1e8, nu = 0.3, t = 0.02, R = 1.0, p = 50.0;
    const int n = 120;
    const double H = 1.2;  // about 11 decay lengths
    Block b = Make_Block(E, nu, t);
    b[kBlkLoadA - 1 + 1] = b[kBlkLoadB - 1 + 1] = p;
    Chain c(Line(0.0, R, H, R, n), b);
    c.Solve({0, 1, 2});
    const double lam = std::pow(3 * (1 - nu * nu), 0.25) / std::sqrt(R * t);
    const double M0 = p / (2 * lam * lam), Q0 = p / lam;
    // Far from the edge the membrane state: w = p R^2/(E t).
    EXPECT_NEAR(c.v[3 * n + 1], p * R * R / (E * t), 1e-3 * p * R * R / (E * t));
    // Edge values from the end forces of the first element, per unit ring
    // length, with the sign of a section value at node a (force of the element
    // on the support): moment +D w''(0) = M0, shear in +w = p/lambda.
    const std::array<double, 6> f = c.End_Forces(0);
    EXPECT_NEAR(-f[2] / (2 * kPi * R), M0, 1e-2 * M0);
    EXPECT_NEAR(-f[1] / (2 * kPi * R), Q0, 1e-2 * Q0);
    // ELKRAF at the edge: ml = -D w''(0) = -M0 (tension on the inner face),
    // mm = nu ml (no hoop curvature on a cylinder, no hoop strain at the clamp).
    const std::array<double, 6> S = c.Section(0, 0.0);
    EXPECT_NEAR(S[1], -M0, 2e-2 * M0);
    EXPECT_NEAR(S[3], -nu * M0, 2e-2 * M0);
}

TEST(ElementMesh, RadialBeddingCarriesItsShareOfThePressure)
{
    // p = k_w w + n_theta/R with n_theta = E t w/R (n_s = 0): w = p/(k_w + E t/R^2).
    const double E = 3.0e7, nu = 0.2, t = 0.1, R = 3.0, kw = 2.0e5, p = 25.0;
    Block b = Make_Block(E, nu, t);
    b[kBlkKw - 1] = kw;
    b[kBlkLoadA - 1 + 1] = b[kBlkLoadB - 1 + 1] = p;
    Chain c(Line(0.0, R, 1.0, R, 3), b);
    c.Solve({0});
    const double w = p / (kw + E * t / (R * R));
    for (int k = 0; k < c.nodes; ++k) EXPECT_NEAR(c.v[3 * k + 1], w, 1e-9 * w);
}

TEST(ElementMesh, FreeThermalExpansionAndBendingAreStressFree)
{
    // Cylinder, uniform T: v_r = alpha T R, v_z = alpha T z, no forces.
    const double E = 3.0e7, nu = 0.2, t = 0.2, al = 1e-5, T = 40.0;
    Block b = Make_Block(E, nu, t);
    b[kBlkAlpha - 1] = al;
    b[kBlkTemp - 1] = T;
    Chain cyl(Line(0.0, 2.0, 1.0, 2.0, 3), b);
    cyl.Solve({0});
    for (int k = 0; k < cyl.nodes; ++k) {
        EXPECT_NEAR(cyl.v[3 * k + 1], al * T * 2.0, 1e-12);
        EXPECT_NEAR(cyl.v[3 * k], al * T * (1.0 * k / 3), 1e-12);
    }
    for (int e = 0; e < 3; ++e) {
        const std::array<double, 6> S = cyl.Section(e, 0.5);
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(S[i], 0.0, 1e-6) << i;
    }
    // Annular plate with a gradient dT: it bends freely into a spherical cap
    // of curvature -(2/t) alpha dT in both directions: beta = (2/t) alpha dT r,
    // and no moments.
    Block g = Make_Block(E, nu, t);
    g[kBlkAlpha - 1] = al;
    g[kBlkDTemp - 1] = 15.0;
    Chain pl(Line(0.0, 0.5, 0.0, 1.5, 4), g);
    pl.Solve({0});
    const double cT = 2.0 / t * al * 15.0;
    for (int k = 0; k < pl.nodes; ++k) EXPECT_NEAR(pl.v[3 * k + 2], cT * (0.5 + 0.25 * k), 1e-10);
    const double m0 = E * t * t * t / 12 * cT;
    for (int e = 0; e < 4; ++e)
        for (double xi : {0.0, 0.3, 1.0}) {
            const std::array<double, 6> S = pl.Section(e, xi);
            EXPECT_NEAR(S[1], 0.0, 1e-8 * m0);
            EXPECT_NEAR(S[3], 0.0, 1e-8 * m0);
            EXPECT_NEAR(S[4], 0.0, 1e-8 * m0);
        }
}

TEST(ElementMesh, ClampedCircularPlateUnderPressure)
{
    // Closed form (Kirchhoff plate, radius a, load p along +w):
    //   w(0) = p a^4/(64 D), m_r = p/16 (a^2 (1+nu) - r^2 (3+nu)),
    //   m_t = p/16 (a^2 (1+nu) - r^2 (1+3nu)), q = -p r/2 (the load on the
    //   inner disc is carried by the outer part).
    const double E = 3.0e7, nu = 0.3, t = 0.05, a = 1.0, p = 10.0;
    const int n = 40;
    Block b = Make_Block(E, nu, t);
    b[kBlkLoadA - 1 + 1] = b[kBlkLoadB - 1 + 1] = p;
    Chain c(Line(0.0, 0.0, 0.0, a, n), b);
    c.Solve({1, 2, 3 * n, 3 * n + 1, 3 * n + 2});
    const double D = E * t * t * t / (12 * (1 - nu * nu));
    // Local w = -v_z on a plate whose meridian runs outward.
    EXPECT_NEAR(-c.v[0], p * std::pow(a, 4) / (64 * D), 2e-3 * p * std::pow(a, 4) / (64 * D));
    // Centre: m_r = m_t = p a^2 (1 + nu)/16 (equal-biaxial), no membrane forces.
    const std::array<double, 6> S0 = c.Section(0, 0.0);
    EXPECT_NEAR(S0[1], p * a * a * (1 + nu) / 16, 5e-3 * p * a * a / 16);
    EXPECT_NEAR(S0[3], p * a * a * (1 + nu) / 16, 5e-3 * p * a * a / 16);
    EXPECT_NEAR(S0[0], 0.0, 1e-9);
    EXPECT_NEAR(S0[2], 0.0, 1e-9);
    // The same plate without supports at the centre: the element keeps the
    // axis point in place by itself.
    Chain free_centre = c;
    free_centre.Solve({3 * n, 3 * n + 1, 3 * n + 2});
    EXPECT_NEAR(-free_centre.v[0], p * std::pow(a, 4) / (64 * D), 2e-3 * p * std::pow(a, 4) / (64 * D));
    EXPECT_NEAR(free_centre.Section(0, 0.0)[3], p * a * a * (1 + nu) / 16, 5e-3 * p * a * a / 16);
    for (int e : {5, 13, 20, 30, 37}) {
        const double r = (e + 0.5) * a / n;
        const std::array<double, 6> S = c.Section(e, 0.5);
        const double mr = p / 16 * (a * a * (1 + nu) - r * r * (3 + nu));
        const double mt = p / 16 * (a * a * (1 + nu) - r * r * (1 + 3 * nu));
        const double scale = p * a * a / 16;
        EXPECT_NEAR(S[1], mr, 5e-3 * scale) << r;
        EXPECT_NEAR(S[3], mt, 5e-3 * scale) << r;
        EXPECT_NEAR(S[4], -p * r / 2, 1e-2 * p * a / 2) << r;
        EXPECT_EQ(S[5], 0.0);
        // The element's own end force at node b, per unit ring length and in the
        // local w direction, is the same transverse force.
        const std::array<double, 6> f = c.End_Forces(e);
        const double rb = (e + 1.0) * a / n;
        EXPECT_NEAR(-f[3] / (2 * kPi * rb), -p * rb / 2, 1e-3 * p * a / 2) << rb;
        EXPECT_NEAR(c.Section(e, 1.0)[4], -f[3] / (2 * kPi * rb), 1e-2 * p * a / 2) << rb;
    }
}

// ---- Section values of known displacement fields -----------------------------------

TEST(Elkraf, SectionValuesOfKnownFieldsOnACylinder)
{
    const double E = 2.0e8, nu = 0.3, t = 0.02, R = 1.5, L = 0.4;
    const Geo g = {0.0, R, L, R};
    const Block b = Make_Block(E, nu, t);
    const double Dm = E * t / (1 - nu * nu), Db = E * t * t * t / (12 * (1 - nu * nu));
    double S[6];
    for (double xi : {0.0, 0.3, 1.0}) {
        SCOPED_TRACE(xi);
        // Hoop expansion w0 with free axial contraction: n_theta = E t w0/R, rest 0.
        const double w0 = 1e-3;
        const double v1[6] = {0.0, w0, 0.0, -nu * w0 / R * L, w0, 0.0};
        ELKRAF(g.data(), b.data(), xi, v1, S);
        const double hoop = E * t * w0 / R;
        EXPECT_NEAR(S[0], 0.0, 1e-10 * hoop);
        EXPECT_NEAR(S[2], hoop, 1e-10 * hoop);
        for (int i : {1, 3, 4, 5}) EXPECT_NEAR(S[i], 0.0, 1e-10 * hoop) << i;
        // Hoop expansion with the axial displacement held: n_s = nu n_theta.
        const double v2[6] = {0.0, w0, 0.0, 0.0, w0, 0.0};
        ELKRAF(g.data(), b.data(), xi, v2, S);
        EXPECT_NEAR(S[2], hoop / (1 - nu * nu), 1e-10 * hoop);
        EXPECT_NEAR(S[0], nu * hoop / (1 - nu * nu), 1e-10 * hoop);
        // Constant meridional curvature, w = -k0 s^2/2: m_s = D k0, m_theta = nu D k0,
        // no transverse force; the hoop strain of the linear w gives n_theta.
        const double k0 = 1e-3;
        const double v3[6] = {0.0, 0.0, 0.0, 0.0, -k0 * L * L / 2, -k0 * L};
        ELKRAF(g.data(), b.data(), xi, v3, S);
        EXPECT_NEAR(S[1], Db * k0, 1e-9 * Db * k0);
        EXPECT_NEAR(S[3], nu * Db * k0, 1e-9 * Db * k0);
        EXPECT_NEAR(S[4], 0.0, 1e-9 * Db * k0 / L);
        EXPECT_NEAR(S[2], Dm * (-k0 * L * L / 2 * xi) / R, 1e-9 * Dm * k0 * L * L / R);
        // w = c s^3: m_s = -6 c D s, q = dm_s/ds = -6 c D.
        const double cc = 1e-3;
        const double v4[6] = {0.0, 0.0, 0.0, 0.0, cc * L * L * L, 3 * cc * L * L};
        ELKRAF(g.data(), b.data(), xi, v4, S);
        EXPECT_NEAR(S[1], -6 * cc * Db * xi * L, 1e-9 * Db * cc * L);
        EXPECT_NEAR(S[4], -6 * cc * Db, 1e-9 * Db * cc);
    }
}

TEST(Elkraf, CentreOfAClosedPlateOrConeIsEqualBiaxial)
{
    // Fields of a shell closing at the axis, with u_r = 0 and beta = 0 there:
    // uniform radial expansion u_r = e0 r gives n_s = n_theta = D_m (1 + nu) e0,
    // spherical bending w = -k0 s^2/2 gives m_s = m_theta = D_b (1 + nu) k0 -
    // on the axis as well as anywhere else on the element.
    const double E = 3.0e7, nu = 0.2, t = 0.1, e0 = 1e-4, k0 = 2e-3;
    const Block b = Make_Block(E, nu, t);
    const double Dm = E * t / (1 - nu * nu), Db = Dm * t * t / 12;
    const double L = 0.5;
    // Plate from the axis outward (u = u_r) and from outside to the axis (u = -u_r).
    const Geo out = {0.0, 0.0, 0.0, L}, in = {0.0, L, 0.0, 0.0};
    const double vout[6] = {0.0, 0.0, 0.0, e0 * L, -k0 * L * L / 2, -k0 * L};
    const double vin[6] = {-e0 * L, -k0 * L * L / 2, k0 * L, 0.0, 0.0, 0.0};
    for (double xi : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(xi);
        double S[6];
        ELKRAF(out.data(), b.data(), xi, vout, S);
        EXPECT_NEAR(S[0], Dm * (1 + nu) * e0, 1e-9 * Dm * e0);
        EXPECT_NEAR(S[2], Dm * (1 + nu) * e0, 1e-9 * Dm * e0);
        EXPECT_NEAR(S[1], Db * (1 + nu) * k0, 1e-9 * Db * k0);
        EXPECT_NEAR(S[3], Db * (1 + nu) * k0, 1e-9 * Db * k0);
        ELKRAF(in.data(), b.data(), xi, vin, S);
        EXPECT_NEAR(S[2], Dm * (1 + nu) * e0, 1e-9 * Dm * e0);
        EXPECT_NEAR(S[3], Db * (1 + nu) * k0, 1e-9 * Db * k0);
    }
    // Cone apex on the axis, uniform expansion v = e0 (z, r): eps_s = eps_theta = e0.
    const Geo cone = {0.0, 0.0, 0.3, 0.4};  // L = 0.5, cos 0.6, sin 0.8
    const double vc[6] = {0.0, 0.0, 0.0, e0 * L, 0.0, 0.0};
    double S[6];
    ELKRAF(cone.data(), b.data(), 0.0, vc, S);
    EXPECT_NEAR(S[2], Dm * (1 + nu) * e0, 1e-9 * Dm * e0);
    EXPECT_NEAR(S[0], Dm * (1 + nu) * e0, 1e-9 * Dm * e0);
}

TEST(Elkraf, TemperatureStrainsAreRemovedFromTheForces)
{
    // A ring held at its size (no displacement) under T and dT:
    // n = -E t alpha T/(1 - nu), m = D (1 + nu) (2/t) alpha dT.
    const double E = 2.0e8, nu = 0.3, t = 0.04, al = 1e-5, T = 25.0, dT = 6.0;
    Block b = Make_Block(E, nu, t);
    b[kBlkAlpha - 1] = al;
    b[kBlkTemp - 1] = T;
    b[kBlkDTemp - 1] = dT;
    const Geo g = {0.0, 1.0, 0.5, 1.4};
    const double v[6] = {0, 0, 0, 0, 0, 0};
    double S[6];
    ELKRAF(g.data(), b.data(), 0.4, v, S);
    const double n = -E * t * al * T / (1 - nu);
    const double m = E * t * t * t / (12 * (1 - nu * nu)) * (1 + nu) * 2 / t * al * dT;
    EXPECT_NEAR(S[0], n, 1e-10 * std::fabs(n));
    EXPECT_NEAR(S[2], n, 1e-10 * std::fabs(n));
    EXPECT_NEAR(S[1], m, 1e-10 * m);
    EXPECT_NEAR(S[3], m, 1e-10 * m);
    EXPECT_NEAR(S[4], 0.0, 1e-10 * m);
    EXPECT_EQ(S[5], 0.0);
}

TEST(Bmatk, StrainsAreTheShellKinematicsOfTheInterpolatedField)
{
    // eps_s = du/ds, eps_theta = (u sin phi + w cos phi)/r, kappa_s = -d beta/ds,
    // kappa_theta = -sin phi beta/r, with u, w, beta from NMATR of the same mode.
    const Geo g = {0.2, 1.0, 0.8, 1.8};  // L = 1, cos 0.6, sin 0.8
    const double c = 0.6, sn = 0.8, h = 1e-6;
    for (int mode : {1, 2})
        for (double xi : {0.15, 0.5, 0.85}) {
            double B[24], N[18], Np[18], Nm[18];
            BMATK(g.data(), xi, mode, B);
            NMATR(g.data(), xi, N, mode);
            NMATR(g.data(), xi + h, Np, mode);
            NMATR(g.data(), xi - h, Nm, mode);
            const double r = 1.0 + 0.8 * xi;
            for (int col = 0; col < 6; ++col) {
                const double *n = N + col * 3;
                EXPECT_NEAR(B[col * 4 + 0], (Np[col * 3] - Nm[col * 3]) / (2 * h), 1e-7);
                EXPECT_NEAR(B[col * 4 + 1], (n[0] * sn + n[1] * c) / r, 1e-12);
                EXPECT_NEAR(B[col * 4 + 2], -(Np[col * 3 + 2] - Nm[col * 3 + 2]) / (2 * h), 1e-6);
                EXPECT_NEAR(B[col * 4 + 3], -sn * n[2] / r, 1e-12);
            }
        }
}

TEST(Bmatr, IsTheMeridionalDerivativeOfBmatkWithTheRadiusHeld)
{
    // Compare with a central difference of BMATK multiplied back by r(xi)/r(xi+h),
    // which removes the change of 1/r for the hoop rows.
    const Geo g = {0.0, 1.0, 0.6, 1.8};  // L = 1
    for (int mode : {1, 2})
        for (double xi : {0.2, 0.7}) {
            double Bp[24], Bh[24], Bl[24];
            const double h = 1e-6;
            BMATR(g.data(), xi, mode, Bp);
            BMATK(g.data(), xi + h, mode, Bh);
            BMATK(g.data(), xi - h, mode, Bl);
            const double r = 1.0 + 0.8 * xi, rh = 1.0 + 0.8 * (xi + h), rl = 1.0 + 0.8 * (xi - h);
            for (int c = 0; c < 6; ++c)
                for (int row = 0; row < 4; ++row) {
                    const bool hoop = row == 1 || row == 3;
                    const double fh = Bh[c * 4 + row] * (hoop ? rh / r : 1.0);
                    const double fl = Bl[c * 4 + row] * (hoop ? rl / r : 1.0);
                    EXPECT_NEAR(Bp[c * 4 + row], (fh - fl) / (2 * h), 1e-6) << mode << " " << row << c;
                }
        }
}

TEST(Stdrw, AngleOfTheDirectionAndZeroLengthStopsTheRun)
{
    double a = 9.0;
    STDRW(1.0, 0.0, a);
    EXPECT_EQ(a, 0.0);
    STDRW(0.0, 2.0, a);
    EXPECT_DOUBLE_EQ(a, kPi / 2);
    STDRW(-1.0, -1.0, a);
    EXPECT_DOUBLE_EQ(a, -3 * kPi / 4);
    EXPECT_EXIT(
        {
            double x;
            STDRW(0.0, 0.0, x);
        },
        testing::ExitedWithCode(3), "#NO   9925");
}

// Element records through the work file: a window of the work array goes out
// as the record of its element number with tag 100 and comes back word for
// word, integer area included.
TEST(ElementRecordFile, WindowRoundTripsThroughTheWorkFile)
{
    const std::filesystem::path dir = frametest::make_temp_dir("eltest");
    ASSERT_FALSE(dir.empty());
    const std::string name = (dir / "EL01XX10").string();
    HIO_Reset();
    DATNM1_Reset();
    DATNM1_Set(1, 10, name.c_str(), static_cast<int32_t>(name.size()));
    Core_Reset();
    std::vector<double> wa(1000, 0.0);
    Work_Array().base = wa.data();
    IOUT(5) = 10;
    const int32_t file = 10, create = 0, mark = 0;
    H1131(file, create, mark);

    const int32_t R = 9, last = R + kElRecWords - 1;
    for (int e = 1; e <= 2; ++e) {
        for (int k = 0; k < kElRecWords; ++k) WA_R(R + k) = 1000.0 * e + k + 0.25;
        ElRec_Set_Int(WA_RP(R), kElIntNodeA, 40 + e);
        ElRec_Set_Int(WA_RP(R), kElIntEquations + 5, -e);
        const int32_t num = e;
        ELWRIT(R, last, num);
    }
    const int32_t R2 = 400, last2 = R2 + kElRecWords - 1, one = 1;
    ELREAD(R2, last2, one);
    EXPECT_EQ(ElRec_Int(WA_RP(R2), kElIntNodeA), 41);
    EXPECT_EQ(ElRec_Int(WA_RP(R2), kElIntEquations + 5), -1);
    EXPECT_EQ(WA_R(R2 + kElBlock - 1), 1000.0 + kElBlock - 1 + 0.25);
    EXPECT_EQ(WA_R(last2), 1000.0 + kElRecWords - 1 + 0.25);
    EXPECT_EQ(WA_R(last2 + 1), 0.0);  // nothing beyond the window
    std::vector<double> raw(kElRecWords);
    int32_t tag = 0;
    const int32_t two = 2, count = kElRecWords;
    H1124H(file, two, mark, raw.data(), count, tag);
    EXPECT_EQ(tag, kElRecTag);
    EXPECT_EQ(raw[kElStiffness - 1], 2000.0 + kElStiffness - 1 + 0.25);

    const int32_t del = 2;
    H1146(file, del);
    HIO_Reset();
    DATNM1_Reset();
    Core_Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

namespace {

// The section values are the strains of the dense products B v and B' v
// (BMATK and BMATR in mode 2, summed column by column) through the plate
// law, bit for bit, on cylinders, cones and plates off the axis, with
// temperature; ELKRAF_Ends gives ELKRAF at both ends. The values are formed
// here from the definitions in element.h.
TEST(Elkraf, SectionValuesAreTheDenseStrainProductsBitForBit)
{
    const Geo shapes[] = {{0.0, 5.0, 0.25, 5.0}, {1.0, 2.0, 1.6, 2.7}, {0.0, 3.0, 0.0, 1.5}, {2.0, 4.0, 1.5, 3.0},
                          {0.0, 0.0, 0.8, 0.6}};
    unsigned long long x = 0x9E3779B97F4A7C15ull;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return double(x % 2000001) / 1e6 - 1.0;
    };
    const int32_t mode2 = 2;
    for (const Geo &g : shapes)
        for (int trial = 0; trial < 200; ++trial) {
            Block b = Make_Block(3.0e7 * (1.5 + next()), 0.2 + 0.1 * next(), 0.3 + 0.1 * next());
            b[kBlkAlpha - 1] = 1e-5;
            b[kBlkTemp - 1] = trial % 3 == 0 ? 20.0 * next() : 0.0;
            b[kBlkDTemp - 1] = trial % 4 == 0 ? 5.0 * next() : 0.0;
            double v[6];
            for (double &c : v)
                c = trial % 5 == 0 ? 0.0 : 1e-3 * next();
            if (trial % 7 == 0)
                v[2] = -0.0;
            double Sa[6], Sb[6];
            ELKRAF_Ends(g.data(), b.data(), v, Sa, Sb);
            for (double xi : {0.0, 0.37, 1.0}) {
                double S[6];
                ELKRAF(g.data(), b.data(), xi, v, S);
                if (xi == 0.0 || xi == 1.0) {
                    for (int k = 0; k < 6; ++k)
                        EXPECT_EQ(std::memcmp(&S[k], xi == 0.0 ? &Sa[k] : &Sb[k], 8), 0);
                }
                const double r = g[1] + xi * (g[3] - g[1]);
                if (r == 0.0)
                    continue;   // the axis point takes the limits instead
                double B[24], Bp[24];
                BMATK(g.data(), xi, mode2, B);
                BMATR(g.data(), xi, mode2, Bp);
                double e[4] = {0.0, 0.0, 0.0, 0.0}, ep[4] = {0.0, 0.0, 0.0, 0.0};
                for (int j = 0; j < 6; ++j)
                    for (int i = 0; i < 4; ++i) {
                        e[i] += B[j * 4 + i] * v[j];
                        ep[i] += Bp[j * 4 + i] * v[j];
                    }
                const double E = b[kBlkE - 1], nu = b[kBlkNu - 1], t = b[kBlkThick - 1];
                const double Dm = E * t / (1.0 - nu * nu), Db = Dm * t * t * 0.08333333333333333;
                const double eT = -b[kBlkAlpha - 1] * b[kBlkTemp - 1];
                const double cT = 2.0 * (1.0 / t) * b[kBlkAlpha - 1] * b[kBlkDTemp - 1];
                const double dz = g[2] - g[0], dr = g[3] - g[1];
                const double sn = dr * (1.0 / std::sqrt(dz * dz + dr * dr)), rho = 1.0 / r;
                const double want[5] = {
                    Dm * (e[0] + nu * e[1]) + (Dm + nu * Dm) * eT, Db * (e[2] + nu * e[3]) + (Db + nu * Db) * cT,
                    Dm * (nu * e[0] + e[1]) + (Dm + nu * Dm) * eT, Db * (nu * e[2] + e[3]) + (Db + nu * Db) * cT, 0.0};
                const double ql = Db * (ep[2] + nu * (ep[3] - sn * rho * e[3])) + (want[1] - want[3]) * sn * rho;
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(std::memcmp(&S[k], &want[k], 8), 0) << k << " xi " << xi;
                EXPECT_EQ(std::memcmp(&S[4], &ql, 8), 0);
                EXPECT_EQ(S[5], 0.0);
            }
        }
}

} // namespace
