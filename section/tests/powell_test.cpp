// Tests of the forward-difference Powell driver against cminpack's hybrd1 on
// classic test systems (one with a singular Jacobian at the root), and its
// handling of the evaluation limit, a stopping function and bad input.
#include "section/powell.h"

#include <cminpack.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Calls {
    int count = 0;
    int stopAt = -1;  // answer -1 at this call
};

// Rosenbrock as a system: 10 (x2 - x1^2), 1 - x1; root (1, 1).
int rosenbrock(void* p, int, const double* x, double* f, int)
{
    Calls* c = static_cast<Calls*>(p);
    if (c && ++c->count == c->stopAt) return -1;
    f[0] = 10.0 * (x[1] - x[0] * x[0]);
    f[1] = 1.0 - x[0];
    return 0;
}

// Powell's singular function: the Jacobian is singular at the root 0.
int powell_singular(void*, int, const double* x, double* f, int)
{
    f[0] = x[0] + 10.0 * x[1];
    f[1] = std::sqrt(5.0) * (x[2] - x[3]);
    f[2] = (x[1] - 2.0 * x[2]) * (x[1] - 2.0 * x[2]);
    f[3] = std::sqrt(10.0) * (x[0] - x[3]) * (x[0] - x[3]);
    return 0;
}

// Helical valley.
int helical(void*, int, const double* x, double* f, int)
{
    double t;
    if (x[0] != 0.0) t = std::atan(x[1] / x[0]) / (2.0 * M_PI) + (x[0] < 0.0 ? 0.5 : 0.0);
    else t = x[1] >= 0.0 ? 0.25 : -0.25;
    f[0] = 10.0 * (x[2] - 10.0 * t);
    f[1] = 10.0 * (std::sqrt(x[0] * x[0] + x[1] * x[1]) - 1.0);
    f[2] = x[2];
    return 0;
}

// No root: x^2 + 1.
int no_root(void* p, int, const double* x, double* f, int)
{
    ++static_cast<Calls*>(p)->count;
    f[0] = x[0] * x[0] + 1.0;
    return 0;
}

// Counts the evaluations of a wrapped function (hybrd1 reports none).
struct Counted {
    PowellFunction f;
    int count;
};
int counted(void* p, int n, const double* x, double* fv, int iflag)
{
    Counted* c = static_cast<Counted*>(p);
    ++c->count;
    return c->f(nullptr, n, x, fv, iflag);
}

}  // namespace

TEST(PowellDriver, MatchesHybrd1OnClassicSystems)
{
    struct Case {
        PowellFunction f;
        std::vector<double> x0;
    } cases[] = {{rosenbrock, {-1.2, 1.0}}, {powell_singular, {3.0, -1.0, 0.0, 1.0}}, {helical, {-1.0, 0.0, 0.0}}};
    for (const Case& c : cases) {
        int n = static_cast<int>(c.x0.size());
        std::vector<double> xa = c.x0, fa(n), xb = c.x0, fb(n), wa(n * (3 * n + 13) / 2);
        Counted ca{c.f, 0}, cb{c.f, 0};
        double tol = std::sqrt(dpmpar(1));
        int infoRef = hybrd1(counted, &ca, n, xa.data(), fa.data(), tol, wa.data(), static_cast<int>(wa.size()));
        int nfev = 0;
        int info = Powell_Solve_Differences(counted, &cb, n, xb.data(), fb.data(), tol, 200 * (n + 1), 0.0, &nfev);
        SCOPED_TRACE(n);
        EXPECT_EQ(info, infoRef == 5 ? 4 : infoRef);
        EXPECT_EQ(cb.count, ca.count);
        EXPECT_EQ(nfev, cb.count);
        for (int i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(xb[i], xa[i]);
            EXPECT_DOUBLE_EQ(fb[i], fa[i]);
        }
    }
    // Rosenbrock converges to (1, 1).
    double x[2] = {-1.2, 1.0}, f[2];
    EXPECT_EQ(Powell_Solve_Differences(rosenbrock, nullptr, 2, x, f, 1e-10, 1000, 0.0, nullptr), 1);
    EXPECT_NEAR(x[0], 1.0, 1e-9);
    EXPECT_NEAR(x[1], 1.0, 1e-9);
}

TEST(PowellDriver, LimitsStopsAndBadInput)
{
    // A negative answer of the function ends the solve with that value.
    Calls stop;
    stop.stopAt = 5;
    double x[2] = {-1.2, 1.0}, f[2];
    EXPECT_EQ(Powell_Solve_Differences(rosenbrock, &stop, 2, x, f, 1e-10, 1000, 0.0, nullptr), -1);
    EXPECT_EQ(stop.count, 5);
    // Evaluation limit 0 runs with 200; no root: 2 or 4 within the limit.
    Calls none;
    double y[1] = {3.0}, g[1];
    int nfev = 0;
    int info = Powell_Solve_Differences(no_root, &none, 1, y, g, 1e-12, 0, 0.0, &nfev);
    EXPECT_TRUE(info == 2 || info == 4) << info;
    EXPECT_LE(nfev, 201);
    EXPECT_EQ(nfev, none.count);
    // Improper input: info 0, nothing evaluated.
    Calls idle;
    EXPECT_EQ(Powell_Solve_Differences(no_root, &idle, 0, y, g, 1e-12, 10, 0.0, nullptr), 0);
    EXPECT_EQ(Powell_Solve_Differences(no_root, &idle, 1, y, g, -1.0, 10, 0.0, nullptr), 0);
    EXPECT_EQ(Powell_Solve_Differences(nullptr, &idle, 1, y, g, 1e-12, 10, 0.0, nullptr), 0);
    EXPECT_EQ(idle.count, 0);
}
