// Tests of the tabulated fire resistance: the tables against EN 1992-1-2
// Tables 5.2a, 5.4, 5.8 and 5.9 and the remaining tables of the system, the
// interpolation between load-level rows, the side conditions, the class
// search, the sweeps over the load level worked by hand, and the column
// formula of EN 1992-1-2 eq. (5.7) with its report evaluated by hand; the
// classes of members read from the norm by hand, and the tables through the
// design engine's pass.
#include "rcchecks/firetables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "material/failstate.h"
#include "material/matmodel.h"
#include "material/matsetup.h"
#include "material/stripctx.h"
#include "nad/nadec2.h"
#include "nad/nadnorm.h"
#include "nad/nadstate.h"
#include "platform/plat_test.h"
#include "rcdesign/designalloc.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/engine.h"
#include "rcdesign/engineimpl.h"
#include "rcdesign/enginetabfire.h"
#include "rcdesign/rcstate.h"
#include "rcdesign/tests/rctest.h"

namespace {

struct Requirement {
    int type;
    double mu;
    int cls;
    double dimension, axis;
};

// Dimension and axis distance of one class, or {-1, -1} when the table does
// not apply; columns with 8 bars, length value 2.0, no steel.
std::pair<double, double> lookup(int type, double mu, int cls, int variant = 0, int index = 0, double d = 2.0,
                                 int bars = 8)
{
    double dims[6] = {-7, -7, -7, -7, -7, -7}, axes[6] = {-7, -7, -7, -7, -7, -7};
    if (Get_Brand_Mindestmasse(variant, type, index, mu, d, 0.0, 1.0, bars, dims, axes, 6) != 0) return {-1, -1};
    return {dims[cls], axes[cls]};
}

void expect_rows(const Requirement* rows, size_t n, int variant = 0)
{
    for (size_t i = 0; i < n; ++i) {
        const Requirement& q = rows[i];
        auto v = lookup(q.type, q.mu, q.cls, variant);
        EXPECT_NEAR(v.first, q.dimension, 1e-9) << "type " << q.type << " mu " << q.mu << " class " << q.cls;
        EXPECT_NEAR(v.second, q.axis, 1e-9) << "type " << q.type << " mu " << q.mu << " class " << q.cls;
    }
}

std::string report(double b, double h, double a, double l0fi, int bars, double As, double mu, int shape,
                   int* cls, double* R)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buffer, &size);
    *R = Calc_Brand_Stuetze_Methode_A_Bericht(shape, b, h, a, l0fi, bars, As, 435.0, 17.0, 1.0, mu, cls, f, "   ");
    std::fclose(f);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

}  // namespace

TEST(FireTables, ColumnsAfterTable52a)
{
    // EN 1992-1-2 Table 5.2a, columns b_min/a at μfi 0.2, 0.5, 0.7: the first
    // alternative of each cell (521) and the second (522).
    const Requirement rows[] = {
        {521, 0.2, 0, 200, 25}, {521, 0.2, 1, 200, 25}, {521, 0.2, 2, 200, 31}, {521, 0.2, 3, 250, 40},
        {521, 0.2, 4, 350, 45}, {521, 0.2, 5, 350, 61}, {521, 0.5, 0, 200, 25}, {521, 0.5, 1, 200, 36},
        {521, 0.5, 2, 300, 45}, {521, 0.5, 3, 350, 45}, {521, 0.5, 4, 350, 63}, {521, 0.5, 5, 450, 75},
        {521, 0.7, 0, 200, 32}, {521, 0.7, 1, 250, 46}, {521, 0.7, 2, 350, 53}, {521, 0.7, 3, 350, 57},
        {521, 0.7, 4, 450, 70},
        {522, 0.2, 0, 200, 25}, {522, 0.2, 1, 200, 25}, {522, 0.2, 2, 300, 25}, {522, 0.2, 3, 350, 35},
        {522, 0.2, 4, 350, 45}, {522, 0.2, 5, 350, 61}, {522, 0.5, 0, 200, 25}, {522, 0.5, 1, 300, 31},
        {522, 0.5, 2, 400, 38}, {522, 0.5, 3, 450, 40}, {522, 0.5, 4, 350, 63}, {522, 0.5, 5, 450, 75},
        {522, 0.7, 0, 300, 27}, {522, 0.7, 1, 350, 40}, {522, 0.7, 2, 450, 40}, {522, 0.7, 3, 450, 51},
        {522, 0.7, 4, 450, 70},
        // The table has no R 240 at 0.7: unreachable above the 0.5 row, not
        // interpolated towards an empty cell.
        {521, 0.7, 5, 1000, 1000}, {522, 0.7, 5, 1000, 1000}, {521, 0.6, 5, 1000, 1000},
        {522, 0.502, 5, 1000, 1000},
        // Halfway between the 0.2 and the 0.5 row.
        {521, 0.35, 1, 200, 30.5}, {521, 0.35, 2, 250, 38}, {522, 0.35, 3, 400, 37.5},
        // Below the first row the first row applies.
        {521, 0.0, 2, 200, 31}, {521, 0.2005, 3, 250, 40},
    };
    expect_rows(rows, std::size(rows));
}

TEST(FireTables, WallsAfterTable54AndSlabsAfterTables58And59)
{
    const Requirement rows[] = {
        // Table 5.4, walls exposed on one side (541) and two sides (542).
        {541, 0.35, 0, 100, 10}, {541, 0.35, 1, 110, 10}, {541, 0.35, 2, 120, 20}, {541, 0.35, 3, 150, 25},
        {541, 0.35, 4, 180, 40}, {541, 0.35, 5, 230, 55}, {541, 0.7, 0, 120, 10}, {541, 0.7, 1, 130, 10},
        {541, 0.7, 2, 140, 25}, {541, 0.7, 3, 160, 35}, {541, 0.7, 4, 210, 50}, {541, 0.7, 5, 270, 60},
        {542, 0.35, 0, 120, 10}, {542, 0.35, 1, 120, 10}, {542, 0.35, 2, 140, 10}, {542, 0.35, 3, 160, 25},
        {542, 0.35, 4, 200, 45}, {542, 0.35, 5, 250, 55}, {542, 0.7, 0, 120, 10}, {542, 0.7, 1, 140, 10},
        {542, 0.7, 2, 170, 25}, {542, 0.7, 3, 220, 35}, {542, 0.7, 4, 270, 55}, {542, 0.7, 5, 350, 60},
        {541, 0.525, 3, 155, 30},
        // Table 5.8, h_s and a of two-way slabs l_y/l_x <= 1.5, any load level.
        {58, 0.0, 0, 60, 10}, {58, 0.5, 1, 80, 10}, {58, 0.9, 2, 100, 15}, {58, 2.0, 3, 120, 20},
        {58, 0.3, 4, 150, 30}, {58, 0.3, 5, 175, 40},
        // Table 5.9, flat slabs.
        {59, 0.3, 0, 150, 10}, {59, 0.3, 1, 180, 15}, {59, 0.3, 2, 200, 25}, {59, 0.3, 3, 200, 35},
        {59, 0.3, 4, 200, 45}, {59, 0.3, 5, 200, 50},
    };
    expect_rows(rows, std::size(rows));
}

TEST(FireTables, TheOtherTablesOfTheSystem)
{
    const Requirement walls[] = {
        {35, 0.1, 0, 80, 10},   {35, 0.1, 4, 150, 35},  {35, 0.5, 2, 120, 20},  {35, 0.5, 3, 150, 25},
        {35, 1.0, 1, 130, 10},  {35, 1.0, 4, 210, 55},  {36, 0.1, 3, 140, 10},  {36, 0.5, 2, 140, 20},
        {36, 1.0, 2, 170, 25},  {36, 1.0, 4, 300, 55},  {35, 0.75, 2, 130, 22.5}, {912, 0.4, 0, 80, 10},
        {912, 0.4, 1, 80, 15},  {912, 0.4, 2, 100, 25}, {912, 0.4, 3, 120, 30},  {912, 0.4, 4, 150, 40},
    };
    expect_rows(walls, std::size(walls));
    const Requirement firstSet[] = {
        {31, 0.3, 0, 150, 0},   {31, 0.3, 3, 200, 40}, {31, 0.3, 4, 240, 50}, {31, 0.7, 1, 180, 0},
        {31, 0.7, 3, 250, 40},  {31, 1.0, 2, 240, 0},  {31, 1.0, 4, 360, 50}, {31, 0.85, 4, 340, 50},
    };
    expect_rows(firstSet, std::size(firstSet), 1);

    // Second set: B + H (A - B), H from the length value in the index's range.
    struct Mix {
        int index;
        double d, mu;
        int cls;
        double dimension, axis;
    };
    const Mix mixes[] = {
        {0, 4.0, 0.2, 2, 165, 35.5},   // H 0.5 between 180/37 and 150/34
        {0, 6.0, 0.5, 4, 400, 46},     // H 1: variant A
        {0, 2.0, 0.7, 3, 320, 40},     // H 0: variant B
        {1, 3.35, 0.5, 1, 170, 35.5},  // H 0.5 of index 1 (1.7 .. 5.0)
        {3, 0.85, 0.2, 4, 265, 38.5},  // H 0.5 of index 3 (0 .. 1.7)
        {0, 4.0, 0.35, 2, 200, 35.5},  // rows 0.2 and 0.5 of the mix: 165/35.5 and 235/35.5
    };
    for (const Mix& m : mixes) {
        auto v = lookup(31, m.mu, m.cls, 0, m.index, m.d);
        EXPECT_NEAR(v.first, m.dimension, 1e-9) << "index " << m.index << " d " << m.d;
        EXPECT_NEAR(v.second, m.axis, 1e-9) << "index " << m.index << " d " << m.d;
    }
}

TEST(FireTables, SideConditionsAndThresholds)
{
    struct Case {
        int variant, type, index;
        double mu, d, As, Ac;
        int expected;
    };
    const Case cases[] = {
        {0, 521, 0, 0.7, 3.0, 0, 1, 0},      {0, 521, 0, 0.7011, 3.0, 0, 1, 1},   // 0.7 still applies
        {0, 522, 0, 0.5, 3.0005, 0, 1, 0},   {0, 522, 0, 0.5, 3.0015, 0, 1, 1},   // length value
        {0, 521, 0, 0.5, 2.0, 40.0005, 1000, 0}, {0, 521, 0, 0.5, 2.0, 40.0015, 1000, 1},  // steel ratio
        {0, 541, 0, 0.7, 0, 0, 1, 0},        {0, 542, 0, 0.7011, 0, 0, 1, 1},
        {1, 31, 0, 1.0, 0, 50, 1, 0},        {1, 31, 0, 1.0011, 0, 0, 1, 1},      // no steel rule
        {0, 31, 0, 0.7, 1.9995, 0, 1, 0},    {0, 31, 0, 0.7, 1.9985, 0, 1, 1},     // range 2.0 .. 6.0
        {0, 31, 1, 0.2, 5.0005, 0, 1, 0},    {0, 31, 1, 0.2, 5.0015, 0, 1, 1},
        {0, 31, 4, 0.2, 1.0, 0, 1, 1},       {0, 31, -1, 0.2, 1.0, 0, 1, 1},      // no such index
        {0, 31, 2, 0.2, 1.0, 50, 1000, 1},   {0, 35, 0, 1.0011, 0, 0, 1, 1},
        {0, 58, 0, 5.0, 0, 0, 1, 0},         {0, 57, 0, 0.2, 0, 0, 1, 1},  {0, 0, 0, 0.2, 0, 0, 1, 1},
        // A load level or length value that is not a number reads no table.
        {0, 541, 0, NAN, 0, 0, 1, 1},        {0, 521, 0, 0.3, NAN, 0, 1, 1},
    };
    for (const Case& c : cases) {
        double dims[6], axes[6];
        EXPECT_EQ(Get_Brand_Mindestmasse(c.variant, c.type, c.index, c.mu, c.d, c.As, c.Ac, 8, dims, axes, 6),
                  c.expected)
            << "type " << c.type << " mu " << c.mu << " d " << c.d;
    }
}

TEST(FireTables, FewerThanEightBarsExcludeClasses)
{
    // Table 5.2a asks for at least 8 bars: both alternatives lose R 180 and
    // R 240, above the first row also R 120.
    for (int type : {521, 522}) {
        EXPECT_EQ(lookup(type, 0.2, 4, 0, 0, 2.0, 7).first, 1000) << type;
        EXPECT_EQ(lookup(type, 0.2, 5, 0, 0, 2.0, 7).second, 1000) << type;
        EXPECT_EQ(lookup(type, 0.2, 3, 0, 0, 2.0, 7).first, type == 521 ? 250 : 350) << type;
        EXPECT_EQ(lookup(type, 0.35, 3, 0, 0, 2.0, 4).first, 1000) << type;
        EXPECT_EQ(lookup(type, 0.35, 2, 0, 0, 2.0, 4).first, type == 521 ? 250 : 350) << type;
        // R 90 asks for 8 bars in the 0.7 row of the second alternative
        // (450/40) only: from the 0.5 row on it is interpolated towards it.
        EXPECT_EQ(lookup(type, 0.7, 2, 0, 0, 2.0, 4).first, type == 521 ? 350 : 1000) << type;
        EXPECT_EQ(lookup(type, 0.6, 2, 0, 0, 2.0, 4).first, type == 521 ? 325 : 1000) << type;
        EXPECT_EQ(lookup(type, 0.5, 2, 0, 0, 2.0, 4).first, type == 521 ? 300 : 400) << type;
        EXPECT_EQ(lookup(type, 0.7, 2, 0, 0, 2.0, 8).first, type == 521 ? 350 : 450) << type;
        // With 4 bars no member reaches R 120 at 0.35; with 8 it does.
        EXPECT_EQ(Get_Feuerwiderstandsklasse(0, type, 0.35, 0, 2.0, 0, 1, 4, 900, 90, nullptr, nullptr, nullptr), 2);
        EXPECT_EQ(Get_Feuerwiderstandsklasse(0, type, 0.35, 0, 2.0, 0, 1, 8, 900, 90, nullptr, nullptr, nullptr), 5);
    }
}

TEST(FireTables, LookupClearsAndCountLimitsTheEntries)
{
    double dims[6] = {9, 9, 9, 9, 9, 9}, axes[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(Lookup_Brand_Mindestmasse(0, 541, 0, -0.0011, 0, 0, 1, 8, dims, axes, 4), 1);
    EXPECT_EQ(dims[3], 0.0);
    EXPECT_EQ(axes[0], 0.0);
    EXPECT_EQ(dims[4], 9.0);
    // Not applicable: the cleared entries stay 0.
    EXPECT_EQ(Lookup_Brand_Mindestmasse(0, 541, 0, 0.8, 0, 0, 1, 8, dims, axes, 6), 1);
    EXPECT_EQ(dims[5], 0.0);
    // A five-class table does not touch the sixth entry.
    double d5[6] = {9, 9, 9, 9, 9, 9}, a5[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(Get_Brand_Mindestmasse(0, 35, 0, 0.1, 0, 0, 1, 8, d5, a5, 6), 0);
    EXPECT_EQ(d5[4], 150.0);
    EXPECT_EQ(d5[5], 9.0);
    EXPECT_EQ(a5[5], 9.0);
    EXPECT_EQ(Get_Brand_Mindestmasse(0, 541, 0, 0.35, 0, 0, 1, 8, d5, a5, 2), 0);
    EXPECT_EQ(d5[1], 110.0);
    EXPECT_EQ(d5[2], 100.0);   // still the type-35 value
}

TEST(FireTables, ClassSearch)
{
    struct Case {
        int variant, type;
        double mu;
        int index;
        double b, a;
        int expected;
        double dimension, axis;
        const char* text;
    };
    const Case cases[] = {
        // 200/30.5 of R 60 at 0.35; R 90 needs 250 mm, so the search starts
        // at R 60; its outputs are rounded to whole mm.
        {0, 521, 0.35, 0, 250, 31, 1, 200, 31, " R 60  "},
        // b equal to the table value meets it; a hair below does not.
        {0, 521, 0.2, 0, 200.0, 40, 2, 200, 31, " R 90  "},
        {0, 521, 0.2, 0, 199.99, 40, -1, 200, 25, "---"},
        {0, 521, 0.2, 0, 200.2, 31, 2, 200, 31, " R 90  "},
        // Axis distance: down from the last class whose dimension is met.
        {0, 521, 0.2, 0, 200.2, 30, 1, 200, 25, " R 60  "},
        {0, 521, 0.2, 0, 200.2, 24.98, -1, 200, 25, "---"},
        {0, 521, 0.2, 0, 200.2, 24.991, 1, 200, 25, " R 60  "},  // a > axis - 0.01
        // Five-class types never give class 5.
        {0, 35, 0.1, 0, 5000, 500, 4, 150, 35, "F 180-A"},
        {0, 912, 0.9, 0, 5000, 500, 4, 150, 40, "F 180-A"},
        {1, 31, 0.3, 0, 5000, 500, 4, 240, 50, "F 180-A"},
        {0, 31, 0.2, 0, 5000, 500, 4, 240, 37, " R 180 "},  // length 2.0, index 0: B
        {0, 541, 0.525, 0, 160, 30, 3, 155, 30, "REI 120"},
        {0, 59, 0.3, 0, 200.2, 36, 3, 200, 35, "REI 120"},
        // Table index 2 reads the tables at μfi 0 and length 0.
        {0, 521, 0.69, 2, 200.2, 31, 2, 200, 31, " R 90  "},
        {0, 31, 0.69, 2, 150.0, 34, 2, 150, 34, " R 90  "},
        {0, 521, -0.0011, 0, 500, 90, -1, 0, 0, "---"},
        {0, 521, 0.8, 0, 500, 90, -1, 0, 0, "---"},
        {0, 57, 0.3, 0, 500, 90, -1, 0, 0, "---"},
    };
    for (const Case& c : cases) {
        double dimension = -1, axis = -1;
        char text[8] = "xxxxxxx";
        int found = Get_Feuerwiderstandsklasse(c.variant, c.type, c.mu, c.index, 2.0, 0, 1, 8, c.b, c.a, &dimension,
                                               &axis, text);
        EXPECT_EQ(found, c.expected) << "type " << c.type << " mu " << c.mu << " b " << c.b << " a " << c.a;
        EXPECT_EQ(dimension, c.dimension) << "type " << c.type << " b " << c.b << " a " << c.a;
        EXPECT_EQ(axis, c.axis) << "type " << c.type << " b " << c.b << " a " << c.a;
        EXPECT_STREQ(text, c.text) << "type " << c.type << " b " << c.b << " a " << c.a;
    }
}

TEST(FireTables, SweepsWorkedByHand)
{
    struct Case {
        int variant, type;
        double d, b, a;
        int bars, required;
        double expected;
    };
    const Case cases[] = {
        // R 90 axis 31 + 14 (μ - 0.2) / 0.3 <= 40.001 up to μ 0.39288: the
        // first sweep's steps of 0.003 stop at 0.392.
        {0, 521, 2.5, 300, 40, 8, 2, 0.392},
        // REI 120 axis 25 + 10 (μ - 0.35) / 0.35 <= 30.001: μ 0.525.
        {0, 541, 0, 160, 30, 8, 3, 0.525},
        // F 90 axis 20 + 5 (μ - 0.5) / 0.5 <= 22.501 in the second sweep.
        {0, 35, 0, 200, 22.5, 8, 2, 0.75},
        // Met at every load level: the end of the last sweep.
        {0, 35, 0, 5000, 500, 8, 4, 1.0},
        {1, 31, 0, 5000, 500, 8, 4, 1.0},
        {0, 31, 2.0, 5000, 500, 8, 4, 0.7},
        {0, 542, 0, 5000, 500, 8, 5, 0.7},
        // Never met.
        {0, 541, 0, 90, 30, 8, 0, -1.0},
        {0, 521, 2.5, 5000, 500, 4, 3, 0.2},   // R 120 only below μ 0.201 with 4 bars
        {0, 521, 3.5, 5000, 500, 8, 0, -1.0},  // length value beyond 3.0
        // Slab tables: the class is reached (the tables' load level 0.7) or
        // not, whatever the load level.
        {0, 58, 0, 5000, 500, 8, 5, 0.7}, {0, 59, 0, 200, 25, 8, 2, 0.7}, {0, 59, 0, 200, 25, 8, 3, -1.0},
        {0, 59, 0, 149.9, 500, 8, 0, -1.0}, {0, 912, 0, 100, 25, 8, 2, 0.7}, {0, 912, 0, 5000, 500, 8, 5, -1.0},
        // Types without a sweep.
        {0, 57, 0, 5000, 500, 8, 0, 0.0}, {0, 11, 0, 5000, 500, 8, 0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Calc_Brand_Tabellenverfahren(c.variant, c.type, 0, c.d, 0.0, 1.0, c.bars, c.b, c.a, c.required),
                    c.expected, 1e-9)
            << "type " << c.type << " b " << c.b << " a " << c.a;
}

TEST(FireTables, ClassesOfMembersAfterTheNorm)
{
    // The class EN 1992-1-2 gives a member: section b (mm), axis distance a
    // (mm), bars and μfi, read from Tables 5.2a, 5.4 and 5.9 by hand.
    struct Case {
        const char* what;
        int type;
        double b, a;
        int bars;
        double mu;
        int expected;
    };
    const Case cases[] = {
        // Wall of 200 mm exposed on two sides: REI 90 needs 140/10, REI 120
        // 160/25. Bars at 20 and 30 mm: the 20 mm bars decide.
        {"wall, a 20", 542, 200, 20, 8, 0.35, 2},
        {"wall, a 30", 542, 200, 30, 8, 0.35, 3},
        // 500 x 500 column, a 45, μfi 0.7: R 60 (350/40); R 90 (450/40)
        // asks for 8 bars.
        {"column 4 bars", 522, 500, 45, 4, 0.7, 1},
        {"column 8 bars", 522, 500, 45, 8, 0.7, 2},
        {"column first alternative", 521, 500, 45, 4, 0.7, 0},  // R 60 needs a 46
        // Flat slab of 200 mm, a 25: REI 90 (200/25).
        {"flat slab", 59, 200, 25, 0, 0.0, 2},
        // 200 x 200 column, μfi 0.2, a 25: R 60 (200/25); R 90 needs a 31.
        {"column 200", 521, 200, 25, 8, 0.2, 1},
        // Second alternative at μfi 0.5, 420 x 420, a 63: R 120 (450/40) is
        // not met by b, R 180 (350/63) is.
        {"column 420", 522, 420, 63, 8, 0.5, 4},
        {"column 420, 4 bars", 522, 420, 63, 4, 0.5, 2},  // R 90 (400/38)
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_Feuerwiderstandsklasse(0, c.type, c.mu, 0, 2.0, 0.0, 1.0, c.bars, c.b, c.a, nullptr, nullptr,
                                             nullptr),
                  c.expected)
            << c.what;
}

TEST(FireTables, ColumnMethodAOnlyWithinItsRange)
{
    // 250 x 500, a 40, l0,fi 3 m, 8 bars, ρ 1 % (f_yd 435, f_cd 17, α_cc
    // 1): h = 2 b is outside the formula. Within it, 250 x 375: ω = 0.25588,
    // k = 1.13564, b' = 2 A_c / (b + h) = 300, S = 157.2 - 94.258 μ; R 90
    // needs S >= 120 (90/120)^(1/1.8) = 102.275: μ <= 0.5827.
    struct Case {
        double b, h, a;
        int bars;
        double expected;
    };
    const Case cases[] = {
        {25, 50, 4.0, 8, -1.0}, {50, 25, 4.0, 8, -1.0},  // either side the longer
        {25, 37.5, 4.0, 8, 0.58}, {37.5, 25, 4.0, 8, 0.58},
        {25, 37.52, 4.0, 8, -1.0},
        {25, 37.5, 4.0, 3, -1.0},  // fewer than 4 bars
    };
    for (const Case& c : cases) {
        double As = 0.01 * c.b * c.h;
        EXPECT_NEAR(Calc_Brand_Stuetze_Methode_A(0, c.b, c.h, c.a, 3.0, c.bars, As, 435.0, 17.0, 1.0, 2), c.expected,
                    1e-9)
            << c.b << " x " << c.h << " bars " << c.bars;
    }
    const double omega = 0.01 * 435.0 / 17.0, k = (1.0 + omega) / (0.85 + omega);
    EXPECT_NEAR((157.2 - 120.0 * std::pow(0.75, 1.0 / 1.8)) / (83.0 * k), 0.5827, 1e-4);
}

TEST(FireTables, ColumnMethodAAfterEquation57)
{
    // 300 x 300 mm, a 40 mm, l0,fi 3 m, 8 bars, A_s 1600 mm², f_yd 435, f_cd
    // 17, α_cc 1: ω = 0.4549, k = 1.1150, S(μ) = 157.2 - 92.5410 μ; R >= t
    // needs S >= 120 (t/120)^(1/1.8): μ <= 0.816 (R 60), 0.5935 (R 90),
    // 0.4020 (R 120), 0.0744 (R 180), -0.207 (R 240).
    struct Case {
        int shape;
        double b, h, a, l0fi, As;
        int index;
        double expected;
    };
    const Case cases[] = {
        {0, 30, 30, 4.0, 3.0, 16, 0, 0.70}, {0, 30, 30, 4.0, 3.0, 16, 1, 0.70}, {0, 30, 30, 4.0, 3.0, 16, 2, 0.59},
        {0, 30, 30, 4.0, 3.0, 16, 3, 0.40}, {0, 30, 30, 4.0, 3.0, 16, 4, 0.07},
        // R 240 only at a negative load level: not admissible.
        {0, 30, 30, 4.0, 3.0, 16, 5, -1.0},
        // Duration index beyond 240 min.
        {0, 30, 30, 4.0, 3.0, 16, 6, -1.0}, {0, 30, 30, 4.0, 3.0, 16, -1, -1.0},
        // Outside the method: a 24.9 mm, l0,fi 6.5 m, b' 460 mm, A_s > 4 %.
        {0, 30, 30, 2.49, 3.0, 16, 2, -1.0}, {0, 30, 30, 4.0, 6.5, 16, 2, -1.0}, {0, 46, 46, 4.0, 3.0, 16, 2, -1.0},
        {0, 30, 30, 4.0, 3.0, 36.01, 2, -1.0}, {1, 19, 0, 4.0, 3.0, 10, 0, -1.0}, {2, 30, 30, 4.0, 3.0, 16, 2, -1.0},
        {0, 0, 30, 4.0, 3.0, 16, 2, -1.0},
        // l0,fi below 2 m counts as 2. a 80: S = 83 (1 - 1.115 μ) + 80 +
        // 28.8 + 27 + 12; R 120 at μ <= 0.898. a above 80 is outside.
        {0, 30, 30, 8.0, 1.0, 16, 3, 0.70}, {0, 30, 30, 8.01, 1.0, 16, 3, -1.0},
        // Circle of 300 mm: ω = 0.57915, k = 1.10496, b' 300; R 90 at
        // μ <= (157.2 - 102.276) / 91.711 = 0.5989.
        {1, 30, 0, 4.0, 3.0, 16, 2, 0.59},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Calc_Brand_Stuetze_Methode_A(c.shape, c.b, c.h, c.a, c.l0fi, 8, c.As, 435.0, 17.0, 1.0, c.index),
                    c.expected, 1e-9)
            << "shape " << c.shape << " b " << c.b << " a " << c.a << " l " << c.l0fi << " index " << c.index;
    // At most 4 bars: R_n 0; R 90 then at μ <= (145.2 - 102.276) / 92.541 = 0.4638.
    EXPECT_NEAR(Calc_Brand_Stuetze_Methode_A(0, 30, 30, 4.0, 3.0, 4, 16, 435.0, 17.0, 1.0, 2), 0.46, 1e-9);
}

TEST(FireTables, ColumnMethodAReport)
{
    int cls = 7;
    double R = 0.0;
    std::string text = report(30, 30, 4.0, 3.0, 8, 16, 0.5, 0, &cls, &R);
    // S = 36.73 + 16 + 19.2 + 27 + 12 = 110.93, R = 120 (S/120)^1.8 = 104.17.
    EXPECT_NEAR(R, 104.169, 1e-3);
    EXPECT_EQ(cls, 2);
    const std::string expected =
        "   ╬HFeuerwiderstandsdauer (EC 2-1-2, 5.3.2(4), Gl. (5.7)):\n"
        "   Rechteck: b = 300 mm, h = 300 mm, d╬\\1╬r = 40 mm, l╬\\0,fi╬r = 3.00 m, A╬\\s╬r = 1600 mm², "
        "ã╬\\fi╬r = 0.500\n"
        "   Voraussetzungen: d╬\\1╬r ‗ 25 mm, l╬\\0,fi╬r ¾ 6 m, 200 mm ¾ b' ¾ 450 mm, "
        "A╬\\s╬r ¾ 0.04╬/.╬rA╬\\c╬r, ã╬\\fi╬r ¾ 1\n"
        "   A╬\\c╬r = 90000 mm², b' = 2╬/.╬rAc/(b+h) = 300 mm mit h ¾ 1.5╬/.╬rb und b ¾ 1.5╬/.╬rh\n"
        "   ð = (A╬\\s╬r╬/.╬rf╬\\yd╬r)/(A╬\\c╬r╬/.╬rf╬\\cd╬r) = 0.455 mit f╬\\yd╬r = 435.0 N/mm², "
        "f╬\\cd╬r = 17.00 N/mm²\n"
        "   R╬\\┴,fi╬r = 83╬/.╬r(1-ã╬\\fi╬r╬/.╬r(1+ð)/((0.85/║╬\\cc╬r)+ð)) = 36.73, ║╬\\cc╬r = 1.00\n"
        "   R╬\\a╬r = 1.6╬/.╬r(d╬\\1╬r-30) = 16.00, R╬\\l╬r = 9.6╬/.╬r(5-l╬\\0,fi╬r) = 19.20, "
        "R╬\\b╬r = 0.09╬/.╬rb' = 27.00, R╬\\n╬r = 12 für n > 4 Stäbe\n"
        "   Feuerwiderstandsdauer R = 120╬/.╬r((R╬\\┴,fi╬r+R╬\\a╬r+R╬\\l╬r+R╬\\b╬r+R╬\\n╬r)/120)╬/1.8╬r = 104 min\n"
        "    ê  Feuerwiderstandsklasse  R 90  \n";
    EXPECT_EQ(text, expected);
    // The markup byte and the symbols are code page 850.
    EXPECT_EQ(static_cast<unsigned char>(expected[3]), 0xCE);
    EXPECT_NE(expected.find('\xF3'), std::string::npos);

    // A circle of 300 mm with 4 bars at μfi 0.2: b' = 300, ω 0.579, R_n 0.
    text = report(30, 0, 4.0, 3.0, 4, 16, 0.2, 1, &cls, &R);
    EXPECT_NE(text.find("   Kreis: î = 300 mm, d╬\\1╬r = 40 mm, l╬\\0,fi╬r = 3.00 m"), std::string::npos);
    EXPECT_NE(text.find("   A╬\\c╬r = 70686 mm², b' = î = 300 mm\n"), std::string::npos);
    EXPECT_NE(text.find(", R╬\\n╬r = 0 für n ¾ 4 Stäbe\n"), std::string::npos);
    // S = 83 (1 - 0.2 k) + 16 + 19.2 + 27 = 126.858, R = 132.63: R 120.
    EXPECT_NEAR(R, 132.63, 0.01);
    EXPECT_EQ(cls, 3);
}

TEST(FireTables, ColumnMethodAReportErrors)
{
    struct Case {
        double b, a, l0fi, As, mu;
        const char* line;
    };
    const Case cases[] = {
        {30, 2.49, 3.0, 16, 0.5, "   ╬HFehler:╬r d╬\\1╬r < 25 mm !!\n"},
        {30, 4.0, 6.5, 16, 0.5, "   ╬HFehler:╬r l╬\\0,fi╬r > 6 m !!\n"},
        {46, 4.0, 3.0, 16, 0.5, "   ╬HFehler:╬r b' > 450 mm !!\n"},
        {19, 4.0, 3.0, 10, 0.5, "   ╬HFehler:╬r b' < 200 mm !!\n"},
        {30, 4.0, 3.0, 36.5, 0.5, "   ╬HFehler:╬r A╬\\s╬r = 3650.0 mm² > 0.04╬/.╬rA╬\\c╬r = 3600.0 mm² !!\n"},
        {30, 4.0, 3.0, 16, 1.1, "   ╬HFehler:╬r ã╬\\fi╬r > 1 !!\n"},
        {30, 8.1, 3.0, 16, 0.5, "   ╬HFehler:╬r d╬\\1╬r > 80 mm !!\n"},
    };
    for (const Case& c : cases) {
        int cls = 7;
        double R = 0.0;
        std::string text = report(c.b, c.b, c.a, c.l0fi, 8, c.As, c.mu, 0, &cls, &R);
        EXPECT_EQ(R, -1.0) << c.line;
        EXPECT_EQ(cls, -1) << c.line;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(text.find("Feuerwiderstandsklasse "), std::string::npos) << text;
    }
    // Sides beyond 1.5 : 1 and fewer than 4 bars.
    struct Shape {
        double b, h;
        int bars;
        const char* line;
    };
    const Shape shapes[] = {
        {25, 50, 8, "   ╬HFehler:╬r h > 1.5╬/.╬rb !!\n"},
        {50, 25, 8, "   ╬HFehler:╬r b > 1.5╬/.╬rh !!\n"},
        {30, 30, 3, "   ╬HFehler:╬r n < 4 Stäbe !!\n"},
    };
    for (const Shape& c : shapes) {
        int cls = 7;
        double R = 0.0;
        std::string text = report(c.b, c.h, 4.0, 3.0, c.bars, 12.5, 0.5, 0, &cls, &R);
        EXPECT_EQ(R, -1.0) << c.line;
        EXPECT_EQ(cls, -1) << c.line;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
    // Below 30 min: 200 x 200, a 25, l0,fi 6, μfi 1: S = 83 (1 - k) - 8 - 9.6
    // + 18 + 12 with k = (1 + ω) / (0.85 + ω), ω = 1600·435 / (40000·17).
    int cls = 7;
    double R = 0.0;
    std::string text = report(20, 20, 2.5, 6.0, 8, 16, 1.0, 0, &cls, &R);
    double omega = 1600.0 * 435.0 / (40000.0 * 17.0);
    double S = 83.0 * (1.0 - (1.0 + omega) / (0.85 + omega)) - 8.0 - 9.6 + 18.0 + 12.0;
    EXPECT_NEAR(R, 120.0 * std::pow(S / 120.0, 1.8), 1e-9);
    EXPECT_LT(R, 29.9);
    EXPECT_EQ(cls, -1);
    EXPECT_NE(text.find("   ╬HFehler:╬r R < 30 min !!\n"), std::string::npos) << text;
    // Nothing to compute from: the general error line only.
    text = report(0, 0, 4.0, 3.0, 8, 16, 0.5, 0, &cls, &R);
    EXPECT_EQ(text, "   ╬HFehler:╬r Feuerwiderstandsklasse nicht ermittelbar !!\n");
    EXPECT_EQ(R, -1.0);
    // Without a stream only the result.
    EXPECT_NEAR(Calc_Brand_Stuetze_Methode_A_Bericht(0, 30, 30, 4.0, 3.0, 8, 16, 435.0, 17.0, 1.0, 0.5, &cls,
                                                     nullptr, nullptr),
                104.169, 1e-3);
}

TEST(FireTables, InstallHandsTheProceduresToTheEngine)
{
    Set_Tabulated_Fire_Calls(nullptr);
    Install_Tabulated_Fire_Calls();
    EXPECT_EQ(Get_Tabulated_Fire_Calls().tables, &Calc_Brand_Tabellenverfahren);
    EXPECT_EQ(Get_Tabulated_Fire_Calls().columnMethodA, &Calc_Brand_Stuetze_Methode_A);
    Set_Tabulated_Fire_Calls(nullptr);
    EXPECT_EQ(Get_Tabulated_Fire_Calls().tables, nullptr);
}

namespace {

// The tables through the design engine's pass: a 1 m strip of a 20 cm wall
// or slab, C30/37 and B500 of DIN 1045-1 (f_cd 17, f_yd 434.78), top bars
// at 20 mm, bottom bars at 30 mm (slab: 25 mm), one row bending the bottom
// into tension.
class TablesThroughTheEngine : public ::testing::Test {
protected:
    DesignPointRecord* r = nullptr;
    SectionContext ctx{};

    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_NAD_State();
        Reset_Rcdesign_State();
        Reset_Engine_State();
        Set_DIN1045_Edition(1);
        Install_Tabulated_Fire_Calls();
        r = Get_Design_Point_Record();
        Init_Design_Point(r);
        ASSERT_EQ(Alloc_Material_Layers(&r->material, 1, 2), 0);
        MaterialModel& m = r->material;
        ASSERT_EQ(Set_Test_Material_C30_B500(m, false), 0);
        for (int i = 0; i < 2; ++i) m.steel[i].ftd = m.steel[i].fyd;
        r->designMode = 1;
        r->tabulatedFireEnable = 1;
    }
    void TearDown() override
    {
        Set_Tabulated_Fire_Calls(nullptr);
        Reset_Engine_State();
        Reset_Rcdesign_State();
        Reset_NAD_State();
        plat_test_reset();
    }
    void strip(double top, double bottom)
    {
        r->calcMode = 5;
        r->thickness = 20.0;
        r->thicknessM = 0.2;
        r->stripWidth = 100.0;
        r->axisTop1 = r->axisTop2 = top;
        r->axisBottom1 = r->axisBottom2 = bottom;
        Init_Querschnitt_Context(&ctx);
        ASSERT_EQ(Set_Querschnitt_Context(&ctx, 0, r->thickness, r->stripWidth, 0, 0, 0, 0, top, bottom, -1.0,
                                          &r->material),
                  1);
    }
    // The pass over one row (0, M) with bottom steel As (cm²/m) and 2 cm²/m
    // at the top; answers the row's fireUtilisation.
    double pass(int type, int requiredClass, double M, double As)
    {
        r->tabulatedFireMember = type;
        Set_Tabulated_Fire_Inputs(*r, {0, 0, requiredClass, 8, 0.0, 1.0});
        EXPECT_EQ(Alloc_Design_Forces(&r->designLoads.out, 1), -1);
        EXPECT_EQ(Alloc_Combination_Records(&r->combinations, 1), -1);
        r->designLoads.outCount = r->designLoads.count = 1;
        r->designLoads.out[0].w[0] = 1.0;
        r->designLoads.out[0].w[1] = 0.0;
        r->designLoads.out[0].w[2] = M;
        r->combinations[0].mainLayer = 0;
        r->results.totalReinforcement = {{As, 2.0, 0.0, 0.0}};
        r->results.totalSum = As + 2.0;
        EngineCall call{};
        call.record = r;
        call.context = &ctx;
        call.rowsPerCombination = 1;
        call.layerCount = 4;
        call.directions = 2;
        call.current = true;
        call.firstMinimumRow = 1;
        Engine_Tabulated_Fire(call);
        return r->combinations[0].fireUtilisation;
    }
    double bottom() const { return r->results.totalReinforcement.v[LAYER_1U]; }
    // 1 / λ of the strip with the bottom steel As under M.
    double utilisation(double As, double M, double top, double bottom)
    {
        double areas[2] = {As * 1e-4, 2.0e-4};
        double depths[2] = {0.2 - bottom * 0.01, top * 0.01};
        double lambda = 0.0, t = 0.0, b = 0.0;
        EXPECT_EQ(Iterate_Dehnungszustand(&ctx, areas, depths, 2, 0.0, M, 0, &lambda, &t, &b), 0);
        return 1.0 / lambda;
    }
};

}  // namespace

TEST_F(TablesThroughTheEngine, WallOnTwoSidesTakesItsSmallerAxisDistance)
{
    // 542, b 200, bars at 20 and 30 mm: REI 90 up to the load level where
    // 10 + 15 (μ - 0.35) / 0.35 reaches 20 (μ 0.5836, on the sweep's steps
    // of 0.0035: 0.581); REI 120 (160/25 at 0.35) needs 25 mm at every bar,
    // which the 30 mm bottom layer alone would have met.
    strip(2.0, 3.0);
    EXPECT_NEAR(pass(542, 2, 5.0, 5.0), 0.581, 1e-9);
    EXPECT_DOUBLE_EQ(bottom(), 5.0);
    EXPECT_DOUBLE_EQ(pass(542, 3, 5.0, 5.0), -1.0);
    EXPECT_DOUBLE_EQ(bottom(), 5.0);
    // Exposed on one side, the bottom face (exposed sides 8): the 30 mm of
    // its bars count, REI 120 up to 25 + 10 (μ - 0.35) / 0.35 <= 30: μ
    // 0.525. Heated at the top face, or with no face named, the 20 mm do
    // not reach REI 120 (25 mm at 0.35).
    r->fireSettings.exposedSides = 8;
    EXPECT_NEAR(pass(541, 3, 5.0, 5.0), 0.525, 1e-9);
    for (int sides : {4, 0}) {
        r->fireSettings.exposedSides = sides;
        EXPECT_DOUBLE_EQ(pass(541, 3, 5.0, 5.0), -1.0) << sides;
    }
}

TEST_F(TablesThroughTheEngine, SlabTablesGiveTheirVerdict)
{
    // Flat slab (Table 5.9) of 200 mm, a 25 mm: REI 90 (200/25) is reached
    // and admits the tables' load level 0.7, so the bottom steel rises until
    // the row's utilisation is at most 0.7; REI 120 (200/35) is not reached
    // and no steel is added. The slab is heated from below (exposed sides
    // 8): the axis distance of its bottom bars counts.
    strip(2.0, 2.5);
    r->fireSettings.exposedSides = 8;
    const double As = 6.0, M = 40.0;  // resisting about 43.6 kNm/m at d 17.5 cm
    ASSERT_GT(utilisation(As, M, 2.0, 2.5), 0.71);
    EXPECT_DOUBLE_EQ(pass(59, 2, M, As), 0.7);
    EXPECT_GT(bottom(), As);
    EXPECT_LE(utilisation(bottom(), M, 2.0, 2.5), 0.701);
    EXPECT_GT(utilisation(bottom() - 0.1, M, 2.0, 2.5), 0.701);
    EXPECT_DOUBLE_EQ(r->results.minLoadFactor, 0.7);

    EXPECT_DOUBLE_EQ(pass(59, 3, M, As), -1.0);
    EXPECT_DOUBLE_EQ(bottom(), As);
    // Two-way slab (Table 5.8, REI 120 120/20) and the third slab table
    // (F 90 100/25): reached.
    EXPECT_DOUBLE_EQ(pass(58, 3, 1.0, As), 0.7);
    EXPECT_DOUBLE_EQ(pass(912, 2, 1.0, As), 0.7);
}
