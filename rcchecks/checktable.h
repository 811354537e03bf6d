// The serviceability checks of this folder as the section design engine
// calls them: crack control, fatigue, stress limits and water-tightness in
// the one argument row of the engine's check table.
#pragma once

#include "rcdesign/enginelater.h"

// The table with the four checks.
ServiceabilityChecks Serviceability_Check_Table();
// Hands the table to the engine (once per program, before the design run).
void Install_Serviceability_Checks();
