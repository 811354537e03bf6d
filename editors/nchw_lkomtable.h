// Load-collective tables: the lines of a collective built by the program from
// the combination-factor table for a chosen rule, leading action, limit
// state, combination and permanent-action pair over the selected load cases
// (and imperfections) of the rule lists, also for the two bridge rules; the
// width of the overview of all collectives of a check; and the tables of a
// check's collectives in the result document.
#pragma once

#include <cstdio>
#include <vector>

#include "editors/nchw_model.h"

struct CombFactorRow;

using LkomLines = std::vector<CollectiveLine>;

// The check whose collective is being built (its option values serve the
// bridge rules); null outside the building.
void Nchw_LkomSetWorkingOwner(const CheckEntry* check);
const CheckEntry* Nchw_LkomWorkingOwner();

// The lines of a collective for check type T: rule R 1 DIN 1055-100,
// 2 Eurocode, 4 DIN 18800, 8 characteristic, 16 DIN 1072, 32 bridge design;
// lead L (row index of the leading action; DIN 18800: 1 secondary
// combination); check kind K 1 ultimate, 2 serviceability; combination C 1,
// 2, 4; permanent-action pair G 0..2. Shows the design-situation messages
// (unless muted) and the warning about zero factors. *count = lines.
LkomLines Nchw_LkomTableRows(const CheckTypeDef* type, int* count, int rule, int lead, int check_kind,
                             int combination, int gamma_g);
// The lines of the selected load cases (and, for a nonlinear check type,
// the selected imperfections) with the given rows and scale.
LkomLines Nchw_LkomFactorRows(int rule, int lead, const CombFactorRow* gamma_inf,
                              const CombFactorRow* gamma_sup, const CombFactorRow* psi_lead,
                              const CombFactorRow* psi_other, int* count, double scale);
// The lines of the bridge rules: the bridge factors of each selected load
// case's folder letter under the check type and the working owner's options.
LkomLines Nchw_LkomBridgeRows(const CheckTypeDef* type, int* count, int lead);

// The sheet "Programmgestütze Erzeugung von Lastkollektiv-Tabellen" for a
// collective of a check of type T: rule, leading action (DIN 18800: main or
// secondary combination), limit state, combination, permanent-action pair
// and the load cases taking part; "erzeugen" (code 32) replaces the
// collective's settings and lines, anything else leaves it unchanged.
void Nchw_LkomTableDialog(const CheckTypeDef* type, CollectiveEntry* collective);
// Screen point of an item of the sheet ("rule", "lead", "kind", "lower" (the
// place of combination, permanent-action pair and main/secondary list),
// "standard", "cancel", "help", "build", "view") where the next sheet opens
// (tests).
int Nchw_LkomTableItemPosition(const char* key, int* x, int* y);

// Every collective of the check that owns the model's current collective
// as a matrix of factors (load cases, and imperfections of a nonlinear check
// type, across); stays until its break button.
void Nchw_LkomOverview();
// Width of the overview sheet for n load cases and m imperfections
// (imperfection columns only for a nonlinear check type): 35 per column
// beside 150 pixels, at least 550, at most screen width - 15.
int Nchw_LkomOverviewWidth(int load_cases, int imperfections, int nonlinear);

// The table of a check's collectives (or, with a rule, of the collectives
// generated from it, which the generator's pseudo-check holds) in the result
// document: a matrix of the products per load case, or a list when the
// columns would not fit. 1 when the stream showed no error.
int Nchw_WriteCheckLkomTable(const CheckEntry* check, const GenRuleEntry* rule, FILE* doc);
// The collectives of the generator's pseudo-check as a row-wise table.
int Nchw_WriteGeneratedLkomRows(FILE* doc);
