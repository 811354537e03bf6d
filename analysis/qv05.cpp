// System input: nodes, supports, shells and element generation, load lists.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/qv05.h"

void QV05() {}
