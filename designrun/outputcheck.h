// Checked outputs of the design step: a result file of the design run that
// cannot be created or written, and a value that no value row can hold, stop
// the run (error record, "STAT 3", exit code 3) instead of leaving a file
// that is empty, cut short or not finite under a run reported as done.
#pragma once

#include <cstdio>
#include <string>

// Stops the run over the project file `name` (behind the job prefix): the
// line "<routine> ---> Datei nicht beschreibbar: <prefix><name> (<reason>)"
// and the record 5104 (load-case index 0) into the error file, then the
// error stop. A plain file of that name that the design step was writing is
// removed first (it is incomplete).
[[noreturn]] void Design_Output_Stop(const char *routine, const char *name, int err);

// Removes the file at path when it is a plain file (never a folder or a
// device of that name): an output that is incomplete.
void Remove_Incomplete_Output(const std::string &path);

// A project file the design step opened: null (errno set by the open) stops
// the run; else answers f.
FILE *Checked_Design_Output(FILE *f, const char *routine, const char *name);

// Closes f; a write that failed before (the stream's error flag) or a failed
// close stops the run naming the file. A null f does nothing.
void Close_Design_Output(FILE *f, const char *routine, const char *name);

// A check designed point by point whose scratch file temp.xtr could not be
// created or written has lost its results (and the batch summary with
// them): the run stops over the file (5104) with the system's reason.
// Nothing happens when every scratch file was written.
void Stop_Over_Lost_Scratch_File();

// Context of the value guard: the check number and the table being written
// (a project file name behind the prefix, kept until the next call), and the
// point (running row or station number) of the value row.
void Set_Design_Value_Table(int check, const char *name);
void Set_Design_Value_Point(int point);

// The value guard of the value rows: a value that is not finite or that does
// not fit a single-precision field (beyond 3.40282e38 in magnitude) stops
// the run with error 5121, naming check, table, point and value; the table
// is removed. Answers v when it fits.
double Guard_Design_Value(double v);
