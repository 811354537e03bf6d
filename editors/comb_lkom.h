// Load-collective generator: every distinct load collective that a
// generation rule allows, enumerated like an odometer over the load-case
// variants, the members of the alternative groups and the imperfections,
// filtered by the rule, built with the factor rows and kept only when no
// equal collective exists (an ordered set of the candidates). The
// collectives collect in a pseudo-check.
#pragma once

#include <cstdint>
#include <vector>

#include "editors/nchw_model.h"

const int LKOM_GROUPINGS = 9;
const int LKOM_MAX_ALT_GROUPS = 250;

struct LkomFactorRow {
    int number = 0;
    int defined = 0;
    char label[31] = "";
    double f[4] = {0, 0, 0, 0};  // f1 leading, f2 accompanying, f3 unfavourable, f4 favourable
};

struct LoadCaseGrouping {
    int index = 0;       // 0..8
    int prescribed = 3;  // 1, 2 or 3
    char label[24] = "";
};

// Member of a grouping: kind 2 load case, 3 imperfection, 1 grouping; kind 0 ends the list.
struct GroupingEntry {
    int kind = 0;
    int row = 0;  // index in its rule list
};

struct LkomGenContext {
    int check_index = 0;
    int rule = 0;         // 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800, 3 charakteristisch
    int check_kind = 0;   // 0 Tragfähigkeit, 1 Gebrauchstauglichkeit
    int combination = 0;  // index of the combination-type choice
    int allow_without_imperfection = 1;
    int allow_several_imperfections = 0;
    int imperfection_signs = 0;
    int leading_unfavourable = 1;
    int main_combinations = 1;
    LoadCaseGrouping groupings[LKOM_GROUPINGS];
    std::vector<GroupingEntry> members[LKOM_GROUPINGS];
    int factor_basis = 0;  // 0 per action, 1 per load case
    std::vector<LkomFactorRow> action_factors;      // in action-list order
    std::vector<LkomFactorRow> load_case_factors;   // in load-case-list order
    std::vector<LkomFactorRow> imperfection_factors;
    int screen_mode = 0;
    int progress_x = 0, progress_y = 0;
    // Odometer of the alternative groups (index 1..alt_groups).
    int alt_groups = 0;
    std::vector<int> cnt, pos;
    // Counters of the last search.
    int64_t cases = 0;
    int64_t millions = 0;
};

struct LkomLimits {
    int stop = 3000;
    int second = 2000;
    int explicit_limit = 100;
    int rule_save = 3000;
};

LkomGenContext& Lkom_Context();
// 1 when the rule, check kind and combination type of the context are within
// their codes (0..3, 0..1, 0..2); a damaged block outside them generates
// nothing.
int Lkom_Codes_Valid(const LkomGenContext& x);
// Groupings with their labels, empty member lists, default rule settings.
void Lkom_ResetContext();
// The pseudo-check "<automatisch generiert>" that collects the collectives.
CheckEntry& AutoLkomCheck();
// N_GENERATED_LKOMS_EXIST: the number of distinct collectives of the last run.
int Lkom_GeneratedCount();

void Set_Lkom_Limits(int rule_save, int stop, int second, int explicit_limit);
void Get_Lkom_Limits(int* rule_save, int* stop, int* second, int* explicit_limit);

// Selects the check by index, sets the pseudo-check's type and empties it;
// 0 when the index is outside the checks list (nothing is generated then).
int Prepare_Lkom_Generation();
int Next_Lkom_Combination(int first);
int Check_Lkom_Groupings();
CollectiveEntry* Build_Lkom_Candidate(int number, int lead);
void Get_Lkom_Factors(int load_case_index, double f[4]);
int Insert_Lkom_Candidate();
// The search of the superposition rules DIN 1055-100 and Eurocode, one pass
// per leading action; a last pass adds the combinations without a leading
// action, which no leading action gives where it must act unfavourably
// (w3 = 1) or where a load case of it is forced to: the permanent actions alone (no leading variable action of
// kind code 2 to 4), and with them each subset of the variable actions that
// may not lead, at their accompanying factors. With accidental or seismic
// actions (kind code 99 or 100 with factors) the passes run once for each,
// the others absent: one such action at a time, and it acts in every
// collective (so do DIN 18800 and the characteristic rule).
void Search_Lkoms_Per_Leading_Action();
// 1 when the last search was ended by Esc or a break (its collectives are
// incomplete).
int Lkom_SearchInterrupted();
// 1 when the last search found variable actions but none that may lead (the
// rule lines keep every one from leading): every action then led in turn.
int Lkom_NoActionMayLead();
// The numbers of the load cases of an accidental or seismic action whose
// prescribed state the last generation set aside (in list order): the state
// would have left the action out (its factor there 0), and the action acts
// in every collective of its situation.
const std::vector<int>& Lkom_SetAsidePrescriptions();
// The row indexes of the variable actions (in list order) that a rule line
// keeps from leading and that the last generation, under DIN 18800 without
// the combinations of all actions (w4 = 0) and complete, left out of every
// collective: there a variable action acts unfavourably only as the one
// leading action. An action whose factors as the leading action are 0 (of
// its situation or its own row) is not among them.
const std::vector<int>& Lkom_KeptActionsLeftOut();
// Why the last generation, complete and without an interruption, gave no
// collective (code 0: it gave some, or it did not run whole):
//   1 no load case can have a line in a collective of the rule (the factors
//     of its situation or its own rows, and its rule lines, give each 0);
//   2 DIN 18800 without the combinations of all actions (w4 = 0) and no
//     variable action that may lead: no combination is formed at all;
//   3 DIN 18800, w4 = 0: the load cases `first` and `second` of two
//     variable actions are prescribed unfavourable, and a collective holds
//     one variable action acting unfavourably;
//   4 DIN 18800, w4 = 0: the load case `first` is prescribed unfavourable
//     and its variable action is kept from leading (`action`, row index);
//   5 every combination is refused by the prescribed states and groupings.
struct LkomEmptyCause {
    int code = 0;
    int first = 0, second = 0;  // load-case numbers
    int action = -1;            // action row index
};
const LkomEmptyCause& Lkom_EmptyCause();
// The host's break poll, called once per combination of a generation (a
// generation of many load cases can take long): it may end the process, or
// answer nonzero to end the search as Esc does. Null: none.
void Lkom_SetBreakPoll(int (*poll)());
// Tests and benchmarks: 0 enumerates every variant of every load case (the
// full odometer), 1 (the default) leaves out the variants that cannot give
// a new collective and decides the load cases a grouping ties once. Both
// give the same collectives in the same order.
void Lkom_SetPruning(int on);
// Generates the collectives of the context; nothing (count 0) when its codes
// are not valid.
void Do_Generate_Lkoms();

// ---- Ordered set of candidates ------------------------------------------------
struct LkomTreeNode {
    CollectiveEntry* key;
    void* info;
    int red;
    LkomTreeNode* left;
    LkomTreeNode* right;
    LkomTreeNode* parent;
};

typedef int (*LkomCompareFct)(const CollectiveEntry*, const CollectiveEntry*);
typedef void (*LkomReleaseFct)(void*);

struct LKOM_RBTree {
    int allow_duplicates;
    int n_nodes;
    LkomCompareFct compare;
    LkomReleaseFct release_key;
    LkomReleaseFct release_info;
    LkomTreeNode* root;  // root sentinel; root->left is the real root
    LkomTreeNode* nil;
    LkomTreeNode root_storage;
    LkomTreeNode nil_storage;
};

// Order of two collectives: line count, then line numbers, then products
// (each rounded to the nearest 0.001, so that equality is transitive).
int Compare_Lkoms(const CollectiveEntry* a, const CollectiveEntry* b);
// An empty set with Compare_Lkoms; null when it cannot be allocated.
LKOM_RBTree* Create_Lkom_Tree();
// The new node, or null when an equal key is present or no node could be
// allocated (*refused tells which: 1 equal key, 0 allocation).
LkomTreeNode* RBTreeInsert(LKOM_RBTree* tree, CollectiveEntry* key, int* refused = nullptr);
// Releases the subtree below the node (not the keys).
void Destroy_Lkom_Tree(LKOM_RBTree* tree, LkomTreeNode* node);
// The whole set: the real root's subtree, then the record.
void Free_Lkom_Tree(LKOM_RBTree* tree);
// Tests: the next n allocations of the set fail.
void Lkom_FailTreeAllocations(int n);
