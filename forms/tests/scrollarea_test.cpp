// Scroll areas of the form toolkit and the remarks editor built on them: slot
// limit and message, item placement and the next y, wrapped texts, and the
// editor driven by queued keys and clicks.
#include "forms/scrollarea.h"

#include "base/textblock.h"
#include "base/usercomment.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Forms : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Scroll_Areas();
        Reset_User_Comment_Editor();
        Install_Scroll_Area_Services();
    }
    void TearDown() override
    {
        Reset_Scroll_Areas();
        plat_test_reset();
    }
};

TEST_F(Forms, TwentySlotsThenTheMessage)
{
    for (int i = 0; i < MAX_SCROLL_AREAS; ++i) EXPECT_EQ(Define_Scroll_Area(0, 0, 99, 99, 0, 0), i);
    EXPECT_EQ(Define_Scroll_Area(0, 0, 99, 99, 0, 0), -1);
    EXPECT_EQ(plat_journal_find("PRINT", "maximale Anzahl Scrollable_View_Areas erreicht"), 1);
    Undefine_Scroll_Area(7);
    EXPECT_EQ(Define_Scroll_Area(0, 0, 99, 99, 1, 1), 7);
    int w = 0, h = 0;
    Inquire_Scroll_Area_Size(7, &w, &h);
    EXPECT_EQ(w, 100 - SCROLL_SLIDER_SIZE);
    EXPECT_EQ(h, 100 - SCROLL_SLIDER_SIZE);
}

TEST_F(Forms, ItemsAnswerTheNextY)
{
    int s = Define_Scroll_Area(0, 0, 199, 199, 0, 0);
    EXPECT_EQ(Add_Text_to_Scroll_Area(s, 5, 20, "abc", 4096, 0, 0), 30);  // content grew
    EXPECT_EQ(Add_Text_to_Scroll_Area(s, 5, 15, "abc", 4096, 0, 0), 24);  // it did not
    EXPECT_EQ(Add_Bitmap_Rect_to_Scroll_Area(s, "a.bmp", 14, 5, 75, 70, 0), 80);
    EXPECT_EQ(Add_Bitmap_Rect_to_Scroll_Area(20, "a.bmp", 14, 5, 75, 70, 0), 0);
    EXPECT_EQ(Add_Bitmap_Rect_to_Scroll_Area(s + 1, "a.bmp", 14, 5, 75, 70, 0), -1);
}

TEST_F(Forms, WrappedTextAddsNoItemForAnEmptyLine)
{
    Define_Prop_Sheet(0, 0, 700, 300, 1, 0, "T", 10, 1);
    int s = Define_Scroll_Area(10, 10, 690, 290, 0, 0);
    int y = 20;
    Draw_Wrapped_Text(s, 5, 600, &y, "eins\n\nzwei", 4096, 0, 15);
    EXPECT_EQ(y, 65);
    Show_Scroll_Area(s);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"eins\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "15 60 \"zwei\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", nullptr), 2);
}

// Screen points of the editor's buttons on the 1024 x 768 screen: the sheet
// is centred (212, 184)-(811, 583), its area starts at (217, 218) and is 590
// pixels wide; the buttons lie at y 15 and x 470, 510, 550 of the area.
const int BUTTON_Y = 218 + 30;
const int CANCEL_X = 217 + 480, HELP_X = 217 + 520, CONFIRM_X = 217 + 560;

TEST_F(Forms, EditorConfirmsTheTypedText)
{
    char* text = Dup_String_N("Alt", 3);
    plat_keys_push(" und neu");
    plat_key_push(13);
    plat_click_push(HELP_X, BUTTON_Y);
    plat_click_push(CONFIRM_X, BUTTON_Y);
    char* edited = Edit_User_Comment(text, "Anmerkungen");
    EXPECT_STREQ(edited, "Alt und neu\n");
    EXPECT_EQ(plat_journal_find("HELP", "USER_COMMENT"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Anmerkungen\" 212 184 811 583"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
    EXPECT_EQ(plat_events_pending(), 0u);
    Free_String(edited);
}

TEST_F(Forms, CancelReturnsTheVeryTextPassedIn)
{
    char* text = Dup_String_N("Alt", 3);
    plat_keys_push("xyz");
    plat_click_push(CANCEL_X, BUTTON_Y);
    EXPECT_EQ(Edit_User_Comment(text, "A"), text);
    EXPECT_STREQ(text, "Alt");
    plat_keys_push("xyz");  // then the queue runs dry: the sheet's break
    EXPECT_EQ(Edit_User_Comment(text, "A"), text);
    plat_key_push(27);  // Esc ends the area's loop, then the sheet breaks
    EXPECT_EQ(Edit_User_Comment(text, "A"), text);
    EXPECT_EQ(Edit_User_Comment(nullptr, "A"), nullptr);
    Free_String(text);
}

TEST_F(Forms, TheTextFieldNeverGrowsBeyondItsBuffer)
{
    std::string big(1300, 'q');  // 4 * 1300 = 5200 bytes of buffer
    char* text = Dup_String_N(big.c_str(), (int)big.size());
    plat_keys_push(std::string(6000, 'r').c_str());
    plat_click_push(CONFIRM_X, BUTTON_Y);
    char* edited = Edit_User_Comment(text, "A");
    ASSERT_NE(edited, text);
    EXPECT_EQ(std::string(edited).size(), 5199u);
    Free_String(edited);
}

}  // namespace
