// Screen graphics layer of the analysis core (windows, texts, status line).
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/xgraf.h"

void XEXIT() {}

void STATLN(const char *, int) {}
