// Object headers and parameter sets.  Every object of the design model and
// of the exchange file begins with an ObjectHeader (type, user number, running
// index, name, comment); many carry a ParamSet, a typed bag of ints, doubles
// and strings whose meaning belongs to the object's type.  Both have a common
// text form: the header line "0x<type> <id> «name» <key> <comment flag>",
// an optional comment text block closed by "#EOC", then the set's counts and
// values.
#pragma once

#include <cstdint>
#include <cstdio>

struct ObjectHeader {
    int32_t type;   // type code, written in hexadecimal
    int32_t id;     // user-visible number
    int32_t key;    // running index in input order
    char* name;     // owned, or null
    char* comment;  // owned, or null; may hold line feeds
};

struct ParamSet {
    int32_t nInt;
    int32_t nDouble;
    int32_t nString;
    int32_t* ints;     // owned, null exactly when nInt is 0
    double* doubles;   // owned, null exactly when nDouble is 0
    char** strings;    // owned slots of owned texts; a slot may be null
};

// Flag of ParamSet_Read: the counts in the file replace the expected ones.
const int PARAMSET_READ_FILE_COUNTS = 1;

int ObjHeader_Init(ObjectHeader* h);
int ObjHeader_Set(int type, int id, int key, const char* name, ObjectHeader* h);
// Ownership of the heap comment passes to the header.
int ObjHeader_Set_Comment(char* comment, ObjectHeader* h);
void ObjHeader_Free(ObjectHeader* h);
int ObjHeader_Write(FILE* f, const ObjectHeader* h);
// Reads into an empty header (its fields are cleared without freeing).
int ObjHeader_Read(FILE* f, ObjectHeader* h);

int ParamSet_Init(ParamSet* s);
int ParamSet_Resize(ParamSet* s, int nInt, int nDouble, int nString);
void ParamSet_Free(ParamSet* s);
void ParamSet_Clear(ParamSet* s);
int ParamSet_Has_Values(const ParamSet* s);
int ParamSet_Copy(ParamSet* target, const ParamSet* source);
int ParamSet_Get_Int(const ParamSet* s, int index);
double ParamSet_Get_Double(const ParamSet* s, int index);
// The slot (may be null), or a shared empty text out of range; not freed.
const char* ParamSet_Get_String(const ParamSet* s, int index);
// Copies values out (strings borrowed); the rest of each length from the
// defaults or 0 / 0.0 / "".  A null target or length <= 0 skips that kind.
int ParamSet_Get_Values(const ParamSet* s,
                        int* ints, const int* intDefaults, int intLength,
                        double* doubles, const double* doubleDefaults, int doubleLength,
                        const char** strings, const char* const* stringDefaults, int stringLength);
// Stores count values of each kind: value source[sourceMap[i]] goes to slot
// targetMap[i] (identity without a map; a negative index skips the value).
int ParamSet_Set_Values(ParamSet* s,
                        const int* ints, const int* intSourceMap, int intCount, const int* intTargetMap,
                        const double* doubles, const int* doubleSourceMap, int doubleCount,
                        const int* doubleTargetMap,
                        const char* const* strings, const int* stringSourceMap, int stringCount,
                        const int* stringTargetMap);
int ParamSet_Write(FILE* f, const ParamSet* s);
// Reads into an empty set; a negative expected count means the file holds no
// such count.  1 when every listed value was read.
int ParamSet_Read(FILE* f, int expectedInts, int expectedDoubles, int expectedStrings, ParamSet* s, int flags);
