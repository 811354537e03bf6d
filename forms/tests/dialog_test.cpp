// Dialog engine and value bindings, driven headless: sheet codes, clicks and
// short-edit answers from the stand-in's queue; assertions on results,
// callbacks, bound variables and the journal.
#include "forms/dialog.h"
#include "forms/dialogbind.h"
#include "forms/fieldlabels.h"
#include "forms/hoverhelp.h"
#include "forms/message.h"

#include "dialogtest.h"

#include <vector>

namespace {

// Drives whole dialogs without a user: a test queues clicks, codes and edits, runs the dialog and
// checks its result, the bound variables and the journal. The callbacks are free functions, so
// they share the static counters with the tests; some members steer them, such as refuse, rebuild
// and scaled, and others record what happened. SetUp renews the counters, the descriptor and the
// three pages, and a test then attaches just the callbacks it needs. The nesting tests keep their
// inner descriptors at file level, because a callback of the outer dialog fills them and runs
// them.
class Dialogs : public DialogTest {
protected:
    DialogDescriptor d;
    DialogPage pages[3];
    void SetUp() override
    {
        DialogTest::SetUp();
        Init_Dialog_Descriptor(&d);
        Init_Dialog_Pages(3, pages);
        counters = Counters();
    }

public:
    struct Counters {
        int builds[3] = {0, 0, 0};
        int validates = 0;
        int refuse = 0;       // validate answers non-zero this many times
        bool rebuild = false;
        double* scaled = nullptr;
        double factor = 1;
        int* shadowed = nullptr;
        double* shadow = nullptr;
        int depth_seen = 0;
        int nest = 0;         // dialogs still to open from sheet_built
        int opened = 0;
        int inner_result = -1;
    };
    static Counters counters;
};
Dialogs::Counters Dialogs::counters;

// Runs at each build, so the same variable is bound again in every cycle; the tests rely on the
// engine to scale it just once per level. With scaled and shadowed null it only counts.
void build0(int area, int)
{
    ++Dialogs::counters.builds[0];
    if (Dialogs::counters.rebuild) Request_Page_Rebuild();
    if (Dialogs::counters.scaled) {
        Bind_Scaled_Double(Dialogs::counters.scaled, Dialogs::counters.factor);
        Add_Float_to_Scroll_Area(area, 10, 20, Dialogs::counters.scaled, "%8.2f", 0x1000, BLACK_CI, nullptr);
    }
    // Kept for set_shadow, which writes through this pointer after the build.
    if (Dialogs::counters.shadowed) Dialogs::counters.shadow = Bind_Int_As_Double(Dialogs::counters.shadowed);
}
void build1(int, int) { ++Dialogs::counters.builds[1]; }
void build2(int, int) { ++Dialogs::counters.builds[2]; }
int validate(int)
{
    ++Dialogs::counters.validates;
    // The post-decrement refuses exactly refuse times: with 1 the first call answers 1, the second
    // compares 0 > 0 and answers 0.
    return Dialogs::counters.refuse-- > 0 ? 1 : 0;
}

// The default one-page sheet (content 200 x 150, margins 8) lies at
// (404, 271)-(619, 496); its page area starts at (412, 312).
TEST_F(Dialogs, WeiterEndsTypeOneAsCancelAndTypeThreeAsConfirm)
{
    pages[0].build = build0;
    d.type = 1;
    plat_click_push(470, 475);  // "Weiter      " at (462, 467)
    EXPECT_EQ(Run_Dialog(&d, pages), 0);
    // The sheet is 200 + 2 * 8 = 216 wide and 226 high, centred on (512, 384).
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "404 271 619 496"), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", "add 462 467 code 100"), 1);
    d.type = 3;
    plat_click_push(470, 475);
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    EXPECT_EQ(plat_journal_find("BUTTON", "add 462 467 code 200"), 1);
    EXPECT_EQ(Dialog_Depth(), 0);
    // Type 1 and 3 register no hover area; type 0 does, and releases it.
    d.type = 0;
    plat_code_push(100);
    EXPECT_EQ(Run_Dialog(&d, pages), 0);
    // The journal has run on through all three dialogs, so a count of 1 also shows that the first
    // two added no entry.
    EXPECT_EQ(plat_journal_find("CALLALWAYS", "on"), 1);
    EXPECT_EQ(Hover_Area_Count(), 0);
}

TEST_F(Dialogs, PresetResultConfirmsOnceAndBadInputAnswersZero)
{
    pages[0].build = build0;
    // Stands in for an event: the run confirms with an empty queue. The field is back at -1
    // afterwards, which is why the last run of this test cancels.
    d.preset_result = 200;
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    EXPECT_EQ(d.preset_result, -1);
    EXPECT_EQ(counters.builds[0], 1);
    EXPECT_EQ(Run_Dialog(nullptr, pages), 0);
    EXPECT_EQ(Run_Register_Dialog(&d, 0, pages), 0);
    // Still the one sheet of the first run; the two refused calls defined none.
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 1);
    // An empty queue cancels.
    EXPECT_EQ(Run_Dialog(&d, pages), 0);
}

TEST_F(Dialogs, ValidateRefusingOnceKeepsTheDialogOpen)
{
    pages[0].build = build0;
    pages[0].validate = validate;
    counters.refuse = 1;
    plat_code_push(200);
    plat_code_push(200);
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    EXPECT_EQ(counters.validates, 2);
    EXPECT_EQ(counters.builds[0], 2);  // one build per cycle
    // Both confirms must have been consumed, which shows that the first one did not end the
    // dialog.
    EXPECT_EQ(plat_events_pending(), 0u);
}

TEST_F(Dialogs, RebuildRequestBuildsTwicePerCycle)
{
    pages[0].build = build0;
    counters.rebuild = true;
    plat_code_push(555);  // an unhandled result: the next cycle
    plat_code_push(200);
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    // Two cycles, one for each code, with two builds in each.
    EXPECT_EQ(counters.builds[0], 4);
}

int refuse_page_leave(int, int) { return 1; }

TEST_F(Dialogs, RegisterDialogFallsBackFromADisabledPageAndHonoursTheVeto)
{
    pages[0].build = build0;
    pages[1].build = build1;
    pages[2].build = build2;
    strcpy(pages[0].tab_line2, "Eins");
    strcpy(pages[1].tab_line2, "Zwei");
    strcpy(pages[2].tab_line2, "Drei");
    pages[1].state = 0;
    plat_register_push(1);  // the disabled tab
    plat_register_push(2);
    plat_code_push(200);
    EXPECT_EQ(Run_Register_Dialog(&d, 3, pages), 1);
    EXPECT_EQ(counters.builds[1], 0);
    // Page 0 is built at the start and once more when the click on the disabled tab falls back to
    // it.
    EXPECT_EQ(counters.builds[0], 2);
    EXPECT_EQ(counters.builds[2], 1);
    EXPECT_EQ(d.page, 2);
    EXPECT_EQ(plat_journal_find("REGISTER", "member"), 3);
    // A veto keeps the shown page.
    d.page = 0;
    d.page_leave_veto = refuse_page_leave;
    // The counts of the first run would otherwise still be in builds[2].
    counters = Counters();
    plat_register_push(2);
    plat_code_push(200);
    EXPECT_EQ(Run_Register_Dialog(&d, 3, pages), 1);
    EXPECT_EQ(counters.builds[2], 0);
    EXPECT_EQ(d.page, 0);
}

TEST_F(Dialogs, ScaledValueIsScaledOncePerLevelAndStoredBackAfterConfirmAndCancel)
{
    double v = 2.5;
    pages[0].build = build0;
    counters.scaled = &v;
    counters.factor = 1000;
    // Five cycles, then an edit of the shown value 2500 to 3000, confirm.
    for (int i = 0; i < 4; ++i) plat_code_push(555);
    // The field at (10, 20) of the area at (412, 312) has its origin at (422, 332); the click
    // lands 5 pixels right of it and 3 above.
    plat_click_push(427, 329);
    plat_edit_push(3000.0);
    plat_code_push(200);
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    // 3000 / 1000. Had each of the cycles scaled the value anew, the field would not have shown
    // 2500 and the division would not lead back to 3.
    EXPECT_DOUBLE_EQ(v, 3.0);
    EXPECT_EQ(plat_journal_find("SHORTEDIT", "-> 3000"), 1);
    EXPECT_EQ(Scaled_Binding_Count(1), 0);
    // Cancel keeps the edit.
    plat_click_push(427, 329);
    plat_edit_push(4500.0);
    plat_code_push(100);
    EXPECT_EQ(Run_Dialog(&d, pages), 0);
    EXPECT_DOUBLE_EQ(v, 4.5);
    // Factor 1 makes no entry.
    counters.factor = 1;
    d.preset_result = 200;
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    EXPECT_DOUBLE_EQ(v, 4.5);
}

// Changes the shadow only; the int follows at the commit, where -7.5 becomes -8.
int set_shadow(int)
{
    *Dialogs::counters.shadow = -7.5;
    return 0;
}

TEST_F(Dialogs, IntShadowsRoundHalfAwayFromZero)
{
    EXPECT_EQ(Round_Shadow(7.5), 8);
    EXPECT_EQ(Round_Shadow(-7.5), -8);
    EXPECT_EQ(Round_Shadow(2.4), 2);
    EXPECT_EQ(Round_Shadow(-2.4), -2);
    int i = 3;
    pages[0].build = build0;
    counters.shadowed = &i;
    // The code 555 reaches this callback after the first build, so the shadow pointer is already
    // set.
    d.button_pressed = set_shadow;
    plat_code_push(555);
    plat_code_push(200);
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    EXPECT_EQ(i, -8);
    // The binding went with its level, so the lookup finds no entry.
    EXPECT_EQ(Get_Bound_Int(&i), UNBOUND_INT);
    // Outside a dialog, a shadow is level 0's until it is committed.
    double* s = Bind_Int_As_Double(&i);
    ASSERT_NE(s, nullptr);
    *s = 7.5;
    EXPECT_EQ(Get_Bound_Int(&i), -8);
    // Goes to the shadow as well, replacing the 7.5, so the commit below stores 4.
    Set_Bound_Int(&i, 4);
    EXPECT_DOUBLE_EQ(*s, 4.0);
    Commit_Level_Bindings(0, true);
    EXPECT_EQ(i, 4);
}

TEST_F(Dialogs, BindingTablesRefuseTheHundredthEntry)
{
    static double values[MAX_DIALOG_BINDINGS + 1];
    // Each accepted binding doubles its value to 2, so an entry that still holds 1 was refused.
    for (double& v : values) v = 1;
    for (int k = 0; k < MAX_DIALOG_BINDINGS; ++k) Bind_Scaled_Double(&values[k], 2);
    Bind_Scaled_Double(&values[MAX_DIALOG_BINDINGS], 2);
    EXPECT_DOUBLE_EQ(values[MAX_DIALOG_BINDINGS], 1.0);  // not scaled
    EXPECT_EQ(Scaled_Binding_Count(0), MAX_DIALOG_BINDINGS);
    EXPECT_EQ(plat_journal_find("PRINT", "Zu viele"), 1);
    static int ints[MAX_DIALOG_BINDINGS + 1];
    for (int k = 0; k < MAX_DIALOG_BINDINGS; ++k) EXPECT_NE(Bind_Int_As_Double(&ints[k]), nullptr);
    EXPECT_EQ(Bind_Int_As_Double(&ints[MAX_DIALOG_BINDINGS]), nullptr);
    double b = 5;
    // The bounded values have room although the other two tables are full. Clamping answers 0 for
    // a bound variable and 1 for an unknown one, which it leaves alone.
    EXPECT_EQ(Bind_Bounded_Double(&b, 0, 3), 0);
    EXPECT_EQ(Clamp_Bounded_Float(&b), 0);
    EXPECT_DOUBLE_EQ(b, 3.0);
    double other = 9;
    EXPECT_EQ(Clamp_Bounded_Float(&other), 1);
    EXPECT_DOUBLE_EQ(other, 9.0);
}

// Nested dialogs: the outer page binds v with factor 10; a result 555 opens
// an inner dialog that binds v again.
double g_v = 1;
DialogDescriptor g_inner;
DialogPage g_inner_page;
void inner_build(int, int)
{
    Bind_Scaled_Double(&g_v, 10);
    // Holds the number of scaled entries on level 2, not a depth.
    Dialogs::counters.depth_seen = Scaled_Binding_Count(2);
}
int open_inner(int)
{
    Init_Dialog_Descriptor(&g_inner);
    Init_Dialog_Pages(1, &g_inner_page);
    g_inner_page.build = inner_build;
    g_inner.preset_result = 200;
    // The outer level has scaled 1 to 10. The same value is expected after the inner dialog has
    // closed, so its binding must leave no trace in the outer one.
    EXPECT_DOUBLE_EQ(g_v, 10.0);
    Dialogs::counters.inner_result = Run_Dialog(&g_inner, &g_inner_page);
    EXPECT_DOUBLE_EQ(g_v, 10.0);
    EXPECT_DOUBLE_EQ(Scaled_Binding_Factor(1, &g_v), 10.0);
    return 1;
}
void outer_build(int, int) { Bind_Scaled_Double(&g_v, 10); }

TEST_F(Dialogs, NestedDialogHasItsOwnBindings)
{
    g_v = 1;
    pages[0].build = outer_build;
    d.button_pressed = open_inner;
    plat_code_push(555);
    plat_code_push(200);
    EXPECT_EQ(Run_Dialog(&d, pages), 1);
    EXPECT_EQ(counters.inner_result, 1);
    EXPECT_EQ(counters.depth_seen, 1);
    EXPECT_DOUBLE_EQ(g_v, 1.0);
}

DialogDescriptor g_chain[11];
DialogPage g_chain_pages[11];
// Each dialog opens the next from its own sheet_built, so all of them are open at once before the
// first one ends. The index check keeps k + 1 inside the arrays of 11, and the preset 100 lets
// each dialog cancel itself while the calls unwind.
void open_next(int, int, int, int)
{
    int k = Dialogs::counters.opened++;
    if (k + 1 >= 11) return;
    Init_Dialog_Descriptor(&g_chain[k + 1]);
    Init_Dialog_Pages(1, &g_chain_pages[k + 1]);
    g_chain[k + 1].sheet_built = open_next;
    g_chain[k + 1].preset_result = 100;
    int r = Run_Dialog(&g_chain[k + 1], &g_chain_pages[k + 1]);
    // Index 10 is the eleventh dialog. The counter starts at -1, so the 0 expected later proves
    // that this call was made and refused.
    if (k + 1 == 10) Dialogs::counters.inner_result = r;
}

TEST_F(Dialogs, EleventhLevelIsRefused)
{
    g_chain[0] = d;
    g_chain[0].sheet_built = open_next;
    g_chain[0].preset_result = 100;
    EXPECT_EQ(Run_Dialog(&g_chain[0], pages), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 10);
    EXPECT_EQ(counters.inner_result, 0);
    EXPECT_EQ(plat_journal_find("PRINT", "geschachtelte Dialoge"), 1);
    EXPECT_EQ(Dialog_Depth(), 0);
}

int cancel_from_button(int)
{
    Request_Dialog_Cancel();
    return 1;
}

TEST_F(Dialogs, RequestsFromAButtonCallbackEndTheDialogAndTheCentreFollowsMoves)
{
    pages[0].build = build0;
    d.button_pressed = cancel_from_button;
    plat_drag_push(30, -20);
    plat_code_push(555);
    EXPECT_EQ(Run_Dialog(&d, pages), 0);
    int x, y;
    Inquire_Dialog_Centre(&x, &y);
    // The drag moves the centre from (512, 384) to (542, 364), and the second sheet opens with its
    // corners shifted by the same 30 and -20.
    EXPECT_EQ(x, 512 + 30);
    EXPECT_EQ(y, 384 - 20);
    d.button_pressed = nullptr;
    plat_code_push(100);
    EXPECT_EQ(Run_Dialog(&d, pages), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "434 251 649 476"), 1);
}

}  // namespace
