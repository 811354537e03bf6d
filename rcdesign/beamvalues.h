// Section values of the beam sections for the design engine: second moment
// and centroid depth of the rectangle, T-section, section with two flanges and
// circular ring, and the bars of a ring from its two given areas.
#pragma once

#include "rcdesign/designpoint.h"

// I (m⁴, from cm⁴ × 10⁻⁴) and the centroid depth below the top face (cm) of
// record->calcMode 0..3: 1 computed. A part of non-positive area (T-section,
// two flanges) or a value that is not finite gives I 0 and depth 0 with 1;
// another type (4 general, the plane elements) answers 0 and writes nothing.
int Calc_Balken_Querschnittswerte(const DesignPointRecord* record, double* inertia, double* centroidDepth);

// Bars of a ring section (depths from the top, areas in the unit of the given
// ones): 32 outer bars of outerArea / 32 on radius outerRadius around the
// centre depth and, when innerArea exceeds 0.00001 and is not above
// outerArea + 0.001, n = round(32 × innerArea / outerArea) inner bars (at least
// one, at most 32) of innerArea / n on innerRadius, which come first. Returns
// the number of bars written (0 when capacity is too small for them).
int Ring_Stab_Anordnung(double centreDepth, double outerRadius, double innerRadius, double outerArea,
                        double innerArea, double* depth, double* area, int capacity);
