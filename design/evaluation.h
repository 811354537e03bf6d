// Evaluation of extremizations, load collectives and load-collective groups:
// the combination logic of the check engine.  The evaluators turn an item of
// a check into load-case values for all points of a batch at once:
// - Eval_Extremierung forms per point the minimum and maximum of every
//   component with its companion components over every combination the
//   extremization allows (permanent and variable actions, each variable
//   action leading in turn, exclusive load cases, load-case groups whose
//   sub-groups are alternatives (code 30) or add up);
// - Eval_Lastkollektiv forms the one vector of a load collective, the sum of
//   its load cases each times the product of its line's two factors;
// - Eval_LastkollektivGruppe forms the envelope of the collectives of a
//   group and, on request, keeps each collective's vector in a slot.
// Load-case values come from the caller's getters (one block of all points
// per load case); all arithmetic goes through the superposition kernels.
//
// A destination block whose values are null is allocated on first use (a
// MinMaxBlock of n columns with stride 2 n^2, minimum half at 0 and maximum
// half at n^2; a ValueBlock with stride = cols, a group's collective block
// with stride cols x collectives; at least one value); such values belong to
// the caller afterwards (Mem_Free).  Temporary targets are freed before the
// evaluators return.
#pragma once

#include <cstdint>

#include "design/checkmodel.h"
#include "design/kernels.h"

struct ExtrInfoGrid;

// Getters of the evaluation targets: non-zero when they delivered a block of
// all points (one row per point; a one-point getter delivers one row).
typedef int (*Eval_Lastfall_Getter)(Lastfall* lc, void* user, ValueBlock* out);
typedef int (*Eval_Einwirkung_Getter)(Einwirkung* action, void* user, MinMaxBlock* out);
typedef int (*Eval_Lastkollektiv_Getter)(Lastkollektiv* lk, void* user, ValueBlock* out);

struct ExtremierungEvalTarget {
    int32_t filled;                           // set by the first contribution
    Eval_Lastfall_Getter get_lastfall;
    Eval_Einwirkung_Getter get_einwirkung;    // null in the calculation run
    void* user;                               // handed to both getters
    MinMaxBlock block;                        // load-case extremes
    ExtrInfoGrid* grid;                       // provenance of the block, or null
};

struct LastkollektivEvalTarget {
    int32_t filled;
    Eval_Lastfall_Getter get_lastfall;
    Eval_Lastkollektiv_Getter get_lastkollektiv;  // used only without get_lastfall
    void* user;
    ValueBlock block;
    ExtrInfoGrid* grid;
};

struct GruppeEvalTarget {
    int32_t filled;
    int32_t flags;                            // the group's flag word
    Eval_Lastfall_Getter get_lastfall;
    Eval_Einwirkung_Getter get_einwirkung;    // not used by the group
    Eval_Lastkollektiv_Getter get_lastkollektiv;
    void* user;
    ValueBlock lk;                            // collective slots (bit 0 of flags)
    MinMaxBlock block;                        // load-case envelope of the collectives
    ExtrInfoGrid* grid;
};

// 1 on success (the target may stay unfilled when nothing contributed), 0 on
// failure or for null arguments.
int Eval_Extremierung(Extremierung* e, ExtremierungEvalTarget* target);
// 1 on success (a collective without lines leaves the target unfilled).
int Eval_Lastkollektiv(Lastkollektiv* lk, LastkollektivEvalTarget* target);
int Eval_LastkollektivGruppe(Lastkollektivgruppe* group, GruppeEvalTarget* target);
// Envelope of the check's items selected by the mask (1 extremizations,
// 2 collectives, 4 groups).
int Eval_Nachweis(Nachweis* check, ExtremierungEvalTarget* target, int32_t mask);

// Steps of the extremization, for callers that form one combination pass:
// - one line applied with the leading action (or null) and the kind filter
//   (-1: every load case of a non-exclusive kind; k: only those of kind k),
//   load cases of the load-case group (null: those without a group);
// - the load cases standing directly in a group (exclusive kinds enveloped,
//   added to the rest);
// - a group with its sub-groups (code 30: alternatives, else added);
// - the top level with a leading action or none.
int Eval_Extremierung_Zeile(ExtremierungZeile* line, ExtremierungEvalTarget* target, Einwirkung* leading,
                            int32_t kind_filter, Lastfallgruppe* group);
int Eval_Extremierung_Direkt(Extremierung* e, ExtremierungEvalTarget* target, Einwirkung* leading,
                             Lastfallgruppe* group);
int Eval_Extremierung_Gruppe(Extremierung* e, ExtremierungEvalTarget* target, Einwirkung* leading,
                             Lastfallgruppe* group);
int Eval_Extremierung_Leitend(Extremierung* e, ExtremierungEvalTarget* target, Einwirkung* leading);
