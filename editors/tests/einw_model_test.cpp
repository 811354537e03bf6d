// The load-structure model: creation with the defaults of the user's
// commands, the exchange sort by number, names that cannot break the quoted
// forms, counts and lookups with their neutral values, folder trees and the
// tree events, and allocation failures that create nothing.
#include "editors/einw_kinds.h"
#include "editors/einw_model.h"
#include "einw_fixture.h"
#include "platform/dadovarevaz.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"

#include <cstring>
#include <string>
#include <vector>

// Exercises the records of the load structure from creation to deletion. User commands append a
// record, give it the next id and number and select it, and that selection decides where the next
// folder or load case goes. Sorting, moving and looking up then work on the same linked records,
// so the tests compare pointers as well as values. Folder and action links must stay in step: a
// folder or load case that changes its action leaves a parent or folder of the old one.
TEST_F(EinwTest, NewActionsTakeTheDefaultsOfTheCommand)
{
    ActionEntry* a = Einw_UserNewAction();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(a->number, 1);
    // The first action of a model is permanent (kind 1), and the next one below is variable (kind
    // 2). The class follows the rule in both cases: 0, then 2.
    EXPECT_EQ(a->kind, 1);
    EXPECT_EQ(a->kled_class, 0);  // "ständig"
    EXPECT_EQ(a->kled_auto, 1);
    EXPECT_EQ(a->fatigue_relevant, 1);
    EXPECT_EQ(a->type, 11);
    // Action names are padded with blanks to 24 characters, which with the terminator fills a
    // buffer of 25.
    EXPECT_STREQ(a->name, "neue Einwirkung         ");
    ActionEntry* b = Einw_UserNewAction();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, 2);
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(b->kind, 2);
    EXPECT_EQ(b->kled_class, 2);
    // Creating an action also opens it, so the shown record and the current id both move on to the
    // new one.
    EXPECT_EQ(model().shown_action, b);
    EXPECT_EQ(Einw_GetCurrentActionId(), 2);

    // The type last chosen in the panel goes to the next new action.
    Einw_OnActionTypeChanged(b, 8);
    EXPECT_EQ(Einw_UserNewAction()->type, 8);
}

TEST_F(EinwTest, NewFoldersLoadCasesAndImperfections)
{
    // No action: a folder is refused; a load case has no action.
    EXPECT_EQ(Einw_UserNewFolder(), nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Erzeugen Sie bitte zunächst eine Einwirkung"), 1);
    EXPECT_EQ(model().folders.count, 0);
    LoadCaseEntry* free_lc = Einw_UserNewLoadCase();
    ASSERT_NE(free_lc, nullptr);
    EXPECT_EQ(free_lc->action, nullptr);
    EXPECT_EQ(free_lc->folder, nullptr);
    EXPECT_EQ(free_lc->type, 1);
    // The label joins number and name without the padding blanks of the name.
    EXPECT_STREQ(free_lc->label_text, "1: neuer Lastfall");

    ActionEntry* a = Einw_UserNewAction();  // selected
    FolderEntry* f = Einw_UserNewFolder();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->action, a);
    EXPECT_EQ(f->parent, nullptr);
    EXPECT_EQ(f->kind, 0);
    EXPECT_STREQ(f->name, "Ordner für Lastfälle           ");
    FolderEntry* sub = Einw_UserNewFolder();  // under the selected folder
    EXPECT_EQ(sub->parent, f);
    EXPECT_EQ(sub->action, a);
    LoadCaseEntry* lc = Einw_UserNewLoadCase();  // in the selected folder
    EXPECT_EQ(lc->action, a);
    EXPECT_EQ(lc->folder, sub);
    // The id is 2 because the load case without an action took 1. Ids and numbers count through
    // all load cases, not per action.
    EXPECT_EQ(lc->id, 2);
    EXPECT_EQ(lc->number, 2);

    // Norm type 5 changes the kind a new folder starts with from 0 to 2.
    model().norm_type = 5;
    EXPECT_EQ(Einw_UserNewFolder()->kind, 2);

    ImperfectionEntry* im = Einw_UserNewImperfection();
    ASSERT_NE(im, nullptr);
    EXPECT_STREQ(im->name, "neue Imperfektion       ");
    EXPECT_EQ(im->id, 1);
    EXPECT_EQ(im->number, 1);
    EXPECT_EQ(im->type, 1);
    EXPECT_EQ(im->mode_parameter, 1);
    EXPECT_EQ(im->eigenform, 1);
    EXPECT_EQ(im->eccentricity, 0.0);
    EXPECT_EQ(im->creep_coefficient, 2.5);
    // The pair table does not exist until pairs are stored.
    EXPECT_EQ(im->pairs, nullptr);
}

TEST_F(EinwTest, AllocationFailureCreatesNothing)
{
    Einw_UserNewAction();
    // The argument makes the next allocation fail. The failure is used up by it, which is why it
    // is armed again before the load case.
    Einw_FailAllocations(1);
    EXPECT_EQ(Einw_UserNewAction(), nullptr);
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Speicherallokierungsfehler]"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Sorry|Einwirkung kann nicht erzeugt werden"), 1);
    EXPECT_EQ(model().actions.count, 1);
    // The id counter must not move when creation fails. The last line of the test depends on it:
    // the next action gets id 2, not 3.
    EXPECT_EQ(model().action_ids, 1);
    Einw_FailAllocations(1);
    // 0 can report the failure because created records get ids from 1 on.
    EXPECT_EQ(Einw_CreateLoadCase(0, "Wind", 0), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Lastfall kann nicht erzeugt werden"), 1);
    EXPECT_EQ(model().load_cases.count, 0);
    EXPECT_EQ(Einw_UserNewAction()->id, 2);
}

TEST_F(EinwTest, ExchangeSortByNumberRelinksTheRecords)
{
    // The sort is not stable, and the second row pins that down. Exchanging the first 2 with the 1
    // carries it past the second 2, giving ids 3, 2, 1, where a stable sort would give 3, 1, 2.
    struct Case {
        std::vector<int> numbers;
        std::vector<int> ids_after;  // ids are the 1-based creation positions
    } cases[] = {
        {{3, 1, 2}, {2, 3, 1}},
        {{2, 2, 1}, {3, 2, 1}},  // 2 (first), 2 (second), 1 -> 1, 2 (second), 2 (first)
        {{5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
        {{1, 2, 3}, {1, 2, 3}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty model, so that ids begin at 1 again and match the
        // positions in the vector.
        Einw_ResetModel();
        std::vector<LoadCaseEntry*> made;
        for (size_t i = 0; i < c.numbers.size(); ++i)
            made.push_back(load_case((int)i + 1, c.numbers[i]));
        Einw_SortLoadCasesByNumber();
        std::vector<int> ids;
        const LoadCaseEntry* prev = nullptr;
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next) {
            ids.push_back(lc->id);
            // Following next while comparing prev checks both directions of the list, so a link
            // left behind by an exchange shows up.
            EXPECT_EQ(lc->prev, prev);
            // The sort moves records by their links and does not copy contents, so pointers held
            // elsewhere still mean the same load case.
            EXPECT_EQ(lc, made[(size_t)lc->id - 1]);  // the same records
            prev = lc;
        }
        // For the empty row the loop does not run, prev stays null and tail must be null too.
        EXPECT_EQ(model().load_cases.tail, prev);
        EXPECT_EQ(model().load_cases.count, (int)c.numbers.size());
        EXPECT_EQ(ids, c.ids_after);
    }
    action(1, 3);
    action(2, 1);
    Einw_SortActionsByNumber();
    EXPECT_EQ(model().actions.head->id, 2);
    // Positions count from 0. Number 1 (id 2) is at 0, number 3 (id 1) at 1, and position 2 is
    // past the end and gives null.
    EXPECT_EQ(Einw_ActionAt(1)->id, 1);
    EXPECT_EQ(Einw_ActionAt(2), nullptr);
}

TEST_F(EinwTest, NamesNeverBreakTheQuotedForms)
{
    ActionEntry* a = action(1, 1);
    // The apostrophe becomes a backquote and the byte 0xAF a blank, then the name is padded to 24
    // characters.
    EXPECT_EQ(Einw_SetName(a->name, EINW_ACTION_NAME, "O'Neil\xAFx"), 1);
    EXPECT_STREQ(a->name, "O`Neil x                ");
    // The result tells whether the stored text changed. The cleaned input is what counts, so the
    // same raw name with its apostrophe gives 0 the second time.
    EXPECT_EQ(Einw_SetName(a->name, EINW_ACTION_NAME, "O'Neil\xAFx"), 0);  // unchanged
    char f[32];
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the escapes. CR and LF become one blank each, hence two blanks before c.
    Einw_SetName(f, EINW_FOLDER_NAME, "\xAE" "a\x01" "b\r\nc");
    EXPECT_STREQ(f, " a b  c                        ");
    // The width argument sets the cut: 26 letters are shortened to 24, ending at x.
    Einw_SetName(f, EINW_LOAD_CASE_NAME, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_STREQ(f, "abcdefghijklmnopqrstuvwx");
    // An array and not a pointer to a literal, since the text is changed in place.
    char t[] = "it's";
    Apostrophes_To_Backquotes(t);
    EXPECT_STREQ(t, "it`s");

    EXPECT_EQ(Einw_SetAltGroupName(0, "Wind'links"), 1);
    EXPECT_STREQ(Einw_GetAltGroupName(0), "Wind`links");
    // The stored name carries the letter of its group, A for index 0 up to J for index 9, while
    // Einw_GetAltGroupName returns it without that prefix.
    EXPECT_STREQ(model().alt_group_names[0], "A: Wind`links");
    EXPECT_STREQ(model().alt_group_names[9], "J: ");
    // Indexes outside 0 to 9 are refused on writing and give an empty text, not null, on reading.
    EXPECT_EQ(Einw_SetAltGroupName(10, "x"), 0);
    EXPECT_STREQ(Einw_GetAltGroupName(-1), "");
}

TEST_F(EinwTest, CountsOfKindCodes)
{
    ActionEntry* a = action(1, 1);
    // For kinds 2 and 999 the code is 101 plus the bridge type, so bridge type 5 gives 106. Kind 1
    // is counted under its own number.
    FolderEntry* b0 = folder("Eigengewicht G1", a, nullptr, 2);  // bridge type 0: code 101
    folder("alt", a, nullptr, 1);
    FolderEntry* split = folder("aufteilen", a, nullptr, 999);  // bridge_type 0 too: 101
    FolderEntry* b5 = folder("Vorspannung", a, nullptr, 2);
    b5->bridge_type = 5;
    load_case(1, 1, a, b0);
    load_case(2, 2, a, split);
    load_case(3, 3, a, b5);
    load_case(4, 4, a);
    EXPECT_EQ(Einw_CountFoldersOfKind(101), 2);
    EXPECT_EQ(Einw_CountFoldersOfKind(1), 1);
    EXPECT_EQ(Einw_CountFoldersOfKind(106), 1);
    // The code of a load case is that of its folder: one lies in the first folder and one in the
    // split folder, both 101.
    EXPECT_EQ(Einw_CountLoadCasesOfKind(101), 2);
    EXPECT_EQ(Einw_CountLoadCasesOfKind(0), 0);  // outside folders counts nothing
    EXPECT_EQ(Einw_CountOfKind(1), 4);
    EXPECT_EQ(Einw_CountOfKind(2), 0);
    EXPECT_EQ(Einw_CountOfKind(3), 0);
}

TEST_F(EinwTest, LookupsAndTheirNeutralValues)
{
    // The arguments are id 4, number 7, kind 2 and type 8. Id and number differ on purpose, so
    // that a lookup that mixes them up fails.
    ActionEntry* a = action(4, 7, 2, 8);
    Einw_SetName(a->name, EINW_ACTION_NAME, "Wind");
    FolderEntry* alt = folder("Windrichtungen", a, nullptr, 1);
    load_case(10, 1, a, alt, "Wind West");
    load_case(11, 2, nullptr, nullptr, "Montage");

    int number, type, group, anum;
    char name[25], aname[25], tname[100];
    Einw_LoadCaseInfo(10, &number, name, &type, &group, &anum, aname, tname);
    EXPECT_EQ(number, 1);
    EXPECT_STREQ(name, "Wind West               ");
    // The load case lies in a folder of kind 1 and reports type 2 with group 99, while the loose
    // one below reports 1 and 1.
    EXPECT_EQ(type, 2);
    EXPECT_EQ(group, 99);
    EXPECT_EQ(anum, 7);
    EXPECT_STREQ(aname, "Wind                    ");
    EXPECT_STREQ(tname, "veränderliche Windlasten");
    Einw_LoadCaseInfo(11, &number, name, &type, &group, &anum, aname, tname);
    // Without an action the number is 0, but both texts are filled with a notice that can be shown
    // as it is.
    EXPECT_EQ(anum, 0);
    EXPECT_STREQ(aname, "keine Zuordnung");
    EXPECT_STREQ(tname, "wird bei den Nachweisen nicht berücksichtigt");
    EXPECT_EQ(type, 1);
    EXPECT_EQ(group, 1);
    Einw_LoadCaseInfo(99, &number, name, &type, &group, &anum, aname, tname);
    // The call before left number 2, type 1 and group 1 in these variables, so a lookup that did
    // not overwrite them would give a sum of 4.
    EXPECT_EQ(number + type + group + anum, 0);
    EXPECT_STREQ(name, "");
    EXPECT_STREQ(tname, "");

    EXPECT_EQ(Einw_IndexOfId(1, 11), 1);
    // The neutral values differ: index lookups and ids by position give -1, since 0 is a valid
    // index, while ids and numbers looked up by each other give 0.
    EXPECT_EQ(Einw_IndexOfId(1, 5), -1);
    EXPECT_EQ(Einw_IdAtIndex(1, 0), 10);
    EXPECT_EQ(Einw_IdAtIndex(1, 2), -1);
    EXPECT_EQ(Einw_IdOfNumber(1, 2), 11);
    EXPECT_EQ(Einw_IdOfNumber(1, 3), 0);
    EXPECT_EQ(Einw_NumberOfId(1, 10), 1);
    EXPECT_EQ(Einw_NumberOfId(2, 10), 0);
    EXPECT_EQ(Einw_RecordOfId(1, 12), nullptr);
    EXPECT_EQ(Einw_ActionIdOfLoadCase(10), 4);
    EXPECT_EQ(Einw_ActionIdOfLoadCase(11), 0);
    int n = 0, k = 0, t = 0;
    EXPECT_EQ(Einw_ActionInfo(4, &n, &k, &t), 1);
    // The three results are packed into one number, here 728, so that a swap between them shows.
    EXPECT_EQ(n * 100 + k * 10 + t, 7 * 100 + 2 * 10 + 8);
    EXPECT_EQ(Einw_ActionInfo(5, &n, &k, &t), 0);

    const char* label = nullptr;
    int kind = -1;
    Einw_LoadCaseGroupInfo(10, &label, &number, &kind, &group);
    EXPECT_STREQ(label, "1: Wind West");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(group, 0);
    Einw_ImperfectionInfo(3, &label, &number, &type);
    // No imperfection exists here. The label is still a readable placeholder and not null, and
    // both numbers are 0.
    EXPECT_STREQ(label, " ??? ");
    EXPECT_EQ(number + type, 0);
}

TEST_F(EinwTest, HostServices)
{
    action(1, 1);
    ActionEntry* second = action(2, 2);
    // The first argument is a position in the action list counted from 0, so 1 means the second
    // action. The last becomes the picture count.
    const int id = Einw_CreateLoadCase(1, "Schnee aus der Lastbildverwaltung", 3);
    LoadCaseEntry* lc = static_cast<LoadCaseEntry*>(Einw_RecordOfId(1, id));
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->action, second);
    EXPECT_EQ(lc->host_mark, 1);
    EXPECT_EQ(lc->picture_count, 3);
    EXPECT_STREQ(lc->name, "Schnee aus der Lastbildv");
    // With two actions position 5 does not exist. The load case is created all the same, without
    // an action.
    const int beyond = Einw_CreateLoadCase(5, "x", 0);  // beyond the end: no action
    ASSERT_NE(Einw_RecordOfId(1, beyond), nullptr);
    EXPECT_EQ(static_cast<LoadCaseEntry*>(Einw_RecordOfId(1, beyond))->action, nullptr);
    // The second argument decides: 1 only takes the mark off and keeps the record, 0 below deletes
    // it.
    Einw_ReleaseLoadCase(id, 1);
    EXPECT_EQ(lc->host_mark, 0);
    Einw_MarkLoadCase(id);
    EXPECT_EQ(lc->host_mark, 1);
    // The panel is opened first, because deletion must also clear the pointer to the shown load
    // case. After that lc points to a deleted record and must not be read.
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, lc);
    Einw_ReleaseLoadCase(id, 0);
    EXPECT_EQ(model().shown_load_case, nullptr);
    EXPECT_EQ(model().load_cases.count, 1);

    Einw_SetLoadCaseLimit(10, std::string(60, 'p').c_str());
    // A program name of 60 characters is cut to 43.
    EXPECT_EQ(std::strlen(model().program_name), 43u);
    Einw_SetHelpTopic(nullptr);
    // A null topic sets the general help topic.
    EXPECT_STREQ(model().help_topic, "XEINW_GLOBAL");
    Einw_SetCurrentActionId(5);
    // The setter returns the id it replaces, so a caller can restore it later.
    EXPECT_EQ(Einw_SetCurrentActionId(6), 5);
}

TEST_F(EinwTest, FolderChoiceNeverOffersTheFolderOrItsDescendants)
{
    ActionEntry* a = action(1, 1);
    ActionEntry* b = action(2, 2);
    // F1 contains F2, which contains F3. G stands beside F1, and the last folder belongs to the
    // other action.
    FolderEntry* f1 = folder("F1", a);
    FolderEntry* f2 = folder("F2", a, f1);
    FolderEntry* f3 = folder("F3", a, f2);
    FolderEntry* g = folder("G", a);
    FolderEntry* other = folder("anders", b);
    Define_Prop_Sheet(0, 0, 400, 300, 0, 0, "Ordner", 0, 0);
    int index = 0;
    const int list = Add_Stringlist_to_PS(10, 10, 0, 36, 0, 0, 0, &index);
    // F2 and its descendant F3 are left out, as choosing either as parent would close a ring. The
    // entry for no folder heads the list but is not counted, so 2 goes with three texts.
    EXPECT_EQ(Einw_FillFolderChoice(list, f2, a), 2);
    EXPECT_EQ(plat_stringlist(list), (std::vector<std::string>{"kein Lastfallordner", "F1", "G"}));
    // The serial is the position in the list, where 0 is the entry for no folder. Folders not
    // offered get 0 too, so Einw_FolderOfSerial(0) must give null.
    EXPECT_EQ(f1->serial, 1);
    EXPECT_EQ(g->serial, 2);
    EXPECT_EQ(f2->serial + f3->serial + other->serial, 0);
    EXPECT_EQ(Einw_FolderOfSerial(2), g);
    EXPECT_EQ(Einw_FolderOfSerial(0), nullptr);
    // Refilled, not appended.
    EXPECT_EQ(Einw_FillFolderChoice(list, nullptr, a), 4);
    EXPECT_EQ(plat_stringlist(list).size(), 5u);
    Undefine_Prop_Sheet();

    // Moving F2 to action b takes F3 and their load cases along and cuts F2
    // from F1.
    LoadCaseEntry* in3 = load_case(1, 1, a, f3);
    LoadCaseEntry* in1 = load_case(2, 2, a, f1);
    Einw_SetFolderAction(f2, b);
    EXPECT_EQ(f2->parent, nullptr);
    EXPECT_EQ(f3->action, b);
    EXPECT_EQ(in3->action, b);
    EXPECT_EQ(in1->action, a);
    EXPECT_EQ(f1->action, a);
    // A folder belongs to one action, so a load case that loses its action must leave its folder
    // as well.
    Einw_SetLoadCaseAction(in3, nullptr);
    EXPECT_EQ(in3->folder, nullptr);
}

TEST_F(EinwTest, TreeEventsOpenThePanelsAndKeepTheNodeState)
{
    ActionEntry* a = action(1, 1);
    // Bit 2 of the state marks an open node, and the record keeps it along with the tree item.
    a->tree_state = 2;
    FolderEntry* f = folder("F", a);
    LoadCaseEntry* lc = load_case(3, 1, a, f);
    TreeView* tree = newTreeView(0, 0, 300, 400, 48, Einw_TreeEventHandler, nullptr);
    // Each item carries its text, state, record and node kind. The handler needs the last two to
    // choose the panel, and the root and the unassigned node have no record.
    const TreeViewItemData root_d = {"Gesamte Belastung", 2, nullptr, EINW_NODE_ROOT};
    TreeViewItem* root = addTreeViewItem(tree, nullptr, &root_d);
    const TreeViewItemData a_d = {"1: Einwirkung", 2, a, EINW_NODE_ACTION};
    TreeViewItem* ai = addTreeViewItem(tree, root, &a_d);
    const TreeViewItemData f_d = {"F", 0, f, EINW_NODE_FOLDER};
    TreeViewItem* fi = addTreeViewItem(tree, ai, &f_d);
    const TreeViewItemData lc_d = {"1: Lastfall", 0, lc, EINW_NODE_LOAD_CASE};
    TreeViewItem* li = addTreeViewItem(tree, fi, &lc_d);
    const TreeViewItemData u_d = {"Lastfälle ohne Nachweis", 0, nullptr, EINW_NODE_UNASSIGNED};
    TreeViewItem* ui = addTreeViewItem(tree, root, &u_d);

    Define_Prop_Sheet(0, 0, 640, 480, 0, 0, "Einwirkungen", 0, 0);
    plat_tree_event_push(tree, li, 1);
    // Edit_Prop_Sheet runs first and its code goes to updateTreeView, which hands the event to the
    // registered handler.
    EXPECT_EQ(updateTreeView(tree, Edit_Prop_Sheet()), 0);
    EXPECT_EQ(model().shown_load_case, lc);
    EXPECT_EQ(Einw_GetCurrentLoadCaseId(), 3);
    // Selecting the load case also makes its action the current one.
    EXPECT_EQ(Einw_GetCurrentActionId(), 1);
    EXPECT_EQ(TreeView_Selected(tree), li);

    plat_tree_event_push(tree, ui, 1);
    updateTreeView(tree, Edit_Prop_Sheet());
    // This node has no record to show, so a flag stands for the selection and the shown load case
    // is cleared. The next event on another node takes the flag back.
    EXPECT_EQ(model().unassigned_armed, 1);
    EXPECT_EQ(model().shown_load_case, nullptr);

    // Toggling the open action node: stored state 0, and the node closes.
    plat_tree_event_push(tree, ai, 2);
    updateTreeView(tree, Edit_Prop_Sheet());
    EXPECT_EQ(model().unassigned_armed, 0);
    EXPECT_EQ(model().shown_action, a);
    EXPECT_EQ(a->tree_state, 0);
    EXPECT_EQ(TreeViewItem_State(ai) & 2, 0);
    // The folder node was opened when its load case was shown: now closed.
    plat_tree_event_push(tree, fi, 3);
    updateTreeView(tree, Edit_Prop_Sheet());
    EXPECT_EQ(f->tree_state, 0);
    EXPECT_EQ(TreeViewItem_State(fi) & 2, 0);
    plat_tree_event_push(tree, fi, 2);
    updateTreeView(tree, Edit_Prop_Sheet());
    // The same event on the closed folder opens it again, so the stored state returns to 2.
    EXPECT_EQ(f->tree_state, 2);
    EXPECT_EQ(model().shown_folder, f);
    Undefine_Prop_Sheet();
    deleteTreeView(tree);
}

TEST_F(EinwTest, NumberLabelAndActionChoices)
{
    ActionEntry* a = action(1, 1);
    load_case(1, 12, a, nullptr, "Eigengewicht");
    load_case(2, 3, nullptr, nullptr, "Verkehr");
    Define_Prop_Sheet(0, 0, 400, 300, 0, 0, "Auswahl", 0, 0);
    int index = 0;
    const int list = Add_Stringlist_to_PS(10, 10, 0, 31, 0, 0, 0, &index);
    // The last argument adds "neu", which the returned count leaves out: 2 for three entries.
    // Numbers are set right-aligned to three places and stay in list order, so 12 comes before 3.
    EXPECT_EQ(Einw_FillNumberChoice(1, list, 1, 1), 2);
    EXPECT_EQ(plat_stringlist(list), (std::vector<std::string>{" 12", "  3", "neu"}));
    EXPECT_EQ(Einw_FillLabelChoice(1, list, -1), 2);
    EXPECT_EQ(plat_stringlist(list), (std::vector<std::string>{"12: Eigengewicht", "3: Verkehr"}));
    // The third argument of the fill call becomes the activity state of the list, here -1.
    EXPECT_EQ(ActivState_of_Button_PS(list), -1);
    EXPECT_EQ(Einw_FillNumberChoice(2, list, 1, 0), 0);
    EXPECT_TRUE(plat_stringlist(list).empty());
    Undefine_Prop_Sheet();
    int n = 0;
    // The second argument adds an entry with a null action for no assignment. Unlike above it is
    // counted, so one action gives 2.
    const EinwActionChoiceItem* items = Einw_ActionChoiceItems(&n, 1);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(items[0].action, a);
    EXPECT_EQ(items[1].action, nullptr);
    EXPECT_STREQ(items[1].text, "(keine Zuordnung)");
}
