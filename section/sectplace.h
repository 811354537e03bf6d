// Placement of a cross-section and the forms of a strain plane: the
// placement {y0, z0, angle} and its inverse, the placed node coordinates,
// strain planes moved into a placed frame, the polar and cartesian forms with
// their conversions and addition, and the lazy update that recomputes the
// derived data of a section (placed coordinates, strain envelope, built laws,
// part pre-strain state) only where it is stale.
#pragma once

#include "section/secttypes.h"

// Stores the placement; option bit 1 stores its inverse.  1, 0 for null.
int Set_Querschnitt_Lage(Querschnitt* s, double y0, double z0, double angle, int option);
int Copy_Querschnitt_Lage(Querschnitt* s, const SectionPlacement* placement, int option);
int Copy_Lage(const SectionPlacement* source, SectionPlacement* target, int option);
// Inverse of a placement: placing with it undoes the node transform.
SectionPlacement Invert_Lage(const SectionPlacement& p);
// Placed coordinates of every node for the current placement; sets 0x1.
int Calc_Querschnittsknoten_Lage(Querschnitt* s);
// The placed coordinates for the current placement, recomputed only when
// flag 0x1 is clear or the placement differs from the recorded one.
int Refresh_Querschnitt_Lage(Querschnitt* s);
// Adds delta to the placement angle and recomputes the placed coordinates;
// callers restore the saved placement with Copy_Querschnitt_Lage.
int Turn_Querschnitt(Querschnitt* s, double delta);
// A cartesian plane of the own frame expressed in the frame placed by
// (y0, z0, angle); a null plane gives zeros and 0.
int Transform_Ebene_Lage(const StrainPlaneCart* plane, double y0, double z0, double angle, StrainPlaneCart* out);
int Convert_Dehnungsebene_Polar(const StrainPlaneCart* cart, StrainPlane* polar);
int Convert_Dehnungsebene_Kartesisch(const StrainPlane* polar, StrainPlaneCart* cart);
// Polar form of -x (eps0 + ky y + kz z), fourth 0.
int Convert_Vordehnung_Polar(const PartPrestrain* plane, double x, StrainPlane* out);
// Sum of two polar planes (a null operand is the zero plane); angle in (-pi, pi].
int Add_Dehnungsebenen_Polar(const StrainPlane* a, const StrainPlane* b, StrainPlane* out);

// Clears the flags in mask & 0x10007, then brings the derived data up to date.
int Update_Section(Querschnitt* s, uint32_t mask);
int Reset_Querschnitt_Flags(Querschnitt* s, uint32_t mask);
int Check_Gruppen_Vordehnung(Querschnitt* s);
int Is_Gruppe_Vordehnung_Aktiv(const PartPrestrain* plane);
int Is_Vierte_Komponente_Aktiv(const Querschnitt* s);
