// Screen graphics layer of the analysis core (windows, texts, status line).
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// Leaves the graphics mode when it is active.
void XEXIT();
// Status line of the panel (40 characters in window 2).
void STATLN(const char *text, int len);
