// Resolver, forwarders and packers of the check-type module (see
// checkrefs.h).
#include "designrun/checkrefs.h"

#include "design/checkmodel.h"

#include <cstring>

namespace {

void* resolve(Nachweisgruppe* checks, const NachweisReferenz& r)
{
    // The code is reduced modulo 100, so 111 resolves like 11. A negative code gives a negative
    // remainder, matches no case and stays unresolved.
    const int32_t kind = r.code % 100;
    if (kind == 5)
        return checks;
    // Kind 5 is answered above because it needs no check. From here on an unknown check id leaves
    // the reference open.
    Nachweis* check = Find_Nachweis(checks, r.check_id);
    if (!check)
        return nullptr;
    switch (kind) {
    case 7:
        return Find_Nachweis_Extremierung(check, r.number);
    case 11:
        if (r.number < 0) {
            // A negative number has bit 31 set, and the shift copies that sign downwards. The
            // 13-bit mask removes the copies, so bit 31 plus (3 << 18) plus 7 gives group 3 and
            // collective 7.
            const int32_t group = (r.number >> 18) & 0x1FFF;
            const int32_t collective = r.number & 0x3FFFF;
            Lastkollektivgruppe* g = Find_Nachweis_Lastkollektivgruppe(check, group);
            return g ? Find_LastkollektivGruppe_Lk(g, collective) : nullptr;
        }
        return Find_Nachweis_Lastkollektiv(check, r.number);
    case 15:
        return check;
    case 21:
        return Find_Nachweis_Lastkollektivgruppe(check, r.number);
    default:
        return nullptr;
    }
}

template <typename T>
void pack(T* out, int capacity, const T* in, int32_t n)
{
    // A null source or a count of zero or less copies nothing, and a longer input is cut. With
    // capacity 20, a count of 25 copies 20 items and a count of 5 copies 5 and clears 15.
    const int k = in && n > 0 ? (n < capacity ? n : capacity) : 0;
    if (k > 0)
        std::memcpy(out, in, sizeof(T) * size_t(k));
    if (k < capacity)
        std::memset(out + k, 0, sizeof(T) * size_t(capacity - k));
}

template <typename P>
void pack_record(P* out, const double* reals, int32_t n_reals, const int32_t* ints, int32_t n_ints,
                 const char* text, int32_t n_text)
{
    if (!out)
        return;
    // The capacities come from the array members themselves, so one template serves both record
    // layouts. A text that fills its array has no terminating zero.
    pack(out->reals, int(sizeof out->reals / sizeof(double)), reals, n_reals);
    pack(out->ints, int(sizeof out->ints / sizeof(int32_t)), ints, n_ints);
    pack(out->text, int(sizeof out->text), text, n_text);
}

} // namespace

int32_t Resolve_Nachweis_Referenzen(Nachweisgruppe* checks, NachweisReferenz* refs, int32_t count)
{
    int32_t open = 0;
    for (int32_t i = 0; refs && i < count; ++i) {
        // Objects already set are kept, so a repeated call only retries the open references.
        // Without checks nothing is resolved and the loop just counts them.
        if (!refs[i].object && checks)
            refs[i].object = resolve(checks, refs[i]);
        if (!refs[i].object)
            ++open;
    }
    return open;
}

int Rueckruf_Maximum(const NachweisRueckruf* r, void* argument)
{
    return r && r->fn ? r->fn(1, r->word, r->user, argument) : 0;
}

int Rueckruf_Minimum(const NachweisRueckruf* r, void* argument)
{
    return r && r->fn ? r->fn(0, r->word, r->user, argument) : 0;
}

void Pack_Nachweis_Gross(NachweisPaketGross* out, const double* reals, int32_t n_reals, const int32_t* ints,
                         int32_t n_ints, const char* text, int32_t n_text)
{
    pack_record(out, reals, n_reals, ints, n_ints, text, n_text);
}

void Pack_Nachweis_Klein(NachweisPaketKlein* out, const double* reals, int32_t n_reals, const int32_t* ints,
                         int32_t n_ints, const char* text, int32_t n_text)
{
    pack_record(out, reals, n_reals, ints, n_ints, text, n_text);
}
