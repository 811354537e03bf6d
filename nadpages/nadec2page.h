// The EN 1992 page of the national annex (buildings, fire, concrete bridges)
// and its print tables.
#pragma once

#include <cstdio>

struct NAD_EC2;

// Row flags k0 .. k32 of the page and the print tables.
const int NAD_EC2_ROW_FLAGS = 33;

// Recomputes the 33 row flags of the EC2 page state from the application
// registry (flag strings, the table by application number, or all rows).
void Set_NAD_EC2_Row_Flags();
// Builds the page over the block in the scroll area (cleared first) and shows
// it; editable 0 shows every value read-only. A null block leaves the area
// empty. With the block's NA-DE switch set, k and km of high-strength concrete
// are held at 1.0.
void Edit_NAD_EC2_Page(int area, NAD_EC2* block, int editable);

// The EC2 print of the active annex: title block, the building table, the fire
// table (k27) and the bridge table (k31). Nothing for a null document or a
// missing block.
void Print_NAD_EC2_Parameters(FILE* doc);
void Print_NAD_EC2_Building_Table(FILE* doc);
void Print_NAD_EC2_Fire_Table(FILE* doc);
void Print_NAD_EC2_Bridge_Table(FILE* doc);
