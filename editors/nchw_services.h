// The editors' part of the design model's service table: the block writers
// and readers of both editors, the publication of the rule lists, the
// re-derivation of all checks and the generation of one rule's collectives.
#pragma once

#include "design/checkmodel.h"

// Fills the slots of the design model's service table (Get_Editor_Services)
// that the editors serve; the other slots stay as they are. The two slots of
// the generation are filled only when the rule module's routines are set
// (Nchw_SetBlockHooks: factor text reader, re-derivation, generation), so
// call it after them.
void Editors_Install_Services();

// Installs the coefficient check-data type and the design model's group
// types into the settable type table for an editors' flow; the previous
// table goes to *saved, which Coef_Restore_Type_Table puts back.
void Coef_Install_Type_Table(NachweistypTabelle* saved);
void Coef_Restore_Type_Table(const NachweistypTabelle* saved);
