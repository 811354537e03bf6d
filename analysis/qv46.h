// Result evaluation of the elements of a load case.
//
// QV46 turns the solution of a load case into element results stored in the
// element records: the element displacements in local directions (words
// 122-127: u, w, beta at node a, then at node b), and the section values nl,
// ml, nm, mm, ql, qm per unit ring length at node a (128-133) and node b
// (134-139). The meridional values nl, ml, ql come from the element end
// forces K_e v_e - F_e, the hoop values nm, mm from the strains (ELKRAF);
// within a shell the values of the elements meeting at a node are averaged.
//
// On entry the load vector area (FELD-INDIZES word 28) holds the solution
// without the prescribed displacements; QV46 adds v_p (word 29) to it and
// leaves it so. The node table of the averaging (7 words per node) is
// placed at the start of the matrix area (word 35): after the residual of
// the load case the matrix area holds only a copy of the stored load vector,
// and matrix plus the vector behind it always hold 7 words per node.
#pragma once

#include <cstdint>

void QV46();
