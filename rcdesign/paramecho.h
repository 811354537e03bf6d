// Echo of the check parameters of a design point in the detail-point list:
// the norm, the materials with their characteristic values, the design and
// shear options, the crack-control method with its clause and limits, the
// fatigue and stress limits, the creep and shrinkage values, the base or
// input reinforcement and how the check is run.
#pragma once

#include <cstdint>

struct Nachweisdaten;

// Writes the echo of the check into the detail-point list when it is open.
// Nothing for a point without plane-element section data, an element of kind
// 3 or 4, or the kinds that end without design. The DIN 1045-1 edition switch is set
// for the norm designation and restored. Answers 0.
int Print_Parameter_Echo(int32_t point, Nachweisdaten* data);
