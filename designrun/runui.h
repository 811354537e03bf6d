// Start of the run's user interface and the entry of the design run, as the
// main program of the calculation calls them (through the hook table of the
// analysis core, analysis/runhooks.h).
#pragma once

#include <cstdint>

// One-time start of the user interface with the job prefix (field of len
// bytes): runs Init_Run_UI unless it has run already in this process.
void Init_Run_UI_Once(char *prefix, int len);
// Sets the project prefix of the base tools from the prefix, registers the
// exit hook of the process (the final run status through FEHLE(-99)) once,
// sets up the raster font, the mouse area (the screen), the property sheets
// (shadow 4, 4 in MENUE_SHAD_CI, screen base 1, 1, NPIXEL_X - 8,
// NPIXEL_Y - 8) and the colour indices WHITE_CI, BLACK_CI, BLUE_CI, and marks
// the start as done.
void Init_Run_UI(char *prefix, int len);
// Whether Init_Run_UI has run in this process.
bool Run_UI_Started();
// Forgets that the start has run (tests); the exit hook stays registered.
void Run_UI_Reset();
// The exit hook: FEHLE(-99), which does nothing when the protocol is closed.
void Run_UI_Exit_Hook();

// Fills the hook table of the analysis core with the entries above and gives
// the design data reader the design run's check-type registry.
void Install_Design_Run_Hooks();
