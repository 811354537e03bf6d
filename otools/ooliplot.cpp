// Graphics writer state, block opening, groups, redirection, scale check and
// the plan file of the plan tool.
#include "otools/ooliplot.h"

#include "base/numtools.h"
#include "forms/message.h"
#include "otools/outtools.h"
#include "otools/planegeo.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

PlotState g;

// An empty list counts as finite; a single NaN or infinity makes the whole set fail.
bool finite_all(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

PlotState& Plot_State() { return g; }

// Assigns over the same object, so references from Plot_State() stay valid. Both stream pointers
// are dropped, so an open plan file must go through Close_PixView() first or its handle is lost.
void Reset_Plot_State() { g = PlotState(); }

// ---- Pipeline -----------------------------------------------------------------------

void Extend_Plot_Bounds(double x, double y)
{
    // A point with one bad coordinate is dropped whole; an infinity let through would stay in the
    // box until the next reset.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    g.min_x = std::min(g.min_x, x);
    g.max_x = std::max(g.max_x, x);
    g.min_y = std::min(g.min_y, y);
    g.max_y = std::max(g.max_y, y);
}

void Rotate_Plot_Point(double* x, double* y) { otools::Transform_Points(x, y, 1, 0.0, 0.0, g.phi, 1.0); }

// Reflects y within the window: with y1 = 10 and y2 = 2 the sum is 12, so y = 10 becomes 2 and y =
// 2 becomes 10. Applying it twice gives y back.
double Plan_Y(double y) { return g.mirror_mode == 2 ? g.mirror_sum - y : y; }

bool Plan_Open() { return g.plan != nullptr; }

// A filling of -1 switches off areas alone; lines and texts depend on Plan_Open().
bool Plan_Areas() { return g.plan != nullptr && g.filling >= 0; }

// ---- Blocks -------------------------------------------------------------------------

void Open_Plot_Graphic_Ex(FILE* stream, double x1, double y1, double x2, double y2, double sx, double sy,
                          double phi, const PlotCaptions* captions)
{
    // Tested before any other field is touched, so a refused call keeps the previous scales and
    // window. Negative scales pass.
    if (!finite_all({x1, y1, x2, y2, sx, sy, phi}) || sx == 0.0 || sy == 0.0) {
        g.document = nullptr;
        return;
    }
    g.alternation_toggle = 0;
    g.document = stream;
    g.sx = sx;
    g.sy = sy;
    g.smaller_scale = std::min(sx, sy);
    g.larger_scale = std::max(sx, sy);
    g.phi = phi;
    g.text_angle = 0.0;

    // An angle such as 0.0004 rounds to 0.000 and leaves the window as given, yet g.phi keeps it
    // and points are still rotated by it.
    if (Round_Decimals(std::fabs(phi), 3) != 0.0) {
        double cx[4] = {x1, x2, x2, x1};
        double cy[4] = {y1, y1, y2, y2};
        otools::Transform_Points(cx, cy, 4, 0.0, 0.0, phi, 1.0);
        // The rotated corners no longer form an upright rectangle, so the extremes give the new
        // window. Example: x 0..10, y 0..5 at phi = pi/2 has x' = y and y' = -x, giving x 0..5 and
        // y -10..0.
        const auto [xlo, xhi] = std::minmax_element(cx, cx + 4);
        const auto [ylo, yhi] = std::minmax_element(cy, cy + 4);
        // The directions must be read before x1 to y2 are overwritten, since the extremes alone no
        // longer tell which end came first.
        const bool x_up = x2 > x1, y_up = y2 > y1;
        x1 = x_up ? *xlo : *xhi;
        x2 = x_up ? *xhi : *xlo;
        y1 = y_up ? *ylo : *yhi;
        y2 = y_up ? *yhi : *ylo;
    }

    // These fields come from the window after rotation, so they must follow the block above. Equal
    // y values count as downward: mirror mode 2 and y_down 1.
    g.mirror_sum = y1 + y2;
    g.mirror_mode = y1 >= y2 ? 2 : 0;
    g.x_direction = x2 > x1 ? 1 : 3;
    g.y_down = y2 <= y1 ? 1 : 0;
    // Reversing both axes gives +1 again, because the two comparisons then agree; only one
    // reversed axis gives -1.
    g.orientation = (x2 > x1) == (y2 > y1) ? 1.0 : -1.0;

    FILE* f = stream;
    Dad_Printf(f, "#SHOWGRAFIC\n");
    if (captions) {
        // Each group writes its three presence flags, then only the lines that are present. With
        // the first and third filled that is " 1 0 1" and two text lines.
        for (int group = 0; group < 2; ++group) {
            const char(*lines)[80] = captions->lines + 3 * group;
            Dad_Printf(f, " %d %d %d\n", lines[0][0] != 0, lines[1][0] != 0, lines[2][0] != 0);
            for (int i = 0; i < 3; ++i)
                if (lines[i][0]) Dad_Printf(f, " %.80s\n", lines[i]);
        }
    } else {
        // The same two flag rows with nothing present, so the block keeps its layout without
        // captions.
        Dad_Printf(f, " 0 0 0\n 0 0 0\n");
    }
    Dad_Printf(f, "-1\n");
    // The order is both x values, then both y values, not corner by corner, and they are already
    // in paper units.
    Dad_Printf(f, "%lf %lf %lf %lf\n", x1 * sx, x2 * sx, y1 * sy, y2 * sy);
}

void Open_Plot_Graphic(FILE* stream, double x1, double y1, double x2, double y2, double scale, double phi,
                       const PlotCaptions* captions)
{
    Open_Plot_Graphic_Ex(stream, x1, y1, x2, y2, scale, scale, phi, captions);
}

// A group opened inside another overwrites the slot, so both ends then bring back the values saved
// by the inner one.
void Begin_Plot_Group()
{
    Dad_Printf(g.document, " 30\n");
    if (g.colour_mode) Dad_Printf(g.document, " 52\n");
    // End_Plot_Group() tests the plan again by itself, so a plan file should not be opened inside
    // a group: the end would restore pen and filling from an older save.
    if (g.plan) {
        g.saved_pen = g.pen;
        g.saved_filling = g.filling;
        g.saved_line_type = g.line_type;
        g.saved_font = g.font;
    }
    g.saved_text_angle = g.text_angle;
    g.saved_phi = g.phi;
}

void End_Plot_Group()
{
    Dad_Printf(g.document, " 31\n");
    // Uses the mode in force now; the colour mode must not change within a group, or " 52" and "
    // 53" no longer pair up.
    if (g.colour_mode) Dad_Printf(g.document, " 53\n");
    if (g.plan) {
        g.pen = g.saved_pen;
        g.filling = g.saved_filling;
        g.line_type = g.saved_line_type;
        g.font = g.saved_font;
    }
    g.text_angle = g.saved_text_angle;
    g.phi = g.saved_phi;
}

void Redirect_Plot_Output(FILE* stream)
{
    g.kept = g.document;
    g.document = stream;
}

// The kept stream is not cleared, so a second call sets the same stream again.
void Restore_Plot_Output() { g.document = g.kept; }

void Set_Dad_Writer_Version(int32_t version) { g.writer_version = version; }
int32_t Get_Dad_Writer_Version() { return g.writer_version; }
void Set_Axis_Cross_Enabled(int32_t on) { g.axis_cross = on; }

void Reset_Plot_Bounds()
{
    // Inverted limits let the first point set all four; until then min is greater than max, which
    // marks an empty box.
    g.min_x = g.min_y = 1e100;
    g.max_x = g.max_y = -1e100;
}

void Get_Plot_Bounds(double* min_x, double* min_y, double* max_x, double* max_y)
{
    if (min_x) *min_x = g.min_x;
    if (min_y) *min_y = g.min_y;
    if (max_x) *max_x = g.max_x;
    if (max_y) *max_y = g.max_y;
}

void Plot_Length_To_World(double length, double* x, double* y)
{
    // Only the scale is undone, not the rotation, so the results are lengths along the paper axes.
    if (x) *x = length / g.sx;
    if (y) *y = length / g.sy;
}

void Plot_Point_To_Paper(double x, double y, double* px, double* py)
{
    // Works on the by-value copies. Rotation must come before scaling, as the two orders give
    // different points when sx and sy differ.
    Rotate_Plot_Point(&x, &y);
    if (px) *px = x * g.sx;
    if (py) *py = y * g.sy;
}

int32_t Check_Plot_Scale(double paper_w, double paper_h, double object_w, double object_h, int32_t n,
                         const double* s)
{
    // The tighter direction decides. Paper 0.16 x 0.2 for an object 10 x 10 gives min(0.02, 0.016)
    // = 0.016; with s = {50, 100}, 1/50 is too large and 1/100 fits, so the answer is 1.
    const double q = std::min(paper_h / object_h, paper_w / object_w);
    // The comparison is strict, so an exact fit is refused. The first match wins, so the order of
    // s sets the preference. A null s goes straight to the message.
    for (int32_t i = 0; s && i < n; ++i)
        if (s[i] > 0.0 && q > 1.0 / s[i]) return i;
    const int32_t mode = MessageMode;
    Set_Message_Mode(0);
    Print_Message("%s", "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                        "  -> Geometriedaten überprüfen und korrigieren.");
    MessageMode = mode;
    return -1;
}

// ---- Plan file --------------------------------------------------------------------------

namespace {

struct PlanFont {
    const char* name;
    int32_t bold;
    double height;
    double slant;
};

// The index is the font number that Set_PixView_Font() accepts and "-text" records carry. Even
// entries are upright, odd ones slanted by 15; both headers write this table.
const PlanFont kFonts[12] = {
    {" 0.18  normal  ", 0, 1.8, 0.0},  {" 0.18  kursiv  ", 0, 1.8, 15.0},
    {" 0.20  normal  ", 0, 2.0, 0.0},  {" 0.20  kursiv  ", 0, 2.0, 15.0},
    {" 0.35  normal  ", 1, 3.5, 0.0},  {" 0.35  kursiv  ", 1, 3.5, 15.0},
    {" 0.50  normal  ", 0, 5.0, 0.0},  {" 0.50  kursiv  ", 0, 5.0, 15.0},
    {" 0.70  normal  ", 1, 7.0, 0.0},  {" 0.70  kursiv  ", 1, 7.0, 15.0},
    {" 1.0   normal  ", 1, 10.0, 0.0}, {" 1.0   kursiv  ", 1, 10.0, 15.0},
};

// Each colour c owns seven consecutive pens, 7 c + k with k the index here. Pen 41 is therefore
// colour 5 with width 0.02.
const double kPenWidths[7] = {0.18, 0.2, 0.35, 0.5, 0.75, 1.0, 0.02};

// Items 1 to 6 of both headers.
void header_start(FILE* f, const char* title, double width, double height)
{
    Dad_Printf(f, "zavu-PixView (1.0)A\n");
    Dad_Printf(f, "%s\n", title ? title : "");
    Dad_Printf(f, "%lf %lf\n", width, height);
    Dad_Printf(f, "0\n\n*TABLES\n");
}

void header_pens(FILE* f)
{
    // Colour 0 is included, so this writes 7 (colours + 1) records, 42 for five colours; the
    // "-pens" count written by the callers must agree.
    for (int32_t c = 0; c <= g.colours; ++c)
        for (int32_t k = 0; k < 7; ++k) Dad_Printf(f, " %d  %lf %d\n", 7 * c + k, kPenWidths[k], c);
}

// Coordinate system, layers and the end of the tables.
void header_end(FILE* f, double origin_x, double origin_y)
{
    // A plan scale of 2 gives 50, written as «1:50». The scale must therefore be set before a
    // header is written.
    const double name = 100.0 / g.plan_scale;
    Dad_Printf(f, "-coordinates 1\n");
    // The origin arrives in world units and is scaled here, while the width and height passed to a
    // header are already scaled.
    Dad_Printf(f, " 0 «1:%.0lf» %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", name, name, origin_x * g.plan_scale,
               origin_y * g.plan_scale);
    Dad_Printf(f, "-layers 5\n"
                  " 0 «Folie 1» 1 1 «Schnitt»\n"
                  " 1 «Folie 2» 1 1 «Bewehrung»\n"
                  " 2 «Folie 3» 1 1 «Vermaßung»\n"
                  " 3 «Folie 4» 1 1 «Schraffur»\n"
                  " 4 «Folie 5» 1 1 «Texte»\n");
    Dad_Printf(f, "*EOT\n\n");
    // Ids restart with the header tables. A header function that does not go through here must
    // reset them itself, or numbering continues from the previous plan.
    g.next_point = 1;
    g.next_line = 1;
}

void open_entities(FILE* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                   const char* title, PixViewHeaderFunc header)
{
    if (!finite_all({x1, y1, x2, y2, scale, angle}) || scale == 0.0) {
        g.plan = nullptr;
        return;
    }
    // Stored before the header call, because header_end() reads the scale. With a null stream the
    // scale is still set, but pen, filling and font stay as they were.
    g.plan = stream;
    g.plan_scale = scale;
    if (!stream) return;
    double cx[4] = {x1, x2, x1, x2};
    double cy[4] = {y1, y1, y2, y2};
    // Always rotated, without the three-decimal threshold of the document blocks.
    otools::Transform_Points(cx, cy, 4, 0.0, 0.0, angle, 1.0);
    const double min_x = cx[Index_Of_Extreme(4, cx, 0)], max_x = cx[Index_Of_Extreme(4, cx, 1)];
    const double min_y = cy[Index_Of_Extreme(4, cy, 0)], max_y = cy[Index_Of_Extreme(4, cy, 1)];
    // Must precede the header call so that the header can overwrite it; Set_PixView_Filling()
    // below clamps against the result.
    g.filling_count = 3 * (g.colours + 1);  // a header of our own says otherwise
    // The window's lower corner moves to the origin: x from -2 to 8 at scale 2 gives origin 2 and
    // width 20. Subtracting from 0.0 also keeps a zero from being written as "-0.000000".
    if (header)
        header(stream, title, 0.0 - min_x, 0.0 - min_y, (max_x - min_x) * scale, (max_y - min_y) * scale);
    Dad_Printf(stream, "*ENTITIES\n-setcoorsys 0\n-setlayer %d\n", 0);
    // Read after the header, since the grey one sets g.colours itself.
    g.pen = 7 * g.colours + 6;
    g.filling = -1;
    // Asks for the colour header's last filling, 17 with five colours; the setter cuts it to 7
    // after the grey header.
    Set_PixView_Filling(3 * g.colours + 2);
    g.line_type = 0;
    g.font = 0;
}

}  // namespace

void Write_PixView_Header(FILE* f, const char* title, double origin_x, double origin_y, double width,
                          double height)
{
    header_start(f, title, width, height);
    Dad_Printf(f, "-colors %d\n", g.colours);
    Dad_Printf(f, " 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n");
    // Colours beyond the five fixed ones are greys in steps of 20: colour 6 is 20 20 20, and
    // colour 17 with 240 is the last within 255.
    for (int32_t i = 6; i <= g.colours; ++i) {
        const int32_t v = 20 * (i - 5);
        Dad_Printf(f, "%d  %d %d %d\n", i, v, v, v);
    }
    Dad_Printf(f, "-pens %d\n", 7 * (g.colours + 1));
    header_pens(f);
    Dad_Printf(f, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n");
    Dad_Printf(f, "-fonts 12\n");
    for (int32_t i = 0; i < 12; ++i)
        Dad_Printf(f, " %d «%s» 0 %d %lf 0.700000 3.000000 %lf 1\n", i, kFonts[i].name, kFonts[i].bold,
                   kFonts[i].height, kFonts[i].slant);
    Dad_Printf(f, "-fillings %d\n", 3 * (g.colours + 1));
    // Three fillings per colour: the first two use its 0.02 pen, the third its 0.18 pen. Colour 2
    // gets fillings 6, 7 and 8 with pens 20, 20 and 14.
    for (int32_t c = 0; c <= g.colours; ++c) {
        const int32_t pen = 7 * c + 6;
        Dad_Printf(f, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * c, pen);
        Dad_Printf(f, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * c + 1, pen, pen);
        Dad_Printf(f, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * c + 2, 7 * c);
    }
    g.filling_count = 3 * (g.colours + 1);
    header_end(f, origin_x, origin_y);
}

void Write_PixView_Header_Grey(FILE* f, const char* title, double origin_x, double origin_y, double width,
                               double height)
{
    // Changes the shared state, so pen and filling limits and later colour headers keep five
    // colours until it is set again or reset.
    g.colours = 5;
    header_start(f, title, width, height);
    Dad_Printf(f, "-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n"
                  " 5  230 230 230\n");
    // 7 x 5 + 8 = 43: the 42 records of header_pens() and the extra pen 42 below, which lies above
    // the limit of Set_PixView_Pen().
    Dad_Printf(f, "-pens %d\n", 7 * g.colours + 8);
    header_pens(f);
    Dad_Printf(f, " %d  0.0001 %d\n\n", 7 * (g.colours + 1), g.colours);
    Dad_Printf(f, "-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n4 1 0 0.1 20.0\n");
    Dad_Printf(f, "-fonts 12\n");
    for (int32_t i = 0; i < 12; ++i)
        Dad_Printf(f, "%3d «%s» 0 %d %9lf 0.700000 3.000000 %lf 1\n", i,
                   i == 11 ? " 1.00  kursiv  " : kFonts[i].name, kFonts[i].bold, kFonts[i].height,
                   kFonts[i].slant);
    // One filling for each of the colours 0 to 5, plus numbers 6 and 7 below, makes 8. The count
    // here, the records and filling_count must change together.
    Dad_Printf(f, "-fillings %d\n", g.colours + 3);
    for (int32_t c = 0; c <= g.colours; ++c) Dad_Printf(f, " %d 00.0 1 0 0.20000 %d 0\n", c, 7 * c + 2);
    Dad_Printf(f, " %d 0.000000 1   0 1.000000 1 0\n", g.colours + 1);
    Dad_Printf(f, " %d 0.000000 1   0 10000.000000 1 4\n", g.colours + 2);
    g.filling_count = g.colours + 3;
    header_end(f, origin_x, origin_y);
}

void Open_PixView_Entities(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                           double angle, const char* title, PixViewHeaderFunc header)
{
    open_entities(stream, x1, y1, x2, y2, scale, angle, title, header);
}

namespace {

void open_entities_formatted(FILE* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                             PixViewHeaderFunc header, const char* format, va_list ap)
{
    // Stays an empty string when the format is null, so the header still gets a valid title.
    // Longer titles are cut to the buffer.
    char title[256] = "";
    if (format) std::vsnprintf(title, sizeof title, format, ap);
    open_entities(stream, x1, y1, x2, y2, scale, angle, title, header);
}

}  // namespace

void Open_PixView_Entities_Colour(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                                  double angle, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // A variadic call cannot be passed on as such, so the shared helper takes the va_list; va_end
    // stays with the function that started it.
    open_entities_formatted(stream, x1, y1, x2, y2, scale, angle, Write_PixView_Header, format, ap);
    va_end(ap);
}

void Open_PixView_Entities_Grey(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                                double angle, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    open_entities_formatted(stream, x1, y1, x2, y2, scale, angle, Write_PixView_Header_Grey, format, ap);
    va_end(ap);
}

void Set_PixView_Pen(int32_t n) { g.pen = n < 0 ? 0 : std::min(n, 7 * g.colours + 6); }

int32_t Set_PixView_Filling(int32_t n)
{
    // The colour header's last filling, or the last one the header wrote.
    const int32_t last = std::min(3 * g.colours + 2, g.filling_count - 1);
    // After the grey header a request for 12 becomes min(17, 7) = 7. A header that leaves
    // filling_count at 0 makes last -1, so areas stay off whatever is asked.
    g.filling = n < 0 ? -1 : std::min(n, last);
    return g.filling;
}

void Set_PixView_Line_Type(int32_t n) { g.line_type = std::clamp(n, 0, 3); }

void Set_PixView_Font(int32_t n) { g.font = std::clamp(n, 0, 11); }

// Written at once and not kept in the state, so End_Plot_Group() does not bring an earlier layer
// back.
void Set_PixView_Layer(int32_t n) { Dad_Printf(g.plan, "-setlayer %d\n", std::clamp(n, 0, 4)); }

// Takes over the stream given at opening: the caller must not close it again.
int Close_PixView()
{
    if (!g.plan) return 0;
    FILE* f = g.plan;
    // Cleared before closing, so later entity calls write nothing even when the close fails.
    g.plan = nullptr;
    Dad_Printf(f, "*EOI\n\n");
    // The error flag must be read before fclose, after which the stream may no longer be touched;
    // it also reports writes that failed earlier.
    const bool failed = std::fflush(f) != 0 || std::ferror(f);
    const int closed = std::fclose(f);
    return failed ? EOF : closed;
}

// ---- Plan entities ------------------------------------------------------------------

void Write_Plan_Line(double x1, double y1, double x2, double y2)
{
    if (!g.plan) return;
    // The start point is defined inside the line record, the end is referred to by number and
    // defined by the "-point" record after it. With next_point 5 the ends are 5 and 6, and the
    // next free id is 7.
    const int32_t p = g.next_point;
    Dad_Printf(g.plan, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", g.next_line, p, x1, y1, p + 1, g.pen,
               g.line_type);
    Dad_Printf(g.plan, "-point @%d %lf %lf\n", p + 1, x2, y2);
    g.next_point += 2;
    g.next_line += 1;
}

// Writes the filling as it stands, -1 included, so callers should ask Plan_Areas() first. The
// rings follow through Write_Plan_Ring().
void Write_Plan_Area(int32_t holes)
{
    Dad_Printf(g.plan, "-area / %d %d\n", holes, g.filling);
}

void Write_Plan_Ring(int32_t n, const double* x, const double* y, PlanSegment form, PlanSegment last,
                     double radius, bool mirror)
{
    // Returns before any id is taken, so a refused ring leaves no gap in the numbering.
    if (!g.plan || n < 1 || !x || !y) return;
    Dad_Printf(g.plan, " %d", n);
    const int32_t first = g.next_point;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t line = g.next_line++, point = g.next_point++;
        // Each segment ends on the next one's start point, the last on the first. Three points
        // from id 10 end on 11, 12 and 10; a single point ends on itself.
        const int32_t end = i + 1 < n ? point + 1 : first;
        const double yi = mirror ? Plan_Y(y[i]) : y[i];
        // Ring segments carry the current pen but a fixed line type 0, unlike Write_Plan_Line().
        // The forms differ in number format, in the flag before the last value and in the radius.
        switch (i + 1 < n ? form : last) {
        case PlanSegment::Polygon:
            Dad_Printf(g.plan, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 1 0.0 )\n", line, point, x[i], yi, end, g.pen);
            break;
        case PlanSegment::Plain:
            Dad_Printf(g.plan, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )\n", line, point, x[i], yi, end, g.pen);
            break;
        case PlanSegment::FourDecimals:
            Dad_Printf(g.plan, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )\n", line, point, x[i], yi, end,
                       g.pen);
            break;
        case PlanSegment::Arc:
            Dad_Printf(g.plan, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", line, point, x[i], yi, end, g.pen,
                       radius);
            break;
        }
    }
}

void Write_Plan_Text(int32_t alignment, double x, double y, double angle_deg, const char* fixed_angle,
                     const char* text)
{
    if (!g.plan) return;
    if (!text) text = "";
    // Counts bytes including the terminating NUL: "abc" gives 4 and an empty text 1.
    const int32_t length = static_cast<int32_t>(std::strlen(text)) + 1;
    // The fixed angle is copied as text, so "90." appears exactly so, where the number format
    // would write 90.000000.
    if (fixed_angle)
        Dad_Printf(g.plan, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n", length, g.font, alignment, x, y,
                   fixed_angle);
    else
        Dad_Printf(g.plan, "-text / 1 %d %d 2 1 %d %lf %lf %lf 1.2 0. 0.\n", length, g.font, alignment, x, y,
                   angle_deg);
    Dad_Printf(g.plan, "    «%s»\n", text);
}

// No nesting depth is kept, so the caller must match each opening with Close_Plan_Group().
void Open_Plan_Group() { Dad_Printf(g.plan, "-opengroup\n"); }
void Close_Plan_Group() { Dad_Printf(g.plan, "-closegroup\n"); }
