// Progress panel of the calculation ("BERECHNUNG"): a column of steps with one
// busy button each, the drawing of the meridian (mirrored at the axis), the
// screen header and the title and status lines, drawn through the screen
// graphics layer and its busy buttons. The panel is passive; a break key ends
// the run through the keyboard poll of the busy buttons and the drawing calls.
#pragma once

#include <cstdint>

// 0 open the panel, 1..9 start a step, -1..-9 end it, 18 (or -18) draw the
// load-case steps 3 to 9, above 100 leave the graphics mode.
void ABLAUF(int32_t &k);
// Structure drawing: mode 0 computes the world window, mode < 0 saves the
// window's picture, mode > 0 draws (or restores the saved picture).
void DRSYST(int32_t &mode, int32_t &window);
void DRMERI(int32_t &mode, int32_t &window);
// Band of the thicknesses ta (start) and te (end) between two points (X, -Z).
void DRELEM(int32_t &window, int32_t &colour, float &xa, float &xb, float &za, float &zb, float &ta, float &te);
// Dashed line between two points (X, -Z).
void DRDASH(int32_t &window, int32_t &colour, float &xa, float &za, float &xb, float &zb);
// Symbol at (X, -Z) and at the mirrored point.
void DRSYMB(float &x, float &z, int32_t &symbol);
// Screen header with the version and the job title.
void SCRTIT();
// Title line of the panel (30 characters).
void STATIT(const char *text, int32_t &len, int textlen);
// Hook of the signal handling: 0.
int32_t Return_Null();
// Hook of the element loop under the debug switch: nothing.
void DBGNOP();

// The current load case that the load display hands to the panel for its
// status line: index and 20-character name.
void Panel_Set_Load_Case(int32_t lf, const char *name, int len);

struct PanelState {
    int32_t width = 0, height = 0;  // screen size from XINITS
    int32_t step = 0;               // current step
    int32_t saved_window = -1;      // window whose picture DRSYST saved
    bool title_shown = false;
    char title[30] = {};
    int32_t lf = 0;                 // current load case of the load display
    char lf_name[20] = {};
    int32_t symbol_colour = 7;
};
PanelState &Panel_State();
void Panel_Reset();
