// Rule lists: publishing the load structure, the numbering of alternative
// folders, the capacity of the lists and the selection view's layout, hit
// tests and menu handlers.
#include "editors/comb_publish.h"
#include "editors/comb_rules.h"
#include "einw_fixture.h"

#include "base/busyind.h"
#include "platform/zudizarada.h"

#include <cstring>

namespace {

// Exercises the combination rule lists from both ends. Some tests build a small model with the
// base fixture's helpers and publish it through Einw_PublishLists; others fill the lists row by
// row, calling Begin with a capacity, then Add. Results are read back through Comb_Lists and the
// Find functions. The lists and the view settings are shared state, so the fixture empties the
// lists before and after each test. The view tests derived from it paint, click and call menu
// handlers on these same rows, and check the selection flags this leaves.
class CombRulesTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Comb_ResetLists();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the lists are emptied while the base fixture is still standing.
        Comb_ResetLists();
        EinwTest::TearDown();
    }
    static RuleLists& lists() { return Comb_Lists(); }
    // Measures with the list's own font, so expected widths are computed rather than written down
    // as pixel numbers.
    static int width(const char* label) { return Text_Pixel_Width_Font(label, COMB_LIST_FONT); }
};

// Each code is checked after translation. The third and fourth arguments of action() come out as
// kind and category: 7, 3 becomes 100, 2; 6, 1 becomes 99, 0; and 3, 7 becomes 3, 6. The category
// is one less than in the model, while kind 3 passes unchanged.
TEST_F(CombRulesTest, PublishedCodesOfActionsFoldersAndLoadCases)
{
    ActionEntry* quake = action(1, 1, 7, 3);
    ActionEntry* special = action(2, 2, 6, 1);
    ActionEntry* liquid = action(3, 3, 3, 7);
    // Cleared here so that the zeros expected below do not depend on what the helper presets.
    for (ActionEntry* a : {quake, special, liquid})
        a->fatigue_relevant = a->kled_class = a->kled_auto = 0;
    quake->fatigue_relevant = 1;
    liquid->kled_class = 3;
    liquid->kled_auto = 1;
    FolderEntry* lm3 = folder("LM3", quake, nullptr, 2);
    // A type 2 folder is published as 101 plus its bridge type, here 101 + 20 = 121, the character
    // 'y'.
    lm3->bridge_type = 20;
    FolderEntry* split = folder("Aufteilen", special, nullptr, 999);
    split->bridge_type = 0;
    LoadCaseEntry* in_second = load_case(1, 10, liquid, split);
    LoadCaseEntry* alt_c = load_case(2, 11, liquid);
    // Type 2 is what makes alt_group count: this load case publishes 3, while the one below keeps
    // type and loses its 5.
    alt_c->type = 2;
    alt_c->alt_group = 3;
    LoadCaseEntry* additive = load_case(3, 12, liquid);
    additive->alt_group = 5;  // kept from an earlier alternative type: not published
    LoadCaseEntry* divided = load_case(4, 13, liquid);
    divided->type = 999;
    (void)in_second;

    for (int pass = 0; pass < 2; ++pass) {  // publishing twice gives the same rows
        SCOPED_TRACE(pass);
        // Numbering starts above 10, so a single numbered folder gives 11. The type 999 folder,
        // published as 101, takes no number.
        EXPECT_EQ(Einw_PublishLists(0), 11);  // LM3 ('y') is exclusive
        ASSERT_EQ(lists().actions.count(), 3);
        struct { int kind, category, fatigue, kled, kled_auto; } want[] = {
            {100, 2, 1, 0, 0}, {99, 0, 0, 0, 0}, {3, 6, 0, 3, 1}};
        for (int i = 0; i < 3; ++i) {
            const RuleActionRow& r = lists().actions.rows[i];
            EXPECT_EQ(r.index, i);
            EXPECT_EQ(r.kind, want[i].kind);
            EXPECT_EQ(r.category, want[i].category);
            EXPECT_EQ(r.fatigue_relevant, want[i].fatigue);
            EXPECT_EQ(r.kled_class, want[i].kled);
            EXPECT_EQ(r.kled_auto, want[i].kled_auto);
        }
        // None of the three published kinds is 1, so all of them count as non-permanent.
        EXPECT_EQ(RuleNonPermanentCount(), 3);
        ASSERT_EQ(lists().folders.count(), 2);
        EXPECT_EQ(lists().folders.rows[0].kind, 121);
        EXPECT_EQ(lists().folders.rows[1].kind, 101);
        EXPECT_EQ(lists().folders.rows[1].folderNumber, 1);
        // Rows refer to each other by address, so the action rows must not move in memory once
        // folders and load cases point at them.
        EXPECT_EQ(lists().folders.rows[1].actionRow, &lists().actions.rows[1]);
        EXPECT_STREQ(lists().folders.rows[0].name, "LM3");
        ASSERT_EQ(lists().load_cases.count(), 4);
        const RuleLoadCaseRow* in_folder = Comb_FindLoadCase(10);
        // Must stop the test on failure, because the pointer is dereferenced next.
        ASSERT_TRUE(in_folder);
        EXPECT_EQ(in_folder->folderRow, &lists().folders.rows[1]);  // group code -2
        EXPECT_EQ(in_folder->altGroup, 0);
        EXPECT_EQ(Comb_FindLoadCase(11)->altGroup, 3);
        EXPECT_EQ(Comb_FindLoadCase(11)->folderRow, nullptr);
        EXPECT_EQ(Comb_FindLoadCase(12)->altGroup, 0);
        EXPECT_EQ(Comb_FindLoadCase(13)->altGroup, 0);
        EXPECT_EQ(Comb_FindLoadCase(13)->actionRow, &lists().actions.rows[2]);
        EXPECT_EQ(Comb_FindLoadCase(13)->unfavourable, 1);
        EXPECT_STREQ(Comb_FindLoadCase(13)->label, "13: Lastfall");
        EXPECT_EQ(Comb_FindLoadCase(99), nullptr);
        EXPECT_EQ(Comb_FindAction(3), &lists().actions.rows[2]);
        EXPECT_EQ(Comb_FindAction(4), nullptr);
    }
    // Publishing twice leaves the model's serial at 2; the published folderNumber is one less.
    EXPECT_EQ(split->serial, 2);
}

TEST_F(CombRulesTest, LoadCasesWithoutActionOrPicturesAreLeftOut)
{
    ActionEntry* a = action(1, 1, 1, 1);
    load_case(1, 1, a);
    load_case(2, 2, nullptr);
    Einw_PublishLists(0);
    // Room is taken for both load cases of the model, although the one without an action never
    // becomes a row.
    EXPECT_EQ(lists().load_cases.capacity, 2);
    ASSERT_EQ(lists().load_cases.count(), 1);
    EXPECT_EQ(lists().load_cases.rows[0].number, 1);
    EXPECT_EQ(RuleNonPermanentCount(), 0);

    // With the picture hook: counts refreshed, those without pictures left
    // out when asked.
    load_case(3, 3, a);
    // Reports two pictures for 3 and none for the rest. With the argument 1 below, load case 1
    // drops out for lack of pictures and 2 for lack of an action, which leaves only 3.
    Einw_SetPictureCountHook([](int id) { return id == 3 ? 2 : 0; });
    Einw_PublishLists(1);
    EXPECT_EQ(model().load_cases.tail->picture_count, 2);
    ASSERT_EQ(lists().load_cases.count(), 1);
    EXPECT_EQ(lists().load_cases.rows[0].number, 3);
    // The hook stays set beyond the publish call, so it is removed for the tests that follow.
    Einw_SetPictureCountHook(nullptr);
}

TEST_F(CombRulesTest, AlternativeFoldersAreNumberedFromEleven)
{
    // 10 is the value before any folder is numbered; the first number handed out is therefore 11.
    EXPECT_EQ(Comb_FinishLists(), 10);  // no folders
    EXPECT_EQ(RuleAltGroupMax(), 10);

    ActionEntry* a = action(1, 1, 2, 1);
    FolderEntry* additive = folder("add", a, nullptr, 0);
    FolderEntry* alt1 = folder("alt1", a, nullptr, 1);
    FolderEntry* alt2 = folder("alt2", a, nullptr, 1);
    // Nested in alt2, to separate the group a folder belongs to from the group it opens for its
    // own load cases.
    FolderEntry* p = folder("p", a, alt2, 2);
    p->bridge_type = 11;  // 'p' = 112: not exclusive
    FolderEntry* w = folder("w", a, nullptr, 2);
    w->bridge_type = 18;  // 'w' = 119: exclusive
    FolderEntry* list[] = {additive, alt1, alt2, p, w};
    for (int i = 0; i < 5; ++i)
        load_case(i + 1, i + 1, a, list[i]);
    // alt1, alt2 and w take 11, 12 and 13 in list order; add and p take none, so the highest
    // number is 13.
    EXPECT_EQ(Einw_PublishLists(0), 13);
    EXPECT_EQ(RuleAltGroupMax(), 13);
    // Load cases take their folder's own group; folders their parent's.
    const int own[] = {0, 11, 12, 0, 13};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Comb_FindLoadCase(i + 1)->altGroup, own[i]) << i;
    const RuleFolderRow& pr = lists().folders.rows[3];
    EXPECT_EQ(pr.parentRow, &lists().folders.rows[2]);
    // p sits in alt2 and so carries 12, yet its own load case has group 0, because p opens no
    // group.
    EXPECT_EQ(pr.group, 12);
    EXPECT_EQ(pr.parent, 12);
    // The opposite case: alt2 opens group 12 for its load cases but has no parent, so its own row
    // stays at 0.
    EXPECT_EQ(lists().folders.rows[2].group, 0);
    EXPECT_EQ(lists().folders.rows[2].parentRow, nullptr);

    const int exclusive[] = {110, 111, 115, 118, 119, 120, 121};
    // Runs through every code below 130, so a code wrongly added to the exclusive set fails just
    // as a missing one does.
    for (int code = 0; code < 130; ++code)
        EXPECT_EQ(Comb_IsExclusiveFolderType(code),
                  std::find(std::begin(exclusive), std::end(exclusive), code) != std::end(exclusive) ? 1 : 0)
            << code;
}

// Fills the lists without a model. Each Begin fixes the capacity, and an Add that finds the list
// full or names a row out of range is dropped silently, so the counts below are smaller than the
// number of calls.
TEST_F(CombRulesTest, RowOperationsOnTheirOwn)
{
    Comb_BeginActions(1);
    // The blanks around the name are trimmed before the number is put in front, giving "4:
    // Eigengewicht".
    Comb_AddAction(4, "  Eigengewicht            ", 1, 0, 0, 0, 0);
    Comb_AddAction(5, "overflow", 2, 0, 0, 0, 0);  // full
    Comb_BeginFolders(2);
    Comb_AddFolder("F0", 0, -1, 1, 0);
    Comb_AddFolder("no action", 1, -1, 1, 1);  // action row out of range: ignored
    Comb_BeginLoadCases(3);
    // A negative last argument names a folder: -1 is folder row 0, -2 would be row 1. The load
    // case thus lands in F0 and takes its group 11.
    Comb_AddLoadCase(7, "LC", 0, -1);
    Comb_AddLoadCase(8, "LC", -1, 0);  // out of range
    // The prefix "12345: " uses 7 of the 30 bytes a label may hold, so 23 of the 24 letters remain
    // and the X is cut.
    Comb_AddLoadCase(12345, "ABCDEFGHIJKLMNOPQRSTUVWX", 0, 0);
    Comb_BeginImperfections(3);
    for (int i = 1; i <= 4; ++i)
        Comb_AddImperfection(i, i == 3 ? "Vorkrümmung" : "Schief");
    EXPECT_EQ(Comb_FinishLists(), 11);

    ASSERT_EQ(lists().actions.count(), 1);
    EXPECT_STREQ(lists().actions.rows[0].label, "4: Eigengewicht");
    EXPECT_EQ(lists().folders.count(), 1);
    ASSERT_EQ(lists().load_cases.count(), 2);
    EXPECT_EQ(lists().load_cases.rows[0].folderRow, &lists().folders.rows[0]);
    EXPECT_EQ(lists().load_cases.rows[0].altGroup, 11);
    EXPECT_STREQ(lists().load_cases.rows[1].label, "12345: ABCDEFGHIJKLMNOPQRSTUVW");  // 30 bytes
    EXPECT_EQ(std::strlen(lists().load_cases.rows[1].label), 30u);
    ASSERT_EQ(lists().imperfections.count(), 3);
    // Imperfections are looked up by their positive number, though the label shows it negated.
    EXPECT_STREQ(Comb_FindImperfection(3)->label, "-3: Vorkrümmung");
    EXPECT_EQ(Comb_FindImperfection(4), nullptr);
    EXPECT_EQ(lists().actions.label_width, width("4: Eigengewicht"));
    // Load cases, the heading and the imperfections share the same columns, so the width must
    // cover the widest of all three.
    EXPECT_EQ(lists().load_cases.label_width,
              std::max({width("Imperfektionen"), width("12345: ABCDEFGHIJKLMNOPQRSTUVW"), width("-3: Vorkrümmung")}));

    // Beginning again discards the earlier row, and a capacity of 0 refuses every Add.
    Comb_BeginActions(0);
    Comb_AddAction(1, "x", 2, 0, 0, 0, 0);
    EXPECT_EQ(lists().actions.count(), 0);
    EXPECT_EQ(Comb_FindAction(1), nullptr);
}

// Selection view -------------------------------------------------------------------

class RuleViewTest : public CombRulesTest {
protected:
    // Fills one action, n load cases outside any folder and the imperfections, then switches the
    // view to basis 1, which shows load cases and imperfections. Basis 0 shows the actions.
    void cases(int n, int imperfections, int kind = 2)
    {
        Comb_BeginActions(1);
        Comb_AddAction(1, "G", kind, 0, 0, 0, 0);
        Comb_BeginFolders(0);
        Comb_BeginLoadCases(n);
        for (int i = 1; i <= n; ++i)
            Comb_AddLoadCase(i, "LC", 0, 0);
        Comb_BeginImperfections(imperfections);
        for (int i = 1; i <= imperfections; ++i)
            Comb_AddImperfection(i, "Imp");
        Comb_FinishLists();
        RuleList_View().basis = 1;
    }
};

TEST_F(RuleViewTest, ColumnsOfFourteenAndTheImperfectionHeading)
{
    Comb_BeginActions(30);
    // Every third action gets kind 1, so 10 of the 30 disappear once the filter is on.
    for (int i = 1; i <= 30; ++i)
        Comb_AddAction(i, "A", i % 3 == 0 ? 1 : 2, 0, 0, 0, 0);
    RuleList_View().basis = 0;
    RuleList_Redraw(0, 0, 600, 300);
    const int cw = lists().actions.label_width + 30;
    EXPECT_EQ(RuleList_View().column_width, cw);
    std::vector<RuleListEntry> e = RuleList_Layout();
    ASSERT_EQ(e.size(), 30u);
    EXPECT_EQ(RuleList_View().column_count, 3);
    EXPECT_EQ(e[0].y, 21);
    // Entries are 16 pixels apart and 14 fill a column: entry 13 is the last of the first column,
    // and entry 28 opens the third.
    EXPECT_EQ(e[13].y, 21 + 13 * 16);
    EXPECT_EQ(e[14].x, e[0].x + cw);
    EXPECT_EQ(e[14].y, 21);
    EXPECT_EQ(e[28].x, e[0].x + 2 * cw);
    // The kind filter hides every action that is not of kind 2, 3 or 4.
    RuleList_View().kind_filter = 1;
    e = RuleList_Layout();
    EXPECT_EQ(e.size(), 20u);
    // The unfiltered redraw above has already written to the log, so it is emptied before
    // counting.
    plat_draw_log_clear();
    RuleList_Paint(0, 0, -1, -1, -1, -1);
    // The opening quote is part of the search text; without it "13: A" and "23: A" would match as
    // well.
    EXPECT_EQ(plat_draw_log_find("pxText", "\"3: A\""), 0);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"2: A\""), 1);

    // Load-case basis: the heading starts a new column only after more than
    // nine entries of the current one.
    for (int n : {9, 10}) {
        cases(n, 2);
        e = RuleList_Layout();
        ASSERT_EQ(e.size(), static_cast<size_t>(n + 3));
        const RuleListEntry& heading = e[static_cast<size_t>(n)];
        EXPECT_EQ(heading.kind, 3);
        // With 9 load cases the heading follows at 21 + 144 = 165. With 10 it moves to the top of
        // the next column, although four places are still free.
        EXPECT_EQ(heading.y, n == 9 ? 21 + 9 * 16 : 21) << n;
        EXPECT_EQ(heading.x, n == 9 ? e[0].x : e[0].x + RuleList_View().column_width) << n;
        EXPECT_EQ(e.back().kind, 2);
    }
    RuleList_Redraw(0, 0, 600, 300);
    EXPECT_EQ(RuleList_View().column_width, lists().load_cases.label_width + 30);
}

TEST_F(RuleViewTest, HitsInvertTheEntriesUnderThePointOrRectangle)
{
    // Gives entries 0 to 3 for the load cases, 4 for the heading and 5 and 6 for the
    // imperfections.
    cases(4, 2);
    const std::vector<RuleListEntry> e = RuleList_Layout();
    const int w = width("1: LC");
    // A point on the left edge of the hit box of entry 0 and one just below it.
    RuleList_Paint(0, 0, e[0].x - 18, e[0].y - 10, e[0].x - 18, e[0].y - 10);
    EXPECT_EQ(lists().load_cases.rows[0].selected, 1);
    RuleList_Paint(0, 0, e[0].x + w + 2, e[0].y, e[0].x + w + 2, e[0].y);  // behind the box
    EXPECT_EQ(lists().load_cases.rows[0].selected, 1);
    RuleList_Paint(0, 0, e[0].x + w + 1, e[0].y, e[0].x + w + 1, e[0].y);  // last column of a load case
    EXPECT_EQ(lists().load_cases.rows[0].selected, 0);
    // A rectangle over rows 2 and 3 (and the heading, which has no flag).
    RuleList_Paint(0, 0, e[1].x, e[1].y - 2, e[1].x + 5, e[2].y);
    EXPECT_EQ(lists().load_cases.rows[1].selected, 1);
    EXPECT_EQ(lists().load_cases.rows[2].selected, 1);
    EXPECT_EQ(lists().load_cases.rows[3].selected, 0);

    // The same through the mouse: a drag of more than 8 pixels spans a
    // rectangle over rows 1 to 4, the area at (100, 50).
    RuleList_Redraw(100, 50, 500, 400);
    // Press, move and release are queued before the call that consumes them. The pointer moves
    // only 3 pixels sideways but 53 down, so one direction over the limit is enough.
    plat_click_push(100 + e[0].x, 50 + e[0].y - 5);
    plat_move_push(100 + e[0].x + 3, 50 + e[3].y);
    plat_release_push();
    Get_Mouse_Event();
    RuleList_DragSelect(100, 50, 500, 400);
    // Rows 1 and 2 were selected before the drag, so inverting all four leaves exactly the outer
    // two selected.
    const int want[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lists().load_cases.rows[i].selected, want[i]) << i;
    // A press and release moving less than 9 pixels hits the press point only.
    plat_click_push(100 + e[5].x, 50 + e[5].y - 1);  // imperfection 1
    // Moves 8 pixels both ways, just under the limit. The end point already lies in the box of
    // imperfection 2, so its flag staying 0 shows that no rectangle was used.
    plat_move_push(100 + e[5].x + 8, 50 + e[5].y + 7);
    plat_release_push();
    Get_Mouse_Event();
    RuleList_DragSelect(100, 50, 500, 400);
    EXPECT_EQ(lists().imperfections.rows[0].selected, 1);
    EXPECT_EQ(lists().imperfections.rows[1].selected, 0);
}

TEST_F(RuleViewTest, SymbolOfPermanentLoadCases)
{
    cases(2, 0, 1);
    RuleList_View().symbol_mode = 1;
    RuleList_View().symbol_rule = 1;
    ASSERT_EQ(RuleList_SymbolShown(), 1);
    RuleList_Redraw(0, 0, 600, 300);
    // The column is 40 pixels wider than the label instead of 30, which makes room for the symbol.
    EXPECT_EQ(RuleList_View().column_width, lists().load_cases.label_width + 40);
    EXPECT_EQ(plat_draw_log_find("pxText", "\"Anklicken verändern.\""), 1);
    const std::vector<RuleListEntry> e = RuleList_Layout();
    const int end = e[1].x + width("2: LC");
    // This point lies beyond the normal hit box, on the symbol. It changes unfavourable and leaves
    // the selection alone.
    RuleList_Paint(0, 0, end + 10, e[1].y - 3, end + 10, e[1].y - 3);
    EXPECT_EQ(lists().load_cases.rows[1].unfavourable, 0);
    EXPECT_EQ(lists().load_cases.rows[1].selected, 0);
    for (int rule : {3, 4}) {
        RuleList_View().symbol_rule = rule;
        EXPECT_EQ(RuleList_SymbolShown(), 0);
        // The hint drawn by the earlier redraw would otherwise still be found.
        plat_draw_log_clear();
        RuleList_Redraw(0, 0, 600, 300);
        EXPECT_EQ(plat_draw_log_find("pxText", "Anklicken"), 0);
    }
}

TEST_F(RuleViewTest, MenuHandlersWorkOnTheBasisLists)
{
    cases(4, 3);
    lists().load_cases.rows[0].selected = 1;
    lists().load_cases.rows[2].selected = 1;
    // Inverts each row separately: 1, 0, 1, 0 becomes 0, 1, 0, 1, and the imperfections, all clear
    // before, become selected.
    RuleList_InvertAll();
    const int want[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lists().load_cases.rows[i].selected, want[i]) << i;
    for (const RuleImperfectionRow& r : lists().imperfections.rows)
        EXPECT_EQ(r.selected, 1);
    EXPECT_EQ(lists().actions.rows[0].selected, 0);  // not on this basis
    RuleList_ClearAll();
    for (const RuleLoadCaseRow& r : lists().load_cases.rows)
        EXPECT_EQ(r.selected, 0);
    // After the switch to basis 0, SelectAll reaches the actions only; the load cases keep the
    // cleared state.
    RuleList_View().basis = 0;
    RuleList_SelectAll();
    EXPECT_EQ(lists().actions.rows[0].selected, 1);
    EXPECT_EQ(lists().load_cases.rows[0].selected, 0);

    // The surrounding blanks of the check's name are trimmed; the bars in the expected text
    // separate the lines of the message box.
    RuleList_NotAllowedMessage("  EC2 Biegung   ");
    EXPECT_EQ(plat_journal_find("MSGBOX",
                                "Rot dargestellte Listenelemente|sind im aktuellen Nachweis|EC2 Biegung|nicht erlaubt!"),
              1);
}

}  // namespace
