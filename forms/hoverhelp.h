// Hover help of the dialogs: tooltips of fields and hover pictures of
// picture buttons, shown by an idle routine the dialog library calls between
// user events while the mouse rests on them, and the builders of picture
// choices, picture options, framed hover texts, text buttons and the
// ready-made import and explorer buttons.
//
// Three module tables drive it: hover areas (20; one per page area of an open
// dialog), tooltips (100) and hover pictures (100) of the area being built;
// Select_Field_Area empties the last two. A table that is full refuses a
// further entry (nothing written).
#pragma once

#include <cstdint>

const int MAX_HOVER_AREAS = 20;
const int MAX_TOOLTIPS = 100;
const int MAX_HOVER_PICTURES = 100;
const int TOOLTIP_LINES = 5;

// One page area: its escape area, scroll-area slot, region (screen corners
// when the sheet was defined) and the sheet displacement the dialog keeps.
struct HoverArea {
    int escape = -1, area = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int* dx = nullptr;
    const int* dy = nullptr;
};

struct Tooltip {
    int owner = -1;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // field rectangle, area coordinates
    int lines = 0;
    char line[TOOLTIP_LINES][100] = {};
    int width = 0, height = 0;
    int below = 0, align = 0;
};

struct HoverPicture {
    int owner = -1;
    char normal[100] = {};   // empty: none
    char hover[100] = {};
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // area coordinates
    int transparent = 0;
    char text[100] = {};     // empty: none
    int font = 0, text_x = 0, text_y = 0, text_colour = 0;
};

// Appends a hover area; -1 when 20 are registered (nothing written), else
// its index. The first one installs the idle routine.
int Register_Hover_Area(int escape, int area, int x1, int y1, int x2, int y2, const int* dx, const int* dy);
// Count - 1 (not below 0); at 0 the idle routine is switched off.
void Release_Hover_Area();
// The idle routine on when flag and the hover-active flag are set, else off.
void Resume_Hover_Callback(int flag);
int Hover_Active();
int Hover_Area_Count();
const HoverArea* Hover_Area_At(int index);
// The area's hover entry (the last one of that slot wins), or null.
const HoverArea* Hover_Area_Of(int area);

// Tooltip of the last field (fieldlabels.h): nothing unless the hover
// routine is installed and the last field's enable value is non-zero. At
// most 5 lines of 99 characters; box lines * 12 + 6 high. The record, or
// null when it was dropped.
const Tooltip* Set_Field_Tooltip(const char* text, int below, int align);
int Tooltip_Count();
const Tooltip* Tooltip_At(int index);
int Hover_Picture_Count();
const HoverPicture* Hover_Picture_At(int index);
// Empties the tooltip and hover-picture lists (Select_Field_Area).
void Clear_Hover_Lists();

// The idle routine: shows or removes the tooltip and the hover picture under
// the mouse of the current field area.
void Hover_Idle_Callback();
// 1 while a tooltip / a hover picture is on the screen.
int Tooltip_Shown();
int Hover_Picture_Shown();

// ---- Builders ----------------------------------------------------------------------
// Picture choices: w, h the picture size; valign 2 puts y at the bottom, 4 at
// the middle, other at the top; halign 1 puts x at the right, 4 at the
// middle, other at the left. Active: the picture and a choice region storing
// value in *target; inactive: the inactive picture only.
void Add_Picture_Choice(int area, double x, double y, int w, int h, int valign, int halign, const char* picture,
                        const char* inactive_picture, int transparent, intptr_t value, intptr_t* target,
                        int active);
// Only while hover help is active; also records the hover picture.
void Add_Hover_Picture_Choice(int area, double x, double y, int w, int h, int valign, int halign,
                              const char* picture, const char* inactive_picture, int transparent, intptr_t value,
                              intptr_t* target, int active, const char* hover_picture,
                              const char* inactive_hover_picture);
// Pictures: chosen, not chosen, chosen disabled, not chosen disabled.
void Add_Picture_Radio(int area, int x, int y, int value, int* target, const char* const pictures[4],
                       int* enable);
// Pictures: on, off, on disabled, off disabled.
void Add_Picture_Checkbox(int area, int x, int y, int* value, const char* const pictures[4], int* enable);
// 18 pixels high; only while hover help is active. The hover record, or null.
const HoverPicture* Add_Framed_Hover_Text(int area, int x, int y, int w, int valign, int halign, int text_colour,
                                          int frame_colour, const char* text, intptr_t value, intptr_t* target,
                                          int active);
const HoverPicture* Add_Text_Button(int area, int x, int y, int w, int valign, int halign, const char* text,
                                    intptr_t value, intptr_t* target, int active);

// Ready-made buttons in the current field area; each answers its width.
int Add_Delete_Collectives_Button(int x, int y, const char* tooltip, int value, int* target, int* enable);
int Add_Component_Import_Button(int x, int y, const char* text, int value, int* target, int* active);
int Add_Ascii_Import_Button(int x, int y, const char* text, int value, int* target, int* active);
int Add_Explorer_Button(int x, int y, int value, int* target, int* enable);

// Every table empty, nothing shown, the routine off (tests).
void Reset_Hover_Help();
