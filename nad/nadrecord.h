// The active national annex: one static record with a parameter block per
// Eurocode, the list of annexes that can be chosen (the built-in
// "EC-Standardparameter" and "Deutschland", then the user annexes
// %VDAT%\NADS\n.NAD), the getters that load "Deutschland" on first use, the
// activation of an annex by name, the annex name in project files, the export
// of the active annex and its print dispatch.
#pragma once

#include <cstdint>
#include <cstdio>

#include "nad/nadec0.h"
#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadec569.h"
#include "nad/wusl.h"

struct NADRecord {
    int32_t id;          // 19 "EC-Standardparameter", 18 "Deutschland", else the file's id;
                         // negative = nothing loaded
    int32_t user_flag;   // 1 when loaded from a user annex file
    int32_t mode_flag;   // mode number of the file's header line
    char name[28];
    NAD_EC0 ec0;
    WUSLTables ec1;
    NAD_EC2 ec2;
    NAD_EC3 ec3;
    NAD_EC5 ec5;
    NAD_EC6 ec6;
    NAD_EC9 ec9;
};

const int NAD_LIST_MAX = 300;

struct NADListEntry {
    char* name;          // owned
    int32_t id;
    int32_t number;      // 0 built in, n for the user file n
};

// Getters of the active annex: pointers into the static record, valid for the
// whole run. The first call builds the list and loads "Deutschland".
NAD_EC0* Get_Active_NAD_EC0();
WUSLTables* Get_Active_NAD_EC1_Tables();
NAD_EC2* Get_Active_NAD_EC2();
NAD_EC3* Get_Active_NAD_EC3();
NAD_EC5* Get_Active_NAD_EC5();
NAD_EC6* Get_Active_NAD_EC6();
NAD_EC9* Get_Active_NAD_EC9();
int Get_Active_NAD_Mode();
// The name inside the loaded record: the annex file's own name, or
// "EC-Standard" when the record holds the defaults (the recommended values).
const char* Get_Active_NAD_Record_Name();
const char* Get_Active_NAD_Name();
// The active name, followed by " (benutzerdefiniert)" for a user annex.
const char* Get_Active_NAD_Display_Name();
// List id of the entry that the last activation selected.
int Get_Active_NAD_Id();

// Builds the list; the active name, or null when VDAT is unset.
const char* Read_NAD_List();
int NAD_List_Count();
const NADListEntry* NAD_List_Entry(int index);
// Loads the annex named by the active name ("Deutschland" when it is not in
// the list) over the defaults; 1 when its file was loaded.
int Activate_NAD();
// The read error of the active annex's file when the last activation found
// it damaged (Nad_Last_Load_Error; empty when loaded or missing).  Activates
// on first use like the getters.
const char* Get_Active_NAD_Load_Error();
// When the last activation found no file for the annex it asked for (so
// that the record holds the recommended values): the name of that annex,
// and in *path (when given) the file looked for ('/' as separator; empty
// when its folder variable is unset). Null when the file was loaded, when it
// exists but is damaged (Get_Active_NAD_Load_Error) and for
// "EC-Standardparameter", which has no file. Activates on first use.
const char* Get_Active_NAD_Missing(const char** path);
// The file of the active annex when the last activation loaded it, else null.
const char* Get_Active_NAD_File();
// The sections that file held (bits of NadFileSection, nad/nadfile.h): a
// file cut at the boundary of a section reads whole without it, and the
// blocks of the sections it lacks keep the recommended values. 0 when no
// file was loaded.
int Get_Active_NAD_File_Sections();
// The warnings of the active annex's file from its last activation
// (Nad_Load_Warning_Count, nad/nadfile.h): values kept that their row cannot
// mean; the run reports them in its design protocol.
int Get_Active_NAD_Load_Warning_Count();
const char* Get_Active_NAD_Load_Warning(int i);
// Defaults of every block under "EC-Standard", id 19.
void Reset_NAD_Record(NADRecord* record);

// Project files: the name after "ACTIV_NADNAME" becomes active (answers the
// result of the activation), and the active name is written under that key
// (1 when written).
int Read_Active_NAD_Name(FILE* project);
int Write_Active_NAD_Name(FILE* project);
// Writes the active record to prefix + "_EC2.NAD"; 1 when written.
int Export_Active_NAD(const char* prefix);
// Print dispatch through the print hooks (nadprint.h): the EC0 load factors
// when a check of a concrete, steel, timber, masonry or aluminium family is
// active (else 0), and the parameter tables of those families with an active
// check.
int Print_Active_NAD_Load_Factors(FILE* document);
void Print_Active_NAD_Parameters(FILE* document);

// Entries of the package's programs that only forward.
void NAD_Noop();
int NAD_Selection_Entry();
int Save_Active_NAD_Name(FILE* project);
int Store_Active_NAD_Name(FILE* project);
int Print_NAD_Load_Factors(FILE* document);
int Print_Load_Factors_Of_Active_NAD(FILE* document);
void Draw_NAD_Flag_Entry(int x, int y);
int NAD_Zero();

// Diagnostic lines on standard output (off at start).
void Set_NAD_Trace(int on);
int Get_NAD_Trace();
