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

// Answer of Calc_Brand for a section outside the range of the reduced-section
// methods: narrower than the minimum width of the fire duration (R 60
// 90 mm, R 90 120, R 120 160, R 180 200, R 240 280; none up to 30 min), or
// a duration beyond 240 min.
const int32_t CALC_BRAND_OUTSIDE_RANGE = -2;

// 1 done; CALC_BRAND_OUTSIDE_RANGE; 0 not possible (no modelled face, grid refinement below 0, a zone
// narrower than 0.01 cm, a grid beyond 32 bits, an unsupported result mode,
// field calculation failed, no memory, no heated evaluation point, an
// isotherm that does not cross the evaluation lines although cells are
// hotter, or a result that is not finite); -1 the user aborted the field
// calculation.  The caller has run Init_Brand_Data, filled the inputs and set
// the profile key to -1.
int32_t Calc_Brand(FireRecord* record);
