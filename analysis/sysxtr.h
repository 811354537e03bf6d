// System extract syst.xtr and the system viewer file syst.rvw.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

void SYSXTR();
