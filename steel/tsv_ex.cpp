// Partial internal forces of the part tree (see tsv_ex.h).
#include "steel/tsv_ex.h"

#include "base/memhelp.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
const char* const kUnit = "tsv_ex";
constexpr double kSqrt3 = 1.7320508075688772;
}

int Count_Leaf_Records(const LineShareSub* sub)
{
    if (!sub || sub->count < 2)
        return 1;
    int n = 0;
    for (int i = 0; i < sub->count; ++i)
        n += Count_Leaf_Records(sub->items[i].sub);
    return n;
}

const LineShareRecord* Find_Leaf_Record(const LineShareRecord* record, int n, int* before)
{
    if (before)
        *before = 0;
    if (!record || !record->sub || record->sub->count < 2 || n < 0)
        return record;
    int acc = 0;
    for (int i = 0; i < record->sub->count; ++i) {
        const LineShareRecord* child = &record->sub->items[i];
        const int k = Count_Leaf_Records(child->sub);
        if (n < acc + k) {
            int inner = 0;
            const LineShareRecord* leaf = Find_Leaf_Record(child, n - acc, &inner);
            if (before)
                *before = acc + inner;
            return leaf;
        }
        acc += k;
    }
    return record;
}

int Get_Partial_Force_Count(const LineShareList* list, int leaves)
{
    if (!list)
        return 0;
    if (!leaves)
        return list->count;
    int n = 0;
    for (int i = 0; i < list->count; ++i)
        n += Count_Leaf_Records(list->items[i].sub);
    return n;
}

const LineShareRecord* Get_Partial_Force_Record(const LineShareList* list, int n, int leaves, int* top, int* sub)
{
    if (top)
        *top = n;
    if (sub)
        *sub = -1;
    if (!list || n < 0)
        return nullptr;
    if (!leaves)
        return n < list->count ? &list->items[n] : nullptr;
    int first = 0;
    for (int i = 0; i < list->count; ++i) {
        const LineShareRecord* r = &list->items[i];
        const int k = Count_Leaf_Records(r->sub);
        if (n < first + k) {
            int before = 0;
            const LineShareRecord* leaf = Find_Leaf_Record(r, n - first, &before);
            if (top)
                *top = i;
            if (sub)
                *sub = r->sub ? n - first : -1;
            return leaf;
        }
        first += k;
    }
    return nullptr;
}

const LineShareRecord* Find_Partial_Force_Record(const LineShareList* list, int n, int leaves, int* top, int* sub)
{
    return Get_Partial_Force_Record(list, n, leaves, top, sub);
}

int Calc_Partial_Forces_Record(const SectionForceSet* F, const LineShareRecord* r, double f_y, PartialForceRecord* out)
{
    if (!F || !r || !out)
        return 0;
    std::memset(out, 0, sizeof *out);
    out->line_number = r->line_number;
    out->y = r->y;
    out->z = r->z;
    out->angle = r->angle;
    out->V_y = r->a_yy * F->V_y + r->a_yz * F->V_z + r->w_y * F->T_w + r->s_y * F->T_t;
    out->V_z = r->a_zy * F->V_y + r->a_zz * F->V_z + r->w_z * F->T_w + r->s_z * F->T_t;
    out->T = r->t_share * F->T_t;
    const double tau_T = 0.5 * r->k_t * std::fabs(out->T);
    const double tau_y = r->k_y * out->V_y, tau_z = r->k_z * out->V_z;
    out->tau = std::sqrt(tau_y * tau_y + tau_z * tau_z + tau_T * tau_T) + tau_T;
    if (f_y != 0.0)
        out->U = out->tau * kSqrt3 / f_y;
    return 1;
}

int Calc_Partial_Forces(const SectionForceSet* F, const LineShareList* list, double f_y, PartialForceSet** set,
                        int min_capacity, int leaves)
{
    if (!set || !list || !F)
        return 0;
    const int d = Get_Partial_Force_Count(list, leaves);
    const int need = d > min_capacity ? d : min_capacity;
    if (!*set || (*set)->capacity < need) {
        Free_Partial_Forces(*set);
        *set = nullptr;
        const int n = need > 1 ? need : 1;
        if (size_t(n) > (size_t(INT32_MAX) - sizeof(PartialForceSet)) / sizeof(PartialForceRecord))
            return 0;
        const size_t bytes = offsetof(PartialForceSet, items) + size_t(n) * sizeof(PartialForceRecord);
        auto* s = static_cast<PartialForceSet*>(Mem_Malloc(kUnit, __LINE__, "null", int(bytes)));
        if (!s)
            return 0;
        std::memset(s, 0, bytes);
        s->capacity = need;
        *set = s;
    }
    PartialForceSet* s = *set;
    s->count = d;
    s->cells = list->cells;
    s->U_max = 0.0;
    s->reserved = 0.0;
    s->r_Vy = -F->V_y;
    s->r_Vz = -F->V_z;
    s->r_T = -(F->T_t + F->T_w);
    if (d < 1)
        return 1;
    for (int e = 0; e < d; ++e) {
        const LineShareRecord* r = Get_Partial_Force_Record(list, e, leaves, nullptr, nullptr);
        if (!r)
            return 0;
        Calc_Partial_Forces_Record(F, r, f_y, &s->items[e]);
    }
    for (int e = 0; e < d; ++e) {
        const PartialForceRecord& p = s->items[e];
        if (p.U > s->U_max)
            s->U_max = p.U;
        s->r_Vy += p.V_y;
        s->r_Vz += p.V_z;
        s->r_T += p.T + p.V_z * (p.y - list->y_ref) - p.V_y * (p.z - list->z_ref);
    }
    return 1;
}

void Free_Partial_Forces(PartialForceSet* set)
{
    if (set)
        Mem_Free(kUnit, __LINE__, "null", set);
}
