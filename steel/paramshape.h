// Parametric thin-walled shapes: welded and built-up sections given by a few
// dimensions, each answered as a new node/element section model of plate
// mid-lines with their thicknesses (y from 0 to the width, z from 0 at the
// top to the height), ready for the outlines, the drawings, the region list
// and the member model file. The shape cases are chosen by strict
// comparisons: on equality the smaller model is taken.
//
// Every constructor answers null when a dimension is not a finite number,
// when a height, width or thickness is not positive, when an inset, offset or
// foot width is negative, or when memory runs out. The caller frees the
// model with SecModel_Free.
#pragma once

struct SecModel;

// Box of height h and width b, flanges t, webs t_w inset by e from the
// flange edges (e <= t_w/2: the webs stand at y = 0 and y = b).
SecModel* ParamShape_Box(double h, double b, double t, double t_w, double e);
// I of height h, top flange b_1 x t_1, bottom flange b_2 x t_2, web t_w at
// the middle of the wider flange.
SecModel* ParamShape_I(double h, double b_1, double b_2, double t_1, double t_2, double t_w);
SecModel* ParamShape_RHS(double h, double b, double t_f, double t_w);
SecModel* ParamShape_Channel(double h, double b, double t_f, double t_w);
SecModel* ParamShape_T(double h, double b, double t_f, double t_w);
SecModel* ParamShape_Angle(double h, double b, double t_h, double t_v);
SecModel* ParamShape_Z(double h, double b, double t_f, double t_w);
// Round tube (b == h: two half-circle arcs) or elliptical hollow section
// (four arcs); the wall t must be thinner than h and b.
SecModel* ParamShape_Tube(double h, double b, double t);
SecModel* ParamShape_Flat(double h, double t);
// Two-web box with the top flange t_1, webs t_w inset by e, and a bottom
// plate t_2 whose mid-line lies g above the webs' lower ends.
SecModel* ParamShape_BoxRaisedBottom(double h, double b, double t_1, double t_2, double t_w, double e, double g);
// Top flange b x t_1, two webs t_w inset by e, under each web a foot t_2 of
// width w whose outer edge lies g beyond the web line.
SecModel* ParamShape_PiSection(double h, double b, double t_1, double t_2, double t_w, double e, double g, double w);
