// Assembly of the element matrices and load terms, and the support conditions.
//
// ASSEMB runs over all elements of the structure: it forms each element's
// stiffness and equivalent loads (ELSTIF), adds the element loads into the
// global load vector F and, for the first load case only, adds the element
// matrices into the skyline matrix K, stores K before the support conditions
// in the work file and imposes the support values (RANDB). The effect of
// prescribed support displacements v_p is taken off the load vector
// (F -= K v_p with the matrix before the support conditions), and F is stored
// as the load record of the load case.
//
// Work array (FELD-INDIZES): element record window 1..8, load vector 28,
// prescribed displacements 29, support values 25, MAXA 21, matrix 35, and
// a scratch vector of NEQ words at the next free index 36. Work-file
// records (GLOBAL-PARAMETER): 31 the matrix before the support conditions
// (tag 150), 32 the matrix after them (tag 151, replaced by the factors by
// the run sequence; written here so that the records follow each other),
// 26 the load vector of the load case (tag 200).
#pragma once

#include <cstdint>

// mode 1: first load case (assemble, store, constrain); -lf: loads only.
void ASSEMB(int32_t &mode);
// Adds the packed upper triangle S_e (row by row: row 1 columns 1..n, row 2
// columns 2..n, ...) of an n x n element matrix into the skyline matrix K at
// the equation numbers LM(1..n); non-positive equation numbers are skipped.
void ASSEMK(double *K, const int32_t *MAXA, const double *Se, const int32_t *LM, const int32_t &n);
// Support values S(1..|neq|): negative fixes the degree of freedom (its
// column and row are cleared, diagonal included), positive adds a spring to
// the diagonal (not when neq is passed negative), 0 leaves it free.
void RANDB(double *K, const double *S, const int32_t *MAXA, const int32_t &neq);
// Element vector e(1..n) and global vector g at the equation numbers LM:
// mode 0 gathers g(LM(i)) into e(i), mode 2 adds e(i) into g(LM(i)), any
// other mode applies that VECOP operation (factor 1) from e(i) into g(LM(i)).
void VGATH(const int32_t *LM, double *e, const int32_t &n, double *g, const int32_t &mode);
