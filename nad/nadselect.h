// Choosing the active annex in the package's interactive programs: the sheet
// "Nationale Anwendungsdokumente" with the annex list and the start of the
// package's annex editor, the warning when the annex linked to a project
// cannot be found, and the annex flags from the bitmap NAD\EuroFlags.bmp
// under DATA (cell k starts at x = 19 k; ids of 20 and more, and negative
// ones, take the cell at x = 323). A missing bitmap draws empty cells.
#pragma once

#include <cstdint>

#include "nad/nadsheet.h"

// Width of a flag cell in the bitmap, and the cell of unknown ids.
const int NAD_FLAG_STEP = 19;
const int NAD_FLAG_OTHER_X = 323;
// Widest name drawn in the annex list (pixels); longer names end in "...".
const int NAD_LIST_NAME_WIDTH = 180;

// The sheets' part of the store's module state (nadstate.h); all zero is the
// start.
struct NADSelectState {
    NadSheetPlace selection_place;
    NadSheetPlace warning_place;
    intptr_t pending;        // list name clicked since the last drawing, 0 = none
    int32_t colours_set;
    int32_t white, dark_red, blue;
    int32_t flag_bitmap_ok;  // the flag bitmap exists (checked per list drawing)
    char flag_bitmap[600];
};

// The selection sheet; answers the result of Activate_NAD for the name
// chosen (ok), or for the name from before the sheet (break). Without a form
// toolkit the sheet cannot open and the active name is activated again.
int NAD_Selection_Sheet();
// Makes the name active ("lokale Definitionen" stands for "Deutschland";
// null makes "Deutschland" active and answers the activation's result) and
// shows the sheet "Warnung" when the annex cannot be found; 0, or the result
// of the selection sheet when the user opens it from the warning.
int NAD_Missing_Warning(const char* name);
// Draws the annex list into the scroll area: the name clicked since the last
// drawing becomes active first; one row of 35 pixels per annex with its flag,
// its name (blue for the two built-in annexes) and a click region carrying
// the name; the active annex on a white box.
void Draw_NAD_List(int area);
// Flag of the active annex at (x, y) into (x + 24, y + 18).
void Draw_Active_NAD_Flag(int x, int y);
// Flag cell k of the bitmap into the rectangle; mode goes to the picture call.
void Draw_NAD_Flag(int x1, int y1, int x2, int y2, int mode, int k);
// A further entry of the package's programs that opens the selection sheet.
int NAD_Select_Entry();
