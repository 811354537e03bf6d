// Panels of the checks dialog driven as the dialog's loop drives them: a
// scripted value ends the sheet's edit with the widget's code, the code goes
// to Nchw_PanelEvent, and the model is read back. The rules (object rows,
// option dependencies, table read-back) are also checked as tables of cases.
#include "base/textutil.h"
#include "editors/comb_extr.h"
#include "editors/comb_factors.h"
#include "editors/comb_lkom.h"
#include "editors/comb_rules.h"
#include "editors/nchw_genrule.h"
#include "editors/nchw_model.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_propview.h"
#include "editors/nchw_settings.h"
#include "editors/tests/einw_fixture.h"
#include "editors/tests/nchw_fixture.h"
#include "forms/scrollarea.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Works on the single panel context of the dialog: a test builds records in the model, shows the
// panel of one of them, lets an event through and reads back the record, the widget states and
// what was drawn. Nchw_PanelEvent gets just a code, so the panel shown last decides which record
// changes. State tables computed by plain functions are tested without widgets. The constant
// exists for its initialiser, which switches the draw log on before the first test runs, since
// several tests search the log for pxText entries.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

// Entries are filled in the order of the calls. The tests number slot by position plus 1, and
// depends uses the same numbers, with 0 for an entry that depends on nothing.
void add_option(CheckTypeDef& t, int slot, int kind, int group, int value, int depends)
{
    CheckTypeOption& o = t.options[t.option_count++];
    o.slot = slot;
    o.option_kind = kind;
    o.group = group;
    o.value_or_style = value;
    o.depends_on = depends;
}

// Base for the panel tests: a property sheet with the widgets of the four panels. A test has to
// show a panel before it drives a field, as that sets the record which the field then edits.
class NchwPanelsTest : public NchwSheetTest {
protected:
    // Checks point to this member but the model's list of types does not contain it. Changes a
    // test makes here take effect at the next show of a panel.
    CheckTypeDef type;
    void SetUp() override
    {
        NchwSheetTest::SetUp();
        Define_Prop_Sheet(0, 0, 700, 460, 1, 0, "Nachweise", 10, 1);
        Nchw_CreateCheckPanelWidgets(0, 0);
        Nchw_CreateRulePanelWidgets();
        Nchw_CreateExtrPanelWidgets();
        Nchw_CreateCollectivePanelWidgets();
        type.id = 41;
        std::strcpy(type.name, "EC2 Biegung");
        type.extremizations_allowed = 1;
        type.collectives_allowed = 1;
        type.check_kind_mask = type.check_kind_default = 1;
        type.rule_mask = type.rule_default = 1;
        type.analysis_mode = 1;
    }
    void TearDown() override
    {
        // The order is the reverse of the set-up. The stored handle of the property view is
        // dropped before the scroll areas are reset, so it does not outlive its area, and the
        // sheet goes before the base fixture.
        Nchw_SetPropertyViewArea(-1);
        Reset_Scroll_Areas();
        Undefine_Prop_Sheet();
        NchwSheetTest::TearDown();
    }
    static NchwPanelContext& p() { return Nchw_Panels(); }
    // One turn of the dialog's loop on a scripted value of the widget.
    static int turn(int handle, double value)
    {
        // The value has to be queued before the edit starts; it ends the edit, which returns the
        // code of the widget. That code goes on to the panels, and 1 means that a panel recognised
        // it.
        plat_value_push(handle, value);
        const int code = Edit_Prop_Sheet();
        EXPECT_EQ(Nchw_PanelEvent(code), 1) << code;
        return code;
    }
    // Text variant for the name fields. With both overloads a literal 0 as value would be
    // ambiguous, being a number and a null pointer, so numbers are written with a decimal point.
    static int turn(int handle, const char* text)
    {
        plat_value_push(handle, text);
        const int code = Edit_Prop_Sheet();
        EXPECT_EQ(Nchw_PanelEvent(code), 1) << code;
        return code;
    }
    CheckEntry* check(int number, const char* name = "Nachweis")
    {
        CheckEntry* c = Nchw_NewCheck();
        c->number = number;
        c->active = 1;
        c->check_type = &type;
        Einw_SetName(c->name, NCHW_CHECK_NAME, name);
        return c;
    }
    static CollectiveEntry* collective(CheckEntry* c, int number, std::vector<CollectiveLine> lines = {})
    {
        CollectiveEntry* k = Nchw_AppendCollective(c);
        k->number = number;
        k->lines = lines;
        return k;
    }
    static std::vector<int> numbers(const CheckEntry* c)
    {
        std::vector<int> v;
        for (const CollectiveEntry* k = c->collectives.head; k; k = k->next)
            v.push_back(k->number);
        return v;
    }
};

// ---- Number and name fields ---------------------------------------------------------------

TEST_F(NchwPanelsTest, NumberFieldsCutToIntegersAndRaiseToOne)
{
    // The fraction is cut first and the result then raised to 1: 0.5 becomes 0 and then 1, 7.9
    // becomes 7, -3 becomes 1.
    struct Case {
        double typed;
        int number;
    } cases[] = {{0, 1}, {-3, 1}, {0.5, 1}, {7.9, 7}, {12, 12}};
    CheckEntry* c = check(5);
    CollectiveEntry* k = collective(c, 2);
    ExtremizationEntry* e = Nchw_AppendExtremization(c);
    e->number = 4;
    e->kind = 2;
    GenRuleEntry* r = Nchw_AppendGenRule(c);
    r->number = 3;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.typed);
        Nchw_ShowCheckPanel(c);
        EXPECT_EQ(turn(p().check.number, t.typed), NCHW_CODE_CHECK_NUMBER);
        EXPECT_EQ(c->number, t.number);
        EXPECT_EQ(p().number, t.number);  // the field shows it
        Nchw_ShowCollectivePanel(k);
        EXPECT_EQ(turn(p().coll.number, t.typed), NCHW_CODE_COLL_NUMBER);
        EXPECT_EQ(k->number, t.number);
        Nchw_ShowExtrPanel(e);
        EXPECT_EQ(turn(p().extr.number, t.typed), NCHW_CODE_EXTR_NUMBER);
        EXPECT_EQ(e->number, t.number);
        Nchw_ShowRulePanel(r);
        EXPECT_EQ(turn(p().rule.number, t.typed), NCHW_CODE_RULE_NUMBER);
        EXPECT_EQ(r->number, t.number);
    }
    // Not a number, or beyond what a number can be: the old number stays.
    double nan = std::nan(""), huge = 1e12;
    // The second argument is the old number and the answer for input that cannot become an int;
    // the field is overwritten with it too, so the screen and the record agree. 1e12 lies outside
    // a 32-bit int, and converting it directly would be undefined.
    EXPECT_EQ(Nchw_PanelNumber(&nan, 6), 6);
    EXPECT_EQ(nan, 6);
    EXPECT_EQ(Nchw_PanelNumber(&huge, 6), 6);
}

TEST_F(NchwPanelsTest, RenumberedChecksAndRulesAreOrdered)
{
    CheckEntry* a = check(1);
    check(2);
    check(3);
    Nchw_ShowCheckPanel(a);
    // 1, 2, 3 becomes 5, 2, 3 and is then sorted to 2, 3, 5. The remembered selection takes the
    // new number, because the tree finds its selected check by number.
    turn(p().check.number, 5.0);
    std::vector<int> order;
    for (CheckEntry* c = Nchw_Model().checks.head; c; c = c->next)
        order.push_back(c->number);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(Nchw_Model().selected[0], 5);

    for (int n : {1, 2, 3}) {
        GenRuleEntry* r = Nchw_AppendGenRule(a);
        r->number = n;
    }
    Nchw_ShowRulePanel(a->rules.head);
    turn(p().rule.number, 9.0);
    order.clear();
    for (GenRuleEntry* r = a->rules.head; r; r = r->next)
        order.push_back(r->number);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 9}));
}

TEST_F(NchwPanelsTest, TypedApostrophesAreStoredAsBackquotes)
{
    CheckEntry* c = check(1);
    CollectiveEntry* k = collective(c, 1);
    Nchw_ShowCheckPanel(c);
    turn(p().check.name, "Biegung 'Wand'");
    EXPECT_STREQ(Trim_Blanks(c->name), "Biegung `Wand`");
    EXPECT_EQ(std::strlen(c->name), size_t(NCHW_CHECK_NAME));  // blank padded
    Nchw_ShowCollectivePanel(k);
    turn(p().coll.name, "LK 'max'");
    EXPECT_STREQ(Trim_Blanks(k->name), "LK `max`");
}

// ---- Check panel: object rows, active switch, options ------------------------------------

TEST_F(NchwPanelsTest, ObjectRowsUseTheLastRowsOfTheKinds)
{
    const int H = NCHW_W_HIDDEN, A = NCHW_W_ACTIVE, I = NCHW_W_INACTIVE;
    // The rows fill from the bottom: with two kinds, kind 0 takes row 2 and kind 1 row 3. The
    // first visible row takes 48 pixels from the view's bottom at 410 and each further one 26,
    // which gives 362, 336 and 310; the caption lies 20 below the view, so 382, 356 and 330.
    struct Case {
        int id, kinds, flags;
        int rows[3];
        int view_bottom, text_y;
    } cases[] = {
        {41, 0, 0, {H, H, H}, 410, 0},
        {41, 1, 0, {H, H, A}, 362, 382},
        {41, 2, 0, {H, A, A}, 336, 356},
        {41, 3, 0, {A, A, A}, 310, 330},
        {41, 2, NCHW_CALLER_OBJECTS_READ_ONLY, {H, H, H}, 410, 0},
        {48, 1, 0, {H, H, I}, 362, 382},
        {98, 1, NCHW_CALLER_OBJECTS_READ_ONLY, {H, H, I}, 410, 0},
        {48, 2, 0, {H, A, A}, 336, 356},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.id << " " << t.kinds << " " << t.flags);
        CheckTypeDef ty;
        ty.id = t.id;
        ty.object_kind_count = t.kinds;
        CheckEntry c;
        c.check_type = &ty;
        // Mode 2 at kind 0 is the setting that types 48 and 98 with one kind must not show: their
        // row stays inactive at choice 0. With read-only objects type 98 keeps this row while the
        // view still reaches 410.
        c.object_mode[0] = 2;
        const NchwCheckPanelStates s = Nchw_CheckPanelStates(&c, t.flags);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(s.rows[r], t.rows[r]) << "row " << r + 1;
        EXPECT_EQ(s.view[3], t.view_bottom);
        EXPECT_EQ(s.rows_text_y, t.text_y);
        if (t.id == 48 || t.id == 98) {
            EXPECT_EQ(s.row_choice[2], 0);  // shows "für alle" whatever the mode
            EXPECT_NE(s.row_more[2], NCHW_W_ACTIVE);
        }
    }
}

TEST_F(NchwPanelsTest, ObjectRowChoiceStoresTheModeOfItsKind)
{
    type.object_kind_count = 2;
    std::strcpy(type.object_kinds[0].kind_name, "Schalenbereiche");
    std::strcpy(type.object_kinds[1].kind_name, "Schnitte");
    CheckEntry* c = check(1);
    c->object_mode[0] = 0;
    c->object_mode[1] = 2;
    Nchw_ShowCheckPanel(c);
    // The row index is kind plus 3 minus the number of kinds, here kind plus 1, so index 0 stays
    // hidden. The "more" button is active where the mode is 2.
    EXPECT_EQ(ActivState_of_Button_PS(p().check.lists[0]), NCHW_W_HIDDEN);
    EXPECT_EQ(ActivState_of_Button_PS(p().check.lists[1]), NCHW_W_ACTIVE);
    EXPECT_EQ(ActivState_of_Button_PS(p().check.lists[2]), NCHW_W_ACTIVE);
    // The position in the list is the mode itself: 0 all, 1 none, 2 selected ones. Changing the
    // order of the texts would change what is stored.
    EXPECT_EQ(plat_stringlist(p().check.lists[1]),
              (std::vector<std::string>{"für alle Schalenbereiche", "nicht für Schalenbereiche",
                                        "für ausgewählte Schalenbereiche"}));
    EXPECT_EQ(plat_stringlist(p().check.lists[2])[2], "für ausgewählte Schnitte");
    EXPECT_EQ(ActivState_of_Button_PS(p().check.list_more[1]), NCHW_W_INACTIVE);
    EXPECT_EQ(ActivState_of_Button_PS(p().check.list_more[2]), NCHW_W_ACTIVE);
    // Row 2 belongs to kind 1: choosing "für ausgewählte" opens its "more" button.
    EXPECT_EQ(turn(p().check.lists[1], 2.0), NCHW_CODE_OBJECT_LIST1 + 1);
    EXPECT_EQ(c->object_mode[0], 2);
    EXPECT_EQ(c->object_mode[1], 2);
    EXPECT_EQ(ActivState_of_Button_PS(p().check.list_more[1]), NCHW_W_ACTIVE);
    turn(p().check.lists[2], 1.0);
    EXPECT_EQ(c->object_mode[1], 1);
    EXPECT_EQ(ActivState_of_Button_PS(p().check.list_more[2]), NCHW_W_INACTIVE);
    // Read-only lists: the code changes nothing.
    p().caller_flags = NCHW_CALLER_OBJECTS_READ_ONLY;
    // Stands in for what the widget would have written: the choice says 0, but with the read-only
    // flag the event handler leaves mode 1 in the model.
    p().object_choice[2] = 0;
    Nchw_PanelEvent(NCHW_CODE_OBJECT_LIST1 + 2);
    EXPECT_EQ(c->object_mode[1], 1);
}

// Panel positions lie 80 pixels right of the sheet origin; with two object
// kinds the property view ends at 388 - 52 and the rows' caption is at 408 - 52.
TEST_F(NchwPanelsTest, CheckPanelPlacesTheViewAboveTheObjectRows)
{
    type.object_kind_count = 2;
    CheckEntry* c = check(1);
    // Cleared before each show, since the searches count entries from the whole log; without the
    // second clearing the caption of the first show would still be found.
    plat_draw_log_clear();
    Nchw_ShowCheckPanel(c);
    EXPECT_EQ(plat_draw_log_find("pxText", "352 356 \"Der Nachweis wird geführt .......\""), 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "385 145 \"EC2 Biegung\""), 1);
    // The quotation marks belong to the searched text, so an entry must consist of this word; the
    // caption and the type name do not match.
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Nachweis\""), 1);  // the bold word
    int x = 0, y = 0, w = 0, h = 0;
    Inquire_Scroll_Area_Origin(Nchw_PropertyViewArea(), &x, &y);
    Inquire_Scroll_Area_Size(Nchw_PropertyViewArea(), &w, &h);
    EXPECT_EQ(x, 355);
    EXPECT_EQ(y, 195);
    EXPECT_EQ(h, 336 - 195);
    // Without object kinds the view reaches down to 410 and no caption is written.
    type.object_kind_count = 0;
    plat_draw_log_clear();
    Nchw_ShowCheckPanel(c);
    Inquire_Scroll_Area_Size(Nchw_PropertyViewArea(), &w, &h);
    EXPECT_EQ(h, 410 - 195);
    EXPECT_EQ(plat_draw_log_find("pxText", "Der Nachweis wird"), 0);
}

TEST_F(NchwPanelsTest, ActiveSwitchRedrawsThePropertyView)
{
    CheckEntry* c = check(1);
    // Bit 4 stands for content the switch must preserve: 5 becomes 4 when switched off and 5 again
    // when switched on.
    c->active = 1 | 4;
    Nchw_ShowCheckPanel(c);
    EXPECT_EQ(Nchw_Model().current_check, c);
    turn(p().check.active_box, 0.0);
    EXPECT_EQ(c->active, 4);  // only bit 1 cleared
    const int area = Nchw_PropertyViewArea();
    int w = 0, h = 0;
    Inquire_Scroll_Content_Size(area, &w, &h);
    EXPECT_GT(h, 20);  // the view was filled
    turn(p().check.active_box, 1.0);
    EXPECT_EQ(c->active, 5);
}

TEST_F(NchwPanelsTest, OptionEntryOnAnInactiveEntryStaysInactive)
{
    CheckTypeDef t;
    auto add = [&](int slot, int kind, int group, int value, int depends) {
        add_option(t, slot, kind, group, value, depends);
    };
    add(1, 1, 0, 0, 0);  // A
    add(2, 1, 0, 0, 1);  // B on A
    add(3, 1, 0, 0, 2);  // C on B
    add(4, 1, 0, 0, 9);  // names no entry
    int values[NCHW_OPTION_VALUES] = {0, 1, 1, 0};
    int work[NCHW_OPTION_VALUES] = {0, 1, 1, 0};
    int active[NCHW_OPTION_VALUES] = {};
    // With -1 no entry was clicked, and each entry looks just at the value of the one it depends
    // on. A is 0, so B is inactive; B is 1, so C is active although B itself is not. An unknown
    // number in depends leaves the entry active.
    Nchw_OptionSheetActivity(&t, values, work, -1, active);
    EXPECT_EQ(std::vector<int>(active, active + 4), (std::vector<int>{1, 0, 1, 1}));
    // Clicking B's neighbour chain: a pass makes C follow inactive B.
    Nchw_OptionSheetActivity(&t, values, work, 1, active);
    EXPECT_EQ(std::vector<int>(active, active + 4), (std::vector<int>{1, 0, 0, 1}));
    // A set: B and then C become active.
    work[0] = 1;
    // Just work was changed, values still has 0 for A, so the pass reads the edited copy. A with 1
    // makes B active, and B with its 1 makes C active.
    Nchw_OptionSheetActivity(&t, values, work, 0, active);
    EXPECT_EQ(std::vector<int>(active, active + 4), (std::vector<int>{1, 1, 1, 1}));
    // A cleared again: both follow.
    work[0] = 0;
    // B keeps its 1 in work, yet being inactive it takes C down with it.
    Nchw_OptionSheetActivity(&t, values, work, 0, active);
    EXPECT_EQ(std::vector<int>(active, active + 4), (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(NchwPanelsTest, OptionSheetChangesValuesOnlyOnOk)
{
    CheckTypeDef t;
    t.options_width = 300;
    t.options_height = 200;
    auto add = [&](int slot, int kind, int group, int value, int depends) {
        add_option(t, slot, kind, group, value, depends);
    };
    add(1, 1, 0, 0, 0);  // check box
    add(2, 2, 1, 1, 0);  // radio group 1, value 1
    add(3, 2, 1, 2, 0);  // value 2
    add(4, 3, 0, 0, 0);  // text line
    int values[NCHW_OPTION_VALUES] = {0, 1, 5, 7};
    // Break after a click on the box: nothing changes.
    const int x1 = NPIXEL_X / 2 - 150, y1 = NPIXEL_Y / 2 - 100;
    plat_click_push(x1 + 20, y1 + 46 + 5);
    // 1000 is the code of the break and 999 that of OK; a queued code ends the dialog, so it comes
    // after the clicks.
    plat_code_push(1000);
    EXPECT_EQ(Nchw_CheckOptionsDialog(&t, values), 0);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{0, 1, 5, 7}));
    // OK after clicks on the box and on the second radio: the box's value
    // and the group's value (stored for the group's first entry) are taken,
    // the second radio gets 0, the text line keeps its value.
    plat_click_push(x1 + 20, y1 + 46 + 5);
    plat_click_push(x1 + 20, y1 + 46 + 2 * 19 + 5);
    plat_code_push(999);
    EXPECT_EQ(Nchw_CheckOptionsDialog(&t, values), 1);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, 2, 0, 7}));
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Nachweisoptionen\""), 2);
    // No entries: the message, no sheet.
    CheckTypeDef none;
    EXPECT_EQ(Nchw_CheckOptionsDialog(&none, values), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Nachweis sind keine optionalen"), 1);
}

// ---- Collective panel ----------------------------------------------------------------------

TEST_F(NchwPanelsTest, ReadBackUnderEachMode)
{
    struct Case {
        // Names the column that is computed from the others: 1 the factor, 2 psi, 3 gamma, 0 none.
        // Where the divisor is 0 it is taken and stored as 1, so the first case gives psi 0.8 / 1
        // = 0.8 with gamma 1.0.
        int mode;
        double in[4];   // load case, psi, gamma, factor as typed
        double out[4];  // load case, psi, gamma, factor stored
    } cases[] = {
        {2, {4.7, 0.5, 0.0, 0.8}, {4, 0.8, 1.0, 0.8}},    // gamma 0: psi takes the factor
        {2, {3, 0.5, 1.5, 0.9}, {3, 0.6, 1.5, 0.9}},      // psi = 0.9 / 1.5
        {3, {3, 0.0, 1.35, 1.2}, {3, 1.0, 1.2, 1.2}},     // psi 0: gamma takes the factor
        {3, {3, 0.7, 1.35, 1.05}, {3, 0.7, 1.5, 1.05}},   // gamma = 1.05 / 0.7
        {1, {2, 0.7, 1.5, 9.0}, {2, 0.7, 1.5, 1.05}},     // factor = psi * gamma
        {0, {2, 0.7, 1.5, 9.0}, {2, 0.7, 1.5, 9.0}},      // as read
        {3, {-2, 1.0, 1.0, 1.0}, {-2, 1.0, 1.0, 1.0}},    // imperfection 2
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << t.mode << " lc " << t.in[0]);
        const CollectiveLine l = Nchw_ReadBackCollectiveRow(t.mode, t.in[0], t.in[1], t.in[2], t.in[3]);
        EXPECT_EQ(l.load_case, int(t.out[0]));
        EXPECT_NEAR(l.psi, t.out[1], 1e-12);
        EXPECT_NEAR(l.gamma, t.out[2], 1e-12);
        EXPECT_NEAR(l.product, t.out[3], 1e-12);
    }
}

TEST_F(NchwPanelsTest, EditedTableIsReadBackAndShownAgain)
{
    CheckEntry* c = check(1);
    // A line holds load case, flag, psi, gamma and product, but the table has no column for the
    // flag. Reading back therefore looks it up among the old lines by load case; the first row
    // keeps its 1 and the new load case 3 gets 0.
    CollectiveEntry* k = collective(c, 1, {{1, 1, 1.0, 1.35, 1.35}, {2, 0, 0.7, 1.5, 1.05}});
    Nchw_ShowCollectivePanel(k);
    const int table = p().coll.table;
    // Mode 1 by its button; ψ of row 2 typed as 0.6, factor typed 5.
    plat_code_push(NCHW_CODE_COLL_MODE1);
    Nchw_PanelEvent(Edit_Prop_Sheet());
    EXPECT_EQ(CollectiveTableMode, 1);
    EXPECT_EQ(ActivState_of_Button_PS(p().coll.buttons[NCHW_CODE_COLL_MODE1 - NCHW_CODE_COLL_NEXT]), NCHW_W_INACTIVE);
    EXPECT_EQ(ActivState_of_Button_PS(p().coll.buttons[NCHW_CODE_COLL_MODE0 - NCHW_CODE_COLL_NEXT]), NCHW_W_ACTIVE);
    // Arguments after the table are column, row and value, counted from 0. In mode 1 the typed
    // factor 5 is discarded: 0.6 * 1.5 = 0.9 is stored and written back to the column.
    ASSERT_TRUE(plat_table_cell_set(table, 1, 1, 0.6));
    ASSERT_TRUE(plat_table_cell_set(table, 3, 1, 5.0));
    ASSERT_TRUE(plat_table_cell_set(table, 0, 2, 3.0));  // a new row: load case 3 only
    Nchw_PanelEvent(NCHW_CODE_COLL_TABLE);
    ASSERT_EQ(k->line_count(), 3);
    EXPECT_NEAR(k->lines[1].product, 0.9, 1e-12);
    EXPECT_EQ(k->lines[0].line_flag, 1);  // kept by load case
    EXPECT_EQ(k->lines[2].load_case, 3);
    EXPECT_EQ(k->lines[2].line_flag, 0);
    double factors[3] = {};
    ASSERT_EQ(Get_Doub_Column_of_Tabel(table, 3, factors, 3), 3);
    EXPECT_NEAR(factors[1], 0.9, 1e-12);  // the computed column shows its new value
    // An emptied table leaves no lines.
    Destroy_Tabel_Contents(table);
    Nchw_PanelEvent(NCHW_CODE_COLL_TABLE);
    EXPECT_EQ(k->line_count(), 0);
    // The mode is kept for the next collective shown.
    Nchw_ShowCollectivePanel(k);
    EXPECT_EQ(CollectiveTableMode, 1);
}

TEST_F(NchwPanelsTest, ColumnAndButtonStatesByMode)
{
    const int A = NCHW_W_ACTIVE, I = NCHW_W_INACTIVE;
    struct Case {
        int mode;
        int columns[4];
        int face[4];
        int mode_buttons[4];  // codes 37, 39, 40, 41
    } cases[] = {{0, {I, I, I, I}, {0, 0, 0, 0}, {I, A, A, A}},
                 {1, {A, A, A, I}, {0, 0, 0, 1}, {A, I, A, A}},
                 {2, {A, I, I, A}, {0, 1, 0, 0}, {A, A, I, A}},
                 {3, {A, I, I, A}, {0, 0, 1, 0}, {A, A, A, I}}};
    CheckEntry* c = check(1);
    CollectiveEntry* first = collective(c, 1);
    CollectiveEntry* mid = collective(c, 2);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.mode);
        const NchwCollectiveStates s = Nchw_CollectiveStates(first, t.mode);
        for (int k = 0; k < 4; ++k) {
            // In modes 2 and 3 the psi and gamma columns are both inactive, so the drawn face is
            // what marks the computed one, column 1 or 2. Mode 0 has four inactive columns and no
            // face.
            EXPECT_EQ(s.columns[k], t.columns[k]) << k;
            EXPECT_EQ(s.face_drawn[k], t.face[k]) << k;
        }
        // Indices are code minus 33: the mode buttons 37, 39, 40 and 41 lie at 4, 6, 7 and 8.
        const int idx[4] = {4, 6, 7, 8};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(s.buttons[idx[k]], t.mode_buttons[k]) << k;
    }
    EXPECT_EQ(Nchw_CollectiveStates(first, 0).buttons[0], A);  // next
    EXPECT_EQ(Nchw_CollectiveStates(first, 0).buttons[1], I);  // previous
    EXPECT_EQ(Nchw_CollectiveStates(mid, 0).buttons[0], I);
    EXPECT_EQ(Nchw_CollectiveStates(mid, 0).buttons[1], A);
    // Next and previous walk the list.
    Nchw_ShowCollectivePanel(first);
    plat_code_push(NCHW_CODE_COLL_NEXT);
    Nchw_PanelEvent(Edit_Prop_Sheet());
    EXPECT_EQ(Nchw_Model().current_collective, mid);
    plat_code_push(NCHW_CODE_COLL_PREV);
    Nchw_PanelEvent(Edit_Prop_Sheet());
    EXPECT_EQ(Nchw_Model().current_collective, first);
}

TEST_F(NchwPanelsTest, DuplicateTakesTheHighestNumberPlusOne)
{
    CheckEntry* c = check(1);
    collective(c, 1);
    CollectiveEntry* three = collective(c, 3, {{4, 1, 0.7, 1.5, 1.05}, {-1, 0, 1.0, 1.0, 1.0}});
    three->rule = 2;
    three->extra_4 = 9;
    three->combination_default = 4;
    collective(c, 7);
    Nchw_ShowCollectivePanel(three);
    plat_code_push(NCHW_CODE_COLL_DUPLICATE);
    Nchw_PanelEvent(Edit_Prop_Sheet());
    // The new number is the highest plus 1, 7 + 1 = 8, not the source's 3 + 1 or the count plus 1,
    // both of which give 4. The record goes to the end, so the list stays in order, and its name
    // is made from the number instead of copied.
    EXPECT_EQ(numbers(c), (std::vector<int>{1, 3, 7, 8}));
    CollectiveEntry* d = c->collectives.tail;
    EXPECT_EQ(c->collective_count(), 4);
    EXPECT_STREQ(Trim_Blanks(d->name), "Lastkollektiv 8");
    EXPECT_EQ(std::strlen(d->name), size_t(NCHW_COLL_NAME));
    EXPECT_EQ(d->owner, c);
    EXPECT_EQ(d->rule, 2);
    EXPECT_EQ(d->extra_4, 9);
    EXPECT_EQ(d->combination_default, 4);
    ASSERT_EQ(d->line_count(), 2);
    EXPECT_EQ(d->lines[0].load_case, 4);
    EXPECT_EQ(d->lines[0].line_flag, 1);
    EXPECT_DOUBLE_EQ(d->lines[0].product, 1.05);
    EXPECT_EQ(d->lines[1].load_case, -1);
    EXPECT_EQ(Nchw_Model().current_collective, d);  // its panel opened

    // Out of memory: the box, the model unchanged.
    Nchw_FailAllocations(1);
    Nchw_PanelEvent(NCHW_CODE_COLL_DUPLICATE);
    EXPECT_EQ(c->collective_count(), 4);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Lastkollektiv kann nicht erzeugt werden!"), 1);
    EXPECT_EQ(Nchw_Model().current_collective, d);
}

// ---- Extremization panel -----------------------------------------------------------------

class NchwExtrPanelTest : public NchwPanelsTest {
protected:
    void SetUp() override
    {
        NchwPanelsTest::SetUp();
        // G (kind 1) and Q of category A (kind 2): DIN 1055-100 standard
        // lines G 1 1 1.35 1.0 and Q 1 0.7 1.5 0.
        Comb_BeginActions(2);
        Comb_AddAction(1, "G", 1, 0, 0, 0, 0);
        Comb_AddAction(2, "Q", 2, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(2);
        Comb_AddLoadCase(11, "LF", 0, 0);
        Comb_AddLoadCase(12, "LF", 1, 0);
        Comb_BeginImperfections(0);
        Comb_FinishLists();
        c = check(1);
        e = Nchw_AppendExtremization(c);
        e->number = 1;
        e->kind = 2;
        // Rule 4 and basis 1 differ from what a reset to standard writes, 1 and 0, so a reset can
        // be seen.
        e->rule = 4;
        e->basis = 1;
    }
    CheckEntry* c = nullptr;
    ExtremizationEntry* e = nullptr;
    // Must equal the lines formed from the two actions in SetUp; changing an action's category
    // there means changing these numbers too.
    const std::vector<ExtremizationLine> standard = {{1, 1.0, 1.0, 1.35, 1.0}, {2, 1.0, 0.7, 1.5, 0.0}};
};

TEST_F(NchwExtrPanelTest, EqualStandardLinesSwitchWithoutAQuestion)
{
    // Equal lines make the question needless: the kind changes and rule 4 stays, whereas a
    // confirmed reset would set it to 1.
    e->lines = standard;
    Nchw_ShowExtrPanel(e);
    plat_code_push(NCHW_CODE_EXTR_STANDARD);
    Nchw_PanelEvent(Edit_Prop_Sheet());
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(plat_journal_find("ASK", ""), 0);
    EXPECT_EQ(e->rule, 4);  // equal lines: nothing else taken
    EXPECT_EQ(ActivState_of_Button_PS(p().extr.table), NCHW_W_INACTIVE);
}

TEST_F(NchwExtrPanelTest, DifferentStandardLinesAsk)
{
    e->lines = {{1, 1.0, 1.0, 1.2, 1.0}};
    e->extra_1 = 5;
    Nchw_ShowExtrPanel(e);
    // The answer is queued before the call because the question is asked inside it. A refusal
    // leaves kind, lines and rule as they were and the standard button active for another try.
    plat_answer_push(false);
    Nchw_SetExtrKind(1);
    EXPECT_EQ(plat_journal_find("ASK", "Soll der Tabelleninhalt auf|\"Standard\"|zurückgesetzt werden?"), 1);
    EXPECT_EQ(e->kind, 2);
    EXPECT_EQ(e->line_count(), 1);
    EXPECT_EQ(e->rule, 4);
    EXPECT_EQ(ActivState_of_Button_PS(p().extr.standard), NCHW_W_ACTIVE);

    plat_answer_push(true);
    Nchw_SetExtrKind(1);
    EXPECT_EQ(e->kind, 1);
    ASSERT_EQ(e->line_count(), 2);
    EXPECT_EQ(Comb_LinesDiffer(e->lines, standard), 0);
    // Accepting resets more than the lines: rule, its default, basis, check kind and the extra
    // field take their standard values as well.
    EXPECT_EQ(e->rule, 1);
    EXPECT_EQ(e->rule_default, 1);
    EXPECT_EQ(e->basis, 0);
    EXPECT_EQ(e->check_kind, 1);
    EXPECT_EQ(e->extra_1, 0);
    double refs[2] = {};
    EXPECT_EQ(Get_Doub_Column_of_Tabel(p().extr.table, 0, refs, 2), 2);
    EXPECT_EQ(refs[1], 2.0);
}

TEST_F(NchwExtrPanelTest, AutomaticExtremizationsShowTheirSituation)
{
    Nchw_Settings().auto_situations = 1 | 2;
    e->situation = 2;
    Nchw_ShowExtrPanel(e);
    // Showing alone is enough to turn the kind from 2 into 1; the buttons for choosing it are
    // hidden, as there is nothing to choose.
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(plat_draw_log_find("pxText", "automatisch, au"), 1);
    EXPECT_EQ(ActivState_of_Button_PS(p().extr.standard), NCHW_W_HIDDEN);
    EXPECT_EQ(ActivState_of_Button_PS(p().extr.more), NCHW_W_HIDDEN);
    // Switched off: the situation is forgotten and the kind can be chosen.
    Nchw_Settings().auto_situations = 0;
    e->kind = 2;
    Nchw_ShowExtrPanel(e);
    EXPECT_EQ(e->situation, 0);
    EXPECT_EQ(ActivState_of_Button_PS(p().extr.standard), NCHW_W_ACTIVE);
    EXPECT_EQ(ActivState_of_Button_PS(p().extr.more), NCHW_W_ACTIVE);
}

// The factor settings redraw the open extremization through their routine.
TEST_F(NchwExtrPanelTest, FactorSettingsRedrawTheCurrentExtremization)
{
    Nchw_ShowExtrPanel(e);
    plat_draw_log_clear();
    Nchw_RedrawCurrentExtr();
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Extremierungsvorschrift\""), 1);
    Nchw_ReleasePanelWidgets();
    plat_draw_log_clear();
    Nchw_RedrawCurrentExtr();
    // The empty search text matches each pxText entry, so 0 means that nothing was written after
    // the widgets were released.
    EXPECT_EQ(plat_draw_log_find("pxText", ""), 0);
}

TEST_F(NchwExtrPanelTest, EditedTableReplacesTheLines)
{
    e->lines = standard;
    Nchw_ShowExtrPanel(e);
    const int table = p().extr.table;
    // Reference 5.8 is cut to 5. Psi of the row was not typed and comes back from the table as
    // 0.7, as the lines are rebuilt from the cells.
    ASSERT_TRUE(plat_table_cell_set(table, 0, 1, 5.8));
    ASSERT_TRUE(plat_table_cell_set(table, 3, 1, 1.6));
    Nchw_PanelEvent(NCHW_CODE_EXTR_TABLE);
    ASSERT_EQ(e->line_count(), 2);
    EXPECT_EQ(e->lines[1].reference, 5);
    EXPECT_DOUBLE_EQ(e->lines[1].gamma_sup, 1.6);
    EXPECT_DOUBLE_EQ(e->lines[1].psi_sub, 0.7);
}

// ---- Dialogs the panel buttons open -------------------------------------------------------

// Each button opens its dialog on the panel's object; the empty script ends
// every dialog with its break, which changes nothing.
TEST_F(NchwPanelsTest, PanelButtonsOpenTheirDialogs)
{
    // One variable action with two alternative load cases: the standard
    // rule generates one collective per load case.
    Comb_BeginActions(1);
    Comb_AddAction(1, "Q", 2, 0, 0, 0, 0);
    Comb_BeginFolders(0);
    Comb_BeginLoadCases(2);
    Comb_AddLoadCase(1, "q1", 0, 1);
    Comb_AddLoadCase(2, "q2", 0, 1);
    Comb_BeginImperfections(0);
    Comb_FinishLists();
    // Both load cases are marked as selected, so that the rule has the two alternatives from which
    // it yields its two collectives.
    for (RuleLoadCaseRow& lc : Comb_Lists().load_cases.rows)
        lc.selected = 1;
    CheckEntry* c = check(1, "Biegung");
    ExtremizationEntry* e = Nchw_AppendExtremization(c);
    e->kind = 2;
    e->lines = {{1, 1.0, 1.0, 1.35, 1.0}};
    CollectiveEntry* k = collective(c, 1, {{1, 0, 1.0, 1.35, 1.35}});
    GenRuleEntry* r = New_Standard_Gen_Rule(c);
    ASSERT_NE(r, nullptr);
    Prepare_Lkom_Generation();

    struct Case {
        // Opens the panel before the code is sent, because the dialog works on the record shown.
        // The lambdas hold copies of the pointers, and the records outlive the loop.
        std::function<void()> show;
        int code;
        const char* title;
    } cases[] = {
        {[e] { Nchw_ShowExtrPanel(e); }, NCHW_CODE_EXTR_MORE, "Generierung benutzerdefinierter Extremierungsvorschriften"},
        {[k] { Nchw_ShowCollectivePanel(k); }, NCHW_CODE_COLL_OVERVIEW,
         "Übersicht über alle Lastkollektive zum Nachweis: Biegung"},
        {[k] { Nchw_ShowCollectivePanel(k); }, NCHW_CODE_COLL_GENERATE,
         "Programmgestütze Erzeugung von Lastkollektiv-Tabellen"},
        {[r] { Nchw_ShowRulePanel(r); }, NCHW_CODE_RULE_LIST,
         "Übersicht über die generierten Lastkollektive entspr. der aktuellen Einstellungen"},
        {[r] { Nchw_ShowRulePanel(r); }, NCHW_CODE_RULE_EDIT, "Generierung von Lastkollektiven"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.code);
        t.show();
        plat_journal_clear();
        EXPECT_EQ(Nchw_PanelEvent(t.code), 1);
        EXPECT_EQ(plat_journal_find("SHEET-DEFINE", t.title), 1);
        EXPECT_EQ(plat_events_pending(), 0u);
        // Nothing of the check changed, nothing left in the generator.
        EXPECT_EQ(numbers(c), (std::vector<int>{1}));
        ASSERT_EQ(k->lines.size(), 1u);
        EXPECT_DOUBLE_EQ(k->lines[0].product, 1.35);
        ASSERT_EQ(e->line_count(), 1);
        EXPECT_DOUBLE_EQ(e->lines[0].gamma_sup, 1.35);
        EXPECT_EQ(c->rule_count(), 1);
        EXPECT_EQ(AutoLkomCheck().collective_count(), 0);
    }
    // The generated overview had the rule's two collectives current, and
    // none is current afterwards.
    EXPECT_EQ(Nchw_Model().current_collective, nullptr);
    // The user dialog gives its panel back.
    Nchw_ShowExtrPanel(e);
    Nchw_PanelEvent(NCHW_CODE_EXTR_MORE);
    EXPECT_EQ(Nchw_Model().current_extremization, e);

    // A check without type: no user dialog, no table.
    c->check_type = nullptr;
    plat_journal_clear();
    Nchw_ShowExtrPanel(e);
    Nchw_PanelEvent(NCHW_CODE_EXTR_MORE);
    Nchw_ShowCollectivePanel(k);
    Nchw_PanelEvent(NCHW_CODE_COLL_GENERATE);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 0);
    // The grouping lists and the generator's context were filled by this test itself, so it clears
    // them itself, besides what the fixture tears down.
    Free_Grouping_Lists();
    Lkom_ResetContext();
}

// ---- Generation-rule panel ----------------------------------------------------------------

TEST_F(NchwPanelsTest, RuleCountTexts)
{
    // A count of 0 or less is read as a lower bound and gets "über" with its absolute value. The
    // limit is 3000 on either side: 3000 is still written out, 3001 and -3001 give the refusal and
    // the return value 0.
    struct Case {
        int n, ok;
        const char* text;
    } cases[] = {{12, 1, "12 Lastkollektive"},
                 {0, 1, "über 0 Lastkollektive"},
                 {-250, 1, "über 250 Lastkollektive"},
                 {3000, 1, "3000 Lastkollektive"},
                 {3001, 0, "zu viele Lastkollektive"},
                 {-3001, 0, "zu viele Lastkollektive"}};
    char text[64];
    for (const Case& t : cases) {
        EXPECT_EQ(Nchw_RuleCountText(t.n, text, sizeof text), t.ok) << t.n;
        EXPECT_STREQ(text, t.text) << t.n;
    }
    CheckEntry* c = check(1);
    GenRuleEntry* r = Nchw_AppendGenRule(c);
    r->generated_count = 5000;
    plat_draw_log_clear();
    Nchw_ShowRulePanel(r);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"zu viele Lastkollektive\""), 2);
    EXPECT_EQ(Nchw_Model().current_rule, r);
    EXPECT_EQ(Nchw_Model().selected[3], r->number);
}

} // namespace
