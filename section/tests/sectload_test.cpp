// Tests of the ultimate load factor search and of the equilibrium with its
// fallback over the limit plane, on the reinforced-concrete rectangle of the
// hand calculation: C30/37 1.0 x 0.2 (fc 30 MPa), bar 0.0032 at z 0.16
// (fy 500 MPa).  At -3.5 at the top and +5.0 at the bar the neutral axis is
// x = 3.5/8.5 * 0.16 = 0.065882, the concrete force 0.80952 * 30000 * x =
// 1600 = 0.0032 * 500000 acts at 0.41597 x = 0.027405, so the ultimate
// moment is 1600 * (0.16 - 0.027405) = 212.152.
#include <cmath>

#include "section/tests/secttest.h"

using namespace secttest;

namespace {

const double kPi = 3.14159265358979323846;
const double kMy = 212.152;

class LoadFactor : public SectionTest {};

TEST_F(LoadFactor, UltimateMomentOfTheReinforcedRectangle)
{
    add_rc_rectangle(s);
    const double S[4] = {0.0, kMy / 2, 0.0, 0.0};
    LimitStateResult r{};
    ASSERT_EQ(Calc_Traglast(s, S, 1.0, nullptr, &r, 0), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.lambda, 2.0, 2.0 * 0.005);
    EXPECT_NEAR(r.plane.angle, kPi / 2, 1e-3);
    EXPECT_NEAR(r.plane.eps0, -3.5, 0.02);
    EXPECT_NEAR(r.forces[RES_MY], kMy, kMy * 0.005);
    SectionUtilisation u{};
    Calc_Querschnitt_Ausnutzung(s, &r.plane, &u);
    EXPECT_NEAR(u.utilisation, 1.0, 1e-3);

    // The same with every fallback forbidden (the direct solve succeeds).
    ASSERT_EQ(Calc_Traglastfaktor(s, S, 1.0, nullptr, &r, 2, 1.0), 1);
    EXPECT_NEAR(r.lambda, 2.0, 2.0 * 0.005);

    // Null arguments.
    EXPECT_EQ(Calc_Traglast(nullptr, S, 1.0, nullptr, &r, 0), 0);
    EXPECT_EQ(Calc_Traglast(s, nullptr, 1.0, nullptr, &r, 0), 0);
    EXPECT_EQ(Calc_Traglast(s, S, 1.0, nullptr, nullptr, 0), 0);
}

TEST_F(LoadFactor, TinyForcesAreScaledAndTheFactorIsForThemselves)
{
    add_rc_rectangle(s);
    const double S[4] = {0.0, kMy / 2 * 1e-9, 0.0, 0.0};
    double sc[4], yr, zr;
    Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
    ASSERT_EQ(Get_Grenz_Normierung(sc, S), 1e6);  // capped
    LimitStateResult r{};
    ASSERT_EQ(Calc_Traglast(s, S, 1.0, nullptr, &r, 0), 1);
    EXPECT_NEAR(r.lambda, 2e9, 2e9 * 0.005);
    EXPECT_NEAR(r.forces[RES_MY], kMy, kMy * 0.005);
}

TEST_F(LoadFactor, BracketingFindsTheFactorWhenTheDirectSolveFails)
{
    // From a start plane far beyond every strain limit the direct solve
    // cannot move: with every fallback forbidden the search fails.
    add_rc_rectangle(s);
    const double S[4] = {0.0, kMy / 2, 0.0, 0.0};
    const StrainPlane bad{kPi / 2, -500.0, 10000.0, 0.0};
    LimitStateResult r{};
    r.plane = bad;
    ASSERT_EQ(Calc_Traglastfaktor(s, S, 1.0, nullptr, &r, 1 | 2, 1.0), 0);
    EXPECT_NE(r.status, 0);
    EXPECT_LT(r.lambda, 0.0);  // no factor found
    const int direct = r.iterations;
    // Without the domain solve the bracketing over the load multiplier
    // takes over (equilibrium at 1, 2, ... times S): the factor of the
    // hand calculation, 212.152 / 106.076 = 2, at the limit plane -3.5 /
    // +5.0 per mille.
    r = LimitStateResult{};
    r.plane = bad;
    ASSERT_EQ(Calc_Traglastfaktor(s, S, 1.0, nullptr, &r, 1 | 4, 1.0), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_NEAR(r.lambda, 2.0, 2.0 * 0.005);
    EXPECT_GT(r.iterations, direct);
    EXPECT_NEAR(r.plane.angle, kPi / 2, 1e-3);
    EXPECT_NEAR(r.plane.eps0, -3.5, 0.02);
    EXPECT_NEAR(r.plane.eps0 + 0.16 * r.plane.kappa, 5.0, 0.05);
    EXPECT_NEAR(r.forces[RES_N], 0.0, 0.5);
    EXPECT_NEAR(r.forces[RES_MY], kMy, kMy * 0.005);
    SectionUtilisation u{};
    Calc_Querschnitt_Ausnutzung(s, &r.plane, &u);
    EXPECT_NEAR(u.utilisation, 1.0, 1e-3);
}

TEST_F(LoadFactor, NoLowerBracketFails)
{
    // Plain concrete carries no tension: no multiple of a tensile force is
    // in equilibrium, every fallback fails.
    add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
    for (const double n : {100.0, 1e-9}) {
        const double S[4] = {n, 0.0, 0.0, 0.0};
        double sc[4], yr, zr;
        Get_Grenz_Bezugspunkt(s, S, 1.0, sc, &yr, &zr);
        const double k = Get_Grenz_Normierung(sc, S);
        LimitStateResult r{};
        EXPECT_EQ(Calc_Traglast(s, S, 1.0, nullptr, &r, 0), 0) << n;
        EXPECT_NE(r.status, 0) << n;
        EXPECT_EQ(r.lambda, -k) << n;
        EXPECT_TRUE(std::isfinite(r.plane.eps0) && std::isfinite(r.plane.kappa)) << n;
    }
}

TEST_F(LoadFactor, EquilibriumFallsBackOnTheLimitPlane)
{
    add_rc_rectangle(s);
    const double S[4] = {0.0, kMy / 2, 0.0, 0.0};
    // A start far beyond every strain limit: the stresses are flat there and
    // the direct solve cannot move.
    const StrainPlane bad{kPi / 2, -500.0, 10000.0, 0.0};
    EquilibriumResult r{};
    r.plane = bad;
    ASSERT_EQ(Calc_Dehnungsebene(s, S, nullptr, 1.0, &r, 1), 0);
    const int direct = r.iterations;

    // flags 2: no retry.
    r.plane = bad;
    EXPECT_EQ(Calc_Dehnungsebene_Mit_Rueckfall(s, S, nullptr, 1.0, &r, 3), 0);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.iterations, direct);

    // With the fallback the first retry from the limit plane / (8 * 2)
    // succeeds; the pre-strain factor is back at 1.
    r.plane = bad;
    ASSERT_EQ(Calc_Dehnungsebene_Mit_Rueckfall(s, S, nullptr, 1.0, &r, 1), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_GT(r.iterations, direct);
    EXPECT_EQ(Get_Vordehnung_Faktor(), 1.0);
    double f[4];
    ASSERT_EQ(Calc_Querschnitt_Kraefte(s, &r.plane, 1.0, f), 1);
    EXPECT_NEAR(f[RES_N], 0.0, 0.05);
    EXPECT_NEAR(f[RES_MY], kMy / 2, 0.05);

    // A target beyond the capacity: the retries run and fail.
    const double over[4] = {0.0, 1.5 * kMy, 0.0, 0.0};
    EXPECT_EQ(Calc_Dehnungsebene_Mit_Rueckfall(s, over, nullptr, 1.0, &r, 0), 0);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(Get_Vordehnung_Faktor(), 1.0);
    EXPECT_EQ(Calc_Dehnungsebene_Mit_Rueckfall(nullptr, S, nullptr, 1.0, &r, 0), 0);
    EXPECT_EQ(r.status, 1);
}

}  // namespace

namespace {

class SteelFactor : public LoadFactor {
protected:
    // The rectangle with its bar as the variable reinforcement.
    void add_variable_rectangle()
    {
        add_rect(s, add_material(s, "C30/37"), -0.5, 0.0, 0.5, 0.2);
        Querschnittsgruppe* bar = add_bars(s, add_material(s, "BSt 500 S"), {{0.0, 0.16}}, 0.0032);
        const PartScaling variable{1, 1.0};
        Swap_Gruppe_Skalierung(bar, &variable);
    }
};

TEST_F(SteelFactor, SafetyFactorFromTheSteelStrain)
{
    add_rc_rectangle(s);
    struct Case {
        StrainPlane plane;  // strain at the bar eps0 + 0.16 kappa
        double gamma;
    } cases[] = {
        {{kPi / 2, 0.0, 18.75, 0.0}, 1.75},   // 3.0: 2.1 - 0.35
        {{kPi / 2, 0.0, 31.25, 0.0}, 1.75},   // 5.0
        {{kPi / 2, 0.0, 12.5, 0.0}, 1.8667},  // 2.0: 2.1 - 0.23333
        {{kPi / 2, 0.0, 0.0, 0.0}, 2.1},      // 0
        {{kPi / 2, -1.0, 0.0, 0.0}, 2.1},     // compressed bar
    };
    for (const Case& c : cases) {
        StrainExtremes e{};
        EXPECT_NEAR(Get_Sicherheitsbeiwert(s, &c.plane, 0.0, &e), c.gamma, 1e-4) << c.plane.kappa;
        EXPECT_NEAR(e.max2, c.plane.eps0 + 0.16 * c.plane.kappa, 1e-12);
    }
    EXPECT_EQ(Get_Sicherheitsbeiwert(s, &cases[3].plane, 1.3, nullptr), 1.3);
}

TEST_F(SteelFactor, RequiredFactorOfTheBar)
{
    add_variable_rectangle();
    // At factor 1 the ultimate moment is 212.152: the load factor of
    // 212.152 / 1.75 is 1.75.
    const double S[4] = {0.0, kMy / 1.75, 0.0, 0.0};
    SteelFactorResult r{};
    SteelFactorLimits lim{0.0, 2.0, 0.0, 1.75};
    ASSERT_EQ(Calc_Stahlfaktor(s, S, &lim, nullptr, &r), 1);
    EXPECT_EQ(r.outcome, 0);
    EXPECT_NEAR(r.factor, 1.0, 0.005);
    EXPECT_EQ(r.limit.status, 0);

    // The load factor at f_max is already gamma: no iteration.
    lim.f_max = 1.0;
    ASSERT_EQ(Calc_Stahlfaktor(s, S, &lim, nullptr, &r), 1);
    EXPECT_EQ(r.outcome, 0);
    EXPECT_EQ(r.factor, 1.0);
    EXPECT_NEAR(r.limit.lambda, 1.75, 1.75 * 0.001);

    // Even f_max falls short.
    lim.f_max = 0.5;
    EXPECT_EQ(Calc_Stahlfaktor(s, S, &lim, nullptr, &r), 1);
    EXPECT_EQ(r.outcome, 2);
    EXPECT_EQ(r.factor, 0.5);

    // The required factor lies below f_min.
    const SteelFactorLimits low{1.5, 2.0, 0.0, 1.75};
    Calc_Stahlfaktor(s, S, &low, nullptr, &r);
    EXPECT_EQ(r.outcome, 1);
    EXPECT_NEAR(r.factor, 1.5, 0.0026);

    // The safety factor by the steel strain: at the limit plane of pure
    // bending the bar is beyond 3 per mille, gamma 1.75 again.
    const SteelFactorLimits by_strain{0.0, 2.0, 0.0, 0.0};
    ASSERT_EQ(Calc_Stahlfaktor(s, S, &by_strain, nullptr, &r), 1);
    EXPECT_EQ(r.outcome, 0);
    EXPECT_NEAR(r.factor, 1.0, 0.005);

    EXPECT_EQ(Calc_Stahlfaktor(s, S, nullptr, nullptr, &r), 0);
    EXPECT_EQ(Calc_Stahlfaktor(s, S, &lim, nullptr, nullptr), 0);
}

}  // namespace
