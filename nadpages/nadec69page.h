// The EN 1996 (masonry) and EN 1999 (aluminium) pages of the national annex
// and their print tables.
#pragma once

#include <cstdio>

struct NAD_EC6;
struct NAD_EC9;

// Row flags: EC6 m0 (partial factors) and m1 (accidental and earthquake
// rows); EC9 a0 (6.1.3), a1 (gamma_M2), a2 (connections, with a0 only).
void Set_NAD_EC6_Row_Flags();
void Set_NAD_EC9_Row_Flags();
// The pages over the blocks (cleared first, then shown); a null block leaves
// the area empty.
void Edit_NAD_EC6_Page(int area, NAD_EC6* block, int editable);
void Edit_NAD_EC9_Page(int area, NAD_EC9* block, int editable);
// The print tables of the active annex; nothing without document or block.
void Print_NAD_EC6_Parameters(FILE* doc);
void Print_NAD_EC9_Parameters(FILE* doc);
