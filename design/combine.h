// Combination of partial results of the check engine: post-treatment of
// check values by the check type's combine handlers, the merges of an item's
// result into the result of its check, the storing of a check's result into
// the result of the batch, the design-situation tests for `calc` handlers, a
// visitor over the check model, and the resolution of load-case group
// parents for the action reader.
#pragma once

#include <cstdint>

#include "design/checktype.h"
#include "design/nodedata.h"
#include "design/provenance.h"
#include "design/results.h"

// Post-treats the check values of a record (flag words and check block):
// for every applying point combine_row on the minimum rows, then on the
// maximum rows, then combine_point on both halves; either may be null.
void Combine_Nachweis_Values(Nachweisdaten* nwdata, int32_t* flags, MinMaxBlock* block, Check_Combine_Row combine_row,
                             Check_Combine_Point combine_point);

// Merge an item's result into the check's result (envelope with companions,
// set the first time); an unfilled source changes nothing.  1, or 0 for a
// null argument.
int Add_Lastkollektiv_Nachweis_Result(LastkollektivResult* source, NachweisResult* target);
int Add_Extremierung_Nachweis_Result(ExtremierungResult* source, NachweisResult* target);
int Add_LastkollektivGruppe_Nachweis_Result(LastkollektivgruppeResult* source, NachweisResult* target);
int Add_Nachweis_Nachweis_Result(NachweisResult* source, NachweisResult* target);

// Stores a check's result into the batch result through the store handler
// (none: only the flag words are or-ed in).  1; 0 when the batch result, the
// check data, its record or the check result is missing.
int Store_Nachweis_Result(Nachweisdaten* nwdata, Nachweis* check, NachweisResult* result,
                          NachweisgruppeResult* batch, Check_Store store);

// The check being stored (null outside Store_Nachweis_Result).
Nachweis* Get_Nachweis_Store_Check();

// Row function of Apply_NachweisGruppe_Result: (filled, row index, row, grid,
// user) -> flag word or-ed into the row's flag word.
typedef int32_t (*NachweisGruppe_Row_Fn)(int32_t filled, int32_t row, double* values, ExtrInfoGrid* grid,
                                         void* user);
int Apply_NachweisGruppe_Result(NachweisgruppeResult* result, NachweisGruppe_Row_Fn fn, void* user);
// Block function of Add_NachweisGruppe_Result_Block: (source flags, target
// flags, source row, target row, source values, target values, source grid,
// target grid) -> flag word or-ed into the target row's flag word.
typedef int32_t (*NachweisGruppe_Block_Fn)(int32_t source_flags, int32_t target_flags, int32_t source_row,
                                           int32_t target_row, double* source, double* target,
                                           ExtrInfoGrid* source_grid, ExtrInfoGrid* target_grid);
int Add_NachweisGruppe_Result_Block(NachweisgruppeResult* source, NachweisgruppeResult* target, int32_t first_row,
                                    NachweisGruppe_Block_Fn fn);

// For store handlers: the extra cell (row, column) of the target grid gets
// "Nw<check>:" of the check being stored (if any) followed by a copy of the
// source chain.  Non-zero on success; 0 without target cell or source.
int Copy_Extrinfo_Nachweis(const ExtrInfoCell* source, ExtrInfoGrid* grid, int32_t row, int32_t column);

// Design situation of the item's combination object (0x100000 accidental,
// 0x200000 seismic); 0 without object.
int Is_Aussergewoehnliche_Situation(const NodeDataItem* item);
int Is_Erdbeben_Situation(const NodeDataItem* item);

// Visitor over the check model: each function answers non-zero to go on.
struct NachweisVisitor {
    int (*begin_check)(Nachweisgruppe* list, Nachweis* check, void* user);
    int (*extremierung)(Nachweisgruppe* list, Nachweis* check, Extremierung* e, void* user);
    int (*lastkollektiv)(Nachweisgruppe* list, Nachweis* check, Lastkollektiv* lk, void* user);
    int (*begin_group)(Nachweisgruppe* list, Nachweis* check, Lastkollektivgruppe* g, void* user);
    int (*group_lastkollektiv)(Nachweisgruppe* list, Nachweis* check, Lastkollektivgruppe* g, Lastkollektiv* lk,
                               void* user);
    int (*end_group)(Nachweisgruppe* list, Nachweis* check, Lastkollektivgruppe* g, void* user);
    int (*end_check)(Nachweisgruppe* list, Nachweis* check, void* user);
    void* user;
};
// Filter of the checks of a list: non-zero selects the check.
typedef int (*Nachweis_Filter)(Nachweis* check, void* word);

int Walk_Nachweise(Nachweisgruppe* list, const NachweisVisitor* visitor, Nachweis_Filter filter, void* word);
int Walk_Nachweis(Nachweisgruppe* list, Nachweis* check, const NachweisVisitor* visitor);
int Walk_LastkollektivGruppe(Nachweisgruppe* list, Nachweis* check, Lastkollektivgruppe* group,
                             const NachweisVisitor* visitor);

// Parents of load-case groups as the action reader stored them: entry i is
// the running index of the parent of the group with running index i + 1
// (0: none).
struct LastfallgruppeRefs {
    const int32_t* refs;
    int32_t count;
};
// ForEach_Lastfallgruppe callback (user: a LastfallgruppeRefs): sets the
// group's parent to the group of the same action with the stored running
// index; always 1.
int Resolve_Lastfallgruppe_Ref(Lastfallgruppe* group, int32_t* position_pair, void* user);

// Clears the module state (the check being stored).
void Reset_Combine_State();
