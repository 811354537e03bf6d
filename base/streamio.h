// The program's stream-function table, handed to the dialog library so that
// library and program share one run-time library for their streams, and the
// small stream and string helpers of every text-file reader and writer outside
// the analysis core: names between the bytes 0xAE and 0xAF, keyword-line
// search, line skipping, number lines and fixed-width string copies.
#pragma once

#include <cstdio>

#include "platform/zudizarada.h"

// Opening and closing byte of a name in the program's files (CP850 « and »).
const int NAME_OPEN_BYTE = 0xAE;
const int NAME_CLOSE_BYTE = 0xAF;

// ---- Stream-function table ---------------------------------------------------
// The formatted entries of the table: they forward to the C library's engine.
int Stdio_Fscanf(FILE* f, const char* fmt, ...);
int Stdio_Fprintf(FILE* f, const char* fmt, ...);
int Stdio_Sscanf(const char* s, const char* fmt, ...);
int Stdio_Sprintf(char* buf, const char* fmt, ...);
// The program's one table (count 18, then fopen .. sprintf).
StdioFctTable* Get_Stdio_Table();
// Hands the program's table to the dialog library (KBZSetStdioFctPtr).
void Register_Stdio_Table();
// Register_Stdio_Table, then the mouse wheel on; once when the graphics start.
void Init_Stdio_And_Wheel();

// ---- Quoted and delimited strings -------------------------------------------
// Writes 0xAE, the text (nothing for null), 0xAF; 0 on success, 1 on failure.
// Guillemets inside the text are written as '<' and '>'.
int File_Write_Quoted(FILE* f, const char* text);
// Writes open byte, text, close byte; 0 on success, 1 on failure.
int File_Write_Delimited(FILE* f, const char* text, int open, int close);
// Skips blanks, tabs and line ends; reads «name» into buf (>= 100 bytes), at
// most 99 bytes, the rest of a longer name stays in the stream (a closing
// byte directly after the 99th byte is taken with the name).  Answers the
// stored length; 0 with an empty buffer when no 0xAE follows (byte consumed).
int File_Read_Quoted(FILE* f, char* buf);
// As File_Read_Quoted with a buffer size and own delimiters; a longer name is
// cut and the stream left after the closing byte.  -1 for null arguments or
// size <= 0.
int File_Read_Delimited(FILE* f, char* buf, int size, int open, int close);
// «name» of up to 255 bytes into buf (>= 256 bytes), a closing byte directly
// after the 255th taken with it; -1 when no 0xAE follows.
int Read_Guillemet_String(FILE* f, char* buf);
// Reads past blanks, tabs and line ends; answers the first other character
// (consumed), EOF at the end or for a null stream.
int File_Skip_Blanks(FILE* f);
int Skip_Blanks(FILE* f);

// ---- Lines -------------------------------------------------------------------
// Finds the first line starting with the key (first 100 characters of the
// key); 1 with the stream at the start of the next line, else 0.
int File_Find_Key_Line(FILE* f, const char* key, int rewindFirst);
// Skips the rest of the line and its line feed; answers the last character.
int File_Skip_Line(FILE* f);
// Current line without its line end (a trailing CR is dropped too), cut to
// size - 1; answers stored characters + 1; -1 for a null buffer or size < 1.
int File_Read_Line(FILE* f, char* buf, int size);

// ---- Number lines ------------------------------------------------------------
// One line (at most 199 characters) of up to n integers ("%i" forms) or
// doubles; missing values are 0; 1 when a line was read, else 0.
int Read_Int_Line(FILE* f, int* values, int n);
int Read_Double_Line(FILE* f, double* values, int n);
// Up to n numbers across line ends; the rest 0; answers how many were read.
int Read_Ints(FILE* f, int* values, int n);
int Read_Doubles(FILE* f, double* values, int n);

// ---- Strings -----------------------------------------------------------------
// Flags of Str_Trim and Str_Copy_Trim_Pad.
const int STR_TRIM_LEADING = 1;
const int STR_TRIM_TRAILING = 2;
const int STR_PAD_BLANKS = 4;
// Trims in place; answers the new length.
int Str_Trim(char* text, int flags);
// Copy cut to size - 1, trimmed, optionally padded with blanks to size - 1.
int Str_Copy_Trim_Pad(const char* src, char* buf, int size, int flags);
// Exactly min(n, size - 1) bytes of a fixed-width field, then a terminator.
void Str_Copy_N(const char* field, char* buf, int size, int n);
// Text into a blank-padded fixed-width field without terminator.
void Str_Copy_Pad_Blanks(const char* text, char* field, int width);
