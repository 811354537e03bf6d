// Strain limits of the cross-section engine: the limits of a law by its
// limit class and the strain envelope of a section (least and largest limit
// strains of its compression-limited and two-sided laws).
#pragma once

#include "section/secttypes.h"

// Class 1: (-|epsu|, LARGE), returns 1; class 2: (-|epsu|, |epsu|), returns 2;
// 0 for a null argument.
int Get_Law_Strain_Limits(const Spannungsdehnungslinie* law, double* lower, double* upper);
// Envelope from the section's law list; sets flag 0x2.  1, 0 for null.
int Calc_Section_Envelope(Querschnitt* s);
