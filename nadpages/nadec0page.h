// The EN 1990 page of the national annex (partial factors of actions and
// combination coefficients of buildings and bridges) and its print tables.
#pragma once

#include <cstdio>

struct NAD_EC0;

// Builds the page over the block in the scroll area (cleared first) and shows
// it: the tables are pictures of the package with the number fields laid over
// their cells. The building part (page 0, row 0) and the bridge part (row 1)
// each open and close with their heading. A null block leaves the area empty.
void Edit_NAD_EC0_Page(int area, NAD_EC0* block, int editable);

// The load-factor tables of the active annex, the building part and the
// bridge part as the application shows them. 0 without a document or an EC0
// block (nothing written), else 1.
int Print_NAD_EC0_Load_Factors(FILE* doc);
