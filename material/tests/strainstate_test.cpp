// Tests of the strain state under given forces against hand equilibrium of
// the default rectangle (b 1.0, h 0.20, zRef 0.10, fcd 17500 with the
// parabola to -2 per mille, Es 2.1e8, fy 500000) with one layer of
// 1.633333e-3 m² at 0.16 m, and of the restart rules with a scripted solver.
#include "material/strainstate.h"

#include <cminpack.h>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "base/numtools.h"
#include "material/failstate.h"
#include "material/stripforce.h"

namespace {

SectionContext fresh_context()
{
    SectionContext c{};
    Init_Querschnitt_Context(&c);
    return c;
}

const double kArea = 1.633333e-3;
const double kDepth = 0.16;

// Hand equilibrium of a cracked state with the top in the parabola branch
// (-2 per mille <= top < 0 < steel < yield): the block of the parabola over
// the compressed depth x with eta = top / -0.002 has the force
// fcd x (eta - eta^2 / 3) at x (4 - eta) / (12 - 4 eta) from the top.
void hand_forces(double top, double bottom, double& N, double& M)
{
    double x = -top / (bottom - top) * 0.2;
    double eta = top / -0.002;
    double C = 17500.0 * x * (eta - eta * eta / 3.0);
    double a = x * (4.0 - eta) / (12.0 - 4.0 * eta);
    double steel = top + (bottom - top) * kDepth / 0.2;
    double T = kArea * 2.1e8 * steel;
    N = T - C;
    M = C * (0.1 - a) + T * (kDepth - 0.1);
}

struct Run {
    double x0, x1, epsfcn;
};

// Scripted solver: records each run and answers the scripted result.
struct Script {
    std::vector<int> answers;  // the last one repeats
    std::vector<Run> runs;
} script;

int scripted(PowellFunction, void*, int, double* x, double*, double, int, double epsfcn, int*)
{
    script.runs.push_back(Run{x[0], x[1], epsfcn});
    size_t i = script.runs.size() - 1;
    return script.answers[i < script.answers.size() ? i : script.answers.size() - 1];
}

// A solver that meets the residual test at `solved` while its own x stays
// at an earlier iterate.
double solved[2];
int stopping(PowellFunction f, void* problem, int n, double* x, double* fvec, double, int, double, int*)
{
    int answer = f(problem, n, solved, fvec, 1);
    x[0] = 0.0;
    x[1] = 0.001;
    return answer;
}

}  // namespace

TEST(StrainState, BendingOfTheCrackedSectionByHand)
{
    SectionContext c = fresh_context();
    double area = kArea, depth = kDepth;
    struct Case {
        double M, top, bottom;
    } cases[] = {{100.0, -0.0016903, 0.0031350}, {50.0, -0.00072632, 0.00150617}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.M);
        double top = 0.0, bottom = 0.0;
        EXPECT_EQ(Calc_Dehnungszustand(&c, &area, &depth, 1, 0.0, k.M, 0, &top, &bottom), 0);
        EXPECT_NEAR(top, k.top, 1e-6);
        EXPECT_NEAR(bottom, k.bottom, 1e-6);
        // The state balances the forces by the hand formulas (steel elastic:
        // 2.1699 per mille at M = 100).
        double steel = top + (bottom - top) * 0.8;
        EXPECT_LT(steel, 500000.0 / 2.1e8);
        double N, M;
        hand_forces(top, bottom, N, M);
        EXPECT_NEAR(N, 0.0, 0.01);
        EXPECT_NEAR(M, k.M, 0.01);
    }
    double top, bottom;
    Calc_Dehnungszustand(&c, &area, &depth, 1, 0.0, 100.0, 0, &top, &bottom);
    EXPECT_NEAR(top + (bottom - top) * 0.8, 0.0021699, 1e-7);
}

TEST(StrainState, ForcesBeyondTheCapacity)
{
    // MRd = 110.833 kNm (steel 5, concrete -3 per mille): M = 120 cannot be
    // carried at any strain (the plateaus cap the moment near 111.6).
    SectionContext c = fresh_context();
    double area = kArea, depth = kDepth;
    double top = 1.0, bottom = 1.0;
    EXPECT_EQ(Calc_Dehnungszustand(&c, &area, &depth, 1, 0.0, 120.0, 0, &top, &bottom), 2);
    EXPECT_NEAR(top, -0.003, 1e-8);  // the failure state on the ray
    EXPECT_NEAR(bottom, 0.007, 1e-8);
    // Just above MRd the solver finds a state whose steel strain exceeds
    // 1.001 x 5 per mille: 2.
    EXPECT_EQ(Calc_Dehnungszustand(&c, &area, &depth, 1, 0.0, 110.84, 0, &top, &bottom), 2);
    EXPECT_GT(top + (bottom - top) * 0.8, 1.001 * 0.005);
    // Plain concrete carries at most 3500 kN.
    EXPECT_EQ(Calc_Dehnungszustand(&c, nullptr, nullptr, 0, -4000.0, 0.0, 0, &top, &bottom), 2);
    EXPECT_NEAR(top, -0.002, 1e-9);
    EXPECT_NEAR(bottom, -0.002, 1e-9);
}

// Forces whose failure state lies at a factor of at most 0.995 on their ray
// cannot be carried: the answer is 2 with that failure state, found without
// the bracketing search, which would spend its 100,000 evaluations in vain
// (it did: about 100,300 evaluations for each of these).
TEST(StrainState, GivesUpWhenTheCapacityIsCertainlyExceeded)
{
    SectionContext c = fresh_context();
    double area = kArea, depth = kDepth;
    struct Case {
        double N, M;
        bool layer;
        double top, bottom;  // the failure state by hand, NaN: not checked
    } cases[] = {
        {0.0, 120.0, true, -0.003, 0.007},  // M_Rd 110.83
        {0.0, 1e7, true, -0.003, 0.007},
        {-4000.0, 0.0, false, -0.002, -0.002},  // plain concrete: 3500 kN
        {500.0, 100.0, true, NAN, NAN},
        {-3000.0, 80.0, true, NAN, NAN},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.N << " " << k.M);
        const double* a = k.layer ? &area : nullptr;
        const double* d = k.layer ? &depth : nullptr;
        const int n = k.layer ? 1 : 0;
        double lambda = 0.0, ft = 0.0, fb = 0.0;
        ASSERT_EQ(Iterate_Dehnungszustand(&c, a, d, n, k.N, k.M, 0, &lambda, &ft, &fb), 0);
        EXPECT_LT(lambda, 0.995);
        const long long before = Strip_Resultant_Evaluations();
        double top = 1.0, bottom = 1.0;
        EXPECT_EQ(Calc_Dehnungszustand(&c, a, d, n, k.N, k.M, 0, &top, &bottom), 2);
        EXPECT_LT(Strip_Resultant_Evaluations() - before, 5000);
        EXPECT_EQ(top, Round_Decimals(ft, 10));
        EXPECT_EQ(bottom, Round_Decimals(fb, 10));
        if (!std::isnan(k.top)) {
            EXPECT_NEAR(top, k.top, 1e-8);
            EXPECT_NEAR(bottom, k.bottom, 1e-8);
        }
    }
}

TEST(StrainState, StartValues)
{
    SectionContext c = fresh_context();
    c.upperLayerLaw.epsU = 0.02;
    c.commonLayerLaw.epsU = 0.01;
    struct Case {
        double N, M;
        int lawFlag;
        double m, a;
    } cases[] = {{100.0, 0.0, 0, 0.0002, 0.0},     // pure tension: 1 % of the larger limit strain
                 {100.0, 0.0, 1, 0.0001, 0.0},     // of the common law with the law flag
                 {0.0, 0.0, 0, -0.000035, 0.0},    // 1 % of epsCu, no curvature
                 {-50.0, 0.0, 0, -0.000035, 0.0},
                 {0.0, 10.0, 0, -0.000035, 0.00007},  // bottom stretched
                 {100.0, -10.0, 0, -0.000035, -0.00007}};
    for (const Case& k : cases) {
        double m = 1.0, a = 1.0;
        Get_Dehnungszustand_Start(&c, k.N, k.M, k.lawFlag, &m, &a);
        EXPECT_DOUBLE_EQ(m, k.m);
        EXPECT_DOUBLE_EQ(a, k.a);
        // The solver's first run starts there with the difference step 1e-4.
        script = Script{{1}, {}};
        double top, bottom;
        Calc_Dehnungszustand_Loeser(scripted, &c, nullptr, nullptr, 0, k.N, k.M, k.lawFlag, &top, &bottom);
        ASSERT_EQ(script.runs.size(), 1u);
        EXPECT_DOUBLE_EQ(script.runs[0].x0, k.m);
        EXPECT_DOUBLE_EQ(script.runs[0].x1, k.a);
        EXPECT_DOUBLE_EQ(script.runs[0].epsfcn, 0.0001);
    }
}

TEST(StrainState, RestartsAndFallback)
{
    SectionContext c = fresh_context();
    double area = kArea, depth = kDepth;
    double fTop, fBottom;
    int fStatus = Search_Dehnungszustand(&c, &area, &depth, 1, 0.0, 100.0, 0, &fTop, &fBottom);
    ASSERT_EQ(fStatus, 0);
    // Result 1 (and 0, 2, 3): the fallback at once, its strains taken.
    for (int answer : {1, 0, 2, 3}) {
        script = Script{{answer}, {}};
        double top, bottom;
        EXPECT_EQ(Calc_Dehnungszustand_Loeser(scripted, &c, &area, &depth, 1, 0.0, 100.0, 0, &top, &bottom), 0);
        EXPECT_EQ(script.runs.size(), 1u);
        EXPECT_EQ(top, fTop);
        EXPECT_EQ(bottom, fBottom);
    }
    // Result 4 (or 5) every time: six runs, then the fallback.  Run 2 starts
    // from the start pair scaled to the forces, run 3 from the failure state
    // divided by its factor (the difference not halved), runs 4 to 6 from
    // there with difference steps 1e-3, 1e-2, 1e-1.
    script = Script{{4, 5, 4}, {}};
    double top, bottom;
    EXPECT_EQ(Calc_Dehnungszustand_Loeser(scripted, &c, &area, &depth, 1, 0.0, 100.0, 0, &top, &bottom), 0);
    ASSERT_EQ(script.runs.size(), 6u);
    EXPECT_EQ(top, fTop);
    double n1, m1;
    Calc_Schnittgroessen_Dehnung(&c, &area, &depth, 1, -0.000035 - 0.00007, -0.000035 + 0.00007, 0, &n1, &m1);
    EXPECT_DOUBLE_EQ(script.runs[1].x0, -0.000035 * 0.0 / n1);
    EXPECT_DOUBLE_EQ(script.runs[1].x1, 0.00007 * 100.0 / m1);
    double lambda, ft, fb;
    ASSERT_EQ(Iterate_Dehnungszustand(&c, &area, &depth, 1, 0.0, 100.0, 0, &lambda, &ft, &fb), 0);
    EXPECT_NEAR(lambda, 1.10833, 1e-4);
    const double eps[6] = {1e-4, 1e-4, 1e-4, 1e-3, 1e-2, 1e-1};
    for (int i = 2; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(script.runs[i].x0, (ft + fb) / (2.0 * lambda));
        EXPECT_DOUBLE_EQ(script.runs[i].x1, (fb - ft) / lambda);
    }
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(script.runs[i].epsfcn, eps[i]);
    // Stopped by the residual: the state is the point that met the test, not
    // the solver's last accepted iterate.
    double sTop, sBottom;
    ASSERT_EQ(Calc_Dehnungszustand(&c, &area, &depth, 1, 0.0, 100.0, 0, &sTop, &sBottom), 0);
    solved[0] = (sTop + sBottom) / 2.0;
    solved[1] = (sBottom - sTop) / 2.0;
    EXPECT_EQ(Calc_Dehnungszustand_Loeser(stopping, &c, &area, &depth, 1, 0.0, 100.0, 0, &top, &bottom), 0);
    EXPECT_DOUBLE_EQ(top, sTop);
    EXPECT_DOUBLE_EQ(bottom, sBottom);
}

TEST(StrainState, SearchAlone)
{
    // The bracketing search reaches the M = 100 state within 0.0025.
    SectionContext c = fresh_context();
    double area = kArea, depth = kDepth;
    for (int flags : {0, STRAIN_SEARCH_ALL_BRACKETS}) {
        SCOPED_TRACE(flags);
        double top, bottom;
        EXPECT_EQ(Search_Dehnungszustand(&c, &area, &depth, 1, 0.0, 100.0, flags, &top, &bottom), 0);
        double N, M;
        Calc_Schnittgroessen_Dehnung(&c, &area, &depth, 1, top, bottom, 0, &N, &M);
        EXPECT_LT(std::fabs(N), 0.0025);
        EXPECT_LT(std::fabs(M - 100.0), 0.0025);
        EXPECT_NEAR(top, -0.0016903, 2e-6);
        EXPECT_NEAR(bottom, 0.0031350, 2e-6);
        EXPECT_EQ(top, std::round(top * 1e10) / 1e10);
    }
    // Without layers: plain concrete under eccentric compression, by hand:
    // uniform -1 per mille gives 17500 x 0.75 x 0.2 = 2625 kN.
    double top, bottom;
    EXPECT_EQ(Search_Dehnungszustand(&c, nullptr, nullptr, 0, -2625.0, 0.0, 0, &top, &bottom), 0);
    EXPECT_NEAR(top, -0.001, 1e-6);
    EXPECT_NEAR(bottom, -0.001, 1e-6);
    // Forces on the capacity limit (lambda of the failure state 0.99994): -1.
    EXPECT_EQ(Search_Dehnungszustand(&c, &area, &depth, 1, 0.0, 110.84, 0, &top, &bottom), -1);
    EXPECT_NEAR(top, -0.003, 1e-8);
    EXPECT_NEAR(bottom, 0.007, 1e-8);
    // Beyond it: no converged state within the evaluation limit, the failure state.
    EXPECT_GT(Search_Dehnungszustand(&c, &area, &depth, 1, 0.0, 120.0, 0, &top, &bottom), 0);
    EXPECT_NEAR(top, -0.003, 1e-8);
}

TEST(StrainState, DegenerateSections)
{
    // Zero height: no resultants anywhere; every path ends within its limits
    // with finite outputs and a failure.
    SectionContext c = fresh_context();
    c.height = 0.0;
    double area = kArea, depth = kDepth;
    double top = 7.0, bottom = 7.0;
    EXPECT_GE(Calc_Dehnungszustand(&c, &area, &depth, 1, 0.0, 50.0, 0, &top, &bottom), 1);
    EXPECT_TRUE(std::isfinite(top) && std::isfinite(bottom));
    // No context: 1, outputs 0.
    EXPECT_EQ(Calc_Dehnungszustand(nullptr, &area, &depth, 1, 0.0, 50.0, 0, &top, &bottom), 1);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(bottom, 0.0);
}

namespace {

// The strain residual with a forward-difference Jacobian, for the solver with
// the caller's Jacobian; flag 3 is left without effect.
int residual_with_jacobian(void* p, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    StrainResidualProblem* q = static_cast<StrainResidualProblem*>(p);
    ++q->stopped;  // counts the calls
    if (iflag == 1) return Dehnung_Residuum(p, n, x, fvec, 1);
    if (iflag != 2) return 0;
    double f0[2], f1[2], y[2] = {x[0], x[1]};
    Dehnung_Residuum(p, n, x, f0, 1);
    for (int j = 0; j < 2; ++j) {
        double h = 1e-7;
        y[j] = x[j] + h;
        Dehnung_Residuum(p, n, y, f1, 1);
        y[j] = x[j];
        for (int i = 0; i < 2; ++i) fjac[i + j * ldfjac] = (f1[i] - f0[i]) / h;
    }
    return 0;
}

}  // namespace

TEST(StrainState, JacobianSolverMatchesHybrj1OnTheStrainResidual)
{
    SectionContext c = fresh_context();
    double area = kArea, depth = kDepth;
    for (double M : {50.0, 100.0}) {
        SCOPED_TRACE(M);
        // Tolerance 0: the residual never stops the solver.
        StrainResidualProblem pa{&c, &area, &depth, 1, 0, 0.0, M, 0.0, 0, {0.0, 0.0}}, pb = pa;
        double xa[2] = {-0.000035, 0.00007}, xb[2] = {-0.000035, 0.00007}, fa[2], fb[2], ja[4], jb[4];
        double wa[15], wb[15];
        int infoRef = hybrj1(residual_with_jacobian, &pa, 2, xa, fa, ja, 2, 1e-10, wa, 15);
        int nfev = 0, njev = 0, iterations = 0;
        int info = Powell_Solve_Jacobian(residual_with_jacobian, &pb, 2, xb, fb, jb, 2, 1e-10, 300, wb, 15, &iterations,
                                         &nfev, &njev);
        EXPECT_EQ(info, infoRef == 5 ? 4 : infoRef);
        EXPECT_EQ(pb.stopped - (nfev - 1), pa.stopped);  // the same calls but the step calls
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(xb[i], xa[i]);
            EXPECT_DOUBLE_EQ(fb[i], fa[i]);
        }
        EXPECT_LT(std::hypot(fb[0], fb[1]), 1e-6);
    }
}
