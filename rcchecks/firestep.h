// Fire design step of one section: the reduced heat model of the section and
// its exposure, the temperature field from the profile cache or computed, and
// its evaluation by the zone method (damaged-zone thickness a_z from the mean
// strength reduction across the zone and the reduction at the reference
// point M) or by a critical isotherm; the damaged cells of the field and a
// representative temperature with its strength factor.  Lengths in cm,
// temperatures in °C.
#pragma once

#include <cstdint>

#include "rcchecks/firerec.h"

// 1 done; 0 not possible (no modelled face, grid refinement below 0, a zone
// narrower than 0.01 cm, a grid beyond 32 bits, an unsupported result mode,
// field calculation failed, no memory, no heated evaluation point, an
// isotherm that does not cross the evaluation lines although cells are
// hotter, or a result that is not finite); -1 the user aborted the field
// calculation.  The caller has run Init_Brand_Data, filled the inputs and set
// the profile key to -1.
int32_t Calc_Brand(FireRecord* record);
