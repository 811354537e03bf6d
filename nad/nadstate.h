// The one module state of the annex store: the active record and its scratch
// twin, the private record of the built-in "Deutschland", the annex list, the
// active name and id, the switches, the print hooks, the application
// registry and the state of the sheets. Reset_NAD_State puts
// everything back to the start of a run (tests, and a fresh run in the same
// process).
#pragma once

#include <cstdint>

#include "nad/nadmigrate.h"
#include "nad/nadprint.h"
#include "nad/nadrecord.h"
#include "nad/nadregistry.h"
#include "nad/nadselect.h"

struct NADState {
    NADRecord record;           // the active annex; id -1 until the first use
    NADRecord scratch;          // scratch record of the older-list conversion
    NADRecord deutschland;      // private record of Get_NAD_EC2_Deutschland
    int32_t deutschland_loaded;
    NADListEntry list[NAD_LIST_MAX];
    int32_t list_count;
    char* active_name;          // owned; null until the first use
    int32_t active_id;
    char load_error[800];       // Nad_Last_Load_Error of the last activation
    char asked_name[100];       // the annex the last activation looked for
    char asked_path[600];       // its file (Nad_Last_Load_Path; empty: no folder)
    int32_t asked_found;        // 1: that file was loaded
    int32_t asked_sections;     // its sections (NadFileSection bits) when loaded
    int32_t ec1_pending;        // EC1 table definitions still to be loaded
    int32_t trace;
    int32_t din1045_edition;
    int32_t fire_prestandard;
    int32_t steel_2025;
    NADPrintHooks print_hooks;
    AppRegistryState registry;  // application registry and its options sheet
    NADSelectState select;      // selection and warning sheets
    LoadFactorList load_factors;  // records of the older annex list
};

NADState& Nad_State();
void Reset_NAD_State();
// Replaces the active name by a copy of the text (null releases it).
void Set_Active_NAD_Name(const char* name);
