// Result records of the check engine.  The engine carries its numbers from
// step to step in five records: one for a load collective, one for an
// extremization, one for a load-collective group, one for a whole check and
// one for all checks of a batch.  Each covers all points of one point set:
// one row of values per point, then one flag word per point (non-zero: the
// point has check values), all in one zeroed allocation, and, when the
// provenance switch is on, the provenance grids (else null).  Every record
// begins with `filled`: 0 until a step has written values into it.
//
// Dimensions: n_pnt points; n_lf load-case values per point (the count of the
// point set's LoadCaseLayout, 0 without one); n_nw check values per point (the
// count of the check type's CheckDescriptor; 0 without one and on a secondary
// point set); n_lk collective slots of a group result.  Point set index -1 is
// the primary set (the batch), k >= 0 secondary set k.
//
// Row layouts (in values):
// - LastkollektivResult, stride n_lf + n_nw: [n_lf load-case][n_nw check].
// - ExtremierungResult, stride 2 (n_lf^2 + n_lf n_nw + n_nw^2):
//   [n_lf^2 minimum rows][n_lf^2 maximum rows][n_lf x n_nw companion check rows
//   of the minima][the same of the maxima][n_nw^2 check minima][n_nw^2 maxima].
//   Companion row j (j < n_lf) holds the check values of load-case minimum row
//   j, companion row n_lf + j those of maximum row j.
// - LastkollektivgruppeResult, stride 2 n_lf^2 + (n_lf + n_nw) n_lk + 2 n_nw^2:
//   [n_lk x n_lf collective values][2 n_lf^2 extremes][n_lk x n_nw collective
//   check values][2 n_nw^2 check extremes].  With bit 0 of the group's flag
//   word every collective keeps slot k of its own (n_lk = number of
//   collectives), else n_lk = 2 n_lf: slot k holds the collective of the
//   minimum of load-case value k and slot n_lf + k the one of its maximum.
// - NachweisResult, stride 2 n_lf^2 + 2 n_nw^2: [load-case extremes][check
//   extremes].
// - NachweisgruppeResult, stride = values per point.
//
// No record may exceed 2147483640 bytes (values and flag words); a larger one
// is refused (null; the group result with its failure lines).
#pragma once

#include <cstdint>

#include "design/checktype.h"
#include "design/kernels.h"

struct ExtrInfoGrid;

struct LastkollektivResult {
    int32_t filled;
    ValueBlock lf;          // load-case block {row start, n_pnt, n_lf, stride}
    ValueBlock nw;          // check block {row start + n_lf, n_pnt, n_nw, stride}
    int32_t* flags;         // one word per point
    ExtrInfoGrid* grid;     // one cell per point, or null
    int32_t n_pnt, n_lf, n_nw;
    double* data;           // the allocation
};

struct ExtremierungResult {
    int32_t filled;
    MinMaxBlock lf;         // load-case extremes
    ValueBlock companion;   // 2 n_lf companion rows of n_nw check values
    MinMaxBlock nw;         // check extremes
    int32_t* flags;
    ExtrInfoGrid* lf_grid;  // n_pnt x n_lf, or null
    ExtrInfoGrid* nw_grid;  // n_pnt x n_nw, or null
    int32_t n_pnt, n_lf, n_nw;
    double* data;
};

struct LastkollektivgruppeResult {
    int32_t filled;
    int32_t group_flags;    // flag word of the group at creation
    ValueBlock lk;          // collective block; slot k at k * n_lf
    MinMaxBlock lf;         // load-case extremes
    ValueBlock lk_nw;       // collective check block; slot k at k * n_nw
    MinMaxBlock nw;         // check extremes
    int32_t* flags;
    ExtrInfoGrid* lf_grid;
    ExtrInfoGrid* nw_grid;
    int32_t n_pnt, n_lf, n_nw, n_lk;
    double* data;
};

struct NachweisResult {
    int32_t filled;
    MinMaxBlock lf;
    MinMaxBlock nw;
    int32_t* flags;
    ExtrInfoGrid* lf_grid;
    ExtrInfoGrid* nw_grid;
    int32_t n_pnt, n_lf, n_nw;
    double* data;
};

struct NachweisgruppeResult {
    int32_t filled;
    double* values;         // with rows, cols and stride a ValueBlock in place
    int32_t rows;
    int32_t cols;
    int32_t stride;
    int32_t* flags;
    ExtrInfoGrid* grid;     // rows x (no columns, cols extra columns), or null
};

// The NachweisgruppeResult's values as a ValueBlock.
ValueBlock NachweisGruppe_Result_Block(const NachweisgruppeResult* result);

// Layout of a point set: the record's own for -1, that of secondary set k for
// k >= 0; null when there is none.
const LoadCaseLayout* Get_Punktmenge_Layout(const CheckTypeRecord* record, int32_t set);

// Dimensions of a point set (as the records take them): n_pnt, n_lf and n_nw
// (0 on a secondary set).  An index below -1, beyond the sets or naming a
// missing set gives zero points.
void Get_Punktmenge_Dimensionen(const CheckTypeRecord* record, int32_t set, int32_t* n_pnt, int32_t* n_lf,
                                int32_t* n_nw);

// Creation: the CheckTypeRecord is the `param` of the check's check data
// (through the group's owning check for a group); null without it or when
// the record cannot be made.
LastkollektivResult* Create_Lastkollektiv_Result(const Nachweis* check, int32_t set);
ExtremierungResult* Create_Extremierung_Result(const Nachweis* check, int32_t set);
NachweisResult* Create_Nachweis_Result(const Nachweis* check, int32_t set);
LastkollektivgruppeResult* Create_LastkollektivGruppe_Result(Lastkollektivgruppe* group, int32_t set);
// Negative arguments count as 0.
NachweisgruppeResult* Create_NachweisGruppe_Result(int32_t points, int32_t values_per_point);

// Release of the values, the grids and the record; null is ignored.
void Free_Lastkollektiv_Result(LastkollektivResult* result);
void Free_Extremierung_Result(ExtremierungResult* result);
void Free_LastkollektivGruppe_Result(LastkollektivgruppeResult* result);
void Free_Nachweis_Result(NachweisResult* result);
void Free_NachweisGruppe_Result(NachweisgruppeResult* result);

// Getter of a MinMaxBlock of all points, like LoadCase_Getter.
typedef int (*MinMaxBlock_Getter)(int32_t number, int32_t index, void* user, MinMaxBlock* out);

// Calls the getter and narrows its block to the row of the point (rows 1) ->
// 1.  Without getter, when it fails, or for a point outside its rows the
// block is emptied (every word 0) -> 0.
int Get_Punkt_ValueBlock(LoadCase_Getter getter, int32_t number, int32_t index, int32_t point, void* user,
                         ValueBlock* out);
int Get_Punkt_MinMaxBlock(MinMaxBlock_Getter getter, int32_t number, int32_t index, int32_t point, void* user,
                          MinMaxBlock* out);
