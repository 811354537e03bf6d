// Checks model: creation and release, counts and lookups, the limit of load
// collectives, sorting, renumbering of objects and the tree "Nachweise".
#include "editors/nchw_model.h"
#include "einw_fixture.h"
#include "nchw_fixture.h"

#include "platform/dadovarevaz.h"

#include <cstring>
#include <set>

namespace {

// Tests fill the one shared model through its free functions, run an operation on it and read the
// records back by walking the lists from their heads; messages and tree redraws are read from the
// platform journal. The model outlives a test, so the fixture resets it on the way in and on the
// way out. Records come from small helpers, and the pointers they return stay in the tests as
// handles for comparing owners, tree items and order after an operation.
class NchwModelTest : public EinwTest {
protected:
    void SetUp() override
    {
        EinwTest::SetUp();
        Nchw_ResetModel();
    }
    void TearDown() override
    {
        Nchw_ResetModel();
        EinwTest::TearDown();
    }
    static ChecksModel& checks() { return Nchw_Model(); }
    // Hands a heap-allocated definition to the model's list. No test deletes it; Nchw_FreeAll
    // leaves it in place and Nchw_FreeAllAndDefs empties the list.
    static CheckTypeDef* type(int id, int analysis_mode = 1)
    {
        CheckTypeDef* t = new CheckTypeDef();
        t->id = id;
        t->analysis_mode = analysis_mode;
        Nchw_AppendCheckType(t);
        return t;
    }
    static CheckEntry* check(int number, CheckTypeDef* t = nullptr, const char* name = "Nachweis")
    {
        return Test_NewCheck(number, t, name);
    }
};

TEST_F(NchwModelTest, EmptyModel)
{
    EXPECT_EQ(Nchw_CountChecks(), 0);
    EXPECT_EQ(Nchw_CountActiveChecks(), 0);
    EXPECT_EQ(Nchw_ModelCountActiveOfType(1), 0);
    int linear = -1, nonlinear = -1;
    Nchw_CountByAnalysisMode(&linear, &nonlinear);
    EXPECT_EQ(linear, 0);
    EXPECT_EQ(nonlinear, 0);
    // For a null check the two lookups differ: this one answers 0, which is also the index of the
    // first check, while Nchw_FindCheckIndex answers -1. Code that must tell a missing check apart
    // needs the second.
    EXPECT_EQ(Nchw_CheckIndex(nullptr), 0);
    EXPECT_EQ(Nchw_FindCheckIndex(nullptr), -1);
    EXPECT_EQ(Nchw_MaxRuleNumber(nullptr), 0);
    EXPECT_STREQ(checks().help_topic, "XNCHW_GLOBAL");
    EXPECT_STREQ(checks().def_file, "nachweis.def");
    EXPECT_STREQ(checks().val_file, "nachweis.val");
    EXPECT_EQ(checks().collective_limit, -1);
    EXPECT_EQ(checks().extremizations_supported, 1);

    Nchw_BuildTree(0);  // closed: nothing
    EXPECT_EQ(checks().tree, nullptr);
    checks().tree_open = 1;
    Nchw_BuildTree(0);
    ASSERT_TRUE(checks().tree_root);
    EXPECT_STREQ(TreeViewItem_Text(checks().tree_root), "Nachweise");
    EXPECT_EQ(TreeViewItem_State(checks().tree_root), 0x8002);
    EXPECT_EQ(TreeView_Line(checks().tree, checks().tree_root, 1), nullptr);
}

TEST_F(NchwModelTest, CountsLookupsAndHostSettings)
{
    CheckTypeDef* lin = type(11, 1);
    CheckTypeDef* nonlin = type(12, 2);
    CheckTypeDef* both = type(13, 3);
    CheckEntry* a = check(1, lin);
    CheckEntry* b = check(2, nonlin);
    CheckEntry* c = check(3, both);
    check(4, nullptr);
    b->active = 2;  // non-zero, but without bit value 1
    c->active = 0;
    EXPECT_EQ(Nchw_CountChecks(), 4);
    // The two counts read active differently. This one needs bit value 1, so checks 1 and 4 count
    // and b with its 2 does not; the count by type takes b as active because the value is not
    // zero.
    EXPECT_EQ(Nchw_CountActiveChecks(), 2);
    EXPECT_EQ(Nchw_ModelCountActiveOfType(12), 1);
    EXPECT_EQ(Nchw_ModelCountActiveOfType(13), 0);
    int linear = 0, nonlinear = 0;
    Nchw_CountByAnalysisMode(&linear, &nonlinear);
    // The totals fit analysis_mode read as bits, 1 for linear and 2 for nonlinear: a and c give
    // two, b and c give two, since c has 3. The inactive c is then included and the check without
    // type adds nothing.
    EXPECT_EQ(linear, 2);
    EXPECT_EQ(nonlinear, 2);
    EXPECT_EQ(Nchw_CheckIndex(c), 2);
    EXPECT_EQ(Nchw_FindCheckIndex(c), 2);
    EXPECT_EQ(Nchw_FindCheckIndex(a), 0);
    EXPECT_EQ(Nchw_FindCheckType(12), nonlin);
    EXPECT_EQ(Nchw_FindCheckType(14), nullptr);
    // The highest number stands in the middle, so neither the first nor the last rule would pass
    // as the maximum.
    for (int n : {4, 9, 2})
        Nchw_AppendGenRule(a)->number = n;
    EXPECT_EQ(Nchw_MaxRuleNumber(a), 9);
    EXPECT_EQ(Nchw_MaxRuleNumber(b), 0);

    // Names: an apostrophe is stored as a backquote, bytes that would break
    // the quoted forms as blanks; padded to 50.
    Einw_SetName(a->name, NCHW_CHECK_NAME, "O'Neil\xAE\r\n");
    // Six visible characters and 44 blanks make 50; three of the blanks are the replaced bytes and
    // the rest is padding.
    EXPECT_EQ(std::string(a->name), "O`Neil" + std::string(44, ' '));

    // 80 characters are cut to 49. Null leaves the topic as it is, whereas null for the definition
    // file name below brings back the default name.
    Nchw_SetHelpTopic(std::string(80, 'H').c_str());
    EXPECT_EQ(std::strlen(checks().help_topic), 49u);
    Nchw_SetHelpTopic(nullptr);  // ignored
    EXPECT_EQ(std::strlen(checks().help_topic), 49u);
    Nchw_SetDefFileName("eigene.def");
    EXPECT_STREQ(checks().def_file, "eigene.def");
    Nchw_SetDefFileName(nullptr);
    EXPECT_STREQ(checks().def_file, "nachweis.def");
    for (int i = 0; i < 5; ++i)
        Nchw_AddExtraButton("b.bmp", std::to_string(i).c_str(), nullptr);
    // The table holds four buttons: the fifth call is dropped and does not overwrite the last one,
    // which keeps the text "3".
    EXPECT_EQ(checks().extra_button_count, 4);
    EXPECT_STREQ(checks().extra_buttons[3].text, "3");
}

// The icon of load collectives: 16 x 16 characters of its six palette
// entries, the colours of the table looked up once (the same record on
// every call), the fifth entry transparent.
TEST_F(NchwModelTest, CollectiveIconAndItsColours)
{
    const NchwIcon& icon = Nchw_GetCollectiveIcon();
    ASSERT_NE(icon.rows, nullptr);
    ASSERT_EQ(icon.colours, 6);
    EXPECT_EQ(icon.palette[0], Nearest_RGB_Color(0, 0, 0));
    EXPECT_EQ(icon.palette[1], Nearest_RGB_Color(192, 192, 192));
    EXPECT_EQ(icon.palette[2], Nearest_RGB_Color(128, 128, 128));
    EXPECT_EQ(icon.palette[3], Nearest_RGB_Color(255, 0, 0));
    EXPECT_EQ(icon.palette[4], -1);
    EXPECT_EQ(icon.palette[5], Nearest_RGB_Color(255, 255, 255));
    std::set<char> used;
    for (int r = 0; r < icon.height; ++r) {
        // The length is asserted first, because the inner loop indexes the row up to icon.width.
        ASSERT_EQ(std::strlen(icon.rows[r]), static_cast<size_t>(icon.width)) << r;
        for (int c = 0; c < icon.width; ++c) {
            const char ch = icon.rows[r][c];
            EXPECT_TRUE(ch == '.' || (ch >= '0' && ch < '0' + icon.colours)) << r << " " << c;
            used.insert(ch);
        }
    }
    EXPECT_TRUE(used.count('3'));  // the red of the collective symbol is drawn
    EXPECT_EQ(&Nchw_GetCollectiveIcon(), &icon);
}

TEST_F(NchwModelTest, CollectiveLimit)
{
    CheckEntry* first = check(1);
    for (int i = 0; i < 3; ++i)
        Nchw_AppendCollective(first);
    Nchw_AppendGenRule(first)->generated_count = 5;
    check(2);
    // Demand: (1 + 3 + 5) + (1 + 0) = 10.
    Nchw_SetCollectiveLimit(-1, "NOXA");
    Nchw_CheckCollectiveLimit();
    // A demand equal to the limit is allowed: 10 against 10 gives no box, 10 against 9 gives one.
    Nchw_SetCollectiveLimit(10, "NOXA");
    Nchw_CheckCollectiveLimit();
    EXPECT_EQ(plat_journal_find("MSGBOX", nullptr), 0);
    Nchw_SetCollectiveLimit(9, "NOXA");
    Nchw_CheckCollectiveLimit();
    EXPECT_EQ(plat_journal_find("MSGBOX",
                                "[Warnung]"),
              1);
    EXPECT_EQ(plat_journal_find("MSGBOX",
                                "Das Programm NOXA beschränkt die mögliche Anzahl der Lastkollektive|"
                                "auf insgesamt 9. Es sind aktuell 10 Lastkollektive definiert.|"
                                "Bitte reduzieren Sie die Anzahl der Lastkollektive, um einen|"
                                "konfliktfreien nachfolgenden Rechenlauf zu gewährleisten."),
              1);
    EXPECT_EQ(Nchw_CountChecks(), 2);  // nothing changed
}

TEST_F(NchwModelTest, RenumberingObjectsSwapsListsOfModeTwoOnly)
{
    CheckTypeDef* t = type(41);
    t->object_kind_count = 3;
    t->object_kinds[0].catalogue = 0;
    t->object_kinds[1].catalogue = 0;
    t->object_kinds[2].catalogue = 4;
    CheckEntry* c = check(1, t);
    c->object_mode[0] = 2;
    c->object_mode[1] = 0;
    c->object_mode[2] = 2;
    for (auto& l : c->object_list)
        l = {1, 2, 3};
    CheckEntry* d = check(2, t);
    d->object_mode[0] = 1;
    d->object_list[0] = {2, 1};

    // The first two calls note the pairs 1 to 2 and 2 to 1, the third applies them together.
    // Applied one after the other, {1, 2, 3} would become {2, 2, 3} and then {1, 1, 3}, and the
    // two objects could no longer be told apart.
    Nchw_RenumberObjects(1, 2, 0, 0);
    Nchw_RenumberObjects(2, 1, 0, 0);
    Nchw_RenumberObjects(0, 0, 1, 0);
    EXPECT_EQ(c->object_list[0], (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(c->object_list[1], (std::vector<int>{1, 2, 3}));  // mode 0
    EXPECT_EQ(c->object_list[2], (std::vector<int>{1, 2, 3}));  // other catalogue
    EXPECT_EQ(d->object_list[0], (std::vector<int>{2, 1}));     // mode 1
    // Any catalogue with a negative kind.
    Nchw_RenumberObjects(3, 7, 0, -1);
    Nchw_RenumberObjects(0, 0, 1, -1);
    // The earlier pairs are gone after they were applied: 3 becomes 7 in both lists of mode 2, but
    // 1 and 2 are not swapped again.
    EXPECT_EQ(c->object_list[0], (std::vector<int>{2, 1, 7}));
    EXPECT_EQ(c->object_list[2], (std::vector<int>{1, 2, 7}));
}

TEST_F(NchwModelTest, SortingKeepsRecordsAndTheirLines)
{
    CheckEntry* c = check(1);
    for (int n : {7, 3, 5}) {
        CollectiveEntry* k = Nchw_AppendCollective(c);
        k->number = n;
        // The load cases carry the collective's number, so the loop after the sort can tell
        // whether the lines moved with their record: number 7 owns 70 and -7.
        k->lines.push_back({n * 10, 0, 1.0, 1.35, 1.35});
        k->lines.push_back({-n, 0, 1.0, 1.0, 1.0});
    }
    Nchw_SortCollectives(c);
    std::vector<int> order;
    for (CollectiveEntry* k = c->collectives.head; k; k = k->next) {
        order.push_back(k->number);
        ASSERT_EQ(k->line_count(), 2);
        EXPECT_EQ(k->lines[0].load_case, k->number * 10);
        EXPECT_EQ(k->lines[1].load_case, -k->number);
        EXPECT_EQ(k->owner, c);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 5, 7}));
    // The tail and its prev link are checked as well, because walking by next alone would not
    // notice a wrong backward link.
    EXPECT_EQ(c->collectives.tail->number, 7);
    EXPECT_EQ(c->collectives.tail->prev->number, 5);
    EXPECT_EQ(c->collective_count(), 3);

    check(3);
    check(1);
    check(2);
    Nchw_SortChecks();
    order.clear();
    for (CheckEntry* k = checks().checks.head; k; k = k->next)
        order.push_back(k->number);
    EXPECT_EQ(order, (std::vector<int>{1, 1, 2, 3}));

    for (int n : {2, 1})
        Nchw_AppendExtremization(c)->number = n;
    Nchw_PrependExtremization(c)->number = 3;
    EXPECT_EQ(c->extremizations.head->number, 3);
    Nchw_SortExtremizations(c);
    EXPECT_EQ(c->extremizations.head->number, 1);
    EXPECT_EQ(c->extremizations.tail->number, 3);
}

TEST_F(NchwModelTest, ReleaseAndAllocationFailures)
{
    CheckEntry* c = check(1);
    // The text comes from malloc, so the release of the check has to pair it with free, not
    // delete.
    c->comment = static_cast<char*>(std::malloc(8));
    std::strcpy(c->comment, "remark");
    for (int i = 0; i < 2; ++i)
        Nchw_AppendExtremization(c)->lines.resize(3);
    for (int i = 0; i < 3; ++i)
        Nchw_AppendCollective(c)->lines.resize(4);
    GenRuleEntry* r = Nchw_AppendGenRule(c);
    EXPECT_EQ(r->factor_definition, 1);
    EXPECT_EQ(r->factor_selector, 1);
    EXPECT_EQ(r->number, 0);
    r->lines.resize(5);
    c->object_list[0] = {1, 2};
    // Both current pointers are set so that the release has something to clear; left alone they
    // would point to freed records.
    checks().current_check = c;
    checks().current_collective = c->collectives.head;
    EXPECT_EQ(c->extremization_count(), 2);
    EXPECT_EQ(c->collective_count(), 3);
    EXPECT_EQ(c->rule_count(), 1);

    // The record leaves the list of its owner when it is freed, here at the head and below at the
    // tail, so the count drops by one without a separate unlink call.
    Free_Extr(c->extremizations.head);
    EXPECT_EQ(c->extremization_count(), 1);
    Nchw_FreeCollective(c->collectives.tail);
    EXPECT_EQ(c->collective_count(), 2);
    Nchw_FreeAll();  // the rest (ASan finds a leak or a double free)
    EXPECT_EQ(Nchw_CountChecks(), 0);
    EXPECT_EQ(checks().current_check, nullptr);
    EXPECT_EQ(checks().current_collective, nullptr);

    // An extremization without owner is reported and freed.
    testing::internal::CaptureStdout();
    Free_Extr(new ExtremizationEntry());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Free_Extr: keine Nachweiszuordnung\n");

    // The argument is the number of coming allocations that fail. A failed creation shows a box,
    // returns null and adds nothing to the list; with the failure used up, the next check is
    // created normally.
    Nchw_FailAllocations(1);
    EXPECT_EQ(Nchw_NewCheck(), nullptr);
    EXPECT_EQ(Nchw_CountChecks(), 0);
    EXPECT_EQ(plat_journal_find("MSGBOX", "[Speicherallokierungsfehler]"), 1);
    EXPECT_EQ(plat_journal_find("MSGBOX", "Nachweis kann nicht erzeugt werden!"), 1);
    CheckEntry* d = check(2);
    struct { const char* text; } want[] = {{"Extremierung kann nicht erzeugt werden!"},
                                           {"Lastkollektiv kann nicht erzeugt werden!"},
                                           {"Lastkollektiv-Generierungsvorschrift kann nicht erzeugt werden!"}};
    Nchw_FailAllocations(3);
    EXPECT_EQ(Nchw_AppendExtremization(d), nullptr);
    EXPECT_EQ(Nchw_AppendCollective(d), nullptr);
    EXPECT_EQ(Nchw_AppendGenRule(d), nullptr);
    for (const auto& w : want)
        EXPECT_EQ(plat_journal_find("MSGBOX", w.text), 1) << w.text;
    EXPECT_EQ(d->extremization_count() + d->collective_count() + d->rule_count(), 0);

    type(1);
    Nchw_FreeAll();
    EXPECT_EQ(checks().types.count, 1);  // the types survive
    Nchw_FreeAllAndDefs();
    EXPECT_EQ(checks().types.count, 0);
    EXPECT_EQ(checks().types_read, 0);
}

TEST_F(NchwModelTest, TreeOfChecksWithFilterAndSelectionMemory)
{
    CheckTypeDef* shown = type(41);
    CheckTypeDef* hidden = type(42);
    CheckEntry* a = check(1, shown, "  Biegung ");
    CheckEntry* b = check(2, hidden);
    CheckEntry* c = check(3, shown, "Schub");
    Nchw_AppendExtremization(c)->number = 1;
    CollectiveEntry* k = Nchw_AppendCollective(c);
    k->number = 2;
    Einw_SetName(k->name, NCHW_COLL_NAME, "LK 2");
    Nchw_AppendGenRule(c)->number = 1;
    Nchw_SetTypeFilter([](int id) { return id == 42 ? 0 : 1; });
    checks().tree_open = 1;
    // The slots remember the numbers of the selected check, extremization, collective and rule in
    // this order. A build keeps 3 and 2, which exist, and sets the slots of 9 and 5 to -1.
    checks().selected[0] = 3;
    checks().selected[1] = 9;  // not present
    checks().selected[2] = 2;
    checks().selected[3] = 5;
    Nchw_BuildTree(0);
    ASSERT_TRUE(a->tree_item);
    EXPECT_EQ(b->tree_item, nullptr);  // hidden by the filter, still in the list
    EXPECT_EQ(Nchw_CountChecks(), 3);
    EXPECT_STREQ(TreeViewItem_Text(a->tree_item), "1: Biegung");
    EXPECT_EQ(TreeViewItem_State(a->tree_item), 0x8002);
    EXPECT_EQ(TreeViewItem_Kind(a->tree_item), NCHW_NODE_CHECK);
    EXPECT_EQ(TreeViewItem_Object(a->tree_item), a);
    ASSERT_TRUE(k->tree_item);
    EXPECT_STREQ(TreeViewItem_Text(k->tree_item), "2: LK 2");
    EXPECT_EQ(TreeViewItem_State(k->tree_item), 0x8010);
    EXPECT_EQ(TreeViewItem_Kind(k->tree_item), NCHW_NODE_COLL);
    EXPECT_EQ(TreeViewItem_Parent(k->tree_item), c->tree_item);
    EXPECT_EQ(TreeViewItem_Kind(c->rules.head->tree_item), NCHW_NODE_RULE);
    EXPECT_EQ(TreeView_Selected(checks().tree), k->tree_item);
    EXPECT_EQ(checks().selected[0], 3);
    EXPECT_EQ(checks().selected[1], -1);
    EXPECT_EQ(checks().selected[2], 2);
    EXPECT_EQ(checks().selected[3], -1);

    Nchw_ClearTree(1);
    // The records give up their item pointers when the tree is cleared, since the items behind
    // them are gone.
    EXPECT_EQ(a->tree_item, nullptr);
    EXPECT_EQ(k->tree_item, nullptr);
    EXPECT_EQ(c->rules.head->tree_item, nullptr);
    EXPECT_EQ(TreeView_Line(checks().tree, checks().tree_root, 1), nullptr);
    // One redraw in the whole journal: the clearing with 1 asked for it, the earlier build with 0
    // did not.
    EXPECT_EQ(plat_journal_find("TREE", "redraw"), 1);
    Nchw_BuildTree(1);  // a new tree
    EXPECT_TRUE(c->tree_item);
    EXPECT_EQ(TreeView_Selected(checks().tree), k->tree_item);  // check 3 and collective 2 still remembered
}

}  // namespace
