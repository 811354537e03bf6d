// Tests of the work-array block dump: header and empty block, integer blocks
// in rows of ten, real blocks in six or twelve columns per line, and a block
// that reaches outside the work array.
#include "analysis/druri.h"
#include "analysis/fortio.h"
#include "analysis/j0050.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DruriTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<double> mem = std::vector<double>(64, 0.0);
    void SetUp() override
    {
        dir = frametest::make_temp_dir("druritest");
        ASSERT_FALSE(dir.empty());
        ASSERT_EQ(fio::open(6, (dir / "list.dru").string(), "REPLACE"), 0);
        Work_Array().base = mem.data();
        Work_Array().mem.capacity = 64;
    }
    void TearDown() override
    {
        fio::close(6);
        Work_Array().base = nullptr;
        Work_Array().mem.capacity = 0;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string listing()
    {
        fio::close(6);
        return frametest::read_file(dir / "list.dru");
    }
    static void dump(const char *label, int32_t start, int32_t rows, int32_t cols, int32_t kind = 1)
    {
        DRURI(label, start, rows, cols, kind, 4);
    }
};

std::string header(const char *label, int start, int rows, int cols)
{
    char b[80];
    std::snprintf(b, sizeof b, "\n %s Index%8d Zeilen%8d Spalten%8d\n", label, start, rows, cols);
    return b;
}

TEST_F(DruriTest, EmptyBlock)
{
    dump("FEST", 5, 0, 3);
    dump("MAXA", 5, 4, 0);
    EXPECT_EQ(listing(), header("FEST", 5, 0, 3) + " BLOCK *****  LEER  ********\n" + header("MAXA", 5, 4, 0)
                             + " BLOCK *****  LEER  ********\n");
}

TEST_F(DruriTest, RealBlocks)
{
    for (int k = 1; k <= 15; ++k) mem[size_t(k)] = k;   // indices 2..16 hold 1..15
    dump("STUV", 2, 3, 5);   // three lines of five values
    dump("L-L-", 2, 3, 1);   // three values on one line
    // G12.5: 1.0 as F8.4 and 10.0 as F8.3, each followed by four blanks.
    const std::string expected = header("STUV", 2, 3, 5)
        + "   1.0000      4.0000      7.0000      10.000      13.000    \n"
          "   2.0000      5.0000      8.0000      11.000      14.000    \n"
          "   3.0000      6.0000      9.0000      12.000      15.000    \n"
        + header("L-L-", 2, 3, 1) + "   1.0000      2.0000      3.0000    \n";
    EXPECT_EQ(listing(), expected);
}

TEST_F(DruriTest, MoreThanSixColumnsUseTwelvePerLine)
{
    for (int k = 0; k < 13; ++k) mem[size_t(k)] = 1.5;
    mem[6] = 250.0;   // column 7: outside the fixed range of G10.2
    dump("KONT", 1, 1, 13);
    std::string row;
    for (int k = 0; k < 12; ++k) row += k == 6 ? "  0.25E+03" : "   1.5    ";
    EXPECT_EQ(listing(), header("KONT", 1, 1, 13) + " " + row + "\n" + "    1.5    \n");
}

TEST_F(DruriTest, IntegerBlocks)
{
    int32_t *iv = reinterpret_cast<int32_t *>(mem.data());
    for (int k = 0; k < 12; ++k) iv[k + 2] = (k + 1) * (k % 2 ? -1 : 1);   // integer indices 3..14
    dump("MHT ", 3, 12, 1, 0);   // one column: ten per line
    dump("INKN", 3, 2, 3, 0);    // one line per row
    std::string ten;
    char b[16];
    for (int k = 1; k <= 10; ++k) {
        std::snprintf(b, sizeof b, "%10d", k * (k % 2 ? 1 : -1));
        ten += b;
    }
    EXPECT_EQ(listing(), header("MHT ", 3, 12, 1) + ten + "\n" + "        11       -12\n"
                             + header("INKN", 3, 2, 3) + "         1         3         5\n"
                             + "        -2        -4        -6\n");
}

TEST_F(DruriTest, BlockOutsideTheWorkArrayPrintsOnlyItsHeader)
{
    dump("ERGE", 60, 3, 2);   // up to index 65 of 64
    dump("ERGE", 0, 1, 1);
    dump("IELE", 121, 9, 1, 0);   // integer view: 128 words
    EXPECT_EQ(listing(), header("ERGE", 60, 3, 2) + header("ERGE", 0, 1, 1) + header("IELE", 121, 9, 1));
}

} // namespace
