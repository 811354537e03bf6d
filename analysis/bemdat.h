// Member stations handed to the design bridge.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

void BEMDAT();
