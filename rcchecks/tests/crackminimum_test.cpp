// Tests of the minimum reinforcement against restraint cracking, reached
// through the crack check of a plate strip without load: the norm methods of
// EC 2 (with and without the German annex), DIN 1045-1 (both editions) and
// DIN 1045 of 1988, the methods after Schießl and Noakowski, the factor k,
// the exits and the error codes. Every expected value is worked by hand
// (b = 100 cm, A = 100 h, I = 100 h³ / 12, z_s = h / 2, E_s 200000, f_yk 500).
#include <cmath>

#include "nad/nadnorm.h"
#include "rcchecks/tests/cracktest.h"

namespace {

enum Norm { DIN, EC2_PLAIN, EC2_ANNEX, OLD_DIN };

class CrackMinimumTest : public CrackTest {
protected:
    // Plate strip of height h without load, axis distances d, restraint of
    // the kind (0 bending, 1 tension) with the force (kN/m), the method, bar
    // diameter and crack width of both layers; k_z,t 1.
    void restraint(Norm norm, double h, double d, int kind, double force, int method, double phi, double w)
    {
        if (norm == EC2_PLAIN || norm == EC2_ANNEX) ec2(norm == EC2_ANNEX);
        if (norm == OLD_DIN) model.code = 0;
        plate(0.0, 0.0, 0.0, method, phi, w);
        rec.height = h;
        rec.axisBottom = rec.axisTop = d;
        rec.restraintKind = kind;
        rec.restraintForce = force;
        rec.ageFactorRestraint = 1.0;
    }
    // A fresh fixture for the next case of a table.
    void fresh()
    {
        TearDown();
        SetUp();
    }
    void run()
    {
        ASSERT_EQ(Calc_Rissnachweis(1, &rec), 0);
        EXPECT_DOUBLE_EQ(rec.steelBottom, 0.0);
    }
};

// sigma_s that the annex allows for phi* 12 at w 0.3:
// sqrt(200000 0.174 30 / 12) = 294.958.
const double kSigma12 = std::sqrt(200000.0 * 17.4 * 0.3 / 12.0);
// DIN 1045-1 for phi 12 at f_ct,eff 2.9: phi* = 12 3.0 / 2.9 = 12.414,
// sigma_s = sqrt(3.48e6 0.3 / 12.414) = 290.0 (the relation of its table of
// limit diameters).
const double kSigmaDin = std::sqrt(3.48e6 * 0.3 / (12.0 * 3.0 / 2.9));

TEST_F(CrackMinimumTest, NormMethodsByHand)
{
    struct Case {
        const char* what;
        Norm norm;
        int edition;                // DIN 1045-1: 0 the 2008 edition
        double h, d;
        int kind;
        double force;
        double w;
        double fct, k, kc, act, heff, as;
    } cases[] = {
        // Bending, sigma_N 0: sigma_c 0, h_t 15, A_ct 1500, k_c 0.4;
        // DIN: k_z,t 1, so f_ct,eff = max(2.9, 3.0) = 3.0, phi* = 12,
        // sigma_s 294.96, k 0.8; h_ef = 0.25 (30 / 5) 5 = 7.5.
        {"DIN bending", DIN, 1, 30, 5, 0, 0.0, 0.3, 3.0, 0.8, 0.4, 1500, 750, 0.4 * 0.8 * 3.0 / kSigma12 * 1500},
        // EC 2 (7.6N): the table is read at phi* = 12 (2.9 / 2.9) 2 (h - d) /
        // (k_c h_cr) = 12 x 10 / (0.4 x 15) = 20: row 30 between 16 (240)
        // and 25 (200): sigma_s = 240 - 40 x 4 / 9 = 222.22;
        // A_c,eff = 100 min(2.5 5, 15 / 3) = 500.
        {"EC2 bending", EC2_PLAIN, 1, 30, 5, 0, 0.0, 0.3, 2.9, 1.0, 0.4, 1500, 500, 0.4 * 2.9 * 1500 / (240.0 - 160.0 / 9.0)},
        // The annex: f_ct,eff 3.0 as DIN, k 0.8, phi* = 12 2.9 / 3.0 = 11.6,
        // sigma_s = sqrt(200000 17.4 0.3 / 11.6) = 300.
        {"annex bending", EC2_ANNEX, 1, 30, 5, 0, 0.0, 0.3, 3.0, 0.8, 0.4, 1500, 500, 0.4 * 0.8 * 3.0 / 300.0 * 1500},
        // w 0.25 between the rows 30 (222.22 at phi* 20) and 20 (16 at 200,
        // 25 at 160: 182.22): 202.22.
        {"EC2 between rows", EC2_PLAIN, 1, 30, 5, 0, 0.0, 0.25, 2.9, 1.0, 0.4, 1500, 500,
         0.4 * 2.9 * 1500 / (220.0 - 160.0 / 9.0)},
        // Tension, h 60, sigma_N = 10 1740 / 6000 = 2.9: A_ct = 100 60 / 2,
        // k_c 1; annex: k = (1 - 30 0.007) 0.8 = 0.632, h_ef = (2.5 + 0.05
        // (24 - 10)) 5 = 16, A = min(18.64, max(0.632 2.9 3000 / 500,
        // 2.9 1600 / 294.96)) = 15.731.
        {"annex tension", EC2_ANNEX, 1, 60, 5, 1, 1740, 0.3, 2.9, 0.632, 1.0, 3000, 1600, 2.9 * 1600 / kSigma12},
        // DIN 1045-1, k = 0.8 - 30 0.006 = 0.62: the 2001 edition keeps
        // rho A_ct, the 2008 edition caps it as the annex does.
        {"DIN tension 2001", DIN, 1, 60, 5, 1, 1740, 0.3, 2.9, 0.62, 1.0, 3000, 1600, 0.62 * 2.9 / kSigmaDin * 3000},
        {"DIN tension 2008", DIN, 0, 60, 5, 1, 1740, 0.3, 2.9, 0.62, 1.0, 3000, 1600, 2.9 * 1600 / kSigmaDin},
        // EC 2, tension, h 80, d 4: k 0.65, A_ct 4000, A_c,eff 100 2.5 4 =
        // 1000; (7.7N): phi* = 12 x 8 (h - d) / h_cr = 12 x 32 / 80 = 4.8,
        // below the row's first diameter 5: the table's 450 is the safe value
        // (the norm allows more): A = 0.65 x 2.9 x 4000 / 450 = 16.756.
        {"EC2 reduced phi", EC2_PLAIN, 1, 80, 4, 1, 2320, 0.3, 2.9, 0.65, 1.0, 4000, 1000, 0.65 * 2.9 * 4000 / 450.0},
        // A smaller restraint force lowers f_ct,eff to sigma_N = 10 600 /
        // 3000 = 2.0; DIN: phi* = 18, sigma_s = sqrt(3.48e6 0.3 / 18);
        // h_ef = (2.5 + 0.05 (12 - 10)) 5 = 13 below h_t / 2 = 15.
        {"DIN tension force", DIN, 1, 30, 5, 1, 600, 0.3, 2.0, 0.8, 1.0, 1500, 1300,
         0.8 * 2.0 / std::sqrt(58000.0) * 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Set_DIN1045_Edition(c.edition);
        restraint(c.norm, c.h, c.d, c.kind, c.force, 1, 12.0, c.w);
        run();
        EXPECT_NEAR(rec.minFct, c.fct, 1e-12);
        EXPECT_NEAR(rec.minK, c.k, 1e-12);
        EXPECT_NEAR(rec.minKcBottom, c.kc, 1e-12);
        EXPECT_NEAR(rec.minKcTop, c.kc, 1e-12);
        EXPECT_NEAR(rec.minAreaBottom, c.act, 1e-9);
        EXPECT_NEAR(rec.minHeffBottom, c.heff, 1e-9);
        EXPECT_NEAR(rec.minSteelBottom, c.as, 1e-9);
        EXPECT_NEAR(rec.minSteelTop, c.as, 1e-9);
    }
}

TEST_F(CrackMinimumTest, WorkedExamplesOfTheThreeNorms)
{
    // DIN 1045-1: k 0.8, k_c 0.4, A_ct 1500, f_ct,eff 3.0 (at least 3 MN/m²
    // for cracking after 28 days), phi* 12, sigma_s 294.96,
    // A_s,min = 0.4 0.8 3.0 1500 / 294.96 = 4.88 cm² in each layer.
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_NEAR(rec.minSteelBottom, 4.88, 0.005);
    EXPECT_NEAR(rec.minSteelTop, 4.88, 0.005);
    // The annex of EC 2 reports the stress and the cracking moment
    // 3.0 225000 / 15 = 45000 MN/m² cm³ = 45.0 kNm (top: negative).
    restraint(EC2_ANNEX, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_NEAR(rec.minSteelStressBottom, 300.0, 1e-9);
    EXPECT_NEAR(rec.minConcreteStressBottom, 45.0, 1e-9);
    EXPECT_NEAR(rec.minConcreteStressTop, -45.0, 1e-9);
    EXPECT_NEAR(rec.minSteelBottom, 4.80, 0.005);
    // Without the annex (7.6N): phi* = 12 x 2 x 5 / (0.4 x 15) = 20,
    // sigma_s 222.22, 0.4 1.0 2.9 1500 / 222.22 = 7.83 (the table read at
    // phi 12 itself, 280, gave 6.21: 21 % short).
    restraint(EC2_PLAIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_NEAR(rec.minSteelStressBottom, 222.222, 0.0005);
    EXPECT_NEAR(rec.minSteelBottom, 7.83, 0.005);
    // phi 2: phi* = 3.33 lies below the row's first diameter 5: sigma_s 450,
    // 0.4 2.9 1500 / 450 = 3.867.
    restraint(EC2_PLAIN, 30, 5, 0, 0.0, 1, 2.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelStressBottom, 450.0);
    EXPECT_NEAR(rec.minSteelBottom, 3.867, 0.0005);
    // The bottom layer takes d_1, the top layer d_2: d_2 = 2 gives h/d 15
    // and h_ef = (2.5 + 0.05 5) 2 = 5.5 cm.
    model.ec2Code = 0;
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    rec.axisTop = 2.0;
    run();
    EXPECT_NEAR(rec.minHeffBottom, 750.0, 1e-9);
    EXPECT_NEAR(rec.minHeffTop, 550.0, 1e-9);
    // DIN 1045-1 with f_ct,eff 3.0: phi* = phi, sigma_s = sqrt(3.48e6
    // 0.3 / 12) = 294.96, A = 0.4 0.8 3.0 1500 / 294.96 = 4.882.
    model.code = 1;
    model.ec2Code = 0;
    model.concrete[0].fctm = 3.0;
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_NEAR(rec.minSteelBottom, 0.4 * 0.8 * 3.0 * 1500.0 / std::sqrt(3.48e6 * 0.3 / 12.0), 1e-9);
    EXPECT_NEAR(rec.minSteelBottom, 4.882, 0.001);
}

TEST_F(CrackMinimumTest, EffectiveTensileStrengthOfTheGermanRules)
{
    // DIN 1045-1 11.2.2 and DIN EN 1992-1-1/NA 7.3.2(2): f_ct,eff = k_z,t
    // f_ctm, at least 3 MN/m² (lightweight 2.5) unless the cracking comes
    // within 28 days. C25/30 (f_ctm 2.6), h 30, d 5, bending, phi 12, w 0.3.
    // DIN, k_z,t 1: f_ct,eff 3.0, phi* = 12 3.0 / 3.0 = 12, sigma_s =
    // sqrt(3.48e6 0.3 / 12) = 294.96, A = 0.4 0.8 3.0 1500 / 294.96 = 4.882
    // (f_ctm 2.6 gave phi* 13.85, sigma_s 274.59 and 4.545: 7 % short).
    // k_z,t 0.5 (early restraint): 1.3, phi* = 27.69, sigma_s = 194.17,
    // A = 0.4 0.8 1.3 1500 / 194.17 = 3.214. Lightweight with f_lctm 2.2:
    // 2.5, phi* 14.4, sigma_s 269.26, A = 0.4 0.8 2.5 1500 / 269.26 = 4.457.
    // The recommended EC 2 values keep f_ctm: 2.6.
    struct Case {
        const char* what;
        Norm norm;
        double kzt;
        int lightweight;
        double fctm, fct, as;
    } cases[] = {
        {"DIN, after 28 days", DIN, 1.0, 0, 2.6, 3.0, 4.882},
        {"DIN, early restraint", DIN, 0.5, 0, 2.6, 1.3, 3.214},
        {"DIN, lightweight", DIN, 1.0, 1, 2.2, 2.5, 4.457},
        // The annex: phi* = 12 2.9 / 3.0 = 11.6, sigma_s 300, A = 4.80.
        {"annex, after 28 days", EC2_ANNEX, 1.0, 0, 2.6, 3.0, 4.80},
        {"recommended values", EC2_PLAIN, 1.0, 0, 2.6, 2.6, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        restraint(c.norm, 30, 5, 0, 0.0, 1, 12.0, 0.3);
        model.concrete[0].fctm = c.fctm;
        model.concrete[0].lightweight = c.lightweight;
        rec.ageFactorRestraint = c.kzt;
        run();
        EXPECT_NEAR(rec.minFct, c.fct, 1e-12);
        if (c.as > 0.0) {
            EXPECT_NEAR(rec.minSteelBottom, c.as, 0.0005);
        }
    }
}

TEST_F(CrackMinimumTest, DinTensionRestraintAtEarlyAge)
{
    // C30/37 (f_ctm 2.896) at k_z,t 0.5: f_ct,eff = 1.448; pure tension
    // (sigma_N = 10 600 / 3000 = 2.0 above it): k_c 1.0, A_ct = 100 30 / 2 =
    // 1500, k 0.8 (h 30); phi 12: phi* = 12 3.0 / 1.448 = 24.86;
    // sigma_s = sqrt(3.48e6 0.15 / 24.86) = 144.9, A_s = 1.0 0.8 1.448 1500
    // / 144.9 = 11.99 cm² per layer.
    Set_DIN1045_Edition(1);
    model.concrete[0].fctm = 2.896;
    restraint(DIN, 30, 5, 1, 600.0, 1, 12.0, 0.15);
    rec.ageFactorRestraint = 0.5;
    run();
    EXPECT_NEAR(rec.minFct, 1.448, 1e-12);
    EXPECT_NEAR(rec.minK, 0.8, 1e-12);
    EXPECT_NEAR(rec.minKcBottom, 1.0, 1e-12);
    EXPECT_NEAR(rec.minAreaBottom, 1500.0, 1e-9);
    EXPECT_NEAR(std::sqrt(3.48e6 * 0.15 / (12.0 * 3.0 / 1.448)), 144.9, 0.05);
    EXPECT_NEAR(rec.minSteelBottom, 11.99, 0.005);
    EXPECT_NEAR(rec.minSteelTop, 11.99, 0.005);
}

TEST_F(CrackMinimumTest, FactorK)
{
    struct Case {
        Norm norm;
        double h;
        int slab, origin;
        double k;
    } cases[] = {
        {EC2_PLAIN, 50, 1, 0, 1.0 + (30 - 50) * 0.007},   // 0.86
        {EC2_PLAIN, 90, 1, 1, 0.65},                      // either origin
        {EC2_ANNEX, 100, 1, 0, 0.52},
        {EC2_ANNEX, 50, 1, 0, 0.86 * 0.8},
        {EC2_ANNEX, 50, 1, 1, 1.0},
        {DIN, 50, 0, 0, 0.68},                           // h' = min(50, 100)
        {DIN, 120, 0, 0, 0.5},                           // h' = min(120, 100) = 100
        {DIN, 50, 1, 1, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        fresh();
        restraint(c.norm, c.h, 5, 0, 0.0, 1, 12.0, 0.3);
        rec.slabFlag = c.slab;
        rec.restraintOrigin = c.origin;
        run();
        EXPECT_NEAR(rec.minK, c.k, 1e-12);
        EXPECT_GT(rec.minSteelBottom, 0.0);
    }
}

TEST_F(CrackMinimumTest, SlowHardening)
{
    // EC 2 always takes 0.85 of the ratio; DIN 1045-1 only in its 2008
    // edition.
    struct Case {
        Norm norm;
        int edition;
        double factor;
    } cases[] = {{EC2_PLAIN, 1, 0.85}, {EC2_ANNEX, 1, 0.85}, {DIN, 1, 1.0}, {DIN, 0, 0.85}};
    for (const Case& c : cases) {
        fresh();
        Set_DIN1045_Edition(c.edition);
        restraint(c.norm, 30, 5, 0, 0.0, 1, 12.0, 0.3);
        run();
        double full = rec.minSteelBottom;
        restraint(c.norm, 30, 5, 0, 0.0, 1, 12.0, 0.3);
        rec.slowHardening = 1;
        run();
        EXPECT_NEAR(rec.minSteelBottom, c.factor * full, 1e-12) << c.norm << " " << c.edition;
    }
}

TEST_F(CrackMinimumTest, NothingToDo)
{
    // No restraint: everything stays 0.
    restraint(DIN, 30, 5, 2, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.minAreaBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.minFct, 0.0);
    EXPECT_DOUBLE_EQ(rec.minK, 0.0);
    // Method 0 (steel strain) has no minimum.
    restraint(DIN, 30, 5, 0, 0.0, 0, 12.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.minFct, 0.0);
    // A layer without bar diameter gets nothing.
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    rec.barTop = 0.0;
    run();
    EXPECT_GT(rec.minSteelBottom, 4.7);
    EXPECT_DOUBLE_EQ(rec.minSteelTop, 0.0);
    EXPECT_DOUBLE_EQ(rec.minAreaTop, 0.0);
    // Tension restraint without restraint force: no tensile strength left,
    // no minimum (and nothing that is not a number).
    restraint(DIN, 30, 5, 1, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.minSteelTop, 0.0);
    // EC 2 bending restraint with sigma_N = f_ct,eff: both cracking moments
    // vanish, both layers 0.
    restraint(EC2_PLAIN, 30, 5, 0, 870.0, 1, 12.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minFct, 2.9);
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, 0.0);
    EXPECT_DOUBLE_EQ(rec.minSteelTop, 0.0);
}

TEST_F(CrackMinimumTest, ErrorCodes)
{
    struct Case {
        const char* what;
        Norm norm;
        int method, row;
        double phiBottom, phiTop, w;
        double code;
    } cases[] = {
        {"EC2 phi* at the row end", EC2_PLAIN, 1, 0, 40.0, 40.0, 0.3, -6.0},
        {"annex without width", EC2_ANNEX, 1, 0, 12.0, 12.0, 0.0, -6.0},
        {"DIN without width", DIN, 1, 0, 12.0, 12.0, 0.0, -6.0},
        {"Schiessl without width", DIN, 2, 0, 12.0, 12.0, 0.0, -6.0},
        {"old DIN without row", OLD_DIN, 1, -1, 12.0, 12.0, 0.3, -6.0},
        {"old DIN above the table", OLD_DIN, 1, 0, 40.0, 40.0, 0.3, -6.0},
        // Only the top layer fails: its code goes into the bottom field.
        {"top fails", EC2_PLAIN, 1, 0, 12.0, 40.0, 0.3, -6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        restraint(c.norm, 30, 5, 0, 0.0, c.method, c.phiBottom, c.w);
        rec.barTop = c.phiTop;
        rec.exposureRow = c.row;
        run();
        EXPECT_DOUBLE_EQ(rec.minSteelBottom, c.code);
        EXPECT_DOUBLE_EQ(rec.minSteelTop, 0.0);
        EXPECT_DOUBLE_EQ(rec.minAreaBottom, 0.0);
        EXPECT_DOUBLE_EQ(rec.minK, 0.0);
    }

    // Glass-fibre bars: no minimum after the norm (-1.0), the other methods
    // run.
    model.steel[0].typeNo = 5;
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, -1.0);
    EXPECT_DOUBLE_EQ(rec.minFct, 0.0);
    restraint(DIN, 30, 5, 0, 0.0, 2, 12.0, 0.3);
    run();
    EXPECT_GT(rec.minSteelBottom, 0.0);

    // A user concrete whose strength gives no real tensile strength:
    // not determinable rather than a value that is not a number.
    model.steel[0].typeNo = 4;
    model.concrete[0].classNo = USER_CONCRETE_CLASS;
    model.concrete[0].fck = -10.0;
    restraint(DIN, 30, 5, 0, 0.0, 3, 12.0, 0.3);
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, -1.0);
}

TEST_F(CrackMinimumTest, OldDinTable)
{
    // B 25: f = 25^(2/3) = 8.5499, f_ct,eff = f / 4; k reported 0.83.
    const double f = std::pow(25.0, 2.0 / 3.0);
    struct Case {
        const char* what;
        double kzt, h, d;
        int kind, row;
        double phi;
        double act, kc, sigma;
    } cases[] = {
        // f = 6.0 (k_z,t 6 / f): phi' = 5 8.4 / 6 = 7 between 6 (500) and
        // 8 (450) in row 0: 475.
        {"f 6", 6.0 / f, 30, 5, 0, 0, 5.0, 1500, 0.4, 475},
        // h 80, d 4: phi' = 14 / (0.1 80 / 4) = 7.
        {"thick", 1.0, 80, 4, 0, 0, 14.0, 4000, 0.4, 475},
        // Below the first diameter of row 0: 500; tension: A / 2, k_c 1.
        {"tension", 1.0, 30, 5, 1, 0, 5.0, 1500, 1.0, 500},
        // Environment row 1 (table row 1): phi' 4 between 3 (450) and 5
        // (400): 425.
        {"row 1", 1.0, 30, 5, 0, 1, 4.0, 1500, 0.4, 425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        model.concrete[0].classNo = 1;      // B 25
        restraint(OLD_DIN, c.h, c.d, c.kind, 0.0, 1, c.phi, 0.3);
        rec.exposureRow = c.row;
        rec.ageFactorRestraint = c.kzt;
        run();
        double fct = 0.25 * c.kzt * f;
        EXPECT_NEAR(rec.minFct, fct, 1e-12);
        EXPECT_DOUBLE_EQ(rec.minK, 0.83);
        EXPECT_NEAR(rec.minAreaBottom, c.act, 1e-9);
        EXPECT_DOUBLE_EQ(rec.minKcBottom, c.kc);
        EXPECT_NEAR(rec.minSteelBottom, c.kc * fct / c.sigma * c.act, 1e-9);
        EXPECT_DOUBLE_EQ(rec.minHeffBottom, 0.0);
        EXPECT_DOUBLE_EQ(rec.minSteelStressBottom, 0.0);
    }
}

TEST_F(CrackMinimumTest, SchiesslAndNoakowski)
{
    // C30/37, beta_W 37, good bond unless poor. Schießl: f_ct = k 0.3
    // 37^(2/3); B = -25 k_0 f_ct, C = -(5/17) k f_ct k_c' k_1 k_0, h_ef =
    // min(2.5 d, h / 2), D = B² - h_ef b phi C w E_s / A, rho = (sqrt(D) -
    // B) 0.85 / (w E_s). Noakowski: beta = 42^(2/3) = 12.083, k_h = 0.85 -
    // 0.002 h, rho = c f_ct (phi / beta (2.046 / (w E_s))^e_a)^(1/2).
    struct Case {
        const char* what;
        Norm norm;
        int method;
        double h;
        int kind, bond;
        double w;
        double fct, k, kc, as;
    } cases[] = {
        // k 0.8, f_ct 2.6649, B -13.325, C -0.050172, h_ef 12.5, D 15228.
        {"Schiessl", DIN, 2, 30, 0, 0, 0.3, 2.664889, 0.8, 0.5, 5.810576},
        // h' 55: k = 0.8 - 25 0.004 = 0.7.
        {"Schiessl h' 55", DIN, 2, 55, 0, 0, 0.3, 2.331778, 0.7, 0.5, 7.151733},
        {"Schiessl tension", DIN, 2, 30, 1, 0, 0.3, 2.664889, 0.8, 1.0, 13.159384},
        // w 1.0: f_ct / rho = 2638 > 0.8 500 / 0.2 = 2000; the old DIN 1045
        // caps rho at 0.2 f_ct / 400.
        {"Schiessl wide", DIN, 2, 30, 0, 0, 1.0, 2.664889, 0.8, 0.5, 3.030555},
        {"Schiessl wide old DIN", OLD_DIN, 2, 30, 0, 0, 1.0, 2.664889, 0.8, 0.5, 0.2 * 2.664889 / 400.0 * 3000.0},
        // h 30: k_h 0.79, f_ct = 9.8 / 13 0.46 0.79 12.083 = 3.3100, c 0.22.
        {"Noakowski", DIN, 3, 30, 0, 0, 0.3, 3.310045, 0.79, 0.22, 6.858478},
        // h 40: (0.24 40 + 2.6) / (0.4 40 + 1) = 0.7176, k_h 0.77.
        {"Noakowski h 40", DIN, 3, 40, 0, 0, 0.3, 0.717647 * 0.46 * 0.77 * 12.082761, 0.77, 0.22, 8.485126},
        // Tension, poor bond: f_ct = 0.6 0.46 0.79 12.083, c 0.5, e_a 1.02.
        {"Noakowski tension", EC2_ANNEX, 3, 30, 1, 1, 0.3, 2.634525, 0.79, 0.5, 20.749416},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        restraint(c.norm, c.h, 5, c.kind, 0.0, c.method, 12.0, c.w);
        rec.bond = c.bond;
        rec.slabFlag = 0;
        run();
        EXPECT_NEAR(rec.minFct, c.fct, 2e-6);
        EXPECT_NEAR(rec.minK, c.k, 1e-12);
        EXPECT_DOUBLE_EQ(rec.minKcBottom, c.kc);
        EXPECT_NEAR(rec.minAreaBottom, 100.0 * c.h, 1e-9);
        EXPECT_NEAR(rec.minSteelBottom, c.as, 2e-6);
        EXPECT_NEAR(rec.minSteelTop, c.as, 2e-6);
        EXPECT_DOUBLE_EQ(rec.minHeffBottom, 0.0);
    }
}

TEST_F(CrackMinimumTest, RingAndEqualLayers)
{
    // Ring r 50 as the square of equal area, side sqrt(pi) 50 = 88.6 (k
    // 0.5), A_ct = pi 2500 / 2 per layer; both layers go into the bottom.
    restraint(DIN, 50, 5, 0, 0.0, 1, 12.0, 0.3);
    rec.sectionType = 3;
    rec.width = rec.flangeThickness = 0.0;
    rec.slabFlag = 0;
    run();
    EXPECT_NEAR(rec.minK, 0.5, 1e-12);
    EXPECT_NEAR(rec.minAreaBottom, M_PI * 2500.0 / 2.0, 1e-9);
    EXPECT_NEAR(rec.minSteelBottom, 2.0 * 0.4 * 0.5 * 3.0 / kSigma12 * M_PI * 2500.0 / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(rec.minSteelTop, 0.0);

    // Equal layers: both take the larger of two different minimums.
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    rec.barTop = 20.0;
    run();
    const double bottom = rec.minSteelBottom, top = rec.minSteelTop;
    // phi* scales by 20 / 12: sigma_s by sqrt(12 / 20), the area by its
    // inverse.
    EXPECT_NEAR(top, bottom * std::sqrt(20.0 / 12.0), 1e-9);
    restraint(DIN, 30, 5, 0, 0.0, 1, 12.0, 0.3);
    rec.barTop = 20.0;
    rec.equalLayers = 1;
    run();
    EXPECT_DOUBLE_EQ(rec.minSteelBottom, top);
    EXPECT_DOUBLE_EQ(rec.minSteelTop, top);
}

}  // namespace

TEST_F(CrackMinimumTest, SteelStressAtMostTheYieldStrength)
{
    // EN 1992-1-1 7.3.2 (2) and DIN 1045-1 11.2.2 (5): sigma_s <= f_yk,
    // however small the bar or wide the crack. Tension restraint from
    // outside (k 1.0, k_c 1.0) on h 15, d 5: sigma_N = 10 450 / 1500 = 3.0
    // = f_ct,eff (the German rules: max(2.9, 3.0)), A_ct = 100 15 / 2 = 750,
    // so A_s,min = 1.0 1.0 3.0 750 / 500 = 4.50 cm² (the tension cap of the
    // annex and of 2008 keeps it: k f_ct,eff A_ct / f_yk is 4.50 as well).
    // The stresses without the bound, sqrt(3.48e6 w / phi*):
    // annex phi 4, w 0.3: phi* = 4 2.9 / 3.0 = 3.867, 519.6 (4.330);
    // annex phi 6, w 0.5: phi* = 5.8, 547.7 (4.108); annex phi 1.0 (10 mm
    // typed in cm), w 0.2: phi* = 0.967, 848.5 (2.652); DIN phi 4, w 0.3:
    // phi* = 4 3.0 / 3.0 = 4, 510.9 (4.404).
    // EN 1992 recommended (7.6N), bending, phi 2: the table's 450 above a
    // user steel's f_yk 400: 0.4 1.0 2.9 1500 / 400 = 4.35 (4.867 at 450).
    // DIN 1045 (1988), B 25, tension, phi 5 below the table's first
    // diameter: 500 above BSt 420: 1.0 (0.25 25^(2/3)) 1500 / 420.
    const double oldFct = 0.25 * std::pow(25.0, 2.0 / 3.0);
    struct Case {
        const char* what;
        Norm norm;
        int edition;
        int kind;
        double h, force, phi, w, fyk;
        double as, sigma;               // sigma: the reported stress (0: none reported)
    } cases[] = {
        {"annex, fabric phi 4", EC2_ANNEX, 1, 1, 15, 450, 4.0, 0.3, 500, 4.50, 500},
        {"annex, phi 6 at w 0.5", EC2_ANNEX, 1, 1, 15, 450, 6.0, 0.5, 500, 4.50, 500},
        {"annex, phi 1.0", EC2_ANNEX, 1, 1, 15, 450, 1.0, 0.2, 500, 4.50, 500},
        {"DIN 2008, phi 4", DIN, 0, 1, 15, 450, 4.0, 0.3, 500, 4.50, 0},
        {"DIN 2001, phi 4", DIN, 1, 1, 15, 450, 4.0, 0.3, 500, 4.50, 0},
        {"EN table", EC2_PLAIN, 1, 0, 30, 0, 2.0, 0.3, 400, 4.35, 400},
        {"DIN 1045 (1988)", OLD_DIN, 1, 1, 30, 0, 5.0, 0.3, 420, oldFct * 1500 / 420, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Set_DIN1045_Edition(c.edition);
        if (c.norm == OLD_DIN) model.concrete[0].classNo = 1;   // B 25
        restraint(c.norm, c.h, 5.0, c.kind, c.force, 1, c.phi, c.w);
        if (c.norm != EC2_PLAIN && c.norm != OLD_DIN) rec.restraintOrigin = 1;
        for (int k = 0; k < model.steelCount; ++k) model.steel[k].fyk = c.fyk;
        run();
        EXPECT_NEAR(rec.minSteelBottom, c.as, 1e-9);
        EXPECT_NEAR(rec.minSteelTop, c.as, 1e-9);
        EXPECT_NEAR(rec.minSteelStressBottom, c.sigma, 1e-9);
    }
}
