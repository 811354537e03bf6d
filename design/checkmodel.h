// Check model of the design side: the checks (Nachweis) of a job held by one
// Nachweisgruppe, each with its check data and three lists of things to
// evaluate: extremizations (Extremierung, a small tree of lines and
// sub-extremizations), load collectives (Lastkollektiv, fixed combinations)
// and load-collective groups (Lastkollektivgruppe, collectives supplied by a
// pluggable group type).  Besides construction and release this unit offers
// the list operations of the four lists, walks and counts, the type-word
// accessors, the removal of references to actions and load cases, the check
// data record of the calculation run (Nachweisdaten) and the table of type
// lookups (NachweistypTabelle) through which group, check and load-collective
// group types are found by number.
//
// The model refers to actions and load cases of the action model by pointer
// and never owns them.  Lists never free their items when an item is
// removed; the Delete_/Free_ operations do.  Every record is allocated with
// the Mem_* helpers; constructors answer null with nothing left behind when a
// step fails.  Null arguments are accepted everywhere and give the neutral
// result (0, -1 or null).
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/kbzparam.h"
#include "base/ptrarr.h"
#include "design/loadcase.h"

struct Nachweisgruppe;
struct Nachweis;
struct Extremierung;
struct Lastkollektiv;
struct Lastkollektivgruppe;
struct ParameterTyp;
struct CheckTypeRecord;

// ---------------------------------------------------------------------------
// Type-word bits of the objects of the check model
// ---------------------------------------------------------------------------

enum : int32_t {
    NACHWEIS_HAT_EXTREMIERUNGEN = 0x1,       // content bits of a check as read
    NACHWEIS_HAT_LASTKOLLEKTIVE = 0x2,
    NACHWEIS_HAT_GRUPPEN = 0x4,
    NW_TYP_AUS = 0x1000,                     // switched off
    NW_TYP_NUR_LEITEINWIRKUNG = 0x10000,     // extremization without accompanying variable actions
    NW_TYP_GRUPPENCONTAINER = 0x40000,       // container extremization of a group
    NW_TYP_FLAGZEILE = 0x80000,              // native text: a flags line follows the header
    NW_TYP_AUSSERGEWOEHNLICH = 0x100000,     // accidental design situation
    NW_TYP_ERDBEBEN = 0x200000,              // seismic design situation
    NW_TYP_MIT_GRUPPENLISTE = 0x10000000     // check: native text carries its groups
};

// Kind of a line of an extremization or collective.
enum : int32_t { ZEILE_EINWIRKUNG = 1, ZEILE_LASTFALL = 2 };

// ---------------------------------------------------------------------------
// Pluggable types and the table of type lookups
// ---------------------------------------------------------------------------

// Entries of a type descriptor.  The same ten words serve load-collective
// group types, check types and check-group types; `owner` is the group, the
// check or the check group the data belongs to.  Read entries of check and
// check-group types get a null action group; their write entries get the
// check (data: the check data) or the check group.
typedef void* (*ParameterTyp_Create)(void* owner);
typedef void (*ParameterTyp_Free)(void* data, const ParameterTyp* type);
typedef void* (*ParameterTyp_Read)(FILE* stream, void* owner, Einwirkungsgruppe* actions);
typedef int (*ParameterTyp_Write)(FILE* stream, void* owner, void* data, const ParameterTyp* type);
typedef void (*ParameterTyp_RemoveRef)(Lastkollektivgruppe* group, void* object, const ParameterTyp* type);
typedef int32_t (*ParameterTyp_Count)(Lastkollektivgruppe* group, const ParameterTyp* type);
typedef Lastkollektiv* (*ParameterTyp_Item)(Lastkollektivgruppe* group, int32_t index, const ParameterTyp* type);
typedef int32_t (*ParameterTyp_Flags)(Lastkollektivgruppe* group, const ParameterTyp* type);

// A descriptor of pluggable data.  Any entry may be null: the step is then
// skipped as if it had succeeded, or answers 0 / null.
struct ParameterTyp {
    int32_t id;
    ParameterTyp_Create create;
    ParameterTyp_Free free;
    ParameterTyp_Read read;
    ParameterTyp_Write write;
    ParameterTyp_RemoveRef remove_ref;
    ParameterTyp_Count count;
    ParameterTyp_Item item;
    ParameterTyp_Flags flags;
    void* spare;
};

// Flag word of a group (answer of the flags entry).
enum : int32_t {
    LKGRUPPE_EINZELWERTE = 0x1,        // every collective keeps a result slot of its own
    LKGRUPPE_LK_HOOKS = 0x10000000     // the engine calls the hooks of each collective
};

typedef const ParameterTyp* (*ParameterTyp_Lookup)(int32_t type_number);

// Three lookups: check-group type, check type, load-collective-group type.
// A null lookup answers null.
struct NachweistypTabelle {
    ParameterTyp_Lookup nachweisgruppe;
    ParameterTyp_Lookup nachweis;
    ParameterTyp_Lookup lastkollektivgruppe;
};

// The table that construction and reading consult; initially the built-in
// default table, whose lookups answer null for every number.  A reader sets
// another for the duration of one call and restores the previous one; null
// restores the default table.
NachweistypTabelle Get_Nachweistyp_Tabelle_Aktiv();
void Set_Nachweistyp_Tabelle_Aktiv(const NachweistypTabelle* table);

// The table of the writers; initially none (null), when the writers use the
// types stored in the objects.  The answer of the setter is the previous one.
const NachweistypTabelle* Get_Nachweistyp_Tabelle_Schreiben();
const NachweistypTabelle* Set_Nachweistyp_Tabelle_Schreiben(const NachweistypTabelle* table);

// A settable copy of three lookups that construction and reading do not
// consult (the editors save and restore it).  Null restores the defaults.
void Get_Nachweistyp_Tabelle(NachweistypTabelle* out);
void Set_Nachweistyp_Tabelle(const NachweistypTabelle* table);

// The built-in lookups.  The three default lookups answer null for every
// number; so do the six further null lookups with which the design run fills
// the tables of its exchange file.
const ParameterTyp* Nachweisgruppe_Typ_Default(int32_t type_number);
const ParameterTyp* Nachweis_Typ_Default(int32_t type_number);
const ParameterTyp* LastkollektivGruppe_Typ_Default(int32_t type_number);
const ParameterTyp* Nachweistyp_Null_1(int32_t type_number);
const ParameterTyp* Nachweistyp_Null_2(int32_t type_number);
const ParameterTyp* Nachweistyp_Null_3(int32_t type_number);
const ParameterTyp* Nachweistyp_Null_4(int32_t type_number);
const ParameterTyp* Nachweistyp_Null_5(int32_t type_number);
const ParameterTyp* Nachweistyp_Null_6(int32_t type_number);

// Lookups that hand out the load-collective group types of this subsystem
// (lkgenerated.h, lkregel.h): Get_LastkollektivGruppe_Typ answers the variant
// of the generated-group type whose flags entry answers 0x10000001 for 0 and
// the rule-based type for 100 (null for any other number); the two
// Get_Gruppentyp_Einzelwerte functions answer the per-collective variant
// (flags 1) for every number.
const ParameterTyp* Get_LastkollektivGruppe_Typ(int32_t type_number);
const ParameterTyp* Get_Gruppentyp_Einzelwerte(int32_t type_number);
const ParameterTyp* Get_Gruppentyp_Einzelwerte_2(int32_t type_number);

// The two constant tables for callers that install them: collective groups
// by Get_Gruppentyp_Einzelwerte (the other lookups null), and three null
// lookups.
const NachweistypTabelle* Get_Nachweistyp_Tabelle_Einzelwerte();
const NachweistypTabelle* Get_Nachweistyp_Tabelle_Leer();

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

struct Nachweisgruppe {
    ObjectHeader header;
    PtrArr* checks;              // Nachweis*, owned, input order
    int32_t type_number;         // group type number (0 by default)
    const ParameterTyp* type;    // answer of the group-type lookup or null
    void* type_data;             // owned through the type
};

struct Nachweis {
    ObjectHeader header;         // content bits | 0x10000000, id = number, key = running index
    PtrArr* extremierungen;      // Extremierung*, owned
    PtrArr* lastkollektive;      // Lastkollektiv*, owned
    PtrArr* gruppen;             // Lastkollektivgruppe*, owned
    int32_t type_number;         // check type number
    const ParameterTyp* type;    // answer of the check-type lookup or null
    void* data;                  // check data; owned through the type when one is
                                 // known, else by the creator (Nachweisdaten here)
};

// Check data of the calculation run.  Reals, integers and object flags share
// one allocation (`block`): the n doubles, then the m integers, then one
// flag word per object (member) of the check type's record.
struct Nachweisdaten {
    int32_t type_number;
    int32_t n;
    double* reals;
    int32_t m;
    int32_t* ints;
    int32_t* object_flags;       // bit 0: the check applies to that object
    const CheckTypeRecord* param;
    int32_t spare;
    int32_t object_count;        // number of object flags
    void* block;
    void* attached;                          // parameter of the check-data type (the editors'
                                             // coefficient table) or null; owned
    void (*attached_free)(void* attached);   // frees it together with the check data
};

// Lookup of a check-type record by check-type number (the registry of the
// design run); null when it knows none.
typedef const CheckTypeRecord* (*Nachweistyp_Registry)(int32_t type_number);

struct ExtremierungZeile {
    int32_t kind;                // ZEILE_EINWIRKUNG or ZEILE_LASTFALL
    void* object;                // Einwirkung* or Lastfall*, not owned
    double factor1;
    double factor2;
    double accompanying;         // combination coefficient when not leading
    double leading;              // combination coefficient when leading
    Extremierung* owner;
};

struct Extremierung {
    ObjectHeader header;
    ParamSet options;            // 10 integers, 10 reals
    PtrArr* zeilen;              // ExtremierungZeile*, owned
    Nachweis* check;             // owning check, not owned
    PtrArr* unter;               // sub-extremizations, owned
    Extremierung* parent;        // not owned
};

struct LastkollektivZeile {
    int32_t kind;
    void* object;
    double factor1;
    double factor2;
    Lastkollektiv* owner;
};

struct Lastkollektiv {
    ObjectHeader header;
    ParamSet options;            // 10 integers, 10 reals
    PtrArr* zeilen;              // LastkollektivZeile*, owned
    Nachweis* check;             // owning check, not owned
    Lastkollektivgruppe* group;  // owning group, not owned
};

struct Lastkollektivgruppe {
    ObjectHeader header;
    Nachweis* check;             // owning check, not owned
    int32_t type_number;         // 0 generated collectives, 100 rule-based
    const ParameterTyp* type;
    void* type_data;             // owned through the type
    Extremierung* container;     // owned; stands for the group as an extremization
};

// ---------------------------------------------------------------------------
// Check groups, checks and check data
// ---------------------------------------------------------------------------

Nachweisgruppe* New_Nachweisgruppe();
Nachweisgruppe* New_Nachweisgruppe_Header(int32_t type, int32_t number, int32_t index, const char* name,
                                          int32_t type_number, void* type_data);
void Free_Nachweisgruppe(Nachweisgruppe* group);

Nachweis* New_Nachweis(int32_t content, int32_t number, int32_t index, const char* name, int32_t type_number,
                       void* data);
void Free_Nachweis(Nachweis* check);
void Clear_Nachweis(Nachweis* check);

// Counts below 0 become 0; the lookup (may be null) gives `param` and so the
// number of object flags (the record's member count).
Nachweisdaten* New_Nachweisdaten(int32_t type_number, int32_t n, int32_t m, Nachweistyp_Registry lookup);
void Free_Nachweisdaten(Nachweisdaten* data);
Nachweisdaten* Get_Nachweisdaten(const Nachweis* check);
const CheckTypeRecord* Get_Nachweis_Typrecord(const Nachweis* check);
int32_t Get_Nachweis_Typnummer(const Nachweis* check);

// Create and append (an extremization, collective or group also gets the
// check as its owning check); null with nothing left behind on failure.
Nachweis* Create_Nachweis(Nachweisgruppe* group, int32_t content, int32_t number, int32_t index, const char* name,
                          int32_t type_number, void* data);
Extremierung* Create_Extremierung(Nachweis* check, int32_t type, int32_t number, int32_t index, const char* name);
Lastkollektiv* Create_Lastkollektiv(Nachweis* check, int32_t type, int32_t number, int32_t index, const char* name);
Lastkollektivgruppe* Create_Lastkollektivgruppe(Nachweis* check, int32_t type, int32_t number, int32_t index,
                                                const char* name, int32_t type_number, void* type_data);

// ---- The four lists ----------------------------------------------------------

int Add_Nachweis(Nachweisgruppe* group, Nachweis* check);
Nachweis* Remove_Nachweis(Nachweisgruppe* group, int i);
int Get_Nachweis_Anzahl(const Nachweisgruppe* group);
int Get_Nachweis_Position(const Nachweisgruppe* group, const Nachweis* check);
Nachweis* Get_Nachweis(const Nachweisgruppe* group, int i);
int Insert_Nachweis(Nachweisgruppe* group, int i, Nachweis* check);
int Swap_Nachweis(Nachweisgruppe* group, int i, int j);
Nachweis* Find_Nachweis(const Nachweisgruppe* group, int32_t number);
Nachweis* Find_Nachweis_Index(const Nachweisgruppe* group, int32_t index);
Nachweis* Find_Nachweis_Name(const Nachweisgruppe* group, const char* name);
void Sort_Nachweise(Nachweisgruppe* group);
void Sort_Nachweise_Index(Nachweisgruppe* group);

int Add_Nachweis_Extremierung(Nachweis* check, Extremierung* e);
Extremierung* Remove_Nachweis_Extremierung(Nachweis* check, int i);
int Get_Extremierung_Anzahl(const Nachweis* check);
int Get_Extremierung_Position(const Nachweis* check, const Extremierung* e);
Extremierung* Get_Extremierung(const Nachweis* check, int i);
int Insert_Nachweis_Extremierung(Nachweis* check, int i, Extremierung* e);
int Swap_Nachweis_Extremierung(Nachweis* check, int i, int j);
Extremierung* Find_Nachweis_Extremierung(const Nachweis* check, int32_t number);
Extremierung* Find_Extremierung_Index(const Nachweis* check, int32_t index);
Extremierung* Find_Extremierung_Name(const Nachweis* check, const char* name);
void Sort_Extremierungen(Nachweis* check);
void Delete_Nachweis_Extremierung(Nachweis* check, Extremierung* e);

int Add_Nachweis_Lastkollektiv(Nachweis* check, Lastkollektiv* lk);
Lastkollektiv* Remove_Nachweis_Lastkollektiv(Nachweis* check, int i);
int Get_Lastkollektiv_Anzahl(const Nachweis* check);
int Get_Lastkollektiv_Position(const Nachweis* check, const Lastkollektiv* lk);
Lastkollektiv* Get_Lastkollektiv(const Nachweis* check, int i);
int Insert_Nachweis_Lastkollektiv(Nachweis* check, int i, Lastkollektiv* lk);
int Swap_Nachweis_Lastkollektiv(Nachweis* check, int i, int j);
Lastkollektiv* Find_Nachweis_Lastkollektiv(const Nachweis* check, int32_t number);
Lastkollektiv* Find_Lastkollektiv_Index(const Nachweis* check, int32_t index);
Lastkollektiv* Find_Lastkollektiv_Name(const Nachweis* check, const char* name);
void Sort_Lastkollektive(Nachweis* check);
void Delete_Nachweis_Lastkollektiv(Nachweis* check, Lastkollektiv* lk);

int Add_Nachweis_Lastkollektivgruppe(Nachweis* check, Lastkollektivgruppe* g);
Lastkollektivgruppe* Remove_Nachweis_Lastkollektivgruppe(Nachweis* check, int i);
int Get_Lastkollektivgruppen_Anzahl(const Nachweis* check);
int Get_Lastkollektivgruppe_Position(const Nachweis* check, const Lastkollektivgruppe* g);
Lastkollektivgruppe* Get_Lastkollektivgruppe(const Nachweis* check, int i);
int Insert_Nachweis_Lastkollektivgruppe(Nachweis* check, int i, Lastkollektivgruppe* g);
int Swap_Nachweis_Lastkollektivgruppe(Nachweis* check, int i, int j);
Lastkollektivgruppe* Find_Nachweis_Lastkollektivgruppe(const Nachweis* check, int32_t number);
Lastkollektivgruppe* Find_Lastkollektivgruppe_Index(const Nachweis* check, int32_t index);
Lastkollektivgruppe* Find_Lastkollektivgruppe_Name(const Nachweis* check, const char* name);
void Sort_Lastkollektivgruppen(Nachweis* check);
void Delete_Nachweis_Lastkollektivgruppe(Nachweis* check, Lastkollektivgruppe* g);

// ---- Walks and counts --------------------------------------------------------

// The function gets the check, the address of the running index and the user
// word and answers 0 (stop), -1 (remove and free the check at the current
// index, go on at the same index) or anything else (next index).  The walk
// returns the last answer; 0 for a null group or function or an empty group.
typedef int (*ForEach_Nachweis_Fn)(Nachweis* check, int32_t* index, void* user);
int ForEach_Nachweis(Nachweisgruppe* group, ForEach_Nachweis_Fn fn, void* user);

// Mask bits of the counts.
enum : int32_t {
    ZAEHLE_EXTREMIERUNGEN = 0x1,
    ZAEHLE_LASTKOLLEKTIVE = 0x2,
    ZAEHLE_GRUPPEN = 0x4,
    ZAEHLE_VARIANTEN = 0x1000   // n - 1 for every extremization with n >= 2 subs
};
int Count_Nachweis_Items(const Nachweis* check, int32_t mask);
int Count_Nachweisgruppe_Items(const Nachweisgruppe* group, int32_t mask);
int Count_Nachweis_Varianten(const Nachweis* check);
int Count_Nachweis_Gruppen_Lks(const Nachweis* check);
int Count_Nachweisgruppe_Gruppen_Lks(const Nachweisgruppe* group);

// ---- Type word of any object of the model (begins with an ObjectHeader) ------

int Is_Aussergewoehnlich(const void* object);
int Is_Erdbeben(const void* object);
// The situation bits of a type word (NW_TYP_AUSSERGEWOEHNLICH,
// NW_TYP_ERDBEBEN) for which the actions hold no action of that kind: an
// accidental action (kind 99, or 6 of the editors), a seismic one (any other
// kind above 5: 100, or 7 of the editors). Such an item is designed in the
// persistent and transient situation. 0 when every bit has its action.
int32_t Situation_Ohne_Einwirkung(int32_t type, const Einwirkungsgruppe* actions);
int Is_Aktiv(const void* object);
// Clears (on != 0) or sets (on == 0) the switched-off bit; answers the state
// before the call (1 active, 0 switched off); 0 for null.
int Set_Aktiv(void* object, int on);

// ---- References --------------------------------------------------------------

// Removes every line naming the object (action or load case) from the
// check's extremizations, their direct sub-extremizations and its
// collectives, and hands the object to the remove-reference entry of every
// group type of the check.
void Remove_Nachweis_Refs(Nachweis* check, void* object);
void Remove_Nachweisgruppe_Refs(Nachweisgruppe* group, void* object);

// The editors' regeneration of a check group (through the editors' service
// table); null while the editors have not filled that slot.
Nachweisgruppe* Update_Nachweisgruppe_Via_Editor(Nachweisgruppe* group, Einwirkungsgruppe* actions);

// ---------------------------------------------------------------------------
// Extremizations
// ---------------------------------------------------------------------------

Extremierung* New_Extremierung(int32_t type, int32_t number, int32_t index, const char* name);
void Free_Extremierung(Extremierung* e);
int Add_Extremierung_Zeile(Extremierung* e, int32_t kind, void* object, double factor1, double factor2,
                           double accompanying, double leading);
ExtremierungZeile* New_Extremierung_Zeile(Extremierung* owner, int32_t kind, void* object, double factor1,
                                          double factor2, double accompanying, double leading);
void Free_Extremierung_Zeile(ExtremierungZeile* line);
int Get_Extremierung_Zeilen_Anzahl(const Extremierung* e);
ExtremierungZeile* Get_Extremierung_Zeile(const Extremierung* e, int i);
void Remove_Extremierung_Zeilen_Objekt(Extremierung* e, const void* object);
void Remove_Extremierung_Zeile(Extremierung* e, ExtremierungZeile* line);
int Add_Unterextremierung(Extremierung* e, Extremierung* sub);
int Get_Unterextremierung_Anzahl(const Extremierung* e);
Extremierung* Get_Unterextremierung(const Extremierung* e, int i);
void Delete_Unterextremierung(Extremierung* e, Extremierung* sub);
// Hierarchical number "root/.../e" into the buffer (the caller sizes it).
void Format_Extremierung_Nummer(char* buffer, const Extremierung* e);

// ---------------------------------------------------------------------------
// Load collectives
// ---------------------------------------------------------------------------

Lastkollektiv* New_Lastkollektiv(int32_t type, int32_t number, int32_t index, const char* name);
void Free_Lastkollektiv(Lastkollektiv* lk);
Lastkollektiv* Copy_Lastkollektiv(const Lastkollektiv* lk);
int Add_Lastkollektiv_Zeile(Lastkollektiv* lk, int32_t kind, void* object, double factor1, double factor2);
LastkollektivZeile* New_Lastkollektiv_Zeile(Lastkollektiv* owner, int32_t kind, void* object, double factor1,
                                            double factor2);
void Free_Lastkollektiv_Zeile(LastkollektivZeile* line);
int Get_Lastkollektiv_Zeilen_Anzahl(const Lastkollektiv* lk);
LastkollektivZeile* Get_Lastkollektiv_Zeile(const Lastkollektiv* lk, int i);
void Remove_Lastkollektiv_Zeilen_Objekt(Lastkollektiv* lk, const void* object);
void Remove_Lastkollektiv_Zeile(Lastkollektiv* lk, LastkollektivZeile* line);

// ---------------------------------------------------------------------------
// Load-collective groups
// ---------------------------------------------------------------------------

Lastkollektivgruppe* New_Lastkollektivgruppe(int32_t type, int32_t number, int32_t index, const char* name,
                                             int32_t type_number, void* type_data);
void Free_Lastkollektivgruppe(Lastkollektivgruppe* g);
int32_t Get_LastkollektivGruppe_Lk_Anzahl(Lastkollektivgruppe* g);
Lastkollektiv* Get_LastkollektivGruppe_Lk(Lastkollektivgruppe* g, int32_t index);
Lastkollektiv* Find_LastkollektivGruppe_Lk(Lastkollektivgruppe* g, int32_t number);
int32_t Get_LastkollektivGruppe_Flags(Lastkollektivgruppe* g);
void Remove_LastkollektivGruppe_Ref(Lastkollektivgruppe* g, void* object);

// Largest number of points whose group result stays within the size limit of
// the result records (2147483640 bytes); 2147483640 without groups.
const int32_t MAX_PUNKTE_UNBEGRENZT = 2147483640;
int32_t Max_Punkte_LastkollektivGruppe(Lastkollektivgruppe* g, int32_t n_lf, int32_t n_nw);
int32_t Max_Punkte_Nachweis(const Nachweis* check, int32_t n_lf, int32_t n_nw);
int32_t Max_Punkte_Nachweisgruppe(const Nachweisgruppe* group, int32_t n_lf, int32_t n_nw);

// ---------------------------------------------------------------------------
// The current models of the run: the action and check groups that the check
// section reader handed out last (the rule-based generation hands them to
// the editors).  Freeing the current check group forgets both.
// ---------------------------------------------------------------------------

Nachweisgruppe* Get_Aktuelle_Nachweisgruppe();
Einwirkungsgruppe* Get_Aktuelle_Einwirkungsgruppe();
void Set_Aktuelle_Modelle(Einwirkungsgruppe* actions, Nachweisgruppe* checks);

// ---------------------------------------------------------------------------
// Module state
// ---------------------------------------------------------------------------

// Restores the default active table, no write table and the default
// settable copy, and forgets the current models.
void Reset_Checkmodel_State();
