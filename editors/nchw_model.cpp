// The checks model (see the header).
#include "editors/nchw_model.h"

#include "base/textutil.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The one model that the functions here work on. The pointer is never reassigned: a reset replaces
// the contents, so a reference from Nchw_Model() stays valid, while pointers to records inside the
// model do not.
ChecksModel* g_model = new ChecksModel();
// Number of coming allocate() calls that are to fail; 0 means normal operation.
int g_fail_allocations = 0;

template <class T>
T* allocate()
{
    // A forced failure uses up one count and returns null just like a real shortage of memory, so
    // callers take the same error path. After Nchw_FailAllocations(2) the next two records fail
    // and the third succeeds.
    if (g_fail_allocations > 0) {
        --g_fail_allocations;
        return nullptr;
    }
    return new (std::nothrow) T();
}

void alloc_box(const char* line) { Editors_AllocFailureBox(nullptr, line); }

template <class T>
void append(EinwList<T>& list, T* r)
{
    Einw_Append(list, r);
}

// Links the record in by hand. In an empty list there is no old head whose prev could be set, so
// the record becomes the tail as well.
template <class T>
void prepend(EinwList<T>& list, T* r)
{
    r->prev = nullptr;
    r->next = list.head;
    (list.head ? list.head->prev : list.tail) = r;
    list.head = r;
    ++list.count;
}

// Orders the list by ascending number, relinking the records (one stable
// sort instead of repeated exchanges).
template <class T>
void sort_by_number(EinwList<T>& list)
{
    // The pointers are collected first because appending relinks the records and would disturb a
    // walk along next. Records with equal numbers keep their relative order.
    std::vector<T*> v;
    v.reserve(static_cast<size_t>(list.count));
    for (T* r = list.head; r; r = r->next)
        v.push_back(r);
    std::stable_sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->number < b->number; });
    list.head = list.tail = nullptr;
    list.count = 0;
    for (T* r : v)
        append(list, r);
}

// Cuts text that is too long to size - 1 characters and always terminates it; a null source gives
// an empty text.
void copy_text(char* dst, size_t size, const char* src)
{
    std::snprintf(dst, size, "%s", src ? src : "");
}

}  // namespace

ChecksModel& Nchw_Model() { return *g_model; }

void Nchw_ResetModel()
{
    // The order matters: the tree items are cleared while the checks that hold them still exist,
    // and the tree is deleted while its pointer is known. The records must be freed before the
    // assignment below, which would otherwise drop the list heads and leak them.
    Nchw_ClearTree(0);
    if (g_model->tree)
        deleteTreeView(g_model->tree);
    g_model->tree = nullptr;
    Nchw_FreeAllAndDefs();
    *g_model = ChecksModel();
    g_fail_allocations = 0;
}

void Nchw_FailAllocations(int n) { g_fail_allocations = n > 0 ? n : 0; }

void Nchw_ReportExtrAllocFailure() { alloc_box("Extremierung kann nicht erzeugt werden!"); }
void Nchw_ReportCollAllocFailure() { alloc_box("Lastkollektiv kann nicht erzeugt werden!"); }

// Appends a new check to the model, which owns it from then on; Nchw_FreeCheck releases it. On
// failure the user sees a message, the list is unchanged and null is returned. No number is given
// here.
CheckEntry* Nchw_NewCheck()
{
    CheckEntry* c = allocate<CheckEntry>();
    if (!c) {
        alloc_box("Nachweis kann nicht erzeugt werden!");
        return nullptr;
    }
    Einw_SetName(c->name, NCHW_CHECK_NAME, "");
    append(g_model->checks, c);
    return c;
}

namespace {
// Shared by the append and prepend functions. A null check returns null without a message; only a
// failed allocation shows one. The owner set here is what Free_Extr later needs to unlink the
// entry.
ExtremizationEntry* new_extremization(CheckEntry* check, bool at_head)
{
    if (!check)
        return nullptr;
    ExtremizationEntry* e = allocate<ExtremizationEntry>();
    if (!e) {
        Nchw_ReportExtrAllocFailure();
        return nullptr;
    }
    Einw_SetName(e->name, NCHW_EXTR_NAME, "");
    e->owner = check;
    if (at_head)
        prepend(check->extremizations, e);
    else
        append(check->extremizations, e);
    return e;
}
}  // namespace

ExtremizationEntry* Nchw_AppendExtremization(CheckEntry* check) { return new_extremization(check, false); }
ExtremizationEntry* Nchw_PrependExtremization(CheckEntry* check) { return new_extremization(check, true); }

CollectiveEntry* Nchw_AppendCollective(CheckEntry* check)
{
    if (!check)
        return nullptr;
    CollectiveEntry* c = allocate<CollectiveEntry>();
    if (!c) {
        Nchw_ReportCollAllocFailure();
        return nullptr;
    }
    Einw_SetName(c->name, NCHW_COLL_NAME, "");
    c->owner = check;
    append(check->collectives, c);
    return c;
}

GenRuleEntry* Nchw_AppendGenRule(CheckEntry* check)
{
    if (!check)
        return nullptr;
    GenRuleEntry* r = allocate<GenRuleEntry>();
    if (!r) {
        alloc_box("Lastkollektiv-Generierungsvorschrift kann nicht erzeugt werden!");
        return nullptr;
    }
    Einw_SetName(r->name, NCHW_COLL_NAME, "");
    r->owner = check;
    append(check->rules, r);
    return r;
}

// ---- Release ---------------------------------------------------------------------

void Free_Extr(ExtremizationEntry* e)
{
    if (!e)
        return;
    // Unlinking comes before the delete, so that neither the list nor its neighbours keep a
    // pointer to freed memory. An entry without an owner is reported on the console and still
    // deleted.
    if (e->owner)
        Einw_Unlink(e->owner->extremizations, e);
    else
        std::printf("Free_Extr: keine Nachweiszuordnung\n");
    // The model's current pointer must not outlive the entry. The release functions for
    // collectives, rules and checks do the same with theirs.
    if (g_model->current_extremization == e)
        g_model->current_extremization = nullptr;
    delete e;
}

void Nchw_FreeCollective(CollectiveEntry* c)
{
    if (!c)
        return;
    if (c->owner)
        Einw_Unlink(c->owner->collectives, c);
    if (g_model->current_collective == c)
        g_model->current_collective = nullptr;
    delete c;
}

void Nchw_FreeGenRule(GenRuleEntry* r)
{
    if (!r)
        return;
    if (r->owner)
        Einw_Unlink(r->owner->rules, r);
    if (g_model->current_rule == r)
        g_model->current_rule = nullptr;
    delete r;
}

// Releases a check together with everything it owns: the three lists first, then the comment, and
// the check itself last, because its children reach their lists through the owner pointer.
void Nchw_FreeCheck(CheckEntry* check)
{
    if (!check)
        return;
    // There is no step to a next entry: the loop advances only because freeing the head unlinks it
    // through its owner. Every entry in these lists must therefore have this check as owner.
    while (check->extremizations.head)
        Free_Extr(check->extremizations.head);
    while (check->collectives.head)
        Nchw_FreeCollective(check->collectives.head);
    while (check->rules.head)
        Nchw_FreeGenRule(check->rules.head);
    // The comment is released with free, so it must come from malloc or a relative, not from new.
    // Null is allowed.
    std::free(check->comment);
    Einw_Unlink(g_model->checks, check);
    if (g_model->current_check == check)
        g_model->current_check = nullptr;
    delete check;
}

void Nchw_FreeAll()
{
    while (g_model->checks.head)
        Nchw_FreeCheck(g_model->checks.head);
    g_model->current_check = nullptr;
    g_model->current_extremization = nullptr;
    g_model->current_collective = nullptr;
    g_model->current_rule = nullptr;
}

namespace {
// Frees a node, its following siblings and all their descendants. Siblings are handled by the loop
// and children by recursion, so the call depth follows the depth of the tree, not its width.
void free_nodes(CheckTypeNode* n)
{
    while (n) {
        // The link must be read before the node is deleted.
        CheckTypeNode* next = n->next_sibling;
        free_nodes(n->first_child);
        delete n;
        n = next;
    }
}
}  // namespace

// Frees the check types and their tree and marks the definitions as not read. Checks still in the
// model would keep dangling check_type pointers.
void Nchw_FreeDefs()
{
    while (CheckTypeDef* t = g_model->types.head) {
        Einw_Unlink(g_model->types, t);
        delete t;
    }
    free_nodes(g_model->type_tree);
    g_model->type_tree = nullptr;
    g_model->structure_flag = 0;
    g_model->types_read = 0;
}

void Nchw_FreeAllAndDefs()
{
    // Checks go first because they point to the check types that the second call deletes.
    Nchw_FreeAll();
    Nchw_FreeDefs();
}

void Nchw_FreeIfSet(void* block)
{
    if (block)
        std::free(block);
}

// ---- Counts and lookups ------------------------------------------------------------

int Nchw_CountChecks() { return g_model->checks.count; }

int Nchw_CountActiveChecks()
{
    int n = 0;
    // Only bit 0 of active is tested, so a value of 2 does not count here.
    for (const CheckEntry* c = g_model->checks.head; c; c = c->next)
        n += (c->active & 1) != 0;
    return n;
}

int Nchw_ModelCountActiveOfType(int type_id)
{
    int n = 0;
    for (const CheckEntry* c = g_model->checks.head; c; c = c->next)
        n += c->check_type && c->check_type->id == type_id && c->active != 0;
    return n;
}

// Mode 3 counts on both sides, so the two sums can exceed the number of checks: modes 1, 2 and 3
// give linear 2 and nonlinear 2. Checks without a type count in neither. Either pointer may be
// null.
void Nchw_CountByAnalysisMode(int* linear, int* nonlinear)
{
    int l = 0, nl = 0;
    for (const CheckEntry* c = g_model->checks.head; c; c = c->next) {
        const int mode = c->check_type ? c->check_type->analysis_mode : 0;
        l += mode == 1 || mode == 3;
        nl += mode == 2 || mode == 3;
    }
    if (linear)
        *linear = l;
    if (nonlinear)
        *nonlinear = nl;
}

// Zero-based position in the list, compared by address; -1 when the check is not in the model.
int Nchw_FindCheckIndex(const CheckEntry* check)
{
    int i = 0;
    for (const CheckEntry* c = g_model->checks.head; c; c = c->next, ++i)
        if (c == check)
            return i;
    return -1;
}

// An unknown check gives 0, the same as the first check. Callers that must tell them apart use
// Nchw_FindCheckIndex.
int Nchw_CheckIndex(const CheckEntry* check) { return std::max(0, Nchw_FindCheckIndex(check)); }

// Gives 0 for a null check or one without rules.
int Nchw_MaxRuleNumber(const CheckEntry* check)
{
    int n = 0;
    if (check)
        for (const GenRuleEntry* r = check->rules.head; r; r = r->next)
            n = std::max(n, r->number);
    return n;
}

CheckTypeDef* Nchw_FindCheckType(int id)
{
    for (CheckTypeDef* t = g_model->types.head; t; t = t->next)
        if (t->id == id)
            return t;
    return nullptr;
}

void Nchw_AppendCheckType(CheckTypeDef* type)
{
    if (type)
        append(g_model->types, type);
}

// ---- Host settings ------------------------------------------------------------------

void Nchw_SetHelpTopic(const char* text)
{
    // Null leaves the present topic as it is, whereas the two file name setters below go back to a
    // default name.
    if (text)
        copy_text(g_model->help_topic, sizeof g_model->help_topic, text);
}

void Nchw_SetDefFileName(const char* name)
{
    copy_text(g_model->def_file, sizeof g_model->def_file, name ? name : "nachweis.def");
}

void Nchw_SetValFileName(const char* name)
{
    copy_text(g_model->val_file, sizeof g_model->val_file, name ? name : "nachweis.val");
}

// A negative limit switches off the test in Nchw_CheckCollectiveLimit; the program name appears in
// its warning.
void Nchw_SetCollectiveLimit(int limit, const char* program)
{
    g_model->collective_limit = limit;
    copy_text(g_model->program_name, sizeof g_model->program_name, program);
}

void Nchw_EnableCheckComments(int flag) { g_model->comments_enabled = flag; }
void Nchw_SetExtremizationsSupported(int flag) { g_model->extremizations_supported = flag; }
void Nchw_SetAutoRuleForNewChecks(int flag) { g_model->auto_rule_for_new_checks = flag; }
void Nchw_SetTypeFilter(NchwTypeFilter filter) { g_model->type_filter = filter; }

void Nchw_AddExtraButton(const char* bitmap, const char* text, NchwButtonFct callback)
{
    // From the fifth button on, calls are ignored without notice.
    if (g_model->extra_button_count >= 4)
        return;
    NchwExtraButton& b = g_model->extra_buttons[g_model->extra_button_count++];
    copy_text(b.bitmap, sizeof b.bitmap, bitmap);
    copy_text(b.text, sizeof b.text, text);
    b.callback = callback;
}

// ---- Order ------------------------------------------------------------------------

void Nchw_SortChecks() { sort_by_number(g_model->checks); }

void Nchw_SortExtremizations(CheckEntry* check)
{
    if (check)
        sort_by_number(check->extremizations);
}

void Nchw_SortCollectives(CheckEntry* check)
{
    if (check)
        sort_by_number(check->collectives);
}

void Nchw_SortRules(CheckEntry* check)
{
    if (check)
        sort_by_number(check->rules);
}

// Works in two passes so that chained or swapped numbers do not collide. Phase 0, called once per
// changed pair, stores the new number negated, so later pairs no longer match it; a final call
// with phase set removes the signs. Swapping 1 and 2 in the list 1, 2 gives -2, 2, then -2, -1,
// and finally 2, 1. Direct replacement would end in 1, 1.
void Nchw_RenumberObjects(int old_number, int new_number, int phase, int kind)
{
    for (CheckEntry* c = g_model->checks.head; c; c = c->next) {
        const int kinds = c->check_type ? std::min(c->check_type->object_kind_count, NCHW_MAX_OBJECT_KINDS) : 0;
        for (int k = 0; k < kinds; ++k) {
            // Only lists in mode 2 are touched. A negative kind means all catalogues; the same
            // kind must be passed in both phases, or negated numbers remain.
            if (c->object_mode[k] != 2 || (kind >= 0 && c->check_type->object_kinds[k].catalogue != kind))
                continue;
            for (int& n : c->object_list[k]) {
                if (phase)
                    n = std::abs(n);
                else if (n == old_number)
                    n = -new_number;
            }
        }
    }
}

// ---- Limit of load collectives ---------------------------------------------------------

void Nchw_CheckCollectiveLimit()
{
    const ChecksModel& m = *g_model;
    if (m.collective_limit < 0)
        return;
    long demand = 0;
    for (const CheckEntry* c = m.checks.head; c; c = c->next) {
        // Each check counts one in addition to its own collectives and the generated ones of its
        // rules, whatever the sign of generated_count. A check with 3 collectives and one rule
        // with -4 needs 1 + 3 + 4 = 8. Inactive checks count too.
        demand += 1 + c->collective_count();
        for (const GenRuleEntry* r = c->rules.head; r; r = r->next)
            demand += std::abs(r->generated_count);
    }
    if (demand <= m.collective_limit)
        return;
    char l1[160], l2[160];
    std::snprintf(l1, sizeof l1, "Das Programm %s beschränkt die mögliche Anzahl der Lastkollektive", m.program_name);
    std::snprintf(l2, sizeof l2, "auf insgesamt %d. Es sind aktuell %ld Lastkollektive definiert.", m.collective_limit,
                  demand);
    Init_Message();
    Set_Message_Title("Warnung");
    Set_Message_Symbol(2, 0, 0, 0);
    Fill_Message(l1);
    Fill_Message(l2);
    Fill_Message("Bitte reduzieren Sie die Anzahl der Lastkollektive, um einen");
    Fill_Message("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten.");
    Draw_Message();
}

// ---- Tree of checks ------------------------------------------------------------------------

namespace {
TreeViewItem* add_item(TreeViewItem* parent, const char* text, int state, void* object, int kind)
{
    TreeViewItemData d{text, state, object, kind};
    return addTreeViewItem(g_model->tree, parent, &d);
}

// Adds the items of one list under the check; in the kept check the item
// whose number is the kept one of its kind is answered (and its number
// remembered again).
template <class T>
TreeViewItem* add_children(CheckEntry* check, EinwList<T>& list, int kind, int kept, bool in_kept_check)
{
    TreeViewItem* found = nullptr;
    char label[64];
    for (T* r = list.head; r; r = r->next) {
        std::snprintf(label, sizeof label, "%d: %s", r->number, Trim_Blanks(r->name));
        r->tree_item = add_item(check->tree_item, label, 0x8010, r, kind);
        // With duplicate numbers the first match wins. The kind also serves as index into
        // selected, so the node kinds must agree with the slots used for kept in Nchw_BuildTree.
        if (in_kept_check && !found && r->number == kept) {
            g_model->selected[kind] = kept;
            found = r->tree_item;
        }
    }
    return found;
}
}  // namespace

// Fills the tree from the model and restores the selection by number, since item pointers do not
// survive. Without rebuild an existing tree is only added to, so Nchw_ClearTree must have emptied
// it before, or the checks appear twice. Does nothing while the tree is not open.
void Nchw_BuildTree(int rebuild)
{
    ChecksModel& m = *g_model;
    if (!m.tree_open)
        return;
    int kept[4];
    // The old selection is saved and then reset to -1; a slot gets its number back only if the
    // matching record is found again. A selection that was deleted or filtered out thus disappears
    // by itself.
    std::copy(std::begin(m.selected), std::end(m.selected), kept);
    std::fill(std::begin(m.selected), std::end(m.selected), -1);
    if (rebuild && m.tree) {
        deleteTreeView(m.tree);
        m.tree = nullptr;
        m.tree_root = nullptr;
        // All item pointers referred to the deleted tree. They are cleared for every check,
        // including those the filter skips below, which get no new item.
        for (CheckEntry* c = m.checks.head; c; c = c->next) {
            c->tree_item = nullptr;
            for (ExtremizationEntry* e = c->extremizations.head; e; e = e->next)
                e->tree_item = nullptr;
            for (CollectiveEntry* k = c->collectives.head; k; k = k->next)
                k->tree_item = nullptr;
            for (GenRuleEntry* r = c->rules.head; r; r = r->next)
                r->tree_item = nullptr;
        }
    }
    if (!m.tree) {
        m.tree = newTreeView(m.tree_rect[0], m.tree_rect[1], m.tree_rect[2], m.tree_rect[3], m.tree_first_code,
                             m.tree_handler, nullptr);
        m.tree_root = m.tree ? add_item(nullptr, "Nachweise", 0x8002, nullptr, NCHW_NODE_ROOT) : nullptr;
        // A tree without its root is of no use, so both are dropped and a later call can try again
        // from the start.
        if (!m.tree || !m.tree_root) {
            std::printf("Can't create NCHWTREEROOT\n");
            if (m.tree)
                deleteTreeView(m.tree);
            m.tree = nullptr;
            m.tree_root = nullptr;
            return;
        }
    }
    TreeViewItem* noted = nullptr;
    char label[64];
    for (CheckEntry* c = m.checks.head; c; c = c->next) {
        // A check without a type is offered to the filter as type 0. A rejected check gets no
        // item, and neither do its children.
        if (m.type_filter && !m.type_filter(c->check_type ? c->check_type->id : 0))
            continue;
        std::snprintf(label, sizeof label, "%d: %s", c->number, Trim_Blanks(c->name));
        c->tree_item = add_item(m.tree_root, label, c->tree_state | 0x8000, c, NCHW_NODE_CHECK);
        const bool kept_check = c->number == kept[0];
        if (kept_check) {
            m.selected[0] = kept[0];
            noted = c->tree_item;
        }
        // Children are matched only inside the kept check, because their numbers may repeat in
        // other checks. A later hit replaces an earlier one: with check 3 and collective 2 kept,
        // the collective's item is shown, not the check's.
        if (TreeViewItem* f = add_children(c, c->extremizations, NCHW_NODE_EXTR, kept[1], kept_check))
            noted = f;
        if (TreeViewItem* f = add_children(c, c->collectives, NCHW_NODE_COLL, kept[2], kept_check))
            noted = f;
        if (TreeViewItem* f = add_children(c, c->rules, NCHW_NODE_RULE, kept[3], kept_check))
            noted = f;
    }
    if (noted)
        showTreeViewElement(m.tree, noted, 1);
}

// Takes the check items out but keeps the tree and its root, so that Nchw_BuildTree(0) can fill it
// again. It walks the model's records to find the items and must therefore run before those
// records are freed.
void Nchw_ClearTree(int redraw)
{
    ChecksModel& m = *g_model;
    if (!m.tree_open || !m.tree)
        return;
    TreeView_ClearSelection(m.tree);
    for (CheckEntry* c = m.checks.head; c; c = c->next) {
        // Checks skipped by the type filter have no item, and their children have none either.
        if (!c->tree_item)
            continue;
        for (ExtremizationEntry* e = c->extremizations.head; e; e = e->next) {
            removeTreeViewElement(m.tree, e->tree_item);
            e->tree_item = nullptr;
        }
        for (CollectiveEntry* k = c->collectives.head; k; k = k->next) {
            removeTreeViewElement(m.tree, k->tree_item);
            k->tree_item = nullptr;
        }
        for (GenRuleEntry* r = c->rules.head; r; r = r->next)
            r->tree_item = nullptr;
        removeTreeViewElement(m.tree, c->tree_item);
        c->tree_item = nullptr;
    }
    if (redraw)
        redrawTreeView(m.tree);
}

// ---- Icons ---------------------------------------------------------------------------

const NchwIcon& Nchw_GetCollectiveIcon()
{
    // A sheet of lines (the collective's load cases with their factors) with
    // a red sum bar below.
    static const char* const rows[16] = {
        "................", ".00000000000....", ".05555555550....", ".05222222250....",
        ".05555555550....", ".05111111150....", ".05555555550....", ".05222222250....",
        ".05555555550....", ".05111111150....", ".05555555550....", ".00000000000....",
        "................", ".33333333333....", ".33333333333....", "................",
    };
    // A negative red value marks an entry without a colour; it is passed on as -1 instead of being
    // looked up.
    static const int rgb[6][3] = {{0, 0, 0}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {-1, -1, -1},
                                  {255, 255, 255}};
    static NchwIcon icon;
    // The palette is worked out once, on the first call. The rows pointer doubles as the ready
    // mark and is therefore set last.
    if (!icon.rows) {
        for (int k = 0; k < 6; ++k)
            icon.palette[k] = rgb[k][0] < 0 ? -1 : Nearest_RGB_Color(rgb[k][0], rgb[k][1], rgb[k][2]);
        icon.colours = 6;
        icon.rows = rows;
    }
    return icon;
}
