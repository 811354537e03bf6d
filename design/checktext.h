// Native text of the check model: the line-oriented text in which a check
// group with its checks, extremizations (with their sub-extremizations),
// load collectives and load-collective groups is written to a stream and read
// back.  Lines name actions and load cases by number and are resolved
// against the action group read before.  Integers are written with "%d",
// reals with "%f"; the readers skip white space before every number and read
// the reals of lines as single-precision values.
//
// Type data goes through the type descriptors: while writing, the write
// table (when set) gives the types, else the types stored in the objects;
// while reading, the active table of the check model answers.
#pragma once

#include <cstdio>

#include "design/checkmodel.h"

int Write_Nachweisgruppe(FILE* stream, Nachweisgruppe* group);
// The same with the table as the write table for the duration of the call.
int Write_Nachweisgruppe_Typ(FILE* stream, Nachweisgruppe* group, const NachweistypTabelle* table);
int Write_Nachweis(FILE* stream, Nachweis* check);
int Write_Extremierung(FILE* stream, const Extremierung* e);
int Write_Lastkollektiv(FILE* stream, const Lastkollektiv* lk);
int Write_Lastkollektivgruppe(FILE* stream, Lastkollektivgruppe* g);

// A new check group, or null (nothing left allocated).
Nachweisgruppe* Read_Nachweisgruppe(FILE* stream, Einwirkungsgruppe* actions);
// The same with the table (null: the default table) active for the duration
// of the call.
Nachweisgruppe* Read_Nachweisgruppe_Typ(FILE* stream, Einwirkungsgruppe* actions, const NachweistypTabelle* table);
// Appends the checks of the text to the group (a header of the text is read
// and dropped, type data of the text released at once) and returns it; a
// null group makes it Read_Nachweisgruppe.  Null on failure; checks appended
// so far stay.
Nachweisgruppe* Read_Nachweisgruppe_Into(FILE* stream, Einwirkungsgruppe* actions, Nachweisgruppe* group);
Nachweis* Read_Nachweis(FILE* stream, Einwirkungsgruppe* actions);
Extremierung* Read_Extremierung(FILE* stream, Einwirkungsgruppe* actions);
Lastkollektiv* Read_Lastkollektiv(FILE* stream, Einwirkungsgruppe* actions);
Lastkollektivgruppe* Read_Lastkollektivgruppe(FILE* stream, Einwirkungsgruppe* actions);
