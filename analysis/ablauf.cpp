// Progress panel of the calculation: steps, structure drawing, screen header and title line.
// Empty entries until the component is written: the run sequence calls them
// in their place.
#include "analysis/ablauf.h"

#include "analysis/sighnd.h"

// Until the panel draws its buttons, the step call is the poll at which a
// counted break request ends the run, as the button drawing would.
void ABLAUF(int32_t &) { SIGPOL(); }

void DRSYST(int32_t &, int32_t &) {}

void SCRTIT() {}

void STATIT(const char *, int32_t &, int) {}
