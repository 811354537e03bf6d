// Strain limits of the cross-section engine: the limits of a law by its
// limit class, the strain envelope of a section (least and largest limit
// strains of its compression-limited and two-sided laws), the strain extremes
// and utilisation of a strain plane, the ultimate strain plane for a
// direction and strain-domain parameter, and the convex hulls of the limit
// strains, the alternative source of those planes.
#pragma once

#include "section/secttypes.h"

// Class 1: (-|epsu|, LARGE), returns 1; class 2: (-|epsu|, |epsu|), returns 2;
// 0 for a null argument.
int Get_Law_Strain_Limits(const Spannungsdehnungslinie* law, double* lower, double* upper);
// Envelope from the section's law list; sets flag 0x2.  1, 0 for null.
int Calc_Section_Envelope(Querschnitt* s);

// Least and largest placed y' of a part (point nodes, edge nodes, circle
// centre +- radius); 0 when it has no item or an unknown kind.
int Get_Part_Extent(const Querschnittsgruppe* part, double* min, double* max);
// Strain extremes of the concrete (type 1) and steel (type 2) parts under a
// polar plane; 1 when every part was handled.
int Calc_Dehnungsextrema(Querschnitt* s, const StrainPlane* plane, StrainExtremes* out);
int Get_Dehnungsextrema(Querschnitt* s, const StrainPlane* plane, StrainExtremes* out);
// Plane of the given angle through e1 at the chosen least point and e2 at the
// chosen largest point (selection 0x2: least of class 2, else class 1; 0x10:
// largest of class 1, else class 2).  0 when the two points coincide.
int Calc_Dehnungsebene_Extremwerte(Querschnitt* s, const ExtremeStrainInput* in, int selection, StrainPlane* out);
// How far a plane is from the strain limits.
int Calc_Querschnitt_Ausnutzung(Querschnitt* s, const StrainPlane* plane, SectionUtilisation* out);
// Ultimate strain plane for a direction and domain parameter: through the
// hull when flag 0x8000 is set, else by the domain formulas.
int Calc_Dehnungsbereich_Ebene(Querschnitt* s, const DomainInput* in, StrainPlane* out);
int Calc_Dehnungsbereich_Ebene_Huelle(Querschnitt* s, const DomainInput* in, StrainPlane* out);
// Convex hulls of the lower and upper limit strains for the placement angle.
int Convex_Hull(Querschnitt* s);
int Ensure_Convex_Hull(Querschnitt* s);
// Sets or clears flag 0x8000, clears 0x800; returns the previous state.
int Set_Querschnitt_Huellmodus(Querschnitt* s, int on);
