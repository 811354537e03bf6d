// The editors' part of the design model's service table: the block writers
// and readers of both editors, the publication of the rule lists, the
// re-derivation of all checks and the generation of one rule's collectives.
#pragma once

#include "design/checkmodel.h"

// Fills every slot of the design model's service table (Get_Editor_Services):
// the block writers and readers of both editors, the publication of the rule
// lists, the re-derivation of all checks, the generation of one rule's
// collectives, the count of active checks of a type and the pass of a check
// group through the checks editor (update_nachweise). A program that embeds
// the editors calls it once at its start; so does the calculation program,
// whose rule-based load-collective groups are generated through it.
void Editors_Install_Services();

// Installs the coefficient check-data type and the design model's group
// types into the settable type table for an editors' flow; the previous
// table goes to *saved, which Coef_Restore_Type_Table puts back.
void Coef_Install_Type_Table(NachweistypTabelle* saved);
void Coef_Restore_Type_Table(const NachweistypTabelle* saved);
