// The flat rule lists of the load structure: actions, load-case folders, load
// cases and imperfections as numbered rows that the combination rules, the
// factor lists and the load-collective generator work on (the actions editor
// publishes them, see Einw_PublishLists). Each list is one array with a
// capacity fixed when the list is begun; rows and the pointers between them
// stay valid until the list is begun again. Also the selection view in
// which the user ticks actions or load cases and imperfections.
#pragma once

#include <cstddef>
#include <vector>

const int COMB_LABEL = 30;        // label "%d: %s", cut to 30 bytes
const int COMB_FOLDER_NAME = 31;  // trimmed folder name, cut to 31 bytes
const int COMB_LIST_FONT = 4098;  // the list font the labels are measured in

struct RuleActionRow {
    int index = 0;   // row position
    int number = 0;  // action number
    int selected = 0;
    char label[COMB_LABEL + 1] = "";
    int kind = 0;      // 1..5 as the action's kind, 99 special load, 100 earthquake, 0 none
    int category = 0;  // the action's type - 1: psi column of the factor table
    int fatigue_relevant = 0;
    int kled_class = 0;
    int kled_auto = 0;
};

struct RuleFolderRow {
    int kind = 0;          // 0 additive, 1 alternative, 101 + n bridge type n
    int group = 0;         // after Comb_FinishLists: the parent's group number
    int folderNumber = 0;  // 0-based in publication order
    int parent = -1;       // parent folder number; after Comb_FinishLists the parent's group
                           // (during a generation: the folder's current state)
    char name[COMB_FOLDER_NAME + 1] = "";
    RuleFolderRow* parentRow = nullptr;
    RuleActionRow* actionRow = nullptr;
};

struct RuleLoadCaseRow {
    int number = 0;
    int selected = 0;
    int unfavourable = 1;  // 0: a permanent load case acting favourably
    char label[COMB_LABEL + 1] = "";
    RuleFolderRow* folderRow = nullptr;
    RuleActionRow* actionRow = nullptr;
    int altGroup = 0;  // 0 none, 1..10 groups A..J, 11 and up an alternative folder
    // Working fields of the load-collective generator.
    int prescribed_state = 3;  // 1 always favourable, 2 always unfavourable, 3 both
    int current_state = 0;     // 0 not acting, 1 favourable, 2 unfavourable, < 0 suppressed
    int grouping = 0;          // 0 none, 1..9
};

struct RuleImperfectionRow {
    int number = 0;  // stored positive; shown and referred to negated
    int selected = 0;
    char label[COMB_LABEL + 1] = "";  // "-n: name"
    // Working fields of the load-collective generator.
    int prescribed_state = 3;  // 1 never active, 2 always active, 3 both
    int grouping = 0;          // 0 none, 1..9
    int activity = 1;          // 1 inactive, 2 active
    int sign = 1;              // +1 or -1
};

// One list: the rows (never more than the capacity, so no row moves), the
// capacity given when the list was begun and the pixel width of the widest
// label in the list font.
template <class T>
struct RuleList {
    std::vector<T> rows;
    int capacity = 0;
    int label_width = 0;
    int count() const { return static_cast<int>(rows.size()); }
    T* at(int i) { return i >= 0 && i < count() ? &rows[static_cast<size_t>(i)] : nullptr; }
};

struct RuleLists {
    RuleList<RuleActionRow> actions;
    RuleList<RuleFolderRow> folders;
    RuleList<RuleLoadCaseRow> load_cases;  // label_width also covers the imperfections
    RuleList<RuleImperfectionRow> imperfections;
    int non_permanent_count = 0;  // RuleNonPermanentCount: action rows of kind code > 1
    int alt_group_max = 10;       // RuleAltGroupMax: 10 + alternative folders
};

// The one set of lists of the process.
RuleLists& Comb_Lists();
int RuleNonPermanentCount();
int RuleAltGroupMax();
// Frees every list (tests, a new run).
void Comb_ResetLists();

// Begin frees the old list and makes room for capacity rows (none for 0 or
// less); an add beyond the capacity or with an action row index outside the
// action list is ignored.
void Comb_BeginActions(int capacity);
void Comb_AddAction(int number, const char* name, int kind_code, int category, int fatigue_relevant, int kled_class,
                    int kled_auto);
RuleActionRow* Comb_FindAction(int number);
void Comb_BeginFolders(int capacity);
void Comb_AddFolder(const char* name, int action_row, int parent_number, int kind_code, int folder_number);
void Comb_BeginLoadCases(int capacity);
// group_code >= 0: the alternative group; < 0: the load case lies in folder
// number -group_code - 1.
void Comb_AddLoadCase(int number, const char* name, int action_row, int group_code);
RuleLoadCaseRow* Comb_FindLoadCase(int number);
void Comb_BeginImperfections(int capacity);
void Comb_AddImperfection(int number, const char* name);
RuleImperfectionRow* Comb_FindImperfection(int number);
// Links the folders to their parents, numbers the alternative folders from 11
// on (kind 1 and the exclusive bridge letters), gives the load cases in
// folders their folder's group and every folder its parent's group. Answers
// RuleAltGroupMax.
int Comb_FinishLists();

// 1 for the bridge folder kind codes whose load cases exclude each other
// ('n', 'o', 's', 'v', 'w', 'x', 'y' = 110, 111, 115, 118, 119, 120, 121).
int Comb_IsExclusiveFolderType(int kind_code);

// ---- Selection view -------------------------------------------------------------
struct RuleListView {
    int basis = 0;             // 0 actions, otherwise load cases followed by imperfections
    int rows_per_column = 14;
    int column_width = 100;
    int column_count = 0;      // columns the last paint used
    int scroll_x = 0;          // horizontal scroll offset
    int kind_filter = 0;       // show only actions of kinds 2, 3 and 4
    int symbol_mode = 0;       // > 0 with a symbol rule other than 3 and 4: favourable symbol shown
    int symbol_rule = 0;
    int background = 0;        // palette colour the area is filled with
    int area[4] = {0, 0, -1, -1};  // screen rectangle of the last redraw (menu redraws)
};
RuleListView& RuleList_View();

// Where an entry of the view lies: the row it shows (kind 0 action, 1 load
// case, 2 imperfection, 3 the heading "Imperfektionen:") and its label's
// base-line start relative to the view origin.
struct RuleListEntry {
    int kind;
    int row;
    int x;
    int y;
};
// The entries of the current view in drawing order.
std::vector<RuleListEntry> RuleList_Layout();
// 1 when the view shows the favourable/unfavourable symbol.
int RuleList_SymbolShown();
// Paints the view with its origin at (ox, oy); with a hit rectangle (not all
// -1) it paints nothing and inverts the selected (or, on a load case's
// symbol, the unfavourable) flag of every entry whose hit box meets it.
void RuleList_Paint(int ox, int oy, int hx1, int hy1, int hx2, int hy2);
// Draw callback of the scroll area's custom item (paints at its corner).
void RuleList_DrawCallback(int x1, int y1, int x2, int y2, void* user);
// Sets the column width, fills the area and paints.
void RuleList_Redraw(int x1, int y1, int x2, int y2);
// Follows a press of the left button in the area: a drag of more than 8
// pixels spans a rubber rectangle, else the press point is hit; then redraws.
void RuleList_DragSelect(int x1, int y1, int x2, int y2);
// Shared by the selection lists: follows a press of the left button (its
// point in M_XPOS, M_YPOS) until release; a movement of more than 8 pixels
// spans a rubber rectangle inside the area, else the press point is the
// rectangle. The normalised rectangle goes to hit[4].
void Sel_TrackHitRect(int x1, int y1, int x2, int y2, int hit[4]);
// An entry with its label's base line starting at (x, y): the box from 19
// left of the label to `right` pixels behind it, ticked and light green
// when selected, else cream with grey text.
void Sel_DrawEntry(int x, int y, const char* label, int selected, int right);
// 1 when the entry's hit box (18 left of the label to `extra` behind its end,
// 10 above the base line to it) meets the rectangle.
int Sel_EntryHit(int x, int y, int end, int extra, const int hit[4]);
void RuleList_SelectAll();
void RuleList_ClearAll();
void RuleList_InvertAll();
void RuleList_NotAllowedMessage(const char* name);
