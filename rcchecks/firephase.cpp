// Fire phase of the section design engine (see firephase.h).
//
// Order of work: the fire record of the section and the fire design step
// (temperature field, damaged zone, representative values); the concrete
// values at the concrete temperature and the thermal strain plane of the
// field; the temperatures at the bars, read on the full section; the steel
// values at the bar temperatures; a copy of the material model carrying those
// values (partial factors 1.0, one steel layer per steel group); the fire
// section, reduced by the damaged zone at its exposed faces, with the fire
// laws; then per combination the reinforcement of the steel groups scaled to
// the ultimate load factor 1, the envelope and the per-layer totals; last the
// stress-strain lines of the fire laws when a document for them is open.
//
// Concrete law in fire: the strength k_c(θ) f_ck with the strains ε_c1,θ
// and ε_cu1,θ (fire-type ascending branch, linear descent), no tension; the
// thermal strain enters as the law's pre-strain plane with the opposite sign.
// With the steel-law switch 2 the concrete carries the rectangular stress
// block η k_c f_ck over the depth λ x: a rigid-plastic law shifted by
// (1 - λ) ε_cu, whose limit strain λ ε_cu puts the ultimate strain of the
// fibre at ε_cu.  Steel: strength, proportional limit and modulus reduced by
// the factors of the bar temperature (law with a curved transition, strength
// reached at 20 per mille), limit strain 150 per mille for high-ductility
// steel, else 50.
#include "rcchecks/firephase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "base/memhelp.h"
#include "material/matmodel.h"
#include "material/rcmaterials.h"
#include "nad/nadec2.h"
#include "rcchecks/firefield.h"
#include "rcchecks/firemat.h"
#include "rcchecks/fireplots.h"
#include "rcchecks/firestate.h"
#include "rcchecks/firestep.h"
#include "rcdesign/beamoutline.h"
#include "rcdesign/beamvalues.h"
#include "rcdesign/designpoint.h"
#include "rcdesign/enginefire.h"
#include "section/secteval.h"
#include "section/sectlaw.h"
#include "section/sectobj.h"

namespace {

// Face bits of the record's exposed sides.
enum : int32_t { SIDE_LEFT = 1, SIDE_RIGHT = 2, SIDE_TOP = 4, SIDE_BOTTOM = 8 };

const int32_t CONCRETE_FIRE_FAMILY = 4;    // fire-type branch, linear descent
const int32_t CONCRETE_BLOCK_FAMILY = 0;   // rigid-plastic by its exponent
const int32_t STEEL_FIRE_MODE = 5;         // steel law with a curved transition
const int32_t USER_CONCRETE_CLASS = 30;    // values given, not taken from a class
const double RIGID_PLASTIC = 10000.0;
const double HIGH_DUCTILITY_LIMIT = 150.0; // per mille
const double NORMAL_DUCTILITY_LIMIT = 50.0;
const double PLACEHOLDER_BAR = 0.0001;     // m², bar area of the outline
const double FORCE_TOL = 0.001;
const int32_t FIRST_RING_POINT = 101;

bool is_ring(const DesignPointRecord& r) { return r.calcMode == 3; }

// Class of high-strength concrete after EN 1992-1-2 6.1 (5) for the grade
// f_ck: class 1 for C55/67 and C60/75, class 2 for C70/85 and C80/95, class
// 3 for C90/105 (a strength between two grades takes the class of the
// higher one); never below the annex's class. 0 for normal strength.
int32_t high_strength_class(double fck, const NAD_EC2* nad)
{
    if (!(fck > 54.9) || !nad) return 0;
    const int32_t grade = fck > 80.1 ? 3 : fck > 60.1 ? 2 : 1;
    const int32_t annex = nad->hs_class_fire;
    return annex >= 1 && annex <= 3 ? std::max(grade, annex) : grade;
}

// Factors of the 500 °C isotherm method for high-strength concrete (EN
// 1992-1-2 6.4.2): k enlarges the damaged zone of columns and walls
// (6.4.2.1 (3)), k_m reduces the moment capacity of beams and slabs
// (6.4.2.2 (2), Table 6.2N). The annex's values hold for the annex's class;
// a grade of a higher class takes the recommended values of class 2 where
// they are stricter, k = 1.3 and k_m = 0.85 (the least of the table's
// class 2 column; the norm recommends none for class 3, which takes them
// too).
struct HighStrengthFactors {
    double k, km;
};
HighStrengthFactors high_strength_factors(int32_t strengthClass, const NAD_EC2& nad)
{
    HighStrengthFactors f{nad.k_high_strength, nad.km_high_strength};
    if (strengthClass >= 2 && strengthClass > nad.hs_class_fire) {
        f.k = std::max(f.k, 1.3);
        f.km = std::min(f.km, 0.85);
    }
    return f;
}

double fire_steel_law_modulus(double es) { return es > 1.0 ? es : 1.0; }

// Section code of the fire record from the engine's beam type.
int32_t fire_section_type(int32_t calcMode)
{
    switch (calcMode) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
    }
}

// Exposed sides of a T-section in the frame of the fire record's model.
int32_t t_section_sides(int32_t sides, bool webWider)
{
    const bool top = sides & SIDE_TOP, bottom = sides & SIDE_BOTTOM;
    if (top && bottom) return 15;
    if (!top && !bottom) return 0;
    if (webWider) return bottom ? 8 : 7;
    return top ? 4 : 11;
}

// Steps 1 to 3: the inputs of the fire record.
void fill_fire_record(const DesignPointRecord& r, FireRecord& f, int32_t aggregate, int32_t strengthClass,
                      int32_t lawSet, double highStrengthFactor, const NAD_EC2* nad)
{
    const FireSettings& fs = r.fireSettings;
    const FireValues& fv = r.fireValues;
    Init_Brand_Data(&f);
    f.sectionType = fire_section_type(r.calcMode);
    f.exposedSides = fs.exposedSides;
    f.duration = fs.duration;
    f.depthPoints = fs.depthPoints;
    f.memberKind = fs.memberKind;
    f.aggregate = aggregate;
    f.reserved1 = fs.steelKind;
    f.conductivityLimit = fs.conductivityLimit;
    f.lawSet = lawSet;
    f.gridRefinement = fs.gridRefinement;
    f.resultMode = r.fireEnable != 0 && r.tabulatedFireEnable != 0 ? 0 : fs.resultMode;
    f.temperatureMode = fs.temperatureMode;
    f.fireCurve = fs.fireCurve;
    const double h = r.thickness, bw = r.stripWidth;
    const double to = r.beamDims1[0], tu = r.beamDims1[1], bo = r.beamDims2[0], bu = r.beamDims2[1];
    if (r.calcMode == 3) {
        // The fire design step takes the radii of a ring.
        f.dimension[0] = to;
        f.dimension[1] = h;
    } else {
        f.dimension[0] = bw;
        f.dimension[1] = h;
    }
    if (r.calcMode == 1) {
        f.dimension[2] = bo;
        f.dimension[3] = to;
        f.exposedSides = t_section_sides(fs.exposedSides, bw > bo);
    } else if (r.calcMode == 2) {
        if (bw > bo && bw > bu) {
            f.sectionType = 0;
        } else {
            f.dimension[2] = bo;
            f.dimension[3] = to;
            f.dimension[4] = bu;
            f.dimension[5] = tu;
        }
    }
    f.density = fv.density;
    f.convection = fv.convection;
    f.emissivity = fv.emissivity;
    f.moisture = fv.moisture;
    f.criticalTemperature = fv.criticalTemperature;
    f.reserved2 = nad ? nad->reserved_int : 0;
    f.conductivityMode = nad ? nad->sel_lambda_c : 0;
    f.conductivityFactor = nad ? nad->lambda_c_x : 0.0;
    f.strengthClass = strengthClass;
    f.highStrengthFactor = highStrengthFactor;
    f.profile.key = -1;
}

// The section frame of the outline against the grid frame of the field:
// width, height and transformation mode.
struct SectionFrame {
    double B;
    double H;
    int32_t mode;
};

SectionFrame section_frame(const DesignPointRecord& r)
{
    const double h = r.thickness, bw = r.stripWidth, bo = r.beamDims2[0], bu = r.beamDims2[1];
    switch (r.calcMode) {
    case 1: return {std::max(bw, bo), h, 0};
    case 2: return {std::max({bw, bo, bu}), h, 0};
    case 3: return {2.0 * h, 2.0 * h, 1};
    default: return {bw, h, 1};
    }
}

// Temperature of a section point (cm, section frame); 0 without a field.
double point_temperature(const FireRecord& f, const SectionFrame& fr, double y, double z)
{
    if (f.profile.count < 1 || !f.profile.cells) return 0.0;
    Transform_Brand_Koordinaten(&y, &z, f.profile.angle, fr.mode, fr.B, fr.H);
    return Get_Temperatur_Punkt(y, z, f.profile.count, f.profile.cells);
}

// Step 6, evaluation points: one per bar of a ring, else the given numbers
// of points (ten when none is given) evenly along the bottom and the top
// reinforcement.  Face temperatures: mean of the points of a face, the
// largest for a ring.  False when the points cannot be allocated.
bool evaluation_points(const DesignPointRecord& r, const Querschnitt* cold, const FireRecord& f,
                       const SectionFrame& fr, FirePhaseResult& out, double* faceBottom, double* faceTop)
{
    Mem_Free(__FILE__, __LINE__, "fire points", out.points);
    out.points = nullptr;
    out.pointCount = 0;
    *faceBottom = *faceTop = 0.0;
    if (is_ring(r)) {
        int n = 0;
        const int parts = Get_Section_Part_Count(cold);
        for (int i = 0; i < parts; ++i) {
            const Querschnittsgruppe* p = Get_Section_Part(cold, i);
            if (p && p->law && Get_Law_Material_Type(p->law) == 2) n += Get_Punktgruppe_Anzahl(p);
        }
        if (n == 0) return true;
        out.points = static_cast<TemperaturPunkt*>(
            Mem_Calloc(__FILE__, __LINE__, "fire points", n, static_cast<int>(sizeof(TemperaturPunkt))));
        if (!out.points) return false;
        int k = 0;
        for (int i = 0; i < parts; ++i) {
            const Querschnittsgruppe* p = Get_Section_Part(cold, i);
            if (!p || !p->law || Get_Law_Material_Type(p->law) != 2) continue;
            for (int j = 0; j < Get_Punktgruppe_Anzahl(p) && k < n; ++j) {
                const PointItem* it = Get_Punktgruppe_Punkt(p, j);
                if (!it || !it->node) continue;
                TemperaturPunkt& tp = out.points[k];
                tp.number = FIRST_RING_POINT + k;
                tp.y = 100.0 * it->node->y;
                tp.z = 100.0 * it->node->z;
                tp.value = point_temperature(f, fr, tp.y, tp.z);
                // The outer ring comes first (bottom group), the inner after.
                double& face = k < Anzahl_Ringstaebe ? *faceBottom : *faceTop;
                face = std::max(face, tp.value);
                ++k;
            }
        }
        out.pointCount = k;
        return true;
    }
    int nBottom = r.fireSettings.barsBottom, nTop = r.fireSettings.barsTop;
    if (nBottom <= 0 && nTop <= 0) nBottom = nTop = 10;
    nBottom = std::clamp(nBottom, 0, 1000);
    nTop = std::clamp(nTop, 0, 1000);
    const int n = nBottom + nTop;
    if (n == 0) return true;
    out.points = static_cast<TemperaturPunkt*>(
        Mem_Calloc(__FILE__, __LINE__, "fire points", n, static_cast<int>(sizeof(TemperaturPunkt))));
    if (!out.points) return false;
    const double h = r.thickness;
    const double w = (r.calcMode == 1 ? std::min(r.stripWidth, r.beamDims2[0]) : r.stripWidth) / 2.0;
    const double half = std::max(w - r.beamDim3, 0.0);
    const double zu = r.calcMode == 0 ? h / 2.0 - r.axisBottom1 : h - r.axisBottom1;
    const double zo = r.calcMode == 0 ? r.axisTop1 - h / 2.0 : r.axisTop1;
    double sum[2] = {0.0, 0.0};
    for (int k = 0; k < n; ++k) {
        const bool bottom = k < nBottom;
        const int m = bottom ? nBottom : nTop, i = bottom ? k : k - nBottom;
        TemperaturPunkt& tp = out.points[k];
        tp.number = k + 1;
        tp.y = m > 1 ? -half + 2.0 * half * i / (m - 1) : 0.0;
        tp.z = bottom ? zu : zo;
        tp.value = point_temperature(f, fr, tp.y, tp.z);
        sum[bottom ? 0 : 1] += tp.value;
    }
    out.pointCount = n;
    if (nBottom > 0) *faceBottom = sum[0] / nBottom;
    if (nTop > 0) *faceTop = sum[1] / nTop;
    return true;
}

// Step 8: the fire model, one steel layer per steel group of the section.
// False when it cannot be allocated.
// initial: the steel takes the initial strain of its free thermal strain
// (result mode 2).
bool fire_model(const DesignPointRecord& r, const FirePhaseResult& out, int groups, bool block, bool thermal,
                const double* freeStrain, bool initial, MaterialModel& fm)
{
    const MaterialModel& m = r.material;
    Copy_Material_Model(&m, &fm);
    if (!fm.concrete || !fm.steel || !fm.ec2Block) return false;
    auto* layers = static_cast<SteelLayer*>(
        Mem_Calloc(__FILE__, __LINE__, "steel", groups, static_cast<int>(sizeof(SteelLayer))));
    if (!layers) return false;
    for (int j = 0; j < groups; ++j) {
        const int source = is_ring(r) ? Ring_Stab_Stahllage(j, m.steelCount) : std::min(j, m.steelCount - 1);
        SteelLayer st = m.steel[source];
        const double fy = out.steelStrength[j];
        st.fyk = st.fyd = st.ftk = st.ftd = fy;
        st.fy2 = out.steelProportional[j];
        st.es = fire_steel_law_modulus(out.steelModulus[j]);
        st.epsLim = st.epsUk =
            Is_Bewehrung_Hochduktil(st.typeNo) != 0.0 ? HIGH_DUCTILITY_LIMIT : NORMAL_DUCTILITY_LIMIT;
        st.steelPreStrain = thermal ? -out.steelThermalStrain[j] : 0.0;
        if (initial) st.steelPreStrain = Calc_Anfangsdehnung(freeStrain[j]);
        layers[j] = st;
    }
    Mem_Free(__FILE__, __LINE__, "steel", fm.steel);
    fm.steel = layers;
    fm.steelCount = groups;
    fm.gammaC = fm.gammaS = 1.0;

    ConcreteLayer& c = fm.concrete[0];
    const double fck = m.concrete[0].fck;
    c.classNo = USER_CONCRETE_CLASS;
    c.fctm = 0.0;
    c.alphaCC = 1.0;
    if (block) {
        double eps = std::fabs(m.concrete[0].epsCu2);
        if (eps < 0.001) eps = 3.5;
        c.fcd = out.stressBlockEta * out.kc * fck;
        c.n = RIGID_PLASTIC;
        c.epsC2 = -out.stressBlockLambda * eps;
        c.epsCu2 = -out.stressBlockLambda * eps;
        c.preStrain = (1.0 - out.stressBlockLambda) * eps;
        c.preCurvature = c.preAngle = 0.0;
    } else {
        c.fcd = out.kc * fck;
        c.n = 2.0;
        c.epsC2 = -out.epsC1;
        c.epsCu2 = -out.epsCu1;
        c.preStrain = thermal ? -out.thermalEps0 : 0.0;
        // The law's plane is in per mille per metre; the opposite sign of the
        // thermal plane is its direction turned by half a turn.
        c.preCurvature = thermal ? 1000.0 * out.thermalKappa : 0.0;
        c.preAngle = thermal && out.thermalKappa != 0.0 ? out.thermalDirection + std::numbers::pi : 0.0;
    }
    c.fck = out.kc * fck;
    return true;
}

// Sets the item areas of a steel part (the placeholder, or 0 to leave the
// part out of a trial).
void set_bar_areas(Querschnittsgruppe* p, double area)
{
    for (int j = 0; j < Get_Punktgruppe_Anzahl(p); ++j) Set_Gruppenelement_Wert(Get_Punktgruppe_Punkt(p, j), area);
}

// The steel parts of the fire section in order.
int steel_parts(Querschnitt* s, Querschnittsgruppe** parts, int capacity)
{
    int n = 0;
    for (int i = 0; i < Get_Section_Part_Count(s) && n < capacity; ++i) {
        Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (p && p->law && Get_Law_Material_Type(p->law) == 2) parts[n++] = p;
    }
    return n;
}

// Result mark of a failed scaling: -1.0 not determinable, -4.0 load factor
// below 0.995.
double failure_mark(int status) { return status == RC_LOAD_FACTOR_LOW ? -4.0 : -1.0; }

// Step 10 for one combination: the areas (cm²) of the two groups, or the
// mark of a failure in area[0] (status returned: 0 carried).
int design_combination(Querschnitt* s, Querschnittsgruppe** parts, int groups, bool ring, bool innerBars,
                       const SectionEvaluationInput& in, double area[2])
{
    double areas[FIRE_STEEL_GROUPS];
    SectionEvaluationResult res;
    if (ring) {
        for (int j = 0; j < groups; ++j) areas[j] = Stahlgruppen_Anteil[j];
        if (!innerBars)
            for (int j = Anzahl_Ringstaebe; j < groups; ++j) areas[j] = 0.0;
        const int status = Calc_Querschnitt_Bewehrung(areas, s, &in, &res);
        if (status != RC_AREAS_SCALED) {
            area[0] = failure_mark(status);
            area[1] = 0.0;
            return status;
        }
        area[0] = area[1] = 0.0;
        for (int j = 0; j < groups; ++j) area[j < Anzahl_Ringstaebe ? 0 : 1] += areas[j];
        return RC_AREAS_SCALED;
    }
    // Bottom group alone, top group alone, both: the smallest total that
    // carries the combination.  A group left out of a trial has no area at
    // all (its bars are emptied for the trial).
    const bool use[3][2] = {{true, false}, {false, true}, {true, true}};
    double best = -1.0;
    int lastStatus = RC_EVALUATION_FAILED;
    for (const auto& u : use) {
        for (int j = 0; j < 2; ++j) {
            areas[j] = u[j] ? Stahlgruppen_Anteil[j] : 0.0;
            set_bar_areas(parts[j], u[j] ? PLACEHOLDER_BAR : 0.0);
        }
        lastStatus = Calc_Querschnitt_Bewehrung(areas, s, &in, &res);
        if (lastStatus == RC_AREAS_SCALED && (best < 0.0 || areas[0] + areas[1] < best)) {
            best = areas[0] + areas[1];
            area[0] = u[0] ? areas[0] : 0.0;
            area[1] = u[1] ? areas[1] : 0.0;
        }
    }
    for (int j = 0; j < 2; ++j) set_bar_areas(parts[j], PLACEHOLDER_BAR);
    if (best >= 0.0) return RC_AREAS_SCALED;
    area[0] = failure_mark(lastStatus);
    area[1] = 0.0;
    return lastStatus;
}

// Step 12: the concrete line ("Beton") and the line of the hottest steel
// group ("Stahl"), 16 x 3 cm over -50 .. 50 per mille; the document is
// closed afterwards.
void write_law_plots(FILE* doc, Querschnitt* s, Querschnittsgruppe* const* parts, int groups,
                     const FirePhaseResult& out)
{
    const Spannungsdehnungslinie* concrete = nullptr;
    for (int i = 0; i < Get_Section_Part_Count(s) && !concrete; ++i) {
        const Querschnittsgruppe* p = Get_Section_Part(s, i);
        if (p && p->law && Get_Law_Material_Type(p->law) == 1) concrete = p->law;
    }
    int hottest = 0;
    for (int j = 1; j < groups; ++j)
        if (out.steelTemperature[j] > out.steelTemperature[hottest]) hottest = j;
    Write_Stress_Strain_Plot(doc, 16.0, 3.0, 0.5, concrete, "Beton", -50.0, 50.0);
    Write_Stress_Strain_Plot(doc, 16.0, 3.0, 0.5, groups > 0 ? parts[hottest]->law : nullptr, "Stahl", -50.0, 50.0);
    std::fclose(doc);
}

// Failure of the phase (step 4): every combination, the envelope and the
// totals of the two groups get the mark.
void mark_failure(DesignPointRecord& r, FirePhaseResult& out, double mark)
{
    if (r.combinations)
        for (int i = 0; i < r.designLoads.outCount; ++i) {
            r.combinations[i].fireArea[0] = mark;
            r.combinations[i].fireArea[1] = mark;
        }
    out.envelope[0] = out.envelope[1] = mark;
    r.results.totalReinforcement.v[LAYER_1U] = -1.0;
    r.results.totalReinforcement.v[LAYER_1O] = -1.0;
    r.results.totalSum = -1.0;
}

}  // namespace

void Brand_Spannungsblock(double fck, double* lambda, double* eta)
{
    const bool high = fck > 50.1;
    if (lambda) *lambda = high ? 0.8 + 0.0025 * (50.0 - fck) : 0.8;
    if (eta) *eta = high ? 1.0 + 0.005 * (50.0 - fck) : 1.0;
}

int Calc_Brand_Phase(DesignPointRecord* record, int layerCount, int rowEnd)
{
    if (!record) return 1;
    DesignPointRecord& r = *record;
    FireModuleState& state = Fire_State();
    FirePhaseResult& out = state.phase;
    FireRecord& f = out.fire;
    FireSettings& fs = r.fireSettings;
    FireValues& fv = r.fireValues;
    const MaterialModel& m = r.material;
    const int32_t zoneSaved = fs.zoneSwitch;

    Querschnitt* section = nullptr;
    MaterialModel fm{};
    auto finish = [&](int result, double mark) {
        if (section) {
            Release_Current_Querschnitt();
            Free_Querschnitt(section);
        }
        Free_Material_Layers(&fm);
        fs.zoneSwitch = zoneSaved;
        if (result != 0 && mark < 0.0) mark_failure(r, out, mark);
        return result;
    };

    // The phase keeps the field of the last section until the next one.
    Init_Brand_Data(&f);
    std::memset(out.steelTemperature, 0, sizeof out.steelTemperature);
    std::memset(out.steelStrength, 0, sizeof out.steelStrength);
    std::memset(out.steelProportional, 0, sizeof out.steelProportional);
    std::memset(out.steelModulus, 0, sizeof out.steelModulus);
    std::memset(out.steelThermalStrain, 0, sizeof out.steelThermalStrain);
    out.envelope[0] = out.envelope[1] = 0.0;
    out.steelCount = 0;

    if (r.calcMode < 0 || r.calcMode > 3 || m.concreteCount != 1 || !m.concrete || m.steelCount < 2 || !m.steel)
        return finish(1, -1.0);
    const NAD_EC2* nad = m.ec2Block;
    const double fck = m.concrete[0].fck;

    // Step 1.
    const int32_t aggregate = m.concrete[0].lightweight ? 2 : fs.aggregate;
    const int32_t strengthClass = high_strength_class(fck, nad);
    const int32_t lawSet = fs.lawSetSwitch != 0 ? 1 : 0;
    // Step 2: the annex factors of high-strength concrete in the isotherm
    // method (EN 1992-1-2 6.4.2): for member kind 0 k enlarges the damaged
    // zone, a_z = k a_500; for the others the section keeps a_500 and k_m
    // reduces its moment capacity, M_Ed,fi <= k_m M_500, so the design takes
    // M_Ed,fi / k_m. (k_m is a factor on the moment, never on the zone: 0.95
    // a_500 would leave more concrete than the isotherm.)
    double highStrengthFactor = 1.0, momentFactor = 1.0;
    if (fs.resultMode == 1 && nad) {
        const HighStrengthFactors hs = high_strength_factors(strengthClass, *nad);
        if (fs.memberKind == 0) {
            highStrengthFactor = hs.k;
        } else if (strengthClass >= 1 && strengthClass <= 3 && hs.km > 0.0 && hs.km < 1.0) {
            momentFactor = hs.km;
        }
    }
    const bool computed = fs.resultMode >= 0;

    // Steps 3 and 4.
    if (computed) {
        fill_fire_record(r, f, aggregate, strengthClass, lawSet, highStrengthFactor, nad);
        if (fs.memberKind != 0 || fs.resultMode != 0)
            Clear_Brand_Schalter();
        else
            Set_Brand_Schalter(1);
        const CalcBrandFn calc = state.calcBrand ? state.calcBrand : Calc_Brand;
        const int32_t answer = calc(&f);
        if (answer < 1) {
            // A section outside the range of the methods is marked as such.
            const double mark = answer == -1 ? -10.0 : answer == CALC_BRAND_OUTSIDE_RANGE ? -2.0 : -1.0;
            return finish(answer == -1 ? 10 : 1, mark);
        }
    }

    // Step 5.
    if (computed && fs.resultMode == 2) {
        fs.zoneSwitch = 1;
        fs.steelLawSwitch = 0;
    } else if (computed && fs.resultMode == 3) {
        fs.zoneSwitch = 0;
        fs.steelLawSwitch = 0;
    }
    const bool block = fs.steelLawSwitch == 2;
    if (block) fs.zoneSwitch = 1;
    const bool zone = fs.zoneSwitch != 0;
    const bool thermal = computed && !zone;
    if (block || !(fv.concreteTemperature > 0.001))
        out.concreteTemperature = f.representativeTemperature;
    else
        out.concreteTemperature = fv.concreteTemperature;
    double epsTh = 0.0;
    Get_Beton_Brandfaktoren(out.concreteTemperature, aggregate, strengthClass, lawSet, &out.kc, &out.kct, &out.epsC1,
                            &out.epsCu1, &epsTh);
    Brand_Spannungsblock(fck, &out.stressBlockLambda, &out.stressBlockEta);
    out.thermalEps0 = out.thermalKappa = out.thermalDirection = out.meanThermalStrain = 0.0;
    if (thermal && f.profile.count > 0 && f.profile.cells) {
        Calc_Thermische_Dehnungsebene(f.profile.count, f.profile.cells, f.profile.angle, aggregate, &out.thermalEps0,
                                      &out.thermalKappa, &out.thermalDirection);
        out.meanThermalStrain =
            Calc_Mittlere_Temperaturdehnung(f.profile.count, f.profile.cells, f.profile.angle, aggregate, 0);
    }

    // Step 6: temperatures at the bars, read on the full section.
    int groups = 0;
    section = New_Stb_Querschnitt(&r, &m, 0, 0.0, 0.0, 0.0, 0, &groups, 0);
    if (!section || groups < 2 || groups > FIRE_STEEL_GROUPS) return finish(1, -1.0);
    const SectionFrame frame = section_frame(r);
    double faceBottom = 0.0, faceTop = 0.0;
    if (computed) {
        if (!evaluation_points(r, section, f, frame, out, &faceBottom, &faceTop)) return finish(1, -1.0);
        Set_Bewehrung_Temperaturen(frame.B, frame.H, section, f.profile.count, f.profile.cells, f.profile.angle,
                                   frame.mode, groups, out.steelTemperature);
    } else {
        // No field: the given temperatures, bottom group (outer ring) at the
        // bottom one, top group (inner ring) at the top one.
        for (int j = 0; j < groups; ++j) {
            const bool bottom = is_ring(r) ? j < Anzahl_Ringstaebe : j == 0;
            out.steelTemperature[j] = bottom ? fv.steelTemperatureBottom : fv.steelTemperatureTop;
        }
        faceBottom = fv.steelTemperatureBottom;
        faceTop = fv.steelTemperatureTop;
    }
    fv.faceTemperatureBottom = faceBottom;
    fv.faceTemperatureTop = faceTop;
    Free_Querschnitt(section);
    section = nullptr;
    out.steelCount = groups;

    // Step 7: steel values per group.
    const int32_t classX = nad ? nad->steel_class_fire : 0;
    const int32_t compression = fs.steelLawSwitch == 1 ? 1 : 0;
    double freeStrain[FIRE_STEEL_GROUPS];
    for (int j = 0; j < groups; ++j) {
        const SteelLayer& st = m.steel[is_ring(r) ? Ring_Stab_Stahllage(j, m.steelCount) : j];
        double ksy = 1.0, ksp = 1.0, kE = 1.0;
        freeStrain[j] = 0.0;
        Get_Stahl_Brandfaktoren(out.steelTemperature[j], fs.steelKind, lawSet, compression, classX, &ksy, &ksp, &kE,
                                &freeStrain[j]);
        out.steelStrength[j] = st.fyk * ksy;
        out.steelProportional[j] = st.fyk * ksp;
        out.steelModulus[j] = st.es * kE;
        out.steelThermalStrain[j] = thermal ? freeStrain[j] : 0.0;
    }

    // Step 8.
    if (!fire_model(r, out, groups, block, thermal, freeStrain, computed && fs.resultMode == 2, fm))
        return finish(1, -1.0);
    out.concreteStrength = fm.concrete[0].fcd;

    // Step 9: the fire section, reduced at its exposed faces.
    const double a = computed && !zone ? std::max(f.damagedDepth, 0.0) : 0.0;
    const int32_t sides = fs.exposedSides;
    const double dTop = is_ring(r) ? 0.0 : ((sides & SIDE_TOP) ? a : 0.0);
    const double dBottom = is_ring(r) ? (sides ? a : 0.0) : ((sides & SIDE_BOTTOM) ? a : 0.0);
    const double dSide = is_ring(r) ? 0.0 : ((sides & (SIDE_LEFT | SIDE_RIGHT)) ? a : 0.0);
    const int32_t concreteFamily = block ? CONCRETE_BLOCK_FAMILY : CONCRETE_FIRE_FAMILY;
    int fireGroups = 0;
    section = New_Stb_Querschnitt(&r, &fm, concreteFamily, dTop, dBottom, dSide, STEEL_FIRE_MODE, &fireGroups, 1);
    if (!section || fireGroups != groups) return finish(1, -1.0);
    if (r.calcMode == 1 || r.calcMode == 2) {
        // Forces act at the centroid of the gross section; the outline of a
        // flanged section starts at its top face.
        double inertia = 0.0, centroid = 0.0;
        Calc_Balken_Querschnittswerte(&r, &inertia, &centroid);
        if (!Move_Querschnitt(section, 0.0, -centroid)) return finish(1, -1.0);
    }
    if (!Set_Current_Querschnitt("Brand", "Brand", 0, section, 3, 1)) return finish(1, -1.0);
    Set_Gruppen_Materialien(section, &fm, concreteFamily, STEEL_FIRE_MODE);

    // Step 10.
    Querschnittsgruppe* parts[FIRE_STEEL_GROUPS];
    if (steel_parts(section, parts, FIRE_STEEL_GROUPS) != groups) return finish(1, -1.0);
    const CheckLoadVector& loads = r.fireEnable == 2 ? r.fireLoads : r.designLoads;
    const int rows = r.fireEnable == 2 ? loads.outCount : std::min(rowEnd, loads.outCount);
    const bool innerBars = !(is_ring(r) && r.beamDims1[0] < 0.1);
    double maxArea[2] = {0.0, 0.0};
    double failed = 0.0;
    for (int i = 0; i < rows && loads.out; ++i) {
        const DesignForceRow& row = loads.out[i];
        // A row without a factor of its own carries its forces unfactored.
        const double factor = row.w[0] > FORCE_TOL ? row.w[0] : 1.0;
        SectionEvaluationInput in{};
        in.v[0] = factor * row.w[1];
        in.v[1] = factor * row.w[2] / momentFactor;
        in.v[2] = 0.0;
        in.v[3] = 1.0;
        if (std::fabs(in.v[0]) < FORCE_TOL && std::fabs(in.v[1]) < FORCE_TOL) continue;
        // Upper limit of the steel factor: reinforcement up to the gross
        // concrete area.
        double start = 0.0;
        for (int j = 0; j < groups; ++j) start += Stahlgruppen_Anteil[j];
        in.v[5] = start > 0.0 ? 100.0 / start : 0.0;
        double area[2] = {0.0, 0.0};
        const int status = design_combination(section, parts, groups, is_ring(r), innerBars, in, area);
        CombinationRecord* rec =
            r.combinations && i < r.designLoads.outCount ? &r.combinations[i] : nullptr;
        if (rec) {
            rec->fireArea[0] = area[0];
            rec->fireArea[1] = area[1];
        }
        if (status != RC_AREAS_SCALED) {
            if (rec) rec->status |= 0x40;
            if (failed == 0.0 || area[0] < failed) failed = area[0];
            continue;
        }
        maxArea[0] = std::max(maxArea[0], area[0]);
        maxArea[1] = std::max(maxArea[1], area[1]);
    }

    // Step 11: a failed combination keeps its mark in the envelope and the
    // totals: the section is not designed for the fire.
    out.envelope[0] = failed < 0.0 ? failed : maxArea[0];
    out.envelope[1] = maxArea[1];
    LayerValues& totals = r.results.totalReinforcement;
    if (failed < 0.0) {
        totals.v[LAYER_1U] = failed;
        r.results.totalSum = -1.0;
    } else {
        totals.v[LAYER_1U] = std::max(totals.v[LAYER_1U], maxArea[0]);
        totals.v[LAYER_1O] = std::max(totals.v[LAYER_1O], maxArea[1]);
        double sum = 0.0;
        for (int j = 0; j < std::clamp(layerCount, 0, LAYER_COUNT); ++j) sum += totals.v[j];
        r.results.totalSum = sum;
    }

    // Step 12: the stress-strain lines of the fire laws, when a document for
    // them is open: the concrete and the hottest steel group.
    if (state.Dehnungslinie_Plot_Stream) write_law_plots(state.Dehnungslinie_Plot_Stream, section, parts, groups, out);
    state.Dehnungslinie_Plot_Stream = nullptr;
    // Step 13.
    return finish(failed < 0.0 ? 1 : 0, 0.0);
}

void Install_Fire_Phase()
{
    const FirePhaseCalls calls{Calc_Brand_Phase};
    Set_Fire_Phase_Calls(&calls);
}
