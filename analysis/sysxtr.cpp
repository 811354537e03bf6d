// System extract syst.xtr and the system viewer file syst.rvw.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/sysxtr.h"

void SYSXTR() {}
