// Numeric core of the elastic stress check of steel shell sections: the
// stresses of a shell section at both faces and at the mid-plane (membrane
// n/t, bending 6m/t², parabolic transverse shear with its peak 1.5q/t), their
// principal values and governing values, the largest von Mises stress through
// the thickness (faces and interior maxima), the utilisation against the
// design strengths, and the section-family flags of a steel or aluminium
// check.
#pragma once

#include <cstdint>

#include "designrun/stahlservices.h"

// Stresses in MN/m² of the forces (kN/m, kNm/m) for the thickness t in cm;
// a thickness of 0 gives zero stresses. Always 1.
int Calc_Schalenquerschnitt_Spannungen(const SchalenSchnittgroessen* forces, SchalenSpannungen* out, double t_cm);
// The same with the thickness of the section record; 0 when an argument is
// null.
int Calc_Plastische_Ausnutzung(const Schalenquerschnitt* section, const SchalenSchnittgroessen* forces,
                               SchalenSpannungen* out);
// Ratios of the stresses to the strengths for the option word (0x4 or 0x104
// compression, 0x4 or 0x204 tension, 0x8 shear, 0x10 von Mises); a ratio
// counts only for a positive strength. 0 when an argument is null, else 1.
int Calc_Elastische_Ausnutzung(const int32_t* options, const StahlBemessungswerte* limits,
                               const SchalenSpannungen* stresses, SchalenAusnutzung* out);

// Section-family flags of a check's data: norm kind 1 for check codes 211 to
// 214, 2 for 261, 262 and 264, 0 otherwise; option switches from the first
// three integers (option 1 always for 212, 213, 214, 262, 264); high word
// 0x10000 for code 214. Both words 0 without check data.
QuerschnittFlags Get_Stahl_Querschnitt_Flags(const Nachweisdaten* data);
// The low word of the flags.
int32_t Get_Stahl_Nachweis_Flags(const Nachweisdaten* data);
