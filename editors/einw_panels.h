// Property panels of the actions editor, the part that decides and stores:
// which rows of the action, load-case, folder and imperfection panels are
// active, inactive or hidden under the norm type and the object's
// attributes, whether the open panel's object may be deleted, and what the
// row events do to the model (numbers, action and folder choices, types,
// the imperfection's load collective, the names of the alternative groups).
#pragma once

struct ActionEntry;
struct FolderEntry;
struct LoadCaseEntry;
struct ImperfectionEntry;

// Row states of the sheet.
enum { EINW_ROW_HIDDEN = 0, EINW_ROW_ACTIVE = 1, EINW_ROW_INACTIVE = -1 };

// Restrictions of the editor taken from the host's argument flags, and the
// ids that may not be deleted (-1 none).
enum {
    EINW_ARG_NO_SCHEMES = 0x1, EINW_ARG_NO_ACTIONS = 0x2, EINW_ARG_NO_LOAD_CASES = 0x4,
    EINW_ARG_NO_IMPERFECTIONS = 0x8, EINW_ARG_NORM_TYPES = 0x20, EINW_ARG_LOAD_CASE_TYPES = 0x40,
    EINW_ARG_OWNER_ONLY = 0x80, EINW_ARG_LOCKED_IDS = 0x200, EINW_ARG_NO_FOLDERS = 0x400,
    EINW_ARG_FOLDER_KINDS = 0x800, EINW_ARG_FULL_SCREEN = 0x1000
};
struct EinwRestrictions {
    int flags = 0;
    int locked_action = -1, locked_load_case = -1, locked_imperfection = -1;
};
EinwRestrictions& Einw_Restrictions();

// Action panel under norm type n for an action of kind k: the states of the
// seven kind options and the eleven type options (index 0 = kind/type 1).
void Einw_ActionRowStates(int n, int k, int kinds[7], int types[11]);

struct EinwLoadCaseRowStates {
    int number, name, none_box, action_list, folder_list, type_list, groups;
};
// Load-case panel for the load case with the shown type.
EinwLoadCaseRowStates Einw_LoadCaseRowStates(const LoadCaseEntry* lc, int shown_type, int n);

struct EinwFolderRowStates {
    int name, action_list, parent_list, kind_list, bridge_list;
    int shown_kind;  // 2 under norm type 5
};
EinwFolderRowStates Einw_FolderRowStates(const FolderEntry* f, int n);

struct EinwImperfectionRowStates {
    int number, name, manual, eigenvalue, eigen_rows;  // eigen_rows: eigenform ... pair table
};
EinwImperfectionRowStates Einw_ImperfectionRowStates(const ImperfectionEntry* im, int imperfection_types);

// Whether the delete command may remove the object of the open panel.
int Einw_DeletionAllowed();

// ---- Row events ----------------------------------------------------------------------
// A number typed for an action (kind 0), load case (1) or imperfection (2):
// 0 or less puts the old number back into *field and answers 0; otherwise
// the rounded number is stored, the list sorted, 1.
int Einw_OnNumberEntered(int kind, void* object, double* field);
// The folder's action chosen at the 0-based position (none beyond the list):
// the subtree follows, the folder leaves its parent; 1 when it changed.
int Einw_OnFolderActionChosen(FolderEntry* f, int position);
// The folder's parent chosen by its serial (0: none); a folder of another
// action, the folder itself or one below it is refused.
int Einw_OnFolderParentChosen(FolderEntry* f, int serial);
// The load case's action chosen at the position; its folder becomes none.
int Einw_OnLoadCaseActionChosen(LoadCaseEntry* lc, int position);
// The load case's folder chosen by its serial (0: none); only folders of
// its action are taken.
int Einw_OnLoadCaseFolderChosen(LoadCaseEntry* lc, int serial);
// Type chosen at the position of the offered types (0 outside): stored and
// remembered for the next new object; 1 when it changed.
int Einw_OnLoadCaseTypeChosen(LoadCaseEntry* lc, int position);
int Einw_OnFolderKindChosen(FolderEntry* f, int position);
// The imperfection type 1 or 2; the first choice of 2 in the run shows the
// hint on eigenvalue imperfections.
int Einw_OnImperfectionTypeChosen(ImperfectionEntry* im, int type);
void Einw_ResetEigenvalueHint();  // tests
// The pair table replaces the imperfection's load collective: n rows of
// load-case number and factor; no rows: none.
void Einw_SetImperfectionPairs(ImperfectionEntry* im, const double* cases, const double* factors, int n);
// The names of the ten groups (null: empty), trimmed and cut from the end
// until "A: " and the name fit 250 pixels in the caption font.
void Einw_StoreAltGroupNames(const char* const names[10]);

// ---- Panels on the editor's sheet ------------------------------------------------------
// Event codes of the folder and imperfection rows.
enum {
    EINW_EV_FOLDER_NAME = 24, EINW_EV_FOLDER_ACTION = 25, EINW_EV_FOLDER_KIND = 26, EINW_EV_FOLDER_PARENT = 27,
    EINW_EV_FOLDER_BRIDGE = 28, EINW_EV_IMP_NUMBER = 39, EINW_EV_IMP_NAME = 40, EINW_EV_IMP_TYPE = 41,
    EINW_EV_IMP_EIGENFORM = 44, EINW_EV_IMP_ECCENTRICITY = 45, EINW_EV_IMP_CREEP = 46, EINW_EV_IMP_PAIRS = 47
};
struct EinwFolderPanel {
    char name[32] = "";
    int action_index = 0, parent_index = 0, kind_index = 0, bridge_index = 0;
    int name_field = -1, action_list = -1, parent_list = -1, kind_list = -1, bridge_list = -1;
};
struct EinwImperfectionPanel {
    double number = 0, eigenform = 0, eccentricity = 0, creep = 0;
    char name[25] = "";
    int type = 1;
    int number_field = -1, name_field = -1, type_options[2] = {-1, -1}, eigenform_field = -1,
        eccentricity_field = -1, creep_field = -1, table = -1;
};
EinwFolderPanel& Einw_FolderPanel();
EinwImperfectionPanel& Einw_ImperfectionPanel();
// The rows on the open sheet (all start hidden).
void Einw_AddFolderRows(int x, int y);
void Einw_AddImperfectionRows(int x, int y);
// Showing a panel hides the open one of another kind, copies the object into
// the rows, sets their activity and makes the object the open panel's.
void Einw_ShowActionPanel(ActionEntry* a);
void Einw_ShowFolderPanel(FolderEntry* f);
void Einw_ShowLoadCasePanel(LoadCaseEntry* lc);
void Einw_ShowImperfectionPanel(ImperfectionEntry* im);
void Einw_ShowUnassignedPanel();
void Einw_ShowStartPanel();
void Einw_HideActionPanel();
void Einw_HideFolderPanel();
void Einw_HideLoadCasePanel();
void Einw_HideImperfectionPanel();
// Shows the panel of the model's open object again (after a change).
void Einw_ShowOpenPanel();
// A row event 19 .. 47 on the open panel's object; 1 when the tree must be
// refreshed.
int Einw_PanelEvent(int code);
// The sheet "Bezeichnungen der alternativen Gruppen"; 1 when confirmed.
int Einw_AltGroupNamesDialog();
// Abort (code 2), help and OK (code 1) at the bottom of the open small
// sheet, the mouse on abort; runs it to one of the two, adds the sheet's
// displacement (dx, dy, bound with Prop_Sheet_Displacement) to the kept
// centre and undefines it. 1 on OK.
int Einw_RunConfirmSheet(int x1, int x2, int y2, int help_x, const char* topic, const int& dx, const int& dy,
                         int* cx, int* cy);
