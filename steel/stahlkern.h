// Numeric core of the elastic stress check of steel shell sections: the
// stresses of a shell section at both faces and at the mid-plane (membrane
// n/t, bending 6m/t², parabolic transverse shear with its peak 1.5q/t), their
// principal values and governing values, the largest von Mises stress through
// the thickness (faces and interior maxima), the utilisation against the
// design strengths, the whole elastic check of one section record, the
// section-family flags of a steel or aluminium check and the grade values
// by the norm kind of those flags (steel table, or the aluminium table for
// EN 1999).
#pragma once

#include <cstdint>

#include "designrun/stahlservices.h"

struct Nachweis;

// Stresses in MN/m² of the forces (kN/m, kNm/m) for the thickness t in cm;
// a thickness of 0 gives zero stresses. Always 1.
int Calc_Schalenquerschnitt_Spannungen(const SchalenSchnittgroessen* forces, SchalenSpannungen* out, double t_cm);
// The same with the thickness of the section record; 0 when an argument is
// null.
int Calc_Plastische_Ausnutzung(const Schalenquerschnitt* section, const SchalenSchnittgroessen* forces,
                               SchalenSpannungen* out);
// The elastic check of one section record: the stresses for its thickness,
// the design strengths of its grade (thickness in mm = 10 t, its partial
// factor) and the ratios for its option word. 1 when all three steps
// succeed; 0 at once for a null argument, and 0 at the first step that
// fails (a grade that resolves to none forms no ratios).
int Calc_Elastischer_Schalennachweis(const Schalenquerschnitt* section, const SchalenSchnittgroessen* forces,
                                     SchalenSpannungen* stresses, SchalenAusnutzung* ratios);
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
// The flags of a check's data; both words 0 for a null check or one
// without data.
QuerschnittFlags Get_Stahl_Querschnitt_Flags_Of_Check(const Nachweis* check);
// The low word of the flags.
int32_t Get_Stahl_Nachweis_Flags(const Nachweisdaten* data);
int32_t Get_Stahl_Nachweis_Flags_Of_Check(const Nachweis* check);

// Grade values by the norm kind of the flags (low 16 bits: 2 aluminium, any
// other kind steel). Without flags: the EN 1993 id, f_y 235, E 210000 and the
// name "?????".
// Grade id of a table index: the index for aluminium, index | 0x10000 for
// kind 1 and without flags, the plain index (DIN 18800) otherwise.
int32_t Get_Querschnitt_Guete_Id(const QuerschnittFlags* flags, int32_t index);
// Yield strength (steel, by thickness) or proof strength (aluminium, any thickness).
double Get_Querschnitt_fy(const QuerschnittFlags* flags, int32_t id, double t_mm);
// E of the grade; G into g when given (81000 is written first).
double Get_Querschnitt_Moduli(const QuerschnittFlags* flags, int32_t id, double* g);
const char* Get_Querschnitt_Guete_Name(const QuerschnittFlags* flags, int32_t id);
