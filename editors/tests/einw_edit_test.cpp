// Renumbering in tree order and deleting objects of the load structure,
// driven through their sheets and question boxes; runs under ASan, so a walk
// over freed folders fails here.
#include "editors/einw_edit.h"
#include "einw_fixture.h"
#include "platform/zudizarada.h"

#include <vector>
#include "platform/plat_test.h"

// This program reads the draw log, which is off unless a test turns it on.
[[maybe_unused]] static const bool drawLog = plat_draw_log_enable(true);

namespace {

// Action 1 holds folder F (load case x, sub-folder S with load case y) and
// load case z outside folders; action 2 holds w; v has no action.
struct Structure {
    ActionEntry *a1, *a2;
    FolderEntry *F, *S;
    LoadCaseEntry *x, *y, *z, *w, *v;
};

int g_pictures = 0;
int pictures(int) { return g_pictures; }

} // namespace

class EinwEditTest : public EinwTest {
protected:
    Structure s{};
    void build()
    {
        s.a1 = action(1, 1);
        s.a2 = action(2, 2);
        s.F = folder("F", s.a1);
        s.S = folder("S", s.a1, s.F);
        // List order: v, w, z, x, y with numbers that the renumbering changes.
        s.v = load_case(1, 10, nullptr, nullptr, "v");
        s.w = load_case(2, 20, s.a2, nullptr, "w");
        s.z = load_case(3, 30, s.a1, nullptr, "z");
        s.x = load_case(4, 40, s.a1, s.F, "x");
        s.y = load_case(5, 50, s.a1, s.S, "y");
    }
    static std::vector<LoadCaseEntry*> order()
    {
        std::vector<LoadCaseEntry*> v;
        for (LoadCaseEntry* lc = model().load_cases.head; lc; lc = lc->next)
            v.push_back(lc);
        return v;
    }
};

TEST_F(EinwEditTest, RenumberingFollowsTheTree)
{
    build();
    Einw_Renumber({1, 1, 0});
    EXPECT_EQ(s.y->number, 1);
    EXPECT_EQ(s.x->number, 2);
    EXPECT_EQ(s.z->number, 3);
    EXPECT_EQ(s.w->number, 4);
    EXPECT_EQ(s.v->number, 5);
    EXPECT_EQ(order(), (std::vector<LoadCaseEntry*>{s.y, s.x, s.z, s.w, s.v}));
    EXPECT_EQ(s.y->id, 5);  // ids never change
    EXPECT_EQ(s.v->id, 1);
    EXPECT_EQ(s.a1->number, 1);
    EXPECT_EQ(s.a2->number, 2);

    int counter = 7;
    Einw_RenumberFolderLoadCases(s.F, &counter);
    EXPECT_EQ(counter, 9);
    EXPECT_EQ(s.y->number, 7);
    EXPECT_EQ(s.x->number, 8);
}

TEST_F(EinwEditTest, OnlyImperfectionsKeepsTheOtherNumbersAndSorts)
{
    build();
    s.a1->number = 9;
    ImperfectionEntry* i1 = Einw_NewImperfection();
    i1->number = 4;
    ImperfectionEntry* i2 = Einw_NewImperfection();
    i2->number = 4;
    Einw_Renumber({0, 0, 1});
    EXPECT_EQ(s.a1->number, 9);
    EXPECT_EQ(s.y->number, 50);
    EXPECT_EQ(i1->number, 1);
    EXPECT_EQ(i2->number, 2);
    EXPECT_EQ(order(), (std::vector<LoadCaseEntry*>{s.v, s.w, s.z, s.x, s.y}));  // sorted by number
}

TEST_F(EinwEditTest, UnreachedLoadCaseIsNumberedAfterTheUnassignedOnes)
{
    build();
    // A folder with no action holding a load case that names action 1.
    FolderEntry* lost = folder("verloren", nullptr);
    LoadCaseEntry* u = load_case(6, 3, s.a1, lost, "u");
    Einw_Renumber({0, 1, 0});
    EXPECT_EQ(s.v->number, 5);
    EXPECT_EQ(u->number, 6);
    EXPECT_EQ(order().back(), u);
}

TEST_F(EinwEditTest, RenumberDialogConfirmCancelAndEmptyLists)
{
    build();
    // Cancel: nothing changes.
    plat_key_push(27);
    EXPECT_EQ(Einw_RenumberDialog(), 0);
    EXPECT_EQ(s.y->number, 50);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Objekte neu durchnumerieren"), 1);
    // The imperfection box is inactive (no imperfection): confirm renumbers
    // the two ticked kinds; the help button shows its topic and goes on.
    s.a1->number = 7;
    const int before = plat_journal_find("FIELD", "logical");
    EXPECT_EQ(before, 3);
    plat_code_push(PLAT_HELP_CODE);
    plat_code_push(1);
    EXPECT_EQ(Einw_RenumberDialog(), 1);
    EXPECT_EQ(plat_journal_find("HELP", "XEINW_RENUMBER"), 1);
    EXPECT_EQ(s.a1->number, 1);
    EXPECT_EQ(s.y->number, 1);
}

TEST_F(EinwEditTest, DeletingAnActionKeepsItsLoadCases)
{
    build();
    Einw_OpenPanelOf(EINW_NODE_ACTION, s.a1);
    plat_answer_push(false);
    EXPECT_EQ(Einw_DeleteCurrent(), 0);  // no: unchanged
    EXPECT_EQ(model().actions.count, 2);
    plat_answer_push(true);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(plat_journal_find("ASK", "aktuelle Einwirkung löschen?"), 2);
    EXPECT_EQ(model().actions.count, 1);
    EXPECT_EQ(model().folders.count, 0);
    EXPECT_EQ(model().load_cases.count, 5);
    for (LoadCaseEntry* lc : {s.x, s.y, s.z}) {
        EXPECT_EQ(lc->action, nullptr);
        EXPECT_EQ(lc->folder, nullptr);
    }
    EXPECT_EQ(s.x->number, 40);
    EXPECT_EQ(s.w->action, s.a2);
    EXPECT_EQ(model().shown_action, s.a2);  // the next action
}

TEST_F(EinwEditTest, DeletingAnActionFreesNestedFoldersOnce)
{
    ActionEntry* before = action(1, 1);
    ActionEntry* a = action(2, 2);
    // The outermost listed first: a walk in list order that deletes F1 with
    // its subtree would go on to the freed F2.
    FolderEntry* f1 = folder("F1", a);
    FolderEntry* f2 = folder("F2", a, f1);
    FolderEntry* f3 = folder("F3", a, f2);
    LoadCaseEntry* l1 = load_case(1, 1, a, f1);
    LoadCaseEntry* l2 = load_case(2, 2, a, f2);
    LoadCaseEntry* l3 = load_case(3, 3, a, f3);
    (void)f3;
    Einw_OpenPanelOf(EINW_NODE_ACTION, a);
    plat_answer_push(true);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(model().folders.count, 0);
    EXPECT_EQ(model().folders.head, nullptr);
    EXPECT_EQ(model().load_cases.count, 3);
    for (LoadCaseEntry* lc : {l1, l2, l3})
        EXPECT_EQ(lc->folder, nullptr);
    // The last action of the list went: the one before it is selected.
    EXPECT_EQ(model().shown_action, before);
}

TEST_F(EinwEditTest, DeletingFoldersAndTheirContents)
{
    build();
    FolderEntry* deep = folder("T", s.a1, s.S);
    LoadCaseEntry* t = load_case(6, 60, s.a1, deep, "t");
    (void)t;
    Einw_OpenPanelOf(EINW_NODE_FOLDER, s.F);
    plat_answer_push(true);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(plat_journal_find("ASK", "aktuellen Lastfallordner inklusive|aller hierzu gehörenden Unterordner"), 1);
    EXPECT_EQ(model().folders.count, 0);
    EXPECT_EQ(order(), (std::vector<LoadCaseEntry*>{s.v, s.w, s.z}));
    EXPECT_EQ(model().shown_action, s.a1);  // no folder left: the folder's action

    // Contents only: the folder stays.
    FolderEntry* g = folder("G", s.a2);
    FolderEntry* h = folder("H", s.a2, g);
    load_case(7, 70, s.a2, h);
    load_case(8, 80, s.a2, g);
    Einw_DeleteFolderContents(g);
    EXPECT_EQ(model().folders.count, 1);
    EXPECT_EQ(model().folders.head, g);
    EXPECT_EQ(order(), (std::vector<LoadCaseEntry*>{s.v, s.w, s.z}));
}

TEST_F(EinwEditTest, LoadCaseQuestionsAndThePictureSheet)
{
    build();
    // Without a hook: the "Warnung" box.
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, s.y);
    plat_answer_push(true);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(plat_journal_find("ASK", "[Warnung]"), 1);
    EXPECT_EQ(model().shown_load_case, s.x);  // the last went: the previous one

    // A hook with 3 pictures: the sheet; its cancel keeps the load case.
    Einw_SetPictureCountHook(pictures);
    g_pictures = 3;
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, s.w);
    plat_key_push(27);
    EXPECT_EQ(Einw_DeleteCurrent(), 0);
    EXPECT_EQ(model().load_cases.count, 4);
    EXPECT_EQ(plat_journal_find("SHEET-DEFINE", "Warnung"), 1);
    EXPECT_EQ(plat_draw_log_find("", "sind 3 Lastbilder"), 2);  // drawn twice: bold
    plat_code_push(1);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(model().shown_load_case, s.z);  // the next one

    g_pictures = 1;
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, s.v);
    plat_key_push(27);
    EXPECT_EQ(Einw_DeleteCurrent(), 0);
    EXPECT_EQ(plat_draw_log_find("", "ist noch ein Lastbild"), 2);

    // A negative count counts as 0: the "Nachfrage" box.
    g_pictures = -4;
    plat_answer_push(true);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(plat_journal_find("ASK", "[Nachfrage]"), 1);
    EXPECT_EQ(model().load_cases.count, 2);
}

TEST_F(EinwEditTest, UnassignedNodeAndNothingSelected)
{
    build();
    EXPECT_EQ(Einw_DeleteCurrent(), 0);  // nothing selected
    LoadCaseEntry* v2 = load_case(6, 60, nullptr, nullptr, "v2");
    (void)v2;
    Einw_OpenPanelOf(EINW_NODE_UNASSIGNED, nullptr);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(plat_journal_find("ASK", ""), 0);  // no question
    EXPECT_EQ(order(), (std::vector<LoadCaseEntry*>{s.w, s.z, s.x, s.y}));
    EXPECT_EQ(model().unassigned_armed, 0);

    ImperfectionEntry* i1 = Einw_UserNewImperfection();
    ImperfectionEntry* i2 = Einw_UserNewImperfection();
    (void)i2;
    Einw_OpenPanelOf(EINW_NODE_IMPERFECTION, i1);
    plat_answer_push(true);
    EXPECT_EQ(Einw_DeleteCurrent(), 1);
    EXPECT_EQ(model().imperfections.count, 1);
    EXPECT_EQ(model().shown_imperfection, model().imperfections.head);
    EXPECT_EQ(model().imperfections.head->number, 2);  // not renumbered
}
