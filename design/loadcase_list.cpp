// Action model lists: positions, lookups by number, running index and name,
// sorting, whole-model counts and maxima, iteration with the remove-and-free
// protocol, deletion, the deep copy with its option flags and the tidying
// pass.  Removing an element from a list never frees it; only the iteration
// protocol and the Delete_/Clean_ operations free what they remove.
#include <algorithm>
#include <cstring>

#include "base/memhelp.h"
#include "design/loadcase.h"

// Works in layers. The generic functions take a bare PtrArr of untyped pointers; the typed ones
// fetch that list from its owner through actions_of, cases_of, groups_of or attachments_of and
// cast the result. Whole-model lookups, walks, deletions and copies loop over the actions of an
// Einwirkungsgruppe and then over a list of each action. Lists may hold null gaps, which take up a
// position but are passed over. Walk callbacks steer by their result: 0 stops, -1 removes and
// frees the element, other values go on. The copy also switches the active type table and restores
// it before returning.
#define LCL_UNIT "design/loadcase_list.cpp"

namespace {

// The cast holds only for elements that start with their ObjectHeader, as actions, load cases and
// groups do. An attachment list must not reach the number, index, name or sort functions, since
// they read this header.
const ObjectHeader* hdr(const void* p) { return static_cast<const ObjectHeader*>(p); }

// These four accessors turn a null owner into a null list, which the generic functions answer with
// 0, -1 or null. That is why the typed functions below need no null check of their own.
PtrArr* actions_of(const Einwirkungsgruppe* g) { return g ? g->actions : nullptr; }
PtrArr* cases_of(const Einwirkung* a) { return a ? a->load_cases : nullptr; }
PtrArr* groups_of(const Einwirkung* a) { return a ? a->groups : nullptr; }
PtrArr* attachments_of(const Lastfall* l) { return l ? l->attachments : nullptr; }

// The key is read through the header, so one routine serves every list whose elements begin with
// one. Elements with equal keys keep their order, which matters because the lookups return the
// first match.
template <typename Key>
void stable_sort_list(PtrArr* list, Key key)
{
    if (!list || list->count <= 1) return;
    // The order must be strict: two nulls, or a null against an element, compare as not less, so
    // the comparison stays consistent and std::stable_sort is well defined even with gaps.
    std::stable_sort(list->items, list->items + list->count, [&](void* a, void* b) {
        if (!a || !b) return a && !b;  // null elements go to the end
        return key(hdr(a)) < key(hdr(b));
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// Generic list operations
// ---------------------------------------------------------------------------

int Append_Liste(PtrArr* list, void* element)
{
    if (!list || !element) return 0;
    int n = list->count;
    if (!PtrArr_Insert(list, n, element)) return 0;
    // Success is checked on the list itself: it must have grown by exactly one and hold the
    // element in its last place. A null element is refused, so gaps cannot arise through this
    // function.
    return list->count == n + 1 && PtrArr_Get(list, n) == element ? 1 : 0;
}

void* Remove_Liste(PtrArr* list, int i) { return list ? PtrArr_Remove(list, i) : nullptr; }

// Null gaps are included, so this is the bound for positions and can be larger than the number of
// objects in the list.
int Get_Liste_Anzahl(const PtrArr* list) { return list ? list->count : 0; }

// Compares addresses and never looks inside the elements, so it also works for attachments. A null
// element gives -1, even when the list has a gap.
int Get_Liste_Position(const PtrArr* list, const void* element)
{
    if (!list || !element) return -1;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] == element) return i;
    return -1;
}

void* Get_Liste_Element(const PtrArr* list, int i) { return list ? PtrArr_Get(list, i) : nullptr; }

// Numbers need not be unique: with ids 4, 7, 7 a search for 7 returns the element at position 1.
// Gaps are passed over.
void* Find_Liste_Nummer(const PtrArr* list, int32_t number)
{
    if (!list) return nullptr;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && hdr(list->items[i])->id == number) return list->items[i];
    return nullptr;
}

// The running index is the header's key, not the position in the list; use Get_Liste_Element for a
// position.
void* Find_Liste_Index(const PtrArr* list, int32_t index)
{
    if (!list) return nullptr;
    for (int i = 0; i < list->count; ++i)
        if (list->items[i] && hdr(list->items[i])->key == index) return list->items[i];
    return nullptr;
}

// The match is exact and case-sensitive. Elements without a name are passed over, so an unnamed
// element cannot be found this way.
void* Find_Liste_Name(const PtrArr* list, const char* name)
{
    if (!list || !name) return nullptr;
    for (int i = 0; i < list->count; ++i) {
        const void* e = list->items[i];
        if (e && hdr(e)->name && std::strcmp(hdr(e)->name, name) == 0) return list->items[i];
    }
    return nullptr;
}

void Sort_Liste_Nummer(PtrArr* list)
{
    stable_sort_list(list, [](const ObjectHeader* h) { return h->id; });
}

void Sort_Liste_Index(PtrArr* list)
{
    stable_sort_list(list, [](const ObjectHeader* h) { return h->key; });
}

int Insert_Liste(PtrArr* list, int i, void* element)
{
    // A position equal to the count is allowed and appends: with three elements, 0 to 3 are
    // accepted and 4 is refused.
    if (!list || !element || i < 0 || i > list->count) return 0;
    return PtrArr_Insert(list, i, element) ? 1 : 0;
}

int Swap_Liste(PtrArr* list, int i, int j)
{
    // Both positions must be occupied slots, so unlike an insertion the count itself is out of
    // range. A slot holding null may be swapped as well.
    if (!list || i < 0 || j < 0 || i >= list->count || j >= list->count) return 0;
    std::swap(list->items[i], list->items[j]);
    return 1;
}

// ---------------------------------------------------------------------------
// The lists of the model
// ---------------------------------------------------------------------------

int Add_Einwirkung(Einwirkungsgruppe* g, Einwirkung* a) { return Append_Liste(actions_of(g), a); }
Einwirkung* Remove_Einwirkung(Einwirkungsgruppe* g, int i)
{
    return static_cast<Einwirkung*>(Remove_Liste(actions_of(g), i));
}
int Get_Einwirkung_Anzahl(const Einwirkungsgruppe* g) { return Get_Liste_Anzahl(actions_of(g)); }
int Get_Einwirkung_Position(const Einwirkungsgruppe* g, const Einwirkung* a)
{
    return Get_Liste_Position(actions_of(g), a);
}
Einwirkung* Get_Einwirkung(const Einwirkungsgruppe* g, int i)
{
    return static_cast<Einwirkung*>(Get_Liste_Element(actions_of(g), i));
}
int Insert_Einwirkung(Einwirkungsgruppe* g, int i, Einwirkung* a) { return Insert_Liste(actions_of(g), i, a); }
int Swap_Einwirkung(Einwirkungsgruppe* g, int i, int j) { return Swap_Liste(actions_of(g), i, j); }
Einwirkung* Find_Einwirkung_Nummer(const Einwirkungsgruppe* g, int32_t n)
{
    return static_cast<Einwirkung*>(Find_Liste_Nummer(actions_of(g), n));
}
Einwirkung* Find_Einwirkung_Index(const Einwirkungsgruppe* g, int32_t k)
{
    return static_cast<Einwirkung*>(Find_Liste_Index(actions_of(g), k));
}
Einwirkung* Find_Einwirkung_Name(const Einwirkungsgruppe* g, const char* name)
{
    return static_cast<Einwirkung*>(Find_Liste_Name(actions_of(g), name));
}
void Sort_Einwirkungen(Einwirkungsgruppe* g) { Sort_Liste_Nummer(actions_of(g)); }

int Add_Lastfall(Einwirkung* a, Lastfall* l) { return Append_Liste(cases_of(a), l); }
// Only the list slot goes. The load case keeps its action and group pointers, so a caller who
// moves it elsewhere has to set them anew.
Lastfall* Remove_Lastfall(Einwirkung* a, int i) { return static_cast<Lastfall*>(Remove_Liste(cases_of(a), i)); }
int Get_Lastfall_Anzahl(const Einwirkung* a) { return Get_Liste_Anzahl(cases_of(a)); }
int Get_Lastfall_Position(const Einwirkung* a, const Lastfall* l) { return Get_Liste_Position(cases_of(a), l); }
Lastfall* Get_Lastfall(const Einwirkung* a, int i) { return static_cast<Lastfall*>(Get_Liste_Element(cases_of(a), i)); }
int Insert_Lastfall(Einwirkung* a, int i, Lastfall* l) { return Insert_Liste(cases_of(a), i, l); }
int Swap_Lastfall(Einwirkung* a, int i, int j) { return Swap_Liste(cases_of(a), i, j); }
// Searches a single action; Find_Lastfall_Nummer below runs this over all actions of the model.
Lastfall* Find_Lastfall_Nummer_In(const Einwirkung* a, int32_t n)
{
    return static_cast<Lastfall*>(Find_Liste_Nummer(cases_of(a), n));
}
Lastfall* Find_Lastfall_Index_In(const Einwirkung* a, int32_t k)
{
    return static_cast<Lastfall*>(Find_Liste_Index(cases_of(a), k));
}
Lastfall* Find_Lastfall_Name_In(const Einwirkung* a, const char* name)
{
    return static_cast<Lastfall*>(Find_Liste_Name(cases_of(a), name));
}
// Sorting changes positions, so positions taken earlier, including whole-model ones, no longer
// hold. Pointers to the load cases stay valid.
void Sort_Lastfaelle(Einwirkung* a) { Sort_Liste_Nummer(cases_of(a)); }

int Add_Lastfallgruppe(Einwirkung* a, Lastfallgruppe* g) { return Append_Liste(groups_of(a), g); }
Lastfallgruppe* Remove_Lastfallgruppe(Einwirkung* a, int i)
{
    return static_cast<Lastfallgruppe*>(Remove_Liste(groups_of(a), i));
}
int Get_Lastfallgruppe_Anzahl(const Einwirkung* a) { return Get_Liste_Anzahl(groups_of(a)); }
int Get_Lastfallgruppe_Position(const Einwirkung* a, const Lastfallgruppe* g)
{
    return Get_Liste_Position(groups_of(a), g);
}
Lastfallgruppe* Get_Lastfallgruppe(const Einwirkung* a, int i)
{
    return static_cast<Lastfallgruppe*>(Get_Liste_Element(groups_of(a), i));
}
int Insert_Lastfallgruppe(Einwirkung* a, int i, Lastfallgruppe* g) { return Insert_Liste(groups_of(a), i, g); }
int Swap_Lastfallgruppe(Einwirkung* a, int i, int j) { return Swap_Liste(groups_of(a), i, j); }
Lastfallgruppe* Find_Lastfallgruppe_Nummer(const Einwirkung* a, int32_t n)
{
    return static_cast<Lastfallgruppe*>(Find_Liste_Nummer(groups_of(a), n));
}
Lastfallgruppe* Find_Lastfallgruppe_Index(const Einwirkung* a, int32_t k)
{
    return static_cast<Lastfallgruppe*>(Find_Liste_Index(groups_of(a), k));
}
Lastfallgruppe* Find_Lastfallgruppe_Name(const Einwirkung* a, const char* name)
{
    return static_cast<Lastfallgruppe*>(Find_Liste_Name(groups_of(a), name));
}
void Sort_Lastfallgruppen(Einwirkung* a) { Sort_Liste_Nummer(groups_of(a)); }

// Attachments do not begin with a header: only the positional operations.
int Add_Lastfall_Zusatz(Lastfall* l, Lastfallzusatz* z) { return Append_Liste(attachments_of(l), z); }
Lastfallzusatz* Remove_Lastfall_Zusatz(Lastfall* l, int i)
{
    return static_cast<Lastfallzusatz*>(Remove_Liste(attachments_of(l), i));
}
int Get_Lastfall_Zusatz_Anzahl(const Lastfall* l) { return Get_Liste_Anzahl(attachments_of(l)); }
int Get_Lastfall_Zusatz_Position(const Lastfall* l, const Lastfallzusatz* z)
{
    return Get_Liste_Position(attachments_of(l), z);
}
Lastfallzusatz* Get_Lastfall_Zusatz(const Lastfall* l, int i)
{
    return static_cast<Lastfallzusatz*>(Get_Liste_Element(attachments_of(l), i));
}
int Insert_Lastfall_Zusatz(Lastfall* l, int i, Lastfallzusatz* z) { return Insert_Liste(attachments_of(l), i, z); }
int Swap_Lastfall_Zusatz(Lastfall* l, int i, int j) { return Swap_Liste(attachments_of(l), i, j); }

// ---------------------------------------------------------------------------
// Whole-model lookups, counts and maxima
// ---------------------------------------------------------------------------

Lastfall* Find_Lastfall_Nummer(const Einwirkungsgruppe* g, int32_t number)
{
    // Actions are searched in list order, so if two actions hold a load case with this number, the
    // one in the earlier action is returned. The permanent sum is not part of the action list and
    // is not searched.
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        if (Lastfall* l = Find_Lastfall_Nummer_In(Get_Einwirkung(g, i), number)) return l;
    return nullptr;
}

Lastfall* Find_Lastfall_Index(const Einwirkungsgruppe* g, int32_t index)
{
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i)
        if (Lastfall* l = Find_Lastfall_Index_In(Get_Einwirkung(g, i), index)) return l;
    return nullptr;
}

// Adds up list lengths, gaps included, so the result is the upper bound for the k of
// Get_Lastfall_Gesamt.
int Get_Lastfall_Anzahl_Gesamt(const Einwirkungsgruppe* g)
{
    int n = 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) n += Get_Lastfall_Anzahl(Get_Einwirkung(g, i));
    return n;
}

// Treats the load case lists of all actions as one sequence. With 2 and 3 load cases, k = 3 is
// past the first action, becomes 1 and yields the second load case of the second action. A gap at
// the position gives null, just as a k beyond the end does.
Lastfall* Get_Lastfall_Gesamt(const Einwirkungsgruppe* g, int k)
{
    if (k < 0) return nullptr;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) {
        const Einwirkung* a = Get_Einwirkung(g, i);
        int n = Get_Lastfall_Anzahl(a);
        if (k < n) return Get_Lastfall(a, k);
        k -= n;
    }
    return nullptr;
}

// The inverse of Get_Lastfall_Gesamt: the base grows by the full length of each list passed, gaps
// included, so both count alike. With lists of 2 and 3, the second load case of the second action
// gives 2 + 1 = 3.
int Get_Lastfall_Gesamtposition(const Einwirkungsgruppe* g, const Lastfall* l)
{
    if (!l) return -1;
    int base = 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) {
        const Einwirkung* a = Get_Einwirkung(g, i);
        int p = Get_Lastfall_Position(a, l);
        if (p >= 0) return base + p;
        base += Get_Lastfall_Anzahl(a);
    }
    return -1;
}

namespace {

// The start value is the lower limit of the result, and passing the previous maximum back in lets
// callers chain it over several actions. Load cases with numbers 3 and 5 and an imperfection
// numbered 9 give 5 from a start of 0. A null action returns the start value.
int32_t max_case_field(const Einwirkung* a, bool by_number, int32_t start)
{
    int32_t m = start;
    for (int i = 0; i < Get_Lastfall_Anzahl(a); ++i) {
        const Lastfall* l = Get_Lastfall(a, i);
        if (!l || Is_Imperfection(l)) continue;
        m = std::max(m, by_number ? l->header.id : l->header.key);
    }
    return m;
}

// Reads the action without a null check; callers test the pointer first.
bool is_imperfection_action(const Einwirkung* a) { return (a->flags & EINWIRKUNG_FLAG_IMPERFEKTION) != 0; }

}  // namespace

// Starting from 0 means that an action without load cases, or with negative numbers only, yields
// 0.
int32_t Get_Max_Lastfall_Nummer(const Einwirkung* a) { return max_case_field(a, true, 0); }

int32_t Get_Max_Lastfall_Index(const Einwirkung* a) { return max_case_field(a, false, 0); }

// Visits every action, those flagged as imperfection too; only single load cases that are
// imperfections are left out. The index maximum below also skips the flagged actions as a whole.
int32_t Get_Max_Lastfall_Nummer_Gesamt(const Einwirkungsgruppe* g)
{
    int32_t m = 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) m = max_case_field(Get_Einwirkung(g, i), true, m);
    return m;
}

int32_t Get_Max_Lastfall_Index_Gesamt(const Einwirkungsgruppe* g)
{
    int32_t m = 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) {
        const Einwirkung* a = Get_Einwirkung(g, i);
        // Two filters apply: flagged actions are skipped here, and imperfections within the
        // remaining actions are skipped in max_case_field.
        if (a && !is_imperfection_action(a)) m = max_case_field(a, false, m);
    }
    return m;
}

// Imperfection actions do not count, so their numbers may lie above the result. It is 0 when no
// other action has a positive number.
int32_t Get_Max_Einwirkung_Nummer(const Einwirkungsgruppe* g)
{
    int32_t m = 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) {
        const Einwirkung* a = Get_Einwirkung(g, i);
        if (a && !is_imperfection_action(a)) m = std::max(m, a->header.id);
    }
    return m;
}

int32_t Get_Max_Einwirkung_Index(const Einwirkungsgruppe* g)
{
    int32_t m = 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(g); ++i) {
        const Einwirkung* a = Get_Einwirkung(g, i);
        if (a && !is_imperfection_action(a)) m = std::max(m, a->header.key);
    }
    return m;
}

// Keeps the low four bits of the header type: 0x23 gives 3. The object must begin with an
// ObjectHeader, so attachments cannot be passed.
int32_t Get_Objekt_Typ_Basis(const void* object) { return object ? (hdr(object)->type & 0xF) : 0; }

// ---------------------------------------------------------------------------
// Deletion helpers
// ---------------------------------------------------------------------------

namespace {

// Before a group of `action` is freed: its load cases and sub-groups lose
// their reference to it, so nothing in the model points at freed memory.
void detach_group(Einwirkung* action, const Lastfallgruppe* group)
{
    // Only the lists of this action are searched, and by address, so the group may already be out
    // of the list but must not be freed yet.
    for (int i = 0; i < Get_Lastfall_Anzahl(action); ++i) {
        Lastfall* l = Get_Lastfall(action, i);
        if (l && l->group == group) l->group = nullptr;
    }
    for (int i = 0; i < Get_Lastfallgruppe_Anzahl(action); ++i) {
        Lastfallgruppe* g = Get_Lastfallgruppe(action, i);
        if (g && g->parent == group) g->parent = nullptr;
    }
}

// The form the group walks and deletions need: they pass the action along with the removed group
// so that references can be cleared before the memory goes.
void free_group_of(Einwirkung* action, Lastfallgruppe* group)
{
    detach_group(action, group);
    Free_Lastfallgruppe(group);
}

// Removes `element` from `list` when it is still there (at `hint` or found by
// identity); 1 when it was removed.
int remove_element(PtrArr* list, int hint, const void* element)
{
    // The hint is tried first because the element is normally still where the loop left it. If a
    // callback has moved it, the search by address finds the new place, and -1 means it is gone
    // from the list.
    if (PtrArr_Get(list, hint) != element) hint = Get_Liste_Position(list, element);
    return hint >= 0 && PtrArr_Remove(list, hint) ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Iteration
// ---------------------------------------------------------------------------

int ForEach_Einwirkung(Einwirkungsgruppe* group, ForEach_Einwirkung_Fn callback, void* user)
{
    if (!group || !callback || !group->actions) return 0;
    PtrArr* list = group->actions;
    int result = 0;
    // The length is taken once, so actions a callback appends are not visited in this walk. It is
    // lowered for every removal made here, to keep the loop inside the old elements.
    int n = list->count;
    int32_t pos = 0;
    while (pos < n) {
        auto* a = static_cast<Einwirkung*>(PtrArr_Get(list, pos));
        if (!a) {
            ++pos;
            continue;
        }
        // The callback receives the walk's own position variable, not a copy, so writing to it
        // changes where the walk continues.
        result = callback(a, &pos, user);
        if (result == 0) return 0;
        if (result == -1) {
            // Takes out whatever is at the position after the callback returns. A callback that
            // answers -1 must therefore leave its action in that slot and must not free it.
            void* removed = PtrArr_Remove(list, pos);
            if (removed) {
                Free_Einwirkung(static_cast<Einwirkung*>(removed));
                --n;
            }
            continue;  // the same position now holds the next element
        }
        ++pos;
    }
    // The result of the last callback, so -1 when the last action visited was removed. A 0 means
    // stopped, or that there was nothing to visit.
    return result;
}

namespace {

// Visits the elements of one list of `action` (load cases or groups) with the
// position pair; 0 when the callback stopped the iteration.
template <typename T, typename Fn, typename FreeFn>
int visit_pairs(Einwirkung* action, PtrArr* list, int32_t* pair, Fn callback, void* user, int* result,
                FreeFn free_fn)
{
    if (!list) return 1;
    int n = list->count;
    // The element position restarts for each action, while pair[0], set by the caller, stays. The
    // callback sees (2, 0) for the first element of the third action.
    pair[1] = 0;
    while (pair[1] < n) {
        auto* e = static_cast<T*>(PtrArr_Get(list, pair[1]));
        if (!e) {
            ++pair[1];
            continue;
        }
        *result = callback(e, pair, user);
        // The return value only says whether to go on; the callback's own result travels through
        // the result pointer, so it survives actions whose lists are empty.
        if (*result == 0) return 0;
        if (*result == -1) {
            // The same protocol as for actions: the callback leaves the element in place, and the
            // loop removes it and then frees it with free_fn, which also gets the owning action.
            void* removed = PtrArr_Remove(list, pair[1]);
            if (removed) {
                free_fn(action, static_cast<T*>(removed));
                --n;
            }
            continue;
        }
        ++pair[1];
    }
    return 1;
}

// Visits one list (`list_of`) of every action of `group` with the position
// pair (action, element); the last callback result, 0 when it stopped.
template <typename T, typename ListOf, typename Fn, typename FreeFn>
int visit_action_lists(Einwirkungsgruppe* group, ListOf list_of, Fn callback, void* user, FreeFn free_fn)
{
    if (!group || !callback || !group->actions) return 0;
    int result = 0;
    int32_t pair[2] = {0, 0};
    int na = group->actions->count;
    // The loop counts in pair[0] itself, so the callback reads the action position straight from
    // the pair. Actions without a list, or with an empty one, cause no callback.
    for (pair[0] = 0; pair[0] < na; ++pair[0]) {
        auto* a = static_cast<Einwirkung*>(PtrArr_Get(group->actions, pair[0]));
        if (!a) continue;
        if (!visit_pairs<T>(a, list_of(a), pair, callback, user, &result, free_fn)) return 0;
    }
    return result;
}

}  // namespace

int ForEach_Lastfall(Einwirkungsgruppe* group, ForEach_Lastfall_Fn callback, void* user)
{
    // A removed load case is freed directly, with no other references cleared first, unlike the
    // groups below.
    return visit_action_lists<Lastfall>(group, cases_of, callback, user,
                                        [](Einwirkung*, Lastfall* l) { Free_Lastfall(l); });
}

int ForEach_Lastfallgruppe(Einwirkungsgruppe* group, ForEach_Lastfallgruppe_Fn callback, void* user)
{
    // Passing free_group_of makes a removal during the walk clear the group and parent references
    // within the action.
    return visit_action_lists<Lastfallgruppe>(group, groups_of, callback, user, free_group_of);
}

namespace {

// Bundles what stays the same through the nested attachment walk with the running result, which
// must outlive the single lists because the walk ends by returning it.
struct ZusatzVisit {
    ForEach_Lastfall_Zusatz_Fn callback;
    void* user;
    int32_t flags;
    int result;
};

// Visits one attachment list; 0 when the callback stopped the iteration.
int visit_attachments(PtrArr* list, int32_t* action_pos, ZusatzVisit* v)
{
    if (!list) return 1;
    int n = list->count;
    int i = 0;
    while (i < n) {
        auto* z = static_cast<Lastfallzusatz*>(PtrArr_Get(list, i));
        if (!z) {
            ++i;
            continue;
        }
        // The callback gets only the position of the action. The place within the attachment list
        // is not passed on; the attachment's owner leads to its load case.
        v->result = v->callback(z, action_pos, v->user);
        if (v->result == 0) return 0;
        if (v->result == -1) {
            // Free only what this loop took out of the list: a callback that
            // removed the attachment itself keeps the responsibility for it.
            if (remove_element(list, i, z)) {
                Free_Lastfall_Zusatz(z);
                --n;
                continue;
            }
        }
        ++i;
    }
    return 1;
}

int visit_action_attachments(Einwirkung* action, int32_t* action_pos, ZusatzVisit* v)
{
    PtrArr* cases = action->load_cases;
    if (!cases) return 1;
    int n = cases->count;
    for (int i = 0; i < n; ++i) {
        auto* l = static_cast<Lastfall*>(PtrArr_Get(cases, i));
        if (!l) continue;
        // A load case with an expansion is represented by the attachments of the expansion's load
        // cases. Its own attachments then follow only with ZUSATZ_EIGENE. Without
        // ZUSATZ_EXPANSION, or without an expansion, its own attachments are visited regardless of
        // ZUSATZ_EIGENE.
        if ((v->flags & ZUSATZ_EXPANSION) && l->expansion) {
            Einwirkung* e = l->expansion;
            for (int k = 0; k < Get_Lastfall_Anzahl(e); ++k) {
                Lastfall* el = Get_Lastfall(e, k);
                if (el && !visit_attachments(el->attachments, action_pos, v)) return 0;
            }
            if ((v->flags & ZUSATZ_EIGENE) && !visit_attachments(l->attachments, action_pos, v)) return 0;
        } else if (!visit_attachments(l->attachments, action_pos, v)) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

int ForEach_Lastfall_Zusatz(Einwirkungsgruppe* group, ForEach_Lastfall_Zusatz_Fn callback, void* user,
                            int32_t flags)
{
    if (!group || !callback) return 0;
    ZusatzVisit v = {callback, user, flags, 0};
    bool sum_visited = false;
    if ((flags & ZUSATZ_SUMME) && group->permanent_sum) {
        // The permanent sum has no place in the action list, so callbacks see -1 as its position
        // and must not use that as an index.
        int32_t pos = -1;
        if (!visit_action_attachments(group->permanent_sum, &pos, &v)) return 0;
        // Set only when the sum was really visited: if ZUSATZ_SUMME is given but the model has no
        // sum, the permanent actions below are still visited.
        sum_visited = true;
    }
    int na = Get_Einwirkung_Anzahl(group);
    for (int32_t pos = 0; pos < na; ++pos) {
        Einwirkung* a = Get_Einwirkung(group, pos);
        if (!a) continue;
        // The permanent sum stands for the permanent actions.
        if (sum_visited && !(flags & ZUSATZ_STAENDIGE) && a->header.type == EINWIRKUNG_STAENDIG) continue;
        if (!visit_action_attachments(a, &pos, &v)) return 0;
    }
    return v.result;
}

namespace {

// Selects which attachments go: all of them, those of one load case, or those of one action. Each
// of the three entry functions sets just one of these.
struct RemoveZusatzContext {
    const Lastfall* lc;
    const Einwirkung* action;
    int all;
};

// Answers -1 for a match and 1 otherwise, never 0, so the walk runs to its end and the walk code
// does the freeing. Matching follows the owner pointer, not the list the attachment was found in.
int remove_zusatz_cb(Lastfallzusatz* z, int32_t*, void* user)
{
    auto* c = static_cast<RemoveZusatzContext*>(user);
    if (c->all) return -1;
    if (c->lc && z->owner == c->lc) return -1;
    if (c->action && z->owner && z->owner->action == c->action) return -1;
    return 1;
}

}  // namespace

int Remove_Zusaetze_Lastfall(Einwirkungsgruppe* group, const Lastfall* lc, int32_t flags)
{
    RemoveZusatzContext c = {lc, nullptr, 0};
    // The result is that of the last callback, not a number of removals: -1 if the last attachment
    // visited was removed, 1 if it stayed, 0 if none was visited. This holds for all three removal
    // functions.
    return ForEach_Lastfall_Zusatz(group, remove_zusatz_cb, &c, flags);
}

int Remove_Zusaetze_Einwirkung(Einwirkungsgruppe* group, const Einwirkung* action, int32_t flags)
{
    RemoveZusatzContext c = {nullptr, action, 0};
    return ForEach_Lastfall_Zusatz(group, remove_zusatz_cb, &c, flags);
}

int Remove_Zusaetze_Alle(Einwirkungsgruppe* group, int32_t flags)
{
    RemoveZusatzContext c = {nullptr, nullptr, 1};
    return ForEach_Lastfall_Zusatz(group, remove_zusatz_cb, &c, flags);
}

namespace {

int remove_once(void* element, void* user)
{
    auto* r = static_cast<RemoveOnce*>(user);
    // Once the target is gone, the next call stops the walk. For A, B, C with target B the results
    // are 1, -1, 0 and the walk returns 0; with target C it ends on -1. The done field, which must
    // start at 0, is therefore what tells whether the target was removed.
    if (!r || r->done) return 0;
    if (element != r->target) return 1;
    r->done = 1;
    return -1;
}

}  // namespace

int Remove_Einwirkung_Once(Einwirkung* a, int32_t*, void* user) { return remove_once(a, user); }
int Remove_Lastfall_Once(Lastfall* l, int32_t*, void* user) { return remove_once(l, user); }
int Remove_Lastfallgruppe_Once(Lastfallgruppe* g, int32_t*, void* user) { return remove_once(g, user); }

// For use with ForEach_Lastfall_Zusatz: attachments without type data answer -1 and are removed
// and freed by the walk, while the others stay.
int Check_Zusatz_Daten(Lastfallzusatz* z, int32_t*, void*) { return z && z->type_data ? 1 : -1; }

// ---------------------------------------------------------------------------
// Deletion
// ---------------------------------------------------------------------------

int Delete_Einwirkung(Einwirkungsgruppe* group, Einwirkung* action)
{
    // An action that is not in the list, the permanent sum included, gives 0 and is left
    // untouched; the caller still has it.
    int p = Get_Einwirkung_Position(group, action);
    if (p < 0) return 0;
    Remove_Einwirkung(group, p);
    Free_Einwirkung(action);
    return 1;
}

namespace {

// Takes `element` out of the first action's list (`list_of`) that holds it
// and frees it; 1 when it was found.
template <typename T, typename ListOf, typename FreeFn>
int delete_from_actions(Einwirkungsgruppe* group, T* element, ListOf list_of, FreeFn free_fn)
{
    // The element is taken out of the list before it is freed, so the list never holds a dangling
    // pointer. When no action holds it, it is not freed and the result is 0.
    if (!element) return 0;
    for (int i = 0; i < Get_Einwirkung_Anzahl(group); ++i) {
        Einwirkung* a = Get_Einwirkung(group, i);
        int p = Get_Liste_Position(list_of(a), element);
        if (p < 0) continue;
        Remove_Liste(list_of(a), p);
        free_fn(a, element);
        return 1;
    }
    return 0;
}

}  // namespace

int Delete_Lastfallgruppe(Einwirkungsgruppe* group, Lastfallgruppe* lcgroup)
{
    return delete_from_actions(group, lcgroup, groups_of, free_group_of);
}

int Delete_Lastfall(Einwirkungsgruppe* group, Lastfall* lc)
{
    // Looks only in the load case lists of the model's actions, so a load case inside an expansion
    // or the permanent sum is not found and not freed.
    return delete_from_actions(group, lc, cases_of, [](Einwirkung*, Lastfall* l) { Free_Lastfall(l); });
}

int Delete_Lastfall_Zusatz(Lastfallzusatz* attachment)
{
    if (!attachment) return 0;
    // The list is found through the owner, so that pointer must be null or point to a live load
    // case.
    int p = Get_Lastfall_Zusatz_Position(attachment->owner, attachment);
    int found = p >= 0 && Remove_Lastfall_Zusatz(attachment->owner, p) ? 1 : 0;
    // Unlike the other deletions, this frees the attachment even when it was in no list. The
    // pointer is invalid after a result of 0 as well, unless it was null to begin with.
    Free_Lastfall_Zusatz(attachment);
    return found;
}

// ---------------------------------------------------------------------------
// Copy
// ---------------------------------------------------------------------------

namespace {

// Carried unchanged through the whole copy. Table and hooks may each be null, which is why every
// access to them is guarded.
struct CopyContext {
    const EinwirkungTypTabelle* table;  // target table or null
    const EinwirkungKopieHooks* hooks;
    int32_t flags;
};

// Looks up the target table's descriptor with the same id as the source. Null comes back without a
// target table, without a source descriptor or without a lookup function, and the hooks must
// expect that.
const EinwirkungTyp* target_desc(EinwirkungTyp_Lookup fn, const CopyContext& c, const EinwirkungTyp* source)
{
    return c.table && source && fn ? fn(source->id) : nullptr;
}

// Type data is opaque here, so only a hook can duplicate it. Without one the new object is created
// with null data instead of sharing the source's pointer.
void* hook_data(EinwirkungKopie_Fn hook, void* data, const EinwirkungTyp* source, const EinwirkungTyp* target)
{
    return hook ? hook(data, source, target) : nullptr;
}

int32_t desc_id(const EinwirkungTyp* d) { return d ? d->id : 0; }

int copy_comment(const ObjectHeader& from, ObjectHeader* to)
{
    if (!from.comment) return 1;
    // The text is duplicated first so that the two headers do not share one buffer. A source
    // without a comment counts as success.
    char* c = Mem_Strdup(LCL_UNIT, __LINE__, "null", from.comment);
    if (!c) return 0;
    return ObjHeader_Set_Comment(c, to);
}

int copy_attachments(const Lastfall* from, Lastfall* to, const CopyContext& c)
{
    for (int i = 0; i < Get_Lastfall_Zusatz_Anzahl(from); ++i) {
        const Lastfallzusatz* z = Get_Lastfall_Zusatz(from, i);
        if (!z) continue;
        const EinwirkungTyp* t = target_desc(c.table ? c.table->zusatz : nullptr, c, z->type);
        void* data = hook_data(c.hooks ? c.hooks->zusatz : nullptr, z->type_data, z->type, t);
        // Attachments are added to the target one after another, so calling this repeatedly for
        // one load case gathers attachments from several sources in order. It stops at the first
        // failure and leaves cleaning up to the caller.
        if (!Create_Lastfall_Zusatz(to, desc_id(z->type), data)) return 0;
    }
    return 1;
}

// The copy of `source` among the copied groups (same position), or the first
// copied group with its running index when `source` is not in the list.
Lastfallgruppe* mapped_group(const Einwirkung* from, Lastfallgruppe* const* copies, const Einwirkung* to,
                             const Lastfallgruppe* source)
{
    if (!source) return nullptr;
    // Relies on the copies array being indexed by source position, gaps included. The fallback by
    // running index also covers a group that is referenced but not in the action's list.
    int p = Get_Lastfallgruppe_Position(from, source);
    if (p >= 0 && copies[p]) return copies[p];
    return Find_Lastfallgruppe_Index(to, source->header.key);
}

Einwirkung* copy_action(const Einwirkung* from, const CopyContext& c)
{
    const EinwirkungTyp* t = target_desc(c.table ? c.table->einwirkung : nullptr, c, from->type);
    void* data = hook_data(c.hooks ? c.hooks->einwirkung : nullptr, from->type_data, from->type, t);
    Einwirkung* to = New_Einwirkung(from->header.type, from->kind, from->code, from->header.id, from->header.key,
                                    from->header.name, desc_id(from->type), data);
    if (!to) return nullptr;
    // Flags and options are not arguments of New_Einwirkung, so they are carried over separately.
    to->flags = from->flags;
    to->options = from->options;
    bool ok = copy_comment(from->header, &to->header) != 0;

    int ng = Get_Lastfallgruppe_Anzahl(from);
    Lastfallgruppe** copies = nullptr;
    if (ok && !(c.flags & KOPIE_OHNE_GRUPPEN) && ng > 0) {
        // One slot per source position, zeroed, so a gap in the source leaves a null entry and
        // later positions still match.
        copies = static_cast<Lastfallgruppe**>(
            Mem_Calloc(LCL_UNIT, __LINE__, "null", ng, static_cast<int>(sizeof(Lastfallgruppe*))));
        ok = copies != nullptr;
        for (int i = 0; ok && i < ng; ++i) {
            const Lastfallgruppe* g = Get_Lastfallgruppe(from, i);
            if (!g) continue;
            const EinwirkungTyp* gt = target_desc(c.table ? c.table->lastfallgruppe : nullptr, c, g->type);
            void* gd = hook_data(c.hooks ? c.hooks->lastfallgruppe : nullptr, g->type_data, g->type, gt);
            copies[i] = Create_Lastfallgruppe(to, g->header.type, g->attribute, g->header.id, g->header.key,
                                              g->header.name, desc_id(g->type), gd, nullptr);
            ok = copies[i] && copy_comment(g->header, &copies[i]->header);
        }
        // Parents need a second pass because a group may come before its parent. If group 0 has
        // group 2 as parent, copies[2] exists only once the first pass is done.
        for (int i = 0; ok && i < ng; ++i) {
            const Lastfallgruppe* g = Get_Lastfallgruppe(from, i);
            if (g && g->parent) copies[i]->parent = mapped_group(from, copies, to, g->parent);
        }
    }

    if (ok && !(c.flags & KOPIE_OHNE_LASTFAELLE)) {
        for (int i = 0; ok && i < Get_Lastfall_Anzahl(from); ++i) {
            const Lastfall* l = Get_Lastfall(from, i);
            if (!l) continue;
            // Within the action, imperfections are left out one by one; the caller drops whole
            // imperfection actions.
            if ((c.flags & KOPIE_OHNE_IMPERFEKTIONEN) && Is_Imperfection(l)) continue;
            const EinwirkungTyp* lt = target_desc(c.table ? c.table->lastfall : nullptr, c, l->type);
            void* ld = hook_data(c.hooks ? c.hooks->lastfall : nullptr, l->type_data, l->type, lt);
            Lastfall* nl = Create_Lastfall(to, l->header.type, l->header.id, l->header.key, l->header.name,
                                           desc_id(l->type), ld, nullptr);
            ok = nl && copy_comment(l->header, &nl->header) && Set_Lastfall_Parameter(nl, l->param_mode, l->params);
            if (!ok) break;
            // The group reference must lead to the copied group, not the source's. It is set only
            // when groups were copied; otherwise the new load case has none assigned here.
            if (!(c.flags & KOPIE_OHNE_GRUPPEN) && copies) nl->group = mapped_group(from, copies, to, l->group);
            if (c.flags & KOPIE_OHNE_ZUSAETZE) continue;
            // The expansion itself is not copied; the attachments of its load cases are gathered
            // directly on the new load case. The load case's own attachments follow only with
            // KOPIE_ZUSAETZE_EIGENE, the same rule as in the attachment walk.
            if ((c.flags & KOPIE_ZUSAETZE_EXPANSION) && l->expansion) {
                for (int k = 0; ok && k < Get_Lastfall_Anzahl(l->expansion); ++k)
                    ok = copy_attachments(Get_Lastfall(l->expansion, k), nl, c);
                if (ok && (c.flags & KOPIE_ZUSAETZE_EIGENE)) ok = copy_attachments(l, nl, c);
            } else {
                ok = copy_attachments(l, nl, c);
            }
        }
    }
    // Releases only the lookup array. The copied groups belong to the new action.
    Mem_Free(LCL_UNIT, __LINE__, "null", copies);
    if (!ok) {
        // All or nothing: whatever was built so far hangs on the new action and goes with it, so
        // callers see a complete copy or null.
        Free_Einwirkung(to);
        return nullptr;
    }
    return to;
}

}  // namespace

Einwirkungsgruppe* Copy_Einwirkungsgruppe(const Einwirkungsgruppe* source, const EinwirkungTypTabelle* table,
                                          const EinwirkungKopieHooks* hooks, int32_t flags)
{
    // Held by value, so the previous table can be put back after the active one has been replaced.
    // The create calls receive only descriptor ids, so the target table stays active while they
    // run.
    EinwirkungTypTabelle saved = Get_Einwirkung_Typ_Tabelle_Aktiv();
    if (table) Set_Einwirkung_Typ_Tabelle_Aktiv(table);
    CopyContext c = {table, hooks, flags};

    Einwirkungsgruppe* g = New_Einwirkungsgruppe();
    bool ok = g != nullptr;
    // A null source or KOPIE_LEER yields a new, empty group rather than a failure.
    if (ok && source && !(flags & KOPIE_LEER)) {
        bool sum_copied = false;
        if ((flags & KOPIE_SUMME) && source->permanent_sum) {
            g->permanent_sum = copy_action(source->permanent_sum, c);
            ok = g->permanent_sum != nullptr;
            sum_copied = ok;
        }
        for (int i = 0; ok && i < Get_Einwirkung_Anzahl(source); ++i) {
            const Einwirkung* a = Get_Einwirkung(source, i);
            if (!a) continue;
            // With the sum copied, the permanent actions it stands for are left out unless
            // KOPIE_STAENDIGE asks for both. If the source has no sum, they are copied as usual.
            if (sum_copied && !(flags & KOPIE_STAENDIGE) && a->header.type == EINWIRKUNG_STAENDIG) continue;
            if ((flags & KOPIE_OHNE_IMPERFEKTIONEN) && is_imperfection_action(a)) continue;
            Einwirkung* na = copy_action(a, c);
            ok = na && Add_Einwirkung(g, na);
            // An action that could not be added is not yet part of the new group, so freeing the
            // group later would miss it.
            if (!ok) Free_Einwirkung(na);
        }
    }
    // Runs on success and on failure alike, so a failed copy does not leave the target table
    // active.
    Set_Einwirkung_Typ_Tabelle_Aktiv(&saved);
    if (!ok) {
        Free_Einwirkungsgruppe(g);
        return nullptr;
    }
    return g;
}

// ---------------------------------------------------------------------------
// Tidying
// ---------------------------------------------------------------------------

int Clean_Lastfall(Lastfall* lc)
{
    // The result tells the cases apart: -1 for no load case, otherwise the number of attachments
    // left, 0 also when there is no list.
    if (!lc) return -1;
    PtrArr* list = lc->attachments;
    if (!list) return 0;
    int i = 0;
    while (i < list->count) {
        auto* z = static_cast<Lastfallzusatz*>(list->items[i]);
        // Drops gaps and attachments without type data. The position is not advanced after a
        // removal, because the next element has moved into it.
        if (!z || !z->type_data) {
            PtrArr_Remove(list, i);
            Free_Lastfall_Zusatz(z);
            continue;
        }
        // Restores the back pointer to the load case that really holds the attachment;
        // Delete_Lastfall_Zusatz finds the list through it.
        z->owner = lc;
        ++i;
    }
    return list->count;
}

namespace {

// Tidies each element of `list` with `clean` (its count of what is left);
// gaps are dropped, and with `drop_empty` so is (and freed) an element with
// nothing left; `keep` is called for each element that stays. The list ends
// sorted by number; the count of what stays.
template <typename T, typename CleanFn, typename FreeFn, typename KeepFn>
int tidy_list(PtrArr* list, bool drop_empty, CleanFn clean, FreeFn free_fn, KeepFn keep)
{
    if (!list) return 0;
    int i = 0;
    while (i < list->count) {
        auto* e = static_cast<T*>(list->items[i]);
        if (!e) {  // a gap left by a reader: dropped
            PtrArr_Remove(list, i);
            continue;
        }
        // The element is tidied before it is judged, so one that becomes empty through its own
        // tidying can be dropped in the same pass.
        int left = clean(e);
        if (drop_empty && left <= 0) {
            PtrArr_Remove(list, i);
            free_fn(e);
            continue;
        }
        keep(e);
        ++i;
    }
    // Sorting comes last, when no gaps remain; elements with equal numbers keep their order.
    Sort_Liste_Nummer(list);
    return list->count;
}

}  // namespace

int Clean_Einwirkung(Einwirkung* action, int32_t flags)
{
    if (!action) return -1;
    // With CLEAN_LASTFAELLE, load cases without attachments are freed. An action with two load
    // cases holding 3 and 0 attachments then returns 1; without the flag both stay and it returns
    // 2. Those that stay get their action pointer set again.
    return tidy_list<Lastfall>(action->load_cases, (flags & CLEAN_LASTFAELLE) != 0, Clean_Lastfall, Free_Lastfall,
                               [action](Lastfall* l) { l->action = action; });
}

int Clean_Einwirkungsgruppe(Einwirkungsgruppe* group, int32_t flags)
{
    if (!group) return -1;
    // Works from the inside out: each action first tidies its load cases, and the number left
    // decides whether CLEAN_EINWIRKUNGEN frees it. With both flags, an action whose load cases all
    // lack attachments disappears too. The permanent sum is not touched.
    return tidy_list<Einwirkung>(group->actions, (flags & CLEAN_EINWIRKUNGEN) != 0,
                                 [flags](Einwirkung* a) { return Clean_Einwirkung(a, flags); }, Free_Einwirkung,
                                 [](Einwirkung*) {});
}
