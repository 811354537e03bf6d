// Tests of the transient temperature field.  Reference temperatures come from
// an independent explicit finite-volume solution of
//   ρc ∂θ/∂t = ∂(λ ∂θ/∂x)/∂x
// for a 200 mm slab at 20 °C under the standard fire on one face
// (q = 25 (θg − θs) + 0.7 σ ((θg + 273.15)^4 − (θs + 273.15)^4)), adiabatic at
// the back, with c after EN 1992-1-2 3.3.2 (u = 1.5 %), ρ after 3.3.2 (3)
// from 2300 kg/m³ and the lower conductivity limit, Δx = 0.5 mm,
// Δt = 0.05 s (converged to 0.1 °C), and of the same model in two dimensions
// (Δx = 1 mm) for a square exposed on all faces.
#include "rcchecks/heat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/plat_test.h"
#include "rcchecks/firecurve.h"
#include "rcchecks/firestate.h"

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class HeatTest : public ::testing::Test {
protected:
    HeatRecord rec;

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Fire_State();
        std::memset(&rec, 0, sizeof rec);
        Init_Heat_Record(&rec);
    }
    void TearDown() override
    {
        Clear_Temperature_Profile(&rec.profile);
        Reset_Fire_State();
        plat_test_reset();
    }

    void section(int32_t type, double w1, double h1, double w2, double h2, int32_t columns, int32_t rows,
                 int32_t exposed, double duration)
    {
        rec.sectionType = type;
        rec.width1 = w1;
        rec.height1 = h1;
        rec.width2 = w2;
        rec.height2 = h2;
        rec.columns = columns;
        rec.rows = rows;
        rec.exposedSides = exposed;
        rec.duration = duration;
    }
    void rectangle(double width, double height, int32_t columns, int32_t rows, int32_t exposed, double duration)
    {
        section(0, width, height, 0, 0, columns, rows, exposed, duration);
    }
    // Cells per row of the computed field.
    int32_t per_row() const
    {
        int32_t n = 0;
        while (n < rec.profile.count && rec.profile.cells[n].z == rec.profile.cells[0].z) ++n;
        return n;
    }
    const TemperatureCell& cell(int32_t col, int32_t row) const { return rec.profile.cells[row * per_row() + col]; }
    double at(int32_t col, int32_t row) const { return cell(col, row).temperature; }
};

// Reference of the slab at depths 0, 10, ..., 60 mm.
const double kSlab30[] = {753.0, 507.7, 343.2, 231.5, 154.9, 106.0, 75.8};
const double kSlab60[] = {896.1, 681.1, 517.3, 393.4, 299.3, 227.0, 171.3};
const double kSlab90[] = {970.5, 776.7, 619.9, 495.3, 396.3, 317.1, 253.4};

struct SlabCase {
    double duration;
    const double* expected;
};
const SlabCase kSlabCases[] = {{30, kSlab30}, {60, kSlab60}, {90, kSlab90}};

}  // namespace

TEST_F(HeatTest, StripAgainstTheSlabReference)
{
    for (const SlabCase& c : kSlabCases) {
        rectangle(20, 30, 40, 3, 1, c.duration);
        ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
        EXPECT_EQ(rec.profile.key, 3);
        EXPECT_DOUBLE_EQ(rec.profile.cellWidth, 0.5);
        EXPECT_DOUBLE_EQ(rec.profile.cellHeight, 10.0);
        ASSERT_EQ(rec.profile.count, 41 * 4);
        for (int d = 0; d <= 6; ++d)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(at(2 * d, row), c.expected[d], 5.0) << c.duration << " min, " << 10 * d << " mm";
        // Every row above the strip carries the top computed row; only the top
        // row keeps the upper-face flag.
        for (int col = 0; col < 41; ++col) {
            EXPECT_EQ(at(col, 3), at(col, 2));
            EXPECT_EQ(cell(col, 3).kind, CELL_INSIDE);
            EXPECT_TRUE(cell(col, 3).flags & CELL_NO_LARGER_Z);
            EXPECT_FALSE(cell(col, 2).flags & CELL_NO_LARGER_Z);
        }
    }
}

TEST_F(HeatTest, ColumnOfCellsAgainstTheSlabReference)
{
    // Exposed at z = 0 (face 8) and at z = Z (face 4); dy is halved to 0.625.
    for (int32_t face : {8, 4}) {
        for (const SlabCase& c : kSlabCases) {
            rectangle(10, 20, 4, 40, face, c.duration);
            ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
            EXPECT_DOUBLE_EQ(rec.profile.cellWidth, 0.625);
            EXPECT_DOUBLE_EQ(rec.profile.cellHeight, 0.5);
            ASSERT_EQ(rec.profile.count, 17 * 41);
            for (int d = 0; d <= 6; ++d) {
                int row = face == 8 ? 2 * d : 40 - 2 * d;
                EXPECT_NEAR(at(0, row), c.expected[d], 5.0) << face << " " << c.duration << " min, " << 10 * d;
                for (int col = 1; col < 17; ++col) EXPECT_NEAR(at(col, row), at(0, row), 0.01);
            }
        }
    }
}

TEST_F(HeatTest, SquareOnAllFacesAgainstTheTwoDimensionalReference)
{
    struct Point {
        int col, row;
        double at30, at90;
    };
    // (y, z) in mm from the corner (0, 0).
    const Point points[] = {{0, 0, 834.2, 1004.7},   {2, 2, 534.8, 858.1},  {4, 4, 261.2, 622.6},
                            {2, 15, 343.3, 629.3}, {15, 15, 21.0, 94.9}};
    for (double duration : {30.0, 90.0}) {
        rectangle(30, 30, 30, 30, 15, duration);
        ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
        ASSERT_EQ(rec.profile.count, 31 * 31);
        for (const Point& p : points)
            EXPECT_NEAR(at(p.col, p.row), duration == 30 ? p.at30 : p.at90, 5.0)
                << duration << " min at " << p.col << "," << p.row;
        for (int row = 0; row <= 30; ++row)
            for (int col = 0; col <= 30; ++col) {
                EXPECT_NEAR(at(col, row), at(30 - col, row), 1e-6);
                EXPECT_NEAR(at(col, row), at(col, 30 - row), 1e-6);
                EXPECT_NEAR(at(col, row), at(row, col), 1e-6);
            }
    }
}

TEST_F(HeatTest, RectangleGridAndBoundaryClasses)
{
    rectangle(30, 60, 12, 12, 15, 5);
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    EXPECT_DOUBLE_EQ(rec.profile.cellWidth, 2.5);
    EXPECT_DOUBLE_EQ(rec.profile.cellHeight, 5.0);
    ASSERT_EQ(rec.profile.count, 13 * 13);
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 13; ++col) {
            const TemperatureCell& c = cell(col, row);
            int i = row * 13 + col;
            EXPECT_EQ(c.number, i + 1);
            EXPECT_EQ(c.kind, CELL_INSIDE);
            EXPECT_DOUBLE_EQ(c.y, 2.5 * col);
            EXPECT_DOUBLE_EQ(c.z, 5.0 * row);
            EXPECT_EQ(c.left, col > 0 ? i - 1 : -1);
            EXPECT_EQ(c.right, col < 12 ? i + 1 : -1);
            EXPECT_EQ(c.up, row < 12 ? i + 13 : -1);
            EXPECT_EQ(c.down, row > 0 ? i - 13 : -1);
            uint32_t expected = 0;
            if (col == 0) expected |= CELL_NO_SMALLER_Y;
            if (col == 12) expected |= CELL_NO_LARGER_Y;
            if (row == 0) expected |= CELL_NO_SMALLER_Z;
            if (row == 12) expected |= CELL_NO_LARGER_Z;
            if ((col == 0 || col == 12) && (row == 0 || row == 12)) expected |= CELL_OUTER_CORNER;
            EXPECT_EQ(c.flags, expected) << col << "," << row;
        }
}

TEST_F(HeatTest, ProgressTextsWaitBoxAndDuration)
{
    rectangle(40, 40, 4, 4, 15, 30);
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    EXPECT_EQ(rec.profile.lastStep, 1.0);
    int x = 0, y = 0, font = 0;
    plat_message_placement(&x, &y, &font);
    EXPECT_EQ(x, 347);
    EXPECT_EQ(y, 334);
    EXPECT_EQ(font, 4096);
    EXPECT_EQ(plat_journal_find("MSGSHOW", "  Bitte      |  etwas      |  Geduld ...."), 1);
    EXPECT_EQ(plat_journal_find("MSGQUIT", nullptr), 1);
    // The field is that of the duration: progress 0, then 2 ... 29 minutes.
    for (int m = 0; m <= 30; ++m) {
        std::string text = "\"Temperaturprofil .. " + std::to_string(m) + " min\"";
        EXPECT_EQ(plat_draw_log_find("pxBTxt", text.c_str()), (m == 0 || (m >= 2 && m <= 29)) ? 1 : 0) << m;
    }
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "490 412 490 412 \"Temperaturprofil fertig\" 68"), 1);
    EXPECT_EQ(plat_draw_log_find("pxRect", "363 404 493 416"), 30);

    // The 30-minute field is reached by 30 one-minute steps: the same as the
    // field of 29 minutes advanced by one step.
    HeatRecord other;
    std::memset(&other, 0, sizeof other);
    Init_Heat_Record(&other);
    other.width1 = 40;
    other.height1 = 40;
    other.columns = other.rows = 4;
    other.exposedSides = 15;
    other.duration = 29.5;
    ASSERT_EQ(Calc_Temperaturprofil(&other), 1);
    for (int32_t i = 0; i < rec.profile.count; ++i)
        ASSERT_EQ(other.profile.cells[i].temperature, rec.profile.cells[i].temperature);
    Clear_Temperature_Profile(&other.profile);
}

TEST_F(HeatTest, StepShortensByTheIterationRule)
{
    // Small cells on all faces: the corner cells' iteration moves away under
    // the fire's heat flux, so the step shrinks by factors of 0.9 while the
    // stable step of these cells (above 1.3 min) never governs.
    rectangle(30, 60, 12, 12, 15, 30);
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    const double k = std::log(rec.profile.lastStep) / std::log(0.9);
    EXPECT_GE(k, 0.999);
    EXPECT_NEAR(k, std::round(k), 1e-9);
}

TEST_F(HeatTest, NegativeDurationKeepsTheInitialTemperature)
{
    rectangle(30, 60, 12, 12, 15, -1);
    rec.initialTemperature = 15.0;
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    EXPECT_EQ(rec.profile.lastStep, 1.0);
    for (int32_t i = 0; i < rec.profile.count; ++i) EXPECT_EQ(rec.profile.cells[i].temperature, 15.0);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "\"Temperaturprofil .. 0 min\""), 1);
}

TEST_F(HeatTest, EscapeAsksWhetherToAbort)
{
    rectangle(30, 60, 12, 12, 15, 10);
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    HeatRecord plain = rec;
    rec.profile.cells = nullptr;  // now owned by plain
    Clear_Temperature_Profile(&rec.profile);

    // Esc and no: the same field.
    plat_key_push(27);
    plat_answer_push(false);
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    EXPECT_EQ(plat_journal_find("ASK", "Soll die Temperaturermittlung abgebrochen werden? -> no"), 1);
    ASSERT_EQ(rec.profile.count, plain.profile.count);
    for (int32_t i = 0; i < rec.profile.count; ++i)
        EXPECT_EQ(rec.profile.cells[i].temperature, plain.profile.cells[i].temperature);
    Clear_Temperature_Profile(&plain.profile);

    // Esc and yes: aborted, the box closed, nothing left.
    plat_journal_clear();
    plat_key_push(27);
    plat_answer_push(true);
    EXPECT_EQ(Calc_Temperaturprofil(&rec), -1);
    EXPECT_EQ(rec.profile.key, 0);
    EXPECT_EQ(rec.profile.count, 0);
    EXPECT_EQ(rec.profile.cells, nullptr);
    EXPECT_EQ(plat_journal_find("MSGQUIT", nullptr), 1);
    EXPECT_FALSE(Fire_State().waitBoxOpen);
}

TEST_F(HeatTest, ConvectionDefaultsByCurve)
{
    // Convection 0 is the curve's default: 50 for the hydrocarbon curve, 25 else.
    struct Case {
        int32_t curve;
        double same;
    };
    for (const Case& c : {Case{FIRE_HYDROCARBON, 50.0}, Case{FIRE_STANDARD, 25.0}, Case{FIRE_TUNNEL, 25.0}}) {
        rectangle(20, 30, 10, 3, 1, 10);
        rec.fireCurve = c.curve;
        rec.convection = 0.0;
        ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
        const double byDefault = at(0, 1);
        rec.convection = c.same;
        ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
        EXPECT_EQ(at(0, 1), byDefault) << c.curve;
        rec.convection = c.same + 10.0;
        ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
        EXPECT_GT(at(0, 1), byDefault + 1.0) << c.curve;
    }
}

TEST_F(HeatTest, InvalidInputFails)
{
    struct Case {
        const char* what;
        void (*change)(HeatRecord&);
        bool opensBox;
    };
    const Case cases[] = {
        {"no columns", [](HeatRecord& r) { r.columns = 0; }, false},
        {"no rows", [](HeatRecord& r) { r.rows = 0; }, false},
        {"unknown type", [](HeatRecord& r) { r.sectionType = 4; }, true},
        {"cells too small", [](HeatRecord& r) { r.columns = 4000; }, true},
        {"negative height", [](HeatRecord& r) { r.height1 = -60; }, true},
        {"duration not a number", [](HeatRecord& r) { r.duration = std::nan(""); }, false},
        {"infinite width", [](HeatRecord& r) { r.width1 = INFINITY; }, false},
        {"emissivity not a number", [](HeatRecord& r) { r.emissivity = std::nan(""); }, false},
        {"grid too large", [](HeatRecord& r) {
             r.width1 = r.height1 = 1e6;
             r.columns = r.rows = 100000;
         }, true},
    };
    for (const Case& c : cases) {
        plat_journal_clear();
        Init_Heat_Record(&rec);
        rectangle(30, 60, 12, 12, 15, 5);
        c.change(rec);
        EXPECT_EQ(Calc_Temperaturprofil(&rec), 0) << c.what;
        EXPECT_EQ(rec.profile.cells, nullptr) << c.what;
        EXPECT_EQ(rec.profile.count, 0) << c.what;
        EXPECT_EQ(plat_journal_find("MSGSHOW", nullptr), c.opensBox ? 1 : 0) << c.what;
        EXPECT_EQ(plat_journal_find("MSGQUIT", nullptr), c.opensBox ? 1 : 0) << c.what;
    }
}

TEST_F(HeatTest, CellWithoutNeighbourFailsInsteadOfMinusOne)
{
    // A web one cell wide: its cells have no neighbour along y.
    section(2, 1.0, 20.0, 30.0, 10.0, 30, 30, 15, 5);
    EXPECT_EQ(Calc_Temperaturprofil(&rec), 0);
    EXPECT_EQ(rec.profile.cells, nullptr);
}

TEST_F(HeatTest, TSectionWidensANearFlange)
{
    const double width2 = 20.0 / 0.98, dy = width2 / 20;  // flange 0.4 dy wider than the web
    section(2, 20.0, 40.0, width2, 10.0, 20, 25, 13, 10);  // web bottom and sides, flange top
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    EXPECT_NEAR(width2, 20.0 + 0.4 * dy, 1e-12);
    EXPECT_NEAR(rec.width2, 20.0 + 2.0 * dy, 1e-12);
    EXPECT_NEAR(rec.profile.cellWidth, rec.width2 / 20, 1e-12);
    // The flange reaches the grid's ends, which are cuts, not faces.
    int marked = 0;
    for (int32_t i = 0; i < rec.profile.count; ++i) {
        const TemperatureCell& c = rec.profile.cells[i];
        if (c.kind != CELL_OUTSIDE && (c.flags & CELL_NOT_EXPOSED)) ++marked;
    }
    EXPECT_GT(marked, 0);
}

TEST_F(HeatTest, SolidCircleAndRing)
{
    section(1, 40.0, 0.0, 0, 0, 20, 20, 15, 10);
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    const double dy = 2.0, r = 20.0;
    EXPECT_DOUBLE_EQ(rec.profile.cellWidth, dy);
    EXPECT_DOUBLE_EQ(rec.profile.cellHeight, dy);
    ASSERT_EQ(rec.profile.count, 21 * 21);
    for (int32_t i = 0; i < rec.profile.count; ++i) {
        const TemperatureCell& c = rec.profile.cells[i];
        double d = std::hypot(c.y - r, c.z - r);
        if (d <= r + dy / 2 - 1e-9) {
            EXPECT_EQ(c.kind, CELL_INSIDE) << c.y << "," << c.z;
        } else if (d > r + dy / 2 + 1e-9) {
            EXPECT_EQ(c.kind, CELL_OUTSIDE) << c.y << "," << c.z;
        }
        if (c.flags & CELL_RING_VOID) {
            EXPECT_LT(d, r / 2);
        }
    }
    // The centre is cool, the field symmetric.
    EXPECT_LT(at(10, 10), 25.0);
    EXPECT_NEAR(at(3, 10), at(17, 10), 1e-6);
    EXPECT_NEAR(at(3, 10), at(10, 3), 1e-6);

    // A ring: the void's faces exchange with the ambient gas.
    rec.height1 = 20.0;
    rec.duration = 30;
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    int voidCells = 0;
    for (int32_t i = 0; i < rec.profile.count; ++i) {
        const TemperatureCell& c = rec.profile.cells[i];
        double d = std::hypot(c.y - r, c.z - r);
        if (c.kind == CELL_INSIDE) {
            EXPECT_GE(d, 10.0 - dy / 2 - 1e-9);
            EXPECT_LE(d, 20.0 + dy / 2 + 1e-9);
        }
        if (c.flags & CELL_RING_VOID) {
            ++voidCells;
            EXPECT_LT(d, 15.0);
        }
    }
    EXPECT_GT(voidCells, 0);
    EXPECT_GT(at(0, 10), 600.0);  // outer face
    EXPECT_LT(at(5, 10), 60.0);   // inner face, towards the void
    EXPECT_NEAR(at(5, 10), at(15, 10), 1e-6);
}

TEST_F(HeatTest, ISectionTakesAllFacesWhenASideIsExposed)
{
    section(3, 12.0, 40.0, 40.0, 10.0, 20, 30, 1 | 8, 10);
    rec.width3 = 12.5;  // within a cell of the web: widened
    rec.height3 = 10.0;
    ASSERT_EQ(Calc_Temperaturprofil(&rec), 1);
    EXPECT_EQ(rec.exposedSides, 15);
    EXPECT_DOUBLE_EQ(rec.width3, 12.0 + 2.0 * 2.0);
    EXPECT_DOUBLE_EQ(rec.profile.cellWidth, 2.0);
}
