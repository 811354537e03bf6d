// Drawing and input of scroll areas on the headless stand-in: what the
// redraw puts into the drawing log per item type, and one pass of
// Edit_Scroll_Area driven by scripted clicks, keys and editor answers.
#include "areatest.h"

#include <string>

namespace {

// Checks what a scroll area paints and how one pass of Edit_Scroll_Area reacts to scripted input.
// Each test adds items to area n and shows it. It then either counts matching lines in the drawing
// log, or queues clicks, keys and editor answers, calls Edit_Scroll_Area and looks at its result,
// the bound variables and what is left in the queue. The log and the queue are shared state, so
// the log has to be cleared before the drawing that is counted, and input queued before the call.
// Item coordinates are relative to the window, whose corner is at (100, 100): x 5, y 20 shows up
// as 105 120.
class ScrollInput : public AreaTest {
protected:
    // The closing blank ends the number, so that a search for colour 1 does not also match 12.
    std::string colour(int c) { return "c=" + std::to_string(c) + " "; }
    // Clears the log first, so that the counts cover this one redraw and not the drawing done
    // while items were added.
    void redraw()
    {
        plat_draw_log_clear();
        Show_Scroll_Area(n);
    }
};

// Calls the redraw callback directly, as a repaint of the sheet would, and expects nothing in the
// log while the area is switched off.
TEST_F(ScrollInput, AnInactiveAreaIsNotPainted)
{
    Add_Text_to_Scroll_Area(n, 5, 20, "da", 0, 0, 0);
    Set_Scroll_Area_Activity(n, 0);
    plat_draw_log_clear();
    Scroll_Area_Redraw_Callback(0, 0, 0, 100, 100, 399, 299, Scroll_Area_Of(n));
    EXPECT_TRUE(plat_draw_log().empty());
    // Switching the area on paints it by itself: no Show_Scroll_Area stands between this call and
    // the text found in the log.
    Set_Scroll_Area_Activity(n, 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"da\""), 1);
}

// The window ends at y 299. Baseline 209 lands on 100 + 209 = 309, ten below, and is still drawn;
// 212 lands on 312, thirteen below, and is left out.
TEST_F(ScrollInput, TextsBelowTheWindowAreDrawnClippedUpTo12Pixels)
{
    Add_Text_to_Scroll_Area(n, 5, 209, "zehn", 0, 0, 0);      // baseline 10 below the window
    Add_Text_to_Scroll_Area(n, 5, 212, "dreizehn", 0, 0, 0);  // 13 below
    Add_Text_to_Scroll_Area(n, 5, 20, "fett", 0x10000, 0, 0);
    redraw();
    EXPECT_EQ(plat_draw_log_find("pxText", "105 309 \"zehn\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"dreizehn\""), 0);
    EXPECT_EQ(plat_draw_log_find("pxText", "105 120 \"fett\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "106 120 \"fett\""), 1);  // bold: again one pixel right
}

TEST_F(ScrollInput, ShadowColoursBlendBackgroundAndText)
{
    // The background has no blue and the text only blue, so both weights can be read off the mix:
    // 0.65 * 200 = 130 red and 0.35 * 100 = 35 blue for the strong shadow.
    int bg = Nearest_Color_Index(200, 100, 0), fg = Nearest_Color_Index(0, 0, 100);
    Set_Scroll_Area_Colour(n, bg);
    Add_Text_to_Scroll_Area(n, 5, 20, "a", 0x20000, fg, 0);
    Add_Text_to_Scroll_Area(n, 5, 40, "b", 0x40000, fg, 0);
    redraw();
    // 0.65 / 0.35: (130, 65, 35); 0.9 / 0.1: (180, 90, 10).
    int strong = Nearest_Color_Index(130, 65, 35), soft = Nearest_Color_Index(180, 90, 10);
    // A shadow is the same text one pixel to the right; f=0 shows that the shadow flag is not
    // passed on as part of the font.
    EXPECT_EQ(plat_draw_log_find("pxText", ("106 120 \"a\" f=0 " + colour(strong)).c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", ("106 140 \"b\" f=0 " + colour(soft)).c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", ("105 120 \"a\" f=0 " + colour(fg)).c_str()), 1);
}

TEST_F(ScrollInput, DisabledFieldsShowTheirDisabledTextAndButtonsTheirFirstImage)
{
    double v = 1234.5;
    int off = 0, on = 1, pressed = 0;
    const ScrollColours& c = Scroll_Colours();
    Add_Float_to_Scroll_Area(n, 20, 30, &v, "%5.2f", 0, 0, &off);
    // Applies to the item added last, so it has to stand before the next Add_ call.
    Set_Field_Disabled_Text(n, "gesperrt");
    Add_Float_to_Scroll_Area(n, 20, 60, &v, "%5.2f", 0, 0, &on);
    Add_Button_to_Scroll_Area(n, 200, 20, 36, 24, "b.bmp", 48, 0, 0, nullptr, 1, &pressed, &off);
    Add_Button_to_Scroll_Area(n, 200, 60, 36, 24, "b.bmp", 48, 0, 0, nullptr, 1, &pressed, &on);
    redraw();
    EXPECT_EQ(plat_draw_log_find("pxText", "120 130 \"gesperrt\" f=4096"), 1);
    // "gesperrt" in font 0x1000: 7 * 8 - 2 = 54 pixels; the frame in grey, no white field.
    EXPECT_EQ(plat_draw_log_find("pxLine", ("113 117 181 117 " + colour(c.grey)).c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxRect", "114 117"), 0);
    // Enabled: "1234." (cut to the 5 characters of " 0.00"), 37 -> 38 pixels on white.
    EXPECT_EQ(plat_draw_log_find("pxText", "120 160 \"1234.\""), 1);
    // The white field lies one pixel inside the frame: the text runs from 120 to 158, the field
    // from 120 - 6 to 158 + 6, the frame from 120 - 7 to 158 + 7.
    EXPECT_EQ(plat_draw_log_find("pxRect", ("114 147 164 165 " + colour(c.white)).c_str()), 1);
    EXPECT_EQ(plat_draw_log_find("pxLine", ("113 147 165 147 " + colour(c.black)).c_str()), 1);
    // The button's images lie side by side, 36 pixels apart, in the row that starts at 48: columns
    // 0 to 35 for the disabled state, 36 to 71 for the enabled one.
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "\"b.bmp\" 0 48 35 71 300 120 335 143"), 1);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "\"b.bmp\" 36 48 71 71 300 160 335 183"), 1);
}

TEST_F(ScrollInput, GlyphsOptionsListsAndPinnedPictures)
{
    int yes = 1, choice = 2;
    static const ScrollListEntry e[2] = {{3, "erster"}, {4, "zweiter"}};
    int index = 1, none = 3;
    Add_Checkbox_to_Scroll_Area(n, 30, 30, "an", 0, 0, &yes, nullptr);
    Add_Radio_to_Scroll_Area(n, 30, 60, nullptr, 0, 0, 2, &choice, nullptr);
    Add_Stringlist_to_Scroll_Area(n, 30, 90, e, 0, 10, 2, &index, nullptr);
    Add_Stringlist_to_Scroll_Area(n, 30, 120, nullptr, 0, 10, 5, &none, nullptr);  // no entries: empty
    Add_Picture_to_Scroll_Area(n, "fest.bmp", 0, 0, 20, 20, 0);
    Pin_Last_Picture(n);
    // Makes the content taller than the window, so that there is something to scroll further down.
    Add_Filled_Rect_to_Scroll_Area(n, 0, 0, 10, 600, 0);
    redraw();
    EXPECT_EQ(plat_draw_log_find("pxMask", "110 120 122 132 2"), 1);  // checkbox glyph
    EXPECT_EQ(plat_draw_log_find("pxMask", "110 150 121 161 2"), 1);  // radio glyph
    // The checkbox's tick: row 5 of "checkbox on" is d1d8, its pixel 3 set.
    EXPECT_EQ(plat_pixel(110 + 3, 125), plat_palette(0));
    // Guards the check above: if the background were palette entry 0 itself, a missing tick would
    // pass as well.
    EXPECT_NE(plat_pixel(110 + 3, 125), plat_palette(Get_Scroll_Area_Colour(n)));
    EXPECT_EQ(plat_draw_log_find("pxText", "130 190 \"zweiter\" f=0 c=4"), 1);
    EXPECT_EQ(plat_draw_log_find("pxMask", "220 180 232 192"), 1);  // arrow box at x' + 80 + 10
    // The list claims 5 entries but has no table, so its index 3 is set back to 0 in the caller's
    // variable.
    EXPECT_EQ(none, 0);
    // Only "an" and "zweiter": neither the radio without a label nor the empty list writes a text.
    EXPECT_EQ(plat_draw_log_find("pxText", nullptr), 2);
    Set_Scrollable_Area_PS(Scroll_Area_Of(n)->handle, 0, 100);
    // Once from the redraw and once after scrolling by 100, both at the same place: the log was
    // not cleared in between, and a pinned picture does not move with the content.
    EXPECT_EQ(plat_draw_log_find("pxDrawTransparentDIB", "\"fest.bmp\" 100 100 120 120"), 2);
}

// The second box has x' = 130 and y' = 160 and answers from x' - 20 to x' - 9. The cases build on
// each other, since b keeps its state from one click to the next.
TEST_F(ScrollInput, ClicksOnCheckboxesHitOnlyWhereThePartSays)
{
    int a = 0, b = 0, off = 0;
    Add_Checkbox_to_Scroll_Area(n, 30, 30, "aus", 0, 0, &a, &off);
    Add_Checkbox_to_Scroll_Area(n, 30, 60, nullptr, 0, 0, &b, nullptr);
    Show_Scroll_Area(n);
    struct Case {
        int x, y, answer, a, b;
    } cases[] = {
        {100 + 30 - 15, 130 - 4, 0, 0, 0},  // disabled
        {100 + 30 - 21, 160 - 4, 0, 0, 0},  // left of the glyph
        {100 + 30 - 20, 160 - 4, 1, 0, 1},
        {100 + 30 - 9, 160 - 10, 1, 0, 0},  // toggles back
        {100 + 30 - 8, 160 - 4, 0, 0, 0},   // right of x' - 9
        {100 + 30 - 9, 160 + 3, 0, 0, 0},   // below y' + 2
    };
    for (const Case& c : cases) {
        plat_click_push(c.x, c.y);
        EXPECT_EQ(Edit_Scroll_Area(n), c.answer) << c.x << "," << c.y;
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b) << c.x << "," << c.y;
        // A click inside the window is used up even when it hits nothing.
        EXPECT_EQ(plat_events_pending(), 0u);
    }
}

// Clearing counts as a change just as choosing does, so both return 1; a further miss finds the
// target at 0 and returns 0.
TEST_F(ScrollInput, AClickBesideASelectedChoiceTextClearsIt)
{
    intptr_t target = 0;
    Add_Choice_Text_to_Scroll_Area(n, 30, 30, "Wahl", 0, 0, 0, 5, 7, &target);
    Show_Scroll_Area(n);
    plat_click_push(132, 126);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(target, 7);
    plat_draw_log_clear();
    plat_click_push(300, 250);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(plat_draw_log_find("pxRect", "100 100 399 299"), 1);  // redrawn
    plat_click_push(300, 250);
    EXPECT_EQ(Edit_Scroll_Area(n), 0);  // nothing left to clear
}

// The first field has y' = 111, so its editor would open at y' - 14 = 97, above the window's top
// at 100; the click on it therefore opens none.
TEST_F(ScrollInput, NumberFieldsCutAtTheTopDoNotOpenAndChainToTheNext)
{
    double top = 1, a = 2, b = 3;
    Add_Float_to_Scroll_Area(n, 20, 11, &top, "%g", 0, 0, nullptr);
    Add_Float_to_Scroll_Area(n, 20, 40, &a, "%g", 0, 0, nullptr);
    Add_Text_to_Scroll_Area(n, 20, 70, "kein Feld", 0, 0, 0);
    Add_Float_to_Scroll_Area(n, 20, 400, &b, "%g", 0, 0, nullptr);  // below the window
    Show_Scroll_Area(n);
    plat_click_push(122, 106);
    plat_edit_push(9.0);
    EXPECT_EQ(Edit_Scroll_Area(n), 0);
    EXPECT_EQ(plat_journal_find("SHORTEDIT", nullptr), 0);
    EXPECT_EQ(top, 1.0);
    // Removes the unused answer 9.0, which the next editor would otherwise receive.
    plat_event_pop();
    plat_click_push(122, 136);
    // The flag asks for the next field after this answer. The plain text in between is passed
    // over, and 6.0 goes to b within the same call.
    plat_edit_push(5.0, true);
    plat_edit_push(6.0);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(a, 5.0);
    EXPECT_EQ(b, 6.0);
    // The next field was scrolled into view: its editor opened at y' - 14
    // with y' = 100 + 400 - (400 + 100 + 5 - 299) = 294.
    EXPECT_EQ(plat_journal_find("SHORTEDIT", "float 112 280"), 1);
    int x, y;
    Inquire_Scroll_Position(n, &x, &y);
    EXPECT_EQ(y, 206);
    EXPECT_EQ(plat_events_pending(), 0u);
}

// Adds to the value instead of setting a mark, which also proves the order: 2.0 is stored first
// and then becomes 2.5; run earlier, the 0.5 would be overwritten.
void keep(double* v) { *v += 0.5; }

TEST_F(ScrollInput, TextFieldsAndChangeCallbacks)
{
    char text[] = "abcdef";
    double v = 0;
    int off = 0;
    Add_Text_Field_to_Scroll_Area(n, 20, 40, text, 0, 0, nullptr);
    Add_Float_to_Scroll_Area(n, 20, 70, &v, "%g", 0, 0, nullptr);
    Set_Item_Change_Callback(n, keep);
    Add_Text_Field_to_Scroll_Area(n, 20, 100, text, 0, 0, &off);
    Show_Scroll_Area(n);
    plat_click_push(122, 136);
    plat_edit_push("neuer langer Text", true);
    plat_edit_push(2.0);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_STREQ(text, "neuer ");  // never more than the 6 characters it held
    EXPECT_EQ(v, 2.5);
}

TEST_F(ScrollInput, ShortKeysTakeTheirKeyOnlyWithATarget)
{
    // Has to be set before the area is made anew, because the switches are read when the first
    // area is defined and kept from then on.
    plat_user_string_set("UseSheetBreakShortKey", "1");
    renew_area();
    int target = 0;
    plat_key_push(27);
    EXPECT_EQ(Edit_Scroll_Area(n), 0);  // no target: the key stays
    // hitkey only looks at the key, so the same 27 is still waiting for the next call.
    EXPECT_EQ(hitkey(), 27);
    Set_Scroll_Area_Break_Key(n, 4, &target);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(target, 4);
    EXPECT_EQ(hitkey(), -1);
    plat_key_push(13);  // Ok switch off: left for the caller
    EXPECT_EQ(Edit_Scroll_Area(n), 0);
    EXPECT_EQ(hitkey(), 13);
}

TEST_F(ScrollInput, HoverOverAButtonShowsItsTooltipAndHoverImage)
{
    int pressed = 0, one = 1;
    Add_Button_to_Scroll_Area(n, 200, 20, 36, 24, "b.bmp", 0, 0, 18, "Hilfe\nzweite Zeile", 3, &pressed, &one);
    Show_Scroll_Area(n);
    plat_draw_log_clear();
    // The move comes before the click, so that the hover state is drawn before the button is
    // pressed.
    plat_move_push(310, 130);
    plat_click_push(310, 130);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "\"b.bmp\" 72 0 107 23"), 1);   // hovered
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "\"b.bmp\" 108 0 143 23"), 1);  // pressed
    // The tooltip saves the screen beneath it, 20 pixels below the pointer, and puts it back once;
    // its lines are 13 pixels apart.
    EXPECT_EQ(plat_draw_log_find("Save_Screen_Rectangle", "310 150"), 1);
    EXPECT_EQ(plat_draw_log_find("Restore_Screen_Rectangle", nullptr), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "315 163 \"Hilfe\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "315 176 \"zweite Zeile\""), 1);
    EXPECT_EQ(plat_mouse_cursor(), 0);  // back after the hover
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(ScrollInput, AClickOutsideEveryAreaLeavesTheInputAlone)
{
    int b = 0;
    Add_Checkbox_to_Scroll_Area(n, 30, 30, "x", 0, 0, &b, nullptr);
    Show_Scroll_Area(n);
    plat_key_push('a');
    EXPECT_EQ(Edit_Scroll_Area(n), 0);
    EXPECT_EQ(hitkey(), 'a');
    getkey();
    plat_click_push(400, 150);  // one pixel right of the window
    EXPECT_EQ(Edit_Scroll_Area(n), 0);
    // Unlike a miss inside the window, a click outside it stays queued for whoever handles it
    // next.
    EXPECT_EQ(plat_events_pending(), 1u);
    EXPECT_EQ(b, 0);
    // A number past the table and a slot without an area both answer 0.
    EXPECT_EQ(Edit_Scroll_Area(MAX_SCROLL_AREAS), 0);
    EXPECT_EQ(Edit_Scroll_Area(n + 1), 0);
}

}  // namespace
