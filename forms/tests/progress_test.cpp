// Progress box rows, counters and bars (items of the box's scroll area) and
// the wait box with its animation thread.
#include "base/busyind.h"
#include "forms/fieldlabels.h"
#include "forms/message.h"
#include "forms/progress.h"

#include "areatest.h"

#include <cstring>
#include <string>

namespace {

// Each test gets a fresh fixture object, but the boxes, scroll areas and message output are
// global, so SetUp and TearDown have to reset them.
class Progress : public ::testing::Test {
protected:
    // The open box keeps reading this descriptor: a row form changed after opening still alters
    // the counter text. It must therefore outlive the box.
    ProgressBoxDescriptor d;
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Scroll_Areas();
        Reset_Field_Context();
        Reset_Message_Output();
        Reset_Progress_Boxes();
    }
    void TearDown() override
    {
        Reset_Progress_Boxes();
        Reset_Scroll_Areas();
        plat_test_reset();
    }
    // Compares whole item texts, so "3 von 1" would not match "3 von 10". It looks the items up
    // through the box's area, so call it while a box is open.
    bool has_text(const std::string& text)
    {
        for (const auto& it : Scroll_Area_Of(Progress_Box_Area())->items)
            if (it->type == SCROLL_TEXT && it->text == text) return true;
        return false;
    }
};

TEST_F(Progress, SizeCounterAndBar)
{
    Init_Progress_Box_Descriptor(&d, 3);
    std::strcpy(d.title, "Berechnung");
    std::strcpy(d.row[0].label, "Lastfall");
    d.width = 100;
    Open_Progress_Box(&d);
    int w = 0, h = 0;
    Progress_Box_Inner_Size(&w, &h);
    // The descriptor asks for 100, yet the inner width comes out as 200.
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 175);
    // Frame: x1 = 512 - 214 / 2, y1 = 384 - 217 / 2.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Berechnung\" 405 276 618 492"), 1);
    EXPECT_EQ(Progress_Box_Is_Open(), 1);

    Set_Progress_Box_Max(0, 10);
    for (int i = 0; i < 3; ++i) Step_Progress_Box(0);
    EXPECT_EQ(Get_Progress_Box_Count(0), 3);
    EXPECT_TRUE(has_text("3 von 10"));
    // The bar of row 0 (y 30): 3 / 10 of w - 64 = 10.8 -> 11 pixels from 22.
    int bars = 0;
    // The 10.8 follows from the descriptor's width of 100, not the inner 200: 0.3 * (100 - 64),
    // and 22 + 11 = 33.
    for (const auto& it : Scroll_Area_Of(Progress_Box_Area())->items)
        if (it->type == SCROLL_FILLED && it->x1 == 22 && it->x2 == 33) ++bars;
    EXPECT_EQ(bars, 7);

    Step_Progress_Box(1);  // maximum 0: unchanged
    EXPECT_EQ(Get_Progress_Box_Count(1), 0);
    d.row[1].form = 1;
    Set_Progress_Box_Max(1, 4);
    // One call both advances the counter to 1 and sets the row's text.
    Step_Progress_Box_Text(1, "Knoten");
    EXPECT_TRUE(has_text("1 von maximal 4"));
    EXPECT_TRUE(has_text("Knoten"));
    EXPECT_EQ(Get_Progress_Box_Count(5), -1);
    EXPECT_EQ(Get_Progress_Box_Count(-1), -1);
    Set_Progress_Box_Count(-1, 3);  // ignored
    Close_Progress_Box();
    EXPECT_EQ(Progress_Box_Is_Open(), 0);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", ""), 1);

    // Disabled: opening does nothing, values still change.
    Disable_Progress_Box();
    Open_Progress_Box(&d);
    // The journal is not cleared in between, so the one entry is from the first opening.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 1);
    Set_Progress_Box_Max(2, 5);
    Set_Progress_Box_Count(2, 4);
    EXPECT_EQ(Get_Progress_Box_Count(2), 4);
}

TEST_F(Progress, WaitBoxShowsUpdatesAndStopsItsAnimation)
{
    // The hex escape ends at "h", which is no hex digit.
    Update_Wait_Box("zu fr\x81h %d", 1);
    EXPECT_EQ(Wait_Box_Is_Shown(), 0);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", ""), 0);
    Show_Wait_Box("Schritt %d", 1);
    EXPECT_EQ(Wait_Box_Is_Shown(), 1);
    EXPECT_EQ(plat_journal_find("MSGSHOW", "Bitte etwas Geduld"), 1);
    EXPECT_TRUE(Animation_Running());
    Update_Wait_Box("Schritt %d", 2);
    EXPECT_EQ(plat_draw_log_find("pxBTxt", "\"Schritt 2\""), 1);
    Messages_Off();  // switched off meanwhile: closing still ends the thread
    Close_Wait_Box();
    EXPECT_FALSE(Animation_Running());
    EXPECT_EQ(plat_journal_find("MSGQUIT", ""), 1);
    // TearDown does not reset the message output, so the switch is turned back on here.
    Messages_On();
}

}  // namespace
