// The EN 1995 page of the national annex (timber) and its print table.
#pragma once

#include <cstdint>
#include <cstdio>

struct NAD_EC5;

const int NAD_EC5_ROW_FLAGS = 9;

// Recomputes the nine row flags of the EC5 page state.
void Set_NAD_EC5_Row_Flags();
// Custom item of the page: draws sub-picture n (1..9, carried in the user
// pointer as an integer) of the table picture at the rectangle's top-left
// corner; any other n draws nothing.
void Draw_EC5_Table_Picture(int x1, int y1, int x2, int y2, void* user);
// Change callback of the page's kcr check box: the crack-factor mode of the
// block shown last becomes 2 (value non-zero) or 1.
void Set_EC5_Crack_Factor_Mode(int value);
// Builds the page over the block (cleared first) and shows it; a null block
// leaves the area empty.
void Edit_NAD_EC5_Page(int area, NAD_EC5* block, int editable);
// The EC5 print of the active annex; nothing without document or block.
void Print_NAD_EC5_Parameters(FILE* doc);
