// The checks editor: the sheet "Verwaltung der Nachweise" with its strip of
// command buttons, the host's extra buttons, the tree of all checks with
// their extremizations, load collectives and generation rules, and the panel
// of the object selected in the tree. Written as a controller: `open` takes
// the argument record and builds sheet and tree, `handle` carries out one
// event code on the model, `close` ends; Nchw_EditDialog's loop is the only
// caller of Edit_Prop_Sheet.
#pragma once

#include "editors/nchw_model.h"

struct GenRuleEntry;

// What a caller hands the checks editor. Every selection is a user-visible
// number (check, extremization, collective, rule), -1 for none; on ending
// with code 11 `check`, `extremization` and `collective` receive the numbers
// of the panel shown last (-1 for the kinds it is not).
struct ChecksEditorArgs {
    int flags = 0;  // NCHW_ARG_*
    int check = -1;
    int extremization = -1;
    int collective = -1;
    int rule = -1;
    int spare[4] = {-1, -1, -1, -1};  // carried, not used by the dialog
    NchwTypeFilter filter = nullptr;  // answers 0 to hide checks of a type id
};

// Caller flags (the delete locks 0x02, 0x04, 0x08, 0x800 and the read-only
// object lists 0x80 are NCHW_CALLER_* of nchw_panels.h).
enum {
    NCHW_ARG_NO_NEW_CHECK = 0x02,
    NCHW_ARG_NO_NEW_EXTR = 0x04,
    NCHW_ARG_NO_NEW_COLL = 0x08,
    NCHW_ARG_NO_GENERATE = 0x20,
    NCHW_ARG_NO_AUTO_SECTIONS = 0x40,  // settings keep only the sections 2, 4, 8, 16; snow off
    NCHW_ARG_OBJECTS_READ_ONLY = 0x80,
    NCHW_ARG_NO_RULE_DELETE = 0x800,
    NCHW_ARG_FULL_SCREEN = 0x1000
};

// Event codes of the dialog (13, 15-46: the panels, Nchw_PanelEvent).
enum {
    NCHW_CMD_NEW_CHECK = 1, NCHW_CMD_NEW_EXTR = 2, NCHW_CMD_NEW_COLL = 3, NCHW_CMD_SETTINGS = 4,
    NCHW_CMD_GENERATE = 5, NCHW_CMD_DELETE = 6, NCHW_CMD_STATE_CHECK = 7, NCHW_CMD_ABORT = 8,
    NCHW_CMD_KEY = 9, NCHW_CMD_HELP = 10, NCHW_CMD_FINISH = 11, NCHW_CMD_MOVED = 12, NCHW_CMD_REMARK = 14,
    NCHW_CMD_EXTRA1 = 47, NCHW_TREE_FIRST_CODE = 51
};
enum { NCHW_KEY_DELETE = 0x153, NCHW_KEY_UP = 0x148, NCHW_KEY_DOWN = 0x150 };

// The working state of the dialog beyond what the model (current objects,
// remembered numbers, tree, type filter) and the panels (caller flags,
// delete lock) keep.
struct ChecksDialogContext {
    bool placed = false;  // remembered sheet centre (kept between openings)
    int cx = 0, cy = 0;
    ChecksEditorArgs* args = nullptr;  // the caller's record (null: none)
    ChecksEditorArgs taken;            // what the dialog works with
    NchwTypeFilter host_filter = nullptr;  // the model's filter before opening
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, top = 0;  // the sheet; top: its content origin
    int dx = 0, dy = 0, seen_dx = 0, seen_dy = 0;
    int buttons[NCHW_TREE_FIRST_CODE] = {};  // handles by event code (-1 none)
    int open = 0;
};
ChecksDialogContext& Nchw_DialogContext();

class NchwEditor {
public:
    // 1 when the dialog runs: the definitions are there and the rule lists
    // hold actions and load cases (else the message, closed, 0).
    int open(ChecksEditorArgs* args);
    // The activity of the delete and remark buttons.
    void update_buttons();
    // One event: -1 to go on, 0 aborted, 1 finished.
    int handle(int code);
    void close(int result);
    int button(int code) const;

private:
    void key(int k);
    void moved();
};

// Runs the dialog (args null: all defaults); 1 when ended with code 11.
int Nchw_EditDialog(ChecksEditorArgs* args);

// The empty panel: hides every panel, no current object, the remembered
// numbers -1, deleting blocked; the hints to create or pick a check.
void Nchw_ShowHintPanel();
// Opens the panel of a tree element's object by the element's kind (the
// hint panel for an element without object).
void Nchw_ShowPanelOf(int kind, void* object);
// Event function of the tree of checks.
int Nchw_TreeEventHandler(TreeView* tree, TreeViewItem* item, int bits, void* user);
// Node kind of the panel shown now (NCHW_NODE_*), -1 for the hint panel:
// the most specific current object.
int Nchw_ShownKind();
// 1 when the current extremization is an automatic one.
int Nchw_IsAutomaticExtr(const ExtremizationEntry* e);
// The numbers the dialog writes back on ending: check, extremization,
// collective of the panel shown (-1 for the other kinds).
void Nchw_ShownNumbers(int* check, int* extremization, int* collective);
