// Value bindings of a dialog level: a display factor for a double, a double
// shadow for an int, and bounds for a double. Every entry belongs to the
// dialog level that was innermost when it was made (dialog.h); the entries of
// a level are written back when it commits or closes, so a page built in
// every cycle scales or shadows a value once per level. Each table holds 99
// entries for all open levels together; a further entry is refused with a
// message and nothing is written.
#pragma once

const int MAX_DIALOG_BINDINGS = 99;
// Answer of Get_Bound_Int for an int without shadow.
const int UNBOUND_INT = -99999999;

// Factor other than exactly 1 and no entry of the innermost level for p yet:
// records (p, factor) and multiplies *p by the factor.
void Bind_Scaled_Double(double* p, double factor);
// The shadow of *p in the innermost level (the int set to the rounded
// shadow), or a new one holding *p; null when the table is full.
double* Bind_Int_As_Double(int* p);
void Set_Bound_Int(int* p, int value);
int Get_Bound_Int(const int* p);
// Records bounds for *p in the innermost level (once); -1 when full.
int Bind_Bounded_Double(double* p, double lower, double upper);
// Clamps *p into its bounds of the innermost level; answers the entry index
// (the total count when p has none).
int Clamp_Bounded_Float(double* p);
// Half away from zero: 7.5 -> 8, -7.5 -> -8.
int Round_Shadow(double x);

// Scaled doubles of the level divided back and released; int shadows written
// back and released while the release flag is set (release_ints).
void Commit_Level_Bindings(int level, bool release_ints);
// Commit with release, then the level's bounded entries released.
void Close_Level_Bindings(int level);
// Whether committing releases the int shadows (Validate_Open_Dialogs clears it).
void Set_Binding_Release_Flag(int flag);
int Binding_Release_Flag();

// Entries of a level (tests and callers that inspect them).
int Scaled_Binding_Count(int level);
int Int_Shadow_Count(int level);
int Bounded_Binding_Count(int level);
// The factor of p's scaled entry in the level, 0 when none.
double Scaled_Binding_Factor(int level, const double* p);

// All tables empty (tests).
void Reset_Dialog_Bindings();
