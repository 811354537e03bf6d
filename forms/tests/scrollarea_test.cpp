// Scroll areas of the form toolkit and the remarks editor built on them: slot
// limit and message, item placement and the next y, wrapped texts, and the
// editor driven by queued keys and clicks.
#include "forms/scrollarea.h"

#include "base/textblock.h"
#include "base/usercomment.h"
#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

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

TEST_F(Forms, TwentySlotsThenTheMessageOncePerCall)
{
    Define_Prop_Sheet(0, 0, 700, 500, 1, 0, "T", 10, 1);
    for (int i = 0; i < MAX_SCROLL_AREAS; ++i) EXPECT_EQ(Define_Scroll_Area(0, 0, 99, 99, 0, 0), i);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Define_Scroll_Area(0, 0, 99, 99, 0, 0), -1);
    EXPECT_EQ(Reserve_Scroll_Area(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "maximale Anzahl Scrollable_View_Areas erreicht\nmaximale Anzahl Scrollable_View_Areas erreicht\n");
    Undefine_Scroll_Area(7);
    EXPECT_EQ(Define_Scroll_Area(0, 0, 99, 99, 1, 1), 7);
    int w = 0, h = 0;
    Inquire_Scroll_Area_Size(7, &w, &h);
    EXPECT_EQ(w, 99 - SCROLL_SLIDER_SIZE);
    EXPECT_EQ(h, 99 - SCROLL_SLIDER_SIZE);
    EXPECT_EQ(plat_journal_find("AREA", "slider"), 2);
}

TEST_F(Forms, ItemsAnswerTheNextY)
{
    Define_Prop_Sheet(0, 0, 700, 500, 1, 0, "T", 10, 1);
    int s = Define_Scroll_Area(0, 0, 199, 199, 0, 0);
    EXPECT_EQ(Add_Text_to_Scroll_Area(s, 5, 20, "abc", 4096, 0, 0), 30);  // content grew
    EXPECT_EQ(Add_Text_to_Scroll_Area(s, 5, 15, "abc", 4096, 0, 0), 24);  // it did not
    EXPECT_EQ(Add_Picture_to_Scroll_Area(s, "a.bmp", 14, 5, 75, 70, 0), 80);
    EXPECT_EQ(Add_Picture_to_Scroll_Area(20, "a.bmp", 14, 5, 75, 70, 0), 0);
    EXPECT_EQ(Add_Picture_to_Scroll_Area(s + 1, "a.bmp", 14, 5, 75, 70, 0), -1);
    EXPECT_EQ(Add_Text_to_Scroll_Area(-1, 5, 20, "abc", 4096, 0, 0), 0);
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
// is centred (212, 184)-(811, 583), its area starts at (217, 218) and is 589
// pixels wide; the buttons lie at y 15 and x 469, 509, 549 of the area, the
// text box from y 60 down.
const int BUTTON_Y = 218 + 30;
const int CANCEL_X = 217 + 480, HELP_X = 217 + 520, CONFIRM_X = 217 + 560;
const int BOX_X = 217 + 300, BOX_Y = 218 + 200;

TEST_F(Forms, EditorConfirmsTheTypedText)
{
    // The box keeps the text's last character (its closing line break) last:
    // a click below the text puts the caret on it.
    char* text = Dup_String_N("Alt\n", 4);
    plat_click_push(BOX_X, BOX_Y);
    plat_keys_push(" und neu");
    plat_key_push(13);
    plat_click_push(HELP_X, BUTTON_Y);
    plat_click_push(CONFIRM_X, BUTTON_Y);
    char* edited = Edit_User_Comment(text, "Anmerkungen");
    EXPECT_STREQ(edited, "Alt und neu\n\n");
    EXPECT_EQ(plat_journal_find("HELP", "USER_COMMENT"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Anmerkungen\" 212 184 811 583"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
    EXPECT_EQ(plat_events_pending(), 0u);
    Free_String(edited);
}

TEST_F(Forms, CancelReturnsTheVeryTextPassedIn)
{
    char* text = Dup_String_N("Alt", 3);
    plat_click_push(BOX_X, BOX_Y);
    plat_keys_push("xyz");
    plat_click_push(CANCEL_X, BUTTON_Y);
    EXPECT_EQ(Edit_User_Comment(text, "A"), text);
    EXPECT_STREQ(text, "Alt");
    plat_click_push(BOX_X, BOX_Y);
    plat_keys_push("xyz");
    plat_click_push(BOX_X, 218 + 40);  // leaves the box; then the queue runs dry: the sheet's break
    EXPECT_EQ(Edit_User_Comment(text, "A"), text);
    plat_keys_push("xyz");  // keys outside the box are dropped, Esc cancels
    plat_key_push(27);
    plat_click_push(CONFIRM_X, BUTTON_Y);
    EXPECT_EQ(Edit_User_Comment(text, "A"), text);
    EXPECT_EQ(plat_events_pending(), 1u);
    plat_event_pop();
    EXPECT_EQ(Edit_User_Comment(nullptr, "A"), nullptr);
    Free_String(text);
}

TEST_F(Forms, TheTextFieldNeverGrowsBeyondItsBuffer)
{
    std::string big(1300, 'q');  // 4 * 1300 = 5200 bytes of buffer
    char* text = Dup_String_N(big.c_str(), (int)big.size());
    plat_click_push(BOX_X, BOX_Y);
    plat_keys_push(std::string(6000, 'r').c_str());
    plat_click_push(CONFIRM_X, BUTTON_Y);
    char* edited = Edit_User_Comment(text, "A");
    ASSERT_NE(edited, text);
    EXPECT_EQ(std::string(edited).size(), 5199u);
    Free_String(edited);
}

// A sheet with one area at (100, 100)-(399, 299) of the screen.
class FormItems : public Forms {
protected:
    int slot = -1;
    void SetUp() override
    {
        Forms::SetUp();
        Define_Prop_Sheet(50, 50, 450, 350, 1, 0, "T", 10, 1);
        slot = Define_Scroll_Area(100, 100, 399, 299, 0, 0);
    }
};

TEST_F(FormItems, ContentGrowthOfLinesRegionsAndBands)
{
    int n = 0;
    // A choice region counts its top edge only, a band its corners without margin.
    EXPECT_EQ(Add_Choice_Region_to_Scroll_Area(slot, 0, 500, 100, 900, 1, nullptr), 510);
    EXPECT_EQ(Add_Filled_Rect_to_Scroll_Area(slot, 0, 0, 150, 505, 3), 514);
    EXPECT_EQ(Add_Line_to_Scroll_Area(slot, 10, 20, 300, 600, 0), 610);
    EXPECT_EQ(Add_Custom_Item_to_Scroll_Area(slot, 5, 5, 29, 23, &n, nullptr), 32);
    EXPECT_EQ(Add_Radio_to_Scroll_Area(20, 30, 40, "a", 4096, 0, 1, &n, nullptr), 0);
    EXPECT_EQ(Add_Radio_to_Scroll_Area(slot + 1, 30, 40, "a", 4096, 0, 1, &n, nullptr), -1);
}

void draw_cell(int x1, int y1, int x2, int y2, void* user)
{
    *static_cast<std::string*>(user) += std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) +
                                        "," + std::to_string(y2) + ";";
}

TEST_F(FormItems, DrawingShiftsItemsToTheWindowAndPaintsTheBackground)
{
    std::string cells;
    int choice = 2;
    Set_Scroll_Area_Colour(slot, 7);
    Set_Scroll_Area_Frameflag(slot, 1);
    Add_Custom_Item_to_Scroll_Area(slot, 5, 5, 29, 23, &cells, draw_cell);
    Add_Filled_Rect_to_Scroll_Area(slot, 2, 40, 240, 70, WHITE_CI);
    Add_Line_to_Scroll_Area(slot, 2, 40, 240, 40, BLACK_CI);
    Add_Radio_to_Scroll_Area(slot, 30, 100, "eins", 4096, BLACK_CI, 1, &choice, nullptr);
    Add_Radio_to_Scroll_Area(slot, 30, 120, "zwei", 4096, BLACK_CI, 2, &choice, nullptr);
    Show_Scroll_Area(slot);
    EXPECT_EQ(cells, "105,105,129,123;");
    EXPECT_EQ(plat_draw_log_find("pxRect", "100 100 399 299 c=7"), 1);
    EXPECT_EQ(plat_draw_log_find("pxRect", "102 140 340 170"), 1);
    EXPECT_EQ(plat_draw_log_find("pxLine", "102 140 340 140"), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "130 200 \"eins\""), 1);
    // The chosen option's glyph has the dot: its middle pixel is drawn.
    EXPECT_EQ(plat_pixel(110 + 5, 220 - 4), plat_palette(BLACK_CI));
    EXPECT_NE(plat_pixel(110 + 5, 200 - 4), plat_palette(BLACK_CI));
}

TEST_F(FormItems, ClicksStoreTheValuesOfRadiosAndChoiceRegions)
{
    int choice = 0, enable = 1, off = 0, pressed = 0;
    intptr_t picked = 0;
    static const char name[] = "Deutschland";
    Add_Radio_to_Scroll_Area(slot, 30, 100, "eins", 4096, BLACK_CI, 1, &choice, &enable);
    Add_Radio_to_Scroll_Area(slot, 30, 120, "zwei", 4096, BLACK_CI, 2, &choice, &off);
    Add_Radio_to_Scroll_Area(slot, 30, 140, nullptr, 4096, BLACK_CI, 3, &choice, nullptr);
    Add_Choice_Region_to_Scroll_Area(slot, 2, 160, 220, 190, reinterpret_cast<intptr_t>(name), &picked);
    Add_Filled_Rect_to_Scroll_Area(slot, 2, 195, 220, 199, WHITE_CI);
    Add_Button_to_Scroll_Area(slot, 250, 20, 36, 36, "b.bmp", 0, 0, 0, nullptr, 7, &pressed, &enable);
    Show_Scroll_Area(slot);
    struct Case {
        int x, y;      // screen point
        int answer;    // of Edit_Scroll_Area
        int choice;    // afterwards
    } cases[] = {
        {100 + 30 - 20, 200 - 10, 1, 1},  // left end of the first option's glyph
        {100 + 30 + 10, 220, 0, 1},       // the disabled option
        {100 + 30 - 9, 240, 1, 3},        // an option without text: its glyph only
        {100 + 30 - 5, 240, 0, 3},        // beside it
        {100 + 150, 297, 0, 3},           // a band is never hit
    };
    for (const Case& c : cases) {
        plat_click_push(c.x, c.y);
        EXPECT_EQ(Edit_Scroll_Area(slot), c.answer) << c.x << " " << c.y;
        EXPECT_EQ(choice, c.choice) << c.x << " " << c.y;
    }
    plat_draw_log_clear();
    plat_click_push(100 + 220, 100 + 190);
    EXPECT_EQ(Edit_Scroll_Area(slot), 1);
    EXPECT_EQ(reinterpret_cast<const char*>(picked), name);
    EXPECT_GT(plat_draw_log_find("pxRect", "100 100 399 299"), 0);  // redrawn after the click
    plat_click_push(100 + 260, 100 + 30);
    EXPECT_EQ(Edit_Scroll_Area(slot), 1);
    EXPECT_EQ(pressed, 7);
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(FormItems, ScrollingToARectangleTakesTenStepsUnlessItIsVisible)
{
    plat_virtual_clock(true);
    Add_Text_to_Scroll_Area(slot, 5, 20, "oben", 4096, 0, 0);
    Add_Text_to_Scroll_Area(slot, 5, 700, "unten", 4096, 0, 0);
    Show_Scroll_Area(slot);
    int64_t t0 = plat_clock_ms();
    Scroll_Area_To_Rect(slot, 0, 10, 50, 25);
    int64_t t1 = plat_clock_ms();
    EXPECT_LT(t1 - t0, 10);
    plat_draw_log_clear();
    Scroll_Area_To_Rect(slot, 0, 690, 50, 705);
    int64_t t2 = plat_clock_ms();
    EXPECT_GE(t2 - t1, 300);
    EXPECT_LT(t2 - t1, 330);
    // The content is 710 high and the window 199: the last step shows 705 at
    // the bottom, the origin being 705 - 199 = 506.
    EXPECT_GE(plat_draw_log_find("pxText", "105 294 \"unten\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "105 293 \"unten\""), 0);
}

}  // namespace
