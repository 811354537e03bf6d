// The per-load-case factor list of bridge checks: one factor per load case,
// a combination coefficient a (psi) times a partial factor b (gamma), kept as
// a list the host owns. A "standard" list is derived from per-letter tables
// the host sets; a dialog views and edits the list on the published
// load-case rows; the list is read and written as text. Entry points for
// host programs.
#pragma once

#include <cstdio>
#include <vector>

const int LCFACTOR_STANDARD = 1;
const int LCFACTOR_USER = 0;
const int LCFACTOR_LETTERS = 30;  // table entries for the letter codes 101 to 130

struct LcFactorEntry {
    int load_case = 0;
    double a = 0.0;        // psi
    double b = 0.0;        // gamma
    double product = 0.0;  // a * b
};

struct LcFactorList {
    int type = LCFACTOR_USER;  // 1 standard, 0 user-defined
    std::vector<LcFactorEntry> entries;
    int count() const { return static_cast<int>(entries.size()); }
};

// The dialog's working state: one entry per row of the published load-case
// list, in its order (the rows' selected flags mean "active"), the type, the
// edit mode (0 a and b edited, 1 the product), the view filter (0 all load
// cases, 1 only active ones).
struct LcFactorWork {
    std::vector<LcFactorEntry> entries;
    int type = LCFACTOR_USER;
    int edit_mode = 0;
    int view_filter = 0;
};
LcFactorWork& LcFactor_Working();

// Copies the first min(n, 30) values of each table (indexed by letter code
// - 101); afterwards standard lists exist, also for n <= 0.
void LcFactor_SetStandardTables(int n, const double* a, const double* b);
int LcFactor_StandardTablesSet();
// The standard list (type 1) from the tables, or null when they were never
// set; publishes the load structure and refills the working list.
LcFactorList* LcFactor_BuildStandard();
// Publishes the load structure and loads the working list from the list
// (which is freed); answers the list the dialog starts from.
LcFactorList* LcFactor_Prepare(LcFactorList* list);
// One entry after an edit: mode 0 a or b of 0 becomes 1, product = a * b;
// mode 1 a product of 0 becomes 1, below 1 it is (product, 1), else (1, product).
void LcFactor_NormalizeEntry(LcFactorEntry& e, int edit_mode);
// Every active working entry by the current edit mode.
void LcFactor_Normalize();
// The dialog; "abbrechen" answers the prepared list, OK a new list of the
// current type (the prepared one freed).
LcFactorList* LcFactor_Dialog(const char* title, LcFactorList* list);
// Frees the list; wanted type 1: the standard list, otherwise null and the
// type becomes user-defined.
LcFactorList* LcFactor_Reset(LcFactorList* list, int wanted_type);
// " %d %d" (count, type), then per entry " %d %.2f %.2f"; 1 when every write
// succeeded, 0 otherwise.
int LcFactor_Write(FILE* f, const LcFactorList* list);
// Reads a list written by LcFactor_Write. The old list is freed when the two
// leading numbers are missing (answer null) or when the list is read whole;
// a count beyond the bytes left, an unreadable or non-finite entry fail the
// read with a message and answer the old list unchanged.
LcFactorList* LcFactor_Read(FILE* f, LcFactorList* old_list);
void LcFactor_Free(LcFactorList* list);

// Drawing into a scroll area; y is the caller's content position, moved down.
void LcFactor_DrawNote(int area, int* y);
void LcFactor_DrawBastNote(int area, int* y);
void LcFactor_DrawList(int area);

// Screen points of the dialog (its remembered place, the last drawn list):
// "menu0".."menu3" the menu buttons, "ok", "cancel"; and the field of a load
// case (column 0 a, 1 b, 2 product, 3 its check box). 0 when unknown.
int LcFactor_DialogPoint(const char* key, int* x, int* y);
int LcFactor_FieldPoint(int load_case, int column, int* x, int* y);
// Everything back to its start (tests).
void LcFactor_ResetAll();
