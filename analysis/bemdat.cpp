// Member stations handed to the design bridge.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/bemdat.h"

void BEMDAT() {}
