// Document writer, line level: numbered outline headings with bookmarks and a
// hanging indent, plain text lines with automatic superscripts, small and
// title lines, the version header, lines marked "!!" in the right margin,
// check lines that compare a value with a limit, and tab-stop lists of cells.
//
// Writer versions above 334 (Get_Dad_Writer_Version) write through the
// paragraph core of base/docwriter; 334 and below write one-line
// "#SHOWTABLE" blocks and "#SHOWGRAFIC" headings directly. A null file writes
// nothing while the writer state (counters, bookmark groups, margins, tab
// list) is still kept. Printf-like routines format the caller's format once;
// the result is then written literally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// ---- Outline headings ------------------------------------------------------------
// Counters 0, levels used = min(levels, 6), every level's style and number
// width (0.28 cm for style 1, else 0.48 cm), flush = bit 0 of flags, no
// numbers = bit 1; no bookmark group open.
void Init_Dad_Outline(int levels, int style, int flags);
// One style per level in use; all six widths anew from the six styles.
void Set_Dad_Outline_Styles(const int* styles);
// Levels are held to 1..6; deeper counters stay.
int Get_Dad_Outline_Counter(int level);
void Set_Dad_Outline_Counter(int level, int value);
void Step_Dad_Outline_Counter(int level);
// The joined number of the last heading ("2.1."), null while no numbers.
const char* Get_Dad_Outline_Number();
void Dad_Outline_Numbers_Off();
void Dad_Outline_Numbers_On();
void Set_Dad_Bookmark_Level(int level);
void Set_Dad_Bookmark_Group_Level(int level);
// Sum of the number widths of the levels in use and the gap (0.35 cm; 0.3
// for three levels, 0.2 for four).
double Dad_Hanging_Indent();
// Heading of the level: 0 (and below) an unnumbered heading line, 1..6
// numbered, deeper levels count on level 6. Bookmarks: Dad_Heading opens a
// group at levels 1 .. min(group level, bookmark level - 1) (kind 16) and
// gives plain ones (kind 0) up to the bookmark level; _Plain none; _Bookmark
// the caller's kind; _Silent counts and sets the bookmark without printing
// (text form).
void Dad_Heading(FILE* file, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Dad_Heading_Plain(FILE* file, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Dad_Heading_Bookmark(FILE* file, int level, int kind, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void Dad_Heading_Silent(FILE* file, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Closes every open bookmark group.
void Close_Dad_Bookmarks(FILE* file);

// ---- Text lines -------------------------------------------------------------------
// One paragraph: trailing decimal zeros dropped when trimming is on, the bytes
// 0xFD and 0xFA raised as "2" and "3" (spans open at the byte re-opened after
// the raised digit).
void Dad_Text(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text Dad_Text writes for a formatted text (trimming and superscripts).
std::string Dad_Prepare_Text(const char* text);
// 1 when the position lies in a span opened by "╬" code (its last
// occurrence before the position, no "╬r" after it), else 0.
int Dad_In_Markup(const char* text, char code, int position);
int Dad_In_Lowered(const char* text, int position);
int Dad_In_Raised(const char* text, int position);
int Dad_In_Code_Underscore(const char* text, int position);
int Dad_In_Bold(const char* text, int position);
int Dad_In_Code_S(const char* text, int position);
// One paragraph with a tab stop of kind 50 at the position.
void Dad_Tab_Text(FILE* file, double position, const char* text);
void Dad_Tab_Printf(FILE* file, double position, const char* format, ...) __attribute__((format(printf, 3, 4)));
// A text line with "!!" in bold at the right margin unless no_mark.
void Dad_Note_Line(FILE* file, const char* text, int no_mark);
void Dad_Small_Line(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Dad_Title_Line(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The version line of a program folder of the package, right-aligned as a
// small line ("NAME Version: ???" when none is found).
void Dad_Version_Header(FILE* file, const char* name);

// ---- Comparisons and check lines -----------------------------------------------------
// '=', '>' or '<' for a against b rounded to the decimals.
char Relation_Char(double a, double b, int decimals);
// As Relation_Char, with the byte 0xF7 (approximately) when a lies below b by
// at most the tolerance.
char Relation_Char_Tol(double a, double b, int decimals, double tolerance);
// "a REL b" with the unit after each value (when given) in a static buffer;
// with a name the suffix "  \x88 NAME = VALUE UNIT" after the type's rule
// (3: b when a < b; 4: b when a > b; 2: a when a > b; others: a when a < b).
const char* Check_Text_Tol(double a, double b, int decimals, double tolerance, int type, const char* name,
                           const char* unit);
// "value REL limit" into dest (size bytes), with "  \x88  NAME = limit" when
// the relation ("<=", "=<", ">=", "=>", "<", ">") is violated. Answers dest.
char* Check_Text(const char* name, double value, const char* relation, double limit, int decimals, char* dest,
                 size_t size);
// Writes "label mark comparison╬r label2 mark text" as a note line
// ("!!" when failed and a failed text is given). 1 when met, 0 when failed;
// an unknown relation fails.
int Dad_Check_Line(FILE* file, const char* label, double value, const char* relation, double limit, int decimals,
                   const char* label2, const char* met_text, const char* failed_text);

// ---- Tab lists -----------------------------------------------------------------------
void Set_Dad_Tab_Style(int style);
int Get_Dad_Tab_Style();
// Opens a tab list of n cells per row at the positions (cm); a first
// position of 0 starts the first cell at the margin without a tab.
void Set_Dad_Tabs(int n, const double* positions);
void Set_Dad_Tabs2(double p1, double p2);
void Set_Dad_Tabs3(double p1, double p2, double p3);
// Next cell of the open list; the last cell of a row ends the line. Answers
// the new cell index (-1 while no list is open).
int Dad_Tab_Cell(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Dad_Tab_Row3(FILE* file, const char* cell1, const char* cell2, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Third cell: value 1 in format 1, " %c " with the relation, value 2 in format 2.
void Dad_Compare_Row(FILE* file, const char* cell1, const char* cell2, const char* format1, double value1,
                     char relation, const char* format2, double value2);
// As Dad_Compare_Row when met; else bold values, the note and "!!" at the
// right margin.
void Dad_Compare_Row_Mark(FILE* file, const char* cell1, const char* cell2, const char* format1, double value1,
                          char relation, const char* format2, double value2, int met, const char* note);
void Dad_Skip_Lines(double lines);
// Ends the block of the list; the tab-list state back to its start values.
void End_Dad_Tabs(FILE* file);
