// Hand-over of the design model's actions and checks to the editors through
// the project file TMBL.TMP: the request records a caller edits with, the
// editors' state and argument records with their text lines
// ("EINWIRK-STATE", "EINWIRK-ARGS", "NACHWEISE-STATE", "NACHWEISE-ARGS"),
// the edit flows (an external editor program started on the file, or the
// in-process dialogs) and the flows that pass the design model through the
// editors without a dialog. TMBL.TMP is created exclusively (an existing
// file or link of that name stops the flow) and removed on every exit.
//
// The checks block (NACHWEISE-2003) of both sides, the re-derivation of all
// checks, the checks dialog and the checks documentation are reached through
// the hooks below; a hook left empty falls back to the slot of design/'s
// editor service table where one exists, else the step fails with a message.
#pragma once

#include "editors/einw_dialog.h"
#include "editors/nchw_editdialog.h"
#include "editors/nchw_model.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct Einwirkung;
struct Lastfall;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct Lastkollektivgruppe;
struct Nachweisgruppe;
struct Einwirkungsgruppe;

// Bits of the request flags (the other bits go to the editor unchanged).
enum {
    EDIT_REQ_NORM_SET = 0x20,          // value is a bit set of norm types 0..5
    EDIT_REQ_LOAD_CASE_TYPES = 0x40,   // load_case_types given
    EDIT_REQ_FOLDER_KINDS = 0x800,     // folder_kinds given
    EDIT_REQ_EXTERNAL = 0x1000         // external editor program
};

// A caller's request to edit the actions; action and load case are replaced
// after a successful edit (null when none is left).
struct ActionsEditRequest {
    int flags = 0;
    int value = 0;
    Einwirkung* action = nullptr;
    Lastfall* load_case = nullptr;
    std::vector<int> load_case_types;
    std::vector<int> folder_kinds;
};

// A caller's request to edit the checks; after a successful edit the objects
// are looked up again by their numbers in the group read back (null when
// gone).
struct ChecksEditRequest {
    int flags = 0;
    Nachweis* check = nullptr;
    Extremierung* extremization = nullptr;
    Lastkollektiv* collective = nullptr;
    Lastkollektivgruppe* group = nullptr;
    NchwTypeFilter filter = nullptr;
};

// What the checks editor is handed (ChecksEditorArgs, nchw_editdialog.h):
// flags, the numbers of the check, extremization, load collective and
// generation rule to select (-1: none), four further words and the
// check-type filter (no text form).

const int EDIT_STATE_SCHEMES = 20;

struct ActionsEditorState {
    int norm_type = 0;
    int imperfection_types = 3;
    int scheme_count = 10;
    int current_scheme = 0;
    int scheme_switches[EDIT_STATE_SCHEMES] = {};
    int comment_switches[4] = {1, 1, 1, 1};
    int fatigue_option = 1;
    int kled_option = 1;
    char help_topic[50] = "XEINW_GLOBAL";
    int load_case_limit = -1;
    char program_name[50] = "";
};

struct ChecksEditorState {
    int settings_word = 31;
    int limits[4] = {3000, 3000, 2000, 100};  // rule save, stop, second, explicit
    int check_remarks = 0;
    int rule_defaults[5] = {};
    int auto_rule = 0;
    char def_file[260] = "nachweis.def";
    char val_file[260] = "nachweis.val";
    int extremizations_supported = 1;
    char help_topic[50] = "XNCHW_GLOBAL";
    int collective_limit = -1;
    char program_name[50] = "";
};

// ---- State and argument records ----------------------------------------------------
// Copy the editor settings out of / into the editor; 1, 0 for none.
int Einw_GetGlobalState(ActionsEditorState* s);
int Einw_SetGlobalState(const ActionsEditorState* s);
int Nchw_GetGlobalState(ChecksEditorState* s);
int Nchw_SetGlobalState(const ChecksEditorState* s);

// The text lines. Writers: 1 when the stream shows no error. State readers:
// 1 when the keyword and every value were read (the record is changed only
// then). Argument readers: the record, or null when the keyword or a value
// is missing. A count above the record's room keeps the first entries and
// consumes the rest.
int Einw_WriteState(FILE* f, const ActionsEditorState* s);
int Einw_ReadState(FILE* f, ActionsEditorState* s);
int Einw_WriteArgs(FILE* f, const ActionsEditorArgs* a);  // null: the default record
std::unique_ptr<ActionsEditorArgs> Einw_ReadArgs(FILE* f);
int Nchw_WriteState(FILE* f, const ChecksEditorState* s);
int Nchw_ReadState(FILE* f, ChecksEditorState* s);
int Nchw_WriteArgs(FILE* f, const ChecksEditorArgs* a);   // null: the default record
std::unique_ptr<ChecksEditorArgs> Nchw_ReadArgs(FILE* f);

// The argument records a request turns into.
ActionsEditorArgs Edit_ActionsArgsOf(const ActionsEditRequest& r);
ChecksEditorArgs Edit_ChecksArgsOf(const ChecksEditRequest& r);

// ---- Hooks of the checks side -----------------------------------------------------
struct EditHandoverHooks {
    // The in-process checks dialog: 1 finished, 0 aborted (empty:
    // Nchw_EditDialog; tests put their own in).
    int (*nchw_edit_dialog)(ChecksEditorArgs* args);
    // The checks documentation into the open document; 1 on success
    // (empty: Nchw_WriteDocumentation; tests put their own in).
    int (*nchw_write_documentation)(FILE* doc);
};
EditHandoverHooks& Edit_HandoverHooks();
// Fills the update_nachweise slot of design/'s editor service table.
void Edit_InstallUpdateService();

// ---- Flows ---------------------------------------------------------------------
// 1 when the edited actions were read back into the design model; 0 when
// the flow stopped before (design model unchanged) or the read-back failed
// (a message names the block; the design model keeps its state).
int Edit_Einwirkungen(ActionsEditRequest* request);
// The same for the checks.
int Edit_Nachweise(ChecksEditRequest* request);
// The check group passed through the checks editor for the action group: a
// new group, or null; the current models and the check-type table are kept.
Nachweisgruppe* Update_Nachweise_Via_Editor(Nachweisgruppe* checks, Einwirkungsgruppe* actions);
int Sync_Nachweise_With_Einwirk();
int Load_Design_Model_Into_Editors();
int Load_Nachweisgruppe_From_File(FILE* f);
int Append_Nachweisgruppe_From_File(FILE* f);
int Document_Nachweise_Via_Editor(FILE* doc);

// Where the external editor program is: the job's program directory, else
// the directory under EXEC, each + "\" + name; "" when in neither.
std::string Edit_FindEditorProgram(const char* name);
