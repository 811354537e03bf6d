// The detail text NWDP.TMP and the node-result texts: the mark lines, the one
// open section shared by NWDP.TMP and NWND.TMP (and kept apart from NWEP.TMP),
// copying the sections of a key, appending, the option bits that keep or
// append the file, the missing file, write errors and the item status words.
#include "analysis/tests/frame_testutil.h"
#include "base/projfile.h"
#include "design/nodedata.h"
#include "design/nwepmark.h"
#include "designrun/batchloop.h"
#include "designrun/nwdpfile.h"
#include "platform/plat_test.h"
#include "streamtext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using frametest::read_file;
using frametest::write_file;

namespace {

std::string copy_of(int32_t e, int32_t p, int32_t n, int32_t *rc = nullptr)
{
    FILE *out = std::tmpfile();
    const int32_t r = Copy_NWDP_Section(out, e, p, n);
    if (rc)
        *rc = r;
    std::string s = all_of(out);
    std::fclose(out);
    return s;
}

class NwdpFile : public frametest::ScratchDir {
protected:
    void SetUp() override
    {
        ScratchDir::SetUp();
        plat_test_reset();
        Reset_NWDP_State();
        Reset_NWEP_State();
        Reset_Nachweis_Lauf();
        Set_Project_Prefix("DP");
    }
    void TearDown() override
    {
        Reset_NWDP_State();
        Reset_NWEP_State();
        Reset_Nachweis_Lauf();
        ScratchDir::TearDown();
    }
};

TEST_F(NwdpFile, KeyTexts)
{
    EXPECT_STREQ(Format_Detail_Key(12, 0, 100, 1), "#{000012-00-0100");
    EXPECT_STREQ(Format_Detail_Key(12, 0, 100, 2), "#}000012-00-0100");
    EXPECT_STREQ(Format_Detail_Key(12, 0, 100, 0), "000012");
    EXPECT_STREQ(Format_Detail_Key(12, 0, 100, 7), "#?000012-00-0100");
    EXPECT_STREQ(Format_Detail_Key(1234567, 3, 12345, 1), "#{1234567-03-12345");
    EXPECT_STREQ(Format_Detail_Key(-3, 0, 100, 1), "#{-000003-00-0100");
}

// Texts of one key written into NWDP.TMP, NWND.TMP and NWDP.TMP again, then
// NWND.TMP appended: the copy gives the three texts in file order. A section
// open in NWEP.TMP stays open all the while.
TEST_F(NwdpFile, SectionsOfBothTextsJoinInTheCopy)
{
    FILE *nwdp = Open_NWDP_File(nullptr);
    FILE *nwnd = Open_NWND_File();
    FILE *nwep = Open_NWEP_File(nullptr);
    ASSERT_TRUE(nwdp && nwnd && nwep);
    ASSERT_EQ(Mark_NWEP_Section(5, 0, 100), 1);
    ASSERT_EQ(Mark_NWDP_Section(12, 0, 100), 1);
    std::fputs("eins\n", nwdp);
    ASSERT_EQ(Mark_Detail_Section(nwnd, 12, 0, 100), 1);
    std::fputs("zwei\n", nwnd);
    ASSERT_EQ(Mark_NWDP_Section(12, 0, 100), 1);
    std::fputs("drei\n", nwdp);
    ASSERT_EQ(Mark_NWDP_Section(12, 0, 100), 1);   // the open key: nothing written
    EXPECT_EQ(Close_Detail_Section_Mark(nwnd), 1); // closes it in NWDP.TMP
    EXPECT_EQ(all_of(nwnd), "#{000012-00-0100\nzwei\n#}000012-00-0100\n");
    EXPECT_EQ(Append_File_To_NWDP(nwnd, ""), 1);
    EXPECT_EQ(all_of(nwdp), "#{000012-00-0100\neins\n#}000012-00-0100\n"
                            "#{000012-00-0100\ndrei\n#}000012-00-0100\n"
                            "#{000012-00-0100\nzwei\n#}000012-00-0100\n");
    int32_t rc = 0;
    EXPECT_EQ(copy_of(12, 0, 100, &rc), "eins\ndrei\nzwei\n");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(copy_of(12, 0, 101), "");
    // NWEP.TMP holds only its own open mark; its section is still open.
    EXPECT_EQ(all_of(nwep), "#{000005-00-0100\n");
    EXPECT_EQ(Close_NWEP_Section_Mark(), 1);
    EXPECT_EQ(all_of(nwep), "#{000005-00-0100\n#}000005-00-0100\n");
    // Writing goes on at the end after a copy.
    ASSERT_EQ(Mark_NWDP_Section(13, 0, 100), 1);
    EXPECT_EQ(all_of(nwdp).substr(all_of(nwdp).size() - 17), "#{000013-00-0100\n");
}

TEST_F(NwdpFile, LongLinesAndWideElementsCopy)
{
    FILE *nwdp = Open_NWDP_File(nullptr);
    ASSERT_NE(nwdp, nullptr);
    const std::string longline(350, 'x');
    ASSERT_EQ(Mark_NWDP_Section(1234567, 0, 100), 1);
    std::fprintf(nwdp, "%s\nzwei\n", longline.c_str());
    ASSERT_EQ(Mark_NWDP_Section(123456, 0, 100), 1);   // its mark is a prefix of the wide one's
    std::fputs("andere\n", nwdp);
    ASSERT_EQ(Close_NWDP_Section_Mark(), 1);
    EXPECT_EQ(copy_of(1234567, 0, 100), longline + "\nzwei\n");
    EXPECT_EQ(copy_of(123456, 0, 100), "andere\n");
}

TEST_F(NwdpFile, WithoutTheFileEverythingAnswersZero)
{
    EXPECT_EQ(Get_NWDP_File(), nullptr);
    EXPECT_EQ(Mark_NWDP_Section(1, 0, 100), 0);
    EXPECT_EQ(Close_NWDP_Section_Mark(), 0);
    EXPECT_EQ(Copy_NWDP_Section(stdout, 1, 0, 100), 0);
    FILE *text = std::tmpfile();
    EXPECT_EQ(Append_File_To_NWDP(text, ""), 0);
    std::fclose(text);
    EXPECT_EQ(Flush_NWDP_File(), 0);
    EXPECT_EQ(Close_NWDP_File(), 0);
    EXPECT_EQ(Drop_NWDP_File(), 0);
    EXPECT_EQ(Mark_Detail_Section(nullptr, 1, 0, 100), 0);
    EXPECT_EQ(Close_Detail_Section_Mark(nullptr), 0);
    EXPECT_EQ(Copy_Detail_Sections(nullptr, stdout, 1, 0, 100), 0);
    EXPECT_FALSE(std::filesystem::exists("DPNWDP.TMP"));
}

TEST_F(NwdpFile, WriteErrorsAnswerZero)
{
    write_file("ro.txt", "#{000001-00-0100\nline\n#}000001-00-0100\n");
    FILE *ro = std::fopen("ro.txt", "r");
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(Mark_Detail_Section(ro, 1, 0, 100), 0);
    EXPECT_EQ(Close_Detail_Section_Mark(ro), 0);   // the close fails too; the state is cleared
    EXPECT_EQ(Close_Detail_Section_Mark(ro), 1);
    FILE *src = std::fopen("ro.txt", "r");
    EXPECT_EQ(Copy_Detail_Sections(src, ro, 1, 0, 100), 0);
    FILE *out = std::tmpfile();
    EXPECT_EQ(Copy_Detail_Sections(src, out, 1, 0, 100), 1);
    EXPECT_EQ(all_of(out), "line\n");
    std::fclose(out);
    std::fclose(src);
    std::fclose(ro);
}

TEST_F(NwdpFile, CloseDeletesUnlessKeptAndOpensForAppend)
{
    FILE *f = Open_NWDP_File(nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Open_NWDP_File(nullptr), f);
    ASSERT_EQ(Mark_NWDP_Section(2, 0, 100), 1);
    EXPECT_EQ(Flush_NWDP_File(), 1);
    EXPECT_EQ(read_file("DPNWDP.TMP"), "#{000002-00-0100\n");
    EXPECT_EQ(Close_NWDP_File(), 0);
    EXPECT_FALSE(std::filesystem::exists("DPNWDP.TMP"));
    EXPECT_EQ(Get_NWDP_File(), nullptr);

    // Kept and appended to with the option bits.
    Nachweis_Lauf_State().detail_options = DOC_KEEP_NWDP;
    Open_NWDP_File(nullptr);
    Mark_NWDP_Section(2, 0, 100);
    EXPECT_EQ(Close_NWDP_File(), 1);
    EXPECT_EQ(read_file("DPNWDP.TMP"), "#{000002-00-0100\n#}000002-00-0100\n");
    Nachweis_Lauf_State().detail_options = DOC_KEEP_NWDP | DOC_APPEND_NWDP;
    Open_NWDP_File(nullptr);
    Mark_NWDP_Section(3, 0, 101);
    // Dropping writes no closing mark and forgets the section.
    EXPECT_EQ(Drop_NWDP_File(), 1);
    EXPECT_EQ(read_file("DPNWDP.TMP"), "#{000002-00-0100\n#}000002-00-0100\n#{000003-00-0101\n");
    EXPECT_EQ(Close_Detail_Section_Mark(stdout), 1);
    Nachweis_Lauf_State().detail_options = 0;
    Open_NWDP_File(nullptr);
    EXPECT_EQ(Drop_NWDP_File(), 0);
    EXPECT_FALSE(std::filesystem::exists("DPNWDP.TMP"));
}

TEST_F(NwdpFile, NodeResultTextsLiveForOneCheck)
{
    FILE *nwnd = Open_NWND_File();
    ASSERT_NE(nwnd, nullptr);
    ASSERT_EQ(Mark_Detail_Section(nwnd, 4, 0, 100), 1);
    std::fputs("alt\n", nwnd);
    nwnd = Open_NWND_File();   // a text left from the check before is dropped
    ASSERT_NE(nwnd, nullptr);
    EXPECT_EQ(Get_NWND_File(), nwnd);
    EXPECT_EQ(all_of(nwnd), "");
    EXPECT_EQ(Close_Detail_Section_Mark(stdout), 1);   // its section was forgotten
    EXPECT_EQ(Close_NWND_File(), 0);
    EXPECT_EQ(Close_NWND_File(), 0);
    EXPECT_FALSE(std::filesystem::exists("DPNWND.TMP"));

    FILE *exnd = Open_EXND_File();
    ASSERT_NE(exnd, nullptr);
    ASSERT_EQ(Mark_Section(exnd, 4, 0, 100), 1);
    EXPECT_EQ(Close_EXND_File(), 0);
    EXPECT_EQ(Close_Section_Mark(stdout), 1);   // nothing open any more in NWEP's record
    EXPECT_FALSE(std::filesystem::exists("DPEXND.TMP"));
}

int32_t twice(void *, void *, NodeDataItem *item, int32_t value, void *) { return value * 2 + item->j; }
int32_t maxima(void *, void *, NodeDataItem *item, void *) { return item->side == 1; }

TEST_F(NwdpFile, ItemStatusOfActiveItems)
{
    int32_t flags[4][2] = {{1, 0}, {0, 0}, {1, 0}, {5, 0}};
    NodeDataItem items[4] = {};
    const int32_t sides[4] = {0, 1, 1, 1};
    for (int k = 0; k < 4; ++k) {
        items[k].j = k;
        items[k].side = sides[k];
        items[k].flags = flags[k];
    }
    NachweisNodeData list = {};
    list.n_items = 4;
    list.items = items;
    EXPECT_EQ(Set_Item_Status(nullptr, nullptr, nullptr, nullptr, nullptr, 7, nullptr), 0);
    struct Case {
        Item_Status_Set set;
        Item_Status_Test test;
        int32_t want[4];
    } cases[] = {
        {nullptr, nullptr, {7, 0, 7, 7}},
        {twice, nullptr, {14, 0, 16, 17}},
        {nullptr, maxima, {0, 0, 7, 7}},
        {twice, maxima, {0, 0, 16, 17}},
    };
    for (const Case &c : cases) {
        for (auto &f : flags)
            f[1] = 0;
        EXPECT_EQ(Set_Item_Status(nullptr, nullptr, &list, c.set, c.test, 7, nullptr), 1);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(flags[k][1], c.want[k]) << k;
    }
}

} // namespace
