// Tests of the one-dimensional root finder and minimiser.
#include "material/solve1d.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

struct Counter {
    int calls = 0;
};

double square_minus_two(double x, void* c)
{
    if (c) ++static_cast<Counter*>(c)->calls;
    return x * x - 2.0;
}

double positive(double x, void* c)
{
    ++static_cast<Counter*>(c)->calls;
    return x * x + 1.0;
}

double parabola(double x, void* c)
{
    if (c) ++static_cast<Counter*>(c)->calls;
    return (x - 1.0) * (x - 1.0);
}

double cosine(double x, void*) { return std::cos(x); }

double linear(double x, void* c)
{
    ++static_cast<Counter*>(c)->calls;
    return x - 1.0;
}

}  // namespace

TEST(Solvers, RootFinder)
{
    int status = 0;
    double r = Find_Root(0.0, 2.0, square_minus_two, 100, 0.0, 1e-12, nullptr, &status);
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-12);
    EXPECT_GE(status, 1);
    // Converged on the interval.
    r = Find_Root(0.0, 2.0, square_minus_two, 100, 1e-6, 0.0, nullptr, &status);
    EXPECT_EQ(status, -1);
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-6);
    // Not bracketed: 0.0 and -3 after the two end evaluations.
    Counter c;
    r = Find_Root(0.0, 2.0, positive, 100, 1e-9, 1e-9, &c, &status);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(status, -3);
    EXPECT_EQ(c.calls, 2);
    // maxit 0: -2 after the two evaluations.
    c.calls = 0;
    r = Find_Root(0.0, 2.0, square_minus_two, 0, 1e-9, 1e-9, &c, &status);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(c.calls, 2);
    // A zero at one end is a bracket and ends at once.
    c.calls = 0;
    r = Find_Root(1.0, 3.0, linear, 100, 1e-9, 0.0, &c, &status);
    EXPECT_EQ(status, 1);
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_EQ(c.calls, 2);
    // Iterations used up.
    r = Find_Root(0.0, 3.0, cosine, 2, 1e-15, 0.0, nullptr, &status);
    EXPECT_EQ(status, -2);
    EXPECT_EQ(r, 0.0);
    r = Find_Root(0.0, 3.0, cosine, 100, 1e-15, 0.0, nullptr, &status);
    EXPECT_NEAR(r, M_PI / 2.0, 1e-12);
}

TEST(Solvers, Minimiser)
{
    double x, fx, width;
    int it, status;
    EXPECT_EQ(Find_Minimum(parabola, nullptr, 0.0, 3.0, 1e-8, 100, &x, &fx, &width, &it, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(x, 1.0, 1e-7);
    EXPECT_NEAR(fx, 0.0, 1e-13);
    EXPECT_GT(it, 0);
    double x2;
    EXPECT_EQ(Find_Minimum(parabola, nullptr, 3.0, 0.0, 1e-8, 100, &x2, nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(x2, x);
    // tol 0 works with 1e-6.
    EXPECT_EQ(Find_Minimum(parabola, nullptr, 0.0, 3.0, 0.0, 100, &x, &fx, &width, &it, &status), 1);
    EXPECT_NEAR(x, 1.0, 1e-5);
    EXPECT_LE(width, 1e-5);
    // Minimum at an end of the interval.
    EXPECT_EQ(Find_Minimum(parabola, nullptr, 2.0, 5.0, 1e-8, 100, &x, &fx, &width, &it, &status), 1);
    EXPECT_NEAR(x, 2.0, 1e-6);
    // No function: status 1, the midpoint.
    EXPECT_EQ(Find_Minimum(nullptr, nullptr, 1.0, 4.0, 1e-8, 100, &x, &fx, &width, &it, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_DOUBLE_EQ(x, 2.5);
    EXPECT_DOUBLE_EQ(width, 3.0);
    // No iterations allowed: status 2 with the best start point.
    Counter c;
    EXPECT_EQ(Find_Minimum(parabola, &c, 0.0, 3.0, 1e-8, 0, &x, &fx, &width, &it, &status), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(it, 0);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_EQ(c.calls, 3);
}
