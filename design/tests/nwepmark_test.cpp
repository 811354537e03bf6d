// Tests of the bookmarked sections of NWEP.TMP: the exact mark lines, the one
// open section across streams, copying every section of a key (and only of
// that key), appending a text with a lead, the write errors and the deletion
// of the file at the end.
#include "design/nwepmark.h"
#include "dsgtest.h"

#include "platform/plat_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string all_of(FILE* f)
{
    std::rewind(f);
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
    return s;
}

class NwepMarks : public ::testing::Test {
protected:
    JobDir job;
    void SetUp() override
    {
        plat_test_reset();
        Reset_NWEP_State();
        Set_Project_Prefix((job.dir + "/AB01").c_str());
    }
    void TearDown() override { Reset_NWEP_State(); }
};

}  // namespace

TEST_F(NwepMarks, MarkTexts)
{
    EXPECT_STREQ(Format_Section_Mark(12, 1, 7, 1), "#{000012-01-0007");
    EXPECT_STREQ(Format_Section_Mark(12, 1, 7, 2), "#}000012-01-0007");
    EXPECT_STREQ(Format_Section_Mark(12, 1, 7, 5), "#?000012-01-0007");
    EXPECT_STREQ(Format_Section_Mark(-1, 1, 7, 0), "******");
    EXPECT_STREQ(Format_Section_Mark(-1, 0, 0, 1), "#{******-00-0000");
    EXPECT_STREQ(Format_Section_Mark(3, 123, 45678, 1), "#{000003-123-45678");
}

TEST_F(NwepMarks, SectionsOpenAndCloseOnePointAtATime)
{
    FILE* f = Open_NWEP_File(nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Mark_NWEP_Section(12, 1, 7), 1);
    EXPECT_EQ(Mark_NWEP_Section(12, 1, 7), 1);  // the same section: no second mark
    std::fputs("a\n", f);
    EXPECT_EQ(Mark_NWEP_Section(12, 1, 8), 1);
    std::fputs("b\n", f);
    EXPECT_EQ(Mark_NWEP_Section(-1, 2, 3), 1);
    EXPECT_EQ(Mark_NWEP_Section(5, -1, 0), 0);  // negative part: closes, opens nothing
    EXPECT_EQ(Close_Section_Mark(f), 1);        // nothing open
    EXPECT_EQ(all_of(f),
              "#{000012-01-0007\na\n#}000012-01-0007\n#{000012-01-0008\nb\n#}000012-01-0008\n"
              "#{******-02-0003\n#}******-02-0003\n");
    EXPECT_EQ(Close_Section_Mark(nullptr), 0);
    EXPECT_EQ(Mark_Section(nullptr, 1, 1, 1), 0);
}

TEST_F(NwepMarks, TheOpenSectionIsClosedOnItsOwnStream)
{
    FILE* nwep = Open_NWEP_File("w+");
    FILE* other = std::tmpfile();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Mark_Section(other, 4, 0, 1), 1);
    EXPECT_EQ(Mark_NWEP_Section(4, 0, 1), 1);  // same key, other stream: closed and opened again
    EXPECT_EQ(Close_Section_Mark(other), 1);   // writes to the NWEP stream
    EXPECT_EQ(all_of(other), "#{000004-00-0001\n#}000004-00-0001\n");
    EXPECT_EQ(all_of(nwep), "#{000004-00-0001\n#}000004-00-0001\n");
    std::fclose(other);
}

TEST_F(NwepMarks, CopyTakesEverySectionOfTheKeyAndOnlyIt)
{
    FILE* f = Open_NWEP_File(nullptr);
    Mark_NWEP_Section(12, 1, 1000);
    std::fputs("first\n", f);
    Mark_NWEP_Section(12, 1, 10000);
    std::fputs("other key\n", f);
    Mark_NWEP_Section(12, 1, 1000);
    std::fputs("second\n", f);
    Close_NWEP_Section_Mark();
    FILE* out = std::tmpfile();
    EXPECT_EQ(Copy_NWEP_Section(out, 12, 1, 1000), 1);
    EXPECT_EQ(all_of(out), "first\nsecond\n");
    FILE* none = std::tmpfile();
    EXPECT_EQ(Copy_NWEP_Section(none, 99, 1, 1), 1);
    EXPECT_EQ(all_of(none), "");
    // Writing goes on at the end after a copy.
    EXPECT_EQ(Mark_NWEP_Section(1, 1, 1), 1);
    std::fclose(out);
    std::fclose(none);
    EXPECT_NE(all_of(f).find("second\n#}000012-01-1000\n#{000001-01-0001\n"), std::string::npos);
}

TEST_F(NwepMarks, CopyLooksForMarksAtLineStartsOnly)
{
    // A long line whose 200th character starts a mark text.
    std::string text = "#{000001-01-0001\n" + std::string(199, 'x') + "#}000001-01-0001\nmore\n#}000001-01-0001\n";
    FILE* src = text_stream(text);
    FILE* out = std::tmpfile();
    EXPECT_EQ(Copy_Section(src, out, 1, 1, 1), 1);
    EXPECT_EQ(all_of(out), std::string(199, 'x') + "#}000001-01-0001\nmore\n");
    std::fclose(src);
    std::fclose(out);
}

TEST_F(NwepMarks, WriteErrorsGiveZero)
{
    std::string p = job.path("ro.txt");
    job.write("ro.txt", "x\n");
    FILE* ro = std::fopen(p.c_str(), "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Mark_Section(ro, 1, 1, 1), 0);
    EXPECT_EQ(Close_Section_Mark(ro), 0);  // the close fails too, the state is cleared
    EXPECT_EQ(Close_Section_Mark(ro), 1);
    FILE* src = text_stream("#{000001-01-0001\nline\n#}000001-01-0001\n");
    EXPECT_EQ(Copy_Section(src, ro, 1, 1, 1), 0);
    std::fclose(src);
    std::fclose(ro);
}

TEST_F(NwepMarks, AppendLeadsEveryLine)
{
    FILE* f = Open_NWEP_File(nullptr);
    FILE* text = text_stream("eins\nzwei\n");
    EXPECT_EQ(Append_File_To_NWEP(text, "> "), 1);
    EXPECT_EQ(Append_File_To_NWEP(text, nullptr), 1);
    EXPECT_EQ(Append_File_To_NWEP(nullptr, "> "), 0);
    EXPECT_EQ(all_of(f), "> eins\n> zwei\neins\nzwei\n");
    std::fclose(text);
}

TEST_F(NwepMarks, CloseDeletesTheFile)
{
    EXPECT_EQ(Close_NWEP_File(), 0);  // never opened
    EXPECT_EQ(Copy_NWEP_Section(stdout, 1, 1, 1), 0);
    EXPECT_EQ(Mark_NWEP_Section(1, 1, 1), 0);
    EXPECT_EQ(Flush_NWEP_File(), 0);
    FILE* f = Open_NWEP_File(nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Get_NWEP_File(), f);
    EXPECT_EQ(Open_NWEP_File(nullptr), f);  // reopening gives the open file
    Mark_NWEP_Section(2, 0, 1);
    EXPECT_EQ(Flush_NWEP_File(), 1);
    EXPECT_EQ(job.read("AB01NWEP.TMP"), "#{000002-00-0001\n");
    EXPECT_EQ(Close_NWEP_File(), 0);
    EXPECT_EQ(job.read("AB01NWEP.TMP"), "<missing>");
    EXPECT_EQ(Get_NWEP_File(), nullptr);
    // Discarding writes no close mark and forgets the section.
    Open_NWEP_File(nullptr);
    Mark_NWEP_Section(3, 0, 1);
    EXPECT_EQ(Discard_NWEP_File(), 0);
    EXPECT_EQ(Close_Section_Mark(stdout), 1);
    EXPECT_EQ(job.read("AB01NWEP.TMP"), "<missing>");
}
