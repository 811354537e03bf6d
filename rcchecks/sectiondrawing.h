// Drawing of a reinforced-concrete cross-section for the fire-design output:
// a caption, a graphic block with the concrete outline, recesses, bars and
// line reinforcement and, with point numbering switched on, the numbered
// points with a table of their coordinates and group assignment. The outline
// builder of the beam sections reaches it through its table of drawing calls,
// which Install_Section_Drawing fills.
#pragma once

#include <cstdio>

struct Querschnitt;

// Point numbering of the drawing (module switch): off at start, cleared by
// the outline builder before each drawing; nothing in the program sets it.
extern int Querschnitt_Nummerierung;
void Set_Querschnitt_Nummerierung(int on);
void Clear_Querschnitt_Nummerierung();

// Writes the section into the document stream. Group order of the section:
// group 0 the concrete (area or circle), then recessCount recesses (areas or
// circles, a negative radius cuts a hole), barGroupCount point groups of bars,
// lineGroupCount line groups and, when pointRecesses is set, one point group
// of point-shaped recesses (areas stored negative, m²). Coordinates in metres,
// drawn in centimetres, mirrored in both directions. Writes nothing without a
// stream or a section; only the caption when group 0 is neither an area nor a
// circle, when the points span no extent, or when a coordinate, radius or
// area is not a finite number. Writing stops at the first failed write.
void Write_RC_Section_Drawing(FILE* stream, Querschnitt* section, int recessCount, int barGroupCount,
                              int lineGroupCount, int pointRecesses, const char* caption);

// Puts the numbering clearer and the drawing into the outline builder's table.
void Install_Section_Drawing();
