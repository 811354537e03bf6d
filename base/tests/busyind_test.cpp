// Tests of the busy indicators and raster helpers on the in-memory screen:
// the six bar slots, drawing and shrinking a bar, its delay, the framed bar's
// restore, the sand clock's frame timing, the animation thread's start and
// end, the rubber band and zoom drawn in exclusive-or mode, text widths, the
// picture box and the stop for an exhausted memory.
#include "base/busyind.h"
#include "base/trackmem.h"

#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

// Packs a colour as 0xRRGGBB for comparison with plat_pixel, so (32, 96, 192) becomes 0x2060C0.
uint32_t rgb(int r, int g, int b) { return (uint32_t)((r << 16) | (g << 8) | b); }

// Resets the indicators before and after each test, because tests such as the slot test finish
// with bars still defined.
class Busy : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Busy_Indicators();
    }
    void TearDown() override { Reset_Busy_Indicators(); }
};

}  // namespace

TEST_F(Busy, SixBarSlotsAndNoSeventh)
{
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Define_Progress_Bar(10, 10 + 20 * i, 100, 0), i);
    size_t drawn = plat_draw_log().size();
    EXPECT_EQ(Define_Progress_Bar(10, 200, 100, 0), -1);
    EXPECT_EQ(plat_draw_log().size(), drawn);  // nothing drawn
    // Freeing a slot in the middle shows that the next bar takes the gap and gets its number.
    Remove_Progress_Bar(2);
    EXPECT_EQ(Define_Progress_Bar(10, 200, 100, 0), 2);
}

// Follows one bar 50 pixels wide from x = 100. Pixel (120, 103) is read at several stages, being
// in turn empty, end edge and background, so a part left unpainted shows up.
TEST_F(Busy, BarGrowsShrinksAndIsRemoved)
{
    const uint32_t face = plat_palette(-1);
    int s = Define_Progress_Bar(100, 100, 50, 0);
    EXPECT_EQ(plat_pixel(120, 103), rgb(235, 245, 225));  // empty
    EXPECT_EQ(plat_pixel(99, 99), rgb(0, 0, 0));          // top-left edge
    EXPECT_EQ(plat_pixel(151, 108), rgb(255, 251, 240));  // light bottom-right edge
    Set_Progress_Bar(s, 1.5);                              // limited to the width
    EXPECT_EQ(plat_pixel(149, 103), rgb(166, 202, 240));  // middle row
    EXPECT_EQ(plat_pixel(120, 100), rgb(32, 96, 192));
    EXPECT_EQ(plat_pixel(120, 107), rgb(32, 64, 128));
    EXPECT_EQ(plat_pixel(150, 104), rgb(0, 0, 0));        // edge at the end
    // 0.4 of 50 is 20 pixels: the fill covers x = 100 to 119, the edge sits at 120, and 130 must
    // be back to the empty colour.
    Set_Progress_Bar(s, 0.4);                              // 20 pixels
    EXPECT_EQ(plat_pixel(130, 103), rgb(235, 245, 225));
    EXPECT_EQ(plat_pixel(119, 103), rgb(166, 202, 240));
    EXPECT_EQ(plat_pixel(120, 103), rgb(0, 0, 0));
    Remove_Progress_Bar(s);
    EXPECT_EQ(plat_pixel(99, 99), face);
    EXPECT_EQ(plat_pixel(120, 103), face);
    size_t n = plat_draw_log().size();
    Set_Progress_Bar(s, 1.0);  // free slot: nothing
    Set_Progress_Bar(7, 1.0);
    EXPECT_EQ(plat_draw_log().size(), n);
}

// The delay is given in seconds and measured on the platform clock, so 2.0 must show as at least
// 2000 ms.
TEST_F(Busy, DelayOnlyWhenTheBarChanges)
{
    plat_virtual_clock(true, 0);
    int s = Define_Progress_Bar(10, 10, 100, 0);
    Set_Progress_Delay(s, 2.0);
    int64_t t0 = plat_clock_ms();
    Set_Progress_Bar(s, 1.5);
    EXPECT_GE(plat_clock_ms() - t0, 2000);
    size_t n = plat_draw_log().size();
    t0 = plat_clock_ms();
    Set_Progress_Bar(s, 1.5);  // same length: no drawing, no wait
    EXPECT_EQ(plat_draw_log().size(), n);
    EXPECT_LT(plat_clock_ms() - t0, 10);
}

// The background is painted in a colour of its own, so that putting back the saved pixels can be
// told from clearing to the face colour. (45, 45) lies outside the bar but inside its frame.
TEST_F(Busy, FramedBarRestoresTheBackground)
{
    pxFgc(Nearest_Color_Index(10, 20, 30));
    pxRect(0, 0, 400, 100);
    int s = Define_Progress_Bar(50, 50, 100, 1);
    EXPECT_NE(plat_pixel(45, 45), rgb(10, 20, 30));
    Remove_Progress_Bar(s);
    EXPECT_EQ(plat_pixel(45, 45), rgb(10, 20, 30));
    EXPECT_EQ(plat_pixel(100, 53), rgb(10, 20, 30));
}

TEST_F(Busy, SandClockDrawsOneFramePerTwentiethSecond)
{
    plat_virtual_clock(true, 1000);
    Init_Sand_Clock(5, 5, 3);
    Step_Sand_Clock();
    // The clock has not moved since the first step, so this one must draw nothing; 50 ms later the
    // next frame is due.
    Step_Sand_Clock();
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "animsandclock.bmp"), 1);
    plat_clock_advance(50);
    Step_Sand_Clock();
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "animsandclock.bmp"), 2);
}

// Runs on the real clock, since the frames come from another thread.
TEST_F(Busy, AnimationThreadStartsAndRestoresTheScreen)
{
    plat_virtual_clock(false);
    pxFgc(Nearest_Color_Index(50, 60, 70));
    pxRect(0, 0, 300, 300);
    Start_Animation(100, 100);
    EXPECT_TRUE(Animation_Running());
    Start_Animation(10, 10);  // already running: nothing
    // Polls for at most 200 x 5 ms, about one second, so a thread that never draws fails the check
    // below instead of hanging the test.
    for (int i = 0; i < 200 && plat_draw_log_find(nullptr, "Anima2.bmp") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(plat_draw_log_find(nullptr, "Anima2.bmp"), 1);
    Stop_Animation();
    EXPECT_FALSE(Animation_Running());
    // Read straight after Stop_Animation, so the screen must already be restored when that call
    // returns.
    EXPECT_EQ(plat_pixel(140, 140), rgb(50, 60, 70));
    Stop_Animation();  // not running: nothing
}

TEST_F(Busy, RubberBandAndZoomLeaveTheScreenAsItWas)
{
    pxFgc(Nearest_Color_Index(200, 10, 10));
    pxRect(0, 0, 100, 100);
    plat_click_push(30, 30);
    plat_click_push(40, 35);
    plat_click_push(40, 35);
    int x = 0, y = 0;
    // The second (40, 35) adds no rectangle: the 16 lines expected below are two positions x two
    // passes x four sides.
    Track_Mouse_Rectangle(10, 10, &x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 35);
    EXPECT_EQ(plat_mouse_hidden(), 0);
    // (10, 10) is the fixed corner and (40, 20) lies on the right side of the last rectangle, so
    // both show whether the second exclusive-or pass undid the first.
    EXPECT_EQ(plat_pixel(10, 10), rgb(200, 10, 10));
    EXPECT_EQ(plat_pixel(40, 20), rgb(200, 10, 10));
    EXPECT_EQ(plat_draw_log_find("pxLine", nullptr), 16);  // two positions, each drawn and erased

    // Without this the 16 lines of the rubber band would be counted with the zoom's.
    plat_draw_log_clear();
    Set_Zoom_Animation(3, 0);
    Animate_Zoom_Box(0, 0, 10, 10, 40, 40, 90, 90);
    // A rectangle drawn and erased takes 8 lines, so a setting of 3 is expected to give four
    // rectangles.
    EXPECT_EQ(plat_draw_log_find("pxLine", nullptr), 4 * 8);
    EXPECT_EQ(plat_pixel(40, 40), rgb(200, 10, 10));
    EXPECT_EQ(plat_pixel(30, 30), rgb(200, 10, 10));
}

TEST_F(Busy, TextWidthsAndBoxes)
{
    EXPECT_EQ(Text_Pixel_Width(nullptr), 0);
    int s = 0, e = 0;
    pxQTxX("Wand", 4, &s, &e);
    EXPECT_EQ(Text_Pixel_Width("Wand"), e - s);
    EXPECT_GT(Text_Pixel_Width("Wand"), 0);
    // The width itself is not checked here; what matters is that no font stays pushed afterwards.
    Text_Pixel_Width_Font("Wand", 2);
    EXPECT_EQ(plat_font_depth(), 0);

    pxFgc(Nearest_Color_Index(1, 2, 3));
    pxRect(0, 0, 50, 50);
    Save_And_Clear_Box(10, 10, 20, 20);
    EXPECT_EQ(plat_pixel(15, 15), plat_palette(-1));
    Restore_Saved_Box();
    EXPECT_EQ(plat_pixel(15, 15), rgb(1, 2, 3));

    Set_Button_State(4, 1, "Hilfe");
    EXPECT_EQ(plat_journal_find("BUTTON", "reset-frame 4"), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", "action-state 4 0"), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", "colored 4"), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", "comment 4 \"Hilfe\""), 1);
}

// The box is 4 pixels wider and 66 higher than the picture. Centred, its left edge is (1024 - 204)
// / 2 = 410 and its top (768 - 166) / 2 = 301; the right and bottom edges are inclusive, hence 613
// and 466.
TEST_F(Busy, PictureBoxIsCentred)
{
    Show_Picture_Box("Bild", "bild.bmp", 200, 100);
    // 204 x 166 pixels on the 1024 x 768 screen.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Bild\" 410 301 613 466"), 1);
    EXPECT_EQ(plat_journal_find("MOUSE", "to "), 1);
    EXPECT_EQ(plat_journal_find("SHEET-UNDEFINE", nullptr), 1);
}

TEST_F(Busy, ExhaustedMemoryMessageEndsWithExitCodeThree)
{
    // This style runs the child in a freshly started copy of the test program instead of a bare
    // fork, which matters because the animation test uses threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Echo is switched back on because SetUp turned it off and EXPECT_EXIT matches the pattern
    // against the child's stderr. The pattern stops before the umlaut, so it does not depend on
    // the text's encoding.
    EXPECT_EXIT({ plat_echo(true); Exit_Out_Of_Memory(); }, ::testing::ExitedWithCode(3),
                "Die Aktion erfordert eine Speicherkapazit");
}
