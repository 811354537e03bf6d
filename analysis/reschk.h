// The check that the results of a load case are finite numbers.
//
// Extreme input (a unit weight of 1e308, a radius of 1e-320) can make the
// solution or the element results overflow or divide by zero without any
// step failing. Such a load case must not be written as a result: after its
// solution and evaluation and before any extract or viewer file of it is
// written, every displacement and residual of the nodes and every value of
// the element records that the extracts take (displacements, section values
// at both ends, bedding moduli) is tested. The first value that is not
// finite stops the run with error 3660: the record "('#NO',i5,4i10)" with
// 3660, the load-case number, the load-case index and the element number (0
// for a node value), and a "#TX" line that names the load case and the node
// or element.
#pragma once

#include <cstdint>

constexpr int32_t kErrNotFinite = 3660;

// Tests the results of load case lf (running index) as described above.
void RESCHK(int32_t lf);
