// Tests of the crack check of one load case: a plate strip checked by hand
// (cracked section, limit stress of the direct method), the growth rule, the
// section preparation and the error codes.
#include "rcchecks/crackcheck.h"

#include <cmath>

#include "rcchecks/tests/cracktest.h"

namespace {

// Depth of the compression zone (mm) from the face strains of a record.
double zone_depth(const CrackCheckRecord& r, double hmm)
{
    return hmm * -r.strainTopEdge / (r.strainBottomEdge - r.strainTopEdge);
}

TEST_F(CrackTest, PlateStripCrackedSectionByHand)
{
    // Elastic cracked section, n = 200000 / 28309: 50 x² + n 3.93 (2 x - 30)
    // = 0 gives x = 3.564 cm; I_cr = 14324 cm⁴; sigma_s = n M (d - x) / I_cr
    // = 236.4 MN/m². A crack width of 1 mm needs nothing more.
    plate(22.36, 3.93, 3.93, 4, 12.0, 1.0);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_NEAR(zone_depth(rec, 300.0), 35.64, 0.2);
    EXPECT_NEAR(rec.steelStressBottom, 236.4, 0.005 * 236.4);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);
    EXPECT_NEAR(rec.loadFct, 2.90, 1e-12);
    // The top bar lies 1.4 cm below the neutral axis: a small tension.
    EXPECT_GT(rec.steelStressTop, 0.0);
    EXPECT_LT(rec.steelStressTop, 20.0);
    // Slab: tension height (30 - 15) / 2 = 7.5 cm below 2.5 d = 12.5 cm.
    EXPECT_NEAR(rec.tensionAreaBottom, 750.0, 1e-9);
}

TEST_F(CrackTest, PlateStripReinforcedUntilTheWidthHolds)
{
    // With rho = f_ct,eff / sigma_s and delta sigma = 0.6 sigma_s governing,
    // w = 0.6 sigma_s² phi / (3.6 f_ct,eff E_s): sigma_s,lim = 208.4 for w
    // 0.15 and phi 12, reached at A_s1 = 4.48 cm²; the growth steps end at
    // most one step of 1 + 0.1 / A_s above.
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GE(rec.steelBottom, 4.48);
    EXPECT_LE(rec.steelBottom, 4.59);
    EXPECT_LT(Crack_State().passes, 10);
    EXPECT_GE(rec.barBottom, 12.0);
    EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);
    EXPECT_LE(rec.steelStressBottom, 208.9);
    EXPECT_LE(rec.crackWidthCalcBottom, 0.15 + 1e-9);
    // w_cal = s_r delta sigma / E_s with s_r = phi sigma_s / (3.6 f_ct,eff).
    double s = rec.steelStressBottom;
    EXPECT_NEAR(rec.crackSpacingBottom, 12.0 * s / (3.6 * 2.9), 1e-6);
    EXPECT_NEAR(rec.strainDiffBottom, 0.6 * s / 200.0, 1e-9);
    EXPECT_NEAR(rec.crackWidthCalcBottom, rec.crackSpacingBottom * 0.6 * s / 200000.0, 1e-12);
}

TEST_F(CrackTest, PlateStripBehavesAsRectangle)
{
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    CrackCheckRecord strip = rec;
    rec.sectionType = 0;
    CrackCheckRecord rect = rec;
    ASSERT_EQ(Calc_Rissnachweis(1, &strip), 0);
    ASSERT_EQ(Calc_Rissnachweis(1, &rect), 0);
    EXPECT_DOUBLE_EQ(strip.steelBottom, rect.steelBottom);
    EXPECT_DOUBLE_EQ(strip.barBottom, rect.barBottom);
    EXPECT_DOUBLE_EQ(strip.steelStressBottom, rect.steelStressBottom);
    EXPECT_DOUBLE_EQ(strip.crackWidthCalcBottom, rect.crackWidthCalcBottom);
    EXPECT_EQ(strip.sectionType, 5);
}

TEST_F(CrackTest, SlabTensionHeightFromTheTensionedFace)
{
    // Uncracked: sigma(z) = 10 N / A + (z - 15) 1000 M / I with A 3000,
    // I 225000. N 50, M 22.36: zero line at 15 - 1.677 = 13.32 cm, tension
    // zone 16.68 cm below it, half of it 8.34 cm: A_ct = 834 cm².
    const double depth = 15.0 + (10.0 * 50.0 / 3000.0) * 225000.0 / (1000.0 * 22.36);
    plate(22.36, 3.93, 3.93, 4, 12.0, 1.0);
    rec.normalForce = 50.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_NEAR(rec.tensionAreaBottom, 100.0 * depth / 2.0, 1e-6);
    // The mirrored load puts the same tension zone at the top face.
    plate(-22.36, 3.93, 3.93, 4, 12.0, 1.0);
    rec.normalForce = 50.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_NEAR(rec.tensionAreaTop, 100.0 * depth / 2.0, 1e-6);
    EXPECT_GT(rec.steelStressTop, 200.0);
    // EC 2 without the annex takes a third of the height.
    ec2(false);
    plate(22.36, 3.93, 3.93, 4, 12.0, 1.0);
    rec.normalForce = 50.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_NEAR(rec.tensionAreaBottom, 100.0 * depth / 3.0, 1e-6);
}

TEST_F(CrackTest, Ec2LimitDiameterOfAThinPlate)
{
    // EN 1992-1-1 without the annex, method 1, w_k 0.3, bar 12 mm, M 50 on
    // the strip (h 30, d_1 = d_2 = 5): the bottom face reaches 1000 M 15 /
    // 225000 = 3.33 > f_ct,eff 2.9 before cracking, so the load cracks it.
    // Eq. 7.6N with h_cr 15 (pure bending), k_c 0.4: phi = phi*(sigma_s) 0.4
    // 15 / (2 5) = 0.6 phi*. 0.6 phi* >= 12 needs phi* >= 20 (table row 30:
    // 16 + (240 - sigma) 9 / 40), sigma_s <= 240 - 4 40 / 9 = 222.2, which
    // the cracked section (n = 200000 / 28309, A_s2 3.93 at 5 cm: b x² / 2
    // = n A_s1 (d - x) - n A_s2 (x - d_2), sigma_s = n M (d - x) / I_cr)
    // reaches at A_s1 = 9.675 cm² (x = 5.19 cm); from 3.93 (sigma_s 528.6)
    // the growth steps end at most one step of sqrt(12 / phi) above it.
    ec2(false);
    plate(50.0, 3.93, 3.93, 1, 12.0, 0.3);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GE(rec.steelBottom, 9.675);
    EXPECT_LE(rec.steelBottom, 9.675 * 1.1);
    EXPECT_LE(rec.steelStressBottom, 222.23);
    double s = rec.steelStressBottom;
    EXPECT_NEAR(rec.barBottom, 0.6 * (16.0 + (240.0 - s) * 9.0 / 40.0), 1e-9);
    EXPECT_GE(rec.barBottom, 12.0);
    EXPECT_NEAR(rec.tensionAreaBottom, 1250.0, 1e-9);
    // The top bars lie in the compression zone (x 5.19 > 5 cm): no limit.
    EXPECT_LT(rec.steelStressTop, 0.001);
    EXPECT_DOUBLE_EQ(rec.barTop, 0.0);
    EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);
}

TEST_F(CrackTest, Ec2SectionThatDoesNotCrackNeedsNothingForTheLoad)
{
    // EN 1992-1-1 without the annex, method 1, w_k 0.2, bars 12 mm, the hoop
    // of a wall under a meridian force: N -15.15 kN/m, M -1.16 kNm/m on h 30.
    // Before cracking the top face carries 10 N / A - 1000 M 15 / I = -0.0505
    // + 0.0775 = 0.027 MN/m², far below f_ct,eff = 2.9: the load does not
    // crack the section, and no reinforcement beyond the given is needed
    // (7.3.1, 7.3.3). Eq. 7.6N would have limited the top bars to 40 x 0.405
    // x 5.2 / 10 = 8.4 mm whatever the steel, raising it to the gross area
    // (-2.0). The same holds for M 22.36 in pure bending (1.49 < 2.9).
    ec2(false);
    const double top = 10.0 * -15.148 / 3000.0 - 1000.0 * -1.162 * 15.0 / 225000.0;
    EXPECT_NEAR(top, 0.0270, 0.0005);
    plate(-1.162, 3.93, 3.93, 1, 12.0, 0.2);
    rec.normalForce = -15.148;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);
    EXPECT_TRUE(rec.barTop == 0.0 || rec.barTop == 60.0) << rec.barTop;
    plate(22.36, 3.93, 3.93, 1, 12.0, 0.3);
    rec.normalForce = 0.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    EXPECT_GT(rec.steelStressBottom, 200.0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 60.0);
    // A face just above f_ct,eff is limited again: k_z,t0 0.5 gives f_ct,eff
    // 1.45 < 1.49, and phi = 0.5 0.6 phi*(236.4) = 5.04 mm < 12 asks for steel.
    plate(22.36, 3.93, 3.93, 1, 12.0, 0.3);
    rec.normalForce = 0.0;
    rec.ageFactorLoad = 0.5;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GT(rec.steelBottom, 3.93);
}

TEST_F(CrackTest, Ec2LimitDiameterWithoutCrackingUnderTheRestraint)
{
    // EN 1992-1-1 without the annex, method 1, h 30, N -2000 kN/m: the mean
    // stress sigma_c = -2.0 / 0.3 = -6.667 MN/m² gives k_c = 0.4 (1 - 6.667
    // / (1.5 2.9)) = -0.213 after eq. 7.2 (k_1 = 1.5 h / h*, h* = h): the
    // section cannot crack under the restraint that eq. 7.6N scales to, so
    // the modification sets no limit. A moment that cracks the bottom face
    // (sigma = -6.667 + 1000 M 15 / 225000 > 0 for M > 100) with steel in
    // tension: the bottom bars are limited only by the largest diameter, and
    // the check passes with the given steel (it used to be raised until it
    // failed with -2.0).
    ec2(false);
    double kc = 0.4 * (1.0 - (2000.0 / 300.0) / (1.5 * 2.9));
    EXPECT_NEAR(kc, -0.2130, 1e-4);
    EXPECT_NEAR(Crack_Kc(30.0, -2000.0 / 300.0, 2.9, 0), kc, 1e-12);
    for (double M : {150.0, 250.0}) {
        SCOPED_TRACE(M);
        plate(M, 3.93, 3.93, 1, 12.0, 0.3);
        rec.normalForce = -2000.0;
        ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
        EXPECT_GT(rec.steelStressBottom, 0.001);
        EXPECT_DOUBLE_EQ(rec.barBottom, 60.0);
        EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
        EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);
    }
}

TEST_F(CrackTest, GrowthRule)
{
    const double step = 0.1, area = 3000.0;
    // Empty layer: the step.
    EXPECT_DOUBLE_EQ(Crack_Growth(0.0, 4.0, 1, step, area), step);
    // r = 1.5: 1.1 in the first pass, then sqrt(1.5) = 1.2247.
    EXPECT_DOUBLE_EQ(Crack_Growth(10.0, 1.5, 1, step, area), 11.0);
    EXPECT_NEAR(Crack_Growth(10.0, 1.5, 2, step, area), 10.0 * std::sqrt(1.5), 1e-12);
    // ... unless 1 + step / A_s is larger.
    EXPECT_NEAR(Crack_Growth(0.2, 1.5, 2, step, area), 0.3, 1e-12);
    // Below 1.21 in the first pass: the root; above 2.25 later: 1.5.
    EXPECT_NEAR(Crack_Growth(10.0, 1.2, 1, step, area), 10.0 * std::sqrt(1.2), 1e-12);
    EXPECT_DOUBLE_EQ(Crack_Growth(10.0, 4.0, 2, step, area), 15.0);
    // 1.5 only above 0.001 of the gross area, else the root.
    EXPECT_DOUBLE_EQ(Crack_Growth(2.0, 4.0, 2, step, area), 4.0);
    // At least 1.001.
    EXPECT_DOUBLE_EQ(Crack_Growth(1000.0, 1.000001, 2, step, 1e7), 1001.0);
}

TEST_F(CrackTest, NoLoadOnlyTheMinimum)
{
    plate(0.0, 3.93, 3.93, 4, 12.0, 0.15);
    rec.normalForce = 0.0005;
    rec.restraintKind = 0;
    rec.steelStressBottom = rec.tensionAreaBottom = rec.strainTopEdge = 9.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.steelStressBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.tensionAreaBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.strainTopEdge, 0.0);
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, 0.0);
}

TEST_F(CrackTest, GlassFibreWithTheNormMethodFails)
{
    model.steel[0].typeNo = 5;
    plate(22.36, 3.93, 3.93, 1, 12.0, 0.15);
    rec.spacingBottom = rec.crackWidthCalcBottom = 7.0;
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 1);
    EXPECT_DOUBLE_EQ(rec.steelBottom, -1.0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.spacingBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.crackWidthCalcBottom, 0.0);
    // The direct method runs for these bars.
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GT(rec.barBottom, 0.0);
}

TEST_F(CrackTest, TFlangeCutToThreeAxisDistances)
{
    plate(50.0, 5.0, 2.0, 4, 12.0, 1.0);
    rec.sectionType = 1;
    rec.slabFlag = 0;
    rec.width = 30.0;
    rec.height = 60.0;
    rec.flangeWidth = 200.0;
    rec.flangeThickness = 15.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.flangeWidth, 45.0);
    EXPECT_DOUBLE_EQ(rec.width, 30.0);
    // Web tension area: min(h - t_f, 2.5 d_1, h_d) b = 12.5 · 30.
    EXPECT_NEAR(rec.tensionAreaBottom, 375.0, 1e-9);
    // A web wider than the flange plus 3 d_1 is cut instead.
    rec.width = 100.0;
    rec.flangeWidth = 40.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.width, 55.0);
    EXPECT_DOUBLE_EQ(rec.flangeWidth, 40.0);
}

TEST_F(CrackTest, PureCompressionAddsNothing)
{
    plate(0.0, 3.93, 3.93, 4, 12.0, 0.15);
    rec.normalForce = -1000.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);
    EXPECT_LT(rec.steelStressBottom, 0.001);
    EXPECT_LT(rec.steelStressTop, 0.001);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
    EXPECT_LT(rec.strainTopEdge, 0.0);
    EXPECT_LT(rec.strainBottomEdge, 0.0);
}

TEST_F(CrackTest, EmptyBottomLayerGetsTheStepFirst)
{
    // Method 0 with an allowed strain of 25 per mille: the 0.1 cm² placed in
    // the tensioned bottom layer carries 0.5 kNm, nothing more is added.
    plate(0.5, 0.0, 0.0, 0, 25.0, 0.0);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 0.1);
    EXPECT_DOUBLE_EQ(rec.steelTop, 0.0);
    EXPECT_GT(rec.steelStressBottom, 0.0);
    // Method 0's limit is the steel strain sigma_s / E_s in per mille.
    EXPECT_NEAR(rec.barBottom, 1000.0 * rec.steelStressBottom / 200000.0, 1e-12);
}

TEST_F(CrackTest, SteelStrainLimitRaisesTheLayer)
{
    // sigma_s 236.4 gives 1.18 per mille; allowed 1.0: the layer grows
    // until the strain is at most the allowed one.
    plate(22.36, 3.93, 3.93, 0, 1.0, 0.0);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GT(rec.steelBottom, 3.93 * 1.1);
    EXPECT_LE(rec.barBottom, 1.0 * 1.0000002);
    EXPECT_NEAR(rec.barBottom, rec.steelStressBottom / 200.0, 1e-12);
}

TEST_F(CrackTest, EqualLayersCarryTheLarger)
{
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    rec.equalLayers = 1;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GT(rec.steelBottom, 4.0);
    EXPECT_DOUBLE_EQ(rec.steelTop, rec.steelBottom);
}

TEST_F(CrackTest, GrossAreaReached)
{
    plate(22.36, 2000.0, 1000.0, 4, 12.0, 0.15);
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 1);
    EXPECT_DOUBLE_EQ(rec.steelBottom, -2.0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
}

TEST_F(CrackTest, UnreachableLimitEndsWithMinusTwo)
{
    // A step of 1e-9 cm² with an unreachable strain limit never satisfies
    // the layer: the growth ends at the gross area (or the pass limit).
    Crack_State().step = 1e-9;
    plate(22.36, 3.93, 3.93, 0, 0.001, 0.0);
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 1);
    EXPECT_DOUBLE_EQ(rec.steelBottom, -2.0);
    EXPECT_LE(Crack_State().passes, 1000);
}

TEST_F(CrackTest, OldDinWithoutEnvironmentRowIsOutsideTheTables)
{
    model.code = 0;
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    rec.exposureRow = -1;
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 1);
    EXPECT_DOUBLE_EQ(rec.steelBottom, -6.0);
    // With row 0 (Table 10 row 1) the same section is checked, method 4
    // taken as method 1: sigma_s 236.4 lies between 240 (28) and 200 (36).
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    rec.exposureRow = 0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    double s = rec.steelStressBottom;
    EXPECT_NEAR(rec.barBottom, 28.0 + (s - 240.0) / -40.0 * 8.0, 1e-9);
    EXPECT_GT(rec.spacingBottom, 0.0);
}

TEST_F(CrackTest, SchiesslAndNoakowskiRaiseUntilTheWidthHolds)
{
    // In both methods the limiting diameter reaches the bar diameter exactly
    // when the calculated width reaches the allowed one, so a raised layer
    // ends with w_cal <= w; the given 3.93 cm² do not suffice for 0.1 mm.
    for (int method : {2, 3}) {
        SCOPED_TRACE(method);
        plate(22.36, 3.93, 3.93, method, 12.0, 0.1);
        ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
        EXPECT_GT(rec.steelBottom, 3.93);
        EXPECT_GE(rec.barBottom * 1.0000002, 12.0);
        EXPECT_LE(rec.crackWidthCalcBottom, 0.1 * 1.000001);
        EXPECT_GT(rec.crackWidthCalcBottom, 0.08);
        EXPECT_GT(rec.stressUsedBottom, 0.0);
        EXPECT_LE(rec.stressUsedBottom, rec.steelStressBottom);

        // A wide allowed width keeps the given reinforcement.
        Init_Riss_Data(&rec);
        plate(22.36, 3.93, 3.93, method, 12.0, 1.0);
        ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
        EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
        EXPECT_GT(rec.barBottom, 12.0);
        EXPECT_LT(rec.crackWidthCalcBottom, 1.0);
        Init_Riss_Data(&rec);
    }

    // Method 2 at 0.15 mm by hand (C30/37: beta_W 37, f_ct 2.665): slab
    // tension height 15 / 3 = 5 cm, A_ct 500; sigma_sr = 0.2 2.665 / (3.93
    // / 3000) = 406.9 > sigma_s, rho_eff = 0.533 / sigma_s 6, x 0.5, E' =
    // 200000 / (0.85 sigma_s); phi_lim = 4 rho_eff (0.15 E' - 50) / 0.4 =
    // 13.43 > 12: nothing added.
    plate(22.36, 3.93, 3.93, 2, 12.0, 0.15);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    double s = rec.steelStressBottom;
    double fct = 0.24 * std::pow(37.0, 2.0 / 3.0);
    double rhoEff = 0.2 * fct / s * 6.0, ePrime = 200000.0 / (0.85 * s);
    EXPECT_NEAR(rec.loadFct, fct, 1e-12);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 3.93);
    EXPECT_DOUBLE_EQ(rec.tensionAreaBottom, 500.0);
    EXPECT_NEAR(rec.barBottom, 4.0 * rhoEff * (0.15 * ePrime - 50.0) / 0.4, 1e-9);
    EXPECT_NEAR(rec.barBottom, 13.43, 0.02);
    EXPECT_NEAR(rec.crackWidthCalcBottom, (0.5 * 12.0 * 0.2 / rhoEff + 50.0) / ePrime, 1e-12);
}

TEST_F(CrackTest, NoakowskiTopLayerUnderPureBendingAsTheBottom)
{
    // Pure bending (N 0) of the symmetric plate strip with method 3: the top
    // layer under -M sees what the bottom layer sees under +M. e/h is
    // unbounded, c 0.22, h_eq 30: f_ct = 9.8 / 13 42^(2/3) 0.46 0.79 =
    // 3.310; sigma_sr = 0.22 3.310 / (3.93 / 3000) = 556 > sigma_s: k 1,
    // q = 0.44 sigma_s, E'' = 200000 / 4.65; phi_lim = (0.3 E'' / q)^1.12
    // sigma_s^-0.88 42^(2/3). The other bar lies just inside the tension
    // zone (e/h 0): its f_ct = 0.6 42^(2/3) 0.46 0.79 = 2.635 is the
    // smaller value reported.
    const double beta = std::pow(42.0, 2.0 / 3.0);
    const double fct = 9.8 / 13.0 * beta * 0.46 * 0.79;
    const double fct0 = 0.6 * beta * 0.46 * 0.79;
    const double e2 = 200000.0 / 4.65;
    plate(22.36, 3.93, 3.93, 3, 12.0, 0.3);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    const CrackCheckRecord bottom = rec;
    double s = bottom.steelStressBottom;
    EXPECT_NEAR(bottom.loadFct, fct0, 1e-9);
    EXPECT_NEAR(bottom.barBottom, std::pow(0.3 * e2 / (0.44 * s), 1.12) * std::pow(s, -0.88) * beta, 1e-9);

    plate(-22.36, 3.93, 3.93, 3, 12.0, 0.3);
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    s = rec.steelStressTop;
    EXPECT_NEAR(s, bottom.steelStressBottom, 1e-6 * s);
    EXPECT_NEAR(rec.loadFct, fct0, 1e-9);
    EXPECT_NEAR(rec.stressUsedTop, s, 1e-9);
    EXPECT_NEAR(rec.barTop, std::pow(0.3 * e2 / (0.44 * s), 1.12) * std::pow(s, -0.88) * beta, 1e-9);
    EXPECT_NEAR(rec.crackWidthCalcTop, 0.44 * s / e2 * std::pow(std::pow(s, 0.88) * 12.0 / beta, 1.0 / 1.12),
                1e-12);
    EXPECT_DOUBLE_EQ(rec.steelTop, 3.93);

    // Only the top layer examined (no bottom bar): its own f_ct is reported.
    plate(-22.36, 3.93, 3.93, 3, 12.0, 0.3);
    rec.barBottom = 0.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
    EXPECT_NEAR(rec.loadFct, fct, 1e-9);
}

TEST_F(CrackTest, WholeSectionInTensionByHand)
{
    // N 1000 kN on 2 x 25 cm² without concrete tension: sigma_s = 200 in
    // both layers. Whole section in tension: A_ct = min(2.5 7, 30 / 2) 100
    // = 1500. DIN 1045-1: rho = 25 / 1500 = 0.01667 (above 2.9 / 200);
    // delta sigma = 200 - 0.4 2.9 (60 + 200000 / 28309) = 122.20 (above
    // 120); phi_lim = 3.6 200000 0.3 rho / 122.20 = 29.46; s_r = 12 / (3.6
    // rho) = 200 mm; w = 200 122.20 / 200000 = 0.1222 mm.
    plate(0.0, 25.0, 25.0, 4, 12.0, 0.3);
    rec.normalForce = 1000.0;
    rec.axisBottom = rec.axisTop = 7.0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    const double ds = 200.0 - 0.4 * 2.9 * (60.0 + 200000.0 / 28309.0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(i == 0 ? rec.steelStressBottom : rec.steelStressTop, 200.0, 1e-6);
        EXPECT_NEAR(i == 0 ? rec.tensionAreaBottom : rec.tensionAreaTop, 1500.0, 1e-9);
        EXPECT_NEAR(i == 0 ? rec.barBottom : rec.barTop, 3600.0 / ds, 1e-6);
        EXPECT_NEAR(i == 0 ? rec.crackSpacingBottom : rec.crackSpacingTop, 200.0, 1e-9);
        EXPECT_NEAR(i == 0 ? rec.crackWidthCalcBottom : rec.crackWidthCalcTop, 200.0 * ds / 200000.0, 1e-9);
    }
    EXPECT_NEAR(ds, 122.20, 0.005);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 25.0);
    EXPECT_DOUBLE_EQ(rec.steelTop, 25.0);
}

TEST_F(CrackTest, NullAndUnusableInput)
{
    EXPECT_EQ(Calc_Rissnachweis(1, nullptr), 1);
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    rec.material = nullptr;
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 1);
    EXPECT_DOUBLE_EQ(rec.steelBottom, -1.0);
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    rec.sectionType = 4;
    EXPECT_EQ(Calc_Rissnachweis(1, &rec), 1);
    EXPECT_DOUBLE_EQ(rec.steelBottom, -1.0);
}

TEST_F(CrackTest, RingSections)
{
    // Solid circle r 50 cm, bars on one circle 5 cm inside.
    plate(150.0, 30.0, 0.0, 4, 16.0, 0.2);
    rec.sectionType = 3;
    rec.height = 50.0;
    rec.width = 0.0;
    rec.flangeThickness = 0.0;
    rec.slabFlag = 0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_GT(rec.steelStressBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.barTop, 0.0);
    EXPECT_DOUBLE_EQ(rec.steelTop, 0.0);
    // xi = 0.9, a = 0.25: A_ct = (2 - a) a A = 0.4375 pi 2500.
    EXPECT_NEAR(rec.tensionAreaBottom, 0.4375 * M_PI * 2500.0, 1e-6);
    EXPECT_GE(rec.steelBottom, 30.0);
    EXPECT_TRUE(std::isfinite(rec.steelBottom));

    // A ring whose inner reinforcement rounds to no bar of 32 keeps one.
    plate(150.0, 30.0, 0.2, 4, 16.0, 0.2);
    rec.sectionType = 3;
    rec.height = 50.0;
    rec.flangeThickness = 30.0;
    rec.slabFlag = 0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_TRUE(std::isfinite(rec.steelBottom));
    EXPECT_GT(rec.steelStressBottom, 0.0);
    EXPECT_DOUBLE_EQ(Crack_State().barDepths[0], 0.5 * 1.0002008339103527);
}

TEST_F(CrackTest, RingInPureTension)
{
    // Whole circle in tension without concrete tension: every bar carries
    // N / A_s = 500 / 30 cm² = 166.7 MN/m²; A_ct as in bending (cap 1.0).
    plate(0.0, 30.0, 0.0, 4, 16.0, 1.0);
    rec.normalForce = 500.0;
    rec.sectionType = 3;
    rec.height = 50.0;
    rec.width = 0.0;
    rec.flangeThickness = 0.0;
    rec.slabFlag = 0;
    ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
    EXPECT_NEAR(rec.steelStressBottom, 500.0 / 30.0 * 10.0, 0.01);
    EXPECT_NEAR(rec.strainTopEdge, rec.strainBottomEdge, 1e-6);
    EXPECT_NEAR(rec.tensionAreaBottom, 0.4375 * M_PI * 2500.0, 1e-6);
    EXPECT_DOUBLE_EQ(rec.steelBottom, 30.0);
}

TEST_F(CrackTest, MinimumRecordFromTheSection)
{
    plate(22.36, 3.93, 3.93, 4, 12.0, 0.15);
    rec.sectionType = 1;
    rec.width = 30.0;
    rec.height = 60.0;
    rec.flangeWidth = 200.0;
    rec.flangeThickness = 15.0;
    rec.axisTop = 4.0;
    rec.restraintForce = 12.0;
    CrackWork w{};
    w.area = 2550.0;
    w.inertia = 7.0e5;
    w.centroid = 20.0;
    w.axis[0] = 5.0;
    w.axis[1] = 4.0;
    w.savedBar[0] = 12.0;
    w.cover[1] = 3.0;
    CrackWidthRecord m;
    Fill_Rissbreite_Data(&rec, &w, 30.0, 200.0, &m);
    EXPECT_EQ(m.sectionType, 1);
    EXPECT_EQ(m.layerCount, 2);
    EXPECT_DOUBLE_EQ(m.axis[0], 4.0);
    EXPECT_DOUBLE_EQ(m.axis[1], 5.0);
    EXPECT_DOUBLE_EQ(m.axisAgain[0], 4.0);
    EXPECT_DOUBLE_EQ(m.widthEff, 30.0);
    EXPECT_DOUBLE_EQ(m.heightEff, 60.0);
    EXPECT_DOUBLE_EQ(m.halfHeight, 30.0);
    EXPECT_DOUBLE_EQ(m.area, 2550.0);
    EXPECT_DOUBLE_EQ(m.restraintForce, 12.0);
    EXPECT_DOUBLE_EQ(m.barDiameters[0], 12.0);
    EXPECT_DOUBLE_EQ(m.covers[1], 3.0);
    EXPECT_DOUBLE_EQ(m.ownK, 0.0);
    EXPECT_EQ(m.results.steel[1], &rec.minSteelTop);
    EXPECT_EQ(m.results.steelStress[0], &rec.minSteelStressBottom);
    EXPECT_EQ(m.material, &model);

    // Ring: the square of equal area and d_1 for both layers.
    rec.sectionType = 3;
    w.ring = 1;
    w.heightEq = std::sqrt(M_PI) * 50.0;
    Fill_Rissbreite_Data(&rec, &w, 0.0, 0.0, &m);
    EXPECT_EQ(m.sectionType, 0);
    EXPECT_DOUBLE_EQ(m.axis[0], 5.0);
    EXPECT_DOUBLE_EQ(m.axis[1], 5.0);
    EXPECT_NEAR(m.area, M_PI * 2500.0, 1e-9);
    EXPECT_NEAR(m.inertia, M_PI * 2500.0 * M_PI * 2500.0 / 12.0, 1e-6);
    EXPECT_NEAR(m.centroid, w.heightEq / 2.0, 1e-12);
}

}  // namespace

