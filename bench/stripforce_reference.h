// The strip resultants and the strain-state residual in their former form
// (every law constant and strip width read per evaluation): the reference of
// the strain-state benchmark.  Same signatures as material/stripforce.h.
#pragma once

#include "material/stripforce.h"

namespace former {

double Strain_On_Line(double z1, double e1, double z2, double e2, double z);
double Calc_Parabel(double a, double b, double eta);
double Calc_Sargin(double a, double b, double eta);
double Calc_Betonspannung(const ConcreteLaw* law, double eps);
double Calc_Stahlspannung(const SteelLaw* law, const ConcreteLaw* concrete, double eps);
void Calc_Betonkraefte(const ConcreteLaw* law, int stripCount, const double* zTop, const double* zBottom,
                       const double* widthSlope, const double* widthAtZero, double epsA, double epsB, double za,
                       double zb, double* N, double* M);
int Calc_Schnittgroessen_Dehnung(const SectionContext* ctx, const double* areas, const double* depths, int count,
                                 double epsTop, double epsBottom, int lawFlag, double* N, double* M);
// Reads only the fields of StrainResidualProblem it had (no prepared resultants).
int Dehnung_Residuum(void* problem, int n, const double* x, double* fvec, int iflag);

}  // namespace former
