// Older annex list: waits for its conversion (see nadmigrate.h).
#include "nad/nadmigrate.h"

void Safeguard_Proper_Version() {}
