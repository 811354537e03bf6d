// Tests of the fire phase of the section design engine.  Section: rectangle
// b 30, h 60 cm, axis distances 5 cm, C30/37 (f_ck 30), B500B (f_yk 500,
// E_s 200000, high ductility).  In fire the partial factors are 1.0, the
// concrete law has f_c = k_c f_ck with ε_c1 2.5 and ε_cu1 20 per mille at
// 20 °C (EN 1992-1-2 Table 3.1), the steel f_sy, f_sp and E_s of EN 1992-1-2
// Table 3.2a (hot-rolled, 500 °C: 0.78, 0.36, 0.60) or the compression curve
// of 4.2.4.3 (curve 3, 500 °C: 0.57).  Expected values come from those
// tables and from hand calculations; the load factor of a found area is
// checked on a fire section built here from the table values.
#include "rcchecks/firephase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "material/matmodel.h"
#include "material/rcmaterials.h"
#include "nad/nadec2.h"
#include "platform/plat_test.h"
#include "rcchecks/firestate.h"
#include "rcchecks/firestep.h"
#include "rcdesign/beamoutline.h"
#include "rcdesign/bemessungspunkt.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/engine.h"
#include "rcdesign/enginefire.h"
#include "rcdesign/rcstate.h"
#include "section/secteval.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"

namespace {

class FirePhase : public ::testing::Test {
protected:
    DesignPointRecord* r = nullptr;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        reset();
        r = Get_Design_Point_Record();
        Init_Design_Point(r);
        ASSERT_EQ(Alloc_Material_Layers(&r->material, 1, 2), 0);
        material(30.0);
        rectangle(30.0, 60.0, 5.0);
        given(20.0, 20.0, 0);
    }
    void TearDown() override
    {
        reset();
        plat_test_reset();
    }
    static void reset()
    {
        Set_Fire_Phase_Calls(nullptr);
        Release_Current_Querschnitt();
        Reset_Fire_State();
        Reset_Rcdesign_State();
        Reset_Beam_Outline_State();
    }

    void material(double fck)
    {
        MaterialModel& m = r->material;
        m.code = 1;
        m.ec2Code = 1;
        Get_EC2_Parameters_For_Code(4, m.ec2Block);
        ConcreteLayer& c = m.concrete[0];
        c.classNo = 9;
        c.fck = fck;
        c.fcd = 0.85 * fck / 1.5;
        c.epsC2 = -2.0;
        c.epsCu2 = -3.5;
        c.n = 2.0;
        for (int k = 0; k < 2; ++k) {
            SteelLayer& s = m.steel[k];
            s.typeNo = 4;
            s.fyk = 500.0;
            s.fyd = 500.0 / 1.15;
            s.ftd = 525.0 / 1.15;
            s.epsUk = 25.0;
            s.es = 200000.0;
        }
    }
    void rectangle(double b, double h, double axis)
    {
        r->calcMode = 0;
        r->thickness = h;
        r->stripWidth = b;
        r->axisTop1 = r->axisBottom1 = r->beamDim3 = axis;
    }
    // Beam type with height (ring: outer radius), web width, top flange
    // (ring: inner radius) and bottom flange.
    void beam(int type, double h, double bw, double to, double bo, double tu, double bu)
    {
        r->calcMode = type;
        r->thickness = h;
        r->stripWidth = bw;
        r->beamDims1[0] = to;
        r->beamDims1[1] = tu;
        r->beamDims2[0] = bo;
        r->beamDims2[1] = bu;
    }
    // No field: the given temperatures (negative result mode).
    void given(double top, double bottom, int steelLaw)
    {
        r->fireEnable = 1;
        r->fireSettings.resultMode = -1;
        r->fireSettings.steelLawSwitch = steelLaw;
        r->fireValues.concreteTemperature = 20.0;
        r->fireValues.steelTemperatureTop = top;
        r->fireValues.steelTemperatureBottom = bottom;
    }
    // Computed field, ISO curve, bottom and both sides exposed, three
    // evaluation points, result mode and duration as given.
    void computed(int mode, int duration)
    {
        r->fireSettings.resultMode = mode;
        r->fireSettings.exposedSides = 11;
        r->fireSettings.depthPoints = 3;
        r->fireSettings.duration = duration;
        r->fireValues.density = 2300.0;
        r->fireValues.moisture = 1.5;
        r->fireValues.emissivity = 0.7;
        r->fireValues.convection = 25.0;
        r->fireValues.concreteTemperature = 0.0;
    }
    // Design rows (factor 1, N kN, M kNm) with their records.
    void rows(const std::vector<std::pair<double, double>>& forces)
    {
        const int n = static_cast<int>(forces.size());
        ASSERT_EQ(Alloc_Design_Forces(&r->designLoads.out, n), -1);
        ASSERT_EQ(Alloc_Combination_Records(&r->combinations, n), -1);
        r->designLoads.outCount = r->designLoads.count = n;
        for (int i = 0; i < n; ++i) {
            r->designLoads.out[i].w[0] = 1.0;
            r->designLoads.out[i].w[1] = forces[i].first;
            r->designLoads.out[i].w[2] = forces[i].second;
        }
    }
    int run() { return Calc_Brand_Phase(r, 2, r->designLoads.outCount); }

    // Ultimate load factor of M on the 30 x 60 fire section built from table
    // values: concrete f_c 30 with ε_c1 2.5, ε_cu1 20 per mille, bottom steel
    // with f_sy, f_sp, E_s as given and area (cm²), top steel at 20 °C.
    double load_factor(double fsy, double fsp, double es, double bottom, double top, double M)
    {
        MaterialModel h{};
        EXPECT_EQ(Alloc_Material_Layers(&h, 1, 2), 0);
        h.code = 1;
        ConcreteLayer& c = h.concrete[0];
        c.classNo = 30;
        c.fck = c.fcd = 30.0;
        c.epsC2 = -2.5;
        c.epsCu2 = -20.0;
        c.n = 2.0;
        const double steel[2][3] = {{fsy, fsp, es}, {500.0, 500.0, 200000.0}};
        for (int k = 0; k < 2; ++k) {
            SteelLayer& s = h.steel[k];
            s.typeNo = 4;
            s.fyk = s.fyd = s.ftd = steel[k][0];
            s.fy2 = steel[k][1];
            s.es = steel[k][2];
            s.epsLim = s.epsUk = 150.0;
        }
        int groups = 0;
        Querschnitt* s = New_Stb_Querschnitt(r, &h, 4, 0.0, 0.0, 0.0, 5, &groups, 0);
        EXPECT_NE(s, nullptr);
        double lambda = -1.0;
        if (s) {
            Set_Gruppen_Materialien(s, &h, 4, 5);
            const double areas[2] = {bottom, top};
            int k = 0;
            for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
                Querschnittsgruppe* p = Get_Section_Part(s, i);
                if (Get_Law_Material_Type(p->law) != 2) continue;
                Set_Gruppenelement_Wert(Get_Punktgruppe_Punkt(p, 0), areas[k++] * 1e-4);
            }
            Set_Current_Querschnitt("Probe", "Probe", 0, s, 3, 1);
            SectionEvaluationInput in{{0.0, M, 0.0, 1.0, 0.0, 0.0}};
            SectionEvaluationResult res;
            if (Eval_Current_Querschnitt(3, &in, &res)) lambda = res.lambda;
            Release_Current_Querschnitt();
            Free_Querschnitt(s);
        }
        Free_Material_Layers(&h);
        return lambda;
    }
};

TEST(FireStressBlock, FactorsAfterTheConcreteStrength)
{
    // λ = 0.8 - (f_ck - 50)/400, η = 1 - (f_ck - 50)/200 above 50.
    const struct {
        double fck, lambda, eta;
    } cases[] = {{30.0, 0.8, 1.0}, {50.0, 0.8, 1.0}, {60.0, 0.775, 0.95}, {90.0, 0.7, 0.8}};
    for (const auto& c : cases) {
        double lambda = 0.0, eta = 0.0;
        Brand_Spannungsblock(c.fck, &lambda, &eta);
        EXPECT_NEAR(lambda, c.lambda, 1e-12) << c.fck;
        EXPECT_NEAR(eta, c.eta, 1e-12) << c.fck;
    }
}

TEST_F(FirePhase, StressBlockOfHighStrengthConcreteInTheFireLaw)
{
    // f_ck 60 with the steel-law switch 2: the concrete carries η k_c f_ck =
    // 0.95 * 60 at 20 °C.
    material(60.0);
    given(20.0, 20.0, 2);
    rows({{0.0, 150.0}});
    ASSERT_EQ(run(), 0);
    const FirePhaseResult& out = Fire_State().phase;
    EXPECT_NEAR(out.stressBlockLambda, 0.775, 1e-12);
    EXPECT_NEAR(out.stressBlockEta, 0.95, 1e-12);
    EXPECT_NEAR(out.concreteStrength, 0.95 * 60.0, 1e-9);
    EXPECT_GT(r->combinations[0].fireArea[0], 0.0);
}

TEST_F(FirePhase, FailedFireStepMarksEveryResultThroughTheEngine)
{
    // The fire design step answers -1 (user abort) or 0 (not possible).
    struct Case {
        CalcBrandFn step;
        int engine;
        double mark;
    };
    const Case cases[] = {{[](FireRecord*) -> int32_t { return -1; }, 10, -10.0},
                          {[](FireRecord*) -> int32_t { return 0; }, 1, -1.0},
                          {[](FireRecord*) -> int32_t { return CALC_BRAND_OUTSIDE_RANGE; }, 1, -2.0}};
    for (const Case& c : cases) {
        rows({{0.0, 150.0}, {-100.0, 80.0}});
        r->fireSettings.resultMode = 0;
        r->fireSettings.exposedSides = 11;
        r->results.totalReinforcement.v[0] = r->results.totalReinforcement.v[1] = 3.0;
        Fire_State().calcBrand = c.step;
        Install_Fire_Phase();
        SectionContext ctx{};
        EXPECT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 1, 2), c.engine);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r->combinations[i].fireArea[0], c.mark);
            EXPECT_EQ(r->combinations[i].fireArea[1], c.mark);
        }
        EXPECT_EQ(Fire_State().phase.envelope[0], c.mark);
        EXPECT_EQ(Fire_State().phase.envelope[1], c.mark);
        EXPECT_EQ(r->results.totalReinforcement.v[0], -1.0);
        EXPECT_EQ(r->results.totalReinforcement.v[1], -1.0);
        EXPECT_EQ(r->results.totalSum, -1.0);
    }
    // Without a phase in the engine's table the fire pass is not determinable.
    Set_Fire_Phase_Calls(nullptr);
    SectionContext ctx{};
    EXPECT_EQ(Calc_Bemessungspunkt(r, 0, &ctx, 1, 2), 1);
}

// The fire record as the fire design step receives it.
FireRecord captured;
int32_t capture(FireRecord* f)
{
    captured = *f;
    captured.profile.cells = nullptr;
    captured.pointTemperatures = captured.pointFactors = nullptr;
    return 0;
}

TEST_F(FirePhase, FireRecordOfTheBeamTypes)
{
    // Section codes, outlines (cm) and exposed sides of the fire record:
    // T-sections turn the top (4) and bottom (8) bits into the model's faces,
    // a section with two flanges narrower than its web becomes a rectangle,
    // a ring hands over its radii.
    struct Case {
        int type, sides;
        double h, bw, to, bo, tu, bu;
        int section, exposed;
        double dims[6];
    };
    const Case cases[] = {
        {0, 11, 60.0, 30.0, 0.0, 0.0, 0.0, 0.0, 0, 11, {30.0, 60.0, 0.0, 0.0, 0.0, 0.0}},
        {1, 12, 60.0, 30.0, 15.0, 100.0, 0.0, 0.0, 2, 15, {30.0, 60.0, 100.0, 15.0, 0.0, 0.0}},
        {1, 7, 60.0, 30.0, 15.0, 100.0, 0.0, 0.0, 2, 4, {30.0, 60.0, 100.0, 15.0, 0.0, 0.0}},
        {1, 11, 60.0, 30.0, 15.0, 100.0, 0.0, 0.0, 2, 11, {30.0, 60.0, 100.0, 15.0, 0.0, 0.0}},
        {1, 3, 60.0, 30.0, 15.0, 100.0, 0.0, 0.0, 2, 0, {30.0, 60.0, 100.0, 15.0, 0.0, 0.0}},
        {1, 11, 60.0, 100.0, 15.0, 30.0, 0.0, 0.0, 2, 8, {100.0, 60.0, 30.0, 15.0, 0.0, 0.0}},
        {1, 7, 60.0, 100.0, 15.0, 30.0, 0.0, 0.0, 2, 7, {100.0, 60.0, 30.0, 15.0, 0.0, 0.0}},
        {2, 15, 80.0, 30.0, 15.0, 100.0, 20.0, 60.0, 3, 15, {30.0, 80.0, 100.0, 15.0, 60.0, 20.0}},
        {2, 15, 80.0, 70.0, 15.0, 50.0, 20.0, 60.0, 0, 15, {70.0, 80.0, 0.0, 0.0, 0.0, 0.0}},
        {3, 15, 40.0, 0.0, 10.0, 0.0, 0.0, 0.0, 1, 15, {10.0, 40.0, 0.0, 0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        beam(c.type, c.h, c.bw, c.to, c.bo, c.tu, c.bu);
        r->fireSettings.resultMode = 0;
        r->fireSettings.exposedSides = c.sides;
        rows({{0.0, 150.0}});
        Fire_State().calcBrand = capture;
        std::memset(&captured, 0, sizeof captured);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(captured.sectionType, c.section) << c.type << " " << c.sides;
        EXPECT_EQ(captured.exposedSides, c.exposed) << c.type << " " << c.sides;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(captured.dimension[k], c.dims[k]) << c.type << " " << k;
        EXPECT_EQ(captured.profile.key, -1);
    }
}

TEST_F(FirePhase, FireRecordTakesSwitchesValuesAndAnnexWords)
{
    // f_ck 60 is high-strength: the annex class; result mode 1 takes the
    // annex factor k of the section reduction for member kind 0; the others
    // keep the zone of the isotherm (k_m acts on the moment, see
    // HighStrengthIsothermFactorsAfterEn1992_1_2); the conductivity words
    // come from the annex.
    material(60.0);
    NAD_EC2& nad = *r->material.ec2Block;
    nad.hs_class_fire = 2;
    nad.k_high_strength = 1.1;
    nad.km_high_strength = 0.95;
    nad.sel_lambda_c = 2;
    nad.lambda_c_x = 0.25;
    FireSettings& fs = r->fireSettings;
    fs.resultMode = 1;
    fs.exposedSides = 15;
    fs.duration = 90;
    fs.depthPoints = 5;
    fs.aggregate = 1;
    fs.steelKind = 1;
    fs.conductivityLimit = 1;
    fs.gridRefinement = 2;
    fs.lawSetSwitch = 7;
    fs.temperatureMode = -1;
    fs.fireCurve = 2;
    r->fireValues.density = 2400.0;
    r->fireValues.convection = 50.0;
    r->fireValues.emissivity = 0.8;
    r->fireValues.moisture = 3.0;
    r->fireValues.criticalTemperature = 500.0;
    rows({{0.0, 150.0}});
    Fire_State().calcBrand = capture;
    const struct {
        int memberKind;
        double factor;
    } kinds[] = {{0, 1.1}, {1, 1.0}};
    for (const auto& k : kinds) {
        fs.memberKind = k.memberKind;
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(captured.highStrengthFactor, k.factor);
        EXPECT_EQ(captured.memberKind, k.memberKind);
    }
    EXPECT_EQ(captured.strengthClass, 2);
    EXPECT_EQ(captured.resultMode, 1);
    EXPECT_EQ(captured.duration, 90);
    EXPECT_EQ(captured.depthPoints, 5);
    EXPECT_EQ(captured.aggregate, 1);
    EXPECT_EQ(captured.reserved1, 1);
    EXPECT_EQ(captured.conductivityLimit, 1);
    EXPECT_EQ(captured.lawSet, 1);
    EXPECT_EQ(captured.gridRefinement, 2);
    EXPECT_EQ(captured.temperatureMode, -1);
    EXPECT_EQ(captured.fireCurve, 2);
    EXPECT_EQ(captured.density, 2400.0);
    EXPECT_EQ(captured.convection, 50.0);
    EXPECT_EQ(captured.emissivity, 0.8);
    EXPECT_EQ(captured.moisture, 3.0);
    EXPECT_EQ(captured.criticalTemperature, 500.0);
    EXPECT_EQ(captured.conductivityMode, 2);
    EXPECT_EQ(captured.conductivityFactor, 0.25);
    // Lightweight concrete is aggregate 2 whatever the switch says; normal
    // strength has class 0.
    material(30.0);
    r->material.concrete[0].lightweight = 1;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(captured.aggregate, 2);
    EXPECT_EQ(captured.strengthClass, 0);
}

TEST_F(FirePhase, HotBottomSteelNeedsAreaInverseToItsStrengthFactor)
{
    // M 150 kNm; bottom steel at 500 °C against 20 °C.  With the steel
    // yielding in both the concrete force and lever arm are equal, so the
    // areas are in the inverse ratio of the strength factors.
    const struct {
        int steelLaw;
        double factor;
    } cases[] = {{0, 0.78}, {1, 0.57}};
    for (const auto& c : cases) {
        given(20.0, 20.0, c.steelLaw);
        rows({{0.0, 150.0}});
        ASSERT_EQ(run(), 0);
        const double cold = r->combinations[0].fireArea[0];
        // Lever arm between 0.8 d and d (d 55 cm): 150/(50 * 0.55) = 5.45 up
        // to 6.82 cm² (the single bar of a layer sits at a corner, so the
        // section bends a little askew); the bottom group alone is the
        // smallest total.
        EXPECT_GT(cold, 5.45);
        EXPECT_LT(cold, 6.82);
        EXPECT_EQ(r->combinations[0].fireArea[1], 0.0);
        EXPECT_NEAR(Fire_State().phase.steelStrength[0], 500.0, 1e-9);

        given(20.0, 500.0, c.steelLaw);
        ASSERT_EQ(run(), 0);
        const double hot = r->combinations[0].fireArea[0];
        EXPECT_NEAR(Fire_State().phase.steelStrength[0], 500.0 * c.factor, 1e-9);
        EXPECT_NEAR(cold / hot, c.factor, 0.01 * c.factor) << c.steelLaw;
        EXPECT_EQ(r->fireValues.faceTemperatureBottom, 500.0);
        EXPECT_EQ(r->fireValues.faceTemperatureTop, 20.0);
    }
}

TEST_F(FirePhase, EveryFireAreaCarriesItsCombinationAtLoadFactorOne)
{
    // Bottom steel values by EN 1992-1-2 Table 3.2a (hot-rolled) and the
    // compression curve: (θ, switch) → f_sy, f_sp, E_s.
    const struct {
        double theta;
        int steelLaw;
        double fsy, fsp, es;
    } cases[] = {{20.0, 0, 500.0, 500.0, 200000.0},
                 {500.0, 0, 390.0, 180.0, 120000.0},
                 {500.0, 1, 285.0, 285.0, 120000.0},
                 {600.0, 0, 235.0, 90.0, 62000.0}};
    for (const auto& c : cases) {
        for (double M : {150.0, 60.0}) {
            given(20.0, c.theta, c.steelLaw);
            rows({{0.0, M}});
            ASSERT_EQ(run(), 0);
            const double* a = r->combinations[0].fireArea;
            const double lambda = load_factor(c.fsy, c.fsp, c.es, a[0], a[1], M);
            EXPECT_NEAR(lambda, 1.0, 0.005) << c.theta << " " << c.steelLaw << " " << M;
        }
    }
}

TEST_F(FirePhase, EnvelopeAndTotalsOverTheCombinations)
{
    // Two moments and one row without forces: the envelope is the larger
    // area, the totals take it and their sum over the two layers.
    rows({{0.0, 100.0}, {0.0, 150.0}, {0.0, 0.0}});
    ASSERT_EQ(run(), 0);
    const double a100 = r->combinations[0].fireArea[0], a150 = r->combinations[1].fireArea[0];
    EXPECT_GT(a150, a100);
    EXPECT_EQ(r->combinations[2].fireArea[0], -1.0);  // skipped: stays not determined
    EXPECT_EQ(Fire_State().phase.envelope[0], a150);
    EXPECT_EQ(r->results.totalReinforcement.v[0], a150);
    EXPECT_EQ(r->results.totalSum, a150 + r->results.totalReinforcement.v[1]);
    // With fewer rows for the current families only those are designed.
    Clear_Combination_Record(&r->combinations[1]);
    ASSERT_EQ(Calc_Brand_Phase(r, 2, 1), 0);
    EXPECT_EQ(r->combinations[1].fireArea[0], -1.0);
}

TEST_F(FirePhase, CombinationBeyondTheSectionFails)
{
    // A moment no reinforcement can carry (the concrete gives way): the row
    // gets 0x40, the envelope and the totals the mark, the phase answers 1.
    rows({{0.0, 100.0}, {-20000.0, 3000.0}});
    EXPECT_EQ(run(), 1);
    EXPECT_GT(r->combinations[0].fireArea[0], 0.0);
    EXPECT_LT(r->combinations[1].fireArea[0], -0.1);
    EXPECT_TRUE(r->combinations[1].status & 0x40);
    EXPECT_LT(Fire_State().phase.envelope[0], -0.1);
    EXPECT_LT(r->results.totalReinforcement.v[0], -0.1);
    EXPECT_EQ(r->results.totalSum, -1.0);
}

TEST_F(FirePhase, BeamTypesAtRoomTemperature)
{
    // Each beam type designs a moment at 20 °C; the area lies between the
    // bounds of a lever arm from 0.8 d to d with f_y 500.
    struct Case {
        int type;
        double h, bw, to, bo, tu, bu, d;
    };
    const Case cases[] = {{0, 60.0, 30.0, 0.0, 0.0, 0.0, 0.0, 55.0},
                          {1, 60.0, 30.0, 15.0, 100.0, 0.0, 0.0, 55.0},
                          {2, 60.0, 30.0, 15.0, 100.0, 15.0, 60.0, 55.0},
                          {3, 30.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        beam(c.type, c.h, c.bw, c.to, c.bo, c.tu, c.bu);
        rows({{0.0, 150.0}});
        ASSERT_EQ(run(), 0) << c.type;
        const double a = r->combinations[0].fireArea[0];
        if (c.type < 3) {
            EXPECT_GT(a, 150.0 / (50.0 * 0.01 * c.d)) << c.type;
            EXPECT_LT(a, 150.0 / (50.0 * 0.008 * c.d)) << c.type;
        } else {
            // Solid circle r 30, bars on radius 25: all bars summed, no inner ring.
            EXPECT_GT(a, 150.0 / (50.0 * 0.5)) << c.type;
            EXPECT_EQ(r->combinations[0].fireArea[1], 0.0);
            EXPECT_EQ(Fire_State().phase.steelCount, 32);
        }
    }
}

TEST_F(FirePhase, SectionThatCannotBeBuiltFailsWithoutLeaks)
{
    // A steel modulus of 0 gives no steel law: no section, result 1, marks.
    rows({{0.0, 150.0}});
    r->material.steel[0].es = 0.0;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(r->combinations[0].fireArea[0], -1.0);
    EXPECT_EQ(Fire_State().phase.envelope[0], -1.0);
}

TEST_F(FirePhase, StressStrainLinesOfTheFireLawsWhenADocumentIsOpen)
{
    // Given temperatures, one bar group at 500 °C and the other at 20 °C:
    // the concrete line is the fire law at 20 °C (f_c 30, ε_c1 2.5, ε_cu1 20
    // per mille, EN 1992-1-2 eq. 3.1: |σ| = 3 f_c x / (2 + x³), x = |ε|/ε_c1),
    // limit 20: step 0.4, 249 segments; its least sample is at -2.4.  The
    // steel line is the hot group's: f_sy = 0.78 * 500 = 390 MN/m² (Table
    // 3.2a), limit 150 beyond the plotted -50 .. 50: step 0.5, 199 segments;
    // the cold group would reach 500.
    const double x = 2.4 / 2.5;
    const double concreteMin = -30.0 * 3.0 * x / (2.0 + x * x * x);
    const std::string dir = ::testing::TempDir();
    const struct {
        double top, bottom;
    } cases[] = {{20.0, 500.0}, {500.0, 20.0}};
    for (const auto& c : cases) {
        const std::string path = dir + "/fire_laws.dad";
        FILE* doc = std::fopen(path.c_str(), "w");
        ASSERT_NE(doc, nullptr);
        Fire_State().Dehnungslinie_Plot_Stream = doc;
        given(c.top, c.bottom, 0);
        rows({{0.0, 100.0}});
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(Fire_State().Dehnungslinie_Plot_Stream, nullptr);
        FILE* in = std::fopen(path.c_str(), "r");
        ASSERT_NE(in, nullptr);
        std::vector<std::string> lines;
        char buf[256];
        while (std::fgets(buf, sizeof buf, in)) lines.emplace_back(buf);
        std::fclose(in);
        std::remove(path.c_str());
        // Beton: head, 249 segments, axis block, range line.
        ASSERT_EQ(lines.size(), 2u * 14u + 2u * 249u + 2u * 199u);
        EXPECT_EQ(lines[2], " Spannungsdehnungslinie Beton\n");
        EXPECT_EQ(lines[3], "0 2.00 16.00 3.00\n");
        EXPECT_EQ(lines[4], "249 -50.000000 50.000000\n");
        EXPECT_EQ(lines[5 + 249 + 4], " min \xCC = -30.0\n");
        double lo = 0.0, hi = 1.0;
        ASSERT_EQ(std::sscanf(lines[5 + 249 + 6].c_str(), "61 1 %lf %lf", &lo, &hi), 2);
        EXPECT_NEAR(lo, concreteMin, 1e-5);
        EXPECT_EQ(hi, 0.0);
        // Stahl after the 249 data lines of the concrete.
        const size_t s = 5 + 249 + 9 + 249;
        EXPECT_EQ(lines[s], "#SHOWXYPLOT\n");
        EXPECT_EQ(lines[s + 2], " Spannungsdehnungslinie Stahl\n");
        EXPECT_EQ(lines[s + 4], "199 -50.000000 50.000000\n");
        EXPECT_EQ(lines[s + 5 + 199 + 4], " min \xCC = -390.0\n") << c.top;
        EXPECT_EQ(lines[s + 5 + 199 + 5], " max \xCC = 390.0\n") << c.top;
    }
    // Without a document nothing is written and nothing is closed.
    EXPECT_EQ(Fire_State().Dehnungslinie_Plot_Stream, nullptr);
    ASSERT_EQ(run(), 0);
}

TEST_F(FirePhase, BeamNarrowerThanTheMethodsRangeIsNotDesigned)
{
    // A beam 100 mm wide at R 90 lies below the 120 mm of the zone and
    // isotherm methods: marked as outside their range, nothing designed.
    rectangle(10.0, 60.0, 3.0);
    r->fireSettings.exposedSides = 11;
    r->fireSettings.depthPoints = 3;
    r->fireSettings.duration = 90;
    for (int mode : {0, 1}) {
        r->fireSettings.resultMode = mode;
        r->fireValues.criticalTemperature = 500.0;
        rows({{0.0, 20.0}});
        EXPECT_EQ(run(), 1) << mode;
        EXPECT_EQ(r->combinations[0].fireArea[0], -2.0) << mode;
        EXPECT_EQ(Fire_State().phase.envelope[0], -2.0) << mode;
        EXPECT_EQ(Fire_State().phase.fire.profile.count, 0) << mode;
    }
}

TEST_F(FirePhase, HighStrengthIsothermFactorsAfterEn1992_1_2)
{
    // C60/75, class 1 of the annex, 500 °C isotherm (result mode 1), R 90,
    // bottom and both sides exposed. EN 1992-1-2 6.4.2.1(3): a_z = k a_500
    // with k = 1.1 (member kind 0); 6.4.2.2: M_d,fi = k_m M_500 with k_m =
    // 0.95 on the section of a_500 itself (the other kinds), i.e. the
    // section is designed for M_Ed,fi / k_m: M 150 with k_m 0.95 needs the
    // area of M 150 / 0.95 = 157.8947 with k_m 1.0, and the zone is a_500 in
    // both (the code took 0.95 a_500 and M 150: less zone, less steel).
    material(60.0);
    NAD_EC2& nad = *r->material.ec2Block;
    nad.hs_class_fire = 1;
    nad.k_high_strength = 1.1;
    computed(1, 90);
    r->fireValues.criticalTemperature = 500.0;
    FireSettings& fs = r->fireSettings;
    const struct {
        int memberKind;
        double km, M;
    } cases[] = {{1, 1.0, 150.0 / 0.95}, {1, 0.95, 150.0}, {0, 0.95, 150.0}};
    double area[3] = {}, depth[3] = {};
    for (int k = 0; k < 3; ++k) {
        fs.memberKind = cases[k].memberKind;
        nad.km_high_strength = cases[k].km;
        rows({{0.0, cases[k].M}});
        ASSERT_EQ(run(), 0) << k;
        area[k] = r->combinations[0].fireArea[0];
        depth[k] = Fire_State().phase.fire.damagedDepth;
    }
    EXPECT_GT(depth[0], 0.0);
    EXPECT_EQ(depth[1], depth[0]);
    EXPECT_GT(area[0], 0.0);
    EXPECT_NEAR(area[1], area[0], 1e-6 * area[0]);
    EXPECT_NEAR(depth[2], 1.1 * depth[0], 1e-9);
}

TEST_F(FirePhase, HighStrengthClassOfTheGrade)
{
    // EN 1992-1-2 6.1 (5): C55/67 and C60/75 class 1, C70/85 and C80/95
    // class 2, C90/105 class 3, never below the annex's class; C50/60 is
    // normal-strength concrete (class 0).
    const struct {
        double fck;
        int annex, expected;
    } cases[] = {{50, 1, 0}, {55, 1, 1}, {60, 1, 1}, {70, 1, 2}, {80, 1, 2}, {90, 1, 3},
                 {55, 2, 2}, {60, 2, 2}, {80, 3, 3}, {90, 2, 3}};
    rows({{0.0, 150.0}});
    Fire_State().calcBrand = capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fck);
        SCOPED_TRACE(c.annex);
        material(c.fck);
        r->material.ec2Block->hs_class_fire = c.annex;
        r->fireSettings.resultMode = 1;
        std::memset(&captured, 0, sizeof captured);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(captured.strengthClass, c.expected);
    }
}

TEST_F(FirePhase, HighStrengthFactorsOfAHigherClassThanTheAnnex)
{
    // C70/85 is class 2 although the annex names class 1 (k 1.1, k_m 0.95,
    // its values for class 1): the recommended class 2 values of EN 1992-1-2
    // take over where stricter, k = 1.3 (6.4.2.1 (3)) and k_m = 0.85 (Table
    // 6.2N). 500 °C isotherm, R 90. Reference: the annex itself at class 2
    // with k_m 1.0 (no moment factor) under M 150 / 0.85 = 176.47 needs the
    // area that k_m 0.85 gives under M 150; the zone a_500 is the same, and
    // for member kind 0 it grows to 1.3 a_500.
    material(70.0);
    NAD_EC2& nad = *r->material.ec2Block;
    computed(1, 90);
    r->fireValues.criticalTemperature = 500.0;
    FireSettings& fs = r->fireSettings;
    const struct {
        int annexClass, memberKind;
        double k, km, M;
    } cases[] = {{2, 1, 1.0, 1.0, 150.0 / 0.85}, {1, 1, 1.1, 0.95, 150.0}, {1, 0, 1.1, 0.95, 150.0}};
    double area[3] = {}, depth[3] = {};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        nad.hs_class_fire = cases[k].annexClass;
        nad.k_high_strength = cases[k].k;
        nad.km_high_strength = cases[k].km;
        fs.memberKind = cases[k].memberKind;
        rows({{0.0, cases[k].M}});
        ASSERT_EQ(run(), 0);
        area[k] = r->combinations[0].fireArea[0];
        depth[k] = Fire_State().phase.fire.damagedDepth;
        EXPECT_EQ(Fire_State().phase.fire.strengthClass, 2);
    }
    EXPECT_GT(depth[0], 0.0);
    EXPECT_EQ(depth[1], depth[0]);
    EXPECT_GT(area[0], 0.0);
    EXPECT_NEAR(area[1], area[0], 1e-6 * area[0]);
    EXPECT_NEAR(depth[2], 1.3 * depth[0], 1e-9);
}

TEST_F(FirePhase, LongerFireNeedsMoreReinforcement)
{
    // Computed field, ISO curve, bottom and both sides exposed: R 90 heats
    // the bars more than R 30 and needs at least the area of R 30.
    double area[2] = {0.0, 0.0}, steel[2] = {0.0, 0.0};
    const int durations[2] = {30, 90};
    for (int k = 0; k < 2; ++k) {
        computed(0, durations[k]);
        rows({{0.0, 150.0}});
        ASSERT_EQ(run(), 0) << durations[k];
        area[k] = r->combinations[0].fireArea[0];
        steel[k] = Fire_State().phase.steelTemperature[0];
        EXPECT_GT(Fire_State().phase.fire.profile.count, 0);
    }
    EXPECT_GT(steel[1], steel[0]);
    EXPECT_GT(area[0], 0.0);
    EXPECT_GE(area[1], area[0]);
}

}  // namespace
