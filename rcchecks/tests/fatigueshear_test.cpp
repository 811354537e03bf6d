// Fatigue under cyclic shear, worked by hand after EN 1992-1-1 6.8 with the
// recommended values: plate strip h 30, b 100, d 25 cm, z = 0.9 d = 22.5 cm,
// free strut angle cot theta 2.5 (tan theta_f = sqrt 0.4), nu = 0.6 (1 - 30/250)
// = 0.528, f_cd,fat 14.96, permissible stirrup range 175 / 1.15 = 152.17.
#include <algorithm>
#include <cmath>
#include <random>

#include "base/memhelp.h"
#include "material/matmodel.h"
#include "nad/nadec2.h"
#include "rcchecks/tests/fatiguetest.h"
#include "rcdesign/shear.h"

namespace {

const double kZ = 22.5;                             // cm
const double kFreeLever = kZ / std::sqrt(0.4);      // z cot theta_f, alpha 90
const double kRange = 175.0 / 1.15;
const double kFcdFat = 0.85 * 20.0 * 0.88;          // 14.96
const double kNu = 0.6 * (1.0 - 30.0 / 250.0);      // 0.528
// V_Rd,c with A_sl 20 cm² on d 25 cm: 0.18 / 1.5 k (100 rho f_ck)^(1/3) b d,
// k = 1 + sqrt(200 / 250), rho = 0.008 (v_min 0.035 k^1.5 sqrt 30 = 0.500 below).
const double kVrdc = 0.12 * (1.0 + std::sqrt(0.8)) * std::cbrt(0.8 * 30.0) * 1000.0 * 250.0 / 1000.0;

class FatigueShearTest : public FatigueTest {
protected:
    double V[4] = {};

    void SetUp() override
    {
        FatigueTest::SetUp();
        model.gammaC = 1.5;
        model.gammaS = 1.15;
    }
    // States (M, V) on the plate strip with 20 cm² in both layers, 10 cm²/m²
    // stirrups of B500B at 90°, every switch on, no increase.
    void states(std::initializer_list<std::pair<double, double>> forces)
    {
        plate_states({});
        int n = 0;
        for (const auto& [m, v] : forces) {
            N[n] = 0.0;
            M[n] = m;
            V[n] = v;
            ++n;
        }
        fat.stateCount = n;
        fat.shearForces = V;
        fat.shearFatigue = 1;
        fat.as1 = fat.as2 = 20.0;
        fat.asw = 10.0;
        fat.shearSteelType = 4;
        fat.shearSteelRange = kRange;
        fat.shearAlpha = 90.0;
        fat.increaseMode = 0;
    }
};

// Shear fatigue of B500B stirrups at 90° with the range 175, on a point whose
// ultimate design needs stirrups.
void stirrups_needed(DesignPointRecord* point)
{
    point->fatigueShearSteel = 1;
    point->fatigueShearRange = 175.0;
    point->results.shearWebRequired = 5.0;
    point->shearSteelType = 4;
    point->shearAlpha = 90.0;
}

}  // namespace

TEST_F(FatigueShearTest, StirrupAndStrutStressesByLever)
{
    // Stirrup stress V / (a_sw z (cot theta_f + cot alpha) sin alpha); strut
    // stress V / (b z) times (cot + tan) at 90°, (cot² + 1) / (cot + cot alpha)
    // at 45°. At alpha 45°, theta 45° the lever is 1.414 z, not 1.707 z.
    struct Case {
        const char* what;
        double alpha;
        int theta;
        double lever;
        double strut;
    } cases[] = {{"free angle, alpha 90", 90.0, 0, kFreeLever, 2.9},
                 {"alpha 0 counts as 90", 0.0, 0, kFreeLever, 2.9},
                 {"alpha 45, theta 45", 45.0, 45, kZ * 2.0 * std::sqrt(0.5), 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        states({{10.0, 0.0}, {40.0, 80.0}});
        fat.shearAlpha = c.alpha;
        fat.strutAngle = c.theta;
        ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        EXPECT_NEAR(fat.stirrupMax, 80.0 * 1000.0 / (c.lever * 10.0), 1e-6);
        EXPECT_DOUBLE_EQ(fat.stirrupMin, 0.0);
        EXPECT_DOUBLE_EQ(fat.asw, 10.0);
        const double strut = 10.0 * 80.0 / (100.0 * kZ) * c.strut;
        EXPECT_NEAR(fat.shearMax, strut, 1e-6);
        EXPECT_DOUBLE_EQ(fat.shearMin, 0.0);
        EXPECT_NEAR(fat.shearTerm, strut / (kNu * kFcdFat), 1e-6);
        EXPECT_DOUBLE_EQ(fat.shearAllowed, 0.5);
        EXPECT_NEAR(fat.shearRatio, strut / (kNu * kFcdFat) / 0.5, 1e-6);
    }
    EXPECT_NEAR(cases[2].lever / kZ, 1.4142, 1e-4);
}

TEST_F(FatigueShearTest, StatesWithoutMomentKeepTheEffectiveDepth)
{
    // A station where the moment changes sign (M = 0, N = 0): the links
    // carry V over z = 0.9 d = 22.5 cm as at the stations beside it, not
    // over 0.9 h = 27 cm, which would leave their stress range 17 % too low.
    states({{0.0, 0.0}, {0.0, 80.0}});
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(fat.stirrupMax, 80.0 * 1000.0 / (kFreeLever * 10.0), 1e-6);
    EXPECT_NEAR(fat.shearMax, 10.0 * 80.0 / (100.0 * kZ) * 2.9, 1e-6);
}

TEST_F(FatigueShearTest, StatesThroughoutTakeTheLeverArmOfTheNormalForce)
{
    // The shear design's one rule for z, read from each state's strain
    // state: compressed throughout (N -500 kN/m, M 0) the normal force's 2/3
    // h = 20 cm within h - d1 - d2 = 20 cm (cot theta 2.5); in tension
    // throughout (N 300 kN/m, M 0) the two layers' h - d1 - d2 = 20 cm with
    // the strut of a member in tension, cot theta 1.0 (tan theta_f 1). Not
    // 0.9 d = 22.5 cm, which needs a compression zone inside the section.
    const struct {
        const char* what;
        double N;
        double lever;   // z (cot theta_f + cot alpha) sin alpha, alpha 90
    } cases[] = {{"compressed throughout", -500.0, 20.0 / std::sqrt(0.4)}, {"in tension throughout", 300.0, 20.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        states({{0.0, 0.0}, {0.0, 80.0}});
        N[0] = N[1] = c.N;
        ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        EXPECT_NEAR(fat.stirrupMax, 80.0 * 1000.0 / (c.lever * 10.0), 1e-6);
        EXPECT_DOUBLE_EQ(fat.stirrupMin, 0.0);
    }
}

TEST_F(FatigueShearTest, ShrinkageStrainOfTheConcrete)
{
    // A shrinkage strain eps_cs = -0.5 per mille: the concrete's stress at a
    // strain eps is that of eps - eps_cs. Under N = -100 kN/m, M 0 the two
    // layers of 20 cm² take the force alone: eps = -100 / (200000 x 40 cm²)
    // = -0.125 per mille, where the concrete is still 0.375 per mille longer
    // than it would shrink to, so free of stress (a law without tension).
    // No compression zone: the links take z = 0.9 d = 22.5 cm (cot theta 2.5),
    // not the 2/3 h of a section compressed throughout, and the concrete has
    // no compression to check.
    const double eps = -100.0 / (200000.0 * 1000.0 * 40e-4);
    EXPECT_NEAR(eps, -0.125e-3, 1e-12);
    EXPECT_GT(eps + 0.5e-3, 0.0);
    model.concrete[0].preStrain = 0.5;   // -eps_cs in per mille
    states({{0.0, 0.0}, {0.0, 80.0}});
    N[0] = N[1] = -100.0;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(fat.stirrupMax, 80.0 * 1000.0 / (kFreeLever * 10.0), 1e-6);
    EXPECT_DOUBLE_EQ(fat.concreteGreatest, 0.0);
    EXPECT_DOUBLE_EQ(fat.concreteLeast, 0.0);
    // Steel of both layers at E_s eps.
    EXPECT_NEAR(fat.minStress1, 200000.0 * eps, 0.01);
    EXPECT_NEAR(fat.minStress2, 200000.0 * eps, 0.01);
}

TEST_F(FatigueShearTest, SolidRingAsEquivalentSquare)
{
    // Ring of outer radius 30 cm, solid: the shear design sees a square of
    // side 30 sqrt(pi) with the axis distance 5 sqrt(pi), d = 25 sqrt(pi),
    // z = 0.9 d.
    states({{10.0, 0.0}, {40.0, 80.0}});
    fat.sectionType = 3;
    fat.depth = 30.0;
    fat.width = 0.0;
    fat.as1 = 20.0;
    fat.as2 = 0.0;
    const double root = std::sqrt(M_PI);
    const double z = 0.9 * 25.0 * root;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(fat.stirrupMax, 80.0 * 1000.0 / (z / std::sqrt(0.4) * 10.0), 1e-6);
    EXPECT_NEAR(fat.shearMax, 10.0 * 80.0 / (30.0 * root * z) * 2.9, 1e-6);
}

TEST_F(FatigueShearTest, StateWithoutShearWhoseOwnDesignFailsFailsNothing)
{
    // German annex, strut at 45°, links at 90°, 10 cm²/m², axis distances
    // 15 cm (top) and 5 cm (bottom), c_v,D 12 cm, which bounds every lever
    // arm to z <= d - c - min(c, 3 cm) = d - 15 cm and to h - d1 - d2 = 10 cm.
    // - State 1, M -10 kNm/m (top in tension), V 0: d = 30 - 15 = 15 cm, z <=
    //   0; its own shear design finds no lever arm, but it carries nothing
    //   over the links: stress 0.
    // - State 2, M 40 kNm/m, V 80 kN/m: d = 25 cm, z = min(0.9 d, 25 - 15,
    //   10) = 10 cm; tan theta_fat = tan theta = 1, so the link stress is
    //   V / (a_sw z) = 0.080 / (10e-4 x 0.10) = 800 MN/m².
    // With shear in state 1 its failed design fails the check: no links,
    // and the cause named (no lever arm).
    model.ec2Block->mode_flag = 1;
    const double z = std::min({0.9 * 25.0, 25.0 - 12.0 - 3.0, 30.0 - 15.0 - 5.0});
    EXPECT_DOUBLE_EQ(z, 10.0);
    EXPECT_LE(15.0 - 12.0 - 3.0, 0.0);
    for (double v1 : {0.0, 20.0}) {
        SCOPED_TRACE(v1);
        states({{-10.0, v1}, {40.0, 80.0}});
        fat.axisTop = 15.0;
        fat.shearCoverLimit = 12.0;
        fat.strutAngle = 45;
        if (v1 == 0.0) {
            ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
            EXPECT_DOUBLE_EQ(fat.asw, 10.0);
            EXPECT_NEAR(fat.stirrupMax, 0.080 / (10e-4 * z / 100.0), 1e-6);
            EXPECT_NEAR(fat.stirrupMax, 800.0, 1e-6);
            EXPECT_DOUBLE_EQ(fat.stirrupMin, 0.0);
            EXPECT_EQ(fat.shearFailure, 0);
        } else {
            EXPECT_EQ(Calc_Ermuedungsnachweis(2, &fat), 1);
            EXPECT_DOUBLE_EQ(fat.asw, -1.0);
            EXPECT_EQ(fat.shearFailure, SHEAR_UNUSABLE);
        }
    }
}

TEST_F(FatigueShearTest, StrutAngleOfTheUltimateDesignOverRandomSections)
{
    // German annex, links at 90°, c_v,D 3 cm: z = 19 cm in every state (0.9
    // d = 22.5, h - d1 - d2 = 20 and 2/3 h = 20 cm, all above d - c - 3 cm =
    // 19 cm). The shear design of the states runs with f_cd = 0.85 f_ck /
    // 1.5 of the ultimate design: cot theta = (1.2 - 1.4 sigma_cd / f_cd) /
    // (1 - V_Rd,cc / v) within 3.0 (3.0 at or below V_Rd,cc = 0.24 f_ck^(1/3)
    // (1 + 1.2 sigma_cd / f_cd) b z), tan theta_fat = sqrt(tan theta), and
    // the link stress v / (a_sw z cot theta_fat) of the state with shear
    // beside one without. Random grades, compressions up to 0.6 f_cd and
    // shear forces.
    model.ec2Block->mode_flag = 1;
    model.ec2Block->min_cot_theta = 0.58;   // the German annex's bounds on cot theta
    model.ec2Block->max_cot_theta = 3.0;
    std::mt19937 random(224);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double fcks[] = {20.0, 25.0, 30.0, 35.0, 40.0, 45.0};
    const double z = 19.0;
    for (int k = 0; k < 60; ++k) {
        const double fck = fcks[k % 6];
        const double fcd = 0.85 * fck / 1.5;
        const double sigma = -0.6 * fcd * unit(random);             // MN/m²
        const double v = 20.0 + 280.0 * unit(random);              // kN/m
        const double vrdcc = 0.24 * std::cbrt(fck) * (1.0 + 1.2 * sigma / fcd) * 100.0 * z / 10.0;
        const double cot = vrdcc >= v ? 3.0 : std::min((1.2 - 1.4 * sigma / fcd) / (1.0 - vrdcc / v), 3.0);
        ASSERT_GT(cot, 1.0);
        const double hand = v / (10.0 * z * std::sqrt(cot)) * 1000.0;   // a_sw 10 cm²/m², MN/m²
        SCOPED_TRACE(k);
        model.concrete[0].fck = fck;
        states({{30.0, 0.0}, {30.0, v}});
        N[0] = N[1] = sigma * 300.0;                                // kN/m on 0.30 m
        fat.shearCoverLimit = 3.0;
        fat.strutFcd = fcd;
        ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        EXPECT_NEAR(fat.stirrupMax, hand, 1e-6 * hand);
        EXPECT_DOUBLE_EQ(fat.stirrupMin, 0.0);
    }
}

TEST_F(FatigueShearTest, StirrupRangeGrowsAreaInOneStep)
{
    // Raw range 200 against 152.17: a_sw x 1.314, both stresses / 1.314.
    states({{10.0, 0.0}, {40.0, 0.2 * kFreeLever * 10.0}});
    fat.increaseMode = 1;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(200.0 / kRange, 1.3143, 5e-5);
    EXPECT_NEAR(fat.asw, 10.0 * 200.0 / kRange, 1e-9);
    EXPECT_NEAR(fat.stirrupMax, kRange, 1e-9);
    EXPECT_DOUBLE_EQ(fat.stirrupMin, 0.0);
    EXPECT_DOUBLE_EQ(fat.as1, 20.0);                // the bending range is small
    // Within the limit nothing grows.
    states({{10.0, 0.0}, {40.0, 0.1 * kFreeLever * 10.0}});
    fat.increaseMode = 1;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_DOUBLE_EQ(fat.asw, 10.0);
    EXPECT_NEAR(fat.stirrupMax, 100.0, 1e-9);
}

TEST_F(FatigueShearTest, StrutFactorFromTheAnnexBlock)
{
    // nu of the block used unreduced (switch 1): the strut stress scales by
    // nu / nu_1 against the design's capacity.
    model.ec2Block->nu_x = 0.5;
    model.ec2Block->sel_nu = 1;
    states({{10.0, 0.0}, {40.0, 80.0}});
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(fat.shearMax, 10.0 * 80.0 / (100.0 * kZ) * 2.9 * 0.5 / kNu, 1e-6);
    EXPECT_NEAR(fat.shearTerm, fat.shearMax / (0.5 * kFcdFat), 1e-9);
}

TEST_F(FatigueShearTest, GermanAnnexStrutOfHighStrengthConcrete)
{
    // German annex, strut at 45° and links at 90°: the strut stress of the
    // truss is V / (b z) (cot + tan) = 80 / (100 x 22.5) x 2 = 0.7111 kN/cm²
    // whatever the grade; V_Rd,max takes nu_1 = 0.75 nu_2 with nu_2 = 1.1 -
    // f_ck / 500 (C70/85: 0.96), and so must the strut's reference. The
    // verdict (stress over nu_1 f_cd,fat) does not depend on nu_1.
    model.ec2Block->mode_flag = 1;
    model.ec2Block->nu1_x = 0.75;
    model.ec2Block->sel_nu1 = 1;
    const double strut = 10.0 * 80.0 / (100.0 * kZ) * 2.0;
    for (double fck : {50.0, 70.0, 90.0}) {
        SCOPED_TRACE(fck);
        model.concrete[0].fck = fck;
        states({{10.0, 0.0}, {40.0, 80.0}});
        fat.strutAngle = 45;
        ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        const double nu1 = 0.75 * std::min(1.0, 1.1 - fck / 500.0);
        EXPECT_NEAR(fat.shearMax, strut, 1e-6);
        EXPECT_NEAR(fat.shearTerm, strut / (nu1 * kFcdFat), 1e-6);
    }
}

TEST_F(FatigueShearTest, WithoutStirrupsByTheShearResistance)
{
    // A_sl 20 cm² on d 25: V_Rd,c 163.93 kN/m for every state (M 30, N 0).
    EXPECT_NEAR(kVrdc, 163.93, 0.01);
    const double atLimit = 1.0005 * (0.5 + 0.45 * 20.0 / kVrdc) * kVrdc;
    struct Case {
        const char* what;
        int simplified;
        double v1, v2;
        double ratio, term, allowed;
    } cases[] = {
        {"alternating, |V_min| / V_Rd,c 0.5", 1, 100.0, -0.5 * kVrdc, -1.0, 100.0 / kVrdc, 0.0},
        {"alternating, 0.3", 1, 100.0, -0.3 * kVrdc, 100.0 / kVrdc / 0.2, 100.0 / kVrdc, 0.2},
        {"nearly constant, 0.9995", 1, 100.0, 99.95, 0.0, 0.0, 0.0},
        {"same sign", 1, 20.0, 100.0, (100.0 / kVrdc) / (0.5 + 0.45 * 20.0 / kVrdc), 100.0 / kVrdc,
         0.5 + 0.45 * 20.0 / kVrdc},
        {"ratio 1.0005 reported as 1.0", 1, 20.0, atLimit, 1.0, atLimit / kVrdc, 0.5 + 0.45 * 20.0 / kVrdc},
        // 0.5 + 0.45 x 0.95 = 0.9275 is capped at 0.9 (C30/37): 0.97 / 0.9.
        {"high lower force, bound 0.9", 1, 0.95 * kVrdc, 0.97 * kVrdc, 0.97 / 0.9, 0.97, 0.9},
        {"full method has no rule", 0, 20.0, 100.0, -1.0, -1.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        states({{30.0, c.v1}, {30.0, c.v2}});
        fat.asw = 0.0;
        fat.simplified = c.simplified;
        ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        EXPECT_NEAR(fat.shearRatio, c.ratio, 1e-6);
        EXPECT_NEAR(fat.shearTerm, c.term, 1e-6);
        EXPECT_NEAR(fat.shearAllowed, c.allowed, 1e-6);
        if (c.simplified && c.ratio != 0.0) {
            EXPECT_NEAR(fat.shearMinRef, kVrdc, 0.005);
            EXPECT_NEAR(fat.shearMaxRef, kVrdc, 0.005);
            EXPECT_NEAR(std::fabs(fat.shearMax), std::max(std::fabs(c.v1), std::fabs(c.v2)), 1e-9);
        }
        EXPECT_DOUBLE_EQ(fat.asw, 0.0);
    }
    // Equal shear forces with a moment range: no concrete result.
    states({{10.0, 50.0}, {40.0, 50.0}});
    fat.asw = 0.0;
    fat.simplified = 1;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_DOUBLE_EQ(fat.shearRatio, 0.0);
    EXPECT_DOUBLE_EQ(fat.shearMax, 0.0);
}

TEST_F(FatigueShearTest, FailuresAndSkippedParts)
{
    struct Case {
        const char* what;
        double v;
        int steelType;
    } failures[] = {{"strut capacity exceeded", 1.0e5, 4}, {"glass-fibre stirrups", 80.0, 5}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        states({{10.0, 0.0}, {40.0, c.v}});
        fat.shearSteelType = c.steelType;
        EXPECT_EQ(Calc_Ermuedungsnachweis(2, &fat), 1);
        EXPECT_DOUBLE_EQ(fat.asw, -1.0);
        EXPECT_DOUBLE_EQ(fat.stirrupMax, 0.0);
        EXPECT_DOUBLE_EQ(fat.stirrupMin, 0.0);
        EXPECT_DOUBLE_EQ(fat.as1, 20.0);            // the bending part stands
    }
    // A membrane and a check with the shear switch off have no shear part.
    for (int membrane = 0; membrane < 2; ++membrane) {
        SCOPED_TRACE(membrane ? "membrane" : "switch off");
        states({{10.0, 0.0}, {40.0, 80.0}});
        if (membrane) fat.sectionType = 6;
        else fat.shearFatigue = 0;
        EXPECT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        EXPECT_DOUBLE_EQ(fat.asw, 10.0);
        EXPECT_DOUBLE_EQ(fat.stirrupMax, 0.0);
        EXPECT_DOUBLE_EQ(fat.shearRatio, 0.0);
    }
}

TEST_F(FatigueDriverTest, PlateStirrupsFromTokenArea)
{
    // The ultimate design needs stirrups: the fatigue design starts from
    // 0.01 cm²/m² and reaches the area of the limit range in one step,
    // V1 x 1000 / (z cot theta_f x 152.17) with V1 = 0.2 z cot theta_f x 10.
    const double v1 = 0.2 * kFreeLever * 10.0;
    set_rows({{10.0, 0.0}, {40.0, v1}});
    stirrups_needed(point.get());
    ASSERT_EQ(run(1, 2), 0);
    const DesignPointResults& r = point->results;
    EXPECT_NEAR(r.fatigueStirrups.v[0], 2000.0 / kRange, 1e-6);
    EXPECT_NEAR(r.fatigueStirrups.v[0], 13.143, 5e-4);
    EXPECT_NEAR(r.fatigueStirrupMax.v[0], kRange, 1e-6);
    EXPECT_DOUBLE_EQ(r.fatigueStirrupMin.v[0], 0.0);
    const double strut = 10.0 * v1 / (100.0 * kZ) * 2.9;
    EXPECT_NEAR(r.fatigueShearMax.v[0], strut, 1e-6);
    EXPECT_NEAR(r.fatigueShearRatio.v[0], strut / (kNu * kFcdFat) / 0.5, 1e-6);
    EXPECT_GE(slots[0], 8.39);                      // the bending design as before
    EXPECT_DOUBLE_EQ(point->material.gammaC, 1.5);
}

TEST_F(FatigueDriverTest, GermanAnnexBoundsTheLeverArmOfTheLinks)
{
    // German annex, no cover given: c_v,l = 3 cm bounds z to max(d - c - 3,
    // d - 2 c) = 25 - 6 = 19 cm (0.9 d = 22.5 would be 18 % too large and the
    // stirrup stress as much too low). Strut at 45°, links at 90°: the range
    // V / (a_sw z) reaches 152.17 MN/m² at a_sw = 0.080 / (0.19 x 152.17)
    // m²/m² = 27.67 cm²/m² (with z = 22.5 cm: 23.36).
    ASSERT_NE(point->material.ec2Block, nullptr);
    point->material.ec2Block->mode_flag = 1;
    point->strutAngle = 45.0;
    set_rows({{10.0, 0.0}, {40.0, 80.0}});
    stirrups_needed(point.get());
    ASSERT_EQ(run(1, 2), 0);
    const DesignPointResults& r = point->results;
    EXPECT_NEAR(r.fatigueStirrups.v[0], 0.080 / (0.19 * kRange) * 1e4, 1e-6);
    EXPECT_NEAR(r.fatigueStirrups.v[0], 27.67, 0.005);
    EXPECT_NEAR(r.fatigueStirrupMax.v[0], kRange, 1e-6);
}

TEST_F(FatigueDriverTest, StirrupsKeptPerDirection)
{
    // Plate, two rows per combination: direction 1 with V1, direction 2 with
    // V1 / 2 (half the area) or a shear force beyond the strut (failure kept).
    const double v1 = 0.2 * kFreeLever * 10.0;
    struct Case {
        const char* what;
        double v2;
        double stirrups2;
    } cases[] = {{"half the shear", v1 / 2.0, 1000.0 / kRange}, {"strut exceeded", 1.0e5, -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (double& s : slots) s = 5.0;
        point->results.fatigueStirrups = DirectionPair{};
        set_rows({{10.0, 0.0}, {10.0, 0.0}, {40.0, v1}, {40.0, c.v2}});
        stirrups_needed(point.get());
        EXPECT_EQ(run(2, 4), 0);
        EXPECT_NEAR(point->results.fatigueStirrups.v[0], 2000.0 / kRange, 1e-6);
        EXPECT_NEAR(point->results.fatigueStirrups.v[1], c.stirrups2, 1e-6);
        EXPECT_GE(slots[2], 8.39);
    }
}

TEST_F(FatigueDriverTest, LinksDesignedWhateverTheyStartFrom)
{
    // The stirrup stress is inverse to the area, so the area that brings the
    // range to 152.17 does not depend on the links the check starts from:
    // none known (no base links, no design before the check: 0), fewer or
    // more than the fatigue requires. Direction 1 carries V1 = 0.2 z
    // cot theta_f x 10 (2000 / 152.17 = 13.143 cm²/m², as above); direction
    // 2 carries no shear and needs no links (not the token of 0.01 the
    // design starts from).
    const double v1 = 0.2 * kFreeLever * 10.0;
    for (double start : {0.0, 5.0, 30.0}) {
        SCOPED_TRACE(start);
        for (double& s : slots) s = 5.0;
        point->results.fatigueStirrups = DirectionPair{};
        set_rows({{10.0, 0.0}, {10.0, 0.0}, {40.0, v1}, {40.0, 0.0}});
        stirrups_needed(point.get());
        point->results.shearWebRequired = start;
        EXPECT_EQ(run(2, 4), 0);
        EXPECT_NEAR(point->results.fatigueStirrups.v[0], 2000.0 / kRange, 1e-6);
        EXPECT_NEAR(point->results.fatigueStirrupMax.v[0], kRange, 1e-6);
        EXPECT_DOUBLE_EQ(point->results.fatigueStirrups.v[1], 0.0);
        EXPECT_DOUBLE_EQ(point->results.fatigueStirrupMax.v[1], 0.0);
    }
}

TEST_F(FatigueDriverTest, AlphaCcFromTheAnnex)
{
    // f_cd,fat = k1 (alpha_cc 30 / 1.5) (1 - 0.004 x 30); alpha_cc back after.
    // Under DIN 1045-1 the design's alpha: the check's where given, else
    // 0.85, for lightweight concrete 0.75 (9.1.6 (2), the parabola-rectangle
    // line of the design); k1 of the block (0.85 without one: a run gives a
    // DIN 1045-1 model the block of its norm, k1 1.0).
    enum Norm { EC2, EN2, DIN };
    struct Case {
        const char* what;
        int fromAnnex;
        Norm norm;
        int lightweight, block;
        double given, fcdfat;
    } cases[] = {
        {"switch off: the layer's 1.0", 0, EC2, 0, 1, 0.0, 0.85 * 1.0 * 20.0 * 0.88},
        {"EC2: alpha_cc of the block", 1, EC2, 0, 1, 0.0, 0.85 * 0.9 * 20.0 * 0.88},
        {"EC2 lightweight: alpha_lcc", 1, EC2, 1, 1, 0.0, 0.85 * 0.75 * 20.0 * 0.88},
        {"EN 1992-2: the bridge values", 1, EN2, 0, 1, 0.0, 0.8 * 0.95 * 20.0 * 0.88},
        {"no block: 0.85 and k1 0.85", 1, EC2, 0, 0, 0.0, 0.85 * 0.85 * 20.0 * 0.88},
        {"DIN 1045-1: 0.85", 1, DIN, 0, 0, 0.0, 0.85 * 0.85 * 20.0 * 0.88},
        {"DIN 1045-1 lightweight: 0.75", 1, DIN, 1, 0, 0.0, 0.85 * 0.75 * 20.0 * 0.88},
        {"DIN 1045-1 lightweight, a block beside: 0.75", 1, DIN, 1, 1, 0.0, 0.85 * 0.75 * 20.0 * 0.88},
        {"DIN 1045-1 given 0.80", 1, DIN, 0, 0, 0.80, 0.85 * 0.80 * 20.0 * 0.88},
        {"DIN 1045-1 lightweight given 0.70", 1, DIN, 1, 0, 0.70, 0.85 * 0.70 * 20.0 * 0.88},
    };
    set_rows({10.0, 40.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MaterialModel& m = point->material;
        if (!c.block && m.ec2Block) {
            Mem_Free("test", __LINE__, "ec2", m.ec2Block);
            m.ec2Block = nullptr;
        }
        if (c.block && !m.ec2Block)
            m.ec2Block = static_cast<NAD_EC2*>(Mem_Calloc("test", __LINE__, "ec2", 1, sizeof(NAD_EC2)));
        if (m.ec2Block) {
            Init_NAD_EC2(m.ec2Block);
            m.ec2Block->alpha_cc = 0.9;
            m.ec2Block->alpha_lcc = 0.75;
            m.ec2Block->alpha_cc_bridges = 0.95;
            m.ec2Block->k1_fatigue_bridges = 0.8;
            if (c.norm == DIN) m.ec2Block->alpha_lcc = m.ec2Block->alpha_cc = 0.6;  // not read
        }
        m.alphaFromAnnex = c.fromAnnex;
        m.ec2Code = c.norm == EC2 ? 1 : 0;
        m.ec2BridgeCode = c.norm == EN2 ? 1 : 0;
        m.concrete[0].lightweight = c.lightweight;
        m.concrete[0].alphaInput = c.given;
        slots[0] = slots[1] = 5.0;
        run(1, 2);
        EXPECT_NEAR(point->results.fcdfat, c.fcdfat, 1e-9);
        EXPECT_DOUBLE_EQ(m.concrete[0].alphaCC, 1.0);
    }
}
