// Hover help (tooltips, hover pictures, hover areas, ready-made buttons) and
// row tables (drawing, row buttons, column menu with sorting and the fill
// sheet), driven through the stand-in's scripted input. The area of the
// fixture shows its content at screen (100, 100) + content point.
#include "forms/fieldlabels.h"
#include "forms/hoverhelp.h"
#include "forms/rowtable.h"

#include "areatest.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives hover help and row tables against one escape area that covers the fixture's scroll area,
// then checks drawing log, journal and stored state. A hover test selects the field area, sets the
// last field's rectangle, attaches a tooltip or button to it, moves the mouse variables and calls
// the idle callback by hand. The row tests build on the same fixture: they redraw the table, queue
// a press and let the table handle it. Hover, field and table state outlives a single test, so it
// is reset before each one; hover and table state is also cleared before the base fixture is torn
// down.
class Hover : public AreaTest {
protected:
    int dx = 0, dy = 0;
    int esc = -1;
    void SetUp() override
    {
        AreaTest::SetUp();
        Reset_Hover_Help();
        Reset_Field_Context();
        Reset_Row_Tables();
        esc = Add_Escape_Area_to_PS(100, 100, 399, 299, 0, 2000);
    }
    void TearDown() override
    {
        Reset_Row_Tables();
        Reset_Hover_Help();
        AreaTest::TearDown();
    }
    // Expects slot 0, so it works only as the first registration of a test. The offsets go in by
    // address and have to live as long as the fixture, hence members and not locals.
    void register_area() { ASSERT_EQ(Register_Hover_Area(esc, n, 100, 100, 399, 299, &dx, &dy), 0); }
    // The order is both x values, then both y values, as Set_Last_Field_Rect takes them. Rectangle
    // and enable flag apply to the tooltip set next, so call this before each Set_Field_Tooltip
    // that needs another field.
    void field(int x1, int x2, int y1, int y2, int enable)
    {
        Set_Last_Field_Rect(x1, x2, y1, y2);
        Set_Last_Field_Enable(enable);
    }
    // Only sets the mouse variables; nothing reacts until Hover_Idle_Callback is called.
    void mouse_at_content(int x, int y)
    {
        M_XPOS = 100 + x;
        M_YPOS = 100 + y;
    }
};

TEST_F(Hover, TooltipKeepsFiveLinesAndStaysUntilTheMouseLeavesAllFields)
{
    register_area();
    EXPECT_EQ(plat_journal_find("CALLALWAYS", "on"), 1);
    Select_Field_Area(n);
    field(10, 60, 20, 38, 1);
    // Six lines go in and the sixth is dropped, which gives a height of 5 * 12 + 6 = 66 and a
    // width of 14.
    const Tooltip* t = Set_Field_Tooltip("a\nb\nc\nd\ne\nf", 1, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lines, 5);
    EXPECT_STREQ(t->line[4], "e");
    EXPECT_EQ(t->height, 5 * 12 + 6);
    EXPECT_EQ(t->width, 6 + 5 + 3);  // one character of 0x1000 measures 5
    field(10, 60, 50, 68, 1);
    ASSERT_NE(Set_Field_Tooltip("zwei", 0, 0), nullptr);

    // The counts below start from here. With the field's middle at 100 + (10 + 60) / 2 = 135 and
    // the top at 143, the saved rectangle ends at 135 + 14 = 149 and 143 + 66 = 209.
    plat_draw_log_clear();
    mouse_at_content(30, 30);
    Hover_Idle_Callback();
    EXPECT_EQ(Tooltip_Shown(), 1);
    // Below the field: top = bottom 38 + 100 + 5, left = middle of the field.
    EXPECT_EQ(plat_draw_log_find("pxSvRc", "135 143 149 209"), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"e\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"f\""), 0);

    mouse_at_content(30, 60);  // straight onto the second field
    Hover_Idle_Callback();
    EXPECT_EQ(Tooltip_Shown(), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"zwei\""), 0);
    EXPECT_EQ(plat_draw_log_find("pxStRc", ""), 0);

    // y 44 lies between the first field's bottom 38 and the second's top 50. Only this gap puts
    // the saved screen back and lets the second tooltip appear on the next visit.
    mouse_at_content(30, 44);  // between the fields
    Hover_Idle_Callback();
    EXPECT_EQ(Tooltip_Shown(), 0);
    EXPECT_EQ(plat_draw_log_find("pxStRc", "135 143"), 1);

    mouse_at_content(30, 60);
    Hover_Idle_Callback();
    EXPECT_EQ(plat_draw_log_find("pxText", "\"zwei\""), 1);

    // An inactive owner shows nothing.
    mouse_at_content(30, 44);
    Hover_Idle_Callback();
    // The mouse was moved into the gap first, so no tooltip is left over and the 0 below comes
    // from the inactive owner alone.
    Change_Activity_PS(esc, 0);
    mouse_at_content(30, 30);
    Hover_Idle_Callback();
    EXPECT_EQ(Tooltip_Shown(), 0);
}

TEST_F(Hover, TooltipsAreDroppedForDisabledFieldsAndWithoutHoverHelp)
{
    Select_Field_Area(n);
    field(10, 60, 20, 38, 1);
    EXPECT_EQ(Set_Field_Tooltip("ohne Hover", 0, 0), nullptr);
    register_area();
    field(10, 60, 20, 38, 0);
    EXPECT_EQ(Set_Field_Tooltip("gesperrt", 0, 0), nullptr);
    field(10, 60, 20, 38, 1);
    // A line without a break is split after 99 characters: 150 gives 99 and 51, stored as two
    // lines of one tooltip.
    std::string longline(150, 'x');
    const Tooltip* t = Set_Field_Tooltip(longline.c_str(), 0, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->lines, 2);  // 99 characters, then the rest
    EXPECT_EQ(std::string(t->line[1]).size(), 51u);
    // Starts at 1 because the long tooltip already holds one place; the two refused ones above
    // took none.
    for (int i = 1; i < MAX_TOOLTIPS; ++i) Set_Field_Tooltip("t", 0, 0);
    EXPECT_EQ(Tooltip_Count(), MAX_TOOLTIPS);
    EXPECT_EQ(Set_Field_Tooltip("zu viel", 0, 0), nullptr);
    Select_Field_Area(n);  // a new build empties the list
    EXPECT_EQ(Tooltip_Count(), 0);
}

TEST_F(Hover, TheTwentyFirstHoverAreaIsRefusedAndReleaseSwitchesOff)
{
    // The return value is the slot, and each area number equals its slot here, so slot 19 can be
    // checked by its number after the refusal.
    for (int i = 0; i < MAX_HOVER_AREAS; ++i) EXPECT_EQ(Register_Hover_Area(esc, i, i, 0, 10, 10, &dx, &dy), i);
    EXPECT_EQ(Register_Hover_Area(esc, 77, 1, 2, 3, 4, &dx, &dy), -1);
    EXPECT_EQ(Hover_Area_Count(), MAX_HOVER_AREAS);
    EXPECT_EQ(Hover_Area_At(19)->area, 19);
    EXPECT_EQ(Hover_Area_Of(77), nullptr);
    // Two releases more than there are registrations: the count has to stop at 0 and not go
    // negative.
    for (int i = 0; i < MAX_HOVER_AREAS + 2; ++i) Release_Hover_Area();
    EXPECT_EQ(Hover_Area_Count(), 0);
    EXPECT_EQ(Hover_Active(), 0);
    EXPECT_GE(plat_journal_find("CALLALWAYS", "off"), 1);
    Resume_Hover_Callback(1);  // not active: stays off
    // Still one "on" in the journal: twenty registrations switched the callback on once, and the
    // resume added nothing.
    EXPECT_EQ(plat_journal_find("CALLALWAYS", "on"), 1);
}

TEST_F(Hover, TextButtonShowsItsHoverPictureAndRedrawsTheNormalOneOnLeaving)
{
    register_area();
    Select_Field_Area(n);
    intptr_t chosen = 0;
    const HoverPicture* p = Add_Text_Button(n, 20, 20, 80, 0, 0, "OK", 5, &chosen, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->normal, "TextButtonBg.bmp");
    EXPECT_STREQ(p->hover, "TextButtonBg_ro.bmp");
    const HoverPicture* q = Add_Framed_Hover_Text(n, 20, 60, 80, 0, 0, BLACK_CI, BLACK_CI, "Rahmen", 6, &chosen, 1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->normal[0], '\0');
    // The text is centred in the width less one pixel: (79 - 48) / 2 is 15 in whole numbers, so it
    // starts at 35.
    EXPECT_EQ(q->text_x, 20 + (79 - (45 + 3)) / 2);  // "Rahmen" is 6 * 8 - 3 wide in font 0
    EXPECT_EQ(Hover_Picture_Count(), 2);

    plat_draw_log_clear();
    mouse_at_content(50, 30);
    Hover_Idle_Callback();
    EXPECT_EQ(Hover_Picture_Shown(), 1);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "TextButtonBg_ro.bmp"), 1);
    mouse_at_content(50, 50);
    Hover_Idle_Callback();
    EXPECT_EQ(Hover_Picture_Shown(), 0);
    EXPECT_EQ(plat_draw_log_find("pxDrawPartialTransparentDIB", "TextButtonBg.bmp"), 1);
    // Leaving a button with a normal picture draws that picture over the hover one, so no saved
    // screen is put back.
    EXPECT_EQ(plat_draw_log_find("pxStRc", ""), 0);

    // A framed text has no normal picture: leaving restores the screen.
    mouse_at_content(50, 70);
    Hover_Idle_Callback();
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Rahmen\""), 2);  // drawn twice (bold)
    mouse_at_content(50, 90);
    Hover_Idle_Callback();
    EXPECT_EQ(plat_draw_log_find("pxStRc", ""), 1);
}

TEST_F(Hover, ReadyMadeButtonsAnswerTheirWidths)
{
    Select_Field_Area(n);
    int active = 1, target = 0;
    // "Lastkollektive importieren aus Datei ..." has 40 characters (7n - 2 + 3).
    EXPECT_EQ(Add_Ascii_Import_Button(10, 40, nullptr, 3, &target, &active), 281 + 54);
    // A reference to the area's own list, so items.back() further down also sees the component
    // button added later.
    const auto& items = Scroll_Area_Of(n)->items;
    ASSERT_FALSE(items.empty());
    const ScrollAreaItem& b = *items.back();
    EXPECT_EQ(b.type, SCROLL_BUTTON);
    EXPECT_EQ(b.x1, 10 + 281 + 3);
    EXPECT_EQ(b.y1, 40 - 16);
    // Without the selection tool (no EXEC) the component button is disabled.
    plat_unsetenv_kbz("EXEC");
    Add_Component_Import_Button(10, 90, "Lager ", 4, &target, &active);
    EXPECT_FALSE(items.back()->enabled());
    // Drops the selected area, which is why the next builder answers -1 instead of a width.
    Reset_Field_Context();
    EXPECT_EQ(Add_Delete_Collectives_Button(0, 0, "weg", 1, &target, &active), -1);
}

// ---- Row tables -----------------------------------------------------------------

struct Row {
    int id;
    // The column marker reaches this field through its offset in the row, for sorting as well as
    // for filling.
    double value;
};

class Rows : public Hover {
protected:
    int t = -1;
    void SetUp() override
    {
        Hover::SetUp();
        // 30 is the top of the first row and 20 the row height, so row k starts at 30 + (k - 1) *
        // 20, for example row 2 at 50. Presses at y 15 hit the column markers above the rows.
        t = Define_Row_Table(n, 30, 10, 250, 20, sizeof(Row), nullptr);
        ASSERT_GE(t, 0);
    }
    // Appends to the rows already there, with ids starting at 1 again on each call. The local row
    // is gone after its iteration, so the tests rely on the table holding its own copy.
    void rows(std::initializer_list<double> values)
    {
        int id = 1;
        for (double v : values) {
            Row r{id++, v};
            Append_Row(t, &r);
        }
    }
    // The position of the walk belongs to the table, not to the caller: another First_Row on the
    // same table starts it over, so don't nest walks.
    std::vector<double> values()
    {
        std::vector<double> out;
        for (void* p = First_Row(t); p; p = Next_Row(t)) out.push_back(static_cast<Row*>(p)->value);
        return out;
    }
    // Counts what has been drawn into the area since it was last cleared, not what the table
    // currently holds.
    int images(RowImage kind)
    {
        int k = 0;
        for (const auto& it : Scroll_Area_Of(n)->items)
            if (it->type == SCROLL_IMAGE && it->image == Row_Table_Image(kind)) ++k;
        return k;
    }
    // A press at a content point, handled by the table.
    // then: the events that follow the press (menu choice, fill sheet).
    int press(int x, int y, const std::function<void()>& then = nullptr)
    {
        Clear_Scroll_Area(n);
        Draw_Row_Table(t);
        Show_Scroll_Area(n);
        plat_click_push(100 + x, 100 + y);
        if (then) then();
        M_LEFT = 0;
        return Handle_Row_Table(t);
    }
};

TEST_F(Rows, AtTheMaximumDuplicatesShowTheUnavailableImageAndNoNewRowButton)
{
    Set_Row_Buttons(t, ROW_DUPLICATE, 220, 2);
    Set_Row_Buttons(t, ROW_NEW, 0, 2);
    Set_Max_Rows(t, 3);
    rows({1, 2});
    Draw_Row_Table(t);
    EXPECT_EQ(images(ROW_IMAGE_DUPLICATE), 2);
    EXPECT_EQ(images(ROW_IMAGE_NEW), 1);
    // Without clearing, the two duplicate images of the first drawing would still be counted
    // below.
    Clear_Scroll_Area(n);
    rows({3});
    Draw_Row_Table(t);
    EXPECT_EQ(images(ROW_IMAGE_DUPLICATE), 0);
    EXPECT_EQ(images(ROW_IMAGE_DUPLICATE_OFF), 3);
    EXPECT_EQ(images(ROW_IMAGE_NEW), 0);
}

TEST_F(Rows, RowButtonsDeleteDuplicateAndAppend)
{
    Set_Row_Buttons(t, ROW_DELETE, 200, 2);
    Set_Row_Buttons(t, ROW_DUPLICATE, 220, 2);
    Set_Row_Buttons(t, ROW_NEW, 0, 2);
    Row templ{9, 99};
    // Supplies the contents of a row made by the new-row button; the 99 at the end of the list
    // below comes from here.
    Set_Template_Row(t, &templ);
    rows({1, 2, 3});
    EXPECT_EQ(press(215, 60), 2);  // delete button of row 2 (y 50)
    EXPECT_EQ(values(), (std::vector<double>{1, 3}));
    EXPECT_EQ(press(230, 40), 2);  // duplicate row 1 (y 30)
    EXPECT_EQ(values(), (std::vector<double>{1, 1, 3}));
    // With three rows the button sits at 30 + 3 * 20 = 90, so its place moves with the row count.
    EXPECT_EQ(press(15, 100), 2);  // new-row button below row 3 (y 90)
    EXPECT_EQ(values(), (std::vector<double>{1, 1, 3, 99}));
    EXPECT_EQ(press(100, 45), 1);  // inside, on nothing
    EXPECT_EQ(press(300, 45), 0);  // outside the table
    EXPECT_EQ(Row_Count(t), 4);
    void* third = First_Row(t);
    third = Next_Row(t);
    third = Next_Row(t);
    EXPECT_EQ(Row_Number_Of(t, third), 3);
    // Row numbers count from 1, which leaves 0 to mean that the pointer is no row of this table,
    // whatever its contents.
    Row foreign{0, 0};
    EXPECT_EQ(Row_Number_Of(t, &foreign), 0);
}

TEST_F(Rows, ColumnMenuSortsAndTheFillSheetFillsAllRowsOrARange)
{
    Add_Column_Marker(t, 100, 15, 0, COLUMN_SORTABLE | COLUMN_FILLABLE, "%6.1f", offsetof(Row, value));
    rows({3, 1, 2});
    EXPECT_EQ(press(100, 15, [] { plat_menu_push("aufsteigend"); }), 1);
    EXPECT_EQ(values(), (std::vector<double>{1, 2, 3}));
    press(100, 15, [] { plat_menu_push("absteigend"); });
    EXPECT_EQ(values(), (std::vector<double>{3, 2, 1}));

    Clear_Rows(t);
    rows({0, 0, 0, 0});
    // The sheet lies centred: (349, 265); start field at (444, 298), step
    // field at (444, 328), first row (384, 435), last row (524, 435), radio
    // "Zeilenausschnitt" at (514, 380).
    press(100, 15, [] {
        // Events are used up in this order: the menu entry, then a click two pixels inside a field
        // followed by the value typed there, and last code 200, which carries out the filling.
        // Start 10 and step 5 give 10, 15, 20, 25.
        plat_menu_push("Spalte belegen");
        plat_click_push(446, 300);
        plat_edit_push(10.0);
        plat_click_push(446, 330);
        plat_edit_push(5.0);
        plat_code_push(200);
    });
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Tabellenspalte belegen"), 1);
    EXPECT_EQ(values(), (std::vector<double>{10, 15, 20, 25}));

    Clear_Rows(t);
    rows({0, 0, 0, 0});
    press(100, 15, [] {
        plat_menu_push("Spalte belegen");
        // Chooses the row range, here rows 2 to 3. The start value belongs to the first row of the
        // range and not to row 1, so row 2 gets 10, row 3 gets 15, and rows 1 and 4 keep their 0.
        plat_click_push(516, 382);
        plat_click_push(526, 437);
        plat_edit_push(3.0);
        plat_click_push(386, 437);
        plat_edit_push(2.0);
        plat_click_push(446, 300);
        plat_edit_push(10.0);
        plat_click_push(446, 330);
        plat_edit_push(5.0);
        plat_code_push(200);
    });
    EXPECT_EQ(values(), (std::vector<double>{0, 10, 15, 0}));

    // Cancel changes nothing; a column that is not fillable cannot be filled.
    press(100, 15, [] {
        plat_menu_push("Spalte belegen");
        plat_code_push(100);
    });
    EXPECT_EQ(values(), (std::vector<double>{0, 10, 15, 0}));
    Add_Column_Marker(t, 150, 15, 0, COLUMN_SORTABLE, nullptr, offsetof(Row, value));
    press(150, 15, [] { plat_menu_push("Spalte belegen"); });
    // This column's menu lacks the fill entry, so the queued choice finds no match and the menu
    // counts as cancelled. The cancelled sheet above is not counted, as its menu choice had
    // succeeded.
    EXPECT_EQ(plat_journal_find("MENU", "cancelled"), 1);
}

TEST_F(Rows, FreeRowTableReleasesOnlyThatAreasTablesAndSlotsRunOut)
{
    int other = Define_Row_Table(n + 1, 0, 0, 10, 20, sizeof(Row), nullptr);
    rows({1});
    Free_Row_Table(n);
    EXPECT_EQ(Row_Count(t), 0);
    EXPECT_EQ(First_Row(t), nullptr);
    Row r{1, 1};
    Append_Row(other, &r);
    EXPECT_EQ(Row_Count(other), 1);
    // One table fewer than the maximum, because the other area's table still holds a slot; the
    // slot freed above is used again.
    for (int i = 0; i < MAX_ROW_TABLES - 1; ++i) EXPECT_GE(Define_Row_Table(5, 0, 0, 10, 20, 8, nullptr), 0);
    EXPECT_EQ(Define_Row_Table(5, 0, 0, 10, 20, 8, nullptr), -1);
    Append_Row(MAX_ROW_TABLES, &r);  // a slot out of range does nothing
    EXPECT_EQ(Row_Count(MAX_ROW_TABLES), 0);
}

}  // namespace
