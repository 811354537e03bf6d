// The paragraph writer of tagged documents, byte for byte: block head, text
// lines, format changes inside a block, skips, the block end, tab records,
// refused texts, and the record writers on their own.
#include "base/docwriter.h"

#include "base/tests/scratch_stream.h"
#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the paragraph writer and compares whole documents as bytes. Setters for style, indent,
// skip and tabs write nothing themselves; the next Print_Text puts them into the block head or, if
// a block is open, into a change record after "#END_OF_TEXT". End_Text_Block closes the block. The
// writer keeps this state between calls and outside the fixture, so it is reset before and after
// each test. The last tests call the record writers directly, without that state.
class DocWriter : public ::testing::Test {
protected:
    basetest::Scratch doc;
    void SetUp() override
    {
        plat_test_reset();
        Reset_Text_Writer();
    }
    void TearDown() override { Reset_Text_Writer(); }
};

TEST_F(DocWriter, OneTextMakesTheNineLineBlock)
{
    Reset_Text_Para();
    EXPECT_EQ(Print_Text(doc.f, "Hallo\n"), 0);
    EXPECT_EQ(End_Text_Block(doc.f), 0);
    // The nine lines include the empty one at the start. The text line begins with a blank that
    // the writer adds.
    EXPECT_EQ(doc.all(), "\n#SHOWPARA\n0x0\n4\n-1\n Hallo\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(DocWriter, SkipBeforeTheFirstTextGoesIntoTheHeadAndIsThenZero)
{
    Add_Text_Para_Skip(0.76);
    Print_Text(doc.f, "x\n");
    End_Text_Block(doc.f);
    // The skip sets 0x10 in the head and adds the record "2 0.76"; the 0x0 at the block end shows
    // that it is used up.
    EXPECT_EQ(doc.all(), "\n#SHOWPARA\n0x10\n4\n2 0.76\n-1\n x\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(DocWriter, TextsWithoutLineFeedContinueTheLine)
{
    Print_Text(doc.f, "a");
    Print_Text(doc.f, "%s\n", "b");
    // The empty line still gets its leading blank, and "d" has no line feed of its own, so
    // End_Text_Block supplies it.
    Print_Text(doc.f, "c\n\nd");
    End_Text_Block(doc.f);
    EXPECT_EQ(doc.all(), "\n#SHOWPARA\n0x0\n4\n-1\n ab\n c\n \n d\n#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(DocWriter, FormatChangesInsideAnOpenBlock)
{
    Print_Text(doc.f, "a\n");
    Set_Text_Para_Style(5);
    Print_Text(doc.f, "b\n");
    Add_Text_Para_Skip(0.38);
    Print_Text(doc.f, "c\n");
    Flag_Text_Block_End();
    EXPECT_EQ(End_Text_Block(doc.f), 0);
    // A style change writes 0x4 and then the full format. A skip inside an open block goes into
    // the change record instead, as 0x1004 with "2 0.38", and the format's own flags stay 0x0. The
    // flagged end appears as 0x2000.
    EXPECT_EQ(doc.all(), "\n#SHOWPARA\n0x0\n4\n-1\n a\n"
                         "#END_OF_TEXT\n0x4\n0x0\n5\n-1\n b\n"
                         "#END_OF_TEXT\n0x1004\n2 0.38\n0x0\n5\n-1\n c\n"
                         "#END_OF_TEXT\n0x2000\n-1\n");
}

TEST_F(DocWriter, AChangeInsideALineEndsTheLineFirst)
{
    Print_Text(doc.f, "a");
    Set_Text_Para_Indent(1.5);
    Print_Text(doc.f, "b\n");
    End_Text_Block(doc.f);
    // The unfinished line "a" gets its line feed before "#END_OF_TEXT"; otherwise the marker would
    // continue the text line.
    EXPECT_EQ(doc.all(), "\n#SHOWPARA\n0x0\n4\n-1\n a\n#END_OF_TEXT\n0x4\n0x20\n4\n2 1.5 2 0\n-1\n b\n"
                         "#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(DocWriter, RefusedTextsAndBlockEndsWriteNothing)
{
    // 999 characters are the longest accepted text. A refused one opens no block, which is why
    // End_Text_Block also answers -1.
    std::string big(1000, 'x');
    EXPECT_EQ(Print_Text(doc.f, "%s", big.c_str()), -1);
    EXPECT_EQ(End_Text_Block(doc.f), -1);
    EXPECT_EQ(Print_Text(nullptr, "a"), -1);
    EXPECT_EQ(doc.all(), "");
    std::string fits(999, 'y');
    EXPECT_EQ(Print_Text(doc.f, "%s", fits.c_str()), 0);
}

TEST_F(DocWriter, TabStopsAreCutAtOneHundred)
{
    double pos[150];
    // Position equals stop number, so "2 100" must be the last record and "2 101" must not occur.
    for (int i = 0; i < 150; ++i) pos[i] = i + 1;
    Set_Text_Tabs(2, nullptr, pos, 150);
    Print_Text(doc.f, "t\n");
    End_Text_Block(doc.f);
    std::string out = doc.all();
    EXPECT_EQ(out.substr(0, 34), "\n#SHOWPARA\n0x40\n4\n0x0 100\n2 1\n2 2\n");
    EXPECT_NE(out.find("\n2 100\n-1\n t\n"), std::string::npos);
    EXPECT_EQ(out.find("2 101"), std::string::npos);
}

TEST_F(DocWriter, ClearingTabsWritesAnEmptyListAndSingleStops)
{
    double pos[1] = {3.5};
    Set_Text_Tabs(1, nullptr, pos, 1);
    Print_Text(doc.f, "a\n");
    Clear_Text_Tabs();
    Print_Text(doc.f, "b\n");
    Set_Text_Single_Tab(17, 2.25);
    Print_Text(doc.f, "c\n");
    End_Text_Block(doc.f);
    // Clearing keeps the 0x40 flag and writes a list with count 0, which differs from having no
    // tab record at all. The single stop's unit 17 is written as 1.
    EXPECT_EQ(doc.all(), "\n#SHOWPARA\n0x40\n4\n0x0 1\n1 3.5\n-1\n a\n"
                         "#END_OF_TEXT\n0x4\n0x40\n4\n0x0 0\n-1\n b\n"
                         "#END_OF_TEXT\n0x4\n0x40\n4\n0x2\n1 2.25\n-1\n c\n"
                         "#END_OF_TEXT\n0x0\n-1\n");
}

// These callbacks report success as nonzero and failure as 0, unlike the writers, which answer 0
// and -1.
int custom(FILE* f, void*) { return std::fprintf(f, "custom\n") > 0; }
int failing(FILE*, void*) { return 0; }

TEST_F(DocWriter, FormatRecordWithEveryField)
{
    ParaFormat f = Default_Para_Format();
    // Of 0xC1 only 0x80 survives: 0x1 and 0x40 go because there is no custom1 and no tab list. The
    // fields set below add 0x2, 0x10, 0x200, 0x400 and 0x800, giving 0xe92.
    f.flags = 0x80 | 0x1 | 0x40;  // computed bits are recomputed
    f.custom2 = custom;
    f.skip = -0.38;
    f.skip_unit = 17;
    f.factor = 0.5;
    f.extra = 2;
    f.extra_unit = 50;
    f.value_b = 3;
    EXPECT_EQ(Write_Para_Format(doc.f, &f, 0), 0);
    EXPECT_EQ(doc.all(), "0xe92\ncustom\n4\n1 -0.38\n0.5\n2 2\n0 3\n");
    f.custom1 = failing;
    EXPECT_EQ(Write_Para_Format(doc.f, &f, 0), -1);
    EXPECT_EQ(Write_Para_Format(nullptr, nullptr, 1), -1);
}

TEST_F(DocWriter, DirectWriters)
{
    ParaBreak b{0x100, 0.38, 1};
    EXPECT_EQ(Write_Para_Change(doc.f, &b, nullptr), 0);
    EXPECT_EQ(Write_Para_End(doc.f, nullptr), 0);
    EXPECT_EQ(Write_End_Of_Text(doc.f), 0);
    EXPECT_EQ(Write_End_Mark(doc.f), 0);
    // The break's 0x100 is kept, while the skip adds 0x1000 and the following format 0x4: 0x1104.
    // Null arguments write the default format and an end with flags 0x0.
    EXPECT_EQ(doc.all(), "0x1104\n1 0.38\n0x0\n4\n0x0\n-1\n#END_OF_TEXT\n-1\n");
    EXPECT_EQ(Write_End_Mark(nullptr), -1);
}

TEST_F(DocWriter, AFailedWriteAnswersMinusOne)
{
    // A stream opened for reading rejects output, which forces the write error.
    FILE* ro = std::fopen("/dev/null", "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Print_Text(ro, "a\n"), -1);
    std::fclose(ro);
}

}  // namespace
