// Helpers of the check-type module that the calculation run does not call:
// the resolver of the references of a parameter list against the run's
// checks, the two forwarders of a callback record and the two packers of
// fixed records.
#pragma once

#include <cstdint>

struct Nachweisgruppe;

// One reference of a parameter list: its type code (modulo 100: 5 the check
// list, 7 an extremization, 11 a load collective, 15 a check, 21 a
// load-collective group), the id of the check it belongs to, the item number
// and the object once resolved.
struct NachweisReferenz {
    int32_t code;
    int32_t check_id;
    int32_t number;
    void* object;
};

// Fills the references without object: 5 the check list itself; 7 the
// extremization `number` of the check; 11 the collective `number` of the
// check or, for a negative number, collective (bits 0 to 17) of the group
// (bits 18 to 30) of the check; 15 the check itself; 21 the group `number` of
// the check. Answers the number of references still without object.
int32_t Resolve_Nachweis_Referenzen(Nachweisgruppe* checks, NachweisReferenz* refs, int32_t count);

// A callback record and its two forwarders, which call the function with
// (1 resp. 0 as the maximum flag, the record's word, its user word, the
// argument); 0 without a function.
typedef int (*Nachweis_Rueckruf_Fn)(int32_t maximum, int32_t word, void* user, void* argument);
struct NachweisRueckruf {
    Nachweis_Rueckruf_Fn fn;
    int32_t word;
    void* user;
};
int Rueckruf_Maximum(const NachweisRueckruf* record, void* argument);
int Rueckruf_Minimum(const NachweisRueckruf* record, void* argument);

// Fixed records: up to their capacity the given doubles, integers and
// characters, the rest zero.
struct NachweisPaketGross {
    double reals[100];
    int32_t ints[130];
    char text[20];
};
struct NachweisPaketKlein {
    double reals[10];
    int32_t ints[230];
    char text[40];
};
void Pack_Nachweis_Gross(NachweisPaketGross* out, const double* reals, int32_t n_reals, const int32_t* ints,
                         int32_t n_ints, const char* text, int32_t n_text);
void Pack_Nachweis_Klein(NachweisPaketKlein* out, const double* reals, int32_t n_reals, const int32_t* ints,
                         int32_t n_ints, const char* text, int32_t n_text);
