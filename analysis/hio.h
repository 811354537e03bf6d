// Direct-access record layer of the analysis core: logical record files 1..99
// on top of the numbered record files (recfile.h), records numbered from 1,
// whole records of 8-byte reals moved between the work array and the file,
// each record tagged by its writer. The work file is logical file 10, named
// by the job prefix + "XX10" (DATNM1).
//
// The layer never returns an error: every failure writes its report to the
// error file ("#TX" and the line "<routine id> ---> <message>", then "#TX"
// and "Parameter:" with the parameters), closes every open numbered record
// file and ends the run with error 1000 (FEHLE).
//
// The records of an open logical file are held in memory (directory and data,
// numbered-file memory mode, recfile.h) up to half of the memory budget
// (ZODUZIR); a larger file spills its data to the disk and moves whole
// records with single reads and writes. The pair on the disk receives the
// records when the file is closed, when the run stops on an error and at
// process exit, in the layout of the numbered record files.
//
// Every routine takes its arguments by reference.
#pragma once

#include <cstdint>

constexpr int HIO_FILES = 99;

// Opens logical file `file`: mode 0 create new, 1 open existing, 2 open
// existing or create new. The mark is only printed with an error report.
void H1131(const int32_t &file, const int32_t &mode, const int32_t &mark);
// Mode 0 empties the file, 1 closes it, 2 closes and deletes it, 3 cuts it
// behind the current record.
void H1146(const int32_t &file, const int32_t &mode);
// Positions at record n; answers n - 1 (the position in the numbered file).
int32_t H1135(const int32_t &file, const int32_t &n);
// Moves the position by n records; answers the new position.
int32_t H1132(const int32_t &file, const int32_t &n);
// The next free record number (record count + 1).
int32_t H1134(const int32_t &file);
// The current record number (position + 1).
int32_t H1134P(const int32_t &file);
// Removes record n and all behind it; answers the number removed.
int32_t H1135T(const int32_t &file, const int32_t &n);
// Reads record n (exactly count 8-byte reals) into buf; tag out.
void H1124H(const int32_t &file, const int32_t &n, const int32_t &mark, double *buf,
            const int32_t &count, int32_t &tag);
// Writes count 8-byte reals as record n and tags it. A record behind which
// others follow cannot grow: it is rewritten with at most its length.
void H1125H(const int32_t &file, const int32_t &n, const int32_t &mark, const double *buf,
            const int32_t &count, const int32_t &tag);
// The same for records of 4-byte integers (count of integers); the reports
// carry the same routine ids.
void H1124H(const int32_t &file, const int32_t &n, const int32_t &mark, int32_t *buf,
            const int32_t &count, int32_t &tag);
void H1125H(const int32_t &file, const int32_t &n, const int32_t &mark, const int32_t *buf,
            const int32_t &count, const int32_t &tag);
// Record n of 8-byte reals in place in the memory of the record layer, when
// the file holds it there with exactly count reals; otherwise null (the
// caller then moves the record with H1124H / H1125H). The reals may be read
// and changed until a record of the file is added or grows. No error report.
double *H1124M(const int32_t &file, const int32_t &n, const int32_t &count);
// Rewind: positions at record 1 (through H1135); answers 0.
int32_t H1135R(const int32_t &file);

// Opens the work file at the start of a run (logical file `file`, mode 2).
// A pair left behind by an aborted run of the same job is removed first, so
// that the run starts its work file empty; a pair that another process holds
// open is left alone (the open then fails and is reported).
void WorkFile_Open(const int32_t &file);

// The error report: sets the error type, parameters and routine id, then
// writes the report, closes every open numbered record file and stops with
// error 1000. Message texts by type: see hio.cpp.
[[noreturn]] void HIOERR(int type, const int32_t *params, int nparams, const char *id6);
// Message text of an error type ("Lesefehler.", "FEHLER=01134.", ...).
const char *HIO_Message(int type);

// Numbered-file slot of a logical file (-1 = closed, also outside 1..99).
int16_t HIO_Slot(int32_t file);
// Bytes of records held in memory per file from the next open on (tests);
// -1 goes back to the share of the memory budget.
void HIO_Set_Memory_Limit(int64_t bytes);
// Forgets the table of logical files (tests); open files are closed.
void HIO_Reset();
