// Imported sections in the result document and on screen: title and data
// tables, the drawing with plate lines, node and line numbers and axis
// arrows, the tables of node coordinates and plate lines, and the "PICTURE"
// sketch drawn into a screen rectangle. Texts are CP850, numbers in the C
// locale. The writers answer 1 when written, 0 when the section gives
// nothing to write (null, no text, a missing or unreadable block), -1 when
// a write of the stream failed.
#pragma once

#include <cstdio>

struct ImportedSection;

// Output flags.
constexpr int IMPORT_OUT_VALUES = 1;       // thin-walled: the values instead of the drawing
constexpr int IMPORT_OUT_SHEAR_CENTRE = 2; // shear-centre, warping and radius values
constexpr int IMPORT_OUT_NO_TITLE = 4;
constexpr int IMPORT_OUT_MM = 8;           // millimetres with one decimal

// Every marked section in list order (thin-walled: values or drawing by the
// flags; others: the thick-walled values); the drawings variant with flags 0.
int Write_Marked_Imported_Sections(FILE* doc, int flags);
int Write_Marked_Imported_Drawings(FILE* doc);
int Write_Imported_Section(FILE* doc, const ImportedSection* section, int flags);
int Write_Imported_Section_Drawing(FILE* doc, const ImportedSection* section);
int Write_Imported_Thinwalled_Drawing(FILE* doc, const ImportedSection* section, int flags);
int Write_Imported_Section_Values(FILE* doc, const ImportedSection* section, int flags);
int Write_Imported_Thickwalled_Values(FILE* doc, const ImportedSection* section);
// An arrow from (y0, z0) towards (yd, zd), half as long as the nearest frame
// side is far, with its label; lengths times scale, text size in drawing units.
int Write_Imported_Axis_Arrow(FILE* doc, double y0, double z0, double yd, double zd, const char* label,
                              double y_left, double y_right, double z_bottom, double z_top, double scale,
                              double text_size);
// Picture-size factor of the drawings (default 1710); answers the previous one.
int Set_Import_Drawing_Scale(int factor);
// The "PICTURE" sketch into the screen rectangle (kind filter 3: any kind).
void Draw_Imported_Picture(const ImportedSection* section, int x1, int y1, int x2, int y2, int margin, int kind);
