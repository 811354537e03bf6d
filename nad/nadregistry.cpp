// Application registry: waits for its scan (see nadregistry.h).
#include "nad/nadregistry.h"

void Scan_Application_Registry() {}
