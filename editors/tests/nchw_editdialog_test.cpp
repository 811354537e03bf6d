// The checks editor main dialog driven through the platform stand-ins:
// argument records, scripted codes, tree events and keys; assertions on the
// model, the record written back, the journal and the button states. Also
// adding objects through the add sheets and deleting the current object.
#include "base/textutil.h"
#include "editors/comb_factors.h"
#include "editors/comb_rules.h"
#include "editors/nchw_addcheck.h"
#include "editors/nchw_adddelete.h"
#include "editors/nchw_editdialog.h"
#include "editors/nchw_model.h"
#include "editors/nchw_panels.h"
#include "editors/nchw_propview.h"
#include "editors/nchw_settings.h"
#include "editors/tests/einw_fixture.h"
#include "editors/tests/nchw_fixture.h"
#include "forms/scrollarea.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Clang reports the sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__, so both
// spellings lead to the same macro. The __has_feature call sits in a nested #if because a compiler
// without it could not parse the call in the same condition. Without a sanitizer the macro stays
// undefined, which #if NCHW_HAVE_ASAN reads as 0, and the poison checks in the delete test drop
// out.
#define NCHW_HAVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define NCHW_HAVE_ASAN 1
#endif
#endif

namespace {

// The variable exists only so that its initializer switches the draw log on during static
// initialization, ahead of the tests. The tests below look up painted text with
// plat_draw_log_find, and nothing reads the variable itself.
[[maybe_unused]] const bool drawLog = plat_draw_log_enable(true);

// The hooks and extra buttons are plain function pointers without a context argument, so their
// effects have to be counted in namespace-scope variables. SetUp zeroes them, since they outlive a
// single test.
int g_applied = 0;
void count_apply() { ++g_applied; }
// Five counters although the editor accepts four extra buttons: the fifth belongs to the refused
// function and has to stay at 0.
int g_extra_calls[5] = {};
void extra0() { ++g_extra_calls[0]; }
void extra1() { ++g_extra_calls[1]; }
void extra2() { ++g_extra_calls[2]; }
void extra3() { ++g_extra_calls[3]; }
void extra4() { ++g_extra_calls[4]; }
// Type filter that admits only the DIN type of the fixture, id 21. The types with ids 41 and 11
// get 0, which hides their checks from the tree.
int only_type_21(int id) { return id == 21; }
// Stands for a host callback that removes a check while the dialog is open. It frees whatever is
// last in the list, so the test using it must create the victim last.
void free_last_check() { Nchw_FreeCheck(Nchw_Model().checks.tail); }

// Fixture with three check types, one action and one load case in the model, plus builders that
// hang objects below a check. A test either runs the whole dialog through Nchw_EditDialog with
// codes queued beforehand, or opens an NchwEditor itself and advances it with step, which lets it
// look at the state between two inputs.
class NchwEditDialogTest : public NchwSheetTest {
protected:
    CheckTypeDef* ec = nullptr;      // admits both kinds, Eurocode
    CheckTypeDef* din = nullptr;     // admits both kinds, DIN 18800
    CheckTypeDef* closed = nullptr;  // admits neither
    void SetUp() override
    {
        // The base set-up comes first because the lines after it write into the shared model and
        // the combination lists.
        NchwSheetTest::SetUp();
        g_applied = 0;
        std::memset(g_extra_calls, 0, sizeof g_extra_calls);
        Nchw_Model().types_read = 1;  // the dialog reads no definitions file
        ec = type(41, "EC2 Biegung", 1, 1, 2);
        din = type(21, "DIN 18800 Spannungen", 1, 1, 4);
        closed = type(11, "Spannungen charakteristisch", 0, 0, 8);
        // The dialog refuses to open when the action list or the load case list is empty, so one
        // row of each belongs to the basic state. Load case 1 is also the one that coll refers to.
        actions({1});
        Comb_BeginLoadCases(1);
        Comb_AddLoadCase(1, "Eigengewicht", 0, 0);
    }
    void TearDown() override
    {
        // The factor hook is global. Clearing it here keeps count_apply from being called by a
        // later test.
        Nchw_SetFactorHooks(nullptr, nullptr);
        NchwSheetTest::TearDown();
    }
    // Makes a check type whose masks allow exactly one choice each, with the default equal to that
    // choice. The rule value is therefore also what new collectives and extremizations must
    // receive: 4 for the DIN type, 2 for the Eurocode type.
    static CheckTypeDef* type(int id, const char* name, int extr, int coll, int rule)
    {
        auto* t = new CheckTypeDef;
        t->id = id;
        std::strcpy(t->name, name);
        t->extremizations_allowed = extr;
        t->collectives_allowed = coll;
        t->check_kind_mask = t->check_kind_default = 1;
        t->rule_mask = t->rule_default = rule;
        t->combination_mask = t->combination_default = 1;
        t->analysis_mode = 1;
        Nchw_AppendCheckType(t);
        return t;
    }
    // Action rows of the given kind codes, numbered from 1, the first selected.
    static void actions(std::vector<int> kinds)
    {
        // The number of rows is announced before the rows are added. For {1, 2, 3} three rows
        // follow with the numbers 1, 2 and 3, and an empty vector would leave a begun list without
        // rows.
        Comb_BeginActions(static_cast<int>(kinds.size()));
        int n = 0;
        for (int k : kinds) {
            ++n;
            Comb_AddAction(n, "Einwirkung", k, 0, 0, 0, 0);
        }
    }
    static CheckEntry* check(int number, CheckTypeDef* t, const char* name = "Nachweis")
    {
        return Test_NewCheck(number, t, name);
    }
    // Appends an extremization with one line. A nonzero situation makes it one of the automatic
    // ones when the auto_situations setting is on, and those cannot be deleted by hand.
    static ExtremizationEntry* extr(CheckEntry* c, int number, int situation = 0)
    {
        ExtremizationEntry* e = Nchw_AppendExtremization(c);
        e->number = number;
        e->kind = 1;
        e->situation = situation;
        e->owner = c;
        e->lines = {{1, 1.0, 1.0, 1.35, 1.0}};
        Einw_SetName(e->name, NCHW_EXTR_NAME, "Extremierung");
        return e;
    }
    // Appends a collective with one line. The first value of the line is the load case number,
    // here the load case 1 made in SetUp.
    static CollectiveEntry* coll(CheckEntry* c, int number)
    {
        CollectiveEntry* k = Nchw_AppendCollective(c);
        k->number = number;
        k->owner = c;
        k->lines = {{1, 0, 1.0, 1.35, 1.35}};
        Einw_SetName(k->name, NCHW_COLL_NAME, "Lastkollektiv");
        return k;
    }
    // Appends a generation rule. Its number is counted separately from the extremizations and
    // collectives of the check, so the same number may occur in all three lists.
    static GenRuleEntry* rule(CheckEntry* c, int number)
    {
        GenRuleEntry* r = Nchw_AppendGenRule(c);
        r->number = number;
        r->owner = c;
        r->lines = {{1, 1, 0, 0}};
        Einw_SetName(r->name, NCHW_COLL_NAME, "Generierung");
        return r;
    }
    static ChecksModel& m() { return Nchw_Model(); }
    // The tests read 1 as an active button and -1 as an inactive one. The state is only current
    // after update_buttons, which is why that call precedes the queries.
    static int state(const NchwEditor& e, int code) { return ActivState_of_Button_PS(e.button(code)); }
    // One round of the dialog loop: refresh the buttons, let the sheet take the next scripted
    // input, and hand its code to the editor. A result of -1 means that the dialog goes on, while
    // the finish button gives 1. With nothing queued the sheet answers as if the break button had
    // been pressed, so a test queues its input before calling this.
    static int step(NchwEditor& e)
    {
        e.update_buttons();
        return e.handle(Edit_Prop_Sheet());
    }
    // Picks a tree element the way a user would. Event 1 is the selection, in contrast to event 2
    // for the expand mark.
    static void select(NchwEditor& e, TreeViewItem* item)
    {
        plat_tree_event_push(m().tree, item, 1);
        EXPECT_EQ(step(e), -1);
        // step refreshes the buttons before it handles the event, so they still belong to the
        // previous panel. The second refresh brings them in line with the panel just shown.
        e.update_buttons();
    }
    // The hint panel has no object behind it, so the shown kind is negative and deleting is
    // blocked. Both are checked, since a negative kind alone is also the state after closing.
    static bool hint_shown() { return Nchw_ShownKind() < 0 && Nchw_Panels().delete_blocked == 1; }
};

// ---- Opening -------------------------------------------------------------------------------

TEST_F(NchwEditDialogTest, NoRecordShowsTheHintPanelAndWithoutChecksTheSettingsFirst)
{
    // No check: the hint panel, then the settings dialog at once.
    EXPECT_EQ(Nchw_EditDialog(nullptr), 0);  // empty script: the break button
    EXPECT_GE(plat_draw_log_find("", "neuen Nachweis zu erzeugen."), 1);
    EXPECT_EQ(plat_draw_log_find("", "Klicken Sie im Baumfenster auf einen"), 0);
    const auto j = plat_journal();
    int main_sheet = -1, settings = -1;
    // The main sheet keeps its first position in the journal and the settings sheet its last. Both
    // start at -1, so a settings sheet that did not appear cannot satisfy the comparison below and
    // fails the test.
    for (size_t i = 0; i < j.size(); ++i) {
        if (j[i].find("SHEET-DEFINE \"Verwaltung der Nachweise\"") == 0 && main_sheet < 0)
            main_sheet = static_cast<int>(i);
        if (j[i].find("SHEET-DEFINE \"Allgemeine Nachweiseinstellungen\"") == 0)
            settings = static_cast<int>(i);
    }
    ASSERT_GE(main_sheet, 0);
    EXPECT_GT(settings, main_sheet);

    // With a check: the hint panel with the pointer to the tree, no settings.
    check(1, ec);
    // Both logs are emptied so that the searches below see only the second opening. The settings
    // sheet from the first one would otherwise still be found.
    plat_journal_clear();
    plat_draw_log_clear();
    NchwEditor e;
    ASSERT_EQ(e.open(nullptr), 1);
    EXPECT_TRUE(hint_shown());
    EXPECT_GE(plat_draw_log_find("", "Klicken Sie im Baumfenster auf einen"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Allgemeine Nachweiseinstellungen"), 0);
    e.update_buttons();
    EXPECT_EQ(state(e, NCHW_CMD_DELETE), -1);  // nothing to delete
    e.close(0);
}

// The editor opened without an argument record: the main sheet with every
// default; "Ende Nachweise" answers 1, the break button (empty script) 0.
TEST_F(NchwEditDialogTest, OpenEditorRunsTheMainDialogWithDefaults)
{
    check(1, ec);
    // Nchw_OpenEditor returns only when the dialog has ended, so the finish code must be waiting
    // before the call.
    plat_code_push(NCHW_CMD_FINISH);
    EXPECT_EQ(Nchw_OpenEditor(), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Verwaltung der Nachweise"), 1);
    EXPECT_GE(plat_draw_log_find("", "Klicken Sie im Baumfenster auf einen"), 1);
    EXPECT_EQ(m().checks.count, 1);
    plat_journal_clear();
    // The finish code was used up by the first run. This run finds an empty script, which counts
    // as the break button and gives 0.
    EXPECT_EQ(Nchw_OpenEditor(), 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Verwaltung der Nachweise"), 1);
}

// Check 1 and check 5 both own a collective 2, so a lookup by number alone would find the wrong
// object. The cases show that the search stays inside the given check, and that a word that leads
// nowhere selects nothing instead of falling back to the check. For 5, 3, -1, -1 the check exists
// but extremization 3 does not belong to it, and the hint panel appears.
TEST_F(NchwEditDialogTest, SelectionWordsAreNumbersInsideTheirCheck)
{
    CheckEntry* c1 = check(1, ec);
    CheckEntry* c5 = check(5, din);
    extr(c1, 3);
    coll(c1, 1);
    coll(c1, 2);
    CollectiveEntry* k5 = coll(c5, 2);  // the same number in another check
    ExtremizationEntry* e13 = c1->extremizations.head;
    GenRuleEntry* r14 = rule(c1, 4);
    struct Case {
        int check, extremization, collective, rule;
        void* shown;  // null: the hint panel
    } cases[] = {
        {5, -1, 2, -1, k5},            // collective 2 of check 5, not of check 1
        {1, 3, -1, -1, e13},           // an extremization
        {1, -1, -1, 4, r14},           // a generation rule
        {5, -1, -1, -1, c5},           // the check itself
        {-1, -1, 2, -1, nullptr},      // only word 3: nothing
        {1, -1, 9, -1, nullptr},       // no collective 9 in check 1
        {7, -1, -1, -1, nullptr},      // no check 7
        {5, 3, -1, -1, nullptr},       // extremization 3 belongs to check 1
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.check << " " << t.extremization << " " << t.collective << " " << t.rule);
        ChecksEditorArgs args;
        args.check = t.check;
        args.extremization = t.extremization;
        args.collective = t.collective;
        args.rule = t.rule;
        NchwEditor e;
        ASSERT_EQ(e.open(&args), 1);
        // Only the current pointer that fits the shown kind is compared. With the hint panel the
        // default branch leaves null, which is what the failing lookups expect.
        void* shown = nullptr;
        switch (Nchw_ShownKind()) {
        case NCHW_NODE_CHECK: shown = m().current_check; break;
        case NCHW_NODE_EXTR: shown = m().current_extremization; break;
        case NCHW_NODE_COLL: shown = m().current_collective; break;
        case NCHW_NODE_RULE: shown = m().current_rule; break;
        default: break;
        }
        EXPECT_EQ(shown, t.shown);
        // The panel and the tree must agree: the selected element has to carry the same object
        // that the panel shows.
        if (t.shown)
            EXPECT_EQ(TreeViewItem_Object(TreeView_Selected(m().tree)), t.shown);
        else
            EXPECT_TRUE(hint_shown());
        e.close(0);
    }
}

TEST_F(NchwEditDialogTest, FilterHidesChecksAndTheirSelection)
{
    check(1, ec);
    CheckEntry* c2 = check(2, din);
    ChecksEditorArgs args;
    args.filter = only_type_21;
    args.check = 1;  // hidden by the filter: nothing selected
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    EXPECT_TRUE(hint_shown());
    EXPECT_EQ(plat_tree_item_count(m().tree), 2);  // root and check 2
    e.close(0);
    EXPECT_EQ(m().type_filter, nullptr);  // the next opening starts from its own record
    // The same record and the same editor object are used again after closing. Check 2 is of type
    // 21, passes the filter and is selected.
    args.check = 2;
    ASSERT_EQ(e.open(&args), 1);
    EXPECT_EQ(m().current_check, c2);
    e.close(0);
}

TEST_F(NchwEditDialogTest, EmptyActionOrLoadCaseListsOnlyShowTheMessage)
{
    check(1, ec);
    // The third column is the word expected in the message. With both lists empty only the actions
    // are named, so they are tested before the load cases.
    struct Case {
        int actions, load_cases;
        const char* third;
    } cases[] = {{0, 1, "Einwirkungen"}, {1, 0, "Lastfälle"}, {0, 0, "Einwirkungen"}};
    for (const Case& t : cases) {
        // SetUp has already filled both lists, so they are emptied before each combination is
        // built.
        Comb_ResetLists();
        if (t.actions)
            actions({1});
        // The load case list is begun even if no row follows, so the case with 0 has a list that
        // was started but is empty.
        Comb_BeginLoadCases(1);
        if (t.load_cases)
            Comb_AddLoadCase(1, "Eigengewicht", 0, 0);
        plat_journal_clear();
        ChecksEditorArgs args;
        args.check = 1;
        // A finish code is queued although the dialog must not get as far as reading it. If the
        // sheet did open, the result would be 1 instead of 0.
        plat_code_push(NCHW_CMD_FINISH);
        EXPECT_EQ(Nchw_EditDialog(&args), 0);
        const std::string box = std::string("Es sind aktuell|(noch) keine|") + t.third + "|definiert!";
        EXPECT_EQ(plat_journal_find("MSGBOX", box.c_str()), 1) << t.third;
        EXPECT_EQ(args.check, 1);  // nothing written back
        EXPECT_EQ(m().checks.count, 1);
        EXPECT_EQ(m().tree, nullptr);
        // Without this removal the finish code would stay in the queue and be read by the next
        // sheet.
        plat_event_pop();  // the unused code
    }
}

TEST_F(NchwEditDialogTest, DefinitionsMissingEndsWithoutASheet)
{
    check(1, ec);
    // SetUp marks the definitions as read. Taking that back forces the dialog to look for the file
    // named in the next line, and the message must carry that name.
    m().types_read = 0;
    Nchw_SetDefFileName("fehlt.def");
    plat_code_push(NCHW_CMD_FINISH);
    EXPECT_EQ(Nchw_EditDialog(nullptr), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "fehlt.def"), 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", ""), 0);
    plat_event_pop();
}

TEST_F(NchwEditDialogTest, SectionFlagFullScreenAndRemarks)
{
    CheckEntry* c = check(1, ec);
    ExtremizationEntry* x = extr(c, 1);
    // 0x3F sets the six lowest bits, 63 in all. The flag against automatic sections clears the
    // bits 1 and 32 on opening, which leaves 63 - 1 - 32 = 30, the same as 2 | 4 | 8 | 16.
    Nchw_Settings().section_word = 0x3F;
    Nchw_Settings().snow_above_1000 = 1;
    Nchw_EnableCheckComments(1);
    ChecksEditorArgs args;
    args.flags = NCHW_ARG_NO_AUTO_SECTIONS | NCHW_ARG_FULL_SCREEN;
    args.check = 1;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    EXPECT_EQ(Nchw_Settings().section_word, 2 | 4 | 8 | 16);  // altitude and Eurocode sections gone
    EXPECT_EQ(Nchw_Settings().snow_above_1000, 0);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Verwaltung der Nachweise\" 0 0 1023 767"), 1);
    e.update_buttons();
    // The remark button needs two things, remarks switched on and a check on the panel. The
    // selection of the extremization below removes the second, and the reopening at the end
    // removes the first.
    EXPECT_EQ(state(e, NCHW_CMD_REMARK), 1);  // on the check panel
    EXPECT_EQ(state(e, NCHW_CMD_SETTINGS), 1);
    select(e, x->tree_item);
    EXPECT_EQ(state(e, NCHW_CMD_REMARK), -1);
    // A moved sheet moves the tree by what it moved since the last time.
    plat_drag_push(10, 5);
    // The drag distance is queued before the code that reports the move, so it is available when
    // the step handles that code.
    plat_code_push(NCHW_CMD_MOVED);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(plat_journal_find("TREE", "redraw 10 5"), 1);
    e.close(0);
    // The switch for remarks is global and not part of the argument record. Turning it off here
    // serves the second opening and also leaves it off for later tests.
    Nchw_EnableCheckComments(0);
    ASSERT_EQ(e.open(&args), 1);
    e.update_buttons();
    EXPECT_EQ(state(e, NCHW_CMD_REMARK), -1);  // remarks not switched on
    e.close(0);
}

// ---- Ending --------------------------------------------------------------------------------

TEST_F(NchwEditDialogTest, EndingWritesTheNumbersOfTheShownPanel)
{
    CheckEntry* c = check(4, ec);
    extr(c, 6);
    coll(c, 8);
    rule(c, 9);
    // The four objects have different numbers, 4, 6, 8 and 9, so a value written into the wrong
    // word shows up. On finishing, only the word of the shown panel keeps a number and the other
    // two become -1. A generation rule has no word among these three, so all of them end at -1.
    struct Case {
        int extremization, collective, rule;  // selected on opening (check 4)
        int code;
        int want[3];
    } cases[] = {
        {-1, -1, -1, NCHW_CMD_FINISH, {4, -1, -1}},
        {6, -1, -1, NCHW_CMD_FINISH, {-1, 6, -1}},
        {-1, 8, -1, NCHW_CMD_FINISH, {-1, -1, 8}},
        {-1, -1, 9, NCHW_CMD_FINISH, {-1, -1, -1}},
        {6, -1, -1, NCHW_CMD_ABORT, {4, 6, -1}},  // abort leaves the record as it was
    };
    for (const Case& t : cases) {
        ChecksEditorArgs args;
        args.check = 4;
        args.extremization = t.extremization;
        args.collective = t.collective;
        args.rule = t.rule;
        // An arbitrary mark in a reserved word: the editor must hand the record back without
        // touching it.
        args.spare[0] = 77;
        plat_code_push(t.code);
        EXPECT_EQ(Nchw_EditDialog(&args), t.code == NCHW_CMD_FINISH ? 1 : 0);
        const int got[3] = {args.check, args.extremization, args.collective};
        // After an abort the expected numbers are those the case put in, for the last row 4, 6 and
        // -1.
        const int abort_want[3] = {4, t.extremization, t.collective};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(got[i], t.code == NCHW_CMD_FINISH ? t.want[i] : abort_want[i]) << i;
        EXPECT_EQ(args.rule, t.rule);
        EXPECT_EQ(args.spare[0], 77);
    }
}

TEST_F(NchwEditDialogTest, EndingOnAnExtremizationPickedInTheTree)
{
    CheckEntry* c = check(2, ec);
    ExtremizationEntry* x = extr(c, 5);
    ChecksEditorArgs args;
    args.check = 2;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    select(e, x->tree_item);
    EXPECT_EQ(m().current_extremization, x);
    plat_code_push(NCHW_CMD_FINISH);
    // The result is kept because close needs it: 1 stands for a regular ending, after which the
    // record carries the number of the object picked in the tree and no longer the check it was
    // opened with. The tests that pass 0 end without that.
    const int r = step(e);
    ASSERT_EQ(r, 1);
    e.close(r);
    EXPECT_EQ(args.check, -1);
    EXPECT_EQ(args.extremization, 5);
    EXPECT_EQ(args.collective, -1);
    // Closed: no tree, no current object, flags and filter back.
    EXPECT_EQ(m().tree, nullptr);
    EXPECT_EQ(Nchw_ShownKind(), -1);
    EXPECT_EQ(Nchw_Panels().caller_flags, 0);
}

// ---- Buttons ---------------------------------------------------------------------------------

TEST_F(NchwEditDialogTest, CallerFlagsAndAutomaticExtremizationsKeepButtonsInactive)
{
    CheckEntry* c = check(1, ec);
    ExtremizationEntry* plain = extr(c, 1);
    // Situation 1 together with auto_situations below makes this an automatic extremization, while
    // the plain one has situation 0 and remains deletable.
    ExtremizationEntry* automatic = extr(c, 2, 1);
    CollectiveEntry* k = coll(c, 1);
    Nchw_Settings().auto_situations = 1;
    ChecksEditorArgs args;
    // This flag locks more than the button for new collectives: existing collectives cannot be
    // deleted either, as the first row of the table below shows.
    args.flags = NCHW_ARG_NO_NEW_COLL;
    args.check = 1;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    e.update_buttons();
    EXPECT_EQ(state(e, NCHW_CMD_NEW_COLL), -1);
    EXPECT_EQ(state(e, NCHW_CMD_NEW_CHECK), 1);
    EXPECT_EQ(state(e, NCHW_CMD_NEW_EXTR), 1);
    EXPECT_EQ(state(e, NCHW_CMD_DELETE), 1);  // the check panel
    struct Case {
        TreeViewItem* item;
        int delete_state;
    } cases[] = {{k->tree_item, -1}, {automatic->tree_item, -1}, {plain->tree_item, 1}, {c->tree_item, 1}};
    for (const Case& t : cases) {
        select(e, t.item);
        EXPECT_EQ(state(e, NCHW_CMD_DELETE), t.delete_state) << TreeViewItem_Text(t.item);
    }
    // The delete key obeys the same lock.
    select(e, k->tree_item);
    // A "yes" is queued so that a key press that got past the lock would really delete. The
    // unchanged count and the absent question show that the lock is tested before the user is
    // asked.
    plat_answer_push(true);
    plat_code_push(NCHW_CMD_KEY);
    plat_key_push(NCHW_KEY_DELETE);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(c->collective_count(), 1);
    EXPECT_EQ(plat_journal_find("ASK", "löschen"), 0);
    e.close(0);

    // Without the flag the collective panel can delete; the automatic extremization still not.
    args.flags = NCHW_ARG_NO_GENERATE;
    args.collective = 1;
    ASSERT_EQ(e.open(&args), 1);
    e.update_buttons();
    EXPECT_EQ(state(e, NCHW_CMD_DELETE), 1);
    EXPECT_EQ(state(e, NCHW_CMD_NEW_COLL), 1);
    EXPECT_EQ(state(e, NCHW_CMD_GENERATE), -1);
    select(e, automatic->tree_item);
    EXPECT_EQ(state(e, NCHW_CMD_DELETE), -1);
    e.close(0);
}

TEST_F(NchwEditDialogTest, ExtraButtonsAnswer47To50AndRefreshTheFactors)
{
    check(1, ec);
    Nchw_SetFactorHooks(count_apply, nullptr);
    // Five functions are offered for four places. The editor assigns the codes 47 to 50 in the
    // order of registration, so extra0 answers 47 and extra3 answers 50.
    void (*fns[5])() = {extra0, extra1, extra2, extra3, extra4};
    for (auto fn : fns)
        Nchw_AddExtraButton("extra.bmp", "Zusatz", fn);
    EXPECT_EQ(m().extra_button_count, 4);  // the fifth is ignored
    NchwEditor e;
    ASSERT_EQ(e.open(nullptr), 1);
    for (int code = NCHW_CMD_EXTRA1; code < NCHW_CMD_EXTRA1 + 4; ++code)
        EXPECT_GE(e.button(code), 1) << code;
    // Opening the dialog may already have called the hook, so only the difference from here on is
    // compared.
    const int before = g_applied;
    // The codes are read in the order in which they were queued, one per step. 47, 50, 50, 48
    // therefore gives the counts 1, 1, 0, 2 for the four buttons and four calls of the factor
    // hook.
    for (int code : {47, 50, 50, 48})
        plat_code_push(code);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(step(e), -1);
    EXPECT_EQ(g_extra_calls[0], 1);
    EXPECT_EQ(g_extra_calls[1], 1);
    EXPECT_EQ(g_extra_calls[2], 0);
    EXPECT_EQ(g_extra_calls[3], 2);
    EXPECT_EQ(g_extra_calls[4], 0);
    EXPECT_EQ(g_applied - before, 4);  // the factors after every click
    e.close(0);
}

TEST_F(NchwEditDialogTest, HostButtonThatFreesACheckLeavesNoElementOfIt)
{
    CheckEntry* c1 = check(1, ec);
    CheckEntry* c2 = check(2, ec);
    extr(c2, 1);
    coll(c2, 1);
    Nchw_AddExtraButton("extra.bmp", "Zusatz", free_last_check);
    ChecksEditorArgs args;
    args.check = 1;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    // Root, two checks, one extremization and one collective make 5. After the callback three of
    // them are gone with check 2.
    EXPECT_EQ(plat_tree_item_count(m().tree), 5);
    plat_code_push(NCHW_CMD_EXTRA1);
    // The callback frees the check without telling the editor. The tree must be brought up to date
    // within this step, because elements left over would point to freed objects and the next click
    // or key could reach them.
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(m().checks.count, 1);
    EXPECT_EQ(plat_tree_item_count(m().tree), 2);  // root and check 1
    EXPECT_EQ(m().current_check, c1);
    EXPECT_EQ(TreeView_Selected(m().tree), c1->tree_item);
    e.close(0);
}

TEST_F(NchwEditDialogTest, UserExtremizationButtonOpensItsDialog)
{
    CheckEntry* c = check(1, ec);
    ExtremizationEntry* x = extr(c, 1);
    x->kind = 2;
    // A copy by value, taken before the dialog opens, so that a change to the lines of the entry
    // cannot change the comparison as well.
    const auto lines = x->lines;
    ChecksEditorArgs args;
    args.check = 1;
    args.extremization = 1;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    plat_code_push(NCHW_CODE_EXTR_MORE);  // the dialog then ends on the empty script
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Generierung benutzerdefinierter Extremierungsvorschriften"), 1);
    EXPECT_EQ(x->line_count(), 1);  // cancelled: unchanged
    EXPECT_DOUBLE_EQ(x->lines[0].gamma_sup, lines[0].gamma_sup);
    EXPECT_EQ(m().current_extremization, x);
    e.close(0);
}

TEST_F(NchwEditDialogTest, StateCheckButtonShowsItsSheet)
{
    CheckEntry* c = check(1, ec);
    CollectiveEntry* k = coll(c, 1);
    k->lines = {{7, 0, 1.0, 1.35, 1.35}};  // load case 7 does not exist
    NchwEditor e;
    ASSERT_EQ(e.open(nullptr), 1);
    // Opening has already written to both logs. They are emptied so that the sheet and the text
    // found below come from the state check alone.
    plat_journal_clear();
    plat_draw_log_clear();
    plat_code_push(NCHW_CMD_STATE_CHECK);  // the sheet then ends on the empty script
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Zustandes"), 1);
    EXPECT_GE(plat_draw_log_find("", "Nachweis 1 - Lastkollektiv 1: Der Lastfall 7 existiert nicht."), 1);
    ASSERT_EQ(k->lines.size(), 1u);  // checked, not changed
    EXPECT_EQ(k->lines[0].load_case, 7);
    e.close(0);
}

// ---- Tree and keys -------------------------------------------------------------------------

TEST_F(NchwEditDialogTest, ArrowKeysWalkTheTreeAndStopAtTheEnd)
{
    CheckEntry* c = check(1, ec);
    ExtremizationEntry* x = extr(c, 1);
    CollectiveEntry* k = coll(c, 1);
    ChecksEditorArgs args;
    args.check = 1;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    // The tree order is check, extremization, collective. The third step down finds no further
    // element and stays on the collective, so two steps up are enough to return to the check.
    struct Case {
        int key;
        void* shown;
    } cases[] = {{NCHW_KEY_DOWN, x}, {NCHW_KEY_DOWN, k}, {NCHW_KEY_DOWN, k}, {NCHW_KEY_UP, x}, {NCHW_KEY_UP, c}};
    for (const Case& t : cases) {
        // A key takes two entries: the code says that a key was pressed, and the key itself waits
        // in a queue of its own.
        plat_code_push(NCHW_CMD_KEY);
        plat_key_push(t.key);
        EXPECT_EQ(step(e), -1);
        EXPECT_EQ(TreeViewItem_Object(TreeView_Selected(m().tree)), t.shown);
    }
    EXPECT_EQ(Nchw_ShownKind(), NCHW_NODE_CHECK);
    // The expand mark of a check stores its state.
    plat_tree_event_push(m().tree, c->tree_item, 2);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(c->tree_state, 0);
    plat_tree_event_push(m().tree, c->tree_item, 2);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(c->tree_state, 2);
    e.close(0);
}

// ---- Adding --------------------------------------------------------------------------------

TEST_F(NchwEditDialogTest, NoAdmittingCheckShowsOnlyTheMessage)
{
    check(1, closed);
    struct Case {
        int code;
        const char* box;
        const char* title;
    } cases[] = {{NCHW_CMD_NEW_COLL,
                  "Es existiert zur Zeit kein Nachweis,|dem im aktuellen Rechenmodus ein|Lastkollektiv zugeordnet werden "
                  "kann.",
                  "ein neues Lastkollektiv"},
                 {NCHW_CMD_NEW_EXTR,
                  "Es existiert zur Zeit kein Nachweis,|dem im aktuellen Rechenmodus eine|Extremierung zugeordnet werden "
                  "kann.",
                  "eine neue Extremierung"}};
    // The only check is of the type that admits neither kind. The message must come instead of the
    // add sheet, so the title of that sheet must not appear in the journal.
    for (const Case& t : cases) {
        plat_journal_clear();
        NchwEditor e;
        ASSERT_EQ(e.open(nullptr), 1);
        plat_code_push(t.code);
        EXPECT_EQ(step(e), -1);
        EXPECT_EQ(plat_journal_find("MSGBOX", t.box), 1);
        EXPECT_EQ(plat_journal_find("SHEET-DEFINE", t.title), 0);
        EXPECT_EQ(m().checks.head->collective_count() + m().checks.head->extremization_count(), 0);
        e.close(0);
    }
}

TEST_F(NchwEditDialogTest, ProposalComesFromTheCurrentCheckPreselectionFromTheFirstAdmitting)
{
    CheckEntry* a = check(1, ec, "Beton");
    CheckEntry* no = check(2, closed, "Charakteristisch");
    CheckEntry* b = check(3, din, "Stahl");
    coll(no, 4);
    coll(no, 7);
    coll(a, 2);
    extr(b, 3);
    // The candidate is the current check even if it does not admit the kind; the preselected check
    // then is the first that does. The number follows the candidate: check 2 owns the collectives
    // 4 and 7, so 8 is proposed although check 1 is preselected. For check 3 the extremization 3
    // leads to 4, and a check without objects of the kind starts at 1.
    struct Case {
        CheckEntry* current;
        int kind;
        CheckEntry* preselected;
        int number;
    } cases[] = {
        {no, NCHW_NODE_COLL, a, 8},   // number from the current check's collectives
        {b, NCHW_NODE_COLL, b, 1},    // none yet
        {a, NCHW_NODE_COLL, a, 3},
        {b, NCHW_NODE_EXTR, b, 4},
        {nullptr, NCHW_NODE_EXTR, a, 1},  // no current: the first check
    };
    for (const Case& t : cases) {
        // The current check is set directly, without a dialog, because the proposal depends only
        // on the model. It is reset after the loop so that the dialog opens without a leftover
        // selection.
        m().current_check = t.current;
        const NchwAddProposal p = Nchw_ProposeAdd(t.kind);
        EXPECT_EQ(p.candidate, t.current ? t.current : a);
        EXPECT_EQ(p.preselected, t.preselected);
        EXPECT_EQ(p.number, t.number);
    }
    m().current_check = nullptr;

    // Through the dialog: the current check does not admit collectives; a
    // pick of it is refused and the list returns to the first admitting one.
    ChecksEditorArgs args;
    args.check = 2;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    // All input for the add sheet is queued before the single step below, since the sheet opens,
    // runs and ends within that step. The order matters: open the sheet, click the list of checks,
    // pick the refused entry, confirm.
    plat_code_push(NCHW_CMD_NEW_COLL);
    int x, y;
    ASSERT_EQ(Nchw_AddItemPoint("checks", &x, &y), 1);
    plat_click_push(x, y);
    plat_menu_push("Charakteristisch");
    plat_code_push(1);  // confirm
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Dem soeben ausgewählten Nachweis|kann im aktuellen Rechenmodus|kein "
                                          "Lastkollektiv zugeordnet werden!"),
              1);
    EXPECT_EQ(no->collective_count(), 2);
    ASSERT_EQ(a->collective_count(), 2);
    CollectiveEntry* made = m().current_collective;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->owner, a);
    // The number remains the one proposed from check 2, that is 7 + 1 = 8, although the new
    // collective ends up in check 1, where 3 would have been the next.
    EXPECT_EQ(made->number, 8);
    // The name is filled with blanks to its fixed width: "Lastkollektiv 8" has 15 characters, and
    // 15 blanks bring it to 30.
    EXPECT_EQ(std::string(made->name), "Lastkollektiv 8" + std::string(15, ' '));  // 30 characters
    EXPECT_EQ(TreeView_Selected(m().tree), made->tree_item);
    EXPECT_EQ(a->collectives.tail, made);  // sorted: 2, 8
    // Cancel changes nothing.
    plat_code_push(NCHW_CMD_NEW_EXTR);
    // Code 2 cancels the add sheet. The sum below stays at 1, the extremization 3 that check 3 had
    // from the start.
    plat_code_push(2);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(a->extremization_count() + b->extremization_count(), 1);
    e.close(0);
}

TEST_F(NchwEditDialogTest, FailedAllocationCreatesNothing)
{
    CheckEntry* c = check(1, ec);
    ChecksEditorArgs args;
    args.check = 1;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    struct Case {
        int code;
        const char* line;
    } cases[] = {{NCHW_CMD_NEW_COLL, "Lastkollektiv kann nicht erzeugt werden!"},
                 {NCHW_CMD_NEW_EXTR, "Extremierung kann nicht erzeugt werden!"}};
    for (const Case& t : cases) {
        // The failure is armed before each add, so both kinds meet it. The sheet is confirmed as
        // usual, and the entry must neither appear in the lists nor take over the panel.
        Nchw_FailAllocations(1);
        plat_code_push(t.code);
        plat_code_push(1);  // confirm
        EXPECT_EQ(step(e), -1);
        EXPECT_EQ(plat_journal_find("MSGBOX", t.line), 1);
        EXPECT_EQ(c->collective_count() + c->extremization_count(), 0);
        EXPECT_EQ(m().current_check, c);  // the check panel stays
    }
    e.close(0);
}

TEST_F(NchwEditDialogTest, NewCollectiveDefaults)
{
    // The last two columns are the expected values for the pairs extra_1 and extra_2, extra_3 and
    // extra_4. For the DIN type the second pair equals the number of actions with a kind code
    // above 1: {1} gives 0, {1, 2} gives 1 and {1, 2, 3} gives 2. The Eurocode type gets 0 in
    // both.
    struct Case {
        CheckTypeDef* kind_type;
        std::vector<int> action_kinds;
        int gamma_g_choice;
        int extra_12, extra_34;
    };
    const Case cases[] = {
        {din, {1}, 1, 1, 0},           // no variable action
        {din, {1, 2}, 2, 1, 1},        // one action of kind code above 1
        {din, {1, 2, 3}, 3, 0, 2},     // two
        {ec, {1}, 1, 0, 0},            // other rules: 0
    };
    for (const Case& t : cases) {
        actions(t.action_kinds);
        Nchw_Settings().gamma_g_choice = t.gamma_g_choice;
        CheckEntry* c = check(1, t.kind_type);
        CollectiveEntry* k = Nchw_NewCollective(c, 3, "Neu");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->extra_1, t.extra_12);
        EXPECT_EQ(k->extra_2, t.extra_12);
        EXPECT_EQ(k->extra_3, t.extra_34);
        EXPECT_EQ(k->extra_4, t.extra_34);
        EXPECT_EQ(k->rule, t.kind_type->rule_default);
        EXPECT_EQ(k->rule_default, t.kind_type->rule_default);
        EXPECT_EQ(k->line_count(), 0);
        EXPECT_EQ(k->owner, c);
        EXPECT_EQ(c->collective_count(), 1);
        // The check is freed in every round, so the next one can be created under the number 1
        // again and with an empty list of collectives.
        Nchw_FreeCheck(c);
    }
    // A type that does not admit collectives yields null, so a caller has to test the result
    // before using it.
    EXPECT_EQ(Nchw_NewCollective(check(2, closed), 1, "x"), nullptr);
}

TEST_F(NchwEditDialogTest, NewExtremizationKindAndStandardLines)
{
    // DIN 18800: permanent 1.35 / 1.0, variable 1.5 / 0 with psi 1 and 0.9.
    actions({1, 2});
    // Both rows are selected so that each of them contributes a line, the permanent action first.
    // That gives the line count of 2 and the order the assertions rely on.
    for (RuleActionRow& a : Comb_Lists().actions.rows)
        a.selected = 1;
    // The kind of a new extremization depends on whether automatic situations are on, not on the
    // particular value: 0 gives kind 1, while 1 and 8 both give kind 2. The situation itself stays
    // 0, so the new entry is not an automatic one.
    struct Case {
        int auto_situations;
        int kind;
    } cases[] = {{0, 1}, {1, 2}, {8, 2}};
    for (const Case& t : cases) {
        Nchw_Settings().auto_situations = t.auto_situations;
        Nchw_Settings().gamma_g_choice = 2;
        CheckEntry* c = check(1, din);
        ExtremizationEntry* e = Nchw_NewExtremization(c, 5, "Neu");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, t.kind);
        EXPECT_EQ(e->situation, 0);
        EXPECT_EQ(e->extra_1, 1);
        EXPECT_EQ(e->extra_2, 1);
        EXPECT_EQ(e->rule, 4);
        EXPECT_EQ(e->rule_default, 4);
        ASSERT_EQ(e->line_count(), 2);
        EXPECT_EQ(e->lines[0].reference, 1);
        EXPECT_DOUBLE_EQ(e->lines[0].gamma_sup, 1.35);
        EXPECT_DOUBLE_EQ(e->lines[0].gamma_inf, 1.0);
        EXPECT_DOUBLE_EQ(e->lines[1].gamma_sup, 1.5);
        EXPECT_DOUBLE_EQ(e->lines[1].gamma_inf, 0.0);
        EXPECT_DOUBLE_EQ(e->lines[1].psi_dom, 1.0);
        EXPECT_DOUBLE_EQ(e->lines[1].psi_sub, 0.9);
        Nchw_FreeCheck(c);
    }
}

// ---- Deleting ------------------------------------------------------------------------------

TEST_F(NchwEditDialogTest, DeletingACheckFreesAllItsObjectsAndTheNextBecomesCurrent)
{
    CheckEntry* first = check(1, ec, "Erster");
    CheckEntry* doomed = check(2, ec, "Zweiter");
    CheckEntry* last = check(3, din, "Dritter");
    coll(first, 1);
    // The addresses are collected while the objects still exist, because the data pointers of the
    // lines cannot be read after the deletion. Three rounds of six addresses, the check itself and
    // its comment make 20.
    std::vector<const void*> freed = {doomed};
    for (int i = 1; i <= 3; ++i) {
        ExtremizationEntry* x = extr(doomed, i);
        CollectiveEntry* k = coll(doomed, i);
        GenRuleEntry* r = rule(doomed, i);
        freed.insert(freed.end(), {x, k, r, x->lines.data(), k->lines.data(), r->lines.data()});
    }
    // The remark is a separate heap block owned by the check, so it must disappear with the check
    // and is listed among the addresses to test.
    doomed->comment = static_cast<char*>(std::malloc(16));
    std::strcpy(doomed->comment, "Anmerkung");
    freed.push_back(doomed->comment);

    ChecksEditorArgs args;
    args.check = 2;
    NchwEditor e;
    ASSERT_EQ(e.open(&args), 1);
    // "No" keeps everything.
    plat_answer_push(false);
    plat_code_push(NCHW_CMD_DELETE);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(m().checks.count, 3);
    EXPECT_EQ(m().current_check, doomed);

    plat_answer_push(true);
    plat_code_push(NCHW_CMD_DELETE);
    EXPECT_EQ(step(e), -1);
    // The journal was not emptied in between, so the question answered with "No" is counted too.
    EXPECT_EQ(plat_journal_find("ASK", "aktuellen Nachweis löschen?"), 2);
    ASSERT_EQ(m().checks.count, 2);
    EXPECT_EQ(m().checks.head, first);
    EXPECT_EQ(first->next, last);
    EXPECT_EQ(last->prev, first);
    EXPECT_EQ(m().current_check, last);  // the next one
    EXPECT_EQ(Nchw_ShownKind(), NCHW_NODE_CHECK);
    EXPECT_EQ(TreeView_Selected(m().tree), last->tree_item);
    EXPECT_EQ(plat_tree_item_count(m().tree), 4);  // root, two checks, one collective
    EXPECT_EQ(first->collective_count(), 1);
#if NCHW_HAVE_ASAN
    // The sanitizer marks freed heap memory as poisoned, so an object that was only taken out of
    // the list would still count as accessible and fail here.
    for (const void* p : freed)
        EXPECT_TRUE(__asan_address_is_poisoned(p)) << p;  // released, not just unlinked
#endif
    // The last check deleted: the previous one shows; then none is left.
    plat_answer_push(true);
    // Check 3 has no successor, so the selection falls back to the check before it. The deletion
    // after this one leaves an empty list, and only then does the hint panel appear.
    plat_code_push(NCHW_CMD_DELETE);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(m().current_check, first);
    plat_answer_push(true);
    plat_code_push(NCHW_CMD_DELETE);
    EXPECT_EQ(step(e), -1);
    EXPECT_EQ(m().checks.count, 0);
    EXPECT_TRUE(hint_shown());
    e.close(0);
}

TEST_F(NchwEditDialogTest, DeletingSubObjectsShowsTheNextElseTheOwnerElseTheHint)
{
    CheckEntry* c = check(1, ec);
    ExtremizationEntry* x1 = extr(c, 1);
    ExtremizationEntry* x2 = extr(c, 2);
    CollectiveEntry* k = coll(c, 1);
    GenRuleEntry* r = rule(c, 1);
    NchwEditor e;
    ASSERT_EQ(e.open(nullptr), 1);
    // Each delete rebuilds the tree: the element is taken when it is picked.
    struct Case {
        // A pointer to the tree_item field rather than its value. The table is built once, but
        // each deletion creates new tree elements, so a stored element would be stale from the
        // second row on.
        TreeViewItem* const* item;
        const char* question;
        void* shown_after;
        int kind_after;
        int extremizations, collectives, rules;
    } cases[] = {
        {&x1->tree_item, "aktuelle Extremalbildungsvorschrift löschen?", x2, NCHW_NODE_EXTR, 1, 1, 1},
        {&x2->tree_item, "aktuelle Extremalbildungsvorschrift löschen?", c, NCHW_NODE_CHECK, 0, 1, 1},
        {&k->tree_item, "aktuelles Lastkollektiv löschen?", c, NCHW_NODE_CHECK, 0, 0, 1},
        {&r->tree_item, "aktuelle Lastkollektiv-Generierungsvorschrift löschen?", c, NCHW_NODE_CHECK, 0, 0, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.question);
        select(e, *t.item);
        // Confirms that the intended panel is shown before deleting, as the delete command acts on
        // the current object and not on a given one.
        ASSERT_EQ(Nchw_ShownKind(), TreeViewItem_Kind(*t.item));
        plat_answer_push(true);
        plat_code_push(NCHW_CMD_DELETE);
        EXPECT_EQ(step(e), -1);
        EXPECT_EQ(plat_journal_find("ASK", t.question), 1);
        // The first two rows ask the same question. Emptying the journal after each row keeps the
        // expected count at 1.
        plat_journal_clear();
        EXPECT_EQ(Nchw_ShownKind(), t.kind_after);
        EXPECT_EQ(TreeViewItem_Object(TreeView_Selected(m().tree)), t.shown_after);
        EXPECT_EQ(c->extremization_count(), t.extremizations);
        EXPECT_EQ(c->collective_count(), t.collectives);
        EXPECT_EQ(c->rule_count(), t.rules);
    }
    e.close(0);

    // The owner without a tree element (filtered out) leaves the hint panel.
    coll(c, 5);
    // The loop has deleted the earlier collective, so the one just added is the only entry and
    // therefore the head.
    CollectiveEntry* k5 = c->collectives.head;
    ChecksEditorArgs args;
    args.check = 1;
    args.collective = 5;
    ASSERT_EQ(e.open(&args), 1);
    ASSERT_EQ(m().current_collective, k5);
    // The check is of type 41 and fails this filter. It is set while the dialog is open, so the
    // current tree still shows the check, but the rebuild after the deletion leaves it out and
    // there is no element to select for the owner.
    m().type_filter = only_type_21;  // the owner is hidden from the rebuilt tree
    plat_answer_push(true);
    // Called directly instead of through a step; the queued "yes" answers its question, and 1
    // reports that the object was deleted.
    EXPECT_EQ(Nchw_DeleteCurrent(), 1);
    EXPECT_TRUE(hint_shown());
    e.close(0);
}

} // namespace
