// Property panels of the actions editor: activity rules and row events.
#include "editors/einw_panels.h"

#include "base/busyind.h"
#include "base/textutil.h"
#include "editors/einw_model.h"
#include "platform/zudizarada.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// Limits that the row-state functions and the deletion check below read on each call. Callers
// reach this one object through the reference returned by Einw_Restrictions, so a change counts
// from the next query on.
EinwRestrictions g_restrictions;
bool g_eigenvalue_hint_shown = false;

int on(bool b) { return b ? EINW_ROW_ACTIVE : EINW_ROW_INACTIVE; }

ActionEntry* action_at(int position) { return Einw_ActionAt(position); }

// Numbers are whole; a huge or non-finite value cannot be one.
bool whole_number(double v, int* out)
{
    // Halves round away from zero, so 0.5 becomes 1 and 2.4 becomes 2. The range is tested before
    // the conversion, because rounding a value outside int would not give a usable number.
    if (!std::isfinite(v) || v < 0.5 || v > 2147483647.0)
        return false;
    *out = int(std::lround(v));
    return *out > 0;
}

} // namespace

EinwRestrictions& Einw_Restrictions() { return g_restrictions; }

// Fills both arrays completely, so callers need not preset them. Entry i of types belongs to type
// i + 1, hence the t - 1 in the loops.
void Einw_ActionRowStates(int n, int k, int kinds[7], int types[11])
{
    for (int i = 0; i < 7; ++i)
        kinds[i] = EINW_ROW_HIDDEN;
    for (int i = 0; i < 11; ++i)
        types[i] = EINW_ROW_HIDDEN;
    kinds[0] = kinds[1] = EINW_ROW_ACTIVE;
    // Only kinds 0, 1, 4 and 5 stay visible here; the early return leaves the other kinds and the
    // whole type block hidden.
    if (n == 5) {
        kinds[4] = kinds[5] = EINW_ROW_ACTIVE;
        return;
    }
    kinds[2] = on(n == 0);
    kinds[3] = on(n == 0 || n == 3);
    kinds[4] = on(n == 0);
    kinds[5] = on(n == 0 || n == 1 || n == 2);
    kinds[6] = on(n == 0);
    // With n = 1 and k = 3 this is true: types 1, 2, 3, 7, 8 and 11 become active, while 4 to 6, 9
    // and 10 stay visible but inactive.
    const bool a = (n == 0 && k == 2) || (n == 1 && k != 1 && k != 6);
    for (int t : {1, 2, 3, 7, 8})
        types[t - 1] = on(a);
    for (int t : {4, 5, 6})
        types[t - 1] = on(a && n != 1);
    // With n = 0 and k = 4 only types 9, 10 and 11 are active; k = 2 activates all eleven.
    const bool zwang = n == 0 && (k == 2 || k == 4);
    types[8] = types[9] = on(zwang);
    types[10] = on(zwang || (n == 1 && a));
}

// Accepts a null load case, which counts as having neither action nor folder.
EinwLoadCaseRowStates Einw_LoadCaseRowStates(const LoadCaseEntry* lc, int shown_type, int n)
{
    const int flags = g_restrictions.flags;
    const bool owned = lc && lc->action;
    const bool in_folder = lc && lc->folder;
    EinwLoadCaseRowStates s{};
    s.number = s.name = EINW_ROW_ACTIVE;
    // With "owner only" the box can only be cleared.
    s.none_box = (flags & EINW_ARG_OWNER_ONLY) ? on(!owned) : EINW_ROW_ACTIVE;
    s.action_list = on(owned);
    s.folder_list = (flags & EINW_ARG_NO_FOLDERS) ? EINW_ROW_INACTIVE : on(owned);
    // A load case inside a folder shows no type of its own, so hiding takes precedence over the
    // owned test in the next two rows.
    const bool hidden = n == 5 || in_folder;
    s.type_list = hidden ? EINW_ROW_HIDDEN : on(owned);
    s.groups = hidden ? EINW_ROW_HIDDEN : on(owned && shown_type == 2);
    return s;
}

EinwFolderRowStates Einw_FolderRowStates(const FolderEntry* f, int n)
{
    EinwFolderRowStates s{};
    s.name = s.action_list = s.parent_list = EINW_ROW_ACTIVE;
    // For n = 5 the panel shows kind 2 whatever the folder has stored; the folder itself is not
    // changed. The bridge list follows this shown kind, not the stored one.
    s.shown_kind = n == 5 ? 2 : (f ? f->kind : 0);
    s.kind_list = n == 5 ? EINW_ROW_INACTIVE : EINW_ROW_ACTIVE;
    s.bridge_list = s.shown_kind == 2 ? EINW_ROW_ACTIVE : EINW_ROW_HIDDEN;
    return s;
}

EinwImperfectionRowStates Einw_ImperfectionRowStates(const ImperfectionEntry* im, int imperfection_types)
{
    EinwImperfectionRowStates s{};
    s.number = s.name = EINW_ROW_ACTIVE;
    // The argument is a bit mask: 1 permits the manual type, 2 the eigenvalue type, 3 both.
    s.manual = on(imperfection_types & 1);
    s.eigenvalue = on(imperfection_types & 2);
    s.eigen_rows = on(im && im->type == 2);
    return s;
}

// The first object found as shown decides alone, in the order action, folder, load case,
// imperfection. A class-wide flag blocks every object of that class; the locked id blocks a single
// one. Folders have no locked id.
int Einw_DeletionAllowed()
{
    const LoadStructure& m = Einw_Model();
    const EinwRestrictions& r = g_restrictions;
    if (m.shown_action)
        return !(r.flags & EINW_ARG_NO_ACTIONS) && m.shown_action->id != r.locked_action;
    if (m.shown_folder)
        return !(r.flags & EINW_ARG_NO_FOLDERS);
    if (m.shown_load_case)
        return !(r.flags & EINW_ARG_NO_LOAD_CASES) && m.shown_load_case->id != r.locked_load_case;
    if (m.shown_imperfection)
        return !(r.flags & EINW_ARG_NO_IMPERFECTIONS) && m.shown_imperfection->id != r.locked_imperfection;
    return m.unassigned_armed;  // the unassigned node: always; the start panel: never
}

// The kind selects the cast, and any value other than 0 or 1 is taken as an imperfection, so it
// must match the real type of the object. Returns 1 when a number was stored.
int Einw_OnNumberEntered(int kind, void* object, double* field)
{
    if (!object || !field)
        return 0;
    int* number = kind == 0   ? &static_cast<ActionEntry*>(object)->number
                  : kind == 1 ? &static_cast<LoadCaseEntry*>(object)->number
                              : &static_cast<ImperfectionEntry*>(object)->number;
    if (*field == *number)
        return 0;
    int value;
    // An unusable entry, such as -3 or NaN, is replaced in the field by the stored number, so the
    // panel and the model agree again.
    if (!whole_number(*field, &value)) {
        *field = *number;
        return 0;
    }
    *number = value;
    *field = value;
    if (kind == 0)
        Einw_SortActionsByNumber();
    else if (kind == 1) {
        Einw_RefreshTexts(static_cast<LoadCaseEntry*>(object));
        Einw_SortLoadCasesByNumber();
    } else {
        Einw_RefreshTexts(static_cast<ImperfectionEntry*>(object));
        Einw_SortImperfectionsByNumber();
    }
    return 1;
}

int Einw_OnFolderActionChosen(FolderEntry* f, int position)
{
    if (!f)
        return 0;
    ActionEntry* a = action_at(position);
    if (a == f->action)
        return 0;
    Einw_SetFolderAction(f, a);
    return 1;
}

int Einw_OnFolderParentChosen(FolderEntry* f, int serial)
{
    if (!f)
        return 0;
    FolderEntry* p = Einw_FolderOfSerial(serial);
    if (p == f->parent)
        return 0;
    // The choice list offers only folders of the same action outside the
    // folder's subtree; anything else would break the tree.
    if (p && (p->action != f->action || Einw_FolderIsBelow(p, f)))
        return 0;
    // The new parent must be linked before the propagation call, which starts from this folder.
    f->parent = p;
    Einw_PropagateFolderAction(f);
    return 1;
}

int Einw_OnLoadCaseActionChosen(LoadCaseEntry* lc, int position)
{
    if (!lc)
        return 0;
    ActionEntry* a = action_at(position);
    if (a == lc->action)
        return 0;
    Einw_SetLoadCaseAction(lc, a);
    return 1;
}

int Einw_OnLoadCaseFolderChosen(LoadCaseEntry* lc, int serial)
{
    if (!lc)
        return 0;
    FolderEntry* f = Einw_FolderOfSerial(serial);
    // A null folder is accepted and takes the load case out of its folder; a folder of a different
    // action is refused.
    if (f == lc->folder || (f && f->action != lc->action))
        return 0;
    lc->folder = f;
    return 1;
}

int Einw_OnLoadCaseTypeChosen(LoadCaseEntry* lc, int position)
{
    LoadStructure& m = Einw_Model();
    if (!lc)
        return 0;
    // The position indexes the list offered at the moment, not the type itself. A position outside
    // that list gives type 0.
    const int t = position >= 0 && position < m.offered_load_case_type_count ? m.offered_load_case_types[position] : 0;
    if (t == lc->type)
        return 0;
    lc->type = t;
    m.last_load_case_type = t;
    return 1;
}

int Einw_OnFolderKindChosen(FolderEntry* f, int position)
{
    LoadStructure& m = Einw_Model();
    if (!f)
        return 0;
    const int k = position >= 0 && position < m.offered_folder_kind_count ? m.offered_folder_kinds[position] : 0;
    const int changed = k != f->kind;
    f->kind = k;
    // Remembered even if the kind stays the same, unlike the load case type, which is remembered
    // only on a change.
    m.last_folder_kind = k;
    return changed;
}

int Einw_OnImperfectionTypeChosen(ImperfectionEntry* im, int type)
{
    if (!im || (type != 1 && type != 2) || im->type == type)
        return 0;
    im->type = type;
    // The hint appears once, until Einw_ResetEigenvalueHint clears the flag. The type is already
    // stored by then, so the message does not affect the choice.
    if (type == 2 && !g_eigenvalue_hint_shown) {
        g_eigenvalue_hint_shown = true;
        Init_Message();
        for (const char* l :
             {"Hinweis zum Imperfektionstyp \"Eigenwert\" bei Stahlbetonnachweisen:", " ",
              "Beim Imperfektionstyp \"Eigenwert\" wird eine Vorverformung ermittelt,",
              "mit der die Auswirkung des Kriechens beim Knicknachweis berücksichtigt",
              "werden kann. Wir empfehlen stattdessen, Kriechen über die Modifikation",
              "der Spannungs-Dehnungslinie (entspr. EC 2, 3.1.4) zu berücksichtigen.", " ",
              "Zur Aktivierung siehe Stabbezogene Bemessungsoptionen, Register Eurocode 2,",
              "Schalttafel \"Kriechen und Schwinden\". Diese gilt dann auch für die",
              "Gebrauchtstauglichkeitsnachweise und berücksichtigt zudem den Schwindeinfluss.", " ",
              "Auf keinen Fall sollten beide Ansätze gleichzeitig verwendet werden!"})
            Fill_Message(l);
        Draw_Message();
    }
    return 1;
}

void Einw_ResetEigenvalueHint() { g_eigenvalue_hint_shown = false; }

// Replaces the pairs with a copy of n rows, owned by the imperfection and released with free. The
// old block goes first, so the input arrays must not point into it. Null arrays or n <= 0 simply
// clear the pairs.
void Einw_SetImperfectionPairs(ImperfectionEntry* im, const double* cases, const double* factors, int n)
{
    if (!im)
        return;
    std::free(im->pairs);
    im->pairs = nullptr;
    im->pair_count = 0;
    if (!cases || !factors || n <= 0)
        return;
    auto* p = static_cast<ImperfectionPair*>(std::malloc(sizeof(ImperfectionPair) * size_t(n)));
    if (!p)
        return;  // the imperfection keeps no pairs
    for (int i = 0; i < n; ++i) {
        // A number outside int keeps the row (the state check names it)
        // without an undefined conversion.
        const double v = cases[i];
        // 12.0 gives load case 12, while NaN or 3e9 gives 0; the factor is kept either way.
        p[i].load_case = std::isfinite(v) && std::fabs(v) < 2e9 ? int(std::lround(v)) : 0;
        p[i].factor = factors[i];
    }
    // Pointer and count are set only after all rows are filled, so the count never exceeds what
    // the block holds.
    im->pairs = p;
    im->pair_count = n;
}

void Einw_StoreAltGroupNames(const char* const names[10])
{
    LoadStructure& m = Einw_Model();
    for (int g = 0; g < EINW_ALT_GROUPS; ++g) {
        // A null name is stored as an empty one. Storing comes first because the shortening below
        // works in place on the model's own text.
        Einw_SetAltGroupName(g, Trim_Blanks(names[g] ? names[g] : ""));
        char* whole = m.alt_group_names[g];
        size_t len = std::strlen(whole);
        // Drops one char at a time from the end and measures again until the text is at most 250
        // pixels wide or only three chars remain, so a very wide short name may still exceed the
        // limit.
        while (len > 3 && Text_Pixel_Width_Font(whole, 0x1000) > 250)
            whole[--len] = '\0';
    }
}
