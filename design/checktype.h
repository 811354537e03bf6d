// Check-type records: everything in the check engine that depends on the
// kind of check comes from a CheckTypeRecord that the check type supplies
// through the check data (Nachweisdaten::param): the shape of the batch and
// the member of each point, the LoadCaseLayout with the getters of load-case
// values, the CheckDescriptor with the handlers that compute, combine and
// store check values, and the thirteen CheckHooks that frame every step.
// The design run owns and fills the records; the check reader and the engine
// only read them.  Besides the records this unit holds the applies rule that
// decides which points of a batch take part in the check values of a check.
#pragma once

#include <cstdint>

#include "design/checkmodel.h"

// Records of the engine that the handlers and hooks receive.
struct ValueBlock;
struct NachweisNodeData;
struct LastkollektivResult;
struct ExtremierungResult;
struct LastkollektivgruppeResult;
struct NachweisResult;
struct ExtrInfoCell;
struct ExtrInfoGrid;

// ---- Load-case layout --------------------------------------------------------

// Values of one load case, collective or action for all points: (number,
// running index, user, out block); non-zero when the block was filled.
typedef int (*LoadCase_Getter)(int32_t number, int32_t index, void* user, ValueBlock* out);
// The same for one point (the out block then has one row).
typedef int (*LoadCase_Point_Getter)(int32_t number, int32_t index, int32_t point, void* user, ValueBlock* out);

struct LoadCaseLayout {
    int32_t count;                              // load-case values per point (n_lf)
    LoadCase_Getter get_lastfall;
    LoadCase_Getter get_lastkollektiv;
    LoadCase_Getter get_einwirkung;
    LoadCase_Point_Getter get_lastfall_punkt;
    LoadCase_Point_Getter get_lastkollektiv_punkt;
    LoadCase_Point_Getter get_einwirkung_punkt;
    void* user;                                 // handed to every getter
};

// ---- Check descriptor --------------------------------------------------------

// Pointwise handler; its presence selects the pointwise evaluation.
typedef int (*Check_Calc)(Nachweisdaten* nwdata, int32_t point, NachweisNodeData* node);
// Check values of one extreme row (side 0 minimum, 1 maximum) → flag word.
typedef int32_t (*Check_Calc_Extremierung)(Nachweisdaten* nwdata, int32_t point, int32_t j, int32_t side,
                                           const double* lc_row, double* check_row, Extremierung* object,
                                           ExtrInfoCell* cell);
// Check values of one collective at one point → flag word.
typedef int32_t (*Check_Calc_Lastkollektiv)(Nachweisdaten* nwdata, int32_t point, const double* lc_row,
                                            double* check_row, Lastkollektiv* lk, ExtrInfoCell* cell);
// Keeps check values in the batch result → flag word.
typedef int32_t (*Check_Store)(int32_t first, Nachweisdaten* nwdata, int32_t point, const double* source,
                               double* target, ExtrInfoCell* cell, ExtrInfoGrid* grid);
// Post-treats one row of check values → flag word.
typedef int32_t (*Check_Combine_Row)(Nachweisdaten* nwdata, int32_t point, int32_t* flags, double* row);
// Post-treats the whole extreme block of a point → flag word.
typedef int32_t (*Check_Combine_Point)(Nachweisdaten* nwdata, int32_t point, int32_t* flags, int32_t n_nw,
                                       double* min_half, double* max_half);

struct CheckDescriptor {
    int32_t count;                              // check values per point (n_nw)
    Check_Calc calc;
    Check_Calc_Extremierung calc_extremierung;
    Check_Calc_Lastkollektiv calc_lastkollektiv;
    Check_Store store;
    Check_Combine_Row combine_row;
    Check_Combine_Point combine_point;
};

// ---- Check hooks -------------------------------------------------------------

// Every hook answers non-zero for success; `user` is the hook record's user
// word and `index` the point set index of the run.
typedef int (*Hook_Nachweis)(Nachweisdaten* nwdata, Nachweis* check, void* user, int32_t index);
typedef int (*Hook_Extremierung)(Nachweisdaten* nwdata, Nachweis* check, Extremierung* e, void* user,
                                 int32_t index);
typedef int (*Hook_Exit_Extremierung)(Nachweisdaten* nwdata, Nachweis* check, Extremierung* e,
                                      ExtremierungResult* result, void* user, int32_t index);
typedef int (*Hook_Lastkollektiv)(Nachweisdaten* nwdata, Nachweis* check, Lastkollektiv* lk, void* user,
                                  int32_t index);
typedef int (*Hook_Exit_Lastkollektiv)(Nachweisdaten* nwdata, Nachweis* check, Lastkollektiv* lk,
                                       LastkollektivResult* result, void* user, int32_t index);
typedef int (*Hook_Gruppe)(Nachweisdaten* nwdata, Nachweis* check, Lastkollektivgruppe* g, void* user,
                           int32_t index);
typedef int (*Hook_Gruppe_Lastkollektiv)(Nachweisdaten* nwdata, Nachweis* check, Lastkollektivgruppe* g,
                                         Lastkollektiv* lk, void* user, int32_t index);
typedef int (*Hook_Exit_Gruppe_Lastkollektiv)(Nachweisdaten* nwdata, Nachweis* check, Lastkollektivgruppe* g,
                                              Lastkollektiv* lk, LastkollektivResult* result, void* user,
                                              int32_t index);
typedef int (*Hook_Exit_Gruppe)(Nachweisdaten* nwdata, Nachweis* check, Lastkollektivgruppe* g,
                                LastkollektivgruppeResult* result, void* user, int32_t index);
typedef int (*Hook_Exit_Nachweis)(Nachweisdaten* nwdata, Nachweis* check, NachweisResult* result, void* user,
                                  int32_t index);
typedef int (*Hook_Exit_ExtremierungTotal)(Nachweisdaten* nwdata, Nachweis* check, Extremierung* e,
                                           NachweisResult* total, void* user, int32_t index);

// Thirteen slots in this order; a null slot is skipped as if it succeeded.
struct CheckHooks {
    Hook_Nachweis Init_Nachweis;
    Hook_Extremierung Init_Extremierung;
    Hook_Exit_Extremierung Exit_Extremierung;
    Hook_Lastkollektiv Init_Lastkollektiv;
    Hook_Exit_Lastkollektiv Exit_Lastkollektiv;
    Hook_Gruppe Init_LastkollektivGruppe;
    Hook_Gruppe_Lastkollektiv Init_LastkollektivGruppenLastkollektiv;   // 0 skips the collective
    Hook_Exit_Gruppe_Lastkollektiv Exit_LastkollektivGruppenLastkollektiv;
    Hook_Exit_Gruppe Exit_LastkollektivGruppe;
    Hook_Exit_Nachweis Exit_Nachweis;
    void* user;
    Hook_Extremierung Init_ExtremierungTotal;
    Hook_Exit_ExtremierungTotal Exit_ExtremierungTotal;
};

// ---- Check-type record -------------------------------------------------------

// A secondary point set (set 0 of the design run: the nodes of the batch).
// The engine reads its point count and its layout; the reserved words belong
// to the design run.
struct CheckPointSet {
    int32_t reserved0;
    int32_t n_pnt;
    void* reserved1;
    LoadCaseLayout* layout;
    int32_t reserved2;
};

struct CheckTypeRecord {
    int32_t n_pnt;                   // points of the primary set (the batch)
    int32_t* member_index;           // member index per point, or null
    int32_t member_count;            // members the indices refer to
    int32_t* member_numbers;         // ascending member numbers (objects of the check type)
    int32_t* member_order;           // first-seen order; not read by the engine
    LoadCaseLayout* layout;          // layout of the primary set
    CheckDescriptor* descriptor;
    CheckHooks* hooks;
    int32_t n_sets;                  // number of secondary point sets
    CheckPointSet** sets;
};

// The applies rule: 1 when point i of the primary set takes part in the
// check values of the check whose check data is given: the record has no
// member index array, the point's member index is negative or not below the
// member count, or bit 0 of that member's flag word is set.  0 without check
// data or record, or for a point outside the record's points.
int Nachweis_Punkt_Gilt(const Nachweisdaten* nwdata, int32_t point);
