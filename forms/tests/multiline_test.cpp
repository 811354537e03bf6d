// Multi-line text box and list popups, driven through one pass of
// Edit_Scroll_Area on the headless stand-in: a click enters the box, keys
// and the clipboard edit it, a click outside leaves it; a click on a list
// field opens its popup.
#include "forms/listpopup.h"
#include "forms/multiline.h"

#include "areatest.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// An area whose window is (100, 100)-(399, 299) of the screen; the box lies
// at (10, 10)-(210, 110) of the content, (110, 110)-(310, 210) on the screen.
class Multiline : public AreaTest {
protected:
    void box(char* buffer, int size)
    {
        Add_Multiline_Text_to_Scroll_Area(n, 10, 10, 210, 110, buffer, size, 0, 15, 1, nullptr);
        Show_Scroll_Area(n);
    }
    MultilineEditState& state() { return *Scroll_Area_Of(n)->items.back()->ml; }
    // Enters the box below its text (caret on the last character), types the
    // keys and leaves it with a click beside it, which the next pass takes.
    void edit(std::initializer_list<int> keys)
    {
        plat_click_push(200, 200);
        for (int k : keys) plat_key_push(k);
        plat_click_push(380, 280);
        EXPECT_EQ(Edit_Scroll_Area(n), 0);
        EXPECT_EQ(Edit_Scroll_Area(n), 0);
        EXPECT_EQ(plat_events_pending(), 0u);
    }
};

TEST_F(Multiline, PastedCarriageReturnsAndLineFeedsAreEachALineBreak)
{
    char buf[64] = "\n";
    box(buf, sizeof buf);
    KBZSetClipboardText("a\r\nb");
    edit({22});
    EXPECT_STREQ(buf, "a\n\nb\n");
    EXPECT_EQ(state().length, 5);
}

TEST_F(Multiline, TheLastCharacterStays)
{
    char buf[64] = "abc\n";
    box(buf, sizeof buf);
    edit({1, 24});  // Ctrl+A, Ctrl+X
    EXPECT_STREQ(buf, "\n");
    EXPECT_EQ(plat_clipboard(), "abc");
    edit({339, 375, 8});  // Del on the last character, Backspace at the start
    EXPECT_STREQ(buf, "\n");
    std::strcpy(buf, "abc\n");
    edit({375, 339, 373, 8, 331, 3});  // Del at the start, Backspace before the end
    EXPECT_STREQ(buf, "b\n");
}

TEST_F(Multiline, AFullBufferTakesNoCharacterButStillDeletes)
{
    const int size = 8;
    std::unique_ptr<char[]> buf(new char[size]);  // exactly size bytes: ASan sees a write past them
    std::memcpy(buf.get(), "abcdef\n", size);
    box(buf.get(), size);
    KBZSetClipboardText("0123456789");
    edit({'x', 22, 13});
    EXPECT_STREQ(buf.get(), "abcdef\n");
    edit({8, 'x', 'y'});
    EXPECT_STREQ(buf.get(), "abcdex\n");
    edit({8, 8, 22});  // the paste is cut at the room left
    EXPECT_STREQ(buf.get(), "abcd01\n");
}

TEST_F(Multiline, ABufferOfOneByteIsOnlyRead)
{
    char buf[1] = {0};
    box(buf, 1);
    edit({'x', 8, 339, 13});
    EXPECT_EQ(buf[0], 0);
}

TEST_F(Multiline, UpOnTheFirstLineOnlyClearsTheSelection)
{
    char buf[64] = "abc\ndef\n";
    box(buf, sizeof buf);
    MultilineEditState& s = state();
    s.x1 = 110;
    s.y1 = 110;
    s.x2 = 310;
    s.y2 = 210;
    s.caret = buf + 1;
    s.sel_start = buf;
    s.sel_end = buf + 2;
    Move_Caret(0, -1, s);
    EXPECT_EQ(s.caret, buf + 1);
    EXPECT_EQ(s.sel_start, s.sel_end);
    Move_Caret(0, 1, s);  // down keeps the column: before "e"
    EXPECT_EQ(s.caret, buf + 5);
    Move_Caret(0, 1, s);  // down from the last line: nothing
    EXPECT_EQ(s.caret, buf + 5);
}

TEST_F(Multiline, ALongWordIsCutAfterTheFirstCharactersWiderThanTheLine)
{
    // Font 0x1003 measures 8n - 3: 23 characters are 181 pixels, more than
    // the 200 - 20 of the box.
    std::string word(60, 'w');
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s\n", word.c_str());
    box(buf, sizeof buf);
    const MultilineEditState& s = state();
    ASSERT_EQ(s.entries, 4);  // 23 + 23 + 15 (with the line break), end entry
    EXPECT_EQ(s.lines[1] - s.lines[0], 23);
    EXPECT_EQ(s.lines[2] - s.lines[1], 23);
    EXPECT_EQ(plat_draw_log_find("pxText", ("117 126 \"" + std::string(23, 'w') + "\"").c_str()), 1);
    // With a blank the line ends after it.
    std::strcpy(buf, "eins zwei drei vier fuenf\n");
    Show_Scroll_Area(n);
    EXPECT_EQ(std::string(s.lines[0], s.lines[1]), "eins zwei drei vier ");
    EXPECT_EQ(s.visible, (100 - 22) / 14);
}

TEST_F(Multiline, TheSpecialCharacterMenuInsertsAtTheCaret)
{
    char buf[64] = "ab\n";
    box(buf, sizeof buf);
    plat_click_push(200, 200);
    plat_rclick_push(150, 150);
    plat_menu_push("Sonderzeichen");
    plat_char_push(0xe1);
    plat_click_push(380, 280);
    EXPECT_EQ(Edit_Scroll_Area(n), 0);
    EXPECT_STREQ(buf, "ab\xe1\n");
}

// ---- List popups ---------------------------------------------------------------------

// A 600-pixel high screen with an area (10, 200)-(500, 590).
class Popups : public ::testing::Test {
protected:
    int n = -1;
    int saved_y = NPIXEL_Y;
    void SetUp() override
    {
        NPIXEL_Y = 600;
        plat_test_reset();
        plat_echo(false);
        Reset_Scroll_Areas();
        Define_Prop_Sheet(0, 0, 1000, 599, 1, 0, "T", 10, 1);
        n = Define_Scroll_Area(10, 200, 500, 590, 0, 0);
    }
    void TearDown() override
    {
        Reset_Scroll_Areas();
        NPIXEL_Y = saved_y;
        plat_test_reset();
    }
    // The box the popup confined the mouse to.
    bool confined(int r[4])
    {
        for (const std::string& line : plat_journal())
            if (std::sscanf(line.c_str(), "MOUSE confine %d %d %d %d", &r[0], &r[1], &r[2], &r[3]) == 4) return true;
        return false;
    }
};

TEST_F(Popups, AShortListNearTheBottomOpensAboveTheField)
{
    static const ScrollListEntry e[3] = {{0, "eins"}, {0, "zwei"}, {0, "drei"}};
    int index = 1;
    Add_Stringlist_to_Scroll_Area(n, 30, 350, e, 0, 10, 3, &index, nullptr);  // y' = 550
    Show_Scroll_Area(n);
    // Keys typed before a field opens are dropped: these show up after that.
    plat_click_push(45, 545);
    plat_key_push(13, 1);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(index, 1);  // Enter keeps the entry highlighted
    int r[4];
    ASSERT_TRUE(confined(r));
    EXPECT_EQ(r[1], 550 - 45 - 13);
    EXPECT_LT(r[3], 550);
    EXPECT_EQ(plat_journal_find("MOUSE", "restore"), 1);
    EXPECT_EQ(plat_draw_log_find("Restore_Screen_Rectangle", nullptr), 1);
    // A click on a row sets the index and answers 0 to the chain (no Enter).
    plat_click_push(45, 545);
    plat_click_push(60, r[1] + 2 + 13 * 2 + 5);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(index, 2);
    // A click outside the box cancels.
    plat_click_push(45, 545);
    plat_click_push(700, 100);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(Popups, ALongListShowsTheSelectionInTheMiddleOfItsRows)
{
    static std::string texts[1000];
    static ScrollListEntry e[1000];
    for (int i = 0; i < 1000; ++i) {
        texts[i] = "Eintrag " + std::to_string(i);
        e[i] = {0, texts[i].c_str()};
    }
    int index = 50, many = 500;
    Add_Stringlist_to_Scroll_Area(n, 30, 110, e, 0, 12, 100, &index, nullptr);  // y' = 310: 20 rows above
    Add_Stringlist_to_Scroll_Area(n, 230, 110, e, 0, 12, 1000, &many, nullptr);
    Show_Scroll_Area(n);
    plat_draw_log_clear();
    plat_click_push(45, 305);
    plat_key_push(336, 1);  // Down
    plat_key_push(13);
    plat_key_push(27);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);  // Enter goes on to the next list, whose popup Esc cancels
    EXPECT_EQ(index, 51);
    int r[4];
    ASSERT_TRUE(confined(r));
    int top = r[1];
    EXPECT_EQ(r[3] - top, 13 * 20 + 6);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Eintrag 40\""), 2);  // first row shown, before and after Down
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Eintrag 39\""), 0);
    EXPECT_EQ(plat_journal_find("MOUSE", ("set " + std::to_string((r[0] + r[2]) / 2) + " " +
                                          std::to_string(top + 13 * 10 + 6)).c_str()), 1);
    // Thumb: 20 * (266 - 32) / 100 = 46 pixels.
    char thumb[64];
    std::snprintf(thumb, sizeof thumb, "%d %d %d", r[2] - 15, top + 16 + 94, r[2] - 3);
    EXPECT_GE(plat_draw_log_find("pxRect", thumb), 1);
    EXPECT_EQ(many, 500);
    // 1000 entries: 20 * 234 / 1000 = 4 pixels, raised to 6.
    plat_journal_clear();
    plat_draw_log_clear();
    plat_click_push(245, 305);
    plat_key_push(27, 1);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    ASSERT_TRUE(confined(r));
    int first = 500 - 10;
    double scale = (266.0 - 32 - 6) / (1000 - 20);
    std::snprintf(thumb, sizeof thumb, "pxRect %d %d %d %d", r[2] - 15, r[1] + 16 + (int)(first * scale + 0.5),
                  r[2] - 3, r[1] + 16 + (int)(first * scale + 0.5) + 6);
    EXPECT_GE(plat_draw_log_find("pxRect", thumb + 7), 1);
}

TEST_F(Popups, APictureListWithoutRoomBelowOpensAbove)
{
    int index = 0;
    Add_Picture_List_to_Scroll_Area(n, 30, 300, "bilder.bmp", 40, 20, 3, 0, &index, nullptr);  // y' = 500
    Show_Scroll_Area(n);
    plat_click_push(45, 505);
    plat_key_push(336, 1);
    plat_key_push(13);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(index, 1);
    int r[4];
    ASSERT_TRUE(confined(r));
    EXPECT_EQ(r[1], 500 - (24 * 3 + 6));
    EXPECT_EQ(r[3], 500);
    EXPECT_GE(plat_draw_log_find("pxDrawPartialTransparentDIB", "\"bilder.bmp\" 0 20 40 40"), 1);
}

}  // namespace
