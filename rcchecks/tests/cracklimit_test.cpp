// Tests of the crack-control limits of one layer against hand calculations:
// the direct crack-width calculation (DIN 1045-1, EC 2 with and without the
// German annex, glass fibre), the limiting diameters of the norm tables and
// their growth requests, the old DIN 1045 tables with spacings, the clamp.
#include <cmath>

#include "rcchecks/tests/cracktest.h"

namespace {

class CrackLimitTest : public CrackTest {
protected:
    CrackWork w{};

    void SetUp() override
    {
        CrackTest::SetUp();
        w.family = CRACK_DIN;
        w.method = 4;
        w.tableRow = -1;
        w.area = 3000.0;
        w.heightEq = w.heightDesign = 30.0;
        w.es[0] = w.es[1] = 200000.0;
        w.fyk[0] = w.fyk[1] = 500.0;
        w.axis[0] = w.axis[1] = 5.0;
        w.epsTop = -0.001;
        w.epsBottom = 0.002;
        rec.ageFactorLoad = 1.0;
    }
    // Bottom layer with A_s, A_ct, sigma_s, w_k and the bar diameter phi.
    void layer(double as, double act, double sigma, double wk, double phi)
    {
        rec.steelBottom = as;
        w.act[0] = act;
        rec.steelStressBottom = sigma;
        rec.crackWidthBottom = wk;
        w.savedBar[0] = phi;
    }
    // Limit of method 1 for the bottom layer; the outcome and factor.
    double norm(int expected = CRACK_LIMIT, double* factor = nullptr)
    {
        double f = 0.0;
        EXPECT_EQ(Crack_Limit_Norm(&rec, &w, 0, &f), expected);
        if (factor) *factor = f;
        return rec.barBottom;
    }
};

TEST_F(CrackLimitTest, DirectMethodDin)
{
    // rho = 5/250 = 0.02 stays (0.02 250 = 5 >= 3.0); delta sigma = 250 -
    // 0.4 3.0 (50 + 6.667) = 182.0; phi_lim = 3.6 200000 0.3 0.02 / 182 =
    // 23.74; s_r = 16 / (3.6 0.02) = 222.2; w = 222.2 182 / 200000 = 0.202.
    w.ecm = 30000.0;
    w.fctm = 3.0;
    layer(5.0, 250.0, 250.0, 0.3, 16.0);
    EXPECT_EQ(Crack_Limit_Direct(&rec, &w, 0), CRACK_LIMIT);
    EXPECT_NEAR(rec.barBottom, 23.736, 0.001);
    EXPECT_NEAR(rec.crackSpacingBottom, 222.22, 0.01);
    EXPECT_NEAR(rec.crackWidthCalcBottom, 0.2022, 0.0001);
    EXPECT_NEAR(rec.strainDiffBottom, 0.910, 1e-9);
    EXPECT_NEAR(rec.stressUsedBottom, 30000.0 * 68.0 / 200000.0, 1e-9);
    EXPECT_DOUBLE_EQ(rec.tensionAreaBottom, 250.0);
    EXPECT_DOUBLE_EQ(rec.loadFct, 3.0);

    // Delta sigma below 0.6 sigma_s: sigma_s 100, rho = max(0.004, 0.03):
    // 100 - 1.2 (33.33 + 6.667) = 52 < 60.
    layer(1.0, 250.0, 100.0, 0.3, 16.0);
    Crack_Limit_Direct(&rec, &w, 0);
    EXPECT_NEAR(rec.strainDiffBottom, 0.3, 1e-12);
    EXPECT_NEAR(rec.crackSpacingBottom, 16.0 / (3.6 * 0.03), 1e-9);

    // Short-term load: k_t 0.6; own factor for 2 and above.
    rec.loadDuration = 1;
    EXPECT_DOUBLE_EQ(Crack_Kt(&rec), 0.6);
    rec.loadDuration = 2;
    rec.ktUser = 0.45;
    EXPECT_DOUBLE_EQ(Crack_Kt(&rec), 0.45);

    // No tension area: the layer is not examined.
    rec.barBottom = 0.0;
    layer(5.0, 0.0005, 250.0, 0.3, 16.0);
    Crack_Limit_Direct(&rec, &w, 0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
}

TEST_F(CrackLimitTest, DirectMethodEc2WithoutAndWithAnnex)
{
    // Without the annex: rho 0.04, alpha_e 6.0606; delta sigma = 250 -
    // (25 + 6.0606) 2.9 0.4 = 213.97; k = 0.425 0.8 0.5 = 0.17; s_r = 0.17 16
    // / 0.04 + 3.4 30 = 170.0; w = 0.182; eps_sm - eps_cm = 1.070.
    w.family = CRACK_EC2;
    w.k3 = 3.4;
    w.k4 = 0.425;
    w.ecm = 33000.0;
    w.fctm = 2.9;
    w.cover[0] = 3.0;
    layer(10.0, 250.0, 250.0, 0.3, 16.0);
    Crack_Limit_Direct(&rec, &w, 0);
    EXPECT_NEAR(rec.strainDiffBottom, 1.0699, 0.0001);
    EXPECT_NEAR(rec.crackSpacingBottom, 170.0, 1e-9);
    EXPECT_NEAR(rec.crackWidthCalcBottom, 0.1819, 0.0001);
    // phi_lim = (0.3 200000 / 213.97 - 102) 0.04 / 0.17 = 41.98.
    EXPECT_NEAR(rec.barBottom, (60000.0 / 213.9697 - 102.0) * 0.04 / 0.17, 0.01);

    // German block: k3 0, k4 1/3.6: s_r = 16 / (3.6 0.04) = 111.1, w 0.119,
    // phi_lim = 0.3 200000 / 213.97 0.04 3.6 = 40.38.
    w.annex = 1;
    w.k3 = 0.0;
    w.k4 = 1.0 / 3.6;
    Crack_Limit_Direct(&rec, &w, 0);
    EXPECT_NEAR(rec.crackSpacingBottom, 111.11, 0.01);
    EXPECT_NEAR(rec.crackWidthCalcBottom, 0.1189, 0.0001);
    EXPECT_NEAR(rec.barBottom, 40.38, 0.01);

    // Both faces in tension: k_2 = (eps_t + eps_b) / (2 max) = 0.75.
    w.annex = 0;
    w.k3 = 0.0;
    w.k4 = 0.425;
    w.epsTop = 0.001;
    w.epsBottom = 0.002;
    Crack_Limit_Direct(&rec, &w, 0);
    EXPECT_NEAR(rec.crackSpacingBottom, 0.425 * 0.8 * 0.75 * 16.0 / 0.04, 1e-9);
    // Poor bond: k_1 1.6.
    rec.bond = 1;
    Crack_Limit_Direct(&rec, &w, 0);
    EXPECT_NEAR(rec.crackSpacingBottom, 0.425 * 1.6 * 0.75 * 16.0 / 0.04, 1e-9);
}

TEST_F(CrackLimitTest, DirectMethodGlassFibre)
{
    w.glassFibre = 1;
    w.ecm = 30000.0;
    w.fctm = 3.0;
    for (double phi : {25.0, 32.0}) {
        double k = phi < 31.9 ? 2.8 : 2.1;
        layer(5.0, 250.0, 250.0, 0.3, phi);
        Crack_Limit_Direct(&rec, &w, 0);
        EXPECT_NEAR(rec.crackSpacingBottom, phi / (k * 0.02), 1e-9) << phi;
        EXPECT_NEAR(rec.barBottom, 0.3 * 200000.0 / 182.0 * 0.02 * k, 1e-9) << phi;
    }
}

TEST_F(CrackLimitTest, Ec2TableDiameters)
{
    w.family = CRACK_EC2;
    w.fctm = 2.5;
    // Row 30, column 240: 16 f_ct,eff / 2.9 (x = 0.6 0.001 240 <= f_ct,eff).
    layer(1.0, 1000.0, 240.0, 0.3, 12.0);
    EXPECT_NEAR(norm(), 16.0 * 2.5 / 2.9, 1e-9);
    EXPECT_DOUBLE_EQ(rec.loadFct, 2.5);
    EXPECT_DOUBLE_EQ(rec.tensionAreaBottom, 1000.0);
    // w 0.25, sigma 220 between four cells: rows 30 (16, 25) and 20 (12, 16)
    // give 20.5 and 14, their mean 17.25.
    w.fctm = 2.9;
    layer(1.0, 1000.0, 220.0, 0.25, 12.0);
    EXPECT_NEAR(norm(), 17.25, 1e-9);
    // Above w 0.4 the row 40 alone; below 0.1 the row 10 alone; sigma <= 30
    // is read at 30.
    layer(1.0, 1000.0, 280.0, 0.5, 12.0);
    EXPECT_NEAR(norm(), 16.0, 1e-9);
    layer(1.0, 1000.0, 20.0, 0.05, 12.0);
    EXPECT_NEAR(norm(), 40.0, 1e-9);
    // The steel term raises the diameter: x = 0.6 (3/100) 240 = 4.32.
    layer(3.0, 100.0, 240.0, 0.3, 12.0);
    EXPECT_NEAR(norm(), 16.0 * 4.32 / 2.9, 1e-9);
}

TEST_F(CrackLimitTest, Ec2TableAsksForMoreSteel)
{
    w.family = CRACK_EC2;
    w.fctm = 2.9;
    double f = 0.0;
    // w 0.2, sigma 430: the cell of row 20 at 450 is empty, 430/400.
    layer(1.0, 1000.0, 430.0, 0.2, 12.0);
    norm(CRACK_GROW, &f);
    EXPECT_NEAR(f, 1.075, 1e-12);
    // Above 450: sigma/450, at least 1.001.
    layer(1.0, 1000.0, 540.0, 0.3, 12.0);
    norm(CRACK_GROW, &f);
    EXPECT_NEAR(f, 1.2, 1e-12);
    layer(1.0, 1000.0, 450.0001, 0.3, 12.0);
    norm(CRACK_GROW, &f);
    EXPECT_DOUBLE_EQ(f, 1.001);
}

TEST_F(CrackLimitTest, AnnexAndDinDiameters)
{
    // German annex: 200000 0.174 30 / 240² = 18.125 (f_ct,eff 2.9).
    w.family = CRACK_EC2;
    w.annex = 1;
    w.fctm = 2.9;
    layer(1.0, 1000.0, 240.0, 0.3, 12.0);
    EXPECT_NEAR(norm(), 18.125, 1e-9);
    // DIN 1045-1: 18 200000 0.3 / 240² = 18.75 with x <= f_ct,eff = 3.0.
    w.family = CRACK_DIN;
    w.annex = 0;
    w.fctm = 3.0;
    EXPECT_NEAR(norm(), 18.75, 1e-9);
    // ... scaled by x / 3.0 with f_ct,eff 2.4.
    w.fctm = 2.4;
    EXPECT_NEAR(norm(), 18.75 * 2.4 / 3.0, 1e-9);
    // Clamp: 18 200000 0.3 / 50² = 432 -> 60; tiny -> 1.
    layer(1.0, 1000.0, 50.0, 0.3, 12.0);
    EXPECT_DOUBLE_EQ(norm(), 60.0);
    EXPECT_DOUBLE_EQ(Crack_Clamp_Diameter(75.0), 60.0);
    EXPECT_DOUBLE_EQ(Crack_Clamp_Diameter(0.4), 1.0);
    EXPECT_DOUBLE_EQ(Crack_Clamp_Diameter(std::nan("")), 1.0);
    // The cap is modifiable data.
    Crack_State().diameterCap = 50.0;
    EXPECT_DOUBLE_EQ(Crack_Clamp_Diameter(75.0), 50.0);
}

TEST_F(CrackLimitTest, OldDinTables)
{
    w.family = CRACK_OLD_DIN;
    w.tableRow = 0;
    // Row 0, sigma 300 between 350 (16) and 280 (25): 22.43; thickness
    // factor 30 / (10 5) < 1; spacing between 16 (15) and 25 (20).
    layer(5.0, 500.0, 300.0, 0.0, 12.0);
    double phi = 16.0 + (300.0 - 350.0) / -70.0 * 9.0;
    EXPECT_NEAR(norm(), phi, 1e-9);
    EXPECT_NEAR(phi, 22.43, 0.005);
    EXPECT_NEAR(rec.spacingBottom, 15.0 + (phi - 16.0) / 9.0 * 5.0, 1e-9);
    // Square root of k_z,t0 and the thickness factor 80 / (10 5) = 1.6.
    rec.ageFactorLoad = 0.64;
    w.heightEq = 80.0;
    EXPECT_NEAR(norm(), phi * 0.8 * 1.6, 1e-9);
    // Stress limited to 0.8 f_yk (written back), then read at 336.
    rec.ageFactorLoad = 1.0;
    w.heightEq = 30.0;
    w.fyk[0] = 420.0;
    layer(5.0, 500.0, 400.0, 0.0, 12.0);
    EXPECT_NEAR(norm(), 16.0 + (336.0 - 350.0) / -70.0 * 9.0, 1e-9);
    EXPECT_DOUBLE_EQ(rec.steelStressBottom, 336.0);
    // At or below 160 the value at 160; a bar thicker than it fails.
    w.fyk[0] = 500.0;
    w.tableRow = 3;
    layer(5.0, 500.0, 120.0, 0.0, 12.0);
    EXPECT_NEAR(norm(), 16.0, 1e-9);
    EXPECT_DOUBLE_EQ(rec.spacingBottom, 15.0);
    layer(5.0, 500.0, 120.0, 0.0, 20.0);
    norm(CRACK_FAIL);
    // Without an environment row: outside the tables.
    w.tableRow = -1;
    layer(5.0, 500.0, 300.0, 0.0, 12.0);
    norm(CRACK_FAIL);
}

TEST_F(CrackLimitTest, SteelStrain)
{
    rec.steelStressBottom = 300.0;
    EXPECT_DOUBLE_EQ(Crack_Limit_Strain(&rec, &w, 0), 1.5);
    rec.steelStressTop = 0.0005;
    EXPECT_DOUBLE_EQ(Crack_Limit_Strain(&rec, &w, 1), 0.0);
}

}  // namespace
