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

// The solver with the caller's Jacobian.
namespace {

struct JacCase {
    int calls = 0;       // all calls
    int evaluations = 0; // flag 1
    int stopAt = -1;     // answer -1 at this call
    // Step hook: each component of the proposed step bounded by this (0: inert).
    double bound = 0.0;
    bool hooked = false;
    std::vector<double> lastX, lastStep;
    bool boundHeld = true;
    bool trialMatches = true;
};

using Residual = void (*)(const double* x, double* f, double* jac, int ld, bool jacobian);

void rosenbrock_j(const double* x, double* f, double* j, int ld, bool jac)
{
    if (!jac) {
        f[0] = 10.0 * (x[1] - x[0] * x[0]);
        f[1] = 1.0 - x[0];
        return;
    }
    j[0] = -20.0 * x[0];
    j[1] = -1.0;
    j[ld] = 10.0;
    j[ld + 1] = 0.0;
}

void powell_singular_j(const double* x, double* f, double* j, int ld, bool jac)
{
    if (!jac) {
        powell_singular(nullptr, 4, x, f, 1);
        return;
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) j[r + c * ld] = 0.0;
    double s5 = std::sqrt(5.0), s10 = std::sqrt(10.0);
    j[0] = 1.0;
    j[ld] = 10.0;
    j[1 + 2 * ld] = s5;
    j[1 + 3 * ld] = -s5;
    double a = x[1] - 2.0 * x[2];
    j[2 + ld] = 2.0 * a;
    j[2 + 2 * ld] = -4.0 * a;
    double b = x[0] - x[3];
    j[3] = 2.0 * s10 * b;
    j[3 + 3 * ld] = -2.0 * s10 * b;
}

void helical_j(const double* x, double* f, double* j, int ld, bool jac)
{
    if (!jac) {
        helical(nullptr, 3, x, f, 1);
        return;
    }
    double r2 = x[0] * x[0] + x[1] * x[1];
    double r = std::sqrt(r2);
    double tpi = 2.0 * M_PI;
    j[0] = 100.0 * x[1] / (tpi * r2);
    j[ld] = -100.0 * x[0] / (tpi * r2);
    j[2 * ld] = 10.0;
    j[1] = 10.0 * x[0] / r;
    j[1 + ld] = 10.0 * x[1] / r;
    j[1 + 2 * ld] = 0.0;
    j[2] = j[2 + ld] = 0.0;
    j[2 + 2 * ld] = 1.0;
}

struct JacProblem {
    Residual residual;
    JacCase* log;
};

int jac_function(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    JacProblem* q = static_cast<JacProblem*>(p);
    JacCase& c = *q->log;
    if (++c.calls == c.stopAt) return -1;
    if (iflag == 3) {
        if (c.bound > 0.0)
            for (int i = 0; i < n; ++i) {
                if (fvec[i] > c.bound) fvec[i] = c.bound;
                if (fvec[i] < -c.bound) fvec[i] = -c.bound;
            }
        c.hooked = true;
        c.lastX.assign(x, x + n);
        c.lastStep.assign(fvec, fvec + n);
        return 0;
    }
    if (iflag == 1) {
        ++c.evaluations;
        if (c.hooked) {  // a trial point: x + the (shortened) step of the hook
            for (int i = 0; i < n; ++i) {
                if (std::fabs(c.lastStep[i]) > c.bound * (1.0 + 1e-15) && c.bound > 0.0) c.boundHeld = false;
                if (x[i] != c.lastX[i] + c.lastStep[i]) c.trialMatches = false;
            }
            c.hooked = false;
        }
    }
    q->residual(x, fvec, fjac, ldfjac, iflag == 2);
    return 0;
}

// Reference: cminpack's own hybrj1 on the same function (flag 3 never comes).
int reference(JacProblem& p, int n, std::vector<double>& x, std::vector<double>& f)
{
    std::vector<double> fjac(n * n), wa(Powell_Work_Length(n));
    return hybrj1(jac_function, &p, n, x.data(), f.data(), fjac.data(), n, std::sqrt(dpmpar(1)), wa.data(),
                  static_cast<int>(wa.size()));
}

}  // namespace

TEST(PowellJacobian, MatchesHybrj1OnClassicSystems)
{
    struct Case {
        Residual f;
        std::vector<double> x0;
    } cases[] = {{rosenbrock_j, {-1.2, 1.0}},
                 {powell_singular_j, {3.0, -1.0, 0.0, 1.0}},
                 {helical_j, {-1.0, 0.0, 0.0}},
                 {rosenbrock_j, {-12.0, 10.0}}};
    for (const Case& c : cases) {
        int n = static_cast<int>(c.x0.size());
        SCOPED_TRACE(n);
        JacCase la, lb;
        JacProblem pa{c.f, &la}, pb{c.f, &lb};
        std::vector<double> xa = c.x0, fa(n), xb = c.x0, fb(n), fjac(n * n), work(Powell_Work_Length(n));
        int infoRef = reference(pa, n, xa, fa);
        int iterations = 0, nfev = 0, njev = 0;
        int info = Powell_Solve_Jacobian(jac_function, &pb, n, xb.data(), fb.data(), fjac.data(), n,
                                         std::sqrt(dpmpar(1)), 100 * (n + 1), work.data(),
                                         static_cast<int>(work.size()), &iterations, &nfev, &njev);
        EXPECT_EQ(info, infoRef == 5 ? 4 : infoRef);
        EXPECT_EQ(lb.evaluations, la.evaluations);
        EXPECT_EQ(nfev, lb.evaluations);
        EXPECT_EQ(njev, la.calls - la.evaluations);             // hybrj1 makes no step calls
        EXPECT_EQ(lb.calls, lb.evaluations + njev + nfev - 1);  // one step call per trial point
        EXPECT_GE(iterations, 1);
        EXPECT_LE(iterations, nfev);
        for (int i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(xb[i], xa[i]);
            EXPECT_DOUBLE_EQ(fb[i], fa[i]);
        }
        EXPECT_TRUE(lb.trialMatches);
    }
    // Rosenbrock converges to its root.
    JacCase l;
    JacProblem p{rosenbrock_j, &l};
    double x[2] = {-1.2, 1.0}, f[2], fjac[4], work[15];
    EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &p, 2, x, f, fjac, 2, 1e-10, 300, work, 15, nullptr, nullptr,
                                    nullptr),
              1);
    EXPECT_NEAR(x[0], 1.0, 1e-9);
    EXPECT_NEAR(x[1], 1.0, 1e-9);
}

TEST(PowellJacobian, StepHookBoundsEveryTrialPoint)
{
    // From far away, a bound of 0.5 on each step component: every trial point
    // lies within it of the point the hook saw, and the solve still converges.
    JacCase l;
    l.bound = 0.5;
    JacProblem p{rosenbrock_j, &l};
    double x[2] = {-12.0, 10.0}, f[2], fjac[4], work[15];
    int iterations = 0, nfev = 0;
    int info = Powell_Solve_Jacobian(jac_function, &p, 2, x, f, fjac, 2, 1e-10, 2000, work, 15, &iterations, &nfev,
                                     nullptr);
    EXPECT_EQ(info, 1);
    EXPECT_TRUE(l.boundHeld);
    EXPECT_TRUE(l.trialMatches);
    EXPECT_NEAR(x[0], 1.0, 1e-8);
    EXPECT_NEAR(x[1], 1.0, 1e-8);
    // 13 units from the root in steps of at most 0.5 in x1 take at least 26 accepted steps.
    EXPECT_GE(iterations, 26);
    EXPECT_EQ(nfev, l.evaluations);
}

TEST(PowellJacobian, BadInputLimitsAndStops)
{
    JacCase idle;
    JacProblem p{rosenbrock_j, &idle};
    double x[2] = {-1.2, 1.0}, f[2], fjac[4], work[15];
    int iterations = 7;
    // n = 0, ldfjac < n, tol < 0, short work: info 0, nothing evaluated.
    EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &p, 0, x, f, fjac, 2, 1e-10, 100, work, 15, &iterations, nullptr,
                                    nullptr),
              0);
    EXPECT_EQ(iterations, 0);
    EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &p, 2, x, f, fjac, 1, 1e-10, 100, work, 15, nullptr, nullptr,
                                    nullptr),
              0);
    EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &p, 2, x, f, fjac, 2, -1e-10, 100, work, 15, nullptr, nullptr,
                                    nullptr),
              0);
    EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &p, 2, x, f, fjac, 2, 1e-10, 100, work, 14, nullptr, nullptr,
                                    nullptr),
              0);
    EXPECT_EQ(idle.calls, 0);
    // maxfev 0 runs with 200: a system without root stops at 200 evaluations or earlier for no progress.
    auto no_root_j = [](const double* y, double* g, double* j, int, bool jac) {
        if (jac) j[0] = 2.0 * y[0];
        else g[0] = y[0] * y[0] + 1.0;
    };
    JacCase none;
    JacProblem q{no_root_j, &none};
    double y[1] = {3.0}, g[1], gj[1], w1[7];
    int nfev = 0;
    int info = Powell_Solve_Jacobian(jac_function, &q, 1, y, g, gj, 1, 0.0, 0, w1, 7, nullptr, &nfev, nullptr);
    EXPECT_TRUE(info == 2 || info == 4) << info;
    EXPECT_LE(nfev, 200);
    EXPECT_EQ(nfev, none.evaluations);
    // The same with limit 200 gives the same outcome.
    JacCase none2;
    JacProblem q2{no_root_j, &none2};
    double y2[1] = {3.0};
    int nfev2 = 0;
    EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &q2, 1, y2, g, gj, 1, 0.0, 200, w1, 7, nullptr, &nfev2, nullptr),
              info);
    EXPECT_EQ(nfev2, nfev);
    // A stop answer (-1) ends the solve with -1, in each kind of call.
    for (int stopAt : {1, 2, 3, 4, 9}) {
        JacCase s;
        s.stopAt = stopAt;
        JacProblem ps{rosenbrock_j, &s};
        double xs[2] = {-1.2, 1.0};
        EXPECT_EQ(Powell_Solve_Jacobian(jac_function, &ps, 2, xs, f, fjac, 2, 1e-10, 100, work, 15, nullptr, nullptr,
                                        nullptr),
                  -1)
            << stopAt;
        EXPECT_EQ(s.calls, stopAt);
    }
}
