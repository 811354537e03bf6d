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
    // Plate h 30 in pure bending with d_1 = 3 cm: the thickness factor of
    // eq. 7.6N is k_c h_cr / (2 (h - d)) = 0.4 15 / (2 3) = 1, so the limit
    // is the table value times f_ct,eff / 2.9. M 50 cracks the section (the
    // face 1000 M 15 / 225000 = 3.33 before cracking).
    w.family = CRACK_EC2;
    w.inertia = 100.0 * 30.0 * 30.0 * 30.0 / 12.0;
    w.centroid = 15.0;
    w.axis[0] = 3.0;
    rec.moment = 50.0;
    w.fctm = 2.5;
    // Row 30, column 240: 16 f_ct,eff / 2.9.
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
    // The reinforcement ratio does not enter EN 1992-1-1's adjustment.
    layer(30.0, 100.0, 240.0, 0.3, 12.0);
    EXPECT_NEAR(norm(), 16.0, 1e-9);
}

// The table value adjusted to the member under the check's forces (b 100 cm,
// w_k 0.3 mm, sigma_s 240 MN/m², table values 16 mm for EN 1992-1-1 and
// 3.48e6 0.3 / 240² = 18.125 mm for DIN 1045-1 and the German annex).
// Uncracked section: sigma = 10 N / A + 1000 M (z - h/2) / I (MN/m², tension
// positive, z from the top face), A = 100 h, I = 100 h³ / 12; EN 1992-1-1
// limits a layer only where the load cracks its face (sigma > f_ct,eff).
TEST_F(CrackLimitTest, LimitDiameterAdjustedToTheMember)
{
    struct Case {
        const char* what;
        int family, annex;
        double h, d, N, M;
        int layer;
        double as, fctm, kt;        // kt < 0: long-term load
        double expected;
    };
    const Case cases[] = {
        // EN 1992-1-1 eq. 7.6N, k_c h_cr / (2 (h - d)):
        // pure bending, zero line at mid-depth: h_cr 15, k_c 0.4 (sigma_c 0):
        // 16 0.4 15 / (2 5) = 16 0.6 = 9.6 (1/0.6 times this before); M 50:
        // face 3.33 > 2.9.
        {"EN bending, thin plate", CRACK_EC2, 0, 30, 5, 0, 50, 0, 5, 2.9, -1, 9.6},
        // h 100: h_cr 50, h* = 100 cm: k_c 0.4; 16 0.4 50 / 10 = 32.0; M 600:
        // face 1000 600 50 / 8.333e6 = 3.6.
        {"EN bending, thick plate", CRACK_EC2, 0, 100, 5, 0, 600, 0, 5, 2.9, -1, 32.0},
        // Hogging moment, top layer with d_2 4: 16 0.4 15 / 8 = 12.0.
        {"EN bending, top layer", CRACK_EC2, 0, 30, 4, 0, -50, 1, 5, 2.9, -1, 12.0},
        // f_ct,eff 2.5: 16 (2.5 / 2.9) 0.6 = 8.2759.
        {"EN bending, f_ct,eff 2.5", CRACK_EC2, 0, 30, 5, 0, 50, 0, 5, 2.5, -1, 16.0 * 2.5 / 2.9 * 0.6},
        // N 300, M 40: mean 1.0, M/W 2.6667; faces 3.6667 (bottom) and
        // -1.6667: h_cr = 3.6667 / 2.6667 15 = 20.625; tension k_1 h/h* =
        // 2/3: k_c = 0.4 (1 + 1.0 / (2/3 2.9)) = 0.606897; 16 0.606897
        // 20.625 / 10 = 20.028.
        {"EN bending with tension", CRACK_EC2, 0, 30, 5, 300, 40, 0, 5, 2.9, -1, 20.028},
        // N -300, M 60: faces 3.0 and -5.0: h_cr = 3.0 / 4.0 15 = 11.25; k_1
        // 1.5: k_c = 0.4 (1 - 1.0 / (1.5 2.9)) = 0.308046; 16 0.308046 11.25
        // / 10 = 5.5448.
        {"EN bending with compression", CRACK_EC2, 0, 30, 5, -300, 60, 0, 5, 2.9, -1, 5.5448},
        // Eq. 7.7N, all of the section in tension (N 900: 3.0 > 2.9): h_cr =
        // h = 30; 16 30 / (8 5) = 12.0.
        {"EN pure tension", CRACK_EC2, 0, 30, 5, 900, 0, 0, 5, 2.9, -1, 12.0},
        // A face whose stress before cracking stays at or below f_ct,eff is
        // not cracked by the load: not limited, the cap 60 mm (M 20: 1.33;
        // N 300: 1.0; N -300, M 20: 0.33 - it gave 1.85 mm before).
        {"EN bending, uncracked", CRACK_EC2, 0, 30, 5, 0, 20, 0, 5, 2.9, -1, 60.0},
        {"EN tension, uncracked", CRACK_EC2, 0, 30, 5, 300, 0, 0, 5, 2.9, -1, 60.0},
        {"EN compression, uncracked", CRACK_EC2, 0, 30, 5, -300, 20, 0, 5, 2.9, -1, 60.0},
        {"EN bending, f_ct,eff 1.2 cracks", CRACK_EC2, 0, 30, 5, 0, 20, 0, 5, 1.2, -1, 16.0 * 1.2 / 2.9 * 0.6},
        // German annex (7.7.1DE): 18.125 max(240 40 / (4 5 100 2.9), 2.9 /
        // 2.9) = 18.125 1.6552 = 30.0 would be allowed; the check keeps the
        // lower bound 18.125 (a smaller diameter, on the safe side).
        {"annex, rho 3.2 %", CRACK_EC2, 1, 30, 5, 0, 20, 0, 40, 2.9, -1, 18.125},
        // DIN 1045-1 eq. (132): 240 40 / (4 5 100) = 4.8 > f_ct,eff 3.0:
        // 18.125 4.8 / 3.0 = 29.0.
        {"DIN, rho 3.2 %", CRACK_DIN, 0, 30, 5, 0, 20, 0, 40, 3.0, -1, 29.0},
        // ... independent of k_t (before: (1 - 0) 40 / 1250 240 = 7.68,
        // 46.4 mm).
        {"DIN, rho 3.2 %, k_t 0", CRACK_DIN, 0, 30, 5, 0, 20, 0, 40, 3.0, 0.0, 29.0},
        // Low ratio: 240 5 / 2000 = 0.6 < 3.0: 18.125 3.0 / 3.0.
        {"DIN, rho 0.4 %", CRACK_DIN, 0, 30, 5, 0, 20, 0, 5, 3.0, -1, 18.125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w = CrackWork{};
        w.family = c.family;
        w.annex = c.annex;
        w.method = 1;
        w.area = 100.0 * c.h;
        w.inertia = 100.0 * c.h * c.h * c.h / 12.0;
        w.centroid = c.h / 2.0;
        w.heightDesign = w.heightEq = c.h;
        w.es[0] = w.es[1] = 200000.0;
        w.fctm = c.fctm;
        w.axis[c.layer] = c.d;
        w.act[c.layer] = 2.5 * c.d * 100.0;
        w.tensionWidth[c.layer] = 100.0;
        rec = CrackCheckRecord{};
        rec.ageFactorLoad = 1.0;
        rec.loadDuration = c.kt < 0.0 ? 0 : 2;
        rec.ktUser = c.kt;
        rec.normalForce = c.N;
        rec.moment = c.M;
        double& as = c.layer == 0 ? rec.steelBottom : rec.steelTop;
        as = c.as;
        (c.layer == 0 ? rec.steelStressBottom : rec.steelStressTop) = 240.0;
        (c.layer == 0 ? rec.crackWidthBottom : rec.crackWidthTop) = 0.3;
        EXPECT_EQ(Crack_Limit_Norm(&rec, &w, c.layer, nullptr), CRACK_LIMIT);
        EXPECT_NEAR(c.layer == 0 ? rec.barBottom : rec.barTop, c.expected, 0.001);
    }

    // EN 1992-1-1: the top layer under a sagging moment (a little tension
    // in the cracked section, its face compressed before cracking) has no
    // tension zone, h_cr = 0, where eq. 7.6N would allow no bar at all: the
    // load does not limit it, the limit is the cap 60 mm.
    w.family = CRACK_EC2;
    w.annex = 0;
    w.axis[1] = 5.0;
    w.act[1] = 1250.0;
    rec.moment = 20.0;
    rec.normalForce = 0.0;
    rec.steelTop = 5.0;
    rec.steelStressTop = 15.0;
    rec.crackWidthTop = 0.3;
    rec.barTop = 0.0;
    EXPECT_EQ(Crack_Limit_Norm(&rec, &w, 1, nullptr), CRACK_LIMIT);
    EXPECT_DOUBLE_EQ(rec.barTop, 60.0);
}

// The limit diameters of DIN 1045-1 and of the German annex to EC 2 (x <=
// f_ct,eff, f_ct,eff = f_ct0: 3.0 and 2.9) against the printed table (table 20
// of DIN 1045-1, table 7.2DE of the annex; values rounded to whole mm).
TEST_F(CrackLimitTest, DinAndAnnexDiametersMatchTheNormTable)
{
    struct Cell {
        double wk, sigma, table;
    };
    const Cell cells[] = {
        {0.4, 160.0, 54.0}, {0.3, 160.0, 41.0}, {0.2, 160.0, 27.0}, {0.4, 200.0, 35.0}, {0.3, 200.0, 26.0},
        {0.2, 240.0, 12.0}, {0.3, 280.0, 13.0}, {0.4, 320.0, 14.0}, {0.2, 360.0, 5.0},  {0.3, 450.0, 5.0},
    };
    for (const int family : {CRACK_DIN, CRACK_EC2}) {
        w.family = family;
        w.annex = family == CRACK_EC2 ? 1 : 0;
        w.fctm = family == CRACK_EC2 ? 2.9 : 3.0;
        for (const Cell& c : cells) {
            layer(1.0, 1000.0, c.sigma, c.wk, 12.0);
            EXPECT_NEAR(norm(), c.table, 0.5) << family << ": w_k " << c.wk << ", sigma_s " << c.sigma;
        }
    }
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
    // DIN 1045-1, table 20: d_s* = 3.48e6 w_k / sigma_s² = 3.48e6 0.3 / 240²
    // = 18.125 with x <= f_ct,eff = 3.0.
    w.family = CRACK_DIN;
    w.annex = 0;
    w.fctm = 3.0;
    EXPECT_NEAR(norm(), 18.125, 1e-9);
    // ... scaled by x / 3.0 with f_ct,eff 2.4.
    w.fctm = 2.4;
    EXPECT_NEAR(norm(), 18.125 * 2.4 / 3.0, 1e-9);
    w.fctm = 3.0;
    // w_k 0.2 mm, sigma_s 240: 3.48e6 0.2 / 240² = 12.08 mm.
    layer(1.0, 1000.0, 240.0, 0.2, 12.0);
    EXPECT_NEAR(norm(), 12.083, 0.001);
    // Clamp: 3.48e6 0.3 / 50² = 417.6 -> 60; tiny -> 1.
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

namespace {

class CrackMethodTest : public CrackLimitTest {
protected:
    // Section of the hand examples: A 3000 cm², beta_W 37, k_z,t0 1,
    // long-term, good bond; bottom layer A_s 5, A_ct 500, sigma_s 250, w 0.3,
    // phi 16.
    void SetUp() override
    {
        CrackLimitTest::SetUp();
        w.family = CRACK_OLD_DIN;
        w.betaW = 37.0;
        w.ringFactor = 1.0;
        layer(5.0, 500.0, 250.0, 0.3, 16.0);
    }
};

TEST_F(CrackMethodTest, SchiesslByHand)
{
    // f_ct = 0.24 37^(2/3) = 2.665; bending f 0.5: k_0 0.2, sigma_sr = 0.533
    // / (5/3000) = 319.8 > sigma_s: rho_eff = 0.533/250 3000/500 = 0.012791;
    // x = 0.5, E' = 200000 / (1.7 0.5 250) = 941.18; phi_lim = 4 0.012791
    // (0.3 941.18 - 50) / (0.8 0.5) = 29.72; w = (0.5 16 0.2 / 0.012791 +
    // 50) / 941.18 = 0.186.
    w.dist[0] = 0.5;
    EXPECT_EQ(Crack_Limit_Schiessl(&rec, &w, 0), CRACK_LIMIT);
    EXPECT_NEAR(rec.loadFct, 2.665, 0.0005);
    EXPECT_DOUBLE_EQ(rec.stressUsedBottom, 250.0);
    EXPECT_NEAR(rec.barBottom, 29.72, 0.01);
    EXPECT_NEAR(rec.crackWidthCalcBottom, 0.186, 0.0005);
    EXPECT_DOUBLE_EQ(rec.tensionAreaBottom, 500.0);

    // Pure tension (f 1.0): k_0 0.5, sigma_sr = 1.3325 600 = 799.5, rho_eff
    // = 1.3325 / 250 6 = 0.03198; phi_lim = 4 0.03198 232.35 / 0.8 = 37.15.
    w.dist[0] = 1.0;
    Crack_Limit_Schiessl(&rec, &w, 0);
    EXPECT_NEAR(rec.barBottom, 4.0 * 0.031980 * (0.3 * 941.176 - 50.0) / 0.8, 0.02);

    // sigma_sr below sigma_s (A_s 20): sigma_u = sigma_sr = 79.95, rho_eff
    // = A_s / A_ct = 0.04; x = 0.5 (79.95/250)² = 0.0511, E' = 200000 /
    // (1.7 0.9489 250) = 495.9; phi_lim = 4 0.04 (0.3 495.9 - 50) / 0.4 =
    // 39.51.
    w.dist[0] = 0.5;
    rec.steelBottom = 20.0;
    Crack_Limit_Schiessl(&rec, &w, 0);
    EXPECT_NEAR(rec.stressUsedBottom, 79.95, 0.02);
    double x = 0.5 * std::pow(rec.stressUsedBottom / 250.0, 2.0);
    double ePrime = 200000.0 / (1.7 * (1.0 - x) * 250.0);
    EXPECT_NEAR(rec.barBottom, 4.0 * 0.04 * (0.3 * ePrime - 50.0) / 0.4, 1e-9);

    // w E' below 50: the limit is clamped to 1 mm.
    rec.steelBottom = 5.0;
    rec.crackWidthBottom = 0.05;
    Crack_Limit_Schiessl(&rec, &w, 0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 1.0);

    // No distribution factor or no tension area: not examined.
    rec.barBottom = 0.0;
    w.dist[0] = 0.0;
    Crack_Limit_Schiessl(&rec, &w, 0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
    w.dist[0] = 0.5;
    w.act[0] = 0.0;
    Crack_Limit_Schiessl(&rec, &w, 0);
    EXPECT_DOUBLE_EQ(rec.barBottom, 0.0);
}

TEST_F(CrackMethodTest, NoakowskiByHand)
{
    // Pure bending (ratio 3.4e38, c 0.22), h_eq 30: beta = 42^(2/3) =
    // 12.083, k_h 0.79, f_ct = 9.8/13 12.083 0.46 0.79 = 3.310; sigma_sr =
    // 0.22 3.310 600 = 436.9 > 250: k 1, q = 250 - 0.56 250 = 110; E'' =
    // 43010.75; phi_lim = (0.3 E''/110)^1.12 250^-0.88 12.083 = 19.48; w =
    // 110/E'' (250^0.88 16 / 12.083)^(1/1.12) = 0.252.
    w.dist[0] = 3.4028235e+38;
    w.coefficient = 0.22;
    EXPECT_EQ(Crack_Limit_Noakowski(&rec, &w, 0), CRACK_LIMIT);
    EXPECT_NEAR(rec.loadFct, 3.310, 0.0005);
    EXPECT_DOUBLE_EQ(rec.stressUsedBottom, 250.0);
    EXPECT_NEAR(rec.barBottom, 19.48, 0.01);
    EXPECT_NEAR(rec.crackWidthCalcBottom, 0.252, 0.0005);

    // h_eq 120: k_h 0.65, f_ct = (31.4 / 49) 12.083 0.46 0.65.
    w.heightEq = 120.0;
    Crack_Limit_Noakowski(&rec, &w, 0);
    EXPECT_NEAR(rec.loadFct, 31.4 / 49.0 * std::pow(42.0, 2.0 / 3.0) * 0.46 * 0.65, 1e-9);

    // No moment (f 0, c 0.5 set by the stress state): f_ct = 0.6 beta 0.46
    // k_h; the top layer lowers loadFct only to a smaller value.
    w.heightEq = 30.0;
    w.dist[0] = w.dist[1] = 0.0;
    w.coefficient = 0.5;
    double fct = 0.6 * std::pow(42.0, 2.0 / 3.0) * 0.46 * 0.79;
    Crack_Limit_Noakowski(&rec, &w, 0);
    EXPECT_NEAR(rec.loadFct, fct, 1e-12);
    rec.steelTop = 5.0;
    rec.steelStressTop = 250.0;
    rec.crackWidthTop = 0.3;
    w.savedBar[1] = 16.0;
    w.dist[1] = 3.4028235e+38;
    Crack_Limit_Noakowski(&rec, &w, 1);
    EXPECT_NEAR(rec.loadFct, fct, 1e-12);
    // sigma_sr = 0.5 fct 600 = 1640 > 250 for the bottom layer; with A_s
    // 50 it is 164.0 < 250: k 0.75, q = 250 - 0.56 0.75 164.0.
    rec.steelBottom = 50.0;
    Crack_Limit_Noakowski(&rec, &w, 0);
    double sr = 0.5 * fct / (50.0 / 3000.0);
    EXPECT_NEAR(rec.stressUsedBottom, sr, 1e-9);
    double q = 250.0 - 0.56 * 0.75 * sr;
    double e2 = 200000.0 / (4.65 * 0.75);
    EXPECT_NEAR(rec.barBottom,
                std::pow(0.3 * e2 / q, 1.12) * std::pow(sr, -0.88) * std::pow(42.0, 2.0 / 3.0), 1e-9);

    // Poor bond: exponents 0.98 and 1.02.
    rec.bond = 1;
    rec.steelBottom = 5.0;
    w.dist[0] = 3.4028235e+38;
    w.coefficient = 0.22;
    Crack_Limit_Noakowski(&rec, &w, 0);
    double eS = 200000.0 / 4.65;
    EXPECT_NEAR(rec.barBottom, std::pow(0.3 * eS / 110.0, 1.02) * std::pow(250.0, -0.98) * std::pow(42.0, 2.0 / 3.0),
                1e-9);
}

}  // namespace

TEST(CrackMinimum, EffectiveHeightFactor)
{
    struct Case {
        double h, d;
        int method, kind;
        double factor;
    } cases[] = {
        {40, 4, 1, 0, 2.5},     // h/d 10: 0.25 10
        {40, 4, 1, 1, 3.0},     // tension doubles: 2.5 + 0.05 10
        {400, 4, 1, 1, 5.0},    // above 60
        {400, 4, 2, 0, 2.5},    // other methods
        {20, 4, 4, 0, 1.25},    // 0.25 5
        {100, 4, 4, 0, 3.25},   // 2.5 + 0.05 15
        {40, 0.0005, 1, 0, 2.5}, // no axis distance
        {40, 4, 1, 2, 2.5},     // no restraint
        {40, 4, 1, -1, 2.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Get_Hceff_Faktor(c.h, c.d, c.method, c.kind), c.factor) << c.h << " " << c.kind;
}
