// Small reading helpers shared by the readers of the design sections of the
// input file: names between apostrophes, and an upper bound for a record
// count taken from the bytes left in the file, so that a count that the file
// cannot hold never sizes an allocation.
#pragma once

#include <cstdio>
#include <string>

// Skips white space; when an apostrophe follows, reads the name up to the
// next apostrophe (at most size - 1 bytes kept, the rest passed over) and
// removes its trailing white space; answers the kept length.  -1 when no
// apostrophe follows (the byte stays in the stream) or at the end of the file;
// -2 when the file ends inside the name (no closing apostrophe: it is cut).
int Read_Section_Name(FILE* f, char* buf, int size);

// Bytes from the current position to the end of the stream (0 when unknown).
long Section_Bytes_Left(FILE* f);

// The count cut to what the rest of the stream can hold, at least
// `min_bytes` per record; negative counts give 0.
int Section_Count_Bound(FILE* f, int count, int min_bytes);

// ---- Fields and read errors ---------------------------------------------------
// Every number of a design section is read as one white-space separated field
// and must be a number as a whole: an integer field a 32-bit whole number, a
// real field a finite number ("nan", "inf" and "1e309" are refused).  A field
// that fails is kept with its text for the message.

enum SectionFieldResult {
    SECTION_FIELD_OK = 0,
    SECTION_FIELD_END = 1,
    SECTION_FIELD_BAD = 2,
    SECTION_FIELD_RANGE = 3,  // a finite real too large for the single precision it is kept in
    SECTION_FIELD_LEFT = 4,   // a field behind the last value of a section, before the next key line
    SECTION_FIELD_BEHIND = 5  // a field behind the last value of a line whose values are all read
};

struct SectionField {
    int result;       // SectionFieldResult
    bool real;        // the field was to be a real
    char text[48];    // the field as read (cut to 47 characters)
};

// Passes over white space and over every line that gives no value (a
// remark alone, " ,": Job_Line_Has_No_Value), as over a blank line, up to
// the next field, which stays unread; 0 at the end of the file.  Every
// field reader below begins so.
int Skip_To_Section_Field(FILE* f);

// Reads one integer / real field; 1 when it is a number of that kind, else 0
// with *field (when given) saying why.
int Read_Section_Int(FILE* f, int* v, SectionField* field);
int Read_Section_Real(FILE* f, double* v, SectionField* field);

// Checks a real that another reader has taken from a field of the text;
// 1 when it is finite, else 0 with *field naming the value.
int Check_Section_Real(double v, SectionField* field);

// Checks a real just read into *field that the design step keeps in single
// precision after multiplying it by `scale`; 1 when the product fits, else 0
// with *field saying so (its text stays the text read).
int Check_Section_Single(double v, double scale, SectionField* field);

// After the last value of a section only white space may stand up to the
// next key line (a line whose first byte is not blank and whose first field
// is no number) or the end of the file.  1 when so; else 0 with the stream
// behind the first field left over and *field (when given) holding it
// (SECTION_FIELD_LEFT), so that the message names its line.
int Check_Section_End(FILE* f, SectionField* field);

// The values of the current line are all read: the rest of the line holds
// nothing but white space, or a field "/" behind which stands a remark.  1
// when so, the stream then at the start of the next line (or at the end of
// the file).  Otherwise 0 with the first field in *field (when given,
// SECTION_FIELD_BEHIND) and the stream behind it on the same line, so that
// the message names that line: the field would be dropped unseen.
int Check_Section_Line_End(FILE* f, SectionField* field);

// Reads the rest of the current line as up to n reals (missing ones 0);
// every field the line holds up to the n-th must be a finite number; a
// field beginning with "/" ends the values (the line " /" holds none).
// 1 on success; 0 at the end of the file or with *field naming the bad field.
int Read_Section_Real_Line(FILE* f, double* values, int n, SectionField* field);

// Reads the rest of the current line as up to n whole numbers (missing ones
// 0); every field the line holds up to the n-th must be a 32-bit whole
// number as a whole; a field beginning with "/" ends the values (it and
// what follows is a remark); a field behind the n-th is refused like a bad
// one (SECTION_FIELD_BEHIND).
// 1 on success; 0 at the end of the file (*field SECTION_FIELD_END) or with
// *field naming the bad field (its line feed then stays unread).
int Read_Section_Int_Line(FILE* f, int* values, int n, SectionField* field);

// ---- What the readers have read ------------------------------------------------
// Every reader of a design section notes the part of the file it has read:
// from the start of the line after its key line to where it stopped (after
// Check_Section_End: the next key line or the end of the file).  The read
// before the analysis then names every line of the design part that no
// section has read.

// Forgets the parts noted so far.
void Clear_Section_Extents();
// Notes the part from `from` (the start of the line after the key line) to
// the stream's position.
void Note_Section_Extent(FILE* f, long from);
// The parts noted since Clear_Section_Extents, as pairs [from, to).
int Section_Extent_Count();
void Section_Extent(int i, long* from, long* to);
// " (die Eingabedatei hat keinen Abschnitt KEY)" when the file has no line
// that begins with the key, else "": the cause behind an item that does not
// exist (a load case of a misspelt "LOADCASES"). The stream stays where it is.
std::string Section_Missing_Note(FILE* f, const char* key);

// 1-based number of the line in which the stream stands (counted from the
// start of the file; used only for messages).
int Section_Line_Number(FILE* f);

// Shows one read error of a design section: the head formatted from fmt,
// then " Abschnitt <section>, Zeile <n>" (without a section, a reader of a
// text that may stand in several sections: " Zeile <n>") and, with a failed
// field, the reason
// with the text read (": \"nan\" ist keine endliche Zahl.", ": \"1e39\" ist zu
// groß für eine Zahl einfacher Genauigkeit.", ": \"0\" steht hinter den
// Werten des Abschnitts.").  The line goes to
// the message output (standard error) and is kept for the error protocol of
// the run (Last_Design_Read_Error).
void Report_Section_Error(FILE* f, const char* section, const SectionField* field, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// Shows a message of the design readers that has no place in the file and
// keeps it like Report_Section_Error.
void Report_Design_Read_Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The last message of the design readers since Clear_Design_Read_Error
// (empty when there was none).
const char* Last_Design_Read_Error();
void Clear_Design_Read_Error();
