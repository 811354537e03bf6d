// The key lines of the job file, taken in one pass before the design data are
// read: each block of the analysis part (before "SCHLUSS") and each design
// section may stand once, since every reader takes the first line with its
// key and never sees a second one (a job corrected by appending a block would
// be computed with the old values).  After the design sections are read, the
// lines of the design part that no section has read are named (warning 5011).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// A line of the job file that gives no value: it holds nothing but white
// space (an empty line, blanks, tabs, a CR), commas and counts of values
// left out ("3*"), up to its end or up to a "/" behind which stands a
// remark (" /", " / Ende", " ,").  It is no
// line of any block or section, and every reader of the job passes over it
// as over a blank line (a line of a list read as one that leaves every value
// to the line before would add a load twice).  A line that gives one value
// or more is a line, and the values it leaves out keep those of the line
// before.
bool Job_Line_Has_No_Value(std::string_view line);

struct JobKeyLines {
    std::vector<long> line_start;  // byte position of each line (index 0 = line 1)
    long end = 0;                  // size of the file
    int schluss = -1;              // index of the line "SCHLUSS" (-1: none)
};

// Reads the whole file once (the stream is rewound before and after) and
// fills *lines.  A key written twice is refused: the message names the block
// or section and both lines (Report_Design_Read_Error); 0 then, else 1.
int Check_Job_Key_Lines(FILE* f, JobKeyLines* lines);

// The first line behind "SCHLUSS" that the readers take as a section key,
// that begins with `lead` and that no section has read (Note_Section_Extent):
// its number (from 1) and its text as messages show it in *text; 0 when there
// is none. Lines before "SCHLUSS" (the title behind "AUFT") and lines a
// section reads as its data (the free text behind "PROG-ID") are no keys.
int First_Unread_Key_Line(FILE* f, const JobKeyLines& lines, char lead, std::string* text);

// Names every run of lines behind "SCHLUSS" that gives a value (see
// Job_Line_Has_No_Value) and lies in no part a section reader has noted (Note_Section_Extent): the
// first line of the run and its text, and how far the run goes, as warning
// 5011 of the design protocol and on the message output.  A run that begins
// at line `skip_line` (1-based; 0 for none) has been named already.  Answers
// the number of warnings.
int Warn_Unread_Job_Lines(FILE* f, const JobKeyLines& lines, int skip_line);
