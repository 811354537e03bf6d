// Signal handling of the run: break requests counted, fatal signals end the run through FEHLAB.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/sighnd.h"

void SIGHND(const char *, int) {}
