// Tests of the section design engine against hand calculations: a plate
// strip b = 100 cm, h = 20 cm, axis distances 3 cm (d = 17 cm), DIN 1045-1,
// C30/37 (f_cd = 0.85 * 30 / 1.5 = 17.0, f_ctm 2.9), B500B as the material
// set-up gives it (f_yd 434.78, rising to f_td 456.52 at 25 per mille); the
// records are set up as the section-design entry leaves them.
#include "rcdesign/bemessungspunkt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "material/bending.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/designentry.h"
#include "rcdesign/driversteps.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/forcetr.h"
#include "rcdesign/slotstatus.h"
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

class Engine : public EngineTest {
protected:
    int rowsPerCombination = 4;

    void SetUp() override
    {
        EngineTest::SetUp();
        Set_DIN1045_Edition(1);
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        material(false, false);
        section(5, 3.0, 3.0);
    }
    // DIN 1045-1 (or EN 1992-1-1 with the recommended values), C30/37, B500B;
    // flat: no hardening (f_td = f_yd).
    void material(bool eurocode, bool flat)
    {
        MaterialModel& m = r->material;
        ASSERT_EQ(Set_Test_Material_C30_B500(m, eurocode), 0);
        m.concrete[0].fctm = 2.9;
        if (flat)
            for (int i = 0; i < 2; ++i) m.steel[i].ftd = m.steel[i].fyd;
    }
    void section(int calcMode, double top, double bottom)
    {
        Set_Test_Strip(*r, calcMode, 20.0, top, bottom);
        rowsPerCombination = calcMode == 5 ? 4 : (calcMode == 6 ? 2 : 8);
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
    // the entry does (a membrane's forces stand in the moment words);
    // minimumRows appends the cracking-moment rows.
    void loads(const std::vector<std::vector<double>>& rows, bool minimumRows = false)
    {
        int n = static_cast<int>(rows.size());
        ASSERT_EQ(Alloc_Load_Records(&r->designLoads.loads, n), -1);
        r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            CombinationForceRow& w = r->designLoads.loads[i];
            w.w[0] = 1.0;
            for (int k = 0; k < 6; ++k) w.w[1 + k] = rows[i][k];
            if (r->calcMode == 6)
                for (int k = 0; k < 3; ++k) w.w[4 + k] = rows[i][k];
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

TEST_F(Engine, WallMinimumOfAMembrane)
{
    section(6, 3.0, 3.0);
    r->minReinforcement = 3.1;  // the entry's value for membranes
    r->minReinforcementRule = 3;
    loads({{-500, 0, 0, 0, 0, 0}});
    ASSERT_EQ(run(), 0);
    // |N| below 0.3 f_cd A_c = 1020 kN/m: 15 A_c = 3.0 cm²/m, half per face.
    EXPECT_NEAR(0.3 * 17.0 * 0.2 * 1000.0, 1020.0, 1e-9);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(row(i).status & COMB_RULE_MINIMUM_RAISED) << i;
        EXPECT_DOUBLE_EQ(row(i).minimumArea[0], 1.5);
        EXPECT_DOUBLE_EQ(row(i).minimumArea[1], 1.5);
        EXPECT_DOUBLE_EQ(row(i).area[0], 1.5);
        EXPECT_DOUBLE_EQ(row(i).areaBeforeMinimum[0], 0.0);
    }
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(required()[j], 1.5) << j;
    EXPECT_DOUBLE_EQ(r->results.totalSum, 6.0);

    // Above 0.3 f_cd A_c under the DIN 1045-1 edition 1: 30 A_c.
    loads({{-1500, 0, 0, 0, 0, 0}});
    std::memset(&r->results, 0, sizeof r->results);
    ASSERT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(row(0).minimumArea[0], 3.0);
}

TEST_F(Engine, EurocodePlateMinimumAppliesOnlyToLayersWithSteel)
{
    material(true, false);
    r->minReinforcement = 2.1;
    r->minReinforcementRule = 1;
    loads({{0, 0, 0, 15, 0, 0}});  // no cracking-moment rows with the annex values
    ASSERT_EQ(r->designLoads.outCount, 4);
    ASSERT_EQ(run(), 0);
    // 0.26 f_ctm / f_yk = 0.26 2.9 / 500 = 0.001508 above the bound 0.0013.
    double rho = 0.26 * 2.9 / 500.0;
    EXPECT_NEAR(rho, 0.001508, 2e-6);
    double minimum = rho * 100.0 * 17.0;
    EXPECT_NEAR(minimum, 2.564, 0.001);
    const CombinationRecord& c = row(0);
    EXPECT_LT(c.areaBeforeMinimum[0], minimum);
    EXPECT_GT(c.areaBeforeMinimum[0], 0.01);
    EXPECT_NEAR(c.effectiveDepth, 17.0, 1e-6);
    EXPECT_NEAR(c.area[0], minimum, 1e-9);
    EXPECT_NEAR(c.minimumArea[1], minimum, 1e-9);
    EXPECT_DOUBLE_EQ(c.area[1], 0.0);   // no steel in the top layer: not raised
    EXPECT_TRUE(c.status & COMB_MINIMUM_GOVERNS);
    EXPECT_NEAR(required()[LAYER_1U], minimum, 1e-9);
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 0.0);
}

// Wall minimum in total (both faces) for a membrane strip under the norm
// rules, by hand: B500 f_yd = 500 / 1.15 = 434.78, A_c = h b.
TEST_F(Engine, WallMinimumAfterTheNorms)
{
    struct Case {
        const char* what;
        bool eurocode;          // EN 1992-1-1 with the recommended values
        int edition;            // DIN 1045-1: 1 of 2001, 0 of 2008
        int classNo;            // 9 C30/37, 10 C35/45
        double h, N;            // cm, kN/m
        double total;           // cm²/m, both faces
    };
    const double fcd35 = 0.85 * 35.0 / 1.5;
    const Case table[] = {
        // 0.3 f_cd A_c = 0.3 19.833 0.25 1000 = 1487.5 <= 2025: 0.003 2500
        // = 7.50, above 0.15 |N| / f_yd = 0.15 2025 / 434.78 10 = 6.99.
        {"2008, |N| above 0.3 f_cd A_c", false, 0, 10, 25.0, -2025.0, 7.50},
        // Below it 0.15 |N| / f_yd = 4.83 is above 0.0015 A_c = 3.75.
        {"2008, force term", false, 0, 10, 25.0, -1400.0, 0.15 * 1400.0 / FYD * 10.0},
        {"2008, small force", false, 0, 10, 25.0, -500.0, 3.75},
        {"2001, |N| above 0.3 f_cd A_c", false, 1, 10, 25.0, -2025.0, 7.50},
        {"2001, below", false, 1, 10, 25.0, -1400.0, 3.75},
        // EN 1992-1-1 9.6.2 (1): 0.002 A_c = 0.002 3000 = 6.0, any force.
        {"EN, recommended ratio", true, 1, 9, 30.0, -500.0, 6.0},
        {"EN, recommended ratio, large force", true, 1, 9, 30.0, -2000.0, 6.0},
    };
    EXPECT_NEAR(0.3 * fcd35 * 0.25 * 1000.0, 1487.5, 1e-9);
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        Set_DIN1045_Edition(c.edition);
        material(c.eurocode, false);
        r->material.concrete[0].classNo = c.classNo;
        ASSERT_EQ(Setup_Stress_Strain(&r->material, 0), 0);
        section(6, 5.0, 5.0);
        Set_Test_Strip(*r, 6, c.h, 5.0, 5.0);
        r->minReinforcement = 3.1;
        r->minReinforcementRule = 3;
        loads({{c.N, 0, 0, 0, 0, 0}});
        std::memset(&r->results, 0, sizeof r->results);
        ASSERT_EQ(run(), 0);
        if (c.classNo == 10) {
            EXPECT_NEAR(r->material.concrete[0].fcd, fcd35, 1e-9);
        }
        EXPECT_NEAR(row(0).minimumArea[0], c.total / 2.0, 1e-9);
        EXPECT_NEAR(row(0).minimumArea[1], c.total / 2.0, 1e-9);
        EXPECT_NEAR(required()[LAYER_1U] + required()[LAYER_1O], c.total, 1e-9);
    }
    // The German annex of the Eurocode asks for what the 2008 edition does,
    // whatever the edition switch: 4.83 below, 7.50 above 0.3 f_cd A_c.
    for (double N : {-1400.0, -2025.0}) {
        SCOPED_TRACE(N);
        Set_DIN1045_Edition(1);
        material(true, false);
        r->material.ec2Block->mode_flag = 1;
        r->material.concrete[0].classNo = 10;
        ASSERT_EQ(Setup_Stress_Strain(&r->material, 0), 0);
        section(6, 5.0, 5.0);
        Set_Test_Strip(*r, 6, 25.0, 5.0, 5.0);
        r->minReinforcement = 3.1;
        r->minReinforcementRule = 3;
        loads({{N, 0, 0, 0, 0, 0}});
        std::memset(&r->results, 0, sizeof r->results);
        ASSERT_EQ(run(), 0);
        EXPECT_NEAR(2.0 * row(0).minimumArea[0], N < -1487.5 ? 7.50 : 0.15 * 1400.0 / FYD * 10.0, 1e-9);
    }
}

TEST_F(Engine, MembraneInTensionWithSmallEccentricity)
{
    material(false, true);
    section(6, 3.0, 3.0);
    loads({{300, 0, 0, 0, 0, 0}});
    ASSERT_EQ(run(), 0);
    double perFace = 300.0 / (2.0 * FYD) * 10.0;
    EXPECT_NEAR(perFace, 3.45, 0.005);
    EXPECT_NEAR(row(0).area[0], perFace, 0.005);
    EXPECT_NEAR(row(0).area[1], perFace, 0.005);
    EXPECT_TRUE(row(0).status & COMB_TENSION_MEMBER);
    EXPECT_DOUBLE_EQ(row(0).compressionDepth, 0.0);
    EXPECT_NEAR(row(0).effectiveDepth, 14.0, 1e-9);   // h - c_o - c_u
    EXPECT_NEAR(required()[LAYER_1U], perFace, 0.005);
    EXPECT_NEAR(required()[LAYER_1O], perFace, 0.005);
}

TEST_F(Engine, TransverseRatioRaisesTheWeakerDirection)
{
    EngineCall call{};
    call.record = r;
    call.layerCount = 4;
    r->transverseRatio = 0.2;
    double* req = r->results.requiredULS.v;
    req[LAYER_1U] = 10.0;
    req[LAYER_2U] = 1.0;
    req[LAYER_1O] = 0.5;
    req[LAYER_2O] = 5.0;
    Engine_Transverse_Ratio(call);
    EXPECT_DOUBLE_EQ(req[LAYER_2U], 2.0);
    EXPECT_DOUBLE_EQ(req[LAYER_1U], 10.0);
    EXPECT_DOUBLE_EQ(req[LAYER_1O], 1.0);
    EXPECT_DOUBLE_EQ(req[LAYER_2O], 5.0);
}

// Compression rows of a 20 cm plate: e/h = |M/N| 100 / h against the
// compression-member limit (0.35 Eurocode, 0.3 DIN 1045-1) and ten times it.
TEST_F(Engine, CompressionMemberClassification)
{
    struct Case {
        bool eurocode;
        double M;           // with N = -1000
        bool member;        // 0x2 and 0x4000000
        bool range;         // status2 0x800
    };
    const Case cases[] = {
        {true, 500.0, false, true},     // e/h 2.5
        {true, 50.0, true, true},       // e/h 0.25
        {false, 50.0, true, true},
        {true, 64.0, true, true},       // e/h 0.32
        {false, 64.0, false, true},
        {false, 700.0, false, false},   // e/h 3.5 >= 3.0
    };
    for (const Case& k : cases) {
        material(k.eurocode, false);
        rows({{-1000.0, k.M}, {0, 0}, {0, 0}, {0, 0}});
        std::memset(&r->results, 0, sizeof r->results);
        run();
        const CombinationRecord& c = row(0);
        SCOPED_TRACE(testing::Message() << "EC " << k.eurocode << " M " << k.M);
        EXPECT_EQ((c.status & COMB_COMPRESSION_MEMBER) != 0, k.member);
        EXPECT_EQ((c.status & COMB_COMPRESSION_MEMBER_CLASS) != 0, k.member);
        EXPECT_EQ((c.status2 & COMB2_COMPRESSION_RANGE) != 0, k.range);
        EXPECT_EQ(Engine_State().compressionLimit, k.eurocode ? 0.35 : 0.3);
    }
}

TEST_F(Engine, ZeroForcesGiveNoReinforcement)
{
    section(5, 3.0, 4.0);
    rows({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    ASSERT_EQ(run(), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(row(i).area[0], 0.0);
        EXPECT_DOUBLE_EQ(row(i).area[1], 0.0);
        EXPECT_DOUBLE_EQ(row(i).compressionSide, 0.0);
        EXPECT_DOUBLE_EQ(row(i).effectiveDepth, 16.0);  // h - max(c_o, c_u)
        EXPECT_EQ(row(i).mainLayer, 0);
    }
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(required()[j], 0.0);
}

// A solver that finds no unsymmetric solution: 2 and 5 cm²/m.
int no_unsymmetric_solution(SectionContext*, double, double, double, int, BendingDesignRecord* b)
{
    *b = BendingDesignRecord{};
    b->areaUpper = 2e-4;
    b->areaLower = 5e-4;
    b->areaTotal = 7e-4;
    return -1;
}

TEST_F(Engine, NoUnsymmetricSolutionGivesEqualAreas)
{
    Engine_State().bendingSolver = no_unsymmetric_solution;
    rows({{0, 30.0}, {0, 0}, {0, 0}, {0, 0}});
    ASSERT_EQ(run(), 0);
    const CombinationRecord& c = row(0);
    EXPECT_TRUE(c.status & COMB_NO_UNSYMMETRIC_SOLUTION);
    EXPECT_DOUBLE_EQ(c.area[0], 5.0);
    EXPECT_DOUBLE_EQ(c.area[1], 5.0);
    // The strain state of the symmetric section carries M = 30 with the
    // top face compressed.
    EXPECT_LT(c.strainMin, 0.0);
    EXPECT_GT(c.steelStrainMax, 0.0);
    EXPECT_DOUBLE_EQ(c.compressionSide, 90.0);
    EXPECT_NEAR(c.effectiveDepth, 17.0, 1e-6);
    EXPECT_DOUBLE_EQ(required()[LAYER_1U], 5.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 5.0);
}

TEST_F(Engine, PlainConcreteWithSteelFailsThePoint)
{
    r->designMode = 4;
    Rcdesign_State().fixedMinimum = LayerValues{{1.0, 1.0, 1.0, 1.0}};
    loads({{0, 0, 0, 50, 0, 0}});
    EXPECT_EQ(run(), 1);
    const CombinationRecord& c = row(0);
    EXPECT_TRUE(c.status & COMB_NOT_DESIGNED);
    EXPECT_DOUBLE_EQ(c.area[0], -1.0);
    EXPECT_DOUBLE_EQ(c.area[1], -1.0);
    EXPECT_DOUBLE_EQ(c.xi, -1.0);
    EXPECT_DOUBLE_EQ(c.zeta, -1.0);
    EXPECT_DOUBLE_EQ(c.effectiveDepth, 0.0);
    // The rows without moment carried no steel and stay designed.
    EXPECT_FALSE(row(2).status & COMB_NOT_DESIGNED);
    EXPECT_DOUBLE_EQ(row(2).area[0], 0.0);
    for (int j = 0; j < 4; ++j) {
        EXPECT_DOUBLE_EQ(required()[j], -1.0);
        EXPECT_DOUBLE_EQ(r->results.bendingBeforeMinimum.v[j], -1.0);
        EXPECT_DOUBLE_EQ(r->results.totalReinforcement.v[j], -1.0);
    }
    EXPECT_DOUBLE_EQ(r->results.totalSum, -1.0);
}

TEST_F(Engine, ShellDirectionsUseTheirOwnAxisDistances)
{
    section(7, 3.0, 3.0);
    r->axisTop2 = r->axisBottom2 = 5.0;
    loads({{0, 0, 0, 50, 50, 0}, {0, 0, 0, -50, 0, 0}});
    ASSERT_EQ(r->designLoads.outCount, 16);
    ASSERT_EQ(run(), 0);
    double a17 = hand_bending(50.0, 0.17, 17.0, false).area;
    double a15 = hand_bending(50.0, 0.15, 17.0, false).area;
    EXPECT_NEAR(a15, 8.01, 0.01);
    for (int comb = 0; comb < 2; ++comb)
        for (int k = 0; k < 8; ++k) {
            const CombinationRecord& c = row(comb * 8 + k);
            SCOPED_TRACE(testing::Message() << "row " << comb * 8 + k);
            EXPECT_NEAR(c.effectiveDepth, k < 4 ? 17.0 : 15.0, 1e-6);
        }
    // m_x = 50 bottom and -50 top in direction 1, m_y = 50 in direction 2.
    EXPECT_NEAR(required()[LAYER_1U], a17, 0.01);
    EXPECT_NEAR(required()[LAYER_1O], a17, 0.01);
    EXPECT_NEAR(required()[LAYER_2U], a15, 0.01);
    EXPECT_DOUBLE_EQ(required()[LAYER_2O], 0.0);
}

TEST_F(Engine, NoDesignRowsStillGetTheFixedMinimum)
{
    rows({});
    Rcdesign_State().fixedMinimum = LayerValues{{1.0, 2.0, 3.0, 4.0}};
    ASSERT_EQ(run(), 0);
    for (int j = 0; j < 4; ++j) {
        EXPECT_DOUBLE_EQ(required()[j], j + 1.0);
        EXPECT_DOUBLE_EQ(r->results.bendingBeforeMinimum.v[j], 0.0);
        EXPECT_DOUBLE_EQ(r->results.totalReinforcement.v[j], j + 1.0);
    }
    EXPECT_DOUBLE_EQ(r->results.totalSum, 10.0);
}

TEST_F(Engine, ServiceabilityPassAppliesOnlyTheLayerPass)
{
    r->runMode = 4;
    loads({{0, 0, 0, 50, 0, 0}});
    Rcdesign_State().fixedMinimum = LayerValues{{2.0, 0.0, 0.0, 1.0}};
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(row(0).mainLayer, 0);     // untouched: the rows are not designed
    EXPECT_DOUBLE_EQ(row(0).area[0], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_1U], 2.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2O], 1.0);
    EXPECT_DOUBLE_EQ(r->results.totalSum, 3.0);
}

// A solver that fails for one moment and designs the others.
int fails_below_40(SectionContext* ctx, double N, double M, double f, int mode, BendingDesignRecord* b)
{
    if (M > 1.0 && M < 40.0) {
        *b = BendingDesignRecord{};
        return 1;
    }
    return Calc_Biegebemessung(ctx, N, M, f, mode, b);
}

TEST_F(Engine, AFailedRowMarksOnlyItself)
{
    Engine_State().bendingSolver = fails_below_40;
    loads({{0, 0, 0, 30, 0, 0}, {0, 0, 0, 50, 0, 0}});
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(row(0).status & COMB_NOT_DESIGNED);
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(row(i).status & COMB_NOT_DESIGNED) << i;
    EXPECT_NEAR(row(4).area[0], 6.85, 0.01);
    EXPECT_DOUBLE_EQ(r->results.totalSum, -1.0);
}

TEST_F(Engine, AboveTheMaximumRatioNoTotalsAreGiven)
{
    // 6.85 cm²/m are 0.34 % of A_c: one row above 0.3 %.
    r->maxRatioPercent = 0.3;
    loads({{0, 0, 0, 50, 0, 0}});
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(row(0).status & COMB_ABOVE_MAX_RATIO);
    EXPECT_FALSE(row(1).status & COMB_ABOVE_MAX_RATIO);
    // The bending result stays for the report; the totals are void.
    EXPECT_NEAR(required()[LAYER_1U], 6.85, 0.01);
    EXPECT_DOUBLE_EQ(r->results.totalReinforcement.v[LAYER_1U], -1.0);
    EXPECT_DOUBLE_EQ(r->results.totalSum, -1.0);
}

TEST_F(Engine, MaximumRatioOverTheLayersOfACombination)
{
    // Each direction 0.34 %, together 0.69 % of A_c: every row of the
    // combination is above 0.5 %, the second combination is not.
    r->maxRatioPercent = 0.5;
    loads({{0, 0, 0, 50, 50, 0}, {0, 0, 0, 50, 0, 0}});
    EXPECT_EQ(run(), 1);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(row(i).status & COMB_ABOVE_MAX_RATIO) << i;
    for (int i = 4; i < 8; ++i) EXPECT_FALSE(row(i).status & COMB_ABOVE_MAX_RATIO) << i;
    EXPECT_DOUBLE_EQ(r->results.totalSum, -1.0);
}

TEST_F(Engine, OppositeLayerNeedsMoreThanTheMainLayer)
{
    rows({{-4000.0, 100.0}, {0, 0}, {0, 0}, {0, 0}});
    ASSERT_EQ(run(), 0);
    const CombinationRecord& c = row(0);
    EXPECT_EQ(c.mainLayer, 0);
    EXPECT_GT(c.area[1], c.area[0] + 0.001);
    EXPECT_TRUE(c.status & COMB_OPPOSITE_LAYER_LARGER);
}

TEST_F(Engine, ConcentricCompressionUsesTheRaisedStrain)
{
    rows({{-4000.0, 0.0}, {-100.0, 50.0}, {0, 0}, {0, 0}});
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(row(0).status & COMB_CONCENTRIC_STRAIN);
    EXPECT_NEAR(row(0).strainMin, -2.2, 1e-6);
    EXPECT_FALSE(row(1).status & COMB_CONCENTRIC_STRAIN);
    // Compression without steel in tension: z/d of the compressed section.
    EXPECT_TRUE(row(0).status & COMB_COMPRESSED_ZETA);
    EXPECT_DOUBLE_EQ(ctx.concreteLaw.epsC2, -0.002);
    // A_s = (4000 - 17000 x 0.2) / sigma_s(2.2 per mille) both faces; the
    // steel has just yielded (2.174 per mille) and hardens a little.
    double sigma = FYD + (FTD - FYD) * (2.2 - FYD / 200.0) / (25.0 - FYD / 200.0);
    double total = (4000.0 - 3400.0) / sigma * 10.0;
    EXPECT_NEAR(row(0).area[0] + row(0).area[1], total, 0.01);
}

TEST_F(Engine, HugeFiniteForcesGiveNoNaN)
{
    rows({{-1e8, 1e8}, {1e8, -1e7}, {1e9, 0}, {-1e9, 0}});
    int rc = run();
    EXPECT_TRUE(rc == 0 || rc == 1);
    for (int i = 0; i < 4; ++i) {
        const CombinationRecord& c = row(i);
        for (double v : {c.area[0], c.area[1], c.xi, c.zeta, c.effectiveDepth, c.strainMin, c.strainMax,
                         c.steelStrainMax, c.compressionDepth, c.gamma})
            EXPECT_TRUE(std::isfinite(v)) << i;
    }
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(required()[j]));
    EXPECT_TRUE(std::isfinite(r->results.totalSum));
}

// Which cracking-moment rows a design row asks for: option 1 leaves out
// tension members and compression members, option 2 takes every row with
// steel; a negative moment asks for the top face.
TEST_F(Engine, CrackingMomentRowsFollowTheDesignRows)
{
    struct Case {
        int option;
        double N, M;            // design row 0 (direction 1)
        bool bottom, top;       // cracking rows of direction 1 kept
    };
    const Case cases[] = {
        {2, 0.0, 30.0, true, false},
        {2, 0.0, -30.0, false, true},
        {1, 0.0, -30.0, false, true},
        {1, 300.0, 10.0, false, false},     // tension member: not counted under option 1
        {2, 300.0, 10.0, true, false},
        {2, 0.0, 0.0, false, false},        // no steel
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "option " << k.option << " N " << k.N << " M " << k.M);
        r->minReinforcement = k.option + 0.1;
        rows({{k.N, k.M}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        std::memset(&r->results, 0, sizeof r->results);
        ASSERT_EQ(run(), 0);
        double mcr = 2.9 * 0.2 * 0.2 / 6.0 * 1000.0;
        EXPECT_NEAR(r->designLoads.out[4].w[2], k.bottom ? mcr : 0.0, 1e-9);
        EXPECT_NEAR(r->designLoads.out[5].w[2], k.top ? -mcr : 0.0, 1e-9);
        EXPECT_DOUBLE_EQ(r->designLoads.out[6].w[2], 0.0);
        EXPECT_DOUBLE_EQ(r->designLoads.out[7].w[2], 0.0);
        if (k.N == 0.0) {
            EXPECT_EQ(required()[LAYER_1U] >= 2.3, k.bottom);
            EXPECT_EQ(required()[LAYER_1O] >= 2.3, k.top);
        }
    }
}

// Old DIN 1045 (global safety factor): a row with its own factor keeps it;
// a bending row whose minimum ratio governs is designed once more without
// it for the shear step, while the envelope keeps the minimum.
TEST_F(Engine, OldDinRowsAndTheSecondPass)
{
    MaterialModel& m = r->material;
    m.code = 0;
    m.situation = 0;
    m.gammaC = m.gammaS = 1.0;
    m.concrete[0].classNo = 2;
    for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 2;
    ASSERT_EQ(Setup_Stress_Strain(&m, 0), 0);
    auto design = [&](double minimumRatio) {
        r->minRatioSwitch = minimumRatio;
        rows({{0.0, 10.0}, {0, 0}, {0, 0}, {0, 0}});
        r->designLoads.out[0].w[0] = 1.75;
        std::memset(&r->results, 0, sizeof r->results);
        ASSERT_EQ(run(), 0);
    };
    r->shearEnable = 1;
    design(0.0);
    double plain = row(0).area[0];
    EXPECT_GT(plain, 0.1);
    EXPECT_TRUE(row(0).status & COMB_OWN_SAFETY_FACTOR);
    EXPECT_DOUBLE_EQ(row(0).gamma, 1.75);
    EXPECT_FALSE(row(0).status & COMB_MINIMUM_GOVERNS);

    design(0.5);
    EXPECT_TRUE(row(0).status & COMB_MINIMUM_GOVERNS);
    EXPECT_NEAR(row(0).area[0], plain, 1e-9);       // the second solution
    EXPECT_GT(required()[LAYER_1U], plain + 0.05);  // the minimum stays in the envelope
    EXPECT_DOUBLE_EQ(ctx.minFactor, 0.5);

    // Without the shear step the row keeps its first solution.
    r->shearEnable = 0;
    design(0.5);
    EXPECT_NEAR(row(0).area[0], required()[LAYER_1U], 1e-9);
}

TEST_F(Engine, ChecksThatDoNotRunYetAreNotDeterminable)
{
    r->runMode = 4;
    r->crackEnable = 2;
    loads({{0, 0, 0, 50, 0, 0}});
    Rcdesign_State().fixedMinimum = LayerValues{{2.0, 0.0, 0.0, 0.0}};
    EXPECT_EQ(run(), 1);
    EXPECT_DOUBLE_EQ(r->results.requiredPerCheck[RESULT_CHECK_CRACK].v[LAYER_1U], -1.0);
    EXPECT_DOUBLE_EQ(r->results.totalReinforcement.v[LAYER_1U], -1.0);
    EXPECT_DOUBLE_EQ(r->results.totalReinforcement.v[LAYER_1O], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_1U], 2.0);
}

TEST_F(Engine, ZeroThicknessGivesNoNaN)
{
    r->thickness = 0.0;
    r->thicknessM = 0.0;
    r->minReinforcement = 2.1;
    rows({{0, 10.0}, {-100.0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    int rc = run();
    EXPECT_TRUE(rc == 0 || rc == 1);
    for (int i = 0; i < 8; ++i)
        for (double v : {row(i).area[0], row(i).area[1], row(i).xi, row(i).zeta, row(i).effectiveDepth})
            EXPECT_TRUE(std::isfinite(v)) << i;
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(required()[j]));
}

TEST_F(Engine, InvalidArgumentsDesignNothing)
{
    rows({{0, 10.0}, {0, 0}, {0, 0}, {0, 0}});
    Init_Querschnitt_Context(&ctx);
    EXPECT_EQ(Calc_Bemessungspunkt(nullptr, 0, &ctx, 4, 4), 1);
    EXPECT_EQ(Calc_Bemessungspunkt(r, 0, nullptr, 4, 4), 1);
    EXPECT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 0, 4), 1);
    EXPECT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 4, 5), 1);
    EXPECT_EQ(row(0).mainLayer, 0);
}

// designMode 2 with existing reinforcement in the context's two bars: a
// centric tension of 300 kN/m with a flat steel law needs 300 / (2 f_yd) =
// 3.45 cm²/m per face in total, whatever part of it exists already; the
// existing 3.0 (bottom) and 1.0 (top) are part of the row's areas.
TEST_F(Engine, ExistingReinforcementIsPartOfTheRowAreas)
{
    material(false, true);
    r->designMode = 2;
    Rcdesign_State().fixedMinimum = LayerValues{{3.0, 1.0, 0.0, 0.0}};
    rows({{300.0, 0.0}, {0, 0}, {0, 0}, {0, 0}});
    ASSERT_EQ(run(), 0);
    double perFace = 300.0 / (2.0 * FYD) * 10.0;
    EXPECT_NEAR(perFace, 3.45, 0.005);
    EXPECT_NEAR(row(0).area[0], perFace, 0.005);
    EXPECT_NEAR(row(0).area[1], perFace, 0.005);
    EXPECT_TRUE(row(0).status & COMB_SOLVER_STATUS_ZERO);
    EXPECT_NEAR(required()[LAYER_1U], perFace, 0.005);
    EXPECT_NEAR(required()[LAYER_1O], perFace, 0.005);
}

// A solver that notes the context's bars of every call and answers 1 cm²/m
// top and 2 cm²/m bottom with the given status; with reportAreas the bars
// come back with their areas, else with 0 (the design without them).
struct SeenBars {
    int count;
    double area[2], depth[2];
};
std::vector<SeenBars> seenBars;
int fakeStatus = 0;
bool reportAreas = true;
int notes_the_bars(SectionContext* ctx, double, double M, double, int, BendingDesignRecord* b)
{
    seenBars.push_back({ctx->barCount, {ctx->barArea[0], ctx->barArea[1]}, {ctx->barDepth[0], ctx->barDepth[1]}});
    *b = BendingDesignRecord{};
    b->epsTop = M >= 0.0 ? -0.0035 : 0.02;
    b->epsBottom = M >= 0.0 ? 0.02 : -0.0035;
    b->epsUpper = b->epsTop;
    b->epsLower = b->epsBottom;
    b->zc = M >= 0.0 ? 0.01 : 0.19;
    b->zs = M >= 0.0 ? ctx->layerDepthLower : ctx->layerDepthUpper;
    b->areaUpper = 1e-4;
    b->areaLower = 2e-4;
    b->areaTotal = 3e-4;
    b->barCount = ctx->barCount;
    for (int i = 0; i < ctx->barCount && i < 2; ++i) b->barArea[i] = reportAreas ? ctx->barArea[i] : 0.0;
    return fakeStatus;
}

// The existing reinforcement of designMode 2 is the fixed minimum of layers
// 1u and 1o in both directions, placed at the depths of the row's layers;
// the cracking-moment rows are designed without it.
TEST_F(Engine, ExistingReinforcementOfDesignMode2ReachesTheSolver)
{
    struct Case {
        int designMode;
        int status;
        bool reported;          // bars reported with their areas
        double bottom, top;     // row areas (cm²/m)
        bool statusZeroBit;
    };
    const Case cases[] = {
        {2, 0, true, 5.0, 2.0, true},
        {2, -3, false, 2.0, 1.0, false},    // the design without the bars was taken
        {1, 0, true, 2.0, 1.0, false},      // no existing reinforcement: the bars are dropped
    };
    Engine_State().bendingSolver = notes_the_bars;
    r->axisTop2 = r->axisBottom2 = 5.0;
    r->minReinforcement = 2.1;
    Rcdesign_State().fixedMinimum = LayerValues{{3.0, 1.0, 7.0, 9.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "designMode " << k.designMode << " status " << k.status);
        r->designMode = k.designMode;
        fakeStatus = k.status;
        reportAreas = k.reported;
        seenBars.clear();
        rows({{0, 10}, {0, -10}, {0, 10}, {0, -10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        std::memset(&r->results, 0, sizeof r->results);
        ASSERT_EQ(run(), 0);
        ASSERT_EQ(seenBars.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            const SeenBars& s = seenBars[static_cast<size_t>(i)];
            if (k.designMode != 2) {
                EXPECT_EQ(s.count, 0);
                continue;
            }
            ASSERT_EQ(s.count, 2);
            bool ordinary = i < 4;
            EXPECT_NEAR(s.area[0], ordinary ? 3e-4 : 0.0, 1e-15);
            EXPECT_NEAR(s.area[1], ordinary ? 1e-4 : 0.0, 1e-15);
            // Direction 1 rows: d 17 and 3 cm; direction 2 rows: 15 and 5 cm.
            bool direction1 = i < 2 || i == 4 || i == 5;
            EXPECT_NEAR(s.depth[0], direction1 ? 0.17 : 0.15, 1e-12);
            EXPECT_NEAR(s.depth[1], direction1 ? 0.03 : 0.05, 1e-12);
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(row(i).area[0], k.bottom, 1e-9);
            EXPECT_NEAR(row(i).area[1], k.top, 1e-9);
            EXPECT_EQ((row(i).status & COMB_SOLVER_STATUS_ZERO) != 0, k.statusZeroBit);
        }
        for (int i = 4; i < 8; ++i) {
            EXPECT_NEAR(row(i).area[0], 2.0, 1e-9);
            EXPECT_FALSE(row(i).status & COMB_SOLVER_STATUS_ZERO);
        }
    }
}

// A beam section (rectangle, two layers, one row per combination) keeps the
// cracking-moment rows of the faces its design rows need: the bottom row is
// dropped with the top row moving into its place, the top row is dropped at
// the end. The cracking moment 19.33 kNm/m needs 2.33 cm²/m at f_yk.
TEST_F(Engine, BeamSectionDropsTheCrackingRowsNoFaceNeeds)
{
    struct Case {
        double N, M;            // design row 0
        int outCount;
        double bottom, top;     // requiredULS 1u and 1o
    };
    const double mcr = 2.9 * 0.2 * 0.2 / 6.0 * 1000.0;
    const double tension = 300.0 / (2.0 * FTD) * 10.0;     // centric tension at 25 per mille
    const Case cases[] = {
        {0.0, 10.0, 2, 2.33, 0.0},
        {0.0, -10.0, 2, 0.0, 2.33},
        {300.0, 0.0, 3, tension, tension},  // both faces
        {0.0, 0.0, 1, 0.0, 0.0},            // no steel: both rows dropped
    };
    section(0, 3.0, 3.0);
    rowsPerCombination = 1;
    r->minReinforcement = 2.1;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "N " << k.N << " M " << k.M);
        rows({{k.N, k.M}, {0, 0}, {0, 0}});
        std::memset(&r->results, 0, sizeof r->results);
        Init_Querschnitt_Context(&ctx);
        ASSERT_EQ(Set_Querschnitt_Context(&ctx, 0, 20.0, 100.0, 0, 0, 0, 0, 3.0, 3.0, -1.0, &r->material), 1);
        ASSERT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 1, 2), 0);
        ASSERT_EQ(r->designLoads.outCount, k.outCount);
        if (k.outCount == 2) {
            EXPECT_NEAR(r->designLoads.out[1].w[2], k.M > 0.0 ? mcr : -mcr, 1e-9);
        } else if (k.outCount == 3) {
            EXPECT_NEAR(r->designLoads.out[1].w[2], mcr, 1e-9);
            EXPECT_NEAR(r->designLoads.out[2].w[2], -mcr, 1e-9);
        }
        for (int i = 1; i < k.outCount; ++i) EXPECT_TRUE(row(i).status & COMB_MINIMUM_GOVERNS);
        EXPECT_NEAR(required()[LAYER_1U], k.bottom, 0.01);
        EXPECT_NEAR(required()[LAYER_1O], k.top, 0.01);
        EXPECT_DOUBLE_EQ(required()[LAYER_2U], 0.0);
        EXPECT_DOUBLE_EQ(required()[LAYER_2O], 0.0);
    }
}

// The same points through the section-design entry, with the record as the
// driver fills it: the entry derives the material values (f_ctm of C30/37
// = 0.3 x 30^(2/3) = 2.896), transforms the loads, adds the cracking-moment
// rows and the fixed minimum, and runs the engine.
class EngineEntry : public Engine {
protected:
    void SetUp() override
    {
        Engine::SetUp();
        r->maxRatio = 4.0;
        r->maxRatioInPercent = 1;
        r->minRatioSwitch = 0.0;
        r->maxRatioPercent = 0.0;
    }
    void driver_loads(const std::vector<std::vector<double>>& rows)
    {
        Free_Check_Load_Vector(&r->designLoads);
        int n = static_cast<int>(rows.size());
        ASSERT_EQ(Alloc_Load_Records(&r->designLoads.loads, n), -1);
        r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            double* w = r->designLoads.loads[i].w;
            w[0] = w[7] = 1.0;
            for (int k = 0; k < 6; ++k) w[1 + k] = rows[i][k];
            if (r->calcMode == 6)
                for (int k = 0; k < 3; ++k) w[4 + k] = rows[i][k];
        }
    }
    int entry() { return Calc_Nachweis_Punkt(r, nullptr); }
};

TEST_F(EngineEntry, PlateUnderPureBending)
{
    driver_loads({{0, 0, 0, 50, 0, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    EXPECT_NEAR(required()[LAYER_1U], 6.85, 0.01);
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2U], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2O], 0.0);
    EXPECT_EQ(row(0).mainLayer, 0);
    EXPECT_DOUBLE_EQ(row(0).compressionSide, 90.0);
    EXPECT_NEAR(row(0).zeta, 0.945, 1e-3);
    EXPECT_NEAR(r->results.totalSum, 6.85, 0.01);
}

TEST_F(EngineEntry, CrackingMomentRowsAndFixedMinimum)
{
    r->minReinforcement = 2.0;
    r->minReinforcementRule = 1;
    r->baseReinforcement = ElementLayerValues{0.0, 0.0, 1.0, 1.0};    // 1o, 1u, 2o, 2u
    driver_loads({{0, 0, 0, 10, 0, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    ASSERT_EQ(r->designLoads.outCount, 8);
    double fctm = 0.3 * std::pow(30.0, 2.0 / 3.0);
    EXPECT_NEAR(r->material.concrete[0].fctm, fctm, 1e-9);
    EXPECT_NEAR(r->designLoads.out[4].w[2], fctm * 0.2 * 0.2 / 6.0 * 1000.0, 1e-9);
    EXPECT_NEAR(row(0).area[0], 1.31, 0.005);
    EXPECT_NEAR(row(4).area[0], 2.33, 0.01);
    EXPECT_NEAR(required()[LAYER_1U], 2.33, 0.01);
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 0.0);
    // Direction 2 has only its fixed minimum of 1 cm²/m per layer.
    EXPECT_DOUBLE_EQ(r->results.bendingBeforeMinimum.v[LAYER_2U], 0.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2U], 1.0);
    EXPECT_DOUBLE_EQ(required()[LAYER_2O], 1.0);
    EXPECT_NEAR(r->results.totalSum, 2.33 + 2.0, 0.01);
}

TEST_F(EngineEntry, WallMinimumOfAMembrane)
{
    section(6, 3.0, 3.0);
    r->maxRatio = 4.0;
    r->maxRatioInPercent = 1;
    r->minReinforcement = 1.0;
    r->minReinforcementRule = 3;
    driver_loads({{-500, 0, 0, 0, 0, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    EXPECT_EQ(r->designLoads.outCount, 2);
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(required()[j], 1.5) << j;
    EXPECT_TRUE(row(0).status & COMB_RULE_MINIMUM_RAISED);
}

TEST_F(EngineEntry, ShellDirectionsUseTheirOwnAxisDistances)
{
    section(7, 3.0, 3.0);
    r->maxRatio = 4.0;
    r->maxRatioInPercent = 1;
    r->axisTop2 = r->axisBottom2 = 5.0;
    driver_loads({{0, 0, 0, 50, 50, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    ASSERT_EQ(r->designLoads.outCount, 8);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(row(k).effectiveDepth, k < 4 ? 17.0 : 15.0, 1e-6) << k;
    EXPECT_NEAR(required()[LAYER_1U], 6.85, 0.01);
    EXPECT_NEAR(required()[LAYER_2U], hand_bending(50.0, 0.15, 17.0, false).area, 0.01);
}

TEST_F(EngineEntry, EurocodePlateMinimum)
{
    material(true, false);
    r->minReinforcement = 2.0;
    r->minReinforcementRule = 1;
    driver_loads({{0, 0, 0, 15, 0, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    ASSERT_EQ(r->designLoads.outCount, 4);   // no cracking-moment rows with the annex values
    double fctm = r->material.concrete[0].fctm;
    double minimum = std::max(0.26 * fctm / 500.0, 0.0013) * 100.0 * 17.0;
    EXPECT_NEAR(minimum, 2.560, 0.001);
    EXPECT_NEAR(required()[LAYER_1U], minimum, 1e-6);
    EXPECT_DOUBLE_EQ(required()[LAYER_1O], 0.0);
    EXPECT_TRUE(row(0).status & COMB_MINIMUM_GOVERNS);
}

// Ductility minimum of a shell (components, the default of a shell, so the
// first two cases of a direction carry its moment of either sign): C30/37,
// h 30, d 25, no normal force. M_cr = f_ctm b h² / 6 = 2.896 0.09 / 6 1000 =
// 43.45 kNm/m, designed with f_yk 500 at the steel's limit strain 25 per
// mille: the parabola gives eps_c = -1.789 per mille, x = 1.670 cm, the
// concrete force 178.18 kN/m and A_s = 178.18 / 50.0 = 3.5635 cm²/m. Both
// faces of both directions get it in the driver's bending values.
TEST_F(EngineEntry, DuctilityMinimumReachesBothFacesOfAShell)
{
    section(7, 5.0, 5.0);
    Set_Test_Strip(*r, 7, 30.0, 5.0, 5.0);
    r->transformMethod = TRANSFORM_COMPONENTS;
    r->minReinforcement = 1.0;
    r->minReinforcementRule = 0;
    // Combination 0: meridian top face, hoop bottom face in tension;
    // combination 1 the other way round.
    driver_loads({{0, 0, 0, -9.585, 9.585, 0}, {0, 0, 0, 9.585, -9.585, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    ASSERT_EQ(r->designLoads.outCount, 2 * 8 + 4);
    EXPECT_NEAR(r->designLoads.out[16].w[2], 43.45, 0.005);
    EXPECT_NEAR(r->designLoads.out[17].w[2], -43.45, 0.005);
    // The bending area of a case lies well below the minimum.
    EXPECT_LT(row(0).area[1], 1.0);
    EXPECT_GT(row(0).area[1], 0.001);

    int32_t status[2][2] = {{1, 0}, {1, 0}};
    double forces[2][SLOT_FORCES] = {};
    double values[2][SLOT_VALUES] = {};
    ResultSlot slots[2] = {};
    for (int k = 0; k < 2; ++k) {
        slots[k].kind = -1;
        slots[k].status = status[k];
        slots[k].forces = forces[k];
        slots[k].values = values[k];
    }
    ResultSlotList list{0, 2, slots};
    EXPECT_EQ(Evaluate_Bending_Results(r, &list, -1, 0), 0);
    const double least = 3.5635;
    // Values 13 to 16: a_sb1o, a_sb2o, a_sb1u, a_sb2u.
    EXPECT_NEAR(values[0][13], least, 0.001);
    EXPECT_NEAR(values[0][16], least, 0.001);
    EXPECT_NEAR(values[1][15], least, 0.001);
    EXPECT_NEAR(values[1][14], least, 0.001);
    // The faces in compression carry no steel and get none.
    EXPECT_DOUBLE_EQ(values[0][14], 0.0);
    EXPECT_DOUBLE_EQ(values[0][15], 0.0);
    EXPECT_DOUBLE_EQ(values[1][13], 0.0);
    EXPECT_DOUBLE_EQ(values[1][16], 0.0);
}

// EN 1992-1-1 9.2.1.1 (1): 0.26 f_ctm / f_yk b d for a slab strip h 30,
// d 25 of C30/37: 0.26 2.896 / 500 100 25 = 3.765 cm²/m.
TEST_F(EngineEntry, EurocodeSlabMinimumWithTheCharacteristicStrength)
{
    material(true, false);
    Set_Test_Strip(*r, 5, 30.0, 5.0, 5.0);
    r->minReinforcement = 2.0;
    r->minReinforcementRule = 1;
    driver_loads({{0, 0, 0, 15, 0, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    EXPECT_NEAR(required()[LAYER_1U], 0.26 * 2.896 / 500.0 * 100.0 * 25.0, 0.001);
    EXPECT_NEAR(required()[LAYER_1U], 3.765, 0.001);
}

// The same section of a shell in tension throughout (n 45.6 kN/m, m 4.22
// kNm/m: e = 9.25 cm inside the layers, both faces carry steel): each layer
// is a tension layer with d = h - d_1 = 25 cm, not the 20 cm between the
// layers, so 0.26 2.896 / 500 100 25 = 3.765 cm²/m on both faces (not
// 3.012).
TEST_F(EngineEntry, EurocodeSlabMinimumInTensionThroughout)
{
    material(true, false);
    section(7, 5.0, 5.0);
    Set_Test_Strip(*r, 7, 30.0, 5.0, 5.0);
    r->transformMethod = TRANSFORM_COMPONENTS;
    r->minReinforcement = 2.0;
    r->minReinforcementRule = 1;
    driver_loads({{45.6, 0, 0, 4.22, 0, 0}});
    ASSERT_EQ(entry(), ENTRY_OK);
    const CombinationRecord& c = row(0);
    ASSERT_GT(c.strainMin, 0.0);
    EXPECT_GT(c.areaBeforeMinimum[0], 0.01);
    EXPECT_GT(c.areaBeforeMinimum[1], 0.01);
    const double minimum = 0.26 * 2.896 / 500.0 * 100.0 * 25.0;
    EXPECT_NEAR(minimum, 3.765, 0.001);
    EXPECT_NEAR(c.minimumArea[0], minimum, 0.001);
    EXPECT_NEAR(c.minimumArea[1], minimum, 0.001);
    EXPECT_NEAR(required()[LAYER_1U], minimum, 0.001);
    EXPECT_NEAR(required()[LAYER_1O], minimum, 0.001);
    // The row itself keeps its d, the distance of the layers.
    EXPECT_NEAR(c.effectiveDepth, 20.0, 1e-9);
}

TEST_F(EngineEntry, PlainConcreteThatNeedsSteelFailsThePoint)
{
    r->designMode = 4;
    driver_loads({{0, 0, 0, 50, 0, 0}});
    EXPECT_EQ(entry(), ENTRY_FAILED);
    EXPECT_TRUE(row(0).status & COMB_NOT_DESIGNED);
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(required()[j], -1.0);
    EXPECT_DOUBLE_EQ(r->results.totalSum, -1.0);
}

}  // namespace
