// Number fields read as a whole: the rule of every text reader outside the
// design sections.  A field is one white-space separated word; an integer
// field is a decimal 32-bit whole number ("0x5", "12a" and "99999999999"
// are refused), a real field a finite number as a whole ("nan", "inf",
// "1e999" and "1.5x" are refused), a real kept in single precision also fits
// a float.  The readers keep the field's text and its line for the message.
#pragma once

#include <cstdint>
#include <cstdio>

enum WholeFieldResult {
    WHOLE_FIELD_OK = 0,
    WHOLE_FIELD_END = 1,         // end of the file or line instead of a field
    WHOLE_FIELD_NOT_NUMBER = 2,  // a real field that is no number
    WHOLE_FIELD_NOT_FINITE = 3,  // "nan", "inf", "1e999"
    WHOLE_FIELD_NOT_WHOLE = 4,   // an integer field that is no 32-bit whole number
    WHOLE_FIELD_NOT_SINGLE = 5,  // a finite real too large for single precision
    WHOLE_FIELD_EXTRA = 6        // a field behind the values of a line
};

// One field given as text (no white space inside).
int Parse_Whole_Int(const char* text, int32_t* v);
// A real is decimal: a hexadecimal one ("0x10") is no number.
int Parse_Whole_Real(const char* text, double* v);
int Parse_Whole_Float(const char* text, float* v);

// The next field of the stream after white space, at most size - 1 bytes kept
// (a longer field is consumed whole and shown cut, ending in "...", which the
// parsers refuse; a NUL byte is shown as '?'); false at the end of the stream.  *start (when given) gets the field's byte
// position (the stream's position at the end), for Whole_Field_Line.
bool Read_Whole_Field(FILE* f, char* text, int size, long* start);
// A field read and parsed; the result code (WHOLE_FIELD_END at the end of the
// stream), the text kept in text (48 bytes suffice for a message) and its
// position in *start.  *v is left untouched unless the field is whole.
int Read_Whole_Int(FILE* f, int32_t* v, char* text, int size, long* start);
int Read_Whole_Real(FILE* f, double* v, char* text, int size, long* start);
int Read_Whole_Float(FILE* f, float* v, char* text, int size, long* start);

// 1-based number of the line that holds byte `pos` of the stream (the
// stream's position is kept); counted only for a message.
int Whole_Field_Line(FILE* f, long pos);

// The end of a message for a result: ": \"nan\" ist keine endliche Zahl." and
// the like, the field's text quoted (": Dateiende statt einer Zahl." for the
// end).  Written into out (size bytes).
void Whole_Field_Reason(int result, const char* text, char* out, int size);
