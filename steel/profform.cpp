// Closed-form values of flat and round bars, plate constants of rolled
// shapes, the thin-walled models of rolled and parametric shapes and the
// reader of sections stored by the cross-section program.
#include "steel/profsect.h"

#include "steel/clocale_scope.h"
#include "steel/dwqb.h"
#include "steel/dwqbsect.h"
#include "steel/profcat.h"
#include "steel/profgeom.h"
#include "steel/profil.h"
#include "steel/qimport.h"
#include "steel/secmodel.h"

#include "base/wholefield.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- Plate sums ---------------------------------------------------------------------------

struct Plate {
    // Edges of an axis-parallel rectangle. The lower bound must stand first in each pair:
    // sum_plates takes y1 - y0 and z1 - z0 as the sides, so one swapped pair would count as a
    // negative area.
    double y0, y1, z0, z1;
};

// Area, centroid and second moments about axes through that centroid. I_yz is the plain integral
// of y times z, without a sign change, and everything stays 0 when no plate is given.
struct PlateSums {
    double A = 0.0, y_s = 0.0, z_s = 0.0, I_y = 0.0, I_z = 0.0, I_yz = 0.0;
};

// Sums each plate about the origin of its co-ordinates first and moves the totals to the common
// centroid at the end. One plate y 0..2, z 0..4 has a = 8, yc = 1, zc = 2: Iyy = 2 * 64 / 12 + 8 *
// 4 = 42.67, and taking off 8 * 2 * 2 leaves I_y = 10.67. Plates must not overlap, because a
// shared area would count twice.
PlateSums sum_plates(const Plate* p, int n)
{
    PlateSums s;
    double Sy = 0.0, Sz = 0.0, Iyy = 0.0, Izz = 0.0, Iyz = 0.0;
    for (int i = 0; i < n; ++i) {
        const double w = p[i].y1 - p[i].y0, h = p[i].z1 - p[i].z0, a = w * h;
        const double yc = (p[i].y0 + p[i].y1) / 2.0, zc = (p[i].z0 + p[i].z1) / 2.0;
        s.A += a;
        Sy += a * yc;
        Sz += a * zc;
        Iyy += w * h * h * h / 12.0 + a * zc * zc;   // about the y axis: z squared
        Izz += h * w * w * w / 12.0 + a * yc * yc;
        Iyz += a * yc * zc;
    }
    // With no area the centroid stays at 0, which also keeps the shift terms below at 0 instead of
    // dividing by zero.
    if (s.A != 0.0) {
        s.y_s = Sy / s.A;
        s.z_s = Sz / s.A;
    }
    s.I_y = Iyy - s.A * s.z_s * s.z_s;
    s.I_z = Izz - s.A * s.y_s * s.y_s;
    s.I_yz = Iyz - s.A * s.y_s * s.z_s;
    return s;
}

// T-shaped junction of a web s on a flange t.
double junction(double s, double t)
{
    // t divides in D, so a missing flange has to leave before it. A web of 0 needs no exit: its
    // thickness ratio is 0 and so is the result.
    if (t == 0.0 || (s == 0.0 && t == 0.0))
        return 0.0;
    // D is the diameter of the circle that touches the outer flange face and passes through both
    // re-entrant corners. With s = 6 and t = 10, D = (100 + 9) / 10 = 10.9, and the addition to
    // the torsion constant is 0.145 * 0.6 * 10.9^4 = 1228.
    const double D = (t * t + s * s / 4.0) / t;
    const double hi = std::max(std::fabs(s), std::fabs(t));
    return hi > 0.0 ? 0.145 * (std::min(std::fabs(s), std::fabs(t)) / hi) * std::pow(D, 4) : 0.0;
}

// Corner of two plates s and t.
double corner(double s, double t)
{
    const double hi = std::max(std::fabs(s), std::fabs(t));
    if (hi == 0.0)
        return 0.0;
    // Diameter of the circle that touches both outer faces and passes through the inner corner.
    // For s = t = 10 it is 2 * (20 - 14.14) = 11.72, which gives 0.076 * 11.72^4, about 1432.
    const double D = 2.0 * (s + t - std::sqrt(2.0 * std::fabs(s * t)));
    return 0.076 * (std::min(std::fabs(s), std::fabs(t)) / hi) * std::pow(D, 4);
}

// ---- Model building -----------------------------------------------------------------------

// Adds nodes and lines to the thin-walled model and to the saved arrays of
// the section record.
struct ModelWriter {
    // Refers to the section record of the process-wide model, so constructing a writer discards
    // the model built before, even when the new build then fails. ok only ever goes from 1 to 0;
    // one failed node or line marks the whole build as failed while later calls still run.
    DwqbSectionRecord& rec;
    int ok = 1;

    ModelWriter() : rec(Get_DWQB_Model().section)
    {
        Reset_DWQB_Model();
        rec.n_saved_nodes = 0;
        rec.n_saved_lines = 0;
    }
    // Turns a node number into its position in the saved arrays, or -1 when the number is not
    // there. The saved lines hold positions, while the thin-walled model is given numbers.
    int index_of(int number) const
    {
        for (int i = 0; i < rec.n_saved_nodes; ++i)
            if (rec.saved_node_number[i] == number)
                return i;
        return -1;
    }
    // Numbers nodes 1, 2, 3 in the order of the calls; the edge tables of the shapes rely on this.
    // A node beyond DWQB_SAVED is dropped from both the model and the saved arrays, so the two
    // keep the same numbering.
    void node(double y, double z)
    {
        const int k = rec.n_saved_nodes;
        if (k >= DWQB_SAVED) {
            ok = 0;
            return;
        }
        if (!Add_DWQB_Node(k + 1, y, z))
            ok = 0;
        rec.saved_node_number[k] = k + 1;
        rec.saved_node_y[k] = float(y);
        rec.saved_node_z[k] = float(z);
        rec.n_saved_nodes = k + 1;
    }
    void save_line(int a, int b, double t)
    {
        const int k = rec.n_saved_lines;
        if (k >= DWQB_SAVED) {
            ok = 0;
            return;
        }
        rec.saved_line_number[k] = k + 1;
        rec.saved_line_start[k] = index_of(a);
        rec.saved_line_end[k] = index_of(b);
        rec.saved_line_t[k] = float(t);
        rec.n_saved_lines = k + 1;
    }
    // The new line's number comes from the saved count, which save_line raises, so the model has
    // to be given the line before it is saved. The other order would skip a number.
    void line(int a, int b, double t)
    {
        if (!Add_DWQB_Line_Const(rec.n_saved_lines + 1, a, b, t))
            ok = 0;
        save_line(a, b, t);
    }
    // v holds the thickness at start and end, the rise, the two end angles in radians and four
    // radii, in the order build_from_catalogue fills them. The saved arrays have room for one
    // thickness per line, so they get the mean of the two ends.
    void line9(int a, int b, const double* v)
    {
        if (!Add_DWQB_Line(rec.n_saved_lines + 1, 0, a, b, v))
            ok = 0;
        save_line(a, b, (v[0] + v[1]) / 2.0);
    }
};

struct XY {
    double y, z;
};
struct Edge {
    // a and b are node numbers counted from 1, whereas t counts from 0. The direction from a to b
    // is kept in the model.
    int a, b, t;   // t: index into the thickness list
};

// Nodes go in before lines because a line is saved by looking up its end nodes; a line added
// earlier would be saved with position -1.
int build(const XY* nodes, int n_nodes, const Edge* edges, int n_edges, const double* thick)
{
    ModelWriter w;
    for (int i = 0; i < n_nodes; ++i)
        w.node(nodes[i].y, nodes[i].z);
    for (int i = 0; i < n_edges; ++i)
        w.line(edges[i].a, edges[i].b, thick[edges[i].t]);
    return w.ok;
}

// Box models with eight values: type 8 (Q31), 9 (Q23), 10 (Q24).
int build_box(int type, const float* P)
{
    // P[6] is the thickness of both webs together, so each web gets half: 20 gives two webs of 10.
    // The third model below reads P[3] as a height, the second as a flange overhang.
    const double h = P[7], b = P[4], t = P[5], tu = P[1], s = P[6] / 2.0;
    // bp is the distance of a web from the edge of the top plate. A zero would put nodes 1 and 2
    // on the same point and make a line without length, so a tiny overhang stands in.
    const double bp = P[2] != 0.0f ? P[2] : 0.001;
    // Centre line of the top plate. z is 0 at the lower edge of the section and negative above it:
    // h = 300 and t = 20 give -290.
    const double zt = t / 2.0 - h;
    const XY top[5] = {{b / 2, zt}, {b / 2 - bp, zt}, {0, zt}, {bp - b / 2, zt}, {-b / 2, zt}};
    const double th[3] = {t, tu, s};   // 0 t, 1 t_u, 2 s
    if (type == 8) {
        // The bottom plate is as wide as the top one, so its nodes repeat the top y values. Node 8
        // at y = 0 is shared by both halves and closes the box.
        const double zl = -tu / 2.0;
        const XY n[10] = {top[0], top[1], top[2], top[3], top[4],
                          {b / 2, zl}, {b / 2 - bp, zl}, {0, zl}, {bp - b / 2, zl}, {-b / 2, zl}};
        const Edge e[10] = {{6, 7, 1}, {8, 7, 1}, {7, 2, 2}, {1, 2, 0}, {2, 3, 0},
                            {10, 9, 1}, {8, 9, 1}, {9, 4, 2}, {5, 4, 0}, {4, 3, 0}};
        return build(n, 10, e, 10, th);
    }
    if (type == 9) {
        // Here the bottom is two separate flanges, each bu wide and reaching bup outside its web.
        // With b = 400, bp = 50, bup = 20 and bu = 100 the right web stands at 150 and its flange
        // runs from 170 to 70; the left side mirrors it, and no line joins the two.
        const double bu = P[0], bup = P[3] != 0.0f ? P[3] : 0.001, w = b / 2 - bp, zl = -tu / 2.0;
        const XY n[11] = {top[0],         top[1],   top[2],        top[3],   top[4],         {w + bup, zl},
                          {w, zl},        {w + bup - bu, zl}, {bu - bup - w, zl}, {-w, zl}, {-w - bup, zl}};
        const Edge e[10] = {{6, 7, 1}, {8, 7, 1}, {7, 2, 2}, {1, 2, 0}, {2, 3, 0},
                            {11, 10, 1}, {9, 10, 1}, {10, 4, 2}, {5, 4, 0}, {4, 3, 0}};
        return build(n, 11, e, 10, th);
    }
    // The lower plate lies d above the lower ends of the webs, so each web is cut in two at that
    // height. The small substitute for zero keeps the web piece below the plate from having no
    // length.
    const double d = P[3] != 0.0f ? P[3] : 0.001;
    const XY n[10] = {top[0], top[1], top[2], top[3], top[4],
                      {b / 2 - bp, -d}, {0, -d}, {bp - b / 2, -d}, {b / 2 - bp, 0}, {bp - b / 2, 0}};
    const Edge e[10] = {{9, 6, 2}, {7, 6, 1}, {6, 2, 2}, {1, 2, 0}, {2, 3, 0},
                        {10, 8, 2}, {7, 8, 1}, {8, 4, 2}, {5, 4, 0}, {4, 3, 0}};
    return build(n, 10, e, 10, th);
}

// General I (type 13).
int build_general_i(const float* P)
{
    // The six values are height, upper and lower flange thickness, web thickness, upper and lower
    // flange width, the same order Calc_Rolled_Section_Constants reads for shape 13. The web line
    // runs between the flange centre lines, from node 2 to node 5.
    const double h = P[0], to = P[1], tu = P[2], s = P[3], bo = P[4], bu = P[5];
    const XY n[6] = {{bo / 2, to / 2 - h}, {0, to / 2 - h}, {-bo / 2, to / 2 - h},
                     {bu / 2, -tu / 2},    {0, -tu / 2},    {-bu / 2, -tu / 2}};
    const double th[3] = {to, tu, s};
    const Edge e[5] = {{1, 2, 0}, {3, 2, 0}, {2, 5, 2}, {4, 5, 1}, {6, 5, 1}};
    return build(n, 6, e, 5, th);
}

bool starts(const char* name, const char* prefix)
{
    // Only the name is upper-cased, so prefixes have to be written in capitals. A name shorter
    // than the prefix ends the loop at its NUL, which matches no prefix character, so nothing
    // behind the end is read.
    for (; *prefix; ++prefix, ++name)
        if (std::toupper((unsigned char)*name) != (unsigned char)*prefix)
            return false;
    return true;
}

// Shape code of a name by the name rules; 8, 9, 10, 13 for the parametric
// box and general I names; 0 for none.
int shape_of_name(const char* name)
{
    if (!name)
        return 0;
    if (starts(name, "DIL") || starts(name, "H") || starts(name, "I") || starts(name, "S"))
        return 1;
    if (starts(name, "C") || starts(name, "U"))
        return 3;
    if (starts(name, "L"))
        return 5;
    if (starts(name, "Z"))
        return 6;
    if (starts(name, "W"))
        return 1;
    if (starts(name, "T") || (unsigned char)name[0] == 0xAB || starts(name, "1/2I"))
        return 2;
    // This test has to come before the one for "R" alone, which would otherwise take names
    // beginning with "RR" and return 7 instead of 4.
    if (starts(name, "M") || starts(name, "QR") || starts(name, "RR"))
        return 4;
    if (starts(name, "R"))
        return 7;
    if (starts(name, "Q23"))
        return 9;
    if (starts(name, "Q24"))
        return 10;
    if (starts(name, "Q22"))
        return 13;
    if (starts(name, "Q31"))
        return 8;
    return 0;
}

// Node and line orders of the catalogue outlines by letter.
struct CatalogueOrder {
    char letter;
    int n_nodes, n_elements;
    // Outline node indices, counted from 0, in the order in which they become model nodes 1, 2, 3.
    // For 'R' the outline node 2 becomes model node 1 and outline node 0 becomes model node 3.
    int node[6];
    int element[5];
    // Parallel to element: 1 means that the element enters the model from its end to its start.
    // For 'L' the second element is turned, the first is not.
    int reversed[5];
};
constexpr CatalogueOrder kCatalogue[] = {
    {'D', 6, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}},
    {'L', 3, 2, {0, 1, 2}, {0, 1}, {0, 1}},
    {'R', 4, 4, {2, 3, 0, 1}, {3, 2, 0, 1}, {1, 1, 0, 0}},
    {'T', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {0, 0, 1}},
    {'U', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {0, 0, 0}},
    {'Z', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {0, 0, 1}},
};

// The thin-walled model from the catalogue outline; 1, or 0 when the profile
// is not there or its outline does not fit the letter's table.
int build_from_catalogue(const char* name, const float* T)
{
    // Each refusal before the writer is made leaves the current model untouched and tells
    // Build_Named_Profile_Model to fall back to the plain shape.
    if (!Shapmgr_IsAvailable())
        return 0;
    const ProfilDataRecord* r = ProfCat_Find(name);
    if (!r)
        return 0;
    const CatalogueOrder* order = nullptr;
    for (const CatalogueOrder& o : kCatalogue)
        if (o.letter == r->type_letter)
            order = &o;
    // Letters without a row in the table, such as 'K', 'E', 'F' and 'O', and the letter value 0
    // end here.
    if (!order)
        return 0;
    SecModel* sm = ProfGeom_BuildOutline(r);
    if (!sm)
        return 0;
    // The counts have to match before the loops index the outline through the table; a smaller
    // outline would be read past its end. The outline belongs to this function and is freed on
    // this way out too.
    if (sm->n_nodes != order->n_nodes || sm->n_elements != order->n_elements) {
        SecModel_Free(sm);
        return 0;
    }
    // Moving the outline by -b and -h is meant for the frame of Build_Profile_Shape_Model, whose
    // shapes 1 to 6 lie between -b and 0 in y and between -h and 0 in z.
    const double b = T[1], h = T[0];
    // Model node number for each outline node index; elements name their ends by outline index, so
    // the node loop must have filled this first.
    int model_node[6] = {};
    ModelWriter w;
    for (int k = 0; k < order->n_nodes; ++k) {
        const SecModelNode* nd = sm->nodes[order->node[k]];
        w.node(nd->y - b, nd->z - h);
        model_node[order->node[k]] = k + 1;
    }
    for (int k = 0; k < order->n_elements; ++k) {
        const SecModelElement* e = sm->elements[order->element[k]];
        const double rad = kPi / 180.0;
        if (!order->reversed[k]) {
            const double v[9] = {e->t_start,         e->t_end,         e->rise,         e->angle_start * rad,
                                 e->angle_end * rad, e->r_start_left,  e->r_start_right, e->r_end_left,
                                 e->r_end_right};
            w.line9(model_node[e->start], model_node[e->end], v);
        } else {
            // Running an element backwards swaps its ends, turns the sign of the rise and makes
            // left into right. So the radius at the start on the left is taken from the end on the
            // right, and so on crosswise; the angles change places but keep their signs.
            const double v[9] = {e->t_end,           e->t_start,       -e->rise,        e->angle_end * rad,
                                 e->angle_start * rad, e->r_end_right, e->r_end_left,   e->r_start_right,
                                 e->r_start_left};
            w.line9(model_node[e->end], model_node[e->start], v);
        }
    }
    // Only the outline is released. The record r comes from the catalogue cache, which keeps it
    // for the life of the process.
    SecModel_Free(sm);
    return w.ok;
}

// Accepts a null target for callers that want no name. The longest text passed here has 15
// characters, so a target needs at least 16 bytes.
void copy_name(char* out, const char* text)
{
    if (out)
        std::strcpy(out, text);
}

// Reads one line; false at the end of the stream. The line end (a line
// feed, carriage returns before it) is removed. *whole is false for a line
// the buffer cannot hold (its rest is skipped) or one holding a NUL byte
// (shown as '?'): such a line cannot be read as written. Carriage returns
// beyond the buffer are part of the line end, not of the line: a store
// with CR LF ends reads its lines as one with LF ends.
bool read_line(FILE* f, char* buf, int size, bool* whole)
{
    *whole = true;
    int n = 0, c = EOF;
    bool any = false, cut = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        // One byte stays free for the closing NUL: a buffer of 512 takes 511 characters, and a
        // line of exactly 511 followed by CR LF still counts as whole because the dropped byte is
        // a carriage return.
        if (!cut && n + 1 < size) {
            buf[n++] = c == 0 ? '?' : char(c);
        } else {
            cut = true;
            if (c != '\r')
                *whole = false;
        }
        if (c == 0)
            *whole = false;
    }
    while (n > 0 && buf[n - 1] == '\r')
        --n;
    buf[n] = '\0';
    // True as soon as one byte was read, so an empty line and a last line without a line feed both
    // count as lines; false means that nothing was left.
    return any;
}

// The fields of a line of a stored section, each read whole: a word between
// blanks or tabs must be a number as a whole ("1O.0", a decimal comma "0,6"
// or "12,5" are none), and a line holds its values and nothing behind them.
class StoredFields {
public:
    // Splits the text once, up front; the accessors then parse single words. No error is kept
    // here: the callers compare count() with the number of fields their line must have.
    explicit StoredFields(const char* text)
    {
        const char* p = text;
        while (n_ < kMax) {
            while (*p && std::isspace(static_cast<unsigned char>(*p)))
                ++p;
            if (!*p)
                return;
            const char* e = p;
            while (*e && !std::isspace(static_cast<unsigned char>(*e)))
                ++e;
            field_[n_++].assign(p, std::size_t(e - p));
            p = e;
        }
        // More fields than any line holds: one more is enough to refuse it.
        while (*p && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        // A line with too many words gets the count 14, although only 13 are stored. That fails
        // the callers' count tests and is why the accessors check kMax as well as n_.
        if (*p)
            ++n_;
    }
    int count() const { return n_; }
    // A decimal whole number.
    bool integer(int i, int32_t* v) const { return i < n_ && i < kMax && Parse_Whole_Int(field_[i].c_str(), v) == 0; }
    // A whole number written decimal, 0x hexadecimal or 0 octal (the kind
    // line of a section).
    bool any_base(int i, int32_t* v) const
    {
        if (i >= n_ || i >= kMax || field_[i].empty())
            return false;
        const char* t = field_[i].c_str();
        char* end = nullptr;
        errno = 0;
        // Base 0 lets the prefix choose: "16", "0x10" and "020" all give 16. Reading into 64 bits
        // makes a value such as 3000000000 visible as too large for int32_t instead of wrapping.
        const long long x = std::strtoll(t, &end, 0);
        if (end == t || *end != '\0' || errno == ERANGE || x < INT32_MIN || x > INT32_MAX)
            return false;
        *v = int32_t(x);
        return true;
    }
    // A finite decimal number.
    bool real(int i, double* v) const { return i < n_ && i < kMax && Parse_Whole_Real(field_[i].c_str(), v) == 0; }
    // The same kept in single precision, rounded from its text once (as the
    // store's co-ordinates and thicknesses always were read).
    bool single(int i, float* v) const
    {
        // The double only checks that the word is one complete number; the float is then converted
        // from the text again, since rounding through double first could end on a different float.
        // "1e39" is finite as a double but infinite as a float, so the last test refuses it.
        double x = 0.0;
        if (!real(i, &x))
            return false;
        *v = std::strtof(field_[i].c_str(), nullptr);
        return std::isfinite(*v);
    }

private:
    static constexpr int kMax = 13;   // the fields of a curved line's record
    int n_ = 0;
    std::string field_[kMax];
};

}  // namespace

// ---- Closed-form values ---------------------------------------------------------------------

double Calc_Rectangle_Torsion(double b, double t, double* it_out)
{
    // Written as a negated comparison so that a NaN side is refused along with zero and negative
    // ones. The function returns the torsional section modulus, and the torsion constant goes to
    // it_out when that is given.
    if (!(b > 0.0) || !(t > 0.0)) {
        if (it_out)
            *it_out = 0.0;
        return 0.0;
    }
    // a is the shorter and c the longer side, so the result does not depend on the order of the
    // arguments, and k is at least pi / 2.
    const double a = std::min(b, t), c = std::max(b, t), k = kPi * c / (2.0 * a);
    double s1 = 0.0, s2 = 0.0;
    // Sums the odd terms of the torsion series. As tanh is nearly 1 here, t1 is about 1 / n^5 and
    // first drops below 1e-5 at n = 11 (1 / 161051). A square of side a ends at I_T = 0.1406 a^4
    // and a modulus of 0.208 a^3.
    for (int n = 1; n <= 29; n += 2) {
        const double t1 = std::tanh(n * k) / std::pow(double(n), 5);
        const double t2 = 1.0 / (double(n) * n * std::cosh(n * k));
        s1 += t1;
        s2 += t2;
        if (std::fabs(t1) < 1e-5 && std::fabs(t2) < 1e-5)
            break;
    }
    const double I_T = c * a * a * a / 3.0 * (1.0 - 192.0 / std::pow(kPi, 5) * (a / c) * s1);
    if (it_out)
        *it_out = I_T;
    return I_T / (a * (1.0 - 8.0 / (kPi * kPi) * s2));
}

// Fills up to 17 values: area, torsional modulus, four section moduli, two shear values, I_y, I_z,
// I_T, centroid, then the y and z limits. Shape 1 is a flat bar of width and thickness, shape 4 a
// round one of outer and inner diameter. Other shapes and null dims give zeros; the result is 0 in
// every case.
int Calc_Simple_Section_Values(int shape, const float* dims, double* out, int n)
{
    if (!out || n <= 0)
        return 0;
    double v[17] = {};
    const double d1 = dims ? dims[0] : 0.0, d2 = dims ? dims[1] : 0.0;
    double y_lo = 0.0, y_hi = 0.0, z_hi = 0.0;
    if (shape == 1) {
        const double a = d1, t = d2;
        v[0] = a * t;
        v[8] = a * t * t * t / 12.0;
        v[9] = a * a * a * t / 12.0;
        v[1] = Calc_Rectangle_Torsion(a, t, &v[10]);
        v[6] = v[7] = 2.0 * v[0] / 3.0;
        y_lo = -a / 2.0;
        y_hi = a / 2.0;
        z_hi = t;
    } else if (shape == 4) {
        const double R = d1 / 2.0, r = d2 / 2.0;
        v[0] = kPi * (R * R - r * r);
        v[8] = v[9] = kPi / 4.0 * (std::pow(R, 4) - std::pow(r, 4));
        v[10] = 2.0 * v[8];
        v[1] = R > 0.0 ? v[10] / R : 0.0;
        // The factor is the mean shear stress over the peak one: 3/4 for a solid circle, 1/2 for a
        // thin tube. Any inner diameter above 0 switches to the tube value, whatever the wall
        // thickness.
        v[6] = v[7] = (d2 > 0.0 ? 0.5 : 0.75) * v[0];
        y_lo = -R;
        y_hi = R;
        z_hi = d1;
    }
    if (shape == 1 || shape == 4) {
        v[11] = 0.0;
        v[12] = z_hi / 2.0;
        v[13] = y_lo;
        v[14] = y_hi;
        v[15] = 0.0;
        v[16] = z_hi;
        auto W = [](double I, double d) { return d != 0.0 ? I / d : 0.0; };
        // Each modulus keeps the sign of its edge distance, so the one for the lower limit is
        // negative. A flat bar 100 by 10 has I_y = 8333 and gets +1667 and -1667.
        v[2] = W(v[8], v[16] - v[12]);
        v[3] = W(v[8], v[15] - v[12]);
        v[4] = W(v[9], v[14] - v[11]);
        v[5] = W(v[9], v[13] - v[11]);
    }
    for (int i = 0; i < n; ++i)
        out[i] = i < 17 ? v[i] : 0.0;
    return 0;
}

void Map_Simple_Section_Values(const double* s, float* C)
{
    // For each target slot, the index of its source value: C[1] takes s[8], the second moment
    // about y, and C[9] takes s[1], the torsional modulus.
    static const int kSlot[11] = {0, 8, 2, 3, 6, 9, 4, 5, 7, 1, 10};
    for (int i = 0; i < 11; ++i)
        C[i] = float(s[kSlot[i]]);
    // The target measures from the centroid, so the centroid itself becomes 0 and the four limits
    // below are shifted by it. A flat bar 100 by 10 gets -50, 50, -5 and 5. C must have room for
    // 17 floats.
    C[11] = C[12] = 0.0f;
    C[13] = float(s[13] - s[11]);
    C[14] = float(s[14] - s[11]);
    C[15] = float(s[15] - s[12]);
    C[16] = float(s[16] - s[12]);
}

// Bit 2 of groups asks for area, centroid and bending values, bit 4 for the torsion constant;
// out[0] reports the groups done as their sum. out needs 17 doubles and is cleared before any
// refusal. values needs four floats, or six for shape 13. The result is 1 even when neither bit is
// set.
int32_t Calc_Rolled_Section_Constants(int32_t shape, const float* values, int32_t groups, double* out)
{
    if (out)
        std::fill(out, out + 17, 0.0);
    if (!out || !values)
        return 0;
    if (!((shape >= 1 && shape <= 7) || shape == 13))
        return 0;
    double h = values[0], b = values[1], s = values[2], t = values[3];
    double to = 0.0, tu = 0.0, bo = 0.0, bu = 0.0;
    if (shape == 13) {
        to = values[1];
        tu = values[2];
        s = values[3];
        bo = values[4];
        bu = values[5];
        b = std::max(bo, bu);
    }
    // A tube has its diameter in values[0] and its wall thickness in values[2]; values[1] is not
    // used, and the width is set to the diameter.
    if (shape == 7) {
        b = h;   // D
        s = values[2];
    }
    int done = 0;
    if (groups & 2) {
        out[1] = b;
        out[2] = h;
        // The tube goes by closed formulas. D = 100 and s = 10 give d = 80, A = pi * (2500 - 1600)
        // = 2827, I = (2500 + 1600) * A / 4 = 2898119 and the modulus 2 * I / D = 57962.
        if (shape == 7) {
            const double D = h, d = D - 2.0 * s;
            const double A = kPi * (D * D / 4.0 - d * d / 4.0);
            const double I = (D * D / 4.0 + d * d / 4.0) * A / 4.0;
            out[3] = A;
            out[8] = out[9] = I;
            out[10] = out[12] = D != 0.0 ? 2.0 * I / D : 0.0;
            out[11] = out[13] = -out[10];
        } else {
            Plate p[4];
            int n = 0;
            // The origin is the middle of the enclosing rectangle, with the top at negative z; the
            // centroid in out[4] and out[5] is measured from there. The plates of each shape only
            // touch: webs run between the flanges, so no area counts twice.
            const double y0 = -b / 2.0, y1 = b / 2.0, zt = -h / 2.0, zb = h / 2.0;
            switch (shape) {
            case 1:
                p[n++] = {y0, y1, zt, zt + t};
                p[n++] = {y0, y1, zb - t, zb};
                p[n++] = {-s / 2.0, s / 2.0, zt + t, zb - t};
                break;
            case 2:
                p[n++] = {y0, y1, zt, zt + t};
                p[n++] = {-s / 2.0, s / 2.0, zt + t, zb};
                break;
            case 3:
                p[n++] = {y0, y1, zt, zt + t};
                p[n++] = {y0, y1, zb - t, zb};
                p[n++] = {y0, y0 + s, zt + t, zb - t};
                break;
            case 4:
                p[n++] = {y0, y1, zt, zt + t};
                p[n++] = {y0, y1, zb - t, zb};
                p[n++] = {y0, y0 + s, zt + t, zb - t};
                p[n++] = {y1 - s, y1, zt + t, zb - t};
                break;
            case 5:
                p[n++] = {y0, y1, zb - t, zb};
                p[n++] = {y0, y0 + s, zt, zb - t};
                break;
            case 6:
                // Each flange includes the web's thickness, so it is (b + s) / 2 wide with b the
                // overall width. The torsion formula for shape 6 uses the same width.
                p[n++] = {y0, s / 2.0, zt, zt + t};
                p[n++] = {-s / 2.0, s / 2.0, zt + t, zb - t};
                p[n++] = {-s / 2.0, y1, zb - t, zb};
                break;
            default:   // 13
                p[n++] = {-bo / 2.0, bo / 2.0, zt, zt + to};
                p[n++] = {-bu / 2.0, bu / 2.0, zb - tu, zb};
                p[n++] = {-s / 2.0, s / 2.0, zt + to, zb - tu};
                break;
            }
            const PlateSums S = sum_plates(p, n);
            out[3] = S.A;
            out[4] = S.y_s;
            out[5] = S.z_s;
            double alpha = 0.0, I1 = 0.0, I2 = 0.0;
            // Turns the centroidal moments into the principal ones; the edge distances for the
            // moduli must then be taken along the turned axes, not along y and z.
            Dwqb_Principal_Values(S.I_y, S.I_z, S.I_yz, &alpha, &I1, &I2);
            out[7] = alpha;
            out[8] = I1;
            out[9] = I2;
            const double c = std::cos(alpha), sn = std::sin(alpha);
            double e_lo = 0.0, e_hi = 0.0, z_lo = 0.0, z_hi = 0.0;
            // The farthest points of a set of rectangles are among their corners, so checking four
            // per plate is enough. Starting the limits from 0 is right because the centroid lies
            // within the range of the corners in every direction.
            for (int i = 0; i < n; ++i)
                for (double y : {p[i].y0, p[i].y1})
                    for (double z : {p[i].z0, p[i].z1}) {
                        const double e = (y - S.y_s) * c + (z - S.z_s) * sn;
                        const double f = (z - S.z_s) * c - (y - S.y_s) * sn;
                        e_lo = std::min(e_lo, e);
                        e_hi = std::max(e_hi, e);
                        z_lo = std::min(z_lo, f);
                        z_hi = std::max(z_hi, f);
                    }
            auto W = [](double I, double d) { return d != 0.0 ? I / d : 0.0; };
            // I1 goes with the distances f across the first principal axis, I2 with the distances
            // e along it. The moduli of the negative sides come out negative, as in
            // Calc_Simple_Section_Values.
            out[10] = W(I1, z_hi);
            out[11] = W(I1, z_lo);
            out[12] = W(I2, e_hi);
            out[13] = W(I2, e_lo);
        }
        done += 2;
    }
    if (groups & 4) {
        double I_T = 0.0;
        switch (shape) {
        case 1:
            // A third of length times thickness cubed for each plate, less 0.315 t per free flange
            // end, plus the bulge where web and flange meet. For h = 200, b = 100, s = 6, t = 10:
            // (216 * 180 + 2000 * 93.7) / 3 = 75427, plus 2 * 1228 gives about 77883.
            I_T = (s * s * s * (h - 2 * t) + 2 * t * t * t * (b - 0.63 * t)) / 3.0 + 2 * junction(s, t);
            break;
        case 2:
            I_T = (t * t * t * (b - 0.63 * t) + s * s * s * (h - t - 0.315 * s)) / 3.0 + junction(s, t);
            break;
        case 3:
            I_T = (s * s * s * (h - 2 * t) + 2 * t * t * t * (b - 0.315 * t)) / 3.0 + 2 * corner(s, t);
            break;
        case 4: {
            // A closed box follows Bredt's formula, 4 times the squared area inside the centre
            // lines over the sum of length / thickness around it, here multiplied out by s and t.
            // den is 0 when no wall has a thickness.
            const double den = s * (b - s) + t * (h - t);
            I_T = den != 0.0 ? 2 * s * t * (b - s) * (b - s) * (h - t) * (h - t) / den : 0.0;
            break;
        }
        case 5:
            I_T = (t * t * t * (b - 0.315 * t) + s * s * s * (h - t - 0.315 * s)) / 3.0 + corner(s, t);
            break;
        case 6:
            I_T = (s * s * s * (h - 2 * t) + 2 * t * t * t * ((b + s) / 2 - 0.315 * t)) / 3.0 + 2 * corner(s, t);
            break;
        case 7:
            I_T = kPi / 2.0 * (std::pow(h / 2.0, 4) - std::pow(h / 2.0 - s, 4));
            break;
        default:   // 13
            I_T = (to * to * to * (bo - 0.63 * to) + tu * tu * tu * (bu - 0.63 * tu) + s * s * s * (h - to - tu)) /
                      3.0 +
                  junction(s, to) + junction(s, tu);
            break;
        }
        out[6] = I_T;
        done += 4;
    }
    out[0] = done;
    return 1;
}

// ---- Shape models ---------------------------------------------------------------------------

int Get_Parametric_Profile_Values(int type, float* values, const float* d, char* name)
{
    static const char* const kNames[] = {"I-Querschnitt  ", "T-Querschnitt  ", "U-Querschnitt  ",
                                         "M-Querschnitt  ", "L-Querschnitt  ", "Z-Querschnitt  ",
                                         "R-Querschnitt  "};
    // n is the number of values copied and returned: four for the plain shapes, six for type 13,
    // eight for types 8 to 10. Both arrays must be that long.
    int n = 4;
    if (type >= 8 && type <= 10)
        n = 8;
    else if (type == 13)
        n = 6;
    for (int i = 0; i < n; ++i)
        values[i] = d[i];
    // The flange width given for a Z includes the web; the models and constants want the overall
    // width. d[1] = 60 and d[2] = 6 give 114, from which (114 + 6) / 2 leads back to 60.
    if (type == 6)
        values[1] = 2.0f * d[1] - d[2];
    // The first letters matter beyond display: Build_Parametric_Profile_Model hands the name on,
    // and shape_of_name reads the shape back from it.
    if (type >= 1 && type <= 7)
        copy_name(name, kNames[type - 1]);
    else if (type == 14)
        copy_name(name, kNames[0]);
    else if (type == 8)
        copy_name(name, "Q31");
    else if (type == 9)
        copy_name(name, "Q23");
    else if (type == 10)
        copy_name(name, "Q24");
    else if (type == 13)
        copy_name(name, "Q22");
    return n;
}

// Builds the centre-line model of a shape code, or of the name's shape when the code is 0. T holds
// height, width, web and flange thickness for the plain shapes, six values for 13 and eight for 8
// to 10; it is read without a null check.
int Build_Profile_Shape_Model(const char* name, int shape, const float* T)
{
    if (shape == 0)
        shape = shape_of_name(name);
    if (shape == 8 || shape == 9 || shape == 10)
        return build_box(shape, T);
    if (shape == 13)
        return build_general_i(T);
    const double h = T[0], b = T[1], s = T[2];
    double t = T[3];
    switch (shape) {
    case 1: {
        // Flange nodes lie on the flange centre lines, half a thickness inside the outer faces,
        // and the middle node of each flange carries the web. With h = 200 and t = 10 they are at
        // z = -195 and -5.
        const XY n[6] = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b, t / 2 - h}, {0, -t / 2}, {-b / 2, -t / 2}, {-b, -t / 2}};
        const double th[2] = {t, s};
        const Edge e[5] = {{1, 2, 0}, {3, 2, 0}, {2, 5, 1}, {4, 5, 0}, {6, 5, 0}};
        return build(n, 6, e, 5, th);
    }
    case 2: {
        const XY n[4] = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b, t / 2 - h}, {-b / 2, 0}};
        const double th[2] = {t, s};
        const Edge e[3] = {{1, 2, 0}, {3, 2, 0}, {4, 2, 1}};
        return build(n, 4, e, 3, th);
    }
    case 3: {
        const XY n[4] = {{-b, t / 2 - h}, {-s / 2, t / 2 - h}, {-s / 2, -t / 2}, {-b, -t / 2}};
        const double th[2] = {t, s};
        const Edge e[3] = {{1, 2, 0}, {2, 3, 1}, {3, 4, 0}};
        return build(n, 4, e, 3, th);
    }
    case 4: {
        const XY n[4] = {{-s / 2, -t / 2}, {s / 2 - b, -t / 2}, {-s / 2, t / 2 - h}, {s / 2 - b, t / 2 - h}};
        const double th[2] = {t, s};
        const Edge e[4] = {{1, 2, 0}, {2, 4, 1}, {4, 3, 0}, {3, 1, 1}};
        return build(n, 4, e, 4, th);
    }
    case 5: {
        // An angle whose fourth value is practically 0 has legs of equal thickness, so the third
        // value serves for both.
        if (std::fabs(t) < 0.01)
            t = s;
        const XY n[3] = {{-s / 2, -h}, {-s / 2, -t / 2}, {-b, -t / 2}};
        const double th[2] = {t, s};
        const Edge e[2] = {{1, 2, 1}, {3, 2, 0}};
        return build(n, 3, e, 2, th);
    }
    case 6: {
        const XY n[4] = {{0, t / 2 - h}, {-b / 2, t / 2 - h}, {-b / 2, -t / 2}, {-b, -t / 2}};
        const double th[2] = {t, s};
        const Edge e[3] = {{1, 2, 0}, {2, 3, 1}, {4, 3, 0}};
        return build(n, 4, e, 3, th);
    }
    case 7: {
        // The tube becomes a 16-sided polygon on the mean radius, with node 1 at the top and a
        // step of 22.5 degrees. D = 100 and a wall of 10 give R = 45, node 1 at (-50, -95), node 5
        // at (-95, -50) and node 9 at the bottom, (-50, -5).
        const double D = T[0], tt = T[2], R = (D - tt) / 2.0;
        XY n[16];
        for (int k = 0; k < 16; ++k) {
            const double a = k * 22.5 * kPi / 180.0;
            n[k] = {-D / 2 - R * std::sin(a), -D / 2 - R * std::cos(a)};
        }
        Edge e[16];
        int m = 0;
        // Both halves start at the bottom node 9 and end at node 1: eight lines down through the
        // numbers, then eight up, the last one going from 16 back to 1 to close the ring.
        for (int k = 9; k >= 2; --k)
            e[m++] = {k, k - 1, 0};
        for (int k = 9; k <= 16; ++k)
            e[m++] = {k, k == 16 ? 1 : k + 1, 0};
        return build(n, 16, e, 16, &tt);
    }
    default:
        // Constructing the writer clears the previous model, so an unknown shape cannot leave an
        // older section in place.
        ModelWriter w;   // no model: empty
        return 0;
    }
}

// Tries the catalogue outline first, then a plain shape from T. A shape type outside 1 to 7 is
// turned into 0, which makes Build_Profile_Shape_Model apply the name rules; a name that leads to
// one of the box shapes there needs eight values in T.
int Build_Named_Profile_Model(const char* name, const float* T)
{
    if (!name || !T)
        return 0;
    if (build_from_catalogue(name, T))
        return 1;
    int code = Get_Profile_Shape_Type(name);
    if (!((code >= 1 && code <= 7)))
        code = 0;
    return Build_Profile_Shape_Model(name, code, T);
}

int Build_Parametric_Profile_Model(int type, const float* dims)
{
    if (!dims)
        return 0;
    float P[8] = {};
    char name[40] = "";
    Get_Parametric_Profile_Values(type, P, dims, name);
    return Build_Profile_Shape_Model(name, 0, P);
}

// ---- Stored sections of the cross-section program -------------------------------------------

int Read_Sibling_Profile(FILE* store, FILE* messages, int32_t* kinds, double* geoms, int32_t* flags)
{
    return Read_Sibling_Profile_Record(store, messages, &Get_DWQB_Model().section, kinds, geoms, flags);
}

int Read_Sibling_Profile_Record(FILE* store, FILE* messages, DwqbSectionRecord* target, int32_t* kinds,
                                double* geoms, int32_t* flags)
{
    return Read_Sibling_Profile_Block(store, messages, nullptr, nullptr, 1, target, kinds, geoms, flags);
}

// Reads one stored section from the current position, just behind its key line, and returns 0, or
// 1 on an error. The node and line counts stay 0 until all of it has been accepted, so a failed
// read shows an empty section even though the arrays may be partly overwritten. kinds needs one
// entry per line, geoms nine.
int Read_Sibling_Profile_Block(FILE* store, FILE* messages, const char* store_name, const char* section_name,
                               int first_line, DwqbSectionRecord* target, int32_t* kinds, double* geoms,
                               int32_t* flags)
{
    if (!target)
        return 1;
    DwqbSectionRecord& rec = *target;
    // Placeholder for messages about lines before the name; it also remains when the name line
    // holds no apostrophe.
    std::strcpy(rec.name, " ??????");
    rec.n_saved_nodes = 0;
    rec.n_saved_lines = 0;
    rec.profile[0] = 1;
    rec.profile[1] = rec.profile[2] = -1;
    rec.flags = 0;
    if (flags)
        *flags = 0;
    if (!store)
        return 1;
    // The numbers are written with a decimal point, whatever locale the
    // process set.
    CLocaleScope c_locale;

    char buf[512];
    // A read error names the line of the block (1: the line behind the
    // key) and its text; a line missing at the end of the file is named
    // with an empty text, a line that cannot be read whole as it stands.
    int line = 0;
    bool whole = true;
    auto next_text = [&]() {
        // Counted before reading, so that a line missing at the end of the file is reported under
        // the number it would have had.
        ++line;
        if (read_line(store, buf, sizeof buf, &whole))
            return true;
        buf[0] = '\0';
        return false;
    };
    // A line of numbers: read whole.
    auto next_line = [&]() { return next_text() && whole; };
    // The store's line of line `at` of the block (the block's own without a
    // store), for the messages.
    auto store_line = [&](int at) { return store_name ? first_line + at - 1 : at; };
    // The section as the messages name it: in a store by the name it was
    // asked by (its key line), whatever its kind or name line holds.
    auto shown = [&]() { return store_name && section_name ? section_name : rec.name; };
    auto where = [&](int at, const char* text) {
        if (store_name)
            std::fprintf(messages, " Querschnittsspeicher %s, 7W-BVOK-Profil '%s', Zeile %d: \"%s\"", store_name,
                         shown(), store_line(at), text);
        else
            std::fprintf(messages, " 7W-BVOK-Profil '%s', Zeile %d: \"%s\"", rec.name, at, text);
    };
    auto bad_at = [&](int at, const char* text) {
        if (messages && store_name)
            std::fprintf(messages, " Lesefehler im Querschnittsspeicher %s, 7W-BVOK-Profil '%s', Zeile %d: \"%s\"\n",
                         store_name, shown(), store_line(at), text);
        else if (messages)
            std::fprintf(messages, " Lesefehler im 7W-BVOK-Profil '%s', Zeile %d: \"%s\"\n", rec.name, at, text);
        return 1;
    };
    // Too many nodes or lines for the record: in a store with its line.
    auto too_many = [&](const char* text) {
        if (messages && store_name) {
            where(line, buf);
            std::fprintf(messages, ": %s\n", text);
        } else if (messages) {
            std::fprintf(messages, " %s\n", text);
        }
        return 1;
    };
    auto bad = [&]() { return bad_at(line, buf); };
    // A node or line number given twice: the lines would find another
    // node, the stresses and shear flows another line's thickness.
    auto twice = [&](const char* what, int number, int first) {
        if (messages) {
            where(line, buf);
            std::fprintf(messages, ": %s %d steht schon in Zeile %d\n", what, number, store_line(first));
        }
        return 1;
    };
    // A section holds plates of a structure: co-ordinates and thicknesses
    // beyond these bounds are no such section (1e30 would pass as a float
    // and turn every second moment infinite or every stress zero).
    auto coordinate = [](double x) { return std::isfinite(x) && std::fabs(x) <= kStoredCoordinateMax; };
    auto thickness = [](double t) { return std::isfinite(t) && t >= 0.0 && t <= kStoredThicknessMax; };
    // A count of nodes or lines: one whole number, not negative.
    auto count_line = [&](int32_t* n) {
        if (!next_line())
            return false;
        const StoredFields f(buf);
        return f.count() == 1 && f.integer(0, n) && *n >= 0;
    };
    // Line 1: kind and extension switch (decimal, 0x hexadecimal or 0 octal).
    int32_t kind = 0, ext = 0;
    if (!next_line())
        return bad();
    {
        const StoredFields f(buf);
        // One or two fields are allowed; a missing second one leaves ext at 0, and only a value
        // above 0 announces the extension records.
        if (f.count() < 1 || f.count() > 2 || !f.any_base(0, &kind) || (f.count() == 2 && !f.any_base(1, &ext)))
            return bad();
    }
    const bool extension = ext > 0;
    rec.profile[0] = kind;

    // Line 2: the name between apostrophes (its first characters).
    if (!next_text())
        return bad();
    // The name line may be longer than the buffer, as only its beginning is used. At most 27
    // characters are taken, which with the NUL needs 28 bytes in the record; without a closing
    // apostrophe the name runs to that limit or the end of the line.
    const char* open = nullptr;
    for (int i = 0; i < 200 && buf[i]; ++i)
        if (buf[i] == '\'') {
            open = buf + i + 1;
            break;
        }
    if (open) {
        int n = 0;
        while (open[n] && open[n] != '\'' && n < 27) {
            rec.name[n] = open[n];
            ++n;
        }
        rec.name[n] = '\0';
    }

    // Nodes, each number once.
    int32_t n_nodes = 0;
    if (!count_line(&n_nodes))
        return bad();
    // Tested before the loop, because the saved arrays have DWQB_SAVED places and are filled
    // directly by index.
    if (n_nodes > DWQB_SAVED)
        return too_many("Es sind zuviele Knoten im 7W-BVOK-Profil vorhanden.");
    std::unordered_map<int32_t, int> node_index, node_line;
    node_index.reserve(std::size_t(n_nodes));
    node_line.reserve(std::size_t(n_nodes));
    for (int i = 0; i < n_nodes; ++i) {
        int32_t number = 0;
        float y = 0.0f, z = 0.0f;
        if (!next_line())
            return bad();
        const StoredFields f(buf);
        if (f.count() != 3 || !f.integer(0, &number) || !f.single(1, &y) || !f.single(2, &z) || !coordinate(y) ||
            !coordinate(z))
            return bad();
        // Keeps the line where each number first stood, so that a repeated one can be reported
        // together with it; node_index, filled next, keeps the position that the lines refer to.
        const auto [at, fresh] = node_line.emplace(number, line);
        if (!fresh)
            return twice("Knoten", number, at->second);
        node_index.emplace(number, i);
        rec.saved_node_number[i] = number;
        rec.saved_node_y[i] = y;
        rec.saved_node_z[i] = z;
    }
    auto index_of = [&](int32_t number) {
        const auto at = node_index.find(number);
        return at == node_index.end() ? -1 : at->second;
    };

    // Lines, each number once. A plate needs a thickness: where the block
    // gives curved-line records, the record of a line may give it instead,
    // so its line is named when none is given there either.
    int32_t n_lines = 0;
    if (!count_line(&n_lines))
        return bad();
    if (n_lines > DWQB_SAVED)
        return too_many("Es sind zuviele Kanten im 7W-BVOK-Profil vorhanden.");
    // Without the section modeller the extension is not read at all: the lines stay straight, each
    // needs its own thickness, and the stream stops in front of the extension records.
    const bool curved = extension && Section_Modeller_Available();
    std::unordered_map<int32_t, int> line_line;
    line_line.reserve(std::size_t(n_lines));
    struct Unthick {
        int index, at;
        std::string text;
    };
    // Lines still without a thickness, each with its number and a copy of its text, since buf is
    // overwritten long before they can be judged.
    std::vector<Unthick> unthick;
    for (int i = 0; i < n_lines; ++i) {
        int32_t number = 0, a = 0, b = 0;
        float t = 0.0f;
        if (!next_line())
            return bad();
        const StoredFields f(buf);
        if (f.count() != 4 || !f.integer(0, &number) || !f.integer(1, &a) || !f.integer(2, &b) || !f.single(3, &t) ||
            !thickness(t))
            return bad();
        // Both ends must name nodes read above. The record stores their positions, as ModelWriter
        // does, not the numbers from the file.
        const int ia = index_of(a), ib = index_of(b);
        if (ia < 0 || ib < 0)
            return bad();
        const auto [at, fresh] = line_line.emplace(number, line);
        if (!fresh)
            return twice("Kante", number, at->second);
        if (!(t > 0.0)) {
            if (!curved)
                return bad();
            unthick.push_back({i, line, buf});
        }
        rec.saved_line_number[i] = number;
        rec.saved_line_start[i] = ia;
        rec.saved_line_end[i] = ib;
        rec.saved_line_t[i] = t;
        if (kinds)
            kinds[i] = 0;
        if (geoms) {
            double* g = geoms + 9 * i;
            std::fill(g, g + 9, 0.0);
            // Default geometry of a straight line: the same thickness at both ends, no rise, no
            // angles and no radii. A curved-line record replaces all nine values later.
            g[0] = g[1] = t;
        }
    }

    // Extension: curved lines and prescribed values.
    if (curved) {
        int32_t k = 0;
        if (!next_line())
            return bad();
        {
            const StoredFields f(buf);
            if (f.count() != 1 || !f.integer(0, &k))
                return bad();
        }
        // A negative count means no records, and the upper limit keeps the loop from writing past
        // the n_lines entries of kinds and geoms.
        k = std::max(0, std::min(k, n_lines));
        for (int i = 0; i < k; ++i) {
            int32_t lk = 0, unused = 0;
            double g[9] = {};
            if (!next_line())
                return bad();
            const StoredFields f(buf);
            // A record has a kind, three whole numbers that are checked but not kept, and nine
            // reals. It carries no line number of its own that is used: the first record belongs
            // to the first line, the second to the second.
            bool ok = f.count() == 13 && f.integer(0, &lk);
            for (int j = 1; j < 4 && ok; ++j)
                ok = f.integer(j, &unused);
            for (int j = 0; j < 9 && ok; ++j)
                ok = f.real(4 + j, &g[j]);
            // One end may taper to 0, but not both, so each line with a record has some thickness.
            if (!ok || !thickness(g[0]) || !thickness(g[1]) || !(g[0] + g[1] > 0.0) ||
                !std::all_of(g + 2, g + 9, [&](double x) { return coordinate(x); }))
                return bad();
            if (kinds)
                kinds[i] = lk;
            if (geoms)
                std::copy(g, g + 9, geoms + 9 * i);
        }
        // The first k lines have just received a thickness from their records; a line at index k
        // or later has none anywhere and is reported at its own place rather than at the current
        // line.
        for (const Unthick& u : unthick)
            if (u.index >= k)
                return bad_at(u.at, u.text.c_str());
        int32_t f_word = 0;
        double d[8] = {};
        if (!next_line())
            return bad();
        const StoredFields f(buf);
        const int nv = f.count();
        // A word of switches followed by up to eight values, so field j lands in d[j - 1].
        if (nv < 1 || nv > 9 || !f.integer(0, &f_word))
            return bad();
        for (int j = 1; j < nv; ++j)
            if (!f.real(j, &d[j - 1]))
                return bad();
        DwqbSectionValues& v = rec.values;
        // A value is taken only when its bit is set and its field is present; otherwise the flag
        // stays off. "12 1500 2500000" has bits 4 and 8 set and gives I_T = 1500 and I_w =
        // 2500000.
        if ((f_word & 0x4) && nv >= 2) {
            v.I_T = d[0];
            rec.flags |= Flag_IT_Given;
        }
        if ((f_word & 0x8) && nv >= 3) {
            v.I_w = d[1];
            rec.flags |= Flag_Iw_Given;
        }
        // The values of the shear centre and the warping integrals are taken together or not at
        // all, hence the demand for all nine fields.
        if ((f_word & 0x20) && nv >= 9) {
            v.omega_centroid = d[2];
            v.y_M = d[3];
            v.z_M = d[4];
            v.wagner = d[5];
            v.int_omega_z = d[6];
            v.int_omega_y = d[7];
            rec.flags |= Flag_Shear_Centre_Given;
        }
    }
    // Set last, after every check has passed; this is what makes the section visible to users of
    // the record.
    rec.n_saved_nodes = n_nodes;
    rec.n_saved_lines = n_lines;
    return 0;
}
