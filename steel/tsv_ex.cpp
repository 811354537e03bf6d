// Partial internal forces of the part tree (see tsv_ex.h).
#include "steel/tsv_ex.h"

#include "base/formula.h"
#include "base/memhelp.h"
#include "steel/stahloptionen.h"
#include "steel/profil.h"
#include "steel/profsect.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
// Distributes the section forces over the lines of a thin-walled section and provides, separately,
// a plastic check through an external hook. In the first half, a share list is numbered either by
// top records or by its leaves; that numbering drives the calculation of shear, torsion and
// utilisation per record, followed by sums that show how far the parts miss the applied forces. In
// the second half, options, forces and steel values go through one core call to the hook, whose
// result and growable line list the print functions turn into text. The method functions store the
// hook's flags in a check record and read them back.
const char* const kUnit = "tsv_ex";
constexpr double kSqrt3 = 1.7320508075688772;
}

int Count_Leaf_Records(const LineShareSub* sub)
{
    // A sub-list with a single record counts as undivided, so the result is at least 1 and each
    // record owns at least one leaf number. Two children, one undivided and one split in three,
    // give 1 + 3 = 4.
    if (!sub || sub->count < 2)
        return 1;
    int n = 0;
    for (int i = 0; i < sub->count; ++i)
        n += Count_Leaf_Records(sub->items[i].sub);
    return n;
}

const LineShareRecord* Find_Leaf_Record(const LineShareRecord* record, int n, int* before)
{
    if (before)
        *before = 0;
    if (!record || !record->sub || record->sub->count < 2 || n < 0)
        return record;
    // acc is the number of leaves before the current child. With children of 1, 3 and 1 leaves and
    // n = 2, the first child is passed (acc = 1), 2 < 1 + 3 selects the second, and the search
    // goes on inside it with n = 1.
    int acc = 0;
    for (int i = 0; i < record->sub->count; ++i) {
        const LineShareRecord* child = &record->sub->items[i];
        const int k = Count_Leaf_Records(child->sub);
        if (n < acc + k) {
            int inner = 0;
            const LineShareRecord* leaf = Find_Leaf_Record(child, n - acc, &inner);
            if (before)
                *before = acc + inner;
            return leaf;
        }
        acc += k;
    }
    // Reached only when n lies beyond the last leaf; *before is still 0 here.
    return record;
}

int Get_Partial_Force_Count(const LineShareList* list, int leaves)
{
    if (!list)
        return 0;
    // The same leaves value must go to the count and to the record lookup, because it decides
    // which of the two numberings an index belongs to.
    if (!leaves)
        return list->count;
    int n = 0;
    for (int i = 0; i < list->count; ++i)
        n += Count_Leaf_Records(list->items[i].sub);
    return n;
}

const LineShareRecord* Get_Partial_Force_Record(const LineShareList* list, int n, int leaves, int* top, int* sub)
{
    // Both outputs are set before any check, so a failed lookup and the top-record mode leave n
    // and -1 behind.
    if (top)
        *top = n;
    if (sub)
        *sub = -1;
    if (!list || n < 0)
        return nullptr;
    if (!leaves)
        return n < list->count ? &list->items[n] : nullptr;
    int first = 0;
    for (int i = 0; i < list->count; ++i) {
        const LineShareRecord* r = &list->items[i];
        const int k = Count_Leaf_Records(r->sub);
        if (n < first + k) {
            int before = 0;
            const LineShareRecord* leaf = Find_Leaf_Record(r, n - first, &before);
            if (top)
                *top = i;
            // The leaf index counts within the top record. It is -1 without a sub-list, but 0 for
            // a sub-list of one record, where the leaf returned is the top record itself.
            if (sub)
                *sub = r->sub ? n - first : -1;
            return leaf;
        }
        first += k;
    }
    return nullptr;
}

const LineShareRecord* Find_Partial_Force_Record(const LineShareList* list, int n, int leaves, int* top, int* sub)
{
    return Get_Partial_Force_Record(list, n, leaves, top, sub);
}

int Calc_Partial_Forces_Record(const SectionForceSet* F, const LineShareRecord* r, double f_y, PartialForceRecord* out)
{
    if (!F || !r || !out)
        return 0;
    // Clearing first also supplies the U of 0 that stays when f_y is 0.
    std::memset(out, 0, sizeof *out);
    out->line_number = r->line_number;
    out->y = r->y;
    out->z = r->z;
    out->angle = r->angle;
    // Each force is a linear combination of both shear forces and both torsion parts, so sign
    // changes of the section forces carry through.
    out->V_y = r->a_yy * F->V_y + r->a_yz * F->V_z + r->w_y * F->T_w + r->s_y * F->T_t;
    out->V_z = r->a_zy * F->V_y + r->a_zz * F->V_z + r->w_z * F->T_w + r->s_z * F->T_t;
    out->T = r->t_share * F->T_t;
    // Half the torsional stress enters under the root and half is added outside. Pure torsion
    // therefore gives the full k_t * |T|. With tau_T = 3 and a shear stress of 4 the result is
    // sqrt(16 + 9) + 3 = 8.
    const double tau_T = 0.5 * r->k_t * std::fabs(out->T);
    const double tau_y = r->k_y * out->V_y, tau_z = r->k_z * out->V_z;
    out->tau = std::sqrt(tau_y * tau_y + tau_z * tau_z + tau_T * tau_T) + tau_T;
    // The quotient compares tau with the shear yield stress f_y / sqrt(3); the test avoids a
    // division by zero.
    if (f_y != 0.0)
        out->U = out->tau * kSqrt3 / f_y;
    return 1;
}

int Calc_Partial_Forces(const SectionForceSet* F, const LineShareList* list, double f_y, PartialForceSet** set,
                        int min_capacity, int leaves)
{
    if (!set || !list || !F)
        return 0;
    const int d = Get_Partial_Force_Count(list, leaves);
    const int need = d > min_capacity ? d : min_capacity;
    // A set that is large enough is reused, so pointers into it survive the call; otherwise the
    // old block is released and its contents are not carried over.
    if (!*set || (*set)->capacity < need) {
        Free_Partial_Forces(*set);
        *set = nullptr;
        // At least one record is allocated even when need is 0, while capacity still records need.
        const int n = need > 1 ? need : 1;
        // The allocator takes the size as an int, so the record count is limited before the
        // multiplication and the cast.
        if (size_t(n) > (size_t(INT32_MAX) - sizeof(PartialForceSet)) / sizeof(PartialForceRecord))
            return 0;
        // offsetof leaves out the one record declared in the struct, because n already counts all
        // records.
        const size_t bytes = offsetof(PartialForceSet, items) + size_t(n) * sizeof(PartialForceRecord);
        auto* s = static_cast<PartialForceSet*>(Mem_Malloc(kUnit, __LINE__, "null", int(bytes)));
        if (!s)
            return 0;
        std::memset(s, 0, bytes);
        s->capacity = need;
        *set = s;
    }
    PartialForceSet* s = *set;
    s->count = d;
    s->cells = list->cells;
    s->U_max = 0.0;
    s->reserved = 0.0;
    // The residuals start at minus the applied forces and each record adds its share, so perfect
    // equilibrium ends at 0: for V_z = 50 carried as 30 and 20, -50 + 30 + 20 = 0. An empty list
    // keeps the negative start values.
    s->r_Vy = -F->V_y;
    s->r_Vz = -F->V_z;
    s->r_T = -(F->T_t + F->T_w);
    if (d < 1)
        return 1;
    for (int e = 0; e < d; ++e) {
        const LineShareRecord* r = Get_Partial_Force_Record(list, e, leaves, nullptr, nullptr);
        if (!r)
            return 0;
        Calc_Partial_Forces_Record(F, r, f_y, &s->items[e]);
    }
    for (int e = 0; e < d; ++e) {
        const PartialForceRecord& p = s->items[e];
        if (p.U > s->U_max)
            s->U_max = p.U;
        s->r_Vy += p.V_y;
        s->r_Vz += p.V_z;
        // Besides its own T, each record contributes the moment of its shear forces about the
        // list's reference point. V_z = 20 at a y distance of 3 adds 60; V_y at a positive z
        // distance subtracts.
        s->r_T += p.T + p.V_z * (p.y - list->y_ref) - p.V_y * (p.z - list->z_ref);
    }
    return 1;
}

void Free_Partial_Forces(PartialForceSet* set)
{
    if (set)
        Mem_Free(kUnit, __LINE__, "null", set);
}

// ---- Extended partial-force check through the external plastic hook --------------------

namespace {

const char* const kTsvUnit = "tsv_ex";
const char* const kAngleSymbol = "\xE0";   // alpha of the document font
const char* const kDeltaSymbol = "\xA3";   // Delta of the document font
const double kDegPerRad = 57.29577951308232;

// The options of a check without options: no flags, L 100, the model's axes.
TsvExOptions default_tsv_options()
{
    // The section values come from the current model, so the defaults must be fetched anew for
    // each check and not kept across a model change.
    const DwqbSectionValues& v = Get_DWQB_Model().section.values;
    TsvExOptions o{};
    o.alpha = v.alpha;
    o.y_S = v.y_s;
    o.z_S = v.z_s;
    o.y_M = v.y_M;
    o.z_M = v.z_M;
    o.L = 100.0;
    return o;
}

// Line heading: whole line or segment with its letter.
void print_line_heading(FILE* f, const char* lead, const char* indent, const TsvExLine& r)
{
    if (r.segment < 0)
        std::fprintf(f, "%s%s%3d:   ", lead, indent, r.line_number);
    else
        std::fprintf(f, "%s%s%3d%c:  ", lead, indent, r.line_number, 'a' + r.segment);
}

}  // namespace

int Calc_TSV_Ex_Core(const SectionForceSet* forces, const double* steel, const TsvExOptions* options,
                     TsvExResult* result, TsvExLineList** lines)
{
    if (!forces || !steel || !result)
        return 0;
    if (!Section_Forces_Finite(*forces))
        return 0;
    const intptr_t handle = Get_DWQB_Plastic_Handle(&steel[1]);
    if (!handle)
        return 0;
    // The hook gets the address of this copy, so anything it writes there does not reach the
    // caller's forces.
    SectionForceSet copy = *forces;
    // The flag is added to the existing bits, so a direct caller must hand over an initialised
    // result.
    result->flags |= TSV_EX_EVALUATED;
    TsvExOptions opt = options ? *options : default_tsv_options();
    // Either bit, 0x1 or 0x4, means the caller has decided about warping equilibrium. With neither
    // set, it is switched off when I_w is small against I_T * L * L: at L = 100 the factor is
    // 1/240, so I_T = 240 switches it off for I_w up to 1. The decision stays in the local copy.
    if (!(opt.flags & 0x5)) {
        const DwqbSectionValues& v = Get_DWQB_Model().section.values;
        if (v.I_T * opt.L * opt.L * 4.1666666666666667e-7 >= v.I_w)
            opt.flags |= 0x1;
    }
    const int rc = Calc_DWQB_Plastic_Hook(handle, &opt, &copy, const_cast<double*>(steel), result, lines);
    // A utilisation that is not a number is no result.
    if (rc && !std::isfinite(result->U_pl)) {
        // Only U_pl is reset; the flags and lines keep what the hook left, so callers must go by
        // the return value.
        result->U_pl = -1.0;
        return 0;
    }
    return rc;
}

int Calc_TSV_Ex(const SectionForceSet* forces, const double* steel, const TsvExOptions* options,
                TsvExResult* result, TsvExLineList** lines)
{
    if (!result || !forces || !steel)
        return 0;
    *result = TsvExResult{};
    result->U_pl = -1.0;
    return Calc_TSV_Ex_Core(forces, steel, options, result, lines);
}

int Calc_TSV_Ex_Method(const SectionForceSet* forces, const double* steel, const void* /*context*/,
                       const StahlNachweisRecord* record, int /*ignored*/, TsvExResult* result, TsvExLineList** lines)
{
    TsvExOptions opt = default_tsv_options();
    // The stored code replaces the flags as a whole. Bits 0x1 and 0x4 pass through the mask in
    // Set_TSV_Ex_Method, so a choice made there reaches the core; without one, the core decides.
    opt.flags = Get_Stahl_Methodencode(0, const_cast<StahlNachweisRecord*>(record));
    return Calc_TSV_Ex(forces, steel, &opt, result, lines);
}

TsvExLineList* Grow_TSV_Ex_Line_List(TsvExLineList* list, int count)
{
    bool made = false;
    if (!list) {
        list = static_cast<TsvExLineList*>(Mem_Calloc(kTsvUnit, __LINE__, "TsvExLineList", 1, sizeof(TsvExLineList)));
        if (!list)
            return nullptr;
        made = true;
    }
    // A request within the capacity, including 0 for a new list, allocates no records. Growth can
    // move the records, so pointers to them must be fetched again afterwards.
    if (count > list->capacity) {
        void* grown = Mem_Realloc(kTsvUnit, __LINE__, "TsvExLine", list->items, count * int(sizeof(TsvExLine)));
        if (!grown) {
            // Only a list created in this call is released; one passed in still belongs to the
            // caller.
            if (made)
                Mem_Free(kTsvUnit, __LINE__, "TsvExLineList", list);
            return nullptr;
        }
        list->items = static_cast<TsvExLine*>(grown);
        // Only the added tail is cleared, which keeps the existing records.
        std::memset(list->items + list->capacity, 0, size_t(count - list->capacity) * sizeof(TsvExLine));
        list->capacity = count;
    }
    return list;
}

void Free_TSV_Ex_Line_List(TsvExLineList* list)
{
    if (!list)
        return;
    if (list->items)
        Mem_Free(kTsvUnit, __LINE__, "TsvExLine", list->items);
    Mem_Free(kTsvUnit, __LINE__, "TsvExLineList", list);
}

TsvExLine* Find_TSV_Ex_Line(const TsvExLineList* list, int32_t line_number, int* index)
{
    // Segments of one line can share its number; the one with the lowest index is found.
    return Find_Line_Numbered(list, line_number, index);
}

int Print_TSV_Ex_Lines(FILE* stream, int /*ignored*/, const char* indent)
{
    if (!stream)
        return 0;
    if (!indent)
        indent = "";
    // The load and yield strength are fixed values that merely let the hook run and fill the
    // lines; only geometry is printed, and the result is dropped.
    SectionForceSet forces{};
    forces.N = 100.0;
    double steel[7] = {23.5, 23.5, 0, 0, 0, 0, 0};
    TsvExResult result{};
    result.U_pl = -1.0;
    TsvExLineList* list = Grow_TSV_Ex_Line_List(nullptr, 0);
    if (!list)
        return 0;
    // The hook receives the address of the list pointer, so the pointer is tested again afterwards
    // and released on both paths.
    const int ok = Calc_TSV_Ex_Core(&forces, steel, nullptr, &result, &list);
    if (!ok || !list) {
        Free_TSV_Ex_Line_List(list);
        return 0;
    }
    std::fprintf(stream, " %sLinien des Querschnitts:\n", indent);
    for (int i = 0; i < list->count; ++i) {
        const TsvExLine& r = list->items[i];
        print_line_heading(stream, " ", indent, r);
        std::fprintf(stream,
                     "y\xCE\\s\xCEr = %.2f cm,  z\xCE\\s\xCEr = %.2f cm,  w\xCE\\s\xCEr = %.2f cm\xCE/2\xCEr,  "
                     "t = %.2f cm,  b = %.2f cm,  %s = %.2f \xF8\n",
                     r.y_s, r.z_s, r.w_s, r.t, r.b, kAngleSymbol, r.angle * kDegPerRad);
    }
    Free_TSV_Ex_Line_List(list);
    return 1;
}

int Print_TSV_Ex_Result(FILE* stream, int /*ignored*/, const char* indent, const SectionForceSet* forces,
                        const TsvExResult* result, const TsvExLineList* lines)
{
    if (!stream || !result)
        return 0;
    if (!indent)
        indent = "";
    if ((result->flags & TSV_EX_EVALUATED) && lines) {
        // The factor 0.01 turns kNcm into kNm, so 2500 prints as 25.00. The literal is split after
        // \x94 because the following e would otherwise be read as another hex digit.
        std::fprintf(stream, "%sSchnittgr\xE1\x94" "en bzgl. yz-Richtung in kN, m:  My = %.2f,  Mz = %.2f,  Vy = %.2f,  Vz = %.2f\n",
                     indent, result->M_y * 0.01, result->M_z * 0.01, result->V_y, result->V_z);
        std::fprintf(stream, "%sTeilschnittgr\xE1\x94" "en der Linien des Querschnitts in kN, m:\n", indent);
        for (int i = 0; i < lines->count; ++i) {
            const TsvExLine& r = lines->items[i];
            print_line_heading(stream, "", indent, r);
            if (r.kind == 1)
                std::fprintf(stream, "Schweissnaht:");
            else
                std::fprintf(stream, "N = %.2f,  My = %.2f,  Mz = %.2f,", r.N, r.M_y * 0.01, r.M_z * 0.01);
            std::fprintf(stream, "  Vy = %.2f,  Vz = %.2f,  T = %.2f\n", r.V_y, r.V_z, r.T * 0.01);
        }
        std::fprintf(stream, "%sAusnutzungen der Linien des Querschnitts\n", indent);
        for (int i = 0; i < lines->count; ++i) {
            const TsvExLine& r = lines->items[i];
            print_line_heading(stream, "", indent, r);
            if (r.kind == 1)
                std::fprintf(stream, "Schweissnaht:  U\xCE\\%s\xCEr = U = %.3f\n", SYM_TAU, r.U);
            else
                std::fprintf(stream, "U\xCE\\%s\xCEr = %.3f,  U\xCE\\%s\xCEr = %.3f,  U = %.3f\n", SYM_SIGMA, r.U_sigma,
                             SYM_TAU, r.U_tau, r.U);
        }
    }
    // This part depends only on the result flags and is printed even without lines.
    if (result->flags & TSV_EX_LOAD_FACTOR) {
        std::fprintf(stream, "%smax. Lastfaktor (plast.): f\xCE\\pl\xCEr = %.3f\n", indent, result->f_pl);
        if (result->flags & TSV_EX_NO_WARPING) {
            // The imbalance is the applied bimoment scaled to the limit state minus the one
            // reached there: (20000 * 1.5 - 10000) * 0.0001 = 2.000. Without forces the applied
            // part counts as 0.
            const double M_w = forces ? forces->M_w : 0.0;
            std::fprintf(stream, "%sVerw\x94lbungsungleichgewicht im Grenzzustand:  %sB = %.3f kNm\xCE/2\xCEr\n", indent,
                         kDeltaSymbol, (M_w * result->f_pl - result->M_w) * 0.0001);
            std::fprintf(stream, "%sAusnutzung (ohne Verw\x94lbungsgleichgewicht)", indent);
        } else {
            std::fprintf(stream, "%sAusnutzung", indent);
        }
        std::fprintf(stream, ":  U\xCE\\pl\xCEr = %.3f\n", result->U_pl);
    }
    return 1;
}

int Is_TSV_Ex_Applicable(const ProfileDescription* desc, const char* text)
{
    if (!desc || !Get_DWQB_Extended_Section())
        return 0;
    if (desc->type == 99)
        return 1;
    int shape = desc->type;
    // For a named profile the shape found from its name replaces the type, so the name alone
    // decides the exclusion below.
    if (desc->named) {
        char name[64];
        Get_Profile_Text_Name(text, name, sizeof name);
        shape = Get_Profile_Shape_Type(name);
    }
    return shape != 11 && shape != 12;
}

int Set_TSV_Ex_Method(const TsvExMethod* method, const ProfileDescription* desc, StahlNachweisRecord* record,
                      const char* text)
{
    if (!record)
        return 2;
    float* block = Get_Stahl_Methodenblock(0, record);
    // The block is cleared before the applicability test, so a refused method leaves no old values
    // behind.
    std::memset(block, 0, sizeof record->method_block);
    if (!Is_TSV_Ex_Applicable(desc, text)) {
        Set_Stahl_Methodencode(0, record, 0);
        return 2;
    }
    const TsvExMethod m = method ? *method : TsvExMethod{0};
    block[0] = 1.0f;
    block[1] = 1.0f;
    // The mask keeps the low 20 bits, so higher caller bits cannot mix with the block marker:
    // flags 0x300004 are stored as 0x4 plus the marker.
    Set_Stahl_Methodencode(0, record, (m.flags & 0xFFFFF) | STAHL_METHOD_BLOCK);
    return 5;
}
