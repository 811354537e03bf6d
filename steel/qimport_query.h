// Queries of an imported section's text, read on demand: values of the
// VALUES block, a line cursor over a block, the thin-walled section as a
// node/element section model, the plate lines and the polygons of a section
// with their side normals, corners and corner bisectors, and the member
// solid model file of a section. Coordinates of the lines and polygons are
// relative to the centroid (".EY_", ".EZ_"; 0 when absent). Two process-wide
// caches keep the last loaded lines and the last loaded polygons; the
// queries answer only for the section in the cache (load it first).
#pragma once

#include <cstdint>

struct ImportedSection;
struct SecModel;

// A direction or a point of the outline queries; kind is always 0 (straight).
struct ImportedSectionPoint {
    int32_t kind;
    double y, z;
};

// 1 and the number behind the four-character key in the VALUES block (or on
// the first later line that begins with it), else 0.
int Get_Imported_Section_Value(const ImportedSection* section, const char* key, double* value);
// 1 when a line begins with the keyword ("%d" behind it into *number when
// given); the cursor is set to the next line (none at the end of the text).
int Find_Imported_Section_Block(const ImportedSection* section, const char* keyword, int* number);
// The line at the cursor (a pointer into the text, up to its line feed); the
// cursor moves to the next line. Null when there is no cursor or the text ends.
const char* Next_Imported_Section_Line();

// The thin-walled section (NEWLINES records of kind 0, NODES) as a section
// model relative to the centroid; null when a block is missing or a record
// names a node number that is not among the nodes. Free with SecModel_Free.
SecModel* Build_Imported_Section_Model(const ImportedSection* section);

// ---- Plate lines (NODES, LINES) ----------------------------------------------------------
int Load_Imported_Section_Lines(const ImportedSection* section);
int Get_Imported_Line_Side_Count(const ImportedSection* section, int line);
// side 0 right, 1 end cap, 2 left, 3 start cap, 4 as 0.
int Get_Imported_Line_Side_Normal(const ImportedSection* section, int line, int side, int unused,
                                  ImportedSectionPoint* out);
// corner 0 start right, 1 end right, 2 end left, 3 start left, 4 as 0;
// *flag always 1.
int Get_Imported_Line_Corner(const ImportedSection* section, int line, int corner, int unused, int* flag,
                             ImportedSectionPoint* point, ImportedSectionPoint* bisector);

// ---- Polygons (POLYS; arcs divided into points) ------------------------------------------
int Load_Imported_Section_Polygons(const ImportedSection* section);
int Get_Imported_Polygon_Point_Count(const ImportedSection* section, int polygon);
int Get_Imported_Polygon_Edge_Normal(const ImportedSection* section, int polygon, int point, int unused,
                                     ImportedSectionPoint* out);
// point may equal the point count (the corner of point 0). *turn: +1 / -1,
// 0 for an almost straight corner (bisector unscaled) or a repeated point
// (no bisector).
int Get_Imported_Polygon_Corner(const ImportedSection* section, int polygon, int point, int unused, int* turn,
                                ImportedSectionPoint* point_out, ImportedSectionPoint* bisector);

// Member solid model file of the section (see SecModel_WriteModelFile):
// thin-walled sections through their model, others through the region list
// of their NEWPOLYS. 1 written (or nothing to write), 0 for a null section,
// a model that cannot be built, unreadable polygons or a failed write.
int Write_Imported_Section_Model_File(const char* path, const ImportedSection* section, int face, int arc_mode,
                                      const double S[3], const double E[3], const double M[3][3]);

// Both caches and the cursor dropped.
void Reset_Imported_Section_Queries();
