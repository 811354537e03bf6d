// Stress resultants of a cross-section under a strain plane: N, My, Mz and
// the fourth resultant R4 of the marked parts' pre-strains, and on request
// the 4 x 4 tangent by eps0, ky, kz and the fourth variable.  The section is
// turned by the plane's angle (its placement changes, it is never copied),
// every part is integrated by its kernel, the moments are turned back and the
// component factors applied.  Also the force vector of an ultimate strain
// plane, sums of records and frame changes of forces and planes.
#pragma once

#include "section/secttypes.h"

constexpr int RESULTANTS_TANGENT = 2;

// Adds the resultants of the whole section into `result` (cleared by the
// caller); a null plane is the zero plane.  flags 2: with tangent.
int Calc_Querschnitt_Schnittgroessen(Querschnitt* s, const StrainPlane* plane, double steel_factor,
                                     SectionResultants* result, int flags);
// The same into a cleared force vector of four doubles.
int Calc_Querschnitt_Schnittgroessen(Querschnitt* s, const StrainPlane* plane, double steel_factor, double* forces);
// One part under one law, added into `result`.
int Calc_Querschnittsgruppe_Schnittgroessen(Querschnitt* s, Spannungsdehnungslinie* law, const StrainPlane* plane,
                                            const Querschnittsgruppe* part, double factor, SectionResultants* result,
                                            int flags);
// Clears result, then resultants and tangent; 0 for a null section or plane.
int Calc_Querschnitt_Steifigkeit(Querschnitt* s, const StrainPlane* plane, double steel_factor,
                                 SectionResultants* result);
// Resultants without tangent into a cleared force vector.
int Calc_Querschnitt_Kraefte(Querschnitt* s, const StrainPlane* plane, double steel_factor, double* forces);
// Force vector of the ultimate strain plane of a direction and domain parameter.
int Calc_Dehnungsbereich_Kraefte(Querschnitt* s, const DomainInput* in, double steel_factor, double* forces);

int Add_Schnittgroessen(const SectionResultants* a, const SectionResultants* b, SectionResultants* out);
int Add_Kraefte(const double* a, const double* b, double* out);
void Add_Dehnungsebenen(const StrainPlane* a, const StrainPlane* b, StrainPlane* out);

// Force vector moved to a placement (inverted first with invert != 0).
int Transform_Kraefte(const double* in, double* out, const SectionPlacement* placement, int invert);
int Transform_Kraefte(const double* in, double* out, double y0, double z0, double angle, int invert);
int Transform_Kraefte_Zurueck(const double* in, double* out, const SectionPlacement* placement);
// A strain plane expressed in the frame of a placement.
int Transform_Dehnungsebene(const StrainPlane* in, const SectionPlacement* placement, StrainPlane* out);
