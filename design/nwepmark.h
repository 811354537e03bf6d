// Check-result text in bookmarked sections.  While the design run checks the
// points batch by batch, its result writers put the text of each point into
// the temporary project file NWEP.TMP between an open mark and a close mark
// that name the point; the writer of the final documents copies the sections
// of each point out again in document order and then deletes the file.
//
// A section key is (element, part, point): element the member or node number
// (negative for none), part a sub-number, point the point number.  Marks are
// lines "#{eeeeee-pp-nnnn" (open) and "#}eeeeee-pp-nnnn" (close), the element
// written "******" when negative.  Only one section is open at a time, across
// all streams.
#pragma once

#include <cstdint>
#include <cstdio>

// The open NWEP.TMP positioned at its end; else opens it with mode ("w+" for
// null) and clears the open section.  Null when it cannot be opened.
FILE* Open_NWEP_File(const char* mode);
// Starts section (e, p, n) on the stream, closing the section open before;
// 1 on success (also when that very section is already open), 0 for a null
// stream, a negative part (then no section is open) or a write error.
int Mark_Section(FILE* f, int32_t e, int32_t p, int32_t n);
int Mark_NWEP_Section(int32_t e, int32_t p, int32_t n);
// Writes the close mark of the open section to the stream that holds it and
// clears the state; 1 when nothing was open, 0 for a null argument or a write
// error.
int Close_Section_Mark(FILE* f);
// The same, but 0 at once when NWEP.TMP is not open.
int Close_NWEP_Section_Mark();
// Appends every line of the text stream (from its beginning) to NWEP.TMP, each
// led by the lead text; 0 when a stream is missing or a write failed.
int Append_File_To_NWEP(FILE* text, const char* lead);
// Copies the lines of every section (e, p, n) of NWEP.TMP, in file order and
// without the marks, to the destination; 0 on a write or read error or when
// NWEP.TMP is not open.
int Copy_NWEP_Section(FILE* dst, int32_t e, int32_t p, int32_t n);
int Copy_Section(FILE* src, FILE* dst, int32_t e, int32_t p, int32_t n);
// Closes the open section, closes and deletes NWEP.TMP: 0 when it was not
// open, else the result of the project-file removal (0 removed, 1 not).
int Close_NWEP_File();
// Flushes NWEP.TMP (0 when not open or the flush failed, else 1).
int Flush_NWEP_File();
// The open NWEP.TMP stream, or null.
FILE* Get_NWEP_File();
// Closes and deletes NWEP.TMP without writing a close mark (a section open on
// it is forgotten); results as Close_NWEP_File.
int Discard_NWEP_File();
// Text of a mark in a module buffer: type 0 the element text alone, 1 the
// open mark, 2 the close mark, any other the "#?" mark.
const char* Format_Section_Mark(int32_t e, int32_t p, int32_t n, int type);

// Closes NWEP.TMP without deleting it and clears the open section (tests).
void Reset_NWEP_State();

// ---- The mechanism behind NWEP.TMP, for other families of marked texts ----
//
// A family is one temporary project file of its own plus any further streams
// marked through it; its open-section record holds the one section open in
// all of them together.  NWEP.TMP is one family (the functions above work on
// its record); the design run keeps further families, each with a record of
// its own, so that a section open in one family never closes one of another.
struct SectionMarkState {
    const char* file_name;        // the family's project file
    int negative_stars;           // a negative element is written "******" (else "%6.6d")
    FILE* file = nullptr;         // that file while open
    FILE* marked = nullptr;       // the stream holding the open section
    int32_t element = -1, part = -1, point = -1;   // its key; part -1: none open
    char mark[64] = "";           // buffer of Section_Mark_Text
};

// As Open_NWEP_File, Mark_Section, Close_Section_Mark, Append_File_To_NWEP,
// Copy_Section, Copy_NWEP_Section, Flush_NWEP_File and Format_Section_Mark,
// on the given family.
FILE* Section_File_Open(SectionMarkState& m, const char* mode);
int Section_Mark(SectionMarkState& m, FILE* f, int32_t e, int32_t p, int32_t n);
int Section_Close_Mark(SectionMarkState& m, FILE* f);
int Section_Append(SectionMarkState& m, FILE* text, const char* lead);
int Section_Copy(const SectionMarkState& m, FILE* src, FILE* dst, int32_t e, int32_t p, int32_t n);
int Section_Copy_Own(SectionMarkState& m, FILE* dst, int32_t e, int32_t p, int32_t n);
int Section_File_Flush(SectionMarkState& m);
const char* Section_Mark_Text(SectionMarkState& m, int32_t e, int32_t p, int32_t n, int type);
// Closes the family's file: with closeMark the open section is closed first
// (into whichever stream holds it), else a section open on the file is
// forgotten.  Deletes the file when `remove` is set.  0 when it was not open;
// else what the removal reports (0 removed, 1 not), 1 when kept.
int Section_File_Close(SectionMarkState& m, bool closeMark, bool remove);
// Forgets a section open on the stream (before the stream is closed), so no
// close mark is ever written to a closed stream.
void Section_Forget_Stream(SectionMarkState& m, FILE* f);
// Closes the family's file without deleting it and clears the record (tests).
void Section_Reset(SectionMarkState& m);
// The record of NWEP.TMP, for the streams marked through it.
SectionMarkState& NWEP_Section_State();
