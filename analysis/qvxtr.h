// Binary result extracts of the load cases and the viewer file of a load case.
//
// XTRHDR creates the four extract files of the job (last.xtr and lkom.xtr
// with one record of 10 values per member station, klst.xtr and klkm.xtr with
// one record of 6 values per node; layout in extract.h). QVXTR appends, after
// the result evaluation of a load case, its station block to last.xtr and its
// node block to klst.xtr, and writes the load case's viewer file
// "L%03d.rvw" (the load-case number). Block ids are the load-case numbers of
// the design data (an imperfection n has 50000 + n).
//
// Station record: 1000 u, -1000 w, 1000 beta, nl, nm, ml, -mm, -ql, k_u u,
// -k_w w (local displacements of the element end, its section values and the
// bedding moduli of the element). Node record: 1000 v_r, 1000 v_z, 1000 beta
// and the residual K v - p of the same equations times 1/(2 pi r) (0 on the
// axis). Every value below 1e-10 in magnitude is written as 0.
//
// The id table of last.xtr and klst.xtr has room for max(100, number of load
// cases) blocks, so no block overwrites another. A file that cannot be
// created, opened or written stops the run (error 5104, xtrcore.h).
#pragma once

#include <cstdint>

// Creates last.xtr, lkom.xtr (station count items) and klst.xtr, klkm.xtr
// (node count items), each with its header alone. The id tables of last.xtr
// and klst.xtr hold max(100, number of load cases of the run) ids.
void XTRHDR(const int32_t &stations, const int32_t &nodes);
// Writes the viewer file and the extract blocks of load-case index lf.
void QVXTR(int32_t &lf);
// Station record (10 reals) from the element's material and load block, the
// local end displacements (u, w, beta) and the end section values
// (nl, ml, nm, mm, ql, qm).
void XTRREC(double *rec, const double *block, const double *disp, const double *sect);
// Node record (6 reals) from the displacements (v_z, v_r, beta), the
// residual forces of the same equations and the factor f.
void XTRKNR(double *rec, const double *disp, const double *force, const double &f);
// Node record of the node at position p from the current solution and
// residual (XTRKNR with f = 1 / (2 pi r), 0 on the axis).
void XTRNOD(double *rec, int32_t p);
// Sets every entry of a(1..n) below 1e-10 in magnitude to 0.
void XTRZER(double *a, const int32_t &n);
