// Reading helpers of the annex sections: whitespace-separated numbers read one
// by one until the first value that cannot be read, after which every further
// read fails and the block keeps what it has; and whole lines of limited
// length with their line end (LF or CR LF) removed.  Every number is one
// field that must be a number as a whole (a real finite, an integer a 32-bit
// whole number); the first field that is not is kept, with its line, for the
// message of the caller (Nad_Last_Read_Error).
#pragma once

#include <cstdint>
#include <cstdio>

// Why a field failed.
enum NadFieldFault {
    NAD_FIELD_OK = 0,
    NAD_FIELD_END = 1,         // end of the file instead of a number
    NAD_FIELD_NOT_NUMBER = 2,  // a real field that is no number
    NAD_FIELD_NOT_FINITE = 3,  // "nan", "inf", "1e999"
    NAD_FIELD_NOT_WHOLE = 4,   // an integer field that is no 32-bit whole number
    NAD_FIELD_HEADER = 5,      // the file does not begin with "NAD/Version <n>"
    NAD_FIELD_SECTION = 6,     // a section reader failed without a field
    NAD_FIELD_EXTRA = 7,       // a field behind the values of a section
    NAD_FIELD_NOT_FACTOR = 8,  // a partial factor that is not above 0
    NAD_FIELD_NO_SECTION = 9,  // text behind the header, but no section key at a line start
    NAD_FIELD_NOT_SINGLE = 10, // a finite real beyond single precision ("1e39")
    NAD_FIELD_TWICE = 11,      // a section key that stands twice (line and text: the second; first_*: the first)
    NAD_FIELD_RANGE = 12       // a factor outside its range (`what` says which and why)
};

struct NadReadError {
    int fault;         // NadFieldFault
    int line;          // line of the field (from 1)
    char text[48];     // the field as read (cut to 47 characters, a NUL shown as '?')
    char section[8];   // key of the section being read ("" in the header)
    int first_line;        // NAD_FIELD_TWICE: the line of the key's first section
    char first_text[48];   // NAD_FIELD_TWICE: that line
    char what[320];        // NAD_FIELD_RANGE: the factor, its row and its range
};

// The first failure since Nad_Clear_Read_Error (fault NAD_FIELD_OK when none).
const NadReadError& Nad_Last_Read_Error();
void Nad_Clear_Read_Error();
// Records a failure at byte `pos` of the file unless one is recorded already.
void Nad_Mark_Read_Error(FILE* f, int fault, long pos);
// After a section's values: true when only white space follows up to the
// next line that begins with '#' (the next section) or the end of the file;
// else the field found there is recorded (NAD_FIELD_EXTRA) and false.  A
// section whose values were shifted by a lost or doubled line mostly ends
// with such a field.
// With `key`, a line holding that key (after white space) also ends it.
bool Nad_Section_Ends(FILE* f, const char* key = nullptr);
// Records the next field as NAD_FIELD_NO_SECTION when one follows (false),
// else true.
bool Nad_Nothing_Follows(FILE* f);
// Records a section key that stands a second time (NAD_FIELD_TWICE) unless
// a failure is recorded already: the key, the first line and the second.
void Nad_Mark_Section_Twice(const char* key, int first_line, const char* first_text, int line, const char* text);
// Keeps the section key for the failure recorded last.
void Nad_Set_Read_Error_Section(const char* key);
// The message of the last failure for the file named `file`, e.g.
// `Lesefehler: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 57: "x" ist keine Zahl.`
void Nad_Format_Read_Error(const char* file, char* out, int size);

// ---- Warnings -------------------------------------------------------------------
// Values that a stored file may hold and the run keeps using, but that say
// something other than their row can mean: each is kept with its section,
// line and text, so that the caller can name the file.
enum NadWarningKind {
    NAD_WARN_SELECTOR = 1,  // a two-way selector outside 1 and 2 (acts as 2)
    // 2 and 3 are no longer given: a partial factor above 3 (an action
    // factor below 0) and a combination factor outside 0 to 1 are refused.
    NAD_WARN_SECTION = 4,   // a section key the reader does not know (the section is not read)
    NAD_WARN_MODE = 5,      // the mode flag of row 17 of #EC2 differs from the header's
    NAD_WARN_MATERIAL = 6,  // a partial factor of a material below 1 (it would raise the resistance)
    NAD_WARN_RANGE = 7      // a coefficient outside the range its clause gives (`what` names both)
};

struct NadWarning {
    int kind;          // NadWarningKind
    int line;          // line of the value (from 1)
    char text[48];     // the value as read
    char section[8];   // key of the section ("#EC2"), or the unknown key itself
    char what[120];    // NAD_WARN_RANGE: the coefficient and its range, e.g. "alpha_cc ... zwischen 0.8 und 1.0"
};

void Nad_Clear_Warnings();
int Nad_Warning_Count();
// The i-th warning since Nad_Clear_Warnings (null beyond the count).
const NadWarning* Nad_Warning(int i);
// Records a warning at byte `pos` of the stream (the line is counted now).
void Nad_Add_Warning(FILE* f, int kind, long pos, const char* text, const char* section,
                     const char* what = nullptr);
// The section key that the value readers give their warnings.
void Nad_Set_Warning_Section(const char* key);
// The text of a warning for the file named `file`, e.g.
// `Nationaler Anhang: Datei TANK_EC2.NAD, Abschnitt #EC2, Zeile 164: Wahlschalter
// "3" ist weder 1 noch 2 (wirkt wie 2).`
void Nad_Format_Warning(const NadWarning& w, const char* file, char* out, int size);

class NadValueReader {
public:
    explicit NadValueReader(FILE* f) : f_(f), ok_(f != nullptr) {}
    bool ok() const { return ok_; }
    FILE* stream() const { return f_; }
    // One number field; false (and the value untouched) when it cannot be
    // read as a whole.
    bool real(double& v);
    bool integer(int32_t& v);
    bool reals(double* v, int n);
    // A partial factor: a real above 0 (a factor of 0 or below would divide
    // a strength by nothing or turn it round).
    bool factor(double& v);
    // A partial factor of a material: above 0 as factor(); one above 3 is
    // refused as out of range (NAD_FIELD_RANGE, naming `row`, e.g. "gamma_c
    // der ständigen und vorübergehenden Bemessungssituation"), one below 1
    // kept with a warning.
    bool material_factor(double& v, const char* row);
    // A coefficient whose clause bounds it: a value outside lo to hi is kept
    // with a warning naming it (`name`, e.g. "alpha_cc") and its clause.
    bool bounded(double& v, double lo, double hi, const char* name, const char* clause);
    // A partial factor of an action: a value below 0 or above 3 is refused
    // as out of range, naming `row` (0 and favourable values below 1 are
    // valid).
    bool action_factor(double& v, const char* row);
    // A combination factor: a value outside 0 to 1 is refused as out of
    // range, naming `row` (e.g. "psi0 von \"Wind\" (Hochbau)").
    bool psi(double& v, const char* row);
    // Refuses the field that begins at or after byte `start` (white space
    // before it passed over) as a factor outside its range
    // (NAD_FIELD_RANGE, `what` naming the factor, its row and its range);
    // the read fails from here on.  Answers false.
    bool refuse_range(long start, const char* what);
    // The stream position, for refuse_range (-1 once the read has failed).
    long position() const;
    // A two-way selector: a value other than 1 and 2 is kept with a warning.
    bool selector(int32_t& v);
    // A number read and dropped.
    bool skip_real();
    // A word of at most size - 1 characters (the rest of a longer word too is
    // consumed).
    bool word(char* buf, int size);

private:
    // The next field into text (48 bytes) with its start and whether it was
    // cut or held a NUL; at the end of the file the read fails with the end.
    bool field(char* text, long* start, bool* damaged);
    // v within lo .. hi; else the field at `start` is refused (refuse_range)
    // as "ist <row> und liegt nicht zwischen lo und hi (<kind>)".
    bool in_range(long start, double v, double lo, double hi, const char* row, const char* kind);

    FILE* f_;
    bool ok_;
};

// Reads the next line, keeps at most size - 1 characters, drops the line end;
// false at the end of the stream.
bool Nad_Read_Line(FILE* f, char* buf, int size);
// Copy of text cut to size - 1 characters.
void Nad_Copy_Text(char* dst, int size, const char* text);
// Output stream in a checked state: false when the stream had an error.
bool Nad_Stream_Ok(FILE* f);
// Folder of the package data (the built-in annexes under NAD\): the variable
// DATA, and without it the data folder the program was built with (the
// repository's data/, or what the build names), so that a run without any
// set-up finds the package's annex "Deutschland". Null only when neither
// exists.
const char* Nad_Data_Folder();
