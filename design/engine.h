// Check engine: runs the checks of a job over one batch of design points.
// For every check it forms, at every point, the extreme values of the
// load-case results over the check's extremizations, load collectives and
// load-collective groups, lets the check type turn them into check values,
// combines the check values and stores them into the result of the batch.
// Everything that depends on the kind of check comes from the check type's
// record (CheckTypeRecord with layout, descriptor and hooks) in the check
// data of each check.  A check whose descriptor has a `calc` handler runs
// pointwise (nodedata.h), every other check item by item over all points.
// Failure lines name the step and the check ("Exit_Nachweis: Nachweis 3")
// and go to the error table (errortable.h).
#pragma once

#include <cstdint>

#include "design/combine.h"
#include "design/evaluation.h"
#include "design/results.h"

// Runs the checks of the list in order (null entries and checks the filter
// rejects are skipped) and stops at the first that fails.  The batch result
// may be null (nothing is stored).  1, or 0 (null list or a failed check).
int Calc_Nachweis_Result(Nachweisgruppe* list, NachweisgruppeResult* batch, int32_t set, Nachweis_Filter filter,
                         void* word);
// Runs one check; 1 only when no step failed.
int _Calc_Nachweis_Result(Nachweis* check, NachweisgruppeResult* batch, int32_t set);

// The steps of the item-by-item way.  Each frames its work with the check
// type's hooks, evaluates the item for all points, forms the check values
// point by point and merges its result into the check's result (may be null).
int Calc_Extremierung_Nachweis_Result(Nachweis* check, Extremierung* e, NachweisResult* result, int32_t set);
// One extremization node; hands back its ExtremierungResult (or null) for
// the caller to release.
int Calc_Extremierung_Result(Nachweis* check, Extremierung* node, NachweisResult* target,
                             ExtremierungResult** out, int32_t set);
int Calc_Lastkollektiv_Nachweis_Result(Nachweis* check, Lastkollektiv* lk, NachweisResult* result, int32_t set);
int Calc_LastkollektivGruppe_Nachweis_Result(Nachweis* check, Lastkollektivgruppe* group, NachweisResult* result,
                                             int32_t set);

// Getter adapters of the evaluation targets: the user word is the
// LoadCaseLayout; they call its getters with the object's number and running
// index.  0 without layout or getter.  An action's block is delivered as the
// MinMaxBlock of its envelope (minimum half at 0, maximum half at cols^2).
int Engine_Lastfall_Getter(Lastfall* lc, void* layout, ValueBlock* out);
int Engine_Lastkollektiv_Getter(Lastkollektiv* lk, void* layout, ValueBlock* out);
int Engine_Einwirkung_Getter(Einwirkung* action, void* layout, MinMaxBlock* out);
