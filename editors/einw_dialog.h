// The actions editor: the sheet "Verwaltung der Einwirkungen" with its bar
// of command buttons, the tree of the load structure and the panel of the
// selected object, written as a controller: `open` builds the sheet and the
// tree, `handle` carries out one event code on the model, and
// Einw_EditDialog's loop is the only caller of Edit_Prop_Sheet.
#pragma once

#include "platform/zudizarada.h"

#include <vector>

struct TreeView;

// What a host hands the editor (flags: EINW_ARG_* of einw_panels.h).
struct ActionsEditorArgs {
    int flags = 0;
    // Objects to select on opening; on finishing the ids selected then.
    int action_id = -1, load_case_id = -1, imperfection_id = -1;
    // Ids that may not be deleted (read with EINW_ARG_LOCKED_IDS).
    int locked_action = -1, locked_load_case = -1, locked_imperfection = -1;
    std::vector<int> norm_types;        // with EINW_ARG_NORM_TYPES
    std::vector<int> load_case_types;   // with EINW_ARG_LOAD_CASE_TYPES
    std::vector<int> folder_kinds;      // with EINW_ARG_FOLDER_KINDS
};

// Event codes of the button bar.
enum {
    EINW_CMD_SCHEMES = 1, EINW_CMD_NEW_ACTION = 2, EINW_CMD_NEW_LOAD_CASE = 3, EINW_CMD_NEW_IMPERFECTION = 4,
    EINW_CMD_DELETE = 5, EINW_CMD_RENUMBER = 6, EINW_CMD_NEW_FOLDER = 7, EINW_CMD_OVERVIEW = 8,
    EINW_CMD_CHECK = 9, EINW_CMD_ABORT = 10, EINW_CMD_HELP = 11, EINW_CMD_FINISH = 12, EINW_CMD_IMPORT = 13,
    EINW_CMD_GROUP_NAMES = 14, EINW_CMD_MOVED = 15, EINW_CMD_KEY = 16, EINW_CMD_DISPLAY = 17,
    EINW_CMD_REMARKS = 18, EINW_TREE_FIRST_CODE = 48
};
// Keys of the key event.
enum { EINW_KEY_DELETE = 0x153, EINW_KEY_UP = 0x148, EINW_KEY_DOWN = 0x150 };

class EinwEditor {
public:
    // Copies the record (null: the defaults), builds sheet, buttons and
    // tree, opens the selected object's panel; on an empty model runs the
    // wizard.
    void open(ActionsEditorArgs* args);
    // The activity of the buttons that depend on the state.
    void update_buttons();
    // One event: -1 to go on, 0 aborted, 1 finished.
    int handle(int code);
    // Closes the sheet; with the result 1 and a record the selected ids go
    // back into it.
    void close(int result);
    // The button of an event code (-1 when absent).
    int button(int code) const;

private:
    void refresh_tree();
    void key(int k);
    ActionsEditorArgs* args_ = nullptr;
    ActionsEditorArgs copy_;
    int buttons_[19] = {};
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int dx_ = 0, dy_ = 0, seen_dx_ = 0, seen_dy_ = 0;
};

// Runs the editor; 1 when the user finished, 0 when he aborted.
int Einw_EditDialog(ActionsEditorArgs* args);
int Einw_EditDialogDefault();

// The event loop of an opened editor sheet (actions and checks editor): the
// buttons are brought up to date before every wait, the first code >= 0 that
// `handle` answers ends the sheet, is passed to `close` and returned.
template <class Editor>
int Edit_RunSheet(Editor& editor)
{
    int result;
    do {
        editor.update_buttons();
        result = editor.handle(Edit_Prop_Sheet());
    } while (result < 0);
    editor.close(result);
    return result;
}
// The tree of the load structure: mode 1 creates it anew, 0 refills the root.
void Einw_BuildTree(int mode);
void Einw_ClearTree(int redraw);
TreeView* Einw_Tree();
void Einw_ReportTreeFailure();
// The palette of the tree image of a node kind 0..9 (palette indices, -1
// transparent) and its length.
const int* Einw_TreePalette(int kind, int* length);
// The sheet "Darstellungsoptionen": the norm type the action attributes
// are shown under, among the offered ones; 1 when confirmed.
int Einw_DisplayOptionsDialog();
// The load-structuring wizard (Einw_RunWizard); a routine installed with
// Einw_SetWizard runs instead of its sheets (tests of the editor).
typedef void (*EinwWizardFct)(void);
void Einw_SetWizard(EinwWizardFct fn);
void Einw_Wizard();
