// Norm designations, editions and literature: the edition switches of the
// German concrete and steel norms, the designation text of a norm number with
// its edition, the literature references of a norm and the version text of a
// program of the package.
#pragma once

// DIN 1045-1 edition: 0 = August 2008, any other value (the start value 1) =
// July 2001 with correction 2 of June 2005.
void Set_DIN1045_Edition(int value);
int Get_DIN1045_Edition();
// Non-zero: the literature of EN 1992-1-2 names the pre-standard ENV 1992-1-2.
void Set_Fire_Prestandard_Switch(int value);
int Get_Fire_Prestandard_Switch();
// Non-zero: EN 1993-1-1 and EN 1993-1-8 in their editions of April 2025.
void Set_Steel_2025_Switch(int value);
int Get_Steel_2025_Switch();

// Designation of the norm (empty for unknown numbers), optionally with its
// edition and in the short form; a buffer overwritten by every call.
const char* Build_Norm_Designation(int norm, int with_edition, int short_form);
// Fills the six line pointers with the literature references of the norm and
// answers the number of lines used; the lines are overwritten by every call.
// The line of the German national annex comes only with the active annex
// "Deutschland".
int Build_Literature_List(int norm, char* lines[6]);
// Version text of a program: first line of %EXEC%\name\VERSION, whose last
// two characters each later "<xy" of the file overwrites. Null when EXEC is
// unset or the file is missing.
const char* Read_Program_Version(const char* name);
