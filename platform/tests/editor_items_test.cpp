// The sheet items and tree views the editors' dialogs are driven through:
// bound values set by the script, text fields, sliders, menu buttons, the
// double-column table, string lists cut back, help files, and the tree view
// with scripted selections handed to the program's event handler.
#include "platform/dadovarevaz.h"
#include "platform/plat_test.h"
#include "platform/zudibutton.h"
#include "platform/zudizarada.h"
#include "plat_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Keeps one property sheet open around the body of each test here, so elements can be added and
// Edit_Prop_Sheet called at once. The tests then follow one pattern: queue scripted events, let
// Edit_Prop_Sheet consume them and return an element's code, then check the bound variable, the
// table, the tree or the journal. Elements get their own codes, so a returned number tells which
// element answered.
class EditorItems : public PlatTest {
protected:
    // The base fixture comes up before the sheet is defined, and TearDown runs in reverse order,
    // so the sheet lives wholly within the base fixture's lifetime. Both overrides must call the
    // base version themselves, since C++ does not do it for them.
    void SetUp() override
    {
        PlatTest::SetUp();
        Define_Prop_Sheet(100, 100, 699, 499, 1, 0, "Blatt", 10, 1);
    }
    void TearDown() override
    {
        Undefine_Prop_Sheet();
        PlatTest::TearDown();
    }
};

// File scope is needed because choose receives two ints and no user pointer, which leaves it no
// other place to report the chosen entry.
int chosen_a = 0;
void choose(int a, int) { chosen_a = a; }

} // namespace

// Each variable starts at a value different from the expected one, so a check can pass only if the
// scripted value really arrived. The results are compared after the loop, which also shows that a
// later element does not disturb an earlier one.
TEST_F(EditorItems, ScriptedValuesReachTheBoundVariables)
{
    double d = 1.0;
    int flag = 0, option = 0, index = 0, level = 5;
    // Room for seven characters and the terminator, so the twelve letters of "Eigengewicht" are
    // cut to "Eigenge".
    char name[8] = "alt";
    const int f = Add_Float_to_PS(110, 110, 8, "%.2f", 0, 0, &d, 21);
    // The range runs from 0.0 to 2.0, so the scripted 7.5 ends as 2.0 in d.
    Add_SingleStep_to_Float(f, 0.0, 0.1, 2.0);
    const int c = Add_Logical_Button_to_PS(110, 140, 1, CHBOX_BUTTON_LAYOUT, &flag, 22);
    const int r = Add_Alternativ_Button_to_PS(110, 170, 1, RADIO_BUTTON_LAYOUT, &option, 3, 23);
    const int l = Add_Stringlist_to_PS(110, 200, 0, 24, 0, 0, 0, &index);
    const int s = Add_Slider_to_PS(110, 230, 300, 246, 0, 10, &level, 25);
    const int t = Add_Text_Field_to_PS(110, 260, 10, name, sizeof name, 26);

    struct Step {
        int handle;
        const char *value;
        int code;
    } steps[] = {{f, "7.5", 21}, {c, "1", 22}, {r, "3", 23}, {l, "2", 24},
                 {s, "42", 25},  {t, "Eigengewicht", 26}};
    for (const Step &st : steps) {
        // One value is pushed for each edit call, so the code that comes back belongs to that
        // value and nothing is left over for the next step.
        plat_value_push(st.handle, st.value);
        EXPECT_EQ(Edit_Prop_Sheet(), st.code) << st.value;
    }
    EXPECT_DOUBLE_EQ(d, 2.0);  // the single-step range holds
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(option, 3);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(level, 10);  // limited to the slider's range
    EXPECT_STREQ(name, "Eigenge");  // cut to the buffer

    // An inactive element takes no value: skipped, the edit goes on to the
    // next event.
    Change_Activity_PS(c, -1);
    // The literal must be 0.0: a plain 0 could also convert to a null text pointer. If the value
    // were taken, flag would fall from 1 to 0.
    plat_value_push(c, 0.0);
    // Gives the edit something to return once the value before it has been skipped.
    plat_code_push(99);
    EXPECT_EQ(Edit_Prop_Sheet(), 99);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(plat_journal_find("SCRIPT-SKIP", "value"), 1);

    // Script lines.
    const auto ev = plat_script_parse("value 4 \"zwei Worte\"");
    // Stops the test before ev[0] is read from an empty result.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, PlatEvent::Value);
    EXPECT_EQ(ev[0].value, 4);
    // The quotes group the two words into one value and are not part of the text.
    EXPECT_EQ(ev[0].text, "zwei Worte");
}

TEST_F(EditorItems, TextFieldMenuButtonAndStringLists)
{
    char text[32] = "";
    const int t = Add_Text_Field_to_PS(110, 110, 10, text, sizeof text, 30);
    (void)t;
    // The click lands just inside the field placed at 110, 110, and the text queued behind it is
    // what the field takes. One edit call uses up both events.
    plat_click_push(115, 115);
    plat_edit_push("neuer Lastfall");
    EXPECT_EQ(Edit_Prop_Sheet(), 30);
    EXPECT_STREQ(text, "neuer Lastfall");

    // Static storage outlives the test body, while the sheet is taken down only afterwards in
    // TearDown. The 7 and 8 are what choose receives as its first argument, so picking "Speichern"
    // leaves 8 in chosen_a.
    static const MenueEntry entries[] = {{"Laden", "load", 7, 0, 1, choose, nullptr},
                                         {"Speichern", "save", 8, 0, 1, choose, nullptr}};
    static const Menue menu = {0, 0, 2, entries};
    Add_Menue_to_PS(300, 110, 380, 134, &menu, 31);
    // 310, 120 lies within the button's rectangle of 300 to 380 by 110 to 134; the entry is then
    // picked by its visible text.
    plat_click_push(310, 120);
    plat_menu_push("Speichern");
    EXPECT_EQ(Edit_Prop_Sheet(), 31);
    EXPECT_EQ(chosen_a, 8);
    plat_click_push(310, 120);
    plat_menu_push(nullptr);  // cancelled: the edit goes on
    plat_code_push(5);
    // If the cancelled menu ended the edit, the button's 31 would come back instead of 5.
    EXPECT_EQ(Edit_Prop_Sheet(), 5);

    int index = 0;
    const int l = Add_Stringlist_to_PS(110, 200, 0, 24, 0, 0, 0, &index);
    for (const char *e : {"eins", "zwei", "drei"})
        Fill_Stringlist_of_PS(l, 0, e);
    // The number is how many entries to keep from the front, so 1 leaves "eins"; a negative number
    // empties the list.
    Truncate_Stringlist_of_PS(l, 1);
    EXPECT_EQ(plat_stringlist(l), std::vector<std::string>{"eins"});
    Truncate_Stringlist_of_PS(l, -1);
    EXPECT_TRUE(plat_stringlist(l).empty());

    Append_Helpfile("/daten/noxa.hlp");
    EXPECT_EQ(plat_journal_find("HELPFILE", "/daten/noxa.hlp"), 1);
}

// Columns may differ in length: the table is as long as its longest column, while each column is
// read back at its own length.
TEST_F(EditorItems, DoubleColumnTable)
{
    const int tab = Add_Tabel_to_PS(110, 110, 500, 400, 40);
    ASSERT_GT(tab, 0);
    EXPECT_EQ(Add_Doub_Column_to_Tabel(tab, "psi", 8, "%.2f"), 0);
    EXPECT_EQ(Add_Doub_Column_to_Tabel(tab, "gamma", 8, "%.2f"), 1);
    // An unknown table handle gives -1, which cannot be confused with a column index, since those
    // count from 0.
    EXPECT_EQ(Add_Doub_Column_to_Tabel(tab + 1000, "x", 8, "%f"), -1);
    const double psi[] = {0.7, 0.5, 0.3};
    Fill_Doub_Column_of_Tabel(tab, 0, psi, 3);
    EXPECT_EQ(Inquire_Tabel_Length(tab), 3);
    // Row 4 counted from 0 is the fifth row, so this one cell makes column 1 five long and the
    // table too, though psi still has three values.
    ASSERT_TRUE(plat_table_cell_set(tab, 1, 4, 1.35));  // typed below the others
    EXPECT_EQ(Inquire_Tabel_Length(tab), 5);

    double out[8] = {};
    EXPECT_EQ(Get_Doub_Column_of_Tabel(tab, 0, out, 8), 3);  // the length read
    EXPECT_DOUBLE_EQ(out[2], 0.3);
    // The result is the smaller of the column's length and the room in the buffer: 3 with room for
    // 8, but 2 with room for 2.
    EXPECT_EQ(Get_Doub_Column_of_Tabel(tab, 0, out, 2), 2);
    EXPECT_EQ(Get_Doub_Column_of_Tabel(tab, 1, out, 8), 5);
    EXPECT_DOUBLE_EQ(out[4], 1.35);
    // Only columns 0 and 1 exist, so index 2 is refused.
    EXPECT_EQ(Get_Doub_Column_of_Tabel(tab, 2, out, 8), -1);

    Destroy_Tabel_Contents(tab);
    EXPECT_EQ(Inquire_Tabel_Length(tab), 0);
    // Clearing removes the values but keeps the columns: reading gives 0 here, not the -1 of a
    // missing column.
    EXPECT_EQ(Get_Doub_Column_of_Tabel(tab, 1, out, 8), 0);
    plat_click_push(200, 200);
    EXPECT_EQ(Edit_Prop_Sheet(), 40);
}

namespace {

// Reached through the tree's user pointer. The handler overwrites bits and object at each call,
// while calls adds up over the whole test.
struct Seen {
    int calls = 0;
    int bits = 0;
    void *object = nullptr;
};

// Records the event first, then passes it on unchanged to the default handler and returns that
// handler's result, so the tree behaves as it would without the recording.
int handler(TreeView *tree, TreeViewItem *item, int bits, void *user)
{
    Seen *s = static_cast<Seen *>(user);
    ++s->calls;
    s->bits = bits;
    s->object = TreeViewItem_Object(item);
    return Default_TreeView_Check_Event_Fct(tree, item, bits, user);
}

} // namespace

TEST_F(EditorItems, TreeViewItemsSelectionAndRemoval)
{
    Seen seen;
    TreeView *tree = newTreeView(111, 171, 324, 489, 48, handler, &seen);
    // Only the addresses matter: they are distinct object pointers by which the handler's item can
    // be recognised.
    int objects[4] = {};
    const TreeViewItemData rd = {"Gesamte Belastung", 2, &objects[0], 7};
    // A null parent makes this the top item. The finished tree is root with children a and b, and
    // g below a.
    TreeViewItem *root = addTreeViewItem(tree, nullptr, &rd);
    const TreeViewItemData ad = {"Einwirkung 1", 0, &objects[1], 0};
    TreeViewItem *a = addTreeViewItem(tree, root, &ad);
    const TreeViewItemData bd = {"Einwirkung 2", 2, &objects[2], 0};
    TreeViewItem *b = addTreeViewItem(tree, root, &bd);
    const TreeViewItemData gd = {"Lastfall 1", 0, &objects[3], 1};
    TreeViewItem *g = addTreeViewItem(tree, a, &gd);
    ASSERT_TRUE(root && a && b && g);
    EXPECT_EQ(plat_tree_item_count(tree), 4);
    EXPECT_EQ(plat_journal_find("TREE", "add"), 4);

    // A scripted selection arrives as the tree's code and goes to the handler.
    plat_tree_event_push(tree, g, 1);
    // The edit call must come first: it takes the scripted event and returns the tree's code, and
    // updateTreeView then delivers that event to the handler.
    const int code = Edit_Prop_Sheet();
    EXPECT_EQ(code, 48);
    EXPECT_EQ(updateTreeView(tree, code), 0);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.bits, 1);
    EXPECT_EQ(seen.object, &objects[3]);
    EXPECT_EQ(TreeView_Selected(tree), g);
    EXPECT_EQ(updateTreeView(tree, 48), 0);  // nothing pending
    EXPECT_EQ(seen.calls, 1);

    // Toggle, and the line order of the shown lines.
    EXPECT_EQ(TreeView_Line(tree, root, 1), a);
    EXPECT_EQ(TreeView_Line(tree, a, 1), b);  // a is closed
    // Opens a, whose state goes from 0 to 2, so g now follows a where b did before. This is the
    // handler's second call, which the later count of 2 relies on.
    plat_tree_event_push(tree, a, 2);
    EXPECT_EQ(updateTreeView(tree, Edit_Prop_Sheet()), 0);
    EXPECT_EQ(TreeViewItem_State(a), 2);
    EXPECT_EQ(TreeView_Line(tree, a, 1), g);

    // Removing the child that holds the grandchild leaves 2 of the 4 items.
    EXPECT_EQ(removeTreeViewElement(tree, a), 2);
    EXPECT_EQ(plat_tree_item_count(tree), 2);
    EXPECT_EQ(TreeView_Selected(tree), nullptr);
    EXPECT_EQ(plat_journal_find("TREE", "remove \"Einwirkung 1\" 2"), 1);

    // Null and removed items: no effect.
    EXPECT_EQ(removeTreeViewElement(tree, g), 0);
    EXPECT_EQ(removeTreeViewElement(tree, nullptr), 0);
    EXPECT_EQ(addTreeViewItem(tree, a, &gd), nullptr);
    showTreeViewElement(tree, g, 1);
    EXPECT_EQ(TreeView_Selected(tree), nullptr);
    // An event for a removed item must not reach the handler, so the count stays at the two calls
    // made for selecting g and toggling a.
    plat_tree_event_push(tree, g, 1);
    EXPECT_EQ(updateTreeView(tree, Edit_Prop_Sheet()), 0);
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(TreeViewItem_Object(g), nullptr);
    EXPECT_EQ(plat_tree_item_count(tree), 2);

    showTreeViewElement(tree, b, 1);
    EXPECT_EQ(TreeView_Selected(tree), b);
    // The tree holds a pointer to seen, so it is deleted while that local still exists.
    deleteTreeView(tree);
}
