// The load structure of the actions editor: one process-wide model of the
// actions, load-case folders, load cases and imperfections in four doubly
// linked lists (creation order; sorting relinks, deleting unlinks), with the
// id counters, the norm type, the names of the ten alternative load-case
// groups, the host's limits and hooks, the current ids and the objects of the
// open panel. Creation of bare records and with the defaults of the user's
// commands, sorting by number, lookups with neutral values, counts, the host
// services, the folder choice that keeps folder trees free of cycles, and the
// release of the whole model. Names are fixed-width CP850 byte fields, blank
// padded; a name setter never stores a byte that would break the «…» or '…'
// texts the model is written in.
#pragma once

struct TreeView;
struct TreeViewItem;

const int EINW_ACTION_NAME = 24;
const int EINW_FOLDER_NAME = 31;
const int EINW_LOAD_CASE_NAME = 24;
// The number of a load case or imperfection as a list shows it, "%3d":
// room for any whole number (a sign and ten digits) and the terminator.
const int EINW_NUMBER_TEXT = 12;
const int EINW_ALT_GROUP_NAME = 41;
const int EINW_ALT_GROUPS = 10;

struct ActionEntry {
    char name[EINW_ACTION_NAME + 1];
    char* comment;
    int id;
    int number;
    int kind;              // 1 ständig ... 7 Erdbeben
    int type;              // 1..11
    int fatigue_relevant;  // 0/1
    int kled_auto;         // 0/1
    int kled_class;        // 0 ständig ... 4 sehr kurz
    int tree_state;        // 2 expanded, 0 collapsed
    TreeViewItem* tree_item;
    ActionEntry* prev;
    ActionEntry* next;
};

struct FolderEntry {
    char name[EINW_FOLDER_NAME + 1];
    char* comment;
    int kind;         // 0 additiv, 1 alternativ, 2 brückenbauspezifisch, 999 aufteilen
    int bridge_type;  // 0..26
    int serial;       // scratch position (writing, publishing, folder choice)
    int tree_state;
    FolderEntry* parent;
    ActionEntry* action;
    TreeViewItem* tree_item;
    FolderEntry* prev;
    FolderEntry* next;
};

struct LoadCaseEntry {
    char name[EINW_LOAD_CASE_NAME + 1];
    char* comment;
    char number_text[EINW_NUMBER_TEXT];  // "%3d"
    char label_text[31];   // "%d: %s"
    int id;
    int number;
    int type;        // 1 additiv, 2 alternativ, 999 aufteilen
    int alt_group;   // 1..10 for type 2
    int picture_count;
    int host_mark;
    void* extension;
    FolderEntry* folder;
    ActionEntry* action;  // none: "Lastfälle ohne Nachweis"
    TreeViewItem* tree_item;
    LoadCaseEntry* prev;
    LoadCaseEntry* next;
};

struct ImperfectionPair {
    int load_case;  // load-case number
    double factor;
};

struct ImperfectionEntry {
    char name[EINW_LOAD_CASE_NAME + 1];
    char* comment;
    char number_text[EINW_NUMBER_TEXT];
    char label_text[31];
    int id;
    int number;
    int type;  // 1 manuell, 2 Eigenwert
    int pair_count;
    int mode_parameter;
    int eigenform;
    double eccentricity;
    double creep_coefficient;
    void* extension;
    ImperfectionPair* pairs;
    TreeViewItem* tree_item;
    ImperfectionEntry* prev;
    ImperfectionEntry* next;
};

template <class T>
struct EinwList {
    T* head = nullptr;
    T* tail = nullptr;
    int count = 0;
};

typedef int (*EinwPictureCountHook)(int load_case_id);
typedef void (*EinwImportHook)(void);

struct LoadStructure {
    EinwList<ActionEntry> actions;
    EinwList<FolderEntry> folders;
    EinwList<LoadCaseEntry> load_cases;
    EinwList<ImperfectionEntry> imperfections;
    int action_ids = 0;
    int load_case_ids = 0;
    int imperfection_ids = 0;
    int norm_type = 0;           // 0 DIN 1055-100 ... 5 bridge design
    int imperfection_types = 3;  // bit 1 manuell, bit 2 Eigenwert
    char alt_group_names[EINW_ALT_GROUPS][45];
    int load_case_limit = -1;
    char program_name[44] = "";
    EinwPictureCountHook picture_count_hook = nullptr;
    EinwImportHook import_hook = nullptr;
    int current_action_id = -1;
    int current_load_case_id = -1;
    int current_imperfection_id = -1;
    int comment_switches[4] = {1, 1, 1, 1};
    char help_topic[50] = "XEINW_GLOBAL";
    // What the editor offers (the host's argument record; these defaults
    // without one) and what the panels chose last.
    int offered_load_case_types[4] = {1, 2, 0, 0};
    int offered_load_case_type_count = 2;
    int offered_folder_kinds[4] = {0, 1, 2, 0};
    int offered_folder_kind_count = 3;
    int last_action_type = 11;
    int last_load_case_type = 1;
    int last_alt_group = 1;
    int last_folder_kind = 0;
    // The objects of the open panel (the tree's selection).
    ActionEntry* shown_action = nullptr;
    FolderEntry* shown_folder = nullptr;
    LoadCaseEntry* shown_load_case = nullptr;
    ImperfectionEntry* shown_imperfection = nullptr;
    int unassigned_armed = 0;  // the node "Lastfälle ohne Nachweis" is open
};

// The one model of the process.
LoadStructure& Einw_Model();
// Frees everything and puts every setting back to its start (tests, a new
// embedding).
void Einw_ResetModel();

// ---- Names ------------------------------------------------------------------
// Every apostrophe of the text becomes a backquote, in place.
void Apostrophes_To_Backquotes(char* text);
// Copies the text into the fixed-width field of `width` bytes (blank padded,
// terminated): an apostrophe is stored as a backquote, and the bytes 0xAE,
// 0xAF, 0x01, CR and LF, which would break the quoted forms of the name, as
// blanks. 1 when the stored name changed.
int Einw_SetName(char* field, int width, const char* text);

// ---- Creation -----------------------------------------------------------------
// Bare records, appended at the tail of their list; null (and the box
// "Speicherallokierungsfehler") when memory is short.
ActionEntry* Einw_NewAction();
FolderEntry* Einw_NewFolder();
LoadCaseEntry* Einw_NewLoadCase();
ImperfectionEntry* Einw_NewImperfection();
// The objects of the user's creation commands with their defaults, placed by
// the open panel; null when nothing was created (a folder without any action
// shows "Erzeugen Sie bitte zunächst eine Einwirkung").
ActionEntry* Einw_UserNewAction();
FolderEntry* Einw_UserNewFolder();
LoadCaseEntry* Einw_UserNewLoadCase();
ImperfectionEntry* Einw_UserNewImperfection();
// Tests: n allocations of records fail, after `after` further ones succeed.
void Einw_FailAllocations(int n, int after = 0);

// ---- Lists ------------------------------------------------------------------------
// Appends the record at the tail of its list.
template <class T>
void Einw_Append(EinwList<T>& list, T* r)
{
    r->prev = list.tail;
    r->next = nullptr;
    (list.tail ? list.tail->next : list.head) = r;
    list.tail = r;
    ++list.count;
}
// The box "Speicherallokierungsfehler" with an optional first line and the
// object's line (both editors).
void Editors_AllocFailureBox(const char* first, const char* line);
// Takes the record out of its list (not freed).
template <class T>
void Einw_Unlink(EinwList<T>& list, T* r)
{
    (r->prev ? r->prev->next : list.head) = r->next;
    (r->next ? r->next->prev : list.tail) = r->prev;
    r->prev = r->next = nullptr;
    --list.count;
}
// The record at the 0-based position; null for a negative or too large one.
template <class T>
T* Einw_At(const EinwList<T>& list, int i)
{
    if (i < 0)
        return nullptr;
    T* r = list.head;
    for (; r && i > 0; --i)
        r = r->next;
    return r;
}
// The largest number of the list, 0 for an empty list.
template <class T>
int Einw_HighestNumber(const EinwList<T>& list)
{
    int h = 0;
    bool any = false;
    for (const T* r = list.head; r; r = r->next)
        if (!any || r->number > h) {
            h = r->number;
            any = true;
        }
    return h;
}
// Frees an unlinked record with everything it owns.
void Einw_FreeAction(ActionEntry* a);
void Einw_FreeFolder(FolderEntry* f);
void Einw_FreeLoadCase(LoadCaseEntry* lc);
void Einw_FreeImperfection(ImperfectionEntry* im);
// Refreshes the number and label texts of the choice lists.
void Einw_RefreshTexts(LoadCaseEntry* lc);
void Einw_RefreshTexts(ImperfectionEntry* im);

// ---- Order, release, counts ------------------------------------------------------
void Einw_SortActionsByNumber();
void Einw_SortLoadCasesByNumber();
void Einw_SortImperfectionsByNumber();
void Einw_FreeAll();
void Einw_GetCounts(int* actions, int* load_cases, int* imperfections);
int Einw_CountOfKind(int k);
// Kind code of a folder toward the rules: kind for 0 and 1, else 101 + bridge type.
int Einw_FolderKindCode(const FolderEntry* f);
int Einw_CountFoldersOfKind(int code);
int Einw_CountLoadCasesOfKind(int code);
ActionEntry* Einw_ActionAt(int i);
int Einw_FolderSerial(const FolderEntry* f);
FolderEntry* Einw_FolderOfSerial(int s);

// ---- Lookups by id (k = 1 load cases, 2 imperfections) --------------------------
int Einw_IndexOfId(int k, int id);
int Einw_IdAtIndex(int k, int i);
int Einw_IdOfNumber(int k, int number);
int Einw_NumberOfId(int k, int id);
void* Einw_RecordOfId(int k, int id);
void* Einw_LoadCaseExtension(int id);
void* Einw_ImperfectionExtension(int id);
const char* Einw_ActionComment(int id);
const char* Einw_LoadCaseComment(int id);
const char* Einw_ImperfectionComment(int id);
int Einw_ActionIdOfLoadCase(int id);
int Einw_ActionInfo(int id, int* number, int* kind, int* type);
// name >= 25 bytes, action_name >= 25, type_name >= 100.
void Einw_LoadCaseInfo(int id, int* number, char* name, int* type_code, int* group, int* action_number,
                       char* action_name, char* type_name);
void Einw_LoadCaseGroupInfo(int id, const char** label, int* number, int* kind, int* group);
void Einw_ImperfectionInfo(int id, const char** label, int* number, int* type);

// ---- Host services -----------------------------------------------------------------
int Einw_CreateLoadCase(int position, const char* name, int pictures);
void Einw_ReleaseLoadCase(int id, int mode);
void Einw_MarkLoadCase(int id);
void Einw_SetPictureCountHook(EinwPictureCountHook hook);
void Einw_RefreshPictureCounts();
void Einw_SetImportHook(EinwImportHook hook);
void Einw_SetNormType(int norm, int imperfection_switches);
void Einw_SetLoadCaseLimit(int limit, const char* program);
void Einw_SetHelpTopic(const char* text);
void Einw_SetCommentSwitches(int actions, int folders, int load_cases, int imperfections);
int Einw_SetCurrentActionId(int id);
int Einw_SetCurrentLoadCaseId(int id);
int Einw_SetCurrentImperfectionId(int id);
int Einw_GetCurrentActionId();
int Einw_GetCurrentLoadCaseId();
int Einw_GetCurrentImperfectionId();
const char* Einw_GetAltGroupName(int g);
int Einw_SetAltGroupName(int g, const char* text);

// ---- Folder trees and choices -------------------------------------------------------
// 1 when `f` is `ancestor` or lies below it.
int Einw_FolderIsBelow(const FolderEntry* f, const FolderEntry* ancestor);
// Fills the sheet string list (handle) with "kein Lastfallordner" and every
// folder of the action that is neither `excluded` nor below it, numbering
// the listed folders' serials 1, 2, ... (every other folder 0); a text store
// of 2950 characters ends the list. Answers the number of folders listed.
int Einw_FillFolderChoice(int list, const FolderEntry* excluded, const ActionEntry* action);
// An action choice list: one item per action in list order (black), then,
// when asked, "(keine Zuordnung)" (red, no action). The array lives until
// the next call.
struct EinwActionChoiceItem {
    int colour;
    ActionEntry* action;
    const char* text;
};
const EinwActionChoiceItem* Einw_ActionChoiceItems(int* count, int with_none);
// Fills the sheet string list with the number texts (label texts) of every
// load case (k = 1) or imperfection (k = 2), with "neu" (red) at the end when
// asked; sets the list's activity and answers the number of records.
int Einw_FillNumberChoice(int k, int list, int activity, int with_new);
int Einw_FillLabelChoice(int k, int list, int activity);
// Gives the folder's action to every folder below it and to every load case
// in the folder or below it.
void Einw_PropagateFolderAction(FolderEntry* folder);
// A folder moved to another action: no parent, the subtree follows.
void Einw_SetFolderAction(FolderEntry* folder, ActionEntry* action);
// A load case moved to another action (none: also no folder) leaves its folder.
void Einw_SetLoadCaseAction(LoadCaseEntry* lc, ActionEntry* action);

// ---- Tree events (data side) ---------------------------------------------------------
// Node kinds of the tree: 0 action, 1 load case, 2 imperfection, 4 load case
// without action, 5 folder, 8 "Lastfälle ohne Nachweis", 9 marked load case.
enum { EINW_NODE_ACTION = 0, EINW_NODE_LOAD_CASE = 1, EINW_NODE_IMPERFECTION = 2, EINW_NODE_UNASSIGNED_CASE = 4,
       EINW_NODE_FOLDER = 5, EINW_NODE_ROOT = 6, EINW_NODE_GROUP = 7, EINW_NODE_UNASSIGNED = 8,
       EINW_NODE_MARKED_CASE = 9 };
// Makes the object the open panel (and the current ids follow it); the
// unassigned node arms the deletion of all load cases without action.
void Einw_OpenPanelOf(int node_kind, void* object);
int Einw_TreeEventHandler(TreeView* tree, TreeViewItem* item, int bits, void* user);
