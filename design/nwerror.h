// Error protocol of the design run: warnings and fatal errors go to the
// project files nw.erf (the messages) and nw.rti (the status words "STAT 2"
// and "STAT 3").  Both files are created at the first message and stay open
// until the process ends.  A fatal entry ends the run through the fatal-stop
// hook: the main program installs one that records the stop in the run's own
// protocol; without it the protocol ends the process with exit code 3 (after
// "STAT 3" stands in nw.rti).
#pragma once

#include <cstdint>

// Kinds of a message.
enum : int32_t {
    NW_ERROR_NONE = 0,     // nothing is written
    NW_ERROR_WARNING = 1,  // any kind other than 0 and 3 counts as a warning
    NW_ERROR_FATAL = 3     // the record is written and the run ends
};

// Writes one record (printf-style message) as described in the file header.
// Only the low 16 bits of the number count; warnings are written with the
// number negated, number 0 gives a "#TX" text record.  Never reports failure:
// a failed open or write shows one message box and switches the protocol off.
void Write_Nachweis_Error(int32_t number, int32_t kind, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Writes a "#TX" text record that is no warning: it counts nowhere and leaves
// the status words alone (nw.rti is made with nw.erf but stays empty until a
// warning).  A failed open or write switches the protocol off as above.
void Write_Nachweis_Text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Name text printed in every numbered record (first 49 characters; null
// clears it).
void Set_Nachweis_Error_Name(const char* text);

// The fatal-stop hook gets the signed record number (0 for a text record) and
// must end the process; should it return, the protocol ends the process with
// exit code 3 itself.  Null restores the default (exit code 3).  Answers the
// previous hook.
typedef void (*Nachweis_Fatal_Stop_Fn)(int32_t number);
Nachweis_Fatal_Stop_Fn Set_Nachweis_Fatal_Stop(Nachweis_Fatal_Stop_Fn hook);

// Status flags written so far: 0x1 "STAT 2", 0x2 "STAT 3".
int32_t Get_Nachweis_Error_Status();

// Warnings reported so far (also those the protocol could not write).
int32_t Get_Nachweis_Warning_Count();

// The text of the first warning ("Warnung 5011: " and the message; a text
// record without number gives the text alone) and of the last fatal entry
// ("Fehler 5003: ..." or the text), each as one line; "" when there was none.
const char* Get_Nachweis_First_Warning();
const char* Get_Nachweis_Fatal_Text();

// The system's error number of a failed open or write of the protocol that
// switched it off (its records are incomplete); 0 while it works.
int Get_Nachweis_Error_Failure();

// The run is being stopped from outside the protocol (error stop, break,
// exhausted memory): an open status file gets "STAT 3" behind its
// "STAT 2", so that it never reads as done. Allocates nothing.
void Mark_Nachweis_Error_Aborted();

// Closes the files and clears the state, the name and the hook (tests, and a
// fresh run in the same process).
void Reset_Nachweis_Error();
