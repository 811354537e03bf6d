// The combination-factor table of the checks editor: 35 gamma rows of six
// action-kind columns (permanent, variable, liquid pressure/machine loads,
// constraint, prestress, special) and 15 psi rows of eleven action
// categories, with compiled-in defaults, the override file nachweis.val in
// the user's private data folder, and the copy of the active national
// annex into the Eurocode rows.
#pragma once

const int COMB_GAMMA_ROWS = 35;
const int COMB_PSI_ROWS = 15;
const int COMB_ROWS = COMB_GAMMA_ROWS + COMB_PSI_ROWS;

struct CombFactorRow {
    const char* key;   // the nachweis.val key with its colon; null for rows without one
    const char* name;  // the row's name (the key without its colon)
    int columns;       // 6 (gamma) or 11 (psi)
    double values[11];
};

struct CombFactorTable {
    CombFactorRow rows[COMB_ROWS];  // row k (1-based number of the table) at index k - 1
};

// The one table of the process.
CombFactorTable& Comb_Factors();
// Row by its 1-based number (null outside 1..50), or by name (null when unknown).
CombFactorRow* Comb_FactorRow(int number);
CombFactorRow* Comb_FactorRowByName(const char* name);
// Every row back to its default (tests, a new run).
void Comb_ResetFactorTable();

// Reads %private data%\nachweis.val (name looked up without regard to case):
// a line that begins with a key (colon included) gives that row's numbers,
// the last valid line wins; a line with too few numbers or one that does not
// scan prints "Formatfehler in NACHWEIS.VAL bei Steuerwort <key>" and keeps
// the row. Answers the result of closing the file, 0 when it cannot be opened.
int Read_Nachweis_Val();
// The same for an open stream (the caller closes it).
void Read_Nachweis_Val_Stream(void* file);

// Copies the EC0 block of the active annex into the Eurocode rows 24-27,
// 32-35, 45-47 and 50 (the snow column by the checks' snow setting), then
// re-derives the checks' factors and redraws (through the checks module).
void Copy_NAD_Factors_To_Rules();
// The copy alone, without the re-derivation.
void Comb_TakeNadFactors();
