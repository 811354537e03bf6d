// System extract syst.xtr and the system viewer file syst.rvw.
//
// `SystemExtract` (syst.xtr; int32 and 4-byte reals, little-endian, no gaps):
//   header      M members, S stations, N nodes, N again (written as zeros
//               first and rewritten at the end)
//   stations    S pairs (int mark, float abscissa): -m at a member's start,
//               +m at every element end, -m at its last; abscissa = distance
//               from the member's start + the member's group position
//   design pts  int P, P pairs (int nearest station index from 0, int 1..P)
//   nodes       N records (int number; float r, z, S_r, S_z, S_beta)
//   node points int Q, Q pairs (int node index from 0, int 1..Q) of the nodes
//               a design point of kind 4 names
// Members are the shells in the order of the design bridge; the member number
// is the shell's number. syst.rvw describes nodes, groups and members for the
// result viewer. After both files SYSXTR creates the empty load-case extracts
// (XTRHDR). A design bridge that refuses data stops the run with 5100; a file
// that cannot be written with 5104.
#pragma once

#include <cstdint>

void SYSXTR();

// Nearest station of the design points of the current member: for each of
// its points, the station becomes the nearest when the point has none yet or
// its best distance is greater than |point - s|; on equal distances the
// earlier station stays. The current member's points are set by SYSXTR.
void STNEAR(const int32_t &station, const double &s);
// The same with explicit arrays: points[0..n-1] (distances from the member's
// start), nearest[] (-1 = none) and best[].
void STNEAR(const int32_t &station, const double &s, const double *points, int32_t *nearest,
            double *best, const int32_t &n);
