// Tests of the serviceability check records: what each clearing sets and
// keeps, and the row conventions of the check drivers (directions, slots,
// forces and axis distances of the rows, list selection, result code).
#include "rcchecks/checkrecords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/plat_test.h"

namespace {

// Checks the clearing functions on records filled with a non-zero pattern first, so that a field
// left out by a clearing shows up. The derived fixture further down adds a design point and
// sixteen numbered force rows to test how a row index maps to combination, direction, slots and
// axis distances. The stress driver relies on the same conventions, for instance on the concrete
// limit surviving its clearing and on which list a mode selects.
class CheckRecordTest : public ::testing::Test {
protected:
    void SetUp() override { plat_test_reset(); }
    void TearDown() override { plat_test_reset(); }

    template <class T>
    static void scribble(T& record)
    {
        // A zeroed or fresh record would hide a missing assignment, while 0x5A in every byte makes
        // numbers and pointers alike differ from their cleared values. The cast to void* keeps
        // compilers from warning about raw writes to a class object.
        std::memset(static_cast<void*>(&record), 0x5A, sizeof record);
    }
};

TEST_F(CheckRecordTest, CrackRecordsClearedTwiceAlike)
{
    CrackCheckRecord r;
    scribble(r);
    Init_Riss_Data(&r);
    // Not every default is zero: the iterate mode starts at 1.
    EXPECT_EQ(r.iterateMode, 1);
    EXPECT_EQ(r.material, nullptr);
    EXPECT_EQ(r.restraintForce, 0.0);
    EXPECT_EQ(r.method, 0);
    EXPECT_EQ(r.steelBottom, 0.0);
    EXPECT_EQ(r.strainTopEdge, 0.0);
    CrackCheckRecord again = r;
    // Dirties a record that is already cleared; the second clearing must bring both fields back to
    // the values of the first.
    again.moment = 5.0;
    again.slowHardening = 3;
    Init_Riss_Data(&again);
    EXPECT_EQ(again.moment, r.moment);
    EXPECT_EQ(again.slowHardening, r.slowHardening);
    EXPECT_EQ(again.iterateMode, 1);
    // Null must be accepted without a crash; this function has no result to compare.
    Init_Riss_Data(nullptr);

    CrackWidthRecord w;
    scribble(w);
    // The clearing returns its argument, so a null pointer comes back as null below.
    EXPECT_EQ(Init_Rissbreite_Data(&w), &w);
    EXPECT_EQ(w.layerCount, 0);
    EXPECT_EQ(w.barDiameters, nullptr);
    EXPECT_EQ(w.results.steel[1], nullptr);
    EXPECT_EQ(w.ownK, 0.0);
    EXPECT_EQ(w.resultK, 0.0);
    EXPECT_EQ(Init_Rissbreite_Data(nullptr), nullptr);
}

TEST_F(CheckRecordTest, FatigueStressAndWaterDefaults)
{
    FatigueCheckRecord f;
    scribble(f);
    EXPECT_EQ(Init_Ermuedung_Data(&f), &f);
    EXPECT_EQ(f.normalForces, nullptr);
    EXPECT_EQ(f.moments, nullptr);
    EXPECT_EQ(f.shearForces, nullptr);
    EXPECT_EQ(f.material, nullptr);
    EXPECT_EQ(f.shearAlpha, 90.0);
    EXPECT_EQ(f.increaseMode, 1);
    EXPECT_EQ(f.stateCount, 0);
    EXPECT_EQ(f.shearAllowed, 0.0);

    StressCheckRecord s;
    scribble(s);
    // Set after the scribbling, because the clearing has to keep this field. A caller without a
    // limit must therefore reset it itself.
    s.concreteLimit = 18.0;
    EXPECT_EQ(Init_Spannung_Data(&s), &s);
    EXPECT_EQ(s.concreteLimit, 18.0);
    EXPECT_EQ(s.designMode, 1);
    EXPECT_EQ(s.steelN, 0.0);
    EXPECT_EQ(s.material, nullptr);
    EXPECT_EQ(s.concreteTopStrain, 0.0);

    WaterTightnessRecord w;
    scribble(w);
    // Kept by the clearing like the concrete limit above, while the fields around it are reset.
    w.uncrackedCheck = 1;
    EXPECT_EQ(Init_Dichtigkeit_Data(&w), &w);
    EXPECT_EQ(w.uncrackedCheck, 1);
    EXPECT_EQ(w.increaseMode, 1);
    EXPECT_EQ(w.designFlag, 0);
    EXPECT_EQ(w.topStrain, 0.0);
    EXPECT_EQ(Init_Spannung_Data(nullptr), nullptr);
    EXPECT_EQ(Init_Dichtigkeit_Data(nullptr), nullptr);
    EXPECT_EQ(Init_Ermuedung_Data(nullptr), nullptr);
}

TEST_F(CheckRecordTest, SpareRecordsZeroed)
{
    CheckSpareRecord1 a;
    scribble(a);
    EXPECT_EQ(Init_Check_Spare_1(&a), &a);
    // An element far into the array shows that the clearing goes beyond its first entries.
    EXPECT_EQ(a.more[25], 0.0);
    CheckSpareRecord2 b;
    scribble(b);
    EXPECT_EQ(Init_Check_Spare_2(&b), &b);
    EXPECT_EQ(b.rest[17], 0.0);
    EXPECT_EQ(b.flags[4], 0);
    CheckSpareRecord3 c;
    scribble(c);
    // This record keeps its block; more and last are cleared all the same.
    c.block[3] = 7.5;
    EXPECT_EQ(Init_Check_Spare_3(&c), &c);
    EXPECT_EQ(c.block[3], 7.5);
    EXPECT_EQ(c.more[34], 0.0);
    EXPECT_EQ(c.last, 0);
    CheckSpareRecord4 d;
    scribble(d);
    EXPECT_EQ(Init_Check_Spare_4(&d), &d);
    EXPECT_EQ(d.last[1], 0);
    CheckSpareRecord5 e;
    scribble(e);
    EXPECT_EQ(Init_Check_Spare_5(&e), &e);
    EXPECT_EQ(e.more[4], 0.0);
    EXPECT_EQ(Init_Check_Spare_3(nullptr), nullptr);
}

class CheckRowTest : public CheckRecordTest {
protected:
    DesignPointRecord point{};
    DesignForceRow rows[16]{};
    CheckLoadVector own{};

    void SetUp() override
    {
        CheckRecordTest::SetUp();
        // Mode 5 is the plate; tests that need another kind of element change it themselves.
        point.calcMode = 5;
        // Four different distances, so a mix-up of direction or layer is noticed. In both
        // directions the bottom value is the top value plus 1, which the plate test uses.
        point.axisTop1 = 4.0;
        point.axisBottom1 = 5.0;
        point.axisTop2 = 6.0;
        point.axisBottom2 = 7.0;
        for (int i = 0; i < 16; ++i) {
            // The forces encode the row index, so a value read from the wrong row or column is
            // detected: row 3 carries N = 30, M = 3.5 and V = -6.
            rows[i].w[1] = 10.0 * i;        // N
            rows[i].w[2] = i + 0.5;         // M
            rows[i].w[4] = 30.0;
            rows[i].w[5] = 90.0;
            rows[i].w[7] = -2.0 * i;        // V
        }
        own.out = rows;
        own.outCount = 16;
    }
};

// Takes rows from two combinations. Row 6 gives combination 6 / 4 = 1 and remainder 2, hence
// direction 2 with slots 2 and 3. The first-of-direction flag holds for rows 0 and 2 only; row 4
// opens a new combination but is not the first of its direction in the list.
TEST_F(CheckRowTest, PlateRowsSplitByDirection)
{
    // Plate: 4 rows per combination, 4 layers: rows 0 and 1 direction 1,
    // rows 2 and 3 direction 2.
    struct Case {
        int row, combination, direction, slotBottom;
        bool first;
        double axisTop;
    } cases[] = {
        {0, 0, 0, 0, true, 4.0},  {1, 0, 0, 0, false, 4.0}, {2, 0, 1, 2, true, 6.0},
        {3, 0, 1, 2, false, 6.0}, {4, 1, 0, 0, false, 4.0}, {6, 1, 1, 2, false, 6.0},
    };
    for (const Case& c : cases) {
        CheckRow r;
        // An assertion, since the row contents mean nothing if the call fails.
        ASSERT_EQ(Get_Check_Row(&point, &own, c.row, 4, 4, &r), 1);
        EXPECT_EQ(r.combination, c.combination) << c.row;
        EXPECT_EQ(r.direction, c.direction) << c.row;
        EXPECT_EQ(r.slotBottom, c.slotBottom) << c.row;
        EXPECT_EQ(r.slotTop, c.slotBottom + 1) << c.row;
        EXPECT_EQ(r.firstOfDirection, c.first) << c.row;
        EXPECT_EQ(r.axisTop, c.axisTop) << c.row;
        EXPECT_EQ(r.axisBottom, c.axisTop + 1.0) << c.row;
        EXPECT_EQ(r.N, 10.0 * c.row);
        EXPECT_EQ(r.M, c.row + 0.5);
        EXPECT_EQ(r.V, -2.0 * c.row);
        EXPECT_EQ(r.angle1, 30.0);
        EXPECT_EQ(r.angle2, 90.0);
    }
}

TEST_F(CheckRowTest, ShellMembraneAndOtherModes)
{
    CheckRow r;
    // Shell: 8 rows per combination, rows 4 to 7 direction 2.
    point.calcMode = 7;
    ASSERT_EQ(Get_Check_Row(&point, &own, 3, 8, 4, &r), 1);
    EXPECT_EQ(r.direction, 0);
    // 12 = 8 + 4: combination 1, and position 4 is the first one of direction 2.
    ASSERT_EQ(Get_Check_Row(&point, &own, 12, 8, 4, &r), 1);
    EXPECT_EQ(r.direction, 1);
    EXPECT_EQ(r.combination, 1);
    // Membrane: 2 rows per combination.
    point.calcMode = 6;
    // 5 = 2 * 2 + 1: combination 2, second row and therefore direction 2.
    ASSERT_EQ(Get_Check_Row(&point, &own, 5, 2, 4, &r), 1);
    EXPECT_EQ(r.direction, 1);
    EXPECT_EQ(r.combination, 2);
    // Two layers: one direction only.
    ASSERT_EQ(Get_Check_Row(&point, &own, 5, 2, 2, &r), 1);
    EXPECT_EQ(r.direction, 0);
    EXPECT_EQ(r.slotTop, 1);
    // A section that is no plane element has one direction.
    point.calcMode = 0;
    // Row 3 of 4 would belong to direction 2 in a plate.
    ASSERT_EQ(Get_Check_Row(&point, &own, 3, 4, 4, &r), 1);
    EXPECT_EQ(r.direction, 0);
    EXPECT_EQ(r.axisTop, 4.0);
    // Outside the vector or without rows: 0 with a cleared row.
    EXPECT_EQ(Get_Check_Row(&point, &own, 16, 4, 4, &r), 0);
    EXPECT_EQ(r.N, 0.0);
    EXPECT_EQ(Get_Check_Row(&point, &own, -1, 4, 4, &r), 0);
    // Zero rows per combination has to be refused, as the combination number could not be formed
    // by division.
    EXPECT_EQ(Get_Check_Row(&point, &own, 0, 0, 4, &r), 0);
    // One layer is too few for a bottom and a top slot.
    EXPECT_EQ(Get_Check_Row(&point, &own, 0, 4, 1, &r), 0);
    EXPECT_EQ(Get_Check_Row(nullptr, &own, 0, 4, 4, &r), 0);
}

// Mode 2 selects the passed list and mode 1 the design loads of the point; other modes give null.
// Mode 3 is among them, which is why the driver asks for 2 in its place.
TEST_F(CheckRowTest, ListSelectionAndResult)
{
    DesignForceRow design[2]{};
    point.designLoads.out = design;
    point.designLoads.outCount = 2;
    EXPECT_EQ(Select_Check_Rows(&point, &own, 2), &own);
    EXPECT_EQ(Select_Check_Rows(&point, &own, 1), &point.designLoads);
    EXPECT_EQ(Select_Check_Rows(&point, &own, 0), nullptr);
    EXPECT_EQ(Select_Check_Rows(&point, &own, 3), nullptr);
    // A list without rows counts as missing even though its pointer is still set.
    own.outCount = 0;
    EXPECT_EQ(Select_Check_Rows(&point, &own, 2), nullptr);
    EXPECT_EQ(Select_Check_Rows(nullptr, &own, 1), nullptr);

    // Only slot 0 decides: -0.05 is within the tolerance of 0.1, and the -3.0 in slot 1 is
    // ignored.
    double slots[4] = {-0.05, -3.0, 0.0, 0.0};
    EXPECT_EQ(Check_Slots_Result(slots), 0);
    slots[0] = -0.2;
    EXPECT_EQ(Check_Slots_Result(slots), 1);
    EXPECT_EQ(Check_Slots_Result(nullptr), 0);
}

}  // namespace
