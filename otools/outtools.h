// Output, logging and timing tools of the library components: the null-safe
// formatted output every document and drawing writer prints through, a
// switchable console log, an in-place text replacement in a file, the stack
// of idle routines handed to the property sheets, a run-time measurement with
// 100 numbered clocks, and two file-status queries.
#pragma once

#include <cstdint>
#include <cstdio>

// fprintf to the file; a null file writes nothing and answers 0 (so one
// writer serves a document, a plan file or neither).
int Dad_Printf(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Console log switch (null = off, on at start); answers the value.
const void* Set_Log_Output(const void* value);
// While the log is on: the text on standard output, flushed; answers the
// number of characters (0 when off).
int Log_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces every occurrence of pattern in the text file by replacement,
// line by line of any length. The result goes to path + ".tmp" and replaces
// the file only when every write succeeded. Answers the number of
// replacements, or -1 (null or empty pattern, null path or replacement, a
// file that cannot be read, a failed write or rename: the file unchanged).
int Replace_In_Text_File(const char* path, const char* pattern, const char* replacement);

// Stack of idle routines; its top is the idle routine of the property sheets.
using IdleFunction = void (*)();
void Push_Idle_Function(IdleFunction fn);
void Pop_Idle_Function();      // the new top (or none) becomes the idle routine
void Suspend_Idle_Function();  // no idle routine, the stack stays
void Resume_Idle_Function();   // the top (or none) again
void Clear_Idle_Functions();
int32_t Idle_Function_Depth();

// Run-time measurement: on for a target that is not null, off for null, each
// switch logged. Slots 0..99; others are ignored.
void Set_Time_Measurement(const void* target);
void Start_Time_Slot(int32_t slot);
// Logs ">> Rechenzeit %2d: %10.2f sec" (with " (%s)" for a label).
void Stop_Time_Slot(int32_t slot, const char* label);

// Modification time in seconds, or -1 when the file cannot be examined.
int64_t Get_File_Mtime(const char* path);
// Examines the file and answers 1 whatever the outcome.
int Stat_File(const char* path);

// Log on, measurement off, idle stack empty (the sheets' idle routine is left
// to the platform reset).
void Reset_Output_Tools();
