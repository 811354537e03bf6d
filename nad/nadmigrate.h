// The older list of user annexes, %VDAT%\NADs-EC2.DEF, which kept every user
// annex as one "#NAD" record of a single file: its one-time conversion into
// single annex files %VDAT%\NADS\n.NAD, and the older reader that builds
// from it a list of load-factor records for the load combinations of the
// package's editors, together with the annex a project file stores under
// "ACTIV_NAD_EC2".
#pragma once

#include <cstdint>
#include <cstdio>

#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadec569.h"

// The 56 partial factors of the buildings and psi0, psi1, psi2 of the twelve
// building actions, in the order of the EC0 block.
const int NAD_LOAD_FACTORS = 92;

struct LoadFactorRecord {
    int32_t id;          // 19 built-in "EC-Standardparameter", 17 the project's own
    int32_t user_flag;   // 0 the first built-in record, 1 from the list file, 2 the project's
    char name[32];       // at most 25 characters from the list file
    NAD_EC2 ec2;
    NAD_EC3 ec3;
    NAD_EC5 ec5;
    double load_factors[NAD_LOAD_FACTORS];
    LoadFactorRecord* previous;
    LoadFactorRecord* next;
};

// Doubly linked, in reading order.
struct LoadFactorList {
    LoadFactorRecord* head;
    LoadFactorRecord* tail;
    int32_t count;
    LoadFactorRecord* current;
    int32_t loaded;
};

// Converts the older list into single annex files while %VDAT%\NADS does not
// exist (run by every first use of the annex list). The files are written
// into a scratch folder that becomes NADS only when every record was
// written; otherwise nothing changes and the next first use tries again.
// Messages go to standard output.
void Safeguard_Proper_Version();

// Appends a record (id 19, user flag 1, "EC-Standardparameter", defaults of
// every block and the default load factors) and makes it current; null when
// out of memory.
LoadFactorRecord* New_Load_Factor_Record();
// Reads "Lastfaktoren", its version and the load factors into the record;
// nothing (and the stream unmoved) when the next word is not "Lastfaktoren".
void Read_Load_Factors(FILE* f, LoadFactorRecord* record);
// Builds the list anew: the built-in record, then one record per "#NAD" of
// the older list; the current record is the first "Deutschland" (id 18),
// else the first. Answers the current record.
LoadFactorRecord* Read_NADs_EC2_File();
// Reads the project's record behind "ACTIV_NAD_EC2" and appends it; an
// earlier record equal in every block and every load factor takes its place
// and becomes current. Always 1.
int Read_NAD_Load_Factor_Record(FILE* f);
// Builds the list when it is not loaded; 0 when the project file has no line
// "ACTIV_NAD_EC2", else the result of Read_NAD_Load_Factor_Record. The second
// entry is the same for the package's other programs.
int Read_Project_NAD_EC2(FILE* project);
int Load_Project_NAD_EC2(FILE* project);
// Name of the current record ("*** unbekannt ***" when there is none);
// builds the list when it is not loaded.
const char* Get_Project_NAD_Name();
// The list as it stands.
const LoadFactorList* Get_Load_Factor_List();
// Releases every record (part of the module reset).
void Free_Load_Factor_List();
