// Stress-strain laws (see sectlaw.h): the law record, the built-in
// materials, shape functions, segment evaluation, modifiers, section settings
// and the rebuilding of a section's laws.  The builder itself is in
// lawbuild.cpp.
#include "section/sectlaw.h"

#include <cmath>
#include <cstring>

#include "base/memhelp.h"
#include "section/sectobj.h"
#include "section/sectstate.h"

namespace {

// Holds material laws as records of input values plus a list of segments, and evaluates stress and
// slope from those segments. A law is created, copied from the built-in table or edited through
// its values; Build_Section_Laws then has the segments built under the section's settings, and
// this must happen before the Eval functions return anything meaningful. Evaluation scales the
// strain by the engine-wide modifiers, finds the segment, maps the strain to a local x and applies
// a normalised shape function. Edits do not rebuild: they clear QS_LAWS on the section or are
// found by comparing the values with the built ones.
const char* const UNIT = "sectlaw";

struct BuiltinRow {
    const char* name;
    uint32_t type;
    double betaD, betaZ, epsD, epsZ, epsu, exponent;
};

// Strains carry their sign, compression negative, while betaD is positive. Type 1 rows have no
// tension side, so betaZ and epsZ are 0. In type 2 rows betaZ / epsZ is 200000 for the first two
// (500000 / 2.5) and about 210000 for the others (500000 / 2.381). Get_Material exposes the row
// index, so inserting or reordering rows changes what an index returns.
const BuiltinRow kBuiltins[] = {
    {"BSt 500 SB", 2, 500000, 500000, -2.5, 2.5, 25, 1},
    {"BSt 500 SA", 2, 500000, 500000, -2.5, 2.5, 25, 1},
    {"C100/115", 1, 100000, 0, -2.6, 0, -2.6, 1.4},
    {"C90/105", 1, 90000, 0, -2.6, 0, -2.6, 1.4},
    {"C80/95", 1, 80000, 0, -2.5, 0, -2.6, 1.4},
    {"C70/85", 1, 70000, 0, -2.4, 0, -2.7, 1.45},
    {"C60/75", 1, 60000, 0, -2.3, 0, -2.9, 1.6},
    {"C55/67", 1, 55000, 0, -2.2, 0, -3.1, 1.75},
    {"C50/60", 1, 50000, 0, -2.0, 0, -3.5, 2},
    {"C45/55", 1, 45000, 0, -2.0, 0, -3.5, 2},
    {"C40/50", 1, 40000, 0, -2.0, 0, -3.5, 2},
    {"C35/45", 1, 35000, 0, -2.0, 0, -3.5, 2},
    {"C30/37", 1, 30000, 0, -2.0, 0, -3.5, 2},
    {"C25/30", 1, 25000, 0, -2.0, 0, -3.5, 2},
    {"C20/25", 1, 20000, 0, -2.0, 0, -3.5, 2},
    {"C16/20", 1, 16000, 0, -2.0, 0, -3.5, 2},
    {"C12/15", 1, 12000, 0, -2.0, 0, -3.5, 2},
    {"BSt 500 S", 2, 500000, 500000, -2.381, 2.381, 5, 1},
    {"BSt 420 S", 2, 420000, 420000, -2.0, 2.0, 5, 1},
    {"BSt 220/340", 2, 220000, 220000, -1.048, 1.048, 5, 1},
    {"B55", 1, 30000, 0, -2.0, 0, -3.5, 2},
    {"B45", 1, 27000, 0, -2.0, 0, -3.5, 2},
    {"B35", 1, 23000, 0, -2.0, 0, -3.5, 2},
    {"B25", 1, 17500, 0, -2.0, 0, -3.5, 2},
    {"B15", 1, 10500, 0, -2.0, 0, -3.5, 2},
};

constexpr int kBuiltinCount = static_cast<int>(sizeof(kBuiltins) / sizeof(kBuiltins[0]));

// The -1 gives the segment a negative shape, which Eval_Segment_Raw answers with zero stress and
// zero slope.
void empty_segment(LawSegment* seg)
{
    *seg = LawSegment{0, 0, 0, 0, 0, 0, 1.0, 0, -1};
}

void init_law(Spannungsdehnungslinie* law, int32_t id, uint32_t type, const double* values)
{
    std::memset(law, 0, sizeof(*law));
    Init_Named_Ref(&law->hdr, &SECTION_KIND_LAW, id, 0);
    law->type = type;
    std::memcpy(law->values, values, sizeof(law->values));
    law->weight = -1.0;
    for (LawSegment& seg : law->segments) empty_segment(&seg);
    // ~type can never equal type, so Section_Laws_Stale reports the law as long as this value
    // stands, whatever its values are.
    law->built_type = ~type;  // never built
}

struct BuiltinTable {
    Spannungsdehnungslinie laws[kBuiltinCount];
    BuiltinTable()
    {
        for (int k = 0; k < kBuiltinCount; ++k) {
            const BuiltinRow& r = kBuiltins[k];
            // Slot 5 stays 0 and the exponent goes to slot 6; the order must match the LV_*
            // positions of a law's values.
            double v[LAW_VALUES] = {r.betaD, r.betaZ, r.epsD, r.epsZ, r.epsu, 0, r.exponent, 0, 0, 0, 0, 0, 0, 0};
            init_law(&laws[k], 0, r.type | LAW_EXTERN, v);
            // The name points at a string literal, not at a Mem_Strdup copy, so a table law must
            // never reach Free_Spannungsdehnungslinie or be the target of an assignment.
            laws[k].name = const_cast<char*>(r.name);
        }
    }
};

const BuiltinTable& builtins()
{
    // Built on the first call and kept until the program ends, so pointers handed out by
    // Find_Material and Get_Material stay valid.
    static const BuiltinTable table;
    return table;
}

// Gives back the one reference the law holds and clears the pointer, so a second call does
// nothing.
void drop_superposed(Spannungsdehnungslinie* law)
{
    if (law->superposed) Dec_Ref_Count(&law->superposed->hdr);
    law->superposed = nullptr;
}

}  // namespace

// ---- law record ----

Spannungsdehnungslinie* New_Spannungsdehnungslinie(int32_t id, uint32_t type, const char* name, const double* values)
{
    if (!values) return nullptr;
    Spannungsdehnungslinie* law = static_cast<Spannungsdehnungslinie*>(
        Mem_Malloc(UNIT, __LINE__, "Spannungsdehnungslinie", sizeof(Spannungsdehnungslinie)));
    if (!law) return nullptr;
    init_law(law, id, type, values);
    if (name) {
        law->name = Mem_Strdup(UNIT, __LINE__, "name", name);
        if (!law->name) {
            Mem_Free(UNIT, __LINE__, "Spannungsdehnungslinie", law);
            return nullptr;
        }
    }
    return law;
}

void Free_Spannungsdehnungslinie(Spannungsdehnungslinie* law)
{
    if (!law) return;
    Mem_Free(UNIT, __LINE__, "name", law->name);
    drop_superposed(law);
    Mem_Free(UNIT, __LINE__, "Spannungsdehnungslinie", law);
}

Spannungsdehnungslinie* Copy_Spannungsdehnungslinie(const Spannungsdehnungslinie* law)
{
    if (!law) return nullptr;
    Spannungsdehnungslinie* copy = static_cast<Spannungsdehnungslinie*>(
        Mem_Malloc(UNIT, __LINE__, "Spannungsdehnungslinie", sizeof(Spannungsdehnungslinie)));
    if (!copy) return nullptr;
    std::memcpy(copy, law, sizeof(*copy));
    // After the memcpy both records hold the same name pointer; it is cleared so that the copy
    // only ever owns its own duplicate.
    copy->name = nullptr;
    if (law->name) {
        copy->name = Mem_Strdup(UNIT, __LINE__, "name", law->name);
        if (!copy->name) {
            Mem_Free(UNIT, __LINE__, "Spannungsdehnungslinie", copy);
            return nullptr;
        }
    }
    // The reference is taken last, so the failure path above has none to give back.
    if (copy->superposed) Inc_Ref_Count(&copy->superposed->hdr);
    return copy;
}

// Takes over name, type, values and superposed law, but leaves the target's header and built
// segments alone. The name is duplicated before anything is changed, so a failed allocation
// returns 0 with the target intact.
int Assign_Spannungsdehnungslinie(Spannungsdehnungslinie* target, const Spannungsdehnungslinie* source)
{
    if (!target || !source) return 0;
    if (target == source) return 1;
    char* name = nullptr;
    if (source->name) {
        name = Mem_Strdup(UNIT, __LINE__, "name", source->name);
        if (!name) return 0;
    }
    Mem_Free(UNIT, __LINE__, "name", target->name);
    target->name = name;
    target->type = source->type;
    std::memcpy(target->values, source->values, sizeof(target->values));
    // Taken before the target lets go of its own: if both laws share the same superposed law, its
    // count cannot drop to zero in between.
    if (source->superposed) Inc_Ref_Count(&source->superposed->hdr);
    drop_superposed(target);
    target->superposed = source->superposed;
    target->weight = source->weight;
    target->superposed_number = source->superposed_number;
    return 1;
}

int Set_Spannungsdehnungslinie_Werte(Querschnitt* s, Spannungsdehnungslinie* law, const double* values)
{
    if (!law || !values) return 0;
    // memmove allows the caller to pass the law's own values or a range overlapping them.
    std::memmove(law->values, values, sizeof(law->values));
    if (s) s->flags &= ~QS_LAWS;
    return 1;
}

int Set_Spannungsdehnungslinie_Werte(Spannungsdehnungslinie* law, const double* values)
{
    return Set_Spannungsdehnungslinie_Werte(nullptr, law, values);
}

// A null superposed law removes the present one and leaves its number at 0; the weight is stored
// in either case. The law holds one reference to the superposed law.
int Set_Spannungsdehnungslinie_Zusatz(Spannungsdehnungslinie* law, Spannungsdehnungslinie* superposed, double weight)
{
    if (!law) return 0;
    drop_superposed(law);
    law->weight = 0.0;
    law->superposed_number = 0;
    law->weight = weight;
    if (superposed) {
        law->superposed = superposed;
        law->superposed_number = superposed->hdr.number;
        Inc_Ref_Count(&superposed->hdr);
    }
    return 1;
}

const Spannungsdehnungslinie* Find_Material(const char* name)
{
    if (!name) return nullptr;
    const BuiltinTable& t = builtins();
    for (int k = 0; k < kBuiltinCount; ++k)
        if (std::strcmp(t.laws[k].name, name) == 0) return &t.laws[k];
    return nullptr;
}

int Get_Material_Count() { return kBuiltinCount; }

const Spannungsdehnungslinie* Get_Material(int i)
{
    if (i < 0 || i >= kBuiltinCount) return nullptr;
    return &builtins().laws[i];
}

int Get_Law_Material_Type(const Spannungsdehnungslinie* law)
{
    return law ? static_cast<int>(law->type & LAW_TYPE_MASK) : 0;
}

int Get_Law_Family(const Spannungsdehnungslinie* law)
{
    return law ? static_cast<int>((law->type >> 24) & 0xff) : 0;
}

// Type 1 is class 1 and type 2 is class 2; for the others the sign of the LV_EPS_U value decides.
// A type 3 law with -3.5 there gives 1, with 25 it gives 2.
int Get_Law_Class(const Spannungsdehnungslinie* law)
{
    if (!law) return 0;
    int type = Get_Law_Material_Type(law);
    if (type == 1) return 1;
    if (type != 2 && law->values[LV_EPS_U] < 0.0) return 1;
    return 2;
}

// ---- section laws and settings ----

int Build_Section_Laws(Querschnitt* s)
{
    if (!s) return 0;
    int ok = 1;
    // Cleared first and collected again below, so the flag disappears once no law has a pre-strain
    // any more.
    s->flags &= ~QS_LAW_PRESTRAIN;
    for (int k = 0; k < s->laws->count; ++k) {
        Spannungsdehnungslinie* law = static_cast<Spannungsdehnungslinie*>(s->laws->items[k]);
        if (!law || law->hdr.kind != &SECTION_KIND_LAW || !Build_Stress_Strain_Law(law, &s->settings)) {
            // A failing entry does not stop the loop; the remaining laws are still built and the
            // result is 0.
            ok = 0;
            continue;
        }
        if (law->prestrain.eps0 != 0.0 || law->prestrain.kappa != 0.0) s->flags |= QS_LAW_PRESTRAIN;
    }
    s->flags |= QS_LAWS;
    return ok;
}

int Section_Laws_Stale(const Querschnitt* s)
{
    if (!s) return 0;
    for (int k = 0; k < s->laws->count; ++k) {
        const Spannungsdehnungslinie* law = static_cast<const Spannungsdehnungslinie*>(s->laws->items[k]);
        if (!law || law->hdr.kind != &SECTION_KIND_LAW) continue;
        if (law->built_type != law->type ||
            std::memcmp(law->built_values, law->values, sizeof(law->values)) != 0)
            return 1;
    }
    return 0;
}

// Builds the laws, then blanks the segments on one side of zero strain: side 1 from the front,
// side 2 from the back. With upper bounds -2, 0 and 2.5, side 1 blanks the first two and side 2
// the third. A segment running from below zero to above it counts as positive, since only its
// upper bound is tested.
int Build_Section_Laws_Side(Querschnitt* s, int side)
{
    if (!s) return 0;
    Build_Section_Laws(s);
    for (int k = 0; k < s->laws->count; ++k) {
        Spannungsdehnungslinie* law = static_cast<Spannungsdehnungslinie*>(s->laws->items[k]);
        if (!law || law->hdr.kind != &SECTION_KIND_LAW) continue;
        if (side == 1) {
            for (int i = 0; i < law->segment_count && law->segments[i].upper <= 0.0; ++i)
                empty_segment(&law->segments[i]);
        } else if (side == 2) {
            for (int i = law->segment_count - 1; i >= 0 && law->segments[i].upper > 0.0; --i)
                empty_segment(&law->segments[i]);
        }
    }
    s->flags |= QS_LAWS;
    return 1;
}

int Set_Section_Settings(Querschnitt* s, const SectionSettings* settings)
{
    if (!s) return 0;
    SectionSettings value = settings ? *settings : SectionSettings{0, 0, 0.0};
    // Laws are marked for rebuilding only on a real change, so setting equal settings again costs
    // nothing. Null settings mean all zeros.
    if (std::memcmp(&value, &s->settings, sizeof(value)) != 0) {
        s->settings = value;
        s->flags &= ~QS_LAWS;
    }
    return 1;
}

int Get_Section_Settings(const Querschnitt* s, SectionSettings* out)
{
    if (!s || !out) return 0;
    *out = s->settings;
    return 1;
}

// ---- shapes and evaluation ----

double Eval_Stress_Strain_Law(int shape, double x, double b)
{
    switch (shape) {
    case 1: return x;
    case 2: return x * (2.0 - x);
    // The test also keeps std::pow from a negative base, which gives NaN for a fractional exponent
    // such as 1.4.
    case 3: return x < 1.0 ? 1.0 - std::pow(1.0 - x, b) : 1.0;
    case 4: return x < 1.0 ? x * (b - x) / (1.0 + (b - 2.0) * x) : 1.0;
    case 5: return x < 1.0 ? 3.0 * x / (x * x * x + 2.0) : 1.0;
    case 6: return x < 1.0 ? 1.0 - std::sqrt(1.0 - x * x) : 1.0;
    default: return 0.0;
    }
}

// Derivative by x, not by strain; Eval_Segment_Raw multiplies by the segment's scale. It must be
// changed together with Eval_Stress_Strain_Law, or the tangent no longer fits the stress.
double Eval_Stress_Strain_Slope(int shape, double x, double b)
{
    switch (shape) {
    case 1: return 1.0;
    case 2: return 2.0 * (1.0 - x);
    case 3: return x < 1.0 ? b * std::pow(1.0 - x, b - 1.0) : 0.0;
    case 4: {
        if (x >= 1.0) return 0.0;
        double d = (b - 2.0) * x + 1.0;
        // Quotient rule, simplified: the slope starts at b for x = 0 and reaches 0 at x = 1.
        return (b - x * ((b - 2.0) * x + 2.0)) / (d * d);
    }
    case 5: {
        if (x >= 1.0) return 0.0;
        double x3 = x * x * x;
        double d = x3 + 2.0;
        return 6.0 * (1.0 - x3) / (d * d);
    }
    case 6: return x < 1.0 ? x / std::sqrt(1.0 - x * x) : 0.0;
    default: return 0.0;
    }
}

int Set_Law_Modifiers(const LawModifiers* m)
{
    if (!m) return 0;
    Section_Engine().modifiers = *m;
    return 1;
}

int Get_Law_Modifiers(LawModifiers* out)
{
    if (!out) return 0;
    *out = Section_Engine().modifiers;
    return 1;
}

// Returns the strain factor; the stress and slope factors go to the optional outputs. A strain
// equal to the threshold belongs to the c_ set, and a side whose flag bit is off keeps 1.0. The
// slope factor is used as given, not derived from the other two.
double Get_Law_Modifier_Factors(double strain, double* stress_factor, double* slope_factor)
{
    const LawModifiers& m = Section_Engine().modifiers;
    double fe = 1.0, fs = 1.0, fd = 1.0;
    if (strain <= m.threshold) {
        if (m.flags & 0x1) {
            fe = m.c_strain;
            fs = m.c_stress;
            fd = m.c_slope;
        }
    } else if (m.flags & 0x2) {
        fe = m.t_strain;
        fs = m.t_stress;
        fd = m.t_slope;
    }
    if (stress_factor) *stress_factor = fs;
    if (slope_factor) *slope_factor = fd;
    return fe;
}

int Eval_Segment_Raw(const LawSegment* seg, double factor, double strain, double* stress, double* slope)
{
    if (!seg) return 0;
    if (seg->shape < 0) {
        if (stress) *stress = 0.0;
        if (slope) *slope = 0.0;
        return 1;
    }
    // With x0 = 0, scale = -0.5, amplitude = -20000, offset = 0, shape 3, parameter 2 and factor
    // 1, a strain of -1 gives x = 0.5, stress -20000 * 0.75 = -15000 and slope -20000 * -0.5 * 1 =
    // 10000.
    double x = (strain - seg->x0) * seg->scale;
    if (stress) *stress = (seg->offset + seg->amplitude * Eval_Stress_Strain_Law(seg->shape, x, seg->parameter)) * factor;
    if (slope) {
        *slope = seg->shape == 0 ? 0.0
                                 : seg->amplitude * seg->scale * Eval_Stress_Strain_Slope(seg->shape, x, seg->parameter) *
                                       factor;
    }
    return 1;
}

// Does not check that the strain lies in the segment. To agree with Eval_Linie, the segment must
// be chosen by the modified strain, not the raw one.
int Eval_Segment(const LawSegment* seg, double factor, double strain, double* stress, double* slope)
{
    if (!seg) return 0;
    double fs, fd;
    const double e = strain * Get_Law_Modifier_Factors(strain, &fs, &fd);
    double sig = 0.0, d = 0.0;
    Eval_Segment_Raw(seg, factor, e, &sig, &d);
    if (stress) *stress = sig * fs;
    if (slope) *slope = d * fd;
    return 1;
}

// The bounds must ascend. A strain on a bound belongs to the lower segment, and one below all
// bounds to the first: with -2, 0 and 2.5, strain 0 gives 1 and strain 3 gives 3, the segment
// count, meaning none.
int Find_Law_Segment(const Spannungsdehnungslinie* law, double strain)
{
    int i = 0;
    while (i < law->segment_count && law->segments[i].upper < strain) ++i;
    return i;
}

int Eval_Linie(const Spannungsdehnungslinie* law, double factor, double strain, double* stress, double* slope)
{
    if (!law) return 0;
    double fs, fd;
    double e = strain * Get_Law_Modifier_Factors(strain, &fs, &fd);
    int i = Find_Law_Segment(law, e);
    // Past the last segment the outputs are left unwritten although the result is 1, so callers
    // must preset them.
    if (i >= law->segment_count) return 1;
    double sig = 0.0, d = 0.0;
    Eval_Segment_Raw(&law->segments[i], factor, e, &sig, &d);
    if (stress) *stress = sig * fs;
    if (slope) *slope = d * fd;
    return 1;
}
