// Result evaluation of the elements of a load case.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

void QV46();
