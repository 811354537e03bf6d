// Tests of the fire records: defaults, what each clearing leaves alone, and
// single ownership of the cell array and the result buffers (run under ASan).
#include "rcchecks/firerec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/memhelp.h"
#include "platform/plat_test.h"

namespace {

// Fixture whose helpers build records by hand and check them after a clearing. The fill helpers
// give nearly every field a nonzero value, so a field that a clearing misses shows up in the
// expect helpers. Allocated blocks are handed to a record and never freed by a test itself; the
// functions under test must release them, and ASan reports what they leave behind or free twice.
class FireRecordTest : public ::testing::Test {
protected:
    void SetUp() override { plat_test_reset(); }
    void TearDown() override { plat_test_reset(); }

    // The returned array belongs to the profile it is put into. Temperatures rise by one from 20,
    // so a cell tells its place: index 19 holds 39.
    static TemperatureCell* cells(int n)
    {
        auto* c = static_cast<TemperatureCell*>(Mem_Calloc(__FILE__, __LINE__, "test cells", n, sizeof(TemperatureCell)));
        for (int i = 0; i < n; ++i) {
            c[i].number = i + 1;
            c[i].temperature = 20.0 + i;
        }
        return c;
    }
    static double* reals(int n)
    {
        return static_cast<double*>(Mem_Calloc(__FILE__, __LINE__, "test reals", n, sizeof(double)));
    }
    // Overwrites p.cells without releasing it, so the profile must be empty when this is called or
    // the old array leaks.
    static void fill_profile(TemperatureProfile& p, int n)
    {
        p.key = 3;
        p.count = n;
        p.cells = cells(n);
        p.cellWidth = 0.5;
        p.cellHeight = 0.25;
        p.lastStep = 0.1;
        p.angle = 90;
    }
    static void expect_cleared(const TemperatureProfile& p)
    {
        EXPECT_EQ(p.key, 0);
        EXPECT_EQ(p.count, 0);
        EXPECT_EQ(p.cells, nullptr);
        EXPECT_EQ(p.cellWidth, 0.0);
        EXPECT_EQ(p.cellHeight, 0.0);
        EXPECT_EQ(p.lastStep, 0.0);
        EXPECT_EQ(p.angle, 0);
    }
    // Every input field 1 to 24 set to a value of its own.
    static void fill_inputs(FireRecord& r)
    {
        r.sectionType = 2;
        r.exposedSides = 13;
        r.duration = 90;
        r.depthPoints = 5;
        r.memberKind = 1;
        r.aggregate = 1;
        r.reserved1 = 1;
        r.conductivityLimit = 1;
        r.lawSet = 2;
        r.gridRefinement = 3;
        r.resultMode = 2;
        r.temperatureMode = -1;
        r.fireCurve = 3;
        for (int i = 0; i < 6; ++i) r.dimension[i] = 10.0 * (i + 1);
        r.density = 2400;
        r.convection = 35;
        r.emissivity = 0.8;
        r.moisture = 3;
        r.criticalTemperature = 500;
        r.reserved2 = 7;
        r.conductivityMode = 1;
        r.strengthClass = 2;
        r.conductivityFactor = 0.5;
        r.highStrengthFactor = 1.1;
    }
    // Sets the nine result reals to 1 through 9. The two point buffers and the profile are left to
    // the caller, which lets a test run with them null or allocated.
    static void fill_results(FireRecord& r)
    {
        r.damagedDepth = 1;
        r.meanFactor = 2;
        r.meanTemperature = 3;
        r.pointM_y = 4;
        r.pointM_z = 5;
        r.temperatureM = 6;
        r.factorM = 7;
        r.representativeTemperature = 8;
        r.representativeFactor = 9;
    }
    static void expect_results_zero(const FireRecord& r)
    {
        EXPECT_EQ(r.pointTemperatures, nullptr);
        EXPECT_EQ(r.pointFactors, nullptr);
        for (double v : {r.damagedDepth, r.meanFactor, r.meanTemperature, r.pointM_y, r.pointM_z, r.temperatureM,
                         r.factorM, r.representativeTemperature, r.representativeFactor})
            EXPECT_EQ(v, 0.0);
        expect_cleared(r.profile);
    }
};

}  // namespace

TEST_F(FireRecordTest, ClearTemperatureProfileFreesAndZeroes)
{
    TemperatureProfile p{};
    fill_profile(p, 12);
    Clear_Temperature_Profile(&p);
    expect_cleared(p);
    Clear_Temperature_Profile(&p);  // twice in a row: harmless
    expect_cleared(p);
    // A null profile must be accepted; the call only has to return.
    Clear_Temperature_Profile(nullptr);
}

TEST_F(FireRecordTest, InitHeatRecordSetsDefaultsAndLeavesTheRest)
{
    HeatRecord h;
    // Init_Heat_Record also releases the profile's cells, so the record must not hold stray
    // pointer bytes when it is called.
    std::memset(&h, 0, sizeof h);
    h.sectionType = 3;
    h.width1 = h.height1 = h.width2 = h.height2 = 9.0;
    h.width3 = 11.0;
    h.height3 = 12.0;
    h.columns = h.rows = 40;
    h.exposedSides = 15;
    h.conductivityLimit = 1;
    h.aggregate = 2;
    h.variant = 4;
    // No default equals -1, so each of these six checks passes only if the field was really
    // written.
    h.moisture = h.duration = h.initialTemperature = h.density = h.convection = h.emissivity = -1.0;
    h.fireCurve = 2;
    // The default here is 1, so the field starts at 0 to make the write visible.
    h.reserved = 0;
    h.conductivityMode = 1;
    h.conductivityFactor = 1.0;
    fill_profile(h.profile, 30);

    Init_Heat_Record(&h);
    EXPECT_EQ(h.sectionType, 0);
    EXPECT_EQ(h.width1, 0.0);
    EXPECT_EQ(h.height1, 0.0);
    EXPECT_EQ(h.width2, 0.0);
    EXPECT_EQ(h.height2, 0.0);
    EXPECT_EQ(h.columns, 0);
    EXPECT_EQ(h.rows, 0);
    EXPECT_EQ(h.exposedSides, 0);
    EXPECT_EQ(h.moisture, 1.5);
    EXPECT_EQ(h.duration, 30.0);
    EXPECT_EQ(h.initialTemperature, 20.0);
    EXPECT_EQ(h.density, 2300.0);
    EXPECT_EQ(h.convection, 0.0);  // the heat calculation takes the curve's default
    EXPECT_EQ(h.emissivity, 0.7);
    EXPECT_EQ(h.fireCurve, 0);
    EXPECT_EQ(h.reserved, 1);
    EXPECT_EQ(h.conductivityMode, 0);
    EXPECT_EQ(h.conductivityFactor, 0.0);
    expect_cleared(h.profile);
    // Rows 6, 7, 11, 12 and 13 are not touched.
    EXPECT_EQ(h.width3, 11.0);
    EXPECT_EQ(h.height3, 12.0);
    EXPECT_EQ(h.conductivityLimit, 1);
    EXPECT_EQ(h.aggregate, 2);
    EXPECT_EQ(h.variant, 4);
}

TEST_F(FireRecordTest, FreeBrandDataKeepsTheInputs)
{
    FireRecord r{}, expected{};
    fill_inputs(r);
    fill_inputs(expected);
    fill_results(r);
    // Buffers null: only the result reals change.
    Free_Brand_Data(&r);
    expect_results_zero(r);
    // Compares raw bytes up to the profile member, so an input field placed behind it would not be
    // covered. Result reals inside this range match because both records hold zeros there.
    EXPECT_EQ(std::memcmp(&r, &expected, offsetof(FireRecord, profile)), 0);

    // The first call zeroed the results, so they are set again for the round with allocated
    // buffers and cells.
    fill_results(r);
    fill_profile(r.profile, 8);
    r.pointTemperatures = reals(5);
    r.pointFactors = reals(5);
    Free_Brand_Data(&r);
    expect_results_zero(r);
    EXPECT_EQ(std::memcmp(&r, &expected, offsetof(FireRecord, profile)), 0);
    Free_Brand_Data(&r);  // again: nothing left to free
}

TEST_F(FireRecordTest, InitBrandDataZeroesEverything)
{
    FireRecord r{}, zero{};
    fill_inputs(r);
    fill_results(r);
    fill_profile(r.profile, 4);
    r.pointTemperatures = reals(3);
    r.pointFactors = reals(3);
    Init_Brand_Data(&r);
    // Unlike Free_Brand_Data, this clearing takes the inputs too, so the comparison is with an
    // all-zero record.
    EXPECT_EQ(std::memcmp(&r, &zero, offsetof(FireRecord, profile)), 0);
    expect_results_zero(r);
}

TEST_F(FireRecordTest, MovedCellsHaveOneOwner)
{
    HeatRecord h{};
    Init_Heat_Record(&h);
    fill_profile(h.profile, 20);
    // Kept to prove that the move hands over the same array instead of a copy.
    TemperatureCell* moved = h.profile.cells;

    FireRecord r{};
    Init_Brand_Data(&r);
    fill_profile(r.profile, 6);  // a previous field: freed by the move
    Move_Temperature_Profile(&r.profile, &h.profile);
    EXPECT_EQ(r.profile.cells, moved);
    EXPECT_EQ(r.profile.count, 20);
    EXPECT_EQ(r.profile.key, 3);
    EXPECT_EQ(r.profile.cellWidth, 0.5);
    // The last of the 20 moved cells, 20 + 19; the former field had only 6.
    EXPECT_EQ(r.profile.cells[19].temperature, 39.0);
    // The source must let go of the array, or the clearing of h below would free cells that r now
    // owns.
    EXPECT_EQ(h.profile.cells, nullptr);
    EXPECT_EQ(h.profile.count, 0);

    // Each side releases only what it owns: no double free, no leak.
    Init_Heat_Record(&h);
    Init_Brand_Data(&r);
    expect_cleared(r.profile);
    // Source and destination are the same, already emptied profile; the call only has to return.
    Move_Temperature_Profile(&r.profile, &r.profile);
}
