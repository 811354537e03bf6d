// Tree views of the layout library as an in-memory model: items with their
// text, state word, object and node kind, kept in the tree until it is
// deleted (so a removed item is recognised, never a dangling pointer), a
// selection, and the scripted tree events that a sheet code hands to the
// program's event handler. Every add, remove and select is journalled.
#include "platform/dadovarevaz.h"
#include "platform/plat_internal.h"
#include "platform/plat_test.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Keeps a tree of items in memory and answers queries on it. Creating the tree hands the caller a
// pointer to free with deleteTreeView. Removing an item only flags it, so the query functions can
// test its pointer until then. Scripted events wait in a queue in the tree; updateTreeView takes
// one per call and passes it to the tree's handler, or to the default one, which selects and
// toggles.
struct TreeViewItem {
    TreeView *tree = nullptr;
    TreeViewItem *parent = nullptr;
    std::vector<TreeViewItem *> children;
    std::string text;
    // Bit 2 set means the item is open and its children are shown; the other bits are stored as
    // given.
    int state = 0;
    void *object = nullptr;
    int kind = 0;
    bool removed = false;
};

struct TreeView {
    int first_code = 0;
    TreeViewEventFct handler = nullptr;
    void *user = nullptr;
    std::vector<std::unique_ptr<TreeViewItem>> store;  // every item ever added
    std::vector<TreeViewItem *> top;
    // Null or a live item: setters check for life first, and removal clears it.
    TreeViewItem *selected = nullptr;
    std::deque<std::pair<TreeViewItem *, int>> pending;
};

namespace {

bool live(const TreeView *tree, const TreeViewItem *item)
{
    return tree && item && item->tree == tree && !item->removed;
}

bool live(const TreeViewItem *item) { return item && !item->removed; }

std::string quoted(const TreeViewItem *item) { return "\"" + item->text + "\""; }

int remove_below(TreeViewItem *item)
{
    // Counts the item itself plus its live descendants. With three children, one of them removed
    // before, the result is 1 + 1 + 1 = 3.
    int n = 1;
    item->removed = true;
    for (TreeViewItem *c : item->children)
        if (!c->removed)
            n += remove_below(c);
    if (item->tree->selected == item)
        item->tree->selected = nullptr;
    return n;
}

// The shown lines in order: an item, then its children while it is open.
void lines(const std::vector<TreeViewItem *> &items, std::vector<TreeViewItem *> &out)
{
    // A removed or closed item hides its whole subtree, whatever the state of the items below it.
    for (TreeViewItem *i : items) {
        if (i->removed)
            continue;
        out.push_back(i);
        if (i->state & 2)
            lines(i->children, out);
    }
}

} // namespace

TreeView *newTreeView(int, int, int, int, int first_code, TreeViewEventFct handler, void *user)
{
    auto *t = new TreeView;
    t->first_code = first_code;
    t->handler = handler;
    t->user = user;
    plat_journal_add("TREE", "new " + std::to_string(first_code));
    return t;
}

void deleteTreeView(TreeView *tree)
{
    if (!tree)
        return;
    plat_journal_add("TREE", "delete");
    delete tree;
}

TreeViewItem *addTreeViewItem(TreeView *tree, TreeViewItem *parent, const TreeViewItemData *data)
{
    // A removed parent, or one from another tree, is refused, so no live item ever hangs below a
    // removed one.
    if (!tree || !data || (parent && !live(tree, parent)))
        return nullptr;
    auto item = std::make_unique<TreeViewItem>();
    item->tree = tree;
    item->parent = parent;
    item->text = data->text ? data->text : "";
    item->state = data->state;
    item->object = data->object;
    item->kind = data->kind;
    // Taken before the move below empties the unique_ptr; the item itself stays at its address.
    TreeViewItem *p = item.get();
    (parent ? parent->children : tree->top).push_back(p);
    tree->store.push_back(std::move(item));
    plat_journal_add("TREE", "add " + std::to_string(p->kind) + " " + quoted(p));
    return p;
}

int removeTreeViewElement(TreeView *tree, TreeViewItem *item)
{
    if (!live(tree, item))
        return 0;
    const int n = remove_below(item);
    plat_journal_add("TREE", "remove " + quoted(item) + " " + std::to_string(n));
    return n;
}

void showTreeViewElement(TreeView *tree, TreeViewItem *item, int select)
{
    if (!live(tree, item))
        return;
    // Opens the ancestors only; the item's own open bit stays as it was.
    for (TreeViewItem *p = item->parent; p; p = p->parent)
        p->state |= 2;
    plat_journal_add("TREE", "show " + quoted(item));
    if (select) {
        tree->selected = item;
        plat_journal_add("TREE", "select " + quoted(item));
    }
}

int updateTreeView(TreeView *tree, int code)
{
    // A code below first_code leaves the queue untouched.
    if (!tree || code < tree->first_code || tree->pending.empty())
        return 0;
    // A copy, not a reference, since pop_front destroys the queue's entry.
    const auto [item, bits] = tree->pending.front();
    tree->pending.pop_front();
    // An item removed while its event waited uses up the event without reaching a handler.
    if (!live(tree, item))
        return 0;
    return tree->handler ? tree->handler(tree, item, bits, tree->user)
                         : Default_TreeView_Check_Event_Fct(tree, item, bits, tree->user);
}

void redrawTreeView(TreeView *tree)
{
    if (tree)
        plat_journal_add("TREE", "redraw");
}

void redrawTreeViewEx(TreeView *tree, int dx, int dy)
{
    if (tree)
        plat_journal_add("TREE", "redraw " + std::to_string(dx) + " " + std::to_string(dy));
}

int Default_TreeView_Check_Event_Fct(TreeView *tree, TreeViewItem *item, int bits, void *)
{
    if (!live(tree, item))
        return 0;
    // The bits are tested separately, so 3 selects and then toggles.
    if (bits & 1) {
        tree->selected = item;
        plat_journal_add("TREE", "select " + quoted(item));
    }
    if (bits & 2) {
        // Flips only the open bit: state 3 becomes 1, and 1 becomes 3.
        item->state ^= 2;
        plat_journal_add("TREE", "toggle " + quoted(item) + " " + std::to_string(item->state));
    }
    return 0;
}

TreeViewItem *TreeView_Selected(const TreeView *tree) { return tree ? tree->selected : nullptr; }

void TreeView_ClearSelection(TreeView *tree)
{
    if (tree)
        tree->selected = nullptr;
}

// The pointer belongs to the item and stays valid until the tree is deleted, even if the item is
// removed meanwhile.
const char *TreeViewItem_Text(const TreeViewItem *item) { return live(item) ? item->text.c_str() : nullptr; }
int TreeViewItem_State(const TreeViewItem *item) { return live(item) ? item->state : 0; }
void *TreeViewItem_Object(const TreeViewItem *item) { return live(item) ? item->object : nullptr; }
int TreeViewItem_Kind(const TreeViewItem *item) { return live(item) ? item->kind : 0; }
TreeViewItem *TreeViewItem_Parent(const TreeViewItem *item) { return live(item) ? item->parent : nullptr; }

// Finds the neighbour among the shown lines: the one before for a negative dir, otherwise the one
// after. With A open over A1 and A2, then B, the line after A2 is B; once A is closed, A1 has no
// neighbour and the line after A is B.
TreeViewItem *TreeView_Line(const TreeView *tree, const TreeViewItem *item, int dir)
{
    if (!live(tree, item))
        return nullptr;
    std::vector<TreeViewItem *> all;
    lines(tree->top, all);
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == item) {
            if (dir < 0)
                return i > 0 ? all[i - 1] : nullptr;
            return i + 1 < all.size() ? all[i + 1] : nullptr;
        }
    return nullptr;
}

void plat_tree_event_push(TreeView *tree, TreeViewItem *item, int bits)
{
    if (!tree)
        return;
    // The item is not checked here; updateTreeView does that when the event is taken.
    tree->pending.emplace_back(item, bits);
    plat_code_push(tree->first_code);
}

// Items below closed parents count too; a null tree gives 0.
int plat_tree_item_count(const TreeView *tree)
{
    int n = 0;
    if (tree)
        for (const auto &i : tree->store)
            n += i->removed ? 0 : 1;
    return n;
}
