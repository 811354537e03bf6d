// Documentation of the checks in the tagged result document: the meaning of
// the combination symbols, the national annex in force, and per active check
// its heading and type, the service class of timber checks, its remark, its
// option settings as a small graphic, its extremization rules, its load
// collectives, its generation rules with the collectives they generate, and
// its objects through the host's object hook.
#pragma once

#include <cstdio>

struct CheckEntry;
struct GenRuleEntry;

// Host switches (each 1 at start): document the extremization rules and the
// option graphic, the collectives and generation rules, the objects.
void Nchw_SetDocumentationScope(int extremizations, int collectives, int objects);
// A check's own collectives as one collective table instead of one small
// table each (1 at start).
void Nchw_SetUseCollectiveTables(int on);
// Bookmarks in the document, and the prefix of the check headings (off at start).
void Nchw_SetDocumentationBookmarks(int on, const char* prefix);
// Every switch and the object hook back to their start (tests).
void Nchw_ResetDocumentationSettings();

// The object hook: called per object kind of a documented check with the
// document, the type id, the check number, the check's option values, the
// kind's catalogue and in turn each object of the check, then once with
// object 0 (for the type ids 124, 214 and 224 the sequence again with the
// negated type id). The hook of this system writes nothing; a host installs
// its own to describe its objects (null: this system's hook).
typedef void (*NchwDocObjectFct)(FILE* doc, int type_id, int check_number, const int* options, int catalogue,
                                 int object);
void Nchw_DocObjectHook(FILE* doc, int type_id, int check_number, const int* options, int catalogue, int object);
void Nchw_SetDocObjectHook(NchwDocObjectFct hook);

// Writes the documentation into the open document; nothing for an empty
// check list or when all three scope switches are 0. Answers 1 when every
// write succeeded (also when nothing was to be written), 0 otherwise.
int Nchw_WriteDocumentation(FILE* doc);
