// Zoom animation, picture choice sheets, the check button of the forms and
// the shading of colours in the HSL model.
#pragma once

// A sheet that zooms out of a point of the calling form and shows a title
// and one picture divided into count equal parts, one per choice; each part
// carries its comment text.
struct PictureChoice {
    int start_x, start_y;   // the point the sheet zooms out of
    int sheet_x, sheet_y;   // top-left corner (kept on the screen)
    const char* title;
    int choice_width;       // pixels of one part
    int picture_height;
    int count;
    const char* const* comments;  // count texts
    const char* picture;    // drawn with (192, 192, 192) transparent
};

// Outlines moving in six steps from the first rectangle to the second, each
// drawn and erased in exclusive-or mode (the screen stays as it was).
void Zoom_Rectangle(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2);
// The choices side by side: the number of the part clicked (1..count), 99
// for a click outside them, -1 for the code count + 1.
int Show_Picture_Choice(const PictureChoice& choice);
// The choices stacked, each with its comment beside it; results as above.
int Show_Picture_Choice_List(const PictureChoice& choice);
// A small button on the current sheet with the comment "optische Kontrolle";
// answers the button.
int Add_Check_Button(int x, int y, int number);
// The colour with its lightness times 1 + percent / 100 (standard HSL), as
// the nearest colour index; in place on an RGB triple (0..255).
int Shade_Colour(int colour, double percent);
void Shade_RGB(int* r, int* g, int* b, double percent);
// Forgets the remembered mouse positions of the sheets (tests).
void Reset_Picture_Choice();
