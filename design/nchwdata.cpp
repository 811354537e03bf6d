// Check data of the calculation run (Nachweisdaten): the reals and integers
// of the check line of the input and one flag word per object (member) of
// the check type, all in one zeroed allocation, with the check type's record.
#include <climits>

#include "base/memhelp.h"
#include "design/checktype.h"

// Builds the data of one check run, frees it and answers whether a point takes part in the check.
// The member count from the looked-up type record sizes the flag words, and Nachweis_Punkt_Gilt
// later reads those flags through the same record.
#define ND_UNIT "design/nchwdata.cpp"

Nachweisdaten* New_Nachweisdaten(int32_t type_number, int32_t n, int32_t m, Nachweistyp_Registry lookup)
{
    auto* d = static_cast<Nachweisdaten*>(Mem_Calloc(ND_UNIT, __LINE__, "Nachweisdaten", 1, sizeof(Nachweisdaten)));
    if (!d) return nullptr;
    d->type_number = type_number;
    d->param = lookup ? lookup(type_number) : nullptr;
    const int64_t objects = d->param && d->param->member_count > 0 ? d->param->member_count : 0;
    d->n = n > 0 ? n : 0;
    d->m = m > 0 ? m : 0;
    d->object_count = static_cast<int32_t>(objects);
    // The reals lie first so that the doubles start at the aligned head of the block. With n = 3,
    // m = 2 and 4 objects that is 24 + 24 = 48 bytes, the ints at byte 24 and the flags at byte
    // 32.
    const int64_t bytes = int64_t(d->n) * int64_t(sizeof(double)) + (int64_t(d->m) + objects) * int64_t(sizeof(int32_t));
    if (bytes > 0) {
        char* p = bytes <= INT_MAX ? static_cast<char*>(Mem_Calloc(ND_UNIT, __LINE__, "Nachweisdaten block", 1, static_cast<int>(bytes)))
                                   : nullptr;
        if (!p) {
            Mem_Free(ND_UNIT, __LINE__, "Nachweisdaten", d);
            return nullptr;
        }
        d->block = p;
        d->reals = d->n > 0 ? reinterpret_cast<double*>(p) : nullptr;
        p += int64_t(d->n) * sizeof(double);
        d->ints = d->m > 0 ? reinterpret_cast<int32_t*>(p) : nullptr;
        d->object_flags = objects > 0 ? reinterpret_cast<int32_t*>(p) + d->m : nullptr;
    }
    return d;
}

void Free_Nachweisdaten(Nachweisdaten* d)
{
    if (!d) return;
    // The attached object goes first, through its own release function.
    if (d->attached && d->attached_free) d->attached_free(d->attached);
    Mem_Free(ND_UNIT, __LINE__, "Nachweisdaten block", d->block);
    Mem_Free(ND_UNIT, __LINE__, "Nachweisdaten", d);
}

int Nachweis_Punkt_Gilt(const Nachweisdaten* d, int32_t point)
{
    if (!d || !d->param) return 0;
    const CheckTypeRecord* r = d->param;
    // Without a member index, or with a member outside the range, the point counts; otherwise bit
    // 0 of the member's flag word decides.
    if (!r->member_index) return 1;
    if (point < 0 || point >= r->n_pnt) return 0;
    const int32_t member = r->member_index[point];
    if (member < 0 || member >= r->member_count) return 1;
    return member < d->object_count && d->object_flags && (d->object_flags[member] & 1) ? 1 : 0;
}
