// EC0 block: waits for its fields (see nadec0.h).
#include "nad/nadec0.h"

void Init_NAD_EC0(NAD_EC0*) {}
