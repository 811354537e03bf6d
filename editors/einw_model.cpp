// The load-structure model of the actions editor (see the header): records,
// their lists, creation, sorting, lookups, host services and release.
#include "editors/einw_model.h"

#include "base/textblock.h"
#include "base/textutil.h"
#include "editors/einw_kinds.h"
#include "platform/dadovarevaz.h"
#include "platform/zudizarada.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Holds the one load-structure model, created on first use, with linked lists of actions, folders,
// load cases and imperfections that own their records. The plain New functions allocate, blank the
// name and append; the user and host creators then fill in number, id and links, and the user ones
// finish by opening the record's panel. Records refer to each other by plain pointers, so a record
// must be out of its list and out of the shown pointers before it is freed. Callers outside mostly
// work with ids, which are looked up by walking a list.
LoadStructure* g_model = nullptr;
int g_fail_allocations = 0;
int g_allocations_before_failure = 0;

// Each name starts with a three-character prefix, "A: " for group 0 and "B: " for group 1.
// Einw_GetAltGroupName and Einw_SetAltGroupName skip exactly these three characters, so the format
// and their offset belong together.
void init_alt_groups(LoadStructure& m)
{
    for (int g = 0; g < EINW_ALT_GROUPS; ++g)
        std::snprintf(m.alt_group_names[g], sizeof m.alt_group_names[g], "%c: ", 'A' + g);
}

// The counters simulate a shortage of memory: after Einw_FailAllocations(2, 3) three records are
// created, the next two requests return null, and then all is normal again. Records come zeroed
// from calloc, so links, comments and ids start as null or 0, and they must be released with
// std::free, not delete.
void* alloc_record(size_t size)
{
    if (g_fail_allocations > 0 && g_allocations_before_failure > 0) {
        --g_allocations_before_failure;
    } else if (g_fail_allocations > 0) {
        --g_fail_allocations;
        return nullptr;
    }
    return std::calloc(1, size);
}

void alloc_failure(const char* line) { Editors_AllocFailureBox("Sorry", line); }

template <class T>
void append(EinwList<T>& list, T* r)
{
    Einw_Append(list, r);
}

// The exchange sort of the editor: the first record that has a later record
// with a smaller number is exchanged with the first such later record, until
// none is left. Once a position holds a record no later record undercuts,
// every earlier position keeps that property, so one scan per position gives
// the same order as restarting at the head after each exchange.
template <class T>
void sort_by_number(EinwList<T>& list)
{
    // The vector keeps the records while the list is taken apart, so they are relinked and not
    // copied: pointers and ids stay valid, but positions in the list change. Equal numbers may
    // swap places: numbers 2a, 2b, 1 become 1, 2b, 2a, because the exchange moves 2a to the end.
    std::vector<T*> v;
    v.reserve((size_t)list.count);
    for (T* r = list.head; r; r = r->next)
        v.push_back(r);
    for (size_t p = 0; p + 1 < v.size(); ++p)
        for (size_t q = p + 1; q < v.size(); ++q)
            if (v[q]->number < v[p]->number)
                std::swap(v[p], v[q]);
    // The list must be empty before the records are appended again, otherwise they would be
    // counted twice and linked to their old neighbours.
    list.head = list.tail = nullptr;
    list.count = 0;
    for (T* r : v)
        append(list, r);
}

template <class T>
T* by_id(const EinwList<T>& list, int id)
{
    for (T* r = list.head; r; r = r->next)
        if (r->id == id)
            return r;
    return nullptr;
}

// Builds the two display texts stored in a record. Number 7 gives "  7" as number text and "7: "
// plus the trimmed name as label, cut to 30 characters. The texts do not follow a change of number
// or name by themselves, so this has to run after either.
void refresh_texts(char* number_text, char* label_text, int number, const char* name)
{
    std::snprintf(number_text, EINW_NUMBER_TEXT, "%3d", number);
    std::snprintf(label_text, 31, "%d: %s", number, Trim_Blanks(name));
}

bool offered(const int* list, int count, int value)
{
    for (int i = 0; i < count; ++i)
        if (list[i] == value)
            return true;
    return false;
}

} // namespace

// The free functions release a record and what it owns but do not unlink it; the caller does that
// first, or drops the whole list as Einw_FreeAll does.
void Einw_FreeAction(ActionEntry* a)
{
    Free_String(a->comment);
    std::free(a);
}

void Einw_FreeFolder(FolderEntry* f)
{
    Free_String(f->comment);
    std::free(f);
}

void Einw_FreeLoadCase(LoadCaseEntry* lc)
{
    Free_String(lc->comment);
    // The extension belongs to the record and goes through std::free, so whoever attaches one must
    // take it from malloc or calloc and give up ownership.
    std::free(lc->extension);
    std::free(lc);
}

void Einw_FreeImperfection(ImperfectionEntry* im)
{
    Free_String(im->comment);
    std::free(im->extension);
    std::free(im->pairs);
    std::free(im);
}

void Einw_RefreshTexts(LoadCaseEntry* lc) { refresh_texts(lc->number_text, lc->label_text, lc->number, lc->name); }

void Einw_RefreshTexts(ImperfectionEntry* im)
{
    refresh_texts(im->number_text, im->label_text, im->number, im->name);
}

// Creates the model at the first call, so callers always get a valid object. Einw_ResetModel
// assigns into the same object, which keeps references to it usable.
LoadStructure& Einw_Model()
{
    if (!g_model) {
        g_model = new LoadStructure;
        init_alt_groups(*g_model);
    }
    return *g_model;
}

void Einw_ResetModel()
{
    // The records must go first: the assignment below overwrites the list heads, and the records
    // could no longer be reached. It also wipes settings, hooks and group names, so the letter
    // prefixes have to be written again.
    Einw_FreeAll();
    Einw_Model() = LoadStructure();
    init_alt_groups(Einw_Model());
    g_fail_allocations = 0;
    g_allocations_before_failure = 0;
}

void Einw_FailAllocations(int n, int after)
{
    g_fail_allocations = n > 0 ? n : 0;
    g_allocations_before_failure = after > 0 ? after : 0;
}

void Editors_AllocFailureBox(const char* first, const char* line)
{
    Init_Message();
    Set_Message_Title("Speicherallokierungsfehler");
    if (first)
        Fill_Message(first);
    Fill_Message(line);
    Draw_Message();
}

// ---- Names --------------------------------------------------------------------------

void Apostrophes_To_Backquotes(char* text)
{
    for (; text && *text; ++text)
        if (*text == '\'')
            *text = '`';
}

// Writes a fixed-width name: cut or padded with blanks to width, then terminated, so the field
// needs width + 1 bytes and width must stay below 512. With width 5, a'b becomes a`b and two
// blanks. Null text gives all blanks. The answer is 1 if the field's content changed.
int Einw_SetName(char* field, int width, const char* text)
{
    char buf[512];
    int n = 0;
    for (; text && text[n] && n < width; ++n) {
        const unsigned char c = (unsigned char)text[n];
        // An apostrophe becomes a backquote, as in Apostrophes_To_Backquotes; the listed control
        // and special bytes become blanks, so the length stays the same.
        buf[n] = c == '\'' ? '`' : (c == 0xAE || c == 0xAF || c == 0x01 || c == '\r' || c == '\n') ? ' ' : (char)c;
    }
    for (; n < width; ++n)
        buf[n] = ' ';
    buf[width] = 0;
    if (std::memcmp(field, buf, (size_t)width + 1) == 0)
        return 0;
    std::memcpy(field, buf, (size_t)width + 1);
    return 1;
}

// ---- Creation ---------------------------------------------------------------------------

ActionEntry* Einw_NewAction()
{
    LoadStructure& m = Einw_Model();
    auto* a = static_cast<ActionEntry*>(alloc_record(sizeof(ActionEntry)));
    if (!a) {
        alloc_failure("Einwirkung kann nicht erzeugt werden");
        return nullptr;
    }
    a->fatigue_relevant = 1;
    a->kled_auto = 1;
    // The count is read before the record is appended: the first action gets class 0 and later
    // ones 2, which is what the rule gives for kind 1 and, for example, for kind 2 with type 11.
    a->kled_class = m.actions.count == 0 ? 0 : 2;
    Einw_SetName(a->name, EINW_ACTION_NAME, "");
    // From here on the list owns the record. Its id and number are still 0, and the caller has to
    // set them.
    append(m.actions, a);
    return a;
}

FolderEntry* Einw_NewFolder()
{
    auto* f = static_cast<FolderEntry*>(alloc_record(sizeof(FolderEntry)));
    if (!f) {
        alloc_failure("Ordner kann nicht erzeugt werden");
        return nullptr;
    }
    Einw_SetName(f->name, EINW_FOLDER_NAME, "");
    append(Einw_Model().folders, f);
    return f;
}

LoadCaseEntry* Einw_NewLoadCase()
{
    auto* lc = static_cast<LoadCaseEntry*>(alloc_record(sizeof(LoadCaseEntry)));
    if (!lc) {
        alloc_failure("Lastfall kann nicht erzeugt werden");
        return nullptr;
    }
    Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, "");
    append(Einw_Model().load_cases, lc);
    return lc;
}

ImperfectionEntry* Einw_NewImperfection()
{
    auto* im = static_cast<ImperfectionEntry*>(alloc_record(sizeof(ImperfectionEntry)));
    if (!im) {
        alloc_failure("Imperfektion kann nicht erzeugt werden");
        return nullptr;
    }
    Einw_SetName(im->name, EINW_LOAD_CASE_NAME, "");
    append(Einw_Model().imperfections, im);
    return im;
}

ActionEntry* Einw_UserNewAction()
{
    LoadStructure& m = Einw_Model();
    // Taken before the new record joins the list, so that its own number 0 plays no part.
    const int number = Einw_HighestNumber(m.actions) + 1;
    ActionEntry* a = Einw_NewAction();
    if (!a)
        return nullptr;
    Einw_SetName(a->name, EINW_ACTION_NAME, "neue Einwirkung");
    a->id = ++m.action_ids;
    a->number = number;
    // The new action is already counted, so a count of 1 means it is the first: it becomes a
    // permanent load, later ones variable loads.
    a->kind = m.actions.count == 1 ? 1 : 2;
    a->type = m.last_action_type;
    a->tree_state = 2;
    // Must come last, because opening the panel copies the id into the current ids.
    Einw_OpenPanelOf(EINW_NODE_ACTION, a);
    return a;
}

LoadCaseEntry* Einw_UserNewLoadCase()
{
    LoadStructure& m = Einw_Model();
    ActionEntry* action = nullptr;
    FolderEntry* folder = nullptr;
    // The new load case goes where the user is: directly under the shown action, beside the shown
    // load case, or into the shown folder. With none of these shown it stays unassigned. The place
    // is read before creation because Einw_OpenPanelOf replaces the shown pointers.
    if (m.shown_action) {
        action = m.shown_action;
    } else if (m.shown_load_case) {
        action = m.shown_load_case->action;
        folder = m.shown_load_case->folder;
    } else if (m.shown_folder) {
        action = m.shown_folder->action;
        folder = m.shown_folder;
    }
    const int number = Einw_HighestNumber(m.load_cases) + 1;
    LoadCaseEntry* lc = Einw_NewLoadCase();
    if (!lc)
        return nullptr;
    Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, "neuer Lastfall");
    lc->id = ++m.load_case_ids;
    lc->number = number;
    lc->action = action;
    // A load case without an action may not sit in a folder either.
    lc->folder = action ? folder : nullptr;
    // The last used type is taken again if it is still offered, otherwise the first offered one,
    // or -1 if none is offered.
    if (offered(m.offered_load_case_types, m.offered_load_case_type_count, m.last_load_case_type))
        lc->type = m.last_load_case_type;
    else
        lc->type = m.offered_load_case_type_count > 0 ? m.offered_load_case_types[0] : -1;
    // Only the alternative type, 2, carries on the last group. Another type gets group 1, and as
    // that is remembered below, the next alternative load case starts at group 1 too.
    lc->alt_group = lc->type == 2 ? m.last_alt_group : 1;
    m.last_load_case_type = lc->type;
    m.last_alt_group = lc->alt_group;
    refresh_texts(lc->number_text, lc->label_text, lc->number, lc->name);
    Einw_OpenPanelOf(EINW_NODE_LOAD_CASE, lc);
    return lc;
}

FolderEntry* Einw_UserNewFolder()
{
    LoadStructure& m = Einw_Model();
    // A folder hangs below an action, so without one the request ends with a message and null.
    if (m.actions.count == 0) {
        Init_Message();
        Fill_Message("Erzeugen Sie bitte zunächst eine Einwirkung");
        Draw_Message();
        return nullptr;
    }
    // Without a usable shown record the folder goes to the first action. A shown folder becomes
    // the parent, a shown load case passes on its own folder, and a shown action gives a folder at
    // the top level.
    ActionEntry* action = m.actions.head;
    FolderEntry* parent = nullptr;
    if (m.shown_action) {
        action = m.shown_action;
    } else if (m.shown_folder && m.shown_folder->action) {
        action = m.shown_folder->action;
        parent = m.shown_folder;
    } else if (m.shown_load_case && m.shown_load_case->action) {
        action = m.shown_load_case->action;
        parent = m.shown_load_case->folder;
    }
    FolderEntry* f = Einw_NewFolder();
    if (!f)
        return nullptr;
    Einw_SetName(f->name, EINW_FOLDER_NAME, "Ordner für Lastfälle");
    f->action = action;
    f->parent = parent;
    // Norm type 5 has the one kind 2; otherwise the choice follows the same pattern as the
    // load-case type above.
    if (m.norm_type == 5)
        f->kind = 2;
    else if (offered(m.offered_folder_kinds, m.offered_folder_kind_count, m.last_folder_kind))
        f->kind = m.last_folder_kind;
    else
        f->kind = m.offered_folder_kind_count > 0 ? m.offered_folder_kinds[0] : -1;
    f->tree_state = 2;
    Einw_OpenPanelOf(EINW_NODE_FOLDER, f);
    return f;
}

ImperfectionEntry* Einw_UserNewImperfection()
{
    LoadStructure& m = Einw_Model();
    const int number = Einw_HighestNumber(m.imperfections) + 1;
    ImperfectionEntry* im = Einw_NewImperfection();
    if (!im)
        return nullptr;
    Einw_SetName(im->name, EINW_LOAD_CASE_NAME, "neue Imperfektion");
    im->id = ++m.imperfection_ids;
    im->number = number;
    im->type = 1;
    im->mode_parameter = 1;
    im->eigenform = 1;
    im->eccentricity = 0.0;
    im->creep_coefficient = 2.5;
    refresh_texts(im->number_text, im->label_text, im->number, im->name);
    Einw_OpenPanelOf(EINW_NODE_IMPERFECTION, im);
    return im;
}

// ---- Order, release, counts ----------------------------------------------------------------

void Einw_SortActionsByNumber() { sort_by_number(Einw_Model().actions); }
// Sorting changes the positions used by Einw_IndexOfId and Einw_IdAtIndex, so positions fetched
// earlier must be looked up again.
void Einw_SortLoadCasesByNumber() { sort_by_number(Einw_Model().load_cases); }
void Einw_SortImperfectionsByNumber() { sort_by_number(Einw_Model().imperfections); }

// Empties the lists but keeps the model and settings such as the norm type and the hooks. Without
// a model it returns at once and does not create one.
void Einw_FreeAll()
{
    if (!g_model)
        return;
    LoadStructure& m = *g_model;
    for (ActionEntry *a = m.actions.head, *n; a; a = n) {
        // The link is read before the record is freed, since it lies inside that record.
        n = a->next;
        Einw_FreeAction(a);
    }
    for (FolderEntry *f = m.folders.head, *n; f; f = n) {
        n = f->next;
        Einw_FreeFolder(f);
    }
    for (LoadCaseEntry *lc = m.load_cases.head, *n; lc; lc = n) {
        n = lc->next;
        Einw_FreeLoadCase(lc);
    }
    for (ImperfectionEntry *im = m.imperfections.head, *n; im; im = n) {
        n = im->next;
        Einw_FreeImperfection(im);
    }
    m.actions = {};
    m.folders = {};
    m.load_cases = {};
    m.imperfections = {};
    // Ids start again at 1 for the next records, so ids kept from before must not be used any
    // more.
    m.action_ids = m.load_case_ids = m.imperfection_ids = 0;
    // These pointers lead to records just freed and would dangle.
    m.shown_action = nullptr;
    m.shown_folder = nullptr;
    m.shown_load_case = nullptr;
    m.shown_imperfection = nullptr;
    m.unassigned_armed = 0;
}

void Einw_GetCounts(int* actions, int* load_cases, int* imperfections)
{
    const LoadStructure& m = Einw_Model();
    if (actions)
        *actions = m.actions.count;
    if (load_cases)
        *load_cases = m.load_cases.count;
    if (imperfections)
        *imperfections = m.imperfections.count;
}

int Einw_CountOfKind(int k)
{
    const LoadStructure& m = Einw_Model();
    return k == 1 ? m.load_cases.count : k == 2 ? m.imperfections.count : 0;
}

// Kinds 0 and 1 stand for themselves and other kinds are told apart by bridge type: type 0 gives
// 101, type 3 gives 104. Both counting functions below compare against this code.
int Einw_FolderKindCode(const FolderEntry* f)
{
    return f->kind == 0 || f->kind == 1 ? f->kind : 101 + f->bridge_type;
}

int Einw_CountFoldersOfKind(int code)
{
    int n = 0;
    for (const FolderEntry* f = Einw_Model().folders.head; f; f = f->next)
        n += Einw_FolderKindCode(f) == code;
    return n;
}

int Einw_CountLoadCasesOfKind(int code)
{
    int n = 0;
    // A load case without a folder is counted under no code.
    for (const LoadCaseEntry* lc = Einw_Model().load_cases.head; lc; lc = lc->next)
        n += lc->folder && Einw_FolderKindCode(lc->folder) == code;
    return n;
}

ActionEntry* Einw_ActionAt(int i)
{
    ActionEntry* a = Einw_Model().actions.head;
    for (; a && i > 0; --i)
        a = a->next;
    // Positions count from 0. A negative one skips the loop and is refused here; one past the end
    // has already run into null.
    return i == 0 ? a : nullptr;
}

int Einw_FolderSerial(const FolderEntry* f) { return f ? f->serial : 0; }

// Serials are given out by Einw_FillFolderChoice and hold until its next run. Serial 0 is the
// "kein Lastfallordner" entry and also marks folders left out of the list, hence the early null.
FolderEntry* Einw_FolderOfSerial(int s)
{
    if (s == 0)
        return nullptr;
    for (FolderEntry* f = Einw_Model().folders.head; f; f = f->next)
        if (f->serial == s)
            return f;
    return nullptr;
}

// ---- Lookups ------------------------------------------------------------------------------------

namespace {

template <class T>
int index_of(const EinwList<T>& list, int id)
{
    int i = 0;
    for (const T* r = list.head; r; r = r->next, ++i)
        if (r->id == id)
            return i;
    return -1;
}

template <class T>
T* by_number(const EinwList<T>& list, int number)
{
    for (T* r = list.head; r; r = r->next)
        if (r->number == number)
            return r;
    return nullptr;
}

} // namespace

// Here and in the functions below, 1 selects load cases and 2 imperfections. A position that is
// not found is -1, because 0 is a valid position.
int Einw_IndexOfId(int k, int id)
{
    const LoadStructure& m = Einw_Model();
    return k == 1 ? index_of(m.load_cases, id) : k == 2 ? index_of(m.imperfections, id) : -1;
}

int Einw_IdAtIndex(int k, int i)
{
    const LoadStructure& m = Einw_Model();
    if (i < 0)
        return -1;
    if (k == 1) {
        const LoadCaseEntry* r = Einw_At(m.load_cases, i);
        return r ? r->id : -1;
    }
    if (k == 2) {
        const ImperfectionEntry* r = Einw_At(m.imperfections, i);
        return r ? r->id : -1;
    }
    return -1;
}

int Einw_IdOfNumber(int k, int number)
{
    const LoadStructure& m = Einw_Model();
    if (k == 1) {
        const LoadCaseEntry* r = by_number(m.load_cases, number);
        return r ? r->id : 0;
    }
    if (k == 2) {
        const ImperfectionEntry* r = by_number(m.imperfections, number);
        return r ? r->id : 0;
    }
    // 0 can mean "not found" because the creators count ids up from 1.
    return 0;
}

int Einw_NumberOfId(int k, int id)
{
    const LoadStructure& m = Einw_Model();
    if (k == 1) {
        const LoadCaseEntry* r = by_id(m.load_cases, id);
        return r ? r->number : 0;
    }
    if (k == 2) {
        const ImperfectionEntry* r = by_id(m.imperfections, id);
        return r ? r->number : 0;
    }
    return 0;
}

// The type behind the pointer depends on the selector: LoadCaseEntry for 1, ImperfectionEntry for
// 2. The caller must cast accordingly, and the model keeps ownership.
void* Einw_RecordOfId(int k, int id)
{
    const LoadStructure& m = Einw_Model();
    if (k == 1)
        return by_id(m.load_cases, id);
    if (k == 2)
        return by_id(m.imperfections, id);
    return nullptr;
}

// Null means either an unknown id or a record without an extension; the two cannot be told apart
// here.
void* Einw_LoadCaseExtension(int id)
{
    const LoadCaseEntry* r = by_id(Einw_Model().load_cases, id);
    return r ? r->extension : nullptr;
}

void* Einw_ImperfectionExtension(int id)
{
    const ImperfectionEntry* r = by_id(Einw_Model().imperfections, id);
    return r ? r->extension : nullptr;
}

const char* Einw_ActionComment(int id)
{
    const ActionEntry* r = by_id(Einw_Model().actions, id);
    return r ? r->comment : nullptr;
}

const char* Einw_LoadCaseComment(int id)
{
    const LoadCaseEntry* r = by_id(Einw_Model().load_cases, id);
    return r ? r->comment : nullptr;
}

const char* Einw_ImperfectionComment(int id)
{
    const ImperfectionEntry* r = by_id(Einw_Model().imperfections, id);
    return r ? r->comment : nullptr;
}

int Einw_ActionIdOfLoadCase(int id)
{
    const LoadCaseEntry* r = by_id(Einw_Model().load_cases, id);
    return r && r->action ? r->action->id : 0;
}

int Einw_ActionInfo(int id, int* number, int* kind, int* type)
{
    const ActionEntry* a = by_id(Einw_Model().actions, id);
    // For an unknown id the outputs stay untouched, so the answer has to be checked before they
    // are used.
    if (!a)
        return 0;
    if (number)
        *number = a->number;
    if (kind)
        *kind = a->kind;
    if (type)
        *type = a->type;
    return 1;
}

// Any output may be null. The text buffers must hold EINW_LOAD_CASE_NAME + 1, EINW_ACTION_NAME + 1
// and 100 bytes. Unlike Einw_ActionInfo, an unknown id sets the numbers to 0 and the texts to "".
void Einw_LoadCaseInfo(int id, int* number, char* name, int* type_code, int* group, int* action_number,
                       char* action_name, char* type_name)
{
    const LoadCaseEntry* lc = by_id(Einw_Model().load_cases, id);
    auto put = [](char* out, const char* text, size_t size) {
        if (out)
            std::snprintf(out, size, "%s", text);
    };
    if (!lc) {
        for (int* p : {number, type_code, group, action_number})
            if (p)
                *p = 0;
        put(name, "", 1);
        put(action_name, "", 1);
        put(type_name, "", 1);
        return;
    }
    if (number)
        *number = lc->number;
    put(name, lc->name, EINW_LOAD_CASE_NAME + 1);
    // Inside a folder, the folder's kind plus one replaces the load case's own type, and group 99
    // marks this. The mark is needed because folder kind 0 and a plain type 1 both give code 1.
    if (type_code)
        *type_code = lc->folder ? lc->folder->kind + 1 : lc->type;
    if (group)
        *group = lc->folder ? 99 : lc->alt_group;
    if (lc->action) {
        if (action_number)
            *action_number = lc->action->number;
        put(action_name, lc->action->name, EINW_ACTION_NAME + 1);
        put(type_name, Einw_ActionTypeName(lc->action->kind, lc->action->type), 100);
    } else {
        if (action_number)
            *action_number = 0;
        put(action_name, "keine Zuordnung", EINW_ACTION_NAME + 1);
        put(type_name, "wird bei den Nachweisen nicht berücksichtigt", 100);
    }
}

// Reports the folder kind as it is, without the + 1 of Einw_LoadCaseInfo, and the bridge type as
// group for kind 2. An unknown id leaves the outputs unchanged. The label points into the record,
// so it is valid until that is freed.
void Einw_LoadCaseGroupInfo(int id, const char** label, int* number, int* kind, int* group)
{
    LoadCaseEntry* lc = by_id(Einw_Model().load_cases, id);
    if (!lc)
        return;
    refresh_texts(lc->number_text, lc->label_text, lc->number, lc->name);
    if (label)
        *label = lc->label_text;
    if (number)
        *number = lc->number;
    if (lc->folder) {
        if (kind)
            *kind = lc->folder->kind;
        if (group)
            *group = lc->folder->kind == 2 ? lc->folder->bridge_type : 0;
    } else {
        if (kind)
            *kind = lc->type;
        if (group)
            *group = lc->alt_group;
    }
}

void Einw_ImperfectionInfo(int id, const char** label, int* number, int* type)
{
    ImperfectionEntry* im = by_id(Einw_Model().imperfections, id);
    if (!im) {
        // Here an unknown id does fill the outputs, with a placeholder label that is a literal and
        // must not be written to.
        if (label)
            *label = " ??? ";
        if (number)
            *number = 0;
        if (type)
            *type = 0;
        return;
    }
    refresh_texts(im->number_text, im->label_text, im->number, im->name);
    if (label)
        *label = im->label_text;
    if (number)
        *number = im->number;
    if (type)
        *type = im->type;
}

// ---- Host services --------------------------------------------------------------------------------

int Einw_CreateLoadCase(int position, const char* name, int pictures)
{
    LoadStructure& m = Einw_Model();
    const int number = Einw_HighestNumber(m.load_cases) + 1;
    LoadCaseEntry* lc = Einw_NewLoadCase();
    if (!lc)
        return 0;
    lc->id = ++m.load_case_ids;
    lc->number = number;
    lc->host_mark = 1;
    lc->picture_count = pictures;
    Einw_SetName(lc->name, EINW_LOAD_CASE_NAME, name);
    lc->action = position >= 0 ? Einw_ActionAt(position) : nullptr;
    // Host load cases start as additive in group 1; the last type and group used in the panel are
    // neither read nor changed.
    lc->type = 1;
    lc->alt_group = 1;
    refresh_texts(lc->number_text, lc->label_text, lc->number, lc->name);
    return lc->id;
}

void Einw_ReleaseLoadCase(int id, int mode)
{
    LoadStructure& m = Einw_Model();
    LoadCaseEntry* lc = by_id(m.load_cases, id);
    if (!lc)
        return;
    // Mode 1 merely withdraws the host's mark and keeps the load case; any other mode deletes it.
    if (mode == 1) {
        lc->host_mark = 0;
        return;
    }
    // Order matters: the shown pointer is cleared and the record unlinked before it is freed, so
    // that neither panel nor list keeps a dead pointer.
    if (m.shown_load_case == lc)
        m.shown_load_case = nullptr;
    Einw_Unlink(m.load_cases, lc);
    Einw_FreeLoadCase(lc);
}

void Einw_MarkLoadCase(int id)
{
    LoadCaseEntry* lc = by_id(Einw_Model().load_cases, id);
    if (lc)
        lc->host_mark = 1;
}

void Einw_SetPictureCountHook(EinwPictureCountHook hook) { Einw_Model().picture_count_hook = hook; }

void Einw_RefreshPictureCounts()
{
    LoadStructure& m = Einw_Model();
    // Without a hook the stored counts stay as they are.
    if (!m.picture_count_hook)
        return;
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        lc->picture_count = m.picture_count_hook(lc->id);
}

void Einw_SetImportHook(EinwImportHook hook) { Einw_Model().import_hook = hook; }

// Only stores the values: captions already built and classes already derived stay until their
// functions in einw_kinds.cpp run again.
void Einw_SetNormType(int norm, int imperfection_switches)
{
    Einw_Model().norm_type = norm;
    Einw_Model().imperfection_types = imperfection_switches;
}

void Einw_SetLoadCaseLimit(int limit, const char* program)
{
    LoadStructure& m = Einw_Model();
    m.load_case_limit = limit;
    std::snprintf(m.program_name, sizeof m.program_name, "%s", program ? program : "");
}

void Einw_SetHelpTopic(const char* text)
{
    // Null keeps the present topic, whereas a null program name above is stored as an empty text.
    if (text)
        std::snprintf(Einw_Model().help_topic, sizeof Einw_Model().help_topic, "%s", text);
}

void Einw_SetCommentSwitches(int actions, int folders, int load_cases, int imperfections)
{
    int* s = Einw_Model().comment_switches;
    s[0] = actions;
    s[1] = folders;
    s[2] = load_cases;
    s[3] = imperfections;
}

// Returns the previous id so that the caller can put it back later. No check is made that the id
// exists, and the shown panel does not change.
int Einw_SetCurrentActionId(int id)
{
    const int old = Einw_Model().current_action_id;
    Einw_Model().current_action_id = id;
    return old;
}

int Einw_SetCurrentLoadCaseId(int id)
{
    const int old = Einw_Model().current_load_case_id;
    Einw_Model().current_load_case_id = id;
    return old;
}

int Einw_SetCurrentImperfectionId(int id)
{
    const int old = Einw_Model().current_imperfection_id;
    Einw_Model().current_imperfection_id = id;
    return old;
}

int Einw_GetCurrentActionId() { return Einw_Model().current_action_id; }
int Einw_GetCurrentLoadCaseId() { return Einw_Model().current_load_case_id; }
int Einw_GetCurrentImperfectionId() { return Einw_Model().current_imperfection_id; }

const char* Einw_GetAltGroupName(int g)
{
    if (g < 0 || g >= EINW_ALT_GROUPS)
        return "";
    return Einw_Model().alt_group_names[g] + 3;
}

int Einw_SetAltGroupName(int g, const char* text)
{
    if (g < 0 || g >= EINW_ALT_GROUPS)
        return 0;
    char* name = Einw_Model().alt_group_names[g] + 3;
    char buf[EINW_ALT_GROUP_NAME + 1];
    Einw_SetName(buf, EINW_ALT_GROUP_NAME, text);
    // Einw_SetName pads with blanks, but group names are kept without padding, so just the
    // original length is copied: "Wind" for group 0 gives "A: Wind". The character replacements
    // still apply, as they keep the length.
    const int n = text ? (int)strnlen(text, EINW_ALT_GROUP_NAME) : 0;
    std::memcpy(name, buf, (size_t)n);
    name[n] = 0;
    return 1;
}

// ---- Folder trees ----------------------------------------------------------------------------------

int Einw_FolderIsBelow(const FolderEntry* f, const FolderEntry* ancestor)
{
    // A chain longer than the folder list would be a cycle: stop there.
    int guard = Einw_Model().folders.count + 1;
    // The test comes before the step to the parent, so a folder counts as below itself; callers
    // that do not want this must exclude it.
    for (; f && guard-- > 0; f = f->parent)
        if (f == ancestor)
            return 1;
    return 0;
}

// Lists the folders of one action, leaving out excluded and everything below it, so that a folder
// cannot be made its own descendant. Returns the number of folders listed, without the first
// entry.
int Einw_FillFolderChoice(int list, const FolderEntry* excluded, const ActionEntry* action)
{
    // Limit in bytes for all entries together, each counted with its terminator; the first entry
    // alone uses 19 + 1 = 20.
    const int store = 2950;
    Truncate_Stringlist_of_PS(list, 0);
    const char* none = "kein Lastfallordner";
    Fill_Stringlist_of_PS(list, Nearest_Color_Index(0, 170, 0), none);
    int used = (int)std::strlen(none) + 1;
    int listed = 0;
    bool full = false;
    for (FolderEntry* f = Einw_Model().folders.head; f; f = f->next) {
        // Cleared for every folder, listed or not, so that no serial from an earlier fill
        // survives. This is also why the loop goes on after the list is full instead of ending.
        f->serial = 0;
        if (full || f->action != action || (excluded && Einw_FolderIsBelow(f, excluded)))
            continue;
        const char* text = Trim_Blanks(f->name);
        const int need = (int)std::strlen(text) + 1;
        if (used + need > store) {
            full = true;
            continue;
        }
        used += need;
        Fill_Stringlist_of_PS(list, Nearest_Color_Index(0, 0, 0), text);
        // Serials start at 1 because position 0 is the "kein Lastfallordner" entry, so a serial
        // equals the position in the list.
        f->serial = ++listed;
    }
    return listed;
}

const EinwActionChoiceItem* Einw_ActionChoiceItems(int* count, int with_none)
{
    // The array is reused: the returned pointer holds until the next call. The name texts lie in
    // the action records and must not be used after those are freed.
    static std::vector<EinwActionChoiceItem> items;
    items.clear();
    for (ActionEntry* a = Einw_Model().actions.head; a; a = a->next)
        items.push_back({Nearest_Color_Index(0, 0, 0), a, a->name});
    if (with_none)
        items.push_back({Nearest_Color_Index(200, 0, 0), nullptr, "(keine Zuordnung)"});
    if (count)
        *count = (int)items.size();
    return items.data();
}

namespace {

// Number or label texts of the records into the list.
template <class T>
int fill_choice(const EinwList<T>& records, int list, bool label)
{
    int n = 0;
    for (T* r = records.head; r; r = r->next, ++n) {
        refresh_texts(r->number_text, r->label_text, r->number, r->name);
        Fill_Stringlist_of_PS(list, Nearest_Color_Index(0, 0, 0), label ? r->label_text : r->number_text);
    }
    return n;
}

// Empties the list first, so an unknown selector leaves it empty and answers 0.
int fill_choice(int k, int list, bool label)
{
    Truncate_Stringlist_of_PS(list, 0);
    const LoadStructure& m = Einw_Model();
    return k == 1 ? fill_choice(m.load_cases, list, label) : k == 2 ? fill_choice(m.imperfections, list, label) : 0;
}

} // namespace

int Einw_FillNumberChoice(int k, int list, int activity, int with_new)
{
    // n leaves out the "neu" entry. Records take positions 0 to n - 1, so a selected position
    // equal to n means "neu".
    const int n = fill_choice(k, list, false);
    if (with_new)
        Fill_Stringlist_of_PS(list, Nearest_Color_Index(200, 0, 0), "neu");
    Change_Activity_PS(list, activity);
    return n;
}

int Einw_FillLabelChoice(int k, int list, int activity)
{
    const int n = fill_choice(k, list, true);
    Change_Activity_PS(list, activity);
    return n;
}

// Keeps the rule that everything inside a folder tree has the action of its top folder. The folder
// itself is skipped among the folders, as it is the source, but load cases lying directly in it
// are reached because a folder counts as below itself.
void Einw_PropagateFolderAction(FolderEntry* folder)
{
    if (!folder)
        return;
    LoadStructure& m = Einw_Model();
    for (FolderEntry* f = m.folders.head; f; f = f->next)
        if (f != folder && Einw_FolderIsBelow(f, folder))
            f->action = folder->action;
    for (LoadCaseEntry* lc = m.load_cases.head; lc; lc = lc->next)
        if (lc->folder && Einw_FolderIsBelow(lc->folder, folder))
            lc->action = folder->action;
}

void Einw_SetFolderAction(FolderEntry* folder, ActionEntry* action)
{
    if (!folder)
        return;
    folder->action = action;
    // The old parent may belong to another action, so the folder moves to the top level. Its
    // subfolders keep their parents and receive the action through the propagation below, which
    // therefore has to follow the assignment.
    folder->parent = nullptr;
    Einw_PropagateFolderAction(folder);
}

void Einw_SetLoadCaseAction(LoadCaseEntry* lc, ActionEntry* action)
{
    if (!lc)
        return;
    lc->action = action;
    // A folder brings its own action, so a load case given one directly must leave its folder.
    lc->folder = nullptr;
}

// ---- Tree events ---------------------------------------------------------------------------------------

void Einw_OpenPanelOf(int node_kind, void* object)
{
    LoadStructure& m = Einw_Model();
    // Everything is cleared first, so at most one record is shown at a time; the user creators
    // rely on this to find the place for a new record.
    m.shown_action = nullptr;
    m.shown_folder = nullptr;
    m.shown_load_case = nullptr;
    m.shown_imperfection = nullptr;
    m.unassigned_armed = 0;
    switch (node_kind) {
    case EINW_NODE_ACTION:
        // The object must be of the record type that belongs to the node kind, since the cast is
        // not checked. With a null object nothing is shown and the current ids keep their values;
        // otherwise ids that do not apply become -1.
        if ((m.shown_action = static_cast<ActionEntry*>(object))) {
            m.current_action_id = m.shown_action->id;
            m.current_load_case_id = m.current_imperfection_id = -1;
        }
        break;
    case EINW_NODE_LOAD_CASE:
    case EINW_NODE_UNASSIGNED_CASE:
    case EINW_NODE_MARKED_CASE:
        if ((m.shown_load_case = static_cast<LoadCaseEntry*>(object))) {
            m.current_action_id = m.shown_load_case->action ? m.shown_load_case->action->id : -1;
            m.current_load_case_id = m.shown_load_case->id;
            m.current_imperfection_id = -1;
        }
        break;
    case EINW_NODE_IMPERFECTION:
        if ((m.shown_imperfection = static_cast<ImperfectionEntry*>(object))) {
            m.current_action_id = m.current_load_case_id = -1;
            m.current_imperfection_id = m.shown_imperfection->id;
        }
        break;
    case EINW_NODE_FOLDER:
        if ((m.shown_folder = static_cast<FolderEntry*>(object))) {
            m.current_action_id = m.shown_folder->action ? m.shown_folder->action->id : -1;
            m.current_load_case_id = m.current_imperfection_id = -1;
        }
        break;
    case EINW_NODE_UNASSIGNED:
        // This node has no record, so the flag alone says that it was chosen, and the current ids
        // stay as they were.
        m.unassigned_armed = 1;
        break;
    default:
        break;
    }
}

int Einw_TreeEventHandler(TreeView* tree, TreeViewItem* item, int bits, void* user)
{
    // Any tree event disarms the flag first; Einw_OpenPanelOf sets it again if the event opens the
    // unassigned node.
    Einw_Model().unassigned_armed = 0;
    if (!(bits & 3) || !item)
        return Default_TreeView_Check_Event_Fct(tree, item, bits, user);
    showTreeViewElement(tree, item, 1);
    const int kind = TreeViewItem_Kind(item);
    void* object = TreeViewItem_Object(item);
    Einw_OpenPanelOf(kind, object);
    // With bit 1 alone the work ends with opening the panel; bit 2 also toggles the node.
    if (!(bits & 2))
        return 0;
    // Computed from the state before the default handler runs. It is stored in the record, so
    // action and folder remember whether their node is open.
    const int state = (TreeViewItem_State(item) & 2) ? 0 : 2;  // the node's state after the toggle
    if (kind == EINW_NODE_ACTION && object)
        static_cast<ActionEntry*>(object)->tree_state = state;
    else if (kind == EINW_NODE_FOLDER && object)
        static_cast<FolderEntry*>(object)->tree_state = state;
    // Bit 1 has been dealt with above and is removed, leaving the toggle to the default handler.
    return Default_TreeView_Check_Event_Fct(tree, item, bits & ~1, user);
}
