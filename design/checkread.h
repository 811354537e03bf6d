// Reader of the check section "#NACHWEISE" of the input file: the checks
// with their check data, extremizations (and sub-extremizations), load
// collectives, load-collective groups and the objects (members) they apply
// to, read into a Nachweisgruppe.  Every line of an extremization or
// collective names an action or a load case of the action group by number;
// the check-type registry of the caller gives each check type's record, with
// its objects and its load-case layout.  Each failure is shown as one German
// message line (PrintMessage) and the reading answers 0.
#pragma once

#include <cstdint>
#include <cstdio>

#include "design/checkmodel.h"

// Flags of Read_Nachweise.
enum : int32_t {
    NW_LESEN_ALLE_OBJEKTE = 0x1,   // every object of a check's check type applies
    NW_LESEN_ANHAENGEN = 0x2,      // append to the caller's group instead of replacing it
    NW_LESEN_VORAB = 0x4           // the validating read before the analysis: objects the
                                   // record does not hold yet and groups of the generated
                                   // and rule-based types, whose types are unknown then,
                                   // are passed over
};

// Filter of the filtered readers: (check type number, user data) → 0 drops the check.
typedef int (*Nachweis_Filter)(int32_t type_number, void* user);

// Reads the section that starts at the first line beginning with `key`
// ("#NACHWEISE" for null).  Without the append flag the caller's group is
// freed (check data first) and replaced.  `kinds` (length n_kinds) lists the
// object kinds whose lines select objects; null accepts every kind.  1 on
// success, also without the section (an empty group is handed out); 0 after a
// message, or silently when the section does not end with the number 0.
int Read_Nachweise(FILE* stream, Einwirkungsgruppe* actions, Nachweisgruppe** checks, Nachweistyp_Registry registry,
                   const char* key, const int32_t* kinds, int n_kinds, void* unused, int32_t flags);
int Read_Nachweise_Filtered(FILE* stream, Einwirkungsgruppe* actions, Nachweisgruppe** checks,
                            Nachweistyp_Registry registry, const char* key, const int32_t* kinds, int n_kinds,
                            void* unused, int32_t flags, Nachweis_Filter filter, void* user);

// The rule-based load-collective groups (type 100) that the last read
// passed over because it read before the analysis (NW_LESEN_VORAB): their
// checks hold no group yet, but the run will generate them.
int Nachweise_Regelgruppen_Vorab();

// The action sections, then "#NACHWEISE" (every kind, flags 0).  On success
// both models are handed out (the caller's previous ones are freed) and the
// answer is 1; on failure both are freed, the caller's variables stay
// untouched and the answer is 0.
int Read_Einwirkungen_Nachweise(FILE* stream, Einwirkungsgruppe** actions, Nachweisgruppe** checks,
                                Nachweistyp_Registry registry);

// The arguments of the one-kind readers.
struct NachweiseKindArgs {
    FILE* stream;
    Einwirkungsgruppe* actions;
    Nachweisgruppe** checks;
    Nachweistyp_Registry registry;
    const char* key;
    int32_t kind;      // the one accepted object kind
    int32_t flags;
    Nachweis_Filter filter;
    void* user;
};
int Read_Nachweise_Kind(const NachweiseKindArgs* args);
int Read_Nachweise_Kind_Filtered(const NachweiseKindArgs* args);

// Frees the check data of every check of the group and clears the check's
// reference to it (the calculation run owns the check data itself).
void Free_Nachweisdaten_All(Nachweisgruppe* checks);
// Sets bit 0 of every object flag; 1, or 0 without check data or record.
int Select_All_Nachweisobjekte(Nachweisdaten* data);

// Three-way comparison of the 32-bit numbers at `key` and `element` (for the
// binary search); no subtraction, so numbers of opposite sign compare right.
int Compare_Nummer(const void* key, const void* element);
// Index of the number in the ascending array of n numbers; -1 when it is
// absent, the array is null or n < 1.
int Find_Nummer_Index(int32_t number, const int32_t* numbers, int n);
