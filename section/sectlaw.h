// Stress-strain laws of the cross-section engine: the law record, the 25
// built-in materials referenced by name, the law builder that turns the 14
// law values into at most 10 segments, the shape functions and the segment
// evaluation, the engine-wide tension/compression modifiers and the section
// settings that steer the builder.  Segments live inside the law record, so
// building and evaluating allocate nothing.
#pragma once

#include "section/secttypes.h"

// Law record.
Spannungsdehnungslinie* New_Spannungsdehnungslinie(int32_t id, uint32_t type, const char* name,
                                                   const double* values);
void Free_Spannungsdehnungslinie(Spannungsdehnungslinie* law);
Spannungsdehnungslinie* Copy_Spannungsdehnungslinie(const Spannungsdehnungslinie* law);
int Assign_Spannungsdehnungslinie(Spannungsdehnungslinie* target, const Spannungsdehnungslinie* source);
// Replaces the values; with a section its laws-built flag is cleared.
int Set_Spannungsdehnungslinie_Werte(Querschnitt* s, Spannungsdehnungslinie* law, const double* values);
int Set_Spannungsdehnungslinie_Werte(Spannungsdehnungslinie* law, const double* values);
int Set_Spannungsdehnungslinie_Zusatz(Spannungsdehnungslinie* law, Spannungsdehnungslinie* superposed,
                                      double weight);
// The built-in record of that exact name, or null.
const Spannungsdehnungslinie* Find_Material(const char* name);
// Number of built-in materials and record i (in table order).
int Get_Material_Count();
const Spannungsdehnungslinie* Get_Material(int i);

// Limit class: 1 compression-limited, 2 two-sided.
int Get_Law_Class(const Spannungsdehnungslinie* law);
int Get_Law_Family(const Spannungsdehnungslinie* law);
int Get_Law_Material_Type(const Spannungsdehnungslinie* law);

// Law builder: segments and pre-strain plane of one law (null settings: all
// zero).  1, 0 for a null law.
int Build_Stress_Strain_Law(Spannungsdehnungslinie* law, const SectionSettings* settings);
// Bilinear steel law values (strength fu in thousandths of the stress unit).
int Calc_Bilinear_Stahllinie(double E, double fu, double eu, double Eh, double* values);

// All laws of a section with its settings; 1 when every entry was built.
int Build_Section_Laws(Querschnitt* s);
// 1 when a law of the section was changed since it was built (or never was).
int Section_Laws_Stale(const Querschnitt* s);
// Side 1 keeps tension only, side 2 compression only, other sides nothing.
int Build_Section_Laws_Side(Querschnitt* s, int side);
int Set_Section_Settings(Querschnitt* s, const SectionSettings* settings);
int Get_Section_Settings(const Querschnitt* s, SectionSettings* out);

// Shape functions f and f'.
double Eval_Stress_Strain_Law(int shape, double x, double b);
double Eval_Stress_Strain_Slope(int shape, double x, double b);

// Modifiers.
int Set_Law_Modifiers(const LawModifiers* m);
int Get_Law_Modifiers(LawModifiers* out);
// Strain factor for this strain; stress and slope factors out (1.0 when off).
double Get_Law_Modifier_Factors(double strain, double* stress_factor, double* slope_factor);

// Segment evaluation with the modifiers: one segment at a strain, and the
// segment of a built law holding the strain (beyond the last segment the
// outputs stay unchanged).  Null outputs are skipped.
int Eval_Segment(const LawSegment* seg, double factor, double strain, double* stress, double* slope);
int Eval_Linie(const Spannungsdehnungslinie* law, double factor, double strain, double* stress, double* slope);
// One segment at an already modified strain, without modifier factors: the
// evaluation inside the kernels.
int Eval_Segment_Raw(const LawSegment* seg, double factor, double strain, double* stress, double* slope);
// Index of the first segment whose upper bound is not below the strain,
// segment_count when none is.
int Find_Law_Segment(const Spannungsdehnungslinie* law, double strain);
