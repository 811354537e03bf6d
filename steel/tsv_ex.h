// Partial internal forces of the lines of a thin-walled section: from the
// section forces and the line share list of the model, the shear forces and
// torsional moment every line (or segment of a curved line) carries itself,
// its shear stress and shear utilisation, and the equilibrium residuals of
// the whole set. Also the navigation in the two-level share list.
#pragma once

#include "steel/dwqb.h"

#include <cmath>
#include <cstdint>

// The eight section forces of the plastic checks of thin-walled sections.
struct SectionForceSet {
    double N, V_y, V_z, T_t, M_y, M_z, T_w, M_w;
};

// True when all eight forces are finite numbers.
inline bool Section_Forces_Finite(const SectionForceSet& F)
{
    for (const double* p = &F.N; p <= &F.M_w; ++p)
        if (!std::isfinite(*p))
            return false;
    return true;
}

// Forces of one line or segment.
struct PartialForceRecord {
    int32_t line_number;
    int32_t unused;          // always 0
    double y, z;             // centroid of the line's (segment's) outline
    double angle;            // direction of the line
    double V_y, V_z;         // own shear forces
    double T;                // own torsional moment
    double tau;              // shear stress
    double U;                // shear utilisation tau sqrt(3) / f_y
};
static_assert(sizeof(PartialForceRecord) == 9 * sizeof(double));

// The set of records with the sums; one block, the records behind the header.
struct PartialForceSet {
    int32_t count;           // records filled
    int32_t capacity;        // records allocated
    int32_t cells;           // closed cells of the share list
    double U_max;            // largest U (0 when none is positive)
    double r_Vy, r_Vz;       // sum V_y,i - V_y, sum V_z,i - V_z
    double reserved;         // always 0
    double r_T;              // sum (T_i + V_z,i dy - V_y,i dz) - (T_t + T_w) about the list's reference point
    PartialForceRecord items[1];   // capacity records
};

// Leaves of a sub-list: 1 when it is missing or holds fewer than two records.
int Count_Leaf_Records(const LineShareSub* sub);
// The n-th leaf (from 0) inside the record, depth first; the record itself
// when it has no sub-list of two or more records or n lies beyond its
// leaves. *before: leaves before the returned one inside the record.
const LineShareRecord* Find_Leaf_Record(const LineShareRecord* record, int n, int* before);
// Records of the list: top records (leaves 0) or leaves; 0 without list.
int Get_Partial_Force_Count(const LineShareList* list, int leaves);
// The n-th top record or leaf; null (top n, sub -1) when there is none.
const LineShareRecord* Get_Partial_Force_Record(const LineShareList* list, int n, int leaves, int* top, int* sub);
const LineShareRecord* Find_Partial_Force_Record(const LineShareList* list, int n, int leaves, int* top, int* sub);
// The values of one record; 0 when a pointer is null.
int Calc_Partial_Forces_Record(const SectionForceSet* forces, const LineShareRecord* record, double f_y,
                               PartialForceRecord* out);
// The set of a list (in/out: reused when large enough, else replaced);
// 0 on null arguments, allocation failure (*set null) or a missing record.
int Calc_Partial_Forces(const SectionForceSet* forces, const LineShareList* list, double f_y,
                        PartialForceSet** set, int min_capacity, int leaves);
void Free_Partial_Forces(PartialForceSet* set);

// ---- Extended partial-force check through the external plastic hook --------------------

#include <cstdio>

struct StahlNachweisRecord;

// Options of the external check (eight slots).
struct TsvExOptions {
    int32_t flags;           // 0x1 warping equilibrium off, 0x4 on
    int32_t unused;
    double alpha;            // principal-axis angle
    double y_S, z_S;         // centroid
    double y_M, z_M;         // shear centre
    double L;                // length of the warping decision
    double reserved;
};
static_assert(sizeof(TsvExOptions) == 8 * sizeof(double));

constexpr int32_t TSV_EX_EVALUATED = 0x10;
constexpr int32_t TSV_EX_NO_WARPING = 0x10000;
constexpr int32_t TSV_EX_LOAD_FACTOR = 0x1000000;

// Result of the external check (19 slots; the hook fills what is not named).
struct TsvExResult {
    int32_t flags;
    int32_t unused;
    double f_pl;             // plastic load factor
    double U_pl;             // utilisation (-1 before the evaluation)
    double slot4_10[7];
    double M_w;              // bimoment at the limit state
    double slot12;
    double V_y, V_z;         // y-z system
    double slot15;
    double M_y, M_z;         // y-z system, kNcm
    double slot18_19[2];
};
static_assert(sizeof(TsvExResult) == 19 * sizeof(double));

// One line or segment of the external check (22 slots).
struct TsvExLine {
    int32_t line_number;
    int32_t kind;            // 1 weld seam
    double slot2_4[3];
    double angle;            // direction (radians)
    double V_y, V_z, T;      // T in kNcm
    double slot9;
    double U_tau;
    double y_s, z_s, w_s, t, b;
    double N, M_y, M_z;      // moments kNcm
    double U_sigma;
    double U;
    double slot21;
    int32_t segment;         // negative for a whole line
    int32_t unused;
};
static_assert(sizeof(TsvExLine) == 22 * sizeof(double));

// The record of a line number in a list {items, count, ...} and its index;
// null and the count when absent.
template <class List>
auto Find_Line_Numbered(const List* list, int32_t line_number, int* index) -> decltype(list->items)
{
    const int n = list ? list->count : 0;
    for (int i = 0; i < n; ++i)
        if (list->items[i].line_number == line_number) {
            if (index)
                *index = i;
            return &list->items[i];
        }
    if (index)
        *index = n;
    return nullptr;
}

struct TsvExLineList {
    TsvExLine* items;
    int32_t count;
    int32_t capacity;
};

// The external evaluation: 0 when no external handle can be had for the
// steel's yield strength (steel[1]); else the hook's result.
int Calc_TSV_Ex_Core(const SectionForceSet* forces, const double* steel, const TsvExOptions* options,
                     TsvExResult* result, TsvExLineList** lines);
// 0 for a missing result, forces or steel; else a cleared result with U_pl -1, then the core.
int Calc_TSV_Ex(const SectionForceSet* forces, const double* steel, const TsvExOptions* options,
                TsvExResult* result, TsvExLineList** lines);
// Options from the check record's method code, L 100 and the model's section values.
int Calc_TSV_Ex_Method(const SectionForceSet* forces, const double* steel, const void* context,
                       const StahlNachweisRecord* record, int ignored, TsvExResult* result, TsvExLineList** lines);
int Print_TSV_Ex_Lines(FILE* stream, int ignored, const char* indent);
int Print_TSV_Ex_Result(FILE* stream, int ignored, const char* indent, const SectionForceSet* forces,
                        const TsvExResult* result, const TsvExLineList* lines);
// Created empty when null; grown to count records (count kept); null on failure (the list stays).
TsvExLineList* Grow_TSV_Ex_Line_List(TsvExLineList* list, int count);
void Free_TSV_Ex_Line_List(TsvExLineList* list);
// The record of a line number and its index; null and the count when absent.
TsvExLine* Find_TSV_Ex_Line(const TsvExLineList* list, int32_t line_number, int* index);

struct ProfileDescription;

// Whether the plastic methods of the thin-walled model apply: the
// extended-section switch is on and the section is a general one (type 99),
// a named rolled profile other than a flat or round bar (shape 11, 12), or a
// parametric type other than 11 and 12. text: name from byte 4.
int Is_TSV_Ex_Applicable(const ProfileDescription* desc, const char* text);

// Method record of the external check (the default has flags 0).
struct TsvExMethod {
    int32_t flags;
};
// Writes the method block (1.0, 1.0) and code (flags & 0xFFFFF | 0x1000000)
// into the check record: 5; 2 with block and code cleared when the method
// does not apply. method null: the default record.
int Set_TSV_Ex_Method(const TsvExMethod* method, const ProfileDescription* desc, StahlNachweisRecord* record,
                      const char* text);
