// Load display of a load case over the meridian picture of the progress panel:
// element loads as symbols along their shells, node loads and prescribed
// support displacements as arrows and moment symbols at their nodes, each
// drawn at the meridian and at its mirror image on the other side of the axis.
// Nothing here affects the calculation.
#pragma once

#include <cstdint>

// Symbols of the load display (1..9), each at most 15 points in unit
// coordinates (x along the segment, y across it).
constexpr int32_t kLoadSymbols = 9;
constexpr int32_t kLoadSymbolPoints = 15;

// Element loads of the current load case (GLOBAL-PARAMETER word 14) among
// count load records from record first; temperature loads also write their
// line to the scratch unit (22) and count it in the unit's line counter
// (Scratch_Line_Count of the printed result tables).
void QVDST(int32_t &first, int32_t &count);
// Node loads (or prescribed displacements) of the current load case among
// count load records from record first.
void KLDST(int32_t &first, int32_t &count);
// Symbol `code` for the segment (X[0], Y[0])-(X[1], Y[1]) with the values V;
// fill > 0 fills the polygon before outlining it. Window 2 of the panel.
void LSYMB(float *X, float *Y, int32_t &code, float *V, int32_t &fill);
// Polygon of n world points in a window and colour, filled when fill > 0.
void LPOLY(int32_t &window, int32_t &colour, int32_t &n, float *X, float *Y, int32_t &fill);
// Does nothing.
void LNOP();
