// Reading helpers of the annex sections: whitespace-separated numbers read one
// by one until the first value that cannot be read (or is not finite), after
// which every further read fails and the block keeps what it has; and whole
// lines of limited length with their line end (LF or CR LF) removed.
#pragma once

#include <cstdint>
#include <cstdio>

class NadValueReader {
public:
    explicit NadValueReader(FILE* f) : f_(f), ok_(f != nullptr) {}
    bool ok() const { return ok_; }
    // One number ("%lf" / "%d"); false (and the value untouched) when it
    // cannot be read.
    bool real(double& v);
    bool integer(int32_t& v);
    bool reals(double* v, int n);
    // A number read and dropped.
    bool skip_real();
    // A word of at most size - 1 characters (the rest of a longer word too is
    // consumed).
    bool word(char* buf, int size);

private:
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
