// Handlers of the reinforced-concrete check descriptors: the store handler
// that keeps the governing design values of a point in the batch result (and
// raises the station maxima), and the two combine handlers that forward to
// the plane-element design (rcservices.h).
#pragma once

#include <cstdint>

#include "design/checktype.h"

// Status of a point whose total reinforcement ratio cannot be determined.
constexpr int32_t BETON_RATIO_UNDETERMINED = 0x11000081;

// Keeps the design values `values` of batch point i in the batch row
// `stored` (16 values): with merge 0 they are copied, with merge 1 a stored
// value takes the new one when that is negative (cannot be designed) or when
// both are 0 or more and the new one is larger. Codes 1, 31 and 41 add the
// further values (stored[5] and stored[11], stored[6..9]). Then the base
// reinforcement (first store), the ratio floor from the element thickness and
// the station maxima. 1, or BETON_RATIO_UNDETERMINED.
int32_t Store_Betonnachweis_Result(int32_t merge, Nachweisdaten* data, int32_t i, const double* values,
                                   double* stored, ExtrInfoCell* cell, ExtrInfoGrid* grid);
// The combine handlers: the design's steps with the same arguments; 0 when
// the design is not there.
int32_t Init_Betonnachweis_Extrem(Nachweisdaten* data, int32_t point, int32_t* flags, double* row);
int32_t Calc_Betonnachweis_Bewehrungsgrad(Nachweisdaten* data, int32_t point, int32_t* flags, int32_t n_nw,
                                          double* min_half, double* max_half);
