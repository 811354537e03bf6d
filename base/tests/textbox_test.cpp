// File-name check with its messages, the apostrophe copy and the text box.
#include "base/textbox.h"

#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

class TextBox : public ::testing::Test {
protected:
    // FileNames counts journal entries from zero, so each test needs this reset first.
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
    }
};

TEST_F(TextBox, FileNames)
{
    EXPECT_EQ(Check_File_Name("..", 1), 0);
    // The literal is split after \xE1 because the 'e' behind it would be read as a further hex
    // digit.
    EXPECT_EQ(plat_journal_find("MSGBOX", "Eine Datei darf weder '.' noch '..' hei\xE1" "en!"), 1);
    EXPECT_EQ(Check_File_Name("a:b", 1), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Unzul\x84ssige Zeichen (\\/:*?\"<>|) im Dateinamen!"), 1);
    for (const char* bad : {".", "a\\b", "a/b", "a*", "a?", "a\"", "a<", "a>", "a|"})
        EXPECT_EQ(Check_File_Name(bad, 0), 0) << bad;
    // Just the two rejected names checked with message 1 left an entry; the nine in the loop
    // passed 0 and were refused silently.
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 2);
    EXPECT_EQ(Check_File_Name("plan.dad", 1), 1);
    EXPECT_EQ(Check_File_Name("", 1), 1);
    EXPECT_EQ(Check_File_Name("...", 1), 1);
}

TEST_F(TextBox, ApostrophesAndLength)
{
    EXPECT_STREQ(Replace_Apostrophes("Lf 'a'"), "Lf \xB4" "a\xB4");
    EXPECT_STREQ(Replace_Apostrophes(""), "");
    EXPECT_EQ(std::string(Replace_Apostrophes(std::string(600, 'x').c_str())), std::string(511, 'x'));
}

TEST_F(TextBox, BoxWithoutFrameFillOrTextOnlyTouchesTheView)
{
    pxView(0, 0, 500, 400);
    pxFgc(3);
    // Cleared after the pxView above, so that the log holds just the two view changes of
    // Draw_Text_Box: to the box, then back.
    plat_draw_log_clear();
    long flushes = plat_flush_count();
    Draw_Text_Box(10, 10, 50, 30, "x", 1, 0, -1, NO_COLOUR, NO_COLOUR);
    auto log = plat_draw_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("pxView 10 10 50 30", 0), 0u);
    EXPECT_EQ(log[1].rfind("pxView 0 0 500 400", 0), 0u);
    EXPECT_EQ(plat_flush_count(), flushes + 1);
    EXPECT_EQ(pxQFgc(), 3);
}

TEST_F(TextBox, FramedBoxFillsInsideTheFrame)
{
    pxSCR(5, 10, 20, 30);
    // Frame style 3 takes 2 pixels a side, which leaves 102..198 by 102..128; the text starts 3
    // pixels further in, at 105, and ends 1 pixel before the inner edge, at 197.
    Draw_Text_Box(100, 100, 200, 130, "Text", 2, 3, 4096, 0, 5);
    EXPECT_EQ(plat_pixel(101, 101), plat_palette(-2));  // 2-pixel frame
    // 0x0A141E is the 10, 20, 30 given to pxSCR for colour 5; column 102 lies left of the text.
    EXPECT_EQ(plat_pixel(102, 125), 0x0A141Eu);         // fill inside it
    EXPECT_EQ(plat_draw_log_find("pxRect", "102 102 198 128 c=5"), 1);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "105 102 197 128 \"Text\" 2 f=4096"), 1);
    EXPECT_EQ(plat_font_depth(), 0);
}

}  // namespace
