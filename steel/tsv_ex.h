// Partial internal forces of the lines of a thin-walled section: from the
// section forces and the line share list of the model, the shear forces and
// torsional moment every line (or segment of a curved line) carries itself,
// its shear stress and shear utilisation, and the equilibrium residuals of
// the whole set. Also the navigation in the two-level share list.
#pragma once

#include "steel/dwqb.h"

#include <cstdint>

// The eight section forces of the plastic checks of thin-walled sections.
struct SectionForceSet {
    double N, V_y, V_z, T_t, M_y, M_z, T_w, M_w;
};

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
