// The panels of the checks dialog: the right half of the dialog shows the
// panel of the object selected in the tree: a check (number, name, active
// switch, type, object lists, option sheet and property view), an
// extremization rule (kind and factor table), a load collective (factor
// table with its edit mode, duplicate, next/previous) or a load-collective
// generation rule (the number of collectives it produces). Each panel is a
// controller: its widgets are created once, showing it copies the object
// into the working copies and sets the widgets' activity from the rules
// below, and the dialog's edit loop hands every panel code to
// Nchw_PanelEvent, which changes the model.
#pragma once

#include "editors/nchw_model.h"

// Panel codes of the dialog's edit loop (14, the remark, is the dialog's).
enum {
    NCHW_CODE_CHECK_NUMBER = 13, NCHW_CODE_CHECK_NAME = 15, NCHW_CODE_CHECK_ACTIVE = 16,
    NCHW_CODE_CHECK_HELP = 17, NCHW_CODE_CHECK_OPTIONS = 18, NCHW_CODE_OBJECT_LIST1 = 19,
    NCHW_CODE_OBJECT_MORE1 = 22, NCHW_CODE_EXTR_NUMBER = 25, NCHW_CODE_EXTR_NAME = 26,
    NCHW_CODE_EXTR_STANDARD = 27, NCHW_CODE_EXTR_USER = 28, NCHW_CODE_EXTR_MORE = 29,
    NCHW_CODE_EXTR_TABLE = 30, NCHW_CODE_COLL_NUMBER = 31, NCHW_CODE_COLL_NAME = 32,
    NCHW_CODE_COLL_NEXT = 33, NCHW_CODE_COLL_PREV = 34, NCHW_CODE_COLL_DUPLICATE = 35,
    NCHW_CODE_COLL_OVERVIEW = 36, NCHW_CODE_COLL_MODE0 = 37, NCHW_CODE_COLL_GENERATE = 38,
    NCHW_CODE_COLL_MODE1 = 39, NCHW_CODE_COLL_MODE2 = 40, NCHW_CODE_COLL_MODE3 = 41,
    NCHW_CODE_COLL_TABLE = 42, NCHW_CODE_RULE_NUMBER = 43, NCHW_CODE_RULE_NAME = 44,
    NCHW_CODE_RULE_LIST = 45, NCHW_CODE_RULE_EDIT = 46
};

// Caller flags of the dialog: delete blocked for checks, extremizations,
// collectives, rules; object lists read only.
enum {
    NCHW_CALLER_NO_CHECK_DELETE = 0x02, NCHW_CALLER_NO_EXTR_DELETE = 0x04, NCHW_CALLER_NO_COLL_DELETE = 0x08,
    NCHW_CALLER_OBJECTS_READ_ONLY = 0x80, NCHW_CALLER_NO_RULE_DELETE = 0x800
};

// Widget states (as Change_Activity_PS takes them).
enum { NCHW_W_HIDDEN = 0, NCHW_W_ACTIVE = 1, NCHW_W_INACTIVE = -1 };

// Edit mode of the collective table: 0 not editable, 1 psi and gamma, 2 the
// factor (psi follows), 3 the factor (gamma follows). Kept for the process.
extern int CollectiveTableMode;

// Panel state of the checks dialog: working copies and widget handles.
struct NchwPanelContext {
    int origin_x = 80, origin_y = 0;  // screen point of the panel origin (sheet origin + 80)
    int caller_flags = 0;
    int delete_blocked = 0;
    double number = 0.0;
    char check_name[NCHW_CHECK_NAME + 1] = "";
    char name[NCHW_COLL_NAME + 1] = "";
    int active = 0;
    int extr_kind = 0;
    int object_choice[NCHW_MAX_OBJECT_KINDS] = {0, 0, 0};  // by row (top to bottom)
    struct {
        int number = -1, name = -1, active_box = -1, help = -1, more = -1;
        int lists[3] = {-1, -1, -1}, list_more[3] = {-1, -1, -1};
    } check;
    struct {
        int number = -1, name = -1, standard = -1, user = -1, more = -1, table = -1;
    } extr;
    struct {
        int number = -1, name = -1, table = -1;
        int buttons[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};  // codes 33 .. 41
    } coll;
    struct {
        int number = -1, name = -1, list = -1, edit = -1;
    } rule;
};
NchwPanelContext& Nchw_Panels();
// Working copies and handles back to their start, mode 0 (tests).
void Nchw_ResetPanels();

// ---- Rules of the panels (no drawing) ------------------------------------------------
// The object kind (0-based) of a row 0..2 of the check panel when the type
// has n kinds (the last n rows are used), -1 for an unused row.
int Nchw_ObjectRowKind(int kinds, int row);

struct NchwCheckPanelStates {
    int more;                 // the options button
    int rows[3];              // choice lists, top to bottom
    int row_more[3];          // their "more" buttons
    int row_choice[3];        // choice shown
    int view[4];              // property view rectangle (panel pixels)
    int rows_text_y;          // y of "Der Nachweis wird geführt ......."; 0: not written
};
NchwCheckPanelStates Nchw_CheckPanelStates(const CheckEntry* c, int caller_flags);

// The working values of the option sheet after a click on entry `clicked`
// (-1: the start, from the check's values): active[i] 1 or 0.
void Nchw_OptionSheetActivity(const CheckTypeDef* t, const int* start_values, const int* work, int clicked,
                              int* active);

struct NchwCollectiveStates {
    int columns[4];     // load case, psi, gamma, factor: NCHW_W_ACTIVE or NCHW_W_INACTIVE
    int face_drawn[4];  // 1: inactive cells in the sheet's face colour, 0: black
    int buttons[9];     // codes 33 .. 41
};
NchwCollectiveStates Nchw_CollectiveStates(const CollectiveEntry* c, int mode);

// One row of the collective table read back under the mode.
CollectiveLine Nchw_ReadBackCollectiveRow(int mode, double load_case, double psi, double gamma, double product);
// The table's n rows (columns load case, psi, gamma, factor) replace the
// collective's lines; each line keeps the flag of the old line of its load
// case (0 for a new load case).
void Nchw_ReadBackCollectiveTable(CollectiveEntry* c, int mode, const double* const cols[4], int n);
// The extremization table's n rows (reference, psi_dom, psi_sub, gamma_sup,
// gamma_inf) replace its lines.
void Nchw_ReadBackExtrTable(ExtremizationEntry* e, const double* const cols[5], int n);

// A copy of the collective appended to its owner's list with the highest
// number + 1 and the name "Lastkollektiv %d"; null (and the box) when it
// cannot be allocated.
CollectiveEntry* Nchw_DuplicateCollective(const CollectiveEntry* c);

// The value typed into an integer number field: cut to an integer, 0 or
// below gives 1; a value that is not a number or beyond 999999999 gives
// back `old`. The field shows the result.
int Nchw_PanelNumber(double* field, int old);

// The count text of the rule panel for N collectives of the last
// generation; 0 with "zu viele Lastkollektive" above the save limit.
int Nchw_RuleCountText(int n, char* text, int size);

// ---- Panels on the dialog's sheet ---------------------------------------------------
// Widgets of the four panels on the open sheet with its origin at (sx, sy),
// all hidden; the check and rule widgets belong to the main dialog, which
// calls these when it opens.
void Nchw_CreateCheckPanelWidgets(int sx, int sy);
void Nchw_CreateRulePanelWidgets();
void Nchw_CreateExtrPanelWidgets();
void Nchw_CreateCollectivePanelWidgets();
void Nchw_HidePanels();
// The panel rectangle cleared in the face colour and framed.
void Nchw_ClearPanelArea();
// The dialog closes: the handles are forgotten and the redraw routine of
// the factor settings removed.
void Nchw_ReleasePanelWidgets();

void Nchw_ShowCheckPanel(CheckEntry* c);
void Nchw_ShowExtrPanel(ExtremizationEntry* e);
void Nchw_ShowCollectivePanel(CollectiveEntry* c);
void Nchw_ShowRulePanel(GenRuleEntry* r);
// Column activity, inactive colours and buttons of the collective panel
// under the current mode.
void Nchw_ApplyCollectiveStates(const CollectiveEntry* c);
// Shows the current extremization's panel again while the panels exist
// (the redraw routine of the factor settings, Nchw_RedrawCurrentExtr,
// installed with the extremization widgets).
void Nchw_ShowCurrentExtrPanel();
// Switches the current extremization between standard (1) and
// user-defined (2).
void Nchw_SetExtrKind(int kind);
// The option sheet "Nachweisoptionen"; 1 after OK (the values changed).
int Nchw_CheckOptionsDialog(const CheckTypeDef* t, int* option_values);
// A panel code of the dialog's edit loop; 1 when it was one.
int Nchw_PanelEvent(int code);
