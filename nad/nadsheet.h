// What the annex store's sheets share: a property sheet of a given size
// around a remembered centre (the screen centre at first), kept on the
// screen, with its scroll areas reached through the form toolkit's service
// table, and the paths of the package's bitmaps under DATA.
#pragma once

#include "base/formsvc.h"

// Codes of the annex sheets' edit loops.
enum NadSheetCode {
    NAD_SHEET_OK = 1,       // the sheet's ok button
    NAD_SHEET_BREAK = 2,    // break button, Esc, window closed
    NAD_SHEET_AREA = 3,     // a click in the first scroll area
    NAD_SHEET_AREA2 = 4,    // a click in the second scroll area
};

// Values the bitmap buttons of the sheets store.
enum NadButtonValue {
    NAD_BUTTON_CANCEL = 1,
    NAD_BUTTON_OK = 2,
    NAD_BUTTON_EDIT = 3,
    NAD_BUTTON_OPTIONS = 4,
    NAD_BUTTON_SELECT = 5,
};

// Where a sheet was last shown.
struct NadSheetPlace {
    int placed;
    int cx, cy;
};

struct NadSheet {
    const ScrollAreaServices* svc;
    int x1, y1, x2, y2;  // screen rectangle, x2 - x1 = width
};

// Defines and places the sheet (break code NAD_SHEET_BREAK) and remembers
// its centre; false (nothing opened) while no form toolkit is installed.
bool Nad_Open_Sheet(NadSheet& sheet, NadSheetPlace& place, const char* title, int width, int height);
// A scroll area over the rectangle (offsets from the sheet's corner) with an
// escape area that ends the sheet's edit with the code; the slot or -1.
int Nad_Sheet_Area(const NadSheet& sheet, int left, int top, int right, int bottom, int vslider, int code);
// Activates the sheet.
void Nad_Show_Sheet();
// Releases the slots (-1 skipped) and closes the sheet.
void Nad_Close_Sheet(const NadSheet& sheet, int slot1, int slot2);

// "%DATA%\NAD\<file>" in the system's path form; false with DATA unset or a
// path too long (the bitmaps then draw empty cells).
bool Nad_Bitmap_Path(const char* file, char* out, int size);
// Pixel width of a text in a font.
int Nad_Text_Width(const char* text, int font);
