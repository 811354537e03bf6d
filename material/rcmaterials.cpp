// Reinforced-concrete materials on the general cross-section (see
// rcmaterials.h).
#include "material/rcmaterials.h"

#include <cmath>
#include <cstring>

#include "material/matsetup.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"
#include "section/sectstate.h"

namespace {

// Turns the values of a material model into stress-strain laws of the cross-section engine and
// attaches them to the parts of a section. One path overwrites the laws the parts already have;
// the other copies built-in laws, fills them and hands them to the section, also after a push or
// pop of the partial factors. Concrete displaced by reinforcement is deducted either through extra
// parts with negative areas or through a law superposed on the steel. The reinforcement design
// scales the steel parts and has the engine find the common factor. Changes to parts or laws clear
// the section's flags for derived data.
const char* const kConcreteNames[20] = {
    "B15",    "B25",    "B35",    "B45",    "B55",    "C12/15", "C16/20",  "C20/25",  "C25/30",  "C30/37",
    "C35/45", "C40/50", "C45/55", "C50/60", "C55/67", "C60/75", "C70/85",  "C80/95",  "C90/105", "C100/115",
};
const char* const kSteelNames[5] = {"BSt 220/340", "BSt 420 S", "BSt 500 S", "BSt 500 SA", "BSt 500 SB"};

// The family number sits in the top byte of the law's type word; the lower 24 bits hold other
// information and must survive a change of family.
constexpr uint32_t kFamilyMask = 0xff000000u;

// Derived data of a section that changes with its parts or laws.
constexpr uint32_t kStaleParts = 0x10007u | QS_HULL;

void mark_stale(Querschnitt* s)
{
    // A set bit stands for data that is up to date, so clearing the bits is what marks it stale.
    s->flags &= ~kStaleParts;
}

void set_family(Spannungsdehnungslinie* law, int family)
{
    law->type = (law->type & ~kFamilyMask) | (static_cast<uint32_t>(family & 0xff) << 24);
}

// Own copy of a built-in law.  Its values become its own, so it no longer
// stands for the built-in material by name.
Spannungsdehnungslinie* copy_builtin(const char* name)
{
    // The caller owns the copy until a section accepts it.
    Spannungsdehnungslinie* law = Copy_Spannungsdehnungslinie(Find_Material(name));
    if (law) law->type &= ~LAW_EXTERN;
    return law;
}

int material_type(const Querschnittsgruppe* p)
{
    // -1 matches none of the types tested here, so null parts and parts without a law drop out of
    // every loop without a check of their own.
    return p && p->law ? Get_Law_Material_Type(p->law) : -1;
}

// The first concrete law of the section's parts, null when there is none.
Spannungsdehnungslinie* concrete_law(const Querschnitt* s)
{
    for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
        const Querschnittsgruppe* p = Get_Section_Part(s, i);
        // Hands out the law the part itself uses, not a copy, so the caller must not free it. Only
        // type 1 counts here, whereas Set_Gruppen_Materialien also writes type 0.
        if (material_type(p) == 1) return p->law;
    }
    return nullptr;
}

int item_count(const Querschnittsgruppe* p)
{
    if (p->kind == QS_POINTS) return Get_Punktgruppe_Anzahl(p);
    if (p->kind == QS_LINES) return Get_Liniengruppe_Anzahl(p);
    // Other kinds count as empty, which gives them the neutral scaling in the reinforcement
    // design.
    return 0;
}

// Values of a part's law replaced by the model's; the family goes into the
// type word.  The section's laws are rebuilt at the next update.
void write_law(Querschnitt* s, Spannungsdehnungslinie* law, const double* v, int family)
{
    Set_Spannungsdehnungslinie_Werte(s, law, v);
    set_family(law, family);
}

void concrete_values(const ConcreteLayer& c, double* v)
{
    // A design strength of 17 MN/m² is stored as 17000 kN/m². Slots not named here, such as the
    // slope, keep what the caller put into v, so v must be filled beforehand.
    v[LV_BETA_D] = 1000.0 * c.fcd;
    v[LV_BETA_Z] = 0.0;
    v[LV_EPS_D] = c.epsC2;
    v[LV_EPS_Z] = 0.0;
    v[LV_EPS_U] = c.epsCu2;
    v[LV_EPS_V] = c.preStrain;
    v[LV_EXPONENT] = c.n;
    v[LV_PRE_KAPPA] = c.preCurvature;
    v[LV_PRE_ANGLE] = c.preAngle;
}

// Steel values of the assignment; false when the modulus gives no finite
// yield strain.
bool steel_values(const SteelLayer& st, int mode, double* v)
{
    // The fire law uses the same slots for other quantities: the exponent slot carries a stress
    // and the slope slot the modulus. Its values therefore only make sense together with family 5.
    if (mode == 5) {
        v[LV_BETA_D] = 1000.0 * st.fyk;
        v[LV_BETA_Z] = 1000.0 * st.fy2;
        v[LV_EPS_D] = 20.0;
        v[LV_EPS_Z] = st.epsLim;
        v[LV_EPS_U] = st.epsUk;
        v[LV_EPS_V] = st.steelPreStrain;
        v[LV_EXPONENT] = 1000.0 * st.auxStress;
        v[LV_STEIGUNG] = st.es;
        return true;
    }
    // Written as a negated comparison so that NaN is refused too; v is still untouched at this
    // point.
    if (!(st.es > 0.0)) return false;
    v[LV_BETA_D] = v[LV_BETA_Z] = 1000.0 * st.fyk;
    // Yield strain in per mille: 500 over a modulus of 200000 gives 2.5. The characteristic
    // strength is used here, not the design strength, and the slope of 0 makes the branch after
    // yielding flat.
    v[LV_EPS_D] = -1000.0 * st.fyk / st.es;
    v[LV_EPS_Z] = 1000.0 * st.fyk / st.es;
    v[LV_EPS_U] = st.epsUk;
    v[LV_EPS_V] = st.steelPreStrain;
    v[LV_EXPONENT] = 1.0;
    v[LV_STEIGUNG] = 0.0;
    return true;
}

bool simple_model(const MaterialModel* m)
{
    // Exactly one concrete layer is required because the assignment reads layer 0 only. A null
    // steel pointer is accepted when there are no steel layers.
    return m && m->concreteCount == 1 && m->concrete && m->steelCount >= 0 && m->steelCount < 64 &&
           (m->steelCount == 0 || m->steel);
}

// Hands a new law to the section and to the parts first .. first + count - 1;
// the number of parts assigned.  A law that cannot be stored is released.
int assign_law(Querschnitt* s, Spannungsdehnungslinie* law, int first, int count)
{
    // Lets callers pass the result of a New function straight in, even when it failed.
    if (!law) return 0;
    if (!Add_Spannungsdehnungslinie(s, law)) {
        Free_Spannungsdehnungslinie(law);
        return 0;
    }
    // From here on the section holds the law, so it is not released even if no part takes it and 0
    // is returned.
    int n = 0;
    for (int i = first; i < first + count; ++i) {
        Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (p && Set_Gruppe_Material(p, law)) ++n;
    }
    return n;
}

// New laws from the design values of a model; preUserOnly: the reinforcement
// pre-strain enters only for user types.
int assign_model_laws(const MaterialModel* m, Querschnitt* s, int family, int cFirst, int cCount, int sFirst,
                      int sCount, bool preUserOnly)
{
    if (!s || !simple_model(m)) return 0;
    const ConcreteLayer& c = m->concrete[0];
    // The norm code doubles as the switch for model values: with code 0 the old classes 0..4 keep
    // the numbers of their built-in law.
    Spannungsdehnungslinie* cl = New_Beton_Linie(m->code, c.classNo, c.fcd, c.epsC2, c.epsCu2, c.preStrain, c.n,
                                                 c.preCurvature, c.preAngle, family);
    if (cl) {
        // Must follow the creation, because New_Beton_Linie sets the tension values to 0.
        cl->values[LV_BETA_Z] = 1000.0 * c.fctm;
        cl->values[LV_EPS_Z] = c.epsCt;
    }
    int n = assign_law(s, cl, cFirst, cCount);
    // Stops at the shorter of the range and the layer list. A layer whose law cannot be made is
    // left out, but the following layers still go to their own parts.
    for (int k = 0; k < sCount && k < m->steelCount; ++k) {
        const SteelLayer& st = m->steel[k];
        // With preUserOnly set, types below 13 lose their pre-strain. New_Stahl_Linie in turn
        // ignores the value for types 0..4, so there the built-in pre-strain stays either way.
        const double pre = !preUserOnly || st.typeNo >= USER_STEEL_TYPE ? st.steelPreStrain : 0.0;
        n += assign_law(s, New_Stahl_Linie(m->code, st.typeNo, st.fyd, st.ftd, st.epsUk, pre, st.es, family),
                        sFirst + k, 1);
    }
    mark_stale(s);
    return n;
}

// The law superposed with the weight -1 on every reinforcement law (null:
// taken off); the number of reinforcement parts.
int superpose_on_steel(Querschnitt* s, Spannungsdehnungslinie* law)
{
    int n = 0;
    for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
        Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (material_type(p) != 2) continue;
        Set_Spannungsdehnungslinie_Zusatz(p->law, law, -1.0);
        // Counts parts, not laws: two parts that share a law count twice.
        ++n;
    }
    if (n) mark_stale(s);
    return n;
}

// The steel factor of the current section for the forces; status word.
int required_factor(Querschnitt* s, const SectionEvaluationInput* forces, SectionEvaluationResult* result)
{
    const SectionEngineState& e = Section_Engine();
    // The evaluation works on the engine's current section, so another section would give a factor
    // for the wrong one. The result is cleared so that no old values are taken for an answer.
    if (!e.current_set || e.current != s) {
        *result = SectionEvaluationResult{};
        return RC_EVALUATION_FAILED;
    }
    if (!Eval_Current_Querschnitt(4, forces, result)) return RC_EVALUATION_FAILED;
    // The negated comparison also catches NaN.
    if (!(result->lambda >= 1e-8)) return RC_NO_LOAD_FACTOR;
    // Allows half a per cent of shortfall: 0.996 still passes as sufficient, 0.99 does not.
    if (result->lambda < 0.995) return RC_LOAD_FACTOR_LOW;
    return RC_AREAS_SCALED;
}

}  // namespace

Spannungsdehnungslinie* New_Beton_Linie(int useModelValues, int classNo, double strength, double epsD, double epsu,
                                        double epsV, double exponent, double curvature, double angle, int family)
{
    const bool tabulated = classNo >= 0 && classNo <= 19;
    // Classes outside 0..19 borrow B35 only as a frame; their strength, strains and exponent are
    // always overwritten below.
    Spannungsdehnungslinie* law = copy_builtin(tabulated ? kConcreteNames[classNo] : "B35");
    if (!law) return nullptr;
    double* v = law->values;
    // Only classes 0..4 can keep their built-in values, and only when useModelValues is 0.
    if (!tabulated || useModelValues || classNo > 4) {
        v[LV_BETA_D] = 1000.0 * strength;
        v[LV_EPS_D] = epsD;
        v[LV_EPS_U] = epsu;
        v[LV_EPS_V] = epsV;
        v[LV_EXPONENT] = exponent;
    }
    // Every new concrete law starts without tension, whatever the built-in law held; a caller that
    // wants tension sets it afterwards.
    v[LV_BETA_Z] = v[LV_EPS_Z] = v[LV_STEIGUNG] = 0.0;
    // Pre-curvature and its angle are taken over only for classes outside the table.
    v[LV_PRE_KAPPA] = tabulated ? 0.0 : curvature;
    v[LV_PRE_ANGLE] = tabulated ? 0.0 : angle;
    set_family(law, family);
    return law;
}

Spannungsdehnungslinie* New_Stahl_Linie(int useModelValues, int steelNo, double fy, double ft, double epsu,
                                        double epsV, double es, int family)
{
    const bool tabulated = steelNo >= 0 && steelNo <= 4;
    // Only the numbers 0..2 can keep the built-in values; 3 and 4 have a built-in name but always
    // take the values passed in.
    const bool values = !tabulated || useModelValues || steelNo >= 3;
    // Checked before the copy is made, so there is nothing to release. The modulus does not matter
    // when the built-in values stay.
    if (values && !(es > 0.0)) return nullptr;
    Spannungsdehnungslinie* law = copy_builtin(tabulated ? kSteelNames[steelNo] : "BSt 500 S");
    if (!law) return nullptr;
    if (values) {
        double* v = law->values;
        v[LV_BETA_D] = v[LV_BETA_Z] = 1000.0 * fy;
        v[LV_EPS_D] = -1000.0 * fy / es;
        v[LV_EPS_Z] = 1000.0 * fy / es;
        v[LV_EPS_U] = epsu;
        // LV_EPS_D is negative, so this sum is the strain from yielding to the limit. With fy 435,
        // ft 455, a modulus of 200000 and epsu 25 it is 25 - 2.175 = 22.825, and the slope becomes
        // 20000 / 22.825, about 876 kN/m² per per mille. A span of 0 gives a flat branch instead
        // of a division by zero.
        const double span = epsu + v[LV_EPS_D];
        v[LV_STEIGUNG] = span != 0.0 ? 1000.0 * (ft - fy) / span : 0.0;
        // Built-in types keep their own pre-strain and get exponent 1; the others take the given
        // pre-strain and keep the exponent of BSt 500 S.
        if (tabulated)
            v[LV_EXPONENT] = 1.0;
        else
            v[LV_EPS_V] = epsV;
    }
    set_family(law, family);
    return law;
}

int Set_Gruppen_Materialien(const MaterialModel* model, Querschnitt* s, int family, int mode)
{
    if (!model || !s) return 0;
    // Without a concrete layer the concrete parts are passed over, while the reinforcement is
    // still written.
    const ConcreteLayer* c = model->concreteCount > 0 ? model->concrete : nullptr;
    const int steelCount = model->steel ? model->steelCount : 0;
    int layer = 0, n = 0;
    double v[LAW_VALUES];
    for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
        Querschnittsgruppe* p = Get_Section_Part(s, i);
        const int type = material_type(p);
        if ((type == 0 || type == 1) && c) {
            // Starts from the present values, since concrete_values does not fill every slot.
            std::memcpy(v, p->law->values, sizeof(v));
            concrete_values(*c, v);
            write_law(s, p->law, v, family);
            ++n;
        } else if (type == 2 && layer < steelCount) {
            std::memcpy(v, p->law->values, sizeof(v));
            if (steel_values(model->steel[layer], mode, v)) {
                write_law(s, p->law, v, mode == 5 ? 5 : mode);
                ++n;
            }
            // Advances even when the layer was refused, so that later layers stay matched to their
            // parts.
            ++layer;
        }
    }
    mark_stale(s);
    return n;
}

int Set_Gruppen_Materialien(Querschnitt* s, const MaterialModel* model, int family, int mode)
{
    return Set_Gruppen_Materialien(model, s, family, mode);
}

int Calc_Querschnitt_Bewehrung(double* areas, Querschnitt* s, const SectionEvaluationInput* forces,
                               SectionEvaluationResult* result)
{
    if (!s || !forces || !result) return RC_EVALUATION_FAILED;
    const double* F = forces->v;
    // Checked before areas is looked at. Only the result fields set here are defined on this
    // return; the areas and the scaling of the parts stay as they were.
    if (std::fabs(F[0]) < 0.001 && std::fabs(F[1]) < 0.001 && std::fabs(F[2]) < 0.001) {
        result->plane_angle = 0.0;
        result->concrete_min = result->concrete_max = result->steel_max = 0.0;
        return RC_NO_FORCES;
    }
    int j = 0;
    for (int i = 0; i < Get_Section_Part_Count(s); ++i) {
        Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (material_type(p) != 2) continue;
        // A null areas pointer is an error only once a reinforcement part turns up, and then no
        // scaling has been changed yet.
        if (!areas) return RC_EVALUATION_FAILED;
        const double a = areas[j++];
        const int k = item_count(p);
        // The area is spread evenly: 12 over 4 points gives each a 3. A tiny area or a part
        // without items gets the neutral block, which also avoids dividing by 0.
        const PartScaling block = a < 0.0001 || k <= 0 ? PartScaling{0, 1.0} : PartScaling{1, a / k};
        Swap_Gruppe_Skalierung(p, &block);
    }
    const int status = required_factor(s, forces, result);
    // On any other status the areas keep their input values, although the scaling blocks have
    // already been exchanged.
    if (status != RC_AREAS_SCALED) return status;
    for (int i = 0; i < j; ++i) areas[i] *= result->steel_factor;
    return RC_AREAS_SCALED;
}

int Set_Querschnitt_Materialien(const MaterialModel* model, Querschnitt* s, int family, int concreteFirst,
                                int concreteCount, int steelFirst, int steelCount)
{
    return assign_model_laws(model, s, family, concreteFirst, concreteCount, steelFirst, steelCount, false);
}

int Add_Verdraengter_Beton(Querschnitt* s)
{
    Spannungsdehnungslinie* law = concrete_law(s);
    if (!law) return 0;
    // The count is fixed before parts are added, so the loop does not run on into its own
    // additions. Call this once per set of reinforcement: a second call would add another set of
    // negative parts.
    const int parts = Get_Section_Part_Count(s);
    int added = 0;
    for (int i = 0; i < parts; ++i) {
        const Querschnittsgruppe* bar = Get_Section_Part(s, i);
        if (material_type(bar) != 2 || (bar->kind != QS_POINTS && bar->kind != QS_LINES)) continue;
        const int32_t id = bar->hdr.id;
        Querschnittsgruppe* p = bar->kind == QS_POINTS ? New_Querschnittspunktgruppe(id, law)
                                                        : New_Querschnittsliniengruppe(id, law);
        bool ok = p != nullptr;
        for (int k = 0; ok && k < item_count(bar); ++k) {
            if (bar->kind == QS_POINTS) {
                const PointItem* it = Get_Punktgruppe_Punkt(bar, k);
                // A point of area 5 gets a partner of -5 on the same node with the concrete law,
                // which takes away the concrete force counted where the steel lies.
                ok = it && Add_Punktgruppe_Punkt(p, it->node, -it->area);
            } else {
                const LineItem* it = Get_Liniengruppe_Linie(bar, k);
                ok = it && Add_Liniengruppe_Linie(p, it->edge, -it->thickness);
            }
        }
        if (!ok || !Add_Section_Part(s, p)) {
            // The unfinished part was never handed over and is released here. Parts added before
            // it stay in the section and are included in the returned count.
            Free_Querschnittsgruppe(p);
            break;
        }
        ++added;
    }
    if (added) mark_stale(s);
    return added;
}

int Remove_Verdraengter_Beton(Querschnitt* s)
{
    int removed = 0;
    // Runs backwards so that removing a part does not shift the indices still to be visited.
    for (int i = Get_Section_Part_Count(s) - 1; i >= 0; --i) {
        const Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (material_type(p) != 1 || (p->kind != QS_POINTS && p->kind != QS_LINES)) continue;
        const int n = item_count(p);
        // There is no mark on displaced parts; they are known by their concrete law and by every
        // item being negative. A concrete point or line group entered with only negative values
        // would be removed as well, and an empty group is kept.
        bool displaced = n > 0;
        for (int k = 0; displaced && k < n; ++k) {
            if (p->kind == QS_POINTS) {
                const PointItem* it = Get_Punktgruppe_Punkt(p, k);
                displaced = it && it->area < 0.0;
            } else {
                const LineItem* it = Get_Liniengruppe_Linie(p, k);
                displaced = it && it->thickness < 0.0;
            }
        }
        if (!displaced) continue;
        Free_Querschnittsgruppe(Remove_Section_Part(s, i));
        ++removed;
    }
    if (removed) mark_stale(s);
    return removed;
}

int Set_Stahl_Betonabzug(Querschnitt* s)
{
    Spannungsdehnungslinie* law = concrete_law(s);
    // Makes the deduction inside the steel laws instead of through extra parts. Used together with
    // Add_Verdraengter_Beton it would deduct the concrete twice.
    return law ? superpose_on_steel(s, law) : 0;
}

int Clear_Stahl_Betonabzug(Querschnitt* s)
{
    return superpose_on_steel(s, nullptr);
}

int Set_Materialien_Push(MaterialModel* model, Querschnitt* s, int family, int concreteFirst, int concreteCount,
                         int steelFirst, int steelCount)
{
    // The section and model are tested before the push, so a refusal leaves the model unpushed. A
    // 0 from the assignment itself comes after the push, and the model then still needs its pop.
    if (!s || !simple_model(model) || !Push_Material_Factors(model, 1.0, 1.0, 1)) return 0;
    return assign_model_laws(model, s, family, concreteFirst, concreteCount, steelFirst, steelCount, true);
}

int Set_Materialien_Pop(MaterialModel* model, Querschnitt* s, int family, int concreteFirst, int concreteCount,
                        int steelFirst, int steelCount)
{
    // The pop must come first, because the new laws are made from the values it restores. The
    // parts get fresh laws, not those they had before the push, and the pre-strain of types below
    // 13 stays left out.
    if (!s || !simple_model(model) || !Pop_Material_Factors(model)) return 0;
    return assign_model_laws(model, s, family, concreteFirst, concreteCount, steelFirst, steelCount, true);
}
