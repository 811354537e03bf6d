// Result evaluation of the elements of a load case.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/qv46.h"

void QV46() {}
