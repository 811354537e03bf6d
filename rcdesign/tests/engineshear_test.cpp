// Tests of the shear step of the section design engine against hand values:
// the weights of the two directions, the blend of a plate designed in the
// principal shear direction, the combined minimum, the governing row of a
// group with the longitudinal raise, and a plate strip h = 20 cm, axis
// distances 3 cm (d = 17 cm), DIN 1045-1, C30/37, B500B through the
// section-design entry.
#include "rcdesign/engineshear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "nad/nadrecord.h"
#include "platform/plat_os.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/designentry.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/shear.h"
#include "rctest.h"

namespace {

const double FYD = 500.0 / 1.15;

class EngineShear : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Set_DIN1045_Edition(1);
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        ASSERT_EQ(Set_Test_Material_C30_B500(r->material, false), 0);

        Set_Test_Strip(*r, 5, 20.0, 3.0, 3.0);
        r->angle2 = 90.0;
        r->designMode = 1;
        r->maxRatio = 4.0;
        r->maxRatioInPercent = 1;
        // The shear block as the driver fills it for a plate of the current
        // families, designed per direction, minimum off.
        r->shearEnable = 1;
        r->shearRule = 2;
        r->shearSteelType = 4;
        r->shearAlpha = 90.0;
        r->vrdctMinimum = 1;
        r->jointCheck = 1;
        r->shearFactor = 1.0;
        r->shearWidth = 100.0;
        r->shearInDirections = 1;
        r->shearResults[0] = r->shearResults[1] = -1.0;
    }

    // ---- Records of one combination of a plate (rows 0, 1 direction 1,
    // rows 2, 3 direction 2) for the steps that work on the records.
    void records(int rows, double phi0)
    {
        ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, rows), -1);
        ASSERT_EQ(Alloc_Combination_Records(&r->combinations, rows), -1);
        ASSERT_EQ(Alloc_Load_Records(&r->designLoads.loads, rows / 4), -1);
        r->designLoads.outCount = rows;
        r->designLoads.count = rows / 4;
        for (int k = 0; k < rows / 4; ++k) r->designLoads.loads[k].w[17] = phi0;
    }
    EngineCall call(const LayerValues& fixed = LayerValues{})
    {
        EngineCall c{};
        c.record = r;
        c.rowsPerCombination = 4;
        c.layerCount = 4;
        c.directions = 2;
        c.current = r->material.code == 1;
        c.firstMinimumRow = r->designLoads.outCount;
        c.fixedMinimum = fixed;
        return c;
    }
    CombinationRecord& row(int i) { return r->combinations[i]; }

    // ---- The plate through the section-design entry: m_x 30 and the shear
    // forces v_x, v_y (kN/m); words: the load row's words 1 to 9 as given.
    int entry(double vx, double vy) { return entry_words({0, 0, 0, 30.0, 0, 0, 0, vx, vy}); }
    int entry_words(const std::vector<double>& words)
    {
        Free_Check_Load_Vector(&r->designLoads);
        EXPECT_EQ(Alloc_Load_Records(&r->designLoads.loads, 1), -1);
        r->designLoads.count = 1;
        double* w = r->designLoads.loads[0].w;
        for (size_t k = 0; k < words.size(); ++k) w[1 + k] = words[k];
        // A membrane's forces stand in the moment words.
        if (r->calcMode == 6)
            for (int k = 0; k < 3; ++k) w[4 + k] = w[1 + k];
        w[0] = w[7] = 1.0;
        return Calc_Nachweis_Punkt(r, nullptr);
    }
    // ---- The engine alone on design rows {N, M, V} with the row factor f;
    // the load row of the combination carries m_x and v_0 in direction 0.
    int engine(const std::vector<std::vector<double>>& given, double f, double mx, double v0)
    {
        int n = static_cast<int>(given.size());
        EXPECT_EQ(Alloc_Design_Forces(&r->designLoads.out, n), -1);
        EXPECT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
        EXPECT_EQ(Alloc_Load_Records(&r->designLoads.loads, n / 4), -1);
        r->designLoads.outCount = n;
        r->designLoads.count = n / 4;
        for (int i = 0; i < n; ++i) {
            DesignForceRow& w = r->designLoads.out[i];
            w.w[0] = f;
            w.w[1] = given[i][0];
            w.w[2] = given[i][1];
            w.w[7] = given[i][2];
        }
        r->designLoads.loads[0].w[4] = mx;
        r->designLoads.loads[0].w[16] = v0;
        r->engineRatio = 100.0;
        r->maxRatioPercent = 4.0;
        for (int j = 0; j < 4; ++j) r->layerAreas.v[j] = 0.0001;
        SectionContext ctx{};
        Init_Querschnitt_Context(&ctx);
        EXPECT_EQ(Set_Querschnitt_Context(&ctx, 0, r->thickness, r->stripWidth, 0, 0, 0, 0, r->axisTop1,
                                          r->axisBottom1, -1.0, &r->material),
                  1);
        return Calc_Bemessungspunkt(r, 0, &ctx, 4, 4);
    }
};

TEST_F(EngineShear, DirectionWeightsTreatTheShearDirectionAsAnAxis)
{
    struct Case {
        double phi0, angle1, angle2, w1, w2;
    };
    const Case cases[] = {
        {0.0, 0.0, 90.0, 90.0, 0.0},      // along direction 1
        {30.0, 0.0, 90.0, 60.0, 30.0},
        {90.0, 0.0, 90.0, 0.0, 90.0},     // along direction 2
        {180.0, 0.0, 90.0, 90.0, 0.0},    // the same axis as 0
        {-150.0, 0.0, 90.0, 60.0, 30.0},  // the same axis as 30
        {120.0, 0.0, 90.0, 30.0, 60.0},   // beyond direction 2: 60° from 1, 30° from 2
        {200.0, 10.0, 60.0, 50.0, 10.0},  // skew net: 20° is 10° from direction 1
        {100.0, 10.0, 60.0, 30.0, 90.0},  // 30° beyond direction 2, 90° from direction 1
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "phi0 " << k.phi0 << " angle1 " << k.angle1 << " angle2 " << k.angle2);
        double w1 = -1.0, w2 = -1.0;
        Shear_Direction_Weights(k.phi0, k.angle1, k.angle2, &w1, &w2);
        EXPECT_NEAR(w1, k.w1, 1e-9);
        EXPECT_NEAR(w2, k.w2, 1e-9);
    }
}

TEST_F(EngineShear, BlendOverBothDirections)
{
    r->shearInDirections = 0;
    // Direction 1: d 17, x/d 0.2 (x = 3.4), bottom 6.0; direction 2: d 15,
    // x/d 0.1 (x = 1.5), bottom 2.0; the second row of each direction has
    // no compression zone and a top area of 0.5, below the fixed minimum of
    // 1.0 of the top layers.
    const double d1 = 17.0, d2 = 15.0, A1 = 6.0, A2 = 2.0;
    struct Case {
        double phi0, w1, w2;
    };
    const Case cases[] = {{0.0, 90.0, 0.0}, {30.0, 60.0, 30.0}, {180.0, 90.0, 0.0}, {-150.0, 60.0, 30.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "phi0 " << k.phi0);
        records(4, k.phi0);
        double* w = r->designLoads.loads[0].w;
        w[4] = 30.0;    // m_x
        w[5] = 10.0;    // m_y
        w[6] = 5.0;     // m_xy
        w[16] = 50.0;   // v_0
        row(0).area[0] = A1, row(0).xi = 0.2, row(0).effectiveDepth = d1;
        row(1).area[1] = 0.5, row(1).effectiveDepth = d1;
        row(2).area[0] = A2, row(2).xi = 0.1, row(2).effectiveDepth = d2;
        row(3).area[1] = 0.5, row(3).effectiveDepth = d2;
        ShearBlend b = Engine_Shear_Blend(call(LayerValues{{0.0, 1.0, 0.0, 1.0}}), 0, 4);
        ASSERT_FALSE(b.skip);
        EXPECT_NEAR(b.w1, k.w1, 1e-9);
        EXPECT_NEAR(b.w2, k.w2, 1e-9);
        const double c1 = std::pow(std::cos(k.w2 * M_PI / 180.0), 2), c2 = std::pow(std::cos(k.w1 * M_PI / 180.0), 2);
        const double d = (k.w1 * d1 + k.w2 * d2) / 90.0;
        EXPECT_NEAR(b.depth, d, 1e-9);
        EXPECT_NEAR(b.xd, (k.w1 * 3.4 + k.w2 * 1.5) / 90.0 / d, 1e-9);
        EXPECT_NEAR(b.areaBottom, c1 * A1 + c2 * A2, 1e-9);
        EXPECT_NEAR(b.areaTop, 1.0, 1e-9);      // 0.5 raised to the minimum 1.0 in both directions
        EXPECT_NEAR(b.top, 3.0, 1e-9);
        // m in the shear direction: m_x cos² + m_y sin² + m_xy sin 2 phi.
        const double p = k.phi0 * M_PI / 180.0;
        EXPECT_NEAR(b.M, 30.0 * std::pow(std::cos(p), 2) + 10.0 * std::pow(std::sin(p), 2) + 5.0 * std::sin(2 * p),
                    1e-9);
        EXPECT_DOUBLE_EQ(b.N, 0.0);             // a plate carries no normal force
        EXPECT_DOUBLE_EQ(b.v0, 50.0);
    }
    // Along direction 1 the full direction-1 area and depth; at 30° the
    // weights 60 and 30.
    records(4, 30.0);
    row(0).area[0] = A1, row(0).xi = 0.2, row(0).effectiveDepth = d1;
    row(2).area[0] = A2, row(2).xi = 0.1, row(2).effectiveDepth = d2;
    ShearBlend b = Engine_Shear_Blend(call(), 0, 4);
    EXPECT_NEAR(b.areaBottom, 0.75 * A1 + 0.25 * A2, 1e-9);
    EXPECT_NEAR(b.depth, (60.0 * d1 + 30.0 * d2) / 90.0, 1e-9);

    // An area of a direction that is not determinable skips the combination.
    row(2).area[0] = row(3).area[0] = -1.0;
    EXPECT_TRUE(Engine_Shear_Blend(call(), 0, 4).skip);
}

TEST_F(EngineShear, CombinedMinimumIsSixtyPercentOfTheBeamValue)
{
    // DIN 1045-1: rho_w,min = 0.16 f_ctm / f_yk, the table value 0.93 per
    // mille of C30/37 with B500.
    const double fctm = r->material.concrete[0].fctm;
    EXPECT_NEAR(0.16 * fctm / 500.0, 0.00093, 0.000005);
    EXPECT_NEAR(Engine_Combined_Shear_Minimum(*r), 60.0 * 100.0 * 0.16 * fctm / 500.0, 1e-9);
    EXPECT_NEAR(Engine_Combined_Shear_Minimum(*r), 5.58, 0.025);
    // Inclined shear reinforcement below 45° counts with sin 45°.
    r->shearAlpha = 30.0;
    EXPECT_NEAR(Engine_Combined_Shear_Minimum(*r), 0.70710678 * 60.0 * 100.0 * 0.16 * fctm / 500.0, 1e-9);
    r->shearAlpha = 90.0;
    // A steel type without a table strength: not determinable.
    r->shearSteelType = 15;
    EXPECT_DOUBLE_EQ(Engine_Combined_Shear_Minimum(*r), -1.0);
    r->shearSteelType = 4;
    // EN 1992-1-1 with the recommended values: 9.3.2(2) keeps rho_w,min of
    // 9.2.2(5) = 0.08 sqrt(30) / 500 = 0.000876 in full, 100 cm x 0.0876 %
    // x 100 = 8.76 cm²/m; the German annex 60 % of 0.16 f_ctm / f_yk again.
    ASSERT_EQ(Set_Test_Material_C30_B500(r->material, true), 0);
    EXPECT_NEAR(Engine_Combined_Shear_Minimum(*r), 100.0 * 100.0 * 0.08 * std::sqrt(30.0) / 500.0, 1e-9);
    EXPECT_NEAR(Engine_Combined_Shear_Minimum(*r), 8.76, 0.005);
    r->material.ec2Block->mode_flag = 1;
    EXPECT_NEAR(Engine_Combined_Shear_Minimum(*r), 60.0 * 100.0 * 0.16 * r->material.concrete[0].fctm / 500.0,
                1e-9);
}

TEST_F(EngineShear, CombinedShearReinforcementAndItsMinimum)
{
    r->shearMinimum = 1;
    const double minimum = Engine_Combined_Shear_Minimum(*r);
    const double asw[4] = {2.0, 0.0, 1.0, 1.0};     // A = 2.0 + 1.0 = 3.0
    records(4, 0.0);
    for (int i = 0; i < 4; ++i) row(i).shearArea[0] = asw[i];
    EngineCall c = call();
    Engine_Shear_Governing(c);
    // Row 1 takes the links of its direction's governing row 0 (its V_Rd,c
    // of 0 lets it compete as any designed row), then all are scaled.
    const double governed[4] = {2.0, 2.0, 1.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(row(i).shearArea[0], governed[i] * minimum / 3.0, 1e-9);
        EXPECT_TRUE(row(i).status & COMB_SHEAR_MINIMUM_GOVERNS);
    }
    EXPECT_NEAR(r->results.shearRequired, minimum, 1e-9);
    EXPECT_NEAR(r->results.shearWebRequired, minimum, 1e-9);

    // Above the minimum nothing is scaled; the base shear reinforcement
    // raises the result.
    records(4, 0.0);
    std::memset(&r->results, 0, sizeof r->results);
    const double large[4] = {4.0, 3.0, 2.5, 0.0};   // 4.0 + 2.5 = 6.5
    for (int i = 0; i < 4; ++i) row(i).shearArea[0] = large[i];
    r->baseShearArea = 7.0;
    c = call();
    Engine_Shear_Governing(c);
    EXPECT_DOUBLE_EQ(row(0).shearArea[0], 4.0);
    EXPECT_FALSE(row(0).status & COMB_SHEAR_MINIMUM_GOVERNS);
    EXPECT_DOUBLE_EQ(r->results.shearRequired, 7.0);
    r->baseShearArea = 0.0;

    // Without the strength of the shear steel the minimum cannot be formed:
    // not determinable, and no a_sw is scaled.
    records(4, 0.0);
    std::memset(&r->results, 0, sizeof r->results);
    for (int i = 0; i < 4; ++i) row(i).shearArea[0] = asw[i];
    r->shearSteelType = 15;
    c = call();
    Engine_Shear_Governing(c);
    EXPECT_DOUBLE_EQ(row(0).shearArea[0], 2.0);
    EXPECT_DOUBLE_EQ(r->results.shearRequired, -1.0);
    EXPECT_DOUBLE_EQ(r->results.shearWebRequired, -1.0);
}

TEST_F(EngineShear, GoverningRowOfCurrentFamilies)
{
    r->shearInDirections = 0;   // one group over the combination
    struct RowValues {
        uint32_t status;
        double vrdc, asw, vmax, longitudinal;
        bool unloaded = false;  // designed for V = 0 (a direction without a share of the shear)
    };
    struct Case {
        const char* name;
        RowValues rows[4];
        int governing;      // -1: every row keeps its own values
    };
    const Case cases[] = {
        {"larger a_sw", {{0x4, 90, 2.0, 800, 0}, {0, 90, 3.0, 900, 0}, {0, 90, 3.0005, 950, 0}, {0, -1, 9.0, 1, 0}}, 1},
        {"equal a_sw, smaller V_Rd,max", {{0x4, 90, 2.0, 800, 0}, {0, 90, 2.0005, 700, 0}, {0, 90, 2.0, 750, 0}, {0, 90, 1.0, 1, 0}}, 1},
        {"equal V_Rd,max, larger longitudinal", {{0, 90, 0, 800, 1.0}, {0, 90, 0, 800, 2.0}, {0, 90, 0, 800.0005, 1.5}, {0, -1, 0, 0, 0}}, 1},
        {"skipped row governs at once", {{0, 90, 5.0, 800, 0}, {COMB_SHEAR_SKIPPED, -1, -1, -1, 0}, {0x1000, 90, 0, 500, 0}, {0, 90, 9, 1, 0}}, 1},
        {"strut failure governs", {{0, 90, 5.0, 800, 0}, {0, 90, 6.0, 800, 0}, {COMB_SHEAR_STRUT_EXCEEDED, 90, 0, 500, 0}, {0, 0, 0, 0, 0}}, 2},
        // V_Rd,c = 0 (DIN 1045-1:2001 without A_sl and axial compression)
        // is a resistance: that row's links govern; a row whose shear design
        // did not run (-1) does not compete.
        {"V_Rd,c of 0 competes", {{0x4, 0, 5.0, 800, 0}, {0, -1, 6.0, 800, 0}, {0, 0.0005, 0, 500, 0}, {0, 0, 0, 0, 0}}, 0},
        {"links without V_Rd,c govern unloaded rows",
         {{0, 0, 0, 535.5, 0, true}, {0, 0, 3.04, 535.5, 0}, {0, 0, 3.04, 535.5, 0}, {0, 0, 0, 535.5, 0, true}}, 1},
        {"no determined V_Rd,c: own values", {{0x4, -1, 5.0, 800, 0}, {0, -1, 6.0, 800, 0}, {0, -1, 0, 500, 0}, {0, -1, 0, 0, 0}}, -1},
        // Over both directions the rows without a share of the shear carry
        // V = 0 and the upper strut angle, so the smallest V_Rd,max: at equal
        // links the row that carries the shear governs (its v_Ed, V_Rd,max).
        {"equal a_sw, a loaded row before an unloaded one",
         {{0, 90, 0, 700, 0, true}, {0, 90, 0, 969, 0}, {0, 90, 0, 969, 0}, {0, 90, 0, 500, 0, true}}, 1},
        {"more links govern, loaded or not",
         {{0, 90, 0, 969, 0}, {0, 90, 1.0, 900, 0, true}, {0, 90, 0.5, 800, 0}, {0, 90, 0, 500, 0}}, 1},
        {"no row loaded: smaller V_Rd,max",
         {{0, 90, 0, 800, 0, true}, {0, 90, 0, 700, 0, true}, {0, 90, 0, 750, 0, true}, {0, 90, 0, 900, 0, true}}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        records(4, 0.0);
        for (int i = 0; i < 4; ++i) {
            CombinationRecord& c = row(i);
            c.status = static_cast<int32_t>(k.rows[i].status);
            c.status2 = 0x10 * (i + 1);
            c.shearVRdc = k.rows[i].vrdc;
            c.shearArea[0] = k.rows[i].asw;
            c.shearVRdmax = k.rows[i].vmax;
            c.shearLongitudinal[1] = k.rows[i].longitudinal;
            c.shearForce[0] = k.rows[i].unloaded ? 0.0 : 10.0 * (i + 1);
            c.shearRange[0] = i + 1;
        }
        EngineCall c = call();
        Engine_Shear_Governing(c);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            int from = k.governing < 0 ? i : k.governing;
            EXPECT_EQ(static_cast<uint32_t>(row(i).status), k.rows[from].status);
            EXPECT_EQ(row(i).status2, 0x10 * (from + 1));
            EXPECT_DOUBLE_EQ(row(i).shearArea[0], k.rows[from].asw);
            EXPECT_DOUBLE_EQ(row(i).shearForce[0], k.rows[from].unloaded ? 0.0 : 10.0 * (from + 1));
            EXPECT_EQ(row(i).shearRange[0], from + 1);
        }
    }

    // Per direction: each direction has its own governing row.
    r->shearInDirections = 1;
    records(4, 0.0);
    const double asw[4] = {1.0, 2.0, 4.0, 3.0};
    for (int i = 0; i < 4; ++i) {
        row(i).shearVRdc = 90.0;
        row(i).shearVRdmax = 800.0;
        row(i).shearArea[0] = asw[i];
    }
    EngineCall c = call();
    Engine_Shear_Governing(c);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(row(i).shearArea[0], i < 2 ? 2.0 : 4.0) << i;
    EXPECT_DOUBLE_EQ(r->results.shearRequired, 6.0);
}

TEST_F(EngineShear, ARowKeepsItsOwnUnusableBendingMarks)
{
    r->shearInDirections = 0;
    records(4, 0.0);
    for (int i = 0; i < 4; ++i) {
        row(i).shearVRdc = 90.0;
        row(i).shearVRdmax = 800.0;
        row(i).shearArea[0] = i == 0 ? 3.0 : 1.0;
    }
    // Row 3 is above the maximum ratio: it takes the governing row's words
    // but keeps that mark for the failure scan.
    row(3).status = static_cast<int32_t>(COMB_ABOVE_MAX_RATIO | COMB_MINIMUM_GOVERNS);
    row(0).status = static_cast<int32_t>(COMB_SHEAR_MINIMUM_GOVERNS);
    EngineCall c = call();
    Engine_Shear_Governing(c);
    EXPECT_EQ(static_cast<uint32_t>(row(3).status), COMB_SHEAR_MINIMUM_GOVERNS | COMB_ABOVE_MAX_RATIO);
    EXPECT_EQ(static_cast<uint32_t>(row(1).status), COMB_SHEAR_MINIMUM_GOVERNS);
}

TEST_F(EngineShear, GoverningRowOfOldDinSubgroups)
{
    r->material.code = 0;
    r->shearInDirections = 0;
    const uint32_t second = COMB_SHEAR_MINIMUM_GOVERNS;     // rows of the second subgroup
    struct RowValues {
        uint32_t status;
        double asw, tau0;
    };
    struct Case {
        const char* name;
        RowValues rows[4];
        int governing;      // -1 own values, -2 the empty result
    };
    const Case cases[] = {
        {"first subgroup governs", {{0, 1.0, 0.5}, {second, 5.0, 0.5}, {0, 2.0, 0.4}, {0, 2.0, 0.45}}, 3},
        {"only the second subgroup", {{second, 1.0, 0.5}, {second, 5.0, 0.5}, {second, 2.0, 0.4}, {second, 0, 0}}, 1},
        {"first subgroup without a best row", {{0, 0, 0}, {second, 5.0, 0.5}, {0, 0, 0}, {0, 0, 0}}, -2},
        {"no best row at all", {{0, 0, 0}, {second, 0, 0}, {0, 0, 0}, {0, 0, 0}}, -1},
        {"a failed row stays the best", {{0, 1.0, 0.5}, {COMB_SHEAR_STRUT_EXCEEDED, 0, 0}, {0, 9.0, 0.4}, {COMB_SHEAR_SKIPPED, 0, 0}}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        records(4, 0.0);
        for (int i = 0; i < 4; ++i) {
            row(i).status = static_cast<int32_t>(k.rows[i].status);
            row(i).status2 = 1;
            row(i).shearArea[0] = k.rows[i].asw;
            row(i).shearVRdc = k.rows[i].tau0;
            row(i).shearRange[0] = i + 1;
        }
        EngineCall c = call();
        Engine_Shear_Governing(c);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            if (k.governing == -2) {
                EXPECT_EQ(row(i).status, 0);
                EXPECT_EQ(row(i).status2, 0);
                EXPECT_DOUBLE_EQ(row(i).shearArea[0], 0.0);
                EXPECT_EQ(row(i).shearRange[0], 0);
                continue;
            }
            int from = k.governing < 0 ? i : k.governing;
            EXPECT_EQ(static_cast<uint32_t>(row(i).status), k.rows[from].status);
            EXPECT_DOUBLE_EQ(row(i).shearArea[0], k.rows[from].asw);
            EXPECT_EQ(row(i).shearRange[0], from + 1);
        }
    }
}

TEST_F(EngineShear, LongitudinalReinforcementForTheResistanceWithoutStirrups)
{
    const uint32_t bit = COMB_NO_SHEAR_WITH_LONGITUDINAL;
    // Per direction: the governing row's own faces.
    records(4, 0.0);
    for (int i = 0; i < 4; ++i) {
        row(i).shearVRdc = 90.0;
        row(i).shearVRdmax = 800.0;
        row(i).area[0] = 2.0;
    }
    row(3).status = static_cast<int32_t>(bit);
    row(3).shearVRdmax = 700.0;
    row(3).shearLongitudinal[0] = 3.5;
    EngineCall c = call();
    Engine_Shear_Governing(c);
    EXPECT_DOUBLE_EQ(row(3).area[0], 3.5);
    EXPECT_TRUE(row(3).status & COMB_VRDC_LONGITUDINAL_RAISED);
    EXPECT_DOUBLE_EQ(r->results.requiredULS.v[LAYER_2U], 3.5);
    EXPECT_DOUBLE_EQ(row(2).area[0], 2.0);
    EXPECT_DOUBLE_EQ(r->results.requiredULS.v[LAYER_1U], 0.0);

    // Over both directions at 30°: c1 = cos² 30 = 0.75, c2 = cos² 60 = 0.25,
    // S = 0.625; direction 1 takes 1.2 A, direction 2 0.4 A, and the blend
    // 0.75 x 1.2 A + 0.25 x 0.4 A gives A back.
    r->shearInDirections = 0;
    records(4, 30.0);
    std::memset(&r->results, 0, sizeof r->results);
    for (int i = 0; i < 4; ++i) {
        row(i).shearVRdc = 90.0;
        row(i).shearVRdmax = 800.0;
    }
    row(0).status = static_cast<int32_t>(bit);
    row(0).shearVRdmax = 700.0;
    row(0).shearLongitudinal[0] = 5.0;
    c = call();
    Engine_Shear_Governing(c);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(row(i).area[0], i < 2 ? 6.0 : 2.0, 1e-9);
        EXPECT_DOUBLE_EQ(row(i).area[1], 0.0);
        EXPECT_TRUE(row(i).status & COMB_VRDC_LONGITUDINAL_RAISED);
    }
    EXPECT_NEAR(0.75 * row(0).area[0] + 0.25 * row(2).area[0], 5.0, 1e-9);
    EXPECT_NEAR(r->results.requiredULS.v[LAYER_1U], 6.0, 1e-9);
    EXPECT_NEAR(r->results.requiredULS.v[LAYER_2U], 2.0, 1e-9);
}

// ---- Shell sections under axial force: the resistance without shear
// reinforcement v_Rd,ct = [C kappa (100 rho_l f_ck)^(1/3) - k1 sigma_cd] b d,
// at least [v_min - k1 sigma_cd] b d where the norm has v_min.

class ShellShear : public EngineShear {
protected:
    // The material of concrete class cls (8 C25/30, 10 C35/45, 11 C40/50)
    // after the set-up.
    void concrete(int cls)
    {
        r->material.concrete[0].classNo = cls;
        ASSERT_EQ(Setup_Stress_Strain(&r->material, 0), 0);
    }
    // A combination of a wall designed per direction: every row a section in
    // tension over its whole depth (no compression zone) with A per face,
    // under N, M, V; the records as the bending design leaves them.
    void tension_rows(double h, double c, double area, double N, double M, double V)
    {
        Set_Test_Strip(*r, 7, h, c, c);
        r->sectionInertia = std::pow(h / 100.0, 3) / 12.0;
        records(4, 0.0);
        for (int i = 0; i < 4; ++i) {
            DesignForceRow& w = r->designLoads.out[i];
            w.w[1] = N;
            w.w[2] = M;
            w.w[7] = V;
            CombinationRecord& k = row(i);
            k.area[0] = k.area[1] = area;
            k.xi = 0.0;
            k.zeta = 1.0;
            k.effectiveDepth = h - 2.0 * c;     // both layers: h - c_o - c_u
            k.strainMin = 1.0;
            k.strainMax = 3.0;
            k.steelStrainMin = 1.2;
            k.steelStrainMax = 2.8;
            k.mainLayer = 0;
        }
    }
};

TEST_F(ShellShear, ASectionInTensionCountsTheTensionLayerOverTheDepthToIt)
{
    // C35/45, h 30, axis distances 5 (d = 25 cm), 6.208 cm²/m in each face,
    // N = +562.5 kN/m: sigma_cd = 562.5 / (100 x 30) = 1.875 MN/m².
    // kappa = 1 + sqrt(200 / 250) = 1.894, rho_l of one face 6.208 / 2500,
    // (100 rho_l f_ck)^(1/3) = (0.24832 x 35)^(1/3) = 2.0563.
    const double kappa = 1.0 + std::sqrt(200.0 / 250.0), cube = std::cbrt(100.0 * 6.208 / 2500.0 * 35.0);
    const double vmin = 0.0525 / 1.5 * kappa * std::sqrt(kappa * 35.0);     // 0.5399 MN/m²
    struct Case {
        const char* name;
        int family;         // 0 DIN 1045-1:2001, 1 EN 1992-1-1 + German annex, 2 recommended values
        double hand;        // kN/m
    };
    const Case cases[] = {
        // no v_min in the 2001 edition: (0.10 x 1.894 x 2.0563 - 0.12 x 1.875) x 250
        {"DIN 1045-1:2001", 0, (0.10 * kappa * cube - 0.12 * 1.875) * 250.0},
        // 0.15 / 1.5 and k1 0.12; v_min with kappa_1 0.0525 governs
        {"EN 1992-1-1, German annex", 1, (vmin - 0.12 * 1.875) * 250.0},
        // 0.18 / 1.5 kappa (...)^(1/3) = 0.4675 < v_min 0.035 k^1.5 f_ck^0.5
        {"EN 1992-1-1, recommended values", 2, (vmin - 0.15 * 1.875) * 250.0},
    };
    EXPECT_NEAR(cases[0].hand, 41.1, 0.05);
    EXPECT_NEAR(cases[1].hand, 78.7, 0.05);
    EXPECT_NEAR(cases[2].hand, 64.7, 0.05);
    plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MaterialModel& m = r->material;
        m.ec2Code = k.family != 0;
        if (k.family == 1)
            Get_NAD_EC2_Deutschland(m.ec2Block);
        else
            Get_EC2_Parameters_For_Code(k.family == 2 ? 4 : 1, m.ec2Block);
        ASSERT_EQ(m.ec2Block->mode_flag, k.family == 1 ? 1 : 0);
        r->vrdctMinimum = k.family != 0;
        ASSERT_NO_FATAL_FAILURE(concrete(10));
        tension_rows(30.0, 5.0, 6.208, 562.5, 0.0, 30.0);
        EngineCall c = call();
        Engine_Shear_Rows(c);
        EXPECT_NEAR(row(0).shearVRdc, k.hand, 0.05);
        EXPECT_NEAR(row(0).shearRhoL[0], 100.0 * 6.208 / 2500.0, 1e-9);
        EXPECT_DOUBLE_EQ(row(0).shearArea[0], 0.0);
    }
}

TEST_F(ShellShear, MinimumOfTheRecommendedValuesIsTheSameInTheAccidentalSituation)
{
    // C35/45, d 25 cm, 2.0 cm²/m in the tension face, no axial force, in the
    // accidental situation. kappa = 1.894, (100 rho_l f_ck)^(1/3) = 2.8^(1/3).
    // Recommended values (gamma_c 1.2): C_Rd,c = 0.18 / 1.2 gives
    // 0.15 x 1.894 x 1.4095 x 250 = 100.1 kN/m; v_min = 0.035 k^1.5 f_ck^0.5
    // (6.3N) does not depend on gamma_c: 0.035 x 2.607 x 5.916 x 250 =
    // 135.0 kN/m governs (0.0525 / 1.2 instead of 0.035 would give 168.7).
    // The German annex divides by the gamma_c of the situation (1.3):
    // (0.0525 / 1.3) k^1.5 f_ck^0.5 b d = 155.7 kN/m.
    const double kappa = 1.0 + std::sqrt(200.0 / 250.0);
    const double root = std::pow(kappa, 1.5) * std::sqrt(35.0) * 250.0;
    struct Case {
        const char* name;
        bool german;
        double gammaC, hand;
    };
    const Case cases[] = {{"recommended values", false, 1.2, 0.035 * root},
                          {"German annex", true, 1.3, 0.0525 / 1.3 * root}};
    EXPECT_NEAR(cases[0].hand, 135.0, 0.05);
    EXPECT_NEAR(0.15 * kappa * std::cbrt(2.8) * 250.0, 100.1, 0.05);
    EXPECT_NEAR(cases[1].hand, 155.7, 0.05);
    plat_setenv_kbz("DATA", NOXA_SOURCE_DIR "/data");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MaterialModel& m = r->material;
        m.ec2Code = 1;
        if (k.german)
            Get_NAD_EC2_Deutschland(m.ec2Block);
        else
            Get_EC2_Parameters_For_Code(4, m.ec2Block);
        m.situation = 1;
        m.gammaC = k.gammaC;
        m.gammaS = 1.0;
        r->vrdctMinimum = 1;
        ASSERT_NO_FATAL_FAILURE(concrete(10));
        tension_rows(30.0, 5.0, 2.0, 0.0, 0.0, 30.0);
        EngineCall c = call();
        Engine_Shear_Rows(c);
        EXPECT_NEAR(row(0).shearVRdc, k.hand, 0.05);
        EXPECT_DOUBLE_EQ(row(0).shearArea[0], 0.0);
    }
}

TEST_F(ShellShear, WallUnderMeridianCompressionNeedsNoLinks)
{
    // DIN 1045-1:2008, C25/30, h 25, the layers 4 cm below the top and 6 cm
    // above the bottom face; the wall carries n = -900 kN/m in the direction
    // of its shear force v = 8.4 kN/m and hoop tension across it. No layer
    // is in tension in the shear direction, so d is h - c of the face the
    // moment stretches: 19 cm (m >= 0) or 21 cm (m < 0).
    // sigma_cd = -900 / 2500 = -3.6 MN/m², A_sl = 0 and v_min governs:
    // v_Rd,ct = [0.0525 / 1.5 kappa^1.5 f_ck^0.5 + 0.12 x 3.6] b d.
    Set_DIN1045_Edition(0);
    ASSERT_NO_FATAL_FAILURE(concrete(8));
    auto hand = [](double d) {
        const double kappa = std::min(2.0, 1.0 + std::sqrt(200.0 / d));
        return (0.035 * std::pow(kappa, 1.5) * std::sqrt(25.0) + 0.12 * 3.6) * d;
    };
    EXPECT_NEAR(hand(190.0), 176.1, 0.05);
    EXPECT_NEAR(hand(210.0), 192.8, 0.05);
    EXPECT_NEAR(hand(250.0), 222.1, 0.05);  // d at the neutral axis of the compressed section
    r->leverArmRule = 1;
    struct Case {
        double m;
        double d;
    };
    const Case cases[] = {{0.0, 190.0}, {3.0, 190.0}, {-3.0, 210.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "m " << k.m);
        Set_Test_Strip(*r, 7, 25.0, 4.0, 6.0);
        r->transformMethod = 3;
        r->shearInDirections = 0;   // a shell: over both directions
        std::memset(&r->results, 0, sizeof r->results);
        ASSERT_EQ(entry_words({-900.0, 100.0, 0, k.m, 0, 0, 0, 8.4, 0}), ENTRY_OK);
        // Every row of the combination, the meridian rows and the hoop rows
        // in tension, carries the compression of the shear direction.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(row(i).shearVRdc, hand(k.d), 0.05);
            EXPECT_DOUBLE_EQ(row(i).shearArea[0], 0.0);
            EXPECT_FALSE(row(i).status & (COMB_SHEAR_SKIPPED | COMB_SHEAR_STRUT_EXCEEDED));
        }
        EXPECT_DOUBLE_EQ(r->results.shearRequired, 0.0);
    }
}

TEST_F(ShellShear, Ec2CheckWithoutAnnexFileTakesThePackageAnnex)
{
    // EN 1992-1-1 without an annex file of the job: the run's annex is the
    // package's "Deutschland". C40/50, h 25, d 19, A_sl 0, n = -900 kN/m
    // (sigma_cp = -3.6 MN/m², below 0.2 f_cd): v_min = 0.0525 / 1.5 x
    // 2^1.5 x sqrt(40) = 0.6261 MN/m²,
    // German annex: (0.6261 + 0.12 x 3.6) x 190 = 201.0 kN/m;
    // the recommended k1 0.15 would give (0.6261 + 0.15 x 3.6) x 190 = 221.6.
    auto hand = [](double k1) { return (0.035 * std::pow(2.0, 1.5) * std::sqrt(40.0) + k1 * 3.6) * 190.0; };
    EXPECT_NEAR(hand(0.12), 201.0, 0.05);
    EXPECT_NEAR(hand(0.15), 221.6, 0.05);
    struct Case {
        bool package;
        const char* name;
        double hand;
    };
    for (const Case& k : {Case{true, "Deutschland", hand(0.12)}, Case{false, "EC-Standard", hand(0.15)}}) {
        SCOPED_TRACE(k.name);
        Reset_Rcdesign_State();
        Reset_NAD_State();
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        ASSERT_EQ(Set_Test_Material_C30_B500(r->material, true), 0);
        if (k.package)
            plat_unsetenv_kbz("DATA");
        else
            plat_setenv_kbz("DATA", path("data").c_str());
        const NAD_EC2* annex = Get_Run_NAD_EC2();
        ASSERT_NE(annex, nullptr);
        EXPECT_STREQ(Get_Run_NAD_Name(), k.name);
        Copy_NAD_EC2(r->material.ec2Block, annex);
        r->material.concrete[0].alphaCC = 0.0;
        ASSERT_NO_FATAL_FAILURE(concrete(11));
        EXPECT_NEAR(r->material.concrete[0].fcd, annex->alpha_cc * 40.0 / 1.5, 1e-9);
        Set_Test_Strip(*r, 7, 25.0, 6.0, 6.0);
        r->angle2 = 90.0;
        r->designMode = 1;
        r->maxRatio = 4.0;
        r->maxRatioInPercent = 1;
        r->transformMethod = 3;
        r->shearEnable = 1;
        r->shearRule = 2;
        r->shearSteelType = 4;
        r->shearAlpha = 90.0;
        r->vrdctMinimum = 1;
        r->jointCheck = 1;
        r->shearFactor = 1.0;
        r->shearWidth = 100.0;
        r->leverArmRule = 1;
        ASSERT_EQ(entry_words({-900.0, 100.0, 0, 0, 0, 0, 0, 8.4, 0}), ENTRY_OK);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(row(i).shearVRdc, k.hand, 0.05);
            EXPECT_DOUBLE_EQ(row(i).shearArea[0], 0.0);
        }
    }
}

TEST_F(ShellShear, B500AUnderTheRecommendedValuesDesignsToTheirStrainLimit)
{
    // The bending design of the same wall section under EN 1992-1-1 with the
    // recommended values: C35/45 (f_cd = 35 / 1.5), B500A, h 30, d 25,
    // n = +562.5 kN/m, m = 141.09 kNm/m; M_s = 141.09 - 562.5 x 0.10 =
    // 84.84 kNm/m. The steel stops at eps_ud = 22.5 per mille on the inclined
    // branch (454.14 MN/m²), the concrete at 2.150 per mille:
    // x = 2.150 / 24.650 d = 21.80 mm, alpha_R = 1 - 2 / (3 x 2.150) = 0.6899,
    // F_c = 0.6899 x 1000 x 21.80 x 23.33 N = 350.9 kN/m,
    // A_s = (350.9 + 562.5) / 45.414 = 20.115 cm²/m (20.006 at 25 per mille).
    MaterialModel& m = r->material;
    m.ec2Code = 1;
    Get_EC2_Parameters_For_Code(4, m.ec2Block);
    m.concrete[0].alphaCC = 1.0;
    for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 3;
    ASSERT_NO_FATAL_FAILURE(concrete(10));
    ASSERT_NEAR(m.steel[0].ftd, 454.14, 0.005);
    Set_Test_Strip(*r, 7, 30.0, 5.0, 5.0);
    r->transformMethod = 3;
    r->shearEnable = 0;
    ASSERT_EQ(entry_words({562.5, 0, 0, 141.09, 0, 0, 0, 0, 0}), ENTRY_OK);
    EXPECT_NEAR(r->results.requiredULS.v[LAYER_1U], 20.115, 0.005);
    EXPECT_NEAR(r->results.requiredULS.v[LAYER_1O], 0.0, 1e-9);
}

// ---- The whole step through the entry.

TEST_F(EngineShear, PlateWithoutShearReinforcement)
{
    ASSERT_EQ(entry(50.0, 0.0), ENTRY_OK);
    const CombinationRecord& c = row(0);
    EXPECT_FALSE(c.status & COMB_SHEAR_SKIPPED);
    EXPECT_DOUBLE_EQ(c.shearForce[0], 50.0);
    // v_min = 0.0525 / 1.5 kappa^1.5 sqrt(f_ck) d with kappa = 1 + sqrt(200 /
    // 170) = 2.08 capped at 2.
    const double vmin = 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0) * 170.0;
    EXPECT_NEAR(vmin, 92.2, 0.05);
    EXPECT_NEAR(c.shearVRdc, vmin, 0.01);
    EXPECT_TRUE(c.status2 & COMB2_VMIN_GOVERNS);
    EXPECT_DOUBLE_EQ(c.shearArea[0], 0.0);
    EXPECT_TRUE(c.status & COMB_SHEAR_LONGITUDINAL);
    // The second row of direction 1 carries no force of its own and takes
    // the governing row's results.
    EXPECT_DOUBLE_EQ(row(1).shearForce[0], 50.0);
    EXPECT_EQ(row(1).status, c.status);
    EXPECT_DOUBLE_EQ(r->results.shearRequired, 0.0);
    EXPECT_DOUBLE_EQ(r->results.shearWebRequired, 0.0);
}

TEST_F(EngineShear, PlateWithShearReinforcementAndFixedStrutAngle)
{
    r->simplifiedAssumption = 1;    // cot theta = 1.2
    r->leverArmRule = 1;            // z = 0.9 d limited by the cover c_v,D
    r->coverVD = 1.5;
    ASSERT_EQ(entry(200.0, 0.0), ENTRY_OK);
    const CombinationRecord& c = row(0);
    // z = min(0.9 x 170, max(170 - 15 - 30, 170 - 2 x 15)) = 140 mm.
    EXPECT_NEAR(c.leverArm, 14.0, 1e-9);
    const double asw = 10.0 * 200000.0 / (140.0 * FYD * 1.2);
    EXPECT_NEAR(asw, 27.38, 0.005);
    EXPECT_NEAR(c.shearArea[0], asw, 1e-6);
    EXPECT_NEAR(c.strutAngle, std::atan(1.0 / 1.2) * 180.0 / M_PI, 1e-9);
    EXPECT_NEAR(c.strutAngle, 39.81, 0.005);
    // Shift a_l = F_td z / V with F_td = 0.5 V cot theta: 0.5 x 1.2 x 14 cm.
    EXPECT_NEAR(c.shiftLength, 8.4, 1e-9);
    // V_Rd,s of the a_sw as member reinforcement is V_Ed again.
    EXPECT_NEAR(c.shearAuxiliary, 200.0, 1e-6);
    EXPECT_NEAR(r->results.shearRequired, asw, 1e-6);
}

TEST_F(EngineShear, DinHighStrengthConcreteInBendingAndShearCalls)
{
    // DIN 1045-1 from C55/67 on: the driver hands over gamma_c = 1.5
    // gamma_c' = 1.5 / (1.1 - f_ck / 500) (5.3.3 (9)) and designs the point
    // twice, bending then shear. (76) then gives V_Rd,max = 0.75 f_cd b_w z /
    // (cot theta + tan theta) with f_cd = 0.85 f_ck / gamma_c and no further
    // factor; theta 45 degrees, z = min(0.9 x 170, max(170 - 15 - 30, 170 -
    // 30)) = 140 mm:
    //   C55/67:  f_cd = 30.855, V_Rd,max = 0.75 x 30.855 x 1000 x 140 / 2 = 1619.9
    //   C70/85:  f_cd = 38.080, V_Rd,max = 1999.2
    //   C90/105: f_cd = 46.920, V_Rd,max = 2463.3
    // (each call used to reduce gamma_c again: C70/85 0.96² lower.)
    struct Case {
        int classNo;
        double fck, vrdmax;
    };
    const Case cases[] = {{14, 55.0, 1619.9}, {16, 70.0, 1999.2}, {18, 90.0, 2463.3}};
    r->leverArmRule = 1;
    r->coverVD = 1.5;
    r->strutAngle = 45.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "C" << k.fck);
        const double b = 1.1 - k.fck / 500.0;
        MaterialModel& m = r->material;
        m.concrete[0].classNo = k.classNo;
        m.gammaC = 1.5 / b;
        m.gammaS = 1.15;
        ASSERT_EQ(Setup_Stress_Strain(&m, 0), 0);
        ASSERT_EQ(m.concrete[0].fck, k.fck);
        const double fcd = 0.85 * k.fck * b / 1.5;
        r->shearEnable = 0;
        ASSERT_EQ(entry(200.0, 0.0), ENTRY_OK);
        r->shearEnable = 1;
        ASSERT_EQ(entry(200.0, 0.0), ENTRY_OK);
        EXPECT_NEAR(m.concrete[0].fcd, fcd, 1e-9);
        const CombinationRecord& c = row(0);
        EXPECT_NEAR(c.leverArm, 14.0, 1e-9);
        EXPECT_NEAR(c.strutAngle, 45.0, 1e-9);
        EXPECT_NEAR(c.shearVRdmax, 0.75 * fcd * 1000.0 * 140.0 / 2.0 / 1000.0, 1e-6);
        EXPECT_NEAR(c.shearVRdmax, k.vrdmax, 0.05);
    }
}

TEST_F(EngineShear, LeverArmRules)
{
    r->simplifiedAssumption = 1;
    struct Case {
        int rule, application;
        double z;   // cm; 0: z/d of the bending design
    };
    // Every lever arm of DIN 1045-1 keeps to max(d - c_v,D - 30 mm, d - 2
    // c_v,D) = 17 - 3 = 14 cm (10.3.4 (2)), whichever rule gave it.
    const Case cases[] = {
        {1, 0, 14.0},      // 0.9 d limited by d - 2 c_v,D = 17 - 3
        {0, 242, 14.0},    // 0.9 d for this program (15.3), limited alike
        {0, 0, 0.0},       // z/d of the bending design, limited alike
    };
    r->coverVD = 1.5;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << k.rule << " program " << k.application);
        r->leverArmRule = k.rule;
        plat_curob_set_application_number(k.application);
        ASSERT_EQ(entry(200.0, 0.0), ENTRY_OK);
        double z = k.z > 0.0 ? k.z : std::min(row(0).zeta * row(0).effectiveDepth, 14.0);
        if (k.z <= 0.0) {
            EXPECT_GT(row(0).zeta * row(0).effectiveDepth, 14.0);
        }
        EXPECT_NEAR(row(0).leverArm, z, 1e-9);
        EXPECT_NEAR(row(0).shearArea[0], 10.0 * 200000.0 / (10.0 * z * FYD * 1.2), 1e-6);
    }
}

TEST_F(EngineShear, PlateOverBothDirectionsUsesTheBlendedDepth)
{
    r->shearInDirections = 0;
    r->simplifiedAssumption = 1;
    r->leverArmRule = 1;
    r->coverVD = 1.5;
    r->axisBottom2 = 5.0;
    // v_0 = 200 kN/m at 45°: d = (17 + 15) / 2 = 16 cm, z = min(0.9 d,
    // d - 2 c_v,D) = 13 cm.
    const double v = 200.0 / std::sqrt(2.0);
    ASSERT_EQ(entry_words({0, 0, 0, 30.0, 0, 0, 0, v, v}), ENTRY_OK);
    const double asw = 10.0 * 200000.0 / (130.0 * FYD * 1.2);
    EXPECT_NEAR(asw, 29.49, 0.005);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(row(i).leverArm, 13.0, 1e-9);
        EXPECT_NEAR(row(i).shearArea[0], asw, 1e-6);
        EXPECT_NEAR(row(i).shearForce[0], 200.0, 1e-9);
    }
    EXPECT_NEAR(r->results.shearRequired, asw, 1e-6);
    EXPECT_NEAR(r->results.shearWebRequired, asw, 1e-6);
    // A base shear reinforcement above the design governs the envelope.
    r->baseShearReinforcement = 40.0;
    ASSERT_EQ(entry_words({0, 0, 0, 30.0, 0, 0, 0, v, v}), ENTRY_OK);
    EXPECT_DOUBLE_EQ(r->results.shearRequired, 40.0);
    EXPECT_DOUBLE_EQ(r->results.shearWebRequired, 40.0);
}

TEST_F(EngineShear, IncreasedLongitudinalReinforcementInsteadOfStirrups)
{
    r->increaseLongitudinal = 1;
    // V_Rd,c = 0.1 kappa (100 rho_l f_ck)^(1/3) b d reaches 100 kN/m at
    // rho_l = (100 / 34)³ / 3000 = 0.848 %: A_sl = 0.848 % x 100 x 17.
    const double rho = std::pow(100.0 / 34.0, 3) / 3000.0;
    const double asl = rho * 100.0 * 17.0;
    EXPECT_NEAR(asl, 14.42, 0.01);
    ASSERT_EQ(entry(100.0, 0.0), ENTRY_OK);
    const CombinationRecord& c = row(0);
    EXPECT_TRUE(c.status & COMB_NO_SHEAR_WITH_LONGITUDINAL);
    EXPECT_DOUBLE_EQ(c.shearArea[0], 0.0);
    EXPECT_NEAR(c.shearLongitudinal[0], asl, 0.05);
    EXPECT_NEAR(c.area[0], c.shearLongitudinal[0], 1e-9);
    EXPECT_TRUE(c.status & COMB_VRDC_LONGITUDINAL_RAISED);
    EXPECT_NEAR(r->results.requiredULS.v[LAYER_1U], c.area[0], 1e-9);
}

TEST_F(EngineShear, StrutFailureAndFailedBendingRows)
{
    // v_x 2000 kN/m exceeds V_Rd,max: bit 0x1000, a_sw 0, and the failure
    // scan makes the point's shear reinforcement not determinable.
    r->simplifiedAssumption = 1;
    ASSERT_EQ(entry(2000.0, 0.0), ENTRY_OK);
    EXPECT_TRUE(row(0).status & COMB_SHEAR_STRUT_EXCEEDED);
    EXPECT_DOUBLE_EQ(row(0).shearArea[0], 0.0);
    EXPECT_DOUBLE_EQ(r->results.shearRequired, -1.0);
    EXPECT_DOUBLE_EQ(r->results.shearWebRequired, -1.0);

    // A plain-concrete row that needs steel is not designed: it is skipped
    // and carries no shear result.
    r->designMode = 4;
    ASSERT_EQ(entry(50.0, 0.0), ENTRY_FAILED);
    const CombinationRecord& c = row(0);
    EXPECT_TRUE(c.status & COMB_NOT_DESIGNED);
    EXPECT_TRUE(c.status & COMB_SHEAR_SKIPPED);
    EXPECT_DOUBLE_EQ(c.shearArea[0], -1.0);
    EXPECT_DOUBLE_EQ(c.shearVRdc, -1.0);
    EXPECT_EQ(c.shearRange[0], -1);
    EXPECT_EQ(c.jointRange, -1);
}

TEST_F(EngineShear, MembraneChecksItsPrincipalCompression)
{
    r->calcMode = 6;
    r->shearInDirections = 0;
    // n_x = -1000 kN/m on h = 20 cm: sigma_2 = 5 MN/m² against
    // f_cd = 0.85 x 30 / 1.5 = 17 MN/m².
    ASSERT_EQ(entry_words({-1000.0, 0, 0}), ENTRY_OK);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(row(i).shearTensileForce, 5.0, 1e-9);
        EXPECT_NEAR(row(i).shearVRdmax, 17.0, 1e-9);
        EXPECT_FALSE(row(i).status & (COMB_SHEAR_SKIPPED | COMB_SHEAR_STRUT_EXCEEDED));
    }
    // In tension there is no principal compression to check.
    ASSERT_EQ(entry_words({100.0, 0, 0}), ENTRY_OK);
    EXPECT_TRUE(row(0).status & COMB_SHEAR_SKIPPED);
    EXPECT_DOUBLE_EQ(row(0).shearTensileForce, 0.0);
}

TEST_F(EngineShear, OldDinDesignsTheServiceShearStress)
{
    MaterialModel& m = r->material;
    m.code = 0;
    m.situation = 0;
    m.gammaC = m.gammaS = 1.0;
    m.concrete[0].classNo = 2;  // B35
    for (int i = 0; i < 2; ++i) m.steel[i].typeNo = 2;
    ASSERT_EQ(Setup_Stress_Strain(&m, 0), 0);
    r->shearRule = 1;
    r->shearSteelType = 2;
    r->shearInDirections = 0;
    r->shearMinimum = 1;
    // Rows with the factor 1.75 carry service forces: tau_0 = V / (b z) at
    // the service shear force V = 50 kN/m.
    ASSERT_EQ(engine({{0, 10.0, 50.0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1.75, 10.0, 50.0), 0);
    const CombinationRecord& c = row(0);
    ASSERT_GT(c.leverArm, 10.0);
    EXPECT_NEAR(c.leverArm, c.zeta * c.effectiveDepth, 1e-9);
    EXPECT_NEAR(c.shearVRdc, 10.0 * 50.0 / (100.0 * c.leverArm), 1e-9);
    EXPECT_GE(r->results.shearRequired, 0.0);
}

}  // namespace
