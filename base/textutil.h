// Text and file utilities shared by the dialogs, editors and long
// computations: the keyword-line search in text files, line reading, blank
// trimming and padding, the German umlauts between the window code page and
// code page 850, and the pick test of a point against a segment.  The text
// results live in one buffer per function that its next call overwrites.
#pragma once

#include <cstdio>

// Rewinds the stream and reads its lines until one begins with the key;
// 0 at the end of the stream (or for a null key or stream), else 1 with the
// stream at the start of the line behind the key line, however long it is.  When an
// out integer is given, the number right after the key ("%d") is stored in it;
// it stays unchanged when there is none.
int Find_Key_in_File(const char* key, FILE* f, int* value);
// As Find_Key_in_File, but leaves the stream right behind the key on its
// line, so that what follows the key (on that line or below) can be read.
int Seek_Key_in_File(const char* key, FILE* f);
// One line into buf without its line feed; null at the end of the stream, for
// a null buffer or stream or a size <= 0.  A longer line is continued by the
// next call.
char* Read_Text_Line(char* buf, int size, FILE* f);
// The text (at most 511 characters) without leading and trailing blanks.
const char* Trim_Blanks(const char* text);
// Length without trailing blanks (0 for null).
int Trimmed_Length(const char* text);
// The text cut or padded with blanks to exactly n characters (0 <= n <= 511).
const char* Pad_String(const char* text, int n);
// Every blank becomes '?' (and back); answers the length.
int Blanks_To_Question_Marks(char* text);
int Question_Marks_To_Blanks(char* text);
// Copies (at most 511 characters) with the seven German letters converted
// from the window code page to code page 850 and back.
const char* Ansi_To_Dos_Umlauts(const char* text);
const char* Dos_To_Ansi_Umlauts(const char* text);
// Copy of a code-page-850 text with the seven letters as HTML entities.
const char* Umlauts_To_Html(const char* text);
// 1 for a value >= 0, else -1.
int Sign_Of_Value(double value);

// Pick tolerance in pixels (initially 0).
void Set_Pick_Tolerance(int pixels);
int Get_Pick_Tolerance();
// 1 when (px, py) lies within the pick tolerance of the segment, else 0.
int Point_Near_Segment(int x1, int y1, int x2, int y2, int px, int py);

// A deadline on the process clock: Start_Timeout sets it the given seconds
// ahead, Timeout_Passed answers 1 once the clock has reached it.
void Start_Timeout(int seconds);
int Timeout_Passed();

// Back to the start state (pick tolerance 0, no deadline).
void Reset_Text_Utilities();
