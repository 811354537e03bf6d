// Tests of the tabulated fire resistance pass of the section design engine:
// the raise of the tension layer in steps of 1.0 and 0.1 cm²/m until the
// row's utilisation (1 / ultimate load factor, after the section's own
// failure search) meets the admissible load level, the inputs that reach the
// tables from the fire block, and the rows that cannot reach it. The tables
// are stand-ins that record their arguments; the 541 wall's 0.525 is the
// value of EN 1992-1-2 Table 5.4 for b 160 mm, a 30 mm, REI 120.
#include "rcdesign/enginetabfire.h"

#include <cmath>
#include <vector>

#include "material/failstate.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rctest.h"

namespace {

const double FYD = 500.0 / 1.15;

// Pure bending of a 1 m strip with yielding tension steel and the
// parabola-rectangle block at -3.5 per mille (α_R 0.8095, k_a 0.416), f_cd
// 17 MN/m²: resisting moment (kNm/m) of A_s (cm²/m) at depth d (m).
double hand_moment(double As, double d)
{
    double F = As * 1e-4 * FYD * 1000.0;
    double x = F / (0.8095 * 17.0 * 1000.0);
    return F * (d - 0.416 * x);
}

struct TableCall {
    int variant, type, index;
    double d, As, Ac;
    int bars;
    double b, a;
    int required;
};
struct ColumnCall {
    int shape;
    double b, h, a, l0fi;
    int bars;
    double As, fyd, fcd, alphaCC;
    int index;
};
std::vector<TableCall> tableCalls;
std::vector<ColumnCall> columnCalls;
double answer = 0.525;

double fake_tables(int variant, int type, int index, double d, double As, double Ac, int bars, double b, double a,
                   int required)
{
    tableCalls.push_back({variant, type, index, d, As, Ac, bars, b, a, required});
    return answer;
}
double fake_column(int shape, double b, double h, double a, double l0fi, int bars, double As, double fyd, double fcd,
                   double alphaCC, int index)
{
    columnCalls.push_back({shape, b, h, a, l0fi, bars, As, fyd, fcd, alphaCC, index});
    return answer;
}

class TabulatedFire : public EngineTest {
protected:

    void SetUp() override
    {
        EngineTest::SetUp();
        Set_DIN1045_Edition(1);
        tableCalls.clear();
        columnCalls.clear();
        answer = 0.525;
        TabulatedFireCalls calls{fake_tables, fake_column};
        Set_Tabulated_Fire_Calls(&calls);
        ASSERT_NO_FATAL_FAILURE(Init_Test_Design_Point(r));
        // DIN 1045-1, C30/37, B500B without hardening.
        ASSERT_EQ(Set_Test_Material_C30_B500(r->material, false), 0);
        MaterialModel& m = r->material;
        for (int i = 0; i < 2; ++i) m.steel[i].ftd = m.steel[i].fyd;
        // A 16 cm wall or plate, axis distances 3 cm.
        Set_Test_Strip(*r, 5, 16.0, 3.0, 3.0);
        r->designMode = 1;
        r->engineRatio = 100.0;
        r->maxRatioPercent = 4.0;
        r->tabulatedFireEnable = 1;
        r->tabulatedFireMember = 541;
        Set_Tabulated_Fire_Inputs(*r, {0, 0, 3, 8, 0.0, 1.0});
        Init_Querschnitt_Context(&ctx);
        ASSERT_EQ(Set_Querschnitt_Context(&ctx, 0, r->thickness, r->stripWidth, 0, 0, 0, 0, r->axisTop1,
                                          r->axisBottom1, -1.0, &r->material),
                  1);
    }
    void TearDown() override
    {
        Set_Tabulated_Fire_Calls(nullptr);
        EngineTest::TearDown();
    }
    // Design rows {N, M} with their main layer; the per-layer totals.
    void rows(const std::vector<std::vector<double>>& given, const LayerValues& totals)
    {
        int n = static_cast<int>(given.size());
        ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, n), -1);
        ASSERT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
        r->designLoads.outCount = n;
        r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            r->designLoads.out[i].w[0] = 1.0;
            r->designLoads.out[i].w[1] = given[i][0];
            r->designLoads.out[i].w[2] = given[i][1];
            r->combinations[i].mainLayer = given[i][1] < 0.0 ? 1 : 0;
        }
        r->results.totalReinforcement = totals;
        r->results.totalSum = 0.0;
        for (double v : totals.v) r->results.totalSum += v;
    }
    void run_pass(int rowsPerCombination = 1)
    {
        EngineCall call{};
        call.record = r;
        call.context = &ctx;
        call.rowsPerCombination = rowsPerCombination;
        call.layerCount = 4;
        call.directions = 2;
        call.current = true;
        call.firstMinimumRow = r->designLoads.outCount;
        Engine_Tabulated_Fire(call);
    }
    // 1 / λ of the plate with bottom and top steel (cm²/m) under M.
    double utilisation(double bottom, double top, double M)
    {
        double areas[2] = {bottom * 1e-4, top * 1e-4};
        double depths[2] = {0.13, 0.03};
        double lambda = 0.0, t = 0.0, b = 0.0;
        EXPECT_EQ(Iterate_Dehnungszustand(&ctx, areas, depths, 2, 0.0, M, 0, &lambda, &t, &b), 0);
        return 1.0 / lambda;
    }
    const double* totals() const { return r->results.totalReinforcement.v; }
};

}  // namespace

TEST_F(TabulatedFire, WallGainsTensionSteelUntilTheAdmissibleLevel)
{
    // 7.22 cm²/m at d = 13 cm resist 37.830 kNm/m by hand; the row's moment is
    // two thirds of it, so the row starts at the load factor 1.5. By hand the
    // utilisation goes 0.667 (+1.0) 0.592 (+1.0) 0.534 (within 10 % of 0.525:
    // +0.1) 0.529 (+0.1) 0.5235 <= 0.526.
    const double start = 7.22, M = hand_moment(start, 0.13) / 1.5;
    EXPECT_NEAR(M, 25.2199, 1e-4);
    rows({{0.0, M}}, {{start, 0.0, 0.0, 0.0}});
    EXPECT_NEAR(utilisation(start, 0.0, M), 1.0 / 1.5, 0.002);
    run_pass();

    EXPECT_NEAR(totals()[LAYER_1U], start + 2.0 + 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(totals()[LAYER_1O], 0.0);
    EXPECT_DOUBLE_EQ(totals()[LAYER_2U], 0.0);
    EXPECT_NEAR(r->results.totalSum, start + 2.2, 1e-9);
    EXPECT_LE(utilisation(start + 2.2, 0.0, M), 0.526);
    EXPECT_GT(utilisation(start + 2.1, 0.0, M), 0.526);
    // The steps turn to 0.1 once the utilisation is within 10 % of 0.525.
    EXPECT_GT(utilisation(start + 1.0, 0.0, M), 1.1 * 0.525);
    EXPECT_LE(utilisation(start + 2.0, 0.0, M), 1.1 * 0.525);
    EXPECT_DOUBLE_EQ(r->combinations[0].fireUtilisation, 0.525);
    EXPECT_DOUBLE_EQ(r->results.minLoadFactor, 0.525);

    // What reached the tables: the wall thickness and the bottom layer's axis
    // distance in mm, the steel of the row and the strip's concrete in cm².
    ASSERT_EQ(tableCalls.size(), 5u);
    const TableCall& first = tableCalls.front();
    EXPECT_EQ(first.type, 541);
    EXPECT_EQ(first.required, 3);
    EXPECT_EQ(first.bars, 8);
    EXPECT_DOUBLE_EQ(first.b, 160.0);
    EXPECT_DOUBLE_EQ(first.a, 30.0);
    EXPECT_DOUBLE_EQ(first.Ac, 1600.0);
    EXPECT_DOUBLE_EQ(first.As, start);
    EXPECT_NEAR(tableCalls.back().As, start + 2.2, 1e-9);
}

TEST_F(TabulatedFire, InputsOfTheFireBlockReachTheTables)
{
    // Variant, table index, length value, bars, required class and the
    // utilisation factor, which scales the admissible level.
    r->tabulatedFireMember = 36;
    Set_Tabulated_Fire_Inputs(*r, {1, 2, 2, 12, 1.5, 0.5});
    TabulatedFireInputs in = Get_Tabulated_Fire_Inputs(*r);
    EXPECT_EQ(in.variant, 1);
    EXPECT_EQ(in.tableIndex, 2);
    EXPECT_EQ(in.requiredClass, 2);
    EXPECT_EQ(in.bars, 12);
    EXPECT_DOUBLE_EQ(in.length, 1.5);
    EXPECT_DOUBLE_EQ(in.utilisationFactor, 0.5);
    // The top layer of direction 2 carries the tension, the top face is the
    // heated one; no load: λ huge.
    r->axisTop2 = 4.5;
    r->fireSettings.exposedSides = 4;
    rows({{0.0, 0.0}, {0.0, -0.0}}, {{1.0, 2.0, 3.0, 4.0}});
    r->combinations[1].mainLayer = 1;
    run_pass(2);
    ASSERT_EQ(tableCalls.size(), 2u);
    const TableCall& c = tableCalls[1];
    EXPECT_EQ(c.variant, 1);
    EXPECT_EQ(c.type, 36);
    EXPECT_EQ(c.index, 2);
    EXPECT_DOUBLE_EQ(c.d, 1.5);
    EXPECT_EQ(c.bars, 12);
    EXPECT_EQ(c.required, 2);
    EXPECT_DOUBLE_EQ(c.As, 7.0);
    EXPECT_DOUBLE_EQ(c.a, 45.0);
    EXPECT_DOUBLE_EQ(tableCalls[0].As, 3.0);
    EXPECT_DOUBLE_EQ(tableCalls[0].a, 30.0);
    EXPECT_DOUBLE_EQ(r->combinations[1].fireUtilisation, 0.2625);
    EXPECT_DOUBLE_EQ(r->results.minLoadFactor, 0.2625);
    // A factor below 0.001 counts as 1.0.
    Set_Tabulated_Fire_Inputs(*r, {1, 2, 2, 12, 1.5, 0.0005});
    run_pass(2);
    EXPECT_DOUBLE_EQ(r->combinations[0].fireUtilisation, 0.525);
}

TEST_F(TabulatedFire, ColumnsAndWallsHeatedOnBothSidesTakeTheSmallerAxisDistance)
{
    // Top bars at 20 mm, bottom bars at 30 mm, the bottom in tension, no
    // heated face given: columns and walls exposed on two sides need every
    // main bar at a, and a wall exposed on one side (541) and the slab and
    // wall tables cannot tell the heated face: the 20 mm govern for all.
    Set_Test_Strip(*r, 5, 16.0, 2.0, 3.0);
    struct Case {
        int type;
        double a;
    };
    const Case cases[] = {{541, 20}, {35, 20}, {59, 20}, {542, 20}, {521, 20}, {522, 20}, {31, 20}, {57, 2.0}};
    for (const Case& c : cases) {
        tableCalls.clear();
        columnCalls.clear();
        r->tabulatedFireMember = c.type;
        rows({{-100.0, 1.0}}, {{5.0, 5.0, 0.0, 0.0}});
        run_pass();
        double a = c.type == 57 ? (columnCalls.empty() ? -1 : columnCalls[0].a)
                                : (tableCalls.empty() ? -1 : tableCalls[0].a);
        EXPECT_DOUBLE_EQ(a, c.a) << c.type;
    }
}

TEST_F(TabulatedFire, MembersHeatedOnOneSideTakeTheHeatedFace)
{
    // EN 1992-1-2 5.4.2 (walls) and 5.7 (slabs): the axis distance of the
    // bars at the heated face, whichever layer carries the tension. Top bars
    // at 20 mm, bottom bars at 30 mm; exposed sides 8 the bottom face, 4 the
    // top face, both: the smaller. A column (521) keeps the smaller one.
    Set_Test_Strip(*r, 5, 16.0, 2.0, 3.0);
    struct Case {
        int type, sides;
        double M, a;
    };
    const Case cases[] = {{58, 8, 1.0, 30}, {58, 8, -1.0, 30}, {58, 4, 1.0, 20},  {58, 12, 1.0, 20},
                          {541, 8, -1.0, 30}, {912, 4, -1.0, 20}, {36, 8, 1.0, 30}, {521, 8, 1.0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.sides);
        SCOPED_TRACE(c.M);
        tableCalls.clear();
        r->tabulatedFireMember = c.type;
        r->fireSettings.exposedSides = c.sides;
        rows({{-100.0, c.M}}, {{5.0, 5.0, 0.0, 0.0}});
        run_pass();
        ASSERT_FALSE(tableCalls.empty());
        EXPECT_DOUBLE_EQ(tableCalls[0].a, c.a);
    }
}

TEST_F(TabulatedFire, ColumnRulesHoldUpToTheEccentricityLimit)
{
    // e = M / N at most 0.15 h: 0.15 · 0.16 m = 0.024 m of the 16 cm
    // section. Beyond it the column rules give no result and nothing is
    // raised; the wall tables know no such limit.
    struct Case {
        int type;
        double N, M;
        double expected;
        size_t calls;
    };
    const Case cases[] = {
        {521, -100.0, 2.4, 0.525, 1}, {521, -100.0, 2.45, -1.0, 0}, {522, -100.0, -2.45, -1.0, 0},
        {57, -100.0, 2.45, -1.0, 0},  {57, -100.0, 0.0, 0.525, 1},  {521, 0.0, 1.0, -1.0, 0},
        {542, -100.0, 2.45, 0.525, 1},
    };
    for (const Case& c : cases) {
        tableCalls.clear();
        columnCalls.clear();
        r->tabulatedFireMember = c.type;
        rows({{c.N, c.M}}, {{10.0, 10.0, 0.0, 0.0}});
        run_pass();
        EXPECT_DOUBLE_EQ(r->combinations[0].fireUtilisation, c.expected) << c.type << " M " << c.M;
        EXPECT_EQ(tableCalls.size() + columnCalls.size(), c.calls) << c.type << " M " << c.M;
        EXPECT_DOUBLE_EQ(totals()[LAYER_1U], 10.0) << c.type << " M " << c.M;
    }
}

TEST_F(TabulatedFire, ColumnFormulaForMemberType57)
{
    r->tabulatedFireMember = 57;
    Set_Tabulated_Fire_Inputs(*r, {0, 0, 2, 8, 3.0, 1.0});
    rows({{0.0, 0.0}}, {{16.0, 4.0, 0.0, 0.0}});
    run_pass();
    ASSERT_EQ(columnCalls.size(), 1u);
    EXPECT_TRUE(tableCalls.empty());
    const ColumnCall& c = columnCalls[0];
    EXPECT_EQ(c.shape, 0);
    EXPECT_DOUBLE_EQ(c.b, 100.0);
    EXPECT_DOUBLE_EQ(c.h, 16.0);
    EXPECT_DOUBLE_EQ(c.a, 3.0);
    EXPECT_DOUBLE_EQ(c.l0fi, 3.0);
    EXPECT_EQ(c.bars, 8);
    EXPECT_DOUBLE_EQ(c.As, 20.0);
    EXPECT_NEAR(c.fyd, FYD, 1e-9);
    EXPECT_NEAR(c.fcd, 17.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.alphaCC, 0.85);
    EXPECT_EQ(c.index, 2);
}

TEST_F(TabulatedFire, SymmetricDesignRaisesBothLayers)
{
    r->designMode = 3;
    const double M = hand_moment(7.22, 0.13) / 1.5;
    rows({{0.0, M}}, {{7.22, 7.22, 0.0, 0.0}});
    run_pass();
    EXPECT_GT(totals()[LAYER_1U], 7.22 + 0.05);
    EXPECT_DOUBLE_EQ(totals()[LAYER_1U], totals()[LAYER_1O]);
    EXPECT_NEAR(r->results.totalSum, 2.0 * totals()[LAYER_1U], 1e-9);
    EXPECT_LE(utilisation(totals()[LAYER_1U], totals()[LAYER_1O], M), 0.526);
}

TEST_F(TabulatedFire, RowsThatCannotReachTheLevelAreNotDeterminable)
{
    const double M = hand_moment(7.22, 0.13) / 1.5;
    struct Case {
        double answer;
        bool installed;
        int mode;
        double expected;
        size_t calls;
    };
    const Case cases[] = {
        {-1.0, true, 0, -1.0, 1},     // the tables give no load level
        {0.0, true, 0, -1.0, 100},    // 100 raises do not reach it: taken back
        {0.525, false, 0, -1.0, 0},   // no tables wired
        {0.525, true, 2, -7.0, 0},    // method word 2: no pass
    };
    for (const Case& c : cases) {
        tableCalls.clear();
        answer = c.answer;
        TabulatedFireCalls calls{fake_tables, fake_column};
        Set_Tabulated_Fire_Calls(c.installed ? &calls : nullptr);
        r->tabulatedFireMode = c.mode;
        rows({{0.0, M}, {0.0, 0.0}}, {{7.22, 0.0, 1.0, 0.0}});
        r->combinations[0].fireUtilisation = -7.0;
        r->results.minLoadFactor = -7.0;
        run_pass();
        EXPECT_DOUBLE_EQ(r->combinations[0].fireUtilisation, c.expected) << c.answer;
        EXPECT_EQ(tableCalls.size(), c.mode == 2 ? 0u : c.calls + (c.installed ? 1u : 0u)) << c.answer;
        EXPECT_DOUBLE_EQ(r->results.minLoadFactor, c.mode == 2 ? -7.0 : -1.0) << c.answer;
        EXPECT_DOUBLE_EQ(totals()[LAYER_1U], 7.22) << c.answer;
        EXPECT_DOUBLE_EQ(r->results.totalSum, 8.22) << c.answer;
    }
}

TEST_F(TabulatedFire, DesignRunOfTheEngineEndsWithThePass)
{
    // A plate designed for 30 kNm/m in direction 1: every design row meets
    // the stand-in's level at once when its load factor is at least 1.9.
    int rowsPerCombination = 4;
    ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, 4), -1);
    ASSERT_EQ(Alloc_Combination_Records(&r->combinations, 4), -1);
    r->designLoads.outCount = 4;
    r->designLoads.count = 1;
    for (int i = 0; i < 4; ++i) {
        r->designLoads.out[i].w[0] = 1.0;
        r->designLoads.out[i].w[2] = i == 0 ? 30.0 : 0.0;
    }
    for (int j = 0; j < 4; ++j) r->layerAreas.v[j] = 0.0001;
    r->runMode = 0;
    ASSERT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, rowsPerCombination, 4), 0);
    // The designed row starts at the load factor 1: raised until 1 / λ <= 0.526.
    double bottom = totals()[LAYER_1U];
    EXPECT_LE(utilisation(bottom, totals()[LAYER_1O], 30.0), 0.526);
    EXPECT_GT(utilisation(bottom - 0.1, totals()[LAYER_1O], 30.0), 0.526);
    EXPECT_GT(bottom, r->results.requiredULS.v[LAYER_1U] + 3.0);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r->combinations[i].fireUtilisation, 0.525) << i;
    EXPECT_DOUBLE_EQ(r->results.minLoadFactor, 0.525);
}
