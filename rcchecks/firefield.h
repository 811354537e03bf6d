// Values read from a computed temperature field: the temperature at a point
// of the real section (bars above all), the free thermal strain of the
// concrete as a plane, and the equivalent temperature of a window of the
// field; also the shift of a cross-section and the initial strain.  The field
// lives in the grid frame (cm, from 0 to the grid extent), the section in its
// own frame; the field's angle (0, 90, 180, 270) and a mode flag relate the
// two.  Strains in per mille unless stated otherwise.
#pragma once

#include <cstdint>

#include "rcchecks/firerec.h"
#include "section/secttypes.h"

// Brand switch: 1 leaves the damaged-zone cells (kind 2) out of the strain
// integrals; any other value counts every inside cell.
void Set_Brand_Schalter(int32_t value);
void Clear_Brand_Schalter();

// Section coordinates (cm, relative to the reference point) into the grid
// frame of a field of the angle; width B and height H of the section.
void Transform_Brand_Koordinaten(double* y, double* z, int32_t angle, int32_t mode, double B, double H);

// Temperature at (y, z) of the grid frame, interpolated between the inside
// cells around it; points beyond the last cell are mirrored at it; 0 outside
// the field.
double Get_Temperatur_Punkt(double y, double z, int32_t count, const TemperatureCell* cells);

// Temperatures of the steel points of the section (point items and midpoints
// of line items of parts whose material is steel), at most `maximum`; the
// number written.
int32_t Set_Bewehrung_Temperaturen(double B, double H, const Querschnitt* section, int32_t count,
                                   const TemperatureCell* cells, int32_t angle, int32_t mode, int32_t maximum,
                                   double* out);

// Shifts every node of the section by (dy, dz) cm, each node once, and brings
// the section up to date (its result).
bool Move_Querschnitt(Querschnitt* section, double dy, double dz);

// Thermal strain plane of the field: mean strain ε0 ‰, curvature κ (1/m)
// and its direction (radians) in the section's frame.
void Calc_Thermische_Dehnungsebene(int32_t count, const TemperatureCell* cells, int32_t angle, int32_t aggregate,
                                   double* eps0, double* kappa, double* direction);

// Mean free strain ‰ of the counted cells in the window and the temperature
// that has it (0 for an empty window, -111.105 for no strain).
double Calc_Aequivalente_Temperatur(int32_t count, const TemperatureCell* cells, int32_t aggregate, double yMin,
                                    double zMin, double yMax, double zMax, double* strain);

// Mean free strain ‰ over the whole field, or over its middle line across
// the angle's direction when symmetric is set.
double Calc_Mittlere_Temperaturdehnung(int32_t count, const TemperatureCell* cells, int32_t angle,
                                       int32_t aggregate, int32_t symmetric);

// -0.002 × value for a positive value, else 0.
double Calc_Anfangsdehnung(double value);

// Tributary area of a cell for the strain integrals: width, height and
// centroid (cm); false for a cell that contributes nothing.
bool Get_Zellflaeche(const TemperatureCell* cells, int32_t i, double* w, double* h, double* yc, double* zc);
