// Integration kernels of the cross-section engine: the stress resultants of
// one part (point group, one edge of an area outline, circle, line group)
// under the working plane stored in its law, in the placed frame where the
// strain reads eps0 + kappa y' with kappa >= 0.  Every kernel walks the law's
// segments along the strain, integrates constant pieces in closed form and
// the others by Gauss-Legendre, allocates nothing and adds into the caller's
// record (N, My, Mz, R4, then the tangent column by column by eps0, ky, kz and
// the fourth variable).  Also the section values of one part, the strain and
// stress at a point, and the engine-wide component factors.
#pragma once

#include "section/secttypes.h"

// Positions of a resultant record (20 doubles).
enum : int { RES_N = 0, RES_MY = 1, RES_MZ = 2, RES_R4 = 3 };
// Tangent entry of resultant i (RES_*) by strain variable j (0 eps0, 1 ky,
// 2 kz, 3 fourth).
constexpr int Res_Tangent(int i, int j) { return 4 + 4 * j + i; }

constexpr int KERNEL_TANGENT = 2;

// Point group; `distribution` (or null) is the pre-strain distribution
// s = c0 + c1 y' + c2 z' whose R4 = integral of sigma s is added when active.
int Kernel_Point_Group(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part,
                       const PartPrestrain* distribution, double factor, double* out, int flags);
// One edge of an area outline, integrated with the direction it has.
int Kernel_Area_Edge(const Querschnittskante* edge, const Spannungsdehnungslinie* law, double factor,
                     const PartPrestrain* distribution, double* out, int flags);
// Circle part: N, My, Mz and the 3 x 3 tangent.
int Kernel_Circle(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part, double factor, double* out,
                  int flags);
// Line group: each line with factor x thickness; with the tangent on request.
int Kernel_Line_Group(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part, double factor, double* out,
                      int flags);
// The part's kernel by its kind (an area edge by edge); 0 for another kind.
int Kernel_Part(const Spannungsdehnungslinie* law, const Querschnittsgruppe* part, double factor,
                const PartPrestrain* distribution, double* out, int flags);
// Completes a record that holds one part's N, My, Mz (and 3 x 3 tangent)
// with R4 = c0 N + c2 My - c1 Mz of the distribution s = c0 + c1 y' + c2 z'
// and, with the tangent (flags 2), the R4 row and the column of the fourth.
void Add_Vierte_Komponente(double* rec, double c0, double c1, double c2, int flags);

// Section values of one part in the placed frame (10 doubles): 1 A, 2 int y',
// 3 int z', (mode >= 2) 4 int z'^2, 5 int y'^2, 6 int y'z', (mode > 2) 10 int s^2.
int Integrate_Part_Values(Querschnitt* s, const Querschnittsgruppe* part, int mode, double* values);

// Strain and stress at (y, z) of the placed frame under a polar plane.
int Calc_Punkt_Spannung(const Querschnittsgruppe* part, const StrainPlane* plane, double y, double z,
                        double* strain, double* stress);
int Calc_Punkt_Spannung(const Querschnitt* s, const Querschnittsgruppe* part, const StrainPlane* plane, double y,
                        double z, double* strain, double* stress);
// eps0 + ky y + kz z of an active part pre-strain plane, 0 otherwise.
double Calc_Vordehnung_Punkt(const PartPrestrain* plane, double y, double z);

// Component factors of the resultants: null switches them off (all 1.0).
int Set_Material_Faktoren(const double* factors);
// Copies the factors; the output when they are on, null when off.
double* Get_Material_Faktoren(double* out);
void Apply_Material_Faktoren(double* forces);
void Scale_Kraefte(double* a, const double* b);
