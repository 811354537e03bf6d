// Signal handling of the run: break requests counted, fatal signals end the run through FEHLAB.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// Installs the signal handlers once, with the job tag (4 characters).
void SIGHND(const char *tag, int len);
