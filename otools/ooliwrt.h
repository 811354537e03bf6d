// Document writer: the shared state of the writer that prints report
// documents (paragraphs, tables, graphics) into an open output file, and the
// small operations on it. Vertical layout goes to the layout library as
// moves, reservations, margins and stored positions written into the same
// file. Every operation that writes takes the file first; a null file writes
// nothing while the state is still kept, so one report routine runs with or
// without output.
#pragma once

#include <cstdint>
#include <cstdio>

// Line heights of the writer in cm.
const double DAD_LINE_CM = 0.38;
const double DAD_SMALL_LINE_CM = 0.286;
const double DAD_HALF_LINE_CM = 0.19;
const int DAD_POSITION_SLOTS = 10;

const int DAD_OUTLINE_LEVELS = 6;
const int DAD_MAX_TABS = 100;

// Numbered outline headings (ooliwrt_text.h).
struct DadOutlineState {
    int32_t counters[DAD_OUTLINE_LEVELS] = {};  // current number of levels 1..6
    int32_t levels_used = 3;                    // deepest level in use; sets the hanging indent
    int32_t styles[DAD_OUTLINE_LEVELS] = {1, 1, 1, 1, 1, 1};
    double widths[DAD_OUTLINE_LEVELS] = {};     // cm of each level's number part
    int32_t flush = 0;                          // number, blank, title; no indent
    int32_t no_numbers = 0;
    char number[64] = "???";                    // joined number of the last heading
    int32_t bookmark_level = 2;                 // headings up to this level get bookmarks
    int32_t group_level = 3;
    int32_t last_group = -1;                    // level of the innermost open bookmark group
    int32_t silent = 0;
};

// Tab-stop lists of cells (ooliwrt_text.h).
struct DadTabListState {
    int32_t style = 7;            // paragraph style of tab lists
    int32_t cells_per_row = 0;
    int32_t cell_index = -1;      // next cell within its row
    int32_t open = 0;
    int32_t end_pending = 0;      // stops set while a list was open
    int32_t first_without_tab = 0;
    int32_t stop_count = 0;       // the stops handed to the text core
    double stops[DAD_MAX_TABS] = {};
};

// The one state of the document writer.
struct DadWriterState {
    double text_width = 17.0;        // cm, usable width of the page
    float left_margin = 0.0f;        // cm, last handed to the layout library
    float right_margin = 0.0f;
    int32_t text_style = 7;          // paragraph style of plain text lines
    int32_t trim_decimals = 0;       // plain lines lose trailing decimal zeros
    int32_t slot_used[DAD_POSITION_SLOTS] = {};
    DadOutlineState outline;
    DadTabListState tabs;
};
DadWriterState& Dad_Writer_State();
// Everything of the writer back to its start values.
void Reset_Dad_Writer_State();

double Get_Dad_Text_Width();
void Set_Dad_Text_Width(double width);

// Vertical moves and reservations; each answers the layout call's result
// (-1 for a null file).
int Dad_Move_Lines(FILE* file, double lines);          // lines x 0.38 cm
int Dad_Move_CM(FILE* file, double cm);
int Dad_Set_Y_Mode4(FILE* file);                       // follows a side-by-side table
int Dad_Reserve_Lines(FILE* file, double lines);       // lines x 0.38 cm on one page
int Dad_Reserve_Small_Lines(FILE* file, double lines); // lines x 0.286 cm

// Store the margin and hand both margins to the layout library (mode 1).
void Set_Dad_Left_Margin(FILE* file, double cm);
void Set_Dad_Right_Margin(FILE* file, double cm);
double Get_Dad_Left_Margin();
double Get_Dad_Right_Margin();

// The current y position stored under the first free slot (0..9), which is
// answered; -1 for a null file, and -1 with the logged line "Fehler in
// 'Take_Dad_Position_Slot': Kein Positionierungsindex mehr frei!" when all
// ten are in use.
int Take_Dad_Position_Slot(FILE* file);
// Back to the position of a slot in use (written only with a file); the slot
// becomes free (or stays in use with _Keep). A free slot writes nothing.
void Restore_Dad_Position(FILE* file, int slot);
void Restore_Dad_Position_Keep(FILE* file, int slot);
void Free_Dad_Position_Slot(int slot);
void Free_All_Dad_Position_Slots();

// Characters per line of the font index (0..10; 96 for any other), scaled to
// the width left of the left margin and cut to whole characters.
int Dad_Chars_Per_Line(int index);
int Dad_Chars_Per_Current_Line();
void Set_Dad_Text_Style(int style);
int Get_Dad_Text_Style();
void Set_Dad_Trim_Decimals(int on);
int Get_Dad_Trim_Decimals();
// Length without trailing blanks; 0 for null.
int Dad_Trimmed_Length(const char* text);
// Printed width of a text with markup: its printed length less one character
// for every five small characters (raised or lowered spans), 0 for null.
int Dad_Visible_Length(const char* text);
