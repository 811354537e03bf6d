// General tools of the library components: the tracked allocators built on
// base's Realloc_Mem/Free_Mem (a new block counts once, every request gets
// the extra bytes, running out of memory ends the program through the memory
// stop), small string routines that never write past the length they are
// given, the probe for the package's cross-section program, German words for
// numbers and integer lists, and the reading and comparing of version texts.
//
// Text results live in one static buffer per routine that its next call
// overwrites; null texts give empty results or 0.
#pragma once

#include "base/trackmem.h"

#include <cstdint>

// ---- Tracked allocation ------------------------------------------------------
// New block of size + extra bytes, all zero; counted once.
void* Alloc_Mem_Zero(int32_t size);
// Heap copy of the text through the tracked allocator, counted once; null for
// a null text.
char* Strdup_Mem(const char* text);
// Answers the pointer; a null pointer is an exhausted memory: the message
// "Speicher nicht aussreichend!" through the message output, then the memory
// stop (exit code 3).
void* Check_Mem(void* p);
// Matrix of rows x columns doubles in one block: the row addresses first, row
// i starting at the i * columns-th double behind them. Every row address is
// set anew after each (re)allocation; values are not moved when the number of
// columns changes. A new block counts once. Null (the old block untouched)
// when rows or columns is 0 or less.
double** Alloc_Double_Matrix(double** old, int32_t rows, int32_t columns);
// Resizes *block to n doubles (+ the extra bytes), copies the n values into
// it and stores the block in *block. With n = 0 and no extra bytes the block
// is freed and *block becomes null. A negative n counts as 0; null values
// leave the contents as they are.
void Copy_Double_Array_Mem(int32_t n, double** block, const double* values);

// ---- Table, probe, strings -----------------------------------------------------
// y at x in a table of n points in any order: the points are sorted by x
// (equal x, at 4 decimals, keep their input order); below the first point and
// above the last the first or last two points extrapolate. A jump (two points
// of the same x with different y) answers 1e100 for x >= 0 and -1e100 for
// x < 0. 0 for n < 1 (or null arrays), ys[0] for n = 1.
double Interpolate_Unsorted_Table(int32_t n, const double* xs, const double* ys, double x);
// 1 when the program Q.exe exists in the folder 7W-BVOK of the package's
// program directory (EXEC). Probed once per run; 0 without EXEC.
int Has_Cross_Section_Program();
// Trailing blanks become terminators walking back from the end (a line feed
// or terminator is passed over, any other character stops).
void Trim_Trailing_Blanks(char* text);
// At most len - 1 characters of src, the rest of the len bytes zero; nothing
// for a null argument or len <= 0. Answers dest.
char* Copy_String_N(char* dest, const char* src, int32_t len);
// Exactly len characters (src cut or padded with blanks; a null src counts as
// empty) and a terminator at position len: dest needs len + 1 bytes. Nothing
// for a null dest or len <= 0. Answers dest.
char* Copy_String_Padded(char* dest, const char* src, int32_t len);

// ---- German texts of numbers -----------------------------------------------------
// "1 bis 5, 7 und 9": runs of consecutive values joined by "bis" (the last
// value never belongs to a run), the last comma read as "und". Empty for
// count <= 0 or null values.
const char* Int_List_Text(int32_t count, const int32_t* values);
// The number in words with a capital first letter ("Einhunderteins"); "Null"
// for 0; "Zahl zu gross" for 4294967286 and above.
const char* Get_Zahlwort(uint32_t n);
// Building blocks of Get_Zahlwort, lower case. final_one selects "eins" for a
// last unit 1 (else "ein"). "-Fehler-" for arguments out of their range.
const char* Zahlwort_Bis_19(uint32_t n, int final_one);
const char* Zahlwort_Zehner(uint32_t tens_digit);
const char* Zahlwort_Bis_99(uint32_t n, int final_one);
const char* Zahlwort_Bis_999(uint32_t n, int final_one);
const char* Zahlwort_Tausend(uint32_t n);
const char* Zahlwort_Million(uint32_t n);
const char* Zahlwort_Milliarde(uint32_t n);
// Count word: 0 "keiner", 1 "einer", 2 .. 9 in words, any other the digits.
const char* Get_Anzahlwort(int32_t n);

// ---- Version texts -----------------------------------------------------------
// The last blank-separated word of the text read as number, separator,
// number, separator, suffix of up to four characters. Each output that is
// not null gets its part (defaults 0, 0, "???"); the suffix output (4 bytes)
// receives up to three characters, zero-filled.
void Parse_Version_String(const char* text, int32_t* first, int32_t* second, char* suffix);
// 1 when a is newer, -1 when b is newer (second numbers first, then first
// numbers), else the byte comparison of the suffixes.
int Compare_Version_Strings(const char* a, const char* b);
// Second number of the version line of the package's program folder; the
// value of the previous call when no line can be read (0 at first).
int32_t Get_Program_Version_Number(const char* name);

// Probe result, remembered version and list buffer back to their start.
void Reset_Olwa_State();
