// Adding a load collective or an extremization to a check from the checks
// dialog (a small sheet with number, name and the check it belongs to; only
// checks whose type admits the object can take it) and deleting the
// dialog's current check, extremization, collective or generation rule with
// everything it owns.
#pragma once

#include "editors/nchw_model.h"

// What an add sheet proposes for an object kind (NCHW_NODE_EXTR or
// NCHW_NODE_COLL): the candidate check (the current one, else the owner of
// the current extremization or collective, else the first check), the check
// preselected in the list (the candidate when it admits the kind, else the
// first that does; null when none does) and the number (highest of that
// kind in the candidate + 1, 1 without any).
struct NchwAddProposal {
    CheckEntry* candidate = nullptr;
    CheckEntry* preselected = nullptr;
    int number = 1;
};
NchwAddProposal Nchw_ProposeAdd(int kind);
// 1 when the check's type admits objects of the kind.
int Nchw_Admits(const CheckEntry* check, int kind);

// The new objects with their defaults, appended to the check (null and the
// allocation box when memory is short, null for a check that does not admit
// the kind). The collective: no lines; rule, check kind and combination
// from the type; extra_1 = extra_2 = 1 under the DIN 18800 rule when at most
// one action row is of a kind above 1 (else 0); extra_3 = extra_4 = the
// permanent-action factor choice - 1. The extremization: situation 0, kind 2
// while automatic design situations are set (else 1), its lines and the four
// value pairs from the standard lines (the type's defaults on basis 0 when
// there are none), extra_1 = extra_2 = the factor choice - 1.
CollectiveEntry* Nchw_NewCollective(CheckEntry* check, int number, const char* name);
ExtremizationEntry* Nchw_NewExtremization(CheckEntry* check, int number, const char* name);
// The standard lines of the extremization's owner replace its lines; the
// rule, basis, check kind and combination they come with go into both
// fields of each pair (the extremization's own values where the lines give
// none).
void Nchw_TakeStandardExtrLines(ExtremizationEntry* e);

// The sheets "ein neues Lastkollektiv hinzufügen" and "eine neue Extremierung
// hinzufügen": the new object (its panel shown, the tree rebuilt), or null
// when cancelled, refused or not created.
CollectiveEntry* Nchw_AddCollectiveDialog();
ExtremizationEntry* Nchw_AddExtremizationDialog();
// Screen point of an item of the add sheet ("number", "name", "checks",
// "ok", "cancel") where the next sheet opens (tests).
int Nchw_AddItemPoint(const char* key, int* x, int* y);

// Deletes the object of the panel shown after the question (yes only); 1
// when something was deleted. The next object of its list (else the
// previous) becomes current and its panel is shown; else the owner check's
// panel, else the hint panel.
int Nchw_DeleteCurrent();
