// Design-point table: the kinds of design objects (for the shell program one
// kind, the members "NOXA-Staebe"), per kind the member slots with their
// placement (property row, origin and scale per dimension, user word) and the
// design points on them (local and global coordinates).  The analysis core
// fills it through the design bridge; the design run reads it and asks a
// kind's callback for the check parameters of a point.  One table per
// process; every block is allocated with the Mem_* helpers.
#pragma once

#include <cstdint>

// Callback of a kind: (mode 0, 1 or 2, property row of the member slot, global
// coordinates of the point as single-precision reals, three record pointers
// out, user word of the slot); 1 when the outputs were set.
typedef int (*Nachweispunkt_Callback)(int32_t mode, int32_t row, const float* coords, void** out1,
                                      void** out2, void** out3, void* user);

// Description of one kind handed to Init_Nachweispunkt_Tabellen.
struct NachweispunktArtDef {
    int32_t id;
    int32_t dim;                       // 1 to 3
    const char* name;
    Nachweispunkt_Callback callback;
    void* user;
};

// A member slot; free slots have property row -1.
struct StabLage {
    int32_t slot;
    int32_t row;
    double origin[3];
    double scale[3];
    void* user;
};

// A design point; free points have number -1.
struct StabNachweispunkt {
    int32_t number;
    int32_t slot;
    int32_t row;
    double local[3];
    double global[3];
    void* user;
};

struct NachweispunktArt {
    int32_t id;
    int32_t dim;
    char name[64];
    Nachweispunkt_Callback callback;
    void* user;
    StabLage* slots;
    int32_t slot_count;
    StabNachweispunkt* points;
    int32_t point_count;
};

// Frees everything registered before, then creates the n kinds empty (a
// negative n counts as 0).  1; 0 for a null descriptor array or a failed
// allocation.
int Init_Nachweispunkt_Tabellen(int32_t n, const NachweispunktArtDef* kinds);
// Records slot b of kind `id` with property row c, per dimension origin and
// scale, and the user word; grows the slot array to b + 500 slots when b lies
// beyond it.  0 for an unknown kind, negative b or c, or a failed allocation.
int Set_Stab_Lage(int32_t id, int32_t b, int32_t c, const double* origin, const double* scale, void* user);
// Adds point b at the local coordinates to a slot in use; global coordinates
// = local * scale + origin of the slot.  Grows the point array to b + 1000
// points when b lies beyond it.  0 for an unknown kind, a slot outside the
// array or free, a negative b, or a failed allocation.
int Add_Stab_Nachweispunkt(int32_t id, int32_t slot, int32_t b, const double* local, void* user);
// Property row, global coordinates (local * scale + origin) and user word of
// slot i; 1, or 0 for an unknown kind or a slot outside the array or free.
int Get_Stab_Punktlage(int32_t id, int32_t i, const double* local, int32_t* row, double* global, void** user);
// Frees all slots and points and forgets the kinds.
void Free_Nachweispunkt_Tabellen();
// The kind with that id, or null.
const NachweispunktArt* Find_Nachweispunkt_Art(int32_t id);

// Kind whose points Get_Nachweispunkt_Daten answers for (the design run sets
// 1, the members).  Kept across Init_Nachweispunkt_Tabellen.
void Set_Nachweispunkt_Aktuelle_Art(int32_t id);
int32_t Get_Nachweispunkt_Aktuelle_Art();
// Design data of point `point` of the current kind: the kind's callback in
// mode 2 with the point's row, global coordinates and user word.  The
// callback's answer; 0 for an unknown current kind, a point outside the
// array or free, or a kind without callback.
int Get_Nachweispunkt_Daten(int32_t point, void** out1, void** out2, void** out3);
// The same for the kind with that id.
int Get_Nachweispunkt_Daten_Art(int32_t id, int32_t point, void** out1, void** out2, void** out3);
// The kind's callback called directly in mode 0 with the caller's row,
// coordinates (dimension of the kind; null counts as 0) and user word.
int Call_Nachweispunkt_Art(int32_t id, int32_t row, const double* global, void** out1, void** out2, void** out3,
                           void* user);
// Get_Stab_Punktlage of slot i at the local coordinates, then the callback in
// mode 1 with the slot's row, the global coordinates and its user word.
int Get_Stab_Punkt_Daten(int32_t id, int32_t i, const double* local, void** out1, void** out2, void** out3);
// Row, global coordinates (dimension of the kind) and user word of a design
// point; 1, or 0 for an unknown kind or a point outside the array or free.
int Get_Nachweispunkt_Lage(int32_t id, int32_t point, int32_t* row, double* global, void** user);

// Grouping of a list of load-case numbers by action: the actions in the order
// in which their first load case occurs in the list; per action its load
// cases of the list in list order.  For each, `value` gives a value that
// `take` receives; the walk stops when `take` answers 0.  Numbers without
// load case in the group are passed over.  Answers 0 when `take` stopped it,
// else 1.
struct Einwirkungsgruppe;
struct Lastfall;
typedef double (*Lastfall_Wert_Fn)(Lastfall* lc, int32_t position, void* user);
typedef int (*Lastfall_Nimm_Fn)(Lastfall* lc, double value, void* user);
int ForEach_Lastfall_Nach_Einwirkung(const Einwirkungsgruppe* group, const int32_t* numbers, int32_t count,
                                      Lastfall_Wert_Fn value, Lastfall_Nimm_Fn take, void* user);
