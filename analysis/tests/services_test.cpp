// Services of the run: keyword-block search, work-array sub-allocation,
// digits, command line and the print-header fill of the run header.
#include "analysis/fehle1.h"
#include "analysis/fortio.h"
#include "analysis/ipret.h"
#include "analysis/j0050.h"
#include "analysis/progdr.h"
#include "frame_testutil.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>
#include <string>

using frametest::read_file;
using frametest::write_file;

namespace {

// Tests pass this unit positive to search from the top of the file and negated to search on from
// the current place.
constexpr int kUnit = 15;

class BlockSearch : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        FEHLE_Reset();
        frametest::start_run_header("TEST");
        write_file("in.ein", "ECHO\n"
                             "ALLGEMEINE DATEN\n"
                             " 1 2 3\n"
                             "KOOR\n"
                             " 7\n"
                             "PROG-IDXY\n"
                             "SCHLUSS \n"
                             "SYST\n"
                             "FEST\n");
        ASSERT_EQ(fio::open(kUnit, "in.ein", "OLD"), 0);
    }
    void TearDown() override
    {
        fio::close(kUnit);
        FEHLE_Reset();
        ScratchDir::TearDown();
    }
    // Calls IPRET with named variables, since the outcome comes back through the third argument.
    // It starts at 0, so a 1 (found) or -1 (not found) must have been set by the call.
    int search(int unit, int mode, const char *key, int keylen)
    {
        int32_t u = unit, u2 = 6, res = 0, m = mode;
        IPRET(u, u2, res, m, key, keylen);
        return res;
    }
};

TEST_F(BlockSearch, FindsKeyByItsFirstCharactersAndStandsAfterIt)
{
    EXPECT_EQ(search(kUnit, 1, "ALLG", 4), 1);
    int a = 0, b = 0, c = 0;
    // Reading 1, 2 and 3 right after the search shows that the unit stands on the line behind the
    // key line.
    fio::Reader(kUnit).i(a).i(b).i(c).done();
    EXPECT_EQ(a + b + c, 6);
    EXPECT_TRUE(IPRET_Echo());
    // Search on from the current place, and a fresh search from the top.
    EXPECT_EQ(search(-kUnit, 1, "KOOR", 4), 1);
    // The search before this one left the unit behind KOOR, so finding the same key again shows
    // that a positive unit starts over from the top.
    EXPECT_EQ(search(kUnit, 0, "KOOR", 4), 1);
    EXPECT_EQ(IPRET_Line_Number(), 5);
}

TEST_F(BlockSearch, EightCharacterKeyNeedsBothWords)
{
    EXPECT_EQ(search(kUnit, 100, "PROG-IDX", 8), 1);
    // The first four characters, PROG, still match. Only the eighth differs, so the second half of
    // the key must be compared too.
    EXPECT_EQ(search(kUnit, 100, "PROG-IDZ", 8), -1);
}

TEST_F(BlockSearch, SchlussEndsTheSearch)
{
    // "SYST" and "FEST" stand behind the end marker: optional -> not found.
    EXPECT_EQ(search(kUnit, 0, "FEST", 4), -1);
    // A negative mode also makes the block optional: the call returns -1 and the process goes on.
    EXPECT_EQ(search(kUnit, -5, "SYST", 4), -1);
    // The marker itself can never be found as a key.
    EXPECT_EQ(search(kUnit, 100, "SCHLUSS ", 8), -1);
}

TEST_F(BlockSearch, MissingMandatoryBlockStopsWith9998)
{
    int32_t open = 99;
    FEHLE(open);
    // Mode 1 makes the block mandatory. The statement runs in a child process that ends with code
    // 3, and the parent then reads the files it left behind.
    EXPECT_EXIT(search(kUnit, 1, "SYST", 4), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9998 SYST\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

// ---- J0050 ---------------------------------------------------------------------

class SubAllocation : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        FEHLE_Reset();
        Core_Reset();
        frametest::start_run_header("TEST");
        // Capacity counts 8-byte reals, so the limit is 800 bytes or 200 four-byte integers.
        Work_Array().mem.capacity = 100;
    }
    void TearDown() override
    {
        FEHLE_Reset();
        Core_Reset();
        ScratchDir::TearDown();
    }
    static int32_t j(int32_t start, int32_t n, int32_t kind) { return J0050(start, n, kind); }
};

TEST_F(SubAllocation, ResultsOfEachKind)
{
    // Indexes start at 1. Kinds 4 and 3 stay in their own unit and return start + n; kind 1 turns
    // a real index into an integer index, kind 2 the reverse. Kind 2 rounds down: integers 21 to
    // 25 end at byte 100, and 116 / 8 gives real 14, which starts at byte 104.
    struct Case {
        int32_t start, n, kind, next;
    } cases[] = {
        {1, 10, 4, 11},   // reals
        {5, 10, 3, 15},   // integers
        {9, 0, 1, 18},    // real index 9 as integer index 2*9
        {10, 5, 1, 30},   // ((10+5-1)*8+8)/4: one integer word left unused
        {21, 5, 2, 14},   // ((21+5-1)*4+16)/8
        {22, 5, 2, 15},   // ((22+5-1)*4+16)/8
        {91, 9, 4, 100},  // next free index equal to the capacity: accepted
        {1, 0, 4, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(j(c.start, c.n, c.kind), c.next) << c.start << " " << c.n << " " << c.kind;
}

TEST_F(SubAllocation, OneWordBeyondCapacityStopsWith9996)
{
    int32_t open = 99;
    FEHLE(open);
    EXPECT_EXIT(j(91, 10, 4), ::testing::ExitedWithCode(3), "");
    // Byte end (91 + 10) * 8 = 808 against the byte capacity 100 * 8 = 800.
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9996         808         800\n");
    EXPECT_EQ(read_file("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

TEST_F(SubAllocation, IntegersAgainstTheRealCapacity)
{
    // 2 integers per real word: integers up to index 200 fit 100 reals.
    EXPECT_EQ(j(190, 10, 3), 200);
    int32_t open = 99;
    FEHLE(open);
    EXPECT_EXIT(j(190, 11, 3), ::testing::ExitedWithCode(3), "");
    // The check is made in bytes: (190 + 11) * 4 = 804 against 100 * 8 = 800.
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9996         804         800\n");
}

TEST_F(SubAllocation, StartBelowOneStopsWith9995)
{
    int32_t open = 99;
    FEHLE(open);
    // 0 + 1 would fit the capacity easily, so the start index alone causes this stop.
    EXPECT_EXIT(j(0, 1, 4), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read_file("TEST.ERF"), "#NO 9995           0\n");
}

// ---- Digits, command line, print header ------------------------------------------

TEST(Intdig, Cases)
{
    // A negative width fills with blanks, a positive one with zeros. A number too long keeps its
    // last digits behind a '<'. Width 7 acts as 5: seven digits would begin with 00001, not 00123.
    struct Case {
        int32_t value, width;
        const char *text;
    } cases[] = {
        {3, -4, "   3"},  {0, -4, "   0"},   {7, 2, "07"},      {12345, 4, "<345"},
        {99999, 5, "99999"}, {123, 7, "00123"}, {40, -3, " 40"}, {-5, 2, "0*"},
    };
    for (const Case &c : cases) {
        char field[8];
        // Refilled for every case, so characters left from the case before cannot pass as output.
        std::memset(field, '#', sizeof field);
        int32_t v = c.value, w = c.width;
        INTDIG(v, field, w, 8);
        EXPECT_EQ(std::string(field, std::strlen(c.text)), c.text) << c.value << " " << c.width;
    }
}

TEST(Cmdarg, ArgumentsZeroMissingAndCut)
{
    char a0[] = "noxa", a1[] = "TANKJOB";
    char *argv[] = {a0, a1};
    // Holds exactly four characters without a terminator, so TANKJOB is cut to TANK and compared
    // by length.
    char field[4];
    int32_t len = 99;
    int16_t n = 1;
    CMDARG_Set_Args(1, argv);
    EXPECT_EQ(CMDARG(n, field, len, 4), -1);
    EXPECT_EQ(len, -1);
    CMDARG_Set_Args(2, argv);
    EXPECT_EQ(CMDARG(n, field, len, 4), 4);
    EXPECT_EQ(std::string(field, 4), "TANK");
    n = 0;
    // Index 0 gives 0 although argv[0] holds a name.
    EXPECT_EQ(CMDARG(n, field, len, 4), 0);
    n = -1;
    EXPECT_EQ(CMDARG(n, field, len, 4), -1);
    // argv is local to this test, so the arguments are withdrawn before it goes out of scope.
    CMDARG_Set_Args(0, nullptr);
}

class PrintHeader : public frametest::ScratchDir {
protected:
    void TearDown() override
    {
        // The tests change VDAT for the whole process, so the environment is put back after each
        // one.
        plat_env_reset();
        ScratchDir::TearDown();
    }
};

TEST_F(PrintHeader, LinesFromVdatCutToTheField)
{
    const std::string first(80, 'A');
    // The file has two lines for three fields: the first is longer than 73 characters, the second
    // is padded, and the absent third must come out blank.
    write_file("PRNTHEAD.DEF", first + "\r\nZeile zwei\n");
    plat_setenv_kbz("VDAT", dir.c_str());
    char f[3][73], f4[73], f5[48], f6[80];
    PRTHDR(f[0], f[1], f[2], f4, f5, f6, 73, 73, 73, 73, 48, 80);
    EXPECT_EQ(std::string(f[0], 73), std::string(73, 'A'));
    EXPECT_EQ(std::string(f[1], 73), "Zeile zwei" + std::string(63, ' '));
    EXPECT_EQ(std::string(f[2], 73), std::string(73, ' '));
}

TEST_F(PrintHeader, WithoutVdatTheLinesAreBlank)
{
    plat_unsetenv_kbz("VDAT");
    char f[3][73], f4[73], f5[48], f6[80];
    // Prefilled so that blanks can only come from PRTHDR writing them.
    std::memset(f, 'x', sizeof f);
    PRTHDR(f[0], f[1], f[2], f4, f5, f6, 73, 73, 73, 73, 48, 80);
    for (auto &l : f)
        EXPECT_EQ(std::string(l, 73), std::string(73, ' '));
}

} // namespace

namespace {

// Page header: seven records, the fields at the columns the layout gives.
TEST_F(PrintHeader, PageHeaderLayout)
{
    // PROGDR gets no header argument. It takes the texts from this shared header, so they are set
    // before the call.
    RunHeader &h = Run_Header();
    Run_Header_Reset();
    Field_Set(h.lines[0], 73, "Kopfzeile", -1);
    std::memcpy(h.version, "6/2005-1", 8);
    Field_Set(h.jobtitle, 48, "Wasserbehaelter", -1);
    ASSERT_EQ(fio::open(31, "page.txt", "REPLACE"), 0);
    int32_t unit = 31, code = 1, sheet = 12, page = 3;
    EXPECT_EQ(PROGDR(unit, code, sheet, page), 9);
    // Closed before the file is read back, so that the records written are in it.
    fio::close(31);
    std::vector<std::string> lines;
    std::istringstream in(read_file("page.txt"));
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // A fatal check, because the lines below index up to lines[5].
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].substr(0, 10), "1Kopfzeile");
    // The leading 1 is the code passed in and counts towards the 73, leaving 72 columns for the
    // heading. The "1 +" in the offsets below skips that same control column.
    EXPECT_EQ(lines[0].size(), 73u);
    EXPECT_EQ(lines[3].substr(1 + 30, 8), "6/2005-1");
    EXPECT_EQ(lines[3].substr(1 + 46, 11), " (kN,m,sec)");
    EXPECT_EQ(lines[4], " Projekt: Wasserbehaelter" + std::string(34, ' '));
    EXPECT_EQ(lines[5].substr(1, 9), "Pos. Nr: ");
    EXPECT_EQ(lines[5].substr(1 + 21, 11), "Blatt   12 ");
    EXPECT_EQ(lines[5].substr(1 + 36, 15), "Seite" + std::string(9, ' ') + "3");
    // The date changes with the day of the run, so only the place of its first dot is checked.
    EXPECT_EQ(lines[2].substr(1 + 49, 3).find('.'), 2u); // dd. of the date
    // The fixture's TearDown does not reset the run header, so the test clears its own texts.
    Run_Header_Reset();
}

} // namespace
