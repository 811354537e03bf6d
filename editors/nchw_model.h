// The checks model of the checks editor: one process-wide list of checks,
// each with its extremization rules, load collectives, load-collective
// generation rules, option values and object lists; the check types read
// from nachweis.def; the host's settings; creation with defaults, release,
// counts, lookups, sorting by number, the renumbering of objects, the tree
// "Nachweise" and the warning about the host's limit of load collectives.
#pragma once

#include "editors/einw_model.h"  // EinwList, Einw_Unlink
#include "editors/nchw_types.h"

#include <vector>

struct TreeView;
struct TreeViewItem;

const int NCHW_CHECK_NAME = 50;
const int NCHW_EXTR_NAME = 30;
const int NCHW_COLL_NAME = 30;

struct CheckEntry;

struct ExtremizationLine {
    int reference = 0;  // action number (basis 0) or load-case number
    double psi_dom = 0.0;
    double psi_sub = 0.0;
    double gamma_sup = 0.0;
    double gamma_inf = 0.0;
};

struct ExtremizationEntry {
    char name[NCHW_EXTR_NAME + 1] = "";
    int number = 0;
    int kind = 0;       // 1 standard, 2 benutzerdefiniert
    int situation = 0;  // automatic: 1 persistent, 2 accidental, 4 snow N.G.P., 8 seismic
    int rule = 0, rule_default = 0;
    int basis = 0, basis_default = 0;  // 0 actions, else load cases
    int check_kind = 0, check_kind_default = 0;
    int combination = 0, combination_default = 0;
    int extra_1 = 0, extra_2 = 0;
    CheckEntry* owner = nullptr;
    std::vector<ExtremizationLine> lines;
    TreeViewItem* tree_item = nullptr;
    ExtremizationEntry* prev = nullptr;
    ExtremizationEntry* next = nullptr;
    int line_count() const { return static_cast<int>(lines.size()); }
};

struct CollectiveLine {
    int load_case = 0;  // < 0: imperfection -load_case
    int line_flag = 0;
    double psi = 0.0;
    double gamma = 0.0;
    double product = 0.0;  // psi * gamma
};

struct CollectiveEntry {
    char name[NCHW_COLL_NAME + 1] = "";
    int number = 0;
    int rule = 0, rule_default = 0;
    int extra_1 = 0, extra_2 = 0;
    int check_kind = 0, check_kind_default = 0;
    int combination = 0, combination_default = 0;
    int extra_3 = 0, extra_4 = 0;
    CheckEntry* owner = nullptr;
    std::vector<CollectiveLine> lines;
    TreeViewItem* tree_item = nullptr;
    CollectiveEntry* prev = nullptr;
    CollectiveEntry* next = nullptr;
    int line_count() const { return static_cast<int>(lines.size()); }
};

// A line of a generation rule: kind 1 action, 2 load case, 3 imperfection.
struct GenRuleLine {
    int kind = 0;
    int number = 0;
    int setting = 0;
    int grouping = 0;
};

struct GenRuleFactorRow {
    int number = 0;
    int defined = 0;
    double f[4] = {0.0, 0.0, 0.0, 0.0};  // leading, accompanying, unfavourable, favourable
};

// A load-collective generation rule: the record slot of the checks model;
// the generation and its factor text work on these fields.
struct GenRuleEntry {
    char name[NCHW_COLL_NAME + 1] = "";
    int number = 0;
    int generated_count = 0;  // collectives of the last generation (negated above the stop limit)
    std::vector<GenRuleLine> lines;
    int factor_definition = 1;  // 1 standard, 2 benutzerdefiniert
    int factor_selector = 1;    // situation (definition 1) or factor basis (definition 2)
    int superposition_rule = 0;
    int check_kind = 0;
    int combination_type = 0;
    int allow_without_imperfection = 0;
    int allow_several_imperfections = 0;
    int imperfection_signs = 0;
    int leading_unfavourable = 0;
    int main_combinations = 0;
    std::vector<GenRuleFactorRow> case_factors;
    std::vector<GenRuleFactorRow> action_factors;
    std::vector<GenRuleFactorRow> imperfection_factors;
    CheckEntry* owner = nullptr;
    TreeViewItem* tree_item = nullptr;
    GenRuleEntry* prev = nullptr;
    GenRuleEntry* next = nullptr;
};

struct CheckEntry {
    char name[NCHW_CHECK_NAME + 1] = "";
    char* comment = nullptr;
    int number = 0;
    int active = 0;
    int object_mode[NCHW_MAX_OBJECT_KINDS] = {0, 0, 0};  // 0 all, 1 none, 2 the list
    std::vector<int> object_list[NCHW_MAX_OBJECT_KINDS];  // object numbers of the kind's catalogue
    int option_value[NCHW_OPTION_VALUES] = {};
    int tree_state = 2;
    CheckTypeDef* check_type = nullptr;
    EinwList<ExtremizationEntry> extremizations;  // count = extremization_count
    EinwList<CollectiveEntry> collectives;        // count = collective_count
    EinwList<GenRuleEntry> rules;                 // count = rule_count
    TreeViewItem* tree_item = nullptr;
    CheckEntry* prev = nullptr;
    CheckEntry* next = nullptr;
    int extremization_count() const { return extremizations.count; }
    int collective_count() const { return collectives.count; }
    int rule_count() const { return rules.count; }
};

typedef int (*NchwTypeFilter)(int type_id);
typedef void (*NchwButtonFct)(void);

struct NchwExtraButton {
    char bitmap[51];
    char text[88];
    NchwButtonFct callback;
};

struct ChecksModel {
    EinwList<CheckEntry> checks;
    EinwList<CheckTypeDef> types;
    int types_read = 0;
    int structure_flag = 0;
    CheckTypeNode* type_tree = nullptr;  // root "ROOT" of the type tree
    int palette[NCHW_PALETTE] = {};
    // The objects of the open panels of the main dialog.
    CheckEntry* current_check = nullptr;
    ExtremizationEntry* current_extremization = nullptr;
    CollectiveEntry* current_collective = nullptr;
    GenRuleEntry* current_rule = nullptr;
    // The tree of checks (built only while open), its sheet place and handler.
    TreeView* tree = nullptr;
    TreeViewItem* tree_root = nullptr;
    int tree_open = 0;
    int tree_rect[4] = {0, 0, 0, 0};
    int tree_first_code = 0;
    int (*tree_handler)(TreeView*, TreeViewItem*, int, void*) = nullptr;
    // Numbers of the selected check, extremization, collective, rule (-1 none).
    int selected[4] = {-1, -1, -1, -1};
    NchwTypeFilter type_filter = nullptr;
    int collective_limit = -1;
    char program_name[44] = "";
    char help_topic[50] = "XNCHW_GLOBAL";
    char def_file[260] = "nachweis.def";
    char val_file[260] = "nachweis.val";
    int comments_enabled = 0;
    int extremizations_supported = 1;
    int auto_rule_for_new_checks = 0;
    NchwExtraButton extra_buttons[4] = {};
    int extra_button_count = 0;
};

// The one model of the process.
ChecksModel& Nchw_Model();
// Frees checks and check types and puts every setting back (tests).
void Nchw_ResetModel();

// ---- Creation (null and the box "Speicherallokierungsfehler" when memory is short)
CheckEntry* Nchw_NewCheck();
ExtremizationEntry* Nchw_AppendExtremization(CheckEntry* check);
ExtremizationEntry* Nchw_PrependExtremization(CheckEntry* check);
CollectiveEntry* Nchw_AppendCollective(CheckEntry* check);
GenRuleEntry* Nchw_AppendGenRule(CheckEntry* check);
void Nchw_ReportExtrAllocFailure();
void Nchw_ReportCollAllocFailure();
// Tests: the next n record allocations fail.
void Nchw_FailAllocations(int n);
// Names are set with Einw_SetName (blank padded, apostrophes as backquotes).

// ---- Release ------------------------------------------------------------------
void Free_Extr(ExtremizationEntry* e);
void Nchw_FreeCollective(CollectiveEntry* c);
void Nchw_FreeGenRule(GenRuleEntry* r);
// Unlinks the check from the list and frees it with everything it owns.
void Nchw_FreeCheck(CheckEntry* check);
void Nchw_FreeAll();
void Nchw_FreeAllAndDefs();
// The check types and the type tree only (a refused definitions file).
void Nchw_FreeDefs();
void Nchw_FreeIfSet(void* block);

// ---- Counts and lookups ----------------------------------------------------------
int Nchw_CountChecks();
int Nchw_CountActiveChecks();
// Active checks of a check type in the model (the annex print tables reach it through
// the design model's service slot `Nchw_CountActiveOfType`).
int Nchw_ModelCountActiveOfType(int type_id);
void Nchw_CountByAnalysisMode(int* linear, int* nonlinear);
// 0-based position; 0 also when the check is not in the list.
int Nchw_CheckIndex(const CheckEntry* check);
// 0-based position, -1 when the check is not in the list.
int Nchw_FindCheckIndex(const CheckEntry* check);
int Nchw_MaxRuleNumber(const CheckEntry* check);
CheckTypeDef* Nchw_FindCheckType(int id);
// Appends a check type to the model's list (the list owns it).
void Nchw_AppendCheckType(CheckTypeDef* type);

// ---- Host settings -------------------------------------------------------------
void Nchw_SetHelpTopic(const char* text);
void Nchw_SetDefFileName(const char* name);
void Nchw_SetValFileName(const char* name);
void Nchw_SetCollectiveLimit(int limit, const char* program);
void Nchw_EnableCheckComments(int flag);
void Nchw_SetExtremizationsSupported(int flag);
void Nchw_SetAutoRuleForNewChecks(int flag);
void Nchw_AddExtraButton(const char* bitmap, const char* text, NchwButtonFct callback);
void Nchw_SetTypeFilter(NchwTypeFilter filter);

// ---- Order ------------------------------------------------------------------------
void Nchw_SortChecks();
void Nchw_SortExtremizations(CheckEntry* check);
void Nchw_SortCollectives(CheckEntry* check);
void Nchw_SortRules(CheckEntry* check);
// Phase 0: entries equal to old in the object lists of mode 2 whose
// catalogue is kind (any for kind < 0) become -new; phase 1: every entry of
// those lists its absolute value.
void Nchw_RenumberObjects(int old_number, int new_number, int phase, int kind);

// ---- Icons ---------------------------------------------------------------------------
// A small raster symbol of the tree: rows of one palette index per character
// ('0'.. the palette's entries, '.' nothing drawn) and the palette as screen
// palette indexes (-1 transparent).
struct NchwIcon {
    int width = 16, height = 16;
    const char* const* rows = nullptr;
    int colours = 0;
    int palette[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
// The icon of load collectives: black, 192/192/192, 128/128/128, red
// 255/0/0, transparent, white; the colours are looked up in the screen
// palette on the first call only.
const NchwIcon& Nchw_GetCollectiveIcon();

// ---- Limit and tree ---------------------------------------------------------------
// Warns when the collectives of all checks exceed the host's limit.
void Nchw_CheckCollectiveLimit();
// Node kinds of the tree: 0 check, 1 extremization, 2 collective, 3 rule, 4 root.
enum { NCHW_NODE_CHECK = 0, NCHW_NODE_EXTR = 1, NCHW_NODE_COLL = 2, NCHW_NODE_RULE = 3, NCHW_NODE_ROOT = 4 };
void Nchw_BuildTree(int rebuild);
void Nchw_ClearTree(int redraw);
