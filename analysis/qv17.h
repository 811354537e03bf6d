// Load display of a load case and its contents entry in the result document.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// For the current load case of GLOBAL-PARAMETER.
void QV17();
