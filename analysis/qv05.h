// System input: nodes, supports, shells and element generation, load lists.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// Reads the structural system of the input file into the work array and the work file.
void QV05();
