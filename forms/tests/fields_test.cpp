// Input fields and the limited number field: items, widths and modes in the
// fixture's area, bindings through a dialog run, and the limit hints in the
// stand-in's journal.
#include "forms/dialog.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/fields.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"
#include "forms/picchoice.h"

#include "areatest.h"

#include <cstring>
#include <string>

namespace {

// Checks which items the field functions put into a scroll area, the width they return and what
// they do to the caller's variable. Most tests add fields directly to the fixture's area and
// inspect the newest item through last() and count(). Bounds and scale factors that are settled at
// a commit are tested through a real dialog, whose build callback adds the field. SetUp selects
// the area only after resetting the field context, because without a selected area the functions
// add nothing and return 0.
class Fields : public AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        Reset_Field_Context();
        Reset_Message_Output();
        Reset_Dialogs();
        Reset_Hover_Help();
        Select_Field_Area(n);
    }
    void TearDown() override
    {
        Reset_Dialogs();
        Reset_Message_Output();
        AreaTest::TearDown();
    }
    // Needs at least one item in the area, since back() of an empty list is undefined.
    const ScrollAreaItem& last() { return *Scroll_Area_Of(n)->items.back(); }
    size_t count() { return Scroll_Area_Of(n)->items.size(); }
};

TEST_F(Fields, NumberFieldsTakeWidthFormatModeAndLastField)
{
    double v = 1.5;
    // The three modes by value: positive can be edited, negative is read-only on a grey box, zero
    // is switched off.
    int editable = 1, readonly = -1, off = 0;
    // 10 characters * 8 + 15 = 95, so the field spans x 20 to 115; its text starts 7 pixels in.
    EXPECT_EQ(Add_Float_Field(20, 40, &v, 10, 2, &editable), 95);
    EXPECT_EQ(last().type, SCROLL_NUMBER);
    EXPECT_EQ(last().x1, 27);
    EXPECT_EQ(last().text, "%10.2f");
    EXPECT_TRUE(last().enabled());
    int x1, x2, y1, y2, enable;
    Get_Last_Field(&x1, &x2, &y1, &y2, &enable);
    EXPECT_EQ(x1, 20);
    EXPECT_EQ(x2, 115);
    EXPECT_EQ(y1, 27);
    EXPECT_EQ(y2, 45);
    EXPECT_EQ(enable, 1);

    size_t before = count();
    Add_Float_Field(20, 80, &v, 6, 1, &readonly);
    ASSERT_EQ(count(), before + 2);  // the grey box and the field
    const ScrollAreaItem& box = *Scroll_Area_Of(n)->items[before];
    EXPECT_EQ(box.type, SCROLL_FILLED);
    EXPECT_EQ(box.colour, Nearest_RGB_Color(220, 220, 220));
    EXPECT_EQ(last().colour, Shade_Colour(Get_Field_Colour(), 40));
    EXPECT_FALSE(last().enabled());
    EXPECT_EQ(Get_Fill_Colour(), Nearest_Color_Index(255, 255, 255));  // restored
    Add_Float_Field(20, 120, &v, 6, 1, &off);
    EXPECT_EQ(last().colour, Nearest_RGB_Color(198, 195, 198));

    // A null value, a zero width and a missing area each return 0, and the count shows that the
    // first two add no item.
    before = count();
    EXPECT_EQ(Add_Float_Field(20, 40, nullptr, 10, 2, &editable), 0);
    EXPECT_EQ(Add_Float_Field(20, 40, &v, 0, 2, &editable), 0);
    EXPECT_EQ(count(), before);
    Reset_Field_Context();
    EXPECT_EQ(Add_Float_Field(20, 40, &v, 10, 2, &editable), 0);
}

TEST_F(Fields, TextFieldsArePaddedOrCut)
{
    // The padding is written into the caller's buffer, so that buffer must hold the full width and
    // the terminator, not just the present text.
    char text[16] = "ab";
    Add_Padded_Text_Field(10, 30, text, 5, nullptr);
    EXPECT_STREQ(text, "ab   ");
    std::strcpy(text, "abcdefg");
    int w = Add_Padded_Text_Field(10, 30, text, 5, nullptr);
    EXPECT_STREQ(text, "abcde");
    EXPECT_EQ(w, 5 * 8 - 3 + 16);  // font 0
    EXPECT_EQ(last().type, SCROLL_TEXT_FIELD);
    char empty[8] = "";
    EXPECT_EQ(Add_Text_Field(10, 60, empty, 0, nullptr), 13);
    char longer[32] = "xy";
    // The text is padded to the maximum of 12 characters, while the returned width counts the 8
    // visible ones: 64 + 19 = 83.
    EXPECT_EQ(Add_Text_Field_Max(10, 90, longer, 12, 8, nullptr), 8 * 8 + 19);
    EXPECT_EQ(std::strlen(longer), 12u);
}

TEST_F(Fields, OptionsAndListFields)
{
    int choice = 2, on = 1;
    // The chosen option is bold: "Zwei" 4 * 7 - 2 = 26, + 23 + 2.
    EXPECT_EQ(Add_Radio_Field(10, 30, "Zwei", 2, &choice, &on), 26 + 23 + 2);
    EXPECT_EQ(last().x2, 1);  // emphasis of the item
    // Same text width as before, but option 1 is not the chosen 2, so the 2 extra pixels for bold
    // are missing.
    EXPECT_EQ(Add_Radio_Field(10, 50, "Eins", 1, &choice, &on), 26 + 23);
    EXPECT_EQ(Add_Radio_Field(10, 70, nullptr, 3, &choice, &on), 13);
    int box = 0;
    EXPECT_EQ(Add_Checkbox_Field(10, 90, "Ja", &box, &on), 12 + 25 - 2);

    // A list whose index points at a separator shows the entry before it.
    char texts[3][9] = {"C20/25", "-------", "LC20/22"};
    int colours[3] = {1, 2, 3};
    int kinds[3] = {0, CHOICE_SEPARATOR, 2};
    int ids[3] = {0, -1, 1};
    ChoiceList list{1, 0, 3, 9, &texts[0][0], colours, kinds, ids};
    int index = 1;
    int w = Add_Choice_List_Field(10, 120, &list, &index, &on);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(last().type, SCROLL_STRING_LIST);
    // The integer division comes first and rounds the widest label down to a multiple of 8: a
    // label of 50 pixels would give 48 + 33 = 81.
    EXPECT_EQ(w, Label_Width("LC20/22", 0x1000) / 8 * 8 + 33);
    // The entries stay alive while the item shows them, also over a new selection.
    Select_Field_Area(n);
    EXPECT_STREQ(last().entries[2].text, "LC20/22");
    EXPECT_EQ(Add_List_Field(10, 150, &texts[0][0], nullptr, 1, 3, &index, &on), 0);
}

TEST_F(Fields, LimitedFieldReportsOncePerCrossingWithTheNameLiterally)
{
    double v = 100.01;
    EXPECT_EQ(Add_Limited_Float_Field(10, 30, &v, 1, 8, 2, 0, 100, "fck", nullptr), 79);
    EXPECT_EQ(plat_journal_find("PRINT", "HINWEIS: fck darf den Wert 100.00 nicht \x81" "berschreiten."), 1);
    EXPECT_DOUBLE_EQ(v, 100.0);
    Add_Limited_Float_Field(10, 30, &v, 1, 8, 2, 0, 100, "fck", nullptr);
    // An empty search text matches any message, so the unchanged total shows that the second call
    // was silent.
    EXPECT_EQ(plat_journal_find("PRINT", ""), 1);  // within the limit now

    // Over the limit, but printed with two decimals it is 100.00: the value is clamped and no hint
    // appears.
    v = 100.004;
    Add_Limited_Float_Field(10, 30, &v, 1, 8, 2, 0, 100, "fck", nullptr);
    EXPECT_EQ(plat_journal_find("PRINT", ""), 1);
    EXPECT_DOUBLE_EQ(v, 100.0);

    v = -0.5;
    // The percent sign must come out as typed, so the name cannot be used as a format string.
    Add_Limited_Float_Field(10, 30, &v, 1, 8, 1, 0, 100, "50%", nullptr);
    EXPECT_EQ(plat_journal_find("PRINT", "HINWEIS: 50% darf den Wert 0.0 nicht unterschreiten."), 1);
    EXPECT_DOUBLE_EQ(v, 0.0);

    v = 7;
    // With the limits crossed, the upper one decides and 7 becomes 3. Without a name the clamping
    // is silent.
    Add_Limited_Float_Field(10, 30, &v, 1, 8, 1, 5, 3, nullptr, nullptr);  // min > max, no name
    EXPECT_DOUBLE_EQ(v, 3.0);
    EXPECT_EQ(plat_journal_find("PRINT", ""), 2);
    Reset_Field_Context();
    v = 200;
    EXPECT_EQ(Add_Limited_Float_Field(10, 30, &v, 1, 8, 1, 0, 100, nullptr, nullptr), 0);
    EXPECT_DOUBLE_EQ(v, 100.0);  // clamped without an area too
    EXPECT_EQ(Add_Limited_Float_Field(10, 30, nullptr, 1, 8, 1, 0, 100, "x", nullptr), 0);
}

// A bounded int (1, 10) in a dialog: shown and committed within its bounds.
int g_int = 0;
double g_shown = -1;
void bounded_build(int area, int)
{
    Add_Bounded_Int_Field(10, 30, &g_int, 4, 1, 10, nullptr);
    // Read during the build, because the area and its items belong to the running dialog. The
    // pointer leads to the value the field displays, not to g_int.
    g_shown = *Scroll_Area_Of(area)->items.back()->number;
}

TEST_F(Fields, BoundedIntShowsAndCommitsItsBounds)
{
    DialogDescriptor d;
    DialogPage page;
    Init_Dialog_Descriptor(&d);
    Init_Dialog_Pages(1, &page);
    page.build = bounded_build;
    struct Case {
        int held, shown, stored;
    } cases[] = {{0, 1, 1}, {12, 10, 10}, {5, 5, 5}};
    for (const Case& c : cases) {
        g_int = c.held;
        // Set again in each round, since a run uses the preset up.
        d.preset_result = 200;
        EXPECT_EQ(Run_Dialog(&d, &page), 1);
        EXPECT_EQ(g_shown, c.shown) << c.held;
        EXPECT_EQ(g_int, c.stored) << c.held;
    }
}

double g_scaled = 0.002;
void scaled_build(int, int)
{
    Add_Symbol_Float_Field(10, 30, "\xEE", "c", &g_scaled, 1000, 6, 2, "\x89", nullptr);
}

TEST_F(Fields, ScaledFieldsBindOncePerDialog)
{
    DialogDescriptor d;
    DialogPage page;
    Init_Dialog_Descriptor(&d);
    Init_Dialog_Pages(1, &page);
    page.build = scaled_build;
    // Three codes make three cycles and so three builds of the same field. Scaling at each build
    // would multiply by 1000 every time; bound once, 0.002 becomes 2 and returns to 0.002 at the
    // end.
    plat_code_push(555);
    plat_code_push(555);
    plat_code_push(200);
    EXPECT_EQ(Run_Dialog(&d, &page), 1);
    EXPECT_DOUBLE_EQ(g_scaled, 0.002);
}

}  // namespace
