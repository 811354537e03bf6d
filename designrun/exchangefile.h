// The exchange file of the design run (extension .EX2): the check results of
// the export points for the package's other programs. Four blocks, each
// opened by a tag line after an empty line:
//   "#KXP_HEADER"   the header object that names the job, block end 1;
//   "#KXP_EINWNCHW" the actions and checks in the design model's native
//                   text, block end 2;
//   "#KXP_OBJECTS"  one object per export point, block end 3;
//   "#KXP_PARAM"    the parameter records "<KXP" of the points; the file ends
//                   with the last record (no block end).
// A block end is the object "End_Of_KBZExportBlock" of type 1 with the block
// number as its id and key -1.
//
// A parameter record: the line "<KXP", its seven keys joined by "|" and a
// parameter set. Keys: 0 the object's key, 1 the object's type (3 member
// station, 4 point), 2 the id and 3 the kind of the load combination, 4 and 5
// further selectors, 6 the value layout (0 or 2 the first value table, 1 or 3
// the second; 2 and 3 also carry a name in string 1 and a number in int 0).
//
// The reader takes the whole file into a file state, resolves every record's
// object and load combination against the file's own objects, actions and
// checks, and sorts objects and records into document order. No file, however
// damaged, makes it crash: counts are checked against the bytes the file
// still holds, names are cut at 200 characters, a key line keeps its first
// seven numbers, and a missing tag, header or block end empties the state.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/kbzparam.h"
#include "base/ptrarr.h"
#include "designrun/kbzexport.h"

struct Einwirkungsgruppe;
struct Nachweisgruppe;

constexpr int32_t KXP_KEYS = 7;
constexpr int32_t KXP_VALUES = 13;
constexpr int32_t KXP_PATH_MAX = 260;

// Object types of the file.
enum : int32_t {
    KXP_TYPE_BLOCK_END = 1,
    KXP_TYPE_HEADER = 2,
    KXP_TYPE_STATION = 3,   // member-station point
    KXP_TYPE_POINT = 4      // point with coordinates
};

// ---- Writing -------------------------------------------------------------------
// Each answers 1, or 0 for a missing stream or a failed write.

// "\n#KXP_HEADER\n" .. "\n#KXP_PARAM\n" for 1 .. 4, "\n#KXP_??????\n" else.
int ExpFile_WriteTag(FILE* f, int32_t index);
// The header object; null writes the standard header of the current job
// (made, written and freed).
int ExpFile_WriteHeader(FILE* f, const KBZExportObject* header);
// The standard header: type 2, id 1, key 0, "KBZExportObject_Header", ints
// {1, application number, object id} and the six strings filer, basic,
// suffix, program name, program string and version (empty when missing).
// Null when memory is short.
KBZExportObject* ExpFile_NewHeader();
// The block end object of the block number (one instance, made on first use).
int ExpFile_WriteBlockEnd(FILE* f, int32_t block);
// The actions, then the checks, in the native text without type data; a
// missing group is written empty.
int ExpFile_WriteEinwNchw(FILE* f, const Einwirkungsgruppe* actions, Nachweisgruppe* checks);

// One value of a value table: name, unit and value id.
struct KBZExportValue {
    const char* name;
    const char* unit;
    int32_t id;
};

// A parameter record. After reading it also holds its resolved object, the
// pair of its load combination (owner and item: action and load case, check
// and extremization, ...) and its value table.
struct KBZExportParam {
    int32_t keys[KXP_KEYS];
    ParamSet params;
    const KBZExportObject* object;
    void* first;
    void* second;
    const KBZExportValue* table;   // KXP_VALUES entries, or null
};

// A new record with every key -1 and an empty set; null when memory is short.
KBZExportParam* ExpParam_New();
void ExpParam_Delete(KBZExportParam* param);
// "\n<KXP\n", the keys "%d" joined by "|", "\n", the parameter set.
int ExpFile_WriteParam(FILE* f, const int32_t keys[KXP_KEYS], const ParamSet* params);
int ExpParam_Write(FILE* f, const KBZExportParam* param);

// ---- Reading -------------------------------------------------------------------

struct KBZExportFile {
    char path[KXP_PATH_MAX + 1];
    KBZExportObject* header;
    Einwirkungsgruppe* actions;
    Nachweisgruppe* checks;
    PtrArr* objects;   // KBZExportObject*, owned, sorted by type, id, key
    PtrArr* params;    // KBZExportParam*, owned, sorted into document order
};

// Accept callback of the reader: non-zero keeps the resolved record.
typedef int (*KBZExportAccept)(KBZExportParam* param, void* user);

// An empty state (also for a state that was never used).
void KBZExportFile_Init(KBZExportFile* file);
// Frees everything the state holds and empties it.
void KBZExportFile_Free(KBZExportFile* file);

// Reads the file into the state (emptied first). Filter: null or seven keys,
// a record is read only when each filter key is -1 or equal to its key.
// Records that do not resolve, have no value table or are refused by the
// callback are dropped. 1 on success; 0 with an empty state when the path
// is longer than 260 characters or cannot be made absolute, the file cannot
// be opened, a tag, the header or the block end of the objects is missing,
// the actions or checks cannot be read, or memory is short.
int Read_KBZExport_File(const char* path, const int32_t* filter, KBZExportFile* file, KBZExportAccept accept,
                        void* user);
// One object as ExpObj_Write writes it; null at the end of the stream or for
// a damaged object.
KBZExportObject* ExpObj_Read(FILE* f);

// The object of type keys[1] and key keys[0]; null with
// "Find_KBZExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n" on the error
// stream.
KBZExportObject* Find_KBZExportParam_Obj(const int32_t* keys, const KBZExportFile* file);
// The load combination of kind keys[3] and id keys[2] as (owner, item):
// 1, 2 (action, load case), 3 (action, action), 4 (check, extremization),
// 5 (check, load collective), 6 (check, generated collective of a group),
// 7 (check, group), 8 (check, check), 9 (check list, check list, any id),
// 10 (check, sub-extremization). Checks are searched in list order, the
// first match wins. 1 when found; else 0 with
// "Find_KBZExportParam_Loadcomb: (type=%d, ID=%d) nicht gefunden\n".
int Find_KBZExportParam_Loadcomb(const int32_t* keys, const KBZExportFile* file, void** first, void** second);

// The orders of the reader: objects by type, id, key; records by object type,
// object id, owner class, owner id, the extremization or group an item
// stands under, the rank of the item's kind, item id, keys 4 and 5.
void Sort_KBZExport_Objects(PtrArr* objects);
void Sort_KBZExport_Params(PtrArr* params);

// ---- Values, placement, labels, names -----------------------------------------

// The value table of a layout (key 6), null for another layout.
const KBZExportValue* Get_KBZExport_Value_Table(int32_t layout);
// The record's value of the value id; 0 when the record, its table or the
// value is missing.
double Get_KBZExportParam_Value(const KBZExportParam* param, int32_t value_id);
// Layouts 2 and 3: string 1 and int 0; else null and 0.
const char* Get_KBZExportParam_Name(const KBZExportParam* param);
int32_t Get_KBZExportParam_Kmod(const KBZExportParam* param);

// Placement modes of a member-station point.
enum : int32_t { KXP_PLACE_ROTATE = 1, KXP_PLACE_ANGLE_AXES = 2 };
// Origin and three axes (rows) of a point object: the defaults 0 and the unit
// axes, the stored ones for types 3 and 4 (see the mode above); transposed on
// request. 1 for a point object, 0 otherwise (defaults).
int Get_KBZExportObj_Placement(const KBZExportObject* object, int32_t mode, int transpose, double origin[3],
                               double axes[3][3]);
// Label of an object: the name of a point object, else "Schnitt %d: Stab %d
// bei s = %.2f m" (type 3), "Punkt %d bei x = .." with its coordinates
// (type 4), "????" otherwise. Into the buffer (size), or into a module buffer
// of 100 characters when none is given.
const char* Get_KBZExportObj_Label(const KBZExportObject* object, char* buffer, int size);

// Flag bits of the names: no id, no name, the record's name in brackets.
enum : int32_t { KXP_NAME_NO_ID = 1, KXP_NAME_NO_NAME = 2, KXP_NAME_BRACKET = 4 };
// The names of the owner and of the item of the record's load combination
// (the kind's own flags are added to the caller's), "????" when the record
// or that object is missing. Into the buffer (size) or a module buffer of
// 100 characters.
const char* Get_KBZExportParam_Owner_Name(const KBZExportParam* param, int32_t flags, char* buffer, int size);
const char* Get_KBZExportParam_Item_Name(const KBZExportParam* param, int32_t flags, char* buffer, int size);

// ---- List operations -------------------------------------------------------------
// Append answers the new index (-1 on failure); remove hands the item back
// (the caller frees it); index answers -1 when the item is not listed.
int KBZExport_Append_Object(KBZExportFile* file, KBZExportObject* object);
KBZExportObject* KBZExport_Remove_Object(KBZExportFile* file, int index);
int KBZExport_Object_Count(const KBZExportFile* file);
int KBZExport_Object_Index(const KBZExportFile* file, const KBZExportObject* object);
KBZExportObject* KBZExport_Object(const KBZExportFile* file, int index);
int KBZExport_Append_Param(KBZExportFile* file, KBZExportParam* param);
KBZExportParam* KBZExport_Remove_Param(KBZExportFile* file, int index);
int KBZExport_Param_Count(const KBZExportFile* file);
int KBZExport_Param_Index(const KBZExportFile* file, const KBZExportParam* param);
KBZExportParam* KBZExport_Param(const KBZExportFile* file, int index);

// Frees the reused block end object and the module buffers (tests).
void Reset_KBZExport_State();
