// Scroll-area table and items: the area operations on the stored origin and
// the slot records, the short-key switches, the words each Add_ stores and
// the content growth, the setters of the last item, markers.
#include "forms/scrollarea.h"
#include "forms/scrollarea_internal.h"

#include "platform/plat_os.h"
#include "platform/plat_test.h"
#include "platform/zudizarada.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A sheet with one area at (100, 100)-(399, 299) of the screen (sliders as
// the test asks).
class ScrollItems : public ::testing::Test {
protected:
    // The sheet comes last and has to exist before area() is called. Its rectangle, 50 to 450 by
    // 50 to 350, leaves room for the sliders, which reach 416 and 316.
    void SetUp() override
    {
        plat_test_reset();
        plat_echo(false);
        Reset_Scroll_Areas();
        Define_Prop_Sheet(50, 50, 450, 350, 1, 0, "T", 10, 1);
    }
    // The slot table is shared by all tests, so it is emptied here as well as in SetUp.
    void TearDown() override
    {
        Reset_Scroll_Areas();
        plat_test_reset();
    }
    // Each slider takes 17 pixels from the rectangle it is given, so the rectangle grows by 17 per
    // slider and the window stays at (399, 299) in every combination.
    int area(int h = 0, int v = 0) { return Define_Scroll_Area(100, 100, 399 + 17 * v, 299 + 17 * h, h, v); }
    // Needs a defined slot with at least one item; neither is checked. The reference is good only
    // until that item is deleted.
    ScrollAreaItem& last(int slot) { return *Scroll_Area_Of(slot)->items.back(); }
    void content(int slot, int* w, int* h) { Inquire_Scroll_Content_Size(slot, w, h); }
};

// The range is content less window: 1000 - 299 = 701 across and 800 - 199 = 601 down. Fractions
// refer to this range, not to the content size.
TEST_F(ScrollItems, ScrollPositionFromFractionsAndShiftWithinTheRange)
{
    int n = area(1, 1);
    Add_Filled_Rect_to_Scroll_Area(n, 0, 0, 1000, 800, 3);  // content 1000 x 800, window 299 x 199
    Show_Scroll_Area(n);
    Set_Scroll_Position(n, 0.5, 0.25);
    int x = -1, y = -1;
    Show_Scroll_Area(n);
    Inquire_Scroll_Position(n, &x, &y);
    EXPECT_EQ(x, 350);  // (1000 - 299) / 2, truncated
    EXPECT_EQ(y, 150);  // (800 - 199) / 4, truncated
    // A fraction above 1 is held at 1, and a negative one leaves its axis as it was.
    Set_Scroll_Position(n, 2.0, -1.0);
    double fx = 0, fy = 0;
    Inquire_Scroll_Fractions(n, &fx, &fy);
    EXPECT_DOUBLE_EQ(fx, 1.0);
    EXPECT_DOUBLE_EQ(fy, 150.0 / 601.0);  // y kept

    // Shifting: the live origin of the sheet area moves by what fits.
    Set_Scroll_Position(n, 20.0 / 701.0 + 1e-9, -1);
    Show_Scroll_Area(n);
    int dx = -50, dy = 10;
    Shift_Scroll_Origin(n, &dx, &dy);
    // Of the 50 pixels asked for to the left only 20 are there; the shift writes back the distance
    // it really moved.
    EXPECT_EQ(dx, -20);
    EXPECT_EQ(dy, 10);
    Inquire_Scroll_Fractions(n, &fx, &fy);
    EXPECT_DOUBLE_EQ(fx, 0.0);
    EXPECT_DOUBLE_EQ(fy, 160.0 / 601.0);
    dx = 5000;
    dy = 0;
    Shift_Scroll_Origin(n, &dx, &dy);  // from the live origin 20: not shown since
    // The stored x is already 0, but the sheet area still stands at 20, and the shift counts from
    // there: 681 of the 5000 pixels fit.
    EXPECT_EQ(dx, 701 - 20);

    // Without sliders nothing moves.
    int m = area();
    Add_Filled_Rect_to_Scroll_Area(m, 0, 0, 1000, 800, 3);
    Set_Scroll_Position(m, 1.0, 1.0);
    dx = dy = 30;
    Shift_Scroll_Origin(m, &dx, &dy);
    Inquire_Scroll_Fractions(m, &fx, &fy);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(fy, 0.0);
    EXPECT_EQ(dx, 30);  // untouched: no axis to move
}

// The virtual clock makes the times exact: a sleep advances it by its own length and each reading
// by 1 ms, hence the extra 1 in both differences.
TEST_F(ScrollItems, ScrollToARectangleSleepsTenTimesOrNotAtAll)
{
    plat_virtual_clock(true);
    int n = area(0, 1);
    Add_Text_to_Scroll_Area(n, 5, 20, "oben", 4096, 0, 0);
    Add_Text_to_Scroll_Area(n, 5, 700, "unten", 4096, 0, 0);
    Show_Scroll_Area(n);
    int64_t t0 = plat_clock_ms();
    Scroll_Area_To_Rect(n, 0, 10, 50, 25);
    int64_t t1 = plat_clock_ms();
    Scroll_Area_To_Rect(n, 0, 690, 50, 705);
    int64_t t2 = plat_clock_ms();
    EXPECT_EQ(t1 - t0, 1);        // the read itself
    EXPECT_EQ(t2 - t1, 300 + 1);  // ten sleeps of 30 ms
}

TEST_F(ScrollItems, ClearKeepsTheOriginUndefineForgetsIt)
{
    int n = area(0, 1);
    Add_Filled_Rect_to_Scroll_Area(n, 0, 0, 100, 800, 3);
    Show_Scroll_Area(n);
    // Goes through the handle of the sheet area and not through Set_Scroll_Position, so the
    // position kept by Clear_Scroll_Area has to come from the sheet area.
    Set_Scrollable_Area_PS(Scroll_Area_Of(n)->handle, 0, 120);  // the user scrolled
    Clear_Scroll_Area(n);
    int w = -1, h = -1;
    content(n, &w, &h);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(Scroll_Area_Of(n)->items.empty());
    // The same height as before, so that 120 still lies within the range of 800 - 199 = 601.
    Add_Filled_Rect_to_Scroll_Area(n, 0, 0, 100, 800, 3);
    Show_Scroll_Area(n);
    int x, y;
    Inquire_Scroll_Position(n, &x, &y);
    EXPECT_EQ(y, 120);
    Undefine_Scroll_Area(n);
    EXPECT_EQ(Scroll_Area_Of(n), nullptr);
    EXPECT_EQ(Get_Scroll_Area_Colour(n), -1);
    // The freed slot is handed out again and starts at the top, not at the old 120.
    EXPECT_EQ(area(0, 1), n);
    EXPECT_EQ(Scroll_Area_Of(n)->oy, 0);
}

// The stop flag and key targets are pointers to the caller's variables. If they outlived the area,
// the next user of the slot would read or write variables that may be gone.
TEST_F(ScrollItems, AReusedSlotKeepsNoStopFlagOrKeyTarget)
{
    int stop = 0, target = 0;
    int n = area();
    Set_Scroll_Area_Stop_Flag(n, &stop);
    Set_Scroll_Area_Break_Key(n, 1, &target);
    Set_Scroll_Area_Ok_Key(n, 2, &target);
    Set_Scroll_Area_Help_Key(n, 3, &target);
    Set_Scroll_Area_Wait_Key(n, 1);
    Set_Scroll_Area_Hover_Rect(n, 1, 2, 3, 4);
    Undefine_Scroll_Area(n);
    // Getting the same slot back is what gives the checks below their meaning; another slot would
    // hold no old values.
    EXPECT_EQ(Reserve_Scroll_Area(), n);
    const ScrollArea* a = Scroll_Area_Of(n);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->handle, SCROLL_RESERVED_HANDLE);
    EXPECT_EQ(a->active, 0);
    EXPECT_EQ(a->stop, nullptr);
    EXPECT_EQ(a->esc_target, nullptr);
    EXPECT_EQ(a->enter_target, nullptr);
    EXPECT_EQ(a->f1_target, nullptr);
    EXPECT_EQ(a->wait_key, 0);
    EXPECT_EQ(a->hover_set, 0);
    // A reserved slot takes items before its sheet area exists.
    EXPECT_EQ(Add_Text_to_Scroll_Area(n, 5, 20, "x", 0, 0, 0), 30);
    Create_Reserved_Scroll_Area(n, 100, 100, 399, 299, 0, 1);
    EXPECT_NE(a->handle, SCROLL_RESERVED_HANDLE);
    EXPECT_EQ(a->active, 1);
    // Here the rectangle is passed without the extra 17 pixels, so the slider takes them from the
    // window: 399 - 17 = 382.
    EXPECT_EQ(a->x2, 399 - 17);
    // The text added while the slot was only reserved is kept when the sheet area is created.
    EXPECT_EQ(a->items.size(), 1u);
}

// The first area() reads the four strings and later ones use the stored values, so changing a
// string to 0 afterwards has no effect.
TEST_F(ScrollItems, ShortKeySwitchesAreReadOnceFromTheUserStrings)
{
    plat_user_string_set("UseSheetBreakShortKey", "1");
    plat_user_string_set("UseSheetOkShortKey", "x");
    plat_user_string_set("UseSheetJumpShortKey", "7");
    area();
    EXPECT_EQ(Scroll_Short_Keys().brk, 1);
    EXPECT_EQ(Scroll_Short_Keys().ok, 0);  // no integer
    EXPECT_EQ(Scroll_Short_Keys().help, 0);
    EXPECT_EQ(Scroll_Short_Keys().jump, 7);
    plat_user_string_set("UseSheetBreakShortKey", "0");
    area();
    EXPECT_EQ(Scroll_Short_Keys().brk, 1);
    // Four readings for two areas: the second one asked for none.
    EXPECT_EQ(plat_journal_find("USERSTRING", nullptr), 4);
}

TEST_F(ScrollItems, TextFontFlagsAlignmentAndGrowth)
{
    int n = area();
    // The flags are taken apart: 0x60002 is 0x20000 (strong shadow) plus 0x40000 (soft shadow)
    // plus font 2. The font keeps the low part, and x2 takes the style: 0 plain, 1 bold, 2 strong,
    // 3 soft.
    Add_Text_to_Scroll_Area(n, 10, 20, "a", 0x60002, 5, 0);
    EXPECT_EQ(last(n).font, 2);
    EXPECT_EQ(last(n).x2, 2);  // strong shadow wins over the soft one
    Add_Text_to_Scroll_Area(n, 10, 20, "a", 0x41003, 5, 0);
    EXPECT_EQ(last(n).font, 0x1003);
    EXPECT_EQ(last(n).x2, 3);
    Add_Text_to_Scroll_Area(n, 10, 20, nullptr, 0x11000, 5, 0);  // null text: empty
    EXPECT_EQ(last(n).x2, 1);
    EXPECT_EQ(last(n).text, "");
    // Six characters of font 0x1000 measure 7 * 6 - 2 = 40 pixels.
    Add_Text_to_Scroll_Area(n, 300, 40, "abcdef", 0x1000, 5, 1);
    // Right-aligned text is stored by its left edge, 300 - 40 = 260, so drawing needs no
    // alignment. The content then reaches 300 + 10 across and 40 + 10 down.
    EXPECT_EQ(last(n).x1, 260);
    int w, h;
    content(n, &w, &h);
    EXPECT_EQ(w, 310);
    EXPECT_EQ(h, 50);
    // Checkboxes keep only bold; rotated texts at 270 degrees grow downwards.
    Add_Checkbox_to_Scroll_Area(n, 10, 60, "c", 0x60000, 5, nullptr, nullptr);
    EXPECT_EQ(last(n).x2, 0);
    Add_Rotated_Text_to_Scroll_Area(n, 10, 100, "abcdef", 0x11000, 5, 270);
    EXPECT_EQ(last(n).y2, 1024);
    EXPECT_EQ(last(n).x2, 1);
    content(n, &w, &h);
    // The 40 pixels of text run down from y 100, and the margin of 10 is added: 150.
    EXPECT_EQ(h, 150);
}

TEST_F(ScrollItems, ContentGrowthOfEachKind)
{
    // Static, because the functions in the table below capture nothing and could not reach a local
    // variable.
    static const unsigned char rows[8] = {0};
    static const ScrollMask mask = {16, 4, 2, rows};
    int v = 0;
    // Each case adds one item to an empty area. The margins differ by kind: the choice region gets
    // 10 beyond its right edge and its top (100 + 10, 500 + 10), the button none (10 + 36, 20 +
    // 24), the box 4 on each side measured. The string list is 10 + 10 * 8 + 10 = 100 wide
    // whatever font it is given.
    struct Case {
        const char* what;
        int (*add)(int n, int* v);
        int w, h;  // content size afterwards on an empty area
    } cases[] = {
        {"choice region counts its top only",
         [](int n, int*) { return Add_Choice_Region_to_Scroll_Area(n, 0, 500, 100, 900, 1, nullptr); }, 110, 510},
        {"filled rectangle without margin",
         [](int n, int*) { return Add_Filled_Rect_to_Scroll_Area(n, 0, 0, 150, 505, 3); }, 150, 505},
        {"mask", [](int n, int*) { return Add_Bitmap_to_Scroll_Area(n, 10, 20, &mask, 1); }, 35, 33},
        {"picture list", [](int n, int* v) {
             return Add_Picture_List_to_Scroll_Area(n, 10, 20, "p.bmp", 40, 30, 3, 0, v, nullptr);
         }, 81, 66},
        {"button without margin", [](int n, int* v) {
             return Add_Button_to_Scroll_Area(n, 10, 20, 36, 24, "b.bmp", 0, 0, 0, nullptr, 1, v, nullptr);
         }, 46, 44},
        {"multi-line box", [](int n, int*) {
             static char buf[8] = "x";
             return Add_Multiline_Text_to_Scroll_Area(n, 5, 60, 200, 120, buf, 8, 0, 0, 0, nullptr);
         }, 204, 124},
        {"string list: 8 pixels a character of font 0", [](int n, int* v) {
             static const ScrollListEntry e[1] = {{0, "a"}};
             return Add_Stringlist_to_Scroll_Area(n, 10, 20, e, 0x1000, 10, 1, v, nullptr);
         }, 100, 30},
    };
    for (const Case& c : cases) {
        // The content size only grows while items are added, so every case needs a fresh area.
        Reset_Scroll_Areas();
        int n = area();
        c.add(n, &v);
        int w, h;
        content(n, &w, &h);
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
}

// Two widths are at work: the field shows as many characters as the format gives for zero, while
// the content grows by the whole text of the value.
TEST_F(ScrollItems, NumberFieldTextIsCutAndNeverOverflows)
{
    int n = area();
    double v = 1234.5;
    Add_Float_to_Scroll_Area(n, 10, 20, &v, "%5.2f", 0x11000, 0, nullptr);
    EXPECT_EQ(last(n).aux_a, 5);       // " 0.00"
    EXPECT_EQ(last(n).font, 0);        // 0x1000 and bold taken off
    EXPECT_EQ(last(n).x2, 1);
    int w, h;
    content(n, &w, &h);
    EXPECT_EQ(w, 10 + 8 * 7 - 3 + 10);  // "1234.50" measured whole
    double huge = 1e300;                 // "%f" of it has 301 digits
    Add_Float_to_Scroll_Area(n, 10, 40, &huge, "%f", 0, 0, nullptr);
    // The formatted text ends after 110 characters, and the content is measured from that
    // shortened text.
    EXPECT_EQ(Scroll_Format_Number("%f", huge).size(), 110u);
    content(n, &w, &h);
    EXPECT_EQ(w, 10 + 8 * 110 - 3 + 10);
}

// Adding a list corrects the caller's index at once. With 3 entries the valid indices are 0 to 2,
// so 3 and -1 both become 0 and 2 stays.
TEST_F(ScrollItems, ListIndicesOutOfRangeBecomeZero)
{
    int n = area();
    static const ScrollListEntry e[3] = {{0, "a"}, {0, "b"}, {0, "c"}};
    int index = 3, ok = 2, neg = -1, pic = 7;
    Add_Stringlist_to_Scroll_Area(n, 10, 20, e, 0, 5, 3, &index, nullptr);
    Add_Stringlist_to_Scroll_Area(n, 10, 40, e, 0, 5, 3, &ok, nullptr);
    Add_Stringlist_to_Scroll_Area(n, 10, 60, e, 0, 5, 3, &neg, nullptr);
    Add_Picture_List_to_Scroll_Area(n, 10, 80, "p.bmp", 20, 20, 7, 0, &pic, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(neg, 0);
    EXPECT_EQ(pic, 0);
    int radio = 9;
    Add_Radio_to_Scroll_Area(n, 10, 100, "r", 0, 0, 1, &radio, nullptr);
    EXPECT_EQ(radio, 9);  // an option never changes its int by being added
}

TEST_F(ScrollItems, AChoiceRegionGivesBackAFullWidthPointer)
{
    int n = area();
    intptr_t target = 0;
    // Needs more than 32 bits: passed through an int anywhere on its way, it would come back as
    // 0x56789abc.
    const intptr_t value = static_cast<intptr_t>(0x123456789abcLL);
    Add_Choice_Region_to_Scroll_Area(n, 0, 0, 100, 50, value, &target);
    Show_Scroll_Area(n);
    plat_click_push(150, 120);
    EXPECT_EQ(Edit_Scroll_Area(n), 1);
    EXPECT_EQ(target, value);
}

// Never called here; the tests only compare the addresses. The parameter type selects which
// Set_Item_Change_Callback is meant.
void on_int(int) {}
void on_number(double*) {}

TEST_F(ScrollItems, SettersChangeOnlyTheLastItemOfTheirTypes)
{
    int n = area();
    char field[] = "abcdef";
    Add_Text_Field_to_Scroll_Area(n, 10, 20, field, 0x1003, 0, nullptr);
    EXPECT_EQ(last(n).font, 3);
    EXPECT_EQ(last(n).aux_a, 6);
    // A width above the 6 characters the field can hold is limited to 6; a smaller one is taken as
    // given.
    Set_Text_Field_Width(n, 20);
    EXPECT_EQ(last(n).y2, 6);
    Set_Text_Field_Width(n, 4);
    EXPECT_EQ(last(n).y2, 4);
    Set_Field_Disabled_Text(n, "aus");
    EXPECT_EQ(last(n).text2, "aus");
    Set_Item_Change_Callback(n, on_int);  // not for text fields
    EXPECT_EQ(last(n).on_int, nullptr);

    Add_Choice_Region_to_Scroll_Area(n, 0, 0, 10, 10, 1, nullptr);
    Set_Choice_Region_Cursor(n, 18);
    Set_Choice_Region_Tooltip(n, "Hilfe", 0x11000, 4, 1);
    EXPECT_EQ(last(n).aux_a, 18);
    EXPECT_EQ(last(n).text, "Hilfe");
    EXPECT_EQ(last(n).font, 0x1000);
    EXPECT_EQ(last(n).aux_b, 17);
    // A choice region is no picture, so pinning has to leave its aux_a alone.
    Pin_Last_Picture(n);
    EXPECT_EQ(last(n).aux_a, 18);

    double d = 0;
    Add_Float_to_Scroll_Area(n, 10, 40, &d, "%g", 0, 0, nullptr);
    // A number field takes only the callback with a double pointer and ignores the one with an
    // int; the checkbox below does the reverse.
    Set_Item_Change_Callback(n, on_int);
    Set_Item_Change_Callback(n, on_number);
    EXPECT_EQ(last(n).on_int, nullptr);
    EXPECT_EQ(last(n).on_number, on_number);
    int c = 0;
    Add_Checkbox_to_Scroll_Area(n, 10, 60, nullptr, 0, 0, &c, nullptr);
    Set_Item_Change_Callback(n, on_number);
    Set_Item_Change_Callback(n, on_int);
    EXPECT_EQ(last(n).on_number, nullptr);
    EXPECT_EQ(last(n).on_int, on_int);
    static char box[4] = "";
    Add_Multiline_Text_to_Scroll_Area(n, 0, 0, 100, 100, box, 4, 0, 0, 0, nullptr);
    EXPECT_EQ(last(n).ml->font, 0x1003);
    EXPECT_EQ(last(n).ml->capacity, 3);  // the terminator stays inside the 4 bytes
    Set_Multiline_Font(n, 0);
    EXPECT_EQ(last(n).ml->font, 0);
    size_t before = Scroll_Area_Of(n)->items.size();
    // Still returns a y position, 100 + 9, so that a caller that lays out downwards can go on
    // although nothing was added.
    EXPECT_EQ(Add_Multiline_Text_to_Scroll_Area(n, 0, 0, 100, 100, nullptr, 4, 0, 0, 0, nullptr), 109);
    EXPECT_EQ(Scroll_Area_Of(n)->items.size(), before);  // no buffer, no item
}

TEST_F(ScrollItems, MarkersCutTheTailOfTheList)
{
    int n = area();
    Add_Text_to_Scroll_Area(n, 10, 20, "a", 0, 0, 0);
    Add_Marker_to_Scroll_Area(n, 5);
    Add_Text_to_Scroll_Area(n, 10, 40, "b", 0, 0, 0);
    Add_Marker_to_Scroll_Area(n, 6);
    Add_Text_to_Scroll_Area(n, 10, 60, "c", 0, 0, 0);
    // A marker that is not in the list deletes nothing.
    Delete_Scroll_Items_From_Marker(n, 9);
    EXPECT_EQ(Scroll_Area_Of(n)->items.size(), 5u);
    // The marker goes together with all that follows it: of a, 5, b, 6, c the first three remain.
    Delete_Scroll_Items_From_Marker(n, 6);
    EXPECT_EQ(Scroll_Area_Of(n)->items.size(), 3u);
    EXPECT_EQ(last(n).text, "b");
    int w, h;
    content(n, &w, &h);
    EXPECT_EQ(h, 70);  // not reduced
    Delete_Scroll_Items_From_Marker(n, 5);
    EXPECT_EQ(Scroll_Area_Of(n)->items.size(), 1u);
    // Unlike a cut at a marker, this also sets the content size back to 0.
    Free_Scroll_Items(n);
    EXPECT_TRUE(Scroll_Area_Of(n)->items.empty());
    content(n, &w, &h);
    EXPECT_EQ(h, 0);
}

}  // namespace
