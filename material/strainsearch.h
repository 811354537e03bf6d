// Alternative searches for the strain state of a strip section under given
// forces (N, M) beside the hybrid method: a compass search, secant
// iterations, a dispatcher that cycles through all four searches, and a dump
// of the residual over a grid of strain states. They serve the comparison of
// the searches; units and signs as for Calc_Dehnungszustand.
#pragma once

#include "material/stripctx.h"

// Compass search on the mean strain m and the half difference a (top = m -
// a, bottom = m + a): 0 when the residual norm sqrt(dN² + dM²) reached
// 0.0025, 1 when the 100,002nd evaluation ended it (the outputs are that
// trial state).
int Calc_Dehnungszustand_Muster(const SectionContext* ctx, const double* areas, const double* depths, int count,
                                double N, double M, int lawFlag, double* epsTop, double* epsBottom);
// Secant iterations on the mean strain c and the curvature k (top = c - k h
// / 2, bottom = c + k h / 2): 0 when both residuals are below 0.0025, 1
// after 10,002 evaluations. The outputs are the last state evaluated.
int Calc_Dehnungszustand_Sekante(const SectionContext* ctx, const double* areas, const double* depths, int count,
                                 double N, double M, int lawFlag, double* epsTop, double* epsBottom);
// Prints "GetEps1A, v = <v>" on standard output and calls by the variant v:
// 2 the bracketing search, 3 the secant iterations, 4 the compass search,
// else the hybrid method; v runs 2, 3, 4, 5, 2, ... from the program start.
// Answers the status of the search called.
int GetEps1A(const SectionContext* ctx, const double* areas, const double* depths, int count, double N, double M,
             int lawFlag, double* epsTop, double* epsBottom);
// Variant of the next GetEps1A call (tests).
int GetEps1A_Variant();
void Reset_GetEps1A();
// Residual norm over a grid of ultimate-bounded strain states into f2.dat
// (mean strain and difference in per mille, norm) and f2b.dat (edge strains
// in per mille, norm) in the folder TEMP; the extremes on standard output.
// Nothing without TEMP, when a file cannot be opened or for a grid of more
// than a million points.
void Write_Dehnungsraster(const SectionContext* ctx, const double* areas, const double* depths, int count,
                          double N, double M, int lawFlag);
