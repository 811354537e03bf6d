// Document writer, collected texts: eleven text lists written as plain,
// bulleted, numbered, warning, small or tab-stop lists or inside a frame; the
// symbol legend, the literature list, pictures from the package's font folder
// and the factor table of load combinations.
//
// Caller texts are formatted once and written literally. A null file writes
// nothing (a text list is still released by writing it).
#pragma once

#include <cstdint>
#include <cstdio>

// ---- Text lists ---------------------------------------------------------------------
const int DAD_TEXTLISTS = 11;        // numbered 0..10
const int DAD_TEXTLIST_LINES = 100;  // lines a list holds
const int DAD_TEXTLIST_LINE = 300;   // bytes of one line (299 characters)

// Starts list n: in use, no lines, width 0 (the kind stays).
void Init_Dad_Textlist(int n);
// Starts list n as a tab list of two or three cells a row at these positions
// (shared by all tab lists).
void Init_Dad_Textlist_Tabs2(int n, double p1, double p2);
void Init_Dad_Textlist_Tabs3(int n, double p1, double p2, double p3);
// One formatted line (cut at 299 characters) while the list is in use and
// holds fewer than 100 lines. A line of blanks only is a blank line; a line
// beginning with "+" continues the text line before it.
void Add_Dad_Textlist_Line(int n, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Is_Dad_Textlist_Used(int n);
// The stored line; "?????" when the list is not in use or the index is outside.
const char* Get_Dad_Textlist_Line(int n, int index);
// Text lines + blank lines.
int Get_Dad_Textlist_Count(int n);
int Get_Dad_Textlist_Kind(int n);
// Drops the last lines: as many as min(k, text lines).
void Drop_Dad_Textlist_Lines(int n, int k);
// Writes list n and releases it. Kind 1 by type: 0 plain, 1 bullets,
// 2 numbered, 3 warnings (each a "#SHOWTABLE" block), 4 small lines, other
// plain lines without a block. Kinds 2 and 3 as a tab list; the kind then
// returns to 1.
void Write_Dad_Textlist(int n, int type, FILE* file);
// The list in a frame of width cm (negative: the list's width x 0.18 cm)
// drawn behind it, with normal (0.38 cm) or small (0.286 cm) lines.
void Write_Dad_Textlist_Framed(FILE* file, int n, double width);
void Write_Dad_Textlist_Framed_Small(FILE* file, int n, double width);
// Height of the frame of list n with the line height (cm).
double Dad_Textlist_Frame_Height(int n, double line_height);

// ---- Symbol legend -------------------------------------------------------------------
// Up to 75 entries: name (25 characters), explanation (200), the combined
// line name "╬r - " explanation "╬r". Names are written literally; the
// explanation of Add_Dad_Legend is the format of the arguments. Each answers
// the new count, or 0 when the name is listed already or the legend is full.
void Clear_Dad_Legend();
int Add_Dad_Legend(const char* name, const char* explanation, ...) __attribute__((format(printf, 2, 3)));
int Add_Dad_Legend_Number(const char* name_format, const char* explanation, int number);
// The literature text gets its number; the explanation format takes it.
int Add_Dad_Legend_Literature(const char* name, const char* explanation_format, const char* literature);
int Add_Dad_Legend_Literature_Number(const char* name_format, const char* explanation_format, int number,
                                     const char* literature);
int Get_Dad_Legend_Count();
const char* Get_Dad_Legend_Line(int index);  // null outside
void Mark_Dad_Legend();
void Reset_Dad_Legend_To_Mark();
void Drop_Dad_Legend(int k);
// As running small lines, and as a two-column tab list.
void Write_Dad_Legend(FILE* file);
void Write_Dad_Legend_Table(FILE* file);

// ---- Literature ----------------------------------------------------------------------
// Up to 20 texts (199 characters), numbered from 1 in the order of first use.
void Clear_Dad_Literature();
// The number of an equal text already listed, else the text is appended;
// 0 when the list is full.
int Add_Dad_Literature(const char* text);
void Write_Dad_Literature(FILE* file);

// ---- Pictures --------------------------------------------------------------------------
// Folder (99 characters) put in front of picture names.
void Set_Dad_Picture_Folder(const char* folder);
// The picture (width, height in cm) in a "#SHOWGRAFIC" block, named
// "%FONT%\folder name" for the viewer; framed without the folder.
void Dad_Picture(FILE* file, double width, double height, const char* name);
void Dad_Picture_Framed(FILE* file, double width, double height, const char* name);

// ---- Factor table ------------------------------------------------------------------------
struct DadFactorRow {
    char* name;         // tracked text or null
    int32_t situation;  // design situation number
    double* factor1;    // one per load case (1.0)
    double* factor2;
};

struct DadFactorTable {
    int32_t condensed;      // the table gets flag 8 besides 1
    int32_t no_names;       // no column "Bezeichnung" (1)
    int32_t no_situations;  // no column "Bemessungssit."
    int32_t load_cases;     // n
    int32_t* numbers;       // 1..n; -1 leaves a load case out
    int32_t rows;           // m
    DadFactorRow* row;
    const char* (*situation_text)(int32_t situation);
    const char* (*load_case_name)(int32_t load_case);
};

// Start values for n load cases and m combinations (tracked arrays).
void Init_Dad_Factor_Table(DadFactorTable* table, int32_t n, int32_t m);
void Free_Dad_Factor_Table(DadFactorTable* table);
// The table through DadTabelle; with a null file only the factor texts.
void Write_Dad_Factor_Table(FILE* file, DadFactorTable* table);
// Factor text of a row of the last written table, or "???".
const char* Get_Dad_Factor_Text(int32_t row);

// Lists, legend, literature, picture folder and factor texts back to start.
void Reset_Dad_Lists();
