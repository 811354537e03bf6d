// Node/element section model: building, outlines through the thin-walled
// model, screen drawing with the ruler and the graphics command lines of a
// document. The drawing settings and the transform of the last screen
// drawing are process-wide (the ruler's conversions read the transform).
#include "steel/secmodel.h"
#include "steel/dwqb.h"
#include "steel/profcat.h"
#include "steel/plotlines.h"
#include "steel/profgeom.h"

#include "platform/zudizarada.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// The table keeps end-face angles in degrees while the line values handed to Add_DWQB_Line are in
// radians.
constexpr double kDegToRad = 0.017453292519943295;

// One instance serves every drawing. A screen colour can still hold SECMODEL_DEFAULT_COLOUR here,
// so readers pass it through colour_or_default instead of using it directly. Plot colours are kept
// as three separate components, screen colours as one number.
struct DrawSettings {
    int fill = SECMODEL_DEFAULT_COLOUR;
    int outline = 0;
    int ruler = 1;
    int ruler_colour1 = SECMODEL_DEFAULT_COLOUR;
    int ruler_colour2 = SECMODEL_DEFAULT_COLOUR;
    int plot_fill[3] = {79, 133, 162};
    int plot_outline[3] = {0, 0, 0};
    int command4 = 2;
    int command20 = 0;
    // Transform of the last screen drawing.
    float scale = 0.0f, y_max = 0.0f, z_min = 0.0f;
    int left = 0, top = 0;
};

DrawSettings g_settings;

// Resolves the marker 1 << 30 at the moment of the call; a colour that was already resolved passes
// through unchanged, so applying it twice does no harm.
int colour_or_default(int colour, int r, int g, int b)
{
    return colour == SECMODEL_DEFAULT_COLOUR ? Nearest_RGB_Color(r, g, b) : colour;
}

// Ruler conversions of the current transform.
int model_y_to_x(double y) { return (int)((g_settings.y_max - y) * g_settings.scale + g_settings.left); }
// Larger z lies lower on the screen, and larger y lies further left. With scale 2, z_min -50 and
// top 10, z = -50 gives 10 and z = 0 gives 110.
int model_z_to_y(double z) { return (int)((z - g_settings.z_min) * g_settings.scale + g_settings.top); }
// Inverse of model_y_to_x: with y_max 50, left 10 and scale 2, x = 50 gives y = 30. It divides by
// the scale, which is 0 until set_transform has run.
double screen_x_to_y(int x) { return g_settings.y_max - (x - g_settings.left) / (double)g_settings.scale; }
double screen_y_to_z(int y) { return (y - g_settings.top) / (double)g_settings.scale + g_settings.z_min; }

// Has to run before draw_ruler, because the ruler conversions read the transform from the settings
// and not from arguments.
void set_transform(double s, double y_max, double z_min, int left, int top)
{
    g_settings.scale = (float)s;
    g_settings.y_max = (float)y_max;
    g_settings.z_min = (float)z_min;
    g_settings.left = left;
    g_settings.top = top;
}

// Takes the model extents w and h and the scale s. The viewport follows the size of the drawn
// section, not the frame, with 20 pixels added on each side: s = 2, w = 100 and left = 10 give -10
// to 230.
void draw_ruler(double s, double w, double h, int left, int top)
{
    if (!g_settings.ruler) return;
    Set_Lineal_Type(15);
    Set_Lineal_Color(colour_or_default(g_settings.ruler_colour1, 237, 228, 203),
                     colour_or_default(g_settings.ruler_colour2, 168, 137, 57), 4);
    Set_Lineal_Viewport(17, left - 20, top - 20, (int)(s * w + left) + 20, (int)(s * h + top) + 20);
    // The callbacks are plain functions that receive a coordinate and nothing else, which is why
    // the transform has to live in process-wide state.
    Set_Lineal_Transform(model_y_to_x, model_z_to_y, screen_x_to_y, screen_y_to_z);
    Draw_Lineal();
}

// An edge through a joint is the cut between two plates: not drawn.
bool on_joint(const SecModel* m, const SecModelElement* e, double y, double z)
{
    // Tests both end nodes of the element. The comparison is exact, without a tolerance: a point
    // counts only when it has the very coordinates of a node used by two or more element ends.
    for (int id : {e->start, e->end}) {
        const SecModelNode* n = m->nodes[id];
        if (n->use_count >= 2 && n->y == y && n->z == z) return true;
    }
    return false;
}

// Edge j runs from point j to the next one, the last edge back to point 0 (n = 4, j = 3 gives k =
// 0). One end on a joint is enough to leave the edge out.
bool edge_drawn(const SecModel* m, const SecModelElement* e, int j)
{
    const int k = (j + 1) % e->n;
    return !on_joint(m, e, e->py[j], e->pz[j]) && !on_joint(m, e, e->py[k], e->pz[k]);
}

// Callers divide by w and h, so they must stop on false. A new model that never got outline points
// has zero extents and ends here.
bool extents(const SecModel* m, double* w, double* h)
{
    *w = m->y_max - m->y_min;
    *h = m->z_max - m->z_min;
    return *w > 0.0 && *h > 0.0;
}

// Turns the fputs convention (negative on failure) into the 0 / -1 answer of the plot functions.
int write_text(FILE* doc, const std::string& text)
{
    return KBZ_STDIO_FCT->fputs(text.c_str(), doc) >= 0 ? 0 : -1;
}

// The 60-gon of a round bar of diameter d.
void round_bar(double d, double* y, double* z)
{
    const double r = d / 2.0;
    // The step is 2*pi/60, or 6 degrees. The last point lies at 354 degrees, so the first is not
    // repeated and callers close the ring themselves. Both arrays need room for 60 values.
    for (int i = 0; i < 60; ++i) {
        y[i] = r * std::cos(i * 0.10471975511965977);
        z[i] = r * std::sin(i * 0.10471975511965977);
    }
}

} // namespace

// Everything starts zeroed, so an element never set runs from node 0 to node 0, has no length and
// is skipped by the calculation. The caller owns the result and releases it with SecModel_Free.
SecModel* SecModel_New(int n_nodes, int n_elements)
{
    if (n_nodes < 0 || n_elements < 0) return nullptr;
    SecModel* m = static_cast<SecModel*>(std::calloc(1, sizeof(SecModel)));
    if (!m) return nullptr;
    m->n_nodes = n_nodes;
    m->n_elements = n_elements;
    // One spare entry keeps the request above zero bytes: calloc may answer null for an empty one,
    // which would look like a failed allocation for a model without nodes or elements.
    m->node_block = static_cast<SecModelNode*>(std::calloc((size_t)n_nodes + 1, sizeof(SecModelNode)));
    m->nodes = static_cast<SecModelNode**>(std::calloc((size_t)n_nodes + 1, sizeof(SecModelNode*)));
    m->element_block = static_cast<SecModelElement*>(std::calloc((size_t)n_elements + 1, sizeof(SecModelElement)));
    m->elements = static_cast<SecModelElement**>(std::calloc((size_t)n_elements + 1, sizeof(SecModelElement*)));
    if (!m->node_block || !m->nodes || !m->element_block || !m->elements) {
        SecModel_Free(m);
        return nullptr;
    }
    // The tables point into the blocks, so single nodes and elements are never freed on their own.
    for (int i = 0; i < n_nodes; ++i) m->nodes[i] = &m->node_block[i];
    for (int i = 0; i < n_elements; ++i) m->elements[i] = &m->element_block[i];
    return m;
}

// Changes the table only; an outline already calculated stays as it is until SecModel_ToOutline
// runs again.
int SecModel_SetNode(SecModel* model, int index, double y, double z)
{
    if (!model || index < 0 || index >= model->n_nodes) return 0;
    model->nodes[index]->y = y;
    model->nodes[index]->z = z;
    return 1;
}

// Set each index once, since every accepted call adds to the use counts of both nodes, and those
// counts decide which edges are drawn.
int SecModel_SetElement(SecModel* model, int index, int start, int end, double rise, double t_start,
                        double t_end, double angle_start, double angle_end, double r_start_left,
                        double r_end_left, double r_start_right, double r_end_right)
{
    // All indexes are checked before anything is written, so a refused call leaves the element and
    // the use counts untouched.
    if (!model || index < 0 || index >= model->n_elements || start < 0 || start >= model->n_nodes || end < 0 ||
        end >= model->n_nodes)
        return 0;
    SecModelElement* e = model->elements[index];
    e->start = start;
    e->end = end;
    e->rise = rise;
    e->t_start = t_start;
    e->t_end = t_end;
    e->angle_start = angle_start;
    e->angle_end = angle_end;
    e->r_start_left = r_start_left;
    e->r_end_left = r_end_left;
    e->r_start_right = r_start_right;
    e->r_end_right = r_end_right;
    // Plates 0-1 and 1-2 give node 1 a count of 2, a joint, while nodes 0 and 2 stay at 1 as free
    // ends.
    ++model->nodes[start]->use_count;
    ++model->nodes[end]->use_count;
    return 1;
}

// Works on the process-wide DWQB model and replaces its content, so results must be read before
// the next run. Table indexes serve as node and line numbers there, which lets SecModel_ToOutline
// fetch the outline of element i by i. A null model gives -1.
int SecModel_Run_DWQB(const SecModel* model, char* added)
{
    if (!model) return -1;
    Reset_DWQB_Model();
    // The nodes of the elements of a length: a node only at elements of
    // none would be a node at no line, or at the point of another.
    auto of_length = [&](const SecModelElement* e) {
        const SecModelNode* a = model->nodes[e->start];
        const SecModelNode* b = model->nodes[e->end];
        return !(a->y == b->y && a->z == b->z);
    };
    std::vector<char> used((size_t)model->n_nodes, 0);
    for (int i = 0; i < model->n_elements; ++i)
        if (of_length(model->elements[i]))
            used[(size_t)model->elements[i]->start] = used[(size_t)model->elements[i]->end] = 1;
    for (int i = 0; i < model->n_nodes; ++i)
        if (used[(size_t)i]) Add_DWQB_Node(i, model->nodes[i]->y, model->nodes[i]->z);
    for (int i = 0; i < model->n_elements; ++i) {
        const SecModelElement* e = model->elements[i];
        // Cleared before the length test, so skipped elements also get a defined answer. The array
        // needs n_elements entries.
        if (added) added[i] = 0;
        if (!of_length(e)) continue;
        // The radii change order here: the table groups them by side, this array by node (start
        // left, start right, end left, end right).
        const double v[9] = {e->t_start,         e->t_end,           e->rise,
                             e->angle_start * kDegToRad, e->angle_end * kDegToRad, e->r_start_left,
                             e->r_start_right,   e->r_end_left,      e->r_end_right};
        // Add_DWQB_Line must stay in front of the test of added; the other way round, a null added
        // would keep every line out of the model.
        if (Add_DWQB_Line(i, 0, e->start, e->end, v) && added) added[i] = 1;
    }
    // The outlines come from the outline analysis.
    DwqbSectionRecord& section = Get_DWQB_Model().section;
    // The outline analysis is switched on for this one calculation; afterwards the flags are put
    // back exactly as they were.
    const uint32_t flags = section.flags;
    section.flags |= Flag_Outline_Analysis;
    const int r = Calc_DWQB();
    section.flags = flags;
    return r;
}

// Runs the calculation once, then handles each element in two passes: the first counts the points
// of its outline pieces, the second samples them into arrays of exactly that size. It may be
// repeated; pointers to earlier outline points are then invalid.
void SecModel_ToOutline(SecModel* model)
{
    if (!model) return;
    std::vector<char> added((size_t)model->n_elements + 1, 0);
    SecModel_Run_DWQB(model, added.data());

    // The extents start from the first outline point, not from zero: a section between y = 100 and
    // 110 would otherwise get y_min = 0.
    bool first = true;
    for (int i = 0; i < model->n_elements; ++i) {
        SecModelElement* e = model->elements[i];
        std::free(e->py);
        std::free(e->pz);
        // Each early exit below leaves the element with n = 0 and null pointers, which the
        // drawings skip and a later free accepts.
        e->py = e->pz = nullptr;
        e->n = 0;
        const DwqbOutlinePiece* pieces = added[(size_t)i] ? Get_DWQB_Line_Outline(i) : nullptr;
        if (!pieces) continue;
        int counts[DWQB_OUTLINE_PIECES] = {};
        int n = 0;
        for (int k = 0; k < DWQB_OUTLINE_PIECES; ++k) {
            const DwqbOutlinePiece& p = pieces[k];
            if (!(p.flags & DWQB_PIECE_PRESENT) || (p.flags & DWQB_PIECE_EMPTY)) continue;
            // A straight piece gives only its first point; the polygon goes on from there to the
            // first point of the next piece.
            int c = 1;
            if (p.flags & DWQB_PIECE_CURVED) {
                // Pieces 2 and 7 are divided twice as finely: n_seg = 8 gives 16 points here and 8
                // for another curved piece. With n_seg below 2 a single point remains in either
                // case.
                if (k == 2 || k == 7)
                    c = p.n_seg < 2 ? 1 : 2 * p.n_seg;
                else
                    c = std::max(p.n_seg, 1);
            }
            counts[k] = c;
            n += c;
        }
        if (n == 0) continue;
        e->py = static_cast<double*>(std::malloc(sizeof(double) * (size_t)n));
        e->pz = static_cast<double*>(std::malloc(sizeof(double) * (size_t)n));
        if (!e->py || !e->pz) {
            std::free(e->py);
            std::free(e->pz);
            e->py = e->pz = nullptr;
            continue;
        }
        // The parameter starts at -1 and stops short of +1: four points lie at -1, -0.5, 0 and
        // 0.5. j runs on across the pieces, so their points form one ring.
        int j = 0;
        for (int k = 0; k < DWQB_OUTLINE_PIECES; ++k)
            for (int q = 0; q < counts[k]; ++q, ++j)
                Calc_Line_Point(counts[k] > 1 ? -1.0 + q * 2.0 / counts[k] : -1.0, &pieces[k], &e->py[j], &e->pz[j]);
        e->n = n;
        for (j = 0; j < n; ++j) {
            if (first) {
                model->y_min = model->y_max = e->py[j];
                model->z_min = model->z_max = e->pz[j];
                first = false;
            }
            model->y_min = std::min(model->y_min, e->py[j]);
            model->y_max = std::max(model->y_max, e->py[j]);
            model->z_min = std::min(model->z_min, e->pz[j]);
            model->z_max = std::max(model->z_max, e->pz[j]);
        }
    }
}

int SecModel_Free(SecModel* model)
{
    if (!model) return 0;
    if (model->elements)
        for (int i = 0; i < model->n_elements; ++i) {
            // The outline pointers are stored inside the element block, so they have to be
            // released before it.
            std::free(model->element_block[i].py);
            std::free(model->element_block[i].pz);
        }
    std::free(model->node_block);
    std::free(model->nodes);
    std::free(model->element_block);
    std::free(model->elements);
    std::free(model);
    return 0;
}

// Defaults are resolved to real colours at once; the default outline is colour 0. A ruler value of
// 0 turns the ruler off from the next drawing on.
int SecModel_SetDrawColors(int fill, int outline, int ruler, int ruler_colour1, int ruler_colour2)
{
    g_settings.fill = colour_or_default(fill, 129, 157, 186);
    g_settings.outline = outline == SECMODEL_DEFAULT_COLOUR ? 0 : outline;
    g_settings.ruler = ruler;
    g_settings.ruler_colour1 = colour_or_default(ruler_colour1, 237, 228, 203);
    g_settings.ruler_colour2 = colour_or_default(ruler_colour2, 168, 137, 57);
    return ruler;
}

// Read by SecModel_WritePlot at the time of writing, so they must be set before it is called.
int SecModel_SetPlotColors(int fill_r, int fill_g, int fill_b, int outline_r, int outline_g, int outline_b,
                           int command4, int command20)
{
    g_settings.plot_fill[0] = fill_r;
    g_settings.plot_fill[1] = fill_g;
    g_settings.plot_fill[2] = fill_b;
    g_settings.plot_outline[0] = outline_r;
    g_settings.plot_outline[1] = outline_g;
    g_settings.plot_outline[2] = outline_b;
    g_settings.command4 = command4;
    g_settings.command20 = command20;
    return command20;
}

// Recalculates the outline on every call, which also replaces the process-wide DWQB model, then
// fills each element and draws its edges.
void SecModel_Draw(SecModel* model, int left, int top, int right, int bottom)
{
    if (!model) return;
    SecModel_ToOutline(model);
    double w, h;
    if (!extents(model, &w, &h)) return;
    // The smaller ratio keeps the proportions: a 100 x 200 section in a 400 x 300 frame gets
    // min(4, 1.5) = 1.5 and covers 150 x 300 from the left top corner, without centring.
    const double s = std::min((right - left) / w, (bottom - top) / h);
    set_transform(s, model->y_max, model->z_min, left, top);
    // Drawn before the plates, so that they are painted over it where the two meet.
    draw_ruler(s, w, h, left, top);
    const int fill = colour_or_default(g_settings.fill, 129, 157, 186);
    for (int i = 0; i < model->n_elements; ++i) {
        const SecModelElement* e = model->elements[i];
        if (e->n < 2) continue;
        std::vector<int> xs, ys;
        try {
            xs.resize((size_t)e->n);
            ys.resize((size_t)e->n);
        } catch (const std::bad_alloc&) {
            // Lack of memory costs only this element; the others are still drawn.
            continue;
        }
        for (int j = 0; j < e->n; ++j) {
            xs[(size_t)j] = (int)(left + s * (model->y_max - e->py[j]));
            ys[(size_t)j] = (int)(top + s * (e->pz[j] - model->z_min));
        }
        pxFgc(fill);
        pxFill(e->n, xs.data(), ys.data());
        pxFgc(g_settings.outline);
        for (int j = 0; j < e->n; ++j) {
            const int k = (j + 1) % e->n;
            if (edge_drawn(model, e, j)) pxLine(xs[(size_t)j], ys[(size_t)j], xs[(size_t)k], ys[(size_t)k]);
        }
    }
}

void SecModel_Show(SecModel* model, int left, int top, int right, int bottom)
{
    if (model) SecModel_Draw(model, left, top, right, bottom);
}

// Same steps as SecModel_Draw, but the lines are gathered in one text and written with a single
// call at the end.
int SecModel_WritePlot(FILE* doc, SecModel* model, double x0, double y0, double x1, double y1)
{
    if (!doc || !model) return 0;
    SecModel_ToOutline(model);
    double w, h;
    if (!extents(model, &w, &h)) return 0;
    const double s = std::min((x1 - x0) / w, (y1 - y0) / h);
    PlotText p;
    p.ints(" 4", &g_settings.command4, 1);
    p.ints(" 20", &g_settings.command20, 1);
    std::vector<double> xs, ys;
    for (int i = 0; i < model->n_elements; ++i) {
        const SecModelElement* e = model->elements[i];
        if (e->n < 2) continue;
        xs.resize((size_t)e->n);
        ys.resize((size_t)e->n);
        for (int j = 0; j < e->n; ++j) {
            xs[(size_t)j] = x0 + s * (model->y_max - e->py[j]);
            // Unlike on the screen, z is measured down from z_max: with z from 0 to 200, s = 0.5
            // and y0 = 10, z = 200 gives 10 and z = 0 gives 110.
            ys[(size_t)j] = y0 + s * (model->z_max - e->pz[j]);
        }
        p.polygon(g_settings.plot_fill, " 20 33", g_settings.plot_outline, e->n, xs.data(), ys.data());
        for (int j = 0; j < e->n; ++j) {
            const size_t k = (size_t)((j + 1) % e->n);
            if (edge_drawn(model, e, j)) p.edge(xs[(size_t)j], ys[(size_t)j], xs[k], ys[k]);
        }
    }
    return write_text(doc, p.text);
}

// Draws through a temporary model when ProfGeom_BuildOutline supplies one, else as a round bar if
// the type letter is 'O'. The ruler's transform is a copy of numbers, so it outlives the freed
// model.
void Profile_Draw(const char* name, int left, int top, int right, int bottom)
{
    const ProfilDataRecord* rec = ProfCat_Find(name);
    if (!rec) return;
    if (SecModel* m = ProfGeom_BuildOutline(rec)) {
        SecModel_Draw(m, left, top, right, bottom);
        SecModel_Free(m);
        return;
    }
    const double d = rec->values[0];
    // Written as !(d > 0.0) so that a NaN diameter is refused together with zero and negative
    // ones, before the division by d.
    if (rec->type_letter != 'O' || !(d > 0.0)) return;
    const double r = d / 2.0;
    double y[60], z[60];
    round_bar(d, y, z);
    const double s = std::min((right - left) / d, (bottom - top) / d);
    // The bar is centred on the origin, so its extents are -r to r in both directions.
    set_transform(s, r, -r, left, top);
    draw_ruler(s, d, d, left, top);
    int xs[60], ys[60];
    for (int i = 0; i < 60; ++i) {
        xs[i] = (int)(left + s * (r - y[i]));
        ys[i] = (int)(top + s * (z[i] + r));
    }
    pxFgc(colour_or_default(g_settings.fill, 129, 157, 186));
    pxFill(60, xs, ys);
    pxFgc(g_settings.outline);
    // No joints exist here, so all 60 edges are drawn; the modulo closes the ring from point 59 to
    // point 0.
    for (int i = 0; i < 60; ++i) pxLine(xs[i], ys[i], xs[(i + 1) % 60], ys[(i + 1) % 60]);
}

// Answers 0 for an unknown name or a profile with nothing to draw as well as for success; -1 comes
// only from a failed write.
int Profile_WritePlot(FILE* doc, const char* name, double x0, double y0, double x1, double y1)
{
    if (!doc) return 0;
    const ProfilDataRecord* rec = ProfCat_Find(name);
    if (!rec) return 0;
    if (SecModel* m = ProfGeom_BuildOutline(rec)) {
        const int r = SecModel_WritePlot(doc, m, x0, y0, x1, y1);
        SecModel_Free(m);
        return r;
    }
    const double d = rec->values[0];
    if (rec->type_letter != 'O' || !(d > 0.0)) return 0;
    const double r = d / 2.0;
    double y[60], z[60], xs[60], ys[60];
    round_bar(d, y, z);
    const double s = std::min((x1 - x0) / d, (y1 - y0) / d);
    for (int i = 0; i < 60; ++i) {
        xs[i] = x0 + s * (r - y[i]);
        ys[i] = y0 + s * (r - z[i]);
    }
    // A round bar has fixed plot values, not the plot settings.
    const int fill[3] = {79, 133, 162}, outline[3] = {0, 0, 0}, two = 2;
    PlotText p;
    // Only the " 4" line precedes the polygon here; SecModel_WritePlot also writes a " 20" line.
    p.ints(" 4", &two, 1);
    p.polygon(fill, " 20 33", outline, 60, xs, ys);
    for (int i = 0; i < 60; ++i) p.edge(xs[i], ys[i], xs[(i + 1) % 60], ys[(i + 1) % 60]);
    return write_text(doc, p.text);
}

// Also clears the stored transform, so the ruler conversions have a scale of 0 until the next
// drawing.
void Reset_SecModel_Settings() { g_settings = DrawSettings(); }
