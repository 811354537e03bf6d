// The actions editor driven through the platform stand-ins: scripted sheet
// codes, tree events and keys; assertions on the model, the argument
// record, the journal and the button states.
#include "editors/einw_dialog.h"
#include "editors/einw_kinds.h"
#include "editors/einw_panels.h"
#include "editors/nchw_model.h"
#include "editors/tests/einw_fixture.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <set>

namespace {

int g_wizard_runs = 0;
void wizard_making_an_action()
{
    ++g_wizard_runs;
    ActionEntry* a = Einw_NewAction();
    a->id = ++Einw_Model().action_ids;
    a->number = 1;
}

class EinwDialogTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        g_wizard_runs = 0;
        Einw_SetWizard(nullptr);
        Nchw_ResetModel();
    }
    void TearDown() override
    {
        Einw_SetWizard(nullptr);
        EinwTest::TearDown();
    }
    static TreeViewItem* selected() { return TreeView_Selected(Einw_Tree()); }
    // One turn of the editor's loop: the buttons, the wait, the event.
    static int step(EinwEditor& e)
    {
        e.update_buttons();
        return e.handle(Edit_Prop_Sheet());
    }
};

TEST_F(EinwDialogTest, EmptyModelRunsTheWizardOnOpening)
{
    Einw_SetWizard(wizard_making_an_action);
    EinwEditor e;
    e.open(nullptr);  // before any wait of the loop
    EXPECT_EQ(g_wizard_runs, 1);
    EXPECT_GE(plat_draw_log_find("", "neue Einwirkung zu erzeugen."), 1);  // the start panel
    ASSERT_NE(model().actions.head, nullptr);
    EXPECT_NE(model().actions.head->tree_item, nullptr);  // the tree shows what the wizard made
    e.close(0);

    // With an action the wizard stays away.
    EXPECT_EQ(Einw_EditDialogDefault(), 0);  // empty script: closing the window
    EXPECT_EQ(g_wizard_runs, 1);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Verwaltung der Einwirkungen\""), 2);
}

TEST_F(EinwDialogTest, OfferedNormTypes)
{
    action(1, 1);
    model().norm_type = 0;
    ActionsEditorArgs args;
    args.flags = EINW_ARG_NORM_TYPES;
    args.norm_types = {1, 2};
    plat_code_push(EINW_CMD_FINISH);
    EXPECT_EQ(Einw_EditDialog(&args), 1);
    EXPECT_EQ(model().norm_type, 1);
    args.norm_types.clear();
    Einw_EditDialog(&args);
    EXPECT_EQ(model().norm_type, -1);
}

TEST_F(EinwDialogTest, OwnerOnlyKeepsTheNewLoadCaseButtonInactive)
{
    ActionEntry* a = action(1, 1);
    FolderEntry* f = folder("Ordner", a);
    ImperfectionEntry* im = Einw_NewImperfection();
    im->id = 1;
    im->number = 1;
    ActionsEditorArgs args;
    args.flags = EINW_ARG_OWNER_ONLY;
    args.imperfection_id = 1;
    EinwEditor e;
    e.open(&args);
    e.update_buttons();
    EXPECT_EQ(model().shown_imperfection, im);
    EXPECT_EQ(ActivState_of_Button_PS(e.button(EINW_CMD_NEW_LOAD_CASE)), -1);
    EXPECT_EQ(ActivState_of_Button_PS(e.button(EINW_CMD_REMARKS)), 1);
    plat_tree_event_push(Einw_Tree(), f->tree_item, 1);
    EXPECT_EQ(step(e), -1);
    e.update_buttons();
    EXPECT_EQ(model().shown_folder, f);
    EXPECT_EQ(ActivState_of_Button_PS(e.button(EINW_CMD_NEW_LOAD_CASE)), 1);
    // The new load case goes into the folder and is selected in the tree.
    plat_code_push(EINW_CMD_NEW_LOAD_CASE);
    EXPECT_EQ(step(e), -1);
    ASSERT_NE(model().shown_load_case, nullptr);
    EXPECT_EQ(model().shown_load_case->folder, f);
    EXPECT_EQ(selected(), model().shown_load_case->tree_item);
    e.close(0);
}

TEST_F(EinwDialogTest, FinishWritesTheSelectionAbortLeavesIt)
{
    ActionEntry* a = action(3, 1);
    LoadCaseEntry* lc = load_case(8, 1, a);
    ActionsEditorArgs args;
    args.load_case_id = 8;
    plat_code_push(EINW_CMD_ABORT);
    args.action_id = 77;  // what the host wrote stays on abort
    EXPECT_EQ(Einw_EditDialog(&args), 0);
    EXPECT_EQ(args.action_id, 77);
    EXPECT_EQ(args.load_case_id, 8);

    plat_code_push(EINW_CMD_FINISH);
    EXPECT_EQ(Einw_EditDialog(&args), 1);
    EXPECT_EQ(args.action_id, 3);
    EXPECT_EQ(args.load_case_id, 8);
    EXPECT_EQ(args.imperfection_id, -1);
    EXPECT_EQ(lc->tree_item, nullptr);  // the items went with the sheet
}

TEST_F(EinwDialogTest, TreeAndCursorKeys)
{
    ActionEntry* a = action(1, 1);
    Einw_SetName(a->name, EINW_ACTION_NAME, "Eigengewicht");
    FolderEntry* f = folder("Ausbau", a);
    f->tree_state = 2;  // open
    LoadCaseEntry* in_folder = load_case(1, 1, a, f, "Estrich");
    LoadCaseEntry* own = load_case(2, 2, a, nullptr, "Tragwerk");
    LoadCaseEntry* loose = load_case(3, 3, nullptr, nullptr, "frei");
    in_folder->host_mark = 1;
    ActionsEditorArgs args;
    args.load_case_id = 2;
    EinwEditor e;
    e.open(&args);
    TreeView* t = Einw_Tree();
    // Root, action, folder, two load cases, the group node and its load case.
    EXPECT_EQ(plat_tree_item_count(t), 7);
    EXPECT_STREQ(TreeViewItem_Text(a->tree_item), "1: Eigengewicht");
    EXPECT_EQ(TreeViewItem_Kind(in_folder->tree_item), EINW_NODE_MARKED_CASE);
    EXPECT_EQ(TreeViewItem_Parent(in_folder->tree_item), f->tree_item);
    EXPECT_EQ(TreeViewItem_Kind(loose->tree_item), EINW_NODE_UNASSIGNED_CASE);
    EXPECT_STREQ(TreeViewItem_Text(TreeViewItem_Parent(loose->tree_item)), "Lastfälle ohne Nachweis");
    EXPECT_EQ(selected(), own->tree_item);
    EXPECT_EQ(model().shown_load_case, own);

    // Up: the line above is the open folder's load case.
    plat_code_push(EINW_CMD_KEY);
    plat_key_push(EINW_KEY_UP);
    step(e);
    EXPECT_EQ(selected(), in_folder->tree_item);
    EXPECT_EQ(model().shown_load_case, in_folder);
    // The last line: down changes nothing.
    plat_tree_event_push(t, loose->tree_item, 1);
    step(e);
    EXPECT_EQ(model().shown_load_case, loose);
    plat_code_push(EINW_CMD_KEY);
    plat_key_push(EINW_KEY_DOWN);
    step(e);
    EXPECT_EQ(selected(), loose->tree_item);
    EXPECT_EQ(model().shown_load_case, loose);

    // Delete key on the load case: asked, deleted, tree rebuilt.
    plat_code_push(EINW_CMD_KEY);
    plat_key_push(EINW_KEY_DELETE);
    plat_answer_push(true);
    step(e);
    EXPECT_EQ(model().load_cases.count, 2);
    EXPECT_EQ(plat_tree_item_count(t), 5);  // the group node went with its last load case
    e.close(0);
}

} // namespace

namespace {

class EinwPanelSheetTest : public EinwDialogTest {
protected:
    EinwEditor e;
    void open_on(ActionsEditorArgs* args = nullptr) { e.open(args); }
    void TearDown() override
    {
        e.close(0);
        EinwDialogTest::TearDown();
    }
    static int st(int handle) { return ActivState_of_Button_PS(handle); }
};

TEST_F(EinwPanelSheetTest, BridgeDesignShowsOnlyWhatItUses)
{
    ActionEntry* a = action(1, 1, 2, 11);
    FolderEntry* f = folder("Spur", a);
    LoadCaseEntry* lc = load_case(1, 1, a);
    model().norm_type = 5;
    ActionsEditorArgs args;
    args.action_id = 1;
    open_on(&args);
    const EinwActionPanel& p = Einw_ActionPanel();
    ASSERT_EQ(model().shown_action, a);
    std::set<int> active, hidden;
    for (int k = 0; k < 7; ++k)
        (st(p.kind_options[k]) == 1 ? active : hidden).insert(k + 1);
    EXPECT_EQ(active, (std::set<int>{1, 2, 5, 6}));
    for (int k : hidden)
        EXPECT_EQ(st(p.kind_options[k - 1]), 0);
    for (int t = 0; t < 11; ++t)
        EXPECT_EQ(st(p.type_options[t]), 0);
    EXPECT_GE(plat_draw_log_find("", "brückenbauspezifischen Typisierungen"), 1);

    plat_tree_event_push(Einw_Tree(), lc->tree_item, 1);
    step(e);
    const EinwLoadCasePanel& l = Einw_LoadCasePanel();
    EXPECT_EQ(model().shown_load_case, lc);
    EXPECT_EQ(st(l.type_list), 0);
    for (int h : l.group_options)
        EXPECT_EQ(st(h), 0);
    EXPECT_EQ(st(p.number_field), 0);  // the action panel went

    plat_tree_event_push(Einw_Tree(), f->tree_item, 1);
    step(e);
    EXPECT_EQ(st(Einw_FolderPanel().kind_list), -1);
    EXPECT_EQ(st(Einw_FolderPanel().bridge_list), 1);
}

TEST_F(EinwPanelSheetTest, EurocodeVariableActionTypes)
{
    ActionEntry* a = action(1, 1, 2, 11);
    model().norm_type = 1;
    ActionsEditorArgs args;
    args.action_id = 1;
    open_on(&args);
    const EinwActionPanel& p = Einw_ActionPanel();
    std::set<int> active;
    for (int t = 0; t < 11; ++t)
        if (st(p.type_options[t]) == 1)
            active.insert(t + 1);
    EXPECT_EQ(active, (std::set<int>{1, 2, 3, 7, 8, 11}));
    // Kind 4 is grey under Eurocode: a click on it changes nothing.
    EXPECT_EQ(st(p.kind_options[3]), -1);
    plat_value_push(p.kind_options[3], 4);
    step(e);
    EXPECT_EQ(a->kind, 2);
    // Under DIN 1055-100 it can be chosen and offers exactly 9, 10, 11.
    model().norm_type = 0;
    Einw_ShowActionPanel(a);
    plat_value_push(p.kind_options[3], 4);
    step(e);
    EXPECT_EQ(a->kind, 4);
    active.clear();
    for (int t = 0; t < 11; ++t)
        if (st(p.type_options[t]) == 1)
            active.insert(t + 1);
    EXPECT_EQ(active, (std::set<int>{9, 10, 11}));
}

TEST_F(EinwPanelSheetTest, RowEventsChangeTheModel)
{
    ActionEntry* a1 = action(1, 1);
    ActionEntry* a2 = action(2, 2);
    folder("F2", a2);
    FolderEntry* f1 = folder("F1", a1);
    LoadCaseEntry* lc = load_case(5, 1, a1, f1);
    ActionsEditorArgs args;
    args.load_case_id = 5;
    open_on(&args);
    ASSERT_EQ(model().shown_load_case, lc);
    const EinwLoadCasePanel& p = Einw_LoadCasePanel();
    // 0 and a negative number keep the old number.
    for (double bad : {0.0, -4.0}) {
        plat_value_push(p.number_field, bad);
        step(e);
        EXPECT_EQ(lc->number, 1);
        EXPECT_EQ(p.number, 1.0);
    }
    // A new action empties the folder although action 2 has folders.
    plat_value_push(p.action_list, 1);
    step(e);
    EXPECT_EQ(lc->action, a2);
    EXPECT_EQ(lc->folder, nullptr);
    EXPECT_EQ(p.folder_index, 0);
    EXPECT_EQ(TreeViewItem_Parent(lc->tree_item), a2->tree_item);  // the tree was rebuilt

    // The imperfection's pair table.
    ImperfectionEntry* im = Einw_NewImperfection();
    im->id = 1;
    im->number = 1;
    im->type = 2;
    Einw_ShowImperfectionPanel(im);
    const EinwImperfectionPanel& ip = Einw_ImperfectionPanel();
    EXPECT_EQ(st(ip.table), 1);
    ASSERT_TRUE(plat_table_cell_set(ip.table, 0, 0, 3));
    ASSERT_TRUE(plat_table_cell_set(ip.table, 1, 0, 1.0));
    ASSERT_TRUE(plat_table_cell_set(ip.table, 0, 1, 5));
    ASSERT_TRUE(plat_table_cell_set(ip.table, 1, 1, 0.5));
    plat_code_push(EINW_EV_IMP_PAIRS);
    step(e);
    ASSERT_EQ(im->pair_count, 2);
    EXPECT_EQ(im->pairs[0].load_case, 3);
    EXPECT_EQ(im->pairs[1].factor, 0.5);
}

TEST_F(EinwPanelSheetTest, GroupNamesSheet)
{
    LoadCaseEntry* lc = load_case(1, 1, action(1, 1));
    lc->type = 2;
    open_on();
    plat_code_push(EINW_CMD_GROUP_NAMES);
    plat_code_push(1);  // OK without typing: the names stay as they were
    step(e);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Bezeichnungen der alternativen Gruppen\""), 1);
    EXPECT_STREQ(model().alt_group_names[0], "A: ");
}

} // namespace

namespace {

TEST_F(EinwPanelSheetTest, DisplayOptionsChooseAmongTheOfferedNormTypes)
{
    ActionEntry* a = action(1, 1, 4, 11);
    model().norm_type = 0;
    ActionsEditorArgs args;
    args.flags = EINW_ARG_NORM_TYPES;
    args.norm_types = {0, 1};
    args.action_id = 1;
    open_on(&args);
    EXPECT_EQ(ActivState_of_Button_PS(e.button(EINW_CMD_DISPLAY)), 1);
    // The sheet is centred on the screen the first time: its list at
    // (centre - 127 + 20, centre - 95 + 80).
    plat_code_push(EINW_CMD_DISPLAY);
    plat_click_push(NPIXEL_X / 2 - 127 + 25, NPIXEL_Y / 2 - 95 + 85);
    plat_menu_push("Eurocode");
    plat_code_push(1);
    step(e);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "\"Darstellungsoptionen\""), 1);
    EXPECT_EQ(model().norm_type, 1);
    // The open action panel follows: kind 4 is grey under Eurocode.
    EXPECT_EQ(model().shown_action, a);
    EXPECT_EQ(st(Einw_ActionPanel().kind_options[3]), -1);
    // Abort changes nothing.
    plat_code_push(EINW_CMD_DISPLAY);
    plat_code_push(2);
    step(e);
    EXPECT_EQ(model().norm_type, 1);
}

} // namespace
