// Tests of the fire design step.  Expected values by hand: grids from the
// model rules, strength factors from EN 1992-1-2 Table 3.1 (siliceous), the
// zone method after B.2 with the factor (1 - 0.2/n) of B.11, on fields planted
// in the cache; the computed wall against the one-dimensional reference of
// the heat tests (a 100 mm slab under the standard fire, adiabatic at the
// back: the middle of a 200 mm wall heated on both faces).
#include "rcchecks/firestep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/plat_test.h"
#include "rcchecks/firecurve.h"
#include "rcchecks/firefield.h"
#include "rcchecks/firestate.h"
#include "rcchecks/profilecache.h"
#include "rcchecks/tests/fieldgrid.h"

namespace {

using firetest::Field;

class FireStepTest : public ::testing::Test {
protected:
    FireRecord rec;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Fire_State();
        std::memset(&rec, 0, sizeof rec);
        Init_Brand_Data(&rec);
    }
    void TearDown() override
    {
        Init_Brand_Data(&rec);
        Reset_Fire_State();
        plat_test_reset();
    }

    // The inputs as the design engine fills them.
    static void inputs(FireRecord& r, int32_t type, const std::initializer_list<double>& dims, int32_t exposed,
                       int32_t duration)
    {
        Init_Brand_Data(&r);
        r.sectionType = type;
        int i = 0;
        for (double d : dims) r.dimension[i++] = d;
        r.exposedSides = exposed;
        r.duration = duration;
        r.depthPoints = 3;
        r.density = 2300.0;
        r.moisture = 1.5;
        r.emissivity = 0.7;
        r.convection = 25.0;
        r.profile.key = -1;
    }
    void section(int32_t type, const std::initializer_list<double>& dims, int32_t exposed, int32_t duration)
    {
        inputs(rec, type, dims, exposed, duration);
    }

    // Stores a field under the record's key, as if computed earlier.
    void plant(const Field& f, double dy, double dz, int32_t angle)
    {
        FireRecord e = rec;
        e.pointTemperatures = e.pointFactors = nullptr;
        e.profile.key = 3;
        e.profile.count = f.count();
        e.profile.cells = const_cast<TemperatureCell*>(f.data());
        e.profile.cellWidth = dy;
        e.profile.cellHeight = dz;
        e.profile.lastStep = 0.5;
        e.profile.angle = angle;
        ASSERT_EQ(Store_Temperature_Profile(&e), 1);
    }

    // The wall 20 x 60 heated on faces 1 and 2: 13 x 7 cells; θ = 620 - 60 d
    // with d the distance to the nearer face.
    static double wall(double y, double) { return 620.0 - 60.0 * std::min(y, 20.0 - y); }
    void plant_wall(const std::function<double(double, double)>& theta = wall)
    {
        plant(Field(13, 7, 20.0 / 12, 10.0, theta), 20.0 / 12, 10.0, 0);
    }

    int32_t damaged_cells() const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < rec.profile.count; ++i) n += rec.profile.cells[i].kind == CELL_DAMAGED;
        return n;
    }
};

}  // namespace

TEST_F(FireStepTest, ModelsAndGrids)
{
    struct Case {
        const char* what;
        int32_t type;
        std::initializer_list<double> dims;
        int32_t exposed;
        int32_t modelExposure, angle, columns, rows;
        double dy, dz;
        int32_t count;
        double My, Mz;
    };
    const Case cases[] = {
        // m = w = 15, c = int(6.9) = 6, columns 4 ((6 + 1) div 2) = 12, rows 2 · 12 / 2.
        {"rectangle, all faces", 0, {30, 60}, 15, 15, 0, 12, 12, 2.5, 5.0, 13 * 13, 15, 30},
        // b/2 = 50 > h: turned, model 20 x 100; w = 20, m = 10: c = 3, 8 x 8;
        // dz = 12.5 halved twice to 3.125.
        {"wide rectangle, faces 1+2+8", 0, {100, 20}, 11, 13, 90, 8, 8, 2.5, 3.125, 9 * 33, 20, 50},
        // w = m = 20: 12 columns, dy = dz = 40/12.
        {"solid circle", 1, {0, 20}, 15, 15, 0, 12, 12, 40.0 / 12, 40.0 / 12, 13 * 13, 20, 20},
        // m = 50, w = 15: c = int(20.9) = 20, 40 x 40; z_M = 60 - 0.8 · 15.
        {"T, flange wider", 2, {30, 60, 100, 15}, 11, 11, 0, 40, 40, 2.5, 1.5, 41 * 41, 50, 48},
    };
    for (const Case& c : cases) {
        section(c.type, c.dims, c.exposed, 5);
        ASSERT_EQ(Calc_Brand(&rec), 1) << c.what;
        const HeatRecord& h = Fire_State().brandHeat;
        EXPECT_EQ(h.exposedSides, c.modelExposure) << c.what;
        EXPECT_EQ(h.columns, c.columns) << c.what;
        EXPECT_EQ(h.rows, c.rows) << c.what;
        EXPECT_EQ(rec.profile.angle, c.angle) << c.what;
        EXPECT_DOUBLE_EQ(rec.profile.cellWidth, c.dy) << c.what;
        EXPECT_DOUBLE_EQ(rec.profile.cellHeight, c.dz) << c.what;
        EXPECT_EQ(rec.profile.count, c.count) << c.what;
        EXPECT_DOUBLE_EQ(rec.pointM_y, c.My) << c.what;
        EXPECT_NEAR(rec.pointM_z, c.Mz, 1e-12) << c.what;
        EXPECT_EQ(rec.depthPoints, 3) << c.what;
    }
    // The heat record's outline of the T: stem below, flange above.
    const HeatRecord& h = Fire_State().brandHeat;
    EXPECT_EQ(h.sectionType, 2);
    EXPECT_DOUBLE_EQ(h.width1, 30);
    EXPECT_DOUBLE_EQ(h.height1, 45);
    EXPECT_DOUBLE_EQ(h.width2, 100);
    EXPECT_DOUBLE_EQ(h.height2, 15);
    EXPECT_EQ(h.variant, 0);
    EXPECT_EQ(h.initialTemperature, 20.0);
    EXPECT_EQ(h.duration, 5.0);
}

TEST_F(FireStepTest, FieldMovesToTheRecordAndACopyToTheCache)
{
    section(0, {30, 60}, 15, 5);
    rec.depthPoints = 1;
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_EQ(rec.depthPoints, 3);
    EXPECT_EQ(plat_journal_find("MSGSHOW", "Geduld"), 1);
    const HeatRecord& h = Fire_State().brandHeat;
    EXPECT_EQ(h.profile.count, 0);
    EXPECT_EQ(h.profile.cells, nullptr);
    EXPECT_EQ(rec.profile.key, 3);
    const TemperatureProfileCache& cache = Fire_State().profileCache;
    ASSERT_EQ(cache.count, 1);
    const TemperatureProfile& stored = cache.entries[0].profile;
    ASSERT_EQ(stored.count, rec.profile.count);
    EXPECT_NE(stored.cells, rec.profile.cells);
    EXPECT_EQ(stored.angle, 0);
    // The cache holds the field before the damaged cells were marked.
    int32_t damaged = 0;
    for (int32_t i = 0; i < stored.count; ++i) {
        EXPECT_EQ(stored.cells[i].temperature, rec.profile.cells[i].temperature);
        EXPECT_NE(stored.cells[i].kind, CELL_DAMAGED);
        damaged += rec.profile.cells[i].kind == CELL_DAMAGED;
    }
    EXPECT_GT(damaged, 0);

    // A repeated call finds the field: no wait box, the same results.
    const double depth = rec.damagedDepth, mean = rec.meanTemperature, thetaM = rec.temperatureM;
    const double p0 = rec.pointTemperatures[0], p2 = rec.pointTemperatures[2];
    plat_journal_clear();
    FireRecord again;
    std::memset(&again, 0, sizeof again);
    inputs(again, 0, {30, 60}, 15, 5);
    again.depthPoints = 2;
    ASSERT_EQ(Calc_Brand(&again), 1);
    EXPECT_EQ(plat_journal_find("MSGSHOW", nullptr), 0);
    EXPECT_EQ(cache.count, 1);
    EXPECT_EQ(again.damagedDepth, depth);
    EXPECT_EQ(again.meanTemperature, mean);
    EXPECT_EQ(again.temperatureM, thetaM);
    EXPECT_EQ(again.pointTemperatures[0], p0);
    EXPECT_EQ(again.pointTemperatures[2], p2);
    EXPECT_EQ(again.profile.key, 3);
    EXPECT_EQ(again.profile.lastStep, rec.profile.lastStep);
    Init_Brand_Data(&again);
}

TEST_F(FireStepTest, ZoneMethodOnAPlantedWall)
{
    // Zone w = 10 in three intervals of 10/3 (± 0.01): cells y = 0, 1.67, 3.33
    // | 3.33, 5, 6.67 | 6.67, 8.33, 10 → 520, 320, 120 °C → k 0.57, 0.83, 0.99.
    // k_c,m = (1 - 0.2/3) · 2.39/3 = 0.743556; θ at it 400 + 100 (0.75 - k)/0.15.
    section(0, {20, 60}, 1 | 2, 90);
    plant_wall();
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_EQ(plat_journal_find("MSGSHOW", nullptr), 0);
    EXPECT_DOUBLE_EQ(rec.pointM_y, 10.0);
    EXPECT_DOUBLE_EQ(rec.pointM_z, 30.0);
    const double means[] = {520, 320, 120}, factors[] = {0.57, 0.83, 0.99};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(rec.pointTemperatures[i], means[i], 1e-9);
        EXPECT_NEAR(rec.pointFactors[i], factors[i], 1e-12);
    }
    const double km = (1.0 - 0.2 / 3) * (0.57 + 0.83 + 0.99) / 3;
    EXPECT_NEAR(km, 0.743556, 1e-6);
    EXPECT_NEAR(rec.meanFactor, km, 1e-12);
    EXPECT_NEAR(rec.meanTemperature, 404.2963, 1e-4);
    EXPECT_NEAR(rec.temperatureM, 20.0, 1e-9);
    EXPECT_EQ(rec.factorM, 1.0);
    EXPECT_NEAR(rec.damagedDepth, 10.0 * (1.0 - km), 1e-9);
    EXPECT_NEAR(rec.damagedDepth, 2.5644, 1e-4);
    // y <= a or y >= 20 - a: two columns at each face, all 7 rows.
    EXPECT_EQ(damaged_cells(), 28);
    for (int32_t i = 0; i < rec.profile.count; ++i) {
        const TemperatureCell& c = rec.profile.cells[i];
        EXPECT_EQ(c.kind == CELL_DAMAGED, c.y < 2.6 || c.y > 17.4) << c.y;
    }

    // The 4/3 power for members other than beams and columns.
    Init_Brand_Data(&rec);
    section(0, {20, 60}, 1 | 2, 90);
    rec.memberKind = 1;
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_NEAR(rec.damagedDepth, 10.0 * (1.0 - std::pow(km, 4.0 / 3.0)), 1e-9);
    EXPECT_NEAR(rec.damagedDepth, 3.2638, 1e-4);
}

TEST_F(FireStepTest, IsothermOnAPlantedWall)
{
    // 500 °C lies at d = 2: between y = 1.67 (520 °C) and 3.33 (420 °C).
    section(0, {20, 60}, 1 | 2, 90);
    plant_wall();
    rec.resultMode = 1;
    rec.criticalTemperature = 500.0;
    rec.temperatureMode = 1;
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_NEAR(rec.damagedDepth, 2.0, 1e-9);
    EXPECT_EQ(rec.pointTemperatures, nullptr);
    EXPECT_EQ(rec.meanTemperature, 0.0);
    EXPECT_NEAR(rec.temperatureM, 20.0, 1e-9);
    EXPECT_NEAR(rec.representativeTemperature, 20.0, 1e-9);
    EXPECT_EQ(damaged_cells(), 28);

    // High-strength concrete: the depth times the record's factor.
    section(0, {20, 60}, 1 | 2, 90);
    rec.strengthClass = 2;
    plant_wall();
    rec.resultMode = 1;
    rec.criticalTemperature = 500.0;
    rec.highStrengthFactor = 1.1;
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_NEAR(rec.damagedDepth, 2.2, 1e-9);

    // A wall hotter than the isotherm across its whole width: no crossing,
    // not possible (never a damaged depth of 0).
    section(0, {20, 60}, 1 | 2, 90);
    rec.lawSet = 1;
    plant_wall([](double y, double) { return 700.0 - 10.0 * std::min(y, 20.0 - y); });
    rec.resultMode = 1;
    rec.criticalTemperature = 500.0;
    EXPECT_EQ(Calc_Brand(&rec), 0);
}

TEST_F(FireStepTest, ComputedWallAgainstTheSlabReference)
{
    // Grid refinement 3: k = 8, c = 24, 48 columns (dy = 0.4167), 24 rows;
    // neither z-face exposed, so the strip of three rows.
    // Slab reference at 90 min, depth 0/20/40/60/100 mm: 970.9, 625.5, 408.5,
    // 277.0, 179.3 °C.
    section(0, {20, 60}, 1 | 2, 90);
    rec.gridRefinement = 3;
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_EQ(Fire_State().brandHeat.columns, 48);
    EXPECT_DOUBLE_EQ(rec.profile.cellWidth, 20.0 / 48);
    const double y[] = {0, 2, 4, 6, 10}, reference[] = {970.9, 625.5, 408.5, 277.0, 179.3};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Get_Temperatur_Punkt(y[i], 30.0, rec.profile.count, rec.profile.cells), reference[i], 5.0) << y[i];
    const double means[] = {692.8, 344.2, 203.4};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(rec.pointTemperatures[i], means[i], 5.0) << i;
    EXPECT_NEAR(rec.temperatureM, 179.3, 3.0);
    EXPECT_NEAR(rec.damagedDepth, 3.316, 0.03);
    EXPECT_NEAR(rec.meanTemperature, 472.1, 3.0);
    // EN B.2 with the temperatures at the zone middles gives 3.17 cm.
    EXPECT_GT(rec.damagedDepth, 3.17);

    // The 500 °C isotherm of the same field (from the cache).
    const double fromZone = rec.damagedDepth;
    section(0, {20, 60}, 1 | 2, 90);
    rec.gridRefinement = 3;
    rec.resultMode = 1;
    rec.criticalTemperature = 500.0;
    plat_journal_clear();
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_EQ(plat_journal_find("MSGSHOW", nullptr), 0);
    EXPECT_NEAR(rec.damagedDepth, 3.040, 0.02);
    EXPECT_LT(rec.damagedDepth, fromZone);
}

TEST_F(FireStepTest, RepresentativeValues)
{
    // M at 40 °C: the field θ = max(40, 620 - 60 d).
    auto warm = [](double y, double z) { return std::max(40.0, wall(y, z)); };
    struct Case {
        int32_t resultMode, temperatureMode, lawSet;
        double expected, factor;
    };
    // At 100 °C the second tabulated set gives 0.95, the piecewise law 1.
    const Case cases[] = {{2, 0, 0, 75.0, 1.0},   {2, 0, 1, 100.0, 0.95}, {2, 0, 2, 100.0, 1.0},
                          {3, 0, 0, 100.0, 1.0},  {0, 1, 0, 40.0, 1.0},   {1, -1, 0, 40.0, 1.0}};
    for (const Case& c : cases) {
        section(0, {20, 60}, 1 | 2, 90);
        rec.lawSet = c.lawSet;
        plant_wall(warm);
        rec.resultMode = c.resultMode;
        rec.temperatureMode = c.temperatureMode;
        rec.criticalTemperature = 500.0;
        ASSERT_EQ(Calc_Brand(&rec), 1) << c.resultMode;
        EXPECT_NEAR(rec.temperatureM, 40.0, 1e-9);
        EXPECT_NEAR(rec.representativeTemperature, c.expected, 1e-9) << c.resultMode << " " << c.lawSet;
        EXPECT_NEAR(rec.representativeFactor, c.factor, 1e-12) << c.resultMode << " " << c.lawSet;
    }

    // Result mode 0 with a negative temperature mode: the mean values.
    section(0, {20, 60}, 1 | 2, 90);
    plant_wall();
    rec.temperatureMode = -1;
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_EQ(rec.representativeTemperature, rec.meanTemperature);
    EXPECT_EQ(rec.representativeFactor, rec.meanFactor);

    // Temperature mode 0: the equivalent temperature of the whole field.
    for (int32_t mode : {0, 1}) {
        Reset_Fire_State();
        section(0, {20, 60}, 1 | 2, 90);
        plant_wall([](double, double) { return 500.0; });
        rec.resultMode = mode;
        rec.criticalTemperature = 450.0;
        EXPECT_EQ(Calc_Brand(&rec), mode == 0 ? 1 : 0);
        if (mode == 0) {
            EXPECT_NEAR(rec.representativeTemperature, 500.0, 0.01);
            EXPECT_NEAR(rec.representativeFactor, 0.6, 1e-4);
        }
    }
}

TEST_F(FireStepTest, TWithFlangeAsWideAsTheWebIsTheRectangle)
{
    section(0, {30, 60}, 11, 30);
    ASSERT_EQ(Calc_Brand(&rec), 1);
    const double depth = rec.damagedDepth, mean = rec.meanTemperature, thetaM = rec.temperatureM;
    const double My = rec.pointM_y, Mz = rec.pointM_z;
    const int32_t count = rec.profile.count, damaged = damaged_cells();

    section(2, {30, 60, 30.0005, 15}, 11, 30);
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_EQ(rec.sectionType, 0);
    EXPECT_EQ(Fire_State().brandHeat.exposedSides, 11);
    EXPECT_EQ(rec.profile.count, count);
    EXPECT_EQ(rec.damagedDepth, depth);
    EXPECT_EQ(rec.meanTemperature, mean);
    EXPECT_EQ(rec.temperatureM, thetaM);
    EXPECT_EQ(rec.pointM_y, My);
    EXPECT_EQ(rec.pointM_z, Mz);
    EXPECT_EQ(damaged_cells(), damaged);
    EXPECT_EQ(Fire_State().profileCache.count, 2);  // its own key: type 0 with a flange
}

TEST_F(FireStepTest, NotPossible)
{
    struct Case {
        const char* what;
        int32_t type;
        std::initializer_list<double> dims;
        int32_t exposed;
        void (*change)(FireRecord&);
    };
    const Case cases[] = {
        {"T without a z-face", 2, {30, 60, 100, 15}, 1 | 2, nullptr},
        {"I without any face", 3, {20, 80, 60, 15, 40, 15}, 0, nullptr},
        {"unknown section type", 7, {30, 60}, 15, nullptr},
        {"negative grid refinement", 0, {30, 60}, 15, [](FireRecord& r) { r.gridRefinement = -1; }},
        {"zone narrower than 0.01", 0, {0.015, 60}, 15, nullptr},
        {"zone not a number", 0, {NAN, 60}, 15, nullptr},
        {"grid beyond 32 bits", 2, {0.05, 60, 1e9, 15}, 11, nullptr},
        {"depth points beyond the grid", 0, {30, 60}, 15, [](FireRecord& r) { r.depthPoints = 2000000000; }},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        section(c.type, c.dims, c.exposed, 30);
        if (c.change) c.change(rec);
        EXPECT_EQ(Calc_Brand(&rec), 0) << c.what;
        EXPECT_EQ(rec.profile.cells, nullptr) << c.what;
        EXPECT_EQ(plat_journal_find("MSGSHOW", nullptr), 0) << c.what;
    }
    EXPECT_EQ(Fire_State().profileCache.count, 0);

    // An unsupported result mode: the computed field stays.
    section(0, {30, 60}, 15, 5);
    rec.resultMode = 4;
    EXPECT_EQ(Calc_Brand(&rec), 0);
    EXPECT_GT(rec.profile.count, 0);
    EXPECT_EQ(Fire_State().profileCache.count, 1);

    // A cold field: no evaluation point above 19.999 °C.
    section(0, {20, 60}, 1 | 2, 90);
    plant_wall([](double, double) { return 15.0; });
    EXPECT_EQ(Calc_Brand(&rec), 0);
    EXPECT_EQ(rec.pointTemperatures, nullptr);
    EXPECT_GT(rec.profile.count, 0);

    // Burnt through: no strength left at M, the ratio is not a number.
    section(0, {20, 60}, 1 | 2, 90);
    rec.aggregate = AGGREGATE_CALCAREOUS;
    plant_wall([](double, double) { return 1250.0; });
    EXPECT_EQ(Calc_Brand(&rec), 0);
}

TEST_F(FireStepTest, SectionsNarrowerThanTheMethodsRangeAreNotDesigned)
{
    // Minimum widths of EN 1992-1-2 Table B.1: R 60 90 mm, R 90 120,
    // R 120 160, R 180 200, R 240 280. A side heated from one face counts
    // twice (its far face is the middle of a section twice as wide).
    struct Case {
        const char* what;
        int32_t type;
        std::initializer_list<double> dims;
        int32_t exposed, duration;
        bool inside;
    };
    const Case cases[] = {
        {"beam 100 mm, R 90", 0, {10, 60}, 15, 90, false},
        {"beam 100 mm, three faces, R 90", 0, {10, 60}, 1 | 2 | 8, 90, false},
        {"beam 120 mm, R 90", 0, {12, 60}, 15, 90, true},
        {"beam 100 mm, R 60", 0, {10, 60}, 15, 60, true},
        {"beam 100 mm, R 75 as R 90", 0, {10, 60}, 15, 75, false},
        {"beam 80 mm, R 30", 0, {8, 60}, 15, 30, true},
        {"beam 80 mm, R 45 as R 60", 0, {8, 60}, 15, 45, false},
        {"slab 100 mm from below, R 180", 0, {100, 10}, 8, 180, true},
        {"slab 90 mm from below, R 180", 0, {100, 9}, 8, 180, false},
        {"column 300 mm, R 240", 0, {30, 30}, 15, 240, true},
        {"column 300 mm, R 250", 0, {30, 30}, 15, 250, false},
        {"T web 110 mm, R 90", 2, {11, 60, 100, 15}, 11, 90, false},
        {"T web 120 mm, R 90", 2, {12, 60, 100, 15}, 11, 90, true},
        {"circle 150 mm, R 120", 1, {0, 7.5}, 15, 120, false},
        {"circle 160 mm, R 120", 1, {0, 8}, 15, 120, true},
    };
    for (const Case& c : cases) {
        section(c.type, c.dims, c.exposed, c.duration);
        // Inside the range the step goes on to its next check, which a
        // negative grid refinement fails without computing a field.
        rec.gridRefinement = -1;
        EXPECT_EQ(Calc_Brand(&rec), c.inside ? 0 : CALC_BRAND_OUTSIDE_RANGE) << c.what;
        EXPECT_EQ(rec.profile.cells, nullptr) << c.what;
    }
    EXPECT_EQ(Fire_State().profileCache.count, 0);
    EXPECT_EQ(plat_journal_find("MSGSHOW", nullptr), 0);
}

TEST_F(FireStepTest, UserAbortIsPassedOn)
{
    section(0, {30, 60}, 15, 30);
    plat_key_push(27);
    plat_answer_push(true);
    EXPECT_EQ(Calc_Brand(&rec), -1);
    EXPECT_EQ(rec.profile.cells, nullptr);
    EXPECT_EQ(rec.profile.count, 0);
    EXPECT_EQ(Fire_State().profileCache.count, 0);
    EXPECT_FALSE(Fire_State().waitBoxOpen);
}

TEST_F(FireStepTest, DamagedCellsOfATAndARing)
{
    // T heated from below (S' 11): the stem's sides and bottom and the
    // undersides of the overhangs are marked; the flange's top never.
    section(2, {30, 60, 100, 15}, 11, 60);
    ASSERT_EQ(Calc_Brand(&rec), 1);
    const double a = rec.damagedDepth;
    ASSERT_GT(a, 0.5);
    for (int32_t i = 0; i < rec.profile.count; ++i) {
        const TemperatureCell& c = rec.profile.cells[i];
        if (c.kind == CELL_OUTSIDE) continue;
        if (c.z >= 60.0 - 1e-9) {
            EXPECT_NE(c.kind, CELL_DAMAGED) << c.y;
        }
        if (c.z < 45.0 && c.y > 35.0 + a && c.y < 65.0 - a && c.z > a) {
            EXPECT_NE(c.kind, CELL_DAMAGED);
        }
        if (c.z < 45.0 && (c.y <= 35.0 + a - 1e-9 || c.y >= 65.0 - a + 1e-9)) {
            EXPECT_EQ(c.kind, CELL_DAMAGED);
        }
    }

    // Ring 10 / 20: M at y = w = 10 on the middle row; marks by the distance
    // from the centre.
    section(1, {10, 20}, 15, 30);
    ASSERT_EQ(Calc_Brand(&rec), 1);
    EXPECT_DOUBLE_EQ(rec.pointM_y, 10.0);
    const double b = rec.damagedDepth;
    ASSERT_GT(b, 0.5);
    for (int32_t i = 0; i < rec.profile.count; ++i) {
        const TemperatureCell& c = rec.profile.cells[i];
        if (c.kind == CELL_OUTSIDE) continue;
        EXPECT_EQ(c.kind == CELL_DAMAGED, std::hypot(c.y - 20.0, c.z - 20.0) >= 20.0 - b);
    }
}
