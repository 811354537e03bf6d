// Check-type registry of the design run: the CheckTypeRecord of a check-type
// number, handed to the check-section reader.  Until the design run's own
// check types exist, every number answers one default record: no points, no
// objects (the system extract has not been read), the member-station layout
// of 10 values per point without getters, a descriptor without check values
// and no hooks.
#pragma once

#include <cstdint>

#include "design/checktype.h"

// The record of the check type; never null.
const CheckTypeRecord* Get_Nachweistyp_Param(int32_t type_number);
