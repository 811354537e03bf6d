// Action model of the design side: the actions (Einwirkung) of a job with
// their load-case groups (Lastfallgruppe), load cases (Lastfall) and typed
// attachments of load cases (Lastfallzusatz), all held by one
// Einwirkungsgruppe.  Besides construction and release this unit offers the
// list operations (by position, number, running index and name), whole-model
// counts and maxima, iteration with removal, deletion, a deep copy with
// options, the tidying pass, the load-case classifier that tells how a load
// case combines, and the numbering of imperfections (load cases numbered
// above IMPERFECTION_OFFSET).
//
// Pluggable type data of every kind of object comes from descriptors that the
// type table in force finds by type id; the default table finds none, so by
// default no object carries type data and every step a descriptor would do is
// skipped.  Lists never free their items when an item is removed; the
// Delete_/Free_ operations do.  Every record is allocated with the Mem_*
// helpers.  Null arguments are accepted everywhere and give the neutral result.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/ptrarr.h"
#include "design/loadcase_hdr.h"

struct Einwirkung;
struct Lastfallgruppe;
struct Lastfall;
struct Lastfallzusatz;
struct EinwirkungTyp;

// ---------------------------------------------------------------------------
// Type descriptors and the type table
// ---------------------------------------------------------------------------

// Creates the type data of a freshly built object (the object is passed).
typedef void* (*EinwirkungTyp_Create)(void* owner);
// Releases type data that this descriptor made.
typedef void (*EinwirkungTyp_Free)(void* data, const EinwirkungTyp* desc);
// Reads the type data of an object from a stream.
typedef void* (*EinwirkungTyp_Read)(FILE* stream, void* owner);
// Writes type data; non-zero on success.
typedef int (*EinwirkungTyp_Write)(FILE* stream, void* data, const EinwirkungTyp* desc);
// Actions only: merges an attachment into a load case of the permanent sum.
typedef int (*EinwirkungTyp_Merge)(Lastfallzusatz* attachment, Lastfall* target);
// Load cases only: builds the expansion action of a load case of kind 0.
typedef int (*EinwirkungTyp_Expand)(Lastfall* lc);

// A type descriptor.  Any entry may be null: that step is then skipped.  The
// sixth entry is `merge` for action descriptors and `expand` for load-case
// descriptors; the other kinds leave both null.
struct EinwirkungTyp {
    int32_t id;
    EinwirkungTyp_Create create;
    EinwirkungTyp_Free free;
    EinwirkungTyp_Read read;
    EinwirkungTyp_Write write;
    EinwirkungTyp_Merge merge;
    EinwirkungTyp_Expand expand;
};

typedef const EinwirkungTyp* (*EinwirkungTyp_Lookup)(int32_t type_id);

// The four lookups from type id to descriptor: action, load-case group, load
// case, attachment.  A null lookup answers null.
struct EinwirkungTypTabelle {
    EinwirkungTyp_Lookup einwirkung;
    EinwirkungTyp_Lookup lastfallgruppe;
    EinwirkungTyp_Lookup lastfall;
    EinwirkungTyp_Lookup zusatz;
};

// The table that construction and reading consult (initially the default
// table, which answers null for every id).  Readers and the copy switch it for
// the duration of one call: keep the old one from the getter and set it back.
// A null table restores the default lookups.
EinwirkungTypTabelle Get_Einwirkung_Typ_Tabelle_Aktiv();
void Set_Einwirkung_Typ_Tabelle_Aktiv(const EinwirkungTypTabelle* table);

// A further four-entry table that can be read and replaced as a whole;
// construction and reading do not consult it.  Null restores the defaults.
void Get_Einwirkung_Typ_Tabelle(EinwirkungTypTabelle* out);
void Set_Einwirkung_Typ_Tabelle(const EinwirkungTypTabelle* table);

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// Type codes of actions (header.type).
enum : int32_t { EINWIRKUNG_STAENDIG = 0, EINWIRKUNG_VERAENDERLICH = 1 };
// Flags of an action.
enum : int32_t {
    EINWIRKUNG_FLAG_GRUPPEN = 1,          // native text carries the groups
    EINWIRKUNG_FLAG_IMPERFEKTION = 2,     // load cases are imperfections
    EINWIRKUNG_FLAG_BIT16 = 0x10000       // carried unchanged
};

// All actions of a run.
struct Einwirkungsgruppe {
    PtrArr* actions;             // Einwirkung*, owned, input order
    Einwirkung* permanent_sum;   // "Summe ständige Lasten" or null, owned
    int32_t analysis_cases;      // running indices 1.. of "LOADCASES" (the cases the analysis computes)
};

struct Einwirkung {
    ObjectHeader header;         // type 0/1, id = number, key = running index
    int32_t flags;
    int32_t kind;                // 1 permanent, 2 other, unless the input sets it
    int32_t code;                // carried for the check side
    int32_t options;             // carried for the check side
    PtrArr* load_cases;          // Lastfall*, owned
    const EinwirkungTyp* type;   // descriptor or null
    void* type_data;             // owned through the descriptor
    PtrArr* groups;              // Lastfallgruppe*, owned
};

struct Lastfallgruppe {
    ObjectHeader header;         // type 30, 1000 or 1
    int32_t attribute;           // carried unchanged
    Einwirkung* action;          // owning action, not owned
    Lastfallgruppe* parent;      // enclosing group of the same action, not owned
    const EinwirkungTyp* type;
    void* type_data;
};

struct Lastfall {
    ObjectHeader header;         // type code, id = number, key = running index
    Einwirkung* action;          // owning action, not owned
    Lastfallgruppe* group;       // group of the owning action or null, not owned
    Einwirkung* expansion;       // owned, null in the calculation run
    PtrArr* attachments;         // Lastfallzusatz*, owned
    const EinwirkungTyp* type;
    void* type_data;
    int32_t param_mode;          // 0/1 none, 2 with a parameter set
    ParamSet* params;            // owned or null
};

struct Lastfallzusatz {
    Lastfall* owner;             // not owned
    const EinwirkungTyp* type;
    void* type_data;
};

// ---------------------------------------------------------------------------
// Construction and release
// ---------------------------------------------------------------------------

Einwirkungsgruppe* New_Einwirkungsgruppe();
void Free_Einwirkungsgruppe(Einwirkungsgruppe* group);

Einwirkung* New_Einwirkung(int32_t type, int32_t kind, int32_t code, int32_t number, int32_t index,
                           const char* name, int32_t type_id, void* type_data);
void Free_Einwirkung(Einwirkung* action);

Lastfallgruppe* New_Lastfallgruppe(int32_t type_code, int32_t attribute, int32_t number, int32_t index,
                                   const char* name, int32_t type_id, void* type_data,
                                   Einwirkung* action, Lastfallgruppe* parent);
// Frees the group only; see Delete_Lastfallgruppe for removal from the model.
void Free_Lastfallgruppe(Lastfallgruppe* group);

Lastfall* New_Lastfall(int32_t type_code, int32_t number, int32_t index, const char* name,
                       int32_t type_id, void* type_data, Einwirkung* action, Lastfallgruppe* group);
// Frees the load case; it stays in its action's list (see Delete_Lastfall).
void Free_Lastfall(Lastfall* lc);

Lastfallzusatz* New_Lastfall_Zusatz(int32_t type_id, void* type_data, Lastfall* owner);
void Free_Lastfall_Zusatz(Lastfallzusatz* attachment);

// Create and append; null (nothing left behind) when either step fails.
Einwirkung* Create_Einwirkung(PtrArr* actions, int32_t type, int32_t kind, int32_t code, int32_t number,
                              int32_t index, const char* name, int32_t type_id, void* type_data);
Lastfallgruppe* Create_Lastfallgruppe(Einwirkung* action, int32_t type_code, int32_t attribute,
                                      int32_t number, int32_t index, const char* name, int32_t type_id,
                                      void* type_data, Lastfallgruppe* parent);
Lastfall* Create_Lastfall(Einwirkung* action, int32_t type_code, int32_t number, int32_t index,
                          const char* name, int32_t type_id, void* type_data, Lastfallgruppe* group);
Lastfallzusatz* Create_Lastfall_Zusatz(Lastfall* lc, int32_t type_id, void* type_data);

// Stores the mode; with a set an independent copy of it (result: whether the
// copy succeeded), with null frees the load case's set (result 1).
int Set_Lastfall_Parameter(Lastfall* lc, int32_t mode, const ParamSet* params);

// ---------------------------------------------------------------------------
// Classification (combination kind of a load case)
// ---------------------------------------------------------------------------

// Combination kinds.
enum : int32_t {
    LASTFALL_ART_EXPANDIERT = 0,
    LASTFALL_ART_ADDITIV = 1,
    LASTFALL_ART_EXKLUSIV_MIN = 30,
    LASTFALL_ART_EXKLUSIV_MAX = 56
};

// Classifier: takes an object of this model (load case or load-case group)
// and a context pointer and answers a type code.
typedef int (*Lastfall_Kind_Callback)(void* object, void* context);

Lastfall_Kind_Callback Set_Lastfall_Kind_Callback(Lastfall_Kind_Callback classifier);
Lastfall_Kind_Callback Get_Lastfall_Kind_Callback();

// The context of Classify_Lastfall is a line of an extremization; the
// classifier is handed the check that owns the line's extremization.  That
// step belongs to the check model, which installs it here; without it (or for
// a null line) the classifier gets a null context.
typedef void* (*Lastfall_Kontext_Nachweis_Fn)(const void* line);
Lastfall_Kontext_Nachweis_Fn Set_Lastfall_Kontext_Nachweis(Lastfall_Kontext_Nachweis_Fn fn);

int Get_Lastfall_Kind(const Lastfall* lc);
int Classify_Lastfall(const Lastfall* lc, const void* line);
int Classify_Lastfallgruppe(const Lastfallgruppe* group, void* context);
int Classify_Lastfallgruppe_Parent(const Lastfallgruppe* group);

// ---------------------------------------------------------------------------
// Derived action
// ---------------------------------------------------------------------------

int Build_Summe_Staendige_Lasten(Einwirkungsgruppe* group);
void Free_Summe_Staendige_Lasten(Einwirkungsgruppe* group);
int Rebuild_Lastfall_Expansion(Lastfall* lc);

// ---------------------------------------------------------------------------
// Generic list operations on a PtrArr of model objects (each begins with an
// ObjectHeader).  Positions are 0-based.
// ---------------------------------------------------------------------------

int Append_Liste(PtrArr* list, void* element);
void* Remove_Liste(PtrArr* list, int i);
int Get_Liste_Anzahl(const PtrArr* list);
int Get_Liste_Position(const PtrArr* list, const void* element);
void* Get_Liste_Element(const PtrArr* list, int i);
void* Find_Liste_Nummer(const PtrArr* list, int32_t number);
void* Find_Liste_Index(const PtrArr* list, int32_t index);
void* Find_Liste_Name(const PtrArr* list, const char* name);
// Stable ascending sorts; null elements go to the end.
void Sort_Liste_Nummer(PtrArr* list);
void Sort_Liste_Index(PtrArr* list);
int Insert_Liste(PtrArr* list, int i, void* element);
int Swap_Liste(PtrArr* list, int i, int j);

// Actions of an Einwirkungsgruppe.
int Add_Einwirkung(Einwirkungsgruppe* group, Einwirkung* action);
Einwirkung* Remove_Einwirkung(Einwirkungsgruppe* group, int i);
int Get_Einwirkung_Anzahl(const Einwirkungsgruppe* group);
int Get_Einwirkung_Position(const Einwirkungsgruppe* group, const Einwirkung* action);
Einwirkung* Get_Einwirkung(const Einwirkungsgruppe* group, int i);
int Insert_Einwirkung(Einwirkungsgruppe* group, int i, Einwirkung* action);
int Swap_Einwirkung(Einwirkungsgruppe* group, int i, int j);
Einwirkung* Find_Einwirkung_Nummer(const Einwirkungsgruppe* group, int32_t number);
Einwirkung* Find_Einwirkung_Index(const Einwirkungsgruppe* group, int32_t index);
Einwirkung* Find_Einwirkung_Name(const Einwirkungsgruppe* group, const char* name);
void Sort_Einwirkungen(Einwirkungsgruppe* group);

// Load cases of an Einwirkung.
int Add_Lastfall(Einwirkung* action, Lastfall* lc);
Lastfall* Remove_Lastfall(Einwirkung* action, int i);
int Get_Lastfall_Anzahl(const Einwirkung* action);
int Get_Lastfall_Position(const Einwirkung* action, const Lastfall* lc);
Lastfall* Get_Lastfall(const Einwirkung* action, int i);
int Insert_Lastfall(Einwirkung* action, int i, Lastfall* lc);
int Swap_Lastfall(Einwirkung* action, int i, int j);
Lastfall* Find_Lastfall_Nummer_In(const Einwirkung* action, int32_t number);
Lastfall* Find_Lastfall_Index_In(const Einwirkung* action, int32_t index);
Lastfall* Find_Lastfall_Name_In(const Einwirkung* action, const char* name);
void Sort_Lastfaelle(Einwirkung* action);

// Load-case groups of an Einwirkung.
int Add_Lastfallgruppe(Einwirkung* action, Lastfallgruppe* group);
Lastfallgruppe* Remove_Lastfallgruppe(Einwirkung* action, int i);
int Get_Lastfallgruppe_Anzahl(const Einwirkung* action);
int Get_Lastfallgruppe_Position(const Einwirkung* action, const Lastfallgruppe* group);
Lastfallgruppe* Get_Lastfallgruppe(const Einwirkung* action, int i);
int Insert_Lastfallgruppe(Einwirkung* action, int i, Lastfallgruppe* group);
int Swap_Lastfallgruppe(Einwirkung* action, int i, int j);
Lastfallgruppe* Find_Lastfallgruppe_Nummer(const Einwirkung* action, int32_t number);
Lastfallgruppe* Find_Lastfallgruppe_Index(const Einwirkung* action, int32_t index);
Lastfallgruppe* Find_Lastfallgruppe_Name(const Einwirkung* action, const char* name);
void Sort_Lastfallgruppen(Einwirkung* action);

// Attachments of a Lastfall.
int Add_Lastfall_Zusatz(Lastfall* lc, Lastfallzusatz* attachment);
Lastfallzusatz* Remove_Lastfall_Zusatz(Lastfall* lc, int i);
int Get_Lastfall_Zusatz_Anzahl(const Lastfall* lc);
int Get_Lastfall_Zusatz_Position(const Lastfall* lc, const Lastfallzusatz* attachment);
Lastfallzusatz* Get_Lastfall_Zusatz(const Lastfall* lc, int i);
int Insert_Lastfall_Zusatz(Lastfall* lc, int i, Lastfallzusatz* attachment);
int Swap_Lastfall_Zusatz(Lastfall* lc, int i, int j);

// ---------------------------------------------------------------------------
// Whole-model lookups, counts and maxima (the permanent sum is not searched)
// ---------------------------------------------------------------------------

Lastfall* Find_Lastfall_Nummer(const Einwirkungsgruppe* group, int32_t number);
Lastfall* Find_Lastfall_Index(const Einwirkungsgruppe* group, int32_t index);
int Get_Lastfall_Anzahl_Gesamt(const Einwirkungsgruppe* group);
Lastfall* Get_Lastfall_Gesamt(const Einwirkungsgruppe* group, int k);
int Get_Lastfall_Gesamtposition(const Einwirkungsgruppe* group, const Lastfall* lc);
int32_t Get_Max_Lastfall_Nummer(const Einwirkung* action);
int32_t Get_Max_Lastfall_Index(const Einwirkung* action);
int32_t Get_Max_Lastfall_Nummer_Gesamt(const Einwirkungsgruppe* group);
int32_t Get_Max_Lastfall_Index_Gesamt(const Einwirkungsgruppe* group);
int32_t Get_Max_Einwirkung_Nummer(const Einwirkungsgruppe* group);
int32_t Get_Max_Einwirkung_Index(const Einwirkungsgruppe* group);
// Low four bits of the type code of any model object; 0 for null.
int32_t Get_Objekt_Typ_Basis(const void* object);

// ---------------------------------------------------------------------------
// Iteration.  The callback gets the element, a pointer to its position and
// the user data, and answers 0 (stop; the iteration returns 0), -1 (remove
// and free the element at the current position, then visit that position
// again) or anything else (go on).  The loop reads the position back after
// each call.  The iteration returns the last callback result (0 when the
// callback was never called).  Load cases and groups get the position pair
// {action position, element position}; attachments the action position
// (-1 for the permanent sum).  A callback that answers -1 must not free the
// element itself.
// ---------------------------------------------------------------------------

typedef int (*ForEach_Einwirkung_Fn)(Einwirkung* action, int32_t* position, void* user);
typedef int (*ForEach_Lastfall_Fn)(Lastfall* lc, int32_t* position_pair, void* user);
typedef int (*ForEach_Lastfallgruppe_Fn)(Lastfallgruppe* group, int32_t* position_pair, void* user);
typedef int (*ForEach_Lastfall_Zusatz_Fn)(Lastfallzusatz* attachment, int32_t* action_position, void* user);

// Flags of ForEach_Lastfall_Zusatz.
enum : int32_t {
    ZUSATZ_EIGENE = 1,           // with flag 2: the load case's own attachments too
    ZUSATZ_EXPANSION = 2,        // the attachments of the expansion's load cases
    ZUSATZ_STAENDIGE = 4,        // with flag 8: the permanent actions too
    ZUSATZ_SUMME = 8             // the permanent sum first
};

int ForEach_Einwirkung(Einwirkungsgruppe* group, ForEach_Einwirkung_Fn callback, void* user);
int ForEach_Lastfall(Einwirkungsgruppe* group, ForEach_Lastfall_Fn callback, void* user);
int ForEach_Lastfallgruppe(Einwirkungsgruppe* group, ForEach_Lastfallgruppe_Fn callback, void* user);
int ForEach_Lastfall_Zusatz(Einwirkungsgruppe* group, ForEach_Lastfall_Zusatz_Fn callback, void* user,
                            int32_t flags);
int Remove_Zusaetze_Lastfall(Einwirkungsgruppe* group, const Lastfall* lc, int32_t flags);
int Remove_Zusaetze_Einwirkung(Einwirkungsgruppe* group, const Einwirkung* action, int32_t flags);
int Remove_Zusaetze_Alle(Einwirkungsgruppe* group, int32_t flags);

// Ready-made callbacks.  The remove-once callbacks take a RemoveOnce as user
// data: they remove and free exactly the target and stop at the next call.
struct RemoveOnce {
    void* target;
    int32_t done;
};
int Remove_Einwirkung_Once(Einwirkung* action, int32_t* position, void* user);
int Remove_Lastfall_Once(Lastfall* lc, int32_t* position_pair, void* user);
int Remove_Lastfallgruppe_Once(Lastfallgruppe* group, int32_t* position_pair, void* user);
// 1 for an attachment with type data, -1 for one without (or null).
int Check_Zusatz_Daten(Lastfallzusatz* attachment, int32_t* action_position, void* user);

// ---------------------------------------------------------------------------
// Deletion (remove from the model and free); 1 when found, else 0
// ---------------------------------------------------------------------------

int Delete_Einwirkung(Einwirkungsgruppe* group, Einwirkung* action);
// Load cases and sub-groups that referred to the deleted group lose that
// reference (set to null) so that nothing points at freed memory.
int Delete_Lastfallgruppe(Einwirkungsgruppe* group, Lastfallgruppe* lcgroup);
int Delete_Lastfall(Einwirkungsgruppe* group, Lastfall* lc);
// Removes the attachment from its owner's list (1 when it stood there) and
// frees it in any case.
int Delete_Lastfall_Zusatz(Lastfallzusatz* attachment);

// ---------------------------------------------------------------------------
// Whole-model transformations
// ---------------------------------------------------------------------------

// Copy hooks: new type data from (source data, source descriptor, target
// descriptor).  A missing hook gives no type data.
typedef void* (*EinwirkungKopie_Fn)(void* data, const EinwirkungTyp* source, const EinwirkungTyp* target);
struct EinwirkungKopieHooks {
    EinwirkungKopie_Fn einwirkung;
    EinwirkungKopie_Fn lastfallgruppe;
    EinwirkungKopie_Fn lastfall;
    EinwirkungKopie_Fn zusatz;
};

// Flags of Copy_Einwirkungsgruppe.
enum : int32_t {
    KOPIE_LEER = 0x1,                 // only the empty group
    KOPIE_OHNE_GRUPPEN = 0x2,         // no load-case groups
    KOPIE_OHNE_LASTFAELLE = 0x4,      // no load cases
    KOPIE_OHNE_ZUSAETZE = 0x8,        // no attachments
    KOPIE_ZUSAETZE_EIGENE = 0x10,     // with 0x20: the own attachments too
    KOPIE_ZUSAETZE_EXPANSION = 0x20,  // the attachments of the expansion
    KOPIE_STAENDIGE = 0x40,           // with 0x80: the permanent actions too
    KOPIE_SUMME = 0x80,               // the permanent sum
    KOPIE_OHNE_IMPERFEKTIONEN = 0x100 // no imperfection actions and imperfections
};

Einwirkungsgruppe* Copy_Einwirkungsgruppe(const Einwirkungsgruppe* source, const EinwirkungTypTabelle* table,
                                          const EinwirkungKopieHooks* hooks, int32_t flags);

// Flags of Clean_Einwirkungsgruppe.
enum : int32_t {
    CLEAN_EINWIRKUNGEN = 1,  // remove actions left without load cases
    CLEAN_LASTFAELLE = 2     // remove load cases left without attachments
};
int Clean_Einwirkungsgruppe(Einwirkungsgruppe* group, int32_t flags);
int Clean_Einwirkung(Einwirkung* action, int32_t flags);
int Clean_Lastfall(Lastfall* lc);

// ---------------------------------------------------------------------------
// Imperfections: load cases numbered IMPERFECTION_OFFSET + n
// ---------------------------------------------------------------------------

constexpr int32_t IMPERFECTION_OFFSET = 50000;

// `entry` is any object that begins with an ObjectHeader.
int Is_Imperfection(const void* entry);
int32_t Get_Imperfection_Number(const void* entry);
int32_t Get_Imperfection_Index(const void* entry);
int32_t Make_Imperfection_Number(int32_t n);
int32_t Make_Imperfection_Index(int32_t i);

// ---------------------------------------------------------------------------
// Module state
// ---------------------------------------------------------------------------

// Restores the default type tables and removes the classifier and the
// line-to-check step (tests and a fresh run).
void Reset_Loadcase_State();
