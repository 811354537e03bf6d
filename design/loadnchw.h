// Reader of the action sections of the input file: "EINWIRK" (actions),
// "LOADBOXES" (load-case groups), "LOADCASES" (the load cases of the
// analysis) and "ADDLOADS" (further load cases), read into an
// Einwirkungsgruppe.  Each failure is shown as one German message line.
#pragma once

#include <cstdio>

#include "design/loadcase.h"

// Frees the group the caller holds and clears the variable; reads the four
// sections into a new group and hands it out.  1 on success (also when
// sections are missing); 0 after a message, with nothing handed out.
int Read_Einwirkungen(FILE* stream, Einwirkungsgruppe** group);
