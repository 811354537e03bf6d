// Lines of load-case factors: the value texts of a table description read
// from the design run's rows (strided) or from the point's summary row, each
// followed by the combination of its provenance cell.
#include "designrun/faktortabelle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "design/loadcase.h"
#include "design/provenance.h"
#include "designrun/tests/streamtext.h"
#include "platform/plat_test.h"

namespace {

class FaktorTabelle : public ::testing::Test {
protected:
    Lastfall lf1{}, lf2{};
    ExtrInfoGrid* grid = nullptr;
    FILE* f = nullptr;
    // Value k of the design run's row at k * 35 (34 values + 1).
    double row[35 * 5] = {};

    void SetUp() override
    {
        plat_test_reset();
        lf1.header.id = 1;
        lf2.header.id = 2;
        grid = New_Extrinfo(2, 34, 16);
        ASSERT_NE(grid, nullptr);
        f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        row[0] = 1.25;
        row[1 * 35] = 0.5;
        row[2 * 35] = 5.18;
        row[3 * 35] = 1.01;
    }
    void TearDown() override
    {
        std::fclose(f);
        Free_Extrinfo(grid);
        plat_test_reset();
    }
    // 1.35 Lf1 + Lf2 into the cell.
    void kombination(ExtrInfoCell* cell)
    {
        const ExtrInfoEntry a = {EXTRINFO_LASTFALL, 1.35f, 1.0f, &lf1, -1};
        const ExtrInfoEntry b = {EXTRINFO_LASTFALL, 1.0f, 1.0f, &lf2, -1};
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(Append_Extrinfo_Entry(&a, cell), 1);
        ASSERT_EQ(Append_Extrinfo_Entry(&b, cell), 1);
    }
    FaktorTable table(int32_t block, const char* prefix, const double* values)
    {
        FaktorTable t{};
        t.words[0] = 7;
        t.words[1] = 8;
        t.words[2] = -1;
        t.words[3] = 81;
        t.prefix = prefix;
        t.prefixLength = int32_t(std::string(prefix).size());
        t.columns[t.count++] = FaktorColumn{block, 2, "a = %.2f"};
        t.columns[t.count++] = FaktorColumn{block, 0, "ab = %.2f"};
        t.table = grid;
        t.stride = 35;
        t.values = values;
        return t;
    }
};

TEST_F(FaktorTabelle, DesignRunRowsWithTheirCombination)
{
    // Value 2 (5.18) has its combination in the maximum cell of value 2 of
    // the point; value 0 has none. W = 9 ("ab = 1.25"); the value texts
    // are left-justified in W, then the cell text after three blanks.
    kombination(Get_Extrinfo_Cell(grid, 1, 2, 1));
    const FaktorTable t = table(5, "   ", row);
    ASSERT_EQ(1, Write_Faktorisierung_Tabelle(f, 1, &t));
    EXPECT_EQ("   a = 5.18    1.35*Lf1+Lf2\n"
              "   ab = 1.25\n",
              all_of(f));
}

TEST_F(FaktorTabelle, SummaryRowTakesTheExtraColumns)
{
    // The point's summary row: value k at k, its combination in extra
    // column k.
    const double summary[16] = {1.25, 0.5, 5.18, 1.01};
    kombination(Get_Extrinfo_Zusatzzelle2(grid, 1, 0));
    const FaktorTable t = table(1, "  ", summary);
    ASSERT_EQ(1, Write_Faktorisierung_Tabelle(f, 1, &t));
    EXPECT_EQ("  a = 5.18 \n"
              "  ab = 1.25   1.35*Lf1+Lf2\n",
              all_of(f));
}

TEST_F(FaktorTabelle, RefusesWhatItCannotRead)
{
    FaktorTable t = table(5, "   ", row);
    EXPECT_EQ(0, Write_Faktorisierung_Tabelle(nullptr, 1, &t));
    EXPECT_EQ(0, Write_Faktorisierung_Tabelle(f, 1, nullptr));
    t.columns[1].block = 3;
    EXPECT_EQ(0, Write_Faktorisierung_Tabelle(f, 1, &t));
    t = table(5, "   ", nullptr);
    EXPECT_EQ(0, Write_Faktorisierung_Tabelle(f, 1, &t));
    // Without a grid the values alone.
    t = table(5, "   ", row);
    t.table = nullptr;
    ASSERT_EQ(1, Write_Faktorisierung_Tabelle(f, 1, &t));
    EXPECT_EQ("   a = 5.18 \n   ab = 1.25\n", all_of(f));
}

} // namespace
