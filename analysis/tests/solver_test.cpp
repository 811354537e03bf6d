// Tests of the skyline solver (column heights, diagonal addresses,
// factorisation, reduction, back-substitution, matrix product, pivot test) and
// of the vector kernels. Reference values come from hand calculations and from
// a small dense Cholesky solver written here, independent of the skyline code.
#include "analysis/fehle1.h"
#include "analysis/h3659.h"
#include "analysis/vecops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

using Dense = std::vector<std::vector<double>>;

// ---- Independent reference: dense symmetric matrices -----------------------------

// Solves A x = b by a dense Cholesky factorisation; rows/columns listed in
// `fixed` are left out (their x is 0).
std::vector<double> denseSolve(Dense A, std::vector<double> b, const std::vector<bool> &fixed)
{
    const size_t n = A.size();
    for (size_t j = 0; j < n; ++j) {
        if (fixed[j]) continue;
        double s = A[j][j];
        for (size_t k = 0; k < j; ++k)
            if (!fixed[k]) s -= A[j][k] * A[j][k];
        EXPECT_GT(s, 0.0) << "reference matrix not positive definite";
        const double l = std::sqrt(s);
        A[j][j] = l;
        for (size_t i = j + 1; i < n; ++i) {
            if (fixed[i]) continue;
            double t = A[i][j];
            for (size_t k = 0; k < j; ++k)
                if (!fixed[k]) t -= A[i][k] * A[j][k];
            A[i][j] = t / l;
        }
    }
    std::vector<double> y(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        if (fixed[i]) continue;
        double t = b[i];
        for (size_t k = 0; k < i; ++k)
            if (!fixed[k]) t -= A[i][k] * y[k];
        y[i] = t / A[i][i];
    }
    for (size_t ii = n; ii-- > 0;) {
        if (fixed[ii]) continue;
        double t = y[ii];
        for (size_t k = ii + 1; k < n; ++k)
            if (!fixed[k]) t -= A[k][ii] * y[k];
        y[ii] = t / A[ii][ii];
    }
    return y;
}

// Deterministic pseudo-random numbers in [-1, 1).
struct Lcg {
    uint64_t s = 12345;
    double next()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>((s >> 11) & ((1ULL << 53) - 1)) / static_cast<double>(1ULL << 52) - 1.0;
    }
};

// A system of 3-dof nodes coupled by elements of 6x6 symmetric positive
// definite blocks (B^T B + diagonal), in dense form and in skyline form.
struct System {
    int32_t neq = 0;
    std::vector<std::vector<int32_t>> lm;   // equation numbers per element (1-based)
    Dense dense;
    std::vector<int32_t> mht, maxa;
    std::vector<double> k;                  // skyline matrix
    int32_t nwk = 0, mk = 0;

    System(int32_t nodes, const std::vector<std::pair<int, int>> &elements, double scale = 1.0)
    {
        neq = 3 * nodes;
        dense.assign(neq, std::vector<double>(neq, 0.0));
        mht.assign(neq + 1, 0);
        maxa.assign(neq + 2, -7);
        Lcg rnd;
        for (auto [a, b] : elements) {
            std::vector<int32_t> e;
            for (int d = 1; d <= 3; ++d) e.push_back(3 * (a - 1) + d);
            for (int d = 1; d <= 3; ++d) e.push_back(3 * (b - 1) + d);
            lm.push_back(e);
            double B[6][6];
            for (auto &r : B)
                for (double &v : r) v = rnd.next();
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) {
                    double s = (i == j) ? 0.5 : 0.0;
                    for (int q = 0; q < 6; ++q) s += B[q][i] * B[q][j];
                    dense[e[i] - 1][e[j] - 1] += scale * s;
                }
            const int32_t n = 6;
            COLHT(mht.data(), n, e.data());
        }
        SKYADR(maxa.data(), mht.data(), neq, mk, nwk);
        k.assign(nwk, 0.0);
        // Place the dense upper triangle by the diagonal addresses.
        for (int32_t j = 1; j <= neq; ++j) {
            const int32_t h = maxa[j] - maxa[j - 1] - 1;
            for (int32_t q = 0; q <= h; ++q) k[maxa[j - 1] - 1 + q] = dense[j - q - 1][j - 1];
        }
    }
    // Removes equation j (1-based) the way the support conditions do: its
    // column and row in the skyline and in the dense form are cleared.
    void fix(int32_t j)
    {
        for (int32_t p = maxa[j - 1]; p < maxa[j]; ++p) k[p - 1] = 0.0;
        for (int32_t c = j + 1; c <= neq; ++c)
            if (maxa[c - 1] + (c - j) < maxa[c]) k[maxa[c - 1] + (c - j) - 1] = 0.0;
        for (int32_t i = 0; i < neq; ++i) dense[i][j - 1] = dense[j - 1][i] = 0.0;
    }
    std::vector<double> times(const std::vector<double> &x) const
    {
        std::vector<double> y(neq, 0.0);
        for (int32_t i = 0; i < neq; ++i)
            for (int32_t j = 0; j < neq; ++j) y[i] += dense[i][j] * x[j];
        return y;
    }
};

void expectNear(const std::vector<double> &a, const std::vector<double> &b, double tol)
{
    ASSERT_EQ(a.size(), b.size());
    double scale = 0.0;
    for (double v : b) scale = std::max(scale, std::fabs(v));
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol * scale) << "component " << i + 1;
}

std::vector<double> loads(int32_t n, uint64_t seed)
{
    Lcg r;
    r.s = seed;
    std::vector<double> v(n);
    for (double &x : v) x = r.next() * 10.0;
    return v;
}

// ---- Column heights and diagonal addresses -----------------------------------------

TEST(SkylineAddresses, ChainOfTwoElementsByHand)
{
    std::vector<int32_t> mht(9, 0), maxa(10, 0);
    const int32_t six = 6, neq = 9;
    const int32_t e1[6] = {1, 2, 3, 4, 5, 6}, e2[6] = {4, 5, 6, 7, 8, 9};
    COLHT(mht.data(), six, e1);
    COLHT(mht.data(), six, e2);
    EXPECT_EQ(mht, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 3, 4, 5}));
    int32_t mk = -1, nwk = -1;
    SKYADR(maxa.data(), mht.data(), neq, mk, nwk);
    EXPECT_EQ(maxa, (std::vector<int32_t>{1, 2, 4, 7, 11, 16, 22, 26, 31, 37}));
    EXPECT_EQ(nwk, 36);
    EXPECT_EQ(mk, 6);
}

TEST(SkylineAddresses, UncoupledColumnsAndSingleEquation)
{
    // A node without element (equations 4..6) keeps height 1: one stored zero.
    std::vector<int32_t> mht(9, 0), maxa(10, 0);
    const int32_t six = 6, neq = 9;
    const int32_t e[6] = {1, 2, 3, 7, 8, 9};
    COLHT(mht.data(), six, e);
    int32_t mk = 0, nwk = 0;
    SKYADR(maxa.data(), mht.data(), neq, mk, nwk);
    EXPECT_EQ(mht, (std::vector<int32_t>{1, 1, 2, 1, 1, 1, 6, 7, 8}));
    EXPECT_EQ(maxa, (std::vector<int32_t>{1, 2, 4, 7, 9, 11, 13, 20, 28, 37}));
    EXPECT_EQ(mk, 9);

    // NEQ = 1: MAXA = (1, 2), NWK = 1, MK = 1.
    int32_t h1[1] = {0}, a1[2] = {0, 0}, one = 1;
    SKYADR(a1, h1, one, mk, nwk);
    EXPECT_EQ(a1[0], 1);
    EXPECT_EQ(a1[1], 2);
    EXPECT_EQ(nwk, 1);
    EXPECT_EQ(mk, 1);

    // COLHT with one equation only lifts a negative height to 0.
    int32_t h[3] = {-1, -1, 4};
    const int32_t lm2[1] = {2}, lm3[1] = {3};
    COLHT(h, one, lm2);
    COLHT(h, one, lm3);
    EXPECT_EQ(h[0], -1);
    EXPECT_EQ(h[1], 0);
    EXPECT_EQ(h[2], 4);
}

TEST(SkylineAddresses, ProfileBeyond32BitAddressesIsRefused)
{
    // 70000 equations all coupled with equation 1: about 2.45e9 words.
    const int32_t neq = 70000;
    std::vector<int32_t> mht(neq), maxa(neq + 1);
    for (int32_t j = 0; j < neq; ++j) mht[j] = j;
    int32_t mk = 0, nwk = 0;
    SKYADR(maxa.data(), mht.data(), neq, mk, nwk);
    EXPECT_EQ(nwk, INT32_MAX);
}

// ---- Factorisation and solution ----------------------------------------------------

TEST(SkylineSolver, ThreeByThreeFactorsAndSolutionByHand)
{
    // K = [4 2 0; 2 5 3; 0 3 10], x = (1, -1, 2) gives b = (2, 3, 17).
    // L*D*L^T: d1 = 4, l21 = 0.5, d2 = 4, l32 = 0.75, d3 = 7.75.
    int32_t maxa[4] = {1, 2, 4, 6};
    double k[5] = {4.0, 5.0, 2.0, 10.0, 3.0};
    double v[3] = {2.0, 3.0, 17.0};
    const int32_t neq = 3, mode = 1;
    int32_t err = -1;
    SKYSOL(k, maxa, v, neq, mode, err);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(k[0], 4.0);
    EXPECT_DOUBLE_EQ(k[1], 4.0);
    EXPECT_DOUBLE_EQ(k[2], 0.5);
    EXPECT_DOUBLE_EQ(k[3], 7.75);
    EXPECT_DOUBLE_EQ(k[4], 0.75);
    EXPECT_DOUBLE_EQ(v[0], 1.0);
    EXPECT_DOUBLE_EQ(v[1], -1.0);
    EXPECT_DOUBLE_EQ(v[2], 2.0);
}

TEST(SkylineSolver, BranchedSystemMatchesDenseCholesky)
{
    // A chain 1-2-...-8 with a branch 9-10 hanging off node 3 and an element
    // 1-8 closing a ring: columns of very different heights.
    System s(10, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {3, 9}, {9, 10}, {1, 8}});
    std::vector<double> f = loads(s.neq, 77);
    const std::vector<double> ref = denseSolve(s.dense, f, std::vector<bool>(s.neq, false));
    std::vector<double> v = f;
    int32_t err = -1;
    const int32_t mode = 1;
    SKYSOL(s.k.data(), s.maxa.data(), v.data(), s.neq, mode, err);
    EXPECT_EQ(err, 0);
    expectNear(v, ref, 1e-11);
}

TEST(SkylineSolver, FixedNodeAndNodeWithoutElementGiveZero)
{
    // Node 2 is fixed (its three columns cleared), node 4 belongs to no element
    // (its columns are zero from the start); both keep a load of their own.
    System s(6, {{1, 2}, {2, 3}, {3, 5}, {5, 6}, {1, 3}});
    std::vector<bool> fixed(s.neq, false);
    for (int32_t j = 4; j <= 6; ++j) {
        s.fix(j);
        fixed[j - 1] = true;
    }
    for (int32_t j = 10; j <= 12; ++j) fixed[j - 1] = true;
    std::vector<double> f = loads(s.neq, 5);
    const std::vector<double> ref = denseSolve(s.dense, f, fixed);
    std::vector<double> v = f;
    int32_t err = -1;
    const int32_t mode = 1;
    SKYSOL(s.k.data(), s.maxa.data(), v.data(), s.neq, mode, err);
    EXPECT_EQ(err, 0);
    for (int32_t j : {4, 5, 6, 10, 11, 12}) EXPECT_EQ(v[j - 1], 0.0) << "equation " << j;
    expectNear(v, ref, 1e-11);
}

TEST(SkylineSolver, SingleEquation)
{
    int32_t maxa[2] = {1, 2};
    double k[1] = {5.0};
    double v[1] = {10.0};
    const int32_t neq = 1, first = 1, later = -2;
    int32_t err = -1;
    SKYSOL(k, maxa, v, neq, first, err);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(v[0], 2.0);
    v[0] = -1.0;
    SKYSOL(k, maxa, v, neq, later, err);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(v[0], -0.2);
}

TEST(SkylineSolver, StoredFactorsServeFurtherLoadCases)
{
    // Stiffness of order 1e9 (full-ring values), every element positive definite
    // on its own: the relative pivot test must not object to a sound system.
    System s(12, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11},
                  {11, 12}, {4, 12}},
             1e9);
    const Dense original = s.dense;
    std::vector<double> f1 = loads(s.neq, 1);
    std::vector<double> v = f1;
    int32_t err = -1;
    int32_t mode = 1;
    SKYSOL(s.k.data(), s.maxa.data(), v.data(), s.neq, mode, err);
    ASSERT_EQ(err, 0);
    expectNear(v, denseSolve(original, f1, std::vector<bool>(s.neq, false)), 1e-10);
    const std::vector<double> factors = s.k;
    for (int32_t lf = 2; lf <= 4; ++lf) {
        std::vector<double> f = loads(s.neq, 100 + lf);
        std::vector<double> w = f;
        mode = -lf;
        err = -1;
        SKYSOL(s.k.data(), s.maxa.data(), w.data(), s.neq, mode, err);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(s.k, factors) << "the factors must stay untouched";
        expectNear(w, denseSolve(original, f, std::vector<bool>(s.neq, false)), 1e-10);
        // And the residual through the skyline product of the unfactorised matrix.
        System fresh(12, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10},
                          {10, 11}, {11, 12}, {4, 12}},
                     1e9);
        std::vector<double> y(s.neq, 0.0);
        SKYMV(fresh.k.data(), w.data(), y.data(), fresh.maxa.data(), fresh.neq, fresh.nwk);
        expectNear(y, f, 1e-9);
    }
}

TEST(SkylineSolver, ProductMatchesDenseAndDiagonalOverwrites)
{
    System s(5, {{1, 2}, {2, 3}, {3, 4}, {1, 5}});
    const std::vector<double> x = loads(s.neq, 9);
    std::vector<double> y(s.neq, 1.0);   // SKYMV adds: start from 1
    SKYMV(s.k.data(), x.data(), y.data(), s.maxa.data(), s.neq, s.nwk);
    std::vector<double> ref = s.times(x);
    for (double &r : ref) r += 1.0;
    expectNear(y, ref, 1e-13);

    // nwk <= neq: a diagonal matrix, entry i at position i; y is overwritten.
    const double d[3] = {2.0, 3.0, 4.0}, xd[3] = {1.0, -1.0, 0.5};
    double yd[3] = {100.0, 100.0, 100.0};
    const int32_t maxa[4] = {1, 2, 3, 4}, three = 3;
    SKYMV(d, xd, yd, maxa, three, three);
    EXPECT_DOUBLE_EQ(yd[0], 2.0);
    EXPECT_DOUBLE_EQ(yd[1], -3.0);
    EXPECT_DOUBLE_EQ(yd[2], 2.0);
}

// ---- The pivot test: error 3659 stops the run ---------------------------------------

// A free-floating chain of axial bars: a mechanism (rigid-body translation).
struct BarChain {
    std::vector<int32_t> maxa;
    std::vector<double> k;
    int32_t neq;
    explicit BarChain(int32_t n, double scale) : neq(n)
    {
        maxa.resize(n + 1);
        maxa[0] = 1;
        maxa[1] = 2;
        for (int32_t j = 2; j <= n; ++j) maxa[j] = maxa[j - 1] + 2;
        k.assign(maxa[n] - 1, 0.0);
        for (int32_t e = 1; e < n; ++e) {   // bar between equations e and e+1
            const double ke = scale * (1.0 + 0.37 * std::sin(1.3 * e));
            k[maxa[e - 1] - 1] += ke;
            k[maxa[e] - 1] += ke;
            k[maxa[e]] -= ke;               // row e in column e+1
        }
    }
};

TEST(SkylinePivot, RoundOffPivotOfStiffMechanismPassesTheAbsoluteBound)
{
    // Precondition of the death test below: without the test the last pivot
    // of the 1e9 chain is round-off, above 1e-15 but tiny against the diagonal.
    BarChain c(10, 1e9);
    const double diag = c.k[c.maxa[9] - 1];
    const int32_t nocheck = 1;
    int32_t err = -1;
    H3659(c.k.data(), c.maxa.data(), c.neq, nocheck, err);
    EXPECT_EQ(err, 0);
    const double pivot = c.k[c.maxa[9] - 1];
    EXPECT_GT(pivot, 1e-15);
    EXPECT_LT(pivot, 1e-10 * diag);
}

using SkylinePivotDeathTest = ::testing::Test;

// The error handler ends the process normally (its exit code belongs to it);
// a crash or a signal does not count as the stop.
bool stoppedByHandler(int status)
{
    return WIFEXITED(status);
}

TEST_F(SkylinePivotDeathTest, MechanismStopsWith3659)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Protocol closed: the error record goes to standard error.
    FEHLE_Reset();
    const int32_t neq = 2, mode = 1;
    {
        // Exactly singular: pivot 0 of equation 2.
        int32_t maxa[3] = {1, 2, 4};
        double k[3] = {1.0, 1.0, -1.0};
        double v[2] = {1.0, 0.0};
        int32_t err = 0;
        EXPECT_EXIT(SKYSOL(k, maxa, v, neq, mode, err), stoppedByHandler,
                    "#NO 3659    2  0\\.00000000E\\+00");
    }
    {
        // Indefinite: negative pivot -3.
        int32_t maxa[3] = {1, 2, 4};
        double k[3] = {1.0, 1.0, 2.0};
        double v[2] = {1.0, 0.0};
        int32_t err = 0;
        EXPECT_EXIT(SKYSOL(k, maxa, v, neq, mode, err), stoppedByHandler,
                    "#NO 3659    2 -0\\.30000000E\\+01");
    }
    {
        // K = [1 1e5; 1e5 1e10+0.5]: pivot 0.5 exactly, far above 1e-15 but
        // only 5e-11 of its diagonal.
        int32_t maxa[3] = {1, 2, 4};
        double k[3] = {1.0, 1e10 + 0.5, 1e5};
        double v[2] = {1.0, 0.0};
        int32_t err = 0;
        EXPECT_EXIT(SKYSOL(k, maxa, v, neq, mode, err), stoppedByHandler,
                    "#NO 3659    2  0\\.50000000E\\+00");
    }
    {
        // Stiff mechanism (entries ~1e9): caught by the relative bound at the
        // last equation; the record carries the round-off pivot.
        BarChain c(10, 1e9);
        std::vector<double> v(10, 1.0);
        int32_t err = 0;
        EXPECT_EXIT(SKYSOL(c.k.data(), c.maxa.data(), v.data(), c.neq, mode, err),
                    stoppedByHandler, "#NO 3659   10 +-?0\\.[0-9]{8}E-[0-9]{2}");
    }
}

TEST(SkylinePivot, PivotAboveTheRelativeBoundIsAccepted)
{
    // K = [1 1e5; 1e5 1e10+2]: pivot 2 = 2e-10 of the diagonal passes.
    // x = (1, 1) gives b = (1 + 1e5, 1e5 + 1e10 + 2).
    int32_t maxa[3] = {1, 2, 4};
    double k[3] = {1.0, 1e10 + 2.0, 1e5};
    double v[2] = {1.0 + 1e5, 1e5 + 1e10 + 2.0};
    const int32_t neq = 2, mode = 1;
    int32_t err = -1;
    SKYSOL(k, maxa, v, neq, mode, err);
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(k[1], 2.0);
    EXPECT_NEAR(v[0], 1.0, 1e-9);
    EXPECT_NEAR(v[1], 1.0, 1e-9);
}

TEST(SkylinePivot, WithoutCheckSingularColumnsAreNotReported)
{
    int32_t maxa[3] = {1, 2, 4};
    double k[3] = {1.0, 1.0, -1.0};
    const int32_t neq = 2, nocheck = 1;
    int32_t err = -1;
    H3659(k, maxa, neq, nocheck, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(k[1], 0.0);
}

// ---- Order of the operations ------------------------------------------------------

// The solver promises one fixed order of operations for every entry, however
// its loops are grouped or vectorised: results never change with the
// processor or the grouping of the columns. The reference is that order
// written out plainly, one column and one term at a time: an inner product of
// n < 8 terms summed from the far end, longer ones in four partial sums s_j
// over the terms l = j mod 4 (the last n mod 4 terms into s0 in order) and
// (s0 + s1) + (s2 + s3).
double orderedDot(const double *a, const double *b, int32_t stride, int32_t n)
{
    if (n < 8) {
        double s = 0.0;
        for (int32_t l = n - 1; l >= 0; --l) s += a[l] * b[stride * l];
        return s;
    }
    double s[4] = {0.0, 0.0, 0.0, 0.0};
    const int32_t full = n - n % 4;
    for (int32_t l = 0; l < full; ++l) s[l % 4] += a[l] * b[stride * l];
    for (int32_t l = full; l < n; ++l) s[0] += a[l] * b[stride * l];
    return (s[0] + s[1]) + (s[2] + s[3]);
}

void orderedSolve(std::vector<double> &K, const std::vector<int32_t> &maxa, std::vector<double> &V,
                  bool factorise)
{
    const int32_t neq = static_cast<int32_t>(V.size());
    auto height = [&](int32_t j) { return maxa[j] - maxa[j - 1] - 1; };
    auto at = [&](int32_t row, int32_t j) -> double & { return K[maxa[j - 1] - 1 + (j - row)]; };
    for (int32_t n = 1; factorise && n <= neq; ++n) {
        if (at(n, n) == 0.0) continue;
        const int32_t top = n - height(n) + 1;
        for (int32_t r = top; r < n; ++r)
            if (height(r) > 0)
                at(r, n) -= orderedDot(&at(r - 1, r), &at(r - 1, n), 1, std::min(r - top + 1, height(r)));
        double b = 0.0;
        for (int32_t k = 1; k <= height(n); ++k) {
            const double d = at(n - k, n - k), g = at(n - k, n);
            at(n - k, n) = (d != 0.0) ? g / d : 0.0;
            if (d != 0.0) b += at(n - k, n) * g;
        }
        at(n, n) -= b;
    }
    for (int32_t n = 2; n <= neq; ++n)
        if (height(n) > 0) V[n - 1] -= orderedDot(&at(n - 1, n), &V[n - 2], -1, height(n));
    for (int32_t n = 1; n <= neq; ++n)
        V[n - 1] = (at(n, n) > 0.0) ? V[n - 1] / at(n, n) : V[n - 1] * at(n, n);
    for (int32_t n = neq; n >= 2; --n)
        for (int32_t k = 1; k <= height(n) && V[n - 1] != 0.0; ++k) V[n - k - 1] -= at(n - k, n) * V[n - 1];
}

bool sameBits(const std::vector<double> &a, const std::vector<double> &b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(SkylineSolver, EveryEntryFollowsTheDocumentedOrderBitForBit)
{
    // Profiles: column heights 0..70 changing at random every few columns, a
    // uniform band of 3-dof nodes, and narrow meridian-like columns; some
    // columns removed (diagonal 0). Diagonally dominant, so the pivots pass.
    struct Profile {
        int32_t neq, maxHeight, run, fixedEvery;
        bool nodes;
    };
    const Profile profiles[] = {{420, 70, 5, 17, false}, {300, 70, 1, 0, false}, {390, 62, 3, 40, true},
                                {500, 7, 2, 11, false},  {257, 12, 4, 9, false}, {64, 70, 1, 5, false}};
    Lcg rnd;
    for (const Profile &pr : profiles) {
        std::vector<int32_t> maxa(pr.neq + 1);
        maxa[0] = 1;
        int32_t h = 0;
        for (int32_t j = 1; j <= pr.neq; ++j) {
            if (pr.nodes) h = (j - 1) / 3 * 3 + (j - 1) % 3 - std::max(0, ((j - 1) / 3 - pr.maxHeight / 3) * 3);
            else if ((j - 1) % pr.run == 0) h = static_cast<int32_t>((rnd.next() + 1.0) * 0.5 * (pr.maxHeight + 1));
            maxa[j] = maxa[j - 1] + 1 + std::clamp(h, 0, j - 1);
        }
        std::vector<double> K(maxa[pr.neq] - 1), rowSum(pr.neq, 0.0);
        for (int32_t j = 1; j <= pr.neq; ++j)
            for (int32_t q = maxa[j - 1]; q < maxa[j] - 1; ++q) {
                K[q] = rnd.next();
                rowSum[j - 1] += std::fabs(K[q]);
                rowSum[j - 1 - (q - maxa[j - 1] + 1)] += std::fabs(K[q]);
            }
        for (int32_t j = 1; j <= pr.neq; ++j) {
            const bool fixed = pr.fixedEvery > 0 && j % pr.fixedEvery == 0;
            K[maxa[j - 1] - 1] = fixed ? 0.0 : 1.0 + rowSum[j - 1] * (1.0 + 0.5 * (rnd.next() + 1.0));
        }
        std::vector<double> refK = K, refV = loads(pr.neq, 7), refV2 = loads(pr.neq, 8);
        orderedSolve(refK, maxa, refV, true);
        orderedSolve(refK, maxa, refV2, false);
        // The kernels of this processor, then those for any x86-64.
        for (bool generic : {false, true}) {
            H3659_Generic_Kernels(generic);
            std::vector<double> k = K, V = loads(pr.neq, 7), V2 = loads(pr.neq, 8);
            int32_t err = -1, mode = 1;
            SKYSOL(k.data(), maxa.data(), V.data(), pr.neq, mode, err);
            ASSERT_EQ(err, 0);
            mode = -2;
            SKYSOL(k.data(), maxa.data(), V2.data(), pr.neq, mode, err);
            const std::string what = std::to_string(pr.neq) + " equations, generic " + std::to_string(generic);
            EXPECT_TRUE(sameBits(k, refK)) << "factors, " << what;
            EXPECT_TRUE(sameBits(V, refV)) << "solution, " << what;
            EXPECT_TRUE(sameBits(V2, refV2)) << "second solution, " << what;
        }
        H3659_Generic_Kernels(false);
    }
}

// ---- Vector kernels -------------------------------------------------------------------

TEST(VectorKernels, VecopModes)
{
    struct Case {
        int32_t mode;
        double f, x, y;
        double yWant, xWant;
    };
    const Case cases[] = {
        {0, 2.0, 3.0, 7.0, 6.0, 3.0},     {-5, 2.0, 3.0, 7.0, 6.0, 3.0},
        {1, 2.0, 3.0, 7.0, 6.0, 7.0},     {2, -1.0, 3.0, 7.0, 4.0, 3.0},
        {4, 2.0, 3.0, 7.0, 1.0, 3.0},     {8, 2.0, 3.0, 7.0, -1.0, 3.0},
        {16, 6.0, 3.0, 7.0, 2.0, 3.0},    {16, 6.0, 0.0, 7.0, 7.0, 0.0},
        {3, 2.0, 3.0, 7.0, 7.0, 3.0},
    };
    for (const Case &c : cases) {
        double x[2] = {c.x, c.x}, y[2] = {c.y, c.y};
        const int32_t one = 1, two = 2;
        VECOP(x, one, y, one, two, c.f, c.mode);
        EXPECT_EQ(y[1], c.yWant) << "mode " << c.mode;
        EXPECT_EQ(x[1], c.xWant) << "mode " << c.mode;
    }
}

TEST(VectorKernels, VecopOverlappingAndStrided)
{
    const int32_t one = 1, n = 4, copy = 0;
    const double f = 1.0;
    {
        // y starts one word above x: a forward walk would smear a[0].
        double a[5] = {1, 2, 3, 4, 5};
        VECOP(a, one, a + 1, one, n, f, copy);
        EXPECT_EQ(std::vector<double>(a, a + 5), (std::vector<double>{1, 1, 2, 3, 4}));
    }
    {
        double a[5] = {1, 2, 3, 4, 5};
        VECOP(a + 1, one, a, one, n, f, copy);
        EXPECT_EQ(std::vector<double>(a, a + 5), (std::vector<double>{2, 3, 4, 5, 5}));
    }
    {
        // Subtraction (mode 2, f = -1) into a shifted overlapping range.
        double a[5] = {1, 2, 3, 4, 5};
        const int32_t add = 2;
        const double minus = -1.0;
        VECOP(a, one, a + 1, one, n, minus, add);
        EXPECT_EQ(std::vector<double>(a, a + 5), (std::vector<double>{1, 1, 1, 1, 1}));
    }
    {
        // Stride 2 from x into y with stride -1 (y walks downward), n < 1 does nothing.
        double x[5] = {1, 0, 2, 0, 3}, y[3] = {0, 0, 0};
        const int32_t two = 2, minusOne = -1, three = 3, zero = 0;
        VECOP(x, two, y + 2, minusOne, three, f, copy);
        EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{3, 2, 1}));
        VECOP(x, two, y, one, zero, f, copy);
        EXPECT_EQ(y[0], 3.0);
    }
}

TEST(VectorKernels, FillCopyDotSign)
{
    int32_t iv[6] = {9, 9, 9, 9, 9, 9};
    const int32_t two = 2, three = 3, zero = 0, minusOne = -1, one = 1, seven = 7;
    IFILL(iv, two, three, seven);
    EXPECT_EQ(std::vector<int32_t>(iv, iv + 6), (std::vector<int32_t>{7, 9, 7, 9, 7, 9}));
    IFILL(iv, zero, three, one);
    IFILL(iv, minusOne, three, one);
    IFILL(iv, one, zero, one);
    EXPECT_EQ(iv[0], 7);

    double rv[4] = {1, 1, 1, 1};
    const double half = 0.5;
    RFILL(rv + 3, minusOne, three, half);   // elements 4, 3, 2
    EXPECT_EQ(std::vector<double>(rv, rv + 4), (std::vector<double>{1, 0.5, 0.5, 0.5}));
    RFILL(rv, zero, three, half);           // refused, no endless fill
    EXPECT_EQ(rv[0], 1.0);

    double src[3] = {1, 2, 3}, dst[4] = {0, 0, 0, 0};
    VCOPY(src, dst, three);
    EXPECT_EQ(std::vector<double>(dst, dst + 4), (std::vector<double>{1, 2, 3, 0}));
    VCOPY(dst, dst + 1, three);             // overlapping: shifted copy
    EXPECT_EQ(std::vector<double>(dst, dst + 4), (std::vector<double>{1, 1, 2, 3}));

    const double x[6] = {1, 2, 3, 4, 5, 6}, y[3] = {1, 10, 100};
    EXPECT_EQ(DOTPR(x, one, y, one, three), 321.0);
    EXPECT_EQ(DOTPR(x, two, y, one, three), 1.0 + 30.0 + 500.0);
    EXPECT_EQ(DOTPR(x + 5, minusOne, y, one, three), 6.0 + 50.0 + 400.0);
    EXPECT_EQ(DOTPR(x, zero, y, one, three), 0.0);
    EXPECT_EQ(DOTPR(x, one, y, one, zero), 0.0);

    EXPECT_EQ(ISGN(-12), -1);
    EXPECT_EQ(ISGN(0), 0);
    EXPECT_EQ(ISGN(5), 1);
}

TEST(VectorKernels, MmultColumnwiseRowwiseAndInPlace)
{
    // A = [1 2 3; 4 5 6] (2x3), B = columns (1,0,1) and (0,1,2).
    // A*B = columns (4, 10) and (8, 17).
    const double aCol[6] = {1, 4, 2, 5, 3, 6};   // column by column
    const double aRow[6] = {1, 2, 3, 4, 5, 6};   // row by row
    const double b[6] = {1, 0, 1, 0, 1, 2};
    const int32_t m = 2, nb = 2, l = 3, store = 0, add = 2, sub = 4, noTrans = 0, trans = 1;
    double c[4] = {0, 0, 0, 0};
    MMULT(aCol, b, c, m, nb, l, store, noTrans, nullptr);
    EXPECT_EQ(std::vector<double>(c, c + 4), (std::vector<double>{4, 10, 8, 17}));
    MMULT(aRow, b, c, m, nb, l, add, trans, nullptr);
    EXPECT_EQ(std::vector<double>(c, c + 4), (std::vector<double>{8, 20, 16, 34}));
    MMULT(aRow, b, c, m, nb, l, sub, trans, nullptr);
    EXPECT_EQ(std::vector<double>(c, c + 4), (std::vector<double>{4, 10, 8, 17}));

    // In place (C = B) with a square A = [2 1; 0 3]: each column goes through
    // the scratch first. B = columns (1, 1) and (2, -1) -> (3, 3) and (3, -3).
    const double sq[4] = {2, 0, 1, 3};            // column by column
    double bc[4] = {1, 1, 2, -1}, w[2] = {0, 0};
    const int32_t two = 2;
    MMULT(sq, bc, bc, two, two, two, store, noTrans, w);
    EXPECT_EQ(std::vector<double>(bc, bc + 4), (std::vector<double>{3, 3, 3, -3}));
}

TEST(VectorKernels, MmultOfSmallColumnwiseMatricesIsTheRowDotProductBitForBit)
{
    // Every entry of the product is DOTPR of the row of A (stride m) with
    // the column of B, to the bit, for the sizes of the element matrices
    // and around them, in all three modes.
    unsigned long long x = 88172645463325252ull;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return (double(x % 2000001) / 1e6 - 1.0) * std::pow(10.0, double(int(x >> 40) % 7 - 3));
    };
    const int32_t one = 1, noTrans = 0;
    for (int32_t m = 1; m <= 9; ++m)
        for (int32_t l : {1, 3, 6, 7})
            for (int32_t nb : {1, 2})
                for (int32_t mode : {0, 2, 4}) {
                    std::vector<double> A(size_t(m * l)), B(size_t(l * nb)), C(size_t(m * nb)), want;
                    for (double &a : A) a = next();
                    for (double &b : B) b = next();
                    for (double &c : C) c = next();
                    A[0] = -0.0;
                    for (int32_t j = 0; j < nb; ++j)
                        for (int32_t i = 0; i < m; ++i) {
                            const double p = DOTPR(A.data() + i, m, B.data() + j * l, one, l);
                            const double c = C[size_t(j * m + i)];
                            want.push_back(mode == 2 ? c + p : mode == 4 ? c - p : p);
                        }
                    MMULT(A.data(), B.data(), C.data(), m, nb, l, mode, noTrans, nullptr);
                    EXPECT_EQ(std::memcmp(C.data(), want.data(), C.size() * 8), 0) << m << " " << l << " " << mode;
                }
}

}  // namespace
