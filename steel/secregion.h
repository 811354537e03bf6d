// Section regions: the one process-wide list of closed polygons (segments
// straight or circular arcs) grouped into regions of an outer polygon with
// its holes; built point by point, as a full circle, or from a section model
// (the plate outlines of the thin-walled model cut into side polylines and
// joined at the nodes); queries and the graphics command lines of a
// document; and the geometric helpers (point in polygon, circular segment,
// four-arc ellipse).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

struct SecModel;

struct RegionPoint {
    double y, z;
    double h;               // arc height of the segment to the next point (0 straight)
    RegionPoint* prev;
    RegionPoint* next;
    int32_t marker;         // side polylines in ArcMode 2: 1 in the middle of an arc
};

struct RegionPolygon {
    int32_t seg_count;      // distinct points
    double area;            // signed, positive counter-clockwise
    RegionPoint* first;     // chain ending with a repetition of its first point
    RegionPolygon* next;    // next polygon of the same region
};

struct SectionRegion {
    int32_t holes;
    double net_area;
    RegionPolygon* polygons;   // outer polygon first, then the holes
};

// ArcMode: 0 arcs in segments under 15 degrees, 1 under 6 degrees, 2 kept.
struct SectionRegionList {
    int32_t n_slots = 0;
    int32_t current = 0;     // 1-based; negative once closed
    int32_t arc_mode = 0;
    bool slots_live = false;                // the slot chain table exists
    std::vector<RegionPoint*> chain, tail;  // slot chain table
    std::vector<RegionPolygon> polygons;    // one per slot
    std::vector<SectionRegion> regions;
    double total_area = 0.0;
    double y_min = 0.0, y_max = 0.0, z_min = 0.0, z_max = 0.0;
};

SectionRegionList& Get_Section_Region_List();

// ---- Building -------------------------------------------------------------------
int PolyList_New(int n, int arc_mode);
void PolyList_NextPolygon();
void PolyList_AddPoint(double y, double z, double h);
void PolyList_ClosePolygon(int orientation);
int PolyList_Finish();
void Region_MakeCircle(double d, int arc_mode);
int SecModel_ToRegions(SecModel* model, int arc_mode);

// ---- Queries ------------------------------------------------------------------------
int Region_GetCount();
int Region_GetExtents(double* y_min, double* y_max, double* z_min, double* z_max);
int Region_GetHoleCount(int i);
int Region_GetPolygonPointCount(int i, int j);
int Region_GetPoint(int i, int j, int k, double* y, double* z, double* h);
void Region_Clear();
// Graphics command lines for the frame; 0 when written (or nothing to
// write), -1 when the write failed.
int Region_WritePlot(FILE* doc, double x0, double y0, double x1, double y1);

// ---- From a section model -------------------------------------------------------------
int SecModel_ToSidePolygons(SecModel* model, int arc_mode);
int Join_Side_Polygons_To_Regions(SecModel* model, int arc_mode);
// The slot that continues the side polyline of slot q at the node where it
// ends (the next plate side in ascending direction angle); 0 when the fan is
// empty or the plate is not in it.
int Choose_Next_Side_Slot(const SecModel* model, int q);
// The chooser the join uses (null: Choose_Next_Side_Slot); answers the
// previous one. A seam for tests of malformed fans.
using SideSlotChooser = int (*)(const SecModel* model, int q);
SideSlotChooser Set_Side_Slot_Chooser(SideSlotChooser chooser);
void Get_Region_First_Point(int i, int j, double* y, double* z, double* h);
void Dump_Side_Polygons();

// ---- Geometry --------------------------------------------------------------------------
int Is_Point_In_Polygon(const RegionPoint* chain, double y, double z);
double Calc_Circular_Segment_Area(double y1, double z1, double y2, double z2, double h);
// The quarter of the ellipse y^2/B^2 + z^2/A^2 = 1 between (B, 0) and (0, A)
// replaced by two circular arcs (centres on the y and the z axis) that meet
// with a common tangent at the ellipse point (c, o). Outputs c, o and the two
// rises B - c and A - o (a null pointer is skipped). A circle (A = B) answers
// its 45-degree point; A or B not positive gives zeros.
void Solve_Four_Arc_Ellipse(double A, double B, double* c, double* o, double* rise_y, double* rise_z);
