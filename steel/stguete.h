// Steel grades of the shell-section stress checks, in their least form: the
// two grades S235JR (row 0) and S355 (row 7) of the EN 1993 and DIN 18800
// tables. A grade number carries its table row in bits 0-15 and the norm in
// bits 16-31 (1 EN 1993, any other value DIN 18800); bit 15 marks a user
// grade, which this form does not hold. Every grade the form does not hold
// resolves to the default values of its norm and the name "?????".
#pragma once

#include <cstdint>

struct StahlBemessungswerte;

// Characteristic yield strength in MN/m² for the thickness in mm: the value
// above the thickness limit (40 mm) when t exceeds it.
double Get_Stahlguete_fy(int32_t grade, double t_mm);
// Designation of the grade, "?????" when it is not held.
const char* Get_Stahlguete_Name(int32_t grade);
// Design strengths f_y / gamma for compression, tension and von Mises and
// f_y / gamma / sqrt(3) for shear; all four 0 for gamma 0. 1 for a grade the
// tables hold; 0 for any other grade (the default values are written all the
// same) and for a null out record.
int Get_Stahlguete_Bemessungswerte(int32_t grade, double t_mm, double gamma, StahlBemessungswerte* out);
