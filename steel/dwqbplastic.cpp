// Plastic analysis of the thin-walled model: the model's outline converted
// into a general cross-section (one area group per line with the warping
// field as its pre-strain plane), kept per steel definition; plastic limits
// about given axes; the line share records and lists that distribute shear
// forces and torsion over the lines, with their control sums and the share
// correction; external hooks and the conversions between the model's
// coordinate systems.
#include "steel/dwqb.h"
#include "steel/stguete.h"

#include "base/memhelp.h"
#include "section/secteval.h"
#include "section/sectequil.h"
#include "section/sectforce.h"
#include "section/sectkernel.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"
#include "section/sectplace.h"
#include "section/sectstate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kUnit = "dwqb";
constexpr double kPi = 3.14159265358979323846;

// Shared state of the functions below. It owns the sections and the external handle; the getters
// hand out borrowed pointers, which become invalid when their slot is built again or the state is
// released.
struct PlasticState {
    Querschnitt* section[2] = {nullptr, nullptr};   // 0 default steel, 1 the caller's steel
    // Remembers a failed build, so that later requests give up at once instead of building again;
    // free_section clears it.
    int error[2] = {0, 0};
    // The f_y, E, eps_lim, ratio and sw for which section[1] was last built or tried, in the order
    // Get_Plastic_Section compares them.
    double key[5] = {0.0, 0.0, 150.0, 0.0001, 0.0};
    double default_law[14] = {};
    int default_made = 0;
    intptr_t handle = 0;
    double handle_key = 0.0;
    int handle_failed = 0;
    const DwqbPlasticHooks* hooks = nullptr;
    int32_t section_number = 0;
    DwqbGradeLookup lookup = nullptr;
} g;

// The grade of the steel table, or null when the table has no such row.
const SteelGradeRecord* table_grade(int32_t id)
{
    // The name serves as the test for the row: a null name or the question mark text means there
    // is no such grade, and the record is then not fetched.
    const char* name = Get_Stahlguete_Name(id);
    return name && std::strcmp(name, "?????") != 0 ? Get_Stahlguete(id) : nullptr;
}

void release_handle()
{
    // The handle goes back through the table that is installed at this moment; without a release
    // hook it is simply forgotten.
    if (g.handle && g.hooks && g.hooks->release)
        g.hooks->release(g.handle, g.hooks->user);
    g.handle = 0;
}

void free_section(int i)
{
    // Clearing the error together with the pointer makes the slot look untouched, so the next
    // request builds it again.
    if (g.section[i])
        Free_Querschnitt(g.section[i]);
    g.section[i] = nullptr;
    g.error[i] = 0;
}

// Centroid from static moment over wall area; a part without wall area gives 0 instead of a
// division by zero.
double centroid_y(const double* v) { return v[DWQB_SLOT_WALL] != 0.0 ? v[DWQB_SLOT_WALL + 1] / v[DWQB_SLOT_WALL] : 0.0; }
double centroid_z(const double* v) { return v[DWQB_SLOT_WALL] != 0.0 ? v[DWQB_SLOT_WALL + 2] / v[DWQB_SLOT_WALL] : 0.0; }

} // namespace

int Is_DWQB_Plastic_On()
{
    return ((Get_DWQB_Model().section.flags & Flag_Outline_Analysis) || Get_DWQB_Extended_Section()) ? 1 : 0;
}

// ---- Line share records ----------------------------------------------------------------

int Fill_Line_Share_Record(const DwqbLine* L, LineShareRecord* R)
{
    // Values that need a positive area, a torsion constant or a root part are assigned
    // conditionally, so the record must come in cleared. R->sub is overwritten without being
    // freed, which is why the callers release old segments themselves.
    const DwqbLineResult* B = L ? L->result : nullptr;
    if (!B || !R)
        return 0;
    const DwqbModel& m = Get_DWQB_Model();
    const double* v = B->values;
    const DwqbLineGeometry& g0 = L->geometry;
    const double len = g0.length, a = v[DWQB_SLOT_OUTLINE];
    R->line_number = L->number;
    R->line_kind = L->kind;
    // Position is the outline centroid, static moment over area; a line without area stays at the
    // origin.
    R->y = a != 0.0 ? v[DWQB_SLOT_OUTLINE + 1] / a : 0.0;
    R->z = a != 0.0 ? v[DWQB_SLOT_OUTLINE + 2] / a : 0.0;
    R->angle = g0.chord_angle;
    R->a_yy = v[35];
    R->a_yz = v[36];
    R->a_zy = v[37];
    R->a_zz = v[38];
    R->w_y = v[39];
    R->w_z = v[40];
    // The constant cell flow times the length is a force along the line, split here into its y and
    // z components by the chord angle.
    const double T = B->cell_flow_start * len;
    R->s_y = T * std::cos(g0.chord_angle);
    R->s_z = T * std::sin(g0.chord_angle);
    R->weight = a;
    R->thickness = len > 0.0 ? a / len : 0.0;
    R->length = len;
    if (a > 0.0) {
        R->k_y = R->k_z = 1.0 / a;
        if (L->t_mean > 0.0) {
            // Flexibility against torsion of a rectangle of area a, with u as its shorter side.
            // For a = 10 and t_mean = 1, u = 1, q = 1 * (20 - 1) = 19 and k_t = 4 / 19 = 0.21.
            // Taking the minimum keeps u the short side even when the line is thicker than it is
            // long.
            const double u = std::min(L->t_mean, a / L->t_mean), q = u * (2.0 * a - u * u);
            if (q / 4.0 > 0.0)
                R->k_t = 4.0 / q;
        }
    }
    const DwqbPart* root = m.result.root;
    if (root) {
        const double* rv = root->values;
        const double It = rv[DWQB_SLOT_IT_OPEN] + rv[DWQB_SLOT_IT_CELLS];
        // Only the open part of the line's torsion constant counts here; the cell part enters the
        // torque balance through s_y and s_z.
        if (It > 0.0)
            R->t_share = v[DWQB_SLOT_IT_OPEN] / It;
        const double Ac = v[DWQB_SLOT_WALL];
        const double yr = m.shear_centre ? m.shear_centre->y_M : 0.0, zr = m.shear_centre ? m.shear_centre->z_M : 0.0;
        // Mean warping ordinate of the line, moved from the origin to the shear centre as pole.
        // Using distances from the section centroid keeps the area mean of the added plane at
        // zero, so moving the pole adds no constant.
        R->warping = (Ac != 0.0 ? v[DWQB_SLOT_WARPING] / Ac : 0.0) + yr * (centroid_z(rv) - centroid_z(v)) +
                     zr * (centroid_y(v) - centroid_y(rv));
    }
    // Segments of a curved line.
    const double phi = g0.half_angle;
    // One segment for each pi/16 of half angle, which is 22.5 degrees of arc: a quarter circle has
    // half_angle pi/4 and gets 4 segments. Straight lines, and arcs so flat that this rounds below
    // 2, remain a single record.
    const int n = g0.n_seg >= 2 ? int(std::lround(std::fabs(phi) * 16.0 / kPi)) : 0;
    if (n >= 2) {
        // Header and segments share one block, so a single free releases both. If the allocation
        // fails, the line is still usable as one undivided record and the function reports
        // success.
        auto* sub = static_cast<LineShareSub*>(
            Mem_Malloc(kUnit, __LINE__, "null", int(sizeof(LineShareSub) + n * sizeof(LineShareRecord))));
        if (sub) {
            sub->items = reinterpret_cast<LineShareRecord*>(sub + 1);
            sub->count = sub->capacity = n;
            const double share = 1.0 / n;
            for (int i = 0; i < n; ++i) {
                LineShareRecord& S = sub->items[i];
                S = LineShareRecord{};
                // Segment limits on the line parameter from -1 to 1. With n = 4 the first segment
                // runs from -1 to -0.5 and has its middle xm at -0.75.
                const double x0 = -1.0 + 2.0 * i / n, x1 = -1.0 + 2.0 * (i + 1) / n, xm = (x0 + x1) / 2.0;
                S.line_number = R->line_number;
                S.line_kind = R->line_kind;
                // Direction of the tangent at the segment's middle; it turns from the chord angle
                // by -xm * phi, matching the arc formula in Calc_DWQB_Line_Point.
                S.angle = R->angle - xm * phi;
                double w[5] = {0, 0, 0, 0, 0};
                Calc_DWQB_Line_Warping_Point(L, 0, w, xm, 0.0, 0.0, 0);
                S.warping = w[0];
                double A0, y0, z0, A1, y1, z1;
                // The part values are cumulative up to a parameter, so the differences between
                // both limits give the segment's own area and static moments, and their quotient
                // its centroid.
                Calc_DWQB_Line_Part_Values(L, x0, &A0, &y0, &z0, nullptr, nullptr, nullptr);
                Calc_DWQB_Line_Part_Values(L, x1, &A1, &y1, &z1, nullptr, nullptr, nullptr);
                if (A1 - A0 != 0.0) {
                    S.y = (y1 - y0) / (A1 - A0);
                    S.z = (z1 - z0) / (A1 - A0);
                }
                S.thickness = R->thickness;
                // Areas and force shares are divided evenly, so the n segments add up to the
                // values of the line again.
                S.weight = R->weight * share;
                S.length = R->length * share;
                S.a_yy = R->a_yy * share;
                S.a_yz = R->a_yz * share;
                S.a_zy = R->a_zy * share;
                S.a_zz = R->a_zz * share;
                S.w_y = R->w_y * share;
                S.w_z = R->w_z * share;
                S.t_share = R->t_share * share;
                // The cell flow force is split with the segment's own angle, because its direction
                // changes along the arc.
                S.s_y = T * share * std::cos(S.angle);
                S.s_z = T * share * std::sin(S.angle);
                // Flexibilities go with 1 / area, so a segment with 1/n of the area gets n times
                // the value of the line.
                S.k_y = R->k_y / share;
                S.k_z = R->k_z / share;
                S.k_t = R->k_t / share;
            }
            R->sub = sub;
        }
    }
    return 1;
}

int Get_Line_Share_Record(const DwqbLine* line, LineShareRecord* record)
{
    // The record is cleared before the line is checked, so a failing call still leaves zeros.
    // Segments the record held before are not freed by this; the caller frees them first, and
    // later also the new ones with Free_Line_Share_Segments.
    if (!record)
        return 0;
    *record = LineShareRecord{};
    if (!line)
        return 0;
    return Fill_Line_Share_Record(line, record);
}

int Add_Line_Share_Record(DwqbLineItem* item, void* user)
{
    // Visitor callback that fills the next slot of the list. A missing or full list returns 0,
    // which Get_Line_Share_List takes as failure when the visit reports it; an item without a line
    // is passed over with 1.
    auto* list = static_cast<LineShareList*>(user);
    if (!list || !list->items || list->count >= list->capacity)
        return 0;
    if (!item || !item->line)
        return 1;
    LineShareRecord& r = list->items[list->count];
    // A reused list still holds the records of its previous filling, whose segments have to be
    // released before the slot is cleared.
    Free_Line_Share_Segments(&r);
    r = LineShareRecord{};
    // A line without a result does not advance the count, so the next line takes the same slot.
    if (Fill_Line_Share_Record(item->line, &r))
        ++list->count;
    return 1;
}

void Free_Line_Share_Segments(LineShareRecord* record)
{
    if (!record || !record->sub)
        return;
    // Nested segments go first, since their pointers are stored inside the block freed next. The
    // pointer is set to null afterwards, so a second call does nothing.
    for (int i = 0; i < record->sub->count; ++i)
        Free_Line_Share_Segments(&record->sub->items[i]);
    Mem_Free(kUnit, __LINE__, "null", record->sub);
    record->sub = nullptr;
}

void Free_Line_Share_List(LineShareList* list)
{
    if (!list)
        return;
    // Runs to the capacity and not to the count, because slots behind the count can hold segments
    // from an earlier, longer filling. The records lie in the same block as the list and need no
    // free of their own.
    for (int i = 0; list->items && i < list->capacity; ++i)
        Free_Line_Share_Segments(&list->items[i]);
    Mem_Free(kUnit, __LINE__, "null", list);
}

void Sum_Plastic_Tree_Resultants(double* s, double* weight, const LineShareRecord* R, double y0, double z0)
{
    if (!R || !s)
        return;
    // A divided line is represented by its segments alone; adding the parent record too would
    // count it twice. Segments also carry the positions and directions along the arc, which the
    // moment terms need.
    if (R->sub && R->sub->count > 0) {
        for (int i = 0; i < R->sub->count; ++i)
            Sum_Plastic_Tree_Resultants(s, weight, &R->sub->items[i], y0, z0);
        return;
    }
    // Values are added to s and weight, so the caller clears them first. Entries 11 to 14 of s are
    // not touched.
    const double dy = R->y - y0, dz = R->z - z0;
    s[0] += R->a_yy;
    s[1] += R->a_yz;
    s[2] += R->w_y;
    s[3] += R->s_y;
    s[4] += R->a_zy;
    s[5] += R->a_zz;
    s[6] += R->w_z;
    s[7] += R->s_z;
    // Moments about (y0, z0) as dy * Fz - dz * Fy. A record at dy = 2, dz = 0 with a_zz = 0.5 adds
    // 0.5 to s[5] and 1.0 to s[9].
    s[8] += dy * R->a_zy - dz * R->a_yy;
    s[9] += dy * R->a_zz - dz * R->a_yz;
    s[10] += dy * R->w_z - dz * R->w_y;
    // The torque is the line's own open section share plus the moment of its cell flow force.
    s[15] += R->t_share + dy * R->s_z - dz * R->s_y;
    if (weight)
        *weight += R->weight;
}

void Add_Plastic_Tree_Increment(LineShareRecord* R, double a, double b, double c, double d)
{
    if (!R)
        return;
    // The correction is spread in proportion to the weight. Parent and segments both receive it,
    // and since the segment weights add up to the parent's, the parent stays the sum of its
    // segments.
    R->a_yy += a * R->weight;
    R->a_yz += b * R->weight;
    R->a_zy += c * R->weight;
    R->a_zz += d * R->weight;
    if (R->sub)
        for (int i = 0; i < R->sub->count; ++i)
            Add_Plastic_Tree_Increment(&R->sub->items[i], a, b, c, d);
}

namespace {

double list_sums(LineShareList* L)
{
    // Cleared first, so the function can be called again after a correction. Returns the total
    // weight of the records.
    std::fill(L->sums, L->sums + 16, 0.0);
    double W = 0.0;
    for (int i = 0; i < L->count; ++i)
        Sum_Plastic_Tree_Resultants(L->sums, &W, &L->items[i], L->y_ref, L->z_ref);
    return W;
}

} // namespace

int Get_Line_Share_List(LineShareList** out, int min_capacity)
{
    if (!out)
        return 0;
    int32_t n = 0;
    DwqbPartVisitor v{};
    // A first visit counts the items, so that the list can be allocated in one piece before it is
    // filled.
    v.item = Count_DWQB_Line_Items;
    v.item_user = &n;
    Visit_DWQB_Parts(&v);
    const int cap = std::max<int>(n, min_capacity);
    LineShareList* L = *out;
    // A list that is large enough is used again. Otherwise the old one is freed and replaced,
    // which ends the life of pointers into it.
    if (!L || L->capacity < cap) {
        Free_Line_Share_List(L);
        *out = nullptr;
        // Computed in 64 bits, because the allocator takes an int; a size beyond that range counts
        // as a failed allocation and leaves *out null.
        const long long bytes = (long long)sizeof(LineShareList) + (long long)cap * sizeof(LineShareRecord);
        L = bytes < 0x7fffffffLL ? static_cast<LineShareList*>(Mem_Calloc(kUnit, __LINE__, "null", 1, int(bytes)))
                                 : nullptr;
        if (!L)
            return 0;
        L->items = reinterpret_cast<LineShareRecord*>(L + 1);
        L->capacity = cap;
        *out = L;
    }
    // Only the count is reset. The old records stay until Add_Line_Share_Record releases their
    // segments slot by slot.
    L->count = 0;
    v = DwqbPartVisitor{};
    v.item = Add_Line_Share_Record;
    v.item_user = L;
    // On failure *out still holds the list, and the caller remains its owner.
    if (!Visit_DWQB_Parts(&v))
        return 0;
    const DwqbModel& m = Get_DWQB_Model();
    L->cells = m.section.values.n_cells;
    L->y_ref = m.shear_centre ? m.shear_centre->y_M : 0.0;
    L->z_ref = m.shear_centre ? m.shear_centre->z_M : 0.0;
    const double W = list_sums(L);
    const double* S = L->sums;
    // A unit shear force in y must sum to 1 in y and 0 in z, and the other way round for z. Beyond
    // a deviation of 1e-5 the shares are corrected; without positive weight there is nothing to
    // spread it on.
    if (W > 0.0 && (std::fabs(1.0 - S[0]) > 1e-5 || std::fabs(1.0 - S[5]) > 1e-5 || std::fabs(S[1]) > 1e-5 ||
                    std::fabs(S[4]) > 1e-5)) {
        // The missing amount per unit of weight. With S[0] = 0.98 and W = 50, a is 0.0004, and the
        // increments over the whole weight add the missing 0.02.
        const double a = (1.0 - S[0]) / W, b = -S[1] / W, c = -S[4] / W, d = (1.0 - S[5]) / W;
        for (int i = 0; i < L->count; ++i)
            Add_Plastic_Tree_Increment(&L->items[i], a, b, c, d);
        // The sums are formed again, since the increments also change the moments in s[8] and
        // s[9].
        list_sums(L);
    }
    return 1;
}

int Sort_Line_Share_List(LineShareList* list)
{
    if (!list)
        return 0;
    // Sorts by line number. Records are moved bytewise, which is harmless to their segments
    // because those lie in separate blocks.
    if (list->count >= 2)
        std::qsort(list->items, size_t(list->count), sizeof(LineShareRecord), [](const void* a, const void* b) {
            return Compare_Int(&static_cast<const LineShareRecord*>(a)->line_number,
                               &static_cast<const LineShareRecord*>(b)->line_number);
        });
    DwqbModel& m = Get_DWQB_Model();
    m.cache_number = 0;
    m.cache_line = nullptr;
    return list->count;
}

// ---- Coordinate systems -------------------------------------------------------------------

int Transform_DWQB_Point(int system, double y, double z, double* y_out, double* z_out)
{
    double dy = 0.0, dz = 0.0;
    int ok = 1;
    const DwqbModel& m = Get_DWQB_Model();
    // System 1 is shifted by the centroid, system 2 by the shear centre; axes are not turned here.
    // If the needed values are not there, the point passes through unchanged and the call still
    // returns 1.
    if (system == 1 && m.part_values) {
        dy = m.part_values->y_s;
        dz = m.part_values->z_s;
    } else if (system == 2 && m.shear_centre) {
        dy = m.shear_centre->y_M;
        dz = m.shear_centre->z_M;
    } else if (system < 0 || system > 2) {
        // An unknown system returns 0, yet the outputs receive the unshifted point.
        ok = 0;
    }
    if (y_out)
        *y_out = y + dy;
    if (z_out)
        *z_out = z + dz;
    return ok;
}

int Transform_DWQB_Angle(int system, double angle, double* out)
{
    const DwqbModel& m = Get_DWQB_Model();
    double a = angle;
    // Only systems 0 and 1 are accepted; system 1 adds the principal axis angle. For other numbers
    // the angle is handed back unchanged with the result 0.
    int ok = system == 0 || system == 1;
    if (system == 1 && m.part_values)
        a += m.part_values->alpha;
    if (out)
        *out = a;
    return ok;
}

// ---- Hooks and the external handle -------------------------------------------------------

const DwqbPlasticHooks* Set_DWQB_Plastic_Hooks(const DwqbPlasticHooks* table)
{
    // The table is kept by pointer and not copied, so it must stay alive while installed. A handle
    // already built is not released here.
    const DwqbPlasticHooks* old = g.hooks;
    g.hooks = table;
    return old;
}

const DwqbPlasticHooks* Get_DWQB_Plastic_Hooks() { return g.hooks; }

intptr_t Get_DWQB_Plastic_Handle(const double* key)
{
    if (!key || !Is_DWQB_Plastic_On())
        return 0;
    // Just the first value of the key decides whether the handle still fits; a new value drops the
    // old handle and its failure mark.
    if (std::fabs(g.handle_key - *key) > 1e-8) {
        release_handle();
        g.handle_key = *key;
        g.handle_failed = 0;
    } else {
        if (g.handle_failed)
            return 0;
        if (g.handle)
            return g.handle;
    }
    // Marked as failed before the build and cleared on success. A build that yields nothing, or a
    // missing build hook, is therefore not tried again for the same key until the state is
    // released.
    g.handle_failed = 1;
    if (g.hooks && g.hooks->build)
        g.handle = g.hooks->build(key, g.hooks->user);
    if (g.handle) {
        g.handle_failed = 0;
        return g.handle;
    }
    return 0;
}

intptr_t Get_DWQB_Plastic_Handle_Cached() { return Is_DWQB_Plastic_On() && !g.handle_failed ? g.handle : 0; }

int Calc_DWQB_Plastic_Hook(intptr_t handle, void* options, void* forces, void* steel, void* result, void* lines)
{
    if (!g.hooks || !g.hooks->evaluate)
        return 0;
    return g.hooks->evaluate(handle, options, forces, steel, result, lines, g.hooks->user);
}

void Release_DWQB_Plastic_State()
{
    // The key of section[1] may stay, because an empty slot without error is built again even when
    // the key matches.
    free_section(0);
    free_section(1);
    release_handle();
    g.handle_failed = 0;
}

DwqbGradeLookup Set_DWQB_Grade_Lookup(DwqbGradeLookup lookup)
{
    const DwqbGradeLookup old = g.lookup;
    g.lookup = lookup;
    g.default_made = 0;   // the default law is made again with the new lookup
    return old;
}

// ---- Plastic sections -------------------------------------------------------------------

const double* Get_DWQB_Default_Law() { return g.default_law; }

Querschnitt* Get_Default_Plastic_Section() { return g.section[0]; }

Querschnitt* Get_Plastic_Section(const PlasticSteelParams* p)
{
    if (!p || !Is_DWQB_Plastic_On())
        return nullptr;
    const double k[5] = {p->f_y, p->E, p->eps_lim, p->ratio, p->sw};
    bool differs = false;
    // Compared with an absolute tolerance of 1e-8 per value; a difference in one of them discards
    // the section along with its error mark.
    for (int i = 0; i < 5; ++i)
        differs = differs || std::fabs(k[i] - g.key[i]) > 1e-8;
    if (differs) {
        free_section(1);
        std::copy(k, k + 5, g.key);
    } else {
        if (g.error[1])
            return nullptr;
        if (g.section[1])
            return g.section[1];
    }
    const double eps = p->eps_lim > 0.0 ? p->eps_lim : 150.0;
    double law[14] = {};
    // The hardening slope is given as a ratio. A ratio of 0.001 yields 10 * f_y / eps, the same
    // form as the slope of the default law; 0.0001 yields a tenth of it.
    Calc_Bilinear_Stahllinie(10.0 * p->E, 10.0 * p->f_y, eps, p->ratio * (10.0 * p->f_y * 1000.0 / eps), law);
    if (!Make_Plastic_Section_From_DWQB(law) || !g.section[1])
        return nullptr;
    SectionSettings st{};
    // The factor sw takes effect through flag 0x1, which is switched on only for a positive value.
    if (Get_Section_Settings(g.section[1], &st)) {
        st.factor = p->sw;
        if (p->sw > 0.0)
            st.flags |= 0x1;
        else
            st.flags &= ~0x1;
        Set_Section_Settings(g.section[1], &st);
    }
    return g.section[1];
}

Querschnitt* Get_Plastic_Section_Cached() { return Is_DWQB_Plastic_On() && !g.error[1] ? g.section[1] : nullptr; }

Querschnittsgruppe* Get_Plastic_Section_Item(Querschnitt* section, int32_t id)
{
    return section ? Find_Section_Part_Id(section, id) : nullptr;
}

int Add_Plastic_Group(DwqbPart*, void* context)
{
    auto* C = static_cast<DwqbGroupContext*>(context);
    if (!C)
        return 0;
    // A fresh number for each section; it is used up even if the creation fails.
    ++g.section_number;
    C->section = New_Querschnitt(g.section_number, 0);
    return C->section ? 1 : 0;
}

int Fit_Plastic_Section_To_DWQB(DwqbPart* root, void* context)
{
    auto* C = static_cast<DwqbGroupContext*>(context);
    // Makes the pre-strain field of the groups free of axial and bending resultants, then scales
    // it to the target in sums[0]. Without a section there is nothing to fit, which is not an
    // error.
    if (!root || !C || !C->section)
        return 1;
    const double* o = root->values + DWQB_SLOT_OUTLINE;   // A, y, z, yy, yz, zz
    // Outline moments of the functions 1, y and z. Solving M * x = -(sums[2], sums[3], sums[4])
    // gives the plane x0 + x1 * y + x2 * z whose resultants cancel those of the field.
    const double M[3][3] = {{o[0], o[1], o[2]}, {o[1], o[3], o[4]}, {o[2], o[4], o[5]}};
    const double r[3] = {-C->sums[2], -C->sums[3], -C->sums[4]};
    auto det = [](const double (*a)[3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double D = det(M);
    const int n = Get_Section_Part_Count(C->section);
    double B = C->sums[1];
    const double T = C->sums[0];
    // Cramer's rule, with column k replaced by the right side. A singular matrix has no unique
    // plane, so the shift is left out and the scaling below still applies.
    if (D != 0.0) {
        double x[3];
        for (int k = 0; k < 3; ++k) {
            double A[3][3];
            std::memcpy(A, M, sizeof A);
            for (int i = 0; i < 3; ++i)
                A[i][k] = r[i];
            x[k] = det(A) / D;
        }
        for (int i = 0; i < n; ++i) {
            Querschnittsgruppe* p = Get_Section_Part(C->section, i);
            if (!p)
                continue;
            PartPrestrain q = p->prestrain;
            // The model counts in cm and the section in m: an ordinate in cm² takes 1e-4, its
            // slope in cm takes 0.01.
            q.eps0 += x[0] * 1e-4;
            q.ky += x[1] * 0.01;
            q.kz += x[2] * 0.01;
            Set_Gruppe_Vordehnung(p, &q);
        }
        // New square sum of the shifted field: the cross term adds 2 * x * sums and the square of
        // the plane adds x * M * x = -x * sums, leaving x * sums. This needs the old sums, so it
        // must come before they are updated.
        B += x[0] * C->sums[2] + x[1] * C->sums[3] + x[2] * C->sums[4];
        C->sums[2] += x[0] * o[0] + x[1] * o[1] + x[2] * o[2];
        C->sums[3] += x[0] * o[1] + x[1] * o[3] + x[2] * o[4];
        C->sums[4] += x[0] * o[2] + x[1] * o[4] + x[2] * o[5];
    }
    // Scaled only if B really differs from T and is not negligible beside it; otherwise rounding
    // remains of a field near zero would be blown up.
    if (std::fabs(B - T) > 1e-8 * (std::fabs(T) + std::fabs(B)) && std::fabs(B) > 1e-8 * std::fabs(T)) {
        // B grows with the square of the field, hence the root: T = 400 and B = 100 give k = 2.
        const double k = std::sqrt(std::fabs(T / B));
        for (int i = 0; i < n; ++i) {
            Querschnittsgruppe* p = Get_Section_Part(C->section, i);
            if (!p)
                continue;
            PartPrestrain q = p->prestrain;
            q.eps0 *= k;
            q.ky *= k;
            q.kz *= k;
            Set_Gruppe_Vordehnung(p, &q);
        }
        for (int i = 2; i < 5; ++i)
            C->sums[i] *= k;
    }
    return 1;
}

int Make_Plastic_Section_From_DWQB(const double* law)
{
    const int32_t options = Get_Querschnitt_Optionen();
    // Option 0x10000 holds during the build, and both exits put the caller's options back.
    Set_Querschnitt_Optionen(options | 0x10000);
    const DwqbModel& m = Get_DWQB_Model();
    const int idx = law ? 1 : 0;
    if (!law) {
        if (!g.default_made) {
            std::fill(g.default_law, g.default_law + 14, 0.0);
            const SteelGradeRecord* grade = g.lookup ? g.lookup(5) : table_grade(5);
            if (grade) {
                // Design strength of the default steel, yield strength over 1.1. A strength of 240
                // gives 218.2 and a hardening slope of 218.2 / 150 = 1.45.
                const double fy = Get_Stahlguete_fy(grade->id, 10.0 * m.section.values.t_max);
                const double fyd = fy / 1.1;
                Calc_Bilinear_Stahllinie(grade->E, fyd, 150.0, fyd / 150.0, g.default_law);
            }
            // Set even when the grade was not found; the law then stays at zeros until a new
            // lookup is set.
            g.default_made = 1;
        }
        law = g.default_law;
    }
    free_section(idx);
    DwqbGroupContext cx{};
    cx.law = law;
    if (m.shear_centre) {
        cx.p1 = m.shear_centre->y_M;
        cx.p2 = m.shear_centre->z_M;
    }
    DwqbPart* root = m.result.root;
    // The section is created here for the root, so the loop below visits the children and not the
    // root itself.
    bool ok = root && root->kind == DWQB_PART_GROUP && Add_Plastic_Group(root, &cx);
    if (ok) {
        DwqbPartVisitor v{};
        v.item = DWQB_Line_To_Section_Group;
        v.item_user = &cx;
        for (int i = 0; ok && root->children && i < root->n_children; ++i)
            ok = Visit_DWQB_Part(root->children[i], &v) != 0;
        ok = ok && Get_Section_Part_Count(cx.section) > 0;
    }
    if (!ok) {
        // Until the build has succeeded the section belongs to this function alone, so a failure
        // has to free it here.
        if (cx.section)
            Free_Querschnitt(cx.section);
        g.error[idx] = 1;
        Set_Querschnitt_Optionen(options);
        return 0;
    }
    // Fitted before the update, so that Update_Section already works with the final pre-strains.
    Fit_Plastic_Section_To_DWQB(root, &cx);
    Update_Section(cx.section, 0);
    g.section[idx] = cx.section;
    Set_Querschnitt_Optionen(options);
    return 1;
}

// ---- Plastic limits -----------------------------------------------------------------------

void Calc_Plastic_Limit_At_Angle(Querschnitt* S, double* out, const void* settings, double f, double y, double z,
                                 double angle, const double* saved_factors, int mode)
{
    if (!S || !out)
        return;
    // Placement values are written at once, the rest only after a successful solve. The caller
    // therefore presets out[3] to recognise a failure.
    out[0] = y;
    out[1] = z;
    out[2] = angle;
    const SolverOptions opts{1e-6, 100};
    // The section is left with these settings at the end, so a null pointer leaves it with default
    // ones.
    SectionSettings st = settings ? *static_cast<const SectionSettings*>(settings) : SectionSettings{};
    SectionSettings work = st;
    // The limit is searched with flag 0x2000 off and reduced material factors; both are switched
    // on again below for the forces of the plane found.
    work.flags &= ~0x2000;
    Set_Section_Settings(S, &work);
    const double fac1[4] = {1, 1, 1, 0}, fac0[4] = {1, 1, 0, 0};
    Set_Material_Faktoren(mode == 1 ? fac1 : fac0);
    const int32_t options = Get_Querschnitt_Optionen();
    Set_Querschnitt_Optionen(options & ~0x10000);
    // Mode 0: the plastic moment about the placed y axis; mode 1: the
    // plastic normal force.
    const double load[4] = {mode == 1 ? 1.0 : 0.0, mode == 1 ? 0.0 : 1.0, 0.0, 0.0};
    LimitStateResult res{};
    // The moment search starts from a given curvature, announced by the last argument 1; the
    // normal force search starts without a plane.
    if (mode == 0)
        res.plane = StrainPlane{kPi / 2, 0.0, 0.01, 0.0};
    if (Calc_Traglast(S, load, 1.0, &opts, &res, mode == 0 ? 1 : 0) && res.lambda > 0.0) {
        double phi, y0, z0;
        Get_Nullinie(&res.plane, &phi, &y0, &z0);
        out[6] = phi;
        const double c = std::cos(angle), s = std::sin(angle);
        // A point of the neutral axis, turned and shifted from the placed section back to the
        // model and converted from m to cm.
        double py = y + 100.0 * (c * y0 - s * z0), pz = z + 100.0 * (s * y0 + c * z0);
        const double uy = std::cos(angle + phi), uz = std::sin(angle + phi);
        if (std::fabs(std::sin(phi)) < std::fabs(std::cos(phi))) {
            if (uy != 0.0) {
                // Slides the point along the neutral axis until it has the reference y; a steeper
                // axis takes the reference z instead. With y = 0, the point (3, 5) and a direction
                // of 45 degrees, it ends at (0, 2).
                const double t = (y - py) / uy;
                py += t * uy;
                pz += t * uz;
            }
        } else if (uz != 0.0) {
            const double t = (z - pz) / uz;
            py += t * uy;
            pz += t * uz;
        }
        out[4] = py;
        out[5] = pz;
        // The engine works in kN: values of the record in MN times 1e6.
        out[3] = res.lambda * 1e3;
        out[9] = res.plane.kappa;
        out[10] = res.plane.fourth;
        work.flags |= 0x2000;
        Set_Section_Settings(S, &work);
        const double all[4] = {1, 1, 1, 1};
        Set_Material_Faktoren(all);
        Set_Querschnitt_Optionen(options | 0x10000);
        double F[4] = {0, 0, 0, 0};
        // Internal forces of the limit plane with the changed settings; their last two, divided by
        // the stress f, go to out[7] and out[8].
        Calc_Querschnitt_Schnittgroessen(S, &res.plane, 1.0, F);
        if (f != 0.0) {
            out[7] = F[2] * 1e6 / f;
            out[8] = F[3] * 1e8 / f;
        }
    }
    Set_Querschnitt_Optionen(options);
    Set_Section_Settings(S, &st);
    Set_Material_Faktoren(saved_factors);
}

void Calc_Plastic_Limits(Querschnitt* S, double* out1, double* out2, double f, double y, double z, double angle)
{
    for (double* o : {out1, out2})
        if (o) {
            std::fill(o, o + 11, 0.0);
            // A limit of -1 marks a row without a result.
            o[3] = -1.0;
        }
    if (!S)
        return;
    // Copied by value, because placing the section overwrites it; it is put back after both
    // solves.
    const SectionPlacement placement = S->placement;
    Set_Querschnitt_Lage(S, y * 0.01, z * 0.01, angle, 0);
    SectionSettings st{};
    Get_Section_Settings(S, &st);
    double buf[4];
    const double* saved = Get_Material_Faktoren(buf);
    double keep[4] = {1, 1, 1, 1};
    // The factors are copied, since the solves set others in between. If none were set, null is
    // passed on so that this state is restored as well.
    if (saved)
        std::copy(saved, saved + 4, keep);
    Calc_Plastic_Limit_At_Angle(S, out1, &st, f, y, z, angle, saved ? keep : nullptr, 0);
    Calc_Plastic_Limit_At_Angle(S, out2, &st, f, y, z, angle, saved ? keep : nullptr, 1);
    Copy_Querschnitt_Lage(S, &placement, 0);
}

int Calc_Plastic_Limits_At_Angles(double (*out)[11])
{
    if (!out)
        return 0;
    for (int i = 0; i < 8; ++i) {
        std::fill(out[i], out[i] + 11, 0.0);
        out[i][3] = -1.0;
    }
    // An earlier failure of the default section ends the call with the rows marked by -1, without
    // another build.
    if (!Is_DWQB_Plastic_On() || g.error[0])
        return 0;
    if (!g.section[0] && (!Make_Plastic_Section_From_DWQB(nullptr) || g.error[0] || !g.section[0]))
        return 0;
    // Stress at the limit strain of the default law: beta + (eps_u - eps_y) * slope.
    const double* L = g.default_law;
    // With beta 218, strains 1 and 150 and slope 1.45 this is 218 + 149 * 1.45, about 434.
    const double f = L[LV_BETA_Z] + (L[LV_EPS_U] - L[LV_EPS_Z]) * L[LV_STEIGUNG];
    const DwqbModel& m = Get_DWQB_Model();
    const DwqbPartSectionValues* V = m.part_values;
    const double y = V ? V->y_s : 0.0, z = V ? V->z_s : 0.0, a = V ? V->alpha : 0.0;
    const double angles[4] = {0.0, 1.5707963267948966, a, a + 1.5707963267948966};
    // Rows 0 to 3 receive the moment limits and rows 4 to 7 the normal force limits for the same
    // four angles. A single failing solve does not change the result 1; it shows as -1 in its row.
    for (int i = 0; i < 4; ++i)
        Calc_Plastic_Limits(g.section[0], out[i], out[i + 4], f, y, z, angles[i]);
    return 1;
}
