// User remarks in a tagged document: nothing for empty texts, the logo block
// and layout calls, wrapping at the pixel width of the raster font (the
// stand-in's font 4096 measures 7n - 2 pixels), empty lines and the end.
#include "base/usercomment.h"

#include "base/docwriter.h"
#include "base/tests/scratch_stream.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UserComment : public ::testing::Test {
protected:
    basetest::Scratch doc;
    void SetUp() override
    {
        plat_test_reset();
        Reset_Text_Writer();
    }
    // Reset on the way out too, so that writer state left by a test does not reach later tests of
    // the same program.
    void TearDown() override { Reset_Text_Writer(); }
    // The text lines of the paragraph block, without the lead blank.
    static std::string para(const std::string& lines) { return "\n#SHOWPARA\n0x0\n4\n-1\n" + lines; }
};

TEST_F(UserComment, EmptyTextsWriteNothingAndCallNoLayoutRoutine)
{
    // All eight calls write to one stream, so the single check after the loop covers both
    // functions; a lone blank or line feed counts as empty.
    for (const char* t : {(const char*)nullptr, "", " ", "\n"}) {
        Write_User_Comment(doc.f, t);
        Write_User_Comment_Plain(doc.f, t);
    }
    EXPECT_EQ(doc.all(), "");
}

TEST_F(UserComment, RemarksWithLogoBesideTheText)
{
    Write_User_Comment(doc.f, "Anmerkung");
    EXPECT_EQ(doc.all(),
              "\n#SETFLAGS\n 16777216\n\n#SETFLAGS\n 134217728\n\n#SETFLAGS\n 512\n\n#DAD_STOREYPOS\n 1\n"
              "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n"
              "\n#DAD_PUSHMARGINS\n\n#SETMARGINS\n 1 1.4 0\n\n#DAD_RESTOREYPOS\n 1\n"
              "\n#SHOWPARA\n0x0\n4\n-1\n Anmerkung\n#END_OF_TEXT\n0x2000\n-1\n"
              "\n#DAD_POPMARGINS\n 1048576\n\n#SETYPOS\n 4 0\n\n#SETFLAGS\n 33554432\n");
    EXPECT_EQ(plat_font_depth(), 0);  // the font is restored
}

TEST_F(UserComment, PlainRemarksHaveNoLogoAndWrapAt675)
{
    std::string t(100, 'x');  // 7 * 97 - 2 = 677 > 675: 96 characters fit
    Write_User_Comment_Plain(doc.f, t.c_str());
    // The lead blank of a line is not counted in its width: 96 characters alone measure 670
    // pixels, and a 97th would pass the limit.
    EXPECT_EQ(doc.all(), "\n#SETFLAGS\n 16777216\n\n#SETFLAGS\n 134217728\n\n#SETFLAGS\n 512\n" +
                             para(" " + std::string(96, 'x') + "\n xxxx\n") + "#END_OF_TEXT\n0x2000\n-1\n" +
                             "\n#SETFLAGS\n 33554432\n");
}

TEST_F(UserComment, LongWordsAreCutAtThePixelWidth)
{
    // Wrap_Comment_Text is called directly here, so the test selects the font itself; Pop_RFont
    // opens the pair and Push_RFont closes it.
    Pop_RFont(COMMENT_FONT);
    Wrap_Comment_Text(doc.f, std::string(200, 'a').c_str());
    End_Text_Block(doc.f);
    Push_RFont();
    // 86 characters measure 7 * 86 - 2 = 600 pixels and fit, 87 would need 607; the 200 are cut
    // into 86 + 86 + 28.
    EXPECT_EQ(doc.all(), para(" " + std::string(86, 'a') + "\n " + std::string(86, 'a') + "\n " +
                              std::string(28, 'a') + "\n") +
                             "#END_OF_TEXT\n0x0\n-1\n");
}

TEST_F(UserComment, LinesBreakAfterTheLastBlankThatFits)
{
    Pop_RFont(COMMENT_FONT);
    // The 90 letters do not fit behind "ab ", so they start a new line and are cut into 86 + 4;
    // the empty line becomes one blank behind the lead blank, and the final line feed adds no
    // line.
    Wrap_Comment_Text(doc.f, ("ab " + std::string(90, 'b') + "\n\nEnde\n").c_str());
    // Continues the same paragraph, hence a single #SHOWPARA. The first 2 + 83 + 1 = 86 characters
    // fit with their blank; "y z" moves to the next line.
    Wrap_Comment_Text(doc.f, ("x " + std::string(83, 'c') + " y z").c_str());  // 88 characters
    End_Text_Block(doc.f);
    Push_RFont();
    EXPECT_EQ(doc.all(), para(" ab \n " + std::string(86, 'b') + "\n bbbb\n  \n Ende\n x " +
                              std::string(83, 'c') + " \n y z\n") +
                             "#END_OF_TEXT\n0x0\n-1\n");
}

}  // namespace
