// Property panels of the actions editor: row activity by norm type and
// kind, and the model changes of the row events.
#include "base/busyind.h"
#include "editors/einw_panels.h"
#include "editors/tests/einw_fixture.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

// Adds to the common fixture a reset of the state that would otherwise carry over between tests.
// The row tests ask the state functions directly and need no sheet. The event tests call the
// handlers as the panel would, with a list position or a typed number, and check the return value
// together with the changed records.
class EinwPanelsTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        // The restrictions are one shared object reached by reference. Flags or a locked id left
        // by one test would grey rows or stop deletions in the next.
        Einw_Restrictions() = EinwRestrictions();
        // The eigenvalue hint appears once per run. The test that counts its box expects exactly
        // one, whichever tests ran before.
        Einw_ResetEigenvalueHint();
    }
    // Turns an array of states into the set of row numbers that have the given state. Rows count
    // from 1, so active entries at indexes 0, 1 and 5 give {1, 2, 6}.
    static std::set<int> with_state(const int* states, int n, int state)
    {
        std::set<int> s;
        for (int i = 0; i < n; ++i)
            if (states[i] == state)
                s.insert(i + 1);
        return s;
    }
};

TEST_F(EinwPanelsTest, ActionRowsByNormAndKind)
{
    // A row in neither the active nor the hidden set is inactive, that is visible but grey. For
    // norm type 1 and kind 1 both type sets are empty, so all eleven types are grey.
    const struct {
        int n, k;
        std::set<int> kinds_active, kinds_hidden, types_active, types_hidden;
    } cases[] = {
        // bridge design: kinds 1, 2, 5, 6 only, no type option
        {5, 2, {1, 2, 5, 6}, {3, 4, 7}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        // Eurocode: a permanent action greys every type, a variable one
        // offers the categories 1, 2, 3, 7, 8 and 11
        {1, 1, {1, 2, 6}, {}, {}, {}},
        {1, 2, {1, 2, 6}, {}, {1, 2, 3, 7, 8, 11}, {}},
        // DIN 1055-100: restraint (kind 4) offers exactly 9, 10, 11; a
        // variable action all eleven
        {0, 4, {1, 2, 3, 4, 5, 6, 7}, {}, {9, 10, 11}, {}},
        {0, 2, {1, 2, 3, 4, 5, 6, 7}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        // DIN 1045 ('88): kind 4 active, no type
        {3, 2, {1, 2, 4}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // The sizes are fixed by the function that fills them: seven kinds and eleven types.
        int kinds[7], types[11];
        Einw_ActionRowStates(c.n, c.k, kinds, types);
        // Whole sets are compared, so a row that is active by mistake fails as surely as one that
        // is missing.
        EXPECT_EQ(with_state(kinds, 7, EINW_ROW_ACTIVE), c.kinds_active) << c.n << "/" << c.k;
        EXPECT_EQ(with_state(kinds, 7, EINW_ROW_HIDDEN), c.kinds_hidden) << c.n << "/" << c.k;
        EXPECT_EQ(with_state(types, 11, EINW_ROW_ACTIVE), c.types_active) << c.n << "/" << c.k;
        EXPECT_EQ(with_state(types, 11, EINW_ROW_HIDDEN), c.types_hidden) << c.n << "/" << c.k;
    }
}

TEST_F(EinwPanelsTest, LoadCaseFolderAndImperfectionRows)
{
    // Three positions of a load case matter for the rows: directly under an action, inside a
    // folder, and without an action.
    ActionEntry* a = action(1, 1);
    FolderEntry* f = folder("F", a);
    LoadCaseEntry* own = load_case(1, 1, a);
    LoadCaseEntry* in_folder = load_case(2, 2, a, f);
    LoadCaseEntry* loose = load_case(3, 3);

    auto s = Einw_LoadCaseRowStates(own, 2, 0);
    EXPECT_EQ(s.type_list, EINW_ROW_ACTIVE);
    EXPECT_EQ(s.groups, EINW_ROW_ACTIVE);
    // Only the second argument differs from the call above: with 1 instead of 2 the groups turn
    // grey but stay visible.
    EXPECT_EQ(Einw_LoadCaseRowStates(own, 1, 0).groups, EINW_ROW_INACTIVE);
    s = Einw_LoadCaseRowStates(own, 2, 5);  // bridge design: no type, no group
    EXPECT_EQ(s.type_list, EINW_ROW_HIDDEN);
    EXPECT_EQ(s.groups, EINW_ROW_HIDDEN);
    s = Einw_LoadCaseRowStates(in_folder, 2, 0);  // the folder decides
    EXPECT_EQ(s.type_list, EINW_ROW_HIDDEN);
    EXPECT_EQ(s.groups, EINW_ROW_HIDDEN);
    // Without an action there is nothing to choose a folder from, so the lists are grey, not
    // hidden.
    s = Einw_LoadCaseRowStates(loose, 2, 0);
    EXPECT_EQ(s.action_list, EINW_ROW_INACTIVE);
    EXPECT_EQ(s.folder_list, EINW_ROW_INACTIVE);
    EXPECT_EQ(s.groups, EINW_ROW_INACTIVE);
    // Owner only: the box "keine" can only be cleared; no folders: the
    // folder list is grey.
    Einw_Restrictions().flags = EINW_ARG_OWNER_ONLY | EINW_ARG_NO_FOLDERS;
    // This load case has an action, so its box is clear and must not be ticked. The one without an
    // action has it ticked and may clear it, which gives it an owner.
    EXPECT_EQ(Einw_LoadCaseRowStates(own, 1, 0).none_box, EINW_ROW_INACTIVE);
    EXPECT_EQ(Einw_LoadCaseRowStates(loose, 1, 0).none_box, EINW_ROW_ACTIVE);
    EXPECT_EQ(Einw_LoadCaseRowStates(own, 1, 0).folder_list, EINW_ROW_INACTIVE);

    const auto fs = Einw_FolderRowStates(f, 5);
    // Under norm type 5 the kind is fixed at 2, so its list is grey and the choice moves to the
    // bridge list, which other norm types hide.
    EXPECT_EQ(fs.shown_kind, 2);
    EXPECT_EQ(fs.kind_list, EINW_ROW_INACTIVE);
    EXPECT_EQ(fs.bridge_list, EINW_ROW_ACTIVE);
    EXPECT_EQ(Einw_FolderRowStates(f, 0).bridge_list, EINW_ROW_HIDDEN);

    ImperfectionEntry* im = Einw_NewImperfection();
    im->type = 1;
    auto is = Einw_ImperfectionRowStates(im, 2);
    EXPECT_EQ(is.manual, EINW_ROW_INACTIVE);
    EXPECT_EQ(is.eigenvalue, EINW_ROW_ACTIVE);
    // The rows for the eigenvalue details stay grey for type 1 and open for type 2 below.
    EXPECT_EQ(is.eigen_rows, EINW_ROW_INACTIVE);
    im->type = 2;
    EXPECT_EQ(Einw_ImperfectionRowStates(im, 3).eigen_rows, EINW_ROW_ACTIVE);
}

TEST_F(EinwPanelsTest, DeletionFollowsFlagsAndLockedIds)
{
    ActionEntry* a = action(4, 1);
    LoadCaseEntry* lc = load_case(7, 1, a);
    EXPECT_EQ(Einw_DeletionAllowed(), 0);  // start panel
    Einw_OpenPanelOf(EINW_NODE_UNASSIGNED, nullptr);
    EXPECT_EQ(Einw_DeletionAllowed(), 1);
    // The lock goes by id and not by number: the action has id 4 and number 1.
    Einw_Restrictions().locked_action = 4;
    Einw_OpenPanelOf(EINW_NODE_ACTION, a);
    EXPECT_EQ(Einw_DeletionAllowed(), 0);
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, lc);
    // The lock covers the action itself, not the load cases under it.
    EXPECT_EQ(Einw_DeletionAllowed(), 1);
    Einw_Restrictions().flags = EINW_ARG_NO_LOAD_CASES;
    // The panel shown decides which restriction counts. A load case is open, so the flag for load
    // cases now forbids the deletion.
    EXPECT_EQ(Einw_DeletionAllowed(), 0);
}

TEST_F(EinwPanelsTest, NumbersAreRefusedAtZeroAndResorted)
{
    ActionEntry* a1 = action(1, 1);
    ActionEntry* a2 = action(2, 2);
    // 0.4 rounds to 0 and is refused like 0 itself, and 1e300 does not fit an int.
    for (double bad : {0.0, -3.0, 0.4, 1e300}) {
        double field = bad;
        EXPECT_EQ(Einw_OnNumberEntered(0, a1, &field), 0) << bad;
        // The field is passed by pointer so that a refused entry can be replaced by the number
        // still stored.
        EXPECT_EQ(field, 1.0);
        EXPECT_EQ(a1->number, 1);
    }
    double field = 2.6;
    EXPECT_EQ(Einw_OnNumberEntered(0, a1, &field), 1);
    // Input is rounded to the nearest whole number and not cut off: 2.6 becomes 3.
    EXPECT_EQ(a1->number, 3);
    // Number 3 now follows the 2 of the other action, so the list head changes.
    EXPECT_EQ(model().actions.head, a2);  // re-sorted

    LoadCaseEntry* l1 = load_case(1, 1, a1);
    load_case(2, 2, a1);
    field = 5;
    EXPECT_EQ(Einw_OnNumberEntered(1, l1, &field), 1);
    EXPECT_EQ(load_case_numbers(), (std::vector<int>{2, 5}));
    EXPECT_STREQ(l1->number_text, "  5");
    // A number of more than four digits is shown whole, not cut to four.
    for (double number : {12345.0, 2147483647.0}) {
        // 2147483647 is the largest 32-bit int. Its ten digits and the terminator must fit the
        // number text.
        field = number;
        EXPECT_EQ(Einw_OnNumberEntered(1, l1, &field), 1);
        EXPECT_STREQ(l1->number_text, std::to_string(static_cast<long long>(number)).c_str());
    }
}

TEST_F(EinwPanelsTest, ActionAndFolderChoices)
{
    ActionEntry* a1 = action(1, 1);
    ActionEntry* a2 = action(2, 2);
    FolderEntry* top = folder("top", a1);
    FolderEntry* sub = folder("sub", a1, top);
    FolderEntry* other = folder("other", a2);
    LoadCaseEntry* in_sub = load_case(1, 1, a1, sub);

    // A load case moved to an action that has folders still leaves its folder.
    EXPECT_EQ(Einw_OnLoadCaseActionChosen(in_sub, 1), 1);
    // Position 1 is the second action. Choosing it again changes nothing and returns 0.
    EXPECT_EQ(in_sub->action, a2);
    EXPECT_EQ(in_sub->folder, nullptr);
    EXPECT_EQ(Einw_OnLoadCaseActionChosen(in_sub, 1), 0);
    // Its folder: only one of its action.
    top->serial = 1;
    other->serial = 3;
    // Serial 1 is a folder of action 1, while the load case now belongs to action 2. Accepting it
    // would leave folder and action contradicting each other.
    EXPECT_EQ(Einw_OnLoadCaseFolderChosen(in_sub, 1), 0);
    EXPECT_EQ(Einw_OnLoadCaseFolderChosen(in_sub, 3), 1);
    EXPECT_EQ(in_sub->folder, other);

    // The sub-folder moved to action 2: no parent, its load cases follow.
    LoadCaseEntry* stays = load_case(2, 2, a1, sub);
    EXPECT_EQ(Einw_OnFolderActionChosen(sub, 1), 1);
    EXPECT_EQ(sub->action, a2);
    EXPECT_EQ(sub->parent, nullptr);
    EXPECT_EQ(stays->action, a2);
    // Beyond the list: no action.
    EXPECT_EQ(Einw_OnFolderActionChosen(sub, 9), 1);
    EXPECT_EQ(sub->action, nullptr);

    // A parent inside its own subtree is refused.
    EXPECT_EQ(Einw_OnFolderActionChosen(sub, 0), 1);
    sub->serial = 2;
    top->parent = nullptr;
    EXPECT_EQ(Einw_OnFolderParentChosen(sub, 1), 1);
    EXPECT_EQ(sub->parent, top);
    // The folder with serial 2 already lies under this one. Accepting it as parent would make a
    // ring, and a walk up the parents would not end.
    EXPECT_EQ(Einw_OnFolderParentChosen(top, 2), 0);
    EXPECT_EQ(top->parent, nullptr);

    // Types at positions of the offered lists, 0 outside.
    EXPECT_EQ(Einw_OnLoadCaseTypeChosen(stays, 1), 1);
    EXPECT_EQ(stays->type, 2);
    EXPECT_EQ(model().last_load_case_type, 2);
    // Position 7 is outside the list, yet the call counts as a change and stores type 0.
    EXPECT_EQ(Einw_OnLoadCaseTypeChosen(stays, 7), 1);
    EXPECT_EQ(stays->type, 0);
    EXPECT_EQ(Einw_OnFolderKindChosen(top, 2), 1);
    EXPECT_EQ(top->kind, 2);
    EXPECT_EQ(model().last_folder_kind, 2);
}

TEST_F(EinwPanelsTest, ImperfectionTypeAndPairTable)
{
    ImperfectionEntry* im = Einw_NewImperfection();
    im->type = 1;
    // Type 2 is chosen twice with type 1 in between. Each choice is a real change and returns 1,
    // but the hint is shown for the first only.
    EXPECT_EQ(Einw_OnImperfectionTypeChosen(im, 2), 1);
    EXPECT_EQ(Einw_OnImperfectionTypeChosen(im, 1), 1);
    EXPECT_EQ(Einw_OnImperfectionTypeChosen(im, 2), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Hinweis zum Imperfektionstyp \"Eigenwert\""), 1);  // once per run

    // The two arrays belong together by index: load case 5 takes the factor 0.5.
    const double cases[] = {3, 5}, factors[] = {1.0, 0.5};
    Einw_SetImperfectionPairs(im, cases, factors, 2);
    ASSERT_EQ(im->pair_count, 2);
    EXPECT_EQ(im->pairs[1].load_case, 5);
    EXPECT_EQ(im->pairs[1].factor, 0.5);
    // A load case that does not exist stays as typed.
    const double unknown[] = {99}, one[] = {1.0};
    Einw_SetImperfectionPairs(im, unknown, one, 1);
    // New pairs replace the old table and are not appended, so one pair remains of the earlier
    // two.
    ASSERT_EQ(im->pair_count, 1);
    EXPECT_EQ(im->pairs[0].load_case, 99);
    Einw_SetImperfectionPairs(im, nullptr, nullptr, 0);
    EXPECT_EQ(im->pair_count, 0);
    // Storing no pairs drops the table altogether, which is the state of a new imperfection.
    EXPECT_EQ(im->pairs, nullptr);
}

TEST_F(EinwPanelsTest, GroupNamesAreTrimmedAndCutToTheirWidth)
{
    const std::string longname(40, 'W');
    // Null and an empty text both mean a group without a name, which keeps only its letter.
    const char* names[10] = {"  Schnee  ", longname.c_str(), nullptr, "", nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr};
    Einw_StoreAltGroupNames(names);
    EXPECT_STREQ(model().alt_group_names[0], "A: Schnee");
    EXPECT_STREQ(model().alt_group_names[2], "C: ");
    const std::string b = model().alt_group_names[1];
    // The two checks enclose the cut: the text fits 250 pixels and one more W would not, so it is
    // the longest that fits. The letter prefix is part of the measured width.
    EXPECT_LE(Text_Pixel_Width_Font(b.c_str(), 0x1000), 250);
    EXPECT_GT(Text_Pixel_Width_Font((b + "W").c_str(), 0x1000), 250);
    // A backward search from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(b.rfind("B: WWW", 0), 0u);
}

} // namespace
