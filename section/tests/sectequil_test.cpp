// Tests of the equilibrium and limit-state solvers: start plane and scales
// from the section values, the reinforced-concrete rectangle of the hand
// calculation (plane {pi/2, -3.5, 53.125}: N 0, My 212.152) solved for its
// forces and for the direction of half of them, the fourth variable, the
// start of the limit-state solvers, the step bound of the domain solver, the
// direction basis and the magnitude normalisation.
#include <cmath>
#include <vector>

#include "section/powell.h"
#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;
const double kMy = 212.152;  // My of the hand calculation, N = 0

class Equilibrium : public SectionTest {
protected:
    double forces[4] = {};
    const double* recompute(const StrainPlane& p)
    {
        EXPECT_EQ(Calc_Querschnitt_Kraefte(s, &p, 1.0, forces), 1);
        return forces;
    }
    // A tendon of 0.001 at (0, 0.04) with the pre-strain distribution s = 1
    // and the fourth strain variable switched on.
    void add_tendon()
    {
        Querschnittsgruppe* t = add_bars(s, Get_Spannungsdehnungslinie(s, 1), {{0.0, 0.04}}, 0.001);
        Set_Querschnitt_Optionen(QS_OPT_PART_PRESTRAIN);
        PartPrestrain pre{1.0, 0.0, 0.0, 0x10000};
        Set_Gruppe_Vordehnung(t, &pre);
        SectionSettings st{QS_SET_FOURTH, 0, 0.0};
        Set_Section_Settings(s, &st);
        Update_Section(s, 0);
        ASSERT_EQ(Is_Vierte_Komponente_Aktiv(s), 1);
    }
};

TEST_F(Equilibrium, ZeroTargetScalesAndStartPlane)
{
    add_rc_rectangle(s);
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    double sc[4];
    Set_Gleichgewicht_Skalierung(s, zero, sc);
    for (double v : sc) EXPECT_EQ(v, 1.0);
    StrainPlane p;
    Get_Gleichgewicht_Startebene(s, zero, &p);
    EXPECT_EQ(p.kappa, 0.0);
    EXPECT_EQ(p.angle, 0.0);
    EXPECT_EQ(p.eps0, -1e-4);
    // An own pre-strain of the concrete law: m = (0.5 + 0) / 2.
    Get_Spannungsdehnungslinie(s, 0)->values[LV_EPS_V] = 0.5;
    Get_Gleichgewicht_Startebene(s, zero, &p);
    EXPECT_DOUBLE_EQ(p.eps0, -1e-4 - 0.25);
}

TEST_F(Equilibrium, StartAngleFollowsTheMoment)
{
    add_rc_rectangle(s);  // symmetric in y: principal angle 0
    // Section values by hand: concrete 1.0 x 0.2 and the bar at z 0.16.
    const double A = 0.2 + 0.0032, zc = (0.2 * 0.1 + 0.0032 * 0.16) / A;
    const double Iy = 0.2 * 0.2 * 0.2 / 12 + 0.2 * (0.1 - zc) * (0.1 - zc) + 0.0032 * (0.16 - zc) * (0.16 - zc);
    const double Iz = 0.2 / 12;
    const double kappa = 0.01 / std::sqrt(std::sqrt(Iy * Iy + Iz * Iz) / A);
    struct Case {
        double My, Mz, angle;
    } cases[] = {{50.0, 0.0, 0.0}, {-50.0, 0.0, kPi}, {0.0, 50.0, kPi / 2}, {0.0, -50.0, -kPi / 2}};
    for (const Case& c : cases) {
        const double t[4] = {0.0, c.My, c.Mz, 0.0};
        StrainPlane p;
        Get_Gleichgewicht_Startebene(s, t, &p);
        EXPECT_NEAR(p.angle, c.angle, 1e-12) << c.My << " " << c.Mz;
        EXPECT_NEAR(p.kappa, kappa, 1e-12 * kappa);
        // Strain at the centroid -1e-4 whatever the direction.
        EXPECT_NEAR(p.eps0 + p.kappa * std::sin(p.angle) * zc, -1e-4, 1e-15);
    }
    // The scaled target has unit length about the centroid.
    const double t[4] = {-300.0, 40.0, 25.0, 0.0};
    double sc[4];
    Set_Gleichgewicht_Skalierung(s, t, sc);
    const double N = t[0] * sc[0], My = (t[1] - zc * t[0]) * sc[1], Mz = t[2] * sc[2];
    EXPECT_NEAR(N * N + My * My + Mz * Mz, 1.0, 1e-12);
}

TEST_F(Equilibrium, ReinforcedRectangleMeetsItsForces)
{
    add_rc_rectangle(s);
    const double target[4] = {0.0, kMy, 0.0, 0.0};
    EquilibriumResult r{};
    Set_Gleichgewicht_Zaehlung(1);
    ASSERT_EQ(Calc_Dehnungsebene(s, target, nullptr, 1.0, &r, 0), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_GT(r.iterations, 0);
    // The plane is the point that passed the residual test (the driver's
    // last accepted point is one step behind it).
    EXPECT_LE(r.residual, 1e-4);
    EXPECT_NEAR(r.plane.angle, kPi / 2, 1e-4);
    EXPECT_EQ(r.plane.fourth, 0.0);
    const double* f = recompute(r.plane);
    EXPECT_LE(std::fabs(f[RES_N]), 0.05);
    EXPECT_LE(std::fabs(f[RES_MY] - kMy), 0.05);
    EXPECT_LE(std::fabs(f[RES_MZ]), 0.05);
    int32_t functions = 0, jacobians = 0;
    Get_Gleichgewicht_Zaehler(&functions, &jacobians);
    EXPECT_GT(functions, 0);
    EXPECT_GT(jacobians, 0);
    Reset_Gleichgewicht_Zaehler();
    Set_Gleichgewicht_Zaehlung(0);

    // Fourth component off: three variables, R4 of the target changes nothing.
    const double with_r4[4] = {0.0, kMy, 0.0, 1e6};
    EquilibriumResult q{};
    ASSERT_EQ(Calc_Dehnungsebene(s, with_r4, nullptr, 1.0, &q, 0), 1);
    EXPECT_EQ(q.plane.fourth, 0.0);
    f = recompute(q.plane);
    EXPECT_LE(std::fabs(f[RES_N]), 0.05);
    EXPECT_LE(std::fabs(f[RES_MY] - kMy), 0.05);
    Get_Gleichgewicht_Zaehler(&functions, &jacobians);
    EXPECT_EQ(functions, 0);  // counting was off

    // Evaluation limit 0 runs with 200; a limit of 1 stops with status 3 and
    // keeps the last iterate.
    SolverOptions zero_limit{1e-4, 0}, one{1e-4, 1};
    EXPECT_EQ(Calc_Dehnungsebene(s, target, &zero_limit, 1.0, &q, 0), 1);
    EXPECT_EQ(Calc_Dehnungsebene(s, target, &one, 1.0, &q, 0), 0);
    EXPECT_EQ(q.status, 3);
    EXPECT_TRUE(std::isfinite(q.plane.eps0) && std::isfinite(q.plane.kappa));
    EXPECT_EQ(Calc_Dehnungsebene(nullptr, target, nullptr, 1.0, &q, 0), 0);
    EXPECT_EQ(Calc_Dehnungsebene(s, nullptr, nullptr, 1.0, &q, 0), 0);
}

TEST_F(Equilibrium, FourthVariableAndGivenStart)
{
    add_rc_rectangle(s);
    add_tendon();
    const StrainPlane exact{kPi / 2, -1.0, 10.0, 0.5};
    double target[4];
    Calc_Querschnitt_Kraefte(s, &exact, 1.0, target);
    ASSERT_NE(target[RES_R4], 0.0);
    EquilibriumResult r{};
    ASSERT_EQ(Calc_Dehnungsebene(s, target, nullptr, 1.0, &r, 0), 1);
    const double* f = recompute(r.plane);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(f[i], target[i], 1e-3 * (std::fabs(target[i]) + 1.0)) << i;
    EXPECT_NEAR(r.plane.fourth, 0.5, 1e-3);
    // Flag 1 starts from the given plane, fourth included: here the solution.
    EquilibriumResult g{};
    g.plane = exact;
    ASSERT_EQ(Calc_Dehnungsebene(s, target, nullptr, 1.0, &g, 1), 1);
    EXPECT_EQ(g.plane.fourth, 0.5);
    EXPECT_DOUBLE_EQ(g.plane.kappa, 10.0);
    EXPECT_DOUBLE_EQ(g.plane.eps0, -1.0);
    EXPECT_LE(g.residual, 1e-10);
}

TEST_F(Equilibrium, StartOfTheLimitStateSolvers)
{
    // Doubly symmetric: concrete 1.0 x 0.2 about the origin, bars at z = +-0.06.
    add_rect(s, add_material(s, "C30/37"), -0.5, -0.1, 0.5, 0.1);
    add_bars(s, add_material(s, "BSt 500 S"), {{0.0, -0.06}, {0.0, 0.06}}, 0.0016);
    for (double N : {-1000.0, 1000.0}) {
        const double S[4] = {N, 0.0, 0.0, 0.0};
        double sc[4], yr = 1.0, zr = 1.0;
        Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
        EXPECT_NEAR(yr, 0.0, 1e-12);
        EXPECT_NEAR(zr, 0.0, 1e-12);
        double angle = -1.0, d = -1.0;
        Get_Grenz_Startbereich(s, S, 1.0, yr, zr, &angle, &d);
        EXPECT_DOUBLE_EQ(d, N < 0.0 ? 1.0 : 20.0) << N;
    }
    // The compression capacity is the scale of N: uniform -2 per mille.
    const double S[4] = {-1.0, 0.0, 0.0, 0.0};
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
    double uniform[4];
    const StrainPlane c2{0.0, -2.0, 0.0, 0.0};
    Calc_Querschnitt_Kraefte(s, &c2, 1.0, uniform);
    EXPECT_NEAR(sc[0], std::fabs(uniform[RES_N]), 1e-9 * sc[0]);
    for (double v : sc) EXPECT_GE(v, 0.0);

    // A pure moment on the reinforced rectangle starts at domain 16 in its direction.
    Querschnitt* rc = New_Querschnitt(2, 0);
    add_rc_rectangle(rc);
    const double M[4] = {0.0, 100.0, 0.0, 0.0};
    Get_Grenz_Bezugspunkt(rc, M, 1.0, sc, &yr, &zr);
    double angle = -1.0, d = -1.0;
    Get_Grenz_Startbereich(rc, M, 1.0, yr, zr, &angle, &d);
    EXPECT_DOUBLE_EQ(d, 16.0);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    Free_Querschnitt(rc);
}

TEST_F(Equilibrium, LimitStateOfTheReinforcedRectangle)
{
    add_rc_rectangle(s);
    const double S[4] = {0.0, kMy / 2, 0.0, 0.0};
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
    DomainLimitResult dr{};
    ASSERT_EQ(Calc_Grenzbereich(s, S, nullptr, 1.0, sc, yr, zr, &dr, 0), 1);
    EXPECT_EQ(dr.status, 0);
    EXPECT_NEAR(dr.d, 16.0, 0.01);  // -3.5 at the top, +5.0 at the bar
    EXPECT_NEAR(dr.angle, kPi / 2, 1e-3);
    EXPECT_NEAR(dr.lambda, 2.0, 0.002);
    EXPECT_NEAR(dr.forces[RES_MY], kMy, 0.5);

    LimitStateResult lr{};
    ASSERT_EQ(Calc_Grenzdehnungsebene(s, S, nullptr, 1.0, sc, yr, zr, &lr, 0, 1.0), 1);
    EXPECT_EQ(lr.status, 0);
    EXPECT_EQ(lr.target, 1.0);
    EXPECT_NEAR(lr.lambda, 2.0, 0.01);
    EXPECT_NEAR(lr.plane.eps0, -3.5, 0.02);
    EXPECT_NEAR(lr.plane.eps0 + lr.plane.kappa * 0.16, 5.0, 0.05);
    SectionUtilisation u{};
    Calc_Querschnitt_Ausnutzung(s, &lr.plane, &u);
    EXPECT_NEAR(u.utilisation, 1.0, 1e-4);

    // The normalised form gives the same state and lambda for S itself, also
    // where lambda of the plain form would reach its 1e10 cap.
    const double tiny[4] = {0.0, kMy * 1e-12, 0.0, 0.0};
    ASSERT_EQ(Calc_Grenzbereich_Normiert(s, tiny, nullptr, 1.0, &dr, 0), 1);
    EXPECT_NEAR(dr.d, 16.0, 0.01);
    EXPECT_NEAR(dr.lambda, 1e12, 1e12 * 0.002);
    ASSERT_EQ(Calc_Grenzbereich(s, tiny, nullptr, 1.0, sc, yr, zr, &dr, 0), 1);
    EXPECT_EQ(dr.lambda, 1e10);
}

TEST_F(Equilibrium, LimitStateWithTheFourthVariable)
{
    add_rc_rectangle(s);
    add_tendon();
    // A limit plane with a fourth component: {pi/2, -1, 10, 0.5} scaled to
    // utilisation 1 by bisection.
    const StrainPlane q{kPi / 2, -1.0, 10.0, 0.5};
    auto util = [&](double f) {
        const StrainPlane p{q.angle, q.eps0 * f, q.kappa * f, q.fourth * f};
        SectionUtilisation u{};
        Calc_Querschnitt_Ausnutzung(s, &p, &u);
        return u.utilisation;
    };
    double lo = 0.0, hi = 100.0;
    for (int i = 0; i < 200; ++i) (util(0.5 * (lo + hi)) < 1.0 ? lo : hi) = 0.5 * (lo + hi);
    const StrainPlane limit{q.angle, q.eps0 * lo, q.kappa * lo, q.fourth * lo};
    double R[4];
    Calc_Querschnitt_Kraefte(s, &limit, 1.0, R);
    const double S[4] = {R[0] / 2, R[1] / 2, R[2] / 2, R[3] / 2};
    ASSERT_NE(S[3], 0.0);
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
    LimitStateResult lr{};
    ASSERT_EQ(Calc_Grenzdehnungsebene(s, S, nullptr, 1.0, sc, yr, zr, &lr, 0, 1.0), 1);
    EXPECT_NEAR(lr.lambda, 2.0, 0.01);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(lr.forces[i], R[i], 0.005 * (std::fabs(R[i]) + 1.0)) << i;
    EXPECT_NEAR(lr.plane.fourth, limit.fourth, 0.01 * std::fabs(limit.fourth));
}

// Records the steps of the domain solver after its bound.
struct StepLog {
    SolverContext* c;
    std::vector<std::pair<double, double>> steps;  // d, step in d
};

int logged_domain_residual(void* problem, int n, const double* x, double* fvec, double* fjac, int ldfjac, int iflag)
{
    StepLog* log = static_cast<StepLog*>(problem);
    const int r = Bereich_Residuum(log->c, n, x, fvec, fjac, ldfjac, iflag);
    if (iflag == 3) log->steps.emplace_back(x[0], fvec[0]);
    return r;
}

TEST_F(Equilibrium, DomainStepsAreBoundNearTheEnds)
{
    // The bound by itself: 0.5 for |d'| < 1, |d'| / 2 below 4, else 2; the
    // angle bound 0.35; steps inside the ellipse stay.
    SolverContext c;
    c.section = s;
    struct Case {
        double d, pd, pa, want_d, want_a;
    } cases[] = {
        {0.5, -3.0, 0.0, -0.5, 0.0},  {32.5, 3.0, 0.0, 0.5, 0.0},      {2.0, 4.0, 0.0, 1.0, 0.0},
        {10.0, 0.0, -1.0, 0.0, -0.35}, {10.0, 1.0, 0.0, 1.0, 0.0},    {-0.2, 0.3, 0.0, 0.3, 0.0},
        {10.0, 2.0, 0.35, 2.0 / std::sqrt(2.0), 0.35 / std::sqrt(2.0)},
    };
    for (const Case& k : cases) {
        double x[2] = {k.d, 1.0}, p[2] = {k.pd, k.pa}, jac[4];
        EXPECT_EQ(Bereich_Residuum(&c, 2, x, p, jac, 2, 3), 3);
        EXPECT_NEAR(p[0], k.want_d, 1e-15) << k.d;
        EXPECT_NEAR(p[1], k.want_a, 1e-15) << k.d;
    }

    // In a solve towards uniform compression (pure N < 0 about the point of
    // action of the uniform resultant) no step near d = 0 exceeds 0.5.
    add_rc_rectangle(s);
    const double N[4] = {-1000.0, 0.0, 0.0, 0.0};
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, N, 1.0, sc, &yr, &zr);
    const double S[4] = {N[0], zr * N[0], -yr * N[0], 0.0};  // no moment about that point
    SolverContext ctx;
    ctx.section = s;
    ctx.y_r = yr;
    ctx.z_r = zr;
    ctx.direction[0] = S[0];
    ctx.direction[1] = S[1] - zr * S[0];
    ctx.direction[2] = S[2] + yr * S[0];
    double angle, d;
    Get_Grenz_Startbereich(s, S, 1.0, yr, zr, &angle, &d);
    EXPECT_EQ(d, 1.0);
    StepLog log{&ctx, {}};
    double x[2] = {d, angle}, fvec[2], fjac[4], work[15];
    Powell_Solve_Jacobian(logged_domain_residual, &log, 2, x, fvec, fjac, 2, 1e-7, 100, work, 15, nullptr, nullptr,
                          nullptr);
    ASSERT_FALSE(log.steps.empty());
    int near_end = 0;
    for (const auto& st : log.steps) {
        const double dd = st.first <= 3.0 ? st.first : (st.first >= 30.0 ? 33.0 - st.first : 10.0);
        if (std::fabs(dd) >= 1.0) continue;
        ++near_end;
        EXPECT_LE(std::fabs(st.second), 0.5 * (1.0 + 1e-15)) << st.first;
    }
    EXPECT_GT(near_end, 0);
    EXPECT_LE(x[0], 0.5);  // ends at (or near) uniform compression
}

TEST_F(Equilibrium, DirectionBasis)
{
    SolverContext c;
    Set_Richtungsbasis(&c);  // zero direction: e = (1, 0, 0, 0)
    const double want[3][4] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.basis[k][i], want[k][i]);
    // All axes equally parallel: axis 4 is left out (tie with axis 3), b1 is
    // axis 1 minus its part along e.
    const double e[4] = {0.5, 0.5, 0.5, 0.5};
    for (int i = 0; i < 4; ++i) c.direction[i] = 2.0 * e[i];
    Set_Richtungsbasis(&c);
    const double l = std::sqrt(0.75);
    const double b1[4] = {0.75 / l, -0.25 / l, -0.25 / l, -0.25 / l};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.basis[0][i], b1[i], 1e-15);
    // A general direction: orthonormal and orthogonal to e.
    const double g[4] = {-3.0, 0.4, 7.0, 0.02};
    for (int i = 0; i < 4; ++i) c.direction[i] = g[i];
    Set_Richtungsbasis(&c);
    for (int k = 0; k < 3; ++k) {
        double eg = 0.0;
        for (int i = 0; i < 4; ++i) eg += c.basis[k][i] * g[i];
        EXPECT_NEAR(eg, 0.0, 1e-14);
        for (int q = 0; q < 3; ++q) {
            double bb = 0.0;
            for (int i = 0; i < 4; ++i) bb += c.basis[k][i] * c.basis[q][i];
            EXPECT_NEAR(bb, k == q ? 1.0 : 0.0, 1e-14);
        }
    }
}

TEST_F(Equilibrium, ZeroDirectionAndNormalisation)
{
    add_rc_rectangle(s);
    const double zero[4] = {0.0, 0.0, 0.0, 0.0};
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, zero, 1.0, sc, &yr, &zr);
    DomainLimitResult dr{};
    Calc_Grenzbereich(s, zero, nullptr, 1.0, sc, yr, zr, &dr, 0);
    EXPECT_EQ(dr.lambda, 1e10);
    EXPECT_TRUE(std::isfinite(dr.d) && std::isfinite(dr.angle) && std::isfinite(dr.residual));
    LimitStateResult lr{};
    Calc_Grenzdehnungsebene(s, zero, nullptr, 1.0, sc, yr, zr, &lr, 0, 1.0);
    EXPECT_EQ(lr.lambda, 1e10);
    EXPECT_TRUE(std::isfinite(lr.plane.eps0) && std::isfinite(lr.plane.kappa) && std::isfinite(lr.residual));
    EXPECT_EQ(Calc_Grenzdehnungsebene(nullptr, zero, nullptr, 1.0, sc, yr, zr, &lr, 0, 1.0), 0);
    EXPECT_EQ(lr.status, 1);

    // k = 0.001 |scales| / |S| between 1 and 1e6.
    const double scales[4] = {3000.0, 0.0, 4000.0, 0.0};  // 0.001 |scales| = 5
    const double big[4] = {0.0, 6.0, 0.0, 0.0}, small[4] = {0.0, 0.05, 0.0, 0.0}, tiny[4] = {1e-9, 0.0, 0.0, 0.0};
    EXPECT_EQ(Get_Grenz_Normierung(scales, big), 1.0);
    EXPECT_DOUBLE_EQ(Get_Grenz_Normierung(scales, small), 100.0);
    EXPECT_EQ(Get_Grenz_Normierung(scales, tiny), 1e6);
    EXPECT_EQ(Get_Grenz_Normierung(scales, zero), 1e6);
}

}  // namespace

namespace {

TEST_F(Equilibrium, SectionWithoutPartsFailsCleanly)
{
    const double S[4] = {-10.0, 5.0, 0.0, 0.0};
    EquilibriumResult r{};
    EXPECT_EQ(Calc_Dehnungsebene(s, S, nullptr, 1.0, &r, 0), 0);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(std::isfinite(r.plane.eps0) && std::isfinite(r.plane.kappa) && std::isfinite(r.residual));
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
    LimitStateResult lr{};
    Calc_Grenzdehnungsebene(s, S, nullptr, 1.0, sc, yr, zr, &lr, 0, 1.0);
    EXPECT_TRUE(std::isfinite(lr.plane.eps0) && std::isfinite(lr.lambda) && std::isfinite(lr.residual));
    DomainLimitResult dr{};
    Calc_Grenzbereich(s, S, nullptr, 1.0, sc, yr, zr, &dr, 0);
    EXPECT_TRUE(std::isfinite(dr.d) && std::isfinite(dr.angle) && std::isfinite(dr.lambda));
}

}  // namespace
