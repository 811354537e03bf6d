// Tests of the section design engine against hand calculations: a plate
// strip b = 100 cm, h = 20 cm, axis distances 3 cm (d = 17 cm), DIN 1045-1,
// C30/37 (f_cd = 0.85 * 30 / 1.5 = 17.0, f_ctm 2.9), B500B as the material
// set-up gives it (f_yd 434.78, rising to f_td 456.52 at 25 per mille); the
// records are set up as the section-design entry leaves them.
#include "rcdesign/bemessungspunkt.h"

#include <cmath>
#include <vector>

#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/forcetr.h"
#include "rctest.h"

namespace {

const double FYD = 500.0 / 1.15;
const double FTD = 525.0 / 1.15;

// Parabola-rectangle stress block at -3.5 per mille (alpha_R 0.8095,
// k_a 0.416) of a 1 m strip with the tension steel of B500B (rising branch
// unless flat) yielding: required area (cm²/m), x/d and the steel strain.
struct HandDesign {
    double area, xi, steelStrain, zeta;
};
HandDesign hand_bending(double M, double d, double fcd, bool flat)
{
    const double alpha = 17.0 / 21.0, ka = 0.416;
    double mu = M / (d * d * fcd * 1000.0);
    double xi = (alpha - std::sqrt(alpha * alpha - 4.0 * alpha * ka * mu)) / (2.0 * alpha * ka);
    double eps = 3.5 * (1.0 - xi) / xi;
    double epsYield = FYD / 200.0;
    double sigma = flat ? FYD : FYD + (FTD - FYD) * (eps - epsYield) / (25.0 - epsYield);
    double force = alpha * xi * d * fcd * 1000.0;
    return {force / (sigma * 1000.0) * 1e4, xi, eps, 1.0 - ka * xi};
}

class Engine : public RcTest {
protected:
    DesignPointRecord* r = nullptr;
    SectionContext ctx{};
    int rowsPerCombination = 4;

    void SetUp() override
    {
        RcTest::SetUp();
        Reset_Engine_State();
        Set_DIN1045_Edition(1);
        r = Get_Design_Point_Record();
        Init_Design_Point(r);
        ASSERT_EQ(Alloc_Material_Layers(&r->material, 1, 2), 0);
        material(false, false);
        section(5, 3.0, 3.0);
    }
    void TearDown() override
    {
        Reset_Engine_State();
        RcTest::TearDown();
    }
    // DIN 1045-1 (or EN 1992-1-1 with the recommended values), C30/37, B500B;
    // flat: no hardening (f_td = f_yd).
    void material(bool eurocode, bool flat)
    {
        MaterialModel& m = r->material;
        m.code = 1;
        m.situation = 2;
        m.gammaC = 1.5;
        m.gammaS = 1.15;
        m.ec2Code = eurocode ? 1 : 0;
        Get_EC2_Parameters_For_Code(eurocode ? 4 : 1, m.ec2Block);
        m.ec2Block->mode_flag = eurocode ? 0 : 1;
        m.concrete[0].classNo = 9;
        m.concrete[0].density = 2200.0;
        m.concrete[0].alphaCC = 0.85;
        for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 4;
        ASSERT_EQ(Setup_Stress_Strain(&m, 0), 0);
        m.concrete[0].fctm = 2.9;
        if (flat)
            for (int i = 0; i < 2; ++i) m.steel[i].ftd = m.steel[i].fyd;
    }
    void section(int calcMode, double top, double bottom)
    {
        r->calcMode = calcMode;
        rowsPerCombination = calcMode == 5 ? 4 : (calcMode == 6 ? 2 : 8);
        r->thickness = 20.0;
        r->thicknessM = 0.2;
        r->stripWidth = 100.0;
        r->axisTop1 = r->axisTop2 = top;
        r->axisBottom1 = r->axisBottom2 = bottom;
        r->angle1 = 0.0;
        r->angle2 = 90.0;
        r->transformMethod = calcMode == 7 ? TRANSFORM_THUERLIMANN : TRANSFORM_PLUS_MINUS_ORTHO;
        r->designMode = 1;
        r->runMode = 0;
        r->engineRatio = 100.0;
        r->maxRatioPercent = 4.0;
        r->minRatioSwitch = 1.0;
        for (int j = 0; j < 4; ++j) r->layerAreas.v[j] = 0.0001;
    }
    // Load rows {n_x, n_y, n_xy, m_x, m_y, m_xy}, factor 1, transformed as
    // the entry does; minimumRows appends the cracking-moment rows.
    void loads(const std::vector<std::vector<double>>& rows, bool minimumRows = false)
    {
        int n = static_cast<int>(rows.size());
        ASSERT_EQ(Alloc_Load_Records(&r->designLoads.loads, n), -1);
        r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            CombinationForceRow& w = r->designLoads.loads[i];
            w.w[0] = 1.0;
            for (int k = 0; k < 6; ++k) w.w[1 + k] = rows[i][k];
        }
        ASSERT_GE(Calc_Richtungsschnittgroessen(r, &r->designLoads, rowsPerCombination, FORCE_KIND_DESIGN), 0);
        if (minimumRows) append_minimum_rows();
    }
    // Design rows {N, M} given directly, factor 1.
    void rows(const std::vector<std::vector<double>>& given)
    {
        int n = static_cast<int>(given.size());
        ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, n), -1);
        ASSERT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
        r->designLoads.outCount = n;
        r->designLoads.count = n / rowsPerCombination;
        for (int i = 0; i < n; ++i) {
            r->designLoads.out[i].w[0] = 1.0;
            r->designLoads.out[i].w[1] = given[i][0];
            r->designLoads.out[i].w[2] = given[i][1];
        }
    }
    // Four pseudo-combinations (first value 1.0) behind the design rows.
    void append_minimum_rows()
    {
        CheckLoadVector& v = r->designLoads;
        int n = v.outCount + 4;
        DesignForceRow* grown = nullptr;
        ASSERT_EQ(Alloc_Design_Forces(&grown, n), -1);
        for (int i = 0; i < v.outCount; ++i) grown[i] = v.out[i];
        for (int i = v.outCount; i < n; ++i) grown[i].w[0] = 1.0;
        Free_Design_Forces(&v.out);
        v.out = grown;
        v.outCount = n;
        ASSERT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
    }
    int run()
    {
        Init_Querschnitt_Context(&ctx);
        EXPECT_EQ(Set_Querschnitt_Context(&ctx, 0, r->thickness, r->stripWidth, 0, 0, 0, 0, r->axisTop1,
                                          r->axisBottom1, -1.0, &r->material),
                  1);
        return Calc_Bemessungspunkt(r, 0, &ctx, rowsPerCombination, 4);
    }
    const CombinationRecord& row(int i) const { return r->combinations[i]; }
    const double* required() const { return r->results.requiredULS.v; }
};

TEST_F(Engine, PlateUnderPureBendingMatchesTheDesignTable)
{
    loads({{0, 0, 0, 50, 0, 0}});
    ASSERT_EQ(run(), 0);
    HandDesign hand = hand_bending(50.0, 0.17, 17.0, false);
    EXPECT_NEAR(hand.xi, 0.1331, 1e-4);
    EXPECT_NEAR(hand.steelStrain, 22.80, 0.01);
    EXPECT_NEAR(hand.area, 6.85, 0.005);
    EXPECT_NEAR(required()[LAYER_1U], hand.area, 0.01);
    EXPECT_NEAR(required()[LAYER_1U] * 0.01 / 0.2, 0.34, 0.01);  // per cent of A_c (0.5 % of b d)
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2U], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2O], 0.0);
    const CombinationRecord& c = row(0);
    EXPECT_EQ(c.mainLayer, 0);
    EXPECT_DOUBLE_EQ(c.compressionSide, 90.0);
    EXPECT_NEAR(c.strainMin, -3.5, 1e-3);
    EXPECT_NEAR(c.steelStrainMax, 22.80, 0.02);
    EXPECT_NEAR(c.effectiveDepth, 17.0, 1e-6);
    EXPECT_NEAR(c.xi, 0.1331, 5e-4);
    EXPECT_NEAR(c.zeta, 0.945, 1e-3);
    EXPECT_NEAR(c.gamma, 1.0, 1e-12);
    EXPECT_EQ(c.status & (COMB_FAILURE_MASK | COMB_COMPRESSION_MEMBER), 0);
    EXPECT_NEAR(r->results.totalSum, hand.area, 0.01);
    EXPECT_NEAR(r->results.totalReinforcement.v[LAYER_1U], hand.area, 0.01);
    // The section values of the strip.
    EXPECT_NEAR(r->sectionInertia, 6.6667, 1e-4);
    EXPECT_DOUBLE_EQ(r->centroidDepth, 10.0);
}

TEST_F(Engine, FlatTopBranchGivesTheTableValue)
{
    material(false, true);
    loads({{0, 0, 0, 50, 0, 0}});
    ASSERT_EQ(run(), 0);
    // omega 0.1077 of the design table: A_s = omega b d f_cd / f_yd.
    double table = 0.1077 * 100.0 * 17.0 * 17.0 / FYD;
    EXPECT_NEAR(table, 7.16, 0.005);
    EXPECT_NEAR(required()[LAYER_1U], table, 0.01);
    EXPECT_NEAR(required()[LAYER_1U], hand_bending(50.0, 0.17, 17.0, true).area, 0.01);
}

TEST_F(Engine, CrackingMomentRowGovernsTheBottomLayerOfDirectionOne)
{
    r->minReinforcement = 2.1;  // the entry's value for plates
    loads({{0, 0, 0, 10, 0, 0}}, true);
    ASSERT_EQ(r->designLoads.outCount, 8);
    ASSERT_EQ(run(), 0);
    // The design row: steel at its limit strain 25 per mille, sigma_s = f_td.
    EXPECT_NEAR(row(0).steelStrainMax, 25.0, 1e-3);
    EXPECT_NEAR(row(0).area[0], 1.31, 0.005);
    // Cracking moment f_ctm b h² / 6 = 19.33 kNm/m on the bottom face.
    double mcr = 2.9 * 1.0 * 0.2 * 0.2 / 6.0 * 1000.0;
    EXPECT_NEAR(mcr, 19.33, 0.005);
    EXPECT_NEAR(r->designLoads.out[4].w[2], mcr, 1e-9);
    EXPECT_DOUBLE_EQ(r->designLoads.out[5].w[2], 0.0);   // top face of direction 1 not needed
    EXPECT_DOUBLE_EQ(r->designLoads.out[6].w[2], 0.0);
    EXPECT_DOUBLE_EQ(r->designLoads.out[7].w[2], 0.0);
    // Designed with f_yk 500 and a flat law: the concrete strain stays below
    // -3.5; the hand value from the strain state of the row.
    const CombinationRecord& m = row(4);
    EXPECT_TRUE(m.status & COMB_MINIMUM_GOVERNS);
    EXPECT_NEAR(m.strainMin, -1.74, 0.01);
    EXPECT_NEAR(m.area[0], 2.33, 0.01);
    EXPECT_DOUBLE_EQ(m.minimumArea[0], m.area[0]);
    EXPECT_NEAR(required()[LAYER_1U], 2.33, 0.01);
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2U], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2O], 0.0);
    // The steel laws are back at their design values.
    EXPECT_NEAR(ctx.lowerLayerLaw.fy, FYD * 1000.0, 1e-6);
    EXPECT_NEAR(ctx.upperLayerLaw.k, FTD / FYD, 1e-12);
}

}  // namespace
