// Progress panel of the calculation: steps, structure drawing, screen header and title line.
// Not built yet: the run sequence calls these entries; they do nothing until
// their component is written here.
#pragma once

#include <cstdint>

// 0 open the panel, 1..9 start a step, -1..-9 end it, 18 draw the load-case
// steps, above 100 leave the graphics mode.
void ABLAUF(int32_t &k);
// Draws the structure (mode, window).
void DRSYST(int32_t &mode, int32_t &window);
// Screen header with the version and the job title.
void SCRTIT();
// Title line of the panel (30 characters).
void STATIT(const char *text, int32_t &len, int textlen);
