// Section values and law evaluation: area, centroid, second moments and
// principal values of a selection of parts, the stress of a law at a strain
// independent of any section's settings, and the operations the calculation
// run does not call (mean pre-strain plane of the laws, bounding box of the
// nodes, ultimate planes with their extremes and derivatives, the material
// lookup for the material subsystem).
#pragma once

#include "section/secttypes.h"

// Part selection mask.
enum : uint32_t {
    QS_SELECT_CONCRETE = 0x1,        // law type 1
    QS_SELECT_STEEL_VARIABLE = 0x2,  // law type 2, scaling mode not 0
    QS_SELECT_STEEL_FIXED = 0x4,     // law type 2, scaling mode 0
    QS_SELECT_OTHER = 0x10000,       // any other law type
    QS_SELECT_ALL = 0xfffffff,
};

struct SectionValues {
    double A;
    double y_c, z_c;
    double Iy, Iz, Iyz;  // reduced to the centroid when second moments are computed
    double I1, I2;       // principal values; I1 belongs to the axis at theta
    double theta;        // within [-pi/4, pi/4]
    double V4;
};

// Level 1 area and first moments, 2 also second moments, 3 and more also V4;
// 0 or less counts as 1000.
int Calc_Querschnittswerte(Querschnitt* s, uint32_t mask, int level, SectionValues* values);
// Stress of a law at a strain (copy built with default settings).
int Get_Linie_Spannung(const Spannungsdehnungslinie* law, double strain, double* stress);

int Calc_Mittlere_Vordehnung(Querschnitt* s, uint32_t mask, StrainPlane* out);
// {y_min, y_max, z_min, z_max} of the node coordinates, or the placed ones.
int Get_Knoten_Bereich(const Querschnitt* s, int placed, double* box);
int Calc_Dehnungsbereich_Ebene_Extrema(Querschnitt* s, const DomainInput* in, StrainPlane* out,
                                       StrainExtremes* extremes);
// Central differences of eps0 and kappa of the ultimate plane by angle and
// domain parameter; out = {0, (J^-1)_11, (J^-1)_22, 0}.
int Calc_Dehnungsbereich_Ableitung(Querschnitt* s, const DomainInput* in, double x, double* out);
// Lookup of a built-in material for the material subsystem.
const Spannungsdehnungslinie* Find_Querschnitt_Material(const char* name);
