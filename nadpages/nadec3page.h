// The EN 1993 page of the national annex (EN 1993-1-1, -1-2, -1-8, -1-5, -1-9
// and EN 1993-6) and its print tables.
#pragma once

#include <cstdio>

struct NAD_EC3;
struct NAD_EC3_1;
struct NAD_EC3_8;

const int NAD_EC3_ROW_FLAGS = 11;

// Recomputes the 11 row flags (kept in the EC3-1 page state and copied to
// the EC3-8 one).
void Set_NAD_EC3_Row_Flags();
// Builds the page: the EC3-1 sections, then the EC3-8 sections, from y 20.
void Edit_NAD_EC3_Page(int area, NAD_EC3* block, int editable);
// The sections of one part from the heading line *y on; *y gets the line of
// the next heading. A null part adds nothing.
void Add_NAD_EC3_1_Sections(int area, int* y, NAD_EC3_1* part, int editable);
void Add_NAD_EC3_8_Sections(int area, int* y, NAD_EC3_8* part, int editable);

// The EC3 print of the active annex and its five tables; nothing for a null
// document or a missing block.
void Print_NAD_EC3_Parameters(FILE* doc);
void Print_NAD_EC3_1_Table(FILE* doc);
void Print_NAD_EC3_8_Table(FILE* doc);
void Print_NAD_EC3_5_Table(FILE* doc);
void Print_NAD_EC3_9_Table(FILE* doc);
void Print_NAD_EC3_6_Table(FILE* doc);
