// Tests of the text and file utilities: the keyword-line search (number after
// the key, key alone, key only at a line start), line reading, trimming and
// padding, the umlaut conversions and entities, and the pick test.
#include "base/textutil.h"
#include "scratch_stream.h"

#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using basetest::Scratch;

class TextUtil : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        Reset_Text_Utilities();
    }
};

}  // namespace

TEST_F(TextUtil, FindKeyStoresTheNumberAfterTheKey)
{
    Scratch s;
    s.put("#EC0 3\n#EC2 7\n#EC3\n");
    int v = -5;
    EXPECT_EQ(Find_Key_in_File("#EC2", s.f, &v), 1);
    EXPECT_EQ(v, 7);
    v = -5;
    EXPECT_EQ(Find_Key_in_File("#EC3", s.f, &v), 1);  // key alone: value kept
    EXPECT_EQ(v, -5);
    EXPECT_EQ(Find_Key_in_File("#EC9", s.f, &v), 0);
    EXPECT_EQ(Find_Key_in_File("#EC0", s.f, nullptr), 1);  // rewinds first
    EXPECT_EQ(Find_Key_in_File("#EC0", nullptr, &v), 0);
}

TEST_F(TextUtil, SeekKeyLeavesTheStreamBehindTheKey)
{
    Scratch s;
    std::string longLine(600, 'x');
    s.put(longLine + "\n#NAME «A»\n#NADS -1 1\n 0 11\n");
    char word[20];
    EXPECT_EQ(Seek_Key_in_File("#NADS", s.f), 1);
    EXPECT_EQ(std::fscanf(s.f, "%19s", word), 1);
    EXPECT_STREQ(word, "-1");
    EXPECT_EQ(Seek_Key_in_File("#NAME", s.f), 1);
    EXPECT_EQ(std::fgetc(s.f), ' ');
    EXPECT_EQ(Seek_Key_in_File("#GROUP", s.f), 0);
    EXPECT_EQ(Seek_Key_in_File(nullptr, s.f), 0);
}

TEST_F(TextUtil, FindKeyLooksOnlyAtLineStarts)
{
    // The key stands at position 510 of a long line: a reader that took each
    // 510-character piece for a line would find it there.
    Scratch s;
    s.put(std::string(510, 'x') + "#EC2 9\n#EC2 4\n");
    int v = 0;
    EXPECT_EQ(Find_Key_in_File("#EC2", s.f, &v), 1);
    EXPECT_EQ(v, 4);
}

// The stream stands at the start of the line behind the key line, however
// long the key line is: its rest is no line of what follows.
TEST_F(TextUtil, FindKeyLeavesTheStreamBehindTheWholeKeyLine)
{
    for (const size_t length : {size_t(6), size_t(510), size_t(511), size_t(512), size_t(5000)}) {
        SCOPED_TRACE(length);
        Scratch s;
        s.put("AUFT\n" + std::string("#EC2 5").append(length - 6, ' ') + "\n 0\n 1\n");
        int v = 0;
        ASSERT_EQ(Find_Key_in_File("#EC2", s.f, &v), 1);
        EXPECT_EQ(v, 5);
        char line[16];
        ASSERT_NE(Read_Text_Line(line, sizeof line, s.f), nullptr);
        EXPECT_STREQ(line, " 0");
    }
}

TEST_F(TextUtil, FindKeyKeepsTheValueForANumberOutOfRange)
{
    Scratch s;
    s.put("#N 99999999999\n");
    int v = 1;
    EXPECT_EQ(Find_Key_in_File("#N", s.f, &v), 1);
    EXPECT_EQ(v, 1);
}

TEST_F(TextUtil, ReadTextLineDropsTheLineFeed)
{
    Scratch s;
    s.put("eins\nzwei");
    char buf[20];
    ASSERT_NE(Read_Text_Line(buf, sizeof buf, s.f), nullptr);
    EXPECT_STREQ(buf, "eins");
    ASSERT_NE(Read_Text_Line(buf, sizeof buf, s.f), nullptr);
    EXPECT_STREQ(buf, "zwei");
    EXPECT_EQ(Read_Text_Line(buf, sizeof buf, s.f), nullptr);
    EXPECT_EQ(Read_Text_Line(buf, 0, s.f), nullptr);
    EXPECT_EQ(Read_Text_Line(nullptr, 5, s.f), nullptr);
}

TEST_F(TextUtil, TrimAndPad)
{
    EXPECT_STREQ(Trim_Blanks("   "), "");
    EXPECT_STREQ(Trim_Blanks("  ab c  "), "ab c");
    EXPECT_STREQ(Trim_Blanks(nullptr), "");
    EXPECT_EQ(Trimmed_Length("ab  "), 2);
    EXPECT_EQ(Trimmed_Length("   "), 0);
    EXPECT_STREQ(Pad_String("ab", 5), "ab   ");
    EXPECT_STREQ(Pad_String("abcdef", 3), "abc");
    EXPECT_EQ(std::string(Pad_String("x", 600)).size(), 511u);
    char t[] = "a b c";
    EXPECT_EQ(Blanks_To_Question_Marks(t), 5);
    EXPECT_STREQ(t, "a?b?c");
    EXPECT_EQ(Question_Marks_To_Blanks(t), 5);
    EXPECT_STREQ(t, "a b c");
}

TEST_F(TextUtil, UmlautConversions)
{
    // Window code page: Ä Ö Ü ä ö ü ß = 196 214 220 228 246 252 223.
    const char ansi[] = "\xC4\xD6\xDC\xE4\xF6\xFC\xDFx";
    const char dos[] = "\x8E\x99\x9A\x84\x94\x81\xE1x";
    EXPECT_STREQ(Ansi_To_Dos_Umlauts(ansi), dos);
    EXPECT_STREQ(Dos_To_Ansi_Umlauts(dos), ansi);
    EXPECT_STREQ(Umlauts_To_Html("Maß"), "Ma&szlig;");  // literal is CP850
    EXPECT_STREQ(Umlauts_To_Html(dos), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;&szlig;x");
    // A long text stops after the output passed 503 characters.
    std::string longText(600, '\xE1');
    std::string html = Umlauts_To_Html(longText.c_str());
    EXPECT_EQ(html.size(), 504u);  // 72 entities of 7 characters
    EXPECT_EQ(Sign_Of_Value(0.0), 1);
    EXPECT_EQ(Sign_Of_Value(-1e-300), -1);
}

TEST_F(TextUtil, PointNearSegment)
{
    Set_Pick_Tolerance(3);
    EXPECT_EQ(Get_Pick_Tolerance(), 3);
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, 5, 2), 1);
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, 14, 0), 0);  // beyond the widened box
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 0, 5, 4), 0);
    EXPECT_EQ(Point_Near_Segment(0, 0, 10, 10, 6, 4), 1);  // distance 1.41
    EXPECT_EQ(Point_Near_Segment(3, 3, 3, 3, 3, 3), 0);    // no length
}

TEST_F(TextUtil, Timeout)
{
    plat_virtual_clock(true, 10000);
    Start_Timeout(2);
    EXPECT_EQ(Timeout_Passed(), 0);
    plat_clock_advance(2000);
    EXPECT_EQ(Timeout_Passed(), 1);
}
