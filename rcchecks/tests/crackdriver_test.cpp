// Tests of the crack-control driver of a design point: the restraint pass
// and its force, the load pass over the rows (own rows, design rows at 0.7,
// the governing row per slot), the combination with the minimum
// reinforcement, the stored results and the failure codes. Plate strip h 30,
// b 100, axis distances 5 cm, 3.93 cm²/m in every layer, DIN 1045-1 with
// method 1, bar diameters 12 mm and crack widths 0.3 mm unless a test says
// otherwise.
#include <cmath>
#include <memory>

#include "nad/nadnorm.h"
#include "rcchecks/tests/cracktest.h"

namespace {

// Steel stress of the cracked strip under M = 22.36 kNm/m (elastic cracked
// section, n = 200000 / 28309: x = 3.564 cm, I_cr = 14324 cm⁴).
const double kSigma = 236.4;
// sqrt(3.48e6 w / phi*) of DIN 1045-1 for phi* = 12 3.0 / f_ct,eff at w 0.3
// with f_ct,eff 3.0 (the least value for cracking after 28 days): 294.96.
const double kMinSigma = std::sqrt(3.48e6 * 0.3 / 12.0);

class CrackDriverTest : public CrackTest {
protected:
    std::unique_ptr<DesignPointRecord> point = std::make_unique<DesignPointRecord>();
    std::vector<DesignForceRow> rows;
    double slots[4] = {3.93, 3.93, 3.93, 3.93};
    double limits[4] = {}, minimum[4] = {}, load[4] = {};
    double work[2] = {};

    void SetUp() override
    {
        CrackTest::SetUp();
        DesignPointRecord& p = *point;
        Set_Plate_Strip(p);
        p.thicknessM = 0.3;
        p.material = model;
        p.crackEnable = 2;
        p.crackMethod = 1;
        p.restraintMode = 2;
        p.crackWidthLimit = 1;
        p.crackActive = 1;
        p.kzt = p.kzt0 = 1.0;
        p.crackWidthTop = p.crackWidthBottom = 0.3;
        for (double& d : p.limitDiameters.v) d = 12.0;
    }
    void add_row(double N, double M) { Add_Load_Row(rows, point->crackLoads, N, M); }
    int run(int rowsPerCombination, int layerCount)
    {
        return Calc_NW_Riss(point.get(), &point->crackLoads, 30.0, rowsPerCombination, layerCount, slots, limits,
                            minimum, load, work, nullptr, nullptr);
    }
    const DesignPointResults& res() const { return point->results; }
};

TEST_F(CrackDriverTest, MinimumRaisesThePlateWithIndexZero)
{
    // Bending restraint without a given force, k_z,t 1: f_ct,eff = max(2.9,
    // 3.0) = 3.0, phi* = 12, sigma_s = sqrt(3.48e6 0.3 / 12) = 294.96,
    // A_s,min = 0.4 0.8 3.0 1500 / 294.96 = 4.88 in every slot; the load rows
    // (limit 3.48e6 0.3 / 236.4² 2.9 / 3.0 = 18.1 mm) keep 3.93.
    point->restraintMode = 0;
    for (int i = 0; i < 4; ++i) add_row(0.0, 22.36);
    ASSERT_EQ(run(4, 4), 0);
    const double asMin = 0.4 * 0.8 * 3.0 / kMinSigma * 1500.0;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(slots[k], asMin, 1e-9);
        EXPECT_NEAR(minimum[k], asMin, 1e-9);
        EXPECT_NEAR(res().crackMinimum.v[k], asMin, 1e-9);
        EXPECT_DOUBLE_EQ(load[k], 3.93);
        EXPECT_DOUBLE_EQ(res().crackLoadReinforcement.v[k], 3.93);
        EXPECT_EQ(res().crackGoverning.v[k], 0);
        EXPECT_NEAR(res().crackMinArea.v[k], 1500.0, 1e-9);
        EXPECT_NEAR(res().crackMinKc.v[k], 0.4, 1e-12);
        EXPECT_NEAR(res().crackMinHeff.v[k], 750.0, 1e-9);
    }
    EXPECT_NEAR(res().crackMinFct, 3.0, 1e-12);
    EXPECT_NEAR(res().crackMinK, 0.8, 1e-12);
    EXPECT_DOUBLE_EQ(res().crackRestraintForce, 0.0);
    EXPECT_NEAR(res().crackLoadFct, 2.9, 1e-12);
    // The bottom layers carry the load; their limit is that of the stress.
    for (int k : {0, 2}) {
        double s = res().crackSteelStress.v[k];
        EXPECT_NEAR(s, kSigma, 0.005 * kSigma);
        EXPECT_NEAR(limits[k], 3.48e6 * 0.3 / (s * s) * 2.9 / 3.0, 1e-9);  // DIN 1045-1 table 20
        EXPECT_DOUBLE_EQ(res().crackLimitDiameter.v[k], limits[k]);
    }
    EXPECT_DOUBLE_EQ(work[1], 22.36);
}

TEST_F(CrackDriverTest, TensionRestraintForce)
{
    // h 25, f_ctm 2.6, k_z,t 1: DIN 1045-1 takes f_ct,eff = 3.0 (cracking
    // after 28 days), so the section cracks under 1000 0.25 3.0 = 750 kN/m
    // (a default force of f_ctm, 650 kN/m, would cap f_ct,eff at 2.6 again);
    // A_ct = 100 25 / 2, k 0.8, k_c 1, phi* = 12 3.0 / f_ct,eff, A_s,min =
    // 0.8 f_ct,eff 1250 / sqrt(3.48e6 0.3 / phi*). A given 400 kN/m is
    // smaller and wins: f_ct,eff = sigma_N = 10 400 / 2500 = 1.6.
    point->thickness = 25.0;
    point->thicknessM = 0.25;
    point->material.concrete[0].fctm = 2.6;
    point->restraintMode = 1;
    point->crackWidthLimit = 0;
    struct Case {
        double given, force, fct;
    } cases[] = {{0.0, 750.0, 3.0}, {400.0, 400.0, 1.6}, {900.0, 750.0, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        point->crackSpare = c.given;
        for (double& s : slots) s = 3.93;
        ASSERT_EQ(run(4, 4), 0);
        EXPECT_NEAR(res().crackRestraintForce, c.force, 1e-9);
        EXPECT_NEAR(res().crackMinFct, c.fct, 1e-12);
        double as = 0.8 * c.fct * 1250.0 / std::sqrt(3.48e6 * 0.3 / (36.0 / c.fct));
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(slots[k], as, 1e-9);
        // Without load rows the load reinforcement stays 0.
        EXPECT_DOUBLE_EQ(load[0], 0.0);
    }
}

TEST_F(CrackDriverTest, TensionRestraintAtTheFloorOfTheTensileStrength)
{
    // DIN 1045-1 (2008), C30/37 (f_ctm = 0.3 30^(2/3) = 2.896), h 30, d_1 5,
    // phi 12, w_k 0.15, restraint from outside (k 1.0), k_z,t 1: f_ct,eff =
    // 3.0 and the default force 1000 0.3 3.0 = 900 kN/m gives sigma_N = 3.0;
    // A_ct = 1500, phi* = 12, sigma_s = sqrt(3.48e6 0.15 / 12) = 208.57;
    // k_c k f_ct,eff A_ct / sigma_s = 21.58 is capped by 11.2.2 (8) at
    // max(k f_ct,eff A_ct / f_yk = 9.0, f_ct,eff A_c,eff / sigma_s) with
    // h_ef = (2.5 + 0.05 (2 30 / 5 - 10)) 5 = 13 cm: 3.0 1300 / 208.57 =
    // 18.70 cm²/m (the mean strength would give 18.37).
    Set_DIN1045_Edition(0);
    point->material.concrete[0].fctm = 0.3 * std::pow(30.0, 2.0 / 3.0);
    point->restraintMode = 1;
    point->restraintExternal = 1;
    point->crackWidthLimit = 0;
    point->crackWidthTop = point->crackWidthBottom = 0.15;
    ASSERT_EQ(run(4, 4), 0);
    const double sigma = std::sqrt(3.48e6 * 0.15 / 12.0);
    EXPECT_NEAR(sigma, 208.57, 0.01);
    EXPECT_NEAR(res().crackRestraintForce, 900.0, 1e-9);
    EXPECT_NEAR(res().crackMinFct, 3.0, 1e-12);
    EXPECT_NEAR(res().crackMinK, 1.0, 1e-12);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(minimum[k], 3.0 * 1300.0 / sigma, 1e-9);
        EXPECT_NEAR(minimum[k], 18.70, 0.005);
        EXPECT_NEAR(res().crackMinHeff.v[k], 1300.0, 1e-9);
    }
    // Cracking sure within 28 days (k_z,t 0.9): no floor, 0.9 f_ctm.
    point->kzt = 0.9;
    ASSERT_EQ(run(4, 4), 0);
    EXPECT_NEAR(res().crackMinFct, 0.9 * 0.3 * std::pow(30.0, 2.0 / 3.0), 1e-9);
    EXPECT_NEAR(res().crackRestraintForce, 1000.0 * 0.3 * res().crackMinFct, 1e-9);
}

TEST_F(CrackDriverTest, DesignRowsAtSeventyPerCent)
{
    // The design row 22.36 / 0.7 is checked as the own row 22.36.
    point->crackEnable = 1;
    Add_Load_Row(rows, point->designLoads, 100.0, 22.36 / 0.7);
    ASSERT_EQ(run(1, 2), 0);
    EXPECT_NEAR(work[0], 70.0, 1e-12);
    EXPECT_NEAR(work[1], 22.36, 1e-12);
    double design = res().crackSteelStress.v[0];
    EXPECT_GT(design, kSigma);

    std::vector<DesignForceRow> own;
    Add_Load_Row(own, point->crackLoads, 70.0, 22.36);
    point->crackEnable = 2;
    ASSERT_EQ(run(1, 2), 0);
    EXPECT_NEAR(res().crackSteelStress.v[0], design, 1e-9);
}

TEST_F(CrackDriverTest, EqualReinforcementTakesTheLargerSteelStress)
{
    // w 0.5: neither row raises 3.93; the row of 22.36 (sigma 236.4,
    // limit 3.48e6 0.5 / sigma² 2.9 / 3 = 30.1) reports in both orders,
    // not the one of 15 (sigma 236.4 15 / 22.36 = 158.6, limit above 60).
    point->crackWidthTop = point->crackWidthBottom = 0.5;
    for (bool largerFirst : {false, true}) {
        SCOPED_TRACE(largerFirst);
        rows.clear();
        add_row(0.0, largerFirst ? 22.36 : 15.0);
        add_row(0.0, largerFirst ? 15.0 : 22.36);
        slots[0] = slots[1] = 3.93;
        ASSERT_EQ(run(1, 2), 0);
        EXPECT_DOUBLE_EQ(slots[0], 3.93);
        double s = res().crackSteelStress.v[0];
        EXPECT_NEAR(s, kSigma, 0.005 * kSigma);
        EXPECT_NEAR(res().crackLimitDiameter.v[0], 3.48e6 * 0.5 / (s * s) * 2.9 / 3.0, 1e-9);
        EXPECT_NEAR(res().crackLimitDiameter.v[0], 30.1, 0.4);
        // Not raised: no governing combination.
        EXPECT_EQ(res().crackGoverning.v[0], -1);
        EXPECT_DOUBLE_EQ(load[0], 3.93);
    }
}

TEST_F(CrackDriverTest, GoverningCombinationOfAPlate)
{
    // w 0.15: combination 0 (M 10) keeps 3.93, combination 1 (M 22.36,
    // limit 9.0 mm) raises both bottom layers until the stress is at most
    // sqrt(3.48e6 0.15 2.9 / (3 12)) = 205.1; index 4 / 4 and 6 / 4.
    point->crackWidthTop = point->crackWidthBottom = 0.15;
    for (int i = 0; i < 4; ++i) add_row(0.0, 10.0);
    for (int i = 0; i < 4; ++i) add_row(0.0, 22.36);
    ASSERT_EQ(run(4, 4), 0);
    for (int k : {0, 2}) {
        SCOPED_TRACE(k);
        EXPECT_GT(slots[k], 3.93 * 1.1);
        EXPECT_EQ(res().crackGoverning.v[k], 1);
        EXPECT_LE(res().crackSteelStress.v[k], 205.1 * 1.0001);
        EXPECT_GE(res().crackLimitDiameter.v[k], 12.0 * 0.9999);
        EXPECT_DOUBLE_EQ(load[k], slots[k]);
    }
    for (int k : {1, 3}) {
        EXPECT_DOUBLE_EQ(slots[k], 3.93);
        EXPECT_EQ(res().crackGoverning.v[k], -1);
    }
}

TEST_F(CrackDriverTest, NothingToRun)
{
    // No bar diameters: every row is skipped; no restraint: no minimum.
    for (double& d : point->limitDiameters.v) d = 0.0;
    add_row(0.0, 100.0);
    add_row(0.0, 100.0);
    ASSERT_EQ(run(1, 2), 0);
    EXPECT_DOUBLE_EQ(slots[0], 3.93);
    EXPECT_DOUBLE_EQ(slots[1], 3.93);
    EXPECT_DOUBLE_EQ(res().crackSteelStress.v[0], 0.0);
    EXPECT_DOUBLE_EQ(res().crackLimitDiameter.v[0], 0.0);
    EXPECT_EQ(res().crackGoverning.v[0], -1);
    EXPECT_DOUBLE_EQ(load[0], 3.93);
    EXPECT_DOUBLE_EQ(minimum[0], 0.0);
    EXPECT_DOUBLE_EQ(res().crackMinFct, 0.0);
    EXPECT_DOUBLE_EQ(res().crackMinArea.v[0], 0.0);
}

TEST_F(CrackDriverTest, CoverAtMostThreeCentimetres)
{
    // EC 2 without the annex, direct method: s_r,max = 3.4 10 c + 0.8 0.5
    // 0.425 12 A_ct / A_s with A_ct = 100 15 / 3 = 500. Axis 5, bar 12:
    // c = min(5 - 0.6, 3.0) = 3.0; axis 3.5: 2.9.
    ec2(false);
    point->material = model;
    point->crackMethod = 4;
    point->crackWidthTop = point->crackWidthBottom = 1.0;
    add_row(0.0, 22.36);
    for (double axis : {5.0, 3.5}) {
        SCOPED_TRACE(axis);
        point->axisBottom1 = point->axisTop1 = axis;
        ASSERT_EQ(run(1, 2), 0);
        double cover = std::min(axis - 0.6, 3.0);
        EXPECT_NEAR(res().crackTensionArea.v[0], 500.0, 1e-9);
        EXPECT_NEAR(res().crackSpacing.v[0], 34.0 * cover + 0.17 * 12.0 * 500.0 / 3.93, 1e-9);
    }
}

TEST_F(CrackDriverTest, LimitDiameterStoredAtMost99)
{
    // w 2.0: limit 3.48e6 2.0 / 236.4² 2.9 / 3 = 120.4, clamped by the
    // check to its cap 120; the point keeps 99.0, the engine array 120.
    Crack_State().diameterCap = 120.0;
    point->crackWidthTop = point->crackWidthBottom = 2.0;
    add_row(0.0, 22.36);
    ASSERT_EQ(run(1, 2), 0);
    EXPECT_DOUBLE_EQ(limits[0], 120.0);
    EXPECT_DOUBLE_EQ(res().crackLimitDiameter.v[0], 99.0);
}

TEST_F(CrackDriverTest, FailureCodesInSlotZero)
{
    // A minimum outside the table (EC 2, bar 40 mm) ends with its code.
    ec2(false);
    point->material = model;
    point->restraintMode = 0;
    point->crackWidthLimit = 0;
    for (double& d : point->limitDiameters.v) d = 40.0;
    EXPECT_EQ(run(4, 4), 1);
    EXPECT_DOUBLE_EQ(slots[0], -6.0);
    EXPECT_DOUBLE_EQ(res().crackMinimum.v[0], -6.0);
    EXPECT_EQ(res().crackGoverning.v[0], -1);
}

TEST_F(CrackDriverTest, FailureOfALoadRow)
{
    // Glass-fibre bars with method 1: the minimum fails (-1.0) and so does
    // the load row; slot 0 carries -3.0, the load reinforcement the row's
    // code.
    point->material.steel[0].typeNo = 5;
    point->restraintMode = 0;
    add_row(0.0, 22.36);
    EXPECT_EQ(run(1, 2), 1);
    EXPECT_DOUBLE_EQ(slots[0], -3.0);
    EXPECT_DOUBLE_EQ(minimum[0], -1.0);
    EXPECT_DOUBLE_EQ(load[0], -1.0);
    EXPECT_EQ(res().crackGoverning.v[0], 0);

    // Without restraint the row's own code: direction 2 starts at the gross
    // area, its first loaded row is row 6 of combination 1.
    point->material.steel[0].typeNo = 4;
    point->restraintMode = 2;
    rows.clear();
    add_row(0.0, 22.36);
    add_row(0.0, 22.36);
    add_row(0.0, 0.0);
    add_row(0.0, 0.0);
    for (int i = 0; i < 4; ++i) add_row(0.0, 22.36);
    double entry[4] = {3.93, 3.93, 2000.0, 1000.0};
    std::copy(entry, entry + 4, slots);
    EXPECT_EQ(run(4, 4), 1);
    EXPECT_DOUBLE_EQ(slots[0], -2.0);
    EXPECT_DOUBLE_EQ(load[0], -2.0);
    EXPECT_EQ(res().crackGoverning.v[0], 1);
}

TEST_F(CrackDriverTest, UnusableArguments)
{
    EXPECT_EQ(Calc_NW_Riss(nullptr, nullptr, 0.0, 1, 2, slots, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr),
              1);
    EXPECT_EQ(run(1, 1), 1);
    // Null engine arrays are allowed.
    add_row(0.0, 22.36);
    EXPECT_EQ(Calc_NW_Riss(point.get(), &point->crackLoads, 30.0, 1, 2, slots, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr),
              0);
    EXPECT_NEAR(res().crackSteelStress.v[0], kSigma, 0.005 * kSigma);
}

}  // namespace
