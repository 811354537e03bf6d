// Design data of a member against a reinforced-concrete check (see
// memberdata.h).
#include "rcdesign/memberdata.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "design/codedfields.h"
#include "material/matmodel.h"
#include "rcdesign/checkcode.h"
#include "rcdesign/checkparam.h"

namespace {

constexpr int kPlaneElement = 3;     // section word 0
constexpr int kDesignSwitch = 11;    // section word of the element's design switch
constexpr int kOldConcrete = 13;     // old DIN 1045: concrete class and steel type
constexpr int kOldSteel = 14;
constexpr int kFirstWord = 10;       // the member's integer list starts at this word
constexpr int kOldClasses = 5;       // class indices 0..4: the classes of old DIN 1045
constexpr int kOldSteels = 3;        // steel indices 0..2: the steels of old DIN 1045
constexpr int kLastClass = 30;       // the user class
constexpr int kLastSteel = 13;
constexpr int kProbeWords = 100;
constexpr float kNormalDensity = 2200.0f;  // kg/m³: a concrete of the user's values below it is lightweight

const char* family_name(int32_t code)
{
    switch (code / 10) {
    case 0: return "DIN 1045";
    case 3: return "DIN 1045-1";
    case 4: return "EN 1992-1-1";
    case 5: return "DIN-Fachbericht 102";
    default: return "EN 1992-2";
    }
}

// Section word from which the parameter set reads the key (0 when the set
// has none): the accessor is asked on a row that holds its own indices.
int word_of(int paramSet, int key)
{
    static int32_t probe[kProbeWords];
    static bool filled = false;
    if (!filled) {
        for (int k = 0; k < kProbeWords; ++k) probe[k] = k;
        filled = true;
    }
    return Get_Check_Param_Int(probe, paramSet, key);
}

// Section value from which the parameter set reads the real key (0 when the
// set has none), found the same way.
int value_of(int paramSet, int key)
{
    static float probe[kProbeWords + 100];
    static bool filled = false;
    if (!filled) {
        for (int k = 0; k < kProbeWords + 100; ++k) probe[k] = float(k);
        filled = true;
    }
    return int(Get_Check_Param_Real(probe, paramSet, key));
}

// Position (from 1) of a section word in the member's integer list; the
// reals of the list start at section value 10 the same way.
int place(int word) { return word - kFirstWord + 1; }

// The member switch that a check of each kind needs besides the design
// switch (integer keys; kind 1 has none).
const char* const kKindName[6] = {"", "", "des Rissnachweises", "des Ermüdungsnachweises", "des Spannungsnachweises",
                                  "des Dichtigkeitsnachweises"};
constexpr double kWidthLow = 0.01, kWidthHigh = 1.0;  // plausible crack widths w_k in mm
constexpr double kMissing = 0.001;                    // a width below it is not given

// The crack check's options against the member: the width it designs for
// must be there (else every point fails), and a given width lies in the
// range of crack widths (a width typed in m is 1000 times too small).
bool crack_options(const CheckCodeInfo& info, const int32_t* options, int32_t n_options, const int32_t* words,
                   const float* values, const char* norm, Rc_Member_Warning warn, void* user, char* why, int size)
{
    const int method = n_options > 0 && options ? options[0] : 0;
    const int set = info.paramSet;
    auto real = [&](int key) { return Get_Check_Param_Real(values, set, key); };
    char text[300];
    // Method 0 reads permissible strains, not widths (strain_fields).
    if (method == 0) return true;
    if (method < 1 || method > 4) return true;
    const int classWord = word_of(set, 35);
    const int cls = classWord > 0 ? words[classWord] : -1;
    // Old DIN 1045 with methods 1 and 4 takes the width of its class.
    if (!info.result && (method == 1 || method == 4) && cls >= 0) return true;
    const int bottom = value_of(set, 31), top = value_of(set, 88);
    if (bottom <= 0) return true;
    if (!(real(31) >= kMissing)) {
        // A width in (0, 0.001) mm counts as none for the check: mostly a
        // width typed in m.
        int n = std::snprintf(why, size,
                              "das Rissverfahren %d (w0 der Nachweisdaten) braucht eine Rissbreite, die Rissbreite w_k "
                              "an Stelle %d der Gleitkommazahlen ist %.4g mm%s",
                              method, place(bottom), real(31),
                              real(31) > 0.0 ? " (nicht im Bereich 0.01 bis 1.0 mm; Rissbreiten in mm)" : "");
        if (info.result && cls >= 0 && n > 0 && n < size)
            std::snprintf(why + n, size - n,
                          "; die Anforderungsklasse %d an Stelle %d der ganzen Zahlen gibt bei %s keine Rissbreite "
                          "(nur DIN 1045 mit den Verfahren 1 und 4)",
                          cls, place(classWord), norm);
        return false;
    }
    for (int k = 0; k < 2; ++k) {
        const int v = k == 0 ? bottom : top;
        const double w = real(k == 0 ? 31 : 88);
        // An empty w_ko takes w_ku; a w_ko that the check would take as
        // empty (below 0.001 mm) is warned like any other outside the range.
        // (The values are single precision: the range ends pass as typed.)
        // (A negative w_ko counts as empty too, but is no width: warned.)
        if (v <= 0 || (k == 1 && w == 0.0) || (w >= kWidthLow * 0.99999 && w <= kWidthHigh * 1.00001)) continue;
        std::snprintf(text, sizeof text,
                      "Rissbreite w_k%s = %.4g mm an Stelle %d der Gleitkommazahlen liegt nicht im Bereich %.2f bis "
                      "%.1f mm",
                      k == 0 ? "u" : "o", w, place(v), kWidthLow, kWidthHigh);
        warn(kRcWarnCrackWidth, text, user);
    }
    return true;
}

// One material choice of the member: the index the family's map gives must
// lie in the table (old DIN 1045: its own first entries) and, for a current
// family, beyond the entries of old DIN 1045, which stand for "not given".
bool material_serves(const char* name, const char* missing, int choice, int index, int last, int old_entries,
                     bool current, int word, const char* norm, char* why, int size)
{
    if (index < 0 || index > (current ? last : old_entries - 1)) {
        std::snprintf(why, size, "%s %d an Stelle %d der ganzen Zahlen liegt nicht in der Tabelle der %s", name, choice,
                      place(word), norm);
        return false;
    }
    if (current && index < old_entries) {
        std::snprintf(why, size, "%s der %s an Stelle %d der ganzen Zahlen (Wert %d)", missing, norm, place(word),
                      choice);
        return false;
    }
    return true;
}

// Norm family of the domain table's positions (-1: a family whose checks
// this program does not design).
int coded_family(const CheckCodeInfo& info)
{
    switch (info.paramSet) {
    case PARAM_SET_DIN1045_1: return 0;
    case PARAM_SET_EC2: return 1;
    case PARAM_SET_DIN1045: return 2;
    default: return -1;
    }
}

// The value of a field of the domain table at a position of the member.
double member_value(const CodedField& f, int pos, const int32_t* words, const float* values)
{
    return f.integer ? double(words[kFirstWord - 1 + pos]) : double(values[kFirstWord - 1 + pos]);
}

// A value kept only where the other norm family reads it. DIN 1045-1 and
// EN 1992-1-1 read each field of the block at their own place: a value at
// the other family's place of a field whose own place holds 0 (a block
// laid out for the other family, or carried over from it) would leave the
// check with 0 (not given: the default, none, off) without a word.
// Refused naming both places. `takes` names what 0 takes where that
// depends on the check (or null).
bool own_place_given(const CodedField& f, const CheckCodeInfo& info, const int32_t* words, const float* values,
                     const char* takes, char* why, int size)
{
    const int family = coded_family(info);
    if (family != 0 && family != 1) return true;
    const int own = Coded_Position(f, family), other = Coded_Position(f, 1 - family);
    if (own <= 0 || other <= 0 || own == other) return true;
    const double mine = member_value(f, own, words, values), theirs = member_value(f, other, words, values);
    if (mine != 0.0 || theirs == 0.0) return true;
    static const char* const kNorm[2] = {"DIN 1045-1", "EN 1992-1-1"};
    const char* list = f.integer ? "ganzen Zahlen" : "Gleitkommazahlen";
    std::snprintf(why, size,
                  "%s an Stelle %d der %s ist 0%s%s%s, an Stelle %d steht %.6g der %s: ein Nachweis der %s liest den "
                  "Wert an Stelle %d",
                  f.name, own, list, takes ? " (der Nachweis nähme " : "", takes ? takes : "", takes ? ")" : "", other,
                  theirs, kNorm[1 - family], kNorm[family], own);
    return false;
}

// A concrete or steel code not given at the check's own place (a choice
// that maps to an entry of old DIN 1045, "not given" in a current family)
// while the other family's place holds one that is: named with both places
// as every other field kept at the other family's place only
// (own_place_given). `index` is the own choice mapped, `old_entries` the
// entries of old DIN 1045.
bool code_given(const CodedField& f, const CheckCodeInfo& info, int index, int old_entries, const int32_t* words,
                const float* values, char* why, int size)
{
    const int family = coded_family(info);
    if ((family != 0 && family != 1) || index >= old_entries) return true;
    const int other = Coded_Position(f, 1 - family);
    if (other <= 0) return true;
    const int theirs = words[kFirstWord - 1 + other];
    const bool concrete = old_entries == kOldClasses;
    const int mapped =
        concrete ? Map_Concrete_Class(theirs, info.ruleFamily, nullptr) : Map_Steel_Type(theirs, info.ruleFamily);
    if (mapped < old_entries) return true;
    return own_place_given(f, info, words, values, nullptr, why, size);
}

// The places of the steel of the links as the parameter sets read them
// (they have no row of the domain table: the steel list is the one of the
// bending reinforcement).
const CodedField& link_steel_field()
{
    static const CodedField f{"rc.link_steel", "Betonstahl der Schubbewehrung", CODED_MEMBER, true, {{2, 13}}, 1,
                              {place(word_of(PARAM_SET_DIN1045_1, 29)), place(word_of(PARAM_SET_EC2, 29)), 0}, 0,
                              CODED_DOC_CELL, ""};
    return f;
}

// The values a concrete or steel of the member needs beyond its choice: a
// concrete of the user's values (class kLastClass) its strength f_ck and,
// in the current families, its density (below 2200 kg/m³ it is a
// lightweight concrete, whose E_cm and f_ctm scale with the density); a
// lightweight class its density; a steel of the user's values its yield
// strength. A value of 0 (or one not given) would design with a concrete of
// no strength or no stiffness; one kept at the other family's place only
// is named there. `id` is the field's row of the domain table.
bool value_given(const CheckCodeInfo& info, int key, const char* id, const char* material, int word,
                 const char* what, const char* unit, const int32_t* words, const float* values, char* why, int size)
{
    const int v = value_of(info.paramSet, key);
    if (v <= 0 || values[v] > 0.0f) return true;
    if (!own_place_given(Coded_Field(id), info, words, values, nullptr, why, size)) return false;
    std::snprintf(why, size,
                  "%s an Stelle %d der ganzen Zahlen braucht %s an Stelle %d der Gleitkommazahlen (Wert %.4g %s)",
                  material, place(word), what, place(v), double(values[v]), unit);
    return false;
}

// The strains of a concrete of the user's values are compressions,
// negative in per mille (0: taken from f_ck, EN 1992-1-1 Table 3.1); a
// positive one would turn the stress-strain law round. Each positive one is
// named with its place and value.
bool strains_compressive(const CheckCodeInfo& info, const char* material, int word, const float* values, char* why,
                         int size)
{
    static const struct {
        int key;
        const char* name;
    } kStrains[2] = {{38, "die Stauchung eps_c2"}, {39, "die Bruchstauchung eps_cu2"}};
    std::string wrong;
    int count = 0;
    for (const auto& s : kStrains) {
        const int v = value_of(info.paramSet, s.key);
        if (v <= 0 || !(values[v] > 0.0f)) continue;
        char one[120];
        std::snprintf(one, sizeof one, "%s%s = %.4g Promille (Stelle %d der Gleitkommazahlen)",
                      wrong.empty() ? "" : " und ", s.name, double(values[v]), place(v));
        wrong += one;
        ++count;
    }
    if (wrong.empty()) return true;
    std::snprintf(why, size,
                  "%s an Stelle %d der ganzen Zahlen: %s %s positiv; Stauchungen sind negativ (bis C50/60 "
                  "eps_c2 = -2 und eps_cu2 = -3.5 Promille; 0 nimmt sie aus f_ck)",
                  material, place(word), wrong.c_str(), count > 1 ? "sind" : "ist");
    return false;
}

bool concrete_values(const CheckCodeInfo& info, int choice, int cls, bool light, int word, const int32_t* words,
                     const float* values, char* why, int size)
{
    char material[80];
    if (cls == kLastClass) {
        std::snprintf(material, sizeof material, "die Betonklasse %d (Beton mit eigenen Werten)", choice);
        if (!value_given(info, 36, "rc.f_ck", material, word, "die Festigkeit f_ck", "MN/m²", words, values, why, size))
            return false;
        if (info.ruleFamily == RULE_FAMILY_CURRENT &&
            !value_given(info, 27, "rc.density", material, word,
                         "die Rohdichte (unter 2200 kg/m³ Leichtbeton; Normalbeton: 2200 oder mehr)", "kg/m³", words,
                         values, why, size))
            return false;
        return strains_compressive(info, material, word, values, why, size);
    }
    // The lightweight codes 22 to 32 of the current families, by their own
    // names (they share the strength rows of the normal classes).
    static const char* const kLightweight[11] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28", "LC30/33", "LC35/38",
                                                 "LC40/44", "LC45/50", "LC50/55", "LC55/60", "LC60/66"};
    if (!light || choice < 22 || choice > 32) return true;
    std::snprintf(material, sizeof material, "die Betonklasse %d (%s, Leichtbeton)", choice, kLightweight[choice - 22]);
    return value_given(info, 27, "rc.density_light", material, word, "die Rohdichte", "kg/m³", words, values, why,
                       size);
}

// The yield strain of the reinforcing steel the check designs with, the
// steel of the bending reinforcement: f_yk and E_s of its table row, or of
// a steel of the user's values its f_yk and E_s (E_s left 0 is 200000
// MN/m², as the material set-up takes it).
struct YieldStrain {
    double fyk;       // MN/m²
    double es;        // MN/m²
    double permille;  // 1000 f_yk / E_s
};

YieldStrain yield_strain(const CheckCodeInfo& info, int steel, const float* values)
{
    double fyk = Get_Bewehrung_Fyk(steel), es = Get_Bewehrung_Es(steel);
    if (steel == kLastSteel) {
        fyk = Get_Check_Param_Real(values, info.paramSet, 41);
        es = Get_Check_Param_Real(values, info.paramSet, 44);
        if (es < 0.001) es = 200000.0;
    }
    return {fyk, es, es > 0.0 ? 1000.0 * fyk / es : 0.0};
}

// Crack method 0 (limitation of the steel strain) reads a permissible steel
// strain in per mille in each field of the limit bar diameters: d_s1u and
// d_s1o those of the layers of direction 1, d_s2u and d_s2o of direction 2.
// The strain of d_s1u must be given (each point would fail without it).
// Each lies above 0 and at most at the steel's yield strain f_yk/E_s: the
// strain the check compares, sigma_s/E_s, stays below it up to the yield
// strength, so a larger one limits nothing (a diameter of 10 mm kept there
// reads 10 per mille). The single-precision values pass at the bound as
// typed.
bool strain_fields(const CheckCodeInfo& info, const float* values, const YieldStrain* yield, char* why, int size)
{
    const int set = info.paramSet;
    static const struct {
        int key;
        const char* name;
        const char* id;     // the row of the places
        const char* field;  // the field as method 0 reads it
    } kBars[4] = {{32, "d_s1o", "rc.bar_1o", "zulässige Stahldehnung (d_s1o) in Promille"},
                  {33, "d_s2o", "rc.bar_2o", "zulässige Stahldehnung (d_s2o) in Promille"},
                  {34, "d_s1u", "rc.bar_1u", "zulässige Stahldehnung (d_s1u) in Promille"},
                  {35, "d_s2u", "rc.bar_2u", "zulässige Stahldehnung (d_s2u) in Promille"}};
    // A strain kept at the other family's place only is named with both
    // places as every such value (own_place_given).
    for (const auto& bar : kBars) {
        CodedField f = Coded_Field(bar.id);
        f.name = bar.field;
        if (!own_place_given(f, info, nullptr, values, nullptr, why, size)) return false;
    }
    if (const int v = value_of(set, 34); v > 0 && !(values[v] >= kMissing)) {
        std::snprintf(why, size,
                      "das Rissverfahren 0 (w0 der Nachweisdaten) braucht die zulässige Stahldehnung an Stelle %d der "
                      "Gleitkommazahlen (Wert %.4g)",
                      place(v), double(values[v]));
        return false;
    }
    for (const auto& bar : kBars) {
        const int v = value_of(set, bar.key);
        if (v <= 0) continue;
        const double e = values[v];
        if (e > 0.0 && (!yield || e <= yield->permille * (1.0 + 1e-6))) continue;
        int n = std::snprintf(why, size,
                              "das Rissverfahren 0 (w0 der Nachweisdaten) liest an Stelle %d der Gleitkommazahlen "
                              "(%s) die zulässige Stahldehnung in Promille, keinen Durchmesser: %.4g liegt nicht im "
                              "Bereich über 0",
                              place(v), bar.name, e);
        if (yield && n > 0 && n < size)
            std::snprintf(why + n, size - n,
                          " bis %.4g Promille (f_yk/E_s = %g/%g MN/m² des Betonstahls; eine größere Dehnung "
                          "erreicht der Stahl unter f_yk nicht, sie begrenzt nichts)",
                          yield->permille, yield->fyk, yield->es);
        return false;
    }
    return true;
}

constexpr double kAxisLow = 1.0;              // cm: cover and half a bar at least
constexpr double kConcreteStressHigh = 200.0;   // MN/m²
constexpr double kSteelStressHigh = 2000.0;     // MN/m²

// One real v of the member (word `value`) against its documented range:
// from `low` (or above it when `above`) up to `high`; why names the field,
// its place, the value and the range.
bool in_range(double v, int value, const char* name, const char* unit, double low, bool above, double high, char* why,
              int size)
{
    if ((above ? v > low : v >= low) && v <= high) return true;
    std::snprintf(why, size, "%s (Stelle %d der Gleitkommazahlen) = %.4g %s liegt nicht im Bereich %s%g bis %g %s", name,
                  place(value), v, unit, above ? "über " : "", low, high, unit);
    return false;
}

// The reals of the member whose range depends on the check or the member
// (the others are the domain table's, below): the fields of the limit bar
// diameters for a crack check of method 0, which reads permissible strains
// there (strain_fields; methods 1 to 4 read diameters: the domain table);
// the stress limits (magnitudes) that a stress check has switched on.
bool value_ranges(const CheckCodeInfo& info, const int32_t* options, int32_t n_options, const float* values,
                  const YieldStrain* yield, char* why, int size)
{
    const int set = info.paramSet;
    auto option = [&](int k) { return options && k < n_options ? options[k] : 0; };
    // Methods 1 to 4 read diameters (the domain table's range, below);
    // method 0 permissible strains.
    if (info.kind == CHECK_KIND_CRACK && option(0) == 0 && !strain_fields(info, values, yield, why, size))
        return false;
    if (info.kind == CHECK_KIND_STRESS) {
        // The check takes the magnitude of a limit.
        static const struct {
            int option;
            int key;
            const char* name;
            double high;
        } kLimits[2] = {{0, 29, "Grenze der Betondruckspannung", kConcreteStressHigh},
                        {1, 30, "Grenze der Stahlspannung", kSteelStressHigh}};
        for (const auto& limit : kLimits) {
            const int v = value_of(set, limit.key);
            if (v <= 0 || option(limit.option) == 0) continue;
            // A limit kept at the other family's place only is named with
            // both places as every such value (own_place_given); the places
            // are those the parameter sets read.
            char name[80];
            std::snprintf(name, sizeof name, "%s in MN/m²", limit.name);
            const CodedField f{"rc.stress_limit", name, CODED_MEMBER, false, {}, 0,
                               {place(value_of(PARAM_SET_DIN1045_1, limit.key)),
                                place(value_of(PARAM_SET_EC2, limit.key)), 0},
                               0, CODED_DOC_INLINE, ""};
            if (!own_place_given(f, info, nullptr, values, nullptr, why, size)) return false;
            if (!in_range(std::fabs(values[v]), v, limit.name, "MN/m²", 0.0, true, limit.high, why, size)) return false;
        }
    }
    return true;
}

// The concrete codes of the check's family: the bridge family reads every
// code above 21 as the user's concrete.
const CodedField& concrete_field(const CheckCodeInfo& info)
{
    return Coded_Field(info.ruleFamily == RULE_FAMILY_BRIDGE ? "rc.concrete_bridge" : "rc.concrete");
}

// The materials of the member that decide which of its reals a check
// reads: the values of a concrete or steel of the user's values only with
// such a material, the density also with a lightweight class, and E_c in
// the range of a lightweight concrete when the user's density is below
// 2200 kg/m³ (as the design takes it).
struct MemberMaterials {
    bool userConcrete = false;
    bool lightUserConcrete = false;
    bool lightClass = false;
    bool userSteel = false;
};

// Whether the check reads the field of the domain table at all: the
// restraint only where the crack check asks for the minimum reinforcement
// for restraint (w2); the limit diameters only where the crack method
// reads diameters (method 0 keeps permissible strains there); Delta
// sigma_Rsk only where the fatigue check takes the reinforcement (w1; old
// DIN 1045 always), Delta sigma_Rsk,V of the links likewise; the transverse
// ratio only where the design takes the minimum reinforcement (w1; old DIN
// 1045 always); the crack widths where the crack method reads widths (1 to
// 4); the values of the materials as MemberMaterials says, the density of
// a lightweight class in its own range.
bool field_read(const CodedField& f, const CheckCodeInfo& info, const int32_t* options, int32_t n_options,
                const MemberMaterials& mat)
{
    auto option = [&](int k) { return options && k < n_options ? options[k] : 0; };
    auto is = [&](const char* id) { return !std::strcmp(f.id, id); };
    if (is("rc.restraint")) return option(2) != 0;
    if (!std::strncmp(f.id, "rc.bar_", 7) || !std::strncmp(f.id, "rc.w_k", 6)) return option(0) != 0;
    if (is("rc.fatigue_range") || is("rc.fatigue_range_v") || is("rc.transverse"))
        return !info.result || option(1) != 0;
    if (is("rc.density")) return mat.userConcrete;
    if (is("rc.density_light")) return mat.lightClass;
    if (is("rc.e_c")) return mat.userConcrete && !mat.lightUserConcrete;
    if (is("rc.e_c_light")) return mat.lightUserConcrete;
    if (is("rc.f_ck") || is("rc.eps_c2") || is("rc.eps_cu2") || is("rc.n") || is("rc.f_ctm")) return mat.userConcrete;
    if (is("rc.f_yk") || is("rc.f_tk") || is("rc.eps_su") || is("rc.e_s")) return mat.userSteel;
    return true;
}

// The codes and switches of the member block that the check's norm family
// reads, against the domain table (the materials are asked above, with the
// values they need). A value outside means nothing to the design: a
// restraint 4 would count as none, a switch -1 as on, k_z,t 5 would multiply
// the cracking force. The restraint counts only where the crack check asks
// for the minimum reinforcement for restraint (w2).
bool coded_fields(const CheckCodeInfo& info, const int32_t* options, int32_t n_options, const int32_t* words,
                  const float* values, const MemberMaterials& mat, char* why, int size)
{
    const int family = coded_family(info);
    if (family < 0) return true;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        if (f.part != CODED_MEMBER || std::strncmp(f.id, "rc.", 3) != 0) continue;
        if (!std::strncmp(f.id, "rc.concrete", 11) || !std::strcmp(f.id, "rc.steel")) continue;
        const int pos = Coded_Position(f, family);
        if (pos <= 0 || (f.kinds && !(f.kinds & (1 << info.kind)))) continue;
        if (f.own_rule || !field_read(f, info, options, n_options, mat)) continue;
        const double v = member_value(f, pos, words, values);
        if (Coded_Value_Allowed(f, v)) continue;
        char where[64];
        std::snprintf(where, sizeof where, "Stelle %d der %s", pos, f.integer ? "ganzen Zahlen" : "Gleitkommazahlen");
        if (!std::strcmp(f.id, "rc.x_min")) {
            // The depth that 0 takes is the one the check designs for: that
            // of its family and of the run's annex.
            const bool eurocode = Eurocode_Check(info.ec2Flag, info.en1992_2Flag);
            const std::string note = std::string("0 nimmt ") +
                                     Water_Default_Zone_Text(eurocode, Water_Default_Annex(eurocode)) + "; " + f.note;
            CodedField named = f;
            named.note = note.c_str();
            std::snprintf(why, size, "%s", Coded_Outside_Text(named, v, where).c_str());
            return false;
        }
        std::snprintf(why, size, "%s", Coded_Outside_Text(f, v, where).c_str());
        return false;
    }
    return true;
}

// The whole number of the domain table that the check's family reads at the
// position (from 1), or null.
const CodedField* switch_field(const CheckCodeInfo& info, int pos)
{
    const int family = coded_family(info);
    for (int i = 0; family >= 0 && i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        if (f.part == CODED_MEMBER && f.integer && !std::strncmp(f.id, "rc.", 3) && Coded_Position(f, family) == pos)
            return &f;
    }
    return nullptr;
}

// The member's materials as a check of a current family reads them from
// its places (MemberMaterials): the concrete choice, the steel of the
// bending reinforcement and, where the design takes shear, that of the
// links.
MemberMaterials member_materials(const CheckCodeInfo& info, const int32_t* words, const float* values)
{
    MemberMaterials mat;
    if (!info.result) return mat;
    if (const int concreteWord = word_of(info.paramSet, 27); concreteWord > 0) {
        int32_t light = 0;
        const int cls = Map_Concrete_Class(words[concreteWord], info.ruleFamily, &light);
        const int density = value_of(info.paramSet, 27);
        mat.userConcrete = cls == kLastClass;
        mat.lightUserConcrete = mat.userConcrete && density > 0 && values[density] < kNormalDensity;
        mat.lightClass = !mat.userConcrete && light != 0;
    }
    const int shearOn = word_of(info.paramSet, 30);
    const int shearWord =
        info.kind == CHECK_KIND_DESIGN && shearOn > 0 && words[shearOn] != 0 ? word_of(info.paramSet, 29) : 0;
    for (int word : {word_of(info.paramSet, 28), shearWord})
        if (word > 0 && Map_Steel_Type(words[word], info.ruleFamily) == kLastSteel) mat.userSteel = true;
    return mat;
}

// Whether a check of the job of the other norm family than `family` designs
// the member (its design switch and the switch of its kind on) and reads
// the field there: at its own place, the other family's place of the
// check asking.
bool other_family_reads(const CodedField& f, int family, const RcMemberCheck* others, int n_others,
                        const int32_t* words, const float* values)
{
    if (words[kDesignSwitch] == 0) return false;
    for (int k = 0; others && k < n_others; ++k) {
        const CheckCodeInfo info = Decode_Check_Info(others[k].code);
        if (info.kind == CHECK_KIND_NONE || coded_family(info) != 1 - family) continue;
        if (info.kind >= CHECK_KIND_CRACK && info.kind <= CHECK_KIND_WATER) {
            const int word = word_of(info.paramSet, CHECK_KIND_MAIN_SWITCH[info.kind]);
            if (word <= 0 || words[word] == 0) continue;
        }
        const int readers = f.readers ? f.readers : f.kinds;
        if (readers && !(readers & (1 << info.kind))) continue;
        if (field_read(f, info, others[k].options, others[k].n_options, member_materials(info, words, values)))
            return true;
    }
    return false;
}

// Every field of the domain table that the check reads (the materials are
// asked with their choice, the kind's switch where it is found off) whose
// own place holds 0 while the other family's place holds a value
// (own_place_given), unless 0 is the field's default in the family and a
// check of the other family among the job's checks of the member reads
// that value (then it is that check's, and the 0 this one's default). The
// water-tightness check names what its x_min of 0 takes: 30 mm under DIN
// 1045-1 and the German annex, with the recommended values of EN 1992-1-1
// min(50 mm; 0.2 h).
bool own_places(const CheckCodeInfo& info, const int32_t* options, int32_t n_options, const RcMemberCheck* others,
                int n_others, const int32_t* words, const float* values, const MemberMaterials& mat, char* why,
                int size)
{
    const int family = coded_family(info);
    if (family != 0 && family != 1) return true;
    for (int i = 0; i < Coded_Field_Count(); ++i) {
        const CodedField& f = Coded_Field_At(i);
        if (f.part != CODED_MEMBER || std::strncmp(f.id, "rc.", 3) != 0) continue;
        if (!std::strncmp(f.id, "rc.concrete", 11) || !std::strcmp(f.id, "rc.steel")) continue;
        const int readers = f.readers ? f.readers : f.kinds;
        if (readers && !(readers & (1 << info.kind))) continue;
        if (!field_read(f, info, options, n_options, mat)) continue;
        if (Coded_Value_Allowed(f, 0.0) && other_family_reads(f, family, others, n_others, words, values)) continue;
        std::string takes;
        if (!std::strcmp(f.id, "rc.x_min")) {
            takes = Water_Zone_Text(false);
            if (Eurocode_Check(info.ec2Flag, info.en1992_2Flag))
                takes += std::string(", mit den empfohlenen Werten ") + Water_Zone_Text(true);
        }
        if (!own_place_given(f, info, words, values, takes.empty() ? nullptr : takes.c_str(), why, size)) return false;
    }
    return true;
}

}  // namespace

int Rc_Member_Int_Place(int paramSet, int key)
{
    const int word = word_of(paramSet, key);
    return word > 0 ? place(word) : 0;
}

int Check_Rc_Member_Data(int32_t code, const int32_t* options, int32_t n_options, const int32_t* words,
                         const float* values, Rc_Member_Warning warn, void* user, char* why, int size)
{
    return Check_Rc_Member_Data_In_Job(code, options, n_options, nullptr, 0, words, values, warn, user, why, size);
}

int Check_Rc_Member_Data_In_Job(int32_t code, const int32_t* options, int32_t n_options, const RcMemberCheck* others,
                                int n_others, const int32_t* words, const float* values, Rc_Member_Warning warn,
                                void* user, char* why, int size)
{
    if (!words || !values || !why || size < 1) return 1;
    why[0] = '\0';
    const CheckCodeInfo info = Decode_Check_Info(code);
    if (info.kind == CHECK_KIND_NONE || words[0] != kPlaneElement) return 1;
    // A check whose member has it switched off designs nothing there: said,
    // and nothing else is asked of the member.
    char text[300];
    if (words[kDesignSwitch] == 0) {
        if (warn) {
            std::snprintf(text, sizeof text,
                          "der Bemessungsschalter an Stelle %d der ganzen Zahlen ist 0; der Nachweis bemisst den Stab "
                          "nicht",
                          place(kDesignSwitch));
            warn(kRcWarnSwitchedOff, text, user);
        }
        return 1;
    }
    if (info.kind >= CHECK_KIND_CRACK && info.kind <= CHECK_KIND_WATER) {
        const int word = word_of(info.paramSet, CHECK_KIND_MAIN_SWITCH[info.kind]);
        if (word <= 0 || words[word] == 0) {
            if (warn) {
                // A switch of 0 is said, not refused: a member may be left
                // out of one family's check on purpose in a job that checks
                // both. Where the other family's place has it on, the
                // warning names that place too (own_place_given's text).
                const CodedField* f = word > 0 ? switch_field(info, place(word)) : nullptr;
                char both[240];
                if (f && !own_place_given(*f, info, words, values, nullptr, both, sizeof both))
                    std::snprintf(text, sizeof text, "%s; der Nachweis bemisst den Stab nicht", both);
                else if (word > 0)
                    std::snprintf(text, sizeof text,
                                  "der Schalter %s an Stelle %d der ganzen Zahlen ist 0; der Nachweis bemisst den "
                                  "Stab nicht",
                                  kKindName[info.kind], place(word));
                else
                    std::snprintf(text, sizeof text, "die Norm des Nachweises hat keinen Schalter %s; der Nachweis "
                                  "bemisst den Stab nicht", kKindName[info.kind]);
                warn(kRcWarnSwitchedOff, text, user);
            }
            return 1;
        }
    }
    const char* norm = family_name(code);
    MemberMaterials mat;
    // Materials.
    int concreteWord = kOldConcrete, steelWord = kOldSteel, shearWord = 0;
    if (info.result) {
        concreteWord = word_of(info.paramSet, 27);
        steelWord = word_of(info.paramSet, 28);
        const int shearOn = word_of(info.paramSet, 30);
        if (info.kind == CHECK_KIND_DESIGN && shearOn > 0 && words[shearOn] != 0) shearWord = word_of(info.paramSet, 29);
    }
    if (concreteWord > 0) {
        const int choice = words[concreteWord];
        // A code of a current family outside its list (a gap such as 5 or
        // 21, or beyond the user concrete's 34) would be read as another
        // class; 0 to 4 are the old classes, "not given" here (below).
        const CodedField& f = concrete_field(info);
        if (info.result && (choice < 0 || choice > 4) && !Coded_Value_Allowed(f, choice)) {
            char where[64];
            std::snprintf(where, sizeof where, "Stelle %d der ganzen Zahlen", place(concreteWord));
            std::snprintf(why, size, "%s", Coded_Outside_Text(f, choice, where).c_str());
            return 0;
        }
        const int cls = info.result ? Map_Concrete_Class(choice, info.ruleFamily, nullptr) : choice;
        if (info.result && !code_given(f, info, cls, kOldClasses, words, values, why, size)) return 0;
        if (!material_serves("Betonklasse", "keine Betonklasse", choice, cls, kLastClass, kOldClasses, info.result != 0,
                             concreteWord, norm, why, size))
            return 0;
        int32_t light = 0;
        if (info.result) Map_Concrete_Class(choice, info.ruleFamily, &light);
        if (info.result && !concrete_values(info, choice, cls, light != 0, concreteWord, words, values, why, size))
            return 0;
    }
    mat = member_materials(info, words, values);
    int bendingSteel = -1;  // steel index of the bending reinforcement (-1: none)
    for (int word : {steelWord, shearWord}) {
        if (word <= 0) continue;
        const int choice = words[word];
        // 0 and 1 are the steels of old DIN 1045, "not given" here (below).
        if (info.result && info.ruleFamily == RULE_FAMILY_CURRENT && (choice < 0 || choice > 1) &&
            !Coded_Value_Allowed(Coded_Field("rc.steel"), choice)) {
            char where[64];
            std::snprintf(where, sizeof where, "Stelle %d der ganzen Zahlen", place(word));
            std::snprintf(why, size, "%s", Coded_Outside_Text(Coded_Field("rc.steel"), choice, where).c_str());
            return 0;
        }
        const int steel = info.result ? Map_Steel_Type(choice, info.ruleFamily) : choice;
        if (info.result &&
            !code_given(word == steelWord ? Coded_Field("rc.steel") : link_steel_field(), info, steel, kOldSteels,
                        words, values, why, size))
            return 0;
        if (!material_serves("Betonstahl", "kein Betonstahl", choice, steel, kLastSteel, kOldSteels, info.result != 0,
                             word, norm, why, size))
            return 0;
        if (word == steelWord) bendingSteel = steel;
        char material[80];
        std::snprintf(material, sizeof material, "der Betonstahl %d (Stahl mit eigenen Werten)", choice);
        if (info.result && steel == kLastSteel &&
            !value_given(info, 41, "rc.f_yk", material, word, "die Streckgrenze f_yk", "MN/m²", words, values, why,
                         size))
            return 0;
        // The bending reinforcement's stress-strain law ends at eps_su, which
        // has no stand-in: without it no strain state of the section is
        // found and every station would fail in the design.
        if (info.result && steel == kLastSteel && word == steelWord &&
            !value_given(info, 43, "rc.eps_su", material, word, "die Bruchdehnung eps_su", "Promille", words, values,
                         why, size))
            return 0;
    }
    // Geometry: the thickness (section value 0) and the axis distances
    // h1o, h2o, h1u, h2u (section values 10 to 13, the first four reals of
    // the member's block).
    const double h = values[0];
    if (!(h >= 0.001)) {
        std::snprintf(why, size, "Bemessungsdicke %.4g cm", h);
        return 0;
    }
    // An axis distance holds the cover and half the bar: below 1 cm it is
    // mostly a value typed in m (0.05 for 5 cm), which would design with a
    // lever arm almost the whole thickness.
    for (int k = 0; k < 4; ++k)
        if (!(values[10 + k] >= kAxisLow)) {
            std::snprintf(why, size,
                          "Achsabstand %d (Stelle %d der Gleitkommazahlen) = %.4g cm ist kleiner als 1 cm "
                          "(Achsabstände in cm)",
                          k + 1, k + 1, double(values[10 + k]));
            return 0;
        }
    const double inner = h - 0.001;
    for (int k = 0; k < 2; ++k) {
        const double top = values[10 + k], bottom = values[12 + k];
        if (top + bottom > inner) {
            std::snprintf(why, size,
                          "Achsabstände %.4g + %.4g cm (Stellen %d und %d der Gleitkommazahlen) lassen bei der Dicke "
                          "%.4g cm keinen Hebelarm",
                          top, bottom, k + 1, k + 3, h);
            return 0;
        }
    }
    const YieldStrain yield = yield_strain(info, bendingSteel, values);
    if (!own_places(info, options, n_options, others, n_others, words, values, mat, why, size)) return 0;
    if (!coded_fields(info, options, n_options, words, values, mat, why, size)) return 0;
    if (!value_ranges(info, options, n_options, values, bendingSteel >= 0 ? &yield : nullptr, why, size)) return 0;
    if (info.kind == CHECK_KIND_CRACK && warn &&
        !crack_options(info, options, n_options, words, values, norm, warn, user, why, size))
        return 0;
    return 1;
}
