// Imported sections in the result document and on screen.
#include "steel/qimport_output.h"
#include "steel/clocale_scope.h"
#include "steel/qimport.h"
#include "steel/qimport_query.h"
#include "steel/secmodel.h"

#include "base/formula.h"
#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Factor of the picture-size number in the thin-walled drawing, which is g_scale times picture
// width times picture height. A 7.0 by 7.0 picture gives 1710 * 49 = 83790. It is shared by the
// whole program, so a change applies to every later drawing until it is set back.
int g_scale = 1710;

const char kTitle[] = " Sonderquerschnitt: %s";
const char kThin[] = " importiert aus dem Programm \xCEH\xCE_7W-BVOK\xCEr,  Typ: d\x81nnwandig";
const char kThick[] = " importiert aus dem Programm \xCEH\xCE_7W-BVOK\xCEr,  Typ: dickwandig (ohne Abbildung)";

// Lines into the document; a failed write is remembered.
struct Doc {
    // The stream stays the caller's: Doc neither opens nor closes it.
    FILE* f;
    // Also cleared from outside, when a helper that writes straight to the same stream reports a
    // failure.
    bool ok = true;
    // Held as a member so that the locale scope covers every put() made through this Doc.
    CLocaleScope c_locale;
    explicit Doc(FILE* stream) : f(stream) {}
    // Adds the line feed itself, so formats carry none. The attribute counts the hidden this as
    // argument 1, hence 2 and 3. Text that is not a format goes through "%s", or a percent sign in
    // it would be read as a conversion.
    void put(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list ap;
        va_start(ap, fmt);
        if (std::vfprintf(f, fmt, ap) < 0) ok = false;
        va_end(ap);
        if (std::fputc('\n', f) == EOF) ok = false;
    }
    // Errors are collected here instead of being tested after every line. ferror also catches a
    // failure that a helper left on the stream without telling this Doc.
    int result() { return ok && std::ferror(f) == 0 ? 1 : -1; }
};

// The symbol of the byte 0xD1 in the document font.
const char* symbol_d1()
{
    // The cast is needed because plain char may be signed; 0xD1 would then compare as -47 and
    // never match.
    for (const auto& s : FormulaSymbols)
        if ((unsigned char)s[0] == 0xD1) return s;
    // An empty string, not null, since the result is passed to a %s.
    return "";
}

double value_or_zero(const ImportedSection* s, const char* key)
{
    double v = 0.0;
    // An absent key prints as 0 in the head lines of the values, whereas the value tables leave
    // out the line of an absent key.
    return Get_Imported_Section_Value(s, key, &v) ? v : 0.0;
}

void titles(Doc& d, const ImportedSection* s, const char* kind_line)
{
    d.put("1 0 1");
    d.put(kTitle, Get_Imported_Section_Name(s));
    d.put("%s", kind_line);
}

// The head line of a graphic or table of a thin-walled section: the titles,
// or none with flag 4.
void thin_head(Doc& d, const ImportedSection* s, int flags)
{
    // One line of zeros takes the place of the three title lines.
    if (flags & IMPORT_OUT_NO_TITLE)
        d.put("0 0 0");
    else
        titles(d, s, kThin);
}

// Margins and position back after a block.
void block_end(Doc& d)
{
    d.put("#SETMARGINS");
    d.put("%d 0 0", 257);
    d.put("#SETYPOS");
    d.put("%d 0", 4);
}

// Leaves the table open: the caller adds its rows and then closes it with #END_OF_TEXT.
void table_head(Doc& d, const char* title, const char* columns, const char* units)
{
    d.put("#SHOWTABLE");
    d.put(" 0 1 0");
    d.put("%s", title);
    d.put(" 1 1 -1 -1 1");
    d.put(" 5.4");
    d.put("%s", columns);
    d.put("%s", units);
}

struct Pt {
    double y, z;
};

// The plate rectangle of A -> B with thickness t: A + n_L t/2, A + n_R t/2,
// B + n_R t/2, B + n_L t/2; false for a line of zero length.
bool plate(Pt A, Pt B, double t, Pt c[4])
{
    // Example: A = (0, 0), B = (10, 0), t = 2 gives L = 10, ry = 0, rz = -1 and the corners (0,
    // 1), (0, -1), (10, -1), (10, 1). They run round the outline, so each corner and its
    // successor, with 3 followed by 0, form an edge.
    const double L = std::hypot(B.y - A.y, B.z - A.z);
    // Written as a negated comparison so that a NaN length is refused too. The corners are left
    // unset then, so the answer has to be tested before they are used.
    if (!(L > 0.0)) return false;
    const double ry = (B.z - A.z) / L * t / 2, rz = -(B.y - A.y) / L * t / 2;
    c[0] = {A.y - ry, A.z - rz};
    c[1] = {A.y + ry, A.z + rz};
    c[2] = {B.y + ry, B.z + rz};
    c[3] = {B.y - ry, B.z - rz};
    return true;
}

// Node numbers to their nodes, built once per drawing (NODES refuses a number
// given twice).
std::unordered_map<int32_t, const ExchangeNode*> nodes_by_number(const std::vector<ExchangeNode>& nodes)
{
    // The map holds pointers into the vector, so it is good only while that vector lives and is
    // not resized.
    std::unordered_map<int32_t, const ExchangeNode*> map;
    map.reserve(nodes.size());
    for (const ExchangeNode& n : nodes) map.emplace(n.number, &n);
    return map;
}

} // namespace

int Set_Import_Drawing_Scale(int factor)
{
    const int old = g_scale;
    g_scale = factor;
    return old;
}

int Write_Imported_Axis_Arrow(FILE* doc, double y0, double z0, double yd, double zd, const char* label,
                              double y_left, double y_right, double z_bottom, double z_top, double l, double s)
{
    if (!doc) return -1;
    // Half the distance to the nearest frame side keeps the shaft inside the frame whichever way
    // it points. From (0, 0) in a frame of -10..10 by -4..6 the nearest side is 4 away and A is 2.
    const double A = 0.5 * std::min({std::fabs(y0 - y_left), std::fabs(y_right - y0), std::fabs(z0 - z_bottom),
                                     std::fabs(z_top - z0)});
    const double len = std::hypot(yd - y0, zd - z0);
    // A zero scale is refused as well, because the label position divides by l. Nothing has been
    // written at this point, and the answer 0 is not a failure to the caller.
    if (!(len > 0.0) || !(l != 0.0)) return 0;   // no direction
    // Only the direction of (yd, zd) counts; its distance from the start does not change the
    // arrow.
    const double uy = (yd - y0) / len, uz = (zd - z0) / len;
    const double p1y = (y0 + A * uy) * l, p1z = (z0 + A * uz) * l;
    Doc d(doc);
    d.put(" 6 0.04");
    d.put(" 1 %f %f %f %f", y0 * l, z0 * l, p1y, p1z);
    d.put(" 6 0.01");
    d.put(" 20 10");
    // The head is a triangle with its tip 0.3 s beyond the end of the shaft and its base corners
    // 0.1 s to either side of that end. s is already in drawing units and is therefore not
    // multiplied by l.
    d.put("18 3 %f %f %f %f %f %f", p1y + 0.3 * s * uy, p1z + 0.3 * s * uz, p1y + 0.1 * s * uz, p1z - 0.1 * s * uy,
          p1y - 0.1 * s * uz, p1z + 0.1 * s * uy);
    d.put(" 7 5");
    d.put(" 23 0 0");
    // The label sits 0.6 s beyond the shaft in drawing units. s is divided by l first because the
    // whole bracket is multiplied by l: with l = 10 and s = 20 the 1.2 added to A becomes 12.
    const double ly = (y0 + (A + 0.6 * s / l) * uy) * l, lz = (z0 + (A + 0.6 * s / l) * uz) * l;
    d.put(" 9 %f %f %f %f 210 \xAE%s\xAF", ly, lz, ly, lz, label ? label : "");
    return d.result();
}

int Write_Imported_Thinwalled_Drawing(FILE* doc, const ImportedSection* section, int flags)
{
    if (!doc || !section || !section->text) return 0;
    std::vector<ExchangeNode> nodes;
    std::vector<ExchangeLine> lines;
    // The test for an empty list must come before nodes[0] is read below.
    if (!Read_Exchange_Nodes(section->text, nodes) || nodes.empty() || !Read_Exchange_Lines(section->text, lines))
        return 0;
    double y_min = nodes[0].y, y_max = y_min, z_min = nodes[0].z, z_max = z_min, t_max = 0.0;
    for (const ExchangeNode& n : nodes) {
        y_min = std::min(y_min, n.y), y_max = std::max(y_max, n.y);
        z_min = std::min(z_min, n.z), z_max = std::max(z_max, n.z);
    }
    // The thickest plate widens the frame for all sides, as the node coordinates describe only the
    // plate axes.
    for (const ExchangeLine& l : lines) t_max = std::max(t_max, l.t);
    const double y_c = (y_min + y_max) / 2, z_c = (z_min + z_max) / 2;
    // Each plate reaches t/2 past its axis, so t_max in total, half at either side, is enough to
    // enclose all of them.
    double W = y_max - y_min + t_max, H = z_max - z_min + t_max;
    // A section without extent in one direction cannot be framed.
    if (!(W > 0.0) || !(H > 0.0)) return 0;
    // u is the positive root of (W + u)(H + u) = 1.5 W H: the same margin is added in both
    // directions and the frame area grows by half. For W = H = 10, u = sqrt(150) - 10 = 2.247, and
    // 12.247 squared is 150.
    const double u = std::sqrt((W + H) * (W + H) / 4 + W * H / 2) - (W + H) / 2;
    W += u, H += u;
    double c, dd, m;
    // Fits the frame into 7 by 9 without distortion; the limit is 7/9. With W/H = 0.5 the height
    // is the full 9.0 and the width 4.5. m is the picture width plus 1.5 in both branches and
    // becomes the margin for the tables that follow.
    if (W / H > 0.7777777777777778)
        c = 7.0, dd = 7.0 * H / W, m = 8.5;
    else
        c = 9.0 * W / H, dd = 9.0, m = c + 1.5;
    const int v = (int)std::lround(g_scale * c * dd);
    // Section width in drawing units per unit of picture width. Offsets given as multiples of s
    // therefore come out equally large for small and large sections. W = 14 and c = 7 give s = 20.
    const double s = 10.0 * W / c;

    Doc d(doc);
    d.put("#SETFLAGS");
    d.put(" %d", 4295);
    d.put("#SETYPOS");
    d.put("%d 1", 768);
    d.put("#SHOWGRAFIC");
    thin_head(d, section, flags);
    d.put("0 0 0");
    d.put("%d", v);
    // The larger limit comes first in both directions. The factor 10 turns centimetres into the
    // millimetres used for all coordinates of this drawing, so it must match the one applied to
    // the plates, nodes and arrows.
    d.put("%f %f %f %f", (y_c + W / 2) * 10, (y_c - W / 2) * 10, (z_c + H / 2) * 10, (z_c - H / 2) * 10);

    // Corners of the plates (x 10), null for lines of zero length.
    struct Drawn {
        Pt c[4];
        Pt a, b;
        int32_t number;
    };
    std::vector<Drawn> drawn;
    const std::unordered_map<int32_t, const ExchangeNode*> node_of = nodes_by_number(nodes);
    for (const ExchangeLine& l : lines) {
        const ExchangeNode* a = node_of.at(l.start);
        const ExchangeNode* b = node_of.at(l.end);
        Drawn x{};
        x.a = {a->y * 10, a->z * 10}, x.b = {b->y * 10, b->z * 10}, x.number = l.number;
        // A line without length has no direction for a rectangle and drops out of the picture, but
        // it still gets its row in the table of lines.
        if (plate(x.a, x.b, l.t * 10, x.c)) drawn.push_back(x);
    }
    d.put("20 11");
    // All plate areas are written before the first edge or number, so that the area of a
    // neighbouring plate does not follow an edge it overlaps.
    for (const Drawn& x : drawn) {
        d.put("18 4");
        d.put("%.2f %.2f  %.2f %.2f  %.2f %.2f  %.2f %.2f", x.c[0].y, x.c[0].z, x.c[1].y, x.c[1].z, x.c[2].y, x.c[2].z,
              x.c[3].y, x.c[3].z);
    }
    d.put(" 7 3");
    d.put(" 20 0");
    d.put(" 21 1");
    d.put(" 23 1 0");
    for (const Drawn& x : drawn) {
        d.put(" 6 0.01");
        // The modulo closes the outline from corner 3 back to corner 0.
        for (int k = 0; k < 4; ++k)
            d.put(" 1 %f %f %f %f", x.c[k].y, x.c[k].z, x.c[(k + 1) % 4].y, x.c[(k + 1) % 4].z);
        d.put(" 6 0.03");
        d.put(" 1 %f %f %f %f", x.a.y, x.a.z, x.b.y, x.b.z);
        d.put(" 4 1");
        const double my = (x.a.y + x.b.y) / 2, mz = (x.a.z + x.b.z) / 2;
        d.put(" 9 %f %f %f %f 210 \xAE%d \xAF", my, mz, my, mz, x.number);
    }
    d.put(" 7 2");
    for (const ExchangeNode& n : nodes) {
        d.put(" 34 %f %f Global_Node_Mask", n.y * 10, n.z * 10);
        // The number is moved off its node by multiples of s, so that it does not cover the node
        // mark.
        const double ty = n.y * 10 - 0.2 * s, tz = n.z * 10 - 0.1 * s;
        d.put(" 9 %f %f %f %f 210 \xAE %d  \xAF", ty, tz, ty, tz, n.number);
    }
    double ey = 0, ez = 0;
    // The axes need both coordinates; if either is absent, arrows, mark and letter are left out
    // and the drawing goes on.
    if (Get_Imported_Section_Value(section, ".EY_", &ey) && Get_Imported_Section_Value(section, ".EZ_", &ez)) {
        const double fl = y_c - W / 2, fr = y_c + W / 2, fb = z_c - H / 2, ft = z_c + H / 2;
        // The arrow writer puts its lines on the same stream through a Doc of its own, so its
        // failure has to be carried over by hand. ey + 1 and ez + 1 give only directions, and 10
        // is the same factor as in the frame.
        if (Write_Imported_Axis_Arrow(doc, ey, ez, ey + 1, ez, "m", fl, fr, fb, ft, 10, s) < 0) d.ok = false;
        if (Write_Imported_Axis_Arrow(doc, ey, ez, ey, ez + 1, "n", fl, fr, fb, ft, 10, s) < 0) d.ok = false;
        d.put(" 34 %f %f Global_Node_Mask", ey * 10, ez * 10);
        const double ty = ey * 10 - 0.3 * s, tz = ez * 10 - 0.1 * s;
        d.put(" 9 %f %f %f %f 210 \xAES\xAF", ty, tz, ty, tz);
    }
    d.put("-1");
    d.put("%s", "");
    d.put("#SETMARGINS");
    d.put("%d %f 0", 257, m);
    d.put("#SETYPOS");
    d.put("%d 1", 1024);
    if (!(flags & IMPORT_OUT_NO_TITLE)) {
        d.put("#SETYPOS");
        d.put("%d 1.0", 256);
    }
    table_head(d, " \xCEH\xCE_Punktkoordinaten\xCEr", "   Nr.      y       z", "    -      mm      mm");
    // The literal is split after \xCE because a hex escape takes in every hex digit that follows,
    // and b is one. The same holds for the split before "che" in the value tables. A y of 12.5 is
    // printed as 125.0.
    for (const ExchangeNode& n : nodes) d.put(" \xCE" "b%4d\xCEr %8.1f%8.1f", n.number, n.y * 10, n.z * 10);
    d.put("#END_OF_TEXT");
    table_head(d, " \xCEH\xCE_Linienelemente\xCEr", "   Nr.  PktA PktE Dicke", "    -     -    -    mm");
    for (const ExchangeLine& l : lines) d.put(" \xCE" "b%4d\xCEr %5d%5d %6.1f", l.number, l.start, l.end, l.t * 10);
    d.put("#END_OF_TEXT");
    block_end(d);
    return d.result();
}

int Write_Imported_Section_Values(FILE* doc, const ImportedSection* section, int flags)
{
    if (!doc || !section || !section->text) return 0;
    // No model means that the values cannot be pictured; the drawing is written instead, with the
    // same flags, so a suppressed title stays suppressed.
    SecModel* model = Build_Imported_Section_Model(section);
    if (!model) return Write_Imported_Thinwalled_Drawing(doc, section, flags);
    SecModel_ToOutline(model);
    // The extents are taken after the change to the outline, because that is the shape
    // SecModel_WritePlot gets below.
    const double b = model->y_max - model->y_min, h = model->z_max - model->z_min;
    // Also guards the divisions by b and h that follow. The model belongs to this function and is
    // freed before the other writer takes over.
    if (!(b > 0.0) || !(h > 0.0)) {   // no outline to picture
        SecModel_Free(model);
        return Write_Imported_Thinwalled_Drawing(doc, section, flags);
    }
    double width, height;
    // Fits the section into 6.0 by 4.5 without distortion. b = 20, h = 10 gives 6.0 by 3.0; b =
    // 10, h = 20 gives 2.25 by 4.5.
    if (b / h > 1.3333333333333333)
        width = 6.0, height = 6.0 * h / b;
    else
        height = 4.5, width = 4.5 * b / h;

    // The order is fixed by the indexes used below: 0 to 3 limits, 4 and 5 centroid, 6 and 7 shear
    // centre, 8 angle.
    const char* keys[9] = {".YMN", ".YMX", ".ZMN", ".ZMX", ".EY_", ".EZ_", ".YM_", ".ZM_", ".ALF"};
    double v[9];
    for (int i = 0; i < 9; ++i) v[i] = value_or_zero(section, keys[i]);
    const bool mm = flags & IMPORT_OUT_MM;
    // Affects only the head lines; the value table further down is in centimetre units with or
    // without IMPORT_OUT_MM.
    const double f = mm ? 10.0 : 1.0;

    Doc d(doc);
    d.put("#SHOWTABLE");
    thin_head(d, section, flags);
    d.put(" 0 0 -1 -1 0");
    if (mm) {
        d.put(" Querschnittsabmessungen:  y\xCE\\min\xCEr = %.1f mm, y\xCE\\max\xCEr = %.1f mm, z\xCE\\min\xCEr = %.1f mm, "
              "z\xCE\\max\xCEr = %.1f mm",
              v[0] * f, v[1] * f, v[2] * f, v[3] * f);
        d.put(" Querschnittsbreite/h\x94he:  b = %.1f mm, h = %.1f mm", b * f, h * f);
        // The angle is multiplied by 180/pi, so a stored 0.5 is printed as 28.65.
        d.put(" Schwerpunkt, Hauptachsendrehwinkel:  e\xCE\\y\xCEr = %.1f mm, e\xCE\\z\xCEr = %.1f mm, \xBA = %.2f \xF8",
              v[4] * f, v[5] * f, v[8] * 57.29577951308232);
        if (flags & IMPORT_OUT_SHEAR_CENTRE)
            d.put(" Abstand Schubmittelpunkt vom Schwerpunkt:  y\xCE\\SM\xCEr = %.1f mm, z\xCE\\SM\xCEr = %.1f mm",
                  (v[6] - v[4]) * f, (v[7] - v[5]) * f);
    } else {
        d.put(" Querschnittsabmessungen:  y\xCE\\min\xCEr = %.2f cm, y\xCE\\max\xCEr = %.2f cm, z\xCE\\min\xCEr = %.2f cm, "
              "z\xCE\\max\xCEr = %.2f cm",
              v[0], v[1], v[2], v[3]);
        d.put(" Querschnittsbreite/h\x94he:  b = %.2f cm, h = %.2f cm", b, h);
        d.put(" Schwerpunkt, Hauptachsendrehwinkel:  e\xCE\\y\xCEr = %.2f cm, e\xCE\\z\xCEr = %.2f cm, \xBA = %.2f \xF8", v[4],
              v[5], v[8] * 57.29577951308232);
        if (flags & IMPORT_OUT_SHEAR_CENTRE)
            d.put(" Abstand Schubmittelpunkt vom Schwerpunkt:  y\xCE\\SM\xCEr = %.2f cm, z\xCE\\SM\xCEr = %.2f cm",
                  v[6] - v[4], v[7] - v[5]);
    }
    d.put("#END_OF_TEXT");
    d.put("#SETFLAGS");
    d.put(" %d", 4231);
    d.put("#SETYPOS");
    d.put("%d 1", 768);
    d.put("#SHOWGRAFIC");
    d.put("0 0 0");
    d.put("0 0 0");
    d.put("%d", -1);
    d.put("%f %f %f %f", 0.0, width, 0.0, height);
    // The plot goes directly to the stream, hence the transfer of its failure to d. This is the
    // last use of the model.
    if (SecModel_WritePlot(doc, model, 0, 0, width, height) < 0) d.ok = false;
    SecModel_Free(model);
    d.put("%d", -1);
    d.put("#SETMARGINS");
    d.put("%d %f 0", 257, 8.5);
    d.put("#SETYPOS");
    d.put("%d 1", 1024);
    d.put("#SETYPOS");
    d.put("%d -0.25", 256);

    struct Row {
        const char* key;
        const char* text;
        // absolute drops the sign, extended ties the row to IMPORT_OUT_SHEAR_CENTRE, and symbol
        // says that the text has a %s before its number.
        bool absolute, extended, symbol;
    };
    static const Row rows[] = {
        {".A__", " Querschnittsfl\x84" "che         A   = %12.2f cm\xCE/2\xCEr", false, false, false},
        {".I11", " Biegetr\x84gheitsmoment       I\xCE\\\xC1\xCEr  = %12.2f cm\xCE/4\xCEr", false, false, false},
        {".I22", " Biegetr\x84gheitsmoment       I\xCE\\\xD3\xCEr  = %12.2f cm\xCE/4\xCEr", false, false, false},
        {".W1+", " Widerstandsmoment          W\xC1+ = %12.2f cm\xCE/3\xCEr", true, false, false},
        {".W1-", " Widerstandsmoment          W\xC1- = %12.2f cm\xCE/3\xCEr", true, false, false},
        {".W2+", " Widerstandsmoment          W\xD3+ = %12.2f cm\xCE/3\xCEr", true, false, false},
        {".W2-", " Widerstandsmoment          W\xD3- = %12.2f cm\xCE/3\xCEr", true, false, false},
        {".IT_", " Torsionstr\x84gheitsmoment    I\xCE\\T\xCEr  = %12.2f cm\xCE/4\xCEr", false, false, false},
        {".CM_", " W\x94lbtr\x84gheitsmoment        I\xCE\\%s\xCEr  = %12.2f cm\xCE/6\xCEr", false, true, true},
        {".iM_", " Querschnittsstrecke        i\xCE\\M\xCEr  = %12.2f cm", false, true, false},
        {".r1_", " Querschnittsstrecke        r\xCE\\\xC1\xCEr  = %12.2f cm", false, true, false},
        {".r2_", " Querschnittsstrecke        r\xCE\\\xD3\xCEr  = %12.2f cm", false, true, false},
        {".rom", " Querschnittsstrecke        r\xCE\\%s\xCEr  = %12.2f", false, true, true},
    };
    d.put("#SHOWTABLE");
    d.put("0 0 0");
    d.put(" 0 0 -1 -1 0");
    for (const Row& r : rows) {
        double x;
        if (r.extended && !(flags & IMPORT_OUT_SHEAR_CENTRE)) continue;
        // An absent value removes its row instead of showing a zero that the section never gave.
        if (!Get_Imported_Section_Value(section, r.key, &x)) continue;
        if (r.absolute) x = std::fabs(x);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // symbol has to agree with the %s in the row's text. The format warning is switched off
        // here, so the compiler does not notice a row whose arguments do not fit.
        if (r.symbol)
            d.put(r.text, symbol_d1(), x);
        else
            d.put(r.text, x);
#pragma GCC diagnostic pop
    }
    d.put("#END_OF_TEXT");
    block_end(d);
    return d.result();
}

int Write_Imported_Thickwalled_Values(FILE* doc, const ImportedSection* section)
{
    if (!doc || !section || !section->text) return 0;
    struct Row {
        const char* key;
        const char* text;
        bool absolute;
    };
    static const Row rows[] = {
        {".A__", "     Querschnittsfl\x84" "che         A   = %12.2f cm\xCE/2\xCEr", false},
        {".ALF", "     Hauptachsenwinkel          \xBA   = %12.2f \xF8", false},
        {".I11", "     Tr\x84gheitsmoment            I\xCE\\\xC1\xCEr  = %12.2f cm\xCE/4\xCEr", false},
        {".I22", "     Tr\x84gheitsmoment            I\xCE\\\xD3\xCEr  = %12.2f cm\xCE/4\xCEr", false},
        {".W1+", "     Widerstandsmoment          W\xC1+ = %12.2f cm\xCE/3\xCEr", true},
        {".W1-", "     Widerstandsmoment          W\xC1- = %12.2f cm\xCE/3\xCEr", true},
        {".W2+", "     Widerstandsmoment          W\xD3+ = %12.2f cm\xCE/3\xCEr", true},
        {".W2-", "     Widerstandsmoment          W\xD3- = %12.2f cm\xCE/3\xCEr", true},
    };
    Doc d(doc);
    d.put("#SHOWTABLE");
    titles(d, section, kThick);
    d.put(" 1 0 -1 -1 0");
    d.put(" Kennwerte");
    // Rows appear in table order, and absent values are skipped as in the thin-walled table.
    for (const Row& r : rows) {
        double x;
        if (!Get_Imported_Section_Value(section, r.key, &x)) continue;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        d.put(r.text, r.absolute ? std::fabs(x) : x);
#pragma GCC diagnostic pop
    }
    d.put("#END_OF_TEXT");
    return d.result();
}

int Write_Imported_Section(FILE* doc, const ImportedSection* section, int flags)
{
    return flags & IMPORT_OUT_VALUES ? Write_Imported_Section_Values(doc, section, flags)
                                     : Write_Imported_Thinwalled_Drawing(doc, section, flags);
}

int Write_Imported_Section_Drawing(FILE* doc, const ImportedSection* section)
{
    return Write_Imported_Thinwalled_Drawing(doc, section, 0);
}

int Write_Marked_Imported_Sections(FILE* doc, int flags)
{
    // One failure makes the result -1 but does not stop the loop. A section with nothing to write,
    // or a list without marks, leaves it at 1.
    int result = 1;
    const int n = Count_Imported_Sections();
    // Sections are numbered from 1, so n itself is included.
    for (int i = 1; i <= n; ++i) {
        const ImportedSection* s = Get_Imported_Section(i);
        if (!s || !s->output_mark) continue;
        const int r = s->kind == 1 ? Write_Imported_Section(doc, s, flags) : Write_Imported_Thickwalled_Values(doc, s);
        if (r < 0) result = -1;
    }
    return result;
}

// Flags 0 selects the drawing for sections of kind 1 only; the others still get their table of
// values.
int Write_Marked_Imported_Drawings(FILE* doc) { return Write_Marked_Imported_Sections(doc, 0); }

void Draw_Imported_Picture(const ImportedSection* section, int x1, int y1, int x2, int y2, int margin, int kind)
{
    const int background = Nearest_Color_Index(255, 251, 240);
    // The rectangle is cleared before the section is examined, so a null, filtered or unreadable
    // section leaves an empty field and not the previous picture.
    pxFgc(background);
    pxRect(x1, y1, x2, y2);
    if (!section || !section->text || (kind != 3 && kind != section->kind)) return;
    std::vector<ExchangeSketchLine> lines;
    std::vector<ExchangePolygon> polygons;
    if (!Read_Exchange_Picture(section->text, section->kind, lines, polygons)) return;
    const double w = x2 - x1 - 2.0 * margin, h = y2 - y1 - 2.0 * margin;
    // One factor for both directions avoids distortion, and the picture's origin lands in the
    // middle. For a rectangle 0..100 by 0..60 with margin 5, k = 50 and the middle is (50, 30), so
    // p = 0.5 gives x = 75.
    const double k = std::min(w, h), ox = x1 + margin + w / 2, oy = y1 + margin + h / 2;
    auto px = [&](double p) { return (int)std::lround(ox + k * p); };
    auto py = [&](double q) { return (int)std::lround(oy + k * q); };
    int v0, v1, v2, v3;
    // The view is saved here and set back at the end; a return added in between would leave the
    // screen limited to this rectangle.
    pxQVwp(&v0, &v1, &v2, &v3);
    pxView(x1, y1, x2, y2);
    if (section->kind == 1) {
        const int fill = Nearest_Color_Index(128, 192, 192), outline = Nearest_Color_Index(64, 96, 128);
        for (const ExchangeSketchLine& l : lines) {
            Pt c[4];
            if (!plate({l.y1, l.z1}, {l.y2, l.z2}, l.t, c)) continue;
            int xs[4], ys[4];
            for (int i = 0; i < 4; ++i) xs[i] = px(c[i].y), ys[i] = py(c[i].z);
            pxFgc(fill);
            pxFill(4, xs, ys);
            pxFgc(outline);
            for (int i = 0; i < 4; ++i) pxLine(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
        }
    } else if (section->kind == 2) {
        const int area = Nearest_Color_Index(200, 200, 170);
        for (size_t j = 0; j < polygons.size(); ++j) {
            const std::vector<ExchangePoint>& p = polygons[j].points;
            if (p.empty()) continue;
            std::vector<int> xs(p.size()), ys(p.size());
            for (size_t i = 0; i < p.size(); ++i) xs[i] = px(p[i].y), ys[i] = py(p[i].z);
            // The first polygon is the area, and later ones are painted over it in the background
            // colour so that they look like openings. The order of the list therefore matters.
            pxFgc(j == 0 ? area : background);
            pxFill((int)p.size(), xs.data(), ys.data());
            pxFgc(BLACK_CI);
            const size_t n = p.size();
            pxLine(xs[n - 1], ys[n - 1], xs[0], ys[0]);   // the closing edge first
            // Written as i + 1 < n to stay in range for a single point, which gets only the
            // closing edge from itself to itself.
            for (size_t i = 0; i + 1 < n; ++i) pxLine(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        }
    }
    pxView(v0, v1, v2, v3);
}
