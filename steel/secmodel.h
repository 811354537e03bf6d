// Node/element section model: a small table of nodes and plate lines (with
// thickness, end-face angles, rounding radii and arc height) that the
// thin-walled model turns into real outlines, and the drawings of those
// outlines on the screen (with a ruler) and as graphics command lines of a
// result document; a catalogue profile can be drawn by its name.
#pragma once

#include <cstdint>
#include <cstdio>

struct SecModelNode {
    int32_t use_count;   // element ends at the node; 2 or more: a joint
    double y, z;
};

struct SecModelElement {
    int32_t start, end;          // node indexes (0-based)
    int32_t n;                   // outline points, 0 before SecModel_ToOutline
    double t_start, t_end;       // wall thickness at the two nodes
    double angle_start, angle_end;  // end-face angles in degrees
    double r_start_left, r_end_left, r_start_right, r_end_right;  // 0 = sharp
    double rise;                 // arc height, positive bulges to the left
    double* py;                  // outline points (owned), n each
    double* pz;
};

struct SecModel {
    int32_t n_nodes, n_elements;
    double y_min, y_max, z_min, z_max;  // extents of the outline points
    SecModelNode* node_block;
    SecModelNode** nodes;
    SecModelElement* element_block;
    SecModelElement** elements;
};

// Colour argument of SecModel_SetDrawColors that stands for the default.
constexpr int SECMODEL_DEFAULT_COLOUR = 1 << 30;

SecModel* SecModel_New(int n_nodes, int n_elements);
int SecModel_SetNode(SecModel* model, int index, double y, double z);
int SecModel_SetElement(SecModel* model, int index, int start, int end, double rise, double t_start,
                        double t_end, double angle_start, double angle_end, double r_start_left,
                        double r_end_left, double r_start_right, double r_end_right);
// Rebuilds the thin-walled model from the table, calculates it and takes the
// outline points of every element and the extents. Elements of zero length
// (or never set) get no points; they would stop the whole calculation.
void SecModel_ToOutline(SecModel* model);
// The thin-walled model rebuilt from the table (elements of zero length left
// out; added[i], when given, tells which elements became lines) and
// calculated with the outline analysis; the calculation's answer.
int SecModel_Run_DWQB(const SecModel* model, char* added);
int SecModel_Free(SecModel* model);

// Drawing settings: answers the ruler switch.
int SecModel_SetDrawColors(int fill, int outline, int ruler, int ruler_colour1, int ruler_colour2);
// Plot settings: answers the last argument.
int SecModel_SetPlotColors(int fill_r, int fill_g, int fill_b, int outline_r, int outline_g, int outline_b,
                           int command4, int command20);

void SecModel_Draw(SecModel* model, int left, int top, int right, int bottom);
void SecModel_Show(SecModel* model, int left, int top, int right, int bottom);
// Graphics command lines for the frame (x0, y0)-(x1, y1); 0 when written (or
// nothing to write), -1 when a write failed.
int SecModel_WritePlot(FILE* doc, SecModel* model, double x0, double y0, double x1, double y1);

void Profile_Draw(const char* name, int left, int top, int right, int bottom);
int Profile_WritePlot(FILE* doc, const char* name, double x0, double y0, double x1, double y1);

// Drawing and plot settings back to their defaults.
void Reset_SecModel_Settings();
