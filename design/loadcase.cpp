// Action model: construction and release of actions, load-case groups, load
// cases and attachments with their pluggable type data, the load-case
// classifier, the permanent sum, and the imperfection numbering.  The list
// operations, iteration, copy and tidying live in loadcase_list.cpp.
#include "design/loadcase.h"

#include <cstring>

#include "base/memhelp.h"

// Builds and tears down the tree of actions, load-case groups, load cases and attachments, and
// derives from it how load cases combine and what the permanent sum holds. Each constructor looks
// up its descriptor in the shared module state and keeps the pointer in the object, so the type
// table has to be set before anything is built, while release works from the stored pointer. The
// Create_ functions add the step of appending to the owner's list and undo the construction when
// that fails. The classifier in the same state overrides the type codes, and the permanent sum is
// filled by the merge entry of its own descriptor.
#define LC_UNIT "design/loadcase.cpp"

// ---------------------------------------------------------------------------
// Module state
// ---------------------------------------------------------------------------

namespace {

const EinwirkungTypTabelle kDefaultTable = {nullptr, nullptr, nullptr, nullptr};

struct LoadcaseState {
    EinwirkungTypTabelle active;   // consulted by construction and reading
    EinwirkungTypTabelle extra;    // read and replaced as a whole only
    Lastfall_Kind_Callback classifier;
    Lastfall_Kontext_Nachweis_Fn line_check;
};

LoadcaseState g_state = {kDefaultTable, kDefaultTable, nullptr, nullptr};

// Lets a table with empty slots serve as a valid table: a missing lookup and an unknown id both
// end in a null descriptor, which the callers test for.
const EinwirkungTyp* lookup(EinwirkungTyp_Lookup fn, int32_t id) { return fn ? fn(id) : nullptr; }

}  // namespace

// Affects later lookups and classifications only; objects already built keep the descriptor
// pointer they stored.
void Reset_Loadcase_State()
{
    g_state.active = kDefaultTable;
    g_state.extra = kDefaultTable;
    g_state.classifier = nullptr;
    g_state.line_check = nullptr;
}

EinwirkungTypTabelle Get_Einwirkung_Typ_Tabelle_Aktiv() { return g_state.active; }

void Set_Einwirkung_Typ_Tabelle_Aktiv(const EinwirkungTypTabelle* table)
{
    // The four function pointers are copied, so the caller's table struct may go out of scope. The
    // descriptors the lookups answer must outlive the objects, which keep pointers to them.
    g_state.active = table ? *table : kDefaultTable;
}

void Get_Einwirkung_Typ_Tabelle(EinwirkungTypTabelle* out)
{
    if (out) *out = g_state.extra;
}

void Set_Einwirkung_Typ_Tabelle(const EinwirkungTypTabelle* table)
{
    g_state.extra = table ? *table : kDefaultTable;
}

// ---------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------

namespace {

// Type data of a new object: the given data, or what the descriptor's create
// makes of the object.  Given type data belongs to the constructor from the
// call on: a constructor that fails releases it through the descriptor.
void* initial_type_data(const EinwirkungTyp* desc, void* given, void* owner)
{
    // Given data wins: the descriptor's create is then not called at all.
    if (given) return given;
    // The owner is handed over half built: its header is initialised but has no number or name
    // yet, and the lists of an action or load case do not exist yet. A create entry must not rely
    // on them.
    if (desc && desc->create) return desc->create(owner);
    return nullptr;
}

void free_type_data(const EinwirkungTyp* desc, void* data)
{
    // Null data is held back here, so a descriptor's free entry is never called with null.
    if (desc && desc->free && data) desc->free(data, desc);
}

}  // namespace

Einwirkungsgruppe* New_Einwirkungsgruppe()
{
    auto* g = static_cast<Einwirkungsgruppe*>(Mem_Calloc(LC_UNIT, __LINE__, "null", 1, sizeof(Einwirkungsgruppe)));
    if (!g) return nullptr;
    g->actions = PtrArr_New(0);
    if (!g->actions) {
        Mem_Free(LC_UNIT, __LINE__, "null", g);
        return nullptr;
    }
    g->permanent_sum = nullptr;
    return g;
}

void Free_Einwirkungsgruppe(Einwirkungsgruppe* group)
{
    if (!group) return;
    if (group->actions) {
        // The elements go first because the list is the way to reach them; deleting the list does
        // not release them.
        for (int i = 0; i < group->actions->count; ++i)
            Free_Einwirkung(static_cast<Einwirkung*>(group->actions->items[i]));
        PtrArr_Delete(group->actions);
    }
    // The sum hangs beside the action list, not in it, so the loop above has not released it. Null
    // is fine here.
    Free_Einwirkung(group->permanent_sum);
    Mem_Free(LC_UNIT, __LINE__, "null", group);
}

Einwirkung* New_Einwirkung(int32_t type, int32_t kind, int32_t code, int32_t number, int32_t index,
                           const char* name, int32_t type_id, void* type_data)
{
    auto* a = static_cast<Einwirkung*>(Mem_Calloc(LC_UNIT, __LINE__, "null", 1, sizeof(Einwirkung)));
    if (!a) {
        // No object exists yet to carry the descriptor, so it is looked up once more just to
        // release the data the caller handed over.
        free_type_data(lookup(g_state.active.einwirkung, type_id), type_data);
        return nullptr;
    }
    // Initialising before anything can fail makes ObjHeader_Free valid on the failure path, even
    // when ObjHeader_Set was never reached.
    ObjHeader_Init(&a->header);
    a->flags = EINWIRKUNG_FLAG_GRUPPEN;
    a->kind = kind;
    a->code = code;
    a->options = 0;
    a->type = lookup(g_state.active.einwirkung, type_id);
    a->type_data = initial_type_data(a->type, type_data, a);
    a->load_cases = PtrArr_New(0);
    a->groups = PtrArr_New(0);
    // All failures after the allocation meet here. The test stops at the first one, so either list
    // may be null while the other exists, which is why each is checked before its deletion.
    if (!a->load_cases || !a->groups || !ObjHeader_Set(type, number, index, name, &a->header)) {
        ObjHeader_Free(&a->header);
        // Covers both origins of the data: handed in by the caller or made by create.
        free_type_data(a->type, a->type_data);
        if (a->load_cases) PtrArr_Delete(a->load_cases);
        if (a->groups) PtrArr_Delete(a->groups);
        Mem_Free(LC_UNIT, __LINE__, "null", a);
        return nullptr;
    }
    return a;
}

// Takes down everything the action owns but does not touch the list the action stands in; the
// caller has to remove the entry from there.
void Free_Einwirkung(Einwirkung* action)
{
    if (!action) return;
    if (action->load_cases) {
        for (int i = 0; i < action->load_cases->count; ++i)
            Free_Lastfall(static_cast<Lastfall*>(action->load_cases->items[i]));
        PtrArr_Delete(action->load_cases);
    }
    if (action->groups) {
        for (int i = 0; i < action->groups->count; ++i)
            Free_Lastfallgruppe(static_cast<Lastfallgruppe*>(action->groups->items[i]));
        PtrArr_Delete(action->groups);
    }
    // Uses the descriptor stored at construction, so the result does not depend on which table is
    // active by now.
    free_type_data(action->type, action->type_data);
    ObjHeader_Free(&action->header);
    Mem_Free(LC_UNIT, __LINE__, "null", action);
}

Lastfallgruppe* New_Lastfallgruppe(int32_t type_code, int32_t attribute, int32_t number, int32_t index,
                                   const char* name, int32_t type_id, void* type_data,
                                   Einwirkung* action, Lastfallgruppe* parent)
{
    auto* g = static_cast<Lastfallgruppe*>(Mem_Calloc(LC_UNIT, __LINE__, "null", 1, sizeof(Lastfallgruppe)));
    if (!g) {
        free_type_data(lookup(g_state.active.lastfallgruppe, type_id), type_data);
        return nullptr;
    }
    ObjHeader_Init(&g->header);
    g->attribute = attribute;
    // Action and parent are stored as plain back references; entering the group in the action's
    // list is left to Create_Lastfallgruppe.
    g->action = action;
    g->parent = parent;
    g->type = lookup(g_state.active.lastfallgruppe, type_id);
    g->type_data = initial_type_data(g->type, type_data, g);
    if (!ObjHeader_Set(type_code, number, index, name, &g->header)) {
        ObjHeader_Free(&g->header);
        free_type_data(g->type, g->type_data);
        Mem_Free(LC_UNIT, __LINE__, "null", g);
        return nullptr;
    }
    return g;
}

// Pointers to this group in load cases and sub-groups are left as they are. That does no harm when
// the whole action goes, since its load cases are released before its groups.
void Free_Lastfallgruppe(Lastfallgruppe* group)
{
    if (!group) return;
    ObjHeader_Free(&group->header);
    free_type_data(group->type, group->type_data);
    Mem_Free(LC_UNIT, __LINE__, "null", group);
}

Lastfall* New_Lastfall(int32_t type_code, int32_t number, int32_t index, const char* name,
                       int32_t type_id, void* type_data, Einwirkung* action, Lastfallgruppe* group)
{
    auto* l = static_cast<Lastfall*>(Mem_Calloc(LC_UNIT, __LINE__, "null", 1, sizeof(Lastfall)));
    if (!l) {
        free_type_data(lookup(g_state.active.lastfall, type_id), type_data);
        return nullptr;
    }
    ObjHeader_Init(&l->header);
    l->action = action;
    l->group = group;
    l->expansion = nullptr;
    l->param_mode = 0;
    l->params = nullptr;
    l->type = lookup(g_state.active.lastfall, type_id);
    l->type_data = initial_type_data(l->type, type_data, l);
    l->attachments = PtrArr_New(0);
    // The attachment list is made after the type data, so a create entry sees the load case
    // without one.
    if (!l->attachments || !ObjHeader_Set(type_code, number, index, name, &l->header)) {
        ObjHeader_Free(&l->header);
        free_type_data(l->type, l->type_data);
        if (l->attachments) PtrArr_Delete(l->attachments);
        Mem_Free(LC_UNIT, __LINE__, "null", l);
        return nullptr;
    }
    return l;
}

void Free_Lastfall(Lastfall* lc)
{
    if (!lc) return;
    // The expansion is a complete action with load cases of its own, so this recurses through
    // Free_Einwirkung and ends at load cases whose expansion is null.
    Free_Einwirkung(lc->expansion);
    if (lc->attachments) {
        for (int i = 0; i < lc->attachments->count; ++i)
            Free_Lastfall_Zusatz(static_cast<Lastfallzusatz*>(lc->attachments->items[i]));
    }
    ObjHeader_Free(&lc->header);
    if (lc->attachments) PtrArr_Delete(lc->attachments);
    if (lc->params) {
        // Two steps, because Set_Lastfall_Parameter allocates the record itself: first the
        // contents of the set, then the record.
        ParamSet_Free(lc->params);
        Mem_Free(LC_UNIT, __LINE__, "null", lc->params);
    }
    free_type_data(lc->type, lc->type_data);
    Mem_Free(LC_UNIT, __LINE__, "null", lc);
}

// An attachment has no header and no lists, so the allocation is the only step that can fail. A
// create entry that answers null still gives a valid attachment, just without type data.
Lastfallzusatz* New_Lastfall_Zusatz(int32_t type_id, void* type_data, Lastfall* owner)
{
    auto* z = static_cast<Lastfallzusatz*>(Mem_Calloc(LC_UNIT, __LINE__, "null", 1, sizeof(Lastfallzusatz)));
    if (!z) {
        free_type_data(lookup(g_state.active.zusatz, type_id), type_data);
        return nullptr;
    }
    z->owner = owner;
    z->type = lookup(g_state.active.zusatz, type_id);
    z->type_data = initial_type_data(z->type, type_data, z);
    return z;
}

void Free_Lastfall_Zusatz(Lastfallzusatz* attachment)
{
    if (!attachment) return;
    free_type_data(attachment->type, attachment->type_data);
    Mem_Free(LC_UNIT, __LINE__, "null", attachment);
}

Einwirkung* Create_Einwirkung(PtrArr* actions, int32_t type, int32_t kind, int32_t code, int32_t number,
                              int32_t index, const char* name, int32_t type_id, void* type_data)
{
    // Leaves before construction, so type_data is not taken over and stays with the caller. On the
    // later failures it has already been released.
    if (!actions) return nullptr;
    Einwirkung* a = New_Einwirkung(type, kind, code, number, index, name, type_id, type_data);
    if (!a) return nullptr;
    if (!Append_Liste(actions, a)) {
        // Releases the type data as well, so nothing is left for the caller to clean up.
        Free_Einwirkung(a);
        return nullptr;
    }
    return a;
}

// The action serves twice, as the back reference and as the owner of the list appended to. The
// parent is stored unchecked; it has to be a group of the same action.
Lastfallgruppe* Create_Lastfallgruppe(Einwirkung* action, int32_t type_code, int32_t attribute,
                                      int32_t number, int32_t index, const char* name, int32_t type_id,
                                      void* type_data, Lastfallgruppe* parent)
{
    if (!action) return nullptr;
    Lastfallgruppe* g =
        New_Lastfallgruppe(type_code, attribute, number, index, name, type_id, type_data, action, parent);
    if (!g) return nullptr;
    if (!Append_Liste(action->groups, g)) {
        Free_Lastfallgruppe(g);
        return nullptr;
    }
    return g;
}

// The group is only referenced, not checked against the action's groups. The load case goes into
// the action's list, since groups keep no list of members.
Lastfall* Create_Lastfall(Einwirkung* action, int32_t type_code, int32_t number, int32_t index,
                          const char* name, int32_t type_id, void* type_data, Lastfallgruppe* group)
{
    if (!action) return nullptr;
    Lastfall* l = New_Lastfall(type_code, number, index, name, type_id, type_data, action, group);
    if (!l) return nullptr;
    if (!Append_Liste(action->load_cases, l)) {
        Free_Lastfall(l);
        return nullptr;
    }
    return l;
}

Lastfallzusatz* Create_Lastfall_Zusatz(Lastfall* lc, int32_t type_id, void* type_data)
{
    if (!lc) return nullptr;
    Lastfallzusatz* z = New_Lastfall_Zusatz(type_id, type_data, lc);
    if (!z) return nullptr;
    if (!Append_Liste(lc->attachments, z)) {
        Free_Lastfall_Zusatz(z);
        return nullptr;
    }
    return z;
}

int Set_Lastfall_Parameter(Lastfall* lc, int32_t mode, const ParamSet* params)
{
    if (!lc) return 1;
    // Stored before the copy is tried, so the new mode stands even when the function answers 0.
    lc->param_mode = mode;
    // Also catches null given to a load case that has no set.
    if (params == lc->params) return 1;  // its own set: nothing to copy
    if (!params) {
        if (lc->params) {
            ParamSet_Free(lc->params);
            Mem_Free(LC_UNIT, __LINE__, "null", lc->params);
            lc->params = nullptr;
        }
        return 1;
    }
    // An existing set is reused as the target of the copy; only a new one needs ParamSet_Init
    // first.
    if (!lc->params) {
        lc->params = static_cast<ParamSet*>(Mem_Calloc(LC_UNIT, __LINE__, "null", 1, sizeof(ParamSet)));
        if (!lc->params) return 0;
        ParamSet_Init(lc->params);
    }
    // After a failed copy the set stays attached to the load case and is released with it.
    return ParamSet_Copy(lc->params, params) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Classification
// ---------------------------------------------------------------------------

Lastfall_Kind_Callback Set_Lastfall_Kind_Callback(Lastfall_Kind_Callback classifier)
{
    // The previous classifier is handed back so that a caller can install its own for a while and
    // then restore the old one.
    Lastfall_Kind_Callback previous = g_state.classifier;
    g_state.classifier = classifier;
    return previous;
}

Lastfall_Kind_Callback Get_Lastfall_Kind_Callback() { return g_state.classifier; }

Lastfall_Kontext_Nachweis_Fn Set_Lastfall_Kontext_Nachweis(Lastfall_Kontext_Nachweis_Fn fn)
{
    Lastfall_Kontext_Nachweis_Fn previous = g_state.line_check;
    g_state.line_check = fn;
    return previous;
}

// A group decides for its members, whose own type code is then ignored: group type 30 gives 56,
// type 0 gives 0, and types 1 and 1000 give 1. Without a group the load case's type code is
// returned unmapped, so 34 stays 34.
int Get_Lastfall_Kind(const Lastfall* lc)
{
    if (!lc) return LASTFALL_ART_ADDITIV;
    if (!lc->group) return lc->header.type;
    switch (lc->group->header.type) {
    case 0: return LASTFALL_ART_EXPANDIERT;
    case 30: return LASTFALL_ART_EXKLUSIV_MAX;
    default: return LASTFALL_ART_ADDITIV;
    }
}

int Classify_Lastfall(const Lastfall* lc, const void* line)
{
    if (!lc) return LASTFALL_ART_ADDITIV;
    if (!g_state.classifier) return Get_Lastfall_Kind(lc);
    // The classifier judges groups only here, so an ungrouped load case keeps its own code whether
    // or not one is installed.
    if (!lc->group) return lc->header.type;
    void* check = (line && g_state.line_check) ? g_state.line_check(line) : nullptr;
    int answer = g_state.classifier(lc->group, check);
    // Any answer but 30 counts as additive, 0 included. Get_Lastfall_Kind, used without a
    // classifier, does tell group type 0 apart as 0.
    return answer == 30 ? LASTFALL_ART_EXKLUSIV_MAX : LASTFALL_ART_ADDITIV;
}

// Passes the classifier's answer on unmapped, so an exclusive group reads 30 here, where the
// load-case functions say 56. The cast is needed because the callback takes a non-const object.
int Classify_Lastfallgruppe(const Lastfallgruppe* group, void* context)
{
    if (!group) return LASTFALL_ART_ADDITIV;
    if (g_state.classifier) return g_state.classifier(const_cast<Lastfallgruppe*>(group), context);
    return group->header.type == 30 ? 30 : LASTFALL_ART_ADDITIV;
}

// Asks about the enclosing group and maps the answer to load-case kinds, 30 becoming 56. A parent
// of kind 0 is reported only through the classifier; by type code alone it counts as additive.
int Classify_Lastfallgruppe_Parent(const Lastfallgruppe* group)
{
    if (!group || !group->parent) return LASTFALL_ART_ADDITIV;
    if (g_state.classifier) {
        switch (g_state.classifier(group->parent, nullptr)) {
        case 0: return LASTFALL_ART_EXPANDIERT;
        case 30: return LASTFALL_ART_EXKLUSIV_MAX;
        default: return LASTFALL_ART_ADDITIV;
        }
    }
    return group->parent->header.type == 30 ? LASTFALL_ART_EXKLUSIV_MAX : LASTFALL_ART_ADDITIV;
}

// ---------------------------------------------------------------------------
// Permanent sum and expansion
// ---------------------------------------------------------------------------

namespace {

// Carries the sum under construction and its collecting load case S, which takes the attachments
// of load cases that get no counterpart of their own.
struct SummeContext {
    Einwirkung* sum;
    Lastfall* s;
};

int merge_into_sum(Lastfall* lc, int32_t*, void* user)
{
    auto* ctx = static_cast<SummeContext*>(user);
    // Answers 1, not 0: load cases of other actions are skipped, while 0 would stop the iteration
    // and make the whole build fail.
    if (!lc->action || lc->action->header.type != EINWIRKUNG_STAENDIG) return 1;
    Lastfall* target = ctx->s;
    // Stays -1 for load cases that simply add up and go into S. An ungrouped load case of type 30
    // to 56 keeps its code, say 34, and a member of a type 30 group gets 56; these need a load
    // case of their own, since exclusive ones must not be added together.
    int code = -1;
    if (!lc->group && lc->header.type >= 30 && lc->header.type <= 56)
        code = lc->header.type;
    else if (lc->group && lc->group->header.type == 30)
        code = 56;
    if (code >= 0) {
        // Number, index and name are taken over, so the counterpart in the sum can be matched to
        // its source.
        target = New_Lastfall(code, lc->header.id, lc->header.key, lc->header.name, lc->type ? lc->type->id : 0,
                              nullptr, ctx->sum, nullptr);
        if (!target) return 0;
        if (!Append_Liste(ctx->sum->load_cases, target)) {
            // Needed only while the list has not taken the target. Once appended it belongs to the
            // sum and goes with it if a later merge fails.
            Free_Lastfall(target);
            return 0;
        }
    }
    for (int i = 0; i < Get_Lastfall_Zusatz_Anzahl(lc); ++i) {
        Lastfallzusatz* z = Get_Lastfall_Zusatz(lc, i);
        // The merge entry comes from the sum's descriptor, not the source action's; the builder
        // has made sure it exists before the iteration starts.
        if (z && !ctx->sum->type->merge(z, target)) return 0;
    }
    return 1;
}

}  // namespace

int Build_Summe_Staendige_Lasten(Einwirkungsgruppe* group)
{
    if (!group) return 0;
    // The old sum goes first, so a failed rebuild leaves the group with none instead of an
    // outdated one.
    Free_Summe_Staendige_Lasten(group);
    Einwirkung* sum = New_Einwirkung(EINWIRKUNG_STAENDIG, 1, 1, 0, 0, "Summe ständige Lasten", 0, nullptr);
    if (!sum) return 0;
    // Attached before it is complete, so each failure below can clean up through the one release
    // function.
    group->permanent_sum = sum;
    // Merging depends on the active table answering type id 0 with a descriptor that has a merge
    // entry. With the default table the build therefore ends here with 0.
    if (!sum->type || !sum->type->merge) {
        Free_Summe_Staendige_Lasten(group);
        return 0;
    }
    // Type 98 lies outside the range 30 to 56 that marks the separate load cases. S is created
    // before the iteration, so it stands first in the list.
    Lastfall* s = Create_Lastfall(sum, 98, 0, 0, "S", 0, nullptr, nullptr);
    if (!s) {
        Free_Summe_Staendige_Lasten(group);
        return 0;
    }
    SummeContext ctx = {sum, s};
    // The iteration answers 0 when a merge failed and also when there was no
    // load case at all: both leave the group without a permanent sum.
    if (ForEach_Lastfall(group, merge_into_sum, &ctx) == 0) {
        Free_Summe_Staendige_Lasten(group);
        return 0;
    }
    // Also reached when all load cases belong to variable actions: the sum then exists with an
    // empty S.
    return 1;
}

void Free_Summe_Staendige_Lasten(Einwirkungsgruppe* group)
{
    if (!group) return;
    Free_Einwirkung(group->permanent_sum);
    // Without this, releasing the group or building again would free the same action twice.
    group->permanent_sum = nullptr;
}

int Rebuild_Lastfall_Expansion(Lastfall* lc)
{
    if (!lc) return 0;
    // The old expansion goes in every case, so a load case that no longer has code 0 ends up
    // without one, and that counts as success.
    Free_Einwirkung(lc->expansion);
    lc->expansion = nullptr;
    // The group's code takes precedence over the load case's own, as in Get_Lastfall_Kind; the
    // classifier is not asked.
    int code = lc->group ? lc->group->header.type : lc->header.type;
    if (code == 0 && lc->type && lc->type->expand) return lc->type->expand(lc);
    return 1;
}

// ---------------------------------------------------------------------------
// Imperfections
// ---------------------------------------------------------------------------

namespace {

// Offsets are applied with wrap-around so that numbers read from a damaged
// file (for example INT32_MIN) cannot overflow.
int32_t wrap_add(int32_t a, int32_t b)
{
    // Unsigned arithmetic wraps modulo 2^32, which also makes a negative b work as a subtraction.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int Is_Imperfection(const void* entry)
{
    // The offset itself does not count: 50000 is an ordinary number, 50001 is imperfection 1.
    return entry && static_cast<const ObjectHeader*>(entry)->id > IMPERFECTION_OFFSET ? 1 : 0;
}

int32_t Get_Imperfection_Number(const void* entry)
{
    // 50003 gives 3. Valid results are at least 1, so -1 cannot be mistaken for a number.
    return Is_Imperfection(entry) ? wrap_add(static_cast<const ObjectHeader*>(entry)->id, -IMPERFECTION_OFFSET) : -1;
}

// Whether the entry is an imperfection is decided by its number, not its index; only then is the
// offset taken off the index, so 50002 gives 2.
int32_t Get_Imperfection_Index(const void* entry)
{
    return Is_Imperfection(entry) ? wrap_add(static_cast<const ObjectHeader*>(entry)->key, -IMPERFECTION_OFFSET) : -1;
}

// Reverses Get_Imperfection_Number for n from 1 up: 3 gives 50003. For 0 it gives 50000, which
// Is_Imperfection does not accept.
int32_t Make_Imperfection_Number(int32_t n) { return wrap_add(n, IMPERFECTION_OFFSET); }

int32_t Make_Imperfection_Index(int32_t i) { return wrap_add(i, IMPERFECTION_OFFSET); }
