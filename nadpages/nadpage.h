// Editor pages and print tables of the national annex: what every page of a
// Eurocode block shares. A page is a scroll area of the caller's property
// sheet, cleared and laid out anew from the block at every call, its fields
// bound to the block's members by address. A print table writes the values of
// the active annex as "#SHOWTABLE" blocks into an open output document.
#pragma once

#include <cstdint>
#include <cstdio>

// The state of one page, kept for the program run. Colours and fonts are set
// on the first display (a zero highlight colour), the editable flag and the
// row flags at every build; the expanded flags keep the user's choice.
const int NAD_PAGE_FLAGS = 40;
const int NAD_PAGE_SECTIONS = 9;

struct NADPageState {
    int32_t editable;          // enable flag of every field, check box and option
    int32_t highlight;         // background of the clause and explanation columns
    int32_t heading;           // background bar of a section heading
    int32_t line;              // separator lines inside rows
    int32_t font_normal;       // 4096
    int32_t font_small;        // 4098: indices and explanation lines
    int32_t font_heading;      // 0x11000
    int32_t expanded[NAD_PAGE_SECTIONS];
    int32_t heading_enable;    // always 1: the section headings stay clickable
    int32_t flags[NAD_PAGE_FLAGS];
    int32_t never;             // never set: enable flag of read-only fields
    int32_t enables[4];        // enable flags that depend on other fields, set at every build
};

enum NADPageId { NAD_PAGE_EC0, NAD_PAGE_EC2, NAD_PAGE_EC3_1, NAD_PAGE_EC3_8, NAD_PAGE_EC5, NAD_PAGE_EC6,
                 NAD_PAGE_EC9, NAD_PAGE_COUNT };

// The state of a page (one static instance each).
NADPageState& NAD_Page_State(NADPageId page);
// Every page state back to the start of the program (tests).
void Reset_NAD_Pages();
// First display: colours and fonts; every display: the editable flag (0 or 1).
void NAD_Page_Begin(NADPageState& s, int editable);

// Row flags from the application registry for Eurocode page index i (2 EC2,
// 3 EC3, 5 EC5, 6 EC6, 9 EC9): with flag strings (or with no registry entry
// of the current application) flag k is what NAD_Row_Visible answers, and 1
// is returned; otherwise the n flags are cleared, *application gets the
// number of the current application and 0 is returned (the page then applies
// its own table).
int NAD_Page_Registry_Flags(int page, int32_t* flags, int n, int* application);

// Row forms: A (EC2, EC6, EC9) rectangles y-5 .. y+height, result y+height;
// B (EC5, EC3-8) rectangles y-10 .. y+height with a height of 1 counted as 2,
// result that lower edge; C (EC3-1) as B with the top at y-8 for the small font.
enum NADRowForm { NAD_ROW_A, NAD_ROW_B, NAD_ROW_C };

// One page row: with a non-zero height two highlighted rectangles (x 4..56 and
// 200..382), then the non-empty texts at x 10 (clause), 67 (symbol) and 206
// (explanation) on line y in the font. Answers the next y.
int Add_NAD_Page_Row(NADRowForm form, const NADPageState& s, int area, int y, int height, const char* clause,
                     const char* symbol, const char* explanation, int font);

// The bar of a section heading (x 4..382, y-13 .. y+6, heading colour) and
// the check box at x 26 with the title in the heading font, bound to
// *expanded and enabled by the common enable flag.
void Add_NAD_Section_Bar(const NADPageState& s, int area, int y, const char* title, int32_t* expanded);
// A section heading at line y: the bar (x 4..382, y-13 .. y+6) and the check
// box with the title bound to *expanded. Expanded, the empty row (at y+19 with
// height 11 or at y+24 with height 6, as empty_at says) and the column header
// "Kapitel" / "Parameter" / "Erläuterung" at y+30 follow, with a line 6 pixels
// below the header. Answers the y of the first row (y + 60), or y when the
// section is collapsed.
int Add_NAD_Section_Heading(NADRowForm form, const NADPageState& s, int area, int y, const char* title,
                            int32_t* expanded, int empty_at);

// Path of a picture of the package's folder NAD ("%DATA%\NAD\name"; the name
// "NAD\name" when the data folder is unknown), in a static buffer.
const char* NAD_Page_Picture(const char* name);

// ---- Print frame ------------------------------------------------------------------

// Flags 896 and 6 cm kept on one page.
void NAD_Print_Start(FILE* doc);
// The title block with the line (written as given, line feed included) and
// the annex name, then 0.5 cm up.
void NAD_Print_Title(FILE* doc, const char* title_line);
// The designation block of a norm; with_annex adds ", NA <annex name>". Then
// 0.5 cm up.
void NAD_Print_Designation(FILE* doc, int norm_code, int with_annex);
// The value table's head (block, column line, header) and its end.
void NAD_Print_Table_Begin(FILE* doc);
void NAD_Print_Table_End(FILE* doc);
// A partial-factor line of the steel and aluminium tables: the gamma byte
// with the index markup as label ("%-11.11s"), the value and the explanation.
void NAD_Print_Gamma_Line(FILE* doc, const char* index, double value, const char* explanation);
