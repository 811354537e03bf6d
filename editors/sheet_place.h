// The place of a centred sheet of the checks editor: the centre it was last
// shown at (the screen centre until then) and its corners there.
#pragma once

#include "platform/zudizarada.h"

struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};

// The corners of a w x h sheet centred on the place, shifted onto the screen.
inline void Sheet_Centred_Rect(SheetPlace& p, int w, int h, int* x1, int* y1, int* x2, int* y2)
{
    if (!p.placed)
        p = {true, NPIXEL_X / 2, NPIXEL_Y / 2};
    *x1 = p.cx - w / 2;
    *y1 = p.cy - h / 2;
    *x2 = *x1 + w - 1;
    *y2 = *y1 + h - 1;
    Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}
