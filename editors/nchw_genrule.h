// Load-collective generation rules: the transfer of a rule of a check into
// the generator's context and back, the standard factors derived from the
// combination rules, the standard rule of a new check, the factor text of a
// rule in the check block, and the working lists through which the
// generation dialog edits groupings and prescribed states.
#pragma once

#include <cstdio>
#include <vector>

#include "editors/comb_lkom.h"
#include "editors/nchw_model.h"

// Working state of a generation beside the generator's context: the factor
// definition and design situation, whether the rule lists hold a special
// load (kind 99) or an earthquake action (kind 100), and the four lists of
// the dialog (entries of kind 2 load case, 3 imperfection, 1 grouping whose
// row is the grouping index 0..8).
struct GenRuleWork {
    int definition = 1;  // 1 standard, 2 benutzerdefiniert
    int situation = 0;   // 0 ständig/vorübergehend, 1 außergewöhnlich, 2 Erdbeben
    int has_special = 0;
    int has_earthquake = 0;
    std::vector<GroupingEntry> always_favourable;
    std::vector<GroupingEntry> always_unfavourable;
    std::vector<GroupingEntry> both;
    std::vector<GroupingEntry> ungrouped;
};
GenRuleWork& Gen_Rule_Work();

// The rule defaults of the checks editor, in the order allow without
// imperfection, allow several imperfections, imperfection signs, leading must
// be unfavourable, main combinations (0, 0, 0, 1, 1 at start).
void Set_Gen_Rule_Defaults(int without_imperfection, int several_imperfections, int signs, int leading_unfavourable,
                           int main_combinations);
void Get_Gen_Rule_Defaults(int* without_imperfection, int* several_imperfections, int* signs,
                           int* leading_unfavourable, int* main_combinations);

// The thirteen lists: the nine grouping member lists of the context and the
// four of the dialog. Init fills "both" and "ungrouped" with every load case
// and imperfection and gives them and every grouping state 3.
void Init_Grouping_Lists();
// Takes the states the dialog gave by list, rebuilds the three state lists
// and gives every grouping member its grouping's state.
void Apply_Grouping_Lists();
void Free_Grouping_Lists();

// Prepares the generation context from a rule (null: the defaults of a new
// rule). Every variable action (kind codes 2 to 4: a liquid pressure leads
// like the others) may lead unless a rule line says otherwise.
void Load_Gen_Rule(const GenRuleEntry* rule);
// One factor row per load case, action and imperfection of the rule lists.
void Init_Lkom_Factor_Rows();
// The rule's factor definition into the context (standard factors derived).
void Load_Gen_Rule_Factors(const GenRuleEntry* rule);
// The rule's collectives into the generator's check: Load_Gen_Rule,
// Init_Lkom_Factor_Rows, Load_Gen_Rule_Factors, Do_Generate_Lkoms (the rows
// are sized and cleared for the current rule lists before the rule's
// factors go into them). Prepare_Lkom_Generation discards them.
void Generate_Rule_Lkoms(const GenRuleEntry* rule);
// Factor rows from the combination rules for the context's situation.
void Derive_Standard_Lkom_Factors();
// The context into the rule (a new rule of the check when rule is null);
// null when no rule can be made.
GenRuleEntry* Save_Gen_Rule(CheckEntry* check, GenRuleEntry* rule);
// Appends the standard rule of the check's type; null on failure.
GenRuleEntry* New_Standard_Gen_Rule(CheckEntry* check);
// Generates and gives every action its selected flag back.
void Regenerate_Keeping_Action_Flags();

// Factor text of a rule: "%d %d %d %d %d" (load-case rows, action rows,
// definition, selector, imperfection rows), then the action, load-case and
// imperfection rows " %d %d %f %f %f %f". Write answers 1 when the stream
// shows no error; read answers 1 when the text was read whole (otherwise
// the rule is left with definition 1, selector 1 and no rows).
int Write_Gen_Rule_Factors(FILE* file, const GenRuleEntry* rule);
int Read_Gen_Rule_Factors(FILE* file, GenRuleEntry* rule);
