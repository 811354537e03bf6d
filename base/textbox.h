// Three small helpers of the dialogs: the check of a file name typed by the
// user, a copy of a text with its apostrophes replaced, and a framed, filled
// box with a clipped text in the raster view.
#pragma once

// 1 when the name (without directory) is acceptable, else 0; with the
// message flag a rejected name is explained in a message box. "." and ".."
// and names holding \ / : * ? " < > | are rejected; every other name (the
// empty one too) is accepted.
int Check_File_Name(const char* name, int message);

// A copy of at most 511 characters in one module buffer (valid until the next
// call) with every apostrophe replaced by 0xB4.
const char* Replace_Apostrophes(const char* text);

// No fill or no text colour.
const int NO_COLOUR = -10000;
// Framed box (frame style > 0: 1 pixel for styles 1 and 2, 2 pixels above),
// filled unless the fill colour is NO_COLOUR, with the text aligned (pxBTxt)
// in the inner box in the raster font (negative: the current one) unless the
// text is null or its colour is NO_COLOUR. Colour and view are restored and
// the screen flushed.
void Draw_Text_Box(int x1, int y1, int x2, int y2, const char* text, int align, int frame, int font,
                   int text_colour, int fill_colour);
