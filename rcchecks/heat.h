// Transient temperature field of a concrete section exposed to fire: a
// two-dimensional explicit finite-difference scheme on a rectangular grid of
// nodes with temperature-dependent density, specific heat and conductivity,
// convection and radiation on the exposed faces, an adaptive time step and a
// per-cell fixed-point iteration on the material properties.  A wait box
// shows the elapsed fire time; Esc asks whether to abort.
#pragma once

#include <cstdint>

#include "rcchecks/firerec.h"

// 1 field computed (profile key 3, cells, cell sizes, last step), 0 failed
// (invalid or non-finite input, cells too small, a grid too large, a cell
// whose class lacks a neighbour, no memory, step collapsed), -1 aborted by
// the user.  On 0 and -1 the profile is empty.  T- and I-sections may have
// their flange widths widened and I-sections their exposure set to all faces.
int32_t Calc_Temperaturprofil(HeatRecord* record);

void Open_Heat_Wait_Box();
// Shows the text in the box's progress line (nothing drawn for null) and
// steps the sand clock.
void Show_Heat_Progress(const char* text);
void Close_Heat_Wait_Box();
