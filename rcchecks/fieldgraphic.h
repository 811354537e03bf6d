// Graphic of a temperature field for the fire-design output: the section
// from the cells' boundary classes, the damaged zone, the field as triangles
// in a colour ramp (blue cold, red hot, one colour per 100 °C), isotherm
// labels along the line through the reference point M, the evaluation
// points, dimension lines and, at a fixed scale, a frame, the scale and a
// 10 cm grid.  The drawing goes into a "#SHOWGRAFIC" block of a result
// document through the plot writer of the document library.  That library
// sits above this folder, so its routines are reached through one table of
// function pointers that the library (or a test) fills; an entry left null
// writes nothing, and an empty table draws nothing at all, as a null
// document would.
#pragma once

#include <cstdint>
#include <cstdio>

#include "rcchecks/firerec.h"
#include "rcchecks/profilecache.h"

// Caption lines of a graphic block; defined by the document library.  The
// temperature-field graphic passes none.
struct PlotCaptions;

// Routines of the plot writer the graphic draws with.  World coordinates in
// metres; the writer rotates them by the block's angle and scales them.
struct PlotWriterCalls {
    // Formatted text into the document as fprintf; nothing for a null file.
    int (*Dad_Printf)(FILE* file, const char* format, ...);
    // Opens the "#SHOWGRAFIC" block over the window (x1, y1) .. (x2, y2),
    // drawing cm per metre, rotation angle in radians.
    void (*Open_Plot_Graphic)(FILE* file, double x1, double y1, double x2, double y2, double scale,
                              double rotation, const PlotCaptions* captions);
    void (*Set_Plot_Colour_Mode)(int32_t on);
    void (*Set_Plot_Dimension_Flags)(int32_t flags);
    void (*Set_Plot_Text_Angle)(double angle);
    void (*Begin_Plot_Group)();
    void (*End_Plot_Group)();
    void (*Begin_Plot_Line_Attributes)();
    void (*Begin_Plot_Fill_Attributes)();
    void (*End_Plot_Attributes)();
    void (*Set_Plot_Colour)(int32_t packed);
    void (*Set_Plot_Colour_RGB)(int32_t red, int32_t green, int32_t blue);
    void (*Set_Plot_Fill)(int32_t pattern);
    void (*Plot_Line)(double x1, double y1, double x2, double y2);
    void (*Plot_Rectangle)(double x1, double y1, double x2, double y2);
    void (*Plot_Filled_Rectangle)(double x1, double y1, double x2, double y2);
    void (*Plot_Filled_Circle)(double x, double y, double diameter);
    void (*Plot_Text_Rotated)(double x, double y, const char* text);
    // Vertical selector 0 top, 4 centred, 2 bottom at the point; horizontal
    // selector 3 begins, 4 centred, 1 ends at the point.
    void (*Plot_Printf_Rotated)(double x, double y, int32_t vertical, int32_t horizontal, const char* format, ...);
    void (*Plot_Printf)(double x, double y, int32_t vertical, int32_t horizontal, const char* format, ...);
    // Dimension line with its label in cm or m; h is the paper text height.
    double (*Plot_Dimension_Line)(double x1, double y1, double x2, double y2, double h);
};

// Installs the table (copied; null empties it).  Starts empty.
void Set_Plot_Writer_Calls(const PlotWriterCalls* calls);
const PlotWriterCalls& Get_Plot_Writer_Calls();

const int32_t FARBPALETTE_SIZE = 30;
const int32_t FARBPALETTE_SLOTS = 37;

// Colours of the drawings (red, green, blue) and the table of colour slots
// that name palette entries; both are filled by Init_Farbpalette.
extern int32_t Farbpalette[FARBPALETTE_SIZE][3];
extern int32_t Farbpalette_Slot[FARBPALETTE_SLOTS];

void Init_Farbpalette();
// Sets palette entry i (0..29) as the plot colour; nothing for any other i
// or for an entry with a negative component.
void Set_Farbpalette_Farbe(int32_t i);

// Module switch, off: when on, the graphic shows the free thermal strain of
// the concrete in per mille in place of the temperature.
extern int32_t Temperaturfeld_Dehnungsmodus;

// Draws the field into the document.  Cells and the reference point in cm;
// width, height and text height in drawing cm; the points' numbers, y and z
// are read; angle in degrees (0, 90, 180, 270); scale mode 1 draws at the
// fixed scale 1:denominator (a scale of its own choice for a denominator
// below 1), mode 2 as mode 0 without the damaged zone.  Draws nothing without
// a document or cells, for a cell count below 1, for numbers that are not
// finite and when the field would need a scale below 1 cm per metre.
void Plot_Temperaturfeld(FILE* document, double width, double height, double textHeight, int32_t count,
                         const TemperatureCell* cells, double refY, double refZ, int32_t markCount,
                         int32_t markSwitch, double markSpacing, int32_t pointCount, const TemperaturPunkt* points,
                         int32_t angle, int32_t scaleMode, int32_t denominator);
// The same with angle 0, scale mode 0 and denominator 0.
void Plot_Temperaturfeld_Punkte(FILE* document, double width, double height, double textHeight, int32_t count,
                                const TemperatureCell* cells, double refY, double refZ, int32_t markCount,
                                int32_t markSwitch, double markSpacing, int32_t pointCount,
                                const TemperaturPunkt* points);
// The same without evaluation points.
void Plot_Temperaturfeld_Einfach(FILE* document, double width, double height, double textHeight, int32_t count,
                                 const TemperatureCell* cells, double refY, double refZ, int32_t markCount,
                                 int32_t markSwitch, double markSpacing);
