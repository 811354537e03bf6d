// Objects of the exchange file: a header (type, id, key, name, comment), a
// parameter set, an optional kind with its data and an optional object
// comment. The design run files one object per export point into NWEP.TMP;
// the exit writer copies them into the block "#KXP_OBJECTS" of the exchange
// file.
//
// Text of an object: an empty line, the header line "0x<type> <id> «name»
// <key> <comment flag>" (the comment as a text block and "#EOC" after it),
// the kind word (kind id, plus 0x10000000 with an object comment), the
// parameter set, the object comment as a text block closed by
// "#KXP_OBJECT_EOC", the kind's data and, for a kind other than 0, a line
// "#KXP_OBJECT_EOD" after an empty line.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/kbzparam.h"

// Kind word bit of an object that carries an object comment.
constexpr int32_t EXPOBJ_HAS_COMMENT = 0x10000000;

typedef void* (*ExpKind_Create)();
typedef void (*ExpKind_Free)(void* data);
typedef void* (*ExpKind_Read)(FILE* f);
typedef int (*ExpKind_Write)(FILE* f, const void* data);

// Kind descriptor of an object.
struct KBZExportKind {
    int32_t id;
    ExpKind_Create create;
    ExpKind_Free free;
    ExpKind_Read read;
    ExpKind_Write write;
};

// Data of kind 1: the parameter set is written only with flags bit 0.
struct KBZExportKindData {
    int32_t flags;
    ParamSet params;
};
const KBZExportKind* ExpObj_Kind_Eins();

struct KBZExportObject {
    ObjectHeader header;
    ParamSet params;
    const KBZExportKind* kind;   // null: kind 0
    void* kind_data;             // owned through the kind
    char* comment;               // object comment, owned, or null
};

// New object with an empty parameter set; with a kind the given data, or the
// kind's new empty data when none is given. Null when memory is short.
KBZExportObject* ExpObj_New(int32_t type, int32_t id, int32_t key, const char* name, const KBZExportKind* kind,
                            void* kind_data);
// Writes the object's text: 1, or 0 for a missing stream or object or a
// failed write.
int ExpObj_Write(FILE* f, const KBZExportObject* object);
// Frees the object with its header, parameters, kind data and comment; 0 for
// a null object.
int ExpObj_Delete(KBZExportObject* object);
