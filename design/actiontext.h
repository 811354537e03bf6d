// Native text of the action model: an action group written action by action
// with every object's header and a few lines of its own fields (descriptor
// id, kind, code, flags, options of an action; parent and attribute of a
// load-case group; group, parameter mode and attachments of a load case), and
// the reader of the same text.  Type descriptors are mapped through the
// writer's table while writing and found through the construction table
// while reading.
//
// The writer always writes the groups of an action and the group index of
// each load case; the reader expects them only for an action whose written
// flags have bit 0.  So that every action reads back, the flags are written
// with bit 0 set.
#pragma once

#include <cstdio>

#include "design/loadcase.h"

// With a table, it is the writer's table for the duration of the call.  1 on
// success; 0 on a write failure, a failing descriptor write or null arguments.
int Write_Einwirkungsgruppe(FILE* stream, const Einwirkungsgruppe* group, const EinwirkungTypTabelle* table);
int Write_Einwirkungen(FILE* stream, const PtrArr* actions);
int Write_Einwirkung(FILE* stream, const Einwirkung* action);
int Write_Lastfallgruppe(FILE* stream, const Lastfallgruppe* group);
int Write_Lastfall(FILE* stream, const Lastfall* lc);
int Write_Lastfall_Zusatz(FILE* stream, const Lastfallzusatz* attachment);

// With a table, it is the construction table for the duration of the call.
// A new group, or null with nothing left allocated.
Einwirkungsgruppe* Read_Einwirkungsgruppe(FILE* stream, const EinwirkungTypTabelle* table);
Einwirkung* Read_Einwirkung(FILE* stream);
// Not appended; the parent is looked up among the action's groups.
Lastfallgruppe* Read_Lastfallgruppe(FILE* stream, Einwirkung* action);
// Not appended; with its attachments.
Lastfall* Read_Lastfall(FILE* stream, Einwirkung* action);
Lastfallzusatz* Read_Lastfall_Zusatz(FILE* stream, Lastfall* owner);
