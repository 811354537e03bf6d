// Fatigue check: design strength, concrete ratios, steel ranges and the
// design of a plate strip, worked by hand after the cracked section.
#include "rcchecks/fatigue.h"

#include <cmath>

#include "material/matmodel.h"
#include "rcchecks/tests/fatiguetest.h"

namespace {

TEST_F(FatigueTest, DesignStrengthByHand)
{
    // 0.85 x 1.0 x (1.0 x 30 / 1.5) x (1 - 0.12)
    EXPECT_NEAR(Fatigue_Design_Strength(30.0, 1.5, 1.0, 0.85, 28), 14.96, 1e-9);
    EXPECT_NEAR(Fatigue_Design_Strength(30.0, 1.5, 1.0, 0.85, 0), 14.96, 1e-9);  // 28 days below 1
    EXPECT_LT(Fatigue_Design_Strength(30.0, 1.5, 1.0, 0.85, 7), 14.96);           // young concrete
    EXPECT_EQ(Fatigue_Design_Strength(30.0, 0.0, 1.0, 0.85, 28), 0.0);
    EXPECT_DOUBLE_EQ(model.ec2Block->k1_fatigue, 0.85);
    EXPECT_DOUBLE_EQ(model.ec2Block->gamma_f_fat, 1.0);
}

TEST_F(FatigueTest, ConcreteRatioFullAndSimplified)
{
    fat.fcdFat = 14.96;
    double sMin[1] = {2.0}, sMax[1] = {10.0};
    Fatigue_Concrete_Ratio(&fat, sMin, sMax, 1, 30.0);
    // R = 0.2: E_max + 0.43 sqrt(1 - R) = 10 / 14.96 + 0.43 x sqrt(0.8)
    // = 0.66845 + 0.38460 (the norm prints 0.43, not 3/7)
    EXPECT_NEAR(fat.concreteRatio, 10.0 / 14.96 + 0.43 * std::sqrt(0.8), 1e-12);
    EXPECT_NEAR(fat.concreteRatio, 1.05305, 5e-5);
    EXPECT_DOUBLE_EQ(fat.concreteAllowed, 1.0);
    EXPECT_DOUBLE_EQ(fat.concreteLeast, 2.0);
    EXPECT_DOUBLE_EQ(fat.concreteGreatest, 10.0);

    fat.simplified = 1;
    Fatigue_Concrete_Ratio(&fat, sMin, sMax, 1, 30.0);
    EXPECT_NEAR(fat.concreteAllowed, 0.5 + 0.45 * 2.0 / 14.96, 1e-12);
    EXPECT_NEAR(fat.concreteAllowed, 0.5602, 5e-5);
    EXPECT_NEAR(fat.concreteRatio, 1.193, 5e-4);
    EXPECT_NEAR(fat.concreteTerm, 10.0 / 14.96, 1e-12);
}

TEST_F(FatigueTest, SimplifiedLimitsAndRounding)
{
    fat.fcdFat = 10.0;
    fat.simplified = 1;
    // 0.5 + 0.45 x 8.5 / 10 = 0.8825 lies below the bound 0.9 of concrete up
    // to C50/60: ratio 0.9 / 0.8825 = 1.0198. Above C50/60 the bound 0.8
    // caps it: 0.9 / 0.8 = 1.125 (the check fails, it is not undetermined).
    double sMin[1] = {8.5}, sMax[1] = {9.0};
    Fatigue_Concrete_Ratio(&fat, sMin, sMax, 1, 54.8);
    EXPECT_NEAR(fat.concreteAllowed, 0.8825, 1e-12);
    EXPECT_NEAR(fat.concreteRatio, 0.9 / 0.8825, 1e-12);
    Fatigue_Concrete_Ratio(&fat, sMin, sMax, 1, 54.9);
    EXPECT_NEAR(fat.concreteAllowed, 0.8, 1e-12);
    EXPECT_NEAR(fat.concreteRatio, 1.125, 1e-12);
    EXPECT_NEAR(fat.concreteTerm, 0.9, 1e-12);
    // C30/37, lower stress 9.5 of 10: 0.5 + 0.45 x 0.95 = 0.9275 is capped
    // at 0.9; the upper stress 9.8 gives 0.98 / 0.9 = 1.0889 > 1 (fails).
    sMin[0] = 9.5;
    sMax[0] = 9.8;
    Fatigue_Concrete_Ratio(&fat, sMin, sMax, 1, 30.0);
    EXPECT_NEAR(fat.concreteAllowed, 0.9, 1e-12);
    EXPECT_NEAR(fat.concreteRatio, 0.98 / 0.9, 1e-12);
    EXPECT_NEAR(fat.concreteRatio, 1.0889, 5e-5);

    // A ratio of 1.0005 is reported as 1.0; 1.002 stays.
    fat.simplified = 0;
    double none[1] = {0.0};
    double a[1] = {10.005};
    fat.fcdFat = 10.0;
    double full[1] = {10.005};
    double least[1] = {10.005};  // R = 1: E = s_max / fcd
    Fatigue_Concrete_Ratio(&fat, least, full, 1, 30.0);
    EXPECT_DOUBLE_EQ(fat.concreteRatio, 1.0);
    a[0] = least[0] = 10.02;
    Fatigue_Concrete_Ratio(&fat, least, a, 1, 30.0);
    EXPECT_NEAR(fat.concreteRatio, 1.002, 1e-12);
    // No compression at all: R = 1, E = 0.
    Fatigue_Concrete_Ratio(&fat, none, none, 1, 30.0);
    EXPECT_DOUBLE_EQ(fat.concreteRatio, 0.0);
}

TEST_F(FatigueTest, PlateStripDesignByCrackedSection)
{
    plate_states({10.0, 40.0});
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    // Cracked section with 5 cm² in both layers: x = 3.709 cm, I = 15554 cm^4,
    // sigma_s1 = 6.09 M (25 - x) / I = 83.4 and 333.5 MN/m².
    EXPECT_NEAR(fat.firstMaxStress1 - fat.firstMinStress1, 250.1, 0.5);
    EXPECT_NEAR(fat.firstMaxStress1, 333.5, 0.5);
    EXPECT_GE(fat.as1, 8.39);
    EXPECT_LE(fat.as1, 8.49);
    EXPECT_DOUBLE_EQ(fat.as2, 5.0);
    EXPECT_LE(fat.maxStress1 - fat.minStress1, 175.0 / 1.15 * 1.0000002);
    EXPECT_GT(fat.maxStress1 - fat.minStress1, 175.0 / 1.15 * 0.98);
    // Concrete at the top face: E = s_max / 14.96 + 0.43 sqrt(1 - R), R about 0.25.
    double R = fat.concreteLeast / fat.concreteGreatest;
    EXPECT_NEAR(R, 0.25, 0.01);
    double byHand = fat.concreteGreatest / 14.96 + 0.43 * std::sqrt(1.0 - R);
    EXPECT_NEAR(fat.concreteRatio, byHand, 1e-9);
    EXPECT_NEAR(fat.concreteRatio, 0.87, 0.87 * 0.005 + 0.005);
}

// A thin top layer under forces of about 1 kN/m: its stress is that of the
// cracked section, not of a strain state that misses the moment by some per
// cent. 0.2 cm²/m at 5 cm below the top, no bottom layer, h 30 cm; states
// (0, 0) and n = 1.35722 kN/m, m = -0.0513892 kNm/m (tension at the top):
// the tension acts at z_N = 0.15 + m/n = 0.112136 m, below the layer, so a
// thin zone at the top face is compressed. With the zone x, σ_c at the top
// face and n_e = 200000/32837 = 6.0907: moments about the layer σ_c x/2 (d -
// x/3) = n (z_N - d), forces n_e A_s σ_c (d - x)/x - σ_c x/2 = n; so x =
// 2.5408 mm, σ_c = 1.3505 MN/m², σ_s = n_e σ_c (d - x)/x = 153.647 MN/m²
// (151.10 before, 1.7 % under the true range).
TEST_F(FatigueTest, ThinLayerUnderSmallForcesByTheCrackedSection)
{
    plate_states({0.0, -0.0513892});
    N[1] = 1.35722;
    fat.as1 = 0.0;
    fat.as2 = 0.2;
    fat.increaseMode = 0;
    fat.concreteFatigue = 0;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(fat.maxStress2 - fat.minStress2, 153.647, 0.005);
    EXPECT_NEAR(fat.maxStress2, 153.647, 0.005);
}

TEST_F(FatigueTest, SteelRatioGrowsLayerOnce)
{
    // One step: the range 250.1 against 152.17 raises as1 by sqrt(q) capped
    // at 1.1 in the first iteration (q = 1.644 > 1.21).
    plate_states({10.0, 40.0});
    fat.increaseMode = 2;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_NEAR(fat.as1, 5.5, 1e-12);
    EXPECT_DOUBLE_EQ(fat.as2, 5.0);
    EXPECT_EQ(Fatigue_State().iterations, 1);
    // A range of 160: q = 1.0514, growth by the square root.
    EXPECT_NEAR(160.0 / (175.0 / 1.15), 1.0514, 5e-5);
    EXPECT_NEAR(Crack_Growth(5.0, 160.0 / (175.0 / 1.15), 2, 0.1, 3000.0), 5.0 * std::sqrt(1.0514), 1e-3);
}

TEST_F(FatigueTest, NoRangeAndZeroStates)
{
    plate_states({25.0, 25.0, 25.0});
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_DOUBLE_EQ(fat.as1, 5.0);
    EXPECT_DOUBLE_EQ(fat.as2, 5.0);
    EXPECT_DOUBLE_EQ(fat.firstMaxStress1, 0.0);
    EXPECT_DOUBLE_EQ(fat.concreteRatio, 0.0);

    // A zero state: the range runs from 0 to the stress of 40 kNm/m.
    plate_states({0.0, 40.0});
    fat.increaseMode = 0;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_DOUBLE_EQ(fat.firstMinStress1, 0.0);
    EXPECT_NEAR(fat.firstMaxStress1, 333.5, 0.5);
    EXPECT_DOUBLE_EQ(fat.as1, 5.0);
}

TEST_F(FatigueTest, ClampToDesignYield)
{
    // 60 kNm/m on 5 cm²: about 500 MN/m² by the elastic law, clamped to f_yd.
    plate_states({10.0, 60.0});
    fat.increaseMode = 0;
    model.steel[0].fyd = model.steel[1].fyd = 300.0;
    ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
    EXPECT_DOUBLE_EQ(fat.firstMaxStress1, 300.0);
    EXPECT_DOUBLE_EQ(fat.maxStress1, 300.0);
}

// Circular sections (type 3, outer radius 6 cm, the 32 bars of layer 1 on
// the radius 4.5 cm) without reinforcement under a compressed state and a
// later state in tension: the first bars, as1 = the ring's step of 1.0 cm²,
// are set in the later state, so the pass runs again and the first state's
// stress is that of the section with those bars. A section without
// reinforcement gets its first areas in the outer ring only; the inner ring
// of a hollow section takes no bars while as2 stays 0.
// By hand, compressed throughout eps = N / (E_c A + E_s A_s) and sigma =
// E_s eps (the concrete under the bars counted, A; or left out, A - A_s);
// in tension the concrete is cracked and every bar carries N / A_s.
// - solid circle, A = pi 36 = 113.10 cm², N = -100 / +10 kN:
//   -0.1 / (32837 x 0.011310 + 200000 x 0.0001) x 200000 = -51.10 (-51.53),
//   in tension 100 MN/m², range 151.10 <= 175/1.15 = 152.17; without the
//   bars in the first state -0.1 / 371.4 x 200000 = -53.85, range 153.85;
// - hollow ring, inner radius 3 cm, A = pi (36 - 9) = 84.82 cm², N = -80 /
//   +9.7 kN: -0.08 / (32837 x 0.0084823 + 20) x 200000 = -53.60 (-54.19),
//   in tension 97 MN/m², range 150.60 (151.19) <= 152.17; without the bars
//   -0.08 / 278.53 x 200000 = -57.44, range 154.44.
// The bars stay at 1.0 cm²; a pass that kept the first state's stress of the
// section without bars would raise them to 2.0.
TEST_F(FatigueTest, RingWhoseFirstBarsComeAtALaterStateTakesThemInEveryState)
{
    struct Case {
        const char* what;
        double innerRadius;     // cm
        double compression;     // N of the first state, kN
        double tension;         // N of the later state, kN
        double withBars;        // sigma of the first state, MN/m², by hand
        double withoutBars;     // that of the section without bars
    } cases[] = {{"solid circle", 0.0, -100.0, 10.0, -51.10, -53.85},
                 {"hollow ring", 3.0, -80.0, 9.7, -53.60, -57.44}};
    const double es = 200000.0, ec = 32837.0, bars = 1e-4, limit = 175.0 / 1.15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_Fatigue_State();
        plate_states({0.0, 0.0});
        N[0] = c.compression;
        N[1] = c.tension;
        fat.sectionType = 3;
        fat.depth = 6.0;
        fat.width = 0.0;
        fat.flangeThickness = c.innerRadius;
        fat.axisTop = fat.axisBottom = 1.5;
        fat.as1 = fat.as2 = 0.0;
        const double area = M_PI * (36.0 - c.innerRadius * c.innerRadius) * 1e-4;
        const double eps = 0.001 * c.compression / (ec * area + es * bars);
        const double hand = es * eps;
        const double handNet = es * 0.001 * c.compression / (ec * (area - bars) + es * bars);
        const double tension = 0.001 * c.tension / bars;
        EXPECT_NEAR(hand, c.withBars, 0.005);
        EXPECT_NEAR(es * 0.001 * c.compression / (ec * area), c.withoutBars, 0.005);
        EXPECT_LE(tension - handNet, limit);
        EXPECT_GT(tension - c.withoutBars, limit);
        ASSERT_EQ(Calc_Ermuedungsnachweis(2, &fat), 0);
        EXPECT_DOUBLE_EQ(fat.as1, 1.0);
        EXPECT_DOUBLE_EQ(fat.as2, 0.0);
        EXPECT_EQ(Fatigue_State().iterations, 1);
        EXPECT_NEAR(fat.maxStress1, tension, 0.01);
        EXPECT_LE(fat.minStress1, hand + 0.01);
        EXPECT_GE(fat.minStress1, handNet - 0.01);
        // Both states with the bars already in the first iteration.
        EXPECT_DOUBLE_EQ(fat.firstMaxStress1, fat.maxStress1);
        EXPECT_DOUBLE_EQ(fat.firstMinStress1, fat.minStress1);
        EXPECT_DOUBLE_EQ(fat.maxStress2, 0.0);
        EXPECT_DOUBLE_EQ(fat.minStress2, 0.0);
        EXPECT_LE(fat.maxStress1 - fat.minStress1, limit);
    }
}

TEST_F(FatigueTest, FailuresGiveMinusOne)
{
    struct Case {
        const char* what;
        int states;
        int glassLayer;
        int type;
    } cases[] = {{"single state", 1, -1, 5}, {"glass fibre bottom", 2, 0, 5},
                 {"glass fibre top", 2, 1, 5}, {"section type 4", 2, -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        din_c30();
        c30_linear();
        plate_states({10.0, 40.0});
        fat.stateCount = c.states;
        fat.sectionType = c.type;
        if (c.glassLayer >= 0) model.steel[c.glassLayer].typeNo = 5;
        EXPECT_EQ(Calc_Ermuedungsnachweis(2, &fat), 1);
        EXPECT_DOUBLE_EQ(fat.as1, -1.0);
        EXPECT_DOUBLE_EQ(fat.as2, -1.0);
        EXPECT_DOUBLE_EQ(fat.maxStress1, 0.0);
    }
    EXPECT_EQ(Calc_Ermuedungsnachweis(2, nullptr), 1);
}

TEST_F(FatigueDriverTest, PlateDesignAndFactorsRestored)
{
    set_rows({10.0, 40.0});
    ASSERT_EQ(run(1, 2), 0);
    EXPECT_NEAR(point->results.fcdfat, 14.96, 1e-9);
    EXPECT_GE(slots[0], 8.39);
    EXPECT_LE(slots[0], 8.49);
    EXPECT_DOUBLE_EQ(slots[1], 5.0);
    const DesignPointResults& r = point->results;
    EXPECT_NEAR(r.fatigueFirstMaxStress.v[0] - r.fatigueFirstMinStress.v[0], 250100.0, 500.0);
    EXPECT_LE(r.fatigueMaxStress.v[0] - r.fatigueMinStress.v[0], 152174.0);
    EXPECT_NEAR(r.fatigueConcreteRatio.v[0], 0.87, 0.01);
    EXPECT_GT(r.fatigueConcreteMax.v[0], r.fatigueConcreteMin.v[0]);
    EXPECT_GT(r.fatigueFirstConcreteMax.v[0], 0.0);
    // The partial factors and alpha_cc are back.
    EXPECT_DOUBLE_EQ(point->material.gammaC, 1.5);
    EXPECT_DOUBLE_EQ(point->material.gammaS, 1.15);
    EXPECT_DOUBLE_EQ(point->material.concrete[0].alphaCC, 1.0);
}

TEST_F(FatigueDriverTest, AllStatesEqualLeaveReinforcement)
{
    set_rows({25.0, 25.0});
    point->gammaCFat = 1.3;
    ASSERT_EQ(run(1, 2), 0);
    EXPECT_DOUBLE_EQ(slots[0], 5.0);
    EXPECT_DOUBLE_EQ(slots[1], 5.0);
    EXPECT_DOUBLE_EQ(point->results.fatigueMaxStress.v[0], 0.0);
    EXPECT_DOUBLE_EQ(point->results.fatigueFirstMaxStress.v[0], 0.0);
    EXPECT_DOUBLE_EQ(point->results.fatigueConcreteRatio.v[0], 0.0);
    EXPECT_DOUBLE_EQ(point->material.gammaC, 1.5);
}

TEST_F(FatigueDriverTest, MembraneTwoDirections)
{
    // Two rows per combination: direction 1 with 10/40, direction 2 with 0/0.
    point->calcMode = 6;
    set_rows({10.0, 0.0, 40.0, 0.0});
    ASSERT_EQ(run(2, 4), 0);
    EXPECT_GE(slots[0], 8.39);
    EXPECT_LE(slots[0], 8.49);
    EXPECT_DOUBLE_EQ(slots[1], 5.0);
    EXPECT_DOUBLE_EQ(slots[2], 5.0);
    EXPECT_DOUBLE_EQ(slots[3], 5.0);
    EXPECT_DOUBLE_EQ(point->results.fatigueMaxStress.v[2], 0.0);
    EXPECT_GT(point->results.fatigueConcreteRatio.v[0], 0.5);
    EXPECT_DOUBLE_EQ(point->results.fatigueConcreteRatio.v[1], 0.0);
}

TEST_F(FatigueDriverTest, TooFewRowsOrNoList)
{
    struct Case {
        const char* what;
        int enable;
        int rows;
        int mode;
        int rpc;
    } cases[] = {{"single row", 1, 1, 0, 1}, {"no list", 0, 2, 0, 1}, {"own empty list", 2, 2, 0, 1},
                 {"plate below 2 x rpc", 1, 3, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        slots[0] = slots[1] = 5.0;
        point->fatigueEnable = c.enable;
        point->calcMode = c.mode;
        set_rows({10.0, 40.0, 20.0});
        point->designLoads.outCount = c.rows;
        EXPECT_EQ(run(c.rpc, 2), 0);
        EXPECT_DOUBLE_EQ(slots[0], -3.0);
        EXPECT_DOUBLE_EQ(point->material.gammaS, 1.15);
    }
}

TEST_F(FatigueDriverTest, GlassFibreFailsTheDesign)
{
    set_rows({10.0, 40.0});
    point->material.steel[0].typeNo = 5;
    EXPECT_EQ(run(1, 2), 1);
    EXPECT_DOUBLE_EQ(slots[0], -1.0);
}

}  // namespace
