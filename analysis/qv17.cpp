// Load display of a load case and its contents entry in the result document.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/qv17.h"

void QV17() {}
