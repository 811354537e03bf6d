// Check groups and checks: construction through the type lookups of the
// active table, the list operations of the four lists of the model, the walk
// with removal, the counts, the type-word accessors and the removal of
// references to actions and load cases.  The table state (active, write and
// settable copy) lives here too.
#include "design/checkmodel.h"

#include "base/memhelp.h"
#include "design/editorservices.h"

// Builds, owns and walks the objects that hang below a check group. A constructor asks the active
// table for a type descriptor once and stores it in the object; later steps such as freeing data
// or removing references use that stored descriptor, so a change of table affects new objects and
// not existing ones. Ownership runs downwards: freeing a group frees its checks, and freeing a
// check frees the contents of its three lists. The list functions first resolve their owner to a
// list pointer and leave the work to the shared list helpers. One module-wide state record holds
// the tables and the current models, so every caller sees the same settings.
#define CM_UNIT "design/checkmodel.cpp"

namespace {

// The entries follow the field order of NachweistypTabelle: check group, check, load-collective
// group. The table is also the fallback when a setter gets null.
const NachweistypTabelle kDefaultTable = {Nachweisgruppe_Typ_Default, Nachweis_Typ_Default,
                                          LastkollektivGruppe_Typ_Default};

// The active and settable tables are held as copies, while the write table and the two current
// models are borrowed pointers that nothing here frees through this record.
struct CheckmodelState {
    NachweistypTabelle active;
    const NachweistypTabelle* write;
    NachweistypTabelle settable;
    Einwirkungsgruppe* current_actions;
    Nachweisgruppe* current_checks;
};

// Copies kDefaultTable twice, so that table has to be defined above this line: objects in one
// source file are initialised in the order of their definitions.
CheckmodelState g_state = {kDefaultTable, nullptr, kDefaultTable, nullptr, nullptr};

// A table may leave a lookup null; that gives the same answer as a lookup that does not know the
// number.
const ParameterTyp* lookup(ParameterTyp_Lookup fn, int32_t number) { return fn ? fn(number) : nullptr; }

// These four helpers turn a null owner into a null list, which is why the list functions below
// pass their owner on without a check of their own. The list comes back modifiable even from a
// const owner, because const covers the pointer in the record and not the list it points to.
PtrArr* checks_of(const Nachweisgruppe* g) { return g ? g->checks : nullptr; }
PtrArr* extr_of(const Nachweis* n) { return n ? n->extremierungen : nullptr; }
PtrArr* lks_of(const Nachweis* n) { return n ? n->lastkollektive : nullptr; }
PtrArr* groups_of(const Nachweis* n) { return n ? n->gruppen : nullptr; }

// Releases type data through the type's free entry (when both exist).
void free_type_data(const ParameterTyp* type, void* data)
{
    // Data without a descriptor, or whose descriptor has no free entry, is left alone and stays
    // the responsibility of whoever created it.
    if (type && type->free && data) type->free(data, type);
}

// Removes `element` (searched from the end) from the list and frees it.
template <typename T>
void delete_from_end(PtrArr* list, T* element, void (*free_fn)(T*))
{
    // An element that is not found in the list is not freed either, so a call with an object of
    // another owner leaves that object intact.
    if (!list || !element) return;
    for (int i = list->count - 1; i >= 0; --i) {
        if (list->items[i] == element) {
            // The element leaves the list before it is freed, so the list holds no pointer to it
            // while the free function runs. The search ends here, so the list should hold the
            // element once.
            PtrArr_Remove(list, i);
            free_fn(element);
            return;
        }
    }
}

// Frees every element of the list from the last to the first and empties it.
template <typename T>
void clear_list(PtrArr* list, void (*free_fn)(T*))
{
    if (!list) return;
    // Taking the last element each time means no other element has to move up. The count is read
    // again on every pass, and the list itself survives empty and can be filled again.
    while (list->count > 0) {
        T* e = static_cast<T*>(PtrArr_Remove(list, list->count - 1));
        free_fn(e);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

const ParameterTyp* Nachweisgruppe_Typ_Default(int32_t) { return nullptr; }
const ParameterTyp* Nachweis_Typ_Default(int32_t) { return nullptr; }
const ParameterTyp* LastkollektivGruppe_Typ_Default(int32_t) { return nullptr; }
const ParameterTyp* Nachweistyp_Null_1(int32_t) { return nullptr; }
const ParameterTyp* Nachweistyp_Null_2(int32_t) { return nullptr; }
const ParameterTyp* Nachweistyp_Null_3(int32_t) { return nullptr; }
const ParameterTyp* Nachweistyp_Null_4(int32_t) { return nullptr; }
const ParameterTyp* Nachweistyp_Null_5(int32_t) { return nullptr; }
const ParameterTyp* Nachweistyp_Null_6(int32_t) { return nullptr; }

// Answers a copy, so a caller can keep it, install another table, and later pass the address of
// the copy to the setter to restore the earlier state.
NachweistypTabelle Get_Nachweistyp_Tabelle_Aktiv() { return g_state.active; }

void Set_Nachweistyp_Tabelle_Aktiv(const NachweistypTabelle* table)
{
    // The three lookups are copied, so the caller's table may go out of scope after the call.
    g_state.active = table ? *table : kDefaultTable;
}

const NachweistypTabelle* Get_Nachweistyp_Tabelle_Schreiben() { return g_state.write; }

const NachweistypTabelle* Set_Nachweistyp_Tabelle_Schreiben(const NachweistypTabelle* table)
{
    // Unlike the active table, this one is kept as a pointer: it must stay valid until it is
    // replaced. Handing back the previous pointer lets nested writers each restore what they
    // found.
    const NachweistypTabelle* previous = g_state.write;
    g_state.write = table;
    return previous;
}

void Get_Nachweistyp_Tabelle(NachweistypTabelle* out)
{
    // A null target leaves everything unchanged.
    if (out) *out = g_state.settable;
}

void Set_Nachweistyp_Tabelle(const NachweistypTabelle* table)
{
    g_state.settable = table ? *table : kDefaultTable;
}

void Reset_Checkmodel_State()
{
    // Only the state is reset. The current models are forgotten and not freed, and existing
    // objects keep the descriptors they were built with.
    g_state.active = kDefaultTable;
    g_state.write = nullptr;
    g_state.settable = kDefaultTable;
    g_state.current_actions = nullptr;
    g_state.current_checks = nullptr;
}

Nachweisgruppe* Get_Aktuelle_Nachweisgruppe() { return g_state.current_checks; }
Einwirkungsgruppe* Get_Aktuelle_Einwirkungsgruppe() { return g_state.current_actions; }

void Set_Aktuelle_Modelle(Einwirkungsgruppe* actions, Nachweisgruppe* checks)
{
    // Both pointers are replaced together, so that the pair belongs to the same run. Ownership
    // stays with the caller.
    g_state.current_actions = actions;
    g_state.current_checks = checks;
}

// ---------------------------------------------------------------------------
// Check groups
// ---------------------------------------------------------------------------

Nachweisgruppe* New_Nachweisgruppe() { return New_Nachweisgruppe_Header(0, 0, 0, nullptr, 0, nullptr); }

Nachweisgruppe* New_Nachweisgruppe_Header(int32_t type, int32_t number, int32_t index, const char* name,
                                          int32_t type_number, void* type_data)
{
    // The lookup comes before the allocation, because even a failed allocation needs the
    // descriptor to release the type data that was handed in.
    const ParameterTyp* t = lookup(g_state.active.nachweisgruppe, type_number);
    auto* g = static_cast<Nachweisgruppe*>(Mem_Calloc(CM_UNIT, __LINE__, "Nachweisgruppe", 1, sizeof(Nachweisgruppe)));
    if (!g) {
        // The constructor takes over the type data from this point on: on failure it is released
        // here through its type, and the caller must not free it again.
        free_type_data(t, type_data);
        return nullptr;
    }
    // The header is initialised before anything can fail, since the failure path below frees it
    // even when ObjHeader_Set was never reached.
    ObjHeader_Init(&g->header);
    g->type_number = type_number;
    g->type = t;
    g->type_data = type_data;
    g->checks = PtrArr_New(0);
    // If the list could not be created, the header is not set at all. The clean-up then passes a
    // null list on and relies on PtrArr_Delete accepting it.
    if (!g->checks || !ObjHeader_Set(type, number, index, name, &g->header)) {
        PtrArr_Delete(g->checks);
        free_type_data(t, g->type_data);
        ObjHeader_Free(&g->header);
        Mem_Free(CM_UNIT, __LINE__, "Nachweisgruppe", g);
        return nullptr;
    }
    // Data handed in takes precedence; the type creates its own only when none was given. This
    // runs last so that the create entry receives a group with its header and list in place. A
    // null answer from it does not fail the construction.
    if (!g->type_data && t && t->create) g->type_data = t->create(g);
    return g;
}

void Free_Nachweisgruppe(Nachweisgruppe* g)
{
    if (!g) return;
    // Must happen before the memory goes, otherwise the getters of the current models would hand
    // out a freed group. The actions are forgotten too but not freed. Freeing any other group
    // leaves the current models alone.
    if (g == g_state.current_checks) Set_Aktuelle_Modelle(nullptr, nullptr);
    if (g->checks) {
        // The checks are freed in place without being taken out of the list, which is acceptable
        // because the list is deleted right after. Nothing called from here may walk this list.
        for (int i = 0; i < g->checks->count; ++i) Free_Nachweis(static_cast<Nachweis*>(g->checks->items[i]));
        PtrArr_Delete(g->checks);
    }
    // Uses the descriptor stored at construction and not the active table, which may have been
    // changed since.
    free_type_data(g->type, g->type_data);
    ObjHeader_Free(&g->header);
    Mem_Free(CM_UNIT, __LINE__, "Nachweisgruppe", g);
}

// ---------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------

Nachweis* New_Nachweis(int32_t content, int32_t number, int32_t index, const char* name, int32_t type_number,
                       void* data)
{
    // As with the check group, the descriptor is needed first so that data handed in can be
    // released when the allocation fails.
    const ParameterTyp* t = lookup(g_state.active.nachweis, type_number);
    auto* n = static_cast<Nachweis*>(Mem_Calloc(CM_UNIT, __LINE__, "Nachweis", 1, sizeof(Nachweis)));
    if (!n) {
        free_type_data(t, data);
        return nullptr;
    }
    ObjHeader_Init(&n->header);
    n->type_number = type_number;
    n->type = t;
    n->data = data;
    n->extremierungen = PtrArr_New(0);
    n->lastkollektive = PtrArr_New(0);
    n->gruppen = PtrArr_New(0);
    // The bit for the group list is added to whatever content the caller gives: content 0x3 is
    // stored as 0x10000003. Any failed list skips the header step, and the clean-up below covers
    // every combination of lists that did or did not come into being.
    if (!n->extremierungen || !n->lastkollektive || !n->gruppen ||
        !ObjHeader_Set(content | NW_TYP_MIT_GRUPPENLISTE, number, index, name, &n->header)) {
        PtrArr_Delete(n->extremierungen);
        PtrArr_Delete(n->lastkollektive);
        PtrArr_Delete(n->gruppen);
        free_type_data(t, n->data);
        ObjHeader_Free(&n->header);
        Mem_Free(CM_UNIT, __LINE__, "Nachweis", n);
        return nullptr;
    }
    // Creates default data only when the caller gave none, and only once the check is complete,
    // since the create entry receives the check as its owner.
    if (!n->data && t && t->create) n->data = t->create(n);
    return n;
}

void Clear_Nachweis(Nachweis* n)
{
    // Empties the check but keeps it usable: header, type, check data and the three empty lists
    // remain. Free_Nachweis builds on this.
    if (!n) return;
    clear_list<Extremierung>(n->extremierungen, Free_Extremierung);
    clear_list<Lastkollektiv>(n->lastkollektive, Free_Lastkollektiv);
    clear_list<Lastkollektivgruppe>(n->gruppen, Free_Lastkollektivgruppe);
}

void Free_Nachweis(Nachweis* n)
{
    if (!n) return;
    // The contents go first, while the lists that lead to them still exist; after that the lists
    // themselves can be deleted.
    Clear_Nachweis(n);
    PtrArr_Delete(n->extremierungen);
    PtrArr_Delete(n->lastkollektive);
    PtrArr_Delete(n->gruppen);
    free_type_data(n->type, n->data);
    ObjHeader_Free(&n->header);
    Mem_Free(CM_UNIT, __LINE__, "Nachweis", n);
}

// The cast is unchecked. It holds only for checks whose data is a Nachweisdaten record, so checks
// with data of another layout must not be passed here or to the two functions below.
Nachweisdaten* Get_Nachweisdaten(const Nachweis* n) { return n ? static_cast<Nachweisdaten*>(n->data) : nullptr; }

const CheckTypeRecord* Get_Nachweis_Typrecord(const Nachweis* n)
{
    const Nachweisdaten* d = Get_Nachweisdaten(n);
    return d ? d->param : nullptr;
}

int32_t Get_Nachweis_Typnummer(const Nachweis* n)
{
    const Nachweisdaten* d = Get_Nachweisdaten(n);
    // This is the number in the check data, not the type_number of the check itself, which selects
    // the descriptor. The two are separate fields and can differ. Without data the answer is 0.
    return d ? d->type_number : 0;
}

// ---------------------------------------------------------------------------
// Creation in place
// ---------------------------------------------------------------------------

Nachweis* Create_Nachweis(Nachweisgruppe* g, int32_t content, int32_t number, int32_t index, const char* name,
                          int32_t type_number, void* data)
{
    if (!g) return nullptr;
    Nachweis* n = New_Nachweis(content, number, index, name, type_number, data);
    if (!n) return nullptr;
    // If appending fails, the new check is freed together with the data it has taken over,
    // provided its type has a free entry.
    if (!Add_Nachweis(g, n)) {
        Free_Nachweis(n);
        return nullptr;
    }
    return n;
}

Extremierung* Create_Extremierung(Nachweis* n, int32_t type, int32_t number, int32_t index, const char* name)
{
    if (!n) return nullptr;
    Extremierung* e = New_Extremierung(type, number, index, name);
    if (!e) return nullptr;
    if (!Add_Nachweis_Extremierung(n, e)) {
        Free_Extremierung(e);
        return nullptr;
    }
    // The back pointer is set here and not by the Add or Insert functions, so code that appends an
    // extremization by itself has to set it too. It comes after the append because on failure the
    // object is already gone.
    e->check = n;
    return e;
}

Lastkollektiv* Create_Lastkollektiv(Nachweis* n, int32_t type, int32_t number, int32_t index, const char* name)
{
    if (!n) return nullptr;
    Lastkollektiv* lk = New_Lastkollektiv(type, number, index, name);
    if (!lk) return nullptr;
    if (!Add_Nachweis_Lastkollektiv(n, lk)) {
        Free_Lastkollektiv(lk);
        return nullptr;
    }
    // As with extremizations, the owning check is entered only once the collective is really in
    // its list.
    lk->check = n;
    return lk;
}

Lastkollektivgruppe* Create_Lastkollektivgruppe(Nachweis* n, int32_t type, int32_t number, int32_t index,
                                                const char* name, int32_t type_number, void* type_data)
{
    if (!n) return nullptr;
    Lastkollektivgruppe* g = New_Lastkollektivgruppe(type, number, index, name, type_number, type_data);
    if (!g) return nullptr;
    if (!Add_Nachweis_Lastkollektivgruppe(n, g)) {
        Free_Lastkollektivgruppe(g);
        return nullptr;
    }
    // The group type's entries receive just the group, so this pointer is their way to the check.
    // It is not yet set while New_Lastkollektivgruppe runs.
    g->check = n;
    return g;
}

// ---------------------------------------------------------------------------
// The four lists
// ---------------------------------------------------------------------------

int Add_Nachweis(Nachweisgruppe* g, Nachweis* n) { return Append_Liste(checks_of(g), n); }
// The check leaves the list alive, and the caller becomes its owner: it must be inserted elsewhere
// or passed to Free_Nachweis.
Nachweis* Remove_Nachweis(Nachweisgruppe* g, int i) { return static_cast<Nachweis*>(Remove_Liste(checks_of(g), i)); }
int Get_Nachweis_Anzahl(const Nachweisgruppe* g) { return Get_Liste_Anzahl(checks_of(g)); }
int Get_Nachweis_Position(const Nachweisgruppe* g, const Nachweis* n) { return Get_Liste_Position(checks_of(g), n); }
Nachweis* Get_Nachweis(const Nachweisgruppe* g, int i) { return static_cast<Nachweis*>(Get_Liste_Element(checks_of(g), i)); }
int Insert_Nachweis(Nachweisgruppe* g, int i, Nachweis* n) { return Insert_Liste(checks_of(g), i, n); }
int Swap_Nachweis(Nachweisgruppe* g, int i, int j) { return Swap_Liste(checks_of(g), i, j); }
// Number, index and name are three separate keys of the object header. None of them is the
// position in the list that Get_Nachweis takes.
Nachweis* Find_Nachweis(const Nachweisgruppe* g, int32_t number)
{
    return static_cast<Nachweis*>(Find_Liste_Nummer(checks_of(g), number));
}
Nachweis* Find_Nachweis_Index(const Nachweisgruppe* g, int32_t index)
{
    return static_cast<Nachweis*>(Find_Liste_Index(checks_of(g), index));
}
Nachweis* Find_Nachweis_Name(const Nachweisgruppe* g, const char* name)
{
    return static_cast<Nachweis*>(Find_Liste_Name(checks_of(g), name));
}
// Both sorts reorder the list itself, so positions obtained earlier no longer point to the same
// checks.
void Sort_Nachweise(Nachweisgruppe* g) { Sort_Liste_Nummer(checks_of(g)); }
void Sort_Nachweise_Index(Nachweisgruppe* g) { Sort_Liste_Index(checks_of(g)); }

int Add_Nachweis_Extremierung(Nachweis* n, Extremierung* e) { return Append_Liste(extr_of(n), e); }
Extremierung* Remove_Nachweis_Extremierung(Nachweis* n, int i)
{
    return static_cast<Extremierung*>(Remove_Liste(extr_of(n), i));
}
int Get_Extremierung_Anzahl(const Nachweis* n) { return Get_Liste_Anzahl(extr_of(n)); }
int Get_Extremierung_Position(const Nachweis* n, const Extremierung* e) { return Get_Liste_Position(extr_of(n), e); }
Extremierung* Get_Extremierung(const Nachweis* n, int i) { return static_cast<Extremierung*>(Get_Liste_Element(extr_of(n), i)); }
int Insert_Nachweis_Extremierung(Nachweis* n, int i, Extremierung* e) { return Insert_Liste(extr_of(n), i, e); }
int Swap_Nachweis_Extremierung(Nachweis* n, int i, int j) { return Swap_Liste(extr_of(n), i, j); }
Extremierung* Find_Nachweis_Extremierung(const Nachweis* n, int32_t number)
{
    return static_cast<Extremierung*>(Find_Liste_Nummer(extr_of(n), number));
}
Extremierung* Find_Extremierung_Index(const Nachweis* n, int32_t index)
{
    return static_cast<Extremierung*>(Find_Liste_Index(extr_of(n), index));
}
Extremierung* Find_Extremierung_Name(const Nachweis* n, const char* name)
{
    return static_cast<Extremierung*>(Find_Liste_Name(extr_of(n), name));
}
void Sort_Extremierungen(Nachweis* n) { Sort_Liste_Nummer(extr_of(n)); }
// Takes the extremization out and frees it, in contrast to Remove_Nachweis_Extremierung, which
// hands it back to the caller.
void Delete_Nachweis_Extremierung(Nachweis* n, Extremierung* e) { delete_from_end(extr_of(n), e, Free_Extremierung); }

int Add_Nachweis_Lastkollektiv(Nachweis* n, Lastkollektiv* lk) { return Append_Liste(lks_of(n), lk); }
Lastkollektiv* Remove_Nachweis_Lastkollektiv(Nachweis* n, int i)
{
    return static_cast<Lastkollektiv*>(Remove_Liste(lks_of(n), i));
}
int Get_Lastkollektiv_Anzahl(const Nachweis* n) { return Get_Liste_Anzahl(lks_of(n)); }
int Get_Lastkollektiv_Position(const Nachweis* n, const Lastkollektiv* lk) { return Get_Liste_Position(lks_of(n), lk); }
Lastkollektiv* Get_Lastkollektiv(const Nachweis* n, int i) { return static_cast<Lastkollektiv*>(Get_Liste_Element(lks_of(n), i)); }
int Insert_Nachweis_Lastkollektiv(Nachweis* n, int i, Lastkollektiv* lk) { return Insert_Liste(lks_of(n), i, lk); }
int Swap_Nachweis_Lastkollektiv(Nachweis* n, int i, int j) { return Swap_Liste(lks_of(n), i, j); }
Lastkollektiv* Find_Nachweis_Lastkollektiv(const Nachweis* n, int32_t number)
{
    return static_cast<Lastkollektiv*>(Find_Liste_Nummer(lks_of(n), number));
}
Lastkollektiv* Find_Lastkollektiv_Index(const Nachweis* n, int32_t index)
{
    return static_cast<Lastkollektiv*>(Find_Liste_Index(lks_of(n), index));
}
Lastkollektiv* Find_Lastkollektiv_Name(const Nachweis* n, const char* name)
{
    return static_cast<Lastkollektiv*>(Find_Liste_Name(lks_of(n), name));
}
void Sort_Lastkollektive(Nachweis* n) { Sort_Liste_Nummer(lks_of(n)); }
void Delete_Nachweis_Lastkollektiv(Nachweis* n, Lastkollektiv* lk) { delete_from_end(lks_of(n), lk, Free_Lastkollektiv); }

int Add_Nachweis_Lastkollektivgruppe(Nachweis* n, Lastkollektivgruppe* g) { return Append_Liste(groups_of(n), g); }
Lastkollektivgruppe* Remove_Nachweis_Lastkollektivgruppe(Nachweis* n, int i)
{
    return static_cast<Lastkollektivgruppe*>(Remove_Liste(groups_of(n), i));
}
int Get_Lastkollektivgruppen_Anzahl(const Nachweis* n) { return Get_Liste_Anzahl(groups_of(n)); }
int Get_Lastkollektivgruppe_Position(const Nachweis* n, const Lastkollektivgruppe* g)
{
    return Get_Liste_Position(groups_of(n), g);
}
Lastkollektivgruppe* Get_Lastkollektivgruppe(const Nachweis* n, int i)
{
    return static_cast<Lastkollektivgruppe*>(Get_Liste_Element(groups_of(n), i));
}
int Insert_Nachweis_Lastkollektivgruppe(Nachweis* n, int i, Lastkollektivgruppe* g)
{
    return Insert_Liste(groups_of(n), i, g);
}
int Swap_Nachweis_Lastkollektivgruppe(Nachweis* n, int i, int j) { return Swap_Liste(groups_of(n), i, j); }
Lastkollektivgruppe* Find_Nachweis_Lastkollektivgruppe(const Nachweis* n, int32_t number)
{
    return static_cast<Lastkollektivgruppe*>(Find_Liste_Nummer(groups_of(n), number));
}
Lastkollektivgruppe* Find_Lastkollektivgruppe_Index(const Nachweis* n, int32_t index)
{
    return static_cast<Lastkollektivgruppe*>(Find_Liste_Index(groups_of(n), index));
}
Lastkollektivgruppe* Find_Lastkollektivgruppe_Name(const Nachweis* n, const char* name)
{
    return static_cast<Lastkollektivgruppe*>(Find_Liste_Name(groups_of(n), name));
}
void Sort_Lastkollektivgruppen(Nachweis* n) { Sort_Liste_Nummer(groups_of(n)); }
void Delete_Nachweis_Lastkollektivgruppe(Nachweis* n, Lastkollektivgruppe* g)
{
    delete_from_end(groups_of(n), g, Free_Lastkollektivgruppe);
}

// ---------------------------------------------------------------------------
// Walks and counts
// ---------------------------------------------------------------------------

int ForEach_Nachweis(Nachweisgruppe* g, ForEach_Nachweis_Fn fn, void* user)
{
    // A missing group, list or function ends the walk before any call, with the same answer 0 that
    // a stop gives.
    if (!g || !g->checks || !fn) return 0;
    int answer = 0;
    int32_t i = 0;
    // Both bounds are tested on every pass because the function can set the index to any value and
    // the list can shrink. An index moved outside the list ends the walk.
    while (i >= 0 && i < g->checks->count) {
        auto* n = static_cast<Nachweis*>(g->checks->items[i]);
        // Empty slots are stepped over without a call and leave the last answer unchanged.
        if (!n) {
            ++i;
            continue;
        }
        // The function gets the address of the index, so it can repeat, skip or go back. With an
        // ordinary answer the index is still raised by one afterwards: to visit position 4 next,
        // it has to store 3.
        answer = fn(n, &i, user);
        if (answer == 0) break;
        if (answer == -1) {
            // The function may have moved the index; the check at the current
            // index is the one removed.
            if (i >= 0 && i < g->checks->count) Free_Nachweis(static_cast<Nachweis*>(PtrArr_Remove(g->checks, i)));
            // The index stays, since the next check has moved into the gap. With checks A, B, C
            // and answer -1 for A, B is then at index 0 and is visited next. If the index was
            // moved out of range, nothing is removed and the walk ends.
            continue;
        }
        ++i;
    }
    return answer;
}

int Count_Nachweis_Varianten(const Nachweis* n)
{
    int count = 0;
    for (int i = 0; i < Get_Extremierung_Anzahl(n); ++i) {
        // Sub-extremizations count as alternatives of which one is already covered by the
        // extremization itself. Extremizations with 0, 1, 2 and 4 subs give 0 + 0 + 1 + 3 = 4.
        const int subs = Get_Unterextremierung_Anzahl(Get_Extremierung(n, i));
        if (subs >= 2) count += subs - 1;
    }
    return count;
}

int Count_Nachweis_Items(const Nachweis* n, int32_t mask)
{
    if (!n) return 0;
    int count = 0;
    // The bits add up independently. Mask 0x1003 for a check with 3 extremizations, one of them
    // with 2 subs, and 2 collectives gives 3 + 2 + 1 = 6. The group bit counts the groups, not the
    // collectives they supply.
    if (mask & ZAEHLE_EXTREMIERUNGEN) count += Get_Extremierung_Anzahl(n);
    if (mask & ZAEHLE_LASTKOLLEKTIVE) count += Get_Lastkollektiv_Anzahl(n);
    if (mask & ZAEHLE_GRUPPEN) count += Get_Lastkollektivgruppen_Anzahl(n);
    if (mask & ZAEHLE_VARIANTEN) count += Count_Nachweis_Varianten(n);
    return count;
}

int Count_Nachweisgruppe_Items(const Nachweisgruppe* g, int32_t mask)
{
    int count = 0;
    // Adds the same masked count over all checks; a group without checks gives 0.
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i) count += Count_Nachweis_Items(Get_Nachweis(g, i), mask);
    return count;
}

int Count_Nachweis_Gruppen_Lks(const Nachweis* n)
{
    int count = 0;
    // Counts the collectives that the groups supply, which Count_Nachweis_Items does not include.
    // The number comes from each group on request, so it can change when the data behind the group
    // changes.
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(n); ++i)
        count += Get_LastkollektivGruppe_Lk_Anzahl(Get_Lastkollektivgruppe(n, i));
    return count;
}

int Count_Nachweisgruppe_Gruppen_Lks(const Nachweisgruppe* g)
{
    int count = 0;
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i) count += Count_Nachweis_Gruppen_Lks(Get_Nachweis(g, i));
    return count;
}

// ---------------------------------------------------------------------------
// Type word
// ---------------------------------------------------------------------------

namespace {
// Reads the object as an ObjectHeader without a check. This works because the header is the first
// member of the model's records; a new record type must keep it there to be usable with the
// functions below.
int32_t type_word(const void* object) { return static_cast<const ObjectHeader*>(object)->type; }
}  // namespace

int Is_Aussergewoehnlich(const void* o) { return o && (type_word(o) & NW_TYP_AUSSERGEWOEHNLICH) ? 1 : 0; }
int Is_Erdbeben(const void* o) { return o && (type_word(o) & NW_TYP_ERDBEBEN) ? 1 : 0; }
// Null counts as not active, so a 0 does not prove that the object exists and is switched off.
int Is_Aktiv(const void* o) { return o && !(type_word(o) & NW_TYP_AUS) ? 1 : 0; }

int32_t Situation_Ohne_Einwirkung(int32_t type, const Einwirkungsgruppe* actions)
{
    // Starts with the situation bits that are set in the type and strikes out those for which an
    // action turns up; all other bits are dropped. The loop ends early once nothing is missing.
    int32_t missing = type & (NW_TYP_AUSSERGEWOEHNLICH | NW_TYP_ERDBEBEN);
    for (int i = 0; missing && i < Get_Einwirkung_Anzahl(actions); ++i) {
        const Einwirkung* a = Get_Einwirkung(actions, i);
        // Kinds up to 5 belong to neither of the two situations and cannot satisfy a bit.
        if (!a || a->kind <= 5) continue;
        // The conditional picks the bit and the complement clears it. For type 0x300000 and a
        // single action of kind 99, the accidental bit goes and 0x200000 is returned; an action of
        // kind 100 added to it brings the result to 0.
        missing &= ~(a->kind == 6 || a->kind == 99 ? NW_TYP_AUSSERGEWOEHNLICH : NW_TYP_ERDBEBEN);
    }
    return missing;
}

int Set_Aktiv(void* o, int on)
{
    if (!o) return 0;
    // The old state is read before the bit changes, so that a caller can switch an object off for
    // a while and restore it with the returned value.
    const int before = Is_Aktiv(o);
    auto* h = static_cast<ObjectHeader*>(o);
    // Only this one bit changes. Type 0x101000 switched on becomes 0x100000 and the answer is 0,
    // because the object was off before.
    if (on) h->type &= ~NW_TYP_AUS;
    else h->type |= NW_TYP_AUS;
    return before;
}

// ---------------------------------------------------------------------------
// References
// ---------------------------------------------------------------------------

void Remove_Nachweis_Refs(Nachweis* n, void* object)
{
    if (!n || !object) return;
    // Only lines are removed here; an extremization stays in the check even when it has no lines
    // left. The object is used for comparison by its address, so call this before the action or
    // load case is freed.
    for (int i = Get_Extremierung_Anzahl(n) - 1; i >= 0; --i) {
        Extremierung* e = Get_Extremierung(n, i);
        Remove_Extremierung_Zeilen_Objekt(e, object);
        for (int k = Get_Unterextremierung_Anzahl(e) - 1; k >= 0; --k)
            Remove_Extremierung_Zeilen_Objekt(Get_Unterextremierung(e, k), object);
    }
    for (int i = Get_Lastkollektiv_Anzahl(n) - 1; i >= 0; --i)
        Remove_Lastkollektiv_Zeilen_Objekt(Get_Lastkollektiv(n, i), object);
    // The collectives of a group come from its type, so only the type knows where the object is
    // referenced. Types without a remove_ref entry are skipped.
    for (int i = 0; i < Get_Lastkollektivgruppen_Anzahl(n); ++i) {
        Lastkollektivgruppe* g = Get_Lastkollektivgruppe(n, i);
        if (g && g->type && g->type->remove_ref) g->type->remove_ref(g, object, g->type);
    }
}

void Remove_Nachweisgruppe_Refs(Nachweisgruppe* g, void* object)
{
    if (!g || !object) return;
    // Applies the removal to every check of the group; the checks themselves remain.
    for (int i = 0; i < Get_Nachweis_Anzahl(g); ++i) Remove_Nachweis_Refs(Get_Nachweis(g, i), object);
}

Nachweisgruppe* Update_Nachweisgruppe_Via_Editor(Nachweisgruppe* g, Einwirkungsgruppe* actions)
{
    const EditorServices& s = Get_Editor_Services();
    // The slot is tested on each call, so the editors may fill it at any time before. A null
    // answer can mean an empty slot or a null result of the service itself.
    return s.update_nachweise ? s.update_nachweise(g, actions) : nullptr;
}
