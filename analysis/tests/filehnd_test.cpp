// Tests of the file-handle table (names in text fields, modes, the 20 slots,
// seek, sharing) and of the number text routines RTOTXT and ITOTXT.
#include "analysis/filehnd.h"
#include "analysis/numtext.h"
#include "frame_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileHandleTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        dir = frametest::make_temp_dir("fhtest").string();
        ASSERT_FALSE(dir.empty());
        FileHandle_Reset();
    }
    void TearDown() override
    {
        FileHandle_Reset();
        std::string cmd = "rm -rf '" + dir + "'";
        (void)!system(cmd.c_str());
    }
    std::string path(const std::string &name) const { return dir + "/" + name; }
    static void put(const std::string &p, const std::string &bytes) { frametest::write_file(p, bytes); }
    static std::string get(const std::string &p) { return frametest::read_file(p); }
};

TEST_F(FileHandleTest, NamesInTextFields)
{
    // A field holding the name between blanks names the file without them.
    put(path("A.DAT"), "xyz");
    const std::string field = "  " + path("A.DAT") + "      ";
    const int16_t mode = 0;
    const int16_t slot = FHOPEN(field.c_str(), mode, int(field.size()));
    ASSERT_EQ(slot, 0);
    char buf[8] = {};
    EXPECT_EQ(FHREAD(slot, buf, int16_t(8)), 3);
    EXPECT_EQ(std::string(buf, 3), "xyz");
    EXPECT_EQ(FHCLOS(slot), 0);
    // The name ends at the first blank: "A.DAT tail" is A.DAT.
    const std::string two = path("A.DAT") + " tail";
    EXPECT_EQ(FHEXST(two.c_str(), int(two.size())), 1);
    // Only the field length counts, not what follows it.
    EXPECT_EQ(FHEXST(field.c_str(), 4), 0);
    const std::string blank = "        ";
    EXPECT_EQ(FHEXST(blank.c_str(), int(blank.size())), 0);
    EXPECT_EQ(FHOPEN(blank.c_str(), mode, int(blank.size())), -1);
}

TEST_F(FileHandleTest, NameLengthLimit)
{
    // 259 characters are used, 260 are refused.
    std::string p259 = dir + "/";
    p259 += std::string(259 - p259.size(), 'n');
    ASSERT_EQ(p259.size(), 259u);
    const std::string p260 = p259 + "m";
    EXPECT_EQ(Open_File_Handle(p259.c_str(), 1), 0);
    EXPECT_EQ(File_Access(p259.c_str()), 1);
    EXPECT_EQ(Open_File_Handle(p260.c_str(), 1), -1);
    EXPECT_EQ(Create_File_Handle(p260.c_str()), -1);
    EXPECT_EQ(File_Access(p260.c_str()), 0);
}

TEST_F(FileHandleTest, Modes)
{
    const std::string f = path("M.BIN");
    EXPECT_EQ(Open_File_Handle(f.c_str(), 0), -1);   // read: must exist
    EXPECT_EQ(File_Access(f.c_str()), 0);
    put(f, "old contents");
    int s = Open_File_Handle(f.c_str(), 1);          // write: emptied
    ASSERT_GE(s, 0);
    EXPECT_EQ(get(f), "");
    EXPECT_EQ(Write_File_Handle(s, "abc", 3), 3);
    EXPECT_EQ(Close_File_Handle(s), 0);
    EXPECT_EQ(get(f), "abc");
    s = Open_File_Handle(f.c_str(), 2);              // update keeps the content
    ASSERT_GE(s, 0);
    EXPECT_EQ(Seek_File_Handle(s, 0, 2), 3);
    EXPECT_EQ(Write_File_Handle(s, "de", 2), 2);
    EXPECT_EQ(Seek_File_Handle(s, 1, 0), 1);
    char b[8] = {};
    EXPECT_EQ(Read_File_Handle(s, b, 8), 4);
    EXPECT_EQ(std::string(b, 4), "bcde");
    EXPECT_EQ(Read_File_Handle(s, b, 8), 0);          // at the end
    EXPECT_EQ(Close_File_Handle(s), 0);
    const std::string g = path("NEW.BIN");
    s = Open_File_Handle(g.c_str(), 2);              // update creates a missing file
    ASSERT_GE(s, 0);
    EXPECT_EQ(File_Access(g.c_str()), 1);
    EXPECT_EQ(Open_File_Handle(g.c_str(), 3), -1);
    EXPECT_EQ(Open_File_Handle(g.c_str(), -1), -1);
    // Create replaces an existing file.
    put(f, "zzz");
    const int16_t ignored = 99;
    const int16_t c = FHCREA(f.c_str(), ignored, int(f.size()));
    ASSERT_GE(c, 0);
    EXPECT_EQ(get(f), "");
    EXPECT_EQ(FHCLOS(c), 0);
    EXPECT_EQ(FHDEL(f.c_str(), int(f.size())), 0);
    EXPECT_EQ(FHDEL(f.c_str(), int(f.size())), -1);
    EXPECT_EQ(File_Access(dir.c_str()), 1);           // directories exist too
    EXPECT_EQ(Open_File_Handle(dir.c_str(), 0), -1);  // but are not opened
}

TEST_F(FileHandleTest, SlotsAndInvalidSlots)
{
    EXPECT_EQ(Close_File_Handle(0), -1);   // table not initialised
    EXPECT_EQ(Read_File_Handle(0, nullptr, 0), -1);
    int slots[FH_SLOTS];
    for (int i = 0; i < FH_SLOTS; ++i) {
        const std::string number = std::to_string(i);
        slots[i] = Open_File_Handle(path("F" + number).c_str(), 2);
        EXPECT_EQ(slots[i], i);
    }
    EXPECT_EQ(Open_File_Handle(path("F20").c_str(), 2), -1);   // the 21st
    EXPECT_EQ(File_Access(path("F20").c_str()), 0);            // and creates nothing
    EXPECT_EQ(Close_File_Handle(7), 0);
    EXPECT_EQ(Close_File_Handle(7), -1);
    EXPECT_EQ(Open_File_Handle(path("F21").c_str(), 2), 7);   // lowest free slot
    EXPECT_EQ(Write_File_Handle(20, "x", 1), -1);
    EXPECT_EQ(Write_File_Handle(-1, "x", 1), -1);
    EXPECT_EQ(Write_File_Handle(3, "x", -1), -1);
    EXPECT_EQ(Flush_File_Handle(3), 0);
    EXPECT_EQ(Flush_File_Handle(25), -1);
    EXPECT_EQ(FileHandle_Open_Count(), 20);
}

TEST_F(FileHandleTest, Seek)
{
    const std::string f = path("S.BIN");
    put(f, "0123456789");
    const int s = Open_File_Handle(f.c_str(), 0);
    ASSERT_GE(s, 0);
    EXPECT_EQ(Seek_File_Handle(s, 0, 2), 10);     // origin 2, distance 0: the size
    EXPECT_EQ(Seek_File_Handle(s, 4, 0), 4);
    EXPECT_EQ(Seek_File_Handle(s, 3, 1), 7);
    EXPECT_EQ(Seek_File_Handle(s, -2, 2), 8);
    EXPECT_EQ(Seek_File_Handle(s, 0, 3), -1);     // origin outside 0..2
    EXPECT_EQ(Seek_File_Handle(s, -20, 0), -1);   // before the start
    const int16_t slot = int16_t(s), origin = 0;
    const int32_t dist = 5;
    EXPECT_EQ(FHSEEK(slot, dist, origin), 5);
    char field[4];
    EXPECT_EQ(FHRDC(slot, field, 4), 4);
    EXPECT_EQ(std::string(field, 4), "5678");
    EXPECT_EQ(Write_File_Handle(s, "x", 1), -1);  // opened for reading
}

TEST_F(FileHandleTest, WriteAndUpdateAreExclusiveReadIsShared)
{
    const std::string f = path("X.BIN");
    const int a = Open_File_Handle(f.c_str(), 2);
    ASSERT_GE(a, 0);
    EXPECT_EQ(Open_File_Handle(f.c_str(), 2), -1);
    EXPECT_EQ(Open_File_Handle(f.c_str(), 0), -1);
    EXPECT_EQ(FileHandle_Open_Count(), 1);        // the refused opens keep no slot
    EXPECT_EQ(Close_File_Handle(a), 0);
    const int r1 = Open_File_Handle(f.c_str(), 0);
    const int r2 = Open_File_Handle(f.c_str(), 0);
    EXPECT_GE(r1, 0);
    EXPECT_GE(r2, 0);
    EXPECT_EQ(Open_File_Handle(f.c_str(), 2), -1);
}

TEST_F(FileHandleTest, CoreWrappersMoveBytes)
{
    const std::string f = path("W.BIN");
    const int16_t upd = 2;
    const int16_t s = FHOPEN(f.c_str(), upd, int(f.size()));
    ASSERT_EQ(s, 0);
    const int16_t n16 = 3;
    const int32_t n32 = 4;
    EXPECT_EQ(FHWRIT(s, "abc", n16), 3);
    EXPECT_EQ(FHWRL(s, "defg", n32), 4);
    EXPECT_EQ(FHWRC(s, "hi", 2), 2);
    EXPECT_EQ(FHFLSH(s), 0);
    const int32_t zero = 0;
    const int16_t start = 0;
    EXPECT_EQ(FHSEEK(s, zero, start), 0);
    char b[16] = {};
    EXPECT_EQ(FHREAD(s, b, n16), 3);
    EXPECT_EQ(FHRDL(s, b + 3, n32), 4);
    const int16_t many = 100;
    EXPECT_EQ(FHREAD(s, b + 7, many), 2);   // only what is left
    EXPECT_EQ(std::string(b, 9), "abcdefghi");
    const int16_t neg = -1;
    EXPECT_EQ(FHREAD(s, b, neg), -1);
    EXPECT_EQ(FHCLOS(s), 0);
    EXPECT_EQ(FHCLOS(s), -1);
    EXPECT_EQ(FHFLSH(s), -1);
}

// Leading white space does not count against the 259 characters of a name:
// the name behind it is used whole, never cut to a different file.
TEST_F(FileHandleTest, LeadingBlanksBeforeALongName)
{
    std::string name = dir + "/";
    name += std::string(258 - name.size(), 'q');
    ASSERT_EQ(name.size(), 258u);
    const std::string text = "     " + name;
    const int s = Open_File_Handle(text.c_str(), 1);
    ASSERT_GE(s, 0);
    EXPECT_EQ(Close_File_Handle(s), 0);
    EXPECT_EQ(File_Access(name.c_str()), 1);
    EXPECT_EQ(File_Access(text.c_str()), 1);
    EXPECT_EQ(File_Access(name.substr(0, 256).c_str()), 0);   // no file under a cut name
    EXPECT_EQ(Delete_File(text.c_str()), 0);
    EXPECT_EQ(File_Access(name.c_str()), 0);
}

// Writing replaces a file only when no handle holds it: a held file (read or
// update) is neither deleted nor emptied, and write mode answers -1.
TEST_F(FileHandleTest, WriteModeLeavesAHeldFileAlone)
{
    const std::string f = path("H.BIN");
    for (int held_mode : {0, 2}) {
        put(f, "kept");
        const int h = Open_File_Handle(f.c_str(), held_mode);
        ASSERT_GE(h, 0);
        EXPECT_EQ(Open_File_Handle(f.c_str(), 1), -1) << held_mode;
        EXPECT_EQ(Create_File_Handle(f.c_str()), -1) << held_mode;
        EXPECT_EQ(get(f), "kept") << held_mode;
        EXPECT_EQ(FileHandle_Open_Count(), 1);
        char b[4] = {};
        EXPECT_EQ(Seek_File_Handle(h, 0, 0), 0);
        EXPECT_EQ(Read_File_Handle(h, b, 4), 4);   // the holder still reads its file
        EXPECT_EQ(std::string(b, 4), "kept");
        EXPECT_EQ(Close_File_Handle(h), 0);
    }
    const int w = Create_File_Handle(f.c_str());   // released: replaced as before
    ASSERT_GE(w, 0);
    EXPECT_EQ(get(f), "");
    EXPECT_EQ(Close_File_Handle(w), 0);
}

TEST(NumberText, Rtotxt)
{
    struct Case {
        float value;
        int32_t decimals;
        int fieldlen;
        const char *field;
        int32_t result;
    } cases[] = {
        {3.14159f, 2, 10, "3.14      ", 4},
        {-0.05f, 3, 8, "-0.050  ", 6},
        {42.0f, 0, 5, "42   ", 2},         // no point without decimals
        {3.14159f, 2, 2, "3.", 2},           // cut to the field
        {0.3f, 0, 3, "0  ", 1},
        {0.6f, 0, 3, "1  ", 1},
        {2.5f, -3, 3, "2  ", 1},             // negative decimals count as 0 (2.5 rounds to even)
        {-7.25f, 1, 6, "-7.2  ", 4},         // 7.25 is exact: rounded to even
        {1234.5f, 2, 7, "1234.50", 7},
    };
    for (const Case &c : cases) {
        char field[16];
        EXPECT_EQ(RTOTXT(field, c.value, c.decimals, c.fieldlen), c.result) << c.value;
        EXPECT_EQ(std::string(field, size_t(c.fieldlen)), c.field) << c.value;
    }
}

TEST(NumberText, RtotxtWorkingTextHoldsAtMost50Characters)
{
    char field[80];
    const float v = 1.0f;
    const int32_t dec = 70;
    EXPECT_EQ(RTOTXT(field, v, dec, 80), 50);
    EXPECT_EQ(std::string(field, 52), "1." + std::string(48, '0') + "  ");
    const float big = 1e30f;
    const int32_t dec2 = 19;   // 31 digits, "." and 18 decimals make 50
    EXPECT_EQ(RTOTXT(field, big, dec2, 80), 50);
    EXPECT_EQ(field[31], '.');
    EXPECT_EQ(field[50], ' ');
}

TEST(NumberText, Itotxt)
{
    char field[8];
    const int32_t m = -123;
    EXPECT_EQ(ITOTXT(field, m, 2), 2);
    EXPECT_EQ(std::string(field, 2), "-1");
    EXPECT_EQ(ITOTXT(field, m, 6), 4);
    EXPECT_EQ(std::string(field, 6), "-123  ");
    const int32_t lo = INT32_MIN;
    EXPECT_EQ(ITOTXT(field, lo, 8), 8);
    EXPECT_EQ(std::string(field, 8), "-2147483");
    const int32_t z = 0;
    EXPECT_EQ(ITOTXT(field, z, 3), 1);
    EXPECT_EQ(std::string(field, 3), "0  ");
}

} // namespace
