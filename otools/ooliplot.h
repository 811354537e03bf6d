// Graphics writer: drawings of the report documents as "#SHOWGRAFIC" blocks
// (a header and numbered drawing commands, one a line, in paper units) and,
// while a plan file is open, the same lines, areas and texts as entities of
// the plan tool's file in world units.
//
// One process-wide PlotState holds the block's window, scales, rotation and
// switches, the bounding box of everything drawn, one group save slot and
// the plan-file part. Every command goes through Dad_Printf: a null stream
// writes nothing while the state is still updated.
//
// Coordinate pipeline of a primitive given world points: the bounding box
// grows by the world points; each point is rotated about (0, 0) by phi
// (x' = x cos phi + y sin phi, y' = y cos phi - x sin phi); the document gets
// x' sx and y' sy ("%lf" = six decimals); the plan file gets x' and y', y'
// replaced by M - y' in plan mirror mode 2 (M = y1 + y2 of the window).
// Texts stand between the bytes 0xAE and 0xAF.
#pragma once

#include <cstdint>
#include <cstdio>

// Caption lines of a block: two groups of three lines; a line is present
// when its first character is not NUL. At most 80 characters of a line are
// written, also when it is not terminated.
struct PlotCaptions {
    char lines[6][80];
};

// Kinds of plan-area segment records.
enum class PlanSegment {
    Polygon,       // straight segment of a polygon
    Plain,         // straight segment of other areas
    FourDecimals,  // the start point with four decimals (last side of a rectangle)
    Arc,           // circular arc, the radius written last
};

// The one state of the graphics writer.
struct PlotState {
    // Output
    FILE* document = nullptr;
    FILE* kept = nullptr;  // saved by Redirect_Plot_Output
    // Scales (paper units per world unit) and angles (radians)
    double sx = 1.0, sy = 1.0;
    double smaller_scale = 1.0, larger_scale = 1.0;
    double phi = 0.0;
    double text_angle = 0.0;
    // Window orientation, from the final window at opening
    double orientation = 1.0;   // +1 when x and y run the same way as the axes, else -1
    int32_t x_direction = 1;    // 1 when x2 > x1, else 3
    int32_t y_down = 0;         // 1 when y2 <= y1
    int32_t mirror_mode = 0;    // 2 when y1 >= y2: plan y = M - y
    double mirror_sum = 0.0;    // M = y1 + y2
    // Bounding box in world coordinates before the rotation
    double min_x = 1e100, min_y = 1e100, max_x = -1e100, max_y = -1e100;
    // Switches and attributes
    int32_t colour_mode = 1;
    int32_t fill = 1;
    int32_t red = 0, green = 0, blue = 0;
    double lightness = 0.0;
    int32_t red2 = 0, green2 = 0, blue2 = 0;
    double lightness2 = 0.0;
    int32_t last_fill_attribute = 0;
    int32_t dimension_flags = 0;
    int32_t label_alternation = 1;
    int32_t alternation_toggle = 0;
    int32_t axis_cross = 1;
    int32_t chart = 1;
    int32_t writer_version = 338;
    // Group save slot (one slot, not a stack)
    double saved_text_angle = 0.0, saved_phi = 0.0;
    int32_t saved_pen = 0, saved_filling = 0, saved_line_type = 0, saved_font = 0;
    // Plan file
    FILE* plan = nullptr;
    double plan_scale = 1.0;
    int32_t pen = 0;
    int32_t filling = 0;  // negative: no area entities
    int32_t line_type = 0;
    int32_t font = 0;
    int32_t next_point = 1;
    int32_t next_line = 1;
    int32_t colours = 5;
    int32_t filling_count = 18;  // entries of the filling table of the last header
};
PlotState& Plot_State();
// Everything back to the start values (the streams are not closed).
void Reset_Plot_State();

// ---- Blocks ---------------------------------------------------------------------
// Sets window, scales and rotation and writes the block header. The window
// becomes the bounding rectangle of the rotated window (each axis keeps its
// direction) unless |phi| rounds to 0 at three decimals. Non-finite
// arguments or a scale of 0: nothing written and the document stream null
// (no primitive writes into a block without header); the rest unchanged.
void Open_Plot_Graphic_Ex(FILE* stream, double x1, double y1, double x2, double y2, double sx, double sy,
                          double phi, const PlotCaptions* captions);
void Open_Plot_Graphic(FILE* stream, double x1, double y1, double x2, double y2, double scale, double phi,
                       const PlotCaptions* captions);
// " 30" (" 52" in colour mode); saves the angles and, with a plan file open,
// its pen, filling, line type and font in the one save slot.
void Begin_Plot_Group();
// " 31" (" 53" in colour mode); restores from the save slot.
void End_Plot_Group();
// One level: the document stream is kept and the given one made current.
void Redirect_Plot_Output(FILE* stream);
void Restore_Plot_Output();  // the kept stream (null at start)
void Set_Dad_Writer_Version(int32_t version);
int32_t Get_Dad_Writer_Version();
void Set_Axis_Cross_Enabled(int32_t on);
void Reset_Plot_Bounds();
void Get_Plot_Bounds(double* min_x, double* min_y, double* max_x, double* max_y);
// x = length / sx, y = length / sy.
void Plot_Length_To_World(double length, double* x, double* y);
// The world point rotated by phi and scaled.
void Plot_Point_To_Paper(double x, double y, double* px, double* py);
// Index of the first denominator s[i] with min(paper_h / object_h,
// paper_w / object_w) > 1 / s[i]; denominators <= 0 are no scale and
// skipped. None: -1 and the message in mode 0 (the caller's mode back).
int32_t Check_Plot_Scale(double paper_w, double paper_h, double object_w, double object_h, int32_t n,
                         const double* s);

// ---- Pipeline (for the primitives) ------------------------------------------------
// Grows the bounding box by a world point (non-finite points are skipped).
void Extend_Plot_Bounds(double x, double y);
// Rotates the point in place by phi.
void Rotate_Plot_Point(double* x, double* y);
// y of a rotated point as the plan file takes it (M - y in mirror mode 2).
double Plan_Y(double y);
// Plan entities are written (a plan stream is open).
bool Plan_Open();
// ... and areas too (the filling is not negative).
bool Plan_Areas();

// ---- Plan file ------------------------------------------------------------------
using PixViewHeaderFunc = void (*)(FILE* stream, const char* title, double origin_x, double origin_y,
                                   double width, double height);
void Write_PixView_Header(FILE* stream, const char* title, double origin_x, double origin_y, double width,
                          double height);
// Grey variant (five grey tones, 43 pens, 5 line types, 8 fillings).
void Write_PixView_Header_Grey(FILE* stream, const char* title, double origin_x, double origin_y,
                               double width, double height);
// Plan stream and scale set; with a stream the header over the rotated
// window, "*ENTITIES", "-setcoorsys 0", "-setlayer 0", then pen 41, the last
// filling of the header's table (17 colour, 7 grey), line type 0, font 0.
// A scale of 0 or non-finite arguments: nothing written, no plan open.
void Open_PixView_Entities(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                           double angle, const char* title, PixViewHeaderFunc header);
// Title formatted, at most 255 characters.
void Open_PixView_Entities_Colour(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                                  double angle, const char* format, ...) __attribute__((format(printf, 8, 9)));
void Open_PixView_Entities_Grey(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                                double angle, const char* format, ...) __attribute__((format(printf, 8, 9)));
void Set_PixView_Pen(int32_t n);             // 0 .. 7 colours + 6
int32_t Set_PixView_Filling(int32_t n);      // -1 for n < 0, else up to the header's last filling
void Set_PixView_Line_Type(int32_t n);       // 0 .. 3
void Set_PixView_Font(int32_t n);            // 0 .. 11
void Set_PixView_Layer(int32_t n);           // "-setlayer n", n held to 0 .. 4
// "*EOI" and an empty line, the stream closed, plan closed. 0 when nothing
// was open; EOF when a write to the file or the close failed.
int Close_PixView();

// Plan entities; coordinates as the plan takes them (rotated, Plan_Y
// applied). Each writes nothing without a plan stream.
// "-line" and "-point": one line id, two point ids.
void Write_Plan_Line(double x1, double y1, double x2, double y2);
// "-area / holes filling".
void Write_Plan_Area(int32_t holes);
// " n" and the n segment records of one closed ring (one line id and one
// point id each; the last ends on the ring's first point). The last segment
// takes the form `last`, the others `form`; radius for the arc form. With
// mirror set each y goes through Plan_Y first.
void Write_Plan_Ring(int32_t n, const double* x, const double* y, PlanSegment form, PlanSegment last,
                     double radius, bool mirror);
// "-text" with the font and alignment 1..9, the angle in degrees (or the
// fixed angle text when not null), then the text on its own line.
void Write_Plan_Text(int32_t alignment, double x, double y, double angle_deg, const char* fixed_angle,
                     const char* text);
void Open_Plan_Group();   // "-opengroup"
void Close_Plan_Group();  // "-closegroup"

// ---- Lines, polygons and rectangles ------------------------------------------------
// World coordinates and lengths; each follows the pipeline. n outside the
// range, null arrays or non-finite values: nothing written.
void Plot_Line(double x1, double y1, double x2, double y2);  // command 1, plan line
// Line from origin + (dx1, dy1) to origin + (dx2, dy2); no plan entity.
void Plot_Line_Offset(double dx1, double dy1, double dx2, double dy2, double ox, double oy);
// Lines between consecutive points; n > 0 closed, n < 0 open with -n points.
void Plot_Polyline(int32_t n, const double* x, const double* y);
// Filled polygon (command 18), plan area of polygon segments; n >= 1. The
// arrays are rotated in place by phi and back (untouched at phi = 0).
void Plot_Polygon(int32_t n, double* x, double* y);
void Plot_Triangle(double* x, double* y);
void Plot_Quad(double* x, double* y);
void Plot_Polygon_If_Filled(int32_t n, double* x, double* y);  // only with the fill switch on
void Plot_Rectangle(double x1, double y1, double x2, double y2);
void Plot_Rectangle_Centred(double cx, double cy, double w, double h);
// " 24  X1 Y2 X2 Y1" with the rotated corners ordered by the x-direction code
// and the mirror mode; plan area of four segments.
void Plot_Filled_Rectangle(double x1, double y1, double x2, double y2);
void Plot_Filled_Rectangle_Centred(double cx, double cy, double w, double h);
// The outer rectangle, " 20  0", and the hole when it lies strictly inside
// the written corners; plan area with the hole.
void Plot_Filled_Rectangle_With_Hole(double x1, double y1, double x2, double y2, double hx1, double hy1,
                                     double hx2, double hy2);
// Arrow from the second point to the first, open head at the first, as a group.
void Plot_Arrow(double x1, double y1, double x2, double y2, double head_length, double head_width);
// Band of the width centred on the segment: filled with the fill switch on,
// outlined with the flag set.
void Plot_Band(double x1, double y1, double x2, double y2, double width, int32_t outline);
// Filled polygon with blank polygon holes (their counts, points one after
// the other) and circular holes (centres and areas); plan area with holes.
void Plot_Area_With_Holes(int32_t n, double* x, double* y, int32_t holes, const int32_t* hole_counts,
                          double* hole_x, double* hole_y, int32_t circles, const double* circle_x,
                          const double* circle_y, const double* circle_area);

// ---- Circles, arcs, sectors, rings and slots -----------------------------------------
// Diameters in world units, angles in degrees counter-clockwise from +x.
// Arc as chords to the grid points k pi/32 (sweep above 180: k pi/16) plus
// the end point, in a plan group.
void Plot_Arc(double cx, double cy, double d, double start, double sweep);
void Plot_Arc_Offset(double cx, double cy, double d, double start, double sweep);  // no plan lines
// 32-point polygon; plan group with an area of two half-circle arcs. The
// bounds grow by the diameter about the centre.
void Plot_Filled_Circle(double cx, double cy, double d);
void Plot_Filled_Circle_Uniform(double cx, double cy, double d);  // radius times sx both ways
void Plot_Filled_Ring(double cx, double cy, double outer_d, double inner_d);
// Centre, start, grid points k pi/16 and end point; not rotated; empty plan group.
void Plot_Filled_Sector(double cx, double cy, double d, double start, double sweep);
// Slot of two semicircles joined by straight sides; not rotated.
void Plot_Filled_Slot(double cx, double cy, double w, double h);  // 34 points, no plan entity
void Plot_Slot(double cx, double cy, double w, double h);         // outline

// ---- Texts and labels ----------------------------------------------------------------
// Alignment selectors of the formatted texts. Vertical: 0 the top of the
// text at the point, 4 centred, 2 (and any other value) the bottom at the
// point. Horizontal: 3 (and any other value) the text begins at the point,
// 4 centred, 1 it ends there. Command code 200 + (1 -> 4, 4 -> 2, else 1)
// + (0 -> 0, 4 -> 8, else 24); plan alignment 1..9 row by row over the
// vertical selectors 0, 4, 2 and the horizontal ones 3, 4, 1, else 5.
int32_t Plot_Text_Code(int32_t vertical, int32_t horizontal);
int32_t Plot_Text_Plan_Alignment(int32_t vertical, int32_t horizontal);
// Text angle = a times the orientation sign; above 2 pi brought into
// (0, 2 pi] by whole turns, negative values kept. Non-finite: unchanged.
void Set_Plot_Text_Angle(double a);
double Get_Plot_Text_Angle();
// Texts at the text angle: the point rotated by phi, " 14" with the text
// angle minus phi in degrees, then command 3 or 10 with the scaled point;
// plan text at (phi + text angle) in degrees. Texts never grow the bounds.
// A null text or format writes nothing; formatted texts are cut to 255
// characters and written literally.
void Plot_Text_Angle(double x, double y, const char* text);     // " 3", plan alignment 7
void Plot_Text_Rotated(double x, double y, const char* text);   // " 10" code 210, plan 5
void Plot_Printf_Rotated(double x, double y, int32_t vertical, int32_t horizontal, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Horizontal texts: the point is not rotated (document x sx, y sy; plan x
// and y, y mirrored in mode 2); plan angle "0." ("90." for the vertical one).
void Plot_Text(double x, double y, const char* text);                   // " 2", plan 7
void Plot_Text_Right(double x, double y, const char* text);             // " 9" code 212, plan 6
void Plot_Text_Centred(double x, double y, const char* text);           // code 210, plan 5
void Plot_Text_Centred_Vertical(double x, double y, const char* text);  // code 466, plan 5 at 90
void Plot_Text_Centred_Above(double x, double y, const char* text);     // code 226, plan 8
void Plot_Text_Centred_Below(double x, double y, const char* text);     // code 202, plan 2
// " 9" with the selectors' code; plan text at (phi + text angle) in degrees.
void Plot_Printf(double x, double y, int32_t vertical, int32_t horizontal, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// A text centred in a blanked, framed box of half height e = 0.8 h / s and
// half width e times the text length (0 or 1) or e times 0.8 times the
// length, as a group. h: paper text height, s: scale. Non-finite sizes or
// s = 0: nothing written.
void Plot_Boxed_Label(const char* text, double x, double y, double h, double s);
void Plot_Boxed_Label_Style(double x, double y, double h, double s, const char* text);  // " 4 2" first
void Plot_Boxed_Label_Height(double x, double y, double h, const char* text);  // " 13 h", s = sy
void Plot_Boxed_Label_Printf(double x, double y, double h, double s, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void Plot_Boxed_Number(double x, double y, double h, int32_t n);  // " 13 h", s = sy
// A text centred in a blanked circle of diameter length times h / s times
// 1.52 (times 1.5 more for a length of 0 or 1), as a group, solid line.
void Plot_Circled_Label(double x, double y, double h, double s, const char* text);
void Plot_Circled_Label_Printf(double x, double y, double h, double s, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void Plot_Circled_Number(double x, double y, double h, double s, int32_t n);

// ---- Colours, fills and line types -------------------------------------------------------
// Packed colour 0xBBGGRR. Colours are stored as passed; the written values
// (commands 50 and 51) carry the lightness change in percent, worked out in
// the HSL model (lightness times 1 + change / 100; results not clamped, so
// white at +20 % is written 306 306 306). Changes are held to -100 .. 100.
void Set_Plot_Colour_Mode(int32_t on);
int32_t Get_Plot_Colour_Mode();
void Set_Plot_Colour(int32_t packed);
void Set_Plot_Colour_RGB(int32_t red, int32_t green, int32_t blue);
void Set_Plot_Lightness(double percent);  // writes the current colour again in colour mode
void Set_Plot_Colour2(int32_t packed);
void Set_Plot_Colour2_RGB(int32_t red, int32_t green, int32_t blue);
// Second colour's change = percent; the current colour takes the second
// colour's components and is written (command 50, its own change).
void Use_Plot_Colour2(double percent);
// Lightness times 1 + p / 100 (resp. 1 - p / 100), clamped to 0 .. 255 and
// answered as the display's nearest colour. Writes nothing.
int32_t Lighten_Colour_Nearest(int32_t packed, double percent);
int32_t Darken_Colour_Nearest(int32_t packed, double percent);
// Components clamped to 0 .. 255; red + 256 green + 65536 blue.
int32_t Pack_RGB(int32_t red, int32_t green, int32_t blue);
void Unpack_RGB(int32_t packed, int32_t* red, int32_t* green, int32_t* blue);
void Set_Plot_Fill_Enabled(int32_t on);
// " 20  n" with the fill switch on, else " 20  0".
void Set_Plot_Fill(int32_t pattern);
void Begin_Plot_Line_Attributes();  // "61" in colour mode
void Begin_Plot_Fill_Attributes();  // "59" in colour mode
void End_Plot_Attributes();         // "60" in colour mode
// Colour mode only: last attribute number = a; fill off "20 0", else
// "61", "62 a", "59", " 20  b", "60".
void Set_Plot_Fill_Attributes(int32_t a, int32_t b);
// " 38 count lengths 0": 1 "2 0.1 0.1", 2 "2 0.03 0.05", 3 "4 0.28 0.05
// 0.04 0.05", 4 "2 0.01 0.28", any other type solid "0   0".
void Set_Plot_Line_Type(int32_t type);
// A heading paragraph and a drawing of the fill patterns 0 .. 64, six a row.
void Write_Fill_Pattern_Sheet(FILE* stream);
// The sheet into the project file ".TMP", shown in the document viewer;
// nothing when the file cannot be opened or written.
void Show_Fill_Pattern_Sheet();
