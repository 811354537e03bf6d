// The editors' service table: the block writers and readers of the actions
// editor and the checks editor (and the load-collective generator) that the
// design model hands its actions and checks to.  The editors lie above this
// subsystem; they fill the slots when they are built.  An empty slot answers
// as a failed call (0, or null for the regeneration of a check group).
#pragma once

#include <cstdio>

struct Einwirkungsgruppe;
struct Nachweisgruppe;

struct EditorServices {
    // Actions editor.
    int (*write_einwirk2003_block)(FILE* stream);       // "EINWIRK-2003" of the current actions; 0 on failure
    int (*einw_read_block)(FILE* stream);               // reads the block into the editor's lists
    int (*einw_publish_lists)(int flag);                // pushes the lists to the rules and the generator
    int (*write_nachweise2003_block)(FILE* stream);     // "NACHWEISE-2003" of the current checks
    Nachweisgruppe* (*update_nachweise)(Nachweisgruppe* checks, Einwirkungsgruppe* actions);
    // Checks editor and load-collective generator.
    int (*nchw_read_block)(int unused1, int unused2, FILE* stream);
    int (*nchw_update_all_checks)();
    // Collectives written; check: its position among the checks of the block
    // written last, rule: its position among the check's rule groups. A
    // negative answer: the rule does not exist after reading (see below).
    int (*nchw_generate_rule_to_file)(int check, int rule, FILE* stream);
    int (*nchw_count_active_of_type)(int type_id);     // active checks of the check type
    // Whether the bridge rules of the check type give a load case of some
    // bridge folder type a psi_acc below 1 beside a partial factor (so that
    // a load case of a permanent action there takes it); 0 for none.
    int (*bridge_permanent_psi_below_one)(int type_id);
};

// Negative answers of nchw_generate_rule_to_file: the checks editor dropped
// the check while reading the block (its check type is not defined), the
// check or rule is otherwise missing after reading, or the rule's
// superposition rule, check kind or combination type lies outside its codes
// (0..3, 0..1, 0..2), so that it generates nothing.
constexpr int RULE_GEN_TYPE_UNDEFINED = -1;
constexpr int RULE_GEN_RULE_MISSING = -2;
constexpr int RULE_GEN_CODES_INVALID = -3;

// The table (all slots empty at start).
EditorServices& Get_Editor_Services();
// Replaces the table; null empties every slot.
void Set_Editor_Services(const EditorServices* services);

// Number of active checks of the checks editor whose check type has the id; 0
// while the editor has not filled its slot.
int Nchw_CountActiveOfType(int type_id);

// Whether the checks editor's bridge rules of the check type give a load
// case of a permanent action a psi_acc below 1 in some folder; 0 while the
// editors have not filled their slot.
int Bridge_Rules_Permanent_Psi_Below_One(int type_id);
