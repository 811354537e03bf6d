// National-annex files ("NAD/Version 1"): the header line with id, name and
// mode flag, then one section per Eurocode block ("#EC2", "#EC3", ...), found
// by their keys in any order. Built-in annexes are %DATA%\NAD\name.NAD, user
// annexes %VDAT%\NADS\n.NAD, and a job's annex is prefix + "_EC2.NAD".
#pragma once

#include <cstdio>

struct NADRecord;

// Writes the record; 1 when written without a stream error.
int Write_NAD_File(FILE* f, const NADRecord* record);
// Reads a file from its start into the record: 0 and the record unchanged when
// the format line is not "NAD/Version n"; else the header and every section
// present (a missing section leaves its block as it was) and 1.  A header or
// section that cannot be read whole fails the file (0); the field, line and
// section are then in Nad_Last_Read_Error (nad/nadio.h).
int Read_NAD_File(FILE* f, NADRecord* record);
// Opens user annex n (n > 0) or the built-in annex of that name (n = 0), reads
// it and completes the record (user flag, EC1 tables, mode flag in the
// blocks); 1 when loaded.
int Load_NAD_File(int n, const char* name, NADRecord* record);
// Sections that the last Read_NAD_File found (bits of NadFileSection), so
// that a caller can tell the values a file brings from those it left as
// they were.
enum NadFileSection : int {
    NAD_SECTION_EC0 = 1,
    NAD_SECTION_EC2 = 2,
    NAD_SECTION_EC3 = 4,
    NAD_SECTION_EC5 = 8,
    NAD_SECTION_EC6 = 16,
    NAD_SECTION_EC9 = 32
};
int Nad_Last_File_Sections();
// The path (with '/') of the file that the last Load_NAD_File looked for,
// loaded or not; empty when no path could be formed (its folder variable
// unset).
const char* Nad_Last_Load_Path();
// The message of the last Load_NAD_File whose file exists but could not be
// read (empty when the last one was loaded or its file is missing), e.g.
// `Lesefehler: Datei data/NAD/Deutschland.NAD, Abschnitt #EC2, Zeile 57: "x" ist keine Zahl.`
const char* Nad_Last_Load_Error();
// The warnings of the annex that Load_NAD_File read last (Nad_Format_Warning
// with the file's path): values kept that their row cannot mean, a section
// key not known.
int Nad_Load_Warning_Count();
const char* Nad_Load_Warning(int i);
// Writes user annex n (a null record deletes its file); 1 when done.
int Write_User_NAD(int n, const NADRecord* record);
// Searches the lines from the current position for one that begins with key:
// 1 with the stream behind it (and the number right after the key in
// *version when one follows); 2 when a line beginning with stop_key comes
// first and 0 at the end of the stream, both with the stream back where the
// search started.
int Find_Key_Spooling(FILE* f, const char* key, const char* stop_key, int* version);
